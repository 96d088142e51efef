#pragma once
// The line spacing of the document ("设置垂直定位(全局行距)"): the gaps between the title block,
// score lines and lyric lines, in digit heights, set on a picture that shows where each gap lies.
// The gaps step by 0.05 without a bound (a negative gap pulls lines together and is kept so).

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

struct TrecNbx4FormInfo_EditOptions_VertSpacing_Value
{
    TrecNbx4DocOptionsParam_VertSpacing VertSpacingParam;

    void SetToDefault(); // the current document's line spacing
    void SetToDefault_Init() { VertSpacingParam.SetToDefault(); } // the factory default
};

struct TrecNbx4FormInfo_EditOptions_VertSpacing
{
    TrecNbx4FormInfo_EditOptions_VertSpacing_Value Value;

    void SetToDefault() { Value.SetToDefault(); }
};

// The illustration: a title block, score lines and lyric lines, with the value labels of the
// gaps placed beside the gaps they set.
class TNbx4VertSpacingPicture : public QWidget
{
    Q_OBJECT

public:
    explicit TNbx4VertSpacingPicture(QWidget *AParent = nullptr);

    // The vertical middle of each gap, in pixels of the picture: title-score, score-lyric,
    // lyric-lyric, lyric-score, and score-score of a line without lyrics.
    static int32_t GapMiddle(int32_t AGap);

protected:
    void paintEvent(QPaintEvent *AEvent) override;
};

class TNbx4FormEditOptions_VertSpacing : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_VertSpacing(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_VertSpacing &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_VertSpacing &AInfo) const;

    TNbx4VertSpacingPicture *imgIllustration = nullptr;
    TNbx4ValueLabel *vlTitleBlock_Score = nullptr;
    TNbx4ValueLabel *vlScore_Lyric = nullptr;
    TNbx4ValueLabel *vlLyric_Lyric = nullptr;
    TNbx4ValueLabel *vlLyric_Score = nullptr; // after the lyrics of a line
    TNbx4ValueLabel *vlLyric_Score2 = nullptr; // between lines without lyrics: the same value

protected:
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_VertSpacing &AValue);
};

bool ExecuteEditOptions_VertSpacing(TrecNbx4FormInfo_EditOptions_VertSpacing &AInfo);
