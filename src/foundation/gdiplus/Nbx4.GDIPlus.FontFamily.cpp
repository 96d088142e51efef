/*
 * Resolves family names to installed fonts, reads their metrics, and supplies glyphs in em units.
 * A family request goes through the registry, then the installed names and substitutes, and then
 * the face cache, which opens the font at a fixed pixel size. Families load their other styles and
 * fallback faces on first use, and faces read each glyph on first use. Both caches hold weak
 * pointers, so the families' users decide how long objects live. The static tables and the mutable
 * members are filled without locking.
 */
#include "Nbx4.GDIPlus.FontFamily.h"

#include "Nbx4.GDIPlus.FontSubstitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QTransform>
#include <QtEndian>

#include <algorithm>

namespace {

// Pixel size at which faces are read. Large, so that nothing of the outline is lost to rounding;
// everything is then kept in em units.
constexpr int ReferencePixelSize = 1024;

// Font tables are big-endian. A missing or short table reads as 0, which ReadMetrics relies on for
// its defaults.
uint16_t ReadU16(const QByteArray &ATable, int AOffset)
{
    if (ATable.size() < AOffset + 2) return 0;
    return qFromBigEndian<quint16>(ATable.constData() + AOffset);
}

int16_t ReadS16(const QByteArray &ATable, int AOffset)
{
    return int16_t(ReadU16(ATable, AOffset));
}

// Drops underline and strikeout, which need no face of their own, and leaves 0 to 3 as an index
// into the family's arrays.
int Slot(TGPFontStyle AStyle)
{
    return AStyle & FontStyleBoldItalic;
}

// Installed families, by lower-case name.
const QHash<QString, QString> &InstalledFamilies()
{
    // Built once at the first call, so families added to the font database later are not found
    // here.
    static const QHash<QString, QString> Families = [] {
        QHash<QString, QString> Result;
        for (const QString &Name : QFontDatabase::families()) Result.insert(Name.toLower(), Name);
        return Result;
    }();
    return Families;
}

// Gives the installed spelling, or an empty string when the family is not installed.
QString InstalledName(const QString &AName)
{
    return InstalledFamilies().value(AName.trimmed().toLower());
}

// The installed family that stands for a name: the name itself when installed, else its first
// installed substitute.
QString ResolveInstalledName(const QString &AName)
{
    QString Result = InstalledName(AName);
    if (!Result.isEmpty()) return Result;
    for (const QString &Substitute : GPFontSubstitutes(AName)) {
        Result = InstalledName(Substitute);
        if (!Result.isEmpty()) return Result;
    }
    return {};
}

// Faces of installed families are shared by every family object that uses them.
std::shared_ptr<TGPFontFace> InstalledFace(const QString &AInstalledName, TGPFontStyle AStyle)
{
    // Weak entries let a face go once its last family does; an expired entry fails to lock and is
    // replaced below.
    static QHash<QString, std::weak_ptr<TGPFontFace>> Faces;
    const QString Key = AInstalledName + u'|' + QString::number(Slot(AStyle));
    if (std::shared_ptr<TGPFontFace> Existing = Faces.value(Key).lock()) return Existing;

    QFont Font(AInstalledName);
    Font.setPixelSize(ReferencePixelSize);
    Font.setHintingPreference(QFont::PreferNoHinting);
    Font.setBold((AStyle & FontStyleBold) != 0);
    Font.setItalic((AStyle & FontStyleItalic) != 0);
    const QRawFont Raw = QRawFont::fromFont(Font);
    // Qt answers a request it cannot match with another family, so the name is checked to keep
    // such a face from passing as the one asked for.
    if (Raw.familyName().compare(AInstalledName, Qt::CaseInsensitive) != 0) return nullptr;
    std::shared_ptr<TGPFontFace> Face = TGPFontFace::FromRawFont(Raw);
    if (Face) Faces.insert(Key, Face);
    return Face;
}

QHash<QString, std::weak_ptr<const TGPFontFamily>> &FamilyRegistry()
{
    static QHash<QString, std::weak_ptr<const TGPFontFamily>> Registry;
    return Registry;
}

} // namespace

// ---- TGPFontFace ---------------------------------------------------------------------------

TGPFontFace::TGPFontFace(const QRawFont &ARawFont)
    : FRawFont(ARawFont)
{
    ReadMetrics();
}

std::shared_ptr<TGPFontFace> TGPFontFace::FromRawFont(const QRawFont &ARawFont)
{
    if (!ARawFont.isValid()) return nullptr;
    return std::shared_ptr<TGPFontFace>(new TGPFontFace(ARawFont));
}

std::shared_ptr<TGPFontFace> TGPFontFace::FromData(const QByteArray &AFontData)
{
    if (AFontData.isEmpty()) return nullptr;
    return FromRawFont(QRawFont(AFontData, ReferencePixelSize, QFont::PreferNoHinting));
}

void TGPFontFace::ReadMetrics()
{
    const QByteArray Head = FRawFont.fontTable("head");
    const QByteArray OS2 = FRawFont.fontTable("OS/2");
    const QByteArray HHea = FRawFont.fontTable("hhea");
    const QByteArray Post = FRawFont.fontTable("post");

    FEmHeight = ReadU16(Head, 18);
    // Later lines divide by the em height, so the substitute is kept at 1 or more.
    if (FEmHeight == 0) FEmHeight = uint16_t(qBound(1.0, FRawFont.unitsPerEm(), 65535.0));
    const uint16_t MacStyle = ReadU16(Head, 44);
    FNativeStyle = ((MacStyle & 1) ? FontStyleBold : 0) | ((MacStyle & 2) ? FontStyleItalic : 0);

    const int32_t HheaAscent = ReadS16(HHea, 4);
    const int32_t HheaDescent = ReadS16(HHea, 6); // negative below the baseline
    const int32_t HheaLineGap = ReadS16(HHea, 8);
    int32_t WinAscent = HheaAscent;
    int32_t WinDescent = -HheaDescent;
    // 78 bytes is the length needed to reach the end of usWinDescent at offset 76; a shorter table
    // leaves the hhea values in place.
    if (OS2.size() >= 78) {
        WinAscent = ReadU16(OS2, 74);
        WinDescent = ReadU16(OS2, 76);
    }
    WinAscent = std::max(WinAscent, 0);
    WinDescent = std::max(WinDescent, 0);
    // GDI's rule: the external leading is the part of hhea's line gap not already inside the
    // Windows ascent plus descent.
    const int32_t ExternalLeading = std::max(0, HheaLineGap - ((WinAscent + WinDescent) - (HheaAscent - HheaDescent)));
    FCellAscent = uint16_t(std::min(WinAscent, 65535));
    FCellDescent = uint16_t(std::min(WinDescent, 65535));
    // With hhea 1500, -500 and gap 100, and Windows 1550 and 500, the leading is 100 - (2050 -
    // 2000) = 50 and the spacing 2100.
    FLineSpacing = uint16_t(std::min(WinAscent + WinDescent + ExternalLeading, 65535));

    const double Em = FEmHeight;
    const int16_t UnderlinePos = ReadS16(Post, 8);
    const int16_t UnderlineSize = ReadS16(Post, 10);
    FUnderlineThickness = (UnderlineSize > 0 ? UnderlineSize : Em / 20) / Em;
    // Font tables measure upwards and these fields downwards, hence the sign change: position -100
    // in an em of 1000 gives 0.1 below the baseline. Without a full table, a tenth of the em is
    // used.
    FUnderlineTop = (Post.size() >= 12 ? -UnderlinePos : Em / 10) / Em;
    const int16_t StrikeSize = OS2.size() >= 30 ? ReadS16(OS2, 26) : 0;
    const int16_t StrikePos = OS2.size() >= 30 ? ReadS16(OS2, 28) : 0;
    FStrikeoutThickness = (StrikeSize > 0 ? StrikeSize : Em / 20) / Em;
    // Negative means above the baseline; the default is a quarter of the cell ascent.
    FStrikeoutTop = (StrikePos > 0 ? -StrikePos : -0.25 * FCellAscent) / Em;
}

// Reads a glyph once and keeps it, including the box for a missing character. The reference points
// into the hash, and adding another glyph can move entries, so use or copy it before asking for
// the next.
const TGPFontFace::TGlyph &TGPFontFace::GetGlyph(char32_t ACodePoint) const
{
    auto It = FGlyphs.constFind(ACodePoint);
    if (It != FGlyphs.constEnd()) return *It;

    QChar Chars[2];
    int CharCount = 1;
    // QRawFont takes UTF-16, so code points above U+FFFF go in as a pair: U+1D11E becomes D834
    // DD1E.
    if (QChar::requiresSurrogates(ACodePoint)) {
        Chars[0] = QChar(QChar::highSurrogate(ACodePoint));
        Chars[1] = QChar(QChar::lowSurrogate(ACodePoint));
        CharCount = 2;
    } else {
        Chars[0] = QChar(char16_t(ACodePoint));
    }
    quint32 Indexes[2] = {0, 0};
    // Passes in the room in Indexes and comes back as the number of glyphs found.
    int GlyphCount = 2;
    FRawFont.glyphIndexesForChars(Chars, CharCount, Indexes, &GlyphCount);

    TGlyph Glyph;
    // Glyph index 0 is the font's missing-glyph box, so it does not count as the character's own.
    Glyph.bExists = Indexes[0] != 0 && FRawFont.supportsCharacter(uint(ACodePoint));
    const quint32 Index = Glyph.bExists ? Indexes[0] : 0;
    // Dividing by the pixel size gives em units: 512 pixels at size 1024 become 0.5. If the
    // advance cannot be read, it stays 0.
    const double Scale = 1.0 / FRawFont.pixelSize();
    QPointF Advance;
    if (FRawFont.advancesForGlyphIndexes(&Index, &Advance, 1, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics))
        Glyph.Advance = Advance.x() * Scale;
    Glyph.Outline = QTransform::fromScale(Scale, Scale).map(FRawFont.pathForGlyph(Index));
    return *FGlyphs.insert(ACodePoint, Glyph);
}

bool TGPFontFace::HasOutline(char32_t ACodePoint) const
{
    const TGlyph &Glyph = GetGlyph(ACodePoint);
    return Glyph.bExists && Glyph.Outline.elementCount() > 0;
}

// ---- TGPFontFamily -------------------------------------------------------------------------

TGPFontFamily::TGPFontFamily(const QString &AName, const QString &AFaceFamilyName, bool bPrivate)
    : FName(AName)
    , FFaceFamilyName(AFaceFamilyName)
    , FbPrivate(bPrivate)
{
}

bool TGPFontFamily::IsInstalled(const QString &AName)
{
    return !ResolveInstalledName(AName).isEmpty();
}

IGPFontFamily TGPFontFamily::Create(const QString &AName)
{
    const QString Name = AName.trimmed();
    if (Name.isEmpty()) return nullptr;
    // The key is the trimmed name as asked, case included, so a substitute's name and the name it
    // stands for get separate families that share faces.
    if (IGPFontFamily Existing = FamilyRegistry().value(Name).lock()) return Existing;

    const QString Installed = ResolveInstalledName(Name);
    if (Installed.isEmpty()) return nullptr;
    std::shared_ptr<TGPFontFace> Regular = InstalledFace(Installed, FontStyleRegular);
    if (!Regular) return nullptr;

    // An installed family asked by its own name takes the installed spelling.
    const QString Kept = InstalledName(Name).isEmpty() ? Name : Installed;
    std::shared_ptr<TGPFontFamily> Family(new TGPFontFamily(Kept, Installed, false));
    // Slot 0 of an installed family is always filled, because GetFace falls back on it.
    Family->FFaces[0] = Regular;
    FamilyRegistry().insert(Name, Family);
    return Family;
}

std::shared_ptr<TGPFontFamily> TGPFontFamily::CreatePrivate(const QString &AName, std::shared_ptr<TGPFontFace> AFace)
{
    if (!AFace) return nullptr;
    std::shared_ptr<TGPFontFamily> Family(new TGPFontFamily(AName, AName, true));
    Family->AddPrivateFace(std::move(AFace));
    return Family;
}

void TGPFontFamily::AddPrivateFace(std::shared_ptr<TGPFontFace> AFace)
{
    if (!FbPrivate || !AFace) return;
    const int Index = Slot(AFace->GetNativeStyle());
    // The first face added for a style stays; a later one for the same slot is dropped.
    if (!FFaces[Index]) FFaces[Index] = std::move(AFace);
}

bool TGPFontFamily::IsStyleAvailable(TGPFontStyle AStyle) const
{
    // An installed family answers true for every style, since GetFace fills in with synthesised or
    // regular faces.
    return FbPrivate ? FFaces[Slot(AStyle)] != nullptr : true;
}

// Loads an installed style at first use. In a private family, a bold italic request tries bold,
// then italic, then regular.
const TGPFontFace &TGPFontFamily::GetFace(TGPFontStyle AStyle) const
{
    const int Index = Slot(AStyle);
    if (FFaces[Index]) return *FFaces[Index];
    if (!FbPrivate) {
        FFaces[Index] = InstalledFace(FFaceFamilyName, Index);
        if (FFaces[Index]) return *FFaces[Index];
        // Storing the regular face in the slot avoids repeating a failed load.
        FFaces[Index] = FFaces[0];
        return *FFaces[Index];
    }
    // Nearest private face: drop italic first, then bold, then take any.
    for (int Candidate : {Index & FontStyleBold, Index & FontStyleItalic, 0, 1, 2, 3})
        if (FFaces[Candidate]) return *FFaces[Candidate];
    return *FFaces[0]; // unreachable: a private family has at least one face
}

const std::vector<std::shared_ptr<TGPFontFace>> &TGPFontFamily::GetFallbackFaces(TGPFontStyle AStyle) const
{
    const int Index = Slot(AStyle);
    // Private families return their list here, which is never filled.
    if (FbPrivate || FbFallbackLoaded[Index]) return FFallbackFaces[Index];
    // Set before the search so that an empty result is remembered too.
    FbFallbackLoaded[Index] = true;
    for (const QString &Name : GPFontFallbackFamilies()) {
        const QString Installed = InstalledName(Name);
        // The family's own face has already been tried by the time a fallback is needed, so it is
        // left out.
        if (Installed.isEmpty() || Installed.compare(FFaceFamilyName, Qt::CaseInsensitive) == 0) continue;
        if (std::shared_ptr<TGPFontFace> Face = InstalledFace(Installed, Index)) FFallbackFaces[Index].push_back(Face);
    }
    return FFallbackFaces[Index];
}
