#pragma once
// Where a new arc's marks go in a melody text, the rule the score and the temporary voice share.
// The reader pairs a ")" with the nearest opening mark still open, so the new "(" goes in front of
// the longest arc opening on the same note that is still shorter than the new one (behind every
// opening mark when all those arcs are longer; at the note's start when none opens there), and its
// ")" in front of the end note's closing marks.
//
// The source is the score buffer or a temporary voice's one-line score: anything with Basic_GetSymbol,
// GetABCTextRangeForNote_ArcStartings, GetABCTextRangeForNote_ArcEndings,
// ArcInfoArray_GetArcArray_StartsFrom (shorter first) and ArcInfoArray; AGetArcMarks (arc index, out
// start mark, out end mark) finds an arc's written marks.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.TextReplace.h"

#include <QString>

#include <cstdint>
#include <vector>

template <typename TSource, typename TGetArcMarks>
bool ArcMarks_GetInsertPos(const TSource &ASource, int32_t AStart, int32_t AEnd, TGetArcMarks AGetArcMarks,
    int32_t &APosStart, int32_t &APosEnd)
{
    APosStart = -1;
    APosEnd = -1;
    const auto *First = ASource.Basic_GetSymbol(AStart);
    const auto *Last = ASource.Basic_GetSymbol(AEnd);
    if (!First || !Last) return false;
    const TRkRange Starts = ASource.GetABCTextRangeForNote_ArcStartings(First);
    const TRkRange Ends = ASource.GetABCTextRangeForNote_ArcEndings(Last);
    if (!Starts.IsValid() || !Ends.IsValid()) return false;

    const std::vector<int32_t> Opening = ASource.ArcInfoArray_GetArcArray_StartsFrom(AStart); // shorter first
    if (Opening.empty()) {
        APosStart = Starts.StartIndex;
    } else {
        APosStart = Starts.StartIndex + Starts.Length;
        for (auto It = Opening.rbegin(); It != Opening.rend(); ++It) {
            if (ASource.ArcInfoArray[*It].BasicIndexRange.GetEndIndex() >= AEnd) continue;
            TRkRange Mark, Unused;
            if (!AGetArcMarks(*It, Mark, Unused)) return false;
            APosStart = Mark.StartIndex;
            break;
        }
    }
    APosEnd = Ends.StartIndex;
    return true;
}

// The pair of insertions of a new arc: "(" (or the tuplet opening "{(n}" of ANoteCount notes) at
// APosStart and ")" at APosEnd.
inline void ArcMarks_InitializeInsertItems(
    TNbx4ABCTextReplaceItems &AItems, int32_t APosStart, int32_t APosEnd, bool bWithTuplet, int32_t ANoteCount)
{
    TrecNbx4ABCTextReplaceItem Open, Close;
    Open.InitializeForInsert(APosStart, bWithTuplet ? QStringLiteral("{(%1}").arg(ANoteCount) : QStringLiteral("("));
    Close.InitializeForInsert(APosEnd, QStringLiteral(")"));
    ABC_TextReplaceItems_InitializeToTwo(AItems, Open, Close);
}

// The insertions of a new arc over the range (its opening mark a tuplet's of the range's notes with
// bWithTuplet), when the source's CanAddArc allows one there.
template <typename TSource>
bool ArcMarks_AddArcOverRange(
    const TSource &ASource, const TRkRange &ABasicIndexRange, bool bWithTuplet, TNbx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    int32_t Start = -1, End = -1;
    if (!ASource.CanAddArc(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex(), Start, End)) return false;
    int32_t NoteCount = 0;
    for (int32_t I = ABasicIndexRange.StartIndex; I <= ABasicIndexRange.GetEndIndex(); ++I)
        if (ASource.Basic_IsNote(I)) ++NoteCount;
    ArcMarks_InitializeInsertItems(AItems, Start, End, bWithTuplet, NoteCount);
    return AItems.size() == 2;
}
