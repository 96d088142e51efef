#pragma once
// Joined lyric extension lines, the rule the score and the temporary voice share: syllables of one
// verse whose extension lines run on from one to the next, within a beat, form a chain, and the
// chain's lines are joined level by level where their characters follow each other.
//
// The source is the score buffer or a temporary voice's one-line score: anything that answers
// Attach_GetSymbol, Attach_GetBasicIndex, Lyric_GetVerseBufferIndexFromAttachIndex and
// Basic_GetSymbol. The lyric attach items are the run ALyricAttachIndexRange; AAttachIndexes lists,
// ascending, those that may lie on the basic range (a superset).

#include "MyUtils.Range.h"
#include "Nbx4.GDIPlus.Types.h"
#include "Nbx4.Symbol.Lyric.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Attach indexes missing from AAttachIndexes lie off the range: the search for a chain's start
// jumps over them.
template <typename TLyricSource>
std::vector<TGPRectF> LyricUnderlineConnect_GetRectArray(const TLyricSource &ASource, const TRkRange &ABasicIndexRange,
    const TRkRange &ALyricAttachIndexRange, const std::vector<int32_t> &AAttachIndexes)
{
    using TRangeItem = TNbx4SymbolLyric::TrecNbx4LyricUnderlineConnectRangeInfoItem;
    std::vector<TGPRectF> Rects;
    const TRkRange &All = ALyricAttachIndexRange;
    if (All.IsInvalidOrEmpty() || ABasicIndexRange.IsInvalidOrEmpty()) return Rects;
    // The first listed index at or after i (past the run when none is left).
    const auto NextListed = [&](int32_t i) {
        const auto It = std::lower_bound(AAttachIndexes.begin(), AAttachIndexes.end(), i);
        return It == AAttachIndexes.end() ? All.GetEndIndex() + 1 : std::max(i, *It);
    };
    const auto LyricAt = [&ASource](int32_t i) { return static_cast<const TNbx4SymbolLyric *>(ASource.Attach_GetSymbol(i)); };
    const auto InRange = [&](int32_t i) { return i <= All.GetEndIndex() && ABasicIndexRange.Include(ASource.Attach_GetBasicIndex(i)); };

    int32_t i = NextListed(All.StartIndex);
    while (i <= All.GetEndIndex()) {
        std::vector<int32_t> Chain;
        int32_t Verse = -1;
        for (; i <= All.GetEndIndex(); ++i) {
            if (!InRange(i)) {
                if (!Chain.empty()) break;
                i = NextListed(i + 1) - 1;
                continue;
            }
            TrecNbx4SymbolLyric Rec = LyricAt(i)->SymbolRec;
            if (!Rec.IsWithUnderline()) {
                if (!Chain.empty()) break;
                continue;
            }
            if (!Chain.empty() && ASource.Lyric_GetVerseBufferIndexFromAttachIndex(i) != Verse) break;
            if (!Chain.empty() && !TNbx4SymbolLyric::Underline_FirstCharIsWithUnderline(Rec)) break;
            if (Chain.empty()) Verse = ASource.Lyric_GetVerseBufferIndexFromAttachIndex(i);
            Chain.push_back(i);
            const TNbx4Symbol *Note = ASource.Basic_GetSymbol(ASource.Attach_GetBasicIndex(i));
            const bool bEnd = !TNbx4SymbolLyric::Underline_LastCharIsWithUnderline(Rec) || Note->CalcInfo.DV.bAtFullBeat_After
                || !InRange(i + 1) || ASource.Basic_GetSymbol(ASource.Attach_GetBasicIndex(i + 1))->CalcInfo.DV.bAtFullBeat_Before;
            if (bEnd) {
                ++i;
                break;
            }
        }
        if (Chain.empty()) break;

        // The chain's lines with characters counted along the whole chain and X on the page.
        std::vector<TRangeItem> Items;
        int32_t CharOffset = 0;
        for (int32_t k : Chain) {
            const TNbx4SymbolLyric *L = LyricAt(k);
            for (TRangeItem Item : TNbx4SymbolLyric::Underline_GeConnectRangeInfoArray(L->SymbolRec)) {
                Item.CharIndexRange.StartIndex += CharOffset;
                Item.X_Left += L->Pos().X;
                Item.X_Right += L->Pos().X;
                Items.push_back(Item);
            }
            CharOffset += TNbx4SymbolLyric::Underline_GetBuffer(L->SymbolRec).GetCount();
        }
        std::stable_sort(Items.begin(), Items.end(), [](const TRangeItem &A, const TRangeItem &B) { return A.Deepth < B.Deepth; });
        std::vector<TRangeItem> Merged;
        for (const TRangeItem &Item : Items) {
            TRangeItem *Prev = Merged.empty() ? nullptr : &Merged.back();
            if (Prev && Prev->Deepth == Item.Deepth
                && Item.CharIndexRange.StartIndex == Prev->CharIndexRange.GetEndIndex() + 1) {
                Prev->CharIndexRange.SetEndIndex(Item.CharIndexRange.GetEndIndex());
                Prev->X_Right = Item.X_Right;
            } else {
                Merged.push_back(Item);
            }
        }
        const TNbx4SymbolLyric *Last = LyricAt(Chain.back());
        float Top = 0.0f, Gap = 0.0f, Height = 0.0f;
        TNbx4SymbolLyric::Underline_GetCommonParams(Last->SymbolRec, Top, Gap, Height);
        for (const TGPRectF &R : TNbx4SymbolLyric::Underline_GetRectArray2(Merged, Gap, Height, Top + Last->Pos().Y))
            Rects.push_back(R);
    }
    return Rects;
}
