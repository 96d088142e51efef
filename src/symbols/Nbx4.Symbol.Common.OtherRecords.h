#pragma once
// Small records the symbols share: how a symbol is resized by dragging, the style and counting of
// bar numbers, a position inside a note's right lines, and one entry of the table of often-used
// attachments. (The line shapes are in Nbx4.Basic.CommonTypes.h.)

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.CoreFont.h"

#include <QString>

#include <cstdint>

// ---- Resizing -------------------------------------------------------------------------------

enum TNbx4SymbolResizeType : uint8_t
{
    srtToLeft,
    srtToRight,
    srtToTop,
    srtToBottom
};

// Which edge is dragged and by how many millimetres.
struct TrecNbx4SymbolResizeInfo
{
    TNbx4SymbolResizeType ResizeType = srtToRight;
    float LengthDelta = 0.0f;

    void Initialize(TNbx4SymbolResizeType AResizeType, float ALengthDelta)
    {
        ResizeType = AResizeType;
        LengthDelta = ALengthDelta;
    }
    void SetToDefault() { Initialize(srtToRight, 0.0f); }
    bool IsToLeft() const { return ResizeType == srtToLeft; }
    bool IsToRight() const { return ResizeType == srtToRight; }
    bool IsToTop() const { return ResizeType == srtToTop; }
    bool IsValid() const { return LengthDelta != 0.0f; }
};

// ---- Bar numbers ----------------------------------------------------------------------------

struct TrecNbx4BarNumberStyle
{
    float PosYCoef = -2.0f;
    float ScaleXY = 1.0f;
    bool bOcupy = false;
    int32_t FrameType = 1;
    int32_t DigitCount = 2;

    void SetToDefault() { *this = TrecNbx4BarNumberStyle(); }
};

struct TrecNbx4BarNumberMode
{
    bool bEveryLine = false;
    int32_t EveryCount = 5;
    int32_t Start = 1;

    void SetToDefault() { *this = TrecNbx4BarNumberMode(); }
};

// ---- Positions inside a note ----------------------------------------------------------------

// A basic symbol and one of its right lines (used by the temporary voice).
struct TrecNbx4NormalIndexAndRightlineIndex
{
    int32_t ASymbolIndex = 0;
    int32_t ARightlineIndex = 0;
};

// ---- Often-used attachments -----------------------------------------------------------------

// One glyph of the music font offered as an attachment: its names, the glyph, where it stands
// (in digit widths and heights), its transform and the sides of the note it takes room on.
struct TrecNbx4CoreFontAttachmentsSymbolInfoItem
{
    QString ShortName;
    QString DetailName;
    TrecNbx4CoreFontSymbolInfoItem FontInfo;
    TGPPointF OffsetCoef;
    TrecNbx4SymbolTransform2 Transform;
    TNbx4AttachmentsOcupyTypes Ocupy;

    // Empty names, no offset, the plain transform, room taken above and below; the glyph stays.
    void SetToDefault();
};

using PNbx4CoreFontAttachmentsSymbolInfoItem = TrecNbx4CoreFontAttachmentsSymbolInfoItem *;
