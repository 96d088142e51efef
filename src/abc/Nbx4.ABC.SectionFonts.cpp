#include "Nbx4.ABC.SectionFonts.h"

#include "MyUtils.Math.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"

// ---- Font line --------------------------------------------------------------------------------

void TrecNbx4ABCParseInfo_FontInfo::SetToInvalid()
{
    Header.SetToInvalid();
    FontInfo.SetToInvalid();
    FontUsage = fuDefault;
}

QString TrecNbx4ABCParseInfo_FontInfo::ToABCText() const
{
    const QString Keyword = FontUsage < Nbx4FontUsageCount ? QString::fromUtf16(Nbx4FontUsageKeywords[FontUsage])
                                                           : QString::fromUtf16(Nbx4FontUsageKeywords[fuDefault]);
    return Keyword + QStringLiteral(" = ") + FontInfo.ToABCText(false);
}

bool ParseFontItem(const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_FontInfo &AItem, int32_t &ALast)
{
    AItem.SetToInvalid();
    ALast = -1;

    TRkRange Name;
    std::vector<TRkRange> Values;
    int32_t Last = -1;
    if (!ABC_Scan_SplitNameAndValues(AText, ARange, u',', u'=', true, true, Name, Values, Last)) return false;

    // The name is one usage keyword and nothing else.
    TNbx4FontUsage Usage = fuDefault;
    if (!ABC_Scan_ReadFontUsage(AText, Name, Usage, Last) || Last != Name.GetEndIndex()) return false;

    // Family and size are required; the size is millimetres and must be above 0.
    if (Values.size() < 2 || !Values[0].IsNonEmpty() || !Values[1].IsNonEmpty()) return false;
    float Size = 0.0f;
    int32_t SizeLast = -1;
    if (!ABC_Scan_ReadFloat(AText, Values[1], Size, SizeLast) || !Float_IsPositive(Size, 0.0f)) return false;

    TrecNbx4ABCParseInfo_FontInfo Item;
    Item.FontUsage = Usage;
    Item.FontInfo.Initialize(ABC_Scan_GetRangeText(AText, Values[0]), FontStyleRegular, Size);
    Item.Header.aType = pitFontInfo;
    ABC_SymbolCommon_AddTokenItem(Item.Header.TokenItems, ttFontUsage, Name);
    ABC_SymbolCommon_AddTokenItem(Item.Header.TokenItems, ttString, Values[0]);
    ABC_SymbolCommon_AddTokenItem(Item.Header.TokenItems, ttNumber, TRkRange::Create2(Values[1].StartIndex, SizeLast));
    int32_t ItemLast = SizeLast;

    // An optional style group; a third value that is no style group is ignored, and so is anything
    // after the third value.
    if (Values.size() >= 3 && Values[2].IsNonEmpty()) {
        int32_t Style = 0;
        int32_t StyleLast = -1;
        if (ABC_Scan_ReadFontStyle(AText, Values[2], Style, StyleLast)) {
            Item.FontInfo.Style = Style;
            ABC_SymbolCommon_AddTokenItem(
                Item.Header.TokenItems, ttFontStyle, TRkRange::Create2(Values[2].StartIndex, StyleLast));
            ItemLast = StyleLast;
        }
    }

    Item.Header.ABCTextRange = TRkRange::Create2(Name.StartIndex, ItemLast);
    AItem = std::move(Item);
    ALast = ItemLast;
    return true;
}

bool ABC_SectionFonts_IsItem(const QString &AText, const TRkRange &ARange)
{
    TrecNbx4ABCParseInfo_FontInfo Item;
    int32_t Last = -1;
    return ParseFontItem(AText, ARange, Item, Last);
}

bool ABC_SectionFonts_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Fonts &ASection, int32_t &ALast)
{
    TrecNbx4ABCParseInfo_FontInfo Item;
    if (!ParseFontItem(AText, ARange, Item, ALast)) return false;
    ASection.AddItem(Item);
    return true;
}

// ---- Applying the fonts -----------------------------------------------------------------------

void TNbx4ABCBuffer::UpdateFonts()
{
    ResetAllFontUsagesToDefault();
    FontsCheckInfoArray.clear();
    const TNbx4Services &Services = Nbx4Globals().Services;
    const TrecNbx4FontInfos &Defaults = Nbx4Globals().DefaultFontInfos;
    for (const TrecNbx4ABCParseInfo_FontInfo &Item : Section_Fonts.Buffer) {
        // The music font's own slot is not a text font; a line naming it changes nothing.
        if (Item.FontUsage == fuCore || Item.FontUsage >= Nbx4FontUsageCount) continue;
        TrecNbx4FontInfo Info = Item.FontInfo;
        Info.CheckFamilyName();
        if (Services.FontFamilyIsInstalled(Info.FamilyName)) {
            SetFontInfoOfUsage_FromRec(Item.FontUsage, Info);
        } else {
            // The usage keeps (or, after an earlier line, gets back) its default font, and the line is
            // listed so that the missing family can be reported.
            SetFontInfoOfUsage_FromRec(Item.FontUsage, Defaults.Value[Item.FontUsage]);
            FontsCheckInfoArray.push_back(TrecNbx4FontCheckInfoItem {Item.FontUsage, Item.FontInfo.FamilyName});
        }
    }
}

// ---- Writing font lines -----------------------------------------------------------------------

namespace {
// The text range of the first font line of a usage (its keyword to its last value, so that a
// comment after it stays); invalid when the usage has none.
TRkRange FirstItemRangeOfUsage(const TrecNbx4ABCParseInfo_Section_Fonts &ASection, TNbx4FontUsage AUsage)
{
    for (const TrecNbx4ABCParseInfo_FontInfo &Item : ASection.Buffer)
        if (Item.FontUsage == AUsage) return Item.Header.ABCTextRange;
    return TRkRange::Invalid();
}
} // namespace

TrecNbx4ABCTextReplaceItem TNbx4ABCBuffer::SectionFonts_EditItem(const TrecNbx4ABCParseInfo_FontInfo &AItem) const
{
    return SectionItems_EditItem(
        astFonts, TrecNbx4SectionItemEdit {AItem.ToABCText(), FirstItemRangeOfUsage(Section_Fonts, AItem.FontUsage)});
}

void TNbx4ABCBuffer::SectionFonts_UpdateAllTitleBlockFonts(TNbx4ABCTextReplaceItems &AItems) const
{
    std::vector<TrecNbx4SectionItemEdit> Edits;
    for (TNbx4FontUsage Usage :
        {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression}) {
        TrecNbx4ABCParseInfo_FontInfo Item;
        Item.FontUsage = Usage;
        Item.FontInfo = GetFontInfoOfUsage(Usage);
        Edits.push_back(TrecNbx4SectionItemEdit {Item.ToABCText(), FirstItemRangeOfUsage(Section_Fonts, Usage)});
    }
    AItems = SectionItems_EditItems(astFonts, Edits);
}

void TNbx4ABCBuffer::SectionFonts_UpdateAllFonts(
    const TrecNbx4FontInfos &AFontInfos, TrecNbx4ABCTextReplaceItem &AItem) const
{
    QStringList Lines;
    for (int32_t Usage = fuDefault; Usage < Nbx4FontUsageCount; ++Usage) {
        TrecNbx4ABCParseInfo_FontInfo Item;
        Item.FontUsage = static_cast<TNbx4FontUsage>(Usage);
        Item.FontInfo = AFontInfos[Item.FontUsage];
        Lines.append(Item.ToABCText());
    }
    if (SectionIsMissing(astFonts)) {
        AItem = AppendSectionWithLines(astFonts, Lines, false);
        return;
    }
    Lines.prepend(ABC_SectionNames().at(astFonts));
    AItem.Initialize(GetSectionABCTextRange(astFonts), Lines.join(QLatin1Char('\r')));
}
