#pragma once
// The catalogue of rhythm patterns (DV groups): the durations of the notes that fill one beat, or a
// short run of beats, under one beam, for the three beat units of a meter. The editor recognises
// the pattern of a run of notes with it, and steps a run through the patterns with as many notes.
//
// The catalogue is built from pattern strings such as "4th,2Notes,1/8,TupletNo,Prt0,1,1": beat
// unit, note count, counting unit, tuplet flag, priority, then each note's length in counting units.

#include "Nbx4.Basic.Common.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The unit in which a pattern's note lengths are counted: DV 0.5, 0.25, 0.125.
enum TNbx4DVGroupItem_MinDV : uint8_t
{
    dvgiut8th,
    dvgiut16th,
    dvgiut32th
};

// 0 .. 9 rank the preferred patterns (0 first); 10 is the lowest priority, that of all others.
using TNbx4DVGroupItem_Priority = uint8_t;
inline constexpr TNbx4DVGroupItem_Priority DVGroupItem_PriorityLowest = 10;

struct TrecNbx4DVGroupItem
{
    TNbx4UCDV UCDV = dvgiuc4th;
    TNbx4DVGroupItem_MinDV MinDV = dvgiut16th;
    bool bTuplet = false;
    TNbx4DVGroupItem_Priority Priority = DVGroupItem_PriorityLowest;
    std::vector<int32_t> Data; // each note's length in units of MinDV; its size is the note count

    // Reads a pattern string; on failure the item is the default item and the result False.
    bool FromString(const QString &AText);
    void Initialize(TNbx4UCDV AUCDV, TNbx4DVGroupItem_MinDV AMinDV, TNbx4DVGroupItem_Priority APriority, bool AbTuplet,
        const std::vector<int32_t> &AData);
    void SetToDefault();
    void SetToInvalid(); // the default item
    bool PriorityIsLowest() const;

    int32_t GetNoteCount() const;
    bool IsValid() const; // at least one note, whatever the total length
    float GetDV_MinDV() const;
    // The note's DV; 1 for an invalid item or an index outside the notes.
    float GetDV_FromIndex(int32_t AIndex) const;
    float GetDV_TotalDV() const;
    // The duration whose DV is the note's; sd4th when none is.
    TNbx4Duration GetDuration_FromIndex(int32_t AIndex) const;
    TNbx4DurationArray ToDurationArray() const;

    // Same beat unit, counting unit, tuplet flag and note lengths (the priority is not compared).
    bool SameWith(const TrecNbx4DVGroupItem &AOther) const;
    bool SameWith(TNbx4UCDV AUCDV, int32_t ANoteCount) const;
    bool SameWith(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) const;
};

class TNbx4DVGroupItems
{
public:
    // The built-in catalogue: the patterns of the beat units 8th, 4thDot, 4th in this order, each by
    // note count. bOldToggleOrder changes the priorities of six patterns, nothing else, so an index
    // names the same pattern in both orders. Throws ENbx4Error "TNbx4DVGroupItem.FromString Failed."
    // when a built-in string does not parse and "TNbx4DVGroupItems.Check failed." when Check fails.
    TNbx4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder);
    // A catalogue of the given pattern strings, in their order, with the same faults.
    explicit TNbx4DVGroupItems(const QStringList &APatternStrings);

    // The built-in pattern strings in catalogue order.
    static QStringList BuiltInPatternStrings(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder);

    bool bIncludeSingleNoteItems = false;
    bool bOldToggleOrder = false;

    // Every item is valid and no two are the same pattern.
    bool Check() const;
    int32_t GetItemsCount_All() const;
    // A copy; the default item for an index outside the catalogue.
    TrecNbx4DVGroupItem GetItem(int32_t AIndex) const;
    // Over the items of the beat unit: the smallest note count (999 without items) and the largest
    // (0 without items).
    int32_t GetMinNoteCount(TNbx4UCDV AUCDV) const;
    int32_t GetMaxNoteCount(TNbx4UCDV AUCDV) const;
    // The first item of the beat unit with these durations; -1 when none. The second form reads the
    // durations backwards.
    int32_t IndexOf(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) const;
    int32_t IndexOf_Invert(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) const;
    // The items of the beat unit with that many notes: the prioritised ones by ascending priority
    // (AOftenItemCount of them), then those of the lowest priority in catalogue order.
    void FindItems(TNbx4UCDV AUCDV, int32_t ANoteCount, std::vector<int32_t> &AIndexes, int32_t &AOftenItemCount) const;
    // The first prioritised item of the beat unit with that many notes; -1 when there is none.
    int32_t GetDefaultItemIndexWhenToggle(TNbx4UCDV AUCDV, int32_t ANoteCount) const;
    // The next pattern for a run of notes with the given durations: the one after the run's own
    // pattern in the cycle of the prioritised patterns (or of all, unless bToggleBetweenOfenItemsOnly),
    // the default one when the run has no pattern or its pattern is not in the cycle. Without a
    // pattern the run must be plain quarters, unless bForce. False, and both indexes -1, when there
    // is nothing to step to.
    bool Toggle(TNbx4UCDV AUCDV, const TNbx4DurationArray &AOldDurationArray, int32_t &ANewItemIndex,
        int32_t &AOldItemIndex, bool bForce, bool bToggleBetweenOfenItemsOnly) const;

private:
    void AddFromStrings(const QStringList &APatternStrings);

    std::vector<TrecNbx4DVGroupItem> FItems;
};
