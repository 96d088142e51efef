// Menu keys of the main window and the menus the views carry: the key table set at start-up, the
// precedence of menu keys over the key handlers, which context menu the page view and the text view
// have, the text drop-down menu and the menu items that start other programs.
//
// Main-menu keys are real shortcuts that work in every window of the program (Qt::ApplicationShortcut;
// Qt keeps them quiet while a modal dialog is open). The keys shown on the context menus of the edit
// modes and on the drop-down menus are reminders only, written after a tab in the item's text: the
// keyboard tables of the modes carry them out, so a digit or a letter on a menu item never steals
// typing. Only the text view's own menu has real keys, and they win over the main menu there.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// One item and its key, in the portable notation of QKeySequence.
struct TShortCutRow
{
    const char *Name;
    const char *Key;
};

// Main-menu items, hidden ones included: real keys.
constexpr TShortCutRow MainMenuKeys[] = {
    {"mnuRedo", "Ctrl+Shift+Z"},
    {"mnuSaveAs", "Ctrl+Shift+S"},
    {"mnuSetHorzSpacingFavoriteToVeryNarrow", "Ctrl+Alt+1"},
    {"mnuSetHorzSpacingFavoriteToNarrow", "Ctrl+Alt+2"},
    {"mnuSetHorzSpacingFavoriteToNormal", "Ctrl+Alt+3"},
    {"mnuSetHorzSpacingFavoriteToWidely", "Ctrl+Alt+4"},
    {"mnuSetHorzSpacingFavoriteToVeryWidely", "Ctrl+Alt+5"},
    {"mnuSetHorzSpacingFavoriteToLinear", "Ctrl+Alt+6"},
    {"mnuSetHorzSpacingFavoriteToSameGap", "Ctrl+Alt+7"},
};

// Items of the drop-down menus and of the context menus of the edit modes: reminders. Items that share
// a key (the accidentals on Shift+3, the barlines on \) show the key that steps through them.
constexpr TShortCutRow ReminderKeys[] = {
    {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "Ctrl+Alt+1"},
    {"DropdownMenu_HorzSpacingFavorite_Narrow", "Ctrl+Alt+2"},
    {"DropdownMenu_HorzSpacingFavorite_Normal", "Ctrl+Alt+3"},
    {"DropdownMenu_HorzSpacingFavorite_Widely", "Ctrl+Alt+4"},
    {"DropdownMenu_HorzSpacingFavorite_VeryWidely", "Ctrl+Alt+5"},
    {"DropdownMenu_HorzSpacingFavorite_Linear", "Ctrl+Alt+6"},
    {"DropdownMenu_HorzSpacingFavorite_SameGap", "Ctrl+Alt+7"},
    {"DropdownMenu_AdjustFontSize_Note", "Ctrl+]"},
    {"DropdownMenu_AdjustFontSize_Lyric", "Ctrl+Shift+]"},
    {"DropdownMenu_AdjustFontSize_TitleBlock", "Ctrl+Alt+]"},
    {"mnuPopStandard_ZoomIn", "Ctrl+="},
    {"mnuPopStandard_ZoomOut", "Ctrl+-"},
    {"mnuPopStandard_EditCurrParagraphAttribute", "Alt+Return"},
    {"mnuPopStandard_Add_BarNumber_Caret", "Ctrl+Shift+B"},
    {"DropdownMenu_Notes_SetDuration", "Tab"},
    {"DropdownMenu_Notes_DurationGroup", "Space"},
    {"DropdownMenu_Notes_DurationUp", "Ctrl+Right"},
    {"DropdownMenu_Notes_DurationDown", "Ctrl+Left"},
    {"DropdownMenu_Notes_ToggleUnderlines", "Shift+-"},
    {"DropdownMenu_Notes_Accidental_None", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Sharp", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Flat", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Natural", "Shift+3"},
    {"DropdownMenu_Notes_Up2th", "Ctrl+Up"},
    {"DropdownMenu_Notes_Down2th", "Ctrl+Down"},
    {"DropdownMenu_Notes_UpHalf", "Ctrl+Shift+Up"},
    {"DropdownMenu_Notes_DownHalf", "Ctrl+Shift+Down"},
    {"DropdownMenu_Notes_Up8th", "`"},
    {"DropdownMenu_Notes_Down8th", "Shift+`"},
    {"DropdownMenu_Notes_SetUnderlineCount_None", "Alt+0"},
    {"DropdownMenu_Notes_SetUnderlineCount_1", "Alt+1"},
    {"DropdownMenu_Notes_SetUnderlineCount_2", "Alt+2"},
    {"DropdownMenu_Notes_SetUnderlineCount_3", "Alt+3"},
    {"DropdownMenu_Notes_SetUnderlineCount_4", "Alt+4"},
    {"DropdownMenu_Notes_UnderlineConnect_Auto", "Shift+Alt+;"},
    {"DropdownMenu_Notes_UnderlineConnect_Yes", "Shift+Alt+K"},
    {"DropdownMenu_Notes_UnderlineConnect_No", "Shift+Alt+L"},
    {"DropdownMenu_Notes_Hide_All", "Shift+Alt+."},
    {"DropdownMenu_Notes_Hide_None", "Shift+Alt+,"},
    {"DropdownMenu_Notes_Hide_DetailSetup", "Ctrl+Shift+H"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", "Ctrl+Alt+F4"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", "Shift+Alt+F4"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", "Ctrl+Alt+F6"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", "Shift+Alt+F6"},
    {"DropdownMenu_AttachArc_AddFull", "Ctrl+Alt+F4"},
    {"DropdownMenu_AttachArc_AddRight", "Shift+Alt+F4"},
    {"DropdownMenu_AttachFangZi_AddRight", "Shift+Alt+F6"},
    {"DropdownMenu_Text_AddBarNumber_Caret", "Ctrl+Shift+B"},
    {"DropdownMenu_Meters_Freedom", "Ctrl+0"},
    {"DropdownMenu_Meters_1_4", "Ctrl+1"},
    {"DropdownMenu_Meters_2_4", "Ctrl+2"},
    {"DropdownMenu_Meters_3_4", "Ctrl+3"},
    {"DropdownMenu_Meters_4_4", "Ctrl+4"},
    {"DropdownMenu_Meters_3_8", "Ctrl+5"},
    {"DropdownMenu_Meters_6_8", "Ctrl+6"},
    {"DropdownMenu_Meters_12_8", "Ctrl+7"},
    {"DropdownMenu_Meters_9_8", "Ctrl+9"},
    {"DropdownMenu_Barlines_Double", "\\"},
    {"DropdownMenu_Barlines_Dashed", "\\"},
    {"DropdownMenu_Barlines_RepeatBoth", "\\"},
    {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", "Alt+F7"},
    {"DropdownMenu_Brace_RestoreToSinglePart", "Shift+Alt+F7"},
    {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", "Ctrl+Alt+F7"},
    {"mnuPopExtend_Note_Attachments_Copy", "Ctrl+Shift+C"},
    {"mnuPopExtend_Note_Attachments_Cut", "Ctrl+Shift+X"},
    {"mnuPopExtend_Note_Attachments_Paste", "Ctrl+Shift+V"},
    {"mnuPopExtend_Note_Attachments_Move_Left", "Ctrl+Shift+Left"},
    {"mnuPopExtend_Note_Attachments_Move_Right", "Ctrl+Shift+Right"},
    {"mnuPopExtend_Note_Attachments_Move_Up", "Ctrl+Shift+Up"},
    {"mnuPopExtend_Note_Attachments_Move_Down", "Ctrl+Shift+Down"},
    {"mnuPopExtend_Note_Attachments_Remove", "Ctrl+Shift+Del"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", "Ctrl+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", "Ctrl+Down"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", "Ctrl+Shift+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", "Ctrl+Shift+Down"},
    {"mnuPopExtend_Lyric_MoveLeft", "Ctrl+Left"},
    {"mnuPopExtend_Lyric_MoveRight", "Ctrl+Right"},
    {"mnuPopExtend_Lyric_MergeToLeftLyric", "Shift+Left"},
    {"mnuPopExtend_Lyric_BreakLyricVerse", "Alt+Right"},
    {"mnuPopExtend_Lyric_AddHuaKuoHao_Left", "Ctrl+Shift+E"},
    {"mnuPopExtend_Lyric_AddBiaoDian_Remove", "0"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", "1"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", "2"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", "3"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", "4"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", "5"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", "6"},
    {"mnuPopExtend_Lyric_AddPrefix", "Q"},
    {"mnuPopExtend_PartName_Toggle_Decrease", "PgUp"},
    {"mnuPopExtend_PartName_Toggle_Increase", "PgDown"},
    {"mnuPopExtend_ZoomIn", "Ctrl+="},
    {"mnuPopExtend_ZoomOut", "Ctrl+-"},
    {"mnuPopExtend_Brace_Update", "A"},
    {"mnuPopExtend_Brace_AddSolidLineToBarline", "B"},
    {"mnuPopExtend_Brace_AddRepeatDots", "C"},
    {"mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", "D"},
    {"mnuPopExtend_Brace_AddExtraLine_1Part", "E"},
    {"mnuPopExtend_Brace_AddExtraLine_2Part", "F"},
    {"mnuPopExtend_Brace_RemoveExtraLine", "G"},
    {"mnuPopExtend_Brace_AddVertLine", "I"},
    {"mnuPopPage_ZoomIn", "Ctrl+="},
    {"mnuPopPage_ZoomOut", "Ctrl+-"},
    {"mnuPopLayout_ParagraphIndent_Decrease", "Ctrl+Shift+M"},
    {"mnuPopLayout_ParagraphIndent_Modify", "Alt+M"},
    {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", "Space"},
    {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", "Shift+Space"},
    {"mnuPopLayout_EditParagraphAttribute", "Alt+Return"},
    {"mnuPopLayout_ZoomIn", "Ctrl+="},
    {"mnuPopLayout_ZoomOut", "Ctrl+-"},
};
// The two width items of a highlighted temporary voice show no key: Ctrl+Left and Ctrl+Right on a
// highlighted attachment step its size in the extend mode's arrow table, which is not these items'
// one-millimetre width change.
static_assert(std::size(MainMenuKeys) + std::size(ReminderKeys) == 118);

// The context menus of the edit modes, by TNbx4EditMode.
constexpr const char *ModePopupMenus[]
    = {"PopupMenu_StandardMode", "PopupMenu_ExtendMode", "PopupMenu_PageMode", "PopupMenu_LayoutMode"};

// Menus whose keys are reminders: the drop-downs of the tool buttons and the context menus of the modes.
bool IsReminderMenuName(const QString &AName)
{
    if (AName == QLatin1String("PopupMenu_ABCText")) return false;
    return AName.startsWith(QLatin1String("DropdownMenu_")) || AName.startsWith(QLatin1String("PopupMenu_"))
        || AName.startsWith(QLatin1String("FPopupMenu_"));
}

QKeySequence KeyOfEvent(const QKeyEvent *AEvent)
{
    return QKeySequence(QKeyCombination(AEvent->modifiers() & ~Qt::KeypadModifier, Qt::Key(AEvent->key())));
}

// Every action of a menu and of its submenus.
void CollectMenuActions(const QMenu *AMenu, QList<QAction *> &AActions, int32_t ADepth = 0)
{
    if (!AMenu || ADepth > 8) return;
    for (QAction *AAction : AMenu->actions()) {
        if (QMenu *ASub = AAction->menu())
            CollectMenuActions(ASub, AActions, ADepth + 1);
        else if (!AAction->isSeparator())
            AActions.push_back(AAction);
    }
}

// The text view's menu keys first, then the main window's: the text view would take Ctrl+C, Ctrl+Z
// and typed characters for itself; a key that a menu claims goes to the menu instead.
class TABCTextKeyPrecedence : public QObject
{
public:
    explicit TABCTextKeyPrecedence(TFormNbx4Main *AForm)
        : QObject(AForm)
        , FForm(AForm)
    {
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        const bool bOverride = AEvent->type() == QEvent::ShortcutOverride;
        if (!bOverride && AEvent->type() != QEvent::KeyPress) return QObject::eventFilter(AWatched, AEvent);
        const QKeySequence AKey = KeyOfEvent(static_cast<QKeyEvent *>(AEvent));
        if (QAction *AAction = FForm->ABCTextMenuActionForKey(AKey)) {
            AEvent->accept();
            if (!bOverride) AAction->trigger();
            return true;
        }
        if (bOverride && FForm->MainMenuActionForKey(AKey)) {
            AEvent->ignore();
            return true;
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    TFormNbx4Main *FForm;
};

// The items of the text drop-down menu, in order; a null caption is a separator.
struct TTextMenuItem
{
    const char *Name;
    const char16_t *Caption;
};
constexpr TTextMenuItem TextMenuItems[] = {
    {"DropdownMenu_Text_InsertText", u"添加标准文字…"},
    {"DropdownMenu_Text_EditText", u"修改或者删除标准文字"},
    {nullptr, nullptr},
    {"DropdownMenu_Text_AddAttachText", u"添加特殊文字…"},
    {"DropdownMenu_Text_AddAttachText_Simple", u"简易添加特殊文字…"},
    {"DropdownMenu_Text_EditAttachText", u"移动修改删除特殊文字"},
    {nullptr, nullptr},
    {"DropdownMenu_Text_AddMemo", u"添加文本框"},
    {"DropdownMenu_Text_EditMemo", u"移动修改删除文本框"},
    {nullptr, nullptr},
    {"DropdownMenu_Text_InsertMeter", u"添加拍号…"},
    {"DropdownMenu_Text_AddKeyChange", u"添加转调标记…"},
    {"DropdownMenu_Text_AddTempoChange", u"添加速度表情…"},
    {"DropdownMenu_Text_AddBarNumber_Selection", u"添加小节序号-批量…"},
    {"DropdownMenu_Text_AddBarNumber_Caret", u"添加小节序号-单独"},
    {nullptr, nullptr},
    {"DropdownMenu_Text_EditTextFonts", u"设置文字字体"},
    {"DropdownMenu_Text_Help", u"相关说明"},
};

// A message box of lines, each ended by a line break.
void ShowLines(std::initializer_list<const char16_t *> ALines)
{
    QString AText;
    for (const char16_t *ALine : ALines) AText += QString::fromUtf16(ALine) + QStringLiteral("\r\n");
    TRkMyUtilsWindows::MyShowMessage(AText);
}

} // namespace

// ---- Creation ------------------------------------------------------------------------------------

void TFormNbx4Main::CreateMenuCommandsAndStatusBar()
{
    QMenu *AText = NamedMenu(QStringLiteral("DropdownMenu_Text"));
    for (const TTextMenuItem &AItem : TextMenuItems) {
        if (!AItem.Name) {
            AText->addSeparator();
            continue;
        }
        QAction *AAction = NamedAction(QString::fromLatin1(AItem.Name));
        AAction->setText(QString::fromUtf16(AItem.Caption));
        connect(AAction, &QAction::triggered, this, [this, AAction] { DropdownMenu_TextClick(AAction); });
        AText->addAction(AAction);
    }

    connect(NamedAction(QStringLiteral("mnuNewFromTemplate")), &QAction::triggered, this,
        [this] { mnuTemplate_NewFileClick(); });
    connect(NamedAction(QStringLiteral("mnuApplyTemplate")), &QAction::triggered, this,
        [this] { mnuTemplate_ApplyClick(); });
    connect(NamedAction(QStringLiteral("mnuSaveAsTemplate")), &QAction::triggered, this,
        [this] { mnuTemplate_SaveAsClick(); });
    // The desktop's character map where there is one.
    connect(NamedAction(QStringLiteral("mnuCharMap")), &QAction::triggered, this,
        [] { TRkMyUtilsWindows::MyShellExec_CharMap(true); });

    CreateHighlightedModeMenu();
    CreateStatusBarPanels();
    SetupHints();
    UpdatePopMenu();
}

// ---- Keys ----------------------------------------------------------------------------------------

void TFormNbx4Main::SetShortCut()
{
    for (const TShortCutRow &ARow : MainMenuKeys) {
        QAction *AAction = NamedAction(QString::fromLatin1(ARow.Name));
        AAction->setShortcut(QKeySequence::fromString(QString::fromLatin1(ARow.Key)));
        AAction->setShortcutContext(Qt::ApplicationShortcut);
        // A key reaches only an action that sits in a visible widget: the hidden spacing items are
        // window actions in no menu.
        if (qstrncmp(ARow.Name, "mnuSetHorzSpacingFavoriteTo", 27) == 0 && !actions().contains(AAction))
            addAction(AAction);
    }
    for (const TShortCutRow &ARow : ReminderKeys)
        SetReminderKey(
            NamedAction(QString::fromLatin1(ARow.Name)), QKeySequence::fromString(QString::fromLatin1(ARow.Key)));
    // Whatever key another road put on an item of a drop-down or context menu becomes a reminder too,
    // unless the item also sits in the main menu, on a bar or in the window, where its key is real.
    for (QMenu *AMenu : findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!IsReminderMenuName(AMenu->objectName())) continue;
        QList<QAction *> AActions;
        CollectMenuActions(AMenu, AActions);
        for (QAction *AAction : AActions)
            if (!AAction->shortcut().isEmpty() && !IsMainMenuAction(AAction))
                SetReminderKey(AAction, AAction->shortcut());
    }
    if (!FABCTextKeyPrecedence && FABCSynRichEdit) {
        FABCTextKeyPrecedence = new TABCTextKeyPrecedence(this);
        FABCSynRichEdit->installEventFilter(FABCTextKeyPrecedence);
    }
}

void TFormNbx4Main::SetReminderKey(QAction *AAction, const QKeySequence &AKey)
{
    QString AText = AAction->text();
    if (const qsizetype ATab = AText.indexOf(QLatin1Char('\t')); ATab >= 0) AText.truncate(ATab);
    AAction->setShortcuts(QList<QKeySequence>());
    AAction->setText(AText + QLatin1Char('\t') + AKey.toString(QKeySequence::NativeText));
}

QString TFormNbx4Main::ReminderKey(const QAction *AAction)
{
    const QString AText = AAction ? AAction->text() : QString();
    const qsizetype ATab = AText.indexOf(QLatin1Char('\t'));
    return ATab < 0 ? QString() : AText.mid(ATab + 1);
}

bool TFormNbx4Main::IsMainMenuAction(const QAction *AAction) const
{
    for (QObject *AObject : AAction->associatedObjects()) {
        if (AObject == this) return true;
        const auto *AMenu = qobject_cast<const QMenu *>(AObject);
        if (!AMenu) return true; // a bar's button or another widget: its key is real there
        // A menu counts when it hangs, through its parents, in the menu bar.
        for (int32_t ADepth = 0; AMenu && ADepth < 8; ++ADepth) {
            const QMenu *AParent = nullptr;
            for (QObject *AHolder : AMenu->menuAction()->associatedObjects()) {
                if (qobject_cast<QMenuBar *>(AHolder)) return true;
                if (auto *AHolderMenu = qobject_cast<QMenu *>(AHolder)) AParent = AHolderMenu;
            }
            AMenu = AParent;
        }
    }
    return false;
}

QAction *TFormNbx4Main::ABCTextMenuActionForKey(const QKeySequence &AKey) const
{
    if (!FABCTextPopupMenu || !PageControlIsABCText()) return nullptr;
    QList<QAction *> AActions;
    CollectMenuActions(FABCTextPopupMenu, AActions);
    for (QAction *AAction : AActions)
        if (AAction->isEnabled() && AAction->shortcuts().contains(AKey)) return AAction;
    return nullptr;
}

QAction *TFormNbx4Main::MainMenuActionForKey(const QKeySequence &AKey) const
{
    QList<QAction *> AActions = findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *AMenuAction : menuBar()->actions()) CollectMenuActions(AMenuAction->menu(), AActions);
    for (QAction *AAction : AActions)
        if (AAction->isEnabled() && AAction->shortcuts().contains(AKey) && IsMainMenuAction(AAction)) return AAction;
    return nullptr;
}

// ---- Which context menu the views carry ------------------------------------------------------------

void TFormNbx4Main::UpdatePopMenu()
{
    if (PageControlIsABCText()) {
        FABCTextPopupMenu = NamedMenu(QStringLiteral("PopupMenu_ABCText"));
        return;
    }
    FPaintBoxPopupMenu = NamedMenu(QString::fromLatin1(ModePopupMenus[FEditMode]));
}

void TFormNbx4Main::ClearPopMenu()
{
    if (PageControlIsABCText()) return;
    FPaintBoxPopupMenu = nullptr;
}

// ---- The text drop-down menu -----------------------------------------------------------------------

bool TFormNbx4Main::DropdownMenu_TextClick(QAction *AItem)
{
    const QString AName = AItem ? AItem->objectName() : QString();
    const auto Is = [&AName](const char *AItemName) { return AName == QLatin1String(AItemName); };
    if (Is("DropdownMenu_Text_InsertText")) return Operation_InsertText_WithDialog();
    if (Is("DropdownMenu_Text_EditText")) {
        ShowLines({u"(1) 鼠标双击标准文字即可进行修改.", u"(2) 或者,按下Shift+F5将会修改光标左侧的标准文字.",
            u"(3) 按Backspace键(或者Delete键)即可删除光标左侧(或者右侧)的标准文字."});
        return true;
    }
    if (Is("DropdownMenu_Text_AddAttachText")) return Operation_AddAttachText_CaretOrHighlight_WithDialog();
    if (Is("DropdownMenu_Text_AddAttachText_Simple"))
        return Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0);
    if (Is("DropdownMenu_Text_EditAttachText")) {
        ShowLines({u"(1) 扩展模式下，可以鼠标拖动拖动特殊文字的位置.",
            u"(2) (标准模式或者扩展模式下)鼠标双击特殊文字即可进行修改(其中有个删除按钮).",
            u"(3) 扩展模式下，点击高亮特殊文字之后，按Delete键即可删除."});
        return true;
    }
    if (Is("DropdownMenu_Text_AddMemo")) {
        ShowLines({u"请在页面模式下按“文本框”按钮或者按F5键添加文本框.", u"",
            u"文本框允许多行，可自动折行，可设定字体和颜色."});
        return true;
    }
    if (Is("DropdownMenu_Text_EditMemo")) {
        ShowLines({u"(1) 页面模式下，可以鼠标拖动拖动文本框的位置.",
            u"(2) (标准模式或者页面模式下)鼠标双击文本框即可进行修改(其中有个删除按钮).",
            u"(3) 页面模式下，点击高亮文本框之后，按Delete键即可删除."});
        return true;
    }
    if (Is("DropdownMenu_Text_InsertMeter")) return Operation_InsertMeter_WithDialog();
    if (Is("DropdownMenu_Text_AddKeyChange")) return Operation_AddKeyChange_CaretOrHighlight_WithDialog();
    if (Is("DropdownMenu_Text_AddTempoChange")) return Operation_AddTempoChange_CaretOrHighlight_WithDialog();
    if (Is("DropdownMenu_Text_AddBarNumber_Selection")) return Operation_AddBarNumber_Selection_WithDialog();
    if (Is("DropdownMenu_Text_AddBarNumber_Caret")) return Operation_AddBarNumber_Caret();
    if (Is("DropdownMenu_Text_EditTextFonts")) {
        if (!TRkMyUtilsWindows::MyYesNoBox(
                QStringLiteral("此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？"), QStringLiteral("询问")))
            return false;
        return Operation_EditTextFonts(0);
    }
    if (Is("DropdownMenu_Text_Help")) {
        ShowLines({u"相关说明."});
        return true;
    }
    return false;
}
