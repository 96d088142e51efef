#pragma once
// The lyric options of the document ("设置歌词"): the least gaps between lyrics, punctuation
// compression and how crowded lyrics are compressed, with a preview of a verse.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QCheckBox;
class QComboBox;
class TRkImage;

struct TrecNbx4FormInfo_EditOptions_Lyric
{
    TrecNbx4DocOptionsParam_Lyric Value;

    void SetToDefault(); // the current document's lyric options
};

class TNbx4FormEditOptions_Lyric : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditOptions_Lyric(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditOptions_Lyric &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditOptions_Lyric &AInfo) const;

    TNbx4ValueLabel *vlGapBetweenLyrics = nullptr; // "最小间隙-任意歌词之间(mm)："
    TNbx4ValueLabel *vlGapBetweenEnglishLyrics = nullptr; // "最小间隙-英文歌词之间(mm)："
    QCheckBox *chkCompressBiaoDian = nullptr; // "压缩标点符号"
    QComboBox *cmbCompressType = nullptr; // "压缩歌词：" "不压缩", "横向压缩", "纵向压缩"
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_Lyric &AValue);
};

bool ExecuteEditOptions_Lyric(TrecNbx4FormInfo_EditOptions_Lyric &AInfo);
