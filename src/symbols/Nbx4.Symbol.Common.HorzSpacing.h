#pragma once
// What the advance-width computation needs to know of one basic symbol and of the symbol after it
// on the line, taken from the two symbols once so that the computation works on plain values.

#include "Nbx4.Symbol.Common.h"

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
