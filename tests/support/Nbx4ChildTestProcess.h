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

#include <csignal>
#include <unistd.h>

inline QProcessEnvironment Nbx4ChildTestEnvironment()
{
    QProcessEnvironment AEnv = QProcessEnvironment::systemEnvironment();
    const QStringList ANames = AEnv.keys();
    for (const QString &AName : ANames)
        if (AName.startsWith(QLatin1String("GTEST_"))) AEnv.remove(AName);
    return AEnv;
}

// What a child process left: whether it finished in its time, its exit code and its output (standard
// output and error together).
struct TNbx4ChildRun
{
    bool bFinished = false;
    int ExitCode = -1;
    QString Output;
};

// Runs AProgram in a process group of its own, so that everything it starts (a virtual display, a
// window manager, the test program) can be ended together: after ATimeoutMs the whole group is
// ended, not only the first process, whose own clean-up would never run.
inline TNbx4ChildRun Nbx4RunChildProcess(const QString &AProgram, const QStringList &AArguments,
    const QProcessEnvironment &AEnv, int ATimeoutMs)
{
    QProcess AChild;
    AChild.setProcessEnvironment(AEnv);
    AChild.setProcessChannelMode(QProcess::MergedChannels);
    AChild.setChildProcessModifier([] { ::setsid(); });
    AChild.start(AProgram, AArguments);
    TNbx4ChildRun R;
    if (!AChild.waitForStarted(30000)) {
        R.Output = AChild.errorString();
        return R;
    }
    const pid_t AGroup = pid_t(AChild.processId());
    R.bFinished = AChild.waitForFinished(ATimeoutMs);
    if (!R.bFinished) {
        // Asked first, so that a virtual display can take its lock files with it; then made to.
        ::kill(-AGroup, SIGTERM);
        if (!AChild.waitForFinished(3000)) ::kill(-AGroup, SIGKILL);
        AChild.waitForFinished(3000);
        ::kill(-AGroup, SIGKILL);
    }
    R.ExitCode = AChild.exitStatus() == QProcess::NormalExit ? AChild.exitCode() : -1;
    R.Output = QString::fromUtf8(AChild.readAll());
    return R;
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
    const TNbx4ChildRun R = Nbx4RunChildProcess(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=") + QString::fromLatin1(ATest)}, AEnv, 240000);
    ASSERT_TRUE(R.bFinished) << R.Output.toStdString();
    EXPECT_EQ(R.ExitCode, 0) << R.Output.toStdString();
    EXPECT_TRUE(R.Output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << R.Output.toStdString();
}

// Whether a virtual X display can be started here (scripts/setup.sh installs it); empty when it can,
// else why not.
inline QString Nbx4VirtualDisplayMissing(bool bWindowManager = false)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return QStringLiteral("Xvfb is not installed");
    if (bWindowManager && QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        return QStringLiteral("openbox is not installed");
    return QString();
}

// Runs the shell script AScript on a virtual X display of its own, ASize wide and high ("1280x800"),
// with AWindowManager (a program's path) running on it when one is given; the script finds the
// display in DISPLAY. The display takes the first free number itself (-displayfd), so that runs
// side by side never reach for the same one. Everything started ends with the script, or after
// ATimeoutMs with the whole process group.
inline TNbx4ChildRun Nbx4RunOnVirtualDisplay(const char *ASize, const QString &AScript, const QProcessEnvironment &AEnv,
    const QString &AWindowManager = QString(), int ATimeoutMs = 240000)
{
    const QString AWm = AWindowManager.isEmpty()
        ? QString()
        // The script starts once the window manager has taken the display (it names its check
        // window on the root window), so that the script's first window is framed too.
        : QStringLiteral("'%1' --sm-disable >/dev/null 2>&1 & W=$!; "
                         "i=0; while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do "
                         "i=$((i+1)); [ $i -gt 200 ] && break; sleep 0.05; done; ")
              .arg(AWindowManager);
    const QString AWrapper
        = QStringLiteral(
              "F=$(mktemp) || exit 97; "
              "Xvfb -displayfd 5 -nolisten tcp -screen 0 %1x24 5>\"$F\" >/dev/null 2>&1 & X=$!; "
              "i=0; while ! grep -q . \"$F\" 2>/dev/null; do "
              "kill -0 $X 2>/dev/null || { rm -f \"$F\"; echo 'the virtual display did not start'; exit 98; }; "
              "i=$((i+1)); [ $i -gt 600 ] && { kill $X; rm -f \"$F\"; echo 'the virtual display did not start'; exit 98; }; "
              "sleep 0.05; done; "
              "export DISPLAY=:$(head -n1 \"$F\"); rm -f \"$F\"; W=; "
              "%2"
              "( %3 ); R=$?; "
              "[ -n \"$W\" ] && kill $W 2>/dev/null; kill $X 2>/dev/null; wait; exit $R")
              .arg(QString::fromLatin1(ASize), AWm, AScript);
    return Nbx4RunChildProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), AWrapper}, AEnv, ATimeoutMs);
}

// Runs one test of this program again in a child process on a virtual X display ASize wide and high
// ("1280x800"); the child runs on the xcb platform and finds AFlag set to 1 in its environment. With
// AWindowManager (a program's path), that window manager runs on the display while the child does.
inline void Nbx4RunTestOnVirtualDisplay(const char *ATest, const char *AFlag, const char *ASize,
    const QString &AWindowManager = QString())
{
    QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
    AEnv.insert(QString::fromLatin1(AFlag), QStringLiteral("1"));
    AEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QString ATestRun = QStringLiteral("'%1' --gtest_filter=%2")
                                 .arg(QCoreApplication::applicationFilePath(), QString::fromLatin1(ATest));
    const TNbx4ChildRun R = Nbx4RunOnVirtualDisplay(ASize, ATestRun, AEnv, AWindowManager);
    ASSERT_TRUE(R.bFinished) << R.Output.toStdString();
    EXPECT_EQ(R.ExitCode, 0) << R.Output.toStdString();
    EXPECT_TRUE(R.Output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << R.Output.toStdString();
}
