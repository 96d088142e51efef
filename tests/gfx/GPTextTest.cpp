// How text is measured and laid out. Layout depends on these rules everywhere:
// - the box hugs the advances (no padding) and is one line spacing high per line;
// - trailing blanks are not counted, leading ones are; an empty text has an empty box;
// - the baseline lies at the top plus the Windows ascent;
// - the result is the same on every device and scales exactly with the size.

#include "MyUtils.GDIPlus.Path.h"
#include "MyUtils.GDIPlus.Text.h"
#include "Nbx4.GDIPlus.TextLayout.h"

#include "GfxTestSupport.h"

#include <gtest/gtest.h>

namespace GPTextTest_cpp {

namespace {

constexpr float Size = 10.0f; // mm
constexpr float LineSpacing = 2384 * Size / 2048;
constexpr float Ascent = 1901 * Size / 2048;
constexpr float Descent = 483 * Size / 2048;

class GPTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Family = LoadPinnedFamily(Collection);
        ASSERT_TRUE(Family);
        Font = TGPFont::Create(Family, Size, FontStyleRegular, UnitMillimeter);
        Graphics.SetPageUnit(UnitMillimeter);
    }
    TGPRectF Measure(const QString &AText, const TGPPointF &APt = TGPPointF {})
    {
        return TRkGDIPlusText::MeasureStringAtLT(&Graphics, AText, APt, Font);
    }

    TGPPrivateFontCollection Collection;
    IGPFontFamily Family;
    IGPFont Font;
    TGPGraphics Graphics; // no device: measuring only
};

} // namespace

TEST_F(GPTextTest, BoxIsTheAdvancesOneLineSpacingHigh)
{
    const TGPRectF A = Measure(QStringLiteral("A"), TGPPointF {3, 4});
    EXPECT_FLOAT_EQ(A.X, 3);
    EXPECT_FLOAT_EQ(A.Y, 4);
    EXPECT_NEAR(A.Height, LineSpacing, 1e-4);
    EXPECT_NEAR(A.Width, 1401 * Size / 2048, 1e-3); // the advance of "A" in DejaVu Sans
    const TGPRectF AB = Measure(QStringLiteral("AB"));
    EXPECT_NEAR(AB.Width, A.Width + Measure(QStringLiteral("B")).Width, 1e-4); // no kerning, no padding
}

TEST_F(GPTextTest, TrailingBlanksAreNotCountedLeadingOnesAre)
{
    const float W = Measure(QStringLiteral("A")).Width;
    EXPECT_FLOAT_EQ(Measure(QStringLiteral("A  ")).Width, W);
    EXPECT_GT(Measure(QStringLiteral(" A")).Width, W);
    const TGPRectF Blanks = Measure(QStringLiteral("   "));
    EXPECT_EQ(Blanks.Width, 0);
    EXPECT_NEAR(Blanks.Height, LineSpacing, 1e-4);
    const TGPRectF Empty = Measure(QString());
    EXPECT_EQ(Empty.Width, 0);
    EXPECT_EQ(Empty.Height, 0);
}

TEST_F(GPTextTest, LinesBreakAtLineBreaks)
{
    for (const QString &Text : {QStringLiteral("AA\nA"), QStringLiteral("AA\r\nA"), QStringLiteral("AA\rA")}) {
        const TGPRectF Box = Measure(Text);
        EXPECT_NEAR(Box.Height, 2 * LineSpacing, 1e-4);
        EXPECT_NEAR(Box.Width, Measure(QStringLiteral("AA")).Width, 1e-4);
    }
}

TEST_F(GPTextTest, BaselineIsTopPlusWindowsAscent)
{
    // "x" sits on the baseline: the bottom of its outline is the baseline.
    const TGPGraphicsPath X = TRkGDIPlusPath::CreateTextPath_AtLT(Font, QStringLiteral("x"), TGPPointF {0, 2});
    EXPECT_NEAR(X.GetBounds().GetBottom(), 2 + Ascent, 1e-3);
    // Every glyph's ink lies inside the box horizontally.
    const TGPRectF Box = Measure(QStringLiteral("x"), TGPPointF {0, 2});
    EXPECT_GE(X.GetBounds().GetLeft(), Box.GetLeft());
    EXPECT_LE(X.GetBounds().GetRight(), Box.GetRight());
}

TEST_F(GPTextTest, SameOnEveryDeviceAndExactlyScalable)
{
    const QString Text = QStringLiteral("Numbrix 1234");
    const TGPRectF Here = Measure(Text);
    for (float Dpi : {72.0f, 96.0f, 300.0f, 600.0f}) {
        QImage Image(20, 20, QImage::Format_ARGB32);
        Image.setDotsPerMeterX(int(Dpi / 0.0254));
        Image.setDotsPerMeterY(int(Dpi / 0.0254));
        TGPGraphics OnImage(&Image);
        OnImage.SetPageUnit(UnitMillimeter);
        const TGPRectF There = TRkGDIPlusText::MeasureStringAtLT(&OnImage, Text, TGPPointF {}, Font);
        EXPECT_FLOAT_EQ(There.Width, Here.Width) << Dpi;
        EXPECT_FLOAT_EQ(There.Height, Here.Height) << Dpi;
    }
    const IGPFont Double = TGPFont::Create(Family, 2 * Size, FontStyleRegular, UnitMillimeter);
    EXPECT_NEAR(TRkGDIPlusText::GetStringWidth(&Graphics, Text, Double), 2 * Here.Width, 1e-4);
    const TGPRectF Ink = TRkGDIPlusPath::CreateTextPath_AtLT(Font, Text, TGPPointF {}).GetBounds();
    const TGPRectF Ink2 = TRkGDIPlusPath::CreateTextPath_AtLT(Double, Text, TGPPointF {}).GetBounds();
    EXPECT_NEAR(Ink2.Width, 2 * Ink.Width, 1e-3);
    EXPECT_NEAR(Ink2.Y, 2 * Ink.Y, 1e-3);
}

TEST_F(GPTextTest, FontSizeFollowsThePageUnit)
{
    // A 10 mm font measured on a graphics in points is 28.35 points high per line spacing ratio.
    TGPGraphics InPoints;
    InPoints.SetPageUnit(UnitPoint);
    const TGPRectF Box = InPoints.MeasureString(QStringLiteral("A"), Font.get(), TGPPointF {}, TGPStringFormat());
    EXPECT_NEAR(Box.Height, LineSpacing / 25.4 * 72, 1e-3);
    // Page scale: the font keeps its physical size, so world units shrink it.
    TGPGraphics Scaled;
    Scaled.SetPageUnit(UnitMillimeter);
    Scaled.SetPageScale(2);
    EXPECT_NEAR(Scaled.MeasureString(QStringLiteral("A"), Font.get(), TGPPointF {}, TGPStringFormat()).Height,
        LineSpacing / 2, 1e-4);
}

TEST_F(GPTextTest, AnchorsPlaceTheBoxOnThePoint)
{
    const TGPPointF Pt {10, 20};
    const TGPRectF Box = Measure(QStringLiteral("Ag"), Pt);
    const float W = Box.Width, H = Box.Height;
    struct TCase
    {
        TTextRectPos Pos;
        float Left, Top;
    };
    const TCase Cases[] = {
        {rpLeftTop, 10, 20},
        {rpMiddleTop, 10 - W / 2, 20},
        {rpRightTop, 10 - W, 20},
        {rpLeftMiddle, 10, 20 - H / 2},
        {rpMiddleMiddle, 10 - W / 2, 20 - H / 2},
        {rpRightMiddle, 10 - W, 20 - H / 2},
        {rpLeftBottom, 10, 20 - H},
        {rpMiddleBottom, 10 - W / 2, 20 - H},
        {rpRightBottom, 10 - W, 20 - H},
        {rpLeftBaseline, 10, 20 - Ascent},
        {rpMiddleBaseline, 10 - W / 2, 20 - Ascent},
        {rpRightBaseline, 10 - W, 20 - Ascent},
        {rpLeftDescent, 10, 20 - Ascent - Descent},
        {rpMiddleDescent, 10 - W / 2, 20 - Ascent - Descent},
        {rpRightDescent, 10 - W, 20 - Ascent - Descent},
    };
    for (const TCase &C : Cases) {
        const TGPRectF R
            = TRkGDIPlusText::MeasureStringAtPos(&Graphics, QStringLiteral("Ag"), Font, nullptr, C.Pos, Pt);
        ExpectRectNear(R, TGPRectF {C.Left, C.Top, W, H}, 1e-4f);
    }
    // A graphics in another unit than the font measures nothing.
    TGPGraphics Pixels;
    EXPECT_TRUE(TRkGDIPlusText::MeasureStringAtPos(&Pixels, QStringLiteral("Ag"), Font, nullptr, rpLeftTop, Pt)
                    .Equals(TGPRectF {}));
    EXPECT_TRUE(TRkGDIPlusText::MeasureStringAtPos(nullptr, QStringLiteral("Ag"), Font, nullptr, rpLeftTop, Pt)
                    .Equals(TGPRectF {}));
}

TEST_F(GPTextTest, TextPathStartsAtTheAnchoredBox)
{
    const TGPRectF Box = TRkGDIPlusText::MeasureStringAtPos(
        &Graphics, QStringLiteral("H"), Font, nullptr, rpMiddleBaseline, TGPPointF {50, 50});
    const TGPGraphicsPath Path
        = TRkGDIPlusPath::CreateTextPath(&Graphics, Font, QStringLiteral("H"), TGPPointF {50, 50}, rpMiddleBaseline);
    EXPECT_NEAR(Path.GetBounds().GetBottom(), 50, 1e-3); // "H" stands on the baseline
    EXPECT_GT(Path.GetBounds().GetLeft(), Box.GetLeft());
    EXPECT_LT(Path.GetBounds().GetRight(), Box.GetRight());
}

TEST_F(GPTextTest, RangesOfCharacters)
{
    const QString Text = QStringLiteral("abcd");
    const float WA = Measure(QStringLiteral("a")).Width;
    const float WBC = Measure(QStringLiteral("bc")).Width;
    const TGPRectF R
        = TRkGDIPlusText::MeasureStringRange(&Graphics, Text, Font, TRkRange::Create(1, 2), TGPPointF {5, 6});
    ExpectRectNear(R, TGPRectF {5 + WA, 6, WBC, LineSpacing}, 1e-4f);
    // The last index must lie below the text's length; empty and invalid ranges measure nothing.
    for (const TRkRange &Bad : {TRkRange::Create(2, 3), TRkRange::Create(1, 0), TRkRange::Create(-1, 2)})
        EXPECT_TRUE(TRkGDIPlusText::MeasureStringRange(&Graphics, Text, Font, Bad, TGPPointF {}).Equals(TGPRectF {}));
    EXPECT_TRUE(TRkGDIPlusText::MeasureStringRange(&Graphics, QString(), Font, TRkRange::Create(0, 1), TGPPointF {})
                    .Equals(TGPRectF {}));
}

TEST_F(GPTextTest, EmDashIsMeasuredAtFullWidth)
{
    const IGPFont Installed = TGPFont::Create(QStringLiteral("DejaVu Sans"), Size, FontStyleRegular, UnitMillimeter);
    if (!Installed || !TGPFontFamily::IsInstalled(QStringLiteral("Noto Sans CJK SC")))
        GTEST_SKIP() << "DejaVu Sans and Noto Sans CJK SC are needed";
    const TGPRectF Dash = TRkGDIPlusText::MeasureStringRange(
        &Graphics, QStringLiteral("a\u2014b"), Installed, TRkRange::Create(1, 1), TGPPointF {});
    EXPECT_NEAR(Dash.Width, TRkGDIPlusText::GetStringWidth(&Graphics, QStringLiteral("我"), Installed), 1e-4);
    EXPECT_NEAR(Dash.Width, Size, 1e-3); // a full-width ideograph is one em wide
}

TEST_F(GPTextTest, MultiLineTextWrapsAndAligns)
{
    const float WordWidth = Measure(QStringLiteral("AAAA")).Width;
    TGPRectF Bounds;
    const TGPGraphicsPath Path = TRkGDIPlusPath::CreateTextPath_MultiLines(&Graphics, Font,
        QStringLiteral("AAAA AA AAAA"), TGPPointF {1, 2}, WordWidth * 1.2f, StringAlignmentCenter, false, Bounds);
    EXPECT_FLOAT_EQ(Bounds.X, 1);
    EXPECT_FLOAT_EQ(Bounds.Y, 2);
    EXPECT_NEAR(Bounds.Width, WordWidth, 1e-4);
    EXPECT_NEAR(Bounds.Height, 3 * LineSpacing, 1e-3);
    const TGPRectF Ink = Path.GetBounds();
    EXPECT_GE(Ink.GetLeft(), Bounds.GetLeft() - 0.5f);
    EXPECT_LE(Ink.GetRight(), Bounds.GetRight() + 0.5f);
    // A short line is centred within the layout width.
    TGPStringFormat Centred;
    Centred.SetAlignment(StringAlignmentCenter);
    Centred.SetMeasurableCharacterRanges({TRkRange::Create(5, 2)});
    const std::vector<TGPRectF> Ranges = Graphics.MeasureCharacterRanges(
        QStringLiteral("AAAA\nAA"), Font.get(), TGPRectF {0, 0, WordWidth, 0}, Centred);
    ASSERT_EQ(Ranges.size(), 1u);
    const float ShortWidth = Measure(QStringLiteral("AA")).Width;
    ExpectRectNear(
        Ranges.front(), TGPRectF {(WordWidth - ShortWidth) / 2, LineSpacing, ShortWidth, LineSpacing}, 1e-4f);
    TGPRectF Only;
    EXPECT_TRUE(TRkGDIPlusPath::CreateTextPath_MultiLines(
        &Graphics, Font, QStringLiteral("AA"), TGPPointF {}, 100, StringAlignmentCenter, true, Only)
                    .IsEmpty());
    EXPECT_NEAR(Only.Width, ShortWidth, 1e-4);
    // A word wider than the layout is cut between characters.
    TRkGDIPlusPath::CreateTextPath_MultiLines(
        &Graphics, Font, QStringLiteral("AAAA"), TGPPointF {}, WordWidth / 2, StringAlignmentNear, true, Only);
    EXPECT_NEAR(Only.Height, 2 * LineSpacing, 1e-3);
}

TEST_F(GPTextTest, UnderlineAddsABarBelowTheBaseline)
{
    const IGPFont Underlined = TGPFont::Create(Family, Size, FontStyleUnderline, UnitMillimeter);
    const TGPRectF Plain = TRkGDIPlusPath::CreateTextPath_AtLT(Font, QStringLiteral("AA"), TGPPointF {}).GetBounds();
    const TGPRectF Bar
        = TRkGDIPlusPath::CreateTextPath_AtLT(Underlined, QStringLiteral("AA"), TGPPointF {}).GetBounds();
    EXPECT_GT(Bar.GetBottom(), Plain.GetBottom());
    EXPECT_LT(Bar.GetBottom(), Ascent + Descent);
}

// Measured boxes (of the text and of character ranges) are kept for texts measured again: a kept
// box equals a new layout's, for every format, size, origin, range and family, and a font that
// changes is measured anew.
TEST_F(GPTextTest, MeasuredAgainEqualsAFreshLayout)
{
    TGPStringFormat Centred;
    Centred.SetAlignment(StringAlignmentCenter);
    const struct
    {
        QString Text;
        TGPRectF Rect;
        const TGPStringFormat *Format;
    } Cases[] = {
        {QStringLiteral("我们 Twin-"), TGPRectF {}, &TRkGDIPlusText::StringFormatGenericTypographic()},
        {QStringLiteral("我们 Twin-"), TGPRectF {1.5f, 2.0f, 0, 0}, &TRkGDIPlusText::StringFormatGenericTypographic()},
        {QStringLiteral("wrap me here"), TGPRectF {0, 0, 12.0f, 0}, &Centred},
        {QStringLiteral("wrap me here"), TGPRectF {0, 0, 30.0f, 0}, &Centred},
    };
    const IGPFont Bold = TGPFont::Create(Family, Size, FontStyleBold, UnitMillimeter);
    const IGPFont Small = TGPFont::Create(Family, Size / 3, FontStyleRegular, UnitMillimeter);
    for (const auto &C : Cases)
        for (const IGPFont &F : {Font, Bold, Small}) {
            const TGPRectF Fresh
                = TGPTextLayout(C.Text, *F->GetFamily(), F->GetStyle(), F->GetSize(), *C.Format, C.Rect).GetBounds();
            const TGPTextLayout Layout(C.Text, *F->GetFamily(), F->GetStyle(), F->GetSize(), *C.Format, C.Rect);
            const std::vector<TRkRange> Ranges {TRkRange::Create(0, 1), TRkRange::Create(2, 3)};
            TGPStringFormat WithRanges = *C.Format;
            for (int Pass = 0; Pass < 2; ++Pass) {
                const TGPRectF Box = Graphics.MeasureString(C.Text, F.get(), C.Rect, *C.Format);
                EXPECT_EQ(Box.X, Fresh.X) << C.Text.toStdString() << Pass;
                EXPECT_EQ(Box.Y, Fresh.Y);
                EXPECT_EQ(Box.Width, Fresh.Width);
                EXPECT_EQ(Box.Height, Fresh.Height);
                // Each range alone and both together.
                for (const std::vector<TRkRange> &Asked : {std::vector<TRkRange> {Ranges[1]}, Ranges}) {
                    WithRanges.SetMeasurableCharacterRanges(Asked);
                    const std::vector<TGPRectF> Boxes
                        = Graphics.MeasureCharacterRanges(C.Text, F.get(), C.Rect, WithRanges);
                    ASSERT_EQ(Boxes.size(), Asked.size());
                    for (std::size_t k = 0; k < Asked.size(); ++k)
                        EXPECT_TRUE(Boxes[k].Equals(Layout.GetRangeBounds(Asked[k]))) << k;
                }
            }
        }
    // A face added to the family for a style that was drawn from another face so far is measured anew.
    TGPPrivateFontCollection Growing;
    const IGPFontFamily Sans = LoadPinnedFamily(Growing);
    ASSERT_TRUE(Sans);
    const IGPFont SansBold = TGPFont::Create(Sans, Size, FontStyleBold, UnitMillimeter);
    const QString Word = QStringLiteral("Numbrix");
    const float BorrowedWidth = TRkGDIPlusText::GetStringWidth(&Graphics, Word, SansBold);
    EXPECT_EQ(BorrowedWidth, Measure(Word).Width);
    QFile BoldFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    if (BoldFile.open(QIODevice::ReadOnly)) {
        ASSERT_EQ(Growing.AddMemoryFont(BoldFile.readAll()), Sans);
        const float OwnWidth = TRkGDIPlusText::GetStringWidth(&Graphics, Word, SansBold);
        EXPECT_GT(OwnWidth, BorrowedWidth);
        EXPECT_EQ(OwnWidth,
            TGPTextLayout(
                Word, *Sans, FontStyleBold, Size, TRkGDIPlusText::StringFormatGenericTypographic(), TGPRectF {})
                .GetBounds()
                .Width);
    }
    // A family loaded anew in another size is measured in its own size, and the first one's boxes stay.
    const QString Text = QStringLiteral("AB");
    const TGPRectF First = Measure(Text);
    TGPPrivateFontCollection Other;
    const IGPFontFamily Again = LoadPinnedFamily(Other);
    ASSERT_TRUE(Again);
    const IGPFont Wide = TGPFont::Create(Again, 2 * Size, FontStyleRegular, UnitMillimeter);
    EXPECT_NEAR(TRkGDIPlusText::MeasureStringAtLT(&Graphics, Text, TGPPointF {}, Wide).Width, 2 * First.Width, 1e-4);
    EXPECT_EQ(Measure(Text).Width, First.Width);
}

} // namespace GPTextTest_cpp
