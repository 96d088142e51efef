// Menu keys on the real main window offscreen: real main-menu keys in every window of the program but
// not under a modal dialog, reminder keys on the drop-down and context menus that never fire, the text
// view's own menu keys before the main menu's, which context menu the views carry, and the text
// drop-down menu.

#include "MyUtils.Windows.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ShortcutsTest_cpp {

namespace {

const QString cSong
    = QStringLiteral("// score\r.Options\r.Fonts\r.Title\r.Voice\r1 2 3 5 | 5 3 2 1 |\r.Words\r.Attachments\r.Page\r");

class ShortcutsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TrecRkMessageBoxRequest> Boxes;
    TRkMessageBoxResult Answer = mbrOK;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Boxes.push_back(ARequest);
            return Answer;
        });
        Open(cSong);
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->ScorePanel()->setFocus();
    }
    // A stand-in item of another menu, made as the owner of that menu would make it.
    QAction *Item(const char *AMenu, const char *AName, const QString &AKey = QString())
    {
        QAction *AAction = Form->NamedAction(QString::fromLatin1(AName));
        AAction->setText(QStringLiteral("item"));
        if (!AKey.isEmpty()) AAction->setShortcut(QKeySequence::fromString(AKey));
        Form->NamedMenu(QString::fromLatin1(AMenu))->addAction(AAction);
        return AAction;
    }
    QWidget *Box() const { return Form->ScorePanel()->PaintBox; }
};

} // namespace

TEST_F(ShortcutsTest, MainMenuKeysAreRealAndTheOthersAreRemindersAfterATab)
{
    struct TCase
    {
        const char *Name;
        const char *Key;
        bool bReal;
    };
    const TCase Cases[] = {{"mnuRedo", "Ctrl+Shift+Z", true}, {"mnuSaveAs", "Ctrl+Shift+S", true},
        {"mnuSetHorzSpacingFavoriteToSameGap", "Ctrl+Alt+7", true},
        {"DropdownMenu_Notes_Accidental_Flat", "Shift+3", false}, {"DropdownMenu_Barlines_Dashed", "\\", false},
        {"DropdownMenu_Notes_Up8th", "`", false}, {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", "1", false},
        {"mnuPopExtend_Brace_AddVertLine", "I", false},
        {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", "Space", false},
        {"DropdownMenu_Text_AddBarNumber_Caret", "Ctrl+Shift+B", false}};
    for (const TCase &C : Cases) {
        const QAction *AAction = Form->FindAction(QString::fromLatin1(C.Name));
        ASSERT_NE(AAction, nullptr) << C.Name;
        const QKeySequence AKey = QKeySequence::fromString(QString::fromLatin1(C.Key));
        if (C.bReal) {
            EXPECT_EQ(AAction->shortcut(), AKey) << C.Name;
            EXPECT_EQ(AAction->shortcutContext(), Qt::ApplicationShortcut) << C.Name;
            EXPECT_TRUE(TFormNbx4Main::ReminderKey(AAction).isEmpty()) << C.Name;
        } else {
            EXPECT_TRUE(AAction->shortcut().isEmpty()) << C.Name;
            EXPECT_EQ(TFormNbx4Main::ReminderKey(AAction), AKey.toString(QKeySequence::NativeText)) << C.Name;
        }
    }
    // Run again (the lead's merge order may run it after more menus were filled): one reminder, the
    // caption kept.
    Form->FindAction(QStringLiteral("DropdownMenu_Text_AddBarNumber_Caret"))
        ->setText(QStringLiteral("添加小节序号-单独\tCtrl+Shift+B"));
    Form->SetShortCut();
    EXPECT_EQ(Form->FindAction(QStringLiteral("DropdownMenu_Text_AddBarNumber_Caret"))->text(),
        QStringLiteral("添加小节序号-单独\t")
            + QKeySequence(QStringLiteral("Ctrl+Shift+B")).toString(QKeySequence::NativeText));
}

TEST_F(ShortcutsTest, KeysOnDropdownAndContextMenusNeverFire)
{
    // A digit on an extend-menu item, and a real key another road put on a drop-down item.
    QAction *AComma = Item("PopupMenu_ExtendMode", "mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao");
    QAction *AMeter = Item("DropdownMenu_Meters", "DropdownMenu_Meters_2_4", QStringLiteral("Ctrl+2"));
    // The same kind of item that also sits in the main menu keeps its real key.
    QMenu *AMain = Form->menuBar()->addMenu(QStringLiteral("main"));
    QAction *AShared = Item("PopupMenu_StandardMode", "mnuSharedWithMainMenu", QStringLiteral("Ctrl+Shift+F9"));
    AShared->setShortcutContext(Qt::ApplicationShortcut);
    AMain->addAction(AShared);
    Form->SetShortCut();
    EXPECT_TRUE(AMeter->shortcut().isEmpty());
    EXPECT_EQ(
        TFormNbx4Main::ReminderKey(AMeter), QKeySequence(QStringLiteral("Ctrl+2")).toString(QKeySequence::NativeText));
    EXPECT_EQ(AShared->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F9")));

    QSignalSpy ACommaRuns(AComma, &QAction::triggered), AMeterRuns(AMeter, &QAction::triggered),
        ASharedRuns(AShared, &QAction::triggered);
    ASSERT_TRUE(Form->Operation_SetEditMode(emExtend));
    QTest::keyClick(Form->ScorePanel(), Qt::Key_1);
    ASSERT_TRUE(Form->Operation_SetEditMode(emStandard));
    const QString ABefore = Text();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(Form->ScorePanel(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ACommaRuns.count(), 0);
    EXPECT_EQ(AMeterRuns.count(), 0);
    EXPECT_EQ(ASharedRuns.count(), 1);
    // Ctrl+2 went on to the standard mode's key table: a 2/4 meter at the caret.
    EXPECT_NE(Text(), ABefore);
}

TEST_F(ShortcutsTest, AHiddenMainMenuKeyWorksInEveryWindowButNotUnderAModalDialog)
{
    QAction *ANormal = Form->FindAction(QStringLiteral("mnuSetHorzSpacingFavoriteToNormal"));
    ASSERT_NE(ANormal, nullptr);
    EXPECT_FALSE(ANormal->menu());
    QSignalSpy ARuns(ANormal, &QAction::triggered);

    // In the page view: one snapshot with the spacing written into the options.
    const int32_t ASnapshots = Snapshots();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ARuns.count(), 1);
    EXPECT_EQ(Snapshots(), ASnapshots + 1);

    // In another window of the program (a tool window stands in for the floating tool window).
    QWidget ATool(Form.get(), Qt::Tool);
    ATool.resize(200, 100);
    ATool.show();
    ATool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ATool));
    QTest::keyClick(&ATool, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ARuns.count(), 2);
    ATool.hide();

    // Under a modal dialog no menu key fires.
    QDialog ADialog(Form.get());
    ADialog.setModal(true);
    ADialog.show();
    ADialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ADialog));
    QTest::keyClick(&ADialog, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(ARuns.count(), 2);
}

TEST_F(ShortcutsTest, TheTextViewsMenuKeysComeFirstThenTheMainMenusOverTheTextsOwn)
{
    // Stand-ins: the text view's colouring item on F1, a main-menu item on F1, the score's copy on Ctrl+C.
    QAction *AColouring = Item("PopupMenu_ABCText", "mnuPopABCText_SyntaxHighlight", QStringLiteral("F1"));
    QMenu *AMain = Form->menuBar()->addMenu(QStringLiteral("main"));
    QAction *AModeKey = Form->NamedAction(QStringLiteral("mnuTestF1"));
    AModeKey->setShortcut(QKeySequence(Qt::Key_F1));
    AModeKey->setShortcutContext(Qt::ApplicationShortcut);
    AMain->addAction(AModeKey);
    // The main menu's copy item carries Ctrl+C.
    QAction *ACopy = Form->FindAction(QStringLiteral("mnuCopy"));
    ASSERT_NE(ACopy, nullptr);
    QSignalSpy AColouringRuns(AColouring, &QAction::triggered), AModeRuns(AModeKey, &QAction::triggered),
        ACopyRuns(ACopy, &QAction::triggered);

    Form->PageControl()->setCurrentIndex(1);
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    AEdit->setFocus();
    QTest::keyClick(AEdit, Qt::Key_F1);
    EXPECT_EQ(AColouringRuns.count(), 1);
    EXPECT_EQ(AModeRuns.count(), 0);
    QTest::keyClick(AEdit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ACopyRuns.count(), 1);

    Form->PageControl()->setCurrentIndex(0);
    Form->ScorePanel()->setFocus();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_F1);
    EXPECT_EQ(AColouringRuns.count(), 1);
    EXPECT_EQ(AModeRuns.count(), 1);
}

TEST_F(ShortcutsTest, TheViewsCarryTheMenuOfTheTabAndModeAndAPanDropsItUntilTheNextPress)
{
    const char *Names[]
        = {"PopupMenu_StandardMode", "PopupMenu_ExtendMode", "PopupMenu_PageMode", "PopupMenu_LayoutMode"};
    for (int32_t I = 3; I >= 0; --I) {
        ASSERT_TRUE(Form->Operation_SetEditMode(TNbx4EditMode(I)));
        ASSERT_NE(Form->PaintBoxPopupMenu(), nullptr);
        EXPECT_EQ(Form->PaintBoxPopupMenu()->objectName(), QString::fromLatin1(Names[I]));
    }
    std::vector<QPoint> AMenus;
    Form->ContextMenuSeam = [&AMenus](const QPoint &APoint) { AMenus.push_back(APoint); };
    const QPoint P(300, 300);
    const auto Move = [this](const QPoint &APt) {
        QMouseEvent AEvent(QEvent::MouseMove, QPointF(APt), QPointF(Box()->mapToGlobal(APt)), Qt::NoButton,
            Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(Box(), &AEvent);
    };
    QTest::mousePress(Box(), Qt::RightButton, {}, P);
    Move(P + QPoint(0, 20));
    EXPECT_EQ(Form->PaintBoxPopupMenu(), nullptr);
    QTest::mouseRelease(Box(), Qt::RightButton, {}, P + QPoint(0, 20));
    EXPECT_TRUE(AMenus.empty());
    QTest::mousePress(Box(), Qt::RightButton, {}, P);
    QTest::mouseRelease(Box(), Qt::RightButton, {}, P);
    EXPECT_EQ(AMenus.size(), 1u);
    EXPECT_EQ(Form->PaintBoxPopupMenu()->objectName(), QStringLiteral("PopupMenu_StandardMode"));
}

TEST_F(ShortcutsTest, TheTextDropdownRunsItsCommandsAndExplains)
{
    const QMenu *AMenu = Form->FindMenu(QStringLiteral("DropdownMenu_Text"));
    ASSERT_NE(AMenu, nullptr);
    QStringList ACaptions;
    for (const QAction *AAction : AMenu->actions())
        if (!AAction->isSeparator()) ACaptions << AAction->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(ACaptions,
        QStringList({u"添加标准文字…"_qs, u"修改或者删除标准文字"_qs, u"添加特殊文字…"_qs, u"简易添加特殊文字…"_qs,
            u"移动修改删除特殊文字"_qs, u"添加文本框"_qs, u"移动修改删除文本框"_qs, u"添加拍号…"_qs,
            u"添加转调标记…"_qs, u"添加速度表情…"_qs, u"添加小节序号-批量…"_qs, u"添加小节序号-单独"_qs,
            u"设置文字字体"_qs, u"相关说明"_qs}));

    struct TCase
    {
        const char *Name;
        QString FirstLine;
        int32_t Lines;
    };
    const TCase Cases[] = {{"DropdownMenu_Text_EditText", u"(1) 鼠标双击标准文字即可进行修改."_qs, 3},
        {"DropdownMenu_Text_EditAttachText", u"(1) 扩展模式下，可以鼠标拖动拖动特殊文字的位置."_qs, 3},
        {"DropdownMenu_Text_AddMemo", u"请在页面模式下按“文本框”按钮或者按F5键添加文本框."_qs, 3},
        {"DropdownMenu_Text_EditMemo", u"(1) 页面模式下，可以鼠标拖动拖动文本框的位置."_qs, 3},
        {"DropdownMenu_Text_Help", u"相关说明."_qs, 1}};
    for (const TCase &C : Cases) {
        Boxes.clear();
        Form->FindAction(QString::fromLatin1(C.Name))->trigger();
        ASSERT_EQ(Boxes.size(), 1u) << C.Name;
        const QStringList ALines = Boxes[0].Text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(ALines.first(), C.FirstLine) << C.Name;
        EXPECT_EQ(ALines.size(), C.Lines + 1) << C.Name; // every line ended by a break
    }

    // The font question: No does nothing.
    Boxes.clear();
    Answer = mbrNo;
    QAction *AFonts = Form->FindAction(QStringLiteral("DropdownMenu_Text_EditTextFonts"));
    EXPECT_FALSE(Form->DropdownMenu_TextClick(AFonts));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Caption, QStringLiteral("询问"));

    // The single bar number is added at the caret: one undo step.
    Answer = mbrOK;
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    const int32_t ASnapshots = Snapshots();
    Form->FindAction(QStringLiteral("DropdownMenu_Text_AddBarNumber_Caret"))->trigger();
    EXPECT_EQ(Snapshots(), ASnapshots + 1);
}

} // namespace ShortcutsTest_cpp
