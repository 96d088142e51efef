// A test that runs one of its program's tests in a child process gets that test run and its own
// report kept, whatever googletest's variables the parent runs with (sharded, writing a report).

#include "Nbx4ChildTestProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace ChildTestProcessTest_cpp {

TEST(ChildTestProcessTest, TheChildRunsItsTestWhateverTheParentsShardsAndReport)
{
    if (qEnvironmentVariableIsSet("NUMBRIX_TEST_CHILD_PROBE")) {
        std::printf("NBX-CHILD-RAN\n");
        return;
    }
    QTemporaryDir ADir;
    ASSERT_TRUE(ADir.isValid());
    const QString AReport = ADir.filePath(QStringLiteral("parent.xml"));
    // The parent as a sharded run that writes its report: the child's one test would be in shard 0
    // of 1000 and the child would write the report.
    const char *const ANames[] = {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"};
    const QByteArray AValues[] = {"1000", "999", "xml:" + QFile::encodeName(AReport)};
    QByteArray AOld[3];
    bool bWasSet[3];
    for (int i = 0; i < 3; ++i) {
        bWasSet[i] = qEnvironmentVariableIsSet(ANames[i]);
        AOld[i] = qgetenv(ANames[i]);
        qputenv(ANames[i], AValues[i]);
    }
    QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
    for (int i = 0; i < 3; ++i) {
        if (bWasSet[i])
            qputenv(ANames[i], AOld[i]);
        else
            qunsetenv(ANames[i]);
    }
    AEnv.insert(QStringLiteral("NUMBRIX_TEST_CHILD_PROBE"), QStringLiteral("1"));
    QProcess AChild;
    AChild.setProcessEnvironment(AEnv);
    AChild.setProcessChannelMode(QProcess::MergedChannels);
    AChild.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=ChildTestProcessTest.TheChildRunsItsTestWhateverTheParentsShardsAndReport")});
    ASSERT_TRUE(AChild.waitForFinished(60000));
    const QString AOutput = QString::fromUtf8(AChild.readAll());
    EXPECT_EQ(AChild.exitCode(), 0) << AOutput.toStdString();
    EXPECT_TRUE(AOutput.contains(QStringLiteral("NBX-CHILD-RAN"))) << AOutput.toStdString();
    EXPECT_TRUE(AOutput.contains(QStringLiteral("[  PASSED  ] 1 test"))) << AOutput.toStdString();
    EXPECT_FALSE(QFile::exists(AReport));
}

namespace {
// Whether a process still runs (a process ended but not yet reaped counts as ended).
bool Runs(qint64 APid)
{
    QFile AStat(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!AStat.open(QIODevice::ReadOnly)) return false;
    const QByteArray AText = AStat.readAll();
    const qsizetype AEnd = AText.lastIndexOf(')');
    return AEnd > 0 && AText.size() > AEnd + 2 && AText[AEnd + 2] != 'Z' && AText[AEnd + 2] != 'X';
}
} // namespace

// A run on the virtual display that outlives its time ends whole: the display, the window manager
// and every process the script started, not only the first process.
TEST(ChildTestProcessTest, ARunOnTheVirtualDisplayThatTimesOutLeavesNoProcessBehind)
{
    if (const QString AMissing = Nbx4VirtualDisplayMissing(true); !AMissing.isEmpty())
        GTEST_SKIP() << AMissing.toStdString();
    QTemporaryDir ADir;
    ASSERT_TRUE(ADir.isValid());
    const QString APids = ADir.filePath(QStringLiteral("pids"));
    // The display's, the window manager's, the script's and a child's process numbers, then a wait
    // that never ends by itself.
    const QString AScript
        = QStringLiteral("sleep 1000 & echo \"$X $W $$ $!\" > '%1.part'; mv '%1.part' '%1'; wait").arg(APids);
    QElapsedTimer ATimer;
    ATimer.start();
    const TNbx4ChildRun R = Nbx4RunOnVirtualDisplay("640x480", AScript, Nbx4ChildTestEnvironment(),
        QStandardPaths::findExecutable(QStringLiteral("openbox")), 5000);
    EXPECT_FALSE(R.bFinished) << R.Output.toStdString();
    EXPECT_LT(ATimer.elapsed(), 60000);
    QFile AFile(APids);
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly)) << "the script never ran: " << R.Output.toStdString();
    const QList<QByteArray> AList = AFile.readAll().trimmed().split(' ');
    ASSERT_EQ(AList.size(), 4) << AList.join(' ').toStdString();
    // Ended processes may take a moment to go.
    QElapsedTimer AWait;
    AWait.start();
    const auto AnyRuns = [&] {
        for (const QByteArray &APid : AList)
            if (Runs(APid.toLongLong())) return true;
        return false;
    };
    while (AnyRuns() && AWait.elapsed() < 5000) QThread::msleep(20);
    for (const QByteArray &APid : AList) EXPECT_FALSE(Runs(APid.toLongLong())) << "process " << APid.toStdString() << " still runs";
    for (const QByteArray &APid : AList)
        if (Runs(APid.toLongLong())) ::kill(pid_t(APid.toLongLong()), SIGKILL);
}

} // namespace ChildTestProcessTest_cpp
