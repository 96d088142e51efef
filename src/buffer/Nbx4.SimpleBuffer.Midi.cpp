// Playback pitches: every note gets the MIDI note number of each of its pitches and the key it
// sounds in. The digits are degrees of the key in force (the title block's, changed by key-change
// texts attached to notes); an accidental holds for its degree and octave to the end of the measure.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>
#include <vector>

namespace {

// A key taking effect at a basic index. In a system of several parts it carries, per part, the run
// of that part's line that lies before the change in time.
struct TNbx4KeyChangeEvent
{
    int32_t from = 0;
    int32_t NewKey = 0; // semitones above C
    bool bIsSinglePartLine = true;
    TNbx4RangeArray LineLeftRangeArrayWithinSystem;
};

// A pitch written with a sharp or flat, valid to the end of its measure.
struct TNbx4AccidentEvent
{
    TrecNbx4Pitch Pitch;
};

} // namespace

void TNbx4SimpleBuffer::UpdateMidiNotes()
{
    // 1. The key changes in basic order, the title block's key first. They are gathered along the
    // notes' own pass (step 3), up to and including the note at hand: the key of a note depends on
    // no change after it, and each symbol is read once while it is at hand.
    std::vector<TNbx4KeyChangeEvent> Events;
    Events.push_back(TNbx4KeyChangeEvent {0, GetInitKey(), true, {}});
    int32_t Gathered = 0; // the changes of the symbols before this index are in Events
    // Only attached texts change the key, and they are in the .Attachments group.
    auto GatherThrough = [&](int32_t ALast) {
        for (; Gathered <= ALast; ++Gathered) {
            const int32_t i = Gathered;
            for (int32_t AttachIndex : BasicBuffer[i]->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray) {
                TrecNbx4KeySignature Key;
                if (!Attach_IsKeyChange(AttachIndex, Key)) continue;
                TNbx4KeyChangeEvent E {i, Key.ToKey12(), true, {}};
                const int32_t System = System_GetSystemLineIndexFromLineIndex(GetLineIndexFromBasicIndex(i));
                if (System >= 0 && !SystemLineInfoArray[System].IsSinglePart()) {
                    E.bIsSinglePartLine = false;
                    System_GetKeyChangeInfo(i, E.LineLeftRangeArrayWithinSystem);
                }
                Events.push_back(std::move(E));
            }
        }
    };

    // 2. The key of a note: that of the last change at or before it, unless the change lies in
    // another part of a system and the note comes before it in time there. The changes after the
    // first are in basic order, so the last one at or before the note is found by halving; changes
    // gathered past the note do not alter that answer.
    auto KeyAt = [&](int32_t AIndex) {
        const auto After = std::upper_bound(Events.begin() + 1, Events.end(), AIndex,
            [](int32_t AAt, const TNbx4KeyChangeEvent &AEvent) { return AAt < AEvent.from; });
        const int32_t j = int32_t(After - Events.begin()) - 1;
        const TNbx4KeyChangeEvent &E = Events[j];
        if (j == 0 || E.bIsSinglePartLine) return E.NewKey;
        const int32_t Part = GetPartIndexFromBasicIndex(AIndex);
        const TRkRange Left = Part >= 0 && Part < int32_t(E.LineLeftRangeArrayWithinSystem.size())
            ? E.LineLeftRangeArrayWithinSystem[Part]
            : TRkRange::Invalid();
        if (!Left.IsValid() || (!Left.IsEmpty() && Left.GetEndIndex() >= AIndex)) return Events[j - 1].NewKey;
        return E.NewKey;
    };

    // 3. Measure by measure, with the accidentals written so far in the measure. A note's pitches
    // are read in place (those of GetPitches: the chord's, else the main pitch) and its MIDI notes
    // written in place, as Pitches_ToMidiNotes makes them: a note allocates nothing but its own list.
    std::vector<TNbx4AccidentEvent> Accidentals;
    for (const TrecNbx4MeasureInfoItem &Measure : MeasureInfoArray) {
        if (!Basic_CheckIndex(Measure.BasicIndexRange)) continue;
        Accidentals.clear();
        for (int32_t i = Measure.BasicIndexRange.StartIndex; i <= Measure.BasicIndexRange.GetEndIndex(); ++i) {
            GatherThrough(i);
            if (BasicSymbolTypes[i] != sbstNote) continue;
            auto *Note = static_cast<TNbx4SymbolNote *>(BasicBuffer[i].get());
            const TrecNbx4SymbolNote &Rec = Note->SymbolRec;
            const TrecNbx4Pitch MainPitch = Rec.GetMainNotePitch();
            const bool bChord = Rec.IsChord();
            const TrecNbx4Pitch *Pitches = bChord ? Rec.ChordNote.Pitches.data() : &MainPitch;
            const int32_t PitchCount = bChord ? int32_t(Rec.ChordNote.Pitches.size()) : 1;
            const int32_t Key = KeyAt(i);
            auto &Midi = Note->CalcInfo.MidiNotes;
            Midi.clear();
            Midi.reserve(std::size_t(PitchCount));
            for (int32_t p = 0; p < PitchCount; ++p)
                Midi.push_back(Pitches[p].IsValid() ? Pitches[p].ToMidiNote(Key) : 0);
            Note->CalcInfo.Key = Key;
            if (!Note->Is1To7()) continue;
            for (int32_t p = 0; p < PitchCount; ++p) {
                const TrecNbx4Pitch &Pitch = Pitches[p];
                switch (Pitch.Accidental) {
                case ssNone:
                    for (auto It = Accidentals.rbegin(); It != Accidentals.rend(); ++It) {
                        if (!(It->Pitch.RemoveAccidental() == Pitch)) continue;
                        Midi[p] = uint8_t(Midi[p] + (It->Pitch.Accidental == ssSharp ? 1 : -1));
                        break;
                    }
                    break;
                case ssSharp:
                case ssFlat: {
                    bool bKnown = false;
                    for (const TNbx4AccidentEvent &A : Accidentals) bKnown = bKnown || A.Pitch == Pitch;
                    if (!bKnown) Accidentals.push_back(TNbx4AccidentEvent {Pitch});
                    break;
                }
                case ssNatural:
                    for (auto It = Accidentals.rbegin(); It != Accidentals.rend(); ++It) {
                        if (!(It->Pitch.RemoveAccidental() == Pitch)) continue;
                        Accidentals.erase(std::next(It).base());
                        break;
                    }
                    break;
                default:
                    break;
                }
            }
        }
    }
}
