// Moves of page symbols and the edits of memos (text boxes) and title blocks placed as page symbols.
// Each page symbol is one whole line of the .Page section, written again from its item. An item
// whose text was cut when its line was read holds less than its line: such a line is never
// rewritten from the item (moving or duplicating it answers False), so the text stays whole.

#include "Nbx4.SimpleBuffer.h"

// Moves a page symbol by writing its whole line again from a copy of the item in which only the
// location differs. The item in the buffer is not touched.
bool TNbx4SimpleBuffer::CanChangePageSymbolLocation(
    int32_t APageSymbol, const TrecNbx4PagePos &NewLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    const TrecNbx4SectionItem_Page *AItem = GetSectionItemPtr_Page(APageSymbol);
    if (!AItem || AItem->IsTextCut()) return false;
    const TRkRange ARange = GetABCTextRangeFromPageSymbolIndex(APageSymbol);
    if (!ARange.IsNonEmpty()) return false;
    TrecNbx4SectionItem_Page ACopy = *AItem;
    ACopy.Header.Location = NewLocation;
    TextReplaceItem.Initialize(ARange, ACopy.ToABCText());
    // Initialize may yield an invalid item, which is answered as False so that the caller has no
    // empty edit to carry out.
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::CanChangePageSymbolPos(
    int32_t APageSymbolIndex, const TrecNbx4PagePos &NewPagePos, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    return CanChangePageSymbolLocation(APageSymbolIndex, NewPagePos, TextReplaceItem);
}

bool TNbx4SimpleBuffer::CanDuplicatePageSymbol(
    int32_t APageSymbolIndex, const TrecNbx4PagePos &NewLocation, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    const TrecNbx4SectionItem_Page *AItem = GetSectionItemPtr_Page(APageSymbolIndex);
    if (!AItem || AItem->IsTextCut()) return false;
    // The source must have a line of its own in the text, although that line is only checked here
    // and not replaced.
    if (!GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex).IsNonEmpty()) return false;
    TrecNbx4SectionItem_Page ACopy = *AItem;
    ACopy.Header.Location = NewLocation;
    // The kind is taken from the source itself, so the kind test in the helper holds. The index of
    // -1 is never read, since setAdd returns before any index is used.
    return _CanEditPageSymbolOfKind(setAdd, -1, AItem->IsTitleBlock(), ACopy, TextReplaceItem);
}

// All memo and title block edits end here, and bTitleBlock says which kind the caller means.
// Adding goes through the section, while changing and removing replace the symbol's own line.
bool TNbx4SimpleBuffer::_CanEditPageSymbolOfKind(TNbx4SymbolEditType AEditType, int32_t APageSymbolIndex,
    bool bTitleBlock, const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    // Tested before the edit type, so even a removal needs a NewValue of the right kind, though
    // its content is not used then.
    if (NewValue.IsTitleBlock() != bTitleBlock) return false;
    if (AEditType == setAdd) {
        TextReplaceItem = ABCBuffer().SectionPage_AddItem(NewValue);
        return !TextReplaceItem.IsInvalid();
    }
    if (AEditType != setChange && AEditType != setRemove) return false;
    if (!PageBuffer_CheckIndex(APageSymbolIndex)) return false;
    // The symbol at the index must also be of the asked kind, so a memo edit cannot overwrite or
    // remove a title block, nor the other way round.
    if (bTitleBlock ? !PageBuffer_IsTitleBlock(APageSymbolIndex) : !PageBuffer_IsMemo(APageSymbolIndex)) return false;
    // A dialog shows only what was read of a cut text: changing the item from it would drop the rest.
    if (AEditType == setChange) {
        const TrecNbx4SectionItem_Page *AItem = GetSectionItemPtr_Page(APageSymbolIndex);
        if (!AItem || AItem->IsTextCut()) return false;
    }
    const TRkRange ARange = GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (!ARange.IsNonEmpty()) return false;
    // Removing is a replacement of the whole line with an empty text. It is allowed for a cut item
    // too, as nothing is written back from it.
    TextReplaceItem.Initialize(ARange, AEditType == setChange ? NewValue.ToABCText() : QString());
    return !TextReplaceItem.IsInvalid();
}

bool TNbx4SimpleBuffer::_CanEditPageSymbolOfKind_Highlight(TNbx4SymbolEditType AEditType, bool bTitleBlock,
    const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem,
    TrecNbx4Highlight &NewHighlight) const
{
    TextReplaceItem = TrecNbx4ABCTextReplaceItem();
    // Adding is refused because this method works on the highlighted symbol, and a new one has
    // none yet.
    if (AEditType == setAdd) return false;
    if (bTitleBlock ? !Highlight_IsTitleBlock() : !Highlight_IsMemo()) return false;
    if (!_CanEditPageSymbolOfKind(AEditType, Highlight_GetPageSymbolIndex(), bTitleBlock, NewValue, TextReplaceItem))
        return false;
    NewHighlight = Highlight_Get();
    // After a removal the highlighted symbol is gone, so the highlight is cleared. After a change
    // it stays on the same symbol.
    if (AEditType == setRemove) NewHighlight.Clear();
    return true;
}

bool TNbx4SimpleBuffer::CanEditMemo(TNbx4SymbolEditType AEditType, int32_t APageSymbolIndex,
    const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    return _CanEditPageSymbolOfKind(AEditType, APageSymbolIndex, false, NewValue, TextReplaceItem);
}

bool TNbx4SimpleBuffer::CanEditMemo_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4SectionItem_Page &NewValue,
    TrecNbx4ABCTextReplaceItem &TextReplaceItem, TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditPageSymbolOfKind_Highlight(AEditType, false, NewValue, TextReplaceItem, NewHighlight);
}

bool TNbx4SimpleBuffer::CanEditTitleBlockAsPageSymbol(TNbx4SymbolEditType AEditType, int32_t APageSymbolIndex,
    const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem) const
{
    return _CanEditPageSymbolOfKind(AEditType, APageSymbolIndex, true, NewValue, TextReplaceItem);
}

bool TNbx4SimpleBuffer::CanEditTitleBlockAsPageSymbol_Highlight(TNbx4SymbolEditType AEditType,
    const TrecNbx4SectionItem_Page &NewValue, TrecNbx4ABCTextReplaceItem &TextReplaceItem,
    TrecNbx4Highlight &NewHighlight) const
{
    return _CanEditPageSymbolOfKind_Highlight(AEditType, true, NewValue, TextReplaceItem, NewHighlight);
}
