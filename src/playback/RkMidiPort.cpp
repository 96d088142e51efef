/*
 * Provides the outputs that MIDI messages can go to: a FluidSynth synthesizer inside the program
 * and the ALSA sequencer ports reached through RtMidi. Both stand behind the same port interface,
 * and the system's device list picks between them by number. A port is handed out only after it
 * has opened completely; otherwise the caller gets null and a result number. RtMidi's exceptions
 * end here: they become result numbers or, while ports are being counted, cut the list short.
 */
#include "RkMidiPort.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <RtMidi.h>
#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

namespace {

// ---- FluidSynth -------------------------------------------------------------------------------

// FluidSynth writes its errors to stderr by itself; ours go through Qt's log, and its chatter
// (warnings, information) is dropped.
void FluidLog(int ALevel, const char *AMessage, void *)
{
    qWarning("FluidSynth: %s", AMessage);
}

void InstallFluidLog()
{
    static std::once_flag Once;
    // The log functions belong to the whole library, not to one synthesizer, so setting them once
    // is enough. Open does it before creating anything, so that errors during creation already
    // reach Qt's log.
    std::call_once(Once, [] {
        fluid_set_log_function(FLUID_PANIC, FluidLog, nullptr);
        fluid_set_log_function(FLUID_ERR, FluidLog, nullptr);
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

bool StartsWith(const std::vector<uint8_t> &ABytes, std::initializer_list<uint8_t> APrefix)
{
    // The length is compared first; otherwise std::equal would read past the end of a short
    // message.
    return ABytes.size() >= APrefix.size() && std::equal(APrefix.begin(), APrefix.end(), ABytes.begin());
}

// Owns the three FluidSynth objects, which Open creates one after the other; whichever step fails,
// the destructor frees those that exist. With an audio driver, FluidSynth's own thread fetches the
// sound; without one, the caller fetches it through RenderFloat. The message methods use FSynth
// unchecked, so they need a successful Open.
class TFluidSynthPort : public TMidiOutPort_Synth
{
public:
    ~TFluidSynthPort() override
    {
        // The audio thread reads the synthesizer: it goes first.
        if (FDriver) delete_fluid_audio_driver(FDriver);
        if (FSynth) delete_fluid_synth(FSynth);
        // Goes last, because the driver and the synthesizer were both created from these settings.
        if (FSettings) delete_fluid_settings(FSettings);
    }

    int32_t Open(const TrecSynthSettings &ASettings)
    {
        InstallFluidLog();
        const QString SoundFont
            = ASettings.SoundFontPath.isEmpty() ? MidiOut_FindDefaultSoundFont() : ASettings.SoundFontPath;
        // A missing sound font counts as a missing device, since the synthesizer would have
        // nothing to play; TMidiOut turns this result into its message that there is no MIDI
        // output.
        if (SoundFont.isEmpty() || !QFileInfo(SoundFont).isFile()) return MidiResult_NoDevice;

        FSettings = new_fluid_settings();
        if (!FSettings) return MidiResult_Error;
        FSynth = new_fluid_synth(FSettings);
        if (!FSynth) return MidiResult_Error;
        // The final 1 makes FluidSynth assign the channels' presets anew, from the font just
        // loaded.
        if (fluid_synth_sfload(FSynth, QFile::encodeName(SoundFont).constData(), 1) == FLUID_FAILED)
            return MidiResult_NoDevice;
        // Remembered before a volume message can change it: LongMsg scales from this value each
        // time.
        FDefaultGain = fluid_synth_get_gain(FSynth);

        // Leaves FDriver null on purpose, which is what lets RenderFloat produce sound.
        if (ASettings.AudioDriver == QLatin1String("none")) return MidiResult_NoError;
        // The audio settings are read when the driver is created, so it is early enough to set
        // them here, after the synthesizer.
        if (!ASettings.AlsaDevice.isEmpty())
            fluid_settings_setstr(FSettings, "audio.alsa.device", ASettings.AlsaDevice.toUtf8().constData());
        QStringList Drivers;
        if (!ASettings.AudioDriver.isEmpty())
            Drivers << ASettings.AudioDriver;
        else {
            char *Default = nullptr;
            // FluidSynth hands out a copy of the string here, which has to be given back with
            // fluid_free.
            if (fluid_settings_dupstr(FSettings, "audio.driver", &Default) == FLUID_OK && Default) {
                Drivers << QString::fromUtf8(Default);
                fluid_free(Default);
            }
            // The library's default is tried first, then the others, none twice: a default of
            // "alsa" gives alsa, pipewire, pulseaudio, sdl2. A driver named in the settings gets
            // no such fallback.
            for (const char *Name : {"pipewire", "pulseaudio", "alsa", "sdl2"})
                if (!Drivers.contains(QLatin1String(Name))) Drivers << QLatin1String(Name);
        }
        for (const QString &Driver : Drivers) {
            if (fluid_settings_setstr(FSettings, "audio.driver", Driver.toUtf8().constData()) != FLUID_OK) continue;
            // Null means that this driver could not start, and the next name gets its turn. On
            // success the sound is running from here on.
            FDriver = new_fluid_audio_driver(FSettings, FSynth);
            if (FDriver) return MidiResult_NoError;
        }
        return MidiResult_NoDriver;
    }

    int32_t ShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2) override
    {
        const int Channel = AStatus & 0x0F;
        // FluidSynth answers "failed" for harmless cases (a note-off of a silent note): a short
        // message always counts as delivered.
        switch (AStatus & 0xF0) {
        case 0x80:
            // FluidSynth takes no release velocity, so the second data byte is dropped.
            fluid_synth_noteoff(FSynth, Channel, AData1);
            break;
        case 0x90:
            fluid_synth_noteon(FSynth, Channel, AData1, AData2);
            break;
        case 0xA0:
            fluid_synth_key_pressure(FSynth, Channel, AData1, AData2);
            break;
        case 0xB0:
            fluid_synth_cc(FSynth, Channel, AData1, AData2);
            break;
        case 0xC0:
            fluid_synth_program_change(FSynth, Channel, AData1);
            break;
        case 0xD0:
            fluid_synth_channel_pressure(FSynth, Channel, AData1);
            break;
        case 0xE0:
            // FluidSynth wants the unsigned 14-bit value with its centre at 8192: bytes 0 and 64
            // give 64 * 128 + 0 = 8192. TMidiOutStatus keeps the same position as 0.
            fluid_synth_pitch_bend(FSynth, Channel, AData2 * 128 + AData1);
            break;
        default:
            break;
        }
        return MidiResult_NoError;
    }

    // The system-mode messages reset the synthesizer and the master volume sets its gain; the rest
    // goes to FluidSynth's own system-exclusive handling, which ignores what it does not know.
    int32_t LongMsg(const std::vector<uint8_t> &ABytes) override
    {
        // The full frame from F0 to F7 is required; the size check comes first because front and
        // back need a byte to look at.
        if (ABytes.size() < 2 || ABytes.front() != 0xF0 || ABytes.back() != 0xF7) return MidiResult_Error;
        if (StartsWith(ABytes, {0xF0, 0x7E, 0x7F, 0x09, 0x01}) // General MIDI System On
            || StartsWith(ABytes, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00}) // XG System On
            || StartsWith(ABytes, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00})) // GS Reset
        {
            fluid_synth_system_reset(FSynth);
            return MidiResult_NoError;
        }
        if (ABytes.size() == 8 && StartsWith(ABytes, {0xF0, 0x7F, 0x7F, 0x04, 0x01})) // Master Volume
        {
            // The high 7 bits are in byte 6 and the low ones in byte 5. TMidiOut sends the low
            // half as 0, so its full volume 127 gives 127 * 128 and exactly the default gain.
            // Volume 64 gives 8192 / 16256, about 0.504 of it. Starting from FDefaultGain keeps
            // repeated messages from multiplying up.
            const int32_t Volume = ABytes[6] * 128 + ABytes[5];
            fluid_synth_set_gain(FSynth, FDefaultGain * float(Volume) / float(127 * 128));
            return MidiResult_NoError;
        }
        // FluidSynth expects the bytes without the F0 and F7 around them, hence one byte further
        // on and two fewer: a message of 9 bytes passes 7.
        fluid_synth_sysex(FSynth, reinterpret_cast<const char *>(ABytes.data()) + 1, int(ABytes.size()) - 2, nullptr,
            nullptr, nullptr, 0);
        return MidiResult_NoError;
    }

    std::vector<float> RenderFloat(int32_t AFrames) override
    {
        // FluidSynth writes both stereo sides, so the right one needs room too, although only the
        // left is returned. A negative frame count is taken as 0.
        std::vector<float> Left(std::max(AFrames, 0)), Right(Left.size());
        // While a driver runs, its thread does the rendering, so the caller gets silence of the
        // length asked for.
        if (FDriver || Left.empty()) return Left;
        fluid_synth_write_float(FSynth, int(Left.size()), Left.data(), 0, 1, Right.data(), 0, 1);
        return Left;
    }

    float GetGain() const override { return fluid_synth_get_gain(FSynth); }

private:
    fluid_settings_t *FSettings = nullptr;
    fluid_synth_t *FSynth = nullptr;
    fluid_audio_driver_t *FDriver = nullptr;
    float FDefaultGain = 0.2f;
};

// ---- ALSA sequencer ports through RtMidi --------------------------------------------------------

// RtMidi's error kinds as our results; the rest keep RtMidi's number above 1000.
int32_t ResultOfRtMidiError(const RtMidiError &AError)
{
    switch (AError.getType()) {
    case RtMidiError::DRIVER_ERROR:
        return MidiResult_NoDriver;
    case RtMidiError::NO_DEVICES_FOUND:
    case RtMidiError::INVALID_DEVICE:
    case RtMidiError::INVALID_PARAMETER:
        return MidiResult_BadDeviceID;
    // RtMidi's memory error, for example, is kind 5 and becomes 1005; TMidiOut shows that number
    // in its message when an open fails.
    default:
        return 1000 + int32_t(AError.getType());
    }
}

// Expects a client that is already connected and owns it, so destroying this object closes the
// connection.
class TAlsaPort : public TMidiOutPort
{
public:
    explicit TAlsaPort(std::unique_ptr<RtMidiOut> AOut)
        : FOut(std::move(AOut))
    {
    }

    int32_t ShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2) override
    {
        const uint8_t Bytes[3] = {AStatus, AData1, AData2};
        // Program change and channel pressure carry one data byte.
        const size_t Length = ((AStatus & 0xF0) == 0xC0 || (AStatus & 0xF0) == 0xD0) ? 2 : 3;
        return Send(Bytes, Length);
    }

    int32_t LongMsg(const std::vector<uint8_t> &ABytes) override { return Send(ABytes.data(), ABytes.size()); }

private:
    int32_t Send(const uint8_t *ABytes, size_t ALength)
    {
        // RtMidi reports a failed send by throwing; the callers of a port expect a number instead.
        try {
            FOut->sendMessage(ABytes, ALength);
            return MidiResult_NoError;
        } catch (const RtMidiError &E) {
            return ResultOfRtMidiError(E);
        }
    }

    std::unique_ptr<RtMidiOut> FOut;
};

// Returns null exactly when AResult is not MidiResult_NoError, so callers need to test only one of
// the two.
std::unique_ptr<RtMidiOut> NewAlsaClient(int32_t &AResult)
{
    // Without the sequencer device there is nothing to connect to (and ALSA would say so on
    // stderr at every try).
    if (!QFileInfo::exists(QStringLiteral("/dev/snd/seq"))) {
        AResult = MidiResult_NoDriver;
        return nullptr;
    }
    try {
        AResult = MidiResult_NoError;
        return std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Numbrix");
    } catch (const RtMidiError &E) {
        AResult = ResultOfRtMidiError(E);
        return nullptr;
    }
}

} // namespace

QString MidiOut_BuiltInSynthName()
{
    return QStringLiteral("FluidSynth");
}

QString MidiOut_FindDefaultSoundFont()
{
    // Tried in order, and the first regular file wins; a symbolic link counts when its target is
    // one. When none is there, the empty result makes the synthesizer's Open fail with
    // MidiResult_NoDevice.
    for (const char *Path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
             "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (QFileInfo(QString::fromLatin1(Path)).isFile()) return QString::fromLatin1(Path);
    return QString();
}

std::unique_ptr<TMidiOutPort_Synth> MidiOut_CreateSynth(const TrecSynthSettings &ASettings, int32_t &AResult)
{
    auto Port = std::make_unique<TFluidSynthPort>();
    AResult = Port->Open(ASettings);
    // Dropping the port here also frees whatever a partly completed Open had created.
    if (AResult != MidiResult_NoError) return nullptr;
    return Port;
}

TMidiOutDevices_System::TMidiOutDevices_System(const TrecSynthSettings &ASynthSettings)
    : FSynthSettings(ASynthSettings)
{
}

int32_t TMidiOutDevices_System::GetNumDevs()
{
    // Each call reads the ports afresh. The client is a temporary one that lives only for the
    // counting.
    FPortNames.clear();
    int32_t Result = MidiResult_NoError;
    std::unique_ptr<RtMidiOut> Client = NewAlsaClient(Result);
    if (!Client) return 0;
    try {
        const unsigned Count = Client->getPortCount();
        for (unsigned I = 0; I < Count; ++I) FPortNames << QString::fromStdString(Client->getPortName(I));
    } catch (const RtMidiError &) {
    }
    // The count is taken from the names collected, so the two agree even when an error ended the
    // loop early.
    return int32_t(FPortNames.size());
}

QString TMidiOutDevices_System::GetDevName(int32_t AID)
{
    if (AID == MidiOutID_BuiltInSynth) return MidiOut_BuiltInSynthName();
    // Knows only the names of the last GetNumDevs; before the first one each port name is empty.
    return AID >= 0 && AID < FPortNames.size() ? FPortNames[AID] : QString();
}

std::unique_ptr<TMidiOutPort> TMidiOutDevices_System::Open(int32_t AID, int32_t &AResult)
{
    // The built-in synthesizer does not touch the sequencer, so it opens on a system without ALSA
    // MIDI too.
    if (AID == MidiOutID_BuiltInSynth) return MidiOut_CreateSynth(FSynthSettings, AResult);
    std::unique_ptr<RtMidiOut> Client = NewAlsaClient(AResult);
    if (!Client) return nullptr;
    try {
        // Checked against the ports present now, not against the names read earlier, since devices
        // may have been unplugged in between.
        if (AID < 0 || unsigned(AID) >= Client->getPortCount()) {
            AResult = MidiResult_BadDeviceID;
            return nullptr;
        }
        Client->openPort(unsigned(AID), "Numbrix");
        AResult = MidiResult_NoError;
        // The connected client moves into the port, which keeps the connection open for as long as
        // it lives.
        return std::make_unique<TAlsaPort>(std::move(Client));
    } catch (const RtMidiError &E) {
        AResult = ResultOfRtMidiError(E);
        return nullptr;
    }
}

TMidiOutDevices &MidiOut_SystemDevices()
{
    // One object for all callers, built at the first call, so TMidiOut can hold a plain pointer to
    // it.
    static TMidiOutDevices_System Devices;
    return Devices;
}
