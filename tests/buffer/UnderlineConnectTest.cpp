#include "BufferTestSupport.h"

#include "Nbx4.Symbol.Note.h"

namespace UnderlineConnectTest_cpp {

namespace {

// The runs of joined underlines of the whole melody, after the connect status is set.
std::vector<TRkRange> Groups(TNbx4SimpleBuffer &B)
{
    const TRkRange All = TRkRange::Create(0, B.Basic_GetCount());
    B._UnderlineConnect_Update(All);
    return B._UnderlineConnect_GetInfoArray_Notes(All);
}

TEST_F(BufferTest, JoinedUnderlinesRunOverNotesWithinABeat)
{
    struct Case
    {
        const char16_t *melody;
        std::vector<TRkRange> groups;
    };
    const Case Cases[] = {
        // Two eighths per beat join; a quarter stands alone; a barline ends a run.
        {u"1_ 2_ 3_ 4_ | 5 6_ 7_ |", {TRkRange::Create(0, 2), TRkRange::Create(2, 2), TRkRange::Create(6, 2)}},
        // A single underlined note is a group of one.
        {u"1 2_ 3 4 |", {TRkRange::Create(1, 1)}},
        // An accompaniment marker inside a run does not break it.
        {u"1_ ( 2_ 3 4 ) |", {TRkRange::Create(0, 3)}},
    };
    for (const auto &C : Cases) {
        auto B = BuildMelody(QString::fromUtf16(C.melody));
        EXPECT_EQ(Groups(*B), C.groups) << QString::fromUtf16(C.melody).toStdString();
    }
}

TEST_F(BufferTest, AMarkerBreaksTheUnderlineWhenTheOptionSaysSo)
{
    auto B = BuildMelody(QStringLiteral("1_ ( 2_ 3 4 ) |"));
    Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline = true;
    EXPECT_EQ(Groups(*B), (std::vector<TRkRange> {TRkRange::Create(0, 1), TRkRange::Create(2, 1)}));
}

TEST_F(BufferTest, ASixteenthBetweenEighthsAddsAShortSecondLevel)
{
    auto B = BuildMelody(QStringLiteral("1_ 2__ 3__ | 4 |"));
    const TRkRange All = TRkRange::Create(0, B->Basic_GetCount());
    B->_UnderlineConnect_Update(All);
    const std::vector<TGPRectF> Rects = B->_UnderlineConnect_GetRectArray_Notes(All);
    ASSERT_EQ(Rects.size(), 2u);
    const auto *First = static_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(0));
    const auto *Last = static_cast<const TNbx4SymbolNote *>(B->Basic_GetSymbol(2));
    // Level one runs from the first note's underline to the third's; level two under the last two.
    EXPECT_NEAR(Rects[0].X, First->Pos().X + First->SymbolRec.GetBounds_Underline(0).X, 1e-4);
    EXPECT_NEAR(Rects[0].GetRight(), Last->Pos().X + Last->SymbolRec.GetBounds_Underline(0).GetRight(), 1e-4);
    EXPECT_GT(Rects[1].X, Rects[0].X);
    EXPECT_GT(Rects[1].Y, Rects[0].Y);
}

} // namespace

} // namespace UnderlineConnectTest_cpp
