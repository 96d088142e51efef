// Paragraphs and lines: the cut of the melody into paragraphs (each closed by a Return, whose options
// rule its layout) and into lines of whole measures that fit the layout width (a measure too wide by
// itself into lines of its own), the vertical extents, bounds and baselines of the lines on one tall
// page, and the paragraph and line queries.
//
// The lookups from a basic index, a line or a measure to its line or paragraph read index tables
// filled by the build steps that make the arrays, so that each costs the same however long the
// score is; they answer what a search through the arrays would.

#include "Nbx4.SimpleBuffer.h"

#include "MyUtils.Math.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Common.HorzSpacing.h"
#include "Nbx4.Symbol.Return.h"

#include <algorithm>

namespace {

const TrecNbx4DocOptions &DocOptions()
{
    return Nbx4Globals().DocOptions;
}

int32_t TableLookup(const std::vector<int32_t> &ATable, int32_t AIndex)
{
    return AIndex >= 0 && AIndex < int32_t(ATable.size()) ? ATable[AIndex] : -1;
}

// Marks every index of ARange that no earlier range took with AValue: the first range that holds an
// index wins, as in a search from the start.
void TableFill(std::vector<int32_t> &ATable, const TRkRange &ARange, int32_t AValue)
{
    if (ARange.IsInvalidOrEmpty()) return;
    const int32_t Last = std::min(ARange.GetEndIndex(), int32_t(ATable.size()) - 1);
    for (int32_t i = ARange.StartIndex; i <= Last; ++i)
        if (ATable[i] < 0) ATable[i] = AValue;
}

bool Holds(const TRkRange &ARange, int32_t AIndex)
{
    return !ARange.IsInvalidOrEmpty() && ARange.Include(AIndex);
}

// The first of ACount ranges that holds AIndex: the table's entry when the ranges confirm it, else
// found by a search (for arrays laid down without the table).
template <typename TGetRange>
int32_t FirstRangeHolding(const std::vector<int32_t> &ATable, int32_t AIndex, int32_t ACount, TGetRange AGetRange)
{
    if (AIndex < 0) return -1;
    const int32_t Hit = TableLookup(ATable, AIndex);
    if (Hit >= 0 && Hit < ACount && Holds(AGetRange(Hit), AIndex)) return Hit;
    for (int32_t i = 0; i < ACount; ++i)
        if (Holds(AGetRange(i), AIndex)) return i;
    return -1;
}

TRkRange RangeOrInvalid(int32_t AFirst, int32_t ALast)
{
    return AFirst < 0 || ALast < AFirst ? TRkRange::Invalid() : TRkRange::Create2(AFirst, ALast);
}

} // namespace

// ---- Paragraphs: build ----------------------------------------------------------------------------

void TNbx4SimpleBuffer::GetParagraphRangeArray()
{
    ParagraphRangeArray.clear();
    int32_t Start = 0;
    const int32_t Last = Basic_GetLast();
    for (int32_t i = 0; i <= Last; ++i) {
        if (i != Last && BasicSymbolTypes[i] != sbstReturn) continue;
        ParagraphRangeArray.push_back(TRkRange::Create2(Start, i));
        Start = i + 1;
    }
}

void TNbx4SimpleBuffer::GetParagraphInfoArray()
{
    ParagraphInfoArray.clear();
    for (const TRkRange &R : ParagraphRangeArray) {
        TrecNbx4ParagraphInfoItem Item;
        Item.BasicIndexRange = R;
        const int32_t First = R.StartIndex;
        const int32_t Last = R.GetEndIndex();
        if (!(R.Length == 1 && Basic_IsReturn(First))) {
            const int32_t MeasureLast = GetMeasureIndexFromBasicIndex(Basic_IsReturn(Last) ? Last - 1 : Last);
            Item.MeasureIndexRange = RangeOrInvalid(GetMeasureIndexFromBasicIndex(First), MeasureLast);
        }
        Item.LineIndexRange = RangeOrInvalid(GetLineIndexFromBasicIndex(First), GetLineIndexFromBasicIndex(Last));
        if (const auto *Return = dynamic_cast<const TNbx4SymbolReturn *>(Basic_GetSymbol(Last)))
            Item.Options = *Return->GetPrivateOptionsPtr();
        ParagraphInfoArray.push_back(Item);
    }

    FIndex_ParagraphOfBasic.assign(Basic_GetCount(), -1);
    FIndex_ParagraphOfLine.assign(Line_GetCount(), -1);
    FIndex_ParagraphOfMeasure.assign(Measure_GetCount(), -1);
    for (int32_t p = 0; p < GetParagraphsCount(); ++p) {
        TableFill(FIndex_ParagraphOfBasic, ParagraphInfoArray[p].BasicIndexRange, p);
        TableFill(FIndex_ParagraphOfLine, ParagraphInfoArray[p].LineIndexRange, p);
        TableFill(FIndex_ParagraphOfMeasure, ParagraphInfoArray[p].MeasureIndexRange, p);
    }
}

// ---- Paragraphs: queries --------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Paragraph_CheckIndex(const TRkRange &ARange) const
{
    return !ARange.IsInvalidOrEmpty() && Paragraph_CheckIndex(ARange.StartIndex)
        && Paragraph_CheckIndex(ARange.GetEndIndex());
}

TRkRange TNbx4SimpleBuffer::Paragraph_GetBasicIndexRange(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[AIndex].BasicIndexRange : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Paragraph_GetLineIndexRange(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[AIndex].LineIndexRange : TRkRange::Invalid();
}

int32_t TNbx4SimpleBuffer::Paragraph_GetFirstLineIndex(int32_t AIndex) const
{
    const TRkRange R = Paragraph_GetLineIndexRange(AIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}

int32_t TNbx4SimpleBuffer::Paragraph_GetLastLineIndex(int32_t AIndex) const
{
    const TRkRange R = Paragraph_GetLineIndexRange(AIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

int32_t TNbx4SimpleBuffer::Paragraph_GetLastBasicIndex(int32_t AIndex) const
{
    const TRkRange R = Paragraph_GetBasicIndexRange(AIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

int32_t TNbx4SimpleBuffer::Paragraph_GetLastBasicIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return Paragraph_GetLastBasicIndex(GetParagraphIndexFromBasicIndex(ABasicIndex));
}

int32_t TNbx4SimpleBuffer::Paragraph_GetReturnBasicIndex(int32_t ABasicIndex) const
{
    const int32_t Last = Paragraph_GetLastBasicIndexFromBasicIndex(ABasicIndex);
    return Basic_IsReturn(Last) ? Last : -1;
}

TrecNbx4SymbolReturnPrivateOptions TNbx4SimpleBuffer::Paragraph_GetPrivateOptions(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[AIndex].Options : TrecNbx4SymbolReturnPrivateOptions();
}

bool TNbx4SimpleBuffer::Paragraph_GetJustifyHorz(int32_t AIndex) const
{
    return Paragraph_GetPrivateOptions(AIndex).bJustifyHorz;
}

// Vertical justification spreads a page that the paragraph ends, so it needs the page break too.
bool TNbx4SimpleBuffer::Paragraph_GetJustifyVert(int32_t AIndex) const
{
    const TrecNbx4SymbolReturnPrivateOptions Options = Paragraph_GetPrivateOptions(AIndex);
    return Options.bJustifyVert && Options.bPageBreak;
}

bool TNbx4SimpleBuffer::Paragraph_GetPageBreak(int32_t AIndex) const
{
    return Paragraph_GetPrivateOptions(AIndex).bPageBreak;
}

float TNbx4SimpleBuffer::Paragraph_GetIndentValue(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[AIndex].Options.IndentValue : 0.0f;
}

bool TNbx4SimpleBuffer::Paragraph_IsWithIndent(int32_t AIndex, float &AIndent) const
{
    AIndent = Paragraph_GetIndentValue(AIndex);
    return Float_IsNotZero(AIndent, 0.01f);
}

float TNbx4SimpleBuffer::Paragraph_GetParagraphGapCoef(int32_t AIndex) const
{
    return Paragraph_CheckIndex(AIndex) ? ParagraphInfoArray[AIndex].Options.ParagraphGapCoef : 0.0f;
}

int32_t TNbx4SimpleBuffer::GetParagraphIndexFromBasicIndex(int32_t ABasicIndex) const
{
    return FirstRangeHolding(FIndex_ParagraphOfBasic, ABasicIndex, GetParagraphsCount(),
        [this](int32_t p) { return ParagraphInfoArray[p].BasicIndexRange; });
}

int32_t TNbx4SimpleBuffer::GetParagraphIndexFromLineIndex(int32_t ALineIndex) const
{
    return FirstRangeHolding(FIndex_ParagraphOfLine, ALineIndex, GetParagraphsCount(),
        [this](int32_t p) { return ParagraphInfoArray[p].LineIndexRange; });
}

int32_t TNbx4SimpleBuffer::GetParagraphIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    return FirstRangeHolding(FIndex_ParagraphOfMeasure, AMeasureIndex, GetParagraphsCount(),
        [this](int32_t p) { return ParagraphInfoArray[p].MeasureIndexRange; });
}

int32_t TNbx4SimpleBuffer::GetParagraphIndexOfCaret() const
{
    return GetParagraphIndexFromBasicIndex(GetCaretEditPos());
}

TRkRange TNbx4SimpleBuffer::GetParagraphIndexRangeFromLineIndexRange(const TRkRange &ALineRange) const
{
    if (ALineRange.IsInvalidOrEmpty()) return TRkRange::Invalid();
    return RangeOrInvalid(GetParagraphIndexFromLineIndex(ALineRange.StartIndex),
        GetParagraphIndexFromLineIndex(ALineRange.GetEndIndex()));
}

bool TNbx4SimpleBuffer::ParagraphIsJustifyHorzFromLineIndex(int32_t ALineIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TNbx4SimpleBuffer::ParagraphIsJustifyHorzFromMeasureIndex(int32_t AMeasureIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromMeasureIndex(AMeasureIndex));
}

bool TNbx4SimpleBuffer::AllParagraphJustifyHorzIsTrue() const
{
    return std::all_of(ParagraphInfoArray.begin(), ParagraphInfoArray.end(),
        [](const TrecNbx4ParagraphInfoItem &AItem) { return AItem.Options.bJustifyHorz; });
}

// ---- Line breaking --------------------------------------------------------------------------------

void TNbx4SimpleBuffer::AppendLine(const TRkRange &AMeasureRange, const TRkRange &ABasicRange, bool bWithReturn)
{
    TrecNbx4LineInfoItem Item;
    Item.SetToDefault();
    Item.MeasureIndexRange = AMeasureRange;
    Item.BasicIndexRange = ABasicRange;
    Item.bWithReturn = bWithReturn;
    LineRangeArray.push_back(AMeasureRange);
    LineInfoArray.push_back(Item);
}

// Measures are added to the open line while the line fits the layout width (0.2 mm tolerance); the
// measure that makes it too wide starts the next line, unless it is the line's only measure: that
// one is broken into lines of its own between notes. A Return always ends the line it follows, and
// a Return alone makes an empty line.
void TNbx4SimpleBuffer::GetLineRangeArray()
{
    LineRangeArray.clear();
    LineInfoArray.clear();
    const float W = DocOptions().GetLayoutWidth();
    const int32_t LastMeasure = Measure_GetCount() - 1;
    TRkRange R = TRkRange::Invalid();
    bool bOpen = false;
    int32_t b = 0;
    // The advances of the open line but its last symbol's, summed in the order SumOfAW_ExceptLast
    // sums them (the same float result) while the line grows, so that each is added once.
    int32_t PrevMeasure = -1;
    float SumAW = 0.0f;
    int32_t SumFrom = -1;
    int32_t SumTo = -1; // the sum holds [SumFrom, SumTo)
    // Lines from one measure too wide for the layout by itself: every line but the last piece is
    // appended here, and the first basic index of the last piece is answered, for the line to end
    // there. A line may start only at a note that is not inside a tuplet (a chord and a note's grace
    // notes are one symbol), so the barline stays with the last note. The measure is cut into as few
    // pieces as fit the layout; among those, into as few pieces that mix notes with written advances
    // and notes without as can be, so that a piece a width command widened or narrowed (every note of
    // its line written) keeps its notes when the measure is cut again; then into as many pieces that
    // fill their line (to 0.2 mm) with a written advance as can be, which keeps a piece whose last
    // note took its line's gap; and among those into the pieces
    // that fill their lines most evenly (the least sum of the squared room left on each line), so that
    // justifying stretches each piece about as much as the others; a cut that is not at a beat end
    // costs as much as half a line left empty. When no break fits (a long tuplet), the piece ends at
    // the first break after. A symbol wider than the layout makes a line of its own. Nothing of this
    // runs unless a measure is too wide.
    const auto BreakOverWideMeasure = [this, W](int32_t AMeasure) {
        const int32_t First = Measure_GetFirstBasicIndex(AMeasure);
        const int32_t Last = Measure_GetLastBasicIndex(AMeasure);
        if (!Basic_CheckIndex(First) || Last <= First) return First;
        // Before another note, the spacing rule gives a note's dashes no more than the gap between
        // two notes, which is room enough inside an ordinary measure, where a long note mostly closes
        // the measure and has its duration's room before the barline. A measure too wide for one line
        // is mostly an unbarred passage with its long notes in the middle: each of them gets the room
        // it would have before a barline, so that every dash keeps its room, the pieces come out as
        // wide as the same notes in measures, and the cuts fall accordingly.
        for (int32_t i = First; i < Last; ++i) {
            TNbx4Symbol *S = BasicBuffer[i].get();
            const TNbx4Symbol *Next = BasicBuffer[i + 1].get();
            if (!S->IsNote() || !S->WithRightline() || !Next->IsNote()) continue;
            if (S->AWCoefIsLocked()) {
                // A written advance (a width command's) is kept; the dashes spread over it already,
                // and the note's right width follows them as below.
                S->Update(false);
                S->CalcInfo.Update_Bounds_Total(false, false);
                continue;
            }
            TrecNbx4HorzSpacingInfoForGetAW Info;
            Info.InitializeFromSymbol(S, Next);
            if (!Info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked) continue;
            const float Coef = HorzSpacing_GetAWCoefOfDashedNoteAsBeforeBarline(Info);
            if (Coef <= S->AWCoef()) continue;
            // The dashes spread over the new advance: the note's right width follows them at once,
            // for a piece may end with the note.
            S->SetAWCoef(Coef);
            S->Update(false);
            S->CalcInfo.Update_Bounds_Total(false, false);
        }
        const std::size_t Count = std::size_t(Last - First + 1);
        // bStart[i - First]: a line may start at symbol i.
        std::vector<uint8_t> bStart(Count, 0);
        for (int32_t i = First + 1; i <= Last; ++i) bStart[std::size_t(i - First)] = BasicBuffer[i]->IsNote() ? 1 : 0;
        for (int32_t i = First; i <= Last; ++i) {
            std::vector<int32_t>::const_iterator It, End;
            if (!_ArcInfoArray_FindStarts(i, It, End)) continue;
            for (; It != End; ++It) {
                const TrecNbx4ArcInfoItem &Arc = ArcInfoArray[std::size_t(*It)];
                if (!Arc.WithTuplet()) continue;
                for (int32_t j = i + 1; j <= std::min(Arc.BasicIndexRange.GetEndIndex(), Last); ++j)
                    bStart[std::size_t(j - First)] = 0;
            }
        }
        const auto MayBreakAfter = [&](int32_t k) { return k < Last && bStart[std::size_t(k + 1 - First)] != 0; };

        // The best cut of the symbols from s to the measure's end, found from the end backwards: the
        // fewest pieces, then the fewest mixed ones, then the most full ones, then the least cost;
        // Next[s - First] is where the piece that starts at s ends.
        struct TCut
        {
            int32_t Pieces = 0;
            int32_t Mixed = 0;
            int32_t Full = 0;
            double Cost = 0.0;
            bool operator<(const TCut &A) const
            {
                if (Pieces != A.Pieces) return Pieces < A.Pieces;
                if (Mixed != A.Mixed) return Mixed < A.Mixed;
                return Full != A.Full ? Full > A.Full : Cost < A.Cost;
            }
        };
        std::vector<TCut> Best(Count + 1);
        std::vector<int32_t> Next(Count, -1);
        const float Indent = Paragraph_GetIndentValue(GetParagraphIndexFromBasicIndex(First));
        const double OffBeatCost = double(W) * double(W) / 4.0;
        for (int32_t s = Last; s >= First; --s) {
            if (s != First && !bStart[std::size_t(s - First)]) continue;
            // The width of [s, k] as Layout_LeftWidthPlusRightWidth_Update and the advances give it.
            float Left = Float_IsNotZero(Indent, 0.01f) ? Indent : BasicBuffer[s]->LeftWidth();
            bool bLyricSeen = false;
            float Sum = 0.0f; // the advances of s .. k - 1
            bool bLocked = false; // s .. k holds a written advance
            bool bWrittenNote = false, bFreeNote = false; // s .. k holds a note with, a note without one
            bool bFound = false;
            TCut Chosen;
            for (int32_t k = s; k <= Last; ++k) {
                const TNbx4Symbol *S = BasicBuffer[k].get();
                if (!bLyricSeen && S->WithLyric()) {
                    bLyricSeen = true;
                    const float Overhang = -S->GetLyricBounds().GetLeft() - Sum;
                    if (Float_IsPositive(Overhang - Left, 0.01f)) Left = Overhang;
                }
                const float Width = Left + Sum + S->RightWidth();
                Sum += S->AW();
                // No tolerance here: a piece is never wider than the layout, so that justifying it
                // only ever stretches it.
                const bool bFits = k == s || Width <= W;
                bLocked = bLocked || S->AWCoefIsLocked();
                if (S->IsNote()) (S->AWCoefIsLocked() ? bWrittenNote : bFreeNote) = true;
                if (!bFits && bFound) break;
                if (k != Last && !MayBreakAfter(k)) continue;
                const double Room = double(W) - double(Width);
                TCut Cut = k == Last ? TCut {} : Best[std::size_t(k + 1 - First)];
                Cut.Pieces += 1;
                if (bWrittenNote && bFreeNote) Cut.Mixed += 1;
                if (bFits && bLocked && Room < 0.2) Cut.Full += 1;
                Cut.Cost += bFits ? Room * Room : 1.0e6 * Room * Room;
                if (k != Last && !S->CalcInfo.DV.bAtFullBeat_After) Cut.Cost += OffBeatCost;
                if (!bFound || Cut < Chosen) {
                    Chosen = Cut;
                    Next[std::size_t(s - First)] = k;
                }
                bFound = true;
                if (!bFits) break; // the first break after a piece too wide for any
            }
            Best[std::size_t(s - First)] = Chosen;
        }

        int32_t s = First;
        for (;;) {
            const int32_t Cut = Next[std::size_t(s - First)];
            if (Cut < 0 || Cut >= Last) break; // the rest is the last piece
            Layout_LeftWidthPlusRightWidth_Update(TRkRange::Create2(s, Cut));
            AppendLine(TRkRange::Create(AMeasure, 1), TRkRange::Create2(s, Cut), false);
            s = Cut + 1;
        }
        if (s != First) Layout_LeftWidthPlusRightWidth_Update(TRkRange::Create2(s, Last));
        return s;
    };
    while (b <= Basic_GetLast()) {
        if (Basic_IsReturn(b)) {
            if (bOpen)
                AppendLine(R, TRkRange::Create2(Measure_GetFirstBasicIndex(R.StartIndex), b), true);
            else
                AppendLine(TRkRange::Invalid(), TRkRange::Create(b, 1), true);
            ++b;
            bOpen = false;
            continue;
        }
        // Measures follow each other without overlapping: the one after the last found holds b when
        // any does, or the search finds it.
        int32_t m = PrevMeasure + 1 < int32_t(MeasureInfoArray.size())
                && MeasureInfoArray[PrevMeasure + 1].BasicIndexRange.IsNonEmpty()
                && MeasureInfoArray[PrevMeasure + 1].BasicIndexRange.Include(b)
            ? PrevMeasure + 1
            : GetMeasureIndexFromBasicIndex(b);
        if (m >= 0) PrevMeasure = m;
        if (m < 0) {
            // Every symbol but a Return lies in a measure; one that does not has no line.
            ++b;
            continue;
        }
        if (bOpen)
            R.SetEndIndex(m);
        else
            R = TRkRange::Create(m, 1);
        // Layout_TotalWidthFromMeasureIndexRange_Update(R), with the running sum.
        float Width = 0.0f;
        const TRkRange Span = MeasureRange_GetBasicIndexRange(R);
        if (Basic_CheckIndex(Span)) {
            if (Span.StartIndex != SumFrom || Span.GetEndIndex() < SumTo) {
                SumFrom = Span.StartIndex;
                SumTo = Span.StartIndex;
                SumAW = 0.0f;
            }
            for (; SumTo < Span.GetEndIndex(); ++SumTo) SumAW += BasicBuffer[SumTo]->AW();
            Width = Layout_LeftWidthPlusRightWidth_Update(Span) + SumAW;
        }
        const bool bOver = Float_IsPositive(Width - W, 0.2f);
        if (!bOver && m != LastMeasure) {
            b = Measure_GetLastBasicIndex(m) + 1;
            bOpen = true;
            continue;
        }
        // A measure alone too wide for the layout is broken into lines of its own.
        const bool bAloneTooWide = bOver && R.Length == 1;
        if (bOver && R.Length > 1) --m;
        R.SetEndIndex(m);
        b = Measure_GetLastBasicIndex(m);
        const int32_t LineStart = bAloneTooWide ? BreakOverWideMeasure(m) : Measure_GetFirstBasicIndex(R.StartIndex);
        TRkRange Basic = TRkRange::Create2(LineStart, b);
        const bool bTakeReturn = b != Basic_GetLast() && Basic_IsReturn(b + 1);
        if (bTakeReturn) {
            Basic.Length += 1;
            ++b;
        }
        AppendLine(R, Basic, bTakeReturn);
        ++b;
        bOpen = false;
    }

    FIndex_LineOfBasic.assign(Basic_GetCount(), -1);
    int32_t Line = 0;
    for (int32_t i = 0; i < Basic_GetCount() && Line_GetCount() > 0; ++i) {
        while (Line + 1 < Line_GetCount() && LineInfoArray[Line + 1].BasicIndexRange.StartIndex <= i) ++Line;
        FIndex_LineOfBasic[i] = Line;
    }
}

// ---- Vertical values ------------------------------------------------------------------------------

void TNbx4SimpleBuffer::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    for (TrecNbx4LineInfoItem &Item : LineInfoArray) {
        float Top = 0.0f;
        float Bottom = 0.0f;
        const TRkRange &R = Item.BasicIndexRange;
        if (Basic_CheckIndex(R)) {
            for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
                const TGPRectF &Bounds = BasicBuffer[i]->CalcInfo.Bounds_Self.Layout;
                Top = std::min(Top, Bounds.GetTop());
                Bottom = std::max(Bottom, Bounds.GetBottom());
            }
        }
        Item.VertOffset_BasicSymbol_Top = Top;
        Item.VertOffset_BasicSymbol_Bottom = Bottom;
    }
}

void TNbx4SimpleBuffer::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    const TrecNbx4DocOptions &Options = DocOptions();
    const float Gap = Options.Param_VertSpacing.GapCoef_Score_Lyric * Options.GetNormalStyleDigitSize().Height;
    for (TrecNbx4LineInfoItem &Item : LineInfoArray)
        Item.VertOffset_FirstLyricLine
            = Options.bFirstLineLyricGapYIsRelToBaseline ? Gap : Gap + Item.VertOffset_BasicSymbol_Bottom;
}

// First brings the total bounds of every basic symbol up to date (Update_Bounds_Total),
// in the same pass: a symbol's total bounds read nothing but the symbol, so each is taken in basic
// order up to the symbol a line reads next (the ones no line holds too, the rest at the end).
void TNbx4SimpleBuffer::LineInfoArray_GetBounds_SingleLine()
{
    int32_t Updated = 0; // the symbols before this index are up to date
    const auto UpdateThrough = [this, &Updated](int32_t ALast) {
        for (; Updated <= ALast; ++Updated) {
            Symbols_PrefetchAhead(BasicBuffer, std::size_t(Updated));
            TNbx4Symbol &S = *BasicBuffer[Updated];
            S.CalcInfo.Update_Bounds_Total(false, S.IsReturn());
        }
    };
    for (TrecNbx4LineInfoItem &Item : LineInfoArray) {
        Item.Bounds.SetToDefault();
        const TRkRange &R = Item.BasicIndexRange;
        if (!Basic_CheckIndex(R)) continue;
        for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
            UpdateThrough(i);
            TrecNbx4CalcInfo_BoundsInfo Bounds = BasicBuffer[i]->CalcInfo.Bounds_Total;
            Bounds.MyOffset(BasicBuffer[i]->Pos());
            Item.Bounds.MyUnion(Bounds, false, false);
        }
    }
    UpdateThrough(Basic_GetLast());
}

// Stacks the lines on one tall page: the first line's layout box starts at FirstLineTop_Min, every
// other one a gap below the box of the line before it (half the gap next to an empty line, the gap
// times the paragraph's factor after a paragraph's last line).
void TNbx4SimpleBuffer::LineInfoArray_GetBaselineY()
{
    const TrecNbx4DocOptions &Options = DocOptions();
    const float g = Options.Param_VertSpacing.GapCoef_Lyric_Score * Options.GetNormalStyleDigitSize().Height;
    for (int32_t i = 0; i < Line_GetCount(); ++i) {
        TrecNbx4LineInfoItem &Item = LineInfoArray[i];
        if (i == 0) {
            Item.BaselineY = FirstLineTop_Min - Item.GetBoundsTop();
            continue;
        }
        const TrecNbx4LineInfoItem &Prev = LineInfoArray[i - 1];
        float Gap = g;
        if (Item.IsEmpty() || Prev.IsEmpty())
            Gap = g * 0.5f;
        else if (Line_IsWithReturn(i - 1))
            Gap = g * Line_GetParagraphGapCoef(i - 1);
        Item.BaselineY = Prev.GetBoundsBottom() + Prev.BaselineY + Gap - Item.GetBoundsTop();
    }
}

// ---- Line queries ---------------------------------------------------------------------------------

bool TNbx4SimpleBuffer::Line_CheckIndex(const TRkRange &ARange) const
{
    return !ARange.IsInvalidOrEmpty() && Line_CheckIndex(ARange.StartIndex) && Line_CheckIndex(ARange.GetEndIndex());
}

TRkRange TNbx4SimpleBuffer::Line_GetBasicIndexRange(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].BasicIndexRange : TRkRange::Invalid();
}

TRkRange TNbx4SimpleBuffer::Line_GetBasicIndexRange(const TRkRange &ALineRange) const
{
    if (ALineRange.IsInvalidOrEmpty()) return TRkRange::Invalid();
    const TRkRange First = Line_GetBasicIndexRange(ALineRange.StartIndex);
    const TRkRange Last = Line_GetBasicIndexRange(ALineRange.GetEndIndex());
    if (First.IsInvalidOrEmpty() || Last.IsInvalidOrEmpty()) return TRkRange::Invalid();
    return TRkRange::Create2(First.StartIndex, Last.GetEndIndex());
}

TRkRange TNbx4SimpleBuffer::Line_GetBasicIndexRange_NoReturn(int32_t ALineIndex) const
{
    TRkRange R = Line_GetBasicIndexRange(ALineIndex);
    if (!R.IsInvalidOrEmpty() && Basic_IsReturn(R.GetEndIndex())) R.Length -= 1;
    return R;
}

int32_t TNbx4SimpleBuffer::Line_GetFirstBasicIndex(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.StartIndex;
}

int32_t TNbx4SimpleBuffer::Line_GetLastBasicIndex(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange(ALineIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

int32_t TNbx4SimpleBuffer::Line_GetLastBasicIndexExcludeReturn(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return R.IsInvalidOrEmpty() ? -1 : R.GetEndIndex();
}

int32_t TNbx4SimpleBuffer::Line_GetBasicIndex_LineStart(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].BasicIndexRange.StartIndex : 0;
}

TNbx4Symbol *TNbx4SimpleBuffer::Line_GetSymbol_LineStart(int32_t ALineIndex) const
{
    return Basic_GetSymbol(Line_GetFirstBasicIndex(ALineIndex));
}

int32_t TNbx4SimpleBuffer::Line_GetFirstNote(int32_t ALineIndex) const
{
    return Basic_FindFirstNote(Line_GetBasicIndexRange(ALineIndex));
}

TRkRange TNbx4SimpleBuffer::Line_GetMeasureRange(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].MeasureIndexRange : TRkRange::Invalid();
}

int32_t TNbx4SimpleBuffer::Line_GetMeasureCount(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetMeasureRange(ALineIndex);
    return R.IsInvalidOrEmpty() ? 0 : R.Length;
}

// A measure too wide for the layout is the only measure of each of its lines, and only the first
// holds its first symbol.
TRkRange TNbx4SimpleBuffer::Line_GetMeasureRange_Begun(int32_t ALineIndex) const
{
    TRkRange R = Line_GetMeasureRange(ALineIndex);
    if (R.IsInvalidOrEmpty()) return R;
    if (Measure_GetFirstBasicIndex(R.StartIndex) < Line_GetFirstBasicIndex(ALineIndex)) {
        ++R.StartIndex;
        --R.Length;
    }
    return R;
}

int32_t TNbx4SimpleBuffer::Line_GetMeasureCount_Begun(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetMeasureRange_Begun(ALineIndex);
    return R.IsInvalidOrEmpty() ? 0 : R.Length;
}

const TrecNbx4LineInfoItem *TNbx4SimpleBuffer::Line_GetLineInfoItemPtr(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? &LineInfoArray[ALineIndex] : nullptr;
}

float TNbx4SimpleBuffer::Line_GetLineBaseY(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].BaselineY : 0.0f;
}

float TNbx4SimpleBuffer::Line_GetBarlineTop(int32_t ALineIndex) const
{
    const TrecNbx4DocOptions &Options = DocOptions();
    return Line_GetLineBaseY(ALineIndex) - Options.BarlineHeightCoef_Top * Options.GetNormalStyleDigitSize().Height;
}

float TNbx4SimpleBuffer::Line_GetBarlineBottom(int32_t ALineIndex) const
{
    const TrecNbx4DocOptions &Options = DocOptions();
    return Line_GetLineBaseY(ALineIndex) + Options.BarlineHeightCoef_Bottom * Options.GetNormalStyleDigitSize().Height;
}

TGPRectF TNbx4SimpleBuffer::Line_GetLineRect(int32_t ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].Bounds.Layout : TGPRectF();
}

TrecNbx4RectAtPage TNbx4SimpleBuffer::Line_GetSymbolBounds_RectAtPage(int32_t ALineIndex) const
{
    TrecNbx4RectAtPage R;
    const int32_t Page = GetPageIndexFromLineIndex(ALineIndex);
    if (Page < 0) return R;
    R.PageIndex = Page;
    R.Rect = LineInfoArray[ALineIndex].Bounds.Layout;
    return R;
}

float TNbx4SimpleBuffer::Line_GetIndent(int32_t ALineIndex) const
{
    return Paragraph_GetIndentValue(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TNbx4SimpleBuffer::Line_IsWithIndent(int32_t ALineIndex, float &AIndent) const
{
    return Paragraph_IsWithIndent(GetParagraphIndexFromLineIndex(ALineIndex), AIndent);
}

// How much further right than its own left edge an indented line's first symbol starts.
float TNbx4SimpleBuffer::Line_GetIndentGap(int32_t ALineIndex) const
{
    float Indent;
    const TNbx4Symbol *First = Line_GetSymbol_LineStart(ALineIndex);
    if (!Line_IsWithIndent(ALineIndex, Indent) || !First) return 0.0f;
    return Indent - First->LeftWidth();
}

bool TNbx4SimpleBuffer::Line_GetJustifyHorz(int32_t ALineIndex) const
{
    return Paragraph_GetJustifyHorz(GetParagraphIndexFromLineIndex(ALineIndex));
}

float TNbx4SimpleBuffer::Line_GetParagraphGapCoef(int32_t ALineIndex) const
{
    return Paragraph_GetParagraphGapCoef(GetParagraphIndexFromLineIndex(ALineIndex));
}

bool TNbx4SimpleBuffer::Line_IsEmpty(int32_t ALineIndex) const
{
    return !Line_CheckIndex(ALineIndex) || LineInfoArray[ALineIndex].IsEmpty();
}

bool TNbx4SimpleBuffer::Line_LastLineIsEmpty() const
{
    return Line_GetCount() > 0 && LineInfoArray.back().IsEmpty();
}

int32_t TNbx4SimpleBuffer::Line_GetLastNonEmptyLine() const
{
    for (int32_t i = Line_GetCount() - 1; i >= 0; --i)
        if (!LineInfoArray[i].IsEmpty()) return i;
    return -1;
}

int32_t TNbx4SimpleBuffer::Line_FindNextNonEmptyLine(int32_t AFrom, bool bSamePage) const
{
    if (!Line_CheckIndex(AFrom)) return -1;
    const int32_t Page = GetPageIndexFromLineIndex(AFrom);
    for (int32_t i = AFrom + 1; i < Line_GetCount(); ++i) {
        if (bSamePage && GetPageIndexFromLineIndex(i) != Page) return -1;
        if (!LineInfoArray[i].IsEmpty()) return i;
    }
    return -1;
}

bool TNbx4SimpleBuffer::Line_HasNote(int32_t ALineIndex) const
{
    return Line_GetFirstNote(ALineIndex) >= 0;
}

bool TNbx4SimpleBuffer::Line_IsWithReturn(int32_t ALineIndex) const
{
    return Basic_IsReturn(Line_GetLastBasicIndex(ALineIndex));
}

bool TNbx4SimpleBuffer::Line_IsParagraphEnd(int32_t ALineIndex) const
{
    const int32_t Paragraph = GetParagraphIndexFromLineIndex(ALineIndex);
    return Paragraph >= 0 && Paragraph_GetLastLineIndex(Paragraph) == ALineIndex;
}

bool TNbx4SimpleBuffer::Line_EndWithBarline(int32_t ALineIndex) const
{
    return Basic_IsBarline(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
}

bool TNbx4SimpleBuffer::Line_IsNotEndsWithBarline(int32_t ALineIndex) const
{
    const int32_t Last = Line_GetLastBasicIndexExcludeReturn(ALineIndex);
    return Last >= 0 && !Basic_IsBarline(Last) && !Basic_IsText(Last);
}

bool TNbx4SimpleBuffer::Line_IsWithLockedSymbol(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (Line_IsEmpty(ALineIndex) || !Basic_CheckIndex(R)) return false;
    for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        if (BasicBuffer[i]->AWCoefIsLocked()) return true;
    return false;
}

// The last symbol's advance leads nowhere, so it is left out.
bool TNbx4SimpleBuffer::Line_IsAllSymbolsLocked(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (Line_IsEmpty(ALineIndex) || !Basic_CheckIndex(R)) return false;
    for (int32_t i = R.StartIndex; i < R.GetEndIndex(); ++i)
        if (!BasicBuffer[i]->AWCoefIsLocked()) return false;
    return true;
}

bool TNbx4SimpleBuffer::Line_IsWithDVError(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetMeasureRange(ALineIndex);
    if (R.IsInvalidOrEmpty()) return false;
    for (int32_t m = R.StartIndex; m <= R.GetEndIndex(); ++m)
        if (Measure_IsWithDVError(m)) return true;
    return false;
}

bool TNbx4SimpleBuffer::Line_IsWithDVError_System(int32_t ALineIndex) const
{
    const TRkRange R = Line_GetMeasureRange(ALineIndex);
    if (R.IsInvalidOrEmpty()) return false;
    for (int32_t m = R.StartIndex; m <= R.GetEndIndex(); ++m)
        if (Measure_IsWithDVError_System(m)) return true;
    return false;
}

bool TNbx4SimpleBuffer::Line_IsOverWidth(int32_t ALineIndex) const
{
    const TNbx4Symbol *Last = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    if (!Last) return false;
    const float Right = Last->Pos().X + Last->CalcInfo.Bounds_Total.Layout.GetRight();
    return Float_IsPositive(Right - DocOptions().Param_Paper.GetLayoutRight(), 0.2f);
}

bool TNbx4SimpleBuffer::Line_IsPieceOfMeasure(int32_t ALineIndex) const
{
    const TRkRange Measures = Line_GetMeasureRange(ALineIndex);
    if (!Measure_CheckIndex(Measures) || Measures.Length != 1) return false;
    const TRkRange M = Measure_GetBasicIndexRange(Measures.StartIndex);
    const TRkRange L = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    return M.StartIndex < L.StartIndex || M.GetEndIndex() > L.GetEndIndex();
}

bool TNbx4SimpleBuffer::Line_IsJustify(int32_t ALineIndex, bool &bLastBarlineNoJustify) const
{
    bLastBarlineNoJustify = false;
    TNbx4Symbol *Last = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(ALineIndex));
    if (!Last) return false;
    const float LayoutRight = DocOptions().Param_Paper.GetLayoutRight();
    bLastBarlineNoJustify = Last->IsBarline() && !Float_IsEqual(Last->RightPos_Self(), LayoutRight, 0.2f);
    return Float_IsEqual(Last->RightPos_Total(), LayoutRight, 0.2f);
}

bool TNbx4SimpleBuffer::Line_IsAtSameLine_FromBasicIndex(int32_t AIndex1, int32_t AIndex2) const
{
    const int32_t Line = GetLineIndexFromBasicIndex(AIndex1);
    return Line >= 0 && Line == GetLineIndexFromBasicIndex(AIndex2);
}

bool TNbx4SimpleBuffer::Line_IsAtSameLine_FromBasicIndexRange(const TRkRange &ARange) const
{
    return ARange.IsNonEmpty() && Line_IsAtSameLine_FromBasicIndex(ARange.StartIndex, ARange.GetEndIndex());
}

void TNbx4SimpleBuffer::Line_GetAuxInfo_Common(int32_t ALineIndex, TrecNbx4LineAuxInfo &AInfo) const
{
    AInfo = TrecNbx4LineAuxInfo();
    float Indent;
    AInfo.bIsEmpty = Line_IsEmpty(ALineIndex);
    AInfo.bWithReturn = Line_IsWithReturn(ALineIndex);
    AInfo.bWithIndent = Line_IsWithIndent(ALineIndex, Indent);
    AInfo.bNoBarline = Line_IsNotEndsWithBarline(ALineIndex);
    AInfo.bWithAWLockedSymbol = Line_IsWithLockedSymbol(ALineIndex);
    AInfo.bAllSymbolsAWLocked = Line_IsAllSymbolsLocked(ALineIndex);
    const int32_t System = System_GetSystemLineIndexFromLineIndex(ALineIndex);
    AInfo.bIsMultiParts = System >= 0 && SystemLineInfoArray[System].IsMultiParts();
    AInfo.bJustify = Line_IsJustify(ALineIndex, AInfo.bLastBarlineNoJustify);
}

bool TNbx4SimpleBuffer::Line_GetAuxInfo(int32_t ALineIndex, TrecNbx4LineAuxInfo &AInfo) const
{
    if (!Line_CheckIndex(ALineIndex)) return false;
    Line_GetAuxInfo_Common(ALineIndex, AInfo);
    AInfo.bDVError = Line_IsWithDVError(ALineIndex);
    return true;
}

bool TNbx4SimpleBuffer::Line_GetAuxInfo_System(int32_t ALineIndex, TrecNbx4LineAuxInfo &AInfo) const
{
    if (!Line_CheckIndex(ALineIndex)) return false;
    Line_GetAuxInfo_Common(ALineIndex, AInfo);
    AInfo.bDVError = Line_IsWithDVError_System(ALineIndex);
    return true;
}

float TNbx4SimpleBuffer::LineInfoArray_Get_VertOffset(int32_t ALineIndex, int32_t AVerseNumber) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[ALineIndex].GetLyricOffsetY(AVerseNumber) : 0.0f;
}

float TNbx4SimpleBuffer::LineRange_GetMaxLeftWidth(const TRkRange &ALineRange) const
{
    float Result = 0.0f;
    if (!Line_CheckIndex(ALineRange)) return Result;
    for (int32_t i = ALineRange.StartIndex; i <= ALineRange.GetEndIndex(); ++i)
        if (const TNbx4Symbol *First = Line_GetSymbol_LineStart(i)) Result = std::max(Result, First->LeftWidth());
    return Result;
}

float TNbx4SimpleBuffer::LineRange_GetMaxIndent(const TRkRange &ALineRange) const
{
    return LineRange_GetMaxLeftWidth(ALineRange);
}

TRkRange TNbx4SimpleBuffer::Line_RemoveEmptyLine(const TRkRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange)) return TRkRange::Invalid();
    int32_t First = ALineRange.StartIndex;
    int32_t Last = ALineRange.GetEndIndex();
    while (First <= Last && Line_IsEmpty(First)) ++First;
    while (Last >= First && Line_IsEmpty(Last)) --Last;
    return RangeOrInvalid(First, Last);
}

std::vector<int32_t> TNbx4SimpleBuffer::AlignLines_GetLinesFromLineRange(const TRkRange &ALineRange) const
{
    return GetNonEmptyLineArrayFromLineIndexRange(ALineRange);
}

std::vector<int32_t> TNbx4SimpleBuffer::GetNonEmptyLineArrayFromLineIndexRange(const TRkRange &ALineRange) const
{
    std::vector<int32_t> Lines;
    if (!Line_CheckIndex(ALineRange)) return Lines;
    for (int32_t i = ALineRange.StartIndex; i <= ALineRange.GetEndIndex(); ++i)
        if (!Line_IsEmpty(i)) Lines.push_back(i);
    return Lines;
}

// ---- Line lookups ---------------------------------------------------------------------------------

// The last line that starts at or before the index (lines follow each other in basic order); -1
// outside the buffer or without lines.
int32_t TNbx4SimpleBuffer::GetLineIndexFromBasicIndex(int32_t ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex)) return -1;
    const int32_t Count = Line_GetCount();
    const int32_t Hit = TableLookup(FIndex_LineOfBasic, ABasicIndex);
    if (Hit >= 0 && Hit < Count && (Hit == 0 || LineInfoArray[Hit].BasicIndexRange.StartIndex <= ABasicIndex)
        && (Hit == Count - 1 || LineInfoArray[Hit + 1].BasicIndexRange.StartIndex > ABasicIndex))
        return Hit;
    for (int32_t i = 1; i < Count; ++i)
        if (LineInfoArray[i].BasicIndexRange.StartIndex > ABasicIndex) return i - 1;
    return Count - 1;
}

// ---- Developer colour test ------------------------------------------------------------------------

bool TNbx4SimpleBuffer::TestColor_SetLineColor(
    int32_t ALineIndex, const std::vector<TGPColor> &AColors, const TRkRange &AColorIndexRange)
{
    const TRkRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (Line_IsEmpty(ALineIndex) || !Basic_CheckIndex(R)) return false;
    const int32_t RunLength = R.Length / 5;
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t ColorIndex = AColorIndexRange.StartIndex + k;
        if (ColorIndex < 0 || ColorIndex >= int32_t(AColors.size())) break;
        TestColor_SetRangeColor(TRkRange::Create(R.StartIndex + k * RunLength, RunLength), AColors[ColorIndex]);
    }
    return true;
}

void TNbx4SimpleBuffer::TestColor_SetRangeColor(const TRkRange &ARange, TGPColor AColor)
{
    if (!Basic_CheckIndex(ARange)) return;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        BasicBuffer[i]->SetColor(AColor);
        for (int32_t AttachIndex : BasicBuffer[i]->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray())
            if (TNbx4Symbol *A = Attach_GetSymbol(AttachIndex)) A->SetColor(AColor);
    }
}
