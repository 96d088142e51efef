/*
 * Lays out a score section's title texts (intro, titles, key and meters, credits, expression) into
 * paths and boxes. TitleBlock_CreatePathes is the entry: while reuse is active it looks for an
 * equal earlier result, otherwise MakeTitleBlockPathes trims the texts, turns each into a line
 * holding one item, and CreatePath_TextItem places that item. A text is first built around the
 * origin or its line and then moved by its alignment, while credits with several names go through
 * a column of names with labels beside it. Measuring and drawing run the same code, told apart by
 * bOnlyCalc. Fonts, the graphics to measure with, the file-version flag and the document options
 * are program-wide and read during the call.
 */
#include "Nbx4.TitleBlock.h"

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Reuse.h"
#include "Nbx4.Symbol.Text.h"

#include <QHash>
#include <QTextBoundaryFinder>

#include <algorithm>

// Cuts at grapheme boundaries, so a surrogate pair or a base letter with combining marks stays one
// entry. The finder returns -1 past the end, which stops the loop; an empty text gives an empty
// list.
QStringList TitleBlock_SplitCharacters(const QString &AText)
{
    QStringList Chars;
    QTextBoundaryFinder Finder(QTextBoundaryFinder::Grapheme, AText);
    qsizetype Start = 0;
    for (qsizetype End = Finder.toNextBoundary(); End > 0; End = Finder.toNextBoundary()) {
        Chars << AText.mid(Start, End - Start);
        Start = End;
    }
    return Chars;
}

// Spreads the text so that it fills AWidth, with APt as its left top. The returned box has the
// width AWidth whatever the text's natural width is, so callers can align by it, but a text wider
// than AWidth draws beyond that box.
TGPRectF TitleBlock_CreatePath_ScatterAlignedText(const QString &AText, TNbx4FontUsage AUsage, const TGPPointF &APt,
    float AWidth, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    TGPGraphicsPath Unused;
    TGPRectF Rect = MusicFont_GetCachedTextPath_AtPos(AUsage, AText, APt, rpLeftTop, Unused, true);
    const float Natural = Rect.Width;
    Rect.Width = AWidth;
    if (bOnlyCalc || AText.isEmpty()) return Rect;

    const QStringList Chars = TitleBlock_SplitCharacters(AText);
    const int32_t n = int32_t(Chars.size());
    // The spare width is shared among the gaps between characters. With AWidth 100, a natural
    // width of 40 and 4 characters, g is 20, and the characters move by 0, 20, 40 and 60. A single
    // character has no gap, which also avoids dividing by zero.
    float g = n > 1 ? (AWidth - Natural) / float(n - 1) : 0.0f;
    if (g < 0.0f) g = 0.0f;
    // With practically nothing to spread, the text is drawn in one piece and centred on the width.
    // This covers a single character, a text that already fills the width and one that is too
    // wide, which then sticks out equally on both sides.
    if (g < 0.1f) {
        MusicFont_GetCachedTextPath_AtPos(
            AUsage, AText, TGPPointF {APt.X + AWidth / 2.0f, APt.Y}, rpMiddleTop, APath, false);
        return Rect;
    }
    // Each character where the text written out puts it, moved on by the spread after each one before
    // it: the step from one character to the next is the distance between their left edges in the
    // text, so a blank keeps its advance although it has no ink.
    std::vector<TRkRange> Ranges;
    int32_t Start = 0;
    for (const QString &Char : Chars) {
        // Ranges count UTF-16 units, as QString::size does, and not characters: a character stored
        // as a surrogate pair takes a range of length 2 and moves the next start by 2.
        Ranges.push_back(TRkRange::Create(Start, int32_t(Char.size())));
        Start += int32_t(Char.size());
    }
    const std::vector<TGPRectF> Boxes
        = TRkGDIPlusText::MeasureStringRanges(GetCurrGraphics().get(), AText, GetFontOfUsage(AUsage), Ranges, APt);
    for (int32_t i = 0; i < n; ++i) {
        const QString &Char = Chars[i];
        // A blank has nothing to draw, but it still counts in n and i, so the characters after it
        // are moved by its gap as well.
        if (ABC_Text_Trim(Char).isEmpty()) continue;
        TGPGraphicsPath Path;
        const TGPPointF At {Boxes[std::size_t(i)].X + float(i) * g, APt.Y};
        MusicFont_GetCachedTextPath_AtPos(AUsage, Char, At, rpLeftTop, Path);
        TRkGDIPlusPath::PathAdd(APath, Path, true, false);
    }
    return Rect;
}

// Stacks the names one line spacing apart, each spread to the same width W: the widest name, or
// AMinWidth if that is larger. The height is the number of names times the spacing, not the height
// of the ink, so labels placed by line number match it.
TGPRectF TitleBlock_CreatePath_MultiLineText(TNbx4FontUsage AUsage, const QStringList &ANames, const TGPPointF &APt,
    float AMinWidth, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const TrecNbx4CachedFontInfoItem *Info = GetFontInfoPtrOfUsage(AUsage);
    const float S = Info ? Info->LineSpacing : 0.0f;
    float W = AMinWidth;
    for (const QString &Name : ANames) {
        TGPGraphicsPath Unused;
        W = std::max(W, MusicFont_GetCachedTextPath_AtPos(AUsage, Name, APt, rpLeftTop, Unused, true).Width);
    }
    const TGPRectF Rect {APt.X, APt.Y, W, float(ANames.size()) * S};
    if (bOnlyCalc) return Rect;
    for (int32_t i = 0; i < int32_t(ANames.size()); ++i) {
        TGPGraphicsPath Line;
        TitleBlock_CreatePath_ScatterAlignedText(
            ANames[i], AUsage, TGPPointF {APt.X, APt.Y + float(i) * S}, W, false, Line);
        TRkGDIPlusPath::PathAdd(APath, Line, true, false);
    }
    return Rect;
}

// ---- The title block of a score -------------------------------------------------------------------

namespace {

// The path and its box moved together. The box moves even without a path, so that a layout that
// only measures puts its boxes where the drawing would.
void MoveWithBox(TGPGraphicsPath &APath, TGPRectF &ABox, float ADx, float ADy)
{
    TRkGDIPlusPath::PathTranslate(APath, ADx, ADy);
    ABox.Offset(ADx, ADy);
}

const QString LabelWordsBy = QString::fromUtf16(u"词");
const QString LabelMusicBy = QString::fromUtf16(u"曲");
const QString LabelSingBy = QString::fromUtf16(u"唱");

TGPGraphics *MeasureGraphics()
{
    return GetCurrGraphics().get();
}

float LineSpacingOf(TNbx4FontUsage AUsage)
{
    const TrecNbx4CachedFontInfoItem *Info = GetFontInfoPtrOfUsage(AUsage);
    return Info ? Info->LineSpacing : 0.0f;
}

// Affects both the line alignments chosen in Initialize_7Items_7Lines and the vertical place of a
// names column in CreatePath_TextItem. It is read from the globals at each call, which is why the
// reuse key has to carry it.
bool NewFileVersion()
{
    return Nbx4Globals().RuntimeOptions.bNewFileVersion;
}

// Both sides must be zero or less: a box with a width but no height still counts as having
// content.
bool IsEmptyRect(const TGPRectF &R)
{
    return R.Width <= 0.0f && R.Height <= 0.0f;
}

void Unite(TGPRectF &ATarget, const TGPRectF &ARect)
{
    // A default box lies at (0, 0), so uniting with it would stretch the result to the origin. An
    // empty box is therefore skipped, and the first box with content replaces an empty target.
    if (IsEmptyRect(ARect)) return;
    if (IsEmptyRect(ATarget)) ATarget = ARect;
    else TGPRectF::Union(ATarget, ATarget, ARect);
}

// The parts of the inside of "{...}" split at commas outside nested braces, trimmed of blanks.
QStringList SplitBracedParts(const QString &AInner)
{
    QStringList Parts;
    int32_t Depth = 0;
    QString Part;
    for (QChar C : AInner) {
        if (C == u'{') ++Depth;
        else if (C == u'}') --Depth;
        // Only a comma at depth 0 separates: "{A,B}x,C" gives "{A,B}x" and "C".
        if (C == u',' && Depth == 0) {
            Parts << ABC_Text_Trim(Part);
            Part.clear();
        } else {
            Part += C;
        }
    }
    // The last part is added even when it is empty, so the result has at least one part and
    // callers may read Parts[0].
    Parts << ABC_Text_Trim(Part);
    return Parts;
}

// The horizontal left of a box of width AWidth.
float AlignedLeft(const TGPRectF &ALayout, TNbx4TitleBlockTextHorzAlign AAlign, float ATextLeft, float AWidth)
{
    switch (AAlign) {
    case tbthaLeft:
        return ALayout.X;
    case tbthaMiddle:
        return ALayout.X + (ALayout.Width - AWidth) / 2.0f;
    case tbthaRight:
        return ALayout.GetRight() - AWidth;
    case tbthaNone:
    default:
        return ALayout.X + ATextLeft;
    }
}

// A CJK title of 2, 3 or 4 characters spreads over a fifth, a quarter or 0.3 of the width; any
// other braced title over a third.
TGPRectF CreateScatterTitle(const TGPRectF &ALayout, const QString &AText, float ALineY, bool bOnlyCalc,
    TGPGraphicsPath &APath)
{
    // Takes off the outer braces by position; the caller has already checked that the text is one
    // braced group.
    QString Inner = ABC_Text_Trim(AText.mid(1, AText.size() - 2));
    float Coef = 0.33f;
    // The loop works on whole code points. One character below U+3000 other than a blank, such as
    // a Latin letter or an ASCII digit, is enough to keep the title at the default share.
    bool bWide = !Inner.isEmpty();
    for (const char32_t C : Inner.toUcs4())
        if (C != u' ' && C < 0x3000) bWide = false;
    if (bWide) {
        // Blanks typed between the characters go before counting, since the spreading makes the
        // gaps itself. Three characters in a layout 1000 wide get w = 250 and start 375 from its
        // left edge.
        Inner.remove(u' ');
        const qsizetype Count = TitleBlock_SplitCharacters(Inner).size();
        if (Count == 2) Coef = 0.2f;
        else if (Count == 3) Coef = 0.25f;
        else if (Count == 4) Coef = 0.3f;
    }
    const float w = Coef * ALayout.Width;
    const TGPPointF P {ALayout.X + (ALayout.Width - w) / 2.0f, ALayout.Y + ALineY};
    return TitleBlock_CreatePath_ScatterAlignedText(Inner, fuTitle, P, w, bOnlyCalc, APath);
}

// Lays out one text item of a line into ARect and, unless bOnlyCalc, APathes.
void CreatePath_TextItem(const TGPRectF &ALayout, const TrecNbx4TitleBlockTextItem &AItem,
    TNbx4TitleBlockTextLineAlign ALineAlign, float ALineY, bool bOnlyCalc, TGPRectF &ARect,
    std::vector<TGPGraphicsPath> &APathes)
{
    ARect = TGPRectF();
    if (AItem.IsEmtpy()) return;
    const float S = LineSpacingOf(AItem.FontUsage);

    // Without a names column, the item's texts are lines of their own, each aligned by itself. An
    // empty text is not drawn but keeps its place, because the offset comes from k.
    if (AItem.IsEmpty_TextChord()) {
        for (size_t k = 0; k < AItem.AfterTextChordArray.size(); ++k) {
            const QString &Text = AItem.AfterTextChordArray[k].Text;
            if (Text.isEmpty()) continue;
            TGPGraphicsPath Path;
            Unite(ARect,
                TitleBlock_CreatePath_SingleLineText(ALayout, Text, AItem.FontUsage, AItem.HorzAlign,
                    AItem.TextLeftWhenHorzAlignIsNone, ALineAlign, ALineY + float(k) * S, bOnlyCalc, Path));
            if (!bOnlyCalc && !Path.IsEmpty()) APathes.push_back(std::move(Path));
        }
        return;
    }

    // The names column at the origin, the labels beside the middle of their lines, then the whole
    // moved into place.
    std::vector<TGPGraphicsPath> Pathes;
    TGPGraphicsPath Names;
    const TGPRectF Block
        = TitleBlock_CreatePath_MultiLineText(AItem.FontUsage, AItem.TextChord, TGPPointF {0, 0}, 0, bOnlyCalc, Names);
    if (!bOnlyCalc) Pathes.push_back(std::move(Names));
    float Right = Block.GetRight();
    for (const TrecNbx4AfterTextChord &Label : AItem.AfterTextChordArray) {
        if (Label.IsEmpty()) continue;
        // The middle of the lines the label belongs to. For a start index of 1, a length of 2 and
        // a spacing of 10, y is 20, halfway down the lines that run from 10 to 30.
        const float y = (float(Label.LineRange.StartIndex) + float(Label.LineRange.Length) / 2.0f) * S;
        TGPGraphicsPath Path;
        const TGPRectF Box = MusicFont_GetCachedTextPath_AtPos(
            AItem.FontUsage, Label.Text, TGPPointF {Block.GetRight() + 2.0f, y}, rpLeftMiddle, Path, bOnlyCalc);
        Right = std::max(Right, Box.GetRight());
        if (!bOnlyCalc) Pathes.push_back(std::move(Path));
    }
    // The width includes the labels, so a right-aligned column ends at the layout's edge with its
    // longest label and not with its names.
    const float Width = Right - Block.X;
    const float Left = AlignedLeft(ALayout, AItem.HorzAlign, AItem.TextLeftWhenHorzAlignIsNone, Width);
    // Without the new file version the column is centred on the line's position whatever
    // ALineAlign says. With it the alignment counts, and all values other than middle and bottom
    // put the top on the position.
    float Top = ALayout.Y + ALineY - Block.Height / 2.0f;
    if (NewFileVersion()) {
        if (ALineAlign == tbtlaMiddle) Top = ALayout.Y + ALineY - Block.Height / 2.0f;
        else if (ALineAlign == tbtlaBottom) Top = ALayout.Y + ALineY - Block.Height;
        else Top = ALayout.Y + ALineY;
    }
    ARect = TGPRectF {Left, Top, Width, Block.Height};
    for (TGPGraphicsPath &P : Pathes) {
        // Names and labels were built around the same block, so one common move keeps each label
        // beside its lines.
        TRkGDIPlusPath::PathTranslate(P, Left - Block.X, Top - Block.Y);
        APathes.push_back(std::move(P));
    }
}

} // namespace

void TrecNbx4AfterTextChord::Initalize(const QString &AText, const TRkRange &ALineRange)
{
    Text = AText;
    LineRange = ALineRange;
}

void TrecNbx4TitleBlockTextItem::SetToDefault_WordsByAndMusicBy()
{
    SetToDefault();
    FontUsage = fuWordsByAndMusicBy;
    HorzAlign = tbthaRight;
}

void TrecNbx4TitleBlockTextItem::Initialize(const QStringList &ATextChord,
    const std::vector<TrecNbx4AfterTextChord> &AAfter, TNbx4FontUsage AUsage, TNbx4TitleBlockTextHorzAlign AAlign)
{
    SetToDefault();
    TextChord = ATextChord;
    AfterTextChordArray = AAfter;
    FontUsage = AUsage;
    HorzAlign = AAlign;
}

// The text is stored as an entry of AfterTextChordArray with no names. CreatePath_TextItem then
// draws it as a plain line and not as a label beside a column.
void TrecNbx4TitleBlockTextItem::Initialize_SingleLineText(
    const QString &AText, TNbx4FontUsage AUsage, TNbx4TitleBlockTextHorzAlign AAlign)
{
    TrecNbx4AfterTextChord Line;
    Line.Initalize(AText, TRkRange::Create(0, 1));
    Initialize(QStringList(), {Line}, AUsage, AAlign);
}

bool TrecNbx4TitleBlockTextItem::IsEmpty_AfterChord() const
{
    for (const TrecNbx4AfterTextChord &A : AfterTextChordArray)
        if (!A.IsEmpty()) return false;
    return true;
}

// Reads the credits. "{A,B}" gives a column with one name per part, while "{{A,B}x,C}" gives the
// first part two names and its own label x. A text that isn't one braced group becomes a single
// right-aligned line.
void TrecNbx4TitleBlockTextItem::Initialize_WordsByAndMusicBy(const QString &AText)
{
    SetToDefault();
    if (AText.isEmpty()) return;
    if (!ABC_Text_IsOneBracedGroup(AText)) {
        Initialize_SingleLineText(AText, fuWordsByAndMusicBy, tbthaRight);
        return;
    }
    const QStringList Parts = SplitBracedParts(AText.mid(1, AText.size() - 2));
    // A group without a separating comma stays a single text and keeps its braces, because
    // TitleBlock_CreatePath_SingleLineText needs them to recognise credits written on several
    // lines.
    if (Parts.size() == 1) {
        Initialize_SingleLineText(AText, fuWordsByAndMusicBy, tbthaRight);
        return;
    }
    // There are three default labels, one for each position, so this check also keeps the index
    // into Defaults within range. With more parts, no names or labels are added.
    if (Parts.size() > 3) return;
    SetToDefault_WordsByAndMusicBy();
    const QString Defaults[3] = {LabelWordsBy, LabelMusicBy, LabelSingBy};
    for (int32_t p = 0; p < int32_t(Parts.size()); ++p) {
        const QString &Part = Parts[p];
        const int32_t First = int32_t(TextChord.size());
        QString Label = Defaults[p];
        int32_t Close = -1;
        if (Part.startsWith(u'{')) {
            int32_t Depth = 0;
            // Finds the brace that closes the group opened at the part's start, so nested braces
            // don't end it early. Close stays -1 when the part doesn't start with a brace or the
            // group isn't closed.
            for (int32_t i = 0; i < int32_t(Part.size()) && Close < 0; ++i) {
                if (Part[i] == u'{') ++Depth;
                else if (Part[i] == u'}' && --Depth == 0) Close = i;
            }
        }
        // A group of names only counts from the first part on; otherwise every part is one name.
        if (Close > 0 && Parts[0].startsWith(u'{')) {
            // In "{A,B}x", Close is 4: the names are cut from "A,B", and the "x" behind the brace
            // replaces the default label.
            for (const QString &Name : Part.mid(1, Close - 1).split(u',')) TextChord << ABC_Text_Trim(Name);
            const QString Written = ABC_Text_Trim(Part.mid(Close + 1));
            if (!Written.isEmpty()) Label = Written;
        } else {
            TextChord << Part;
        }
        TrecNbx4AfterTextChord A;
        // The range covers just the lines this part added. For "{{A,B}x,C}" the first label gets
        // start 0 and length 2, the second start 2 and length 1.
        A.Initalize(Label, TRkRange::Create(First, int32_t(TextChord.size()) - First));
        AfterTextChordArray.push_back(A);
    }
}

void TrecNbx4TitleBlockTextLine::Initialize_OneTextItem(
    TNbx4TitleBlockTextLineAlign AAlign, float AY, const TrecNbx4TitleBlockTextItem &AItem)
{
    LineAlign = AAlign;
    LineAlignY = AY;
    Texts = {AItem};
}

void TrecNbx4TitleBlock::Initialize_7Items_7Lines(const TGPRectF &ALayoutRect, const TrecNbx4SectionTitleBuffer &ABuffer)
{
    // Both tables are indexed by the item type, in the same order as ABCTextArray, LinePosArray
    // and Lines, so a change in the order of the types must be made here too.
    static constexpr TNbx4FontUsage Usages[TitleTextItemCount]
        = {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression};
    static constexpr TNbx4TitleBlockTextHorzAlign Aligns[TitleTextItemCount]
        = {tbthaLeft, tbthaMiddle, tbthaMiddle, tbthaMiddle, tbthaLeft, tbthaRight, tbthaLeft};
    const bool bNew = NewFileVersion();
    LayoutRect = ALayoutRect;
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        TrecNbx4TitleBlockTextItem Item;
        TNbx4TitleBlockTextLineAlign Align = tbtlaTop;
        if (i == tbitWordsByAndMusicBy) {
            Item.Initialize_WordsByAndMusicBy(ABuffer.ABCTextArray[i]);
            if (bNew) Align = tbtlaMiddle;
        } else {
            Item.Initialize_SingleLineText(ABuffer.ABCTextArray[i], Usages[i], Aligns[i]);
            if (bNew && (i == tbitSubTitle || i == tbitKeyAndMeters)) Align = tbtlaMiddle;
        }
        Lines[i].Initialize_OneTextItem(Align, ABuffer.LinePosArray[i], Item);
    }
}

// Builds the text near the origin and then moves path and box into the layout. Two braced forms
// return early with their own placement, the spread title and the credits on several lines; for
// them ALineY is the top and ALineAlign has no effect.
TGPRectF TitleBlock_CreatePath_SingleLineText(const TGPRectF &ALayoutRect, const QString &AText,
    TNbx4FontUsage AUsage, TNbx4TitleBlockTextHorzAlign AAlign, float ATextLeft, TNbx4TitleBlockTextLineAlign ALineAlign,
    float ALineY, bool bOnlyCalc, TGPGraphicsPath &APath)
{
    APath = TGPGraphicsPath();
    const bool bOneGroup = ABC_Text_IsOneBracedGroup(AText);
    if (AUsage == fuTitle && AAlign == tbthaMiddle && bOneGroup)
        return CreateScatterTitle(ALayoutRect, AText, ALineY, bOnlyCalc, APath);

    // Looks for the two characters backslash and n as written in the text, not for a newline
    // character.
    const bool bLineBreaks = AText.contains(QStringLiteral("\\n"));
    TGPRectF Box;
    if (AUsage == fuWordsByAndMusicBy && AAlign == tbthaRight && bOneGroup && bLineBreaks) {
        // Credits on several lines, right-aligned, the top on the line's position.
        const QString Lines = ABC_Text_Unescape(AText.mid(1, AText.size() - 2));
        APath = TRkGDIPlusPath::CreateTextPath_MultiLines(MeasureGraphics(), GetFontOfUsage(AUsage), Lines,
            TGPPointF {0, 0}, 0.0f, StringAlignmentFar, bOnlyCalc, Box);
        MoveWithBox(APath, Box, ALayoutRect.GetRight() - Box.GetRight(), ALayoutRect.Y + ALineY - Box.Y);
        return Box;
    }
    if (bLineBreaks) {
        APath = TRkGDIPlusPath::CreateTextPath_MultiLines(MeasureGraphics(), GetFontOfUsage(AUsage),
            ABC_Text_Unescape(AText), TGPPointF {0, 0}, 0.0f, StringAlignmentNear, bOnlyCalc, Box);
        // Brings the left edge to 0 and the vertical middle to Y = 0. CreatePath_Text_FromABCText
        // also puts its middle line there, so the alignment below can treat both results alike.
        MoveWithBox(APath, Box, -Box.X, -(Box.Y + Box.Height / 2.0f));
    } else {
        CreatePath_Text_FromABCText(AText, TGPPointF {0, 0}, APath, bOnlyCalc, Box, AUsage);
    }
    if (IsEmptyRect(Box)) return Box;
    const float H = Box.Height;
    const float D = Nbx4Globals().DocOptions.GetNormalStyleDigitSize().Height;
    float y = ALayoutRect.Y + ALineY;
    // y is where the middle line goes. For a line at 100, a box height of 20 and a digit height of
    // 12, top gives 110, bottom 90, middle 100, and baseline or descent 94, so that the digits
    // stand on the line.
    switch (ALineAlign) {
    case tbtlaTop:
        y += H / 2.0f;
        break;
    case tbtlaBaseline:
    case tbtlaDescent:
        y -= D / 2.0f;
        break;
    case tbtlaBottom:
        y -= H / 2.0f;
        break;
    case tbtlaMiddle:
    default:
        break;
    }
    // Box.X is taken off because the box need not start at 0. Vertically y is used as it is, since
    // the middle line already lies on 0.
    const float dx = AlignedLeft(ALayoutRect, AAlign, ATextLeft, Box.Width) - Box.X;
    MoveWithBox(APath, Box, dx, y);
    return Box;
}

namespace {

// Does the work without the reuse store. When nothing is left after trimming, the bounds are empty
// and both lists have no entries, so callers must check before indexing them.
void MakeTitleBlockPathes(const TGPRectF &ALayoutRect, const TrecNbx4SectionTitleBuffer &ABuffer, TGPRectF &ABounds,
    TNbx4TitleBlockPathes &APathes, bool bOnlyCalc, std::vector<TGPRectF> &AItemRects)
{
    APathes.clear();
    AItemRects.clear();
    ABounds = TGPRectF {ALayoutRect.X, ALayoutRect.Y, ALayoutRect.Width, 0.0f};
    TrecNbx4SectionTitleBuffer Buffer = ABuffer;
    Buffer.Trim();
    if (Buffer.IsEmpty()) {
        ABounds = TGPRectF();
        return;
    }
    TrecNbx4TitleBlock Block;
    Block.Initialize_7Items_7Lines(ALayoutRect, Buffer);
    AItemRects.assign(TitleTextItemCount, TGPRectF());
    // When only measuring, APathes stays without entries while AItemRects has one per item. The
    // call below therefore picks Unused, and APathes[i] is not evaluated.
    if (!bOnlyCalc) APathes.assign(TitleTextItemCount, {});
    TGPRectF All;
    for (int32_t i = 0; i < TitleTextItemCount; ++i) {
        const TrecNbx4TitleBlockTextLine &Line = Block.Lines[i];
        std::vector<TGPGraphicsPath> Unused;
        for (const TrecNbx4TitleBlockTextItem &Item : Line.Texts) {
            TGPRectF R;
            CreatePath_TextItem(
                ALayoutRect, Item, Line.LineAlign, Line.LineAlignY, bOnlyCalc, R, bOnlyCalc ? Unused : APathes[i]);
            Unite(AItemRects[i], R);
        }
        Unite(All, AItemRects[i]);
    }
    // The height runs from the layout's top to the lowest item, so the space above the first text
    // counts too: a layout at Y 20 with its lowest item ending at 120 gives 100. The width stays
    // that of the layout.
    ABounds.Height = IsEmptyRect(All) ? 0.0f : All.GetBottom() - ALayoutRect.Y;
}

// Everything a title block is made of besides the program-wide inputs that the reuse compares once
// per build: the section's texts and line positions, the layout rectangle, the file-version flag
// that places the lines, and whether there is a graphics to measure with.
struct TTitleBlockReuseKey
{
    TNbx4TitleABCTextArray Texts;
    TNbx4TitleLinePosArray LinePos {};
    float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;
    // Part of the key because a result that was only measured holds no paths and must not answer a
    // request to draw.
    bool bOnlyCalc = false;
    bool bNewFileVersion = false;
    bool bGraphics = false;

    // Compares all members, floats exactly, so a member added to the key takes part in the
    // comparison without further change.
    bool operator==(const TTitleBlockReuseKey &) const = default;
};

struct TTitleBlockReuseKeyHash
{
    std::size_t operator()(const TTitleBlockReuseKey &AKey) const
    {
        // Hashes only some of the members. Equal keys still hash alike, and keys that differ only
        // in line positions, height or the other flags share a hash and are told apart by
        // operator==.
        std::size_t H = qHashMulti(0, AKey.X, AKey.Y, AKey.Width, int(AKey.bOnlyCalc));
        for (const QString &T : AKey.Texts) H = qHashMulti(H, T);
        return H;
    }
};

struct TTitleBlockReuseValue
{
    TGPRectF Bounds;
    TNbx4TitleBlockPathes Pathes;
    std::vector<TGPRectF> ItemRects;
};

TNbx4SymbolReuseStore<TTitleBlockReuseKey, TTitleBlockReuseValue, TTitleBlockReuseKeyHash, 64> &TitleBlockReuse()
{
    // One store shared by all calls, created at the first use.
    static TNbx4SymbolReuseStore<TTitleBlockReuseKey, TTitleBlockReuseValue, TTitleBlockReuseKeyHash, 64> Store;
    return Store;
}

} // namespace

// Inside a build, a title block of the same section and layout as an earlier build's takes that
// build's paths, bounds and item rectangles.
void TitleBlock_CreatePathes(const TGPRectF &ALayoutRect, const TrecNbx4SectionTitleBuffer &ABuffer,
    TGPRectF &ABounds, TNbx4TitleBlockPathes &APathes, bool bOnlyCalc, std::vector<TGPRectF> &AItemRects)
{
    if (!TNbx4SymbolReuse::IsActive()) {
        MakeTitleBlockPathes(ALayoutRect, ABuffer, ABounds, APathes, bOnlyCalc, AItemRects);
        return;
    }
    // The values are matched to the members by position. The neighbouring floats and flags have
    // the same types, so a swapped pair would compile and give wrong matches.
    TTitleBlockReuseKey Key {ABuffer.ABCTextArray, ABuffer.LinePosArray, ALayoutRect.X, ALayoutRect.Y, ALayoutRect.Width,
        ALayoutRect.Height, bOnlyCalc, NewFileVersion(), MeasureGraphics() != nullptr};
    if (const TTitleBlockReuseValue *Kept = TitleBlockReuse().Find(Key)) {
        ABounds = Kept->Bounds;
        APathes = Kept->Pathes;
        AItemRects = Kept->ItemRects;
        return;
    }
    MakeTitleBlockPathes(ALayoutRect, ABuffer, ABounds, APathes, bOnlyCalc, AItemRects);
    // Added only after the outputs are complete. The key is moved here because it is not needed
    // any more.
    TitleBlockReuse().Add(std::move(Key), TTitleBlockReuseValue {ABounds, APathes, AItemRects});
}

// Lays out one text as if it were the whole title block of the document's layout, then moves the
// result so that the left top of its box lies on APt.
void TitleBlock_CreatePath_SingleItem(TNbx4SectionTitleItemType AType, const QString &AText, const TGPPointF &APt,
    TGPGraphicsPath &APath, bool bOnlyCalc, TGPRectF &ARect)
{
    APath = TGPGraphicsPath();
    ARect = TGPRectF();
    // Types from tbitLinePos on are not texts and have no entry in the lists indexed by AType
    // below.
    if (AType >= tbitLinePos || ABC_Text_Trim(AText).isEmpty()) return;
    TrecNbx4SectionTitleBuffer Buffer;
    Buffer.InitializeToSingleItem(AType, AText);
    const TGPRectF Layout
        = Nbx4Globals().DocOptions.GetLayoutRectForTitleBlock(Nbx4Globals().AppOptions.General.GapForTitleBlock);
    TGPRectF Bounds;
    TNbx4TitleBlockPathes Pathes;
    std::vector<TGPRectF> Rects;
    TitleBlock_CreatePathes(Layout, Buffer, Bounds, Pathes, bOnlyCalc, Rects);
    if (Rects.empty()) return;
    ARect = Rects[AType];
    // The distance is taken before ARect moves, because the path needs the same one. A box at (40,
    // 10) and APt at (100, 100) give 60 and 90.
    const float dx = APt.X - ARect.X;
    const float dy = APt.Y - ARect.Y;
    ARect.Offset(dx, dy);
    // Has to come before the loop: a measuring call leaves Pathes without entries, so
    // Pathes[AType] would be out of range.
    if (bOnlyCalc) return;
    for (const TGPGraphicsPath &P : Pathes[AType]) TRkGDIPlusPath::PathAdd(APath, P, true, false);
    TRkGDIPlusPath::PathTranslate(APath, dx, dy);
}
