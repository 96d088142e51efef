/*
 * Lets the user choose a time signature from a radio list or as two numbers and previews it on
 * each change. The two spin boxes hold the value: the meter handed back, checked and drawn is
 * built from them, and the radio group is a second way to fill them. A click on a radio item
 * writes both numbers, a changed number looks up the matching item, and both paths end in
 * RefreshPreview. SetHMIFromInfo loads a record into the controls and GetInfoFromHMI builds one
 * from them.
 */
#include "Nbx4.Form.EditMeter.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Meter.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TNbx4FormEditMeter::TNbx4FormEditMeter(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditMeter"));
    setWindowTitle(QStringLiteral("编辑拍号"));
    setFixedSize(470, 300);

    rdgMeters = new TRkRadioGroup(QString(), this);
    rdgMeters->setObjectName(QStringLiteral("rdgMeters"));
    rdgMeters->SetColumns(4);
    // The item order comes from the meter type, so an item index can be passed to FromIndex and an
    // IndexOf result can select an item. A list built in another order would break both
    // directions.
    rdgMeters->SetItems(TrecNbx4Meter::AllMetersList());
    rdgMeters->setGeometry(8, 8, 270, 150);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeters, TrecNbx4Meter::IndexOf(4, 4));

    lblFenZi = new QLabel(QStringLiteral("分子："), this);
    lblFenZi->setObjectName(QStringLiteral("lblFenZi"));
    lblFenZi->setGeometry(16, 170, 50, 22);
    speFenZi = new QSpinBox(this);
    speFenZi->setObjectName(QStringLiteral("speFenZi"));
    speFenZi->setRange(0, 99);
    speFenZi->setValue(1);
    speFenZi->setGeometry(66, 170, 60, 22);
    lblFenZi->setBuddy(speFenZi);
    lblFenMu = new QLabel(QStringLiteral("分母："), this);
    lblFenMu->setObjectName(QStringLiteral("lblFenMu"));
    lblFenMu->setGeometry(146, 170, 50, 22);
    speFenMu = new QSpinBox(this);
    speFenMu->setObjectName(QStringLiteral("speFenMu"));
    speFenMu->setRange(1, 99);
    speFenMu->setValue(4);
    speFenMu->setGeometry(196, 170, 60, 22);
    lblFenMu->setBuddy(speFenMu);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(286, 8, 176, 184);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 160, 156);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 266, 80, 26);
    btnOK->setGeometry(296, 266, 80, 26);
    btnCancel->setGeometry(382, 266, 80, 26);

    // The signals are connected after the starting values are set, so building the dialog runs no
    // handler and draws no preview.
    connect(rdgMeters, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { rdgMetersClick(); }); });
    connect(speFenZi, &QSpinBox::valueChanged, this, [this] { RunGuarded([this] { speChange(); }); });
    connect(speFenMu, &QSpinBox::valueChanged, this, [this] { RunGuarded([this] { speChange(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditMeter::rdgMetersClick()
{
    TrecNbx4Meter AMeter;
    AMeter.FromIndex(rdgMeters->GetItemIndex());
    // The numbers are written only when the meter is found in the list; otherwise they stay and
    // the preview is still redrawn.
    if (AMeter.IndexOf() >= 0) {
        // The helper sets the box without running speChange. A plain setValue would signal after
        // the first number, and the lookup would see a half-changed meter: going from 4/4 to 6/8
        // it would see 6/4.
        TRkMyUtilsVCL::SpinEdit_SetValue(speFenZi, AMeter.FenZi);
        TRkMyUtilsVCL::SpinEdit_SetValue(speFenMu, AMeter.FenMu);
    }
    RefreshPreview();
}

void TNbx4FormEditMeter::speChange()
{
    // A pair outside the list gives a negative index, which leaves no item chosen.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeters, TrecNbx4Meter::IndexOf(speFenZi->value(), speFenMu->value()));
    RefreshPreview();
}

void TNbx4FormEditMeter::SetHMIFromInfo(const TrecNbx4FormInfo_EditMeter &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入拍号"), QStringLiteral("修改拍号"), QStringLiteral("删除拍号"));
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgMeters, AInfo.Value.Meter.IndexOf());
    TRkMyUtilsVCL::SpinEdit_SetValue(speFenZi, AInfo.Value.Meter.FenZi);
    TRkMyUtilsVCL::SpinEdit_SetValue(speFenMu, AInfo.Value.Meter.FenMu);
    RefreshPreview();
}

void TNbx4FormEditMeter::GetInfoFromHMI(TrecNbx4FormInfo_EditMeter &AInfo) const
{
    AInfo.SetToDefault();
    // Must follow SetToDefault, which resets the edit kind to setAdd.
    AInfo.EditType = EditType();
    AInfo.Value.Meter = TrecNbx4Meter::Create(speFenZi->value(), speFenMu->value());
}

bool TNbx4FormEditMeter::Check()
{
    // The spin box accepts 1 to 99, so 16 can be entered and previewed, but it is stopped here.
    // The numerator needs no test because its box ends at 99.
    const int ADenominator = speFenMu->value();
    if (ADenominator >= 1 && ADenominator <= 9) return TNbx4FormModal::Check();
    TRkMyUtilsWindows::MyShowMessage(QString::fromUtf16(Nbx4Message_InvalidNumber));
    return false;
}

void TNbx4FormEditMeter::RefreshPreview()
{
    TrecNbx4FormInfo_EditMeter AInfo;
    AInfo.SetToDefault();
    // Reads the controls the same way as for the result, so the preview shows the meter that would
    // be handed back.
    GetInfoFromHMI(AInfo);
    DrawSymbolPreviewToImage(imgPreview, [&AInfo] { return std::make_unique<TNbx4SymbolMeter>(AInfo.Value); });
}

bool ExecuteEditMeter(TrecNbx4FormInfo_EditMeter &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditMeter>(AInfo);
}
