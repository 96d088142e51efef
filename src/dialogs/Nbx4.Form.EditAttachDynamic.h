#pragma once
// The hairpin dialog: a crescendo or diminuendo wedge attached to a note, whole or half open, with
// its length and offset.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.EditArc.Stepped.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TRkImage;

class TNbx4FormEditAttachDynamic : public TNbx4FormSteppedModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachDynamic(QWidget *AParent = nullptr);

    // Nothing is filled or read back unless the record's item is a hairpin. A length that does not
    // read comes back as 15, an offset as 0.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;

    QLineEdit *ledLength = nullptr; // "长度："
    QLineEdit *ledOffsetCoefX = nullptr; // "偏移X:"
    QLineEdit *ledOffsetCoefY = nullptr; // "偏移Y:"
    TNbx4UpDown *udLength = nullptr;
    TNbx4UpDown *udOffsetCoefX = nullptr;
    TNbx4UpDown *udOffsetCoefY = nullptr;
    QCheckBox *cbJianRuo = nullptr; // "渐弱"
    QCheckBox *cbPartial = nullptr; // "半边"
    QCheckBox *cbOcupy = nullptr; // "占位"
    QPushButton *btnPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {ledLength, ledOffsetCoefX, ledOffsetCoefY}; }
    void RefreshPreview() override;

private:
    void ReadInto(TrecNbx4SectionItem_Attachments &AValue) const;
};

bool ExecuteEditAttachDynamic(TrecNbx4FormInfo_EditAttachments &AInfo);
