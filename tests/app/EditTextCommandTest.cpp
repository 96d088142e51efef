// The standard text command on the real main window: an addition at the caret in any mode, a
// change of the double-clicked or highlighted text keeping its control options, a removal at the
// caret backwards over a text and forwards otherwise, and the modes that refuse.

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace EditTextCommandTest_cpp {

namespace {

class EditTextCommandTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    QString Melody() const
    {
        const QString T = Form->ABCSynRichEdit()->GetLinesText();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u'\r', AStart) - AStart);
    }
    void Open(const QString &AMelody)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
};

} // namespace

TEST_F(EditTextCommandTest, AddsAtTheCaretInAnyModeAndChangesTheDoubleClickedOrHighlightedText)
{
    Open(u"1 2 |"_qs);
    // Validation changes nothing.
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setAdd, -1, QString(), true));
    EXPECT_EQ(Snapshots(), 1);
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setAdd, -1, u"a\\sb"_qs, false));
    EXPECT_TRUE(Buffer().Basic_IsText(1));
    EXPECT_EQ(Melody().simplified(), u"1 \"a\\sb\" 2 |"_qs);
    EXPECT_EQ(Form->GetCaretPos().GetRightPos(), 2);
    EXPECT_EQ(Snapshots(), 2);

    // The double-clicked text in the standard mode; an index that holds no text is refused.
    EXPECT_FALSE(Form->Operation_EditSymbol_Text(setChange, 0, u"x"_qs, true));
    EXPECT_FALSE(Form->Operation_EditSymbol_Text(setChange, -1, u"x"_qs, true));
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setChange, 1, u"(间奏略)"_qs, false));
    EXPECT_EQ(Melody().simplified(), u"1 \"(间奏略)\" 2 |"_qs);

    // The highlighted text in the extend mode, which may also add at the caret.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(0);
    Form->SetHighlight(AHighlight);
    EXPECT_FALSE(Form->Operation_EditSymbol_Text(setChange, 1, u"y"_qs, true)); // a note is highlighted
    AHighlight.InitializeToBasic(1);
    Form->SetHighlight(AHighlight);
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setChange, -1, u"y"_qs, false));
    EXPECT_TRUE(Melody().contains(u"\"y\""_qs)) << Melody().toStdString();
    EXPECT_TRUE(Buffer().Highlight_IsText()); // the highlight stays on it
    EXPECT_FALSE(Form->Operation_EditSymbol_Text(setRemove, -1, QString(), true)); // standard mode only

    Form->SetEditMode(emLayout);
    EXPECT_FALSE(Form->Operation_EditSymbol_Text(setChange, 1, u"z"_qs, true));
}

TEST_F(EditTextCommandTest, RemovesBackOverATextAtTheCaretAndForwardOtherwise)
{
    Open(u"1 \"t\" 2 3 |"_qs);
    const int32_t ACount = Buffer().Basic_GetCount();
    // The caret right of the text: the text goes.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setRemove, -1, QString(), false));
    EXPECT_EQ(Buffer().Basic_GetCount(), ACount - 1);
    EXPECT_FALSE(Melody().contains(u'"'));
    EXPECT_TRUE(Buffer().Basic_IsNote(0) && Buffer().Basic_IsNote(1));
    // The caret on a note: the symbol after the caret goes.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    ASSERT_TRUE(Form->Operation_EditSymbol_Text(setRemove, -1, QString(), false));
    EXPECT_EQ(Buffer().Basic_GetCount(), ACount - 2);
    EXPECT_EQ(Melody().simplified(), u"1 3 |"_qs);
}

TEST_F(EditTextCommandTest, TheInsertDialogShowsTheTextAfterTheCaretSymbolAndAddsIt)
{
    Open(u"1 2 3 |"_qs);
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    const float ARight = Buffer().Basic_GetSymbol(1)->BoundsWithPos().GetRight();
    const TGPPointF AFirst = Buffer().Basic_GetSymbol(0)->Pos();
    QRect ATextRect;
    int AExpectedLeft = -1;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *ADialog) {
        auto *F = static_cast<TNbx4FormEditText *>(ADialog);
        ADialog->show();
        EXPECT_EQ(F->windowTitle(), u"插入标准文字"_qs);
        F->btnedText->setFocus();
        F->btnedText->insert(u"间 奏"_qs);
        ATextRect = F->PreviewTextRect();
        // The text one digit width right of the caret's note, the paper's width across the picture.
        const QImage &P = F->imgPreview->Picture();
        const float AMillimetres = ARight + DocOptions_CoefXToLength(1.0f);
        AExpectedLeft = int(AMillimetres / Nbx4Globals().DocOptions.Param_Paper.Width * P.width() + 0.5f);
        QTest::keyClick(F->btnedText, Qt::Key_Return);
        return ADialog->result();
    });
    ASSERT_TRUE(Form->Operation_InsertText_WithDialog());
    EXPECT_EQ(Melody().simplified(), u"1 2 \"间\\s奏\" 3 |"_qs);
    EXPECT_TRUE(Buffer().Basic_IsText(2));
    EXPECT_EQ(Snapshots(), 2);
    EXPECT_FALSE(ATextRect.isEmpty());
    EXPECT_NEAR(ATextRect.left(), AExpectedLeft, 2);
    EXPECT_GT(ARight, AFirst.X);

    // Refused before any dialog where the caret cannot take it.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(0);
    Form->SetHighlight(AHighlight);
    bool bShown = false;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *) {
        bShown = true;
        return int(mrCancel);
    });
    EXPECT_FALSE(Form->Operation_InsertText_WithDialog());
    EXPECT_FALSE(bShown);
}

// A double-clicked text (and so Shift+F5) is previewed where it stands in its line, as the highlighted
// one is: the preview's text starts at the text's own x, not at the margin.
TEST_F(EditTextCommandTest, TheDoubleClickedTextIsPreviewedWhereItStands)
{
    Open(u"1 2 3 4 | 5 \"尾声\" 6 |"_qs);
    ASSERT_TRUE(Buffer().Basic_IsText(6));
    const float AX = Buffer().Basic_GetSymbol(6)->Pos().X;
    ASSERT_GT(AX, Nbx4Globals().DocOptions.Param_Paper.MarginLeft + 20.0f);
    QRect ATextRect;
    int AExpectedLeft = -1;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *ADialog) {
        auto *F = static_cast<TNbx4FormEditText *>(ADialog);
        ADialog->show();
        ATextRect = F->PreviewTextRect();
        AExpectedLeft = int(AX / Nbx4Globals().DocOptions.Param_Paper.Width * F->imgPreview->Picture().width() + 0.5f);
        return int(mrCancel);
    });
    EXPECT_FALSE(Form->Operation_DblClick_Text(6));
    ASSERT_FALSE(ATextRect.isEmpty());
    EXPECT_NEAR(ATextRect.left(), AExpectedLeft, 2);
}

} // namespace EditTextCommandTest_cpp
