#pragma once
// The metronome that clocks playback: every 5 ms tick it works out the musical time passed at the
// current tempo, meter and speed ratio and calls its named notifications on every tick, new second,
// new measure, new beat, new sixteenth or after a given real time. Its own click (two more
// notifications) sounds note 77 on the downbeat and note 76 on the other beats. GUI thread only.

#include "RkTimer.h"

#include "Nbx4.Basic.Common.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TMetronomeNotifyEvent : uint8_t
{
    mneNewTimer,
    mneNewMeasure,
    mneNewBeat,
    mneNew16thBeat,
    mneNewSecond,
    mneNewTime, // never raised
    mneNewRealTime,
    mneAtMeasure,
    mneAtBeat
};

// A set of the events above, bit n for event n.
class TMetronomeNotifyFilter
{
public:
    constexpr TMetronomeNotifyFilter() = default;
    constexpr TMetronomeNotifyFilter(std::initializer_list<TMetronomeNotifyEvent> AEvents)
    {
        for (TMetronomeNotifyEvent E : AEvents) FBits |= uint16_t(1u << E);
    }
    constexpr bool Contains(TMetronomeNotifyEvent AEvent) const { return FBits & (1u << AEvent); }
    constexpr void Include(TMetronomeNotifyEvent AEvent) { FBits |= uint16_t(1u << AEvent); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TMetronomeNotifyFilter operator*(TMetronomeNotifyFilter AOther) const
    {
        TMetronomeNotifyFilter R;
        R.FBits = FBits & AOther.FBits;
        return R;
    }
    constexpr bool operator==(const TMetronomeNotifyFilter &) const = default;

private:
    uint16_t FBits = 0;
};

class TMetronome;

// A notification: the metronome, the events, the musical time (ms) and measures passed, the meter,
// two parameters that are always 0, and whether to delete this notification after the call.
using TMetronomeNotifyProc = std::function<void(TMetronome *ASender, TMetronomeNotifyFilter AEventType,
    float ATimeEscaped, float AMeasureEscaped, TTact ATact, int32_t AParam1, int32_t AParam2, bool &ADeleteThisNotify)>;

struct TMetronomeNotify
{
    static constexpr int32_t MaxNameLength = 60;

    QString Name; // unique in the list
    bool PeriodFlag = true; // stays after it fired
    TMetronomeNotifyFilter EventFilter;
    TMetronomeNotifyProc NotifyProc;
    int32_t Value = 0; // beat number, measure number or milliseconds, by filter
    int32_t AtTimeWhenLastNotify = 0; // real ms
};

struct TMetronomeNoteParam
{
    int32_t Channel = 9;
    int32_t FirstNote_NoteIndex = 77;
    int32_t FirstNote_Velocity = 127;
    int32_t FirstNote_Duration = 100; // ms
    int32_t OtherNote_NoteIndex = 76;
    int32_t OtherNote_Velocity = 90;
    int32_t OtherNote_Duration = 100; // ms
};

class TMetronome : public QObject
{
public:
    // A null clock is the system's steady clock and ticks come from the timer's clock thread. On a
    // clock of the caller's the timer is driven by hand: Tick runs one tick at the clock's time.
    explicit TMetronome(TRkTickClock *AClock = nullptr, QObject *AOwner = nullptr);
    ~TMetronome() override;

    // Ends the metronome: stops it, makes every running tick walk end after its current call and
    // frees it from the event loop. The way to free a metronome from inside a notification.
    void Free();
    bool IsAlive() const { return *FAlive; }

    // Clock
    bool GetStart() const { return FStart; }
    void SetStart(bool AValue);
    void ResetMetronomeStatus();
    float GetSpeedRatio() const { return FSpeedRatio; }
    void SetSpeedRatio(float ARatio);
    void SetTimerInterval(uint16_t AInterval);
    float GetTimeEscaped(int64_t ATick) const;
    float GetRealTimeEscaped() const { return float(FRealTimeEscaped); }
    float GetTimeEscaped() const { return FTimeEscaped; }
    float GetMeasureEscaped() const { return FMeasureEscaped; }
    TRkHiTimer *GetHighTimer() const { return HighTimer.get(); }
    // One tick on the caller's clock (what the timer runs every 5 ms).
    void Tick() { HighTimer->Trigger(); }

    // Music
    float GetTempo() const { return FTempo; }
    void SetTempo(float ATempo);
    TTact GetTact() const { return FTact; }
    void SetTact(TTact ATact);
    float GetMeasuresPerMsFromTempoAndTact() const;
    float GetMeasureEscaped(float ATime) const;
    static void GetBeatAnd16thBeatFromMeasureAndTact(float AMeasure, TTact ATact, int32_t &ABeat, int32_t &A16th);
    int32_t GetBeatNumFromMeasure(float AMeasure) const;

    // Notifications: slots keep their index; a deleted one leaves an empty slot.
    bool AddNotify_Period_Normal(const QString &AName, TMetronomeNotifyFilter AFilter, TMetronomeNotifyProc AProc);
    bool AddNotify_OneShot_RealTime(const QString &AName, int32_t AMilliseconds, TMetronomeNotifyProc AProc);
    void DeleteNotify(int32_t AIndex);
    bool DeleteNotify(const QString &AName);
    int32_t IndexOfNotify(const QString &AName) const;
    int32_t GetNotifyCount() const { return int32_t(NotifyEventList.size()); }
    void ClearEventList();

    // Click
    TMetronomeNoteParam MetronomeNoteParam;
    bool FNoSound = false; // silences the click
    std::function<void(int32_t AChannel, int32_t ANote, int32_t AVelocity)> Proc_MetronomeNoteOn;
    std::function<void(int32_t AChannel, int32_t ANote)> Proc_MetronomeNoteOff;
    bool GetMetronomeOn() const { return FMetronomeOn; }
    void SetMetronomeOn(bool AOn);

private:
    void OnHighTimer();
    int64_t Now() const { return FClock->GetTickCount(); }
    void ClickNoteOn(int32_t ANote, int32_t AVelocity);
    void ClickNoteOff(int32_t ANote);
    void Metronome_NoteOn(TMetronomeNotifyFilter AEventType, bool &ADeleteThisNotify);
    void Metronome_NoteOff(bool &ADeleteThisNotify);

    TRkTickClock *FClock;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);

    // the clock
    bool FStart = false;
    bool FirstTimer = false;
    int64_t AtTickWhenStart = 0;
    int64_t FRealTimeEscaped = 0;
    float FSpeedRatio = 1.0f;
    int64_t AtTickWhenLastSpeedRatioChange = 0;
    float AtTimeWhenLastSpeedRatioChange = 0;
    float FTimeEscaped = 0;
    // the music
    float FTempo = 120.0f;
    TTact FTact = TTact::Initialize(2, 4);
    float AtTimeWhenLastTempoOrTactChange = 0;
    float AtMeasureWhenLastTempoOrTactChange = 0;
    float FMeasureEscaped = 0;
    // change detection
    int32_t LastNewSecond = -1;
    int32_t LastNewMeasure = -1;
    int32_t LastNewBeat = -1;
    int32_t LastNew16thBeat = -1;

    std::vector<std::unique_ptr<TMetronomeNotify>> NotifyEventList;
    std::unique_ptr<TRkHiTimer> HighTimer;
    uint16_t FTimerInterval = 5;
    bool FMetronomeOn = false;
};
