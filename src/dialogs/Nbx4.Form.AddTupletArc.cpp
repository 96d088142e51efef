/*
 * Asks for the underline count and the number of a tuplet and shows the melody with that tuplet
 * applied. SetHMIFromInfo keeps the melody text in FABCText, which has no control of its own;
 * RefreshPreview joins it with the two spin boxes to draw the picture and to show the reference
 * length from GetTotalValue. That length is for reading and is not stored in the record.
 */
#include "Nbx4.Form.AddTupletArc.h"

#include "MyUtils.VCL.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

TNbx4FormAddTupletArc::TNbx4FormAddTupletArc(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormAddTupletArc"));
    setWindowTitle(QStringLiteral("设置多连音"));
    setFixedSize(420, 270);

    auto *ALabel = new QLabel(QStringLiteral("减时线数量："), this);
    ALabel->setGeometry(12, 12, 90, 24);
    speUnderlineCount = new QSpinBox(this);
    speUnderlineCount->setObjectName(QStringLiteral("speUnderlineCount"));
    speUnderlineCount->setRange(0, 4);
    speUnderlineCount->setGeometry(104, 12, 60, 24);
    ALabel = new QLabel(QStringLiteral("连音数："), this);
    ALabel->setGeometry(184, 12, 70, 24);
    speTupletNumber = new QSpinBox(this);
    speTupletNumber->setObjectName(QStringLiteral("speTupletNumber"));
    speTupletNumber->setRange(2, 32);
    speTupletNumber->setGeometry(256, 12, 60, 24);
    ALabel = new QLabel(QStringLiteral("参考总时值："), this);
    ALabel->setGeometry(12, 44, 90, 24);
    lblTotalValue = new QLabel(this);
    lblTotalValue->setObjectName(QStringLiteral("lblTotalValue"));
    lblTotalValue->setGeometry(104, 44, 50, 24);
    ALabel = new QLabel(QStringLiteral("拍(4th)"), this);
    ALabel->setGeometry(156, 44, 80, 24);
    imgPreview = new TRkImage(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setGeometry(12, 76, 396, 150);
    imgPreview->SizePictureToControl();
    btnOK->setGeometry(242, 236, 80, 26);
    btnCancel->setGeometry(328, 236, 80, 26);

    // Connected only after everything is built: setRange(2, 32) lifts the box from 0 to 2 and
    // signals it, and a refresh then would meet lblTotalValue and imgPreview still null.
    const auto Refresh = [this] { RunGuarded([this] { RefreshPreview(); }); };
    connect(speUnderlineCount, &QSpinBox::valueChanged, this, Refresh);
    connect(speTupletNumber, &QSpinBox::valueChanged, this, Refresh);
}

float TNbx4FormAddTupletArc::GetTotalValue(int32_t AUnderlineCount, int32_t ATupletNumber)
{
    static constexpr float cBase[5] = {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f};
    const float ABase = cBase[qBound(0, AUnderlineCount, 4)];
    // A tuplet of 2 or 3 counts as 2 notes, 4 to 7 as 4, 8 to 15 as 8, 16 and up as 16. One
    // underline and number 3 give 0.5 * 2 = 1 beat; two underlines and 6 give 0.25 * 4 = 1.
    const float AFactor = ATupletNumber <= 3 ? 2.0f : ATupletNumber <= 7 ? 4.0f : ATupletNumber <= 15 ? 8.0f : 16.0f;
    return ABase * AFactor;
}

void TNbx4FormAddTupletArc::SetHMIFromInfo(const TrecNbx4FormInfo_AddTupletArc &AInfo)
{
    // Set before the spin boxes, whose change signals can already run a refresh that uses this
    // text.
    FABCText = AInfo.ABCText;
    TRkMyUtilsVCL::SpinEdit_SetValue(speUnderlineCount, AInfo.UnderlineCount);
    TRkMyUtilsVCL::SpinEdit_SetValue(speTupletNumber, AInfo.TupletNumber);
    RefreshPreview();
}

void TNbx4FormAddTupletArc::GetInfoFromHMI(TrecNbx4FormInfo_AddTupletArc &AInfo) const
{
    // ABCText is not written back, as the form does not change it.
    AInfo.UnderlineCount = speUnderlineCount->value();
    AInfo.TupletNumber = speTupletNumber->value();
}

void TNbx4FormAddTupletArc::RefreshPreview()
{
    const int32_t AUnderlineCount = speUnderlineCount->value();
    const int32_t ATupletNumber = speTupletNumber->value();
    lblTotalValue->setText(
        QString::number(double(GetTotalValue(AUnderlineCount, ATupletNumber)), 'f', 2));
    DrawABCTextToImage(imgPreview,
        TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(FABCText, AUnderlineCount, ATupletNumber), QString(), 1.5f,
        false, nssNormal, false);
    imgPreview->update();
}

bool ExecuteAddTupletArc(TrecNbx4FormInfo_AddTupletArc &AInfo)
{
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_AddTupletArc>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormAddTupletArc>(AInfo);
}
