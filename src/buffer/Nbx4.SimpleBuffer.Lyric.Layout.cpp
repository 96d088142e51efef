// Lyric layout: the room neighbouring syllables need along the line, and the verse rows under each
// line, with a compound verse centred among the rows where it splits into verses or joins again.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.Common.HorzSpacing.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4.Symbol.LyricUnderlineConnect.h"

#include <algorithm>

namespace {

float LyricRowSpacing()
{
    return Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing);
}

} // namespace

// ---- Room between syllables -----------------------------------------------------------------------

bool TNbx4SimpleBuffer::_Lyric_HasEnglish(int32_t ABasicIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (!S) return false;
    for (int32_t i : S->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray) {
        const TNbx4Symbol *L = Attach_GetSymbol(i);
        if (L && L->SymbolType() == sbstLyric && static_cast<const TNbx4SymbolLyric *>(L)->IsEnglishLyric()) return true;
    }
    return false;
}

// The rule is shared with temporary voices (Nbx4.Symbol.Common.HorzSpacing.h).
bool TNbx4SimpleBuffer::_Lyric_CheckOcupy(int32_t ABasicIndex, int32_t &ANext, float &AMissing) const
{
    return HorzSpacing_Lyric_CheckOcupy(
        BasicBuffer, ABasicIndex, [this](int32_t i) { return _Lyric_HasEnglish(i); }, ANext, AMissing);
}

// The walk asks about each note with lyrics twice, as the left and as the right side of a gap, and
// widening advances leaves the syllables as they are: each note's answer is worked out once. Lyric_Add
// notes it for every syllable it hangs, so the walk reads it from there while that table covers the
// basic buffer; it need not visit the syllables then.
bool TNbx4SimpleBuffer::Lyric_CheckAllOcupy()
{
    if (FLyric_EnglishNotes.size() == BasicBuffer.size())
        return HorzSpacing_Lyric_CheckAllOcupy(
            BasicBuffer, [this](int32_t i) { return FLyric_EnglishNotes[std::size_t(i)] != 0; });
    std::vector<int8_t> HasEnglish(BasicBuffer.size(), -1); // -1: not asked yet
    return HorzSpacing_Lyric_CheckAllOcupy(BasicBuffer, [this, &HasEnglish](int32_t i) {
        if (i < 0 || i >= int32_t(HasEnglish.size())) return _Lyric_HasEnglish(i);
        int8_t &Known = HasEnglish[std::size_t(i)];
        if (Known < 0) Known = _Lyric_HasEnglish(i) ? 1 : 0;
        return Known == 1;
    });
}

// ---- Verse rows -----------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(int32_t AVerseIndex, int32_t ALineIndex,
    TRkRange &ABasicIndexRange, TRkRange &AAttachIndexRange, TRkRange &AVerseRange) const
{
    ABasicIndexRange.SetToInvalid();
    AAttachIndexRange.SetToInvalid();
    AVerseRange.SetToInvalid();
    const TRkRange Attach = Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!Attach.IsNonEmpty() || !Line_CheckIndex(ALineIndex)) return false;
    const TRkRange Line = Line_GetBasicIndexRange(ALineIndex);
    for (int32_t i = Attach.StartIndex; i <= Attach.GetEndIndex(); ++i) {
        const bool bOn = Line.Include(Attach_GetBasicIndex(i));
        if (bOn) {
            if (!AAttachIndexRange.IsValid()) AAttachIndexRange = TRkRange::Create(i, 0);
            AAttachIndexRange.SetEndIndex(i);
        } else if (AAttachIndexRange.IsValid()) {
            break;
        }
    }
    if (!AAttachIndexRange.IsNonEmpty()) return false;
    ABasicIndexRange = TRkRange::Create2(
        Attach_GetBasicIndex(AAttachIndexRange.StartIndex), Attach_GetBasicIndex(AAttachIndexRange.GetEndIndex()));
    AVerseRange = TRkRange::Create(AAttachIndexRange.StartIndex - Attach.StartIndex, AAttachIndexRange.Length);
    return true;
}

bool TNbx4SimpleBuffer::_Lyric_VerseIsLocked(int32_t AVerseIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    return V && V->VersePrefix.Value.VertInfo.bLockVertLocation;
}

// The first note of the line where as many verses start as the score has rows, and the compound
// verse (searched from the last) that runs on the line before it.
int32_t TNbx4SimpleBuffer::Lyric_FindBasicIndexPosForVerseSplit(int32_t ALineIndex, int32_t &ACompoundVerse) const
{
    ACompoundVerse = -1;
    const TrecNbx4ABCSectionCalcInfo_Lyrics *Calc = Lyric_GetSectionCalcInfoPtr();
    if (!Calc || Calc->CompoundVerseArray.empty() || !Line_CheckIndex(ALineIndex)) return -1;
    const TRkRange Line = Line_GetBasicIndexRange(ALineIndex);
    int32_t b = -1;
    for (int32_t i = Line.StartIndex; i <= Line.GetEndIndex() && b < 0; ++i)
        if (Basic_IsNote(i) && Lyric_GetVerseCountFromStartNote(i) == Calc->TotalVerseCount) b = i;
    if (b < 0) return -1;
    const TRkRange Before = TRkRange::Create2(Line.StartIndex, b - 1);
    for (auto It = Calc->CompoundVerseArray.rbegin(); It != Calc->CompoundVerseArray.rend(); ++It) {
        TRkRange Basic, Attach, InVerse;
        if (Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(*It, ALineIndex, Basic, Attach, InVerse)
            && Before.IsNonEmpty() && Basic.IntersectsWith(Before)) {
            ACompoundVerse = *It;
            return b;
        }
    }
    return -1;
}

// The start of the compound verse's run after the last note every row covers.
int32_t TNbx4SimpleBuffer::Lyric_FindBasicIndexPosForVerseCompound(int32_t ALineIndex, int32_t &ACompoundVerse) const
{
    ACompoundVerse = -1;
    const TrecNbx4ABCSectionCalcInfo_Lyrics *Calc = Lyric_GetSectionCalcInfoPtr();
    if (!Calc || Calc->CompoundVerseArray.empty() || !Line_CheckIndex(ALineIndex)) return -1;
    const TRkRange Line = Line_GetBasicIndexRange(ALineIndex);
    int32_t Full = -1;
    for (int32_t i = Line.GetEndIndex(); i >= Line.StartIndex && Full < 0; --i)
        if (Lyric_GetVerseCount_IncludeBasicIndex(i) == Calc->TotalVerseCount) Full = i;
    if (Full < 0 || Full >= Line.GetEndIndex()) return -1;
    const TRkRange After = TRkRange::Create2(Full + 1, Line.GetEndIndex());
    for (int32_t V : Calc->CompoundVerseArray) {
        TRkRange Basic, Attach, InVerse;
        if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(V, ALineIndex, Basic, Attach, InVerse)) continue;
        const TRkRange Common = TRkRange::Intersect(Basic, After);
        if (Common.IsNonEmpty()) {
            ACompoundVerse = V;
            return Common.StartIndex;
        }
    }
    return -1;
}

// The compound verse stands midway among the rows: (rows - 1) / 2 row spacings below the first row.
bool TNbx4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int32_t ALineIndex, float &AOffset) const
{
    AOffset = 0.0f;
    if (!Line_CheckIndex(ALineIndex) || LineInfoArray[ALineIndex].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit < 0)
        return false;
    AOffset = _Lyric_RelocateOffset(ALineIndex);
    return true;
}

bool TNbx4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int32_t ALineIndex, float &AOffset) const
{
    AOffset = 0.0f;
    if (!Line_CheckIndex(ALineIndex) || LineInfoArray[ALineIndex].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound < 0)
        return false;
    AOffset = _Lyric_RelocateOffset(ALineIndex);
    return true;
}

float TNbx4SimpleBuffer::_Lyric_RelocateOffset(int32_t ALineIndex) const
{
    const TrecNbx4ABCSectionCalcInfo_Lyrics *Calc = Lyric_GetSectionCalcInfoPtr();
    const int32_t T = Calc ? Calc->TotalVerseCount : 0;
    return LyricRowSpacing() * float(T - 1) / 2.0f + LineInfoArray[ALineIndex].VertOffset_FirstLyricLine;
}

// In rows in both cases: the edits store the answer as a locked row.
float TNbx4SimpleBuffer::Lyric_GetActualVerseVertLocation(int32_t AVerseIndex, int32_t ALineIndex) const
{
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseIndex);
    if (!V) return 0.0f;
    const float Real = V->VersePrefix.Value.GetRealVertLocation();
    if (Line_CheckIndex(ALineIndex)
        && LineInfoArray[ALineIndex].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit == AVerseIndex) {
        const TrecNbx4ABCSectionCalcInfo_Lyrics *Calc = Lyric_GetSectionCalcInfoPtr();
        return float(Calc->TotalVerseCount - 1) / 2.0f + Real;
    }
    return Real;
}

void TNbx4SimpleBuffer::_Lyric_MoveNoteLyrics(int32_t ABasicIndex, float ADY)
{
    TNbx4Symbol *S = BasicBuffer[ABasicIndex].get();
    TrecNbx4CalcInfo_AttachmentsInfoItem &Lyrics = S->CalcInfo.AttachmentsInfo.Lyrics;
    for (int32_t i : Lyrics.AttachIndexArray) {
        AttachBuffer[i].AttachOffset.Y += ADY;
        AttachBuffer[i].Symbol->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += ADY;
    }
    Lyrics.Bounds.MyOffsetY(ADY);
}

// Every note's lyrics move down to the line's first lyric row. Where a compound verse splits into
// its verses (or they join into it again) on a line, its lone syllables there stand in the middle
// row instead. A note there that also carries another verse's syllable keeps the rows of its verses,
// moved down like every other note: relocating only part of it would draw it over the notes.
void TNbx4SimpleBuffer::AdjustLyricsVertPos()
{
    // The run of lyrics is empty exactly when no attached symbol is a lyric: the search stops at
    // the first one instead of walking the run to its end.
    bool bAnyLyric = false;
    for (int32_t i = 0; i < Attach_GetCount() && !bAnyLyric; ++i) bAnyLyric = Attach_IsLyric(i);
    if (!bAnyLyric) return;
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        TrecNbx4LineInfoItem &Line = LineInfoArray[L];
        const TRkRange Range = Line_GetBasicIndexRange(L);
        if (Range.IsInvalidOrEmpty()) continue;
        const float Y0 = Line.VertOffset_FirstLyricLine;
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
        Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;

        int32_t Cs = -1, Cm = -1;
        const int32_t b = Lyric_FindBasicIndexPosForVerseSplit(L, Cs);
        bool bSplit = b >= 0 && !_Lyric_VerseIsLocked(Cs);
        if (bSplit)
            for (int32_t V : Lyric_GetVerseArrayFromStartNote(b))
                if (_Lyric_VerseIsLocked(V)) bSplit = false;
        if (bSplit) Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = Cs;
        const int32_t d = Lyric_FindBasicIndexPosForVerseCompound(L, Cm);
        const bool bMerge = d >= 0 && !_Lyric_VerseIsLocked(Cm);
        if (bMerge) Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = Cm;
        const float Offset = bSplit || bMerge ? _Lyric_RelocateOffset(L) : 0.0f;
        const int32_t SplitFrom = bSplit ? std::max(Range.StartIndex, Lyric_GetBasicIndexOfVerseStart(Cs)) : -1;
        const int32_t MergeTo = bMerge ? std::min(Lyric_GetBasicIndexRangeFromVerseBufferIndex(Cm).GetEndIndex(),
                                                  Range.GetEndIndex())
                                       : -1;

        for (int32_t n = Range.StartIndex; n <= Range.GetEndIndex(); ++n) {
            TNbx4Symbol *S = BasicBuffer[n].get();
            if (!S->WithLyric()) continue;
            const bool bRelocated = (bSplit && SplitFrom <= n && n < b) || (bMerge && d <= n && n <= MergeTo);
            if (bRelocated && S->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray.size() == 1)
                _Lyric_MoveNoteLyrics(n, Offset);
            else
                _Lyric_MoveNoteLyrics(n, Y0);
        }
    }
}

// ---- Joined extension lines -----------------------------------------------------------------------

// Syllables of one verse whose extension lines run on from one to the next, within a beat, form a
// chain; the chain's lines are joined level by level where their characters follow each other.
std::vector<TGPRectF> TNbx4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TRkRange &ABasicIndexRange) const
{
    const TRkRange All = Lyric_GetAttachIndexRange();
    if (All.IsInvalidOrEmpty() || ABasicIndexRange.IsInvalidOrEmpty()) return {};
    std::vector<int32_t> Indexes(std::size_t(All.Length));
    for (int32_t i = 0; i < All.Length; ++i) Indexes[std::size_t(i)] = All.StartIndex + i;
    return _UnderlineConnect_GetRectArray_Lyrics(ABasicIndexRange, All, Indexes);
}

// The chains and their joined lines are the rule shared with the temporary voice
// (Nbx4.Symbol.LyricUnderlineConnect.h).
std::vector<TGPRectF> TNbx4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TRkRange &ABasicIndexRange,
    const TRkRange &ALyricAttachIndexRange, const std::vector<int32_t> &AAttachIndexes) const
{
    return LyricUnderlineConnect_GetRectArray(*this, ABasicIndexRange, ALyricAttachIndexRange, AAttachIndexes);
}
