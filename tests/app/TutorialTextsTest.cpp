// The help menu's tutorials say what the program does: the tabs they name are the window's tabs, the
// keys they name are the window's keys (a menu item's shortcut or a key the window takes), a key said
// to open a dialog opens that dialog on the tutorial's practice score, and each practice score, drawn
// as the tutorial's picture, is whole music (every full measure adds up to its meter).

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <set>

namespace TutorialTextsTest_cpp {

namespace {

const QString cHelpFiles = QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/help/files");

struct TTutorial
{
    QString Name;
    QString Text;
    QString PracticeScore; // the file of its picture
};

std::vector<TTutorial> Tutorials()
{
    std::vector<TTutorial> R;
    const QDir ADir(cHelpFiles);
    for (const QString &AName : ADir.entryList({QStringLiteral("NBX5图文教程-*.txt")}, QDir::Files, QDir::Name)) {
        QFile AFile(ADir.filePath(AName));
        if (!AFile.open(QIODevice::ReadOnly)) continue;
        TTutorial T {AName, QString::fromUtf8(AFile.readAll()), QString()};
        const QRegularExpressionMatch M = QRegularExpression(QStringLiteral("\\[练习曲谱:([^\\]]+)\\]")).match(T.Text);
        if (M.hasMatch()) T.PracticeScore = ADir.filePath(M.captured(1));
        R.push_back(T);
    }
    return R;
}

// "F8", "Ctrl+S", "Shift+F4", "Enter", "Delete": the key and its modifiers; false for a text that
// names no key.
bool ParseKey(const QString &AText, Qt::Key &AKey, Qt::KeyboardModifiers &AModifiers)
{
    AModifiers = Qt::NoModifier;
    QStringList AParts = AText.split(u'+');
    const QString ALast = AParts.takeLast();
    for (const QString &P : AParts) {
        if (P == QStringLiteral("Ctrl")) AModifiers |= Qt::ControlModifier;
        else if (P == QStringLiteral("Shift")) AModifiers |= Qt::ShiftModifier;
        else if (P == QStringLiteral("Alt")) AModifiers |= Qt::AltModifier;
        else return false;
    }
    static const std::map<QString, Qt::Key> cNamed = {{QStringLiteral("Enter"), Qt::Key_Return},
        {QStringLiteral("Delete"), Qt::Key_Delete}, {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Esc"), Qt::Key_Escape}, {QStringLiteral("Tab"), Qt::Key_Tab}};
    if (const auto It = cNamed.find(ALast); It != cNamed.end()) {
        AKey = It->second;
        return true;
    }
    const QKeySequence ASequence(ALast);
    if (ASequence.isEmpty()) return false;
    AKey = Qt::Key(ASequence[0].key());
    return true;
}

class TutorialTextsTest : public Nbx4MainWindowTest
{
protected:
    QStringList DialogTitles, Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            Messages << R.Text;
            return R.Buttons == mbbOK ? mbrOK : mbrNo;
        });
        // A hint before a command goes on; every other dialog is noted by its title and cancelled.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            DialogTitles << AForm->windowTitle();
            return int(AForm->inherits("TNbx4FormOperationHint") ? mrOk : mrCancel);
        });
        TRkMyUtilsDialogs::SetAnswerer([this](QDialog *ADialog) {
            DialogTitles << ADialog->windowTitle();
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        TRkMyUtilsDialogs::SetAnswerer({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // The practice score open, standard mode, the caret right of its first note.
    void OpenPractice(const TTutorial &T)
    {
        ASSERT_FALSE(T.PracticeScore.isEmpty()) << T.Name.toStdString();
        ASSERT_TRUE(Form->LoadFile(T.PracticeScore, QString(), true));
        Form->Operation_SetEditMode(emStandard);
        const int32_t AFirstNote = B().Basic_FindNextNote(0);
        ASSERT_GE(AFirstNote, 0);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AFirstNote, true));
    }
    bool IsMenuShortcut(Qt::Key AKey, Qt::KeyboardModifiers AModifiers) const
    {
        const QKeySequence AWanted(QKeyCombination(AModifiers, AKey));
        for (const QAction *A : Form->findChildren<QAction *>())
            for (const QKeySequence &S : A->shortcuts())
                if (S == AWanted) return true;
        return false;
    }
    // The window takes the key, or the key, pressed on the page view, changes the text or asks a
    // dialog or a message (some keys act without being reported taken).
    bool WindowActsOn(Qt::Key AKey, Qt::KeyboardModifiers AModifiers)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        TNbx4KeyShift AShift = 0;
        const int32_t ACode = Nbx4KeyFromEvent(&AEvent, AShift);
        const QString ABefore = Text();
        DialogTitles.clear();
        Messages.clear();
        if (Form->FormKeyDown(ACode, AShift)) return true;
        return Text() != ABefore || !DialogTitles.isEmpty() || !Messages.isEmpty();
    }
};

} // namespace

TEST_F(TutorialTextsTest, TheTabsATutorialNamesAreTheWindowsTabs)
{
    QStringList ATabs;
    for (int32_t I = 0; I < Form->PageControl()->count(); ++I) ATabs << Form->PageControl()->tabText(I);
    const QRegularExpression ATab(QStringLiteral("“([^”]+)”页签"));
    int32_t ANamed = 0;
    for (const TTutorial &T : Tutorials()) {
        SCOPED_TRACE(T.Name.toStdString());
        for (auto It = ATab.globalMatch(T.Text); It.hasNext(); ++ANamed) {
            const QString AName = It.next().captured(1);
            EXPECT_TRUE(ATabs.contains(AName)) << AName.toStdString() << " is no tab of the window";
        }
    }
    EXPECT_GE(ANamed, 1);
}

// A key said to open a dialog opens that dialog, with the caret where the tutorial puts it (right of
// the first note); every other key named after "按" is a menu item's shortcut or a key the window takes.
TEST_F(TutorialTextsTest, TheKeysATutorialNamesDoWhatItSays)
{
    const QRegularExpression AOpens(QStringLiteral("按\\s*([A-Za-z0-9+]+)\\s*打开“([^”]+)”对话框"));
    const QRegularExpression AKeyNamed(QStringLiteral("按\\s*((?:(?:Ctrl|Shift|Alt)\\+)*(?:F\\d{1,2}|Enter|Delete|Backspace|Esc|Tab|[A-Z]))(?![A-Za-z0-9])"));
    int32_t AChecked = 0;
    for (const TTutorial &T : Tutorials()) {
        SCOPED_TRACE(T.Name.toStdString());
        for (auto It = AOpens.globalMatch(T.Text); It.hasNext();) {
            const QRegularExpressionMatch M = It.next();
            SCOPED_TRACE(M.captured(0).toStdString());
            Qt::Key AKey;
            Qt::KeyboardModifiers AModifiers;
            ASSERT_TRUE(ParseKey(M.captured(1), AKey, AModifiers));
            OpenPractice(T);
            DialogTitles.clear();
            QTest::keyClick(Form->ScorePanel(), AKey, AModifiers);
            EXPECT_TRUE(DialogTitles.contains(M.captured(2))) << "dialogs asked: " << DialogTitles.join(u',').toStdString();
            ++AChecked;
        }
        std::set<QString> ASeen;
        for (auto It = AKeyNamed.globalMatch(T.Text); It.hasNext();) {
            const QString AName = It.next().captured(1);
            if (!ASeen.insert(AName).second) continue;
            SCOPED_TRACE(AName.toStdString());
            Qt::Key AKey;
            Qt::KeyboardModifiers AModifiers;
            ASSERT_TRUE(ParseKey(AName, AKey, AModifiers));
            OpenPractice(T);
            EXPECT_TRUE(IsMenuShortcut(AKey, AModifiers) || WindowActsOn(AKey, AModifiers))
                << "neither a shortcut nor a key the window acts on";
            ++AChecked;
        }
    }
    EXPECT_GE(AChecked, 10);
}

TEST_F(TutorialTextsTest, EveryPracticeScoreIsWholeMusic)
{
    for (const TTutorial &T : Tutorials()) {
        SCOPED_TRACE(T.Name.toStdString());
        OpenPractice(T);
        const TNbx4SimpleBuffer &ABuffer = B();
        ASSERT_GT(ABuffer.Measure_GetCount(), 0);
        for (int32_t m = 0; m < ABuffer.Measure_GetCount(); ++m)
            if (!ABuffer.Measure_IsFirstOrLast_HasNote(m)) {
                EXPECT_FALSE(ABuffer.Measure_IsWithDVError(m)) << "measure " << m + 1;
            }
        for (int32_t l = 0; l < ABuffer.Line_GetCount(); ++l) EXPECT_FALSE(ABuffer.Line_IsOverWidth(l)) << "line " << l + 1;
    }
}

} // namespace TutorialTextsTest_cpp
