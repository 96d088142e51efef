/*
 * Edits and measures note records, and builds note symbols from them. Setting a pitch list also
 * sets the main pitch and derives the chord's spacing, which positions and bounds read later, so
 * it has to be current before they are asked for. Chord and grace notes become temporary pure
 * notes, for drawing as well as measuring. When a symbol rebuilds, it takes the elements and
 * bounds kept under an equal key or draws new ones, and hands the bounds to CalcBounds. Styles and
 * spacing depend on the document options too, so an unchanged record can measure differently after
 * those change.
 */
#include "Nbx4.Symbol.Note.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.Reuse.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

const TrecNbx4DocOptions &DocOptions()
{
    return Nbx4Globals().DocOptions;
}

// A duration without its underlines: a quarter with the same number of dots. Durations without
// underlines stay as they are.
TNbx4Duration RemoveUnderlines(TNbx4Duration ADuration)
{
    // A sixteenth becomes a plain quarter and a dotted eighth a dotted quarter; the clamp keeps
    // the dot count inside the table of four.
    if (!DurationWithUnderline(ADuration)) return ADuration;
    static constexpr TNbx4Duration cQuarters[] = {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot};
    return cQuarters[std::clamp(DurationGetRightDotCount(ADuration), 0, 3)];
}

// A duration without its right dots and dashes: dotted short values keep their underlines, every
// other value becomes a quarter.
TNbx4Duration RemoveRightDuration(TNbx4Duration ADuration)
{
    // A dotted eighth has one underline and becomes a plain eighth; a half has none and becomes a
    // quarter.
    return DurationFromUnderlineCount(DurationGetUnderlineCount(ADuration));
}

} // namespace

// ---- Chord and grace records --------------------------------------------------------------------

void TrecNbx4ChordNoteOptions::SetToDefault()
{
    // The spacing list starts empty and is filled by CheckChord once the record holds a chord; the
    // extra offset is recalculated there as well.
    NoteSpacingCoefArray.clear();
    bUseCommonRightDuration = DocOptions().Param_Chord.bUseCommonRightDuration;
    ExtraOffsetYForCommonRightDuration = 10.0f;
}

// The coefficients are the steps between neighbours, so n of them serve n + 1 notes and an index
// equal to the size is valid. With {1.2, 1.3}, index 0 gives 0, index 2 gives -2.5 (upwards), and
// index 3 gives 0 as out of range.
float TrecNbx4ChordNoteOptions::GetNotePosY_Coef(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex > int32_t(NoteSpacingCoefArray.size())) return 0.0f;
    float Sum = 0.0f;
    for (int32_t i = 0; i < AIndex; ++i) Sum += NoteSpacingCoefArray[std::size_t(i)];
    return -Sum;
}

void TrecNbx4ChordNote::SetToDefault()
{
    Pitches.clear();
    Options.SetToDefault();
}

// Unlike SetToDefault this keeps the common-right-duration options, so replacing the pitches does
// not reset them.
void TrecNbx4ChordNote::Clear()
{
    Pitches.clear();
    Options.NoteSpacingCoefArray.clear();
}

void TrecNbx4ChordNote::Sort()
{
    Pitches_Sort(Pitches);
}

bool TrecNbx4ChordNote::WithAccidental() const
{
    return std::any_of(Pitches.begin(), Pitches.end(), [](const TrecNbx4Pitch &P) { return P.WithAccidental(); });
}

void TrecNbx4GraceNoteOptions::SetToDefault()
{
    GapCoef = DocOptions().Grace_PosCoef;
    bRight = false;
    b8th = false;
}

void TrecNbx4GraceNote::SetToDefault()
{
    Pitches.clear();
    Options.SetToDefault();
}

// ---- The note record: pitches and duration ------------------------------------------------------

void TrecNbx4SymbolNote::SetToDefault()
{
    MainNote.SetToDefault();
    ChordNote.SetToDefault();
    GraceNote.SetToDefault();
    ControlOptions.SetToDefault();
    Options.SetToDefault();
}

void TrecNbx4SymbolNote::SetDuration(TNbx4Duration ADuration)
{
    // The style index is saved and put back, so the note keeps its style whatever SetDuration does
    // to it.
    const TrecNbx4NoteStyleIndex Style = MainNote.GetStyleIndex();
    MainNote.SetDuration(ADuration);
    MainNote.SetStyleIndex(Style);
}

void TrecNbx4SymbolNote::SetMainNotePitch(const TrecNbx4Pitch &APitch)
{
    MainNote.SetPitch(APitch);
    // A single note keeps its one pitch in the chord list as well. For a chord the list is left
    // alone and the main pitch alone changes.
    if (!IsChord()) ChordNote.Pitches = {APitch};
}

void TrecNbx4SymbolNote::SetMainNotePitch(TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAccidental)
{
    TrecNbx4Pitch P = MainNote.MusicNote.Pitch;
    P.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    MainNote.SetPitch(P);
}

// A single note is returned as a list of one, so callers can treat it and a chord alike.
TNbx4PitchArray TrecNbx4SymbolNote::GetPitches() const
{
    return IsChord() ? ChordNote.Pitches : TNbx4PitchArray {GetMainNotePitch()};
}

void TrecNbx4SymbolNote::SetPitches_Main(const TNbx4PitchArray &APitches, bool bSort)
{
    // An empty list is ignored: a note cannot be left without a main pitch.
    if (APitches.empty()) return;
    ChordNote.Clear();
    ChordNote.Pitches = APitches;
    CheckChord(bSort);
}

// Resets the grace options along with the pitches, so a caller that wants the group on the right
// or in eighths has to set that afterwards.
void TrecNbx4SymbolNote::SetGrace(const TNbx4PitchArray &APitches)
{
    GraceNote.Pitches = APitches;
    GraceNote.Options.SetToDefault();
    GraceNote.Options.bRight = false;
}

// The order matters: sorting comes first so that the front pitch is the one copied to the main
// note, then the spacing is worked out, and last the offset of the common right duration, which
// reads that spacing through GetChordNotePosY. With bSort false the first pitch given becomes the
// main one.
void TrecNbx4SymbolNote::CheckChord(bool bSort)
{
    if (ChordNote.IsEmpty()) return;
    if (IsChord() && bSort) ChordNote.Sort();
    MainNote.SetPitch(ChordNote.Pitches.front());
    if (!IsChord()) return;
    AutoSetChordNoteSpacingArray();
    AutoSetChordNoteExtraOffsetYForCommonRightDuration();
}

bool TrecNbx4SymbolNote::WithAccidental() const
{
    return IsChord() ? ChordNote.WithAccidental() : MainNote.WithAccidental();
}

bool TrecNbx4SymbolNote::PitchesIsSame(const TrecNbx4SymbolNote &AOther) const
{
    return Pitches_SameWith(GetPitches(), AOther.GetPitches());
}

// ---- Octave changes -------------------------------------------------------------------------------

bool TrecNbx4SymbolNote::CanIncreaseOctave() const
{
    // A note without grace notes changes octave by its own pitches alone.
    return !IsDrum() && Pitches_CanOctaveUp(GetPitches())
        && (GraceNote.Pitches.empty() || Pitches_CanOctaveUp(GraceNote.Pitches));
}

// The change is all or nothing: one chord or grace pitch that cannot go lower holds back the whole
// note, since moving the rest would alter the intervals.
bool TrecNbx4SymbolNote::CanDecreaseOctave() const
{
    return !IsDrum() && Pitches_CanOctaveDown(GetPitches())
        && (GraceNote.Pitches.empty() || Pitches_CanOctaveDown(GraceNote.Pitches));
}

void TrecNbx4SymbolNote::IncreaseOctave()
{
    if (!CanIncreaseOctave()) return;
    // The chord array of a single note holds the main pitch too: both move.
    Pitches_OctaveUp(ChordNote.Pitches);
    // The main pitch is stored apart from the chord list and is raised separately; the check above
    // has already established that there is room for the step.
    MainNote.SetOctave(TNbx4Octave(MainNote.MusicNote.Pitch.Octave + 1));
    Pitches_OctaveUp(GraceNote.Pitches);
}

void TrecNbx4SymbolNote::DecreaseOctave()
{
    if (!CanDecreaseOctave()) return;
    Pitches_OctaveDown(ChordNote.Pitches);
    MainNote.SetOctave(TNbx4Octave(MainNote.MusicNote.Pitch.Octave - 1));
    Pitches_OctaveDown(GraceNote.Pitches);
}

// ---- Styles ---------------------------------------------------------------------------------------

const TrecNbx4PureNoteStyle *TrecNbx4SymbolNote::GetNoteStylePtr_Chord(bool bChord) const
{
    // The chord style takes the note's own main style and the document's chord sub-style, so the
    // sub-style stored in the record has no part in it.
    if (!bChord) return GetNoteStylePtr_Main();
    return GetPureNoteStylePtr(GetMainStyle(), DocOptions().Param_Chord.NoteSubStyle);
}

float TrecNbx4SymbolNote::GetNoteDigitHeight(bool bChord) const
{
    return IsChord() ? GetNoteStylePtr_Chord(bChord)->GetDigitHeight() : GetNoteStylePtr_Main()->GetDigitHeight();
}

// The document's chord setting decides. In the mixed style a half note shares one raised line,
// while a dotted quarter keeps a dot beside each chord note.
bool TrecNbx4SymbolNote::UseCommonRightDuration() const
{
    switch (DocOptions().Param_Chord.GetChordRightDurationStyle()) {
    case crdsAllCommon_AllMiddle:
    case crdsAllCommon_AllBottom:
        return true;
    case crdsLineCommon_DotNoCommon:
        return WithRightline();
    default:
        return false;
    }
}

// ---- Pure notes of the drawing ----------------------------------------------------------------------

TrecNbx4PureNote TrecNbx4SymbolNote::GetChordPureNote(
    int32_t AIndex, bool bRemoveRightDuration, bool bRemoveUnderline, bool bChordStyle, bool bRemoveLowDots) const
{
    const TNbx4PitchArray Pitches = GetPitches();
    // An index outside the list is moved to the nearest end instead of failing; a single note
    // therefore answers for every index.
    TrecNbx4Pitch Pitch = Pitches[std::size_t(std::clamp(AIndex, 0, int32_t(Pitches.size()) - 1))];
    // Octave 0 drops the low dots while high dots stay. This changes the drawn pitch alone, as
    // Pitch is a copy.
    if (bRemoveLowDots && Pitch.Octave < 0) Pitch.Octave = 0;
    TNbx4Duration Duration = GetDuration();
    // Both removals together turn a dotted eighth into a quarter; removing just the underline
    // would leave a dotted quarter.
    if (bRemoveRightDuration) Duration = RemoveRightDuration(Duration);
    if (bRemoveUnderline) Duration = RemoveUnderlines(Duration);
    TrecNbx4PureNote Note;
    Note.Initialize(Pitch, Duration);
    // The spacing has to be carried over, or the right lines or dots of this note would sit
    // elsewhere than those of the main note.
    Note.Options.RightLineSpacingCoefArray = MainNote.Options.RightLineSpacingCoefArray;
    Note.SetStyleIndex(MainNote.GetStyleIndex());
    // Set after the whole style index, which would otherwise overwrite the chord sub-style.
    if (bChordStyle) Note.SetSubStyle(DocOptions().Param_Chord.NoteSubStyle);
    return Note;
}

TrecNbx4PureNote TrecNbx4SymbolNote::GetGracePureNote(int32_t AIndex) const
{
    // AIndex is not clamped here and must lie within the grace list. Grace notes take the main
    // style of their note but have a sub-style of their own.
    TrecNbx4PureNote Note;
    Note.Initialize(GraceNote.Pitches[std::size_t(AIndex)], GraceNote.Options.b8th ? sd8th : sd16th);
    Note.SetMainStyle(GetMainStyle());
    Note.SetSubStyle(nssGrace);
    return Note;
}

// ---- Geometry -------------------------------------------------------------------------------------

float TrecNbx4SymbolNote::GetNoteLeft() const
{
    if (!IsChord()) return MainNote.GetLeft();
    // A chord's left edge: half a chord digit left of the middle, or with accidentals a chord
    // accidental's width left of where the main note puts its accidental.
    const TrecNbx4PureNoteStyle *Style = GetNoteStylePtr_Chord(true);
    if (!ChordNote.WithAccidental()) return -Style->GetDigitWidth() / 2.0f;
    return MainNote.GetAccidentalPos().X - Style->GetAccidentalWidth();
}

float TrecNbx4SymbolNote::GetNoteRight() const
{
    if (!IsChord()) return MainNote.GetRight();
    // The lowest note is measured with its right duration kept, since the dots or lines reach
    // further right than the digit.
    return GetChordPureNote(0, false, false, true, false).GetRight();
}

float TrecNbx4SymbolNote::GetChordNotePosY(int32_t AIndex, bool bChord) const
{
    if (!IsChord()) return 0.0f;
    // Negative for the upper notes: with a digit height of 4 and a first coefficient of 1.2, note
    // 1 stands at -4.8. The height must be that of the style being drawn, hence bChord.
    return GetNoteDigitHeight(bChord) * ChordNote.GetNotePosY_Coef(AIndex);
}

TGPPointF TrecNbx4SymbolNote::GetGracePos() const
{
    // Measured by the main note's digit also for a chord: the group stands one main digit height
    // (plus the gap) above the main note, whatever style the chord is drawn in.
    const TrecNbx4PureNoteStyle *Style = GetNoteStylePtr_Main();
    const float dw = Style->GetDigitWidth(), h = Style->GetDigitHeight();
    float Unused = 0.0f;
    // Measured at the origin on purpose: with bAtOrigin false GetBounds_Grace would call this
    // method again, without end.
    const TGPRectF Group = GetBounds_Grace(Unused, true);
    const TGPPointF &Gap = GraceNote.Options.GapCoef;
    // The group's own near edge is subtracted so that the gap lies between the two boxes. On the
    // right, with dw = 2, Gap.X = 0.5, the note's right edge at 1 and the group's left edge at -1,
    // X is 3 and the group begins at 2, one unit from the note.
    const float X = GraceNote.Options.bRight ? dw * Gap.X + GetNoteRight() - Group.GetLeft()
                                             : GetNoteLeft() - dw * Gap.X - Group.GetRight();
    return TGPPointF {X, -(h * Gap.Y + h)};
}

TGPRectF TrecNbx4SymbolNote::GetBounds() const
{
    // The main part is measured in the chord sub-style; a single note ignores that switch.
    TGPRectF Result = GetBounds_MainAndChord(false, false, true);
    if (WithGrace()) {
        float Unused = 0.0f;
        Result = GPRectF_GetUnion(Result, GetBounds_Grace(Unused, false));
    }
    return Result;
}

TGPRectF TrecNbx4SymbolNote::GetBounds_MainAndChord(
    bool bIgnoreAccidental, bool bIgnoreRightDuration, bool bChord) const
{
    if (!IsChord()) return MainNote.GetBounds(bIgnoreAccidental, bIgnoreRightDuration);
    return GetBounds_Chord(bIgnoreAccidental, bIgnoreRightDuration, bChord);
}

TGPRectF TrecNbx4SymbolNote::GetBounds_Chord(bool bIgnoreAccidental, bool bIgnoreRightDuration, bool bChord) const
{
    // The lowest note keeps its right duration and underlines, while the upper ones are measured
    // as bare quarters with accidentals and octave dots. The union therefore counts the duration
    // once, at the bottom of the stack.
    TGPRectF Result = GetChordPureNote(0, false, false, bChord, false).GetBounds(bIgnoreAccidental, false);
    for (int32_t i = 1; i < ChordNote.GetNoteCount(); ++i) {
        TGPRectF R = GetChordPureNote(i, true, true, bChord, false).GetBounds(bIgnoreAccidental, false);
        R.Offset(0.0f, GetChordNotePosY(i, bChord));
        Result = GPRectF_GetUnion(Result, R);
    }
    // X 0 is the middle of the digit, so the right edge is cut back to half a digit width. Doing
    // it once on the union also covers the upper notes.
    if (bIgnoreRightDuration) {
        const float Right = GetNoteStylePtr_Chord(bChord)->GetDigitWidth() / 2.0f;
        Result.Width = Right - Result.X;
    }
    return Result;
}

// ATotalShift returns how far the last note is moved from the first: the widths of the notes from
// the second on. It is 0 for one note or none.
TGPRectF TrecNbx4SymbolNote::GetBounds_Grace(float &ATotalShift, bool bAtOrigin) const
{
    ATotalShift = 0.0f;
    TGPRectF Result;
    for (int32_t i = 0; i < GraceNote.GetNoteCount(); ++i) {
        const TrecNbx4PureNote Note = GetGracePureNote(i);
        if (i > 0) ATotalShift += Note.GetWidth();
        TGPRectF R = Note.GetBounds(false, false);
        R.Offset(ATotalShift, 0.0f);
        // The first box is taken as it is: a union with the default rectangle could draw the
        // origin into the result.
        Result = i == 0 ? R : GPRectF_GetUnion(Result, R);
    }
    if (!bAtOrigin && WithGrace()) Result.Offset(GetGracePos());
    return Result;
}

TGPRectF TrecNbx4SymbolNote::GetBounds_Underline(int32_t AIndex) const
{
    TGPRectF R = MainNote.GetBounds_Underline(AIndex);
    if (IsChord() || !IsCharDrum() || R.IsEmptyArea()) return R;
    // The underline of a drum character spans the character, placed as its digit path places it.
    TGPGraphics *Graphics = GetCurrGraphics().get();
    // Without a graphics the character cannot be measured, and the ordinary underline is returned.
    // Otherwise X and width are replaced while the vertical place and thickness stay.
    if (!Graphics) return R;
    TGPGraphicsPath Unused;
    const TGPRectF Box = Nbx4MusicFont().GetTextPath_AtPos_NoCached(Graphics, fuDrumPitch,
        QString(QChar(MainNote.MusicNote.Pitch.DrumPitch.DrumChar)), TGPPointF {}, rpMiddleBaseline, Unused, true);
    if (Box.Width > 0.0f) {
        R.X = Box.X;
        R.Width = Box.Width;
    }
    return R;
}

// ---- Spacing --------------------------------------------------------------------------------------

void TrecNbx4SymbolNote::RightLineSpacing_SetCoefArray(const TRightLineSpacingCoefArray &ACoefs)
{
    // The same values go to the control options, from which Note_CopyLockedRightLineSpacing
    // restores them later.
    MainNote.Options.RightLineSpacingCoefArray = ACoefs;
    ControlOptions.AWCoef.RightLineSpacingCoefArray = ACoefs;
}

void TrecNbx4SymbolNote::AutoSetRightLineSpacing(float ATotal)
{
    const int32_t Count = MainNote.GetRightLineCount();
    if (Count < 1) return;
    RightLineSpacingCoefArray_Distribute(Count, MainNote.Options.RightLineSpacingCoefArray, ATotal);
}

void TrecNbx4SymbolNote::AutoSetRightDotSpacing(float ASpace)
{
    // Half the space is used as it is up to the default position, and beyond that a fifth of the
    // excess is added, so a wide gap does not carry the dot far away. With a = 0.3, a space of 0.4
    // gives 0.2, and a space of 1.3 gives 0.3 + 0.35 * 0.2 = 0.37.
    const float s = ASpace * 0.5f;
    const float a = DocOptions().RightDot_DefaultPosCoef.X;
    MainNote.Options.RightLineSpacingCoefArray[0] = s < a ? s : a + (s - a) * 0.2f;
}

void TrecNbx4SymbolNote::ZoomRightLineSpacing(float AFactor)
{
    // Scales the stored values in place, so repeated calls multiply up.
    for (float &Coef : MainNote.Options.RightLineSpacingCoefArray) Coef *= AFactor;
}

void TrecNbx4SymbolNote::AutoSetChordNoteSpacingArray()
{
    const int32_t Count = ChordNote.GetNoteCount();
    std::vector<float> &Coefs = ChordNote.Options.NoteSpacingCoefArray;
    // One coefficient fewer than notes; the zeros also replace the values of an earlier chord and
    // remain if the digit height is zero below.
    Coefs.assign(std::size_t(std::max(Count - 1, 0)), 0.0f);
    const TrecNbx4DocOptionsParam_Chord_NoteSpacing &Spacing = DocOptions().Param_Chord.NoteSpacing;
    if (!Spacing.bGapMode) {
        std::fill(Coefs.begin(), Coefs.end(), Spacing.SpacingCoef_NonGapMode);
        return;
    }
    // The visible gap between neighbours, octave dots included, is the same for every pair.
    const float h = GetNoteStylePtr_Chord(true)->GetDigitHeight();
    if (Float_IsZero(h, 1.0e-6f)) return;
    for (int32_t i = 0; i + 1 < Count; ++i) {
        const float Top = GetChordPureNote(i, true, true, true, false).GetBounds(false, false).GetTop();
        const float Bottom = GetChordPureNote(i + 1, true, true, true, false).GetBounds(false, false).GetBottom();
        // Both boxes are measured at their own origin, so Bottom - Top is the distance that makes
        // them touch. With h = 4, a lower top of -4, an upper bottom of 0 and a gap of 0.2, the
        // coefficient is 1.2; a high dot that raises the top to -5 makes it 1.45.
        Coefs[std::size_t(i)] = (Bottom - Top) / h + Spacing.SpacingCoef_GapMode;
    }
}

void TrecNbx4SymbolNote::AutoSetChordNoteExtraOffsetYForCommonRightDuration()
{
    float &Offset = ChordNote.Options.ExtraOffsetYForCommonRightDuration;
    // Zero is the answer for single notes and for durations without right dots or lines, so an old
    // offset cannot survive a change of pitches.
    Offset = 0.0f;
    if (!IsChord() || !MainNote.WithRightDuration()) return;
    const TrecNbx4PureNoteStyle *Style = GetNoteStylePtr_Chord(true);
    const float h = Style->GetDigitHeight();
    // The baseline of the top note, a negative Y. Subtracting it from the digit height gives the
    // height of the whole stack of digits.
    const float Top = GetChordNotePosY(ChordNote.GetNoteCount() - 1, true);
    const float Span = h - Top;
    // How high the mark already sits above the baseline: a dot at its style position, a line at
    // the middle of the digit. With h = 4 and two notes 4.8 apart the span is 8.8, so a line is
    // raised by 4.4 - 2 = 2.4 to the middle of the stack.
    const float e = WithRightDot() ? -Style->GetRightDotPos().Y : h / 2.0f;
    switch (DocOptions().Param_Chord.GetChordRightDurationStyle()) {
    case crdsAllCommon_AllMiddle:
        Offset = Span * 0.5f - e;
        break;
    case crdsLineCommon_DotNoCommon:
        Offset = WithRightline() ? Span * 0.5f - e : 0.0f;
        break;
    default: // crdsAllCommon_AllBottom stays on the lowest note's line; crdsAllNoCommon has none
        break;
    }
}

// ---- The symbol -----------------------------------------------------------------------------------

TNbx4SymbolNote::TNbx4SymbolNote(const TrecNbx4SymbolNote &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

TNbx4SymbolNote::TNbx4SymbolNote(TrecNbx4SymbolNote &&ARec)
    : SymbolRec(std::move(ARec))
{
    // The after-assign step works on SymbolRec; ARec has been moved from and must not be read
    // here.
    AfterAssignSymbolRec();
}

void TNbx4SymbolNote::SetDigit(TNbx4Digit AValue)
{
    SymbolRec.SetDigit(AValue);
    SetNeedUpdate(true);
}

void TNbx4SymbolNote::SetDuration(TNbx4Duration AValue)
{
    SymbolRec.SetDuration(AValue);
    // Comes after the duration change, so a locked note ends with its stored coefficients whatever
    // the change did to the spacing.
    if (LockRightlineSpacingCoef()) Note_CopyLockedRightLineSpacing();
    SetNeedUpdate(true);
}

float TNbx4SymbolNote::GetRighlineSpacing(int32_t AIndex) const
{
    // Coefficients are in digit widths; the result is a length. An index outside the array gives
    // 0.
    if (AIndex < 0 || AIndex >= int32_t(SymbolRec.MainNote.Options.RightLineSpacingCoefArray.size())) return 0.0f;
    return DigitSize().Width * SymbolRec.MainNote.Options.RightLineSpacingCoefArray[std::size_t(AIndex)];
}

void TNbx4SymbolNote::SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue)
{
    SymbolRec.MainNote.Options.RightLineSpacingCoefArray = AValue;
    if (SymbolRec.WithRightline()) SetNeedUpdate(true);
}

// Tells CreatePathes_Note what to leave out, a set bit hiding an element. Outside an attach branch
// the hide level hides nothing by itself. Within one, each group of bits follows its own set of
// levels, and automatic beaming takes out the note's own underlines as well.
uint32_t TNbx4SymbolNote::ElementMask() const
{
    const TNbx4SymbolHideLevel L = HideLevel();
    const bool bAutoBeam = Nbx4Globals().DocOptions.bAutoBeam;
    const bool bAllOrNote = L == shlAll || L == shlNote;
    if (!bWithinAttachBranch) return bAutoBeam && !bAllOrNote ? NoteElementBit(3) : 0u;
    uint32_t Mask = 0;
    // A range test on the enumeration: the levels between shlAll and shlNote count too, so
    // inserting or reordering values there changes what is hidden.
    if (L >= shlAll && L <= shlNote) Mask |= NoteElementBit(0) | NoteElementBit(1);
    if (L == shlAll || L == shlDurationExclude || L == shlDurationExclude2 || L == shlNote) Mask |= NoteElementBit(2);
    if (bAllOrNote) Mask |= NoteElementBit(3) | NoteElementBit(4) | NoteElementBit(5) | NoteElementBit(6);
    if (bAutoBeam) Mask |= NoteElementBit(3);
    return Mask;
}

void TNbx4SymbolNote::CalcBounds(TGPRectF &ABounds)
{
    // The bounds left by CreateElements are used once and dropped. A later recalculation without a
    // rebuild reads the record again and cannot pick up an outdated box.
    if (FBoundsFromElements) {
        ABounds = *FBoundsFromElements;
        FBoundsFromElements.reset();
    } else {
        ABounds = SymbolRec.GetBounds();
    }
    // The score buffer recomputes the total bounds with what hangs on the note during layout; a
    // rebuild while drawing must not change them.
    CalcInfo.Bounds_Self.Layout = ABounds;
}

namespace {

// Everything a note's seven paths are made of (the record's pitches, durations, spacing and style,
// the elements shown, the sub-style switch), besides the program-wide inputs that the reuse compares
// once per build. The control options are not drawn: what they change reaches the record or the mask.
//
// The key is a block of plain integers without padding, so that it compares and hashes as bytes: a
// float enters by its bits (equal bits make equal paths; +0 and -0 only count as two keys), a pitch
// field by field (pitches that sound alike, #4 and b5, stay apart), and the chord, its spacing and the
// grace notes in place, unused slots zero. A note with a longer list than that is not kept.
struct TNoteReuseKey
{
    static constexpr std::size_t cListMax = 6;

    // Two bytes followed by four single ones make six bytes without a gap, which the comparison of
    // the whole key as bytes depends on.
    struct TPitch
    {
        uint16_t DrumChar = 0;
        uint8_t Digit = 0;
        uint8_t Accidental = 0;
        int8_t Octave = 0;
        uint8_t bDrumUseCoreFont = 0;

        static TPitch Of(const TrecNbx4Pitch &P)
        {
            return TPitch {uint16_t(P.DrumPitch.DrumChar), uint8_t(P.Digit), uint8_t(P.Accidental), P.Octave,
                uint8_t(P.DrumPitch.bUseCoreFont)};
        }
    };

    // Members run from the widest type to the narrowest so that no gaps arise between them; a new
    // field has to keep that order.
    std::array<uint32_t, std::tuple_size_v<TRightLineSpacingCoefArray>> RightLineSpacing {};
    std::array<uint32_t, cListMax> ChordSpacing {};
    uint32_t ExtraOffsetYForCommonRightDuration = 0;
    uint32_t GraceGapX = 0;
    uint32_t GraceGapY = 0;
    uint32_t Mask = 0;
    // Thirteen pitches take 78 bytes, and the twelve single bytes and two spare ones below bring
    // this part to 92, a multiple of four, so nothing is padded at the end.
    TPitch Main;
    std::array<TPitch, cListMax> Chord {};
    std::array<TPitch, cListMax> Grace {};
    uint8_t Duration = 0;
    uint8_t MainStyle = 0;
    uint8_t SubStyle = 0;
    // The counts tell an unused zero slot from a stored pitch or spacing whose fields happen to be
    // zero.
    uint8_t ChordCount = 0;
    uint8_t ChordSpacingCount = 0;
    uint8_t GraceCount = 0;
    uint8_t bUseCommonRightDuration = 0;
    uint8_t bGraceRight = 0;
    uint8_t bGrace8th = 0;
    uint8_t bUnderlineConnection = 0;
    uint8_t bApplySubStyle = 0;
    uint8_t bScript = 0;
    uint8_t Unused[2] {}; // rounds the size up to whole 64-bit words for the hash

    // Whether the record's lists fit in the key.
    static bool Fits(const TrecNbx4SymbolNote &ARec)
    {
        // The spacing list is tested by itself, since its length is not tied to the number of
        // pitches at this point.
        return ARec.ChordNote.Pitches.size() <= cListMax && ARec.ChordNote.Options.NoteSpacingCoefArray.size() <= cListMax
            && ARec.GraceNote.Pitches.size() <= cListMax;
    }

    // The record's lists must fit (Fits).
    TNoteReuseKey(const TrecNbx4SymbolNote &ARec, uint32_t AMask, bool bAApplySubStyle, bool bAScript)
        : ExtraOffsetYForCommonRightDuration(std::bit_cast<uint32_t>(ARec.ChordNote.Options.ExtraOffsetYForCommonRightDuration))
        , GraceGapX(std::bit_cast<uint32_t>(ARec.GraceNote.Options.GapCoef.X))
        , GraceGapY(std::bit_cast<uint32_t>(ARec.GraceNote.Options.GapCoef.Y))
        , Mask(AMask)
        , Main(TPitch::Of(ARec.MainNote.MusicNote.Pitch))
        , Duration(uint8_t(ARec.MainNote.MusicNote.Duration))
        , MainStyle(uint8_t(ARec.MainNote.Options.StyleIndex.MainStyle))
        , SubStyle(uint8_t(ARec.MainNote.Options.StyleIndex.SubStyle))
        , ChordCount(uint8_t(ARec.ChordNote.Pitches.size()))
        , ChordSpacingCount(uint8_t(ARec.ChordNote.Options.NoteSpacingCoefArray.size()))
        , GraceCount(uint8_t(ARec.GraceNote.Pitches.size()))
        , bUseCommonRightDuration(uint8_t(ARec.ChordNote.Options.bUseCommonRightDuration))
        , bGraceRight(uint8_t(ARec.GraceNote.Options.bRight))
        , bGrace8th(uint8_t(ARec.GraceNote.Options.b8th))
        , bUnderlineConnection(uint8_t(ARec.Options.bUnderlineConnection))
        , bApplySubStyle(uint8_t(bAApplySubStyle))
        , bScript(uint8_t(bAScript))
    {
        const TRightLineSpacingCoefArray &Spacing = ARec.MainNote.Options.RightLineSpacingCoefArray;
        for (std::size_t i = 0; i < Spacing.size(); ++i) RightLineSpacing[i] = std::bit_cast<uint32_t>(Spacing[i]);
        const std::vector<float> &ChordCoefs = ARec.ChordNote.Options.NoteSpacingCoefArray;
        for (std::size_t i = 0; i < ChordCoefs.size(); ++i) ChordSpacing[i] = std::bit_cast<uint32_t>(ChordCoefs[i]);
        for (std::size_t i = 0; i < ARec.ChordNote.Pitches.size(); ++i) Chord[i] = TPitch::Of(ARec.ChordNote.Pitches[i]);
        for (std::size_t i = 0; i < ARec.GraceNote.Pitches.size(); ++i) Grace[i] = TPitch::Of(ARec.GraceNote.Pitches[i]);
    }
    // Valid as long as the assertion below holds: padding bytes could differ between equal keys
    // and make them miss each other.
    bool operator==(const TNoteReuseKey &AOther) const { return std::memcmp(this, &AOther, sizeof(*this)) == 0; }
};

static_assert(std::has_unique_object_representations_v<TNoteReuseKey>, "the key compares as bytes: no padding");
static_assert(sizeof(TNoteReuseKey) % sizeof(uint64_t) == 0, "the key hashes as whole words");

// A multiplicative mix of the key's words.
struct TNoteReuseKeyHash
{
    std::size_t operator()(const TNoteReuseKey &AKey) const
    {
        const auto *Bytes = reinterpret_cast<const unsigned char *>(&AKey);
        uint64_t H = 0;
        for (std::size_t i = 0; i < sizeof(AKey); i += sizeof(uint64_t)) {
            uint64_t Word;
            // Copied out instead of read through a cast pointer, because the key is aligned for
            // 32-bit values and not for 64-bit ones.
            std::memcpy(&Word, Bytes + i, sizeof(Word));
            H = (H ^ Word) * 0x9E3779B97F4A7C15ull;
        }
        // Multiplication carries changes towards the high bits, so the upper half is folded down
        // to let it affect the low bits as well.
        return std::size_t(H ^ (H >> 32));
    }
};

// The elements made of the seven paths (shared by every note that takes them), their ink bounds and
// the record's layout bounds: the bounds read the same record fields as the paths (the pure notes of
// the main note, chord and grace notes with their options and styles).
struct TNoteReuseValue
{
    // The elements are const because several notes may hold them at once; changing them through
    // one note would change the others.
    std::shared_ptr<const TNbx4SymbolElements> Elements;
    TGPRectF BlackBox;
    TGPRectF Bounds;
};

TNbx4SymbolReuseStore<TNoteReuseKey, TNoteReuseValue, TNoteReuseKeyHash> &NoteReuse()
{
    // Created on first use and kept until the program ends, so notes from one build can be found
    // in the next.
    static TNbx4SymbolReuseStore<TNoteReuseKey, TNoteReuseValue, TNoteReuseKeyHash> Store;
    return Store;
}

} // namespace

// A note made in an earlier build from the same record takes that build's elements (shared, not
// copied) and bounds.
void TNbx4SymbolNote::CreateElements()
{
    // Cleared first, because a note that is not kept leaves it empty and CalcBounds then measures
    // the record.
    FBoundsFromElements.reset();
    const bool bScript = Nbx4Globals().DocOptions.Param_MainDigit.IsScript();
    const bool bApplySubStyle = !bWithinAttachBranchAndForceSubStyle;
    const uint32_t Mask = ElementMask();
    // A note with longer lists than the key can hold is drawn afresh, since its key would be cut
    // short and could match a different note.
    const bool bKeep = TNbx4SymbolReuse::IsActive() && TNoteReuseKey::Fits(SymbolRec);
    std::optional<TNoteReuseKey> Key;
    if (bKeep) {
        Key.emplace(SymbolRec, Mask, bApplySubStyle, bScript);
        // The key includes the mask and both switches, so a note inside an attach branch cannot
        // take the elements of one that hides other parts.
        if (const TNoteReuseValue *Kept = NoteReuse().Find(*Key)) {
            TakeSharedElements(Kept->Elements, Kept->BlackBox);
            FBoundsFromElements = Kept->Bounds;
            return;
        }
    }
    TNbx4NotePathArray Pathes;
    // Without a current graphics the call still runs, but chord and grace paths come out empty.
    CreatePathes_Note(GetCurrGraphics().get(), SymbolRec, Mask, bApplySubStyle, bScript, Pathes);
    ReserveElements(int32_t(Pathes.size()));
    for (const TGPGraphicsPath &Path : Pathes) AddElement_FillPath(Path);
    if (!bKeep) return;
    // Worked out here once, for both the store and this note's own CalcBounds; a later hit then
    // skips the measuring too.
    const TGPRectF Bounds = SymbolRec.GetBounds();
    NoteReuse().Add(std::move(*Key), TNoteReuseValue {ShareElements(), BlackBox(), Bounds});
    FBoundsFromElements = Bounds;
}

void TNbx4SymbolNote::Note_CopyLockedRightLineSpacing()
{
    SymbolRec.MainNote.Options.RightLineSpacingCoefArray = SymbolRec.ControlOptions.AWCoef.RightLineSpacingCoefArray;
}

// Turns the symbol's single width coefficient into the record's spacing. Lines are tested before
// dots, so a note with both is spaced by its lines; false means there was nothing to space.
bool TNbx4SymbolNote::Note_DeriveSpacingFromAWCoef()
{
    if (SymbolRec.WithRightline()) {
        SymbolRec.AutoSetRightLineSpacing(AWCoef());
        return true;
    }
    if (SymbolRec.WithRightDot()) {
        SymbolRec.AutoSetRightDotSpacing(AWCoef());
        return true;
    }
    return false;
}

// Lines are scaled by the factor, but dots are worked out again from AWCoef and do not use it, so
// that value has to be current before the call.
void TNbx4SymbolNote::Note_ZoomSpacing(float AFactor)
{
    if (SymbolRec.WithRightline())
        SymbolRec.ZoomRightLineSpacing(AFactor);
    else if (SymbolRec.WithRightDot())
        SymbolRec.AutoSetRightDotSpacing(AWCoef());
}

std::unique_ptr<TNbx4SymbolNote> CreateSymbolNote(const TrecNbx4SymbolNote &ARec)
{
    auto Symbol = std::make_unique<TNbx4SymbolNote>(ARec);
    // The update is run here so that the caller receives a symbol that has been through it once,
    // not just a stored record.
    Symbol->Update(false);
    return Symbol;
}

std::unique_ptr<TNbx4SymbolNote> CreateSymbolNote_FromPitch(const TrecNbx4Pitch &APitch)
{
    TrecNbx4SymbolNote Rec;
    // The defaults come first, as setting the pitch fills in just that part of the record.
    Rec.SetToDefault();
    Rec.SetMainNotePitch(APitch);
    return CreateSymbolNote(Rec);
}
