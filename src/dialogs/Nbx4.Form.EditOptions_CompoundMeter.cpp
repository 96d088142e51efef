/*
 * Shows one checkbox for a document option and draws a sample score line with the state of that
 * box. SetHMIFromInfo moves a record into the box and GetInfoFromHMI moves the box into a record;
 * the preview goes through the same reading path, so it shows what the caller would receive. A
 * toggle of the box leads to ChangedRefresh.
 */
#include "Nbx4.Form.EditOptions_CompoundMeter.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

void TrecNbx4FormInfo_EditOptions_SpecialMeter::SetToDefault()
{
    Value = Nbx4Globals().DocOptions.Param_SpecialMeter;
}

TNbx5FormEditOptions_SpecialMeter::TNbx5FormEditOptions_SpecialMeter(QWidget *AParent)
    : TNbx4FormEditOptions(AParent)
{
    setObjectName(QStringLiteral("TNbx5FormEditOptions_SpecialMeter"));
    setWindowTitle(QStringLiteral("设置特殊拍子"));
    chk38 = new QCheckBox(QStringLiteral("3/8拍以4分附点为单位进行组合"));
    chk38->setObjectName(QStringLiteral("chk38"));
    auto *ALayout = new QVBoxLayout(this);
    ALayout->addWidget(chk38);
    ALayout->addWidget(CreatePreviewGroup(imgPreview, 300, 80));
    ALayout->addLayout(CreateButtonRow());
    connect(chk38, &QCheckBox::toggled, this, [this] { ChangedRefresh(); });
}

void TNbx5FormEditOptions_SpecialMeter::SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_SpecialMeter &AInfo)
{
    TRkMyUtilsVCL::CheckBox_SetChecked(chk38, AInfo.Value.bUCDVIs4thDotForMeter38);
    RefreshPreview();
}

void TNbx5FormEditOptions_SpecialMeter::GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_SpecialMeter &AInfo) const
{
    AInfo.Value.bUCDVIs4thDotForMeter38 = chk38->isChecked();
}

void TNbx5FormEditOptions_SpecialMeter::btnDefaultClick()
{
    // A freshly constructed record gives the built-in default, while SetToDefault would bring back
    // the current document's setting.
    TRkMyUtilsVCL::CheckBox_SetChecked(chk38, TrecNbx4DocOptionsParam_SpecialMeter().bUCDVIs4thDotForMeter38);
}

void TNbx5FormEditOptions_SpecialMeter::RefreshPreview()
{
    TrecNbx4FormInfo_EditOptions_SpecialMeter AInfo;
    // GetInfoFromHMI writes one field, so the record is filled from the document first and the
    // rest of it keeps the document's values.
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    DrawPreviewLine(imgPreview, QStringLiteral("3/8 1_2_3_ | 2_3_4__5__ |"), QString(),
        [&](TrecNbx4DocOptions &O) { O.Param_SpecialMeter = AInfo.Value; });
}

bool ExecuteEditOptions_SpecialMeter(TrecNbx4FormInfo_EditOptions_SpecialMeter &AInfo)
{
    return Nbx4ExecuteForm<TNbx5FormEditOptions_SpecialMeter>(AInfo);
}
