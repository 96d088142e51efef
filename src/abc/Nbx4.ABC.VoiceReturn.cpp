/*
 * Writes a return as "$" with an optional "(...)" list of paragraph options, and reads that form
 * back. Both directions share one fixed order of eight values, and a value is known by its place
 * alone: justify, indent, gap factor, page break, vertical justify, new section, force colour,
 * colour. The writer drops trailing defaults and the reader leaves absent values at their
 * defaults, so a short list is enough. A change to the order must be made in both directions
 * alike.
 */
#include "Nbx4.ABC.VoiceReturn.h"

#include "MyUtils.Format.h"
#include "MyUtils.Math.h"
#include "Nbx4.ABC.Common.h"

#include <vector>

namespace {
constexpr float OptionEpsilon = 0.01f;
} // namespace

bool TrecNbx4SymbolReturnPrivateOptions::IndentValueIsLocked() const
{
    return !Float_IsZero(IndentValue, OptionEpsilon);
}

bool TrecNbx4SymbolReturnPrivateOptions::IsDefault_ParagraphGapCoef() const
{
    return Float_IsEqual(ParagraphGapCoef, 1.0f, OptionEpsilon);
}

QString TrecNbx4SymbolReturnPrivateOptions::ToABCText() const
{
    // With all options at default the list is dropped whole, so the symbol is written as a bare
    // "$".
    if (IsDefault_All()) return QString();
    // Each further field is written only when it or a field after it is not at its default.
    QStringList Values {Format_Bool(bJustifyHorz)};
    // Places cannot be skipped: with only bPageBreak set, the justify flag, the indent and the gap
    // factor are still written before it, and the three fields after it are left out.
    if (!IsDefault_IndentValue_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color()) {
        Values << Format_Fixed(IndentValue, 2);
        if (!IsDefault_ParagraphGapCoef_bPageBreak_bJustifyVert_bNewSection_Color()) {
            Values << Format_Fixed(ParagraphGapCoef, 2);
            if (!IsDefault_bPageBreak_bJustifyVert_bNewSection_Color()) {
                Values << Format_Bool(bPageBreak);
                if (!IsDefault_bJustifyVert_bNewSection_Color()) {
                    Values << Format_Bool(bJustifyVert);
                    if (!IsDefault_bNewSection_Color()) {
                        Values << Format_Bool(bNewSection);
                        if (!IsDefault_Color()) Values << Format_Bool(bForceColor) << u'$' + Format_Hex(Color, 8);
                    }
                }
            }
        }
    }
    return u'(' + Values.join(u',') + u')';
}

QString TrecNbx4SymbolReturn::ToABCText(bool bPad) const
{
    const QString Text = u'$' + PrivateOptions.ToABCText();
    return bPad ? u' ' + Text + u' ' : Text;
}

namespace {

// Reads the options of a return in record order; stops at the first value that does not read.
void ReadPrivateOptions(
    const QString &AText, const std::vector<TRkRange> &AValues, TrecNbx4SymbolReturnPrivateOptions &AOptions)
{
    // Values 3 to 6 of the list, in order; the index into this array is the place minus 3.
    bool *const Booleans[]
        = {&AOptions.bPageBreak, &AOptions.bJustifyVert, &AOptions.bNewSection, &AOptions.bForceColor};
    // Values past the eighth are ignored.
    const int32_t Count = std::min<int32_t>(static_cast<int32_t>(AValues.size()), 8);
    for (int32_t i = 0; i < Count; ++i) {
        const TRkRange &V = AValues[i];
        // An empty value ends the reading as well, since a gap in the list has no default of its
        // own.
        if (!V.IsNonEmpty()) return;
        int32_t Last = -1;
        bool B = false;
        float F = 0.0f;
        uint32_t Color = 0;
        switch (i) {
        case 0:
            if (!ABC_Scan_ReadBool(AText, V, true, B, Last)) return;
            AOptions.bJustifyHorz = B;
            break;
        case 1:
        case 2:
            if (!ABC_Scan_ReadFloat(AText, V, F, Last)) return;
            (i == 1 ? AOptions.IndentValue : AOptions.ParagraphGapCoef) = F;
            break;
        case 7:
            if (!ABC_Scan_ReadColor(AText, V, Color)) return;
            AOptions.Color = Color;
            break;
        default:
            if (!ABC_Scan_ReadBool(AText, V, true, B, Last)) return;
            *Booleans[i - 3] = B;
            break;
        }
    }
}

} // namespace

bool ABC_SymbolReturn_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Return &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ABC_Scan_CharAt(AText, ARange.StartIndex) != u'$') return false;
    const int32_t Start = ARange.StartIndex;
    const int32_t End = ARange.GetEndIndex();
    int32_t Last = Start;

    // An options list counts only with its closing ")" inside the range; else "$" stands alone.
    if (Start < End && ABC_Scan_CharAt(AText, Start + 1) == u'(') {
        const int32_t Close = ABC_Scan_FindMatchingClose(
            AText, TRkRange::Create2(Start + 1, End), QStringLiteral("("), QStringLiteral(")"));
        if (Close >= 0) {
            // For "$()" this range is empty, so the options stay at their defaults while the
            // brackets still belong to the symbol.
            const TRkRange Inside = TRkRange::Create2(Start + 2, Close - 1);
            if (Inside.Length > 0)
                ReadPrivateOptions(
                    AText, ABC_Scan_SplitRange(AText, Inside, u',', true, true), AInfo.Value.PrivateOptions);
            Last = Close;
        }
    }
    AInfo.aType = pitReturn;
    AInfo.ABCTextRange = TRkRange::Create2(Start, Last);
    AInfo.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttReturn, AInfo.ABCTextRange));
    ALast = Last;
    return true;
}
