// Playing the score into the event buffer: the walk in playing order with pickup, repeats and
// endings, grace notes and staccato, timed in quarter notes from the title block's meter and key.

#include "BufferTestSupport.h"

#include "MidiFile.h"
#include "MidiWrite.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4MidiFileReader.h"

namespace {

QString Song(const QString &AKeyAndMeter, const QString &AMelody)
{
    return QStringLiteral("// score\r.Options\r.Title\rTitle = {T}\rKeyAndMeters = {") + AKeyAndMeter
        + QStringLiteral("}\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
}

// The note-ons of channel 0 as "quarter:note" and, with bLengths, "quarter:note/length".
QString Played(TNbx4SimpleBuffer &B, bool bLengths = false, TMidiBuffer *AOut = nullptr)
{
    TMidiBuffer Local;
    TMidiBuffer &Buffer = AOut ? *AOut : Local;
    TrecNbx4Melody_PlayInfo Info;
    if (!B.Melody_MakeBuffer(Buffer, Info)) return QStringLiteral("(none)");
    Buffer.Update();
    const float Ms = Buffer.GetMsPer4th();
    const TMidiEventList &List = Buffer.TrackEvents.ChannelEvent[0];
    QStringList Notes;
    for (size_t i = 0; i < List.size(); ++i) {
        if (!List[i].IsNoteOn()) continue;
        QString S = QString::number(List[i].time / Ms, 'g', 4) + u':' + QString::number(List[i].Data[1]);
        if (bLengths)
            for (size_t j = i + 1; j < List.size(); ++j)
                if (List[j].IsNoteOff() && List[j].Data[1] == List[i].Data[1]) {
                    S += u'/' + QString::number((List[j].time + 5 - List[i].time) / Ms, 'g', 4);
                    break;
                }
        Notes << S;
    }
    return Notes.join(u' ');
}

QString PlayedMelody(const QString &AMelody, bool bLengths = false)
{
    const auto B = BuildScore(Song(QStringLiteral("1=C,4/4"), AMelody));
    return Played(*B, bLengths);
}

} // namespace

TEST_F(BufferTest, MelodyWalksInPlayingOrder)
{
    const struct
    {
        const char16_t *Melody;
        const char16_t *Expected;
    } Cases[] = {
        {u"1 2 3 4 | 5", u"0:60 1:62 2:64 3:65 4:67"},
        {u"1 | 2 3 4 5 |", u"3:60 4:62 5:64 6:65 7:67"}, // a pickup ends on the bar line
        {u"|: 1 2 3 4 :| 5", u"0:60 1:62 2:64 3:65 4:67"}, // a repeat without endings plays once
        {u"|: 1 1 1 1 |[1. 2 2 2 2 :|[2. 3 3 3 3 |]", u"0:60 1:60 2:60 3:60 4:62 5:62 6:62 7:62 8:60 9:60 10:60 11:60 12:64 13:64 14:64 15:64"},
        {u"1 0 3 4", u"0:60 2:64 3:65"}, // a rest takes its time
        {u"|: 1 1 1 1 |[1. 2 2 2 2 :|[2. 3 3 3 3 :|[3. 4 4 4 4 |]",
            u"0:60 1:60 2:60 3:60 4:62 5:62 6:62 7:62 8:60 9:60 10:60 11:60 12:64 13:64 14:64 15:64 "
            u"16:60 17:60 18:60 19:60 20:65 21:65 22:65 23:65"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(PlayedMelody(QString::fromUtf16(C.Melody)), QString::fromUtf16(C.Expected))
            << QString::fromUtf16(C.Melody).toStdString();
}

TEST_F(BufferTest, MelodyGraceNotesAndStaccato)
{
    EXPECT_EQ(PlayedMelody(u"{12}3- 0 0"_qs, true), u"0:60/0.25 0.25:62/0.25 0.5:64/1.5"_qs);
    EXPECT_EQ(PlayedMelody(u"{DunYin}1 2 3 4"_qs, true), u"0:60/0.5 1:62/1 2:64/1 3:65/1"_qs);
    // Three graces do not fit on an eighth: they stay silent and leave no hanging note.
    EXPECT_EQ(PlayedMelody(u"{123}1_ 2_ 3 4 5"_qs, true), u"0:60/0.5 0.5:62/0.5 1:64/1 2:65/1 3:67/1"_qs);
}

TEST_F(BufferTest, MelodyTiesAndASelectionInMidMeasure)
{
    EXPECT_EQ(PlayedMelody(u"1 2 3 (4 | 4) 5 6 7"_qs, true), u"0:60/1 1:62/1 2:64/1 3:65/2 5:67/1 6:69/1 7:71/1"_qs);

    // Playing the selection "3 4 | 5": the first note keeps its place in the measure.
    const auto B = BuildScore(Song(QStringLiteral("1=C,4/4"), QStringLiteral("1 2 3 4 | 5 6 7 1g")));
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create(2, 4));
    TrecNbx4Melody_PlayInfo Info;
    Info.PlayRange = mprSelection;
    TMidiBuffer Buffer;
    ASSERT_TRUE(B->Melody_MakeBuffer(Buffer, Info));
    Buffer.Update();
    QStringList Notes;
    for (const TMidiEventType &E : Buffer.TrackEvents.ChannelEvent[0])
        if (E.IsNoteOn()) Notes << QString::number(E.time / Buffer.GetMsPer4th(), 'g', 4) + u':' + QString::number(E.Data[1]);
    EXPECT_EQ(Notes.join(u' '), u"2:64 3:65 4:67"_qs);
}

TEST_F(BufferTest, MelodyOfRestsAndBarlinesOnlyIsNothing)
{
    EXPECT_EQ(PlayedMelody(u"0 0 | 0 0 |"_qs), u"(none)"_qs);
    EXPECT_EQ(PlayedMelody(u"0 1 2 3 | 4"_qs), u"1:60 2:62 3:64 4:65"_qs); // a leading rest keeps its beat
}

TEST_F(BufferTest, MelodyTakesKeyMeterAndTempoFromTheTitleBlock)
{
    const auto B = BuildScore(Song(QStringLiteral("1=D,3/4"), QStringLiteral("1 2 #4 | 4 5 6")));
    TMidiBuffer Buffer;
    EXPECT_EQ(Played(*B, false, &Buffer), u"0:62 1:64 2:68 3:67 4:69 5:71"_qs);
    EXPECT_EQ(Buffer.GetInitTact(), TTact::Initialize(3, 4));
    EXPECT_EQ(Buffer.GetInitTranspose(), 2);
}

TEST_F(BufferTest, MelodyOfASongWrittenAsAMidiFile)
{
    // A pickup, a repeat with two endings, key D and an accidental.
    const auto B = BuildScore(Song(QStringLiteral("1=D,2/4"),
        QStringLiteral("5 |: 1 2 | 3 #4 |[1. 5 6 :|[2. 5 1g |]")));
    TMidiBuffer Buffer;
    EXPECT_EQ(Played(*B, false, &Buffer),
        u"1:69 2:62 3:64 4:66 5:68 6:69 7:71 8:62 9:64 10:66 11:68 12:69 13:74"_qs);

    TMidiWrite Writer;
    Writer.MidiBuffer = &Buffer;
    const TReadMidiFile File = ReadMidiFileBytes(Writer.GetFileBytes());
    ASSERT_TRUE(File.Ok);
    ASSERT_EQ(File.Tracks.size(), 2u);
    QStringList Notes;
    for (const TReadMidiEvent &E : File.Tracks[1])
        if (E.IsNoteOn()) Notes << QString::number(E.Tick / 480.0, 'g', 4) + u':' + QString::number(E.Data[0]);
    EXPECT_EQ(Notes.join(u' '), u"1:69 2:62 3:64 4:66 5:68 6:69 7:71 8:62 9:64 10:66 11:68 12:69 13:74"_qs);
    bool bKey = false;
    for (const TReadMidiEvent &E : File.Tracks[0])
        if (E.Status == 0xFF && E.MetaType == 0x59) bKey = E.Data == std::vector<uint8_t>({2, 0});
    EXPECT_TRUE(bKey);
}
