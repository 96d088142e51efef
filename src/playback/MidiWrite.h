#pragma once
// Writes the event buffer out as a Standard MIDI File: format 1, 480 ticks per quarter; the
// first track holds the meter, tempo and key events, then one track per channel that holds
// notes, named by the channel's instrument text. Times in ms become ticks at the buffer's
// initial tempo, since every note of the buffer is timed at that tempo.

#include <QByteArray>
#include <QString>

#include <cstdint>

class TMidiBuffer;

class TMidiWrite
{
public:
    static constexpr int32_t TicksPer4th = 480;

    TMidiWrite() = default;

    QString FileName; // the last file written
    TMidiBuffer *MidiBuffer = nullptr; // not owned

    // The whole file as bytes; empty without a buffer. The buffer must be up to date (Update).
    QByteArray GetFileBytes() const;
    // Writes the file atomically (a half-written file never replaces an old one); false when it
    // could not be written or there is no buffer.
    bool SaveToFile(const QString &AFileName);

    // A time in ms as ticks at the tempo given in quarters per minute.
    static int32_t GetTickFromTime(float ATime, float ATempo);
};
