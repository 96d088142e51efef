// The main menu and the main tool bar on the real window: what each item opens, the keys, the
// buttons that decide something themselves (undo, font size), the drop-downs and the window items.

#include "Nbx4MainWindowTest.h"

#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace MainMenuTest_cpp {

namespace {

class MainMenuTest : public Nbx4MainWindowTest
{
protected:
    std::vector<QString> Opened; // class names of the dialogs run, in order
    std::vector<QString> Questions; // texts of the Yes/No boxes asked
    TRkMessageBoxResult Answer = mbrNo;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            Opened.push_back(QString::fromLatin1(AForm->metaObject()->className()));
            return int(mrCancel);
        });
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            if (R.Buttons == mbbOK) return mbrOK;
            Questions.push_back(R.Text);
            return Answer;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    QAction *Action(const char *AName) const { return Form->FindAction(QString::fromLatin1(AName)); }
    QToolBar *Bar() const { return Form->NamedToolBar(QStringLiteral("ToolBarMain")); }
    QWidget *Button(const char *AName) const { return Bar()->widgetForAction(Action(AName)); }
    // The captions of a menu, separators as "-", submenus by their titles.
    static QStringList Captions(const QMenu *AMenu)
    {
        QStringList L;
        for (const QAction *A : AMenu->actions()) L << (A->isSeparator() ? QStringLiteral("-") : A->text());
        return L;
    }
    // Clicks a tool button that opens a menu; returns the menu that popped up and where.
    QMenu *ClickForPopup(QWidget *AButton, QRect &AGeometry)
    {
        QMenu *AShown = nullptr;
        QTimer::singleShot(0, [&] {
            AShown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (AShown) {
                AGeometry = AShown->geometry();
                AShown->close();
            }
        });
        QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(10, 10));
        return AShown;
    }
};

} // namespace

TEST_F(MainMenuTest, TheMenuBarHoldsTheFiveMenusWithTheirItems)
{
    QStringList ATitles;
    for (const QAction *A : Form->menuBar()->actions()) ATitles << A->text();
    EXPECT_EQ(ATitles, (QStringList {u"文件(&F)"_qs, u"编辑(&E)"_qs, u"查看(&V)"_qs, u"工具(&T)"_qs, u"帮助(&H)"_qs}));
    EXPECT_EQ(Captions(Form->NamedMenu(u"mnuFile"_qs)),
        (QStringList {u"新建…"_qs, u"打开…"_qs, u"保存"_qs, u"另存为…"_qs, u"-"_qs, u"最近打开的文件"_qs,
            u"打开剪贴板当中的文件"_qs, u"打开自动保存的文件"_qs, u"-"_qs, u"模板"_qs, u"-"_qs, u"导出"_qs, u"打印…"_qs,
            u"-"_qs, u"统计…"_qs, u"-"_qs, u"退出"_qs}));
    EXPECT_EQ(Captions(Form->NamedMenu(u"mnuExport"_qs)),
        (QStringList {u"图像文件…"_qs, u"PDF文件…"_qs, u"Word文档…"_qs, u"复制到剪贴板"_qs, u"MIDI音频…"_qs}));
    EXPECT_EQ(Captions(Form->NamedMenu(u"mnuView"_qs)),
        (QStringList {u"编辑模式"_qs, u"显示比例"_qs, u"辅助信息"_qs, u"多彩模式"_qs, u"-"_qs, u"操作面板"_qs,
            u"开始工作窗口"_qs, u"浮动工具窗口"_qs, u"陶笛谱工具窗口"_qs}));
    EXPECT_EQ(Form->NamedMenu(u"mnuAuxInfo"_qs)->actions().size(), 2 + 1 + 13);
    EXPECT_EQ(Form->NamedMenu(u"mnuViewScale"_qs)->actions().size(), 7);
    EXPECT_FALSE(Form->NamedMenu(u"mnuDemoSongs"_qs)->isEmpty());
    // The items another part of the program runs are there, in their menus.
    for (const char *AName : {"mnuNewFromTemplate", "mnuApplyTemplate", "mnuSaveAsTemplate", "mnuCalcKeyAndTempo",
             "mnuCheckMidiOutDevice", "mnuSpeedEntry", "mnuCharMap", "mnuRedraw", "mnuQuickStart",
             "mnuContactUs", "mnuAbout"})
        EXPECT_FALSE(Action(AName)->associatedObjects().isEmpty()) << AName;
}

// Every item that opens a dialog opens its own (Cancel there changes nothing).
TEST_F(MainMenuTest, EachItemOpensItsDialog)
{
    Open(u"1 2 3 5 | 6 5 3 2 |"_qs);
    Form->Operation_SelectAll();
    const struct
    {
        const char *Item;
        const char *Dialog;
    } ARows[] = {
        {"mnuEditTitleBlock", "TNbx4FormEditTitleBlock"},
        {"mnuEditTextFonts", "TNbx4FormEditTextFonts"},
        {"mnuEditNoteFonts", "TNbx4FormEditNoteFonts"},
        {"mnuEditHorzSpacing", "TNbx4FormEditOptions_HorzSpacing"},
        {"mnuEditVertSpacing", "TNbx4FormEditOptions_VertSpacing"},
        {"mnuEditOptions_Arc", "TNbx4FormEditOptions_Arc"},
        {"mnuEditOptions_Chord", "TNbx4FormEditOptions_Chord"},
        {"mnuEditOptions_Accomp", "TNbx4FormEditOptions_Accomp"},
        {"mnuEditOptions_DrumPitchChar", "TNbx4FormEditOptions_DrumPitchChar"},
        {"mnuEditOptions_Lyric", "TNbx4FormEditOptions_Lyric"},
        {"mnuEditOptions_FitFactor", "TNbx4FormEditOptions_FitFactor"},
        {"mnuEditOptions_SpecialMeter", "TNbx5FormEditOptions_SpecialMeter"},
        {"mnuSetupPaper", "TNbx4FormSetupPaper"},
        {"mnuApplicationOptions", "TNbx4FormEditApplicationOptions"},
        {"mnuZoomDuration", "TNbx4FormZoomDuration"},
        {"mnuRewriteAccidental", "TNbx4FormSetupRewriteAccidentalAttr"},
        {"mnuTranspose", "TNbx4FormTranspose"},
    };
    const QString AText = Text();
    for (const auto &R : ARows) {
        Opened.clear();
        ASSERT_NE(Action(R.Item), nullptr) << R.Item;
        Action(R.Item)->trigger();
        EXPECT_EQ(Opened, std::vector<QString> {QString::fromLatin1(R.Dialog)}) << R.Item;
    }
    EXPECT_EQ(Text(), AText);
    EXPECT_EQ(Snapshots(), 1);
}

// The keys of the menu are application-wide: typed in the page view they run the item (not the
// key tables), and a key handed over by a tool window takes the same road.
TEST_F(MainMenuTest, MenuKeysRunTheirItems)
{
    const struct
    {
        const char *Item;
        QKeySequence Key;
    } AKeys[] = {{"mnuNew", QKeySequence(Qt::CTRL | Qt::Key_N)}, {"mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuSave", QKeySequence(Qt::CTRL | Qt::Key_S)}, {"mnuUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"mnuRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, {"mnuCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"mnuExportImage", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1)},
        {"mnuExportToClipboard", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)},
        {"mnuEditTitleBlock", QKeySequence(Qt::Key_F11)}, {"mnuEditVertSpacing", QKeySequence(Qt::CTRL | Qt::Key_F8)},
        {"mnuEditMode_Layout", QKeySequence(Qt::CTRL | Qt::Key_F4)}, {"mnuAuxInfo_NoneOrDefault", QKeySequence(Qt::Key_F9)},
        {"mnuShowFloatToolWindow", QKeySequence(Qt::Key_F12)},
        {"mnuApplicationOptions", QKeySequence(Qt::ALT | Qt::Key_F12)},
        {"mnuHealthCheckup", QKeySequence(Qt::SHIFT | Qt::Key_F12)},
        {"mnuCalcKeyAndTempo", QKeySequence(Qt::CTRL | Qt::Key_F12)}, {"mnuQuickStart", QKeySequence(Qt::ALT | Qt::Key_F1)},
        {"mnuOperatingInstruction", QKeySequence(Qt::SHIFT | Qt::Key_F1)}};
    for (const auto &R : AKeys) {
        EXPECT_EQ(Action(R.Item)->shortcut(), R.Key) << R.Item;
        EXPECT_EQ(Action(R.Item)->shortcutContext(), Qt::ApplicationShortcut) << R.Item;
    }

    Open(u"1 2 3 5 |"_qs);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ScorePanel()->setFocus();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Opened, std::vector<QString> {u"TNbx4FormEditTextFonts"_qs});
    // Ctrl+F4 switches to the layout mode through its view item.
    QTest::keyClick(Form->ScorePanel(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Form->EditMode(), emLayout);
    EXPECT_TRUE(Form->mnuEditMode_Layout->isChecked());
    EXPECT_TRUE(Form->tbtnModeLayout->isChecked());
    // A spacing preset's key reaches its hidden item.
    const int32_t ASteps = Snapshots();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Snapshots(), ASteps + 1);

    Opened.clear();
    Form->MySendKey(Nbx4VK::F1 + 6, kssCtrl);
    Form->MySendKey(Nbx4VK::F1 + 11, kssAlt);
    EXPECT_EQ(Opened, (std::vector<QString> {u"TNbx4FormEditOptions_HorzSpacing"_qs, u"TNbx4FormEditApplicationOptions"_qs}));
}

TEST_F(MainMenuTest, TheMainToolBarHoldsItsButtonsInOrder)
{
    QStringList ACaptions;
    for (QAction *A : Bar()->actions()) {
        if (A->isSeparator() || !A->isVisible()) continue;
        ACaptions << A->text();
        QWidget *AButton = Bar()->widgetForAction(A);
        EXPECT_EQ(AButton->height(), 60) << A->text().toStdString();
        EXPECT_GE(AButton->width(), 61) << A->text().toStdString();
        EXPECT_FALSE(A->icon().isNull()) << A->text().toStdString();
    }
    EXPECT_EQ(ACaptions,
        (QStringList {u"帮助教程"_qs, u"新建"_qs, u"打开"_qs, u"保存"_qs, u"导出打印"_qs, u"标准模式"_qs, u"扩展模式"_qs,
            u"页面模式"_qs, u"排版模式"_qs, u"标题"_qs, u"字体大小"_qs, u"撤消"_qs, u"播放"_qs, u"辅助信息"_qs, u"两端对齐"_qs,
            u"放大"_qs, u"缩小"_qs, u"浮动工具"_qs, u"操作面板"_qs, u"多彩模式"_qs}));
    EXPECT_EQ(Bar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(Form->tbtnModeStandard->isChecked());
    EXPECT_TRUE(Form->tbtnShowAuxInfo->isChecked());

    // A mode button checks its mode's view item and only it.
    QTest::mouseClick(Button("tbtnModeExtend"), Qt::LeftButton);
    EXPECT_EQ(Form->EditMode(), emExtend);
    EXPECT_TRUE(Form->mnuEditMode_Extend->isChecked());
    EXPECT_FALSE(Form->mnuEditMode_Standard->isChecked());
    EXPECT_FALSE(Form->tbtnModeStandard->isChecked());
}

// The menu buttons drop their menu under the button; the help and export menus are built on first
// use from the menu's own actions.
TEST_F(MainMenuTest, MenuButtonsDropTheirMenusUnderThemselves)
{
    EXPECT_TRUE(Form->NamedMenu(u"FPopupMenu_ExportAndPrint"_qs)->isEmpty());
    const struct
    {
        const char *Button;
        const char *Menu;
    } ARows[] = {{"tbtnExportAndPrint", "FPopupMenu_ExportAndPrint"}, {"tbtnHelp", "FPopupMenu_Help"},
        {"tbtnOpen", "FMenu_OpenFile"}};
    for (const auto &R : ARows) {
        QRect AWhere;
        QWidget *AButton = Button(R.Button);
        QMenu *AShown = ClickForPopup(AButton, AWhere);
        ASSERT_NE(AShown, nullptr) << R.Button;
        EXPECT_EQ(AShown->objectName(), QString::fromLatin1(R.Menu));
        EXPECT_EQ(AWhere.top(), AButton->mapToGlobal(QPoint(0, AButton->height())).y()) << R.Button;
    }
    QMenu *AExport = Form->NamedMenu(u"FPopupMenu_ExportAndPrint"_qs);
    QList<QAction *> AExpected = Form->NamedMenu(u"mnuExport"_qs)->actions();
    ASSERT_EQ(AExport->actions().size(), AExpected.size() + 2);
    EXPECT_EQ(AExport->actions().mid(0, AExpected.size()), AExpected);
    EXPECT_EQ(AExport->actions().last(), Action("mnuPrint"));
    EXPECT_EQ(Form->NamedMenu(u"FPopupMenu_Help"_qs)->actions(), Form->NamedMenu(u"mnuHelp"_qs)->actions());
}

// "撤消": exactly Shift redoes; "字体大小": Shift among the keys makes smaller, the checked target decides.
TEST_F(MainMenuTest, UndoAndFontSizeButtonsReadTheHeldKeys)
{
    Open(u"1 2 3 5 |"_qs);
    Form->Operation_InsertSymbol_Barline(blsNormal);
    const QString AAfterOne = Text();
    Form->Operation_InsertSymbol_Barline(blsNormal);
    const QString AAfterTwo = Text();
    QTest::mouseClick(Button("tbtnUndo"), Qt::LeftButton);
    EXPECT_EQ(Text(), AAfterOne);
    QTest::mouseClick(Button("tbtnUndo"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Text(), AAfterTwo);
    QTest::mouseClick(Button("tbtnUndo"), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), AAfterOne);

    TNbx4Globals &G = Nbx4Globals();
    const float ADigit = G.DocOptions.Param_MainDigit.Height;
    const float ALyric = G.DocFontInfos[fuLyric].Size;
    const struct
    {
        Qt::KeyboardModifiers Keys;
        float Step;
    } ARows[] = {{Qt::NoModifier, 0.5f}, {Qt::ShiftModifier, -0.5f}, {Qt::ControlModifier | Qt::ShiftModifier, -0.5f}};
    float AExpected = ADigit;
    for (const auto &R : ARows) {
        EXPECT_TRUE(Form->ToolBarMain_AdjustFontSizeClick(R.Keys));
        AExpected += R.Step;
        EXPECT_FLOAT_EQ(G.DocOptions.Param_MainDigit.Height, AExpected);
    }
    QTest::mouseClick(Button("tbtnAdjustFontSize"), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    EXPECT_FLOAT_EQ(G.DocOptions.Param_MainDigit.Height, AExpected - 0.5f);
    Action("DropdownMenu_AdjustFontSize_Lyric")->trigger();
    EXPECT_FALSE(Action("DropdownMenu_AdjustFontSize_Note")->isChecked());
    EXPECT_TRUE(Form->ToolBarMain_AdjustFontSizeClick(Qt::NoModifier));
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuLyric].Size, ALyric + 0.5f);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_MainDigit.Height, AExpected - 0.5f);
}

// The three settings of the font-size drop-down ask first; No opens nothing.
TEST_F(MainMenuTest, FontSizeDropdownAsksBeforeOpeningASetting)
{
    const struct
    {
        const char *Item;
        const char16_t *Question;
        const char *Dialog;
    } ARows[] = {
        {"DropdownMenu_AdjustFontSize_NoteFont", u"此功能位于菜单“编辑-->设置音符字体…”当中. 是否现在就调用？",
            "TNbx4FormEditNoteFonts"},
        {"DropdownMenu_AdjustFontSize_TextFont", u"此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？",
            "TNbx4FormEditTextFonts"},
        {"DropdownMenu_AdjustFontSize_Color", u"此功能位于菜单“工具-->选项-->页面1”当中. 是否现在就调用？",
            "TNbx4FormEditApplicationOptions"},
    };
    for (const auto &R : ARows) {
        Questions.clear();
        Opened.clear();
        Answer = mbrNo;
        Action(R.Item)->trigger();
        EXPECT_EQ(Questions, std::vector<QString> {QString::fromUtf16(R.Question)}) << R.Item;
        EXPECT_TRUE(Opened.empty()) << R.Item;
        Answer = mbrYes;
        Action(R.Item)->trigger();
        EXPECT_EQ(Opened, std::vector<QString> {QString::fromLatin1(R.Dialog)}) << R.Item;
    }
}

TEST_F(MainMenuTest, WindowItemsFollowTheirWindows)
{
    // "窗口总在最前" flips the window's stay-on-top flag with its check mark.
    QAction *AOnTop = Action("mnuStayOnTop");
    AOnTop->trigger();
    EXPECT_TRUE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Form->isVisible());
    AOnTop->trigger();
    EXPECT_FALSE(Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(AOnTop->isChecked());

    // "操作面板": the button and the item show and hide the side panel and follow it.
    QDockWidget *APanel = Form->SidePanel();
    const bool bShown = !APanel->isHidden();
    QTest::mouseClick(Button("tbtnShowOperationPanel"), Qt::LeftButton);
    EXPECT_EQ(APanel->isHidden(), bShown);
    EXPECT_EQ(Action("mnuShowOperationPanel")->isChecked(), !bShown);
    Action("mnuShowOperationPanel")->trigger();
    EXPECT_EQ(APanel->isHidden(), !bShown);
    EXPECT_EQ(Action("tbtnShowOperationPanel")->isChecked(), bShown);
    // "操作指南" shows it on its first page.
    Form->Operation_ShowOperationPanel(false);
    Action("mnuOperatingInstruction")->trigger();
    EXPECT_FALSE(APanel->isHidden());
    EXPECT_FALSE(Form->HealthCheckupExpanded());
    EXPECT_TRUE(Action("tbtnShowOperationPanel")->isChecked());
}

// The tool bar as the user sees it (ToolBarMain.png): every button shows a picture above its caption.
TEST_F(MainMenuTest, EveryMainButtonShowsAPicture)
{
    Form->resize(1700, 800);
    QApplication::processEvents();
    const QImage AImage = Bar()->grab().toImage();
    AImage.save(QStringLiteral("ToolBarMain.png"));
    for (QAction *A : Bar()->actions()) {
        QWidget *AButton = Bar()->widgetForAction(A);
        if (A->isSeparator() || !A->isVisible() || !AButton) continue;
        EXPECT_TRUE(AButton->isVisible()) << A->text().toStdString();
        // The picture's square, centred over the caption.
        const QRect AIcon(AButton->geometry().center().x() - 16, AButton->geometry().top() + 4, 32, 32);
        const QRgb ABackground = AImage.pixel(AButton->geometry().topLeft() + QPoint(1, 1));
        int32_t AInk = 0;
        for (int y = AIcon.top(); y <= AIcon.bottom(); ++y)
            for (int x = AIcon.left(); x <= AIcon.right(); ++x)
                if (AImage.valid(x, y) && AImage.pixel(x, y) != ABackground) ++AInk;
        EXPECT_GT(AInk, 100) << A->text().toStdString();
    }
}

// In the text tab the main menu's keys still run its items (Ctrl+C is the menu's copy, once); the text
// view's own copy is its menu's Ctrl+Insert, which copies the selected text.
TEST_F(MainMenuTest, TheMenuKeysWinInTheTextViewWhichCopiesByItsOwnKey)
{
    Open(u"1 2 3 5 |"_qs);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->PageControl()->setCurrentIndex(1);
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    Form->DoRedraw(false, false); // plain and editable
    AEdit->setFocus();
    QTextCursor C = AEdit->textCursor();
    C.movePosition(QTextCursor::End);
    C.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    AEdit->setTextCursor(C);
    const QString ASelected = C.selectedText();
    ASSERT_FALSE(ASelected.isEmpty());
    int32_t AMenuRuns = 0;
    QObject::connect(Action("mnuCopy"), &QAction::triggered, [&] { ++AMenuRuns; });
    QTest::keyClick(AEdit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(AMenuRuns, 1);
    QApplication::clipboard()->clear();
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), ASelected);
    EXPECT_EQ(AMenuRuns, 1);
}

// The help menu holds its items in their order; the tutorials open the documents the build writes into
// the help folder, the change list opens its file, and the video items, whose videos do not ship, name
// the file they miss. The "帮助教程" button's menu holds the same items.
TEST_F(MainMenuTest, TheHelpMenuHoldsItsItemsAndEachOpensItsFile)
{
    QMenu *AHelp = Form->NamedMenu(u"mnuHelp"_qs);
    EXPECT_EQ(Captions(AHelp),
        (QStringList {u"视频简介"_qs, u"快速入门"_qs, u"操作指南"_qs, u"图文教程"_qs, u"示范曲谱"_qs, u"导出范例"_qs,
            u"-"_qs, u"新版变化"_qs, u"联系官方"_qs, u"关于"_qs}));
    QMenu *ATutorials = Form->NamedMenu(u"mnuTutorials"_qs);
    const QStringList ATopics {u"快速入门"_qs, u"怎样打歌谱"_qs, u"怎样打合唱谱"_qs, u"怎样打器乐谱"_qs,
        u"怎样打戏曲谱"_qs, u"怎样排版"_qs, u"怎样谱字混排"_qs, u"怎样使用临时声部"_qs, u"附录1：重要界面元素概览"_qs,
        u"附录2：常见乐谱元素概览"_qs};
    QStringList AExpected {u"教学视频1"_qs, u"教学视频2"_qs, u"-"_qs};
    for (const QString &T : ATopics) AExpected << u"图文教程-"_qs + T;
    EXPECT_EQ(Captions(ATutorials), AExpected);

    // The tool bar's help button drops the same items down.
    auto *AButton = qobject_cast<QToolButton *>(Button("tbtnHelp"));
    ASSERT_NE(AButton, nullptr);
    ASSERT_NE(AButton->menu(), nullptr);
    emit AButton->menu()->aboutToShow();
    EXPECT_EQ(Captions(AButton->menu()), Captions(AHelp));

    // The help folder beside the program, as the build writes it.
    Nbx4Globals().Services.Folders.DataFolder = QStringLiteral(NUMBRIX_APP_BINARY_DIR "/");
    std::vector<QUrl> AOpened;
    std::vector<QString> AMessages;
    TRkMyUtilsWindows::SetDesktopLauncher({[&](const QUrl &AUrl) {
                                               AOpened.push_back(AUrl);
                                               return true;
                                           },
        [](const QString &, const QStringList &) { return false; }});
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &R) {
        AMessages.push_back(R.Text);
        return mbrOK;
    });
    const QString AFolder = QStringLiteral(NUMBRIX_APP_BINARY_DIR "/help/");
    for (QAction *A : ATutorials->actions()) {
        if (A->isSeparator()) continue;
        AOpened.clear();
        AMessages.clear();
        A->trigger();
        const QString ACaption = A->text();
        if (ACaption.startsWith(u"教学视频"_qs)) {
            EXPECT_TRUE(AOpened.empty()) << ACaption.toStdString();
            ASSERT_EQ(AMessages.size(), 1u) << ACaption.toStdString();
            EXPECT_EQ(
                AMessages[0], u"没有找到文件:\r\n"_qs + QDir::toNativeSeparators(AFolder + ACaption + u".mp4"_qs));
            continue;
        }
        EXPECT_TRUE(AMessages.empty()) << ACaption.toStdString();
        const QString AFile = AFolder + u"NBX5"_qs + ACaption + u".pdf"_qs;
        EXPECT_EQ(AOpened, std::vector<QUrl> {QUrl::fromLocalFile(AFile)}) << ACaption.toStdString();
        QFile APdf(AFile);
        ASSERT_TRUE(APdf.open(QIODevice::ReadOnly)) << AFile.toStdString();
        EXPECT_TRUE(APdf.read(5) == "%PDF-") << AFile.toStdString();
        // Each tutorial has its score to try beside it.
        EXPECT_TRUE(QFileInfo::exists(AFolder + u"练习-"_qs + ACaption.mid(5) + u".nbxabc"_qs))
            << ACaption.toStdString();
    }
    AOpened.clear();
    Action("mnuWhatsNew")->trigger();
    EXPECT_EQ(AOpened, std::vector<QUrl> {QUrl::fromLocalFile(AFolder + u"What's New.txt"_qs)});
    AMessages.clear();
    Action("mnuVideoIntro")->trigger();
    EXPECT_EQ(AMessages,
        std::vector<QString> {u"没有找到文件:\r\n"_qs + QDir::toNativeSeparators(AFolder + u"intro.mp4"_qs)});
    TRkMyUtilsWindows::SetDesktopLauncher({});
}

} // namespace MainMenuTest_cpp
