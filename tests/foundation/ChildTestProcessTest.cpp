// A test that runs one of its program's tests in a child process gets that test run and its own
// report kept, whatever googletest's variables the parent runs with (sharded, writing a report).

#include "Nbx4ChildTestProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

} // namespace ChildTestProcessTest_cpp
