/*
 * Marks are stored raw while an operation runs and are interpreted only when it stops, which keeps
 * text work out of the measured time. Start clears one timer's slot and stamps item 0, Pause
 * appends stamped items with a provisional depth, and Stop corrects the depths and builds the
 * report. The slots are separate, but one enabled flag serves them all: starting a timer turns
 * marking on, and stopping one turns it off for every timer.
 */
#include "MyUtils.FineTimer.h"

#include "MyUtils.Format.h"
#include "Nbx4.Exception.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace {

struct TTimerState
{
    int32_t MarkCount = 0;
    std::array<TRkFineTimerItem, TRkFineTimer::ItemCount> Items;
    QStringList Report;
};

std::array<TTimerState, TRkFineTimer::TimerCount> &Timers()
{
    static std::array<TTimerState, TRkFineTimer::TimerCount> VTimers;
    return VTimers;
}

// The counter runs in nanoseconds.
constexpr double CounterFrequency = 1e9;

int64_t CurrentCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TTimerState &TimerAt(int32_t ATimerIndex)
{
    if (ATimerIndex < 0 || ATimerIndex >= TRkFineTimer::TimerCount)
        throw ENbx4Error("TRkFineTimer: timer index out of range");
    return Timers()[static_cast<size_t>(ATimerIndex)];
}

QString SpanText(float AMilliseconds)
{
    return QStringLiteral("=") + Format_Fixed(AMilliseconds, 2) + QStringLiteral("ms, ");
}

// Gives every exit the depth of the nearest earlier entry not yet paired, pass after pass until a
// pass pairs nothing.
void PairEntriesWithExits(TTimerState &ATimer, int32_t AUsed)
{
    // Depths set by Pause drop at the exit itself: enter A, enter B, exit B, exit A are stored as
    // 1, 2, 1, 0. Here they become 1, 2, 2, 1, so that an exit lines up with its entry. The
    // processed flags stop two exits from claiming one entry.
    auto &Items = ATimer.Items;
    bool bPaired = true;
    while (bPaired) {
        bPaired = false;
        for (int32_t i = 1; i < AUsed; ++i) {
            if (Items[i].aType != titExit || Items[i].CalcInfo_bDeepthIsProcessed) continue;
            for (int32_t j = i - 1; j >= 1; --j) {
                if (Items[j].aType != titEnter || Items[j].CalcInfo_bDeepthIsProcessed) continue;
                Items[i].CalcInfo_Deepth = Items[j].CalcInfo_Deepth;
                Items[i].CalcInfo_bDeepthIsProcessed = true;
                Items[j].CalcInfo_bDeepthIsProcessed = true;
                bPaired = true;
                break;
            }
        }
    }
}

} // namespace

void TRkFineTimer::Start(int32_t ATimerIndex)
{
    TTimerState &VTimer = TimerAt(ATimerIndex);
    FEnabled = true;
    VTimer.Report = QStringList();
    // Also clears the pairing flags of the last run, which would otherwise keep new entries and
    // exits from being paired.
    VTimer.Items.fill(TRkFineTimerItem());
    VTimer.MarkCount = 0;
    // Stamped last, so that the clearing above is not counted in the total.
    VTimer.Items[0].AtTime = CurrentCounter();
}

void TRkFineTimer::Pause(int32_t ATimerIndex, const QString &AHint, TRkFineTimerItemType AType)
{
    if (!FEnabled) return;
    TTimerState &VTimer = TimerAt(ATimerIndex);
    // Counts on past the storage: mark 255 is the last one stored, later ones only raise the
    // count.
    const int32_t n = ++VTimer.MarkCount;
    if (n >= ItemCount) return;
    TRkFineTimerItem &VItem = VTimer.Items[n];
    VItem.aType = AType;
    VItem.AtTime = CurrentCounter();
    VItem.ID = AHint;
    // Item 0 has depth 0, so the first mark has a predecessor too.
    VItem.CalcInfo_Deepth = VTimer.Items[n - 1].CalcInfo_Deepth;
    if (AType == titEnter)
        ++VItem.CalcInfo_Deepth;
    else if (AType == titExit)
        --VItem.CalcInfo_Deepth;
}

void TRkFineTimer::Stop(int32_t ATimerIndex)
{
    if (!FEnabled) return;
    TTimerState &VTimer = TimerAt(ATimerIndex);
    FEnabled = false;

    const int32_t VUsed = std::min(VTimer.MarkCount + 1, ItemCount);
    auto &Items = VTimer.Items;
    PairEntriesWithExits(VTimer, VUsed);

    VTimer.Report.clear();
    // The total ends at the last stored mark, not at the call of Stop; without marks it is 0.00.
    VTimer.Report.append(QStringLiteral("TotalTime=") + Format_Fixed(GetItemSpan_ms(ATimerIndex, 0, VUsed - 1), 2)
        + QStringLiteral("ms, "));
    for (int32_t i = 1; i < VUsed; ++i) {
        TRkFineTimerItem &VItem = Items[i];
        const QString VName = VItem.ID.isEmpty() ? Format_Int(i) + QStringLiteral("#") : VItem.ID;
        // An exit without an entry can have a negative depth, hence the clamp.
        const QString VIndent(2 * std::max(VItem.CalcInfo_Deepth, 0), QLatin1Char(' '));
        VItem.CalcInfo_Result = VIndent + VName;
        if (VItem.aType == titNormal) VItem.CalcInfo_Result += SpanText(GetSpan_ms(VItem, Items[i - 1]));
        VTimer.Report.append(VItem.CalcInfo_Result);
        if (VItem.aType != titExit) continue;
        // The entry that opened this section shows the section's whole time.
        for (int32_t j = i - 1; j >= 1; --j) {
            if (Items[j].aType != titEnter || Items[j].CalcInfo_Deepth != VItem.CalcInfo_Deepth) continue;
            Items[j].CalcInfo_Result += SpanText(GetSpan_ms(VItem, Items[j]));
            VTimer.Report[j] = Items[j].CalcInfo_Result;
            break;
        }
    }
}

int32_t TRkFineTimer::GetMarkCount(int32_t ATimerIndex)
{
    return TimerAt(ATimerIndex).MarkCount;
}

const TRkFineTimerItem &TRkFineTimer::GetItem(int32_t ATimerIndex, int32_t AItemIndex)
{
    if (AItemIndex < 0 || AItemIndex >= ItemCount) throw ENbx4Error("TRkFineTimer: item index out of range");
    // The reference points into the shared storage; the timer's next Start overwrites what it
    // shows.
    return TimerAt(ATimerIndex).Items[static_cast<size_t>(AItemIndex)];
}

QStringList TRkFineTimer::GetReport(int32_t ATimerIndex)
{
    return TimerAt(ATimerIndex).Report;
}

float TRkFineTimer::GetItemSpan_ms(int32_t ATimerIndex, int32_t AItemA, int32_t AItemB)
{
    return GetSpan_ms(GetItem(ATimerIndex, AItemB), GetItem(ATimerIndex, AItemA));
}

float TRkFineTimer::GetSpan_ms(const TRkFineTimerItem &AFirst, const TRkFineTimerItem &ASecond)
{
    // The counters are subtracted as integers before any rounding: 1,500,000 ns gives 1.5 ms.
    return static_cast<float>(static_cast<double>(AFirst.AtTime - ASecond.AtTime) / CounterFrequency * 1000.0);
}
