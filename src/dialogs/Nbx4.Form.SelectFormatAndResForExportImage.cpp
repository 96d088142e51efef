/*
 * Lets the user choose the file format and resolution of exported pages and shows the resulting
 * pixel size. The record enters through SetHMIFromInfo, which keeps the page size in fields
 * because no control holds it, and leaves through GetInfoFromHMI. Both the pixel size and the
 * read-back take the resolution from ResFromHMI, so the size shown agrees with the record
 * returned. Choosing a resolution or editing the custom value leads to UpdatePixelSize.
 */
#include "Nbx4.Form.SelectFormatAndResForExportImage.h"

#include "MyUtils.RadioGroup.h"
#include "MyUtils.VCL.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

// Only type 4 reads CustomDPI, and it is returned as stored: the 72..1200 range is applied in
// ResFromHMI, not here, so a record filled elsewhere with 5000 gives 5000.
float TrecNbx4ExportImageRes::GetDPI() const
{
    switch (ResType) {
    case 0:
        return 96;
    case 1:
        return 150;
    case 2:
        return 300;
    case 3:
        return 600;
    case 4:
        return CustomDPI;
    default:
        break;
    }
    return 72;
}

namespace {
// Must match both the place of "自定义" in rgRes and case 4 of GetDPI, since the item index is stored
// unchanged as ResType.
constexpr int cCustomRes = 4;
}

TNbx4FormSelectFormatAndResForExportImage::TNbx4FormSelectFormatAndResForExportImage(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormSelectFormatAndResForExportImage"));
    setWindowTitle(QStringLiteral("选择导出图像的格式和分辨率"));
    setFixedSize(400, 262);

    rgFileFormat = new TRkRadioGroup(QStringLiteral("文件格式"), this);
    rgFileFormat->setObjectName(QStringLiteral("rgFileFormat"));
    // The order of the items is the FileFormat numbering: the index is stored as it is, so an item
    // inserted in the middle would renumber those after it.
    rgFileFormat->SetItems({QStringLiteral("png"), QStringLiteral("透明png"), QStringLiteral("gif"),
        QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("tif")});
    rgFileFormat->setGeometry(8, 8, 110, 206);

    auto *gbRes = new QGroupBox(QStringLiteral("分辨率"), this);
    gbRes->setObjectName(QStringLiteral("gbRes"));
    gbRes->setGeometry(126, 8, 266, 206);
    rgRes = new TRkRadioGroup(QString(), gbRes);
    rgRes->setObjectName(QStringLiteral("rgRes"));
    rgRes->SetItems({QStringLiteral("低  (DPI = 96)"), QStringLiteral("中  (DPI = 150)"),
        QStringLiteral("高  (DPI = 300)"), QStringLiteral("超高 (DPI = 600)"), QStringLiteral("自定义")});
    rgRes->setGeometry(8, 18, 250, 118);
    lblCustomDPI = new QLabel(QStringLiteral("自定义分辨率(72--1200)："), gbRes);
    lblCustomDPI->setObjectName(QStringLiteral("lblCustomDPI"));
    lblCustomDPI->setGeometry(8, 144, 160, 20);
    edtCustomDPI = new QLineEdit(QStringLiteral("72"), gbRes);
    edtCustomDPI->setObjectName(QStringLiteral("edtCustomDPI"));
    edtCustomDPI->setGeometry(168, 142, 80, 22);
    lblCustomDPI->setBuddy(edtCustomDPI);
    lblPixelSize = new QLabel(gbRes);
    lblPixelSize->setObjectName(QStringLiteral("lblPixelSize"));
    lblPixelSize->setGeometry(8, 174, 250, 20);

    btnOK->setGeometry(226, 226, 80, 26);
    btnCancel->setGeometry(312, 226, 80, 26);

    // Connected last, because UpdatePixelSize uses rgRes, edtCustomDPI and lblPixelSize, which
    // must exist by then.
    connect(rgRes, &TRkRadioGroup::Click, this, [this] { RunGuarded([this] { UpdatePixelSize(); }); });
    connect(edtCustomDPI, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { UpdatePixelSize(); }); });
}

TrecNbx4ExportImageRes TNbx4FormSelectFormatAndResForExportImage::ResFromHMI() const
{
    TrecNbx4ExportImageRes ARes;
    // With nothing chosen the negative index reads as type 0 (96 DPI), so a pixel size can still
    // be worked out; Check refuses that state.
    ARes.ResType = uint8_t(std::max(0, rgRes->GetItemIndex()));
    // The edit keeps its text while the value is clamped: on the way to typing 300, "3" and "30"
    // both count as 72, and 5000 counts as 1200.
    ARes.CustomDPI = std::clamp(
        TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtCustomDPI, 0), Nbx4ExportImage_MinDPI, Nbx4ExportImage_MaxDPI);
    ARes.PageWidth = FPageWidth;
    ARes.PageHeight = FPageHeight;
    return ARes;
}

void TNbx4FormSelectFormatAndResForExportImage::UpdatePixelSize()
{
    edtCustomDPI->setEnabled(rgRes->GetItemIndex() == cCustomRes);
    // Millimetres become pixels at 25.4 mm to the inch: 210 x 297 mm at 150 DPI is 1240.16 x
    // 1753.94, shown as 1240 x 1754.
    const float ADpi = ResFromHMI().GetDPI();
    // Rounded half to even, as the pictures are sized.
    const int AWidth = int(std::nearbyint(ADpi * FPageWidth / 25.4f));
    const int AHeight = int(std::nearbyint(ADpi * FPageHeight / 25.4f));
    // asprintf reads its narrow format as UTF-8, so the literal must be compiled in that encoding
    // for the Chinese text to show.
    lblPixelSize->setText(QString::asprintf("像素大小：%d x %d", AWidth, AHeight));
}

void TNbx4FormSelectFormatAndResForExportImage::SetHMIFromInfo(
    const TrecNbx4FormInfo_SelectFormatAndResForExportImage &AInfo)
{
    // The page size comes first, since every pixel size is computed from these fields. The closing
    // UpdatePixelSize brings the label and the enabled state of the custom edit in line with the
    // record.
    FPageWidth = AInfo.Res.PageWidth;
    FPageHeight = AInfo.Res.PageHeight;
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rgRes, AInfo.Res.ResType);
    TRkMyUtilsVCL::LabeledEdit_SetValue(edtCustomDPI, AInfo.Res.CustomDPI, 0);
    TRkMyUtilsVCL::RadioGroup_SetItemIndex(rgFileFormat, AInfo.FileFormat);
    UpdatePixelSize();
}

void TNbx4FormSelectFormatAndResForExportImage::GetInfoFromHMI(TrecNbx4FormInfo_SelectFormatAndResForExportImage &AInfo)
{
    // No chosen format reads as 0, png; the test in Check covers the resolution only.
    AInfo.FileFormat = std::max(0, rgFileFormat->GetItemIndex());
    AInfo.Res = ResFromHMI();
}

bool TNbx4FormSelectFormatAndResForExportImage::Check()
{
    return rgRes->GetItemIndex() >= 0 && TNbx4FormModal::Check();
}

bool ExecuteSelectFormatAndResForExportImage(TrecNbx4FormInfo_SelectFormatAndResForExportImage &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormSelectFormatAndResForExportImage>(AInfo);
}
