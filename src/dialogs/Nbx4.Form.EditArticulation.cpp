/*
 * Lets the user pick one articulation from a radio group, draws it and returns it with the kind of
 * edit. The index in the group is the value of TNbx4Articulation, and this link carries both the
 * filling and the reading. A click in the group and the preview button both lead to
 * RefreshPreview, which reads the controls through GetInfoFromHMI.
 */
#include "Nbx4.Form.EditArticulation.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Articulation.h"

#include <QGroupBox>
#include <QPushButton>

TNbx4FormEditArticulation::TNbx4FormEditArticulation(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditArticulation"));
    setWindowTitle(QStringLiteral("编辑技法记号"));
    setFixedSize(380, 262);

    rdgType = new TRkRadioGroup(QString(), this);
    rdgType->setObjectName(QStringLiteral("rdgType"));
    // The captions have to stay in the order of the enum, with mfsaChanYin last, since the index
    // is cast without a lookup table.
    rdgType->SetItems({QStringLiteral("顿音"), QStringLiteral("重音"), QStringLiteral("保持音"), QStringLiteral("延音"),
        QStringLiteral("波音"), QStringLiteral("顿音2(空心)"), QStringLiteral("波音2(下波音)"), QStringLiteral("颤音(tr)")});
    rdgType->setGeometry(8, 8, 140, 214);
    // Chosen before Click is connected, as the image that a redraw needs is created further down.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgType, 0);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(156, 8, 216, 214);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 200, 186);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    // In a dialog an auto-default button answers Enter while it has the focus; turning that off
    // keeps Enter from redrawing the preview instead of confirming.
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 230, 80, 26);
    btnRemove->show();
    btnRemove->setGeometry(120, 230, 80, 26);
    btnOK->setGeometry(206, 230, 80, 26);
    btnCancel->setGeometry(292, 230, 80, 26);

    connect(rdgType, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditArticulation::SetHMIFromInfo(const TrecNbx4FormInfo_EditArticulation &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加技法记号"), QStringLiteral("修改技法记号"), QStringLiteral("删除技法记号"));
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgType, int32_t(AInfo.Value.Articulation));
    RefreshPreview();
}

void TNbx4FormEditArticulation::GetInfoFromHMI(TrecNbx4FormInfo_EditArticulation &AInfo) const
{
    AInfo.EditType = EditType();
    const int32_t AIndex = rdgType->GetItemIndex();
    // With no valid choice the record keeps its articulation; in RefreshPreview that is the
    // default one set just before.
    if (AIndex >= 0 && AIndex <= int32_t(mfsaChanYin)) AInfo.Value.Articulation = TNbx4Articulation(AIndex);
}

void TNbx4FormEditArticulation::RefreshPreview()
{
    TrecNbx4FormInfo_EditArticulation AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    DrawSymbolPreviewToImage(imgPreview, [&AInfo] { return std::make_unique<TNbx4SymbolArticulation>(AInfo.Value); });
}

bool ExecuteEditArticulation(TrecNbx4FormInfo_EditArticulation &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditArticulation>(AInfo);
}
