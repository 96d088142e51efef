#pragma once
// The dialog that turns the caret's measure into one mark inside the measure: a long rest, a free
// rest or a measure repeat, with the count shown over it, previewed as the mark itself.

#include "Nbx4.Form.Modal.h"
#include "Nbx4.FormInfo.AddInsideMeasureSymbol.h"

class QGroupBox;
class QPushButton;
class QSpinBox;
class TRkImage;
class TRkRadioGroup;

class TNbx4FormAddInsideMeasureSymbol : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormAddInsideMeasureSymbol(QWidget *AParent = nullptr);

    // The type (none chosen for one the dialog does not know); the count from AText, 4 when AText
    // is not a whole number. What the dialog cannot show comes back unchanged from GetInfoFromHMI.
    void SetHMIFromInfo(const TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo) const;

    TRkRadioGroup *rdgType = nullptr; // "类型"
    QSpinBox *speCount = nullptr; // "小节休止数量：" 0..99
    QPushButton *btnPreview = nullptr; // "预览"
    QGroupBox *gbNote = nullptr; // "说明"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;

private:
    // The text of a count the spin box cannot show, kept while the count shown is not changed.
    QString FTextNotShown;
    bool bTextNotShown = false;
    int32_t FCountShown = 4;
};
