/*
 * Lets the user pick a barline style from a radio group and redraws a sample on each click. The
 * style travels as a plain row number: the record's enum value is cast to an index on the way in
 * and back on the way out. The preview reads the controls through the same GetInfoFromHMI that
 * fills the caller's record, so both follow one conversion.
 */
#include "Nbx4.Form.EditBarline.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Barline.h"

#include <QGroupBox>
#include <QPushButton>

TNbx4FormEditBarline::TNbx4FormEditBarline(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditBarline"));
    setWindowTitle(QStringLiteral("编辑小节线"));
    setFixedSize(380, 262);

    rdgStyle = new TRkRadioGroup(QString(), this);
    rdgStyle->setObjectName(QStringLiteral("rdgStyle"));
    // Row order is the enum order, since the index is cast directly; reordering or inserting a
    // caption alone would change which style is stored.
    rdgStyle->SetItems({QStringLiteral("普通"), QStringLiteral("反复-开始"), QStringLiteral("反复-结束"),
        QStringLiteral("终止"), QStringLiteral("双细线"), QStringLiteral("虚线"), QStringLiteral("反复-双向"),
        QStringLiteral("不可见")});
    rdgStyle->setGeometry(8, 8, 140, 214);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgStyle, 0);

    gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(156, 8, 216, 214);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 20, 200, 186);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 230, 80, 26);
    btnRemove->setGeometry(120, 230, 80, 26);
    btnOK->setGeometry(206, 230, 80, 26);
    btnCancel->setGeometry(292, 230, 80, 26);

    // Connected after the initial selection and picture sizing, so this handler cannot run on a
    // half-built form.
    connect(rdgStyle, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
}

void TNbx4FormEditBarline::SetHMIFromInfo(const TrecNbx4FormInfo_EditBarline &AInfo)
{
    SetCaptionByEditType(QStringLiteral("插入小节线"), QStringLiteral("修改小节线"), QStringLiteral("删除小节线"));
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rdgStyle, int32_t(AInfo.Value.BarlineStyle));
    RefreshPreview();
}

void TNbx4FormEditBarline::GetInfoFromHMI(TrecNbx4FormInfo_EditBarline &AInfo) const
{
    AInfo.EditType = EditType();
    const int32_t AIndex = rdgStyle->GetItemIndex();
    // With nothing selected (index -1) the record keeps its previous style; row 4, "双细线", becomes
    // TNbx4BarlineStyle(4).
    if (AIndex >= 0 && AIndex <= int32_t(blsInvisible)) AInfo.Value.BarlineStyle = TNbx4BarlineStyle(AIndex);
}

void TNbx4FormEditBarline::RefreshPreview()
{
    TrecNbx4FormInfo_EditBarline AInfo;
    // Defaults come first because GetInfoFromHMI fills only the edit kind and style.
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The lambda holds the local AInfo by reference, so it must not be kept beyond this call.
    DrawSymbolPreviewToImage(imgPreview, [&AInfo] { return std::make_unique<TNbx4SymbolBarline>(AInfo.Value); });
}

bool ExecuteEditBarline(TrecNbx4FormInfo_EditBarline &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditBarline>(AInfo);
}
