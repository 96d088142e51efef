// The page symbols: memos and special titles made from the .Page section's items, each standing at
// its item's page position, and the way back from a page symbol to its item and its text.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.Memo.h"

// A page symbol keeps its item even when its page does not exist (page 0 in the text, or past the
// last page): it is never drawn there, and every per-page lookup checks the page first.
void TNbx4SimpleBuffer::PageBuffer_CreateAll()
{
    const auto &Items = FABCBuffer->Section_Page.Buffer;
    for (int32_t i = 0; i < int32_t(Items.size()); ++i) {
        std::unique_ptr<TNbx4Symbol> Symbol = ABC_SectionPage_CreateSymbol(Items[i].Value);
        if (!Symbol) continue;
        Symbol->Update(false);
        Symbol->SetPos(Items[i].Value.Header.Location.PosAtPage);
        TNbx4Symbol *S = Symbol.get();
        const int32_t Index = PageBuffer_AddItem(std::move(Symbol));
        S->CalcInfo.SymbolBufferIndex.InitializeToPage(Index);
        S->CalcInfo.SymbolABCTextInfo.InitializeForPage(i);
    }
}

const TrecNbx4SectiontItemWithParseInfo_Page *TNbx4SimpleBuffer::GetSectionItemPtr_Page_WithParseInfo(
    int32_t APageSymbolIndex) const
{
    const TNbx4Symbol *S = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!S || !S->IsPage() || S->CalcInfo.SymbolABCTextInfo.aType != spwabtSectionPage) return nullptr;
    const int32_t Item = S->CalcInfo.SymbolABCTextInfo.SectionPage_BufferIndex();
    const auto &Items = FABCBuffer->Section_Page.Buffer;
    return Item >= 0 && Item < int32_t(Items.size()) ? &Items[Item] : nullptr;
}

const TrecNbx4SectionItem_Page *TNbx4SimpleBuffer::GetSectionItemPtr_Page(int32_t APageSymbolIndex) const
{
    const TrecNbx4SectiontItemWithParseInfo_Page *Item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    return Item ? &Item->Value : nullptr;
}

TRkRange TNbx4SimpleBuffer::GetABCTextRangeFromPageSymbolIndex(int32_t APageSymbolIndex) const
{
    const TrecNbx4SectiontItemWithParseInfo_Page *Item = GetSectionItemPtr_Page_WithParseInfo(APageSymbolIndex);
    return Item ? Item->ParseInfo.ABCTextRange : TRkRange::Invalid();
}
