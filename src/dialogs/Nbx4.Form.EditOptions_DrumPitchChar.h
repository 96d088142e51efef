#pragma once
// The drum-character options of the document ("设置锣鼓经"): where drum characters of an external
// font and of the music font sit, and the music font's scale, with a preview.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class TRkImage;

struct TrecNbx4FormInfo_EditOptions_DrumPitchChar
{
    TrecNbx4DocOptionsParam_DrumPitchChar Value;

    void SetToDefault(); // the current document's drum-character options
};

class TNbx4FormEditOptions_DrumPitchChar : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_DrumPitchChar(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_DrumPitchChar &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_DrumPitchChar &AInfo) const;

    // "外部字体": "偏移系数X:", "偏移系数Y:"; "内部字体": the same and "缩放比例："
    TNbx4ValueLabel *vlExternalX = nullptr;
    TNbx4ValueLabel *vlExternalY = nullptr;
    TNbx4ValueLabel *vlCoreX = nullptr;
    TNbx4ValueLabel *vlCoreY = nullptr;
    TNbx4ValueLabel *vlCoreScale = nullptr;
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_DrumPitchChar &AValue);
};

bool ExecuteEditOptions_DrumPitchChar(TrecNbx4FormInfo_EditOptions_DrumPitchChar &AInfo);
