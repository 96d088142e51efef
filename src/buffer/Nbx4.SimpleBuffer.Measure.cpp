// Measures and meters: the duration value of every note (tuplets included), the cut of the melody
// into measures with their meters and DV sums, the beat position of every symbol, and the queries
// on measures, meters, bar numbers and beat positions.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.DVGroup.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>
#include <cmath>

namespace {

const float cEps = 0.01f;

const TNbx4SymbolNote *AsNote(const TNbx4Symbol *ASymbol)
{
    return ASymbol && ASymbol->IsNote() ? static_cast<const TNbx4SymbolNote *>(ASymbol) : nullptr;
}

bool UCDVIs4thDotForMeter38()
{
    return Nbx4Globals().DocOptions.Param_SpecialMeter.bUCDVIs4thDotForMeter38;
}

// One tuplet bracket of the melody: its notes, n, and the span d of "n notes in the time of d".
struct TrecTupletInfoItem
{
    TRkRange BasicIndexRange;
    int32_t TupletNumber = 0;
    int32_t TotalDuration_ABCInfo = 0;
};

// The length of one note of a tuplet of n notes without a written span, by its underline count u
// (0..4): n notes of a value fill the next longer value for n = 2..3, two values longer for n = 4..7,
// three for 8..15 and four for any other n.
double TupletDVFromTable(int32_t ATupletNumber, int32_t AUnderlineCount)
{
    double Filled = 16.0;
    if (ATupletNumber >= 2 && ATupletNumber <= 3)
        Filled = 2.0;
    else if (ATupletNumber >= 4 && ATupletNumber <= 7)
        Filled = 4.0;
    else if (ATupletNumber >= 8 && ATupletNumber <= 15)
        Filled = 8.0;
    return Filled / double(1 << AUnderlineCount) / ATupletNumber;
}

// The length of a note inside a tuplet; a note the table has no value for keeps its plain length.
// The written span and the tuplet number stay as written in the text; only the length mends two of
// their values: a negative span counts as no span (like 0), and a tuplet of 1 without a span keeps
// the note's plain length.
float TupletNoteDV(const TrecTupletInfoItem &ATuplet, TNbx4Duration ADuration)
{
    const int32_t Span = std::max(ATuplet.TotalDuration_ABCInfo, 0);
    if (Span != 0) return float(double(DurationToDV(ADuration)) * Span / ATuplet.TupletNumber);
    const int32_t Underlines = DurationGetUnderlineCount(ADuration);
    if (ATuplet.TupletNumber == 1 || Underlines < 0 || Underlines > 4) return DurationToDV(ADuration);
    return float(TupletDVFromTable(ATuplet.TupletNumber, Underlines));
}

} // namespace

// ---- Build steps ------------------------------------------------------------------------------------

// Every note starts from its plain length (given as it was made, CreateAndAddBasicSymbols), which
// the tuplets it lies in replace (the last one listed wins); other symbols have no length.
void TNbx4SimpleBuffer::Basic_GetDV()
{
    std::vector<TrecTupletInfoItem> Tuplets;
    for (const TrecNbx4ArcInfoItem &Arc : ArcInfoArray) {
        if (Arc.BasicIndexRange.IsInvalidOrEmpty()) break;
        if (Arc.ABCInfo.TupletNumber <= 0) continue;
        Tuplets.push_back(TrecTupletInfoItem {Arc.BasicIndexRange, Arc.ABCInfo.TupletNumber, Arc.ABCInfo.Duration});
    }

    for (const TrecTupletInfoItem &Tuplet : Tuplets) {
        const TRkRange &R = Tuplet.BasicIndexRange;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            TNbx4Symbol *S = Basic_GetSymbol(i);
            if (S && S->IsNote()) S->CalcInfo.DV.DV = TupletNoteDV(Tuplet, S->GetDuration());
        }
    }
}

// A barline closes the measure it ends; a Return closes the measure before it and belongs to none.
// A barline with nothing before it since the last close (at the very start, or a second barline in a
// row) opens the next measure instead, so that no measure is empty.
void TNbx4SimpleBuffer::GetMeasureInfoArray()
{
    MeasureInfoArray.clear();
    TrecNbx4Meter Meter = GetFirstMeterFromTitleBlock();
    Meter.Check();
    float Sum = 0.0f;
    bool bContent = false;
    int32_t Start = 0;

    const auto Close = [&](int32_t ALast) {
        TrecNbx4MeasureInfoItem Item;
        Item.BasicIndexRange = TRkRange::Create2(Start, ALast);
        Item.Meter = Meter;
        Item.DVSum = Sum;
        MeasureInfoArray.push_back(Item);
    };

    // A symbol mostly starts where the one before it ended, under the same meter: the answer for that
    // position is taken over instead of being worked out again (it depends on the two alone).
    bool bLastKnown = false;
    float LastPos = 0.0f;
    bool bLastAtFullBeat = false;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TNbx4Symbol *S = BasicBuffer[i].get();
        TrecNbx4CalcInfo_DV &DV = S->CalcInfo.DV;
        DV.DVSumWithinMeasure_Before = Sum;
        Sum += DV.DV;
        DV.DVSumWithinMeasure_After = Sum;
        DV.bAtFullBeat_Before = bLastKnown && DV.DVSumWithinMeasure_Before == LastPos
            ? bLastAtFullBeat
            : _IsAtFullBeatPos(Meter, DV.DVSumWithinMeasure_Before);
        DV.bAtFullBeat_After = _IsAtFullBeatPos(Meter, DV.DVSumWithinMeasure_After);
        bLastKnown = true;
        LastPos = DV.DVSumWithinMeasure_After;
        bLastAtFullBeat = DV.bAtFullBeat_After;

        switch (S->SymbolType()) {
        case sbstBarline:
            if (bContent) {
                Close(i);
                Start = i + 1;
                Sum = 0.0f;
                bContent = false;
            } else
                bContent = true;
            break;
        case sbstReturn:
            if (bContent) {
                Close(i - 1);
                Sum = 0.0f;
                bContent = false;
            }
            Start = i + 1;
            break;
        case sbstMeter:
            Meter = static_cast<const TNbx4SymbolMeter *>(S)->Meter();
            bLastKnown = false;
            bContent = true;
            break;
        default:
            bContent = true;
            break;
        }

        if (i == Basic_GetLast() && bContent && !S->IsReturn()) Close(i);
    }
}

// ---- Measures ---------------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Measure_CheckIndex(const TRkRange &ARange) const
{
    return !ARange.IsInvalidOrEmpty() && Measure_CheckIndex(ARange.StartIndex)
        && Measure_CheckIndex(ARange.GetEndIndex());
}

TRkRange TNbx4SimpleBuffer::Measure_GetBasicIndexRange(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].BasicIndexRange : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Measure_GetBasicIndexRange_NoBarline(int32_t AIndex) const
{
    TRkRange R = Measure_GetBasicIndexRange(AIndex);
    if (R.IsInvalidOrEmpty()) return R;
    if (Basic_IsBarline(R.GetEndIndex())) --R.Length;
    if (R.Length > 0 && Basic_IsReturn(R.StartIndex)) R.Inflate(1, 0);
    return R;
}

int32_t TNbx4SimpleBuffer::Measure_GetFirstBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].BasicIndexRange.StartIndex : -1;
}

int32_t TNbx4SimpleBuffer::Measure_GetLastBasicIndex(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].BasicIndexRange.GetEndIndex() : -1;
}

int32_t TNbx4SimpleBuffer::Measure_GetFirstNote(int32_t AIndex) const
{
    return Basic_FindFirstNote(Measure_GetBasicIndexRange(AIndex));
}

bool TNbx4SimpleBuffer::Measure_WithNote(int32_t AIndex) const
{
    return Measure_GetFirstNote(AIndex) >= 0;
}

bool TNbx4SimpleBuffer::Measure_IsFirst_HasNote(int32_t AIndex) const
{
    if (!Measure_HasNote(AIndex)) return false;
    for (int32_t m = 0; m < AIndex; ++m)
        if (Measure_HasNote(m)) return false;
    return true;
}

bool TNbx4SimpleBuffer::Measure_IsLast_HasNote(int32_t AIndex) const
{
    if (!Measure_HasNote(AIndex)) return false;
    for (int32_t m = AIndex + 1; m < Measure_GetCount(); ++m)
        if (Measure_HasNote(m)) return false;
    return true;
}

float TNbx4SimpleBuffer::Measure_GetDVSum(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) ? MeasureInfoArray[AIndex].DVSum : 0.0f;
}

TrecNbx4Meter TNbx4SimpleBuffer::Measure_GetMeter(int32_t AIndex) const
{
    if (Measure_CheckIndex(AIndex)) return MeasureInfoArray[AIndex].Meter;
    TrecNbx4Meter Meter;
    Meter.SetToInvalid();
    return Meter;
}

bool TNbx4SimpleBuffer::Measure_IsWithDVError(int32_t AIndex) const
{
    return Measure_CheckIndex(AIndex) && MeasureInfoArray[AIndex].bWithDVError();
}

// The first and the last measure with notes may be incomplete: a pickup and the rest of its bar.
bool TNbx4SimpleBuffer::Measure_IsWithDVError_System(int32_t AIndex) const
{
    if (!Measure_CheckIndex(AIndex) || Measure_IsFirstOrLast_HasNote(AIndex)) return false;
    return MeasureInfoArray[AIndex].bWithDVError_System(false);
}

bool TNbx4SimpleBuffer::Measure_IsAtLineStart(int32_t AIndex) const
{
    const int32_t Line = GetLineIndexFromMeasureIndex(AIndex);
    return Line >= 0 && LineInfoArray[Line].MeasureIndexRange.StartIndex == AIndex;
}

TGPRectF TNbx4SimpleBuffer::Measure_GetBounds_Note(int32_t AIndex) const
{
    return Measure_GetBounds_Note_RectAtPage(AIndex).Rect;
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::Measure_GetBounds_Note_RectAtPage(int32_t AIndex) const
{
    return Basic_GetNoteBounds_RectAtPage_Range(Measure_GetBasicIndexRange(AIndex));
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::Basic_GetNoteBounds_RectAtPage_Range(const TRkRange &R) const
{
    const int32_t First = Basic_FindFirstNote(R);
    if (First < 0) return TrecNbx4RectAtPage();
    int32_t Last = R.GetEndIndex();
    while (!Basic_IsNote(Last)) --Last;
    return Basic_GetSymbolBounds_RectAtPage_Range(TRkRange::Create2(First, Last));
}

// ---- Measure ranges -----------------------------------------------------------------------------

TRkRange TNbx4SimpleBuffer::MeasureRange_GetBasicIndexRange(const TRkRange &AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange)) return TRkRange::Invalid();
    return TRkRange::Create2(
        Measure_GetFirstBasicIndex(AMeasureRange.StartIndex), Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex()));
}

TRkRange TNbx4SimpleBuffer::MeasureRange_GetLineRange(const TRkRange &AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange)) return TRkRange::Invalid();
    // The last measure ends on the line of its last symbol: a measure too wide for one line runs over
    // lines of its own, and does not lie on one line.
    const int32_t First = GetLineIndexFromMeasureIndex(AMeasureRange.StartIndex);
    const int32_t Last = GetLineIndexFromBasicIndex(Measure_GetLastBasicIndex(AMeasureRange.GetEndIndex()));
    if (First < 0 || Last < 0) return TRkRange::Invalid();
    return TRkRange::Create2(First, Last);
}

bool TNbx4SimpleBuffer::MeasureRange_AtSameLine(const TRkRange &AMeasureRange) const
{
    const TRkRange Lines = MeasureRange_GetLineRange(AMeasureRange);
    return !Lines.IsInvalidOrEmpty() && Lines.Length == 1;
}

bool TNbx4SimpleBuffer::MeasureRange_AtLineStart(const TRkRange &AMeasureRange) const
{
    return Measure_CheckIndex(AMeasureRange) && Measure_IsAtLineStart(AMeasureRange.StartIndex);
}

// ---- From basic indexes and lines to measures ----------------------------------------------------

// Returns between measures belong to none.
int32_t TNbx4SimpleBuffer::GetMeasureIndexFromBasicIndex(int32_t ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex)) return -1;
    // The measures are laid down by a walk from the start: in order, none overlapping.
    return Ranges_IndexOfOrdered(
        Measure_GetCount(), ABasicIndex, [this](int32_t m) { return MeasureInfoArray[m].BasicIndexRange; });
}

TRkRange TNbx4SimpleBuffer::GetMeasureRangeFromBasicIndexRange(const TRkRange &ARange) const
{
    const TRkRange R = ExcludingReturnFromBasicIndexRange(ARange);
    if (R.IsInvalidOrEmpty()) return TRkRange::Invalid();
    const int32_t First = GetMeasureIndexFromBasicIndex(R.StartIndex);
    const int32_t Last = GetMeasureIndexFromBasicIndex(R.GetEndIndex());
    if (First < 0 || Last < 0) return TRkRange::Invalid();
    return TRkRange::Create2(First, Last);
}

TRkRange TNbx4SimpleBuffer::GetMeasureRangeFromLineIndexRange(const TRkRange &ALineRange) const
{
    if (ALineRange.IsInvalidOrEmpty()) return TRkRange::Invalid();
    const int32_t First = Line_GetFirstBasicIndex(ALineRange.StartIndex);
    const int32_t Last = Line_GetLastBasicIndex(ALineRange.GetEndIndex());
    if (First < 0 || Last < First) return TRkRange::Invalid();
    return GetMeasureRangeFromBasicIndexRange(TRkRange::Create2(First, Last));
}

// A caret on a barline inside a line stands before the next measure, where typing goes on.
int32_t TNbx4SimpleBuffer::GetMeasureIndexOfCaret() const
{
    const int32_t Pos = GetCaretEditPos();
    const int32_t Measure = GetMeasureIndexFromBasicIndex(Pos);
    if (Measure < 0 || !Basic_IsBarline(Pos) || Basic_IsLineStart(Pos)) return Measure;
    const int32_t Line = GetLineIndexFromMeasureIndex(Measure);
    if (Line >= 0 && LineInfoArray[Line].MeasureIndexRange.GetEndIndex() == Measure) return Measure;
    return Measure_CheckIndex(Measure + 1) ? Measure + 1 : Measure;
}

int32_t TNbx4SimpleBuffer::Basic_GetNoteIndexAtMeasure(int32_t ABasicIndex) const
{
    if (!Basic_IsNote(ABasicIndex)) return -1;
    const int32_t First = Measure_GetFirstBasicIndex(GetMeasureIndexFromBasicIndex(ABasicIndex));
    if (First < 0) return -1;
    int32_t Index = 0;
    for (int32_t i = First; i < ABasicIndex; ++i)
        if (Basic_IsNote(i)) ++Index;
    return Index;
}

float TNbx4SimpleBuffer::Basic_GetDVSumWithinMeasure_Before(int32_t ABasicIndex) const
{
    const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
    return S ? S->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

// The tolerance applies to the position counted in beats, not in quarter notes.
bool TNbx4SimpleBuffer::_IsAtFullBeatPos(const TrecNbx4Meter &AMeter, float ABeatPos) const
{
    if (ABeatPos < 0.0f) return false;
    return Float_IsMultipleOf(ABeatPos, AMeter.GetDurationForDVGroup(UCDVIs4thDotForMeter38()), cEps);
}

// ---- Meters ---------------------------------------------------------------------------------------

// Meter symbols inside the score are taken as written; only the title block's meter is mended.
TrecNbx4Meter TNbx4SimpleBuffer::GetMeterFromBasicIndex(int32_t ABasicIndex) const
{
    const int32_t Measure = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (Measure >= 0) {
        TrecNbx4Meter Meter = Measure_GetMeter(Measure);
        Meter.Check();
        return Meter;
    }
    if (!Measure_IsEmpty())
        for (int32_t i = std::min(ABasicIndex, Basic_GetCount()) - 1; i >= 0; --i) {
            const int32_t Earlier = GetMeasureIndexFromBasicIndex(i);
            if (Earlier >= 0) return Measure_GetMeter(Earlier);
        }
    TrecNbx4Meter Meter = GetFirstMeterFromTitleBlock();
    Meter.Check();
    return Meter;
}

TrecNbx4Meter TNbx4SimpleBuffer::GetMeterForCaretPos() const
{
    return GetMeterFromBasicIndex(GetCaretEditPos());
}

TrecNbx4Meter TNbx4SimpleBuffer::GetMeterFromMeasureIndex_ByScan(
    const TrecNbx4Meter &AInitMeter, int32_t AMeasureIndex) const
{
    TrecNbx4Meter Meter = AInitMeter;
    const TRkRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    if (R.IsInvalidOrEmpty()) return Meter;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (Basic_IsMeter(i)) Meter = static_cast<const TNbx4SymbolMeter *>(BasicBuffer[i].get())->Meter();
    return Meter;
}

// The melody starts from the key, meter and tempo written in the title block: without them the
// meter is invalid, the key C (0) and the tempo 120.
TrecNbx4Meter TNbx4SimpleBuffer::GetFirstMeterFromTitleBlock() const
{
    return ABCBuffer().Section_Title.GetFirstMeter();
}

TNbx4MeterArray TNbx4SimpleBuffer::GetMetersFromTitleBlock() const
{
    return ABCBuffer().Section_Title.GetMeters();
}

void TNbx4SimpleBuffer::GetMelodyInfo_FromTitleBlock(TrecNbx4Meter &AMeter, int32_t &AKey, float &ATempo) const
{
    ABCBuffer().Section_Title.GetMelodyInfo(AMeter, AKey, ATempo);
}

TrecNbx4Meter TNbx4SimpleBuffer::GetInitMeter() const
{
    TrecNbx4Meter Meter;
    int32_t Key = 0;
    float Tempo = 0.0f;
    GetMelodyInfo_FromTitleBlock(Meter, Key, Tempo);
    return Meter;
}

float TNbx4SimpleBuffer::GetInitTempo() const
{
    TrecNbx4Meter Meter;
    int32_t Key = 0;
    float Tempo = 0.0f;
    GetMelodyInfo_FromTitleBlock(Meter, Key, Tempo);
    return Tempo;
}

// ---- Bar numbers ----------------------------------------------------------------------------------

// In a score with several parts a measure also shows its number counted over all systems, where the
// measures of one system share their numbers across the parts.
QString TNbx4SimpleBuffer::GetBarNumberOfMeasure(int32_t AIndex) const
{
    if (!Measure_CheckIndex(AIndex)) return QString();
    if (!System_AnyIsMultiParts()) return QString::number(AIndex + 1);

    const int32_t Line = GetLineIndexFromMeasureIndex(AIndex);
    const int32_t System = System_GetSystemLineIndexFromLineIndex(Line);
    if (Line < 0 || System < 0) return QString();
    const int32_t WithinSystem = AIndex - LineInfoArray[Line].MeasureIndexRange.StartIndex;
    const int32_t AllSystems = WithinSystem + SystemLineInfoArray[System].MeasureIndexRange_System.StartIndex;
    return QString::asprintf("%d(%d)", AIndex + 1, AllSystems + 1);
}

QString TNbx4SimpleBuffer::GetBarNumberOfCaretMeasure() const
{
    return GetBarNumberOfMeasure(GetMeasureIndexOfCaret());
}

// A temporary voice starts at the note's beat, counted in eighths (half to even).
void TNbx4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(
    int32_t ABasicIndex, TrecNbx4Meter &AMeter, int32_t &AEighths) const
{
    AMeter.SetToInvalid();
    AEighths = 0;
    const int32_t Measure = GetMeasureIndexFromBasicIndex(ABasicIndex);
    if (!Basic_IsNote(ABasicIndex) || Measure < 0) return;
    AMeter = Measure_GetMeter(Measure);
    AEighths = int32_t(std::nearbyint(double(GetBeatPos(ABasicIndex)) * 2.0));
}

void TNbx4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch(TrecNbx4Meter &AMeter, int32_t &AEighths) const
{
    int32_t Index = -1;
    if (Highlight_IsEmpty())
        Index = GetCaretEditPos();
    else if (Highlight_IsNote())
        Index = Highlight_GetBasicIndex();
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Index, AMeter, AEighths);
}

// ---- Beat positions on the page -------------------------------------------------------------------

namespace {

// Where position p lies, in digit widths, inside a span of W digit widths that starts at beat s and
// lasts D quarter notes. A beat boundary inside the span gets a gap of its own, so that the beats
// stay apart on the page.
float SpanOffset(float AUnit, float AWidth, float APos, float ADuration, float AStart)
{
    if (Float_IsEqual(APos, AStart, cEps)) return 0.0f;
    const float End = AStart + ADuration;
    const float Boundary = Float_NextStep(AStart, AUnit, cEps);
    if (!Float_IsLessOrEqual(Boundary, End, cEps)) return (APos - AStart) * AWidth / ADuration;
    const float Gap = std::max(0.15f * AWidth, 0.5f);
    const float PerQuarter = (AWidth - Gap) / ADuration;
    if (Float_IsLess(APos, Boundary, cEps)) return (APos - AStart) * PerQuarter;
    return (Boundary - AStart) * PerQuarter + Gap + (APos - Boundary) * PerQuarter;
}

} // namespace

// A note with right lines spans one quarter per dash: the position falls into the digit's quarter or
// into the quarter after one of its dashes, each with the width the layout gave it.
float TNbx4SimpleBuffer::GetPagePosXFromBeatPos(int32_t AMeasureIndex, float ABeatPos) const
{
    if (ABeatPos < 0.0f || !Measure_CheckIndex(AMeasureIndex)) return 0.0f;
    const float Unit = Measure_GetMeter(AMeasureIndex).GetDurationForDVGroup(UCDVIs4thDotForMeter38());
    std::vector<const TNbx4SymbolNote *> Notes;
    const TRkRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (const TNbx4SymbolNote *Note = AsNote(Basic_GetSymbol(i))) Notes.push_back(Note);
    if (Notes.empty()) return 0.0f;

    if (Float_IsGreaterOrEqual(ABeatPos, Measure_GetDVSum(AMeasureIndex), cEps))
        return Notes.back()->Pos().X + Notes.back()->AW();

    std::size_t k = 0;
    while (k + 1 < Notes.size()
        && !Float_IsGreaterOrEqual(Notes[k]->CalcInfo.DV.DVSumWithinMeasure_Before, ABeatPos, cEps))
        ++k;
    if (k > 0 && Float_IsGreater(Notes[k]->CalcInfo.DV.DVSumWithinMeasure_Before, ABeatPos, cEps)) --k;
    const TNbx4SymbolNote &N = *Notes[k];
    const float X = N.Pos().X;
    const float W = N.DigitSize().Width;
    const float Begin = N.CalcInfo.DV.DVSumWithinMeasure_Before;

    if (!N.WithRightline()) return X + W * SpanOffset(Unit, N.AWCoef(), ABeatPos, N.GetDV(), Begin);

    const TRightLineSpacingCoefArray S = N.RightLineSpacingCoefArray();
    const float D = ABeatPos - Begin;
    if (Float_IsLess(D, 1.0f, cEps)) return X + W * SpanOffset(Unit, S[0], ABeatPos, 1.0f, Begin);
    if (Float_IsLess(D, 2.0f, cEps)) {
        const float W1 = N.RightlineCount() >= 2 ? S[1] : N.AWCoef() - N.GetRighlineOffsetCoefX(0);
        return X + N.GetRighlineOffsetX(0) + W * SpanOffset(Unit, W1, ABeatPos, 1.0f, Begin + 1.0f);
    }
    if (Float_IsLess(D, 3.0f, cEps)) {
        const float W2 = N.RightlineCount() >= 3 ? S[2] : N.AWCoef() - N.GetRighlineOffsetCoefX(1);
        return X + N.GetRighlineOffsetX(1) + W * SpanOffset(Unit, W2, ABeatPos, 1.0f, Begin + 2.0f);
    }
    const float W3 = N.AWCoef() - N.GetRighlineOffsetCoefX(2);
    return X + N.GetRighlineOffsetX(2) + W * SpanOffset(Unit, W3, ABeatPos, 1.0f, Begin + 3.0f);
}

// ---- Rhythm-pattern runs -----------------------------------------------------------------------

namespace {

// The program-wide rhythm-pattern catalogue of the last build.
TNbx4SimpleBuffer::TNbx4DVGroupCatalogueLookup DVGroupCatalogue()
{
    const TNbx4DVGroupItems &Catalogue = Nbx4Globals().DVGroupItems();
    TNbx4SimpleBuffer::TNbx4DVGroupCatalogueLookup Lookup;
    Lookup.GetMinNoteCount = [&Catalogue](TNbx4UCDV AUCDV) { return Catalogue.GetMinNoteCount(AUCDV); };
    Lookup.GetMaxNoteCount = [&Catalogue](TNbx4UCDV AUCDV) { return Catalogue.GetMaxNoteCount(AUCDV); };
    Lookup.IndexOf_Invert = [&Catalogue](TNbx4UCDV AUCDV, const TNbx4DurationArray &ADurations) {
        return Catalogue.IndexOf_Invert(AUCDV, ADurations);
    };
    return Lookup;
}

} // namespace

TNbx4UCDV TNbx4SimpleBuffer::GetUCDV(int32_t AFrom) const
{
    if (GetMeasureIndexFromBasicIndex(AFrom) < 0) return dvgiuc4th;
    return GetMeterFromBasicIndex(AFrom).GetUCDV(UCDVIs4thDotForMeter38());
}

TRkRange TNbx4SimpleBuffer::GetNoteRangeForDVGroup_from(
    int32_t AFrom, bool bAllNotesMustBe4th, bool bStartAtFullBeat) const
{
    return GetNoteRangeForDVGroup_from(AFrom, bAllNotesMustBe4th, bStartAtFullBeat, DVGroupCatalogue());
}

// First the longest run of notes ending at AFrom whose durations, read forward, form a pattern of the
// catalogue; else, as a fallback, the notes typed one after the other (at most as many as the editor
// window counted, and only plain quarters when asked), when there are enough of them for a pattern.
TRkRange TNbx4SimpleBuffer::GetNoteRangeForDVGroup_from(
    int32_t AFrom, bool bAllNotesMustBe4th, bool bStartAtFullBeat, const TNbx4DVGroupCatalogueLookup &ACatalogue) const
{
    if (!Basic_CheckIndex(AFrom)) return TRkRange::Invalid();
    const TNbx4UCDV UCDV = GetUCDV(AFrom);
    const int32_t MaxN = ACatalogue.GetMaxNoteCount(UCDV);
    const int32_t MinN = ACatalogue.GetMinNoteCount(UCDV);
    const auto StartsAtFullBeat
        = [this](int32_t AIndex) { return BasicBuffer[AIndex]->CalcInfo.DV.bAtFullBeat_Before; };

    TRkRange R = TRkRange::Invalid();
    if (Nbx4Globals().RuntimeOptions.bDVGroupNoteRange) {
        TNbx4DurationArray Durations; // the last note first
        for (int32_t i = AFrom; i >= 0 && Basic_IsNote(i); --i) {
            const TNbx4Duration Duration = BasicBuffer[i]->GetDuration();
            Durations.push_back(Duration);
            if (int32_t(Durations.size()) > MaxN) break;
            if (i == AFrom && Duration == sd4th) continue;
            if (ACatalogue.IndexOf_Invert(UCDV, Durations) < 0) continue;
            if (!bStartAtFullBeat || StartsAtFullBeat(i)) R = TRkRange::Create2(i, AFrom);
            break;
        }
    }

    if (R.IsInvalidOrEmpty()) {
        const int32_t Limit = std::min(MaxN, GetNoteCountTypedInRow());
        int32_t Count = 0;
        for (int32_t i = AFrom; i >= 0 && Count < Limit && Basic_IsNote(i); --i) {
            if (bAllNotesMustBe4th && BasicBuffer[i]->GetDuration() != sd4th) break;
            ++Count;
        }
        if (Count >= MinN) R = TRkRange::Create(AFrom - Count + 1, Count);
    }

    if (!R.IsInvalidOrEmpty() && bStartAtFullBeat && !StartsAtFullBeat(R.StartIndex)) return TRkRange::Invalid();
    return R;
}

TRkRange TNbx4SimpleBuffer::GetNoteRangeForDVGroup_CaretOrSelection(
    bool bAllNotesMustBe4th, bool bStartAtFullBeat) const
{
    if (InternalStatus.Selection.IsEmpty())
        return GetNoteRangeForDVGroup_from(GetCaretEditPos(), bAllNotesMustBe4th, bStartAtFullBeat);
    const TRkRange R = InternalStatus.Selection.GetBasicIndexRange();
    return _AllIsNote(R) ? R : TRkRange::Invalid();
}

// ---- Lines of measures ----------------------------------------------------------------------------

int32_t TNbx4SimpleBuffer::GetLineIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    const TRkRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    if (R.IsInvalidOrEmpty()) return -1;
    // Lines do not overlap: the line of the measure's first symbol is the one when it holds it all,
    // or when the measure is too wide for one line and that line is its first piece.
    const int32_t Hit = GetLineIndexFromBasicIndex(R.StartIndex);
    if (Hit >= 0) {
        const TRkRange &Line = LineInfoArray[Hit].BasicIndexRange;
        if (!Line.IsInvalidOrEmpty() && Line.Include(R)) return Hit;
        if (LineInfoArray[Hit].MeasureIndexRange == TRkRange::Create(AMeasureIndex, 1)) return Hit;
    }
    for (int32_t i = 0; i < Line_GetCount(); ++i) {
        const TRkRange &Line = LineInfoArray[i].BasicIndexRange;
        if (!Line.IsInvalidOrEmpty() && Line.Include(R)) return i;
    }
    return -1;
}
