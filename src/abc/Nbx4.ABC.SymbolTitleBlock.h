#pragma once
// The record of a special title: a second title block placed on a page by the .Page section. It
// carries the seven title texts and their line positions (Nbx4.ABC.SectionTitle.h), a width
// written with it, and its colour. Its value text is the part after "=" of a
// "TitleBlock@page,x,y = ..." line:
//   width, {t1}, ... {t7}, p1, ..., p7, $AARRGGBB [, auto colour]
// The symbol that draws it is in Nbx4.Symbol.Memo.h.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TrecNbx4SymbolTitleBlock
{
    TrecNbx4NoteStyleIndex NoteStyleIndex;
    // Written and read with the text only: the block is laid out in the document's title-block
    // width whatever this says.
    float LayoutWidth = 0.0f;
    TrecNbx4SectionTitleBuffer TitleBuffer;
    TGPColor Color = 0xFF000000u;
    bool bAutoColor = true;
    // Whether a title text read from the line was longer than the title texts keep and was cut
    // (not written): the item no longer holds the whole text its line has.
    bool bABCText_Cut = false;

    TrecNbx4SymbolTitleBlock() { SetToDefault(); }
    // The document's layout width, empty texts at the default positions, the page's foreground
    // colour used automatically.
    void SetToDefault();
    // The page's foreground colour when automatic, else its own.
    TGPColor GetColor() const;
    // "width, {t1}, ... {t7}, p1, ..., p7, $AARRGGBB, auto colour" (width with one decimal).
    QString ToABCText() const;
};

// The values of a title-block line as read, with their tokens.
struct TrecNbx4ABCParseInfo_TitleBlock
{
    TrecNbx4ABCParseInfo_SymbolHeader Header;
    TrecNbx4SymbolTitleBlock Value;

    TrecNbx4ABCParseInfo_TitleBlock() { SetToInvalid(); }
    // An invalid header and the default record.
    void SetToInvalid();
};

// Reads the values of a title-block line (the ranges after "=", trimmed; a blank value is an
// invalid range): at least sixteen, the seven positions and the colour must read. A seventeenth
// value that reads as a Boolean sets the auto colour, which is False without it. ALast: the end of
// the last value read.
bool ABC_SectionPage_ParseTitleBlockValues(
    const QString &AText, const std::vector<TRkRange> &AValues, TrecNbx4ABCParseInfo_TitleBlock &AInfo, int32_t &ALast);
