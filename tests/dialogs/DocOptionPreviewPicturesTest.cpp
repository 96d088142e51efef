// Pictures of the document-option dialogs and their previews, written beside the test program for
// the developer to look at (DocOption_*.png), with the checks that matter: every preview has ink
// inside its picture, and a preview follows the values being edited.

#include "DocOptionDialogsSupport.h"

#include "Nbx4.Form.EditNoteFonts.h"
#include "Nbx4.Form.EditOptions_Accomp.h"
#include "Nbx4.Form.EditOptions_Arc.h"
#include "Nbx4.Form.EditOptions_Chord.h"
#include "Nbx4.Form.EditOptions_DrumPitchChar.h"
#include "Nbx4.Form.EditOptions_FitFactor.h"
#include "Nbx4.Form.EditOptions_HorzSpacing.h"
#include "Nbx4.Form.EditOptions_Lyric.h"
#include "Nbx4.Form.EditOptions_CompoundMeter.h"
#include "Nbx4.Form.EditOptions_VertSpacing.h"
#include "Nbx4.Form.EditTextFonts.h"
#include "Nbx4.Form.SetupPaper.h"

#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace DocOptionPreviewPicturesTest_cpp {

namespace {

// The ink's bounding box in the picture (empty without ink).
QRect InkBounds(const QImage &APicture)
{
    // With one pixel format, a single comparison serves for every picture. Any pixel that isn't
    // opaque white counts as ink, so a transparent pixel counts too.
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    QRect R;
    // R starts as a null rectangle, and uniting that with a pixel's rectangle gives just the
    // pixel. Ink at (3, 4) and (10, 6) ends as left 3, top 4, width 8, height 3. An all-white
    // picture leaves R null, which callers test with isEmpty().
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (I.pixel(x, y) != 0xFFFFFFFFu) R |= QRect(x, y, 1, 1);
    return R;
}

// A relative name lands in the current working directory, and the suffix picks the image format.
// The names are fixed, so a new run overwrites the pictures of the last one. A failed write is
// reported but doesn't stop the steps that follow.
void Save(const QImage &AImage, const QString &AName)
{
    EXPECT_TRUE(AImage.save(QDir::current().absoluteFilePath(AName)));
}

// Ink that lies inside the picture and does not touch its border (the line is whole in it).
void ExpectInkInside(TRkImage *AImage, const char *AName)
{
    SCOPED_TRACE(AName);
    const QRect R = InkBounds(AImage->Picture());
    // This leaves only the helper when it fails, so the calling steps still go on to their Escape
    // key.
    ASSERT_FALSE(R.isEmpty());
    EXPECT_GT(R.left(), 0);
    EXPECT_GT(R.top(), 0);
    // QRect::right() is the last column inside the rectangle. In a picture 100 wide the columns
    // end at 99, so ink may reach column 98 at most.
    EXPECT_LT(R.right(), AImage->Picture().width() - 1);
    EXPECT_LT(R.bottom(), AImage->Picture().height() - 1);
}

} // namespace

// The dialogs open one after another, each with its own record set to defaults, so values edited
// in one record don't carry over to the next dialog's.
TEST_F(DocOptionDialogsTest, PicturesOfTheDialogsAndTheirPreviews)
{
    // This takes the whole dialog as drawn on screen, while Picture() gives only the image of one
    // preview.
    const auto Shoot = [](QDialog &F, const QString &AName) { Save(F.grab().toImage(), AName); };

    // The steps are handed over before ExecuteEditNoteFonts is called, because the form they work
    // on is open only during that call. Escape comes last so that the call can return. Each block
    // below keeps this order.
    Drive<TNbx4FormEditNoteFonts>([&](TNbx4FormEditNoteFonts &F) {
        ExpectInkInside(F.imgPreview1, "note fonts 1");
        ExpectInkInside(F.imgPreview2, "note fonts 2");
        Shoot(F, QStringLiteral("DocOption_NoteFonts.png"));
        // A taller digit gives a taller line.
        const int32_t AHeight = InkBounds(F.imgPreview2->Picture()).height();
        F.edtHeight->setText(QStringLiteral("5.00"));
        Up(F.udHeight);
        // The picture is fetched again after the change, and AHeight is a plain number kept from
        // before it. The division is integral: with 21 before, 21 * 3 / 2 is 31, so at least 32 is
        // needed.
        EXPECT_GT(InkBounds(F.imgPreview2->Picture()).height(), AHeight * 3 / 2);
        Save(F.imgPreview1->Picture(), QStringLiteral("DocOption_NoteFonts_Tall.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditNoteFonts ANote;
    ANote.SetToDefault();
    // The result is dropped, since the steps cancel the dialog and only its pictures matter here.
    ExecuteEditNoteFonts(ANote);

    Drive<TNbx4FormEditOptions_HorzSpacing>([&](TNbx4FormEditOptions_HorzSpacing &F) {
        ExpectInkInside(F.imgPreview1, "horizontal spacing 1");
        ExpectInkInside(F.imgPreview2, "horizontal spacing 2");
        // Pressed before AWidth is measured, so both widths are taken after it and the later
        // difference comes from the spacing alone.
        QTest::mouseClick(F.btnEnlarge, Qt::LeftButton);
        Shoot(F, QStringLiteral("DocOption_HorzSpacing.png"));
        // Wider spacing gives a wider line.
        const int32_t AWidth = InkBounds(F.imgPreview2->Picture()).width();
        for (int32_t I = 0; I < 5; ++I) QTest::mouseClick(F.btnIncrease, Qt::LeftButton);
        EXPECT_GT(InkBounds(F.imgPreview2->Picture()).width(), AWidth);
        Save(F.imgPreview2->Picture(), QStringLiteral("DocOption_HorzSpacing_Wider.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_HorzSpacing AHorz;
    AHorz.SetToDefault();
    ExecuteEditOptions_HorzSpacing(AHorz);

    Drive<TNbx4FormEditOptions_VertSpacing>([&](TNbx4FormEditOptions_VertSpacing &F) {
        // The illustration is grabbed as a widget and needs only some ink; its distance from the
        // border isn't checked.
        EXPECT_TRUE(Nbx4HasInk(F.imgIllustration->grab().toImage()));
        Shoot(F, QStringLiteral("DocOption_VertSpacing.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_VertSpacing AVert;
    AVert.SetToDefault();
    ExecuteEditOptions_VertSpacing(AVert);

    Drive<TNbx4FormEditOptions_Arc>([&](TNbx4FormEditOptions_Arc &F) {
        ExpectInkInside(F.imgPreview, "arc");
        Shoot(F, QStringLiteral("DocOption_Arc.png"));
        // The shot above has to come first, as it shows the default shape. The picture after this
        // click is only saved, and the two aren't compared.
        ClickItem(F.rdgDefaultShape, QStringLiteral("平顶,粗头"));
        Save(F.imgPreview->Picture(), QStringLiteral("DocOption_Arc_Flat.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_Arc AArc;
    AArc.SetToDefault();
    ExecuteEditOptions_Arc(AArc);

    Drive<TNbx4FormEditOptions_Chord>([&](TNbx4FormEditOptions_Chord &F) {
        ExpectInkInside(F.imgPreview, "chord");
        Shoot(F, QStringLiteral("DocOption_Chord.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_Chord AChord;
    AChord.SetToDefault();
    ExecuteEditOptions_Chord(AChord);

    Drive<TNbx4FormEditOptions_Accomp>([&](TNbx4FormEditOptions_Accomp &F) {
        ExpectInkInside(F.imgPreview, "accompaniment");
        Shoot(F, QStringLiteral("DocOption_Accomp.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_Accomp AAccomp;
    AAccomp.SetToDefault();
    ExecuteEditOptions_Accomp(AAccomp);

    Drive<TNbx4FormEditOptions_DrumPitchChar>([&](TNbx4FormEditOptions_DrumPitchChar &F) {
        ExpectInkInside(F.imgPreview, "drum characters");
        Shoot(F, QStringLiteral("DocOption_DrumPitchChar.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_DrumPitchChar ADrum;
    ADrum.SetToDefault();
    ExecuteEditOptions_DrumPitchChar(ADrum);

    Drive<TNbx4FormEditOptions_Lyric>([&](TNbx4FormEditOptions_Lyric &F) {
        ExpectInkInside(F.imgPreview, "lyrics");
        Shoot(F, QStringLiteral("DocOption_Lyric.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_Lyric ALyric;
    ALyric.SetToDefault();
    ExecuteEditOptions_Lyric(ALyric);

    Drive<TNbx5FormEditOptions_SpecialMeter>([&](TNbx5FormEditOptions_SpecialMeter &F) {
        ExpectInkInside(F.imgPreview, "special meter");
        Shoot(F, QStringLiteral("DocOption_SpecialMeter.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_SpecialMeter AMeter;
    AMeter.SetToDefault();
    ExecuteEditOptions_SpecialMeter(AMeter);

    Drive<TNbx4FormSetupPaper>([&](TNbx4FormSetupPaper &F) {
        Shoot(F, QStringLiteral("DocOption_SetupPaper.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    // Despite its form-like name this is the value record passed to ExecuteSetupPaper; the form
    // being driven is TNbx4FormSetupPaper.
    TNbx4FormEditOptions_SetupPaper APaper;
    APaper.SetToDefault();
    ExecuteSetupPaper(APaper);

    // As with the paper dialog, no ink is checked here; the steps only save the picture.
    Drive<TNbx4FormEditOptions_FitFactor>([&](TNbx4FormEditOptions_FitFactor &F) {
        Shoot(F, QStringLiteral("DocOption_FitFactor.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditOptions_FitFactor AFit;
    AFit.SetToDefault();
    ExecuteEditOptions_FitFactor(AFit);

    // The document fonts are global state. They are reset before AFonts is filled and the dialog
    // opens, so that earlier changes to them can't show in the pictures.
    Nbx4Globals().DocFontInfos.SetToDefault_Init();
    Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
        for (TNbx4FontUsage U : {fuIntro, fuTitle, fuSubTitle, fuExpression}) {
            SCOPED_TRACE(int(U));
            const QImage &APicture = F.Row(U)->imgPreview->Picture();
            // The dashed frame runs along the border; the text lies inside it, about the middle.
            EXPECT_EQ(InkBounds(APicture), APicture.rect());
            // Cutting two pixels from each side keeps the frame from counting as text. The copy
            // counts its coordinates from 0 again, so they are 2 less than in the full picture.
            const QRect AText = InkBounds(APicture.copy(APicture.rect().adjusted(2, 2, -2, -2)));
            ASSERT_FALSE(AText.isEmpty());
            EXPECT_GT(AText.left(), 0);
            // For a picture 100 wide the copy has columns 0 to 95, and the text must end before
            // 95, leaving the last column blank.
            EXPECT_LT(AText.right(), APicture.width() - 5);
            // Adding 2 turns the copy's coordinate back into one of the full picture. At width 100
            // the middle is 50, so a centre of 42 to 54 in the copy passes.
            EXPECT_NEAR(AText.center().x() + 2, APicture.width() / 2, 6);
        }
        Shoot(F, QStringLiteral("DocOption_TextFonts.png"));
        Save(F.Row(fuTitle)->imgPreview->Picture(), QStringLiteral("DocOption_TextFonts_Title.png"));
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    TrecNbx4FormInfo_EditTextFonts AFonts;
    AFonts.SetToDefault();
    ExecuteEditTextFonts(AFonts);
}

} // namespace DocOptionPreviewPicturesTest_cpp
