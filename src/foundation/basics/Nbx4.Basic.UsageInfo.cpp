/*
 * Turns one usage record into a score, a level and a level text, and carries it between memory and
 * its file. Loading starts a fresh record and then lays the file's values over it, while the two
 * counting functions step it under the lock. Saving and scoring first take a copy through
 * GetUsageInfo, so neither the file writing nor the arithmetic holds the lock. One codec table
 * serves reading and writing, so both use the same offsets.
 */
#include "Nbx4.Basic.UsageInfo.h"

#include "MyUtils.Format.h"
#include "Nbx4.Basic.Globals.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The dates that a date-time value can hold: 0001-01-01 .. 9999-12-31 23:59:59.999.
constexpr double cMinDateTime = -693593.0;
constexpr double cMaxDateTime = 2958466.0;

// The clamp comes before the cast because casting a double outside the int32_t range is undefined.
// AValue must not be NaN, which std::clamp passes through.
int32_t ClampToInt32(double AValue)
{
    return static_cast<int32_t>(
        std::clamp(AValue, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// Guards the program's usage record between the GUI thread and the usage worker.
std::mutex &UsageLock()
{
    static std::mutex Lock;
    return Lock;
}

} // namespace

double Nbx4Now()
{
    // The clock is read once, so the date and the time of day cannot fall on different sides of
    // midnight. 1900-01-01 06:00 gives 2.25.
    const QDateTime Now = QDateTime::currentDateTime();
    return double(QDate(1899, 12, 30).daysTo(Now.date())) + Now.time().msecsSinceStartOfDay() / 86400000.0;
}

void TrecNbx4UsageInfo::Init(double ANow)
{
    FirstStartTime = ANow;
    UsedMinutes = 0;
    NoteCount = 0;
}

// Example: 2 days after the first start, with 600 minutes and 50 notes, Idle is 2880 - 600 = 2280
// and the score is 650 - 114 = 536, which is level 1.
int32_t TrecNbx4UsageInfo::GetUsageScore(double ANow) const
{
    double Days = ANow - FirstStartTime;
    // A clock set back before the first start counts as 0 days, so nothing is deducted.
    if (!std::isfinite(Days) || Days < 0.0) Days = 0.0;
    double Idle = Days * 24.0 * 60.0 - UsedMinutes;
    if (Idle < 0.0) Idle = 0.0;
    // Round half to even, in double precision so that no sum can overflow.
    const double Score = double(UsedMinutes) + double(NoteCount) - std::nearbyint(Idle * 0.05);
    return ClampToInt32(Score);
}

// The division truncates toward zero: -499 to 499 is level 0, and -500 is level -1.
int32_t UsageLevelOfScore(int32_t AScore)
{
    return AScore / 500;
}

QString UsageLevelTextOfScore(int32_t AScore)
{
    return QStringLiteral("LV") + Format_Int(UsageLevelOfScore(AScore));
}

const TNbx4RecordCodec<TrecNbx4UsageInfo> &UsageInfoCodec()
{
    static const TNbx4RecordCodec<TrecNbx4UsageInfo> Codec = [] {
        using TRec = TrecNbx4UsageInfo;
        TNbx4RecordCodec<TRec> C(Nbx4UsageInfoFileSize);
        C.AddDouble(
            0, [](TRec &R) -> double & { return R.FirstStartTime; }, cMinDateTime, cMaxDateTime);
        C.AddInt32(
            8, [](TRec &R) -> int32_t & { return R.UsedMinutes; }, 0);
        C.AddInt32(
            12, [](TRec &R) -> int32_t & { return R.NoteCount; }, 0);
        C.CheckTable();
        return C;
    }();
    return Codec;
}

QByteArray UsageInfo_ToBytes(const TrecNbx4UsageInfo &AInfo)
{
    return UsageInfoCodec().Write(AInfo);
}

int32_t UsageInfo_FromBytes(const QByteArray &ABytes, const TrecNbx4UsageInfo &ADefault, TrecNbx4UsageInfo &AInfo)
{
    return UsageInfoCodec().Read(ABytes, ADefault, AInfo);
}

// ---- The program's record ---------------------------------------------------------------------

QString GetUsageInfoFileName()
{
    return Nbx4StateFolder() + QStringLiteral("NbxUsageInfo.cfg");
}

void InitUsageInfo()
{
    std::lock_guard<std::mutex> Guard(UsageLock());
    Nbx4Globals().UsageInfo.Init(Nbx4Now());
}

bool LoadUsageInfo()
{
    // Must run before the guard below is taken, because it locks the same non-recursive mutex. Its
    // values also become the defaults for the read.
    InitUsageInfo();
    QFile File(GetUsageInfoFileName());
    if (File.size() != Nbx4UsageInfoFileSize || !File.open(QIODevice::ReadOnly)) return false;
    const QByteArray Bytes = File.readAll();
    if (Bytes.size() != Nbx4UsageInfoFileSize) return false;
    std::lock_guard<std::mutex> Guard(UsageLock());
    TrecNbx4UsageInfo &Info = Nbx4Globals().UsageInfo;
    // A copy, so that the defaults stay apart from the record being overwritten.
    const TrecNbx4UsageInfo Default = Info;
    UsageInfo_FromBytes(Bytes, Default, Info);
    return true;
}

bool SaveUsageInfo()
{
    const QString FileName = GetUsageInfoFileName();
    const QByteArray Bytes = UsageInfo_ToBytes(GetUsageInfo());
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) return false;
    if (File.write(Bytes) != Bytes.size()) {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}

void IncUsageMinuteCount()
{
    std::lock_guard<std::mutex> Guard(UsageLock());
    int32_t &N = Nbx4Globals().UsageInfo.UsedMinutes;
    // Stays at the maximum, as signed overflow is undefined.
    if (N < std::numeric_limits<int32_t>::max()) ++N;
}

void IncUsageNoteCount()
{
    std::lock_guard<std::mutex> Guard(UsageLock());
    int32_t &N = Nbx4Globals().UsageInfo.NoteCount;
    if (N < std::numeric_limits<int32_t>::max()) ++N;
}

TrecNbx4UsageInfo GetUsageInfo()
{
    std::lock_guard<std::mutex> Guard(UsageLock());
    return Nbx4Globals().UsageInfo;
}

int32_t GetUsageScore()
{
    return GetUsageInfo().GetUsageScore(Nbx4Now());
}

int32_t GetUsageLevel()
{
    return UsageLevelOfScore(GetUsageScore());
}

QString GetUsageLevelText()
{
    return UsageLevelTextOfScore(GetUsageScore());
}
