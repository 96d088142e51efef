#include "Nbx4.ABC.VoiceSymbol.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.ABC.VoiceText.h"

#include <utility>

namespace {

// Runs one reader of signature (text, range, record, last) into a new record of its kind. The
// reader fills a record on the stack, so that the kinds tried in vain cost no heap block; only the
// kind that reads is moved into one.
template <typename TRecord, typename TReader>
std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> TryRead(
    TReader AReader, const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    TRecord Info;
    if (!AReader(AText, ARange, Info, ALast)) return nullptr;
    return std::make_unique<TRecord>(std::move(Info));
}

// The note, the kind that reads most often, is read straight into its heap block, which spares
// moving a large record out of the stack; a block tried in vain is freed at once and its memory
// serves the next try.
template <typename TRecord, typename TReader>
std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> TryReadInPlace(
    TReader AReader, const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    auto Info = std::make_unique<TRecord>();
    if (!AReader(AText, ARange, *Info, ALast)) return nullptr;
    return Info;
}

// A meter begins with its numerator, an integer (an optional "-" and digits).
bool CanStartMeter(QChar C)
{
    return C == u'-' || ABC_Scan_IsDigit(C);
}

// A note begins with its pitch part (an accidental, a digit, a drum note or a chord), an arc start
// or a braced group; ABC_SymbolNote_Parse fails at once on any other first character.
bool CanStartNote(QChar C)
{
    switch (C.unicode()) {
    case u'#':
    case u'b':
    case u'x':
    case u'X':
    case u'[':
    case u'(':
    case u'{':
        return true;
    default:
        return ABC_Scan_IsDigit(C);
    }
}

bool ReadQuotedText(const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Text &AInfo, int32_t &ALast)
{
    return ABC_SymbolText_Parse(AText, ARange, true, ALast, AInfo);
}

} // namespace

std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> ABC_SymbolCommon_ParseSymbol(
    const QString &AText, const TRkRange &ARange, int32_t &ALast)
{
    ALast = -1;
    std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Info;
    // The first character rules out the meter and the note for most symbols, which spares their
    // records (the note's is a heap block) where they could not read anyway.
    const QChar First = ABC_Scan_CharAt(AText, ARange.StartIndex);
    // A meter is tried before a note, so that "3/4" is not read as the note 3.
    if (CanStartMeter(First)
        && (Info = TryRead<TrecNbx4ABCParseInfo_Meter>(ABC_SymbolMeter_Parse, AText, ARange, ALast)))
        return Info;
    if (CanStartNote(First)
        && (Info = TryReadInPlace<TrecNbx4ABCParseInfo_Note>(ABC_SymbolNote_Parse, AText, ARange, ALast)))
        return Info;
    if ((Info = TryRead<TrecNbx4ABCParseInfo_Barline>(ABC_SymbolBarline_Parse, AText, ARange, ALast))) return Info;
    if ((Info = TryRead<TrecNbx4ABCParseInfo_AccompMarker>(ABC_SymbolAccompMarker_Parse, AText, ARange, ALast)))
        return Info;
    if ((Info = TryRead<TrecNbx4ABCParseInfo_Text>(ReadQuotedText, AText, ARange, ALast))) return Info;
    if ((Info = TryRead<TrecNbx4ABCParseInfo_Return>(ABC_SymbolReturn_Parse, AText, ARange, ALast))) return Info;
    ALast = -1;
    return nullptr;
}
