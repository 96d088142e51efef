// The multi-part system commands on the real main window offscreen: a two-part song made a system
// through the brace menu and restored, aligning justified lines under one undo step, the pre-check's
// message, the part-name step, the whole-document restore and its question, and the keys.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QImage>

#include <gtest/gtest.h>

namespace SystemCommandsTest_cpp {

namespace {

// Each test drives the real form through its menu handlers, operations or key handler, then reads
// the outcome back from the simple buffer, the text and the snapshot count. SetUp installs two
// answerers that stand in for the user: they record what was asked and return BoxAnswer or
// HintAnswer. A test therefore opens a song with Open, selects or highlights, runs a command and
// checks both the score and the questions it raised.
class SystemCommandsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<QString> Messages;
    // Returned for boxes that offer a choice. A box whose buttons are mbbOK gets mbrOK whatever
    // this holds.
    TRkMessageBoxResult BoxAnswer = mbrYes;
    int HintAnswer = mrOk;
    std::vector<TNbx4OperationHintType> Hints;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        // The lambda reads BoxAnswer when a box comes up, not when it is installed, so a test can
        // change the answer between two runs of a command.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return ARequest.Buttons == mbbOK ? mbrOK : BoxAnswer;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (auto *H = dynamic_cast<TNbx4FormOperationHint *>(AForm)) {
                // The hint is recorded before it is answered, so one that the test cancels is
                // counted too. Other modal forms are cancelled without being recorded.
                Hints.push_back(H->FHintType);
                return HintAnswer;
            }
            return mrCancel;
        });
        // Every hint shows, so that the tests see each question.
        SetAllOperationHintShowModes(nullptr, ohosmAlways);
    }
    void TearDown() override
    {
        // The answerer captures this fixture, so it must be gone before the fixture is.
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &B() { return *Form->GetSimpleBuffer(); }
    // Replaces the whole text with a minimal score around the given voice lines. The undo history
    // is reset after the redraw, so a test starts with one snapshot and a single applied command
    // makes it 2. The records are cleared last, so whatever loading or the mode change raised is
    // not counted. BoxAnswer and HintAnswer keep their values.
    void Open(const QStringList &ALines, TNbx4EditMode AMode = emStandard)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + ALines.join(u'\r') + u"\r.Words\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetEditMode(AMode);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
        Messages.clear();
        Hints.clear();
    }
    void SelectAll()
    {
        Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(0, B().Basic_GetCount())));
    }
    // The predicate gets the index of an attach and looks it up itself. Its bool result adds 0 or
    // 1 to the sum.
    int32_t Count(const std::function<bool(int32_t)> &AKind)
    {
        int32_t N = 0;
        for (int32_t A = 0; A < B().Attach_GetCount(); ++A) N += AKind(A);
        return N;
    }
    // Names come in the order of the attach indexes and repeats are kept, so comparing with a list
    // checks the order as well as the names.
    QStringList PartNames()
    {
        QStringList Names;
        for (int32_t A = 0; A < B().Attach_GetCount(); ++A) {
            QString Name;
            if (B().Attach_IsAttachText_PartName(A, Name)) Names << Name;
        }
        return Names;
    }
    // The list has one name per line, separated by CR LF. The option is written first, because
    // UpdatePartNameInfo takes no argument and the form can only learn of the new list from the
    // option.
    void SetPartNames(const QString &AList)
    {
        Nbx4Globals().AppOptions.System.PartNameList = CharArray_FromText<1001>(AList);
        Form->UpdatePartNameInfo();
    }
};

// A soprano and an alto line, each ending with a barline and a Return.
const QStringList Song = {u"1 2 3 4 | 5- 3 2 | 1--- |] $"_qs, u"3 4 5 6 | 7- 5 4 | 3--- |] $"_qs};

TEST_F(SystemCommandsTest, ATwoPartSongBecomesASystemAndIsRestored)
{
    // Four names are offered for two lines; the check below expects the first two, in list order.
    SetPartNames(u"女高\r\n女低\r\n男高\r\n男低\r\n"_qs);
    Open(Song);
    SelectAll();
    ASSERT_TRUE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceAndPartNameThenAlignLines, Qt::NoModifier));
    EXPECT_TRUE(Messages.empty());
    // One snapshot from opening and one for the command, although it indents, adds the brace and
    // names and aligns in one go.
    EXPECT_EQ(Snapshots(), 2);
    ASSERT_EQ(B().System_GetPartsCount(0), 2);
    EXPECT_GT(B().Line_GetIndent(0), 5.0f);
    EXPECT_NEAR(B().Line_GetIndent(0), B().Line_GetIndent(1), 0.01f);
    EXPECT_EQ(PartNames(), (QStringList {u"女高"_qs, u"女低"_qs}));
    EXPECT_EQ(Count([this](int32_t A) { return B().Attach_IsAttachBrace(A); }), 1);
    // Both lines of Song have three measures. Measure M of part 0 and of part 1 must end at the
    // same X, which is what aligning the lines means.
    for (int32_t M = 0; M < 3; ++M) {
        const int32_t B0 = B().Measure_GetLastBasicIndex(B().System_GetMeasureIndexFromSystemInfo(0, 0, M));
        const int32_t B1 = B().Measure_GetLastBasicIndex(B().System_GetMeasureIndexFromSystemInfo(0, 1, M));
        EXPECT_NEAR(B().Basic_GetSymbol(B0)->Pos().X, B().Basic_GetSymbol(B1)->Pos().X, 0.05f) << M;
    }
    // What it looks like, names and brace left of the lines inside the page.
    const QImage Page = B().Draw_PageToImage(0, 150.0f, false);
    // The picture is for looking at and goes to the working directory; no check reads it. The loop
    // below tests the layout by requiring that no attach starts left of the page edge at X = 0.
    Page.save(u"SystemTwoPartSong.png"_qs);
    for (int32_t A = 0; A < B().Attach_GetCount(); ++A) {
        const TrecNbx4RectAtPage R = B().Attach_GetSymbolBounds_RectAtPage(A);
        EXPECT_GE(R.Rect.X, 0.0f) << A;
    }

    // Through lines, then the restore: no brace, names or lines, barlines visible, indents 0.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight H;
    H.InitializeToAttach(B().SystemLineInfoArray[0].AttachIndex_Brace);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operaiton_AddSolidlineToBarline_FromBrace_Highlight());
    EXPECT_TRUE(B().Highlight_IsEmpty());
    ASSERT_GT(Count([this](int32_t A) {
        bool bVert = false;
        float L = 0.0f;
        return B().Attach_IsAttachText_SolidLine(A, bVert, L);
    }),
        0);
    Form->SetEditMode(emStandard);
    SelectAll();
    ASSERT_TRUE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiRestoreToSinglePart, Qt::NoModifier));
    // Hints are set to show every time, so exactly one entry also proves that the earlier commands
    // in this test asked nothing.
    EXPECT_EQ(Hints, (std::vector<TNbx4OperationHintType> {ofhtRestoreSystemToSinglePart}));
    // Song brings no attaches of its own; the brace, names and lines all came from the commands,
    // so the count must fall to 0.
    EXPECT_EQ(B().Attach_GetCount(), 0);
    EXPECT_EQ(B().GetMaxPartCount(), 1);
    EXPECT_NEAR(B().Line_GetIndent(0), 0.0f, 0.01f);
    EXPECT_NEAR(B().Line_GetIndent(1), 0.0f, 0.01f);
    for (int32_t I = 0; I < B().Basic_GetCount(); ++I)
        EXPECT_EQ(B().Basic_GetSymbol(I)->HideLevel(), shlNone) << I;

    // A No to the hint changes nothing.
    const QString Before = Text();
    HintAnswer = mrCancel;
    EXPECT_FALSE(Form->Operation_System_RestoreToSinglePart_SelectedLines(true));
    EXPECT_EQ(Text(), Before);
}

// Justified paragraphs: switched off for the run and on again, one undo step back to the start.
TEST_F(SystemCommandsTest, AligningJustifiedLinesTakesOneUndoStep)
{
    Open({u"1 2 3 4 | 5- 3 2 |] $(True)"_qs, u"3 4 5 6 | 7- 5 4 |] $(True)"_qs});
    ASSERT_TRUE(Form->AllParagraphIsJustifyHorz());
    const QString Before = Text();
    SelectAll();
    ASSERT_TRUE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiAlignLines, Qt::NoModifier));
    EXPECT_TRUE(Messages.empty());
    // Still justified while the text differs from before: the alignment has stayed and the
    // temporary switch has been undone.
    EXPECT_TRUE(Form->AllParagraphIsJustifyHorz());
    EXPECT_NE(Text(), Before);
    // Switching justification off, aligning and switching it on again add one snapshot together,
    // so the single undo below reaches the starting text.
    EXPECT_EQ(Snapshots(), 2);
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Text(), Before);
}

TEST_F(SystemCommandsTest, PreCheckShowsItsMessageAndChangesNothing)
{
    Open(Song);
    // The first three symbols all lie in the first line, so the selection covers one line where
    // the command needs two.
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(0, 3)));
    const QString Before = Text();
    EXPECT_FALSE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBrace, Qt::NoModifier));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(u"请选中声部组内各行(至少2行)."_qs));
    EXPECT_EQ(Text(), Before);
    EXPECT_EQ(Snapshots(), 1);
    // Lines of different measure counts cannot be aligned.
    Open({u"1 2 3 4 | 5 6 7 1 | $"_qs, u"1 2 3 4 | $"_qs});
    SelectAll();
    EXPECT_FALSE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiAlignLines, Qt::NoModifier));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].contains(u"错误：选区内各行的小节数量不完全相同."_qs));
    // The layout mode takes it, the extend mode does not.
    Open(Song, emExtend);
    SelectAll();
    EXPECT_FALSE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBrace, Qt::NoModifier));
    Open(Song, emLayout);
    SelectAll();
    EXPECT_TRUE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBrace, Qt::NoModifier));
}

TEST_F(SystemCommandsTest, PartNameStepsRoundTheList)
{
    SetPartNames(u"女高\r\n女低\r\n男高\r\n"_qs);
    Open(Song);
    SelectAll();
    ASSERT_TRUE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiPartName, Qt::NoModifier));
    ASSERT_EQ(PartNames(), (QStringList {u"女高"_qs, u"女低"_qs}));
    Form->SetEditMode(emExtend);
    // Looks the attach up by its current name, because each step changes the name. If no attach
    // has it, the failure is recorded but the test runs on.
    const auto HighlightName = [this](const QString &AName) {
        for (int32_t A = 0; A < B().Attach_GetCount(); ++A) {
            QString Name;
            if (B().Attach_IsAttachText_PartName(A, Name) && Name == AName) {
                TrecNbx4Highlight H;
                H.InitializeToAttach(A);
                Form->SetHighlight(H);
                return;
            }
        }
        ADD_FAILURE() << AName.toStdString();
    };
    struct TRow
    {
        const char16_t *From;
        bool bDecrease;
        const char16_t *To;
    };
    // The rows build on each other. With the list 女高, 女低, 男高 at 0, 1, 2, decreasing from 0 wraps
    // to 2, increasing from 2 wraps to 0, and increasing from 0 gives 1. Changing the order would
    // leave a row without the name it starts from.
    for (const TRow &Row : {TRow {u"女高", true, u"男高"}, TRow {u"男高", false, u"女高"}, TRow {u"女高", false, u"女低"}}) {
        HighlightName(QString::fromUtf16(Row.From));
        ASSERT_TRUE(Form->Operation_TogglePartName_Highlight(Row.bDecrease));
        EXPECT_TRUE(PartNames().contains(QString::fromUtf16(Row.To))) << QString::fromUtf16(Row.To).toStdString();
    }
    // With an empty list the step does nothing.
    SetPartNames(QString());
    HighlightName(u"女低"_qs);
    const QString Before = Text();
    EXPECT_FALSE(Form->Operation_TogglePartName_Highlight(false));
    EXPECT_EQ(Text(), Before);
}

TEST_F(SystemCommandsTest, WholeDocumentRestoreKeepsTheSelection)
{
    Open(Song);
    SelectAll();
    ASSERT_TRUE(Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceAndPartName, Qt::NoModifier));
    // A small selection inside the song shows that the restore works on the whole document and
    // does not depend on what is selected.
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(1, 2)));
    const TrecNbx4Selection Selected = B().Selection_Get();
    const QString Before = Text();
    // No changes nothing.
    BoxAnswer = mbrNo;
    EXPECT_FALSE(Form->Operation_PowerRestore());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].contains(u"(5) 注意：无论是否有选区，此操作都是针对整个文档操作的！"_qs));
    EXPECT_EQ(Text(), Before);
    BoxAnswer = mbrYes;
    ASSERT_TRUE(Form->Operation_PowerRestore());
    EXPECT_EQ(B().Attach_GetCount(), 0);
    EXPECT_NEAR(B().Line_GetIndent(0), 0.0f, 0.01f);
    const TrecNbx4Selection After = B().Selection_Get();
    // The restore removes attaches and indents but no notes, so the same basic indexes still mark
    // the same place and can be compared directly.
    EXPECT_EQ(After.CaretPos_Start.BasicIndex, Selected.CaretPos_Start.BasicIndex);
    EXPECT_EQ(After.CaretPos_End.BasicIndex, Selected.CaretPos_End.BasicIndex);
    EXPECT_EQ(After.CaretPos_End.bRight, Selected.CaretPos_End.bRight);
}

// Ctrl+Alt+F7 makes the system with names, Shift+Alt+F7 asks and restores; the melody split shows its hint.
TEST_F(SystemCommandsTest, KeysAndTheMelodySplit)
{
    Open(Song);
    SelectAll();
    // Function key codes are consecutive, so F1 + 6 is F7.
    Form->FormKeyDown(Nbx4VK::F1 + 6, kssCtrl | kssAlt);
    EXPECT_EQ(B().System_GetPartsCount(0), 2);
    EXPECT_EQ(PartNames().size(), 2);
    SelectAll();
    // This restore goes ahead because HintAnswer is still mrOk.
    Form->FormKeyDown(Nbx4VK::F1 + 6, kssShift | kssAlt);
    EXPECT_EQ(B().GetMaxPartCount(), 1);
    SelectAll();
    // Alt alone makes the system without part names, hence the empty list below.
    Form->FormKeyDown(Nbx4VK::F1 + 6, kssAlt);
    EXPECT_EQ(B().System_GetPartsCount(0), 2);
    EXPECT_TRUE(PartNames().isEmpty());

    // The same keys in the layout mode.
    Form->SetEditMode(emLayout);
    SelectAll();
    Form->FormKeyDown(Nbx4VK::F1 + 6, kssShift | kssAlt);
    EXPECT_EQ(B().GetMaxPartCount(), 1);
    SelectAll();
    Form->FormKeyDown(Nbx4VK::F1 + 6, kssCtrl | kssAlt);
    ASSERT_EQ(B().System_GetPartsCount(0), 2);
    // In the extend mode B on the brace draws the lines through the parts, PageDown steps a part name.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight H;
    H.InitializeToAttach(B().SystemLineInfoArray[0].AttachIndex_Brace);
    Form->SetHighlight(H);
    EXPECT_TRUE(Form->FormKeyDown('B', 0));
    EXPECT_GT(Count([this](int32_t A) {
        bool bVert = false;
        float L = 0.0f;
        return B().Attach_IsAttachText_SolidLine(A, bVert, L);
    }),
        0);
    const QStringList Names = PartNames();
    // Highlights the first part name found and stops, so that PageDown has one name to step.
    for (int32_t A = 0; A < B().Attach_GetCount(); ++A) {
        QString Name;
        if (!B().Attach_IsAttachText_PartName(A, Name)) continue;
        H.InitializeToAttach(A);
        Form->SetHighlight(H);
        break;
    }
    EXPECT_TRUE(Form->FormKeyDown(Nbx4VK::Next, 0));
    // The whole lists are compared, since this test sets no name list and so cannot expect a
    // particular name.
    EXPECT_NE(PartNames(), Names);

    // Opening again returns to the standard mode and empties Hints, which the restores above have
    // filled, so the last check sees the split's hint alone.
    Open({u"[135] 2 [46] 0 | $"_qs});
    // Four symbols: a chord, a single note, a chord and a rest. The barline stays outside the
    // selection.
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(0, 4)));
    ASSERT_TRUE(Form->Operation_System_ConvertSelectionToTwoBranches());
    EXPECT_EQ(Count([this](int32_t A) { return B().Attach_IsAttachBranch(A); }), 2);
    EXPECT_EQ(Hints, (std::vector<TNbx4OperationHintType> {ofhtConvertSelectionToTwoBranches}));
}

} // namespace

} // namespace SystemCommandsTest_cpp
