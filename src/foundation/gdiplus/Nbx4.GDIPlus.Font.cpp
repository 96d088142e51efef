/*
 * Builds shared, immutable fonts, with the name overload resolving a family first and leaving the
 * checks to the family overload.
 */
#include "Nbx4.GDIPlus.Font.h"

TGPFont::TGPFont(IGPFontFamily AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit)
    : FFamily(std::move(AFamily))
    , FSize(AEmSize)
    , FStyle(AStyle)
    , FUnit(AUnit)
{
}

IGPFont TGPFont::Create(const IGPFontFamily &AFamily, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit)
{
    // The negated test also refuses NaN.
    if (!AFamily || !(AEmSize > 0)) return nullptr;
    return std::make_shared<const TGPFont>(AFamily, AEmSize, AStyle, AUnit);
}

IGPFont TGPFont::Create(const QString &AFamilyName, float AEmSize, TGPFontStyle AStyle, TGPUnit AUnit)
{
    return Create(TGPFontFamily::Create(AFamilyName), AEmSize, AStyle, AUnit);
}
