#pragma once
// One element of a free text: the text reader splits a text into plain text, runs of blanks and
// "{...}" groups that stand for small musical or graphic objects, and the text symbol draws the
// elements in a row. The record carries the fields of every kind; each kind uses its own, the
// others keep their defaults. The tests (IsTempo, IsChord, ...) are True for their kind only and
// hand out its fields.

#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QStringList>

#include <QString>

#include <cstdint>
#include <vector>

enum TNbx4TextElementType : uint8_t
{
    stetInvalid,
    stetWhiteSpace,
    stetGap,
    stetNormalText,
    stetMultiLineRightAlignText,
    stetKeyAndMeters,
    stetPureNote,
    stetTempo,
    stetGrace,
    stetChord,
    stetBarNumber,
    stetWaveLine,
    stetSolidLine,
    stetGeneralLine,
    stetRectangle,
    stetEllipse,
    stetArc,
    stetInsideMeasure,
    stetChordName,
    stetNoteWithCircle,
    stetScatterText
};

// The note value a tempo mark counts in: quarter, eighth, dotted quarter, half, dotted half.
enum TNbx4TempoIsType : uint8_t
{
    tit4th,
    tit8th,
    tit4thDot,
    tit2th,
    tit2thDot
};

// Plain texts of an element keep at most this many characters.
inline constexpr int32_t TextElementMaxTextLength = 1000;

struct TRecNbx4TextElement
{
    TNbx4TextElementType aType = stetInvalid;
    int32_t WhiteSpaceCount = 0;
    float Gap = 0.0f; // mm
    QString NormalText; // escapes decoded
    QString MultiLineRightAlignText; // escapes decoded, lines separated by line breaks
    TrecNbx4KeyAndMeters KeyAndMeters;
    TrecNbx4MusicPureNote PureNote;
    int32_t Tempo = 120;
    TNbx4TempoIsType TempoIsType = tit4th;
    bool bGraceIsRight = false;
    bool bGraceIs8th = false;
    TNbx4PitchArray GracePitches;
    TNbx4PitchArray ChordPitches;
    TNbx4NoteSubStyle ChordSubStyle = nssZip;
    QString BarNumber_Text;
    int32_t BarNumber_FrameType = 0;
    float Arc_Length = 0.0f;
    int32_t Arc_Style = 0;
    bool WaveLine_bVert = false;
    float WaveLine_Length = 10.0f;
    bool SolidLine_bVert = false;
    float SolidLine_Length = 0.0f;
    TNbx4GeneralLineType GeneralLine_Type = gltSolidLine;
    bool GeneralLine_bVert = false;
    float GeneralLine_Length = 0.0f;
    QString GeneralLine_Text;
    TNbx4FangZiTextPos GeneralLine_TextPos = fztpStart;
    TGPSizeF Rectangle_Size {10.0f, 5.0f};
    bool Rectangle_bDashed = false;
    bool Rectangle_bFilled = false;
    TGPSizeF Ellipse_Size {10.0f, 8.0f};
    bool Ellipse_bDashed = false;
    bool Ellipse_bFilled = false;
    int32_t InsideMeasure_type = 0;
    float InsideMeasure_Length = 0.0f;
    QString InsideMeasure_Text;
    QString ChordName_Text;
    QString NoteWithCircle_Text;
    QString ScatterText;

    TRecNbx4TextElement();
    void SetToInvalid() { *this = TRecNbx4TextElement(); }
    // Stores the text (cut to TextElementMaxTextLength characters) into NormalText.
    void SetNormalText(const QString &AText);

    bool IsNormalText(QString &AText) const;
    bool IsPureNote(TrecNbx4MusicPureNote &ANote) const;
    bool IsKeyAndMeters(TrecNbx4KeyAndMeters &AValue) const;
    bool IsOnlyKey(TrecNbx4KeySignature &AKey) const;
    bool IsTempo(int32_t &ATempo, TNbx4TempoIsType &AType) const;
    bool IsChord(TNbx4PitchArray &APitches, TNbx4NoteSubStyle &ASubStyle) const;
    bool IsChord_SingleNote(TrecNbx4Pitch &APitch, TNbx4NoteSubStyle &ASubStyle) const;
    bool IsRightGrace() const { return aType == stetGrace && bGraceIsRight; }
    bool IsBarNumber(QString &AText, int32_t &AFrameType) const;
    bool IsWaveLine(bool &bVert, float &ALength) const;
    bool IsSolidLine(bool &bVert, float &ALength) const;
    bool IsGeneralLine(
        TNbx4GeneralLineType &AType, bool &bVert, float &ALength, QString &AText, TNbx4FangZiTextPos &ATextPos) const;
    bool IsRectangle(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const;
    bool IsEllipse(TGPSizeF &ASize, bool &bDashed, bool &bFilled) const;
    bool IsArc(float &ALength, int32_t &AStyle) const;
    bool IsInsideMeasure(int32_t &AType, float &ALength, QString &AText) const;
    bool IsChordName(QString &AText) const;
    bool IsNoteWithCircle(QString &AText) const;
    // A scattered-lines element whose text reads as a minimum width, a comma and the lines
    // (separated by ";").
    bool IsScatterText(float &AMinWidth, QStringList &ALines) const;
    // Beats of a quarter note per minute; 0 for an element that is no tempo mark.
    float GetTempo_BPM() const;
};

using TNbx4TextElementArray = std::vector<TRecNbx4TextElement>;
