// The tool bars of the page and layout modes: each button with its hint and the command it runs; the
// line-lock button; the fourth increase-line button that steps the interval ticked in its drop-down.
// Several buttons read the modifier keys held at the click ("Shift alone" is exactly Shift).
#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.OperationHints.h"
#include "Nbx4.Form.OperationHint.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

using TRun = std::function<bool(TFormNbx4Main &M, Qt::KeyboardModifiers AShift)>;

// The written-out call goes to the tests' recorder when one is set, else the command runs.
bool RunOrRecord(const QString &ACall, const std::function<bool()> &ARun)
{
    // With a recorder set, the command itself does not run and the click counts as successful. The
    // text must therefore name the method and arguments the lambda would really use; nothing else
    // ties the two together.
    if (const auto &ARecorder = TFormNbx4Main::ToolButtonCommandRecorder()) {
        ARecorder(ACall);
        return true;
    }
    return ARun();
}

// Capitalised like the arguments written directly into the call texts below, so that computed and
// fixed values read alike in one recorded call.
QString BoolText(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

// How a button shows: a plain command, a check button, a menu under the button, or a command with an
// arrow beside it for its menu.
enum TButtonKind : uint8_t
{
    bkPlain,
    bkCheck,
    bkMenu,
    // Differs from bkMenu in that the button body still runs its command. The bar builder compares
    // only with bkMenu, so a button with a menu and any other kind gets the separate arrow.
    bkCommandAndMenu
};

// The tables fill this as an aggregate in field order, so moving a field means changing each row.
// The pointers refer to string literals and are not owned. A separator is a row whose Name is
// null; its other fields are not read.
struct TrecToolButton
{
    const char *Name; // the action's name; nullptr: a separator
    const char16_t *Caption;
    const char16_t *Hint;
    TRun Run; // unused for menus and the line-lock button
    TButtonKind Kind = bkPlain;
    const char *Menu = nullptr; // the drop-down's name
    const char *Icon = nullptr; // the desktop theme's icon
};

// The measure moves: the newer move without modifiers, the older one (locked widths ignored) with Shift alone.
TRun MeasureMove(bool bMakeInto)
{
    // bMakeInto is captured by value because the lambda is kept in a static table long after this
    // factory has returned. The modifiers come in with each click.
    return [bMakeInto](TFormNbx4Main &M, Qt::KeyboardModifiers AShift) {
        const QString AName = bMakeInto ? QStringLiteral("MakeInto") : QStringLiteral("MakeOut");
        if (AShift == Qt::NoModifier)
            return RunOrRecord(QStringLiteral("Operation_AdjustMeasureCount_%1_Caret_NewMethod(True)").arg(AName), [&] {
                return bMakeInto ? M.Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true)
                                 : M.Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true);
            });
        // Both tests compare the whole modifier state, so Ctrl or Ctrl+Shift matches neither and
        // ends in false without running or recording anything. With Shift alone and bMakeInto set,
        // the text becomes Operation_AdjustMeasureCount_MakeInto(True,False).
        if (AShift == Qt::ShiftModifier)
            return RunOrRecord(QStringLiteral("Operation_AdjustMeasureCount_%1(True,False)").arg(AName), [&] {
                return bMakeInto ? M.Operation_AdjustMeasureCount_MakeInto(true, false)
                                 : M.Operation_AdjustMeasureCount_MakeOut(true, false);
            });
        return false;
    };
}

TRun QuickHorz(bool bNarrow)
{
    return [bNarrow](TFormNbx4Main &M, Qt::KeyboardModifiers AShift) {
        // The step is coarse only for exactly Shift; any other state, Ctrl+Shift included, stays
        // fine. Narrowing with Shift held therefore runs and records (True,False).
        const bool bFine = AShift != Qt::ShiftModifier;
        return RunOrRecord(QStringLiteral("Operation_QuickAdjustHorzSpacing(%1,%2)").arg(BoolText(bNarrow), BoolText(bFine)),
            [&] { return M.Operation_QuickAdjustHorzSpacing(bNarrow, bFine); });
    };
}

TRun QuickVert(bool bNarrow)
{
    return [bNarrow](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        return RunOrRecord(QStringLiteral("Operation_QuickAdjustVertSpacing(%1)").arg(BoolText(bNarrow)),
            [&] { return M.Operation_QuickAdjustVertSpacing(bNarrow); });
    };
}

TRun ParagraphGap(bool bDecrease)
{
    return [bDecrease](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        // The second argument is fixed and stands twice, as text and in the call. A change to one
        // needs the same change to the other, and this holds for the fixed arguments in the
        // factories below too.
        return RunOrRecord(QStringLiteral("Operation_AdjustParagraphGap(%1,True)").arg(BoolText(bDecrease)),
            [&] { return M.Operation_AdjustParagraphGap(bDecrease, true); });
    };
}

TRun LineWidth(bool bDecrease)
{
    return [bDecrease](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        return RunOrRecord(QStringLiteral("Operation_AdjustLineWidth_Delta_SelectedLines(%1,True,False)").arg(BoolText(bDecrease)),
            [&] { return M.Operation_AdjustLineWidth_Delta_SelectedLines(bDecrease, true, false); });
    };
}

TRun Indent(bool bDecrease)
{
    // The flag means decrease, so the button that adds indent passes false and the one that
    // reduces it passes true.
    return [bDecrease](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        return RunOrRecord(QStringLiteral("Operation_AdjustParagraphIndent_Grid(%1,False,False)").arg(BoolText(bDecrease)),
            [&] { return M.Operation_AdjustParagraphIndent_Grid(bDecrease, false, false); });
    };
}

// The spacing at the caret (the symbols either side, or the caret's measure), kept to the line lock.
TRun AWCoef(bool bBarlineMode, bool bDecrease)
{
    return [bBarlineMode, bDecrease](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        // The lock is read at the click and not when the table is built. The tables are built
        // once, so a value captured there would ignore later switching.
        const bool bKeepWidth = M.IsKeepWidthMode();
        return RunOrRecord(QStringLiteral("Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(%1,%2,%3,False)")
                               .arg(BoolText(bKeepWidth), BoolText(bBarlineMode), BoolText(bDecrease)),
            [&] { return M.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(bKeepWidth, bBarlineMode, bDecrease, false); });
    };
}

// Without an index: the interval ticked in the fourth button's drop-down.
TRun Rightline(int32_t AIndex)
{
    return [AIndex](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        // An index of 0 to 2 is used as it is, while -1 is replaced at each click by the ticked
        // interval. The recorded text carries the resolved number: with nothing ticked and no lock
        // it is AdjustRightlineSpacingForToolBarButton(3,False).
        const int32_t ARightlineIndex = AIndex >= 0 ? AIndex : M.AdjustRightlineSpacing4_Index();
        const bool bKeepWidth = M.IsKeepWidthMode();
        return RunOrRecord(QStringLiteral("AdjustRightlineSpacingForToolBarButton(%1,%2)").arg(ARightlineIndex).arg(BoolText(bKeepWidth)),
            [&] { return M.AdjustRightlineSpacingForToolBarButton(ARightlineIndex, bKeepWidth); });
    };
}

// For commands without arguments. Only the pointer ACall is kept, so it has to be a string literal
// or live as long as the tables. Commands that take arguments need a lambda of their own, as the
// justify button has.
TRun Plain(const char *ACall, bool (TFormNbx4Main::*ACommand)())
{
    return [ACall, ACommand](TFormNbx4Main &M, Qt::KeyboardModifiers) {
        return RunOrRecord(QString::fromLatin1(ACall), [&] { return (M.*ACommand)(); });
    };
}

const std::vector<TrecToolButton> &LayoutButtons1()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // row order is the order on the bar. An action's name need not match its bar: the indent
    // actions carry Buttons2 in their names yet stand here.
    static const std::vector<TrecToolButton> AButtons {
        {"tbtnModeLayout_Buttons1_AlignLinesAndAddBrace", u"多声部", u"多声部功能. 快捷键F7", nullptr, bkMenu, "DropdownMenu_Brace"},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", u"移入小节", u"光标行移入小节. 快捷键F2", MeasureMove(true)},
        {"tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", u"移出小节", u"光标行移出小节. 快捷键Shift+F2", MeasureMove(false)},
        {"tbtnModeLayout_Buttons1_MakeIntoParagrahToSingleLine", u"压为单行", u"将选区内每段均压缩为单行. 快捷键Alt+F2. ",
            Plain("Operation_MakeIntoPagraphToSingleLine_SelectedLines", &TFormNbx4Main::Operation_MakeIntoPagraphToSingleLine_SelectedLines)},
        {"tbtnModeLayout_Buttons1_UnlockSelectedLines", u"解锁", u"将选区行解锁(恢复自动排版)并取消缩进. 快捷键F3. ",
            Plain("Operation_UnlockAWCoefAndRemoveIndent_SelectedLines", &TFormNbx4Main::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines)},
        {"tbtnModeLayout_Buttons1_AverageMeasures", u"对齐小节线", u"将选区行对齐小节线. 快捷键F8.",
            Plain("Operation_ScatterBarlines_KeepWidth_SelectedLines", &TFormNbx4Main::Operation_ScatterBarlines_KeepWidth_SelectedLines)},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModeLayout_Buttons1_HorzSpacing", u"全局间距", u"设置全局性的音符间距(水平定位). 快捷键Ctrl+F7.", nullptr, bkMenu,
            "DropdownMenu_HorzSpacingFavorite"},
        {"tbtnModeLayout_Buttons1_DecreaseHorzLocation", u"间距-", u"减小全局间距. 快捷键Alt+[", QuickHorz(true)},
        {"tbtnModeLayout_Buttons1_IncreaseHorzLocation", u"间距+", u"增大全局间距. 快捷键Alt+]", QuickHorz(false)},
        {"tbtnModeLayout_Buttons1_DecreaseVertLocation", u"行距-", u"减小全局行距. 快捷键Alt+Shift+[", QuickVert(true)},
        {"tbtnModeLayout_Buttons1_IncreaseVertLocation", u"行距+", u"增大全局行距. 快捷键Alt+Shift+]", QuickVert(false)},
        {"tbtnModeLayout_Buttons1_ParagraphGap_Decrease", u"段距-", u"减小光标行与下一行的间距. 快捷键Shift+[", ParagraphGap(true)},
        {"tbtnModeLayout_Buttons1_ParagraphGap_Increase", u"段距+", u"增大光标行与下一行的间距. 快捷键Shift+].", ParagraphGap(false)},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModeLayout_Buttons1_DecreaseLineWidth_SelectedLines", u"行宽-", u"减小选区所在行的宽度. 快捷键Shift+F6", LineWidth(true)},
        {"tbtnModeLayout_Buttons1_IncreaseLineWidth_SelectedLines", u"行宽+", u"增加选区所在行的宽度. 快捷键F6", LineWidth(false)},
        {"tbtnModeLayout_Buttons1_JustifySelectedLines", u"撑满", u"将选区行强制撑满. 快捷键F4.",
            [](TFormNbx4Main &M, Qt::KeyboardModifiers) {
                return RunOrRecord(QStringLiteral("Operation_JustifySelectedLines_AdjustAllSymbol(True,False)"),
                    [&] { return M.Operation_JustifySelectedLines_AdjustAllSymbol(true, false); });
            }},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModeLayout_Buttons2_IncreaseIndent", u"缩进+", u"增加选区所在段落的缩进.   快捷键：Ctrl+M", Indent(false)},
        {"tbtnModeLayout_Buttons2_DecreaseIndent", u"缩进-", u"减小选区所在段落的缩进. 快捷键：Ctrl+Shift+M", Indent(true)},
        {"tbtnModeLayout_Buttons2_RemoveIndent", u"取消缩进", u"取消选区所在段落的缩进. 快捷键：Ctrl+Alt+M",
            Plain("Operation_RemoveParagraphIndent", &TFormNbx4Main::Operation_RemoveParagraphIndent)},
        {nullptr, nullptr, nullptr, nullptr},
        {"ToolBarModeLayout_Buttons1_More", u"更多功能", u"更多功能", nullptr, bkMenu, "PopupMenu_LayoutMode"},
    };
    return AButtons;
}

const std::vector<TrecToolButton> &LayoutButtons2()
{
    // The line-lock row has no Run, so the bar builder connects nothing for it; its click is
    // handled by a separate connection after the bars are filled. The spacing buttons beside it
    // read that lock through IsKeepWidthMode.
    static const std::vector<TrecToolButton> AButtons {
        {"tbtnModeLayout_Buttons2_KeepWidth", u"行锁定", u"切换行锁定模式. 快捷键Alt+F8.", nullptr, bkCheck},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModeLayout_Buttons2_DecreaseAW", u"符号间距-", u"减小光标两侧符号间距. 快捷键：Shift+空格 (或者Alt+Left)", AWCoef(false, true)},
        {"tbtnModeLayout_Buttons2_IncreaseAW", u"符号间距+", u"增加光标两侧符号间距. 快捷键：空格 (或者Alt+Right)", AWCoef(false, false)},
        {"tbtnModeLayout_Buttons2_DecreaseMeasureWidth", u"小节宽度-", u"减小光标所在小节的宽度.  快捷键：Shift+F5", AWCoef(true, true)},
        {"tbtnModeLayout_Buttons2_IncreaseMeasureWidth", u"小节宽度+", u"增大光标所在小节的宽度.  快捷键：F5", AWCoef(true, false)},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing1_Increase", u"增时线1", u"增大増时线第1间隔. 加按Shift减小间隔.", Rightline(0)},
        {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing2_Increase", u"增时线2", u"增大増时线第2间隔. 加按Shift减小间隔.", Rightline(1)},
        {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing3_Increase", u"增时线3", u"增大増时线第3间隔. 加按Shift减小间隔.", Rightline(2)},
        {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase", u"增时线4", u"增大増时线第4间隔. 加按Shift减小间隔.", Rightline(-1),
            bkCommandAndMenu, "DropdownMenu_AdjustRightlineSpacing"},
    };
    return AButtons;
}

const std::vector<TrecToolButton> &PageButtons()
{
    // The clipboard rows give no hint, so their tool tips are not set and Qt falls back to the
    // action's text. They are also the rows here that name a theme icon.
    static const std::vector<TrecToolButton> AButtons {
        {"tbtnModePage_AddMemo", u"文本框", u"添加文本框(允许多行,可自动折行). 快捷键F5",
            Plain("Operation_AddMemo_WithDialog", &TFormNbx4Main::Operation_AddMemo_WithDialog)},
        {"tbtnModePage_AddTitleBlock", u"特殊标题", u"添加特殊标题(用于一页内排多首曲谱). 快捷键Shift+F11",
            Plain("Operation_AddTitleBlockAsPageSymbol", &TFormNbx4Main::Operation_AddTitleBlockAsPageSymbol)},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModePage_Buttons_Copy", u"复制", nullptr, Plain("Operation_Clipboard_Copy", &TFormNbx4Main::Operation_Clipboard_Copy),
            bkPlain, nullptr, "edit-copy"},
        {"tbtnModePage_Buttons_Cut", u"剪切", nullptr, Plain("Operation_Clipboard_Cut", &TFormNbx4Main::Operation_Clipboard_Cut),
            bkPlain, nullptr, "edit-cut"},
        {"tbtnModePage_Buttons_Paste", u"粘贴", nullptr, Plain("Operation_Clipboard_Paste", &TFormNbx4Main::Operation_Clipboard_Paste),
            bkPlain, nullptr, "edit-paste"},
        {nullptr, nullptr, nullptr, nullptr},
        {"tbtnModePage_More", u"更多功能", u"更多功能", nullptr, bkMenu, "PopupMenu_PageMode"},
    };
    return AButtons;
}

} // namespace

std::function<void(const QString &ACall)> &TFormNbx4Main::ToolButtonCommandRecorder()
{
    // One recorder serves all forms, since it is a static returned by reference. It starts empty,
    // which means commands run; whoever sets it must empty it again, or later clicks will go on
    // being recorded instead of run.
    static std::function<void(const QString &)> ARecorder;
    return ARecorder;
}

void TFormNbx4Main::CreateToolBars_PageAndLayout()
{
    // Comes before the bars are filled, because the rows refer to their drop-downs by name and the
    // menus are attached to the buttons there.
    CreateDropdownMenus_ToolBars();
    const auto Fill = [this](const char *ABarName, const std::vector<TrecToolButton> &AButtons) {
        QToolBar *ABar = NamedToolBar(QString::fromLatin1(ABarName));
        ABar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (const TrecToolButton &AButton : AButtons) {
            // A null Name marks a separator and has to be caught before the name is turned into an
            // action.
            if (!AButton.Name) {
                ABar->addSeparator();
                continue;
            }
            QAction *AAction = NamedAction(QString::fromLatin1(AButton.Name));
            AAction->setText(QString::fromUtf16(AButton.Caption));
            if (AButton.Hint) AAction->setToolTip(QString::fromUtf16(AButton.Hint));
            if (AButton.Icon) AAction->setIcon(QIcon::fromTheme(QString::fromLatin1(AButton.Icon)));
            ABar->addAction(AAction);
            // The tool bar makes the button when the action is added, so this lookup must follow
            // addAction. The cast gives null if the widget is not a tool button, and the menu is
            // then skipped.
            auto *AToolButton = qobject_cast<QToolButton *>(ABar->widgetForAction(AAction));
            if (AButton.Menu && AToolButton) {
                AToolButton->setMenu(NamedMenu(QString::fromLatin1(AButton.Menu)));
                // InstantPopup opens the menu on a press anywhere on the button and does not
                // trigger the action. MenuButtonPopup keeps the body for the command and gives the
                // menu an arrow of its own.
                AToolButton->setPopupMode(AButton.Kind == bkMenu ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
            }
            // An empty Run means there is nothing to connect. The lambda keeps its own copy of Run
            // and asks for the modifier keys when the action fires, so the state passed on is that
            // of the click.
            if (AButton.Run)
                connect(AAction, &QAction::triggered, this,
                    [this, ARun = AButton.Run] { ARun(*this, TRkMyUtilsWindows::GetShiftState()); });
        }
    };
    Fill("ToolBarModeLayout_Buttons1", LayoutButtons1());
    Fill("ToolBarModeLayout_Buttons2", LayoutButtons2());
    Fill("ToolBarModePage", PageButtons());
    // The layout mode's second bar takes a row of its own below the first.
    insertToolBarBreak(NamedToolBar(QStringLiteral("ToolBarModeLayout_Buttons2")));

    // The line lock: a click that puts the button down explains the mode.
    connect(tbtnModeLayout_Buttons2_KeepWidth, &QAction::triggered, this, [](bool bChecked) {
        if (bChecked) ShowOperationHint(ofhtLineLockButtonPressed);
    });
}

// The items of the drop-down are ticked one at a time; the first is the fourth interval.
int32_t TFormNbx4Main::AdjustRightlineSpacing4_Index() const
{
    const QMenu *AMenu = FindMenu(QStringLiteral("DropdownMenu_AdjustRightlineSpacing"));
    if (!AMenu) return 3;
    // Counting starts at 3 because the first three intervals have buttons of their own with the
    // indexes 0 to 2. If the second checkable item is ticked, the index has gone up once and 4 is
    // returned.
    int32_t AIndex = 3;
    for (const QAction *AItem : AMenu->actions()) {
        // Separators and plain commands in the menu are passed over without being counted, so
        // adding one does not shift the indexes. The order of the checkable items does decide
        // them.
        if (!AItem->isCheckable()) continue;
        if (AItem->isChecked()) return AIndex;
        ++AIndex;
    }
    // Reached when no item is ticked; the answer is then the same as for a missing menu, so the
    // caller always gets an index it can use.
    return 3;
}

// Under the multi-part button of the bar in view (the standard or the layout bar), else at the caret.
bool TFormNbx4Main::PopupDropdownMenu_Brace()
{
    QMenu *AMenu = NamedMenu(QStringLiteral("DropdownMenu_Brace"));
    // More than one button can carry this same menu, so the search goes through all tool buttons
    // of the form and takes the first visible one. The point at x 0 and the button's height is its
    // lower left corner, turned into screen coordinates.
    for (const QToolButton *AButton : findChildren<QToolButton *>())
        if (AButton->menu() == AMenu && AButton->isVisible()) {
            AMenu->popup(AButton->mapToGlobal(QPoint(0, AButton->height())));
            return true;
        }
    // With no visible button carrying the menu, it opens at the caret or selection instead. popup
    // returns at once without waiting for a choice, so true means only that the menu was shown.
    AMenu->popup(GetPopPosForPopupMenu_FromCaretOrSelection());
    return true;
}
