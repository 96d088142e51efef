// The edits of multi-part systems: a part name renamed.

#include "Nbx4.SimpleBuffer.h"

bool TNbx4SimpleBuffer::System_CanChangePartName(
    int32_t APartName, const QString &NewPartName, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    QString AOldName;
    if (NewPartName.isEmpty() || !Attach_IsAttachText_PartName(APartName, AOldName)) return false;
    // The name is the text as it is written, like the part names of the options.
    return _CanRewriteAttachText(APartName, NewPartName, AItem);
}

bool TNbx4SimpleBuffer::System_CanChangePartName_Highlight(const QString &NewPartName, TrecNbx4ABCTextReplaceItem &AItem) const
{
    const int32_t AAttach = Highlight_IsAttach() ? Highlight_GetAttachIndex() : -1;
    return System_CanChangePartName(AAttach, NewPartName, AItem);
}
