// Edits of a temporary voice's melody text: note digits, pitches, chords, grace pitches, octaves,
// accidentals, transposition and drum notes, durations and underlines, and tuplet brackets. Each
// computes replacements of the text the data was built from (positions in ABCText_Voice) and changes
// nothing; the caller applies them and builds the voice again.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.ABC.NoteTranspose.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.DrumPattern.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// Gives null both for no symbol and for a symbol that is not a note, so callers can pass a lookup
// result straight in and test once. The cast relies on IsNote() being true for TNbx4SymbolNote
// objects alone.
const TNbx4SymbolNote *NoteOf(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

} // namespace

bool TrecNbx4AttachBranchData::_AllIsNote(const TRkRange &ABasicIndexRange) const
{
    // The range is checked before the loop uses its indices; the loop includes the end index.
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I)
        if (!Basic_IsNote(I)) return false;
    return true;
}

// ---- Pitches ------------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanChangeNote_Digit(
    int32_t ABasicIndex, TNbx4Digit ANewDigit, TrecNbx4ABCTextReplaceItem &AItem) const
{
    // The item is made invalid before any test, so an early return of false cannot leave an older
    // replacement in the caller's hands. The other edits that yield a single item begin the same
    // way.
    AItem.SetToInvalid();
    if (!_CanEditText() || Basic_IsEmpty() || ANewDigit >= DigitHide) return false;
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ABasicIndex));
    if (!Note) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Note);
    if (!Pitches.IsValid()) return false;
    // Starts from a copy of the main pitch, so its accidental carries over while the octave and
    // drum pitch are reset. The replacement covers the whole pitch range, so a chord is reduced to
    // this one pitch.
    TrecNbx4Pitch P = Note->GetMainNotePitch();
    P.Digit = ANewDigit;
    P.Octave = 0;
    P.DrumPitch.SetToDefault();
    AItem.Initialize(Pitches, ABC_DataToText_Pitch(P));
    return !AItem.IsInvalid();
}

bool TrecNbx4AttachBranchData::CanChangeNoteToDrum(
    int32_t ANote, char16_t ADrumChar, TrecNbx4ABCTextReplaceItem &AItem, bool bUseCoreFont) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ANote));
    if (!_CanEditText() || !Note) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Note);
    if (!Pitches.IsNonEmpty()) return false;
    // Starts from a fresh pitch, unlike CanChangeNote_Digit, so no accidental or octave of the old
    // note is carried over.
    TrecNbx4Pitch P;
    P.Initialize_ToDrumPitch(ADrumChar, bUseCoreFont);
    AItem.Initialize(Pitches, ABC_DataToText_Pitch(P));
    return !AItem.IsInvalid();
}

bool TrecNbx4AttachBranchData::CanConvertNoteToDrum_Range(
    const TRkRange &ABasicIndexRange, const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText() || !Basic_CheckIndex(ABasicIndexRange) || ADrumString.isEmpty()) return false;
    const std::vector<TrecNbx4DrumPatternStep> Steps = Nbx4DrumPattern_Steps(ADrumString);
    // Counts notes, not symbols: for note, barline, note the pattern's steps 0 and 1 go to the two
    // notes and the barline uses up none.
    size_t NoteIndex = 0;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        if (!Basic_IsNote(I)) continue;
        // Notes beyond the end of the pattern get a default step; the pattern does not start over.
        const TrecNbx4DrumPatternStep Step = NoteIndex < Steps.size() ? Steps[NoteIndex] : TrecNbx4DrumPatternStep();
        ++NoteIndex;
        TrecNbx4ABCTextReplaceItem Item;
        Item.SetToInvalid();
        switch (Step.Action) {
        // Goes on to the next symbol without adding an item. NoteIndex has already moved on, so a
        // kept note still uses up its step.
        case dpaKeep: continue;
        case dpaDrumDigit: CanChangeNote_Digit(I, DigitDrum, Item); break;
        case dpaRest: CanChangeNote_Digit(I, Digit0, Item); break;
        case dpaDrumChar: CanChangeNoteToDrum(I, Step.Char, Item, false); break;
        }
        ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TrecNbx4AttachBranchData::CanChangeNote_Pitch(
    int32_t ANote, const TrecNbx4Pitch &NewPitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    // The list of one replaces all the pitches of the note, so a chord becomes a single pitch.
    return CanChangeNote_Pitches(ANote, TNbx4PitchArray {NewPitch}, AItem);
}

bool TrecNbx4AttachBranchData::CanChangeNote_Pitches(
    int32_t ANote, const TNbx4PitchArray &NewPitches, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ANote));
    // An empty list is refused, as the note would be left without a pitch.
    if (!_CanEditText() || !Note || NewPitches.empty()) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Note);
    if (!Pitches.IsValid()) return false;
    AItem.Initialize(Pitches, ABC_DataToText_Pitches(NewPitches));
    return !AItem.IsInvalid();
}

// The main voice's rule for grace pitches (moved with the main pitch, a note whose grace cannot move
// refused) is shared with it once it exists; until then the grace pitches stay where they are.
bool TrecNbx4AttachBranchData::CanTranspose(
    int32_t ANote, int32_t Offset, bool bSemitone, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ANote));
    // Drum notes are refused: their pitch is a drum sign with no scale step to move.
    if (!_CanEditText() || !Note || Note->IsDrum()) return false;
    // The grace pitches move with the note, as in the main voice; a note whose grace cannot move
    // is left alone.
    TNbx4PitchArray Pitches = Note->GetPitches();
    TNbx4PitchArray Graces = Note->SymbolRec.GetGracePitches();
    // The second grace list is read back from the voice text, while the first comes from the
    // note's record.
    TNbx4PitchArray Graces2 = ABC_NoteGrace_SecondList(ABCText_Voice, GetABCTextRangeForNote_Grace(Note));
    // Works on local copies, so a refusal changes nothing in the note. The three lists move
    // together or the edit is given up.
    if (!ABC_NotePitches_Transpose(Pitches, Graces, Graces2, Offset, bSemitone)) return false;
    // Without grace pitches the pitch text is all there is to rewrite.
    if (Graces.empty()) return CanChangeNote_Pitches(ANote, Pitches, AItem);
    // With grace pitches a single item rewrites both groups, so the grace and its note cannot be
    // changed one without the other.
    return ABC_NoteGraceAndPitches_ReplaceItem(ABCText_Voice, GetABCTextRangeForNote_Grace(Note),
        GetABCTextRangeForNote_Pitches(Note), ABC_DataToText_GraceGroup(Graces, Graces2),
        ABC_DataToText_Pitches(Pitches), AItem);
}

bool TrecNbx4AttachBranchData::CanTranspose_Range(
    const TRkRange &ABasicIndexRange, int32_t Offset, bool bSemitone, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText() || !Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        TrecNbx4ABCTextReplaceItem Item;
        // Symbols that cannot be transposed, such as barlines, rejected grace notes or drum notes,
        // are skipped. The range as a whole succeeds when at least one item was added.
        if (CanTranspose(I, Offset, bSemitone, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TrecNbx4AttachBranchData::CanChangeNote_ToggleAccidental_FromEditPos(
    int32_t EditPos, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(GetSymbolFromEditPos(EditPos));
    // A chord is refused because the edit writes back one pitch, which would drop its other tones.
    if (!_CanEditText() || !Note || Note->IsChord() || Note->GetMainNotePitch().IsDrum()) return false;
    TrecNbx4Pitch P = Note->GetMainNotePitch();
    AccidentalToggle(P.Accidental);
    // The symbol and its index both come from the same EditPos, so the pitch read above belongs to
    // the note rewritten here.
    return CanChangeNote_Pitch(GetBasicIndexFromEditPos(EditPos), P, AItem);
}

// The grace group and the pitches are rewritten together (both move); a group between them stays.
bool TrecNbx4AttachBranchData::CanChangeNote_Octave_FromEditPos(
    int32_t EditPos, bool bDecrease, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(GetSymbolFromEditPos(EditPos));
    if (!_CanEditText() || !Note || Note->IsRest() || Note->IsDrum()) return false;
    const TrecNbx4SymbolNote &Rec = Note->SymbolRec;
    // Asks the record first, so the move below is made only when it allows a step in that
    // direction.
    if (bDecrease ? !Rec.CanDecreaseOctave() : !Rec.CanIncreaseOctave()) return false;
    TNbx4PitchArray Grace2 = ABC_NoteGrace_SecondList(ABCText_Voice, GetABCTextRangeForNote_Grace(Note));
    // The second grace list is moved on its own, outside the record. If it cannot move, the whole
    // edit is refused, which keeps it from ending up an octave away from the rest; an empty list
    // is no obstacle.
    if (!Grace2.empty() && !(bDecrease ? Pitches_OctaveDown(Grace2) : Pitches_OctaveUp(Grace2))) return false;
    // The octave is changed in a copy, and both the grace and the pitch text are then written from
    // that copy.
    TrecNbx4SymbolNote Moved = Rec;
    if (bDecrease)
        Moved.DecreaseOctave();
    else
        Moved.IncreaseOctave();
    return ABC_NoteGraceAndPitches_ReplaceItem(ABCText_Voice, GetABCTextRangeForNote_Grace(Note),
        GetABCTextRangeForNote_Pitches(Note), ABC_DataToText_GraceGroup(Moved.GetGracePitches(), Grace2),
        ABC_DataToText_Pitches(Moved.GetPitches()), AItem);
}

bool TrecNbx4AttachBranchData::CanChangeNote_AddOrRemoveChordPitch_FromEditPos(
    int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!_CanEditText() || Basic_IsEmpty() || APitch.IsDrum()) return false;
    const TNbx4SymbolNote *Note = NoteOf(GetSymbolFromEditPos(EditPos));
    if (!Note || Note->IsDrum()) return false;
    TNbx4PitchArray Pitches = Note->GetPitches();
    // Acts as a toggle: a pitch already in the chord is taken out, any other is appended at the
    // end.
    const int32_t Found = Pitches_IndexOf(Pitches, APitch);
    if (Found < 0) {
        // A chord holds at most eight pitches, so a ninth is refused.
        if (Pitches.size() >= 8) return false;
        Pitches.push_back(APitch);
    } else {
        // The last remaining pitch cannot be removed, since a note needs one.
        if (Pitches.size() <= 1) return false;
        Pitches.erase(Pitches.begin() + Found);
    }
    return CanChangeNote_Pitches(GetBasicIndexFromEditPos(EditPos), Pitches, AItem);
}

bool TrecNbx4AttachBranchData::CanChangeNote_AddOrRemoveGracePitch_FromEditPos(
    int32_t EditPos, const TrecNbx4Pitch &APitch, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(GetSymbolFromEditPos(EditPos));
    if (!_CanEditText() || !Note) return false;
    TNbx4PitchArray Grace = Note->GetGracePitches();
    // Only the last grace pitch is toggled. Adding B to A, B gives A, but adding A gives A, B, A,
    // so a pitch may occur again. Removal is tested before the limit, so a full group of eight can
    // still be shortened.
    if (!Grace.empty() && Grace.back() == APitch)
        Grace.pop_back();
    else if (Grace.size() >= 8)
        return false;
    else
        Grace.push_back(APitch);
    const TRkRange Range = GetABCTextRangeForNote_Grace(Note);
    // The range has to be valid even when the note has no grace pitches yet, as it tells where the
    // group goes.
    if (!Range.IsValid()) return false;
    return ABC_NoteGrace_RewriteItem(ABCText_Voice, Range, Grace, AItem);
}

// ---- Durations ----------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanChangeNote_SetDuration(
    int32_t ANote, TNbx4Duration ANewDuration, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ANote));
    if (!_CanEditText() || !Note) return false;
    const TRkRange Duration = GetABCTextRangeForNote_Duration(Note);
    if (!Duration.IsValid()) return false;
    // Replaces the whole duration text, so dots and underlines written before give way to those of
    // the new duration.
    AItem.Initialize(Duration, DurationToABCText(ANewDuration));
    return !AItem.IsInvalid(); // a plain quarter that stays one changes nothing
}

namespace {

// The note's current duration stepped by AStep; False when the symbol is no note.
bool SteppedDuration(const TNbx4Symbol *ASymbol, void (*AStep)(TNbx4Duration &), TNbx4Duration &ADuration)
{
    const TNbx4SymbolNote *Note = NoteOf(ASymbol);
    if (!Note) return false;
    ADuration = Note->GetDuration();
    // Steps the caller's copy, not the note. The step is passed in as a function, so the three
    // toggles below share this reading; for a symbol that is no note ADuration keeps its value.
    AStep(ADuration);
    return true;
}

} // namespace

bool TrecNbx4AttachBranchData::CanChangeNote_ToggleRightDot(int32_t ANote, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TNbx4Duration D = sdNone;
    // The && stops at a symbol that is no note, leaving the item invalid. The same holds for the
    // two toggles that follow.
    return SteppedDuration(Basic_GetSymbol(ANote), DurationToggleRightDot, D) && CanChangeNote_SetDuration(ANote, D, AItem);
}

bool TrecNbx4AttachBranchData::CanChangeNote_ToggleRightline(int32_t ANote, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TNbx4Duration D = sdNone;
    return SteppedDuration(Basic_GetSymbol(ANote), DurationToggleRightLine, D) && CanChangeNote_SetDuration(ANote, D, AItem);
}

bool TrecNbx4AttachBranchData::CanChangeNote_ToggleUnderline(int32_t ANote, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    TNbx4Duration D = sdNone;
    return SteppedDuration(Basic_GetSymbol(ANote), DurationToggleUnderline, D) && CanChangeNote_SetDuration(ANote, D, AItem);
}

bool TrecNbx4AttachBranchData::CanSetUnderline_Range(
    const TRkRange &ABasicIndexRange, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!_CanEditText() || !Basic_CheckIndex(ABasicIndexRange)) return false;
    // One duration for the whole range, taken from the count alone: notes are set to it whatever
    // they had before, not stepped from their old value.
    const TNbx4Duration Duration = DurationFromUnderlineCount(ACount);
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        TrecNbx4ABCTextReplaceItem Item;
        // Symbols that are no notes, and notes whose text would stay the same, add no item.
        if (CanChangeNote_SetDuration(I, Duration, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

// ---- Tuplets ------------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanAddTupletArc_Range(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, int32_t ATupletNumber) const
{
    AItems.clear();
    // A bracket spans 2 to 20 symbols, all of them notes, so a barline or other symbol in between
    // refuses it.
    if (!_CanEditText() || !_AllIsNote(ABasicIndexRange) || ABasicIndexRange.Length < 2 || ABasicIndexRange.Length > 20) return false;
    // A negative number means the count of notes: 5 notes with -1 give 5. Other values are brought
    // into 2 to 20, so 1 becomes 2 and 25 becomes 20.
    const int32_t Number = std::clamp(ATupletNumber < 0 ? ABasicIndexRange.Length : ATupletNumber, 2, 20);
    const TRkRange Starts = GetABCTextRangeForNote_ArcStartings(Basic_GetSymbol(ABasicIndexRange.StartIndex));
    const TRkRange Ends = GetABCTextRangeForNote_ArcEndings(Basic_GetSymbol(ABasicIndexRange.GetEndIndex()));
    if (!Starts.IsValid() || !Ends.IsValid()) return false;
    TrecNbx4ABCTextReplaceItem Open, Close;
    // Goes in before the arc openings the first note already has, so the new bracket opens outside
    // them; for 3 the text is {(3.
    Open.InitializeForInsert(Starts.StartIndex, QStringLiteral("{(%1}").arg(Number));
    // Goes in after the last note's existing arc endings, so the bracket closes after them,
    // matching its outer opening.
    Close.InitializeForInsert(Ends.StartIndex + Ends.Length, QStringLiteral(")"));
    ABC_TextReplaceItems_InitializeToTwo(AItems, Open, Close);
    // Both insertions are needed, because one alone would leave an arc opened or closed without
    // its partner.
    return AItems.size() == 2;
}
