#pragma once
// The info items the score buffer (and the temporary voice) keeps about groups of basic symbols:
// arcs, measures, lines, volta brackets and systems. Ranges index the basic symbols, measures or
// lines; Y values are page millimetres.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Symbol.Common.CalcInfo.h"

#include <QString>

#include <cstdint>
#include <vector>

// ---- Arcs -----------------------------------------------------------------------------------

struct TrecNbx4ArcInfoItem
{
    TRkRange BasicIndexRange;
    int32_t Depth_Start = -1;
    int32_t Depth_End = -1;
    TrecNbx4ArcABCInfo ABCInfo;
    bool bTie = false;
    bool bWrap = false; // the arc goes on on the next line
    int32_t LineIndex_Start = 0;
    int32_t LineIndex_End = 0;
    // Attach items drawing the whole arc, or its parts on the first and on the last line.
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;

    // Everything but the line indexes.
    void SetToDefault();
    int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
    bool WithTuplet() const { return ABCInfo.TupletNumber > 0; }
    bool IsForceVertLocation() const { return ABCInfo.VertOffsetCoef != 0.0f; }
};

using PNbx4ArcInfoItem = TrecNbx4ArcInfoItem *;

// ---- Measures -------------------------------------------------------------------------------

// How far the durations of a measure are from its meter.
enum TNbx4DVErrorType : uint8_t
{
    detFine,
    detMaybe,
    detError,
    detBigError
};

using TNbx4MeterArray = std::vector<TrecNbx4Meter>;

struct TrecNbx4MeasureInfoItem
{
    TRkRange BasicIndexRange;
    TrecNbx4Meter Meter; // written for this measure's part
    TrecNbx4Meter Meter_System; // of the system
    TNbx4MeterArray Meters_System; // of every part of the system
    float DVSum = 0.0f; // quarter notes in the measure
    TNbx4DVErrorType ErrorType = detFine;

    // The durations fill the meter: always for the free meter and for an empty measure, never for
    // an invalid meter.
    bool bDVSumIsFull() const;
    bool bWithDVError() const { return !bDVSumIsFull(); }
    // The same against the system's meter, without the validity test.
    bool bDVSumIsFull_System() const;
    // The first and the last measure of a piece may be incomplete (an upbeat and its rest).
    bool bWithDVError_System(bool bFirstOrLastMeasure) const;
    TNbx4DVErrorType GetErrorType(bool bFirstOrLastMeasure) const;
};

// ---- Lines ----------------------------------------------------------------------------------

struct TrecNbx4LineInfoItem
{
    TRkRange BasicIndexRange;
    TRkRange MeasureIndexRange;
    bool bWithReturn = false; // the line ends with a Return symbol
    float BaselineY = 0.0f;
    // Offsets from the baseline
    float VertOffset_BasicSymbol_Top = 0.0f;
    float VertOffset_BasicSymbol_Bottom = 0.0f;
    float VertOffset_FirstLyricLine = 0.0f;
    TrecNbx4CalcInfo_BoundsInfo Bounds;
    int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
    int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
    float ZoomFactor = 1.0f;

    void SetToDefault() { *this = TrecNbx4LineInfoItem(); }
    bool IsEmpty() const { return MeasureIndexRange.IsInvalidOrEmpty(); }
    // The basic symbols without the closing Return; invalid for an empty line.
    TRkRange GetBasicIndexRangeExcludeReturn() const;
    // Where barlines begin and end, from the document's barline height coefficients.
    float GetBarlineTop() const;
    float GetBarlineBottom() const;
    float GetBoundsTop() const { return Bounds.Layout.GetTop(); }
    float GetBoundsBottom() const { return Bounds.Layout.GetBottom(); }
    // The offset from the baseline of a lyric verse (0-based): the first lyric line, then one
    // lyric line spacing (the lyric font's line spacing and the document's extra gap) per verse.
    float GetLyricOffsetY(int32_t AVerseNumber) const;
};

using PNbx4LineInfoItem = TrecNbx4LineInfoItem *;

// ---- Volta brackets -------------------------------------------------------------------------

struct TrecNbx4FangZiInfoItem
{
    TRkRange MeasureIndexRange; // the measures under the bracket
    QString Text_ABC; // the text as written, escapes not decoded
    bool bWrap = false; // first and last measure on different lines
    TRkRange BasicIndexRange_Full; // start symbol to the last basic symbol of the last measure
    TRkRange BasicIndexRange_Left; // of a wrapped bracket: its part on the first line (Return excluded)
    TRkRange BasicIndexRange_Right; // and on the last line
    bool bFangZiStartIsAtLineStart = false;
    bool bFangZiEndIsAtLineEnd = false;
    bool bFangZiStartWithOtherFangZiEndAtThisLine = false;
    bool bFangZiEndWithOtherFangZiStartAtThisLine = false;
    // The highest point (most negative Y, at most 0) of the arcs on the bracket's line(s).
    float ArcsTopAtLine_Full = 0.0f;
    float ArcsTopAtLine_Left = 0.0f;
    float ArcsTopAtLine_Right = 0.0f;
    int32_t AttachIndex_Full = -1;
    int32_t AttachIndex_Left = -1;
    int32_t AttachIndex_Right = -1;

    // Everything but the three arc tops.
    void SetToDefault();
    int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
};

// ---- Systems --------------------------------------------------------------------------------

struct TrecNbx4SystemLineInfoItem
{
    int32_t AttachIndex_Brace = -1;
    TRkRange LineIndexRange;
    int32_t MaxMeasureCount_Line = 0;
    int32_t MinMeasureCount_Line = 0;
    TRkRange MeasureIndexRange_Normal;
    TRkRange MeasureIndexRange_System;
    TNbx4IntegerArray NonEmptyLineArray; // the line index of each part
    TNbx4MeterArray MeasureMeterArray;

    int32_t GetPartsCount() const { return int32_t(NonEmptyLineArray.size()); }
    bool IsSinglePart() const { return GetPartsCount() == 1; }
    bool IsMultiParts() const { return GetPartsCount() > 1; }
    // -1 when the part or line is not in the system.
    int32_t GetLineIndex(int32_t APartIndex) const;
    int32_t GetPartIndex(int32_t ALineIndex) const;
    int32_t GetFirstNonEmptyLine() const;
    int32_t GetLastNonEmptyLine() const;
    // 4/4 for a system without meters.
    TrecNbx4Meter GetMeterForLastMeasure() const;
};

using PNbx4SystemLineInfoItem = TrecNbx4SystemLineInfoItem *;
