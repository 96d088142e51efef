// Text typed into the plain text view is read by the score only once it is built. Every reader of the
// score outside the view (a command, a dialog filled from the score, a look-up, an export, play, the
// page's caret and selection) comes after some action of the user outside the view: a mouse button
// or a key pressed there, a shortcut, a context menu. One application-wide filter stands before all
// of them: at the first such action after typing the text is built (one undo step), and when it does
// not build the action is dropped and a message box says why, the typed text staying in the view.
// The page's selection and highlight follow the typed edit; where the user typed over their symbols
// they are cleared, and the action that would have read them is dropped with a message.

#include "Nbx4.Form.Main.h"

#include "MyUtils.Windows.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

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
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            FDroppedPress = nullptr;
            break;
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        if ((!FView->HoldsTextNotBuilt() && !FView->EditorStateCleared()) || !IsOutsideView(AWatched)) return false;
        if (!FForm->BuildTextTypedInView()) {
            Drop(AWatched, AEvent);
            FForm->ShowTypedTextNotBuilt();
            return true;
        }
        if (FView->TakeEditorStateCleared()) {
            Drop(AWatched, AEvent);
            TRkMyUtilsWindows::MyShowMessage(QStringLiteral(
                "代码页中输入的文字改写了乐谱中选中(或高亮)的符号，选区(或高亮)已经取消，此操作没有执行."));
            return true;
        }
        return false;
    }

private:
    TFormNbx4Main *FForm;
    TRkABCSynRichEdit *FView;
    QPointer<QObject> FDroppedPress;

    void Drop(QObject *AWatched, const QEvent *AEvent)
    {
        if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick)
            FDroppedPress = AWatched;
        // A menu that is open would stay open over the message.
        while (QWidget *APopup = QApplication::activePopupWidget()) APopup->close();
    }

    // A widget that is not the view nor inside it, or an action other than the view's own (the
    // window passes an event to its widgets, which are asked instead).
    bool IsOutsideView(QObject *AWatched) const
    {
        if (auto *AWidget = qobject_cast<QWidget *>(AWatched)) return AWidget != FView && !FView->isAncestorOf(AWidget);
        if (auto *AAction = qobject_cast<QAction *>(AWatched)) return !FView->actions().contains(AAction);
        return false;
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
