/*
 * Resets attach buffer items and fills them with lyric or articulation symbols. Each initializer
 * passes through Initialize2_Full, so a reused item loses its former symbol first. The two that
 * build a symbol style it, update it and only then hand it to the item.
 */
#include "Nbx4.Symbol.Common.AttachBuffer.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Articulation.h"
#include "Nbx4.Symbol.Lyric.h"

void TrecNbx4AttachBufferItem::Initialize(int32_t AStartIndex)
{
    Initialize2_Full(AStartIndex, -1);
}

void TrecNbx4AttachBufferItem::Initialize2_Full(int32_t AStartIndex, int32_t AEndIndex)
{
    Symbol.reset();
    SourceIndex = AStartIndex;
    SourceIndex2 = AEndIndex;
    AttachOffset = TGPPointF();
}

void TrecNbx4AttachBufferItem::Initialize2_Left(int32_t AStartIndex, int32_t AEndIndex)
{
    Initialize2_Full(AStartIndex, AEndIndex);
}

void TrecNbx4AttachBufferItem::Initialize2_Right(int32_t AStartIndex, int32_t AEndIndex)
{
    // Called with start 3 and end 9, this stores SourceIndex 9 and SourceIndex2 3.
    Initialize2_Full(AEndIndex, AStartIndex);
}

void TrecNbx4AttachBufferItem::InitializeForLyric(
    int32_t ASourceIndex, float AAttachPosY, const TrecNbx4SymbolLyric *APLyricSymbolRec)
{
    // Has to come before the offset is set, because it clears AttachOffset.
    Initialize(ASourceIndex);
    AttachOffset = TGPPointF {0.0f, AAttachPosY};
    // Without a record the item keeps its note and offset but holds no symbol.
    if (!APLyricSymbolRec) return;
    auto Lyric = std::make_unique<TNbx4SymbolLyric>(*APLyricSymbolRec);
    Lyric->UpdateColorAndStyleToDefault();
    Lyric->Update(true);
    Symbol = std::move(Lyric);
}

void TrecNbx4AttachBufferItem::InitializeForArticulation(int32_t ABasicIndex, TNbx4Articulation AArticulation)
{
    Initialize(ABasicIndex);
    auto Articulation = std::make_unique<TNbx4SymbolArticulation>(
        AArticulation, Nbx4Globals().DocOptions.GetArticulationScale(AArticulation));
    Articulation->UpdateColorAndStyleToDefault();
    Articulation->Update(true);
    Symbol = std::move(Articulation);
}
