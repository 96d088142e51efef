// The element paths of notes, chords and grace groups.

#include "Nbx4.Symbol.Note.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.Globals.h"

#include <cmath>

namespace {

// Elements that the mask leaves out must come back as empty paths, not as leftovers from the
// caller's array.
void ClearPathes(TNbx4NotePathArray &APathes)
{
    for (TGPGraphicsPath &P : APathes) P = TGPGraphicsPath();
}

// The seven paths of a pure note merged into one.
TGPGraphicsPath PureNotePath(TGPGraphics *AGraphics, const TrecNbx4PureNote &ANote, uint32_t ASkipMask)
{
    TPureNotePathArray Pathes;
    PureNote_CreatePathes(AGraphics, &ANote, ASkipMask, false, Pathes);
    return PureNotePathes_Merge(Pathes);
}

void AddTo(TGPGraphicsPath &ADest, const TGPGraphicsPath &ASource)
{
    TRkGDIPlusPath::PathAdd(ADest, ASource, true, false);
}

} // namespace

// A set bit in AMask leaves that element out. A chord is drawn from a copy of the record, so
// switching its sub-style does not touch the caller's note.
void CreatePathes_Note(TGPGraphics *AGraphics, const TrecNbx4SymbolNote &ARec, uint32_t AMask, bool bChordSubStyle,
    bool bScriptDigit, TNbx4NotePathArray &APathes)
{
    ClearPathes(APathes);
    if (ARec.IsChord()) {
        TrecNbx4SymbolNote Copy = ARec;
        // From here the copy's main style is the chord style, which is why CreatePathes_Chord can
        // ask for note positions with bChord false and still match the chord's digit height.
        if (bChordSubStyle) Copy.SetSubStyle(Nbx4Globals().DocOptions.Param_Chord.NoteSubStyle);
        CreatePathes_Chord(AGraphics, Copy, AMask, APathes);
    } else {
        // A note without a written duration is drawn as the quarter it plays.
        TrecNbx4PureNote Main = ARec.MainNote;
        if (Main.MusicNote.Duration == sdNone) Main.MusicNote.Duration = sd4th;
        // Bits 0 to 5 are passed on; bit 6 stands for the grace group here and is tested
        // separately below.
        PureNote_CreatePathes(AGraphics, &Main, AMask & 0x3Fu, bScriptDigit, APathes);
    }
    // Built from ARec and not from the restyled copy, because GetGracePos measures by the main
    // digit; the group thus lands where GetBounds expects it.
    if (ARec.WithGrace() && !(AMask & NoteElementBit(6))) APathes[6] = CreatePath_GraceNotes(AGraphics, ARec, false);
}

void CreatePathes_Chord(
    TGPGraphics *AGraphics, const TrecNbx4SymbolNote &ARec, uint32_t AMask, TNbx4NotePathArray &APathes)
{
    ClearPathes(APathes);
    // Without a graphics the whole array stays empty, the underlines and low dots included.
    if (!AGraphics) return;
    const bool bCommon = ARec.UseCommonRightDuration();
    const int32_t Count = ARec.ChordNote.GetNoteCount();

    // Every chord note, the lowest without its low dots (element 2 draws them below the underlines)
    // and none with underlines (element 3 draws them once).
    if (!(AMask & NoteElementBit(0))) {
        // The lowest note stays at Y 0, and the others are moved up by their negative chord
        // position. When the right duration is common it is removed from these notes, or it would
        // be drawn once per note as well as in element 4.
        AddTo(APathes[0], PureNotePath(AGraphics, ARec.GetChordPureNote(0, bCommon, true, false, true), 0));
        for (int32_t i = 1; i < Count; ++i) {
            TGPGraphicsPath Path = PureNotePath(AGraphics, ARec.GetChordPureNote(i, bCommon, true, false, false), 0);
            TRkGDIPlusPath::PathTranslate(Path, 0.0f, ARec.GetChordNotePosY(i, false));
            AddTo(APathes[0], Path);
        }
    }

    // Counted whatever the mask says: the low dots below are placed under this many underlines
    // even when the underlines themselves are hidden.
    const int32_t UnderlineCount = DurationGetUnderlineCount(ARec.GetDuration());
    if (!(AMask & NoteElementBit(3)))
        for (int32_t i = 0; i < UnderlineCount; ++i) APathes[3].AddRectangle(ARec.GetBounds_Underline(i));

    if (!(AMask & NoteElementBit(2))) {
        const TrecNbx4PureNoteStyle *Style = ARec.GetNoteStylePtr_Main();
        const int32_t LowDots = ARec.MainNote.GetOctaveDotLowCount();
        for (int32_t i = 0; i < LowDots; ++i) APathes[2].AddEllipse(Style->GetBounds_OctaveDotLow(i, UnderlineCount));
    }

    // The common right duration: the lowest note's right dots and lines alone, raised.
    if (!(AMask & NoteElementBit(4)) && bCommon && ARec.MainNote.WithRightDuration()) {
        const uint32_t AllButRightDuration = PureNoteElementBit(pneDigit) | PureNoteElementBit(pneAccidental)
            | PureNoteElementBit(pneOctaveDots) | PureNoteElementBit(pneUnderlines);
        // The duration is kept in full here, and the skip mask takes away everything but its right
        // dots and lines.
        APathes[4] = PureNotePath(AGraphics, ARec.GetChordPureNote(0, false, false, false, false), AllButRightDuration);
        // Y grows downwards, so a positive extra offset raises the mark.
        TRkGDIPlusPath::PathTranslate(APathes[4], 0.0f, -ARec.ChordNote.Options.ExtraOffsetYForCommonRightDuration);
    }
}

// The arc's width is half the underline length and its depth grows with the square root of the
// note count: one note gives 0.3 digit heights, four give 0.6.
TGPGraphicsPath CreatePath_GraceArc(const TrecNbx4SymbolNote &ARec, float AUnderlineLength)
{
    const int32_t Count = ARec.GraceNote.GetNoteCount();
    if (Count < 1) return TGPGraphicsPath();
    const TrecNbx4PureNote First = ARec.GetGracePureNote(0);
    const TrecNbx4PureNoteStyle *Style = First.GetStylePtr();
    const float W = AUnderlineLength / 2.0f;
    const float H = 0.3f * Style->GetDigitHeight() * std::sqrt(float(Count));
    const float T = Style->GetUnderLineHeight() * 1.0f;
    // The anchor: under the middle of the common underline, below the middle note (odd counts) or
    // below the underlines (even counts).
    const float X = W - Style->GetUnderLineWidth() / 2.0f;
    // With three notes index 1 stands over the anchor, so the arc starts below that note's bottom.
    // With two or four no note is centred there, and the underline's bottom is enough.
    const float Bottom = Count % 2 == 0 ? First.GetUnderlineBottom() : ARec.GetGracePureNote(Count / 2).GetBottom();
    const float Y = Bottom + 0.8f * T;

    // A band of thickness T along a quarter of the ellipse, towards the note.
    const bool bRight = ARec.GraceNote.Options.bRight;
    const TGPRectF Box {bRight ? X - 2.0f * W : X, Y - H, 2.0f * W, 2.0f * H};
    // Angles run clockwise from the right-hand end of the ellipse. A right-hand group takes 0 to
    // 90 degrees, from the anchor down and left; a left-hand group takes 90 to 180, the mirror
    // image ending at the anchor.
    const float Start = bRight ? 0.0f : 90.0f;
    TGPRectF Outer = Box, Inner = Box;
    Outer.Inflate(T / 2.0f, T / 2.0f);
    Inner.Inflate(-T / 2.0f, -T / 2.0f);
    TGPGraphicsPath Path;
    Path.AddArc(Outer, Start, 90.0f);
    TGPGraphicsPath InnerArc;
    InnerArc.AddArc(Inner, Start, 90.0f);
    // The inner arc is reversed before joining, so that the outline runs out along one edge of the
    // band and back along the other.
    TRkGDIPlusPath::Path_ReverseAndAddAndClose(Path, InnerArc, true);
    return Path;
}

TGPGraphicsPath CreatePath_GraceNotes(TGPGraphics *AGraphics, const TrecNbx4SymbolNote &ARec, bool bAtOrigin)
{
    TGPGraphicsPath Result;
    const int32_t Count = ARec.GraceNote.GetNoteCount();
    if (!AGraphics || Count < 1) return Result;

    // The notes side by side, each next one moved right by its own width, without their underlines.
    float Offset = 0.0f;
    // GetBounds_Grace walks the notes with the same shifts; a change to the spacing has to be made
    // in both, or the measured box leaves the drawing.
    for (int32_t i = 0; i < Count; ++i) {
        const TrecNbx4PureNote Note = ARec.GetGracePureNote(i);
        if (i > 0) Offset += Note.GetWidth();
        TGPGraphicsPath Path = PureNotePath(AGraphics, Note, PureNoteElementBit(pneUnderlines));
        TRkGDIPlusPath::PathTranslate(Path, Offset, 0.0f);
        AddTo(Result, Path);
    }

    // The underlines under the whole group.
    const TrecNbx4PureNote Last = ARec.GetGracePureNote(Count - 1);
    const TrecNbx4PureNoteStyle *Style = Last.GetStylePtr();
    float L = 0.0f;
    for (int32_t i = 0; i < Last.GetUnderlineCount(); ++i) {
        TGPRectF R = Style->GetBounds_Underline(i, 0);
        // The first note's underline is lengthened by the total shift, so it ends under the last
        // note. Its full length L then sets the size of the arc.
        R.Width += Offset;
        Result.AddRectangle(R);
        L = R.Width;
    }

    AddTo(Result, CreatePath_GraceArc(ARec, L));
    if (!bAtOrigin) TRkGDIPlusPath::PathTranslate(Result, ARec.GetGracePos());
    return Result;
}

// Draws a grace group without a real note: the default record with its main digit supplies the
// style and holds the pitches, and the main digit itself is not drawn.
void CreatePath_Grace(TGPGraphics *AGraphics, const TGPPointF &APt, TGPRectF &ABounds, TGPGraphicsPath &APath,
    TNbx4NoteMainStyle AMainStyle, bool bRight, bool b8th, const TNbx4PitchArray &APitches)
{
    TrecNbx4SymbolNote Rec;
    Rec.SetToDefault();
    Rec.SetMainStyle(AMainStyle);
    Rec.SetMainNotePitch(Digit1, 0, ssNone);
    // Must come before the two options, since SetGrace resets the grace options to their defaults.
    Rec.SetGrace(APitches);
    Rec.GraceNote.Options.bRight = bRight;
    Rec.GraceNote.Options.b8th = b8th;
    APath = CreatePath_GraceNotes(AGraphics, Rec, true);
    float Unused = 0.0f;
    ABounds = Rec.GetBounds_Grace(Unused, true);
    // APt.X is where the group's left edge goes, while APt.Y is added as it is, so it places the
    // digits' baseline.
    const TGPPointF Delta {APt.X - ABounds.X, APt.Y};
    TRkGDIPlusPath::PathTranslate(APath, Delta);
    ABounds.Offset(Delta);
}

void CreatePath_ChordAtPos(TGPGraphics *AGraphics, const TGPPointF &APt, TGPRectF &ABounds, TNbx4NotePathArray &APathes,
    const TrecNbx4NoteStyleIndex &AStyleIndex, const TNbx4PitchArray &APitches)
{
    TrecNbx4SymbolNote Rec;
    Rec.SetToDefault();
    // The style comes first because SetPitches_Main works out the chord spacing from the main
    // style.
    Rec.SetNoteStyleIndex(AStyleIndex);
    Rec.SetPitches_Main(APitches, false);
    CreatePathes_Chord(AGraphics, Rec, 0, APathes);
    // Measured in the given style, as drawn.
    ABounds = Rec.GetBounds_MainAndChord(false, false, false);
    const TGPPointF Delta {APt.X - ABounds.X, APt.Y};
    ABounds.Offset(Delta);
    PureNotePathes_Translate(APathes, Delta);
}
