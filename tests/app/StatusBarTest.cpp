// The status bar, the caption, the colour-scheme menu and the hints on the real main window offscreen.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.SelectLyricLockMode.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace StatusBarTest_cpp {

namespace {

const QString cEmpty = QStringLiteral("// score\r.Options\r.Title\r.Voice\r\r.Words\r.Attachments\r");
const QString cSong = QStringLiteral("// score\r.Options\r.Title\r.Voice\r1 2 3 5 | 5 3 2 1 |\r.Words\r"
                                     "W1(True)@1,1: 一 二 三 四\r.Attachments\r");

class StatusBarTest : public Nbx4MainWindowTest
{
protected:
    QString Panel(int32_t AIndex) const { return Form->StatusPanel(AIndex)->text(); }
    void MoveMouse(const QPoint &APt)
    {
        QWidget *ABox = Form->ScorePanel()->PaintBox;
        QMouseEvent AEvent(
            QEvent::MouseMove, QPointF(APt), QPointF(ABox->mapToGlobal(APt)), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(ABox, &AEvent);
    }
};

} // namespace

// Each panel is at least as wide as its own width and as the widest text it can show: every count
// at seven digits (a score of at most 8,388,608 characters holds fewer than ten million of anything).
TEST_F(StatusBarTest, EightPanelsOfFixedWidthThatHoldTheirLargestValuesAndNeverWidenTheWindow)
{
    const int32_t Widths[] = {50, 100, 50, 220, 220, 500, 380, 220};
    const QString N = QStringLiteral("9999999");
    const QStringList AWidest[] = {{QStringLiteral("标准"), QStringLiteral("排版")}, {QStringLiteral("歌词始终不锁定")},
        {QStringLiteral("1600%")}, {QStringLiteral("第%1(%1)小节, 第%1页,第%1行,第%1列").arg(N)},
        {QStringLiteral("共%1小节,%1页,%1行,%1个符号").arg(N)},
        {QStringLiteral("Symbol: 段落标记(回车), Index=%1, Pos=-9999.9,-9999.9mm, Bounds=-9999.9,-9999.9,9999.9,9999.9")
                .arg(N)},
        {QStringLiteral("Page=-9999.9,-9999.9mm, View=-9999999.9,-9999999.9mm, Device=-9999,-9999")},
        {QStringLiteral("ABC: %1行,%1列,Sel=%1,%1,L=%1").arg(N)}};
    for (int32_t I = 0; I < 8; ++I) {
        const QLabel *ALabel = Form->StatusPanel(I);
        ASSERT_NE(ALabel, nullptr) << I;
        EXPECT_GE(ALabel->width(), Widths[I]) << I;
        EXPECT_EQ(ALabel->minimumWidth(), ALabel->maximumWidth()) << I;
        for (const QString &AText : AWidest[I])
            EXPECT_LE(ALabel->fontMetrics().horizontalAdvance(AText), ALabel->contentsRect().width())
                << I << " " << AText.toStdString();
    }
    // Side by side: no panel reaches into the next.
    for (int32_t I = 4; I < 8; ++I)
        EXPECT_GE(Form->StatusPanel(I)->x(), Form->StatusPanel(I - 1)->geometry().right()) << I;
    EXPECT_EQ(Form->StatusPanel(1)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_LT(Form->minimumSizeHint().width(), 1000);
}

// A long score: the caret and totals texts fit their panels.
TEST_F(StatusBarTest, ALongScoresCaretAndTotalsFitTheirPanels)
{
    QString AText = QStringLiteral("// score\r.Options\r.Title\r.Voice\r");
    for (int32_t I = 0; I < 1300; ++I)
        AText += QStringLiteral("1 2 3 4 | 5 6 7 1 | 2 3 4 5 | 6 7 1 2 | $(False,0.00,1.00,True)\r");
    Open(AText + QStringLiteral(".Words\r.Attachments\r"));
    ASSERT_GE(B().GetPagesCount(), 1300);
    Form->SetupCaretPos(TrecNbx4CaretPos_Index::Create(B().Basic_GetCount() - 2, true), true, false);
    EXPECT_TRUE(Panel(4).contains(QStringLiteral("1300行"))) << Panel(4).toStdString();
    for (const int32_t I : {3, 4}) {
        const QLabel *ALabel = Form->StatusPanel(I);
        EXPECT_TRUE(ALabel->text().contains(QStringLiteral("1300"))) << ALabel->text().toStdString();
        EXPECT_LE(ALabel->fontMetrics().horizontalAdvance(ALabel->text()), ALabel->contentsRect().width())
            << ALabel->text().toStdString();
    }
}

TEST_F(StatusBarTest, AnEmptyScoreAndASongShowWhereTheCaretIsAndTheTotals)
{
    Open(cEmpty);
    EXPECT_EQ(Panel(3), QStringLiteral("第-小节, 第-页,第-行,第-列"));
    EXPECT_EQ(Panel(4), QStringLiteral("共0小节,1页,0行,0个符号"));
    // A new empty document, and a score of Returns alone: no measure, no bar number. A text alone
    // makes a measure, the first.
    ASSERT_TRUE(Form->LoadFile(QString(), QString(), true));
    EXPECT_FALSE(Panel(3).contains(QStringLiteral("第小节"))) << Panel(3).toStdString();
    EXPECT_TRUE(Panel(3).startsWith(QStringLiteral("第-小节, 第"))) << Panel(3).toStdString();
    Open(QStringLiteral("// score\r.Options\r.Title\r.Voice\r$ $\r.Words\r.Attachments\r"));
    EXPECT_TRUE(Panel(3).startsWith(QStringLiteral("第-小节, 第1页"))) << Panel(3).toStdString();
    Open(QStringLiteral("// score\r.Options\r.Title\r.Voice\r\"引子\"\r.Words\r.Attachments\r"));
    EXPECT_TRUE(Panel(3).startsWith(QStringLiteral("第1小节, 第1页"))) << Panel(3).toStdString();

    Open(cSong);
    const TNbx4SimpleBuffer &ABuffer = B();
    EXPECT_EQ(
        Panel(4), QString::asprintf("共2小节,1页,1行,%d个符号", ABuffer.Basic_GetCount() + ABuffer.Attach_GetCount()));
    // The caret moves right of the sixth symbol (the second measure's first note).
    Form->SetupCaretPos(TrecNbx4CaretPos_Index::Create(5, true), false, false);
    EXPECT_EQ(Panel(3), QStringLiteral("第2小节, 第1页,第1行,第6列"));
}

TEST_F(StatusBarTest, TheMouseOverANoteAndTheTextViewsSelection)
{
    Open(cSong);
    TrecNbx4SymbolBufferIndex ANote;
    ANote.InitializeToBasic(1);
    MoveMouse(B().GetDeviceRectOfSymbol(ANote).center());
    EXPECT_TRUE(Panel(5).startsWith(QStringLiteral("Symbol: 音符, Index=1, Pos="))) << Panel(5).toStdString();
    EXPECT_TRUE(Panel(6).startsWith(QStringLiteral("Page="))) << Panel(6).toStdString();
    MoveMouse(QPoint(2, 2));
    EXPECT_EQ(Panel(5), QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));

    Form->PageControl()->setCurrentIndex(1);
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    QTextCursor C = AEdit->textCursor();
    C.setPosition(2);
    C.setPosition(5, QTextCursor::KeepAnchor);
    AEdit->setTextCursor(C);
    EXPECT_EQ(Panel(7), QString::asprintf("ABC: 1行,6列,Sel=2,3,L=%d", int(Text().size())));
}

TEST_F(StatusBarTest, AWheelStepOutOfFullSizeShowsNinetyOneAndChecksNoScale)
{
    ASSERT_TRUE(Form->Operation_SetViewScaleLevel(vslPercent100));
    Form->Operation_ZoomAtCenter(true);
    EXPECT_EQ(Panel(2), QStringLiteral("91%"));
    for (const QAction *AItem : Form->mnuViewScaleItems)
        EXPECT_FALSE(AItem->isChecked()) << AItem->text().toStdString();
}

TEST_F(StatusBarTest, ANewDocumentsCaption)
{
    ASSERT_TRUE(Form->LoadFile(QString(), QString(), false));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Numbrix->新建文件"));
}

TEST_F(StatusBarTest, TheColourSchemeMenuFollowsTheMultiColourDisplay)
{
    const QMenu *AMenu = Form->FindMenu(QStringLiteral("DropdownMenu_HighlightedModeGroup"));
    ASSERT_NE(AMenu, nullptr);
    const auto Checked = [AMenu] {
        for (const QAction *AAction : AMenu->actions())
            if (AAction->isChecked()) return AAction->text();
        return QString();
    };
    EXPECT_EQ(Checked(), QStringLiteral("原装素颜"));
    for (QAction *AAction : AMenu->actions())
        if (AAction->text() == QStringLiteral("绿水青山")) AAction->trigger();
    EXPECT_TRUE(Nbx4Globals().RuntimeOptions.bHighlightedMode);
    EXPECT_EQ(Nbx4Globals().AppOptions.Page.Color.HighlightedMode_GetGourpIndex(), 1);
    EXPECT_EQ(Checked(), QStringLiteral("绿水青山"));
    Form->HighlightedMode_Toggle();
    EXPECT_EQ(Checked(), QStringLiteral("原装素颜"));
}

TEST_F(StatusBarTest, HintsAreLargeOnSkyBlueAndShowTheWidgetsHint)
{
    EXPECT_EQ(QToolTip::font().pointSize(), 16);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(166, 202, 240));
    QWidget *AWidget = Form->StatusPanel(0);
    AWidget->setToolTip(QStringLiteral("编辑模式"));
    QHelpEvent AEvent(QEvent::ToolTip, QPoint(5, 5), AWidget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(AWidget, &AEvent);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("编辑模式"));
    QToolTip::hideText();
}

TEST_F(StatusBarTest, ADoubleClickOnAnyPanelChoosesTheLyricLockMode)
{
    Nbx4SetDialogRunner<TrecNbx4FormInfo_SelectLyricLockMode>([](TrecNbx4FormInfo_SelectLyricLockMode &AInfo) {
        AInfo.Value = llmNo;
        return true;
    });
    QTest::mouseDClick(Form->StatusPanel(5), Qt::LeftButton, {}, QPoint(10, 5));
    Nbx4SetDialogRunner<TrecNbx4FormInfo_SelectLyricLockMode>({});
    EXPECT_EQ(Nbx4Globals().RuntimeOptions.LyricLockMode, llmNo);
    EXPECT_EQ(Panel(1), Form->LyricLockModeText());
}

} // namespace StatusBarTest_cpp
