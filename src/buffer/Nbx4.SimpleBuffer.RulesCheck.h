#pragma once
// Records of the typesetting rules check: one record per kind of finding (what is wrong and where),
// each with its problem score, and the identity of a line of the health report.

#include "Nbx4.SimpleBuffer.Records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The identity of a line of the health report.
enum TNbx4RulesCheckResult_ErrorID : uint8_t
{
    rcreNone,
    rcreTitleBlock_SongNameScatterAlign,
    rcreTitleBlock_KeyAndMeters,
    rcreTitleBlock_Tempo,
    rcreMeasureDVSum,
    rcreLyricLocate,
    rcreLyricOverlap,
    rcreLyircVerseTooSmall,
    rcreOutOfPageLayout_AttachSymbol,
    rcreOutOfPageLayout_PageSymbol,
    rcreBarline,
    rcreArc,
    rcreBracePos,
    rcreInterval,
    rcreSystemAlign,
    rcreLine,
    rcreAttachSymbolFullOverlay,
    rcreMeterChange,
    rcreTooFar,
    rcreFangZi,
    rcreAccompMarker,
    rcrePitchAccidental
};

// Verses and syllables of the score: too few syllables per verse.
struct TrecNbx4RulesCheckItem_LyricVerseSize
{
    int32_t VerseCount = 0;
    int32_t LyricCount = 0;

    void SetToDefault() { *this = TrecNbx4RulesCheckItem_LyricVerseSize(); }
    int32_t GetScore() const;
};

// An attached or page symbol reaching out of the layout rectangle by Extra mm.
struct TrecNbx4RulesCheckItem_OutOfPageLayout
{
    int32_t SymbolIndex = -1;
    float Extra = 0.0f;

    int32_t GetScore() const;
};

// A barline used wrongly (basic index). Cause 0: a repeat start ending a line; 1: two barlines in
// a row; 2: a barline squeezed below a tenth of its width.
struct TrecNbx4RulesCheckItem_Barline
{
    int32_t SymbolIndex = -1;
    int32_t Cause = 0;
};

// A slur used wrongly (attach index).
struct TrecNbx4RulesCheckItem_Arc
{
    int32_t SymbolIndex = -1;
    int32_t Cause = 0;
};

// A system brace placed off its automatic place by Extra mm (cause 0), or a square-bracket glyph
// standing in for a brace (cause 1).
struct TrecNbx4RulesCheckItem_Brace
{
    int32_t SymbolIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
    QString GetDescription() const;
};

// A note (basic index): a leap of Extra semitones past the octave (cause 0), or a rest with a dash
// (cause 1).
struct TrecNbx4RulesCheckItem_Note
{
    int32_t SymbolIndex = -1;
    int32_t Extra = 0;
    int32_t Cause = 0;

    int32_t GetScore() const;
    QString GetDescription() const;
};

// A multi-part system line whose parts are not beat-aligned.
struct TrecNbx4RulesCheckItem_SystemAlign
{
    int32_t SystemLineIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const { return 10; }
};

// A line's ending: Cause bit 1 no barline at the end, bit 2 not justified, bit 4 AW-locked symbols.
struct TrecNbx4RulesCheckItem_Line
{
    int32_t LineIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
    QString GetDescription() const;
};

// Two attachments of one basic symbol lying exactly on each other.
struct TrecNbx4RulesCheckItem_AttachSymbolFullOverlay
{
    int32_t AttachIndex1 = -1;
    int32_t AttachIndex2 = -1;

    int32_t GetScore() const { return 50; }
};

// A meter change (recorded by no check yet).
struct TrecNbx4RulesCheckItem_MeterChange
{
    int32_t SystemMeasureIndex = -1;
    int32_t Cause = 0;
};

// An attachment Extra mm away from its basic symbol.
struct TrecNbx4RulesCheckItem_TooFar
{
    int32_t SymbolIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
};

// A line whose voltas' tops spread by Extra mm.
struct TrecNbx4RulesCheckItem_FangZi
{
    int32_t LineIndex = -1;
    float Extra = 0.0f;
    int32_t Cause = 0;

    int32_t GetScore() const;
};

// An accompaniment marker without its partner (basic index).
struct TrecNbx4RulesCheckItem_AccompMarker
{
    int32_t SymbolIndex = -1;

    int32_t GetScore() const { return 10; }
};

// A note spelt #3, #7, b1 or b4 (basic index).
struct TrecNbx4RulesCheckItem_PitchAccidental
{
    int32_t SymbolIndex = -1;

    int32_t GetScore() const { return 10; }
};

// ---- The findings of the full check ---------------------------------------------------------

// What only the full check finds (the online checks of every build find the rest). The score buffer
// holds them as this one record, so that setting them aside and taking them back moves every one
// of them, a finding added here included.
struct TrecNbx4RulesCheckFullFindings
{
    TrecNbx4RulesCheckItem_LyricVerseSize RulesCheckResult_Error_Lyric_VerseSize;
    int32_t RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    std::vector<TrecNbx4RulesCheckItem_Barline> RulesCheckResult_ErrorArray_Barline;
    std::vector<TrecNbx4RulesCheckItem_OutOfPageLayout> RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol;
    std::vector<TrecNbx4RulesCheckItem_OutOfPageLayout> RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol;
    std::vector<TrecNbx4RulesCheckItem_Arc> RulesCheckResult_ErrorArray_Arc;
    std::vector<TrecNbx4RulesCheckItem_Brace> RulesCheckResult_ErrorArray_Brace;
    std::vector<TrecNbx4RulesCheckItem_Note> RulesCheckResult_ErrorArray_Note;
    std::vector<TrecNbx4RulesCheckItem_SystemAlign> RulesCheckResult_ErrorArray_SystemAlign;
    std::vector<TrecNbx4RulesCheckItem_Line> RulesCheckResult_ErrorArray_Line;
    std::vector<TrecNbx4RulesCheckItem_AttachSymbolFullOverlay> RulesCheckResult_ErrorArray_AttachSymbolFullOverlay;
    std::vector<TrecNbx4RulesCheckItem_MeterChange> RulesCheckResult_ErrorArray_MeterChange;
    std::vector<TrecNbx4RulesCheckItem_TooFar> RulesCheckResult_ErrorArray_TooFar;
    std::vector<TrecNbx4RulesCheckItem_FangZi> RulesCheckResult_ErrorArray_FangZi;
    std::vector<TrecNbx4RulesCheckItem_AccompMarker> RulesCheckResult_ErrorArray_AccompMarker;
    std::vector<TrecNbx4RulesCheckItem_PitchAccidental> RulesCheckResult_ErrorArray_PitchAccidental;
};
