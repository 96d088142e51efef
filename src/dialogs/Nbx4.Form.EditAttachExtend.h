#pragma once
// The extension symbol dialog: a list of music-font glyphs hung on a basic symbol, with its scale,
// turn, occupied sides and colour. Until its form is built it answers through the dialog runner of
// the attachment record, which tells it from the brace dialog by the item's kind (satitExtend).

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.HMI.DialogRunner.h"

inline bool ExecuteEditAttachExtend(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
