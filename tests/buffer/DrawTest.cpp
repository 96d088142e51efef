// Drawing pages: the placement rules (sign marker, page number), pictures of pages with ink where the
// symbols are, PDF output and the print job's state kept on every way out.

#include "BufferTestSupport.h"
#include "Nbx4PdfContentReader.h"
#include "Nbx4RenderScore.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.SimpleBuffer.Draw.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4SystemScore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

namespace DrawTest_cpp {

namespace {

const QString DataDir = QStringLiteral(NUMBRIX_TEST_DATA);

QString SongText()
{
    return Nbx4ReadScoreFile(DataDir + QStringLiteral("/DrawSong_TwoPages.nbxabc"));
}

// A print target that counts its calls and can fail when a page begins.
class TCountingTarget : public TNbx4PrintTarget
{
public:
    using TNbx4PrintTarget::TNbx4PrintTarget;
    int32_t NewPageCount = 0;
    int32_t AbortCount = 0;
    int32_t ThrowAtNewPage = -1; // the NewPage call (1-based) that throws
    QString Title;

    void SetJobTitle(const QString &ATitle) override
    {
        Title = ATitle;
        TNbx4PrintTarget::SetJobTitle(ATitle);
    }
    void NewPage() override
    {
        if (++NewPageCount == ThrowAtNewPage) throw std::runtime_error("printer gone");
        TNbx4PrintTarget::NewPage();
    }
    void Abort(QPainter &APainter) override
    {
        ++AbortCount;
        TNbx4PrintTarget::Abort(APainter);
    }
};

// PDF pages are counted by their page objects.
int32_t PdfPageCount(const QByteArray &APdf)
{
    int32_t N = 0;
    for (qsizetype i = APdf.indexOf("/Type /Page"); i >= 0; i = APdf.indexOf("/Type /Page", i + 1))
        if (APdf.mid(i, 12) != "/Type /Pages") ++N;
    return N;
}

} // namespace

TEST(DrawRules, SignMarkerPositions)
{
    const TGPRectF C {20.0f, 20.0f, 170.0f, 257.0f}; // right 190, bottom 277
    const TGPRectF L {20.0f, 100.0f, 170.0f, 20.0f}; // bottom 120
    const TGPSizeF S {30.0f, 10.0f};
    struct TCase
    {
        TPageSignMarkerDrawPos Pos;
        float X, Y;
    };
    const float YMid = (277.0f + 120.0f) / 2.0f - 5.0f;
    for (const TCase &T : std::vector<TCase> {{ssdpRightTop, 160.0f, 120.0f}, {ssdpRightMiddle, 160.0f, YMid},
             {ssdpRightBottom, 160.0f, 267.0f}, {ssdpMiddleTop, 90.0f, 120.0f}, {ssdpMiddleMiddle, 90.0f, YMid},
             {ssdpMiddleBottom, 90.0f, 267.0f}, {ssdpLefTop, 20.0f, 120.0f}, {ssdpLeftMiddle, 20.0f, YMid},
             {ssdpLefBottom, 20.0f, 267.0f}, {TPageSignMarkerDrawPos(9), 0.0f, 0.0f}}) {
        const TGPPointF P = SignMarker_GetDrawPos(T.Pos, C, L, S);
        EXPECT_FLOAT_EQ(P.X, T.X) << int(T.Pos);
        EXPECT_FLOAT_EQ(P.Y, T.Y) << int(T.Pos);
    }
}

TEST(DrawRules, PageNumberTexts)
{
    EXPECT_EQ(PageNumber_GetText(1, 5, false, QString()), u"___ 2 / 5 ___"_qs);
    EXPECT_EQ(PageNumber_GetText(1, 5, true, u"song"_qs), u"song (2/5)"_qs);
    EXPECT_EQ(AutoGetFileName_From(u"/home/a/song.nbxabc"_qs, QString(), QString()), u"/home/a/song"_qs);
}

class DrawTest : public BufferTest
{
};

TEST_F(DrawTest, PageNumberNamesTheDocumentWithoutFolderAndExtension)
{
    Fakes.MainWindow.DocumentFileName = u"/home/a/song.nbxabc"_qs;
    EXPECT_EQ(PageNumber_GetDocName(), u"song"_qs);
    Fakes.MainWindow.DocumentFileName.clear();
    Fakes.MainWindow.DocumentTitleText = u"春天"_qs;
    EXPECT_EQ(PageNumber_GetDocName(), u"春天"_qs);
    Fakes.MainWindow.DocumentTitleText.clear();
    EXPECT_EQ(PageNumber_GetDocName(), u"新建文档"_qs);
}

TEST_F(DrawTest, FixtureSongHasTwoPages)
{
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_GT(B->Basic_GetCount(), 100);
    EXPECT_GE(B->Line_GetCount(), 30);
    EXPECT_EQ(B->GetPagesCount(), 2);
}

// Ink lies where the first note and the last barline of page 1 are, and nowhere left of the margin.
TEST_F(DrawTest, PagePictureHasInkAtFirstNoteAndLastBarline)
{
    constexpr float Dpi = 150.0f;
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_GE(B->GetPagesCount(), 1);
    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    ASSERT_FALSE(Page.isNull());

    int32_t FirstNote = 0;
    while (FirstNote < B->Basic_GetCount() && !B->Basic_IsNote(FirstNote)) ++FirstNote;
    ASSERT_LT(FirstNote, B->Basic_GetCount());
    TGPRectF NoteBox = B->Basic_GetSymbol(FirstNote)->BoundsWithPos();
    EXPECT_TRUE(Nbx4HasInk(Page, NoteBox, Dpi));

    const TRkRange Lines = B->Page_GetLineIndexRange(0);
    int32_t LastBarline = -1;
    const TRkRange Basic = B->Line_GetBasicIndexRange(Lines.StartIndex + Lines.Length - 1);
    for (int32_t i = Basic.StartIndex; i < Basic.StartIndex + Basic.Length; ++i)
        if (B->Basic_IsBarline(i)) LastBarline = i;
    ASSERT_GE(LastBarline, 0);
    TGPRectF BarBox = B->Basic_GetSymbol(LastBarline)->BoundsWithPos();
    BarBox.Inflate(0.2f, 0.0f);
    EXPECT_TRUE(Nbx4HasInk(Page, BarBox, Dpi));

    const float Left = Nbx4Globals().DocOptions.Param_Paper.MarginLeft;
    EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {0.0f, 0.0f, Left - 1.0f, 297.0f}, Dpi));
}

TEST_F(DrawTest, PageNumberIsDrawnWhenAsked)
{
    constexpr float Dpi = 150.0f;
    Nbx4Globals().AppOptions.Page.HeadAndFoot.bEnable = true;
    Nbx4Globals().AppOptions.Page.HeadAndFoot.bIncludeFileName = false;
    Nbx4Globals().AppOptions.Page.Color.Color_ForeGnd_NonHighlightedMode = 0xFF000000u;
    auto B = BuildMelody(u"1 2 3 4 |"_qs);
    const TrecNbx4DocOptionsParam_Paper &P = Nbx4Globals().DocOptions.Param_Paper;
    const TGPRectF Foot {P.Width / 2.0f - 20.0f, P.Height - P.MarginBottom, 40.0f, P.MarginBottom};
    EXPECT_TRUE(Nbx4HasInk(B->Draw_PageToImage(0, Dpi, true), Foot, Dpi));
    EXPECT_FALSE(Nbx4HasInk(B->Draw_PageToImage(0, Dpi, false), Foot, Dpi));
}

TEST_F(DrawTest, PdfOfTwoPagesHasTwoA4Pages)
{
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_EQ(B->GetPagesCount(), 2);
    QTemporaryDir Dir;
    const QString File = Dir.filePath(u"song.pdf"_qs);
    {
        QPdfWriter Pdf(File);
        TNbx4PrintTarget Target(&Pdf);
        EXPECT_TRUE(B->Draw_AllSymbols_ToPrinter(Target, TRkRange::Create(0, 2), u"song"_qs));
    }
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    const QByteArray Data = F.readAll();
    EXPECT_EQ(PdfPageCount(Data), 2);
    // A4 in points: 595.28 x 841.89.
    EXPECT_TRUE(Data.contains("/MediaBox [0 0 595") || Data.contains("/MediaBox [0 0 596"))
        << Data.left(2000).constData();
}

// A PDF writer takes the fills on whole units of 1/9600 inch: the song's pages paint what they paint
// written at 1200 dpi with every point where it was, within half a unit.
TEST_F(DrawTest, PdfOnWholeUnitsPaintsTheSongAsThePlainResolution)
{
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_EQ(B->GetPagesCount(), 2);
    class TPlainTarget : public TNbx4PrintTarget
    {
    public:
        using TNbx4PrintTarget::TNbx4PrintTarget;
        int32_t UnitsPerPixel() const override { return 1; }
    };
    const auto Write = [&B](bool bPlain) {
        QByteArray Bytes;
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        QPdfWriter Pdf(&Buffer);
        TPlainTarget Plain(&Pdf);
        TNbx4PrintTarget Fine(&Pdf);
        EXPECT_TRUE(B->Draw_AllSymbols_ToPrinter(bPlain ? Plain : Fine, TRkRange::Create(0, 2), u"song"_qs));
        return Bytes;
    };
    const TPdfContent Plain = ReadPdfContent(Write(true));
    const TPdfContent Fine = ReadPdfContent(Write(false));
    ASSERT_EQ(Plain.Pages.size(), 2u);
    ASSERT_GT(Plain.Pages[0].size(), 50u);
    const double Unit = 72.0 / (1200.0 * TNbx4PrintTarget::cPdfUnitsPerPixel);
    EXPECT_EQ(PdfContentDifference(Plain, Fine, Unit / 2 + 1e-6), "");
    for (const std::vector<TPdfPaint> &Page : Fine.Pages)
        for (const TPdfPaint &P : Page)
            if (P.Op.startsWith('f') && !P.Color.empty()) EXPECT_TRUE(P.bWholeNumbers);
    EXPECT_LT(Fine.ContentBytes, Plain.ContentBytes * 3 / 4);
}

TEST_F(DrawTest, PrintingPagesTwoToThreeStartsOneNewPage)
{
    // A score of three pages: the song with its second half once more.
    auto Three = Nbx4BuildScoreText(SongText().replace(
        u".Words"_qs, SongText().section(u".Voice"_qs, 1).section(u".Words"_qs, 0, 0) + u".Words"_qs));
    ASSERT_GE(Three->GetPagesCount(), 3);
    QTemporaryDir Dir;
    QPdfWriter Pdf(Dir.filePath(u"p.pdf"_qs));
    TCountingTarget Target(&Pdf);
    EXPECT_TRUE(Three->Draw_AllSymbols_ToPrinter(Target, TRkRange::Create(1, 2), u"song"_qs));
    EXPECT_EQ(Target.NewPageCount, 1);
    EXPECT_EQ(Target.Title, u"Numbrix - song"_qs);
    EXPECT_EQ(Target.AbortCount, 0);
}

TEST_F(DrawTest, FailingPrintReturnsFalseAndRestoresState)
{
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_EQ(B->GetPagesCount(), 2);
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.SetVisibleToDefault();
    const TrecNbx4AuxInfoOptions AuxBefore = Aux;
    B->InternalStatus.Highlight.InitializeToBasic(3);
    Fakes.PageView.bShowCaret = true;
    const IGPGraphics Before = GetCurrGraphics();

    QTemporaryDir Dir;
    QPdfWriter Pdf(Dir.filePath(u"p.pdf"_qs));
    TCountingTarget Target(&Pdf);
    Target.ThrowAtNewPage = 1;
    EXPECT_FALSE(B->Draw_AllSymbols_ToPrinter(Target, TRkRange::Create(0, 2), u"song"_qs));
    EXPECT_EQ(Target.AbortCount, 1);
    EXPECT_EQ(Aux.ShowBarNumber, AuxBefore.ShowBarNumber);
    EXPECT_EQ(Aux.ShowPageNumber, AuxBefore.ShowPageNumber);
    EXPECT_EQ(Aux.ShowReturnSymbol, AuxBefore.ShowReturnSymbol);
    EXPECT_EQ(B->InternalStatus.Highlight.BasicIndex, 3);
    EXPECT_TRUE(Fakes.PageView.bShowCaret);
    EXPECT_EQ(GetCurrGraphics(), Before);

    // An invalid range touches nothing.
    TCountingTarget Untouched(&Pdf);
    EXPECT_FALSE(B->Draw_AllSymbols_ToPrinter(Untouched, TRkRange::Create(1, 5), u"song"_qs));
    EXPECT_TRUE(Untouched.Title.isEmpty());
}

// The song as pictures beside the test program, for a person to look at.
TEST_F(DrawTest, RenderFixtureSongToPng)
{
    const QString Prefix = QDir(QCoreApplication::applicationDirPath()).filePath(u"DrawSong_TwoPages"_qs);
    EXPECT_EQ(Nbx4RenderScoreToPng(SongText(), Prefix, 100.0f), 2);
    EXPECT_TRUE(QFile::exists(Prefix + u"-1.png"_qs));
}

namespace {

TNbx4SymbolNote *NoteAt(TNbx4SimpleBuffer &B, int32_t AIndex)
{
    return dynamic_cast<TNbx4SymbolNote *>(B.Basic_GetSymbol(AIndex));
}

std::vector<bool> ConnectStatus(TNbx4SimpleBuffer &B)
{
    std::vector<bool> R;
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i)
        if (TNbx4SymbolNote *N = NoteAt(B, i)) R.push_back(N->UnderlineConnectStatus());
    return R;
}

} // namespace

// In 4/4 an eighth ending on a full beat never joins the next; the last note has nothing to join.
TEST_F(DrawTest, UnderlinesConnectWithinABeat)
{
    auto B = BuildMelody(u"4/4 1_ 2_ 3_ 4_ 5"_qs);
    B->_UnderlineConnect_Update(TRkRange::Create(0, B->Basic_GetCount()));
    EXPECT_EQ(ConnectStatus(*B), (std::vector<bool> {true, false, true, false, false}));

    // Always-connect joins across the beat; always-unconnect never joins (index 0 is the meter).
    NoteAt(*B, 2)->SetUnderlineConnectType(ulctAlwaysConnect);
    NoteAt(*B, 3)->SetUnderlineConnectType(ulctAlwaysUnconnect);
    B->_UnderlineConnect_Update(TRkRange::Create(0, B->Basic_GetCount()));
    EXPECT_EQ(ConnectStatus(*B), (std::vector<bool> {true, true, false, false, false}));
}

TEST_F(DrawTest, AccompMarkerBreaksUnderlineOnlyWhenAsked)
{
    auto B = BuildMelody(u"1_ ( 2_ 3 )"_qs);
    ASSERT_TRUE(B->Basic_IsAccompMarker(1));
    Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline = false;
    B->_UnderlineConnect_Update(TRkRange::Create(0, B->Basic_GetCount()));
    EXPECT_TRUE(NoteAt(*B, 0)->UnderlineConnectStatus());
    Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline = true;
    B->_UnderlineConnect_Update(TRkRange::Create(0, B->Basic_GetCount()));
    EXPECT_FALSE(NoteAt(*B, 0)->UnderlineConnectStatus());
}

// The coloured mode cuts a line at its accompaniment passage: the note before it does not join the
// passage, and the piece after it is drawn (its notes join) even when the next passage entry is empty.
TEST_F(DrawTest, ColouredModeDrawsALineInPiecesAroundAPassage)
{
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    auto B = BuildMelody(u"4/4 1_ ( 2_ 3_ ) 4_ 5_ 6_ 7_"_qs);
    ASSERT_EQ(B->Line_GetCount(), 1);
    ASSERT_FALSE(B->AccompMarkerRangeArray.empty());
    B->AccompMarkerRangeArray.push_back(TRkRange::Create(0, 0));
    Nbx4Globals().DocOptions.Param_Accomp.bAccompMarkerBreakUnderline = false;
    B->Draw_Basic_2(Graphics.get(), 0);
    // Notes: 1 (cut off from the passage), 2 (ends on beat 1) and 3 (the passage ends after it), 4 (ends
    // on beat 2), 5 joins 6 in the last piece, 6 (ends on beat 3), 7 (the last).
    EXPECT_EQ(ConnectStatus(*B), (std::vector<bool> {false, false, false, false, true, false, false}));

    // Outside the coloured mode the whole line is one piece and the first note joins over the marker.
    Nbx4Globals().RuntimeOptions.bHighlightedMode = false;
    B->Draw_Basic_2(Graphics.get(), 0);
    EXPECT_TRUE(NoteAt(*B, 1)->UnderlineConnectStatus());
}

// The sign marker: its size from the picture's own resolution, drawn on the last page only.
TEST_F(DrawTest, SignMarkerOnTheLastPageOnly)
{
    constexpr float Dpi = 100.0f;
    QImage Sign(96, 48, QImage::Format_ARGB32);
    Sign.fill(Qt::black);
    Sign.setDotsPerMeterX(qRound(192 / 0.0254));
    Sign.setDotsPerMeterY(qRound(192 / 0.0254));
    const QString File = Fakes.Folder.filePath(u"sign.png"_qs);
    ASSERT_TRUE(Sign.save(File));
    TrecNbx4ApplicationOptions_Page_SignMarker &Marker = Nbx4Globals().AppOptions.Page.SignMarker;
    Marker.bEnable = true;
    Marker.SetImageFile(File);
    Marker.DrawPos = ssdpRightBottom;

    auto Three = Nbx4BuildScoreText(SongText().replace(
        u".Words"_qs, SongText().section(u".Voice"_qs, 1).section(u".Words"_qs, 0, 0) + u".Words"_qs));
    ASSERT_GE(Three->GetPagesCount(), 3);
    TGPRectF R;
    ASSERT_TRUE(Three->SignMarker_GetRect(R));
    EXPECT_NEAR(R.Width, 12.7f, 0.01f);
    EXPECT_NEAR(R.Height, 6.35f, 0.01f);
    const TGPRectF Layout = Nbx4Globals().DocOptions.Param_Paper.GetLayoutRect();
    EXPECT_NEAR(R.GetRight(), Layout.GetRight(), 0.01f);
    EXPECT_NEAR(R.GetBottom(), Layout.GetBottom(), 0.01f);

    TGPRectF Inside = R;
    Inside.Inflate(-1.0f, -1.0f);
    const int32_t Last = Three->GetPagesCount() - 1;
    EXPECT_TRUE(Nbx4HasInk(Three->Draw_PageToImage(Last, Dpi, false), Inside, Dpi));
    EXPECT_FALSE(Nbx4HasInk(Three->Draw_PageToImage(0, Dpi, false), Inside, Dpi));

    Marker.bEnable = false;
    EXPECT_FALSE(Three->SignMarker_GetRect(R));
}

// The page view gets only the pages that meet its visible area.
TEST_F(DrawTest, DisplayDrawsOnlyVisiblePages)
{
    constexpr float Dpi = 20.0f;
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_EQ(B->GetPagesCount(), 2);
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToNone();
    B->PageRectArray_View = {TGPRectF {0.0f, 0.0f, 210.0f, 297.0f}, TGPRectF {220.0f, 0.0f, 210.0f, 297.0f}};
    B->ViewPortArea = TGPRectF {215.0f, 0.0f, 220.0f, 297.0f};
    QImage View(int(430 / 25.4f * Dpi), int(297 / 25.4f * Dpi), QImage::Format_ARGB32);
    View.fill(Qt::white);
    {
        QPainter Painter(&View);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_AllSymbols_ToDisplay_3();
    }
    EXPECT_FALSE(Nbx4HasInk(View, TGPRectF {0.0f, 0.0f, 210.0f, 297.0f}, Dpi));
    EXPECT_TRUE(Nbx4HasInk(View, TGPRectF {220.0f, 0.0f, 210.0f, 297.0f}, Dpi));
}

TEST_F(DrawTest, HighlightClearKeepsTheLastNonEmptyOne)
{
    auto B = BuildMelody(u"1 2 3 4"_qs);
    B->InternalStatus.Highlight.InitializeToBasic(2);
    B->Highlight_Clear();
    EXPECT_TRUE(B->InternalStatus.Highlight.IsEmpty());
    EXPECT_EQ(TNbx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 2);
}

// The star of a locked advance width stands right of the symbol, above it, on the symbol's page.
TEST_F(DrawTest, LockedAdvanceWidthGetsAStar)
{
    constexpr float Dpi = 100.0f;
    auto B = BuildMelody(u"1 2 3 4"_qs);
    ASSERT_EQ(B->GetPagesCount(), 1);
    B->Basic_GetSymbol(2)->SetAWCoefIsLocked(true);
    B->PageRectArray_View = {TGPRectF {10.0f, 10.0f, 210.0f, 297.0f}};
    QImage View(int(230 / 25.4f * Dpi), int(320 / 25.4f * Dpi), QImage::Format_ARGB32);
    View.fill(Qt::white);
    {
        QPainter Painter(&View);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->DrawAWCoefLockedIndicator();
    }
    const TGPRectF R = B->Basic_GetSymbol(2)->BoundsWithPos();
    const TGPRectF Star {10.0f + R.GetRight(), 10.0f + R.GetTop() - 1.0f, 3.0f, 3.0f};
    EXPECT_TRUE(Nbx4HasInk(View, Star, Dpi));
    const TGPRectF Other = B->Basic_GetSymbol(1)->BoundsWithPos();
    EXPECT_FALSE(Nbx4HasInk(View, TGPRectF {10.0f + Other.GetRight(), 10.0f + Other.GetTop() - 1.0f, 1.0f, 3.0f}, Dpi));
}

// With a visible area the stars go on the pages that meet it only, each at its symbol on its page.
TEST_F(DrawTest, LockedAdvanceWidthStarsOnlyOnVisiblePages)
{
    constexpr float Dpi = 100.0f;
    auto B = Nbx4BuildScoreText(SongText());
    ASSERT_EQ(B->GetPagesCount(), 2);
    const int32_t Notes[2] = {B->Line_GetFirstNote(B->Page_GetLineIndexRange(0).StartIndex),
        B->Line_GetFirstNote(B->Page_GetLineIndexRange(1).StartIndex)};
    ASSERT_GE(Notes[0], 0);
    ASSERT_GE(Notes[1], 0);
    for (int32_t Note : Notes) B->Basic_GetSymbol(Note)->SetAWCoefIsLocked(true);
    B->PageRectArray_View = {TGPRectF {0.0f, 0.0f, 210.0f, 297.0f}, TGPRectF {220.0f, 0.0f, 210.0f, 297.0f}};
    const auto Picture = [&](const TGPRectF &AViewPort) {
        B->ViewPortArea = AViewPort;
        QImage View(int(430 / 25.4f * Dpi), int(297 / 25.4f * Dpi), QImage::Format_ARGB32);
        View.fill(Qt::white);
        QPainter Painter(&View);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->DrawAWCoefLockedIndicator();
        return View;
    };
    const auto StarOf = [&](int32_t APage) {
        const TGPRectF R = B->Basic_GetSymbol(Notes[APage])->BoundsWithPos();
        return TGPRectF {B->PageRectArray_View[APage].X + R.GetRight(), R.GetTop() - 1.0f, 3.0f, 3.0f};
    };
    const QImage Second = Picture(TGPRectF {215.0f, 0.0f, 220.0f, 297.0f});
    EXPECT_FALSE(Nbx4HasInk(Second, TGPRectF {0.0f, 0.0f, 210.0f, 297.0f}, Dpi));
    EXPECT_TRUE(Nbx4HasInk(Second, StarOf(1), Dpi));
    const QImage Both = Picture(TGPRectF {0.0f, 0.0f, 430.0f, 297.0f});
    EXPECT_TRUE(Nbx4HasInk(Both, StarOf(0), Dpi));
    EXPECT_TRUE(Nbx4HasInk(Both, StarOf(1), Dpi));
}

// In a score of two systems of two parts each, the screen's line numbers name the system too: the
// third line, which opens the second system, is "3(2)"; a bar number names its measure slot in
// the systems. Each text is drawn where the number of a one-part score would be.
TEST_F(DrawTest, LineAndBarNumbersOfATwoPartScoreNameTheirSystems)
{
    constexpr float Dpi = 200.0f;
    const auto B = BuildWithBraces({u"1 2 3 4 | 5 6 7 1 | $"_qs, u"3 4 5 6 | 7 1 2 3 | $"_qs, u"5 5 5 5 | 4 4 4 4 | $"_qs,
                                       u"1 1 1 1 | 2 2 2 2 | $"_qs},
        {{0, 1}, {2, 3}});
    ASSERT_EQ(B->GetLineNumberOfLine(2), u"3(2)"_qs);
    const TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    const float Width = 210.0f, Height = 297.0f;
    const auto Blank = [&] {
        QImage Image(int(Width / 25.4f * Dpi), int(Height / 25.4f * Dpi), QImage::Format_ARGB32);
        Image.fill(Qt::white);
        return Image;
    };
    // Every pixel the text alone inks at the point is inked in the picture too.
    const auto Shows = [&](const QImage &APicture, const QString &AText, TGPPointF APoint, TTextRectPos AAnchor) {
        QImage Alone = Blank();
        {
            QPainter Painter(&Alone);
            IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
            TNbx4CurrGraphicsGuard Current(G, true);
            TGPGraphicsPath Path;
            Nbx4MusicFont().GetCachedTextPath_AtPos(G.get(), fuAuxInfo, AText, APoint, AAnchor, Path);
            G->FillPath(TGPBrush(0xFF000000u), Path);
        }
        int32_t Inked = 0, Missing = 0;
        for (int y = 0; y < Alone.height(); ++y)
            for (int x = 0; x < Alone.width(); ++x)
                if (qGray(Alone.pixel(x, y)) < 100) {
                    ++Inked;
                    Missing += qGray(APicture.pixel(x, y)) > 240;
                }
        return Inked > 20 && Missing == 0;
    };
    const auto Drawn = [&](int32_t ALine, bool bBarNumber, bool bLineNumber) {
        QImage Image = Blank();
        QPainter Painter(&Image);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_BarNumberAndLineNumber(G.get(), ALine, bBarNumber, bLineNumber);
        return Image;
    };

    const QImage Lines = Drawn(2, false, true);
    const TGPPointF LinePoint {0.0f, B->LineInfoArray[2].BaselineY - 0.5f * MainDigitHeight()};
    EXPECT_TRUE(Shows(Lines, u"3(2)"_qs, LinePoint, rpLeftMiddle));
    const QImage Bars = Drawn(3, true, false);
    const int32_t Measure = B->LineInfoArray[3].MeasureIndexRange.StartIndex + 1;
    const TNbx4Symbol *First = B->Basic_GetSymbol(B->MeasureInfoArray[Measure].BasicIndexRange.StartIndex);
    const TrecNbx4DocOptionsParam_Digit &Digit = Nbx4Globals().DocOptions.Param_MainDigit;
    const TGPPointF BarPoint {First->Pos().X + Aux.BarNumberPosCoef.X * Digit.Height * Digit.WHRatio,
        First->Pos().Y + Aux.BarNumberPosCoef.Y * Digit.Height};
    EXPECT_TRUE(Shows(Bars, B->GetBarNumberOfMeasure(Measure), BarPoint, rpLeftTop));
    EXPECT_EQ(B->GetBarNumberOfMeasure(Measure), u"8(4)"_qs);
}

// The faded screen page number stands in for the printed one only while that is off.
TEST_F(DrawTest, FadedScreenPageNumberOnlyWithoutThePrintedOne)
{
    constexpr float Dpi = 100.0f;
    auto B = BuildMelody(u"1 2 3 4"_qs);
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToNone();
    Nbx4Globals().RuntimeOptions.AuxInfo.ShowPageNumber = true;
    const TrecNbx4DocOptionsParam_Paper &P = Nbx4Globals().DocOptions.Param_Paper;
    const TGPRectF Foot {P.Width / 2.0f - 20.0f, P.Height - P.MarginBottom, 40.0f, P.MarginBottom};
    auto AuxPicture = [&] {
        QImage Image(int(P.Width / 25.4f * Dpi), int(P.Height / 25.4f * Dpi), QImage::Format_ARGB32);
        Image.fill(Qt::white);
        QPainter Painter(&Image);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_AuxInfo_3(G.get(), 0);
        return Image;
    };
    Nbx4Globals().AppOptions.Page.HeadAndFoot.bEnable = false;
    EXPECT_TRUE(Nbx4HasInk(AuxPicture(), Foot, Dpi));
    Nbx4Globals().AppOptions.Page.HeadAndFoot.bEnable = true;
    EXPECT_FALSE(Nbx4HasInk(AuxPicture(), Foot, Dpi));
}

// The background fills the whole paper, corners included, unless it is the "no fill" white.
TEST_F(DrawTest, BackgroundFillsTheWholePaper)
{
    constexpr float Dpi = 50.0f;
    auto B = BuildMelody(u"1 2 3 4"_qs);
    Nbx4Globals().AppOptions.Page.Color.Color_BackGnd_NonHighlightedMode = 0xFFFFFF00u;
    const QImage Page = B->Draw_PageToImage(0, Dpi, true);
    EXPECT_EQ(Page.pixel(1, 1), 0xFFFFFF00u);
    EXPECT_EQ(Page.pixel(Page.width() - 2, Page.height() - 2), 0xFFFFFF00u);

    TrecNbx4DrawOptions Options;
    Options.bFillBkGnd = true;
    Options.bNotFillWhite = true;
    Nbx4Globals().AppOptions.Page.Color.Color_BackGnd_NonHighlightedMode = 0x00FFFFFFu;
    QImage Image(100, 100, QImage::Format_ARGB32);
    Image.fill(Qt::blue);
    {
        QPainter Painter(&Image);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_AllSymbolsToPage_3(G.get(), 0, Options);
    }
    EXPECT_EQ(Image.pixel(1, 1), QColor(Qt::blue).rgba());
}

// Score files are UTF-16 with a byte-order mark; fixtures may also be UTF-8.
TEST_F(DrawTest, ScoreFilesReadAsUtf16OrUtf8)
{
    const QString Text = SongText();
    ASSERT_FALSE(Text.isEmpty());
    const QString File = Fakes.Folder.filePath(u"song16.nbxabc"_qs);
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("\xFF\xFE");
    F.write(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
    F.close();
    EXPECT_EQ(Nbx4ReadScoreFile(File), Text);
}

} // namespace DrawTest_cpp
