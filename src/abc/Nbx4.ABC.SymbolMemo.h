#pragma once
// The record of a memo: a block of free text placed on a page by the .Page section, laid out in a
// width, aligned, optionally framed, in a colour of its own or the page's foreground colour. Its
// value text is the part after "=" of a "Memo@page,x,y = ..." line:
//   width, font usage, align, frame [, colour [, auto colour]], text
// where the text runs to the end of the line, commas included. The symbol that draws it is
// Nbx4.Symbol.Memo.h.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// "AlignLeft", "AlignCenter", "AlignRight", indexed by TNbx4TextAlignType.
const QStringList &ABC_SymbolMemo_AlignKeywords();

struct TrecNbx4SymbolMemoPrivateOptions
{
    // The text keeps at most this many characters.
    static constexpr int32_t MaxTextLength = 1000;

    float LayoutWidth = 0.0f; // mm; 0: every line as wide as it is
    TNbx4FontUsage FontUsage = fuMemo1;
    QString ABCText; // escapes not decoded
    TNbx4TextAlignType Align = matNear;
    bool bWithFrame = false;
    TGPColor Color = 0xFF000000u;
    bool bAutoColor = true;
    // Whether the last text stored was longer than MaxTextLength and was cut (not written): the
    // item no longer holds the whole text its line has.
    bool bABCText_Cut = false;

    TrecNbx4SymbolMemoPrivateOptions() { SetToDefault(); }
    // Width 0, fuMemo1, no text, aligned near, no frame, the page's foreground colour used
    // automatically.
    void SetToDefault();
    void SetABCText(const QString &AText)
    {
        bABCText_Cut = AText.size() > MaxTextLength;
        ABCText = AText.left(MaxTextLength);
    }
    // The page's foreground colour when automatic, else its own.
    TGPColor GetColor() const;
    // "width, usage, align, frame, $AARRGGBB, auto colour, text" (width with one decimal).
    QString ToABCText() const;
};

struct TrecNbx4SymbolMemo
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    TrecNbx4SymbolMemoPrivateOptions PrivateOptions;

    void SetToDefault();
    void SetABCText(const QString &AText) { PrivateOptions.SetABCText(AText); }
    TGPColor GetColor() const { return PrivateOptions.GetColor(); }
    QString ToABCText() const { return PrivateOptions.ToABCText(); }
};

// The values of a memo line as read, with their tokens.
struct TrecNbx4ABCParseInfo_Memo
{
    TrecNbx4ABCParseInfo_SymbolHeader Header;
    TrecNbx4SymbolMemo Value;

    TrecNbx4ABCParseInfo_Memo() { SetToInvalid(); }
    // An invalid header and the default record.
    void SetToInvalid();
};

// Reads the values of a memo line (the ranges after "=", trimmed; a blank value is an invalid
// range). Value 5 is the colour when it reads as one (a sixth value is then needed); value 6 the
// auto-colour flag when there are more than six values and it reads as a Boolean; the text runs
// from the next value to the end of the last one and must not be blank. ALast: the text's end.
bool ABC_SectionPage_ParseMemoValues(
    const QString &AText, const std::vector<TRkRange> &AValues, TrecNbx4ABCParseInfo_Memo &AInfo, int32_t &ALast);
