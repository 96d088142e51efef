#pragma once
// The extension symbol dialog: one glyph of the music font hung on a note, placed, scaled,
// rotated, mirrored and coloured like a special text, whose dialog it shares. The glyph list is shown
// without its outer braces (one glyph: "{\xF000}"), read-only, and read back in braces; its glyph is
// chosen in the extension-symbol picker ("选择符号", F1). There is no font choice and no text menu.

#include "Nbx4.Form.EditAttachText.h"

class TNbx4FormEditAttachExtend : public TNbx4FormEditAttachText
{
    Q_OBJECT

public:
    explicit TNbx4FormEditAttachExtend(QWidget *AParent = nullptr);

    // Nothing is filled or read back unless the record's item is an extension symbol.
    void SetHMIFromInfo(const TrecNbx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_EditAttachments &AInfo) const;
    // F1 and "选择符号": the picker opened on the current glyph; its glyph replaces it.
    void SelectSymbolNow();
    // Shift+F1 and "帮助".
    void ShowExtendHelp();

    QLineEdit *ledABCText = nullptr; // "ABC代码 ：", the glyph without its braces
    QPushButton *btnSelectSymbol = nullptr; // "选择符号 (快捷键F1)"

protected:
    bool Check() override;
    void RefreshPreview() override;
    bool FormKeyDown(QKeyEvent *AKey) override;
};

// Captions "添加扩展符号" / "修改扩展符号" / "删除扩展符号". AScoreBuffer (may be none) gives the host
// note at AInfo.AttachTo for the preview. True on OK (or Remove), with the record read back.
bool ExecuteEditAttachExtend(TrecNbx4FormInfo_EditAttachments &AInfo, const TNbx4SimpleBuffer *AScoreBuffer = nullptr);
