#pragma once
// The special-meter option of the document ("设置特殊拍子"): whether a 3/8 measure groups its
// rhythm patterns by dotted quarters, with a preview.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QCheckBox;
class TRkImage;

struct TrecNbx4FormInfo_EditOptions_SpecialMeter
{
    TrecNbx4DocOptionsParam_SpecialMeter Value;

    void SetToDefault(); // the current document's option
};

class TNbx5FormEditOptions_SpecialMeter : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx5FormEditOptions_SpecialMeter(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_SpecialMeter &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_SpecialMeter &AInfo) const;

    QCheckBox *chk38 = nullptr; // "3/8拍以4分附点为单位进行组合"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
    void btnDefaultClick() override;
};

bool ExecuteEditOptions_SpecialMeter(TrecNbx4FormInfo_EditOptions_SpecialMeter &AInfo);
