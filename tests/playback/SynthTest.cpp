// The built-in synthesizer and the ALSA ports, headless: the synthesizer is made without audio
// output and its sound is read back; a missing soundfont, an audio output that does not open and a
// missing ALSA sequencer give the user's messages.

#include "RkMidiOut.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <numeric>

namespace SynthTest_cpp {

namespace {
double Energy(const std::vector<float> &ASamples)
{
    return std::accumulate(ASamples.begin(), ASamples.end(), 0.0, [](double A, float S) { return A + double(S) * S; });
}

bool HasSoundFont()
{
    return !MidiOut_FindDefaultSoundFont().isEmpty();
}
} // namespace

TEST(SynthTest, SoundsAfterNoteOnAndFallsSilentAfterAllSoundOff)
{
    if (!HasSoundFont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TrecSynthSettings Settings;
    Settings.AudioDriver = QStringLiteral("none");
    TMidiOutDevices_System Devices(Settings);
    TMidiOut Out(&Devices, [](int32_t) {});
    ASSERT_TRUE(Out.IsOpen()) << Out.MessageForOpenMidi.toStdString();
    auto *Synth = dynamic_cast<TMidiOutPort_Synth *>(Out.GetPort());
    ASSERT_NE(Synth, nullptr);

    EXPECT_LT(Energy(Synth->RenderFloat(4410)), 1e-6);
    Out.NoteOn(0, 60, 100);
    const double Sounding = Energy(Synth->RenderFloat(4410));
    EXPECT_GT(Sounding, 1e-3);
    Out.ChannelAllSoundsOff(0);
    // The voices stop at once; only the reverberation's tail dies away.
    const double Tail = Energy(Synth->RenderFloat(4410));
    EXPECT_LT(Tail, Sounding / 10);
    Synth->RenderFloat(44100 * 2);
    EXPECT_LT(Energy(Synth->RenderFloat(4410)), 1e-6);

    // The master volume sets the gain; the mode message resets the synthesizer without failing.
    const float FullGain = Synth->GetGain();
    Out.SetMidiTotalVolume(0);
    EXPECT_FLOAT_EQ(Synth->GetGain(), 0.0f);
    Out.SetMidiTotalVolume(127);
    EXPECT_FLOAT_EQ(Synth->GetGain(), FullGain);
    Out.SetSystemMode(msmGS);
    EXPECT_EQ(Out.GetLastResult(), MidiResult_NoError);
}

TEST(SynthTest, MissingSoundFontMeansNoDevice)
{
    TrecSynthSettings Settings;
    Settings.SoundFontPath = QStringLiteral("/nonexistent/none.sf2");
    Settings.AudioDriver = QStringLiteral("none");
    TMidiOutDevices_System Devices(Settings);
    TMidiOut Out(&Devices, [](int32_t) {});
    EXPECT_FALSE(Out.IsOpen());
    EXPECT_EQ(Out.MessageForOpenMidi, QStringLiteral("没有MIDI输出设备!"));
    Out.NoteOn(0, 60, 100); // nothing to send to, nothing fails
    EXPECT_EQ(MidiOutStatus().PlayingNotes[0][0], 60);
}

TEST(SynthTest, AudioOutputThatDoesNotOpenMeansNoDriver)
{
    if (!HasSoundFont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    TrecSynthSettings Settings;
    Settings.AudioDriver = QStringLiteral("alsa");
    Settings.AlsaDevice = QStringLiteral("hw:NoSuchCard");
    TMidiOutDevices_System Devices(Settings);
    TMidiOut Out(&Devices, [](int32_t) {});
    EXPECT_FALSE(Out.IsOpen());
    EXPECT_EQ(Out.GetLastResult(), MidiResult_NoDriver);
    EXPECT_EQ(Out.MessageForOpenMidi, QStringLiteral("没有MIDI驱动！"));
}

TEST(AlsaPortsTest, ListedOnlyWithASequencer)
{
    TrecSynthSettings Settings;
    Settings.SoundFontPath = QStringLiteral("/nonexistent/none.sf2");
    TMidiOutDevices_System Devices(Settings);
    const int32_t Count = Devices.GetNumDevs();
    EXPECT_EQ(Devices.GetDevName(-1), QStringLiteral("FluidSynth"));
    if (QFileInfo::exists(QStringLiteral("/dev/snd/seq"))) {
        for (int32_t I = 0; I < Count; ++I) EXPECT_FALSE(Devices.GetDevName(I).isEmpty());
        int32_t Result = 0;
        EXPECT_EQ(Devices.Open(Count, Result), nullptr);
        EXPECT_EQ(Result, MidiResult_BadDeviceID);
        return;
    }
    // Without a sequencer: no external outputs, and opening one says there is no driver.
    EXPECT_EQ(Count, 0);
    TMidiOut Out(&Devices, [](int32_t) {});
    Out.SetDevID(0);
    EXPECT_FALSE(Out.IsOpen());
    EXPECT_EQ(Out.MessageForOpenMidi, QStringLiteral("没有MIDI驱动！"));
}

} // namespace SynthTest_cpp
