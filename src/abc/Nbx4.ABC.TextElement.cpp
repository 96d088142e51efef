/*
 * Lets callers ask a free-text element what it is and take its fields in one call. The record
 * holds fields for all kinds side by side, and aType alone says which of them count. Each Is...
 * test first puts defaults into its output arguments, or empties them, and then copies the stored
 * fields if the kind fits, so a False answer leaves no values from an earlier call. Most tests go
 * by the kind alone; the single-note test also counts pitches, and the scattered-lines test reads
 * its numbers out of the stored text on every call.
 */
#include "Nbx4.ABC.TextElement.h"

#include "Nbx4.ABC.Common.h"

// The other plain fields get their defaults from the initializers in the declaration; these two
// are set by their own methods. SetToInvalid assigns a newly built record, so it passes through
// here too.
TRecNbx4TextElement::TRecNbx4TextElement()
{
    KeyAndMeters.SetToInvalid();
    PureNote.SetToDefault();
}

// Leaves aType alone: IsNormalText answers True only once the caller has also set the kind to
// stetNormalText.
void TRecNbx4TextElement::SetNormalText(const QString &AText)
{
    // A text of 1200 characters keeps its first 1000; a shorter one is stored whole.
    NormalText = AText.left(TextElementMaxTextLength);
}

bool TRecNbx4TextElement::IsNormalText(QString &AText) const
{
    AText = aType == stetNormalText ? NormalText : QString();
    return aType == stetNormalText;
}

bool TRecNbx4TextElement::IsPureNote(TrecNbx4MusicPureNote &ANote) const
{
    ANote.SetToDefault();
    if (aType != stetPureNote) return false;
    ANote = PureNote;
    return true;
}

bool TRecNbx4TextElement::IsKeyAndMeters(TrecNbx4KeyAndMeters &AValue) const
{
    AValue.SetToInvalid();
    if (aType != stetKeyAndMeters) return false;
    AValue = KeyAndMeters;
    return true;
}

// Looks at the kind and not at the meters, so an element holding D and 3/4 also answers True and
// gives D. True does not promise a usable key, since a list may consist of meters alone.
bool TRecNbx4TextElement::IsOnlyKey(TrecNbx4KeySignature &AKey) const
{
    AKey.SetToInvalid();
    if (aType != stetKeyAndMeters) return false;
    AKey = KeyAndMeters.Key;
    return true;
}

bool TRecNbx4TextElement::IsTempo(int32_t &ATempo, TNbx4TempoIsType &AType) const
{
    // A caller that ignores the result still gets a workable tempo, 120 quarters, the same as the
    // field defaults.
    ATempo = 120;
    AType = tit4th;
    if (aType != stetTempo) return false;
    ATempo = Tempo;
    AType = TempoIsType;
    return true;
}

bool TRecNbx4TextElement::IsChord(TNbx4PitchArray &APitches, TNbx4NoteSubStyle &ASubStyle) const
{
    APitches.clear();
    ASubStyle = nssZip;
    if (aType != stetChord) return false;
    APitches = ChordPitches;
    ASubStyle = ChordSubStyle;
    return true;
}

bool TRecNbx4TextElement::IsChord_SingleNote(TrecNbx4Pitch &APitch, TNbx4NoteSubStyle &ASubStyle) const
{
    APitch.SetToDefault();
    ASubStyle = nssZip;
    // The size test must come before front(), which is undefined on an empty vector. Chords of no
    // pitch or of several give False.
    if (aType != stetChord || ChordPitches.size() != 1) return false;
    APitch = ChordPitches.front();
    ASubStyle = ChordSubStyle;
    return true;
}

bool TRecNbx4TextElement::IsBarNumber(QString &AText, int32_t &AFrameType) const
{
    AText.clear();
    AFrameType = 0;
    if (aType != stetBarNumber) return false;
    AText = BarNumber_Text;
    AFrameType = BarNumber_FrameType;
    return true;
}

bool TRecNbx4TextElement::IsWaveLine(bool &bVert, float &ALength) const
{
    bVert = false;
    ALength = 10.0f;
    if (aType != stetWaveLine) return false;
    bVert = WaveLine_bVert;
    ALength = WaveLine_Length;
    return true;
}

bool TRecNbx4TextElement::IsSolidLine(bool &bVert, float &ALength) const
{
    bVert = false;
    ALength = 0.0f;
    if (aType != stetSolidLine) return false;
    bVert = SolidLine_bVert;
    ALength = SolidLine_Length;
    return true;
}

bool TRecNbx4TextElement::IsGeneralLine(
    TNbx4GeneralLineType &AType, bool &bVert, float &ALength, QString &AText, TNbx4FangZiTextPos &ATextPos) const
{
    AType = gltSolidLine;
    bVert = false;
    ALength = 0.0f;
    AText.clear();
    ATextPos = fztpStart;
    if (aType != stetGeneralLine) return false;
    AType = GeneralLine_Type;
    bVert = GeneralLine_bVert;
    ALength = GeneralLine_Length;
    AText = GeneralLine_Text;
    ATextPos = GeneralLine_TextPos;
    return true;
}

bool TRecNbx4TextElement::IsRectangle(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const
{
    ASize = TGPSizeF {10.0f, 5.0f};
    bDashed = bFilled = false;
    if (aType != stetRectangle) return false;
    ASize = Rectangle_Size;
    bDashed = Rectangle_bDashed;
    bFilled = Rectangle_bFilled;
    return true;
}

bool TRecNbx4TextElement::IsEllipse(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const
{
    ASize = TGPSizeF {10.0f, 8.0f};
    bDashed = bFilled = false;
    if (aType != stetEllipse) return false;
    ASize = Ellipse_Size;
    bDashed = Ellipse_bDashed;
    bFilled = Ellipse_bFilled;
    return true;
}

bool TRecNbx4TextElement::IsArc(float &ALength, int32_t &AStyle) const
{
    ALength = 0.0f;
    AStyle = 0;
    if (aType != stetArc) return false;
    ALength = Arc_Length;
    AStyle = Arc_Style;
    return true;
}

bool TRecNbx4TextElement::IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const
{
    AType = 0;
    ALength = 0.0f;
    AText.clear();
    if (aType != stetInsideMeasure) return false;
    AType = InsideMeasure_type;
    ALength = InsideMeasure_Length;
    AText = InsideMeasure_Text;
    return true;
}

bool TRecNbx4TextElement::IsChordName(QString &AText) const
{
    AText = aType == stetChordName ? ChordName_Text : QString();
    return aType == stetChordName;
}

bool TRecNbx4TextElement::IsNoteWithCircle(QString &AText) const
{
    AText = aType == stetNoteWithCircle ? NoteWithCircle_Text : QString();
    return aType == stetNoteWithCircle;
}

bool TRecNbx4TextElement::IsScatterText(float &AMinWidth, QStringList &ALines) const
{
    AMinWidth = 0.0f;
    ALines.clear();
    if (aType != stetScatterText) return false;
    // Only the first comma separates, so later commas belong to the lines: "12,a;b,c" gives the
    // width 12 and the lines "a" and "b,c".
    const int32_t Comma = int32_t(ScatterText.indexOf(u','));
    if (Comma < 0) return false;
    // The second argument is a length, so the range stops just before the comma.
    const TRkRange Number = ABC_Scan_TrimRange(ScatterText, TRkRange::Create(0, Comma));
    float Width = 0.0f;
    int32_t Last = -1;
    // Reading goes into a local, so AMinWidth stays 0 and ALines empty when the number does not
    // read.
    if (!Number.IsValid() || !ABC_Scan_ReadFloat(ScatterText, Number, Width, Last, true)) return false;
    AMinWidth = Width;
    // Empty parts are kept: "a;;b" gives three lines, and nothing after the comma gives one empty
    // line.
    ALines = ScatterText.mid(Comma + 1).split(u';');
    return true;
}

// Scales the written count by the length of its note value in quarters: 80 dotted quarters are 80
// * 1.5 = 120.
float TRecNbx4TextElement::GetTempo_BPM() const
{
    if (aType != stetTempo) return 0.0f;
    // Indexed by TNbx4TempoIsType, so the order must follow that enum.
    static constexpr float Factors[] = {1.0f, 0.5f, 1.5f, 2.0f, 3.0f};
    // A value past the last enum member counts as quarters instead of reading beyond the table.
    return float(Tempo) * (TempoIsType <= tit2thDot ? Factors[TempoIsType] : 1.0f);
}
