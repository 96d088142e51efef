// Editing basic symbols by dialog: the edit kind and value record a symbol dialog returns, turned
// into replacements of the voice text. Every kind goes through the base of added, changed and
// removed symbols (_CanEditSymbol, Nbx4.SimpleBuffer.Edit.Insert.cpp), so an added symbol is placed
// like any other and the attachments of later symbols move with it.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Symbol.Barline.h"

namespace {

// The meters the voice reads back as a meter: numerator 0..99 over denominator 1..9. Others would
// be written and read as notes.
bool IsMeterTheVoiceReads(const TrecNbx4Meter &AMeter)
{
    return AMeter.FenZi >= 0 && AMeter.FenZi <= 99 && AMeter.FenMu >= 1 && AMeter.FenMu <= 9;
}

} // namespace

bool TNbx4SimpleBuffer::CanEditNote(TNbx4SymbolEditType AEditType, int32_t ABasicIndex, const QString &NewValue_ABCText,
    TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ABasicIndex < 0 || !ABC_SymbolNote_TextIsOneNote(NewValue_ABCText)) return false;
    switch (AEditType) {
    case setAdd:
        // As a typed note: by the placement rule, with the later attachments moved on.
        return _CanEditSymbol(setAdd, ABasicIndex, NewValue_ABCText, AItems);
    case setChange:
        return Basic_IsNote(ABasicIndex) && _CanEditSymbol(setChange, ABasicIndex, NewValue_ABCText, AItems);
    case setRemove:
        return Basic_IsNote(ABasicIndex) && _CanEditSymbol(setRemove, ABasicIndex, QString(), AItems);
    }
    return false;
}

bool TNbx4SimpleBuffer::CanEditSymbol_Barline(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    TNbx4SymbolElementEditTypes_Barline SymbolElementEditType, const TrecNbx4SymbolBarline &Value,
    TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ABasicIndex < 0) return false;
    if (AEditType == setAdd) return CanEditSymbol_Barline_Add(ABasicIndex, Value, AItems);
    if (AEditType != setChange && AEditType != setRemove) return false;
    const auto *Own = dynamic_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(ABasicIndex));
    if (!Basic_IsBarline(ABasicIndex) || !Own) return false;
    TrecNbx4SymbolBarline Rec = Value;
    if (!SymbolElementEditType.IsEmpty()) {
        Rec = Own->SymbolRec;
        if (SymbolElementEditType.Include(seetbBarlineStyle)) Rec.BarlineStyle = Value.BarlineStyle;
        if (SymbolElementEditType.Include(seetbControlOptions)) Rec.ControlOptions = Value.ControlOptions;
        if (SymbolElementEditType.Include(seetbFangZi)) Rec.FangZi = Value.FangZi;
    }
    return _CanEditSymbol(AEditType, ABasicIndex, Rec.ToABCText(false), AItems);
}

bool TNbx4SimpleBuffer::CanEditSymbol_AccompMarker(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    const TrecNbx4SymbolAccompMarker &Value, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ABasicIndex < 0) return false;
    if (AEditType != setAdd && !Basic_IsAccompMarker(ABasicIndex)) return false;
    return _CanEditSymbol(AEditType, ABasicIndex, Value.ToABCText(AEditType == setAdd), AItems);
}

bool TNbx4SimpleBuffer::CanEditSymbol_Meter(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    const TrecNbx4SymbolMeter &NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ABasicIndex < 0) return false;
    if (AEditType != setAdd && !Basic_IsMeter(ABasicIndex)) return false;
    // A removal writes nothing, so only what is written must read back.
    if (AEditType != setRemove && !IsMeterTheVoiceReads(NewValue.Meter)) return false;
    return _CanEditSymbol(AEditType, ABasicIndex, NewValue.ToABCText(AEditType == setAdd), AItems);
}

bool TNbx4SimpleBuffer::CanEditSymbol_Meter_Highlight(TNbx4SymbolEditType AEditType, const TrecNbx4SymbolMeter &NewValue,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    if (!Highlight_IsBasic() || !Highlight_IsMeter()) return false;
    if (!CanEditSymbol_Meter(AEditType, Highlight_GetBasicIndex(), NewValue, AItems)) return false;
    NewHighlight.Clear();
    return true;
}

bool TNbx4SimpleBuffer::CanEditSymbol_Text(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    const TrecNbx4SymbolText &NewValue, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ABasicIndex < 0) return false;
    if (AEditType != setAdd && !Basic_IsText(ABasicIndex)) return false;
    QString Text = NewValue.ToABCText(AEditType == setAdd);
    if (AEditType == setChange) {
        // The record does not write the control options: the symbol's own suffix stays.
        const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(ABasicIndex), ttControlOptions);
        if (Options.IsValid() && Options.Length > 0) Text += GetABCText(Options);
    }
    return _CanEditSymbol(AEditType, ABasicIndex, Text, AItems);
}

bool TNbx4SimpleBuffer::CanEditSymbol_Return(TNbx4SymbolEditType AEditType, int32_t ABasicIndex,
    const TrecNbx4SymbolReturn &Value, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (ABasicIndex < 0) return false;
    if (AEditType != setAdd && !Basic_IsReturn(ABasicIndex)) return false;
    if (!_CanEditSymbol(AEditType, ABasicIndex, Value.ToABCText(AEditType == setAdd), AItems)) return false;
    // The new return ends its text line; the next one is indented.
    if (AEditType == setAdd) AItems.front().NewText += QStringLiteral("\r  ");
    return true;
}
