#pragma once
// The GDI+ font: a family, an em size in a unit, and style bits. Fonts are shared read-only
// objects (IGPFont); a null IGPFont is GDI+'s nil font.

#include "Nbx4.GDIPlus.FontFamily.h"

#include <memory>

class TGPFont;
using IGPFont = std::shared_ptr<const TGPFont>;

class TGPFont
{
public:
    TGPFont(IGPFontFamily AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit);

    // Null without a family or for a size that is not positive, as GDI+ refuses them.
    static IGPFont Create(
        const IGPFontFamily &AFamily, float AEmSize, TGPFontStyle AStyle = FontStyleRegular, TGPUnit AUnit = UnitPoint);
    // Null when no family of that name (or substitute) is installed.
    static IGPFont Create(
        const QString &AFamilyName, float AEmSize, TGPFontStyle AStyle = FontStyleRegular, TGPUnit AUnit = UnitPoint);

    const IGPFontFamily &GetFamily() const { return FFamily; }
    QString GetName() const { return FFamily->GetFamilyName(); }
    float GetSize() const { return FSize; }
    TGPFontStyle GetStyle() const { return FStyle; }
    TGPUnit GetUnit() const { return FUnit; }
    bool IsBold() const { return (FStyle & FontStyleBold) != 0; }
    bool IsItalic() const { return (FStyle & FontStyleItalic) != 0; }

private:
    IGPFontFamily FFamily;
    float FSize;
    TGPFontStyle FStyle;
    TGPUnit FUnit;
};
