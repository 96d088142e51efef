#pragma once
// Enumerations and small records that the symbols, the score buffer and the dialogs share: brace
// styles, edit modes, view-scale levels, the document statistics, the often-used attachments, and
// the tests and conversions that go with them.

#include "Nbx4.Basic.Common.h"

#include <cstdint>
#include <vector>

// ---- Shared enumerations --------------------------------------------------------------------

// Where the text of a volta-like line symbol stands.
enum TNbx4FangZiTextPos : uint8_t
{
    fztpStart,
    fztpLeft,
    fztpMiddle,
    fztpRight,
    fztpEnd
};

// The line shapes that texts and attached voltas draw (values 0..16).
enum TNbx4GeneralLineType : uint8_t
{
    gltSolidLine,
    gltDashedLine,
    gltDottedLine,
    gltWaveline,
    gltSolidLine_Arrow,
    gltDashedLine_Arrow,
    gltWaveline_Arrow,
    gltSolidLine_Arrow_SingleSide,
    gltWaveline_tr,
    gltWaveline_Circle,
    gltDashedFangZi_Full,
    gltDashedFangZi_Left,
    gltDashedFangZi_Right,
    gltSolidFangZi_Full,
    gltSolidFangZi_Left,
    gltSolidFangZi_Right,
    gltRepeatNoCount
};

// Square brackets (ZhiKuoHao) and curly braces (HuaKuoHao) of systems and attachments; each has a
// hidden form.
enum TNbx4AttachBraceStyle : uint8_t
{
    absZhiKuoHao,
    absHuaKuoHao,
    absHuaKuoHao2,
    absHuaKuoHao3,
    absZhiKuoHao_Hide,
    absHuaKuoHao_Hide,
    absHuaKuoHao2_Hide,
    absHuaKuoHao3_Hide
};

enum TNbx4AttachBraceDirection : uint8_t
{
    abdUp,
    abdDown,
    abdLeft,
    abdRight
};

// What a symbol dialog does with its symbol.
enum TNbx4SymbolEditType : uint8_t
{
    setAdd,
    setChange,
    setRemove
};

// The sides of a note that an attachment takes room on.
enum TNbx4AttachmentsOcupyType : uint8_t
{
    atotUp,
    atotDown,
    atotLeft,
    atotRight
};

// A set of TNbx4AttachmentsOcupyType, one bit per value.
struct TNbx4AttachmentsOcupyTypes
{
    uint8_t Bits = 0;

    bool Include(TNbx4AttachmentsOcupyType AType) const { return (Bits & (1u << AType)) != 0; }
    void Add(TNbx4AttachmentsOcupyType AType) { Bits = uint8_t(Bits | (1u << AType)); }
    void Remove(TNbx4AttachmentsOcupyType AType) { Bits = uint8_t(Bits & ~(1u << AType)); }
    bool IsEmpty() const { return Bits == 0; }
    bool operator==(const TNbx4AttachmentsOcupyTypes &) const = default;
};

// The three symbol arrays of the score buffer.
enum TNbx4SymbolBufferType : uint8_t
{
    sbtBasic,
    sbtAttach,
    sbtPage
};

enum TNbx4ViewScaleLevel : uint8_t
{
    vslPercent25,
    vslPercent50,
    vslPercent75,
    vslPercent100,
    vslPercent150,
    vslPercent200,
    vslPercent500
};

inline constexpr int32_t Nbx4ViewScaleLevelCount = 7;

// The editor's modes: notes at the caret, attached symbols, page symbols, layout.
enum TNbx4EditMode : uint8_t
{
    emStandard,
    emExtend,
    emPage,
    emLayout
};

enum TNbx4TextAlignType : uint8_t
{
    matNear,
    matCenter,
    matFar
};

// Ocarina (TaoDi) fingering charts: the instrument and the fingering of its lowest note.
enum TNbx4TaoDiStyle : uint8_t
{
    tds12Holes,
    tds6Holes
};

enum TNbx4TaoDiFinger : uint8_t
{
    tdfAuto,
    tdfC1,
    tdfF5,
    tdfG4
};

// The often-used attachments.
enum TNbx4AttachmentsGroupItemType_Often : uint8_t
{
    agitoHuanQi,
    agitoRepeat_DC,
    agitoRepeat_DS,
    agitoRepeat_Fine,
    agitoRepeat_Coda,
    agitoRepeat_Segno,
    agitoForce_ppp,
    agitoForce_pp,
    agitoForce_p,
    agitoForce_mp,
    agitoForce_mf,
    agitoForce_f,
    agitoForce_ff,
    agitoForce_fff,
    agitoArticulation_DunYin,
    agitoArticulation_ZhongYin,
    agitoArticulation_BaoChiYin,
    agitoArticulation_YanYin,
    agitoArticulation_BoYin,
    agitoArticulation_BoYin_Down,
    agitoArticulation_ChanYin,
    agitoAccompStart,
    agitoAccompEnd,
    agitoGlideUp_Arrow,
    agitoGlideDown_Arrow,
    agitoGlideUp_Wave,
    agitoGlideDown_Wave,
    agitoFineUp,
    agitoFineDown,
    agitoZhenYin,
    agitoWaveVert,
    agitoLineVert,
    agitoWaveHorz,
    agitoLineHorz,
    agitoRing,
    agitoCircle,
    agitoRit,
    agitoRepeat_DS1,
    agitoRepeat_DS2,
    agitoRepeat_Segno1,
    agitoRepeat_Segno2,
    agitoRepeat_DS3,
    agitoRepeat_DS12,
    agitoRepeat_DS13,
    agitoRepeat_DS23,
    agitoRepeat_Segno3,
    agitoRepeat_Segno12,
    agitoRepeat_Segno13,
    agitoRepeat_Segno23
};

inline constexpr int32_t Nbx4AttachmentsGroupItemTypeOftenCount = 49;

// ---- Document statistics --------------------------------------------------------------------

struct TNbx4DocInfo
{
    int32_t PageCount = 0;
    int32_t LineCount = 0;
    int32_t MeasureCount = 0;
    int32_t System_PartCount = 0;
    int32_t System_LineCount = 0;
    int32_t System_MeasureCount = 0;
    int32_t SymbolCount_Basic = 0;
    int32_t SymbolCount_Attach = 0;
    int32_t SymbolCount_Page = 0;
    int32_t SymbolCount_Total = 0;
    int32_t BasicSymbolCount_Note = 0;
    int32_t BasicSymbolCount_Barline = 0;
    int32_t BasicSymbolCount_Text = 0;
    int32_t BasicSymbolCount_Meter = 0;
    int32_t BasicSymbolCount_AccompMarker = 0;
    int32_t BasicSymbolCount_Return = 0;
    int32_t AttachSymbolCount_Lyric = 0;
    int32_t AttachSymbolCount_Arc = 0;
    int32_t AttachSymbolCount_Articulation = 0;
    int32_t AttachSymbolCount_FangZi = 0;
    int32_t AttachSymbolCount_Attachments = 0;
    int32_t AttachmentsSymbolCount_Arc = 0;
    int32_t AttachmentsSymbolCount_FangZi = 0;
    int32_t AttachmentsSymbolCount_Text = 0;
    int32_t AttachmentsSymbolCount_Dynamic = 0;
    int32_t AttachmentsSymbolCount_Often = 0;
    int32_t AttachmentsSymbolCount_Lyric = 0; // the extension-glyph attachments
    int32_t AttachmentsSymbolCount_Branch = 0;
    int32_t AttachmentsSymbolCount_Brace = 0;
    int32_t PageSymbolCount_Memo = 0;
    int32_t PageSymbolCount_TitleBlock = 0;

    void Clear() { *this = TNbx4DocInfo(); }
};

// ---- Articulation arrays --------------------------------------------------------------------

using TNbx4ArticulationArray = std::vector<TNbx4Articulation>;

void ArticulationsAdd(TNbx4ArticulationArray &AArray, TNbx4Articulation AArticulation);
int32_t ArticulationsIndexOf(const TNbx4ArticulationArray &AArray, TNbx4Articulation AArticulation);

// ---- Edit modes -----------------------------------------------------------------------------

bool EditModeIsStandard(TNbx4EditMode AMode);
bool EditModeIsExtend(TNbx4EditMode AMode);
bool EditModeIsPage(TNbx4EditMode AMode);
bool EditModeIsLayout(TNbx4EditMode AMode);
bool EditModeIsStandardOrExtend(TNbx4EditMode AMode);
bool EditModeIsStandardOrLayout(TNbx4EditMode AMode);

// ---- Brace styles ---------------------------------------------------------------------------

bool AttachBraceStyleIsHide(TNbx4AttachBraceStyle AStyle);
TNbx4AttachBraceStyle AttachBraceStyleToHide(TNbx4AttachBraceStyle AStyle);
TNbx4AttachBraceStyle AttachBraceStyleToShow(TNbx4AttachBraceStyle AStyle);
// Each test holds for the style and for its hidden form.
bool AttachBraceStyleIsZhiKuoHao(TNbx4AttachBraceStyle AStyle);
bool AttachBraceStyleIsHuaKuoHao2(TNbx4AttachBraceStyle AStyle);
bool AttachBraceStyleIsHuaKuoHao3(TNbx4AttachBraceStyle AStyle);
// Every style but the plain curly brace draws an extra line.
bool AttachBraceStyleWithExtraLine(TNbx4AttachBraceStyle AStyle);

// ---- View scale -----------------------------------------------------------------------------

float ViewScaleLevelToScale(TNbx4ViewScaleLevel ALevel); // 0.25 .. 5.0
// The first level whose scale equals AScale within 0.03; False when there is none.
bool ViewScaleLevelFromScale(float AScale, TNbx4ViewScaleLevel &ALevel);
// The first level at or above AScale, clamped to the two ends.
TNbx4ViewScaleLevel ViewScaleLevelFromScale_Nearest(float AScale);
TNbx4ViewScaleLevel ViewScaleLevelZoomIn(float AScale);
TNbx4ViewScaleLevel ViewScaleLevelZoomOut(float AScale);

// ---- Byte coefficients (alpha and transparency values) --------------------------------------

float CoefFromByte(uint8_t AValue); // AValue / 255
uint8_t CoefToByte(float ACoef); // rounded ACoef x 255 for ACoef in 0..1, else 255
