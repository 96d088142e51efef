#pragma once
// The document options: every option that shapes the engraving and layout of one document. The
// program keeps exactly one record, Nbx4Globals().DocOptions; each build of the score resets it to
// its defaults and then applies the document's .Options section.
//
// Most placement values are coefficients: horizontal ones count widths of the normal-style digit,
// vertical ones its height. Paper sizes, margins and the arc length limit are millimetres.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.GDIPlus.Types.h"

#include <array>
#include <cstdint>
#include <memory>

// The graphics of the GDI+ layer (foundation-gfx). This record only holds references to it; the
// functions that set and use them live in that layer (Nbx4.Basic.CurrGraphics.h).
class TGPGraphics;

// ---- Enumerations ---------------------------------------------------------------------------

// The face of the digit glyphs of the music font.
enum TNbx4DigitFace : uint8_t
{
    dfFace0,
    dfFace1,
    dfFace2,
    dfFace3
};

// The main note style, 0..7 (index of the note-style table).
using TNbx4NoteMainStyle = uint8_t;

enum TNbx4SymbolArcShape : uint8_t
{
    assEllipseFill,
    assEllipseStroke,
    assFlatFill,
    assFlatStroke
};

// When an arc of an ellipse shape is drawn flat instead.
enum TNbx4CaseForArcConvertToFlat : uint8_t
{
    cfactfNever,
    cfactfWrap,
    cfactfWrapOrOverMeasure,
    cfactfWrapOrOverLength,
    cfactfWrapOrOverMeasureAndOverLength
};

enum TNbx4LyricCompressType : uint8_t
{
    lctNormal,
    lctCompressX,
    lctCompressY
};

enum TNbx4PaperSize : uint8_t
{
    psA4,
    psA3,
    psB5,
    psOther
};

// How the notes of a chord share their underlines, dots and dashes.
enum TNbx4ChordRightDurationStyle : uint8_t
{
    crdsAllNoCommon,
    crdsAllCommon_AllMiddle,
    crdsAllCommon_AllBottom,
    crdsLineCommon_DotNoCommon
};

// Presets of the horizontal spacing.
enum TNbx4HorzSpacingFavorites : uint8_t
{
    hsfVeryNarrow,
    hsfNarrow,
    hsfNormal,
    hsfWidely,
    hsfVeryWidely,
    hsfLinear,
    hsfSameGap
};

// ---- Parameter records ----------------------------------------------------------------------

struct TrecNbx4DocOptionsParam_Paper
{
    float Width = 210.0f;
    float Height = 297.0f;
    float MarginLeft = 20.0f;
    float MarginRight = 20.0f;
    float MarginTop = 20.0f;
    float MarginBottom = 20.0f;

    void Initialize(
        float AWidth, float AHeight, float AMarginLeft, float AMarginRight, float AMarginTop, float AMarginBottom);
    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Paper(); }
    // All six values positive and room left for the layout in both directions.
    bool Check() const;

    // Geometry in millimetres, the paper's top-left corner at the origin.
    TGPRectF GetPaperRect() const;
    TGPSizeF GetSize() const;
    float GetLayoutLeft() const { return MarginLeft; }
    float GetLayoutTop() const { return MarginTop; }
    float GetLayoutRight() const { return Width - MarginRight; }
    float GetLayoutBottom() const { return Height - MarginBottom; }
    float GetLayoutWidth() const { return Width - MarginLeft - MarginRight; }
    float GetLayoutHeight() const { return Height - MarginTop - MarginBottom; }
    TGPRectF GetLayoutRect() const;
    TGPPointF GetLayoutCenter() const;
    // A4, B5 or A3 in either orientation (within 0.01 mm), else psOther landscape when wider than high.
    void GetPaperSizeAndOrientation(TNbx4PaperSize &APaperSize, bool &bLandscape) const;

    // Exact comparisons with the defaults.
    bool IsDefault_Width() const;
    bool IsDefault_Height() const;
    bool IsDefault_MarginLeft() const;
    bool IsDefault_MarginRight() const;
    bool IsDefault_MarginTop() const;
    bool IsDefault_MarginBottom() const;
    bool IsDefault_AfterHeight() const; // the four margins
    bool IsDefault_All() const;
    bool operator==(const TrecNbx4DocOptionsParam_Paper &) const = default;
};

struct TrecNbx4DocOptionsParam_Digit
{
    TNbx4DigitFace Face = dfFace0;
    float Height = 3.0f; // mm
    float WHRatio = 0.8f; // width / height

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Digit(); }
    bool IsScript() const { return Face == dfFace3; }
    bool operator==(const TrecNbx4DocOptionsParam_Digit &) const = default;
};

// The advance-width model: how much horizontal room a note of a given length gets, as a coefficient
// of the digit width. A power law of the duration, or a table at eight durations.
struct TrecNbx4DocOptionsParam_HorzSpacing_AWCoef
{
    static constexpr int32_t TableCount = 8;
    // The durations of the table entries, in quarter notes: 16th, 8th, dotted 8th, quarter, dotted
    // quarter, half, dotted half, whole.
    static constexpr std::array<float, TableCount> TableKeys = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f};

    bool bUseAWCoefTable = false;
    TNbx4Duration RefDuration = sd16th;
    float RefAWCoef = 1.3f;
    float PowerFactor = 0.6f;
    std::array<float, TableCount> AWCoefTable {};

    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef() { AutoUpdateAWCoefTable(); }
    void SetToDefault() { *this = TrecNbx4DocOptionsParam_HorzSpacing_AWCoef(); }

    // Advance-width coefficient of a duration given in quarter notes.
    float GetAWCoef(float ADV) const;
    float GetAWCoef_FromParams(float ADV) const;
    float GetAWCoef_FromTable(float ADV) const;
    void AutoUpdateAWCoefTable();
    // Every entry at least 1 and none smaller than the one before it.
    bool CheckAWCoefTable() const;
    bool IsFullLinear() const;

    // Wider spacing for a factor above 1.
    void AdjustForParam(float AFactor);
    void AdjustForTable(float AFactor);
    void AdjustScale(bool bInverse, float AFactor);
    bool operator==(const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &) const = default;
};

// Minimum gaps between neighbours, in digit widths.
struct TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef
{
    float Note_Note = 0.0f;
    float Note_Note_FullBeat = 1.0f;
    float Note_Note_NonFullBeat_To4th = 0.7f;
    float Note_Barline = 1.0f;
    float Note_Other = 0.5f;
    bool bNoteBarlineGapIsFixed = true;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef(); }
    void Scale(float AFactor);
    void AdjustScale(bool bInverse, float AFactor);
    bool operator==(const TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &) const = default;
};

// Vertical gaps, in digit heights.
struct TrecNbx4DocOptionsParam_VertSpacing
{
    float GapCoef_TitleBlock_Score = 1.0f;
    float GapCoef_Score_Lyric = 0.3f;
    float GapCoef_Lyric_Lyric = 0.2f;
    float GapCoef_Lyric_Score = 2.0f;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_VertSpacing(); }
    bool operator==(const TrecNbx4DocOptionsParam_VertSpacing &) const = default;
};

// How far lines and pages may be stretched to fill the layout width and height.
struct TrecNbx4DocOptionsParam_FitFactor
{
    float MaxFactorForFitWidth = 3.0f;
    bool bFitWidthForLastLine = true;
    float MaxFactorForFitHeight = 2.0f;
    bool bFitHeightForLastPage = true;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_FitFactor(); }
    bool operator==(const TrecNbx4DocOptionsParam_FitFactor &) const = default;
};

struct TrecNbx4DocOptionsParam_Arc
{
    TNbx4SymbolArcShape DefaultShape = assEllipseFill;
    TNbx4CaseForArcConvertToFlat CaseForConvertToFlat = cfactfWrapOrOverMeasureAndOverLength;
    float MaxLengthForConvertToFlat = 20.0f; // mm
    float GapCoefY_Arc_Underlay = 0.4f;
    float GapCoefY_Arcs = 0.2f;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Arc(); }
    // The shape of an arc that may wrap to the next line, cross a measure and has a length in mm.
    TNbx4SymbolArcShape GetArcShape(bool bWrapToNextLine, bool bOverMeasure, float ALength) const;

    // The shape and case exactly, the lengths and coefficients within 0.01.
    bool IsDefault_DefaultShape() const;
    bool IsDefault_CaseForConvertToFlat() const;
    bool IsDefault_MaxLengthForConvertToFlat() const;
    bool IsDefault_GapCoefY_Arc_Underlay() const;
    bool IsDefault_GapCoefY_Arcs() const;
    bool IsDefault_After_MaxLengthForConvertToFlat() const; // the two gap coefficients
    bool IsDefault_After_DefaultShape() const; // the four fields after the shape
    bool IsDefault_All() const;
    bool operator==(const TrecNbx4DocOptionsParam_Arc &) const = default;
};

struct TrecNbx4DocOptionsParam_Accomp
{
    TNbx4NoteSubStyle NoteSubStyle = nssNormal;
    bool bAccompMarkerBreakUnderline = false;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Accomp(); }
    bool operator==(const TrecNbx4DocOptionsParam_Accomp &) const = default;
};

struct TrecNbx4DocOptionsParam_Chord_NoteSpacing
{
    bool bGapMode = false;
    float SpacingCoef_GapMode = 0.4f;
    float SpacingCoef_NonGapMode = 1.7f;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Chord_NoteSpacing(); }
    // "%s, %.2f, %.2f" of the flag and the two coefficients.
    QString ToABCText() const;
    bool operator==(const TrecNbx4DocOptionsParam_Chord_NoteSpacing &) const = default;
};

struct TrecNbx4DocOptionsParam_Chord
{
    TNbx4NoteSubStyle NoteSubStyle = nssZip;
    bool bUseCommonRightDuration = true;
    float CommonRightDurationPosYCoef = 0.5f;
    TrecNbx4DocOptionsParam_Chord_NoteSpacing NoteSpacing;
    bool bEnableSamePitch = false;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Chord(); }
    TNbx4ChordRightDurationStyle GetChordRightDurationStyle() const;
    void SetChordRightDurationStyle(TNbx4ChordRightDurationStyle AStyle);
    bool operator==(const TrecNbx4DocOptionsParam_Chord &) const = default;
};

// Placement of drum characters, in digit widths and heights.
struct TrecNbx4DocOptionsParam_DrumPitchChar
{
    TGPPointF ExternalFont_OffsetCoef {0.0f, -0.1f};
    TGPPointF CoreFont_OffsetCoef {0.0f, 0.0f};
    float CoreFont_Scale = 1.0f;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_DrumPitchChar(); }
    bool operator==(const TrecNbx4DocOptionsParam_DrumPitchChar &) const = default;
};

struct TrecNbx4DocOptionsParam_Lyric
{
    bool bCompressBiaoDian = true; // compress punctuation
    float GapBetweenLyrics = 0.0f;
    float GapBetweenEnglishLyrics = 1.0f;
    TNbx4LyricCompressType CompressType = lctNormal;

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_Lyric(); }
    bool operator==(const TrecNbx4DocOptionsParam_Lyric &) const = default;
};

struct TrecNbx4DocOptionsParam_SpecialMeter
{
    bool bUCDVIs4thDotForMeter38 = true; // in 3/8 the rhythm-pattern beat is a dotted quarter

    void SetToDefault() { *this = TrecNbx4DocOptionsParam_SpecialMeter(); }
    bool operator==(const TrecNbx4DocOptionsParam_SpecialMeter &) const = default;
};

// ---- The document options -------------------------------------------------------------------

struct TrecNbx4DocOptions
{
    static constexpr int32_t ArticulationCount = 8;

    int32_t tttt = 0; // scratch values without meaning
    int32_t tttt2 = 0;
    int32_t tttt3 = 0;
    bool bAutoBeam = true;
    // The current destination graphics and the one before it: a stack one level deep that text
    // measuring and path building use when they have no graphics of their own.
    std::shared_ptr<TGPGraphics> DestGraphics_Now;
    std::shared_ptr<TGPGraphics> DestGraphics_Old;
    TrecNbx4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecNbx4DocOptionsParam_Paper Param_Paper;
    TNbx4NoteMainStyle NoteMainStyle_Default = 0;
    TNbx4NoteSubStyle NoteSubStyle_Default = nssNormal;
    TrecNbx4DocOptionsParam_Digit Param_MainDigit;
    bool bSubStyleSmallSizeIsItalic = false;
    float SubStyleSmallSizeScaleXY = 0.85f;
    float SubStyleChordScaleX = 1.0f;
    float SubStyleChordScaleY = 0.7f;
    float SubStyleGraceScaleXY = 0.65f;
    float Accidental_HeightCoef = 1.2f; // accidental height / digit height
    float Accidental_WHRatio = 0.35f; // accidental width / its height
    TGPPointF Accidental_PosCoef {-0.6f, -0.8f};
    TGPPointF RightDot_DefaultPosCoef {0.9f, -0.4f};
    bool RightDot_HorzPosAdjustable = false;
    float RightLine_SpacingCoef_Default = 1.0f;
    TGPPointF Grace_PosCoef {0.1f, 0.0f};
    TrecNbx4DocOptionsParam_Chord Param_Chord;
    float BarlineHeightCoef_Top = 1.6f;
    float BarlineHeightCoef_Bottom = 0.5f;
    std::array<float, ArticulationCount> ArticulationScales {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float ArticulationPosCoefY = -0.3f;
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecNbx4DocOptionsParam_FitFactor Param_FitFactor;
    bool HorzSpacing_IgnoreLockedAWCoef = true;
    TrecNbx4DocOptionsParam_Lyric Param_Lyric;
    TrecNbx4DocOptionsParam_VertSpacing Param_VertSpacing;
    bool bFirstLineLyricGapYIsRelToBaseline = false;
    float TitleBlock_HeightForLayout = 0.0f;
    TrecNbx4DocOptionsParam_Arc Param_Arc;
    TrecNbx4DocOptionsParam_Accomp Param_Accomp;
    TrecNbx4DocOptionsParam_SpecialMeter Param_SpecialMeter;
    float FangZiGapCoefY_Barline = 0.3f;
    float FangZiGapCoefY_Arc = 0.5f;

    // Every option to its default; the two graphics references stay as they are.
    void SetToDefault();
    void SetToDefault_ArticulationScales() { ArticulationScales.fill(1.0f); }
    float GetArticulationScale(TNbx4Articulation AArticulation) const;

    // The normal-style digit: width = height x width ratio, in mm.
    TGPSizeF GetNormalStyleDigitSize() const;

    // Layout geometry of the paper, in mm. The title-block forms take the application's gap kept
    // free on the left and right of a title block.
    TGPRectF GetLayoutRect() const { return Param_Paper.GetLayoutRect(); }
    float GetLayoutWidth() const { return Param_Paper.GetLayoutWidth(); }
    float GetLayoutHeight() const { return Param_Paper.GetLayoutHeight(); }
    TGPRectF GetLayoutRectForTitleBlock(float AGapForTitleBlock) const;
    TGPRectF GetLayoutRectForTitleBlock_Page(float AGapForTitleBlock) const;
    TGPRectF GetLayoutRectForTitleBlock_Preview() const;

    // Spacing of lyric lines. The line spacing of the lyric font comes from the music font, so the
    // total and the coefficient take it as an argument.
    float GetLyricTextLineExtraSpacing() const;
    float GetLyricTextLineTotalSpacing(float ALyricLineSpacing) const;
    float GetLyricTextLineSpacingCoef(float ALyricLineSpacing) const;
    bool operator==(const TrecNbx4DocOptions &) const = default;
};

// ---- Coefficient helpers on the program's document options ----------------------------------

TGPSizeF DocOptions_GetNormalStyleDigitSize();
TGPSizeF DocOptions_GetDigitSize();
float DocOptions_CoefXToLength(float ACoef);
float DocOptions_CoefYToLength(float ACoef);
// Lengths to coefficients give 0 while the digit size is 0 (a dialog's preview may set it so).
float DocOptions_LengthToCoefX(float ALength);
float DocOptions_LengthToCoefY(float ALength);
TGPPointF DocOptions_CoefPtToPt(const TGPPointF &ACoefPt);
TGPPointF DocOptions_PtToCoefPt(const TGPPointF &APt);
// The step of the advance-width grid in mm: the digit width times the run-time grid coefficient.
float DocOptions_GetAWGridStep();
// The coefficient step of a grid or step action at x AX (mm), in normal digit widths; 0 for the
// other actions. The actions are declared with the control options (Nbx4.ABC.SymbolCommon.h).
enum TNbx4InlineChangeAction_AWCoef : uint8_t;
float GetDeltaCoef_ForInlineChangeAction(TNbx4InlineChangeAction_AWCoef AAction, float AX);

// ---- Horizontal-spacing presets -------------------------------------------------------------

void GetHorzSpacingFavoriteParams(TNbx4HorzSpacingFavorites APreset, TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap);
void AdjustHorzSpacingParamsScale(bool bInverse, TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &AAW,
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &AGap, float AFactor);
