// The editor state kept in the buffer: caret and in-place editing.

#include "Nbx4.SimpleBuffer.h"

int32_t TNbx4SimpleBuffer::GetCaretEditPos() const
{
    const int32_t Pos = InternalStatus.Selection.GetCaretEditPos();
    return Basic_IsDocEnd(Pos) ? Basic_GetLast() : Pos;
}

void TNbx4SimpleBuffer::WithinSymbolEdit_UpdataSymbolStatus(bool AValue)
{
    if (TNbx4Symbol *S = Highlight_GetSymbol()) S->bWithinSymbolEditStatus = AValue;
}
