// The computations of the layout mode's own commands, built on the advance-width and width edits:
// grid steps at the caret (plain, and keeping the line's width), a measure one grid step wider or
// narrower, barlines spread evenly over their lines, measures moved between lines by moving the
// line's Return, a paragraph compressed into one line, paragraph indents on the grid, the gap after a
// line, and the beat alignment of the selected lines. Nothing in the buffer changes.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Return.h"
#include "MyUtils.Math.h"

#include <algorithm>

namespace {

// The grid step in millimetres, and a coefficient step of the normal note style in millimetres.
float GridStepMM() { return DocOptions_GetAWGridStep(); }
float CoefToMM(float ACoef) { return ACoef * DocOptions_GetDigitSize().Width; }

// The width of [AFrom, ATo] measured from the x of AFrom to the x of ATo + 1.
float SegmentWidth(const TNbx4SimpleBuffer &B, int32_t AFrom, int32_t ATo)
{
    const TNbx4Symbol *First = B.Basic_GetSymbol(AFrom);
    const TNbx4Symbol *After = B.Basic_GetSymbol(ATo + 1);
    if (!First || !After) return 0.0f;
    return After->Pos().X - First->Pos().X;
}

} // namespace

// ---- Grid steps at the caret --------------------------------------------------------------------------

// The symbol left of the caret takes the step, so that the one right of it lands on the next (previous)
// grid line.
bool TNbx4SimpleBuffer::CanAdjustAWCoefToGrid_Caret(bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Left = GetCaretLeftPos();
    if (!Basic_CheckIndex(Left) || Basic_IsReturn(Left)) return false;
    return CanChangeAWCoef(Left, bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid, AItem, 0.0f);
}

// The line keeps its width. A symbol step: the symbol left of the caret takes the grid step and the
// one right of it gives it back, so only that one moves. A barline step: the caret's measure takes the
// step and the next measure gives it back, so only the measure's closing barline moves.
bool TNbx4SimpleBuffer::CanAdjustAWCoefToGrid_Caret_KeepWidth(
    bool bDecrease, bool bBarlineMode, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const TNbx4InlineChangeAction_AWCoef Action = bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid;

    if (!bBarlineMode) {
        const int32_t Left = GetCaretLeftPos();
        const int32_t Right = Left + 1;
        if (!Basic_CheckIndex(Left) || Basic_IsReturn(Left) || !Basic_CheckIndex(Right)) return false;
        // The symbol right of the caret must have a neighbour on its line that stays where it is.
        if (Basic_IsLineEnd(Left) || Basic_IsLineEnd(Right) || Basic_IsReturn(Right)) return false;
        const TNbx4Symbol *L = Basic_GetSymbol(Left);
        const TNbx4Symbol *R = Basic_GetSymbol(Right);
        const float DeltaMM = CoefToMM(GetDeltaCoef_ForInlineChangeAction(Action, R->Pos().X));
        const float RightCoef = R->AWCoef() - DeltaMM / R->DigitSize().Width;
        const float LeftCoef = L->AWCoef() + DeltaMM / L->DigitSize().Width;
        if (RightCoef < 0.01f || LeftCoef < 0.01f) return false;
        TrecNbx4ABCTextReplaceItem A, B;
        if (!CanChangeAWCoef(Left, nicaAWCoef_SetToValue, A, LeftCoef)) return false;
        if (!CanChangeAWCoef(Right, nicaAWCoef_SetToValue, B, RightCoef)) return false;
        ABC_TextReplaceItems_Add(AItems, A);
        ABC_TextReplaceItems_Add(AItems, B);
        return !AItems.empty();
    }

    const int32_t Measure = GetMeasureIndexFromBasicIndex(GetCaretEditPos());
    if (!Measure_CheckIndex(Measure) || !Measure_CheckIndex(Measure + 1)) return false;
    if (!MeasureRange_AtSameLine(TRkRange::Create(Measure, 2))) return false;
    const int32_t Barline = Measure_GetLastBasicIndex(Measure);
    const int32_t NextEnd = Measure_GetLastBasicIndex(Measure + 1);
    if (!Basic_IsBarline(Barline) || NextEnd <= Barline) return false;
    const int32_t From = Layout_MeasureRangeStartSymbol(TRkRange::Create(Measure, 1));
    if (From < 0 || From >= Barline) return false;
    const float DeltaMM = CoefToMM(GetDeltaCoef_ForInlineChangeAction(Action, Basic_GetSymbol(Barline)->Pos().X));
    const float WA = SegmentWidth(*this, From, Barline - 1);
    const float WB = SegmentWidth(*this, Barline, NextEnd - 1);
    if (WA < 0.01f || WB < 0.01f) return false;
    const float FA = (WA + DeltaMM) / WA;
    const float FB = (WB - DeltaMM) / WB;
    if (FA < 0.1f || FB < 0.1f || FA > 10.0f || FB > 10.0f) return false;
    TNbx4ABCTextReplaceItems A, B;
    if (!Layout_AdjustAW(TRkRange::Create2(From, Barline - 1), true, A, FA)) return false;
    if (!Layout_AdjustAW(TRkRange::Create2(Barline, NextEnd - 1), true, B, FB)) return false;
    ABC_TextReplaceItems_AddRange(AItems, A);
    ABC_TextReplaceItems_AddRange(AItems, B);
    return !AItems.empty();
}

// Exactly one grid step wider or narrower.
bool TNbx4SimpleBuffer::CanAdjustMeasureWidth_Grid_Caret(
    bool bDecrease, bool bIgnoreLockedAWCoef, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Measure = GetMeasureIndexFromBasicIndex(GetCaretEditPos());
    if (!Measure_CheckIndex(Measure)) return false;
    const float Delta = bDecrease ? -GridStepMM() : GridStepMM();
    return CanAdjustMeasureWidth_Range(TRkRange::Create(Measure, 1), Delta, AItems, bIgnoreLockedAWCoef);
}

// ---- Barlines spread evenly ---------------------------------------------------------------------------

// Each selected line of two measures or more: every measure (from its opening barline to the symbol
// before its closing one) is scaled to the line's width over its measure count, so the line keeps
// its width and the barlines stand at equal distances.
bool TNbx4SimpleBuffer::CanScatterBarlines_Selection_KeepWidth(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const TRkRange Lines = Selection_GetLineRange();
    if (!Line_CheckIndex(Lines)) return false;
    for (int32_t Line = Lines.StartIndex; Line <= Lines.GetEndIndex(); ++Line) {
        const TRkRange Measures = Line_GetMeasureRange(Line);
        if (!Measure_CheckIndex(Measures) || Measures.Length < 2) continue;
        const int32_t First = Line_GetFirstBasicIndex(Line);
        const int32_t Last = Measure_GetLastBasicIndex(Measures.GetEndIndex());
        const float Total = SegmentWidth(*this, First, Last - 1);
        const float Each = Total / float(Measures.Length);
        TNbx4ABCTextReplaceItems LineItems;
        bool bSound = true;
        int32_t From = First;
        for (int32_t m = Measures.StartIndex; m <= Measures.GetEndIndex() && bSound; ++m) {
            const int32_t End = Measure_GetLastBasicIndex(m);
            const float W = SegmentWidth(*this, From, End - 1);
            if (End <= From || W < 0.01f) {
                bSound = false;
                break;
            }
            TNbx4ABCTextReplaceItems Items;
            if (Layout_AdjustAW(TRkRange::Create2(From, End - 1), true, Items, Each / W))
                ABC_TextReplaceItems_AddRange(LineItems, Items);
            From = End;
        }
        if (bSound) ABC_TextReplaceItems_AddRange(AItems, LineItems);
    }
    if (AItems.empty()) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Measures moved between lines ---------------------------------------------------------------------

bool TNbx4SimpleBuffer::_Layout_CanMoveLineReturn(int32_t ALineIndex, int32_t AAfter, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const int32_t Return = Line_GetLastBasicIndex(ALineIndex);
    const auto *Symbol = dynamic_cast<const TNbx4SymbolReturn *>(Basic_GetSymbol(Return));
    const TNbx4Symbol *Target = Basic_GetSymbol(AAfter);
    if (!Symbol || !Target || AAfter == Return || AAfter == Return - 1 || Basic_IsReturn(AAfter)) return false;
    const TRkRange Old = GetABCTextRangeFromBasicSymbol(Symbol);
    const TRkRange After = GetABCTextRangeFromBasicSymbol(Target);
    if (!Old.IsValid() || !After.IsValid()) return false;

    TrecNbx4ABCTextReplaceItem Delete, Insert;
    Delete.InitializeForDelete(Old);
    Insert.InitializeForInsert(After.StartIndex + After.Length, u' ' + Symbol->SymbolRec.ToABCText(false) + QStringLiteral("\r  "));
    ABC_TextReplaceItems_Add(AItems, Delete);
    ABC_TextReplaceItems_Add(AItems, Insert);

    // The symbols the Return passes shift by one place; its own attachments go with it.
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (!Attach_IsAttachments(i)) continue;
        const int32_t Basic = Attach_GetBasicIndex(i);
        int32_t NewBasic = Basic;
        if (Basic == Return)
            NewBasic = AAfter > Return ? AAfter : AAfter + 1;
        else if (AAfter > Return && Basic > Return && Basic <= AAfter)
            NewBasic = Basic - 1;
        else if (AAfter < Return && Basic > AAfter && Basic < Return)
            NewBasic = Basic + 1;
        if (NewBasic == Basic) continue;
        TrecNbx4HorzLocation Location;
        Location.InitializeToAbsLocate_BasicIndex(NewBasic);
        TrecNbx4ABCTextReplaceItem Item;
        if (Attachments_CanChangeHorzLocation(i, Location, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return true;
}

// The next line's first measure joins the caret's line: the caret line's Return moves behind it. When
// that measure is the whole next line, the two lines become one and the next line's Return ends it.
bool TNbx4SimpleBuffer::CanAdjustMeasureCount_MakeInto_Caret(bool bIgnoreLockedAWCoef, TNbx4ABCTextReplaceItems &AItems) const
{
    Q_UNUSED(bIgnoreLockedAWCoef);
    TrecNbx4Selection Unused;
    return Layout_CanMakeInto_Caret_NewMethod(true, AItems, Unused);
}

// The caret line's last measure goes to the next line: the Return moves in front of it.
bool TNbx4SimpleBuffer::CanAdjustMeasureCount_MakeOut_Caret(bool bIgnoreLockedAWCoef, TNbx4ABCTextReplaceItems &AItems) const
{
    Q_UNUSED(bIgnoreLockedAWCoef);
    TrecNbx4Selection Unused;
    return Layout_CanMakeOut_Caret_NewMethod(true, AItems, Unused);
}

// bNormalMode: one measure; otherwise the whole next line. The caret stays on its symbol.
bool TNbx4SimpleBuffer::Layout_CanMakeInto_Caret_NewMethod(
    bool bNormalMode, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(Line + 1) || !Line_IsWithReturn(Line) || Line_IsEmpty(Line + 1)) return false;
    const int32_t Return = Line_GetLastBasicIndex(Line);
    const TRkRange Next = Line_GetMeasureRange(Line + 1);
    if (!Measure_CheckIndex(Next)) return false;
    const int32_t Caret = GetCaretEditPos();
    if (bNormalMode && Next.Length > 1) {
        if (!_Layout_CanMoveLineReturn(Line, Measure_GetLastBasicIndex(Next.StartIndex), AItems)) return false;
    } else {
        // The lines join: the caret line's Return goes, the symbols after it move back one place.
        const TRkRange Range = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(Return));
        if (!Range.IsValid()) return false;
        TrecNbx4ABCTextReplaceItem Delete;
        Delete.InitializeForDelete(Range);
        ABC_TextReplaceItems_Add(AItems, Delete);
        Edit_AppendFollowItems_Delete(Return, AItems);
    }
    NewSelection = Selection_Get();
    if (Caret > Return) NewSelection.InitializeToEmpty(Caret - 1, NewSelection.GetCaretPos().bRight);
    return !AItems.empty();
}

// bNormalMode: the last measure; otherwise every measure from the caret's on. The caret stays on its
// symbol.
bool TNbx4SimpleBuffer::Layout_CanMakeOut_Caret_NewMethod(
    bool bNormalMode, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(Line) || !Line_IsWithReturn(Line)) return false;
    const TRkRange Measures = Line_GetMeasureRange(Line);
    if (!Measure_CheckIndex(Measures) || Measures.Length < 2) return false;
    const int32_t Caret = GetCaretEditPos();
    int32_t FirstOut = Measures.GetEndIndex();
    if (!bNormalMode) {
        FirstOut = GetMeasureIndexFromBasicIndex(Caret);
        if (FirstOut <= Measures.StartIndex || FirstOut > Measures.GetEndIndex()) return false;
    }
    const int32_t After = Measure_GetLastBasicIndex(FirstOut - 1);
    const int32_t Return = Line_GetLastBasicIndex(Line);
    if (!_Layout_CanMoveLineReturn(Line, After, AItems)) return false;
    NewSelection = Selection_Get();
    if (Caret > After && Caret < Return) NewSelection.InitializeToEmpty(Caret + 1, NewSelection.GetCaretPos().bRight);
    return true;
}

// ---- A paragraph compressed into one line -------------------------------------------------------------

// Every paragraph of the selection that runs over more than one line: its free width is scaled so
// that the whole paragraph fits the layout width (a hair less, so that no rounding wraps it again).
bool TNbx4SimpleBuffer::Layout_CanMakeIntoParagraphToSingleLine_SelectedLines(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Paragraphs = Selection_GetParagraphRange();
    if (!Paragraph_CheckIndex(Paragraphs)) return false;
    const float W = Nbx4Globals().DocOptions.GetLayoutWidth() - 0.05f;
    for (int32_t p = Paragraphs.StartIndex; p <= Paragraphs.GetEndIndex(); ++p) {
        const TRkRange Lines = Paragraph_GetLineIndexRange(p);
        if (!Line_CheckIndex(Lines) || Lines.Length < 2) continue;
        TRkRange R = ExcludingReturnFromBasicIndexRange(Paragraph_GetBasicIndexRange(p));
        if (!Basic_CheckIndex(R) || R.Length < 2) continue;
        const float F = _GetTotalFixedWidth_Range(R, false);
        const float T = _GetTotalWidth_Range(R);
        if (T - F < 0.01f || W - F < 0.01f) continue;
        const float Factor = (W - F) / (T - F);
        if (Factor < 0.1f || Factor >= 1.0f) continue;
        TNbx4ABCTextReplaceItems Items;
        if (Layout_AdjustAW(R, false, Items, Factor)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    if (AItems.empty()) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- Paragraph indent on the grid ---------------------------------------------------------------------

// Each selected paragraph's indent goes to the next (previous) grid multiple, never below 0; with
// bModify it takes NewValueForModify. With bKeepWidth the paragraph's first line gives up (or takes)
// the change in its coefficients, so its right end stays.
bool TNbx4SimpleBuffer::CanAdjustParagraphIndent_Grid_Selection(bool bDecrease, bool bKeepWidth,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, bool bModify, float NewValueForModify) const
{
    AItems.clear();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Paragraphs = Selection_GetParagraphRange();
    if (!Paragraph_CheckIndex(Paragraphs)) return false;
    const float g = GridStepMM();
    for (int32_t p = Paragraphs.StartIndex; p <= Paragraphs.GetEndIndex(); ++p) {
        TrecNbx4SymbolReturnPrivateOptions Options = Paragraph_GetPrivateOptions(p);
        const float Old = Options.IndentValueIsLocked() ? Options.IndentValue : 0.0f;
        float New = NewValueForModify;
        if (!bModify) New = bDecrease ? Float_PrevStep(Old, g, 0.01f) : Float_NextStep(Old, g, 0.01f);
        if (!bModify && New < -0.001f) continue;
        if (!bModify && New < 0.0f) New = 0.0f;
        if (Float_IsEqual(New, Old, 0.001f)) continue;
        Options.IndentValue = New;
        TNbx4ABCTextReplaceItems Items;
        if (!_CanChangeParagraphOptions_One(p, Options, Items)) continue;
        if (bKeepWidth) {
            TNbx4ABCTextReplaceItems Width;
            const float DeltaCoef = -(New - Old) / DocOptions_GetDigitSize().Width;
            if (CanChangeAWCoef_Line(Paragraph_GetFirstLineIndex(p), nicaAWCoef_Delta, Width, DeltaCoef))
                ABC_TextReplaceItems_AddRange(Items, Width);
        }
        ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    if (AItems.empty()) return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// ---- The gap after the caret's line -------------------------------------------------------------------

// The gap between the caret's line and the next is the ParagraphGapCoef of the Return that ends the
// line, stepped by 0.1 and never below 0. A line that ends inside its paragraph has no Return to
// carry it: with bAutoAddOrRemoveReturn one is put at its end, carrying the paragraph's justification,
// indent and colour (not its page or section break) and the stepped gap.
bool TNbx4SimpleBuffer::CanAdjustParagraphGap_Caret(
    bool bDecrease, bool bAutoAddOrRemoveReturn, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    if (!Line_CheckIndex(Line) || !Line_CheckIndex(Line + 1)) return false;
    const int32_t Paragraph = GetParagraphIndexFromLineIndex(Line);
    TrecNbx4SymbolReturnPrivateOptions Options = Paragraph_GetPrivateOptions(Paragraph);
    const float Step = bDecrease ? -0.1f : 0.1f;
    if (Line_IsWithReturn(Line)) {
        const float New = Options.ParagraphGapCoef + Step;
        if (New < -0.001f) return false;
        Options.ParagraphGapCoef = std::max(New, 0.0f);
        return _CanChangeParagraphOptions_One(Paragraph, Options, AItems);
    }
    if (!bAutoAddOrRemoveReturn) return false;
    TrecNbx4SymbolReturnPrivateOptions Carrier;
    Carrier.bJustifyHorz = Options.bJustifyHorz;
    Carrier.IndentValue = Options.IndentValue;
    Carrier.bForceColor = Options.bForceColor;
    Carrier.Color = Options.Color;
    Carrier.ParagraphGapCoef = std::max(Carrier.ParagraphGapCoef + Step, 0.0f);
    const int32_t I = Line_GetLastBasicIndex(Line) + 1;
    if (!CanInsertSymbol_Return(I, Carrier, AItems)) return false;
    Lyric_FollowSymbolInsert(I, 0, AItems);
    return true;
}

// ---- Beat alignment of the selected lines -------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAlignLines_Selection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection, TNbx4AlignLinesError &Errors) const
{
    // The first method places the lines where they stand, without forcing one indent on them.
    return CanAlignLines_Selection_NewMethod(AItems, NewSelection, Errors, false, 0.0f);
}

bool TNbx4SimpleBuffer::CanAlignLines_Selection_NewMethod(TNbx4ABCTextReplaceItems &AItems,
    TrecNbx4Selection &NewSelection, TNbx4AlignLinesError &Errors, bool bForceIndent, float ForceIndentValue) const
{
    AItems.clear();
    Errors = CheckBeforeAlignLines_Selection(true);
    if (!Errors.IsEmpty()) return false;
    const std::vector<int32_t> Lines = GetNonEmptyLineArrayFromLineIndexRange(Selection_GetLineRange());
    TrecNbx4AllLineAlignInfo Info;
    if (!_CanAlignLines_NewMethod(Lines, Info, ForceIndentValue, bForceIndent, Errors, AItems) || !Errors.IsEmpty()) {
        AItems.clear();
        return false;
    }
    NewSelection = Selection_Get();
    return true;
}
