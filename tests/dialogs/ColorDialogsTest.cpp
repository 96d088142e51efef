// The named colours and their picker, and the colour-scheme editor of the multi-colour mode,
// driven offscreen through their real widgets.

#include "MyUtils.GDIPlus.Common.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.AppOptionsFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.SelectColor.h"
#include "Nbx4.Form.SetColorForHighlightedMode.h"
#include "Nbx4TestGlobals.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace ColorDialogsTest_cpp {

namespace {

// The hue runs from 0 to 239, with red at 0 and blue at 160. The alpha byte plays no part, so two
// colours differing only in opacity get the same hue.
int32_t Hue(TGPColor C)
{
    int32_t H = 0, S = 0, L = 0;
    TRkGDIPlusCommon::RGB2HSL(GPColor_GetR(C), GPColor_GetG(C), GPColor_GetB(C), H, S, L);
    return H;
}
// Runs from 0 for greys to 240 for a pure colour such as red; it breaks ties between equal hues in
// the table's order.
int32_t Saturation(TGPColor C)
{
    int32_t H = 0, S = 0, L = 0;
    TRkGDIPlusCommon::RGB2HSL(GPColor_GetR(C), GPColor_GetG(C), GPColor_GetB(C), H, S, L);
    return S;
}

// Every modal form is shown offscreen and handed to the drive of its class; a form without one is
// cancelled.
class ColorDialogsTest : public Nbx4GlobalsTest
{
protected:
    // Removed with the fixture, so whatever a test writes there disappears with it.
    QTemporaryDir Dir;
    // Each drive has to close its form itself, by a click, a key or a double click. With no drive
    // set the form is merely shown, and its result stays at the rejected value it was created
    // with.
    std::function<void(TFormSelectColor &)> DrivePicker;
    std::function<void(TFormSetColorForHighlightedMode &)> DriveEditor;
    // Counts pickers that were opened even when no drive is set for them.
    int32_t PickerRuns = 0;

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        // Both folders are redirected to the empty temporary directory, so a test asking whether
        // an options file exists starts from none.
        Nbx4Globals().Services.Folders.SetBoth(Dir.path());
        // Stands in for the modal loop: the form is shown, driven synchronously, and its result
        // returned. It can run nested, as when the editor's drive clicks a button that opens the
        // picker, so the picker is finished by the time that click returns.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            AForm->show();
            if (auto *APicker = qobject_cast<TFormSelectColor *>(AForm)) {
                ++PickerRuns;
                if (DrivePicker) DrivePicker(*APicker);
            } else if (auto *AEditor = qobject_cast<TFormSetColorForHighlightedMode *>(AForm)) {
                if (DriveEditor) DriveEditor(*AEditor);
            }
            return AForm->result();
        });
    }
    // The answerer captures this fixture and the apply callback refers to a local of its test;
    // both are held statically and have to be cleared before those go away.
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TFormSetColorForHighlightedMode::SetOnApply(nullptr);
        Nbx4GlobalsTest::TearDown();
    }
    // Puts the text in and commits it with Return, as the edits take a colour on Enter. The fatal
    // check inside leaves only this helper, not the calling drive.
    static void PressEnterIn(QWidget *AForm, QLineEdit *AEdit, const QString &AText)
    {
        AForm->activateWindow();
        // Activation does not take effect at once on each platform, and an edit gains real focus
        // only in the active window, so the wait has to come before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(AForm));
        AEdit->setFocus();
        ASSERT_TRUE(AEdit->hasFocus());
        AEdit->setText(AText);
        QTest::keyClick(AEdit, Qt::Key_Return);
    }
};

} // namespace

// Builds the table twice, first in alphabetical order to check its contents and then sorted by hue
// to check the order.
TEST_F(ColorDialogsTest, TheTableHoldsTheNamedColoursSortedByHueThenSaturation)
{
    InitColorItems(false);
    // A copy, not a reference, because the table is built again further down while this list
    // stands for the alphabetical order.
    const auto AAlphabetical = ColorItems();
    ASSERT_EQ(int32_t(AAlphabetical.size()), Nbx5ColorItemCount);
    EXPECT_EQ(AAlphabetical.front().Name.GetText(), u"AliceBlue"_qs);
    EXPECT_EQ(AAlphabetical.back().Name.GetText(), u"YellowGreen"_qs);
    // A set drops repeated names, so a size equal to the item count proves that each name is used
    // once.
    std::set<QString> ANames;
    for (const auto &AItem : AAlphabetical) {
        ANames.insert(AItem.Name.GetText());
        EXPECT_EQ(GPColor_GetA(AItem.ColorValue), 0xFF) << AItem.Name.GetText().toStdString();
        EXPECT_FALSE(AItem.Name.GetText().contains(u"Grey"_qs));
    }
    EXPECT_EQ(int32_t(ANames.size()), Nbx5ColorItemCount);

    InitColorItems(true);
    const auto &ATable = ColorItems();
    // Reds first.
    EXPECT_EQ(Hue(ATable.front().ColorValue), 0);
    // Comparing neighbours is enough to prove the whole order. Equal saturation within a hue is
    // allowed, so colours that tie on both may stand either way round.
    for (size_t I = 1; I < ATable.size(); ++I) {
        const TGPColor A = ATable[I - 1].ColorValue, B = ATable[I].ColorValue;
        ASSERT_TRUE(Hue(A) < Hue(B) || (Hue(A) == Hue(B) && Saturation(A) <= Saturation(B))) << I;
    }
    // The greys (hue 160, no saturation) come before the blues of hue 160.
    const int32_t AGray = ColorItems_IndexOfColor(0xFF808080);
    const int32_t ABlue = ColorItems_IndexOfColor(0xFF0000FF);
    // A colour that is not found gives -1, which would slip through the less-than check below, so
    // the index is verified first.
    ASSERT_GE(AGray, 0);
    EXPECT_EQ(Hue(0xFF808080), 160);
    EXPECT_EQ(Hue(0xFF0000FF), 160);
    EXPECT_LT(AGray, ABlue);
    EXPECT_LT(ColorItems_IndexOfColor(0xFF000000), ABlue);
}

// Valid indexes run from 0 to the item count less one. Outside that range GetItem returns false,
// while GetColor has no way to report failure and falls back to opaque black.
TEST_F(ColorDialogsTest, LookUpsAndTheInfoText)
{
    const int32_t ARed = ColorItems_IndexOfColor(0xFFFF0000);
    ASSERT_GE(ARed, 0);
    TrecNbx5GPColorItem AItem;
    ASSERT_TRUE(ColorItems_GetItem(ARed, AItem));
    // Pins the exact format: name, six hexadecimal digits after a dollar sign, then hue,
    // saturation and lightness padded to three digits. The picker's caption contains the same
    // text.
    EXPECT_EQ(AItem.GetInfoStr(), u"Red, RGB=$FF0000, HSL=000,240,120"_qs);
    EXPECT_FALSE(ColorItems_GetItem(-1, AItem));
    EXPECT_FALSE(ColorItems_GetItem(Nbx5ColorItemCount, AItem));
    EXPECT_EQ(ColorItems_GetColor(-1), 0xFF000000u);
    EXPECT_EQ(ColorItems_GetColor(Nbx5ColorItemCount), 0xFF000000u);
    // An exact match only: the same colour half transparent is not in the table.
    EXPECT_EQ(ColorItems_IndexOfColor(0x80FF0000), -1);
}

// Cells are 130 by 40 pixels, start at (10, 10) and stand six to a row. Point (145, 55) lies in
// column 1 of row 1, so its index is 6 + 1 = 7. Results are held between 0 and 139.
TEST_F(ColorDialogsTest, HitTestOfTheGrid)
{
    struct TCase
    {
        QPoint Pt;
        int32_t Index;
    };
    // In the last row of cases x = 700 is column 5 and y = 935 is row 23, which gives 23 * 6 + 5 =
    // 143; with 140 items that is cut to 139.
    const TCase ACases[] = {
        {{0, 0}, 0}, // left of and above the first cell
        {{-300, -300}, 0}, {{15, 15}, 0}, {{10 + 130 + 5, 10 + 40 + 5}, 7}, {{10 + 130 * 5 + 129, 15}, 5},
        {{10 + 130 * 6 + 5, 15}, 6}, // a seventh column counts on into the next row
        {{700, 10 + 40 * 23 + 5}, 139}, {{5000, 5000}, 139}, // beyond the table: the last item
    };
    for (const TCase &C : ACases) EXPECT_EQ(SelectColor_HitTest(C.Pt), C.Index) << C.Pt.x() << "," << C.Pt.y();
    EXPECT_EQ(SelectColor_CellTopLeft(7), QPoint(140, 50));
}

// Hovers over red, then double-clicks cell 0 while blue is the selected colour. The three differ,
// so the result shows that the pick comes from the place of the double click.
TEST_F(ColorDialogsTest, ThePickerNamesTheColourUnderTheMouseAndADoubleClickPicksIt)
{
    const int32_t ARed = ColorItems_IndexOfColor(0xFFFF0000);
    const int32_t ABlue = ColorItems_IndexOfColor(0xFF0000FF);
    TrecNbx4FormInfo_SelectColor AInfo;
    AInfo.Color_BackGnd = 0xFF000000;
    AInfo.Color_Selected = 0xFF0000FF;
    QString ACaption;
    QImage APicture;
    DrivePicker = [&](TFormSelectColor &AForm) {
        EXPECT_EQ(AForm.windowTitle(), u"选择颜色(双击选择)"_qs);
        // Grabbed before the mouse moves, so the picture shows the form as it opened.
        APicture = AForm.PaintBox->grab().toImage();
        QTest::mouseMove(AForm.PaintBox, SelectColor_CellTopLeft(ARed) + QPoint(5, 5));
        // Calling the handler directly makes the caption independent of whether the simulated move
        // is delivered to the offscreen widget.
        AForm.PaintBoxMouseMove(SelectColor_CellTopLeft(ARed) + QPoint(5, 5));
        ACaption = AForm.windowTitle();
        QTest::mouseDClick(AForm.PaintBox, Qt::LeftButton, Qt::NoModifier, SelectColor_CellTopLeft(0) + QPoint(5, 5));
    };
    ASSERT_TRUE(ExecuteSelectColor(AInfo));
    // The number in the caption counts from one and is padded to three digits, so index 0 would
    // read #001.
    EXPECT_EQ(ACaption,
        QStringLiteral("选择颜色(双击确定)     (#%1 - Red, RGB=$FF0000, HSL=000,240,120)")
            .arg(ARed + 1, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(AInfo.Color_Selected, ColorItems_GetColor(0));
    // The samples stand on the background; the selected (blue) one is framed in red.
    EXPECT_EQ(APicture.pixel(400, 990), 0xFF000000u);
    const QPoint ACell = SelectColor_CellTopLeft(ABlue);
    // Looks along three pixel rows around the cell's top edge, 360 pixels in all. A frame line one
    // pixel thick gives about 120, enough to pass 100 wherever in the band it falls.
    int32_t AFramePixels = 0;
    for (int32_t y = ACell.y() - 1; y <= ACell.y() + 1; ++y)
        for (int32_t x = ACell.x(); x < ACell.x() + 120; ++x) {
            const QColor C = APicture.pixel(x, y);
            if (C.red() > 200 && C.green() < 60 && C.blue() < 60) ++AFramePixels;
        }
    EXPECT_GT(AFramePixels, 100);
}

// Return must not close the picker, so only a double click can accept; Escape ends it and makes
// Execute return false.
TEST_F(ColorDialogsTest, OnlyADoubleClickPicks)
{
    TrecNbx4FormInfo_SelectColor AInfo;
    DrivePicker = [](TFormSelectColor &AForm) {
        QTest::keyClick(&AForm, Qt::Key_Return);
        EXPECT_TRUE(AForm.isVisible());
        QTest::keyClick(&AForm, Qt::Key_Escape);
    };
    EXPECT_FALSE(ExecuteSelectColor(AInfo));
    EXPECT_EQ(AInfo.Color_Selected, 0xFF000000u);
}

// Six digits without alpha are taken as an opaque colour, and the row's spins and colour box
// follow. Text that is not a number turns into black, and the edit is rewritten as 000000.
TEST_F(ColorDialogsTest, HexadecimalEditsTakeAColourOnEnter)
{
    TrecNbx4ApplicationOptions_Page_Color AColors;
    DriveEditor = [this](TFormSetColorForHighlightedMode &AForm) {
        EXPECT_EQ(AForm.windowTitle(), u"多彩模式配色"_qs);
        PressEnterIn(&AForm, AForm.Rows[setMelody].edtHex, u"ff0000"_qs);
        EXPECT_TRUE(AForm.isVisible()); // Enter in an edit is not OK
        EXPECT_EQ(AForm.Value().HighlightedMode_GetColor(setMelody), 0xFFFF0000u);
        EXPECT_EQ(AForm.Rows[setMelody].spnS->value(), 240);
        EXPECT_EQ(AForm.Rows[setMelody].cbxColor->SelectedColor(), 0xFFFF0000u);
        PressEnterIn(&AForm, AForm.Rows[setLyric].edtHex, u"junk"_qs);
        EXPECT_EQ(AForm.Value().HighlightedMode_GetColor(setLyric), 0xFF000000u);
        EXPECT_EQ(AForm.Rows[setLyric].edtHex->text(), u"000000"_qs);
        QTest::mouseClick(AForm.btnOK, Qt::LeftButton);
    };
    ASSERT_TRUE(ExecuteSetColorForHighlightedMode(AColors));
    EXPECT_EQ(AColors.HighlightedMode_GetColor(setMelody), 0xFFFF0000u);
    EXPECT_EQ(AColors.HighlightedMode_GetColor(setLyric), 0xFF000000u);
}

// Each row's colour box shows the row's colour as itself: a listed colour by its name, any other
// (named colours among them) by its value, its swatch painted in the colour; read back it is the
// same colour, and picking another entry and coming back keeps it.
TEST_F(ColorDialogsTest, TheColourBoxShowsTheColourItIsGivenAsItself)
{
    // The first three colours are not in the box's list and show as their value; the other three
    // are listed and show by name.
    const struct
    {
        TNbx5ScoreElementTypeForHilightedMode Row;
        TGPColor Color;
        const char16_t *Text;
    } Rows[] = {{setMelody, 0xFFE0FFFFu, u"#E0FFFF"}, {setLyric, 0xFF006400u, u"#006400"}, {setText, 0xFF2020B5u, u"#2020B5"},
        {setBackGnd, 0xFFFF0000u, u"Red"}, {setTitleBlock_Title, 0xFFA6CAF0u, u"Sky Blue"},
        {setTitleBlock_Other, 0xFFA0A0A4u, u"Medium Gray"}};
    TrecNbx4ApplicationOptions_Page_Color AColors;
    for (const auto &R : Rows) AColors.HighlightedMode_SetColor(R.Row, R.Color);
    DriveEditor = [&](TFormSetColorForHighlightedMode &AForm) {
        for (const auto &R : Rows) {
            TNbx4ColorBox *ABox = AForm.Rows[R.Row].cbxColor;
            SCOPED_TRACE(QString::fromUtf16(R.Text).toStdString());
            EXPECT_EQ(ABox->currentText(), QString::fromUtf16(R.Text));
            EXPECT_FALSE(ABox->IsAutoColor());
            EXPECT_EQ(ABox->SelectedColor(), R.Color);
            // The swatch as the closed box paints it: the colour's pixels inside its left part.
            const QImage APainted = ABox->grab().toImage();
            // Counts pixels of exactly the row's colour, leaving out alpha, in the left third of
            // the box. Staying on the left means the swatch is measured, not the rest of the box.
            int32_t AInk = 0;
            for (int32_t y = 0; y < APainted.height(); ++y)
                for (int32_t x = 0; x < APainted.width() / 3; ++x)
                    if ((APainted.pixel(x, y) & 0xFFFFFFu) == (R.Color & 0xFFFFFFu)) ++AInk;
            EXPECT_GE(AInk, 50);
        }
        // Another entry picked, then the row's colour given again: the same custom entry.
        TNbx4ColorBox *ABox = AForm.Rows[setMelody].cbxColor;
        // The melody colour is unlisted, so the box already has an entry of its own. The new
        // unlisted colour has to take that entry over; an unchanged count shows that none was
        // added.
        const int32_t ACount = ABox->count();
        ABox->setCurrentIndex(1);
        AForm.SetRowColor(setMelody, 0xFF123456u);
        EXPECT_EQ(ABox->currentText(), u"#123456"_qs);
        EXPECT_EQ(ABox->count(), ACount);
        QTest::mouseClick(AForm.btnOK, Qt::LeftButton);
    };
    ASSERT_TRUE(ExecuteSetColorForHighlightedMode(AColors));
    EXPECT_EQ(AColors.HighlightedMode_GetColor(setMelody), 0xFF123456u);
    // An unlisted colour the drive never touched still comes back exactly, so showing it in the
    // box does not round it to a listed one.
    EXPECT_EQ(AColors.HighlightedMode_GetColor(setLyric), 0xFF006400u);
}

// Saturation and hue wrap differently: 255 is past the top of 240 and starts again at 0, while a
// hue of -5 counts back from 240 to 235. Expected colours are computed from HSL, always with full
// alpha.
TEST_F(ColorDialogsTest, TheSpinsWrapAroundAndMakeAnOpaqueColour)
{
    TrecNbx4ApplicationOptions_Page_Color AColors;
    AColors.HighlightedMode_SetColor(setMelody, 0xFF3060C0);
    DriveEditor = [](TFormSetColorForHighlightedMode &AForm) {
        auto &R = AForm.Rows[setMelody];
        const int32_t L = R.spnL->value();
        R.spnS->setValue(255); // wraps to 0: a grey of the same lightness
        int32_t AR = 0, AG = 0, AB = 0;
        // The hue passed here has no effect, since a saturation of 0 yields a grey set by the
        // lightness alone.
        TRkGDIPlusCommon::HSL2RGB(160, 0, L, AR, AG, AB);
        EXPECT_EQ(AForm.Value().HighlightedMode_GetColor(setMelody), GPColor_Make(0xFF, AR, AG, AB));
        EXPECT_EQ(R.spnS->value(), 0);

        // Uses a second row, because the first one has just lost its saturation and a change of
        // hue would not show there.
        AForm.SetRowColor(setLyric, 0xFF3060C0);
        const int32_t S = AForm.Rows[setLyric].spnS->value(), LL = AForm.Rows[setLyric].spnL->value();
        AForm.Rows[setLyric].spnH->setValue(-5); // wraps to 235
        TRkGDIPlusCommon::HSL2RGB(235, S, LL, AR, AG, AB);
        EXPECT_EQ(AForm.Value().HighlightedMode_GetColor(setLyric), GPColor_Make(0xFF, AR, AG, AB));
        // The hue is read back from a colour rounded to whole RGB values, which can shift it
        // slightly, so a difference of 2 is allowed.
        EXPECT_NEAR(AForm.Rows[setLyric].spnH->value(), 235, 2);
        QTest::mouseClick(AForm.btnCancel, Qt::LeftButton);
    };
    const TrecNbx4ApplicationOptions_Page_Color ABefore = AColors;
    EXPECT_FALSE(ExecuteSetColorForHighlightedMode(AColors));
    EXPECT_EQ(AColors, ABefore);
}

// Clearing the lyric switch disables the two rows that depend on it. The loop covers the whole set
// of rows to show that no other is affected, and the disabled rows must still return their
// colours.
TEST_F(ColorDialogsTest, SwitchesEnableTheirRowsAndKeepTheColours)
{
    TrecNbx4ApplicationOptions_Page_Color AColors;
    const TGPColor ALyric2 = AColors.HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_2);
    DriveEditor = [](TFormSetColorForHighlightedMode &AForm) {
        EXPECT_TRUE(AForm.chkXiFen_Lyric->isChecked());
        QTest::mouseClick(AForm.chkXiFen_Lyric, Qt::LeftButton);
        for (int32_t I = 0; I < Nbx5ScoreElementTypeCount; ++I) {
            const bool bDisabled = I == setSinglePart_Lyric_XiFen_2 || I == setSinglePart_Lyric_XiFen_3;
            EXPECT_EQ(AForm.Rows[I].edtHex->isEnabled(), !bDisabled) << I;
            EXPECT_EQ(AForm.Rows[I].spnL->isEnabled(), !bDisabled) << I;
            EXPECT_EQ(AForm.Rows[I].btnSelect->isEnabled(), !bDisabled) << I;
        }
        QTest::mouseClick(AForm.btnOK, Qt::LeftButton);
    };
    ASSERT_TRUE(ExecuteSetColorForHighlightedMode(AColors));
    EXPECT_FALSE(AColors.HighlightedMode_GetXiFen_Lyric());
    EXPECT_TRUE(AColors.HighlightedMode_GetXiFen_Melody());
    EXPECT_EQ(AColors.HighlightedMode_GetColor(setSinglePart_Lyric_XiFen_2), ALyric2);
}

// Apply copies the editor's colours into the running program's options and calls the callback
// once. Cancel afterwards does not take that back, yet the caller's record stays unchanged and no
// options file is written.
TEST_F(ColorDialogsTest, ApplyPutsTheColoursIntoTheProgramsOptionsButNotIntoTheFile)
{
    int32_t AApplied = 0;
    // The lambda refers to a local counter, so the callback must not outlive this test; TearDown
    // clears it.
    TFormSetColorForHighlightedMode::SetOnApply([&] { ++AApplied; });
    TrecNbx4ApplicationOptions_Page_Color AColors = Nbx4Globals().AppOptions.Page.Color;
    DriveEditor = [this](TFormSetColorForHighlightedMode &AForm) {
        PressEnterIn(&AForm, AForm.Rows[setBackGnd].edtHex, u"102030"_qs);
        QTest::mouseClick(AForm.btnApply, Qt::LeftButton);
        QTest::mouseClick(AForm.btnCancel, Qt::LeftButton);
    };
    const TrecNbx4ApplicationOptions_Page_Color ABefore = AColors;
    EXPECT_FALSE(ExecuteSetColorForHighlightedMode(AColors));
    EXPECT_EQ(AColors, ABefore);
    EXPECT_EQ(AApplied, 1);
    EXPECT_EQ(Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetColor(setBackGnd), 0xFF102030u);
    EXPECT_FALSE(QFile::exists(TrecNbx4ApplicationOptions::GetOptionsFileName()));
}

// Runs two nested forms: the editor's drive clicks the row's button, and the picker's drive
// records the colour it was offered before picking cell 3.
TEST_F(ColorDialogsTest, ThePickerButtonOffersTheRowsColourOnTheSchemesBackground)
{
    TrecNbx4ApplicationOptions_Page_Color AColors;
    AColors.HighlightedMode_SetColor(setBackGnd, 0xFFFFFFF0);
    AColors.HighlightedMode_SetColor(setText, 0xFF0000FF);
    TrecNbx4FormInfo_SelectColor AOffered;
    DrivePicker = [&](TFormSelectColor &APicker) {
        TrecNbx4FormInfo_SelectColor AInfo;
        // Reads the picker's state before the double click, which would replace the offered colour
        // with the picked one.
        APicker.GetInfoFromHMI(AInfo);
        AOffered.Color_Selected = AInfo.Color_Selected;
        QTest::mouseDClick(APicker.PaintBox, Qt::LeftButton, Qt::NoModifier, SelectColor_CellTopLeft(3) + QPoint(5, 5));
    };
    DriveEditor = [](TFormSetColorForHighlightedMode &AForm) {
        QTest::mouseClick(AForm.Rows[setText].btnSelect, Qt::LeftButton);
        // A colour the box does not list still shows as the row's colour.
        EXPECT_EQ(AForm.Rows[setText].cbxColor->SelectedColor(), ColorItems_GetColor(3));
        QTest::mouseClick(AForm.btnOK, Qt::LeftButton);
    };
    ASSERT_TRUE(ExecuteSetColorForHighlightedMode(AColors));
    EXPECT_EQ(PickerRuns, 1);
    EXPECT_EQ(AOffered.Color_Selected, 0xFF0000FFu);
    EXPECT_EQ(AColors.HighlightedMode_GetColor(setText), ColorItems_GetColor(3));
}

// The button's caption names what the next click will do. When shrunk, the scroll area is 420 by
// 300 and OK stays to the right of it, so the form can still be closed; the second click restores
// 777 by 620.
TEST_F(ColorDialogsTest, ShrinkAndRestore)
{
    TrecNbx4ApplicationOptions_Page_Color AColors;
    DriveEditor = [](TFormSetColorForHighlightedMode &AForm) {
        QTest::mouseClick(AForm.btnZoom, Qt::LeftButton);
        EXPECT_EQ(AForm.btnZoom->text(), u"还原 >>"_qs);
        EXPECT_EQ(AForm.ScrollBox->size(), QSize(420, 300));
        EXPECT_LE(AForm.width(), 600);
        EXPECT_GT(AForm.btnOK->x(), AForm.ScrollBox->geometry().right());
        QTest::mouseClick(AForm.btnZoom, Qt::LeftButton);
        EXPECT_EQ(AForm.btnZoom->text(), u"<< 缩小"_qs);
        EXPECT_EQ(AForm.ScrollBox->size(), QSize(777, 620));
        QTest::mouseClick(AForm.btnCancel, Qt::LeftButton);
    };
    EXPECT_FALSE(ExecuteSetColorForHighlightedMode(AColors));
}

} // namespace ColorDialogsTest_cpp
