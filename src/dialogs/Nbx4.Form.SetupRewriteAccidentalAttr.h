#pragma once
// The respelling dialog: for each of the five black keys whether it stays, is written with a sharp
// or with a flat.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Form.Modal.h"

#include <array>

class QGroupBox;
class QLabel;
class TRkRadioGroup;

// The dialog's record is the respelling attribute itself.
using TrecNbx4FormInfo_SetupRewriteAccidentalAttr = TrecNbx4RewriteAccidentAttr;

class TNbx4FormSetupRewriteAccidentalAttr : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormSetupRewriteAccidentalAttr(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_SetupRewriteAccidentalAttr &AInfo);
    // Mode becomes rmCustom, each entry its group's index.
    void GetInfoFromHMI(TrecNbx4FormInfo_SetupRewriteAccidentalAttr &AInfo) const;

    // "#1 / b2", "#2 / b3", "#4 / b5", "#5 / b6", "#6 / b7": "不变", the sharp form, the flat form.
    std::array<TRkRadioGroup *, 5> rdgKeys {};
    QGroupBox *gbNote = nullptr; // "说明"
};

bool ExecuteSetupRewriteAccidentalAttr(TrecNbx4FormInfo_SetupRewriteAccidentalAttr &AInfo);
