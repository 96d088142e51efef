#pragma once
// The brace dialog: the bracket or curly brace that joins the lines of a system, its style (shown or
// hidden), side, offsets, length, extra line and room. Lengths step by 0.5 mm only while the result
// stays at least 5 mm (the extra line: 0 mm); the length must be above 4 mm. A brace standing Up or
// Down shows no side and keeps its direction unless a side is chosen.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QLineEdit;
class TRkImage;
class TRkRadioGroup;

class TNbx4FormEditAttachBrace : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachBrace(QWidget *AParent = nullptr);

    // Nothing is filled or read back unless the record's item is a brace.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;
    // An up/down step of a field: the check first, then the step when its result is allowed.
    void StepField(QLineEdit *AEdit, TNbx4UDBtnType AButton);

    TRkRadioGroup *rdgStyle = nullptr; // "类型": "直括号", "花括号", "花括号2", "花括号3"
    QCheckBox *cbHide = nullptr; // "隐藏"
    TRkRadioGroup *rdgDirection = nullptr; // "方向": "左", "右"
    QLineEdit *ledOffsetCoefX = nullptr; // "偏移X："
    QLineEdit *ledOffsetCoefY = nullptr; // "偏移Y："
    QLineEdit *ledLength = nullptr; // "长度(mm):"
    QLineEdit *ledExtraLineLength = nullptr; // "出头(mm):"
    TNbx4UpDown *udOffsetCoefX = nullptr;
    TNbx4UpDown *udOffsetCoefY = nullptr;
    TNbx4UpDown *udLength = nullptr;
    TNbx4UpDown *udExtraLineLength = nullptr;
    QCheckBox *cbOcupy = nullptr; // "占位"
    TRkImage *imgPreview = nullptr;

protected:
    bool Check() override;
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;

private:
    // The extra line is for every style but "花括号".
    void UpdateExtraLineEnabled();
    void ReadInto(TrecNbx4SectionItem_Attachments &AValue) const;
};

// Captions "添加连谱号" / "修改连谱号" / "删除连谱号". True on OK (or Remove), with the record read back.
bool ExecuteEditAttachBrace(TrecNbx4FormInfo_EditAttachments &AInfo);
