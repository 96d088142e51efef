// The title block: its items laid out above the first line of page 1, and the melody starting from
// the key, meter and tempo written there.

#include "BufferTestSupport.h"
#include "Nbx4RenderScore.h"

#include "Nbx4.Basic.CachedFontInfo.h"
#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.TitleBlock.h"

#include <QDir>

namespace TitleBlockTest_cpp {

namespace {

QString SongText()
{
    return Doc({u".Options", u".Title", u"Title = {山村小调}", u"SubTitle = 女声独唱", u"KeyAndMeters = {1=G,2/4}",
        u"WordsByAndMusicBy = {甲乙, 丙丁}", u"Expression = {J=70}  稍慢", u".Voice", u"1 2 | 3 5 | 6 5 3 2 | 1 - |",
        u".Words"});
}

TGPRectF LayoutRect()
{
    const TNbx4Globals &G = Nbx4Globals();
    return G.DocOptions.GetLayoutRectForTitleBlock(G.AppOptions.General.GapForTitleBlock);
}

class TitleBlockTest : public BufferTest
{
};

} // namespace

TEST_F(TitleBlockTest, SongStartsFromTheTitleBlock)
{
    auto B = Nbx4BuildScoreText(SongText());
    EXPECT_TRUE(B->GetInitMeter().Equal(TrecNbx4Meter::Create(2, 4)));
    EXPECT_FLOAT_EQ(B->GetInitTempo(), 70.0f);
    EXPECT_EQ(B->GetInitKey(), 7);
    EXPECT_EQ(B->GetTitleText(), u"山村小调"_qs);
    // Measures count in 2/4: the second measure starts one half note in.
    ASSERT_GE(B->Measure_GetCount(), 4);

    // The first note sounds as G.
    int32_t First = 0;
    while (First < B->Basic_GetCount() && !B->Basic_IsNote(First)) ++First;
    ASSERT_LT(First, B->Basic_GetCount());
    EXPECT_EQ(B->Basic_GetSymbol(First)->CalcInfo.MidiNotes, (std::vector<uint8_t> {67}));

    // The first line starts below the block and its gap.
    const TrecNbx4DocOptions &O = Nbx4Globals().DocOptions;
    EXPECT_TRUE(B->bWithTitleBlock);
    EXPECT_GT(B->TitleBlockBounds.GetBottom(), O.Param_Paper.MarginTop);
    EXPECT_FLOAT_EQ(B->FirstLineTop_Min,
        B->TitleBlockBounds.GetBottom() + O.Param_VertSpacing.GapCoef_TitleBlock_Score * O.GetNormalStyleDigitSize().Height);
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i)
        EXPECT_GE(B->Basic_GetSymbol(i)->BoundsWithPos().Y, B->FirstLineTop_Min - 0.01f) << i;
}

TEST_F(TitleBlockTest, EmptyTitleBlockLeavesTheTopMarginFree)
{
    auto B = Nbx4BuildScoreText(Doc({u".Title", u"Title =   ", u"LinePos = 0, 0, 16, 20, 16, 16, 20", u".Voice", u"1 2"}));
    EXPECT_FALSE(B->bWithTitleBlock);
    EXPECT_FLOAT_EQ(B->TitleBlockBounds.Height, 0.0f);
    EXPECT_TRUE(B->IsEmpty_Title());
    EXPECT_FLOAT_EQ(B->FirstLineTop_Min, Nbx4Globals().DocOptions.Param_Paper.MarginTop);
    EXPECT_TRUE(B->GetTitleText().isEmpty());
}

// A braced title spreads over a share of the layout width; a credits text of four parts is nothing.
TEST_F(TitleBlockTest, ItemRectangles)
{
    const TGPRectF L = LayoutRect();
    struct Row
    {
        TNbx4SectionTitleItemType Type;
        const char16_t *Text;
        float WidthCoef; // 0: no rectangle
    } Rows[] = {
        {tbitTitle, u"{山村}", 0.2f},
        {tbitTitle, u"{山 村 小}", 0.25f},
        {tbitTitle, u"{山村小调}", 0.3f},
        {tbitTitle, u"{Song}", 0.33f},
        // full-width spaces are characters of the title, not blanks: five characters
        {tbitTitle, u"{\u3000山\u3000村\u3000}", 0.33f},
        {tbitTitle, u"{ 山村\u00A0}", 0.2f},
        // a character beyond the 16-bit range is one character: two, then four characters
        {tbitTitle, u"{吉\U00020BB7}", 0.2f},
        {tbitTitle, u"{\U00020BB7\U00020BB7野家}", 0.3f},
        {tbitWordsByAndMusicBy, u"{甲, 乙, 丙, 丁}", 0.0f},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(QString::fromUtf16(R.Text).toStdString());
        TrecNbx4SectionTitleBuffer T;
        T.InitializeToSingleItem(R.Type, QString::fromUtf16(R.Text));
        TGPRectF Bounds;
        TNbx4TitleBlockPathes Pathes;
        std::vector<TGPRectF> Rects;
        TitleBlock_CreatePathes(L, T, Bounds, Pathes, false, Rects);
        ASSERT_EQ(Rects.size(), 7u);
        ASSERT_EQ(Pathes.size(), 7u); // one group per item type
        if (R.WidthCoef == 0.0f) {
            EXPECT_FLOAT_EQ(Rects[R.Type].Width, 0.0f);
            EXPECT_TRUE(Pathes[R.Type].empty());
            continue;
        }
        EXPECT_NEAR(Rects[R.Type].Width, R.WidthCoef * L.Width, 0.01f);
        EXPECT_NEAR(Rects[R.Type].X + Rects[R.Type].Width / 2.0f, L.X + L.Width / 2.0f, 0.01f);
        EXPECT_FALSE(Pathes[R.Type].empty());
        EXPECT_TRUE(Pathes[tbitIntro].empty());
    }

    // An intro indented with full-width spaces starts right of the margin; blanks are trimmed.
    const auto IntroLeft = [&L](const QString &AText) {
        TrecNbx4SectionTitleBuffer T;
        T.InitializeToSingleItem(tbitIntro, AText);
        TGPRectF Bounds;
        TNbx4TitleBlockPathes Pathes;
        std::vector<TGPRectF> Rects;
        TitleBlock_CreatePathes(L, T, Bounds, Pathes, false, Rects);
        // Where the intro's ink begins (its item rectangle holds the spaces too).
        float Left = 1e9f;
        if (Pathes.size() == 7u)
            for (const TGPGraphicsPath &P : Pathes[tbitIntro])
                if (!P.IsEmpty()) Left = std::min(Left, P.GetBounds().GetLeft());
        return Left < 1e9f ? Left : -1.0f;
    };
    const float Flush = IntroLeft(u"前奏"_qs);
    EXPECT_NEAR(Flush, L.X, 1.0f);
    EXPECT_NEAR(IntroLeft(u"\t 前奏 "_qs), Flush, 0.01f);
    EXPECT_GT(IntroLeft(u"\u3000\u3000前奏"_qs), Flush + 1.0f);
}

TEST_F(TitleBlockTest, CreditsLayOutNamesWithTheirLabels)
{
    TrecNbx4TitleBlockTextItem Item;
    Item.Initialize_WordsByAndMusicBy(u"{甲乙, 丙丁}"_qs);
    EXPECT_EQ(Item.TextChord, (QStringList {u"甲乙"_qs, u"丙丁"_qs}));
    ASSERT_EQ(Item.AfterTextChordArray.size(), 2u);
    EXPECT_EQ(Item.AfterTextChordArray[0].Text, u"词"_qs);
    EXPECT_EQ(Item.AfterTextChordArray[1].Text, u"曲"_qs);
    EXPECT_EQ(Item.HorzAlign, tbthaRight);

    Item.Initialize_WordsByAndMusicBy(u"{{甲乙, 丙丁}词曲, 戊己}"_qs);
    EXPECT_EQ(Item.TextChord.size(), 3);
    ASSERT_EQ(Item.AfterTextChordArray.size(), 2u);
    EXPECT_EQ(Item.AfterTextChordArray[0].Text, u"词曲"_qs);
    EXPECT_EQ(Item.AfterTextChordArray[0].LineRange, TRkRange::Create(0, 2));
    EXPECT_EQ(Item.AfterTextChordArray[1].Text, u"曲"_qs);
    EXPECT_EQ(Item.AfterTextChordArray[1].LineRange, TRkRange::Create(2, 1));

    // Names and labels lose their blanks only: a full-width space stays part of the name.
    Item.Initialize_WordsByAndMusicBy(u"{\u3000甲乙 , 丙丁\t}"_qs);
    EXPECT_EQ(Item.TextChord, (QStringList {u"\u3000甲乙"_qs, u"丙丁"_qs}));

    Item.Initialize_WordsByAndMusicBy(u"{甲, 乙, 丙}"_qs);
    ASSERT_EQ(Item.AfterTextChordArray.size(), 3u);
    EXPECT_EQ(Item.AfterTextChordArray[2].Text, u"唱"_qs);

    Item.Initialize_WordsByAndMusicBy(u"甲乙 作词"_qs);
    EXPECT_TRUE(Item.IsEmpty_TextChord());
    EXPECT_EQ(Item.AfterTextChordArray.size(), 1u);
}

// Page 1 of the song as a picture: every item's ink lies inside its rectangle, placed by its kind,
// and nothing but the title block is drawn above the first line.
TEST_F(TitleBlockTest, PagePictureOfTheSong)
{
    constexpr float Dpi = 150.0f;
    auto B = Nbx4BuildScoreText(SongText());
    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    ASSERT_FALSE(Page.isNull());
    const QString Dir = QDir::temp().filePath(QStringLiteral("numbrix-test-output"));
    QDir().mkpath(Dir);
    Page.save(Dir + QStringLiteral("/TitleBlock-Song-1.png"));

    const TGPRectF L = LayoutRect();
    const std::vector<TGPRectF> &R = B->TitleItemsBoundsArray;
    ASSERT_EQ(R.size(), 7u);
    for (int32_t i : {tbitTitle, tbitSubTitle, tbitKeyAndMeters, tbitWordsByAndMusicBy, tbitExpression})
        EXPECT_TRUE(Nbx4HasInk(Page, R[i], Dpi)) << i;
    EXPECT_NEAR(R[tbitTitle].X + R[tbitTitle].Width / 2.0f, L.X + L.Width / 2.0f, 0.1f);
    EXPECT_NEAR(R[tbitSubTitle].X + R[tbitSubTitle].Width / 2.0f, L.X + L.Width / 2.0f, 0.1f);
    EXPECT_NEAR(R[tbitKeyAndMeters].X, L.X, 0.5f);
    EXPECT_NEAR(R[tbitExpression].X, L.X, 0.5f);
    EXPECT_NEAR(R[tbitWordsByAndMusicBy].GetRight(), L.GetRight(), 0.1f);
    EXPECT_LT(R[tbitTitle].GetBottom(), R[tbitSubTitle].GetBottom());

    // Every dark pixel above the first line belongs to an item (0.5 mm tolerance).
    const float k = Dpi / 25.4f;
    int32_t Stray = 0;
    for (int y = 0; y < int(B->FirstLineTop_Min * k) - 1; ++y)
        for (int x = 0; x < Page.width(); ++x) {
            if (qGray(Page.pixel(x, y)) >= 200) continue;
            const float mx = float(x) / k, my = float(y) / k;
            bool bInside = false;
            for (TGPRectF Box : R) {
                Box.Inflate(0.5f, 0.5f);
                bInside = bInside || (Box.Width > 1.0f && Box.Contains(mx, my));
            }
            if (!bInside) ++Stray;
        }
    EXPECT_EQ(Stray, 0);
}

// Characters beyond the 16-bit range (a name character of CJK extension B) in distributed texts: the
// title spread over its share of the width and the shorter name of the credits spread to the longer
// one's width. Read off the page: each character is one ink, as wide as the same character drawn on
// its own in an unbraced title, and nothing else is drawn (no box for half a character).
TEST_F(TitleBlockTest, DistributedTextsDrawEveryCharacterWhole)
{
    constexpr float Dpi = 200.0f;
    const float k = Dpi / 25.4f;
    // The inked column runs of a rectangle of the page, runs closer than 0.6 mm joined: left and
    // right edge in millimetres.
    const auto Inks = [&](const QImage &APage, const TGPRectF &ABox) {
        std::vector<std::pair<float, float>> Runs;
        int Start = -1, LastInk = -1;
        const int x0 = int(ABox.GetLeft() * k) - 2, x1 = int(ABox.GetRight() * k) + 2;
        for (int x = x0; x <= x1 + 1; ++x) {
            bool bInk = false;
            for (int y = int(ABox.GetTop() * k); x <= x1 && y <= int(ABox.GetBottom() * k) && !bInk; ++y)
                bInk = qGray(APage.pixel(x, y)) < 160;
            if (bInk) {
                if (Start >= 0 && float(x - LastInk) > 0.6f * k) {
                    Runs.emplace_back(float(Start) / k, float(LastInk + 1) / k);
                    Start = -1;
                }
                if (Start < 0) Start = x;
                LastInk = x;
            }
        }
        if (Start >= 0) Runs.emplace_back(float(Start) / k, float(LastInk + 1) / k);
        return Runs;
    };
    // The inks of a text item's first line (the names column's first name and its label for the
    // credits, the label dropped).
    const auto LineInks = [&](const QString &ALine, TNbx4SectionTitleItemType AType) {
        auto B = Nbx4BuildScoreText(u".Title\r"_qs + ALine + u"\r.Voice\r1\r"_qs);
        const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
        TGPRectF Box = B->TitleItemsBoundsArray[AType];
        if (AType != tbitWordsByAndMusicBy) return Inks(Page, Box);
        const TrecNbx4CachedFontInfoItem *Info = GetFontInfoPtrOfUsage(fuWordsByAndMusicBy);
        if (Info) Box.Height = Info->LineSpacing;
        auto Runs = Inks(Page, Box);
        if (!Runs.empty()) Runs.pop_back();
        return Runs;
    };
    // The width of a character's ink drawn alone: as the unbraced title, or as a name of the
    // credits beside a name as long.
    const auto AloneWidth = [&](const QString &AChar, TNbx4SectionTitleItemType AType) {
        const auto Runs = AType == tbitTitle ? LineInks(u"Title = "_qs + AChar, AType)
                                             : LineInks(u"WordsByAndMusicBy = {"_qs + AChar + u", "_qs + AChar + u"}"_qs, AType);
        return Runs.size() == 1u ? Runs[0].second - Runs[0].first : -1.0f;
    };
    const QString Ext = QString::fromUcs4(U"\U00020BB7");
    struct
    {
        const char *Name;
        QString Line;
        TNbx4SectionTitleItemType Type;
        QStringList Chars; // the characters of the distributed text, left to right
    } Cases[] = {
        {"a title of two characters", u"Title = {吉"_qs + Ext + u"}"_qs, tbitTitle, {u"吉"_qs, Ext}},
        {"a title of three characters", u"Title = {"_qs + Ext + u"田"_qs + Ext + u"}"_qs, tbitTitle,
            {Ext, u"田"_qs, Ext}},
        {"the shorter name of the credits", u"WordsByAndMusicBy = {"_qs + Ext + u"田, 王小明}"_qs,
            tbitWordsByAndMusicBy, {Ext, u"田"_qs}},
    };
    ASSERT_GT(AloneWidth(Ext, tbitTitle), 1.0f) << "no font draws U+20BB7 as one character";
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Runs = LineInks(C.Line, C.Type);
        ASSERT_EQ(Runs.size(), std::size_t(C.Chars.size()));
        for (qsizetype i = 0; i < C.Chars.size(); ++i)
            EXPECT_NEAR(Runs[std::size_t(i)].second - Runs[std::size_t(i)].first, AloneWidth(C.Chars[i], C.Type), 0.3f)
                << i;
    }
}

// A blank of a title spread over its width keeps its advance, as it has in the title written out:
// the words stand apart by it and the last character ends at the right edge of the title's width
// (a blank that advanced by its ink, which is empty, would join the words and stop short by it).
// Read off the page: the ink spans the title's rectangle, less the side bearings of its outer
// characters, and the gap at the blank is wider than those between letters.
TEST_F(TitleBlockTest, ASpreadTitleKeepsItsBlanks)
{
    constexpr float Dpi = 200.0f;
    const float k = Dpi / 25.4f;
    const QString Ext = QString::fromUcs4(U"\U00020BB7");
    const struct
    {
        const char *Name;
        QString Title;
        std::size_t Inked; // the characters that are not blanks
        std::size_t BlankAfter; // the blank follows this many of them
    } Cases[] = {
        {"two words", u"Öğretmen Şarkısı"_qs, 15, 8},
        {"a character beyond 16 bits, then a word", Ext + u"野 Ya"_qs, 4, 2},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        auto B = Nbx4BuildScoreText(u".Title\rTitle = {"_qs + C.Title + u"}\r.Voice\r1\r"_qs);
        const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
        const TGPRectF Box = B->TitleItemsBoundsArray[tbitTitle];
        ASSERT_GT(Box.Width, 0.0f);
        int Left = -1, Right = -1;
        for (int x = int(Box.GetLeft() * k) - 20; x <= int(Box.GetRight() * k) + 20; ++x)
            for (int y = int(Box.GetTop() * k); y <= int(Box.GetBottom() * k); ++y)
                if (qGray(Page.pixel(x, y)) < 160) {
                    if (Left < 0) Left = x;
                    Right = x + 1;
                    break;
                }
        ASSERT_GE(Left, 0);
        // A side bearing is well below a tenth of the font's size; a blank is a quarter of it.
        const float Bearing = 0.1f * GetFontSizeOfUsage(fuTitle);
        EXPECT_NEAR(float(Left) / k, Box.GetLeft(), Bearing);
        EXPECT_NEAR(float(Right) / k, Box.GetRight(), Bearing);
        // The ink runs, one per character: the gap at the blank exceeds every gap between two
        // letters by more than a side bearing, by the blank's advance and the spread (a spread that
        // gave the blank a letter's gap would leave it one of them).
        std::vector<std::pair<int, int>> Runs;
        for (int x = Left; x < Right; ++x) {
            bool bInk = false;
            for (int y = int(Box.GetTop() * k); y <= int(Box.GetBottom() * k) && !bInk; ++y)
                bInk = qGray(Page.pixel(x, y)) < 160;
            if (!bInk) continue;
            if (!Runs.empty() && x - Runs.back().second <= 2)
                Runs.back().second = x + 1;
            else
                Runs.emplace_back(x, x + 1);
        }
        ASSERT_EQ(Runs.size(), C.Inked);
        const auto Gap = [&](std::size_t i) { return float(Runs[i + 1].first - Runs[i].second) / k; };
        const float AtBlank = Gap(C.BlankAfter - 1);
        for (std::size_t i = 0; i + 1 < Runs.size(); ++i)
            if (i != C.BlankAfter - 1) EXPECT_GT(AtBlank - Gap(i), 1.5f * Bearing) << i;
    }
}

} // namespace TitleBlockTest_cpp
