#pragma once
// The body-symbol dispatcher of the voice: reads one note, barline, meter, accompaniment marker,
// text or return at the start of a range. The structure buffer calls it word by word.

#include "Nbx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <memory>

// The readers are tried in a fixed order (meter, note, barline, accompaniment marker, quoted text,
// return) and the first that reads wins. The result is the record of its kind (its header tells
// which: pitMeter, pitNote, pitBarline, pitAccompMarker, pitText or pitReturn), owned by the caller;
// nullptr when nothing reads. ALast is the last character read (-1 when nothing reads).
std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> ABC_SymbolCommon_ParseSymbol(
    const QString &AText, const TRkRange &ARange, int32_t &ALast);
