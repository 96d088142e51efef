#pragma once
// The transpose dialog: how many semitones the selection (or, with nothing selected, the whole
// score) moves, with the twelve notes of the scale drawn before and after, and the key that keeps
// the sound the same.

#include "Nbx4.Form.Modal.h"

class QLabel;
class QPushButton;
class QSpinBox;
class TRkImage;

struct TrecNbx4FormInfo_Transpose
{
    int32_t Offset = 0; // semitones
    int32_t OldKey = 0; // the current key as semitones from C, -3 .. 8

    void SetToDefault() { *this = TrecNbx4FormInfo_Transpose(); }
};

// The key names of the remark, by semitones from C.
QString Nbx4Transpose_KeyName(int32_t ASemitones);
// "原调是1=%s。在保持绝对音高不变的情况下， 新调将会是1=%s" for the old key and the offset.
QString Nbx4Transpose_Remark(int32_t AOldKey, int32_t AOffset);
// The twelve notes from MIDI note 60 + AFrom (key C, sharps), each with a wide advance.
QString Nbx4Transpose_ScaleText(int32_t AFrom);

class TNbx4FormTranspose : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormTranspose(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_Transpose &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_Transpose &AInfo) const;

    QLabel *lblOffset = nullptr; // "移调数值(半音数量)："
    QSpinBox *sedOffset = nullptr; // -12 .. 12
    QPushButton *btnToC = nullptr; // "移至C调"
    QLabel *lblOld = nullptr; // "现唱名："
    TRkImage *imgOld = nullptr;
    QLabel *lblNew = nullptr; // "新唱名："
    TRkImage *imgNew = nullptr;
    QLabel *lblRemark = nullptr;
    QLabel *lblNote1 = nullptr; // "注意：无选区时针对整个文档操作！"
    QLabel *lblNote2 = nullptr; // "(保持绝对音高不变)"

protected:
    void RefreshPreview() override;

private:
    int32_t FOldKey = 0;
};

bool ExecuteTranspose(TrecNbx4FormInfo_Transpose &AInfo);
