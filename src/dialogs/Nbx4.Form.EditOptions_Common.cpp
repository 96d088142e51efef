/*
 * Supplies the parts that the option dialogs are assembled from: a restore-defaults button, the
 * button row, captioned value rows and a preview box. A derived form places these in its layout
 * and overrides btnDefaultClick and RefreshPreview. Changes to the values come back through
 * ChangedRefresh, which calls the form's RefreshPreview under a guard, and that can draw through
 * DrawPreviewLine.
 */
#include "Nbx4.Form.EditOptions_Common.h"

#include "Nbx4.HMI.Preview.h"
#include "Nbx4.HMI.PreviewOptionsGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TNbx4FormEditOptions::TNbx4FormEditOptions(QWidget *AParent)
    : TNbx4FormModal(AParent)
{
    btnDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    // In a QDialog an auto-default button takes the Enter key while it has focus, which would
    // reset the values instead of accepting them.
    btnDefault->setAutoDefault(false);
    connect(btnDefault, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The override only has to fill the controls; the redraw follows here, once they all
            // hold their new values.
            btnDefaultClick();
            RefreshPreview();
        });
    });
}

QBoxLayout *TNbx4FormEditOptions::CreateButtonRow()
{
    // The row has no parent yet, so the calling form must add it to its own layout. The buttons
    // already exist and are only placed here.
    auto *ARow = new QHBoxLayout;
    ARow->addWidget(btnDefault);
    ARow->addStretch(1);
    ARow->addWidget(btnOK);
    ARow->addWidget(btnCancel);
    return ARow;
}

TNbx4ValueLabel *TNbx4FormEditOptions::AddValueLabel(QGridLayout *AGrid, int32_t ARow, const QString &ACaption,
    const char *AName, float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue)
{
    auto *ACaptionLabel = new QLabel(ACaption);
    auto *AValue = new TNbx4ValueLabel(ADelta, AFracDigitCount, AMinValue, AMaxValue);
    AValue->setObjectName(QString::fromLatin1(AName));
    ACaptionLabel->setBuddy(AValue);
    AGrid->addWidget(ACaptionLabel, ARow, 0, Qt::AlignRight);
    AGrid->addWidget(AValue, ARow, 1);
    connect(AValue, &TNbx4ValueLabel::Changed, this, [this] { ChangedRefresh(); });
    return AValue;
}

QGroupBox *TNbx4FormEditOptions::CreatePreviewGroup(TRkImage *&AImage, int32_t AWidth, int32_t AHeight,
    const char *AImageName)
{
    auto *AGroup = new QGroupBox(QStringLiteral("预览"));
    AGroup->setObjectName(QStringLiteral("gbPreview"));
    auto *ALayout = new QVBoxLayout(AGroup);
    // AImage refers to the caller's pointer, so the form's picture member is set from here on and
    // RefreshPreview has something to draw into.
    AImage = new TRkImage(AGroup);
    AImage->setObjectName(QString::fromLatin1(AImageName));
    AImage->setFixedSize(AWidth, AHeight);
    // This must follow setFixedSize, because the picture takes its size from the control.
    AImage->SizePictureToControl();
    ALayout->addWidget(AImage);
    return AGroup;
}

void TNbx4FormEditOptions::ChangedRefresh()
{
    RunGuarded([this] { RefreshPreview(); });
}

void TNbx4FormEditOptions::DrawPreviewLine(TRkImage *AImage, const QString &AVoiceABCText,
    const QString &ALyricsABCText, const std::function<void(TrecNbx4DocOptions &)> &AChange)
{
    Preview_WithDocOptions(AChange,
        [&] { DrawABCTextToImage(AImage, AVoiceABCText, ALyricsABCText, 1.0f, false, nssNormal, false); });
}
