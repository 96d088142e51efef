// The edit computations the layout commands rely on: locking and changing a symbol's advance-width
// coefficient and dash spacing, changing the indent of paragraphs, and moving or deleting an
// .Attachments item. Each answers whether the edit can be made and gives the text replacements
// that make it; nothing in the buffer changes.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.Return.h"

bool TNbx4SimpleBuffer::ControlOptionsReplaceItem(
    const TNbx4Symbol *ASymbol, const TrecNbx4SymbolControlOptions &AOptions, TrecNbx4ABCTextReplaceItem &AItem) const
{
    const TRkRange Range = GetABCTextRangeForAllSymbol_ControlOptions(ASymbol);
    if (!Range.IsValid()) return false;
    AItem.Initialize(Range, AOptions.ToABCText());
    return true;
}

// The grid actions step from the grid line nearest the next symbol, so that the next symbol lands on
// the grid; they need a next symbol on the same line.
bool TNbx4SimpleBuffer::CanChangeAWCoef(
    int32_t ABasicIndex, TNbx4InlineChangeAction_AWCoef AAction, TrecNbx4ABCTextReplaceItem &AItem, float AValue) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    const bool bGrid = AAction == nicaAWCoef_SetToNextGrid || AAction == nicaAWCoef_SetToPrevGrid;
    if (bGrid && Basic_IsLineEnd(ABasicIndex)) return false;
    const TNbx4Symbol *Next = Basic_GetSymbol(ABasicIndex + 1);
    const float Delta = GetDeltaCoef_ForInlineChangeAction(AAction, Next ? Next->Pos().X : 0.0f);
    float Coef;
    if (!InlineChangeAction_GetNewAWCoef(AAction, S->AWCoef(), AValue, Delta, Coef)) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.AWCoef.ChangeAWCoef(Coef);
    return ControlOptionsReplaceItem(S, NewOptions, AItem);
}

bool TNbx4SimpleBuffer::CanChangeAWCoefAndRightlineSpacingCoef(int32_t ABasicIndex,
    const TRightLineSpacingCoefArray &ARightlineSpacingCoef, TrecNbx4ABCTextReplaceItem &AItem, float AAWCoef) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    const TrecNbx4SymbolControlOptions *Options = S ? S->GetControlOptionsPtr() : nullptr;
    if (!Options) return false;
    TrecNbx4SymbolControlOptions NewOptions = *Options;
    NewOptions.AWCoef.AWCoef = AAWCoef;
    NewOptions.AWCoef.RightLineSpacingCoefArray = ARightlineSpacingCoef;
    return ControlOptionsReplaceItem(S, NewOptions, AItem);
}

// Each paragraph keeps its options in the Return that closes it; a paragraph without one (the last
// of a score that does not end with a Return) has nothing to rewrite.
bool TNbx4SimpleBuffer::System_CanChangeParagraphOptions_Indent_Range(
    const TRkRange &AParagraphRange, TNbx4ABCTextReplaceItems &AItems, float AIndent) const
{
    if (!Paragraph_CheckIndex(AParagraphRange)) return false;
    for (int32_t p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p) {
        const auto *Return = dynamic_cast<const TNbx4SymbolReturn *>(Basic_GetSymbol(Paragraph_GetLastBasicIndex(p)));
        if (!Return) continue;
        TRkRange Range = GetABCTextRangeFromBasicSymbolAndTokenType(Return, ttReturn);
        if (!Range.IsValid()) Range = GetABCTextRangeFromBasicSymbol(Return);
        if (!Range.IsValid()) continue;
        TrecNbx4SymbolReturn Rec = Return->SymbolRec;
        Rec.PrivateOptions.IndentValue = AIndent;
        TrecNbx4ABCTextReplaceItem Item;
        Item.Initialize(Range, Rec.ToABCText(false));
        ABC_TextReplaceItems_Add(AItems, Item);
    }
    return true;
}

bool TNbx4SimpleBuffer::Attachments_CanChangeHorzLocation(
    int32_t AAttachIndex, const TrecNbx4HorzLocation &AValue, TrecNbx4ABCTextReplaceItem &AItem) const
{
    if (!Attach_IsAttachments(AAttachIndex) || !AValue.IsValid()) return false;
    const TRkRange Range
        = GetABCTextRangeFromAttachmentsSymbolAndTokenType(Attach_GetSymbol(AAttachIndex), ttHorzLocation);
    if (Range.IsInvalidOrEmpty()) return false;
    AItem.Initialize(Range, AValue.ToABCText());
    return true;
}

bool TNbx4SimpleBuffer::Attachments_CanDelete_FromAttachmentsIndex(
    int32_t AAttachmentsIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    if (AAttachmentsIndex < 0 || AAttachmentsIndex >= int32_t(Items.size())) return false;
    const TRkRange Range = Items[AAttachmentsIndex].ParseInfo.ABCTextRange;
    if (Range.IsInvalidOrEmpty()) return false;
    AItem.InitializeForDelete(Range);
    return true;
}

// ---- Declared, never carried out ------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanQuickAdjustHorzSpacing(bool bNarrow, bool bFine, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    return false;
}

bool TNbx4SimpleBuffer::CanQuickAdjustVertSpacing(float ADelta, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    return false;
}

bool TNbx4SimpleBuffer::CanPasteAsAttachBranch_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    return false;
}
