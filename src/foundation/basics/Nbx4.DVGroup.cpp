/*
 * Parses rhythm patterns from strings, keeps them in a catalogue and chooses which pattern follows
 * another when a group of notes is toggled. A constructor fills the catalogue from the built-in
 * table or from given strings: each string becomes an item through FromString, and Check then
 * refuses empty items and duplicates. Items are addressed by their index in the catalogue. Toggle
 * joins the parts: IndexOf finds the current pattern by its durations, FindItems lists the
 * patterns with the same beat and note count by priority, and the next one in that list is the
 * answer.
 */
#include "Nbx4.DVGroup.h"

#include "MyUtils.Range.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Exception.h"

#include <algorithm>
#include <numeric>

// ---- One pattern --------------------------------------------------------------------------------------

namespace {

// Matches one of the keywords at the start of a field, without regard to case, the longest first;
// the keyword must lie inside the field. Text after it is ignored.
bool ReadKeyword(const QString &AText, const TRkRange &AField, const QStringList &AKeywords, int32_t &AIndex)
{
    int32_t Last = -1;
    if (!AField.IsValid()) return false;
    // Taking the longest match is what tells two of the beats apart, since "4th" is also the start
    // of "4thDot".
    return ABC_Scan_MatchLongestKeyword(AText, AField, AKeywords, false, true, AIndex, Last)
        && Last <= AField.GetEndIndex();
}

const QStringList &BeatKeywords()
{
    // The order must match the Beats array in FromString, which is indexed with the position found
    // here.
    static const QStringList K {QStringLiteral("8th"), QStringLiteral("4th"), QStringLiteral("4thDot")};
    return K;
}

const QStringList &NoteCountKeywords()
{
    // The list starts at "0Notes" so that a keyword's position is the note count itself;
    // FromString uses the index as the count without converting it.
    static const QStringList K = [] {
        QStringList L;
        for (int32_t n = 0; n <= 8; ++n) L << QString::number(n) + QStringLiteral("Notes");
        return L;
    }();
    return K;
}

const QStringList &UnitKeywords()
{
    // FromString casts the position straight to TNbx4DVGroupItem_MinDV, so this order must follow
    // the values of that enumeration.
    static const QStringList K {QStringLiteral("1/8"), QStringLiteral("1/16"), QStringLiteral("1/32")};
    return K;
}

const QStringList &TupletKeywords()
{
    // Position 1 means a tuplet; FromString tests for exactly that index.
    static const QStringList K {QStringLiteral("TupletNo"), QStringLiteral("TupletYes")};
    return K;
}

// "Prt0" .. "Prt9" for the priorities 0 .. 9, then "PPPP" for the lowest.
const QStringList &PriorityKeywords()
{
    // The position is cast to TNbx4DVGroupItem_Priority, so "PPPP" at position 10 has to be the
    // value of DVGroupItem_PriorityLowest.
    static const QStringList K = [] {
        QStringList L;
        for (int32_t p = 0; p <= 9; ++p) L << QStringLiteral("Prt") + QString::number(p);
        L << QStringLiteral("PPPP");
        return L;
    }();
    return K;
}

} // namespace

// Reads beat, note count, unit, tuplet flag and priority, then one multiple of the unit for each
// note. "4th,2Notes,1/16,TupletNo,Prt1,3,1" is a quarter-beat pattern of 3/16 and 1/16. The
// members are set only after the whole text has been read, so on failure the item is left in its
// default state and not half filled.
bool TrecNbx4DVGroupItem::FromString(const QString &AText)
{
    SetToDefault();
    const std::vector<TRkRange> Fields
        = ABC_Scan_SplitRange(AText, TRkRange::Create(0, AText.size()), u',', true, true);
    if (Fields.size() < 5) return false;

    int32_t Beat = -1, Count = -1, Unit = -1, Tuplet = -1, Prt = -1;
    if (!ReadKeyword(AText, Fields[0], BeatKeywords(), Beat)) return false;
    if (!ReadKeyword(AText, Fields[1], NoteCountKeywords(), Count)) return false;
    // The five leading fields plus one for each note: "3Notes" needs exactly 8 fields. This ties
    // the declared count to the data, so GetNoteCount can later rely on the size of Data alone.
    if (static_cast<int32_t>(Fields.size()) != Count + 5) return false;
    if (!ReadKeyword(AText, Fields[2], UnitKeywords(), Unit)) return false;
    if (!ReadKeyword(AText, Fields[3], TupletKeywords(), Tuplet)) return false;
    if (!ReadKeyword(AText, Fields[4], PriorityKeywords(), Prt)) return false;

    std::vector<int32_t> Values;
    for (std::size_t i = 5; i < Fields.size(); ++i) {
        int32_t V = 0, Last = -1;
        if (!Fields[i].IsValid() || !ABC_Scan_ReadInteger(AText, Fields[i], V, Last)) return false;
        Values.push_back(V);
    }
    // The beat goes through a table, unlike unit and priority, so it does not depend on the
    // numeric values of TNbx4UCDV.
    static constexpr TNbx4UCDV Beats[] = {dvgiuc8th, dvgiuc4th, dvgiuc4thDot};
    Initialize(Beats[Beat], static_cast<TNbx4DVGroupItem_MinDV>(Unit), static_cast<TNbx4DVGroupItem_Priority>(Prt),
        Tuplet == 1, Values);
    return true;
}

void TrecNbx4DVGroupItem::Initialize(TNbx4UCDV AUCDV, TNbx4DVGroupItem_MinDV AMinDV,
    TNbx4DVGroupItem_Priority APriority, bool AbTuplet, const std::vector<int32_t> &AData)
{
    UCDV = AUCDV;
    MinDV = AMinDV;
    Priority = APriority;
    bTuplet = AbTuplet;
    Data = AData;
}

void TrecNbx4DVGroupItem::SetToDefault()
{
    *this = TrecNbx4DVGroupItem {};
}

void TrecNbx4DVGroupItem::SetToInvalid()
{
    // The default item also serves as the invalid one; there is no separate flag for it.
    SetToDefault();
}

bool TrecNbx4DVGroupItem::PriorityIsLowest() const
{
    return Priority == DVGroupItem_PriorityLowest;
}

int32_t TrecNbx4DVGroupItem::GetNoteCount() const
{
    return static_cast<int32_t>(Data.size());
}

// Validity depends on the notes alone. A "0Notes" string with five fields passes FromString but
// gives an item without notes, which Check then refuses.
bool TrecNbx4DVGroupItem::IsValid() const
{
    return !Data.empty();
}

// The length of one unit, measured in quarter notes: an eighth is 0.5, so a plain quarter is 1.0.
float TrecNbx4DVGroupItem::GetDV_MinDV() const
{
    switch (MinDV) {
    case dvgiut8th:
        return 0.5f;
    case dvgiut16th:
        return 0.25f;
    case dvgiut32th:
        return 0.125f;
    }
    // Reached only when MinDV holds none of the three values above; it is then treated as a
    // sixteenth.
    return 0.25f;
}

// An index out of range yields 1.0, a plain quarter, instead of failing. Otherwise the unit is
// multiplied: unit 1/16 with multiple 3 gives 0.25 * 3 = 0.75, a dotted eighth. The units are
// powers of two, so such small products are exact in float.
float TrecNbx4DVGroupItem::GetDV_FromIndex(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= GetNoteCount()) return 1.0f;
    return GetDV_MinDV() * static_cast<float>(Data[AIndex]);
}

// Adds the multiples as integers and scales once; without notes the result is 0. The total need
// not equal the beat named in the pattern: "4th,2Notes,1/8,TupletNo,Prt2,3,1" gives 0.5 * 4 = 2
// quarters.
float TrecNbx4DVGroupItem::GetDV_TotalDV() const
{
    return GetDV_MinDV() * static_cast<float>(std::accumulate(Data.begin(), Data.end(), 0));
}

// DurationFromDV answers False for DV 1 (it finds sdNone first); a plain quarter is meant then too.
TNbx4Duration TrecNbx4DVGroupItem::GetDuration_FromIndex(int32_t AIndex) const
{
    // The fallback covers more than DV 1: whatever length DurationFromDV turns down is also read
    // as a quarter.
    TNbx4Duration D = sdNone;
    return DurationFromDV(GetDV_FromIndex(AIndex), D) ? D : sd4th;
}

TNbx4DurationArray TrecNbx4DVGroupItem::ToDurationArray() const
{
    TNbx4DurationArray R;
    R.reserve(Data.size());
    for (int32_t i = 0; i < GetNoteCount(); ++i) R.push_back(GetDuration_FromIndex(i));
    return R;
}

// Compares patterns as they are written, leaving out only the priority. Two items that differ just
// in priority are therefore the same, while unit 1/8 with 1,1 and unit 1/16 with 2,2 are different
// although their notes last equally long.
bool TrecNbx4DVGroupItem::SameWith(const TrecNbx4DVGroupItem &AOther) const
{
    return UCDV == AOther.UCDV && MinDV == AOther.MinDV && bTuplet == AOther.bTuplet && Data == AOther.Data;
}

// The coarse test FindItems uses to gather the patterns that can replace each other: same beat,
// same number of notes.
bool TrecNbx4DVGroupItem::SameWith(TNbx4UCDV AUCDV, int32_t ANoteCount) const
{
    return UCDV == AUCDV && GetNoteCount() == ANoteCount;
}

// Compares the resulting durations, so unit, tuplet flag and priority play no part. The sizes are
// compared first, which keeps the index into ADurations in range.
bool TrecNbx4DVGroupItem::SameWith(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) const
{
    if (UCDV != AUCDV || GetNoteCount() != static_cast<int32_t>(ADurations.size())) return false;
    for (int32_t i = 0; i < GetNoteCount(); ++i)
        if (GetDuration_FromIndex(i) != ADurations[i]) return false;
    return true;
}

// ---- The built-in patterns ---------------------------------------------------------------------------

namespace {

// Each pattern with the string of the old toggle order where that differs (only its priority does).
struct TPatternString
{
    const char16_t *Text;
    // Null where Text serves both orders. For two notes on a 4th the current order runs 1/8 1,1;
    // 1/16 3,1; 1/8 3,1; 1/8 1,3; 1/16 1,3. The old order swaps the second with the third and the
    // fourth with the fifth.
    const char16_t *TextOldOrder;
};

// clang-format off
const TPatternString BuiltInPatterns[] = {
    // 8th, 1 note
    {u"8th,1Notes,1/8,TupletNo,Prt0,1", nullptr},
    {u"8th,1Notes,1/8,TupletNo,Prt1,3", nullptr},
    // 8th, 2 notes
    {u"8th,2Notes,1/8,TupletNo,Prt1,2,1", nullptr},
    {u"8th,2Notes,1/8,TupletNo,Prt2,1,2", nullptr},
    {u"8th,2Notes,1/16,TupletNo,Prt0,1,1", nullptr},
    {u"8th,2Notes,1/16,TupletNo,PPPP,3,1", nullptr},
    {u"8th,2Notes,1/16,TupletNo,PPPP,1,3", nullptr},
    {u"8th,2Notes,1/32,TupletNo,PPPP,3,1", nullptr},
    {u"8th,2Notes,1/32,TupletNo,PPPP,1,3", nullptr},
    // 8th, 3 notes
    {u"8th,3Notes,1/8,TupletNo,Prt0,1,1,1", nullptr},
    {u"8th,3Notes,1/16,TupletNo,Prt1,1,1,4", nullptr},
    {u"8th,3Notes,1/16,TupletNo,Prt2,4,1,1", nullptr},
    {u"8th,3Notes,1/16,TupletNo,PPPP,2,1,1", nullptr},
    {u"8th,3Notes,1/16,TupletNo,PPPP,1,1,2", nullptr},
    {u"8th,3Notes,1/32,TupletNo,PPPP,2,1,1", nullptr},
    {u"8th,3Notes,1/32,TupletNo,PPPP,1,1,2", nullptr},
    {u"8th,3Notes,1/32,TupletNo,PPPP,1,2,1", nullptr},
    // 8th, 4 notes
    {u"8th,4Notes,1/16,TupletNo,Prt0,2,2,1,1", nullptr},
    {u"8th,4Notes,1/16,TupletNo,Prt1,1,1,2,2", nullptr},
    {u"8th,4Notes,1/16,TupletNo,Prt2,2,1,1,2", nullptr},
    {u"8th,4Notes,1/16,TupletNo,PPPP,1,1,1,1", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,4,4,3,1", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,4,3,1,4", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,3,1,4,4", nullptr},
    {u"8th,4Notes,1/32,TupletNo,PPPP,1,1,1,1", nullptr},
    // 8th, 5 notes
    {u"8th,5Notes,1/16,TupletNo,Prt0,2,1,1,1,1", nullptr},
    {u"8th,5Notes,1/16,TupletNo,Prt1,1,1,2,1,1", nullptr},
    {u"8th,5Notes,1/16,TupletNo,Prt2,1,1,1,1,2", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,4,2,2,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,4,3,1,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,2,2,4,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,3,1,4,3,1", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,2,2,3,1,4", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,3,1,2,2,4", nullptr},
    {u"8th,5Notes,1/32,TupletNo,PPPP,3,1,3,1,4", nullptr},
    // 8th, 6 notes
    {u"8th,6Notes,1/16,TupletNo,Prt0,1,1,1,1,1,1", nullptr},
    {u"8th,6Notes,1/32,TupletNo,PPPP,1,1,1,1,4,4", nullptr},
    {u"8th,6Notes,1/32,TupletNo,PPPP,4,4,1,1,1,1", nullptr},
    {u"8th,6Notes,1/32,TupletNo,PPPP,4,1,1,1,1,4", nullptr},
    // 4thDot, 1 note
    {u"4thDot,1Notes,1/8,TupletNo,Prt0,3", nullptr},
    // 4thDot, 2 notes
    {u"4thDot,2Notes,1/8,TupletNo,Prt0,2,1", nullptr},
    {u"4thDot,2Notes,1/8,TupletNo,Prt1,1,2", nullptr},
    // 4thDot, 3 notes
    {u"4thDot,3Notes,1/8,TupletNo,Prt0,1,1,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt1,3,1,2", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt2,2,3,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,3,2,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,2,1,3", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,1,2,3", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,PPPP,1,3,2", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt3,4,1,1", nullptr},
    {u"4thDot,3Notes,1/16,TupletNo,Prt4,1,1,4", nullptr},
    {u"4thDot,3Notes,1/32,TupletNo,PPPP,8,3,1", nullptr},
    {u"4thDot,3Notes,1/32,TupletNo,PPPP,3,1,8", nullptr},
    // 4thDot, 4 notes
    {u"4thDot,4Notes,1/16,TupletNo,Prt0,1,1,2,2", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,Prt1,2,1,1,2", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,Prt2,2,2,1,1", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,PPPP,3,1,1,1", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,PPPP,1,3,1,1", nullptr},
    {u"4thDot,4Notes,1/16,TupletNo,PPPP,1,1,3,1", nullptr},
    {u"4thDot,4Notes,1/32,TupletNo,PPPP,4,4,3,1", nullptr},
    {u"4thDot,4Notes,1/32,TupletNo,PPPP,4,3,1,4", nullptr},
    {u"4thDot,4Notes,1/32,TupletNo,PPPP,3,1,4,4", nullptr},
    // 4thDot, 5 notes
    {u"4thDot,5Notes,1/16,TupletNo,Prt0,2,1,1,1,1", nullptr},
    {u"4thDot,5Notes,1/16,TupletNo,Prt1,1,1,2,1,1", nullptr},
    {u"4thDot,5Notes,1/16,TupletNo,Prt2,1,1,1,1,2", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,4,2,2,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,4,3,1,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,2,2,4,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,3,1,4,3,1", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,2,2,3,1,4", nullptr},
    {u"4thDot,5Notes,1/32,TupletNo,PPPP,3,1,3,1,4", nullptr},
    // 4thDot, 6 notes
    {u"4thDot,6Notes,1/16,TupletNo,Prt0,1,1,1,1,1,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,2,2,2,2", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,2,2,3,1,2,2", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,2,2,2,2,3,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,2,2,3,1,3,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,2,2,3,1", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,3,1,2,2", nullptr},
    {u"4thDot,6Notes,1/32,TupletNo,PPPP,3,1,3,1,3,1", nullptr},
    // 4th, 1 note
    {u"4th,1Notes,1/8,TupletNo,Prt0,2", nullptr},
    {u"4th,1Notes,1/8,TupletNo,Prt1,4", nullptr},
    {u"4th,1Notes,1/8,TupletNo,Prt2,6", nullptr},
    {u"4th,1Notes,1/8,TupletNo,Prt3,8", nullptr},
    // 4th, 2 notes
    {u"4th,2Notes,1/8,TupletNo,Prt0,1,1", nullptr},
    {u"4th,2Notes,1/8,TupletNo,Prt2,3,1", u"4th,2Notes,1/8,TupletNo,Prt1,3,1"},
    {u"4th,2Notes,1/8,TupletNo,Prt3,1,3", u"4th,2Notes,1/8,TupletNo,Prt4,1,3"},
    {u"4th,2Notes,1/16,TupletNo,Prt1,3,1", u"4th,2Notes,1/16,TupletNo,Prt2,3,1"},
    {u"4th,2Notes,1/16,TupletNo,Prt4,1,3", u"4th,2Notes,1/16,TupletNo,Prt3,1,3"},
    {u"4th,2Notes,1/16,TupletNo,PPPP,7,1", nullptr},
    {u"4th,2Notes,1/16,TupletNo,PPPP,1,7", nullptr},
    // 4th, 3 notes
    {u"4th,3Notes,1/8,TupletNo,Prt2,1,2,1", nullptr},
    {u"4th,3Notes,1/16,TupletNo,Prt0,2,1,1", nullptr},
    {u"4th,3Notes,1/16,TupletNo,Prt1,1,1,2", nullptr},
    {u"4th,3Notes,1/16,TupletNo,Prt4,1,2,1", u"4th,3Notes,1/16,TupletNo,Prt3,1,2,1"},
    {u"4th,3Notes,1/16,TupletNo,Prt3,6,1,1", u"4th,3Notes,1/16,TupletNo,Prt4,6,1,1"},
    {u"4th,3Notes,1/16,TupletNo,Prt5,1,1,6", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,6,1,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,1,6", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,4,3,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,3,4", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,4,1,3", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,3,1,4", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,3,4,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,4,3", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,14,1,1", nullptr},
    {u"4th,3Notes,1/32,TupletNo,PPPP,1,1,14", nullptr},
    // 4th, 4 notes
    {u"4th,4Notes,1/16,TupletNo,Prt0,1,1,1,1", nullptr},
    {u"4th,4Notes,1/16,TupletNo,Prt1,2,4,1,1", nullptr},
    {u"4th,4Notes,1/16,TupletNo,Prt2,1,1,4,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,1,2,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,1,1,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,2,1,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,1,1,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,4,1,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,1,4,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,Prt3,3,1,2,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,Prt4,2,3,1,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,Prt5,2,2,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,2,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,1,3,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,2,2", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,3,1,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,3,1,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,8,3,1", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,4,8,1,3", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,3,1,8,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,1,3,8,4", nullptr},
    {u"4th,4Notes,1/32,TupletNo,PPPP,2,1,1,12", nullptr},
    // 4th, 5 notes
    {u"4th,5Notes,1/16,TupletNo,Prt0,1,1,4,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt1,2,1,1,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt2,1,1,2,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt3,2,2,1,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,Prt4,2,2,2,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,2,1,2,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,2,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,2,1,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,4,1,1,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,4,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,1,1,4", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,3,1,2,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,3,1,1,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,3,1,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,3,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,2,3,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,1,3,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,3,2,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,3,1,1,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,3,1,1", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,1,3,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,1,1,2,1,3", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,1,1,1,3", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,3,1,8,2,2", nullptr},
    {u"4th,5Notes,1/32,TupletNo,PPPP,2,2,8,3,1", nullptr},
    // 4th, 6 notes
    {u"4th,6Notes,1/32,TupletNo,Prt0,1,1,1,1,2,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt1,2,1,1,1,1,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt2,2,2,1,1,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,1,1,2,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,1,1,2,2,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,1,1,2,1,1,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt3,1,1,1,1,3,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,Prt4,3,1,1,1,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,1,1,8,2,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,1,1,2,8,2,2", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,2,8,2,1,1", nullptr},
    {u"4th,6Notes,1/32,TupletNo,PPPP,2,2,8,1,1,2", nullptr},
    // 4th, 7 notes
    {u"4th,7Notes,1/32,TupletNo,Prt0,1,1,1,1,1,1,2", nullptr},
    {u"4th,7Notes,1/32,TupletNo,Prt1,1,1,1,1,2,1,1", nullptr},
    {u"4th,7Notes,1/32,TupletNo,Prt2,1,1,2,1,1,1,1", nullptr},
    {u"4th,7Notes,1/32,TupletNo,Prt3,2,1,1,1,1,1,1", nullptr},
    // 4th, 8 notes
    {u"4th,8Notes,1/32,TupletNo,Prt0,1,1,1,1,1,1,1,1", nullptr},
};
// clang-format on

bool IsSingleNotePattern(const QString &AText)
{
    // The commas on both sides confine the match to the whole note-count field.
    return AText.contains(QStringLiteral(",1Notes,"));
}

} // namespace

// ---- The catalogue -----------------------------------------------------------------------------------

QStringList TNbx4DVGroupItems::BuiltInPatternStrings(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder)
{
    // Each row gives at most one string and the rows keep their order, so a pattern has the same
    // index in both toggle orders. Leaving out the single-note rows does shift the indexes, so an
    // index is only meaningful for a catalogue built with the same choice.
    QStringList R;
    for (const TPatternString &P : BuiltInPatterns) {
        const QString Text = QString::fromUtf16(AbOldToggleOrder && P.TextOldOrder ? P.TextOldOrder : P.Text);
        if (!AbIncludeSingleNoteItems && IsSingleNotePattern(Text)) continue;
        R << Text;
    }
    return R;
}

TNbx4DVGroupItems::TNbx4DVGroupItems(bool AbIncludeSingleNoteItems, bool AbOldToggleOrder)
    : bIncludeSingleNoteItems(AbIncludeSingleNoteItems)
    , bOldToggleOrder(AbOldToggleOrder)
{
    AddFromStrings(BuiltInPatternStrings(AbIncludeSingleNoteItems, AbOldToggleOrder));
}

TNbx4DVGroupItems::TNbx4DVGroupItems(const QStringList &APatternStrings)
{
    AddFromStrings(APatternStrings);
}

// Takes all strings or throws. As it runs inside the constructors, a bad string means that no
// catalogue comes into being, and the other methods can count on items that have notes and are
// pairwise different.
void TNbx4DVGroupItems::AddFromStrings(const QStringList &APatternStrings)
{
    FItems.reserve(APatternStrings.size());
    for (const QString &S : APatternStrings) {
        TrecNbx4DVGroupItem Item;
        if (!Item.FromString(S)) throw ENbx4Error("TNbx4DVGroupItem.FromString Failed.");
        FItems.push_back(std::move(Item));
    }
    if (!Check()) throw ENbx4Error("TNbx4DVGroupItems.Check failed.");
}

// Compares each pair once. Since SameWith ignores the priority, a pattern listed twice with
// different priorities is refused too; IndexOf returns the first match, so the second entry could
// never be found as the current pattern.
bool TNbx4DVGroupItems::Check() const
{
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (!FItems[i].IsValid()) return false;
        for (std::size_t j = i + 1; j < FItems.size(); ++j)
            if (FItems[i].SameWith(FItems[j])) return false;
    }
    return true;
}

int32_t TNbx4DVGroupItems::GetItemsCount_All() const
{
    return static_cast<int32_t>(FItems.size());
}

TrecNbx4DVGroupItem TNbx4DVGroupItems::GetItem(int32_t AIndex) const
{
    // The -1 that IndexOf or Toggle reports for "none" may be passed in; it gives a default item.
    if (AIndex < 0 || AIndex >= GetItemsCount_All()) return TrecNbx4DVGroupItem {};
    return FItems[AIndex];
}

// Gives 999 when the beat has no pattern. Together with the 0 from GetMaxNoteCount this forms an
// empty range, so Toggle turns down each note count for such a beat.
int32_t TNbx4DVGroupItems::GetMinNoteCount(TNbx4UCDV AUCDV) const
{
    int32_t R = 999;
    for (const TrecNbx4DVGroupItem &Item : FItems)
        if (Item.UCDV == AUCDV) R = std::min(R, Item.GetNoteCount());
    return R;
}

int32_t TNbx4DVGroupItems::GetMaxNoteCount(TNbx4UCDV AUCDV) const
{
    int32_t R = 0;
    for (const TrecNbx4DVGroupItem &Item : FItems)
        if (Item.UCDV == AUCDV) R = std::max(R, Item.GetNoteCount());
    return R;
}

// Gives the first match in catalogue order, or -1. Durations of a dotted eighth and a sixteenth on
// a 4th lead to the pattern with unit 1/16 and multiples 3,1, as 0.25 * 3 = 0.75 and 0.25 * 1 =
// 0.25.
int32_t TNbx4DVGroupItems::IndexOf(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) const
{
    for (int32_t i = 0; i < GetItemsCount_All(); ++i)
        if (FItems[i].SameWith(AUCDV, ADurations)) return i;
    return -1;
}

int32_t TNbx4DVGroupItems::IndexOf_Invert(TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) const
{
    return IndexOf(AUCDV, DurationArrayInvert(ADurations));
}

// Lists the indexes of all patterns for this beat and note count, those in frequent use first and
// those of lowest priority behind them. AOftenItemCount marks the border. For two notes on a 4th
// the built-in table gives 7 indexes with a border at 5: Prt0 to Prt4, then 7,1 and 1,7.
void TNbx4DVGroupItems::FindItems(
    TNbx4UCDV AUCDV, int32_t ANoteCount, std::vector<int32_t> &AIndexes, int32_t &AOftenItemCount) const
{
    AIndexes.clear();
    std::vector<int32_t> Lowest;
    for (int32_t i = 0; i < GetItemsCount_All(); ++i) {
        if (!FItems[i].SameWith(AUCDV, ANoteCount)) continue;
        (FItems[i].PriorityIsLowest() ? Lowest : AIndexes).push_back(i);
    }
    // A stable sort keeps patterns of equal priority in catalogue order, so the toggle sequence is
    // the same on each call.
    std::stable_sort(AIndexes.begin(), AIndexes.end(),
        [this](int32_t A, int32_t B) { return FItems[A].Priority < FItems[B].Priority; });
    // Must be taken before the lowest group is appended, or the border would be lost.
    AOftenItemCount = static_cast<int32_t>(AIndexes.size());
    AIndexes.insert(AIndexes.end(), Lowest.begin(), Lowest.end());
}

// The first index of the sorted list, provided it is not of lowest priority; otherwise -1. In the
// built-in table each beat and note count that occurs has a Prt0 pattern, which is then the
// result.
int32_t TNbx4DVGroupItems::GetDefaultItemIndexWhenToggle(TNbx4UCDV AUCDV, int32_t ANoteCount) const
{
    std::vector<int32_t> Indexes;
    int32_t OftenItemCount = 0;
    FindItems(AUCDV, ANoteCount, Indexes, OftenItemCount);
    return OftenItemCount > 0 ? Indexes.front() : -1;
}

// False means that the notes cannot be toggled, and both indexes are then -1. True alone does not
// promise a new pattern: ANewItemIndex may still be -1, so the caller has to test it.
// AOldItemIndex is -1 when the present durations match no pattern.
bool TNbx4DVGroupItems::Toggle(TNbx4UCDV AUCDV, const TNbx4DurationArray &AOldDurationArray, int32_t &ANewItemIndex,
    int32_t &AOldItemIndex, bool bForce, bool bToggleBetweenOfenItemsOnly) const
{
    ANewItemIndex = -1;
    AOldItemIndex = -1;
    const int32_t N = static_cast<int32_t>(AOldDurationArray.size());
    // Also turns down an empty array, since each item has at least one note, and a single note
    // when the built-in catalogue was made without single-note patterns.
    if (N < GetMinNoteCount(AUCDV) || N > GetMaxNoteCount(AUCDV)) return false;

    const int32_t Old = IndexOf(AUCDV, AOldDurationArray);
    // std::all_of is true for an empty array, but the range test above has already excluded that
    // case.
    const bool bAll4th
        = std::all_of(AOldDurationArray.begin(), AOldDurationArray.end(), [](TNbx4Duration D) { return D == sd4th; });
    // Durations that match no pattern are left alone unless bForce is set. A row of plain quarters
    // is let through without it and starts at the default: three quarters on a 4th become unit
    // 1/16 with 2,1,1.
    if (Old < 0 && !bForce && !bAll4th) return false;

    std::vector<int32_t> Items;
    int32_t OftenItemCount = 0;
    FindItems(AUCDV, N, Items, OftenItemCount);
    // The count can lie between minimum and maximum and still have no pattern, when the given
    // strings leave a gap.
    if (Items.empty()) return false;
    AOldItemIndex = Old;

    const int32_t Default = OftenItemCount > 0 ? Items.front() : -1;
    // All candidates are of lowest priority, so there is no pattern to start from. This holds even
    // if the old pattern was found. It also ensures that OftenItemCount is at least 1 below, so
    // the remainder is never taken by 0.
    if (Default < 0) return true;
    if (Old < 0) {
        ANewItemIndex = Default;
        return true;
    }
    // The frequent patterns stand at the front of Items, so a shorter length is enough to keep the
    // rare ones out of the cycle.
    const int32_t CycleLength = bToggleBetweenOfenItemsOnly ? OftenItemCount : static_cast<int32_t>(Items.size());
    const auto CycleEnd = Items.begin() + CycleLength;
    const auto At = std::find(Items.begin(), CycleEnd, Old);
    // An old pattern outside the cycle, that is a lowest-priority one while only frequent patterns
    // are allowed, goes back to the default. Otherwise the next position is taken, wrapping at the
    // end. For two notes on a 4th, unit 1/16 with 1,3 stands at position 4: in the cycle of 5 it
    // goes to (4 + 1) % 5 = 0, the default, and in the full cycle of 7 to position 5, the pattern
    // 7,1.
    ANewItemIndex = At == CycleEnd ? Default : Items[(At - Items.begin() + 1) % CycleLength];
    return true;
}
