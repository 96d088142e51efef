// Text typed into the plain text view is read by the score only once it is built. The build comes
// with the first action of the user that reads the score (a command, a dialog filled from the
// score, a look-up, an export, play, print, a check, the switch to the page): the typed text is then
// built (one undo step), and when it does not build the action is dropped and a message box says
// why, every time, the typed text staying in the view. Everything else goes through untouched and
// builds nothing: what the user types and clicks in the view itself (modifier keys among them), the
// view's own menu, the file commands that write or replace the view's text (save, save as, new,
// open, exit with its question), help, the options and the tool windows' own controls.
//
// One application-wide filter judges each key, shortcut and click where the user made it: by the
// widget that took it first (a key or click the view does not take travels on to its parents,
// which must not count as the window's) and by the action it runs. The switch to the page is judged
// where the page becomes current (Nbx4.Form.Main.EditModes.cpp), whatever road switched.
// The page's selection and highlight follow the typed edit; where the user typed over their symbols
// they are cleared, and the action that would have read them is dropped with a message saying so.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Form.TaoDiTool.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace {

// The commands that never read the score: they write or replace the view's text as it stands, or
// have nothing to do with the score.
constexpr const char *ActionsThatReadNoScore[] = {
    "mnuNew", "tbtnNew", "mnuOpen", "tbtnOpen", "mnuSave", "tbtnSave", "mnuSaveAs", "mnuExit",
    "mnuOpenFileFromClipboard", "mnuOpenAutoSaveFile", "mnuNewFromTemplate",
    // Undo and redo take the typed text in as a step of their own, built or not.
    "mnuUndo", "mnuRedo", "tbtnUndo", "tbtnRedo",
    "mnuApplicationOptions", "mnuStayOnTop", "mnuSetFileAssociate", "mnuShowOperationPanel",
    "tbtnShowOperationPanel", "mnuStartWorkWindow", "mnuShowFloatToolWindow", "mnuShowTaoDiToolWindow",
    "mnuCheckMidiOutDevice", "mnuCharMap"};

// Menus whose every item opens a file, a help or a web page: none reads the score.
constexpr const char *MenusThatReadNoScore[] = {
    "mnuHelp", "FPopupMenu_Help", "mnuTutorials", "mnuDemoSongs", "mnuRecentFiles", "FMenu_OpenFile"};

bool IsNamedIn(const QObject *AObject, const auto &ANames)
{
    if (!AObject) return false;
    const QString AName = AObject->objectName();
    for (const char *ACandidate : ANames)
        if (AName == QLatin1String(ACandidate)) return true;
    return false;
}

class TTypedTextGate : public QObject
{
public:
    TTypedTextGate(TFormNbx4Main *AForm, TRkABCSynRichEdit *AView)
        : QObject(AForm)
        , FForm(AForm)
        , FView(AView)
    {
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::MouseButtonRelease:
            // The release of a dropped press is dropped with it.
            if (FDroppedPress && AWatched == FDroppedPress) {
                FDroppedPress = nullptr;
                return true;
            }
            return false;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click whose first press was dropped is the same gesture:
            // dropped with it (and its release), without a second message.
            if (FDroppedClick && AWatched == FDroppedClick
                && static_cast<QMouseEvent *>(AEvent)->timestamp() - FDroppedClickTime
                    <= quint64(QApplication::doubleClickInterval())) {
                FDroppedPress = AWatched;
                FDroppedClick = nullptr;
                return true;
            }
            FDroppedPress = nullptr;
            break;
        case QEvent::MouseButtonPress:
            FDroppedPress = nullptr;
            break;
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            break;
        default:
            return false;
        }
        if (!FView->HoldsTextNotBuilt() && !FView->EditorStateCleared()) return false;
        if (!ReadsTheScore(AWatched, AEvent)) return false;
        if (!FForm->BuildTextTypedInView()) {
            Drop(AWatched, AEvent);
            FForm->ShowTypedTextNotBuilt();
            return true;
        }
        if (const uint8_t ACleared = FView->TakeEditorStateCleared()) {
            Drop(AWatched, AEvent);
            FForm->ShowTypedTextClearedEditorState(ACleared);
            return true;
        }
        return false;
    }

private:
    TFormNbx4Main *FForm;
    TRkABCSynRichEdit *FView;
    QPointer<QObject> FDroppedPress;
    // The widget and time of the last press dropped, to know the double click it starts.
    QPointer<QObject> FDroppedClick;
    quint64 FDroppedClickTime = 0;

    void Drop(QObject *AWatched, const QEvent *AEvent)
    {
        if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick) {
            FDroppedPress = AWatched;
            FDroppedClick = AWatched;
            FDroppedClickTime = static_cast<const QMouseEvent *>(AEvent)->timestamp();
        }
        // A menu that is open would stay open over the message.
        while (QWidget *APopup = QApplication::activePopupWidget()) APopup->close();
    }

    bool InView(const QWidget *AWidget) const { return AWidget && (AWidget == FView || FView->isAncestorOf(AWidget)); }

    // The windows whose controls act on the score: the main window and its tool windows. A modal
    // dialog or message box (opened by an action judged already) and every other window of the
    // program keep their input to themselves.
    bool InScoreWindow(const QWidget *AWidget) const
    {
        if (!AWidget || QApplication::activeModalWidget()) return false;
        const QWidget *AWindow = AWidget->window();
        return AWindow == FForm || (AWindow && (AWindow == FForm->FloatToolForm() || AWindow == FForm->TaoDiToolForm()));
    }

    bool ActionReadsTheScore(const QAction *AAction) const
    {
        if (!AAction || AAction->isSeparator() || AAction->menu() || !AAction->isEnabled()) return false;
        // The view's own menu and keys.
        if (FView->actions().contains(const_cast<QAction *>(AAction))) return false;
        if (IsNamedIn(AAction, ActionsThatReadNoScore)) return false;
        for (const QObject *AOwner : AAction->associatedObjects()) {
            const auto *AMenu = qobject_cast<const QMenu *>(AOwner);
            if (!AMenu) continue;
            if (AMenu->objectName() == QLatin1String("PopupMenu_ABCText") || IsNamedIn(AMenu, MenusThatReadNoScore))
                return false;
        }
        return true;
    }

    bool ReadsTheScore(QObject *AWatched, QEvent *AEvent) const
    {
        if (AEvent->type() == QEvent::Shortcut) {
            if (auto *AAction = qobject_cast<QAction *>(AWatched)) return ActionReadsTheScore(AAction);
            // A menu bar's key opens a menu; the item then chosen is judged.
            auto *AWidget = qobject_cast<QWidget *>(AWatched);
            if (!AWidget || qobject_cast<QMenuBar *>(AWidget)) return false;
            return InScoreWindow(AWidget) && !InView(AWidget) && WidgetActionReadsTheScore(AWidget, QPoint());
        }
        auto *AWidget = qobject_cast<QWidget *>(AWatched);
        if (!AWidget) return false;
        if (AEvent->type() == QEvent::KeyPress) return KeyReadsTheScore(AWidget, static_cast<QKeyEvent *>(AEvent));
        // A click is judged at the widget that takes it first, the deepest under the pointer; the
        // copies its parents get where it is not taken are the same click.
        const auto *AMouse = static_cast<QMouseEvent *>(AEvent);
        const QPoint APos = AMouse->position().toPoint();
        if (AWidget->childAt(APos)) return false;
        if (auto *AMenu = qobject_cast<QMenu *>(AWidget)) return ActionReadsTheScore(AMenu->actionAt(APos));
        if (InView(AWidget) || !InScoreWindow(AWidget)) return false;
        return WidgetActionReadsTheScore(AWidget, APos);
    }

    // A key goes first to the widget with the focus, or to the open menu; it travels on to that
    // widget's parents where it is not taken.
    bool KeyReadsTheScore(QWidget *AWidget, const QKeyEvent *AKey) const
    {
        if (QWidget *APopup = QApplication::activePopupWidget()) {
            auto *AMenu = qobject_cast<QMenu *>(APopup);
            if (AWidget != APopup || !AMenu) return false;
            // Return, Enter and Space choose the item the menu holds out.
            const int AKeyCode = AKey->key();
            if (AKeyCode != Qt::Key_Return && AKeyCode != Qt::Key_Enter && AKeyCode != Qt::Key_Space) return false;
            return ActionReadsTheScore(AMenu->activeAction());
        }
        const QWidget *AFocus = QApplication::focusWidget();
        // Typing in the view, and the parents' copies of what the view did not take.
        if (InView(AWidget) || (InView(AFocus) && AWidget->isAncestorOf(AFocus))) return false;
        // A modifier alone does nothing.
        switch (AKey->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return false;
        default:
            break;
        }
        // Only the page view and the tool windows turn keys into commands; other controls of the
        // window (the side panel's lists and fields) keep their keys.
        if (!InScoreWindow(AWidget)) return false;
        const QWidget *AWindow = AWidget->window();
        return AWidget == FForm->ScorePanel() || FForm->ScorePanel()->isAncestorOf(AWidget) || AWindow != FForm;
    }

    // What a click on a control of the main window or of its tool windows does.
    bool WidgetActionReadsTheScore(QWidget *AWidget, const QPoint &APos) const
    {
        // Menus open, the tabs of the work area switch where the page is judged, bars scroll.
        if (qobject_cast<QMenuBar *>(AWidget) || qobject_cast<QScrollBar *>(AWidget)) return false;
        if (auto *ATabs = qobject_cast<QTabBar *>(AWidget))
            return ATabs->parentWidget() != FForm->PageControl();
        if (auto *AButton = qobject_cast<QToolButton *>(AWidget)) {
            if (AButton->menu() && AButton->popupMode() == QToolButton::InstantPopup) return false;
            // The arrow of a split button opens its menu.
            if (AButton->menu() && AButton->popupMode() == QToolButton::MenuButtonPopup && !APos.isNull()) {
                QStyleOptionToolButton AOption;
                AOption.initFrom(AButton);
                AOption.features |= QStyleOptionToolButton::MenuButtonPopup;
                AOption.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
                const QRect AArrow = AButton->style()->subControlRect(
                    QStyle::CC_ToolButton, &AOption, QStyle::SC_ToolButtonMenu, AButton);
                if (AArrow.contains(APos)) return false;
            }
            if (AButton->defaultAction()) return ActionReadsTheScore(AButton->defaultAction());
        }
        return true;
    }
};

} // namespace

void TFormNbx4Main::SetupTypedTextGate()
{
    qApp->installEventFilter(new TTypedTextGate(this, FABCSynRichEdit));
}

void TFormNbx4Main::ShowTypedTextNotBuilt()
{
    TRkMyUtilsWindows::MyShowMessage(
        QStringLiteral("代码页中输入的文字无法编译成乐谱，此操作没有执行；输入的文字仍然保留在代码页中.\r\n\r\n%1")
            .arg(FABCSynRichEdit->LastCompileError()));
}

void TFormNbx4Main::ShowTypedTextClearedEditorState(uint8_t ACleared)
{
    const bool bSelection = ACleared & TRkABCSynRichEdit::escSelection;
    const bool bHighlight = ACleared & TRkABCSynRichEdit::escHighlight;
    const QString AWhat = bSelection && bHighlight ? QStringLiteral("选中和高亮的符号，选区和高亮")
        : bSelection                               ? QStringLiteral("选中的符号，选区")
                                                   : QStringLiteral("高亮的符号，高亮");
    TRkMyUtilsWindows::MyShowMessage(
        QStringLiteral("代码页中输入的文字改写了乐谱中%1已经取消，此操作没有执行.").arg(AWhat));
}
