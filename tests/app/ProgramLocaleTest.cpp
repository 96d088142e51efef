// The program on an English desktop: started as it starts (its locale, then its application
// object), offscreen, the editor's open dialog shows Qt's file types and dates in Chinese, and the
// desktop's own locale variables are back for the programs it starts. The test runs again in a
// child process of this test program, because Qt reads the locale once per process.

#include "MyUtils.Dialogs.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4MainWindowTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QProcess>
#include <QTest>

namespace ProgramLocaleTest_cpp {

namespace {
class ProgramLocaleTest : public Nbx4MainWindowTest
{
protected:
    static bool InChild() { return qEnvironmentVariableIsSet("NUMBRIX_TEST_START_AS_PROGRAM"); }
    void SetUp() override
    {
        if (InChild()) Nbx4MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        TRkMyUtilsDialogs::SetAnswerer({});
        if (InChild()) Nbx4MainWindowTest::TearDown();
    }
};
} // namespace

TEST_F(ProgramLocaleTest, QtsFileDialogShowsChineseFileTypesAndDatesOnAnEnglishDesktop)
{
    if (!InChild()) {
        QProcessEnvironment AEnv = Nbx4ChildTestEnvironment();
        AEnv.insert(QStringLiteral("NUMBRIX_TEST_START_AS_PROGRAM"), QStringLiteral("1"));
        AEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A locale that every Debian machine has generated, so that Qt itself has nothing to warn
        // about; the desktop's language is English.
        AEnv.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        AEnv.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US"));
        for (const char *AName : {"LC_ALL", "LC_TIME", "LC_MESSAGES"}) AEnv.remove(QString::fromLatin1(AName));
        QProcess AChild;
        AChild.setProcessEnvironment(AEnv);
        AChild.setProcessChannelMode(QProcess::MergedChannels);
        AChild.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral(
                "--gtest_filter=ProgramLocaleTest.QtsFileDialogShowsChineseFileTypesAndDatesOnAnEnglishDesktop")});
        ASSERT_TRUE(AChild.waitForFinished(240000));
        const QString AOutput = QString::fromUtf8(AChild.readAll());
        EXPECT_EQ(AChild.exitCode(), 0) << AOutput.toStdString();
        EXPECT_TRUE(AOutput.contains(QStringLiteral("[  PASSED  ] 1 test"))) << AOutput.toStdString();
        // The C library's locale stays the desktop's: Qt finds it usable and says nothing.
        EXPECT_FALSE(AOutput.contains(QStringLiteral("Detected locale"))) << AOutput.toStdString();
        return;
    }

    // The desktop's variables are back (for the C library and the programs started later).
    EXPECT_EQ(qgetenv("LANG"), QByteArray("C.UTF-8"));
    EXPECT_EQ(qgetenv("LANGUAGE"), QByteArray("en_US"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("LC_ALL"));

    const QString AFolder = Dir.filePath(QStringLiteral("乐谱"));
    ASSERT_TRUE(QDir().mkpath(AFolder));
    QFile ANote(Dir.filePath(QStringLiteral("说明.txt")));
    ASSERT_TRUE(ANote.open(QIODevice::WriteOnly));
    ANote.write("do re mi\n");
    ANote.close();

    // The editor's open dialog, shown the folder with every file type: the type and date columns.
    QString AFolderType, AFolderDate, ANoteType;
    TRkMyUtilsDialogs::SetAnswerer([&](QDialog *ADialog) {
        auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
        auto *AModel = ADialog->findChild<QFileSystemModel *>();
        if (!AFileDialog || !AModel) return int(QDialog::Rejected);
        AFileDialog->setNameFilter(QStringLiteral("所有文件 (*)"));
        AFileDialog->setDirectory(Dir.path());
        const auto AFind = [&](const QString &APath) { return AModel->index(APath); };
        (void)QTest::qWaitFor([&] {
            const QModelIndex AIndex = AFind(ANote.fileName());
            return AIndex.isValid() && !AModel->index(AIndex.row(), 2, AIndex.parent()).data().toString().isEmpty()
                && AFind(AFolder).isValid();
        });
        const QModelIndex F = AFind(AFolder), N = AFind(ANote.fileName());
        AFolderType = AModel->index(F.row(), 2, F.parent()).data().toString();
        AFolderDate = AModel->index(F.row(), 3, F.parent()).data().toString();
        ANoteType = AModel->index(N.row(), 2, N.parent()).data().toString();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(Form->ShowOpenNbxFileDialog().isEmpty());
    EXPECT_EQ(AFolderType, QStringLiteral(u"文件夹"));
    EXPECT_EQ(ANoteType, QStringLiteral(u"纯文本文档"));
    const QDateTime AModified = QFileInfo(AFolder).lastModified();
    EXPECT_EQ(AFolderDate, QLocale(QLocale::Chinese, QLocale::China).toString(AModified, QLocale::ShortFormat));
    EXPECT_NE(AFolderDate, QLocale(QLocale::English, QLocale::UnitedStates).toString(AModified, QLocale::ShortFormat));
    // Month names, and Qt's own buttons.
    EXPECT_EQ(QLocale::system().monthName(12), QStringLiteral(u"十二月"));
    EXPECT_EQ(QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat), QStringLiteral(u"2024年3月5日星期二"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral(u"取消"));
}

} // namespace ProgramLocaleTest_cpp
