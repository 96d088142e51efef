#pragma once
// The named glyphs of the core music font (the font carried as the resource "CoreTTF"): for each,
// its code point, its inked box and its reference point in design units of the font (1000 per em,
// Y upward from the baseline, ascent 500, descent 0). The reference point is the point of the glyph
// that the drawing code puts on the drawing position.
//
// Glyphs without a row are reached by code point arithmetic from a row: the note digits of the
// four faces (row cfsDigit0's code + face x 9 + digit, digit 8 being the drum mark) share that
// row's box, the sharp and the flat (cfsNatural's code + 1 and + 2) share the natural's box.

#include "Nbx4.GDIPlus.Types.h"

#include <QString>

#include <array>
#include <cstdint>

struct TrecNbx4CoreFontSymbolInfoItem
{
    QString ShortName;
    QString DetailName;
    char16_t Unicode = 0;
    TGPRectF BlackBox; // X = left edge, Y = top edge (upward), Width, Height
    TGPPointF RefPt;
};

// The rows of the glyph table, in table order.
enum TNbx4CoreFontSymbol : uint8_t
{
    cfsScriptVert,
    cfsScriptHorz,
    cfsScriptDot,
    cfsDigit0,
    cfsNatural,
    cfsDunYin,
    cfsZhongYin,
    cfsBaoChiYin,
    cfsYanYin,
    cfsBoYin,
    cfsDunYin2,
    cfsBoYin2,
    cfsChanYin,
    cfsBoYin_Down,
    cfsAccompMarkerStart,
    cfsMeterDigit0,
    cfsGeneralDigit0,
    cfsKey_C,
    cfsKey_OneIs,
    cfsTempo_4th,
    cfsTempo_8th,
    cfsTempo_4thDot,
    cfsTempo_2th,
    cfsTempo_2thDot,
    cfsFreeMeter,
    cfsHuanQi,
    cfsForce_ppp,
    cfsForce_pp,
    cfsForce_p,
    cfsForce_mp,
    cfsForce_mf,
    cfsForce_f,
    cfsForce_ff,
    cfsForce_fff,
    cfsRepeat_DS,
    cfsRepeat_DC,
    cfsRepeat_Fine,
    cfsRepeat_Coda,
    cfsRepeat_Segno,
    cfsAccompStart,
    cfsAccompEnd,
    cfsGlideUp_Arrow,
    cfsGlideDown_Arrow,
    cfsGlideUp_Wave,
    cfsGlideDown_Wave,
    cfsFineUp,
    cfsFineDown,
    cfsReturn,
    cfsReturn_Section,
    cfsHuaKuoHao,
    cfsZhenYin,
    cfsWave_Vert,
    cfsLine_Vert,
    cfsWave_Horz,
    cfsLine_Horz,
    cfsRing,
    cfsCircle,
    cfsRit,
    cfsRepeat_DS1,
    cfsRepeat_DS2,
    cfsRepeat_Segno1,
    cfsRepeat_Segno2,
    cfsRepeat_DS3,
    cfsRepeat_DS12,
    cfsRepeat_DS13,
    cfsRepeat_DS23,
    cfsRepeat_Segno3,
    cfsRepeat_Segno12,
    cfsRepeat_Segno13,
    cfsRepeat_Segno23,
};

inline constexpr int32_t CoreFontSymbolCount = 70;

// The whole table, indexed 0 to 69; fixed at build time.
const std::array<TrecNbx4CoreFontSymbolInfoItem, CoreFontSymbolCount> &CoreFontSymbolInfoArray();
// One row. Callers that draw a glyph sharing the row's box copy the row and replace its code.
const TrecNbx4CoreFontSymbolInfoItem &CoreFontSymbolInfo(TNbx4CoreFontSymbol ASymbol);
