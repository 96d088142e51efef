/*
 * Makes attachment symbols from section items and reports which sides they occupy. The buffer
 * filler sets the source index and offset, has the symbol made by the item's kind, then updates
 * it. The occupy query goes the other way, from a symbol's type back to its class. A new
 * attachment kind therefore needs a branch in both the creator and the query.
 */
#include "Nbx4.Symbol.CreateAttach.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.AttachArc.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.AttachBrace.h"
#include "Nbx4.Symbol.AttachExtend.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.AttachOften.h"
#include "Nbx4.Symbol.AttachText.h"

std::unique_ptr<TNbx4Symbol> CreateAttachSymbolOfSectionItem(const TrecNbx4SectionItem_Attachments &AItem)
{
    // The tests run in order and the first match decides, reading just the value record of that
    // kind.
    if (AItem.IsText()) return std::make_unique<TNbx4SymbolAttachText>(AItem.Text);
    if (AItem.IsFangZi()) return std::make_unique<TNbx4SymbolAttachFangZi>(AItem.FangZi);
    if (AItem.IsArc()) return std::make_unique<TNbx4SymbolAttachArc>(AItem.Arc);
    if (AItem.IsAttachDynamic()) return std::make_unique<TNbx4SymbolAttachDynamic>(AItem.ADynamic);
    if (AItem.IsOften()) return std::make_unique<TNbx4SymbolAttachOften>(AItem.Often);
    if (AItem.IsExtend()) return std::make_unique<TNbx4SymbolAttachExtend>(AItem.Extend);
    if (AItem.IsBrace()) return std::make_unique<TNbx4SymbolAttachBrace>(AItem.Brace);
    if (AItem.IsBranch()) return std::make_unique<TNbx4SymbolAttachBranch>(AItem.Branch);
    return nullptr;
}

bool CreateAttachSymbolFromSectionItem(
    TrecNbx4AttachBufferItem &AItem, int32_t ASourceIndex, const TrecNbx4SectionItem_Attachments &ASectionItem)
{
    AItem.Initialize(ASourceIndex);
    const TrecNbx4DocOptionsParam_Digit &Digit = Nbx4Globals().DocOptions.Param_MainDigit;
    // The coefficients count digits, so the offset follows the document's digit size. With Height
    // 4 and WHRatio 0.5 the width is 2, and coefficients 1.5 and -2 give the offset 3 and -8.
    AItem.AttachOffset = TGPPointF {ASectionItem.Header.OffsetCoef.X * Digit.Height * Digit.WHRatio,
        ASectionItem.Header.OffsetCoef.Y * Digit.Height};
    AItem.Symbol = CreateAttachSymbolOfSectionItem(ASectionItem);
    // By now the index and offset are already written, so on false the item is partly filled and
    // has a null symbol; callers must go by the result.
    if (!AItem.Symbol) return false;
    try {
        AItem.Symbol->Update(false);
    } catch (...) {
        // A symbol that cannot be brought up to date is kept as it is: one item never stops a build.
    }
    return true;
}

TNbx4AttachmentsOcupyTypes AttachSymbol_GetOcupy(const TNbx4Symbol *ASymbol)
{
    if (!ASymbol) return {};
    // The static casts are unchecked and rely on each class reporting its own type; a type paired
    // with the wrong class here would be undefined behaviour.
    switch (ASymbol->SymbolType()) {
    case sbstAttachText:
        return static_cast<const TNbx4SymbolAttachText *>(ASymbol)->Ocupy();
    case sbstAttachFangZi:
        return static_cast<const TNbx4SymbolAttachFangZi *>(ASymbol)->Ocupy();
    case sbstAttachArc:
        return static_cast<const TNbx4SymbolAttachArc *>(ASymbol)->Ocupy();
    case sbstAttachDynamic:
        return static_cast<const TNbx4SymbolAttachDynamic *>(ASymbol)->Ocupy();
    case sbstAttachOften:
        return static_cast<const TNbx4SymbolAttachOften *>(ASymbol)->Ocupy();
    case sbstAttachExtend:
        return static_cast<const TNbx4SymbolAttachExtend *>(ASymbol)->Ocupy();
    case sbstAttachBrace:
        return static_cast<const TNbx4SymbolAttachBrace *>(ASymbol)->Ocupy();
    case sbstAttachBranch:
        return static_cast<const TNbx4SymbolAttachBranch *>(ASymbol)->Ocupy();
    default:
        return {};
    }
}
