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

namespace {

const TrecNbx4DocOptions &DocOptions()
{
    return Nbx4Globals().DocOptions;
}

// A duration without its underlines: a quarter with the same number of dots. Durations without
// underlines stay as they are.
TNbx4Duration RemoveUnderlines(TNbx4Duration ADuration)
{
    if (!DurationWithUnderline(ADuration)) return ADuration;
    static constexpr TNbx4Duration cQuarters[] = {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot};
    return cQuarters[std::clamp(DurationGetRightDotCount(ADuration), 0, 3)];
}

// A duration without its right dots and dashes: dotted short values keep their underlines, every
// other value becomes a quarter.
TNbx4Duration RemoveRightDuration(TNbx4Duration ADuration)
{
    return DurationFromUnderlineCount(DurationGetUnderlineCount(ADuration));
}

} // namespace

// ---- Chord and grace records --------------------------------------------------------------------

void TrecNbx4ChordNoteOptions::SetToDefault()
{
    NoteSpacingCoefArray.clear();
    bUseCommonRightDuration = DocOptions().Param_Chord.bUseCommonRightDuration;
    ExtraOffsetYForCommonRightDuration = 10.0f;
}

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
    const TrecNbx4NoteStyleIndex Style = MainNote.GetStyleIndex();
    MainNote.SetDuration(ADuration);
    MainNote.SetStyleIndex(Style);
}

void TrecNbx4SymbolNote::SetMainNotePitch(const TrecNbx4Pitch &APitch)
{
    MainNote.SetPitch(APitch);
    if (!IsChord()) ChordNote.Pitches = {APitch};
}

void TrecNbx4SymbolNote::SetMainNotePitch(TNbx4Digit ADigit, TNbx4Octave AOctave, TNbx4Accidental AAccidental)
{
    TrecNbx4Pitch P = MainNote.MusicNote.Pitch;
    P.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    MainNote.SetPitch(P);
}

TNbx4PitchArray TrecNbx4SymbolNote::GetPitches() const
{
    return IsChord() ? ChordNote.Pitches : TNbx4PitchArray {GetMainNotePitch()};
}

void TrecNbx4SymbolNote::SetPitches_Main(const TNbx4PitchArray &APitches, bool bSort)
{
    if (APitches.empty()) return;
    ChordNote.Clear();
    ChordNote.Pitches = APitches;
    CheckChord(bSort);
}

void TrecNbx4SymbolNote::SetGrace(const TNbx4PitchArray &APitches)
{
    GraceNote.Pitches = APitches;
    GraceNote.Options.SetToDefault();
    GraceNote.Options.bRight = false;
}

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
    if (!bChord) return GetNoteStylePtr_Main();
    return GetPureNoteStylePtr(GetMainStyle(), DocOptions().Param_Chord.NoteSubStyle);
}

float TrecNbx4SymbolNote::GetNoteDigitHeight(bool bChord) const
{
    return IsChord() ? GetNoteStylePtr_Chord(bChord)->GetDigitHeight() : GetNoteStylePtr_Main()->GetDigitHeight();
}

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
    TrecNbx4Pitch Pitch = Pitches[std::size_t(std::clamp(AIndex, 0, int32_t(Pitches.size()) - 1))];
    if (bRemoveLowDots && Pitch.Octave < 0) Pitch.Octave = 0;
    TNbx4Duration Duration = GetDuration();
    if (bRemoveRightDuration) Duration = RemoveRightDuration(Duration);
    if (bRemoveUnderline) Duration = RemoveUnderlines(Duration);
    TrecNbx4PureNote Note;
    Note.Initialize(Pitch, Duration);
    Note.Options.RightLineSpacingCoefArray = MainNote.Options.RightLineSpacingCoefArray;
    Note.SetStyleIndex(MainNote.GetStyleIndex());
    if (bChordStyle) Note.SetSubStyle(DocOptions().Param_Chord.NoteSubStyle);
    return Note;
}

TrecNbx4PureNote TrecNbx4SymbolNote::GetGracePureNote(int32_t AIndex) const
{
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
    // A chord is drawn in the chord style: its accidental column is placed by that style too, so
    // that the grace group and the bounds agree with the drawing.
    const TrecNbx4PureNoteStyle *Style = GetNoteStylePtr_Chord(true);
    if (!ChordNote.WithAccidental()) return -Style->GetDigitWidth() / 2.0f;
    return Style->GetAccidentalPos().X - Style->GetAccidentalWidth();
}

float TrecNbx4SymbolNote::GetNoteRight() const
{
    if (!IsChord()) return MainNote.GetRight();
    return GetChordPureNote(0, false, false, true, false).GetRight();
}

float TrecNbx4SymbolNote::GetChordNotePosY(int32_t AIndex, bool bChord) const
{
    if (!IsChord()) return 0.0f;
    return GetNoteDigitHeight(bChord) * ChordNote.GetNotePosY_Coef(AIndex);
}

TGPPointF TrecNbx4SymbolNote::GetGracePos() const
{
    const TrecNbx4PureNoteStyle *Style = IsChord() ? GetNoteStylePtr_Chord(true) : GetNoteStylePtr_Main();
    const float dw = Style->GetDigitWidth(), h = Style->GetDigitHeight();
    float Unused = 0.0f;
    const TGPRectF Group = GetBounds_Grace(Unused, true);
    const TGPPointF &Gap = GraceNote.Options.GapCoef;
    const float X = GraceNote.Options.bRight ? dw * Gap.X + GetNoteRight() - Group.GetLeft()
                                             : GetNoteLeft() - dw * Gap.X - Group.GetRight();
    return TGPPointF {X, -(h * Gap.Y + h)};
}

TGPRectF TrecNbx4SymbolNote::GetBounds() const
{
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
    TGPRectF Result = GetChordPureNote(0, false, false, bChord, false).GetBounds(bIgnoreAccidental, false);
    for (int32_t i = 1; i < ChordNote.GetNoteCount(); ++i) {
        TGPRectF R = GetChordPureNote(i, true, true, bChord, false).GetBounds(bIgnoreAccidental, false);
        R.Offset(0.0f, GetChordNotePosY(i, bChord));
        Result = GPRectF_GetUnion(Result, R);
    }
    if (bIgnoreRightDuration) {
        const float Right = GetNoteStylePtr_Chord(bChord)->GetDigitWidth() / 2.0f;
        Result.Width = Right - Result.X;
    }
    return Result;
}

TGPRectF TrecNbx4SymbolNote::GetBounds_Grace(float &ATotalShift, bool bAtOrigin) const
{
    ATotalShift = 0.0f;
    TGPRectF Result;
    for (int32_t i = 0; i < GraceNote.GetNoteCount(); ++i) {
        const TrecNbx4PureNote Note = GetGracePureNote(i);
        if (i > 0) ATotalShift += Note.GetWidth();
        TGPRectF R = Note.GetBounds(false, false);
        R.Offset(ATotalShift, 0.0f);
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
    const float s = ASpace * 0.5f;
    const float a = DocOptions().RightDot_DefaultPosCoef.X;
    MainNote.Options.RightLineSpacingCoefArray[0] = s < a ? s : a + (s - a) * 0.2f;
}

void TrecNbx4SymbolNote::ZoomRightLineSpacing(float AFactor)
{
    for (float &Coef : MainNote.Options.RightLineSpacingCoefArray) Coef *= AFactor;
}

void TrecNbx4SymbolNote::AutoSetChordNoteSpacingArray()
{
    const int32_t Count = ChordNote.GetNoteCount();
    std::vector<float> &Coefs = ChordNote.Options.NoteSpacingCoefArray;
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
        Coefs[std::size_t(i)] = (Bottom - Top) / h + Spacing.SpacingCoef_GapMode;
    }
}

void TrecNbx4SymbolNote::AutoSetChordNoteExtraOffsetYForCommonRightDuration()
{
    float &Offset = ChordNote.Options.ExtraOffsetYForCommonRightDuration;
    Offset = 0.0f;
    if (!IsChord() || !MainNote.WithRightDuration()) return;
    const TrecNbx4PureNoteStyle *Style = GetNoteStylePtr_Chord(true);
    const float h = Style->GetDigitHeight();
    const float Top = GetChordNotePosY(ChordNote.GetNoteCount() - 1, true);
    const float Span = h - Top;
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
    if (LockRightlineSpacingCoef()) Note_CopyLockedRightLineSpacing();
    SetNeedUpdate(true);
}

float TNbx4SymbolNote::GetRighlineSpacing(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= int32_t(SymbolRec.MainNote.Options.RightLineSpacingCoefArray.size())) return 0.0f;
    return DigitSize().Width * SymbolRec.MainNote.Options.RightLineSpacingCoefArray[std::size_t(AIndex)];
}

void TNbx4SymbolNote::SetRightLineSpacingCoefArray(const TRightLineSpacingCoefArray &AValue)
{
    SymbolRec.MainNote.Options.RightLineSpacingCoefArray = AValue;
    if (SymbolRec.WithRightline()) SetNeedUpdate(true);
}

uint32_t TNbx4SymbolNote::ElementMask() const
{
    const TNbx4SymbolHideLevel L = HideLevel();
    const bool bAutoBeam = Nbx4Globals().DocOptions.bAutoBeam;
    const bool bAllOrNote = L == shlAll || L == shlNote;
    if (!bWithinAttachBranch) return bAutoBeam && !bAllOrNote ? NoteElementBit(3) : 0u;
    uint32_t Mask = 0;
    if (L >= shlAll && L <= shlNote) Mask |= NoteElementBit(0) | NoteElementBit(1);
    if (L == shlAll || L == shlDurationExclude || L == shlDurationExclude2 || L == shlNote) Mask |= NoteElementBit(2);
    if (bAllOrNote) Mask |= NoteElementBit(3) | NoteElementBit(4) | NoteElementBit(5) | NoteElementBit(6);
    if (bAutoBeam) Mask |= NoteElementBit(3);
    return Mask;
}

void TNbx4SymbolNote::CalcBounds(TGPRectF &ABounds)
{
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

// A pitch field by field (pitches compare equal by sound: #4 and b5 would).
struct TNotePitchKey
{
    TNbx4Digit Digit = Digit1;
    TNbx4Accidental Accidental = ssNone;
    TNbx4Octave Octave = 0;
    TrecNbx4DrumPitch DrumPitch;

    bool operator==(const TNotePitchKey &) const = default;
};

// A short list of key values held in place (a note has a few chord and grace pitches), a longer one
// in a vector of its own. Slots past the size stay default, so that equal lists compare equal member
// by member.
template <class T, std::size_t N>
struct TNoteKeyList
{
    int32_t Size = 0;
    std::array<T, N> InPlace {};
    std::vector<T> Longer;

    template <class TSourceList, class TMake>
    TNoteKeyList(const TSourceList &ASource, TMake AMake)
        : Size(int32_t(ASource.size()))
    {
        if (ASource.size() <= N) {
            for (std::size_t i = 0; i < ASource.size(); ++i) InPlace[i] = AMake(ASource[i]);
        } else {
            Longer.reserve(ASource.size());
            for (const auto &V : ASource) Longer.push_back(AMake(V));
        }
    }
    const T *begin() const { return Longer.empty() ? InPlace.data() : Longer.data(); }
    const T *end() const { return begin() + Size; }
    bool operator==(const TNoteKeyList &) const = default;
};

using TNotePitchKeys = TNoteKeyList<TNotePitchKey, 4>;

TNotePitchKeys PitchKeys(const TNbx4PitchArray &APitches)
{
    return TNotePitchKeys(APitches,
        [](const TrecNbx4Pitch &P) { return TNotePitchKey {P.Digit, P.Accidental, P.Octave, P.DrumPitch}; });
}

// Everything a note's seven paths are made of (the record's pitches, durations, spacing and style,
// the elements shown, the sub-style switch), besides the program-wide inputs that the reuse compares
// once per build. The control options are not drawn: what they change reaches the record or the mask.
struct TNoteReuseKey
{
    TNotePitchKey Main;
    TNbx4Duration Duration = sdNone;
    TRightLineSpacingCoefArray RightLineSpacing {};
    TrecNbx4NoteStyleIndex Style;
    TNotePitchKeys Chord;
    TNoteKeyList<float, 4> ChordSpacing;
    bool bUseCommonRightDuration = true;
    float ExtraOffsetYForCommonRightDuration = 0.0f;
    TNotePitchKeys Grace;
    float GraceGapX = 0.0f;
    float GraceGapY = 0.0f;
    bool bGraceRight = false;
    bool bGrace8th = false;
    bool bUnderlineConnection = false;
    uint32_t Mask = 0;
    bool bApplySubStyle = true;
    bool bScript = false;

    TNoteReuseKey(const TrecNbx4SymbolNote &ARec, uint32_t AMask, bool bAApplySubStyle, bool bAScript)
        : Main {ARec.MainNote.MusicNote.Pitch.Digit, ARec.MainNote.MusicNote.Pitch.Accidental,
            ARec.MainNote.MusicNote.Pitch.Octave, ARec.MainNote.MusicNote.Pitch.DrumPitch}
        , Duration(ARec.MainNote.MusicNote.Duration)
        , RightLineSpacing(ARec.MainNote.Options.RightLineSpacingCoefArray)
        , Style(ARec.MainNote.Options.StyleIndex)
        , Chord(PitchKeys(ARec.ChordNote.Pitches))
        , ChordSpacing(ARec.ChordNote.Options.NoteSpacingCoefArray, [](float C) { return C; })
        , bUseCommonRightDuration(ARec.ChordNote.Options.bUseCommonRightDuration)
        , ExtraOffsetYForCommonRightDuration(ARec.ChordNote.Options.ExtraOffsetYForCommonRightDuration)
        , Grace(PitchKeys(ARec.GraceNote.Pitches))
        , GraceGapX(ARec.GraceNote.Options.GapCoef.X)
        , GraceGapY(ARec.GraceNote.Options.GapCoef.Y)
        , bGraceRight(ARec.GraceNote.Options.bRight)
        , bGrace8th(ARec.GraceNote.Options.b8th)
        , bUnderlineConnection(ARec.Options.bUnderlineConnection)
        , Mask(AMask)
        , bApplySubStyle(bAApplySubStyle)
        , bScript(bAScript)
    {
    }
    bool operator==(const TNoteReuseKey &) const = default;
};

// A multiplicative mix of the fields that tell notes apart most (the layout of equal keys is the
// same, so equal keys hash alike; zero spacing of either sign counts as zero, as it compares).
struct TNoteReuseKeyHash
{
    static std::size_t Mix(std::size_t AHash, uint64_t AValue) { return (AHash ^ AValue) * 0x9E3779B97F4A7C15ull; }
    static uint64_t PitchBits(const TNotePitchKey &P)
    {
        return uint64_t(P.Digit) | uint64_t(P.Accidental) << 8 | uint64_t(uint8_t(P.Octave)) << 16
            | uint64_t(P.DrumPitch.DrumChar) << 24;
    }
    std::size_t operator()(const TNoteReuseKey &AKey) const
    {
        std::size_t H = Mix(0, PitchBits(AKey.Main) | uint64_t(AKey.Duration) << 40
                | uint64_t(AKey.Style.MainStyle) << 48 | uint64_t(AKey.Style.SubStyle) << 56);
        H = Mix(H, uint64_t(AKey.Chord.Size) | uint64_t(AKey.Grace.Size) << 16 | uint64_t(AKey.Mask) << 32);
        for (const float C : AKey.RightLineSpacing) H = Mix(H, C == 0.0f ? 0u : std::bit_cast<uint32_t>(C));
        for (const TNotePitchKey &P : AKey.Chord) H = Mix(H, PitchBits(P));
        return H;
    }
};

// The elements made of the seven paths (shared by every note that takes them), their ink bounds and
// the record's layout bounds: the bounds read the same record fields as the paths (the pure notes of
// the main note, chord and grace notes with their options and styles).
struct TNoteReuseValue
{
    std::shared_ptr<const TNbx4SymbolElements> Elements;
    TGPRectF BlackBox;
    TGPRectF Bounds;
};

TNbx4SymbolReuseStore<TNoteReuseKey, TNoteReuseValue, TNoteReuseKeyHash> &NoteReuse()
{
    static TNbx4SymbolReuseStore<TNoteReuseKey, TNoteReuseValue, TNoteReuseKeyHash> Store;
    return Store;
}

} // namespace

// A note made in an earlier build from the same record takes that build's elements (shared, not
// copied) and bounds.
void TNbx4SymbolNote::CreateElements()
{
    FBoundsFromElements.reset();
    const bool bScript = Nbx4Globals().DocOptions.Param_MainDigit.IsScript();
    const bool bApplySubStyle = !bWithinAttachBranchAndForceSubStyle;
    TNoteReuseKey Key(SymbolRec, ElementMask(), bApplySubStyle, bScript);
    if (const TNoteReuseValue *Kept = NoteReuse().Find(Key)) {
        TakeSharedElements(Kept->Elements, Kept->BlackBox);
        FBoundsFromElements = Kept->Bounds;
        return;
    }
    TNbx4NotePathArray Pathes;
    CreatePathes_Note(GetCurrGraphics().get(), SymbolRec, Key.Mask, bApplySubStyle, bScript, Pathes);
    ReserveElements(int32_t(Pathes.size()));
    for (const TGPGraphicsPath &Path : Pathes) AddElement_FillPath(Path);
    if (!TNbx4SymbolReuse::IsActive()) return;
    const TGPRectF Bounds = SymbolRec.GetBounds();
    NoteReuse().Add(std::move(Key), TNoteReuseValue {ShareElements(), BlackBox(), Bounds});
    FBoundsFromElements = Bounds;
}

void TNbx4SymbolNote::Note_CopyLockedRightLineSpacing()
{
    SymbolRec.MainNote.Options.RightLineSpacingCoefArray = SymbolRec.ControlOptions.AWCoef.RightLineSpacingCoefArray;
}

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
    Symbol->Update(false);
    return Symbol;
}

std::unique_ptr<TNbx4SymbolNote> CreateSymbolNote_FromPitch(const TrecNbx4Pitch &APitch)
{
    TrecNbx4SymbolNote Rec;
    Rec.SetToDefault();
    Rec.SetMainNotePitch(APitch);
    return CreateSymbolNote(Rec);
}
