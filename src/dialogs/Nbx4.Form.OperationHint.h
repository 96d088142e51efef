#pragma once
// The operation hints: before some operations and after others the program explains what happens
// and may ask whether to go on. Whether a hint is shown follows the user's show mode of that hint
// (always, once per run, never), kept in the application options; a hint that is not shown gives
// its default answer at once. The window is TNbx4FormOperationHint, captioned "操作提示".

#include "Nbx4.Basic.OperationHints.h"
#include "Nbx4.Form.Modal.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

class TNbx4FormOperationHint : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormOperationHint(QWidget *AParent = nullptr);

    // Shows the hint of that entry: its text, its buttons and the user's show mode of the type.
    void SetupHint(TNbx4OperationHintType AHintType, const TrecNbx4OperationHintData &AData);

    TNbx4OperationHintType FHintType = ofhtCheckHealthWhenExport;
    TrecNbx4OperationHintData FOperationHintData;

    QLabel *lblShowMode = nullptr; // "此提示："
    QComboBox *cbbShowMode = nullptr; // "始终显示", "仅此一次", "不再显示"
    QGroupBox *gbHint = nullptr;
    QPlainTextEdit *memHint = nullptr; // read-only
    QPushButton *btnYes = nullptr; // "是"
    QPushButton *btnNo = nullptr; // "否"

protected:
    // Enter answers OK and Escape Cancel, whichever buttons show; nothing is checked.
    bool FormKeyDown(QKeyEvent *AKey) override;

private:
    void cbbShowModeChange(int AIndex);
};

// Shows the hint of AType with AText in its slot (hints without a slot ignore it) when the user's
// show mode asks for it, and gives True when the operation goes on: OK or Yes in the window, or the
// hint's default answer when it is not shown.
bool ShowOperationHint(TNbx4OperationHintType AType, const QString &AText = QString());

// Every hint's default show mode into the array; into the application options' modes without one.
void ResetOperationHintShowModes(TNbx4OperationHintShowModeArray *AShowModes = nullptr);
// All 29 show modes of the array to one mode; those of the application options without an array.
void SetAllOperationHintShowModes(TNbx4OperationHintShowModeArray *AShowModes, TNbx4OperationHintOption_ShowMode AMode);
