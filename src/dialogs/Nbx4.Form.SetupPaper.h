#pragma once
// The page set-up of the document ("页面设置"): paper A4, B5, A3 in either orientation or a size of
// one's own, and the four margins, all in whole millimetres. Also opened by the new-document
// dialog.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QGroupBox;
class QLineEdit;
class TRkRadioGroup;

struct TNbx4FormEditOptions_SetupPaper
{
    TrecNbx4DocOptionsParam_Paper Value;

    void SetToDefault(); // the current document's paper
};

class TNbx4FormSetupPaper : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormSetupPaper(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TNbx4FormEditOptions_SetupPaper &AInfo);
    void GetInfoFromHMI(TNbx4FormEditOptions_SetupPaper &AInfo) const;

    TRkRadioGroup *rdgPaper = nullptr; // "纸张": "A4", "B5", "A3", "自定义"
    TRkRadioGroup *rdgOrientation = nullptr; // "方向": "纵向", "横向"
    QGroupBox *gbMargins = nullptr; // "页面边距(mm)"
    QLineEdit *edtMarginLeft = nullptr; // "左边距："
    QLineEdit *edtMarginRight = nullptr; // "右边距："
    QLineEdit *edtMarginTop = nullptr; // "上边距："
    QLineEdit *edtMarginBottom = nullptr; // "下边距："
    // The up-downs of the four margins, in that order.
    std::vector<TNbx4UpDown *> udMargins;
    QGroupBox *gbSize = nullptr; // "纸张大小(mm)"
    QLineEdit *edtWidth = nullptr; // "宽度："
    QLineEdit *edtHeight = nullptr; // "高度："

protected:
    std::vector<QLineEdit *> NumericEdits() const override;
    // The numbers, then the paper record's own check; "存在非法数值！" when either fails.
    bool Check() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_Paper &AValue);
    // The size and the enabled groups that the chosen paper and orientation give.
    void PaperOrOrientationClick();
    void MarginUpDownClick(TNbx4UpDown *ASender, TNbx4UDBtnType AButton);
};

bool ExecuteSetupPaper(TNbx4FormEditOptions_SetupPaper &AInfo);
