#pragma once
// The layout results kept in every symbol (TNbx4Symbol::CalcInfo). The score buffer writes them
// while it builds and lays out the score; the symbol itself only reads them. Lengths are page
// millimetres, rectangles relative to the symbol's origin.

#include "MyUtils.Range.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4.GDIPlus.Types.h"
#include "Nbx4.Symbol.Common.AttachIndexArray.h"

#include <cstdint>
#include <vector>

using TNbx4IntegerArray = std::vector<int32_t>;

// Ink bounds and the bounds used for spacing.
struct TrecNbx4CalcInfo_BoundsInfo
{
    TGPRectF Black;
    TGPRectF Layout;

    void SetToDefault() { *this = TrecNbx4CalcInfo_BoundsInfo(); }
    void MyOffset(const TGPPointF &AOffset);
    void MyOffsetY(float AOffsetY);
    // Each rectangle takes in the matching one of the other record (GPRectF_Merge): bNoHorz leaves
    // the horizontal extent alone, bNoVert the vertical one.
    void MyUnion(const TrecNbx4CalcInfo_BoundsInfo &AValue, bool bNoHorz, bool bNoVert);
};

using PNbx4CalcInfo_BoundsInfo = TrecNbx4CalcInfo_BoundsInfo *;

// One group of symbols attached to a basic symbol: their attach indexes and their united bounds.
struct TrecNbx4CalcInfo_AttachmentsInfoItem
{
    TNbx4AttachIndexArray AttachIndexArray;
    TrecNbx4CalcInfo_BoundsInfo Bounds;

    void SetToDefault();
    void AddAttachIndexToArray(int32_t AAttachIndex) { AttachIndexArray.push_back(AAttachIndex); }
};

struct TrecNbx4CalcInfo_AttachmentsInfo
{
    TrecNbx4CalcInfo_AttachmentsInfoItem Lyrics;
    TrecNbx4CalcInfo_AttachmentsInfoItem Articulations;
    TrecNbx4CalcInfo_AttachmentsInfoItem Arcs;
    TrecNbx4CalcInfo_AttachmentsInfoItem FangZis;
    TrecNbx4CalcInfo_AttachmentsInfoItem Attachments;

    void SetToDefault();
    // Lyrics, articulations, arcs, voltas, attachments: their indexes in that order.
    TNbx4IntegerArray GetAllAttachIndexArray() const;
};

// The section of the score text a symbol comes from.
enum TNbx4SymbolABCTextInfoType : uint8_t
{
    spwabtNone,
    spwabtSectionVoice,
    spwabtSectionLyrics,
    spwabtSectionAttachments,
    spwabtSectionPage,
    spwabtReserved
};

// Where a symbol's text lies. One index serves all four sections; its reader names the section.
struct TrecNbx4CalcInfo_SymboABCTextInfo
{
    TNbx4SymbolABCTextInfoType aType = spwabtNone;
    int32_t BufferIndex = 0;
    int32_t SectionLyrics_VerseBufferPos = 0; // the syllable's position within its verse

    int32_t SectionVoice_BufferIndex() const { return BufferIndex; }
    int32_t SectionLyrics_VerseBufferIndex() const { return BufferIndex; }
    int32_t SectionAttachments_BufferIndex() const { return BufferIndex; }
    int32_t SectionPage_BufferIndex() const { return BufferIndex; }

    void InitializeForVoice(int32_t AVoiceBufferIndex);
    void InitializeForLyrics(int32_t APrefixIndex, int32_t AIndexWithinPrefix);
    void InitializeForAttachments(int32_t AAttachmentsBufferIndex);
    void InitializeForPage(int32_t APageBufferIndex);
    void SetToInvalid() { aType = spwabtNone; }
    bool IsAttachments() const { return aType == spwabtSectionAttachments; }
};

// Durations within the measure, in quarter notes.
struct TrecNbx4CalcInfo_DV
{
    float DV = 0.0f;
    float DVSumWithinMeasure_After = 0.0f; // from the measure start, this symbol included
    float DVSumWithinMeasure_Before = 0.0f;
    bool bAtFullBeat_After = false;
    bool bAtFullBeat_Before = false;

    void SetToDefault() { *this = TrecNbx4CalcInfo_DV(); }
};

// Whether an arc starts, ends or passes at a symbol.
enum TNbx4ArcPassType : uint8_t
{
    aptStart,
    aptEnd,
    aptPass
};

// A set of TNbx4ArcPassType, one bit per value.
struct TNbx4ArcPassTypes
{
    uint8_t Bits = 0;

    bool Include(TNbx4ArcPassType AType) const { return (Bits & (1u << AType)) != 0; }
    void Add(TNbx4ArcPassType AType) { Bits = uint8_t(Bits | (1u << AType)); }
    void Remove(TNbx4ArcPassType AType) { Bits = uint8_t(Bits & ~(1u << AType)); }
    bool IsEmpty() const { return Bits == 0; }
    bool operator==(const TNbx4ArcPassTypes &) const = default;
};

struct TrecNbx4CalcInfo_Arc
{
    TNbx4ArcPassTypes PassTypes;

    void SetToDefault() { PassTypes = TNbx4ArcPassTypes(); }
};

// The basic symbols an attached symbol spans, and its offset from the first of them.
struct TrecNbx4CalcInfo_WhenAsAttachSymbol
{
    int32_t SourceIndex = -1;
    int32_t SourceIndex2 = -1;
    TGPPointF AttachPosxxx;

    void SetToDefault() { *this = TrecNbx4CalcInfo_WhenAsAttachSymbol(); }
    TRkRange GetBasicIndexRange() const { return TRkRange::Create2(SourceIndex, SourceIndex2); }
};

// The fields are ordered for the passes over every symbol of a score: first what the layout reads
// of every symbol (durations, the symbol's bounds, its place as an attached symbol), then the rest,
// and last the members that own memory, kept together so that freeing a symbol touches few cache
// lines.
struct TrecNbx4SymbolCalcInfo
{
    TrecNbx4CalcInfo_DV DV;
    float ExtraBoundsForLyric_Left = 0.0f; // widening for a lyric wider than its note
    float ExtraBoundsForLyric_Right = 0.0f;
    TrecNbx4CalcInfo_BoundsInfo Bounds_Total; // with what is attached to it
    TrecNbx4CalcInfo_BoundsInfo Bounds_Self; // the symbol alone
    TrecNbx4CalcInfo_WhenAsAttachSymbol InfoWhenAsAttachSymbol;
    TrecNbx4SymbolBufferIndex SymbolBufferIndex;
    int32_t Key = 0;
    TrecNbx4CalcInfo_Arc Arc;
    bool bIsLyricVerseStart = false;
    TrecNbx4CalcInfo_SymboABCTextInfo SymbolABCTextInfo;
    // One MIDI note number per pitch, under Key; a note's few are held in place (no allocation).
    TRkSmallArray<uint8_t, 8> MidiNotes;
    TrecNbx4CalcInfo_AttachmentsInfo AttachmentsInfo;

    // Everything but SymbolBufferIndex and Key.
    void SetToDefault();
    // The highest point (smallest Y) of the symbol and its articulations; with its arcs too.
    float GetArticulationsTop() const;
    float GetArcsTop() const;
    // Bounds_Total from Bounds_Self and the groups of attached symbols. A Return symbol counts
    // 0.8 digit heights above its baseline whatever its own bounds; lyrics widen the total only
    // when they take room (bLyricOcupy), else they only make it taller.
    void Update_Bounds_Total(bool bLyricOcupy, bool bIsReturn);
};
