#pragma once
// The environment of a child process that runs one test of the same test program: the parent's,
// without googletest's own variables. Inherited, they would make the child run something else: under
// sharding (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) only its shard of the one test its filter leaves,
// often none at all; with GTEST_OUTPUT it would write its report over the parent's; GTEST_REPEAT or
// GTEST_SHUFFLE would repeat or reorder it. The child's own flags come on its command line.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline QProcessEnvironment Nbx4ChildTestEnvironment()
{
    QProcessEnvironment AEnv = QProcessEnvironment::systemEnvironment();
    const QStringList ANames = AEnv.keys();
    for (const QString &AName : ANames)
        if (AName.startsWith(QLatin1String("GTEST_"))) AEnv.remove(AName);
    return AEnv;
}

// Runs one test of this program again in a child process whose offscreen screen is ASize wide and
// high ("1280x800"); the child finds the size in NUMBRIX_TEST_SCREEN and does the test's work. The
// screen's description is written into AFolder.
inline void Nbx4RunTestWithScreen(const QString &AFolder, const char *ATest, const char *ASize)
{
    SCOPED_TRACE(ASize);
    const QStringList AWH = QString::fromLatin1(ASize).split(u'x');
    const QString AConfig = QDir(AFolder).filePath(QStringLiteral("screen-%1.json").arg(QString::fromLatin1(ASize)));
    QFile AFile(AConfig);
    ASSERT_TRUE(AFile.open(QIODevice::WriteOnly));
    AFile.write(QStringLiteral("{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": 96, \"dpr\": 1 } ] }")
                    .arg(AWH[0], AWH[1])
                    .toUtf8());
    AFile.close();
    QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
    AEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + AConfig);
    AEnv.insert(QStringLiteral("NUMBRIX_TEST_SCREEN"), QString::fromLatin1(ASize));
    QProcess AChild;
    AChild.setProcessEnvironment(AEnv);
    AChild.setProcessChannelMode(QProcess::MergedChannels);
    AChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(ATest)});
    ASSERT_TRUE(AChild.waitForFinished(240000));
    const QString AOutput = QString::fromUtf8(AChild.readAll());
    EXPECT_EQ(AChild.exitCode(), 0) << AOutput.toStdString();
    EXPECT_TRUE(AOutput.contains(QStringLiteral("[  PASSED  ] 1 test"))) << AOutput.toStdString();
}

// Runs one test of this program again in a child process on a virtual X display ASize wide and high
// ("1280x800"), started by xvfb-run; the child runs on the xcb platform and finds AFlag set to 1 in its
// environment. With AWindowManager (a program's path), that window manager runs on the display while
// the child does.
inline void Nbx4RunTestOnVirtualDisplay(const char *ATest, const char *AFlag, const char *ASize,
    const QString &AWindowManager = QString())
{
    QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
    AEnv.insert(QString::fromLatin1(AFlag), QStringLiteral("1"));
    AEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString ATestRun = QStringLiteral("'%1' --gtest_filter=%2")
                                 .arg(QCoreApplication::applicationFilePath(), QString::fromLatin1(ATest));
    const QString AScript = AWindowManager.isEmpty()
        ? QStringLiteral("exec ") + ATestRun
        : QStringLiteral("'%1' --sm-disable >/dev/null 2>&1 & W=$!; %2; R=$?; kill $W 2>/dev/null; wait; exit $R")
              .arg(AWindowManager, ATestRun);
    QProcess AChild;
    AChild.setProcessEnvironment(AEnv);
    AChild.setProcessChannelMode(QProcess::MergedChannels);
    AChild.start(QStandardPaths::findExecutable(QStringLiteral("xvfb-run")),
        {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 %1x24").arg(QString::fromLatin1(ASize)),
            QStringLiteral("sh"), QStringLiteral("-c"), AScript});
    ASSERT_TRUE(AChild.waitForFinished(240000));
    const QString AOutput = QString::fromUtf8(AChild.readAll());
    EXPECT_EQ(AChild.exitCode(), 0) << AOutput.toStdString();
    EXPECT_TRUE(AOutput.contains(QStringLiteral("[  PASSED  ] 1 test"))) << AOutput.toStdString();
}
