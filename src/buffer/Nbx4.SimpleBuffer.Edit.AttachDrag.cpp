// An attachment dropped as a copy: the dragged attachment's line written once more at the end of the
// .Attachments section, hung on the basic symbol it was dropped at with the offset of where it was
// dropped. The line is copied from the score text, so every value the reader kept or did not keep
// stays as written; only its header (kind, location, offset) is written anew.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Buffer.h"

bool TNbx4SimpleBuffer::Attachments_CanDuplicate(int32_t AAttachIndex, int32_t NewAttachTo,
    const TGPPointF &NewOffsetCoef, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(AAttachIndex);
    if (!P || !Basic_CheckIndex(NewAttachTo)) return false;
    // A temporary voice starts at a note.
    if (P->Header.aType == satitBranch && !Basic_IsNote(NewAttachTo)) return false;
    TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    const TRkRange Line = GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF {0.0f, 0.0f});
    const TRkRange Header = GetABCTextRangeFromAttachmentsSymbolAndTokenType(S, ttSectionAttachmentsItemHeader);
    if (Line.IsInvalidOrEmpty() || Header.IsInvalidOrEmpty() || Header.StartIndex < Line.StartIndex
        || Header.GetEndIndex() > Line.GetEndIndex())
        return false;
    TrecNbx4SectionItem_Attachments_Header NewHeader = P->Header;
    NewHeader.HorzLocation.InitializeToAbsLocate_BasicIndex(NewAttachTo);
    NewHeader.OffsetCoef = NewOffsetCoef;
    QString Text = GetABCText(Line);
    Text.replace(Header.StartIndex - Line.StartIndex, Header.Length, NewHeader.ToABCText());
    AItem = FABCBuffer->SectionAttachments_AddItemText(Text);
    return !AItem.IsInvalid();
}
