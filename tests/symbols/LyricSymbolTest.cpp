// The lyric symbol: where the parts of a syllable stand, its fonts, compression, scale and the
// extension lines under held characters; and a picture of syllables for looking at.

#include "MyUtils.GDIPlus.Font.h"
#include "MyUtils.GDIPlus.Text.h"
#include "MyUtils.GDIPlus.Transform.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Symbol.Common.AttachBuffer.h"
#include "Nbx4.Symbol.Lyric.h"
#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include <QDir>

namespace LyricSymbolTest_cpp {

namespace {

// Slack for lengths that go through text measurement; a total built from several measured widths
// gets 0.05 instead.
constexpr float cTextTol = 0.02f;

using TUnderlineBuffer = TNbx4SymbolLyric::TrecNbx4LyricUnderlineBuffer;

// The tests build records with Rec, lay them out with Layout and compare the rectangles with
// widths and ascents measured in the same fonts. The centred part of a syllable stands around x =
// 0 and the text's top at y = 0, so expected positions can be written as plus or minus half a
// width.
class LyricSymbolTest : public SymbolKindTest
{
protected:
    // The base set-up goes first, so the fonts and the switch set below have the last word before
    // each test.
    void SetUp() override
    {
        SymbolKindTest::SetUp();
        // The bundled fonts, reached through the Windows names a score stores, with sizes that
        // tell the three roles apart.
        SetFontInfoOfUsage(fuLyric, QStringLiteral("微软雅黑"), FontStyleRegular, 3.2f);
        SetFontInfoOfUsage(fuLyricPrefix, QStringLiteral("Arial"), FontStyleRegular, 2.4f);
        SetFontInfoOfUsage(fuLyricVerseIndex, QStringLiteral("Times New Roman"), FontStyleItalic, 2.8f);
        LyricSymbol_bPathWithUnderlines = false;
    }
    void TearDown() override
    {
        // This switch is global and PictureOfSyllables turns it on. TearDown runs even when an
        // ASSERT ends a test early, so the setting cannot leak into later tests.
        LyricSymbol_bPathWithUnderlines = false;
        SymbolKindTest::TearDown();
    }

    // The range is a start and a length in UTF-16 units; whatever stands before it becomes the
    // prefix. ACounts holds one extension line count per unit, and an empty array means no lines.
    static TrecNbx4SymbolLyric Rec(
        const char16_t *AText, int32_t ACenterStart, int32_t ACenterLength, std::vector<int32_t> ACounts = {})
    {
        TrecNbx4SymbolLyric R;
        R.SetToDefault();
        R.Data.Text = QString::fromUtf16(AText);
        R.Data.TextCenteredRange = TRkRange::Create(ACenterStart, ACenterLength);
        R.Data.TextUnderlineCountArray = std::move(ACounts);
        return R;
    }
    static TrecNbx4LyricSymbolLayout Layout(const TrecNbx4SymbolLyric &ARec)
    {
        TrecNbx4LyricSymbolLayout L;
        LyricSymbol_CalcLayout(ARec, L);
        return L;
    }
    // Expected widths are measured with the current graphics instead of being written as numbers,
    // so the tests don't depend on the exact metrics of the installed fonts.
    static float Width(const QString &AText, TNbx4FontUsage AUsage)
    {
        return TRkGDIPlusText::MeasureStringAtLT(GetCurrGraphics().get(), AText, TGPPointF {}, GetFontOfUsage(AUsage))
            .Width;
    }
    // Added to the top of a text rectangle, the ascent gives its baseline; this is how parts in
    // different font sizes are compared.
    static float Ascent(TNbx4FontUsage AUsage)
    {
        return TRkGDIPlusFont::GetFontMetrics_WinAscent(GetFontOfUsage(AUsage));
    }
};

TEST_F(LyricSymbolTest, CentredPartAndCompressedFullWidthMarks)
{
    const float Comma = Width(QStringLiteral("，"), fuLyric);
    const float Char = Width(QStringLiteral("字"), fuLyric);
    // With widths near zero the position checks below would pass without proving anything.
    ASSERT_GT(Comma, 1.0f);
    ASSERT_GT(Char, 1.0f);
    for (bool bCompress : {false, true}) {
        SCOPED_TRACE(bCompress);
        // The layout reads this option when it is calculated, so it has to be set before each call
        // of Layout.
        Options().Param_Lyric.bCompressBiaoDian = bCompress;
        const float Cut = bCompress ? Comma / 2.0f : 0.0f;

        // A lone comma is centred; compressed, only its right half goes.
        const TrecNbx4LyricSymbolLayout Lone = Layout(Rec(u"，", 0, 1));
        // TextRect keeps the full width and only Bounds shrinks. For a comma 3.2 wide, TextRect
        // starts at -1.6 in both modes, while the right bound is 1.6 normally and 1.6 - 1.6 = 0
        // when compressed.
        EXPECT_NEAR(Lone.TextRect.GetLeft(), -Comma / 2.0f, cTextTol);
        EXPECT_NEAR(Lone.Bounds.GetRight(), Comma / 2.0f - Cut, cTextTol);

        // After a character the comma is the postfix: the character is centred.
        const TrecNbx4LyricSymbolLayout L = Layout(Rec(u"字，", 0, 1));
        // The first character is measured from the text's own location, which gives its box in
        // layout coordinates.
        const TGPRectF CharBox = LyricSymbol_MeasureCenteredText(
            L.LyricText, GetFontOfUsage(fuLyric), TRkRange::Create(0, 1), L.TextRect.GetLocation());
        EXPECT_NEAR(CharBox.X + CharBox.Width / 2.0f, 0.0f, cTextTol);
        // The cut comes off the comma alone: with both glyphs 3.2 wide the bounds span 6.4, or 4.8
        // when compressed.
        EXPECT_NEAR(L.Bounds.GetRight() - L.Bounds.GetLeft(), Char + Comma - Cut, 0.05f);
        EXPECT_NEAR(L.Bounds.GetTop(), 0.0f, cTextTol);
    }
    // A centred part of the whole text centres it.
    const TrecNbx4LyricSymbolLayout Word = Layout(Rec(u"love", 0, 4));
    EXPECT_NEAR(Word.TextRect.GetLeft() + Word.TextRect.Width / 2.0f, 0.0f, cTextTol);
    // The range asks for one unit that the empty text doesn't have; the result is an empty area.
    EXPECT_TRUE(Layout(Rec(u"", 0, 1)).Bounds.IsEmptyArea());
}

TEST_F(LyricSymbolTest, PrefixAndVerseNumberStandLeftOnOneBaseline)
{
    // One opening mark is set in the syllable's font, any other prefix in the prefix font.
    const TrecNbx4LyricSymbolLayout Mark = Layout(Rec(u"（字", 1, 1));
    EXPECT_TRUE(Mark.bPrefixIsLeftBiaoDian);
    EXPECT_NEAR(Mark.PrefixRect.Width, Width(QStringLiteral("（"), fuLyric), cTextTol);
    // The prefix ends exactly where the text begins, with no gap.
    EXPECT_NEAR(Mark.PrefixRect.GetRight(), Mark.TextRect.GetLeft(), cTextTol);
    EXPECT_NEAR(Mark.PrefixRect.Y, 0.0f, cTextTol);

    TrecNbx4SymbolLyric R = Rec(u"ab字", 2, 1);
    R.VerseNumberText = QStringLiteral("1.");
    const TrecNbx4LyricSymbolLayout L = Layout(R);
    EXPECT_FALSE(L.bPrefixIsLeftBiaoDian);
    EXPECT_NEAR(L.PrefixRect.Width, Width(QStringLiteral("ab"), fuLyricPrefix), cTextTol);
    EXPECT_NEAR(L.PrefixRect.GetRight(), L.TextRect.GetLeft(), cTextTol);
    // The parts are stacked leftwards from the text: first the prefix, then the verse number, each
    // touching its neighbour.
    EXPECT_NEAR(L.VerseNumberRect.GetRight(), L.PrefixRect.GetLeft(), cTextTol);
    EXPECT_NEAR(L.VerseNumberRect.Width, Width(QStringLiteral("1."), fuLyricVerseIndex), cTextTol);
    // One baseline: the text's top plus its ascent.
    const float Baseline = L.TextRect.Y + Ascent(fuLyric);
    // A smaller font has a smaller ascent, so its rectangle must start lower. With ascents of 3
    // and 2, the prefix's top lies 1 below the text's top.
    EXPECT_NEAR(L.PrefixRect.Y + Ascent(fuLyricPrefix), Baseline, cTextTol);
    EXPECT_NEAR(L.VerseNumberRect.Y + Ascent(fuLyricVerseIndex), Baseline, cTextTol);
    EXPECT_NEAR(L.Bounds.GetLeft(), L.VerseNumberRect.GetLeft(), cTextTol);

    // Without a prefix the number touches the text.
    TrecNbx4SymbolLyric Plain = Rec(u"字", 0, 1);
    Plain.VerseNumberText = QStringLiteral("2.");
    const TrecNbx4LyricSymbolLayout P = Layout(Plain);
    EXPECT_NEAR(P.VerseNumberRect.GetRight(), P.TextRect.GetLeft(), cTextTol);
}

TEST_F(LyricSymbolTest, ScaleAndCompression)
{
    TrecNbx4SymbolLyric R = Rec(u"字字", 0, 1);
    const TrecNbx4LyricSymbolLayout Normal = Layout(R);
    R.ExtraData.Scale = 1.5f;
    const TrecNbx4LyricSymbolLayout Big = Layout(R);
    EXPECT_NEAR(Big.TextRect.Width, 1.5f * Normal.TextRect.Width, cTextTol);
    EXPECT_NEAR(Big.TextRect.Height, 1.5f * Normal.TextRect.Height, cTextTol);
    // Scaling keeps the text centred on x = 0, so the left edge moves out as the right one does.
    EXPECT_NEAR(Big.TextRect.GetLeft(), -Big.TextRect.Width / 2.0f, cTextTol);
    R.ExtraData.Scale = 1.005f; // within 0.01 of 1: not scaled
    // If it were applied, this factor would widen a text of 6.4 by 0.032, which is more than
    // cTextTol.
    EXPECT_TRUE(Layout(R).TextRect.Equals(Normal.TextRect));

    // FX and FY are the factors expected on the bounds of the uncompressed syllable.
    struct Row
    {
        TNbx4LyricCompressType Type;
        float FX, FY;
    };
    for (const Row &C : {Row {lctNormal, 1.0f, 1.0f}, Row {lctCompressX, 0.8f, 1.0f}, Row {lctCompressY, 1.0f, 0.8f}}) {
        SCOPED_TRACE(int(C.Type));
        TrecNbx4SymbolLyric X = Rec(u"字字", 0, 1);
        X.ExtraData.CompressType = C.Type;
        TNbx4SymbolLyric Symbol(X);
        // Compression is checked on a whole symbol, whose bounds and ink are read after a forced
        // update.
        Symbol.Update(true);
        EXPECT_EQ(Symbol.SymbolRec.IsCompress(), C.Type != lctNormal);
        const TGPRectF B = Symbol.Bounds();
        EXPECT_NEAR(B.Width, C.FX * Normal.Bounds.Width, cTextTol);
        EXPECT_NEAR(B.Height, C.FY * Normal.Bounds.Height, cTextTol);
        // Compression works about the origin, not the left edge: a left bound of -3.2 becomes
        // -2.56 at 0.8, so the syllable stays centred.
        EXPECT_NEAR(B.X, C.FX * Normal.Bounds.X, cTextTol);
        // The ink is compressed alike.
        EXPECT_LE(Symbol.BlackBox().GetRight(), B.GetRight() + 0.1f);
        EXPECT_LE(Symbol.BlackBox().GetBottom(), B.GetBottom() + 0.1f);
    }
}

TEST_F(LyricSymbolTest, ExtensionLinesByLevel)
{
    // Counts 2, 1, 2: one level-0 line under all three, level-1 lines under the first and the third.
    const TrecNbx4SymbolLyric R = Rec(u"一二三", 0, 1, {2, 1, 2});
    const TUnderlineBuffer B = TNbx4SymbolLyric::Underline_GetBuffer(R);
    ASSERT_EQ(B.GetCount(), 3);
    // The ranges come level by level and, within a level, from left to right; the indexes below
    // rely on that order.
    const auto Ranges = B.ToUnderlineConnectRangeInfoArray();
    ASSERT_EQ(Ranges.size(), 3u);
    EXPECT_EQ(Ranges[0].Deepth, 0);
    // Create2 takes the first and last index, both included, unlike Create with its start and
    // length. So (0, 2) covers three characters and (0, 0) just one.
    EXPECT_EQ(Ranges[0].CharIndexRange, TRkRange::Create2(0, 2));
    EXPECT_EQ(Ranges[1].Deepth, 1);
    EXPECT_EQ(Ranges[1].CharIndexRange, TRkRange::Create2(0, 0));
    EXPECT_EQ(Ranges[2].Deepth, 1);
    EXPECT_EQ(Ranges[2].CharIndexRange, TRkRange::Create2(2, 2));
    EXPECT_NEAR(Ranges[0].X_Left, B.Items[0].CharRect.GetLeft(), cTol);
    EXPECT_NEAR(Ranges[0].X_Right, B.Items[2].CharRect.GetRight(), cTol);

    const TrecNbx4PureNoteStyle *Style = R.NoteStyleIndex.GetStylePtr();
    const TrecNbx4LyricSymbolLayout L = Layout(R);
    EXPECT_NEAR(B.Top_FirstUnderline, L.TextRect.GetBottom(), cTol);
    EXPECT_NEAR(B.UnderlineHeight, Style->GetUnderLineHeight(), cTol);
    EXPECT_NEAR(B.UnderlineGap, Style->GetUnderLinesGap() - Style->GetUnderLineHeight(), cTol);
    const std::vector<TGPRectF> Rects = TNbx4SymbolLyric::Underline_GetRectArray(R);
    ASSERT_EQ(Rects.size(), 3u);
    EXPECT_NEAR(Rects[0].Y, B.Top_FirstUnderline, cTol);
    // The rectangles follow the order of the ranges, so the second is the first level-1 line, one
    // style gap lower.
    EXPECT_NEAR(Rects[1].Y, B.Top_FirstUnderline + Style->GetUnderLinesGap(), cTol);
    EXPECT_NEAR(Rects[2].Height, B.UnderlineHeight, cTol);
    EXPECT_TRUE(TNbx4SymbolLyric::Underline_FirstCharIsWithUnderline(R));
    EXPECT_TRUE(TNbx4SymbolLyric::Underline_LastCharIsWithUnderline(R));

    // A closing mark after the text has no line; a surrogate pair's line spans both its units.
    const TrecNbx4SymbolLyric Marked = Rec(u"字字，", 0, 2, {1, 1, 1});
    const auto M = TNbx4SymbolLyric::Underline_GeConnectRangeInfoArray(Marked);
    ASSERT_EQ(M.size(), 1u);
    // The comma has a count of 1 too, but it lies outside the centred range and the line stops at
    // index 1.
    EXPECT_EQ(M[0].CharIndexRange, TRkRange::Create2(0, 1));
    EXPECT_FALSE(TNbx4SymbolLyric::Underline_LastCharIsWithUnderline(Marked));
    const TrecNbx4SymbolLyric Pair = Rec(u"\U00020BB7字", 0, 2, {1, 1, 0});
    const TUnderlineBuffer PB = TNbx4SymbolLyric::Underline_GetBuffer(Pair);
    // The pair takes two UTF-16 units, so the text has three items though it shows two characters.
    ASSERT_EQ(PB.GetCount(), 3);
    const auto P = PB.ToUnderlineConnectRangeInfoArray();
    ASSERT_EQ(P.size(), 1u);
    EXPECT_EQ(P[0].CharIndexRange, TRkRange::Create2(0, 1));
    const float PairWidth = Width(QStringLiteral("\U00020BB7"), fuLyric);
    // The line is as wide as the one glyph, not the sum of a width for each unit.
    EXPECT_NEAR(P[0].X_Right - P[0].X_Left, PairWidth, cTextTol);
    EXPECT_GT(PairWidth, 2.0f); // drawn by the CJK font, not a fallback box

    // No counts, or an invalid syllable: nothing.
    EXPECT_EQ(TNbx4SymbolLyric::Underline_GetBuffer(Rec(u"字", 0, 1)).GetCount(), 0);
    EXPECT_TRUE(TNbx4SymbolLyric::Underline_GetRectArray(Rec(u"", 0, 1)).empty());
    // Starting from 1 shows that the call really writes zeros for an invalid syllable and doesn't
    // leave the arguments untouched.
    float Top = 1, Gap = 1, Height = 1;
    TNbx4SymbolLyric::Underline_GetCommonParams(Rec(u"", 0, 1), Top, Gap, Height);
    EXPECT_EQ(Top + Gap + Height, 0.0f);
}

TEST_F(LyricSymbolTest, AttachItemForALyric)
{
    // The item's symbol takes its main style from this option, so it must be set before
    // InitializeForLyric.
    Options().NoteMainStyle_Default = 2;
    TrecNbx4SymbolLyric R = Rec(u"字", 0, 1);
    TrecNbx4AttachBufferItem Item;
    Item.InitializeForLyric(7, 5.5f, &R);
    ASSERT_TRUE(Item.Symbol);
    EXPECT_EQ(Item.GetSymbolType(), sbstLyric);
    EXPECT_EQ(Item.SourceIndex, 7);
    EXPECT_EQ(Item.SourceIndex2, -1);
    EXPECT_FLOAT_EQ(Item.AttachOffset.Y, 5.5f);
    auto *Lyric = static_cast<TNbx4SymbolLyric *>(Item.Symbol.get());
    EXPECT_EQ(Lyric->SymbolRec.NoteStyleIndex.MainStyle, 2);
    EXPECT_EQ(Lyric->SymbolRec.Data.Text, QStringLiteral("字"));
    // The symbol arrives already updated, with its elements built, so the caller can use it at
    // once.
    EXPECT_FALSE(Lyric->NeedUpdate());
    EXPECT_GT(Lyric->ElementsCount(), 0);
}

// Syllables of every kind in a row, drawn with their extension lines, written as LyricSymbols.png
// into the test's working folder for looking at; the ink of each lies inside its bounds (widened
// down by its extension lines) and nowhere else.
TEST_F(LyricSymbolTest, PictureOfSyllables)
{
    // This has to be on before the symbols are updated, so that their paths include the extension
    // lines.
    LyricSymbol_bPathWithUnderlines = true;
    struct Sample
    {
        TrecNbx4SymbolLyric Rec;
        std::unique_ptr<TNbx4SymbolLyric> Symbol;
        TGPRectF Area; // page millimetres
    };
    std::vector<Sample> Samples;
    // The record is taken by value, so Wide can be changed and added a second time without
    // touching the first sample.
    const auto Add = [&](TrecNbx4SymbolLyric R) { Samples.push_back({R, nullptr, {}}); };
    Add(Rec(u"字", 0, 1));
    Add(Rec(u"长，", 0, 1, {2, 0}));
    TrecNbx4SymbolLyric First = Rec(u"《春", 1, 1, {0, 1});
    First.VerseNumberText = QStringLiteral("1.");
    Add(First);
    Add(Rec(u"love,", 0, 4));
    Add(Rec(u"((天", 2, 1));
    TrecNbx4SymbolLyric Wide = Rec(u"一二三", 0, 1, {2, 1, 2});
    Add(Wide);
    Wide.ExtraData.CompressType = lctCompressX;
    Add(Wide);
    TrecNbx4SymbolLyric Big = Rec(u"大\U00020BB7", 0, 1, {1, 1, 1});
    Big.ExtraData.Scale = 1.5f;
    Add(Big);

    constexpr float PageWidth = 140.0f, PageHeight = 20.0f, Gap = 3.0f, Top = 4.0f;
    float X = 3.0f;
    for (Sample &S : Samples) {
        S.Symbol = std::make_unique<TNbx4SymbolLyric>(S.Rec);
        S.Symbol->Update(true);
        const TGPRectF B = S.Symbol->Bounds();
        // The position is that of the origin, not the left edge. With bounds starting at -1.6 and
        // X = 3, the origin goes to 4.6 and the left edge lands on 3.
        S.Symbol->SetPos(TGPPointF {X - B.GetLeft(), Top});
        // The extension lines hang below the layout bounds.
        TGPRectF Area = B;
        for (const TGPRectF &U : TNbx4SymbolLyric::Underline_GetRectArray(S.Rec)) {
            TGPRectF Scaled = U;
            // The line rectangles come uncompressed. The factors fit lctCompressX, the one
            // compression among the samples; a sample with lctCompressY would need (1.0, 0.8)
            // here.
            if (S.Rec.IsCompress()) Scaled = TRkGDIPlusTransform::Rect_ScaleAt(U, TGPPointF {}, 0.8f, 1.0f);
            TGPRectF::Union(Area, Area, Scaled);
        }
        // The union is made in symbol coordinates and moved to the page only afterwards.
        Area.Offset(S.Symbol->Pos());
        S.Area = Area;
        ASSERT_TRUE(Area.Contains(S.Symbol->BlackBoxWithPos()) || [&] {
            TGPRectF Grown = Area;
            Grown.Inflate(0.1f, 0.1f);
            return Grown.Contains(S.Symbol->BlackBoxWithPos());
        }()) << S.Rec.Data.Text.toStdString();
        X += B.Width + Gap;
    }
    // A row wider than the page would lose ink at the edge, and the checks below couldn't see it.
    ASSERT_LT(X, PageWidth);

    // At 20 pixels per millimetre the picture is 2800 x 400 pixels; the checks below divide by the
    // same 20.
    TTestPicture Picture(PageWidth, PageHeight, 20.0f);
    Picture.Image.fill(0xFFFFFFFF);
    for (const Sample &S : Samples) S.Symbol->Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    // The graphics and then the painter are closed before the image is saved and read, so that all
    // drawing has reached it.
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    // The result of saving isn't tested: the checks below read the image in memory.
    Picture.Image.save(QDir::current().filePath(QStringLiteral("LyricSymbols.png")));

    int InkInside = 0, InkOutside = 0;
    for (int Py = 0; Py < Picture.Image.height(); ++Py)
        for (int Px = 0; Px < Picture.Image.width(); ++Px) {
            if (qRed(Picture.Image.pixel(Px, Py)) > 200) continue; // white or nearly
            // Each pixel is judged by its centre: column 59 lies at 59.5 / 20 = 2.975 mm.
            const float Mx = (float(Px) + 0.5f) / 20.0f, My = (float(Py) + 0.5f) / 20.0f;
            bool bInside = false;
            for (const Sample &S : Samples) {
                TGPRectF Grown = S.Area;
                // The margin of 0.1 mm is two pixels, room for smoothed edges.
                Grown.Inflate(0.1f, 0.1f);
                bInside = bInside || Grown.Contains(Mx, My);
            }
            (bInside ? InkInside : InkOutside)++;
        }
    // At 400 pixels per square millimetre this asks for just over 5 square millimetres of ink in
    // all.
    EXPECT_GT(InkInside, 2000);
    EXPECT_EQ(InkOutside, 0);
    // Each sample has ink of its own.
    for (const Sample &S : Samples) {
        int Ink = 0;
        // Steps of 0.05 mm visit about one point per pixel. A sample that drew nothing would go
        // unnoticed in the total above, but fails here.
        for (float My = S.Area.GetTop(); My < S.Area.GetBottom(); My += 0.05f)
            for (float Mx = S.Area.GetLeft(); Mx < S.Area.GetRight(); Mx += 0.05f)
                Ink += qRed(Picture.PixelAt(Mx, My)) <= 200 ? 1 : 0;
        EXPECT_GT(Ink, 20) << S.Rec.Data.Text.toStdString();
    }
}

} // namespace

} // namespace LyricSymbolTest_cpp
