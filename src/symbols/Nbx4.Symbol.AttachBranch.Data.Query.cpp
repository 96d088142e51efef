// The questions asked of a temporary voice's one-line score: its symbols, edit positions, attached
// symbols, arcs, measures and lyrics, and the places in its melody text that in-place edits rewrite.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "MyUtils.Math.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// The empty range right after a piece of text; invalid when the piece is.
TRkRange EmptyRangeAfter(const TRkRange &ARange)
{
    // An empty range marks a place to insert: replacing it adds text and removes none. A piece at
    // 10 of length 3 gives the empty range at 13.
    return ARange.IsValid() ? TRkRange::Create(ARange.StartIndex + ARange.Length, 0) : TRkRange::Invalid();
}

// A note's right lines each take one edit position after the note's own.
int32_t PositionsOf(const TNbx4Symbol *ASymbol)
{
    if (!ASymbol) return 0;
    if (!ASymbol->IsNote()) return 1;
    // A note with three right lines takes four positions; a negative count is treated as none.
    return 1 + std::max(static_cast<const TNbx4SymbolNote *>(ASymbol)->RightlineCount(), 0);
}

} // namespace

// ---- Basic buffer ------------------------------------------------------------------------------------

int32_t TrecNbx4AttachBranchData::Basic_AddItem(std::unique_ptr<TNbx4Symbol> ASymbol)
{
    // Null is never stored by this method, which matters because loops over the buffer, such as
    // the note count, use the pointers unchecked.
    if (!ASymbol) return -1;
    Buf_Basic.push_back(std::move(ASymbol));
    return Basic_GetLast();
}

bool TrecNbx4AttachBranchData::Basic_CheckIndex(const TRkRange &ARange) const
{
    // Checking the two ends is enough, as everything between them is then inside the buffer too.
    return !ARange.IsInvalidOrEmpty() && Basic_CheckIndex(ARange.StartIndex) && Basic_CheckIndex(ARange.GetEndIndex());
}

TNbx4Symbol *TrecNbx4AttachBranchData::Basic_GetSymbol(int32_t AIndex) const
{
    // The buffer keeps ownership. An index outside it gives null, so callers can ask for a
    // neighbour such as AIndex + 1 without testing it first.
    return Basic_CheckIndex(AIndex) ? Buf_Basic[AIndex].get() : nullptr;
}

TNbx4SymbolType TrecNbx4AttachBranchData::Basic_GetSymbolType(int32_t AIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->SymbolType() : sbstNone;
}

TGPPointF TrecNbx4AttachBranchData::Basic_GetSymbolPos(int32_t AIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    return S ? S->Pos() : TGPPointF();
}

int32_t TrecNbx4AttachBranchData::Basic_GetNoteCount() const
{
    return int32_t(std::count_if(Buf_Basic.begin(), Buf_Basic.end(), [](const auto &S) { return S->IsNote(); }));
}

int32_t TrecNbx4AttachBranchData::Basic_FindNextNote(int32_t AFrom) const
{
    return BasicView().FindNextNote(AFrom);
}

float TrecNbx4AttachBranchData::Basic_GetAWCoef_2(int32_t AIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(AIndex);
    const TNbx4Symbol *Next = Basic_GetSymbol(AIndex + 1);
    // The coefficient is measured up to the next symbol, so the last one has none and gives 0.
    if (!S || !Next) return 0.0f;
    const float Width = S->DigitSize().Width;
    // This is the width as laid out, in digit widths, not the stored coefficient, so the positions
    // must be up to date. Symbols at 20 and 50 with a digit width of 12 give 2.5.
    return Float_IsZero(Width, 1e-6f) ? 0.0f : (Next->Pos().X - S->Pos().X) / Width;
}

void TrecNbx4AttachBranchData::Basic_UpdateSymbols(bool bForce)
{
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) S->Update(bForce);
}

TNbx4BasicSymbolView TrecNbx4AttachBranchData::BasicView() const
{
    return TNbx4BasicSymbolView(Buf_Basic, MeasureInfoArray);
}

// ---- Edit positions ------------------------------------------------------------------------------------

int32_t TrecNbx4AttachBranchData::Basic_GetSymbolCount_WithRightline() const
{
    int32_t N = 0;
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) N += PositionsOf(S.get());
    return N;
}

int32_t TrecNbx4AttachBranchData::Basic_GetIndexWithRightline_FromNormalIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex)) return -1;
    int32_t N = 0;
    for (int32_t i = 0; i <= AIndex; ++i) N += PositionsOf(Buf_Basic[i].get());
    // The result is the last position of the symbol, behind its right lines. For symbols taking 1,
    // 3 and 1 positions, index 0 gives 0, index 1 gives 3 and index 2 gives 4.
    return N - 1;
}

void TrecNbx4AttachBranchData::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int32_t AIndexWithRightline, int32_t &ASymbolIndex, int32_t &ARightlineIndex) const
{
    // A negative position, or an empty voice, leaves the symbol at -1, which callers read as no
    // symbol.
    ASymbolIndex = -1;
    ARightlineIndex = 0;
    if (AIndexWithRightline < 0 || Basic_IsEmpty()) return;
    int32_t Before = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const int32_t Positions = PositionsOf(Buf_Basic[i].get());
        // The last symbol also takes every position past the end, so a cursor that is too far
        // right still finds a symbol.
        if (AIndexWithRightline < Before + Positions || i == Basic_GetLast()) {
            ASymbolIndex = i;
            ARightlineIndex = AIndexWithRightline - Before;
            return;
        }
        Before += Positions;
    }
}

int32_t TrecNbx4AttachBranchData::GetBasicIndexFromEditPos(int32_t AEditPos) const
{
    int32_t Index = -1, Rightline = 0;
    Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AEditPos, Index, Rightline);
    return Index;
}

TNbx4Symbol *TrecNbx4AttachBranchData::GetSymbolFromEditPos(int32_t AEditPos) const
{
    return Basic_GetSymbol(GetBasicIndexFromEditPos(AEditPos));
}

int32_t TrecNbx4AttachBranchData::GetEditPos_First_OfSameSymbol(int32_t AEditPos) const
{
    const int32_t Index = GetBasicIndexFromEditPos(AEditPos);
    if (Index < 0) return -1;
    // The first position follows the last one of the symbol before. With 1, 3 and 1 positions, any
    // of 1 to 3 gives 1.
    return Index == 0 ? 0 : Basic_GetIndexWithRightline_FromNormalIndex(Index - 1) + 1;
}

int32_t TrecNbx4AttachBranchData::GetEditPos_End_OfSameSymbol(int32_t AEditPos) const
{
    const int32_t Index = GetBasicIndexFromEditPos(AEditPos);
    return Index < 0 ? -1 : Basic_GetIndexWithRightline_FromNormalIndex(Index);
}

int32_t TrecNbx4AttachBranchData::EditPosToInsertPos(int32_t AEditPos) const
{
    if (EditPosIsHome(AEditPos)) return 0;
    // 9999 stands for a place behind the last symbol. The insertion code compares it with the last
    // index and appends, so it must not be used as a buffer index.
    if (EditPosIsEnd(AEditPos)) return 9999;
    // A new symbol goes behind the whole symbol under the cursor, even when the cursor is in the
    // middle of its right lines.
    return GetBasicIndexFromEditPos(AEditPos) + 1;
}

// ---- Attach buffer ---------------------------------------------------------------------------------------

TNbx4Symbol *TrecNbx4AttachBranchData::Attach_GetSymbol(int32_t AIndex) const
{
    return Attach_CheckIndex(AIndex) ? Buf_Attach[AIndex].Symbol.get() : nullptr;
}

int32_t TrecNbx4AttachBranchData::Attach_GetBasicIndex(int32_t AIndex) const
{
    // The source index is the basic symbol this one is attached to, the same that
    // UpdateAllAttachSymbolsPos takes as its anchor.
    return Attach_CheckIndex(AIndex) ? Buf_Attach[AIndex].SourceIndex : -1;
}

bool TrecNbx4AttachBranchData::Attach_IsLyric(int32_t AIndex) const
{
    const TNbx4Symbol *S = Attach_GetSymbol(AIndex);
    return S && S->IsLyric();
}

// ---- Arcs ---------------------------------------------------------------------------------------------------

int32_t TrecNbx4AttachBranchData::ArcInfoArray_BasicIndexOf(int32_t ABasicIndex1, int32_t ABasicIndex2) const
{
    // The two symbols may be given in either order. The match is on the exact span, so an arc that
    // merely contains them is not found.
    const TRkRange R = TRkRange::Create2(std::min(ABasicIndex1, ABasicIndex2), std::max(ABasicIndex1, ABasicIndex2));
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (ArcInfoArray[i].BasicIndexRange == R) return i;
    return -1;
}

// Nested arcs and arcs sharing an end symbol are allowed; crossing ones and a second arc over the
// same two symbols are not.
bool TrecNbx4AttachBranchData::ArcInfoArray_CanAddArc(int32_t ABasicIndex1, int32_t ABasicIndex2) const
{
    if (ABasicIndex1 < 0 || ABasicIndex2 < 0 || ABasicIndex1 == ABasicIndex2) return false;
    const TRkRange New = TRkRange::Create2(std::min(ABasicIndex1, ABasicIndex2), std::max(ABasicIndex1, ABasicIndex2));
    // With an arc over 2..6 standing, 3..5 and 6..9 can be added, while 4..8 would cross it and
    // 2..6 would repeat it.
    for (const TrecNbx4ArcInfoItem &Item : ArcInfoArray)
        if (Item.BasicIndexRange == New || Item.BasicIndexRange.IsRealIntersect(New)) return false;
    return true;
}

// Ordered by end, the shorter first.
std::vector<int32_t> TrecNbx4AttachBranchData::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    if (ABasicIndex < 0) return R;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (ArcInfoArray[i].BasicIndexRange.StartIndex == ABasicIndex) R.push_back(i);
    // The sort is stable, so arcs with the same end keep their order in the array. The values
    // returned are indexes into ArcInfoArray and lose their meaning once it is rebuilt.
    std::stable_sort(R.begin(), R.end(), [this](int32_t A, int32_t B) {
        return ArcInfoArray[A].BasicIndexRange.GetEndIndex() < ArcInfoArray[B].BasicIndexRange.GetEndIndex();
    });
    return R;
}

std::vector<int32_t> TrecNbx4AttachBranchData::ArcInfoArray_WithinBasicIndexRange(const TRkRange &ABasicIndexRange) const
{
    std::vector<int32_t> R;
    if (ABasicIndexRange.IsInvalidOrEmpty()) return R;
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TRkRange &Arc = ArcInfoArray[i].BasicIndexRange;
        // An arc over exactly the given range is left out. For 2..6, an arc over 2..4 counts,
        // while those over 2..6 and 5..8 do not.
        if (ABasicIndexRange.Include(Arc) && !(Arc == ABasicIndexRange)) R.push_back(i);
    }
    return R;
}

bool TrecNbx4AttachBranchData::PitchesIsEqual(int32_t ABasicIndex1, int32_t ABasicIndex2) const
{
    return BasicView().PitchesIsEqual(ABasicIndex1, ABasicIndex2);
}

// ---- Measures and beats --------------------------------------------------------------------------------------

int32_t TrecNbx4AttachBranchData::GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return BasicView().GetMeasureIndexFromBasicIndex(ABasicIndex);
}

float TrecNbx4AttachBranchData::GetBeatPos_Before(int32_t ABasicIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    // A missing symbol counts as standing at the start of a measure.
    return S ? S->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

// The tolerance applies to the position counted in beats, as in the score.
bool TrecNbx4AttachBranchData::_IsAtFullBeatPos(const TrecNbx4Meter &AMeter, float ADVSumWithinMeasure)
{
    if (ADVSumWithinMeasure < 0.0f) return false;
    const bool b38 = Nbx4Globals().DocOptions.Param_SpecialMeter.bUCDVIs4thDotForMeter38;
    return Float_IsMultipleOf(ADVSumWithinMeasure, AMeter.GetDurationForDVGroup(b38), 0.01f);
}

float TrecNbx4AttachBranchData::_GetAWCoefFromDV(float ADV)
{
    return Nbx4Globals().DocOptions.Param_HorzSpacing_AW.GetAWCoef(ADV);
}

// ---- Lyrics -------------------------------------------------------------------------------------------------

TRkRange TrecNbx4AttachBranchData::Lyric_GetAttachIndexRange() const
{
    TRkRange R;
    // The lyrics are taken to stand together in the attach buffer. The scan ends at the first
    // other symbol after them, so a later separate run would not be counted. For arc, lyric,
    // lyric, arc the result covers 1 and 2.
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        if (Attach_IsLyric(i)) {
            if (R.IsValid())
                R.SetEndIndex(i);
            else
                R = TRkRange::Create(i, 1);
        } else if (R.IsValid()) {
            break;
        }
    }
    return R;
}

int32_t TrecNbx4AttachBranchData::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t AAttachIndex) const
{
    if (!Attach_IsLyric(AAttachIndex)) return -1;
    for (int32_t i = 0; i < int32_t(ABCBuf_Lyrics.size()); ++i) {
        // A verse without a valid range has no attached lyrics to match and is passed over.
        const TRkRange &R = ABCBuf_Lyrics[i].AttachIndexRange;
        if (R.IsValid() && R.Include(AAttachIndex)) return i;
    }
    return -1;
}

int32_t TrecNbx4AttachBranchData::Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const
{
    if (!Basic_CheckIndex(AFrom)) return -1;
    // The search includes AFrom itself. Both bounds are tested on each step because the index may
    // run in either direction.
    for (int32_t i = AFrom; i >= 0 && i < Basic_GetCount(); i += bBackward ? -1 : 1)
        if (Buf_Basic[i]->WithLyric()) return i;
    return -1;
}

int32_t TrecNbx4AttachBranchData::GetBasicIndexFromHorzLocation(const TrecNbx4HorzLocation &ALocation, int32_t AFrom) const
{
    return BasicView().GetBasicIndexFromHorzLocation(ALocation, AFrom);
}

// ---- Text ranges -----------------------------------------------------------------------------------------------

const TrecNbx4ABCParseInfo_SymbolHeader *TrecNbx4AttachBranchData::GetParseInfoFromBasicSymbol(
    const TNbx4Symbol *ASymbol) const
{
    // Only a symbol that came from the voice section has a parsed item here. For others the range
    // functions built on this one return an invalid range, which callers take as nothing to edit.
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return nullptr;
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    // The item stays owned by ABCBuf_Voice, so the pointer must not be kept across a new parse of
    // the text.
    return Item >= 0 && Item < int32_t(ABCBuf_Voice.size()) ? ABCBuf_Voice[Item].get() : nullptr;
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeFromBasicSymbol(const TNbx4Symbol *ASymbol) const
{
    const TrecNbx4ABCParseInfo_SymbolHeader *Item = GetParseInfoFromBasicSymbol(ASymbol);
    // This is the symbol's whole item. Use the token lookup below to reach one part of it.
    return Item ? Item->ABCTextRange : TRkRange::Invalid();
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeFromBasicSymbolAndTokenType(
    const TNbx4Symbol *ASymbol, TNbx4ABCTokenType AType) const
{
    const TrecNbx4ABCParseInfo_SymbolHeader *Item = GetParseInfoFromBasicSymbol(ASymbol);
    if (!Item || AType == ttUnknown) return TRkRange::Invalid();
    return ABC_SymbolCommon_GetTokenRange(Item->TokenItems, AType);
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeFromBasicIndex(int32_t ABasicIndex, bool bAll) const
{
    if (ABasicIndex < 0) return TRkRange::Invalid();
    // An index past the end gives an empty range at the end of the text, a place to insert, where
    // a negative index gives an invalid one.
    if (Basic_IsEmpty() || ABasicIndex >= Basic_GetCount()) return TRkRange::Create(int32_t(ABCText_Voice.size()), 0);
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    if (bAll) return GetABCTextRangeFromBasicSymbol(S);
    // The symbol cannot be out of range here, since both bounds were tested above. For kinds other
    // than notes the range is that of their main token, without control options.
    switch (S->SymbolType()) {
    case sbstNote: {
        // Everything but the arc marks around the note.
        TRkRange R = GetABCTextRangeForNote_Pitches(S);
        // The range grows from the pitches to take in the other parts. Pitches at 5..6 with a
        // duration at 7..8 give 5..8, while a closing arc mark at 9 stays outside.
        for (TNbx4ABCTokenType T : {ttNote_Duration, ttNote_Grace, ttNote_Articulations, ttControlOptions})
            R.MyMerge(GetABCTextRangeFromBasicSymbolAndTokenType(S, T));
        return R;
    }
    case sbstBarline:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttBarline_Pure_Barline);
    case sbstAccompMarker:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttAccompMarker);
    case sbstMeter:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttKeyAndMeters);
    case sbstText:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttText);
    case sbstReturn:
        return GetABCTextRangeFromBasicSymbolAndTokenType(S, ttReturn);
    default:
        return TRkRange::Invalid();
    }
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_Pitches(const TNbx4Symbol *ASymbol) const
{
    return GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Pitches);
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_Duration(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Duration = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Duration);
    // A note that writes no duration gives the empty range behind its pitches, so a new duration
    // is inserted there by the same replacement that would change an old one.
    return Duration.IsValid() ? Duration : EmptyRangeAfter(GetABCTextRangeForNote_Pitches(ASymbol));
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    // The fallbacks chain in the order of the text: pitches, duration, options. A note with one
    // character of pitches at 5 and neither of the others gives the empty range at 6.
    return Options.IsValid() ? Options : EmptyRangeAfter(GetABCTextRangeForNote_Duration(ASymbol));
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_PitchesAndDuration(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(ASymbol);
    if (!Pitches.IsValid()) return TRkRange::Invalid();
    const TRkRange Duration = GetABCTextRangeForNote_Duration(ASymbol);
    // An empty duration range ends one before its start, so the larger end is taken. With pitches
    // only at 5 and an empty duration at 6, the result is 5..5.
    return TRkRange::Create2(Pitches.StartIndex, std::max(Pitches.GetEndIndex(), Duration.GetEndIndex()));
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_Grace(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Grace = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Grace);
    if (Grace.IsValid()) return Grace;
    const TRkRange Pitches = GetABCTextRangeForNote_Pitches(ASymbol);
    // Grace notes are written ahead of the pitches, so for a note without any the insert place is
    // where the pitches start.
    return Pitches.IsValid() ? TRkRange::Create(Pitches.StartIndex, 0) : TRkRange::Invalid();
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_ArcStartings(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Starts = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_ArcStartings);
    if (Starts.IsValid()) return Starts;
    const TRkRange Item = GetABCTextRangeFromBasicSymbol(ASymbol);
    // Opening marks lead the item, so a note without any takes its first one at the very start,
    // before any grace notes.
    return Item.IsValid() ? TRkRange::Create(Item.StartIndex, 0) : TRkRange::Invalid();
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForNote_ArcEndings(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Ends = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_ArcEndings);
    // Closing marks come last, so the first one goes behind everything else the note writes, its
    // control options included.
    return Ends.IsValid() ? Ends : EmptyRangeAfter(GetABCTextRangeFromBasicSymbol(ASymbol));
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForBarline_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    if (Options.IsValid()) return Options;
    // The options go straight behind the barline token itself, not at the end of the whole item.
    return EmptyRangeAfter(GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttBarline_Pure_Barline));
}

TRkRange TrecNbx4AttachBranchData::GetABCTextRangeForAllSymbol_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    if (!ASymbol) return TRkRange::Invalid();
    // Notes and barlines have their own place for the options; for other kinds a new group goes at
    // the end of the item. CanChangeControlOptions depends on this range for each hide-level and
    // spacing edit.
    if (ASymbol->IsNote()) return GetABCTextRangeForNote_ControlOptions(ASymbol);
    if (ASymbol->IsBarline()) return GetABCTextRangeForBarline_ControlOptions(ASymbol);
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    return Options.IsValid() ? Options : EmptyRangeAfter(GetABCTextRangeFromBasicSymbol(ASymbol));
}

bool TrecNbx4AttachBranchData::GetABCTextRangeForArc_FromArcIndex(
    int32_t AArcIndex, TRkRange &AStartRange, TRkRange &AEndRange) const
{
    AStartRange = TRkRange::Invalid();
    AEndRange = TRkRange::Invalid();
    if (AArcIndex < 0 || AArcIndex >= int32_t(ArcInfoArray.size())) return false;
    const TrecNbx4ArcInfoItem &Arc = ArcInfoArray[AArcIndex];
    const TRkRange &R = Arc.BasicIndexRange;
    if (R.IsInvalidOrEmpty()) return false;
    const TRkRange Starts = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(R.StartIndex), ttNote_ArcStartings);
    const TRkRange Ends = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(R.GetEndIndex()), ttNote_ArcEndings);
    // Both notes must actually write marks, so the tests ask for non-empty ranges. The end depth
    // is used below as an offset into the run of closing marks and has to lie inside it.
    if (!Starts.IsNonEmpty() || !Ends.IsNonEmpty() || Arc.Depth_End < 0 || Arc.Depth_End >= Ends.Length) return false;

    // The note's run of starts is read again to find the mark of this arc's depth.
    TNbx4ABCArcStartingsInfoItems Items;
    int32_t Last = -1;
    if (!ABC_SymbolNote_ParseArcStartings(ABCText_Voice, Starts, Items, Last)) return false;
    const auto It = std::find_if(Items.begin(), Items.end(),
        [&Arc](const TrecNbx4ABCArcStartingsInfoItem &AItem) { return AItem.Depth == Arc.Depth_Start; });
    if (It == Items.end()) return false;
    AStartRange = It->TextRange;
    // A closing mark is one character, so its depth gives its place directly: depth 1 in a run
    // starting at 20 is the mark at 21. An opening mark keeps whatever length the parser found.
    AEndRange = TRkRange::Create(Ends.StartIndex + Arc.Depth_End, 1);
    return true;
}

bool TrecNbx4AttachBranchData::GetABCTextRangeForArc(int32_t AAttachIndex, TRkRange &AStartRange, TRkRange &AEndRange) const
{
    AStartRange = TRkRange::Invalid();
    AEndRange = TRkRange::Invalid();
    const TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    if (!S || !S->IsArc()) return false;
    // An attached arc symbol does not know its place in ArcInfoArray, so the entry that refers
    // back to it is searched for.
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i)
        if (ArcInfoArray[i].AttachIndex_Full == AAttachIndex)
            return GetABCTextRangeForArc_FromArcIndex(i, AStartRange, AEndRange);
    return false;
}

std::vector<TRkRange> TrecNbx4AttachBranchData::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(
    int32_t ABasicIndex) const
{
    std::vector<TRkRange> Ranges;
    const TRkRange Item = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(ABasicIndex));
    if (!Item.IsValid()) return Ranges;
    // This range already contains the symbol's own arc marks, so the loop below adds only the
    // marks at the other ends.
    Ranges.push_back(Item);
    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        const TRkRange &R = ArcInfoArray[i].BasicIndexRange;
        if (R.IsInvalidOrEmpty() || (R.StartIndex != ABasicIndex && R.GetEndIndex() != ABasicIndex)) continue;
        TRkRange Start, End;
        // An arc whose marks cannot be found in the text is passed over, and the deletion goes on
        // without it.
        if (!GetABCTextRangeForArc_FromArcIndex(i, Start, End)) continue;
        if (R.StartIndex == ABasicIndex && R.GetEndIndex() != ABasicIndex) Ranges.push_back(End);
        if (R.GetEndIndex() == ABasicIndex && R.StartIndex != ABasicIndex) Ranges.push_back(Start);
    }
    // The ranges run from the back of the text to the front, so cutting one does not shift those
    // still to come. Deleting a note at 10..12 whose arc closes at 20 lists 20 first, then 10.
    std::sort(Ranges.begin(), Ranges.end(), [](const TRkRange &A, const TRkRange &B) { return A.StartIndex > B.StartIndex; });
    return Ranges;
}

int32_t TrecNbx4AttachBranchData::GetABCTextInsertPosFromBufferInsertPos(int32_t ABufferInsertPos) const
{
    // Without symbols there is no text place to refer to. _CanEditSymbol handles an empty voice
    // before it asks.
    if (Basic_IsEmpty()) return -1;
    if (ABufferInsertPos >= Basic_GetCount()) {
        const TRkRange Last = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(Basic_GetLast()));
        // The end index is that of the last character, hence the 1: an item at 10 of length 3 ends
        // at 12 and gives 13.
        return Last.IsValid() ? Last.GetEndIndex() + 1 : -1;
    }
    // A negative position is treated as 0. The place returned is the start of the symbol's item,
    // in front of any opening arc marks it has.
    const TRkRange R = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(std::max(ABufferInsertPos, 0)));
    return R.IsValid() ? R.StartIndex : -1;
}
