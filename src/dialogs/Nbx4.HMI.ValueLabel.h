#pragma once
// A number shown in a label with an up/down button beside it: the document-option dialogs keep
// their stepped values so. Up adds and down subtracts the step; the result is held within the
// range, where a bound replaces the value only when the value passes it by more than 0.01 (so a
// value a hair outside the range stays as it is); then it is written back with the fixed decimals
// of the locale-free formatter and Changed is emitted. Reading parses the label the same way.
// A side without a bound is given as an infinity.

#include <QWidget>

#include <cstdint>
#include <limits>

class QLabel;
class TNbx4UpDown;

class TNbx4ValueLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr float NoBound = std::numeric_limits<float>::infinity();
    static constexpr float BoundTolerance = 0.01f;

    TNbx4ValueLabel(float ADelta, int32_t AFracDigitCount, float AMinValue, float AMaxValue, QWidget *AParent = nullptr);

    // Writes the value with the decimals; Changed is not emitted.
    void SetValue(float AValue);
    // The number shown, or ADefault when the label holds none.
    float GetValue(float ADefault) const;
    // One step up (bUp) or down, as the buttons do; nothing while the label holds no number.
    void Step(bool bUp);

    // The value held in the range by the tolerance rule.
    float Bounded(float AValue) const;

    QLabel *Label() const { return FLabel; }
    TNbx4UpDown *UpDown() const { return FUpDown; }
    float Delta() const { return FDelta; }
    float MinValue() const { return FMinValue; }
    float MaxValue() const { return FMaxValue; }

signals:
    // A step changed the value (the user pressed a button).
    void Changed();

private:
    QLabel *FLabel = nullptr;
    TNbx4UpDown *FUpDown = nullptr;
    float FDelta;
    int32_t FFracDigitCount;
    float FMinValue;
    float FMaxValue;
};
