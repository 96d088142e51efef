// The edit modes and everything of the window that follows them (menu checks, mode buttons, the
// mode tool bars, the status panel), the display switches of the auxiliary information, the view
// commands (zoom, zoom about a point, watch), the change between the score tab and the text tab,
// the show and hide commands of the tool windows and the layout mode's AW-adjust window.
//
// The menus and tool bars place the actions made here; the mode tool bars are found by their names
// among the window's children, so a bar the window does not have yet is simply left out.

#include "Nbx4.Form.Main.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.AdjustAW.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.SimpleBuffer.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QStatusBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>

#include <array>

namespace {

// One row ties a display switch to its caption, object name and command, so creating the items,
// setting their check marks and looking an item up by flag all read the same table.
struct TAuxInfoItem
{
    // A pointer to member names the switch without naming an options object; callers apply it to
    // the runtime options with the .* operator.
    bool TrecNbx4AuxInfoOptions::*Flag;
    const char16_t *Caption;
    const char *Name;
    bool (TFormNbx4Main::*Command)(); // the item's command: the switch of Flag
};

// The auxiliary-information items in the order of their menu.
constexpr TAuxInfoItem AuxInfoItems[] = {
    {&TrecNbx4AuxInfoOptions::ShowGrid, u"网格", "mnuAuxInfo_ShowGrid",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowGrid},
    {&TrecNbx4AuxInfoOptions::ShowBarNumber, u"小节序号", "mnuAuxInfo_ShowBarNumber",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowBarNumber},
    {&TrecNbx4AuxInfoOptions::ShowLineNumber, u"行号", "mnuAuxInfo_ShowLineNumber",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowLineNumber},
    {&TrecNbx4AuxInfoOptions::ShowPageNumber, u"页号", "mnuAuxInfo_ShowPageNumber",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowPageNumber},
    {&TrecNbx4AuxInfoOptions::ShowReturnSymbol, u"段落标记", "mnuAuxInfo_ShowReturnSymbol",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowReturnSymbol},
    {&TrecNbx4AuxInfoOptions::ShowAttachmentsSymbol, u"特殊附属符号底色", "mnuAuxInfo_ShowAttachmentsSymbol",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowAttachmentsSymbol},
    {&TrecNbx4AuxInfoOptions::ShowPageSymbol, u"页面符号底色", "mnuAuxInfo_ShowPageSymbol",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowPageSymbol},
    {&TrecNbx4AuxInfoOptions::ShowLyricVerseStart, u"段首歌词", "mnuAuxInfo_ShowLyricVerseStart",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowLyricVerseStart},
    {&TrecNbx4AuxInfoOptions::ShowAWCoefLockedMarker, u"前进宽度锁定标记", "mnuAuxInfo_ShowAWCoefLockedMarker",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowAWCoefLockedMarker},
    {&TrecNbx4AuxInfoOptions::ShowSymbolAttachIndicator, u"附属符号关联指示线", "mnuAuxInfo_ShowSymbolAttachIndicator",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowSymbolAttachIndicator},
    {&TrecNbx4AuxInfoOptions::ShowPageMarginMarker, u"排版边界指示线", "mnuAuxInfo_ShowPageMarginMarker",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowPageMarginMarker},
    {&TrecNbx4AuxInfoOptions::ShowRulesCheckLyricMarker, u"规则检查错误标记", "mnuAuxInfo_ShowRulesCheckLyricMarker",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker},
    {&TrecNbx4AuxInfoOptions::ShowHidedSymbol, u"隐藏符号", "mnuAuxInfo_ShowHidedSymbol",
        &TFormNbx4Main::Operation_ToggleAuxInfo_ShowHidedSymbol},
};

// The seven mode tool bars, and which of them each mode shows; every other one is hidden.
constexpr const char *ModeToolBars[] = {"ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons",
    "ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons", "ToolBarModePage", "ToolBarModeLayout_Buttons1",
    "ToolBarModeLayout_Buttons2"};
// Pairs a mode with the tool bars it shows. The names are matched as text against ModeToolBars, so
// a name spelled differently in the two tables leaves that bar hidden.
struct TModeBars
{
    TNbx4EditMode Mode;
    std::array<const char *, 2> Shown; // null: no second bar
};
constexpr TModeBars ModeBarsTable[] = {
    {emStandard, {"ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons"}},
    {emExtend, {"ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons"}},
    {emPage, {"ToolBarModePage", nullptr}},
    {emLayout, {"ToolBarModeLayout_Buttons1", "ToolBarModeLayout_Buttons2"}},
};

// Indexed directly by TNbx4EditMode, both for the menu captions and for the status panel, so the
// order has to follow the values of the enumeration.
constexpr const char16_t *EditModeTexts[] = {u"标准", u"扩展", u"页面", u"排版"};
// Indexed by the scale level, so it needs at least Nbx4ViewScaleLevelCount entries in the order of
// TNbx4ViewScaleLevel.
constexpr const char16_t *ViewScaleCaptions[] = {u"25%", u"50%", u"75%", u"100%", u"150%", u"200%", u"500%"};
// Runs parallel to HorzSpacingFavoriteNames; the shared index is also cast to
// TNbx4HorzSpacingFavorites, so an entry has to be added or moved in both arrays and in the
// enumeration together.
constexpr const char16_t *HorzSpacingFavoriteCaptions[] = {
    u"间距-很紧", u"间距-稍紧", u"间距-标准", u"间距-稍松", u"间距-很松", u"间距-线性", u"间距-等距"};
constexpr const char *HorzSpacingFavoriteNames[] = {"mnuSetHorzSpacingFavoriteToVeryNarrow",
    "mnuSetHorzSpacingFavoriteToNarrow", "mnuSetHorzSpacingFavoriteToNormal", "mnuSetHorzSpacingFavoriteToWidely",
    "mnuSetHorzSpacingFavoriteToVeryWidely", "mnuSetHorzSpacingFavoriteToLinear", "mnuSetHorzSpacingFavoriteToSameGap"};

// The owner becomes the action's Qt parent and deletes it with itself. Parenting does not place
// the action on the widget; that takes a separate addAction.
QAction *NewAction(QWidget *AOwner, const QString &ACaption, const char *AName, bool bCheckable)
{
    auto *AAction = new QAction(ACaption, AOwner);
    AAction->setObjectName(QString::fromLatin1(AName));
    AAction->setCheckable(bCheckable);
    return AAction;
}

} // namespace

// ---- The window's state --------------------------------------------------------------------------

void TFormNbx4Main::CreateActions_EditModes()
{
    // The mode items of the view menu and the mode buttons of the main tool bar.
    const struct
    {
        // Item and Button are references to the window's own pointer members, so assigning through
        // the table in the loop below fills those members directly.
        QAction *&Item;
        QAction *&Button;
        const char *ItemName;
        const char *ButtonName;
        const char16_t *Button_Caption;
        const char16_t *Hint;
    } AModes[] = {
        {mnuEditMode_Standard, tbtnModeStandard, "mnuEditMode_Standard", "tbtnModeStandard", u"标准模式",
            u"进入标准模式. 快捷键Ctrl+F1"},
        {mnuEditMode_Extend, tbtnModeExtend, "mnuEditMode_Extend", "tbtnModeExtend", u"扩展模式",
            u"进入扩展模式. 快捷键Ctrl+F2"},
        {mnuEditMode_Page, tbtnModePage, "mnuEditMode_Page", "tbtnModePage", u"页面模式", u"进入页面模式. 快捷键Ctrl+F3"},
        {mnuEditMode_Layout, tbtnModeLayout, "mnuEditMode_Layout", "tbtnModeLayout", u"排版模式",
            u"进入排版模式. 快捷键Ctrl+F4"},
    };
    for (int32_t I = 0; I < 4; ++I) {
        // The row number doubles as the mode, which relies on the four modes being numbered 0 to 3
        // in the order of the table.
        const TNbx4EditMode AMode = TNbx4EditMode(I);
        AModes[I].Item = NewAction(this, QString::fromUtf16(EditModeTexts[I]), AModes[I].ItemName, true);
        AModes[I].Button = NewAction(this, QString::fromUtf16(AModes[I].Button_Caption), AModes[I].ButtonName, true);
        AModes[I].Button->setToolTip(QString::fromUtf16(AModes[I].Hint));
        for (QAction *AAction : {AModes[I].Item, AModes[I].Button}) {
            // Standard is the mode marked at the start; later changes of the marks are made by
            // Operation_SetEditMode.
            AAction->setChecked(AMode == emStandard);
            // The signal is triggered, not toggled: setChecked does not emit it, so
            // Operation_SetEditMode can set the marks without calling itself again.
            connect(AAction, &QAction::triggered, this, [this, AMode] { Operation_SetEditMode(AMode); });
        }
    }

    for (const TAuxInfoItem &AItem : AuxInfoItems) {
        QAction *AAction = NewAction(this, QString::fromUtf16(AItem.Caption), AItem.Name, true);
        // A click has already flipped the item's own mark when the command runs;
        // Operation_ToggleAuxInfo then flips the option and sets the mark from it, so the option
        // decides.
        connect(AAction, &QAction::triggered, this, [this, ACommand = AItem.Command] { (this->*ACommand)(); });
        mnuAuxInfoItems.push_back(AAction);
    }
    tbtnShowAuxInfo = NewAction(this, QStringLiteral("辅助信息"), "tbtnShowAuxInfo", true);
    tbtnShowAuxInfo->setToolTip(
        QStringLiteral("切换辅助信息(小节序号、行号、回车符等)是否显示. 近似于打印预览. 快捷键F9"));
    tbtnShowAuxInfo->setChecked(true);
    connect(tbtnShowAuxInfo, &QAction::triggered, this, [this] { Operation_ToggleAuxInfoVisible_NoneOrDefault(); });

    mnuShowFloatToolWindow = NewAction(this, QStringLiteral("浮动工具窗口"), "mnuShowFloatToolWindow", true);
    connect(mnuShowFloatToolWindow, &QAction::triggered, this, [this] { Operation_ToggleFloatTool(); });
    mnuShowTaoDiToolWindow = NewAction(this, QStringLiteral("陶笛谱工具窗口"), "mnuShowTaoDiToolWindow", true);
    connect(mnuShowTaoDiToolWindow, &QAction::triggered, this, [this] { Operation_ToggleTaoDiTool(); });

    for (int32_t I = 0; I < Nbx4ViewScaleLevelCount; ++I) {
        QAction *AAction = NewAction(this, QString::fromUtf16(ViewScaleCaptions[I]), "", true);
        // Replaces the empty name given above by a numbered one; I = 3, captioned 100%, becomes
        // mnuViewScale_3.
        AAction->setObjectName(QStringLiteral("mnuViewScale_%1").arg(I));
        connect(AAction, &QAction::triggered, this,
            [this, ALevel = TNbx4ViewScaleLevel(I)] { Operation_SetViewScaleLevel(ALevel); });
        // The position in this list is the scale level, which UpdateViewScale_Menu relies on when
        // it casts the index back.
        mnuViewScaleItems.push_back(AAction);
    }

    // The hidden spacing presets: window actions, so their keys work wherever the focus is.
    for (int32_t I = 0; I < 7; ++I) {
        QAction *AAction = NewAction(this, QString::fromUtf16(HorzSpacingFavoriteCaptions[I]), HorzSpacingFavoriteNames[I], false);
        // The digit keys have consecutive codes, so I = 0 gives Ctrl+Alt+1 and I = 6 gives
        // Ctrl+Alt+7.
        AAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key(Qt::Key_1 + I)));
        AAction->setShortcutContext(Qt::WindowShortcut);
        connect(AAction, &QAction::triggered, this, [this, I] {
            Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TNbx4HorzSpacingFavorites(I));
        });
        // A shortcut works only once its action belongs to a widget, and these actions are added
        // to the window itself.
        addAction(AAction);
        mnuHorzSpacingFavorites.push_back(AAction);
    }

    // Panel 0 (the mode) before the lyric lock, panel 2 (the scale) after it.
    FStatusEditMode = new QLabel(this);
    FStatusEditMode->setObjectName(QStringLiteral("StatusEditMode"));
    FStatusViewScale = new QLabel(this);
    FStatusViewScale->setObjectName(QStringLiteral("StatusViewScale"));
    for (QLabel *ALabel : {FStatusEditMode, FStatusViewScale}) {
        // A fixed width keeps the neighbouring panels in place when the text changes length, as
        // from 50% to 100%.
        ALabel->setFixedWidth(50);
        ALabel->setAlignment(Qt::AlignCenter);
    }
    // Inserting at 0 moves the panel already there to index 1, which is what makes index 2 in the
    // next call the place behind it; the two calls have to stay in this order.
    statusBar()->insertWidget(0, FStatusEditMode);
    statusBar()->insertWidget(2, FStatusViewScale);

    FFormAdjustAW = new TNbx4FormAdjustAW(this);
    FFormAdjustAW->hide();

    // These three calls read the actions and labels made above, so they come last. They bring the
    // marks and texts in line with the options, the current mode and the current scale.
    SetMenuItemCheckedFromReferences();
    UpdateStatusBar_EditMode();
    UpdateViewScaleInfo();
}

// Finds the menu item of a switch by comparing pointers to members. The second bound of the loop
// covers an item list that is still empty or shorter than the table; the result is then null, and
// callers have to test for it.
QAction *TFormNbx4Main::AuxInfoAction(bool TrecNbx4AuxInfoOptions::*AFlag) const
{
    for (size_t I = 0; I < std::size(AuxInfoItems) && I < mnuAuxInfoItems.size(); ++I)
        if (AuxInfoItems[I].Flag == AFlag) return mnuAuxInfoItems[I];
    return nullptr;
}

// Copies the runtime options into the check marks, never the other way. Code that changes several
// options at once calls it afterwards instead of setting single items.
void TFormNbx4Main::SetMenuItemCheckedFromReferences()
{
    const TrecNbx4AuxInfoOptions &AAux = Nbx4Globals().RuntimeOptions.AuxInfo;
    for (size_t I = 0; I < std::size(AuxInfoItems) && I < mnuAuxInfoItems.size(); ++I)
        mnuAuxInfoItems[I]->setChecked(AAux.*AuxInfoItems[I].Flag);
    // Asks for the window's actual visibility rather than a stored option.
    if (mnuShowFloatToolWindow) mnuShowFloatToolWindow->setChecked(FloatToolWindowVisible());
}

// ---- Edit modes ------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_SetEditMode(TNbx4EditMode AEditMode)
{
    // Editing within a symbol is ended while the old mode is still in force, before SetEditMode
    // changes it.
    if (GetWithinSymbolEditEnabled()) SetWithinSymbolEditEnabled(false);
    SetEditMode(AEditMode);
    const std::array<QAction *, 4> AItems {mnuEditMode_Standard, mnuEditMode_Extend, mnuEditMode_Page, mnuEditMode_Layout};
    const std::array<QAction *, 4> AButtons {tbtnModeStandard, tbtnModeExtend, tbtnModePage, tbtnModeLayout};
    for (int32_t I = 0; I < 4; ++I) {
        // All four pairs are set each time, so exactly the chosen mode is marked. Clicking the
        // mode already active would otherwise clear its mark, since a checkable action flips
        // itself on a click.
        if (AItems[size_t(I)]) AItems[size_t(I)]->setChecked(I == AEditMode);
        if (AButtons[size_t(I)]) AButtons[size_t(I)]->setChecked(I == AEditMode);
    }
    UpdatePopMenu();
    ApplyEditModeToolBars(AEditMode);
    // The floating tool window's page follows the mode (without posting its page change).
    if (FFormFloatTool) FFormFloatTool->SetEditModePage(AEditMode);
    // The panel's text is taken from FEditMode and not from the argument, so this has to follow
    // SetEditMode.
    UpdateStatusBar_EditMode();
    return true;
}

void TFormNbx4Main::ApplyEditModeToolBars(TNbx4EditMode AEditMode)
{
    // Paired with the unlocking call at the end; a return added in between would leave the window
    // locked.
    TRkMyUtilsVCL::LockControl(this, true);
    // Stays null for a mode without a row in the table, and then all the mode bars that are found
    // get hidden.
    const TModeBars *ARow = nullptr;
    for (const TModeBars &R : ModeBarsTable)
        if (R.Mode == AEditMode) ARow = &R;
    for (const char *AName : ModeToolBars) {
        QWidget *ABar = findChild<QWidget *>(QString::fromLatin1(AName));
        if (!ABar) continue;
        // Compares the characters, not the pointers, as the names come from two separate tables.
        // For emPage the null second entry is skipped, so ToolBarModePage is shown and the other
        // six are hidden.
        const bool bShown = ARow
            && std::any_of(ARow->Shown.begin(), ARow->Shown.end(),
                [AName](const char *AShown) { return AShown && qstrcmp(AShown, AName) == 0; });
        ABar->setVisible(bShown);
    }
    // The layout mode always starts with the line lock off.
    if (AEditMode == emLayout && tbtnModeLayout_Buttons2_KeepWidth) tbtnModeLayout_Buttons2_KeepWidth->setChecked(false);
    TRkMyUtilsVCL::LockControl(this, false);
}

void TFormNbx4Main::CreateToolBars()
{
    // First row: the main bar; second row: the bars of the edit modes, of which the mode shows its own.
    NamedToolBar(QStringLiteral("ToolBarMain"));
    // Makes the bars added after it start a new row in the top area.
    addToolBarBreak(Qt::TopToolBarArea);
    for (const char *AName : ModeToolBars) NamedToolBar(QString::fromLatin1(AName));
    // Comes after the loop because the bars are looked up by name and have to exist by then.
    ApplyEditModeToolBars(FEditMode);
}

bool TFormNbx4Main::Operation_ToggleEditMode()
{
    // Indexed by the current mode and holds its successor: emPage, the third, leads to emLayout,
    // and emLayout wraps round to emStandard.
    static constexpr TNbx4EditMode ANext[] = {emExtend, emPage, emLayout, emStandard};
    return Operation_SetEditMode(ANext[FEditMode]);
}

bool TFormNbx4Main::Operation_ToggleEditMode_StandardAndExtend()
{
    // Any mode other than standard goes to standard, so from page or layout the first call does
    // not reach the extend mode.
    return Operation_SetEditMode(FEditMode == emStandard ? emExtend : emStandard);
}

QString TFormNbx4Main::StatusBarText_EditMode() const
{
    return QString::fromUtf16(EditModeTexts[FEditMode]);
}

void TFormNbx4Main::UpdateStatusBar_EditMode()
{
    if (FStatusEditMode) FStatusEditMode->setText(StatusBarText_EditMode());
}

// ---- Tool windows -----------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ShowFloatTool(bool bShow)
{
    ShowFloatToolWindow(bShow);
    // Set here as well as by the click, so the mark also follows calls that do not come from the
    // menu item.
    if (mnuShowFloatToolWindow) mnuShowFloatToolWindow->setChecked(bShow);
    return true;
}

bool TFormNbx4Main::Operation_ToggleFloatTool()
{
    // Reads the window's visibility and not the item's mark, because a click has already flipped
    // the mark by the time this runs.
    return Operation_ShowFloatTool(!FloatToolWindowVisible());
}

bool TFormNbx4Main::Operation_ShowTaoDiTool(bool bShow)
{
    ShowTaoDiToolWindow(bShow);
    if (mnuShowTaoDiToolWindow) mnuShowTaoDiToolWindow->setChecked(bShow);
    return true;
}

bool TFormNbx4Main::Operation_ToggleTaoDiTool()
{
    // As with the floating tool window, the visibility decides and the mark follows.
    return Operation_ShowTaoDiTool(!TaoDiToolWindowVisible());
}

bool TFormNbx4Main::Operation_ToggleShowAdjustAWFloatWindow()
{
    // Tested before the option is touched, so a call in another mode leaves the stored choice as
    // it was.
    if (FEditMode != emLayout) return false;
    bool &bShow = Nbx4Globals().RuntimeOptions.bShowAdjustAWFloatWindow;
    bShow = !bShow;
    return Operation_SetAdjustAWFloatWindowVisible(bShow);
}

// Hiding works in every mode, while showing needs the layout mode and a score panel and returns
// false without them. The stored option is not written here;
// Operation_ToggleShowAdjustAWFloatWindow does that.
bool TFormNbx4Main::Operation_SetAdjustAWFloatWindowVisible(bool bVisible)
{
    if (!FFormAdjustAW) return false;
    if (!bVisible) {
        FFormAdjustAW->hide();
        return true;
    }
    if (FEditMode != emLayout || !FScorePanel) return false;
    // Shown before it is placed, because the move below uses its height, and a Qt window's size
    // may not be settled until it is first shown.
    if (!FFormAdjustAW->isVisible()) FFormAdjustAW->show();
    // Its bottom-left corner on the caret's top point.
    const QPoint ACaret = FScorePanel->PagePosToScreenPos(FScorePanel->GetCaretPos_PtAndSize().PtLT);
    // Moving sets the top-left corner, so the height is taken off: with the caret top at y = 500
    // and a height of 120 the window goes to y = 380 and ends at the caret.
    FFormAdjustAW->move(ACaret.x(), ACaret.y() - FFormAdjustAW->height());
    // Showing another window can take the activation away; the main window takes it back first,
    // then the score panel gets the keyboard so that typing goes on there.
    activateWindow();
    FScorePanel->MySetFocus();
    return true;
}

// ---- Display switches -------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_ToggleAuxInfo(bool TrecNbx4AuxInfoOptions::*AFlag)
{
    // A reference into the runtime options, so flipping it changes the option itself. The thirteen
    // menu commands name their switch through the argument.
    bool &AValue = Nbx4Globals().RuntimeOptions.AuxInfo.*AFlag;
    AValue = !AValue;
    // A missing item is no error; the option is changed and the score redrawn all the same.
    if (QAction *AItem = AuxInfoAction(AFlag)) AItem->setChecked(AValue);
    Redraw_Fast(false);
    return true;
}

bool TFormNbx4Main::Operation_SetAuxInfoVisibleToAll()
{
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToAll();
    SetMenuItemCheckedFromReferences();
    Redraw_Fast(false);
    return true;
}

bool TFormNbx4Main::Operation_SetAuxInfoVisibleToDefault()
{
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToDefault();
    if (tbtnShowAuxInfo) tbtnShowAuxInfo->setChecked(true);
    // The call above can change many switches, so the whole menu is read again from the options.
    SetMenuItemCheckedFromReferences();
    Redraw_Fast(false);
    return true;
}

bool TFormNbx4Main::Operation_SetAuxInfoVisibleToNone()
{
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToNone();
    // setChecked does not emit triggered, so the button's own command is not started again from
    // here.
    if (tbtnShowAuxInfo) tbtnShowAuxInfo->setChecked(false);
    SetMenuItemCheckedFromReferences();
    Redraw_Fast(false);
    return true;
}

bool TFormNbx4Main::AuxInfoIsShowed() const
{
    // One switch stands for the whole group. For the toggle to alternate, SetVisibleToDefault has
    // to turn it on and SetVisibleToNone has to turn it off.
    return Nbx4Globals().RuntimeOptions.AuxInfo.ShowReturnSymbol;
}

bool TFormNbx4Main::Operation_ToggleAuxInfoVisible_NoneOrDefault()
{
    // With a mixed choice the return symbol decides: if it is on, everything goes to none; if it
    // is off, the default set comes back even when other switches are on.
    return AuxInfoIsShowed() ? Operation_SetAuxInfoVisibleToNone() : Operation_SetAuxInfoVisibleToDefault();
}

// ---- The view ---------------------------------------------------------------------------------------

bool TFormNbx4Main::Operation_SetViewScaleLevel(TNbx4ViewScaleLevel ALevel)
{
    if (!FScorePanel) return false;
    FScorePanel->SetViewScaleLevel(ALevel);
    // Both the menu marks and the status panel read the scale from the panel, so they are
    // refreshed after it has been set.
    UpdateViewScaleInfo();
    return true;
}

bool TFormNbx4Main::Operation_Zoom(bool bOut)
{
    if (!FScorePanel) return false;
    const float AScale = FScorePanel->GetViewScale();
    // The step starts from the actual scale and not from a remembered level, since the scale need
    // not match one of the menu's levels.
    return Operation_SetViewScaleLevel(bOut ? ViewScaleLevelZoomOut(AScale) : ViewScaleLevelZoomIn(AScale));
}

void TFormNbx4Main::Operation_ZoomAtCenter(bool bOut)
{
    if (!FScorePanel) return;
    // The global cursor position is turned into the paint box's coordinates, which the other
    // overload expects. A cursor outside the box gives a point outside it, negative to the left or
    // above.
    Operation_ZoomAtCenter(bOut, FScorePanel->PaintBox->mapFromGlobal(QCursor::pos()));
}

void TFormNbx4Main::Operation_ZoomAtCenter(bool bOut, const QPoint &ADevicePos)
{
    if (!FScorePanel) return;
    // The point is converted with the transformation still in force, before the zoom replaces it.
    FScorePanel->SetTransformInfo_ZoomAtCenterPt2(FScorePanel->DevicePosToViewPos(ADevicePos), bOut);
    FScorePanel->Redraw(0);
    UpdateViewScaleInfo();
}

void TFormNbx4Main::Operation_Watch(const TrecNbx4PagePos &ACenterPt, TNbx4ViewScaleLevel ANewScaleLevel)
{
    if (!FScorePanel) return;
    // The scale is set first, so that the centre point is placed at the new scale; the redraw then
    // shows both changes together.
    FScorePanel->SetViewScaleLevel(ANewScaleLevel);
    FScorePanel->SetTransformInfo_Location_CenterPt(ACenterPt);
    FScorePanel->Redraw(0);
    UpdateViewScaleInfo();
}

QString TFormNbx4Main::StatusBarText_ViewScale() const
{
    // Rounded to whole percent: a scale of 0.5 gives 50% and 1.25 gives 125%. Without a score
    // panel the text is empty.
    return FScorePanel ? QString::asprintf("%.0f%%", double(FScorePanel->GetViewScale()) * 100.0) : QString();
}

void TFormNbx4Main::UpdateViewScale_Menu()
{
    // Without a panel the scale counts as 0, below the smallest level of 25%, so no item is
    // marked.
    const float AScale = FScorePanel ? FScorePanel->GetViewScale() : 0.0f;
    // Scales are floating-point numbers, so they match within 0.01 and not exactly. A scale of 1.2
    // lies between two levels and leaves all the items unmarked.
    for (size_t I = 0; I < mnuViewScaleItems.size(); ++I)
        mnuViewScaleItems[I]->setChecked(std::abs(ViewScaleLevelToScale(TNbx4ViewScaleLevel(I)) - AScale) < 0.01f);
}

void TFormNbx4Main::UpdateStatusBar_ViewScale()
{
    if (FStatusViewScale) FStatusViewScale->setText(StatusBarText_ViewScale());
}

void TFormNbx4Main::UpdateViewScaleInfo()
{
    UpdateViewScale_Menu();
    UpdateStatusBar_ViewScale();
}

// ---- The two tabs ----------------------------------------------------------------------------------

void TFormNbx4Main::PageControlWorkAreaChange()
{
    // The page shows the score: text typed into the view is built first, and text that does not
    // build keeps the view in front (whichever road switched: the tab, Ctrl+Tab, the view's menu).
    if (PageControlIsScore() && FABCSynRichEdit && FABCSynRichEdit->HoldsTextNotBuilt()) {
        if (!BuildTextTypedInView()) {
            {
                // Keeps the tab control from announcing the switch back, which would count as
                // another tab change. The inner braces end the blocking before the focus and the
                // message follow.
                const QSignalBlocker ABlocker(FPageControl);
                FPageControl->setCurrentIndex(1);
            }
            FABCSynRichEdit->setFocus(Qt::OtherFocusReason);
            ShowTypedTextNotBuilt();
            // Leaves before the menu update and the redraw, because the text tab is in front again
            // and the change has not taken place.
            return;
        }
        // The page shows what became of a selection typed over; nothing acts on it here.
        FABCSynRichEdit->TakeEditorStateCleared();
    }
    // Placed after the check of the typed text, when it is settled which tab stays in front.
    UpdatePopMenu();
    if (PageControlIsScore()) {
        if (FScorePanel) FScorePanel->MySetFocus();
        Redraw(false);
        return;
    }
    if (FABCSynRichEdit) FABCSynRichEdit->setFocus(Qt::OtherFocusReason);
    Redraw(false);
    const TNbx4SimpleBuffer *ABuffer = GetSimpleBuffer();
    // The tab is already focused and redrawn here; without a buffer just the selection step is
    // left out.
    if (!ABuffer || !FABCSynRichEdit) return;
    // The score text of what is chosen in the score.
    TRkRange ARange = TRkRange::Invalid();
    // The mode decides which choice counts: the selection in standard, the highlight in extend and
    // page. Layout can have either, and there the highlight goes first, with the selection as the
    // fallback.
    switch (FEditMode) {
    case emStandard: ARange = ABuffer->Selection_GetABCTextRange(); break;
    case emExtend:
    case emPage: ARange = ABuffer->Highlight_GetABCTextRange(); break;
    case emLayout:
        ARange = ABuffer->Highlight_IsEmpty() ? ABuffer->Selection_GetABCTextRange() : ABuffer->Highlight_GetABCTextRange();
        break;
    }
    // With nothing chosen the range can stay invalid, and the selection the editor already has is
    // then left alone.
    if (ARange.IsValid()) FABCSynRichEdit->SetSelection(ARange);
}
