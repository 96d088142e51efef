// The caret, highlight, Delete and Backspace keys on the real main window: keys go through the
// key translator and the window's key dispatch; caret and highlight moves repaint without an undo
// snapshot, a deletion takes one.

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4.UndoRedo.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

namespace CaretKeysTest_cpp {

namespace {

QString Score(const QString &AMelody, const QString &AAttachments = QString())
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r.Voice\r")
        + AMelody + QStringLiteral("\r.Words\r") + AAttachments;
}

class CaretKeysTest : public Nbx4MainWindowTest
{
protected:
    void Open(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->NotesTypedInRowCount = 0;
        TNbx4SimpleBuffer::CaretRememberedX_Clear();
        QApplication::processEvents();
    }
    // The first line of the .Voice section.
    QString Melody() const
    {
        const QStringList Lines
            = Form->ABCSynRichEdit()->GetLinesText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        const qsizetype I = Lines.indexOf(QStringLiteral(".Voice")) + 1;
        return I > 0 && I < Lines.size() ? Lines[I] : QString();
    }
    // A key as the page view hands it on: translated, then dispatched.
    bool Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        return Form->NormalizeKeyMessage(&AEvent, ACode, AShift) && Form->FormKeyDown(ACode, AShift);
    }
    TrecNbx4CaretPos_Index Caret() const { return Form->GetCaretPos(); }
};

} // namespace

TEST_F(CaretKeysTest, ArrowsHomeEndAndShiftMoveTheCaretWithoutASnapshot)
{
    Open(Score(u"1 2 3 | 5 6 |"_qs));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
    const int32_t Before = Snapshots();
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_EQ(Caret().BasicIndex, 0);
    EXPECT_TRUE(Caret().bRight);
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_EQ(Caret().BasicIndex, 1);
    EXPECT_TRUE(Key(Qt::Key_End));
    EXPECT_EQ(Caret().BasicIndex, 6);
    EXPECT_TRUE(Key(Qt::Key_Home));
    EXPECT_EQ(Caret().BasicIndex, 0);
    EXPECT_FALSE(Caret().bRight);
    // Shift extends the selection from where the caret stood.
    EXPECT_TRUE(Key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_TRUE(Key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), TRkRange::Create(0, 2));
    // Up on the only line is refused and the key is not taken.
    EXPECT_FALSE(Key(Qt::Key_Up));
    EXPECT_TRUE(Key(Qt::Key_End, Qt::ControlModifier));
    EXPECT_EQ(Caret().BasicIndex, 6);
    EXPECT_TRUE(Caret().bRight);
    EXPECT_EQ(Snapshots(), Before);
    EXPECT_EQ(Melody(), u"1 2 3 | 5 6 |"_qs);
}

TEST_F(CaretKeysTest, BackspaceAndDeleteTakeOneUndoStepEach)
{
    Open(Score(u"1 2 3 | 5 6 |"_qs));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    Form->NotesTypedInRowCount = 2;
    const int32_t Before = Snapshots();
    EXPECT_TRUE(Key(Qt::Key_Backspace));
    EXPECT_EQ(Melody(), u"1 2  | 5 6 |"_qs);
    EXPECT_EQ(Caret().BasicIndex, 1);
    EXPECT_TRUE(Caret().bRight);
    EXPECT_EQ(Form->NotesTypedInRowCount, 1);
    EXPECT_EQ(Snapshots(), Before + 1);

    // Delete removes the symbol right of the caret, the caret stays; the count is left alone.
    EXPECT_TRUE(Key(Qt::Key_Delete));
    EXPECT_EQ(Melody(), u"1 2   5 6 |"_qs);
    EXPECT_EQ(Caret().BasicIndex, 1);
    EXPECT_EQ(Form->NotesTypedInRowCount, 1);

    // With a selection, Delete removes the selection only.
    Form->SetSelection(Form->GetSimpleBuffer()->GetSelectionForBasicIndexRange(TRkRange::Create(2, 2)));
    EXPECT_TRUE(Key(Qt::Key_Delete));
    EXPECT_EQ(Melody(), u"1 2    |"_qs);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());

    // Each deletion undoes on its own.
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Melody(), u"1 2   5 6 |"_qs);
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Melody(), u"1 2 3 | 5 6 |"_qs);
}

TEST_F(CaretKeysTest, TabAndArrowsStepTheHighlightInTheExtendAndPageModes)
{
    Open(Score(u"1 2 3 |"_qs, u".Attachments\rOften@@2(0.00,-1.70) = Force-mf, {}, []\r"
                                u".Page\rMemo@1,20,20 = 0, Memo1, AlignLeft, False, one\r"
                                u"Memo@1,60,20 = 0, Memo1, AlignLeft, False, two\r"_qs));
    Form->SetEditMode(emExtend);
    Form->SetHighlight(TrecNbx4Highlight {0, -1, -1});
    const int32_t Before = Snapshots();
    EXPECT_TRUE(Key(Qt::Key_Right));
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 1);
    // Tab goes to the note's attachment and back.
    EXPECT_TRUE(Key(Qt::Key_Tab));
    const TrecNbx4Highlight Attached = Form->GetHighlight();
    EXPECT_TRUE(Attached.IsAttach());
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 1);
    EXPECT_TRUE(Key(Qt::Key_Left));
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 0);

    // The page mode's Tab cycles the page symbols of the page.
    Form->SetEditMode(emPage);
    Form->SetHighlight(TrecNbx4Highlight {});
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 1);
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    EXPECT_EQ(Snapshots(), Before);
}

// The whole road from a key event of the page view: the page view's key handler, the translator and
// the dispatch (connected here by hand, as the window does not connect typed keys yet).
TEST_F(CaretKeysTest, KeyEventsOfThePageViewMoveTheCaretAndDelete)
{
    Open(Score(u"1 2 3 |"_qs));
    Form->SetupKeyInput();
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
    QTest::keyClick(Form->ScorePanel(), Qt::Key_End);
    EXPECT_EQ(Caret().BasicIndex, 3);
    EXPECT_TRUE(Caret().bRight);
    QTest::keyClick(Form->ScorePanel(), Qt::Key_Left);
    EXPECT_EQ(Caret().BasicIndex, 2);
    QTest::keyClick(Form->ScorePanel(), Qt::Key_Backspace);
    EXPECT_EQ(Melody(), u"1 2  |"_qs);
    EXPECT_EQ(Caret().BasicIndex, 1);
    EXPECT_TRUE(Caret().bRight);
}

} // namespace CaretKeysTest_cpp
