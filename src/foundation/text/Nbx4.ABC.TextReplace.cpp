/*
 * Turns edits into lists of range-and-text items and applies such lists to a string. The positions
 * of a list refer to the text as it stands before the first item is applied. Applying therefore
 * checks the whole list for overlaps first, then sorts it by descending start and replaces item by
 * item, so that a change never moves the place of an item still waiting. Further functions build
 * items for common edits or find the spans in which two texts differ. Nothing is remembered
 * between calls.
 */
#include "Nbx4.ABC.TextReplace.h"

#include <QDebug>
#include <algorithm>
#include <cassert>

void ABC_TextReplaceItems_Add(TNbx4ABCTextReplaceItems &AList, const TrecNbx4ABCTextReplaceItem &AItem)
{
    if (!AItem.IsInvalid()) AList.push_back(AItem);
}

void ABC_TextReplaceItems_AddRange(TNbx4ABCTextReplaceItems &AList, const TNbx4ABCTextReplaceItems &AOther)
{
    // AOther must be another list than AList: adding to a vector while it is iterated would
    // invalidate the iterators.
    for (const auto &Item : AOther) ABC_TextReplaceItems_Add(AList, Item);
}

void ABC_TextReplaceItems_AdjustTextStartPos(TNbx4ABCTextReplaceItems &AList, int32_t AOffset)
{
    // A negative offset can push a start below 0; such an item then counts as invalid and is
    // dropped when the list is applied.
    for (auto &Item : AList) Item.AdjustTextStartPos(AOffset);
}

void ABC_TextReplaceItems_InitializeToTwo(
    TNbx4ABCTextReplaceItems &AList, const TrecNbx4ABCTextReplaceItem &AItem1, const TrecNbx4ABCTextReplaceItem &AItem2)
{
    // The two items are read after this clear, so neither may be an element of AList.
    AList.clear();
    ABC_TextReplaceItems_Add(AList, AItem1);
    ABC_TextReplaceItems_Add(AList, AItem2);
}

void ABC_TextReplaceItems_InitializeForDelete(TNbx4ABCTextReplaceItems &AList, const std::vector<TRkRange> &ARanges)
{
    AList.clear();
    for (const auto &Range : ARanges) {
        TrecNbx4ABCTextReplaceItem Item;
        Item.InitializeForDelete(Range);
        // Added without the check for invalid items, so the list has one item for each range; an
        // empty range gives an item that the sorting and the overlap check leave out.
        AList.push_back(Item);
    }
}

TNbx4ABCTextReplaceItems ABC_TextReplaceItems_SortedForApply(const TNbx4ABCTextReplaceItems &AItems)
{
    TNbx4ABCTextReplaceItems Sorted;
    Sorted.reserve(AItems.size());
    for (const auto &Item : AItems)
        if (!Item.IsInvalid()) Sorted.push_back(Item);
    // With equal starts the item applied later ends up in front: insertions "a" and "b" at 5 are
    // applied in that order and read "ba". A deletion has an empty text and so goes before an
    // insertion at its start.
    std::sort(Sorted.begin(), Sorted.end(), [](const auto &A, const auto &B) {
        if (A.TextRange.StartIndex != B.TextRange.StartIndex) return A.TextRange.StartIndex > B.TextRange.StartIndex;
        return QString::compare(A.NewText, B.NewText, Qt::CaseSensitive) < 0;
    });
    return Sorted;
}

namespace {

// An insertion and a replacement (new text, non-empty range) at one start are applied in the order
// of their new texts. When the insertion comes first, the replacement then covers the inserted text
// instead of the old one, so the list would corrupt the document. ASorted is ascending by start.
bool InsertionOverwrittenAtItsStart(const TNbx4ABCTextReplaceItems &ASorted)
{
    // Each round handles one group of items with the same start, First to Last inclusive; this
    // works only because ASorted is ordered by start.
    for (size_t First = 0; First < ASorted.size();) {
        size_t Last = First;
        while (Last + 1 < ASorted.size() && ASorted[Last + 1].TextRange.StartIndex == ASorted[First].TextRange.StartIndex)
            ++Last;
        for (size_t I = First; I <= Last; ++I) {
            const auto &Insertion = ASorted[I];
            if (Insertion.TextRange.Length != 0) continue;
            for (size_t J = First; J <= Last; ++J) {
                const auto &Replacement = ASorted[J];
                if (Replacement.TextRange.Length == 0 || Replacement.NewText.isEmpty()) continue;
                // With an insertion "a" at 4 and a replacement of 4 to 6 by "b", "a" goes in first
                // and the replacement then removes it. An insertion "c" comes second and stays.
                // Equal texts count as a conflict because the sort leaves their order open.
                if (QString::compare(Insertion.NewText, Replacement.NewText, Qt::CaseSensitive) <= 0) return true;
            }
        }
        First = Last + 1;
    }
    return false;
}

} // namespace

bool ABC_TextReplaceItems_Overlap(const TNbx4ABCTextReplaceItems &AItems)
{
    // Ascending by start, insertions before ranges of the same start: an item overlaps when it
    // starts at or before the last position covered by an earlier non-empty range. An insertion at
    // the very start of a range is therefore allowed, one inside it is not.
    TNbx4ABCTextReplaceItems Sorted;
    for (const auto &Item : AItems)
        if (!Item.IsInvalid()) Sorted.push_back(Item);
    std::sort(Sorted.begin(), Sorted.end(), [](const auto &A, const auto &B) {
        if (A.TextRange.StartIndex != B.TextRange.StartIndex) return A.TextRange.StartIndex < B.TextRange.StartIndex;
        return A.TextRange.Length < B.TextRange.Length;
    });
    // Valid starts are 0 or more, so -1 lets the first item pass. A range at 2 with length 3 sets
    // this to 4: an item starting at 4 overlaps, one at 5 does not.
    int64_t CoveredEnd = -1;
    for (const auto &Item : Sorted) {
        if (Item.TextRange.StartIndex <= CoveredEnd) return true;
        if (Item.TextRange.Length > 0) CoveredEnd = std::max<int64_t>(CoveredEnd, Item.TextRange.GetEndIndex());
    }
    return InsertionOverwrittenAtItsStart(Sorted);
}

void ABC_Text_ApplyReplaceItem(QString &AText, const TrecNbx4ABCTextReplaceItem &AItem)
{
    if (AItem.IsInvalid()) return;
    QString New = AItem.NewText;
    New.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const int32_t Size = static_cast<int32_t>(AText.size());
    // In a text of 10 characters, start 8 with length 5 is cut to length 2, and start 12 becomes
    // 10 with length 0, which appends.
    const int32_t Start = std::min(AItem.TextRange.StartIndex, Size);
    const int32_t Length = std::min(AItem.TextRange.Length, Size - Start);
    AText.replace(Start, Length, New);
}

bool ABC_Text_ApplyReplaceItems(QString &AText, const TNbx4ABCTextReplaceItems &AItems)
{
    if (ABC_TextReplaceItems_Overlap(AItems)) {
        qCritical("Refused a list of text replacements whose items overlap");
        assert(!"overlapping text replacements");
        return false;
    }
    // In "abcdef", an insertion of "Y" at 4 and a replacement of 1 to 2 by "X" give first
    // "abcdYef", then "aXdYef"; the replacement's positions still fit because the change before it
    // lay further right.
    for (const auto &Item : ABC_TextReplaceItems_SortedForApply(AItems)) ABC_Text_ApplyReplaceItem(AText, Item);
    return true;
}

bool ABC_RichEdit_ReplaceTextInString(const QString &AText, const TNbx4ABCTextReplaceItems &AItems, QString &AResult)
{
    // The items work on this copy. When the list is refused, AResult stays equal to AText, and the
    // return value speaks only of emptiness.
    AResult = AText;
    ABC_Text_ApplyReplaceItems(AResult, AItems);
    return !AResult.isEmpty();
}

bool ABC_NoteGraceAndPitches_ReplaceItem(const QString &AText, TRkRange AGrace, const TRkRange &APitches,
    const QString &AGraceText, const QString &APitchesText, TrecNbx4ABCTextReplaceItem &AItem)
{
    // Set first, so that a caller who gets false never finds an older item's contents here.
    AItem.SetToInvalid();
    if (!APitches.IsValid() || APitches.GetEndIndex() >= AText.size()) return false;
    // The grace group stands before the pitches; without one, an empty part at the pitches.
    if (!AGrace.IsValid() || AGrace.StartIndex > APitches.StartIndex) AGrace = TRkRange::Create(APitches.StartIndex, 0);
    const int32_t GraceEnd = AGrace.StartIndex + AGrace.Length;
    // In "{g}{x}cd" with the grace group at 0 to 2 and the pitches at 6 to 7, this is "{x}", and
    // the one item covers 0 to 7.
    const QString Between = AText.mid(GraceEnd, APitches.StartIndex - GraceEnd);
    AItem.Initialize(TRkRange::Create2(AGrace.StartIndex, APitches.GetEndIndex()), AGraceText + Between + APitchesText);
    return !AItem.IsInvalid();
}

void ABC_Text_ForEachDifferingSpan(const QString &AFrom, const QString &ATo,
    const std::function<void(qsizetype AStart, QStringView AFromPart, QStringView AToPart)> &AAdd)
{
    const qsizetype Common = std::min(AFrom.size(), ATo.size());
    qsizetype Head = 0;
    while (Head < Common && AFrom[Head] == ATo[Head]) ++Head;
    // Two characters may share only their high surrogate; the shared half is given back so that
    // the differing part starts with a whole character.
    if (Head > 0 && AFrom[Head - 1].isHighSurrogate()) --Head;
    // The tail may only use what the head has left over, so the two never overlap: from "aa" to
    // "aaa" the head takes 2, the tail 0, and the result is an insertion of "a" at 2.
    qsizetype Tail = 0;
    while (Tail < Common - Head && AFrom[AFrom.size() - 1 - Tail] == ATo[ATo.size() - 1 - Tail]) ++Tail;
    if (Tail > 0 && AFrom[AFrom.size() - Tail].isLowSurrogate()) --Tail;
    // These views, and the parts handed to AAdd, point into AFrom and ATo, so AAdd must not change
    // either string.
    const QStringView FromMid = QStringView(AFrom).sliced(Head, AFrom.size() - Tail - Head);
    const QStringView ToMid = QStringView(ATo).sliced(Head, ATo.size() - Tail - Head);
    const auto Add = [&AAdd](qsizetype AStart, QStringView AFromPart, QStringView AToPart) {
        if (AFromPart != AToPart) AAdd(AStart, AFromPart, AToPart);
    };
    // With different numbers of line ends the lines cannot be paired one to one. Only CR counts as
    // a line end here.
    if (FromMid.count(u'\r') != ToMid.count(u'\r')) {
        Add(Head, FromMid, ToMid);
        return;
    }
    // Equal counts mean both searches run out in the same round, so testing FromEnd is enough.
    // "a\rb\rc" against "x\rb\ry" gives "a" to "x" at 0 and "c" to "y" at 4; the equal middle line
    // is left out.
    qsizetype FromPos = 0, ToPos = 0;
    while (true) {
        const qsizetype FromEnd = FromMid.indexOf(u'\r', FromPos);
        const qsizetype ToEnd = ToMid.indexOf(u'\r', ToPos);
        if (FromEnd < 0) {
            Add(Head + FromPos, FromMid.sliced(FromPos), ToMid.sliced(ToPos));
            return;
        }
        Add(Head + FromPos, FromMid.sliced(FromPos, FromEnd - FromPos), ToMid.sliced(ToPos, ToEnd - ToPos));
        FromPos = FromEnd + 1;
        ToPos = ToEnd + 1;
    }
}
