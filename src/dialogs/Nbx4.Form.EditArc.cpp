/*
 * Shows the values of an arc in a modal form, redraws a sample arc on changes and writes the
 * values back to the record. SetHMIFromInfo fills the controls and GetInfoFromHMI reads them;
 * RefreshPreview uses the same reader on a scratch record, so the picture follows what would be
 * returned. A vertical offset of zero doubles as "not forced", which ties the tick box to the
 * offset edit in both directions.
 */
#include "Nbx4.Form.EditArc.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Arc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {
constexpr TrecNbx4StepRule cRule_VertOffset {0.1f, 2, -9999.9f, 9999.9f, true};
} // namespace

// The dialogs cast an item's index to and from TNbx4ArcArrowStyle, so the order here has to follow
// that enum; inserting or moving an item would change the meaning of each index after it.
QStringList Nbx4ArcArrowStyleItems(bool bStandardArc)
{
    return {bStandardArc ? QStringLiteral("普通") : QStringLiteral("无"), QStringLiteral("箭头"),
        QStringLiteral("圆点"), QStringLiteral("箭头及圆点"), QStringLiteral("单侧箭头(倒勾横线)")};
}

TNbx4FormEditArc::TNbx4FormEditArc(QWidget *AParent)
    : TNbx4FormSteppedModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormEditArc"));
    setWindowTitle(QStringLiteral("修改弧线(标准弧线，普通弧线)"));
    setFixedSize(430, 330);

    const auto Spin = [this](const char *AName, const QString &ACaption, int32_t Y, int32_t AMax) {
        QLabel *ALabel = CreateLabel(ACaption, 8, Y + 2, 60);
        auto *ASpin = new QSpinBox(this);
        ASpin->setObjectName(QString::fromLatin1(AName));
        ASpin->setRange(0, AMax);
        ASpin->setGeometry(68, Y, 70, 22);
        ALabel->setBuddy(ASpin);
        return ASpin;
    };
    sedTupletNumber = Spin("sedTupletNumber", QStringLiteral("连音数："), 10, 32);
    sedDuration = Spin("sedDuration", QStringLiteral("总时值："), 40, 128);
    int32_t Y = 72;
    // Four captions 18 apart from 72 put the last at 126; with the default height of 20 it ends at
    // 146, just above the preview group at 150.
    for (const char16_t *ALine : {u"注意：总时值仅对连音数非零时有效。", u"总时值指的是弧线内所有音符的总时",
             u"值,以弧线内最短音符的时值为单位.", u"0代表自动识别。"}) {
        CreateLabel(QString::fromUtf16(ALine), 8, Y, 220);
        Y += 18;
    }

    cbForceVertLocation = new QCheckBox(QStringLiteral("手动垂直定位"), this);
    cbForceVertLocation->setObjectName(QStringLiteral("cbForceVertLocation"));
    cbForceVertLocation->setGeometry(240, 10, 180, 20);
    ledVertOffsetCoef = CreateLabeledEdit(
        QStringLiteral("ledVertOffsetCoef"), QStringLiteral("垂直偏移系数："), 240, 36, 90, 60);
    udVertOffsetCoef = CreateSteppedUpDown(ledVertOffsetCoef, cRule_VertOffset);
    // The starting values are set before the signals are connected and before imgPreview exists,
    // so they cannot start a redraw on a null image.
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledVertOffsetCoef, 0.0f, 2);
    CreateLabel(QStringLiteral("风格："), 240, 70, 50);
    cbbArrowStyle = new QComboBox(this);
    cbbArrowStyle->setObjectName(QStringLiteral("cbbArrowStyle"));
    cbbArrowStyle->addItems(Nbx4ArcArrowStyleItems(true));
    cbbArrowStyle->setGeometry(290, 68, 130, 24);
    cbbArrowStyle->setCurrentIndex(0);

    auto *gbPreview = new QGroupBox(QStringLiteral("预览"), this);
    gbPreview->setObjectName(QStringLiteral("gbPreview"));
    gbPreview->setGeometry(8, 150, 414, 136);
    imgPreview = new TRkImage(gbPreview);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(8, 18, 398, 110);
    imgPreview->SizePictureToControl();

    btnRemove->show();
    btnRemove->setGeometry(170, 296, 80, 26);
    btnOK->setGeometry(256, 296, 80, 26);
    btnCancel->setGeometry(342, 296, 80, 26);

    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(sedTupletNumber, &QSpinBox::valueChanged, this, Refresh);
    connect(sedDuration, &QSpinBox::valueChanged, this, Refresh);
    connect(ledVertOffsetCoef, &QLineEdit::textChanged, this, Refresh);
    connect(cbbArrowStyle, &QComboBox::currentIndexChanged, this, Refresh);
    // The clicked signal comes from the user and not from setChecked, so code that ticks the box
    // itself has to call UpdateEnabled, as SetHMIFromInfo does.
    connect(cbForceVertLocation, &QCheckBox::clicked, this, [this] {
        RunGuarded([this] {
            UpdateEnabled();
            RefreshPreview();
        });
    });
    UpdateEnabled();
}

void TNbx4FormEditArc::UpdateEnabled()
{
    const bool bForce = cbForceVertLocation->isChecked();
    ledVertOffsetCoef->setEnabled(bForce);
    udVertOffsetCoef->setEnabled(bForce);
}

void TNbx4FormEditArc::SetHMIFromInfo(const TrecNbx4FormInfo_EditArc &AInfo)
{
    SetCaptionByEditType(QStringLiteral("从选区两端添加弧线"), QStringLiteral("修改弧线(标准弧线，普通弧线)"),
        QStringLiteral("删除弧线"));
    TRkMyUtilsVCL::SpinEdit_SetValue(sedTupletNumber, AInfo.ArcABCInfo.TupletNumber);
    TRkMyUtilsVCL::SpinEdit_SetValue(sedDuration, AInfo.ArcABCInfo.Duration);
    // The record has no flag of its own for this box: an offset of 0.5 ticks it, 0 clears it. A
    // ticked box with 0.00 in the edit therefore comes back unticked when the record is shown
    // again.
    TRkMyUtilsVCL::CheckBox_SetChecked(cbForceVertLocation, AInfo.IsForceVertLocation());
    TRkMyUtilsVCL::LabeledEdit_SetValue(ledVertOffsetCoef, AInfo.ArcABCInfo.VertOffsetCoef, 2);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbArrowStyle, int32_t(AInfo.ArcABCInfo.ArrowStyle));
    // Follows the tick just set, so that the offset edit and its buttons match the record before
    // the first redraw.
    UpdateEnabled();
    RefreshPreview();
}

void TNbx4FormEditArc::GetInfoFromHMI(TrecNbx4FormInfo_EditArc &AInfo) const
{
    AInfo.EditType = EditType();
    TrecNbx4ArcABCInfo &V = AInfo.ArcABCInfo;
    V.TupletNumber = sedTupletNumber->value();
    V.Duration = sedDuration->value();
    V.VertOffsetCoef = cbForceVertLocation->isChecked()
        ? TRkMyUtilsVCL::LabeledEdit_GetValue_Single(ledVertOffsetCoef, V.VertOffsetCoef)
        : 0.0f;
    // An empty selection gives -1, and the range check then leaves the record's style as it was
    // instead of casting a value outside the enum.
    const int32_t AStyle = cbbArrowStyle->currentIndex();
    if (AStyle >= 0 && AStyle <= int32_t(aasHorzLine)) V.ArrowStyle = TNbx4ArcArrowStyle(AStyle);
}

void TNbx4FormEditArc::RefreshPreview()
{
    TrecNbx4FormInfo_EditArc AInfo;
    // Defaults come first because GetInfoFromHMI leaves the style alone when no item is selected.
    AInfo.SetToDefault();
    GetInfoFromHMI(AInfo);
    // The function object holds AInfo by reference, so it has to run before this method returns.
    DrawSymbolPreviewToImage(imgPreview, [&AInfo] {
        TrecNbx4SymbolArc ARec;
        ARec.SetToDefault();
        ARec.ABCInfo = AInfo.ArcABCInfo;
        ARec.ArcLength_Full = 30.0f;
        // Height and thickness are derived from the length, so the 30 has to be set before this
        // call.
        ARec.GetArcHeightAndThicknessFromArcLength();
        return std::make_unique<TNbx4SymbolArc>(ARec);
    });
    imgPreview->update();
}

bool ExecuteEditArc(TrecNbx4FormInfo_EditArc &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormEditArc>(AInfo);
}
