// The editor state kept in the buffer: the caret and selection of basic symbols, the highlighted
// symbol, in-place editing, and the conversions between page positions, carets, lines and basic
// indexes that the page view's mouse and keyboard handling use.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachBranch.h"

#include <algorithm>

// ---- Caret ----------------------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::GetCaretEditPos() const
{
    // The stored caret may stand one past the last symbol; it is mapped back to that symbol, so a
    // caller that looks up a line or paragraph by this value gets an index that exists.
    const int32_t Pos = InternalStatus.Selection.GetCaretEditPos();
    return Basic_IsDocEnd(Pos) ? Basic_GetLast() : Pos;
}

// The box is sized like a barline rather than like the symbol, so the caret keeps one height
// throughout. With a digit height of 10 and coefficients 1 at the top and 0.5 at the bottom, it is
// 15 tall and starts 10 above the symbol's Y.
bool TNbx4SimpleBuffer::ConvertCaretInfo_IndexToPosAndSize(
    const TrecNbx4CaretPos_Index &ACaretPos, TrecNbx4CaretPos_PtAndSize &APtAndSize) const
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const float DigitHeight = Options.Param_MainDigit.Height;
    const float Height = (Options.BarlineHeightCoef_Top + Options.BarlineHeightCoef_Bottom) * DigitHeight;
    // With no symbol to measure from, the caret goes to the left margin of page 0 at the topmost
    // line position.
    if (Basic_IsEmpty()) {
        APtAndSize.PtLT = TrecNbx4PagePos::Create(0, TGPPointF {Options.Param_Paper.MarginLeft, FirstLineTop_Min});
        APtAndSize.Height = Height;
        return true;
    }
    // A caret past the last symbol is drawn right of it.
    TrecNbx4CaretPos_Index Caret = ACaretPos;
    if (Basic_IsDocEnd(Caret.GetEditPos())) Caret.Initialize(Basic_GetLast(), true);
    TNbx4Symbol *S = Basic_GetSymbol(Caret.GetEditPos());
    if (!S) return false;
    const TGPRectF Bounds = S->BoundsWithPos();
    const float X = Caret.bRight ? Bounds.GetRight() + 0.5f : Bounds.GetLeft();
    const float Y = S->Pos().Y - Options.BarlineHeightCoef_Top * DigitHeight;
    // The page is looked up from the adjusted Caret, not from ACaretPos, which may point past the
    // last symbol.
    APtAndSize.PtLT = TrecNbx4PagePos::Create(GetPageIndexFromBasicIndex(Caret.GetEditPos()), TGPPointF {X, Y});
    APtAndSize.Height = Height;
    return true;
}

// ---- Selection ------------------------------------------------------------------------------------

TrecNbx4Selection TNbx4SimpleBuffer::Selection_GetEmpty() const
{
    TrecNbx4Selection S = InternalStatus.Selection;
    S.Clear();
    return S;
}

// Like the other Selection_Get... methods that return a selection, this changes a copy;
// InternalStatus.Selection stays as it was until the caller stores the result.
TrecNbx4Selection TNbx4SimpleBuffer::Selection_GetNewSelectionForClear() const
{
    TrecNbx4Selection S = InternalStatus.Selection;
    S.ClearToTail();
    return S;
}

// The caret is moved one position on, which matches an edit that adds a single basic symbol.
TrecNbx4Selection TNbx4SimpleBuffer::Selection_GetNewSelectionAfterInsertSymbol() const
{
    TrecNbx4Selection S = InternalStatus.Selection;
    S.AdjustCaretPos(1);
    return S;
}

// An empty selection gives a range of length 0 at the caret's insert position, so text replaced
// over it is simply inserted. A negative insert position gives an invalid range.
TRkRange TNbx4SimpleBuffer::Selection_GetABCTextRange() const
{
    if (Selection_IsEmpty()) {
        const int32_t Pos = GetABCTextInsertPosFromCaretRightPos();
        return Pos >= 0 ? TRkRange::Create(Pos, 0) : TRkRange::Invalid();
    }
    return GetABCTextRangeFromBasicIndexRange(Selection_GetBasicRange());
}

// Without a selection the caret's line counts as a range of one. Both ends must resolve to a line,
// in order, or the result is invalid; callers have to check for that.
TRkRange TNbx4SimpleBuffer::Selection_GetLineRange() const
{
    if (Selection_IsEmpty()) {
        const int32_t Line = GetLineIndexOfCaret();
        return Line >= 0 ? TRkRange::Create(Line, 1) : TRkRange::Invalid();
    }
    const TRkRange R = Selection_GetBasicRange();
    const int32_t First = GetLineIndexFromBasicIndex(R.StartIndex);
    const int32_t Last = GetLineIndexFromBasicIndex(R.GetEndIndex());
    return First >= 0 && Last >= First ? TRkRange::Create2(First, Last) : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Selection_GetParagraphRange() const
{
    if (Selection_IsEmpty()) {
        const int32_t Paragraph = GetParagraphIndexFromBasicIndex(GetCaretEditPos());
        return Paragraph >= 0 ? TRkRange::Create(Paragraph, 1) : TRkRange::Invalid();
    }
    // The lookup uses the first and last selected symbols, so a paragraph that is selected in part
    // counts whole.
    const TRkRange R = Selection_GetBasicRange();
    const int32_t First = GetParagraphIndexFromBasicIndex(R.StartIndex);
    const int32_t Last = GetParagraphIndexFromBasicIndex(R.GetEndIndex());
    return First >= 0 && Last >= First ? TRkRange::Create2(First, Last) : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Selection_GetMeasureRange() const
{
    TRkRange R = GetBasicIndexRangeFromSelection(false);
    if (R.IsInvalidOrEmpty()) return TRkRange::Invalid();
    // A barline that opens the selection closes the measure before it.
    if (R.Length > 1 && Basic_IsBarline(R.StartIndex)) R.Initialize(R.StartIndex + 1, R.Length - 1);
    return GetMeasureRangeFromBasicIndexRange(R);
}

// The result tells whether the selection was valid on entry: it is false even when bCorrect has
// just repaired it. Needed after the symbols change, because the selection holds plain indexes
// into the basic buffer.
bool TNbx4SimpleBuffer::Selection_Check(bool bCorrect)
{
    TrecNbx4Selection &S = InternalStatus.Selection;
    if (Basic_IsEmpty()) {
        if (bCorrect) S.InitializeToEmpty(0, false);
        return false;
    }
    if (S.IsEmpty()) {
        // With 10 symbols the last index is 9: a caret at 9 passes, while one at 10 fails and is
        // corrected to the right side of symbol 9.
        if (S.GetCaretEditPos() <= Basic_GetLast()) return true;
        if (bCorrect) S.InitializeToEmpty(Basic_GetLast(), true);
        return false;
    }
    if (Basic_CheckIndex(S.GetBasicIndexRange())) return true;
    // A selected range that no longer fits is dropped rather than trimmed, and the caret returns
    // to the start of the document.
    if (bCorrect) S.InitializeToEmpty(0, false);
    return false;
}

TrecNbx4Selection TNbx4SimpleBuffer::GetSelectionForBasicIndexRange(const TRkRange &ARange) const
{
    TrecNbx4Selection S;
    if (!Basic_CheckIndex(ARange)) {
        S.InitializeToEmpty(0, false);
        return S;
    }
    // The selection runs from the left side of the first symbol to the right side of the last, so
    // both ends are included. A range of 3 to 5 covers three symbols.
    S.Initialize(TrecNbx4CaretPos_Index::Create(ARange.StartIndex, false),
        TrecNbx4CaretPos_Index::Create(ARange.GetEndIndex(), true));
    return S;
}

TrecNbx4Selection TNbx4SimpleBuffer::GetSelectionForAll() const
{
    // A return that ends the document is left out: with 10 symbols and a return at index 9, the
    // selection covers 0 to 8.
    const int32_t Last = Basic_IsReturn(Basic_GetLast()) ? Basic_GetLast() - 1 : Basic_GetLast();
    return GetSelectionForBasicIndexRange(TRkRange::Create2(0, Last));
}

TrecNbx4Selection TNbx4SimpleBuffer::GetSelectionFromHighlight() const
{
    const TrecNbx4Highlight &H = InternalStatus.Highlight;
    if (H.IsEmpty()) return Selection_GetEmpty();
    // Index stays 0 for a highlighted page symbol, which has no place among the basic symbols, so
    // the caret then goes to the start of the document. An attachment gives the basic symbol it
    // belongs to.
    int32_t Index = 0;
    if (H.IsBasic())
        Index = H.BasicIndex;
    else if (H.IsAttach())
        Index = Attach_GetBasicIndex(H.AttachIndex);
    TrecNbx4Selection S;
    // The caret stands right of the symbol, except at a return, where it stays on the left. A
    // negative index from the attachment lookup is raised to 0.
    S.InitializeToEmpty(std::max(Index, 0), !Basic_IsReturn(Index));
    return S;
}

// ---- Highlight ------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::Highlight_Set(const TrecNbx4Highlight &AHighlight)
{
    // The three indexes are taken over unchecked, unlike in the Highlight_SetTo... methods.
    // Highlight_Update has to follow the assignment because it reads the new highlight from
    // InternalStatus.
    InternalStatus.Highlight.Initialize(AHighlight.BasicIndex, AHighlight.AttachIndex, AHighlight.PageSymbolIndex);
    Highlight_Update();
    LastNonEmtpyHighlight_Update(InternalStatus.Highlight);
}

// An index that fails the check leaves nothing highlighted. Highlight_Update runs in that case
// too, so the symbol highlighted before loses its flag. The attachment and page variants work the
// same way.
void TNbx4SimpleBuffer::Highlight_SetToBasic(int32_t ABasicIndex)
{
    Highlight_Clear();
    if (Basic_CheckIndex(ABasicIndex)) InternalStatus.Highlight.InitializeToBasic(ABasicIndex);
    Highlight_Update();
}

void TNbx4SimpleBuffer::Highlight_SetToAttach(int32_t AAttachIndex)
{
    Highlight_Clear();
    if (Attach_CheckIndex(AAttachIndex)) InternalStatus.Highlight.InitializeToAttach(AAttachIndex);
    Highlight_Update();
}

void TNbx4SimpleBuffer::Highlight_SetToPage(int32_t APageSymbolIndex)
{
    Highlight_Clear();
    if (PageBuffer_CheckIndex(APageSymbolIndex)) InternalStatus.Highlight.InitializeToPage(APageSymbolIndex);
    Highlight_Update();
}

void TNbx4SimpleBuffer::Highlight_SetFromSymbolBufferIndex(const TrecNbx4SymbolBufferIndex &AIndex)
{
    if (AIndex.IsInvalid()) {
        Highlight_Clear();
        Highlight_Update();
        return;
    }
    switch (AIndex.BufferType) {
    case sbtBasic:
        Highlight_SetToBasic(AIndex.BufferInex);
        break;
    case sbtAttach:
        Highlight_SetToAttach(AIndex.BufferInex);
        break;
    case sbtPage:
        Highlight_SetToPage(AIndex.BufferInex);
        break;
    }
}

// A repaint of a long score then costs no walk over all its symbols.
void TNbx4SimpleBuffer::Highlight_Update()
{
    // Resolves a recorded highlight to the symbol that now stands at its index, or to null when
    // the highlight is empty.
    const auto SymbolOf = [this](const TrecNbx4Highlight &H) -> TNbx4Symbol * {
        if (H.IsBasic()) return Basic_GetSymbol(H.BasicIndex);
        if (H.IsAttach()) return Attach_GetSymbol(H.AttachIndex);
        if (H.IsPage()) return PageBuffer_GetSymbol(H.PageSymbolIndex);
        return nullptr;
    };
    // The remembered pointer may outlive its symbol, so it is compared before it is used: it is
    // dereferenced only if the recorded index still leads to the same address.
    if (FHighlight_FlaggedSymbol && SymbolOf(FHighlight_Flagged) == FHighlight_FlaggedSymbol)
        FHighlight_FlaggedSymbol->SetHighlighted(false);
    else if (FHighlight_FlaggedSymbol) {
        // The flagged symbol is no longer where it was recorded. It may be gone or have moved to
        // another index, so the flag is cleared on the symbols of all three buffers.
        for (const auto &S : BasicBuffer) S->SetHighlighted(false);
        for (int32_t i = 0; i < Attach_GetCount(); ++i)
            if (TNbx4Symbol *S = Attach_GetSymbol(i)) S->SetHighlighted(false);
        for (const auto &S : PageBuffer) S->SetHighlighted(false);
    }
    // Index and pointer are stored together, after the old flag is cleared, because the next call
    // needs the matching pair to take the short way.
    FHighlight_Flagged = InternalStatus.Highlight;
    FHighlight_FlaggedSymbol = Highlight_GetSymbol();
    if (FHighlight_FlaggedSymbol) FHighlight_FlaggedSymbol->SetHighlighted(true);
}

// ---- In-place editing -----------------------------------------------------------------------------

void TNbx4SimpleBuffer::WithinSymbolEdit_UpdataSymbolStatus(bool AValue)
{
    if (TNbx4Symbol *S = Highlight_GetSymbol()) S->bWithinSymbolEditStatus = AValue;
}

// In-place editing is recorded apart from the highlight, and the two can drift apart. It counts as
// valid while the highlighted symbol is the very one being edited, as a branch or as a note.
bool TNbx4SimpleBuffer::WithinSymbolEdit_IsValid() const
{
    const TrecNbx4WithinSymbolEditStatusInfo &W = InternalStatus.WithinSymbolEditStatusInfo;
    if (!W.Enabled() || Highlight_IsEmpty()) return false;
    if (W.IsBranch()) return Highlight_IsAttachBranch() && Highlight_GetAttachIndex() == W.BufferIndex_Branch;
    if (!W.IsNote() || !Highlight_IsBasic() || Highlight_GetBasicIndex() != W.BufferIndex_NoteWithRighline)
        return false;
    // The symbol at the recorded index may have changed since editing began, so it must still be a
    // note and still have its right line.
    const TNbx4Symbol *S = Basic_GetSymbol(W.BufferIndex_NoteWithRighline);
    return S && S->IsNote() && S->WithRightline();
}

TNbx4Symbol *TNbx4SimpleBuffer::WithinSymbolEdit_GetSymbol() const
{
    return WithinSymbolEdit_IsValid() ? Highlight_GetSymbol() : nullptr;
}

void TNbx4SimpleBuffer::WithinSymbolEdit_Disable()
{
    // The order matters: WithinSymbolEdit_UpdataSymbolStatus finds the symbol through the
    // highlight, so the highlight has to be cleared last. Otherwise the symbol would keep its
    // editing flag.
    InternalStatus.WithinSymbolEditStatusInfo.SetToDefault();
    WithinSymbolEdit_UpdataSymbolStatus(false);
    InternalStatus.Highlight.Clear();
}

void TNbx4SimpleBuffer::WithinSymbolEdit_MovePos(int32_t ANewEditPos)
{
    // The position is stored as given. Next and Prev clamp it beforehand, and
    // WithinSymbolEdit_GetCursorRect_View clamps it again when drawing.
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = ANewEditPos;
}

// Position -1 is home, before the first symbol, and ACount - 1 is the last. With 4 positions, -1
// goes to 0, 2 goes to 3, and 3 stays at 3. With none, APos comes back unchanged.
int32_t TNbx4SimpleBuffer::WithinSymbolEdit_NextPos(int32_t APos, int32_t ACount)
{
    if (ACount <= 0) return APos;
    return std::clamp(APos < 0 ? 0 : APos + 1, -1, ACount - 1);
}

int32_t TNbx4SimpleBuffer::WithinSymbolEdit_PrevPos(int32_t APos, int32_t ACount)
{
    if (ACount <= 0) return APos;
    // A position at or past the end steps to the last but one: with 4 positions, both 3 and a
    // stale 9 give 2. From 0 the step leads to home, and -1 stays there.
    return std::clamp(APos < ACount - 1 ? APos - 1 : ACount - 2, -1, ACount - 1);
}

// The voice's edit positions: each basic symbol and each right line of a note; 0 when the edited
// attachment is no temporary voice.
int32_t TNbx4SimpleBuffer::WithinSymbolEdit_GetBranchEditPosCount() const
{
    auto *Branch = dynamic_cast<TNbx4SymbolAttachBranch *>(
        Attach_GetSymbol(InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch));
    return Branch ? Branch->GetBasicSymbolCount_WithRightline() : 0;
}

namespace {

bool CanMoveInBranch(const TNbx4SimpleBuffer &B)
{
    return B.WithinSymbolEdit_GetEnable() && B.WithinSymbolEdit_IsBranch() && B.WithinSymbolEdit_IsValid();
}

} // namespace

bool TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_Home()
{
    if (!CanMoveInBranch(*this)) return false;
    WithinSymbolEdit_MovePos(-1);
    return true;
}

bool TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_End()
{
    if (!CanMoveInBranch(*this)) return false;
    // A voice without positions gives 0 - 1 = -1, which is the home position, so no separate test
    // for an empty voice is needed.
    WithinSymbolEdit_MovePos(WithinSymbolEdit_GetBranchEditPosCount() - 1);
    return true;
}

bool TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_Next()
{
    // Counting before the check does no harm, since the count is 0 when the edited attachment is
    // no branch. At the last position the method still returns true, although the cursor stays
    // where it is.
    const int32_t Count = WithinSymbolEdit_GetBranchEditPosCount();
    if (!CanMoveInBranch(*this) || Count == 0) return false;
    WithinSymbolEdit_MovePos(
        WithinSymbolEdit_NextPos(InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch, Count));
    return true;
}

bool TNbx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev()
{
    const int32_t Count = WithinSymbolEdit_GetBranchEditPosCount();
    if (!CanMoveInBranch(*this) || Count == 0) return false;
    WithinSymbolEdit_MovePos(
        WithinSymbolEdit_PrevPos(InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch, Count));
    return true;
}

// The in-place cursor in device pixels: a bar one pixel wide beside the edit position.
bool TNbx4SimpleBuffer::WithinSymbolEdit_GetCursorRect_View(QRect &ARect) const
{
    // Reset first, so that each failing return below leaves the caller a null rectangle instead of
    // an old cursor.
    ARect = QRect();
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    if (!View || !WithinSymbolEdit_IsBranch() || !WithinSymbolEdit_IsValid()) return false;
    const TrecNbx4WithinSymbolEditStatusInfo &W = InternalStatus.WithinSymbolEditStatusInfo;
    auto *Branch = dynamic_cast<TNbx4SymbolAttachBranch *>(Attach_GetSymbol(W.BufferIndex_Branch));
    const int32_t Page = GetPageIndexFromAttachIndex(W.BufferIndex_Branch);
    if (!Branch || !Page_CheckIndex(Page)) return false;
    const TGPRectF Bounds = Branch->BoundsWithPos();
    // An undo may restore a cursor past the end of the voice as it is now.
    const int32_t APos = std::clamp(W.WithinSymbolPos_Branch, -1, std::max(WithinSymbolEdit_GetBranchEditPosCount() - 1, -1));
    // As tall as the frame drawn around the voice (its bounds grown by 5 pixels), one pixel wide,
    // 2 pixels before the position at home and 2 pixels after it elsewhere (before and after in the
    // order the voice is drawn: leftwards when it is mirrored).
    TrecNbx4RectAtPage Voice;
    Voice.Initialize(Page, Bounds);
    // The margin is added after the conversion to device pixels, so it stays 5 pixels at each
    // zoom: a voice 40 pixels high gives a cursor of 50.
    const QRect Frame = View->PageRectToDeviceRect(Voice).adjusted(-5, -5, 5, 5);
    TrecNbx4RectAtPage At;
    // This rectangle serves just to convert the X position. Its Y and size are not used; the
    // vertical extent comes from Frame.
    At.Initialize(Page, TGPRectF {Branch->GetCursorX_FromEditPos(APos), 0.0f, 1.0f, 1.0f});
    // The two conditions cancel each other out: home gives -2 in a normal voice and 2 in a
    // mirrored one, and any other position gives 2 and -2.
    const int32_t X = View->PageRectToDeviceRect(At).left() + ((APos < 0) != Branch->IsDrawnMirrored() ? -2 : 2);
    ARect = QRect(X, Frame.top(), 1, Frame.height());
    return true;
}

// ---- Lines and page positions ---------------------------------------------------------------------

TRkRange TNbx4SimpleBuffer::GetLineBasicIndexRangeFromBasicIndex(int32_t ABasicIndex) const
{
    return Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::GetLineIndexFromAttachIndex(int32_t AAttachIndex) const
{
    return GetLineIndexFromBasicIndex(Attach_GetBasicIndex(AAttachIndex));
}

QString TNbx4SimpleBuffer::GetLineNumberOfLine(int32_t ALineIndex) const
{
    // Numbers are shown from 1. In a score with multi-part systems, line index 4 in system index 1
    // reads "5(2)"; otherwise it reads "5".
    if (!Line_CheckIndex(ALineIndex)) return QString();
    const bool bMultiParts = System_AnyIsMultiParts();
    const int32_t System = System_GetSystemLineIndexFromLineIndex(ALineIndex);
    if (bMultiParts && System >= 0) return QStringLiteral("%1(%2)").arg(ALineIndex + 1).arg(System + 1);
    return QString::number(ALineIndex + 1);
}

// Returns the nearest fitting line even when the point lies outside it; AbExactly tells whether
// the point is within that line's bounds. The result is -1 when the page has no usable lines.
int32_t TNbx4SimpleBuffer::GetLineIndexFromPagePos(const TrecNbx4PagePos &APagePos, bool &AbExactly) const
{
    AbExactly = false;
    if (!APagePos.IsValid() || Basic_IsEmpty()) return -1;
    const TRkRange Lines = Page_GetLineIndexRange(APagePos.PageIndex);
    if (Lines.IsInvalidOrEmpty() || !Line_CheckIndex(Lines.StartIndex) || !Line_CheckIndex(Lines.GetEndIndex()))
        return -1;
    const float Y = APagePos.PosAtPage.Y;
    const int32_t First = Lines.StartIndex;
    const int32_t Last = Lines.GetEndIndex();
    int32_t Line = Last;
    if (First == Last || Y < LineInfoArray[First].BaselineY) {
        Line = First;
    } else if (Y <= LineInfoArray[Last].BaselineY) {
        // The line above the first line whose top lies below the point.
        for (int32_t i = First + 1; i <= Last; ++i) {
            // With line tops at 100, 200 and 300, a Y of 250 is not above 200 but is above 300, so
            // the second line is taken. A point in the gap between two lines thus belongs to the
            // upper one. If no top lies below the point, Line keeps its initial value, Last.
            if (Y < LineInfoArray[i].GetBoundsTop()) {
                Line = i - 1;
                break;
            }
        }
    }
    const TrecNbx4LineInfoItem &Item = LineInfoArray[Line];
    AbExactly = Y >= Item.GetBoundsTop() && Y <= Item.GetBoundsBottom();
    return Line;
}

int32_t TNbx4SimpleBuffer::PagePosToBasicIndex(const TrecNbx4PagePos &APagePos, bool &AbExactly, bool bNoReturn) const
{
    AbExactly = false;
    if (!APagePos.IsValid() || Basic_IsEmpty()) return -1;
    bool bLineExactly = false;
    const int32_t Line = GetLineIndexFromPagePos(APagePos, bLineExactly);
    int32_t Index = GetBasicIndexFromPagePosAndLineIndex(APagePos, Line, AbExactly);
    // Steps from a return to the symbol before it, provided that symbol is on the same line. A
    // return alone on its line is kept, as stepping back would land on the previous line.
    if (bNoReturn && Index > 0 && Basic_IsReturn(Index) && Line_IsAtSameLine_FromBasicIndex(Index - 1, Index)) --Index;
    return Index;
}

TrecNbx4CaretPos_Index TNbx4SimpleBuffer::PagePosToCaretPos(const TrecNbx4PagePos &APagePos) const
{
    TrecNbx4CaretPos_Index Caret;
    Caret.SetToDefault();
    if (Basic_IsEmpty() || !Page_CheckIndex(APagePos.PageIndex)) return Caret;
    bool bExactly = false;
    const int32_t Line = GetLineIndexFromPagePos(APagePos, bExactly);
    const TRkRange Range = Line_GetBasicIndexRange(Line);
    if (!Basic_CheckIndex(Range)) return Caret;
    const int32_t First = Range.StartIndex;
    const int32_t Last = Range.GetEndIndex();
    const float X = APagePos.PosAtPage.X;
    // Points beside a line snap to its ends: left of the first symbol's position the caret goes
    // before that symbol, and past the last one's position the branches below choose the end.
    if (X < BasicBuffer[First]->Pos().X) {
        Caret.Initialize(First, false);
    } else if (X <= BasicBuffer[Last]->Pos().X) {
        Caret.Initialize(PagePosToBasicIndex(APagePos, bExactly, true), true);
    } else if (Line_IsEmpty(Line)) {
        // Tested before the return case: on an empty line, Last - 1 would belong to the line
        // above.
        Caret.Initialize(Last, false);
    } else if (Basic_IsReturn(Last)) {
        Caret.Initialize(Last - 1, true);
    } else {
        Caret.Initialize(Last, true);
    }
    return Caret;
}

TGPPointF TNbx4SimpleBuffer::PagePosToViewPos(const TrecNbx4PagePos &APagePos) const
{
    // The leading :: is needed to reach the free function, because this method's own name hides it
    // here.
    return ::PagePosToViewPos(PageRectArray_View, APagePos);
}

TrecNbx4PagePos TNbx4SimpleBuffer::ViewPosToPagePos(const TGPPointF &AViewPos) const
{
    return ::ViewPosToPagePos(PageRectArray_View, AViewPos);
}

bool TNbx4SimpleBuffer::PageMode_GetNewSymbolPos(TGPPointF &APos) const
{
    APos = TGPPointF {0.0f, 0.0f};
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    const int32_t Page = InternalStatus.CurrPageIndexForPageMode;
    if (!View || !Page_CheckIndex(Page)) return false;
    const std::vector<TGPRectF> &Rects = View->GetPageRectArray();
    if (Page >= int32_t(Rects.size())) return false;
    TGPRectF Visible;
    // Works out the centre of the visible part of the page and then subtracts the page's origin.
    // With a page from X 100 to 700 and a score area from 0 to 400, the visible part is 100 to
    // 400, its centre 250, and the position on the page 150.
    if (!TGPRectF::Intersect(Visible, ScoreArea, Rects[Page])) return false;
    const TGPPointF Centre {Visible.X + Visible.Width / 2.0f, Visible.Y + Visible.Height / 2.0f};
    APos = TGPPointF {Centre.X - Rects[Page].X, Centre.Y - Rects[Page].Y};
    return true;
}

int32_t TNbx4SimpleBuffer::PageMode_GetPageIndexOfScoreCenter() const
{
    const TGPPointF Centre {ScoreArea.X + ScoreArea.Width / 2.0f, ScoreArea.Y + ScoreArea.Height / 2.0f};
    int32_t Page = ViewPosToPagePos(Centre).PageIndex;
    if (Page < 0) {
        const TrecNbx4RuntimeOptions &R = Nbx4Globals().RuntimeOptions;
        // The centre of the view may fall into the gap between pages. Moving it left and up by the
        // gap size brings it onto the neighbouring page.
        Page = ViewPosToPagePos(TGPPointF {Centre.X - R.PageGapX, Centre.Y - R.PageGapY}).PageIndex;
    }
    // A page still not found (-1) becomes 0. The inner max keeps the upper bound from dropping
    // below 0 when there are no pages, which std::clamp requires.
    return std::clamp(Page, 0, std::max(GetPagesCount() - 1, 0));
}

// ---- Caret against highlight -----------------------------------------------------------------------

bool TNbx4SimpleBuffer::CheckCaretAndHighlight(bool bCorrect)
{
    // In-place editing relies on the highlight to find its symbol, so the highlight must not be
    // cleared here while editing is on.
    if (WithinSymbolEdit_GetEnable()) return false;
    const INbx4PageView *View = Nbx4Globals().Services.PageView;
    const bool bResult = !Highlight_IsEmpty() || (Selection_IsEmpty() && View && !View->GetShowCaret());
    // bResult was taken before the highlight is cleared, so it reports the state that was found,
    // not the corrected one.
    if (bResult && bCorrect) Highlight_Clear();
    return bResult;
}

// ---- Selection rectangles --------------------------------------------------------------------------

void TNbx4SimpleBuffer::GetSelectionRectArray(std::vector<TrecNbx4RectAtPage> &ARects) const
{
    ARects.clear();
    if (Selection_IsEmpty()) return;
    const TRkRange Range = Selection_GetBasicRange();
    if (!Basic_CheckIndex(Range)) return;
    const int32_t FirstLine = GetLineIndexFromBasicIndex(Range.StartIndex);
    const int32_t LastLine = GetLineIndexFromBasicIndex(Range.GetEndIndex());
    if (FirstLine < 0 || LastLine < FirstLine) return;
    for (int32_t Line = FirstLine; Line <= LastLine; ++Line) {
        const TRkRange LineRange = Line_GetBasicIndexRange(Line);
        if (LineRange.IsInvalidOrEmpty()) continue;
        const int32_t First = Line == FirstLine ? Range.StartIndex : LineRange.StartIndex;
        const int32_t Last = Line == LastLine ? Range.GetEndIndex() : LineRange.GetEndIndex();
        TrecNbx4CaretPos_Index Left, Right;
        Left.Initialize(First, false);
        Right.Initialize(Last, true);
        TrecNbx4CaretPos_PtAndSize LeftBox, RightBox;
        if (!ConvertCaretInfo_IndexToPosAndSize(Left, LeftBox) || !ConvertCaretInfo_IndexToPosAndSize(Right, RightBox))
            continue;
        const TGPPointF &P = LeftBox.PtLT.PosAtPage;
        TrecNbx4RectAtPage R;
        // The width is the distance between the two caret boxes, so the rectangle lines up with
        // the caret drawn at either end. Height and top come from the left box.
        R.Initialize(
            GetPageIndexFromLineIndex(Line), TGPRectF {P.X, P.Y, RightBox.PtLT.PosAtPage.X - P.X, LeftBox.Height});
        ARects.push_back(R);
    }
}
