#pragma once
// The barline dialog: the style of a barline to add, change or remove, chosen from the eight styles,
// with a preview of the barline.

#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.Form.Modal.h"

class QGroupBox;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditBarline
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SymbolBarline Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TNbx4FormEditBarline : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditBarline(QWidget *AParent = nullptr);

    // The caption by edit kind, the record's style selected, then the preview.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditBarline &AInfo);
    // The edit kind and the chosen style; the record's other fields stay as the caller made them.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditBarline &AInfo) const;

    TRkRadioGroup *rdgStyle = nullptr; // "普通" ... "不可见", in the order of TNbx4BarlineStyle
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    void RefreshPreview() override;
};

// Runs the dialog on the record; True on OK (or Remove), with the record read back.
bool ExecuteEditBarline(TrecNbx4FormInfo_EditBarline &AInfo);
