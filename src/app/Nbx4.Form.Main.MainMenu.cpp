// The main menu ("文件" ... "帮助") and the main tool bar: every item and button as a named action
// of the window, so that the menus, the bars, their drop-downs and the context menus share one
// action per command. The keys of the main menu are application-wide: they work in every window of
// the program (a modal dialog blocks them) and win over the key tables.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.KeyInput.h"

#include <QActionGroup>
#include <QApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <array>

namespace {

// Which target the font-size button adjusts: the radio items of its drop-down, in order.
constexpr const char *FontSizeTargets[] = {
    "DropdownMenu_AdjustFontSize_Note", "DropdownMenu_AdjustFontSize_Lyric", "DropdownMenu_AdjustFontSize_TitleBlock"};

// A picture for a command button: the desktop theme's icon of that name, else a drawn tile with
// the caption's first character.
QIcon ButtonIcon(const char *AThemeName, const QString &ACaption)
{
    // The fallback tile is painted on each call, even when the theme has the icon, because
    // QIcon::fromTheme takes the fallback as a ready argument. An empty caption gives a tile with
    // no character, since left(1) of an empty string is empty.
    QPixmap APixmap(32, 32);
    // A new QPixmap has undefined contents, so it must be cleared first or the corners outside the
    // rounded tile would show garbage.
    APixmap.fill(Qt::transparent);
    QPainter APainter(&APixmap);
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(QColor(40, 90, 160), 1.5));
    APainter.setBrush(QColor(210, 228, 250));
    // The square from 2 to 30 leaves room for the outline: half of the 1.5 pen falls outside it,
    // so the drawing reaches from 1.25 to 30.75 and is not clipped by the 32 pixel edge.
    APainter.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    QFont AFont = APainter.font();
    AFont.setPixelSize(18);
    APainter.setFont(AFont);
    APainter.setPen(QColor(20, 50, 110));
    APainter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, ACaption.left(1));
    // Painting has to end before the pixmap is copied into a QIcon; copying a pixmap while a
    // painter is still active on it is not supported cleanly by Qt.
    APainter.end();
    return QIcon::fromTheme(QString::fromLatin1(AThemeName), QIcon(APixmap));
}

} // namespace

// ---- The main menu ----------------------------------------------------------------------------------

QAction *TFormNbx4Main::MainMenuItem(QMenu *AMenu, const char *AName, const QString &ACaption, QKeyCombination AKey)
{
    // The action is fetched by name, so later code can reach the same command through FindAction
    // or NamedAction with that name. The caller connects the handler to the returned action.
    QAction *AAction = NamedAction(QString::fromLatin1(AName));
    AAction->setText(ACaption);
    // A key part of zero means no shortcut. The action is then left as it is, and a shortcut it
    // already had is not cleared.
    if (AKey.key() != Qt::Key(0)) {
        AAction->setShortcut(QKeySequence(AKey));
        // Qt's default context is the window, which would leave the key dead in the program's
        // other windows. MainMenu_ShortCut also selects actions by this context, so an action
        // without it is not found for keys passed on by the tool windows.
        AAction->setShortcutContext(Qt::ApplicationShortcut);
    }
    // A null AMenu still gives an action with text and key, but puts it in no menu.
    if (AMenu) AMenu->addAction(AAction);
    return AAction;
}

// Fetches a menu by name and hangs it into AParent, or into the menu bar when AParent is null.
// Menus appear in the order of the calls, so the order in CreateMainMenu is the order on screen.
QMenu *TFormNbx4Main::MainMenuSubmenu(QMenu *AParent, const char *AName, const QString &ATitle)
{
    QMenu *AMenu = NamedMenu(QString::fromLatin1(AName));
    // A title that is already set wins over ATitle, so a menu fetched by the same name from
    // elsewhere keeps its caption.
    if (AMenu->title().isEmpty()) AMenu->setTitle(ATitle);
    if (AParent)
        AParent->addMenu(AMenu);
    else
        menuBar()->addMenu(AMenu);
    return AMenu;
}

// Builds the menus from left to right, then lets the helpers at the end fill the file and help
// submenus and build the tool bar. The member actions used here, such as mnuHorzSpacingFavorites,
// the mnuEditMode_ items, mnuViewScaleItems and mnuShowFloatToolWindow, must exist before the
// call, because they are used without a null check. It is meant for one run: connect adds a
// further connection each time, so a command connected twice to one action would run twice per
// click.
void TFormNbx4Main::CreateMainMenu()
{
    // The handlers given to Connect take no arguments, so Qt drops the checked flag of the signal.
    // Where a command needs that flag, connect is called directly. Passing the window as context
    // ends the connection when the window is destroyed.
    auto Connect = [this](QAction *AAction, auto AHandler) { connect(AAction, &QAction::triggered, this, AHandler); };
    // Gives both ways of writing a key one type: Qt::CTRL | Qt::Key_N already is a
    // QKeyCombination, while a bare Qt::Key_F11 is converted to one without modifiers.
    auto Key = [](QKeyCombination AKey) { return AKey; };

    // File.
    QMenu *AFile = MainMenuSubmenu(nullptr, "mnuFile", QStringLiteral("文件(&F)"));
    Connect(MainMenuItem(AFile, "mnuNew", QStringLiteral("新建…"), Key(Qt::CTRL | Qt::Key_N)), [this] { Operation_NewFile(); });
    // Kept in a variable, like ARecent and AFromClipboard below, because CreateMenus_DocumentFiles
    // needs it at the end.
    QAction *AOpen = MainMenuItem(AFile, "mnuOpen", QStringLiteral("打开…"), Key(Qt::CTRL | Qt::Key_O));
    Connect(AOpen, [this] { Operation_OpenFile(QString()); });
    Connect(MainMenuItem(AFile, "mnuSave", QStringLiteral("保存"), Key(Qt::CTRL | Qt::Key_S)), [this] { Operation_SaveFile(); });
    Connect(MainMenuItem(AFile, "mnuSaveAs", QStringLiteral("另存为…")), [this] { Operation_SaveAs(); });
    AFile->addSeparator();
    QMenu *ARecent = MainMenuSubmenu(AFile, "mnuRecentFiles", QStringLiteral("最近打开的文件"));
    QAction *AFromClipboard = MainMenuItem(AFile, "mnuOpenFileFromClipboard", QStringLiteral("打开剪贴板当中的文件"));
    Connect(AFromClipboard, [this] { mnuOpenFileFromWindowsClipboardClick(); });
    Connect(MainMenuItem(AFile, "mnuOpenAutoSaveFile", QStringLiteral("打开自动保存的文件")),
        [this] { mnuOpenAutoSaveFileClick(); });
    AFile->addSeparator();
    QMenu *ATemplate = MainMenuSubmenu(AFile, "mnuTemplate", QStringLiteral("模板"));
    MainMenuItem(ATemplate, "mnuNewFromTemplate", QStringLiteral("从模板新建…"));
    MainMenuItem(ATemplate, "mnuApplyTemplate", QStringLiteral("应用模板…"));
    Connect(MainMenuItem(ATemplate, "mnuCleanupForTemplate", QStringLiteral("清空全部内容")),
        [this] { Operation_Cleanup_ForMakeTemplate(); });
    MainMenuItem(ATemplate, "mnuSaveAsTemplate", QStringLiteral("存为模板…"));
    AFile->addSeparator();
    QMenu *AExport = MainMenuSubmenu(AFile, "mnuExport", QStringLiteral("导出"));
    Connect(MainMenuItem(AExport, "mnuExportImage", QStringLiteral("图像文件…"), Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F1)),
        [this] { Operation_ExportAllPagesToImageFile2(); });
    Connect(MainMenuItem(AExport, "mnuExportPdf", QStringLiteral("PDF文件…"), Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F2)),
        [this] { Operation_ExportToPdf(); });
    Connect(MainMenuItem(AExport, "mnuExportWordDoc", QStringLiteral("Word文档…"), Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F3)),
        [this] { Operation_ExportToWordDoc(); });
    Connect(MainMenuItem(AExport, "mnuExportToClipboard", QStringLiteral("复制到剪贴板"), Key(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)),
        [this] { Operation_CopyCurrPageOrSelectionToWindowsClipboard(); });
    Connect(MainMenuItem(AExport, "mnuExportMidi", QStringLiteral("MIDI音频…")), [this] { Operation_ExportToMidi(); });
    Connect(MainMenuItem(AFile, "mnuPrint", QStringLiteral("打印…")), [this] { Operation_Print(); });
    AFile->addSeparator();
    Connect(MainMenuItem(AFile, "mnuShowDocInfo", QStringLiteral("统计…")), [this] { Operation_ShowDocInfo(); });
    AFile->addSeparator();
    // close() sends the window a close event, the same way as its title bar button, so whatever
    // handles that event can still refuse to exit.
    Connect(MainMenuItem(AFile, "mnuExit", QStringLiteral("退出")), [this] { close(); });

    // Edit.
    QMenu *AEdit = MainMenuSubmenu(nullptr, "mnuEdit", QStringLiteral("编辑(&E)"));
    Connect(MainMenuItem(AEdit, "mnuUndo", QStringLiteral("撤消"), Key(Qt::CTRL | Qt::Key_Z)), [this] { Operation_Undo(); });
    Connect(MainMenuItem(AEdit, "mnuRedo", QStringLiteral("恢复"), Key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
        [this] { Operation_Redo(); });
    AEdit->addSeparator();
    Connect(MainMenuItem(AEdit, "mnuCopy", QStringLiteral("复制"), Key(Qt::CTRL | Qt::Key_C)),
        [this] { Operation_Clipboard_Copy(); });
    Connect(MainMenuItem(AEdit, "mnuCut", QStringLiteral("剪切"), Key(Qt::CTRL | Qt::Key_X)), [this] { Operation_Clipboard_Cut(); });
    Connect(MainMenuItem(AEdit, "mnuPaste", QStringLiteral("粘贴"), Key(Qt::CTRL | Qt::Key_V)),
        [this] { Operation_Clipboard_Paste(); });
    AEdit->addSeparator();
    Connect(MainMenuItem(AEdit, "mnuSetupPaper", QStringLiteral("设置页面…")), [this] { Operation_SetupPaper(); });
    Connect(MainMenuItem(AEdit, "mnuEditTitleBlock", QStringLiteral("设置标题…"), Key(Qt::Key_F11)),
        [this] { Operation_EditTitleBlock(-1); });
    AEdit->addSeparator();
    Connect(MainMenuItem(AEdit, "mnuEditTextFonts", QStringLiteral("设置文本字体…"), Key(Qt::CTRL | Qt::Key_F5)),
        [this] { Operation_EditTextFonts(0); });
    Connect(MainMenuItem(AEdit, "mnuEditNoteFonts", QStringLiteral("设置音符字体…"), Key(Qt::CTRL | Qt::Key_F6)),
        [this] { Operation_EditNoteFonts(); });
    Connect(MainMenuItem(AEdit, "mnuEditHorzSpacing", QStringLiteral("设置水平定位…"), Key(Qt::CTRL | Qt::Key_F7)),
        [this] { Operation_EditOptions_HorzSpacing(); });
    Connect(MainMenuItem(AEdit, "mnuEditVertSpacing", QStringLiteral("设置垂直定位…"), Key(Qt::CTRL | Qt::Key_F8)),
        [this] { Operation_EditOptions_VertSpacing(); });
    AEdit->addSeparator();
    Connect(MainMenuItem(AEdit, "mnuEditOptions_Arc", QStringLiteral("设置弧线…")), [this] { Operation_EditOptions_Arc(); });
    Connect(MainMenuItem(AEdit, "mnuEditOptions_Chord", QStringLiteral("设置和弦…")), [this] { Operation_EditOptions_Chord(); });
    Connect(MainMenuItem(AEdit, "mnuEditOptions_Accomp", QStringLiteral("设置伴奏…")), [this] { Operation_EditOptions_Accomp(); });
    Connect(MainMenuItem(AEdit, "mnuEditOptions_DrumPitchChar", QStringLiteral("设置锣鼓经…")),
        [this] { Operation_EditOptions_DrumPitchChar(); });
    Connect(MainMenuItem(AEdit, "mnuEditOptions_Lyric", QStringLiteral("设置歌词…")), [this] { Operation_EditOptions_Lyric(); });
    Connect(MainMenuItem(AEdit, "mnuEditOptions_FitFactor", QStringLiteral("设置撑满算法…")),
        [this] { Operation_EditOptions_FitFactor(); });
    Connect(MainMenuItem(AEdit, "mnuEditOptions_SpecialMeter", QStringLiteral("设置特殊拍子…")),
        [this] { Operation_EditOptions_SpecialMeter(); });
    // The seven spacing presets stay window actions outside the menu: a hidden menu item could not
    // take its key.
    for (QAction *AAction : mnuHorzSpacingFavorites) AAction->setShortcutContext(Qt::ApplicationShortcut);

    // View.
    QMenu *AView = MainMenuSubmenu(nullptr, "mnuView", QStringLiteral("查看(&V)"));
    QMenu *AModes = MainMenuSubmenu(AView, "mnuEditMode", QStringLiteral("编辑模式"));
    // The order of this array fixes the keys: index 0 gets Ctrl+F1 and index 3 gets Ctrl+F4. A
    // fifth entry would get Ctrl+F5, which the text font item above already uses; with two enabled
    // actions on one key Qt reports an ambiguous shortcut and runs neither.
    const std::array<QAction *, 4> AModeItems {mnuEditMode_Standard, mnuEditMode_Extend, mnuEditMode_Page, mnuEditMode_Layout};
    for (int32_t I = 0; I < 4; ++I) {
        AModeItems[size_t(I)]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_F1 + I)));
        AModeItems[size_t(I)]->setShortcutContext(Qt::ApplicationShortcut);
        AModes->addAction(AModeItems[size_t(I)]);
    }
    QMenu *AScale = MainMenuSubmenu(AView, "mnuViewScale", QStringLiteral("显示比例"));
    AScale->addActions(QList<QAction *>(mnuViewScaleItems.begin(), mnuViewScaleItems.end()));
    QMenu *AAux = MainMenuSubmenu(AView, "mnuAuxInfo", QStringLiteral("辅助信息"));
    Connect(MainMenuItem(AAux, "mnuAuxInfo_NoneOrDefault", QStringLiteral("切换缺省/全无"), Key(Qt::Key_F9)),
        [this] { Operation_ToggleAuxInfoVisible_NoneOrDefault(); });
    Connect(MainMenuItem(AAux, "mnuAuxInfo_All", QStringLiteral("全部")), [this] { Operation_SetAuxInfoVisibleToAll(); });
    AAux->addSeparator();
    AAux->addActions(QList<QAction *>(mnuAuxInfoItems.begin(), mnuAuxInfoItems.end()));
    // The colour schemes: the submenu is filled where the schemes are handled.
    MainMenuSubmenu(AView, "DropdownMenu_HighlightedModeGroup", QStringLiteral("多彩模式"));
    AView->addSeparator();
    QAction *APanel = MainMenuItem(AView, "mnuShowOperationPanel", QStringLiteral("操作面板"));
    APanel->setCheckable(true);
    // The handler asks the panel itself and not the item's check mark, which Qt has already
    // flipped when triggered arrives. With no panel, or a hidden one, it asks to show; with a
    // panel on screen it asks to hide.
    Connect(APanel, [this] { Operation_ShowOperationPanel(!FSidePanel || FSidePanel->isHidden()); });
    Connect(MainMenuItem(AView, "mnuStartWorkWindow", QStringLiteral("开始工作窗口")), [this] { ShowStartWorkWindow(); });
    mnuShowFloatToolWindow->setShortcut(QKeySequence(Qt::Key_F12));
    mnuShowFloatToolWindow->setShortcutContext(Qt::ApplicationShortcut);
    AView->addAction(mnuShowFloatToolWindow);
    AView->addAction(mnuShowTaoDiToolWindow);

    // Tools.
    QMenu *ATools = MainMenuSubmenu(nullptr, "mnuTools", QStringLiteral("工具(&T)"));
    Connect(MainMenuItem(ATools, "mnuApplicationOptions", QStringLiteral("选项…"), Key(Qt::ALT | Qt::Key_F12)),
        [this] { Operation_EditApplicationOptions(0); });
    QAction *AOnTop = MainMenuItem(ATools, "mnuStayOnTop", QStringLiteral("窗口总在最前"));
    AOnTop->setCheckable(true);
    // Connected directly because the new check state is the argument. SetStayOnTop writes the same
    // state back to the item, which changes nothing here but keeps the item right when the method
    // is called from elsewhere.
    connect(AOnTop, &QAction::triggered, this, [this](bool bChecked) { SetStayOnTop(bChecked); });
    Connect(MainMenuItem(ATools, "mnuSetFileAssociate", QStringLiteral("设定文件关联")), [this] { SetFileAssociate(); });
    ATools->addSeparator();
    Connect(MainMenuItem(ATools, "mnuHealthCheckup", QStringLiteral("健康体检"), Key(Qt::SHIFT | Qt::Key_F12)),
        [this] { Operation_HealthCheckup(); });
    MainMenuItem(ATools, "mnuCalcKeyAndTempo", QStringLiteral("测调测速…"), Key(Qt::CTRL | Qt::Key_F12));
    MainMenuItem(ATools, "mnuSpeedEntry", QStringLiteral("SpeedEntry…"));
    ATools->addSeparator();
    Connect(MainMenuItem(ATools, "mnuZoomDuration", QStringLiteral("调整时值…")),
        [this] { Operation_ZoomDuration_Selection_WithDialog(); });
    Connect(MainMenuItem(ATools, "mnuRewriteAccidental", QStringLiteral("改写升降记号…")),
        [this] { Operation_RewriteAccidental_Selection_WithDialog(); });
    Connect(MainMenuItem(ATools, "mnuTranspose", QStringLiteral("移调…")),
        [this] { Operation_Transpose_Selection_WithDialog_Semitone(); });
    ATools->addSeparator();
    MainMenuItem(ATools, "mnuCheckMidiOutDevice", QStringLiteral("检查播放无声问题"));
    MainMenuItem(ATools, "mnuCharMap", QStringLiteral("字符映射程序…"));
    ATools->addSeparator();
    MainMenuItem(ATools, "mnuRedraw", QStringLiteral("Redraw"));

    // Help.
    QMenu *AHelp = MainMenuSubmenu(nullptr, "mnuHelp", QStringLiteral("帮助(&H)"));
    MainMenuItem(AHelp, "mnuVideoIntro", QStringLiteral("视频简介"));
    MainMenuItem(AHelp, "mnuQuickStart", QStringLiteral("快速入门"), Key(Qt::ALT | Qt::Key_F1));
    Connect(MainMenuItem(AHelp, "mnuOperatingInstruction", QStringLiteral("操作指南"), Key(Qt::SHIFT | Qt::Key_F1)), [this] {
        // The panel is shown first, so that the section expanded next is already on screen.
        Operation_ShowOperationPanel(true);
        Panel_CategoryPanel_OperatingInstructionExpand();
    });
    QMenu *ATutorials = MainMenuSubmenu(AHelp, "mnuTutorials", QStringLiteral("图文教程"));
    QMenu *ADemoSongs = MainMenuSubmenu(AHelp, "mnuDemoSongs", QStringLiteral("示范曲谱"));
    Connect(MainMenuItem(AHelp, "mnuRequestExportFolder", QStringLiteral("导出范例")), [this] { RequestExportFolder(); });
    AHelp->addSeparator();
    MainMenuItem(AHelp, "mnuWhatsNew", QStringLiteral("新版变化"));
    MainMenuItem(AHelp, "mnuContactUs", QStringLiteral("联系官方"));
    MainMenuItem(AHelp, "mnuAbout", QStringLiteral("关于"));

    // These calls come last because they take menus and actions created above. CreateToolBarMain
    // must also find FMenu_OpenFile already set, since it hands that pointer to the Open button at
    // once; a null menu there would leave the button without its drop-down.
    CreateMenus_DocumentFiles(ARecent, ADemoSongs, AOpen, AFromClipboard);
    CreateMenus_Help(ATutorials);
    CreateToolBarMain();

    // The side panel's item and button show whether it is there.
    if (FSidePanel)
        connect(FSidePanel, &QDockWidget::visibilityChanged, this, [this] {
            // The signal's own argument is not used: Qt also reports a dock as invisible when it
            // is merely covered by another tab, whereas isHidden() tells whether it was really
            // closed. setChecked does not emit triggered, so updating the two actions does not
            // show or hide the panel again.
            for (const char *AName : {"mnuShowOperationPanel", "tbtnShowOperationPanel"})
                if (QAction *AAction = FindAction(QString::fromLatin1(AName))) AAction->setChecked(!FSidePanel->isHidden());
        });
}

// Sets the window flag and the menu item together, so it can be called from the item or from other
// code. Asking for the state the window already has updates the item and goes no further.
void TFormNbx4Main::SetStayOnTop(bool bOnTop)
{
    // setChecked emits toggled but not triggered, so this does not call the method again through
    // the menu item's connection.
    if (QAction *AItem = FindAction(QStringLiteral("mnuStayOnTop"))) AItem->setChecked(bOnTop);
    // Without this test the window would be hidden and shown again for nothing, which the user
    // sees as a flicker.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == bOnTop) return;
    // Must be read before the flag changes, because afterwards isVisible() is false in either
    // case. A window that was hidden stays hidden.
    const bool bVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, bOnTop);
    // Changing the flags hides the window; it comes back where it was.
    if (bVisible) show();
}

// ---- The main tool bar --------------------------------------------------------------------------------

QAction *TFormNbx4Main::ToolBarMainButton(QAction *AAction, const char *AThemeIcon, const QString &AHint)
{
    // Puts an existing action on the bar. Its text must be set by now, because the icon's fallback
    // tile is drawn from it; the mode actions and tbtnShowAuxInfo come here directly with the text
    // they already have.
    QToolBar *ABar = NamedToolBar(QStringLiteral("ToolBarMain"));
    AAction->setIcon(ButtonIcon(AThemeIcon, AAction->text()));
    // An empty hint leaves the tool tip the action already has.
    if (!AHint.isEmpty()) AAction->setToolTip(AHint);
    ABar->addAction(AAction);
    // The button widget exists only once addAction has made it, so the size has to be set
    // afterwards. ToolBarMainMenuButton builds on the width of 61.
    if (QWidget *AButton = ABar->widgetForAction(AAction)) AButton->setFixedSize(61, 60);
    return AAction;
}

// Prepares the action by name and passes it to the other overload. Text and checkable state are
// set first, since the drawn icon depends on the text.
QAction *TFormNbx4Main::ToolBarMainButton(
    const char *AName, const QString &ACaption, const char *AThemeIcon, const QString &AHint, bool bCheckable)
{
    QAction *AAction = NamedAction(QString::fromLatin1(AName));
    AAction->setText(ACaption);
    AAction->setCheckable(bCheckable);
    return ToolBarMainButton(AAction, AThemeIcon, AHint);
}

// Gives a button of the main bar a drop-down. The action must already be on the bar, or
// widgetForAction finds no button and the call does nothing.
void TFormNbx4Main::ToolBarMainMenuButton(QAction *AAction, QMenu *AMenu, bool bSplit)
{
    auto *AButton = qobject_cast<QToolButton *>(NamedToolBar(QStringLiteral("ToolBarMain"))->widgetForAction(AAction));
    if (!AButton) return;
    AButton->setMenu(AMenu);
    // With InstantPopup a click anywhere opens the menu and the action is not triggered, so such a
    // button needs no handler. With MenuButtonPopup the body triggers the action and just the
    // arrow opens the menu.
    AButton->setPopupMode(bSplit ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    // A split button keeps the full width for its caption beside the arrow.
    if (bSplit) AButton->setFixedWidth(AButton->width() + 14);
}

// Fills the bar from left to right in the order of the calls. The width is tight: 20 buttons of 61
// pixels plus 14 for the split one make 1234, which leaves 32 of the 1266 for the three separators
// and the margins. One more button would push the last ones into the overflow menu.
void TFormNbx4Main::CreateToolBarMain()
{
    QToolBar *ABar = NamedToolBar(QStringLiteral("ToolBarMain"));
    ABar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ABar->setIconSize(QSize(32, 32));
    // The buttons stand close together, so that the whole bar shows in the first start's window
    // (1266 pixels wide) without moving buttons into the overflow menu.
    ABar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; }"));
    auto Connect = [this](QAction *AAction, auto AHandler) { connect(AAction, &QAction::triggered, this, AHandler); };

    // "帮助教程" and "导出打印": menus built when they first open, holding the menu's own actions.
    QMenu *AHelpPopup = NamedMenu(QStringLiteral("FPopupMenu_Help"));
    // Filling at the first opening means the help menu is complete by then, whatever the order of
    // setup. The popup holds the same QAction objects, so changes of text, check mark or enabled
    // state show in both. Items added to mnuHelp after that first opening do not appear here,
    // because the popup is no longer empty.
    connect(AHelpPopup, &QMenu::aboutToShow, this, [this, AHelpPopup] {
        if (AHelpPopup->isEmpty()) AHelpPopup->addActions(NamedMenu(QStringLiteral("mnuHelp"))->actions());
    });
    ToolBarMainMenuButton(ToolBarMainButton("tbtnHelp", QStringLiteral("帮助教程"), "help-contents"), AHelpPopup);
    Connect(ToolBarMainButton("tbtnNew", QStringLiteral("新建"), "document-new", QStringLiteral("新建文档. 快捷键Ctrl+N")),
        [this] { Operation_NewFile(); });
    ToolBarMainMenuButton(ToolBarMainButton("tbtnOpen", QStringLiteral("打开"), "document-open",
                              QStringLiteral("打开文档. 快捷键Ctrl+O. 点击右侧的箭头出现最近打开的文件菜单.")),
        FMenu_OpenFile);
    Connect(ToolBarMainButton("tbtnSave", QStringLiteral("保存"), "document-save", QStringLiteral("保存文档. 快捷键Ctrl+S")),
        [this] { Operation_SaveFile(); });
    QMenu *AExportPopup = NamedMenu(QStringLiteral("FPopupMenu_ExportAndPrint"));
    // Built once like the help popup, with the print command added after the export items.
    connect(AExportPopup, &QMenu::aboutToShow, this, [this, AExportPopup] {
        if (!AExportPopup->isEmpty()) return;
        AExportPopup->addActions(NamedMenu(QStringLiteral("mnuExport"))->actions());
        AExportPopup->addSeparator();
        AExportPopup->addAction(NamedAction(QStringLiteral("mnuPrint")));
    });
    ToolBarMainMenuButton(ToolBarMainButton("tbtnExportAndPrint", QStringLiteral("导出打印"), "document-print"), AExportPopup);
    ABar->addSeparator();

    // The four modes, one radio group; "标准模式" down at start.
    auto *AModeGroup = new QActionGroup(this);
    AModeGroup->setExclusive(true);
    // The actions already carry their captions, so this table adds just a theme icon name to each.
    // Its order is the order of the buttons.
    const std::array<std::pair<QAction *, const char *>, 4> AModes {{{tbtnModeStandard, "accessories-text-editor"},
        {tbtnModeExtend, "insert-text"}, {tbtnModePage, "document-page-setup"}, {tbtnModeLayout, "format-justify-fill"}}};
    for (const auto &[AAction, AIcon] : AModes) {
        AModeGroup->addAction(AAction);
        ToolBarMainButton(AAction, AIcon, QString());
    }
    ABar->addSeparator();

    QAction *ATitle = ToolBarMainButton("tbtnTitleBlock", QStringLiteral("标题"), "format-text-bold", QStringLiteral("设置标题. 快捷键F11"));
    ToolBarMainMenuButton(ATitle, NamedMenu(QStringLiteral("DropdownMenu_TitleBlock")));
    QAction *AFontSize = ToolBarMainButton("tbtnAdjustFontSize", QStringLiteral("字体大小"), "preferences-desktop-font",
        QStringLiteral("增大音符、歌词以及标题的字体大小.  按住Shift点击则是减小."));
    // The triggered signal does not say which keys were held, so the keyboard is asked at the
    // moment of the click. Taking the modifiers as a parameter keeps
    // ToolBarMain_AdjustFontSizeClick independent of the real keyboard.
    Connect(AFontSize, [this] { ToolBarMain_AdjustFontSizeClick(QGuiApplication::queryKeyboardModifiers()); });
    // Split, because the body must run the zoom while the arrow chooses what it acts on.
    ToolBarMainMenuButton(AFontSize, CreateDropdownMenu_AdjustFontSize(), true);
    Connect(ToolBarMainButton("tbtnUndo", QStringLiteral("撤消"), "edit-undo",
                QStringLiteral("撤消上一步操作. 快捷键Ctrl+Z. 加按Shift则是恢复(快捷键Ctrl+Shift+Z)")),
        [this] { ToolBarMain_UndoClick(QGuiApplication::queryKeyboardModifiers()); });
    QAction *APlay = ToolBarMainButton("tbtnPlay", QStringLiteral("播放"), "media-playback-start", QStringLiteral("播放. 快捷键Ctrl+F9"), true);
    // APlay is checkable, so Qt has already checked it when the handler starts. The pointer is
    // captured by value because the local variable is gone by the time of a click.
    Connect(APlay, [this, APlay] {
        Operation_Play();
        // The button is down while the play window is open.
        APlay->setChecked(false);
    });
    ToolBarMainButton(tbtnShowAuxInfo, "dialog-information", QString());
    QAction *AJustify = ToolBarMainButton("tbtnJustifyHorzAll", QStringLiteral("两端对齐"), "format-justify-fill",
        QStringLiteral("切换是否所有段落均两端对齐. 快捷键F10"), true);
    Connect(AJustify, [this] { Operation_ToggleParagraphJustifyHorz_All(false); });
    Connect(ToolBarMainButton("tbtnZoomIn", QStringLiteral("放大"), "zoom-in", QStringLiteral("放大.快捷键Ctrl+= (也可Ctrl+鼠标滚轮)")),
        [this] { Operation_Zoom(false); });
    Connect(ToolBarMainButton("tbtnZoomOut", QStringLiteral("缩小"), "zoom-out", QStringLiteral("缩小.快捷键Ctrl+- (也可Ctrl+鼠标滚轮)")),
        [this] { Operation_Zoom(true); });
    ABar->addSeparator();
    QAction *AFloat = ToolBarMainButton(
        "tbtnShowFloatTool", QStringLiteral("浮动工具"), "applications-accessories", QStringLiteral("浮动工具面板. 快捷键F12"), true);
    connect(AFloat, &QAction::triggered, this, [this](bool bDown) { Operation_ShowFloatTool(bDown); });
    QAction *APanel = ToolBarMainButton("tbtnShowOperationPanel", QStringLiteral("操作面板"), "view-restore",
        QStringLiteral("操作面板. 快捷键Shift+F1或者Shift+F12"), true);
    connect(APanel, &QAction::triggered, this, [this](bool bDown) { Operation_ShowOperationPanel(bDown); });
    // The connection made in CreateMainMenu reports later changes only, so the button's first
    // state is read from the panel here.
    APanel->setChecked(FSidePanel && !FSidePanel->isHidden());
    QAction *AColours = ToolBarMainButton("tbtnHighlightedMode", QStringLiteral("多彩模式"), "applications-graphics",
        QStringLiteral("多彩模式(自动配色). 快捷键Ctrl+Shift+12"));
    ToolBarMainMenuButton(AColours, NamedMenu(QStringLiteral("DropdownMenu_HighlightedModeGroup")));
}

// ---- The font-size button and its drop-down -----------------------------------------------------------

QMenu *TFormNbx4Main::CreateDropdownMenu_AdjustFontSize()
{
    // Builds the menu behind the arrow of the font-size button: three radio items that choose the
    // target, then three shortcuts to dialogs found elsewhere. The radio items run nothing
    // themselves; ToolBarMain_AdjustFontSizeClick reads their check marks when the button is
    // clicked.
    QMenu *AMenu = NamedMenu(QStringLiteral("DropdownMenu_AdjustFontSize"));
    auto *AGroup = new QActionGroup(this);
    AGroup->setExclusive(true);
    const QString ACaptions[] = {QStringLiteral("调整音符大小"), QStringLiteral("调整歌词大小"), QStringLiteral("调整标题大小")};
    // ACaptions and FontSizeTargets run in parallel, and ToolBarMain_AdjustFontSizeClick relies on
    // the same indexes: 0 for notes, 1 for lyrics, 2 for the title. A change of order has to be
    // made in all three places.
    for (size_t I = 0; I < std::size(FontSizeTargets); ++I) {
        QAction *AItem = NamedAction(QString::fromLatin1(FontSizeTargets[I]));
        AItem->setText(ACaptions[I]);
        AItem->setCheckable(true);
        // Notes start as the target. Some item must be checked from the beginning, or a click on
        // the button would find no target.
        AItem->setChecked(I == 0);
        AGroup->addAction(AItem);
        AMenu->addAction(AItem);
    }
    AMenu->addSeparator();
    // The three settings live in other menus: each asks first whether to open it now.
    const struct
    {
        const char *Name;
        const char16_t *Caption;
        const char16_t *Question;
        std::function<void()> Command;
    } AAsks[] = {
        {"DropdownMenu_AdjustFontSize_NoteFont", u"设置音符字体", u"此功能位于菜单“编辑-->设置音符字体…”当中. 是否现在就调用？",
            [this] { Operation_EditNoteFonts(); }},
        {"DropdownMenu_AdjustFontSize_TextFont", u"设置文本字体", u"此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？",
            [this] { Operation_EditTextFonts(0); }},
        {"DropdownMenu_AdjustFontSize_Color", u"设置颜色", u"此功能位于菜单“工具-->选项-->页面1”当中. 是否现在就调用？",
            [this] { Operation_EditApplicationOptions(1); }},
    };
    for (const auto &AAsk : AAsks) {
        QAction *AItem = NamedAction(QString::fromLatin1(AAsk.Name));
        AItem->setText(QString::fromUtf16(AAsk.Caption));
        // Question and command are copied into the lambda, since AAsks is a local array that no
        // longer exists when the item is clicked. Any answer but yes leaves the command uncalled.
        connect(AItem, &QAction::triggered, this, [AQuestion = QString::fromUtf16(AAsk.Question), ACommand = AAsk.Command] {
            if (TRkMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("询问"), {AQuestion})) ACommand();
        });
        AMenu->addAction(AItem);
    }
    return AMenu;
}

// Changes the font size of the target checked in the drop-down: larger on a plain click, smaller
// with Shift. It returns the result of the zoom operation, or false when no target is checked.
bool TFormNbx4Main::ToolBarMain_AdjustFontSizeClick(Qt::KeyboardModifiers AModifiers)
{
    const bool bNarrow = AModifiers.testFlag(Qt::ShiftModifier);
    auto Checked = [this](size_t I) {
        // FindAction may give null, for example before the drop-down has been built; that counts
        // as not checked.
        const QAction *AItem = FindAction(QString::fromLatin1(FontSizeTargets[I]));
        return AItem && AItem->isChecked();
    };
    if (Checked(0)) return Operation_ZoomFontSize_Note(bNarrow);
    if (Checked(1)) return Operation_ZoomFontSize_Lyric(bNarrow);
    if (Checked(2)) return Operation_ZoomFontSize_TitleBlock(bNarrow);
    return false;
}

// Chooses between undo and redo by the keys held during the click and returns the result of the
// operation chosen.
bool TFormNbx4Main::ToolBarMain_UndoClick(Qt::KeyboardModifiers AModifiers)
{
    // Shift alone redoes; Ctrl+Shift (or any other set) undoes.
    const Qt::KeyboardModifiers AHeld = AModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return AHeld == Qt::ShiftModifier ? Operation_Redo() : Operation_Undo();
}

// ---- Keys handed over by the tool windows -------------------------------------------------------------

bool TFormNbx4Main::MainMenu_ShortCut(int32_t AKey, uint8_t AShift)
{
    // Translates a key and its shift state from a tool window into a Qt key sequence and triggers
    // the window's action that has it. For example, F5 with kssShift and kssCtrl becomes
    // Ctrl+Shift+F5 and runs mnuExportToClipboard.
    int AQtKey = 0;
    // Covers F1 to F12: an offset of 4 from Nbx4VK::F1 gives Qt::Key_F5. Capital letters and
    // digits need no conversion, as Qt uses their character codes as key values. Other keys return
    // false, so the caller can handle them itself.
    if (AKey >= Nbx4VK::F1 && AKey < Nbx4VK::F1 + 12)
        AQtKey = Qt::Key_F1 + (AKey - Nbx4VK::F1);
    else if ((AKey >= 'A' && AKey <= 'Z') || (AKey >= '0' && AKey <= '9'))
        AQtKey = AKey;
    else
        return false;
    int AModifiers = 0;
    if (AShift & kssShift) AModifiers |= Qt::SHIFT;
    if (AShift & kssCtrl) AModifiers |= Qt::CTRL;
    if (AShift & kssAlt) AModifiers |= Qt::ALT;
    const QKeySequence ASequence(AQtKey | AModifiers);
    // Searches the actions whose direct parent is the window. One owned by a menu or another child
    // object would not be found here, even if it had the right key.
    for (QAction *AAction : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Disabled actions are passed over, so their key does nothing here and the search goes on
        // to the next action.
        if (AAction->shortcutContext() != Qt::ApplicationShortcut || !AAction->isEnabled()) continue;
        if (AAction->shortcuts().contains(ASequence)) {
            // trigger() acts like a click on the item, including the flip of a check mark. The
            // true that follows means that an action took the key, not that its command succeeded.
            AAction->trigger();
            return true;
        }
    }
    return false;
}
