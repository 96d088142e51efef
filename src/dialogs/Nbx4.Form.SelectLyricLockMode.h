#pragma once
// The lyric-lock dialog: whether the lyrics follow the notes when notes are inserted or deleted
// (automatically, always or never), with a help text on the three modes.

#include "Nbx4.Basic.RuntimeOptions.h"
#include "Nbx4.Form.Modal.h"

class QPushButton;
class TRkRadioGroup;

struct TrecNbx4FormInfo_SelectLyricLockMode
{
    TNbx4LyricLockMode Value = llmAuto;

    void SetToDefault() { Value = llmAuto; }
};

class TNbx5FormSelectLyricLockMode : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx5FormSelectLyricLockMode(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_SelectLyricLockMode &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_SelectLyricLockMode &AInfo) const;

    // The text the "帮助" button shows.
    static QString HelpText();

    TRkRadioGroup *rdgMode = nullptr; // "歌词锁定模式"
    QPushButton *btnHelp = nullptr; // "帮助"
};

// True on OK, the record holding the chosen mode.
bool ExecuteSelectLyricLockMode(TrecNbx4FormInfo_SelectLyricLockMode &AInfo);
