// Moving about a long score on the real window: the caret keys bring the caret wholly into view at
// either end of a score of a thousand pages and more, a wheel notch moves the same distance on the
// page however long the score is, and a score opened after another starts at its first page.

#include "Nbx4.App.ScoreFile.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ScorePanel.h"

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
