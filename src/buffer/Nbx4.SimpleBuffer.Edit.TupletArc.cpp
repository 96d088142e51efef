// Two arc edits of the commands: the selected notes made a tuplet by the tuplet dialog (bracket and
// underlines together, as the dialog's preview shows them), and slurs added over the melismas of
// the first verse, where one syllable is sung over several notes.

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>

namespace {

// The bracket's marks are insertions; an insertion where a duration is rewritten joins that
// replacement (before or after its text), so that the list holds no two items at one place.
void MergeInsertion(TNbx4ABCTextReplaceItems &AItems, const TrecNbx4ABCTextReplaceItem &AInsert)
{
    const int32_t Pos = AInsert.TextRange.StartIndex;
    for (TrecNbx4ABCTextReplaceItem &Item : AItems) {
        if (Item.TextRange.Length == 0) continue;
        if (Item.TextRange.StartIndex + Item.TextRange.Length == Pos) {
            Item.NewText += AInsert.NewText;
            return;
        }
        if (Item.TextRange.StartIndex == Pos) {
            Item.NewText = AInsert.NewText + Item.NewText;
            return;
        }
    }
    ABC_TextReplaceItems_Add(AItems, AInsert);
}

} // namespace

bool TNbx4SimpleBuffer::CanAddTupletArc_Selection(int32_t ATupletNumber, int32_t AUnderlineCount,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(false, Range) || !CanAddTupletArc(Range)) return false;
    // The preview's rule: two to twenty notes, the number held in 2..20.
    if (Range.Length < 2 || Range.Length > 20) return false;
    int32_t OpenPos = -1, ClosePos = -1;
    if (!CanAddArc(Range.StartIndex, Range.GetEndIndex(), OpenPos, ClosePos)) return false;

    // Every note takes the dialog's underline count; a note that has it already stays as it is.
    TNbx4ABCTextReplaceItems Items;
    CanSetUnderline_Range(Range, AUnderlineCount, Items);
    TrecNbx4ABCTextReplaceItem Open, Close;
    Open.InitializeForInsert(OpenPos, QStringLiteral("{(%1}").arg(std::clamp(ATupletNumber, 2, 20)));
    Close.InitializeForInsert(ClosePos, QStringLiteral(")"));
    MergeInsertion(Items, Close);
    MergeInsertion(Items, Open);
    if (ABC_TextReplaceItems_Overlap(Items)) return false;
    AItems = Items;
    NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanAddArcToFitLyric_AllVerseIncludeFirstVerse(
    TNbx4ABCTextReplaceItems &AItems, int32_t &CountOfArcAdded) const
{
    AItems.clear();
    CountOfArcAdded = 0;
    std::vector<TRkRange> Added;
    for (int32_t V = 0; V < Lyric_GetVerseBufferCount(); ++V) {
        const TrecNbx4ABCParseInfo_Lyrics_Verse *Verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(V);
        if (!Verse || !Lyric_CheckVerseInfo(V) || !Verse->VersePrefix.Value.VertInfo.IncludeFirstVerse()) continue;
        const TRkRange Lyrics = Lyric_GetAttachIndexRangeFromVerseBufferIndex(V);
        const TRkRange Notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(V);
        if (!Lyrics.IsNonEmpty() || !Notes.IsNonEmpty()) continue;

        // The notes that carry a syllable of this verse, in order.
        std::vector<int32_t> Sung;
        for (int32_t L = Lyrics.StartIndex; L <= Lyrics.GetEndIndex(); ++L) {
            const int32_t B = Attach_GetBasicIndex(L);
            if (Basic_IsNote(B)) Sung.push_back(B);
        }
        std::sort(Sung.begin(), Sung.end());
        Sung.erase(std::unique(Sung.begin(), Sung.end()), Sung.end());

        for (std::size_t k = 0; k < Sung.size(); ++k) {
            const int32_t From = Sung[k];
            if (Basic_IsNote_Rest(From)) continue;
            const int32_t Limit = k + 1 < Sung.size() ? Sung[k + 1] - 1 : Notes.GetEndIndex();
            // The melisma: the notes after the syllable's note up to the next syllable; a rest ends it.
            int32_t Last = From;
            for (int32_t I = From + 1; I <= Limit; ++I) {
                if (!Basic_IsNote(I)) continue;
                if (Basic_IsNote_Rest(I)) break;
                Last = I;
            }
            if (Last == From) continue;
            const TRkRange Arc = TRkRange::Create2(From, Last);
            if (std::any_of(Added.begin(), Added.end(), [&](const TRkRange &A) { return A.IntersectsWith(Arc); }))
                continue;
            int32_t OpenPos = -1, ClosePos = -1;
            if (!CanAddArc(From, Last, OpenPos, ClosePos)) continue;
            TrecNbx4ABCTextReplaceItem Open, Close;
            Open.InitializeForInsert(OpenPos, QStringLiteral("("));
            Close.InitializeForInsert(ClosePos, QStringLiteral(")"));
            ABC_TextReplaceItems_Add(AItems, Open);
            ABC_TextReplaceItems_Add(AItems, Close);
            Added.push_back(Arc);
            ++CountOfArcAdded;
        }
    }
    return CountOfArcAdded > 0;
}
