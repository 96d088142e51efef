// The melody player of the real main window (on a recording output and a clock set by hand): made
// with the window, entered and clicked notes sounded, and a played score's note-ons reported back to
// the window as queued calls that move the playing-note mark.

#include "MyUtils.Melody.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "RkMetronome.h"
#include "Rk.ABCSynRichEdit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace MelodyWindowTest_cpp {

namespace {
class MelodyWindowTest : public Nbx4MainWindowTest
{
protected:
    void SetMelody(const QString &AMelody)
    {
        const QString AText = QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), AText});
        Form->Redraw(false);
        MidiDevices.Log.Clear();
    }
    std::vector<std::vector<uint8_t>> Sent()
    {
        auto ABytes = MidiDevices.Log.Bytes();
        MidiDevices.Log.Clear();
        return ABytes;
    }
};
} // namespace

TEST_F(MelodyWindowTest, ThePlayerLivesWithTheWindow)
{
    ASSERT_NE(Form->Melody(), nullptr);
    EXPECT_EQ(Nbx4Melody(), Form->Melody());
    EXPECT_TRUE(Form->Melody()->HasMidiOut());
    Form.reset();
    EXPECT_EQ(Nbx4Melody(), nullptr);
}

TEST_F(MelodyWindowTest, EnteredAndClickedNotesSound)
{
    SetMelody(QStringLiteral("1 [35] 0 x中 |"));
    Melody_PlayInfo().InitStatus.Voices[0] = 40;
    Form->Audition_PlayBasicSymbol(1, true);
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>> {{0xC0, 40, 0}, {0x90, 64, 100}, {0x90, 67, 100}}));
    Form->Audition_AllNotesOff(true); // held for its minimum time
    EXPECT_TRUE(Sent().empty());
    for (int32_t i = 0; i < 3; ++i) Form->Melody()->tmrTimer();
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>> {{0x80, 64, 64}, {0x80, 67, 64}}));

    Form->Audition_PlayBasicSymbol(3, false); // a drum note
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>> {{0x99, 65, 100}}));
    Form->Audition_PlayBasicSymbol(2, false); // a rest silences
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>> {{0x89, 65, 64}}));
    Form->Audition_PlayBasicSymbol(4, false); // a barline: nothing
    EXPECT_TRUE(Sent().empty());

    // The note left of the caret; nothing when the options turn sounding off.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, false));
    Form->Audition_PlayCaretSymbol();
    EXPECT_EQ(Sent(), (std::vector<std::vector<uint8_t>> {{0x90, 60, 100}}));
    Form->Audition_AllNotesOff(false);
    Sent();
    Nbx4Globals().AppOptions.General.bSoundAfterInsertSingleNote = false;
    Form->Audition_PlayBasicSymbol(0, false);
    EXPECT_TRUE(Sent().empty());
    Melody_PlayInfo().SetToDefault();
}

TEST_F(MelodyWindowTest, PlayedNotesMoveTheMark)
{
    SetMelody(QStringLiteral("1 [35] 5 |"));
    TNbx4SimpleBuffer *ABuffer = Form->GetSimpleBuffer();
    ASSERT_TRUE(ABuffer->Melody_MakeBufferAndPlay(true, 1.0f));
    TMetronome *AMetronome = Form->Melody()->Metronome();
    std::vector<int32_t> Marks;
    const int64_t AStart = MidiClock.Now;
    for (int64_t Ms = 0; Ms <= 3000 && Form->Melody()->IsPlaying(); Ms += 5) {
        MidiClock.Now = AStart + Ms;
        AMetronome->Tick();
        QCoreApplication::processEvents();
        if (Marks.empty() || Marks.back() != ABuffer->BasicBufferIndexOfPlayingNote)
            Marks.push_back(ABuffer->BasicBufferIndexOfPlayingNote);
    }
    EXPECT_FALSE(Form->Melody()->IsPlaying());
    // The chord moves the mark once; the end leaves it on the last note.
    EXPECT_EQ(Marks, (std::vector<int32_t> {0, 1, 2}));
    EXPECT_TRUE(ABuffer->Melody_SetPlayOn(false, false, 1.0f));
    EXPECT_EQ(ABuffer->BasicBufferIndexOfPlayingNote, -1);
}

// A fault in a metronome's tick reaches the program's error report (its message and the error files),
// and the next tick is handled again; the same fault at the next tick is not reported a second time.
TEST_F(MelodyWindowTest, AFaultInATickGoesToTheErrorReport)
{
    std::vector<QString> AMessages;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &ARequest) {
        AMessages.push_back(ARequest.Text);
        return mbrOK;
    });
    auto *AMetronome = new TMetronome(&MidiClock);
    int32_t ACalls = 0;
    AMetronome->AddNotify_Period_Normal(QStringLiteral("Throws"), {mneNewTimer},
        [&](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) {
            ++ACalls;
            throw std::runtime_error("tick fault");
        });
    AMetronome->SetStart(true);
    AMetronome->Tick();
    AMetronome->Tick();
    delete AMetronome;
    EXPECT_EQ(ACalls, 2);
    ASSERT_EQ(AMessages.size(), 1u);
    EXPECT_TRUE(AMessages[0].startsWith(u"发生如下异常：\r\ntick fault"_qs)) << AMessages[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(Nbx4StateFolder()).filePath(u"NBXError.txt"_qs)));
}

// A metronome on the real clock whose every tick faults: the error report's box, open while the
// clock goes on ticking (its event loop delivers the ticks), is the only one of the run.
TEST_F(MelodyWindowTest, ATickFaultThatRepeatsIsReportedOnceWhileItsBoxIsOpen)
{
    int32_t ACalls = 0;
    std::vector<QString> AMessages;
    TRkMyUtilsWindows::SetMessageBoxAnswerer([&](const TrecRkMessageBoxRequest &ARequest) {
        AMessages.push_back(ARequest.Text);
        // The modal box's own event loop, until the clock has delivered a few more ticks.
        const int32_t AAtBox = ACalls;
        QDeadlineTimer AEnough(10000);
        while (ACalls < AAtBox + 5 && !AEnough.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return mbrOK;
    });
    auto *AMetronome = new TMetronome();
    AMetronome->AddNotify_Period_Normal(QStringLiteral("Throws"), {mneNewTimer},
        [&](TMetronome *, TMetronomeNotifyFilter, float, float, TTact, int32_t, int32_t, bool &) {
            ++ACalls;
            throw std::runtime_error("tick fault");
        });
    AMetronome->SetStart(true);
    QDeadlineTimer AEnough(10000);
    while (AMessages.empty() && !AEnough.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    for (int32_t AMore = ACalls + 5; ACalls < AMore && !AEnough.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    delete AMetronome;
    EXPECT_GE(ACalls, 11);
    ASSERT_EQ(AMessages.size(), 1u);
    EXPECT_TRUE(AMessages[0].startsWith(u"发生如下异常：\r\ntick fault"_qs)) << AMessages[0].toStdString();
}

} // namespace MelodyWindowTest_cpp
