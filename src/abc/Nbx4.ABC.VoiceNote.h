#pragma once
// The note of the voice: its text is a run of pieces (arc starts, articulations, grace notes, the
// pitch or chord, the duration marks, control options, arc ends) that the reader walks from left to
// right; each piece read keeps its own header so that an edit can replace the text of one piece.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.Pitches.h"

#include <QString>

#include <cstdint>
#include <vector>

// ---- What the voice text says about arcs and articulations ----------------------------------------

enum TNbx4ArcArrowStyle : uint8_t
{
    aasNone,
    aasArrow,
    aasDot,
    aasArrowAndDot,
    aasHorzLine
};

// The options written with one arc start: a tuplet number with its written span, a forced vertical
// offset and an arrow style. All default: a plain slur or tie, written "(".
struct TrecNbx4ArcABCInfo
{
    int32_t TupletNumber = 0; // 0: a plain slur or tie
    int32_t Duration = 0; // the tuplet's span written after ":"; 0: none
    float VertOffsetCoef = 0.0f; // in digit heights; 0: automatic
    TNbx4ArcArrowStyle ArrowStyle = aasNone;

    void SetToDefault() { *this = TrecNbx4ArcABCInfo(); }
    // "(", or the braced form "{(...}" holding just what is set.
    QString ToABCText_ArcStarting() const;
};

struct TrecNbx4ABCArcStartingsInfoItem
{
    int32_t Depth = 0; // counted outward from the note: the start written last has depth 0
    TrecNbx4ArcABCInfo ABCInfo;
    TRkRange TextRange; // the text of this start mark
};

struct TrecNbx4ArticulationInfoItem
{
    TNbx4Articulation Articulation = mfsaDunYin;
    TRkRange TextRange;

    void Initialize(TNbx4Articulation AArticulation, const TRkRange &ATextRange)
    {
        Articulation = AArticulation;
        TextRange = ATextRange;
    }
};

using TNbx4ABCArcStartingsInfoItems = std::vector<TrecNbx4ABCArcStartingsInfoItem>;
using TNbx4ArticulationInfoItems = std::vector<TrecNbx4ArticulationInfoItem>;

// The articulations a group may name (ABC_DataToText_ArticulationName), read in any letter case.
inline constexpr int32_t Nbx4ArticulationCount = 8;

// ---- Parse records of the pieces of a note ------------------------------------------------------

// Each piece has its own header (Nbx4.ABC.SymbolCommon.h), valid only when the piece was read.
struct TrecNbx4ABCParseInfo_Note_ArcStartings
{
    TrecNbx4ABCParseInfo_PieceHeader Header;
    TNbx4ABCArcStartingsInfoItems Value;
    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.clear();
    }
};

struct TrecNbx4ABCParseInfo_Note_Articulations
{
    TrecNbx4ABCParseInfo_PieceHeader Header;
    TNbx4ArticulationInfoItems Value;
    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.clear();
    }
};

struct TrecNbx4ABCParseInfo_Note_Grace
{
    TrecNbx4ABCParseInfo_PieceHeader Header;
    TNbx4PitchArray Value; // the grace pitches
    TNbx4PitchArray Value2; // the pitches after ";" in the group
    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.clear();
        Value2.clear();
    }
};

struct TrecNbx4ABCParseInfo_Note_Pitches
{
    TrecNbx4ABCParseInfo_PieceHeader Header;
    TNbx4PitchArray Value; // one pitch, or the chord's pitches in written order
    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.clear();
    }
};

struct TrecNbx4ABCParseInfo_Note_Duration
{
    TrecNbx4ABCParseInfo_PieceHeader Header;
    TNbx4Duration Value = sd4th;
    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value = sd4th;
    }
};

struct TrecNbx4ABCParseInfo_Note_ArcEndings
{
    TrecNbx4ABCParseInfo_PieceHeader Header;
    int32_t Value = 0; // the number of arcs ending at the note
    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value = 0;
    }
};

// One note of the voice. The common header (the whole note, the tokens of all pieces in text
// order) is its base.
struct TrecNbx4ABCParseInfo_Note : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4ABCParseInfo_Note_ArcStartings ArcStartings;
    TrecNbx4ABCParseInfo_Note_Articulations Articulations;
    TrecNbx4ABCParseInfo_Note_Grace Grace;
    TrecNbx4ABCParseInfo_Note_Pitches Pitches;
    TrecNbx4ABCParseInfo_Note_Duration Duration;
    TrecNbx4ABCParseInfo_SymbolControlOptions ControlOptions;
    TrecNbx4ABCParseInfo_Note_ArcEndings ArcEndings;

    void SetToInvalid();
};

// ---- Readers ------------------------------------------------------------------------------------
// Each reads at the start of ARange; ALast is the last character read (-1 on failure).

// One note. Without any duration mark the note is a quarter (sd4th).
bool ABC_SymbolNote_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Note &AInfo, int32_t &ALast);
// The whole text reads as exactly one note, nothing before or after it.
bool ABC_SymbolNote_TextIsOneNote(const QString &AText);

// The pitches of the text read as one note; empty when it is no note.
TNbx4PitchArray Pitches_FromABCText(const QString &AText);

// One pitch: accidental marks, a digit 0..7 (or a drum note "x"/"X" with its character), octave marks.
bool ABC_SymbolNote_ParsePitch(const QString &AText, const TRkRange &ARange, TrecNbx4Pitch &APitch, int32_t &ALast);
// Pitches one after the other, up to the first character that starts none; at least one.
bool ABC_SymbolNote_ParsePitches(
    const QString &AText, const TRkRange &ARange, TNbx4PitchArray &APitches, int32_t &ALast);
// "[" pitches "]"; ALast is the "]". Text after the last pitch inside the brackets is ignored.
bool ABC_SymbolNote_ParseChord(const QString &AText, const TRkRange &ARange, TNbx4PitchArray &APitches, int32_t &ALast);
// A run of "_"/"j" and "."/"f" marks, or a run of "-"/"z" marks.
bool ABC_SymbolNote_ParseDuration(
    const QString &AText, const TRkRange &ARange, TNbx4Duration &ADuration, int32_t &ALast);
// A run of ")"; the count is the number of arcs ending.
bool ABC_SymbolNote_ParseArcEndings(const QString &AText, const TRkRange &ARange, int32_t &ACount, int32_t &ALast);
// A run of arc starts: "(" and "{(...}" groups. Depths are counted from the last start (0) outward.
bool ABC_SymbolNote_ParseArcStartings(
    const QString &AText, const TRkRange &ARange, TNbx4ABCArcStartingsInfoItems &AItems, int32_t &ALast);
// The inside of an arc-start group, beginning with "(": tuplet[:duration], offset, arrow style.
bool ABC_SymbolNote_ParseArcABCInfo(const QString &AText, const TRkRange &ARange, TrecNbx4ArcABCInfo &AInfo);
// The inside of a grace group: pitches, optionally ";" and more pitches.
bool ABC_SymbolNote_ParseGracePitches(
    const QString &AText, const TRkRange &ARange, TNbx4PitchArray &APitches, TNbx4PitchArray &APitches2);
// The inside of an articulation group: names separated by ","; unknown names are skipped, at least
// one must be known.
bool ABC_SymbolNote_ParseArticulations(
    const QString &AText, const TRkRange &ARange, TNbx4ArticulationInfoItems &AItems);

// What a "{...}" group standing in a note holds, tried in this order.
enum TNbx4ABCNoteBraceGroupType : uint8_t
{
    nbgtUnmatched, // no matching "}"
    nbgtEmpty,
    nbgtArcStarting,
    nbgtGrace,
    nbgtArticulations,
    nbgtControlOptions,
    nbgtOther
};
// Classifies the group that starts with the "{" at ARange's start; AGroupLast is its "}".
TNbx4ABCNoteBraceGroupType ABC_SymbolNote_ClassifyBraceGroup(
    const QString &AText, const TRkRange &ARange, int32_t &AGroupLast);
