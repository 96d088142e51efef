// The help menu's tutorials say what the program does: the tabs they name are the window's tabs, the
// keys they name are the window's keys (a menu item's shortcut or a key the window takes), a key said
// to open a dialog opens that dialog on the tutorial's practice score, each practice score, drawn
// as the tutorial's picture, is whole music (every full measure adds up to its meter), and an
// exercise ("试一试") done as printed, key by key on the real window, gives what it promises.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Form.EditLyricVerse.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4PrintQString.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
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
        {QStringLiteral("\\"), Qt::Key_Backslash}, {QStringLiteral("-"), Qt::Key_Minus},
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
    std::function<void(QDialog *)> OnDialog; // fills a dialog and closes it; else it is cancelled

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
            if (AForm->inherits("TNbx4FormOperationHint")) return int(mrOk);
            if (!OnDialog) return int(mrCancel);
            AForm->show();
            OnDialog(AForm);
            return AForm->result();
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
    // A key pressed on the page view, as the user presses it.
    void Press(const QString &AName)
    {
        Qt::Key AKey;
        Qt::KeyboardModifiers AModifiers;
        ASSERT_TRUE(ParseKey(AName, AKey, AModifiers)) << AName.toStdString();
        QTest::keyClick(Form->ScorePanel(), AKey, AModifiers);
    }
    // The notes of the score's melody as its text holds them, without blanks and line ends.
    QString VoiceNotes() const
    {
        const QString AText = Text();
        const qsizetype AStart = AText.indexOf(QStringLiteral(".Voice"));
        const qsizetype AEnd = AText.indexOf(QStringLiteral(".Words"));
        QString AVoice = AText.mid(AStart + 6, AEnd - AStart - 6);
        AVoice.remove(QRegularExpression(QStringLiteral("\\$\\([^)]*\\)|\\s")));
        return AVoice;
    }
    // The syllable hung on each note, by the note's basic index.
    std::map<int32_t, QString> SyllablesByNote() const
    {
        std::map<int32_t, QString> R;
        for (int32_t I = 0; I < B().Attach_GetCount(); ++I) {
            TrecNbx4SymbolPureLyricData AData;
            if (B().Attach_IsLyric(I) && B().Lyric_GetPureLyricData(I, AData)) R[B().Attach_GetBasicIndex(I)] += AData.Text;
        }
        return R;
    }
};

// Text typed into a dialog's text box key by key: a Latin character as its key, any other as the
// input method hands it over.
void TypeInto(QWidget *AWidget, const QString &AText)
{
    for (const QChar C : AText) {
        if (C.unicode() < 0x80) {
            QTest::keyClick(AWidget, C.toLatin1());
            continue;
        }
        QInputMethodEvent AEvent;
        AEvent.setCommitString(QString(C));
        QApplication::sendEvent(AWidget, &AEvent);
    }
}

// The part of a tutorial after its heading "## 试一试".
QString TryIt(const TTutorial &T)
{
    const qsizetype AAt = T.Text.indexOf(QStringLiteral("## 试一试"));
    return AAt < 0 ? QString() : T.Text.mid(AAt);
}

const TTutorial *FindTutorial(const std::vector<TTutorial> &ATutorials, const QString &AName)
{
    for (const TTutorial &T : ATutorials)
        if (T.Name.contains(AName)) return &T;
    return nullptr;
}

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

// The quick start's exercise typed as it is printed, after the practice score's last measure: every
// key it names ("按 Ctrl+End", "依次按 5、3、…") is pressed on the page view in the order printed,
// and what it says to type ("输入“…”") is typed character by character. The melody then ends with
// the notes the exercise promises, and every measure is whole.
TEST_F(TutorialTextsTest, TheQuickStartExerciseTypedAsPrintedGivesItsNotes)
{
    const std::vector<TTutorial> ATutorials = Tutorials();
    const TTutorial *T = FindTutorial(ATutorials, QStringLiteral("快速入门"));
    ASSERT_NE(T, nullptr);
    const QString ATry = TryIt(*T);
    const QRegularExpressionMatch APromise
        = QRegularExpression(QStringLiteral("(?:多了|输入)[^“]*“([^”]+)”")).match(ATry);
    ASSERT_TRUE(APromise.hasMatch()) << ATry.toStdString();
    OpenPractice(*T);
    const QString ABefore = VoiceNotes();
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(B().Basic_GetLast(), true));
    const QRegularExpression AStep(QStringLiteral(
        "依次按\\s*([^\\s、]+(?:、[^\\s、]+)+)|按\\s*((?:(?:Ctrl|Shift|Alt)\\+)*(?:F\\d{1,2}|End|Home|Enter))(?![A-Za-z0-9])|输入“([^”]+)”"));
    QStringList ADone;
    for (auto It = AStep.globalMatch(ATry.left(APromise.capturedEnd(0))); It.hasNext();) {
        const QRegularExpressionMatch M = It.next();
        if (M.hasCaptured(1))
            for (const QString &AKey : M.captured(1).split(u'、')) Press(AKey);
        else if (M.hasCaptured(2))
            Press(M.captured(2));
        else
            TypeInto(Form->ScorePanel(), M.captured(3));
        ADone << M.captured(0);
    }
    SCOPED_TRACE(ADone.join(u' ').toStdString());
    ASSERT_FALSE(ADone.isEmpty());
    EXPECT_EQ(VoiceNotes(), ABefore + QString(APromise.captured(1)).remove(u' '));
    for (int32_t m = 0; m < B().Measure_GetCount(); ++m)
        EXPECT_FALSE(B().Measure_IsWithDVError(m)) << "measure " << m + 1;
}

// The song tutorial's exercise: the notes it names get a slur by F4, F8 on the first note opens the
// verse dialog, and the lyric it gives, typed there as printed and confirmed, is placed by the
// automatic placing: the slur's later notes get no syllable and the lyric goes on after the slur,
// so the skip shows. Its manual placing works as it says: each "/" makes the next syllable skip one
// more note, with "自动歌词对位" set as the tutorial says it must be.
TEST_F(TutorialTextsTest, TheSongExerciseShowsTheSkipOverTheSlurAndTheSlashPlaces)
{
    const std::vector<TTutorial> ATutorials = Tutorials();
    const TTutorial *T = FindTutorial(ATutorials, QStringLiteral("怎样打歌谱"));
    ASSERT_NE(T, nullptr);
    const QString ATry = TryIt(*T);
    const QRegularExpressionMatch ASlurred = QRegularExpression(QStringLiteral("选中第二行的“([^”]+)”按 F4")).match(ATry);
    const QRegularExpressionMatch ALyric = QRegularExpression(QStringLiteral("输入“([^”]+)”")).match(ATry);
    ASSERT_TRUE(ASlurred.hasMatch() && ALyric.hasMatch()) << ATry.toStdString();
    const auto Notes = [this] {
        std::vector<int32_t> R;
        for (int32_t I = B().Basic_FindNextNote(0); I >= 0; I = B().Basic_FindNextNote(I + 1)) R.push_back(I);
        return R;
    };
    // The named notes: the first run of as many notes on the score's second line, found in its text.
    OpenPractice(*T);
    const QString AVoice = VoiceNotes();
    const QString ANamed = QString(ASlurred.captured(1)).remove(u' ');
    const qsizetype AAt = AVoice.indexOf(ANamed, AVoice.indexOf(QStringLiteral("|")));
    ASSERT_GE(AAt, 0) << ANamed.toStdString();
    const int32_t AFirstSlurred = int32_t(AVoice.left(AAt).count(QRegularExpression(QStringLiteral("[0-7]"))));
    const int32_t ASlurCount = int32_t(ANamed.count(QRegularExpression(QStringLiteral("[0-7]"))));
    const std::vector<int32_t> ANotes = Notes();
    ASSERT_LT(AFirstSlurred + ASlurCount, int32_t(ANotes.size()));
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(
        ANotes[AFirstSlurred], ANotes[AFirstSlurred + ASlurCount - 1] - ANotes[AFirstSlurred] + 1)));
    Press(QStringLiteral("F4"));
    bool bSlur = false;
    for (int32_t I = 0; I < B().Attach_GetCount(); ++I)
        bSlur = bSlur
            || (B().Attach_IsArc(I) && B().Attach_GetBasicIndex(I) == ANotes[AFirstSlurred]
                && B().Attach_GetBasicIndex2(I) == ANotes[AFirstSlurred + ASlurCount - 1]);
    ASSERT_TRUE(bSlur) << "no slur over the notes named";

    const auto AddVerse = [&](const QString &ALyricText, bool bAuto) {
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(Notes()[0], true));
        OnDialog = [&](QDialog *AForm) {
            auto *F = qobject_cast<TNbx4FormEditLyricVerse *>(AForm);
            ASSERT_NE(F, nullptr);
            if (F->cbAutoRightLocate->isChecked() != bAuto) QTest::mouseClick(F->cbAutoRightLocate, Qt::LeftButton,
                Qt::NoModifier, QPoint(8, F->cbAutoRightLocate->height() / 2));
            EXPECT_EQ(F->cbAutoRightLocate->isChecked(), bAuto);
            TypeInto(F->memLyricsABCText, ALyricText);
            QTest::mouseClick(F->btnOK, Qt::LeftButton);
        };
        Press(QStringLiteral("F8"));
        OnDialog = nullptr;
    };
    AddVerse(ALyric.captured(1), true);
    std::map<int32_t, QString> ASyllables = SyllablesByNote();
    QString AAll;
    for (const auto &[ANote, AText] : ASyllables) AAll += AText;
    EXPECT_EQ(AAll, ALyric.captured(1));
    for (int32_t I = 1; I < ASlurCount; ++I)
        EXPECT_FALSE(ASyllables.count(ANotes[AFirstSlurred + I])) << "slurred note " << I + 1;
    EXPECT_TRUE(ASyllables.count(ANotes[AFirstSlurred])) << "the slur's first note";
    EXPECT_GT(ASyllables.rbegin()->first, ANotes[AFirstSlurred + ASlurCount - 1]) << "the lyric ends before the slur";
    // The syllables the exercise names: the one under the slur and the last one.
    const QRegularExpressionMatch AUnder = QRegularExpression(QStringLiteral("只对一个字“([^”]+)”")).match(ATry);
    const QRegularExpressionMatch ALast = QRegularExpression(QStringLiteral("最后一个字“([^”]+)”")).match(ATry);
    ASSERT_TRUE(AUnder.hasMatch()) << ATry.toStdString();
    ASSERT_TRUE(ALast.hasMatch()) << ATry.toStdString();
    EXPECT_EQ(ASyllables[ANotes[AFirstSlurred]], AUnder.captured(1));
    EXPECT_EQ(ASyllables.rbegin()->second, ALast.captured(1));

    // Manual placing with "/", under the condition the tutorial gives.
    const QRegularExpressionMatch ASlash
        = QRegularExpression(QStringLiteral("[^。\\n]*斜杠 / 手动定位[^。\\n]*")).match(T->Text);
    ASSERT_TRUE(ASlash.hasMatch());
    const bool bAutoForSlash = !ASlash.captured(0).contains(QStringLiteral("不勾选“自动歌词对位”"));
    OpenPractice(*T);
    AddVerse(QStringLiteral("花/儿"), bAutoForSlash);
    const std::map<int32_t, QString> AManual = SyllablesByNote();
    EXPECT_EQ(AManual, (std::map<int32_t, QString> {{Notes()[0], QStringLiteral("花")}, {Notes()[2], QStringLiteral("儿")}}))
        << ASlash.captured(0).toStdString();
}

// The layout tutorial's exercise: the practice score's melody is one line of text; Enter after the
// measure it names breaks it there into two, and F10 then switches the justification, which the
// score's text records.
TEST_F(TutorialTextsTest, TheLayoutExerciseBreaksTheLineWhereItSays)
{
    const std::vector<TTutorial> ATutorials = Tutorials();
    const TTutorial *T = FindTutorial(ATutorials, QStringLiteral("怎样排版"));
    ASSERT_NE(T, nullptr);
    const QString ATry = TryIt(*T);
    const QRegularExpressionMatch AAfter
        = QRegularExpression(QStringLiteral("在第([一二三四五六七八九])小节后按 Enter")).match(ATry);
    ASSERT_TRUE(AAfter.hasMatch()) << ATry.toStdString();
    const int32_t AMeasures = int32_t(QStringLiteral("一二三四五六七八九").indexOf(AAfter.captured(1))) + 1;
    ASSERT_TRUE(ATry.contains(QStringLiteral("再按 F10")));
    // The melody's lines of text.
    const auto VoiceLines = [this] {
        const QString AText = Text();
        const qsizetype AStart = AText.indexOf(QStringLiteral(".Voice")) + 6;
        return AText.mid(AStart, AText.indexOf(QStringLiteral(".Words")) - AStart).split(u'\r', Qt::SkipEmptyParts);
    };
    OpenPractice(*T);
    ASSERT_EQ(VoiceLines().size(), 1);
    int32_t ABarline = -1;
    for (int32_t I = 0, ACount = 0; I < B().Basic_GetCount() && ACount < AMeasures; ++I)
        if (B().Basic_IsBarline(I) && ++ACount == AMeasures) ABarline = I;
    ASSERT_GE(ABarline, 0);
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(ABarline, true));
    const QString ANotes = VoiceNotes();
    Press(QStringLiteral("Enter"));
    EXPECT_EQ(VoiceNotes(), ANotes);
    const QStringList ALines = VoiceLines();
    ASSERT_EQ(ALines.size(), 2) << Text().toStdString();
    EXPECT_EQ(ALines[0].left(ALines[0].indexOf(u'$')).count(u'|'), AMeasures) << ALines[0].toStdString();
    const QString ABefore = Text();
    Press(QStringLiteral("F10"));
    EXPECT_NE(Text(), ABefore);
    for (int32_t m = 0; m < B().Measure_GetCount(); ++m)
        EXPECT_FALSE(B().Measure_IsWithDVError(m)) << "measure " << m + 1;
}

} // namespace TutorialTextsTest_cpp
