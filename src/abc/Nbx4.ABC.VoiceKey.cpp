/*
 * Reads keys and key-and-meters lists from score text. A key is read by a small state machine that
 * walks the characters until a letter completes it. The list reader splits its range at commas,
 * offers the first part to the key reader and the rest to the meter reader, and gathers their
 * values and tokens into one result.
 */
#include "Nbx4.ABC.VoiceKey.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.VoiceMeter.h"

namespace {
// Where the walk through a key stands.
enum TKeyReadState : uint8_t
{
    krsStart,
    krsAfterDigit,
    krsAfterEquals,
    krsAfterAccidental
};
} // namespace

// The letter is the only way to succeed; a character that does not fit the state, or the end of
// the range, gives False with AInfo still invalid. "1=bB" goes digit 1, "=", flat (-1), then B as
// MainKey 6.
bool ABC_SymbolKeySignature_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_KeySignature &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;

    TrecNbx4KeySignature Key;
    Key.SetToDefault();
    TKeyReadState State = krsStart;
    int32_t Digit = 1;
    for (int32_t P = ARange.StartIndex; P <= ARange.GetEndIndex(); ++P) {
        const QChar C = ABC_Scan_CharAt(AText, P);
        if (State == krsStart && C >= u'1' && C <= u'7') {
            Digit = C.unicode() - u'0';
            State = krsAfterDigit;
        } else if (State == krsAfterDigit && C == u'=') {
            Key.bWithOneIs = true;
            Key.DigitWithinOneIs = Digit;
            State = krsAfterEquals;
        } else if ((State == krsStart || State == krsAfterEquals) && (C == u'#' || C == u'b')) {
            // Case matters: "b" is the flat sign, "B" a key letter. A second accidental fits no
            // state and ends the walk.
            Key.Accidental = C == u'#' ? 1 : -1;
            // After a bare digit only "=" is accepted, so "1D" is no key.
            State = krsAfterAccidental;
        } else if (State != krsAfterDigit && C >= u'A' && C <= u'G') {
            // C D E F G A B are 0..6: the letters from A on follow G.
            static const int32_t MainKeyOfLetter[7] = {5, 6, 0, 1, 2, 3, 4}; // A..G
            Key.MainKey = MainKeyOfLetter[C.unicode() - u'A'];
            const TRkRange KeyRange = TRkRange::Create2(ARange.StartIndex, P);
            AInfo.Header.aType = pitKey;
            AInfo.Header.ABCTextRange = KeyRange;
            AInfo.Header.TokenItems.push_back(TrecNbx4ABCTokenInfoItem::Create(ttKeyAndMeters, KeyRange));
            AInfo.KeySignature = Key;
            ALast = P;
            // Returns at once, so characters after the letter are left unread and do not spoil the
            // key.
            return true;
        } else {
            break;
        }
    }
    return false;
}

bool ABC_SymbolKeyAndMeters_Parse(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_KeyAndMeters &AInfo, int32_t &ALast)
{
    AInfo.SetToInvalid();
    ALast = -1;
    if (!ABC_Scan_RangeIsValid(AText, ARange)) return false;
    const TRkRange Inside = ABC_Scan_GetRangeInsideBraces(AText, ARange);
    const std::vector<TRkRange> Parts = ABC_Scan_SplitRange(AText, Inside, u',', true, true);
    if (Parts.empty()) return false;

    int32_t LastRead = -1;
    std::size_t i = 0;
    TrecNbx4ABCParseInfo_KeySignature Key;
    int32_t KeyLast = -1;
    // When the first part is no key, i stays 0 and the same part is tried as a meter below.
    if (Parts[0].IsNonEmpty() && ABC_SymbolKeySignature_Parse(AText, Parts[0], Key, KeyLast)) {
        AInfo.KeyAndMeters.Key = Key.KeySignature;
        AInfo.TokenItems.insert(AInfo.TokenItems.end(), Key.Header.TokenItems.begin(), Key.Header.TokenItems.end());
        LastRead = KeyLast;
        i = 1;
    }
    for (; i < Parts.size(); ++i) {
        TrecNbx4ABCParseInfo_Meter Meter;
        int32_t MeterLast = -1;
        // Stops at the first part that does not read but keeps what came before: "1=D,3/4,x,2/4"
        // gives D and 3/4 only.
        if (!Parts[i].IsNonEmpty() || !ABC_SymbolMeter_Parse(AText, Parts[i], Meter, MeterLast)) break;
        AInfo.KeyAndMeters.Meters.push_back(Meter.Value.Meter);
        AInfo.TokenItems.insert(AInfo.TokenItems.end(), Meter.TokenItems.begin(), Meter.TokenItems.end());
        LastRead = MeterLast;
    }
    // Still -1 when neither a key nor a meter was read.
    if (LastRead < 0) {
        AInfo.SetToInvalid();
        return false;
    }
    // Braces are not counted: for "{1=D,3/4}" at 0 the range is 1 to 7 and ALast is 7, before the
    // closing brace.
    AInfo.ABCTextRange = TRkRange::Create2(Inside.StartIndex, LastRead);
    ALast = LastRead;
    return true;
}
