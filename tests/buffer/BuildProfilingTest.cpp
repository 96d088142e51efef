// The marks of the fine profiling timer along the build of the structure and score buffers.

#include "BufferTestSupport.h"

#include "MyUtils.FineTimer.h"

namespace BuildProfilingTest_cpp {

namespace {

// Report lines without their spans: indent and name only.
QStringList NamesOf(const QStringList &AReport)
{
    QStringList R;
    for (qsizetype i = 1; i < AReport.size(); ++i) R.append(AReport[i].section(QLatin1Char('='), 0, 0));
    return R;
}

} // namespace

TEST_F(BufferTest, ABuildIsProfiledAsNestedSectionsWhenATimerRuns)
{
    for (const QString &Melody : {u"1 2 3 $"_qs, QString()}) {
        TRkFineTimer::Start(0);
        const auto B = BuildMelody(Melody);
        TRkFineTimer::Stop(0);
        const QStringList Names = NamesOf(TRkFineTimer::GetReport(0));
        SCOPED_TRACE(Names.join(QLatin1Char('|')).toStdString());
        ASSERT_GE(Names.indexOf(u"  Exit-ABCBuffer.Create"_qs), 0);
        EXPECT_EQ(Names.indexOf(u"  Enter-ABCBuffer.Create"_qs), 0);
        EXPECT_EQ(Names[1], u"  ABC_AdjustLineBreak"_qs);
        EXPECT_EQ(Names[2], u"    Enter-ABCBuffer.Scan_OverAll"_qs);
        EXPECT_GE(Names.indexOf(u"    GetLineType"_qs), 0);
        EXPECT_GE(Names.indexOf(u"  ABCBuffer.ScanOver"_qs), 0);
        // The score buffer's build, with the voice section closed also for an empty melody.
        const qsizetype Voice = Names.indexOf(u"      Enter-SimBuf.ProcesSectionVoice"_qs);
        ASSERT_GT(Voice, Names.indexOf(u"    Enter-SimBuf.Process"_qs));
        EXPECT_GT(Names.indexOf(u"      Exit-SimBuf.ProcesSectionVoice"_qs), Voice);
        EXPECT_GT(Names.indexOf(u"    SimBuf.Process-Other"_qs), Voice);
        EXPECT_GT(Names.indexOf(u"    Exit-SimBuf.Process"_qs), Voice);
        EXPECT_EQ(Names.last(), u"  Exit-SimBuf.Create"_qs);
    }
    // Without a running timer a build leaves the last report alone.
    const QStringList Report = TRkFineTimer::GetReport(0);
    BuildMelody(u"1 $"_qs);
    EXPECT_EQ(TRkFineTimer::GetReport(0), Report);
}

} // namespace BuildProfilingTest_cpp
