/*
 * Drives the static TRkFineTimer interface and checks what it records and how it reports it.
 * Timers are addressed by index, and marks count only between Start and Stop. GetReport turns the
 * marks into a total line followed by one line per mark, which ExpectLines matches against
 * patterns because the measured times differ from run to run. The timer state is static and so
 * outlives each test, which is why the fixture stops a timer that is still running.
 */
#include "MyUtils.FineTimer.h"
#include "MyUtils.Format.h"
#include "Nbx4.Exception.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace FineTimerTest_cpp {

namespace {

// A span as the report writes it, e.g. "=0.03ms, ".
const QString Span = QStringLiteral("=\\d+\\.\\d\\dms, ");

// Each report line must match the pattern at the same position, so order and indentation count
// too.
void ExpectLines(const QStringList &AReport, const QStringList &APatterns)
{
    // The sizes must agree first, or the loop could index past the end of AReport. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(AReport.size(), APatterns.size()) << AReport.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < APatterns.size(); ++i) {
        // Anchoring makes the pattern cover the whole line. Without it the pattern "  A" would
        // also accept "  A=0.03ms, ", and an exit line with a span would go unnoticed.
        const QRegularExpression VExpr(QRegularExpression::anchoredPattern(APatterns[i]));
        EXPECT_TRUE(VExpr.match(AReport[i]).hasMatch())
            << "line " << i << ": \"" << AReport[i].toStdString() << "\" vs " << APatterns[i].toStdString();
    }
}

class FineTimerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Leave no timer running for the next test.
        if (TRkFineTimer::IsEnabled()) TRkFineTimer::Stop(0);
    }
};

TEST_F(FineTimerTest, MarksOutsideStartAndStopChangeNothing)
{
    TRkFineTimer::Start(1);
    TRkFineTimer::Pause(1, QStringLiteral("kept"), titNormal);
    TRkFineTimer::Stop(1);
    const QStringList VReport = TRkFineTimer::GetReport(1);

    // Marks and a second Stop after the timer has stopped must leave the count at 1 and the report
    // as it was.
    TRkFineTimer::Pause_Enter(1, QStringLiteral("late"));
    TRkFineTimer::Pause(1, QStringLiteral("late"), titNormal);
    TRkFineTimer::Pause_Exit(1, QStringLiteral("late"));
    TRkFineTimer::Stop(1);
    EXPECT_EQ(TRkFineTimer::GetMarkCount(1), 1);
    EXPECT_EQ(TRkFineTimer::GetReport(1), VReport);
    // A bad index costs nothing while no timer runs, and is a fault once one does.
    EXPECT_NO_THROW(TRkFineTimer::Pause(7, QString(), titNormal));
    // Timer 0 is still running when this test ends, so TearDown has to stop it.
    TRkFineTimer::Start(0);
    EXPECT_THROW(TRkFineTimer::Pause(7, QString(), titNormal), ENbx4Error);
    EXPECT_THROW(TRkFineTimer::Start(4), ENbx4Error);
}

TEST_F(FineTimerTest, EntryNormalExitReport)
{
    TRkFineTimer::Start(0);
    TRkFineTimer::Pause_Enter(0, QStringLiteral("A"));
    TRkFineTimer::Pause(0, QStringLiteral("B"), titNormal);
    TRkFineTimer::Pause_Exit(0, QStringLiteral("A"));
    TRkFineTimer::Stop(0);
    EXPECT_FALSE(TRkFineTimer::IsEnabled());
    // An entry or normal mark carries a span, while an exit mark writes only its name. Marks
    // inside the section share the indent of its entry.
    ExpectLines(TRkFineTimer::GetReport(0), {"TotalTime" + Span, "  A" + Span, "  B" + Span, "  A"});
    EXPECT_EQ(TRkFineTimer::GetItem(0, 3).CalcInfo_Deepth, 1);
}

TEST_F(FineTimerTest, NestingUnnamedMarksAndSiblingSections)
{
    TRkFineTimer::Start(2);
    TRkFineTimer::Pause_Enter(2, QStringLiteral("Outer"));
    TRkFineTimer::Pause_Enter(2, QStringLiteral("Inner"));
    TRkFineTimer::Pause(2, QString(), titNormal);
    TRkFineTimer::Pause_Exit(2, QStringLiteral("Inner"));
    TRkFineTimer::Pause_Enter(2, QStringLiteral("Second"));
    TRkFineTimer::Pause_Exit(2, QStringLiteral("Second"));
    TRkFineTimer::Pause_Exit(2, QStringLiteral("Outer"));
    TRkFineTimer::Pause(2, QStringLiteral("After"), titNormal);
    TRkFineTimer::Stop(2);
    // Each level adds two spaces. The unnamed mark is written by its number: Outer is 1, Inner is
    // 2, so it becomes "3#". After follows the exit of Outer and has no indent.
    ExpectLines(TRkFineTimer::GetReport(2),
        {"TotalTime" + Span, "  Outer" + Span, "    Inner" + Span, "    3#" + Span, "    Inner", "    Second" + Span,
            "    Second", "  Outer", "After" + Span});
}

TEST_F(FineTimerTest, MarksPastTheLastItemAreCountedNotReported)
{
    TRkFineTimer::Start(3);
    for (int32_t i = 1; i <= 300; ++i) TRkFineTimer::Pause(3, QString(), titNormal);
    EXPECT_EQ(TRkFineTimer::GetMarkCount(3), 300);
    TRkFineTimer::Stop(3);
    const QStringList VReport = TRkFineTimer::GetReport(3);
    // The total line plus marks 1 to 255 make 256 lines; marks 256 to 300 appear only in the
    // count.
    ASSERT_EQ(VReport.size(), 256);
    EXPECT_TRUE(VReport.last().startsWith(QStringLiteral("255#=")));
    EXPECT_EQ(VReport.first(),
        QStringLiteral("TotalTime=") + Format_Fixed(TRkFineTimer::GetItemSpan_ms(3, 0, 255), 2) + "ms, ");
}

TEST_F(FineTimerTest, StartClearsTheOldReportAndSpansHaveADirection)
{
    TRkFineTimer::Start(0);
    TRkFineTimer::Pause(0, QStringLiteral("x"), titNormal);
    TRkFineTimer::Stop(0);
    ASSERT_EQ(TRkFineTimer::GetReport(0).size(), 2);
    TRkFineTimer::Start(0);
    EXPECT_TRUE(TRkFineTimer::GetReport(0).isEmpty());
    EXPECT_EQ(TRkFineTimer::GetMarkCount(0), 0);

    TRkFineTimerItem VEarly, VLate;
    // Times are in nanoseconds: 3,501,000 - 1,000 = 3,500,000, which is 3.5 ms. The later item
    // goes first, and swapping the two flips the sign.
    VEarly.AtTime = 1000;
    VLate.AtTime = 3'501'000;
    EXPECT_FLOAT_EQ(TRkFineTimer::GetSpan_ms(VLate, VEarly), 3.5f);
    EXPECT_FLOAT_EQ(TRkFineTimer::GetSpan_ms(VEarly, VLate), -3.5f);
}

} // namespace

} // namespace FineTimerTest_cpp
