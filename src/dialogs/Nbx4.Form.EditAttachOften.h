#pragma once
// The common-mark dialog: one of the 49 ready-made marks of the music font attached to a note
// (repeat signs, dynamics letters, articulations, glides and more), with its offset, scales and the
// sides on which it takes room. Choosing a mark loads that mark's defaults.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.EditArc.Stepped.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TRkImage;

// The item texts of the 49 marks, in the order of TNbx4AttachmentsGroupItemType_Often.
const QStringList &Nbx4AttachOftenItems();

class TNbx4FormEditAttachOften : public TNbx4FormSteppedModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachOften(QWidget *AParent = nullptr);

    // Nothing is filled or read back unless the record's item is a common mark. Offsets that do not
    // read come back as 0, scales as 1.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;
    // The chosen mark's offset, scales and room into the controls, then the preview.
    void cbbTypeChange();

    QComboBox *cbbType = nullptr; // "类型："
    QLineEdit *ledOffsetCoefX = nullptr; // "偏移X："
    QLineEdit *ledOffsetCoefY = nullptr; // "偏移Y："
    QLineEdit *ledScaleX = nullptr; // "比例X："
    QLineEdit *ledScaleY = nullptr; // "比例Y："
    TNbx4UpDown *udOffsetCoefX = nullptr;
    TNbx4UpDown *udOffsetCoefY = nullptr;
    TNbx4UpDown *udScaleX = nullptr;
    TNbx4UpDown *udScaleY = nullptr;
    QCheckBox *cbOcupyUp = nullptr; // "上"
    QCheckBox *cbOcupyDown = nullptr; // "下"
    QCheckBox *cbOcupyLeft = nullptr; // "左"
    QCheckBox *cbOcupyRight = nullptr; // "右"
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {ledOffsetCoefX, ledOffsetCoefY, ledScaleX, ledScaleY}; }
    void RefreshPreview() override;

private:
    void SetValues(const TrecNbx4SectionItem_Attachments &AValue);
    void ReadInto(TrecNbx4SectionItem_Attachments &AValue) const;
};

bool ExecuteEditAttachOften(TrecNbx4FormInfo_EditAttachments &AInfo);
