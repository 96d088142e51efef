#include "Nbx4.Form.EditAttachDynamic.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachArc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The steps leave the preview alone; the preview button and the other controls redraw it.
constexpr TrecNbx4StepRule cRule_Length {0.5f, 1, 3.0f, std::numeric_limits<float>::max(), false};
constexpr TrecNbx4StepRule cRule_Offset {0.05f, 2, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false};
} // namespace

TNbx4FormEditAttachDynamic::TNbx4FormEditAttachDynamic(QWidget *AParent)
    : TNbx4FormSteppedModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditAttachDynamic"));
    setWindowTitle(QStringLiteral("编辑渐强渐弱"));
    setFixedSize(420, 300);

    ledLength = CreateLabeledEdit(QStringLiteral("ledLength"), QStringLiteral("长度："), 8, 10, 50, 70);
    udLength = CreateSteppedUpDown(ledLength, cRule_Length);
    ledOffsetCoefX = CreateLabeledEdit(QStringLiteral("ledOffsetCoefX"), QStringLiteral("偏移X:"), 8, 40, 50, 70);
    udOffsetCoefX = CreateSteppedUpDown(ledOffsetCoefX, cRule_Offset);
    ledOffsetCoefY = CreateLabeledEdit(QStringLiteral("ledOffsetCoefY"), QStringLiteral("偏移Y:"), 8, 70, 50, 70);
    udOffsetCoefY = CreateSteppedUpDown(ledOffsetCoefY, cRule_Offset);
    const auto Box = [this](const char *AName, const QString &ACaption, int32_t Y) {
        auto *ABox = new QCheckBox(ACaption, this);
        ABox->setObjectName(QString::fromLatin1(AName));
        ABox->setGeometry(170, Y, 100, 20);
        return ABox;
    };
    cbJianRuo = Box("cbJianRuo", QStringLiteral("渐弱"), 10);
    cbPartial = Box("cbPartial", QStringLiteral("半边"), 36);
    cbOcupy = Box("cbOcupy", QStringLiteral("占位"), 62);
    int32_t Y = 100;
    for (const char16_t *ALine :
        {u"在扩展模式下，可以鼠标拖动渐强渐弱符号", u"的两端来调整长短，拖动其中间部位移动位", u"置。"}) {
        CreateLabel(QString::fromUtf16(ALine), 8, Y, 400);
        Y += 18;
    }

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 160, 404, 96);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 18, 388, 70);
    imgPreview->SizePictureToControl();

    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setAutoDefault(false);
    btnPreview->setGeometry(8, 266, 80, 26);
    btnRemove->show();
    btnRemove->setGeometry(160, 266, 80, 26);
    btnOK->setGeometry(246, 266, 80, 26);
    btnCancel->setGeometry(332, 266, 80, 26);

    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(btnPreview, &QPushButton::clicked, this, Refresh);
    for (QCheckBox *ABox : {cbJianRuo, cbPartial, cbOcupy}) connect(ABox, &QCheckBox::clicked, this, Refresh);
    // The fields start with a new hairpin's values.
    TrecNbx4SectionItem_Attachments ADefault;
    ADefault.SetToDefaultForDynamic();
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledLength, ADefault.ADynamic.Length, 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, ADefault.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, ADefault.Header.OffsetCoef.Y, 2);
}

void TNbx4FormEditAttachDynamic::SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo)
{
    SetCaptionByEditType(QStringLiteral("添加渐强渐弱"), QStringLiteral("修改渐强渐弱"), QStringLiteral("删除渐强渐弱"));
    if (!AInfo.Value.IsAttachDynamic()) return;
    const TrecNbx4SymbolAttachDynamic &D = AInfo.Value.ADynamic;
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledLength, D.Length, 1);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefX, AInfo.Value.Header.OffsetCoef.X, 2);
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledOffsetCoefY, AInfo.Value.Header.OffsetCoef.Y, 2);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbJianRuo, D.bJianRuo);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbPartial, D.bPartial);
    TRkMyUtilsVCL::CheckBox_SetChecked(cbOcupy, D.bOcupy);
    RefreshPreview();
}

void TNbx4FormEditAttachDynamic::ReadInto(TrecNbx4SectionItem_Attachments &AValue) const
{
    TrecNbx4SymbolAttachDynamic &D = AValue.ADynamic;
    D.Length = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledLength, 15.0f);
    AValue.Header.OffsetCoef.X = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefX, 0.0f);
    AValue.Header.OffsetCoef.Y = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledOffsetCoefY, 0.0f);
    D.bJianRuo = cbJianRuo->isChecked();
    D.bPartial = cbPartial->isChecked();
    D.bOcupy = cbOcupy->isChecked();
}

void TNbx4FormEditAttachDynamic::GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const
{
    AInfo.EditType = EditType();
    if (AInfo.Value.IsAttachDynamic()) ReadInto(AInfo.Value);
}

void TNbx4FormEditAttachDynamic::RefreshPreview()
{
    TrecNbx4FormInfo_EditAttachments AItem;
    AItem.SetToDefaultForAddDynamic();
    ReadInto(AItem.Value);
    DrawSymbolPreviewToImage(
        imgPreview, [&AItem] { return std::make_unique<TNbx4SymbolAttachDynamic>(AItem.Value.ADynamic); });
    imgPreview->update();
}

bool ExecuteEditAttachDynamic(TrecNbx4FormInfo_EditAttachments &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditAttachDynamic>(AInfo);
}
