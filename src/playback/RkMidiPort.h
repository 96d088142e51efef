#pragma once
// The MIDI outputs of the system behind TMidiOut: an opened output takes short messages and
// system-exclusive messages; the device list counts the outputs, names them and opens one by id.
// Id -1 is the built-in synthesizer (FluidSynth with a General MIDI soundfont); ids 0..n-1 are the
// ALSA sequencer ports of external synthesizers (through RtMidi). Tests put a recording output in
// their place.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// ---- Result codes -----------------------------------------------------------------------------

// The results of opening and sending, numbered as the multimedia MIDI results the user's messages
// quote. Any other number is an error code of the library underneath.
constexpr int32_t MidiResult_NoError = 0;
constexpr int32_t MidiResult_Error = 1;
constexpr int32_t MidiResult_BadDeviceID = 2;
constexpr int32_t MidiResult_Allocated = 4; // the output is in use by another program
constexpr int32_t MidiResult_InvalHandle = 5; // nothing is open
constexpr int32_t MidiResult_NoDriver = 6; // no audio output, or no ALSA sequencer
constexpr int32_t MidiResult_NoDevice = 68; // no output at all (the synthesizer has no soundfont)

// The id of the built-in synthesizer.
constexpr int32_t MidiOutID_BuiltInSynth = -1;

// ---- Outputs ----------------------------------------------------------------------------------

// One opened output. Sends are synchronous: the bytes are taken before the call returns.
class TMidiOutPort
{
public:
    virtual ~TMidiOutPort() = default;
    virtual int32_t ShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2) = 0;
    // A whole system-exclusive message, F0 ... F7.
    virtual int32_t LongMsg(const std::vector<uint8_t> &ABytes) = 0;
};

// The outputs of the system.
class TMidiOutDevices
{
public:
    virtual ~TMidiOutDevices() = default;
    // The number of external outputs (ids 0..n-1), counted when asked.
    virtual int32_t GetNumDevs() = 0;
    // The name of an output; id -1 names the built-in synthesizer.
    virtual QString GetDevName(int32_t AID) = 0;
    // Opens one output; on failure returns null with the reason in AResult.
    virtual std::unique_ptr<TMidiOutPort> Open(int32_t AID, int32_t &AResult) = 0;
};

// ---- The built-in synthesizer -----------------------------------------------------------------

// How the built-in synthesizer is made. An empty soundfont path takes the first General MIDI
// soundfont Debian installs (the default-GM link, then FluidR3_GM, then TimGM6mb). An empty audio
// driver takes FluidSynth's default and then the other desktop sound servers; "none" makes a
// synthesizer without audio output, whose sound is read with RenderFloat (tests do this).
struct TrecSynthSettings
{
    QString SoundFontPath;
    QString AudioDriver;
    // An ALSA device name for the "alsa" driver (empty: ALSA's default).
    QString AlsaDevice;
};

// The built-in synthesizer's name in device lists and messages.
QString MidiOut_BuiltInSynthName();
// The soundfont an empty path takes; empty when none is installed.
QString MidiOut_FindDefaultSoundFont();

// The built-in synthesizer as an output, with what tests read of it.
class TMidiOutPort_Synth : public TMidiOutPort
{
public:
    ~TMidiOutPort_Synth() override = default;
    // Renders AFrames frames of the left channel (only without audio driver; else nothing).
    virtual std::vector<float> RenderFloat(int32_t AFrames) = 0;
    virtual float GetGain() const = 0;
};

// Makes the built-in synthesizer; null with MidiResult_NoDevice when there is no soundfont, with
// MidiResult_NoDriver when no audio output opens.
std::unique_ptr<TMidiOutPort_Synth> MidiOut_CreateSynth(const TrecSynthSettings &ASettings, int32_t &AResult);

// ---- The system's outputs ---------------------------------------------------------------------

// The built-in synthesizer and the ALSA sequencer ports; without an ALSA sequencer (no
// /dev/snd/seq) there are no external outputs.
class TMidiOutDevices_System : public TMidiOutDevices
{
public:
    explicit TMidiOutDevices_System(const TrecSynthSettings &ASynthSettings = {});
    int32_t GetNumDevs() override;
    QString GetDevName(int32_t AID) override;
    std::unique_ptr<TMidiOutPort> Open(int32_t AID, int32_t &AResult) override;

private:
    TrecSynthSettings FSynthSettings;
    QStringList FPortNames; // read by GetNumDevs
};

// The one list of the system's outputs, for the program (GUI thread).
TMidiOutDevices &MidiOut_SystemDevices();
