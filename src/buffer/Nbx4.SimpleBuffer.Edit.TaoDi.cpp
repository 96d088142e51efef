// Ocarina fingering marks: adding a mark at every note of the selection from the chart of the
// ocarina kind, and deleting, recolouring and stepping the marks there. A note's marks are the
// fingering marks among its attached symbols; every mark is one line of .Attachments.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.TaoDi.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// Digit heights between the note's anchor and the foot of the mark's column: clear of an
// accidental or an octave dot over the digit.
constexpr float cMarkFootCoefY = 1.6f;

// A deletion that empties a whole line takes the line's break too, so that adding and deleting marks
// leaves no empty lines behind in .Attachments.
void DeleteWholeLines(const QString &AText, TNbx4ABCTextReplaceItems &AItems)
{
    for (TrecNbx4ABCTextReplaceItem &Item : AItems) {
        if (!Item.NewText.isEmpty() || Item.TextRange.IsInvalidOrEmpty()) continue;
        const int32_t Start = Item.TextRange.StartIndex;
        const int32_t End = Item.TextRange.GetEndIndex() + 1;
        const bool bLineStart = Start == 0 || AText[Start - 1] == u'\r' || AText[Start - 1] == u'\n';
        if (!bLineStart || End >= AText.size() || AText[End] != u'\r') continue;
        Item.TextRange.Length += (End + 1 < AText.size() && AText[End + 1] == u'\n') ? 2 : 1;
    }
}

} // namespace

// ---- Queries ------------------------------------------------------------------------------------------

TNbx4IntegerArray TNbx4SimpleBuffer::TaoDi_GetAttachIndexes(int32_t ABasicIndex) const
{
    TNbx4IntegerArray Result;
    if (!Basic_CheckIndex(ABasicIndex)) return Result;
    for (int32_t AttachIndex : BasicBuffer[ABasicIndex]->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
        if (Attach_IsAttachText_TaoDi(AttachIndex)) Result.push_back(AttachIndex);
    return Result;
}

bool TNbx4SimpleBuffer::TaoDi_GetSemitones(int32_t ABasicIndex, TNbx4TaoDiFinger AFinger, int32_t &ASemitones) const
{
    ASemitones = 0;
    if (!Basic_CheckIndex(ABasicIndex) || !BasicBuffer[ABasicIndex]->IsNote()) return false;
    const auto *Note = static_cast<const TNbx4SymbolNote *>(BasicBuffer[ABasicIndex].get());
    if (!Note->Is1To7()) return false;
    // The MIDI note of the main pitch as playback has it: in the key in force at the note, with the
    // accidentals written earlier in its measure.
    const auto &Midi = Note->CalcInfo.MidiNotes;
    const TNbx4PitchArray Pitches = Note->GetPitches();
    if (Midi.empty() || Midi.size() != Pitches.size()) return false;
    const int32_t Main = std::max(0, Pitches_IndexOf(Pitches, Note->SymbolRec.GetMainNotePitch()));
    int32_t Sounding = int32_t(Midi[Main]);
    const int32_t Key = TaoDi_GetKeyOfFinger(AFinger);
    if (Key >= 0) Sounding += Key - Note->CalcInfo.Key;
    ASemitones = Sounding - TaoDi_AllCoveredMidiNote;
    return true;
}

// ---- Deleting, colouring and stepping ------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanDeleteTaoDi_FromBasicIndex(int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (int32_t AttachIndex : TaoDi_GetAttachIndexes(ABasicIndex)) {
        TNbx4ABCTextReplaceItems Items;
        if (CanDeleteAttachSymbol(AttachIndex, Items)) ABC_TextReplaceItems_AddRange(AItems, Items);
    }
    DeleteWholeLines(FABCBuffer->GetABCText(), AItems);
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::CanDeleteTaoDi_FromRange(const TRkRange &ABasicIndexRange, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange_Items(
        ABasicIndexRange,
        [this](int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AList) {
            return CanDeleteTaoDi_FromBasicIndex(ABasicIndex, AList);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanDeleteTaoDi_FromSelection(TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty()) return false;
    return CanDeleteTaoDi_FromRange(GetBasicIndexRangeFromSelection(true), AItems);
}

bool TNbx4SimpleBuffer::CanChangeTaoDiColor_FromBasicIndex(
    int32_t ABasicIndex, TGPColor NewColor, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    for (int32_t AttachIndex : TaoDi_GetAttachIndexes(ABasicIndex))
        if (CanChangeColor_AttachText(AttachIndex, NewColor, AItem)) return true;
    AItem.SetToInvalid();
    return false;
}

bool TNbx4SimpleBuffer::CanChangeTaoDiColor_FromRange(
    const TRkRange &ABasicIndexRange, TGPColor NewColor, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange(
        ABasicIndexRange,
        [this, NewColor](int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) {
            return CanChangeTaoDiColor_FromBasicIndex(ABasicIndex, NewColor, AItem);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanChangeTaoDiColor_FromSelection(
    TGPColor NewColor, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty()) return false;
    return CanChangeTaoDiColor_FromRange(GetBasicIndexRangeFromSelection(true), NewColor, AItems);
}

bool TNbx4SimpleBuffer::CanChangeTaoDi_FromBasicIndex(
    int32_t ABasicIndex, TNbx4InlineChangeAction AAction, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    for (int32_t AttachIndex : TaoDi_GetAttachIndexes(ABasicIndex)) {
        TrecNbx4ABCTextReplaceItem Item;
        if (!CanInlineEditAttachText(AttachIndex, AAction, Item)) continue;
        ABC_TextReplaceItems_Add(AItems, Item);
        return !AItems.empty();
    }
    return false;
}

bool TNbx4SimpleBuffer::CanChangeTaoDi_FromRange(
    const TRkRange &ABasicIndexRange, TNbx4InlineChangeAction AAction, TNbx4ABCTextReplaceItems &AItems) const
{
    return Edit_ForEachInRange_Items(
        ABasicIndexRange,
        [this, AAction](int32_t ABasicIndex, TNbx4ABCTextReplaceItems &AList) {
            return CanChangeTaoDi_FromBasicIndex(ABasicIndex, AAction, AList);
        },
        AItems);
}

bool TNbx4SimpleBuffer::CanChangeTaoDi_FromSelection(
    TNbx4InlineChangeAction AAction, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty()) return false;
    return CanChangeTaoDi_FromRange(GetBasicIndexRangeFromSelection(true), AAction, AItems);
}

// ---- Adding -----------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::CanAddTaoDi_FromSelection_Auto(TNbx4ABCTextReplaceItems &AItems,
    TrecNbx4Selection &NewSelection, TNbx4TaoDiStyle AStyle, TNbx4TaoDiFinger AFinger) const
{
    AItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty()) return false;
    const TRkRange Range = GetBasicIndexRangeFromSelection(true);
    if (!Edit_RangePrecondition(Range)) return false;

    // The mark stands as a column over the note, its foot a little above the note's anchor.
    const float Length = TaoDi_GetMarkLength(AStyle);
    const TGPPointF OffsetCoef {0.0f, -(cMarkFootCoefY + DocOptions_LengthToCoefY(Length / 2.0f))};

    std::vector<TNbx4ABCBuffer::TrecNbx4SectionItemEdit> Edits;
    TNbx4ABCTextReplaceItems Deletes;
    for (int32_t i = Range.StartIndex; i <= Range.GetEndIndex(); ++i) {
        int32_t Semitones = 0;
        TNbx4TaoDiHoles Holes = 0;
        if (!TaoDi_GetSemitones(i, AFinger, Semitones) || !TaoDi_GetFingering(AStyle, Semitones, Holes)) continue;
        TrecNbx4SectionItem_Attachments Value;
        Value.SetToDefaultForText();
        Value.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(i);
        if (!Value.Header.HorzLocation.IsValid()) continue;
        Value.Header.OffsetCoef = OffsetCoef;
        Value.Text.FontUsage = fuAttachText1;
        Value.Text.SetABCTextFromEscapedText(TaoDi_GetMarkText(AStyle, Holes));
        Value.Text.Transform.FromRotateAngle(TaoDi_MarkRotateAngle);
        Value.Text.Ocupy.Add(atotUp);

        // The note's first mark is rewritten in its line and the others go; when the first one's line
        // cannot be rewritten it goes too and the new mark is added as a new line.
        TNbx4ABCBuffer::TrecNbx4SectionItemEdit Edit {Value.ToABCText(), TRkRange()};
        const TNbx4IntegerArray Marks = TaoDi_GetAttachIndexes(i);
        for (std::size_t m = 0; m < Marks.size(); ++m) {
            if (m == 0 && !Attachments_IsCutOnReading(Marks[m])) {
                const TRkRange Line = GetABCTextRangeFromAttachIndex(Marks[m], TGPPointF {0.0f, 0.0f});
                if (Line.IsNonEmpty()) {
                    Edit.ReplaceRange = Line;
                    continue;
                }
            }
            TNbx4ABCTextReplaceItems Items;
            if (CanDeleteAttachSymbol(Marks[m], Items)) ABC_TextReplaceItems_AddRange(Deletes, Items);
        }
        DeleteWholeLines(FABCBuffer->GetABCText(), Deletes);
        Edits.push_back(Edit);
    }
    if (Edits.empty()) return false;
    AItems = FABCBuffer->SectionItems_EditItems(astAttachments, Edits);
    ABC_TextReplaceItems_AddRange(AItems, Deletes);
    return !AItems.empty();
}
