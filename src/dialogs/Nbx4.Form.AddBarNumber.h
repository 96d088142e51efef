#pragma once
// The bar-number dialog: which measures of the selected lines get a number (every line's first, or
// every so many measures, counted from a start number) and how the numbers look (digits, frame,
// position, scale, whether they take room), previewed alone and over a short melody.

#include "Nbx4.Form.Modal.h"
#include "Nbx4.FormInfo.AddBarNumber.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class TNbx4ValueLabel;
class TRkImage;

class TNbx4FormAddBarNumber : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormAddBarNumber(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_AddBarNumber &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_AddBarNumber &AInfo) const;

    // The bar-number element of the start number with DigitCount digits (leading zeros) in the
    // frame: "{bny:07,1}".
    static QString BarNumberABCText(const TrecNbx4FormInfo_AddBarNumber &AInfo);
    // The melody the number is shown over.
    static const QString PreviewMelody;

    QGroupBox *gbMode = nullptr; // "模式"
    QRadioButton *rbEveryLine = nullptr; // "每行行首"
    QRadioButton *rbEveryCount = nullptr; // "每隔"
    QSpinBox *speEveryCount = nullptr; // 1..99, "个小节"
    QSpinBox *speStart = nullptr; // "起始：" 0..999
    QGroupBox *gbStyle = nullptr; // "风格"
    QSpinBox *speDigitCount = nullptr; // "位数：" 1..3
    QComboBox *cbbFrame = nullptr; // "边框："
    TNbx4ValueLabel *vlPosYCoef = nullptr; // "位置："
    TNbx4ValueLabel *vlScaleXY = nullptr; // "比例："
    QCheckBox *chkOcupy = nullptr; // "占位"
    QGroupBox *gbNote = nullptr; // "说明"
    TRkImage *imgSymbol = nullptr; // the number alone
    TRkImage *imgPreview = nullptr; // the number over the melody

protected:
    void RefreshPreview() override;
};
