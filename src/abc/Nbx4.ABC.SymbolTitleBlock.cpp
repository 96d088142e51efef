/*
 * Writes a placed title block as a flat list of values and reads one back by position. Each value
 * has its fixed place, so the reader walks the list by offsets: width, texts, positions, colour,
 * optional flag. It fills a local record and copies it to the caller's only after the required
 * values have been read; a failure leaves that one invalid, with ALast at -1.
 */
#include "Nbx4.ABC.SymbolTitleBlock.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.Globals.h"

namespace {

TGPColor PageForeground()
{
    return Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

bool ReadNumberValue(const QString &AText, const TRkRange &AValue, float &AResult)
{
    int32_t Last = -1;
    return AValue.IsNonEmpty() && ABC_Scan_ReadFloat(AText, AValue, AResult, Last, true);
}

} // namespace

void TrecNbx4SymbolTitleBlock::SetToDefault()
{
    NoteStyleIndex = TrecNbx4NoteStyleIndex();
    LayoutWidth = Nbx4Globals().DocOptions.Param_Paper.GetLayoutWidth();
    TitleBuffer.SetToDefault();
    Color = PageForeground();
    bAutoColor = true;
    bABCText_Cut = false;
}

TGPColor TrecNbx4SymbolTitleBlock::GetColor() const
{
    return bAutoColor ? PageForeground() : Color;
}

QString TrecNbx4SymbolTitleBlock::ToABCText() const
{
    // Passing false leaves the title part without outer braces, so that its texts and positions
    // are separate values at the places the reader expects.
    const QString Sep = QStringLiteral(", ");
    return Format_Fixed(LayoutWidth, 1) + Sep + TitleBuffer.ToABCText_SingleLine(false) + Sep + u'$'
        + Format_Hex(Color, 8) + Sep + Format_Bool(bAutoColor);
}

void TrecNbx4ABCParseInfo_TitleBlock::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

bool ABC_SectionPage_ParseTitleBlockValues(
    const QString &AText, const std::vector<TRkRange> &AValues, TrecNbx4ABCParseInfo_TitleBlock &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    const int32_t Count = static_cast<int32_t>(AValues.size());
    // 1 width + 7 texts + 7 positions + 1 colour = 16, which also makes every index up to 15 valid
    // below.
    if (Count < 16) return false;
    TrecNbx4SymbolTitleBlock R;
    TNbx4ABCTokenInfoItemArray Tokens;

    if (!ReadNumberValue(AText, AValues[0], R.LayoutWidth)) return false;
    ABC_SymbolCommon_AddTokenItem(Tokens, ttNumber, AValues[0]);

    // Values 2..8: the texts, a blank one empty, one "{...}" group without its braces.
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        const TRkRange &V = AValues[1 + i];
        QString Text;
        if (V.IsNonEmpty()) {
            Text = ABC_Scan_GetRangeText(AText, V);
            // The braces go before the length is measured, so a 200-character text in braces, 202
            // characters in the line, is not cut.
            if (ABC_Text_IsOneBracedGroup(Text)) Text = Text.mid(1, Text.size() - 2);
            ABC_SymbolCommon_AddTokenItem(Tokens, ttString, V);
        }
        if (Text.size() > TitleItemMaxTextLength) R.bABCText_Cut = true;
        R.TitleBuffer.ABCTextArray[i] = Text.left(TitleItemMaxTextLength);
    }
    // Values 9..15: the line positions.
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        const TRkRange &V = AValues[1 + TitleTextItemCount + i];
        // These are indexes 8 to 14; a blank or unreadable position refuses the whole line,
        // whereas a blank text above is accepted.
        if (!ReadNumberValue(AText, V, R.TitleBuffer.LinePosArray[i])) return false;
        ABC_SymbolCommon_AddTokenItem(Tokens, ttNumber, V);
    }
    // Value 16: the colour.
    uint32_t Color = 0;
    if (!AValues[15].IsNonEmpty() || !ABC_Scan_ReadColor(AText, AValues[15], Color)) return false;
    R.Color = Color;
    ABC_SymbolCommon_AddTokenItem(Tokens, ttGeneral, AValues[15]);
    int32_t Last = AValues[15].GetEndIndex();
    // Value 17: the auto colour, False unless it is written.
    R.bAutoColor = false;
    if (Count > 16 && AValues[16].IsNonEmpty()) {
        bool bAuto = false;
        int32_t BoolLast = -1;
        // A value here that is not a complete Boolean does not fail the read: the flag stays False
        // and ALast stays at the colour's end.
        if (ABC_Scan_ReadBool(AText, AValues[16], true, bAuto, BoolLast) && BoolLast == AValues[16].GetEndIndex()) {
            R.bAutoColor = bAuto;
            ABC_SymbolCommon_AddTokenItem(Tokens, ttString, AValues[16]);
            Last = AValues[16].GetEndIndex();
        }
    }

    AInfo.Value = R;
    AInfo.Header.aType = pitPageSymbol_Value;
    AInfo.Header.ABCTextRange = TRkRange::Create2(AValues[0].StartIndex, Last);
    AInfo.Header.TokenItems = std::move(Tokens);
    ALast = Last;
    return true;
}
