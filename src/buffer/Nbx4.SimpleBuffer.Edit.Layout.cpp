// The edit computations the layout commands rely on: the control-options range a symbol's options
// are written to, changing the indent of paragraphs, and moving or deleting an .Attachments item
// (advance-width coefficients are Nbx4.SimpleBuffer.Edit.AWCoef.cpp, dash spacing .Edit.Grace.cpp).
// Each answers whether the edit can be made and gives the text replacements that make it; nothing in
// the buffer changes.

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

// Each paragraph keeps its options in the Return that closes it; the last paragraph, when the score
// does not end with a Return, gets one carrying the indent (_CanChangeParagraphOptions_One).
bool TNbx4SimpleBuffer::System_CanChangeParagraphOptions_Indent_Range(
    const TRkRange &AParagraphRange, TNbx4ABCTextReplaceItems &AItems, float AIndent) const
{
    AItems.clear();
    if (!Paragraph_CheckIndex(AParagraphRange)) return false;
    for (int32_t p = AParagraphRange.StartIndex; p <= AParagraphRange.GetEndIndex(); ++p) {
        TrecNbx4SymbolReturnPrivateOptions Options = Paragraph_GetPrivateOptions(p);
        Options.IndentValue = AIndent;
        _CanChangeParagraphOptions_One(p, Options, AItems);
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
