// The temporary voice commands on the real main window, the voice dialog and the hints driven
// offscreen: adding by ABC code (refused before the dialog with a selection; highlighted afterwards
// only in the extend mode), the highlighted voice changed and removed through its dialog, the
// dispatch's validation with in-place editing refused, aligning only in the layout mode, the double
// click and its Ctrl and Ctrl+Shift forms (auto-align, the melody copied without a snapshot),
// Alt+F11 with its hint, and a chord note made a voice of its own.

#include "Nbx4.Form.EditAttachBranch.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace AttachBranchCommandsTest_cpp {

namespace {

const QString cVoiceLine = QStringLiteral(
    "Branch@@1(0.00,-3.50) = False, 4, 4, 0, {1 2 3 4 |}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True");

class AttachBranchCommandsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TNbx4OperationHintType> Hints;
    std::map<TNbx4OperationHintType, int> HintAnswers; // mrOk unless set
    int Dialogs = 0;
    std::function<void(TNbx4FormEditAttachBranch &)> OnDialog;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (auto *H = dynamic_cast<TNbx4FormOperationHint *>(AForm)) {
                Hints.push_back(H->FHintType);
                const auto It = HintAnswers.find(H->FHintType);
                return It == HintAnswers.end() ? int(mrOk) : It->second;
            }
            AForm->show();
            if (auto *D = dynamic_cast<TNbx4FormEditAttachBranch *>(AForm)) {
                ++Dialogs;
                if (OnDialog) OnDialog(*D);
            }
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    // Notes 0-3, barline 4, the chord 5, notes 6-8, barline 9.
    void Open(const QString &AAttachments)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r1 2 3 5 | [135] 5 3 2 |\r.Words\r.Attachments\r"_qs + AAttachments
                + u"\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    std::vector<int32_t> Voices()
    {
        std::vector<int32_t> R;
        for (int32_t i = 0; i < Buffer().Attach_GetCount(); ++i)
            if (Buffer().Attach_IsAttachBranch(i)) R.push_back(i);
        return R;
    }
    void HighlightAttach(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToAttach(AIndex);
        Form->SetHighlight(H);
    }
    void HighlightBasic(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToBasic(AIndex);
        Form->SetHighlight(H);
    }
};

} // namespace

TEST_F(AttachBranchCommandsTest, AddingByABCCodeHighlightsTheNewVoiceOnlyInTheExtendMode)
{
    Open(QString());
    // A selection in the standard mode: refused before the dialog.
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(0, 2)));
    EXPECT_FALSE(Form->Operation_AddAttachBranch_Normal(false));
    EXPECT_EQ(Dialogs, 0);

    OnDialog = [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->setText(QStringLiteral("5 6 7 1g |"));
        F.btnOK->click();
    };
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    ASSERT_TRUE(Form->Operation_AddAttachBranch_Normal(true));
    EXPECT_EQ(Hints, (std::vector<TNbx4OperationHintType> {ofhtAddAttachBranch}));
    EXPECT_EQ(Dialogs, 1);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Buffer().Attach_GetBasicIndex(Voices()[0]), 1);
    EXPECT_TRUE(Buffer().Highlight_IsEmpty());
    EXPECT_EQ(Snapshots(), 2);

    // The hint answered No ends the command.
    HintAnswers[ofhtAddAttachBranch] = mrCancel;
    EXPECT_FALSE(Form->Operation_AddAttachBranch_Normal(true));
    EXPECT_EQ(Dialogs, 1);

    Form->SetEditMode(emExtend);
    HighlightBasic(6);
    ASSERT_TRUE(Form->Operation_AddAttachBranch_Normal(false));
    ASSERT_EQ(Voices().size(), 2u);
    ASSERT_TRUE(Buffer().Highlight_IsAttachBranch());
    EXPECT_EQ(Buffer().Attach_GetBasicIndex(Buffer().Highlight_GetAttachIndex()), 6);
}

TEST_F(AttachBranchCommandsTest, TheHighlightedVoiceChangedKeepsItsHighlightAndRemovedLeavesNone)
{
    Open(cVoiceLine);
    Form->SetEditMode(emExtend);
    HighlightAttach(Voices()[0]);
    OnDialog = [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->setText(QStringLiteral("3 3 3 3 |"));
        F.btnOK->click();
    };
    ASSERT_TRUE(Form->EditHighlight_AttachBranch());
    EXPECT_TRUE(Text().contains(QStringLiteral("{3 3 3 3 |}")));
    EXPECT_TRUE(Buffer().Highlight_IsAttachBranch());

    OnDialog = [](TNbx4FormEditAttachBranch &F) { F.btnRemove->click(); };
    ASSERT_TRUE(Form->EditHighlight_AttachBranch());
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(Buffer().Highlight_IsEmpty());

    // Validating with in-place editing asked is refused; other modes refuse the dispatch.
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddBranch();
    HighlightBasic(0);
    EXPECT_TRUE(Form->Operation_EditAttachBranch(setAdd, -1, AInfo.Value, true, false));
    EXPECT_FALSE(Form->Operation_EditAttachBranch(setAdd, -1, AInfo.Value, true, true));
    Form->SetEditMode(emLayout);
    EXPECT_FALSE(Form->Operation_EditAttachBranch(setAdd, -1, AInfo.Value, true, false));
}

TEST_F(AttachBranchCommandsTest, DoubleClicksAndAligningOnlyInTheLayoutMode)
{
    Open(cVoiceLine);
    // The double click opens the dialog on the voice; its change is applied.
    OnDialog = [](TNbx4FormEditAttachBranch &F) {
        F.ledABCText_Voice->setText(QStringLiteral("5 5 5 5 |"));
        F.btnOK->click();
    };
    ASSERT_TRUE(Form->DblClick_Execute({TFormNbx4Main::dcaAttachBranch, Voices()[0], false}));
    EXPECT_TRUE(Text().contains(QStringLiteral("{5 5 5 5 |}")));
    const int32_t Before = Snapshots();

    // Ctrl: auto-align switched, one snapshot.
    ASSERT_TRUE(Form->DblClick_Execute({TFormNbx4Main::dcaAttachBranch_ToggleAutoAlign, Voices()[0], false}));
    EXPECT_TRUE(Text().contains(QStringLiteral("= True, 4, 4, 0, {5 5 5 5 |}")));
    EXPECT_EQ(Snapshots(), Before + 1);
    // Ctrl+Shift: the melody into the notes clipboard, no snapshot, the text unchanged.
    const QString Kept = Text();
    ASSERT_TRUE(Form->DblClick_Execute({TFormNbx4Main::dcaAttachBranch_CopyToInternalClipboard, Voices()[0], false}));
    EXPECT_EQ(Buffer().InternalStatus.ClipBoardData_StandardMode.ABCText_VoiceSection, QStringLiteral("5 5 5 5 |"));
    EXPECT_EQ(Snapshots(), Before + 1);
    EXPECT_EQ(Text(), Kept);

    // Aligning: the extend mode does nothing, the layout mode aligns and clears the highlight.
    Form->SetEditMode(emExtend);
    HighlightAttach(Voices()[0]);
    EXPECT_FALSE(Form->Operation_AlignBranch_Highlight(false));
    Form->SetEditMode(emLayout);
    HighlightAttach(Voices()[0]);
    ASSERT_TRUE(Form->Operation_AlignBranch_Highlight(false));
    EXPECT_TRUE(Buffer().Highlight_IsEmpty());
    EXPECT_TRUE(Text().contains(QStringLiteral("{C:")));
}

TEST_F(AttachBranchCommandsTest, AltF11MakesTheSelectionAVoiceAfterItsHintAndAChordNoteBecomesOne)
{
    Open(QString());
    const TrecNbx4Selection Selected = Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(6, 3));
    Form->SetSelection(Selected);
    HintAnswers[ofhtAddLyricVerse_SelectionToAttachBranch] = mrCancel;
    Form->FormKeyDown(Nbx4VK::F1 + 10, kssAlt);
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(Hints, (std::vector<TNbx4OperationHintType> {ofhtAddLyricVerse_SelectionToAttachBranch}));

    HintAnswers.clear();
    Form->FormKeyDown(Nbx4VK::F1 + 10, kssAlt);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Buffer().Attach_GetBasicIndex(Voices()[0]), 6);
    EXPECT_TRUE(Text().contains(QStringLiteral("= True, 4, 4, 2, {5 3 2")));
    EXPECT_EQ(Buffer().Selection_GetBasicRange().StartIndex, 6);

    // The chord note hidden and a voice of it: a message when no chord is highlighted.
    Form->SetEditMode(emExtend);
    HighlightBasic(0);
    EXPECT_FALSE(Form->Operation_HideAndConvertToAttachBranch_Highlight());
    HighlightBasic(5);
    ASSERT_TRUE(Form->Operation_HideAndConvertToAttachBranch_Highlight());
    EXPECT_TRUE(Buffer().Basic_IsHided(5));
    EXPECT_EQ(Voices().size(), 2u);
}

} // namespace AttachBranchCommandsTest_cpp
