// The underline toggles, the spacing unlocks, the tuplet number of a highlighted arc and the size
// commands (durations by the zoom dialog's stand-in, font sizes, spacing presets) through the
// command layer of the real main window offscreen: one undo step per applied change, none for a
// refusal.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.ZoomDuration.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>

#include <gtest/gtest.h>

namespace HighlightStepsTest_cpp {

namespace {

class HighlightStepsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Messages;
    int32_t DialogRuns = 0;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
    }
    void TearDown() override
    {
        Nbx4SetDialogRunner<TrecNbx4FormInfo_ZoomDuration>({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(QStringLiteral(".Voice\r"))) + 7;
        return T.mid(AStart, T.indexOf(u'\r', AStart) - AStart);
    }
    void Open(const QString &AMelody)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r")});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    void Caret(int32_t AIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, true)); }
    void Select(int32_t AStart, int32_t ALength)
    {
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(AStart, ALength)));
    }
    // The zoom dialog's stand-in: OK with the halve flag, or Cancel.
    void AnswerZoom(bool bOK, bool bHalve)
    {
        Nbx4SetDialogRunner<TrecNbx4FormInfo_ZoomDuration>([this, bOK, bHalve](TrecNbx4FormInfo_ZoomDuration &AInfo) {
            ++DialogRuns;
            EXPECT_FALSE(AInfo.Value); // opens on doubling
            AInfo.Value = bHalve;
            return bOK;
        });
    }
};

} // namespace

TEST_F(HighlightStepsTest, TheUnderlineToggleOfTheCaretOrSelection)
{
    Open(QStringLiteral("1 2 3 5 |"));
    // Computing only changes nothing, yet the notes typed in a row count 0.
    Caret(1);
    Form->NotesTypedInRowCount = 3;
    EXPECT_TRUE(Form->Operation_ToggleUnderline_CaretOrSelection(true));
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    EXPECT_EQ(Melody(), QStringLiteral("1 2 3 5 |"));
    EXPECT_EQ(Snapshots(), 1);
    // "/" at the caret: the caret's note; over a selection: every selected note, the selection kept.
    Form->FormKeyDown(Nbx4VK::Slash, 0);
    EXPECT_EQ(Melody(), QStringLiteral("1 2_ 3 5 |"));
    Select(2, 2);
    const TrecNbx4Selection ASelection = Form->GetSelection();
    Form->NotesTypedInRowCount = 2;
    Form->FormKeyDown(Nbx4VK::Slash, 0);
    EXPECT_EQ(Melody(), QStringLiteral("1 2_ 3_ 5_ |"));
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    EXPECT_EQ(Snapshots(), 3);
    EXPECT_FALSE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), ASelection.GetBasicIndexRange());

    // Outside the standard mode: False, and the counter is left alone.
    ASSERT_TRUE(Form->Operation_SetEditMode(emLayout));
    Form->NotesTypedInRowCount = 2;
    EXPECT_FALSE(Form->Operation_ToggleUnderline_CaretOrSelection(false));
    EXPECT_EQ(Form->NotesTypedInRowCount, 2);
}

TEST_F(HighlightStepsTest, CtrlUTogglesTheBeamOfTheCaretNoteAndRefusesASelection)
{
    Open(QStringLiteral("1_ 2_ 3_ 5_ |"));
    Caret(1);
    const QString ABefore = Melody();
    Form->FormKeyDown('U', kssCtrl);
    EXPECT_NE(Melody(), ABefore);
    EXPECT_EQ(Snapshots(), 2);
    Select(0, 2);
    Messages.clear();
    const QString AMiddle = Melody();
    Form->FormKeyDown('U', kssCtrl);
    EXPECT_EQ(Melody(), AMiddle);
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Snapshots(), 2);
}

TEST_F(HighlightStepsTest, TheUnlocksOfTheLayoutMode)
{
    Open(QStringLiteral("1{C:1.500} 2 3 5 | $ 6 7 1 2 | $"));
    ASSERT_TRUE(Form->Operation_SetEditMode(emLayout));
    // Shift+F3's command on a line with nothing locked: no change, no undo step, no message.
    Select(6, 2);
    Messages.clear();
    EXPECT_FALSE(Form->Operation_UnlockAWCoef_SelectedLines(false));
    EXPECT_EQ(Snapshots(), 1);
    EXPECT_TRUE(Messages.isEmpty());
    // The first line unlocked: one step, the selection over the line.
    Select(1, 1);
    EXPECT_TRUE(Form->Operation_UnlockAWCoef_SelectedLines(true));
    EXPECT_EQ(Melody(), QStringLiteral("1{C:1.500} 2 3 5 | $ 6 7 1 2 | $"));
    EXPECT_TRUE(Form->Operation_UnlockAWCoef_SelectedLines(false));
    EXPECT_EQ(Melody(), QStringLiteral("1 2 3 5 | $ 6 7 1 2 | $"));
    EXPECT_EQ(Snapshots(), 2);

    // Alt+F3's command without a selection, and the caret line's with one: each its hint, nothing
    // changed.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    Messages.clear();
    EXPECT_FALSE(Form->Operation_UnlockAWCoef_Selection(false));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("欲解锁若干连续符号的符号间距(前进宽度)，必须首先有选区")));
    Select(6, 1);
    EXPECT_FALSE(Form->Operation_UnlockAWCoef_CaretLine(false));
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("欲解锁当前行的所有符号的符号间距(前进宽度)")));
    // The caret line's on a line with nothing locked: accepted with nothing to unlock, so no
    // message and no undo step; computing only shows nothing either.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    EXPECT_TRUE(Form->Operation_UnlockAWCoef_CaretLine(false));
    EXPECT_TRUE(Form->Operation_UnlockAWCoef_CaretLine(true));
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_EQ(Snapshots(), 2);
}

// Alt+F3 over a selection in the layout mode: the locked spacing unlocked as one step; over symbols
// none of which is locked, nothing to unlock: no message, no undo step.
TEST_F(HighlightStepsTest, AltF3OverASelectionUnlocksOrSaysNothingWhenNothingIsLocked)
{
    for (const bool bLocked : {false, true}) {
        SCOPED_TRACE(bLocked ? "one locked" : "nothing locked");
        const QString AMelody = bLocked ? QStringLiteral("1 2{C:1.500} 3 6- |") : QStringLiteral("1 2 3 6- |");
        Open(AMelody);
        ASSERT_TRUE(Form->Operation_SetEditMode(emLayout));
        Select(1, 3);
        Messages.clear();
        const int32_t ABefore = Snapshots();
        Form->FormKeyDown(Nbx4VK::F1 + 2, kssAlt);
        EXPECT_TRUE(Messages.isEmpty()) << (Messages.isEmpty() ? std::string() : Messages[0].toStdString());
        EXPECT_EQ(Melody(), QStringLiteral("1 2 3 6- |"));
        EXPECT_EQ(Snapshots(), ABefore + (bLocked ? 1 : 0));
    }
}

TEST_F(HighlightStepsTest, ADigitSetsTheTupletOfAHighlightedArcOnly)
{
    Open(QStringLiteral("(1 2 3) 5 |"));
    ASSERT_TRUE(Form->Operation_SetEditMode(emExtend));
    int32_t AArc = -1;
    for (int32_t I = 0; I < Buffer().Attach_GetCount(); ++I)
        if (Buffer().Attach_IsArc(I)) AArc = I;
    ASSERT_GE(AArc, 0);
    TrecNbx4Highlight H;
    H.InitializeToAttach(AArc);
    Form->SetHighlight(H);
    EXPECT_TRUE(Form->Operation_SetArcTuplet_Highlight(3));
    ASSERT_TRUE(Buffer().Highlight_IsArc());
    EXPECT_EQ(Buffer().ArcInfoArray.front().ABCInfo.TupletNumber, 3);
    EXPECT_EQ(Snapshots(), 2);
    // A highlighted note: nothing.
    H.InitializeToBasic(0);
    Form->SetHighlight(H);
    EXPECT_FALSE(Form->Operation_SetArcTuplet_Highlight(5));
    EXPECT_EQ(Snapshots(), 2);
}

TEST_F(HighlightStepsTest, TheDurationZoom)
{
    // In the extend mode: the message, no dialog.
    AnswerZoom(true, false);
    Open(QStringLiteral("1 2_ 0. 3__ |"));
    ASSERT_TRUE(Form->Operation_SetEditMode(emExtend));
    Messages.clear();
    EXPECT_FALSE(Form->Operation_ZoomDuration_Selection_WithDialog());
    EXPECT_EQ(Messages, QStringList {QStringLiteral("此操作要求必须在标准模式下进行.")});
    EXPECT_EQ(DialogRuns, 0);
    ASSERT_TRUE(Form->Operation_SetEditMode(emStandard));

    struct TRow
    {
        const char16_t *Melody;
        int32_t Start, Length; // the selection; 0 long: none (the whole score)
        bool bOK, bHalve;
        const char16_t *After; // empty: unchanged
        bool bMessage;
    };
    const TRow ARows[] = {
        {u"1 2_ 0. 3__ |", 0, 4, true, false, u"1- 2 0-- 3_ |", false}, // rests too
        {u"1 2_ 0. 3__ |", 1, 2, true, true, u"1 2__ 0_. 3__ |", false},
        {u"1 2 [135]_ 5 |", 0, 0, true, false, u"1- 2- [135] 5- |", false}, // the chord stays
        {u"1 2____ 3 |", 0, 3, true, true, u"", true}, // no half of a 64th: nothing at all
        {u"1------- 2 |", 0, 2, true, false, u"", true}, // no double of eight quarters
        {u"1 2 |", 0, 2, false, false, u"", false}, // Cancel
    };
    for (const TRow &R : ARows) {
        SCOPED_TRACE(QString::fromUtf16(R.Melody).toStdString());
        Open(QString::fromUtf16(R.Melody));
        if (R.Length > 0) Select(R.Start, R.Length);
        const TrecNbx4Selection ASelection = Form->GetSelection();
        AnswerZoom(R.bOK, R.bHalve);
        Messages.clear();
        const bool bChanged = *R.After != 0;
        EXPECT_EQ(Form->Operation_ZoomDuration_Selection_WithDialog(), bChanged);
        EXPECT_EQ(Melody(), bChanged ? QString::fromUtf16(R.After) : QString::fromUtf16(R.Melody));
        EXPECT_EQ(Snapshots(), bChanged ? 2 : 1);
        EXPECT_EQ(Messages.size(), R.bMessage ? 1 : 0);
        EXPECT_EQ(Form->GetSelection().GetBasicIndexRange(), ASelection.GetBasicIndexRange());
    }
}

// The zoom dialog's doubled and halved pictures show the notes the command writes for its starting
// notes.
TEST_F(HighlightStepsTest, TheZoomDialogsPicturesShowWhatTheCommandWrites)
{
    const auto Notes = [this] {
        std::vector<std::pair<int32_t, float>> ANotes;
        for (int32_t i = 0; i < Buffer().Basic_GetCount(); ++i)
            if (const auto *N = dynamic_cast<const TNbx4SymbolNote *>(Buffer().Basic_GetSymbol(i)))
                ANotes.emplace_back(int32_t(N->GetMainNotePitch().Digit), DurationToDV(N->Duration()));
        return ANotes;
    };
    for (const bool bHalve : {false, true}) {
        SCOPED_TRACE(bHalve);
        Open(TNbx4FormZoomDuration::ExampleABCText_Original);
        AnswerZoom(true, bHalve);
        ASSERT_TRUE(Form->Operation_ZoomDuration_Selection_WithDialog());
        const auto AWritten = Notes();
        ASSERT_FALSE(AWritten.empty());
        Open(bHalve ? TNbx4FormZoomDuration::ExampleABCText_Halved : TNbx4FormZoomDuration::ExampleABCText_Doubled);
        EXPECT_EQ(Notes(), AWritten);
    }
}

TEST_F(HighlightStepsTest, FontSizesStepByHalfAMillimetreAndPresetsWriteBothLines)
{
    Open(QStringLiteral("1 2 3 5 |"));
    TNbx4Globals &G = Nbx4Globals();
    const float ADigit = G.DocOptions.Param_MainDigit.Height;
    const float ALyric = G.DocFontInfos[fuLyric].Size;
    const float ALyricIndex = G.DocFontInfos[fuLyricVerseIndex].Size;
    const float ATitle = G.DocFontInfos[fuTitle].Size;
    const float AExpression = G.DocFontInfos[fuExpression].Size;
    Form->FormKeyDown(Nbx4VK::BracketRight, kssCtrl);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_MainDigit.Height, ADigit + 0.5f);
    Form->FormKeyDown(Nbx4VK::BracketLeft, kssCtrl | kssShift);
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuLyric].Size, ALyric - 0.5f);
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuLyricVerseIndex].Size, ALyricIndex - 0.5f);
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuTitle].Size, ATitle);
    Form->FormKeyDown(Nbx4VK::BracketRight, kssCtrl | kssAlt);
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuTitle].Size, ATitle + 0.5f);
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuExpression].Size, AExpression + 0.5f);
    EXPECT_FLOAT_EQ(G.DocFontInfos[fuLyric].Size, ALyric - 0.5f);
    EXPECT_EQ(Snapshots(), 4);
    // The note size stops at 0.1 mm: a step below it is refused.
    for (int32_t I = 0; I < 20; ++I) Form->Operation_ZoomFontSize_Note(true);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_MainDigit.Height, 0.1f);
    const int32_t ASteps = Snapshots();
    EXPECT_FALSE(Form->Operation_ZoomFontSize_Note(true));
    EXPECT_EQ(Snapshots(), ASteps);

    // A preset (its hidden item, Ctrl+Alt+6): both spacing records as the preset has them.
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef AAW;
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef AGap;
    GetHorzSpacingFavoriteParams(hsfLinear, AAW, AGap);
    ASSERT_EQ(Form->mnuHorzSpacingFavorites.size(), 7u);
    EXPECT_EQ(Form->mnuHorzSpacingFavorites[5]->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_6));
    Form->mnuHorzSpacingFavorites[5]->trigger();
    EXPECT_EQ(Snapshots(), ASteps + 1);
    EXPECT_EQ(G.DocOptions.Param_HorzSpacing_AW.bUseAWCoefTable, AAW.bUseAWCoefTable);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_HorzSpacing_AW.PowerFactor, AAW.PowerFactor);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_HorzSpacing_AW.RefAWCoef, AAW.RefAWCoef);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_HorzSpacing_Gap.Note_Note_FullBeat, AGap.Note_Note_FullBeat);
    EXPECT_FLOAT_EQ(G.DocOptions.Param_HorzSpacing_Gap.Note_Other, AGap.Note_Other);
}

} // namespace HighlightStepsTest_cpp
