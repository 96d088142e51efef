// The map from symbols to their text in the score text.

#include "Nbx4.SimpleBuffer.h"

// The whole item the symbol was read from; invalid for no symbol or one not read from .Voice.
TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromBasicSymbol(const TNbx4Symbol *ASymbol) const
{
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return TRkRange::Invalid();
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto &Items = FABCBuffer->Section_Voice.Buffer;
    if (Item < 0 || Item >= int32_t(Items.size()) || !Items[Item]) return TRkRange::Invalid();
    return Items[Item]->ABCTextRange;
}
