// The editor state of a score buffer: caret and selection conversions, the selection check, the
// highlight setters, in-place editing and the hit tests from page positions.

#include "BufferTestSupport.h"

namespace EditorStateTest_cpp {

namespace {

// Three lines: "1 2 |", then a Return and "3 4 |", then a Return and "5 6 |".
std::unique_ptr<TNbx4SimpleBuffer> ThreeLines()
{
    return BuildScore(
        Doc({u"// score", u".Options", u".Title", u".Voice", u"1 2 |", u"$ 3 4 |", u"$ 5 6 |", u".Words"}));
}

TrecNbx4PagePos At(float AX, float AY)
{
    return TrecNbx4PagePos::Create(0, TGPPointF {AX, AY});
}

} // namespace

TEST_F(BufferTest, TheCaretIsDrawnAtTheEdgeOfItsSymbol)
{
    const auto B = ThreeLines();
    const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    const float DigitHeight = O.Param_MainDigit.Height;
    // The caret is as tall as a barline. Its top lies the top coefficient times the digit height
    // above the symbol's Pos().Y, so the two coefficients split the height around that line.
    const float Height = (O.BarlineHeightCoef_Top + O.BarlineHeightCoef_Bottom) * DigitHeight;

    // Past the last symbol: right of it, half a millimetre past its right edge.
    TrecNbx4CaretPos_PtAndSize Caret;
    // Index 100 is far past the last symbol, 10, yet the call succeeds: an index too large falls
    // back to the last symbol, and its right side is taken although the left was asked for.
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(100, false), Caret));
    TNbx4Symbol *Last = B->Basic_GetSymbol(B->Basic_GetLast());
    EXPECT_FLOAT_EQ(Caret.PtLT.PosAtPage.X, Last->BoundsWithPos().GetRight() + 0.5f);
    EXPECT_FLOAT_EQ(Caret.PtLT.PosAtPage.Y, Last->Pos().Y - O.BarlineHeightCoef_Top * DigitHeight);
    EXPECT_FLOAT_EQ(Caret.Height, Height);
    EXPECT_EQ(Caret.PtLT.PageIndex, 0);

    // Index 4 opens the second line. The left side sits exactly on the symbol's left edge, without
    // the half millimetre added on the right.
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(4, false), Caret));
    EXPECT_FLOAT_EQ(Caret.PtLT.PosAtPage.X, B->Basic_GetSymbol(4)->BoundsWithPos().GetLeft());
    // A negative index is refused, not moved to the first symbol, so the two ends of the range are
    // treated differently.
    EXPECT_FALSE(B->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(-1, true), Caret));

    // An empty score: the left margin of page 0 at the first line's top.
    const auto Empty = BuildMelody(QString());
    // With no symbol to measure, the conversion still succeeds, so an empty score has a place to
    // draw its caret.
    ASSERT_TRUE(Empty->ConvertCaretInfo_IndexToPosAndSize(TrecNbx4CaretPos_Index::Create(0, false), Caret));
    EXPECT_EQ(Caret.PtLT.PageIndex, 0);
    EXPECT_FLOAT_EQ(Caret.PtLT.PosAtPage.X, O.Param_Paper.MarginLeft);
    EXPECT_FLOAT_EQ(Caret.PtLT.PosAtPage.Y, Empty->FirstLineTop_Min);
}

TEST_F(BufferTest, SelectionCheckRepairsWhatDoesNotFitTheBuffer)
{
    const auto B = BuildMelody(u"1 2 |"_qs);
    const auto Empty = BuildMelody(QString());
    struct TCase
    {
        TNbx4SimpleBuffer *Buffer;
        TrecNbx4CaretPos_Index Start, End;
        bool bValid;
        TrecNbx4CaretPos_Index Repaired; // the empty selection's caret after the repair
    };
    const auto C = TrecNbx4CaretPos_Index::Create;
    // Valid indexes are 0 to 2 in the first score. An empty selection beyond them is moved to the
    // right of the last symbol, but a real selection with a bad end is dropped whole: 1 to 5
    // becomes a caret left of symbol 0, not 1 to 2.
    const TCase Cases[] = {
        {B.get(), C(1, true), C(1, true), true, C(1, true)},
        {B.get(), C(2, true), C(2, true), true, C(2, true)}, // right of the last symbol
        {B.get(), C(3, false), C(3, false), false, C(2, true)}, // past it
        {B.get(), C(7, true), C(7, true), false, C(2, true)},
        {B.get(), C(0, false), C(2, true), true, C(2, true)},
        {B.get(), C(1, false), C(5, true), false, C(0, false)},
        {Empty.get(), C(0, false), C(0, false), false, C(0, false)},
        {Empty.get(), C(2, true), C(2, true), false, C(0, false)},
    };
    for (const TCase &K : Cases) {
        TrecNbx4Selection S;
        S.Initialize(K.Start, K.End);
        // Written straight into the status, so that the check meets the unfitting selection just
        // as it was built.
        K.Buffer->InternalStatus.Selection = S;
        EXPECT_EQ(K.Buffer->Selection_Check(false), K.bValid) << K.End.BasicIndex;
        EXPECT_TRUE(K.Buffer->InternalStatus.Selection.CaretPos_End.EqualWith(K.End)); // only checked
        // The repairing call reports what it found, not what it left behind: it answers false for
        // a bad selection even though it has just replaced it.
        EXPECT_EQ(K.Buffer->Selection_Check(true), K.bValid);
        if (K.bValid) continue;
        EXPECT_TRUE(K.Buffer->Selection_IsEmpty());
        EXPECT_TRUE(K.Buffer->Selection_GetCaretPos().EqualWith(K.Repaired)) << K.End.BasicIndex;
        // After a repair a second check passes, except in an empty score. There the caret at 0 is
        // the agreed fallback but still names no symbol, so the check goes on answering false.
        EXPECT_EQ(K.Buffer->Selection_Check(false), !K.Buffer->Basic_IsEmpty());
    }
}

TEST_F(BufferTest, SelectionsForRangesAllAndTheHighlight)
{
    const auto B = BuildScore(Doc({u"// score", u".Options", u".Title", u".Voice", u"1 2 |", u"$", u".Words"}));
    // Guards the next expectation: unless the last symbol is the Return at index 3, a range of 0
    // to 2 would not show that the closing Return is left out.
    ASSERT_TRUE(B->Basic_IsReturn(B->Basic_GetLast()));
    // Everything but the closing Return.
    EXPECT_EQ(B->GetSelectionForAll().GetBasicIndexRange(), TRkRange::Create(0, 3));
    // Create takes a start and a count, Create2 a first and a last index, both included. Create(1,
    // 2) thus covers symbols 1 and 2.
    EXPECT_EQ(B->GetSelectionForBasicIndexRange(TRkRange::Create(1, 2)).GetBasicIndexRange(), TRkRange::Create(1, 2));
    // An invalid range, one reaching index 6 in a score that ends at 3, and one of no symbols. The
    // second is not cut down to the part that exists; all three give the caret at the start.
    for (const TRkRange &Bad : {TRkRange::Invalid(), TRkRange::Create(2, 5), TRkRange::Create(0, 0)}) {
        const TrecNbx4Selection S = B->GetSelectionForBasicIndexRange(Bad);
        EXPECT_TRUE(S.IsEmpty());
        EXPECT_TRUE(S.GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(0, false)));
    }

    // From a highlight: right of the symbol, but left of a Return.
    B->Highlight_SetToBasic(1);
    EXPECT_TRUE(B->GetSelectionFromHighlight().GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(1, true)));
    B->Highlight_SetToBasic(3);
    EXPECT_TRUE(B->GetSelectionFromHighlight().GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(3, false)));
    // The last argument is the basic symbol the attachment hangs on, and the caret goes by that
    // one: right of symbol 2, whatever the attachment's own index.
    B->Highlight_SetToAttach(AddFakeAttach(*B, sbstArticulation, 2));
    EXPECT_TRUE(B->GetSelectionFromHighlight().GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(2, true)));

    // Derived selections leave the buffer's own alone.
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create(0, 2));
    // The selection covers symbols 0 and 1. Its empty form is the caret at its end, right of 1;
    // the form for after an insertion is one symbol further, right of 2, where the new symbol
    // would stand.
    EXPECT_TRUE(B->Selection_GetEmpty().GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(1, true)));
    EXPECT_TRUE(B->Selection_GetNewSelectionAfterInsertSymbol().GetCaretPos().EqualWith(
        TrecNbx4CaretPos_Index::Create(2, true)));
    // Still a real selection, which shows that the two calls above returned new records and did
    // not write to the status.
    EXPECT_FALSE(B->Selection_IsEmpty());
    EXPECT_EQ(B->GetABCText(B->Selection_GetABCTextRange()), u"1 2"_qs);
    B->Selection_Clear();
    // Once cleared, the caret right of symbol 1 has a text range of length 0 at the insert
    // position of symbol 2: right of one symbol and left of the next are the same place in the
    // text.
    EXPECT_EQ(B->Selection_GetABCTextRange(), TRkRange::Create(B->GetABCTextInsertPosFromBasicIndex(2), 0));
}

TEST_F(BufferTest, SelectionRangesOfLinesAndMeasures)
{
    const auto B = ThreeLines();
    ASSERT_EQ(B->GetLinesCount(), 3);
    B->InternalStatus.Selection.InitializeToEmpty(4, true);
    EXPECT_EQ(B->Selection_GetLineRange(), TRkRange::Create(1, 1));
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create2(1, 9));
    EXPECT_EQ(B->Selection_GetLineRange(), TRkRange::Create(0, 3));
    // A selection opened by a barline starts with the measure after it.
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create2(2, 5));
    // The barline at 2 closes measure 0 and the notes at 4 and 5 belong to measure 1, so the range
    // is one measure starting at 1.
    EXPECT_EQ(B->Selection_GetMeasureRange(), TRkRange::Create(1, 1));
}

// The flagged symbol is found again where the highlight named it; one that has moved since is still
// cleared.
TEST_F(BufferTest, HighlightUpdateClearsTheSymbolItFlaggedAlsoWhenItMoved)
{
    const auto B = BuildMelody(u"1 2 | 3"_qs);
    const int32_t First = AddFakeAttach(*B, sbstArc, 0);
    const int32_t Second = AddFakeAttach(*B, sbstArticulation, 1);
    B->Highlight_SetToAttach(First);
    // Held as a pointer, because after the swap below the index First names the other symbol.
    TNbx4Symbol *Flagged = B->Attach_GetSymbol(First);
    ASSERT_TRUE(Flagged->Highlighted());
    std::swap(B->AttachBuffer[size_t(First)], B->AttachBuffer[size_t(Second)]);
    B->Highlight_SetToBasic(2);
    // Clearing the flag by the remembered index alone would reach the articulation now in that
    // slot and leave the arc lit, with two symbols highlighted at once.
    EXPECT_FALSE(Flagged->Highlighted());
    EXPECT_FALSE(B->Attach_GetSymbol(First)->Highlighted());
    EXPECT_TRUE(B->Basic_GetSymbol(2)->Highlighted());
    // The slot now holds the articulation, and the ordinary road works again: the basic symbol
    // loses its flag and the new one gets it.
    B->Highlight_SetToAttach(First);
    EXPECT_FALSE(B->Basic_GetSymbol(2)->Highlighted());
    EXPECT_TRUE(B->Attach_GetSymbol(First)->Highlighted());
}

TEST_F(BufferTest, HighlightSettersLeaveExactlyOneSymbolHighlighted)
{
    const auto B = BuildMelody(u"1 2 | 3"_qs);
    const int32_t Attach = AddFakeAttach(*B, sbstArc, 0);
    auto HighlightedCount = [&B]() {
        int32_t N = 0;
        // Each flag adds 0 or 1. Basic and attached symbols are counted, page symbols are not.
        for (int32_t i = 0; i < B->Basic_GetCount(); ++i) N += B->Basic_GetSymbol(i)->Highlighted();
        for (int32_t i = 0; i < B->Attach_GetCount(); ++i) N += B->Attach_GetSymbol(i)->Highlighted();
        return N;
    };

    B->Highlight_SetToBasic(1);
    EXPECT_TRUE(B->Basic_GetSymbol(1)->Highlighted());
    B->Highlight_SetToAttach(Attach);
    EXPECT_EQ(HighlightedCount(), 1);
    EXPECT_TRUE(B->Attach_GetSymbol(Attach)->Highlighted());
    // The highlight names one kind of symbol at a time, so moving to an attachment resets the
    // basic index to -1.
    EXPECT_EQ(B->Highlight_GetBasicIndex(), -1);
    EXPECT_EQ(B->Highlight_GetAttachIndex(), Attach);

    // An index outside its buffer leaves nothing highlighted.
    B->Highlight_SetToAttach(Attach + 1);
    // A bad index is more than ignored: the attachment highlighted just before loses its flag too,
    // and the count falls from 1 to 0.
    EXPECT_EQ(HighlightedCount(), 0);
    EXPECT_TRUE(B->Highlight_IsEmpty());
    B->Highlight_SetToBasic(7);
    EXPECT_TRUE(B->Highlight_IsEmpty());
    // No page symbol was added to this score, so even index 0 is out of range.
    B->Highlight_SetToPage(0);
    EXPECT_TRUE(B->Highlight_IsEmpty());

    B->Highlight_SetFromSymbolBufferIndex(TrecNbx4SymbolBufferIndex {sbtBasic, 3});
    EXPECT_EQ(B->Highlight_GetBasicIndex(), 3);
    EXPECT_EQ(HighlightedCount(), 1);
    // An index of -1 clears the highlight on this road as well, so a failed search result can be
    // passed on as it is.
    B->Highlight_SetFromSymbolBufferIndex(TrecNbx4SymbolBufferIndex {sbtAttach, -1});
    EXPECT_EQ(HighlightedCount(), 0);
    EXPECT_TRUE(B->Highlight_IsEmpty());

    // A whole record: the flags follow it, and it becomes the last non-empty highlight.
    TrecNbx4Highlight H;
    H.InitializeToBasic(2);
    B->Highlight_Set(H);
    EXPECT_TRUE(B->Basic_GetSymbol(2)->Highlighted());
    // Asked of the class, not of B: the last non-empty highlight is kept apart from any one
    // buffer, so tests that set highlights share it.
    EXPECT_EQ(TNbx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 2);
}

TEST(EditorStateTest, InPlaceMovesStayWithinTheEditPositions)
{
    struct TCase
    {
        int32_t Pos, Count, Next, Prev;
    };
    const TCase Cases[] = {
        {-1, 3, 0, -1}, // home
        {0, 3, 1, -1}, {1, 3, 2, 0}, {2, 3, 2, 1}, // end
        {-5, 3, 0, -1}, {9, 3, 2, 1}, // past the end: back inside
        {-1, 1, 0, -1}, {0, 1, 0, -1}, {4, 0, 4, 4}, // no positions: nothing moves
    };
    for (const TCase &C : Cases) {
        // Positions run from -1, the home before the first one, to Count - 1. A position outside
        // is brought inside before the step: with 3 positions, 9 counts as 2, so next stays at 2
        // and previous gives 1, while -5 counts as -1 and next gives 0. With a count of 0 the
        // position comes back unchanged, even 4.
        EXPECT_EQ(TNbx4SimpleBuffer::WithinSymbolEdit_NextPos(C.Pos, C.Count), C.Next) << C.Pos << "/" << C.Count;
        EXPECT_EQ(TNbx4SimpleBuffer::WithinSymbolEdit_PrevPos(C.Pos, C.Count), C.Prev) << C.Pos << "/" << C.Count;
    }
}

TEST_F(BufferTest, InPlaceEditingOfATemporaryVoice)
{
    const auto B = BuildMelody(u"1 2 | 3"_qs);
    const int32_t Branch = AddFakeAttach(*B, sbstAttachBranch, 1);
    // A reference into the buffer's status, so the expectations below see what the calls write
    // there.
    TrecNbx4WithinSymbolEditStatusInfo &W = B->InternalStatus.WithinSymbolEditStatusInfo;
    EXPECT_FALSE(B->WithinSymbolEdit_MovePos_Home()); // not on

    W.bEnable = true;
    W.BufferIndex_Branch = Branch;
    W.WithinSymbolPos_Branch = 0;
    // Enabling and naming the voice is not enough: the highlight must name the same attachment, or
    // the editing state counts as invalid.
    EXPECT_FALSE(B->WithinSymbolEdit_IsValid()); // the voice is not highlighted
    B->Highlight_SetToAttach(Branch);
    ASSERT_TRUE(B->WithinSymbolEdit_IsValid());
    EXPECT_EQ(B->WithinSymbolEdit_GetSymbol(), B->Attach_GetSymbol(Branch));
    EXPECT_TRUE(B->WithinSymbolEdit_MovePos_Home());
    // Home is -1, one before position 0, and can be reached although the voice has no positions
    // yet.
    EXPECT_EQ(W.WithinSymbolPos_Branch, -1);

    // The voice's own layout is not built yet: it has no positions and no cursor.
    EXPECT_FALSE(B->WithinSymbolEdit_MovePos_Next());
    // Starts as a non-empty rectangle, so that finding it empty afterwards proves the failing call
    // reset it.
    QRect Cursor(1, 1, 5, 5);
    EXPECT_FALSE(B->WithinSymbolEdit_GetCursorRect_View(Cursor));
    EXPECT_TRUE(Cursor.isEmpty());

    B->WithinSymbolEdit_UpdataSymbolStatus(true);
    // Disabling undoes all parts of the state together: the switch, the voice's index, the
    // highlight and the flag on the symbol itself. One left behind would have the editor and the
    // symbol disagree.
    B->WithinSymbolEdit_Disable();
    EXPECT_FALSE(B->WithinSymbolEdit_GetEnable());
    EXPECT_EQ(W.BufferIndex_Branch, -1);
    EXPECT_TRUE(B->Highlight_IsEmpty());
    EXPECT_FALSE(B->Attach_GetSymbol(Branch)->bWithinSymbolEditStatus);

    // A note edited in place must have right lines.
    W.bEnable = true;
    // The voice's index is -1 again after the disabling, so this note is now what is edited. It is
    // highlighted as required, but a plain "1" has no right lines, and that alone makes the state
    // invalid.
    W.BufferIndex_NoteWithRighline = 0;
    B->Highlight_SetToBasic(0);
    EXPECT_FALSE(B->WithinSymbolEdit_IsValid());
}

TEST_F(BufferTest, PagePositionsGiveLinesSymbolsAndCarets)
{
    // Each Return ends the line before it: "1 2 | $", "3 4 | $", "5 6 |".
    const auto B = ThreeLines();
    ASSERT_EQ(B->GetLinesCount(), 3);
    const TrecNbx4LineInfoItem &L0 = B->LineInfoArray[0];
    const TrecNbx4LineInfoItem &L1 = B->LineInfoArray[1];
    // Starts as true, so the first false below must have been written by the call.
    bool bExactly = true;

    EXPECT_EQ(B->GetLineIndexFromPagePos(At(50, L0.BaselineY - 100), bExactly), 0);
    EXPECT_FALSE(bExactly);
    EXPECT_EQ(B->GetLineIndexFromPagePos(At(50, L0.BaselineY + 0.1f), bExactly), 0);
    EXPECT_TRUE(bExactly);
    EXPECT_EQ(B->GetLineIndexFromPagePos(At(50, L1.GetBoundsTop() + 0.1f), bExactly), 1);
    EXPECT_TRUE(bExactly);
    EXPECT_EQ(B->GetLineIndexFromPagePos(At(50, L1.GetBoundsTop() - 0.1f), bExactly), 0);
    EXPECT_EQ(B->GetLineIndexFromPagePos(At(50, 1000), bExactly), 2);
    EXPECT_FALSE(bExactly);
    // Only the position on a page is rounded to a line; a page that does not exist, -1 or 5, gives
    // no line at all.
    EXPECT_EQ(B->GetLineIndexFromPagePos(TrecNbx4PagePos::Create(-1, TGPPointF {}), bExactly), -1);
    EXPECT_EQ(B->GetLineIndexFromPagePos(TrecNbx4PagePos::Create(5, TGPPointF {}), bExactly), -1);

    const TRkRange Line1 = B->Line_GetBasicIndexRange(1);
    // The Return at 7 belongs to the line it ends, which the next carets depend on.
    ASSERT_EQ(Line1, TRkRange::Create2(4, 7));
    ASSERT_TRUE(B->Basic_IsReturn(7));
    const float Y1 = L1.BaselineY;
    auto Caret = [&](float AX) { return B->PagePosToCaretPos(At(AX, Y1)); };
    auto X = [&](int32_t AIndex) { return B->Basic_GetSymbol(AIndex)->Pos().X; };
    const auto C = TrecNbx4CaretPos_Index::Create;
    EXPECT_TRUE(Caret(X(4) - 5).EqualWith(C(4, false))); // left of the first symbol
    EXPECT_TRUE(Caret(X(5) + 0.1f).EqualWith(C(5, true)));
    EXPECT_TRUE(Caret(X(7) + 50).EqualWith(C(6, true))); // past a line ending with a Return
    // Below all lines the last one is taken. It ends with the barline at 10 and no Return, so the
    // caret may stand right of its very last symbol.
    EXPECT_TRUE(B->PagePosToCaretPos(At(X(10) + 50, 1000)).EqualWith(C(10, true)));

    // A hit on the Return itself names the symbol before it when asked to.
    EXPECT_EQ(B->PagePosToBasicIndex(At(X(7) + 0.1f, Y1), bExactly, false), 7);
    EXPECT_EQ(B->PagePosToBasicIndex(At(X(7) + 0.1f, Y1), bExactly, true), 6);
    EXPECT_EQ(B->PagePosToBasicIndex(TrecNbx4PagePos::Create(-1, TGPPointF {}), bExactly, true), -1);

    // The empty score and an invalid page keep the default caret.
    EXPECT_TRUE(BuildMelody(QString())->PagePosToCaretPos(At(50, 50)).EqualWith(C(0, false)));
    EXPECT_TRUE(B->PagePosToCaretPos(TrecNbx4PagePos::Create(3, TGPPointF {50, 50})).EqualWith(C(0, false)));
}

TEST_F(BufferTest, ClicksOnThePageViewReachTheCaretThroughThePageView)
{
    const auto B = BuildMelody(u"1 2 | 3"_qs);
    Fakes.PageView.LayOutPages(1, 210.0f, 297.0f, 10.0f);
    const TNbx4Symbol *Two = B->Basic_GetSymbol(1);
    // QPoint holds whole numbers, so the way to the device and back can shift the position a
    // little. The test therefore compares the caret found, not the coordinates, and aims half a
    // unit inside the note.
    const QPoint Device
        = Fakes.PageView.PagePosToDevicePos(TrecNbx4PagePos::Create(0, TGPPointF {Two->Pos().X + 0.5f, Two->Pos().Y}));
    const TrecNbx4PagePos Back = Fakes.PageView.DevicePosToPagePos(Device);
    EXPECT_TRUE(B->PagePosToCaretPos(Back).EqualWith(TrecNbx4CaretPos_Index::Create(1, true)));

    // A new page symbol goes to the centre of the visible part of the page of page mode.
    B->ScoreArea = TGPRectF {10.0f, 10.0f, 100.0f, 60.0f};
    B->InternalStatus.CurrPageIndexForPageMode = 0;
    TGPPointF P;
    ASSERT_TRUE(B->PageMode_GetNewSymbolPos(P));
    // The visible area is centred on (60, 40). The answer is counted from the page's corner, at
    // (10, 10) here, which gives (50, 30).
    EXPECT_FLOAT_EQ(P.X, 50.0f);
    EXPECT_FLOAT_EQ(P.Y, 30.0f);
    B->InternalStatus.CurrPageIndexForPageMode = 4;
    EXPECT_FALSE(B->PageMode_GetNewSymbolPos(P));
    // P held 50 from the call before, so a refusal also resets the position.
    EXPECT_FLOAT_EQ(P.X, 0.0f);
    B->InternalStatus.CurrPageIndexForPageMode = 0;
    // The page ends at 10 + 210 = 220 and the area begins at 300, so no part of the page is
    // visible and there is no centre to give.
    B->ScoreArea = TGPRectF {300.0f, 10.0f, 100.0f, 60.0f}; // right of the page
    EXPECT_FALSE(B->PageMode_GetNewSymbolPos(P));
}

TEST_F(BufferTest, LineNumbersCountFromOne)
{
    const auto B = ThreeLines();
    EXPECT_EQ(B->GetLineNumberOfLine(2), u"3"_qs);
    EXPECT_EQ(B->GetLineNumberOfLine(3), QString());
    EXPECT_EQ(B->GetLineNumberOfLine(-1), QString());
}

TEST(EditorStateTest, ClearAllKeepsTheAttachmentsOfOneSymbol)
{
    TrecNbx4SimpleBufferInternalStatus S;
    // From left of 1 to right of 3: the two ends differ, so the caret left after clearing shows
    // which of them is kept.
    S.Selection.Initialize(TrecNbx4CaretPos_Index::Create(1, false), TrecNbx4CaretPos_Index::Create(3, true));
    S.Highlight.InitializeToBasic(2);
    S.ClipBoardData_StandardMode.ABCText_VoiceSection = u"1 2"_qs;
    S.ClipBoardData_PageMode.ABCText = u"memo"_qs;
    S.WithinSymbolEditStatusInfo.bEnable = true;
    EXPECT_FALSE(S.IsEmpty_SelectionAndHighlight());
    S.ClearAll();
    EXPECT_TRUE(S.IsEmpty_SelectionAndHighlight());
    // The selection collapses to its end and not to the start of the score, so the caret stays
    // where the user left it.
    EXPECT_TRUE(S.Selection.GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(3, true)));
    EXPECT_TRUE(S.ClipBoardData_StandardMode.ABCText_VoiceSection.isEmpty());
    EXPECT_TRUE(S.ClipBoardData_PageMode.ABCText.isEmpty());
    EXPECT_FALSE(S.WithinSymbolEditStatusInfo.Enabled());
    // A fresh record, unrelated to the clearing above. Its unset values are -1 or invalid, since 0
    // would be a real index and a real position.
    TrecNbx4BufferPos P;
    EXPECT_EQ(P.BasicIndex, -1);
    EXPECT_FALSE(P.ABCTextRange_Attach.IsValid());
    EXPECT_FLOAT_EQ(P.PosAtPage.X, -1.0f);
}

TEST_F(BufferTest, LineNumbersOfASeveralPartScoreNameTheirSystem)
{
    const auto B = ThreeLines();
    TrecNbx4SystemLineInfoItem First, Second;
    First.LineIndexRange = TRkRange::Create(0, 2);
    First.NonEmptyLineArray = {0, 1};
    Second.LineIndexRange = TRkRange::Create(2, 1);
    Second.NonEmptyLineArray = {2};
    // The two arrays run in parallel, one entry for each system, and must be filled alike.
    B->SystemLineRangeArray = {First.LineIndexRange, Second.LineIndexRange};
    B->SystemLineInfoArray = {First, Second};
    EXPECT_EQ(B->GetLineNumberOfLine(0), u"1(1)"_qs);
    // Line number first, system number in brackets, both from one: line index 2 in system index 1
    // reads 3(2).
    EXPECT_EQ(B->GetLineNumberOfLine(2), u"3(2)"_qs);
}

TEST_F(BufferTest, ThePageOfTheScoreCentreLooksPastTheGapBetweenPages)
{
    const auto B = ThreeLines();
    // The pages cover 5 to 302 and 307 to 604 from top to bottom, which leaves a gap of 5 between
    // them.
    B->PageRectArray_View = {TGPRectF {5, 5, 210, 297}, TGPRectF {5, 307, 210, 297}};
    B->PageRangeArray = {TRkRange::Create(0, 2), TRkRange::Create(2, 1)};
    ASSERT_EQ(B->GetPagesCount(), 2);
    // The centre is at 609 / 2 = 304.5, between 302 and 307. Page 0 is the answer, and also the
    // fallback when the area lies far from both pages.
    B->ScoreArea = TGPRectF {0, 0, 220, 609}; // the centre falls in the gap
    EXPECT_EQ(B->PageMode_GetPageIndexOfScoreCenter(), 0);
    B->ScoreArea = TGPRectF {0, 310, 220, 100};
    EXPECT_EQ(B->PageMode_GetPageIndexOfScoreCenter(), 1);
    B->ScoreArea = TGPRectF {1000, 1000, 10, 10}; // on no page
    EXPECT_EQ(B->PageMode_GetPageIndexOfScoreCenter(), 0);
}

TEST_F(BufferTest, PageSymbolsTakeTheHighlightAndGiveItBack)
{
    const auto B = ThreeLines();
    // The buffer takes over the symbol through the unique_ptr, so it is reached from here on by
    // its page index.
    B->PageBuffer_AddItem(std::make_unique<TFakeSymbol>(sbstMemo));
    B->Highlight_SetToPage(0);
    EXPECT_TRUE(B->PageBuffer_GetSymbol(0)->Highlighted());
    // A page symbol puts the caret at the score's start.
    EXPECT_TRUE(B->GetSelectionFromHighlight().GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(0, true)));
    B->Highlight_SetToBasic(5);
    // Page symbols live in a buffer of their own, and moving the highlight to a basic symbol has
    // to clear the flag there too.
    EXPECT_FALSE(B->PageBuffer_GetSymbol(0)->Highlighted());
    EXPECT_TRUE(B->Basic_GetSymbol(5)->Highlighted());
}

TEST_F(BufferTest, ParagraphsAndLinesOfSelectionsAndAttachedSymbols)
{
    const auto B = ThreeLines();
    B->InternalStatus.Selection.InitializeToEmpty(9, false);
    // Each Return also ends a paragraph, so this score has three, and the caret at 9 is in the one
    // with index 2.
    EXPECT_EQ(B->Selection_GetParagraphRange(), TRkRange::Create(2, 1));
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create2(2, 5));
    // Symbols 2 to 5 cross the Return at 3, so the range takes in paragraphs 0 and 1.
    EXPECT_EQ(B->Selection_GetParagraphRange(), TRkRange::Create(0, 2));
    EXPECT_EQ(B->GetLineIndexFromAttachIndex(AddFakeAttach(*B, sbstArticulation, 9)), 2);
    EXPECT_EQ(B->GetLineIndexFromAttachIndex(7), -1);
    EXPECT_EQ(B->GetLineBasicIndexRangeFromBasicIndex(5), TRkRange::Create2(4, 7));
    EXPECT_EQ(B->GetLineIndexOfCaret(), 1);
}

} // namespace EditorStateTest_cpp
