// Text typed into the plain text view, then an action outside the view: every action of the main
// window's menus, context menus and tool bars (taken from the window), clicked as the user clicks it,
// with its dialogs closed by OK unchanged, gives the text it gives when the typed text was built just
// before it, and one undo takes back the same step. The build of typed text is one undo step on every
// road (a command, the colouring switched); typed text that does not build stops the action with a
// message and stays; the page's selection follows the typed edit; an export writes the typed notes.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4MidiFileReader.h"
#include "Nbx4TextTestSupport.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QWindow>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace TypedTextGateTest_cpp {

namespace {

const QString cHead = u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"
                      u".Options\r.Title\rTitle = {送别}\r"_qs;
const QString cScore = cHead + u".Voice\r1 1 5 5 | 6 6 5 - |\r.Words\r长 亭 外 古 道 边\r"_qs;
// Two endings; the second's measure is selected.
const QString cVoltaScore = cHead + u".Voice\r1 1 1 1 | 2 2 2 2 |[1. 3 3 3 3 :|[2. 4 4 4 4 |]\r.Words\r长 亭 外 古 道 边\r"_qs;

class TypedTextGateTest : public Nbx4MainWindowTest
{
protected:
    QString FileName;
    QStringList Messages; // the texts of the message boxes shown

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            Messages << R.Text;
            return R.Buttons == mbbOK ? mbrOK : mbrYes;
        });
        // Every form closed with its OK, nothing in it changed; file and print dialogs cancelled.
        TNbx4HMICommon::SetModalAnswerer([](QDialog *AForm) {
            auto *AModal = dynamic_cast<TNbx4FormModal *>(AForm);
            if (!AModal || !AModal->btnOK) {
                AForm->done(mrCancel);
                return AForm->result();
            }
            AForm->show();
            AModal->btnOK->click();
            if (AForm->isVisible()) AForm->done(mrCancel);
            return AForm->result();
        });
        TRkMyUtilsDialogs::SetAnswerer([](QDialog *) { return int(QDialog::Rejected); });
        TRkMyUtilsWindows::SetDesktopLauncher({[](const QUrl &) { return true; }, [](const QString &, const QStringList &) { return true; }});
    }
    void TearDown() override
    {
        TRkMyUtilsDialogs::SetAnswerer({});
        TRkMyUtilsWindows::SetDesktopLauncher({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TRkABCSynRichEdit *Edit() const { return Form->ABCSynRichEdit(); }
    // AText written to a score file and opened in the standard mode, notes AFirst to ALast selected.
    void OpenFile(const QString &AText, int32_t AFirst = 0, int32_t ALast = 2)
    {
        Form->Operation_SetEditMode(emStandard);
        ASSERT_NO_FATAL_FAILURE(OpenAsFile(u"typed.nbxabc"_qs, AText, FileName));
        ASSERT_EQ(Text(), AText);
        TrecNbx4Selection ASelection;
        ASelection.Initialize(TrecNbx4CaretPos_Index::Create(AFirst, false), TrecNbx4CaretPos_Index::Create(ALast, true));
        Form->SetSelection(ASelection);
    }
    // The text tab, plain and taking keys (F1).
    void ToThePlainTextView()
    {
        Form->show();
        Form->PageControl()->setCurrentIndex(1);
        Form->raise();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Edit()->setFocus();
        if (!Edit()->isReadOnly()) return;
        QTest::keyClick(Edit(), Qt::Key_F1);
        ASSERT_FALSE(Edit()->isReadOnly());
    }
    // Keys typed into the view at the end of AAfter.
    void TypeAfter(const QString &AAfter, const QString &AKeys)
    {
        const qsizetype At = Text().indexOf(AAfter);
        ASSERT_GE(At, 0) << AAfter.toStdString();
        Edit()->SetSelection(TRkRange::Create(int32_t(At + AAfter.size()), 0));
        QTest::keyClicks(Edit(), AKeys);
    }
    // The title typed over and a verse typed (its syllable comes before every other attachment).
    void TypeTitleAndVerse()
    {
        ASSERT_NO_FATAL_FAILURE(TypeAfter(u"送别"_qs, u"XY"_qs));
        ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Words\r"_qs, u"W1@1,1: a"_qs));
        QTest::keyClick(Edit(), Qt::Key_Return);
        ASSERT_TRUE(Edit()->HoldsTextNotBuilt());
    }
    QWidget *Focus() const
    {
        if (QApplication::focusWidget()) return QApplication::focusWidget();
        return Form->PageControl()->currentIndex() == 0 ? static_cast<QWidget *>(Form->ScorePanel()) : Edit();
    }
    void CtrlZ() { QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier); }
    QToolButton *ToolButton(const QString &AName) const
    {
        for (QToolButton *AButton : Form->findChildren<QToolButton *>())
            if (AButton->defaultAction() && AButton->defaultAction()->objectName() == AName && AButton->isVisible())
                return AButton;
        return nullptr;
    }

    // ---- Input as the window system sends it: to the window, which hands it to the widget with the
    // focus (a key) or under the pointer (a click), and on to their parents where it is not taken.
    int FStamp = 1000000;
    QWindow *Win() const { return Form->windowHandle(); }
    void SysPress(Qt::Key AKey, Qt::KeyboardModifiers AMods = {}, const QString &AText = {})
    {
        qt_handleKeyEvent(Win(), QEvent::KeyPress, AKey, AMods, AText);
    }
    void SysRelease(Qt::Key AKey, Qt::KeyboardModifiers AMods = {}, const QString &AText = {})
    {
        qt_handleKeyEvent(Win(), QEvent::KeyRelease, AKey, AMods, AText);
    }
    void SysKey(Qt::Key AKey, Qt::KeyboardModifiers AMods = {}, const QString &AText = {})
    {
        SysPress(AKey, AMods, AText);
        SysRelease(AKey, AMods, AText);
    }
    // Text typed key by key; an upper-case letter or a shifted sign with Shift pressed and released
    // around it, as on a real keyboard.
    void SysType(const QString &AText)
    {
        static const QString AShifted = u"~!@#$%^&*()_+{}|:\"<>?"_qs;
        for (const QChar C : AText) {
            const bool bShift = C.isUpper() || AShifted.contains(C);
            const bool bAscii = C.unicode() < 128;
            const Qt::Key AKey = bAscii && C.isLetter() ? Qt::Key(Qt::Key_A + (C.toUpper().unicode() - u'A'))
                : C == u' '                            ? Qt::Key_Space
                : bAscii                               ? Qt::Key(C.unicode())
                                                       : Qt::Key_unknown;
            if (bShift) SysPress(Qt::Key_Shift, Qt::ShiftModifier);
            SysKey(AKey, bShift ? Qt::ShiftModifier : Qt::NoModifier, QString(C));
            if (bShift) SysRelease(Qt::Key_Shift);
        }
    }
    void SysClick(QWidget *AWidget, QPoint APos, Qt::MouseButton AButton = Qt::LeftButton, bool bDouble = false)
    {
        QWindow *AWindow = AWidget->window()->windowHandle();
        ASSERT_NE(AWindow, nullptr);
        const QPointF ALocal = AWidget->mapTo(AWidget->window(), APos);
        const QPointF AGlobal = AWidget->mapToGlobal(APos);
        FStamp += 5000;
        for (int i = 0; i < (bDouble ? 2 : 1); ++i) {
            qt_handleMouseEvent(
                AWindow, ALocal, AGlobal, AButton, AButton, QEvent::MouseButtonPress, Qt::NoModifier, FStamp += 20);
            qt_handleMouseEvent(
                AWindow, ALocal, AGlobal, Qt::NoButton, AButton, QEvent::MouseButtonRelease, Qt::NoModifier, FStamp += 20);
        }
    }
    void SysClickItem(QMenu *AMenu, QAction *AItem)
    {
        ASSERT_TRUE(AMenu && AMenu->isVisible() && AItem);
        SysClick(AMenu, AMenu->actionGeometry(AItem).center());
    }
    // A menu of the menu bar clicked open.
    QMenu *SysOpenMainMenu(const QString &AName)
    {
        QMenuBar *ABar = Form->menuBar();
        for (QAction *AItem : ABar->actions())
            if (AItem->menu() && AItem->menu()->objectName() == AName) {
                SysClick(ABar, ABar->actionGeometry(AItem).center());
                return AItem->menu()->isVisible() ? AItem->menu() : nullptr;
            }
        return nullptr;
    }
    void ClosePopups()
    {
        while (QWidget *APopup = QApplication::activePopupWidget()) APopup->close();
    }
    // A melody item "x" does not build.
    void LetXNotBuild()
    {
        TrecNbx4ABCSectionReaders AReaders = TrecNbx4ABCSectionReaders::Default();
        AReaders.VoiceSymbol = [ADefault = AReaders.VoiceSymbol](
                                   const QString &AText, const TRkRange &ARange, int32_t &AIndex) {
            if (AText.mid(ARange.StartIndex, ARange.Length).startsWith(u'x')) throw std::runtime_error("x");
            return ADefault(AText, ARange, AIndex);
        };
        Edit()->SetSectionReaders(AReaders);
    }
    // The score file opened, the plain text view in front, and text typed into it through the window:
    // the title typed over (text that builds) or an "x" in the melody (text that does not).
    void OpenAndType(bool bBuilds, const QString &AScore = cScore)
    {
        LetXNotBuild();
        ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        const QString AAfter = bBuilds ? u"送别"_qs : u".Voice\r"_qs;
        Edit()->SetSelection(TRkRange::Create(int32_t(Text().indexOf(AAfter) + AAfter.size()), 0));
        SysType(bBuilds ? u"XY"_qs : u"x "_qs);
        ASSERT_TRUE(Edit()->HoldsTextNotBuilt());
        ASSERT_TRUE(Text().contains(bBuilds ? u"送别XY"_qs : u".Voice\rx "_qs)) << Text().toStdString();
    }
    QString FileText(const QString &AFileName) const
    {
        QFile AFile(AFileName);
        if (!AFile.open(QIODevice::ReadOnly)) return u"(unreadable)"_qs;
        QByteArray ABytes = AFile.readAll();
        if (!ABytes.startsWith("\xFF\xFE")) return u"(no mark)"_qs;
        QString AText = QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2);
        return AText.replace(u"\r\n"_qs, u"\r"_qs);
    }
};

// One road to an action as the user takes it: the item of a menu clicked in the open menu, or a
// button of a tool bar clicked.
struct TActionRoad
{
    QString Name;
    QMenu *Menu = nullptr;
    int Index = -1; // in the menu's items as it shows
    QToolButton *Button = nullptr;
};

} // namespace

// After typing in the plain text view, whether the text builds or not: what the user does in the view
// itself (modifier keys, keys the view does not take, a right-click and the items of the view's own
// menu) and the commands that read no score (save, save as, exit, help, the options) build nothing,
// add no undo step and say nothing of the typed text; save writes the text as it stands, typed text
// and all. Every key and click goes through the window as the window system sends it.
TEST_F(TypedTextGateTest, WhatTheViewTakesAndTheCommandsThatReadNoScoreBuildNothing)
{
    int AForms = 0;
    QString ASavedAs;
    const auto CancelEveryForm = [&] {
        TNbx4HMICommon::SetModalAnswerer([&AForms](QDialog *AForm) {
            ++AForms;
            AForm->done(mrCancel);
            return AForm->result();
        });
    };
    QMenu *AViewMenu = Form->FindMenu(u"PopupMenu_ABCText"_qs);
    ASSERT_NE(AViewMenu, nullptr);
    const auto ViewMenuItem = [&](const char *AName) {
        SysClick(Edit()->viewport(), QPoint(60, 40), Qt::RightButton);
        ASSERT_EQ(QApplication::activePopupWidget(), AViewMenu) << "no menu on a right-click in the view";
        SysClickItem(AViewMenu, Form->FindAction(QString::fromLatin1(AName)));
    };
    const auto MainMenuItem = [&](const char *AMenu, const char *AItem) {
        QMenu *AOpen = SysOpenMainMenu(QString::fromLatin1(AMenu));
        ASSERT_NE(AOpen, nullptr) << AMenu;
        SysClickItem(AOpen, Form->FindAction(QString::fromLatin1(AItem)));
    };
    struct Row
    {
        const char *Name;
        std::function<void()> Do;
        int Messages = 0; // message boxes the action shows of its own
        int Forms = 0; // dialogs it opens (cancelled)
        bool bSaves = false; // writes the open file
    };
    const Row Rows[] = {
        {"Shift pressed and released", [&] { SysPress(Qt::Key_Shift, Qt::ShiftModifier); SysRelease(Qt::Key_Shift); }},
        {"Ctrl pressed and released", [&] { SysPress(Qt::Key_Control, Qt::ControlModifier); SysRelease(Qt::Key_Control); }},
        {"Alt pressed and released", [&] { SysPress(Qt::Key_Alt, Qt::AltModifier); SysRelease(Qt::Key_Alt); }},
        {"Esc", [&] { SysKey(Qt::Key_Escape); }},
        {"Insert", [&] { SysKey(Qt::Key_Insert); }},
        {"Ctrl+J, a key of no command", [&] { SysKey(Qt::Key_J, Qt::ControlModifier); }},
        {"a right-click in the view", [&] {
             SysClick(Edit()->viewport(), QPoint(60, 40), Qt::RightButton);
             EXPECT_EQ(QApplication::activePopupWidget(), AViewMenu) << "no menu on a right-click in the view";
         }},
        {"the view's menu: 复制", [&] { ViewMenuItem("mnuPopABCText_Copy"); }},
        {"the view's menu: 格式化代码", [&] { ViewMenuItem("mnuPopABCText_ReformatABCText"); }, 1},
        {"Ctrl+S", [&] { SysKey(Qt::Key_S, Qt::ControlModifier); }, 0, 0, true},
        {"the tool bar's Save", [&] {
             QToolButton *ASave = ToolButton(u"tbtnSave"_qs);
             ASSERT_NE(ASave, nullptr);
             SysClick(ASave, ASave->rect().center());
         }, 0, 0, true},
        {"文件 > 另存为…", [&] { MainMenuItem("mnuFile", "mnuSaveAs"); }},
        {"文件 > 退出, its question cancelled", [&] { MainMenuItem("mnuFile", "mnuExit"); }, 0, 1},
        {"帮助 > 关于", [&] { MainMenuItem("mnuHelp", "mnuAbout"); }, 0, 1},
        {"Alt+F12, the options", [&] { SysKey(Qt::Key_F12, Qt::AltModifier); }, 0, 1},
    };
    for (const bool bBuilds : {true, false})
        for (const Row &ARow : Rows) {
            SCOPED_TRACE(std::string(ARow.Name) + (bBuilds ? " (text that builds)" : " (text that does not build)"));
            ASSERT_NO_FATAL_FAILURE(OpenAndType(bBuilds));
            CancelEveryForm();
            ASavedAs = Dir.filePath(u"saved-as.nbxabc"_qs);
            QFile::remove(ASavedAs);
            TRkMyUtilsDialogs::SetAnswerer([&ASavedAs](QDialog *ADialog) {
                auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
                if (!AFileDialog) return int(QDialog::Rejected);
                AFileDialog->selectFile(ASavedAs);
                return int(QDialog::Accepted);
            });
            const QString ATyped = Text();
            const int64_t ABuilds = Edit()->BuildCount();
            const int32_t ASteps = Snapshots();
            Messages.clear();
            AForms = 0;
            ARow.Do();
            ClosePopups();
            EXPECT_EQ(Edit()->BuildCount(), ABuilds) << "the score was built";
            EXPECT_EQ(Snapshots(), ASteps) << "an undo step was stored";
            EXPECT_EQ(Messages.size(), ARow.Messages) << Messages.join(u"|"_qs).toStdString();
            EXPECT_EQ(AForms, ARow.Forms);
            EXPECT_EQ(Text().toStdString(), ATyped.toStdString());
            EXPECT_TRUE(Edit()->HoldsTextNotBuilt());
            EXPECT_EQ(Form->PageControl()->currentIndex(), 1);
            EXPECT_TRUE(Form->isVisible());
            if (ARow.bSaves) {
                EXPECT_EQ(FileText(FileName).toStdString(), ATyped.toStdString());
                EXPECT_FALSE(Edit()->IsModified());
            }
            if (QString(QLatin1String(ARow.Name)).contains(u"另存为"_qs))
                EXPECT_EQ(FileText(ASavedAs).toStdString(), ATyped.toStdString());
        }
}

// After typing in the plain text view, each action that reads the score, twice: on text that builds
// the typed text is built once (one undo step) and the action works on it; on text that does not
// build the action is refused with the message both times, and the typed text stays in the view.
TEST_F(TypedTextGateTest, AnActionThatReadsTheScoreBuildsTheTypedTextOrIsRefusedEveryTime)
{
    QStringList AForms; // the dialogs shown, each closed by Cancel, with the texts they showed
    TNbx4HMICommon::SetModalAnswerer([&AForms](QDialog *AForm) {
        QString AShown = AForm->objectName();
        for (const QLineEdit *AField : AForm->findChildren<QLineEdit *>()) AShown += u"|"_qs + AField->text();
        for (const QPlainTextEdit *AField : AForm->findChildren<QPlainTextEdit *>())
            AShown += u"|"_qs + AField->toPlainText();
        AForms << AShown;
        AForm->done(mrCancel);
        return AForm->result();
    });
    struct Row
    {
        const char *Name;
        std::function<void()> Do;
        std::function<bool()> Done; // what the action did, on text that builds
        bool bChangesDocument = false;
    };
    const Row Rows[] = {
        {"a click on the 乐谱 tab",
            [&] {
                QTabBar *ATabs = Form->PageControl()->tabBar();
                SysClick(ATabs, ATabs->tabRect(0).center());
            },
            [&] { return Form->PageControl()->currentIndex() == 0; }},
        {"the view's menu: 查看乐谱",
            [&] {
                SysClick(Edit()->viewport(), QPoint(60, 40), Qt::RightButton);
                auto *AMenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(AMenu, nullptr) << "no menu on a right-click in the view";
                SysClickItem(AMenu, Form->FindAction(u"mnuPopABCText_ViewScore"_qs));
            },
            [&] { return Form->PageControl()->currentIndex() == 0; }},
        {"the tool bar's 5",
            [&] {
                QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
                ASSERT_NE(AFive, nullptr);
                SysClick(AFive, AFive->rect().center());
            },
            [&] { return Text().contains(u"送别XY"_qs); }, true},
        {"统计… chosen by keys in the menu Alt+F opened",
            [&] {
                SysKey(Qt::Key_F, Qt::AltModifier, u"f"_qs);
                auto *AMenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(AMenu, nullptr) << "Alt+F opened no menu";
                QAction *AInfo = Form->FindAction(u"mnuShowDocInfo"_qs);
                for (int i = 0; i < 40 && AMenu->activeAction() != AInfo; ++i) SysKey(Qt::Key_Down);
                ASSERT_EQ(AMenu->activeAction(), AInfo);
                SysKey(Qt::Key_Return);
            },
            [&] { return AForms.size() == 1; }},
        {"F11 pressed in the view",
            [&] { SysKey(Qt::Key_F11); },
            [&] { return AForms.size() == 1 && AForms[0].contains(u"送别XY"_qs); }},
        {"a double click on the status bar",
            [&] {
                QStatusBar *ABar = Form->statusBar();
                SysClick(ABar, QPoint(ABar->width() / 2, ABar->height() / 2), Qt::LeftButton, true);
            },
            [&] { return AForms.size() == 1; }},
    };
    for (const Row &ARow : Rows)
        for (const bool bBuilds : {true, false}) {
            SCOPED_TRACE(std::string(ARow.Name) + (bBuilds ? " (text that builds)" : " (text that does not build)"));
            ASSERT_NO_FATAL_FAILURE(OpenAndType(bBuilds));
            const QString ATyped = Text();
            const int32_t ASteps = Snapshots();
            for (int ATime = 1; ATime <= 2; ++ATime) {
                SCOPED_TRACE(ATime == 1 ? "the first time" : "the second time");
                Messages.clear();
                AForms.clear();
                if (ATime == 2 && bBuilds && Form->PageControl()->currentIndex() == 0) break;
                const QString ABefore = Text();
                ARow.Do();
                ClosePopups();
                if (bBuilds) {
                    EXPECT_TRUE(ARow.Done()) << AForms.join(u" / "_qs).toStdString() << " " << Text().toStdString();
                    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u"|"_qs).toStdString();
                    EXPECT_FALSE(Edit()->HoldsTextNotBuilt());
                    // The typed text is one step, the action's change another.
                    EXPECT_EQ(Snapshots(), ASteps + 1 + (ARow.bChangesDocument ? ATime : 0));
                    if (ARow.bChangesDocument)
                        EXPECT_NE(Text(), ABefore);
                    else
                        EXPECT_EQ(Text(), ABefore);
                } else {
                    ASSERT_EQ(Messages.size(), 1) << Messages.join(u"|"_qs).toStdString();
                    EXPECT_TRUE(Messages[0].contains(u"无法编译"_qs)) << Messages[0].toStdString();
                    EXPECT_TRUE(AForms.isEmpty()) << AForms.join(u" / "_qs).toStdString();
                    EXPECT_EQ(Text().toStdString(), ATyped.toStdString());
                    EXPECT_EQ(Form->PageControl()->currentIndex(), 1);
                    EXPECT_TRUE(Edit()->HoldsTextNotBuilt());
                }
            }
        }
}

// The page's caret, selection and highlight after typed text is built, then an action that reads
// the score (统计…, which changes nothing). A caret is never cleared: where its note was typed over it
// stands at the note typed in its place. A selection or highlight follows its symbols through the
// user's edits and is cleared, with a message naming it, only where the user typed over its own
// symbols; the action is then not done.
TEST_F(TypedTextGateTest, TheCaretSelectionAndHighlightFollowTheEditTheUserMade)
{
    int AForms = 0;
    TNbx4HMICommon::SetModalAnswerer([&AForms](QDialog *AForm) {
        ++AForms;
        AForm->done(mrCancel);
        return AForm->result();
    });
    // The voice: 1 1 5 5 | 6 6 5 - | (basic symbols 0 to 9).
    const int32_t AVoice = int32_t(cScore.indexOf(u".Voice\r"_qs)) + 7;
    const int32_t AWords = int32_t(cScore.indexOf(u".Words\r"_qs)) + 7;
    struct Row
    {
        const char *Name;
        TNbx4EditMode Mode;
        int32_t SelFirst, SelLast; // the selected notes; SelLast < 0: the caret left of SelFirst
        int32_t Lyric; // the highlighted syllable (its place in the verse), -1 for none
        int32_t Note; // the highlighted note, -1 for none
        int32_t TypedAt, TypedOver; // where in the score the user typed, over how many characters
        const char16_t *Typed;
        int32_t ExpFirst, ExpLast; // the selection after; ExpLast < 0: the caret left of ExpFirst
        int32_t ExpLyric;
        const char16_t *Message; // a part of the message, or null for none
    };
    const int32_t ATitle = int32_t(cScore.indexOf(u"送别"_qs)) + 2;
    const Row Rows[] = {
        {"caret, the title typed", emStandard, 2, -1, -1, -1, ATitle, 0, u"XY", 2, -1, -1, nullptr},
        {"caret, its note typed over", emStandard, 2, -1, -1, -1, AVoice + 4, 1, u"3", 2, -1, -1, nullptr},
        {"selection, notes typed before it", emStandard, 2, 3, -1, -1, AVoice, 0, u"3 3 | ", 5, 6, -1, nullptr},
        {"selection, 5 5 typed just before it", emStandard, 2, 3, -1, -1, AVoice + 4, 0, u"5 5 ", 4, 5, -1, nullptr},
        {"selection, 5 5 typed just after it", emStandard, 2, 3, -1, -1, AVoice + 7, 0, u" 5 5", 2, 3, -1, nullptr},
        {"selection, a selected note typed over", emStandard, 2, 3, -1, -1, AVoice + 6, 1, u"3", 3, -1, -1,
            u"选中的符号，选区"},
        {"a lyric highlighted, the title typed", emExtend, 0, -1, 1, -1, ATitle, 0, u"XY", 0, -1, 1, nullptr},
        {"a lyric highlighted, a syllable typed before it", emExtend, 0, -1, 1, -1, AWords, 0, u"啊 ", 0, -1, 2, nullptr},
        {"a lyric highlighted and typed over", emExtend, 0, -1, 1, -1, AWords + 2, 1, u"停", 0, -1, -1,
            u"高亮的符号，高亮"},
        {"a note highlighted, the title typed", emExtend, 0, -1, -1, 2, ATitle, 0, u"XY", 0, -1, -1, nullptr},
        {"a note highlighted and typed over", emExtend, 0, -1, -1, 2, AVoice + 4, 1, u"6", 0, -1, -1,
            u"高亮的符号，高亮"},
    };
    for (const Row &ARow : Rows) {
        SCOPED_TRACE(ARow.Name);
        LetXNotBuild();
        ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
        Form->Operation_SetEditMode(ARow.Mode);
        if (ARow.SelLast >= 0) {
            TrecNbx4Selection ASelection;
            ASelection.Initialize(
                TrecNbx4CaretPos_Index::Create(ARow.SelFirst, false), TrecNbx4CaretPos_Index::Create(ARow.SelLast, true));
            Form->SetSelection(ASelection);
        } else
            Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(ARow.SelFirst, false));
        // The syllables are the lyric attachments in their order.
        const auto LyricAttach = [this](int32_t ANth) {
            for (int32_t i = 0; i < B().Attach_GetCount(); ++i)
                if (B().Attach_IsLyric(i) && ANth-- == 0) return i;
            return -1;
        };
        if (ARow.Lyric >= 0 || ARow.Note >= 0) {
            TrecNbx4Highlight AHighlight;
            if (ARow.Lyric >= 0)
                AHighlight.InitializeToAttach(LyricAttach(ARow.Lyric));
            else
                AHighlight.InitializeToBasic(ARow.Note);
            Form->SetHighlight(AHighlight);
            ASSERT_FALSE(B().Highlight_IsEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        Edit()->SetSelection(TRkRange::Create(ARow.TypedAt, ARow.TypedOver));
        SysType(QString::fromUtf16(ARow.Typed));
        Messages.clear();
        AForms = 0;
        QMenu *AFile = SysOpenMainMenu(u"mnuFile"_qs);
        ASSERT_NE(AFile, nullptr);
        SysClickItem(AFile, Form->FindAction(u"mnuShowDocInfo"_qs));
        ClosePopups();
        ASSERT_FALSE(Edit()->HoldsTextNotBuilt());
        if (ARow.Message) {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].contains(QString::fromUtf16(ARow.Message))) << Messages[0].toStdString();
            EXPECT_EQ(AForms, 0) << "the action was done";
        } else {
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u"|"_qs).toStdString();
            EXPECT_EQ(AForms, 1);
        }
        const TrecNbx4Selection ASelection = Form->GetSelection();
        if (ARow.ExpLast >= 0) {
            EXPECT_EQ(ASelection.GetBasicIndexRange().StartIndex, ARow.ExpFirst);
            EXPECT_EQ(ASelection.GetBasicIndexRange().Length, ARow.ExpLast - ARow.ExpFirst + 1);
        } else {
            EXPECT_TRUE(ASelection.IsEmpty());
            EXPECT_EQ(ASelection.GetCaretRightPos(), ARow.ExpFirst);
        }
        if (ARow.ExpLyric >= 0)
            EXPECT_EQ(B().Highlight_GetAttachIndex(), LyricAttach(ARow.ExpLyric));
        else if (ARow.Note >= 0 && !ARow.Message)
            EXPECT_EQ(B().InternalStatus.Highlight.BasicIndex, ARow.Note);
        else
            EXPECT_TRUE(B().Highlight_IsEmpty());
        // The message comes once.
        Messages.clear();
        SysClickItem(SysOpenMainMenu(u"mnuFile"_qs), Form->FindAction(u"mnuShowDocInfo"_qs));
        ClosePopups();
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u"|"_qs).toStdString();
    }
}

// A verse line typed with a real Shift press for every upper-case letter and sign, then the tool
// bar's 5: one undo step takes back the 5, one more the whole typed line.
TEST_F(TypedTextGateTest, ALineTypedWithShiftPressesIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    const int32_t AWords = int32_t(Text().indexOf(u".Words\r"_qs)) + 7;
    Edit()->SetSelection(TRkRange::Create(AWords, 0));
    const int64_t ABuilds = Edit()->BuildCount();
    SysType(u"W1@1,1: Ab Cd"_qs);
    SysKey(Qt::Key_Return, {}, u"\r"_qs);
    EXPECT_EQ(Edit()->BuildCount(), ABuilds) << "typing built the score";
    const QString ATyped = Text();
    ASSERT_TRUE(ATyped.contains(u".Words\rW1@1,1: Ab Cd\r"_qs)) << ATyped.toStdString();
    QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
    ASSERT_NE(AFive, nullptr);
    SysClick(AFive, AFive->rect().center());
    ASSERT_NE(Text(), ATyped);
    CtrlZ();
    EXPECT_EQ(Text().toStdString(), ATyped.toStdString());
    CtrlZ();
    EXPECT_EQ(Text().toStdString(), cScore.toStdString());
}

// Every action of the window, each on two scores: the title and the notes typed into the plain text
// view and built by the redraw before the action, and the same typed just before the action. The
// text after the action and after one undo must be the same on both.
TEST_F(TypedTextGateTest, EveryActionOfTheWindowWorksOnTheTypedScore)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cVoltaScore, 15, 18));
    std::vector<TActionRoad> Roads;
    std::set<QAction *> Seen;
    const auto Usable = [&Seen](QAction *A) {
        return A && !A->isSeparator() && !A->menu() && A->isVisible() && !Seen.count(A);
    };
    for (QMenu *AMenu : Form->findChildren<QMenu *>()) {
        // A menu fills its items as it opens.
        AMenu->popup(QPoint(0, 0));
        const QList<QAction *> AActions = AMenu->actions();
        for (int i = 0; i < AActions.size(); ++i)
            if (Usable(AActions[i])) {
                Seen.insert(AActions[i]);
                Roads.push_back({AActions[i]->objectName() + u" ("_qs + AActions[i]->text() + u")"_qs, AMenu, i});
            }
        AMenu->close();
    }
    for (QToolButton *AButton : Form->findChildren<QToolButton *>())
        // A button that only drops its menu is that menu's road.
        if (AButton->isVisible() && Usable(AButton->defaultAction())
            && !(AButton->menu() && AButton->popupMode() == QToolButton::InstantPopup)) {
            Seen.insert(AButton->defaultAction());
            Roads.push_back({AButton->defaultAction()->objectName(), nullptr, -1, AButton});
        }
    ASSERT_GT(Roads.size(), 100u);

    const auto Run = [this](const TActionRoad &ARoad) {
        if (ARoad.Button) {
            QTest::mouseClick(ARoad.Button, Qt::LeftButton);
            return;
        }
        ARoad.Menu->popup(Form->mapToGlobal(QPoint(20, 20)));
        const QList<QAction *> AActions = ARoad.Menu->actions();
        if (ARoad.Index < AActions.size() && AActions[ARoad.Index]->isEnabled()) {
            const QRect R = ARoad.Menu->actionGeometry(AActions[ARoad.Index]);
            QTest::mouseClick(ARoad.Menu, Qt::LeftButton, {}, R.center());
        }
        ARoad.Menu->close();
    };
    const auto Undo = [this] { Form->FindAction(u"mnuUndo"_qs)->trigger(); };
    for (const TActionRoad &ARoad : Roads) {
        SCOPED_TRACE(ARoad.Name.toStdString());
        // Typed, built by the redraw, then the action.
        ASSERT_NO_FATAL_FAILURE(OpenFile(cVoltaScore, 15, 18));
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeTitleAndVerse());
        ASSERT_TRUE(Form->BuildTextTypedInView());
        Run(ARoad);
        const QString AExpected = Text();
        Undo();
        const QString AExpectedUndone = Text();

        // Typed, then the action at once.
        ASSERT_NO_FATAL_FAILURE(OpenFile(cVoltaScore, 15, 18));
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeTitleAndVerse());
        Run(ARoad);
        EXPECT_EQ(Text().toStdString(), AExpected.toStdString());
        // The view's own paste is typing: with text typed just before it, the two are one step.
        if (ARoad.Name.startsWith(u"mnuPopABCText_Paste"_qs)) continue;
        Undo();
        EXPECT_EQ(Text().toStdString(), AExpectedUndone.toStdString());
        while (QWidget *APopup = QApplication::activePopupWidget()) APopup->close();
    }
}


// Each build of typed text is one undo step, whichever road built it: a command, the colouring
// switched on (F1) before the command or before the undo. The keys and clicks of the user throughout.
TEST_F(TypedTextGateTest, EachBuildOfTypedTextIsOneUndoStep)
{
    struct Row
    {
        const char *Name;
        bool bNoteOnThePage; // a note typed on the page first
        bool bF1BeforeCommand; // the colouring on after typing, before the command
        bool bCommand; // the tool bar's 5 after typing
    };
    const QString ATyped = QString(cScore).replace(u"送别"_qs, u"送别XY"_qs);
    const Row Rows[] = {
        {"XY typed, the tool bar's 5", false, false, true},
        {"XY typed, F1, the tool bar's 5", false, true, true},
        {"a note on the page, XY typed, F1, then undo", true, true, false},
    };
    for (const Row &ARow : Rows) {
        SCOPED_TRACE(ARow.Name);
        ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
        QString ABeforeTyping = cScore;
        if (ARow.bNoteOnThePage) {
            Form->PageControl()->setCurrentIndex(0);
            Form->ScorePanel()->setFocus();
            QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
            ABeforeTyping = Text();
            ASSERT_NE(ABeforeTyping, cScore);
        }
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeAfter(u"送别"_qs, u"XY"_qs));
        const QString ATypedNow = Text();
        if (ARow.bF1BeforeCommand) {
            QTest::keyClick(Edit(), Qt::Key_F1);
            ASSERT_TRUE(Edit()->isReadOnly());
        }
        // The steps back, the newest first.
        std::vector<QString> ASteps = {ATypedNow, ABeforeTyping};
        if (ARow.bNoteOnThePage) ASteps.push_back(cScore);
        if (ARow.bCommand) {
            QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
            ASSERT_NE(AFive, nullptr);
            QTest::mouseClick(AFive, Qt::LeftButton);
            ASSERT_TRUE(Text().contains(u"送别XY"_qs));
            ASSERT_NE(Text(), ATypedNow);
            ASteps.insert(ASteps.begin(), Text());
        }
        // Ctrl+Z, Ctrl+Shift+Z, then Ctrl+Z back to the start, one step each.
        CtrlZ();
        EXPECT_EQ(Text().toStdString(), ASteps[1].toStdString());
        QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Text().toStdString(), ASteps[0].toStdString());
        for (size_t i = 1; i < ASteps.size(); ++i) {
            CtrlZ();
            EXPECT_EQ(Text().toStdString(), ASteps[i].toStdString()) << i;
        }
    }
}

// Typed text that does not build: the tool bar's 5 does nothing, a message box says why, the typed
// text stays; one Ctrl+Z takes it back. And a replacement refused on text typed since the last build
// (the safety net behind the gate) says so.
TEST_F(TypedTextGateTest, TypedTextThatDoesNotBuildStopsTheActionAndSaysWhy)
{
    // A melody item "x" does not build.
    TrecNbx4ABCSectionReaders AReaders = TrecNbx4ABCSectionReaders::Default();
    AReaders.VoiceSymbol = [ADefault = AReaders.VoiceSymbol](const QString &AText, const TRkRange &ARange, int32_t &AIndex) {
        if (AText.mid(ARange.StartIndex, ARange.Length).startsWith(u'x')) throw std::runtime_error("x");
        return ADefault(AText, ARange, AIndex);
    };
    Edit()->SetSectionReaders(AReaders);
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Voice\r"_qs, u"x "_qs));
    const QString ATyped = Text();
    QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
    ASSERT_NE(AFive, nullptr);
    Messages.clear();
    QTest::mouseClick(AFive, Qt::LeftButton);
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u"|"_qs).toStdString();
    EXPECT_TRUE(Messages[0].contains(u"无法编译"_qs)) << Messages[0].toStdString();
    EXPECT_EQ(Text(), ATyped);
    EXPECT_EQ(Form->PageControl()->currentIndex(), 1);
    CtrlZ();
    EXPECT_EQ(Text().toStdString(), cScore.toStdString());

    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u"送别"_qs, u"XY"_qs));
    Messages.clear();
    EXPECT_FALSE(Edit()->ReplaceText(TNbx4ABCTextReplaceItems {TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), u"// a"_qs}}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"没有执行"_qs)) << Messages[0].toStdString();
}


// The page's selection follows the symbols it was on when notes are typed before them in the text
// view: the tool bar's paste, which a selection refuses, is refused as on the score without the
// typed notes, and the same notes stay selected. A note typed over drops the selection on it: the
// action after it does nothing, and a message says so.
TEST_F(TypedTextGateTest, ThePagesSelectionFollowsTheTypedEdit)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_TRUE(Form->Operation_Clipboard_Copy());
    TrecNbx4Selection ASelection;
    ASelection.Initialize(TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(2, true));
    Form->SetSelection(ASelection);
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Voice\r"_qs, u"3 3 3 3 | "_qs));
    const QString ATyped = Text();
    QToolButton *APaste = ToolButton(u"tbtnToolBarModeStandard_Buttons_Paste"_qs);
    ASSERT_NE(APaste, nullptr);
    QTest::mouseClick(APaste, Qt::LeftButton);
    EXPECT_EQ(Text().toStdString(), ATyped.toStdString());
    const TRkRange ASelected = Form->GetSelection().GetBasicIndexRange();
    EXPECT_EQ(ASelected.StartIndex, 5);
    EXPECT_EQ(ASelected.Length, 3);

    // The second selected note typed over.
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    const int32_t ASecond = int32_t(Text().indexOf(u"1 1 5 5"_qs)) + 2;
    Edit()->SetSelection(TRkRange::Create(ASecond, 1));
    QTest::keyClicks(Edit(), u"6"_qs);
    const QString ATypedOver = Text();
    Messages.clear();
    QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
    ASSERT_NE(AFive, nullptr);
    QTest::mouseClick(AFive, Qt::LeftButton);
    EXPECT_EQ(Text().toStdString(), ATypedOver.toStdString());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"选区"_qs)) << Messages[0].toStdString();
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
}


// Notes typed into an empty melody, then the main menu's MIDI export clicked in its menu: the file
// holds the typed notes.
TEST_F(TypedTextGateTest, AnExportWritesTheTypedNotes)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cHead + u".Voice\r\r.Words\r"_qs));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Voice\r"_qs, u"1 2 3 4 |"_qs));
    const QString AOut = Dir.filePath(u"typed.mid"_qs);
    TRkMyUtilsDialogs::SetAnswerer([&AOut](QDialog *ADialog) {
        auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
        if (!AFileDialog) return int(QDialog::Rejected);
        AFileDialog->selectFile(AOut);
        return int(QDialog::Accepted);
    });
    QAction *AExport = Form->FindAction(u"mnuExportMidi"_qs);
    ASSERT_NE(AExport, nullptr);
    QMenu *AMenu = nullptr;
    for (QMenu *ACandidate : Form->findChildren<QMenu *>())
        if (ACandidate->actions().contains(AExport)) AMenu = ACandidate;
    ASSERT_NE(AMenu, nullptr);
    AMenu->popup(Form->mapToGlobal(QPoint(20, 20)));
    QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(AExport).center());
    QFile AFile(AOut);
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly)) << Messages.join(u"|"_qs).toStdString();
    const TReadMidiFile AMidi = ReadMidiFileBytes(AFile.readAll());
    ASSERT_TRUE(AMidi.Ok);
    int ANotes = 0;
    for (const auto &ATrack : AMidi.Tracks)
        for (const TReadMidiEvent &E : ATrack) ANotes += E.IsNoteOn() ? 1 : 0;
    EXPECT_EQ(ANotes, 4);
}


// Syllables typed into the text view, then a new voice edited in place from the tool bar's voice
// menu: the pad edits the new voice (the one highlighted, its melody blank), over the page.
TEST_F(TypedTextGateTest, ANewVoiceEditedInPlaceIsTheNewOneOnThePage)
{
    const QString AVoice = u"Branch@@9(0.00,-3.50) = False, 4, 4, 0, {7 3 |}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, False"_qs;
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore + u".Attachments\r"_qs + AVoice + u"\r"_qs, 1, 1));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u"道 边"_qs, u" mo mo"_qs));
    int APads = 0;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        auto *APad = dynamic_cast<TNbx4FormWithinSymbolEdit_AttachBranch *>(AForm);
        if (!APad) {
            AForm->done(mrCancel);
            return AForm->result();
        }
        ++APads;
        EXPECT_EQ(Form->PageControl()->currentIndex(), 0);
        const TRkRange AHighlighted = B().Highlight_GetABCTextRange();
        EXPECT_TRUE(Text().mid(AHighlighted.StartIndex, AHighlighted.Length).contains(u"{(  )}"_qs))
            << Text().mid(AHighlighted.StartIndex, AHighlighted.Length).toStdString();
        AForm->done(mrCancel);
        return AForm->result();
    });
    QAction *AAdd = Form->FindAction(u"DropdownMenu_AttachBranch_AddWithinSymbolEdit"_qs);
    ASSERT_NE(AAdd, nullptr);
    QMenu *AMenu = nullptr;
    for (QMenu *ACandidate : Form->findChildren<QMenu *>())
        if (ACandidate->actions().contains(AAdd)) AMenu = ACandidate;
    ASSERT_NE(AMenu, nullptr);
    AMenu->popup(Form->mapToGlobal(QPoint(20, 20)));
    QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(AAdd).center());
    EXPECT_EQ(APads, 1);
    EXPECT_TRUE(Text().contains(u"道 边 mo mo"_qs));
    EXPECT_TRUE(Text().contains(u"{7 3 |}"_qs));
}

} // namespace TypedTextGateTest_cpp
