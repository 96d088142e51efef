#pragma once
// The indent dialog of the selected paragraphs: one number, the new indent in millimetres.

#include "Nbx4.Form.Modal.h"

struct TrecNbx4FormInfo_EditParagraphIndent
{
    float Value = 0.0f; // millimetres

    void SetToDefault() { Value = 0.0f; }
};

class TNbx4FormEditParagraphIndent : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditParagraphIndent(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditParagraphIndent &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditParagraphIndent &AInfo) const;

    QLineEdit *ledValue = nullptr; // "新的缩进值(mm):"
    TNbx4UpDown *udValue = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {ledValue}; }
};

// Runs the dialog on the record; True on OK, with the value read back.
bool ExecuteEditParagraphIndent(TrecNbx4FormInfo_EditParagraphIndent &AInfo);
