// The MIDI file writer: the bytes written parse back into the buffer's music.

#include "MidiFile.h"
#include "MidiWrite.h"
#include "Nbx4MidiFileReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace MidiWriteTest_cpp {

namespace {
// Two channels at 90 quarters per minute in 3/4, key of D (transpose 2): a violin and a flute.
void FillTwoChannels(TMidiBuffer &ABuffer)
{
    TMidiBufferInitStatus Init;
    Init.Initialize(2, TTact::Initialize(3, 4), 90.0f, uint8_t(0));
    Init.Voices[1] = 73;
    ABuffer.InitBuffer(Init);
    ABuffer.AddNote(0, 62, 0, 100, 1.0f, 0.0f);
    ABuffer.AddNote(0, 66, 1, 100, 2.0f, 1.0f);
    ABuffer.AddNote(1, 74, 2, 90, 3.0f, 0.0f);
    ABuffer.AddTact(TTact::Initialize(6, 8), 3.0f);
    ABuffer.AddNote(1, 76, 3, 90, 0.5f, 3.0f);
    ABuffer.Update();
}

const TReadMidiEvent *FindMeta(const std::vector<TReadMidiEvent> &ATrack, uint8_t AType, int32_t ASkip = 0)
{
    for (const TReadMidiEvent &E : ATrack)
        if (E.Status == 0xFF && E.MetaType == AType && ASkip-- == 0) return &E;
    return nullptr;
}

// "tick:on|off:note" for each note event of a track.
std::vector<std::string> Notes(const std::vector<TReadMidiEvent> &ATrack)
{
    std::vector<std::string> Result;
    for (const TReadMidiEvent &E : ATrack)
        if (E.IsNoteOn() || E.IsNoteOff())
            Result.push_back(std::to_string(E.Tick) + (E.IsNoteOn() ? ":on:" : ":off:") + std::to_string(E.Data[0]));
    return Result;
}
} // namespace

TEST(MidiWriteTest, FileReadsBackAsTheBuffersMusic)
{
    TMidiBuffer Buffer;
    FillTwoChannels(Buffer);
    TMidiWrite Writer;
    Writer.MidiBuffer = &Buffer;
    const TReadMidiFile File = ReadMidiFileBytes(Writer.GetFileBytes());
    ASSERT_TRUE(File.Ok);
    EXPECT_TRUE(File.EveryTrackEnds);
    EXPECT_EQ(File.Format, 1);
    EXPECT_EQ(File.Division, 480);
    ASSERT_EQ(File.Tracks.size(), 3u); // the meta track and the two channels with notes

    // The first track: meter 3/4 then 6/8 at quarter 3, tempo 90, two sharps; no channel event.
    const auto &Meta = File.Tracks[0];
    const TReadMidiEvent *Tact = FindMeta(Meta, 0x58);
    ASSERT_TRUE(Tact);
    EXPECT_EQ(Tact->Tick, 0);
    EXPECT_EQ(Tact->Data, std::vector<uint8_t>({3, 2, 24, 8}));
    const TReadMidiEvent *Tact2 = FindMeta(Meta, 0x58, 1);
    ASSERT_TRUE(Tact2);
    EXPECT_EQ(Tact2->Tick, 3 * 480);
    EXPECT_EQ(Tact2->Data[0], 6);
    EXPECT_EQ(Tact2->Data[1], 3);
    const TReadMidiEvent *Tempo = FindMeta(Meta, 0x51);
    ASSERT_TRUE(Tempo);
    EXPECT_EQ((Tempo->Data[0] << 16) | (Tempo->Data[1] << 8) | Tempo->Data[2], 666667);
    const TReadMidiEvent *Key = FindMeta(Meta, 0x59);
    ASSERT_TRUE(Key);
    EXPECT_EQ(Key->Data, std::vector<uint8_t>({2, 0}));
    for (const TReadMidiEvent &E : Meta) EXPECT_EQ(E.Status, 0xFF);

    // Channel tracks: named by the instrument, the program, then the notes in ticks (a note-off
    // sits 5 ms before the note's end, under 4 ticks at 90).
    const TReadMidiEvent *Name0 = FindMeta(File.Tracks[1], 0x03);
    const TReadMidiEvent *Name1 = FindMeta(File.Tracks[2], 0x03);
    ASSERT_TRUE(Name0 && Name1);
    EXPECT_EQ(QString::fromStdString(Name0->Text()), Buffer.GetChannelInstrumentName(0));
    EXPECT_EQ(QString::fromStdString(Name1->Text()), Buffer.GetChannelInstrumentName(1));
    EXPECT_FALSE(Buffer.GetChannelInstrumentName(1).isEmpty());
    EXPECT_NE(Name0->Text(), Name1->Text());
    bool Program = false;
    for (const TReadMidiEvent &E : File.Tracks[2])
        if (E.Status == 0xC1) Program = E.Data == std::vector<uint8_t>({73});
    EXPECT_TRUE(Program);
    EXPECT_EQ(Notes(File.Tracks[1]),
        std::vector<std::string>({"0:on:62", "476:off:62", "480:on:66", "1436:off:66"}));
    EXPECT_EQ(Notes(File.Tracks[2]),
        std::vector<std::string>({"0:on:74", "1436:off:74", "1440:on:76", "1676:off:76"}));
    for (const TReadMidiEvent &E : File.Tracks[1])
        if (E.Status != 0xFF) {
            EXPECT_EQ(E.Status & 0x0F, 0);
        }
}

TEST(MidiWriteTest, WritesAtomicallyAndRefusesWithoutBuffer)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Path = Dir.filePath(QStringLiteral("song.mid"));
    TMidiWrite Writer;
    EXPECT_TRUE(Writer.GetFileBytes().isEmpty());
    EXPECT_FALSE(Writer.SaveToFile(Path));
    EXPECT_FALSE(QFile::exists(Path));

    TMidiBuffer Buffer;
    FillTwoChannels(Buffer);
    Writer.MidiBuffer = &Buffer;
    ASSERT_TRUE(Writer.SaveToFile(Path));
    EXPECT_EQ(Writer.FileName, Path);
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), Writer.GetFileBytes());
    File.close();

    // A folder that does not exist: false, and nothing is left behind.
    EXPECT_FALSE(Writer.SaveToFile(Dir.filePath(QStringLiteral("no/such/song.mid"))));
    EXPECT_EQ(Writer.FileName, Path);
}

TEST(MidiWriteTest, EmptyBufferAndUnwritableMeter)
{
    // No notes: only the meta track. A free meter (numerator 0) has no file event.
    TMidiBuffer Buffer;
    TMidiBufferInitStatus Init;
    Init.Initialize(0, TTact::Initialize(0, 4), 120.0f, uint8_t(0));
    Buffer.InitBuffer(Init);
    TMidiWrite Writer;
    Writer.MidiBuffer = &Buffer;
    const TReadMidiFile File = ReadMidiFileBytes(Writer.GetFileBytes());
    ASSERT_TRUE(File.Ok);
    ASSERT_EQ(File.Tracks.size(), 1u);
    EXPECT_FALSE(FindMeta(File.Tracks[0], 0x58));
    EXPECT_TRUE(FindMeta(File.Tracks[0], 0x51));
    EXPECT_TRUE(File.EveryTrackEnds);
}

TEST(MidiWriteTest, LongDeltaTimesUseSeveralBytes)
{
    // A note a long way in: delta times above 127 and 16383 ticks round-trip.
    TMidiBuffer Buffer;
    TMidiBufferInitStatus Init;
    Init.Initialize(0, TTact::Initialize(4, 4), 120.0f, uint8_t(0));
    Buffer.InitBuffer(Init);
    Buffer.AddNote(0, 60, 0, 100, 1.0f, 0.0f);
    Buffer.AddNote(0, 64, 1, 100, 1.0f, 400.0f);
    Buffer.Update();
    TMidiWrite Writer;
    Writer.MidiBuffer = &Buffer;
    const TReadMidiFile File = ReadMidiFileBytes(Writer.GetFileBytes());
    ASSERT_TRUE(File.Ok);
    ASSERT_EQ(File.Tracks.size(), 2u);
    EXPECT_EQ(Notes(File.Tracks[1]),
        std::vector<std::string>({"0:on:60", "475:off:60", "192000:on:64", "192475:off:64"}));
}

} // namespace MidiWriteTest_cpp
