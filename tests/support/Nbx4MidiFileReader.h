/*
 * Walks the bytes once with a single cursor that the big-endian and variable-length helpers move
 * forward together with the track loop. Each track collects its events in a list of its own, which
 * joins the result only when the whole track has been read. A failure returns early with the
 * tracks finished so far, so callers check Ok before they rely on the rest.
 */
#pragma once
// Reads a Standard MIDI File back for tests: the header and every event of every track with its
// absolute tick. Running status is understood; sysex events are skipped. A malformed file gives
// Ok false.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

struct TReadMidiEvent
{
    int32_t Tick = 0;
    uint8_t Status = 0; // 0xFF for a meta event
    uint8_t MetaType = 0;
    std::vector<uint8_t> Data; // channel: data bytes; meta: its data
    // A note-on with velocity 0 counts as a note-off, so the two tests never both hold for one
    // event.
    bool IsNoteOn() const { return (Status & 0xF0) == 0x90 && Data.size() == 2 && Data[1] > 0; }
    bool IsNoteOff() const
    {
        return (Status & 0xF0) == 0x80 || ((Status & 0xF0) == 0x90 && Data.size() == 2 && Data[1] == 0);
    }
    std::string Text() const { return std::string(Data.begin(), Data.end()); }
};

struct TReadMidiFile
{
    bool Ok = false;
    int32_t Format = -1;
    int32_t Division = 0;
    std::vector<std::vector<TReadMidiEvent>> Tracks;
    // Stays true when no track was completed, so it means something only together with Ok.
    bool EveryTrackEnds = true; // every track's last event is the end-of-track
};

inline TReadMidiFile ReadMidiFileBytes(const QByteArray &ABytes)
{
    TReadMidiFile File;
    const auto *P = reinterpret_cast<const uint8_t *>(ABytes.constData());
    const size_t Size = size_t(ABytes.size());
    size_t Pos = 0;
    // Too few bytes left gives false with the cursor unmoved. Bytes 01 E0 read as 480.
    auto Big = [&](int32_t ACount, uint32_t &AValue) {
        if (Pos + size_t(ACount) > Size) return false;
        AValue = 0;
        for (int32_t I = 0; I < ACount; ++I) AValue = (AValue << 8) | P[Pos++];
        return true;
    };
    // Seven bits per byte, high bit set on all but the last: 81 48 gives 1 * 128 + 72 = 200. A
    // fourth byte that still has the high bit set fails.
    auto VarLen = [&](size_t AEnd, uint32_t &AValue) {
        AValue = 0;
        for (int32_t I = 0; I < 4; ++I) {
            if (Pos >= AEnd) return false;
            const uint8_t B = P[Pos++];
            AValue = (AValue << 7) | (B & 0x7F);
            if (!(B & 0x80)) return true;
        }
        return false;
    };
    uint32_t Value = 0, Tracks = 0;
    // 14 bytes are the tag, the length and three 16-bit fields, so the unchecked header reads
    // below cannot run short.
    if (Size < 14 || ABytes.left(4) != "MThd") return File;
    Pos = 4;
    if (!Big(4, Value) || Value != 6) return File;
    Big(2, Value);
    File.Format = int32_t(Value);
    Big(2, Tracks);
    Big(2, Value);
    File.Division = int32_t(Value);
    for (uint32_t T = 0; T < Tracks; ++T) {
        if (Pos + 8 > Size || ABytes.mid(qsizetype(Pos), 4) != "MTrk") return File;
        Pos += 4;
        uint32_t Length = 0;
        Big(4, Length);
        const size_t End = Pos + Length;
        if (End > Size) return File;
        std::vector<TReadMidiEvent> Events;
        int32_t Tick = 0;
        uint8_t Running = 0;
        while (Pos < End) {
            uint32_t Delta = 0;
            if (!VarLen(End, Delta)) return File;
            Tick += int32_t(Delta);
            TReadMidiEvent Event;
            Event.Tick = Tick;
            uint8_t Status = P[Pos];
            // A byte without the high bit is already data and stays unread: after 90 3C 40, the
            // bytes 00 3E 40 give delta 0 and another 0x90 event with data 3E 40.
            if (Status & 0x80) ++Pos;
            else Status = Running;
            if (Status == 0xFF) {
                if (Pos >= End) return File;
                Event.Status = 0xFF;
                Event.MetaType = P[Pos++];
                uint32_t Len = 0;
                if (!VarLen(End, Len) || Pos + Len > End) return File;
                Event.Data.assign(P + Pos, P + Pos + Len);
                Pos += Len;
            } else if (Status == 0xF0 || Status == 0xF7) {
                uint32_t Len = 0;
                if (!VarLen(End, Len) || Pos + Len > End) return File;
                Pos += Len;
                // The delta is already in Tick, so later events keep their time.
                continue;
            } else if (Status & 0x80) {
                Running = Status;
                Event.Status = Status;
                const int32_t Count = (Status & 0xF0) == 0xC0 || (Status & 0xF0) == 0xD0 ? 1 : 2;
                if (Pos + size_t(Count) > End) return File;
                Event.Data.assign(P + Pos, P + Pos + Count);
                Pos += size_t(Count);
            } else {
                return File;
            }
            Events.push_back(Event);
        }
        if (Events.empty() || Events.back().Status != 0xFF || Events.back().MetaType != 0x2F)
            File.EveryTrackEnds = false;
        File.Tracks.push_back(std::move(Events));
    }
    // Bytes left over after the last declared track also make the file fail.
    File.Ok = Pos == Size;
    return File;
}
