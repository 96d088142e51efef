#pragma once
// What the volta, arc, hairpin and common-mark dialogs share: numeric fields with a caption on
// their left and up/down buttons whose step rule is data (step, decimals, limits, and whether a
// step redraws the preview), and the creation of the captioned controls.

#include "Nbx4.Form.Modal.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

class QLabel;
class QLineEdit;

// How an up/down button steps its field. The frame's check runs first; a field that holds no
// number is left alone. Without a limit the value runs free on that side.
struct TrecNbx4StepRule
{
    float Delta = 0.1f;
    int32_t FracDigitCount = 2;
    float MinValue = -std::numeric_limits<float>::max();
    float MaxValue = std::numeric_limits<float>::max();
    bool bRefreshPreview = true;
};

class TNbx4FormSteppedModal : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormSteppedModal(QWidget *AParent = nullptr);

    // Steps the field of the up/down button by its rule (the test road of a click).
    void StepClick(TNbx4UpDown *ASender, const TrecNbx4StepRule &ARule, TNbx4UDBtnType AButton);

protected:
    // A caption at (X, Y) and an edit of width AWidth after it, named AName; the edit.
    QLineEdit *CreateLabeledEdit(const QString &AName, const QString &ACaption, int32_t X, int32_t Y, int32_t ALabelWidth,
        int32_t AWidth);
    // An up/down button right of the edit, stepping it by the rule.
    TNbx4UpDown *CreateSteppedUpDown(QLineEdit *AEdit, const TrecNbx4StepRule &ARule);
    QLabel *CreateLabel(const QString &ACaption, int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight = 20);
};
