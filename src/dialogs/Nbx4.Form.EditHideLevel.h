#pragma once
// The hide dialog: how much of the selected symbols is hidden, as the note choice and whether the
// other symbols are hidden too, with a preview of a short melody at that level.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QGroupBox;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_HideLevel
{
    TNbx4SymbolHideLevel Value = shlNone;

    void SetToDefault() { Value = shlNone; }
};

// The level of the "音符" entry (0 .. 3) with the check box "隐藏其他符号", and back (False for a
// level outside the table).
TNbx4SymbolHideLevel Nbx4HideLevel_FromControls(int32_t ANoteIndex, bool bHideOthers);
bool Nbx4HideLevel_ToControls(TNbx4SymbolHideLevel ALevel, int32_t &ANoteIndex, bool &bHideOthers);
// The preview melody with the level's keyword in each of its nine control groups.
QString Nbx4HideLevel_PreviewText(TNbx4SymbolHideLevel ALevel);

class TNbx4FormEditHideLevel : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditHideLevel(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_HideLevel &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_HideLevel &AInfo) const;

    TRkRadioGroup *rdgNote = nullptr; // "音符": "不隐藏", "隐藏全部", "仅保留时值", "仅隐藏唱名"
    QCheckBox *chkHideOthers = nullptr; // "隐藏其他符号"
    QGroupBox *gbNote = nullptr; // "说明"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
};

bool ExecuteEditHideLevel(TrecNbx4FormInfo_HideLevel &AInfo);
