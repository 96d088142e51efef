#pragma once
// The barline of the voice: one of eight signs, optional control options, and optionally the text
// of a volta (first or second ending) that begins at it, written after "[".

#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.VoiceNoteStyleIndex.h"

#include <QString>

#include <cstdint>

// In the order of the sign table "|", "|:", ":|", "|]", "||", "::", ":|:", "[|]".
enum TNbx4BarlineStyle : uint8_t
{
    blsNormal,
    blsRepeatStart,
    blsRepeatEnd,
    blsFinal,
    blsDouble,
    blsDashed,
    blsRepeatBoth,
    blsInvisible
};
inline constexpr int32_t Nbx4BarlineStyleCount = 8;

// The style a barline's toggle gives: normal, repeat start, repeat end, final, double, dashed,
// repeat both and back to normal; an invisible barline becomes a normal one.
TNbx4BarlineStyle BarlineStyle_GetToggled(TNbx4BarlineStyle AStyle);

// The sign of a style in the score text.
QString ABC_SymbolBarline_StyleToABCText(TNbx4BarlineStyle AStyle);

// The volta written right after a barline: "[" and its text, with no closing bracket.
struct TrecNbx4BarlineAttachments_FangZi
{
    bool bWithFangZi = false;
    QString FangZiText;

    void Initialize(const QString &AText)
    {
        bWithFangZi = true;
        FangZiText = AText;
    }
    void SetToDefault()
    {
        bWithFangZi = false;
        FangZiText.clear();
    }
    QString ToABCText() const { return bWithFangZi ? u'[' + FangZiText : QString(); }
};

// The barline's record as written in the voice.
struct TrecNbx4SymbolBarline
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TNbx4BarlineStyle BarlineStyle = blsNormal;
    TrecNbx4SymbolControlOptions ControlOptions;
    TrecNbx4BarlineAttachments_FangZi FangZi;

    void SetToDefault() { *this = TrecNbx4SymbolBarline(); }
    void Initialize(TNbx4BarlineStyle AStyle)
    {
        SetToDefault();
        BarlineStyle = AStyle;
    }
    // Sign, control options and volta, joined; with bPad one blank on each side.
    QString ToABCText(bool bPad) const;
};

// The sign with its control options, without the volta.
struct TrecNbx4ABCParseInfo_Barline_Pure
{
    TrecNbx4ABCParseInfo_SymbolHeader Header; // pitBarline_Pure
    TNbx4BarlineStyle Style = blsNormal;
    bool bLineBreak = false; // not set by the reader
    TrecNbx4SymbolControlOptions ControlOptions;

    void SetToInvalid() { *this = TrecNbx4ABCParseInfo_Barline_Pure(); }
    bool IsValid() const { return Header.IsValid(); }
};

// A barline of the voice; the common header (pitBarline) is its base.
struct TrecNbx4ABCParseInfo_Barline : TrecNbx4ABCParseInfo_SymbolHeader
{
    TrecNbx4SymbolBarline Value;

    void SetToInvalid()
    {
        TrecNbx4ABCParseInfo_SymbolHeader::SetToInvalid();
        Value.SetToDefault();
    }
};

// Readers, each at the start of ARange; ALast is the last character read (-1 on failure).
// The longest sign, then an optional control-options group right after it.
bool ABC_SymbolBarline_ParsePure(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Barline_Pure &AInfo, int32_t &ALast);
// "[" and the volta text: the run of non-blank characters after it (empty when "[" ends the
// range). A "[" followed only by blanks is no volta.
bool ABC_SymbolBarline_ParseFangZi(
    const QString &AText, const TRkRange &ARange, TrecNbx4BarlineAttachments_FangZi &AFangZi, int32_t &ALast);
// A pure barline, then an optional volta.
bool ABC_SymbolBarline_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Barline &AInfo, int32_t &ALast);
