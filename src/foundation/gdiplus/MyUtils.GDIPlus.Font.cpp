/*
 * Creates fonts with a fallback family, converts between them and QFont, and reads their metrics.
 * Creation by name settles the family first and then goes through creation by family, which has a
 * fallback of its own. The QFont conversions work through points on one side and millimetres on
 * the other. The metric helpers build on each other: ascent and descent come from the font-level
 * reading, which scales the design units reported by the family-level one.
 */
#include "MyUtils.GDIPlus.Font.h"

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.Math.h"

namespace {

const QString FallbackFamilyName = QStringLiteral("Arial");

} // namespace

IGPFont TRkGDIPlusFont::CreateFont(const IGPFontFamily &AFamily, TGPFontStyle AStyle, TGPUnit AUnit, float ASize)
{
    if (IGPFont Font = TGPFont::Create(AFamily, ASize, AStyle, AUnit)) return Font;
    return TGPFont::Create(TGPFontFamily::Create(FallbackFamilyName), ASize, FontStyleRegular, AUnit);
}

IGPFont TRkGDIPlusFont::CreateFont(const QString &AFamilyName, TGPFontStyle AStyle, TGPUnit AUnit, float ASize)
{
    // Replacing the family here keeps the requested style: a bold font of an unknown family
    // becomes bold Arial. It turns regular only if that font can't be made and the other overload
    // falls back as well.
    IGPFontFamily Family = TGPFontFamily::Create(AFamilyName);
    if (!Family) Family = TGPFontFamily::Create(FallbackFamilyName);
    return CreateFont(Family, AStyle, AUnit, ASize);
}

TGPFontStyle TRkGDIPlusFont::GetFontStyleFromQFont(const QFont &AFont)
{
    TGPFontStyle Style = FontStyleRegular;
    // Demi-bold and heavier all map to the single bold bit, so the exact weight is lost when
    // converting back.
    if (AFont.weight() >= QFont::DemiBold) Style |= FontStyleBold;
    if (AFont.italic()) Style |= FontStyleItalic;
    if (AFont.underline()) Style |= FontStyleUnderline;
    if (AFont.strikeOut()) Style |= FontStyleStrikeout;
    return Style;
}

IGPFont TRkGDIPlusFont::CreateGDIPLusFontFromGDIFont(const QFont &AFont)
{
    // A font sized in pixels counts them at 96 per inch.
    const double Points = AFont.pointSizeF() > 0 ? AFont.pointSizeF() : AFont.pixelSize() * 72.0 / 96.0;
    // QFont reports a point size of -1 when it was sized in pixels, hence the choice above. A 16
    // pixel font counts as 12 points and becomes about 4.23 mm.
    return CreateFont(AFont.family(), GetFontStyleFromQFont(AFont), UnitMillimeter,
        TRkGDIPlusCommon::PointToMillimeter(float(Points)));
}

std::optional<QFont> TRkGDIPlusFont::CreateGDIFontFromGDIPlusFont(const IGPFont &AFont)
{
    if (!AFont) return std::nullopt;
    QFont Result(AFont->GetName());
    // The size is read as millimetres, whatever unit the font was created with, so pass fonts made
    // in UnitMillimeter. Qt requires a point size above zero, so a 0.1 mm font, which rounds to 0,
    // is raised to 1.
    Result.setPointSize(std::max(1, Math_Round(TRkGDIPlusCommon::MillimeterToPoint(AFont->GetSize()))));
    const TGPFontStyle Style = AFont->GetStyle();
    Result.setBold((Style & FontStyleBold) != 0);
    Result.setItalic((Style & FontStyleItalic) != 0);
    Result.setUnderline((Style & FontStyleUnderline) != 0);
    Result.setStrikeOut((Style & FontStyleStrikeout) != 0);
    return Result;
}

IGPFontFamily TRkGDIPlusFont::GetFamilyFromFont(const IGPFont &AFont)
{
    return AFont ? AFont->GetFamily() : nullptr;
}

QString TRkGDIPlusFont::GetFamilyNameFromFont(const IGPFont &AFont)
{
    return AFont ? AFont->GetName() : QString();
}

bool TRkGDIPlusFont::GetFontMetrics(const IGPFontFamily &AFamily, TGPFontStyle AStyle, uint16_t &AEmHeight,
    uint16_t &ACellAscent, uint16_t &ACellDescent, uint16_t &ALineSpacing)
{
    // On failure the output parameters keep their old values.
    if (!AFamily) return false;
    AEmHeight = AFamily->GetEmHeight(AStyle);
    ACellAscent = AFamily->GetCellAscent(AStyle);
    ACellDescent = AFamily->GetCellDescent(AStyle);
    ALineSpacing = AFamily->GetLineSpacing(AStyle);
    return true;
}

bool TRkGDIPlusFont::GetFontMetrics(const IGPFont &AFont, float &AWinAscent, float &AWinDescent, float &ALineSpacing,
    float &AFontSizePerDesignUnit, const IGPFontFamily &AFamily)
{
    if (!AFont) return false;
    uint16_t Em = 0, Ascent = 0, Descent = 0, LineSpacing = 0;
    // A given AFamily supplies only the design metrics; style and size still come from AFont. An
    // em height of zero is refused because it is the divisor below.
    if (!GetFontMetrics(AFamily ? AFamily : AFont->GetFamily(), AFont->GetStyle(), Em, Ascent, Descent, LineSpacing)
        || Em == 0)
        return false;
    // For size 8, em height 2000 and ascent 1800, one design unit is 0.004 and the ascent 7.2.
    AFontSizePerDesignUnit = AFont->GetSize() / float(Em);
    AWinAscent = Ascent * AFontSizePerDesignUnit;
    AWinDescent = Descent * AFontSizePerDesignUnit;
    ALineSpacing = LineSpacing * AFontSizePerDesignUnit;
    return true;
}

float TRkGDIPlusFont::GetFontMetrics_WinAscent(const IGPFont &AFont)
{
    float Ascent = 0, Descent = 0, LineSpacing = 0, PerUnit = 0;
    // A failed reading yields 0, which a caller can't tell from a real ascent of 0.
    return GetFontMetrics(AFont, Ascent, Descent, LineSpacing, PerUnit) ? Ascent : 0;
}

float TRkGDIPlusFont::GetFontMetrics_WinDescent(const IGPFont &AFont)
{
    float Ascent = 0, Descent = 0, LineSpacing = 0, PerUnit = 0;
    return GetFontMetrics(AFont, Ascent, Descent, LineSpacing, PerUnit) ? Descent : 0;
}

bool TRkGDIPlusFont::CodePointExists(const IGPFont &AFont, char32_t ACodePoint)
{
    if (!AFont) return false;
    // The style selects the face, so the answer holds for this style and not for the whole family.
    return AFont->GetFamily()->GetFace(AFont->GetStyle()).HasOutline(ACodePoint);
}
