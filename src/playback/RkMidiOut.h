#pragma once
// The one door to MIDI output: TMidiOut opens an output of the system, sends channel and
// system-exclusive messages, puts the synthesizer into a system mode and keeps, in the program's
// TMidiOutStatus, what it has sent, so that sounding notes can be silenced channel by channel.
// Beside it the small MIDI vocabulary of playback: system modes, the fixed output settings and the
// General MIDI voice names. GUI thread only.

#include "RkMidiPort.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// ---- Vocabulary -------------------------------------------------------------------------------

enum TMidiSystemMode : uint8_t
{
    msmWindows,
    msmGM,
    msmXG,
    msmGS
};

// Who sent a short message; it travels with the message and changes nothing here.
enum TSenderTypeOfPutShortMsg : uint8_t
{
    stpsmUser,
    stpsmPlayer,
    stpsmAutoAccomp,
    stpsmControl,
    stpsmMidiIn,
    stpsmMetronome
};

// The output settings, fixed when the program starts.
struct TrecMidiOutputSettings
{
    QString Tag = QStringLiteral("Lumetra Options");
    int8_t MidiOutDeviceID = MidiOutID_BuiltInSynth;
    uint8_t ChannelVolume_Main = 110; // channels 0 and 1
    uint8_t ChannelVolume_Second = 90; // channel 2
    uint8_t ChannelVolume_Accomp = 80; // channels 3, 4, 5, 6 and 9
    bool bMetronomeFirstNoteEveryBeat = false;

    // The volume a channel starts with: its group's, 100 for the channels of no group.
    uint8_t GetChannelVolume(int32_t AChannel) const;
};
const TrecMidiOutputSettings &MidiOutputSettings();

// The 128 General MIDI voice names, "<Chinese>  <English>", by program number.
const std::array<QString, 128> &GMVoiceNames();
// The Chinese part of a voice name (up to its first blank); empty outside 0..127.
QString GMVoiceShortName(int32_t AProgram);

// ---- What has been sent -----------------------------------------------------------------------

class TMidiOutStatus
{
public:
    static constexpr int32_t NoteSlotCount = 16;

    std::array<std::array<int16_t, NoteSlotCount>, 16> PlayingNotes; // -1 = free
    std::array<std::array<int16_t, 128>, 16> ControllerStatus; // -1 = unset; pan stored as value - 64
    std::array<int16_t, 16> ProgramStatus; // -1 = unset
    std::array<int32_t, 16> PitchWheelStatus; // centred on 0

    TMidiOutStatus() { Clear(); }
    void Clear();
    // Records one short message sent (also when no output is open).
    void OnMidiMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2);
    int32_t GetProgramNum(int32_t AChannel) const;
};
// The program's one status record.
TMidiOutStatus &MidiOutStatus();

// ---- The output -------------------------------------------------------------------------------

// A pause of the given milliseconds (the wait after a system-mode message); tests pass their own.
using TProcMidiSleep = std::function<void(int32_t AMilliseconds)>;

class TMidiOut
{
public:
    // Counts the outputs, reads their names and opens the output of the settings (the built-in
    // synthesizer) in General MIDI mode. Null devices take the system's, a null sleep a real one.
    explicit TMidiOut(TMidiOutDevices *ADevices = nullptr, TProcMidiSleep ASleep = nullptr);
    ~TMidiOut();
    TMidiOut(const TMidiOut &) = delete;
    TMidiOut &operator=(const TMidiOut &) = delete;

    // Empty after a successful open, else why opening failed (lines separated by "\r").
    QString MessageForOpenMidi;
    // The names of the outputs 0..n-1, read at creation.
    QStringList Caps;

    // Device
    void SetDevID(int32_t AID);
    void OpenDevice(int32_t AID);
    void Close();
    bool IsOpen() const { return FhMidiOut != nullptr; }
    TMidiOutPort *GetPort() const { return FhMidiOut.get(); }
    int32_t GetDevID() const { return FDevID; }
    int32_t GetDevsNum() const { return FDevsNum; }
    int32_t GetLastResult() const { return LastResult; }
    QString GetDevName(int32_t AID) const;
    // The names for a choice of output: the built-in synthesizer first, then outputs 0..n-1.
    QStringList GetDevNameList() const { return QStringList(MidiOut_BuiltInSynthName()) + Caps; }

    // Channel messages
    int32_t PutShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2, TSenderTypeOfPutShortMsg ASender = stpsmUser);
    void NoteOn(int32_t AChannel, int32_t ANote, int32_t AVelocity);
    void NoteOff(int32_t AChannel, int32_t ANote);
    void ChangeProgramNum(int32_t AChannel, int32_t AProgram);
    void Controller(int32_t AChannel, int32_t ANumber, int32_t AValue);
    void SetChannelVolume(int32_t AChannel, int32_t AValue) { Controller(AChannel, 7, AValue); }
    void ChannelAllSoundsOff(int32_t AChannel) { Controller(AChannel, 120, 0); }
    void ResetControllers(int32_t AChannel);
    void ResetChannelVolume(int32_t AChannel);
    void ResetControllers_AllChannel();
    void Reset();
    void MuteChannel(int32_t AChannel);
    int32_t GetChannelProgram(int32_t AChannel) const;
    void PutRPN(int32_t AChannel, int32_t AParamNum, int32_t AValue);

    // System-exclusive messages
    void PutLongMsg(const std::vector<uint8_t> &ABytes);
    void PutSysexWithString(const std::vector<uint8_t> &ABytes) { PutLongMsg(ABytes); }
    // An XG parameter change to device 0: F0 43 10 4C, the body, F7.
    void PutXGSysexWithString(const std::vector<uint8_t> &ABody);

    // Modes and totals
    void SetSystemMode(TMidiSystemMode AMode);
    TMidiSystemMode GetSystemMode() const { return FSystemMode; }
    void SetMidiTotalVolume(uint8_t AVolume);
    uint8_t GetMidiTotalVolume() const { return FMidiTotalVolume; }
    void SetTotalFineTune(int32_t ACents);
    int8_t GetTotalFineTune() const { return FTotalFineTune; }

private:
    void BuildOpenMessage();

    TMidiOutDevices *FDevices;
    TProcMidiSleep FSleep;
    std::unique_ptr<TMidiOutPort> FhMidiOut;
    int32_t FDevID = MidiOutID_BuiltInSynth;
    int32_t FDevsNum = 0;
    int32_t LastResult = MidiResult_NoError;
    TMidiSystemMode FSystemMode = msmGM;
    uint8_t FMidiTotalVolume = 127;
    int8_t FTotalFineTune = 0;
};
