#include "Nbx4.ABC.VoiceText.h"

#include "Nbx4.ABC.Common.h"

QString TrecNbx4SymbolText::ToABCText(bool bPad) const
{
    const QString Text = u'"' + Text_ABC + u'"';
    return bPad ? u' ' + Text + u' ' : Text;
}

bool ABC_SymbolText_Parse(
    const QString &AText, const TRkRange &ARange, bool bQuoted, int32_t &ALast, TrecNbx4ABCParseInfo_Text &AInfo)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const int32_t End = ARange.GetEndIndex();

    TRkRange Content = ARange;
    int32_t Last = End;
    if (bQuoted) {
        if (ABC_Scan_CharAt(AText, ARange.StartIndex) != u'"' || ARange.Length < 2) return false;
        const int32_t Close
            = ABC_Scan_IndexOf(AText, TRkRange::Create2(ARange.StartIndex + 1, End), QStringLiteral("\""));
        if (Close < 0) return false;
        Content = TRkRange::Create2(ARange.StartIndex + 1, Close - 1);
        Last = Close;
    }
    if (Content.Length <= 0) return false; // an empty pair of quotes is no text

    AInfo.aType = pitText;
    AInfo.ABCTextRange = TRkRange::Create2(ARange.StartIndex, Last);
    AInfo.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttText, AInfo.ABCTextRange));
    AInfo.Value.Text_ABC = ABC_Scan_GetRangeText(AText, Content);
    ALast = Last;

    if (Last < End) {
        int32_t OptionsLast = -1;
        if (ABC_SymbolCommon_ParseControlOptions(
                AText, TRkRange::Create2(Last + 1, End), AInfo.Value.ControlOptions, OptionsLast)) {
            AInfo.ABCTextRange.SetEndIndex(OptionsLast);
            AInfo.TokenItems.push_back(
                TrecNbx4ABCTokenInfoItem::Create(ttControlOptions, TRkRange::Create2(Last + 1, OptionsLast)));
            ALast = OptionsLast;
        }
    }
    return true;
}
