// The text-fonts dialog and its font chooser driven offscreen: sizes typed and stepped in mm and
// points, the unit choice saved at once, Windows family names shown with the installed family that
// serves them and kept when only the size changes or their own substitute is picked, and the
// name of a family installed nowhere in red.

#include "DocOptionDialogsSupport.h"

#include "Nbx4.Form.EditTextFonts.FontChooser.h"
#include "Nbx4.Form.EditTextFonts.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace TextFontsDialogTest_cpp {

namespace {

// Opens the text-fonts dialog and its nested font chooser, changes sizes, units and families, and
// checks the returned record as well as what the widgets show. The record holds sizes in
// millimetres, while the edits show millimetres or points according to a global option, so tests
// set that option before opening the dialog. A test registers a callback, calls
// ExecuteEditTextFonts, which runs it on the open form, and then checks the outcome. Texts read
// from widgets are copied to locals so that they can be compared after the form has closed.
class TextFontsDialogTest : public DocOptionDialogsTest
{
protected:
    void SetUp() override
    {
        DocOptionDialogsTest::SetUp();
        // The document fonts are global, so they are reset here to keep one test's changes out of
        // the next.
        Nbx4Globals().DocFontInfos.SetToDefault_Init();
    }
    static void SetPoint(bool bPoint) { Nbx4Globals().AppOptions.General.bFontSizeUnitIsPoint_WhenDisplay = bPoint; }
    static void Type(QLineEdit *AEdit, const QString &AText)
    {
        // With the old text selected, the first typed key replaces it.
        AEdit->selectAll();
        QTest::keyClicks(AEdit, AText);
    }
};

// A point is 1/72 inch and an inch is 25.4 mm, so one point is about 0.3528 mm and 12 points are
// about 4.2333 mm.
constexpr float cPoint_mm = 25.4f / 72.0f;

} // namespace

TEST_F(TextFontsDialogTest, RowsTabsAndTheDefaultFontsButton)
{
    TrecNbx4FormInfo_EditTextFonts AInfo;
    AInfo.SetToDefault();
    AInfo.InitPageIndex = 5;
    Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
        EXPECT_EQ(F.windowTitle(), QStringLiteral("设置文本字体"));
        ASSERT_EQ(F.pcMain->count(), 6);
        EXPECT_EQ(F.pcMain->tabText(0), QStringLiteral("标题类"));
        EXPECT_EQ(F.pcMain->tabText(5), QStringLiteral("其他类"));
        EXPECT_EQ(F.pcMain->currentIndex(), 5);
        // A usage without a row gives nullptr, which the loop below relies on to count the rows
        // that exist.
        EXPECT_EQ(F.Row(fuCore), nullptr);
        int32_t ARows = 0;
        for (int32_t U = fuDefault; U < Nbx4FontUsageCount; ++U) ARows += F.Row(TNbx4FontUsage(U)) != nullptr;
        EXPECT_EQ(ARows, 27);
        EXPECT_EQ(F.Row(fuDefault)->lblName->text(), QStringLiteral("缺省："));
        EXPECT_EQ(F.Row(fuLyricVerseIndex)->lblName->text(), QStringLiteral("歌词段号："));
        EXPECT_FALSE(F.Row(fuDefault)->btnFont->isEnabled());
        EXPECT_TRUE(F.Row(fuWaterMark)->btnFont->isEnabled());
        EXPECT_TRUE(Nbx4HasInk(F.Row(fuTitle)->imgPreview->Picture()));
        // "恢复缺省" keeps the tab that is shown.
        F.pcMain->setCurrentIndex(2);
        // A size that differs from the default gives the default button something to undo. The
        // final comparison with a fresh default set would fail if the 9 survived.
        Type(F.Row(fuText)->edtSize, QStringLiteral("9"));
        QTest::mouseClick(F.btnDefault, Qt::LeftButton);
        EXPECT_EQ(F.pcMain->currentIndex(), 2);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditTextFonts(AInfo));
    TrecNbx4FontInfos ADefault;
    ADefault.SetToDefault_Init();
    EXPECT_EQ(AInfo.Value, ADefault);
}

TEST_F(TextFontsDialogTest, TypedSizesInMillimetresAndPoints)
{
    struct Case
    {
        bool bPoint;
        const char *Typed;
        float Expected_mm;
    };
    // Zero and negative input ends as 3 mm in both units, not as 3 points. Text that is no number
    // depends on the unit: 3 mm in millimetres, but 11 points, about 3.8806 mm, in points. Valid
    // input is converted, so 12 typed as points gives about 4.2333 mm.
    const Case Cases[] = {{false, "0", 3.0f}, {false, "-2", 3.0f}, {true, "0", 3.0f}, {true, "-1.5", 3.0f},
        {true, "abc", 11.0f * cPoint_mm}, {false, "abc", 3.0f}, {false, "4.25", 4.25f}, {true, "12", 12.0f * cPoint_mm}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(std::string(C.Typed) + (C.bPoint ? " pt" : " mm"));
        SetPoint(C.bPoint);
        TrecNbx4FormInfo_EditTextFonts AInfo;
        AInfo.SetToDefault();
        QString AEditAfter;
        Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
            Type(F.Row(fuTitle)->edtSize, QString::fromLatin1(C.Typed));
            // Read before OK, to show that a refused value is not corrected in the edit while the
            // dialog is open.
            AEditAfter = F.Row(fuTitle)->edtSize->text();
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteEditTextFonts(AInfo));
        EXPECT_NEAR(AInfo.Value[fuTitle].Size, C.Expected_mm, 1e-4f);
        EXPECT_EQ(AEditAfter, QString::fromLatin1(C.Typed)); // left as typed
    }
}

TEST_F(TextFontsDialogTest, SizeStepsAreHalfPointsOrHundredthsAndNeverReachZero)
{
    struct Case
    {
        bool bPoint;
        float Start_mm;
        bool bUp;
        float Expected_mm;
        const char *Shown;
    };
    // A step is 0.05 mm or half a point. From 0.05 mm a step down would reach 0, and from 0.1 mm,
    // about 0.28 points, it would fall below 0; both end at 3 mm instead. In points that shows as
    // 8.50, since 3 mm is about 8.504 points.
    const Case Cases[] = {{false, 0.05f, false, 3.0f, "3.00"}, {false, 4.0f, true, 4.05f, "4.05"},
        {true, 0.1f, false, 3.0f, "8.50"}, {true, 12.0f * cPoint_mm, true, 12.5f * cPoint_mm, "12.50"}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Shown);
        SetPoint(C.bPoint);
        TrecNbx4FormInfo_EditTextFonts AInfo;
        AInfo.SetToDefault();
        AInfo.Value[fuLyric].Size = C.Start_mm;
        QString AShown;
        Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
            C.bUp ? Up(F.Row(fuLyric)->udSize) : Down(F.Row(fuLyric)->udSize);
            AShown = F.Row(fuLyric)->edtSize->text();
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteEditTextFonts(AInfo));
        // The tolerance is tight enough to show that the size is not read back from the rounded
        // text: 8.50 points would be about 2.9986 mm, too far from the expected 3.
        EXPECT_NEAR(AInfo.Value[fuLyric].Size, C.Expected_mm, 1e-4f);
        EXPECT_EQ(AShown, QString::fromLatin1(C.Shown));
    }
}

// Switches the unit and then cancels: the font record is dropped, but the unit stays changed in
// memory, in the options file and in the next dialog.
TEST_F(TextFontsDialogTest, TheSizeUnitIsSavedAtOnceAndSurvivesCancel)
{
    SetPoint(false);
    TrecNbx4FormInfo_EditTextFonts AInfo;
    AInfo.SetToDefault();
    // 25.4 mm is exactly one inch, so the same size has to show as 72.00 points after the switch.
    AInfo.Value[fuTitle].Size = 25.4f;
    QString AInMm, AInPoints;
    Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
        AInMm = F.Row(fuTitle)->edtSize->text();
        ClickItem(F.rdgUnit, QStringLiteral("点 (point)"));
        AInPoints = F.Row(fuTitle)->edtSize->text();
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditTextFonts(AInfo));
    EXPECT_EQ(AInMm, QStringLiteral("25.40"));
    EXPECT_EQ(AInPoints, QStringLiteral("72.00"));
    EXPECT_TRUE(Nbx4Globals().AppOptions.General.bFontSizeUnitIsPoint_WhenDisplay);
    // The options file holds the new unit.
    TrecNbx4ApplicationOptions AStored;
    // Loading into a separate object proves that the unit reached the file and not just the global
    // options.
    AStored.LoadFromFile();
    EXPECT_TRUE(AStored.General.bFontSizeUnitIsPoint_WhenDisplay);
    // The next opening shows points.
    QString ASelected, AInfoText;
    Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
        ASelected = SelectedItem(F.rdgUnit);
        AInfoText = F.Row(fuTitle)->lblInfo->text();
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    // The first run was cancelled, so the record still holds 25.4 mm and the row's info text shows
    // 72.00.
    EXPECT_FALSE(ExecuteEditTextFonts(AInfo));
    EXPECT_EQ(ASelected, QStringLiteral("点 (point)"));
    EXPECT_TRUE(AInfoText.contains(QStringLiteral("72.00"))) << AInfoText.toStdString();
}

TEST_F(TextFontsDialogTest, WindowsNamesShowTheirSubstituteAndStayWhenOnlyTheSizeChanges)
{
    SetPoint(false);
    const QString ABehind = TNbx4FormChooseFont::InstalledFamilyBehind(QStringLiteral("宋体"));
    // An empty name would make the contains check below pass for any text, so the test stops here
    // if no installed family serves this name.
    ASSERT_FALSE(ABehind.isEmpty());
    TrecNbx4FormInfo_EditTextFonts AInfo;
    AInfo.SetToDefault();
    AInfo.Value[fuLyric].FamilyName = QStringLiteral("宋体");
    AInfo.Value[fuText].FamilyName = QStringLiteral("NoSuchFamily Nbx");
    Drive<TNbx4FormEditTextFonts>([&](TNbx4FormEditTextFonts &F) {
        const TNbx4FormEditTextFonts::TFontRow *ALyric = F.Row(fuLyric);
        EXPECT_TRUE(ALyric->lblInfo->text().startsWith(QStringLiteral("宋体, ")));
        EXPECT_TRUE(ALyric->lblInfo->text().contains(ABehind)) << ALyric->lblInfo->text().toStdString();
        // A name served by a substitute does not count as missing; only the invented family in the
        // next check does.
        EXPECT_FALSE(ALyric->lblName->property("bFontMissing").toBool());
        EXPECT_TRUE(F.Row(fuText)->lblName->property("bFontMissing").toBool());
        EXPECT_TRUE(F.Row(fuText)->lblName->styleSheet().contains(QStringLiteral("red")));
        EXPECT_FALSE(F.Row(fuTitle)->lblName->property("bFontMissing").toBool());
        Type(ALyric->edtSize, QStringLiteral("5"));
        // One step up from the typed 5 gives the 5.05 mm expected below, so typing and stepping
        // are both tried without touching the family.
        Up(ALyric->udSize);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditTextFonts(AInfo));
    // The record keeps the Windows name, not the name of the installed family that displays it.
    EXPECT_EQ(AInfo.Value[fuLyric].FamilyName, QStringLiteral("宋体"));
    EXPECT_NEAR(AInfo.Value[fuLyric].Size, 5.05f, 1e-4f);
}

TEST_F(TextFontsDialogTest, TheChooserKeepsAWindowsNameWhenItsOwnSubstituteIsPicked)
{
    SetPoint(false);
    const QString ABehind = TNbx4FormChooseFont::InstalledFamilyBehind(QStringLiteral("宋体"));
    ASSERT_FALSE(ABehind.isEmpty());
    // The first argument is the present name, the second the one picked. Picking the present name
    // or its own substitute keeps the present name; a different family replaces it.
    EXPECT_EQ(TNbx4FormChooseFont::ChosenFamilyName(QStringLiteral("宋体"), ABehind), QStringLiteral("宋体"));
    EXPECT_EQ(TNbx4FormChooseFont::ChosenFamilyName(QStringLiteral("宋体"), QStringLiteral("宋体")), QStringLiteral("宋体"));
    EXPECT_EQ(TNbx4FormChooseFont::ChosenFamilyName(QStringLiteral("宋体"), QStringLiteral("DejaVu Sans")),
        QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(TNbx4FormChooseFont::FamilyCaption(QStringLiteral("宋体")), QStringLiteral("宋体 (") + ABehind + u')');

    // Through the font button: the substitute picked, bold ticked, the size in mm.
    const auto Pick = [](QListWidget *AList, const QString &AFamily) {
        for (int32_t I = 0; I < AList->count(); ++I)
            if (AList->item(I)->data(Qt::UserRole).toString() == AFamily) return AList->setCurrentRow(I), true;
        return false;
    };
    // The three picks are the substitute, the Windows name itself and an unrelated family; only
    // the last may change the stored name.
    for (const QString &APicked : {ABehind, QStringLiteral("宋体"), QStringLiteral("DejaVu Sans")}) {
        SCOPED_TRACE(APicked.toStdString());
        TrecNbx4FormInfo_EditTextFonts AInfo;
        AInfo.SetToDefault();
        AInfo.Value[fuTitle] = TrecNbx4FontInfo::Create(QStringLiteral("宋体"), FontStyleRegular, 6.0f);
        bool bListed = false;
        QString ASizeShown;
        // Two kinds of form open here, one inside the other, so a single answerer tells them apart
        // by type.
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
            AForm->show();
            if (auto *AChooser = qobject_cast<TNbx4FormChooseFont *>(AForm)) {
                ASizeShown = AChooser->edtSize->text();
                bListed = Pick(AChooser->lstFamily, APicked);
                AChooser->chkBold->setChecked(true);
                AChooser->edtSize->setText(QStringLiteral("7.5"));
                QTest::mouseClick(AChooser->btnOK, Qt::LeftButton);
            } else if (auto *AFonts = qobject_cast<TNbx4FormEditTextFonts *>(AForm)) {
                // This click opens the chooser, which calls the same answerer again before the
                // click returns. The OK on the next line therefore comes after the chooser has
                // closed and handed over its font.
                QTest::mouseClick(AFonts->Row(fuTitle)->btnFont, Qt::LeftButton);
                QTest::mouseClick(AFonts->btnOK, Qt::LeftButton);
            }
            return AForm->result();
        });
        ASSERT_TRUE(ExecuteEditTextFonts(AInfo));
        // Without this check a family missing from the list would go unnoticed, as the chooser
        // would simply keep its earlier selection.
        EXPECT_TRUE(bListed);
        EXPECT_EQ(ASizeShown, QStringLiteral("6.00"));
        EXPECT_EQ(AInfo.Value[fuTitle].FamilyName, APicked == QStringLiteral("DejaVu Sans") ? APicked : QStringLiteral("宋体"));
        EXPECT_EQ(AInfo.Value[fuTitle].Style, FontStyleBold);
        // The unit is millimetres in this test, so the 7.5 entered in the chooser arrives without
        // conversion.
        EXPECT_FLOAT_EQ(AInfo.Value[fuTitle].Size, 7.5f);
    }
}

} // namespace TextFontsDialogTest_cpp
