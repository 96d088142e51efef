#pragma once
// The note symbol: one sounding event of the melody. A single numbered note (1 to 7, the rest 0, a
// drum note), or a chord of stacked pitches, optionally with a group of grace notes before (or
// after) it. The single digit with its accidental, octave dots, underlines, right dots and dashes is
// the pure note (Nbx4.Basic.PureNote.h); this unit adds chords, grace notes, the common right
// duration of a chord, the spacing of right lines and dots that the layout sets, octave changes of
// all pitches at once and the seven element paths of a note.
//
// Geometry is in millimetres in the note's own frame: the main digit is centred on X 0 with its
// bottom edge at Y 0 (it spans Y -h to 0), Y grows downwards. The notes of a chord stand upwards
// from the lowest (pitch 0), one spacing coefficient (in digit heights of the chord style) apart.
//
// The seven elements, in order: 0 digit (a chord: every chord note), 1 accidental (a chord: empty),
// 2 octave dots (a chord: the low dots of the lowest note), 3 underlines, 4 right dots (a chord: the
// common right duration), 5 right lines (a chord: empty), 6 grace group.

#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.PureNote.h"
#include "Nbx4.Symbol.Common.h"

#include <memory>
#include <optional>
#include <vector>

// ---- Records ----------------------------------------------------------------------------------

struct TNbx4NoteOptions
{
    bool bUnderlineConnection = false; // the underlines join the next note's (set by the score buffer)

    void SetToDefault() { bUnderlineConnection = false; }
};

struct TrecNbx4ChordNoteOptions
{
    // Distance from pitch i to pitch i + 1 in digit heights of the chord style (count - 1 entries).
    std::vector<float> NoteSpacingCoefArray;
    bool bUseCommonRightDuration = true; // the document's default
    // How far the common right duration is raised above the lowest note; recomputed by every check.
    float ExtraOffsetYForCommonRightDuration = 10.0f;

    void SetToDefault();
    // Minus the sum of the first i coefficients (upwards); 0 past the coefficients.
    float GetNotePosY_Coef(int32_t AIndex) const;
};

struct TrecNbx4ChordNote
{
    TNbx4PitchArray Pitches; // lowest first after a check; one pitch for a single note
    TrecNbx4ChordNoteOptions Options;

    void SetToDefault();
    // No pitches and no spacing coefficients.
    void Clear();
    int32_t GetNoteCount() const { return int32_t(Pitches.size()); }
    bool IsEmpty() const { return Pitches.empty(); }
    // Ascending by sound.
    void Sort();
    bool WithAccidental() const;
    float GetNotePosY_Coef(int32_t AIndex) const { return IsEmpty() ? 0.0f : Options.GetNotePosY_Coef(AIndex); }
};

struct TrecNbx4GraceNoteOptions
{
    // Horizontal gap between the group and the note in digit widths; vertical raise in digit heights.
    TGPPointF GapCoef {0.1f, 0.0f};
    bool bRight = false; // drawn after the note
    bool b8th = false; // eighths with one underline instead of sixteenths with two

    void SetToDefault();
};

struct TrecNbx4GraceNote
{
    TNbx4PitchArray Pitches; // in written order
    TrecNbx4GraceNoteOptions Options;

    int32_t GetNoteCount() const { return int32_t(Pitches.size()); }
    void SetToDefault();
};

// The note's record. Its derived chord fields (the main pitch, the spacing array, the common right
// duration's offset) are valid after CheckChord.
struct TrecNbx4SymbolNote
{
    TrecNbx4PureNote MainNote; // the main pitch (a chord's first) and the duration; spacing and style
    TrecNbx4ChordNote ChordNote;
    TrecNbx4GraceNote GraceNote;
    TrecNbx4SymbolControlOptions ControlOptions;
    TNbx4NoteOptions Options;

    void SetToDefault();

    // ---- Pitches and duration
    TNbx4Digit GetDigit() const { return MainNote.MusicNote.Pitch.Digit; }
    void SetDigit(TNbx4Digit ADigit) { MainNote.MusicNote.Pitch.Digit = ADigit; }
    // sdNone reads as sd4th.
    TNbx4Duration GetDuration() const
    {
        const TNbx4Duration D = MainNote.GetDuration();
        return D == sdNone ? sd4th : D;
    }
    // Keeps the style; the right-line spacing starts again from the document's default.
    void SetDuration(TNbx4Duration ADuration);
    TrecNbx4Pitch GetMainNotePitch() const { return MainNote.MusicNote.Pitch; }
    // Also makes the chord array that one pitch when the note is not a chord.
    void SetMainNotePitch(const TrecNbx4Pitch &APitch);
    // The main note only.
    void SetMainNotePitch(TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAccidental);
    // The chord's pitches, or the main pitch alone.
    TNbx4PitchArray GetPitches() const;
    TNbx4PitchArray GetGracePitches() const { return GraceNote.Pitches; }
    // Replaces the chord by the pitches (ignored when empty) and checks it.
    void SetPitches_Main(const TNbx4PitchArray &APitches, bool bSort);
    // The grace pitches with default grace options (drawn before the note).
    void SetGrace(const TNbx4PitchArray &APitches);
    // Sorts a chord when asked, takes its first pitch as the main pitch, and works out its spacing
    // and the offset of its common right duration. A single pitch only becomes the main pitch.
    void CheckChord(bool bSort);

    // ---- Kinds
    bool IsChord() const { return ChordNote.GetNoteCount() > 1; }
    bool IsDrum() const { return MainNote.IsDrum(); }
    bool IsCharDrum() const { return MainNote.MusicNote.Pitch.IsCharDrum(); }
    bool IsRest() const { return GetDigit() == Digit0; }
    bool Is1To7() const { return GetDigit() >= Digit1 && GetDigit() <= Digit7; }
    bool Is0To7AndX() const { return GetDigit() <= Digit7 || GetDigit() == DigitDrum; }
    bool IsRegular() const { return Is0To7AndX() && !IsChord(); }
    bool WithGrace() const { return GraceNote.GetNoteCount() > 0; }
    bool WithAccidental() const;
    bool WithUnderline() const { return MainNote.WithUnderline(); }
    bool WithRightline() const { return MainNote.WithRightLine(); }
    bool WithRightDot() const { return MainNote.WithRightDot(); }
    // Both pitch arrays have the same length and sound alike pairwise.
    bool PitchesIsSame(const TrecNbx4SymbolNote &AOther) const;

    // ---- Octave changes of every pitch, grace pitches included; never for a drum note.
    bool CanIncreaseOctave() const;
    void IncreaseOctave();
    bool CanDecreaseOctave() const;
    void DecreaseOctave();

    // ---- Styles (of the main note)
    TNbx4NoteMainStyle GetMainStyle() const { return MainNote.GetMainStyle(); }
    void SetMainStyle(TNbx4NoteMainStyle AValue) { MainNote.SetMainStyle(AValue); }
    void SetSubStyle(TNbx4NoteSubStyle AValue) { MainNote.SetSubStyle(AValue); }
    void SetNoteStyleIndex(const TrecNbx4NoteStyleIndex &AValue) { MainNote.SetStyleIndex(AValue); }
    const TrecNbx4PureNoteStyle *GetNoteStylePtr_Main() const { return MainNote.GetStylePtr(); }
    // With bChord, the main style with the document's chord sub-style; else the main note's style.
    const TrecNbx4PureNoteStyle *GetNoteStylePtr_Chord(bool bChord) const;
    // The chord style's digit height for a chord, else the main style's.
    float GetNoteDigitHeight(bool bChord) const;

    // ---- Geometry in the note's frame
    // Left edge of the note: a single note's, or of the chord's digits or accidentals.
    float GetNoteLeft() const;
    // Right edge of the main note (pitch 0 in the chord style for a chord), right duration included.
    float GetNoteRight() const;
    // Y of chord pitch i (0 for pitch 0 and for a single note; negative upwards).
    float GetChordNotePosY(int32_t AIndex, bool bChord) const;
    // Where the grace group (built at its origin) is moved to.
    TGPPointF GetGracePos() const;
    // The whole note: main note or chord, and the grace group at its place.
    TGPRectF GetBounds() const;
    // bIgnoreAccidental leaves the accidentals out, bIgnoreRightDuration ends the box at the
    // digit's right edge.
    TGPRectF GetBounds_MainAndChord(bool bIgnoreAccidental, bool bIgnoreRightDuration, bool bChord) const;
    TGPRectF GetBounds_MainAndChord_Basic() const { return GetBounds_MainAndChord(true, true, true); }
    TGPRectF GetBounds_Chord(bool bIgnoreAccidental, bool bIgnoreRightDuration, bool bChord) const;
    // The grace notes side by side; ATotalShift is the distance from the first note's origin to the
    // last one's. Moved to GetGracePos unless bAtOrigin.
    TGPRectF GetBounds_Grace(float &ATotalShift, bool bAtOrigin) const;
    // The main note's underline i; for a single drum note written with a character, as wide as that
    // character.
    TGPRectF GetBounds_Underline(int32_t AIndex) const;

    // ---- Spacing of right lines and dots (coefficients of the digit width)
    TRightLineSpacingCoefArray RightLineSpacing_GetCoefArray() const
    {
        return MainNote.Options.RightLineSpacingCoefArray;
    }
    // Into the main note and, locked, into the control options.
    void RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &ACoefs);
    // The right lines share the total evenly; a negative total sets every coefficient to 0. A note
    // without right lines keeps its coefficients.
    void AutoSetRightLineSpacing(float ATotal);
    // The first right dot follows half the space, a fifth as fast past its default place.
    void AutoSetRightDotSpacing(float ASpace);
    void ZoomRightLineSpacing(float AFactor);
    void AutoSetChordNoteSpacingArray();
    void AutoSetChordNoteExtraOffsetYForCommonRightDuration();

    // ---- Pure notes the drawing is made of
    // Chord pitch i drawn alone, in the note's duration without the parts not asked for.
    TrecNbx4PureNote GetChordPureNote(
        int32_t AIndex, bool bRemoveRightDuration, bool bRemoveUnderline, bool bChordStyle, bool bRemoveLowDots) const;
    // Grace note i in the main style's grace sub-style.
    TrecNbx4PureNote GetGracePureNote(int32_t AIndex) const;
    // The chord draws its right dots and lines once, for all its notes (document options).
    bool UseCommonRightDuration() const;
};

// ---- Paths ------------------------------------------------------------------------------------

using TNbx4NotePathArray = TPureNotePathArray;

// Bits of a mask of the elements to leave out (element index = bit).
inline constexpr uint32_t NoteElementBit(int32_t AElement)
{
    return 1u << AElement;
}

// The seven element paths of a note. A chord takes the document's chord sub-style when
// bChordSubStyle; bScriptDigit draws a single note's dots and lines with script glyphs.
void CreatePathes_Note(TGPGraphics *AGraphics, const TrecNbx4SymbolNote &ARec, uint32_t AMask, bool bChordSubStyle,
    bool bScriptDigit, TNbx4NotePathArray &APathes);
// A chord's elements in its own style; mask bits 0 chord notes, 2 low dots, 3 underlines, 4 common
// right duration.
void CreatePathes_Chord(
    TGPGraphics *AGraphics, const TrecNbx4SymbolNote &ARec, uint32_t AMask, TNbx4NotePathArray &APathes);
// The grace notes, their common underlines and the slur to the note; at the origin when bAtOrigin,
// else at GetGracePos.
TGPGraphicsPath CreatePath_GraceNotes(TGPGraphics *AGraphics, const TrecNbx4SymbolNote &ARec, bool bAtOrigin);
// The slur of a grace group whose common underline is AUnderlineLength long.
TGPGraphicsPath CreatePath_GraceArc(const TrecNbx4SymbolNote &ARec, float AUnderlineLength);
// A grace group for a text: its left edge at APt.X and its origin at APt.Y.
void CreatePath_Grace(TGPGraphics *AGraphics, const TGPPointF &APt, TGPRectF &ABounds, TGPGraphicsPath &APath,
    TNbx4NoteMainStyle AMainStyle, bool bRight, bool b8th, const TNbx4PitchArray &APitches);
// A chord for a text, in the given style, pitches as given: its left edge at APt.X and its origin at
// APt.Y.
void CreatePath_ChordAtPos(TGPGraphics *AGraphics, const TGPPointF &APt, TGPRectF &ABounds, TNbx4NotePathArray &APathes,
    const TrecNbx4NoteStyleIndex &AStyleIndex, const TNbx4PitchArray &APitches);

// ---- The symbol -------------------------------------------------------------------------------

class TNbx4SymbolNote : public TNbx4Symbol
{
public:
    explicit TNbx4SymbolNote(const TrecNbx4SymbolNote &ARec);
    explicit TNbx4SymbolNote(TrecNbx4SymbolNote &&ARec);

    TrecNbx4SymbolNote SymbolRec;

    TNbx4SymbolType SymbolType() const override { return sbstNote; }
    void *SymbolRecPtr() override { return &SymbolRec; }

    // ---- What the record says
    TNbx4Duration GetDuration() const override { return SymbolRec.GetDuration(); }
    bool WithRightDot() const override { return SymbolRec.WithRightDot(); }
    bool WithRightline() const override { return SymbolRec.WithRightline(); }
    bool WithUnderline() const override { return SymbolRec.WithUnderline(); }
    bool WithLeftExtra() const override { return WithAccidental() || WithGrace(); }
    TrecNbx4Pitch GetMainNotePitch() const { return SymbolRec.GetMainNotePitch(); }
    TNbx4PitchArray GetPitches() const { return SymbolRec.GetPitches(); }
    TNbx4PitchArray GetGracePitches() const { return SymbolRec.GetGracePitches(); }
    bool IsChord() const { return SymbolRec.IsChord(); }
    bool IsDrum() const { return SymbolRec.IsDrum(); }
    bool IsRest() const { return SymbolRec.IsRest(); }
    bool IsDrumOrRest() const { return IsDrum() || IsRest(); }
    bool Is1To7() const { return SymbolRec.Is1To7(); }
    bool WithAccidental() const { return SymbolRec.WithAccidental(); }
    bool WithGrace() const { return SymbolRec.WithGrace(); }
    bool PitchesIsSame(const TNbx4SymbolNote &AOther) const { return SymbolRec.PitchesIsSame(AOther.SymbolRec); }

    TNbx4Digit Digit() const { return SymbolRec.GetDigit(); }
    void SetDigit(TNbx4Digit AValue);
    TNbx4Duration Duration() const { return SymbolRec.GetDuration(); }
    void SetDuration(TNbx4Duration AValue);
    int32_t UnderlineCount() const { return SymbolRec.MainNote.GetUnderlineCount(); }
    int32_t RightlineCount() const { return SymbolRec.MainNote.GetRightLineCount(); }
    int32_t RightDotCount() const { return SymbolRec.MainNote.GetRightDotCount(); }
    TGPRectF BasicBounds() const { return SymbolRec.GetBounds_MainAndChord_Basic(); }

    // ---- Right lines (dashes) as the layout places them
    float GetRighlineOffsetX(int32_t AIndex) const { return SymbolRec.MainNote.GetRightLinePosX(AIndex); }
    float GetRighlineOffsetCoefX(int32_t AIndex) const { return SymbolRec.MainNote.GetRightLinePosCoefX(AIndex); }
    TGPRectF GetRightlineRect(int32_t AIndex) const { return SymbolRec.MainNote.GetBounds_RightLine(AIndex); }
    // The symbol's digit width times coefficient i.
    float GetRighlineSpacing(int32_t AIndex) const;
    float RightLineOffsetX(int32_t AIndex) const { return GetRighlineOffsetX(AIndex); }
    TGPRectF RightLineRect(int32_t AIndex) const { return GetRightlineRect(AIndex); }
    float RightLineOffsetCoefX(int32_t AIndex) const { return GetRighlineOffsetCoefX(AIndex); }
    float RightLineSpacing(int32_t AIndex) const { return GetRighlineSpacing(AIndex); }
    TRightLineSpacingCoefArray RightLineSpacingCoefArray() const { return SymbolRec.RightLineSpacing_GetCoefArray(); }
    // Into the main note; a note with right lines is marked for rebuilding.
    void SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue);
    bool LockRightlineSpacingCoef() const { return SymbolRec.ControlOptions.RightLineSpacingCoefIsLocked(); }

    // ---- Underline connection
    bool UnderlineConnectStatus() const { return SymbolRec.Options.bUnderlineConnection; }
    void SetUnderlineConnectStatus(bool AValue) { SymbolRec.Options.bUnderlineConnection = AValue; }
    TNbx4UnderlineConnectType UnderlineConnectType() const { return SymbolRec.ControlOptions.UnderlineConnectType; }
    void SetUnderlineConnectType(TNbx4UnderlineConnectType AValue)
    {
        SymbolRec.ControlOptions.UnderlineConnectType = AValue;
    }

    // Which elements CreateElements leaves out: in a temporary voice the hidden parts; in the
    // score the underlines that the score buffer draws as joined beams.
    uint32_t ElementMask() const;

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    // Always seven fill elements, empty where the note lacks a part.
    void CreateElements() override;
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &AValue) override { SymbolRec.SetNoteStyleIndex(AValue); }
    void MainStyleChanged(TNbx4NoteMainStyle AValue) override { SymbolRec.SetMainStyle(AValue); }
    void SubStyleChanged(TNbx4NoteSubStyle AValue) override { SymbolRec.SetSubStyle(AValue); }
    const TrecNbx4SymbolControlOptions *DoGetControlOptionsPtr() const override { return &SymbolRec.ControlOptions; }
    void Note_CopyLockedRightLineSpacing() override;
    bool Note_DeriveSpacingFromAWCoef() override;
    void Note_ZoomSpacing(float AFactor) override;

private:
    // The layout bounds kept with the elements taken from an earlier build, handed to the bounds
    // query that the update makes right after building elements.
    std::optional<TGPRectF> FBoundsFromElements;
};

// A note symbol from a record, built at once.
std::unique_ptr<TNbx4SymbolNote> CreateSymbolNote(const TrecNbx4SymbolNote &ARec);
// A default note with that main pitch, built at once.
std::unique_ptr<TNbx4SymbolNote> CreateSymbolNote_FromPitch(const TrecNbx4Pitch &APitch);
