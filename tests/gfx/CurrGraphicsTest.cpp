/*
 * Checks how the current graphics is switched and put back. The state lives in the global document
 * options: the current graphics and one earlier one, DestGraphics_Old. SetCurrGraphics moves the
 * current one into that slot and RestoreCurrGraphics brings it back, while TNbx4CurrGraphicsGuard
 * does the same for a scope and can be nested.
 */
#include "Nbx4.Basic.CurrGraphics.h"

#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

namespace CurrGraphicsTest_cpp {

namespace {

class CurrGraphicsTest : public Nbx4GlobalsTest
{
protected:
    IGPGraphics G1 = std::make_shared<TGPGraphics>();
    IGPGraphics G2 = std::make_shared<TGPGraphics>();
};

TEST_F(CurrGraphicsTest, StackIsOneLevelDeep)
{
    EXPECT_EQ(GetCurrGraphics(), nullptr);
    SetCurrGraphics(G1);
    SetCurrGraphics(G2);
    EXPECT_EQ(GetCurrGraphics(), G2);
    EXPECT_EQ(Nbx4Globals().DocOptions.DestGraphics_Old, G1);
    // G1 returns from the single slot; a third SetCurrGraphics before this would have pushed it
    // out.
    RestoreCurrGraphics();
    EXPECT_EQ(GetCurrGraphics(), G1);
    RestoreCurrGraphics(); // only one level is kept
    EXPECT_EQ(GetCurrGraphics(), G1);
}

TEST_F(CurrGraphicsTest, ResettingTheOptionsKeepsTheGraphics)
{
    SetCurrGraphics(G1);
    SetCurrGraphics(G2);
    Nbx4Globals().DocOptions.Param_Paper.Width = 100;
    Nbx4Globals().DocOptions.SetToDefault();
    // The paper width returning to 210 proves that the reset really ran and spared just the
    // graphics.
    EXPECT_FLOAT_EQ(Nbx4Globals().DocOptions.Param_Paper.Width, 210);
    EXPECT_EQ(GetCurrGraphics(), G2);
    EXPECT_EQ(Nbx4Globals().DocOptions.DestGraphics_Old, G1);
}

TEST_F(CurrGraphicsTest, GuardRestoresWhatWasCurrentAlsoWhenNested)
{
    SetCurrGraphics(G1);
    {
        TNbx4CurrGraphicsGuard Outer(G2);
        EXPECT_EQ(GetCurrGraphics(), G2);
        {
            auto G3 = std::make_shared<TGPGraphics>();
            TNbx4CurrGraphicsGuard Inner(G3);
            EXPECT_EQ(GetCurrGraphics(), G3);
        }
        EXPECT_EQ(GetCurrGraphics(), G2);
    }
    EXPECT_EQ(GetCurrGraphics(), G1);
    // The guards put back the earlier slot as well, which was null after the first
    // SetCurrGraphics. This is why they nest although the slot is one level deep.
    EXPECT_EQ(Nbx4Globals().DocOptions.DestGraphics_Old, nullptr);
}

TEST_F(CurrGraphicsTest, PageUnitMillimetrePreparesTheGraphics)
{
    G1->SetPageUnit(UnitPixel);
    G1->SetPageScale(3.0f);
    G1->TranslateTransform(5.0f, 5.0f);
    {
        TNbx4CurrGraphicsGuard Guard(G1, true);
        EXPECT_EQ(GetCurrGraphics(), G1);
    }
    // Leaving the guard restores which graphics is current, not its settings: unit, scale,
    // transform and smoothing stay as prepared.
    EXPECT_EQ(G1->GetPageUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(G1->GetPageScale(), 1.0f);
    EXPECT_TRUE(G1->GetTransform().IsIdentity());
    EXPECT_EQ(G1->GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(G1->GetTextRenderingHint(), TextRenderingHintAntiAlias);
    EXPECT_EQ(GetCurrGraphics(), nullptr);
}

} // namespace

} // namespace CurrGraphicsTest_cpp
