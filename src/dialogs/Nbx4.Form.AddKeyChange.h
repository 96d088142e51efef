#pragma once
// The key-change marker dialog: the new key, the word "转" before it, and the remark which note of
// the old key equals which note of the new one; its result is the marker's text.

#include "Nbx4.Form.Modal.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TNbx4SymbolAttachText;
class TRkImage;

struct TrecNbx4FormInfo_AddKeyChange
{
    uint8_t NewKey = 0; // index into the key list
    bool bIncludeNoteRemark = false;
    bool bIncludeZhuan = true;
    int32_t PrevNote = 7; // 0 .. 20: "低音1" .. "高音7"
    int32_t NextNote = 7;

    void SetToDefault() { *this = TrecNbx4FormInfo_AddKeyChange(); }
    // "转 {1=bD}", or with the remark "转 {1=bD} (前{5d}=后{1g})".
    QString ToABCText() const;
    // An attached text of that text in the first special-text font, laid out; the caller owns it.
    std::unique_ptr<TNbx4SymbolAttachText> GetSymbol() const;
};

// The 17 keys of the list ("C", "#C", "bD", ... "B").
const QStringList &Nbx4AddKeyChange_Keys();

class TNbx4FormAddKeyChange : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TNbx4FormAddKeyChange(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_AddKeyChange &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_AddKeyChange &AInfo) const;

    QComboBox *cbbNewKey = nullptr; // "新的调号："
    QCheckBox *chkIncludeZhuan = nullptr; // "包含"转"字"
    QGroupBox *gbNoteRemark = nullptr; // "前后音说明"
    QCheckBox *chkIncludeNoteRemark = nullptr; // "启用"
    QComboBox *cbbPrevNote = nullptr; // "前音："
    QComboBox *cbbNextNote = nullptr; // "后音："
    TRkImage *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr; // "预览"

protected:
    void RefreshPreview() override;
};

bool ExecuteAddKeyChange(TrecNbx4FormInfo_AddKeyChange &AInfo);
