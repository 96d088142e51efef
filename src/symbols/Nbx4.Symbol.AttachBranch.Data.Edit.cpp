// Edits of a temporary voice's melody text: note digits and drum notes, durations and underlines,
// and tuplet brackets. Each computes replacements of the text the data was built from (positions in
// ABCText_Voice) and changes nothing; the caller applies them and builds the voice again.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

const TNbx4SymbolNote *NoteOf(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

} // namespace

bool TrecNbx4AttachBranchData::_AllIsNote(const TRkRange &ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I)
        if (!Basic_IsNote(I)) return false;
    return true;
}

// ---- Pitches ------------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanChangeNote_Digit(
    int32_t ABasicIndex, TNbx4Digit ANewDigit, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (Basic_IsEmpty() || ANewDigit >= DigitHide) return false;
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ABasicIndex));
    if (!Note) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Note);
    if (!Pitches.IsValid()) return false;
    TrecNbx4Pitch P = Note->GetMainNotePitch();
    P.Digit = ANewDigit;
    P.Octave = 0;
    P.DrumPitch.SetToDefault();
    AItem.Initialize(Pitches, ABC_DataToText_Pitch(P));
    return !AItem.IsInvalid();
}

bool TrecNbx4AttachBranchData::CanChangeNoteToDrum(
    int32_t ANote, char16_t ADrumChar, TrecNbx4ABCTextReplaceItem &AItem, bool bUseCoreFont) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ANote));
    if (!Note) return false;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(Note);
    if (!Pitches.IsNonEmpty()) return false;
    TrecNbx4Pitch P;
    P.Initialize_ToDrumPitch(ADrumChar, bUseCoreFont);
    AItem.Initialize(Pitches, ABC_DataToText_Pitch(P));
    return !AItem.IsInvalid();
}

bool TrecNbx4AttachBranchData::CanConvertNoteToDrum_Range(
    const TRkRange &ABasicIndexRange, const QString &ADrumString, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || ADrumString.isEmpty()) return false;
    int32_t NoteIndex = 0;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        if (!Basic_IsNote(I)) continue;
        const char16_t C = NoteIndex < ADrumString.size() ? ADrumString[NoteIndex].unicode() : u'/';
        ++NoteIndex;
        TrecNbx4ABCTextReplaceItem Item;
        Item.SetToInvalid();
        if (C == u'X' || C == u'x' || C == 0)
            CanChangeNote_Digit(I, DigitDrum, Item);
        else if (C == u' ' || C == u'/')
            continue;
        else if (C == u'0')
            CanChangeNote_Digit(I, Digit0, Item);
        else
            CanChangeNoteToDrum(I, C, Item, false);
        ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

// ---- Durations ----------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanChangeNote_SetDuration(
    int32_t ANote, TNbx4Duration ANewDuration, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TNbx4SymbolNote *Note = NoteOf(Basic_GetSymbol(ANote));
    if (!Note) return false;
    const TRkRange Duration = GetABCTextRangeForNote_Duration(Note);
    if (!Duration.IsValid()) return false;
    AItem.Initialize(Duration, DurationToABCText(ANewDuration));
    return !AItem.IsInvalid(); // a plain quarter that stays one changes nothing
}

bool TrecNbx4AttachBranchData::CanSetUnderline_Range(
    const TRkRange &ABasicIndexRange, int32_t ACount, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange)) return false;
    const TNbx4Duration Duration = DurationFromUnderlineCount(ACount);
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I) {
        TrecNbx4ABCTextReplaceItem Item;
        if (CanChangeNote_SetDuration(I, Duration, Item)) ABC_TextReplaceItems_Add(AItems, Item);
    }
    return !AItems.empty();
}

// ---- Tuplets ------------------------------------------------------------------------------------------

bool TrecNbx4AttachBranchData::CanAddTupletArc_Range(
    const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems, int32_t ATupletNumber) const
{
    AItems.clear();
    if (!_AllIsNote(ABasicIndexRange) || ABasicIndexRange.Length < 2 || ABasicIndexRange.Length > 20) return false;
    const int32_t Number = std::clamp(ATupletNumber < 0 ? ABasicIndexRange.Length : ATupletNumber, 2, 20);
    const TRkRange Starts = GetABCTextRangeForNote_ArcStartings(Basic_GetSymbol(ABasicIndexRange.StartIndex));
    const TRkRange Ends = GetABCTextRangeForNote_ArcEndings(Basic_GetSymbol(ABasicIndexRange.GetEndIndex()));
    if (!Starts.IsValid() || !Ends.IsValid()) return false;
    TrecNbx4ABCTextReplaceItem Open, Close;
    Open.InitializeForInsert(Starts.StartIndex, QStringLiteral("{(%1}").arg(Number));
    Close.InitializeForInsert(Ends.StartIndex + Ends.Length, QStringLiteral(")"));
    ABC_TextReplaceItems_InitializeToTwo(AItems, Open, Close);
    return AItems.size() == 2;
}
