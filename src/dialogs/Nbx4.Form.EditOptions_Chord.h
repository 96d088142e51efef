#pragma once
// The chord options of the document ("设置和弦"): the style of chord notes, how they share
// underlines and dots, the spacing of their notes and whether a chord may hold the same pitch
// twice, with a preview of a few chords.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditOptions_Chord
{
    TrecNbx4DocOptionsParam_Chord Value;

    // The current document's chord options.
    void SetToDefault();
};

class TNbx4FormEditOptions_Chord : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_Chord(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Chord &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Chord &AInfo) const;

    TRkRadioGroup *rdgNoteSubStyle = nullptr; // "音符风格": "正常", "压扁", "缩小"
    QComboBox *cmbRightDuration = nullptr; // "增时线和附点", by TNbx4ChordRightDurationStyle
    QRadioButton *rbGapMode = nullptr; // "固定间隔"
    QRadioButton *rbNonGapMode = nullptr; // "固定距离"
    QLineEdit *edtGapMode = nullptr; // "值:"
    QLineEdit *edtNonGapMode = nullptr; // "值:"
    TNbx4UpDown *udGapMode = nullptr;
    TNbx4UpDown *udNonGapMode = nullptr;
    QCheckBox *chkEnableSamePitch = nullptr; // "允许同音"
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {edtGapMode, edtNonGapMode}; }
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_Chord &AValue);
};

bool ExecuteEditOptions_Chord(TrecNbx4FormInfo_EditOptions_Chord &AInfo);
