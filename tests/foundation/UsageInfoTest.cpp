/*
 * Checks the usage statistics, a first start time with counts of minutes and notes, and the marker
 * file that records a run. The statistics live in the shared globals: the Inc functions change
 * them there, SaveUsageInfo writes them out as a 16-byte record, and LoadUsageInfo puts a stored
 * record, or defaults, back in their place. The score is worked out from that state and a moment
 * in time, and a level from the score. The tests that need files work in a temporary folder, so a
 * load sees only what the same test wrote.
 */
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RunMarker.h"
#include "Nbx4.Basic.UsageInfo.h"

#include "Nbx4TestGlobals.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace UsageInfoTest_cpp {

namespace {

class UsageInfoTest : public Nbx4GlobalsTest
{
protected:
    // The folder is redirected after the base set-up and before any test body, since the file
    // names are asked for only later.
    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        Nbx4Globals().Services.Folders.SetBoth(FDir.path());
    }
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed when F
    // goes out of scope, so the bytes are there for the load that follows.
    void WriteUsageFile(const QByteArray &ABytes)
    {
        QFile F(GetUsageInfoFileName());
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(ABytes);
    }
    // Builds the record by hand, little-endian: the start time at byte 0, minutes at 8, notes at
    // 12. This pins the layout independently of the saving code.
    static QByteArray UsageBytes(double AFirstStart, int32_t AMinutes, int32_t ANotes)
    {
        QByteArray B(16, '\0');
        qToLittleEndian<double>(AFirstStart, B.data());
        qToLittleEndian<int32_t>(AMinutes, B.data() + 8);
        qToLittleEndian<int32_t>(ANotes, B.data() + 12);
        return B;
    }

    QTemporaryDir FDir;
};

TEST_F(UsageInfoTest, Score)
{
    const double Now = 45000.5;
    TrecNbx4UsageInfo U;
    U.Init(Now);
    EXPECT_EQ(U.GetUsageScore(Now), 0);

    // A day since the first start: 1440 minutes, 120 of them used.
    U.UsedMinutes = 120;
    U.NoteCount = 30;
    // 1440 - 120 = 1320 idle minutes, a twentieth of which is 66, so the score is 84.
    EXPECT_EQ(U.GetUsageScore(Now + 1.0), 120 + 30 - 66);
    // A first start in the future counts no days; more minutes used than passed count no idle time.
    U.FirstStartTime = Now + 3.0;
    EXPECT_EQ(U.GetUsageScore(Now), 150);
    // The idle twentieth is rounded half to even: 10 idle minutes give 0.5 -> 0, 30 give 1.5 -> 2.
    U.FirstStartTime = Now;
    U.NoteCount = 0;
    U.UsedMinutes = 1430;
    EXPECT_EQ(U.GetUsageScore(Now + 1.0), 1430);
    U.UsedMinutes = 1410;
    EXPECT_EQ(U.GetUsageScore(Now + 1.0), 1408);
}

TEST_F(UsageInfoTest, Levels)
{
    EXPECT_EQ(UsageLevelOfScore(1499), 2);
    EXPECT_EQ(UsageLevelTextOfScore(1499), QStringLiteral("LV2"));
    EXPECT_EQ(UsageLevelTextOfScore(0), QStringLiteral("LV0"));
    EXPECT_EQ(UsageLevelTextOfScore(500), QStringLiteral("LV1"));
}

TEST_F(UsageInfoTest, FileRoundTrip)
{
    InitUsageInfo();
    IncUsageMinuteCount();
    IncUsageMinuteCount();
    IncUsageNoteCount();
    const TrecNbx4UsageInfo Saved = GetUsageInfo();
    ASSERT_TRUE(SaveUsageInfo());
    QFile F(GetUsageInfoFileName());
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray B = F.readAll();
    ASSERT_EQ(B.size(), 16);
    EXPECT_EQ(qFromLittleEndian<int32_t>(B.constData() + 8), 2);
    EXPECT_EQ(qFromLittleEndian<int32_t>(B.constData() + 12), 1);

    // Clears the shared record, so that the equality below can come only from the file.
    Nbx4Globals().UsageInfo = TrecNbx4UsageInfo();
    EXPECT_TRUE(LoadUsageInfo());
    EXPECT_EQ(GetUsageInfo(), Saved);
    EXPECT_EQ(UsageInfo_ToBytes(GetUsageInfo()), B);
}

TEST_F(UsageInfoTest, AFileOfAnotherSizeGivesFreshStatistics)
{
    for (int32_t Size : {15, 17}) {
        // The true lets leftJustified cut as well as pad: 15 drops the last byte of a valid
        // record, 17 adds a zero.
        WriteUsageFile(UsageBytes(40000.0, 500, 600).leftJustified(Size, '\0', true));
        EXPECT_FALSE(LoadUsageInfo()) << Size;
        EXPECT_EQ(GetUsageInfo().UsedMinutes, 0) << Size;
        EXPECT_GT(GetUsageInfo().FirstStartTime, 40000.0) << Size;
    }
}

TEST_F(UsageInfoTest, InvalidStoredValuesGetTheirDefaults)
{
    // Taken before the load, so a start time replaced by the current time cannot be smaller.
    const double Before = Nbx4Now();
    WriteUsageFile(UsageBytes(std::nan(""), 77, -5));
    EXPECT_TRUE(LoadUsageInfo());
    const TrecNbx4UsageInfo U = GetUsageInfo();
    EXPECT_GE(U.FirstStartTime, Before); // now
    EXPECT_EQ(U.UsedMinutes, 77);
    EXPECT_EQ(U.NoteCount, 0);
    EXPECT_EQ(GetUsageScore(), 77);

    for (double Bad : {double(INFINITY), -1.0e6, 1.0e7}) {
        WriteUsageFile(UsageBytes(Bad, 1, 2));
        EXPECT_TRUE(LoadUsageInfo());
        // Needed beside the next check, which infinity would pass.
        EXPECT_TRUE(std::isfinite(GetUsageInfo().FirstStartTime));
        EXPECT_GE(GetUsageInfo().FirstStartTime, Before) << Bad;
    }
}

TEST_F(UsageInfoTest, CountsStopAtTheirLargestValue)
{
    Nbx4Globals().UsageInfo.UsedMinutes = std::numeric_limits<int32_t>::max();
    Nbx4Globals().UsageInfo.NoteCount = std::numeric_limits<int32_t>::max();
    IncUsageMinuteCount();
    IncUsageNoteCount();
    EXPECT_EQ(GetUsageInfo().UsedMinutes, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(GetUsageInfo().NoteCount, std::numeric_limits<int32_t>::max());
    // The two counts add up to more than an int32_t holds, so the score too must stop at the
    // limit. No time has passed, so nothing is taken off.
    EXPECT_EQ(GetUsageInfo().GetUsageScore(GetUsageInfo().FirstStartTime), std::numeric_limits<int32_t>::max());
}

// Notes counted on one thread while another counts minutes and saves: no count is lost and every
// saved file is a whole record.
TEST_F(UsageInfoTest, NoCountIsLostBetweenTwoThreads)
{
    InitUsageInfo();
    constexpr int32_t N = 2000;
    std::thread Worker([] {
        for (int32_t I = 0; I < N; ++I) {
            IncUsageMinuteCount();
            // Saves 20 times, last at I = 1900, so the file may lack later counts; only its size
            // is checked below.
            if (I % 100 == 0) SaveUsageInfo();
        }
    });
    for (int32_t I = 0; I < N; ++I) IncUsageNoteCount();
    Worker.join();
    EXPECT_EQ(GetUsageInfo().UsedMinutes, N);
    EXPECT_EQ(GetUsageInfo().NoteCount, N);
    QFile F(GetUsageInfoFileName());
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll().size(), 16);
}

TEST_F(UsageInfoTest, RunMarker)
{
    EXPECT_FALSE(LogFileExists());
    ASSERT_TRUE(CreateLogFile());
    EXPECT_TRUE(LogFileExists());
    QFile F(GetLogFileName());
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), QByteArray("\xFF\xFE", 2));
    // Windows refuses to delete a file that is still open this way.
    F.close();
    DeleteLogFile();
    EXPECT_FALSE(LogFileExists());
    DeleteLogFile(); // nothing to delete: no fault
}

} // namespace

} // namespace UsageInfoTest_cpp
