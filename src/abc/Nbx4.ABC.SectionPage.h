#pragma once
// The .Page section: symbols placed at a fixed position on a page, independent of the music's
// layout. One item a line, a header of the kind and the page position, "=", then the values of
// the kind:
//   Memo@1,20.00,35.50 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 第一行\n第二行
//   TitleBlock@2,0.00,40.00 = 170.0, {}, {山村}, ..., 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0, $FF000000, True
// The page is 1-based in the text and 0-based in the records. The structure buffer keeps the
// items read (TrecNbx4ABCParseInfo_Section_Page in Nbx4.ABC.Buffer.h); the score buffer turns
// each into a memo or title-block symbol on its page.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.SymbolMemo.h"
#include "Nbx4.ABC.SymbolTitleBlock.h"
#include "Nbx4.Basic.Positions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

enum TNbx4SectionPageItemType : uint8_t
{
    spitMemo,
    spitTitleBlock
};

// "Memo", "TitleBlock", indexed by TNbx4SectionPageItemType.
const QStringList &ABC_SectionPage_ItemKeywords();

struct TrecNbx4SectionItem_Page_Header
{
    TNbx4SectionPageItemType aType = spitMemo;
    TrecNbx4PagePos Location; // 0-based page, mm on the page

    void InitializeToMemo(const TrecNbx4PagePos &ALocation);
    void InitializeToTitleBlock(const TrecNbx4PagePos &ALocation);
    // A memo on the first page at (0, 0).
    void SetToDefaultForMemo() { InitializeToMemo(TrecNbx4PagePos::Create(0, TGPPointF {})); }
    // The keyword and the position: "Memo@1,20.00,35.50".
    QString ToABCText() const;
};

// One item: its header and the record of its kind (the record of the other kind is unused).
struct TrecNbx4SectionItem_Page
{
    TrecNbx4SectionItem_Page_Header Header;
    TrecNbx4SymbolMemo Memo;
    TrecNbx4SymbolTitleBlock TitleBlock;

    bool IsMemo() const { return Header.aType == spitMemo; }
    bool IsTitleBlock() const { return Header.aType == spitTitleBlock; }
    // A text of the item's kind was cut when its line was read: rewriting the line from the item
    // would lose the rest.
    bool IsTextCut() const { return IsTitleBlock() ? TitleBlock.bABCText_Cut : Memo.PrivateOptions.bABCText_Cut; }
    // A default memo at the default position.
    void SetToDefaultForMemo();
    // "header = values", one line without its line break.
    QString ToABCText() const;
};

// An item with what its reader saw: the whole item's range (line start to the end of the last
// value) and the tokens of its header and values.
struct TrecNbx4SectiontItemWithParseInfo_Page
{
    TrecNbx4SectionItem_Page Value;
    TrecNbx4ABCParseInfo_SymbolHeader ParseInfo;

    TrecNbx4SectiontItemWithParseInfo_Page() { SetToInvalid(); }
    // An invalid parse info and a default memo.
    void SetToInvalid();
};

// ---- Readers --------------------------------------------------------------------------------------

// "@page,x,y" filling the range (at least six characters): page an optional "-" and digits (stored
// minus 1), X and Y numbers in mm; blanks around each part are allowed.
bool ABC_SectionPage_ParsePagePos(const QString &AText, const TRkRange &ARange, TrecNbx4PagePos &APos);
// The kind keyword at the range start (any letter case) and right after it the page position,
// which runs to the range end. ATokens: the keyword, the position and the whole header.
bool ABC_SectionPage_ParseItemHeader(const QString &AText, const TRkRange &ARange,
    TrecNbx4SectionItem_Page_Header &AHeader, TNbx4ABCTokenInfoItemArray &ATokens);
// One item line (ARange: the line's text outside comments). ALast: the end of the last value read.
bool ABC_SectionPage_ParseItem(
    const QString &AText, const TRkRange &ARange, TrecNbx4SectiontItemWithParseInfo_Page &AItem, int32_t &ALast);

// The reader of the section for the structure buffer.
struct TrecNbx4ABCParseInfo_Section_Page;
bool ABC_SectionPage_IsItem(const QString &AText, const TRkRange &ARange);
bool ABC_SectionPage_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Page &ASection, int32_t &ALast);
