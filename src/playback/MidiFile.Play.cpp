/*
 * Plays a TMidiBuffer on the metronome's clock. SetPlayOn registers PlayTimer as a notification;
 * PlayTimer moves its list positions past the events with time <= ATime and hands channel messages
 * and key, tempo and meter changes to the owner through Raise. The scans stop at the first later
 * event, so the lists must be sorted, as TMidiBuffer::Update leaves them.
 */
#include "MidiFile.h"

#include "RkMetronome.h"

const QString TMidiPlay::NotifyName = QStringLiteral("PlayTimer");

TMidiPlay::~TMidiPlay()
{
    // The notification's lambda holds this, so it must leave the metronome before the object goes.
    if (FPlayOn) SetPlayOn(false);
}

void TMidiPlay::ResetPositions()
{
    FChannelPosition.fill(0);
    FMetaPosition = 0;
    FSysexPosition = 0;
    FCurrTimeEscapedWhenPlayOn_Single = 0;
    FCurrMeasureEscapedWhenPlayOn_Single = 0;
}

void TMidiPlay::SetPlayOn(bool AValue)
{
    if (AValue) {
        // A start while already playing is ignored and does not rewind.
        if (FPlayOn || !MidiBuffer || MidiBuffer->IsFullEmpty() || !Metronome || !Metronome->IsAlive()) return;
        ResetPositions();
        FPlayOn = true;
        ++FPlayGeneration;
        // The musical clock restarts at 0 with the notification in place.
        Metronome->SetStart(false);
        Metronome->AddNotify_Period_Normal(NotifyName, {mneNewTimer},
            [this](TMetronome *, TMetronomeNotifyFilter, float ATime, float AMeasure, TTact, int32_t, int32_t,
                bool &ADelete) { PlayTimer(ATime, AMeasure, ADelete); });
        Metronome->SetStart(true);
    } else {
        FPlayOn = false;
        ++FPlayGeneration;
        if (Metronome) Metronome->DeleteNotify(NotifyName);
        ResetPositions();
        if (Metronome && Metronome->GetMetronomeOn()) Metronome->SetMetronomeOn(false);
    }
}

bool TMidiPlay::Raise(TEventTypeForPlay AEventType, uint8_t AData1, uint8_t AData2, uint8_t AData3, int32_t AReserved)
{
    if (!FOnEventForPlay) return true;
    // FPlayOn alone would miss a stop and start inside the handler: it is true again, but the
    // count has grown by two.
    const uint32_t Generation = FPlayGeneration;
    // The copy keeps the callable alive if the handler replaces FOnEventForPlay while it runs.
    const TOnEventForPlay Handler = FOnEventForPlay;
    Handler(this, AEventType, AData1, AData2, AData3, AReserved);
    // The owner may have stopped or restarted the playing, or ended the metronome, meanwhile.
    return FPlayOn && Generation == FPlayGeneration && Metronome && Metronome->IsAlive();
}

void TMidiPlay::PlayTimer(float ATime, float AMeasure, bool &ADeleteThisNotify)
{
    ADeleteThisNotify = false;
    if (!FPlayOn || !MidiBuffer) return;
    const TTrackEventListType &Lists = MidiBuffer->TrackEvents;

    while (FSysexPosition < Lists.SysexEvent.size() && Lists.SysexEvent[FSysexPosition].time <= ATime) ++FSysexPosition;

    while (FMetaPosition < Lists.MetaEvent.size() && Lists.MetaEvent[FMetaPosition].time <= ATime) {
        // Copied and stepped past before the call, since the handler may change the list or reset
        // the positions.
        const TMidiEventType Event = Lists.MetaEvent[FMetaPosition++];
        bool bGoOn = true;
        // The transposition travels as a signed byte.
        if (Event.EventType.Contains(metKEY))
            bGoOn = Raise(etpTranspose, uint8_t(TMidiBuffer::GetTransposeFromKey(int8_t(Event.Data[0]))), 0, 0, -1);
        else if (Event.EventType.Contains(metTEMPO))
            bGoOn = Raise(etpTempo, Event.Data[0], Event.Data[1], Event.Data[2], -1);
        else if (Event.EventType.Contains(metTACT))
            bGoOn = Raise(etpTact, Event.Data[0], Event.Data[1], 0, -1);
        if (!bGoOn) return;
    }

    // The first note-on of the tick carries its basic index, for the playing-note display.
    bool bFirstNoteOn = true;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        // A channel without note-ons is skipped whole, its program changes and controllers
        // included.
        if (MidiBuffer->IsChannelEmpty(Channel)) continue;
        const TMidiEventList &List = Lists.ChannelEvent[Channel];
        size_t &Position = FChannelPosition[Channel];
        // Channels are drained in turn: at ATime 20, a waiting channel 0 event of 18 ms goes out
        // before a channel 1 event of 5 ms.
        while (Position < List.size() && List[Position].time <= ATime) {
            const TMidiEventType Event = List[Position++];
            int32_t Reserved = -2;
            if (Event.IsNoteOn() && bFirstNoteOn) {
                Reserved = Event.Reserved;
                bFirstNoteOn = false;
            }
            if (!Raise(etpMidiMsg, Event.Data[0], Event.Data[1], Event.Data[2], Reserved)) return;
        }
    }

    FCurrTimeEscapedWhenPlayOn_Single = ATime;
    FCurrMeasureEscapedWhenPlayOn_Single = AMeasure;
    // With a total of 1000 ms, a call at 1000 still only sends events; a later one ends the piece.
    // FPlayOn stays true until SetPlayOn(false).
    if (ATime > MidiBuffer->GetTotalTime()) {
        ADeleteThisNotify = true;
        // The last thing this call does: the owner may free the player here.
        if (FOnEventForPlay) {
            const TOnEventForPlay Handler = FOnEventForPlay;
            Handler(this, etpEndPlay, 0, 0, 0, -1);
        }
    }
}
