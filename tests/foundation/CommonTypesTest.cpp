/*
 * Pins the exact results of the small conversion helpers and option defaults that the rest of the
 * program builds on: zoom levels, brace styles, edit modes, byte coefficients, articulation lists,
 * the occupied-side set and the runtime options. Most tests compare a helper with a literal value
 * or walk a table of expected rows, so a changed enum order, rounding rule or default shows up as
 * a failed row. The tests share no state and can run in any order; only the last one depends on
 * the order of its own calls.
 */
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.RuntimeOptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace CommonTypesTest_cpp {

namespace {

TEST(CommonTypes, ViewScaleLevels)
{
    // Indexed by the enum's numeric value, so the levels must stay contiguous from 0 and in
    // ascending scale; a new level needs its entry here at the same position.
    const float Scales[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
    for (int i = 0; i < Nbx4ViewScaleLevelCount; ++i) {
        const auto L = static_cast<TNbx4ViewScaleLevel>(i);
        EXPECT_FLOAT_EQ(ViewScaleLevelToScale(L), Scales[i]);
        TNbx4ViewScaleLevel Back = vslPercent25;
        // The lookup accepts a small deviation: 0.27 still gives the 25% level, while 1.2, further
        // down, is too far from both 1.0 and 1.5 and is refused.
        ASSERT_TRUE(ViewScaleLevelFromScale(Scales[i] + 0.02f, Back));
        EXPECT_EQ(Back, L);
    }
    TNbx4ViewScaleLevel L = vslPercent25;
    EXPECT_FALSE(ViewScaleLevelFromScale(1.2f, L));

    struct Row
    {
        float Scale;
        // Nearest rounds up to the first level not below the scale, capped at 500%: 1.2 gives 150%
        // although 1.0 is closer. Out is one level below that result, so 9.0 counts as 500% and
        // goes to 200%. In moves on only from an exact level: 1.0 gives 150%, but 0.6 stops at
        // 75%. Both ends hold.
        TNbx4ViewScaleLevel Nearest, In, Out;
    };
    const Row Rows[] = {
        {1.2f, vslPercent150, vslPercent150, vslPercent100},
        {1.0f, vslPercent100, vslPercent150, vslPercent75},
        {0.25f, vslPercent25, vslPercent50, vslPercent25},
        {0.1f, vslPercent25, vslPercent25, vslPercent25},
        {5.0f, vslPercent500, vslPercent500, vslPercent200},
        {9.0f, vslPercent500, vslPercent500, vslPercent200},
        {3.0f, vslPercent500, vslPercent500, vslPercent200},
        {0.6f, vslPercent75, vslPercent75, vslPercent50},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.Scale);
        EXPECT_EQ(ViewScaleLevelFromScale_Nearest(R.Scale), R.Nearest);
        EXPECT_EQ(ViewScaleLevelZoomIn(R.Scale), R.In);
        EXPECT_EQ(ViewScaleLevelZoomOut(R.Scale), R.Out);
    }
}

TEST(CommonTypes, BraceStyles)
{
    struct Row
    {
        // Hiding and showing are idempotent and keep the brace's shape, so a style and its _Hide
        // twin share the same Hidden and Shown values and differ only in bHide.
        TNbx4AttachBraceStyle Style, Hidden, Shown;
        bool bHide, bZhi, bHua2, bHua3, bExtraLine;
    };
    const Row Rows[] = {
        {absZhiKuoHao, absZhiKuoHao_Hide, absZhiKuoHao, false, true, false, false, true},
        {absHuaKuoHao, absHuaKuoHao_Hide, absHuaKuoHao, false, false, false, false, false},
        {absHuaKuoHao2, absHuaKuoHao2_Hide, absHuaKuoHao2, false, false, true, false, true},
        {absHuaKuoHao3, absHuaKuoHao3_Hide, absHuaKuoHao3, false, false, false, true, true},
        {absZhiKuoHao_Hide, absZhiKuoHao_Hide, absZhiKuoHao, true, true, false, false, true},
        {absHuaKuoHao_Hide, absHuaKuoHao_Hide, absHuaKuoHao, true, false, false, false, false},
        {absHuaKuoHao2_Hide, absHuaKuoHao2_Hide, absHuaKuoHao2, true, false, true, false, true},
        {absHuaKuoHao3_Hide, absHuaKuoHao3_Hide, absHuaKuoHao3, true, false, false, true, true},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(static_cast<int>(R.Style));
        EXPECT_EQ(AttachBraceStyleToHide(R.Style), R.Hidden);
        EXPECT_EQ(AttachBraceStyleToShow(R.Style), R.Shown);
        EXPECT_EQ(AttachBraceStyleIsHide(R.Style), R.bHide);
        EXPECT_EQ(AttachBraceStyleIsZhiKuoHao(R.Style), R.bZhi);
        EXPECT_EQ(AttachBraceStyleIsHuaKuoHao2(R.Style), R.bHua2);
        EXPECT_EQ(AttachBraceStyleIsHuaKuoHao3(R.Style), R.bHua3);
        EXPECT_EQ(AttachBraceStyleWithExtraLine(R.Style), R.bExtraLine);
    }
}

TEST(CommonTypes, EditModes)
{
    EXPECT_TRUE(EditModeIsStandardOrExtend(emExtend));
    EXPECT_FALSE(EditModeIsStandardOrExtend(emLayout));
    EXPECT_TRUE(EditModeIsStandardOrLayout(emLayout));
    EXPECT_FALSE(EditModeIsStandardOrLayout(emPage));
    EXPECT_TRUE(EditModeIsPage(emPage));
    EXPECT_FALSE(EditModeIsStandard(emExtend));
}

TEST(CommonTypes, ByteCoefficients)
{
    EXPECT_NEAR(CoefFromByte(128), 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(CoefFromByte(255), 1.0f);
    EXPECT_FLOAT_EQ(CoefFromByte(0), 0.0f);
    EXPECT_EQ(CoefToByte(1.5f), 255);
    // Out-of-range input is not clamped to the nearer end: a negative value and NaN become 255,
    // just as 1.5 does.
    EXPECT_EQ(CoefToByte(-0.1f), 255);
    EXPECT_EQ(CoefToByte(std::numeric_limits<float>::quiet_NaN()), 255);
    EXPECT_EQ(CoefToByte(0.0f), 0);
    EXPECT_EQ(CoefToByte(1.0f), 255);
    EXPECT_EQ(CoefToByte(0.5f), 128); // 127.5 rounds half to even
    // Every byte must survive the round trip, which needs rounding, not truncation, on the way
    // back. The counter is an int because a uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int B = 0; B <= 255; ++B) EXPECT_EQ(CoefToByte(CoefFromByte(uint8_t(B))), B);
}

TEST(CommonTypes, ArticulationArrays)
{
    TNbx4ArticulationArray A;
    EXPECT_EQ(ArticulationsIndexOf(A, mfsaYanYin), -1);
    ArticulationsAdd(A, mfsaDunYin);
    ArticulationsAdd(A, mfsaYanYin);
    ArticulationsAdd(A, mfsaYanYin);
    // Adding the same articulation twice must not move it: the index stays that of its first
    // occurrence.
    EXPECT_EQ(ArticulationsIndexOf(A, mfsaYanYin), 1);
    EXPECT_EQ(ArticulationsIndexOf(A, mfsaChanYin), -1);
}

TEST(CommonTypes, OcupySet)
{
    TNbx4AttachmentsOcupyTypes S;
    EXPECT_TRUE(S.IsEmpty());
    S.Add(atotDown);
    S.Add(atotRight);
    EXPECT_TRUE(S.Include(atotRight));
    EXPECT_FALSE(S.Include(atotUp));
    S.Remove(atotRight);
    EXPECT_FALSE(S.Include(atotRight));
    EXPECT_TRUE(S.Include(atotDown));
}

TEST(RuntimeOptions, DefaultsAndAuxInfoFlags)
{
    TrecNbx4RuntimeOptions R;
    EXPECT_EQ(R.Color_Highlighted_BackGnd, 0x800000FFu);
    EXPECT_EQ(R.Color_Highlighted_ForeGnd, 0xFFF0F8FFu);
    EXPECT_TRUE(R.bNewFileVersion);
    EXPECT_EQ(R.LyricLockMode, llmAuto);
    EXPECT_EQ(R.AuxInfo.Color_BarNumber_Fine, 0xC0808080u);
    EXPECT_EQ(R.AuxInfo.Color_PageSymbol, 0x30FFFF00u);
    EXPECT_FLOAT_EQ(R.AuxInfo.BarNumberPosCoef.Y, -2.5f);

    // A reference, not a copy, so the calls below change R.AuxInfo itself.
    TrecNbx4AuxInfoOptions &A = R.AuxInfo;
    // Pointers to the flags let CountOn read their current values after each call. A new flag must
    // join this list, and the expected totals change with it: 13 in all, 12 on by default because
    // the grid starts off.
    const bool *Flags[]
        = {&A.ShowBarNumber, &A.ShowLineNumber, &A.ShowPageNumber, &A.ShowRulesCheckLyricMarker, &A.ShowGrid,
            &A.ShowPageMarginMarker, &A.ShowHidedSymbol, &A.ShowSymbolAttachIndicator, &A.ShowAWCoefLockedMarker,
            &A.ShowReturnSymbol, &A.ShowLyricVerseStart, &A.ShowAttachmentsSymbol, &A.ShowPageSymbol};
    auto CountOn = [&] {
        int N = 0;
        for (const bool *F : Flags) N += *F ? 1 : 0;
        return N;
    };
    EXPECT_EQ(CountOn(), 12);
    EXPECT_FALSE(A.ShowGrid);
    A.SetVisibleToAll();
    EXPECT_EQ(CountOn(), 13);
    // A value unlike the default, so that a visibility call that also reset colours would be
    // noticed.
    A.Color_PageSymbol = 0;
    A.SetVisibleToNone();
    EXPECT_EQ(CountOn(), 0);
    EXPECT_EQ(A.Color_PageSymbol, 0u); // only the flags change
    A.SetVisibleToDefault();
    EXPECT_EQ(CountOn(), 12);
    EXPECT_FALSE(A.ShowGrid);
    // Unlike the visibility calls, this restores the colours too, so the zero set above gives way
    // to the default.
    A.SetToDefault();
    EXPECT_EQ(A.Color_PageSymbol, 0x30FFFF00u);
}

} // namespace

} // namespace CommonTypesTest_cpp
