/*
 * Classifies and converts small enumeration values by their numeric order, searches articulation
 * lists, and maps view scales and coefficients to compact codes. The brace tests reduce a style to
 * its visible form first, so they depend on the hidden styles keeping a fixed distance from the
 * visible ones. The zoom functions first try an exact level match and fall back to the search for
 * the next level up. No state is kept between calls.
 */
#include "Nbx4.Basic.CommonTypes.h"

#include "MyUtils.Math.h"

#include <array>
#include <cmath>

// ---- Articulation arrays --------------------------------------------------------------------

void ArticulationsAdd(TNbx4ArticulationArray &AArray, TNbx4Articulation AArticulation)
{
    AArray.push_back(AArticulation);
}

// Linear search that returns the first match when the value was added more than once, and -1 for
// an empty array.
int32_t ArticulationsIndexOf(const TNbx4ArticulationArray &AArray, TNbx4Articulation AArticulation)
{
    for (std::size_t i = 0; i < AArray.size(); ++i)
        if (AArray[i] == AArticulation) return static_cast<int32_t>(i);
    return -1;
}

// ---- Edit modes -----------------------------------------------------------------------------

bool EditModeIsStandard(TNbx4EditMode AMode)
{
    return AMode == emStandard;
}
bool EditModeIsExtend(TNbx4EditMode AMode)
{
    return AMode == emExtend;
}
bool EditModeIsPage(TNbx4EditMode AMode)
{
    return AMode == emPage;
}
bool EditModeIsLayout(TNbx4EditMode AMode)
{
    return AMode == emLayout;
}
bool EditModeIsStandardOrExtend(TNbx4EditMode AMode)
{
    return AMode == emStandard || AMode == emExtend;
}
bool EditModeIsStandardOrLayout(TNbx4EditMode AMode)
{
    return AMode == emStandard || AMode == emLayout;
}

// ---- Brace styles ---------------------------------------------------------------------------

// The hidden styles follow the four visible ones in the same order.
namespace {
// Evaluates to 4, so absHuaKuoHao2 (2) pairs with absHuaKuoHao2_Hide (6). A style added to one
// half only would break both conversions.
constexpr int32_t cBraceHideOffset = absZhiKuoHao_Hide - absZhiKuoHao;
}

bool AttachBraceStyleIsHide(TNbx4AttachBraceStyle AStyle)
{
    return AStyle >= absZhiKuoHao_Hide;
}

TNbx4AttachBraceStyle AttachBraceStyleToHide(TNbx4AttachBraceStyle AStyle)
{
    // A style that is already hidden must not be shifted again, or it would leave the enumeration.
    if (AttachBraceStyleIsHide(AStyle)) return AStyle;
    return static_cast<TNbx4AttachBraceStyle>(AStyle + cBraceHideOffset);
}

TNbx4AttachBraceStyle AttachBraceStyleToShow(TNbx4AttachBraceStyle AStyle)
{
    if (!AttachBraceStyleIsHide(AStyle)) return AStyle;
    return static_cast<TNbx4AttachBraceStyle>(AStyle - cBraceHideOffset);
}

bool AttachBraceStyleIsZhiKuoHao(TNbx4AttachBraceStyle AStyle)
{
    return AttachBraceStyleToShow(AStyle) == absZhiKuoHao;
}
bool AttachBraceStyleIsHuaKuoHao2(TNbx4AttachBraceStyle AStyle)
{
    return AttachBraceStyleToShow(AStyle) == absHuaKuoHao2;
}
bool AttachBraceStyleIsHuaKuoHao3(TNbx4AttachBraceStyle AStyle)
{
    return AttachBraceStyleToShow(AStyle) == absHuaKuoHao3;
}
bool AttachBraceStyleWithExtraLine(TNbx4AttachBraceStyle AStyle)
{
    return AttachBraceStyleToShow(AStyle) != absHuaKuoHao;
}

// ---- View scale -----------------------------------------------------------------------------

namespace {
constexpr std::array<float, Nbx4ViewScaleLevelCount> cViewScales = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
constexpr float cViewScaleEpsilon = 0.01f;
} // namespace

float ViewScaleLevelToScale(TNbx4ViewScaleLevel ALevel)
{
    // The bounds test keeps a level cast from an outside number from reading past the table.
    return ALevel < Nbx4ViewScaleLevelCount ? cViewScales[ALevel] : 1.0f;
}

bool ViewScaleLevelFromScale(float AScale, TNbx4ViewScaleLevel &ALevel)
{
    for (int32_t i = 0; i < Nbx4ViewScaleLevelCount; ++i) {
        if (Float_IsEqual(cViewScales[i], AScale, 0.03f)) {
            ALevel = static_cast<TNbx4ViewScaleLevel>(i);
            return true;
        }
    }
    return false;
}

TNbx4ViewScaleLevel ViewScaleLevelFromScale_Nearest(float AScale)
{
    if (Float_IsLessOrEqual(AScale, cViewScales.front(), cViewScaleEpsilon)) return vslPercent25;
    if (Float_IsGreaterOrEqual(AScale, cViewScales.back(), cViewScaleEpsilon)) return vslPercent500;
    // The scales ascend, so the first hit is the closest level from above: 0.6 passes 0.25 and 0.5
    // and stops at 0.75.
    for (int32_t i = 0; i < Nbx4ViewScaleLevelCount; ++i)
        if (Float_IsGreaterOrEqual(cViewScales[i], AScale, cViewScaleEpsilon))
            return static_cast<TNbx4ViewScaleLevel>(i);
    return vslPercent500;
}

TNbx4ViewScaleLevel ViewScaleLevelZoomIn(float AScale)
{
    TNbx4ViewScaleLevel Level = vslPercent100;
    // Between two levels the search already steps up, so 0.6 gives 0.75 and adding one more would
    // skip a level.
    if (!ViewScaleLevelFromScale(AScale, Level)) return ViewScaleLevelFromScale_Nearest(AScale);
    return Level == vslPercent500 ? Level : static_cast<TNbx4ViewScaleLevel>(Level + 1);
}

TNbx4ViewScaleLevel ViewScaleLevelZoomOut(float AScale)
{
    TNbx4ViewScaleLevel Level = vslPercent100;
    // Rounding up and then stepping down gives the level below: 0.6 becomes 0.75, then 0.5.
    if (!ViewScaleLevelFromScale(AScale, Level)) Level = ViewScaleLevelFromScale_Nearest(AScale);
    return Level == vslPercent25 ? Level : static_cast<TNbx4ViewScaleLevel>(Level - 1);
}

// ---- Byte coefficients ----------------------------------------------------------------------

float CoefFromByte(uint8_t AValue)
{
    // A byte is never outside 0..255, so the quotient already lies in 0..1.
    return static_cast<float>(AValue) / 255.0f;
}

uint8_t CoefToByte(float ACoef)
{
    // NaN needs its own test because ordered comparisons with it are false, and converting it to
    // an integer is undefined. In range, 0.2 gives 51.
    if (std::isnan(ACoef) || Float_IsNegative(ACoef, 0.0f) || Float_IsGreater(ACoef, 1.0f, 0.0f)) return 255;
    return static_cast<uint8_t>(Math_Round(static_cast<double>(ACoef) * 255.0));
}
