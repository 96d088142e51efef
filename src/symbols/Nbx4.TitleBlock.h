#pragma once
// Text layout of the title block, shared with texts and attached texts: a text spread evenly over
// a given width, and a column of such texts.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.GDIPlus.Path.h"

#include <QStringList>

#include <array>
#include <vector>

// The characters of a text as the reader sees them, in order: a surrogate pair, or a letter with
// its combining marks, is one character.
QStringList TitleBlock_SplitCharacters(const QString &AText);
// The text with its left-top at APt, its characters spread so that it spans AWidth (never closer
// than their natural spacing); a spread below 0.1 mm draws the text as it is, centred in AWidth.
// The result is the text's box at APt with its width replaced by AWidth.
TGPRectF TitleBlock_CreatePath_ScatterAlignedText(const QString &AText, TNbx4FontUsage AUsage, const TGPPointF &APt,
    float AWidth, bool bOnlyCalc, TGPGraphicsPath &APath);
// One text per line, one line spacing of the font apart, all spread to the widest of them (at
// least AMinWidth). The result is the block: (APt, that width, lines x line spacing).
TGPRectF TitleBlock_CreatePath_MultiLineText(TNbx4FontUsage AUsage, const QStringList &ANames, const TGPPointF &APt,
    float AMinWidth, bool bOnlyCalc, TGPGraphicsPath &APath);

// ---- The title block of a score -----------------------------------------------------------------
// Seven text items (Nbx4.ABC.SectionTitle.h) laid out in a layout rectangle (mm): each item on its
// own line at its vertical position, aligned left, centred or right by its kind.

enum TNbx4TitleBlockTextHorzAlign : uint8_t
{
    tbthaNone,
    tbthaLeft,
    tbthaMiddle,
    tbthaRight
};

enum TNbx4TitleBlockTextLineAlign : uint8_t
{
    tbtlaTop,
    tbtlaMiddle,
    tbtlaBaseline,
    tbtlaDescent,
    tbtlaBottom
};

// A label placed to the right of a column of names, beside the lines it covers; or, without a
// names column, one plain line of the item.
struct TrecNbx4AfterTextChord
{
    QString Text;
    TRkRange LineRange; // lines of the names column

    void Initalize(const QString &AText, const TRkRange &ALineRange);
    bool IsEmpty() const { return Text.isEmpty() || LineRange.Length <= 0; }
};

struct TrecNbx4TitleBlockTextItem
{
    QStringList TextChord; // the column of names, one per line
    std::vector<TrecNbx4AfterTextChord> AfterTextChordArray;
    TNbx4FontUsage FontUsage = fuDefault;
    bool bZipY = false;
    TNbx4TitleBlockTextHorzAlign HorzAlign = tbthaNone;
    float TextLeftWhenHorzAlignIsNone = 0.0f; // mm from the layout's left

    void SetToDefault() { *this = TrecNbx4TitleBlockTextItem(); }
    void SetToDefault_WordsByAndMusicBy();
    void Initialize(const QStringList &ATextChord, const std::vector<TrecNbx4AfterTextChord> &AAfter,
        TNbx4FontUsage AUsage, TNbx4TitleBlockTextHorzAlign AAlign);
    // One plain line.
    void Initialize_SingleLineText(const QString &AText, TNbx4FontUsage AUsage, TNbx4TitleBlockTextHorzAlign AAlign);
    // The credits: plain text, or "{...}" of two or three names (or name groups) with their labels
    // ("词", "曲", "唱" unless written); more than three parts give an empty item.
    void Initialize_WordsByAndMusicBy(const QString &AText);
    bool IsEmpty_TextChord() const { return TextChord.isEmpty(); }
    bool IsEmpty_AfterChord() const;
    bool IsEmtpy() const { return IsEmpty_TextChord() && IsEmpty_AfterChord(); }
};

struct TrecNbx4TitleBlockTextLine
{
    TNbx4TitleBlockTextLineAlign LineAlign = tbtlaTop;
    float LineAlignY = 0.0f; // mm from the layout's top
    std::vector<TrecNbx4TitleBlockTextItem> Texts;

    void Initialize_OneTextItem(TNbx4TitleBlockTextLineAlign AAlign, float AY, const TrecNbx4TitleBlockTextItem &AItem);
};

struct TrecNbx4TitleBlock
{
    TGPRectF LayoutRect;
    std::array<TrecNbx4TitleBlockTextLine, TitleTextItemCount> Lines;

    void Initialize_7Items_7Lines(const TGPRectF &ALayoutRect, const TrecNbx4SectionTitleBuffer &ABuffer);
};

// Seven groups of paths, indexed by item type (empty for an empty item).
using TNbx4TitleBlockPathes = std::vector<std::vector<TGPGraphicsPath>>;

// Lays out the buffer in ALayoutRect: AItemRects gets seven rectangles (empty for an empty item);
// ABounds spans the layout's width from its top to the bottom of the items (height 0 when all are
// empty); unless bOnlyCalc, APathes gets seven groups (none at all when all items are empty).
void TitleBlock_CreatePathes(const TGPRectF &ALayoutRect, const TrecNbx4SectionTitleBuffer &ABuffer,
    TGPRectF &ABounds, TNbx4TitleBlockPathes &APathes, bool bOnlyCalc, std::vector<TGPRectF> &AItemRects);
// One item alone, laid out as in the document's title block and moved so that its rectangle's
// left-top lands on APt; blank text gives nothing.
void TitleBlock_CreatePath_SingleItem(TNbx4SectionTitleItemType AType, const QString &AText, const TGPPointF &APt,
    TGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ARect);
// One text line of an item (LineY mm from the layout's top): scatter-aligned titles, multi-line
// credits, and rich texts otherwise.
TGPRectF TitleBlock_CreatePath_SingleLineText(const TGPRectF &ALayoutRect, const QString &AText,
    TNbx4FontUsage AUsage, TNbx4TitleBlockTextHorzAlign AAlign, float ATextLeft, TNbx4TitleBlockTextLineAlign ALineAlign,
    float ALineY, bool bOnlyCalc, TGPGraphicsPath &APath);
