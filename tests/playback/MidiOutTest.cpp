// The MIDI output through a recording port: the bytes each call sends, what the status record
// keeps, and the messages of a failed open.

#include "Nbx4FakeMidi.h"
#include "RkMidiOut.h"

#include <gtest/gtest.h>

namespace MidiOutTest_cpp {

namespace {
using TBytes = std::vector<uint8_t>;

// Tests run a real TMidiOut against a recording device list, so each expectation is on raw bytes
// in Devices.Log. Clock is declared before Devices, which holds a pointer to it, and so is
// destroyed after it. An output made by Create captures the fixture in its sleep callback and must
// not outlive the test body.
class MidiOutTest : public ::testing::Test
{
protected:
    MidiOutTest() { Devices.Clock = &Clock; }
    std::unique_ptr<TMidiOut> Create()
    {
        // The pause callback notes its length instead of waiting, so the tests run without delay
        // and can still check the pauses.
        auto Out = std::make_unique<TMidiOut>(&Devices, [this](int32_t AMs) { Sleeps.push_back(AMs); });
        // Opening already sends messages and pauses once; both records are emptied here so that a
        // test sees only what its own calls cause.
        Devices.Log.Clear();
        Sleeps.clear();
        return Out;
    }
    // Reading leaves the log as it is: a second call returns the earlier messages too, so a test
    // that checks several steps clears the log between them.
    std::vector<TBytes> Sent() const { return Devices.Log.Bytes(); }

    TFakeTickClock Clock;
    TRecordingMidiDevices Devices;
    std::vector<int32_t> Sleeps;
};

// The RPN of channel fine tuning with the value V, then the RPN null.
std::vector<TBytes> FineTuneRPN(uint8_t AChannel, int32_t AValue)
{
    // The 14-bit value goes out as two 7-bit halves, high half first: 12288 gives 96 and 0, 16383
    // gives 127 and 127. AValue must stay within 0..16383 to keep both data bytes below 128. The
    // closing null deselects the parameter, so a later data entry cannot change the tuning.
    const uint8_t S = 0xB0 + AChannel;
    return {{S, 101, 0}, {S, 100, 1}, {S, 6, uint8_t(AValue / 128)}, {S, 38, uint8_t(AValue % 128)}, {S, 101, 127},
        {S, 100, 127}};
}
} // namespace

TEST_F(MidiOutTest, CreationOpensTheSynthInGeneralMidiMode)
{
    // The names are set before construction because Caps is expected to hold them right after it.
    // Create is not used here, since it would clear the very messages under test.
    Devices.Names = {QStringLiteral("Port A"), QStringLiteral("Port B")};
    TMidiOut Out(&Devices, [this](int32_t AMs) { Sleeps.push_back(AMs); });
    EXPECT_TRUE(Out.IsOpen());
    // Device -1 is the built-in synth, listed first by GetDevNameList, so a device's place in that
    // list is its ID plus one: Port A is ID 0 at place 1.
    EXPECT_EQ(Out.GetDevID(), -1);
    EXPECT_EQ(Out.GetDevsNum(), 2);
    EXPECT_EQ(Out.Caps, QStringList({QStringLiteral("Port A"), QStringLiteral("Port B")}));
    EXPECT_EQ(Out.GetDevNameList(),
        QStringList({QStringLiteral("FluidSynth"), QStringLiteral("Port A"), QStringLiteral("Port B")}));
    EXPECT_TRUE(Out.MessageForOpenMidi.isEmpty());
    EXPECT_EQ(Sleeps, std::vector<int32_t>({50}));

    // A controller reset sends two messages per channel, so channel c has its reset at 2c and its
    // volume at 2c + 1: index 5 is channel 2, 19 is channel 9. The second reset fills 33..64,
    // which puts the master volume at 65 and the tuning from 66 on.
    const auto Bytes = Sent();
    // Controller reset after the open (16 x 2), GM System On, controller reset, master volume,
    // fine tune on 15 channels.
    ASSERT_EQ(Bytes.size(), size_t(32 + 1 + 32 + 1 + 15 * 6));
    EXPECT_EQ(Bytes[0], TBytes({0xB0, 121, 0}));
    EXPECT_EQ(Bytes[1], TBytes({0xB0, 7, 110}));
    EXPECT_EQ(Bytes[5], TBytes({0xB2, 7, 90}));
    EXPECT_EQ(Bytes[19], TBytes({0xB9, 7, 80}));
    EXPECT_EQ(Bytes[31], TBytes({0xBF, 7, 100}));
    EXPECT_EQ(Bytes[32], TBytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    EXPECT_EQ(Bytes[65], TBytes({0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 127, 0xF7}));
    // 8192 is the middle of the 14-bit range, no detuning, and is sent as 64 and 0.
    const auto Rpn = FineTuneRPN(0, 8192);
    EXPECT_EQ(std::vector<TBytes>(Bytes.begin() + 66, Bytes.begin() + 72), Rpn);
}

TEST_F(MidiOutTest, SystemModesSendTheirMessages)
{
    auto Out = Create();
    struct TCase
    {
        TMidiSystemMode Mode;
        std::vector<TBytes> First;
    };
    const TCase Cases[] = {
        {msmGM, {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},
        {msmXG,
            {{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},
                {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x5A, 0x01, 0xF7},
                {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x01, 0x00, 0xF7}}},
        {msmGS, {{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}}},
        // Windows mode: per channel reset all controllers, channel volume, all sounds off.
        {msmWindows, {{0xB0, 121, 0}, {0xB0, 7, 110}, {0xB0, 120, 0}, {0xB1, 121, 0}}},
    };
    for (const TCase &C : Cases) {
        Devices.Log.Clear();
        Out->SetSystemMode(C.Mode);
        const auto Bytes = Sent();
        // Stops the test before the prefix below is copied, which would run past the end of a
        // shorter log.
        ASSERT_GE(Bytes.size(), C.First.size());
        EXPECT_EQ(std::vector<TBytes>(Bytes.begin(), Bytes.begin() + C.First.size()), C.First) << int(C.Mode);
        EXPECT_EQ(Out->GetSystemMode(), C.Mode);
    }
    // One pause per mode change; the one from opening was cleared by Create.
    EXPECT_EQ(Sleeps, std::vector<int32_t>({50, 50, 50, 50}));
}

TEST_F(MidiOutTest, MasterVolumeAndFineTune)
{
    auto Out = Create();
    Out->SetMidiTotalVolume(100);
    EXPECT_EQ(Sent(), std::vector<TBytes>({{0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, 100, 0xF7}}));
    EXPECT_EQ(Out->GetMidiTotalVolume(), 100);

    // 150 cents are held at 100, whose value 16384 is held at 16383; channel 9 gets nothing.
    struct TCase
    {
        int32_t Cents, Stored, Value;
    };
    // The value is 8192 plus 81.92 per cent of a semitone: 50 gives 8192 + 4096 = 12288, and -100
    // gives 0.
    for (const TCase &C : {TCase {150, 100, 16383}, TCase {-150, -100, 0}, TCase {50, 50, 12288}, TCase {0, 0, 8192}}) {
        Devices.Log.Clear();
        Out->SetTotalFineTune(C.Cents);
        EXPECT_EQ(Out->GetTotalFineTune(), C.Stored);
        const auto Bytes = Sent();
        ASSERT_EQ(Bytes.size(), size_t(15 * 6)) << C.Cents;
        EXPECT_EQ(std::vector<TBytes>(Bytes.begin(), Bytes.begin() + 6), FineTuneRPN(0, C.Value)) << C.Cents;
        for (const TBytes &B : Bytes) EXPECT_NE(B[0], 0xB9);
    }
}

TEST_F(MidiOutTest, NotesAreCheckedAndRecorded)
{
    auto Out = Create();
    // The status record is reached through a global function and not owned by Out, so notes left
    // by earlier use could occupy slot 0, which is checked below.
    MidiOutStatus().Clear();
    Out->NoteOn(16, 60, 100);
    Out->NoteOn(0, 128, 100);
    Out->NoteOn(-1, 60, 100);
    Out->NoteOff(0, 128);
    EXPECT_TRUE(Sent().empty());

    Out->NoteOn(3, 60, 200); // velocity held at 127
    EXPECT_EQ(MidiOutStatus().PlayingNotes[3][0], 60);
    Out->NoteOn(3, 60, 0); // velocity 0: a note-off with velocity 64
    EXPECT_EQ(Sent(), std::vector<TBytes>({{0x93, 60, 127}, {0x83, 60, 64}}));
    EXPECT_EQ(MidiOutStatus().PlayingNotes[3][0], -1);
}

TEST_F(MidiOutTest, SeventeenthNoteIsNotRecordedSoMuteMissesIt)
{
    auto Out = Create();
    MidiOutStatus().Clear();
    // Notes 40 to 55 fill the channel's sixteen slots and 56 finds none free. MuteChannel works
    // from the slots, hence sixteen note-offs, in slot order.
    for (int32_t Note = 40; Note < 57; ++Note) Out->NoteOn(1, Note, 90);
    Devices.Log.Clear();
    Out->MuteChannel(1);
    const auto Bytes = Sent();
    ASSERT_EQ(Bytes.size(), 16u);
    EXPECT_EQ(Bytes.front(), TBytes({0x81, 40, 64}));
    EXPECT_EQ(Bytes.back(), TBytes({0x81, 55, 64}));
    for (int16_t Slot : MidiOutStatus().PlayingNotes[1]) EXPECT_EQ(Slot, -1);
}

TEST(MidiOutStatusTest, RecordsWhatIsSent)
{
    TMidiOutStatus S;
    S.OnMidiMsg(0xB2, 10, 64); // pan is kept around 0
    S.OnMidiMsg(0xB2, 7, 99);
    S.OnMidiMsg(0xC2, 40, 0);
    S.OnMidiMsg(0xE2, 0, 64); // centre
    // The wheel is kept around 0 as well: 127 * 128 + 127 - 8192 = 8191.
    S.OnMidiMsg(0xE3, 127, 127);
    S.OnMidiMsg(0x82, 60, 64); // a silent note's note-off changes nothing
    EXPECT_EQ(S.ControllerStatus[2][10], 0);
    EXPECT_EQ(S.ControllerStatus[2][7], 99);
    EXPECT_EQ(S.GetProgramNum(2), 40);
    EXPECT_EQ(S.GetProgramNum(5), 0); // unset reads 0
    EXPECT_EQ(S.PitchWheelStatus[2], 0);
    EXPECT_EQ(S.PitchWheelStatus[3], 8191);
    S.OnMidiMsg(0x92, 60, 100);
    S.OnMidiMsg(0x92, 62, 100);
    S.OnMidiMsg(0xB2, 123, 0); // all notes off frees the slots
    EXPECT_EQ(S.PlayingNotes[2][0], -1);
    EXPECT_EQ(S.PlayingNotes[2][1], -1);
    S.OnMidiMsg(0xB2, 121, 0); // reset all controllers
    // -1 marks an unset controller. The reset clears the recorded volume too, so a volume has to
    // be sent after controller 121 to stay in the record, the order seen when an output is
    // created.
    EXPECT_EQ(S.ControllerStatus[2][7], -1);
}

TEST_F(MidiOutTest, ControllersProgramsAndRpn)
{
    auto Out = Create();
    Out->ChangeProgramNum(2, 40);
    Out->SetChannelVolume(2, 77);
    Out->ChannelAllSoundsOff(2);
    // The value splits as in fine tuning: 2 * 128 + 5 goes out as 2 on controller 6 and 5 on
    // controller 38.
    Out->PutRPN(2, 0, 2 * 128 + 5);
    EXPECT_EQ(Sent(),
        std::vector<TBytes>({{0xC2, 40, 0}, {0xB2, 7, 77}, {0xB2, 120, 0}, {0xB2, 101, 0}, {0xB2, 100, 0}, {0xB2, 6, 2},
            {0xB2, 38, 5}, {0xB2, 101, 127}, {0xB2, 100, 127}}));
    EXPECT_EQ(Out->GetChannelProgram(2), 40);
}

TEST_F(MidiOutTest, CloseSilencesEveryChannel)
{
    auto Out = Create();
    Out->Close();
    const auto Bytes = Sent();
    // Two messages for each of the 16 channels: all notes off (123), then all sounds off (120).
    ASSERT_EQ(Bytes.size(), 32u);
    EXPECT_EQ(Bytes[0], TBytes({0xB0, 123, 0}));
    EXPECT_EQ(Bytes[1], TBytes({0xB0, 120, 0}));
    EXPECT_EQ(Bytes[31], TBytes({0xBF, 120, 0}));
    EXPECT_FALSE(Out->IsOpen());
}

TEST_F(MidiOutTest, FailedOpenGivesTheMessageAndSendsNothing)
{
    const QString CR = QStringLiteral("\r");
    struct TCase
    {
        int32_t Result, ID;
        QString Message;
    };
    // The first two results have fixed texts, while the others name the device chosen by ID. A
    // code without a text of its own, such as 1008, falls to the general message with its number.
    const TCase Cases[] = {
        {MidiResult_NoDevice, -1, QStringLiteral("没有MIDI输出设备!")},
        {MidiResult_NoDriver, -1, QStringLiteral("没有MIDI驱动！")},
        {MidiResult_Allocated, 0,
            QStringLiteral("下列MIDI输出设备已被占用:\rPort A\r你可以关闭其他使用该MIDI设备的程序，\r"
                           "然后再次选择该MIDI设备；\r或者选择别的未被占用的MIDI输出设备。")},
        {MidiResult_BadDeviceID, 0, QStringLiteral("打开下列MIDI输出设备时出现错误\rPort A\r错误号：2")},
        {1008, -1, QStringLiteral("打开下列MIDI输出设备时出现错误\rFluidSynth\r错误号：1008")},
    };
    for (const TCase &C : Cases) {
        // Must be set before the output is constructed, because the constructor already tries to
        // open a device.
        Devices.OpenResult = C.Result;
        TMidiOut Out(&Devices, [](int32_t) {});
        Out.SetDevID(C.ID);
        EXPECT_FALSE(Out.IsOpen());
        EXPECT_EQ(Out.GetLastResult(), C.Result);
        EXPECT_EQ(Out.MessageForOpenMidi, C.Message);
        Devices.Log.Clear();
        // Without this, note 60 recorded in the previous case would satisfy the last check even if
        // NoteOn recorded nothing.
        MidiOutStatus().Clear();
        Out.NoteOn(0, 60, 100);
        Out.SetSystemMode(msmXG);
        Out.Reset();
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(MidiOutStatus().PlayingNotes[0][0], 60); // the record is still kept
    }
}

TEST(GMVoiceNamesTest, NamesAndShortNames)
{
    const auto &Names = GMVoiceNames();
    EXPECT_EQ(Names[0], QStringLiteral("钢琴  Acoustic Grand Piano"));
    EXPECT_EQ(Names[40], QStringLiteral("小提琴  Voilin"));
    EXPECT_EQ(Names[127], QStringLiteral("枪声  Gunshot"));
    // The double space separates the Chinese name from the English one; the short name is the part
    // before it.
    for (const QString &N : Names) EXPECT_TRUE(N.contains(QStringLiteral("  "))) << N.toStdString();
    EXPECT_EQ(GMVoiceShortName(24), QStringLiteral("吉他(尼龙弦)"));
    // 128 is one past the last voice and yields an empty string.
    EXPECT_EQ(GMVoiceShortName(128), QString());
}

} // namespace MidiOutTest_cpp
