#pragma once
// The paragraph marker dialog: the options a Return gives the paragraph it ends (horizontal
// justification, indent, gap after the paragraph, page break with vertical justification, new
// section). The record's other fields are kept as the caller made them.

#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.Form.Modal.h"

class QCheckBox;
class QGroupBox;
class QLabel;

struct TrecNbx4FormInfo_EditReturn
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SymbolReturn Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

class TNbx4FormEditReturn : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormEditReturn(QWidget *AParent = nullptr);

    // The caption by edit kind, the two numbers and the four boxes, then the enabling rule.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditReturn &AInfo);
    // The edit kind, the four boxes (the vertical one whether enabled or not) and the two numbers.
    void GetInfoFromHMI(TrecNbx4FormInfo_EditReturn &AInfo) const;
    // "恢复缺省": every field from a default record, the edit kind kept.
    void btnDefaultClick();

    QLineEdit *ledIndent = nullptr; // "缩进(mm)："
    QLineEdit *ledParagraphGapCoef = nullptr; // "段后间距(倍数)："
    TNbx4UpDown *udIndent = nullptr;
    TNbx4UpDown *udParagraphGapCoef = nullptr;
    QCheckBox *cbJustifyHorz = nullptr; // "水平方向两端对齐(撑满)"
    QCheckBox *cbNewPage = nullptr; // "分页"
    QCheckBox *cbJustifyVert = nullptr; // "本页垂直方向两端对齐(撑满)"
    QCheckBox *cbNewSection = nullptr; // "分节"
    QGroupBox *gbNote = nullptr; // "说明"
    QLabel *lblNote = nullptr;
    QPushButton *btnDefault = nullptr; // "恢复缺省"

protected:
    std::vector<QLineEdit *> NumericEdits() const override { return {ledIndent, ledParagraphGapCoef}; }

private:
    void SetValue(const TrecNbx4SymbolReturnPrivateOptions &AValue);
    // "本页垂直方向两端对齐(撑满)" is enabled exactly while "分页" is ticked.
    void UpdateEnabled();
};

// Runs the dialog on the record; True on OK, with the record read back.
bool ExecuteEditReturn(TrecNbx4FormInfo_EditReturn &AInfo);
