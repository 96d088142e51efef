#pragma once
// Key signatures ("1=bB", "#F", "C") and key-and-meters lists ("{1=D,3/4,2/4}"), read inside text
// symbols and the title block. Their written form is TrecNbx4KeySignature::ToABCString and
// TrecNbx4Meter::ToABCString.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.Common.h"

#include <QString>

#include <cstdint>

struct TrecNbx4ABCParseInfo_KeySignature
{
    TrecNbx4ABCParseInfo_SymbolHeader Header; // pitKey
    TrecNbx4KeySignature KeySignature;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        KeySignature.SetToDefault();
    }
    bool IsValid() const { return Header.IsValid(); }
};

struct TrecNbx4ABCParseInfo_KeyAndMeters
{
    TRkRange ABCTextRange;
    TNbx4ABCTokenInfoItemArray TokenItems;
    TrecNbx4KeyAndMeters KeyAndMeters;

    void SetToInvalid()
    {
        ABCTextRange.SetToInvalid();
        TokenItems.clear();
        KeyAndMeters.SetToInvalid();
    }
};

// Readers at the start of ARange; ALast is the last character read (-1 on failure).
// A key: an optional digit 1..7 with "=", an optional "#" or "b", and an upper-case letter A..G.
bool ABC_SymbolKeySignature_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_KeySignature &AInfo, int32_t &ALast);
// Parts separated by ",", optionally in braces: a key, then meters until one does not read (or
// meters alone). Succeeds when a key or at least one meter was read.
bool ABC_SymbolKeyAndMeters_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_KeyAndMeters &AInfo, int32_t &ALast);
