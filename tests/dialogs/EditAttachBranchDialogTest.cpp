// The temporary voice dialog built for real and driven offscreen through its widgets: the check of
// the melody and lyric texts, "在线编辑" on an empty melody and on a number that does not parse, the
// leading slashes of the lyrics both ways, a pasted line break kept off the section's line, the
// scale steps that stop above 0.09, and the alignment box that disables the X offset.

#include "MyUtils.Windows.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.EditAttachBranch.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace EditAttachBranchDialogTest_cpp {

namespace {

class EditAttachBranchDialogTest : public Nbx4MeasuringTest
{
protected:
    QStringList Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    static TrecNbx4FormInfo_EditAttachments Info(const QString &AMelody, const QString &ALyrics = QString())
    {
        TrecNbx4FormInfo_EditAttachments AInfo;
        AInfo.SetToDefaultForAddBranch();
        AInfo.Value.Branch.SetABCText_Voice(AMelody);
        AInfo.Value.Branch.SetABCText_Lyrics(ALyrics);
        return AInfo;
    }
    // Runs the dialog on the record with ADrive acting on it; its result.
    bool Run(TrecNbx4FormInfo_EditAttachments &AInfo, const std::function<void(TNbx4FormEditAttachBranch &)> &ADrive)
    {
        Nbx4DriveModalForms<TNbx4FormEditAttachBranch>(ADrive);
        const bool b = ExecuteEditAttachBranch(AInfo);
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        return b;
    }
};

} // namespace

TEST_F(EditAttachBranchDialogTest, OKChecksTheMelodyAndTheLyricsAndInPlaceEditingSkipsTheCheck)
{
    // A blank melody reads as nothing: the dialog stays open.
    TrecNbx4FormInfo_EditAttachments A = Info(QStringLiteral("1 2 3"));
    EXPECT_FALSE(Run(A, [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->setText(QStringLiteral("   "));
        F.btnOK->click();
        EXPECT_TRUE(F.isVisible());
        F.reject();
    }));
    EXPECT_EQ(Messages, QStringList {QStringLiteral("ABC代码不正确!")});
    // Lyrics whose braces do not pair would end the voice's value early.
    Messages.clear();
    EXPECT_FALSE(Run(A, [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Lyrics->setText(QStringLiteral("啊}哈"));
        F.btnOK->click();
        F.reject();
    }));
    EXPECT_EQ(Messages, QStringList {QStringLiteral("ABC代码不正确!")});

    // "在线编辑" on nothing: "(  )" and the flag, without a message.
    Messages.clear();
    TrecNbx4FormInfo_EditAttachments B = Info(QString());
    B.Value.Header.OffsetCoef = TGPPointF {0.25f, -3.0f};
    ASSERT_TRUE(Run(B, [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->clear();
        F.ledOffsetCoefX->setText(QStringLiteral("x"));
        F.btnWithinSymbolEdit->click();
    }));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(B.bWithinSymbolEdit);
    EXPECT_EQ(B.Value.Branch.GetABCText_Voice(), QStringLiteral("(  )"));
    // The offset that did not parse comes back as it was filled.
    EXPECT_FLOAT_EQ(B.Value.Header.OffsetCoef.X, 0.25f);

    // OK clears the flag.
    ASSERT_TRUE(Run(B, [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->setText(QStringLiteral("1 2"));
        F.ledOffsetCoefX->setText(QStringLiteral("0.25"));
        F.btnOK->click();
    }));
    EXPECT_FALSE(B.bWithinSymbolEdit);
}

TEST_F(EditAttachBranchDialogTest, TextsKeepToOneLineAndLeadingSlashesAreIdeographicSpaces)
{
    // «//我们» is stored with two U+3000 in front and shown again with its slashes.
    TrecNbx4FormInfo_EditAttachments A = Info(QStringLiteral("1 2 3 4"));
    ASSERT_TRUE(Run(A, [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Lyrics->setText(QStringLiteral("//我们"));
        F.btnOK->click();
    }));
    EXPECT_EQ(A.Value.Branch.ABCText_Lyrics, QStringLiteral("\u3000\u3000我们"));
    QString Shown;
    ASSERT_TRUE(Run(A, [&Shown](TNbx4FormEditAttachBranch &F) {
        Shown = F.ledABCText_Lyrics->text();
        F.btnOK->click();
    }));
    EXPECT_EQ(Shown, QStringLiteral("//我们"));

    // A pasted line break: a blank in the melody, the verse break "\n" in the lyrics.
    ASSERT_TRUE(Run(A, [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->setText(QStringLiteral("1 2\r\n3 4"));
        F.ledABCText_Lyrics->setText(QStringLiteral("啊 哈\n咿 呀"));
        F.btnOK->click();
    }));
    EXPECT_EQ(A.Value.Branch.GetABCText_Voice(), QStringLiteral("1 2 3 4"));
    EXPECT_EQ(A.Value.Branch.ABCText_Lyrics, QStringLiteral("啊 哈\\n咿 呀"));
    EXPECT_FALSE(A.Value.ToABCText().contains(u'\r'));
    EXPECT_FALSE(A.Value.ToABCText().contains(u'\n'));
}

TEST_F(EditAttachBranchDialogTest, ScaleStepsStopAboveTheMinimumAndTheAlignBoxDisablesTheXOffset)
{
    TrecNbx4FormInfo_EditAttachments A = Info(QStringLiteral("1 2 3 4"));
    A.Value.Branch.Transform.Sx = 0.12f;
    A.Value.Branch.Transform.Sy = 0.16f;
    ASSERT_TRUE(Run(A, [](TNbx4FormEditAttachBranch &F) {
        F.udScaleX->DownButton()->click();
        EXPECT_EQ(F.ledScaleX->text(), QStringLiteral("0.12"));
        F.udScaleY->DownButton()->click();
        EXPECT_EQ(F.ledScaleY->text(), QStringLiteral("0.11"));
        // No upper limit.
        F.ledScaleX->setText(QStringLiteral("99.00"));
        F.udScaleX->UpButton()->click();
        EXPECT_EQ(F.ledScaleX->text(), QStringLiteral("99.05"));
        // A number that does not parse stops every step, without a message.
        F.ledOffsetCoefY->setText(QStringLiteral("?"));
        F.udScaleX->UpButton()->click();
        EXPECT_EQ(F.ledScaleX->text(), QStringLiteral("99.05"));
        F.ledOffsetCoefY->setText(QStringLiteral("-3.00"));

        EXPECT_TRUE(F.ledOffsetCoefX->isEnabled());
        F.cbAutoAlign->click();
        EXPECT_FALSE(F.ledOffsetCoefX->isEnabled());
        EXPECT_FALSE(F.udOffsetCoefX->isEnabled());
        F.btnOK->click();
    }));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_TRUE(A.Value.Branch.bAutoAlign);
    EXPECT_FLOAT_EQ(A.Value.Branch.Transform.Sy, 0.11f);
    // Reopened on that voice, the X offset stays disabled.
    bool bEnabled = true;
    ASSERT_TRUE(Run(A, [&bEnabled](TNbx4FormEditAttachBranch &F) {
        bEnabled = F.ledOffsetCoefX->isEnabled();
        F.btnOK->click();
    }));
    EXPECT_FALSE(bEnabled);
}

TEST_F(EditAttachBranchDialogTest, TheSampleFillsBothTextsAndThePreviewDrawsThem)
{
    TrecNbx4FormInfo_EditAttachments A = Info(QStringLiteral("1"));
    A.EditType = setChange;
    QString Caption;
    ASSERT_TRUE(Run(A, [&Caption](TNbx4FormEditAttachBranch &F) {
        Caption = F.windowTitle();
        F.btnSample->click();
        F.btnHelp->click();
        F.btnOK->click();
    }));
    EXPECT_EQ(Caption, QStringLiteral("修改临时声部"));
    EXPECT_EQ(A.Value.Branch.GetABCText_Voice(), QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
    EXPECT_EQ(A.Value.Branch.ABCText_Lyrics, QStringLiteral("\u3000跑马溜//溜的山上，"));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("临时声部的编辑要点：")));
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("临时声部的歌词的ABC代码要点：")));
}

// The room box shows only whether the voice takes room above: a voice that takes room below only
// keeps that through an OK with the box untouched; ticking it takes both ways, clearing it none.
TEST_F(EditAttachBranchDialogTest, TheRoomBoxKeepsARoomItCannotShowUntilItIsChanged)
{
    const struct
    {
        const char *Case;
        int32_t Clicks;
        bool bUp, bDown;
    } Rows[] = {
        {"untouched", 0, false, true},
        {"ticked", 1, true, true},
        {"ticked and cleared again", 2, false, true},
    };
    for (const auto &Row : Rows) {
        SCOPED_TRACE(Row.Case);
        TrecNbx4FormInfo_EditAttachments A = Info(QStringLiteral("1 2 3 4"));
        A.Value.Branch.Ocupy = TNbx4AttachmentsOcupyTypes();
        A.Value.Branch.Ocupy.Add(atotDown);
        ASSERT_TRUE(Run(A, [&Row](TNbx4FormEditAttachBranch &F) {
            EXPECT_FALSE(F.cbOcupy->isChecked());
            for (int32_t i = 0; i < Row.Clicks; ++i) F.cbOcupy->click();
            F.btnOK->click();
        }));
        EXPECT_EQ(A.Value.Branch.Ocupy.Include(atotUp), Row.bUp);
        EXPECT_EQ(A.Value.Branch.Ocupy.Include(atotDown), Row.bDown);
    }
    // A voice that takes room both ways loses it all when the box is cleared.
    TrecNbx4FormInfo_EditAttachments B = Info(QStringLiteral("1 2 3 4"));
    ASSERT_TRUE(Run(B, [](TNbx4FormEditAttachBranch &F) {
        EXPECT_TRUE(F.cbOcupy->isChecked());
        F.cbOcupy->click();
        F.btnOK->click();
    }));
    EXPECT_FALSE(B.Value.Branch.Ocupy.Include(atotUp));
    EXPECT_FALSE(B.Value.Branch.Ocupy.Include(atotDown));
}

// The colour box as in the other symbol dialogs: "Auto" reads back as the normal-mode foreground
// colour, and the multi-colour display greys the box out, the record keeping its colour.
TEST_F(EditAttachBranchDialogTest, TheColourBoxFollowsTheDisplayModeAndAutoMeansTheForegroundColour)
{
    TrecNbx4FormInfo_EditAttachments A = Info(QStringLiteral("1 2 3 4"));
    A.Value.Branch.bAutoColor = true;
    A.Value.Branch.Color = 0xFF00FF00u;
    ASSERT_TRUE(Run(A, [](TNbx4FormEditAttachBranch &F) {
        EXPECT_TRUE(F.ColorBox->isEnabled());
        F.btnOK->click();
    }));
    EXPECT_TRUE(A.Value.Branch.bAutoColor);
    EXPECT_EQ(A.Value.Branch.Color, Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd());

    A.Value.Branch.bAutoColor = false;
    A.Value.Branch.Color = 0xFFFF0000u;
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    bool bEnabled = true, bLabelEnabled = true;
    const bool bOK = Run(A, [&](TNbx4FormEditAttachBranch &F) {
        bEnabled = F.ColorBox->isEnabled();
        bLabelEnabled = F.lblColor->isEnabled();
        F.btnOK->click();
    });
    Nbx4Globals().RuntimeOptions.bHighlightedMode = false;
    ASSERT_TRUE(bOK);
    EXPECT_FALSE(bEnabled);
    EXPECT_FALSE(bLabelEnabled);
    EXPECT_FALSE(A.Value.Branch.bAutoColor);
    EXPECT_EQ(A.Value.Branch.Color, 0xFFFF0000u);
}

} // namespace EditAttachBranchDialogTest_cpp
