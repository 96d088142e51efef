#pragma once
// Symbol objects made from the parse records of the voice: the score buffer and the temporary voice
// read the voice text into parse records (Nbx4.ABC.Voice*) and turn each one into the symbol of its
// kind here. Each creator yields nullptr unless the record is valid and of its own kind (the
// header's aType), so a caller may hand any parse record of the voice to the creator its type names.
// (The text symbol's creator lives with the text symbol.)

#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.Symbol.AccompMarker.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Common.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Symbol.Return.h"

#include <QString>

#include <memory>

// ---- Notes
// The note record of a note parse record: the default record, then its duration, its pitches (the
// main note and the chord, sorted), its grace pitches (the pitches after ";" in the grace group are
// not used) and its control options.
void ToSymbolRecNote(const TrecNbx4ABCParseInfo_Note &AInfo, TrecNbx4SymbolNote &ANote);
// The whole text (as the range) read as one note from its first character; False when no note reads
// there. Text after the note is not looked at.
bool ABC_SymbolNote_TextToSymbolRec(const QString &AText, TrecNbx4SymbolNote &ANote);
// A note symbol (pitNote), which also receives the arc starts, the arc-end count and the
// articulations written on the note (its ABCAttachmentsInfo).
std::unique_ptr<TNbx4Symbol> ABC_SymbolNote_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo);

// ---- The other basic symbols of the voice
// A barline symbol (pitBarline); its ABCAttachmentsInfo receives the volta flag and text.
std::unique_ptr<TNbx4Symbol> ABC_SymbolBarline_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo);
// An accompaniment-marker symbol (pitAccompMarker), with Scale 1.0.
std::unique_ptr<TNbx4Symbol> ABC_SymbolAccompMarker_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo);
// A meter symbol (pitMeter), with Scale 1.0.
std::unique_ptr<TNbx4Symbol> ABC_SymbolMeter_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo);
// A Return symbol (pitReturn).
std::unique_ptr<TNbx4Symbol> ABC_SymbolReturn_CreateSymbol(const TrecNbx4ABCParseInfo_SymbolHeader *AInfo);
