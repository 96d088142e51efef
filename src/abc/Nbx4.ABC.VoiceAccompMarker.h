#pragma once
// The accompaniment marker of the voice: "(" opens and ")" closes a passage marked as
// accompaniment; optional control options follow. A "(" or ")" that belongs to a note (an arc start
// before its pitch, arc ends after it) is read with the note, which the dispatcher tries first.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.VoiceNoteStyleIndex.h"

#include <QString>

#include <cstdint>

enum TNbx4SymbolAccompMarkerType : uint8_t
{
    sctStart,
    sctEnd
};

struct TrecNbx4SymbolAccompMarker
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TNbx4SymbolAccompMarkerType aType = sctStart;
    TrecNbx4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecNbx4SymbolAccompMarker(); }
    // "(" or ")", then the control options; with bPad one blank on each side.
    QString ToABCText(bool bPad) const;
};

// An accompaniment marker of the voice; the common header (pitAccompMarker) is its base.
struct TrecNbx4ABCParseInfo_AccompMarker : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4SymbolAccompMarker Value;

    void SetToInvalid()
    {
        TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// Reads at the start of ARange; ALast is the last character read (-1 on failure).
bool ABC_SymbolAccompMarker_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_AccompMarker &AInfo, int32_t &ALast);
