// Rhythm patterns of runs of notes: the pattern of a range of notes among those of its beat unit,
// and the notes at the caret or selection rewritten in every pattern that fits them.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.DVGroup.h"

bool TNbx4SimpleBuffer::GetDVGroupInfo_Range(const TRkRange &ABasicIndexRange, bool bAllNotesMustBe4th,
    bool bStartAtFullBeat, TNbx4UCDV &AUCDV, TNbx4DurationArray &ADurationArray, TNbx4PitchArrays &APitchesArray,
    std::vector<int32_t> &AAllDVGroupItems, int32_t &ADVGroupItemIndex) const
{
    (void)bAllNotesMustBe4th; // accepted for the callers' symmetry; the range is taken as it is
    ADurationArray.clear();
    APitchesArray.clear();
    AAllDVGroupItems.clear();
    ADVGroupItemIndex = -1;
    AUCDV = dvgiuc4th;
    if (!Basic_CheckIndex(ABasicIndexRange) || !_AllIsNote(ABasicIndexRange)) return false;
    if (bStartAtFullBeat && !BasicBuffer[ABasicIndexRange.StartIndex]->CalcInfo.DV.bAtFullBeat_Before) return false;
    if (!GetPitchesAndDuration_Range(ABasicIndexRange, APitchesArray, ADurationArray)) return false;

    AUCDV = GetUCDV(ABasicIndexRange.StartIndex);
    const TNbx4DVGroupItems &Catalogue = Nbx4Globals().DVGroupItems();
    int32_t OftenItemCount = 0;
    Catalogue.FindItems(AUCDV, static_cast<int32_t>(ADurationArray.size()), AAllDVGroupItems, OftenItemCount);
    if (AAllDVGroupItems.empty()) return false;
    for (std::size_t i = 0; i < AAllDVGroupItems.size(); ++i) {
        if (Catalogue.GetItem(AAllDVGroupItems[i]).SameWith(AUCDV, ADurationArray)) {
            ADVGroupItemIndex = static_cast<int32_t>(i);
            break;
        }
    }
    return true;
}

// A run found at the caret has met the full-beat rule already; a selection is taken wherever it
// starts, as the command that applies a pattern to it takes it.
bool TNbx4SimpleBuffer::GetABCTextArrayForDVGroup_CaretOrSelection(
    bool bAllNotesMustBe4th, bool bStartAtFullBeat, QStringList &ATexts, std::vector<int32_t> &AItemIndexes) const
{
    ATexts.clear();
    AItemIndexes.clear();
    const TRkRange Run = GetNoteRangeForDVGroup_CaretOrSelection(bAllNotesMustBe4th, bStartAtFullBeat);
    if (Run.IsInvalidOrEmpty()) return false;

    TNbx4UCDV UCDV = dvgiuc4th;
    TNbx4DurationArray Durations;
    TNbx4PitchArrays Pitches;
    std::vector<int32_t> Items;
    int32_t ItemIndex = -1;
    const bool bFullBeat = bStartAtFullBeat && InternalStatus.Selection.IsEmpty();
    if (!GetDVGroupInfo_Range(Run, bAllNotesMustBe4th, bFullBeat, UCDV, Durations, Pitches, Items, ItemIndex))
        return false;

    const TNbx4DVGroupItems &Catalogue = Nbx4Globals().DVGroupItems();
    for (const int32_t Index : Items) {
        ATexts << GetABCTextFromPitchesArrayAndDurationArray(Pitches, Catalogue.GetItem(Index).ToDurationArray());
        AItemIndexes.push_back(Index);
    }
    return true;
}
