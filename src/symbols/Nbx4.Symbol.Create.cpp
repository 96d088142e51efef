/*
 * Turns parse records of the voice into symbol objects. A shared check first confirms the record's
 * validity and type and yields it as its concrete struct; the creator then builds a symbol from
 * its value and returns ownership. For notes the value goes through one conversion, which the text
 * reader uses too, so both give equal note records. What belongs to a note's or barline's
 * attachments is no part of that conversion and is written onto the finished symbol.
 */
#include "Nbx4.Symbol.Create.h"

namespace {

// The record of the kind, or nullptr when the parse record is not a valid one of that kind.
template <typename TInfo>
const TInfo *ParseInfoOf(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo, TNbx4ABCParseInfoType AType)
{
    if (!AInfo || !AInfo->IsValid() || AInfo->aType != AType) return nullptr;
    // The cast yields nullptr too when the object's class does not fit its type tag, so callers
    // have one result to test.
    return dynamic_cast<const TInfo *>(AInfo);
}

} // namespace

void ToSymbolRecNote(const TrecNbx4ABCParseInfo_Note &AInfo, TrecNbx4SymbolNote &ANote)
{
    // The reset has to come first: it clears what a reused record still holds, and placed later it
    // would wipe the values set below.
    ANote.SetToDefault();
    ANote.SetDuration(AInfo.Duration.Value);
    ANote.SetPitches_Main(AInfo.Pitches.Value, true);
    ANote.SetGrace(AInfo.Grace.Value);
    ANote.ControlOptions = AInfo.ControlOptions.Value;
}

bool ABC_SymbolNote_TextToSymbolRec(const QString &AText, TrecNbx4SymbolNote &ANote)
{
    TrecNbx4ABCParseInfo_Note Info;
    int32_t Last = -1;
    // On failure ANote is left untouched, so the caller's earlier content survives. The end
    // position in Last is dropped.
    if (!ABC_SymbolNote_Parse(AText, TRkRange::Create(0, int32_t(AText.size())), Info, Last)) return false;
    ToSymbolRecNote(Info, ANote);
    return true;
}

std::unique_ptr<TNbx4Symbol> ABC_SymbolNote_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo)
{
    const auto *Info = ParseInfoOf<TrecNbx4ABCParseInfo_Note>(AInfo, pitNote);
    if (!Info) return nullptr;
    TrecNbx4SymbolNote Rec;
    ToSymbolRecNote(*Info, Rec);
    auto Symbol = std::make_unique<TNbx4SymbolNote>(std::move(Rec));
    // A reference into the new symbol, so the lines below fill the symbol itself and not a copy.
    TrecNbx4ABCArcsInfo &Arcs = Symbol->ABCAttachmentsInfo.ArcInfo;
    Arcs.ArcStartings = Info->ArcStartings.Value;
    Arcs.ArcEndings = Info->ArcEndings.Value;
    // The counts are taken from the values just stored, so they come after them: two starts and
    // one end give 2 and 1.
    Arcs.ArcStartCount_Copy = int32_t(Arcs.ArcStartings.size());
    Arcs.ArcEndCount_Copy = Arcs.ArcEndings;
    Symbol->ABCAttachmentsInfo.Articulations = Info->Articulations.Value;
    return Symbol;
}

std::unique_ptr<TNbx4Symbol> ABC_SymbolBarline_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo)
{
    const auto *Info = ParseInfoOf<TrecNbx4ABCParseInfo_Barline>(AInfo, pitBarline);
    if (!Info) return nullptr;
    auto Symbol = std::make_unique<TNbx4SymbolBarline>(Info->Value);
    const TrecNbx4BarlineAttachments_FangZi &FangZi = Info->Value.FangZi;
    Symbol->ABCAttachmentsInfo.FangZiInfo.Initialize(FangZi.bWithFangZi, FangZi.FangZiText);
    return Symbol;
}

std::unique_ptr<TNbx4Symbol> ABC_SymbolAccompMarker_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo)
{
    const auto *Info = ParseInfoOf<TrecNbx4ABCParseInfo_AccompMarker>(AInfo, pitAccompMarker);
    if (!Info) return nullptr;
    TrecNbx4SymbolAccompMarker Rec = Info->Value;
    // The parse record is const, so the scale is set on a copy; a scale it carries does not reach
    // the symbol.
    Rec.Scale = 1.0f;
    return std::make_unique<TNbx4SymbolAccompMarker>(Rec);
}

std::unique_ptr<TNbx4Symbol> ABC_SymbolMeter_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo)
{
    const auto *Info = ParseInfoOf<TrecNbx4ABCParseInfo_Meter>(AInfo, pitMeter);
    if (!Info) return nullptr;
    TrecNbx4SymbolMeter Rec = Info->Value;
    Rec.Scale = 1.0f;
    return std::make_unique<TNbx4SymbolMeter>(Rec);
}

std::unique_ptr<TNbx4Symbol> ABC_SymbolReturn_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo)
{
    const auto *Info = ParseInfoOf<TrecNbx4ABCParseInfo_Return>(AInfo, pitReturn);
    if (!Info) return nullptr;
    return std::make_unique<TNbx4SymbolReturn>(Info->Value);
}
