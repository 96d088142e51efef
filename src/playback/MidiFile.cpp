#include "MidiFile.h"

#include "RkMidiOut.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// At one time stamp: meta events, channel events other than notes, note-offs, note-ons.
int32_t OrderRank(const TMidiEventType &AEvent)
{
    if (!AEvent.IsChannelEvent()) return 0;
    if (AEvent.IsNoteOff()) return 2;
    if (AEvent.IsNoteOn()) return 3;
    return 1;
}

void SortList(TMidiEventList &AList)
{
    std::stable_sort(AList.begin(), AList.end(), MidiEvent_IsBefore);
}

TEventType KindOfStatus(uint8_t AStatus)
{
    switch (AStatus & 0xF0) {
    case 0x80:
        return {metMIDI, metNOTEOFF};
    case 0x90:
        return {metMIDI, metNOTEON};
    case 0xA0:
        return {metMIDI, metKEYAFTERTOUCH};
    case 0xB0:
        return {metMIDI, metCONTROLLER};
    case 0xC0:
        return {metMIDI, metPROGRAM};
    case 0xD0:
        return {metMIDI, metCHANNELAFTERTOUCH};
    case 0xE0:
        return {metMIDI, metPITCHWHEEL};
    default:
        return {metMIDI, metMIDIOTHERS};
    }
}

} // namespace

// Times compare exactly: a sort needs a strict order, and events of one moment carry one value.
bool MidiEvent_IsBefore(const TMidiEventType &A, const TMidiEventType &B)
{
    if (A.time != B.time) return A.time < B.time;
    return OrderRank(A) < OrderRank(B);
}

// ---- Initial status ---------------------------------------------------------------------------

void TMidiBufferInitStatus::Initialize(int32_t ATranspose, TTact ATact, float ATempo, uint8_t AVoice)
{
    Transpose = ATranspose;
    Tact = ATact;
    Tempo = ATempo;
    Voices.fill(AVoice);
}

void TMidiBufferInitStatus::Initialize(
    int32_t ATranspose, TTact ATact, float ATempo, const std::vector<uint8_t> &AVoices)
{
    Initialize(ATranspose, ATact, ATempo, uint8_t(0));
    for (size_t I = 0; I < AVoices.size() && I < Voices.size(); ++I) Voices[I] = AVoices[I];
}

void TMidiBufferInitStatus::SetToVoiceGroup(int32_t AGroup)
{
    static constexpr uint8_t Programs[] = {0, 40, 48, 56, 68};
    Voices.fill(AGroup >= 0 && AGroup <= 4 ? Programs[AGroup] : 0);
}

// ---- Adding events ----------------------------------------------------------------------------

TMidiBuffer::TMidiBuffer()
{
    Clear();
}

void TMidiBuffer::AddEvent(int32_t AChannel, const TMidiEventType &AEvent)
{
    if (AChannel == -1)
        TrackEvents.MetaEvent.push_back(AEvent);
    else if (AChannel >= 0 && AChannel <= 15)
        TrackEvents.ChannelEvent[AChannel].push_back(AEvent);
}

void TMidiBuffer::AddMetaEvent_ChangeTact(TTact ATact, float AAtTime)
{
    TMidiEventType Event;
    Event.time = AAtTime;
    Event.EventType = {metMETA, metTACT};
    Event.Data = {uint8_t(ATact.FenZi), uint8_t(ATact.FenMu), 0, 0};
    AddEvent(-1, Event);
}

void TMidiBuffer::AddMetaEvent_ChangeTempo(float ATempo, float AAtTime)
{
    const uint32_t Value = GetTempoDataFromTempo(ATempo);
    TMidiEventType Event;
    Event.time = AAtTime;
    Event.EventType = {metMETA, metTEMPO};
    Event.Data = {uint8_t(Value >> 16), uint8_t(Value >> 8), uint8_t(Value), 0};
    AddEvent(-1, Event);
}

void TMidiBuffer::AddMetaEvent_ChangeTranspose(int32_t ATranspose, float AAtTime)
{
    TMidiEventType Event;
    Event.time = AAtTime;
    Event.EventType = {metMETA, metKEY};
    Event.Data = {uint8_t(int8_t(GetKeyFromTranspose(ATranspose))), 0, 0, 0};
    AddEvent(-1, Event);
}

void TMidiBuffer::AddMidiEvent(uint8_t AStatus, uint8_t AData1, uint8_t AData2, int32_t AReserved, float AAtTime)
{
    TMidiEventType Event;
    Event.time = AAtTime;
    Event.EventType = KindOfStatus(AStatus);
    Event.Data = {AStatus, AData1, AData2, 0};
    Event.Reserved = AReserved;
    AddEvent(AStatus & 0x0F, Event);
}

// The channel helpers drop a channel outside 0..15 (its status byte would name another message).
void TMidiBuffer::AddMidiEvent_ChangeProgram(int32_t AChannel, int32_t AProgram, float AAtTime)
{
    if (AChannel < 0 || AChannel > 15) return;
    AddMidiEvent(uint8_t(0xC0 + AChannel), uint8_t(AProgram), 0, -1, AAtTime);
}

void TMidiBuffer::AddMidiEvent_NoteOff(int32_t AChannel, int32_t ANote, float AAtTime)
{
    if (AChannel < 0 || AChannel > 15) return;
    AddMidiEvent(uint8_t(0x80 + AChannel), uint8_t(ANote), 64, -1, AAtTime);
}

void TMidiBuffer::AddMidiEvent_NoteOn(
    int32_t AChannel, int32_t ANote, int32_t AReserved, int32_t AVelocity, float AAtTime)
{
    if (AChannel < 0 || AChannel > 15) return;
    AddMidiEvent(uint8_t(0x90 + AChannel), uint8_t(ANote), uint8_t(AVelocity), AReserved, AAtTime);
}

// ---- Adding music -----------------------------------------------------------------------------

// Every note-on gets its note-off. The note-off comes 5 ms before the note's end, so that the same
// note played next is struck again; a note never sounds shorter than 30 ms, so that the quick notes
// of an ornament are heard and a note of no length still ends after it began (a note-off at the
// time of its note-on would sort before it and be lost).
void TMidiBuffer::AddNote(int32_t AChannel, int32_t ANote, int32_t ABasicBufferIndex, int32_t AVelocity,
    float ADuration_4th, float AAtTime_4th)
{
    constexpr float ReleaseBeforeEnd_ms = 5.0f;
    constexpr float MinSounding_ms = 30.0f;
    const float On = ConvertAtTime_4th_To_ms(AAtTime_4th);
    AddMidiEvent_NoteOn(AChannel, ANote, ABasicBufferIndex, AVelocity, On);
    const float Sounding = std::max(ConvertDuration_4th_To_ms(ADuration_4th) - ReleaseBeforeEnd_ms, MinSounding_ms);
    AddMidiEvent_NoteOff(AChannel, ANote, On + Sounding);
}

void TMidiBuffer::AddNotes(int32_t AChannel, std::span<const uint8_t> ANotes, int32_t ABasicBufferIndex,
    int32_t AVelocity, float ADuration_4th, float AAtTime_4th)
{
    for (uint8_t Note : ANotes) AddNote(AChannel, Note, ABasicBufferIndex, AVelocity, ADuration_4th, AAtTime_4th);
}

void TMidiBuffer::AddTact(TTact ATact, float AAtTime_4th)
{
    AddMetaEvent_ChangeTact(ATact, ConvertAtTime_4th_To_ms(AAtTime_4th));
}

// ---- The whole buffer -------------------------------------------------------------------------

void TMidiBuffer::InitBuffer(const TMidiBufferInitStatus &AInitStatus)
{
    Clear();
    AddMetaEvent_ChangeTranspose(AInitStatus.Transpose, 0);
    AddMetaEvent_ChangeTact(AInitStatus.Tact, 0);
    AddMetaEvent_ChangeTempo(AInitStatus.Tempo, 0);
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        if (Channel != 9) AddMidiEvent_ChangeProgram(Channel, AInitStatus.Voices[Channel], 0);
    Update();
}

void TMidiBuffer::Clear()
{
    TrackEvents = TTrackEventListType();
    FTempoTable.assign(TempoTableSize, TMidiTempoChange());
    FTempoChangeCount = 0;
    Update();
}

void TMidiBuffer::SortEvent_AllChannel()
{
    SortList(TrackEvents.SysexEvent);
    SortList(TrackEvents.MetaEvent);
    for (TMidiEventList &List : TrackEvents.ChannelEvent) SortList(List);
}

// The shortest sounding length (and notes of one key overlapping) can hold a note past the next
// strike of its key on the channel; its note-off would then cut that strike short. Walking the
// sorted list, a note-on whose key still sounds brings the first later note-off of that key to its
// own time, just before it (a note-off sorts before a note-on at one time).
void TMidiBuffer::EndNotesStruckAgain(TMidiEventList &AList)
{
    std::array<int32_t, 128> Sounding {};
    std::array<float, 128> StruckAt {};
    for (size_t i = 0; i < AList.size(); ++i) {
        const TMidiEventType &E = AList[i];
        const uint8_t Key = E.Data[1] & 0x7F;
        if (E.IsNoteOff()) {
            if (Sounding[Key] > 0) --Sounding[Key];
            continue;
        }
        if (!E.IsNoteOn()) continue;
        // A key doubled at one time (a chord naming it twice) is left as it is: a note-off moved to
        // that time would sort before both strikes.
        if (Sounding[Key] > 0 && E.time > StruckAt[Key]) {
            const auto Off = std::find_if(AList.begin() + std::ptrdiff_t(i) + 1, AList.end(),
                [Key](const TMidiEventType &L) { return L.IsNoteOff() && (L.Data[1] & 0x7F) == Key; });
            if (Off != AList.end()) {
                Off->time = E.time;
                std::rotate(AList.begin() + std::ptrdiff_t(i), Off, Off + 1);
                --i; // the moved note-off is read next, then this note-on again
                continue;
            }
        }
        ++Sounding[Key];
        StruckAt[Key] = E.time;
    }
}

void TMidiBuffer::Update()
{
    // 1. order; a note still held when its key is struck again ends at that strike
    SortEvent_AllChannel();
    for (TMidiEventList &List : TrackEvents.ChannelEvent) EndNotesStruckAgain(List);
    // 2. first notes
    FFirstNoteTime = -1;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        const TMidiEventList &List = TrackEvents.ChannelEvent[Channel];
        auto It = std::find_if(List.begin(), List.end(), [](const TMidiEventType &E) { return E.IsNoteOn(); });
        ChannelFirstNoteTime[Channel] = It == List.end() ? -1.0f : It->time;
        FFirstNoteTime = std::max(FFirstNoteTime, ChannelFirstNoteTime[Channel]);
    }
    // 3., 4. redundant events, and the events before the first note at 0
    MergeSameEvent_AllChannel();
    AdustEventTimeToZeroBeforeFirstNote_AllChannel();
    // 5. tempo changes
    BuildTempoTable();
    // 6. empty channels
    FullEmpty = true;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        FChannelEmpty[Channel] = ChannelFirstNoteTime[Channel] < 0;
        FullEmpty = FullEmpty && FChannelEmpty[Channel];
    }
    // 7. totals
    FTotalTime = 0;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        const TMidiEventList &List = TrackEvents.ChannelEvent[Channel];
        if (!List.empty()) FTotalTime = std::max(FTotalTime, List.back().time);
        FChannelNoteOnEventCount[Channel]
            = int32_t(std::count_if(List.begin(), List.end(), [](const TMidiEventType &E) { return E.IsNoteOn(); }));
    }
    FTotalMeasure = GetMeasureAtTime(FTotalTime);
    // 8. what holds when the music starts
    FInitTranspose = 0;
    FInitTempo = 120.0f;
    FInitTact = TTact::Initialize(2, 4);
    for (const TMidiEventType &Event : TrackEvents.MetaEvent) {
        if (FFirstNoteTime >= 0 && Event.time > FFirstNoteTime) break;
        if (Event.EventType.Contains(metKEY)) {
            FInitTranspose = GetTransposeFromKey(int8_t(Event.Data[0]));
            if (FInitTranspose > 8) FInitTranspose -= 12;
        } else if (Event.EventType.Contains(metTEMPO))
            FInitTempo = GetTempoFromTempoEvent(Event);
        else if (Event.EventType.Contains(metTACT))
            FInitTact = GetTactFromTactEvent(Event);
    }
    // 9. instruments
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        if (Channel == 9) {
            FChannelInstrumentName[Channel] = QStringLiteral("Percuss");
            continue;
        }
        QStringList Names;
        for (const TMidiEventType &Event : TrackEvents.ChannelEvent[Channel])
            if (Event.EventType.Contains(metPROGRAM)) Names << GMVoiceShortName(Event.Data[1]);
        FChannelInstrumentName[Channel] = Names.join(QStringLiteral(" + "));
    }
}

void TMidiBuffer::MergeSameEvent_AllChannel()
{
    for (int32_t Channel = 0; Channel < 16; ++Channel) MergeSameEvent(Channel);
}

// One walk over the sorted list, tracking the sounding notes, the last value of each controller and
// the last program: note-offs of silent notes, controllers overwritten before the first note,
// repeated values and program changes overwritten before the next note go; notes still sounding
// at the end are closed at the time of the last event.
void TMidiBuffer::MergeSameEvent(int32_t AChannel)
{
    TMidiEventList &List = TrackEvents.ChannelEvent[AChannel];
    const float FirstNote = ChannelFirstNoteTime[AChannel];
    std::array<int32_t, 16> Sounding;
    Sounding.fill(-1);
    std::array<int32_t, 128> LastController;
    LastController.fill(-1);
    int32_t LastProgram = -1;
    std::vector<bool> Remove(List.size(), false);

    auto IsController = [](const TMidiEventType &E) { return E.EventType.Contains(metCONTROLLER); };
    auto IsProgram = [](const TMidiEventType &E) { return E.EventType.Contains(metPROGRAM); };

    for (size_t I = 0; I < List.size(); ++I) {
        const TMidiEventType &E = List[I];
        const int32_t Data1 = E.Data[1], Data2 = E.Data[2];
        if (E.IsNoteOff()) {
            auto It = std::find(Sounding.begin(), Sounding.end(), Data1);
            if (It == Sounding.end())
                Remove[I] = true;
            else
                *It = -1;
        } else if (E.IsNoteOn()) {
            auto It = std::find(Sounding.begin(), Sounding.end(), -1);
            if (It != Sounding.end()) *It = Data1;
        } else if (IsController(E)) {
            bool bOverwritten = false;
            if (E.time <= FirstNote)
                for (size_t J = I + 1; J < List.size() && List[J].time <= FirstNote && !bOverwritten; ++J)
                    bOverwritten = IsController(List[J]) && List[J].Data[1] == Data1;
            if (bOverwritten || LastController[Data1 & 0x7F] == Data2)
                Remove[I] = true;
            else
                LastController[Data1 & 0x7F] = Data2;
        } else if (IsProgram(E)) {
            bool bOverwritten = false;
            for (size_t J = I + 1; J < List.size() && !List[J].IsNoteOn() && !bOverwritten; ++J)
                bOverwritten = IsProgram(List[J]);
            if (bOverwritten || LastProgram == Data1)
                Remove[I] = true;
            else
                LastProgram = Data1;
        }
    }

    TMidiEventList Kept;
    Kept.reserve(List.size());
    for (size_t I = 0; I < List.size(); ++I)
        if (!Remove[I]) Kept.push_back(List[I]);
    List = std::move(Kept);
    if (List.empty()) return;
    const float EndTime = List.back().time;
    for (int32_t Note : Sounding)
        if (Note >= 0) AddMidiEvent_NoteOff(AChannel, Note, EndTime);
}

void TMidiBuffer::AdustEventTimeToZeroBeforeFirstNote_AllChannel()
{
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        // A channel without notes moves what lies in its first 100 ms.
        const float Limit = ChannelFirstNoteTime[Channel] >= 0 ? ChannelFirstNoteTime[Channel] : 100.0f;
        for (TMidiEventType &Event : TrackEvents.ChannelEvent[Channel])
            if (Event.time < Limit) Event.time = 0;
    }
}

void TMidiBuffer::BuildTempoTable()
{
    FTempoTable.assign(TempoTableSize, TMidiTempoChange());
    FTempoChangeCount = 0;
    double Ticks = 0;
    float PreviousTime = 0, PreviousTempo = 120.0f;
    for (const TMidiEventType &Event : TrackEvents.MetaEvent) {
        if (!Event.EventType.Contains(metTEMPO)) continue;
        const float Tempo = GetTempoFromTempoEvent(Event);
        Ticks += double(Event.time - PreviousTime) * PreviousTempo * TicksPer4th / 60000.0;
        if (FTempoChangeCount < TempoTableSize)
            FTempoTable[FTempoChangeCount++] = {int32_t(std::nearbyint(Ticks)), Event.time, Tempo};
        PreviousTime = Event.time;
        PreviousTempo = Tempo;
    }
}

// Measures from time 0 (tempo 120, 2/4) to ATime, segment by segment between tempo and meter
// changes.
float TMidiBuffer::GetMeasureAtTime(float ATime) const
{
    float Tempo = 120.0f, Measures = 0, Previous = 0;
    TTact Tact = TTact::Initialize(2, 4);
    for (const TMidiEventType &Event : TrackEvents.MetaEvent) {
        if (Event.time > ATime) break;
        const bool bTempo = Event.EventType.Contains(metTEMPO), bTact = Event.EventType.Contains(metTACT);
        if (!bTempo && !bTact) continue;
        Measures += (Event.time - Previous) * Tempo / 60000.0f / Tact.Get4thPerMeasure();
        if (bTempo) Tempo = GetTempoFromTempoEvent(Event);
        if (bTact) Tact = GetTactFromTactEvent(Event);
        Previous = Event.time;
    }
    return Measures + (ATime - Previous) * Tempo / 60000.0f / Tact.Get4thPerMeasure();
}

// ---- Conversions ------------------------------------------------------------------------------

uint32_t TMidiBuffer::GetTempoDataFromTempo(float ATempo)
{
    // Microseconds per quarter in three bytes.
    if (!(ATempo > 0)) return 0xFFFFFF;
    return uint32_t(std::clamp(std::nearbyint(60000000.0 / ATempo), 1.0, double(0xFFFFFF)));
}

float TMidiBuffer::GetTempoFromTempoData(uint32_t AData)
{
    return AData == 0 ? 120.0f : float(60000000.0 / AData);
}

float TMidiBuffer::GetTempoFromTempoEvent(const TMidiEventType &AEvent)
{
    return GetTempoFromTempoData(uint32_t(AEvent.Data[0]) << 16 | uint32_t(AEvent.Data[1]) << 8 | AEvent.Data[2]);
}

TTact TMidiBuffer::GetTactFromTactEvent(const TMidiEventType &AEvent)
{
    return TTact::Initialize(AEvent.Data[0], AEvent.Data[1]);
}

int32_t TMidiBuffer::GetKeyFromTranspose(int32_t ATranspose)
{
    static constexpr int32_t Keys[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    return Keys[((ATranspose + 24) % 12 + 12) % 12];
}

int32_t TMidiBuffer::GetTransposeFromKey(int32_t AKey)
{
    static constexpr int32_t Transposes[15] = {-1, 6, 1, 8, 3, -2, 5, 0, 7, 2, -3, 4, -1, 6, 1};
    return AKey >= -7 && AKey <= 7 ? Transposes[AKey + 7] : 0;
}
