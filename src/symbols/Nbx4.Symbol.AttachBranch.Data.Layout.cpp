// The one-line layout of a temporary voice and its drawing paths: advance widths (its own or the
// main voice's copied in by the alignment), the room its lyrics claim, positions from its origin,
// its arcs, the vertical extent of the line, the lyric row under it, the line's bounds, and the
// joined underlines and lyric extension lines drawn over the whole line.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Common.Elements.h"
#include "Nbx4.Symbol.Common.HorzSpacing.h"
#include "Nbx4.Symbol.BasicView.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4.Symbol.LyricUnderlineConnect.h"
#include "Nbx4.Symbol.Note.h"

#include <algorithm>

namespace {

// The path items of a symbol moved by its position.
void AddSymbolPathesAtPos(TNbx4SymbolPathItems &AItems, const TNbx4Symbol &ASymbol)
{
    TNbx4SymbolPathItems Own;
    ASymbol.GetSymbolPathes(Own);
    if (Own.empty()) return;
    const TGPPointF P = ASymbol.Pos();
    if (P.X != 0.0f || P.Y != 0.0f) {
        TGPMatrix M;
        M.Translate(P.X, P.Y);
        SymbolPathes_Transform(Own, M);
    }
    for (TrecNbx4SymbolPathItem &Item : Own) AItems.push_back(std::move(Item));
}

} // namespace

void TrecNbx4AttachBranchData::LocateAllSymbols()
{
    GetAllSymbolBoundsInfo();
    if (bAutoAlign && !AutoAlignInfo.IsEmpty())
        AutoSetAWCoefFromAutoAlignInfo();
    else
        AutoSetAWCoef();
    Lyric_CheckAllOcupy();
    LineInfoArray_GetIndexRange();
    Basic_UpdateSymbols(false);
    UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF {0.0f, 0.0f});
    CreateArcs();
    LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom();
    LineInfoArray_Get_VertOffset_FirstLyricLine();
    AdjustLyricsVertPos();
    GetAllSymbolBoundsInfo();
    LineInfoArray_GetBounds_SingleLine();
    LineInfo.BaselineY = 0.0f;
    UpdateAllAttachSymbolsPos();
    _UnderlineConnect_Update();
}

// The lyrics widen the symbols' total bounds horizontally only when their syllables take room.
void TrecNbx4AttachBranchData::GetAllSymbolBoundsInfo()
{
    const TRkRange Lyrics = Lyric_GetAttachIndexRange();
    const TNbx4Symbol *First = Lyrics.IsNonEmpty() ? Attach_GetSymbol(Lyrics.StartIndex) : nullptr;
    const bool bLyricOcupy = First && static_cast<const TNbx4SymbolLyric *>(First)->IsOcupy();
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) S->CalcInfo.Update_Bounds_Total(bLyricOcupy, false);
}

void TrecNbx4AttachBranchData::AutoSetAWCoef()
{
    HorzSpacing_AutoSetAWCoef(Buf_Basic);
}

// The main voice's spacing, copied for as many symbols as the alignment gave.
void TrecNbx4AttachBranchData::AutoSetAWCoefFromAutoAlignInfo()
{
    const int32_t Count = std::min({AutoAlignInfo.SymbolCount, int32_t(AutoAlignInfo.Symbols.size()), Basic_GetCount()});
    for (int32_t i = 0; i < Count; ++i) {
        TNbx4Symbol *S = Buf_Basic[i].get();
        const TrecNbx4SymbolControlOptions_AWCoef &Item = AutoAlignInfo.Symbols[i];
        S->SetAWCoef(Item.AWCoef);
        if (S->IsNote() && S->WithRightline())
            static_cast<TNbx4SymbolNote *>(S)->SetRightLineSpacingCoefArray(Item.RightLineSpacingCoefArray);
    }
}

bool TrecNbx4AttachBranchData::Lyric_CheckAllOcupy()
{
    return HorzSpacing_Lyric_CheckAllOcupy(Buf_Basic, [this](int32_t ABasicIndex) {
        const TNbx4Symbol *S = Basic_GetSymbol(ABasicIndex);
        if (!S) return false;
        for (int32_t i : S->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray) {
            const TNbx4Symbol *L = Attach_GetSymbol(i);
            if (L && L->IsLyric() && static_cast<const TNbx4SymbolLyric *>(L)->IsEnglishLyric()) return true;
        }
        return false;
    });
}

void TrecNbx4AttachBranchData::LineInfoArray_GetIndexRange()
{
    LineInfo.MeasureIndexRange = TRkRange::Create(0, GetMeasureCount());
    LineInfo.BasicIndexRange = TRkRange::Create(0, Basic_GetCount());
}

void TrecNbx4AttachBranchData::UpdateAllBasicSymbolsHorzPosFromAW(const TGPPointF &AFirstSymbolRefPt)
{
    float X = AFirstSymbolRefPt.X;
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) {
        S->SetPos(TGPPointF {X, AFirstSymbolRefPt.Y});
        X += S->AW();
    }
}

void TrecNbx4AttachBranchData::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    float Top = 0.0f, Bottom = 0.0f;
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) {
        const TGPRectF &B = S->CalcInfo.Bounds_Self.Layout;
        Top = std::min(Top, B.GetTop());
        Bottom = std::max(Bottom, B.GetBottom());
    }
    LineInfo.VertOffset_BasicSymbol_Top = Top;
    LineInfo.VertOffset_BasicSymbol_Bottom = Bottom;
}

void TrecNbx4AttachBranchData::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const float Gap = Options.Param_VertSpacing.GapCoef_Score_Lyric * Options.GetNormalStyleDigitSize().Height;
    LineInfo.VertOffset_FirstLyricLine
        = Options.bFirstLineLyricGapYIsRelToBaseline ? Gap : Gap + LineInfo.VertOffset_BasicSymbol_Bottom;
}

// Every lyric moves down to the first lyric row: its attach offset and its note's lyric bounds.
void TrecNbx4AttachBranchData::AdjustLyricsVertPos()
{
    const float DY = LineInfo.VertOffset_FirstLyricLine;
    if (DY == 0.0f) return;
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) {
        TrecNbx4CalcInfo_AttachmentsInfoItem &Lyrics = S->CalcInfo.AttachmentsInfo.Lyrics;
        if (Lyrics.AttachIndexArray.empty()) continue;
        for (int32_t i : Lyrics.AttachIndexArray) {
            if (!Attach_CheckIndex(i)) continue;
            TrecNbx4AttachBufferItem &Item = Buf_Attach[i];
            Item.AttachOffset.Y += DY;
            if (Item.Symbol) Item.Symbol->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += DY;
        }
        Lyrics.Bounds.MyOffsetY(DY);
    }
}

void TrecNbx4AttachBranchData::LineInfoArray_GetBounds_SingleLine()
{
    LineInfo.Bounds.SetToDefault();
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) {
        TrecNbx4CalcInfo_BoundsInfo Bounds = S->CalcInfo.Bounds_Total;
        Bounds.MyOffset(S->Pos());
        LineInfo.Bounds.MyUnion(Bounds, false, false);
    }
}

void TrecNbx4AttachBranchData::UpdateAllAttachSymbolsPos()
{
    for (TrecNbx4AttachBufferItem &Item : Buf_Attach) {
        const TNbx4Symbol *Anchor = Basic_GetSymbol(Item.SourceIndex);
        if (!Item.Symbol || !Anchor) continue;
        const TGPPointF P = Anchor->Pos();
        Item.Symbol->SetPos(TGPPointF {P.X + Item.AttachOffset.X, P.Y + Item.AttachOffset.Y});
    }
}

// ---- Joined underlines and extension lines -----------------------------------------------------------

void TrecNbx4AttachBranchData::_UnderlineConnect_Update()
{
    if (Nbx4Globals().DocOptions.bAutoBeam) BasicView().UnderlineConnect_Update(LineInfo.BasicIndexRange);
}

std::vector<TGPRectF> TrecNbx4AttachBranchData::_UnderlineConnect_GetRectArray() const
{
    return BasicView().UnderlineConnect_GetRectArray_Notes(LineInfo.BasicIndexRange);
}

std::vector<TGPRectF> TrecNbx4AttachBranchData::_UnderlineConnect_GetRectArray_Lyrics() const
{
    const TRkRange All = Lyric_GetAttachIndexRange();
    if (All.IsInvalidOrEmpty()) return {};
    std::vector<int32_t> Indexes(std::size_t(All.Length));
    for (int32_t i = 0; i < All.Length; ++i) Indexes[std::size_t(i)] = All.StartIndex + i;
    return LyricUnderlineConnect_GetRectArray(*this, LineInfo.BasicIndexRange, All, Indexes);
}

namespace {

// One fill item of the rectangles (alternate fill); nothing for none.
void AddRectsFill(TNbx4SymbolPathItems &AItems, const std::vector<TGPRectF> &ARects)
{
    if (ARects.empty()) return;
    TGPGraphicsPath Path(FillModeAlternate);
    for (const TGPRectF &R : ARects) Path.AddRectangle(R);
    SymbolPathes_AddFillPath(AItems, Path);
}

} // namespace

// The basic symbols, the joined underlines, every attached symbol that shows, each at its position,
// then the lyric extension lines.
void TrecNbx4AttachBranchData::GetPathes(TNbx4SymbolPathItems &AItems, TGPRectF &ABounds, bool bOnlyCalc) const
{
    ABounds = LineInfo.Bounds.Layout;
    if (bOnlyCalc) return;
    for (const std::unique_ptr<TNbx4Symbol> &S : Buf_Basic) AddSymbolPathesAtPos(AItems, *S);
    if (Nbx4Globals().DocOptions.bAutoBeam) AddRectsFill(AItems, _UnderlineConnect_GetRectArray());
    for (const TrecNbx4AttachBufferItem &Item : Buf_Attach)
        if (Item.Symbol && !Item.Symbol->Hided()) AddSymbolPathesAtPos(AItems, *Item.Symbol);
    AddRectsFill(AItems, _UnderlineConnect_GetRectArray_Lyrics());
}
