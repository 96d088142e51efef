// The arcs of a temporary voice: every slur, tie and tuplet bracket drawn whole on its one line,
// lifted above its end symbols, above what it spans and above the arcs inside it, and hung in the
// attach buffer as an arc symbol on its start symbol.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Arc.h"
#include "Nbx4.Symbol.BasicView.h"

#include <algorithm>

namespace {

constexpr float cMinArcLength = 3.0f; // mm

} // namespace

void TrecNbx4AttachBranchData::CreateArcs()
{
    for (TrecNbx4ArcInfoItem &Item : ArcInfoArray) {
        Item.AttachIndex_Full = Item.AttachIndex_Left = Item.AttachIndex_Right = -1;
        TrecNbx4AttachBufferItem Full;
        _CreateAttachItemFromArcInfoItem(Item, Full);
        Item.bWrap = false;
        Item.LineIndex_Start = Item.LineIndex_End = 0;
        if (Full.Symbol) Item.AttachIndex_Full = Attach_AddItem(Full);
    }
}

void TrecNbx4AttachBranchData::_CreateAttachItemFromArcInfoItem(TrecNbx4ArcInfoItem &AItem, TrecNbx4AttachBufferItem &AFull) const
{
    AFull.Initialize(-1);
    float Length = 0.0f;
    TGPPointF StartOffset, EndOffset;
    TNbx4SymbolArcShape Shape = assEllipseFill;
    if (!_CalcArcBasicInfo(AItem, Length, StartOffset, EndOffset, Shape)) return;
    AFull.Initialize2_Full(AItem.BasicIndexRange.StartIndex, AItem.BasicIndexRange.GetEndIndex());
    AFull.AttachOffset = StartOffset;
    auto Symbol = TNbx4SymbolArc::Create_Full(AItem.ABCInfo, Shape, Length);
    Symbol->UpdateColorAndStyleToDefault();
    Symbol->Update(false);
    AFull.Symbol = std::move(Symbol);
}

// Offsets are from the start symbol's origin (the start end) and the end symbol's (the finish end).
bool TrecNbx4AttachBranchData::_CalcArcBasicInfo(const TrecNbx4ArcInfoItem &AItem, float &AFullLength,
    TGPPointF &AStartOffset, TGPPointF &AEndOffset, TNbx4SymbolArcShape &AShape) const
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const TRkRange &R = AItem.BasicIndexRange;
    const TNbx4Symbol *S = Basic_GetSymbol(R.StartIndex);
    const TNbx4Symbol *E = Basic_GetSymbol(R.GetEndIndex());
    AFullLength = 0.0f;
    AStartOffset = AEndOffset = TGPPointF();
    AShape = Options.Param_Arc.DefaultShape;
    if (!S || !E || R.Length < 1) return false;
    const TGPSizeF Digit = Options.GetNormalStyleDigitSize();
    const float dw = Digit.Width, dh = Digit.Height;

    // 1. Ends move apart from the arcs meeting them there.
    AStartOffset.X = S->CalcInfo.Arc.PassTypes.Include(aptEnd) ? 0.1f * dw : -0.1f * dw;
    AEndOffset.X = E->CalcInfo.Arc.PassTypes.Include(aptStart) ? -0.1f * dw : 0.1f * dw;
    AFullLength = std::max(E->Pos().X + AEndOffset.X - (S->Pos().X + AStartOffset.X), cMinArcLength);

    // 2. Shape, height and thickness.
    const bool bOverMeasure = GetMeasureIndexFromBasicIndex(R.StartIndex) != GetMeasureIndexFromBasicIndex(R.GetEndIndex());
    AShape = Options.Param_Arc.GetArcShape(false, bOverMeasure, AFullLength);
    float H = 0.0f, T = 0.0f;
    TNbx4SymbolArc::GetArcHeightAndThickness(AShape, S->NoteStyleIndex(), T, H, AFullLength);

    // 3. Above the two end symbols.
    const float g = Options.Param_Arc.GapCoefY_Arc_Underlay * dh;
    const float r = 0.25f * dh;
    float StartY = TNbx4BasicSymbolView::ArcEndTop(*S) - g;
    float EndY = TNbx4BasicSymbolView::ArcEndTop(*E) - g;

    // 4. Above what lies between them.
    if (R.Length > 2) StartY = std::min(StartY, BasicView().ArcClearTop(R.StartIndex + 1, R.GetEndIndex() - 1) - r + H);

    // 5. Above the arcs inside it (made before it: the list runs by end, the shorter first).
    for (const TrecNbx4ArcInfoItem &Inner : ArcInfoArray) {
        if (&Inner == &AItem || Inner.AttachIndex_Full < 0 || !R.Include(Inner.BasicIndexRange)
            || Inner.BasicIndexRange == R)
            continue;
        const TrecNbx4AttachBufferItem &Item = Buf_Attach[Inner.AttachIndex_Full];
        const float Y = Item.AttachOffset.Y;
        StartY = std::min(StartY, Y - Item.Symbol->Bounds().Height - r + H + T / 2.0f);
        EndY = std::min(EndY, Y);
    }

    // 6. Arcs sharing an end symbol stack outwards; the arc is level.
    const float Gap = Options.Param_Arc.GapCoefY_Arcs * dh;
    StartY -= float(AItem.Depth_Start) * Gap;
    EndY -= float(AItem.Depth_End) * Gap;
    StartY = EndY = std::min(StartY, EndY);

    // 7. A written vertical offset places both ends.
    if (AItem.IsForceVertLocation()) StartY = EndY = StartY + AItem.ABCInfo.VertOffsetCoef * S->DigitSize().Height;

    AStartOffset.Y = StartY;
    AEndOffset.Y = EndY;
    return true;
}
