// The map from symbols to their text in the score text: the item a symbol was read from, and the
// tokens of its pieces.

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

// ---- Tokens of a symbol's item --------------------------------------------------------------------

namespace {

const TrecNbx4ABCParseInfo_SymbolHeader *VoiceItemOf(const TNbx4ABCBuffer &AABCBuffer, const TNbx4Symbol *ASymbol)
{
    if (!ASymbol || ASymbol->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionVoice) return nullptr;
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex();
    const auto &Items = AABCBuffer.Section_Voice.Buffer;
    return Item >= 0 && Item < int32_t(Items.size()) ? Items[Item].get() : nullptr;
}

// The empty range right after a piece of text; invalid when the piece is.
TRkRange EmptyRangeAfter(const TRkRange &ARange)
{
    return ARange.IsValid() ? TRkRange::Create(ARange.StartIndex + ARange.Length, 0) : TRkRange::Invalid();
}

} // namespace

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromBasicSymbolAndTokenType(
    const TNbx4Symbol *ASymbol, TNbx4ABCTokenType ATokenType) const
{
    const TrecNbx4ABCParseInfo_SymbolHeader *Item = VoiceItemOf(*FABCBuffer, ASymbol);
    if (!Item || ATokenType == ttUnknown) return TRkRange::Invalid();
    return ABC_SymbolCommon_GetTokenRange(Item->TokenItems, ATokenType);
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromAttachmentsSymbolAndTokenType(
    const TNbx4Symbol *ASymbol, TNbx4ABCTokenType ATokenType) const
{
    if (!ASymbol || !ASymbol->CalcInfo.SymbolABCTextInfo.IsAttachments() || ATokenType == ttUnknown)
        return TRkRange::Invalid();
    const int32_t Item = ASymbol->CalcInfo.SymbolABCTextInfo.SectionAttachments_BufferIndex();
    const auto &Items = FABCBuffer->Section_Attachments.Buffer;
    if (Item < 0 || Item >= int32_t(Items.size())) return TRkRange::Invalid();
    return ABC_SymbolCommon_GetTokenRange(Items[Item].ParseInfo.TokenItems, ATokenType);
}

// ---- Pieces of a basic symbol: the token, or the empty range where the piece would be written --------

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_Pitches(const TNbx4Symbol *ASymbol) const
{
    return GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Pitches);
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_Duration(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Duration = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttNote_Duration);
    return Duration.IsValid() ? Duration : EmptyRangeAfter(GetABCTextRangeForNote_Pitches(ASymbol));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForNote_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    return Options.IsValid() ? Options : EmptyRangeAfter(GetABCTextRangeForNote_Duration(ASymbol));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForBarline_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    if (Options.IsValid()) return Options;
    return EmptyRangeAfter(GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttBarline_Pure_Barline));
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeForAllSymbol_ControlOptions(const TNbx4Symbol *ASymbol) const
{
    if (!ASymbol) return TRkRange::Invalid();
    if (ASymbol->IsNote()) return GetABCTextRangeForNote_ControlOptions(ASymbol);
    if (ASymbol->IsBarline()) return GetABCTextRangeForBarline_ControlOptions(ASymbol);
    const TRkRange Options = GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, ttControlOptions);
    return Options.IsValid() ? Options : EmptyRangeAfter(GetABCTextRangeFromBasicSymbol(ASymbol));
}
