/*
 * Lets the user choose between the start and the end of an accompaniment section and previews the
 * marker. The radio group is the only input: SetHMIFromInfo sets it from the record,
 * GetInfoFromHMI builds a fresh record from it, and RefreshPreview draws from such a record, so
 * the preview and the result cannot differ in type.
 */
#include "Nbx4.Form.EditAccompMarker.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AccompMarker.h"

#include <QGroupBox>
#include <QPushButton>

TNbx4FormEditAccompMarker::TNbx4FormEditAccompMarker(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAccompMarker"));
    setWindowTitle(QStringLiteral("编辑伴奏记号"));
    setFixedSize(340, 200);

    rdgType = new TRkRadioGroup(QStringLiteral("类型"), this);
    rdgType->setObjectName(QStringLiteral("rdgType"));
    rdgType->SetItems({QStringLiteral("伴奏开始"), QStringLiteral("伴奏结束")});
    rdgType->setGeometry(8, 8, 130, 152);
    // Selected before Click is connected, because the preview image does not exist yet at this
    // point.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgType, 0);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(146, 8, 186, 152);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 170, 124);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 168, 80, 26);
    btnOK->setGeometry(166, 168, 80, 26);
    btnCancel->setGeometry(252, 168, 80, 26);

    connect(rdgType, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditAccompMarker::SetHMIFromInfo(const TrecNbx4FormInfo_EditAccompMarker &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入伴奏记号"), QStringLiteral("修改伴奏记号"), QStringLiteral("删除伴奏记号"));
    // Index 1 is the end marker, and any other type shows as a start. GetInfoFromHMI uses the same
    // mapping in reverse, so the two must change together with the order of the items above.
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgType, AInfo.Value.aType == sctEnd ? 1 : 0);
    RefreshPreview();
}

void TNbx4FormEditAccompMarker::GetInfoFromHMI(TrecNbx4FormInfo_EditAccompMarker &AInfo) const
{
    // The reset discards what the caller's record held, so fields without a control here come back
    // with their defaults.
    AInfo.SetToDefault();
    AInfo.EditType = EditType();
    AInfo.Value.aType = rdgType->GetItemIndex() == 1 ? sctEnd : sctStart;
}

void TNbx4FormEditAccompMarker::RefreshPreview()
{
    TrecNbx4FormInfo_EditAccompMarker AInfo;
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The lambda refers to the local AInfo, so it has to run before this method returns.
    DrawSymbolPreviewToImage(imgPreview, [&AInfo] { return std::make_unique<TNbx4SymbolAccompMarker>(AInfo.Value); });
}

bool ExecuteEditAccompMarker(TrecNbx4FormInfo_EditAccompMarker &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditAccompMarker>(AInfo);
}
