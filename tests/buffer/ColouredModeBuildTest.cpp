// The coloured display mode as the build leaves it: accompaniment passages in their colour, also where
// a passage runs on over a line break, and nothing outside them.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"

namespace ColouredModeBuildTest_cpp {

namespace {

class ColouredModeBuildTest : public BufferTest
{
protected:
    void TearDown() override
    {
        Nbx4Globals().RuntimeOptions.bHighlightedMode = false;
        BufferTest::TearDown();
    }
};

TEST_F(ColouredModeBuildTest, PassagesKeepTheirColourAcrossTheLinesTheyRunOver)
{
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    const TGPColor Accomp = Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetColor_SinglePart_AccompMelody();

    // Line 1: 1 ( 2 $   line 2: 3 ) 4 ( 5 )   line 3: 6
    const auto B = BuildScore(
        Doc({u"// score", u".Options", u".Title", u".Voice", u"1 ( 2 $", u"3 ) 4 ( 5 ) $", u"6", u".Words"}));
    ASSERT_EQ(B->Line_GetCount(), 3);
    ASSERT_EQ(B->AccompMarkerRangeArray.size(), 2u);

    struct TCase
    {
        int32_t BasicIndex;
        bool bInPassage;
    };
    // Basic symbols: 0 "1", 1 "(", 2 "2", 3 $, 4 "3", 5 ")", 6 "4", 7 "(", 8 "5", 9 ")", 10 $, 11 "6".
    for (const TCase &C :
        {TCase {0, false}, TCase {2, true}, TCase {4, true}, TCase {6, false}, TCase {8, true}, TCase {11, false}}) {
        ASSERT_TRUE(B->Basic_IsNote(C.BasicIndex)) << C.BasicIndex;
        EXPECT_EQ(B->Basic_GetSymbol(C.BasicIndex)->Color() == Accomp, C.bInPassage) << C.BasicIndex;
    }
}

} // namespace

} // namespace ColouredModeBuildTest_cpp
