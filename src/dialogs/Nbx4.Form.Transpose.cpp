/*
 * Lets the user pick an offset in semitones and shows at once what it does. Each change of the
 * spin box runs RefreshPreview, which builds two scale texts, draws them into the two images and
 * rewrites the remark from the offset and FOldKey. SetHMIFromInfo loads both values before the
 * dialog is used, and GetInfoFromHMI hands back the offset alone. The naming and text functions
 * are free functions without state.
 */
#include "Nbx4.Form.Transpose.h"

#include "MyUtils.Format.h"
#include "MyUtils.VCL.h"
#include "Nbx4.HMI.Preview.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QString Nbx4Transpose_KeyName(int32_t ASemitones)
{
    static const char16_t *const cNames[12] = {u"C", u"#C(bD)", u"D", u"#D(bE)", u"E", u"F", u"#F(bG)", u"G",
        u"#G(bA)", u"A", u"#A(bB)", u"B"};
    // The remainder of a negative number is negative in C++, so 12 is added and the remainder
    // taken again: -3 gives -3, then 9, which is "A".
    return QString::fromUtf16(cNames[((ASemitones % 12) + 12) % 12]);
}

QString Nbx4Transpose_Remark(int32_t AOldKey, int32_t AOffset)
{
    // The key moves against the notes to keep the sound: old key 7 (G) with offset 2 gives 7 - 2 =
    // 5, "F". An offset equal to the old key gives C, which is what btnToC relies on. Adding 60, a
    // multiple of 12, leaves the names unchanged.
    return QStringLiteral("原调是1=%1。在保持绝对音高不变的情况下， 新调将会是1=%2")
        .arg(Nbx4Transpose_KeyName(AOldKey + 60), Nbx4Transpose_KeyName(AOldKey - AOffset + 60));
}

QString Nbx4Transpose_ScaleText(int32_t AFrom)
{
    QString AText;
    for (int32_t i = 0; i < 12; ++i) {
        TrecNbx4Pitch APitch;
        APitch.SetToDefault();
        // Offset 0 gives notes 60 to 71; the spin box's limits of -12 and 12 keep the whole
        // preview within 48 to 83.
        APitch.FromMidiNote(60 + AFrom + i);
        AText += APitch.ToABCText() + QStringLiteral("{C:") + Format_Fixed(2.7f, 3) + QStringLiteral("}");
    }
    return AText;
}

TNbx4FormTranspose::TNbx4FormTranspose(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormTranspose"));
    setWindowTitle(QStringLiteral("移调"));
    setFixedSize(560, 300);

    lblOffset = new QLabel(QStringLiteral("移调数值(半音数量)："), this);
    lblOffset->setGeometry(12, 14, 140, 20);
    sedOffset = new QSpinBox(this);
    sedOffset->setObjectName(QStringLiteral("sedOffset"));
    sedOffset->setRange(-12, 12);
    sedOffset->setGeometry(156, 12, 70, 24);
    btnToC = new QPushButton(QStringLiteral("移至C调"), this);
    btnToC->setObjectName(QStringLiteral("btnToC"));
    btnToC->setAutoDefault(false);
    btnToC->setGeometry(236, 11, 80, 26);
    lblNote2 = new QLabel(QStringLiteral("(保持绝对音高不变)"), this);
    lblNote2->setGeometry(326, 14, 200, 20);

    lblOld = new QLabel(QStringLiteral("现唱名："), this);
    lblOld->setGeometry(12, 52, 60, 20);
    imgOld = new TRkImage(this);
    imgOld->setObjectName(QStringLiteral("imgOld"));
    imgOld->setGeometry(72, 46, 476, 60);
    imgOld->SizePictureToControl();
    lblNew = new QLabel(QStringLiteral("新唱名："), this);
    lblNew->setGeometry(12, 122, 60, 20);
    imgNew = new TRkImage(this);
    imgNew->setObjectName(QStringLiteral("imgNew"));
    imgNew->setGeometry(72, 116, 476, 60);
    imgNew->SizePictureToControl();

    lblRemark = new QLabel(this);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    lblRemark->setGeometry(12, 188, 536, 20);
    lblNote1 = new QLabel(QStringLiteral("注意：无选区时针对整个文档操作！"), this);
    lblNote1->setGeometry(12, 216, 300, 20);

    btnOK->setGeometry(382, 262, 80, 26);
    btnCancel->setGeometry(468, 262, 80, 26);

    connect(sedOffset, &QSpinBox::valueChanged, this, [this] { RunGuarded([this] { RefreshPreview(); }); });
    // The spin's change event draws the new pictures.
    connect(btnToC, &QPushButton::clicked, this, [this] { sedOffset->setValue(FOldKey); });
}

void TNbx4FormTranspose::SetHMIFromInfo(const TrecNbx4FormInfo_Transpose &AInfo)
{
    // Must be set before the spin box, whose change event can already run RefreshPreview, and that
    // reads FOldKey. The explicit refresh at the end is still needed, because an offset equal to
    // the present value raises no change event and would leave the pictures undrawn.
    FOldKey = AInfo.OldKey;
    TRkMyUtilsVCL::SpinEdit_SetValue(sedOffset, AInfo.Offset);
    RefreshPreview();
}

void TNbx4FormTranspose::GetInfoFromHMI(TrecNbx4FormInfo_Transpose &AInfo) const
{
    AInfo.Offset = sedOffset->value();
}

void TNbx4FormTranspose::RefreshPreview()
{
    const int32_t AOffset = sedOffset->value();
    TrecNbx4PreviewMelody AMelody;
    QRect ARect;
    AMelody.VoiceABCText = Nbx4Transpose_ScaleText(0);
    DrawABCTextToImage_AtRefPt(imgOld, AMelody, QPoint(20, 30), ARect);
    AMelody.VoiceABCText = Nbx4Transpose_ScaleText(AOffset);
    DrawABCTextToImage_AtRefPt(imgNew, AMelody, QPoint(20, 30), ARect);
    imgOld->update();
    imgNew->update();
    lblRemark->setText(Nbx4Transpose_Remark(FOldKey, AOffset));
}

bool ExecuteTranspose(TrecNbx4FormInfo_Transpose &AInfo)
{
    return Nbx4ExecuteForm<TNbx4FormTranspose>(AInfo);
}
