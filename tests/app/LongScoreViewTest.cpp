// Moving about a long score on the real window: the caret keys bring the caret wholly into view at
// either end of a score of a thousand pages and more, a wheel notch moves the same distance on the
// page however long the score is, and a score opened after another starts at its first page.

#include "Nbx4.App.ScoreFile.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ScorePanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace LongScoreViewTest_cpp {

namespace {

// APages pages of one line each: every line ends in a return that starts a new page.
QString PagesScore(int32_t APages)
{
    QString AText = QStringLiteral("// score\r.Options\r.Title\rTitle = {长歌}\r.Voice\r");
    for (int32_t I = 0; I < APages; ++I) AText += QStringLiteral("1 2 3 4 | 5 6 7 1 | $(False,0.00,1.00,True)\r");
    return AText + QStringLiteral(".Words\r.Attachments\r");
}

class LongScoreViewTest : public Nbx4MainWindowTest
{
protected:
    TRkScorePanel *Panel() const { return Form->ScorePanel(); }
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QTest::keyClick(Panel(), AKey, AModifiers);
    }
    // The caret line lies wholly inside the paint box.
    ::testing::AssertionResult CaretInView() const
    {
        const QRect ACaret = Panel()->GetCaretDeviceRect();
        const QRect ABox = Panel()->PaintBox->rect();
        if (ABox.contains(ACaret)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "caret (" << ACaret.x() << "," << ACaret.y() << " " << ACaret.width() << "x" << ACaret.height()
            << ") outside the view 0,0 " << ABox.width() << "x" << ABox.height();
    }
    // How far one wheel notch down moves the view, in millimetres of the page.
    float WheelNotch()
    {
        const float ABefore = Panel()->GetViewLocation_World().Y;
        QWidget *ABox = Panel()->PaintBox;
        const QPointF AGlobal = ABox->mapToGlobal(QPointF(100, 100));
        QWheelEvent E(QPointF(100, 100), AGlobal, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(ABox, &E);
        return Panel()->GetViewLocation_World().Y - ABefore;
    }
    // The picture of the page view as the user sees it, the blinking caret painted over in white.
    QImage Picture() const
    {
        QImage AGrab = Panel()->PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPainter P(&AGrab);
        P.fillRect(Panel()->GetCaretDeviceRect().adjusted(-1, -1, 1, 1), Qt::white);
        return AGrab;
    }
    QRect NoteRect(int32_t AIndex) const
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToBasic(AIndex);
        return B().GetDeviceRectOfSymbol(I);
    }
    void Click(const QPoint &APt)
    {
        QWidget *ABox = Panel()->PaintBox;
        QMouseEvent AMove(QEvent::MouseMove, QPointF(APt), QPointF(ABox->mapToGlobal(APt)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ABox, &AMove);
        QTest::mousePress(ABox, Qt::LeftButton, Qt::NoModifier, APt);
        QTest::mouseRelease(ABox, Qt::LeftButton, Qt::NoModifier, APt);
    }
};

} // namespace

TEST_F(LongScoreViewTest, TheCaretKeysBringTheCaretWhollyIntoViewAtBothEnds)
{
    for (const int32_t APages : {3, 634, 1268}) {
        SCOPED_TRACE(APages);
        Open(PagesScore(APages));
        ASSERT_EQ(B().GetPagesCount(), APages);
        Key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_TRUE(CaretInView());
        // A digit typed there is seen where it lands.
        const qsizetype AFives = Text().count(u'5');
        Key(Qt::Key_5);
        EXPECT_EQ(Text().count(u'5'), AFives + 1);
        EXPECT_TRUE(CaretInView());
        Key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_TRUE(CaretInView());
        // The first page's title shows: the view is at the top of the desk.
        EXPECT_LT(Panel()->GetViewLocation_World().Y, 5.0f);
    }
}

TEST_F(LongScoreViewTest, AWheelNotchMovesTheSameDistanceAtAnyLength)
{
    ASSERT_TRUE(Form->Operation_SetViewScaleLevel(vslPercent100));
    // A short score keeps a notch of a fortieth of the desk.
    Open(PagesScore(2));
    const float AShort = WheelNotch();
    EXPECT_NEAR(AShort, Panel()->GetTotalSize().Height / 40, 0.5f);

    Open(PagesScore(8));
    const float AEight = WheelNotch();
    Open(PagesScore(1268));
    const float ALong = WheelNotch();
    EXPECT_GT(AEight, AShort);
    EXPECT_NEAR(ALong, AEight, 0.5f);
    EXPECT_LT(ALong, 40.0f); // not pages at a time
}

TEST_F(LongScoreViewTest, AScoreOpenedAfterAnotherStartsAtItsFirstPage)
{
    const QString ALong = Dir.filePath(QStringLiteral("long.nbxabc"));
    const QString AShort = Dir.filePath(QStringLiteral("short.nbxabc"));
    ASSERT_TRUE(ScoreFile_WriteText(ALong, PagesScore(40)));
    ASSERT_TRUE(ScoreFile_WriteText(AShort, PagesScore(3)));
    ASSERT_TRUE(Form->LoadFile(ALong, QString(), true));
    Key(Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(Panel()->GetViewLocation_World().Y, 1000.0f);

    ASSERT_TRUE(Form->LoadFile(AShort, QString(), true));
    EXPECT_EQ(Panel()->GetViewLocation_World().Y, 0.0f);
    EXPECT_TRUE(CaretInView());
    // The first page's top edge is in view.
    const QRect AFirstPage = Panel()->ViewRectToDeviceRect(Panel()->GetPageRectArray().front());
    EXPECT_GE(AFirstPage.top(), 0);
}

// Ctrl+Home after the view went down (Ctrl+End on a score of a few pages; the wheel on one page), in
// the standard and the layout mode: the page view shows the first page from its top as it did when
// the score was opened (the title and the first line painted where they were), the scroll bar is at
// the top, a click on a note seen there puts the caret at that note, and a wheel notch goes on from
// the top.
TEST_F(LongScoreViewTest, CtrlHomeShowsTheFirstPageFromItsTopAsPaintedAndScrolled)
{
    struct Case
    {
        const char *Name;
        TNbx4EditMode Mode;
        int32_t Pages;
    };
    const Case Cases[] = {{"standard, four pages", emStandard, 4}, {"layout, four pages", emLayout, 4},
        {"standard, one page wheeled down", emStandard, 1}, {"layout, one page wheeled down", emLayout, 1}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Form->Operation_SetEditMode(C.Mode);
        ASSERT_EQ(Form->EditMode(), C.Mode);
        Open(PagesScore(C.Pages));
        ASSERT_EQ(B().GetPagesCount(), C.Pages);
        // The view at the top of the desk, as a score opened from its file shows it.
        Panel()->SetTransformInfo_Location(TGPPointF {0.0f, 0.0f});
        Form->Redraw(false);
        ASSERT_TRUE(Panel()->sbVert->isVisible());
        // The first page as opened, the caret at the document's start; the sixth note of its line and
        // where it shows.
        Key(Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(Panel()->sbVert->value(), 0);
        const QImage AOpened = Picture();
        const int32_t ANote = 6;
        ASSERT_TRUE(B().Basic_IsNote(ANote));
        const QPoint AOnNote = NoteRect(ANote).center() + QPoint(NoteRect(ANote).width() / 4, 0);

        Key(Qt::Key_End, Qt::ControlModifier);
        if (C.Pages == 1)
            for (int32_t I = 0; I < 30; ++I) WheelNotch();
        ASSERT_GT(Panel()->sbVert->value(), 0);
        ASSERT_NE(Picture(), AOpened);

        Key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(Panel()->sbVert->value(), 0);
        EXPECT_TRUE(Picture() == AOpened) << "the page view does not show the first page from its top";
        EXPECT_TRUE(CaretInView());
        // The wheel goes on from the top.
        WheelNotch();
        EXPECT_LT(Panel()->GetViewLocation_World().Y, 40.0f);
        // Back at the top, the note seen there takes the click.
        Key(Qt::Key_Home, Qt::ControlModifier);
        ASSERT_TRUE(Picture() == AOpened);
        Click(AOnNote);
        EXPECT_EQ(Form->GetCaretPos().BasicIndex, ANote);
        EXPECT_TRUE(Form->GetCaretPos().bRight);
    }
}

// Delete, Backspace, Cut and the layout mode's Delete with the caret scrolled out of sight: the
// text changes, and the view stays where the user left it.
TEST_F(LongScoreViewTest, DeletingAndCuttingLeaveTheViewWhereItIs)
{
    struct Case
    {
        const char *Name;
        std::function<void()> Prepare;
        std::function<void()> Act;
    };
    const Case Cases[] = {
        {"Delete", [this] { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false)); },
            [this] { Key(Qt::Key_Delete); }},
        {"Backspace", [this] { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true)); },
            [this] { Key(Qt::Key_Backspace); }},
        {"Cut",
            [this] {
                Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
                Key(Qt::Key_Right, Qt::ShiftModifier);
                ASSERT_FALSE(Form->GetSelection().IsEmpty());
            },
            [this] { Key(Qt::Key_X, Qt::ControlModifier); }},
        {"layout Delete",
            [this] {
                Form->SetEditMode(emLayout);
                // Right of the first line's closing barline: Delete takes the return after it.
                Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(9, true));
            },
            [this] { Key(Qt::Key_Delete); }},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        Open(PagesScore(6));
        C.Prepare();
        for (int32_t I = 0; I < 60 && CaretInView(); ++I) WheelNotch();
        ASSERT_FALSE(CaretInView());
        const float AViewY = Panel()->GetViewLocation_World().Y;
        const QString ABefore = Text();
        C.Act();
        EXPECT_NE(Text(), ABefore);
        EXPECT_EQ(Panel()->GetViewLocation_World().Y, AViewY);
    }
}

} // namespace LongScoreViewTest_cpp
