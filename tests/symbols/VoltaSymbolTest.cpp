// The volta symbol: its automatic height, its parts, and where its text stands.

#include "SymbolKindTestSupport.h"

#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Symbol.FangZi.h"

namespace VoltaSymbolTest_cpp {

namespace {

class VoltaSymbolTest : public SymbolKindTest
{
};

TEST_F(VoltaSymbolTest, AHeightOfNearlyZeroIsTheAutomaticHeight)
{
    const float Auto = TNbx4SymbolFangZi::GetFangZiHeight();
    ASSERT_GT(Auto, 0.0f);
    EXPECT_NEAR(Auto, 0.8f * GetFontInfoPtrOfUsage(fuFangZiText)->LineSpacing, cTol);
    for (const float Height : {0.0f, 0.005f}) {
        const auto Volta = TNbx4SymbolFangZi::Create_Full(u"1."_qs, Height, 20.0f);
        ExpectRectNear(Volta->Bounds(), TGPRectF {0.0f, 0.0f, 20.0f, Auto}, cTol);
    }
    const auto Fixed = TNbx4SymbolFangZi::Create_Full(u"1."_qs, 3.0f, 20.0f);
    ExpectRectNear(Fixed->Bounds(), TGPRectF {0.0f, 0.0f, 20.0f, 3.0f}, cTol);
}

// The bracket line is 0.07 dh = 0.28 mm thick; its ink is the line's geometry.
TEST_F(VoltaSymbolTest, EachPartHasItsHooksAndOnlyTheStartCarriesTheText)
{
    struct Case
    {
        std::unique_ptr<TNbx4SymbolFangZi> Volta;
        TGPRectF LineBox;
        int32_t Elements;
    };
    Case Cases[] = {
        {TNbx4SymbolFangZi::Create_Full(u"1."_qs, 3.0f, 20.0f), {0.0f, 0.0f, 20.0f, 3.0f}, 2},
        {TNbx4SymbolFangZi::Create_Left(u"2."_qs, 3.0f, 15.0f), {0.0f, 0.0f, 15.0f, 3.0f}, 2},
        {TNbx4SymbolFangZi::Create_Right(3.0f, 12.0f), {-12.0f, 0.0f, 12.0f, 3.0f}, 1},
    };
    for (Case &C : Cases) {
        SCOPED_TRACE(int(C.Volta->SymbolRec.ContinueStyle));
        C.Volta->Update(false);
        ASSERT_EQ(C.Volta->ElementsCount(), C.Elements);
        const TNbx4SymbolElement &Line = C.Volta->ReadElement(C.Elements - 1);
        ASSERT_TRUE(Line.IsStroke());
        EXPECT_NEAR(Line.AsStrokePath()->PenWidth(), 0.28f, cTol);
        ExpectRectNear(Line.GetBlackBox(), C.LineBox, cTol);
        ExpectRectNear(C.Volta->Bounds(), C.LineBox, cTol);
    }
    EXPECT_TRUE(Cases[2].Volta->Text().isEmpty());
    // The left part's open end: no hook at its right, so nothing below the top line there.
    const TGPGraphicsPath &Open = Cases[1].Volta->ReadElement(1).Path();
    EXPECT_NEAR(Open.GetLastPoint().X, 15.0f, cTol);
    EXPECT_NEAR(Open.GetLastPoint().Y, 0.0f, cTol);
}

// The text's left-top is one digit width (2.4 mm) right of the start hook, on the top line.
TEST_F(VoltaSymbolTest, TheTextStandsOneDigitWidthRightOfTheStartHook)
{
    const auto Volta = TNbx4SymbolFangZi::Create_Full(u"1.\\x0032"_qs, 0.0f, 20.0f);
    Volta->Update(false);
    ASSERT_EQ(Volta->ElementsCount(), 2);
    const TGPRectF Text = Volta->ReadElement(0).GetBlackBox();
    EXPECT_GE(Text.X, W - 0.05f);
    EXPECT_LT(Text.X, W + 0.6f);
    EXPECT_GE(Text.Y, -0.01f);
    // The escape is decoded: three characters "1.2" are wider than "1.".
    const auto Short = TNbx4SymbolFangZi::Create_Full(u"1."_qs, 0.0f, 20.0f);
    Short->Update(false);
    EXPECT_GT(Text.Width, Short->ReadElement(0).GetBlackBox().Width + 0.5f);
}

} // namespace

} // namespace VoltaSymbolTest_cpp
