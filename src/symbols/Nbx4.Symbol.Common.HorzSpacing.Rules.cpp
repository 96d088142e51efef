// The horizontal spacing rules of a melody line, shared by the score buffer and the one-line score
// of a temporary voice: the automatic advance-width coefficients and the room lyrics claim.

#include "Nbx4.Symbol.Common.HorzSpacing.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Symbol.AccompMarker.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

const TrecNbx4DocOptions &DocOptions()
{
    return Nbx4Globals().DocOptions;
}

// A length in the digit widths of a symbol; 0 while the digit has no size.
float LengthToCoef(float ALength, float ADigitWidth)
{
    return ADigitWidth == 0.0f ? 0.0f : ALength / ADigitWidth;
}

bool IsAccompEndMarker(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsAccompMarker() && static_cast<const TNbx4SymbolAccompMarker *>(ASymbol)->IsEnd();
}

// A note that the layout may tighten against a following accompaniment end marker: not locked and
// a quarter or shorter.
bool IsShortUnlockedNote(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() && !ASymbol->AWCoefIsLocked()
        && Float_IsLessOrEqual(DurationToDV(ASymbol->GetDuration()), 1.0f, 0.01f);
}

TNbx4Symbol *SymbolAt(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, int32_t AIndex)
{
    return AIndex >= 0 && AIndex < int32_t(ASymbols.size()) ? ASymbols[AIndex].get() : nullptr;
}

// The duration's own coefficient (a power law of the duration value) for one pass over a melody: a
// line holds few different durations, so each is worked out once and looked up afterwards. The
// options stay the same for the whole pass.
class TDurationCoefs
{
public:
    float Get(float ADV)
    {
        const uint32_t Key = std::bit_cast<uint32_t>(ADV);
        for (int32_t i = 0; i < FCount; ++i)
            if (FKeys[i] == Key) return FValues[i];
        const float Value = DocOptions().Param_HorzSpacing_AW.GetAWCoef(ADV);
        // Values past the table are worked out every time.
        if (FCount < cSize) {
            FKeys[FCount] = Key;
            FValues[FCount] = Value;
            ++FCount;
        }
        return Value;
    }

private:
    static constexpr int32_t cSize = 16;
    uint32_t FKeys[cSize] = {}; // the bits of the duration value
    float FValues[cSize] = {};
    int32_t FCount = 0;
};

float AutoGetAWCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo, TDurationCoefs &ACoefs);

// A note before a barline (Ah its duration's coefficient, An its no-gap width): the barline gap
// beyond its ink, or its duration's room where that is more and it has dashes or the gap is not
// fixed; a fully linear rule gives the duration's room, and no gap beyond the ink.
float NoteBeforeBarlineCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo, float Ah, float An)
{
    const TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &G = DocOptions().Param_HorzSpacing_Gap;
    const float x = An + G.Note_Barline;
    float Result = AInfo.IsWithRightLine() && Ah > x ? Ah : x;
    if (!G.bNoteBarlineGapIsFixed) Result = Ah > x ? Ah : x;
    if (DocOptions().Param_HorzSpacing_AW.IsFullLinear()) Result = Ah > An ? Ah : An;
    return Result;
}

// The coefficient of a note with dashes at which each dash, and the room after the last one, is
// AGap digit widths clear of the ink before it, as wide as half a dash plus the next symbol's left
// width beyond that.
float DashesCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo, float AGap)
{
    const float DigitWidth = AInfo.ThisSymbol_DigitWidth;
    const TrecNbx4PureNoteStyle *Style = GetPureNoteStylePtr(AInfo.ThisSymbol_NoteStyleIndex);
    const float HalfDash = Style ? Style->GetRightLineWidth() / 2.0f : 0.0f;
    const float Count = float(DurationGetRightLineCount(AInfo.ThisSymbol_Duration) + 1);
    return LengthToCoef(Count * (AGap * DigitWidth + HalfDash + AInfo.NextSymbol_LeftWidth), DigitWidth);
}
bool LyricCheckOcupy(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, int32_t ABasicIndex,
    const THorzSpacingHasEnglishLyric &AHasEnglish, bool bExactMissing, int32_t &ANext, float &AMissing);

} // namespace

void HorzSpacing_AutoSetAWCoef(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, bool bUpdateBoundsTotal)
{
    // The spacing of a symbol reads the bounds of its neighbours alone, and the bounds of a symbol
    // depend on nothing the spacing sets.
    const auto UpdateBoundsTotal = [&](int32_t AIndex) {
        if (!bUpdateBoundsTotal) return;
        if (TNbx4Symbol *S = SymbolAt(ASymbols, AIndex)) S->CalcInfo.Update_Bounds_Total(false, S->IsReturn());
    };
    TrecNbx4HorzSpacingInfoForGetAW Info;
    TDurationCoefs Coefs;
    bool bInfoOfPrevious = false; // Info was last filled for the symbol before S
    UpdateBoundsTotal(0);
    for (int32_t i = 0; i < int32_t(ASymbols.size()); ++i) {
        Symbols_PrefetchAhead(ASymbols, std::size_t(i));
        UpdateBoundsTotal(i + 1);
        TNbx4Symbol *S = ASymbols[i].get();
        if (S->AWCoefIsLocked()) {
            // Setting the locked value again lets a note derive its dash spacing from it.
            S->SetAWCoef(S->AWCoef());
            bInfoOfPrevious = false;
            continue;
        }
        // The symbol's kind, duration and style stay as they were when it was the next one.
        if (bInfoOfPrevious)
            Info.InitializeFromNextSymbol(S, SymbolAt(ASymbols, i + 1));
        else
            Info.InitializeFromSymbol(S, SymbolAt(ASymbols, i + 1));
        bInfoOfPrevious = true;
        S->SetAWCoef(AutoGetAWCoef(Info, Coefs));

        // A short note right before an accompaniment end marker is drawn tight against it; the
        // marker takes what the pair had, less half a digit width.
        TNbx4Symbol *Prev = SymbolAt(ASymbols, i - 1);
        if (!IsAccompEndMarker(S) || !IsShortUnlockedNote(Prev)) continue;
        const float Total = Prev->AWCoef() + S->AWCoef();
        Prev->SetAWCoef(LengthToCoef(Prev->RightWidth(), Prev->DigitSize().Width) + 0.5f);
        float MarkerCoef = Total - Prev->AWCoef() - 0.5f;
        // With a note gap option below half a digit the pair's width may not leave the marker its
        // own width; it then keeps just that.
        const float MarkerNoGap = Info.GetAWCoefForNoGap();
        if (MarkerCoef < MarkerNoGap) MarkerCoef = MarkerNoGap;
        S->SetAWCoef(MarkerCoef);
    }
}

float HorzSpacing_AutoGetAWCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo)
{
    TDurationCoefs Coefs;
    return AutoGetAWCoef(AInfo, Coefs);
}

namespace {

float AutoGetAWCoef(const TrecNbx4HorzSpacingInfoForGetAW &AInfo, TDurationCoefs &ACoefs)
{
    if (AInfo.IsInvalid() || AInfo.ThisSymbolIsReturn()) return 0.0f;
    const TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef &G = DocOptions().Param_HorzSpacing_Gap;
    const bool bLinear = DocOptions().Param_HorzSpacing_AW.IsFullLinear();
    const float h = ACoefs.Get(AInfo.ThisSymbol_DV);
    const float n = AInfo.GetAWCoefForNoGap();
    // A note with an accidental or grace notes needs less room before it.
    const float LeftExtraFactor = AInfo.NextSymbol_bWithLeftExtra ? 0.6f : 1.0f;

    if (AInfo.ThisSymbolIsLastSymbol()) {
        if (!AInfo.ThisSymbolIsNote()) return n;
        return h > n ? h : n;
    }

    if (AInfo.ThisSymbolIsNote() && AInfo.NextSymbolIsNote()) {
        const float g = G.Note_Note * LeftExtraFactor;
        float Result;
        if (AInfo.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked) {
            // Every dash and the gap after the last one get the note gap.
            const float x = DashesCoef(AInfo, g);
            Result = n >= x ? n : x;
            if (bLinear) Result = Result >= h ? Result : h;
        } else {
            Result = n + g >= h ? n + g : h;
        }
        if (bLinear) return Result;
        if (AInfo.bAtFullBeat()) {
            const float g2 = G.Note_Note_FullBeat * LeftExtraFactor;
            return n + g2 >= Result ? n + g2 : Result;
        }
        if (!AInfo.NextIsWithUnderline()) {
            const float g3 = G.Note_Note_NonFullBeat_To4th * LeftExtraFactor;
            Result = n + g3 >= Result ? n + g3 : Result;
        }
        return Result;
    }

    if (AInfo.ThisSymbolIsNote() && AInfo.NextSymbolIsBarline()) return NoteBeforeBarlineCoef(AInfo, h, n);

    if (AInfo.ThisSymbolIsNote()) {
        const float x = n + G.Note_Other;
        if (AInfo.IsWithRightLine() || AInfo.NextSymbol_Type == sbstAccompMarker) return x >= h ? x : h;
        return x;
    }

    if (AInfo.ThisSymbol_Type == sbstBarline && AInfo.NextSymbolIsNote()) return n + G.Note_Barline * LeftExtraFactor;
    return n + G.Note_Other;
}

} // namespace

float HorzSpacing_GetAWCoefOfDashedNoteAsBeforeBarline(const TrecNbx4HorzSpacingInfoForGetAW &AInfo)
{
    // The rule of a note before a barline, taking the barline for a thin line at its place, and then
    // the next note's left width: the dashes spread evenly over the advance, so each of their
    // stretches gives up as much as the room after the last one needs, and that room stays as wide
    // up to the next note's ink as up to the barline's.
    const float DigitWidth = AInfo.ThisSymbol_DigitWidth;
    const float NextLeft = LengthToCoef(AInfo.NextSymbol_LeftWidth, DigitWidth);
    const float Stretches = float(DurationGetRightLineCount(AInfo.ThisSymbol_Duration) + 1);
    const float h = DocOptions().Param_HorzSpacing_AW.GetAWCoef(AInfo.ThisSymbol_DV);
    return NoteBeforeBarlineCoef(AInfo, h, LengthToCoef(AInfo.ThisSymbol_RightWidth, DigitWidth))
        + Stretches * NextLeft;
}

bool HorzSpacing_Lyric_CheckOcupy(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, int32_t ABasicIndex,
    const THorzSpacingHasEnglishLyric &AHasEnglish, int32_t &ANext, float &AMissing)
{
    return LyricCheckOcupy(ASymbols, ABasicIndex, AHasEnglish, true, ANext, AMissing);
}

namespace {

// The horizontal extent a note's syllables are drawn over: their boxes and their ink together. A
// compressed closing mark (a final full-width comma or full stop) leaves half its box out of the
// syllable's box, so that the syllable stays centred on its note, but its ink may still reach past
// that box; the room between syllables is measured to the ink then.
float LyricDrawnRight(const TNbx4Symbol &ANote)
{
    const TrecNbx4CalcInfo_BoundsInfo &B = ANote.CalcInfo.AttachmentsInfo.Lyrics.Bounds;
    const float Right = B.Layout.GetRight();
    return B.Black.Width > 0.0f ? std::max(Right, B.Black.GetRight()) : Right;
}

float LyricDrawnLeft(const TNbx4Symbol &ANote)
{
    const TrecNbx4CalcInfo_BoundsInfo &B = ANote.CalcInfo.AttachmentsInfo.Lyrics.Bounds;
    const float Left = B.Layout.GetLeft();
    return B.Black.Width > 0.0f ? std::min(Left, B.Black.GetLeft()) : Left;
}

// With bExactMissing false, AMissing stays 0 when the answer is False without it: the room
// that suffices for the wider of the two gaps suffices for either, so the syllables' language need
// not be asked then.
bool LyricCheckOcupy(const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, int32_t ABasicIndex,
    const THorzSpacingHasEnglishLyric &AHasEnglish, bool bExactMissing, int32_t &ANext, float &AMissing)
{
    ANext = -1;
    AMissing = 0.0f;
    const TNbx4Symbol *A = SymbolAt(ASymbols, ABasicIndex);
    if (!A || !A->WithLyric()) return false;
    float Have = A->AW();
    for (int32_t i = ABasicIndex + 1; i < int32_t(ASymbols.size()); ++i) {
        const TNbx4Symbol *S = ASymbols[i].get();
        if (S->WithLyric()) {
            ANext = i;
            break;
        }
        Have += S->AW();
    }
    if (ANext < 0) return false;
    const TrecNbx4DocOptions &Options = DocOptions();
    const float Reach = LyricDrawnRight(*A) - LyricDrawnLeft(*ASymbols[ANext]);
    float Gap = Options.Param_Lyric.GapBetweenLyrics;
    const float WideGap = std::max(Gap, Options.Param_Lyric.GapBetweenEnglishLyrics);
    // Sums and differences of floats grow with their operands, so no gap up to WideGap misses more.
    if (!bExactMissing && !(Reach + WideGap - Have > 0.01f)) return false;
    if (AHasEnglish(ABasicIndex) || AHasEnglish(ANext)) Gap = WideGap;
    const float Need = Reach + Gap;
    AMissing = Need - Have;
    return AMissing > 0.01f;
}

} // namespace

bool HorzSpacing_Lyric_CheckAllOcupy(
    const std::vector<std::unique_ptr<TNbx4Symbol>> &ASymbols, const THorzSpacingHasEnglishLyric &AHasEnglish)
{
    bool bChanged = false;
    const int32_t Count = int32_t(ASymbols.size());
    int32_t a = 0;
    while (a < Count && !ASymbols[a]->WithLyric()) ++a;
    while (a >= 0 && a < Count) {
        int32_t Next = -1;
        float Missing = 0.0f;
        if (LyricCheckOcupy(ASymbols, a, AHasEnglish, false, Next, Missing)) {
            TNbx4Symbol *Before = ASymbols[Next - 1].get();
            if (!Before->AWCoefIsLocked()) {
                Before->SetAW(Before->AW() + Missing);
                bChanged = true;
            }
        }
        a = Next;
    }
    return bChanged;
}
