#pragma once
// The standard arc dialog: a slur, tie or tuplet arc written in the melody, with its tuplet number,
// total duration, a forced vertical offset and its arrow style, and a preview of the arc.

#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Form.EditArc.Stepped.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TRkImage;

struct TrecNbx4FormInfo_EditArc
{
    TNbx4SymbolEditType EditType = setChange;
    TrecNbx4ArcABCInfo ArcABCInfo;

    void SetToDefault()
    {
        EditType = setChange;
        ArcABCInfo.SetToDefault();
    }
    bool IsForceVertLocation() const { return ArcABCInfo.VertOffsetCoef != 0.0f; }
};

// The five arrow styles as both arc dialogs show them; the first item is "无" in the special arc's
// box and "普通" in the standard arc's.
QStringList Nbx4ArcArrowStyleItems(bool bStandardArc);

class TNbx4FormEditArc : public TNbx4FormSteppedModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditArc(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditArc &AInfo);
    // VertOffsetCoef is 0 unless "手动垂直定位" is ticked, whatever the edit holds.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditArc &AInfo) const;

    QSpinBox *sedTupletNumber = nullptr; // "连音数：" 0..32
    QSpinBox *sedDuration = nullptr; // "总时值：" 0..128
    QCheckBox *cbForceVertLocation = nullptr; // "手动垂直定位"
    QLineEdit *ledVertOffsetCoef = nullptr; // "垂直偏移系数："
    TNbx4UpDown *udVertOffsetCoef = nullptr;
    QComboBox *cbbArrowStyle = nullptr; // "风格："
    TRkImage *imgPreview = nullptr;

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {ledVertOffsetCoef}; }
    // The arc 30 mm long with the dialog's values.
    void RefreshPreview() override;

private:
    void UpdateEnabled();
};

bool ExecuteEditArc(TrecNbx4FormInfo_EditArc &AInfo);
