#include "Nbx4.Symbol.AccompMarker.h"

#include "MyUtils.GDIPlus.Path.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Reuse.h"

#include <bit>

TGPSizeF GetDigitSize(const TrecNbx4SymbolAccompMarker &ARec)
{
    return ARec.NoteStyleIndex.GetDigitSize();
}

void CreatePath_AccompMarker(
    const TrecNbx4SymbolAccompMarker &ARec, TGPRectF &ABounds, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    const TGPSizeF Digit = GetDigitSize(ARec);
    const TGPSizeF Size {0.5f * Digit.Width * ARec.Scale, 1.4f * Digit.Height * ARec.Scale};
    // The glyph's reference point is the middle of its box.
    ABounds = SymbolGlyph_CreatePath(CoreFontSymbolInfo(cfsAccompMarkerStart), Size, bOnlyCalc, APath);
    TRkGDIPlusPath::PathTranslate(APath, 0.0f, -Digit.Height / 2.0f);
    ABounds.Offset(0.0f, -Digit.Height / 2.0f);
    if (ARec.aType == sctEnd) TRkGDIPlusPath::PathMirrorY(APath, 0.0f);
}

TGPRectF GetBounds(const TrecNbx4SymbolAccompMarker &ARec)
{
    TGPRectF Bounds;
    TGPGraphicsPath Unused;
    CreatePath_AccompMarker(ARec, Bounds, true, Unused);
    return Bounds;
}

void GetPathes(const TrecNbx4SymbolAccompMarker &ARec, TNbx4SymbolPathItems &AItems)
{
    AItems.clear();
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_AccompMarker(ARec, Bounds, false, Path);
    SymbolPathes_AddFillPath(AItems, Path);
}

namespace {

// Everything a marker's path and bounds are made of (its style, size and kind; whether only the
// bounds are asked; whether there is a graphics to draw the glyph with), besides the program-wide
// inputs that the reuse compares once per build. The scale enters by its bits.
struct TAccompMarkerReuseKey
{
    TrecNbx4NoteStyleIndex Style;
    uint32_t Scale = 0;
    TNbx4SymbolAccompMarkerType aType = sctStart;
    bool bOnlyCalc = false;
    bool bWithGraphics = false;

    bool operator==(const TAccompMarkerReuseKey &) const = default;
};

struct TAccompMarkerReuseKeyHash
{
    std::size_t operator()(const TAccompMarkerReuseKey &AKey) const
    {
        return std::size_t(AKey.Scale) * 0x9E3779B97F4A7C15ull
            ^ (std::size_t(AKey.Style.MainStyle) | std::size_t(AKey.Style.SubStyle) << 8 | std::size_t(AKey.aType) << 16
                | std::size_t(AKey.bOnlyCalc) << 24 | std::size_t(AKey.bWithGraphics) << 25);
    }
};

// The bounds and (unless bOnlyCalc) the path of a marker, taken again inside a build when an earlier
// build made them from the same record.
const TNbx4KeptPath &AccompMarkerOf(const TrecNbx4SymbolAccompMarker &ARec, bool bOnlyCalc, TNbx4KeptPath &AMade)
{
    static TNbx4SymbolReuseStore<TAccompMarkerReuseKey, TNbx4KeptPath, TAccompMarkerReuseKeyHash> Store;
    const TAccompMarkerReuseKey Key {
        ARec.NoteStyleIndex, std::bit_cast<uint32_t>(ARec.Scale), ARec.aType, bOnlyCalc, GetCurrGraphics() != nullptr};
    return Store.FindOrMake(
        Key, AMade, [&](TNbx4KeptPath &AKept) { CreatePath_AccompMarker(ARec, AKept.Bounds, bOnlyCalc, AKept.Path); });
}

} // namespace

void TNbx4SymbolAccompMarker::CalcBounds(TGPRectF &ABounds)
{
    TNbx4KeptPath Made;
    ABounds = AccompMarkerOf(SymbolRec, true, Made).Bounds;
}

TNbx4SymbolAccompMarker::TNbx4SymbolAccompMarker(const TrecNbx4SymbolAccompMarker &ARec)
    : SymbolRec(ARec)
{
    AfterAssignSymbolRec();
}

void TNbx4SymbolAccompMarker::CreateElements()
{
    TNbx4KeptPath Made;
    TNbx4SymbolPathItems Items;
    SymbolPathes_AddFillPath(Items, AccompMarkerOf(SymbolRec, false, Made).Path);
    AddElementsFromSymbolPathes(Items);
}
