// The dialogs' previews, drawn into pictures and checked by rectangles: a symbol fitted and centred
// at 0.9 of the smaller ratio, a line of melody measured where it is drawn, the left-aligned forms,
// an empty or failing build, and the switches a preview flips put back after a failure. The picture
// test writes its previews as PNG files into the working folder for looking at.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Create.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4MeasuringTest.h"

#include <QDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace PreviewTest_cpp {

namespace {

// A symbol of fixed bounds, filled whole; or one that cannot be built.
class TTestBoxSymbol : public TNbx4Symbol
{
public:
    // The flag is only stored here, so construction succeeds even for a failing symbol; the
    // exception comes later, when the bounds or the elements are asked for.
    TTestBoxSymbol(const TGPRectF &ABounds, bool bThrow = false)
        : FBox(ABounds)
        , bThrows(bThrow)
    {
    }
    TNbx4SymbolType SymbolType() const override { return sbstText; }
    void *SymbolRecPtr() override { return nullptr; }

protected:
    // The bounds are FBox unchanged, in millimetres, so a test can work out the expected pixels by
    // hand.
    void CalcBounds(TGPRectF &ABounds) override
    {
        // Both this method and CreateElements throw, so the failure appears whichever of the two
        // is called first.
        if (bThrows) throw std::runtime_error("no symbol");
        ABounds = FBox;
    }
    // The path covers exactly the rectangle that CalcBounds reports. The ink found in a picture is
    // therefore the drawn bounds themselves, with no margin to allow for.
    void CreateElements() override
    {
        if (bThrows) throw std::runtime_error("no symbol");
        TGPGraphicsPath APath;
        APath.AddRectangle(FBox);
        AddElement_FillPath(APath);
    }
    // The box does not depend on any note style, so the three style notifications have nothing to
    // update.
    void NoteStyleIndexChanged(const TrecNbx4NoteStyleIndex &) override { }
    void MainStyleChanged(TNbx4NoteMainStyle) override { }
    void SubStyleChanged(TNbx4NoteSubStyle) override { }

private:
    TGPRectF FBox;
    bool bThrows;
};

// The smallest rectangle of pixels that are not white; empty for a white picture.
QRect InkBounds(const QImage &APicture)
{
    // R starts as a null rectangle, and united() with a null rectangle returns the other one. The
    // first inked pixel therefore sets R, and a picture without ink leaves it empty.
    QRect R;
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    // Only opaque white counts as background, so a transparent pixel is ink as well. Canvases have
    // to be filled with white before they are drawn on and measured here.
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (I.pixel(x, y) != 0xFFFFFFFFu) R = R.united(QRect(x, y, 1, 1));
    return R;
}

// Compares the four edges one by one rather than position and size. QRect's right and bottom are
// inclusive: QRect(10, 32, 180, 36) ends at x 189 and y 67.
bool Near(const QRect &A, const QRect &B, int ATolerance)
{
    return std::abs(A.left() - B.left()) <= ATolerance && std::abs(A.top() - B.top()) <= ATolerance
        && std::abs(A.right() - B.right()) <= ATolerance && std::abs(A.bottom() - B.bottom()) <= ATolerance;
}

// Gives each test a fresh 200 x 100 image control at 96 DPI on top of the measuring fixture. At
// that resolution one millimetre is about 3.78 px, which the expected rectangles below rely on.
class PreviewTest : public Nbx4MeasuringTest
{
protected:
    std::unique_ptr<TRkImage> Image;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles(); // the note styles of the default document, as the window makes them
        Image = std::make_unique<TRkImage>();
        Image->SetPictureDpi(96.0f);
        Image->resize(200, 100);
        // The picture needs its 200 x 100 pixels before the first drawing call, because one test
        // fills it with blue and reads a pixel back from it.
        Image->SizePictureToControl();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the image goes while what the base fixture set
        // up is still there.
        Image.reset();
        Nbx4MeasuringTest::TearDown();
    }
    // Sets the two texts only; the other settings of the melody keep their defaults.
    static TrecNbx4PreviewMelody Melody(const QString &AVoice, const QString &ALyrics = QString())
    {
        TrecNbx4PreviewMelody M;
        M.VoiceABCText = AVoice;
        M.LyricsABCText = ALyrics;
        return M;
    }
};

} // namespace

TEST_F(PreviewTest, ASymbolIsFittedByTheSmallerRatioAtNinetyPercentAndCentred)
{
    struct Case
    {
        TGPRectF Bounds; // mm
        QRect Ink; // px of the 200 x 100 picture at 96 DPI
    };
    // Wide: the width decides (180 px of 200); tall: the height decides (90 px of 100).
    const Case Cases[] = {{{-3, -1, 10, 2}, QRect(10, 32, 180, 36)}, {{2, 5, 2, 10}, QRect(91, 5, 18, 90)}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Bounds.Width << " x " << C.Bounds.Height);
        TTestBoxSymbol ASymbol(C.Bounds);
        DrawSymbolToImage(Image.get(), &ASymbol, true, 0.9f, false);
        EXPECT_TRUE(Near(InkBounds(Image->Picture()), C.Ink, 2)) << InkBounds(Image->Picture()).x() << ","
                                                                 << InkBounds(Image->Picture()).y() << " "
                                                                 << InkBounds(Image->Picture()).width() << "x"
                                                                 << InkBounds(Image->Picture()).height();
    }
    // Unfitted: millimetres as they are, still centred; the frame lies on the symbol's box.
    TTestBoxSymbol ASmall({0, 0, 10, 5});
    DrawSymbolToImage(Image.get(), &ASmall, false, 0.9f, true);
    const QRect AInk = InkBounds(Image->Picture());
    // 10 x 5 mm at 96 DPI is about 37.8 x 18.9 px. Centred in 200 x 100 that starts near (81, 41).
    EXPECT_TRUE(Near(AInk, QRect(81, 41, 38, 19), 2)) << AInk.width() << "x" << AInk.height();
}

TEST_F(PreviewTest, EmptyBoundsLeaveTheImageUntouchedAndAFailedBuildLeavesItWhite)
{
    // Blue is neither the background nor the ink of a preview, so a call that cleared or drew
    // anything at the middle would change the pixel read below.
    Image->Picture().fill(Qt::blue);
    TTestBoxSymbol AEmpty({1, 1, 0, 0});
    DrawSymbolToImage(Image.get(), &AEmpty, true, 0.9f, false);
    DrawSymbolToImage(Image.get(), nullptr, true, 0.9f, false);
    EXPECT_EQ(Image->Picture().pixel(100, 50), QColor(Qt::blue).rgb());

    // The picture is still blue at this point. Finding no ink afterwards therefore shows that it
    // was painted white, not merely that nothing was drawn.
    DrawSymbolPreviewToImage(Image.get(), [] { return std::make_unique<TTestBoxSymbol>(TGPRectF {0, 0, 5, 5}, true); });
    EXPECT_TRUE(InkBounds(Image->Picture()).isEmpty());
    EXPECT_EQ(Image->Picture().size(), QSize(200, 100));
}

TEST_F(PreviewTest, AFlippedSwitchIsBackAfterAFailingBuild)
{
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    // The two colours are copied before the call, since Aux refers to the live options and would
    // show any change left behind.
    const TGPColor AAttachments = Aux.Color_AttachmentsSymbol;
    const TGPColor APage = Aux.Color_PageSymbol;
    TTestBoxSymbol AFailing({0, 0, 5, 5}, true);
    EXPECT_THROW(DrawSymbol_NoAuxBackground(&AFailing, Graphics.get()), std::runtime_error);
    EXPECT_EQ(Aux.Color_AttachmentsSymbol, AAttachments);
    EXPECT_EQ(Aux.Color_PageSymbol, APage);

    // A host that fails while automatic beaming is off for it.
    Nbx4Globals().DocOptions.bAutoBeam = true;
    QImage ACanvas(200, 100, QImage::Format_ARGB32_Premultiplied);
    ACanvas.fill(Qt::white);
    TrecNbx4SymbolAttachText AText;
    AText.SetABCTextFromRealText(u"rit."_qs);
    TrecNbx4AttachPreviewSetting ASetting;
    ASetting.Pt = QPoint(100, 50);
    // The same throwing box now serves as the host, so the exception arises inside the preview
    // while it works on the host.
    ASetting.Host = &AFailing;
    QRect ARect;
    EXPECT_THROW(DrawAttachTextPreview(ACanvas, AText, ASetting, false, ARect), std::runtime_error);
    EXPECT_TRUE(Nbx4Globals().DocOptions.bAutoBeam);
    EXPECT_FALSE(LyricSymbol_bPathWithUnderlines);
}

TEST_F(PreviewTest, ALineOfMelodyIsMeasuredWhereItIsDrawn)
{
    QImage ACanvas(300, 120, QImage::Format_ARGB32_Premultiplied);
    ACanvas.fill(Qt::white);
    QRect AMeasured, ADrawn;
    const TrecNbx4PreviewMelody AMelody = Melody(u"1 2 3 4 | 5 6 5 - |"_qs);
    // The fourth argument asks for measuring only. This pass has to come before the drawing one,
    // because the check after it needs a canvas that is still white.
    ASSERT_TRUE(DrawABCTextToCanvas_LT(ACanvas, AMelody, QPoint(10, 20), true, AMeasured));
    EXPECT_TRUE(InkBounds(ACanvas).isEmpty());
    ASSERT_TRUE(DrawABCTextToCanvas_LT(ACanvas, AMelody, QPoint(10, 20), false, ADrawn));
    EXPECT_EQ(AMeasured, ADrawn);
    EXPECT_EQ(ADrawn.topLeft(), QPoint(10, 20));
    EXPECT_TRUE(ADrawn.adjusted(-2, -2, 2, 2).contains(InkBounds(ACanvas))) << ADrawn.width() << "x" << ADrawn.height();
    // Lying inside the box would also be true of a single stray mark, so the ink must span more
    // than half of the measured width.
    EXPECT_GT(InkBounds(ACanvas).width(), ADrawn.width() / 2);

    // Centred and left-aligned forms place the same box.
    QRect ACentred;
    ASSERT_TRUE(DrawABCTextToCanvas_Center(ACanvas, AMelody, QPoint(150, 60), true, ACentred));
    EXPECT_LE(std::abs(ACentred.width() - ADrawn.width()), 1);
    EXPECT_LE(std::abs(ACentred.height() - ADrawn.height()), 1);
    // QRect::center() works in whole pixels and rounds, hence the tolerance of one.
    EXPECT_LE(std::abs(ACentred.center().x() - 150), 1);
    EXPECT_LE(std::abs(ACentred.center().y() - 60), 1);
    QRect ALeft;
    ASSERT_TRUE(DrawABCTextToCanvas_LeftVCenter(ACanvas, AMelody, QPoint(7, 60), true, ALeft));
    EXPECT_EQ(ALeft.left(), 7);

    // No voice text: nothing, an empty rectangle.
    QRect AEmpty(1, 2, 3, 4);
    EXPECT_FALSE(DrawABCTextToCanvas_LT(ACanvas, Melody(QString()), QPoint(10, 20), false, AEmpty));
    EXPECT_TRUE(AEmpty.isNull());
    EXPECT_FALSE(CreateAttachBranchSymbol_FromABCText(QString(), u"a"_qs, false, 1.0f, 0xFF000000u, nssNormal));
    TGPRectF AWorld {1, 2, 3, 4};
    EXPECT_FALSE(DrawABCText_AtWorldLT(Graphics.get(), Melody(QString()), TGPPointF {}, true, AWorld));
    EXPECT_TRUE(AWorld.IsEmptyArea());
}

TEST_F(PreviewTest, LeftAlignedTextStartsAtFivePixelsAndTheRecordAtZero)
{
    QImage ABitmap(300, 80, QImage::Format_ARGB32_Premultiplied);
    ABitmap.fill(Qt::white);
    QRect AText, ARecord, ACentred;
    // With true the text is left-aligned, with false it is centred, as the last call of this test
    // does. The bitmap is not cleared between the calls, which does no harm because only the
    // returned rectangles are compared.
    ASSERT_TRUE(DrawABCTextToBitmap(ABitmap, Melody(u"1 2 3 |"_qs), true, AText));
    TrecNbx4SymbolAttachBranch ARec;
    ARec.Initialize(u"1 2 3 |"_qs, QString(), nssNormal, 1.0f);
    ASSERT_TRUE(DrawAttachBranchRecToBitmap(ABitmap, ARec, true, ARecord));
    EXPECT_EQ(AText.left(), 5);
    EXPECT_EQ(ARecord.left(), 0);
    // Left-aligned text is still centred vertically: half of the 80 px height is 40.
    EXPECT_LE(std::abs(AText.center().y() - 40), 1);
    ASSERT_TRUE(DrawABCTextToBitmap(ABitmap, Melody(u"1 2 3 |"_qs), false, ACentred));
    EXPECT_LE(std::abs(ACentred.center().x() - 150), 1);
}

TEST_F(PreviewTest, AFittedLineFillsNinetyPercentOfTheImageByItsWidth)
{
    DrawABCTextToImage_Fit(Image.get(), u"1 2 3 4 | 5 6 5 - | 1 2 3 4 |"_qs, QString(), nssNormal, false);
    const QRect AInk = InkBounds(Image->Picture());
    ASSERT_FALSE(AInk.isEmpty());
    // The measured box is 180 px wide; the ink lies within it, centred.
    EXPECT_LE(AInk.width(), 182);
    // The lower limit is below 180 because the ink may be narrower than the measured box; it still
    // rules out a line drawn unfitted and much too small.
    EXPECT_GE(AInk.width(), 150);
    EXPECT_LE(std::abs(AInk.center().x() - 100), 6);
    EXPECT_LE(AInk.height(), 92);
}

TEST_F(PreviewTest, ASymbolPlacedAtANoteOfTheLine)
{
    Image->resize(300, 120);
    TrecNbx4SymbolNote ARec;
    ASSERT_TRUE(ABC_SymbolNote_TextToSymbolRec(u"5"_qs, ARec));
    TNbx4SymbolNote AMark(ARec);
    // An arbitrary place away from the origin. The drawing moves the mark to the second note, and
    // the check at the end expects to find 7 again.
    AMark.SetPos(TGPPointF {7, 7});
    const TGPColor AColor = AMark.Color();
    QRect AWithout, AWith;
    // Measured without a mark first, as the reference for the box with the mark; all other
    // arguments except the offset are the same.
    ASSERT_TRUE(DrawABCTextAndSymbolToImage(
        Image.get(), Melody(u"1 2 3 |"_qs), QPoint(20, 60), nullptr, 1, TGPPointF {}, 1, 1, true, AWithout));
    ASSERT_TRUE(DrawABCTextAndSymbolToImage(
        Image.get(), Melody(u"1 2 3 |"_qs), QPoint(20, 60), &AMark, 1, TGPPointF {0, -3}, 1, 1, true, AWith));
    // Three digit heights above the second note: the box grows upwards only.
    EXPECT_LT(AWith.top(), AWithout.top());
    EXPECT_EQ(AWith.left(), AWithout.left());
    EXPECT_EQ(AWith.bottom(), AWithout.bottom());
    ASSERT_TRUE(DrawABCTextAndSymbolToImage_Center(
        Image.get(), Melody(u"1 2 3 |"_qs), &AMark, 1, TGPPointF {0, -3}, 1, 1, AWith));
    // The centre of the 300 x 120 image. Here the box of melody and mark together is centred, not
    // the melody alone.
    EXPECT_LE(std::abs(AWith.center().x() - 150), 2);
    EXPECT_LE(std::abs(AWith.center().y() - 60), 2);
    EXPECT_TRUE(AWith.adjusted(-2, -2, 2, 2).contains(InkBounds(Image->Picture())));
    EXPECT_EQ(AMark.Pos().X, 7);
    EXPECT_EQ(AMark.Color(), AColor);
}

TEST_F(PreviewTest, PicturesOfTheDialogPreviews)
{
    // The folder is made below the current working directory; mkpath also succeeds when it already
    // exists, so repeated runs write over the same pictures.
    const QString AFolder = QDir::current().absoluteFilePath(u"PreviewPictures"_qs);
    QDir().mkpath(AFolder);
    auto Save = [&](const QImage &APicture, const char *AName) {
        EXPECT_TRUE(APicture.save(AFolder + u'/' + QString::fromLatin1(AName)));
    };
    // The ink must exist as well as lie inside the rectangle, so a blank preview fails here.
    auto ExpectInkInside = [](const QImage &APicture, const QRect &ARect) {
        const QRect AInk = InkBounds(APicture);
        EXPECT_FALSE(AInk.isEmpty());
        EXPECT_TRUE(ARect.contains(AInk)) << AInk.x() << "," << AInk.y() << " " << AInk.width() << "x" << AInk.height();
    };

    // A repeat barline and a meter, fitted at 0.9 and centred: ink within the middle 90 %.
    TrecNbx4SymbolBarline ABarline;
    ABarline.BarlineStyle = blsRepeatEnd;
    DrawSymbolPreviewToImage(Image.get(), [&] { return std::make_unique<TNbx4SymbolBarline>(ABarline); });
    // 90 % of 200 x 100 is 180 x 90 at (10, 5); the rectangle adds 2 px of slack on each side.
    ExpectInkInside(Image->Picture(), QRect(8, 3, 184, 94));
    Save(Image->Picture(), "Barline.png");
    TrecNbx4SymbolMeter AMeter;
    AMeter.Meter = TrecNbx4Meter::Create(6, 8);
    DrawSymbolPreviewToImage(Image.get(), [&] { return std::make_unique<TNbx4SymbolMeter>(AMeter); });
    ExpectInkInside(Image->Picture(), QRect(8, 3, 184, 94));
    Save(Image->Picture(), "Meter.png");

    // Two bars with lyrics.
    Image->resize(400, 140);
    // Seven lyric characters for seven notes; the dash prolongs the 5 and takes no character of
    // its own.
    DrawABCTextToImage_Fit(Image.get(), u"1 2 3 1 | 3 4 5- |"_qs, u"天 地 人 和 春 夏 秋"_qs, nssNormal, false);
    // 90 % of 400 x 140 is 360 x 126 at (20, 7), here with 5 px of slack at the sides and 4 px
    // above and below.
    ExpectInkInside(Image->Picture(), QRect(15, 3, 370, 134));
    Save(Image->Picture(), "MelodyWithLyrics.png");

    // A special text over its grey host note, with the anchor cross, offset line and frame.
    QImage ACanvas(300, 200, QImage::Format_ARGB32_Premultiplied);
    ACanvas.fill(Qt::white);
    TrecNbx4SymbolNote ANoteRec;
    ASSERT_TRUE(ABC_SymbolNote_TextToSymbolRec(u"5"_qs, ANoteRec));
    TNbx4SymbolNote AHost(ANoteRec);
    // A place other than the anchor, so that the comparison at the end can tell whether the host
    // was put back after being drawn at Pt.
    AHost.SetPos(TGPPointF {3, 4});
    const TGPPointF AHostPos = AHost.Pos();
    const TGPColor AHostColor = AHost.Color();
    TrecNbx4SymbolAttachText AText;
    AText.SetABCTextFromRealText(u"rit."_qs);
    TrecNbx4AttachPreviewSetting ASetting;
    ASetting.Pt = QPoint(100, 130);
    ASetting.Scale = 2.0f;
    ASetting.Host = &AHost;
    // Positive X moves the text to the right and negative Y moves it up, so its rectangle has to
    // lie right of x 100 and above y 130.
    ASetting.OffsetCoef = TGPPointF {2.0f, -3.0f};
    QRect AMeasured, ATextRect;
    ASSERT_TRUE(DrawAttachTextPreview(ACanvas, AText, ASetting, true, AMeasured));
    EXPECT_TRUE(InkBounds(ACanvas).isEmpty());
    ASSERT_TRUE(DrawAttachTextPreview(ACanvas, AText, ASetting, false, ATextRect));
    EXPECT_EQ(AMeasured, ATextRect);
    EXPECT_GT(ATextRect.left(), 100);
    EXPECT_LT(ATextRect.bottom(), 130);
    // Grey host ink at the anchor, black text ink inside its frame.
    const QImage AArgb = ACanvas.convertToFormat(QImage::Format_ARGB32);
    bool bBlackInFrame = false, bGreyNearAnchor = false;
    for (int y = 0; y < AArgb.height(); ++y)
        for (int x = 0; x < AArgb.width(); ++x) {
            const QColor C = AArgb.pixelColor(x, y);
            // Dark in all three channels and within the text's rectangle, widened by one pixel for
            // the frame's edge.
            if (C.red() < 60 && C.green() < 60 && C.blue() < 60 && ATextRect.adjusted(-1, -1, 1, 1).contains(x, y))
                bBlackInFrame = true;
            // Grey means nearly equal red and blue at medium brightness; the limits 120 and 220
            // keep out black text and the white background. The search covers 29 px to each side
            // of the anchor and y from 81 to 139.
            if (std::abs(C.red() - C.blue()) < 8 && C.red() > 120 && C.red() < 220 && std::abs(x - 100) < 30
                && y > 80 && y < 140)
                bGreyNearAnchor = true;
        }
    EXPECT_TRUE(bBlackInFrame);
    EXPECT_TRUE(bGreyNearAnchor);
    // The host has its place, colour and highlight back.
    EXPECT_EQ(AHost.Pos().X, AHostPos.X);
    EXPECT_EQ(AHost.Color(), AHostColor);
    EXPECT_FALSE(AHost.Highlighted());
    Save(ACanvas, "SpecialText.png");

    // A title line.
    Image->resize(300, 80);
    DrawTitleItemTextToImage(Image.get(), tbitTitle, u"小星星"_qs, 0.9f, 0xFF000000u, true, true);
    // The rectangle is the whole picture, so this asks for ink to be there; how large it is gets
    // checked below.
    ExpectInkInside(Image->Picture(), QRect(0, 0, 300, 80));
    // Fitted by the smaller ratio: one side fills about 90 % of the image.
    const QRect ATitleInk = InkBounds(Image->Picture());
    // 90 % of 300 x 80 is 270 x 72. Which side reaches it depends on the proportions of the text,
    // so either may pass, with limits set somewhat lower because glyphs need not fill their
    // measured box.
    EXPECT_TRUE(ATitleInk.width() >= 240 || ATitleInk.height() >= 64) << ATitleInk.width() << "x" << ATitleInk.height();
    Save(Image->Picture(), "TitleItem.png");
}

} // namespace PreviewTest_cpp
