// Hanging attached symbols on basic symbols: the attach buffer takes the symbol, the symbol learns
// its anchor and offset, and the anchor records it in the group of its kind and widens that group's
// bounds. After the layout every attached symbol follows its anchor.

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.CreateAttach.h"
#include "Nbx4.Symbol.Lyric.h"

namespace {

// An attachment's black box always widens its anchor's attachments group; its layout box only on
// the sides of its occupy set, each other side staying the anchor's own.
void AddToAttachmentsOfAnchor(
    TNbx4Symbol &AAnchor, int32_t AIndex, const TrecNbx4CalcInfo_BoundsInfo &ABounds, TNbx4AttachmentsOcupyTypes AOcupy)
{
    TrecNbx4CalcInfo_AttachmentsInfoItem &Group = AAnchor.CalcInfo.AttachmentsInfo.Attachments;
    Group.AddAttachIndexToArray(AIndex);
    GPRectF_Merge(Group.Bounds.Black, ABounds.Black, false, false);
    if (AOcupy.IsEmpty()) return;
    const TGPRectF &Own = AAnchor.CalcInfo.Bounds_Self.Layout;
    const TGPRectF &L = ABounds.Layout;
    float Left = Own.GetLeft(), Top = Own.GetTop(), Right = Own.GetRight(), Bottom = Own.GetBottom();
    if (AOcupy.Include(atotUp)) Top = std::min(Top, L.GetTop());
    if (AOcupy.Include(atotDown)) Bottom = std::max(Bottom, L.GetBottom());
    if (AOcupy.Include(atotLeft)) Left = std::min(Left, L.GetLeft());
    if (AOcupy.Include(atotRight)) Right = std::max(Right, L.GetRight());
    GPRectF_Merge(Group.Bounds.Layout, TGPRectF::FromLTRB(Left, Top, Right, Bottom), false, false);
}

} // namespace

int32_t TNbx4SimpleBuffer::Attach_AddItem(TrecNbx4AttachBufferItem &AItem)
{
    if (!Basic_CheckIndex(AItem.SourceIndex) || !AItem.Symbol) return -1;
    TNbx4Symbol *Symbol = AItem.Symbol.get();
    TrecNbx4CalcInfo_WhenAsAttachSymbol &Info = Symbol->CalcInfo.InfoWhenAsAttachSymbol;
    Info.SourceIndex = AItem.SourceIndex;
    Info.SourceIndex2 = AItem.SourceIndex2;
    Info.AttachPosxxx = AItem.AttachOffset;
    const int32_t Index = int32_t(AttachBuffer.size());
    const int32_t Source = AItem.SourceIndex, Source2 = AItem.SourceIndex2;
    const TGPPointF Offset = AItem.AttachOffset;
    AttachBuffer.push_back(std::move(AItem));
    AItem.Symbol.reset();
    if (FLyric_FirstRunCount == Index) {
        FLyric_FirstRunCount = Index + 1;
        if (Symbol->SymbolType() != sbstLyric)
            FLyric_FirstRunClosed = FLyric_FirstRun.IsValid();
        else if (!FLyric_FirstRun.IsValid())
            FLyric_FirstRun = TRkRange::Create(Index, 1);
        else if (!FLyric_FirstRunClosed)
            FLyric_FirstRun.SetEndIndex(Index);
    } else
        FLyric_FirstRunCount = -1;
    Symbol->CalcInfo.SymbolBufferIndex.InitializeToAttach(Index);

    TrecNbx4CalcInfo_BoundsInfo Bounds;
    Bounds.Black = Symbol->BlackBox();
    Bounds.Layout = Symbol->Bounds();
    Bounds.MyOffset(Offset);

    TrecNbx4CalcInfo_AttachmentsInfo &Anchor = BasicBuffer[Source]->CalcInfo.AttachmentsInfo;
    switch (Symbol->SymbolType()) {
    case sbstArc:
    case sbstFangZi: {
        // An arc or volta takes room only as a strip 0.1 mm wide at the end it hangs at: its right end
        // for a part hung back from a later symbol, else its left end.
        TGPRectF &L = Bounds.Layout;
        if (Source2 < Source) {
            const float Right = L.GetRight();
            L.X = Right - 0.1f;
        }
        L.Width = 0.1f;
        if (Symbol->IsArc()) {
            Anchor.Arcs.Bounds.MyUnion(Bounds, false, false);
            Anchor.Arcs.AddAttachIndexToArray(Index);
        } else {
            if (Nbx4Globals().AppOptions.General.bFangZiAlwaysOcupy) Anchor.FangZis.Bounds.MyUnion(Bounds, false, false);
            Anchor.FangZis.AddAttachIndexToArray(Index);
        }
        break;
    }
    case sbstLyric:
        // A syllable that takes no room widens its note's lyric bounds only downwards.
        Anchor.Lyrics.Bounds.MyUnion(Bounds, !static_cast<const TNbx4SymbolLyric *>(Symbol)->GetIsOcupy(), false);
        Anchor.Lyrics.AddAttachIndexToArray(Index);
        break;
    case sbstArticulation:
        Anchor.Articulations.Bounds.MyUnion(Bounds, false, false);
        Anchor.Articulations.AddAttachIndexToArray(Index);
        break;
    default:
        if (Symbol->IsAttachments()) AddToAttachmentsOfAnchor(*BasicBuffer[Source], Index, Bounds, AttachSymbol_GetOcupy(Symbol));
        break;
    }
    return Index;
}

void TNbx4SimpleBuffer::UpdateAllAttachSymbolsPos()
{
    for (TrecNbx4AttachBufferItem &Item : AttachBuffer) {
        const TNbx4Symbol *Anchor = Basic_GetSymbol(Item.SourceIndex);
        if (!Item.Symbol || !Anchor) continue;
        const TGPPointF P = Anchor->Pos();
        Item.Symbol->SetPos(TGPPointF {P.X + Item.AttachOffset.X, P.Y + Item.AttachOffset.Y});
    }
}

std::vector<int32_t> TNbx4SimpleBuffer::GetAttachIndexArray(int32_t ABasicIndex) const
{
    std::vector<int32_t> R;
    if (ABasicIndex != cAllBasicSymbols && !Basic_CheckIndex(ABasicIndex)) return R;
    for (int32_t i = 0; i < Attach_GetCount(); ++i)
        if (ABasicIndex == cAllBasicSymbols || AttachBuffer[i].SourceIndex == ABasicIndex) R.push_back(i);
    return R;
}
