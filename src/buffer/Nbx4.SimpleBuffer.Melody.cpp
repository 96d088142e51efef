// Playing the score: the basic symbols are walked in playing order, following the first and
// second endings of a repeat, and the event buffer is filled with notes timed in quarter notes,
// meter changes and the initial status taken from the title block.

#include "Nbx4.SimpleBuffer.h"

#include "MidiFile.h"
#include "MyUtils.Melody.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"
#include "RkMetronome.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t MelodyVelocity = 100;
constexpr int32_t DrumChannel = 9;
constexpr int32_t DrumNote = 65;
constexpr int32_t MaxPasses = 5; // a guard against endless jumps

const TNbx4SymbolBarline *AsBarline(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->SymbolType() == sbstBarline ? static_cast<const TNbx4SymbolBarline *>(ASymbol)
                                                           : nullptr;
}

const TNbx4SymbolNote *AsNote(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

// The note value in quarters, as the score computed it: the written duration with the tuplet the
// note lies in applied (a triplet's eighth is a third of a quarter).
float NoteValue(const TNbx4SymbolNote *ANote)
{
    return ANote->GetDV();
}

// The event buffer starts with the title block's key and tempo, the given meter and the play
// settings' voices; gives the meter as a tact.
TTact InitMelodyBuffer(const TNbx4SimpleBuffer &ABuffer, TMidiBuffer &AMidiBuffer,
    const TMidiBufferInitStatus &AInitStatus, const TrecNbx4Meter &AMeter)
{
    TrecNbx4Meter TitleMeter;
    int32_t Key = 0;
    float Tempo = 120.0f;
    ABuffer.GetMelodyInfo_FromTitleBlock(TitleMeter, Key, Tempo);
    TMidiBufferInitStatus Init = AInitStatus;
    Init.Transpose = ABuffer.GetInitKey();
    Init.Tact = AMeter.ToTact();
    Init.Tempo = Tempo > 0 ? Tempo : 120.0f;
    AMidiBuffer.InitBuffer(Init);
    return Init.Tact;
}

// How much the measure of ABasicIndex falls short of a full measure (a pickup), and in ABefore the
// note values in that measure before ABasicIndex.
float MeasureShortfall(const TNbx4SimpleBuffer &ABuffer, int32_t ABasicIndex, const TTact &ATact, float &ABefore)
{
    const int32_t MeasureStart = ABuffer.Basic_FindPrevBarline(ABasicIndex) + 1;
    int32_t MeasureEnd = ABuffer.Basic_FindNextBarline(ABasicIndex);
    if (MeasureEnd < 0) MeasureEnd = ABuffer.Basic_GetCount();
    double Actual = 0, Before = 0;
    for (int32_t i = MeasureStart; i < MeasureEnd; ++i)
        if (const TNbx4SymbolNote *Note = AsNote(ABuffer.Basic_GetSymbol(i))) {
            Actual += NoteValue(Note);
            if (i < ABasicIndex) Before += NoteValue(Note);
        }
    ABefore = float(Before);
    return float(std::max(0.0, double(ATact.Get4thPerMeasure()) - Actual));
}

} // namespace

void TNbx4SimpleBuffer::GetRepeatInfo(TrecNbx4RepeatInfo &ARepeatInfo) const
{
    ARepeatInfo.SetToDefault();
    if (System_AnyIsMultiParts()) return;

    for (int32_t i = Basic_GetLast(); i >= 0; --i) {
        const TNbx4SymbolBarline *Barline = AsBarline(Basic_GetSymbol(i));
        if (Barline && Barline->IsLeftRepeat()) {
            ARepeatInfo.FirstBarline_RepeatStart = i;
            break;
        }
    }
    for (int32_t i = std::max(0, ARepeatInfo.FirstBarline_RepeatStart + 1); i < Basic_GetCount(); ++i) {
        const TNbx4SymbolBarline *Barline = AsBarline(Basic_GetSymbol(i));
        if (Barline && Barline->IsRightRepeat()) ARepeatInfo.BarlineArray_RepeatEnd.push_back(i);
    }
    if (ARepeatInfo.BarlineArray_RepeatEnd.empty() || FangZiInfoArray.empty()) return;

    // The first volta bracket: when it closes on the first end-repeat barline, its start (or the
    // barline before it) is where the first ending begins.
    const TrecNbx4FangZiInfoItem &FangZi = FangZiInfoArray.front();
    int32_t End = FangZi.BasicIndexRange_Full.GetEndIndex();
    if (!Basic_IsBarline(End)) End = Basic_FindNextBarline(End);
    if (End != ARepeatInfo.BarlineArray_RepeatEnd.front()) return;
    const int32_t Start = FangZi.BasicIndexRange_Full.StartIndex;
    ARepeatInfo.FirstFangZiBarline_Start = Basic_IsBarline(Start) ? Start : Basic_FindPrevBarline(Start);
}

bool TNbx4SimpleBuffer::Melody_MakeBuffer(TMidiBuffer &AMidiBuffer, TrecNbx4Melody_PlayInfo &APlayInfo)
{
    GetRepeatInfo(APlayInfo.RepeatInfo);
    if (System_AnyIsMultiParts()) {
        // Several parts: whole systems are played, those the range touches.
        int32_t From = 0, Count = -1;
        switch (APlayInfo.PlayRange) {
        case mprWhole:
            break;
        case mprFromCaret:
            From = System_GetSystemLineIndexFromBasicIndex(std::max(0, GetCaretEditPos()));
            break;
        case mprSelection: {
            const TRkRange Range = InternalStatus.Selection.GetBasicIndexRange();
            if (Range.IsInvalidOrEmpty()) return false;
            From = System_GetSystemLineIndexFromBasicIndex(Range.StartIndex);
            const int32_t To = System_GetSystemLineIndexFromBasicIndex(Range.GetEndIndex());
            if (From < 0 || To < From) return false;
            Count = To - From + 1;
            break;
        }
        }
        if (!System_CheckLineIndex(From)) return false;
        float TotalDuration = 0;
        return Melody_MakeBuffer_MutilParts(
            AMidiBuffer, APlayInfo.InitStatus, TotalDuration, Count, From, APlayInfo.PartIndexOfSolo);
    }

    TRkRange Range;
    switch (APlayInfo.PlayRange) {
    case mprWhole:
        Range = TRkRange::Create(0, Basic_GetCount());
        break;
    case mprFromCaret:
        Range = TRkRange::Create2(std::max(0, GetCaretEditPos()), Basic_GetLast());
        break;
    case mprSelection:
        Range = InternalStatus.Selection.GetBasicIndexRange();
        break;
    }
    if (Range.IsInvalidOrEmpty()) return false;
    float AtTime_End = 0;
    return Melody_MakeBuffer_SinglePart(
        AMidiBuffer, APlayInfo.InitStatus, AtTime_End, true, 0, 0, APlayInfo.RepeatInfo, Range);
}

bool TNbx4SimpleBuffer::Melody_MakeBuffer_SystemLine_SinglePart(TMidiBuffer &AMidiBuffer,
    const TMidiBufferInitStatus &AInitStatus, const TRkRange &ASystemLineRange, float AAtTime_Start,
    float &AAtTime_End) const
{
    AAtTime_End = AAtTime_Start;
    if (ASystemLineRange.IsInvalidOrEmpty() || !System_CheckLineIndex(ASystemLineRange.StartIndex)
        || !System_CheckLineIndex(ASystemLineRange.GetEndIndex()))
        return false;
    for (int32_t s = ASystemLineRange.StartIndex; s <= ASystemLineRange.GetEndIndex(); ++s)
        if (System_IsMultiParts(s)) return false;
    const TRkRange First = Line_GetBasicIndexRange(System_GetFirstNonEmptytLine(ASystemLineRange.StartIndex));
    const TRkRange Last = Line_GetBasicIndexRange(System_GetLastNonEmptyLine(ASystemLineRange.GetEndIndex()));
    if (First.IsInvalidOrEmpty() || Last.IsInvalidOrEmpty()) return false;
    // A score of several parts takes no repeats.
    const TrecNbx4RepeatInfo NoRepeat;
    return Melody_MakeBuffer_SinglePart(AMidiBuffer, AInitStatus, AAtTime_End, true, AAtTime_Start, 0, NoRepeat,
        TRkRange::Create2(First.StartIndex, Last.GetEndIndex()));
}

bool TNbx4SimpleBuffer::Melody_MakeBuffer_SystemLine_MultiParts(TMidiBuffer &AMidiBuffer,
    const TMidiBufferInitStatus &AInitStatus, int32_t ASystemLineIndex, float AAtTime_Start, float &AAtTime_End,
    int32_t APartIndexOfSolo) const
{
    AAtTime_End = AAtTime_Start;
    const int32_t Parts = System_GetPartsCount(ASystemLineIndex);
    if (Parts <= 1) return false;
    // A solo part the system does not have: every part plays.
    const int32_t Solo = APartIndexOfSolo < Parts ? APartIndexOfSolo : -1;
    const TrecNbx4RepeatInfo NoRepeat;
    bool bAny = false;
    for (int32_t Part = 0; Part < Parts; ++Part) {
        const int32_t Channel = TNbx4Melody::GetMidiChannelFromPartIndex(Part);
        const TRkRange Range = Line_GetBasicIndexRange(System_GetLineIndex(ASystemLineIndex, Part));
        if (Channel < 0 || Range.IsInvalidOrEmpty()) continue;
        float Start = AAtTime_Start;
        if (AAtTime_Start == 0) {
            // The first system: part 0 starts the event buffer, and every part's pickup ends on
            // the bar line.
            TrecNbx4Meter Meter = System_GetMeterFromBasicIndex(Range.StartIndex);
            if (!Meter.IsValid() || Meter.IsFreeBeat()) {
                int32_t Key = 0;
                float Tempo = 0;
                GetMelodyInfo_FromTitleBlock(Meter, Key, Tempo);
            }
            if (Part == 0) InitMelodyBuffer(*this, AMidiBuffer, AInitStatus, Meter);
            // The measure of the line's first note or rest (the line may open with a barline).
            int32_t First = Range.StartIndex;
            while (First <= Range.GetEndIndex() && !AsNote(Basic_GetSymbol(First))) ++First;
            float Before = 0;
            const float Offset
                = First <= Range.GetEndIndex() ? MeasureShortfall(*this, First, Meter.ToTact(), Before) : 0.0f;
            if (Offset > 0.01f) Start += Offset;
        }
        if (Solo >= 0 && Part != Solo) continue;
        float End = Start;
        if (Melody_MakeBuffer_SinglePart(AMidiBuffer, AInitStatus, End, false, Start, Channel, NoRepeat, Range)) {
            bAny = true;
            AAtTime_End = std::max(AAtTime_End, End);
        }
    }
    return bAny;
}

bool TNbx4SimpleBuffer::Melody_MakeBuffer_MutilParts(TMidiBuffer &AMidiBuffer,
    const TMidiBufferInitStatus &AInitStatus, float &ATotalDuration, int32_t ASystemLineCount,
    int32_t ASystemLineIndexFrom, int32_t APartIndexOfSolo) const
{
    ATotalDuration = 0;
    if (!System_CheckLineIndex(ASystemLineIndexFrom)) return false;
    const int32_t Last = ASystemLineCount < 0
        ? System_GetCount() - 1
        : std::min(System_GetCount() - 1, ASystemLineIndexFrom + ASystemLineCount - 1);
    // The buffer starts from the title block even when the first systems hold no note.
    TrecNbx4Meter Meter;
    int32_t Key = 0;
    float Tempo = 0;
    GetMelodyInfo_FromTitleBlock(Meter, Key, Tempo);
    InitMelodyBuffer(*this, AMidiBuffer, AInitStatus, Meter);
    float T = 0;
    // Runs of single-part systems and single systems of several parts in turn, each from where the
    // one before ended.
    for (int32_t s = ASystemLineIndexFrom; s <= Last;) {
        float End = T;
        if (System_IsMultiParts(s)) {
            Melody_MakeBuffer_SystemLine_MultiParts(AMidiBuffer, AInitStatus, s, T, End, APartIndexOfSolo);
            ++s;
        } else {
            int32_t e = s;
            while (e < Last && !System_IsMultiParts(e + 1)) ++e;
            Melody_MakeBuffer_SystemLine_SinglePart(AMidiBuffer, AInitStatus, TRkRange::Create2(s, e), T, End);
            s = e + 1;
        }
        T = std::max(T, End);
    }
    ATotalDuration = T;
    // Rests only: nothing to play.
    for (const TMidiEventList &List : AMidiBuffer.TrackEvents.ChannelEvent)
        if (std::any_of(List.begin(), List.end(), [](const TMidiEventType &E) { return E.IsNoteOn(); })) return true;
    return false;
}

bool TNbx4SimpleBuffer::Melody_MakeBuffer_SinglePart(TMidiBuffer &AMidiBuffer,
    const TMidiBufferInitStatus &AInitStatus, float &AAtTime_End, bool bInitialize, float AAtTime_Start,
    int32_t AChannel, const TrecNbx4RepeatInfo &ARepeatInfo, const TRkRange &ABasicIndexRange) const
{
    AAtTime_End = AAtTime_Start;
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex)) return false;
    const int32_t Last = std::min(ABasicIndexRange.GetEndIndex(), Basic_GetLast());
    int32_t From = ABasicIndexRange.StartIndex;
    // The time in quarters, summed in double: the thirds and fifths of tuplets add up over a long
    // score without drifting off the beat.
    double T = AAtTime_Start;

    if (bInitialize && AAtTime_Start == 0) {
        int32_t First = -1;
        // The first sounding note: a range of rests plays nothing. Rests before it count in the
        // measure's beat below.
        for (int32_t i = From; i <= Last && First < 0; ++i)
            if (const TNbx4SymbolNote *Note = AsNote(Basic_GetSymbol(i)); Note && !Note->IsRest()) First = i;
        if (First < 0) return false;
        TrecNbx4Meter Meter;
        int32_t Key = 0;
        float Tempo = 120.0f;
        GetMelodyInfo_FromTitleBlock(Meter, Key, Tempo);
        for (int32_t i = First; i >= 0; --i)
            if (Basic_IsMeter(i)) {
                Meter = static_cast<const TNbx4SymbolMeter *>(Basic_GetSymbol(i))->Meter();
                break;
            }
        const TTact Tact = InitMelodyBuffer(*this, AMidiBuffer, AInitStatus, Meter);

        // Into the first note's measure: a pickup ends on the bar line, and a start in mid-measure
        // keeps its beat.
        float Before = 0;
        const float Offset = MeasureShortfall(*this, First, Tact, Before) + Before;
        if (Offset > 0.01f) T += Offset;
        From = First;
    }

    const bool bRepeat = ARepeatInfo.IsValid();
    int32_t Pass = 0;
    for (int32_t i = From; i <= Last && Pass <= MaxPasses; ++i) {
        const TNbx4Symbol *Symbol = Basic_GetSymbol(i);
        if (AsBarline(Symbol)) {
            if (!bRepeat || i == ARepeatInfo.FirstBarline_RepeatStart) continue;
            const std::vector<int32_t> &Ends = ARepeatInfo.BarlineArray_RepeatEnd;
            if (i == ARepeatInfo.FirstFangZiBarline_Start) {
                if (Pass == 0) continue;
                if (Pass > int32_t(Ends.size())) break;
                i = Ends[Pass - 1]; // on after the pass's end-repeat barline
                continue;
            }
            if (std::find(Ends.begin(), Ends.end(), i) != Ends.end()) {
                ++Pass;
                i = ARepeatInfo.FirstBarline_RepeatStart; // -1: from the first symbol
            }
            continue;
        }
        if (Basic_IsMeter(i)) {
            AMidiBuffer.AddTact(static_cast<const TNbx4SymbolMeter *>(Symbol)->Meter().ToTact(), float(T));
            continue;
        }
        const TNbx4SymbolNote *Note = AsNote(Symbol);
        if (!Note) continue;
        if (Note->IsRest()) {
            T += NoteValue(Note);
            continue;
        }

        // The duration, with a tie chain; a chain that crosses into the first ending is followed only
        // as far as it ends before that barline.
        float Duration = NoteValue(Note);
        int32_t ChainEnd = -1;
        const int32_t Limit = (bRepeat && i < ARepeatInfo.FirstFangZiBarline_Start)
            ? ARepeatInfo.FirstFangZiBarline_Start - 1
            : -1;
        if (FindTieArc(i, ChainEnd, Limit) && ChainEnd > i) {
            for (int32_t j = i + 1; j <= ChainEnd; ++j)
                if (const TNbx4SymbolNote *Tied = AsNote(Basic_GetSymbol(j))) Duration += NoteValue(Tied);
        } else {
            ChainEnd = i;
        }

        if (Note->IsDrum()) {
            AMidiBuffer.AddNote(DrumChannel, DrumNote, i, MelodyVelocity, Duration, float(T));
            T += Duration;
            i = ChainEnd;
            continue;
        }

        // Grace notes one after the other from T; those that do not fit get no time and stay silent.
        float Length = Duration;
        const TNbx4PitchArray Graces = Note->GetGracePitches();
        if (!Graces.empty() && Duration > 0) {
            const float Ratio = float(Graces.size()) * 0.25f / Duration;
            const float GraceLength = Ratio <= 0.5f ? 0.25f : (Ratio <= 1.0f ? 0.125f : 0.0f);
            if (GraceLength > 0) {
                for (uint8_t Midi : Pitches_ToMidiNotes(Graces, Note->CalcInfo.Key)) {
                    AMidiBuffer.AddNote(AChannel, Midi, i, MelodyVelocity, GraceLength, float(T));
                    T += GraceLength;
                    Length -= GraceLength;
                }
            }
        }

        const auto &Midi = Note->CalcInfo.MidiNotes;
        if (Basic_IsWithArticulation(i, mfsaBoYin) && Midi.size() == 1) {
            // A mordent: the note, the note above, the note again.
            const float H = Length > 1.01f ? 0.25f : (Length >= 0.5f ? 0.125f : Length / 4);
            const int32_t Digit = int32_t(Note->SymbolRec.GetDigit());
            const int32_t Step = (Digit == int32_t(Digit3) || Digit == int32_t(Digit7)) ? 1 : 2;
            AMidiBuffer.AddNote(AChannel, Midi[0], i, MelodyVelocity, H, float(T));
            AMidiBuffer.AddNote(AChannel, std::min(127, Midi[0] + Step), i, MelodyVelocity, H, float(T + H));
            AMidiBuffer.AddNote(AChannel, Midi[0], i, MelodyVelocity, Length - 2 * H, float(T + 2 * H));
        } else if (Length > 0) {
            const float Sounding = Basic_IsWithArticulation(i, mfsaDunYin) ? Length / 2 : Length;
            AMidiBuffer.AddNotes(AChannel, Midi, i, MelodyVelocity, Sounding, float(T));
        }
        T += std::max(0.0f, Length);
        i = ChainEnd;
    }
    AAtTime_End = float(T);
    return true;
}

// ---- Playing through the program's melody player -----------------------------------------------

bool TNbx4SimpleBuffer::Melody_MakeBuffer()
{
    TNbx4Melody *Melody = Nbx4Melody();
    return Melody && Melody->MidiBuffer && Melody_MakeBuffer(*Melody->MidiBuffer, Melody_PlayInfo());
}

bool TNbx4SimpleBuffer::Melody_MakeBufferAndPlay(bool bNoMetronomeSound, float ASpeedRatio)
{
    TNbx4Melody *Melody = Nbx4Melody();
    if (!Melody || !Melody->HasMidiOut()) return false;
    Melody->tmpMidiAllNotesOff(false);
    // The buffer is not refilled under a running player.
    if (Melody_IsPlaying()) Melody_SetPlayOn(false, bNoMetronomeSound, ASpeedRatio);
    if (!Melody_MakeBuffer()) return false;
    Melody_UpdateBuffer();
    return Melody_SetPlayOn(true, bNoMetronomeSound, ASpeedRatio);
}

void TNbx4SimpleBuffer::Melody_UpdateBuffer()
{
    if (TNbx4Melody *Melody = Nbx4Melody()) Melody->UpdateBuffer();
}

bool TNbx4SimpleBuffer::Melody_IsPlaying()
{
    const TNbx4Melody *Melody = Nbx4Melody();
    return Melody && Melody->IsPlaying();
}

bool TNbx4SimpleBuffer::Melody_SetPlayOn(bool AValue, bool bNoMetronomeSound, float ASpeedRatio)
{
    BasicBufferIndexOfPlayingNote = -1;
    if (AValue == Melody_IsPlaying()) return true;
    TNbx4Melody *Melody = Nbx4Melody();
    if (!Melody) return false;
    if (AValue) {
        if (!Melody->HasMidiOut() || !Melody->MidiBuffer || Melody->MidiBuffer->IsFullEmpty()) return false;
        Melody->ProcessBeforePlayOn();
        TMetronome *Metronome = Melody->Metronome();
        Metronome->SetSpeedRatio(ASpeedRatio);
        if (bNoMetronomeSound) Metronome->FNoSound = true;
        Metronome->SetMetronomeOn(true);
        Melody->MidiPlay->SetPlayOn(true);
        return Melody->IsPlaying();
    }
    Melody->MidiPlay->SetPlayOn(false);
    if (TMetronome *Metronome = Melody->Metronome()) Metronome->SetMetronomeOn(false);
    Melody->ProcessAfterPlayOff();
    return true;
}

bool TNbx4SimpleBuffer::PlayingNote_ScrollToLeftTop()
{
    INbx4PageView *View = Nbx4Globals().Services.PageView;
    const TNbx4Symbol *Note = Basic_GetSymbol(BasicBufferIndexOfPlayingNote);
    if (!View || !Note || !Note->IsNote()) return false;
    const int32_t Line = GetLineIndexFromBasicIndex(BasicBufferIndexOfPlayingNote);
    if (!Line_CheckIndex(Line)) return false;
    // The lines of the note's system.
    const TRkRange Lines = System_GetLineIndexRange(System_GetSystemLineIndexFromLineIndex(Line));
    if (!Lines.IsValid() || !Line_CheckIndex(Lines.StartIndex) || !Line_CheckIndex(Lines.GetEndIndex())) return false;
    const int32_t Page = GetPageIndexFromLineIndex(Line);
    if (!Page_CheckIndex(Page)) return false;
    // The note's place at the top of the system and at its bottom: the first that lies out of view
    // is scrolled to.
    const float X = Note->Pos().X;
    const TrecNbx4PagePos Points[2] = {
        TrecNbx4PagePos::Create(Page, TGPPointF {X, LineInfoArray[Lines.StartIndex].Bounds.Black.GetTop()}),
        TrecNbx4PagePos::Create(Page, TGPPointF {X, LineInfoArray[Lines.GetEndIndex()].Bounds.Black.GetBottom()}),
    };
    for (const TrecNbx4PagePos &P : Points)
        if (View->ScrollToLeftTop(P, false, true)) return View->ScrollToLeftTop(P, false, false);
    return false;
}
