// The format and resolution dialog of the picture export: the resolution of each choice, the pixel
// size it shows, the custom resolution held within its range, and a dialog filled and read back.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.Form.SelectFormatAndResForExportImage.h"
#include "Nbx4TestGlobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace SelectFormatAndResForExportImageTest_cpp {

namespace {

// Checks the export dialog without a real modal loop. The fixture installs an answerer that passes
// the filled form to Drive and returns the form's own result, so the Execute function goes on as
// if a user had closed the dialog. Each test must set Drive before it calls Execute, since calling
// an empty std::function throws. The first test needs no form and checks only the record's
// resolutions and defaults.
class SelectFormatAndResTest : public Nbx4GlobalsTest
{
protected:
    // Drives the filled form; the modal result is the form's.
    std::function<void(TNbx4FormSelectFormatAndResForExportImage &)> Drive;

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        // The cast is unchecked, so tests on this fixture may open no other kind of dialog.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            Drive(*static_cast<TNbx4FormSelectFormatAndResForExportImage *>(AForm));
            return AForm->result();
        });
    }
    void TearDown() override
    {
        // The answerer captures this, so it has to go before the fixture does.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4GlobalsTest::TearDown();
    }
};

} // namespace

TEST(ExportImageResTest, DotsPerInchOfEachChoice)
{
    TrecNbx4ExportImageRes ARes;
    // 250 matches none of the fixed resolutions, so choice 4 can only have got it from this field.
    ARes.CustomDPI = 250;
    // Choices 0 to 3 are fixed and 4 takes CustomDPI; a number beyond them, up to the type's
    // largest value 255, gives 72.
    const std::pair<uint8_t, float> cCases[] = {{0, 96}, {1, 150}, {2, 300}, {3, 600}, {4, 250}, {5, 72}, {255, 72}};
    for (const auto &[AType, ADpi] : cCases) {
        ARes.ResType = AType;
        EXPECT_EQ(ARes.GetDPI(), ADpi) << int(AType);
    }
    TrecNbx4FormInfo_SelectFormatAndResForExportImage AInfo;
    AInfo.FileFormat = 3;
    AInfo.SetToDefault();
    EXPECT_EQ(AInfo.FileFormat, 0);
    EXPECT_EQ(AInfo.Res.ResType, 1);
    EXPECT_EQ(AInfo.Res.CustomDPI, 72);
    EXPECT_EQ(AInfo.Res.PageWidth, 210);
    EXPECT_EQ(AInfo.Res.PageHeight, 297);
}

TEST_F(SelectFormatAndResTest, ShowsThePixelSizeAndHoldsTheCustomResolutionInItsRange)
{
    TrecNbx4FormInfo_SelectFormatAndResForExportImage AInfo;
    AInfo.SetToDefault();
    // Set after SetToDefault, which would put the format back to 0.
    AInfo.FileFormat = 2;
    QStringList ASizes;
    Drive = [&](TNbx4FormSelectFormatAndResForExportImage &F) {
        EXPECT_EQ(F.windowTitle(), QStringLiteral("选择导出图像的格式和分辨率"));
        EXPECT_EQ(F.rgFileFormat->GetItemIndex(), 2);
        EXPECT_EQ(F.rgRes->GetItemIndex(), 1);
        EXPECT_EQ(F.edtCustomDPI->text(), QStringLiteral("72"));
        EXPECT_FALSE(F.edtCustomDPI->isEnabled());
        // Pixels are millimetres / 25.4 * DPI, rounded. At 150 DPI, 210 x 297 gives 1240.2 x
        // 1753.9, shown as 1240 x 1754.
        ASizes << F.lblPixelSize->text();
        F.rgRes->SetItemIndex(4);
        EXPECT_TRUE(F.edtCustomDPI->isEnabled());
        // 5000 is held at 1200 for the size as well: 210 / 25.4 * 1200 = 9921.3, shown as 9921.
        F.edtCustomDPI->setText(QStringLiteral("5000"));
        ASizes << F.lblPixelSize->text();
        F.edtCustomDPI->setText(QStringLiteral("abc")); // no number: the lowest resolution
        ASizes << F.lblPixelSize->text();
        // Typed again after the unreadable text, so OK has to bring the value down to 1200; with
        // "abc" left in the box the range's upper end would go untested.
        F.edtCustomDPI->setText(QStringLiteral("5000"));
        F.rgFileFormat->SetItemIndex(5);
        F.btnOK->click();
    };
    ASSERT_TRUE(ExecuteSelectFormatAndResForExportImage(AInfo));
    EXPECT_EQ(ASizes,
        (QStringList {QStringLiteral("像素大小：1240 x 1754"), QStringLiteral("像素大小：9921 x 14031"),
            QStringLiteral("像素大小：595 x 842")}));
    EXPECT_EQ(AInfo.FileFormat, 5);
    EXPECT_EQ(AInfo.Res.ResType, 4);
    EXPECT_EQ(AInfo.Res.CustomDPI, 1200);
    EXPECT_EQ(AInfo.Res.PageWidth, 210);

    // A custom 10 comes back as 72; the page size stays as filled.
    AInfo.Res.PageWidth = 100;
    // The second run starts from the record the first one returned, so choice 4 is already set and
    // the box is enabled from the start.
    Drive = [&](TNbx4FormSelectFormatAndResForExportImage &F) {
        EXPECT_EQ(F.edtCustomDPI->text(), QStringLiteral("1200"));
        EXPECT_TRUE(F.edtCustomDPI->isEnabled());
        F.edtCustomDPI->setText(QStringLiteral("10"));
        // 10 is raised to 72, and the width follows the changed page: 100 / 25.4 * 72 = 283.5,
        // shown as 283.
        EXPECT_EQ(F.lblPixelSize->text(), QStringLiteral("像素大小：283 x 842"));
        F.btnOK->click();
    };
    ASSERT_TRUE(ExecuteSelectFormatAndResForExportImage(AInfo));
    EXPECT_EQ(AInfo.Res.CustomDPI, 72);
    EXPECT_EQ(AInfo.Res.PageWidth, 100);
}

TEST_F(SelectFormatAndResTest, CancelAndAMissingResolutionLeaveTheRecord)
{
    TrecNbx4FormInfo_SelectFormatAndResForExportImage AInfo;
    AInfo.SetToDefault();
    Drive = [](TNbx4FormSelectFormatAndResForExportImage &F) {
        // The form's choice changes but the record must not, as it is written back only on OK.
        F.rgFileFormat->SetItemIndex(4);
        F.btnCancel->click();
    };
    EXPECT_FALSE(ExecuteSelectFormatAndResForExportImage(AInfo));
    EXPECT_EQ(AInfo.FileFormat, 0);

    // No resolution chosen: OK keeps the dialog open.
    AInfo.Res.ResType = 9;
    Drive = [](TNbx4FormSelectFormatAndResForExportImage &F) {
        // 9 matches no button of the group, so none is selected and the index is -1.
        EXPECT_EQ(F.rgRes->GetItemIndex(), -1);
        F.btnOK->click();
        // The result is still 0 because OK was refused; after a choice the same button closes the
        // form.
        EXPECT_EQ(F.result(), 0);
        F.rgRes->SetItemIndex(2);
        F.btnOK->click();
    };
    ASSERT_TRUE(ExecuteSelectFormatAndResForExportImage(AInfo));
    EXPECT_EQ(AInfo.Res.ResType, 2);
}

} // namespace SelectFormatAndResForExportImageTest_cpp
