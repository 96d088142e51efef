// Pictures of pages whose music does not fit as it is written: a tune without any barline, whose one
// measure the page breaks into lines, and a verse of one syllable per eighth note whose syllables end
// in full-width marks. The pages are drawn and the ink is looked at; the pictures are left beside the
// test program for a person to look at.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

#include <map>

namespace PagePicturesTest_cpp {

namespace {

QString Repeat(const QString &AText, int32_t ACount)
{
    QString R;
    for (int32_t i = 0; i < ACount; ++i) R += AText;
    return R;
}

QString PicturePath(const QString &AName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(AName);
}

using PagePicturesTest = BufferTest;

} // namespace

// Sixty eighth notes and no barline make one measure far wider than the layout: the page breaks it
// into lines, and no ink of it lies outside the layout's left and right edges. Justified, every line
// but the last reaches the right edge.
TEST_F(PagePicturesTest, SixtyEighthNotesWithoutABarlineStayInsideTheLayoutOnSeveralLines)
{
    const QString Tune = Repeat(u"1_ 2_ 3_ 5_ "_qs, 15);
    const struct
    {
        QString Ending;
        bool bJustified;
    } Cases[] = {{QString(), false}, {u"$(True)"_qs, true}};
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.bJustified ? "justified" : "not justified");
        const auto B = BuildMelody(Tune + C.Ending);
        ASSERT_EQ(B->Measure_GetCount(), 1);
        const int32_t Lines = B->Line_GetCount();
        ASSERT_GE(Lines, 2);
        ASSERT_EQ(B->GetPagesCount(), 1);

        const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
        const float Left = Paper.GetLayoutLeft(), Right = Paper.GetLayoutRight();
        for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
            if (B->Basic_IsReturn(i)) continue; // a line end is not printed
            const TGPRectF Ink = B->Basic_GetSymbol(i)->BlackBoxWithPos();
            EXPECT_GE(Ink.GetLeft(), Left - 0.01f) << i;
            EXPECT_LE(Ink.GetRight(), Right + 0.01f) << i;
        }

        const float Dpi = 150.0f;
        const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
        Page.save(PicturePath(C.bJustified ? u"SixtyEighths-Justified-1.png"_qs : u"SixtyEighths-1.png"_qs));
        const float Px = 25.4f / Dpi;
        EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Right + 2.0f * Px, 0.0f, Paper.Width, Paper.Height}, Dpi));
        EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {0.0f, 0.0f, Left - 2.0f * Px, Paper.Height}, Dpi));

        // Ink on every line, each a run of whole notes following the last; the underlines of a beat
        // stay on one line.
        int32_t Next = 0;
        for (int32_t l = 0; l < Lines; ++l) {
            const TRkRange R = B->Line_GetBasicIndexRange(l);
            EXPECT_EQ(R.StartIndex, Next) << l;
            Next = R.GetEndIndex() + 1;
            EXPECT_TRUE(Nbx4HasInk(Page, B->Line_GetSymbolBounds_RectAtPage(l).Rect, Dpi)) << l;
            if (l + 1 < Lines) {
                EXPECT_TRUE(B->Basic_GetSymbol(R.GetEndIndex())->CalcInfo.DV.bAtFullBeat_After) << l;
                bool bLastBarline = false;
                EXPECT_EQ(B->Line_IsJustify(l, bLastBarline), C.bJustified) << l;
            }
        }
        EXPECT_EQ(Next, B->Basic_GetCount());
    }
}

namespace {

// Draws the score's first page with its syllables in two colours, alternating, and counts the places
// where the ink of two neighbouring syllables meets: a pixel of both colours mixed, or pixels of the
// two colours side by side or corner to corner. The picture is saved under AName. ASyllables gets
// the count of syllables.
int32_t SyllableInkMeetings(TNbx4SimpleBuffer &B, const QString &AName, int32_t &ASyllables)
{
    const TRkRange Lyrics = B.Lyric_GetAttachIndexRange();
    ASyllables = std::max(Lyrics.Length, 0);
    const TGPColor Red = 0xFFFF0000, Blue = 0xFF0000FF;
    // The lyric row of each line: the united ink of its syllables.
    std::map<int32_t, TGPRectF> Rows;
    for (int32_t i = Lyrics.StartIndex; Lyrics.IsNonEmpty() && i <= Lyrics.GetEndIndex(); ++i) {
        TNbx4Symbol *S = B.Attach_GetSymbol(i);
        S->SetColor((i - Lyrics.StartIndex) % 2 == 0 ? Red : Blue);
        const int32_t Line = B.GetLineIndexFromBasicIndex(B.Attach_GetBasicIndex(i));
        const auto It = Rows.find(Line);
        if (It == Rows.end())
            Rows[Line] = S->BlackBoxWithPos();
        else
            It->second = GPRectF_GetUnion(It->second, S->BlackBoxWithPos());
    }

    const float Dpi = 300.0f;
    const QImage Page = Nbx4RenderPage(B, 0, Dpi);
    Page.save(PicturePath(AName));
    const float k = Dpi / 25.4f;
    // A pixel is a blend of white with red, with blue, with black, or with red and blue together.
    enum TInk
    {
        None,
        OfRed,
        OfBlue,
        Mixed
    };
    const auto InkAt = [&](int x, int y) {
        const QRgb P = Page.pixel(x, y);
        const int r = qRed(P), g = qGreen(P), b = qBlue(P);
        const bool bRed = r - g > 6, bBlue = b - g > 6;
        if (bRed && bBlue) return Mixed;
        if (bRed) return OfRed;
        if (bBlue) return OfBlue;
        return None;
    };
    int32_t RedPixels = 0, BluePixels = 0, Faults = 0;
    for (const auto &[Line, Row] : Rows) {
        const int Y0 = int(Row.GetTop() * k) - 1, Y1 = int(Row.GetBottom() * k) + 1;
        const int X0 = int(Row.GetLeft() * k) - 1, X1 = int(Row.GetRight() * k) + 1;
        for (int y = Y0; y <= Y1; ++y)
            for (int x = X0; x <= X1; ++x) {
                const TInk Ink = InkAt(x, y);
                RedPixels += Ink == OfRed;
                BluePixels += Ink == OfBlue;
                // An overlap mixes the colours; a touch puts them side by side or corner to corner.
                bool bFault = Ink == Mixed;
                if (Ink == OfRed)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) bFault = bFault || InkAt(x + dx, y + dy) == OfBlue;
                if (bFault && ++Faults <= 5)
                    ADD_FAILURE() << "syllables' ink meets at (" << x / k << ", " << y / k << ") mm, line " << Line;
            }
    }
    EXPECT_GT(RedPixels, 60 * ASyllables);
    EXPECT_GT(BluePixels, 60 * ASyllables);
    return Faults;
}

} // namespace

// A verse of one syllable per eighth note whose syllables end in full-width commas and full stops:
// no ink of one syllable touches or overlaps the ink of its neighbour.
TEST_F(PagePicturesTest, SyllablesWithFullWidthMarksKeepTheirInkApart)
{
    // A traditional-Chinese face draws its full-width comma and full stop in the middle of their box,
    // so that half their ink lies in the half that a compressed mark leaves out of the syllable's box.
    const QString Text = u"// score\r.Options\r.Fonts\rLyric = Noto Sans CJK TC, 5.00\r.Title\r.Voice\r"_qs
        + Repeat(u"1_ 2_ 3_ 5_ 6_ 5_ 3_ 2_ | "_qs, 4) + u"\r.Words\r"_qs
        + u"W1@1,1: 天 长， 春 深。 花 开， 鸟 鸣。 风 起， 云 飞。 山 高， 水 长。 "
          u"月 明， 星 稀。 江 清， 夜 静。 人 远， 路 长。 歌 罢， 梦 回。\r"_qs;
    const auto B = BuildScore(Text);
    int32_t Syllables = 0;
    EXPECT_EQ(SyllableInkMeetings(*B, u"FullWidthMarks-1.png"_qs, Syllables), 0);
    EXPECT_EQ(Syllables, 32);
}

// A folk tune of 108 notes of mixed lengths without a barline, held notes among them: every line of
// its one measure is justified like any other line, stretched and never squeezed, so no two
// neighbouring symbols' ink comes closer than a gap, and no ink lies outside the layout.
TEST_F(PagePicturesTest, EveryLineOfAnUnbarredFolkTuneHasRoomBetweenItsSymbols)
{
    const QString Phrase = u"5 3_ 5_ 6 - 6_ 5_ 3 2__ 3__ 5_ 2 - 1_ 2_ 3 - "_qs; // 14 notes
    const QString Tune = Repeat(Phrase, 7) + u"5 3_ 5_ 6 - 6_ 5_ 3 2__ 3__ 1 - - -"_qs;
    for (const QString &Ending : {QString(), u" $(True)"_qs}) {
        SCOPED_TRACE(Ending.isEmpty() ? "not justified" : "justified");
        const auto B = BuildMelody(Tune + Ending);
        ASSERT_EQ(B->Measure_GetCount(), 1);
        int32_t Notes = 0;
        for (int32_t i = 0; i < B->Basic_GetCount(); ++i) Notes += B->Basic_IsNote(i);
        ASSERT_EQ(Notes, 108);
        ASSERT_GE(B->Line_GetCount(), 3);
        B->Draw_PageToImage(0, 150.0f, false)
            .save(PicturePath(Ending.isEmpty() ? u"FolkTune-1.png"_qs : u"FolkTune-Justified-1.png"_qs));

        const TrecNbx4DocOptionsParam_Paper &Paper = Nbx4Globals().DocOptions.Param_Paper;
        for (int32_t l = 0; l < B->Line_GetCount(); ++l) {
            SCOPED_TRACE(l);
            EXPECT_GE(B->LineInfoArray[l].ZoomFactor, 1.0f - 1.0e-4f);
            EXPECT_FALSE(B->Line_IsOverWidth(l));
            const TRkRange R = B->Line_GetBasicIndexRange_NoReturn(l);
            for (int32_t i = R.StartIndex; i <= R.GetEndIndex(); ++i) {
                const TGPRectF Ink = B->Basic_GetSymbol(i)->BlackBoxWithPos();
                EXPECT_GE(Ink.GetLeft(), Paper.GetLayoutLeft() - 0.01f) << i;
                EXPECT_LE(Ink.GetRight(), Paper.GetLayoutRight() + 0.01f) << i;
                if (i < R.GetEndIndex())
                    EXPECT_GT(B->Basic_GetSymbol(i + 1)->BlackBoxWithPos().GetLeft() - Ink.GetRight(), 0.3f) << i;
            }
        }
    }
}

// The same tune with a line after it, so that its last piece is justified too: the pieces share the
// measure evenly, so that justifying stretches each about as much as the others and no piece keeps its
// symbols closer together than the rest; not justified, the pieces are about as long as each other.
TEST_F(PagePicturesTest, ThePiecesOfAnUnbarredFolkTuneAreEvenlyFilled)
{
    const QString Phrase = u"5 3_ 5_ 6 - 6_ 5_ 3 2__ 3__ 5_ 2 - 1_ 2_ 3 - "_qs;
    const QString Tune = Repeat(Phrase, 7) + u"5 3_ 5_ 6 - 6_ 5_ 3 2__ 3__ 1 - - -"_qs;
    for (const bool bJustified : {true, false}) {
        SCOPED_TRACE(bJustified ? "justified" : "not justified");
        const auto B = BuildMelody(Tune + (bJustified ? u" $(True)"_qs : u" $"_qs) + u" 1 2 3 4 | 5 6 5 -"_qs);
        B->Draw_PageToImage(0, 150.0f, false)
            .save(PicturePath(bJustified ? u"FolkTunePieces-Justified-1.png"_qs : u"FolkTunePieces-1.png"_qs));
        std::vector<int32_t> Pieces;
        for (int32_t l = 0; l < B->Line_GetCount(); ++l)
            if (B->LineInfoArray[l].MeasureIndexRange.StartIndex == 0) Pieces.push_back(l);
        ASSERT_GE(Pieces.size(), 3u);
        float MinFactor = 1.0e9f, MaxFactor = 0.0f, MinWidth = 1.0e9f, MaxWidth = 0.0f, MinGap = 1.0e9f;
        std::vector<float> Gaps;
        for (const int32_t l : Pieces) {
            const float Factor = B->LineInfoArray[l].ZoomFactor;
            MinFactor = std::min(MinFactor, Factor);
            MaxFactor = std::max(MaxFactor, Factor);
            const TRkRange R = B->Line_GetBasicIndexRange_NoReturn(l);
            const float Width = B->Basic_GetSymbol(R.GetEndIndex())->BlackBoxWithPos().GetRight()
                - B->Basic_GetSymbol(R.StartIndex)->BlackBoxWithPos().GetLeft();
            MinWidth = std::min(MinWidth, Width);
            MaxWidth = std::max(MaxWidth, Width);
            // The narrowest room between neighbouring inks on the piece.
            float Gap = 1.0e9f;
            for (int32_t i = R.StartIndex; i < R.GetEndIndex(); ++i)
                Gap = std::min(Gap,
                    B->Basic_GetSymbol(i + 1)->BlackBoxWithPos().GetLeft()
                        - B->Basic_GetSymbol(i)->BlackBoxWithPos().GetRight());
            Gaps.push_back(Gap);
            MinGap = std::min(MinGap, Gap);
        }
        if (bJustified) {
            EXPECT_GE(MinFactor, 1.0f - 1.0e-4f);
            EXPECT_LE(MaxFactor / MinFactor, 1.25f) << MinFactor << " .. " << MaxFactor;
            // No piece squeezed far below the others: its narrowest room is at least half the widest's.
            EXPECT_GE(MinGap, 0.5f * *std::max_element(Gaps.begin(), Gaps.end())) << MinGap;
        } else
            EXPECT_GE(MinWidth, 0.75f * MaxWidth) << MinWidth << " of " << MaxWidth;
    }
}

// Three syllables under each eighth-note triplet: the room the syllables claim widens the notes of a
// triplet as any other notes, so no syllable's ink touches its neighbour's, on the page or in print.
TEST_F(PagePicturesTest, SyllablesUnderATripletKeepTheirInkApart)
{
    const QString Text = u"// score\r.Options\r.Title\r.Voice\r"_qs
        + Repeat(u"{(3:2}5_ 6_ 5_) {(3:2}3_ 2_ 3_) 5 6 | "_qs, 4) + u"\r.Words\r"_qs
        + u"W1@1,1: 挂 满 小 山 上 照 红 灯 月 光 照 山 坡 明 星 星 闪 闪 亮 晶 晶 一 片 山 林 静 悄 悄 走 过 小 河\r"_qs;
    const auto B = BuildScore(Text);
    int32_t Syllables = 0;
    EXPECT_EQ(SyllableInkMeetings(*B, u"TripletSyllables-1.png"_qs, Syllables), 0);
    EXPECT_EQ(Syllables, 32);
}

} // namespace PagePicturesTest_cpp
