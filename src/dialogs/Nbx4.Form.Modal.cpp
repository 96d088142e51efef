/*
 * Gives the program's modal dialogs their common frame: OK, Cancel and Remove buttons, number
 * checking, up/down buttons, key handling and the first focus. Handlers run through RunGuarded,
 * which stores an exception and closes the dialog; ShowModal throws it again once the modal loop
 * has ended. An application-wide event filter shows key presses to FormKeyDown before the focused
 * control gets them. An up/down button only reports its click, and the form then checks the
 * fields, changes the edit and redraws the preview.
 */
#include "Nbx4.Form.Modal.h"

#include "MyUtils.HeldText.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyRepeatFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// ---- Up/down buttons -------------------------------------------------------------------------------

TNbx4UpDown::TNbx4UpDown(QLineEdit *AAssociate, float ADelta, int32_t AFracDigitCount, float AMinValue,
    float AMaxValue, QWidget *AParent)
    : QWidget(AParent)
    , FAssociate(AAssociate)
    , FDelta(ADelta)
    , FFracDigitCount(AFracDigitCount)
    , FMinValue(AMinValue)
    , FMaxValue(AMaxValue)
{
    auto *ALayout = new QVBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(0);
    FUp = new QToolButton(this);
    FUp->setObjectName(QStringLiteral("btnUp"));
    FUp->setArrowType(Qt::UpArrow);
    FDown = new QToolButton(this);
    FDown->setObjectName(QStringLiteral("btnDown"));
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton *AButton : {FUp, FDown}) {
        AButton->setFixedSize(17, 11);
        // Clicking an arrow leaves the keyboard focus in the field being edited.
        AButton->setFocusPolicy(Qt::NoFocus);
        ALayout->addWidget(AButton);
    }
    // btNext stands for up and btPrev for down; UpDownClick turns btPrev into a downward step.
    connect(FUp, &QToolButton::clicked, this, [this] { emit Click(btNext); });
    connect(FDown, &QToolButton::clicked, this, [this] { emit Click(btPrev); });
}

// ---- The form --------------------------------------------------------------------------------------

TNbx4FormModal::TNbx4FormModal(QWidget *AParent)
    : QDialog(AParent)
{
    TNbx4HMICommon::GeneralSetupForCreatingModalForm(this);
    const auto AddButton = [this](const char *AName, const char16_t *ACaption) {
        auto *AButton = new QPushButton(QString::fromUtf16(ACaption), this);
        AButton->setObjectName(QString::fromLatin1(AName));
        // QDialog makes its push buttons auto-default, so that a focused one answers Enter. Here
        // Enter is left to FormKeyDown.
        AButton->setAutoDefault(false);
        return AButton;
    };
    btnOK = AddButton("btnOK", u"确定");
    btnCancel = AddButton("btnCancel", u"取消");
    btnRemove = AddButton("btnRemove", u"删除");
    // Hidden and not left out, so a form that can remove something only has to show it.
    btnRemove->hide();
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCancelClick(); }); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnRemoveClick(); }); });
    // Key preview: the form looks at every key of its own window before the control that has the
    // focus (an application filter sees the key first; windows of other forms are left alone).
    qApp->installEventFilter(this);
    // The key that opened the dialog, held, never presses its buttons: its repeats stay where it
    // was pressed.
    Nbx4InstallKeyRepeatFilter();
    TNbx4HMICommon::InstallDialogPlacement();
}

TNbx4FormModal::~TNbx4FormModal()
{
    // qApp is null once the application object is gone.
    if (qApp) qApp->removeEventFilter(this);
}

int TNbx4FormModal::ShowModal()
{
    // Cleared first, so that an exception left from an earlier run is not thrown for this one.
    FPendingException = nullptr;
    setResult(mrNone);
    const int AResult = TNbx4HMICommon::ExecuteModal(this);
    if (FPendingException) {
        // The member is emptied before the throw, so the form holds no old exception if it is
        // shown again.
        std::exception_ptr AException = FPendingException;
        FPendingException = nullptr;
        std::rethrow_exception(AException);
    }
    return AResult;
}

void TNbx4FormModal::RunGuarded(const std::function<void()> &AHandler)
{
    // Qt does not support exceptions passing through its event loop, so nothing may leave this
    // method. The exception is kept for ShowModal, and closing with mrCancel ends the loop that
    // ShowModal is waiting for.
    try {
        AHandler();
    } catch (...) {
        FPendingException = std::current_exception();
        done(mrCancel);
    }
}

bool TNbx4FormModal::Check()
{
    // A field that fails brings up one message and leaves the dialog open, because btnOKClick
    // closes only when this returns true.
    if (TNbx4HMICommon::CheckAllLabledEditsOfForm(this, NumericEdits())) return true;
    TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
    return false;
}

void TNbx4FormModal::btnOKClick()
{
    if (Check()) done(mrOk);
}

void TNbx4FormModal::btnCancelClick()
{
    done(mrCancel);
}

void TNbx4FormModal::btnRemoveClick()
{
    // Removal also closes with mrOk, so the caller tells it from a normal OK by FEditType. Check
    // is skipped: the fields need not hold valid numbers for something that is to be deleted.
    FEditType = setRemove;
    done(mrOk);
}

void TNbx4FormModal::UpDownClick(TNbx4UpDown *ASender, TNbx4UDBtnType AButton)
{
    // All numeric fields are checked, not just the one being stepped, so an invalid number
    // elsewhere blocks the step and shows the message.
    if (!Check()) return;
    if (!ASender || !ASender->Associate()) return;
    TRkMyUtilsVCL::LabeledEdit_AdjustValue(ASender->Associate(), ASender->Delta(), AButton == btPrev,
        ASender->MinValue(), ASender->MaxValue(), ASender->FracDigitCount());
    RefreshPreview();
}

// Returning true uses the key up before the control sees it. Enter in a multi-line text box
// therefore acts as OK and adds no line.
bool TNbx4FormModal::FormKeyDown(QKeyEvent *AKey)
{
    switch (AKey->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnOKClick();
        return true;
    case Qt::Key_Escape:
        btnCancelClick();
        return true;
    default:
        return false;
    }
}

void TNbx4FormModal::SetCaptionByEditType(
    const QString &ACaption_Add, const QString &ACaption_Change, const QString &ACaption_Remove)
{
    // Remove is disabled only while adding, when nothing exists yet to delete. Its visibility is
    // not touched here.
    switch (FEditType) {
    case setAdd:
        setWindowTitle(ACaption_Add);
        btnRemove->setEnabled(false);
        break;
    case setChange:
        setWindowTitle(ACaption_Change);
        btnRemove->setEnabled(true);
        break;
    case setRemove:
        setWindowTitle(ACaption_Remove);
        btnRemove->setEnabled(true);
        break;
    }
}

TNbx4UpDown *TNbx4FormModal::CreateUpDown(
    QLineEdit *AEdit, float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue)
{
    auto *AUpDown = new TNbx4UpDown(AEdit, ADelta, AFracDigitCount, AMinValue, AMaxValue, this);
    connect(AUpDown, &TNbx4UpDown::Click, this,
        [this, AUpDown](TNbx4UDBtnType AButton) { RunGuarded([=, this] { UpDownClick(AUpDown, AButton); }); });
    return AUpDown;
}

bool TNbx4FormModal::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The filter receives the events of the whole application, including those for window objects
    // that are not widgets. The type test makes the cast below valid.
    if (AEvent->type() == QEvent::KeyPress && AWatched->isWidgetType()) {
        auto *AWidget = static_cast<QWidget *>(AWatched);
        // isAncestorOf only accepts widgets in the same window, so keys in a child dialog or an
        // open drop-down list are not taken. A key that a control ignores goes on to its parents
        // and passes here again for each, so FormKeyDown may see one key press several times.
        if (AWidget == this || isAncestorOf(AWidget)) {
            bool bConsumed = false;
            RunGuarded([&] { bConsumed = FormKeyDown(static_cast<QKeyEvent *>(AEvent)); });
            // After an exception the dialog is already closing, so the key is swallowed and does
            // not reach the control.
            if (bConsumed || FPendingException) return true;
            // A one-line field of the form keeps a noncharacter typed into it.
            if (HeldText::TypeIntoLineEdit(AWatched, static_cast<QKeyEvent *>(AEvent))) return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

namespace {
// A control that takes typed text (a text box, a number field, an editable list) and can take the
// focus now.
bool TakesTyping(const QWidget *AWidget, const QWidget *AForm)
{
    // isVisibleTo asks whether the control shows once the form does, so fields on a hidden tab
    // page are passed over. Controls that take focus by click only are passed over too.
    if (!AWidget->isVisibleTo(AForm) || !AWidget->isEnabled() || !(AWidget->focusPolicy() & Qt::TabFocus)) return false;
    if (const auto *ALine = qobject_cast<const QLineEdit *>(AWidget)) return !ALine->isReadOnly();
    if (const auto *AText = qobject_cast<const QTextEdit *>(AWidget)) return !AText->isReadOnly();
    if (const auto *APlain = qobject_cast<const QPlainTextEdit *>(AWidget)) return !APlain->isReadOnly();
    if (const auto *ASpin = qobject_cast<const QAbstractSpinBox *>(AWidget)) return !ASpin->isReadOnly();
    if (const auto *ACombo = qobject_cast<const QComboBox *>(AWidget)) return ACombo->isEditable();
    return false;
}
} // namespace

void TNbx4FormModal::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; the focus is then left where the user had it.
    if (AEvent->spontaneous()) return;
    // A control the dialog chose itself and that can take the focus keeps it.
    if (QWidget *AFocus = focusWidget(); AFocus && AFocus->isEnabled() && AFocus->isVisibleTo(this)) return;
    // The focus chain is a ring that leads back to the form, which ends the loop. The base
    // constructor creates its buttons first, so by default they come before the fields of a
    // derived form, and TakesTyping skips them. If no field qualifies, the focus is left to Qt.
    for (QWidget *W = nextInFocusChain(); W && W != this; W = W->nextInFocusChain())
        if (isAncestorOf(W) && TakesTyping(W, this)) {
            // As a tab onto it would: a field's text selected, so that typing replaces it.
            W->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TNbx4FormModalActivation::changeEvent(QEvent *AEvent)
{
    TNbx4FormModal::changeEvent(AEvent);
    // Qt sends this event both on gaining and on losing activation, so the window's present state
    // decides which handler runs.
    if (AEvent->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

void TNbx4FormModalActivation::showEvent(QShowEvent *AEvent)
{
    TNbx4FormModal::showEvent(AEvent);
    // Showing counts as activation too, so FormActivate can run twice while the form opens, here
    // and in changeEvent, and must tolerate that.
    FormActivate();
}
