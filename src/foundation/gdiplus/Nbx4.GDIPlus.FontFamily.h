#pragma once
// Font faces and families of the GDI+ layer.
//
// A face is one style of one font file, read through QRawFont (which has no fallback fonts) at a
// fixed reference size with hinting off. Glyph outlines and advances are kept in em units, so that
// any size is an exact scaling of the same unhinted outlines: text measures and draws alike on
// screen, printer, PDF and in tests. The metrics come from the face's own tables (head, OS/2, hhea):
// em height = unitsPerEm, cell ascent and descent = usWinAscent and usWinDescent, and the line
// spacing follows GDI: usWinAscent + usWinDescent plus whatever of hhea's line gap is not already
// inside that height.
//
// A family is a name with up to four faces (regular, bold, italic, bold italic). An installed family
// is found by its own name or, for Windows names, through the substitution table; it keeps the name
// it was asked by. Styles the installed family lacks are synthesised by Qt from the regular face.

#include "Nbx4.GDIPlus.Types.h"

#include <QByteArray>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class TGPFontFace
{
public:
    // One glyph, in em units: X to the right, Y down, the origin on the baseline.
    struct TGlyph
    {
        bool bExists = false; // the face has its own glyph for the character
        double Advance = 0;
        QPainterPath Outline;
    };

    // Null when the raw font is not valid.
    static std::shared_ptr<TGPFontFace> FromRawFont(const QRawFont &ARawFont);
    static std::shared_ptr<TGPFontFace> FromData(const QByteArray &AFontData);

    QString GetFamilyName() const { return FRawFont.familyName(); }
    TGPFontStyle GetNativeStyle() const { return FNativeStyle; }

    // Metrics in design units
    uint16_t GetEmHeight() const { return FEmHeight; }
    uint16_t GetCellAscent() const { return FCellAscent; }
    uint16_t GetCellDescent() const { return FCellDescent; }
    uint16_t GetLineSpacing() const { return FLineSpacing; }
    // Underline and strikeout bars in em units: the Y of the bar's top (down from the baseline) and its thickness.
    double GetUnderlineTop() const { return FUnderlineTop; }
    double GetUnderlineThickness() const { return FUnderlineThickness; }
    double GetStrikeoutTop() const { return FStrikeoutTop; }
    double GetStrikeoutThickness() const { return FStrikeoutThickness; }

    // The glyph of a code point; for a character the face lacks, bExists is False and the glyph is
    // the face's missing-glyph box.
    const TGlyph &GetGlyph(char32_t ACodePoint) const;
    // The face's own glyph has an outline with points (a blank has none).
    bool HasOutline(char32_t ACodePoint) const;

private:
    explicit TGPFontFace(const QRawFont &ARawFont);
    void ReadMetrics();

    QRawFont FRawFont;
    TGPFontStyle FNativeStyle = FontStyleRegular;
    uint16_t FEmHeight = 0;
    uint16_t FCellAscent = 0;
    uint16_t FCellDescent = 0;
    uint16_t FLineSpacing = 0;
    double FUnderlineTop = 0;
    double FUnderlineThickness = 0;
    double FStrikeoutTop = 0;
    double FStrikeoutThickness = 0;
    mutable QHash<char32_t, TGlyph> FGlyphs;
};

class TGPFontFamily;
using IGPFontFamily = std::shared_ptr<const TGPFontFamily>;

class TGPFontFamily
{
public:
    // An installed family by its name or by the Windows name it substitutes; null when neither is
    // installed. Asking twice for the same name gives the same object while it is alive.
    static IGPFontFamily Create(const QString &AName);
    // A family of faces loaded from font data (private font collections): at least one face.
    static std::shared_ptr<TGPFontFamily> CreatePrivate(const QString &AName, std::shared_ptr<TGPFontFace> AFace);
    // True when the name, or its substitute, is an installed family.
    static bool IsInstalled(const QString &AName);

    // The name the family was asked by (a Windows name stays as it was).
    QString GetFamilyName() const { return FName; }
    // The installed family behind it, or the private font's own name.
    QString GetFaceFamilyName() const { return FFaceFamilyName; }
    bool IsPrivate() const { return FbPrivate; }
    bool Equals(const TGPFontFamily &AOther) const { return this == &AOther; }

    // Adds another style to a private family (its native style decides the slot).
    void AddPrivateFace(std::shared_ptr<TGPFontFace> AFace);
    bool IsStyleAvailable(TGPFontStyle AStyle) const;

    // Metrics of a style in design units
    uint16_t GetEmHeight(TGPFontStyle AStyle) const { return GetFace(AStyle).GetEmHeight(); }
    uint16_t GetCellAscent(TGPFontStyle AStyle) const { return GetFace(AStyle).GetCellAscent(); }
    uint16_t GetCellDescent(TGPFontStyle AStyle) const { return GetFace(AStyle).GetCellDescent(); }
    uint16_t GetLineSpacing(TGPFontStyle AStyle) const { return GetFace(AStyle).GetLineSpacing(); }

    // The face of a style (only bold and italic count). A private family without that style uses
    // the nearest face it has.
    const TGPFontFace &GetFace(TGPFontStyle AStyle) const;
    // Faces that supply characters this family lacks, in order; none for private families.
    const std::vector<std::shared_ptr<TGPFontFace>> &GetFallbackFaces(TGPFontStyle AStyle) const;

private:
    TGPFontFamily(const QString &AName, const QString &AFaceFamilyName, bool bPrivate);

    QString FName;
    QString FFaceFamilyName;
    bool FbPrivate;
    mutable std::array<std::shared_ptr<TGPFontFace>, 4> FFaces;
    mutable std::array<std::vector<std::shared_ptr<TGPFontFace>>, 4> FFallbackFaces;
    mutable std::array<bool, 4> FbFallbackLoaded {};
};
