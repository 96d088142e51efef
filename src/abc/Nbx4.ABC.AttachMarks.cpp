/*
 * Sets up the value records of attached marks and derives their sizes. The often-used signs take
 * their starting scale from a constant table looked up by type. Hairpin and brace boxes are
 * calculated on request from the digit size and the stored length, so nothing has to be refreshed
 * when either changes. An arc keeps two lengths, one for the full arc and one for a half, and its
 * continue style decides how they relate.
 */
#include "Nbx4.ABC.AttachMarks.h"

#include "Nbx4.Basic.Globals.h"

#include <array>

// ---- Articulation ---------------------------------------------------------------------------

void TrecNbx4SymbolArticulation::Initialize(TNbx4Articulation AArticulation, float AScale)
{
    NoteStyleIndex.SetToDefault();
    Scale = AScale;
    Articulation = AArticulation;
}

// ---- Attached arc ---------------------------------------------------------------------------

void TrecNbx4SymbolAttachArc::Initialize(TNbx4LineSymbolContinueStyle AContinue, float ALength,
    TNbx4SymbolArcShape AShape, int32_t ATupletNumber, bool AOcupy, TNbx4ArcArrowStyle AArrowStyle, bool AAutoAlign)
{
    NoteStyleIndex.SetToDefault();
    Shape = AShape;
    TupletNumber = ATupletNumber;
    ContinueStyle = AContinue;
    // A half arc is stored as half of an arc twice as long: a length of 10 gives 10 for the half
    // and 20 for the full arc. A full arc of 10 leaves the half length at 0.
    if (AContinue == lscsFull) {
        Length_Full = ALength;
        Length_LeftOrRight = 0.0f;
    } else {
        Length_LeftOrRight = ALength;
        Length_Full = 2.0f * ALength;
        // A half carries no tuplet number and no ellipse shape; these lines correct the arguments
        // stored above, keeping the choice between fill and stroke.
        TupletNumber = 0;
        if (Shape == assEllipseFill) Shape = assFlatFill;
        if (Shape == assEllipseStroke) Shape = assFlatStroke;
    }
    bOcupy = AOcupy;
    ArrowStyle = AArrowStyle;
    bAutoAlign = AAutoAlign;
}

void TrecNbx4SymbolAttachArc::SetToDefault(TNbx4LineSymbolContinueStyle AContinue, bool AAutoAlign)
{
    Initialize(AContinue, 10.0f, assEllipseFill, 0, false, aasNone, AAutoAlign);
    // The document's default replaces whatever shape Initialize has left, so the ellipse passed
    // above is only a filler. Reversing the two lines would lose the document's setting.
    Shape = Nbx4Globals().DocOptions.Param_Arc.DefaultShape;
    bAutoAlign = AAutoAlign;
}

void TrecNbx4SymbolAttachArc::SetLength(float AValue)
{
    // The continue style must be set before the length. Unlike Initialize, a full arc here gets
    // the value in both fields; a half given 15 stores 15 and 30.
    if (IsFull()) {
        Length_Full = AValue;
        Length_LeftOrRight = AValue;
        return;
    }
    Length_LeftOrRight = AValue;
    Length_Full = 2.0f * AValue;
}

// ---- Hairpin --------------------------------------------------------------------------------

void TrecNbx4SymbolAttachDynamic::Initialize(float ALength, bool AJianRuo, bool APartial, bool AOcupy)
{
    NoteStyleIndex.SetToDefault();
    Length = ALength;
    bJianRuo = AJianRuo;
    bPartial = APartial;
    bOcupy = AOcupy;
}

void TrecNbx4SymbolAttachDynamic::GetHeightAndThickness(float &AHeight, float &AThickness) const
{
    const float H = GetDigitSize().Height;
    AHeight = 0.5f * H;
    AThickness = 0.07f * H;
}

TGPRectF TrecNbx4SymbolAttachDynamic::GetBounds() const
{
    float h = 0.0f, t = 0.0f;
    GetHeightAndThickness(h, t);
    // The box starts at x 0 and is centred on y 0: a digit 10 high gives a height of 5, from -2.5
    // to 2.5. The line thickness is not added.
    return TGPRectF {0.0f, -h / 2.0f, Length, h};
}

// ---- Often-used signs -----------------------------------------------------------------------

namespace {

// clang-format off
constexpr std::array<TrecNbx4OftenSignText, Nbx4AttachmentsGroupItemTypeOftenCount> OftenSignTexts {{
    {"HuanQi", "换气", -1.0f, -0.8f, 1.0f},
    {"Repeat-DC", "反复-DC", 0.0f, 1.8f, 1.0f},
    {"Repeat-DS", "反复-DS", 0.0f, 1.8f, 1.0f},
    {"Repeat-Fine", "反复-Fine", 0.0f, 1.8f, 1.0f},
    {"Repeat-Coda", "反复-Coda", 0.0f, -2.0f, 1.0f},
    {"Repeat-Segno", "反复-Segno", 0.0f, -2.0f, 1.0f},
    {"Force-ppp", "力度-ppp", 0.0f, -1.7f, 1.0f},
    {"Force-pp", "力度-pp", 0.0f, -1.7f, 1.0f},
    {"Force-p", "力度-p", 0.0f, -1.7f, 1.0f},
    {"Force-mp", "力度-mp", 0.0f, -1.7f, 1.0f},
    {"Force-mf", "力度-mf", 0.0f, -1.7f, 1.0f},
    {"Force-f", "力度-f", 0.0f, -1.7f, 1.0f},
    {"Force-ff", "力度-ff", 0.0f, -1.7f, 1.0f},
    {"Force-fff", "力度-fff", 0.0f, -1.7f, 1.0f},
    {"DunYin", "DunYin", 0.0f, -1.7f, 1.0f},
    {"ZhongYin", "ZhongYin", 0.0f, -1.7f, 1.0f},
    {"BaoChiYin", "BaoChiYin", 0.0f, -1.7f, 1.0f},
    {"RenYiYanChang", "YanYin", 0.0f, -1.7f, 1.0f},
    {"BoYin", "BoYin", 0.0f, -1.7f, 1.0f},
    {"BoYin-down", "BoYin-Down", 0.0f, -1.7f, 1.0f},
    {"ChanYin", "ChanYin", 0.0f, -1.7f, 1.0f},
    {"YuanKuoHao-Left", "左圆括号", -1.0f, 0.2f, 1.0f},
    {"YuanKuoHao-Right", "右圆括号", 1.0f, 0.2f, 1.0f},
    {"GlideUp-Arc", "上滑音(箭头)", -0.9f, -0.3f, 1.2f},
    {"GlideDown-Arc", "下滑音(箭头)", 0.9f, -0.3f, 1.2f},
    {"GlideUp-Wave", "上滑音(波浪线)", 1.0f, -0.4f, 1.0f},
    {"GlideDown-Wave", "下滑音(波浪线)", 1.0f, -0.4f, 1.0f},
    {"FineUp", "微升", -0.9f, 0.0f, 1.0f},
    {"FineDown", "微降", -0.9f, 0.0f, 1.0f},
    {"ZhenYin", "ZhenYin", 0.8f, 0.0f, 1.0f},
    {"WaveVert", "Wave_Vert", -0.8f, -1.0f, 1.0f},
    {"LineVert", "Line_Vert", -1.0f, -1.0f, 1.0f},
    {"WaveHorz", "Wave_Horz", -0.5f, -2.0f, 1.0f},
    {"LineHorz", "Line_Horz", -0.5f, -2.0f, 1.0f},
    {"Ring", "ring", 0.0f, -2.0f, 1.0f},
    {"Circle", "Circle", 0.0f, -2.0f, 1.0f},
    {"rit", "rit.", 0.0f, -2.0f, 1.0f},
    {"DS1", "重复-DS1", 0.0f, 1.8f, 1.0f},
    {"DS2", "重复-DS2", 0.0f, 1.8f, 1.0f},
    {"Segno1", "重复-Segno1", 0.0f, -2.0f, 1.0f},
    {"Segno2", "重复-Segno2", 0.0f, -2.0f, 1.0f},
    {"DS3", "重复-DS3", 0.0f, 1.8f, 1.0f},
    {"DS12", "重复-DS12", 0.0f, 1.8f, 1.0f},
    {"DS13", "重复-DS13", 0.0f, 1.8f, 1.0f},
    {"DS23", "重复-DS23", 0.0f, 1.8f, 1.0f},
    {"Segno3", "重复-Segno3", 0.0f, -2.0f, 1.0f},
    {"Segno12", "重复-Segno12", 0.0f, -2.0f, 1.0f},
    {"Segno13", "重复-Segno13", 0.0f, -2.0f, 1.0f},
    {"Segno23", "重复-Segno23", 0.0f, -2.0f, 1.0f},
}};
// clang-format on

} // namespace

const TrecNbx4OftenSignText &OftenSignText(TNbx4AttachmentsGroupItemType_Often AItemType)
{
    // The table is indexed by the type's value, so its rows must keep the order of the
    // enumeration. A type at or beyond the count gets the first row instead of reading past the
    // end.
    const int32_t i = int32_t(AItemType) < Nbx4AttachmentsGroupItemTypeOftenCount ? int32_t(AItemType) : 0;
    return OftenSignTexts[std::size_t(i)];
}

void TrecNbx4SymbolAttachOften::Initialize(TNbx4AttachmentsGroupItemType_Often AItemType)
{
    NoteStyleIndex.SetToDefault();
    ItemType = AItemType;
    Transform.SetToDefault();
    // Must follow the reset, which would undo it. Only the row's Sx is taken over here; its other
    // values stay in the table.
    Transform.Sx = OftenSignText(AItemType).Sx;
    Ocupy = TNbx4AttachmentsOcupyTypes();
}

bool TrecNbx4SymbolAttachOften::IsLineSymbol(bool &bVert) const
{
    // Set for every type, and False also for signs that are no line, so the return value has to be
    // checked first.
    bVert = ItemType == agitoLineVert;
    return ItemType == agitoLineVert || ItemType == agitoLineHorz;
}

// ---- Brace ----------------------------------------------------------------------------------

void TrecNbx4SymbolAttachBrace::SetToDefault()
{
    *this = TrecNbx4SymbolAttachBrace();
    ControlOptions.SetToDefault();
}

void TrecNbx4SymbolAttachBrace::Initialize(
    float ALength, TNbx4AttachBraceStyle AStyle, TNbx4AttachBraceDirection ADirection, float AExtraLineLength)
{
    SetToDefault();
    Length = ALength;
    Style = AStyle;
    Direction = ADirection;
    Length_ExtraLine = AExtraLineLength;
}

float TrecNbx4SymbolAttachBrace::GetWidthFromLengthAndDigitSize(
    TNbx4AttachBraceStyle AStyle, const TGPSizeF &ADigitSize, float &AThickLineWidth, float &AThickLineOffset)
{
    // Only the digit width counts here; the brace's length does not affect the result.
    const float W = ADigitSize.Width;
    AThickLineWidth = 0.1f * W;
    AThickLineOffset = 0.0f;
    float Width = 0.0f;
    switch (AStyle) {
    case absZhiKuoHao:
    case absZhiKuoHao_Hide:
        Width = 0.8f * W;
        AThickLineOffset = 0.65f * Width;
        break;
    case absHuaKuoHao2:
    case absHuaKuoHao2_Hide:
        Width = 0.5f * W;
        AThickLineOffset = 1.3f * Width;
        break;
    case absHuaKuoHao3:
    case absHuaKuoHao3_Hide:
        Width = 0.33f * W;
        // Works out at 0.52 of the digit width, the same offset as 0.65 of 0.8 in the first case.
        // With a digit 10 wide the brace is 3.3 wide and the offset 5.2.
        AThickLineOffset = Width * 1.5757575757575757576f;
        break;
    case absHuaKuoHao:
    case absHuaKuoHao_Hide:
        Width = 0.5f * W;
        break;
    }
    return Width;
}

float TrecNbx4SymbolAttachBrace::GetWidth() const
{
    float Thick = 0.0f, Offset = 0.0f;
    return GetWidthFromLengthAndDigitSize(Style, GetDigitSize(), Thick, Offset);
}

TGPRectF TrecNbx4SymbolAttachBrace::GetBounds() const
{
    const float Width = GetWidth();
    // The length runs along x for up and down, along y otherwise: length 30 and width 8 give 30 by
    // 8 or 8 by 30. Length_ExtraLine is not included.
    if (Direction == abdUp || Direction == abdDown) return TGPRectF {0.0f, 0.0f, Length, Width};
    return TGPRectF {0.0f, 0.0f, Width, Length};
}

bool AttachBraceStyle_IsZhiKuoHao(TNbx4AttachBraceStyle AStyle)
{
    // The _Hide variant counts as the same kind, here and in the two tests below, so a caller has
    // to look at the style itself to tell them apart.
    return AStyle == absZhiKuoHao || AStyle == absZhiKuoHao_Hide;
}

bool AttachBraceStyle_IsHuaKuoHao2(TNbx4AttachBraceStyle AStyle)
{
    return AStyle == absHuaKuoHao2 || AStyle == absHuaKuoHao2_Hide;
}

bool AttachBraceStyle_IsHuaKuoHao3(TNbx4AttachBraceStyle AStyle)
{
    return AStyle == absHuaKuoHao3 || AStyle == absHuaKuoHao3_Hide;
}
