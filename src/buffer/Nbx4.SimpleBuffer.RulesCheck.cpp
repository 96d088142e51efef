// The typesetting rules check of the score: each check clears its result list and lists what it
// finds in the laid-out score. The online checks are cheap enough to run in every build; the rest
// run when the health report is asked for.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.SimpleBuffer.Lyric.Spread.h"
#include "Nbx4.SimpleBuffer.RulesCheck.Coinciding.h"
#include "Nbx4.SimpleBuffer.System.h"
#include "Nbx4.Symbol.AttachExtend.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace
{

bool RangeHolds(const TRkRange &ARange, int32_t AIndex)
{
    return ARange.IsValid() && AIndex >= ARange.StartIndex && AIndex < ARange.StartIndex + ARange.Length;
}

// The shortest distance between two rectangles; 0 when they touch or overlap.
float RectDistance(const TGPRectF &A, const TGPRectF &B)
{
    const float dx = std::max({0.0f, A.GetLeft() - B.GetRight(), B.GetLeft() - A.GetRight()});
    const float dy = std::max({0.0f, A.GetTop() - B.GetBottom(), B.GetTop() - A.GetBottom()});
    return std::sqrt(dx * dx + dy * dy);
}

// How far the rectangle reaches out of the layout rectangle (0 when inside).
float OutsideDistance(const TGPRectF &ARect, const TGPRectF &ALayout)
{
    return std::max({0.0f, ALayout.GetLeft() - ARect.GetLeft(), ARect.GetRight() - ALayout.GetRight(),
        ALayout.GetTop() - ARect.GetTop(), ARect.GetBottom() - ALayout.GetBottom()});
}

const TNbx4SymbolNote *NoteSymbol(const TNbx4Symbol *S)
{
    return dynamic_cast<const TNbx4SymbolNote *>(S);
}

// A single pitched note (no chord, drum note or rest): its MIDI note; -1 otherwise.
int32_t SinglePitchedMidiNote(const TNbx4Symbol *S)
{
    const TNbx4SymbolNote *N = NoteSymbol(S);
    if (!N || N->SymbolRec.IsChord() || N->SymbolRec.IsDrum() || !N->SymbolRec.Is1To7()) return -1;
    return N->GetMainNotePitch().ToMidiNote(0);
}

// The syllables of the verse after its first that do not sit where FindNextLyricPos from the note of
// the syllable before would put them, found by one finder for all verses of a check.
void RulesCheck_AddMislocatedLyrics(const TNbx4SimpleBuffer &ABuffer, int32_t AVerseIndex,
    TNbx4LyricSpreadFinder &AFinder, std::vector<int32_t> &AResult)
{
    const TRkRange Lyrics = ABuffer.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerseIndex);
    if (!Lyrics.IsValid()) return;
    for (int32_t a = Lyrics.StartIndex + 1; a < Lyrics.StartIndex + Lyrics.Length; ++a) {
        const int32_t Expected = AFinder.FindNextLyricPos(ABuffer.Attach_GetBasicIndex(a - 1));
        if (Expected >= 0 && Expected != ABuffer.Attach_GetBasicIndex(a)) AResult.push_back(a);
    }
}

} // namespace

void TNbx4SimpleBuffer::RulesCheck(bool bOnline)
{
    // Findings set aside are those of the last full check of this buffer, and the buffer has not
    // changed since (a compile kept it), so the checks would give what it holds again.
    if (!bOnline && FFullFindingsAside) {
        FullFindings() = std::move(*FFullFindingsAside);
        FFullFindingsAside.reset();
        FbFullFindingsChecked = true;
        return;
    }
    RulesCheck_TitleBlock();
    RulesCheck_Measure_DVSum();
    RulesCheck_Lyric_VerseLocate();
    RulesCheck_Lyric_Overlap();
    if (bOnline) return;
    RulesCheck_Lyric_VerseTooSmall();
    RulesCheck_OutOfPageLayout();
    RulesCheck_Barline();
    RulesCheck_Arc();
    RulesCheck_Brace();
    RulesCheck_Note();
    RulesCheck_SystemAlign();
    RulesCheck_Line();
    RulesCheck_AttachSymbolFullOverlay();
    RulesCheck_MeterChange();
    RulesCheck_TooFar();
    RulesCheck_FangZi();
    RulesCheck_AccompMarker();
    RulesCheck_PitchAccidental();
    FbFullFindingsChecked = true;
}

void TNbx4SimpleBuffer::RulesCheck_SetFullFindingsAside()
{
    // Set aside at an earlier keep, and no full check since: nothing shows, the aside stays.
    if (FFullFindingsAside) return;
    auto Findings = std::make_unique<TrecNbx4RulesCheckFullFindings>(std::move(FullFindings()));
    FullFindings() = TrecNbx4RulesCheckFullFindings();
    if (FbFullFindingsChecked) FFullFindingsAside = std::move(Findings);
    FbFullFindingsChecked = false;
}

// ---- Online checks -----------------------------------------------------------------------------------

void TNbx4SimpleBuffer::RulesCheck_TitleBlock()
{
    RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
    RulesCheckResult_Error_TitleBlock_Tempo = false;
    if (!bWithTitleBlock) return;
    const auto &Title = ABCBuffer().Section_Title.Buffer;
    bool bScatter = !Title.CheckForSongNameScatterAlign();
    // A title wide enough on the page needs no spreading of its characters.
    if (bScatter && TitleItemsBoundsArray.size() > 1
        && TitleItemsBoundsArray[1].Width >= 0.25f * Nbx4Globals().DocOptions.GetLayoutWidth())
        bScatter = false;
    RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = bScatter;
    RulesCheckResult_Error_TitleBlock_KeyAndMeters = !Title.CheckForKeyAndMeters();
    RulesCheckResult_Error_TitleBlock_Tempo = !Title.CheckForTempo();
}

// Leaves each measure's error type in its info (the bar numbers take their colours from it) and
// lists the measures whose durations do not fit. The first and the last measure with notes may be
// incomplete.
void TNbx4SimpleBuffer::RulesCheck_Measure_DVSum()
{
    RulesCheckResult_ErrorArray_MeasureDVSum.clear();
    const int32_t Count = Measure_GetCount();
    auto HasNote = [this](int32_t AMeasure) {
        const TRkRange R = MeasureInfoArray[AMeasure].BasicIndexRange;
        if (!R.IsValid()) return false;
        for (int32_t i = R.StartIndex; i < R.StartIndex + R.Length; ++i)
            if (Basic_IsNote(i)) return true;
        return false;
    };
    int32_t First = -1, Last = -1;
    for (int32_t m = 0; m < Count && First < 0; ++m)
        if (HasNote(m)) First = m;
    for (int32_t m = Count - 1; m >= 0 && Last < 0; --m)
        if (HasNote(m)) Last = m;
    for (int32_t m = 0; m < Count; ++m) {
        TrecNbx4MeasureInfoItem &M = MeasureInfoArray[m];
        M.ErrorType = M.GetErrorType(m == First || m == Last);
        if (M.ErrorType != detFine) RulesCheckResult_ErrorArray_MeasureDVSum.push_back(m);
    }
}

std::vector<int32_t> TNbx4SimpleBuffer::_RulesCheck_Lyric_VerseLocate(int32_t AVerseIndex) const
{
    std::vector<int32_t> R;
    TNbx4LyricSpreadFinder Finder(*this);
    RulesCheck_AddMislocatedLyrics(*this, AVerseIndex, Finder, R);
    return R;
}

// Syllables of the first verse rows that do not sit where automatic spreading would put them.
void TNbx4SimpleBuffer::RulesCheck_Lyric_VerseLocate()
{
    RulesCheckResult_ErrorArray_LyricLocate.clear();
    std::optional<TNbx4LyricSpreadFinder> Finder; // made for the first verse that is checked
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        if (!Lyric_CheckVerseInfo(v) || !RangeHolds(Lyric_GetVerseNumberRangeFromVerseBufferIndex(v), 0)) continue;
        if (!Finder) Finder.emplace(*this);
        RulesCheck_AddMislocatedLyrics(*this, v, *Finder, RulesCheckResult_ErrorArray_LyricLocate);
    }
}

void TNbx4SimpleBuffer::RulesCheck_Lyric_Overlap()
{
    RulesCheckResult_ErrorArray_LyricOverlap.clear();
    if (Lyric_GetVerseBufferCount() < 2) return;
    const TRkRange Numbers = Lyric_GetVerseNumberRange();
    if (!Numbers.IsValid()) return;
    for (int32_t n = Numbers.StartIndex; n < Numbers.StartIndex + Numbers.Length; ++n) {
        const auto Items = Lyric_GetOverlayInfoArray(n);
        RulesCheckResult_ErrorArray_LyricOverlap.insert(RulesCheckResult_ErrorArray_LyricOverlap.end(), Items.begin(), Items.end());
    }
}

// ---- Full checks -------------------------------------------------------------------------------------

void TNbx4SimpleBuffer::RulesCheck_Lyric_VerseTooSmall()
{
    RulesCheckResult_Error_Lyric_VerseSize.SetToDefault();
    RulesCheckResult_Error_Lyric_VerseSizeSocre = 0;
    if (System_AnyIsMultiParts()) return;
    Lyric_GetInfo(RulesCheckResult_Error_Lyric_VerseSize.VerseCount, RulesCheckResult_Error_Lyric_VerseSize.LyricCount);
    RulesCheckResult_Error_Lyric_VerseSizeSocre = RulesCheckResult_Error_Lyric_VerseSize.GetScore();
}

void TNbx4SimpleBuffer::RulesCheck_OutOfPageLayout()
{
    RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.clear();
    RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.clear();
    const TGPRectF Layout = Nbx4Globals().DocOptions.GetLayoutRect();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (Attach_IsLyric(a) || Attach_IsArc(a)) continue;
        const TrecNbx4RectAtPage R = Attach_GetSymbolBounds_RectAtPage(a);
        if (R.PageIndex < 0) continue;
        const float Extra = OutsideDistance(R.Rect, Layout);
        if (Extra > 0.5f) RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.push_back({a, Extra});
    }
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p) {
        const TrecNbx4RectAtPage R = Page_GetSymbolBounds_RectAtPage(p);
        if (R.PageIndex < 0 || R.PageIndex >= GetPagesCount()) continue;
        const float Extra = OutsideDistance(R.Rect, Layout);
        if (Extra > 0.5f) RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.push_back({p, Extra});
    }
}

void TNbx4SimpleBuffer::RulesCheck_Barline()
{
    RulesCheckResult_ErrorArray_Barline.clear();
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        const TRkRange R = LineInfoArray[L].BasicIndexRange;
        if (!R.IsValid() || R.Length <= 0) continue;
        int32_t Last = R.StartIndex + R.Length - 1;
        if (Basic_IsReturn(Last)) --Last;
        for (int32_t b = R.StartIndex; b <= Last; ++b) {
            const auto *Bar = dynamic_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(b));
            if (!Bar) continue;
            if (b == Last) {
                if (Bar->IsLeftRepeat()) RulesCheckResult_ErrorArray_Barline.push_back({b, 0});
            } else if (Basic_IsBarline(b + 1)) {
                RulesCheckResult_ErrorArray_Barline.push_back({b, 1});
            } else if (Bar->AWCoef() < 0.1f) {
                RulesCheckResult_ErrorArray_Barline.push_back({b, 2});
            }
        }
    }
}

// A slur over two equal notes in a row that no tie joins is wrong (the tie is missing); so is a slur
// followed by another slur starting on its last note. Ties and tuplet brackets are not slurs.
void TNbx4SimpleBuffer::RulesCheck_Arc()
{
    RulesCheckResult_ErrorArray_Arc.clear();
    auto IsPitchedNote = [this](int32_t AIndex) {
        const TNbx4SymbolNote *N = NoteSymbol(Basic_GetSymbol(AIndex));
        return N && !N->SymbolRec.IsRest();
    };
    // A note followed by a next note of the same pitches with no arc joining them is looked for once
    // per note: RepeatFrom[i] is the first such note at i or after it and RepeatEnd its next note,
    // so that each arc asks once instead of walking its notes (many long arcs would cost every note
    // once per arc).
    if (ArcInfoArray.empty()) return;
    const int32_t Count = Basic_GetCount();
    std::vector<int32_t> RepeatFrom(size_t(Count) + 1, -1);
    std::vector<int32_t> RepeatEnd(size_t(Count), -1);
    for (int32_t n = Basic_FindNextNote(0); n >= 0;) {
        const int32_t Next = Basic_FindNextNote(n + 1);
        if (Next < 0) break;
        if (IsPitchedNote(n) && IsPitchedNote(Next) && PitchesIsEqual(n, Next) && ArcInfoArray_BasicIndexOf(n, Next) < 0)
            RepeatEnd[size_t(n)] = Next;
        n = Next;
    }
    for (int32_t i = Count - 1; i >= 0; --i) RepeatFrom[size_t(i)] = RepeatEnd[size_t(i)] >= 0 ? i : RepeatFrom[size_t(i) + 1];
    for (int32_t Arc = 0; Arc < int32_t(ArcInfoArray.size()); ++Arc) {
        const TrecNbx4ArcInfoItem &Item = ArcInfoArray[size_t(Arc)];
        if (Item.WithTuplet() || Item.bTie || !Basic_CheckIndex(Item.BasicIndexRange)) continue;
        const int32_t Last = Item.BasicIndexRange.GetEndIndex();
        // The notes inside the arc go from its first note on; the first repeat among them ends
        // earliest, and lies inside when its next note does.
        const int32_t First = Basic_FindNextNote(Item.BasicIndexRange.StartIndex);
        const int32_t Repeat = First >= 0 ? RepeatFrom[size_t(First)] : -1;
        const bool bUntiedRepeat = Repeat >= 0 && Repeat < Last && RepeatEnd[size_t(Repeat)] <= Last;
        if (bUntiedRepeat) {
            RulesCheckResult_ErrorArray_Arc.push_back({ArcInfoArray_GetAttachIndexFromItemIndex(Arc), 0});
            continue;
        }
        for (const int32_t Following : ArcInfoArray_GetArcArray_StartsFrom(Last)) {
            if (ArcInfoArray[size_t(Following)].WithTuplet()) continue;
            RulesCheckResult_ErrorArray_Arc.push_back({ArcInfoArray_GetAttachIndexFromItemIndex(Following), 0});
            break;
        }
    }
}

// A system's brace should stand where automatic placement puts it; a square-bracket glyph is no
// brace at all.
void TNbx4SimpleBuffer::RulesCheck_Brace()
{
    RulesCheckResult_ErrorArray_Brace.clear();
    for (const TrecNbx4SystemLineInfoItem &System : SystemLineInfoArray) {
        TrecNbx4BracePosInfo Now, Auto;
        if (System.AttachIndex_Brace < 0 || !GetBracePosInfo_FromBrace(System.AttachIndex_Brace, Now, Auto)) continue;
        // Without an automatic placement (lines over a page break) there is nothing to compare with.
        if (Auto.FirstBasicIndex < 0) continue;
        const float Extra = std::max({std::fabs(Now.Top - Auto.Top), std::fabs(Now.Bottom - Auto.Bottom),
            std::fabs(Now.GetExtraLineBottom() - Auto.GetExtraLineBottom())});
        const TrecNbx4RulesCheckItem_Brace Item {System.AttachIndex_Brace, Extra, 0};
        if (Item.GetScore() > 0) RulesCheckResult_ErrorArray_Brace.push_back(Item);
    }
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const auto *Glyph = dynamic_cast<const TNbx4SymbolAttachExtend *>(Attach_GetSymbol(a));
        if (Glyph && Glyph->IsBrace_ZhiKuoHao()) RulesCheckResult_ErrorArray_Brace.push_back({a, 0.0f, 1});
    }
}

void TNbx4SimpleBuffer::RulesCheck_Note()
{
    RulesCheckResult_ErrorArray_Note.clear();
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        const TRkRange R = LineInfoArray[L].BasicIndexRange;
        if (!R.IsValid() || R.Length <= 0) continue;
        int32_t Prev = -1;
        for (int32_t i = R.StartIndex; i < R.StartIndex + R.Length; ++i) {
            if (!Basic_IsNote(i)) continue;
            if (Prev >= 0) {
                const int32_t A = SinglePitchedMidiNote(Basic_GetSymbol(Prev));
                const int32_t B = SinglePitchedMidiNote(Basic_GetSymbol(i));
                if (A >= 0 && B >= 0 && std::abs(B - A) > 12)
                    RulesCheckResult_ErrorArray_Note.push_back({Prev, std::abs(B - A) - 12, 0});
            }
            Prev = i;
        }
    }
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TNbx4SymbolNote *N = NoteSymbol(Basic_GetSymbol(i));
        if (N && N->SymbolRec.IsRest() && N->SymbolRec.WithRightline())
            RulesCheckResult_ErrorArray_Note.push_back({i, 0, 1});
    }
}

// The notes of one beat position in the bars of a column stand within 0.2 mm of each other
// (bars without a note there take no part).
bool TNbx4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(
    const std::vector<int32_t> &AMeasures, float ABeatPos) const
{
    bool bFirst = true;
    float FirstX = 0.0f;
    for (const int32_t m : AMeasures) {
        const TRkRange R = Measure_GetBasicIndexRange(m);
        if (!R.IsValid()) continue;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            if (!Basic_IsNote(i) || std::fabs(Basic_GetDVSumWithinMeasure_Before(i) - ABeatPos) > 0.01f) continue;
            const float X = Basic_GetSymbol(i)->Pos().X;
            if (bFirst) {
                FirstX = X;
                bFirst = false;
            } else if (std::fabs(X - FirstX) > 0.2f) {
                return false;
            }
            break;
        }
    }
    return true;
}

// A column of bars (one per part) is aligned when every half beat of the first bar's length is.
bool TNbx4SimpleBuffer::_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(const std::vector<int32_t> &AMeasures) const
{
    if (AMeasures.empty()) return true;
    const float Total = Measure_GetDVSum(AMeasures.front());
    if (Total == 0.0f) return true;
    for (int32_t Step = 0; 0.5f * float(Step) < Total - 0.01f; ++Step)
        if (!_RulesCheck_SystemAlign_FromMeasureArrayOfSystemAndBeatPos(AMeasures, 0.5f * float(Step))) return false;
    return true;
}

// A multi-part system is listed once, at its first column of bars whose beats do not line up.
void TNbx4SimpleBuffer::RulesCheck_SystemAlign()
{
    RulesCheckResult_ErrorArray_SystemAlign.clear();
    for (int32_t s = 0; s < System_GetCount(); ++s) {
        if (!System_IsMultiParts(s)) continue;
        const int32_t Columns = SystemLineInfoArray[size_t(s)].MinMeasureCount_Line;
        for (int32_t c = 0; c < Columns; ++c) {
            if (_RulesCheck_SystemAlign_FromMeasureArrayOfSystem(System_GetMeasureArray(s, c))) continue;
            RulesCheckResult_ErrorArray_SystemAlign.push_back({s, 10.0f, 0});
            break;
        }
    }
}

void TNbx4SimpleBuffer::RulesCheck_Line()
{
    RulesCheckResult_ErrorArray_Line.clear();
    for (int32_t L = 0; L < Line_GetCount(); ++L) {
        TrecNbx4LineAuxInfo Info;
        if (!Line_GetAuxInfo(L, Info) || Info.bIsEmpty) continue;
        const TRkRange R = LineInfoArray[L].BasicIndexRange;
        bool bWithNote = false;
        for (int32_t i = R.StartIndex; R.IsValid() && i < R.StartIndex + R.Length && !bWithNote; ++i)
            bWithNote = Basic_IsNote(i);
        if (!bWithNote) continue;
        int32_t Cause = 0;
        if (Info.bNoBarline) Cause += 1;
        if (!Info.bJustify || Info.bLastBarlineNoJustify) Cause += 2;
        if (Info.bWithAWLockedSymbol && !Info.bIsMultiParts) Cause += 4;
        if (Cause != 0) RulesCheckResult_ErrorArray_Line.push_back({L, 0.0f, Cause});
    }
}

void TNbx4SimpleBuffer::RulesCheck_AttachSymbolFullOverlay()
{
    RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.clear();
    // The attachments of each basic symbol, collected in one pass.
    std::vector<std::vector<int32_t>> ByBasic(size_t(std::max(0, Basic_GetCount())));
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        const int32_t b = Attach_GetBasicIndex(a);
        if (b >= 0 && b < Basic_GetCount()) ByBasic[size_t(b)].push_back(a);
    }
    std::vector<TrecNbx4RectAtPage> Rects;
    std::vector<int32_t> Attachments;
    for (const std::vector<int32_t> &List : ByBasic) {
        if (List.size() < 2) continue;
        Rects.clear();
        Attachments.clear();
        for (const int32_t a : List)
            if (!Attach_IsLyric(a)) {
                Attachments.push_back(a);
                Rects.push_back(Attach_GetSymbolBounds_RectAtPage(a));
            }
        if (Rects.size() < 2) continue;
        for (const auto &[m, k] : RulesCheck_CoincidingPairs(Rects, 0.1f))
            RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.push_back({Attachments[m], Attachments[k]});
    }
}

// What makes a meter change wrong is not settled: nothing is recorded.
void TNbx4SimpleBuffer::RulesCheck_MeterChange()
{
    RulesCheckResult_ErrorArray_MeterChange.clear();
}

void TNbx4SimpleBuffer::RulesCheck_TooFar()
{
    RulesCheckResult_ErrorArray_TooFar.clear();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (Attach_IsLyric(a) || Attach_IsAttachBrace(a)) continue;
        QString PartName;
        if (Attach_IsAttachText_PartName(a, PartName)) continue;
        const int32_t b = Attach_GetBasicIndex(a);
        TNbx4Symbol *Basic = Basic_GetSymbol(b);
        if (!Basic) continue;
        const TrecNbx4RectAtPage R = Attach_GetSymbolBounds_RectAtPage(a);
        if (R.PageIndex < 0 || !(R.Rect.Width < 10.0f)) continue;
        if (!(RectDistance(R.Rect, Basic->BoundsWithPos()) > 0.0f)) continue;
        const float X = Basic->Pos().X;
        const float Extra = std::max({0.0f, R.Rect.GetLeft() - X, X - R.Rect.GetRight()});
        const TrecNbx4RulesCheckItem_TooFar Item {a, Extra, 0};
        if (Item.GetScore() > 0) RulesCheckResult_ErrorArray_TooFar.push_back(Item);
    }
}

// The voltas of a line (both kinds) should stand at one height.
void TNbx4SimpleBuffer::RulesCheck_FangZi()
{
    RulesCheckResult_ErrorArray_FangZi.clear();
    // The tops of each line's voltas, collected in one pass over the attachments.
    std::vector<std::vector<float>> Tops(size_t(std::max(0, Line_GetCount())));
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        TNbx4Symbol *S = Attach_GetSymbol(a);
        if (!S || !(S->IsFangZi() || S->IsAttachFangZi())) continue;
        const int32_t L = GetLineIndexFromBasicIndex(Attach_GetBasicIndex(a));
        if (Line_CheckIndex(L)) Tops[size_t(L)].push_back(S->BoundsWithPos().GetTop());
    }
    for (size_t L = 0; L < Tops.size(); ++L) {
        if (Tops[L].size() < 2) continue;
        const auto [Low, High] = std::minmax_element(Tops[L].begin(), Tops[L].end());
        const float Extra = *High - *Low;
        if (Extra > 0.3f) RulesCheckResult_ErrorArray_FangZi.push_back({int32_t(L), Extra, 0});
    }
}

// An accompaniment marker outside every matched pair of markers has no partner. The pairs come in
// score order and do not overlap, so one walk along them serves all markers.
void TNbx4SimpleBuffer::RulesCheck_AccompMarker()
{
    RulesCheckResult_ErrorArray_AccompMarker.clear();
    size_t Pair = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if (!Basic_IsAccompMarker(i)) continue;
        while (Pair < AccompMarkerRangeArray.size()
            && (!AccompMarkerRangeArray[Pair].IsValid() || AccompMarkerRangeArray[Pair].GetEndIndex() < i))
            ++Pair;
        if (Pair >= AccompMarkerRangeArray.size() || !RangeHolds(AccompMarkerRangeArray[Pair], i))
            RulesCheckResult_ErrorArray_AccompMarker.push_back({i});
    }
}

void TNbx4SimpleBuffer::RulesCheck_PitchAccidental()
{
    RulesCheckResult_ErrorArray_PitchAccidental.clear();
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        const TNbx4SymbolNote *N = NoteSymbol(Basic_GetSymbol(i));
        if (N && Pitches_WithSharp3Sharp7Flat1Flat4(N->GetPitches()))
            RulesCheckResult_ErrorArray_PitchAccidental.push_back({i});
    }
}
