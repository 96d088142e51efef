// Edits of page symbols (memos and title blocks of the .Page section): each is one line of the
// section, so deleting one empties its line.

#include "Nbx4.SimpleBuffer.h"

bool TNbx4SimpleBuffer::CanDeletePageSymbol(int32_t APageSymbolIndex, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    if (!PageBuffer_CheckIndex(APageSymbolIndex)) return false;
    const TRkRange Range = GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (!Range.IsNonEmpty()) return false;
    TextReplaceItem.Initialize(Range, QString());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanDeletePageSymbol_Highlight(
    TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    if (!Highlight_IsPage() || !CanDeletePageSymbol(Highlight_GetPageSymbolIndex(), TextReplaceItem)) return false;
    NewHighlight.Clear();
    return true;
}
