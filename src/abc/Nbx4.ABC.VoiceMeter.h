#pragma once
// A meter written in the voice: numerator "/" denominator, then optional control options.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.VoiceNoteStyleIndex.h"
#include "Nbx4.Basic.Common.h"

#include <QString>

#include <cstdint>

struct TrecNbx4SymbolMeter
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TrecNbx4Meter Meter; // 4/4
    TrecNbx4SymbolControlOptions ControlOptions;

    void SetToDefault() { *this = TrecNbx4SymbolMeter(); }
    void Initialize(const TrecNbx4Meter &AMeter, float AScale)
    {
        SetToDefault();
        Meter = AMeter;
        Scale = AScale;
    }
    // "%d/%d" of the two fields as they are (the free meter keeps its denominator), then the
    // control options; with bPad one blank on each side.
    QString ToABCText(bool bPad) const;
};

// A meter of the voice; the common header (pitMeter) is its base.
struct TrecNbx4ABCParseInfo_Meter : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4SymbolMeter Value;

    void SetToInvalid()
    {
        TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// Reads at the start of ARange; ALast is the last character read (-1 on failure). The numerator
// must be 0..99 and the denominator 0..9. A denominator of 0 is kept as written, so that no text
// is lost; such a meter is not valid (TrecNbx4Meter::IsValid) and plays as 1/4.
bool ABC_SymbolMeter_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Meter &AInfo, int32_t &ALast);
