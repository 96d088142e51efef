#pragma once
// Measuring and drawing strings anchored at a point. Every measurement and text path of the
// program uses one cached typographic string format, so that boxes hug the text (the layout rules
// are in Nbx4.GDIPlus.StringFormat.h).

#include "Nbx4.GDIPlus.Graphics.h"

#include "MyUtils.Range.h"

#include <QPainter>

// The anchor of a text box on a point. Baseline: the top of the box plus the font's Windows
// ascent; Descent: the baseline plus its Windows descent.
enum TTextRectPos : uint8_t
{
    rpLeftTop,
    rpMiddleTop,
    rpRightTop,
    rpLeftMiddle,
    rpMiddleMiddle,
    rpRightMiddle,
    rpLeftBottom,
    rpMiddleBottom,
    rpRightBottom,
    rpLeftBaseline,
    rpMiddleBaseline,
    rpRightBaseline,
    rpLeftDescent,
    rpMiddleDescent,
    rpRightDescent
};

// Where an anchor puts the left-top of a box of that width and height, relative to the anchor point;
// the ascent and descent place the baseline and the descent line.
TGPPointF TextRectPos_AnchorOffset(TTextRectPos APos, float AWidth, float AHeight, float AAscent, float ADescent);

class TRkGDIPlusText
{
public:
    // The cached generic-typographic format (GUI thread only; MeasureStringRange sets its ranges).
    static TGPStringFormat &StringFormatGenericTypographic();

    // The box of the text laid out from its left-top point; all zero without graphics or font.
    static TGPRectF MeasureStringAtLT(
        TGPGraphics *AGraphics, const QString &AText, const TGPPointF &APt, const IGPFont &AFont);
    static float GetStringWidth(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont);
    // The box placed so that its anchor lies on the point; all zero without graphics or font, or
    // when the graphics' page unit is not the font's unit. The family gives the ascent and descent
    // (the font's own when null).
    static TGPRectF MeasureStringAtPos(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont,
        const IGPFontFamily &AFamily, TTextRectPos APos, const TGPPointF &APt);
    // The box of the characters of a range of the text laid out from the point (em dashes measured
    // at full width); all zero for an empty text or an invalid, empty or overlong range.
    static TGPRectF MeasureStringRange(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont,
        const TRkRange &ARange, const TGPPointF &APt);
    // The boxes of several ranges of the text in one layout from the point, as the text is drawn;
    // all zero without graphics or font, and for an empty or invalid range.
    static std::vector<TGPRectF> MeasureStringRanges(TGPGraphics *AGraphics, const QString &AText,
        const IGPFont &AFont, const std::vector<TRkRange> &ARanges, const TGPPointF &APt);

    // Draws the text from its left-top point in a solid colour; with bBounds also its box and two
    // lines at the baseline and at the descent line, with the test pen.
    static void DrawStringAtLT(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont, const TGPPointF &APt,
        TGPColor AColor, bool bBounds);
    // Draws on a painter of the window library, in its current font, from a left-top pixel point.
    static void DrawStringAtLT_FromVcl(QPainter *ACanvas, TGPColor AColor, const QPoint &APt, const QString &AText);
};
