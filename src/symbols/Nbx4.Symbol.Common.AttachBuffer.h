#pragma once
// One item of the score buffer's attach buffer: an attached symbol (owned by the item) with the
// basic symbols it hangs on and its offset from them.

#include "Nbx4.Symbol.Common.h"
#include "Nbx4.Symbol.Common.Lyric.h"

#include <memory>
#include <vector>

struct TrecNbx4AttachBufferItem
{
    std::unique_ptr<TNbx4Symbol> Symbol;
    // The basic symbol it hangs on, and the last one it spans (-1: none). The part of an arc or
    // volta on a later line is hung with the two exchanged.
    int32_t SourceIndex = -1;
    int32_t SourceIndex2 = -1;
    TGPPointF AttachOffset; // millimetres from the source symbol

    // Each drops the symbol and clears the offset.
    void Initialize(int32_t AStartIndex);
    void Initialize2_Full(int32_t AStartIndex, int32_t AEndIndex);
    void Initialize2_Left(int32_t AStartIndex, int32_t AEndIndex);
    void Initialize2_Right(int32_t AStartIndex, int32_t AEndIndex);
    // A new lyric symbol of the record, AAttachPosY below its note, in the default colour and
    // style and built.
    void InitializeForLyric(int32_t ASourceIndex, float AAttachPosY, const TrecNbx4SymbolLyric *APLyricSymbolRec);
    // A new articulation symbol on the basic symbol, at the document's scale of that articulation,
    // in the default colour and style and built.
    void InitializeForArticulation(int32_t ABasicIndex, TNbx4Articulation AArticulation);
    // sbstNone without a symbol.
    TNbx4SymbolType GetSymbolType() const { return Symbol ? Symbol->SymbolType() : sbstNone; }
};

using PNbx4AttachBufferItem = TrecNbx4AttachBufferItem *;
using TNbx4AttachBuffer = std::vector<TrecNbx4AttachBufferItem>;
