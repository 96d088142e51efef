#pragma once
// The music font: the core font (the TrueType font carried as the resource "CoreTTF", see
// Nbx4.Basic.CoreFont.h) loaded into a private font collection, one opened font per font usage,
// glyph paths of the core font scaled to a requested black-box size, text paths of the usages, and
// a cache for each kind of path.
//
// Coordinates are millimetres with Y downward. The core font is opened at 6 mm, so one design unit
// is 0.006 mm; glyph paths do not depend on that, since they are scaled to the size asked for.
// The core font is read by glyph index without shaping, and as a private family it has no fallback
// fonts: a character it lacks is never drawn from another font.
//
// Every path handed out is the caller's own copy and may be transformed freely; cached paths keep
// what they were built as. Graphics passed in must measure in millimetres. GUI thread only.

#include "MyUtils.GDIPlus.PrivateFontCollection.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.GDIPlus.Path.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// ---- Cache records --------------------------------------------------------------------------

struct TrecCachedTextPathItem_Key
{
    TNbx4FontUsage FontUsage = fuCore;
    QString Text;
    TGPPointF Pt; // mm
    TTextRectPos PtPos = rpLeftTop;
};

struct TrecCachedTextPathItem_Value
{
    TGPRectF Bounds; // mm
    TGPGraphicsPath Path;
};

struct TrecCachedTextPathItem
{
    TrecCachedTextPathItem_Key Key;
    TrecCachedTextPathItem_Value Value;
};

struct TrecCachedCoreCharPathItem_Key
{
    char16_t Unicode = 0;
    TGPSizeF BlackBoxSize; // mm
};

struct TrecCachedCoreCharPathItem_Value
{
    TGPRectF Bounds; // mm
    TGPGraphicsPath Path;
};

struct TrecCachedCoreCharPathItem
{
    TrecCachedCoreCharPathItem_Key Key;
    TrecCachedCoreCharPathItem_Value Value;
};

// Finds cache entries in constant time by an exact part (given as a hash) and two coordinates that
// match within 0.01. Coordinates are hashed by cells twice the tolerance wide, so a match always lies
// in the same cell or a neighbouring one; the exact comparison is the caller's.
class TNbx4ToleranceIndex
{
public:
    void Clear() { FCells.clear(); }
    void Add(std::size_t AExactHash, float AX, float AY, int32_t AIndex);
    // The smallest index of the candidates that AMatches(index) accepts, or -1.
    template <typename TMatch> int32_t Find(std::size_t AExactHash, float AX, float AY, TMatch AMatches) const;

private:
    struct TCell
    {
        std::size_t ExactHash;
        int64_t X;
        int64_t Y;
        bool operator==(const TCell &) const = default;
    };
    struct TCellHash
    {
        std::size_t operator()(const TCell &ACell) const;
    };
    static int64_t CellOf(float AValue);

    std::unordered_map<TCell, std::vector<int32_t>, TCellHash> FCells;
};

// ---- The music font -------------------------------------------------------------------------

class TNbx4MusicFont
{
public:
    // Loads the core font and opens it in slot fuCore (regular, 6 mm); the other slots stay empty.
    TNbx4MusicFont();
    ~TNbx4MusicFont();
    TNbx4MusicFont(const TNbx4MusicFont &) = delete;
    TNbx4MusicFont &operator=(const TNbx4MusicFont &) = delete;

    // ---- Font-usage slots. A usage outside the 28 counts as fuDefault.
    // Opens the family in the style and size (mm), or shares the font of a slot that already holds
    // the same family object, style and size (within 0.01).
    void FontInfoArray_Set(TNbx4FontUsage AUsage, const IGPFontFamily &AFamily, TGPFontStyle AStyle, float ASize);
    // Opens the family of that name ("Arial" when there is none), or shares the font of a slot whose
    // obtained family name is exactly the name, with the same style and size (within 0.01). The
    // name asked for is kept in the slot's FamilyName_Init.
    void FontInfoArray_Set(TNbx4FontUsage AUsage, const QString &AFamilyName, TGPFontStyle AStyle, float ASize);
    void FontInfoArray_Set(TNbx4FontUsage AUsage, const IGPFont &AFont, const QString &AFamilyName_Init);
    void FontInfoArray_Set(TNbx4FontUsage AUsage, const TrecNbx4FontInfo &AFontInfo);
    void FontInfoArray_Clear();
    // The first slot, in usage order, that the by-name or by-family form would share; -1 for none.
    int32_t FontInfoArray_IndexOf(const QString &AFamilyName, TGPFontStyle AStyle, float ASize) const;
    int32_t FontInfoArray_IndexOf(const IGPFontFamily &AFamily, TGPFontStyle AStyle, float ASize) const;

    // The slot's font, or the fuDefault font when the slot is empty.
    IGPFont GetFont(TNbx4FontUsage AUsage) const;
    IGPFont GetCoreFont() const { return GetFont(fuCore); }
    // The slot itself (no fallback).
    const TrecNbx4CachedFontInfoItem *GetFontInfoPtr(TNbx4FontUsage AUsage) const;
    const TrecNbx4CachedFontInfoItem *GetCoreFont_FontInfoPtr() const { return GetFontInfoPtr(fuCore); }
    // Obtained family name, style and size of every slot; an empty slot gives an empty name and zeros.
    TrecNbx4FontInfos GetFontInfos() const;
    // The core font draws an outline for the character (a blank has none).
    bool CodePointExsitsForCoreFont(char32_t ACodePoint) const;

    // ---- Text paths. Each returns the laid-out text box with its anchor APtPos on APt and, unless
    // bOnlyCalc, the outline in APath; without a graphics an all-zero box and no path.
    TGPRectF GetTextPath_AtPos_NoCached(TGPGraphics *AGraphics, TNbx4FontUsage AUsage, const QString &AText,
        const TGPPointF &APt, TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc = false) const;
    // The same through the text-path cache.
    TGPRectF GetCachedTextPath_AtPos(TGPGraphics *AGraphics, TNbx4FontUsage AUsage, const QString &AText,
        const TGPPointF &APt, TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc = false);
    // Box and path scaled about APt.
    TGPRectF GetTextPath_AtPos_Scale(TGPGraphics *AGraphics, TNbx4FontUsage AUsage, const QString &AText,
        const TGPPointF &APt, TTextRectPos APtPos, float AScaleX, float AScaleY, TGPGraphicsPath &APath,
        bool bOnlyCalc = false) const;
    // A text in the core font's alternate character set that starts at AStartUnicode: "!" .. "~"
    // become AStartUnicode .. AStartUnicode + 93; a blank becomes the set's own blank (the code
    // before AStartUnicode) when the core font has one, else a blank of the fuText font; any other
    // character is drawn as it is in the fuText font, on the same baseline. The box spans the line
    // boxes of the fonts used; box and path are scaled about APt.
    TGPRectF CoreFont_GetTextPath_AtPos_Scale_String(TGPGraphics *AGraphics, const QString &AText, const TGPPointF &APt,
        TTextRectPos APtPos, float AScaleX, float AScaleY, char16_t AStartUnicode, TGPGraphicsPath &APath,
        bool bOnlyCalc = false) const;

    // ---- Glyph paths. The glyph's reference point lies on the origin.
    // The glyph scaled so that its black box is exactly ABlackBoxSize; the result is the scaled
    // black box. Through the glyph cache; without a graphics an all-zero box and no path.
    TGPRectF CreatePath_CoreFont_Char(TGPGraphics *AGraphics, const TrecNbx4CoreFontSymbolInfoItem &AInfo,
        const TGPSizeF &ABlackBoxSize, TGPGraphicsPath &APath, bool bOnlyCalc = false);
    // At the glyph's own proportions, sized so that a note digit (cfsDigit0) would be ADigitSize's
    // width wide, times AScale.
    TGPRectF CreatePath_CoreFont_Char(TGPGraphics *AGraphics, const TrecNbx4CoreFontSymbolInfoItem &AInfo,
        const TGPSizeF &ADigitSize, float AScale, TGPGraphicsPath &APath, bool bOnlyCalc = false);
    // The computation behind the cache, with the scale factors it applied to the design outline.
    TGPRectF CreatePath_CoreFont_Char_NoCached(TGPGraphics *AGraphics, const TrecNbx4CoreFontSymbolInfoItem &AInfo,
        const TGPSizeF &ABlackBoxSize, TGPGraphicsPath &APath, float &AScaleX, float &AScaleY,
        bool bOnlyCalc = false) const;

    // The note digit of a face (digit 8, DigitDrum, is the drum mark) as big as ADigitSize, its
    // bottom centre on the origin.
    TGPGraphicsPath CreatePath_NoteDigit(
        TGPGraphics *AGraphics, TNbx4Digit ADigit, TNbx4DigitFace AFace, const TGPSizeF &ADigitSize);
    // The sharp, flat or natural in a box of that size, its reference point (the right edge at the
    // natural's mid-height) on the origin; no path for ssNone.
    TGPGraphicsPath CreatePath_Accidental(
        TGPGraphics *AGraphics, TNbx4Accidental AAccidental, float AAccidentalWidth, float AAccidentalHeight);
    // Script-style dot and lines that exactly fill the rectangle.
    TGPGraphicsPath CreateScriptDot(TGPGraphics *AGraphics, const TGPRectF &ARect);
    TGPGraphicsPath CreateScriptLine_Horz(TGPGraphics *AGraphics, const TGPRectF &ARect);
    TGPGraphicsPath CreateScriptLine_Vert(TGPGraphics *AGraphics, const TGPRectF &ARect);
    // The character of a drum note for a digit of ADigitSize, placed and scaled by the document
    // options' drum-character parameters; the drum mark digit when the drum pitch has no character.
    TGPGraphicsPath CreatePath_NoteDigit_Drum(
        TGPGraphics *AGraphics, const TrecNbx4DrumPitch &ADrumPitch, const TGPSizeF &ADigitSize);

    // ---- Cache housekeeping. Neither cache has a size limit.
    void CachedTextPathArray_Clear(TNbx4FontUsage AUsage);
    void CachedTextPathArray_ClearAll();
    void CachedCoreCharPathArray_Clear();
    int32_t CachedTextPathArray_GetItemCount() const { return int32_t(CachedTextPathArray.size()); }
    int32_t CachedCoreCharPathArray_GetItemCount() const { return int32_t(CachedCoreCharPathArray.size()); }
    // The first entry with the same usage, text (exact) and anchor and a point equal within 0.01;
    // -1 when none.
    int32_t CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key &AKey) const;
    // The first entry with the same code point and a size equal within 0.01; -1 when none.
    int32_t CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key &AKey) const;

private:
    const TrecNbx4CachedFontInfoItem &Slot(TNbx4FontUsage AUsage) const;
    void SetSlot(TNbx4FontUsage AUsage, const TrecNbx4CachedFontInfoItem &AItem);
    void RebuildTextPathIndex();

    std::unique_ptr<TRkGDIPlusPrivateFontCollection> FPrivateFontCollection;
    std::array<TrecNbx4CachedFontInfoItem, Nbx4FontUsageCount> FontInfoArray;
    std::vector<TrecCachedTextPathItem> CachedTextPathArray;
    std::vector<TrecCachedCoreCharPathItem> CachedCoreCharPathArray;
    TNbx4ToleranceIndex FTextPathIndex;
    TNbx4ToleranceIndex FCoreCharPathIndex;

    // The last answers of CachedCoreCharPathArray_IndexOf by code point, for keys asked again with
    // exactly the same size (every note asks for its digit). Only entries found are kept: entries are
    // only ever appended, so the earliest match of a key stays the same until the cache is cleared.
    struct TCoreCharLookup
    {
        TrecCachedCoreCharPathItem_Key Key;
        int32_t Index = -1;
    };
    mutable std::array<TCoreCharLookup, 64> FCoreCharLookups;
};

// The program's one music font, created on first use with the document's fonts in its slots; from
// then on it follows every change of a document font (and forgets that usage's text paths).
TNbx4MusicFont &Nbx4MusicFont();
