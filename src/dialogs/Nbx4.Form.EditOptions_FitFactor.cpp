/*
 * Edits the limits for stretching lines and pages, without a preview. SetValue serves both the
 * loading of a record and the default button, and GetInfoFromHMI is its counterpart. The two must
 * agree on the negation between the stored switches and the checkboxes.
 */
#include "Nbx4.Form.EditOptions_FitFactor.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_FitFactor::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_FitFactor;
}

TNbx4FormEditOptions_FitFactor::TNbx4FormEditOptions_FitFactor(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditOptions_FitFactor"));
    setWindowTitle(QStringLiteral("设置撑满算法"));

    auto *gbWidth = new QGroupBox(QStringLiteral("水平方向"));
    auto *AWidth = new QGridLayout(gbWidth);
    // The factor's lower bound of 1.0 means no stretching and the upper one of 5.0 five times the
    // size, so the setting can enlarge but not shrink.
    vlMaxFactorForFitWidth
        = AddValueLabel(AWidth, 0, QStringLiteral("最大拉伸系数："), "vlMaxFactorForFitWidth", 0.1f, 2, 1.0f, 5.0f);
    chkNoFitWidthForLastLine = new QCheckBox(QStringLiteral("最后一行不撑满"));
    chkNoFitWidthForLastLine->setObjectName(QStringLiteral("chkNoFitWidthForLastLine"));
    AWidth->addWidget(chkNoFitWidthForLastLine, 1, 1);

    auto *gbHeight = new QGroupBox(QStringLiteral("垂直方向"));
    auto *AHeight = new QGridLayout(gbHeight);
    vlMaxFactorForFitHeight
        = AddValueLabel(AHeight, 0, QStringLiteral("最大拉伸系数："), "vlMaxFactorForFitHeight", 0.1f, 2, 1.0f, 5.0f);
    chkNoFitHeightForLastPage = new QCheckBox(QStringLiteral("最后一页不撑满"));
    chkNoFitHeightForLastPage->setObjectName(QStringLiteral("chkNoFitHeightForLastPage"));
    // The box shows the stored state but cannot be clicked; GetInfoFromHMI does not read it
    // either. Enabling it takes a matching read there.
    chkNoFitHeightForLastPage->setEnabled(false);
    AHeight->addWidget(chkNoFitHeightForLastPage, 1, 1);

    auto *ALayout = new QVBoxLayout(this);
    ALayout->addWidget(gbWidth);
    ALayout->addWidget(gbHeight);
    ALayout->addLayout(CreateButtonRow());
}

void TNbx4FormEditOptions_FitFactor::SetValue(const TrecNbx4DocOptionsParam_FitFactor &AValue)
{
    vlMaxFactorForFitWidth->SetValue(AValue.MaxFactorForFitWidth);
    // A stored True leaves the box unticked: bFitWidthForLastLine = True gives setChecked(False),
    // and reading the unticked box gives True again.
    TRkMyUtilsVCL::CheckBox_SetChecked(chkNoFitWidthForLastLine, !AValue.bFitWidthForLastLine);
    vlMaxFactorForFitHeight->SetValue(AValue.MaxFactorForFitHeight);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkNoFitHeightForLastPage, !AValue.bFitHeightForLastPage);
}

void TNbx4FormEditOptions_FitFactor::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_FitFactor &AInfo)
{
    SetValue(AInfo.Value);
}

void TNbx4FormEditOptions_FitFactor::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_FitFactor &AInfo) const
{
    TrecNbx4DocOptionsParam_FitFactor &V = AInfo.Value;
    // The old factor is passed to GetValue, so AInfo must hold valid values before the call. That
    // also matters for bFitHeightForLastPage, which leaves this method as it came in.
    V.MaxFactorForFitWidth = vlMaxFactorForFitWidth->GetValue(V.MaxFactorForFitWidth);
    V.bFitWidthForLastLine = !chkNoFitWidthForLastLine->isChecked();
    V.MaxFactorForFitHeight = vlMaxFactorForFitHeight->GetValue(V.MaxFactorForFitHeight);
    // The page box is disabled: its switch is the record's own.
}

void TNbx4FormEditOptions_FitFactor::btnDefaultClick()
{
    // The defaults come from a newly constructed record, not from the document.
    SetValue(TrecNbx4DocOptionsParam_FitFactor());
}

bool ExecuteEditOptions_FitFactor(TrecNbx4FormInfo_EditOptions_FitFactor &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditOptions_FitFactor>(AInfo);
}
