// A note deleted through the command road together with what follows it (an attachment on the
// note, a later attachment, a verse's syllables) is one edit: one snapshot, and one undo brings the
// whole text back.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4.UndoRedo.h"
#include "Rk.ABCSynRichEdit.h"

#include <gtest/gtest.h>

namespace FollowItemsUndoTest_cpp {

namespace {

class FollowItemsUndoTest : public Nbx4MainWindowTest
{
protected:
    void Open(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        // The range runs from 0 to the current length, so the new text replaces all of the old
        // one.
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        // The history starts afresh from the loaded score, so the snapshot count and the undo in
        // the test are measured from here.
        Form->UndoRedo_Reset();
    }
};

} // namespace

TEST_F(FollowItemsUndoTest, ADeletedNoteAndWhatFollowsItAreUndoneInOneStep)
{
    const QString Score = QStringLiteral(
        "// score\r.Options\r.Title\r.Voice\r1 2 3 4 | 5\r.Words\rW1: 天 地 人 和 春\r"
        ".Attachments\rText@@2(0.00,-2.50) = Default, A\rText@@5(0.00,-2.50) = Default, B\r");
    Open(Score);
    Form->SetLyricLockMode(llmYes);
    const QString Original = Text();
    const int32_t Before = Form->UndoRedoBuffer()->Count();

    TrecNbx4Command ACommand;
    ACommand.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        TrecNbx4ABCTextReplaceItem Note;
        // Index 1 counts from 0 and the attachment numbers from 1: this is note 2, which carries
        // Text@@2 and the syllable 地.
        Note.InitializeForDelete(ABuffer.GetABCTextRangeFromBasicIndex(1, true));
        AEdit.Items.push_back(Note);
        // The follow-up deletions join the note's own in one list, worked out from the same
        // unedited buffer, so ApplyCommand gets them as a single edit.
        ABuffer.Edit_AppendFollowItems_Delete(1, AEdit.Items);
        return true;
    };
    ASSERT_TRUE(Form->ApplyCommand(ACommand, false));
    const QString After = Text();
    EXPECT_TRUE(After.contains(QStringLiteral("\rW1: 天 人 和 春\r"))) << After.toStdString();
    // A goes but its line break stays, leaving an empty line; B moves from 5 to 4 because one
    // symbol before it is gone.
    EXPECT_TRUE(After.contains(QStringLiteral(".Attachments\r\rText@@4(0.00,-2.50) = Default, B\r")))
        << After.toStdString();
    // Three sections of the text change, yet the count grows by one.
    EXPECT_EQ(Form->UndoRedoBuffer()->Count(), Before + 1);

    Form->Operation_Undo();
    EXPECT_EQ(Text(), Original);
    Form->Operation_Redo();
    EXPECT_EQ(Text(), After);
}

} // namespace FollowItemsUndoTest_cpp
