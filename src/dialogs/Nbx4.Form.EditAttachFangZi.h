#pragma once
// The special volta dialog: an attached volta (a whole volta, its left or right half continuing on
// another line, a repeat bracket without count, or a dashed, straight or wave line) with its offset,
// length, text, whether it takes room, and whether a half runs to the line's edge by itself.

#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Form.EditArc.Stepped.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TRkImage;
class TRkRadioGroup;

class TNbx4FormEditAttachFangZi : public TNbx4FormSteppedModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachFangZi(QWidget *AParent = nullptr);

    // Nothing is filled or read back unless the record's item is a volta.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;

    // The type radio item of a kind and continue style, and back.
    static int32_t TypeIndexOf(TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle);
    static void TypeOfIndex(int32_t AIndex, TNbx4AttachFangZiType &AType, TNbx4LineSymbolContinueStyle &AContinueStyle);
    // The text cut to the record's 200 characters, never through a surrogate pair.
    static QString CutText(const QString &AText);

    TRkRadioGroup *rdgContinueStyle = nullptr; // "类型："
    QLineEdit *ledOffsetCoefX = nullptr;
    QLineEdit *ledOffsetCoefY = nullptr;
    QLineEdit *ledLength = nullptr;
    TNbx4UpDown *udOffsetCoefX = nullptr;
    TNbx4UpDown *udOffsetCoefY = nullptr;
    TNbx4UpDown *udLength = nullptr;
    QComboBox *cbbText = nullptr; // "文字："
    QCheckBox *cbOcupy = nullptr; // "占位"
    QCheckBox *cbAutoAlign = nullptr; // "自动对齐行边界"
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override;
    void RefreshPreview() override;

private:
    // The alignment box only for a half volta; the length not when a half aligns itself.
    void UpdateEnabled();
    void ReadInto(TrecNbx4SectionItem_Attachments &AValue) const;
};

bool ExecuteEditAttachFangZi(TrecNbx4FormInfo_EditAttachments &AInfo);
