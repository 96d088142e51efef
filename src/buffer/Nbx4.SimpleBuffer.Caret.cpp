// Caret movement and highlight navigation: where the caret goes for each key of the page view,
// the x that vertical moves keep aiming at, the highlight stepped along the melody or cycled through
// a symbol's attached symbols and a page's page symbols, and the predicates on the caret's symbol
// that the key handlers ask.
//
// A caret stands left or right of a basic symbol, so one gap can be written two ways; the moves
// choose one by fixed rules, and a line start is always written as the left side of its first symbol.

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>

namespace {
// The x vertical moves aim at: one value for the whole program (it outlives every build), -1 unset.
float &RememberedX()
{
    static float X = -1.0f;
    return X;
}
} // namespace

float TNbx4SimpleBuffer::CaretRememberedX_Get()
{
    return RememberedX();
}

void TNbx4SimpleBuffer::CaretRememberedX_Clear()
{
    RememberedX() = -1.0f;
}

// ---- The caret ----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanMoveCaret(const TrecNbx4CaretPos_Index &CurrCaretPos, TNbx4MoveDirection MoveDirection,
    TrecNbx4CaretPos_Index &NewCaretPos) const
{
    if (Basic_IsEmpty()) return false;
    const int32_t Last = Basic_GetLast();
    int32_t A = CurrCaretPos.BasicIndex;
    NewCaretPos = CurrCaretPos;
    if (A > Last) {
        // Past the end: the moves start from the last symbol's right side.
        A = Last;
        NewCaretPos.Initialize(Last, true);
    }
    A = std::max(A, 0);
    const bool bRight = NewCaretPos.bRight;
    const bool bVertical = MoveDirection == mdUp || MoveDirection == mdDown;
    if (!bVertical) CaretRememberedX_Clear();

    const int32_t M = GetMeasureIndexFromBasicIndex(A);
    const int32_t L = GetLineIndexFromBasicIndex(A);
    const int32_t P = GetPageIndexFromBasicIndex(A);
    const TNbx4Symbol *SymbolA = Basic_GetSymbol(A);
    const float X = SymbolA ? SymbolA->Pos().X : 0.0f;
    const bool S = CaretPos_IsLineStart();
    const auto Set = [&NewCaretPos](int32_t AIndex, bool AbRight) { NewCaretPos.Initialize(AIndex, AbRight); };

    switch (MoveDirection) {
    case mdLeft:
        if (A == 0)
            Set(0, false);
        else if (Basic_IsLineStart(A) && bRight)
            Set(A, false);
        else if (Basic_IsLineStart(A) && Basic_IsReturn(A - 1))
            // Into the line above: left of its Return when it is empty, else right of its last symbol.
            Line_IsEmpty(GetLineIndexFromBasicIndex(A - 1)) ? Set(A - 1, false) : Set(A - 2, true);
        else
            Set(A - 1, true);
        break;
    case mdRight:
        if (A == Last) {
            if (!Basic_IsReturn(Last)) Set(Last, true);
        } else if (Basic_IsLineEnd(A) && (Basic_IsReturn(A) || bRight))
            Set(A + 1, false);
        else if (!Basic_IsLineEnd(A) && bRight) {
            if (!Basic_IsReturn(A + 1))
                Set(A + 1, true);
            else if (A + 1 != Last)
                // Over the Return to the start of the next line.
                Set(A + 2, false);
            else
                Set(A, true);
        } else
            Set(A, true);
        break;
    case mdUp:
    case mdDown: {
        const int32_t Target = MoveDirection == mdUp ? L - 1 : L + 1;
        if (!Line_CheckIndex(Target)) return false;
        if (Line_IsEmpty(Target)) {
            if (RememberedX() < 0.0f) RememberedX() = X;
            Set(Line_GetFirstBasicIndex(Target), false);
            break;
        }
        const TRkRange Range = Line_GetBasicIndexRange_NoReturn(Target);
        if (!Basic_CheckIndex(Range)) return false;
        if (S) {
            Set(Range.StartIndex, false);
            break;
        }
        if (RememberedX() < 0.0f) RememberedX() = X;
        // The first symbol of the target line standing right of the remembered x.
        Set(Range.GetEndIndex(), true);
        for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
            if (BasicBuffer[i]->Pos().X - RememberedX() <= 0.01f) continue;
            if (i == Range.StartIndex || Basic_IsReturn(i))
                Set(i, false);
            else
                Set(i - 1, true);
            break;
        }
        break;
    }
    case mdNextMeasure:
        if (M < 0) return false;
        if (M < Measure_GetCount() - 1) Set(Measure_GetFirstBasicIndex(M + 1), true);
        break;
    case mdPrevMeasure:
        if (M < 0) return false;
        if (M > 0) Set(Measure_GetFirstBasicIndex(M - 1), true);
        break;
    case mdNextPage:
        if (P >= 0 && P < GetPagesCount() - 1) Set(Line_GetFirstBasicIndex(Page_GetLineIndexRange(P + 1).StartIndex), true);
        break;
    case mdPrevPage:
        if (P > 0) Set(Line_GetFirstBasicIndex(Page_GetLineIndexRange(P - 1).StartIndex), true);
        break;
    case mdLineStart:
        Set(Line_GetFirstBasicIndex(L), false);
        break;
    case mdLineEnd: {
        const int32_t E = Line_GetLastBasicIndex(L);
        if (!Line_IsWithReturn(L))
            Set(E, true);
        else if (Line_IsEmpty(L))
            Set(E, false);
        else
            Set(E - 1, true);
        break;
    }
    case mdDocStart:
        Set(0, false);
        break;
    case mdDocEnd:
        if (!Basic_IsReturn(Last))
            Set(Last, true);
        else if (Line_LastLineIsEmpty())
            Set(Last, false);
        else
            Set(Last - 1, true);
        break;
    case mdNone:
        break;
    }
    // A line or page the score's tables do not know leaves no index behind.
    if (!Basic_CheckIndex(NewCaretPos.BasicIndex)) return false;
    return true;
}

// ---- The highlight --------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanMoveHighlight_BasicSymbol(TNbx4MoveDirection MoveDirection, TrecNbx4Highlight &NewHighlight) const
{
    const int32_t Index = Highlight_GetBasicIndex();
    if (!Highlight_IsBasic() || !Basic_CheckIndex(Index)) return false;
    if (MoveDirection == mdLeft && Index > 0)
        NewHighlight.InitializeToBasic(Index - 1);
    else if (MoveDirection == mdRight && Index < Basic_GetLast())
        NewHighlight.InitializeToBasic(Index + 1);
    else
        return false;
    return true;
}

bool TNbx4SimpleBuffer::CanToggleHighlight_BasicAndAttach(TrecNbx4Highlight &NewHighlight) const
{
    NewHighlight = Highlight_Get();
    if (Highlight_IsEmpty()) {
        // The last highlight comes back, as long as it still names a symbol of this score.
        const TrecNbx4Highlight Last = LastNonEmtpyHighlight_Get();
        if (!(Last.IsBasic() && Basic_CheckIndex(Last.BasicIndex)) && !(Last.IsAttach() && Attach_CheckIndex(Last.AttachIndex)))
            return false;
        NewHighlight = Last;
        return true;
    }
    if (Highlight_IsBasic()) {
        const std::vector<int32_t> Attached = GetAttachIndexArray(Highlight_GetBasicIndex());
        if (Attached.empty()) return false;
        NewHighlight.InitializeToAttach(Attached.front());
        return true;
    }
    if (Highlight_IsAttach()) {
        const int32_t Current = Highlight_GetAttachIndex();
        const int32_t Basic = Attach_GetBasicIndex(Current);
        const std::vector<int32_t> Attached = GetAttachIndexArray(Basic);
        const auto It = std::find(Attached.begin(), Attached.end(), Current);
        if (It == Attached.end()) return false;
        if (It + 1 == Attached.end())
            NewHighlight.InitializeToBasic(Basic);
        else
            NewHighlight.InitializeToAttach(*(It + 1));
        return true;
    }
    return false;
}

bool TNbx4SimpleBuffer::CanToggleHighlight_PageSymbol(TrecNbx4Highlight &NewHighlight) const
{
    NewHighlight = Highlight_Get();
    if (Highlight_IsEmpty()) {
        int32_t Page = InternalStatus.CurrPageIndexForPageMode;
        if (Page < 0) Page = GetPageIndexOfCaret();
        const std::vector<int32_t> Symbols = PageBuffer_GetAllPageSymbolsAtPage(Page);
        if (Symbols.empty()) return false;
        NewHighlight.InitializeToPage(Symbols.front());
        return true;
    }
    if (Highlight_IsPage()) {
        const int32_t Current = Highlight_GetPageSymbolIndex();
        const std::vector<int32_t> Symbols = PageBuffer_GetAllPageSymbolsAtPage(PageBuffer_GetPageIndex(Current));
        const auto It = std::find(Symbols.begin(), Symbols.end(), Current);
        if (It == Symbols.end()) return false;
        NewHighlight.InitializeToPage(It + 1 == Symbols.end() ? Symbols.front() : *(It + 1));
        return true;
    }
    return false;
}

bool TNbx4SimpleBuffer::CanSelectLyricToEdit_Highlight(TNbx4MoveDirection ADirection, TrecNbx4Highlight &NewHighlight) const
{
    if (!Highlight_IsLyric()) return false;
    int32_t New = -1;
    if (!_SelectLyricToEdit2(Highlight_GetAttachIndex(), ADirection, New) || !Attach_CheckIndex(New)) return false;
    NewHighlight.InitializeToAttach(New);
    return true;
}

// ---- Predicates on the caret ----------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CaretPos_IsNote() const
{
    return Basic_IsNote(GetCaretEditPos());
}

bool TNbx4SimpleBuffer::CaretPos_IsLineStart() const
{
    const TrecNbx4CaretPos_Index Caret = Selection_GetCaretPos();
    return !Basic_IsDocEnd(Caret.BasicIndex) && !Caret.bRight && Basic_IsLineStart(GetCaretEditPos());
}

bool TNbx4SimpleBuffer::CaretPos_IsLineEnd() const
{
    const TrecNbx4CaretPos_Index Caret = Selection_GetCaretPos();
    return (Basic_IsDocEnd(Caret.BasicIndex) || Caret.bRight) && Basic_IsLineEnd(GetCaretEditPos());
}

bool TNbx4SimpleBuffer::CaretPosIsNote_Or_SelectionStartIsNote() const
{
    if (Selection_IsEmpty()) return CaretPos_IsNote();
    return Basic_IsNote(Selection_GetBasicRange().StartIndex);
}

bool TNbx4SimpleBuffer::CaretIsEmptyLineAndWithIndent() const
{
    if (!Selection_IsEmpty() || !Highlight_IsEmpty()) return false;
    const int32_t Line = GetLineIndexOfCaret();
    float Indent = 0.0f;
    return Line_CheckIndex(Line) && Line_IsEmpty(Line) && Paragraph_IsWithIndent(GetParagraphIndexFromLineIndex(Line), Indent);
}
