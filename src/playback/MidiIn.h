#pragma once
// Notes played on a MIDI keyboard: the ALSA sequencer's input ports (through RtMidi) as a source of
// played notes (MyUtils.NoteInput.h). RtMidi calls back on its own thread; there each message is
// stamped with the steady clock and queued to the GUI thread, where a note-on reports a sound key
// down and a note-off (or a note-on of velocity 0) a sound key up, as a key of the numeric pad.

#include "MyUtils.NoteInput.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// A source of notes from MIDI messages. Receive may be called from any thread.
class TMidiInSource : public QObject, public TNbx4NoteInputSource
{
public:
    explicit TMidiInSource(QObject *AOwner = nullptr);

    bool GetEnabled() const override { return FEnabled; }
    void SetEnabled(bool AValue) override { FEnabled = AValue; }

    // One channel message played at a steady-clock millisecond, reported on the GUI thread.
    void Receive(uint8_t AStatus, uint8_t AData1, uint8_t AData2, int64_t AAtTick);

private:
    void Deliver(uint8_t AStatus, uint8_t AData1, uint8_t AData2, int64_t AAtTick);

    bool FEnabled = false;
};

// The input ports of the system.
class TMidiInDevices
{
public:
    virtual ~TMidiInDevices() = default;
    virtual QStringList GetPortNames() = 0;
    // Opens the port of that name; null with the reason in AError when it does not open.
    virtual std::unique_ptr<TMidiInSource> Open(const QString &AName, QString &AError) = 0;
};

// The ALSA sequencer's ports (none without an ALSA sequencer).
TMidiInDevices &MidiIn_SystemDevices();
// The ports the program's windows use: the system's unless tests put theirs (null: the system's).
TMidiInDevices &MidiInDevices();
void SetMidiInDevices(TMidiInDevices *ADevices);
