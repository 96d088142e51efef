// Arcs on the page: the geometry of every slur, tie and tuplet bracket of the voice once the basic
// symbols have their places on the one long row, lifted over what it spans and over the arcs it
// covers, split into a left and a right part where it wraps onto the next line, and hung in the
// attach buffer as arc symbols. Also the stretching of the wrapped attached arcs to the line ends.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

constexpr float cMinArcLength = 3.0f; // mm

// The top at an arc's ends and the top of what it spans are the rules shared with the temporary
// voice (Nbx4.Symbol.BasicView.h).
float ArcEndTop(const TNbx4Symbol &ASymbol)
{
    return TNbx4BasicSymbolView::ArcEndTop(ASymbol);
}

} // namespace

// The highest point of the basic symbols of the range (own bounds and articulations), and never
// below 0; 0 for an empty range.
float TNbx4SimpleBuffer::_GetArcClearTop(int32_t AFirst, int32_t ALast) const
{
    return Basic_View().ArcClearTop(AFirst, ALast);
}

// The top of an arc symbol already hung: its attach Y less its height.
float TNbx4SimpleBuffer::_GetArcSymbolTop(int32_t AAttachIndex) const
{
    TNbx4Symbol *S = Attach_GetSymbol(AAttachIndex);
    return S ? AttachBuffer[AAttachIndex].AttachOffset.Y - S->Bounds().Height : 0.0f;
}

// The created arcs an arc covers are found through two lookups that CreateArcs fills as it goes:
// the arcs by the basic index they end at, and the wrapped arcs by every line they touch. Each arc
// thus visits only the symbols of its own span, not every arc of the score.
template <typename TVisit>
void TNbx4SimpleBuffer::_VisitCreatedArcs(const TRkRange &ARange, int32_t ALineIndex, TVisit AVisit) const
{
    // The arcs wholly within the range (all end inside it).
    for (int32_t j = ARange.StartIndex; j <= ARange.GetEndIndex(); ++j) {
        if (j < 0 || j >= int32_t(FCreatedArcs_ByEndIndex.size())) continue;
        for (int32_t Arc : FCreatedArcs_ByEndIndex[j])
            if (ArcInfoArray[Arc].BasicIndexRange.StartIndex >= ARange.StartIndex) AVisit(ArcInfoArray[Arc]);
    }
    // The wrapped arcs overlapping it that are not wholly within it.
    if (ALineIndex < 0 || ALineIndex >= int32_t(FCreatedWrappedArcs_ByLine.size())) return;
    for (int32_t Arc : FCreatedWrappedArcs_ByLine[ALineIndex]) {
        const TRkRange &R = ArcInfoArray[Arc].BasicIndexRange;
        if (R.IntersectsWith(ARange) && !ARange.Include(R)) AVisit(ArcInfoArray[Arc]);
    }
}

bool TNbx4SimpleBuffer::_CalcArcBasicInfo(TrecNbx4ArcInfoItem &AItem, bool &AbWrap, float &AFullLength,
    TGPPointF &AStartOffset, TGPPointF &AEndOffset, TNbx4SymbolArcShape &AShape) const
{
    const TRkRange &R = AItem.BasicIndexRange;
    const TNbx4Symbol *S = Basic_GetSymbol(R.StartIndex);
    const TNbx4Symbol *E = Basic_GetSymbol(R.GetEndIndex());
    AbWrap = false;
    AFullLength = 0.0f;
    AStartOffset = AEndOffset = TGPPointF();
    AShape = Nbx4Globals().DocOptions.Param_Arc.DefaultShape;
    if (!S || !E || R.Length < 1) return false;

    // 1. Lines
    AItem.LineIndex_Start = GetLineIndexFromBasicIndex(R.StartIndex);
    AItem.LineIndex_End = GetLineIndexFromBasicIndex(R.GetEndIndex());
    if (AItem.LineIndex_Start < 0 || AItem.LineIndex_End < 0) return false;
    AbWrap = AItem.LineIndex_Start != AItem.LineIndex_End;

    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const TGPSizeF Digit = DocOptions_GetDigitSize();
    const float dw = Digit.Width, dh = Digit.Height;

    // 2. Ends move apart from arcs that meet them there.
    AStartOffset.X = S->CalcInfo.Arc.PassTypes.Include(aptEnd) ? 0.1f * dw : -0.1f * dw;
    AEndOffset.X = E->CalcInfo.Arc.PassTypes.Include(aptStart) ? -0.1f * dw : 0.1f * dw;

    // 3. Length
    AFullLength = std::max(E->Pos().X - S->Pos().X - AStartOffset.X + AEndOffset.X, cMinArcLength);

    // 4. Shape, height and thickness
    // The measures never overlap: the end shares the start's measure exactly when that measure holds it.
    const int32_t StartMeasure = GetMeasureIndexFromBasicIndex(R.StartIndex);
    const bool bOverMeasure = StartMeasure >= 0
        ? !MeasureInfoArray[StartMeasure].BasicIndexRange.Include(R.GetEndIndex())
        : GetMeasureIndexFromBasicIndex(R.GetEndIndex()) >= 0;
    AShape = Options.Param_Arc.GetArcShape(AbWrap, bOverMeasure, AFullLength);
    float H = 0.0f, T = 0.0f;
    TNbx4SymbolArc::GetArcHeightAndThickness(AShape, S->NoteStyleIndex(), T, H, AFullLength);

    // 5. Above the two end symbols
    const float g = Options.Param_Arc.GapCoefY_Arc_Underlay * dh;
    const float r = 0.25f * dh;
    float StartY = ArcEndTop(*S) - g;
    float EndY = ArcEndTop(*E) - g;

    // 6. Above what lies under the arc, and above the arcs it covers.
    if (!AbWrap) {
        const float m = _GetArcClearTop(R.StartIndex + 1, R.GetEndIndex() - 1);
        StartY = std::min(StartY, m - r + H);
        EndY = std::min(EndY, m - r + H);
        for (int32_t j = R.StartIndex; j <= R.GetEndIndex(); ++j) {
            if (j >= int32_t(FCreatedArcs_ByEndIndex.size())) break;
            for (int32_t Arc : FCreatedArcs_ByEndIndex[j]) {
                const TrecNbx4ArcInfoItem &A = ArcInfoArray[Arc];
                if (A.BasicIndexRange.StartIndex < R.StartIndex || A.AttachIndex_Full < 0) continue;
                const float Y = _GetArcSymbolTop(A.AttachIndex_Full) - r + H + T / 2.0f;
                StartY = std::min(StartY, Y);
                EndY = std::min(EndY, Y);
            }
        }
    } else {
        const int32_t StartLineLast = Line_GetLastBasicIndex(AItem.LineIndex_Start);
        if (StartLineLast > R.StartIndex)
            StartY = std::min(StartY, _GetArcClearTop(R.StartIndex + 1, StartLineLast) - r + H);
        _VisitCreatedArcs(
            TRkRange::Create2(R.StartIndex, StartLineLast), AItem.LineIndex_Start, [&](const TrecNbx4ArcInfoItem &A) {
                const int32_t Index = A.AttachIndex_Full >= 0 ? A.AttachIndex_Full : A.AttachIndex_Left;
                if (Index >= 0) StartY = std::min(StartY, _GetArcSymbolTop(Index) - r + H);
            });

        const int32_t EndLineFirst = Line_GetFirstBasicIndex(AItem.LineIndex_End);
        if (EndLineFirst >= 0 && EndLineFirst < R.GetEndIndex())
            EndY = std::min(EndY, _GetArcClearTop(EndLineFirst, R.GetEndIndex() - 1) - r + H);
        _VisitCreatedArcs(
            TRkRange::Create2(EndLineFirst, R.GetEndIndex()), AItem.LineIndex_End, [&](const TrecNbx4ArcInfoItem &A) {
                const int32_t Index = A.AttachIndex_Full >= 0 ? A.AttachIndex_Full : A.AttachIndex_Right;
                if (Index < 0) return;
                EndY = std::min(EndY, _GetArcSymbolTop(Index) - r + H);
                EndY = std::min(EndY, AttachBuffer[Index].AttachOffset.Y);
            });
    }

    // 7. Arcs sharing an end symbol stack outwards.
    const float Gap = Options.Param_Arc.GapCoefY_Arcs * dh;
    StartY -= float(AItem.Depth_Start) * Gap;
    EndY -= float(AItem.Depth_End) * Gap;

    // 8. An arc within one line is horizontal.
    if (!AbWrap) StartY = EndY = std::min(StartY, EndY);

    // 9. A written vertical offset places both ends.
    if (AItem.IsForceVertLocation()) StartY = EndY = StartY + S->DigitSize().Height * AItem.ABCInfo.VertOffsetCoef;

    AStartOffset.Y = StartY;
    AEndOffset.Y = EndY;
    return true;
}

void TNbx4SimpleBuffer::_CreateAttachItemFromArcInfoItem(TrecNbx4ArcInfoItem &AItem, bool &AbWrap,
    TrecNbx4AttachBufferItem &ARight, TrecNbx4AttachBufferItem &ALeft, TrecNbx4AttachBufferItem &AFull) const
{
    AbWrap = false;
    for (TrecNbx4AttachBufferItem *Item : {&ARight, &ALeft, &AFull}) Item->Initialize(-1);
    const TRkRange &R = AItem.BasicIndexRange;
    const TNbx4Symbol *S = Basic_GetSymbol(R.StartIndex);
    const TNbx4Symbol *E = Basic_GetSymbol(R.GetEndIndex());
    if (!S || !E) return;
    float L = 0.0f;
    TGPPointF StartOffset, EndOffset;
    TNbx4SymbolArcShape Shape = assEllipseFill;
    if (!_CalcArcBasicInfo(AItem, AbWrap, L, StartOffset, EndOffset, Shape)) return;

    auto Finish = [](TNbx4SymbolArc &ASymbol) {
        ASymbol.UpdateColorAndStyleToDefault();
        ASymbol.Update(false);
    };
    if (!AbWrap) {
        AFull.Initialize2_Full(R.StartIndex, R.GetEndIndex());
        AFull.AttachOffset = StartOffset;
        auto Symbol = TNbx4SymbolArc::Create_Full(AItem.ABCInfo, Shape, L);
        Finish(*Symbol);
        AFull.Symbol = std::move(Symbol);
        return;
    }

    // The left part runs to the right edge of its line's last symbol (the Return left out).
    const TNbx4Symbol *LineLast = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(AItem.LineIndex_Start));
    const float LeftLength = LineLast
        ? std::max(LineLast->Pos().X + LineLast->RightWidth() - (S->Pos().X + StartOffset.X), cMinArcLength)
        : cMinArcLength;
    ALeft.Initialize2_Left(R.StartIndex, R.GetEndIndex());
    ALeft.AttachOffset = StartOffset;
    auto Left = TNbx4SymbolArc::Create_Left(Shape, AItem.ABCInfo.VertOffsetCoef, LeftLength, L);
    Finish(*Left);
    ALeft.Symbol = std::move(Left);

    // The right part comes from the left edge of its line's first symbol.
    const TNbx4Symbol *LineFirst = Basic_GetSymbol(Line_GetFirstBasicIndex(AItem.LineIndex_End));
    const float RightLength = LineFirst
        ? std::max(E->Pos().X + EndOffset.X - (LineFirst->Pos().X - LineFirst->LeftWidth()), cMinArcLength)
        : cMinArcLength;
    ARight.Initialize2_Right(R.StartIndex, R.GetEndIndex());
    ARight.AttachOffset = EndOffset;
    auto Right = TNbx4SymbolArc::Create_Right(Shape, AItem.ABCInfo.VertOffsetCoef, RightLength, L);
    Finish(*Right);
    ARight.Symbol = std::move(Right);
}

void TNbx4SimpleBuffer::CreateArcs()
{
    FCreatedArcs_ByEndIndex.assign(std::size_t(Basic_GetCount()), {});
    FCreatedWrappedArcs_ByLine.assign(std::size_t(Line_GetCount()), {});
    // An arc over the same symbols as the arc listed last in a lookup, and nowhere lower than it,
    // takes its place there: whatever covers both is lifted over the higher one anyway. Many arcs
    // over the same notes so cost one look each for the arcs that cover them, not one per arc.
    const auto NoLower = [this](int32_t ANew, int32_t AOld) {
        if (ANew < 0 || AOld < 0) return ANew < 0 && AOld < 0;
        return _GetArcSymbolTop(ANew) <= _GetArcSymbolTop(AOld)
            && AttachBuffer[ANew].AttachOffset.Y <= AttachBuffer[AOld].AttachOffset.Y;
    };
    const auto List = [&](std::vector<int32_t> &ALookup, int32_t AArc) {
        if (!ALookup.empty()) {
            const TrecNbx4ArcInfoItem &New = ArcInfoArray[AArc];
            const TrecNbx4ArcInfoItem &Old = ArcInfoArray[ALookup.back()];
            if (New.BasicIndexRange.StartIndex == Old.BasicIndexRange.StartIndex
                && New.BasicIndexRange.Length == Old.BasicIndexRange.Length
                && NoLower(New.AttachIndex_Full, Old.AttachIndex_Full)
                && NoLower(New.AttachIndex_Left, Old.AttachIndex_Left)
                && NoLower(New.AttachIndex_Right, Old.AttachIndex_Right)) {
                ALookup.back() = AArc;
                return;
            }
        }
        ALookup.push_back(AArc);
    };

    for (int32_t i = 0; i < int32_t(ArcInfoArray.size()); ++i) {
        TrecNbx4ArcInfoItem &Item = ArcInfoArray[i];
        Item.AttachIndex_Full = Item.AttachIndex_Left = Item.AttachIndex_Right = -1;
        TrecNbx4AttachBufferItem Right, Left, Full;
        bool bWrap = false;
        _CreateAttachItemFromArcInfoItem(Item, bWrap, Right, Left, Full);
        Item.bWrap = bWrap;
        if (Left.Symbol) {
            Item.AttachIndex_Left = Attach_AddItem(Left);
            Item.AttachIndex_Right = Attach_AddItem(Right);
        } else {
            Item.AttachIndex_Full = Attach_AddItem(Full);
        }

        if (Item.GetAttachIndex() < 0) continue;
        const int32_t Last = Item.BasicIndexRange.GetEndIndex();
        if (Last >= 0 && Last < int32_t(FCreatedArcs_ByEndIndex.size())) List(FCreatedArcs_ByEndIndex[Last], i);
        if (bWrap)
            for (int32_t Line = Item.LineIndex_Start; Line <= Item.LineIndex_End; ++Line)
                if (Line >= 0 && Line < int32_t(FCreatedWrappedArcs_ByLine.size()))
                    List(FCreatedWrappedArcs_ByLine[Line], i);
    }
    FCreatedArcs_ByEndIndex.clear();
    FCreatedWrappedArcs_ByLine.clear();
}

// ProcessAutoAlign_WrappedAttachArcs lives with the other .Attachments steps (Nbx4.SimpleBuffer.Attachments.cpp).

int32_t TNbx4SimpleBuffer::ArcInfoArray_GetAttachIndexFromItemIndex(int32_t AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= int32_t(ArcInfoArray.size())) return -1;
    const TRkRange &R = ArcInfoArray[AItemIndex].BasicIndexRange;
    const TNbx4Symbol *First = Basic_GetSymbol(R.StartIndex);
    if (!First) return -1;
    for (int32_t Index : First->CalcInfo.AttachmentsInfo.Arcs.AttachIndexArray) {
        const TNbx4Symbol *Arc = Attach_GetSymbol(Index);
        if (!Arc) break;
        const TrecNbx4CalcInfo_WhenAsAttachSymbol &Info = Arc->CalcInfo.InfoWhenAsAttachSymbol;
        if (Info.SourceIndex == R.StartIndex && Info.SourceIndex2 == R.GetEndIndex()) return Index;
    }
    return -1;
}
