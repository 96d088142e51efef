// The edit modes and the window in step with them, the auxiliary-information switches, the view
// commands, the two tabs and the AW-adjust window, on the real main window offscreen; the mode tool
// bars are stand-in bars carrying the names the window looks for.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.AdjustAW.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.Common.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace EditModesTest_cpp {

namespace {

const QString cVoiceLine = QStringLiteral(
    "Branch@@1(0.00,-3.50) = False, 4, 4, 0, {1 2 3 4 |}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True");

constexpr const char *cBars[] = {"ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons",
    "ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons", "ToolBarModePage", "ToolBarModeLayout_Buttons1",
    "ToolBarModeLayout_Buttons2"};

class EditModesTest : public Nbx4MainWindowTest
{
protected:
    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        for (const char *AName : cBars) {
            auto *ABar = new QToolBar(Form.get());
            ABar->setObjectName(QString::fromLatin1(AName));
            Form->addToolBar(ABar);
        }
        Open(QString());
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    TrecNbx4AuxInfoOptions &Aux() { return Nbx4Globals().RuntimeOptions.AuxInfo; }
    void Open(const QString &AAttachments, const QString &AMelody = QStringLiteral("1 2 3 5 | 5 3 2 1 |"))
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r.Attachments\r")
                + AAttachments + QStringLiteral("\r")});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    bool Key(int32_t AKey, uint8_t AShift = 0) { return Form->FormKeyDown(AKey, AShift); }
    bool BarShown(const char *AName) const
    {
        const QToolBar *ABar = Form->findChild<QToolBar *>(QString::fromLatin1(AName));
        return ABar && !ABar->isHidden();
    }
    QString Panel(const char *AName) const { return Form->findChild<QLabel *>(QString::fromLatin1(AName))->text(); }
    // The inked (not white) pixels of the page view inside a rectangle of a page.
    int32_t Ink(const TrecNbx4RectAtPage &ARect) const
    {
        Form->ScorePanel()->Redraw(0);
        const QImage AShot = Form->ScorePanel()->grab().toImage();
        const QRect ADevice = Form->ScorePanel()->PageRectToDeviceRect(ARect).intersected(AShot.rect());
        int32_t ADark = 0;
        for (int y = ADevice.top(); y <= ADevice.bottom(); ++y)
            for (int x = ADevice.left(); x <= ADevice.right(); ++x) ADark += qGray(AShot.pixel(x, y)) < 235; // the Return glyph is drawn light
        return ADark;
    }
    std::vector<bool> AuxChecks() const
    {
        std::vector<bool> R;
        for (const QAction *A : Form->mnuAuxInfoItems) R.push_back(A->isChecked());
        return R;
    }
};

} // namespace

TEST_F(EditModesTest, OneTableOverTheFourModes)
{
    struct TRow
    {
        int32_t FKey; // Ctrl with this F key
        TNbx4EditMode Mode;
        const char16_t *Status;
        std::vector<const char *> Shown;
    };
    const TRow ARows[] = {
        {Nbx4VK::F1 + 1, emExtend, u"扩展", {"ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons"}},
        {Nbx4VK::F1 + 2, emPage, u"页面", {"ToolBarModePage"}},
        {Nbx4VK::F1 + 3, emLayout, u"排版", {"ToolBarModeLayout_Buttons1", "ToolBarModeLayout_Buttons2"}},
        {Nbx4VK::F1, emStandard, u"标准", {"ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons"}},
    };
    EXPECT_EQ(Panel("StatusEditMode"), QStringLiteral("标准"));
    for (const TRow &R : ARows) {
        SCOPED_TRACE(R.Mode);
        // The line lock is down when the layout mode is entered: it comes up.
        Form->tbtnModeLayout_Buttons2_KeepWidth->setChecked(true);
        EXPECT_TRUE(Key(R.FKey, kssCtrl));
        EXPECT_EQ(Form->EditMode(), R.Mode);
        const QAction *AItems[] = {
            Form->mnuEditMode_Standard, Form->mnuEditMode_Extend, Form->mnuEditMode_Page, Form->mnuEditMode_Layout};
        const QAction *AButtons[] = {Form->tbtnModeStandard, Form->tbtnModeExtend, Form->tbtnModePage, Form->tbtnModeLayout};
        for (int32_t I = 0; I < 4; ++I) {
            EXPECT_EQ(AItems[I]->isChecked(), I == R.Mode) << I;
            EXPECT_EQ(AButtons[I]->isChecked(), I == R.Mode) << I;
        }
        for (const char *ABar : cBars)
            EXPECT_EQ(BarShown(ABar), std::find_if(R.Shown.begin(), R.Shown.end(), [ABar](const char *S) {
                return qstrcmp(S, ABar) == 0;
            }) != R.Shown.end()) << ABar;
        EXPECT_EQ(Panel("StatusEditMode"), QString::fromUtf16(R.Status));
        EXPECT_EQ(Form->IsKeepWidthMode(), R.Mode != emLayout);
    }
    // F1 between standard and extend; Shift+F1 round the four; the float tool's page message too.
    EXPECT_TRUE(Key(Nbx4VK::F1));
    EXPECT_EQ(Form->EditMode(), emExtend);
    EXPECT_TRUE(Key(Nbx4VK::F1 + 2, kssCtrl));
    EXPECT_TRUE(Key(Nbx4VK::F1));
    EXPECT_EQ(Form->EditMode(), emStandard);
    for (TNbx4EditMode AMode : {emExtend, emPage, emLayout, emStandard}) {
        EXPECT_TRUE(Key(Nbx4VK::F1, kssShift));
        EXPECT_EQ(Form->EditMode(), AMode);
    }
    Form->WndProc(Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageControlChange), 3, 0);
    EXPECT_EQ(Form->EditMode(), emLayout);
    EXPECT_TRUE(Form->mnuEditMode_Layout->isChecked());
    // A menu item runs the command.
    Form->mnuEditMode_Page->trigger();
    EXPECT_EQ(Form->EditMode(), emPage);
    EXPECT_EQ(Panel("StatusEditMode"), QStringLiteral("页面"));
}

TEST_F(EditModesTest, LeavingTheExtendModeEndsInPlaceEditingFirst)
{
    Open(cVoiceLine);
    ASSERT_TRUE(Form->Operation_SetEditMode(emExtend));
    int32_t AVoice = -1;
    for (int32_t I = 0; I < Buffer().Attach_GetCount(); ++I)
        if (Buffer().Attach_IsAttachBranch(I)) AVoice = I;
    ASSERT_GE(AVoice, 0);
    TrecNbx4Highlight H;
    H.InitializeToAttach(AVoice);
    Form->SetHighlight(H);
    Form->SetWithinSymbolEditEnabled(true);
    ASSERT_TRUE(Form->GetWithinSymbolEditEnabled());
    EXPECT_TRUE(Form->Operation_SetEditMode(emStandard));
    EXPECT_FALSE(Form->GetWithinSymbolEditEnabled());
    EXPECT_EQ(Form->EditMode(), emStandard);
}

// Into and out of the layout mode: an attached symbol highlighted in the extend mode stays
// highlighted, a highlighted basic symbol becomes the selection (the caret right of it); otherwise
// the highlight goes and a selection stays. Back in the extend mode the highlight stays, in the
// standard mode it becomes the selection.
TEST_F(EditModesTest, TheLayoutModeKeepsAnAttachedHighlightAndSelectsABasicOne)
{
    Open(cVoiceLine);
    int32_t AVoice = -1;
    for (int32_t I = 0; I < Buffer().Attach_GetCount(); ++I)
        if (Buffer().Attach_IsAttachBranch(I)) AVoice = I;
    ASSERT_GE(AVoice, 0);
    enum THighlight { hNone, hVoice, hNote };
    const TRkRange cNone = TRkRange::Invalid();
    const struct
    {
        const char *What;
        TNbx4EditMode From;
        THighlight Highlight;
        TRkRange Selected; // basic indexes; invalid: the caret at the start
        TNbx4EditMode To;
        THighlight After;
        TRkRange SelectedAfter;
        int32_t CaretAfter; // the caret's edit position with nothing selected
    } Rows[] = {
        {"an attached symbol stays highlighted", emExtend, hVoice, cNone, emLayout, hVoice, cNone, 0},
        {"a highlighted note becomes the selection", emExtend, hNote, cNone, emLayout, hNone, cNone, 2},
        {"with a selection the highlight goes", emExtend, hVoice, TRkRange::Create(0, 2), emLayout, hNone,
            TRkRange::Create(0, 2), -1},
        {"from the standard mode the highlight goes", emStandard, hVoice, cNone, emLayout, hNone, cNone, 0},
        {"from the page mode the highlight goes", emPage, hNote, cNone, emLayout, hNone, cNone, 0},
        {"back to the extend mode the highlight stays", emLayout, hVoice, cNone, emExtend, hVoice, cNone, 0},
        {"to the standard mode the highlight becomes the selection", emLayout, hNote, cNone, emStandard, hNone,
            cNone, 2},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.What);
        Form->SetEditMode(emStandard);
        Form->SetEditMode(R.From);
        if (R.Selected.IsValid())
            Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(R.Selected));
        else
            Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
        TrecNbx4Highlight H;
        if (R.Highlight == hVoice) H.InitializeToAttach(AVoice);
        if (R.Highlight == hNote) H.InitializeToBasic(2);
        Form->SetHighlight(H);
        Form->SetEditMode(R.To);
        EXPECT_EQ(Form->EditMode(), R.To);
        const TrecNbx4Highlight AAfter = Form->GetHighlight();
        EXPECT_EQ(AAfter.IsEmpty(), R.After == hNone);
        if (R.After == hVoice) EXPECT_EQ(AAfter.AttachIndex, AVoice);
        const TrecNbx4Selection ASelection = Form->GetSelection();
        const TRkRange ASelected = ASelection.GetBasicIndexRange();
        if (R.SelectedAfter.IsValid()) {
            EXPECT_EQ(ASelected.StartIndex, R.SelectedAfter.StartIndex);
            EXPECT_EQ(ASelected.Length, R.SelectedAfter.Length);
        } else {
            EXPECT_TRUE(ASelection.IsEmpty());
            EXPECT_EQ(ASelection.GetCaretEditPos(), R.CaretAfter);
        }
    }
}

TEST_F(EditModesTest, F9OverNoneAllAndTheParagraphMarksAlone)
{
    // Each row: how the flags stand before F9, and what F9 leaves.
    struct TRow
    {
        const char *Name;
        std::function<void()> Before;
        bool bDefaultAfter; // else none
    };
    const TRow ARows[] = {
        {"none", [this] { Form->Operation_SetAuxInfoVisibleToNone(); }, true},
        {"all", [this] { Form->Operation_SetAuxInfoVisibleToAll(); }, false},
        {"default", [this] { Form->Operation_SetAuxInfoVisibleToDefault(); }, false},
        {"all but the paragraph marks",
            [this] {
                Form->Operation_SetAuxInfoVisibleToAll();
                Form->Operation_ToggleAuxInfo_ShowReturnSymbol();
            },
            true},
    };
    for (const TRow &R : ARows) {
        SCOPED_TRACE(R.Name);
        R.Before();
        EXPECT_TRUE(Key(Nbx4VK::F1 + 8));
        TrecNbx4AuxInfoOptions AExpected = Aux();
        if (R.bDefaultAfter)
            AExpected.SetVisibleToDefault();
        else
            AExpected.SetVisibleToNone();
        EXPECT_EQ(Aux().ShowReturnSymbol, R.bDefaultAfter);
        EXPECT_EQ(Aux().ShowGrid, false); // the default set leaves the grid off
        EXPECT_EQ(Aux().ShowBarNumber, AExpected.ShowBarNumber);
        EXPECT_EQ(Aux().ShowHidedSymbol, AExpected.ShowHidedSymbol);
        EXPECT_EQ(Form->tbtnShowAuxInfo->isChecked(), R.bDefaultAfter);
        // Every item's check follows its flag: all on but the grid, or none.
        const std::vector<bool> AChecks = AuxChecks();
        ASSERT_EQ(AChecks.size(), 13u);
        for (size_t I = 0; I < AChecks.size(); ++I) EXPECT_EQ(AChecks[I], R.bDefaultAfter && I != 0) << I;
    }
    // "全部" keeps the tool button as it is; one item toggles only its own flag and check.
    Form->Operation_SetAuxInfoVisibleToNone();
    Form->Operation_SetAuxInfoVisibleToAll();
    EXPECT_FALSE(Form->tbtnShowAuxInfo->isChecked());
    EXPECT_TRUE(Aux().ShowGrid);
    Form->mnuAuxInfoItems[0]->trigger(); // "网格"
    EXPECT_FALSE(Aux().ShowGrid);
    EXPECT_FALSE(Form->mnuAuxInfoItems[0]->isChecked());
    EXPECT_TRUE(Aux().ShowBarNumber);
}

TEST_F(EditModesTest, F9TakesTheInkOfTheParagraphMarksAwayAndBringsItBack)
{
    Open(QString(), QStringLiteral("1 2 3 5 |"));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(4, true));
    ASSERT_TRUE(Form->Operation_InsertSymbol_Return());
    int32_t AReturn = -1;
    for (int32_t I = 0; I < Buffer().Basic_GetCount(); ++I)
        if (Buffer().Basic_IsReturn(I)) AReturn = I;
    ASSERT_GE(AReturn, 0);
    // The caret away at the start, so that only the Return's glyph can ink its place.
    Form->SetupCaretPos(TrecNbx4CaretPos_Index::Create(0, false), false, false);
    const TGPRectF ABounds = Buffer().Basic_GetSymbol(AReturn)->BoundsWithPos();
    TrecNbx4RectAtPage ARect;
    ARect.PageIndex = Buffer().GetPageIndexFromBasicIndex(AReturn);
    ARect.Rect = ABounds;

    const int32_t AShown = Ink(ARect);
    EXPECT_GT(AShown, 0);
    EXPECT_TRUE(Key(Nbx4VK::F1 + 8));
    EXPECT_FALSE(Aux().ShowReturnSymbol);
    EXPECT_EQ(Ink(ARect), 0);
    EXPECT_TRUE(Key(Nbx4VK::F1 + 8));
    EXPECT_EQ(Ink(ARect), AShown);
}

TEST_F(EditModesTest, TheTextTabSelectsTheTextOfWhatIsChosenInTheScore)
{
    // Per mode: what is chosen, and the text the text view then selects.
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(1, 2)));
    Form->PageControl()->setCurrentIndex(1);
    EXPECT_EQ(Form->ABCSynRichEdit()->textCursor().selectedText(), QStringLiteral("2 3"));
    EXPECT_TRUE(Form->ABCSynRichEdit()->hasFocus() || !Form->isActiveWindow());
    Form->PageControl()->setCurrentIndex(0);

    ASSERT_TRUE(Form->Operation_SetEditMode(emExtend));
    TrecNbx4Highlight H;
    H.InitializeToBasic(6);
    Form->SetHighlight(H);
    EXPECT_TRUE(Key(Nbx4VK::Tab, kssCtrl));
    EXPECT_TRUE(Form->PageControlIsABCText());
    EXPECT_EQ(Form->ABCSynRichEdit()->textCursor().selectedText(), QStringLiteral("3"));
    // Back to the score: the highlight is as it was.
    EXPECT_TRUE(Key(Nbx4VK::Tab, kssCtrl));
    EXPECT_TRUE(Form->PageControlIsScore());
    EXPECT_TRUE(Buffer().Highlight_IsBasic());
    EXPECT_EQ(Buffer().Highlight_GetBasicIndex(), 6);

    // The layout mode takes the selection when nothing is highlighted.
    ASSERT_TRUE(Form->Operation_SetEditMode(emLayout));
    Buffer().Highlight_Clear();
    Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(5, 1)));
    Form->PageControl()->setCurrentIndex(1);
    EXPECT_EQ(Form->ABCSynRichEdit()->textCursor().selectedText(), QStringLiteral("5"));
}

TEST_F(EditModesTest, TheAWWindowOnlyInTheLayoutModeAndItsMessages)
{
    TNbx4FormAdjustAW *AWindow = Form->FormAdjustAW();
    ASSERT_NE(AWindow, nullptr);
    EXPECT_FALSE(AWindow->isVisible());
    EXPECT_EQ(AWindow->size(), QSize(161, 18));
    EXPECT_TRUE(AWindow->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(AWindow->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NEAR(AWindow->windowOpacity(), 0.5, 0.01);

    // Outside the layout mode: False, the wish unchanged.
    EXPECT_FALSE(Form->Operation_ToggleShowAdjustAWFloatWindow());
    EXPECT_FALSE(Nbx4Globals().RuntimeOptions.bShowAdjustAWFloatWindow);
    EXPECT_FALSE(Form->Operation_SetAdjustAWFloatWindowVisible(true));
    EXPECT_FALSE(AWindow->isVisible());

    ASSERT_TRUE(Form->Operation_SetEditMode(emLayout));
    EXPECT_TRUE(Form->Operation_ToggleShowAdjustAWFloatWindow());
    EXPECT_TRUE(Nbx4Globals().RuntimeOptions.bShowAdjustAWFloatWindow);
    EXPECT_TRUE(AWindow->isVisible());
    // Its bottom-left corner on the caret's top point.
    const QPoint ACaret = Form->ScorePanel()->PagePosToScreenPos(Form->ScorePanel()->GetCaretPos_PtAndSize().PtLT);
    EXPECT_EQ(AWindow->geometry().bottomLeft() + QPoint(0, 1), ACaret);

    // A key pressed in it reaches the main window's layout keys; its "X" hides it.
    std::vector<std::pair<int32_t, int32_t>> APosted;
    const auto ASaved = Nbx4Globals().Services.PostToMainWindow;
    Nbx4Globals().Services.PostToMainWindow = [&](int32_t AMsg, int32_t AW, int32_t AL) {
        APosted.push_back({AMsg, AW});
        Form->WndProc(AMsg, AW, AL);
    };
    QTest::keyClick(AWindow, Qt::Key_F9);
    EXPECT_EQ(APosted.back(), std::make_pair(Nbx4MsgNumber(TNbx4WindowMessage::MyWM_AdjustAW_Key), int32_t(Nbx4VK::F1 + 8)));
    EXPECT_FALSE(Aux().ShowReturnSymbol); // F9 went through
    AWindow->findChild<QToolButton *>(QStringLiteral("UpDownAdjustAW_Symbol_Increase"))->click();
    EXPECT_EQ(APosted.back(), std::make_pair(Nbx4MsgNumber(TNbx4WindowMessage::MyWM_AdjustAW_Mouse), 1));
    AWindow->sbtnClose->click();
    EXPECT_EQ(APosted.back().second, 4);
    EXPECT_FALSE(AWindow->isVisible());
    EXPECT_FALSE(Nbx4Globals().RuntimeOptions.bShowAdjustAWFloatWindow);
    Nbx4Globals().Services.PostToMainWindow = ASaved;
}

TEST_F(EditModesTest, ZoomStepsByLevelsAndTheWheelStopsAtTheLimits)
{
    ASSERT_TRUE(Form->Operation_SetViewScaleLevel(vslPercent100));
    EXPECT_EQ(Panel("StatusViewScale"), QStringLiteral("100%"));
    EXPECT_TRUE(Form->mnuViewScaleItems[vslPercent100]->isChecked());
    EXPECT_TRUE(Key(Nbx4VK::Equal, kssCtrl));
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetViewScale(), 1.5f);
    EXPECT_TRUE(Form->mnuViewScaleItems[vslPercent150]->isChecked());
    EXPECT_TRUE(Key(Nbx4VK::Minus, kssCtrl));
    EXPECT_TRUE(Key(Nbx4VK::Minus, kssCtrl));
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetViewScale(), 0.75f);
    EXPECT_EQ(Panel("StatusViewScale"), QStringLiteral("75%"));
    for (int32_t I = 0; I < 5; ++I) Form->Operation_Zoom(true);
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetViewScale(), 0.25f);

    // A wheel step about a point keeps that point in place (while the page is larger than the view);
    // the scale is then between the levels.
    ASSERT_TRUE(Form->Operation_SetViewScaleLevel(vslPercent200));
    const QPoint APt(200, 150);
    const TGPPointF ABefore = Form->ScorePanel()->DevicePosToViewPos(APt);
    Form->Operation_ZoomAtCenter(false, APt);
    const TGPPointF AAfter = Form->ScorePanel()->DevicePosToViewPos(APt);
    EXPECT_NEAR(AAfter.X, ABefore.X, 0.5f);
    EXPECT_NEAR(AAfter.Y, ABefore.Y, 0.5f);
    EXPECT_EQ(Panel("StatusViewScale"), QStringLiteral("220%"));
    ASSERT_TRUE(Form->Operation_SetViewScaleLevel(vslPercent100));
    Form->Operation_ZoomAtCenter(true, APt);
    EXPECT_EQ(Panel("StatusViewScale"), QStringLiteral("91%"));
    for (const QAction *A : Form->mnuViewScaleItems) EXPECT_FALSE(A->isChecked());
    for (int32_t I = 0; I < 60; ++I) Form->Operation_ZoomAtCenter(true, APt);
    EXPECT_NEAR(Form->ScorePanel()->GetViewScale(), 0.0625f, 1e-4f);
    for (int32_t I = 0; I < 120; ++I) Form->Operation_ZoomAtCenter(false, APt);
    EXPECT_NEAR(Form->ScorePanel()->GetViewScale(), 16.0f, 1e-3f);
    EXPECT_EQ(Panel("StatusViewScale"), QStringLiteral("1600%"));

    // The health report's finding is watched at 200 %.
    TrecNbx4PagePos ACenter;
    ACenter.Initialize(0, TGPPointF {50, 60});
    Form->Operation_Watch(ACenter, vslPercent200);
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetViewScale(), 2.0f);
    EXPECT_TRUE(Form->mnuViewScaleItems[vslPercent200]->isChecked());
}

TEST_F(EditModesTest, TheToolWindowsAndTheirChecks)
{
    // The ocarina tool shows and hides with its item checked; so does the floating tool, shown at start.
    EXPECT_TRUE(Form->Operation_ToggleTaoDiTool());
    EXPECT_TRUE(Form->TaoDiToolWindowVisible());
    EXPECT_TRUE(Form->mnuShowTaoDiToolWindow->isChecked());
    Form->mnuShowTaoDiToolWindow->trigger();
    EXPECT_FALSE(Form->TaoDiToolWindowVisible());
    EXPECT_FALSE(Form->mnuShowTaoDiToolWindow->isChecked());
    EXPECT_TRUE(Form->FloatToolWindowVisible());
    EXPECT_TRUE(Form->mnuShowFloatToolWindow->isChecked());
    EXPECT_TRUE(Key(Nbx4VK::F1 + 11));
    EXPECT_FALSE(Form->FloatToolWindowVisible());
    EXPECT_FALSE(Form->mnuShowFloatToolWindow->isChecked());
    EXPECT_TRUE(Key(Nbx4VK::F1 + 11));
    EXPECT_TRUE(Form->FloatToolWindowVisible());
    EXPECT_TRUE(Form->mnuShowFloatToolWindow->isChecked());
}

} // namespace EditModesTest_cpp
