// The paragraph marker dialog and the paragraph indent dialog built for real and driven offscreen:
// captions by edit kind, the enabling rule of the vertical justification, the unlimited steps,
// "恢复缺省" keeping the edit kind, the check of the numbers and the records they return.

#include "MyUtils.Windows.h"
#include "Nbx4.Form.EditParagraphIndent.h"
#include "Nbx4.Form.EditReturn.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ReturnDialogTest_cpp {

namespace {

// Runs the two paragraph dialogs through the same calls that open them and checks both the
// controls and the record that comes back. A test fills a record, hands Nbx4DriveModalForms a
// callback and only then calls the Execute function, so the callback must be in place before the
// dialog opens. The callback works the controls and ends the dialog by key or button; the test
// then reads the record. Message boxes are answered by the fixture, which keeps their texts for
// the tests to compare.
class ReturnDialogTest : public Nbx4MeasuringTest
{
protected:
    // Compared as a whole vector, so a box too many fails a test just as a missing one does.
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        // The answerer captures this and is installed through a static call, so it must be removed
        // in TearDown, before the fixture is destroyed. Answering at once also lets a click on OK
        // return to the callback.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        // The callbacks capture locals of the test body by reference, so none may stay installed
        // after the test.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
};

} // namespace

TEST_F(ReturnDialogTest, CaptionsByEditKindWithoutARemoveButton)
{
    struct Case
    {
        TNbx4SymbolEditType Kind;
        const char16_t *Caption;
    };
    for (const Case &C : {Case {setAdd, u"插入段落标记"}, Case {setChange, u"修改段落属性"}, Case {setRemove, u"删除段落标记"}}) {
        // A fresh record for each kind, so nothing carries over from the turn before.
        TrecNbx4FormInfo_EditReturn AInfo;
        AInfo.SetToDefault();
        AInfo.EditType = C.Kind;
        Nbx4DriveModalForms<TNbx4FormEditReturn>([&](TNbx4FormEditReturn &F) {
            EXPECT_EQ(F.windowTitle(), QString::fromUtf16(C.Caption));
            // The button stays hidden for setRemove as well, where only the caption tells of
            // removal.
            EXPECT_FALSE(F.btnRemove->isVisible());
            EXPECT_TRUE(F.lblNote->text().startsWith(u"段落标记就是俗称的“回车”，用于强制换行。"_qs));
            QTest::keyClick(&F, Qt::Key_Escape);
        });
        // Escape counts as cancelling, so the call returns false.
        EXPECT_FALSE(ExecuteEditReturn(AInfo));
    }
}

// Unticking "分页" disables the vertical box and keeps its tick, which is stored; the indent steps
// below 0; the record's fields come back with its other fields untouched.
TEST_F(ReturnDialogTest, ThePageBreakEnablesTheVerticalBoxAndTheStepsHaveNoLimits)
{
    TrecNbx4FormInfo_EditReturn AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    // Both ticks start on, so the vertical box opens enabled and the next click on the page break
    // turns it off.
    AInfo.Value.PrivateOptions.bPageBreak = true;
    AInfo.Value.PrivateOptions.bJustifyVert = true;
    // The callback touches no control for the colour, so these two fields show whether the dialog
    // hands back what it was not asked to change.
    AInfo.Value.PrivateOptions.bForceColor = true;
    AInfo.Value.PrivateOptions.Color = 0xFF112233u;
    Nbx4DriveModalForms<TNbx4FormEditReturn>([&](TNbx4FormEditReturn &F) {
        EXPECT_EQ(F.ledIndent->text(), u"0.0"_qs);
        EXPECT_EQ(F.ledParagraphGapCoef->text(), u"1.00"_qs);
        EXPECT_TRUE(F.cbJustifyVert->isEnabled());
        F.cbNewPage->click();
        EXPECT_FALSE(F.cbJustifyVert->isEnabled());
        EXPECT_TRUE(F.cbJustifyVert->isChecked());
        // One step is 1.0: from 0.0 down to -1.0, with no stop at zero.
        F.udIndent->DownButton()->click();
        EXPECT_EQ(F.ledIndent->text(), u"-1.0"_qs);
        // The gap coefficient moves by 0.10 a step, from 1.00 to 1.10.
        F.udParagraphGapCoef->UpButton()->click();
        EXPECT_EQ(F.ledParagraphGapCoef->text(), u"1.10"_qs);
        // Ticking the new section does not enable the vertical box; only the page break does.
        F.cbNewSection->click();
        EXPECT_FALSE(F.cbJustifyVert->isEnabled());
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditReturn(AInfo));
    const TrecNbx4SymbolReturnPrivateOptions &O = AInfo.Value.PrivateOptions;
    EXPECT_EQ(AInfo.EditType, setChange);
    EXPECT_FALSE(O.bPageBreak);
    EXPECT_TRUE(O.bJustifyVert);
    EXPECT_TRUE(O.bNewSection);
    EXPECT_FLOAT_EQ(O.IndentValue, -1.0f);
    EXPECT_NEAR(O.ParagraphGapCoef, 1.1f, 1e-5f);
    EXPECT_TRUE(O.bForceColor);
    EXPECT_EQ(O.Color, 0xFF112233u);
    EXPECT_TRUE(Messages.empty());
}

// "恢复缺省" while changing a marker keeps the caption "修改段落属性" and resets every field; a
// number that does not read refuses OK with its message and the dialog stays open.
TEST_F(ReturnDialogTest, DefaultsKeepTheEditKindAndABadNumberKeepsTheDialogOpen)
{
    TrecNbx4FormInfo_EditReturn AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    // These three values differ from the defaults, so the reset is visible in the controls and
    // later in the record.
    AInfo.Value.PrivateOptions.bJustifyHorz = true;
    AInfo.Value.PrivateOptions.IndentValue = 8.0f;
    AInfo.Value.PrivateOptions.ParagraphGapCoef = 2.0f;
    Nbx4DriveModalForms<TNbx4FormEditReturn>([&](TNbx4FormEditReturn &F) {
        EXPECT_EQ(F.ledIndent->text(), u"8.0"_qs);
        F.btnDefault->click();
        EXPECT_EQ(F.windowTitle(), u"修改段落属性"_qs);
        EXPECT_EQ(F.ledIndent->text(), u"0.0"_qs);
        EXPECT_EQ(F.ledParagraphGapCoef->text(), u"1.00"_qs);
        EXPECT_FALSE(F.cbJustifyHorz->isChecked());
        EXPECT_FALSE(F.cbJustifyVert->isEnabled());

        // Selecting first makes the typed keys replace the old text instead of being added to it.
        F.ledIndent->selectAll();
        QTest::keyClicks(F.ledIndent, u"abc"_qs);
        F.btnOK->click();
        // The refused OK leaves the result at mrNone, so the same callback can correct the number
        // and press OK again.
        EXPECT_EQ(F.result(), int(mrNone));
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
        F.ledIndent->selectAll();
        QTest::keyClicks(F.ledIndent, u"2.5"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditReturn(AInfo));
    EXPECT_EQ(AInfo.EditType, setChange);
    EXPECT_FALSE(AInfo.Value.PrivateOptions.bJustifyHorz);
    EXPECT_FLOAT_EQ(AInfo.Value.PrivateOptions.IndentValue, 2.5f);
    // The record went in with 2.0; 1.0 proves that the reset value was read back, not the original
    // one.
    EXPECT_FLOAT_EQ(AInfo.Value.PrivateOptions.ParagraphGapCoef, 1.0f);
}

TEST_F(ReturnDialogTest, TheIndentDialogReadsOneNumber)
{
    TrecNbx4FormInfo_EditParagraphIndent AInfo;
    AInfo.Value = 4.0f;
    Nbx4DriveModalForms<TNbx4FormEditParagraphIndent>([&](TNbx4FormEditParagraphIndent &F) {
        EXPECT_EQ(F.windowTitle(), u"设定选区段落缩进"_qs);
        EXPECT_EQ(F.ledValue->text(), u"4.0"_qs);
        F.ledValue->selectAll();
        QTest::keyClicks(F.ledValue, u"abc"_qs);
        F.btnOK->click();
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
        F.ledValue->selectAll();
        QTest::keyClicks(F.ledValue, u"12.5"_qs);
        // The step starts from the typed text: 12.5 + 1 = 13.5. Had it started from the value the
        // dialog opened with, it would show 5.0.
        F.udValue->UpButton()->click();
        EXPECT_EQ(F.ledValue->text(), u"13.5"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditParagraphIndent(AInfo));
    EXPECT_FLOAT_EQ(AInfo.Value, 13.5f);
}

} // namespace ReturnDialogTest_cpp
