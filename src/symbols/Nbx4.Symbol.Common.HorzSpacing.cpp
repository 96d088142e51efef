/*
 * Gathers from a symbol and its right neighbour the plain values the advance-width rules work on,
 * and gives the coefficient at which the two just touch. A record is filled from scratch or moved
 * one symbol along, its next part becoming this part. Both ways end in InitializeRest, which
 * overwrites the whole next part.
 */
#include "Nbx4.Symbol.Common.HorzSpacing.h"

void TrecNbx4HorzSpacingInfoForGetAW::InitializeFromSymbol(
    const TNbx4Symbol *ASymbol_This, const TNbx4Symbol *ASymbol_Next)
{
    if (!ASymbol_This) return;
    ThisSymbol_Type = ASymbol_This->SymbolType();
    ThisSymbol_Duration = ASymbol_This->GetDuration();
    ThisSymbol_DV = ASymbol_This->GetDV();
    ThisSymbol_NoteStyleIndex = ASymbol_This->NoteStyleIndex();
    InitializeRest(ASymbol_This, ASymbol_Next);
}

void TrecNbx4HorzSpacingInfoForGetAW::InitializeFromNextSymbol(
    const TNbx4Symbol *ASymbol_This, const TNbx4Symbol *ASymbol_Next)
{
    if (!ASymbol_This) return;
    // Right only if the next part was filled from this same symbol. The copies must come before
    // InitializeRest, which replaces their source.
    ThisSymbol_Type = NextSymbol_Type;
    ThisSymbol_Duration = NextSymbol_Duration;
    ThisSymbol_DV = NextSymbol_DV;
    ThisSymbol_NoteStyleIndex = NextSymbol_NoteStyleIndex;
    InitializeRest(ASymbol_This, ASymbol_Next);
}

void TrecNbx4HorzSpacingInfoForGetAW::InitializeRest(const TNbx4Symbol *ASymbol_This, const TNbx4Symbol *ASymbol_Next)
{
    ThisSymbol_RightWidth = ASymbol_This->RightWidth();
    ThisSymbol_DigitWidth = ASymbol_This->DigitSize().Width;
    ThisSymbol_bAtFullBeat_After = ASymbol_This->CalcInfo.DV.bAtFullBeat_After;
    // A symbol without control options counts as not locked.
    const TrecNbx4SymbolControlOptions *Options = ASymbol_This->GetControlOptionsPtr();
    ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked = ASymbol_This->IsNote() && ASymbol_This->WithRightline()
        && !(Options && Options->RightLineSpacingCoefIsLocked());

    if (ASymbol_Next) {
        NextSymbol_Type = ASymbol_Next->SymbolType();
        NextSymbol_Duration = ASymbol_Next->GetDuration();
        NextSymbol_DV = ASymbol_Next->GetDV();
        NextSymbol_LeftWidth = ASymbol_Next->LeftWidth();
        NextSymbol_NoteStyleIndex = ASymbol_Next->NoteStyleIndex();
        NextSymbol_bWithLeftExtra = ASymbol_Next->IsNote() && ASymbol_Next->WithLeftExtra();
    } else {
        // A record moved along still holds the former neighbour, so every next field is cleared.
        // The type sbstNone marks this symbol as the last one.
        NextSymbol_Type = sbstNone;
        NextSymbol_Duration = sdNone;
        NextSymbol_DV = 0.0f;
        NextSymbol_LeftWidth = 0.0f;
        NextSymbol_NoteStyleIndex.SetToDefault();
        NextSymbol_bWithLeftExtra = false;
    }
}

float TrecNbx4HorzSpacingInfoForGetAW::GetAWCoefForNoGap() const
{
    // Right width 3, next left width 1 and digit width 2 give 2.0; at the end of a line the left
    // width is left out, giving 1.5.
    float Width = ThisSymbol_RightWidth;
    if (!ThisSymbolIsLastSymbol()) Width += NextSymbol_LeftWidth;
    return ThisSymbol_DigitWidth == 0.0f ? 0.0f : Width / ThisSymbol_DigitWidth;
}
