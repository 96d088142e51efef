#pragma once
// The stretch options of the document ("设置撑满算法"): how far lines and pages may be stretched
// and whether the last line or page is. The boxes show the negation of the stored switches (a
// ticked box means "not stretched"); the page box is disabled, so its switch passes through.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QCheckBox;

struct TrecNbx4FormInfo_EditOptions_FitFactor
{
    TrecNbx4DocOptionsParam_FitFactor Value;

    void SetToDefault(); // the current document's stretch options
};

class TNbx4FormEditOptions_FitFactor : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_FitFactor(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_FitFactor &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_FitFactor &AInfo) const;

    TNbx4ValueLabel *vlMaxFactorForFitWidth = nullptr; // "水平方向": "最大拉伸系数："
    QCheckBox *chkNoFitWidthForLastLine = nullptr; // "最后一行不撑满"
    TNbx4ValueLabel *vlMaxFactorForFitHeight = nullptr; // "垂直方向": "最大拉伸系数："
    QCheckBox *chkNoFitHeightForLastPage = nullptr; // "最后一页不撑满", disabled

protected:
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_FitFactor &AValue);
};

bool ExecuteEditOptions_FitFactor(TrecNbx4FormInfo_EditOptions_FitFactor &AInfo);
