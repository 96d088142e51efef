/*
 * Builds captioned number fields with up/down buttons for the dialogs derived from this form, and
 * carries out their clicks. A click runs StepClick through RunGuarded with the rule given at
 * creation, and the preview is redrawn after the step if that rule asks for it. An edit has to
 * exist before its button, which takes name and place from it.
 */
#include "Nbx4.Form.EditArc.Stepped.h"

#include "MyUtils.VCL.h"

#include <QLabel>
#include <QLineEdit>

TNbx4FormSteppedModal::TNbx4FormSteppedModal(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
}

void TNbx4FormSteppedModal::StepClick(TNbx4UpDown *ASender, const TrecNbx4StepRule &ARule, TNbx4UDBtnType AButton)
{
    if (!Check()) return;
    if (!ASender || !ASender->Associate()) return;
    TRkMyUtilsVCL::LabeledEdit_AdjustValue(ASender->Associate(), ARule.Delta, AButton == btPrev, ARule.MinValue,
        ARule.MaxValue, ARule.FracDigitCount);
    if (ARule.bRefreshPreview) RefreshPreview();
}

QLabel *TNbx4FormSteppedModal::CreateLabel(const QString &ACaption, int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight)
{
    auto *ALabel = new QLabel(ACaption, this);
    ALabel->setGeometry(X, Y, AWidth, AHeight);
    return ALabel;
}

QLineEdit *TNbx4FormSteppedModal::CreateLabeledEdit(
    const QString &AName, const QString &ACaption, int32_t X, int32_t Y, int32_t ALabelWidth, int32_t AWidth)
{
    QLabel *ALabel = CreateLabel(ACaption, X, Y + 2, ALabelWidth);
    auto *AEdit = new QLineEdit(this);
    AEdit->setObjectName(AName);
    AEdit->setGeometry(X + ALabelWidth, Y, AWidth, 22);
    ALabel->setBuddy(AEdit);
    return AEdit;
}

TNbx4UpDown *TNbx4FormSteppedModal::CreateSteppedUpDown(QLineEdit *AEdit, const TrecNbx4StepRule &ARule)
{
    auto *AUpDown = new TNbx4UpDown(AEdit, ARule.Delta, ARule.FracDigitCount, ARule.MinValue, ARule.MaxValue, this);
    AUpDown->setObjectName(AEdit->objectName() + QStringLiteral("_UpDown"));
    const QRect R = AEdit->geometry();
    // QRect::right() is left + width - 1, so the added 1 puts the button flush: an edit from 330,
    // 60 wide, gives 389 and a button at 390.
    AUpDown->setGeometry(R.right() + 1, R.top(), 17, 22);
    // ARule is copied into the handler, because the caller's reference may be gone when a click
    // comes.
    connect(AUpDown, &TNbx4UpDown::Click, this,
        [this, AUpDown, ARule](TNbx4UDBtnType AButton) { RunGuarded([=, this] { StepClick(AUpDown, ARule, AButton); }); });
    return AUpDown;
}
