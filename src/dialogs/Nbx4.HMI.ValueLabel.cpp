#include "Nbx4.HMI.ValueLabel.h"

#include "MyUtils.VCL.h"
#include "Nbx4.Form.Modal.h"

#include <QHBoxLayout>
#include <QLabel>

TNbx4ValueLabel::TNbx4ValueLabel(float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue, QWidget *AParent)
    : QWidget(AParent)
    , FDelta(ADelta)
    , FFracDigitCount(AFracDigitCount)
    , FMinValue(AMinValue)
    , FMaxValue(AMaxValue)
{
    auto *ALayout = new QHBoxLayout(this);
    ALayout->setContentsMargins(0, 0, 0, 0);
    ALayout->setSpacing(2);
    FLabel = new QLabel(this);
    FLabel->setObjectName(QStringLiteral("lblValue"));
    FLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FLabel->setFrameShape(QFrame::StyledPanel);
    FLabel->setMinimumWidth(44);
    FUpDown = new TNbx4UpDown(nullptr, ADelta, AFracDigitCount, AMinValue, AMaxValue, this);
    FUpDown->setObjectName(QStringLiteral("udValue"));
    ALayout->addWidget(FLabel, 1);
    ALayout->addWidget(FUpDown, 0);
    connect(FUpDown, &TNbx4UpDown::Click, this, [this](TNbx4UDBtnType AButton) { Step(AButton == btNext); });
}

void TNbx4ValueLabel::SetValue(float AValue)
{
    TRkMyUtilsVCL::Label_SetValue(FLabel, AValue, FFracDigitCount);
}

float TNbx4ValueLabel::GetValue(float ADefault) const
{
    const float AValue = TRkMyUtilsVCL::Label_GetValue_Single(FLabel, ADefault);
    // What the tolerance keeps beyond a bound (a step from a value off the step grid) is the bound:
    // the option lines are read back only within their ranges, and a line with a value beyond them
    // would be refused as a whole.
    if (AValue < FMinValue && AValue >= FMinValue - BoundTolerance) return FMinValue;
    if (AValue > FMaxValue && AValue <= FMaxValue + BoundTolerance) return FMaxValue;
    return AValue;
}

float TNbx4ValueLabel::Bounded(float AValue) const
{
    if (AValue < FMinValue - BoundTolerance) return FMinValue;
    if (AValue > FMaxValue + BoundTolerance) return FMaxValue;
    return AValue;
}

void TNbx4ValueLabel::Step(bool bUp)
{
    const float ANaN = std::numeric_limits<float>::quiet_NaN();
    const float AValue = GetValue(ANaN);
    if (AValue != AValue) return; // no number shown
    SetValue(Bounded(bUp ? AValue + FDelta : AValue - FDelta));
    emit Changed();
}
