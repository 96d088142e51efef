/*
 * Keeps one opened font per text usage and turns text and music glyphs into outline paths, storing
 * unscaled text and single glyphs for reuse. A stored request builds a key, asks the tolerance
 * index for a match and, on a miss, builds the path, appends it and indexes it. The index holds
 * array positions, so whatever removes entries must also rebuild or clear it. Nbx4MusicFont
 * creates the shared object, fills its slots from the document fonts and hooks their change
 * notification, which replaces a slot and drops that usage's stored text paths.
 */
#include "Nbx4.Basic.MusicFont.h"

#include "MyUtils.DynArray.h"
#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "MyUtils.Math.h"
#include "Nbx4.Basic.GfxGlobals.h"
#include "Nbx4.Resources.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Sizes and positions that differ by less than this share a cache entry.
constexpr float CacheTolerance = 0.01f;
// Size of the core font as it is opened, in mm.
constexpr float CoreFontSize = 6.0f;
// The first and last character of the alternate character set's mapping.
constexpr char16_t AlternateSetFirst = u'!';
constexpr char16_t AlternateSetLast = u'~';

// The seed is shifted into the mix, so the order of the parts matters: swapping two of them gives
// another hash.
std::size_t HashCombine(std::size_t ASeed, std::size_t AValue)
{
    return ASeed ^ (AValue + 0x9E3779B97F4A7C15ull + (ASeed << 6) + (ASeed >> 2));
}

// The position is left out, because positions within the tolerance must arrive at one hash value;
// it goes into the index separately, as cell coordinates.
std::size_t TextKeyHash(TNbx4FontUsage AUsage, const QString &AText, TTextRectPos APtPos)
{
    return HashCombine(HashCombine(std::size_t(qHash(AText)), AUsage), APtPos);
}

// The index only proposes candidates, and different texts can share a hash, so the exact parts are
// compared again here. The text comes last, after the cheaper fields.
bool SameTextKey(const TrecCachedTextPathItem_Key &A, const TrecCachedTextPathItem_Key &B)
{
    return A.FontUsage == B.FontUsage && A.PtPos == B.PtPos && Float_IsEqual(A.Pt.X, B.Pt.X, CacheTolerance)
        && Float_IsEqual(A.Pt.Y, B.Pt.Y, CacheTolerance) && A.Text == B.Text;
}

// With the tolerance at 0.01, widths of 5.000 and 5.004 share an entry, so a stored path can
// differ from the requested size by that little.
bool SameCoreCharKey(const TrecCachedCoreCharPathItem_Key &A, const TrecCachedCoreCharPathItem_Key &B)
{
    return A.Unicode == B.Unicode && Float_IsEqual(A.BlackBoxSize.Width, B.BlackBoxSize.Width, CacheTolerance)
        && Float_IsEqual(A.BlackBoxSize.Height, B.BlackBoxSize.Height, CacheTolerance);
}

// Keeps the array subscript in range: a usage at or above the count reads the default slot and,
// through SetSlot, also writes it.
TNbx4FontUsage ValidUsage(TNbx4FontUsage AUsage)
{
    return AUsage < Nbx4FontUsageCount ? AUsage : fuDefault;
}

// Going through UCS-4 turns a code above U+FFFF into a surrogate pair instead of cutting it to 16
// bits.
QString CodePointText(char32_t ACodePoint)
{
    return QString::fromUcs4(&ACodePoint, 1);
}

// The alternate-set text split into runs of one font each.
struct TAlternateSetRun
{
    // Chooses between the core font and the text font for measuring, for the ascent and for
    // drawing alike.
    bool bCore = false;
    QString Text;
};

// The line metrics of one font, in mm.
struct TLineMetrics
{
    float Ascent = 0;
    float Descent = 0;
    float LineSpacing = 0;
};

TLineMetrics LineMetricsOf(const IGPFont &AFont)
{
    TLineMetrics R;
    float PerUnit = 0;
    TRkGDIPlusFont::GetFontMetrics(AFont, R.Ascent, R.Descent, R.LineSpacing, PerUnit);
    return R;
}

} // namespace

// ---- TNbx4ToleranceIndex ----------------------------------------------------------------------

std::size_t TNbx4ToleranceIndex::TCellHash::operator()(const TCell &ACell) const
{
    return HashCombine(HashCombine(ACell.ExactHash, std::hash<int64_t>()(ACell.X)), std::hash<int64_t>()(ACell.Y));
}

// With the tolerance at 0.01 a cell is 0.02 wide: 1.019 falls into cell 50 and 1.021 into cell 51,
// neighbours although the values are only 0.002 apart.
int64_t TNbx4ToleranceIndex::CellOf(float AValue)
{
    // Cells twice the tolerance wide: two values within the tolerance (plus rounding) are never more
    // than one cell apart. Values that are not finite never match anything; they share one cell.
    const double Cell = std::floor(double(AValue) / (2.0 * CacheTolerance));
    if (!std::isfinite(Cell)) return std::numeric_limits<int64_t>::min();
    // A 64-bit integer ends near 9.2e18, so the clamp keeps the conversion of huge values defined
    // and leaves room for the step to a neighbouring cell in Find.
    constexpr double Limit = 4.0e18;
    return int64_t(std::clamp(Cell, -Limit, Limit));
}

// Indexes must arrive in ascending order, since Find takes the first match of a cell. Appending on
// a miss and the loop of RebuildTextPathIndex both keep to this.
void TNbx4ToleranceIndex::Add(std::size_t AExactHash, float AX, float AY, int32_t AIndex)
{
    FCells[TCell {AExactHash, CellOf(AX), CellOf(AY)}].push_back(AIndex);
}

// Searches the nine cells around the position, because close values may lie on either side of a
// cell border, and lets AMatches decide, since sharing a cell is only a rough match. The result is
// the lowest accepted index, the same entry a search from the front of the array would find, or
// -1.
template <typename TMatch>
int32_t TNbx4ToleranceIndex::Find(std::size_t AExactHash, float AX, float AY, TMatch AMatches) const
{
    const int64_t CX = CellOf(AX), CY = CellOf(AY);
    int32_t Result = -1;
    for (int64_t DX = -1; DX <= 1; ++DX) {
        for (int64_t DY = -1; DY <= 1; ++DY) {
            const auto It = FCells.find(TCell {AExactHash, CX + DX, CY + DY});
            if (It == FCells.end()) continue;
            // Indexes of a cell are ascending: the first accepted one is the cell's earliest match.
            for (int32_t Index : It->second) {
                // Another cell can only improve the result with a lower index: with 7 already
                // found, a cell holding 3 and 9 is tested at 3 and left at 9.
                if (Result >= 0 && Index >= Result) break;
                if (AMatches(Index)) {
                    Result = Index;
                    break;
                }
            }
        }
    }
    return Result;
}

// ---- Lifetime and slots -----------------------------------------------------------------------

TNbx4MusicFont::TNbx4MusicFont()
    : FPrivateFontCollection(std::make_unique<TRkGDIPlusPrivateFontCollection>())
{
    // The resources are set up first, because the font is then loaded by its resource name.
    Nbx4_InitResources();
    const int32_t Index = FPrivateFontCollection->AddResouceFile(QStringLiteral("CoreTTF"));
    const IGPFontFamily Family = FPrivateFontCollection->GetFontInfoItem(Index).Family;
    // Only the core slot is filled here; the other slots stay unassigned until Nbx4MusicFont or
    // another caller sets them.
    FontInfoArray_Set(fuCore, Family, FontStyleRegular, CoreFontSize);
}

TNbx4MusicFont::~TNbx4MusicFont()
{
    FPrivateFontCollection.reset();
    FontInfoArray_Clear();
}

const TrecNbx4CachedFontInfoItem &TNbx4MusicFont::Slot(TNbx4FontUsage AUsage) const
{
    return FontInfoArray[ValidUsage(AUsage)];
}

// Stored text paths are keyed by usage and not by font. Replacing a font that has already been
// laid out therefore needs CachedTextPathArray_Clear for the usage afterwards, as the change
// handler in Nbx4MusicFont does; the setters do not do it themselves.
void TNbx4MusicFont::SetSlot(TNbx4FontUsage AUsage, const TrecNbx4CachedFontInfoItem &AItem)
{
    FontInfoArray[ValidUsage(AUsage)] = AItem;
}

// Looks through all slots for an opened font of equal family, style and size before creating one,
// so usages with the same settings share a font. The slot found may be the target itself, in which
// case it is assigned to itself and nothing changes.
void TNbx4MusicFont::FontInfoArray_Set(
    TNbx4FontUsage AUsage, const IGPFontFamily &AFamily, TGPFontStyle AStyle, float ASize)
{
    const int32_t Index = FontInfoArray_IndexOf(AFamily, AStyle, ASize);
    if (Index >= 0) {
        SetSlot(AUsage, FontInfoArray[std::size_t(Index)]);
        return;
    }
    const IGPFont Font = TRkGDIPlusFont::CreateFont(AFamily, AStyle, UnitMillimeter, ASize);
    TrecNbx4CachedFontInfoItem Item;
    // The name is read back from the opened font, because only the family is known here and the
    // lookup by name needs one in the slot.
    Item.Initialize(Font, TRkGDIPlusFont::GetFamilyNameFromFont(Font));
    SetSlot(AUsage, Item);
}

void TNbx4MusicFont::FontInfoArray_Set(
    TNbx4FontUsage AUsage, const QString &AFamilyName, TGPFontStyle AStyle, float ASize)
{
    const int32_t Index = FontInfoArray_IndexOf(AFamilyName, AStyle, ASize);
    if (Index >= 0) {
        SetSlot(AUsage, FontInfoArray[std::size_t(Index)]);
        return;
    }
    TrecNbx4CachedFontInfoItem Item;
    Item.Initialize(TRkGDIPlusFont::CreateFont(AFamilyName, AStyle, UnitMillimeter, ASize), AFamilyName);
    SetSlot(AUsage, Item);
}

// Takes the font as given, without looking for an equal one already opened.
void TNbx4MusicFont::FontInfoArray_Set(TNbx4FontUsage AUsage, const IGPFont &AFont, const QString &AFamilyName_Init)
{
    TrecNbx4CachedFontInfoItem Item;
    Item.Initialize(AFont, AFamilyName_Init);
    SetSlot(AUsage, Item);
}

void TNbx4MusicFont::FontInfoArray_Set(TNbx4FontUsage AUsage, const TrecNbx4FontInfo &AFontInfo)
{
    FontInfoArray_Set(AUsage, AFontInfo.FamilyName, AFontInfo.Style, AFontInfo.Size);
}

void TNbx4MusicFont::FontInfoArray_Clear()
{
    for (TrecNbx4CachedFontInfoItem &Item : FontInfoArray) Item.Free();
}

// Returns the lowest matching slot, or -1. Names are compared with regard to case, so a different
// spelling leads to another font being opened, not to a wrong match.
int32_t TNbx4MusicFont::FontInfoArray_IndexOf(const QString &AFamilyName, TGPFontStyle AStyle, float ASize) const
{
    for (int32_t i = 0; i < Nbx4FontUsageCount; ++i) {
        const TrecNbx4CachedFontInfoItem &Item = FontInfoArray[std::size_t(i)];
        if (Item.IsAssigned() && Item.FamilyName == AFamilyName && Item.Font->GetStyle() == AStyle
            && Float_IsEqual(Item.Font->GetSize(), ASize, CacheTolerance))
            return i;
    }
    return -1;
}

int32_t TNbx4MusicFont::FontInfoArray_IndexOf(const IGPFontFamily &AFamily, TGPFontStyle AStyle, float ASize) const
{
    // A null family would otherwise match a font whose own family is null.
    if (!AFamily) return -1;
    for (int32_t i = 0; i < Nbx4FontUsageCount; ++i) {
        const TrecNbx4CachedFontInfoItem &Item = FontInfoArray[std::size_t(i)];
        if (Item.IsAssigned() && Item.Font->GetFamily() == AFamily && Item.Font->GetStyle() == AStyle
            && Float_IsEqual(Item.Font->GetSize(), ASize, CacheTolerance))
            return i;
    }
    return -1;
}

// The default slot is handed over without a check, so the result is null when that slot is empty
// too.
IGPFont TNbx4MusicFont::GetFont(TNbx4FontUsage AUsage) const
{
    const TrecNbx4CachedFontInfoItem &Item = Slot(AUsage);
    return Item.IsAssigned() ? Item.Font : FontInfoArray[fuDefault].Font;
}

const TrecNbx4CachedFontInfoItem *TNbx4MusicFont::GetFontInfoPtr(TNbx4FontUsage AUsage) const
{
    return &Slot(AUsage);
}

// There is no fallback here: an empty slot is reported as invalid, so the snapshot tells an unset
// usage from one that was given the default font's settings.
TrecNbx4FontInfos TNbx4MusicFont::GetFontInfos() const
{
    TrecNbx4FontInfos R;
    for (int32_t i = 0; i < Nbx4FontUsageCount; ++i) {
        const TrecNbx4CachedFontInfoItem &Item = FontInfoArray[std::size_t(i)];
        if (Item.IsAssigned())
            R.Value[std::size_t(i)].Initialize(Item.FamilyName, Item.Font->GetStyle(), Item.Font->GetSize());
        else
            R.Value[std::size_t(i)].SetToInvalid();
    }
    return R;
}

bool TNbx4MusicFont::CodePointExsitsForCoreFont(char32_t ACodePoint) const
{
    return TRkGDIPlusFont::CodePointExists(GetCoreFont(), ACodePoint);
}

// ---- Text paths -------------------------------------------------------------------------------

TGPRectF TNbx4MusicFont::GetTextPath_AtPos_NoCached(TGPGraphics *AGraphics, TNbx4FontUsage AUsage, const QString &AText,
    const TGPPointF &APt, TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc) const
{
    // Cleared before the early return, so a caller that reuses its path object does not keep an
    // old outline when nothing is built.
    APath = TGPGraphicsPath();
    if (!AGraphics) return TGPRectF {};
    const IGPFont Font = GetFont(AUsage);
    const TGPRectF Box = TRkGDIPlusText::MeasureStringAtPos(AGraphics, AText, Font, nullptr, APtPos, APt);
    // The box's left-top already contains the anchor shift, so outline and box start from the same
    // point.
    if (!bOnlyCalc) APath = TRkGDIPlusPath::CreateTextPath_AtLT(Font, AText, Box.GetLocation());
    return Box;
}

TGPRectF TNbx4MusicFont::GetCachedTextPath_AtPos(TGPGraphics *AGraphics, TNbx4FontUsage AUsage, const QString &AText,
    const TGPPointF &APt, TTextRectPos APtPos, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    APath = TGPGraphicsPath();
    if (!AGraphics) return TGPRectF {};
    // The graphics is not part of the key, so a stored box and outline serve later calls whichever
    // graphics they pass.
    const TrecCachedTextPathItem_Key Key {AUsage, AText, APt, APtPos};
    int32_t Index = CachedTextPathArray_IndexOf(Key);
    if (Index < 0) {
        TrecCachedTextPathItem Item;
        Item.Key = Key;
        // The outline is built even when only the box was asked for, because the entry must also
        // serve later calls that want the path.
        Item.Value.Bounds = GetTextPath_AtPos_NoCached(AGraphics, AUsage, AText, APt, APtPos, Item.Value.Path, false);
        Index = TArrayHelper::Add(CachedTextPathArray, Item);
        FTextPathIndex.Add(TextKeyHash(AUsage, AText, APtPos), APt.X, APt.Y, Index);
    }
    const TrecCachedTextPathItem_Value &Value = CachedTextPathArray[std::size_t(Index)].Value;
    // A clone is handed out because callers transform what they get; scaling or moving it must not
    // alter the stored path.
    if (!bOnlyCalc) APath = Value.Path.Clone();
    return Value.Bounds;
}

TGPRectF TNbx4MusicFont::GetTextPath_AtPos_Scale(TGPGraphics *AGraphics, TNbx4FontUsage AUsage, const QString &AText,
    const TGPPointF &APt, TTextRectPos APtPos, float AScaleX, float AScaleY, TGPGraphicsPath &APath,
    bool bOnlyCalc) const
{
    APath = TGPGraphicsPath();
    if (!AGraphics) return TGPRectF {};
    const IGPFont Font = GetFont(AUsage);
    const TGPRectF Box = TRkGDIPlusText::MeasureStringAtPos(AGraphics, AText, Font, nullptr, APtPos, APt);
    if (!bOnlyCalc) {
        APath = TRkGDIPlusPath::CreateTextPath_AtLT(Font, AText, Box.GetLocation());
        // Layout happens at the normal size, then outline and box are scaled about the same point,
        // so the anchor stays put. With APt.X at 10, a left edge at 8 and a scale of 2, the edge
        // moves to 6.
        TRkGDIPlusPath::PathScaleAt(APath, APt, AScaleX, AScaleY);
    }
    return TRkGDIPlusTransform::Rect_ScaleAt(Box, APt, AScaleX, AScaleY);
}

// Splits the text into runs of the core font and the text font, measures each run, places their
// joint box by the anchor, then lays the runs side by side on one baseline and scales the whole
// about APt. Nothing is stored, so each call does all of this again.
TGPRectF TNbx4MusicFont::CoreFont_GetTextPath_AtPos_Scale_String(TGPGraphics *AGraphics, const QString &AText,
    const TGPPointF &APt, TTextRectPos APtPos, float AScaleX, float AScaleY, char16_t AStartUnicode,
    TGPGraphicsPath &APath, bool bOnlyCalc) const
{
    APath = TGPGraphicsPath();
    const IGPFont CoreFont = GetCoreFont();
    if (!AGraphics || !CoreFont) return TGPRectF {};
    const IGPFont TextFont = GetFont(fuText);

    // Only "!" .. "~" are moved into the alternate set. The core font's own U+0020 is an inked
    // glyph (a tempo sign), so a blank must become a blank of the set, or of the text font.
    const char32_t SetBlank = char32_t(AStartUnicode) - 1;
    const TGPFontFace::TGlyph &SetBlankGlyph = CoreFont->GetFamily()->GetFace(CoreFont->GetStyle()).GetGlyph(SetBlank);
    // A start code of 0 has no code before it; the subtraction wraps around and the first test
    // rules that out. The glyph must also have no outline, or a space would be drawn as ink.
    const bool bSetHasBlank = AStartUnicode > 0 && SetBlankGlyph.bExists && SetBlankGlyph.Outline.isEmpty();
    std::vector<TAlternateSetRun> Runs;
    // Extends the last run while the font stays the same, so the runs alternate between the two
    // fonts and none is empty.
    auto Append = [&Runs](bool bCore, const QString &AText) {
        if (Runs.empty() || Runs.back().bCore != bCore) Runs.push_back(TAlternateSetRun {bCore, QString()});
        Runs.back().Text += AText;
    };
    // The first character of the range maps to AStartUnicode itself, and A (0x41) to AStartUnicode
    // + 32. Characters outside the set go to the text font and are dropped when there is none.
    for (const QChar C : AText) {
        const char16_t Code = C.unicode();
        if (Code >= AlternateSetFirst && Code <= AlternateSetLast)
            Append(true, CodePointText(char32_t(AStartUnicode) + (Code - AlternateSetFirst)));
        else if (Code == u' ' && bSetHasBlank)
            Append(true, CodePointText(SetBlank));
        else if (TextFont)
            Append(false, QString(C)); // the two halves of a surrogate pair stay in one run
    }

    // Every run on one baseline; blanks count wherever they stand. The box is the union of the line
    // boxes of the fonts used: the core font's, widened by the text font's where it takes part.
    TGPStringFormat Format = TRkGDIPlusText::StringFormatGenericTypographic();
    // Without this flag a run ending in blanks would measure short, and the next run would slide
    // left over them.
    Format.SetFormatFlags(Format.GetFormatFlags() | StringFormatFlagsMeasureTrailingSpaces);
    const TLineMetrics Core = LineMetricsOf(CoreFont);
    const TLineMetrics Text = LineMetricsOf(TextFont);
    // BelowBaseline includes the gap between lines and goes into the height, while Descent goes
    // only into the anchor offset, so the two are tracked apart.
    float Ascent = Core.Ascent, Descent = Core.Descent, BelowBaseline = Core.LineSpacing - Core.Ascent;
    std::vector<float> Widths;
    float Width = 0;
    for (const TAlternateSetRun &Run : Runs) {
        const IGPFont &Font = Run.bCore ? CoreFont : TextFont;
        Widths.push_back(AGraphics->MeasureString(Run.Text, Font.get(), TGPPointF {}, Format).Width);
        Width += Widths.back();
        if (!Run.bCore) {
            Ascent = std::max(Ascent, Text.Ascent);
            Descent = std::max(Descent, Text.Descent);
            BelowBaseline = std::max(BelowBaseline, Text.LineSpacing - Text.Ascent);
        }
    }
    // The parts above and below the baseline may come from different fonts. Ascent 5 with spacing
    // 7 beside ascent 4 with spacing 8 gives 5 + 4 = 9, more than either font's own spacing.
    const float Height = Runs.empty() ? 0.0f : Ascent + BelowBaseline;

    // As for any text: a graphics that does not measure in the font's unit gives an all-zero box,
    // and the text is then laid out from the origin.
    TGPRectF Box;
    if (AGraphics->GetPageUnit() == CoreFont->GetUnit()) {
        const TGPPointF Offset = TextRectPos_AnchorOffset(APtPos, Width, Height, Ascent, Descent);
        Box = TGPRectF {APt.X + Offset.X, APt.Y + Offset.Y, Width, Height};
    }
    if (!bOnlyCalc) {
        const float Baseline = Box.Y + Ascent;
        float X = Box.X;
        for (std::size_t i = 0; i < Runs.size(); ++i) {
            const IGPFont &Font = Runs[i].bCore ? CoreFont : TextFont;
            // AddString is given the top of the line and not the baseline, so each font's own
            // ascent is taken off. Under a common ascent of 5, a font with ascent 4 starts 1
            // lower.
            const float FontAscent = Runs[i].bCore ? Core.Ascent : Text.Ascent;
            APath.AddString(Runs[i].Text, *Font->GetFamily(), Font->GetStyle(), Font->GetSize(),
                TGPPointF {X, Baseline - FontAscent}, &Format);
            X += Widths[i];
        }
        TRkGDIPlusPath::PathScaleAt(APath, APt, AScaleX, AScaleY);
    }
    return TRkGDIPlusTransform::Rect_ScaleAt(Box, APt, AScaleX, AScaleY);
}

// ---- Glyph paths ------------------------------------------------------------------------------

TGPRectF TNbx4MusicFont::CreatePath_CoreFont_Char_NoCached(TGPGraphics *AGraphics,
    const TrecNbx4CoreFontSymbolInfoItem &AInfo, const TGPSizeF &ABlackBoxSize, TGPGraphicsPath &APath, float &AScaleX,
    float &AScaleY, bool bOnlyCalc) const
{
    APath = TGPGraphicsPath();
    const TrecNbx4CachedFontInfoItem &Core = Slot(fuCore);
    const float U = Core.FontSizePerDesignUnit;
    const TGPRectF &BB = AInfo.BlackBox;
    const TGPPointF &R = AInfo.RefPt;
    // Each scale is the wanted ink size over the ink size at the opened font size. With U at 0.006
    // mm, a box 500 units wide measures 3 mm, so a requested width of 6 gives a scale of 2. The
    // row's box needs a width and height other than zero, as both are divisors.
    AScaleX = ABlackBoxSize.Width / (U * BB.Width);
    AScaleY = ABlackBoxSize.Height / (U * BB.Height);
    // Design Y grows upward, world Y downward.
    const TGPRectF Bounds {
        U * (BB.X - R.X) * AScaleX, -U * (BB.Y - R.Y) * AScaleY, ABlackBoxSize.Width, ABlackBoxSize.Height};
    // Bounds and scales come from arithmetic alone and are complete at this point; the graphics
    // only decides whether an outline is built.
    if (bOnlyCalc || !AGraphics) return Bounds;
    // The baseline lies one ascent below the text box's top: this left-top puts the reference point
    // on the origin.
    const TGPPointF LeftTop {-U * R.X, -(Core.WinAscent - U * R.Y)};
    APath = TRkGDIPlusPath::CreateTextPath_AtLT(Core.Font, QString(QChar(AInfo.Unicode)), LeftTop);
    // The reference point now lies on the origin, so scaling about the origin leaves it there.
    TRkGDIPlusPath::PathScale(APath, AScaleX, AScaleY);
    return Bounds;
}

TGPRectF TNbx4MusicFont::CreatePath_CoreFont_Char(TGPGraphics *AGraphics, const TrecNbx4CoreFontSymbolInfoItem &AInfo,
    const TGPSizeF &ABlackBoxSize, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    APath = TGPGraphicsPath();
    // Unlike the uncached method, which still computes the bounds, this one returns a zero box
    // without a graphics.
    if (!AGraphics) return TGPRectF {};
    // The row's box and reference point are not in the key. Rows with the same code must therefore
    // agree on both, or the one drawn first would decide the shape for the others.
    const TrecCachedCoreCharPathItem_Key Key {AInfo.Unicode, ABlackBoxSize};
    int32_t Index = CachedCoreCharPathArray_IndexOf(Key);
    if (Index < 0) {
        TrecCachedCoreCharPathItem Item;
        Item.Key = Key;
        float ScaleX = 0, ScaleY = 0;
        Item.Value.Bounds = CreatePath_CoreFont_Char_NoCached(
            AGraphics, AInfo, ABlackBoxSize, Item.Value.Path, ScaleX, ScaleY, false);
        Index = TArrayHelper::Add(CachedCoreCharPathArray, Item);
        // The code point stands in for the exact hash, and width and height for the coordinates,
        // since the index takes one exact value and two tolerant ones.
        FCoreCharPathIndex.Add(AInfo.Unicode, ABlackBoxSize.Width, ABlackBoxSize.Height, Index);
    }
    const TrecCachedCoreCharPathItem_Value &Value = CachedCoreCharPathArray[std::size_t(Index)].Value;
    if (!bOnlyCalc) APath = Value.Path.Clone();
    return Value.Bounds;
}

// Sizes a glyph in proportion to a note digit. One factor, taken from the digit's width, serves
// both axes, so the glyph keeps its shape and the digit's height plays no part. If the digit's box
// were 500 wide, a digit width of 2 and a scale of 1.5 would give 0.006, and a 300 by 400 glyph
// would become 1.8 by 2.4.
TGPRectF TNbx4MusicFont::CreatePath_CoreFont_Char(TGPGraphics *AGraphics, const TrecNbx4CoreFontSymbolInfoItem &AInfo,
    const TGPSizeF &ADigitSize, float AScale, TGPGraphicsPath &APath, bool bOnlyCalc)
{
    const float F = ADigitSize.Width / CoreFontSymbolInfo(cfsDigit0).BlackBox.Width * AScale;
    const TGPSizeF Size {AInfo.BlackBox.Width * F, AInfo.BlackBox.Height * F};
    return CreatePath_CoreFont_Char(AGraphics, AInfo, Size, APath, bOnlyCalc);
}

TGPGraphicsPath TNbx4MusicFont::CreatePath_NoteDigit(
    TGPGraphics *AGraphics, TNbx4Digit ADigit, TNbx4DigitFace AFace, const TGPSizeF &ADigitSize)
{
    // Each face holds nine glyphs: the digits 0 to 7 and the drum mark.
    TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(cfsDigit0);
    // Face 2 with digit 5 gives the row's code plus 23. A digit above 8 would run into the next
    // face.
    Info.Unicode = char16_t(Info.Unicode + AFace * 9 + ADigit);
    TGPGraphicsPath Path;
    CreatePath_CoreFont_Char(AGraphics, Info, ADigitSize, Path);
    return Path;
}

TGPGraphicsPath TNbx4MusicFont::CreatePath_Accidental(
    TGPGraphics *AGraphics, TNbx4Accidental AAccidental, float AAccidentalWidth, float AAccidentalHeight)
{
    // A copy is changed, because the table row is shared and constant; box and reference point
    // remain the natural's for each sign.
    TrecNbx4CoreFontSymbolInfoItem Info = CoreFontSymbolInfo(cfsNatural);
    switch (AAccidental) {
    case ssSharp:
        Info.Unicode = u'"';
        break;
    case ssFlat:
        Info.Unicode = u'#';
        break;
    case ssNatural:
        Info.Unicode = u'!';
        break;
    default:
        // Any other value yields an empty path and adds nothing to the cache.
        return TGPGraphicsPath();
    }
    TGPGraphicsPath Path;
    CreatePath_CoreFont_Char(AGraphics, Info, TGPSizeF {AAccidentalWidth, AAccidentalHeight}, Path);
    return Path;
}

namespace {

// The script glyphs have their reference point at the black box's left-top, so a glyph scaled to
// the rectangle's size and moved by its left-top fills it exactly.
TGPGraphicsPath ScriptGlyphInRect(
    TNbx4MusicFont &AFont, TGPGraphics *AGraphics, TNbx4CoreFontSymbol ASymbol, const TGPRectF &ARect)
{
    TGPGraphicsPath Path;
    // The glyph is made at the origin and moved afterwards, so rectangles of equal size at
    // different places share one cache entry.
    AFont.CreatePath_CoreFont_Char(AGraphics, CoreFontSymbolInfo(ASymbol), ARect.GetSize(), Path);
    TRkGDIPlusPath::PathTranslate(Path, ARect.X, ARect.Y);
    return Path;
}

} // namespace

TGPGraphicsPath TNbx4MusicFont::CreateScriptDot(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    return ScriptGlyphInRect(*this, AGraphics, cfsScriptDot, ARect);
}

TGPGraphicsPath TNbx4MusicFont::CreateScriptLine_Horz(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    return ScriptGlyphInRect(*this, AGraphics, cfsScriptHorz, ARect);
}

TGPGraphicsPath TNbx4MusicFont::CreateScriptLine_Vert(TGPGraphics *AGraphics, const TGPRectF &ARect)
{
    return ScriptGlyphInRect(*this, AGraphics, cfsScriptVert, ARect);
}

TGPGraphicsPath TNbx4MusicFont::CreatePath_NoteDigit_Drum(
    TGPGraphics *AGraphics, const TrecNbx4DrumPitch &ADrumPitch, const TGPSizeF &ADigitSize)
{
    if (!AGraphics) return TGPGraphicsPath();
    // An invalid pitch is drawn as the drum mark, which comes from the glyph cache; the character
    // paths below are built anew on each call.
    if (!ADrumPitch.IsValid()) return CreatePath_NoteDigit(AGraphics, DigitDrum, dfFace0, ADigitSize);

    const TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const TrecNbx4DocOptionsParam_DrumPitchChar &P = Options.Param_DrumPitchChar;
    const QString Char(QChar(ADrumPitch.DrumChar));
    if (ADrumPitch.bUseCoreFont) {
        TGPGraphicsPath Path
            = TRkGDIPlusPath::CreateTextPath(AGraphics, GetCoreFont(), Char, TGPPointF {}, rpMiddleBaseline);
        // Scaling comes before moving, so the offset is not scaled with the glyph: a coefficient
        // of 0.1 on a digit 4 wide shifts it by 0.4 at any scale.
        TRkGDIPlusPath::PathScale(Path, P.CoreFont_Scale, P.CoreFont_Scale);
        TRkGDIPlusPath::PathTranslate(
            Path, P.CoreFont_OffsetCoef.X * ADigitSize.Width, P.CoreFont_OffsetCoef.Y * ADigitSize.Height);
        return Path;
    }
    // The character is laid out at the text font's size, meant for the normal digit, and then scaled
    // to this digit; the offset, already taken from this digit's size, is scaled with it.
    const TGPPointF Pt {
        P.ExternalFont_OffsetCoef.X * ADigitSize.Width, P.ExternalFont_OffsetCoef.Y * ADigitSize.Height};
    TGPGraphicsPath Path = TRkGDIPlusPath::CreateTextPath(AGraphics, GetFont(fuDrumPitch), Char, Pt, rpMiddleBaseline);
    const TGPSizeF N = Options.GetNormalStyleDigitSize();
    // A digit 2 wide against a normal width of 4 halves the character. If either normal dimension
    // is not positive there is no ratio to form, and the character keeps its font size.
    if (Float_IsPositive(N.Width, 1e-6f) && Float_IsPositive(N.Height, 1e-6f))
        TRkGDIPlusPath::PathScale(Path, ADigitSize.Width / N.Width, ADigitSize.Height / N.Height);
    return Path;
}

// ---- Caches -----------------------------------------------------------------------------------

void TNbx4MusicFont::CachedTextPathArray_Clear(TNbx4FontUsage AUsage)
{
    const std::size_t Removed = std::erase_if(
        CachedTextPathArray, [AUsage](const TrecCachedTextPathItem &AItem) { return AItem.Key.FontUsage == AUsage; });
    // Removal closes the gaps, so later entries move to lower positions and the index would point
    // at the wrong ones. When nothing was removed it still holds.
    if (Removed > 0) RebuildTextPathIndex();
}

void TNbx4MusicFont::CachedTextPathArray_ClearAll()
{
    CachedTextPathArray.clear();
    FTextPathIndex.Clear();
}

void TNbx4MusicFont::CachedCoreCharPathArray_Clear()
{
    CachedCoreCharPathArray.clear();
    FCoreCharPathIndex.Clear();
    // These remembered answers are array positions as well; one left behind would point past the
    // end or at another glyph.
    FCoreCharLookups.fill(TCoreCharLookup {});
}

void TNbx4MusicFont::RebuildTextPathIndex()
{
    FTextPathIndex.Clear();
    for (int32_t i = 0; i < CachedTextPathArray_GetItemCount(); ++i) {
        const TrecCachedTextPathItem_Key &Key = CachedTextPathArray[std::size_t(i)].Key;
        FTextPathIndex.Add(TextKeyHash(Key.FontUsage, Key.Text, Key.PtPos), Key.Pt.X, Key.Pt.Y, i);
    }
}

int32_t TNbx4MusicFont::CachedTextPathArray_IndexOf(const TrecCachedTextPathItem_Key &AKey) const
{
    return FTextPathIndex.Find(TextKeyHash(AKey.FontUsage, AKey.Text, AKey.PtPos), AKey.Pt.X, AKey.Pt.Y,
        [this, &AKey](int32_t AIndex) { return SameTextKey(CachedTextPathArray[std::size_t(AIndex)].Key, AKey); });
}

// Asks a small table of recent answers first and the tolerance index only when that fails.
// Appending moves no entry, so a remembered position stays valid until the cache is cleared.
int32_t TNbx4MusicFont::CachedCoreCharPathArray_IndexOf(const TrecCachedCoreCharPathItem_Key &AKey) const
{
    // Codes that differ by a multiple of the table's size share a slot and displace each other,
    // which costs a search but gives no wrong answer, since the full key is checked.
    TCoreCharLookup &Last = FCoreCharLookups[AKey.Unicode % FCoreCharLookups.size()];
    // The very same key (bit for bit, not a comparison of sizes) has the same answer.
    const auto Bits = [](float AValue) { return std::bit_cast<uint32_t>(AValue); };
    if (Last.Index >= 0 && Last.Key.Unicode == AKey.Unicode
        && Bits(Last.Key.BlackBoxSize.Width) == Bits(AKey.BlackBoxSize.Width)
        && Bits(Last.Key.BlackBoxSize.Height) == Bits(AKey.BlackBoxSize.Height))
        return Last.Index;
    const int32_t Index = FCoreCharPathIndex.Find(
        AKey.Unicode, AKey.BlackBoxSize.Width, AKey.BlackBoxSize.Height, [this, &AKey](int32_t AIndex) {
            return SameCoreCharKey(CachedCoreCharPathArray[std::size_t(AIndex)].Key, AKey);
        });
    // Only hits are remembered, because after a miss the caller adds the entry and the answer
    // changes. The key stored is the requested one, not the entry's, so the same request matches
    // bit for bit next time.
    if (Index >= 0) Last = TCoreCharLookup {AKey, Index};
    return Index;
}

// ---- The program's music font -----------------------------------------------------------------

TNbx4MusicFont &Nbx4MusicFont()
{
    TNbx4GfxGlobals &Gfx = Nbx4GfxGlobals();
    // Returning here also keeps the change handler below from being chained again for the same
    // object.
    if (Gfx.MusicFont) return *Gfx.MusicFont;

    Gfx.MusicFont = std::make_unique<TNbx4MusicFont>();
    TNbx4Globals &G = Nbx4Globals();
    for (int32_t i = fuDefault; i < Nbx4FontUsageCount; ++i) {
        const TNbx4FontUsage Usage = static_cast<TNbx4FontUsage>(i);
        Gfx.MusicFont->FontInfoArray_Set(Usage, G.DocFontInfos[Usage]);
    }
    // Follow the document fonts from now on; whoever listened before still hears of each change.
    G.Services.OnFontUsageChanged = [Previous = G.Services.OnFontUsageChanged](TNbx4FontUsage AUsage) {
        if (Previous) Previous(AUsage);
        // The core font comes from the resources and not from the document fonts, so its slot is
        // left alone; the upper bound protects the subscript into DocFontInfos.
        if (AUsage == fuCore || AUsage >= Nbx4FontUsageCount) return;
        // Looked up on each call, so the handler holds no reference to one particular object.
        TNbx4MusicFont &MusicFont = Nbx4MusicFont();
        MusicFont.FontInfoArray_Set(AUsage, Nbx4Globals().DocFontInfos[AUsage]);
        MusicFont.CachedTextPathArray_Clear(AUsage);
    };
    return *Gfx.MusicFont;
}
