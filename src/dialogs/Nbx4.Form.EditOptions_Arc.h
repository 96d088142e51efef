#pragma once
// The arc options of the document ("设置弧线"): the default shape of slurs and ties, when a domed
// arc is drawn flat, the length above which it is, and the two vertical gaps, with a preview.
// The length never steps below 1.0 mm and the gaps never below 0.00: the score text accepts no
// negative gap, and one would cost the document every arc option at its next reading.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QLabel;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditOptions_Arc
{
    TrecNbx4DocOptionsParam_Arc Value;

    void SetToDefault(); // the current document's arc options
};

class TNbx4FormEditOptions_Arc : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_Arc(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Arc &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Arc &AInfo) const;

    // The radio index of a conversion case and back ("跨小节" alone stands for the cases with a
    // measure but no length; the wrap-only case has no entry and shows "从不").
    static int32_t CaseToIndex(TNbx4CaseForArcConvertToFlat ACase);
    static TNbx4CaseForArcConvertToFlat IndexToCase(int32_t AIndex);

    TRkRadioGroup *rdgDefaultShape = nullptr; // "默认形状"
    TRkRadioGroup *rdgCaseForConvertToFlat = nullptr; // "何时从圆顶转换到平顶"
    QLabel *lblMaxLength = nullptr; // "弧线转换时的超长门槛(mm)："
    TNbx4ValueLabel *vlMaxLength = nullptr;
    TNbx4ValueLabel *vlGapArc_Underlay = nullptr; // "垂直间隙-弧线与音符："
    TNbx4ValueLabel *vlGapArcs = nullptr; // "垂直间隙-弧线与弧线："
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_Arc &AValue);
    void CaseClick();
};

bool ExecuteEditOptions_Arc(TrecNbx4FormInfo_EditOptions_Arc &AInfo);
