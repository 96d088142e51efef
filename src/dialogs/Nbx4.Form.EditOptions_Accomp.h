#pragma once
// The accompaniment options of the document ("设置伴奏"): the style of accompaniment notes and
// whether an accompaniment marker breaks the underlines, with a preview.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QCheckBox;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditOptions_Accomp
{
    TrecNbx4DocOptionsParam_Accomp Value;

    void SetToDefault(); // the current document's accompaniment options
};

class TNbx4FormEditOptions_Accomp : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_Accomp(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Accomp &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Accomp &AInfo) const;

    TRkRadioGroup *rdgNoteSubStyle = nullptr; // "音符风格": "正常", "压扁", "缩小"
    QCheckBox *chkBreakUnderline = nullptr; // "圆括号断开减时线"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_Accomp &AValue);
};

bool ExecuteEditOptions_Accomp(TrecNbx4FormInfo_EditOptions_Accomp &AInfo);
