#pragma once
// The horizontal spacing of the document ("设置水平定位(全局间距)"): the advance-width coefficients
// (a power law of the duration, or a table of eight durations) and the least gaps between
// neighbours, with seven presets, a proportional increase and decrease, and two previews laid out
// with the values being edited. It opens collapsed: the advance-width group shows after "展开>>".

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditOptions_HorzSpacing_Value
{
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef AW;
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef Gap;

    // Both records from the current document's options.
    void SetToDefault();
    // The factory defaults of both records.
    void SetToDefault_Init();
    void SetHorzSpacingFavoriteIndex(TNbx4HorzSpacingFavorites APreset);
    // Both records scaled by the factor, or by its inverse when bNarrow.
    void Scale(bool bNarrow, float AFactor);
};

struct TrecNbx4FormInfo_EditOptions_HorzSpacing
{
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value Value;

    void SetToDefault() { Value.SetToDefault(); }
};

class TNbx4FormEditOptions_HorzSpacing : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    static constexpr float IncreaseFactor = 1.05f;

    explicit TNbx4FormEditOptions_HorzSpacing(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_HorzSpacing &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_HorzSpacing &AInfo) const;

    // Whether the advance-width group is shown; False at creation.
    bool IsEnlarged() const { return FbEnlarge; }

    // "音符占用宽度"
    QGroupBox *gbAW = nullptr;
    QCheckBox *chkUseTable = nullptr; // "使用表格(高级用户)"
    QGroupBox *gbParams = nullptr; // "参数"
    QComboBox *cmbRefDuration = nullptr; // "参考时值：" "4分音符", "8分音符", "16分音符"
    TNbx4ValueLabel *vlRefAWCoef = nullptr; // "参考宽度："
    TNbx4ValueLabel *vlPowerFactor = nullptr; // "线性因子："
    QGroupBox *gbTable = nullptr; // "表格"
    std::array<TNbx4ValueLabel *, TrecNbx4DocOptionsParam_HorzSpacing_AWCoef::TableCount> vlTable {};
    QPushButton *btnAutoTable = nullptr; // "根据参数设定表格"
    // "最小间隔"
    QGroupBox *gbGap = nullptr;
    TNbx4ValueLabel *vlNote_Note = nullptr;
    TNbx4ValueLabel *vlNote_Note_FullBeat = nullptr;
    TNbx4ValueLabel *vlNote_Note_NonFullBeat_To4th = nullptr;
    TNbx4ValueLabel *vlNote_Barline = nullptr;
    TNbx4ValueLabel *vlNote_Other = nullptr;
    QCheckBox *chkGapFixed = nullptr; // "音符与其右侧的小节线间距固定"
    TRkRadioGroup *rdgFavorites = nullptr; // "快捷设定"
    QPushButton *btnIncrease = nullptr; // "增大间距"
    QPushButton *btnDecrease = nullptr; // "减小间距"
    QPushButton *btnEnlarge = nullptr; // "展开>>" / "折叠<<"
    QGroupBox *gbNote = nullptr; // "说明"
    TRkImage *imgPreview1 = nullptr;
    TRkImage *imgPreview2 = nullptr;

protected:
    // The advance-width table must rise from at least 1.0, also when it is not in use.
    bool Check() override;
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4FormInfo_EditOptions_HorzSpacing_Value &AValue);
    TrecNbx4FormInfo_EditOptions_HorzSpacing_Value ReadValue() const;
    // The table group enabled with the table in use, the parameter group otherwise.
    void ApplyEnablingRule();
    void SetEnlarge(bool bEnlarge);
    // Reads the controls, changes the values and fills the controls again.
    void Modify(const std::function<void(TrecNbx4FormInfo_EditOptions_HorzSpacing_Value &)> &AChange);
    // "增大间距" (bNarrow False) and "减小间距": every value scaled, and held within its arrows' range.
    void ScaleWithinRanges(bool bNarrow);

    bool FbEnlarge = false;
};

bool ExecuteEditOptions_HorzSpacing(TrecNbx4FormInfo_EditOptions_HorzSpacing &AInfo);

// The message when the advance-width table does not rise from 1.0.
inline constexpr char16_t Nbx4Message_BadAWCoefTable[]
    = u"前进宽度表格的数值设定不合理！要求每项数值>=1.0, 并且逐步递增.";
