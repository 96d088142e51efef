/*
 * Writes an accompaniment marker as text and reads it back. Reading needs only the bracket; the
 * control options are tried on the characters right after it, and when they do not read the marker
 * still stands without them.
 */
#include "Nbx4.ABC.VoiceAccompMarker.h"

#include "Nbx4.ABC.Common.h"

QString TrecNbx4SymbolAccompMarker::ToABCText(bool bPad) const
{
    const QString Text = (aType == sctEnd ? QStringLiteral(")") : QStringLiteral("(")) + ControlOptions.ToABCText();
    return bPad ? u' ' + Text + u' ' : Text;
}

bool ABC_SymbolAccompMarker_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_AccompMarker &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const QChar C = ABC_Scan_CharAt(AText, ARange.StartIndex);
    if (C != u'(' && C != u')') return false;

    const int32_t Start = ARange.StartIndex;
    const int32_t End = ARange.GetEndIndex();
    AInfo.aType = pitAccompMarker;
    AInfo.ABCTextRange = TRkRange::Create(Start, 1);
    AInfo.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttAccompMarker, AInfo.ABCTextRange));
    AInfo.Value.aType = C == u'(' ? sctStart : sctEnd;
    ALast = Start;

    // With the bracket as the last character there is nothing left to form a range from.
    if (Start < End) {
        // Kept apart from ALast, which must stay on the bracket if the options do not read.
        int32_t OptionsLast = -1;
        if (ABC_SymbolCommon_ParseControlOptions(
                AText, TRkRange::Create2(Start + 1, End), AInfo.Value.ControlOptions, OptionsLast)) {
            // The marker's range and ALast grow together, so both end on the last option
            // character.
            AInfo.ABCTextRange.SetEndIndex(OptionsLast);
            AInfo.TokenItems.push_back(
                TrecNbx4ABCTokenInfoItem::Create(ttControlOptions, TRkRange::Create2(Start + 1, OptionsLast)));
            ALast = OptionsLast;
        }
    }
    return true;
}
