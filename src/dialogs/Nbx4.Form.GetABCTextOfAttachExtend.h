#pragma once
// The extension-symbol picker: the symbol palette of the core font; a click writes the glyph as
// escaped score text into "ABC代码：" and previews it. Used on its own ("简易添加扩展符号", with a
// note on what follows) or from the extension-symbol dialog ("选择扩展符号"). OK gives the glyph's
// text; OK with no glyph chosen gives nothing, as Cancel does.

#include "Nbx4.ABC.AttachExtend.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4.HMI.DialogRunner.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class TNbx4PageControlCoreSymbol;
class TRkImage;

struct TrecNbx4FormInfo_GetABCTextOfAttachExtend
{
    bool bForExternalUsage = true;
    int32_t InitPageIndex = 0; // the palette page shown first
    QString ABCText; // the glyph, escaped, without braces

    void SetToDefaultForExternalUsage() { *this = TrecNbx4FormInfo_GetABCTextOfAttachExtend(); }
    void SetToDefaultForInternalUsage()
    {
        bForExternalUsage = false;
        InitPageIndex = 8;
        ABCText.clear();
    }
    // The first character of the unescaped text; 0 when it is empty.
    char16_t GetUnicode() const
    {
        const QString AText = ABC_Text_Unescape(ABCText);
        return AText.isEmpty() ? char16_t(0) : AText[0].unicode();
    }
    // An extension symbol of that one glyph, with the defaults of a new one.
    TrecNbx4SymbolAttachExtend ToRecNbx4SymbolAttachExtend() const
    {
        TrecNbx4SymbolAttachExtend R;
        R.Initialize(char32_t(GetUnicode()), 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
        return R;
    }
};

class TFormNbx4GetABCTextOfAttachExtend : public TNbx4FormModal
{
    Q_OBJECT

public:
    explicit TFormNbx4GetABCTextOfAttachExtend(QWidget *AParent = nullptr);

    void SetHMIFromInfo(const TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo);
    void GetInfoFromHMI(TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) const;
    // A glyph of the palette clicked: its text into the edit, then the preview.
    void SymbolClicked(char16_t AUnicode);

    QGroupBox *gbExtendSymbols = nullptr;
    TNbx4PageControlCoreSymbol *PageControlCoreSymbol = nullptr;
    QGroupBox *gbNote = nullptr; // "说明"
    QLineEdit *ledFinalText = nullptr; // "ABC代码：", read-only
    TRkImage *imgPreview = nullptr;

protected:
    void RefreshPreview() override;
};

// True on OK with a glyph chosen; the record then holds the internal-use defaults and the glyph.
bool ExecuteGetABCTextOfAttachExtend(TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo);
