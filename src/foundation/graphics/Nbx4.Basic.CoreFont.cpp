/*
 * Serves a constant table of music notation glyphs, each with a short name, a detailed name, a
 * character code, a black box and a reference point. Row builds one entry, CoreFontSymbolInfoArray
 * owns the whole table, and CoreFontSymbolInfo fetches a single row after checking the symbol. A
 * symbol's numeric value is its row index, so the enumeration and the order of the rows must
 * change together. Both accessors return references into the same table, so a lookup copies
 * nothing.
 */
#include "Nbx4.Basic.CoreFont.h"

#include "Nbx4.Exception.h"

namespace {

// Both names must be null-terminated, since fromUtf16 gets no length and reads up to the
// terminator. The characters are copied into the QStrings, so the entry does not depend on the
// literals afterwards.
TrecNbx4CoreFontSymbolInfoItem Row(const char16_t *AShortName, const char16_t *ADetailName, char16_t AUnicode,
    const TGPRectF &ABlackBox, const TGPPointF &ARefPt)
{
    return TrecNbx4CoreFontSymbolInfoItem {
        QString::fromUtf16(AShortName), QString::fromUtf16(ADetailName), AUnicode, ABlackBox, ARefPt};
}

} // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// may be kept. Being local to the function, it is also ready for callers that run while other
// static objects are still being initialised, and the language makes that first construction
// happen once even with several threads.
const std::array<TrecNbx4CoreFontSymbolInfoItem, CoreFontSymbolCount> &CoreFontSymbolInfoArray()
{
    // Boxes are left, top, width and height with Y growing upwards. Row 5 has the box {0, 500,
    // 226, 318} and the point {113, 182}: the middle of the bottom edge, as 500 - 318 = 182. Row
    // 55 has {0, 500, 180, 180} and {90, 410}, its centre. The point is set glyph by glyph (row 0
    // uses the top left corner), so it cannot be derived from the box.
    static const std::array<TrecNbx4CoreFontSymbolInfoItem, CoreFontSymbolCount> Table = {
        Row(u"ScriptVert", u"ScriptVert", 0xF011, {-1, 708, 73, 716}, {-1, 708}), // 0
        Row(u"ScriptHorz", u"ScriptHorz", 0xF012, {0, 87, 713, 73}, {0, 87}), // 1
        Row(u"ScriptDot", u"ScriptDot", 0xF013, {80, 423, 33, 42}, {80, 423}), // 2
        Row(u"Digit0", u"Face0_Digit0", 0x0030, {0, 500, 400, 500}, {200, 0}), // 3
        Row(u"Natural", u"变音记号-还原", 0x0021, {0, 500, 200, 593}, {200, 204}), // 4
        Row(u"DunYin", u"顿音(Staccato)", 0x0024, {0, 500, 226, 318}, {113, 182}), // 5
        Row(u"ZhongYin", u"重音(Accent)", 0x0025, {0, 500, 345, 264}, {172, 236}), // 6
        Row(u"BaoChiYin", u"保持音(Tenuto)", 0x0026, {0, 500, 400, 50}, {200, 450}), // 7
        Row(u"YanYin", u"延音(任意延长)(Fermata)", 0x0027, {0, 500, 450, 271}, {225, 229}), // 8
        Row(u"BoYin", u"波音(Mordent)", 0x0028, {0, 500, 450, 186}, {225, 314}), // 9
        Row(u"DunYin2", u"顿音2(空心)", 0x002A, {0, 500, 226, 318}, {113, 182}), // 10
        Row(u"BoYin2", u"波音2(下波音)", 0x002B, {0, 500, 451, 186}, {226, 314}), // 11
        Row(u"ChanYin", u"颤音(tr)", 0x0029, {-12, 500, 500, 266}, {238, 234}), // 12
        Row(u"BoYin-Down", u"下波音", 0x002B, {0, 500, 450, 186}, {225, 314}), // 13
        Row(u"左括号", u"左圆括号(AccompMarkerStart)", 0x002D, {0, 500, 111, 500}, {56, 250}), // 14
        Row(u"通用数字-0", u"通用数字0(Meter以及Tuplet)", 0x0054, {0, 500, 400, 400}, {0, 500}), // 15
        Row(u"通用数字2-0", u"通用数字2-0(序号、Tempo等)", 0x005E, {0, 500, 400, 500}, {0, 500}), // 16
        Row(u"调号-C", u"调号-C", 0x0068, {0, 500, 500, 500}, {0, 500}), // 17
        Row(u"调号-1=", u"调号-1=", 0xF0A0, {0, 500, 1100, 500}, {0, 500}), // 18
        Row(u"速度-J=(4th)", u"速度-J=(4th)", 0x007E, {0, 500, 1100, 500}, {0, 500}), // 19
        Row(u"速度-J=(8th)", u"速度-J=(8th)", 0x0020, {0, 500, 1200, 500}, {0, 500}), // 20
        Row(u"速度-J=(4thDot)", u"速度-J=(4thDot)", 0x00B6, {0, 500, 1300, 500}, {0, 500}), // 21
        Row(u"速度-J=(2th)", u"速度-J=(2th)", 0x00B7, {0, 500, 1100, 500}, {0, 500}), // 22
        Row(u"速度-J=(2thDot)", u"速度-J=(2thDot)", 0x00B9, {0, 500, 1300, 500}, {0, 500}), // 23
        Row(u"拍号-自由节拍", u"拍号-自由节拍", 0x006F, {0, 500, 400, 500}, {0, 500}), // 24
        Row(u"换气", u"换气", 0x002C, {0, 345, 264, 345}, {132, 0}), // 25
        Row(u"力度-ppp", u"力度-ppp", 0x0075, {0, 436, 1197, 438}, {598, -2}), // 26
        Row(u"力度-pp", u"力度-pp", 0x0076, {0, 436, 821, 438}, {410, -2}), // 27
        Row(u"力度-p", u"力度-p", 0x0077, {20, 436, 445, 438}, {242, -2}), // 28
        Row(u"力度-mp", u"力度-mp", 0x0078, {0, 436, 800, 438}, {400, -2}), // 29
        Row(u"力度-mf", u"力度-mf", 0x0079, {0, 583, 800, 585}, {417, -2}), // 30
        Row(u"力度-f", u"力度-f", 0x007A, {22, 603, 473, 598}, {258, 5}), // 31
        Row(u"力度-ff", u"力度-ff", 0x007B, {30, 593, 801, 585}, {430, 8}), // 32
        Row(u"力度-fff", u"力度-fff", 0x007C, {0, 583, 1087, 585}, {544, -2}), // 33
        Row(u"反复-DS", u"反复-DS", 0x0070, {8, 363, 907, 366}, {462, -3}), // 34
        Row(u"反复-DC", u"反复-DC", 0x0071, {1, 366, 926, 369}, {464, -3}), // 35
        Row(u"反复-Fine", u"反复-Fine", 0x0072, {23, 355, 993, 356}, {520, -1}), // 36
        Row(u"反复-Coda", u"反复-Coda", 0x0073, {0, 630, 551, 630}, {276, 0}), // 37
        Row(u"反复-Segno", u"反复-Segno", 0x0074, {0, 537, 356, 537}, {200, 0}), // 38
        Row(u"左圆括号", u"左圆括号(AccompStart)", 0x00A8, {0, 700, 155, 700}, {78, 0}), // 39
        Row(u"右圆括号", u"右圆括号(AccompEnd)", 0x00A9, {0, 700, 155, 700}, {78, 0}), // 40
        Row(u"上滑音(箭头)", u"上滑音(箭头)", 0x00A2, {0, 500, 233, 500}, {116, 0}), // 41
        Row(u"下滑音(箭头)", u"下滑音(箭头)", 0x00A3, {0, 500, 233, 500}, {116, 0}), // 42
        Row(u"上滑音(波浪线)", u"上滑音(波浪线)", 0x00A4, {0, 500, 252, 500}, {126, 0}), // 43
        Row(u"下滑音(波浪线)", u"下滑音(波浪线)", 0x00A5, {0, 500, 252, 500}, {126, 0}), // 44
        Row(u"微升", u"微升(向上箭头)", 0x00A6, {0, 500, 150, 500}, {75, 0}), // 45
        Row(u"微降", u"微降(向下箭头)", 0x00A7, {0, 500, 150, 500}, {75, 0}), // 46
        Row(u"Return", u"回车(Return)", 0x002F, {0, 286, 266, 286}, {-50, 50}), // 47
        Row(u"Return_Section", u"回车(Return),新Section", 0x00B8, {0, 441, 441, 441}, {-50, 100}), // 48
        Row(u"HuaKuoHao", u"连谱号-花括号(Brace)", 0x00A0, {0, 859, 141, 1000}, {0, 859}), // 49
        Row(u"ZhenYin", u"震音", 0x00AF, {0, 500, 280, 324}, {0, 338}), // 50
        Row(u"Wave_Vert", u"竖波浪线", 0x00B0, {0, 500, 125, 476}, {125, 500}), // 51
        Row(u"Line_Vert", u"竖线", 0x00B1, {0, 500, 35, 500}, {35, 500}), // 52
        Row(u"Wave_Horz", u"横波浪线", 0x00B2, {0, 500, 476, 125}, {0, 375}), // 53
        Row(u"Line_Horz", u"横线", 0x00B3, {0, 500, 400, 35}, {0, 500}), // 54
        Row(u"ring", u"圆圈", 0x00B4, {0, 500, 180, 180}, {90, 410}), // 55
        Row(u"Circle", u"圆点", 0x00B5, {0, 500, 125, 125}, {62, 438}), // 56
        Row(u"rit.", u"rit(渐慢)", 0xF05E, {-29, 646, 764, 508}, {308, 397}), // 57
        Row(u"重复-DS1", u"重复-DS1", 0xF040, {8, 363, 1153, 366}, {584, -3}), // 58
        Row(u"重复-DS2", u"重复-DS2", 0xF041, {8, 363, 1153, 366}, {584, -3}), // 59
        Row(u"重复-Segno1", u"重复-Segno1", 0xF042, {0, 537, 714, 537}, {328, 0}), // 60
        Row(u"重复-Segno2", u"重复-Segno2", 0xF043, {0, 537, 714, 537}, {328, 0}), // 61
        Row(u"重复-DS3", u"重复-DS3", 0xF044, {8, 363, 1232, 373}, {624, -10}), // 62
        Row(u"重复-DS12", u"重复-DS12", 0xF045, {8, 363, 1615, 366}, {816, -3}), // 63
        Row(u"重复-DS13", u"重复-DS13", 0xF046, {8, 363, 1615, 366}, {816, -3}), // 64
        Row(u"重复-DS23", u"重复-DS23", 0xF047, {8, 363, 1615, 366}, {816, -3}), // 65
        Row(u"重复-Segno3", u"重复-Segno3", 0xF048, {0, 537, 714, 537}, {328, 0}), // 66
        Row(u"重复-Segno12", u"重复-Segno12", 0xF049, {0, 537, 1123, 537}, {562, 0}), // 67
        Row(u"重复-Segno13", u"重复-Segno13", 0xF04A, {0, 537, 1123, 537}, {562, 0}), // 68
        Row(u"重复-Segno23", u"重复-Segno23", 0xF04B, {0, 537, 1123, 537}, {562, 0}), // 69
    };
    // The character code is no key to the rows: 11 and 13 share 0x002B with slightly different
    // boxes. The number after each row is its index; a row inserted in the middle shifts all later
    // ones. More rows than CoreFontSymbolCount do not compile, while fewer would be filled up with
    // empty entries at the end.
    return Table;
}

// Valid symbols run from 0 to CoreFontSymbolCount - 1; the count itself is refused with an
// exception, so a caller never has to test for a missing row.
const TrecNbx4CoreFontSymbolInfoItem &CoreFontSymbolInfo(TNbx4CoreFontSymbol ASymbol)
{
    // The test has to come before the access, because operator[] of std::array does no range check
    // of its own.
    if (ASymbol >= CoreFontSymbolCount) throw ENbx4Error("CoreFontSymbolInfo: no such glyph row");
    return CoreFontSymbolInfoArray()[ASymbol];
}
