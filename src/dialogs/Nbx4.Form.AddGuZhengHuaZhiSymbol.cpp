/*
 * Lets the user pick one of two marks by radio button, with an example picture beside each. The
 * pictures are drawn once in the constructor and do not depend on the record, so there is no
 * preview to refresh. SetHMIFromInfo and GetInfoFromHMI map the record's Value to the checked
 * button and back.
 */
#include "Nbx4.Form.AddGuZhengHuaZhiSymbol.h"

#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>

const QString TNbx5FormAddGuZhengHuaZhiSymbol::ExampleABCText_BanQianHua = QStringLiteral("{1235}6");
const QString TNbx5FormAddGuZhengHuaZhiSymbol::ExampleABCText_ZhengBanHua = QStringLiteral("1__2__3__5__ 6");

TNbx5FormAddGuZhengHuaZhiSymbol::TNbx5FormAddGuZhengHuaZhiSymbol(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx5FormAddGuZhengHuaZhiSymbol"));
    setWindowTitle(QStringLiteral("添加古筝花指符号"));
    setFixedSize(330, 190);

    rbBanQianHua = new QRadioButton(QStringLiteral("板前花"), this);
    rbBanQianHua->setObjectName(QStringLiteral("rbBanQianHua"));
    rbBanQianHua->setGeometry(16, 16, 90, 24);
    rbZhengBanHua = new QRadioButton(QStringLiteral("正板花"), this);
    rbZhengBanHua->setObjectName(QStringLiteral("rbZhengBanHua"));
    rbZhengBanHua->setGeometry(16, 80, 90, 24);
    auto *AGroup = new QButtonGroup(this);
    AGroup->addButton(rbBanQianHua);
    AGroup->addButton(rbZhengBanHua);
    // One button is checked from the start and the group is exclusive, so GetInfoFromHMI need look
    // at only one of the two.
    rbBanQianHua->setChecked(true);

    imgBanQianHua = new TRkImage(this);
    imgBanQianHua->setObjectName(QStringLiteral("imgBanQianHua"));
    imgBanQianHua->setGeometry(110, 8, 204, 56);
    imgBanQianHua->SizePictureToControl();
    imgZhengBanHua = new TRkImage(this);
    imgZhengBanHua->setObjectName(QStringLiteral("imgZhengBanHua"));
    imgZhengBanHua->setGeometry(110, 72, 204, 56);
    imgZhengBanHua->SizePictureToControl();
    DrawABCTextToImage_Fit(imgBanQianHua, ExampleABCText_BanQianHua, QString(), nssNormal, false);
    DrawABCTextToImage_Fit(imgZhengBanHua, ExampleABCText_ZhengBanHua, QString(), nssNormal, false);

    btnOK->setGeometry(148, 152, 80, 26);
    btnCancel->setGeometry(234, 152, 80, 26);
}

// Any value other than 0 checks the second button, and reading back then gives 1: a record holding
// 5 returns with 1.
void TNbx5FormAddGuZhengHuaZhiSymbol::SetHMIFromInfo(const TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo)
{
    (AInfo.Value == 0 ? rbBanQianHua : rbZhengBanHua)->setChecked(true);
}

void TNbx5FormAddGuZhengHuaZhiSymbol::GetInfoFromHMI(TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo) const
{
    AInfo.Value = rbBanQianHua->isChecked() ? 0 : 1;
}

bool ExecuteAddGuZhengHuaZhiSymbol(TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol &AInfo)
{
    // An installed runner for this record type is used in place of the form.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx5FormAddGuZhengHuaZhiSymbol>(AInfo);
}
