#pragma once
// The special arc dialog: an arc attached to a note, whole or one half continuing on another line,
// free in shape, length and offset, with a tuplet number and an arrow style for a whole arc.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.EditArc.Stepped.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TRkImage;
class TRkRadioGroup;

class TNbx4FormEditAttachArc : public TNbx4FormSteppedModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachArc(QWidget *AParent = nullptr);

    // Nothing is filled or read back unless the record's item is an arc.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    // A half arc comes back flat, without tuplet number and arrow, counting as half of an arc
    // twice its length.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;

    TRkRadioGroup *rdgContinueStyle = nullptr; // "类型": "完整", "左半边", "右半边"
    TRkRadioGroup *rdgShape = nullptr; // "形状"
    QLineEdit *ledLength = nullptr; // "长度(mm)："
    TNbx4UpDown *udLength = nullptr;
    QLineEdit *ledOffsetCoefX = nullptr;
    QLineEdit *ledOffsetCoefY = nullptr;
    QLabel *lblTupletNumber = nullptr;
    QSpinBox *sedTupletNumber = nullptr; // "连音数：" 0..16
    QCheckBox *cbOcupy = nullptr;
    QCheckBox *cbAutoAlign = nullptr; // "自动对齐行边界"
    QComboBox *cbbArrowStyle = nullptr; // "箭头风格："
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;

private:
    bool IsHalf() const;
    // Tuplet number and arrow only for a whole arc; the alignment box only for a half; the length
    // unless a half aligns itself.
    void UpdateEnabled();
    void ReadInto(TrecNbx4SectionItem_Attachments &AValue) const;
};

bool ExecuteEditAttachArc(TrecNbx4FormInfo_EditAttachments &AInfo);
