/*
 * Lets the user set how bar numbers are placed and styled, and redraws two sample pictures as the
 * style changes. The controls hold the working state: one method loads them from a record, another
 * reads them back, and the preview reads them into a record of its own, so the caller's record is
 * untouched by it. The sample number's text comes from one helper, used for both pictures. The
 * entry function at the end hands the record either to an installed dialog runner or to the form.
 */
#include "Nbx4.Form.AddBarNumber.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.HMI.ValueLabel.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4.Symbol.Text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// The bars on both sides make this a complete measure, giving the sample number a bar to stand at.
const QString TNbx4FormAddBarNumber::PreviewMelody = QStringLiteral("| 3_5_ 6_6__5__ |");

namespace {
QLabel *AddLabelTo(QWidget *AParent, const QString &ACaption, int x, int y, int w)
{
    auto *ALabel = new QLabel(ACaption, AParent);
    ALabel->setGeometry(x, y, w, 24);
    return ALabel;
}

QSpinBox *AddSpin(QWidget *AParent, const char *AName, int AMin, int AMax, int x, int y)
{
    auto *ASpin = new QSpinBox(AParent);
    ASpin->setObjectName(QString::fromLatin1(AName));
    ASpin->setRange(AMin, AMax);
    ASpin->setGeometry(x, y, 60, 24);
    return ASpin;
}

// Carries just the font usage and the text; position and scale are not part of this record and are
// passed separately when the symbol is drawn over the melody.
TrecNbx4SymbolAttachText BarNumberRec(const TrecNbx4FormInfo_AddBarNumber &AInfo)
{
    TrecNbx4SymbolAttachText ARec;
    ARec.FontUsage = fuAttachText1;
    ARec.SetABCText(TNbx4FormAddBarNumber::BarNumberABCText(AInfo));
    return ARec;
}
} // namespace

TNbx4FormAddBarNumber::TNbx4FormAddBarNumber(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormAddBarNumber"));
    setWindowTitle(QStringLiteral("批量添加小节序号"));
    setFixedSize(560, 370);

    gbMode = new QGroupBox(QStringLiteral("模式"), this);
    gbMode->setObjectName(QStringLiteral("gbMode"));
    gbMode->setGeometry(8, 8, 250, 118);
    rbEveryLine = new QRadioButton(QStringLiteral("每行行首"), gbMode);
    rbEveryLine->setObjectName(QStringLiteral("rbEveryLine"));
    rbEveryLine->setGeometry(10, 20, 100, 24);
    rbEveryCount = new QRadioButton(QStringLiteral("每隔"), gbMode);
    rbEveryCount->setObjectName(QStringLiteral("rbEveryCount"));
    rbEveryCount->setGeometry(10, 50, 60, 24);
    auto *AModes = new QButtonGroup(this);
    AModes->addButton(rbEveryLine);
    AModes->addButton(rbEveryCount);
    // Gives the form a valid mode before SetHMIFromInfo has been called.
    rbEveryCount->setChecked(true);
    speEveryCount = AddSpin(gbMode, "speEveryCount", 1, 99, 72, 50);
    AddLabelTo(gbMode, QStringLiteral("个小节"), 136, 50, 60);
    AddLabelTo(gbMode, QStringLiteral("起始："), 10, 84, 60);
    speStart = AddSpin(gbMode, "speStart", 0, 999, 72, 84);

    gbStyle = new QGroupBox(QStringLiteral("风格"), this);
    gbStyle->setObjectName(QStringLiteral("gbStyle"));
    gbStyle->setGeometry(8, 132, 250, 178);
    AddLabelTo(gbStyle, QStringLiteral("位数："), 10, 20, 60);
    speDigitCount = AddSpin(gbStyle, "speDigitCount", 1, 3, 72, 20);
    AddLabelTo(gbStyle, QStringLiteral("边框："), 10, 50, 60);
    cbbFrame = new QComboBox(gbStyle);
    cbbFrame->setObjectName(QStringLiteral("cbbFrame"));
    // The entry's position is the frame type itself, stored and restored without translation, so
    // the order must not change. The six dashed frames follow the six solid ones in the same
    // order: the ellipse is 4 and its dashed form 10.
    cbbFrame->addItems({u"矩形"_qs, u"矩形-微圆角"_qs, u"矩形-小圆角"_qs, u"矩形-大圆角"_qs, u"椭圆"_qs, u"圆"_qs,
        u"矩形-虚线"_qs, u"矩形-微圆角-虚线"_qs, u"矩形-小圆角-虚线"_qs, u"矩形-大圆角-虚线"_qs, u"椭圆-虚线"_qs,
        u"圆-虚线"_qs});
    cbbFrame->setGeometry(72, 50, 160, 24);
    AddLabelTo(gbStyle, QStringLiteral("位置："), 10, 80, 60);
    // Open on both sides, so the position may go below zero as well as above.
    vlPosYCoef = new TNbx4ValueLabel(0.05f, 2, -TNbx4ValueLabel::NoBound, TNbx4ValueLabel::NoBound, gbStyle);
    vlPosYCoef->setObjectName(QStringLiteral("vlPosYCoef"));
    vlPosYCoef->setGeometry(72, 80, 100, 24);
    AddLabelTo(gbStyle, QStringLiteral("比例："), 10, 110, 60);
    vlScaleXY = new TNbx4ValueLabel(0.05f, 2, -TNbx4ValueLabel::NoBound, TNbx4ValueLabel::NoBound, gbStyle);
    vlScaleXY->setObjectName(QStringLiteral("vlScaleXY"));
    vlScaleXY->setGeometry(72, 110, 100, 24);
    chkOcupy = new QCheckBox(QStringLiteral("占位"), gbStyle);
    chkOcupy->setObjectName(QStringLiteral("chkOcupy"));
    chkOcupy->setGeometry(10, 142, 100, 24);

    imgSymbol = new TRkImage(this);
    imgSymbol->setObjectName(QStringLiteral("imgSymbol"));
    imgSymbol->setGeometry(266, 14, 90, 112);
    imgSymbol->SizePictureToControl();
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(362, 14, 190, 112);
    imgPreview->SizePictureToControl();
    gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(266, 132, 286, 178);
    // Two sentences, wrapped by the label to its width.
    auto *ANote = new QLabel(QStringLiteral("1. 本操作针对选区所在的行。\n\n2. 将会首先删除已有的小节序号。"), gbNote);
    ANote->setObjectName(QStringLiteral("lblNote"));
    ANote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ANote->setWordWrap(true);
    ANote->setGeometry(10, 20, 266, 150);
    // The two buttons come from the base form and are just moved into place here.
    btnOK->setGeometry(386, 334, 80, 26);
    btnCancel->setGeometry(472, 334, 80, 26);

    // The connections are made last because filling the controls above already changes them;
    // adding the first frame name, for one, moves the combo box from index -1 to 0. Connected
    // earlier, the preview would run on a half-built form. Each refresh goes through RunGuarded.
    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    // The mode buttons and speEveryCount are not connected, since neither picture depends on them.
    // A control added later that alters the number's look needs its own connection here.
    connect(speStart, &QSpinBox::valueChanged, this, Refresh);
    connect(speDigitCount, &QSpinBox::valueChanged, this, Refresh);
    connect(cbbFrame, &QComboBox::currentIndexChanged, this, Refresh);
    connect(chkOcupy, &QCheckBox::toggled, this, Refresh);
    connect(vlPosYCoef, &TNbx4ValueLabel::Changed, this, Refresh);
    connect(vlScaleXY, &TNbx4ValueLabel::Changed, this, Refresh);
}

QString TNbx4FormAddBarNumber::BarNumberABCText(const TrecNbx4FormInfo_AddBarNumber &AInfo)
{
    // The sample is the start number itself, so a start of 0 is shown as zero, padded to the digit
    // count. EveryCount and bEveryLine have no part in the text.
    return GetABCText_BarNumber(AInfo.Mode.Start, AInfo.Style.FrameType, AInfo.Style.DigitCount);
}

void TNbx4FormAddBarNumber::SetHMIFromInfo(const TrecNbx4FormInfo_AddBarNumber &AInfo)
{
    (AInfo.Mode.bEveryLine ? rbEveryLine : rbEveryCount)->setChecked(true);
    TRkMyUtilsVCL::SpinEdit_SetValue(speEveryCount, AInfo.Mode.EveryCount);
    TRkMyUtilsVCL::SpinEdit_SetValue(speStart, AInfo.Mode.Start);
    TRkMyUtilsVCL::SpinEdit_SetValue(speDigitCount, AInfo.Style.DigitCount);
    TRkMyUtilsVCL::ComboBox_SetItemIndex(cbbFrame, AInfo.Style.FrameType);
    vlPosYCoef->SetValue(AInfo.Style.PosYCoef);
    vlScaleXY->SetValue(AInfo.Style.ScaleXY);
    TRkMyUtilsVCL::CheckBox_SetChecked(chkOcupy, AInfo.Style.bOcupy);
    // Needed even though changes refresh the preview: a record equal to what the controls already
    // show raises no change signal, and the pictures would not be drawn.
    RefreshPreview();
}

void TNbx4FormAddBarNumber::GetInfoFromHMI(TrecNbx4FormInfo_AddBarNumber &AInfo) const
{
    AInfo.Mode.bEveryLine = rbEveryLine->isChecked();
    // The spin boxes bound what is read back: EveryCount 1 to 99, Start 0 to 999 and DigitCount 1
    // to 3.
    AInfo.Mode.EveryCount = speEveryCount->value();
    AInfo.Mode.Start = speStart->value();
    AInfo.Style.DigitCount = speDigitCount->value();
    // The combo box gives -1 when no frame is selected.
    AInfo.Style.FrameType = cbbFrame->currentIndex();
    // AInfo's present value is passed in, so for position and scale the record is read as well as
    // written; the caller must hand over an initialised one.
    AInfo.Style.PosYCoef = vlPosYCoef->GetValue(AInfo.Style.PosYCoef);
    AInfo.Style.ScaleXY = vlScaleXY->GetValue(AInfo.Style.ScaleXY);
    AInfo.Style.bOcupy = chkOcupy->isChecked();
}

void TNbx4FormAddBarNumber::RefreshPreview()
{
    TrecNbx4FormInfo_AddBarNumber AInfo;
    GetInfoFromHMI(AInfo);
    const TrecNbx4SymbolAttachText ARec = BarNumberRec(AInfo);
    // The lambda refers to the local ARec, so it must not be kept beyond this call. The symbol it
    // makes is handed over as a unique_ptr.
    DrawSymbolPreviewToImage(imgSymbol, [&ARec] { return std::make_unique<TNbx4SymbolAttachText>(ARec); });
    imgSymbol->update();

    TrecNbx4PreviewMelody AMelody;
    AMelody.VoiceABCText = PreviewMelody;
    // A second symbol from the same record, owned here and passed by address for the time of the
    // drawing.
    TNbx4SymbolAttachText ASymbol(ARec);
    QRect ARect;
    // The offset is vertical, with x fixed at 0, and one factor scales both axes. The picture of
    // the number alone gets neither value, so changing position or scale shows just in this one.
    DrawABCTextAndSymbolToImage_Center(imgPreview, AMelody, &ASymbol, 0, TGPPointF {0.0f, AInfo.Style.PosYCoef},
        AInfo.Style.ScaleXY, AInfo.Style.ScaleXY, ARect);
    imgPreview->update();
}

bool ExecuteAddBarNumber(TrecNbx4FormInfo_AddBarNumber &AInfo)
{
    // An installed runner takes the dialog's place and its result is returned directly; the form
    // is then not created.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_AddBarNumber>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormAddBarNumber>(AInfo);
}
