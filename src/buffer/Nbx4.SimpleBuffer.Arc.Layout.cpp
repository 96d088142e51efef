// Arcs on the page: the geometry of every slur, tie and tuplet bracket of the voice once the basic
// symbols have their places on the one long row, lifted over what it spans and over the arcs it
// covers, split into a left and a right part where it wraps onto the next line, and hung in the
// attach buffer as arc symbols. Also the stretching of the wrapped attached arcs to the line ends.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Note.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <vector>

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
// the arcs by the basic index they end at, and the lowest tops of the wrapped arcs (below). Each arc
// thus visits only the symbols of its own span, not every arc of the score. Visited here: the arcs
// wholly within the range (all end inside it).
template <typename TVisit>
void TNbx4SimpleBuffer::_VisitCreatedArcs(const TRkRange &ARange, TVisit AVisit) const
{
    for (int32_t j = ARange.StartIndex; j <= ARange.GetEndIndex(); ++j) {
        if (j < 0 || j >= int32_t(FCreatedArcs_ByEndIndex.size())) continue;
        for (int32_t Arc : FCreatedArcs_ByEndIndex[j])
            if (ArcInfoArray[Arc].BasicIndexRange.StartIndex >= ARange.StartIndex) AVisit(ArcInfoArray[Arc]);
    }
}

// The wrapped arcs created so far, for the arcs created after them. On the line where an arc starts
// it clears the left parts of the wrapped arcs that reach into its part of that line and do not lie
// wholly in it; on the line where it ends, their right parts. Arcs pair as brackets do (an end
// closes the nearest open start) and are made in the order of their ends, so an arc made earlier
// lies inside the new one or ends where the new one starts, or before. Of the wrapped arcs touching
// its lines, that leaves: on the start line, those starting on it and the one ending at the new
// arc's start; on the end line, those ending on it. None passes over either line whole, and none
// starts on the end line. Each set gives its smallest values over a range of basic indexes, kept
// in a tree, so that an arc costs a few steps of the logarithm of the score's size however many
// wrapped arcs the line has (a thousand slurs from one note wrap over every line after it).
struct TNbx4SimpleBuffer::TCreatedWrappedArcs
{
    // The tops of the left and the right part, and the right part's Y.
    struct TTops
    {
        float Left = std::numeric_limits<float>::infinity();
        float Right = std::numeric_limits<float>::infinity();
        float RightY = std::numeric_limits<float>::infinity();

        // The smaller values (the higher places on the page), taken as the arc layout takes each
        // one (std::min: a value that is no number is never taken).
        void Take(const TTops &A)
        {
            Left = std::min(Left, A.Left);
            Right = std::min(Right, A.Right);
            RightY = std::min(RightY, A.RightY);
        }
    };
    // A tree over N places: values are taken at places and the smallest over a range is asked.
    class TTree
    {
    public:
        explicit TTree(int32_t ACount)
            : FCount(size_t(std::max(ACount, 0)))
            , FNodes(2 * FCount)
        {
        }
        void Add(int32_t APlace, const TTops &ATops)
        {
            if (APlace < 0 || size_t(APlace) >= FCount) return;
            for (size_t i = size_t(APlace) + FCount; i > 0; i >>= 1) FNodes[i].Take(ATops);
        }
        // The smallest values taken at AFirst..ALast.
        TTops Lowest(int32_t AFirst, int32_t ALast) const
        {
            TTops R;
            if (FCount == 0) return R;
            const size_t First = size_t(std::max(AFirst, 0));
            const size_t End = std::min(size_t(std::max(ALast + 1, 0)), FCount);
            // The nodes that together cover the range, each once.
            for (size_t l = First + FCount, r = End + FCount; l < r; l >>= 1, r >>= 1) {
                if (l & 1) R.Take(FNodes[l++]);
                if (r & 1) R.Take(FNodes[--r]);
            }
            return R;
        }

    private:
        size_t FCount;
        std::vector<TTops> FNodes;
    };

    TTree ByFirst; // at each arc's first basic index
    TTree ByLast; // at each arc's last basic index

    explicit TCreatedWrappedArcs(int32_t ABasicCount)
        : ByFirst(ABasicCount)
        , ByLast(ABasicCount)
    {
    }
};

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
            TRkRange::Create2(R.StartIndex, StartLineLast), [&](const TrecNbx4ArcInfoItem &A) {
                const int32_t Index = A.AttachIndex_Full >= 0 ? A.AttachIndex_Full : A.AttachIndex_Left;
                if (Index >= 0) StartY = std::min(StartY, _GetArcSymbolTop(Index) - r + H);
            });
        if (FCreatedWrappedArcs) {
            // The smallest top of those left parts: moved by r and H as each top would be, it is the
            // smallest of theirs, for those steps keep the order of floats.
            TCreatedWrappedArcs::TTops Tops
                = FCreatedWrappedArcs->ByFirst.Lowest(Line_GetFirstBasicIndex(AItem.LineIndex_Start), StartLineLast);
            Tops.Take(FCreatedWrappedArcs->ByLast.Lowest(R.StartIndex, StartLineLast));
            StartY = std::min(StartY, Tops.Left - r + H);
        }

        const int32_t EndLineFirst = Line_GetFirstBasicIndex(AItem.LineIndex_End);
        if (EndLineFirst >= 0 && EndLineFirst < R.GetEndIndex())
            EndY = std::min(EndY, _GetArcClearTop(EndLineFirst, R.GetEndIndex() - 1) - r + H);
        _VisitCreatedArcs(
            TRkRange::Create2(EndLineFirst, R.GetEndIndex()), [&](const TrecNbx4ArcInfoItem &A) {
                const int32_t Index = A.AttachIndex_Full >= 0 ? A.AttachIndex_Full : A.AttachIndex_Right;
                if (Index < 0) return;
                EndY = std::min(EndY, _GetArcSymbolTop(Index) - r + H);
                EndY = std::min(EndY, AttachBuffer[Index].AttachOffset.Y);
            });
        if (FCreatedWrappedArcs) {
            const TCreatedWrappedArcs::TTops Tops
                = FCreatedWrappedArcs->ByLast.Lowest(EndLineFirst, Line_GetLastBasicIndex(AItem.LineIndex_End));
            EndY = std::min(EndY, Tops.Right - r + H);
            EndY = std::min(EndY, Tops.RightY);
        }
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
    TCreatedWrappedArcs AWrapped(Basic_GetCount());
    FCreatedWrappedArcs = &AWrapped;
    const auto AForget = qScopeGuard([this] { FCreatedWrappedArcs = nullptr; });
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
        if (bWrap) {
            TCreatedWrappedArcs::TTops Tops;
            if (Item.AttachIndex_Left >= 0) Tops.Left = _GetArcSymbolTop(Item.AttachIndex_Left);
            if (Item.AttachIndex_Right >= 0) {
                Tops.Right = _GetArcSymbolTop(Item.AttachIndex_Right);
                Tops.RightY = AttachBuffer[Item.AttachIndex_Right].AttachOffset.Y;
            }
            AWrapped.ByFirst.Add(Item.BasicIndexRange.StartIndex, Tops);
            AWrapped.ByLast.Add(Last, Tops);
        }
    }
    FCreatedArcs_ByEndIndex.clear();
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
