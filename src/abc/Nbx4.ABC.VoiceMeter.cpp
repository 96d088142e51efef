/*
 * Converts a meter between its record and its voice text. The reader first checks the numerator,
 * slash and denominator and fills the record only once all of them hold, so a failed read leaves
 * it reset. Control options are then tried on the text that follows.
 */
#include "Nbx4.ABC.VoiceMeter.h"

#include "MyUtils.Format.h"
#include "Nbx4.ABC.Common.h"

QString TrecNbx4SymbolMeter::ToABCText(bool bPad) const
{
    const QString Text = Format_Int(Meter.FenZi) + u'/' + Format_Int(Meter.FenMu) + ControlOptions.ToABCText();
    return bPad ? u' ' + Text + u' ' : Text;
}

bool ABC_SymbolMeter_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Meter &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    // The shortest meter, such as "4/4", takes three characters.
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ARange.Length <= 2) return false;
    const int32_t End = ARange.GetEndIndex();

    int32_t FenZi = 0, FenZiLast = -1;
    if (!ABC_Scan_ReadInteger(AText, ARange, FenZi, FenZiLast)) return false;
    if (FenZiLast + 1 > End || ABC_Scan_CharAt(AText, FenZiLast + 1) != u'/') return false;
    int32_t FenMu = 0, FenMuLast = -1;
    if (FenZiLast + 2 > End || !ABC_Scan_ReadInteger(AText, TRkRange::Create2(FenZiLast + 2, End), FenMu, FenMuLast))
        return false;
    if (FenZi < 0 || FenZi > 99 || FenMu < 0 || FenMu > 9) return false;

    const TRkRange MeterRange = TRkRange::Create2(ARange.StartIndex, FenMuLast);
    AInfo.aType = pitMeter;
    AInfo.ABCTextRange = MeterRange;
    AInfo.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttKeyAndMeters, MeterRange));
    AInfo.Value.Meter.Initialize(FenZi, FenMu);
    ALast = FenMuLast;

    // Control options are optional: when none can be read here, the meter still succeeds and ends
    // at its denominator. When they are read, ABCTextRange grows to cover them, while the meter
    // token keeps its own range.
    if (FenMuLast < End) {
        int32_t OptionsLast = -1;
        if (ABC_SymbolCommon_ParseControlOptions(
                AText, TRkRange::Create2(FenMuLast + 1, End), AInfo.Value.ControlOptions, OptionsLast)) {
            AInfo.ABCTextRange.SetEndIndex(OptionsLast);
            AInfo.TokenItems.push_back(
                TrecNbx4ABCTokenInfoItem::Create(ttControlOptions, TRkRange::Create2(FenMuLast + 1, OptionsLast)));
            ALast = OptionsLast;
        }
    }
    return true;
}
