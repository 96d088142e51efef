#pragma once
// What the advance-width computation needs to know of one basic symbol and of the symbol after it
// on the line, taken from the two symbols once so that the computation works on plain values.

#include "Nbx4.Symbol.Common.h"

#include <functional>
#include <memory>
#include <vector>

struct TrecNbx4HorzSpacingInfoForGetAW
{
    TNbx4SymbolType ThisSymbol_Type = sbstNone;
    TNbx4SymbolType NextSymbol_Type = sbstNone;
    TNbx4Duration ThisSymbol_Duration = sdNone;
    TNbx4Duration NextSymbol_Duration = sdNone;
    float ThisSymbol_DV = 0.0f;
    float NextSymbol_DV = 0.0f;
    float ThisSymbol_RightWidth = 0.0f; // millimetres
    float NextSymbol_LeftWidth = 0.0f;
    TrecNbx4NoteStyleIndex ThisSymbol_NoteStyleIndex;
    TrecNbx4NoteStyleIndex NextSymbol_NoteStyleIndex;
    float ThisSymbol_DigitWidth = 0.0f;
    bool ThisSymbol_bAtFullBeat_After = false;
    bool NextSymbol_bWithLeftExtra = false;
    bool ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = false;

    // Leaves the record as it is when there is no symbol; without a next symbol its part is empty.
    void InitializeFromSymbol(const TNbx4Symbol *ASymbol_This, const TNbx4Symbol *ASymbol_Next);
    // The same for the symbol that was the next one of the record: its kind, duration, duration
    // value and note style are taken from the record's next part instead of being asked again.
    void InitializeFromNextSymbol(const TNbx4Symbol *ASymbol_This, const TNbx4Symbol *ASymbol_Next);

    // The parts read from the symbols in either case.
    void InitializeRest(const TNbx4Symbol *ASymbol_This, const TNbx4Symbol *ASymbol_Next);

    bool IsInvalid() const { return ThisSymbol_Type == sbstNone; }
    bool ThisSymbolIsNote() const { return ThisSymbol_Type == sbstNote; }
    bool ThisSymbolIsReturn() const { return ThisSymbol_Type == sbstReturn; }
    bool NextSymbolIsNote() const { return NextSymbol_Type == sbstNote; }
    bool NextSymbolIsBarline() const { return NextSymbol_Type == sbstBarline; }
    // Nothing, or only the line's Return, follows.
    bool ThisSymbolIsLastSymbol() const { return NextSymbol_Type == sbstNone || NextSymbol_Type == sbstReturn; }
    bool IsWithRightLine() const { return DurationWithRightLine(ThisSymbol_Duration); }
    bool NextIsWithUnderline() const { return DurationWithUnderline(NextSymbol_Duration); }
    bool bAtFullBeat() const { return ThisSymbol_bAtFullBeat_After; }
    // The coefficient (in digit widths) at which the two symbols just touch.
    float GetAWCoefForNoGap() const;
};

using PNbx4HorzSpacingInfoForGetAW = TrecNbx4HorzSpacingInfoForGetAW *;

// ---- The spacing rules every melody line follows, the score's and a temporary voice's alike
// (Nbx4.Symbol.Common.HorzSpacing.Rules.cpp). They read the document options.

// The automatic advance-width coefficient of a symbol in its own digit widths. Where two values are
// weighed, the first named wins a tie.
float HorzSpacing_AutoGetAWCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo);
// For a note with dashes (not locked) before another note, the room it would have at the end of a
// measure: the coefficient HorzSpacing_AutoGetAWCoef gives a note before a barline (every option of
// that rule read as there, the barline a thin line at its place), and the next note's left width
// once for each stretch the dashes spread over, so that the room after the last dash is as wide up
// to the next note's ink as up to a barline. The rule for a note before a note gives such a note no
// more than the gap between two notes for each dash.
float HorzSpacing_GetAWCoefOfDashedNoteAsBeforeBarline(const TrecNbx4HorzSpacingInfoForGetAW &AInfo);
// Every symbol of the melody gets its automatic coefficient, unless locked (set again then, so that a
// note's dash spacing follows it); a short unlocked note before an accompaniment end marker is drawn
// tight against it. With bUpdateBoundsTotal each symbol's total bounds are brought up to date first
// (CalcInfo.Update_Bounds_Total, lyrics not claiming room), in the same pass, one symbol ahead of the
// one spaced, as a separate pass over all symbols before would leave them.
void HorzSpacing_AutoSetAWCoef(
    const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, bool bUpdateBoundsTotal = false);
// Whether the basic symbol at an index carries an English syllable.
using THorzSpacingHasEnglishLyric = std::function<bool(int32_t)>;
// From the symbol at ABasicIndex with lyrics to the next one with lyrics (ANext, -1 when none): the
// room their syllables miss (AMissing); True when more than 0.01 mm is missing.
bool HorzSpacing_Lyric_CheckOcupy(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, int32_t ABasicIndex,
    const THorzSpacingHasEnglishLyric &AHasEnglish, int32_t &ANext, float &AMissing);
// Widens the symbol before each next syllable by the room missing, unless its coefficient is
// locked; True when any advance width changed.
bool HorzSpacing_Lyric_CheckAllOcupy(
    const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, const THorzSpacingHasEnglishLyric &AHasEnglish);
