// The layout commands and the paragraph marker commands on the real main window offscreen: the
// messages a refusal shows (also while validating), the rules of the layout mode's own computations
// one row each, the keys, the AW-adjust window's buttons, the paragraph marker dialog from a double
// click, and a four-line song taken through its layout steps one undo step at a time.

#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.EditParagraphIndent.h"
#include "Nbx4.Form.EditReturn.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace LayoutCommandsTest_cpp {

namespace {

class LayoutCommandsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &B() { return *Form->GetSimpleBuffer(); }
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u".Words"_qs, AStart) - AStart);
    }
    void Open(const QString &AMelody, TNbx4EditMode AMode = emLayout)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetEditMode(AMode);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        Messages.clear();
    }
    void Caret(int32_t AIndex, bool bRight = true) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, bRight)); }
    void Select(int32_t AFirst, int32_t ALast)
    {
        Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create2(AFirst, ALast)));
    }
    float X(int32_t AIndex) { return B().Basic_GetSymbol(AIndex)->Pos().X; }
    bool Locked(int32_t AIndex) { return B().Basic_GetSymbol(AIndex)->AWCoefIsLocked(); }
    static QString Msg(const char16_t *AText) { return QString::fromUtf16(AText); }
};

const char16_t MsgJustifyAll[] = u"两端对齐时，无法进行此操作.";

} // namespace

// ---- Messages -----------------------------------------------------------------------------------------

// With "两端对齐" down the line-width command explains only that, also while validating; with it up
// the command's own text.
TEST_F(LayoutCommandsTest, ALineWidthRefusedUnderJustifyAllSaysSoAlone)
{
    Open(u"1 2 | $(True) 3 4 | $(True)"_qs);
    ASSERT_TRUE(Form->IsJustifyHorzAll());
    const QString Before = Text();
    EXPECT_FALSE(Form->Operation_AdjustLineWidth_Delta_Caret(false, true, false));
    EXPECT_FALSE(Form->Operation_AdjustLineWidth_Delta_Caret(false, true, true));
    EXPECT_EQ(Messages, (std::vector<QString> {Msg(MsgJustifyAll), Msg(MsgJustifyAll)}));
    EXPECT_EQ(Text(), Before);

    Open(u"1 2 | $(True) 3 4 | $"_qs);
    ASSERT_FALSE(Form->IsJustifyHorzAll());
    EXPECT_FALSE(Form->Operation_AdjustLineWidth_Delta_Caret(false, true, false));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(u"欲调整光标所在行的总宽度"_qs));
    // A wrong mode refuses before anything and says nothing.
    Form->SetEditMode(emStandard);
    Messages.clear();
    EXPECT_FALSE(Form->Operation_AdjustLineWidth_Delta_Caret(false, true, false));
    EXPECT_TRUE(Messages.empty());
}

// The right-line button: Shift alone steps down, Ctrl+Shift up, a dotted note moves its dot; with both
// buttons down a refused step is silent, with the line lock up it explains.
TEST_F(LayoutCommandsTest, TheRightLineButtonFollowsShiftAndTheDot)
{
    const auto Expected = [this](TNbx4InlineChangeAction_AWCoef AAction, bool bDot) {
        TNbx4ABCTextReplaceItems Items;
        const bool bDone = bDot ? B().CanAdjustRightDotSpacingCoef_Caret(AAction, 0.0f, Items, false)
                                : B().CanAdjustRightlineSpacingCoef_Caret(AAction, 0, 0.0f, Items, false);
        EXPECT_TRUE(bDone);
        QString T = Text();
        EXPECT_TRUE(ABC_Text_ApplyReplaceItems(T, Items));
        return T;
    };
    struct Case
    {
        const char16_t *Melody;
        Qt::KeyboardModifiers Shift;
        TNbx4InlineChangeAction_AWCoef Action;
        bool bDot;
    };
    for (const Case &C : {Case {u"1-- 2 | 3 |", Qt::ShiftModifier, nicaAWCoef_SetToPrevGrid, false},
             Case {u"1-- 2 | 3 |", Qt::ShiftModifier | Qt::ControlModifier, nicaAWCoef_SetToNextGrid, false},
             Case {u"1. 2 | 3 |", Qt::NoModifier, nicaAWCoef_SetToNextGrid, true}}) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        Open(QString::fromUtf16(C.Melody));
        Caret(0, false);
        const QString After = Expected(C.Action, C.bDot);
        ASSERT_TRUE(Form->AdjustRightlineSpacingForToolBarButton_Shift(0, false, C.Shift));
        EXPECT_EQ(Text(), After);
        EXPECT_EQ(Snapshots(), 2);
    }

    // A note without dashes under "两端对齐": silent with the line lock down, explained without it.
    Open(u"1 2 | $(True) 3 | $(True)"_qs);
    Caret(0, false);
    Form->tbtnModeLayout_Buttons2_KeepWidth->setChecked(true);
    ASSERT_TRUE(Form->IsKeepWidthMode());
    EXPECT_FALSE(Form->Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0.0f, true, false));
    EXPECT_TRUE(Messages.empty());
    Form->tbtnModeLayout_Buttons2_KeepWidth->setChecked(false);
    EXPECT_FALSE(Form->Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0.0f, false, false));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(Msg(MsgJustifyAll)));
    // Validating says nothing.
    Messages.clear();
    EXPECT_FALSE(Form->Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0.0f, false, true));
    EXPECT_TRUE(Messages.empty());
}

// Each refusal of the alignment shows the text the score makes of its errors.
TEST_F(LayoutCommandsTest, EveryAlignmentErrorShowsItsText)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t First, Last; // selection; -1: none
    };
    for (const Case &C : {Case {u"1 2 | $ 3 4 | $", -1, -1}, Case {u"1 2 | $(True) 3 4 | $(True)", 0, 6},
             Case {u"1 2 | $ 3 4 | $ 5 6 7 | $", 4, 10}, Case {u"1 2 | 3 | $ 4 5 | $", 0, 7}}) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        Open(QString::fromUtf16(C.Melody));
        if (C.First >= 0) Select(C.First, C.Last);
        const TNbx4AlignLinesError Errors = B().CheckBeforeAlignLines_Selection(true);
        ASSERT_FALSE(Errors.IsEmpty());
        const QString Before = Text();
        EXPECT_FALSE(Form->Operation_AlignLines(true, false));
        EXPECT_EQ(Messages, std::vector<QString> {GetErrorsMessageFromErrors(Errors)});
        EXPECT_EQ(Text(), Before);
    }
}

// ---- State, undo and the paragraph toggles ------------------------------------------------------------

TEST_F(LayoutCommandsTest, ParagraphTogglesAndTheUndoRing)
{
    Open(u"1 2 | $ 3 4 | $"_qs);
    // The caret paragraph's toggle does nothing with a selection.
    Select(0, 2);
    const QString Before = Text();
    EXPECT_FALSE(Form->Operation_ToggleParagraphJustifyHorz_Caret(false));
    EXPECT_EQ(Text(), Before);
    Caret(4);
    ASSERT_TRUE(Form->Operation_ToggleParagraphJustifyHorz_Caret(false));
    EXPECT_EQ(Melody(), u"1 2 | $ 3 4 | $(True)\r"_qs);

    // Justify-all without bAddUndoItem changes the text and leaves the ring.
    const int32_t Ring = Snapshots();
    ASSERT_TRUE(Form->Operation_SetParagraphJustifyHorz_All(true, true, false));
    EXPECT_EQ(Melody(), u"1 2 | $(True) 3 4 | $(True)\r"_qs);
    EXPECT_EQ(Snapshots(), Ring);
    EXPECT_TRUE(Form->IsJustifyHorzAll());
    // F10 toggles every paragraph back, one snapshot.
    Form->MySendKey(Nbx4VK::F1 + 9, 0);
    EXPECT_EQ(Melody(), u"1 2 | $ 3 4 | $\r"_qs);
    EXPECT_EQ(Snapshots(), Ring + 1);
}

// ---- The rules of the layout mode's own computations, one row each ------------------------------------

TEST_F(LayoutCommandsTest, TheLayoutRulesOneRowEach)
{
    const float g = DocOptions_GetAWGridStep();
    const auto OnGrid = [g](float AX) {
        const float R = std::fmod(AX, g);
        return R < 0.02f || g - R < 0.02f;
    };

    // Plain grid step: the symbol right of the caret lands on the next grid line.
    Open(u"1 2 3 4 | 5 6 |"_qs);
    Caret(0);
    ASSERT_TRUE(Form->Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, false, false));
    EXPECT_TRUE(OnGrid(X(1)));
    // The AW-adjust window's buttons 0 and 1 are the same steps (layout mode only).
    const float X1 = X(1);
    Form->MyWM_AdjustAW_Mouse(1);
    EXPECT_NEAR(X(1), X1 + g, 0.02f);
    Form->MyWM_AdjustAW_Mouse(0);
    EXPECT_NEAR(X(1), X1, 0.02f);

    // Keep-width symbol step: only the symbol right of the caret moves.
    Open(u"1 2 3 4 | 5 6 |"_qs);
    Caret(0);
    float X2 = X(2);
    ASSERT_TRUE(Form->Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(true, false, false, false));
    EXPECT_TRUE(OnGrid(X(1)));
    EXPECT_NEAR(X(2), X2, 0.02f);
    // Keep-width barline step: the measure's barline moves, the next barline stays.
    Caret(1);
    const float X7 = X(7);
    ASSERT_TRUE(Form->Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(true, true, false, false));
    EXPECT_TRUE(OnGrid(X(4)));
    EXPECT_NEAR(X(7), X7, 0.02f);

    // A measure narrowed by exactly one grid step (plain barline mode, and button 2 of the window).
    Open(u"1 2 3 4 | 5 6 |"_qs);
    Caret(1);
    const TRkRange M0 = TRkRange::Create(0, 1);
    float W = B().Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M0);
    ASSERT_TRUE(Form->Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, true, true, false));
    EXPECT_NEAR(B().Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M0), W - g, 0.02f);
    Form->MyWM_AdjustAW_Mouse(3);
    EXPECT_NEAR(B().Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M0), W, 0.02f);
    // With no selection the measure-width command takes the caret's measure.
    W = B().Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M0);
    ASSERT_TRUE(Form->Operation_AdjustMeasureWidth_Delta(false, true, false));
    EXPECT_NEAR(B().Layout_GetMeasureWidth_NoLeftWidthAndRightWidth(M0), W + g, 0.02f);

    // Selected lines justified: every selected line fills the layout width.
    Open(u"1 2 | $ 3 4 | $ 5 6 | $"_qs);
    Select(0, 6);
    ASSERT_TRUE(Form->Operation_JustifySelectedLines_AdjustAllSymbol(true, false));
    EXPECT_NEAR(B().Layout_GetLineGapX_Line(0), 0.0f, 0.1f);
    EXPECT_NEAR(B().Layout_GetLineGapX_Line(1), 0.0f, 0.1f);
    EXPECT_GT(B().Layout_GetLineGapX_Line(2), 1.0f);
    // Selected lines one grid step wider each, in coefficient sum.
    Open(u"1 2 | $ 3 4 | $"_qs);
    const float Right0 = B().Layout_GetLineRight(0), Right1 = B().Layout_GetLineRight(1);
    Select(0, 5);
    ASSERT_TRUE(Form->Operation_AdjustLineWidth_Delta_SelectedLines(false, true, false));
    EXPECT_NEAR(B().Layout_GetLineRight(0), Right0 + g, 0.05f);
    EXPECT_NEAR(B().Layout_GetLineRight(1), Right1 + g, 0.05f);

    // Scattered barlines: the measures of a line share its width evenly; the line keeps its width.
    Open(u"1 2 3 4 | 5 | 6 7 |"_qs);
    const float Right = B().Layout_GetLineRight(0);
    Select(0, 8);
    ASSERT_TRUE(Form->Operation_ScatterBarlines_KeepWidth_SelectedLines());
    EXPECT_NEAR(X(4) - X(0), X(6) - X(4), 0.05f);
    EXPECT_NEAR(X(9) - X(6), X(6) - X(4), 0.05f);
    EXPECT_NEAR(B().Layout_GetLineRight(0), Right, 0.05f);

    // Measures moved by the line's Return: out (the last measure), in (the next line's first), and
    // the new method from the caret's measure on, keeping the caret on its symbol.
    Open(u"1 | 2 | 3 | $ 4 | 5 | $"_qs);
    Caret(0);
    ASSERT_TRUE(Form->Operation_AdjustMeasureCount_MakeOut(false, false));
    EXPECT_EQ(B().Line_GetMeasureCount(0), 2);
    EXPECT_EQ(B().Line_GetMeasureCount(1), 3);
    ASSERT_TRUE(Form->Operation_AdjustMeasureCount_MakeInto(false, false));
    EXPECT_EQ(B().Line_GetMeasureCount(0), 3);
    EXPECT_EQ(B().Line_GetMeasureCount(1), 2);
    Caret(2);
    ASSERT_TRUE(Form->Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(false));
    EXPECT_EQ(B().Line_GetMeasureCount(0), 1);
    EXPECT_EQ(B().GetCaretEditPos(), 3);
    Caret(0);
    ASSERT_TRUE(Form->Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(false));
    EXPECT_EQ(B().Line_GetMeasureCount(0), 5);

    // A paragraph that wraps compressed into one line.
    QString Long;
    for (int32_t n = 0; n < 40 && B().Line_GetCount() < 2; ++n) {
        Long += u"1 2 3 4 | "_qs;
        Open(Long);
    }
    ASSERT_EQ(B().Paragraph_GetLineIndexRange(0).Length, 2);
    Select(0, B().Basic_GetLast());
    ASSERT_TRUE(Form->Operation_MakeIntoPagraphToSingleLine_SelectedLines());
    EXPECT_EQ(B().Paragraph_GetLineIndexRange(0).Length, 1);
    // The gap after a line inside a paragraph: a Return put at its end carries it.
    Open(Long);
    Caret(0);
    ASSERT_TRUE(Form->Operation_AdjustParagraphGap(false, true));
    EXPECT_TRUE(B().Line_IsWithReturn(0));
    EXPECT_NEAR(B().Paragraph_GetParagraphGapCoef(0), 1.1f, 0.001f);

    // The gap of a line that ends with a Return, by the command and by Shift+] and Shift+[.
    Open(u"1 2 | $ 3 4 | $"_qs, emStandard);
    ASSERT_TRUE(Form->Operation_AdjustParagraphGap(false, true));
    Form->MySendKey(Nbx4VK::BracketRight, kssShift);
    EXPECT_NEAR(B().Paragraph_GetParagraphGapCoef(0), 1.2f, 0.001f);
    Form->MySendKey(Nbx4VK::BracketLeft, kssShift);
    EXPECT_NEAR(B().Paragraph_GetParagraphGapCoef(0), 1.1f, 0.001f);
    // Alt+Right in the standard mode: the plain grid step.
    Form->MySendKey(Nbx4VK::Right, kssAlt);
    EXPECT_TRUE(OnGrid(X(1)));

    // The indent on the grid, and set by its dialog.
    Open(u"1 2 | $ 3 4 | $"_qs);
    ASSERT_TRUE(Form->Operation_AdjustParagraphIndent_Grid(false, false, false));
    ASSERT_TRUE(Form->Operation_AdjustParagraphIndent_Grid(false, false, false));
    EXPECT_NEAR(B().Paragraph_GetIndentValue(0), 2 * g, 0.01f);
    ASSERT_TRUE(Form->Operation_AdjustParagraphIndent_Grid(true, false, false));
    EXPECT_NEAR(B().Paragraph_GetIndentValue(0), g, 0.01f);
    Nbx4DriveModalForms<TNbx4FormEditParagraphIndent>([](TNbx4FormEditParagraphIndent &F) {
        F.ledValue->setText(u"7.5"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_AdjustParagraphIndent_Grid(false, false, true));
    EXPECT_NEAR(B().Paragraph_GetIndentValue(0), 7.5f, 0.01f);
    EXPECT_NEAR(B().Paragraph_GetIndentValue(1), 0.0f, 0.01f);
    // Backspace on an empty indented line takes the indent away before anything else, in the
    // standard and the layout mode (where it would otherwise join the line to the paragraph).
    for (const TNbx4EditMode AMode : {emStandard, emLayout}) {
        Open(u"1 2 | $ $(False,6.00) 3 4 | $"_qs, AMode);
        Caret(4, false);
        ASSERT_TRUE(B().Line_IsEmpty(B().GetLineIndexOfCaret()));
        ASSERT_TRUE(Form->Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce()) << AMode;
        EXPECT_EQ(Melody(), u"1 2 | $ $ 3 4 | $\r"_qs) << AMode;
    }

    // Both alignments of two lines: the old one keeps the indents as they are.
    for (bool bNew : {false, true}) {
        Open(u"1 2 3 4 | $\r5- 6 7 | $"_qs);
        Select(0, 10);
        const int32_t Ring = Snapshots();
        ASSERT_TRUE(Form->Operation_AlignLines(bNew, false)) << bNew;
        EXPECT_EQ(Snapshots(), Ring + 1);
        EXPECT_TRUE(Messages.empty());
        EXPECT_NEAR(X(2), X(7), 0.05f); // the third beat stands at one x
    }

    // The layout menu's item runs the old alignment, with its refusal on a single line.
    QAction *AItem = Form->FindAction(u"mnuPopLayout_AlignLines"_qs);
    ASSERT_NE(AItem, nullptr);
    Open(u"1 2 3 4 | $\r5- 6 7 | $"_qs);
    Select(0, 3);
    Messages.clear();
    const QString ABefore = Text();
    AItem->trigger();
    EXPECT_EQ(Text(), ABefore);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(u"请选中声部组内各行(至少2行)."_qs)) << Messages[0].toStdString();
    Select(0, 10);
    Messages.clear();
    AItem->trigger();
    EXPECT_TRUE(Messages.empty());
    EXPECT_NEAR(X(2), X(7), 0.05f);
}

// ---- The paragraph marker commands --------------------------------------------------------------------

// F4 and Shift+F4 on a line that is a piece of a measure too wide for one line (an unbarred
// passage), pressed on the page view: that piece reaches the right edge and every line keeps the
// notes it had, the other lines their gaps, in one undo step.
TEST_F(LayoutCommandsTest, TheWidthKeysFillAPieceOfAMeasureTooWideForOneLineAndKeepTheCut)
{
    const auto Repeat = [](const QString &ANotes, int32_t ACount) {
        QString R;
        for (int32_t I = 0; I < ACount; ++I) R += ANotes + u' ';
        return R + u'|';
    };
    const struct
    {
        const char *Name;
        QString Tune;
        int32_t Line;
        Qt::KeyboardModifiers Keys;
    } Rows[] = {
        {"dashed notes, the first line, F4", Repeat(u"5-"_qs, 30), 0, Qt::NoModifier},
        {"dashed notes, the middle line, F4", Repeat(u"5-"_qs, 30), 1, Qt::NoModifier},
        {"dashed notes, the last line, F4", Repeat(u"5-"_qs, 30), 2, Qt::NoModifier},
        {"dashed notes, the first line, Shift+F4", Repeat(u"5-"_qs, 30), 0, Qt::ShiftModifier},
        {"dashed notes, the middle line, Shift+F4", Repeat(u"5-"_qs, 30), 1, Qt::ShiftModifier},
        {"quarter notes, the first line, F4", Repeat(u"5"_qs, 48), 0, Qt::NoModifier},
        {"quarter notes, the first line, Shift+F4", Repeat(u"5"_qs, 48), 0, Qt::ShiftModifier},
        {"eighths, the middle line, F4", Repeat(u"1_ 2_ 3_ 5_"_qs, 25), 1, Qt::NoModifier},
        {"eighths, the first line, Shift+F4", Repeat(u"1_ 2_ 3_ 5_"_qs, 25), 0, Qt::ShiftModifier},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Name);
        Open(R.Tune);
        ASSERT_EQ(B().Measure_GetCount(), 1);
        const int32_t ALines = B().Line_GetCount();
        ASSERT_GT(ALines, R.Line);
        ASSERT_GE(ALines, 2);
        std::vector<TRkRange> ACut;
        std::vector<float> AGaps;
        for (int32_t L = 0; L < ALines; ++L) {
            ACut.push_back(B().Line_GetBasicIndexRange(L));
            AGaps.push_back(B().Layout_GetLineGapX_Line(L));
        }
        ASSERT_GT(AGaps[std::size_t(R.Line)], 1.0f);
        Caret(ACut[std::size_t(R.Line)].StartIndex + 1);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_F4, R.Keys);
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(Snapshots(), 2);
        ASSERT_EQ(B().Line_GetCount(), ALines);
        for (int32_t L = 0; L < ALines; ++L) {
            const TRkRange ANow = B().Line_GetBasicIndexRange(L);
            EXPECT_EQ(ANow.StartIndex, ACut[std::size_t(L)].StartIndex) << L;
            EXPECT_EQ(ANow.Length, ACut[std::size_t(L)].Length) << L;
            EXPECT_NEAR(B().Layout_GetLineGapX_Line(L), L == R.Line ? 0.0f : AGaps[std::size_t(L)], 0.2f) << L;
        }
    }
}

// The line and measure width keys on the middle piece of a measure cut over three lines: every line
// keeps the notes it had and the caret's note stays on the middle line. F6 widens the piece step by
// step up to the layout width and no further; Shift+F6 narrows it; F5 and Shift+F5 (the caret's
// measure is on three lines) write nothing.
TEST_F(LayoutCommandsTest, TheWidthKeysOnAPieceOfAMeasureTooWideForOneLineKeepTheCut)
{
    QString Tune;
    for (int32_t I = 0; I < 30; ++I) Tune += u"5- "_qs;
    Tune += u'|';
    const struct
    {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Keys;
        int32_t Presses;
        int32_t Grows; // the middle line: 1 wider, -1 narrower, 0 as it was
    } Rows[] = {
        {"F6", Qt::Key_F6, Qt::NoModifier, 4, 1},
        {"F6 until the piece is full", Qt::Key_F6, Qt::NoModifier, 120, 1},
        {"Shift+F6", Qt::Key_F6, Qt::ShiftModifier, 4, -1},
        {"F5", Qt::Key_F5, Qt::NoModifier, 4, 0},
        {"Shift+F5", Qt::Key_F5, Qt::ShiftModifier, 4, 0},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Name);
        Open(Tune);
        ASSERT_EQ(B().Measure_GetCount(), 1);
        ASSERT_EQ(B().Line_GetCount(), 3);
        std::vector<TRkRange> ACut;
        std::vector<float> AGaps;
        for (int32_t L = 0; L < 3; ++L) {
            ACut.push_back(B().Line_GetBasicIndexRange(L));
            AGaps.push_back(B().Layout_GetLineGapX_Line(L));
        }
        const int32_t ANote = ACut[1].StartIndex + 1;
        Caret(ANote);
        const QString ABefore = Text();
        for (int32_t P = 0; P < R.Presses; ++P) {
            QTest::keyClick(Form->ScorePanel(), R.Key, R.Keys);
            ASSERT_EQ(B().Line_GetCount(), 3) << P;
            for (int32_t L = 0; L < 3; ++L) {
                const TRkRange ANow = B().Line_GetBasicIndexRange(L);
                ASSERT_EQ(ANow.StartIndex, ACut[std::size_t(L)].StartIndex) << P << " line " << L;
                ASSERT_EQ(ANow.Length, ACut[std::size_t(L)].Length) << P << " line " << L;
            }
            ASSERT_EQ(B().GetLineIndexFromBasicIndex(ANote), 1) << P;
        }
        EXPECT_TRUE(Messages.empty());
        EXPECT_NEAR(B().Layout_GetLineGapX_Line(0), AGaps[0], 0.01f);
        EXPECT_NEAR(B().Layout_GetLineGapX_Line(2), AGaps[2], 0.01f);
        const float AGap = B().Layout_GetLineGapX_Line(1);
        if (R.Grows == 0) {
            EXPECT_EQ(Text(), ABefore);
            EXPECT_EQ(Snapshots(), 1);
        } else if (R.Presses > 20) {
            // Filled to the layout width and no further: the last presses wrote nothing.
            EXPECT_GE(AGap, 0.0f);
            EXPECT_LT(AGap, 0.2f);
            EXPECT_LT(Snapshots(), R.Presses + 1);
        } else {
            EXPECT_EQ(Snapshots(), R.Presses + 1);
            EXPECT_GT((AGaps[1] - AGap) * float(R.Grows), 1.0f);
        }
    }
    // The menu's measure width of the selection (here the caret's measure, on three lines) says why
    // it writes nothing.
    Open(Tune);
    Caret(B().Line_GetBasicIndexRange(1).StartIndex + 1);
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_AdjustMeasureWidth_Delta(false, true, false));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(u"欲调整选区小节范围内的总宽度，选区必须在同一行内"_qs));
    EXPECT_EQ(Text(), ABefore);
}

TEST_F(LayoutCommandsTest, ReturnsAddedAndChangedByTheirModes)
{
    TrecNbx4SymbolReturn Justified;
    Justified.PrivateOptions.bJustifyHorz = true;
    // Added at the caret in the standard mode; the caret stands on the new Return's left side.
    Open(u"1 2 3 |"_qs, emStandard);
    Caret(0);
    ASSERT_TRUE(Form->Operation_EditSymbol_Return(setAdd, -1, Justified, false));
    EXPECT_TRUE(B().Basic_IsReturn(1));
    EXPECT_TRUE(B().Paragraph_GetJustifyHorz(0));
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 1);
    EXPECT_FALSE(Form->GetCaretPos().bRight);
    EXPECT_EQ(Snapshots(), 2);
    // No removal, nothing in the page mode.
    EXPECT_FALSE(Form->Operation_EditSymbol_Return(setRemove, 1, Justified, false));
    Form->SetEditMode(emPage);
    EXPECT_FALSE(Form->Operation_EditSymbol_Return(setChange, 1, TrecNbx4SymbolReturn(), false));
    // Layout mode: the caret paragraph's Return.
    Form->SetEditMode(emLayout);
    Caret(0);
    ASSERT_TRUE(Form->Operation_EditSymbol_Return(setChange, -1, TrecNbx4SymbolReturn(), false));
    EXPECT_FALSE(B().Paragraph_GetJustifyHorz(0));
    // Extend mode: the highlighted one only.
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->Operation_EditSymbol_Return(setChange, -1, Justified, false));
    TrecNbx4Highlight H;
    H.InitializeToBasic(1);
    Form->SetHighlight(H);
    ASSERT_TRUE(Form->Operation_EditSymbol_Return(setChange, -1, Justified, false));
    EXPECT_TRUE(B().Paragraph_GetJustifyHorz(0));

    // Inserted with the dialog.
    Open(u"1 2 3 |"_qs, emStandard);
    Caret(1);
    Nbx4DriveModalForms<TNbx4FormEditReturn>([](TNbx4FormEditReturn &F) {
        EXPECT_EQ(F.windowTitle(), u"插入段落标记"_qs);
        F.ledIndent->setText(u"4.0"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_InsertReturn_WithDialog());
    EXPECT_TRUE(B().Basic_IsReturn(2));
    EXPECT_NEAR(B().Paragraph_GetIndentValue(0), 4.0f, 0.01f);

    // Alt+Enter: the caret paragraph's attributes in the dialog.
    Caret(0);
    Nbx4DriveModalForms<TNbx4FormEditReturn>([](TNbx4FormEditReturn &F) {
        EXPECT_EQ(F.windowTitle(), u"修改段落属性"_qs);
        EXPECT_EQ(F.ledIndent->text(), u"4.0"_qs);
        F.cbJustifyHorz->click();
        F.btnOK->click();
    });
    Form->MySendKey(Nbx4VK::Return, kssAlt);
    EXPECT_TRUE(B().Paragraph_GetJustifyHorz(0));
    EXPECT_NEAR(B().Paragraph_GetIndentValue(0), 4.0f, 0.01f);

    // The highlighted Return's dialog in the extend mode.
    Form->SetEditMode(emExtend);
    TrecNbx4Highlight R;
    R.InitializeToBasic(2);
    Form->SetHighlight(R);
    Nbx4DriveModalForms<TNbx4FormEditReturn>([](TNbx4FormEditReturn &F) {
        EXPECT_TRUE(F.cbJustifyHorz->isChecked());
        F.cbJustifyHorz->click();
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->EditHighlight_Return());
    EXPECT_FALSE(B().Paragraph_GetJustifyHorz(0));
    EXPECT_NEAR(B().Paragraph_GetIndentValue(0), 4.0f, 0.01f);
}

// A double click on a Return opens its dialog; OK rewrites its options.
TEST_F(LayoutCommandsTest, ADoubleClickOnAReturnOpensItsDialog)
{
    Open(u"1 2 | $ 3 4 | $"_qs, emStandard);
    QApplication::processEvents();
    bool bOpened = false;
    Nbx4DriveModalForms<TNbx4FormEditReturn>([&](TNbx4FormEditReturn &F) {
        bOpened = true;
        EXPECT_EQ(F.windowTitle(), u"修改段落属性"_qs);
        F.cbJustifyHorz->click();
        F.cbNewPage->click();
        F.btnOK->click();
    });
    TrecNbx4SymbolBufferIndex I;
    I.InitializeToBasic(3);
    const QPoint APt = B().GetDeviceRectOfSymbol(I).center();
    QWidget *ABox = Form->ScorePanel()->PaintBox;
    QTest::mouseDClick(ABox, Qt::LeftButton, {}, APt);
    QTest::mouseRelease(ABox, Qt::LeftButton, {}, APt);
    ASSERT_TRUE(bOpened);
    EXPECT_EQ(Melody(), u"1 2 | $(True,0.00,1.00,True) 3 4 | $\r"_qs);
}

// Lock a line, widen it, move a measure out and back, justify it, toggle justify-all: one snapshot
// each, and one undo takes back exactly the last step.
TEST_F(LayoutCommandsTest, AFourLineSongStepByStep)
{
    Open(u"1 2 3 4 | 5 6 7 1 | $\r2 3 4 5 | 6 5 4 3 | $\r3 4 5 6 | 5 4 3 2 | $\r1 - - - | 1 - - - | $"_qs);
    ASSERT_EQ(B().Line_GetCount(), 4);
    Caret(11); // the second line
    ASSERT_EQ(B().GetLineIndexOfCaret(), 1);
    std::vector<QString> Texts {Text()};
    const auto Step = [&](const char *AName, const std::function<bool()> &ACommand) {
        SCOPED_TRACE(AName);
        const int32_t Ring = Snapshots();
        ASSERT_TRUE(ACommand());
        EXPECT_EQ(Snapshots(), Ring + 1);
        EXPECT_NE(Text(), Texts.back());
        Texts.push_back(Text());
    };
    Step("lock", [&] { return Form->Operation_LockAWCoef_SelectedLines(false); });
    EXPECT_TRUE(Locked(11));
    Step("widen", [&] { return Form->Operation_AdjustLineWidth_Delta_Caret(false, true, false); });
    Step("out", [&] { return Form->Operation_AdjustMeasureCount_MakeOut(true, false); });
    EXPECT_EQ(B().Line_GetMeasureCount(1), 1);
    EXPECT_EQ(B().Line_GetMeasureCount(2), 3);
    Step("back", [&] { return Form->Operation_AdjustMeasureCount_MakeInto(true, false); });
    EXPECT_EQ(B().Line_GetMeasureCount(1), 2);
    Step("justify", [&] { return Form->Operation_JustifyCaretLine_AdjustAllSymbol(true, false); });
    EXPECT_NEAR(B().Layout_GetLineGapX_Line(1), 0.0f, 0.1f);
    Step("justify all", [&] { return Form->Operation_ToggleParagraphJustifyHorz_All(false); });
    EXPECT_TRUE(Form->IsJustifyHorzAll());
    EXPECT_TRUE(Messages.empty());
    // Undo walks the steps back one by one.
    for (int32_t i = int32_t(Texts.size()) - 2; i >= 0; --i) {
        Form->Operation_Undo();
        EXPECT_EQ(Text(), Texts[std::size_t(i)]) << i;
    }
}

} // namespace LayoutCommandsTest_cpp
