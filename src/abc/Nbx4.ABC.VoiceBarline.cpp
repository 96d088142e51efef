/*
 * Turns barlines into score text and back. One sign table serves both directions, with the style's
 * value as its index. Reading goes in layers: the longest sign, then control options, then the
 * volta, each starting one character after the last one read. Only the sign is required; an
 * optional part that does not read leaves the result as it stood before it.
 */
#include "Nbx4.ABC.VoiceBarline.h"

#include "Nbx4.ABC.Common.h"

#include <array>

namespace {

// The order must match TNbx4BarlineStyle, because the parser casts the index found here to a style
// and the writer indexes with the style. A new sign needs its enum member and the count changed as
// well.
const char16_t *const BarlineSigns[Nbx4BarlineStyleCount] = {u"|", u"|:", u":|", u"|]", u"||", u"::", u":|:", u"[|]"};

// The longest sign that the range starts with (the earlier sign of two equally long ones): "|:" is
// a repeat start, not a barline followed by ":". Signs are matched as they are written and must lie
// inside the range. Returns the style's index (-1 when no sign matches) and the sign's length.
int32_t MatchLongestSign(const QString &AText, const TRkRange &ARange, int32_t &ABestLength)
{
    // The signs' views, measured once.
    static const auto Signs = [] {
        std::array<QStringView, Nbx4BarlineStyleCount> Views;
        // The views point into string literals, which live as long as the program.
        for (int32_t i = 0; i < Nbx4BarlineStyleCount; ++i) Views[i] = QStringView(BarlineSigns[i]);
        return Views;
    }();
    int32_t Best = -1;
    ABestLength = 0;
    for (int32_t i = 0; i < Nbx4BarlineStyleCount; ++i) {
        const QStringView Sign = Signs[i];
        const int32_t Length = static_cast<int32_t>(Sign.size());
        // Skipping equal lengths keeps the earlier of two signs, and the range test must precede
        // sliced(), which may not reach past the text. For ":|:" the sign ":|" is taken first with
        // length 2, then replaced by ":|:" with length 3.
        if (Length <= ABestLength || Length > ARange.Length) continue;
        if (QStringView(AText).sliced(ARange.StartIndex, Length) == Sign) {
            Best = i;
            ABestLength = Length;
        }
    }
    return Best;
}

} // namespace

// No style leads to blsInvisible, so toggling an invisible barline cannot be undone by toggling
// further.
TNbx4BarlineStyle BarlineStyle_GetToggled(TNbx4BarlineStyle AStyle)
{
    switch (AStyle) {
    case blsNormal: return blsRepeatStart;
    case blsRepeatStart: return blsRepeatEnd;
    case blsRepeatEnd: return blsFinal;
    case blsFinal: return blsDouble;
    case blsDouble: return blsDashed;
    case blsDashed: return blsRepeatBoth;
    default: return blsNormal; // blsRepeatBoth, blsInvisible
    }
}

QString ABC_SymbolBarline_StyleToABCText(TNbx4BarlineStyle AStyle)
{
    // A value outside the table, possible through a cast, gives an empty text instead of an
    // out-of-range read.
    if (AStyle >= Nbx4BarlineStyleCount) return QString();
    return QString::fromUtf16(BarlineSigns[AStyle]);
}

QString TrecNbx4SymbolBarline::ToABCText(bool bPad) const
{
    // The order is the one the parser expects. The volta has no closing mark and runs to the next
    // blank, so anything written after it would be read as its text.
    const QString Text
        = ABC_SymbolBarline_StyleToABCText(BarlineStyle) + ControlOptions.ToABCText() + FangZi.ToABCText();
    return bPad ? u' ' + Text + u' ' : Text;
}

bool ABC_SymbolBarline_ParsePure(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Barline_Pure &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    int32_t SignLength = 0;
    const int32_t Index = MatchLongestSign(AText, ARange, SignLength);
    if (Index < 0) return false;
    // Inclusive end: a two-character sign starting at 10 ends at 11.
    const int32_t SignLast = ARange.StartIndex + SignLength - 1;

    const TRkRange SignRange = TRkRange::Create2(ARange.StartIndex, SignLast);
    AInfo.Style = static_cast<TNbx4BarlineStyle>(Index);
    AInfo.Header.aType = pitBarline_Pure;
    AInfo.Header.ABCTextRange = SignRange;
    AInfo.Header.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttBarline_Pure_Barline, SignRange));
    // From here on the call succeeds; options can only move the end further.
    ALast = SignLast;

    if (SignLast < ARange.GetEndIndex()) {
        // Read into a local and copied only on success, so a failed attempt leaves the default
        // options in AInfo.
        TrecNbx4SymbolControlOptions Options;
        int32_t OptionsLast = -1;
        const TRkRange Rest = TRkRange::Create2(SignLast + 1, ARange.GetEndIndex());
        if (ABC_SymbolCommon_ParseControlOptions(AText, Rest, Options, OptionsLast)) {
            AInfo.ControlOptions = Options;
            AInfo.Header.ABCTextRange.SetEndIndex(OptionsLast);
            AInfo.Header.TokenItems.push_back(
                TrecNbx4ABCTokenInfoItem::Create(ttControlOptions, TRkRange::Create2(SignLast + 1, OptionsLast)));
            ALast = OptionsLast;
        }
    }
    return true;
}

bool ABC_SymbolBarline_ParseFangZi(
    const QString &AText, const TRkRange &ARange, TrecNbx4BarlineAttachments_FangZi &AFangZi, int32_t &ALast)
{
    AFangZi.SetToDefault();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange) || ABC_Scan_CharAt(AText, ARange.StartIndex) != u'[') return false;
    // A lone "[" needs its own case, as no range is left after it. It is a volta with empty text,
    // which bWithFangZi tells apart from none, and it is written back as "[".
    if (ARange.Length == 1) {
        AFangZi.Initialize(QString());
        ALast = ARange.StartIndex;
        return true;
    }
    // The text runs to the first blank; a voice word holds no blanks, so it takes the rest of the word.
    const TRkRange Word
        = ABC_Scan_GetFirstWordRange(AText, TRkRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()));
    if (!Word.IsNonEmpty()) return false;
    AFangZi.Initialize(ABC_Scan_GetRangeText(AText, Word));
    ALast = Word.GetEndIndex();
    return true;
}

bool ABC_SymbolBarline_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Barline &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    TrecNbx4ABCParseInfo_Barline_Pure Pure;
    int32_t PureLast = -1;
    // Without a sign nothing else is tried, so a volta cannot stand on its own.
    if (!ABC_SymbolBarline_ParsePure(AText, ARange, Pure, PureLast)) return false;

    // The type becomes pitBarline, while the copied token list still begins with the pure sign's
    // token.
    AInfo.aType = pitBarline;
    AInfo.ABCTextRange = Pure.Header.ABCTextRange;
    AInfo.TokenItems = Pure.Header.TokenItems;
    AInfo.Value.BarlineStyle = Pure.Style;
    AInfo.Value.ControlOptions = Pure.ControlOptions;
    ALast = PureLast;

    // For "|:[1." at 0 with no options, the sign ends at 1, the volta covers 2 to 4 including its
    // "[", and ALast becomes 4.
    if (PureLast < ARange.GetEndIndex()) {
        int32_t FangZiLast = -1;
        if (ABC_SymbolBarline_ParseFangZi(
                AText, TRkRange::Create2(PureLast + 1, ARange.GetEndIndex()), AInfo.Value.FangZi, FangZiLast)) {
            AInfo.ABCTextRange.SetEndIndex(FangZiLast);
            AInfo.TokenItems.push_back(
                TrecNbx4ABCTokenInfoItem::Create(ttBarline_FangZi, TRkRange::Create2(PureLast + 1, FangZiLast)));
            ALast = FangZiLast;
        }
    }
    return true;
}
