/*
 * Turns clock ticks into musical time and sends it to a list of named notifications. A tick scales
 * the real time since the last speed change into musical milliseconds, then turns those into
 * measures counted from the last tempo or meter change. Comparing second, measure, beat and
 * sixteenth with the previous tick gives the set of events, and one walk over the list calls the
 * entries whose filter matches. The click is an ordinary user of that list: a periodic entry
 * sounds the note and adds a one-shot that ends it. Procedures run inside the walk and may add or
 * delete entries or end the metronome, so slots are emptied rather than erased and a shared token
 * tells whether the object still lives.
 */
#include "RkMetronome.h"

#include "RkMidiOut.h"

#include "MyUtils.Math.h"

#include <cmath>

namespace {
const QString NameOfClickOn = QStringLiteral("Metronome_NoteOn");
const QString NameOfClickOff = QStringLiteral("Metronome_NoteOff");

// Stored names and looked-up names are both cut here, so two names that share their first 60
// characters count as the same notification.
QString NotifyName(const QString &AName)
{
    return AName.left(TMetronomeNotify::MaxNameLength);
}
} // namespace

TMetronome::TMetronome(TRkTickClock *AClock, QObject *AOwner)
    : QObject(AOwner)
    , FClock(AClock ? AClock : &RkSystemTickClock())
    , HighTimer(std::make_unique<TRkHiTimer>())
{
    HighTimer->SetTimerRes(1);
    HighTimer->SetInterval(FTimerInterval);
    HighTimer->SetDrivenByHand(AClock != nullptr);
    HighTimer->SetOnTimer([this] { OnHighTimer(); });
}

// The token goes false first, so a tick walk that holds a copy of it returns after its current
// call without touching a member.
TMetronome::~TMetronome()
{
    *FAlive = false;
    // The clock thread is joined before anything it could reach goes.
    HighTimer.reset();
    ClearEventList();
}

void TMetronome::Free()
{
    // A second call finds the token already false and does nothing, so the deletion is queued
    // once.
    if (!*FAlive) return;
    SetStart(false);
    *FAlive = false;
    deleteLater();
}

// ---- Clock ------------------------------------------------------------------------------------

void TMetronome::SetStart(bool AValue)
{
    // The timer is off while the counters change. Passing true while running is a restart from
    // measure 0.
    HighTimer->SetEnabled(false);
    FStart = AValue;
    ResetMetronomeStatus();
    if (AValue) {
        AtTickWhenStart = Now();
        FirstTimer = true;
        HighTimer->SetEnabled(true);
    } else
        FirstTimer = false;
}

// Clears the position but keeps tempo, meter and speed ratio. The -1 values differ from the zeros
// of the first tick, so that tick raises new second, measure, beat and sixteenth together.
void TMetronome::ResetMetronomeStatus()
{
    FRealTimeEscaped = 0;
    LastNewSecond = LastNewMeasure = LastNewBeat = LastNew16thBeat = -1;
    FTimeEscaped = 0;
    FMeasureEscaped = 0;
    AtTimeWhenLastSpeedRatioChange = 0;
    AtTimeWhenLastTempoOrTactChange = 0;
    AtMeasureWhenLastTempoOrTactChange = 0;
    AtTickWhenLastSpeedRatioChange = Now();
}

void TMetronome::SetSpeedRatio(float ARatio)
{
    const int64_t Tick = Now();
    // Must come before the two lines below, because it still needs the old anchor tick and the old
    // ratio. Example: after 1000 ms at ratio 1 the ratio becomes 0.5; 400 ms later the musical
    // time is 400 * 0.5 + 1000 = 1200.
    AtTimeWhenLastSpeedRatioChange = GetTimeEscaped(Tick);
    AtTickWhenLastSpeedRatioChange = Tick;
    FSpeedRatio = ARatio;
}

void TMetronome::SetTimerInterval(uint16_t AInterval)
{
    // While the timer is enabled the request is ignored, and the stored interval stays as it was
    // too.
    if (HighTimer->GetEnabled()) return;
    FTimerInterval = AInterval;
    HighTimer->SetInterval(AInterval);
}

float TMetronome::GetTimeEscaped(int64_t ATick) const
{
    return float(ATick - AtTickWhenLastSpeedRatioChange) * FSpeedRatio + AtTimeWhenLastSpeedRatioChange;
}

// ---- Music ------------------------------------------------------------------------------------

// A tempo or meter change keeps the measure reached so far as the anchor of the new rate, so the
// measure count runs on without a jump.
void TMetronome::SetTempo(float ATempo)
{
    if (Float_IsEqual(ATempo, FTempo, 1e-4f)) return;
    const float Time = GetTimeEscaped(Now());
    // The measure is worked out with the old tempo and old anchor time, so both are replaced only
    // afterwards. Example with two quarters to the measure: at tempo 120 a measure takes 1000 ms,
    // so 1500 ms is measure 1.5; after a change to 60, 1000 ms more adds 0.5 and gives 2.0.
    AtMeasureWhenLastTempoOrTactChange = GetMeasureEscaped(Time);
    AtTimeWhenLastTempoOrTactChange = Time;
    FTempo = ATempo;
}

void TMetronome::SetTact(TTact ATact)
{
    if (ATact == FTact) return;
    const float Time = GetTimeEscaped(Now());
    AtMeasureWhenLastTempoOrTactChange = GetMeasureEscaped(Time);
    AtTimeWhenLastTempoOrTactChange = Time;
    FTact = ATact;
}

float TMetronome::GetMeasuresPerMsFromTempoAndTact() const
{
    // The tempo always counts quarter notes.
    return FTempo / 60000.0f / FTact.Get4thPerMeasure();
}

float TMetronome::GetMeasureEscaped(float ATime) const
{
    return GetMeasuresPerMsFromTempoAndTact() * (ATime - AtTimeWhenLastTempoOrTactChange)
        + AtMeasureWhenLastTempoOrTactChange;
}

// Both results count from 0, and the sixteenth is a quarter of a beat whatever note the beat is.
// Example in 2/4: measure 2.9 leaves 0.9, so the beat is trunc(1.8) = 1 and the sixteenth is
// trunc(7.2) % 4 = 3.
void TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(float AMeasure, TTact ATact, int32_t &ABeat, int32_t &A16th)
{
    const float Frac = AMeasure - std::trunc(AMeasure);
    ABeat = int32_t(std::trunc(Frac * float(ATact.FenZi)));
    A16th = int32_t(std::trunc(Frac * float(ATact.FenZi) * 4.0f)) % 4;
}

int32_t TMetronome::GetBeatNumFromMeasure(float AMeasure) const
{
    int32_t Beat = 0, Sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(AMeasure, FTact, Beat, Sixteenth);
    return Beat;
}

// ---- Notifications ----------------------------------------------------------------------------

int32_t TMetronome::IndexOfNotify(const QString &AName) const
{
    const QString Name = NotifyName(AName);
    for (size_t I = 0; I < NotifyEventList.size(); ++I)
        if (NotifyEventList[I] && NotifyEventList[I]->Name == Name) return int32_t(I);
    return -1;
}

bool TMetronome::AddNotify_Period_Normal(
    const QString &AName, TMetronomeNotifyFilter AFilter, TMetronomeNotifyProc AProc)
{
    // A taken name leaves the existing entry untouched, with its old filter and procedure.
    if (IndexOfNotify(AName) >= 0) return false;
    auto Notify = std::make_unique<TMetronomeNotify>();
    Notify->Name = NotifyName(AName);
    Notify->PeriodFlag = true;
    Notify->EventFilter = AFilter;
    Notify->NotifyProc = std::move(AProc);
    NotifyEventList.push_back(std::move(Notify));
    return true;
}

bool TMetronome::AddNotify_OneShot_RealTime(const QString &AName, int32_t AMilliseconds, TMetronomeNotifyProc AProc)
{
    if (IndexOfNotify(AName) >= 0) return false;
    auto Notify = std::make_unique<TMetronomeNotify>();
    Notify->Name = NotifyName(AName);
    Notify->PeriodFlag = false;
    Notify->EventFilter = {mneNewRealTime};
    Notify->NotifyProc = std::move(AProc);
    Notify->Value = AMilliseconds;
    // The delay starts at the real time of the latest tick, which the speed ratio does not scale.
    // It is tested on ticks, so the call comes on the first tick at or after the delay.
    Notify->AtTimeWhenLastNotify = int32_t(FRealTimeEscaped);
    NotifyEventList.push_back(std::move(Notify));
    return true;
}

void TMetronome::DeleteNotify(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= GetNotifyCount() || !NotifyEventList[AIndex]) return;
    // Only the slot is emptied, so the indexes a running tick walk relies on do not shift.
    NotifyEventList[AIndex].reset();
    for (const auto &Notify : NotifyEventList)
        if (Notify) return;
    // With no entry left there is nobody to call, so the clock stops and its position returns to
    // 0.
    if (FStart) SetStart(false);
}

bool TMetronome::DeleteNotify(const QString &AName)
{
    const int32_t Index = IndexOfNotify(AName);
    if (Index < 0) return false;
    DeleteNotify(Index);
    return true;
}

void TMetronome::ClearEventList()
{
    NotifyEventList.clear();
}

// ---- The tick ---------------------------------------------------------------------------------

void TMetronome::OnHighTimer()
{
    // A notification may end this metronome: after each call the token says whether it lives.
    const std::shared_ptr<bool> Alive = FAlive;
    if (!*Alive) return;
    const int64_t Tick = Now();
    // The first tick becomes time 0, so the delay between SetStart and the timer's first call is
    // not counted.
    if (FirstTimer) {
        AtTickWhenStart = Tick;
        AtTickWhenLastSpeedRatioChange = Tick;
        FirstTimer = false;
    }
    FRealTimeEscaped = Tick - AtTickWhenStart;
    FTimeEscaped = GetTimeEscaped(Tick);
    FMeasureEscaped = GetMeasureEscaped(FTimeEscaped);

    const int32_t Second = int32_t(std::trunc(FTimeEscaped / 1000.0f));
    const int32_t Measure = int32_t(std::trunc(FMeasureEscaped));
    int32_t Beat = 0, Sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(FMeasureEscaped, FTact, Beat, Sixteenth);

    TMetronomeNotifyFilter Events = {mneNewTimer};
    if (Second != LastNewSecond) Events.Include(mneNewSecond);
    if (Measure != LastNewMeasure) Events.Include(mneNewMeasure);
    if (Beat != LastNewBeat) Events.Include(mneNewBeat);
    if (Sixteenth != LastNew16thBeat) Events.Include(mneNew16thBeat);

    // Entries added by a procedure lie beyond this count and wait for the next tick. The size is
    // tested again because a procedure may also clear the list.
    const size_t Count = NotifyEventList.size();
    for (size_t I = 0; I < Count && I < NotifyEventList.size(); ++I) {
        TMetronomeNotify *Notify = NotifyEventList[I].get();
        if (!Notify || !Notify->NotifyProc) continue;
        // A copy: the procedure may delete its own entry while it runs.
        const TMetronomeNotifyProc Proc = Notify->NotifyProc;
        const TMetronomeNotifyFilter Filter = Notify->EventFilter;
        const bool bPeriod = Notify->PeriodFlag;
        bool bDelete = false;
        bool bCalled = false;
        auto Call = [&](TMetronomeNotifyFilter AEvents) {
            Proc(this, AEvents, FTimeEscaped, FMeasureEscaped, FTact, 0, 0, bDelete);
            bCalled = true;
        };
        // The first branch that fits takes the entry for this tick, even when its Value does not
        // match. The beat and measure branches fire once and then delete, whatever PeriodFlag
        // says.
        if (Events.Contains(mneNewBeat) && Filter.Contains(mneAtBeat)) {
            if (Beat == Notify->Value) {
                Call({mneAtBeat});
                bDelete = true;
            }
        } else if (Events.Contains(mneNewMeasure) && Filter.Contains(mneAtMeasure)) {
            // A tick that enters measure 4 reads slightly more than 4, for example 4.005, which
            // rounds to 4.
            if (int32_t(std::nearbyint(FMeasureEscaped)) == Notify->Value) {
                Call({mneAtMeasure});
                bDelete = true;
            }
        } else if (Filter.Contains(mneNewRealTime)) {
            if (std::abs(FRealTimeEscaped - Notify->AtTimeWhenLastNotify) >= Notify->Value) {
                Call({mneNewRealTime});
                // The token is tested first, since the list itself is gone if the call destroyed
                // the metronome. The pointer test then shows that the entry still exists before it
                // is written to.
                if (*Alive && I < NotifyEventList.size() && NotifyEventList[I].get() == Notify)
                    Notify->AtTimeWhenLastNotify = int32_t(FRealTimeEscaped);
                bDelete = bDelete || !bPeriod;
            }
        } else {
            // The procedure receives only the events that are both raised now and asked for, in a
            // single call.
            const TMetronomeNotifyFilter Common = Filter * Events;
            if (!Common.IsEmpty()) {
                Call(Common);
                bDelete = bDelete || !bPeriod;
            }
        }
        if (!bCalled) continue;
        if (!*Alive) return;
        if (bDelete && I < NotifyEventList.size() && NotifyEventList[I].get() == Notify) DeleteNotify(int32_t(I));
    }

    LastNewSecond = Second;
    LastNewMeasure = Measure;
    LastNewBeat = Beat;
    LastNew16thBeat = Sixteenth;
}

// ---- Click ------------------------------------------------------------------------------------

void TMetronome::ClickNoteOn(int32_t ANote, int32_t AVelocity)
{
    if (Proc_MetronomeNoteOn && !FNoSound) Proc_MetronomeNoteOn(MetronomeNoteParam.Channel, ANote, AVelocity);
}

void TMetronome::ClickNoteOff(int32_t ANote)
{
    if (Proc_MetronomeNoteOff && !FNoSound) Proc_MetronomeNoteOff(MetronomeNoteParam.Channel, ANote);
}

void TMetronome::SetMetronomeOn(bool AOn)
{
    if (AOn == FMetronomeOn) return;
    if (AOn) {
        // Both notes are ended first, in case one is still sounding on the channel.
        ClickNoteOff(MetronomeNoteParam.FirstNote_NoteIndex);
        ClickNoteOff(MetronomeNoteParam.OtherNote_NoteIndex);
        AddNotify_Period_Normal(NameOfClickOn, {mneNewBeat, mneNewSecond},
            [this](TMetronome *, TMetronomeNotifyFilter AEvents, float, float, TTact, int32_t, int32_t, bool &ADelete) {
                Metronome_NoteOn(AEvents, ADelete);
            });
        // A clock that already runs is left alone, so switching the click on does not move the
        // playback position.
        if (!FStart) SetStart(true);
        FMetronomeOn = true;
    } else {
        DeleteNotify(NameOfClickOn);
        // This drops a pending note-off, which is why both notes are ended directly below.
        DeleteNotify(NameOfClickOff);
        ClickNoteOff(MetronomeNoteParam.FirstNote_NoteIndex);
        ClickNoteOff(MetronomeNoteParam.OtherNote_NoteIndex);
        FMetronomeOn = false;
    }
}

void TMetronome::Metronome_NoteOn(TMetronomeNotifyFilter AEventType, bool &ADeleteThisNotify)
{
    ADeleteThisNotify = false;
    // The entry also listens for new seconds, and a call without a new beat ends here.
    if (!AEventType.Contains(mneNewBeat)) return;
    auto NoteOff = [this](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &ADelete) {
        Metronome_NoteOff(ADelete);
    };
    const TMetronomeNoteParam &P = MetronomeNoteParam;
    if (GetBeatNumFromMeasure(FMeasureEscaped) == 0 || MidiOutputSettings().bMetronomeFirstNoteEveryBeat) {
        ClickNoteOn(P.FirstNote_NoteIndex, P.FirstNote_Velocity);
        // If the previous click's note-off is still waiting, the name is taken and no second one
        // is added.
        AddNotify_OneShot_RealTime(NameOfClickOff, P.FirstNote_Duration, NoteOff);
    } else {
        ClickNoteOn(P.OtherNote_NoteIndex, P.OtherNote_Velocity);
        AddNotify_OneShot_RealTime(NameOfClickOff, P.OtherNote_Duration, NoteOff);
    }
}

// The delete flag is left alone because the tick walk removes a one-shot after its call.
void TMetronome::Metronome_NoteOff(bool &ADeleteThisNotify)
{
    const TMetronomeNoteParam &P = MetronomeNoteParam;
    ClickNoteOff(GetBeatNumFromMeasure(FMeasureEscaped) != 0 ? P.OtherNote_NoteIndex : P.FirstNote_NoteIndex);
}
