// Entering notes by playing on the real main window: the SpeedEntry window is answered in place of
// being shown, played on its real key filter (or a MIDI source) with a clock set by hand, and its
// text goes into the score at the caret.

#include "MidiIn.h"
#include "MyUtils.RadioGroup.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.SpeedEntryByPlay.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4MainWindowTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace SpeedEntryTest_cpp {

namespace {
// One MIDI input port that the test plays.
class TFakeMidiInDevices : public TMidiInDevices
{
public:
    TMidiInSource *Source = nullptr;
    QStringList GetPortNames() override { return {QStringLiteral("Keyboard A")}; }
    std::unique_ptr<TMidiInSource> Open(const QString &, QString &) override
    {
        auto R = std::make_unique<TMidiInSource>();
        Source = R.get();
        return R;
    }
};

// A note of the tune: when it is struck and released (ms from the first tap) and its pad key.
struct TPlayed
{
    int64_t On, Off;
    int PadKey; // Qt::Key_0 .. Key_9 of the numeric pad
    uint8_t Note;
};

class SpeedEntryTest : public Nbx4MainWindowTest
{
protected:
    TFakeMidiInDevices FakeMidiIn;
    std::vector<TrecRkMessageBoxRequest> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        SetMidiInDevices(&FakeMidiIn);
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        SetMidiInDevices(nullptr);
        Nbx4MainWindowTest::TearDown();
    }

    // Runs the command with AActions playing the window; the window's own result is answered.
    bool SpeedEntry(const std::function<void(TNbx4FormSpeedEntryByPlay &)> &AActions)
    {
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
            auto *W = static_cast<TNbx4FormSpeedEntryByPlay *>(AForm);
            W->FormActivate();
            AActions(*W);
            return W->result();
        });
        return Form->Operation_SpeedEntry();
    }
    void Key(QWidget &AWindow, QEvent::Type AType, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent E(AType, AKey, AModifiers);
        QCoreApplication::sendEvent(&AWindow, &E);
    }
    void Press(QWidget &AWindow, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        Key(AWindow, QEvent::KeyPress, AKey, AModifiers);
        Key(AWindow, QEvent::KeyRelease, AKey, AModifiers);
    }
    void At(int64_t AMs) { MidiClock.Now = 1000 + AMs; }

    // "1 1 5 5 | 6 6 5 -" of a children's song in 2/4, a tap every 500 ms; played on the pad or on
    // a MIDI keyboard, then stopped with Enter.
    static std::vector<TPlayed> Tune()
    {
        return {{0, 450, Qt::Key_1, 60}, {500, 950, Qt::Key_1, 60}, {1000, 1450, Qt::Key_5, 67},
            {1500, 1950, Qt::Key_5, 67}, {2000, 2450, Qt::Key_6, 69}, {2500, 2950, Qt::Key_6, 69},
            {3000, 3900, Qt::Key_5, 67}};
    }
    void PlayTune(TNbx4FormSpeedEntryByPlay &W, bool bByMidi)
    {
        At(-300);
        Press(W, Qt::Key_Return); // start
        struct TEvent
        {
            int64_t Time;
            int Kind; // 0 tap, 1 note-on, 2 note-off
            TPlayed Note;
        };
        std::vector<TEvent> Events;
        for (int64_t T = 0; T <= 3500; T += 500) Events.push_back({T, 0, {}});
        for (const TPlayed &P : Tune()) {
            Events.push_back({P.On + 5, 1, P});
            Events.push_back({P.Off, 2, P});
        }
        std::stable_sort(Events.begin(), Events.end(), [](const TEvent &L, const TEvent &R) { return L.Time < R.Time; });
        for (const TEvent &E : Events) {
            if (E.Kind == 0) {
                At(E.Time);
                Press(W, Qt::Key_Space);
            } else if (bByMidi) {
                // The MIDI keyboard's stamp travels with the message; the clock has gone on since.
                At(E.Time + 40);
                FakeMidiIn.Source->Receive(E.Kind == 1 ? 0x90 : 0x80, E.Note.Note, E.Kind == 1 ? 100 : 0, 1000 + E.Time);
                QCoreApplication::processEvents();
            } else {
                At(E.Time);
                Key(W, E.Kind == 1 ? QEvent::KeyPress : QEvent::KeyRelease, E.Note.PadKey, Qt::KeypadModifier);
            }
        }
        At(4000);
    }
    void OpenInTwoFour()
    {
        Open(QStringLiteral("// score\r.Options\r.Title\r.Voice\r2/4 1 2 |\r.Words\r"));
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(B().Basic_GetCount() - 1, true));
    }
};

TEST_F(SpeedEntryTest, ATunePlayedToTapsGoesIntoTheScoreAtTheCaretAsOneEdit)
{
    OpenInTwoFour();
    const int32_t Before = B().Basic_GetCount(), Snapshots0 = Snapshots();
    QString Result;
    EXPECT_TRUE(SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        PlayTune(W, false);
        Press(W, Qt::Key_Return); // stop: the text is shown
        EXPECT_FALSE(W.IsRecording());
        Result = W.lblABCText->text();
        Press(W, Qt::Key_Escape);
    }));
    EXPECT_EQ(Result, QStringLiteral("1  1  |  5  5  |  6  6  |  5-  |\r\n  "));
    EXPECT_TRUE(Text().contains(QStringLiteral("2/4 1 2 | 1  1  |  5  5  |  6  6  |  5-  |")));
    EXPECT_EQ(B().Basic_GetCount(), Before + 11); // seven notes and four barlines
    EXPECT_EQ(Snapshots(), Snapshots0 + 1);
    EXPECT_EQ(B().GetCaretRightPos(), Before + 11);

    // The same tune from a MIDI keyboard gives the same text.
    QString ByMidi;
    SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        W.cbbMidiIn->setCurrentIndex(1);
        ASSERT_NE(FakeMidiIn.Source, nullptr);
        EXPECT_TRUE(FakeMidiIn.Source->GetEnabled());
        PlayTune(W, true);
        Press(W, Qt::Key_F12);
        ByMidi = W.lblABCText->text();
        W.reject();
    });
    EXPECT_EQ(ByMidi, Result);
}

TEST_F(SpeedEntryTest, EscapeWhileRecordingInsertsAndTheTitleBarCloseInsertsNothing)
{
    OpenInTwoFour();
    const QString Original = Text();
    const int32_t Snapshots0 = Snapshots();
    SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        PlayTune(W, false);
        W.reject(); // the title bar's close button
    });
    EXPECT_EQ(Text(), Original);
    EXPECT_EQ(Snapshots(), Snapshots0);

    SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        PlayTune(W, false);
        Press(W, Qt::Key_Escape);
    });
    EXPECT_NE(Text(), Original);
    EXPECT_EQ(Snapshots(), Snapshots0 + 1);
}

TEST_F(SpeedEntryTest, AMeterOtherThanTheCaretsComesFirstAndTheSettingsCarryOver)
{
    Open(QStringLiteral("// score\r.Options\r.Title\r.Voice\r3/4 1 2 3 |\r.Words\r"));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(B().Basic_GetCount() - 1, true));
    QString Result;
    SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        EXPECT_EQ(W.rdgMeter->GetItemIndex(), 1); // 3/4
        Press(W, Qt::Key_4); // the main block's 4 chooses 4/4 before recording
        W.rdgResolution->SetItemIndex(2); // 16th
        PlayTune(W, false);
        Press(W, Qt::Key_Return);
        Result = W.lblABCText->text();
        Press(W, Qt::Key_Escape);
    });
    EXPECT_TRUE(Result.startsWith(QStringLiteral(" 4/4 "))) << Result.toStdString();
    EXPECT_TRUE(Text().contains(QStringLiteral("1 2 3 | 4/4 1  1  5  5  |"))) << Text().toStdString();

    // Again, at a caret in 4/4 now: the meter follows the caret, the resolution stays.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(B().Basic_GetCount() - 1, true));
    SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        EXPECT_EQ(W.rdgMeter->GetItemIndex(), 2);
        EXPECT_EQ(W.rdgResolution->GetItemIndex(), 2);
        W.reject();
    });
}

TEST_F(SpeedEntryTest, TheMainBlockSoundsOnChannelOneAndIsNotTranscribed)
{
    OpenInTwoFour();
    const QString Original = Text();
    const int32_t Snapshots0 = Snapshots();
    SpeedEntry([&](TNbx4FormSpeedEntryByPlay &W) {
        MidiDevices.Log.Clear();
        At(0);
        Press(W, Qt::Key_Return);
        for (int i = 0; i < 4; ++i) {
            At(i * 500);
            Press(W, Qt::Key_Space);
            Key(W, QEvent::KeyPress, Qt::Key_Q); // note 60 of the left hand
            At(i * 500 + 400);
            Key(W, QEvent::KeyRelease, Qt::Key_Q);
        }
        At(2000);
        Press(W, Qt::Key_Return);
        EXPECT_EQ(W.lblABCText->text(), QString());
        Press(W, Qt::Key_Escape);
    });
    const auto Bytes = MidiDevices.Log.Bytes();
    EXPECT_NE(std::find(Bytes.begin(), Bytes.end(), std::vector<uint8_t> {0x91, 60, 100}), Bytes.end());
    EXPECT_EQ(Text(), Original);
    EXPECT_EQ(Snapshots(), Snapshots0);
}

TEST_F(SpeedEntryTest, OutsideTheStandardModeOnlyAMessage)
{
    OpenInTwoFour();
    Form->Operation_SetEditMode(emExtend);
    bool bShown = false;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *) {
        bShown = true;
        return int(mrOk);
    });
    EXPECT_FALSE(Form->Operation_SpeedEntry());
    EXPECT_FALSE(bShown);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("此功能必须在标准模式下操作！"));
}
} // namespace

} // namespace SpeedEntryTest_cpp
