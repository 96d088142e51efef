#include "Nbx4.Symbol.Return.h"

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Reuse.h"

TGPSizeF GetDigitSize(const TrecNbx4SymbolReturn &ARec)
{
    return ARec.NoteStyleIndex.GetDigitSize();
}

void CreatePath_Return(const TrecNbx4SymbolReturn &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    const TGPSizeF Digit = GetDigitSize(ARec);
    const bool bSection = ARec.PrivateOptions.bNewSection;
    const float Coef = bSection ? 1.3f * 1.5f : 1.3f;
    ABounds = SymbolGlyph_CreatePath(CoreFontSymbolInfo(bSection ? cfsReturn_Section : cfsReturn),
        TGPSizeF {Coef * Digit.Width, Coef * Digit.Height}, bOnlyCalc, APath);
}

TGPRectF GetBounds(const TrecNbx4SymbolReturn &ARec)
{
    TGPRectF Bounds;
    TGPGraphicsPath Unused;
    CreatePath_Return(ARec, Bounds, true, Unused);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolReturn &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_Return(ARec, Bounds, false, Path);
    SymbolPathes_AddFillPath(AItems, Path);
}

namespace {

// Everything a return mark's path and bounds are made of (its style and whether it starts a
// section; whether only the bounds are asked; whether there is a graphics to draw the glyph with),
// besides the program-wide inputs that the reuse compares once per build.
struct TReturnReuseKey
{
    TrecNbx4NoteStyleIndex Style;
    bool bNewSection = false;
    bool bOnlyCalc = false;
    bool bWithGraphics = false;

    bool operator==(const TReturnReuseKey &) const = default;
};

struct TReturnReuseKeyHash
{
    std::size_t operator()(const TReturnReuseKey &AKey) const
    {
        return std::size_t(AKey.Style.MainStyle) | std::size_t(AKey.Style.SubStyle) << 8
            | std::size_t(AKey.bNewSection) << 16 | std::size_t(AKey.bOnlyCalc) << 17
            | std::size_t(AKey.bWithGraphics) << 18;
    }
};

// The bounds and (unless bOnlyCalc) the path of a return mark, taken again inside a build when an
// earlier build made them from the same record.
const TNbx4KeptPath &ReturnOf(const TrecNbx4SymbolReturn &ARec, bool bOnlyCalc, TNbx4KeptPath &AMade)
{
    static TNbx4SymbolReuseStore<TReturnReuseKey, TNbx4KeptPath, TReturnReuseKeyHash> Store;
    const TReturnReuseKey Key {ARec.NoteStyleIndex, ARec.PrivateOptions.bNewSection, bOnlyCalc, GetCurrGraphics() != nullptr};
    return Store.FindOrMake(
        Key, AMade, [&](TNbx4KeptPath &AKept) { CreatePath_Return(ARec, AKept.Bounds, bOnlyCalc, AKept.Path); });
}

} // namespace

void TNbx4SymbolReturn::CalcBounds(TGPRectF &ABounds)
{
    TNbx4KeptPath Made;
    ABounds = ReturnOf(SymbolRec, true, Made).Bounds;
}

TNbx4SymbolReturn::TNbx4SymbolReturn(const TrecNbx4SymbolReturn &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolReturn::CreateElements()
{
    TNbx4KeptPath Made;
    TNbx4SymbolPathItems Items;
    SymbolPathes_AddFillPath(Items, ReturnOf(SymbolRec, false, Made).Path);
    AddElementsFromSymbolPathes(Items);
}
