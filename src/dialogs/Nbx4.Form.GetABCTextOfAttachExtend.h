#pragma once
// The extension-symbol picker's record: the chosen glyph of the music font as escaped score text.
// The picker is run through the dialog runner until its form is built.

#include "Nbx4.ABC.Common.h"
#include "Nbx4.HMI.DialogRunner.h"

#include <QString>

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
};

inline bool ExecuteGetABCTextOfAttachExtend(TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
