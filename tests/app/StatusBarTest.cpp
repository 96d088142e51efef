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
    // Characters 2 to 5 selected in the text view, shown for it.
    void SelectInTheTextView()
    {
        Form->PageControl()->setCurrentIndex(1);
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        QTextCursor C = AEdit->textCursor();
        C.setPosition(2);
        C.setPosition(5, QTextCursor::KeepAnchor);
        AEdit->setTextCursor(C);
    }
};

} // namespace

// Each panel starts at its own width; panels 0 to 2 hold the widest text they can show. The widest
// text of each of panels 3 to 7 (every count at seven digits: a score of at most 8,388,608
// characters holds fewer than ten million of anything), written while the window stands at the
// width it has on a 1280x800 screen, widens that panel alone: the window keeps its size and its
// minimum width, and the tabs above the bar keep their place and size.
TEST_F(StatusBarTest, EightPanelsStartAtTheirWidthsAndTheirWidestTextsNeverWidenNorRelayoutTheWindow)
{
    Form->resize(1266, 665);
    QApplication::processEvents();
    const QSize AWindowSize = Form->size();
    const QRect ATabs = Form->PageControl()->geometry();
    const int32_t ABarHeight = Form->statusBar()->height();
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
        // Panels 3 to 7 have the bar's widths until a longer text comes: it widens its panel.
        if (I >= 3) EXPECT_EQ(ALabel->width(), Widths[I]) << I;
        for (const QString &AText : AWidest[I]) {
            if (I >= 3) Form->SetStatusPanelText(I, AText);
            EXPECT_LE(ALabel->fontMetrics().horizontalAdvance(AText), ALabel->contentsRect().width())
                << I << " " << AText.toStdString();
        }
    }
    // Side by side: no panel reaches into the next.
    for (int32_t I = 4; I < 8; ++I)
        EXPECT_GE(Form->StatusPanel(I)->x(), Form->StatusPanel(I - 1)->geometry().right()) << I;
    EXPECT_EQ(Form->StatusPanel(1)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QApplication::processEvents();
    EXPECT_LT(Form->minimumSizeHint().width(), 1000);
    EXPECT_LT(Form->minimumWidth(), 1000);
    EXPECT_EQ(Form->size(), AWindowSize);
    EXPECT_EQ(Form->PageControl()->geometry(), ATabs);
    EXPECT_EQ(Form->statusBar()->height(), ABarHeight);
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

    SelectInTheTextView();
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

// The bar as painted at window widths from 1,024 px: the panels in order and never over one another,
// the message after them in what is left, cut off on the right only where the window ends. At 1,266
// px panel 5 shows whole; with room, panels 5, 6 and 7 show their texts after a mouse move and a
// selection in the text view, and the message follows them.
TEST_F(StatusBarTest, ThePanelsShowInOrderAsFarAsTheWindowReachesAndTheMessageNeverCoversThem)
{
    Open(cSong);
    Form->ShowStatusMessage(QStringLiteral("乐谱无法编译：乐谱太长，请把乐谱分成几个文件分别编辑，或者删除不需要的部分."));
    TrecNbx4SymbolBufferIndex ANote;
    ANote.InitializeToBasic(1);
    QStatusBar *ABar = Form->statusBar();
    const auto Visible = [&](const QWidget *W) {
        // What of the widget the bar shows: its rectangle in the bar, within its parents' rectangles.
        QRect R(W->mapTo(ABar, QPoint(0, 0)), W->size());
        for (const QWidget *P = W->parentWidget(); P && P != ABar; P = P->parentWidget())
            R &= QRect(P->mapTo(ABar, QPoint(0, 0)), P->size());
        return W->isVisible() ? R & ABar->rect() : QRect();
    };
    for (const int32_t AWidth : {1024, 1266, 1280, 1600, 1920}) {
        SCOPED_TRACE(AWidth);
        Form->resize(AWidth, 700);
        QCoreApplication::processEvents();
        ASSERT_EQ(Form->width(), AWidth);
        Form->PageControl()->setCurrentIndex(0);
        MoveMouse(B().GetDeviceRectOfSymbol(ANote).center());
        SelectInTheTextView();
        Form->PageControl()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        std::vector<const QLabel *> AShown;
        for (int32_t I = 0; I < 8; ++I) AShown.push_back(Form->StatusPanel(I));
        AShown.push_back(Form->findChild<QLabel *>(QStringLiteral("StatusMessage")));
        ASSERT_NE(AShown.back(), nullptr);
        // In order, none over another.
        for (size_t I = 1; I < AShown.size(); ++I) {
            const QRect APrev(AShown[I - 1]->mapTo(ABar, QPoint(0, 0)), AShown[I - 1]->size());
            const QRect AThis(AShown[I]->mapTo(ABar, QPoint(0, 0)), AShown[I]->size());
            EXPECT_GE(AThis.left(), APrev.right() + 1) << "panel " << I;
            for (size_t J = 0; J < I; ++J)
                EXPECT_FALSE(Visible(AShown[I]).intersects(Visible(AShown[J]))) << "panels " << J << " and " << I;
        }
        // A panel's text shows whole where the bar reaches past it.
        int32_t AWhole = 0;
        for (int32_t I = 0; I < 8; ++I) {
            const QLabel *L = AShown[size_t(I)];
            const int32_t ATextRight
                = L->mapTo(ABar, QPoint(0, 0)).x() + L->contentsRect().left() + L->fontMetrics().horizontalAdvance(L->text());
            if (Visible(L).width() == L->width() || ATextRight <= ABar->width() - 20) ++AWhole;
            else break;
        }
        EXPECT_GE(AWhole, AWidth >= 1266 ? 6 : 5) << "panels whose texts show whole: " << AWhole;
        if (AWidth >= 1900) {
            EXPECT_EQ(AWhole, 8);
            EXPECT_GT(Visible(AShown.back()).width(), 0);
        }
        EXPECT_TRUE(Panel(5).startsWith(QStringLiteral("Symbol: 音符, Index=1"))) << Panel(5).toStdString();
        EXPECT_TRUE(Panel(7).startsWith(QStringLiteral("ABC: 1行,6列,Sel=2,3"))) << Panel(7).toStdString();
    }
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
