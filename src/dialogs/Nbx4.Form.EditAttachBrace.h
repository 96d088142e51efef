#pragma once
// The brace dialog: the bracket or curly brace that joins the lines of a system, its style,
// direction, length and extra line. Until its form is built it answers through the dialog runner of
// the attachment record, which tells it from the extension symbol dialog by the item's kind
// (satitBrace).

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.HMI.DialogRunner.h"

inline bool ExecuteEditAttachBrace(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
