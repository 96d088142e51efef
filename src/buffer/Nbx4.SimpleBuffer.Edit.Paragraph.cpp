// Line and measure widths, justification and paragraph options as text edits. A line that is not
// justified keeps the width its written AW coefficients give it: these computations scale the
// coefficients of a line or of a run of measures (so that the free part of its width takes a new
// size), give the gap at a line's end to its measures or to its last symbol, and rewrite the options
// a paragraph keeps in the Return that closes it. Nothing in the buffer changes.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Return.h"
#include "MyUtils.Math.h"

namespace {

// Below this a width is no width: a factor formed over it would be infinite or crush every symbol.
constexpr float cMinFreeWidth = 0.01f;

// A line cut from a measure too wide for one line is cut again at every build and may not pass the
// layout width at all: the commands that fill such a piece fill it to this much less, which the
// rounding of the written coefficients cannot pass.
constexpr float cPieceShortfall = 0.1f;

} // namespace

// ---- Filling a line by scaling ------------------------------------------------------------------------

// The free width T - F of the line grows (or shrinks) to W - F. A line whose free width is nil (one
// symbol before its Return, or every advance locked) or whose fixed part already fills the layout has
// no factor, and is refused rather than written with an infinite or crushed coefficient. A line cut
// between two notes of a measure too wide for one line may end with a note whose dashes spread over
// its advance, which is scaled with the others: the reach of those dashes is free width, as it is
// when a justified paragraph fills such a line; and such a piece is filled to a hair under the
// layout width (cPieceShortfall).
bool TNbx4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Line(
    int32_t LineIndex, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Line_CheckIndex(LineIndex) || Line_IsEmpty(LineIndex) || Line_GetJustifyHorz(LineIndex)) return false;
    const TRkRange R = Line_GetBasicIndexRange_NoReturn(LineIndex);
    if (!Basic_CheckIndex(R)) return false;
    const float W = Nbx4Globals().DocOptions.GetLayoutWidth() - (Line_IsPieceOfMeasure(LineIndex) ? cPieceShortfall : 0.0f);
    const float F = _GetTotalFixedWidth_Range(R, bIgnoreLockedAWCoef) - StretchingDashesReach(R, bIgnoreLockedAWCoef);
    const float T = _GetTotalWidth_Range(R);
    if (T - F < cMinFreeWidth || W - F < cMinFreeWidth) return false;
    return Layout_AdjustAW(R, bIgnoreLockedAWCoef, AItems, (W - F) / (T - F));
}

bool TNbx4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(
    TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(GetLineIndexOfCaret(), AItems, bIgnoreLockedAWCoef);
}

bool TNbx4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Lines = Selection_GetLineRange();
    if (!Line_CheckIndex(Lines)) return false;
    for (int32_t Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line) {
        TNbx4ABCTextReplaceItems Items;
        if (CanAdjustAllSymbolPosAtLineToJustifyLine_Line(Line, Items, bIgnoreLockedAWCoef))
            ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    if (AItems.empty()) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Measure widths -----------------------------------------------------------------------------------

// The measures' free width W - F becomes W + Delta - F: the symbols from the opening barline (when the
// range does not start its line) to the one before the closing barline are scaled together.
bool TNbx4SimpleBuffer::CanAdjustMeasureWidth_Range(
    const TRkRange &MeasureRange, float Delta, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Measure_CheckIndex(MeasureRange) || !MeasureRange_AtSameLine(MeasureRange)) return false;
    if (ParagraphIsJustifyHorzFromMeasureIndex(MeasureRange.StartIndex)) return false;
    const TRkRange Basic = MeasureRange_GetBasicIndexRange(MeasureRange);
    if (!Basic_CheckIndex(Basic) || Basic.Length <= 1) return false;

    const float W = Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(MeasureRange);
    const float F = Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth(MeasureRange, bIgnoreLockedAWCoef);
    const float NewW = W + Delta;
    if (W - F < cMinFreeWidth || NewW - F < cMinFreeWidth) return false;
    const float Factor = (NewW - F) / (W - F);
    if (Factor < 0.1f || Factor > 10.0f) return false;

    TRkRange Scaled = TRkRange::Create(Basic.StartIndex, Basic.Length - 1);
    if (!MeasureRange_AtLineStart(MeasureRange)) Scaled = TRkRange::Create(Basic.StartIndex - 1, Basic.Length);
    return Layout_AdjustAW(Scaled, bIgnoreLockedAWCoef, AItems, Factor);
}

bool TNbx4SimpleBuffer::CanAdjustMeasureWidth_Selection(
    float Delta, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    return CanAdjustMeasureWidth_Range(Selection_GetMeasureRange(), Delta, AItems, bIgnoreLockedAWCoef);
}

bool TNbx4SimpleBuffer::CanAdjustMeasuresWidthToJustifyLine_Range(
    const TRkRange &MeasureRange, TNbx4ABCTextReplaceItems &AItems, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Measure_CheckIndex(MeasureRange) || !MeasureRange_AtSameLine(MeasureRange)) return false;
    const int32_t Line = GetLineIndexFromMeasureIndex(MeasureRange.StartIndex);
    return CanAdjustMeasureWidth_Range(MeasureRange, Layout_GetLineGapX_Line(Line), AItems, bIgnoreLockedAWCoef);
}

bool TNbx4SimpleBuffer::CanAdjustMeasuresWidthToJustifyLine_Selection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool bIgnoreLockedAWCoef) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Measures = Selection_GetMeasureRange();
    if (!Measure_CheckIndex(Measures)) return false;
    if (!CanAdjustMeasuresWidthToJustifyLine_Range(Measures, AItems, bIgnoreLockedAWCoef)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Line widths --------------------------------------------------------------------------------------

// A justified paragraph is laid out to the full width by the layout itself: the walk stops there.
// A piece of a measure too wide for one line is never made wider than the layout (less
// cPieceShortfall), which would cut the measure anew: a step that does not fit fills the piece, and a
// piece already full is left as it is.
bool TNbx4SimpleBuffer::CanAdjustLineWidth_Range_Delta(
    const TRkRange &LineIndexRange, float Delta, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Line_CheckIndex(LineIndexRange)) return false;
    for (int32_t Line = LineIndexRange.StartIndex; Line <= LineIndexRange.GetEndIndex(); ++Line) {
        if (Line_GetJustifyHorz(Line)) break;
        TNbx4ABCTextReplaceItems Items;
        if (Delta > 0.0f && Line_IsPieceOfMeasure(Line)) {
            const float Room = Layout_GetLineGapX_Line(Line) - cPieceShortfall;
            if (Room < cMinFreeWidth) continue;
            // Every advance of the line grows by the same factor; the line's width grows by no more
            // than their sum does.
            const TRkRange R = _ChangeAWCoef_GetBasicIndexRangeFromLine(Line);
            const float Sum = Basic_CheckIndex(R) ? _GetAWCoefSum(R) : 0.0f;
            if (Sum < cMinFreeWidth) continue;
            float Advances = 0.0f;
            for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) Advances += Basic_GetSymbol(i)->AW();
            if (Advances * Delta / Sum > Room) {
                if (CanAdjustAllSymbolPosAtLineToJustifyLine_Line(Line, Items, true)) ABC_TextReplaceItems_AddRange(AItems, Items);
                continue;
            }
        }
        if (CanChangeAWCoef_Line(Line, nicaAWCoef_Delta, Items, Delta)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanAdjustLineWidth_Caret(float Delta, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(Line)) return false;
    return CanAdjustLineWidth_Range_Delta(TRkRange::Create(Line, 1), Delta, AItems);
}

bool TNbx4SimpleBuffer::CanAdjustLineWidth_SelectedLines(float Delta, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    return CanAdjustLineWidth_Range_Delta(Selection_GetLineRange(), Delta, AItems);
}

// ---- Giving the gap to the last symbol ----------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAdjustLastSymbolPosAtLineToJustifyLine(int32_t LineIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Line_CheckIndex(LineIndex) || Line_IsEmpty(LineIndex) || Line_GetJustifyHorz(LineIndex)) return false;
    const TRkRange Measures = Line_GetMeasureRange(LineIndex);
    if (!Measure_CheckIndex(Measures)) return false;
    // The part of the last measure on this line: all of it, unless the measure is too wide for one line.
    const TRkRange Last = TRkRange::Intersect(
        Measure_GetBasicIndexRange(Measures.GetEndIndex()), Line_GetBasicIndexRange_NoReturn(LineIndex));
    if (!Basic_CheckIndex(Last) || Last.Length <= 1) return false;
    const int32_t Index = Last.GetEndIndex() - 1;
    const TNbx4Symbol *S = Basic_GetSymbol(Index);
    const float Digit = S ? S->DigitSize().Width : 0.0f;
    if (Digit <= 0.0f) return false;
    const float Gap = Layout_GetLineGapX_Line(LineIndex) - (Line_IsPieceOfMeasure(LineIndex) ? cPieceShortfall : 0.0f);
    return CanChangeAWCoef(Index, nicaAWCoef_SetToValue, AItem, (S->AW() + Gap) / Digit);
}

bool TNbx4SimpleBuffer::CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    return CanAdjustLastSymbolPosAtLineToJustifyLine(GetLineIndexOfCaret(), AItem);
}

// ---- Paragraph options --------------------------------------------------------------------------------

// The paragraph's Return is rewritten with the new options; a paragraph without one (the last of a
// score that does not end with a Return) gets one, a blank on each side, right after its last symbol.
bool TNbx4SimpleBuffer::_CanChangeParagraphOptions_One(
    int32_t AParagraphIndex, const TrecNbx4SymbolReturnPrivateOptions &NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    const TNbx4Symbol *Last = Basic_GetSymbol(Paragraph_GetLastBasicIndex(AParagraphIndex));
    if (!Last) return false;
    TrecNbx4ABCTextReplaceItem Item;
    if (const auto *Return = dynamic_cast<const TNbx4SymbolReturn *>(Last)) {
        TRkRange Range = GetABCTextRangeFromBasicSymbolAndTokenType(Return, ttReturn);
        if (!Range.IsValid()) Range = GetABCTextRangeFromBasicSymbol(Return);
        if (!Range.IsValid()) return false;
        TrecNbx4SymbolReturn Rec = Return->SymbolRec;
        Rec.PrivateOptions = NewValue;
        Item.Initialize(Range, Rec.ToABCText(false));
    } else {
        const TRkRange Range = GetABCTextRangeFromBasicSymbol(Last);
        if (!Range.IsValid()) return false;
        TrecNbx4SymbolReturn Rec;
        Rec.PrivateOptions = NewValue;
        Item.InitializeForInsert(Range.StartIndex + Range.Length, Rec.ToABCText(true));
    }
    if (Item.IsInvalid()) return false;
    ABC_TextReplaceItems_Add(AItems, Item);
    return true;
}

bool TNbx4SimpleBuffer::CanChangeParagraphOptions_Range(const TRkRange &AParagraphIndexRange,
    const TrecNbx4SymbolReturnPrivateOptions &NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Paragraph_CheckIndex(AParagraphIndexRange)) return false;
    for (int32_t p = AParagraphIndexRange.StartIndex; p <= AParagraphIndexRange.GetEndIndex(); ++p)
        _CanChangeParagraphOptions_One(p, NewValue, AItems);
    return true;
}

bool TNbx4SimpleBuffer::CanChangeParagraphOptions_Selection(const TrecNbx4SymbolReturnPrivateOptions &NewValue,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    if (!CanChangeParagraphOptions_Range(Selection_GetParagraphRange(), NewValue, AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TNbx4SimpleBuffer::CanChangeParagraphOptions_JustifyHorz_Range(
    const TRkRange &AParagraphIndexRange, bool NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Paragraph_CheckIndex(AParagraphIndexRange)) return false;
    for (int32_t p = AParagraphIndexRange.StartIndex; p <= AParagraphIndexRange.GetEndIndex(); ++p) {
        TrecNbx4SymbolReturnPrivateOptions Options = Paragraph_GetPrivateOptions(p);
        Options.bJustifyHorz = NewValue;
        _CanChangeParagraphOptions_One(p, Options, AItems);
    }
    return true;
}

bool TNbx4SimpleBuffer::CanChangeParagraphOptions_JustifyHorz_Selection(
    bool NewValue, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    if (!CanChangeParagraphOptions_JustifyHorz_Range(Selection_GetParagraphRange(), NewValue, AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TNbx4SimpleBuffer::CanRemoveParagraphIndent_Range(
    const TRkRange &AParagraphIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    return System_CanChangeParagraphOptions_Indent_Range(AParagraphIndexRange, AItems, 0.0f);
}

bool TNbx4SimpleBuffer::CanRemoveParagraphIndent_Selection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    if (!CanRemoveParagraphIndent_Range(Selection_GetParagraphRange(), AItems)) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// The indents of the paragraphs the lines cover, and automatic spacing for every symbol of the lines.
// A Return's own control options are never written, so its item is the indent's alone.
bool TNbx4SimpleBuffer::CanUnlockAWCoefAndRemoveIndent_LineRange(
    const TRkRange &ALineIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Line_CheckIndex(ALineIndexRange)) return false;
    const TRkRange Paragraphs = GetParagraphIndexRangeFromLineIndexRange(ALineIndexRange);
    if (!Paragraph_CheckIndex(Paragraphs)) return false;
    TNbx4ABCTextReplaceItems Indent, Unlock;
    CanRemoveParagraphIndent_Range(Paragraphs, Indent);
    CanUnlockAWCoef_LineRange(ALineIndexRange, Unlock);
    ABC_TextReplaceItems_AddRange(AItems, Indent);
    for (const TrecNbx4ABCTextReplaceItem &Item : Unlock) {
        bool bOverlaps = false;
        for (const TrecNbx4ABCTextReplaceItem &Other : Indent) {
            const int32_t Start = std::max(Item.TextRange.StartIndex, Other.TextRange.StartIndex);
            const int32_t End = std::min(Item.TextRange.StartIndex + Item.TextRange.Length,
                Other.TextRange.StartIndex + Other.TextRange.Length);
            if (Start < End || Item.TextRange.StartIndex == Other.TextRange.StartIndex) bOverlaps = true;
        }
        if (!bOverlaps) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanUnlockAWCoefAndRemoveIndent_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Lines = Selection_GetLineRange();
    if (!Line_CheckIndex(Lines)) return false;
    if (!CanUnlockAWCoefAndRemoveIndent_LineRange(Lines, AItems)) return false;
    NewSelection = Selection_GetEmpty();
    return true;
}
