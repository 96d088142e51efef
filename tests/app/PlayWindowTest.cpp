// The play window on the real main window, a recording output and a clock set by hand: the window is
// answered in place of being shown, and each test drives its real controls and keys.

#include "MyUtils.Melody.h"
#include "MyUtils.RadioGroup.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.Play.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4SystemScore.h"
#include "RkMetronome.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace PlayWindowTest_cpp {

namespace {
// Fixture that drives the play window without showing it. A test builds a score with SetMelody()
// or SetScore(), hands its actions to Play(), which runs them where the modal loop would be, and
// lets time pass with RunClock(). What happened is then read from the window's labels, the
// recorded MIDI log, Messages, Stops and Mark().
class PlayWindowTest : public Nbx4MainWindowTest
{
protected:
    // In order of request. Tests compare the size before and after an action to prove that a
    // message came exactly once.
    std::vector<TrecRkMessageBoxRequest> Messages;
    // Counted by the StopPlaying link that Play() hands over. It is not reset between two openings
    // in one test.
    int32_t Stops = 0; // stop actions the window ran

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        // Each request is recorded and answered with OK at once, so no box waits for a user.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        // The answerer set by Play() refers to that call's locals, so it is dropped before the
        // rest of the tear-down.
        TNbx4HMICommon::SetModalAnswerer({});
        // The play settings are shared state that outlives a window, which is what the reopening
        // tests rely on. They are reset here so that voices, range and solo part do not leak into
        // the next test.
        Melody_PlayInfo().SetToDefault();
        Melody_PlayInfo().WindowPos_LeftTop = QPoint(0, 0);
        Nbx4MainWindowTest::TearDown();
    }

    // Replaces the whole text from 0 to its present length and redraws. The log is cleared last,
    // so that later note counts hold only what was sent after the score was in place.
    void SetScore(const QString &AText)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        MidiDevices.Log.Clear();
    }
    // A one-part score in D, 3/4, at 120 quarters a minute.
    void SetMelody(const QString &AMelody)
    {
        // The melody goes into the .Voice section as it stands, so it may hold bar lines and meter
        // changes such as "2/4" within the line.
        SetScore(QStringLiteral("// score\r.Options\r.Title\rKeyAndMeters = {1=D,3/4}\rExpression = {J=120}\r.Voice\r")
            + AMelody + QStringLiteral("\r.Words\r"));
    }
    TNbx4SimpleBuffer *Buffer() const { return Form->GetSimpleBuffer(); }
    // Index of the basic symbol now sounding, or -1 when nothing is marked. Bar lines count as
    // symbols too, so note indices have gaps.
    int32_t Mark() const { return Buffer()->BasicBufferIndexOfPlayingNote; }

    // Opens the play window the way the editor window does, with its stop action counted; AActions
    // drives it in place of the user. True when it closed with OK.
    bool Play(const std::function<void(TNbx4FormPlay &)> &AActions)
    {
        // Stands in for the modal loop: the actions run on the finished window, and the returned
        // number becomes the dialog's result.
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
            auto *AWindow = static_cast<TNbx4FormPlay *>(AForm);
            AActions(*AWindow);
            // If the actions closed the window themselves, for example with Escape, its own result
            // counts. Otherwise OK is returned, as if the user had closed it that way.
            return AWindow->result() != mrNone ? AWindow->result() : int(mrOk);
        });
        TrecNbx4PlayWindowLinks ALinks;
        ALinks.GetSimpleBuffer = [this] { return Buffer(); };
        // Wraps the main window's own stop, so the count goes up and playing really ends.
        ALinks.StopPlaying = [this] {
            ++Stops;
            Form->Play_Stop();
        };
        ALinks.GetInitPosOfPlayWindow = [this](const QSize &ASize) { return Form->GetInitPosOfPlayWindow(ASize); };
        return ExecutePlay(ALinks);
    }

    // Runs the fake clock in steps of 5 ms for AMs or until playing ends, delivering the posted
    // reports after every tick and running the window's timer every 200 ms. The marks moved to.
    std::vector<int32_t> RunClock(TNbx4FormPlay &AWindow, int64_t AMs, const std::function<void()> &AEvery200 = {})
    {
        std::vector<int32_t> Marks;
        TMetronome *AMetronome = Form->Melody()->Metronome();
        // Times are counted from the present clock value, so a second call carries on where the
        // first one ended.
        const int64_t AStart = MidiClock.Now;
        // AMs is only an upper limit, since the loop also ends once the melody stops. A generous
        // value such as 5000 therefore plays a short score to its end.
        for (int64_t Ms = 5; Ms <= AMs && Form->Melody()->IsPlaying(); Ms += 5) {
            // The clock moves before the tick, so the first tick of a call sees the start plus 5
            // ms.
            MidiClock.Now = AStart + Ms;
            AMetronome->Tick();
            // The playing reports arrive as posted events, so Mark() must be read after they are
            // delivered.
            QCoreApplication::processEvents();
            // A mark is noted only when it differs from the last one: a quarter of 500 ms spans
            // 100 steps but gives one entry. A mark of -1 is skipped.
            if (Mark() >= 0 && (Marks.empty() || Marks.back() != Mark())) Marks.push_back(Mark());
            if (Ms % 200 == 0) {
                // The timer is called by hand, every 40th step, since no real time passes. The
                // callback comes after it and so reads labels that are already refreshed.
                AWindow.Timer1Timer();
                if (AEvery200) AEvery200();
            }
        }
        return Marks;
    }
    // The channels of the note-ons sent since the log was cleared.
    std::set<int32_t> NoteOnChannels() const
    {
        std::set<int32_t> Channels;
        // A note-on has 9 in the high half of its status byte and the channel in the low half, so
        // 0x91 is channel 1. Velocity 0 is left out because MIDI treats such a message as a
        // note-off.
        for (const TRecordedMidiMsg &AMsg : MidiDevices.Log.Messages)
            if (AMsg.Bytes.size() == 3 && (AMsg.Bytes[0] & 0xF0) == 0x90 && AMsg.Bytes[2] > 0)
                Channels.insert(AMsg.Bytes[0] & 0x0F);
        return Channels;
    }
    // Uses the same filter as NoteOnChannels(), but counts each message, repeated notes included.
    int32_t NoteOnCount() const
    {
        int32_t N = 0;
        for (const TRecordedMidiMsg &AMsg : MidiDevices.Log.Messages)
            if (AMsg.Bytes.size() == 3 && (AMsg.Bytes[0] & 0xF0) == 0x90 && AMsg.Bytes[2] > 0) ++N;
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
} // namespace

TEST_F(PlayWindowTest, SpeedRatioFromTheTrackBarAndTheSongInformation)
{
    SetMelody(QStringLiteral("1 2 3 | 4 5 6 | 2/4 1 2 | 3 4 |"));
    EXPECT_TRUE(Play([&](TNbx4FormPlay &W) {
        EXPECT_EQ(W.windowTitle(), QStringLiteral("播放"));
        EXPECT_EQ(W.lblSpeedRatio->text(), QStringLiteral("播放速率=1.00 (120拍/分)"));
        // Position 0 is expected to show the ratio 0.50, not 0. At 99 the tempo is 0.99 x 120 =
        // 118.8, shown rounded as 119.
        const struct
        {
            int Position;
            const char16_t *Text;
        } Cases[] = {{0, u"播放速率=0.50 (60拍/分)"}, {99, u"播放速率=0.99 (119拍/分)"},
            {100, u"播放速率=1.00 (120拍/分)"}, {150, u"播放速率=1.50 (180拍/分)"}, {200, u"播放速率=2.00 (240拍/分)"}};
        for (const auto &C : Cases) {
            W.trbSpeedRatio->setValue(C.Position);
            EXPECT_EQ(W.lblSpeedRatio->text(), QString::fromUtf16(C.Text)) << C.Position;
        }
        // The song: ten quarters at 120 a minute.
        EXPECT_EQ(W.lblTotalTime->text(), QStringLiteral("总时间 = 5.0秒"));
        EXPECT_EQ(W.lblPartCount->text(), QStringLiteral("声部数量 = 1"));
        EXPECT_EQ(W.lblMeasureCount->text(), QStringLiteral("小节数量 = 4"));
        // The number in brackets is the key's distance from C in semitones, 2 for D.
        EXPECT_EQ(W.lblInitKey->text(), QStringLiteral("初始调号= D (2)"));
        EXPECT_EQ(W.lblInitMeter->text(), QStringLiteral("初始拍号 = 3/4"));
        EXPECT_EQ(W.lblInitTempo->text(), QStringLiteral("初始速度 = 120拍/分"));
        EXPECT_EQ(W.cbbVoice->count(), 128);
        // The list index is the zero-based MIDI program, while the text counts from one: index 56
        // is shown as 57.
        EXPECT_EQ(W.cbbVoice->itemText(56), QStringLiteral("57 小号  Trumpet"));

        // F1: the help; Esc closes with OK.
        QTest::keyClick(&W, Qt::Key_F1);
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_TRUE(Messages[0].Text.startsWith(QStringLiteral("(1) 快捷键:\r\n  a) 空格键或者回车键切换开始/停止.")));
        QTest::keyClick(&W, Qt::Key_Escape);
        EXPECT_EQ(W.result(), int(mrOk));
    }));
}

TEST_F(PlayWindowTest, ReopeningShowsTheLastRangeVoicesSoloPartAndPlace)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    QPoint AFirstPlace;
    Play([&](TNbx4FormPlay &W) {
        EXPECT_EQ(W.rdgPlayRange->GetItemIndex(), 0);
        EXPECT_EQ(W.cbbSoloPart->currentIndex(), 0);
        EXPECT_EQ(W.cbbPart->currentIndex(), 0);
        EXPECT_EQ(W.cbbVoice->currentIndex(), 0);
        W.rdgPlayRange->SetItemIndex(2);
        // This voice belongs to part one, the part selected at this point. The menu entry below
        // acts after part two is selected, so it must change only that part's voice.
        W.cbbVoice->setCurrentIndex(21);
        W.cbbPart->setCurrentIndex(1);
        W.PopupMenu_PartVoice->actions()[12]->trigger(); // "13-->(057)小号"
        EXPECT_EQ(W.cbbVoice->currentIndex(), 56);
        // Entry 0 of the solo box means every part, so entry 2 stands for part index 1. With entry
        // 0 the stored index is -1.
        W.cbbSoloPart->setCurrentIndex(2);
        W.move(123, 145);
    });
    const TrecNbx4Melody_PlayInfo &AInfo = Melody_PlayInfo();
    EXPECT_EQ(AInfo.PlayRange, mprSelection);
    EXPECT_EQ(AInfo.InitStatus.Voices[0], 21);
    EXPECT_EQ(AInfo.InitStatus.Voices[1], 56);
    EXPECT_EQ(AInfo.PartIndexOfSolo, 1);
    EXPECT_EQ(AInfo.WindowPos_LeftTop, QPoint(123, 145));

    // A typed note builds the score again; the settings stay.
    const int64_t ABuilds = Form->ABCSynRichEdit()->BuildCount();
    QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
    EXPECT_EQ(Form->ABCSynRichEdit()->BuildCount(), ABuilds + 1);
    Play([&](TNbx4FormPlay &W) {
        EXPECT_EQ(W.rdgPlayRange->GetItemIndex(), 2);
        EXPECT_EQ(W.cbbSoloPart->currentIndex(), 2);
        // The part box starts at part one again on each opening, so voice 21 is shown first and 56
        // only after switching to part two.
        EXPECT_EQ(W.cbbPart->currentIndex(), 0);
        EXPECT_EQ(W.cbbVoice->currentIndex(), 21);
        W.cbbPart->setCurrentIndex(1);
        EXPECT_EQ(W.cbbVoice->currentIndex(), 56);
        EXPECT_EQ(W.pos(), QPoint(123, 145));
        // Alt+0: every part again.
        QTest::keyClick(&W, Qt::Key_0, Qt::AltModifier);
        EXPECT_EQ(W.cbbSoloPart->currentIndex(), 0);
    });
    EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, -1);
}

TEST_F(PlayWindowTest, AVoiceGroupSetsAllSixteenVoicesAndShowsPartOne)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    Play([&](TNbx4FormPlay &W) {
        // Part four is chosen first, so that the jump back to part one can be seen.
        W.cbbPart->setCurrentIndex(3);
        const QList<QAction *> AGroups = W.PopupMenu_VoiceGroup->actions();
        ASSERT_EQ(AGroups.size(), 5);
        // The menu text may carry an & that marks its shortcut letter, so it is removed before
        // comparing.
        EXPECT_EQ(AGroups[3]->text().remove(u'&'), QStringLiteral("全部小号"));
        AGroups[3]->trigger();
        EXPECT_EQ(W.cbbPart->currentIndex(), 0);
        EXPECT_EQ(W.cbbVoice->currentIndex(), 56);
    });
    for (uint8_t AVoice : Melody_PlayInfo().InitStatus.Voices) EXPECT_EQ(AVoice, 56);
}

TEST_F(PlayWindowTest, SpacePlaysAndTheReadoutsFollowTheMeterChangeToTheEnd)
{
    // Three quarters in 3/4 twice, then two in 2/4 twice: 5 seconds.
    SetMelody(QStringLiteral("1 2 3 | 4 5 6 | 2/4 1 2 | 3 4 |"));
    // The expected marks are the indices of the notes alone, without bar lines and the meter
    // change.
    std::vector<int32_t> ANotes;
    for (int32_t i = 0; i < Buffer()->Basic_GetCount(); ++i)
        if (Buffer()->Basic_IsNote(i)) ANotes.push_back(i);
    ASSERT_EQ(ANotes.size(), 10u);

    Play([&](TNbx4FormPlay &W) {
        EXPECT_TRUE(W.btnPlay->isEnabled());
        EXPECT_FALSE(W.btnStop->isEnabled());
        QTest::keyClick(&W, Qt::Key_Space);
        ASSERT_TRUE(Form->Melody()->IsPlaying());
        // The controls follow at once: no second play before the timer runs.
        EXPECT_FALSE(W.btnPlay->isEnabled());
        EXPECT_FALSE(W.gbVoice->isEnabled());
        EXPECT_FALSE(W.rdgPlayRange->isEnabled());
        EXPECT_FALSE(W.gbSoloPart->isEnabled());
        EXPECT_TRUE(W.btnStop->isEnabled());

        // Sets collect each text seen during the run, so the checks need not know in which 200 ms
        // step a readout appeared.
        std::set<QString> AMeters, ATimes, AMeasures;
        const auto Readouts = [&] {
            AMeters.insert(W.lblCurrMeter->text());
            ATimes.insert(W.lblCurrTime->text());
            AMeasures.insert(W.lblCurrMeasure->text());
        };
        std::vector<int32_t> AMarks = RunClock(W, 2000, Readouts);
        // The clock starts with the first tick, 5 ms in: at 2000 ms 1995 ms have passed, 1.33
        // measures of 1500 ms (3/4 at 120).
        EXPECT_TRUE(ATimes.count(QStringLiteral("播放时间 = 2.0秒")));
        EXPECT_TRUE(AMeasures.count(QStringLiteral("播放位置 = 1.3小节")));
        EXPECT_TRUE(AMeters.count(QStringLiteral("实时拍号 = 3/4")));

        // PageDown while playing: the metronome's ratio changes at once.
        TMetronome *AMetronome = Form->Melody()->Metronome();
        EXPECT_FLOAT_EQ(AMetronome->GetSpeedRatio(), 1.0f);
        QTest::keyClick(&W, Qt::Key_PageDown);
        // One PageDown moves the bar by 5 hundredths, from 100 to 105, which is a ratio of 1.05.
        EXPECT_EQ(W.trbSpeedRatio->value(), 105);
        EXPECT_FLOAT_EQ(AMetronome->GetSpeedRatio(), 1.05f);
        QTest::keyClick(&W, Qt::Key_PageUp);
        EXPECT_FLOAT_EQ(AMetronome->GetSpeedRatio(), 1.0f);

        const std::vector<int32_t> AMore = RunClock(W, 8000, Readouts);
        // Each run starts with an empty list, so a note sounding across the join would appear
        // twice. The first run ends 1995 ms into the song, just before the fifth note at 2000 ms,
        // so the lists join cleanly.
        AMarks.insert(AMarks.end(), AMore.begin(), AMore.end());
        EXPECT_TRUE(AMeters.count(QStringLiteral("实时拍号 = 2/4")));
        EXPECT_FALSE(Form->Melody()->IsPlaying());
        // The mark went through every note in order.
        EXPECT_EQ(AMarks, ANotes);

        // Playing ended by itself: the timer's stop action ran once, the buttons are back, the mark gone.
        W.Timer1Timer();
        // The second call proves that the stop action is not repeated once playing has ended.
        W.Timer1Timer();
        EXPECT_EQ(Stops, 1);
        EXPECT_TRUE(W.btnPlay->isEnabled());
        EXPECT_TRUE(W.gbVoice->isEnabled());
        EXPECT_FALSE(W.btnStop->isEnabled());
        EXPECT_EQ(Mark(), -1);
    });
    EXPECT_EQ(Stops, 1); // closing after the end stops nothing more
}

TEST_F(PlayWindowTest, SpaceStopsAndClosingWhilePlayingStopsAndMutes)
{
    SetMelody(QStringLiteral("1 2 3 | 4 5 6 |"));
    Play([&](TNbx4FormPlay &W) {
        // Return starts playing just as Space does, and Space then stops it.
        QTest::keyClick(&W, Qt::Key_Return);
        ASSERT_TRUE(Form->Melody()->IsPlaying());
        RunClock(W, 300);
        QTest::keyClick(&W, Qt::Key_Space);
        EXPECT_FALSE(Form->Melody()->IsPlaying());
        EXPECT_EQ(Stops, 1);
        EXPECT_TRUE(W.btnPlay->isEnabled());

        QTest::keyClick(&W, Qt::Key_Space);
        ASSERT_TRUE(Form->Melody()->IsPlaying());
        RunClock(W, 600);
        EXPECT_GE(Mark(), 0);
        // Proves that a note is really sounding, so that the silence checked after closing means
        // something.
        EXPECT_FALSE(AllChannelsSilent());
        QTest::keyClick(&W, Qt::Key_Escape);
    });
    EXPECT_FALSE(Form->Melody()->IsPlaying());
    // One stop came from Space and one from closing the window while it played.
    EXPECT_EQ(Stops, 2);
    EXPECT_TRUE(AllChannelsSilent());
    EXPECT_EQ(Mark(), -1);
}

TEST_F(PlayWindowTest, TheClickFollowsItsBoxAtOnceAndIsKeptForTheNextOpening)
{
    SetMelody(QStringLiteral("1 2 3 | 4 5 6 |"));
    Play([&](TNbx4FormPlay &W) {
        EXPECT_FALSE(W.cbMetronomeSound->isChecked()); // no metronome yet: no click
        QTest::keyClick(&W, Qt::Key_Space);
        TMetronome *AMetronome = Form->Melody()->Metronome();
        EXPECT_TRUE(AMetronome->FNoSound);
        W.cbMetronomeSound->setChecked(true);
        EXPECT_FALSE(AMetronome->FNoSound);
        // Cleared after the box is ticked, so that only later sounds count.
        MidiDevices.Log.Clear();
        // At 120 a minute a beat comes every 500 ms, so this time covers several clicks.
        RunClock(W, 1100);
        EXPECT_TRUE(NoteOnChannels().count(9)); // the click sounds on channel 9
    });
    Play([&](TNbx4FormPlay &W) { EXPECT_TRUE(W.cbMetronomeSound->isChecked()); });
}

TEST_F(PlayWindowTest, AltTwoPlaysOnlyPartTwoAndAltZeroEveryPart)
{
    const QStringList ALines = {QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 | $")};
    SetScore(SystemScore(ALines));
    SetScore(SystemScore(ALines, BraceItems(*Buffer(), {{0, 1}})));
    ASSERT_EQ(Buffer()->System_GetPartsCount(0), 2);
    Play([&](TNbx4FormPlay &W) {
        EXPECT_EQ(W.lblPartCount->text(), QStringLiteral("声部数量 = 2"));
        EXPECT_EQ(W.lblMeasureCount->text(), QStringLiteral("小节数量 = 1"));
        QTest::keyClick(&W, Qt::Key_2, Qt::AltModifier);
        EXPECT_EQ(W.cbbSoloPart->currentIndex(), 2);
        EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, 1);
        QTest::keyClick(&W, Qt::Key_Space);
        RunClock(W, 5000);
        // Part index 1 sends on channel 1, and its line has four notes.
        EXPECT_EQ(NoteOnChannels(), (std::set<int32_t> {1}));
        EXPECT_EQ(NoteOnCount(), 4);

        // Lets the window notice the end and enable its controls before playing is started again.
        W.Timer1Timer();
        MidiDevices.Log.Clear();
        QTest::keyClick(&W, Qt::Key_0, Qt::AltModifier);
        EXPECT_EQ(Melody_PlayInfo().PartIndexOfSolo, -1);
        QTest::keyClick(&W, Qt::Key_Space);
        RunClock(W, 5000);
        EXPECT_EQ(NoteOnChannels(), (std::set<int32_t> {0, 1}));
        // Four notes from each of the two parts. The log was cleared in between, so the solo run
        // is not included.
        EXPECT_EQ(NoteOnCount(), 8);
    });
}

TEST_F(PlayWindowTest, RangeCaretPlaysFromTheCaretAndSelectionOnlyTheSelection)
{
    SetMelody(QStringLiteral("1 2 3 | 4 5 6 |"));
    // Basic symbols: 1 2 3 | 4 5 6 |  =  0 1 2 3 4 5 6 7.
    const auto PlayedMarks = [&](int32_t ARange) {
        std::vector<int32_t> AMarks;
        Play([&](TNbx4FormPlay &W) {
            // The constants passed in serve directly as item indices of the range group.
            W.rdgPlayRange->SetItemIndex(ARange);
            QTest::keyClick(&W, Qt::Key_Space);
            EXPECT_TRUE(Form->Melody()->IsPlaying()) << ARange;
            AMarks = RunClock(W, 5000);
        });
        return AMarks;
    };
    // The caret stands before symbol 5, so the notes 5 and 6 are played.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(5, false));
    EXPECT_EQ(PlayedMarks(mprFromCaret), (std::vector<int32_t> {5, 6}));
    TrecNbx4Selection ASelection;
    // With true the end lies behind symbol 4, so that note is still played. Symbol 3 is the bar
    // line and never gets a mark.
    ASelection.Initialize(TrecNbx4CaretPos_Index::Create(1, false), TrecNbx4CaretPos_Index::Create(4, true));
    Form->SetSelection(ASelection);
    EXPECT_EQ(PlayedMarks(mprSelection), (std::vector<int32_t> {1, 2, 4}));
    // The caret and selection are still set here, and the whole range must ignore them.
    EXPECT_EQ(PlayedMarks(mprWhole), (std::vector<int32_t> {0, 1, 2, 4, 5, 6}));
}

TEST_F(PlayWindowTest, F4CollapsesAndExpandsTheWindow)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    Play([&](TNbx4FormPlay &W) {
        // Collapsed at first: the window ends 5 pixels below the button.
        EXPECT_FALSE(W.IsExpanded());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge. A
        // button at 100 with height 25 has bottom() 124, which gives a window height of 130.
        EXPECT_EQ(W.height(), W.btnEnlargeOrNarrow->geometry().bottom() + 1 + 5);
        EXPECT_EQ(W.btnEnlargeOrNarrow->text(), QStringLiteral("展开>>"));
        QTest::keyClick(&W, Qt::Key_F4);
        EXPECT_TRUE(W.IsExpanded());
        // When expanded, the solo part group takes the button's place as the lowest control.
        EXPECT_EQ(W.height(), W.gbSoloPart->geometry().bottom() + 1 + 5);
        EXPECT_EQ(W.btnEnlargeOrNarrow->text(), QStringLiteral("折叠<<"));
        // Every group lies inside the expanded window (the picture is for looking at the layout).
        for (const QWidget *AGroup : {static_cast<QWidget *>(W.gbSongInfo), static_cast<QWidget *>(W.gbVoice)})
            EXPECT_TRUE(W.rect().contains(AGroup->geometry()));
        W.grab().save(QStringLiteral("PlayWindow_Expanded.png"));
        W.btnEnlargeOrNarrow->click();
        EXPECT_FALSE(W.IsExpanded());
        EXPECT_EQ(W.btnEnlargeOrNarrow->text(), QStringLiteral("展开>>"));
    });
}

TEST_F(PlayWindowTest, WithoutADevicePlayShowsTheOpenMessageOnceAndSendsNothing)
{
    MidiDevices.OpenResult = 6; // no driver
    EXPECT_FALSE(Form->Melody()->OpenMidiDevice());
    SetMelody(QStringLiteral("1 2 3 |"));
    // Messages may already have been shown while opening failed, so the test counts from here.
    const size_t AShown = Messages.size();
    const QString AText = Form->Melody()->MessageForOpenMidi;
    EXPECT_TRUE(Play([&](TNbx4FormPlay &W) {
        QTest::keyClick(&W, Qt::Key_Space);
        ASSERT_EQ(Messages.size(), AShown + 1);
        EXPECT_EQ(Messages.back().Text, AText);
        EXPECT_FALSE(Form->Melody()->IsPlaying());
        EXPECT_TRUE(W.btnPlay->isEnabled());
        // A timer pass after the failed start must neither repeat the message nor run the stop
        // action.
        W.Timer1Timer();
        EXPECT_EQ(Messages.size(), AShown + 1);
        QTest::keyClick(&W, Qt::Key_Escape);
    }));
    EXPECT_TRUE(MidiDevices.Log.Messages.empty());
    // Playing never began, so closing the window has nothing to stop either.
    EXPECT_EQ(Stops, 0);
}

TEST_F(PlayWindowTest, CtrlF9OpensThePlayWindow)
{
    SetMelody(QStringLiteral("1 2 3 |"));
    int32_t AOpened = 0;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        // The comparison adds 1 for a play window and 0 for another dialog, as qobject_cast then
        // gives null.
        AOpened += qobject_cast<TNbx4FormPlay *>(AForm) != nullptr;
        return int(mrOk);
    });
    // Function key codes follow one another, so F1 + 8 is F9. The result tells whether the key was
    // handled.
    EXPECT_TRUE(Form->FormKeyDown(Nbx4VK::F1 + 8, kssCtrl));
    EXPECT_EQ(AOpened, 1);
    // With Shift instead of Ctrl the key is not taken, and the count stays at 1.
    EXPECT_FALSE(Form->FormKeyDown(Nbx4VK::F1 + 8, kssShift));
    EXPECT_EQ(AOpened, 1);
}

} // namespace PlayWindowTest_cpp
