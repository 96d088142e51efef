#pragma once
// A free text in the voice, written between double quotes: its raw text (escapes not decoded), its
// optional control options, and its elements (plain text, runs of blanks and "{...}" groups holding
// one of 17 value forms: gap, grace notes, bar number, lines, key and meters, pure note, tempo,
// chord, rectangle, ellipse, arc, mark inside a measure, chord name, note in a circle, scattered
// lines). The same reader serves the title block and attached texts, unquoted.

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.TextElement.h"
#include "Nbx4.ABC.VoiceNoteStyleIndex.h"
#include "Nbx4.Basic.FontUsage.h"

#include <QString>

#include <cstdint>
#include <vector>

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

// One element of a text with its header (the element's kind of parse info over its text).
struct TrecNbx4ABCParseInfo_TextElement
{
    TrecNbx4ABCParseInfo_SymbolHeader Header;
    TRecNbx4TextElement Element;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Element.SetToInvalid();
    }
};

// A text of the voice; the common header (pitText, token ttText over the quoted text) is its base.
struct TrecNbx4ABCParseInfo_Text : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4SymbolText Value;
    std::vector<TrecNbx4ABCParseInfo_TextElement> ElementArrayWithParseInfo;

    void SetToInvalid()
    {
        TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
        ElementArrayWithParseInfo.clear();
    }
    void AddElement(const TrecNbx4ABCParseInfo_TextElement &AElement) { ElementArrayWithParseInfo.push_back(AElement); }
    TNbx4TextElementArray GetElementArray() const;

    // Checks of the title block's texts. Every element is plain text.
    bool IsNormalTextOnly() const;
    // A text that looks like a key or meters ("{", "}" and "1=" or "/") reads as them.
    bool CheckForKeyAndMeters() const;
    // A text that looks like a tempo mark ("j" or "J" and "=") reads as one.
    bool CheckForTempo() const;
};

// Reads a text at the start of ARange: with bQuoted (the voice) a double quote, the content up to
// the next double quote, which must lie inside the range, and optional control options right after
// it; without bQuoted the whole range is the content. A content that yields no element (empty
// quotes) is no text. ALast is the last character read (-1 on failure).
bool ABC_SymbolText_Parse(
    const QString &AText, const TRkRange &ARange, bool bQuoted, int32_t &ALast, TrecNbx4ABCParseInfo_Text &AInfo);
// One element at the start of ARange; it always reads on a valid range.
bool ABC_SymbolText_ParseElement(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_TextElement &AElement, int32_t &ALast);

// ---- Readers of the value forms. Each reads the whole inside of a "{...}" group (AInside, without
// the braces) and fills the element's kind and fields; False leaves the element's kind alone.
bool ABC_Scan_ReadTextElement_Gap(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_BarNumber(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_WaveLine(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_SolidLine(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_GeneralLine(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_Rectangle(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_Ellipse(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_Arc(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_Ims(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_ChordName(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_NoteWithCircle(
    const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
bool ABC_Scan_ReadTextElement_ScatterText(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
// "J=", "J_=", "J.=", "J2=" or "J2.=" and a whole number 10..500 filling the range.
bool ABC_Scan_ReadTempo(const QString &AText, const TRkRange &ARange, int32_t &ATempo, TNbx4TempoIsType &AType);
// "qyy:" (before the note) or "hyy:" (after it), pitches, optionally ",true" (eighth grace notes).
bool ABC_SymbolNote_ParseGraceElement(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
// "[" pitches "]", optionally "," and a sub-style name.
bool ABC_SymbolNote_ParseChordElement(const QString &AText, const TRkRange &AInside, TRecNbx4TextElement &AElement);
// A pitch and an optional duration filling the range.
bool ABC_SymbolNote_ParsePureNote(const QString &AText, const TRkRange &ARange, TrecNbx4MusicPureNote &ANote);
// A note sub-style name ("SubStyleZip", ...), as a whole word, letter case ignored.
bool ABC_SymbolNote_ParseSubStyle(
    const QString &AText, const TRkRange &ARange, TNbx4NoteSubStyle &ASubStyle, int32_t &ALast);
