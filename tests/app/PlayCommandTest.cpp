// Playing on the real main window with a recording output and a clock set by hand: the playing-note
// mark following the notes and kept in view, the stop, the solo part's line, and the one message
// table through which the player and the tool windows reach the window. The play window itself is
// PlayWindowTest.cpp.

#include "MyUtils.Melody.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4SystemScore.h"
#include "RkMetronome.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace PlayCommandTest_cpp {

namespace {
using M = TNbx4WindowMessage;

class PlayCommandTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TrecRkMessageBoxRequest> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        Melody_PlayInfo().SetToDefault();
        Nbx4MainWindowTest::TearDown();
    }

    void SetScore(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        MidiDevices.Log.Clear();
    }
    void SetMelody(const QString &AMelody)
    {
        SetScore(QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r"));
    }
    TNbx4SimpleBuffer *Buffer() const { return Form->GetSimpleBuffer(); }
    int32_t Mark() const { return Buffer()->BasicBufferIndexOfPlayingNote; }
    void Post(M AMsg, int32_t AWParam, int32_t ALParam = 0)
    {
        Nbx4Globals().Services.PostToMainWindow(Nbx4MsgNumber(AMsg), AWParam, ALParam);
    }
    static void Deliver() { QCoreApplication::processEvents(); }

    // Runs the fake clock in steps of 5 ms for at most AMs or until the mark reaches AUntilMark,
    // delivering the posted reports after every tick; the marks it moved to, in order.
    std::vector<int32_t> RunClock(int64_t AMs, int32_t AUntilMark = -3)
    {
        std::vector<int32_t> Marks;
        TMetronome *AMetronome = Form->Melody()->Metronome();
        const int64_t AStart = MidiClock.Now;
        int32_t APrev = Mark();
        for (int64_t Ms = 5; Ms <= AMs && Form->Melody()->IsPlaying() && APrev != AUntilMark; Ms += 5) {
            MidiClock.Now = AStart + Ms;
            AMetronome->Tick();
            Deliver();
            if (Mark() != APrev) Marks.push_back(APrev = Mark());
        }
        return Marks;
    }
    int32_t NoteOnCount() const
    {
        int32_t N = 0;
        for (const TRecordedMidiMsg &AMsg : MidiDevices.Log.Messages)
            if ((AMsg.Bytes[0] & 0xF0) == 0x90 && AMsg.Bytes[2] > 0) ++N;
        return N;
    }
    static bool AllChannelsSilent()
    {
        for (const auto &AChannel : MidiOutStatus().PlayingNotes)
            for (int16_t ANote : AChannel)
                if (ANote >= 0) return false;
        return true;
    }
};

// The rows of the page view's picture that differ between two pictures: first and last.
std::pair<int, int> ChangedRows(const QImage &A, const QImage &B)
{
    int First = -1, Last = -1;
    for (int y = 0; y < std::min(A.height(), B.height()); ++y)
        for (int x = 0; x < std::min(A.width(), B.width()); ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) {
                if (First < 0) First = y;
                Last = y;
                break;
            }
    return {First, Last};
}
} // namespace

TEST_F(PlayCommandTest, PlayMovesTheMarkAlongAndTheStopSilencesAndDropsQueuedReports)
{
    SetMelody(QStringLiteral("1 [35] 5 | 6 5 4 3 |"));
    ASSERT_TRUE(Buffer()->Melody_MakeBufferAndPlay(true, 1.0f));
    ASSERT_TRUE(Form->Melody()->IsPlaying());
    // Whole score by default: each tick's first note-on moves the mark once, the chord once.
    EXPECT_EQ(RunClock(5000, 4), (std::vector<int32_t> {0, 1, 2, 4}));
    EXPECT_EQ(NoteOnCount(), 5);
    ASSERT_TRUE(Form->Melody()->IsPlaying());
    EXPECT_FALSE(AllChannelsSilent());

    // A report still queued when the play stops does not bring the mark back.
    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, 5);
    Form->Play_Stop();
    EXPECT_FALSE(Form->Melody()->IsPlaying());
    EXPECT_EQ(Mark(), -1);
    EXPECT_TRUE(AllChannelsSilent());
    Deliver();
    EXPECT_EQ(Mark(), -1);
    EXPECT_TRUE(Messages.empty());

    // Played again from the start, to the end: the mark stays on the last note until the stop.
    ASSERT_TRUE(Buffer()->Melody_MakeBufferAndPlay(true, 1.0f));
    const std::vector<int32_t> AMarks = RunClock(10000);
    ASSERT_FALSE(AMarks.empty());
    EXPECT_EQ(AMarks.back(), 7);
    EXPECT_FALSE(Form->Melody()->IsPlaying());
    Form->Play_Stop();
    EXPECT_EQ(Mark(), -1);
}

TEST_F(PlayCommandTest, ReportsOtherThanNoteOnsAndLaterNoteOnsOfATickLeaveTheMark)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, 1);
    Deliver();
    EXPECT_EQ(Mark(), 1);
    for (int32_t AKind : {int32_t(mrkEndPlay), int32_t(mrkTranspose), int32_t(mrkTact), int32_t(mrkTempo)}) {
        Post(M::MyMsg_UpdateDisplay, AKind, 2);
        Deliver();
        EXPECT_EQ(Mark(), 1) << AKind;
    }
    // Only the low byte of the word parameter is the kind.
    Post(M::MyMsg_UpdateDisplay, 0x100 | mrkNoteOn, 2);
    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, -2);
    Deliver();
    EXPECT_EQ(Mark(), 2);
}

TEST_F(PlayCommandTest, APlayingNoteOutOfViewIsScrolledToAndOneInViewOnlyRepaints)
{
    QString AMelody;
    for (int32_t i = 0; i < 80; ++i) AMelody += QStringLiteral("1 2 3 4 | 5 6 7 1 |\r");
    SetMelody(AMelody);
    ASSERT_GT(Buffer()->GetPagesCount(), 1);
    TRkScorePanel *APanel = Form->ScorePanel();
    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, 0); // the first note: the view at the top
    Deliver();
    const TGPPointF AStart = APanel->GetViewLocation_World();
    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, 1);
    Deliver();
    EXPECT_EQ(APanel->GetViewLocation_World().Y, AStart.Y);

    // The last two notes of the score, on its last line.
    int32_t ALast = Buffer()->Basic_GetLast();
    while (ALast > 0 && !Buffer()->Basic_IsNote(ALast)) --ALast;
    ASSERT_TRUE(Buffer()->Basic_IsNote(ALast - 1));
    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, ALast);
    Deliver();
    const TGPPointF AScrolled = APanel->GetViewLocation_World();
    EXPECT_GT(AScrolled.Y, AStart.Y + 100.0f);
    EXPECT_EQ(Mark(), ALast);

    Post(M::MyMsg_UpdateDisplay, mrkNoteOn, ALast - 1); // its neighbour, in view
    Deliver();
    EXPECT_EQ(APanel->GetViewLocation_World().Y, AScrolled.Y);
    EXPECT_EQ(Mark(), ALast - 1);
}

TEST_F(PlayCommandTest, WithASoloPartTheMarkCoversOnlyThatPartsLine)
{
    // Three lines joined by a brace as long as the lines laid out without it ask for (the brace
    // belongs to the first line, whose bounds reach down with it).
    const QStringList ALines
        = {QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 | $"), QStringLiteral("3 4 5 6 | $")};
    SetScore(SystemScore(ALines));
    SetScore(SystemScore(ALines, BraceItems(*Buffer(), {{0, 2}})));
    ASSERT_EQ(Buffer()->System_GetPartsCount(0), 3);
    const int32_t ANote = Buffer()->Line_GetFirstNote(1);
    TRkScorePanel *APanel = Form->ScorePanel();
    APanel->SetShowCaret(false);
    APanel->Redraw(0);
    const QImage ABlank = APanel->grab().toImage();

    const auto MarkRows = [&](int32_t ASolo) {
        Melody_PlayInfo().PartIndexOfSolo = ASolo;
        Buffer()->BasicBufferIndexOfPlayingNote = ANote;
        APanel->Redraw(0);
        const QImage AMarked = APanel->grab().toImage();
        Buffer()->BasicBufferIndexOfPlayingNote = -1;
        return ChangedRows(ABlank, AMarked);
    };
    const auto [AllTop, AllBottom] = MarkRows(-1);
    const auto [Solo1Top, Solo1Bottom] = MarkRows(1);
    const auto [Solo2Top, Solo2Bottom] = MarkRows(2);
    const auto [Solo5Top, Solo5Bottom] = MarkRows(5); // a part the system lacks: the whole system
    ASSERT_GE(AllTop, 0);
    EXPECT_GT(Solo1Top, AllTop + 10);
    EXPECT_LT(Solo1Bottom, AllBottom - 10);
    EXPECT_GT(Solo2Top, Solo1Bottom - 10);
    EXPECT_EQ(Solo2Bottom, AllBottom);
    EXPECT_EQ(Solo5Top, AllTop);
    EXPECT_EQ(Solo5Bottom, AllBottom);
}

TEST_F(PlayCommandTest, ARebuildStopsAPlay)
{
    SetMelody(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_TRUE(Buffer()->Melody_MakeBufferAndPlay(true, 1.0f));
    RunClock(600);
    EXPECT_GE(Mark(), 0);

    // The events name symbols of the score as it was built: the redraw command builds it again.
    const int64_t ABuilds = Form->ABCSynRichEdit()->BuildCount();
    Form->Operation_Redraw();
    EXPECT_EQ(Form->ABCSynRichEdit()->BuildCount(), ABuilds + 1);
    EXPECT_FALSE(Form->Melody()->IsPlaying());
    EXPECT_EQ(Mark(), -1);
    EXPECT_TRUE(AllChannelsSilent());
}

// ---- The message table ---------------------------------------------------------------------------

TEST_F(PlayCommandTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheGuiThread)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    std::thread APoster([this] {
        Post(M::MyWM_FloatToolPageControlChange, 3);
        Post(M::MyWM_FloatToolPageControlChange, 1);
        Post(M::MyMsg_UpdateDisplay, mrkNoteOn, 2);
    });
    APoster.join();
    EXPECT_EQ(Form->EditMode(), emStandard); // nothing is handled before the queue is run
    EXPECT_EQ(Mark(), -1);
    Deliver();
    EXPECT_EQ(Form->EditMode(), emExtend);
    EXPECT_EQ(Mark(), 2);
}

TEST_F(PlayCommandTest, TheFloatToolPageSwitchesTheEditModeForItsFourPages)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    const TNbx4EditMode AModes[] = {emStandard, emExtend, emPage, emLayout};
    for (int32_t APage : {1, 2, 3, 0}) {
        Post(M::MyWM_FloatToolPageControlChange, APage);
        Deliver();
        EXPECT_EQ(Form->EditMode(), AModes[APage]);
    }
    Post(M::MyWM_FloatToolPageControlChange, 2);
    Post(M::MyWM_FloatToolPageControlChange, 4);
    Post(M::MyWM_FloatToolPageControlChange, -1);
    Deliver();
    EXPECT_EQ(Form->EditMode(), emPage);
}

TEST_F(PlayCommandTest, TheAWAdjustWindowActsOnlyInLayoutMode)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    TrecNbx4RuntimeOptions &AOptions = Nbx4Globals().RuntimeOptions;
    AOptions.bShowAdjustAWFloatWindow = true;
    int32_t APlayWindows = 0;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *) {
        ++APlayWindows;
        return int(mrOk);
    });
    // Ctrl+F9 as the window sends it: a modifier is held when its bit is clear.
    const int32_t ACtrlOnly = 0x1F & ~4;
    Post(M::MyWM_AdjustAW_Mouse, 4);
    Post(M::MyWM_AdjustAW_Key, Nbx4VK::F1 + 8, ACtrlOnly);
    Deliver();
    EXPECT_TRUE(AOptions.bShowAdjustAWFloatWindow);
    EXPECT_EQ(APlayWindows, 0);

    Form->SetEditMode(emLayout);
    Post(M::MyWM_AdjustAW_Mouse, 4);
    Post(M::MyWM_AdjustAW_Key, Nbx4VK::F1 + 8, ACtrlOnly);
    Deliver();
    EXPECT_FALSE(AOptions.bShowAdjustAWFloatWindow);
    EXPECT_EQ(APlayWindows, 1); // Ctrl+F9 opens the play window
    TNbx4HMICommon::SetModalAnswerer({});
}

TEST_F(PlayCommandTest, OcarinaButtonsOutsideTheStandardModeOnlyShowTheirMessage)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    const QString AText = Form->ABCSynRichEdit()->GetLinesText();
    Form->SetEditMode(emExtend);
    Post(M::MyWM_TaoDiToolButtonClick, 0, 0);
    Post(M::MyWM_TaoDiColorButtonClick, 0, int32_t(0xFFFF0000u));
    Deliver();
    ASSERT_EQ(Messages.size(), 2u);
    for (const TrecRkMessageBoxRequest &R : Messages) EXPECT_EQ(R.Text, QStringLiteral("必须在标准模式下操作."));
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
    EXPECT_EQ(Form->EditMode(), emExtend);

    Form->SetEditMode(emStandard);
    Post(M::MyWM_TaoDiToolButtonClick, 0, 0);
    Deliver();
    EXPECT_EQ(Messages.size(), 2u);
}

TEST_F(PlayCommandTest, ANoteButtonReleasedOnTheFloatToolSilencesTheAudition)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    Nbx4Globals().AppOptions.General.bSoundAfterInsertSingleNote = true;
    Form->Audition_PlayBasicSymbol(0, false);
    ASSERT_FALSE(AllChannelsSilent());
    Post(M::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, 0);
    Deliver();
    EXPECT_TRUE(AllChannelsSilent());
}

TEST_F(PlayCommandTest, AHealthFindingMarksItsPlaceOrClearsTheMarkWhenItIsNotThere)
{
    SetMelody(QStringLiteral("1 2 3 4 | 5 6 7 1 2 | 3 4 5 6 |"));
    TNbx4SimpleBuffer *B = Buffer();
    B->RulesCheck(false);
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
    // Bit 7 of the identifier is not part of it.
    Post(M::MyWMProc_HealthCheckupForm_ItemClicked, rcreMeasureDVSum | 0x80, 0);
    Deliver();
    ASSERT_EQ(B->HealthCheckup_IndicatorForItemClicked_PageRectArray.size(), 1u);
    const TrecNbx4RectAtPage AExpected = B->Measure_GetBounds_Note_RectAtPage(B->RulesCheckResult_ErrorArray_MeasureDVSum[0]);
    const TrecNbx4RectAtPage &AMarked = B->HealthCheckup_IndicatorForItemClicked_PageRectArray[0];
    EXPECT_EQ(AMarked.PageIndex, AExpected.PageIndex);
    EXPECT_FLOAT_EQ(AMarked.Rect.X, AExpected.Rect.X);
    EXPECT_FLOAT_EQ(AMarked.Rect.Y, AExpected.Rect.Y);
    EXPECT_FLOAT_EQ(Form->ScorePanel()->GetViewScale(), TRkScorePanel::GetViewScaleFromScaleLevel(vslPercent200));

    const int32_t APastEnd = int32_t(B->RulesCheckResult_ErrorArray_MeasureDVSum.size());
    for (const auto &[AID, AIndex] : std::vector<std::pair<int32_t, int32_t>> {
             {rcreMeasureDVSum, APastEnd}, {rcreMeasureDVSum, -1}, {rcreNone, 0}, {rcreMeterChange, 0}}) {
        B->HealthCheckup_PageRectArray_SetToSingleRect(AExpected);
        Post(M::MyWMProc_HealthCheckupForm_ItemClicked, AID, AIndex);
        Deliver();
        EXPECT_TRUE(B->HealthCheckup_IndicatorForItemClicked_PageRectArray.empty()) << AID << ' ' << AIndex;
    }
}

TEST_F(PlayCommandTest, MessagesWhoseWorkComesWithLaterWindowsChangeNothing)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    const QString AText = Form->ABCSynRichEdit()->GetLinesText();
    // Tag 99 is no button of the floating tool's standard page.
    const std::pair<M, int32_t> AInert[] = {{M::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, 99},
        {M::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 99}, {M::MyWM_FloatToolPageExtend_Change_ButtonClick, 1},
        {M::MyWM_FloatToolPagePage_Change_ButtonClick, 2}, {M::MyWM_FloatToolPageLayout_Change_ButtonClick, 3},
        {M::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, 0},
        {M::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 0}, {M::MyWM_FloatToolFormHide, 0},
        {M::MyWM_OperatingInstructionFormHide, 0}, {M::MyWM_QuickStartFormHide, 0}, {M::MyWM_TaoDiToolFormHide, 0},
        {M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, 'A'},
        {M::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, 1},
        {M::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close, 0}};
    for (const auto &[AMsg, AWParam] : AInert) Post(AMsg, AWParam, 0);
    Nbx4Globals().Services.PostToMainWindow(999, 0, 0); // no such message
    Deliver();
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), AText);
    EXPECT_EQ(Form->EditMode(), emStandard);
    EXPECT_TRUE(Messages.empty());
}

} // namespace PlayCommandTest_cpp
