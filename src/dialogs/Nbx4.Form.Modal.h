#pragma once
// The frame of every modal dialog. A dialog takes an info record, fills its controls from it
// (SetHMIFromInfo), runs modally and reads its controls back into the record (GetInfoFromHMI) only
// when closed with OK; the form is freed on every way out (Nbx4ExecuteForm).
//
// The frame gives: the buttons OK, Cancel and Remove with their handlers; Enter and Escape seen by
// the form before its controls (Enter checks first, as OK does); the check of the numeric fields
// with the message "存在非法数值！"; up/down buttons that step a numeric field within its range;
// the caption and the Remove button by the edit kind of a symbol dialog; the preview hook.
//
// Qt cannot carry an exception out of a modal event loop: a fault raised in a handler of the form
// closes the form and is raised again by ShowModal, so it reaches the caller of the dialog.

#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.HMI.Common.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QToolButton;

// Which arrow of an up/down button was pressed.
enum TNbx4UDBtnType : uint8_t
{
    btNext, // up: the value grows
    btPrev // down: the value shrinks
};

// A pair of arrow buttons beside a numeric field: the field, its step, decimals and range.
class TNbx4UpDown : public QWidget
{
    Q_OBJECT

public:
    TNbx4UpDown(QLineEdit *AAssociate, float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue,
        QWidget *AParent = nullptr);

    QLineEdit *Associate() const { return FAssociate; }
    float Delta() const { return FDelta; }
    int32_t FracDigitCount() const { return FFracDigitCount; }
    float MinValue() const { return FMinValue; }
    float MaxValue() const { return FMaxValue; }
    QToolButton *UpButton() const { return FUp; }
    QToolButton *DownButton() const { return FDown; }

signals:
    void Click(TNbx4UDBtnType AButton);

private:
    QPointer<QLineEdit> FAssociate;
    float FDelta;
    int32_t FFracDigitCount;
    float FMinValue;
    float FMaxValue;
    QToolButton *FUp = nullptr;
    QToolButton *FDown = nullptr;
};

class TNbx4FormModal : public QDialog
{
    Q_OBJECT

public:
    explicit TNbx4FormModal(QWidget *AParent = nullptr);
    ~TNbx4FormModal() override;

    // Runs the form through the one modal runner and gives its modal result. A fault that a
    // handler raised while the form was open is raised again here, after the form has closed.
    int ShowModal();

    // The edit kind of a symbol dialog: set from the info record before filling, turned into
    // setRemove by the Remove button, written back into the record by GetInfoFromHMI.
    TNbx4SymbolEditType EditType() const { return FEditType; }
    void SetEditType(TNbx4SymbolEditType AValue) { FEditType = AValue; }

    QPushButton *btnOK = nullptr; // "确定"
    QPushButton *btnCancel = nullptr; // "取消"
    QPushButton *btnRemove = nullptr; // "删除"; hidden unless a dialog shows it

    // The handlers of the three buttons. OK closes with mrOk only when Check passes; Remove closes
    // with mrOk and the edit kind setRemove, without any check.
    void btnOKClick();
    void btnCancelClick();
    void btnRemoveClick();
    // Steps the up/down button's field: Check first (with its message; nothing changes when it
    // fails), then the field's value -/+ its step, held in its range and written with its
    // decimals without running the field's handlers; then the preview.
    void UpDownClick(TNbx4UpDown *ASender, TNbx4UDBtnType AButton);

protected:
    // Validates before OK and before every up/down step; shows its own message. The frame's own
    // check: every numeric field given to NumericEdits holds a number, else "存在非法数值！".
    virtual bool Check();
    // The numeric fields the frame checks, in order.
    virtual std::vector<QLineEdit *> NumericEdits() const { return {}; }
    // Draws the preview of a dialog that has one; run after filling, after every step and by the
    // dialog's own change handlers.
    virtual void RefreshPreview() {}
    // The form's look at a key before its controls (key preview); True consumes it. The frame's:
    // Enter runs btnOKClick, Escape btnCancelClick.
    virtual bool FormKeyDown(QKeyEvent *AKey);

    // The caption of the edit kind and the Remove button's state: setAdd gives the add caption and
    // a disabled Remove button, setChange and setRemove their captions and an enabled one.
    void SetCaptionByEditType(const QString &ACaption_Add, const QString &ACaption_Change,
        const QString &ACaption_Remove);

    // An up/down button for a numeric field, connected to UpDownClick; the dialog places it.
    TNbx4UpDown *CreateUpDown(QLineEdit *AEdit, float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue);

    // Runs a handler of the form; a fault it raises closes the form and waits for ShowModal.
    void RunGuarded(const std::function<void()> &AHandler);

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    // The first focus: a control the dialog gave the focus keeps it; else the first control in the
    // tab order that takes typed text (a text box, a number field, an editable list), not the
    // frame's buttons, so that the keys typed right after the dialog opens go where it expects them.
    void showEvent(QShowEvent *AEvent) override;

private:
    TNbx4SymbolEditType FEditType = setAdd;
    std::exception_ptr FPendingException;
};

// A modal form told when it becomes the active window (being shown counts) and when it stops being it.
class TNbx4FormModalActivation : public TNbx4FormModal
{
public:
    using TNbx4FormModal::TNbx4FormModal;
    virtual void FormActivate() = 0;
    virtual void FormDeactivate() = 0;

protected:
    void changeEvent(QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
};

// A dialog's SetHMIFromInfo (AInfo) sets the caption by edit kind, then every control with the
// setters that hold back the control's signals (TRkMyUtilsVCL), then the preview. Its
// GetInfoFromHMI (AInfo) writes EditType() into AInfo.EditType first, then reads the controls; a
// number is read with the record's own value as default (LabeledEdit_GetValue_Single (edit,
// AInfo.Value.X)), so that after Remove, which skips the check, a field that holds no number reads
// back as the value it was filled with.
//
// The execute function of a dialog: the form is created without owner, takes the record's edit
// kind (symbol dialogs), is filled from the record, runs modally, and only on OK writes back into
// the record; it is freed on every way out. True exactly when the form closed with OK.
template <class TForm, class TInfo>
bool Nbx4ExecuteForm(TInfo &AInfo)
{
    const std::unique_ptr<TForm> AForm = std::make_unique<TForm>();
    if constexpr (requires { AInfo.EditType; }) AForm->SetEditType(AInfo.EditType);
    AForm->SetHMIFromInfo(AInfo);
    if (AForm->ShowModal() != mrOk) return false;
    AForm->GetInfoFromHMI(AInfo);
    return true;
}

// The message of a numeric field that does not parse.
inline constexpr char16_t Nbx4Message_InvalidNumber[] = u"存在非法数值！";
