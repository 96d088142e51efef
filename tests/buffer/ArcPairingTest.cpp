// Arcs of the melody: pairing the written starts and ends, the depth of arcs that share a symbol,
// which written options each arc takes, ties against slurs, the arc passage of each symbol, and the
// arc lookups.

#include "BufferTestSupport.h"

#include <vector>

namespace ArcPairingTest_cpp {

namespace {

std::vector<TRkRange> ArcRanges(const TNbx4SimpleBuffer &B)
{
    std::vector<TRkRange> R;
    for (const TrecNbx4ArcInfoItem &Arc : B.ArcInfoArray) R.push_back(Arc.BasicIndexRange);
    return R;
}

} // namespace

TEST_F(BufferTest, ArcsPairLikeBracketsInnerFirst)
{
    const auto B = BuildMelody(u"(1 (2 3) 4) (5 6 (7 1))"_qs);
    const std::vector<TRkRange> Expected
        = {TRkRange::Create2(1, 2), TRkRange::Create2(0, 3), TRkRange::Create2(6, 7), TRkRange::Create2(4, 7)};
    EXPECT_EQ(B->ArcRangeArray, Expected);
    EXPECT_EQ(ArcRanges(*B), Expected);
}

TEST_F(BufferTest, UnmatchedArcEndsAndStartsMakeNoArc)
{
    for (const QString &Melody : {u"1) 2 (3 4"_qs, u"(1) 2"_qs, u"1 2)) (3"_qs}) {
        const auto B = BuildMelody(Melody);
        EXPECT_EQ(B->Basic_GetCount(), Melody.count(u' ') + 1) << Melody.toStdString();
        EXPECT_TRUE(B->ArcInfoArray.empty()) << Melody.toStdString();
    }
    // An end after a start on the same note closes an earlier arc, never the note's own.
    const auto B = BuildMelody(u"(1 (2) 3)"_qs);
    EXPECT_EQ(ArcRanges(*B), (std::vector<TRkRange> {TRkRange::Create2(0, 1), TRkRange::Create2(1, 2)}));
}

TEST_F(BufferTest, ArcsSharingAStartOrAnEndAreNumberedFromTheInnermost)
{
    const auto Start = BuildMelody(u"((1 2 3) 4)"_qs);
    ASSERT_EQ(ArcRanges(*Start), (std::vector<TRkRange> {TRkRange::Create2(0, 2), TRkRange::Create2(0, 3)}));
    EXPECT_EQ(Start->ArcInfoArray[0].Depth_Start, 0);
    EXPECT_EQ(Start->ArcInfoArray[1].Depth_Start, 1);
    EXPECT_EQ(Start->ArcInfoArray[0].Depth_End, 0);
    EXPECT_EQ(Start->ArcInfoArray[1].Depth_End, 0);

    const auto End = BuildMelody(u"(1 (2 3))"_qs);
    ASSERT_EQ(ArcRanges(*End), (std::vector<TRkRange> {TRkRange::Create2(1, 2), TRkRange::Create2(0, 2)}));
    EXPECT_EQ(End->ArcInfoArray[0].Depth_End, 0);
    EXPECT_EQ(End->ArcInfoArray[1].Depth_End, 1);
    EXPECT_EQ(End->ArcInfoArray[0].Depth_Start, 0);
    EXPECT_EQ(End->ArcInfoArray[1].Depth_Start, 0);
}

// The start written last on a note is the innermost arc there; each arc takes the options written
// with its own start.
TEST_F(BufferTest, EachArcTakesTheOptionsOfItsOwnStart)
{
    const auto B = BuildMelody(u"{(3:2}{(,0.50}(1 2 3) 4) 5 6)"_qs);
    ASSERT_EQ(B->ArcInfoArray.size(), 3u);
    EXPECT_EQ(B->ArcInfoArray[0].BasicIndexRange, TRkRange::Create2(0, 2));
    EXPECT_EQ(B->ArcInfoArray[0].ABCInfo.TupletNumber, 0);
    EXPECT_FALSE(B->ArcInfoArray[0].IsForceVertLocation());
    EXPECT_EQ(B->ArcInfoArray[1].BasicIndexRange, TRkRange::Create2(0, 3));
    EXPECT_FLOAT_EQ(B->ArcInfoArray[1].ABCInfo.VertOffsetCoef, 0.5f);
    EXPECT_EQ(B->ArcInfoArray[2].BasicIndexRange, TRkRange::Create2(0, 5));
    EXPECT_TRUE(B->ArcInfoArray[2].WithTuplet());
    EXPECT_EQ(B->ArcInfoArray[2].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(B->ArcInfoArray[2].ABCInfo.Duration, 2);
}

// A tie holds at most two notes of the same sound; a sharp or flat carries to a plain note of the
// same digit only within the measure.
TEST_F(BufferTest, TiesJoinTwoNotesOfOneSoundOthersAreSlurs)
{
    const struct
    {
        const char16_t *Melody;
        bool bTie;
    } Cases[] = {
        {u"(1 1)", true},
        {u"(1 | 1)", true},
        {u"([13] [13])", true},
        {u"(#4 b5)", true},
        {u"(1 2)", false},
        {u"(1 2 1)", false},
        {u"(#4 4)", true},
        {u"(#4 | 4)", false},
        {u"(#4 $ 4)", false},
        {u"(4 #4)", false},
    };
    for (const auto &C : Cases) {
        const auto B = BuildMelody(QString::fromUtf16(C.Melody));
        ASSERT_EQ(B->ArcInfoArray.size(), 1u) << QString::fromUtf16(C.Melody).toStdString();
        EXPECT_EQ(B->ArcInfoArray[0].bTie, C.bTie) << QString::fromUtf16(C.Melody).toStdString();
    }
}

TEST_F(BufferTest, EverySymbolKnowsWhetherArcsStartEndOrPassThere)
{
    const auto B = BuildMelody(u"(1 (2 3) 4) 5"_qs);
    const auto Types = [&](int32_t AIndex) { return B->Basic_GetSymbol(AIndex)->CalcInfo.Arc.PassTypes; };
    TNbx4ArcPassTypes Start, End, Pass, StartAndPass, EndAndPass;
    Start.Add(aptStart);
    End.Add(aptEnd);
    Pass.Add(aptPass);
    StartAndPass.Add(aptStart);
    StartAndPass.Add(aptPass);
    EndAndPass.Add(aptEnd);
    EndAndPass.Add(aptPass);
    EXPECT_EQ(Types(0), Start);
    EXPECT_EQ(Types(1), StartAndPass);
    EXPECT_EQ(Types(2), EndAndPass);
    EXPECT_EQ(Types(3), End);
    EXPECT_TRUE(Types(4).IsEmpty());
}

TEST_F(BufferTest, ArcLookupsByBasicIndex)
{
    // Arcs 0: (1..2), 1: (0..3), 2: (3..5).
    const auto B = BuildMelody(u"(1 (2 3) (4) 5 6)"_qs);
    ASSERT_EQ(ArcRanges(*B),
        (std::vector<TRkRange> {TRkRange::Create2(1, 2), TRkRange::Create2(0, 3), TRkRange::Create2(3, 5)}));

    EXPECT_EQ(B->ArcInfoArray_BasicIndexOf(3, 0), 1);
    EXPECT_EQ(B->ArcInfoArray_BasicIndexOf(TRkRange::Create2(3, 5)), 2);
    EXPECT_EQ(B->ArcInfoArray_BasicIndexOf(0, 2), -1);
    EXPECT_EQ(B->ArcInfoArray_GetArcsPassBy(3), (std::vector<int32_t> {2}));
    EXPECT_EQ(B->ArcInfoArray_GetArcsPassBy(2), (std::vector<int32_t> {1}));
    EXPECT_TRUE(B->ArcInfoArray_GetArcsPassBy(9).empty());
    EXPECT_EQ(B->ArcInfoArray_GetArcArray_StartsFrom(3), (std::vector<int32_t> {2}));
    EXPECT_EQ(B->ArcInfoArray_GetArcArray_EndsFrom(3), (std::vector<int32_t> {1}));
    EXPECT_EQ(
        B->ArcInfoArray_GetArcsWithinBasicIndexRange(TRkRange::Create2(0, 3), false), (std::vector<int32_t> {0, 1}));

    const struct
    {
        int32_t A, B;
        bool bCan;
    } Cases[] = {
        {1, 3, true}, // holds (1..2), lies in (0..3), meets (3..5) at its end
        {2, 4, false}, // crosses (0..3) and (3..5)
        {0, 3, false}, // the same two symbols again
        {3, 0, false}, {4, 4, false}, {-1, 2, false}, {0, 5, true}, // around everything
        {5, 6, true}, // shares the end symbol 5
        {1, 2, false}, {4, 5, true}, // nested in (3..5)
    };
    for (const auto &C : Cases) EXPECT_EQ(B->ArcInfoArray_CanAddArc(C.A, C.B), C.bCan) << C.A << " " << C.B;
}

} // namespace ArcPairingTest_cpp
