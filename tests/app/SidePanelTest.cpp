// The side panel of the real main window with the health report in it: the report of a song with
// planted faults for each check type, a double-clicked finding marked on the page, the report
// refreshed after a load and by "重新体检", one category open at a time, the panel's side, and its
// state kept in the window layout. A picture of the window with the report is left beside the test
// program to look at.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.App.ScoreFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.HealthCheckup.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace SidePanelTest_cpp {

namespace {

using M = TNbx4WindowMessage;

// A one-page song with planted faults: a measure too long, a repeat start ending a line, a leap
// of a tenth, a rest with a dash, a #3, a chord name far from its note, a line without a barline.
QString FaultySong()
{
    const char16_t *const ALines[] = {u"// score", u".Options", u".Title", u"Title = {小河淌水}",
        u"KeyAndMeters = {1=D,4/4}", u".Voice", u"4/4 1 1_ 2_ 3 3 | 5 3_ 2_ 1 1 1 | 6d 1 2 3_ 5_ | 3-- 0 |: $",
        u"3 3_ 5_ 6 5 | 3 2_ 1_ 2- | 1 3g 5 3 | 2- 0- | $", u"5 5_ 6_ 1g 6 | 5 #3_ 5_ 6- | 5 3 2_ 1_ 6d | 5d-- 0 | $",
        u"1 2 3_ 2_ 1 | 6d 1_ 2_ 3- | 2 3_ 5_ 3 2 | 1-- 0", u".Attachments",
        u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True",
        u"Text@3,1(22.00,-2.50) = AttachText1, {cnn:G}, {}, [U], $FF000000, True"};
    QString T;
    for (const char16_t *L : ALines) T += QString::fromUtf16(L) + u'\r';
    return T;
}

class SidePanelTest : public Nbx4MainWindowTest
{
protected:
    std::vector<std::tuple<int32_t, int32_t, int32_t>> Posted;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        // Every posted message is recorded on its way to the window.
        auto APost = Nbx4Globals().Services.PostToMainWindow;
        Nbx4Globals().Services.PostToMainWindow = [this, APost](int32_t AMsg, int32_t AWParam, int32_t ALParam) {
            Posted.emplace_back(AMsg, AWParam, ALParam);
            APost(AMsg, AWParam, ALParam);
        };
    }
    void SetScore(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
    }
    // Opens the song as a file, as the user does.
    void LoadFaultySong()
    {
        const QString AFile = Dir.filePath(QStringLiteral("faulty.nbxabc"));
        ASSERT_TRUE(ScoreFile_WriteText(AFile, FaultySong()));
        ASSERT_TRUE(Form->LoadFile(AFile, QString(), true));
    }
    QPushButton *Button(const char *AName) const
    {
        return Form->findChild<QPushButton *>(QString::fromLatin1(AName));
    }
    TFormNbx4HealthCheckup *Health() const { return Form->HealthCheckupForm(); }
    QStringList ListLines() const
    {
        QStringList R;
        for (int i = 0; i < Health()->lbResult->count(); ++i) R << Health()->lbResult->item(i)->text();
        return R;
    }
    void DoubleClickLine(int32_t ALine)
    {
        QListWidget *L = Health()->lbResult;
        L->scrollToItem(L->item(ALine));
        const QRect R = L->visualItemRect(L->item(ALine));
        // A view takes a double click only after a press on the same item.
        QTest::mouseClick(L->viewport(), Qt::LeftButton, Qt::NoModifier, R.center());
        QTest::mouseDClick(L->viewport(), Qt::LeftButton, Qt::NoModifier, R.center());
    }
    static void Deliver() { QCoreApplication::processEvents(); }
};

} // namespace

// Opening the song refreshes the report; each check type fills the list with the buffer's lines;
// the totals and the verdict are those of the whole report.
TEST_F(SidePanelTest, ReportOfEachCheckTypeAfterTheSongIsOpened)
{
    LoadFaultySong();
    TNbx4SimpleBuffer *B = Form->GetSimpleBuffer();
    int32_t ACount = 0, AScore = 0;
    QString AVerdict;
    B->HealthCheckup_GetAllItemsCountAndScores(ACount, AScore, AVerdict);
    // The melody and layout faults of the full check are in the report, not only the online ones.
    EXPECT_GE(ACount, 10);
    EXPECT_EQ(Health()->lblItemCount->text(), QString::number(ACount));
    EXPECT_EQ(Health()->lblScores->text(), QString::number(AScore));
    EXPECT_EQ(Health()->lblShortDesctription->text(), AVerdict);
    for (int32_t AType = 0; AType < 4; ++AType) {
        Health()->rdgCheckType->SetItemIndex(AType);
        EXPECT_EQ(ListLines(), B->HealthCheckup_GetResultStringsFromType(AType)) << AType;
    }
    Health()->rdgCheckType->SetItemIndex(1);
    EXPECT_EQ(ListLines().value(3), u"#04 小节时值不匹配. (2) +10"_qs);
}

// A finding posts its identifier and index, and the window marks it; the empty line and the totals
// line post nothing.
TEST_F(SidePanelTest, DoubleClickedFindingIsMarkedOnThePage)
{
    LoadFaultySong();
    QTest::mouseClick(Button("btnHealthCheckup"), Qt::LeftButton);
    Health()->rdgCheckType->SetItemIndex(1);
    Deliver();
    TNbx4SimpleBuffer *B = Form->GetSimpleBuffer();
    const int32_t ALines = Health()->lbResult->count();
    Posted.clear();
    DoubleClickLine(ALines - 1); // "合计…"
    DoubleClickLine(ALines - 2); // empty
    EXPECT_TRUE(Posted.empty());

    DoubleClickLine(3);
    ASSERT_EQ(Posted.size(), 1u);
    EXPECT_EQ(Posted[0], std::make_tuple(Nbx4MsgNumber(M::MyWMProc_HealthCheckupForm_ItemClicked), int32_t(rcreMeasureDVSum), 0));
    Deliver();
    ASSERT_EQ(B->HealthCheckup_IndicatorForItemClicked_PageRectArray.size(), 1u);
    const TrecNbx4RectAtPage AExpected = B->Measure_GetBounds_Note_RectAtPage(B->RulesCheckResult_ErrorArray_MeasureDVSum[0]);
    EXPECT_EQ(B->HealthCheckup_IndicatorForItemClicked_PageRectArray[0].PageIndex, AExpected.PageIndex);
    EXPECT_FLOAT_EQ(B->HealthCheckup_IndicatorForItemClicked_PageRectArray[0].Rect.X, AExpected.Rect.X);
}

// "重新体检" after an edit: the new count.
TEST_F(SidePanelTest, RecheckAfterAnEditShowsTheNewCount)
{
    SetScore(QStringLiteral("// score\r.Options\r.Title\r.Voice\r1 2 3 4 | 5 6 7 1 |\r.Words\r"));
    QTest::mouseClick(Button("btnHealthCheckup"), Qt::LeftButton);
    const QString ABefore = Health()->lblItemCount->text();
    SetScore(FaultySong());
    // Nothing changes until the report is asked for again.
    EXPECT_EQ(Health()->lblItemCount->text(), ABefore);
    QTest::mouseClick(Button("btnHealthRecheck"), Qt::LeftButton);
    int32_t ACount = 0, AScore = 0;
    QString AVerdict;
    Form->GetSimpleBuffer()->HealthCheckup_GetAllItemsCountAndScores(ACount, AScore, AVerdict);
    EXPECT_NE(Health()->lblItemCount->text(), ABefore);
    EXPECT_EQ(Health()->lblItemCount->text(), QString::number(ACount));
}

TEST_F(SidePanelTest, OneCategoryOpenAtATimeAndThePanelsSide)
{
    QDockWidget *P = Form->SidePanel();
    ASSERT_TRUE(P);
    EXPECT_TRUE(P->isVisible());
    EXPECT_FALSE(Form->SidePanelIsRight());
    EXPECT_FALSE(Form->HealthCheckupExpanded());
    EXPECT_EQ(Button("btnSidePanelSide")->text(), u"右侧"_qs);

    QTest::mouseClick(Button("btnHealthCheckup"), Qt::LeftButton);
    EXPECT_TRUE(Form->HealthCheckupExpanded());
    EXPECT_TRUE(Health()->isVisible());
    QTest::mouseClick(Button("btnOperatingInstruction"), Qt::LeftButton);
    EXPECT_FALSE(Form->HealthCheckupExpanded());
    EXPECT_FALSE(Health()->isVisible());

    QTest::mouseClick(Button("btnSidePanelSide"), Qt::LeftButton);
    EXPECT_TRUE(Form->SidePanelIsRight());
    EXPECT_EQ(Button("btnSidePanelSide")->text(), u"左侧"_qs);
    EXPECT_GT(P->geometry().left(), Form->centralWidget()->geometry().left());
    QTest::mouseClick(Button("btnSidePanelSide"), Qt::LeftButton);
    EXPECT_FALSE(Form->SidePanelIsRight());

    QTest::mouseClick(Button("btnSidePanelHide"), Qt::LeftButton);
    EXPECT_FALSE(P->isVisible());
}

// The panel's state goes into the layout when the window closes and comes back at the next start
// when the layout is kept; without keeping it, the defaults.
TEST_F(SidePanelTest, PanelStateIsKeptInTheWindowLayout)
{
    Form->Operation_SetSidePanelPos(true);
    Form->Operation_HealthCheckup();
    Form->SaveWindowPosAndSize();
    auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState;
    EXPECT_TRUE(AState.LastStatus_MainForm.bShowPanel);
    EXPECT_TRUE(AState.LastStatus_MainForm.bPanelPosIsRight);
    EXPECT_TRUE(AState.LastStatus_MainForm.bToggleToHealthCheck);

    Form->Operation_SetSidePanelPos(false);
    Form->Panel_CategoryPanel_OperatingInstructionExpand();
    AState.bKeepLastWindowPosAndSizeWhenStartup = true;
    Form->SidePanel_RestoreAtStartup();
    EXPECT_TRUE(Form->SidePanelIsRight());
    EXPECT_TRUE(Form->HealthCheckupExpanded());

    AState.LastStatus_MainForm.bShowPanel = false;
    Form->SidePanel_RestoreAtStartup();
    EXPECT_TRUE(Form->SidePanel()->isHidden());

    AState.bKeepLastWindowPosAndSizeWhenStartup = false;
    Form->SidePanel_RestoreAtStartup();
    EXPECT_FALSE(Form->SidePanel()->isHidden());
    EXPECT_FALSE(Form->SidePanelIsRight());
    EXPECT_FALSE(Form->HealthCheckupExpanded());
}

TEST_F(SidePanelTest, PictureOfTheWindowWithTheHealthReport)
{
    Form->resize(1200, 860);
    LoadFaultySong();
    QTest::mouseClick(Button("btnHealthCheckup"), Qt::LeftButton);
    Health()->rdgCheckType->SetItemIndex(1);
    Deliver();
    const QImage A = Form->grab().toImage();
    EXPECT_TRUE(A.save(QDir::current().absoluteFilePath(QStringLiteral("SidePanel_HealthReport.png"))));
}

} // namespace SidePanelTest_cpp
