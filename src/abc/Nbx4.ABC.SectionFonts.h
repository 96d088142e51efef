#pragma once
// The .Fonts section: one line per text role of the score, "Usage = family, size[, [BIUS]]" with the
// size in millimetres. The structure buffer reads the lines; TNbx4ABCBuffer::UpdateFonts applies
// them to the document fonts.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.FontUsage.h"

#include <QString>

#include <cstdint>
#include <vector>

// One font line. Header.ABCTextRange runs from the usage keyword to the last value read.
struct TrecNbx4ABCParseInfo_FontInfo
{
    TrecNbx4ABCParseInfo_SymbolHeader Header; // pitFontInfo
    TrecNbx4FontInfo FontInfo;
    TNbx4FontUsage FontUsage = fuDefault;

    void SetToInvalid();
    // "Usage = family, size" (mm), with ", [BIUS]" when a style bit is set.
    QString ToABCText() const;
};

// The parsed .Fonts section, its font lines in text order.
struct TrecNbx4ABCParseInfo_Section_Fonts
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line; // line indexes
    std::vector<TrecNbx4ABCParseInfo_FontInfo> Buffer;

    void Clear() { *this = TrecNbx4ABCParseInfo_Section_Fonts(); }
    void AddItem(const TrecNbx4ABCParseInfo_FontInfo &AItem) { Buffer.push_back(AItem); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};

// Reads one font line from the text of ARange (a line's first text outside comments). ALast: the
// last character of the item (-1 when it does not read).
bool ParseFontItem(const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_FontInfo &AItem, int32_t &ALast);

// The reader of the section for the structure buffer.
bool ABC_SectionFonts_IsItem(const QString &AText, const TRkRange &ARange);
bool ABC_SectionFonts_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Fonts &ASection, int32_t &ALast);
