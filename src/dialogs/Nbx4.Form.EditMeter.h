#pragma once
// The meter dialog: a time signature to add, change or remove, chosen among the 20 standard meters
// or given by numerator and denominator, with a preview. The radio items and the two numbers follow
// each other without running each other's handlers.

#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.Form.Modal.h"

class QGroupBox;
class QLabel;
class QSpinBox;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditMeter
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SymbolMeter Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TNbx4FormEditMeter : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditMeter(QWidget *AParent = nullptr);

    // The caption by edit kind, the radio item of the record's meter (none when it is not among the
    // 20) and both numbers, then the preview.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditMeter &AInfo);
    // The record back to its defaults, then the edit kind and the meter of the two numbers: the
    // other fields of the meter (scale, control options) are the defaults.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditMeter &AInfo) const;

    TRkRadioGroup *rdgMeters = nullptr; // "散板", "1/2" ... "12/8" in four columns
    QLabel *lblFenZi = nullptr; // "分子："
    QSpinBox *speFenZi = nullptr; // 0 to 99
    QLabel *lblFenMu = nullptr; // "分母："
    QSpinBox *speFenMu = nullptr; // 1 to 99
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    // The score reads a meter only up to 99 over 9: a larger denominator is refused with
    // "存在非法数值！" and the dialog stays open.
    bool Check() override;
    void RefreshPreview() override;

private:
    // A radio item chosen: both numbers set to its meter.
    void rdgMetersClick();
    // A number changed: the radio item of the two numbers, or none.
    void speChange();
};

bool ExecuteEditMeter(TrecNbx4FormInfo_EditMeter &AInfo);
