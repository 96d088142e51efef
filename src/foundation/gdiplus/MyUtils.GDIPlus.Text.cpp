/*
 * Measures strings, places their boxes by an anchor and draws them, with one cached format shared
 * by all of it. MeasureStringAtLT gives the basic box, which GetStringWidth reads and
 * MeasureStringAtPos shifts by TextRectPos_AnchorOffset. The two range methods write their ranges
 * into the shared format right before measuring, so it must not be used from two threads at once.
 */
#include "MyUtils.GDIPlus.Text.h"

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Test.h"

TGPStringFormat &TRkGDIPlusText::StringFormatGenericTypographic()
{
    // Created at the first call and handed out by reference, so a change made by one caller is
    // seen by the others.
    static TGPStringFormat Format = TGPStringFormat::GenericTypographic();
    return Format;
}

TGPRectF TRkGDIPlusText::MeasureStringAtLT(
    TGPGraphics *AGraphics, const QString &AText, const TGPPointF &APt, const IGPFont &AFont)
{
    if (!AGraphics || !AFont) return TGPRectF {};
    return AGraphics->MeasureString(AText, AFont.get(), APt, StringFormatGenericTypographic());
}

float TRkGDIPlusText::GetStringWidth(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont)
{
    return MeasureStringAtLT(AGraphics, AText, TGPPointF {}, AFont).Width;
}

// The first switch picks the column, the second the row. rpMiddleBaseline with width 40 and ascent
// 9 gives (-20, -9): the box starts left of and above the point, and its baseline passes through
// it. Left and top anchors need no shift.
TGPPointF TextRectPos_AnchorOffset(TTextRectPos APos, float AWidth, float AHeight, float AAscent, float ADescent)
{
    TGPPointF R;
    switch (APos) {
    case rpMiddleTop:
    case rpMiddleMiddle:
    case rpMiddleBottom:
    case rpMiddleBaseline:
    case rpMiddleDescent:
        R.X = -AWidth / 2;
        break;
    case rpRightTop:
    case rpRightMiddle:
    case rpRightBottom:
    case rpRightBaseline:
    case rpRightDescent:
        R.X = -AWidth;
        break;
    default:
        break;
    }
    switch (APos) {
    case rpLeftMiddle:
    case rpMiddleMiddle:
    case rpRightMiddle:
        R.Y = -AHeight / 2;
        break;
    case rpLeftBottom:
    case rpMiddleBottom:
    case rpRightBottom:
        R.Y = -AHeight;
        break;
    case rpLeftBaseline:
    case rpMiddleBaseline:
    case rpRightBaseline:
        R.Y = -AAscent;
        break;
    case rpLeftDescent:
    case rpMiddleDescent:
    case rpRightDescent:
        R.Y = -(AAscent + ADescent);
        break;
    default:
        break;
    }
    return R;
}

TGPRectF TRkGDIPlusText::MeasureStringAtPos(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont,
    const IGPFontFamily &AFamily, TTextRectPos APos, const TGPPointF &APt)
{
    // Ascent and descent are combined with the measured box below, which only makes sense when
    // font and page use the same unit.
    if (!AGraphics || !AFont || AGraphics->GetPageUnit() != AFont->GetUnit()) return TGPRectF {};
    float Ascent = 0, Descent = 0, LineSpacing = 0, SizePerDesignUnit = 0;
    TRkGDIPlusFont::GetFontMetrics(AFont, Ascent, Descent, LineSpacing, SizePerDesignUnit, AFamily);
    TGPRectF Box = MeasureStringAtLT(AGraphics, AText, APt, AFont);
    const TGPPointF Offset = TextRectPos_AnchorOffset(APos, Box.Width, Box.Height, Ascent, Descent);
    Box.Offset(Offset.X, Offset.Y);
    return Box;
}

TGPRectF TRkGDIPlusText::MeasureStringRange(
    TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont, const TRkRange &ARange, const TGPPointF &APt)
{
    // The end index is itself part of the range: in a text of five characters 4 is accepted and 5
    // is not.
    if (!AGraphics || !AFont || AText.isEmpty() || ARange.IsInvalidOrEmpty() || ARange.GetEndIndex() >= AText.size())
        return TGPRectF {};
    // Em dashes take the width of a full-width ideograph.
    QString Text = AText;
    // One character replaces one character, so the indices of the range still fit.
    Text.replace(QChar(0x2014), QChar(0x6211));
    TGPStringFormat &Format = StringFormatGenericTypographic();
    Format.SetMeasurableCharacterRanges({ARange});
    // The large layout box leaves room for the text, so that ordinary strings are not wrapped.
    const std::vector<TGPRectF> Boxes
        = AGraphics->MeasureCharacterRanges(Text, AFont.get(), TGPRectF {APt.X, APt.Y, 10000, 10000}, Format);
    return Boxes.empty() ? TGPRectF {} : Boxes.front();
}

std::vector<TGPRectF> TRkGDIPlusText::MeasureStringRanges(TGPGraphics *AGraphics, const QString &AText,
    const IGPFont &AFont, const std::vector<TRkRange> &ARanges, const TGPPointF &APt)
{
    // One box for each range asked for, zero until measured, so the result lines up with ARanges
    // even when ranges are skipped.
    std::vector<TGPRectF> Boxes(ARanges.size());
    std::vector<TRkRange> Valid;
    std::vector<std::size_t> Places;
    // Places remembers where each valid range came from: with a valid, an empty and a valid range
    // it holds 0 and 2, and box 1 stays zero.
    for (std::size_t i = 0; i < ARanges.size(); ++i)
        if (!ARanges[i].IsInvalidOrEmpty() && ARanges[i].GetEndIndex() < AText.size()) {
            Valid.push_back(ARanges[i]);
            Places.push_back(i);
        }
    if (!AGraphics || !AFont || Valid.empty()) return Boxes;
    TGPStringFormat &Format = StringFormatGenericTypographic();
    Format.SetMeasurableCharacterRanges(Valid);
    // Measures the text unchanged, so em dashes keep their own width here, unlike in
    // MeasureStringRange.
    const std::vector<TGPRectF> Measured
        = AGraphics->MeasureCharacterRanges(AText, AFont.get(), TGPRectF {APt.X, APt.Y, 10000, 10000}, Format);
    for (std::size_t i = 0; i < Measured.size() && i < Places.size(); ++i) Boxes[Places[i]] = Measured[i];
    return Boxes;
}

void TRkGDIPlusText::DrawStringAtLT(TGPGraphics *AGraphics, const QString &AText, const IGPFont &AFont,
    const TGPPointF &APt, TGPColor AColor, bool bBounds)
{
    if (!AGraphics || !AFont) return;
    AGraphics->DrawString(AText, AFont.get(), APt, StringFormatGenericTypographic(), TGPBrush(AColor));
    if (!bBounds) return;
    const TGPRectF Box = MeasureStringAtLT(AGraphics, AText, APt, AFont);
    const float Ascent = TRkGDIPlusFont::GetFontMetrics_WinAscent(AFont);
    const float Descent = TRkGDIPlusFont::GetFontMetrics_WinDescent(AFont);
    TRkGDIPlusTest::DrawTestRectangle(AGraphics, Box);
    // The two lines stick out by 5 units on either side, which sets them apart from the edges of
    // the box.
    const float Left = Box.GetLeft() - 5, Right = Box.GetRight() + 5;
    TRkGDIPlusTest::DrawTestLine(AGraphics, TGPPointF {Left, Box.Y + Ascent}, TGPPointF {Right, Box.Y + Ascent});
    TRkGDIPlusTest::DrawTestLine(
        AGraphics, TGPPointF {Left, Box.Y + Ascent + Descent}, TGPPointF {Right, Box.Y + Ascent + Descent});
}

void TRkGDIPlusText::DrawStringAtLT_FromVcl(QPainter *ACanvas, TGPColor AColor, const QPoint &APt, const QString &AText)
{
    if (!ACanvas) return;
    TGPGraphics Graphics(ACanvas);
    Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    // With pixels as the page unit the integer point can be used as it is.
    Graphics.SetPageUnit(UnitPixel);
    const IGPFont Font = TRkGDIPlusFont::CreateGDIPLusFontFromGDIFont(ACanvas->font());
    Graphics.DrawString(AText, Font.get(), TGPPointF {float(APt.x()), float(APt.y())}, StringFormatGenericTypographic(),
        TGPBrush(AColor));
}
