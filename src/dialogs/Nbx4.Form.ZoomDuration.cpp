/*
 * Shows one short melody as it stands, doubled and halved, and lets the user pick one of the two
 * changes as a single flag. The constructor builds the fixed layout and draws the three pictures
 * once, since they don't depend on the record. The flag travels from the record to the radio
 * buttons and back; changing the score itself is left to the caller.
 */
#include "Nbx4.Form.ZoomDuration.h"

#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.HMI.Preview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The three strings must stay in step, note for note. An underscore halves a note, a dash adds a
// beat and a dot adds half: "5." lasts 1.5 beats, "5--" 3 and "5_." 0.75, so the measures total 4,
// 8 and 2 beats.
const QString TNbx4FormZoomDuration::ExampleABCText_Original = QStringLiteral("| 1_2_ 3 5. 6_ |");
const QString TNbx4FormZoomDuration::ExampleABCText_Doubled = QStringLiteral("| 1 2 3- 5-- 6 |");
const QString TNbx4FormZoomDuration::ExampleABCText_Halved = QStringLiteral("| 1__2__ 3_ 5_. 6__ |");

TNbx4FormZoomDuration::TNbx4FormZoomDuration(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    setObjectName(QStringLiteral("TNbx4FormZoomDuration"));
    setWindowTitle(QStringLiteral("调整时值"));
    setFixedSize(470, 330);

    auto *ALabel = new QLabel(QStringLiteral("假设原谱是这样："), this);
    ALabel->setGeometry(16, 12, 150, 24);
    imgOriginal = new TRkImage(this);
    imgOriginal->setObjectName(QStringLiteral("imgOriginal"));
    imgOriginal->setGeometry(170, 8, 290, 44);
    imgOriginal->SizePictureToControl();
    rbDouble = new QRadioButton(QStringLiteral("扩大一倍，变成："), this);
    rbDouble->setObjectName(QStringLiteral("rbDouble"));
    rbDouble->setGeometry(16, 66, 150, 24);
    imgDoubled = new TRkImage(this);
    imgDoubled->setObjectName(QStringLiteral("imgDoubled"));
    imgDoubled->setGeometry(170, 58, 290, 44);
    imgDoubled->SizePictureToControl();
    rbHalve = new QRadioButton(QStringLiteral("缩小一倍，变成："), this);
    rbHalve->setObjectName(QStringLiteral("rbHalve"));
    rbHalve->setGeometry(16, 116, 150, 24);
    imgHalved = new TRkImage(this);
    imgHalved->setObjectName(QStringLiteral("imgHalved"));
    imgHalved->setGeometry(170, 108, 290, 44);
    imgHalved->SizePictureToControl();
    auto *AGroup = new QButtonGroup(this);
    AGroup->addButton(rbDouble);
    AGroup->addButton(rbHalve);
    // One button is checked from the start, and the exclusive group keeps it so; GetInfoFromHMI
    // relies on this when it reads rbHalve alone.
    rbDouble->setChecked(true);

    auto *gbNote = new QGroupBox(QStringLiteral("说明"), this);
    gbNote->setObjectName(QStringLiteral("gbNote"));
    gbNote->setGeometry(8, 162, 454, 120);
    auto *ANote = new QLabel(QStringLiteral("本功能用于将选区内的所有音符的时值缩短一倍或者扩大一倍.\n主要用于记谱用途. \n\n"
                                            "注意：无选区时针对整个文档进行操作！"),
        gbNote);
    ANote->setGeometry(8, 16, 440, 96);
    btnOK->setGeometry(296, 294, 80, 26);
    btnCancel->setGeometry(382, 294, 80, 26);

    // Drawn last, once each image has its geometry and its picture is sized to it.
    DrawABCTextToImage_Fit(imgOriginal, ExampleABCText_Original, QString(), nssNormal, false);
    DrawABCTextToImage_Fit(imgDoubled, ExampleABCText_Doubled, QString(), nssNormal, false);
    DrawABCTextToImage_Fit(imgHalved, ExampleABCText_Halved, QString(), nssNormal, false);
}

void TNbx4FormZoomDuration::SetHMIFromInfo(const TrecNbx4FormInfo_ZoomDuration &AInfo)
{
    (AInfo.Value ? rbHalve : rbDouble)->setChecked(true);
}

void TNbx4FormZoomDuration::GetInfoFromHMI(TrecNbx4FormInfo_ZoomDuration &AInfo) const
{
    AInfo.Value = rbHalve->isChecked();
}

bool ExecuteZoomDuration(TrecNbx4FormInfo_ZoomDuration &AInfo)
{
    // An installed runner answers for this record type instead, and no form is created.
    if (Nbx4DialogRunnerInstalled<TrecNbx4FormInfo_ZoomDuration>()) return Nbx4RunDialog(AInfo);
    return Nbx4ExecuteForm<TNbx4FormZoomDuration>(AInfo);
}
