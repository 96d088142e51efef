#pragma once
// The accompaniment-marker dialog: a marker that opens or closes a passage of accompaniment, to add,
// change or remove, with a preview.

#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.Form.Modal.h"

class QGroupBox;
class TRkImage;
class TRkRadioGroup;

struct TrecNbx4FormInfo_EditAccompMarker
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SymbolAccompMarker Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TNbx4FormEditAccompMarker : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAccompMarker(QWidget *AParent = nullptr);

    // The caption by edit kind, "伴奏结束" for an end marker and "伴奏开始" otherwise, the preview.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAccompMarker &AInfo);
    // The record back to its defaults, then the edit kind and the marker's type: scale and control
    // options are the defaults.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAccompMarker &AInfo) const;

    TRkRadioGroup *rdgType = nullptr; // "类型": "伴奏开始", "伴奏结束"
    QGroupBox *gbPreview = nullptr; // "预览"
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    void RefreshPreview() override;
};

bool ExecuteEditAccompMarker(TrecNbx4FormInfo_EditAccompMarker &AInfo);
