// The command layer on the real main window: the road of an applied command and of a refused one,
// validation without change, the dialog protocol with its Remove button, the dispatch of the
// edit-by-dialog commands, the precondition checks over the four edit modes and the checks before
// an export. The commands run a computation of the tests on the road every command takes.

#include "MyUtils.FineTimer.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace CommandLayerTest_cpp {

namespace {
// The parts are joined by \r, so the melody stands as a line of its own. That is why the tests can
// search for whole lines such as "\r1 5 3 |\r". With AWords left out, the .Words section is still
// there but empty.
QString Score(const QString &AMelody, const QString &AWords = QString())
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r.Voice\r")
        + AMelody + QStringLiteral("\r.Words\r") + AWords;
}

// The text of a basic symbol's item.
TRkRange SymbolRange(const TNbx4SimpleBuffer &ABuffer, int32_t AIndex)
{
    return ABuffer.GetABCTextRangeFromBasicSymbol(ABuffer.Basic_GetSymbol(AIndex));
}

// The computation of the tests: the item of basic symbol AIndex becomes AText, and that symbol is
// highlighted afterwards. Refused for an index that is no basic symbol.
bool CanSetSymbolText(
    const TNbx4SimpleBuffer &ABuffer, int32_t AIndex, const QString &AText, TrecNbx4CommandEdit &AEdit)
{
    // The index is tested before SymbolRange uses it to fetch the symbol. On refusal AEdit is left
    // untouched.
    if (!ABuffer.Basic_CheckIndex(AIndex)) return false;
    // The range is taken from the buffer as it is before the edit. Nothing changes here, the item
    // only describes the replacement.
    AEdit.Items.push_back(TrecNbx4ABCTextReplaceItem {SymbolRange(ABuffer, AIndex), AText});
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(AIndex);
    AEdit.NewHighlight = AHighlight;
    return true;
}

// The info record and dialog of a symbol, as a symbol dialog is built: the value is the item's text.
struct TrecTestFormInfo_EditSymbol
{
    // A fresh record stands for an addition with an empty value. SetToDefault assigns a new
    // record, so a field added later is reset through its own initializer.
    TNbx4SymbolEditType EditType = setAdd;
    QString Value;
    void SetToDefault() { *this = TrecTestFormInfo_EditSymbol(); }
};

// A dialog without input widgets of its own: Value is public so that the modal answerer of a test
// can write into it as a user would type. The two methods carry the record into the dialog and
// back.
class TTestFormEditSymbol : public TNbx4FormModal
{
public:
    QString Value;
    void SetHMIFromInfo(const TrecTestFormInfo_EditSymbol &AInfo)
    {
        SetCaptionByEditType(QStringLiteral("添加"), QStringLiteral("修改"), QStringLiteral("删除"));
        btnRemove->show();
        Value = AInfo.Value;
    }
    void GetInfoFromHMI(TrecTestFormInfo_EditSymbol &AInfo)
    {
        // The kind is read back from the dialog, not kept from the record that came in, because
        // the Remove button changes it while the dialog is open: a record that went in as
        // setChange can come back as setRemove.
        AInfo.EditType = EditType();
        AInfo.Value = Value;
    }
};

// The fixture for tests on the real main window. Message boxes are recorded instead of shown, a
// document is opened from plain text, and the window's state can be captured and compared around a
// command.
class CommandLayerTest : public Nbx4MainWindowTest
{
protected:
    // Collects over the whole test, so a test that counts boxes for one step clears it just before
    // that step.
    std::vector<TrecRkMessageBoxRequest> Messages;
    int32_t ModalCount = 0;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        // Each box is noted and answered with OK at once, so a check that shows one cannot block
        // the run.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        // The answerers set by the tests capture locals of the test body by reference. Those
        // locals are gone by now, so the answerer is emptied before the base class does its part.
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }

    // Fetched anew on each call, because an applied text change gives the form another buffer. A
    // reference kept across such a command would point to the old one.
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    // A new document of that text, as a load makes it: standard mode, caret at the start, one snapshot.
    void Open(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        // One item spanning the whole old text, from 0 over its full length, so nothing of the
        // previous document remains.
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        // The history is reset only after the new text is in place and redrawn, so undo cannot
        // lead back to the previous document. The modified flag is not reset here: a test that
        // needs an unmodified document clears it itself.
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
    }
    // The marks of the redraw road that AAction passed.
    static QStringList RoadMarks(const std::function<void()> &AAction)
    {
        // Uses timer slot 0 and reads the marks before stopping it. An empty list means that
        // AAction reached no marked step of the redraw road, which is how the tests show that
        // nothing was redrawn.
        TRkFineTimer::Start(0);
        AAction();
        QStringList AIds;
        // Reading starts at item 1, and the cap at ItemCount - 1 keeps the index inside the item
        // array even if more marks were counted than it holds.
        const int32_t ACount = std::min(TRkFineTimer::GetMarkCount(0), TRkFineTimer::ItemCount - 1);
        for (int32_t I = 1; I <= ACount; ++I) AIds << TRkFineTimer::GetItem(0, I).ID;
        TRkFineTimer::Stop(0);
        return AIds;
    }
    // Everything a refused or validating command must leave as it was.
    struct TState
    {
        QString Text;
        TrecNbx4Selection Selection;
        TrecNbx4Highlight Highlight;
        int32_t Snapshots;
        int32_t NotesTypedInRowCount;
        bool bModified;
    };
    // Filled by position, so the order here must follow the order of the fields in TState. The
    // values are copies and stay valid after the command has replaced the buffer.
    TState State() const
    {
        return {Text(), Form->GetSelection(), Form->GetHighlight(), Snapshots(), Form->NotesTypedInRowCount,
            Form->ABCSynRichEdit()->IsModified()};
    }
    // Selection and highlight are compared by their parts, so a failure tells which end of the
    // selection or which index moved.
    void ExpectSameState(const TState &A, const TState &B)
    {
        EXPECT_EQ(A.Text, B.Text);
        EXPECT_TRUE(A.Selection.CaretPos_Start.EqualWith(B.Selection.CaretPos_Start));
        EXPECT_TRUE(A.Selection.CaretPos_End.EqualWith(B.Selection.CaretPos_End));
        EXPECT_EQ(A.Highlight.BasicIndex, B.Highlight.BasicIndex);
        EXPECT_EQ(A.Highlight.AttachIndex, B.Highlight.AttachIndex);
        EXPECT_EQ(A.Snapshots, B.Snapshots);
        EXPECT_EQ(A.NotesTypedInRowCount, B.NotesTypedInRowCount);
        EXPECT_EQ(A.bModified, B.bModified);
    }
    // A command on the road: the caret's note becomes AText, the counter counts the applied ones.
    TrecNbx4Command SetCaretNoteCommand(const QString &AText)
    {
        // Check and SideEffects capture the fixture and may only run while it lives. Calc takes
        // its text by value and learns everything else from the buffer it is given.
        TrecNbx4Command ACommand;
        // Asked with false, so a refusal stays silent and the tests can expect no message box.
        ACommand.Check = [this] { return Form->CheckCaretWithoutSelection(false); };
        ACommand.Calc = [AText](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
            // The caret goes to the left of the changed note; the highlight is not set.
            const int32_t AIndex = ABuffer.GetCaretEditPos();
            // With "1 2 3 |" and the caret to the right of symbol 1, the edit position is 1, so
            // AText "5" turns the text into "1 5 3 |".
            if (!CanSetSymbolText(ABuffer, AIndex, AText, AEdit)) return false;
            // CanSetSymbolText has just asked for a highlight. It is taken back, since this
            // command sets a caret instead.
            AEdit.NewHighlight.reset();
            AEdit.NewSelection = TrecNbx4Selection();
            AEdit.NewSelection->InitializeToEmpty(AIndex, false);
            return true;
        };
        // The counter is part of TState, so a refused or merely validated command that ran its
        // side effects would be noticed by ExpectSameState.
        ACommand.SideEffects = [this] { ++Form->NotesTypedInRowCount; };
        return ACommand;
    }
};
} // namespace

// ---- The road -----------------------------------------------------------------------------------------

TEST_F(CommandLayerTest, AnAppliedCommandChangesTheTextSetsItsStateRedrawsAndTakesOneSnapshot)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    const TState ABefore = State();
    // Kept for comparison only. After the command the old buffer must not be accessed through it.
    const TNbx4SimpleBuffer *AOldBuffer = Form->GetSimpleBuffer();
    bool bResult = false;
    const QStringList AMarks = RoadMarks([&] { bResult = Form->ApplyCommand(SetCaretNoteCommand("5"), false); });

    EXPECT_TRUE(bResult);
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 5 3 |\r")));
    EXPECT_NE(Form->GetSimpleBuffer(), AOldBuffer); // compiled anew
    EXPECT_TRUE(AMarks.contains(QStringLiteral("Enter-RichEdit.Compile")));
    // The caret stood at the right side of symbol 1 and now stands at its left side, so the new
    // position can only come from the command's own NewSelection.
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(1, false)));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Snapshots(), ABefore.Snapshots + 1);
    EXPECT_EQ(Form->NotesTypedInRowCount, ABefore.NotesTypedInRowCount + 1);
    EXPECT_TRUE(Form->ABCSynRichEdit()->IsModified());
    EXPECT_TRUE(Messages.empty());

    // The snapshot holds the new state: undo gives the old text, redo the new one.
    Form->Operation_Undo();
    // The whole text is compared, not just the melody line, so undo must restore every section.
    EXPECT_EQ(Text(), ABefore.Text);
    Form->Operation_Redo();
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 5 3 |\r")));
}

TEST_F(CommandLayerTest, ARefusedCommandChangesNothingAndDoesNotRedraw)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    // Opening the document left the flag set. It is cleared so that a refused command which marks
    // the document as modified would show up in the state.
    Form->ABCSynRichEdit()->SetModified(false);

    // Four variants of the same good command follow, each with one step replaced, so the refusal
    // can only come from that step.
    TrecNbx4Command AFailingCheck = SetCaretNoteCommand("5");
    AFailingCheck.Check = [] { return false; };
    TrecNbx4Command AFailingCalc = SetCaretNoteCommand("5");
    AFailingCalc.Calc = [](const TNbx4SimpleBuffer &, TrecNbx4CommandEdit &) { return false; };
    // The text view refuses a list whose items overlap: nothing of it is applied.
    TrecNbx4Command AOverlapping = SetCaretNoteCommand("5");
    AOverlapping.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        const TRkRange ARange = SymbolRange(ABuffer, 1);
        // The first item covers the note "2", one character. The second begins at the same place
        // and is two characters longer, covering "2 3", so both claim the same text.
        AEdit.Items = {{ARange, QStringLiteral("5")}, {TRkRange(ARange.StartIndex, ARange.Length + 2), "6 7"}};
        return true;
    };
    TrecNbx4Command ANothingToApply = SetCaretNoteCommand("5");
    // The computation reports success but fills in neither items, selection nor highlight. That
    // counts as a refusal too, and one that is logged.
    ANothingToApply.Calc = [](const TNbx4SimpleBuffer &, TrecNbx4CommandEdit &) { return true; };
    struct Case
    {
        const char *Name;
        // A reference, so the four commands above must outlive the table.
        const TrecNbx4Command &Command;
        bool bLogged;
    } const Cases[] = {{"check", AFailingCheck, false}, {"computation", AFailingCalc, false},
        {"overlapping list", AOverlapping, true}, {"nothing to apply", ANothingToApply, true}};

    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        // Static because the message handler is a plain function pointer: its lambda may capture
        // nothing but can reach a static variable. It is set back to 0 for each case.
        static int GWarnings = 0;
        GWarnings = 0;
        const QtMessageHandler AOld
            = qInstallMessageHandler([](QtMsgType AType, const QMessageLogContext &, const QString &) {
                  if (AType == QtWarningMsg) ++GWarnings;
              });
        const TState ABefore = State();
        const TNbx4SimpleBuffer *AOldBuffer = Form->GetSimpleBuffer();
        // Both the validating and the applying call must refuse. The state is compared once after
        // the two, and a warning from either of them counts.
        for (const bool bOnlyCalc : {true, false}) {
            bool bResult = true;
            const QStringList AMarks = RoadMarks([&] { bResult = Form->ApplyCommand(C.Command, bOnlyCalc); });
            EXPECT_FALSE(bResult);
            EXPECT_TRUE(AMarks.isEmpty()) << AMarks.join(u' ').toStdString();
        }
        // Nothing between installing and restoring the handler can leave the loop body early, as
        // only EXPECT macros are used there. An ASSERT in that stretch would leave the counting
        // handler installed.
        qInstallMessageHandler(AOld);
        ExpectSameState(State(), ABefore);
        EXPECT_EQ(Form->GetSimpleBuffer(), AOldBuffer);
        // A failing check or computation is an ordinary refusal and stays silent. A computation
        // that succeeds with an unusable edit must leave a warning.
        EXPECT_EQ(GWarnings > 0, C.bLogged);
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CommandLayerTest, ValidationGivesTheApplyingResultAndChangesNothing)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    // A command that can be carried out and one refused by its check (a selection exists).
    for (const bool bWithSelection : {false, true}) {
        SCOPED_TRACE(bWithSelection ? "refused" : "applicable");
        // Set again in each round, because the command applied in the first round has moved the
        // caret to the left of the symbol.
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
        // Selects symbols 0 and 1. The command's check demands a caret without a selection, so it
        // now refuses.
        if (bWithSelection) Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
        const TState ABefore = State();
        const TNbx4SimpleBuffer *AOldBuffer = Form->GetSimpleBuffer();
        bool bValidated = false;
        const QStringList AMarks = RoadMarks([&] { bValidated = Form->ApplyCommand(SetCaretNoteCommand("6"), true); });
        EXPECT_TRUE(AMarks.isEmpty());
        ExpectSameState(State(), ABefore);
        EXPECT_EQ(Form->GetSimpleBuffer(), AOldBuffer);
        // Validation has already run and changed nothing, so the applying call meets the same
        // state and must give the same answer.
        EXPECT_EQ(Form->ApplyCommand(SetCaretNoteCommand("6"), false), bValidated);
        EXPECT_EQ(bValidated, !bWithSelection);
    }
}

TEST_F(CommandLayerTest, SelectionOnlyCommandsRepaintWithoutCompilingAndTakeNoSnapshot)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    const QString ABeforeText = Text();
    const int32_t ABeforeSnapshots = Snapshots();
    const TNbx4SimpleBuffer *AOldBuffer = Form->GetSimpleBuffer();
    TrecNbx4Command ASelectAll;
    // Declares that the command only moves the selection. The form then takes the fast redraw, and
    // replacement items are not allowed.
    ASelectAll.bChangesDocument = false;
    ASelectAll.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        AEdit.NewSelection = ABuffer.GetSelectionForAll();
        return true;
    };
    bool bResult = false;
    const QStringList AMarks = RoadMarks([&] { bResult = Form->ApplyCommand(ASelectAll, false); });
    EXPECT_TRUE(bResult);
    EXPECT_TRUE(AMarks.contains(QStringLiteral("Enter-Redraw_Fast")));
    // The list is searched for an exact entry, so "Enter-Redraw_Fast" does not count as
    // "Enter-Redraw".
    EXPECT_FALSE(AMarks.contains(QStringLiteral("Enter-Redraw")));
    EXPECT_FALSE(AMarks.contains(QStringLiteral("Enter-RichEdit.Compile")));
    EXPECT_EQ(Form->GetSimpleBuffer(), AOldBuffer);
    EXPECT_EQ(Buffer().Selection_GetBasicRange(), Buffer().GetSelectionForAll().GetBasicIndexRange());
    EXPECT_EQ(Text(), ABeforeText);
    EXPECT_EQ(Snapshots(), ABeforeSnapshots);

    // Such a command answering replacements is at fault and refused.
    ASelectAll.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        AEdit.Items.push_back({SymbolRange(ABuffer, 0), QStringLiteral("7")});
        return true;
    };
    // The refusal may log a message. It is swallowed here because this test looks only at the
    // result and the text.
    const QtMessageHandler AOld = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    EXPECT_FALSE(Form->ApplyCommand(ASelectAll, false));
    qInstallMessageHandler(AOld);
    EXPECT_EQ(Text(), ABeforeText);
}

TEST_F(CommandLayerTest, CaretOrSelectionTriesTheSelectionFormFirst)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    TrecNbx4Command ASelectionForm;
    // This form has no Check, so its computation itself refuses when there is no selection. That
    // refusal is what gives the caret form its turn.
    ASelectionForm.Calc = [](const TNbx4SimpleBuffer &ABuffer, TrecNbx4CommandEdit &AEdit) {
        return !ABuffer.Selection_IsEmpty()
            && CanSetSymbolText(ABuffer, ABuffer.Selection_GetBasicRange().StartIndex, "4", AEdit);
    };
    TrecNbx4Command ACaretForm = SetCaretNoteCommand("5");

    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
    // Symbols 0 and 1 are selected, so the selection form changes the first of them from "1" to
    // "4". The caret form could not have done it, as its check refuses a selection.
    EXPECT_TRUE(Form->ApplyCommand_CaretOrSelection(ASelectionForm, ACaretForm, false));
    EXPECT_TRUE(Text().contains(QStringLiteral("\r4 2 3 |\r")));

    // Setting the caret drops the selection. Now the first form refuses and the second changes
    // symbol 2 from "3" to "5".
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    EXPECT_TRUE(Form->ApplyCommand_CaretOrSelection(ASelectionForm, ACaretForm, false));
    EXPECT_TRUE(Text().contains(QStringLiteral("\r4 2 5 |\r")));
}

// ---- Dialog commands and the edit-by-dialog dispatch ----------------------------------------------------

namespace {
// Adds a symbol kind of the tests with its three computations, so the dialog helpers and
// EditSymbol_Dispatch can be driven without a real symbol dialog.
class DialogCommandTest : public CommandLayerTest
{
protected:
    // The edit-by-dialog command of the tests' symbol kind: its value is the item's new text.
    TrecNbx4SymbolEditCalcs Calcs(const QString &AValue)
    {
        TrecNbx4SymbolEditCalcs ACalcs;
        ACalcs.Add = [AValue](const TNbx4SimpleBuffer &ABuffer, int32_t AIndex, TrecNbx4CommandEdit &AEdit) {
            if (!ABuffer.Basic_CheckIndex(AIndex)) return false;
            // A range of length 0 is an insertion before symbol AIndex, with a space to part the
            // two. With "7" and index 1, "1 2 3 |" becomes "1 7 2 3 |". Since the index must name
            // an existing symbol, nothing can be added behind the last one.
            AEdit.Items.push_back({TRkRange(SymbolRange(ABuffer, AIndex).StartIndex, 0), AValue + u' '});
            return true;
        };
        ACalcs.ChangeOrRemove = [AValue](const TNbx4SimpleBuffer &ABuffer, int32_t AIndex, TNbx4SymbolEditType AType,
                                    TrecNbx4CommandEdit &AEdit) {
            // Removal replaces the item by an empty text. The spaces around it stay, so removing
            // "2" from "1 2 3 |" leaves "1  3 |" with two spaces.
            return CanSetSymbolText(ABuffer, AIndex, AType == setRemove ? QString() : AValue, AEdit);
        };
        ACalcs.ChangeOrRemove_Highlight
            = [AValue](const TNbx4SimpleBuffer &ABuffer, TNbx4SymbolEditType AType, TrecNbx4CommandEdit &AEdit) {
                  // The highlight is tested first, so its index is used only when a note is
                  // highlighted. Without a highlight, or with one on something else, the edit is
                  // refused.
                  return ABuffer.Highlight_IsNote()
                      && CanSetSymbolText(
                          ABuffer, ABuffer.Highlight_GetBasicIndex(), AType == setRemove ? QString() : AValue, AEdit);
              };
        return ACalcs;
    }
    bool Operation_EditSymbol_Test(
        TNbx4SymbolEditType AEditType, int32_t ASymbolForDblClick, const QString &AValue, bool bOnlyCalc)
    {
        // The dispatch chooses among the three computations by the edit kind, the edit mode and
        // ASymbolForDblClick, where -1 means that no symbol was double-clicked.
        return Form->EditSymbol_Dispatch(AEditType, ASymbolForDblClick, Calcs(AValue), bOnlyCalc);
    }
    static bool Execute(TrecTestFormInfo_EditSymbol &AInfo) { return Nbx4ExecuteForm<TTestFormEditSymbol>(AInfo); }
};
} // namespace

TEST_F(DialogCommandTest, AChangeAnsweredWithRemoveRemovesTheHighlightedSymbol)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    // The highlight is what the dispatch edits outside the standard mode, so the mode is set
    // before the highlight.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(1);
    Form->SetHighlight(AHighlight);
    const int32_t ABeforeSnapshots = Snapshots();

    std::vector<TNbx4SymbolEditType> AKindsAsked;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        // The cast is unchecked. It holds because Execute opens no other dialog class.
        auto *ADialog = static_cast<TTestFormEditSymbol *>(AForm);
        AKindsAsked.push_back(ADialog->EditType());
        // The click itself ends the dialog and sets its kind, so the answer is the dialog's own
        // result and not a fixed code.
        ADialog->btnRemove->click();
        return ADialog->result();
    });
    std::vector<std::pair<TNbx4SymbolEditType, bool>> AEditCalls;
    TrecTestFormInfo_EditSymbol AInfo;
    const bool bResult = Nbx4Command_EditHighlightWithDialog(
        AInfo,
        [&](TrecTestFormInfo_EditSymbol &AFill) {
            // Fills the record from the highlighted item before the dialog opens. Returning true
            // lets the command go on.
            AFill.Value = Buffer().ABCBuffer().GetABCTextFromRange(Buffer().Highlight_GetABCTextRange());
            return true;
        },
        Execute,
        [&](const TrecTestFormInfo_EditSymbol &AValue, bool bOnlyCalc) {
            AEditCalls.emplace_back(AValue.EditType, bOnlyCalc);
            // With -1 the dispatch has no double-clicked symbol and goes by the highlight.
            return Operation_EditSymbol_Test(AValue.EditType, -1, AValue.Value, bOnlyCalc);
        });

    EXPECT_TRUE(bResult);
    ASSERT_EQ(AKindsAsked.size(), 1u);
    EXPECT_EQ(AKindsAsked[0], setChange);
    // The edit runs twice: once before the dialog as validation with setChange, and once after it
    // to apply what the dialog gave back, which is setRemove. The kind must therefore be taken
    // from the record on each call.
    ASSERT_EQ(AEditCalls.size(), 2u);
    EXPECT_EQ(AEditCalls[0], std::make_pair(setChange, true));
    EXPECT_EQ(AEditCalls[1], std::make_pair(setRemove, false));
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1  3 |\r")));
    // The two remaining notes and the barline.
    EXPECT_EQ(Buffer().Basic_GetCount(), 3);
    // The computation asks for symbol 1 to be highlighted even on a removal, so the empty
    // highlight must come from the code that runs it.
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Snapshots(), ABeforeSnapshots + 1);
}

TEST_F(DialogCommandTest, ADialogThatCannotLeadAnywhereDoesNotOpenAndCancelChangesNothing)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    Form->SetEditMode(emExtend); // the caret's note becomes highlighted
    // Cleared again so that the first attempt has no target.
    Form->SetHighlight(TrecNbx4Highlight());
    int32_t AOpened = 0;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *) {
        ++AOpened;
        return int(mrCancel);
    });
    auto AEdit = [&](const TrecTestFormInfo_EditSymbol &AValue, bool bOnlyCalc) {
        return Operation_EditSymbol_Test(AValue.EditType, -1, AValue.Value, bOnlyCalc);
    };
    // Taken after the mode change, so only effects of the two dialog attempts can differ from it.
    const TState ABefore = State();
    TrecTestFormInfo_EditSymbol AInfo;
    AInfo.EditType = setChange;
    // Validation fails without a highlight, so the user is not asked for input that could not be
    // used.
    EXPECT_FALSE(Nbx4Command_ValidateAndApplyWithDialog(AInfo, Execute, AEdit)); // nothing highlighted
    EXPECT_EQ(AOpened, 0);

    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(0);
    Form->SetHighlight(AHighlight);
    // This time validation passes and the dialog opens. Cancel ends the command before the
    // applying call.
    EXPECT_FALSE(Nbx4Command_ValidateAndApplyWithDialog(AInfo, Execute, AEdit)); // Cancel
    EXPECT_EQ(AOpened, 1);
    // The test set the highlight itself after ABefore was taken, so the expected state is ABefore
    // with that one part exchanged.
    ExpectSameState(State(),
        TState {ABefore.Text, ABefore.Selection, AHighlight, ABefore.Snapshots, ABefore.NotesTypedInRowCount,
            ABefore.bModified});
}

TEST_F(DialogCommandTest, InsertAndAttachWithADialogRunTheDialogThenTheAddition)
{
    Open(Score(QStringLiteral("1 2 3 |")));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    std::vector<TNbx4SymbolEditType> AKindsAsked;
    // Captured by reference, so changing it later changes the answer of the dialogs that follow.
    int AAnswer = mrCancel;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        auto *ADialog = static_cast<TTestFormEditSymbol *>(AForm);
        AKindsAsked.push_back(ADialog->EditType());
        // Written on Cancel as well, so the test also shows that a value entered in a cancelled
        // dialog does not reach the text.
        ADialog->Value = QStringLiteral("6");
        return AAnswer;
    });
    auto AInsert = [&](const TrecTestFormInfo_EditSymbol &AValue, bool bOnlyCalc) {
        // The kind is fixed to setAdd here, whatever the record holds.
        return Operation_EditSymbol_Test(setAdd, -1, AValue.Value, bOnlyCalc);
    };
    TrecTestFormInfo_EditSymbol AInfo;
    AInfo.Value = QStringLiteral("left over");
    const QString ABefore = Text();
    EXPECT_FALSE(Nbx4Command_InsertWithDialog(AInfo, Execute, AInsert)); // Cancel
    EXPECT_EQ(Text(), ABefore);
    AAnswer = mrOk;
    EXPECT_TRUE(Nbx4Command_InsertWithDialog(AInfo, Execute, AInsert));
    // The caret is to the right of symbol 0, so the insertion index is 1 and "6" lands before the
    // "2".
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 6 2 3 |\r")));
    EXPECT_EQ(AKindsAsked, (std::vector<TNbx4SymbolEditType> {setAdd, setAdd}));

    // An attachment's host is the caret's note; without one the check explains and no dialog opens.
    auto AAttach = [](const TNbx4SimpleBuffer &ABuffer, int32_t AHost, const TrecTestFormInfo_EditSymbol &AValue,
                       TrecNbx4CommandEdit &AEdit) {
        // The host is replaced as a whole by the dialog's value and a dot. The answerer still
        // enters "6", so the new text is "6.".
        return CanSetSymbolText(ABuffer, AHost, AValue.Value + QStringLiteral("."), AEdit);
    };
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
    Messages.clear();
    EXPECT_FALSE(Nbx4Command_AddAttachWithDialog(*Form, AInfo, Execute, AAttach));
    // Still the two dialogs of the insertion: the precondition failed before a third could open.
    EXPECT_EQ(AKindsAsked.size(), 2u);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在."));
    // After the insertion symbol 2 is the "2", which becomes "6." below.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    EXPECT_TRUE(Nbx4Command_AddAttachWithDialog(*Form, AInfo, Execute, AAttach));
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 6 6. 3 |\r")));
}

TEST_F(DialogCommandTest, TheDispatchByEditKind)
{
    Open(Score(QStringLiteral("1 2 3 |")));

    // setAdd: at the caret's insertion index; the caret moves past the new symbol.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    EXPECT_TRUE(Operation_EditSymbol_Test(setAdd, -1, "7", false));
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 7 2 3 |\r")));
    // The new symbol took index 1, and the caret stands at its right side, so a further addition
    // would follow it.
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(TrecNbx4CaretPos_Index::Create(1, true)));
    // ... only without a selection, and only in the standard mode.
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 1)));
    EXPECT_FALSE(Operation_EditSymbol_Test(setAdd, -1, "7", true));

    // setChange of the double-clicked symbol: the selection stays.
    const TrecNbx4Selection ASelection = Form->GetSelection();
    // In "1 7 2 3 |" index 3 is the note "3". It is changed although the selection covers only
    // symbol 0.
    EXPECT_TRUE(Operation_EditSymbol_Test(setChange, 3, "6", false));
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 7 2 6 |\r")));
    EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), ASelection.GetBasicIndexRange());
    // The computation asked for a highlight on symbol 3, but after an edit in the standard mode
    // none may remain.
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());

    // Without a double-click index the highlighted symbol is meant; in the extend mode it stays
    // highlighted after a change.
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Operation_EditSymbol_Test(setAdd, -1, "7", true));
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(2);
    Form->SetHighlight(AHighlight);
    // Symbol 3 is passed but symbol 2 is highlighted, and it is the "2" that becomes "4" while the
    // "6" at index 3 stays.
    EXPECT_TRUE(Operation_EditSymbol_Test(setChange, 3, "4", false)); // the index counts in the standard mode only
    EXPECT_TRUE(Text().contains(QStringLiteral("\r1 7 4 6 |\r")));
    EXPECT_EQ(Form->GetHighlight().BasicIndex, 2);

    // A kind other than adding, changing or removing is refused.
    EXPECT_FALSE(Operation_EditSymbol_Test(TNbx4SymbolEditType(7), -1, "4", true));
}

// ---- Precondition checks ----------------------------------------------------------------------------------

namespace {
// Names the check that a table row runs. The values appear as plain numbers in the trace of a
// failing case.
enum TCheck
{
    ckCaretWithoutSelection,
    ckSelectionNotEmpty,
    ckCaretNoteOrHighlight,
    ckHighlightAttachments,
    ckHighlightBasicSymbol,
    ckHighlightLyric,
    ckHighlightNote,
    ckHighlightChord
};

// The texts are compared in full, so a change to a message in the form must be repeated here. This
// one is expected when the object is the note at the caret and there is none to take.
const QString cStd = QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在.");
const QString cCaret
    = QStringLiteral("此操作的操作对象是(标准模式下)光标左侧的音符(或者小节线等)，或者光标所在的小节、行、"
                     "段落，等等.\r\n所以，不能有选区存在, 也就是必须有光标在闪烁.");
const QString cSel
    = QStringLiteral("此操作是针对选区进行的，所以必须先有选区(就是先用鼠标抹黑要操作的对象，通常是若干音符).");
// Expected from two checks: the one for a highlighted basic symbol, and the one for the caret's
// note or highlight when it runs in the extend mode.
const QString cBasic = QStringLiteral("请首先选中要操作的对象(通常是音符).\r\n\r\n"
                                      "扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.");
const QString cAttach = QStringLiteral(
    "此操作要求先选中高亮要操作的对象。选中的方法是在扩展模式下点击要操作的附属符号(比如弧线、房子、文字、指法符号等)"
    "，使之变成蓝底白字，俗称高亮.\r\n\r\n将某个附属符号高亮之后，就可以对它进行各种操作了，比如：鼠标拖动、按键移动、"
    "调整大小、复制粘贴等等.");
// In the table this message and the two after it are expected in the extend mode only. In the
// other modes listed there, the lyric, note and chord checks fail without a box, unlike the
// attachment and basic symbol checks.
const QString cLyric = QStringLiteral("此操作要求必须先点击高亮要操作的歌词.");
const QString cNote = QStringLiteral("此操作要求必须先点击高亮要操作的音符.");
const QString cChord = QStringLiteral("此操作要求必须先点击高亮要操作的音符，并且此音符必须是个和弦.");
} // namespace

TEST_F(CommandLayerTest, ThePreconditionChecksOverTheFourEditModes)
{
    // Notes 0 ("[531]", a chord) and 1, a barline 2; a lyric on each note.
    Open(Score(QStringLiteral("[531] 2 |"), QStringLiteral("W1: 天 地\r")));
    int32_t ALyric = -1;
    // The lyric's place among the attachments is not assumed: the first one found is taken, and
    // the loop ends there.
    for (int32_t I = 0; I < Buffer().Attach_GetCount() && ALyric < 0; ++I)
        if (Buffer().Attach_IsLyric(I)) ALyric = I;
    // Without a lyric the rows that highlight one would be built on index -1, so the test stops
    // here.
    ASSERT_GE(ALyric, 0);

    // Hides the fixture's struct TState inside this test. Here the name means the situation a row
    // is run in.
    enum TState
    {
        stCaretAtChord,
        stCaretAtNote,
        stSelection,
        stHighlightChord,
        stHighlightNote,
        stHighlightBarline,
        stHighlightLyric,
        stNothing // the caret at the chord, nothing selected or highlighted
    };
    auto Arrange = [&](TNbx4EditMode AMode, TState AState) {
        // The order matters: entering the extend mode highlights the caret's note by itself, so
        // the highlight is set last. It is set even when empty, which clears what the mode change
        // or an earlier row left.
        Form->SetEditMode(AMode);
        // Symbol 1 for stCaretAtNote, otherwise the chord at 0. Setting the caret also drops the
        // selection of an earlier row.
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AState == stCaretAtNote ? 1 : 0, true));
        if (AState == stSelection) Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange(0, 2)));
        TrecNbx4Highlight AHighlight;
        if (AState == stHighlightChord) AHighlight.InitializeToBasic(0);
        if (AState == stHighlightNote) AHighlight.InitializeToBasic(1);
        if (AState == stHighlightBarline) AHighlight.InitializeToBasic(2);
        if (AState == stHighlightLyric) AHighlight.InitializeToAttach(ALyric);
        Form->SetHighlight(AHighlight);
    };
    // Only two of the checks write AIndex. For the others it keeps the value that the caller put
    // in.
    auto Run = [&](TCheck ACheck, int32_t &AIndex) {
        switch (ACheck) {
        case ckCaretWithoutSelection:
            return Form->CheckCaretWithoutSelection(true);
        case ckSelectionNotEmpty:
            return Form->CheckSelectionNotEmpty(true);
        case ckCaretNoteOrHighlight:
            return Form->CheckCaretNoteOrHighlight(AIndex, true);
        case ckHighlightAttachments:
            return Form->CheckHighlightAttachments(true);
        case ckHighlightBasicSymbol:
            return Form->CheckHighlightBasicSymbol(AIndex, true);
        case ckHighlightLyric:
            return Form->CheckHighlightLyric(true);
        case ckHighlightNote:
            return Form->CheckHighlightNote(true);
        case ckHighlightChord:
            return Form->CheckHighlightChord(true);
        }
        return false;
    };
    struct Case
    {
        // Kept in the column order of the rows below, which are filled by position. Index comes
        // last, so rows whose check gives no index can leave it out.
        TCheck Check;
        TNbx4EditMode Mode;
        TState State;
        bool bPasses;
        QString Message; // empty: no box
        int32_t Index = -2; // the out index where the check has one
    } const Cases[] = {
        {ckCaretWithoutSelection, emStandard, stCaretAtNote, true, {}},
        {ckCaretWithoutSelection, emStandard, stSelection, false, cCaret},
        {ckCaretWithoutSelection, emExtend, stHighlightNote, false, cCaret},
        {ckCaretWithoutSelection, emPage, stNothing, false, cCaret},
        {ckCaretWithoutSelection, emLayout, stCaretAtNote, false, cCaret},
        {ckSelectionNotEmpty, emStandard, stSelection, true, {}},
        {ckSelectionNotEmpty, emStandard, stCaretAtNote, false, cSel},
        {ckSelectionNotEmpty, emLayout, stSelection, false, cSel},
        {ckCaretNoteOrHighlight, emStandard, stCaretAtNote, true, {}, 1},
        {ckCaretNoteOrHighlight, emStandard, stSelection, false, cStd, -1},
        {ckCaretNoteOrHighlight, emExtend, stHighlightChord, true, {}, 0},
        {ckCaretNoteOrHighlight, emExtend, stHighlightLyric, false, cBasic, -1},
        {ckCaretNoteOrHighlight, emPage, stNothing, false, {}, -1},
        {ckCaretNoteOrHighlight, emLayout, stCaretAtNote, false, {}, -1},
        {ckHighlightAttachments, emExtend, stHighlightLyric, true, {}},
        {ckHighlightAttachments, emExtend, stHighlightNote, false, cAttach},
        {ckHighlightAttachments, emStandard, stCaretAtNote, false, cAttach},
        {ckHighlightBasicSymbol, emExtend, stHighlightBarline, true, {}, 2},
        {ckHighlightBasicSymbol, emExtend, stHighlightLyric, false, cBasic, -1},
        {ckHighlightBasicSymbol, emLayout, stCaretAtNote, false, cBasic, -1},
        {ckHighlightLyric, emExtend, stHighlightLyric, true, {}},
        {ckHighlightLyric, emExtend, stHighlightNote, false, cLyric},
        {ckHighlightLyric, emStandard, stCaretAtNote, false, {}},
        {ckHighlightNote, emExtend, stHighlightNote, true, {}},
        {ckHighlightNote, emExtend, stHighlightBarline, false, cNote},
        {ckHighlightNote, emPage, stNothing, false, {}},
        {ckHighlightChord, emExtend, stHighlightChord, true, {}},
        {ckHighlightChord, emExtend, stHighlightNote, false, cChord},
        {ckHighlightChord, emLayout, stCaretAtChord, false, {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << "check " << C.Check << ", mode " << int(C.Mode) << ", state " << C.State);
        Arrange(C.Mode, C.State);
        // Cleared after arranging, so a box raised while the situation was set up is not charged
        // to the check.
        Messages.clear();
        // -2 marks an index that was not written. It differs from -1, which a failing check gives.
        int32_t AIndex = -2;
        EXPECT_EQ(Run(C.Check, AIndex), C.bPasses);
        if (C.Message.isEmpty())
            EXPECT_TRUE(Messages.empty());
        else {
            // Protects the access to Messages[0]. A failure here ends the whole test, so the rows
            // after it are not run.
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, C.Message);
            EXPECT_EQ(Messages[0].Buttons, mbbOK);
        }
        if (C.Index != -2) EXPECT_EQ(AIndex, C.Index);
        // Without bShowMessage no check shows anything.
        Messages.clear();
        // These checks are run again in the same arranged situation, now silent, so the rows that
        // expect a box above must leave the list empty here.
        if (C.Check == ckCaretNoteOrHighlight)
            Form->CheckCaretNoteOrHighlight(AIndex, false);
        else if (C.Check == ckHighlightChord)
            Form->CheckHighlightChord(false);
        else if (C.Check == ckSelectionNotEmpty)
            Form->CheckSelectionNotEmpty(false);
        EXPECT_TRUE(Messages.empty());
    }
}

TEST_F(CommandLayerTest, CheckCaretNoteOrHighlightOnAnEmptyDocumentShowsTheStandardMessage)
{
    Open(Score(QString()));
    // Makes sure that the headers alone yield no basic symbol, as the rest of the test depends on
    // it.
    ASSERT_TRUE(Buffer().Basic_IsEmpty());
    Messages.clear();
    // Starts at 0, which would be a valid index, so the -1 below proves that the failing check
    // wrote it.
    int32_t AIndex = 0;
    EXPECT_FALSE(Form->CheckCaretNoteOrHighlight(AIndex, true));
    EXPECT_EQ(AIndex, -1);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, cStd);
}

// ---- Before an export -----------------------------------------------------------------------------------

TEST_F(CommandLayerTest, TheChecksBeforeAnExportInTheirOrder)
{
    std::vector<TNbx4OperationHintType> AHints;
    // While empty, each hint is answered with mrOk. Setting it changes the answer for all later
    // hints.
    std::optional<int> AHintAnswer;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        // The cast relies on the hint form being the only dialog that opens in this test. The
        // types are kept in the order of opening.
        AHints.push_back(static_cast<TNbx4FormOperationHint *>(AForm)->FHintType);
        return AHintAnswer.value_or(mrOk);
    });

    // An empty score: the first check fails with its message, no hint follows.
    Open(Score(QString()));
    Messages.clear();
    EXPECT_FALSE(Form->CheckBeforeExport());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("文档是空的."));
    EXPECT_TRUE(AHints.empty());

    // A modified score that is not justified: two hints, each passes on Yes.
    Open(Score(QStringLiteral("1 2 3 |")));
    Messages.clear();
    // The flag is still set from replacing the text in Open. This and the next line secure the
    // conditions under which both hints are due.
    ASSERT_TRUE(Form->ABCSynRichEdit()->IsModified());
    ASSERT_FALSE(Form->IsJustifyHorzAll());
    EXPECT_TRUE(Form->CheckBeforeExport());
    // The order is part of the expectation: the modified document is asked about before the
    // justification.
    EXPECT_EQ(AHints,
        (std::vector<TNbx4OperationHintType> {ofhtCheckIfModifiedWhenExport, ofhtCheckJustifyHorzAllWhenExport}));
    EXPECT_TRUE(Messages.empty());

    // No on the first hint ends the test there.
    AHints.clear();
    AHintAnswer = mrCancel;
    // The refused first hint ends the check, so the hint about justification does not open
    // although the score is still not justified.
    EXPECT_FALSE(Form->CheckBeforeExport());
    EXPECT_EQ(AHints, std::vector<TNbx4OperationHintType> {ofhtCheckIfModifiedWhenExport});

    // Saved and justified: nothing to ask.
    AHints.clear();
    // Only the first reason to ask is removed. AHintAnswer is still mrCancel, so the remaining
    // hint is refused and the check fails.
    Form->ABCSynRichEdit()->SetModified(false);
    EXPECT_FALSE(Form->CheckBeforeExport()); // still not justified
    EXPECT_EQ(AHints, std::vector<TNbx4OperationHintType> {ofhtCheckJustifyHorzAllWhenExport});
    // The rules themselves pass for this score, so the failure just above came from the cancelled
    // hint alone.
    EXPECT_TRUE(Form->CheckRulesBeforeExport());
}

} // namespace CommandLayerTest_cpp
