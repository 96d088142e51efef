#pragma once
// Styles of pure notes: how big the satellites of a numbered note are (accidental, octave dots,
// underlines, right dots and dashes) and how far they sit from the digit, as coefficients of the
// digit's height H or width W. The program keeps one table of 8 main styles by 8 sub-styles
// (Nbx4Globals().PureNoteStyles), rebuilt from the document options whenever they change.
//
// Coordinates are millimetres, X to the right, Y downward. A note's origin is the bottom centre of
// its digit: the digit spans X from -W/2 to W/2 and Y from -H to 0.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.GDIPlus.Types.h"

#include <array>
#include <cstdint>

struct TrecNbx4PureNoteStyle;

// ---- Style index ----------------------------------------------------------------------------

// Selects one record of the style table: a main style and a sub-style, each 0..7.
struct TrecNbx4NoteStyleIndex
{
    TNbx4NoteMainStyle MainStyle = 0;
    TNbx4NoteSubStyle SubStyle = nssNormal;

    static TrecNbx4NoteStyleIndex Create(TNbx4NoteMainStyle AMainStyle, TNbx4NoteSubStyle ASubStyle)
    {
        return TrecNbx4NoteStyleIndex {AMainStyle, ASubStyle};
    }
    void Initialize(TNbx4NoteMainStyle AMainStyle, TNbx4NoteSubStyle ASubStyle)
    {
        MainStyle = AMainStyle;
        SubStyle = ASubStyle;
    }
    void SetToDefault() { Initialize(0, nssNormal); }
    bool IsValid() const { return MainStyle <= 7 && SubStyle <= 7; }
    bool operator==(const TrecNbx4NoteStyleIndex &) const = default;

    // The selected record of the program's table (a programming fault when not valid).
    const TrecNbx4PureNoteStyle *GetStylePtr() const;
    TGPSizeF GetDigitSize() const;
};

// ---- One style ------------------------------------------------------------------------------

// All lengths in mm. A coefficient "of H" is multiplied by the digit height, "of W" by its width.
// A fresh record is all zeros: the table holds zeros until its first rebuild.
struct TrecNbx4PureNoteStyle
{
    TNbx4DigitFace DigitFace = dfFace0;
    float DigitHeight = 0.0f; // H
    float DigitWHRatio = 0.0f; // W / H
    bool bItalic = false; // the note's paths are slanted
    float AccidentalHeightCoef = 0.0f; // of H
    float AccidentalWHRatio = 0.0f; // accidental width / its height
    TGPPointF AccidentalPosCoef; // of W and H: the accidental's right edge, at its vertical centre
    float OctaveDotSizeCoef = 0.0f; // of H: diameter
    float OctaveDotsGapCoef = 0.0f; // of H: centre to centre
    float OctaveDotHigh_Digit_GapCoef = 0.0f; // of H: digit top to the first high dot's centre
    float OctaveDotLow_Digit_GapCoef = 0.0f; // of H: digit bottom to the first low dot's centre
    float UnderLineHeightCoef = 0.0f; // of H: thickness
    float UnderLineWidthCoef = 0.0f; // of W: length
    float UnderLinesGapCoef = 0.0f; // of H: centre to centre
    float UnderLine_Digit_GapCoef = 0.0f; // of H: digit bottom to the first underline's centre
    float UnderLine_OctaveDotLow_GapCoef = 0.0f; // of H: last underline's centre to the first low dot's
    float RightDotSizeCoef = 0.0f; // of H: diameter
    TGPPointF RightDotPosCoef; // of W and H: centre of the first right dot
    float RightDotsGapCoef = 0.0f; // step between right dots (of H here, of W in a drawn note)
    float RightLineHeightCoef = 0.0f; // of H: thickness of a dash
    float RightLineWidthCoef = 0.0f; // of W: length of a dash
    float RightLinesGapCoef = 0.0f; // of W: step between dashes

    // ---- Measures
    TNbx4DigitFace GetDigitFace() const { return DigitFace; }
    float GetDigitHeight() const { return DigitHeight; }
    bool GetbItalic() const { return bItalic; }
    float GetDigitWidth() const { return DigitHeight * DigitWHRatio; }
    TGPSizeF GetDigitSize() const { return TGPSizeF {GetDigitWidth(), DigitHeight}; }
    float GetAccidentalHeight() const { return DigitHeight * AccidentalHeightCoef; }
    float GetAccidentalWidth() const { return GetAccidentalHeight() * AccidentalWHRatio; }
    TGPPointF GetAccidentalPos() const;
    float GetOctaveDotSize() const { return DigitHeight * OctaveDotSizeCoef; }
    float GetOctaveDotsGap() const { return DigitHeight * OctaveDotsGapCoef; }
    float GetOctaveDotHigh_Digit_Gap() const { return DigitHeight * OctaveDotHigh_Digit_GapCoef; }
    float GetOctaveDotLow_Digit_Gap() const { return DigitHeight * OctaveDotLow_Digit_GapCoef; }
    float GetUnderLineHeight() const { return DigitHeight * UnderLineHeightCoef; }
    float GetUnderLinesGap() const { return DigitHeight * UnderLinesGapCoef; }
    float GetUnderLine_Digit_Gap() const { return DigitHeight * UnderLine_Digit_GapCoef; }
    float GetUnderLine_OctaveDotLow_Gap() const { return DigitHeight * UnderLine_OctaveDotLow_GapCoef; }
    float GetUnderLineWidth() const { return GetDigitWidth() * UnderLineWidthCoef; }
    float GetRightDotSize() const { return DigitHeight * RightDotSizeCoef; }
    TGPPointF GetRightDotPos() const;
    float GetRightDotsGap() const { return DigitHeight * RightDotsGapCoef; }
    float GetRightDotsGapCoef() const { return RightDotsGapCoef; }
    float GetRightLineHeight() const { return DigitHeight * RightLineHeightCoef; }
    float GetRightLineWidth() const { return GetDigitWidth() * RightLineWidthCoef; }
    float GetRightLineY() const { return -DigitHeight / 2.0f; } // dashes sit on the digit's middle

    // ---- Element boxes relative to the note's origin; i counts from 0
    TGPRectF GetBounds_OctaveDotHigh(int32_t AIndex) const;
    // Below the last of AUnderlineCount underlines when there are any.
    TGPRectF GetBounds_OctaveDotLow(int32_t AIndex, int32_t AUnderlineCount) const;
    // Steps by GetRightDotsGap (of H) from GetRightDotPos.
    TGPRectF GetBounds_RightDot(int32_t AIndex) const;
    // With right dots the underline runs on to the right edge of the last of them.
    TGPRectF GetBounds_Underline(int32_t AIndex, int32_t ARightDotCount) const;
    bool operator==(const TrecNbx4PureNoteStyle &) const = default;
};

// ---- The table ------------------------------------------------------------------------------

using TNbx4PureNoteStyleRow = std::array<TrecNbx4PureNoteStyle, 8>; // by sub-style
using TNbx4PureNoteStyleTable = std::array<TNbx4PureNoteStyleRow, 8>; // by main style

// Records of the program's table. An index with either part above 7 is a programming fault
// (ENbx4Error "GetPureNoteStylePtr Assert Failure.").
const TrecNbx4PureNoteStyle *GetPureNoteStylePtr(const TrecNbx4NoteStyleIndex &AIndex);
const TrecNbx4PureNoteStyle *GetPureNoteStylePtr(TNbx4NoteMainStyle AMainStyle, TNbx4NoteSubStyle ASubStyle);
// The record of a main style with the sub-style the document options give chord notes.
const TrecNbx4PureNoteStyle *GetPureNoteStylePtr_Chord(TNbx4NoteMainStyle AMainStyle);

// Rebuilding from the program's document options: all 8 main styles, or one of them.
void UpdatePureNoteStyles();
void UpdatePureNoteStyle(TNbx4NoteMainStyle AMainStyle);

// ---- Building styles from document options --------------------------------------------------

// The normal sub-style: the digit and accidental from the options, fixed coefficients for the rest.
void SetPureNoteStyle_Normal(const TrecNbx4DocOptions &AOptions, TrecNbx4PureNoteStyle &AStyle);
// A sub-style scaled from the normal one by ASx horizontally and ASy vertically. Dots and the
// accidental scale by sqrt(ASx x ASy) in mm. With bRescaleUnderLines the underlines keep the
// normal style's thickness and gaps in mm; without it they shrink with the digit.
TrecNbx4PureNoteStyle DerivePureNoteStyle(
    const TrecNbx4PureNoteStyle &ANormal, float ASx, float ASy, bool AItalic, bool bRescaleUnderLines);
// All 8 sub-styles of one main style.
void SetPureNoteStyleRow(const TrecNbx4DocOptions &AOptions, TNbx4PureNoteStyleRow &ARow);
