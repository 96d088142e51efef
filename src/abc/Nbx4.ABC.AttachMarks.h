#pragma once
// The value records of the marks hung on notes and other basic symbols: the articulation of a
// note, the attached arc (slur, tie or tuplet bracket), the hairpin, the often-used sign and the
// brace of a system. They hold what the attachment text says; their bounds and paths are drawn by
// the symbols of the same names.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.PureNoteStyle.h"

// ---- Articulation ---------------------------------------------------------------------------

struct TrecNbx4SymbolArticulation
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TNbx4Articulation Articulation = mfsaDunYin;

    void Initialize(TNbx4Articulation AArticulation, float AScale);
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
};

// ---- Attached arc ---------------------------------------------------------------------------

struct TrecNbx4SymbolAttachArc
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TNbx4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float Length_Full = 0.0f; // mm, of the whole arc
    float Length_LeftOrRight = 0.0f; // mm, of a left or right half; 0 for a whole arc
    TNbx4SymbolArcShape Shape = assEllipseFill;
    int32_t TupletNumber = 0; // 0: none
    bool bAutoAlign = false;
    bool bOcupy = false;
    TNbx4ArcArrowStyle ArrowStyle = aasNone;

    // A half counts as half of an arc twice its length, is flat and carries no tuplet number.
    void Initialize(TNbx4LineSymbolContinueStyle AContinue, float ALength, TNbx4SymbolArcShape AShape,
        int32_t ATupletNumber, bool AOcupy, TNbx4ArcArrowStyle AArrowStyle, bool AAutoAlign);
    // 10 mm, the document's default shape, no arrow, no tuplet, taking no room.
    void SetToDefault(TNbx4LineSymbolContinueStyle AContinue, bool AAutoAlign);
    float GetLength() const { return IsFull() ? Length_Full : Length_LeftOrRight; }
    void SetLength(float AValue);
    void AdjustLength(float ADelta) { SetLength(GetLength() + ADelta); }
    bool IsFull() const { return ContinueStyle == lscsFull; }
    bool IsLeft() const { return ContinueStyle == lscsLeft; }
    bool IsRight() const { return ContinueStyle == lscsRight; }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
};

// ---- Hairpin --------------------------------------------------------------------------------

struct TrecNbx4SymbolAttachDynamic
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    float Length = 15.0f; // mm
    bool bJianRuo = false; // diminuendo; otherwise crescendo
    bool bPartial = false; // the wedge stays open at its narrow end
    bool bOcupy = false;

    void Initialize(float ALength, bool AJianRuo, bool APartial, bool AOcupy);
    void SetToDefault() { *this = TrecNbx4SymbolAttachDynamic(); }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // The wedge's opening h = 0.5 and its stroke t = 0.07 digit heights.
    void GetHeightAndThickness(float &AHeight, float &AThickness) const;
    // (0, -h/2, Length, h).
    TGPRectF GetBounds() const;
};

// ---- Often-used signs -----------------------------------------------------------------------

// The text side of one often-used sign: its keyword in the attachments text, the short name of
// its glyph, where a new one stands from its anchor (digit widths and heights) and its horizontal
// stretch.
struct TrecNbx4OftenSignText
{
    const char *Keyword;
    const char *GlyphShortName; // UTF-8
    float OffsetCoefX;
    float OffsetCoefY;
    float Sx;
};

// Indexed by TNbx4AttachmentsGroupItemType_Often.
const TrecNbx4OftenSignText &OftenSignText(TNbx4AttachmentsGroupItemType_Often AItemType);

struct TrecNbx4SymbolAttachOften
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TNbx4AttachmentsGroupItemType_Often ItemType = agitoHuanQi;
    TrecNbx4SymbolTransform2 Transform;
    TNbx4AttachmentsOcupyTypes Ocupy;

    // The sign's default transform; it takes no room.
    void Initialize(TNbx4AttachmentsGroupItemType_Often AItemType);
    void SetToDefault() { Initialize(agitoHuanQi); }
    void AdjustScaleX(float AFactor) { Transform.Sx *= AFactor; }
    void AdjustScaleY(float AFactor) { Transform.Sy *= AFactor; }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // The upright line (bVert) and the level line; every other sign is no line.
    bool IsLineSymbol(bool &bVert) const;
};

// ---- Brace ----------------------------------------------------------------------------------

struct TrecNbx4SymbolAttachBrace
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TrecNbx4SymbolControlOptions ControlOptions;
    TNbx4AttachmentsOcupyTypes Ocupy;
    float Length = 15.0f; // mm, along the lines it joins
    TNbx4AttachBraceStyle Style = absZhiKuoHao;
    TNbx4AttachBraceDirection Direction = abdRight;
    float Length_ExtraLine = 0.0f; // mm

    void SetToDefault();
    void Initialize(
        float ALength, TNbx4AttachBraceStyle AStyle, TNbx4AttachBraceDirection ADirection, float AExtraLineLength);
    bool IsHide() const { return Style >= absZhiKuoHao_Hide && Style <= absHuaKuoHao3_Hide; }
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    float GetWidth() const;
    // For the digit width W: the bracket's width across, and its thick line's width and offset
    // from the left; a style above the hidden curly braces is 0 wide.
    static float GetWidthFromLengthAndDigitSize(
        TNbx4AttachBraceStyle AStyle, const TGPSizeF &ADigitSize, float &AThickLineWidth, float &AThickLineOffset);
    // (0, 0, Length, width) lying, (0, 0, width, Length) standing.
    TGPRectF GetBounds() const;
};

bool AttachBraceStyle_IsZhiKuoHao(TNbx4AttachBraceStyle AStyle);
bool AttachBraceStyle_IsHuaKuoHao2(TNbx4AttachBraceStyle AStyle);
bool AttachBraceStyle_IsHuaKuoHao3(TNbx4AttachBraceStyle AStyle);
