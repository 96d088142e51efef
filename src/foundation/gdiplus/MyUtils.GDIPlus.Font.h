#pragma once
// Creating fonts with a fallback, converting them to and from the window library's fonts
// (QFont), reading their metrics and testing whether a font draws a character itself.

#include "Nbx4.GDIPlus.Font.h"

#include <QFont>

#include <optional>

class TRkGDIPlusFont
{
public:
    // A font of the family; when it cannot be made, an "Arial" font of the same size and unit in
    // regular style (null only when "Arial" cannot be made either).
    static IGPFont CreateFont(const IGPFontFamily &AFamily, TGPFontStyle AStyle, TGPUnit AUnit, float ASize);
    // A font of the family of that name; when that family does not exist, an "Arial" font of the
    // same style, size and unit.
    static IGPFont CreateFont(const QString &AFamilyName, TGPFontStyle AStyle, TGPUnit AUnit, float ASize);

    // Window-library fonts: sizes in points there, in millimetres here.
    static IGPFont CreateGDIPLusFontFromGDIFont(const QFont &AFont);
    // No font for a null font; the size is rounded to whole points.
    static std::optional<QFont> CreateGDIFontFromGDIPlusFont(const IGPFont &AFont);

    static IGPFontFamily GetFamilyFromFont(const IGPFont &AFont);
    static QString GetFamilyNameFromFont(const IGPFont &AFont);
    // Style bits 0 to 3 (bold, italic, underline, strikeout) are the same on both sides.
    static TGPFontStyle GetGPFontStyleFromVCLFontStyles(int32_t AStyles) { return AStyles & 0x0F; }
    static int32_t GetVCLFontStylesFromGPFontStyle(TGPFontStyle AStyle) { return AStyle & 0x0F; }
    static TGPFontStyle GetFontStyleFromQFont(const QFont &AFont);

    // Design-unit metrics of a family's style; False for a null family.
    static bool GetFontMetrics(const IGPFontFamily &AFamily, TGPFontStyle AStyle, uint16_t &AEmHeight,
        uint16_t &ACellAscent, uint16_t &ACellDescent, uint16_t &ALineSpacing);
    // Metrics in the font's unit (the family's when given, else the font's own); False for a null font.
    static bool GetFontMetrics(const IGPFont &AFont, float &AWinAscent, float &AWinDescent, float &ALineSpacing,
        float &AFontSizePerDesignUnit, const IGPFontFamily &AFamily = nullptr);
    static float GetFontMetrics_WinAscent(const IGPFont &AFont);
    static float GetFontMetrics_WinDescent(const IGPFont &AFont);

    // The font's own face has an outline with points for the character (no fallback font counts;
    // a blank has none).
    static bool CodePointExists(const IGPFont &AFont, char32_t ACodePoint);
};
