#pragma once
// Named marks that show where the time of one operation goes. Between Start and Stop of a timer
// every mark records the time; Stop turns the marks into a report, one line per mark, indented by
// nesting. Outside a Start/Stop bracket a mark returns at once, so marks stay in production code.
// GUI thread only: the state is shared and not guarded.

#include <QString>
#include <QStringList>

#include <cstdint>

enum TRkFineTimerItemType : uint8_t
{
    titNormal,
    titEnter,
    titExit
};

struct TRkFineTimerItem
{
    TRkFineTimerItemType aType = titNormal;
    int64_t AtTime = 0; // steady-clock nanoseconds
    QString ID;
    QString CalcInfo_Result;
    int32_t CalcInfo_Deepth = 0;
    bool CalcInfo_bDeepthIsProcessed = false;
};

class TRkFineTimer
{
public:
    static constexpr int32_t TimerCount = 4;
    // Item 0 is the start; items 1 to ItemCount - 1 hold the marks.
    static constexpr int32_t ItemCount = 256;

    // A timer index outside 0..TimerCount - 1 is a programming fault (ENbx4Error), checked only
    // where the call does something.
    static void Start(int32_t ATimerIndex);
    static void Pause(int32_t ATimerIndex, const QString &AHint, TRkFineTimerItemType AType);
    static void Pause_Enter(int32_t ATimerIndex, const QString &AHint) { Pause(ATimerIndex, AHint, titEnter); }
    static void Pause_Exit(int32_t ATimerIndex, const QString &AHint) { Pause(ATimerIndex, AHint, titExit); }
    static void Stop(int32_t ATimerIndex);

    static bool IsEnabled() { return FEnabled; }
    // Marks set since the timer's last Start, including those past the stored ones.
    static int32_t GetMarkCount(int32_t ATimerIndex);
    static const TRkFineTimerItem &GetItem(int32_t ATimerIndex, int32_t AItemIndex);
    // The report built by the timer's last Stop (empty after Start until the next Stop).
    static QStringList GetReport(int32_t ATimerIndex);

    // Milliseconds from item AItemA to item AItemB of one timer.
    static float GetItemSpan_ms(int32_t ATimerIndex, int32_t AItemA, int32_t AItemB);
    // (time of AFirst - time of ASecond) in milliseconds.
    static float GetSpan_ms(const TRkFineTimerItem &AFirst, const TRkFineTimerItem &ASecond);

private:
    static inline bool FEnabled = false;
};
