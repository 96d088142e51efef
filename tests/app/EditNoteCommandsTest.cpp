// The note commands on the real main window with the real note dialog driven offscreen: adding at
// the caret, changing the double-clicked or highlighted note, never removing, and transposing the
// selection.

#include "Nbx4.Form.EditNote.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace EditNoteCommandsTest_cpp {

namespace {

class EditNoteCommandsTest : public Nbx4MainWindowTest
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
        const QString T = Text();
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
    void DriveNote(const std::function<void(TNbx4FormEditNote &)> &ADrive)
    {
        TNbx4HMICommon::SetModalAnswerer([ADrive](QDialog *AForm) {
            AForm->show();
            ADrive(*static_cast<TNbx4FormEditNote *>(AForm));
            return AForm->result();
        });
    }
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        if (Form->NormalizeKeyMessage(&AEvent, ACode, AShift)) Form->FormKeyDown(ACode, AShift);
    }
    static void Choose(QComboBox *ABox, const QString &ACaption) { ABox->setCurrentIndex(ABox->findText(ACaption)); }
};

} // namespace

TEST_F(EditNoteCommandsTest, TheNoteDialogAddsAtTheCaretAndChangesTheHighlightedNote)
{
    Open(u"1 2 3 |"_qs);
    DriveNote([](TNbx4FormEditNote &F) {
        EXPECT_EQ(F.windowTitle(), u"插入音符"_qs);
        Choose(F.cbbDigit, u"5"_qs);
        Choose(F.cbbDuration, u"8分"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_InsertNote_WithDialog());
    EXPECT_EQ(Melody(), u"1 5_2 3 |"_qs);
    EXPECT_EQ(Form->GetCaretPos().GetRightPos(), 2);
    EXPECT_EQ(Snapshots(), 2);

    // The note is placed as a typed one (beside the next note, no blank of its own). A note is
    // never removed through its dialog, in any mode.
    EXPECT_FALSE(Form->Operation_EditSymbol_Note(setRemove, 1, u"5"_qs, true));
    // The standard mode changes only a double-clicked note.
    EXPECT_FALSE(Form->Operation_EditSymbol_Note(setChange, -1, u"6"_qs, true));
    ASSERT_TRUE(Form->Operation_EditSymbol_Note(setChange, 2, u"{3}(2-"_qs, false));
    EXPECT_EQ(Melody(), u"1 5_{3}(2- 3 |"_qs);

    // The extend mode: the highlighted note's whole text in the dialog; the highlight stays.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(2);
    Form->SetHighlight(AHighlight);
    DriveNote([](TNbx4FormEditNote &F) {
        EXPECT_EQ(F.windowTitle(), u"修改音符"_qs);
        EXPECT_EQ(F.lblABCText->text(), u"{3}(2-"_qs);
        Choose(F.cbbDigit, u"6"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->EditHighlight_Note());
    EXPECT_EQ(Melody(), u"1 5_{3}(6- 3 |"_qs);
    EXPECT_EQ(Buffer().Highlight_GetBasicIndex(), 2);

    // Esc changes nothing; a barline highlighted opens no dialog.
    const QString ABefore = Text();
    DriveNote([](TNbx4FormEditNote &F) { QTest::keyClick(&F, Qt::Key_Escape); });
    EXPECT_FALSE(Form->EditHighlight_Note());
    AHighlight.InitializeToBasic(4);
    Form->SetHighlight(AHighlight);
    EXPECT_FALSE(Form->EditHighlight_Note());
    EXPECT_EQ(Text(), ABefore);
}

TEST_F(EditNoteCommandsTest, TranspositionMovesTheSelectedNotesAndKeepsTheSelection)
{
    Open(u"{5}1 2 | 0 3"_qs);
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(0, 5)));
    ASSERT_TRUE(Form->Operation_Transpose_CaretOrSelection_WithoutDialog(12, true));
    EXPECT_EQ(Melody(), u"{5g}1g 2g | 0 3g"_qs);
    EXPECT_EQ(Buffer().GetBasicIndexRangeFromSelection(false), TRkRange::Create(0, 5));
    EXPECT_EQ(Snapshots(), 2);

    // Ctrl+Up a scale degree up, Ctrl+Shift+Down a semitone down, on the caret's note.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Melody(), u"{6g}2g 2g | 0 3g"_qs);
    Key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Melody(), u"{#5g}#1g 2g | 0 3g"_qs);

    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->Operation_Transpose_CaretOrSelection_WithoutDialog(1, false));
}

} // namespace EditNoteCommandsTest_cpp
