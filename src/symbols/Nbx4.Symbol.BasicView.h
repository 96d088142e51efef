#pragma once
// A read-only view of a melody's basic symbols and its measures, with the rules that the score
// buffer and the temporary voice apply alike to their own symbols: pairing the arc starts and ends
// written on the symbols, numbering arcs that share an end, telling ties, marking the symbols an
// arc passes, resolving a horizontal location to a basic index, and hanging a verse's syllables on
// notes. The view owns nothing; the arrays must outlive it.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SectionLyrics.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Symbol.Common.InfoItems.h"
#include "Nbx4.Symbol.Common.h"

#include <cstdint>
#include <memory>
#include <vector>

class TNbx4BasicSymbolView
{
public:
    using TSymbols = std::vector<std::unique_ptr<TNbx4Symbol>>;

    TNbx4BasicSymbolView(const TSymbols &ABasic, const std::vector<TrecNbx4MeasureInfoItem> &AMeasures)
        : FBasic(ABasic), FMeasures(AMeasures)
    {
    }
    // With the kind of each symbol kept beside them (same length, in step): the queries and scans
    // by kind then read no symbol.
    TNbx4BasicSymbolView(const TSymbols &ABasic, const std::vector<TrecNbx4MeasureInfoItem> &AMeasures,
        const std::vector<TNbx4SymbolType> &ATypes)
        : FBasic(ABasic), FMeasures(AMeasures), FTypes(&ATypes)
    {
    }

    // ---- Symbols (every query tolerates a bad index)
    int32_t Count() const { return int32_t(FBasic.size()); }
    bool CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < Count(); }
    // Both ends valid and not empty.
    bool CheckIndex(const TRkRange &ARange) const;
    TNbx4Symbol *Symbol(int32_t AIndex) const { return CheckIndex(AIndex) ? FBasic[AIndex].get() : nullptr; }
    // sbstNone for a bad index.
    TNbx4SymbolType SymbolType(int32_t AIndex) const
    {
        if (!CheckIndex(AIndex)) return sbstNone;
        if (FTypes) return (*FTypes)[std::size_t(AIndex)];
        const TNbx4Symbol *S = FBasic[std::size_t(AIndex)].get();
        return S ? S->SymbolType() : sbstNone;
    }
    bool IsNote(int32_t AIndex) const { return SymbolType(AIndex) == sbstNote; }
    bool IsBarline(int32_t AIndex) const { return SymbolType(AIndex) == sbstBarline; }
    bool IsReturn(int32_t AIndex) const { return SymbolType(AIndex) == sbstReturn; }
    // The first note at or after AFrom; -1 when none.
    int32_t FindNextNote(int32_t AFrom) const;
    // The note ACount notes after the first note at or after AFrom; -1 when none.
    int32_t FindNthNoteFrom(int32_t AFrom, int32_t ACount) const;
    // The notes of the range, counted up to AEnough at most.
    int32_t NoteCount(const TRkRange &ARange, int32_t AEnough = INT32_MAX) const;
    // Both notes with the same pitch list.
    bool PitchesIsEqual(int32_t AIndex1, int32_t AIndex2) const;
    // Two single notes on the same digit and octave, the first sharp or flat (whose accidental
    // carries on within the measure).
    bool PitchIsSame_AccidentalWithinMeasure(int32_t AIndex1, int32_t AIndex2) const;

    // ---- Measures
    bool Measure_CheckIndex(int32_t AIndex) const { return AIndex >= 0 && AIndex < int32_t(FMeasures.size()); }
    int32_t Measure_GetFirstBasicIndex(int32_t AIndex) const;
    int32_t Measure_GetLastBasicIndex(int32_t AIndex) const;
    // -1 for a symbol in no measure.
    int32_t GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const;

    // ---- Arcs
    // The arc ranges from the starts and ends written on the symbols, paired like brackets.
    std::vector<TRkRange> GetArcRangeArrayFromNoteABCAttachmentsInfo() const;
    // The same pairing fed one symbol at a time, in basic order, so that it can go along another
    // pass over the symbols: ARanges gets the ranges closed at AIndex, AOpenStarts holds the starts
    // still open (both empty before the first symbol).
    static void ArcPairing_Add(int32_t AIndex, const TrecNbx4ABCArcsInfo &AInfo, std::vector<TRkRange> &ARanges,
        std::vector<int32_t> &AOpenStarts);
    // One arc item per range: depths, the written options of its start and whether it is a tie.
    std::vector<TrecNbx4ArcInfoItem> GetArcInfoArray(const std::vector<TRkRange> &AArcRanges) const;
    // At most two notes of the same sound, or two single notes of one measure where the first one's
    // accidental carries on to the second.
    bool ArcIsTie(const TRkRange &ARange) const;
    // Marks each symbol an arc starts at, ends at or passes.
    void GetCalcInfo_Arc(const std::vector<TrecNbx4ArcInfoItem> &AArcs) const;
    // The top an arc clears at an end symbol: its articulations and own bounds when it has
    // articulations, else a note's digits (main note and chord, no grace notes) or its own bounds.
    static float ArcEndTop(const TNbx4Symbol &ASymbol);
    // The highest point of the symbols AFirst..ALast (own bounds and articulations), never below 0;
    // 0 for an empty range.
    float ArcClearTop(int32_t AFirst, int32_t ALast) const;

    // ---- Joined underlines (automatic beaming) over a line ending at ALast
    // Whether the underlines of the note at AIndex join the next note's: by its connect type and,
    // when automatic, when the next note (or the note after an accompaniment marker that does not
    // break underlines) has underlines too, neither is hidden whole and the note ends no full beat.
    bool UnderlineConnectsNext(int32_t AIndex, int32_t ALast) const;
    // Stores that answer in every note of the range.
    void UnderlineConnect_Update(const TRkRange &ABasicIndexRange) const;
    // The runs of notes whose underlines join (each a basic range), from the stored answers.
    std::vector<TRkRange> UnderlineConnect_GetInfoArray_Notes(const TRkRange &ABasicIndexRange) const;
    // The rectangles that draw the runs, level by level, at the notes' positions.
    std::vector<TGPRectF> UnderlineConnect_GetRectArray_Notes(const TRkRange &ABasicIndexRange) const;

    // ---- Horizontal locations and lyrics
    // The basic symbol a location names (a relative one counted from AFrom); -1 when there is none.
    int32_t GetBasicIndexFromHorzLocation(const TrecNbx4HorzLocation &ALocation, int32_t AFrom) const;
    // Hangs a verse's syllables from the note AFirst on: AAdd(basic index, syllable index) hangs
    // one (False: stop), and the next syllable goes to the note the previous one's skip run names,
    // as long as there is one at or before ALastIndex. The last basic index given a syllable (-1:
    // none). A template, so that the call for each syllable goes straight to AAdd.
    template <class TAdd>
    int32_t PlaceLyricSyllables(int32_t AFirst, const std::vector<TrecNbx4ABCParseInfo_Lyric> &ASyllables,
        int32_t ALastIndex, TAdd &&AAdd) const
    {
        int32_t LastPlaced = -1;
        int32_t a = AFirst;
        for (int32_t k = 0; k < int32_t(ASyllables.size()); ++k) {
            if (a < 0 || a > ALastIndex || !AAdd(a, k)) break;
            LastPlaced = a;
            a = GetBasicIndexFromHorzLocation(ASyllables[k].RightLocation.ToHorzLocation(), a);
        }
        return LastPlaced;
    }

private:
    const TSymbols &FBasic;
    const std::vector<TrecNbx4MeasureInfoItem> &FMeasures;
    const std::vector<TNbx4SymbolType> *FTypes = nullptr; // nullptr: each symbol is asked
};

// ---- Arc depths, shared by every arc list

// The innermost (shortest) of the arcs starting at one symbol gets depth 0. Sorts the array by start.
void ArcInfoArray_NumberDepth_Start(std::vector<TrecNbx4ArcInfoItem> &AArray);
// The innermost (latest starting) of the arcs ending at one symbol gets depth 0. Sorts by end.
void ArcInfoArray_NumberDepth_End(std::vector<TrecNbx4ArcInfoItem> &AArray);
void ArcInfoArray_SortByStart(std::vector<TrecNbx4ArcInfoItem> &AArray);
// By end, then the later start first.
void ArcInfoArray_SortByEnd(std::vector<TrecNbx4ArcInfoItem> &AArray);
