// What every insertion, deletion and paste of basic symbols appends to its own items: the
// attachments kept on their symbols (or removed with them), then the lyric verses following the
// notes. The order is that of one edit's list: the symbols' own text first, then the attachments,
// then the lyrics.

#include "Nbx4.SimpleBuffer.h"

void TNbx4SimpleBuffer::Edit_AppendFollowItems_Insert(
    int32_t ABasicIndex, int32_t ASymbolCount, int32_t AInsertedNoteCount, TNbx4ABCTextReplaceItems &AItems) const
{
    TNbx4ABCTextReplaceItems Items;
    if (Attachments_CanInsertBasicSymbol(ABasicIndex, ASymbolCount, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    Lyric_FollowSymbolInsert(ABasicIndex, AInsertedNoteCount, AItems);
}

void TNbx4SimpleBuffer::Edit_AppendFollowItems_Delete(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    if (!Basic_CheckIndex(ABasicIndex)) return;
    TNbx4ABCTextReplaceItems Items;
    if (Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    Lyric_FollowSymbolDelete(ABasicIndex, Basic_IsNote(ABasicIndex) ? -1 : 0, AItems);
}

void TNbx4SimpleBuffer::Edit_AppendFollowItems_DeleteRange(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    if (!Edit_RangePrecondition(ABasicIndexRange)) return;
    TNbx4ABCTextReplaceItems Items;
    if (Attachments_CanDeleteBasicSymbol(ABasicIndexRange.StartIndex, ABasicIndexRange.Length, Items))
        ABC_TextReplaceItems_AddRange(AItems, Items);
    Lyric_FollowRangeDelete(ABasicIndexRange, -GetNoteCount(ABasicIndexRange), AItems);
}
