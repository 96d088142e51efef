#include "MidiWrite.h"

#include "MidiFile.h"

#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

void PutBigEndian(QByteArray &AOut, uint32_t AValue, int32_t ABytes)
{
    for (int32_t I = ABytes - 1; I >= 0; --I) AOut.append(char((AValue >> (8 * I)) & 0xFF));
}

// A variable-length quantity: seven bits a byte, high group first, the top bit on all but the last.
void PutVarLen(QByteArray &AOut, uint32_t AValue)
{
    uint8_t Groups[5];
    int32_t Count = 0;
    do {
        Groups[Count++] = uint8_t(AValue & 0x7F);
        AValue >>= 7;
    } while (AValue != 0);
    while (Count > 1) AOut.append(char(Groups[--Count] | 0x80));
    AOut.append(char(Groups[0]));
}

// One track's events as they are collected: a tick and the bytes after the delta time.
struct TTrackItem
{
    int32_t Tick = 0;
    QByteArray Bytes;
};

QByteArray MetaBytes(uint8_t AType, const QByteArray &AData)
{
    QByteArray Result;
    Result.append(char(0xFF));
    Result.append(char(AType));
    PutVarLen(Result, uint32_t(AData.size()));
    Result.append(AData);
    return Result;
}

// The meter as a file meta event; a meter the file cannot say (free meter, a denominator that is
// no power of two) gives no event.
bool TactMetaBytes(const TMidiEventType &AEvent, QByteArray &ABytes)
{
    const uint32_t FenZi = AEvent.Data[0], FenMu = AEvent.Data[1];
    if (FenZi == 0 || FenMu == 0 || !std::has_single_bit(FenMu)) return false;
    QByteArray Data;
    Data.append(char(FenZi));
    Data.append(char(std::countr_zero(FenMu)));
    Data.append(char(24)); // MIDI clocks per metronome click
    Data.append(char(8)); // 32nd notes per quarter
    ABytes = MetaBytes(0x58, Data);
    return true;
}

// The data bytes a channel message carries after its status.
int32_t ChannelDataCount(uint8_t AStatus)
{
    const uint8_t Kind = AStatus & 0xF0;
    return Kind == 0xC0 || Kind == 0xD0 ? 1 : 2;
}

QByteArray TrackChunk(std::vector<TTrackItem> AItems)
{
    std::stable_sort(
        AItems.begin(), AItems.end(), [](const TTrackItem &A, const TTrackItem &B) { return A.Tick < B.Tick; });
    QByteArray Body;
    int32_t Previous = 0;
    for (const TTrackItem &Item : AItems) {
        PutVarLen(Body, uint32_t(std::max(0, Item.Tick - Previous)));
        Previous = std::max(Previous, Item.Tick);
        Body.append(Item.Bytes);
    }
    PutVarLen(Body, 0);
    Body.append(MetaBytes(0x2F, QByteArray()));
    QByteArray Chunk("MTrk");
    PutBigEndian(Chunk, uint32_t(Body.size()), 4);
    Chunk.append(Body);
    return Chunk;
}

} // namespace

int32_t TMidiWrite::GetTickFromTime(float ATime, float ATempo)
{
    if (!(ATempo > 0) || !(ATime > 0)) return 0;
    return int32_t(std::lround(double(ATime) * ATempo * TicksPer4th / 60000.0));
}

QByteArray TMidiWrite::GetFileBytes() const
{
    if (!MidiBuffer) return QByteArray();
    const float Tempo = MidiBuffer->GetInitTempo();

    std::vector<QByteArray> Tracks;
    // The first track: meter, tempo and key.
    std::vector<TTrackItem> Meta;
    for (const TMidiEventType &Event : MidiBuffer->TrackEvents.MetaEvent) {
        TTrackItem Item;
        Item.Tick = GetTickFromTime(Event.time, Tempo);
        if (Event.EventType.Contains(metTACT)) {
            if (!TactMetaBytes(Event, Item.Bytes)) continue;
        } else if (Event.EventType.Contains(metTEMPO)) {
            Item.Bytes = MetaBytes(0x51, QByteArray(reinterpret_cast<const char *>(Event.Data.data()), 3));
        } else if (Event.EventType.Contains(metKEY)) {
            QByteArray Data;
            Data.append(char(Event.Data[0])); // sharps, negative for flats
            Data.append(char(0)); // major
            Item.Bytes = MetaBytes(0x59, Data);
        } else {
            continue;
        }
        Meta.push_back(Item);
    }
    Tracks.push_back(TrackChunk(std::move(Meta)));

    // One track for each channel that holds notes.
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        if (MidiBuffer->IsChannelEmpty(Channel)) continue;
        std::vector<TTrackItem> Items;
        Items.push_back({0, MetaBytes(0x03, MidiBuffer->GetChannelInstrumentName(Channel).toUtf8())});
        for (const TMidiEventType &Event : MidiBuffer->TrackEvents.ChannelEvent[Channel]) {
            if (!Event.IsChannelEvent() || Event.Data[0] < 0x80 || Event.Data[0] >= 0xF0) continue;
            TTrackItem Item;
            Item.Tick = GetTickFromTime(Event.time, Tempo);
            Item.Bytes.append(char(Event.Data[0]));
            for (int32_t I = 1; I <= ChannelDataCount(Event.Data[0]); ++I) Item.Bytes.append(char(Event.Data[I] & 0x7F));
            Items.push_back(Item);
        }
        Tracks.push_back(TrackChunk(std::move(Items)));
    }

    QByteArray Result("MThd");
    PutBigEndian(Result, 6, 4);
    PutBigEndian(Result, 1, 2); // format 1
    PutBigEndian(Result, uint32_t(Tracks.size()), 2);
    PutBigEndian(Result, TicksPer4th, 2);
    for (const QByteArray &Track : Tracks) Result.append(Track);
    return Result;
}

bool TMidiWrite::SaveToFile(const QString &AFileName)
{
    if (!MidiBuffer || AFileName.isEmpty()) return false;
    const QByteArray Bytes = GetFileBytes();
    QSaveFile File(AFileName);
    if (!File.open(QIODevice::WriteOnly)) return false;
    if (File.write(Bytes) != Bytes.size()) {
        File.cancelWriting();
        return false;
    }
    if (!File.commit()) return false;
    FileName = AFileName;
    return true;
}
