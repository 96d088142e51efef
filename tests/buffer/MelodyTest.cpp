// Playing the score into the event buffer: the walk in playing order with pickup, repeats and
// endings, grace notes and staccato, timed in quarter notes from the title block's meter and key.

#include "BufferTestSupport.h"

#include "MidiFile.h"
#include "MidiWrite.h"
#include "MyUtils.Melody.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4FakeMidi.h"
#include "Nbx4MidiFileReader.h"
#include "RkMetronome.h"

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

// The program's melody player on a recording output and a clock set by hand, for one test.
struct TRecordingMelody
{
    TFakeTickClock Clock;
    TRecordingMidiDevices Devices;
    std::unique_ptr<TNbx4Melody> Melody;

    explicit TRecordingMelody(int32_t AOpenResult = MidiResult_NoError)
    {
        Devices.Clock = &Clock;
        Devices.OpenResult = AOpenResult;
        TrecNbx4MelodySetup Setup;
        Setup.Devices = &Devices;
        Setup.Clock = &Clock;
        Setup.Sleep = [](int32_t) {};
        Setup.bTimerDrivenByHand = true;
        Melody = std::make_unique<TNbx4Melody>(Setup);
        SetNbx4Melody(Melody.get());
        Melody_PlayInfo().SetToDefault();
        Devices.Log.Clear();
    }
    ~TRecordingMelody()
    {
        Melody_PlayInfo().SetToDefault();
        SetNbx4Melody(nullptr);
    }
    // Ticks the clock in steps of 5 ms while the player plays, for at most AMs.
    void Play(int64_t AMs)
    {
        const int64_t Start = Clock.Now;
        for (int64_t Ms = 0; Ms <= AMs && Melody->IsPlaying(); Ms += 5) {
            Clock.Now = Start + Ms;
            Melody->Metronome()->Tick();
        }
    }
    // The note-ons sent on channel 0 as "ms:note", the time counted from the start of the clock.
    QString NoteOns() const
    {
        QStringList Notes;
        const int64_t Start = TFakeTickClock().Now;
        for (const TRecordedMidiMsg &M : Devices.Log.Messages)
            if (M.Bytes.size() == 3 && M.Bytes[0] == 0x90)
                Notes << QString::number(M.Time - Start) + u':' + QString::number(M.Bytes[1]);
        return Notes.join(u' ');
    }
};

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

TEST_F(BufferTest, MelodyKeyChangeFromAnAttachedText)
{
    // "转{1=E}" on the second measure's first note: from there the digits are degrees of E.
    const auto B = BuildScore(Song(QStringLiteral("1=D,4/4"), QStringLiteral("1 2 3 4 | 1 2 #4 4"))
        + QStringLiteral(".Attachments\rText@1,5(0.00,-2.50) = Default, 转{1=E}\r"));
    ASSERT_EQ(B->Attach_GetCount(), 1);
    ASSERT_EQ(B->Attach_GetBasicIndex(0), 5); // barlines are not counted in the location
    EXPECT_EQ(Played(*B), u"0:62 1:64 2:66 3:67 4:64 5:66 6:70 7:70"_qs);
}

TEST_F(BufferTest, MelodyOfASongPlaysThroughThePlayer)
{
    TRecordingMelody Player;
    // A pickup, a repeat with two endings, key D and an accidental, at 120 quarters a minute.
    const auto B = BuildScore(Song(QStringLiteral("1=D,2/4"),
        QStringLiteral("5 |: 1 2 | 3 #4 |[1. 5 6 :|[2. 5 1g |]")));
    ASSERT_TRUE(B->Melody_MakeBufferAndPlay(true, 1.0f));
    EXPECT_TRUE(TNbx4SimpleBuffer::Melody_IsPlaying());
    Player.Play(10000);
    EXPECT_FALSE(TNbx4SimpleBuffer::Melody_IsPlaying());
    // The pickup's note at quarter 1; every later quarter 500 ms on; nothing sounds at the end.
    EXPECT_EQ(Player.NoteOns(),
        u"500:69 1000:62 1500:64 2000:66 2500:68 3000:69 3500:71 4000:62 4500:64 5000:66 5500:68 6000:69 6500:74"_qs);
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        for (int16_t N : MidiOutStatus().PlayingNotes[Channel]) EXPECT_EQ(N, -1);

    // The file written from the player's buffer holds the same notes.
    const TReadMidiFile File = ReadMidiFileBytes(Player.Melody->MidiWrite->GetFileBytes());
    ASSERT_TRUE(File.Ok);
    ASSERT_EQ(File.Tracks.size(), 2u);
    QStringList Notes;
    for (const TReadMidiEvent &E : File.Tracks[1])
        if (E.IsNoteOn()) Notes << QString::number(E.Tick * 500 / 480) + u':' + QString::number(E.Data[0]);
    EXPECT_EQ(Notes.join(u' '), Player.NoteOns());
}

TEST_F(BufferTest, MelodyStopsAndIsRefusedWithoutAnOutput)
{
    const auto B = BuildScore(Song(QStringLiteral("1=C,4/4"), QStringLiteral("1 2 3 4 | 5 6 7 1g")));
    {
        TRecordingMelody Player;
        Melody_PlayInfo().PlayRange = mprFromCaret;
        ASSERT_TRUE(B->Melody_MakeBufferAndPlay(false, 2.0f));
        EXPECT_EQ(Player.Melody->Metronome()->GetSpeedRatio(), 2.0f);
        EXPECT_TRUE(Player.Melody->Metronome()->GetMetronomeOn());
        Player.Play(300); // twice as fast: the second note has started
        EXPECT_EQ(Player.NoteOns(), u"0:60 250:62"_qs);
        B->BasicBufferIndexOfPlayingNote = 1;
        EXPECT_TRUE(B->Melody_SetPlayOn(false, false, 1.0f));
        EXPECT_FALSE(TNbx4SimpleBuffer::Melody_IsPlaying());
        EXPECT_EQ(B->BasicBufferIndexOfPlayingNote, -1);
        for (int32_t Channel = 0; Channel < 16; ++Channel)
            for (int16_t N : MidiOutStatus().PlayingNotes[Channel]) EXPECT_EQ(N, -1);
        // A buffer without notes does not start.
        Player.Melody->MidiBuffer->Clear();
        EXPECT_FALSE(B->Melody_SetPlayOn(true, false, 1.0f));
    }
    {
        TRecordingMelody Player(MidiResult_NoDevice);
        EXPECT_FALSE(B->Melody_MakeBufferAndPlay(false, 1.0f));
        EXPECT_TRUE(B->Melody_MakeBuffer()); // the buffer can still be filled (for a file)
        Player.Melody->UpdateBuffer();
        EXPECT_FALSE(B->Melody_SetPlayOn(true, false, 1.0f));
        EXPECT_FALSE(TNbx4SimpleBuffer::Melody_IsPlaying());
    }
    EXPECT_FALSE(B->Melody_MakeBufferAndPlay(false, 1.0f)); // no player at all
}

TEST_F(BufferTest, PlayingNoteScrollsItsSystemIntoView)
{
    const auto B = BuildScore(Song(QStringLiteral("1=C,4/4"), QStringLiteral("1 2 3 4 |$5 6 7 1g |")));
    ASSERT_EQ(B->Line_GetCount(), 2);
    Fakes.PageView.LayOutPages(1);
    B->BasicBufferIndexOfPlayingNote = 6; // the "5" of the second line
    EXPECT_FALSE(B->PlayingNote_ScrollToLeftTop()); // all in view
    EXPECT_TRUE(Fakes.PageView.ScrolledTo.empty());

    // Only the first line's height in view: the second line's top is scrolled to.
    const TGPRectF First = B->LineInfoArray[0].Bounds.Black;
    const TGPRectF Page = Fakes.PageView.PageRectArray[0];
    Fakes.PageView.VisibleRect = TGPRectF {Page.X, Page.Y + First.GetTop(), Page.Width, First.Height};
    EXPECT_TRUE(B->PlayingNote_ScrollToLeftTop());
    ASSERT_EQ(Fakes.PageView.ScrolledTo.size(), 1u);
    EXPECT_FLOAT_EQ(Fakes.PageView.ScrolledTo[0].Y, Page.Y + B->LineInfoArray[1].Bounds.Black.GetTop());
    EXPECT_FLOAT_EQ(Fakes.PageView.ScrolledTo[0].X, Page.X + B->Basic_GetSymbol(6)->Pos().X);

    B->BasicBufferIndexOfPlayingNote = 5; // the Return
    EXPECT_FALSE(B->PlayingNote_ScrollToLeftTop());
    B->BasicBufferIndexOfPlayingNote = -1;
    EXPECT_FALSE(B->PlayingNote_ScrollToLeftTop());
}
