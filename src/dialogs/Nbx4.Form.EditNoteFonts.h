#pragma once
// The note font of the document ("设置音符字体"): the face of the note digits, their height in mm
// and their width-to-height ratio, with two previews drawn with the note styles built from the
// values being edited (and put back right after).

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Form.EditOptions_Common.h"

class QComboBox;
class QLineEdit;
class TRkImage;

struct TrecNbx4FormInfo_EditNoteFonts
{
    TrecNbx4DocOptionsParam_Digit Value;

    void SetToDefault(); // the current document's digit parameters
};

class TNbx4FormEditNoteFonts : public TNbx4FormEditOptions
{
    Q_OBJECT

public:
    explicit TNbx4FormEditNoteFonts(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_EditNoteFonts &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditNoteFonts &AInfo) const;

    QComboBox *cmbFace = nullptr; // "字型": "标准", "典雅", "端庄", "手写"
    QLineEdit *edtHeight = nullptr; // "大小："
    TNbx4UpDown *udHeight = nullptr;
    QLineEdit *edtWHRatio = nullptr; // "宽高比："
    TNbx4UpDown *udWHRatio = nullptr;
    TRkImage *imgPreview1 = nullptr; // a line of notes
    TRkImage *imgPreview2 = nullptr; // one note

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {edtHeight, edtWHRatio}; }
    void RefreshPreview() override;
    void btnDefaultClick() override;

private:
    void SetValue(const TrecNbx4DocOptionsParam_Digit &AValue);
};

bool ExecuteEditNoteFonts(TrecNbx4FormInfo_EditNoteFonts &AInfo);
