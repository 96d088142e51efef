/*
 * Turns lines of the .Page section into item records and back. ABC_SectionPage_ParseItem splits a
 * line at its "=", has the left side read as kind and page position, and hands the values on the
 * right to the memo or title-block reader according to that kind. Results are gathered in local
 * records and handed out once both sides have read, so a refused line leaves an invalid item.
 * IsItem and ParseAndAppend both rest on that one reader and so agree on what an item is. In the
 * other direction, the ToABCText methods build a line from the same header and value records.
 */
#include "Nbx4.ABC.SectionPage.h"

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.Common.h"

// The order must follow TNbx4SectionPageItemType: ToABCText indexes this list with aType, and the
// header reader compares the matched index with spitTitleBlock.
const QStringList &ABC_SectionPage_ItemKeywords()
{
    static const QStringList Keywords = {QStringLiteral("Memo"), QStringLiteral("TitleBlock")};
    return Keywords;
}

// ---- Records --------------------------------------------------------------------------------------

void TrecNbx4SectionItem_Page_Header::InitializeToMemo(const TrecNbx4PagePos &ALocation)
{
    aType = spitMemo;
    Location = ALocation;
}

void TrecNbx4SectionItem_Page_Header::InitializeToTitleBlock(const TrecNbx4PagePos &ALocation)
{
    aType = spitTitleBlock;
    Location = ALocation;
}

QString TrecNbx4SectionItem_Page_Header::ToABCText() const
{
    // Nothing goes between keyword and position, because ABC_SectionPage_ParseItemHeader expects
    // the "@" right after the keyword.
    return ABC_SectionPage_ItemKeywords().at(aType) + Location.ToABCText();
}

void TrecNbx4SectionItem_Page::SetToDefaultForMemo()
{
    // Both value records are reset, not just the memo, so that nothing of an earlier title block
    // stays behind in the unused one.
    Header.SetToDefaultForMemo();
    Memo.SetToDefault();
    TitleBlock.SetToDefault();
}

QString TrecNbx4SectionItem_Page::ToABCText() const
{
    return Header.ToABCText() + QStringLiteral(" = ") + (IsTitleBlock() ? TitleBlock.ToABCText() : Memo.ToABCText());
}

void TrecNbx4SectiontItemWithParseInfo_Page::SetToInvalid()
{
    Value.SetToDefaultForMemo();
    ParseInfo.SetToInvalid();
}

// ---- Readers --------------------------------------------------------------------------------------

bool ABC_SectionPage_ParsePagePos(const QString &AText, const TRkRange &ARange, TrecNbx4PagePos &APos)
{
    APos.SetToDefault();
    // Six characters is the shortest possible position, as in "@1,0,0".
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length < 6 || AText[ARange.StartIndex] != u'@') return false;
    const std::vector<TRkRange> Parts
        = ABC_Scan_SplitRange(AText, TRkRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()), u',', false, true);
    if (Parts.size() != 3) return false;
    for (const TRkRange &P : Parts)
        if (!P.IsNonEmpty()) return false;
    int32_t Page = 0, Last = -1;
    float X = 0.0f, Y = 0.0f;
    // The number must fill its part: for "12x" reading stops before the part's end and the
    // position is refused.
    if (!ABC_Scan_ReadInteger(AText, Parts[0], Page, Last) || Last != Parts[0].GetEndIndex()) return false;
    if (!ABC_Scan_ReadFloat(AText, Parts[1], X, Last, true) || !ABC_Scan_ReadFloat(AText, Parts[2], Y, Last, true))
        return false;
    // The text counts pages from 1 and the record from 0, so "@1,20.00,35.50" is stored as page 0
    // at (20, 35.5).
    APos.Initialize(Page - 1, TGPPointF {X, Y});
    return true;
}

// The tokens are cleared and the header reset before anything is read, and both are filled after
// the last check. A refused header therefore leaves no tokens and a default memo header.
bool ABC_SectionPage_ParseItemHeader(const QString &AText, const TRkRange &ARange,
    TrecNbx4SectionItem_Page_Header &AHeader, TNbx4ABCTokenInfoItemArray &ATokens)
{
    ATokens.clear();
    AHeader.SetToDefaultForMemo();
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    int32_t Index = -1, KeyLast = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_SectionPage_ItemKeywords(), false, true, Index, KeyLast))
        return false;
    // A keyword that reaches the range end has no position after it; going on would also make
    // PosRange start past its own end.
    if (KeyLast >= ARange.GetEndIndex()) return false;
    // The position follows the keyword at once: "Memo @1,..." is not a header.
    const TRkRange PosRange = TRkRange::Create2(KeyLast + 1, ARange.GetEndIndex());
    TrecNbx4PagePos Pos;
    if (!ABC_SectionPage_ParsePagePos(AText, PosRange, Pos)) return false;
    if (Index == spitTitleBlock)
        AHeader.InitializeToTitleBlock(Pos);
    else
        AHeader.InitializeToMemo(Pos);
    // The token for the whole header goes in first, followed by the two parts it encloses.
    ABC_SymbolCommon_AddTokenItem(ATokens, ttSectionPageItemHeader, ARange);
    ABC_SymbolCommon_AddTokenItem(ATokens, ttSectionItemName, TRkRange::Create2(ARange.StartIndex, KeyLast));
    ABC_SymbolCommon_AddTokenItem(ATokens, ttPageLocation, PosRange);
    return true;
}

bool ABC_SectionPage_ParseItem(
    const QString &AText, const TRkRange &ARange, TrecNbx4SectiontItemWithParseInfo_Page &AItem, int32_t &ALast)
{
    // The outputs are made invalid up front, so each early return below leaves an invalid item and
    // ALast at -1.
    AItem.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    TRkRange Name;
    std::vector<TRkRange> Values;
    int32_t ValuesLast = -1;
    if (!ABC_Scan_SplitNameAndValues(AText, ARange, u',', u'=', true, true, Name, Values, ValuesLast)) return false;
    if (!Name.IsNonEmpty()) return false;

    TrecNbx4SectionItem_Page Item;
    TNbx4ABCTokenInfoItemArray Tokens;
    // The header reader gets the name part alone, so its position has to end where the name ends.
    if (!ABC_SectionPage_ParseItemHeader(AText, Name, Item.Header, Tokens)) return false;

    int32_t Last = -1;
    if (Item.IsMemo()) {
        TrecNbx4ABCParseInfo_Memo Info;
        if (!ABC_SectionPage_ParseMemoValues(AText, Values, Info, Last)) return false;
        Item.Memo = Info.Value;
        // The value tokens join those of the header in the same array, which keeps header tokens
        // ahead of value tokens.
        ABC_SymbolCommon_AddTokenItems(Tokens, Info.Header.TokenItems);
    } else {
        TrecNbx4ABCParseInfo_TitleBlock Info;
        if (!ABC_SectionPage_ParseTitleBlockValues(AText, Values, Info, Last)) return false;
        Item.TitleBlock = Info.Value;
        ABC_SymbolCommon_AddTokenItems(Tokens, Info.Header.TokenItems);
    }
    AItem.Value = Item;
    AItem.ParseInfo.aType = pitSectionItem_Page;
    // The item's range ends where the split found the end of the values, while ALast is the end
    // reported by the memo or title-block reader.
    AItem.ParseInfo.ABCTextRange = TRkRange::Create2(ARange.StartIndex, ValuesLast);
    AItem.ParseInfo.TokenItems = std::move(Tokens);
    ALast = Last;
    return true;
}

// ---- The section ----------------------------------------------------------------------------------

bool ABC_SectionPage_IsItem(const QString &AText, const TRkRange &ARange)
{
    // The whole line is parsed and the result dropped: a line with a good header but unreadable
    // values is not an item.
    TrecNbx4SectiontItemWithParseInfo_Page Item;
    int32_t Last = -1;
    return ABC_SectionPage_ParseItem(AText, ARange, Item, Last);
}

bool ABC_SectionPage_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Page &ASection, int32_t &ALast)
{
    TrecNbx4SectiontItemWithParseInfo_Page Item;
    // On failure the section is left as it was and ALast is -1.
    if (!ABC_SectionPage_ParseItem(AText, ARange, Item, ALast)) return false;
    ASection.AddItem(Item);
    return true;
}

// ---- Writing the section --------------------------------------------------------------------------

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionPage_AddItem(const TrecNbx4SectionItem_Page &AItem) const
{
    // The method is const and leaves the buffer as it is; the caller gets the replacement to carry
    // out.
    return SectionPage_AddItemText(AItem.ToABCText());
}
