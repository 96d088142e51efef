// Caret, selection, highlight and page positions.

#include "Nbx4.Basic.Positions.h"

#include <gtest/gtest.h>

namespace PositionsTest_cpp {

namespace {

// The flag picks the side of the index: true is the gap right of it, false the gap left of it, so
// (5, true) and (6, false) name one gap.
TrecNbx4CaretPos_Index Caret(int32_t AIndex, bool bRight)
{
    return TrecNbx4CaretPos_Index::Create(AIndex, bRight);
}

TrecNbx4Selection Selection(TrecNbx4CaretPos_Index AStart, TrecNbx4CaretPos_Index AEnd)
{
    TrecNbx4Selection Result;
    Result.Initialize(AStart, AEnd);
    return Result;
}

} // namespace

TEST(CaretPos, BothWaysOfWritingAGapBehaveAlike)
{
    EXPECT_EQ(Caret(5, true).GetRightPos(), 6);
    EXPECT_EQ(Caret(6, false).GetRightPos(), 6);
    EXPECT_EQ(Caret(5, true).GetLeftPos(), 5);
    EXPECT_EQ(Caret(6, false).GetLeftPos(), 5);
    // Left of index 0 there is no neighbour, and the answer is -1, not a value clamped to 0.
    EXPECT_EQ(Caret(0, false).GetLeftPos(), -1);
    // EqualWith compares how a position is written, not the gap it names, so the checks below also
    // fix which form each result has.
    EXPECT_FALSE(Caret(5, true).EqualWith(Caret(6, false)));
    TrecNbx4CaretPos_Index Default = Caret(3, true);
    Default.SetToDefault();
    EXPECT_TRUE(Default.EqualWith(Caret(0, false)));
}

TEST(Selection, RangesHeadsAndTails)
{
    struct TCase
    {
        TrecNbx4CaretPos_Index Start, End;
        bool bEmpty, bInvert;
        TRkRange Range;
    };
    // The range runs from the right neighbour of the head to the left neighbour of the tail: (2,
    // false) to (5, true) covers 2, 3, 4 and 5, hence length 4, in either direction. An empty
    // selection takes the start caret's own index, so the same gap gives 5 or 6 depending on how
    // it is written, and it does not count as inverted.
    const TCase Cases[] = {
        {Caret(5, true), Caret(6, false), true, false, TRkRange::Create(5, 0)},
        {Caret(6, false), Caret(5, true), true, false, TRkRange::Create(6, 0)},
        {Caret(2, false), Caret(5, true), false, false, TRkRange::Create(2, 4)},
        {Caret(5, true), Caret(2, false), false, true, TRkRange::Create(2, 4)},
        {Caret(0, false), Caret(0, true), false, false, TRkRange::Create(0, 1)},
    };
    for (const TCase &C : Cases) {
        const TrecNbx4Selection S = Selection(C.Start, C.End);
        EXPECT_EQ(S.IsEmpty(), C.bEmpty);
        EXPECT_EQ(S.IsInvert(), C.bInvert);
        EXPECT_EQ(S.GetBasicIndexRange(), C.Range);
    }
    const TrecNbx4Selection Inverted = Selection(Caret(5, true), Caret(2, false));
    EXPECT_TRUE(Inverted.GetCaretPosForHead().EqualWith(Caret(2, false)));
    EXPECT_TRUE(Inverted.GetCaretPosForTail().EqualWith(Caret(5, true)));
    // The caret sits at the end position, here left of 2; the start position would give 6.
    EXPECT_EQ(Inverted.GetCaretEditPos(), 2);
    EXPECT_EQ(Inverted.GetCaretRightPos(), 2);
}

TEST(Selection, CollapsingAndMovingTheCaret)
{
    TrecNbx4Selection S = Selection(Caret(5, true), Caret(2, false));
    // The tail of an inverted selection is its start position, so both ends become (5, true).
    S.ClearToTail();
    EXPECT_TRUE(S.CaretPos_Start.EqualWith(Caret(5, true)));
    EXPECT_TRUE(S.CaretPos_End.EqualWith(Caret(5, true)));
    S = Selection(Caret(5, true), Caret(2, false));
    S.ClearToHead();
    EXPECT_TRUE(S.GetCaretPos().EqualWith(Caret(2, false)));
    S = Selection(Caret(5, true), Caret(2, false));
    // Clear brings the start to the end position, whichever of the two is the head.
    S.Clear();
    EXPECT_TRUE(S.CaretPos_Start.EqualWith(Caret(2, false)));

    S.InitializeToEmpty(4, false); // left of 4, i.e. right of 3
    // The move is counted from the left neighbour and the result is written in the "right of"
    // form: 3 + 2 gives (5, true).
    EXPECT_TRUE(S.AdjustCaretPos(2));
    EXPECT_TRUE(S.GetCaretPos().EqualWith(Caret(5, true)));
    EXPECT_TRUE(S.IsEmpty());
    S.SetToDocStart();
    // The document start counts as right of -1, so moving by -1 gives -2. The false result reports
    // this, but both ends have already moved.
    EXPECT_FALSE(S.AdjustCaretPos(-1)); // the selection is set all the same
    EXPECT_TRUE(S.GetCaretPos().EqualWith(Caret(-2, true)));
    EXPECT_TRUE(S.CaretPos_Start.EqualWith(Caret(-2, true)));
}

TEST(Highlight, OneIndexAtATime)
{
    TrecNbx4Highlight H;
    EXPECT_TRUE(H.IsEmpty());
    // With no index set there is nothing to shift, and the highlight must stay empty.
    EXPECT_FALSE(H.Offset(3));
    EXPECT_TRUE(H.IsEmpty());
    H.InitializeToAttach(4);
    EXPECT_TRUE(H.IsAttach());
    EXPECT_FALSE(H.IsBasic());
    EXPECT_TRUE(H.Offset(3));
    EXPECT_EQ(H.AttachIndex, 7);
    H.Initialize(1, 2, 3);
    // One call moves one index: the basic one goes from 1 to 11 while the attach index stays 2.
    EXPECT_TRUE(H.Offset(10)); // the basic index comes first
    EXPECT_EQ(H.BasicIndex, 11);
    EXPECT_EQ(H.AttachIndex, 2);
    // Page 0 is a real index, not "none", and setting it drops the basic index left from above.
    H.InitializeToPage(0);
    EXPECT_TRUE(H.IsPage());
    EXPECT_TRUE(H.IsEmpty_Basic());
    H.Clear();
    EXPECT_TRUE(H.IsEmpty());
}

TEST(SymbolBufferIndex, ValidityAndType)
{
    TrecNbx4SymbolBufferIndex I;
    EXPECT_TRUE(I.IsInvalid());
    EXPECT_FALSE(I.IsBasic());
    I.InitializeToPage(2);
    EXPECT_TRUE(I.IsPage());
    EXPECT_FALSE(I.IsAttach());
    // The type alone is not enough: a negative index makes the type tests answer false.
    I.InitializeToAttach(-3);
    EXPECT_FALSE(I.IsAttach());
    I.SetToInvalid();
    // The invalid state still carries the type sbtBasic, so code must ask IsBasic or IsInvalid
    // instead of reading BufferType.
    EXPECT_EQ(I.BufferType, sbtBasic);
    EXPECT_EQ(I.BufferInex, -1);
}

TEST(PagePos, TextAndValidity)
{
    // The text counts pages from 1 while PageIndex counts from 0.
    EXPECT_EQ(TrecNbx4PagePos::Create(0, TGPPointF {20, 35.5f}).ToABCText(), QStringLiteral("@1,20.00,35.50"));
    EXPECT_EQ(TrecNbx4PagePos::Create(2, TGPPointF {}).ToABCText(), QStringLiteral("@3,0.00,0.00"));
    // 0.125 is exact in binary, so this is a true tie; it goes up to 0.13, where rounding ties to
    // even would print 0.12.
    EXPECT_EQ(TrecNbx4PagePos::Create(1, TGPPointF {0.125f, -1.5f}).ToABCText(), QStringLiteral("@2,0.13,-1.50"));
    EXPECT_TRUE(TrecNbx4PagePos().IsValid());
    EXPECT_FALSE(TrecNbx4PagePos::Create(-1, TGPPointF {}).IsValid());

    TrecNbx4RectAtPage R;
    EXPECT_FALSE(R.IsValid());
    R.Initialize(0, TGPRectF {0, 0, 1, 1});
    EXPECT_TRUE(R.IsValid());
    // A height of 1e-7 is not zero, yet the rectangle counts as having no extent.
    R.Initialize(0, TGPRectF {0, 0, 1, 1e-7f});
    EXPECT_FALSE(R.IsValid());
    R.SetToDefault();
    EXPECT_EQ(R.PageIndex, -1);
}

TEST(PagePos, ViewConversions)
{
    // Two pages side by side, sharing the edge x = 110.
    const std::vector<TGPRectF> Pages = {TGPRectF {10, 5, 100, 200}, TGPRectF {110, 5, 100, 200}};
    // The page's corner is added to the position: 110 + 3 = 113 and 5 + 4 = 9.
    const TGPPointF View = PagePosToViewPos(Pages, TrecNbx4PagePos::Create(1, TGPPointF {3, 4}));
    EXPECT_FLOAT_EQ(View.X, 113);
    EXPECT_FLOAT_EQ(View.Y, 9);
    // These are the indexes just outside the two pages on either side.
    for (int32_t Bad : {-1, 2}) {
        const TGPPointF None = PagePosToViewPos(Pages, TrecNbx4PagePos::Create(Bad, TGPPointF {}));
        EXPECT_FLOAT_EQ(None.X, -1);
        EXPECT_FLOAT_EQ(None.Y, -1);
    }
    EXPECT_FLOAT_EQ(PagePosToViewPos({}, TrecNbx4PagePos()).X, -1);

    const TrecNbx4PagePos OnEdge = ViewPosToPagePos(Pages, TGPPointF {110, 50});
    EXPECT_EQ(OnEdge.PageIndex, 1); // the page whose left edge it lies on
    EXPECT_FLOAT_EQ(OnEdge.PosAtPage.X, 0);
    EXPECT_FLOAT_EQ(OnEdge.PosAtPage.Y, 45);
    const TrecNbx4PagePos First = ViewPosToPagePos(Pages, TGPPointF {10, 5});
    EXPECT_EQ(First.PageIndex, 0);
    // 110 + 100 = 210 is the right edge of the second page, which no longer belongs to it.
    const TrecNbx4PagePos Outside = ViewPosToPagePos(Pages, TGPPointF {210, 50});
    EXPECT_EQ(Outside.PageIndex, -1);
    EXPECT_FLOAT_EQ(Outside.PosAtPage.X, 0);
    // Overlapping rectangles: the last one wins.
    const TrecNbx4PagePos Last = ViewPosToPagePos({TGPRectF {0, 0, 10, 10}, TGPRectF {5, 5, 10, 10}}, TGPPointF {6, 6});
    // The point lies in both rectangles, so a search that stopped at the first hit would answer 0.
    EXPECT_EQ(Last.PageIndex, 1);
}

} // namespace PositionsTest_cpp
