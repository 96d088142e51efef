#pragma once
// A free text in the voice, written between double quotes. Here it is read as a whole: its raw text
// (escapes not decoded) and its optional control options. Its elements (plain text, blanks and the
// "{...}" groups) are read by the text-element reader, which fills the element list.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.VoiceNoteStyleIndex.h"
#include "Nbx4.Basic.FontUsage.h"

#include <QString>

#include <cstdint>

struct TrecNbx4SymbolText
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    QString Text_ABC; // the text between the quotes, as written
    TNbx4FontUsage FontUsage = fuText;
    TrecNbx4SymbolControlOptions ControlOptions; // not written

    void SetToDefault() { *this = TrecNbx4SymbolText(); }
    void Initialize(const QString &AText)
    {
        SetToDefault();
        Text_ABC = AText;
    }
    // The text between double quotes; with bPad one blank on each side.
    QString ToABCText(bool bPad) const;
};

// A text of the voice; the common header (pitText, token ttText over the quoted text) is its base.
struct TrecNbx4ABCParseInfo_Text : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4SymbolText Value;

    void SetToInvalid()
    {
        TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// Reads a text at the start of ARange: with bQuoted (the voice) a double quote, the content up to
// the next double quote, which must lie inside the range, and optional control options right after
// it; without bQuoted the whole range is the content. An empty content is no text. ALast is the last
// character read (-1 on failure).
bool ABC_SymbolText_Parse(
    const QString &AText, const TRkRange &ARange, bool bQuoted, int32_t &ALast, TrecNbx4ABCParseInfo_Text &AInfo);
