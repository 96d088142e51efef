/*
 * Answers questions about a run of basic symbols by index: where the next note is, which measure
 * holds a symbol, which arcs span it, and which notes share underlines. A result of -1 stands for
 * no such symbol, and the searches accept an index past the end, so calls can be chained without
 * checks between them. Arcs go from bracket-like pairing to depth numbering and the tie test, and
 * then to marks on the symbols passed. Underlines need UnderlineConnect_Update first, because the
 * grouping reads the status it stores on the notes, and the rectangles are built from those
 * groups.
 */
#include "Nbx4.Symbol.BasicView.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// The IsNote test guards the static cast. Null and non-note symbols both give nullptr, so a caller
// needs one test for the two cases.
const TNbx4SymbolNote *AsNote(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

int32_t FirstOf(const TrecNbx4ArcInfoItem &AItem)
{
    return AItem.BasicIndexRange.StartIndex;
}

int32_t LastOf(const TrecNbx4ArcInfoItem &AItem)
{
    return AItem.BasicIndexRange.GetEndIndex();
}

} // namespace

// ---- Symbols -------------------------------------------------------------------------------------------

bool TNbx4BasicSymbolView::CheckIndex(const TRkRange &ARange) const
{
    // An empty range is refused before its ends are looked at. Testing the two ends is enough, as
    // the indexes between them are then in bounds too.
    return !ARange.IsInvalidOrEmpty() && CheckIndex(ARange.StartIndex) && CheckIndex(ARange.GetEndIndex());
}

// The search includes AFrom itself; to go on from a found note, pass its index plus one. That may
// run past the last symbol, which gives -1.
int32_t TNbx4BasicSymbolView::FindNextNote(int32_t AFrom) const
{
    if (!CheckIndex(AFrom)) return -1;
    if (FTypes) {
        // The position found in FTypes is returned as a symbol index, so FTypes must match FBasic
        // entry for entry.
        const auto It = std::find(FTypes->begin() + AFrom, FTypes->end(), sbstNote);
        return It == FTypes->end() ? -1 : int32_t(It - FTypes->begin());
    }
    for (int32_t i = AFrom; i < Count(); ++i)
        if (FBasic[i]->IsNote()) return i;
    return -1;
}

// ACount is zero-based: 0 gives the first note at or after AFrom. With notes at 2, 5 and 6, AFrom
// 3 and ACount 1, the first search finds 5 and one step from 6 finds 6. Running out of notes ends
// the loop with -1.
int32_t TNbx4BasicSymbolView::FindNthNoteFrom(int32_t AFrom, int32_t ACount) const
{
    int32_t i = FindNextNote(AFrom);
    for (int32_t k = 0; k < ACount && i >= 0; ++k) i = FindNextNote(i + 1);
    return i;
}

// Counting stops at AEnough, so the result is a count up to that limit and not the full number of
// notes. A caller that needs to know whether there are more than two passes 3.
int32_t TNbx4BasicSymbolView::NoteCount(const TRkRange &ARange, int32_t AEnough) const
{
    if (!CheckIndex(ARange)) return 0;
    int32_t N = 0;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex() && N < AEnough; ++i)
        if (IsNote(i)) ++N;
    return N;
}

// Pitches are compared position by position, so two chords match only when their pitches come in
// the same order. Notes without pitches never match, not even each other.
bool TNbx4BasicSymbolView::PitchesIsEqual(int32_t AIndex1, int32_t AIndex2) const
{
    const TNbx4SymbolNote *A = AsNote(Symbol(AIndex1));
    const TNbx4SymbolNote *B = AsNote(Symbol(AIndex2));
    if (!A || !B) return false;
    const TNbx4PitchArray PA = A->GetPitches();
    const TNbx4PitchArray PB = B->GetPitches();
    if (PA.empty() || PA.size() != PB.size()) return false;
    for (std::size_t i = 0; i < PA.size(); ++i)
        if (!(PA[i] == PB[i])) return false;
    return true;
}

// The accidental is read from the first note alone, so the order of the arguments matters: a sharp
// 4 followed by a plain 4 of the same octave gives true, the reverse gives false. Whether a
// barline lies between them is left to the caller.
bool TNbx4BasicSymbolView::PitchIsSame_AccidentalWithinMeasure(int32_t AIndex1, int32_t AIndex2) const
{
    const TNbx4SymbolNote *A = AsNote(Symbol(AIndex1));
    const TNbx4SymbolNote *B = AsNote(Symbol(AIndex2));
    if (!A || !B || A->IsChord() || B->IsChord()) return false;
    const TrecNbx4Pitch PA = A->GetMainNotePitch();
    const TrecNbx4Pitch PB = B->GetMainNotePitch();
    return (PA.Accidental == ssSharp || PA.Accidental == ssFlat) && PA.Digit == PB.Digit && PA.Octave == PB.Octave;
}

// ---- Measures ------------------------------------------------------------------------------------------

int32_t TNbx4BasicSymbolView::Measure_GetFirstBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? FMeasures[AIndex].BasicIndexRange.StartIndex : -1;
}

int32_t TNbx4BasicSymbolView::Measure_GetLastBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? FMeasures[AIndex].BasicIndexRange.GetEndIndex() : -1;
}

int32_t TNbx4BasicSymbolView::GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const
{
    // Measures are scanned in order and the first one holding the index wins. Empty measure ranges
    // are passed over, and a symbol that no measure covers gives -1.
    if (!CheckIndex(ABasicIndex)) return -1;
    for (int32_t i = 0; i < int32_t(FMeasures.size()); ++i) {
        const TRkRange &R = FMeasures[i].BasicIndexRange;
        if (!R.IsInvalidOrEmpty() && R.Include(ABasicIndex)) return i;
    }
    return -1;
}

// ---- Arcs ------------------------------------------------------------------------------------------------

// Pairs like brackets: going through the symbols in order, each arc end takes the nearest earlier
// start still open; a symbol's own starts open only after its ends were paired, so every arc ends
// after the symbol it starts at. Starts and ends without a partner are dropped. The ranges come out
// by last index ascending, those with the same last index innermost first.
std::vector<TRkRange> TNbx4BasicSymbolView::GetArcRangeArrayFromNoteABCAttachmentsInfo() const
{
    std::vector<TRkRange> Ranges;
    std::vector<int32_t> OpenStarts;
    for (int32_t i = 0; i < Count(); ++i) ArcPairing_Add(i, FBasic[i]->ABCAttachmentsInfo.ArcInfo, Ranges, OpenStarts);
    return Ranges;
}

// AOpenStarts: one entry per open start, the nearest last.
void TNbx4BasicSymbolView::ArcPairing_Add(
    int32_t AIndex, const TrecNbx4ABCArcsInfo &AInfo, std::vector<TRkRange> &ARanges, std::vector<int32_t> &AOpenStarts)
{
    // With open starts {0, 0, 2}, two endings on symbol 4 give the ranges 2 to 4 and 0 to 4 and
    // leave {0} open. Endings beyond the number of open starts are ignored.
    for (int32_t k = 0; k < AInfo.ArcEndings && !AOpenStarts.empty(); ++k) {
        ARanges.push_back(TRkRange::Create2(AOpenStarts.back(), AIndex));
        AOpenStarts.pop_back();
    }
    AOpenStarts.insert(AOpenStarts.end(), AInfo.ArcStartings.size(), AIndex);
}

// The parser numbers the starts written on a note outward from the note (depth 0 the innermost), as
// the depth step numbers the arcs that start there. The items come out in the order of the ranges.
std::vector<TrecNbx4ArcInfoItem> TNbx4BasicSymbolView::GetArcInfoArray(const std::vector<TRkRange> &AArcRanges) const
{
    std::vector<TrecNbx4ArcInfoItem> Arcs;
    Arcs.reserve(AArcRanges.size());
    for (const TRkRange &Range : AArcRanges) {
        TrecNbx4ArcInfoItem Item;
        Item.SetToDefault();
        Item.BasicIndexRange = Range;
        Arcs.push_back(Item);
    }
    // Both calls reorder the array. The end numbering has to come last, because its sort restores
    // the order of the incoming ranges; the start depths must be set before the loop below looks
    // up the arc text by Depth_Start.
    ArcInfoArray_NumberDepth_Start(Arcs);
    ArcInfoArray_NumberDepth_End(Arcs);
    for (TrecNbx4ArcInfoItem &Item : Arcs) {
        if (const TNbx4Symbol *Start = Symbol(Item.BasicIndexRange.StartIndex))
            Start->ABCAttachmentsInfo.ArcInfo.GetArcABCInfoFromDepth(Item.Depth_Start, Item.ABCInfo);
        else
            Item.ABCInfo.SetToDefault();
        Item.bTie = ArcIsTie(Item.BasicIndexRange);
    }
    return Arcs;
}

// Measures are cut only after the arcs, so "within a measure" is read here from the symbols: no
// barline and no Return between the two.
bool TNbx4BasicSymbolView::ArcIsTie(const TRkRange &ARange) const
{
    // The count is capped at 3, which is enough to tell that a third note lies under the arc; such
    // an arc is no tie.
    if (!CheckIndex(ARange) || NoteCount(ARange, 3) > 2) return false;
    const int32_t First = ARange.StartIndex;
    const int32_t Last = ARange.GetEndIndex();
    // Equal pitches make a tie even across a barline. The barline matters for the second test
    // alone, where the later note relies on the accidental of the first.
    if (PitchesIsEqual(First, Last)) return true;
    for (int32_t i = First + 1; i < Last; ++i)
        if (IsBarline(i) || IsReturn(i)) return false;
    return PitchIsSame_AccidentalWithinMeasure(First, Last);
}

// Every arc marks its first symbol as a start, its last as an end and those between as passed. The
// passages are counted on the arcs' ends (one more at the first symbol passed, one less after the
// last) and summed in one walk over the symbols, so that many long arcs (a thousand slurs from one
// note) cost one step each, not one per symbol they span.
void TNbx4BasicSymbolView::GetCalcInfo_Arc(const std::vector<TrecNbx4ArcInfoItem> &AArcs) const
{
    // Marks are added to a set, so those of an earlier call must be cleared first.
    for (const std::unique_ptr<TNbx4Symbol> &S : FBasic) S->CalcInfo.Arc.SetToDefault();
    std::vector<int32_t> APassing(FBasic.size() + 1, 0);
    for (const TrecNbx4ArcInfoItem &Item : AArcs) {
        const TRkRange &R = Item.BasicIndexRange;
        if (!CheckIndex(R)) continue;
        const int32_t First = R.StartIndex, Last = R.GetEndIndex();
        FBasic[First]->CalcInfo.Arc.PassTypes.Add(aptStart);
        if (Last == First) continue;
        FBasic[Last]->CalcInfo.Arc.PassTypes.Add(aptEnd);
        if (Last - First < 2) continue;
        // An arc from 2 to 5 adds one at 3 and takes it off at 5, so the running sum is 1 at
        // symbols 3 and 4 and back to 0 at 5. Arcs without a symbol between their ends were
        // skipped above.
        ++APassing[size_t(First + 1)];
        --APassing[size_t(Last)];
    }
    int32_t APassed = 0;
    for (size_t i = 0; i < FBasic.size(); ++i) {
        APassed += APassing[i];
        if (APassed > 0) FBasic[i]->CalcInfo.Arc.PassTypes.Add(aptPass);
    }
}

float TNbx4BasicSymbolView::ArcEndTop(const TNbx4Symbol &ASymbol)
{
    // Articulations come first because they decide the top wherever they exist. Without them a
    // note gives its basic bounds and other symbols their own layout bounds.
    const TrecNbx4CalcInfo_AttachmentsInfo &Info = ASymbol.CalcInfo.AttachmentsInfo;
    if (!Info.Articulations.AttachIndexArray.empty()) return ASymbol.CalcInfo.GetArticulationsTop();
    if (ASymbol.IsNote()) return static_cast<const TNbx4SymbolNote &>(ASymbol).BasicBounds().GetTop();
    return ASymbol.CalcInfo.Bounds_Self.Layout.GetTop();
}

float TNbx4BasicSymbolView::ArcClearTop(int32_t AFirst, int32_t ALast) const
{
    // Y grows downwards, so the minimum is the highest point. Starting from 0 means the result is
    // never below the line Y 0, and a span without symbols gives 0.
    float Top = 0.0f;
    for (int32_t i = std::max(AFirst, 0); i <= ALast && i < Count(); ++i)
        Top = std::min(Top, FBasic[i]->CalcInfo.GetArticulationsTop());
    return Top;
}

// ---- Joined underlines ------------------------------------------------------------------------------

namespace {

bool UnderlinesHidden(const TNbx4Symbol *S)
{
    return S->HideLevel() == shlAll || S->HideLevel() == shlNote;
}

} // namespace

// The note's own connect type overrules all the other conditions, even at the end of the range.
// Otherwise both notes must have visible underlines and no full beat may end after the first, so
// the beat flags must be up to date before this is called.
bool TNbx4BasicSymbolView::UnderlineConnectsNext(int32_t AIndex, int32_t ALast) const
{
    const TNbx4SymbolNote *Note = AsNote(Symbol(AIndex));
    if (!Note) return false;
    switch (Note->UnderlineConnectType()) {
    case ulctAlwaysConnect: return true;
    case ulctAlwaysUnconnect: return false;
    default: break;
    }
    if (!Note->WithUnderline() || AIndex + 1 > ALast || !CheckIndex(AIndex + 1)) return false;
    const TNbx4Symbol *N = Symbol(AIndex + 1);
    if (!N->IsNote()) {
        // The note behind the marker must also lie within ALast; it then takes the marker's place
        // in the test below.
        if (AIndex + 2 <= ALast && N->IsAccompMarker() && IsNote(AIndex + 2)
            && !Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline)
            N = Symbol(AIndex + 2);
        else
            return false;
    }
    return N->WithUnderline() && !UnderlinesHidden(Note) && !UnderlinesHidden(N) && !Note->CalcInfo.DV.bAtFullBeat_After;
}

void TNbx4BasicSymbolView::UnderlineConnect_Update(const TRkRange &ABasicIndexRange) const
{
    // The end of the range is passed on as the limit, so an automatic connection does not reach a
    // note outside the range. Updating a shorter range can therefore change the status of its last
    // note.
    if (!ABasicIndexRange.IsValid() || !CheckIndex(ABasicIndexRange)) return;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    for (int32_t i = ABasicIndexRange.StartIndex; i <= Last; ++i)
        if (FBasic[i]->IsNote())
            static_cast<TNbx4SymbolNote *>(FBasic[i].get())->SetUnderlineConnectStatus(UnderlineConnectsNext(i, Last));
}

std::vector<TRkRange> TNbx4BasicSymbolView::UnderlineConnect_GetInfoArray_Notes(const TRkRange &ABasicIndexRange) const
{
    std::vector<TRkRange> Groups;
    if (!ABasicIndexRange.IsNonEmpty() || !CheckIndex(ABasicIndexRange)) return Groups;
    const bool bMarkerBreaks = Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t Last = ABasicIndexRange.GetEndIndex();
    // Open holds the first index of the group being built, or -1. For underlined notes 0, 1 and 2
    // where 0 connects and 1 does not, the groups are 0 to 1 and 2 to 2: a note that connects to
    // nothing still forms a group.
    int32_t Open = -1;
    auto Close = [&](int32_t AEnd) {
        Groups.push_back(TRkRange::Create2(Open, AEnd));
        Open = -1;
    };
    int32_t a = ABasicIndexRange.StartIndex;
    while (a <= Last) {
        const TNbx4Symbol *S = FBasic[a].get();
        // An accompaniment marker between two notes does not break their underline unless the
        // option says so: the marker and the note after it are taken as one step.
        if (S && S->IsAccompMarker() && a + 1 <= Last && !bMarkerBreaks) {
            const TNbx4SymbolNote *N = AsNote(FBasic[a + 1].get());
            if (N && N->WithUnderline()) {
                if (Open < 0) {
                    if (!UnderlinesHidden(N)) Open = a + 1;
                } else if (!N->UnderlineConnectStatus()) {
                    Close(a + 1);
                }
                // The note after the marker has been dealt with here, so both indexes are stepped
                // over.
                a += 2;
                continue;
            }
        }
        // A marker that was not taken together with an underlined note arrives here as a non-note,
        // and so ends an open group at the symbol before it.
        const TNbx4SymbolNote *N = AsNote(S);
        // Opening comes before the closing test, so that one note can open and close its group in
        // the same step.
        if (Open < 0 && N && N->WithUnderline() && !UnderlinesHidden(N)) Open = a;
        if (Open >= 0) {
            if (!N)
                Close(a - 1);
            else if (!N->UnderlineConnectStatus() || a == Last)
                Close(a);
        }
        ++a;
    }
    // A run still open after a marker that ended the range ends with the range.
    if (Open >= 0) Close(Last);
    return Groups;
}

std::vector<TGPRectF> TNbx4BasicSymbolView::UnderlineConnect_GetRectArray_Notes(const TRkRange &ABasicIndexRange) const
{
    std::vector<TGPRectF> Rects;
    const std::vector<TRkRange> Groups = UnderlineConnect_GetInfoArray_Notes(ABasicIndexRange);
    // Rectangles come out level by level, and within a level group by group. For a group with
    // underline counts 1, 2, 2, 1, level 0 gives one rectangle over all four notes and level 1 one
    // over the middle two.
    for (int32_t Level = 0; Level < 4; ++Level) {
        for (const TRkRange &G : Groups) {
            TGPRectF Current;
            bool bHasCurrent = false;
            for (int32_t i = G.StartIndex; i <= G.GetEndIndex(); ++i) {
                const TNbx4SymbolNote *N = AsNote(FBasic[i].get());
                // Markers inside a group are passed over without ending the run, so the united
                // rectangle spans them.
                if (!N) continue;
                if (Level < N->UnderlineCount()) {
                    TGPRectF R = N->SymbolRec.GetBounds_Underline(Level);
                    // The underline bounds are relative to the note; they must be moved by its
                    // position before rectangles of different notes can be united.
                    R.Offset(N->Pos());
                    if (bHasCurrent)
                        TGPRectF::Union(Current, Current, R);
                    else
                        Current = R;
                    bHasCurrent = true;
                    // No later note of the group is left to end the run, so it is stored here.
                    if (i == G.GetEndIndex()) Rects.push_back(Current);
                } else if (bHasCurrent) {
                    Rects.push_back(Current);
                    bHasCurrent = false;
                }
            }
        }
    }
    return Rects;
}

void ArcInfoArray_SortByStart(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    // Among arcs with the same start the shorter comes first, so the innermost leads. Identical
    // arcs keep their order.
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecNbx4ArcInfoItem &A, const TrecNbx4ArcInfoItem &B) {
        if (FirstOf(A) != FirstOf(B)) return FirstOf(A) < FirstOf(B);
        return LastOf(A) < LastOf(B);
    });
}

void ArcInfoArray_SortByEnd(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    // Among arcs with the same end the later start comes first, which again puts the innermost
    // first.
    std::stable_sort(AArray.begin(), AArray.end(), [](const TrecNbx4ArcInfoItem &A, const TrecNbx4ArcInfoItem &B) {
        if (LastOf(A) != LastOf(B)) return LastOf(A) < LastOf(B);
        return FirstOf(A) > FirstOf(B);
    });
}

void ArcInfoArray_NumberDepth_Start(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    // Sorting brings arcs with a common start together, so comparing with the previous item is
    // enough. The arcs 0 to 2, 0 to 5 and 3 to 5 get the depths 0, 1 and 0.
    ArcInfoArray_SortByStart(AArray);
    for (std::size_t i = 0; i < AArray.size(); ++i)
        AArray[i].Depth_Start
            = i > 0 && FirstOf(AArray[i]) == FirstOf(AArray[i - 1]) ? AArray[i - 1].Depth_Start + 1 : 0;
}

void ArcInfoArray_NumberDepth_End(std::vector<TrecNbx4ArcInfoItem> &AArray)
{
    // The same three arcs are now ordered 0 to 2, 3 to 5, 0 to 5 and get the end depths 0, 0 and
    // 1. The array stays in this order for the caller.
    ArcInfoArray_SortByEnd(AArray);
    for (std::size_t i = 0; i < AArray.size(); ++i)
        AArray[i].Depth_End = i > 0 && LastOf(AArray[i]) == LastOf(AArray[i - 1]) ? AArray[i - 1].Depth_End + 1 : 0;
}

// ---- Horizontal locations and lyrics --------------------------------------------------------------------

int32_t TNbx4BasicSymbolView::GetBasicIndexFromHorzLocation(const TrecNbx4HorzLocation &ALocation, int32_t AFrom) const
{
    switch (ALocation.aType) {
    case hltAbsLocate_Barline: {
        const int32_t M = ALocation.AbsLocate_Barline_MeasurePos;
        if (!Measure_CheckIndex(M)) return -1;
        // The right side gives the measure's last symbol, whatever its type, while the left side
        // requires the first symbol to be a barline.
        if (!ALocation.AbsLocate_Barline_bLeft) return Measure_GetLastBasicIndex(M);
        const int32_t First = Measure_GetFirstBasicIndex(M);
        return IsBarline(First) ? First : -1;
    }
    case hltAbsLocate_BarlineAndNote: {
        const int32_t M = ALocation.AbsLocate_BarlineAndNote_BarlinePos;
        const int32_t N = ALocation.AbsLocate_BarlineAndNote_NotePos;
        if (!Measure_CheckIndex(M) || N < 0) return -1;
        // The note position counts from 0 at the measure's first symbol. The search does not stop
        // at the measure's end, so a large position can land in a later measure.
        return FindNthNoteFrom(Measure_GetFirstBasicIndex(M), N);
    }
    case hltAbsLocate_BasicIndex:
        return CheckIndex(ALocation.AbsLocate_BasicIndex_BasicIndex) ? ALocation.AbsLocate_BasicIndex_BasicIndex : -1;
    case hltRelLocate_BarlineAndNote: {
        if (!CheckIndex(AFrom)) return -1;
        const int32_t B = ALocation.RelLocate_BarlineAndNote_BarlinesCount;
        const int32_t K = ALocation.RelLocate_BarlineAndNote_NotesCount;
        // With a barline count, AFrom serves just to find its measure; the notes are then counted
        // from the start of the measure B places away, and a negative B goes back.
        if (B != 0) {
            const int32_t M = GetMeasureIndexFromBasicIndex(AFrom);
            if (M < 0 || !Measure_CheckIndex(M + B)) return -1;
            return FindNthNoteFrom(Measure_GetFirstBasicIndex(M + B), K);
        }
        // The next note: strictly after AFrom when AFrom is a note itself.
        const int32_t First = IsNote(AFrom) ? AFrom : FindNextNote(AFrom);
        if (K == 0) return IsNote(AFrom) ? FindNextNote(AFrom + 1) : First;
        // From a note at 4 with others at 6, 7 and 9, K 0 gave 6 above; K 1 searches from 5, finds
        // 6 and steps once to 7.
        return First < 0 ? -1 : FindNthNoteFrom(First + 1, K);
    }
    default: // hltNone, and a position within a measure, which names no basic symbol
        return -1;
    }
}
