// Note changes that the note-change commands open a dialog or a key for: transposing the selection
// (or the whole score) by semitones, respelling black keys, setting and gathering chord pitches,
// and turning notes into drum notes. Each rewrites only a note's pitches part (transposition its
// grace part with it), so durations, arcs, articulations and attachments stay.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.DrumPattern.h"
#include "Nbx4.Symbol.Note.h"

namespace {

// The limit for setting and gathering chords in this file. CanChangeNote_AddOrRemoveChordPitch
// compares with a plain 8 of its own, so a change here has to be made there too, or the two ways
// to build a chord would differ.
constexpr int32_t cMaxChordPitches = 8;

// Null for an index that is no note or a symbol of another type. The record belongs to the buffer,
// so the methods below copy its pitches before altering them.
const TrecNbx4SymbolNote *NoteRec(const TNbx4SimpleBuffer &B, int32_t AIndex)
{
    if (!B.Basic_IsNote(AIndex)) return nullptr;
    const auto *N = dynamic_cast<const TNbx4SymbolNote *>(B.Basic_GetSymbol(AIndex));
    return N ? &N->SymbolRec : nullptr;
}

// The black key a pitch sounds as (0 for #1/b2 ... 4 for #6/b7), counted from the key's 1; -1 for
// a white key, a rest or a drum note.
int32_t BlackKeyGroup(const TrecNbx4Pitch &APitch, int32_t &AOctave)
{
    // AOctave is written only after this test, so it must not be used when a rest, a drum note or
    // an invalid pitch gives -1.
    if (APitch.IsDrum() || APitch.Digit == Digit0 || !APitch.IsValid()) return -1;
    const int32_t Semitones = int32_t(APitch.ToMidiNote(0)) - 60;
    // Rounds down for negative values too, where plain division would round toward zero. For -2
    // this gives -((11 + 2) / 12) = -1 and a remainder of 10, the black key b7 one octave lower.
    // Plain division would give octave 0 and a remainder of -2, which no case matches.
    AOctave = Semitones >= 0 ? Semitones / 12 : -((11 - Semitones) / 12);
    switch (Semitones - AOctave * 12) {
    case 1: return 0;
    case 3: return 1;
    case 6: return 2;
    case 8: return 3;
    case 10: return 4;
    default: return -1;
    }
}

// The pitch spelled as its group asks; False when it stays as it is.
bool RespellPitch(TrecNbx4Pitch &APitch, const TNbx4RewriteAccidentData &AData)
{
    // Both tables are indexed by the group: group 2 is 4 in the sharp table and 5 in the flat one,
    // so #4 and b5 name the same key.
    static constexpr TNbx4Digit cSharpDigit[5] {Digit1, Digit2, Digit4, Digit5, Digit6};
    static constexpr TNbx4Digit cFlatDigit[5] {Digit2, Digit3, Digit5, Digit6, Digit7};
    int32_t Octave = 0;
    const int32_t Group = BlackKeyGroup(APitch, Octave);
    if (Group < 0 || AData[Group] == aditNoChange) return false;
    TrecNbx4Pitch New;
    if (AData[Group] == aditSharp)
        New.Initialize_ToNormalPitch(cSharpDigit[Group], TNbx4Octave(Octave), ssSharp);
    else
        New.Initialize_ToNormalPitch(cFlatDigit[Group], TNbx4Octave(Octave), ssFlat);
    // Only the spelling may change. A new pitch that would sound as another MIDI note is dropped,
    // and APitch keeps its value.
    if (New.ToMidiNote(0) != APitch.ToMidiNote(0)) return false;
    // A pitch already spelled as asked does not count as changed, so no replacement is made for
    // its sake.
    if (New.Digit == APitch.Digit && New.Accidental == APitch.Accidental && New.Octave == APitch.Octave) return false;
    APitch = New;
    return true;
}

} // namespace

// ---- Transposition by the dialog ------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanTranspose_Semitone_Selection(int32_t AOffset, bool bAllDocWhenNoSelection,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || Basic_IsEmpty()) return false;
    const TRkRange Range = GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection);
    // Drum characters are not stepped here: a key change says nothing about them.
    if (!Edit_ForEachInRange(
            Range,
            [this, AOffset](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
                return CanTranspose(I, AOffset, true, false, AItem);
            },
            AItems))
        return false;
    // Set only after success. The edit rewrites text inside notes and adds or removes no symbol,
    // so the present selection still fits.
    NewSelection = Selection_Get();
    return true;
}

// ---- Respelling black keys -----------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanChangeNote_RewriteAccidental(
    int32_t ANote, const TrecNbx4RewriteAccidentAttr &AAttr, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, ANote);
    if (!Rec || Rec->IsDrum() || Rec->IsRest()) return false;
    // Custom mode uses the caller's choice for each of the five black keys. Any other mode has its
    // choices looked up, and AAttr.Data is then ignored.
    const TNbx4RewriteAccidentData Data =
        AAttr.Mode == rmCustom ? AAttr.Data : TrecNbx4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(AAttr.Mode);
    TNbx4PitchArray Pitches = Rec->GetPitches();
    bool bChanged = false;
    // The loop does not stop at the first hit, as each pitch of a chord is respelled by its own
    // group. With flats asked for group 0, the chord #1 3 becomes b2 3.
    for (TrecNbx4Pitch &P : Pitches)
        if (RespellPitch(P, Data)) bChanged = true;
    // A note without a changed pitch, such as the chord 1 3 5 with its white keys only, answers
    // False and its text is not rewritten.
    return bChanged && CanChangeNote_Pitches(ANote, Pitches, AItem);
}

bool TNbx4SimpleBuffer::CanChangeNote_RewriteAccidental_Range(
    const TRkRange &ABasicIndexRange, const TrecNbx4RewriteAccidentAttr &AAttr, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, &AAttr](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanChangeNote_RewriteAccidental(I, AAttr, AItem);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanChangeNote_RewriteAccidental_Selection(
    const TrecNbx4RewriteAccidentAttr &AAttr, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || Basic_IsEmpty()) return false;
    // With nothing selected the range is the whole score.
    return CanChangeNote_RewriteAccidental_Range(GetBasicIndexRangeFromSelection(true), AAttr, AItems);
}

// ---- Chords ---------------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanSetPitchesOfChord(
    int32_t ABasicIndex, const TNbx4PitchArray &APitches, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, ABasicIndex);
    if (!Rec || Rec->IsDrum() || APitches.empty() || int32_t(APitches.size()) > cMaxChordPitches) return false;
    // The list is tested in full before anything is written: one invalid or drum pitch refuses all
    // of it.
    for (const TrecNbx4Pitch &P : APitches)
        if (!P.IsValid() || P.IsDrum()) return false;
    return CanChangeNote_Pitches(ABasicIndex, APitches, AItem);
}

// Gathers the pitches of a range into its first note, in the order they stand. Only that note's
// pitches part is rewritten, so the chord has the first note's duration.
bool TNbx4SimpleBuffer::CanConvertRangeToChord(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange) || ABasicIndexRange.Length < 2) return false;
    const bool bSamePitch = Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch;
    TNbx4PitchArray Pitches;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        const TrecNbx4SymbolNote *Rec = NoteRec(*this, I);
        // One unfit symbol fails the whole conversion. That includes symbols that are no notes, so
        // a range that crosses a bar line is refused.
        if (!Rec || Rec->IsRest() || Rec->IsDrum() || Rec->IsChord()) return false;
        const TrecNbx4Pitch P = Rec->GetMainNotePitch();
        // With the setting off, the notes 1 3 1 give the chord 1 3; with it on, they give 1 3 1.
        if (!bSamePitch && Pitches_IndexOf(Pitches, P) >= 0) continue;
        Pitches.push_back(P);
    }
    // Counted after repeats are dropped, so ten notes with eight different pitches still fit when
    // the setting is off.
    if (int32_t(Pitches.size()) > cMaxChordPitches) return false;
    TrecNbx4ABCTextReplaceItem Receiver;
    if (!CanChangeNote_Pitches(ABasicIndexRange.StartIndex, Pitches, Receiver)) return false;
    // The first note is the receiver, so the rest starts one after it: for the range 5 to 8, note
    // 5 takes the pitches and 6 to 8 are passed on.
    return _CanConvertRange_Items(
        TRkRange::Create2(ABasicIndexRange.StartIndex + 1, ABasicIndexRange.GetEndIndex()), Receiver, AItems);
}

bool TNbx4SimpleBuffer::CanConvertRangeToChord_Selection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range) || !CanConvertRangeToChord(Range, AItems)) return false;
    // The caret right of the chord, which stands where the first note stood.
    NewSelection = Selection_Get();
    NewSelection.InitializeToEmpty(Range.StartIndex, true);
    return true;
}

// ---- Drum notes -----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::GetRangeForConvertNoteToDrum(
    TRkRange &ARange, int32_t &ANoteOffset_FullBeat, QString &ABCText_Voice) const
{
    ARange = TRkRange::Invalid();
    ANoteOffset_FullBeat = -1;
    ABCText_Voice.clear();
    if (Basic_IsEmpty() || !Highlight_IsEmpty()) return false;
    TRkRange Range;
    if (Selection_IsEmpty()) {
        const int32_t From = GetCaretEditPos();
        const TRkRange Line = Line_GetBasicIndexRange(GetLineIndexFromBasicIndex(From));
        if (!Basic_CheckIndex(From) || Line.IsInvalidOrEmpty()) return false;
        // Without a selection, the range runs from the caret to the end of its line.
        Range = TRkRange::Create2(From, Line.GetEndIndex());
    } else {
        Range = Selection_GetBasicRange();
    }
    if (Range.IsInvalidOrEmpty() || !Basic_CheckIndex(Range)) return false;
    int32_t Offset = -1;
    const int32_t First = FindFullBeatNote_ForAttachBranchPreview(Range.StartIndex, Offset);
    if (First < 0) return false;
    Range = TRkRange::Create2(First, Range.GetEndIndex());
    // Tested again because the start has moved to First, which may leave nothing of the range.
    if (Range.IsInvalidOrEmpty() || !Basic_CheckIndex(Range)) return false;
    ARange = Range;
    ANoteOffset_FullBeat = Offset;
    ABCText_Voice = GetABCTextFromBasicIndexRange(Range, true, true);
    return true;
}

bool TNbx4SimpleBuffer::CanConvertNoteToDrum_Range(
    const TRkRange &ABasicIndexRange, const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange) || ADrumString.isEmpty()) return false;
    const std::vector<TrecNbx4DrumPatternStep> Steps = Nbx4DrumPattern_Steps(ADrumString);
    size_t NoteIndex = 0;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        const TrecNbx4SymbolNote *Rec = NoteRec(*this, I);
        // Symbols that are no notes use up no step: for note, bar, note, the two notes take steps
        // 0 and 1.
        if (!Rec) continue;
        const TrecNbx4DrumPatternStep Step = NoteIndex < Steps.size() ? Steps[NoteIndex] : TrecNbx4DrumPatternStep();
        // Counted before the test for dpaKeep, so a note that is kept still uses up its step and
        // the later notes stay in line with the pattern.
        ++NoteIndex;
        if (Step.Action == dpaKeep) continue;
        // As a temporary voice does it: a digit keeps the main pitch's accidental, a chord becomes
        // that one pitch; a drum character is a drum pitch of the text font.
        TrecNbx4Pitch P = Rec->GetMainNotePitch();
        if (Step.Action == dpaDrumChar) {
            P.Initialize_ToDrumPitch(Step.Char, false);
        } else {
            // Octave and drum pitch are reset below, as they would otherwise carry over from the
            // old main pitch.
            P.Digit = Step.Action == dpaRest ? Digit0 : DigitDrum;
            P.Octave = 0;
            P.DrumPitch.SetToDefault();
        }
        TrecNbx4ABCTextReplaceItem Item;
        // A note that cannot be changed adds no item, and the loop goes on with the next one.
        if (CanChangeNote_Pitch(I, P, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanConvertNoteToDrum_Selection(
    const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    int32_t Offset = -1;
    QString Voice;
    if (!GetRangeForConvertNoteToDrum(Range, Offset, Voice)) return false;
    // The pattern starts where the dialog's preview starts it: Offset symbols into the range.
    const TRkRange From = TRkRange::Create2(Range.StartIndex + Offset, Range.GetEndIndex());
    if (!CanConvertNoteToDrum_Range(From, ADrumString, AItems)) return false;
    NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanChangeNoteToDrum_CoreFont_Highlight(
    char16_t AUnicode, TrecNbx4ABCTextReplaceItem &AItem, TrecNbx4Highlight &NewHighlight) const
{
    AItem.SetToInvalid();
    int32_t Note = -1;
    // A single char16_t cannot hold a character outside the basic plane, so half of a surrogate
    // pair is refused along with 0.
    if (AUnicode == 0 || QChar(AUnicode).isSurrogate()) return false;
    if (!Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, false, Note)) return false;
    const TrecNbx4SymbolNote *Rec = NoteRec(*this, Note);
    if (!Rec || Rec->IsRest()) return false;
    TrecNbx4Pitch P;
    P.Initialize_ToDrumPitch(AUnicode, true);
    if (!CanChangeNote_Pitch(Note, P, AItem)) return false;
    NewHighlight = Highlight_Get();
    return true;
}
