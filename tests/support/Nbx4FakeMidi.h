#pragma once
// Fakes for playback tests: a tick clock set by hand and MIDI outputs that record every message
// with the clock's time, or that fail to open with a given result.

#include "RkMidiPort.h"
#include "RkTimer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFakeTickClock : public TRkTickClock
{
public:
    int64_t Now = 1000; // any start: only differences count
    int64_t GetTickCount() const override { return Now; }
};

struct TRecordedMidiMsg
{
    int64_t Time = 0;
    std::vector<uint8_t> Bytes; // a short message as status, data 1, data 2; a sysex whole
};

// The log one recording output writes into; it outlives the output.
struct TMidiRecording
{
    std::vector<TRecordedMidiMsg> Messages;

    std::vector<std::vector<uint8_t>> Bytes() const
    {
        std::vector<std::vector<uint8_t>> Result;
        for (const TRecordedMidiMsg &M : Messages) Result.push_back(M.Bytes);
        return Result;
    }
    void Clear() { Messages.clear(); }
};

class TRecordingMidiPort : public TMidiOutPort
{
public:
    TRecordingMidiPort(TMidiRecording &ALog, const TRkTickClock *AClock)
        : FLog(ALog)
        , FClock(AClock)
    {
    }
    int32_t ShortMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2) override
    {
        FLog.Messages.push_back({Time(), {AStatus, AData1, AData2}});
        return MidiResult_NoError;
    }
    int32_t LongMsg(const std::vector<uint8_t> &ABytes) override
    {
        FLog.Messages.push_back({Time(), ABytes});
        return MidiResult_NoError;
    }

private:
    int64_t Time() const { return FClock ? FClock->GetTickCount() : 0; }
    TMidiRecording &FLog;
    const TRkTickClock *FClock;
};

// Outputs that open as recording ports, or fail with OpenResult when it is not 0.
class TRecordingMidiDevices : public TMidiOutDevices
{
public:
    TMidiRecording Log;
    const TRkTickClock *Clock = nullptr;
    int32_t OpenResult = MidiResult_NoError;
    QStringList Names = {QStringLiteral("Port A")};

    int32_t GetNumDevs() override { return int32_t(Names.size()); }
    QString GetDevName(int32_t AID) override
    {
        return AID == MidiOutID_BuiltInSynth ? MidiOut_BuiltInSynthName() : Names.value(AID);
    }
    std::unique_ptr<TMidiOutPort> Open(int32_t AID, int32_t &AResult) override
    {
        AResult = OpenResult;
        if (OpenResult != MidiResult_NoError) return nullptr;
        return std::make_unique<TRecordingMidiPort>(Log, Clock);
    }
};
