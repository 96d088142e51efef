// Page symbols dragged with the mouse in the page mode, on the real page view offscreen: a memo
// moved lands where its feedback ended; Ctrl makes a copy, which is then highlighted; undo brings
// back the one memo. A memo whose text the reader had to cut is not rewritten by a drag.

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace PageSymbolDragTest_cpp {

namespace {

QString SongWithMemo(const QString &AMemoText)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r.Voice\r1 2 3 4 | 5 6 7 1 |\r.Words\r.Page\r"
                          "Memo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, ")
        + AMemoText + u'\r';
}

class PageSymbolDragTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer *Buffer() const { return Form->GetSimpleBuffer(); }
    QWidget *Box() const { return Form->ScorePanel()->PaintBox; }
    QRect PageSymbolRect(int32_t AIndex) const
    {
        TrecNbx4SymbolBufferIndex I;
        I.InitializeToPage(AIndex);
        return Buffer()->GetDeviceRectOfSymbol(I);
    }
    void Move(const QPoint &APt, Qt::KeyboardModifiers AMods = {})
    {
        QMouseEvent AEvent(QEvent::MouseMove, QPointF(APt), QPointF(Box()->mapToGlobal(APt)), Qt::NoButton, Qt::LeftButton, AMods);
        QApplication::sendEvent(Box(), &AEvent);
    }
    // Press on the point, two moves by ADelta, release there.
    void Drag(const QPoint &AFrom, const QPoint &ADelta, Qt::KeyboardModifiers AMods = {})
    {
        QTest::mousePress(Box(), Qt::LeftButton, {}, AFrom);
        Move(AFrom + ADelta / 2, AMods);
        Move(AFrom + ADelta, AMods);
        QTest::mouseRelease(Box(), Qt::LeftButton, AMods, AFrom + ADelta);
    }
    int32_t MemoLines() const { return int32_t(Text().count(QStringLiteral("Memo@"))); }
};

} // namespace

TEST_F(PageSymbolDragTest, AMemoMovesWhereItsFeedbackEndedAndACopyIsHighlighted)
{
    Open(SongWithMemo(u"文本框的文字"_qs));
    Form->SetEditMode(emPage);
    ASSERT_EQ(Buffer()->PageBuffer_GetCount(), 1);
    const QRect R0 = PageSymbolRect(0);
    ASSERT_FALSE(R0.isEmpty());
    const int32_t S0 = Snapshots();

    Drag(R0.center(), QPoint(30, 20));
    EXPECT_EQ(Snapshots(), S0 + 1);
    ASSERT_EQ(Buffer()->PageBuffer_GetCount(), 1);
    EXPECT_EQ(MemoLines(), 1);
    const QRect R1 = PageSymbolRect(0);
    EXPECT_LE(std::abs(R1.left() - (R0.left() + 30)), 1) << R1.left() << " " << R0.left();
    EXPECT_LE(std::abs(R1.top() - (R0.top() + 20)), 1) << R1.top() << " " << R0.top();
    EXPECT_FALSE(Text().contains(u"Memo@1,40.00,60.00"_qs));

    // Ctrl: a second memo, highlighted; the first stays.
    Drag(R1.center(), QPoint(-25, 40), Qt::ControlModifier);
    EXPECT_EQ(Snapshots(), S0 + 2);
    ASSERT_EQ(Buffer()->PageBuffer_GetCount(), 2);
    EXPECT_EQ(MemoLines(), 2);
    EXPECT_EQ(Buffer()->Highlight_GetPageSymbolIndex(), 1);
    EXPECT_EQ(PageSymbolRect(0), R1);
    EXPECT_LE(std::abs(PageSymbolRect(1).left() - (R1.left() - 25)), 1);

    // Undo: one memo again.
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Buffer()->PageBuffer_GetCount(), 1);
    EXPECT_EQ(MemoLines(), 1);
}

TEST_F(PageSymbolDragTest, AMemoCutOnReadingIsNotMovedNorCopied)
{
    const QString ALong(1100, u'长');
    Open(SongWithMemo(ALong));
    Form->SetEditMode(emPage);
    ASSERT_EQ(Buffer()->PageBuffer_GetCount(), 1);
    const QRect R0 = PageSymbolRect(0);
    const int32_t S0 = Snapshots();
    Drag(R0.center(), QPoint(30, 20));
    Drag(R0.center(), QPoint(30, 20), Qt::ControlModifier);
    EXPECT_EQ(Snapshots(), S0);
    EXPECT_TRUE(Text().contains(u"Memo@1,40.00,60.00"_qs));
    EXPECT_TRUE(Text().contains(ALong));
    EXPECT_EQ(MemoLines(), 1);
}

} // namespace PageSymbolDragTest_cpp
