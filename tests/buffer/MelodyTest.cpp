// Playing the score into the event buffer: the walk in playing order with pickup, repeats and
// endings, grace notes and staccato, timed in quarter notes from the title block's meter and key.

#include "BufferTestSupport.h"

#include "MidiFile.h"
#include "MidiWrite.h"
#include "MyUtils.Melody.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4FakeMidi.h"
#include "Nbx4MidiFileReader.h"
#include "Nbx4RenderScore.h"
#include "Nbx4SystemScore.h"
#include "RkMetronome.h"

#include <QDir>

#include <deque>
#include <map>

namespace MelodyTest_cpp {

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
    QStringList Marks;

    explicit TRecordingMelody(int32_t AOpenResult = MidiResult_NoError)
    {
        Devices.Clock = &Clock;
        Devices.OpenResult = AOpenResult;
        TrecNbx4MelodySetup Setup;
        Setup.Devices = &Devices;
        Setup.Clock = &Clock;
        Setup.Sleep = [](int32_t) {};
        Setup.bTimerDrivenByHand = true;
        // The note-on reports that move the playing-note mark, as "ms:basic index".
        Setup.PostMessage = [this](int32_t AWParam, int32_t ALParam) {
            if (AWParam == 0 && ALParam != -2)
                Marks << QString::number(Clock.Now - TFakeTickClock().Now) + u':' + QString::number(ALParam);
        };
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

// ---- Scores of several parts ----------------------------------------------------------------------

namespace {

// The note-ons of every channel that has any, as "channel: quarter:note ...", channels joined by " | ".
QString PlayedParts(TNbx4SimpleBuffer &B, TrecNbx4Melody_PlayInfo &AInfo, TMidiBuffer *AOut = nullptr)
{
    TMidiBuffer Local;
    TMidiBuffer &Buffer = AOut ? *AOut : Local;
    if (!B.Melody_MakeBuffer(Buffer, AInfo)) return QStringLiteral("(none)");
    Buffer.Update();
    const float Ms = Buffer.GetMsPer4th();
    QStringList Channels;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        QStringList Notes;
        for (const TMidiEventType &E : Buffer.TrackEvents.ChannelEvent[Channel])
            if (E.IsNoteOn()) Notes << QString::number(E.time / Ms, 'g', 4) + u':' + QString::number(E.Data[1]);
        if (!Notes.isEmpty()) Channels << QString::number(Channel) + QStringLiteral(": ") + Notes.join(u' ');
    }
    return Channels.join(QStringLiteral(" | "));
}

QString PlayedParts(TNbx4SimpleBuffer &B, int32_t ASolo = -1)
{
    TrecNbx4Melody_PlayInfo Info;
    Info.PartIndexOfSolo = ASolo;
    return PlayedParts(B, Info);
}

} // namespace

TEST_F(BufferTest, MelodyPlaysEachPartOnItsChannelSystemAfterSystem)
{
    const struct
    {
        QStringList Lines;
        std::vector<std::pair<int32_t, int32_t>> Braces;
        const char16_t *Expected;
    } Cases[] = {
        // Two systems of two parts, then a line of its own: each system starts where the one before
        // ended, the single line on channel 0.
        {{u"1 2 3 4 | $"_qs, u"5 5 5 5 | $"_qs, u"2 2 2 2 | $"_qs, u"6 6 6 6 | $"_qs, u"1 1 1 1 | $"_qs},
            {{0, 1}, {2, 3}},
            u"0: 0:60 1:62 2:64 3:65 4:62 5:62 6:62 7:62 8:60 9:60 10:60 11:60 | "
            u"1: 0:67 1:67 2:67 3:67 4:69 5:69 6:69 7:69"},
        // Single lines before a system of two parts play first, on channel 0.
        {{u"1 1 1 1 | $"_qs, u"2 2 2 2 | $"_qs, u"3 3 3 3 | $"_qs}, {{1, 2}},
            u"0: 0:60 1:60 2:60 3:60 4:62 5:62 6:62 7:62 | 1: 4:64 5:64 6:64 7:64"},
        // Every part's pickup ends on the bar line.
        {{u"5 | 1 1 1 1 | $"_qs, u"3 | 5 5 5 5 | $"_qs}, {{0, 1}},
            u"0: 3:67 4:60 5:60 6:60 7:60 | 1: 3:64 4:67 5:67 6:67 7:67"},
        // A part shorter than the others: the next system starts after the longest.
        {{u"1 1 1 1 | 1 1 1 1 | $"_qs, u"5 5 5 5 | $"_qs, u"2 2 2 2 | $"_qs, u"6 6 6 6 | $"_qs}, {{0, 1}, {2, 3}},
            u"0: 0:60 1:60 2:60 3:60 4:60 5:60 6:60 7:60 8:62 9:62 10:62 11:62 | "
            u"1: 0:67 1:67 2:67 3:67 8:69 9:69 10:69 11:69"},
        // A score of several parts takes no repeats: the endings play one after the other.
        {{u"|: 1 1 1 1 |[1. 2 2 2 2 :|[2. 3 3 3 3 |] $"_qs, u"|: 5 5 5 5 |[1. 6 6 6 6 :|[2. 7 7 7 7 |] $"_qs},
            {{0, 1}},
            u"0: 0:60 1:60 2:60 3:60 4:62 5:62 6:62 7:62 8:64 9:64 10:64 11:64 | "
            u"1: 0:67 1:67 2:67 3:67 4:69 5:69 6:69 7:69 8:71 9:71 10:71 11:71"},
    };
    for (const auto &C : Cases) {
        const auto B = BuildWithBraces(C.Lines, C.Braces);
        ASSERT_TRUE(B->System_AnyIsMultiParts()) << C.Lines.join(u'/').toStdString();
        EXPECT_EQ(PlayedParts(*B), QString::fromUtf16(C.Expected)) << C.Lines.join(u'/').toStdString();
    }
}

TEST_F(BufferTest, MelodySoloPartOfThreeParts)
{
    const auto B = BuildWithBraces({u"1 1 1 1 | $"_qs, u"3 3 3 3 | $"_qs, u"5 5 5 5 | $"_qs}, {{0, 2}});
    ASSERT_EQ(B->System_GetPartsCount(0), 3);
    const QString All = u"0: 0:60 1:60 2:60 3:60 | 1: 0:64 1:64 2:64 3:64 | 2: 0:67 1:67 2:67 3:67"_qs;
    EXPECT_EQ(PlayedParts(*B), All);
    EXPECT_EQ(PlayedParts(*B, 1), u"1: 0:64 1:64 2:64 3:64"_qs); // only part 1's line
    EXPECT_EQ(PlayedParts(*B, 0), u"0: 0:60 1:60 2:60 3:60"_qs);
    EXPECT_EQ(PlayedParts(*B, 5), All); // a part the system lacks: every part plays

    // Rests only in every part: nothing to play.
    const auto Rests = BuildWithBraces({u"0 0 0 0 | $"_qs, u"0 0 0 0 | $"_qs}, {{0, 1}});
    EXPECT_EQ(PlayedParts(*Rests), u"(none)"_qs);
}

TEST_F(BufferTest, MelodyOfSeveralPartsFromTheCaretAndTheSelection)
{
    const auto B = BuildWithBraces(
        {u"1 1 1 1 | $"_qs, u"5 5 5 5 | $"_qs, u"2 2 2 2 | $"_qs, u"6 6 6 6 | $"_qs}, {{0, 1}, {2, 3}});
    ASSERT_EQ(B->System_GetCount(), 2);
    const QString Second = u"0: 0:62 1:62 2:62 3:62 | 1: 0:69 1:69 2:69 3:69"_qs;
    // A note selected in the second system's lower part: that whole system, from time 0; from the
    // caret there, the same.
    const int32_t Note = B->Line_GetFirstNote(3) + 1;
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create(Note, 1));
    TrecNbx4Melody_PlayInfo Info;
    Info.PlayRange = mprSelection;
    EXPECT_EQ(PlayedParts(*B, Info), Second);
    Info.PlayRange = mprFromCaret;
    EXPECT_EQ(PlayedParts(*B, Info), Second);
    Info.PlayRange = mprSelection;
    // A selection from the first system into the second plays both.
    B->InternalStatus.Selection
        = B->GetSelectionForBasicIndexRange(TRkRange::Create2(B->Line_GetFirstNote(1), B->Line_GetFirstNote(2)));
    EXPECT_EQ(PlayedParts(*B, Info),
        u"0: 0:60 1:60 2:60 3:60 4:62 5:62 6:62 7:62 | 1: 0:67 1:67 2:67 3:67 4:69 5:69 6:69 7:69"_qs);
}

TEST_F(BufferTest, MelodyRepeatAcrossTwoSystemsOfOnePart)
{
    // The repeat starts in the first line; its endings are in the second.
    const auto B = BuildWithBraces({u"|: 1 1 1 1 | $"_qs, u"5 5 5 5 |[1. 2 2 2 2 :|[2. 3 3 3 3 |] $"_qs}, {});
    ASSERT_EQ(B->System_GetCount(), 2);
    ASSERT_FALSE(B->System_AnyIsMultiParts());
    EXPECT_EQ(PlayedParts(*B),
        u"0: 0:60 1:60 2:60 3:60 4:67 5:67 6:67 7:67 8:62 9:62 10:62 11:62 "
        u"12:60 13:60 14:60 15:60 16:67 17:67 18:67 19:67 20:64 21:64 22:64 23:64"_qs);
}

TEST_F(BufferTest, MelodyOfThreePartsWrittenAsAMidiFile)
{
    const auto B = BuildWithBraces({u"1 2 | $"_qs, u"3 4 | $"_qs, u"5 6 | $"_qs}, {{0, 2}}, u"{1=C,2/4}"_qs);
    const auto TrackNotes = [](const std::vector<TReadMidiEvent> &ATrack) {
        QStringList Notes;
        for (const TReadMidiEvent &E : ATrack)
            if (E.IsNoteOn())
                Notes << QString::number(E.Status & 0x0F) + u'@' + QString::number(E.Tick / 480.0, 'g', 4) + u':'
                        + QString::number(E.Data[0]);
        return Notes.join(u' ');
    };
    TrecNbx4Melody_PlayInfo Info;
    Info.InitStatus.Voices[1] = 40; // the violin on part 1
    TMidiBuffer Buffer;
    ASSERT_NE(PlayedParts(*B, Info, &Buffer), u"(none)"_qs);
    TMidiWrite Writer;
    Writer.MidiBuffer = &Buffer;
    TReadMidiFile File = ReadMidiFileBytes(Writer.GetFileBytes());
    ASSERT_TRUE(File.Ok);
    EXPECT_EQ(File.Format, 1);
    ASSERT_EQ(File.Tracks.size(), 4u); // the meter, tempo and key, then one track per part
    EXPECT_EQ(TrackNotes(File.Tracks[1]), u"0@0:60 0@1:62"_qs);
    EXPECT_EQ(TrackNotes(File.Tracks[2]), u"1@0:64 1@1:65"_qs);
    EXPECT_EQ(TrackNotes(File.Tracks[3]), u"2@0:67 2@1:69"_qs);
    bool bViolin = false;
    for (const TReadMidiEvent &E : File.Tracks[2])
        if ((E.Status & 0xF0) == 0xC0) bViolin = E.Data == std::vector<uint8_t>({40});
    EXPECT_TRUE(bViolin);

    // Part 2 alone: one track of notes.
    Info.PartIndexOfSolo = 2;
    ASSERT_NE(PlayedParts(*B, Info, &Buffer), u"(none)"_qs);
    File = ReadMidiFileBytes(Writer.GetFileBytes());
    ASSERT_EQ(File.Tracks.size(), 2u);
    EXPECT_EQ(TrackNotes(File.Tracks[1]), u"2@0:67 2@1:69"_qs);
}

TEST_F(BufferTest, MelodyOfTwoPartsPlaysThroughThePlayer)
{
    TRecordingMelody Player;
    const auto B = BuildWithBraces({u"1 2 | $"_qs, u"5 6 | $"_qs}, {{0, 1}}, u"{1=C,2/4}"_qs);
    ASSERT_TRUE(B->Melody_MakeBufferAndPlay(true, 1.0f));
    Player.Play(10000);
    EXPECT_FALSE(TNbx4SimpleBuffer::Melody_IsPlaying());
    // At 120 quarters a minute: both parts together, each on its channel.
    QStringList Ons;
    const int64_t Start = TFakeTickClock().Now;
    for (const TRecordedMidiMsg &M : Player.Devices.Log.Messages)
        if (M.Bytes.size() == 3 && (M.Bytes[0] & 0xF0) == 0x90 && M.Bytes[2] > 0)
            Ons << QString::number(M.Bytes[0] & 0x0F) + u'@' + QString::number(M.Time - Start) + u':'
                    + QString::number(M.Bytes[1]);
    Ons.sort();
    EXPECT_EQ(Ons.join(u' '), u"0@0:60 0@500:62 1@0:67 1@500:69"_qs);
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        for (int16_t N : MidiOutStatus().PlayingNotes[Channel]) EXPECT_EQ(N, -1);
}

// ---- Tuplets, ornaments and the note-off of every note ---------------------------------------------

namespace {

// One note of the event buffer: its note-on and the note-off that ends it (-1 when none).
struct TPairedNote
{
    int32_t Channel = 0;
    int32_t Note = 0;
    float On = 0;
    float Off = -1;
};

// Pairs every note-on with the first later note-off of its channel and note that no earlier note-on
// took, over the events in playing order. A note-on left without a note-off, or a note-off without a
// sounding note, is listed in AFaults.
std::vector<TPairedNote> PairNotes(const TMidiBuffer &ABuffer, QStringList *AFaults = nullptr)
{
    std::vector<TPairedNote> Notes;
    for (int32_t Channel = 0; Channel < 16; ++Channel) {
        TMidiEventList List = ABuffer.TrackEvents.ChannelEvent[Channel];
        std::stable_sort(List.begin(), List.end(), MidiEvent_IsBefore);
        std::map<int32_t, std::deque<size_t>> Sounding;
        for (const TMidiEventType &E : List) {
            if (E.IsNoteOn()) {
                Sounding[E.Data[1]].push_back(Notes.size());
                Notes.push_back({Channel, E.Data[1], E.time, -1});
            } else if (E.IsNoteOff()) {
                std::deque<size_t> &Open = Sounding[E.Data[1]];
                if (Open.empty()) {
                    if (AFaults)
                        *AFaults << QStringLiteral("note-off %1/%2 at %3 ms without a note")
                                        .arg(Channel)
                                        .arg(E.Data[1])
                                        .arg(E.time);
                    continue;
                }
                Notes[Open.front()].Off = E.time;
                Open.pop_front();
            }
        }
    }
    if (AFaults)
        for (const TPairedNote &N : Notes)
            if (N.Off < 0)
                *AFaults
                    << QStringLiteral("note %1/%2 at %3 ms without a note-off").arg(N.Channel).arg(N.Note).arg(N.On);
    return Notes;
}

// Every channel's notes as "quarter:note/length" (the length up to the note-off, which comes 5 ms
// before the note's end), channels as "channel: ..." joined by " | ".
QString NotesInQuarters(const TMidiBuffer &ABuffer)
{
    const float Ms = ABuffer.GetMsPer4th();
    std::map<int32_t, QStringList> Channels;
    for (const TPairedNote &N : PairNotes(ABuffer))
        Channels[N.Channel] << QString::number(N.On / Ms, 'g', 4) + u':' + QString::number(N.Note) + u'/'
                + (N.Off < 0 ? QStringLiteral("-") : QString::number((N.Off + 5 - N.On) / Ms, 'g', 4));
    QStringList Result;
    for (const auto &[Channel, Notes] : Channels)
        Result << QString::number(Channel) + QStringLiteral(": ") + Notes.join(u' ');
    return Result.join(QStringLiteral(" | "));
}

// Every note as "channel@on-tick:note-off-tick", sorted: from the event buffer, its times taken to
// the file's 480 ticks a quarter, and from a file read back.
QStringList NotesInTicks(const TMidiBuffer &ABuffer)
{
    const float Ms = ABuffer.GetMsPer4th();
    const auto Tick = [Ms](float ATime) { return QString::number(std::lround(double(ATime) * 480.0 / Ms)); };
    QStringList Notes;
    for (const TPairedNote &N : PairNotes(ABuffer))
        Notes << QString::number(N.Channel) + u'@' + Tick(N.On) + u':' + QString::number(N.Note) + u'-' + Tick(N.Off);
    Notes.sort();
    return Notes;
}

QStringList NotesInTicks(const TReadMidiFile &AFile)
{
    QStringList Notes;
    for (const std::vector<TReadMidiEvent> &Track : AFile.Tracks) {
        std::map<std::pair<int32_t, int32_t>, std::deque<int32_t>> Sounding;
        for (const TReadMidiEvent &E : Track) {
            const std::pair<int32_t, int32_t> Key {E.Status & 0x0F, E.Data.empty() ? 0 : E.Data[0]};
            if (E.IsNoteOn())
                Sounding[Key].push_back(E.Tick);
            else if (E.IsNoteOff() && !Sounding[Key].empty()) {
                Notes << QString::number(Key.first) + u'@' + QString::number(Sounding[Key].front()) + u':'
                        + QString::number(Key.second) + u'-' + QString::number(E.Tick);
                Sounding[Key].pop_front();
            }
        }
    }
    Notes.sort();
    return Notes;
}

} // namespace

TEST_F(BufferTest, MelodyKeepsTimeThroughTuplets)
{
    const struct
    {
        const char *Name;
        QStringList Lines;
        std::vector<std::pair<int32_t, int32_t>> Braces;
        const char16_t *Meter;
        int32_t Caret; // play from the caret at this basic index; -1: the whole score
        const char16_t *Expected;
    } Cases[] = {
        {"triplet of eighths", {u"1 {(3}1_ 2_ 3_) 4 5 |"_qs}, {}, u"{1=C,4/4}", -1,
            u"0: 0:60/1 1:60/0.3333 1.333:62/0.3333 1.667:64/0.3333 2:65/1 3:67/1"},
        {"pickup of one triplet beat", {u"{(3}5_ 6_ 7_) | 1 2 | 3 |"_qs}, {}, u"{1=C,2/4}", -1,
            u"0: 1:67/0.3333 1.333:69/0.3333 1.667:71/0.3333 2:60/1 3:62/1 4:64/1"},
        {"quintuplet of sixteenths", {u"{(5}1__ 2__ 3__ 4__ 5__) 6 5 4 |"_qs}, {}, u"{1=C,4/4}", -1,
            u"0: 0:60/0.2 0.2:62/0.2 0.4:64/0.2 0.6:65/0.2 0.8:67/0.2 1:69/1 2:67/1 3:65/1"},
        {"tie across the end of a triplet", {u"1 {(3}1_ 2_ (3_) 3) 4 |"_qs}, {}, u"{1=C,4/4}", -1,
            u"0: 0:60/1 1:60/0.3333 1.333:62/0.3333 1.667:64/1.333 3:65/1"},
        {"grace note before a triplet note", {u"{(3}{5}1_ 2_ 3_) 4 5 6 |"_qs}, {}, u"{1=C,4/4}", -1,
            u"0: 0:67/0.125 0.125:60/0.2083 0.3333:62/0.3333 0.6667:64/0.3333 1:65/1 2:67/1 3:69/1"},
        {"chord and rest in a triplet", {u"{(3}[135]_ 0_ 5_) 4 5 6 |"_qs}, {}, u"{1=C,4/4}", -1,
            u"0: 0:60/0.3333 0:64/0.3333 0:67/0.3333 0.6667:67/0.3333 1:65/1 2:67/1 3:69/1"},
        {"from the caret after a triplet", {u"{(3}1_ 2_ 3_) 4 5 6 | 1 |"_qs}, {}, u"{1=C,4/4}", 3,
            u"0: 1:65/1 2:67/1 3:69/1 4:60/1"},
        {"triplet in a repeat with two endings", {u"|: {(3}1_ 2_ 3_) 4 5 6 |[1. 1 1 1 1 :|[2. 2 2 2 2 |]"_qs}, {},
            u"{1=C,4/4}", -1,
            u"0: 0:60/0.3333 0.3333:62/0.3333 0.6667:64/0.3333 1:65/1 2:67/1 3:69/1 4:60/1 5:60/1 6:60/1 7:60/1 "
            u"8:60/0.3333 8.333:62/0.3333 8.667:64/0.3333 9:65/1 10:67/1 11:69/1 12:62/1 13:62/1 14:62/1 15:62/1"},
        {"two parts, a triplet in one", {u"{(3}1_ 2_ 3_) 4 5 6 | 1 1 1 1 | $"_qs, u"5 5 5 5 | 5 5 5 5 | $"_qs},
            {{0, 1}}, u"{1=C,4/4}", -1,
            u"0: 0:60/0.3333 0.3333:62/0.3333 0.6667:64/0.3333 1:65/1 2:67/1 3:69/1 4:60/1 5:60/1 6:60/1 7:60/1 | "
            u"1: 0:67/1 1:67/1 2:67/1 3:67/1 4:67/1 5:67/1 6:67/1 7:67/1"},
        {"two parts, a triplet pickup in one",
            {u"{(3}5_ 6_ 7_) | 1 1 | $"_qs, u"5 | 3 3 | $"_qs, u"2 2 | $"_qs, u"6 6 | $"_qs}, {{0, 1}, {2, 3}},
            u"{1=C,2/4}", -1,
            u"0: 1:67/0.3333 1.333:69/0.3333 1.667:71/0.3333 2:60/1 3:60/1 4:62/1 5:62/1 | "
            u"1: 1:67/1 2:64/1 3:64/1 4:69/1 5:69/1"},
    };
    for (const auto &C : Cases) {
        const auto B = BuildWithBraces(C.Lines, C.Braces, QString::fromUtf16(C.Meter));
        ASSERT_EQ(B->System_AnyIsMultiParts(), !C.Braces.empty()) << C.Name;
        TrecNbx4Melody_PlayInfo Info;
        if (C.Caret >= 0) {
            Info.PlayRange = mprFromCaret;
            B->InternalStatus.Selection.InitializeToEmpty(C.Caret, false);
        }
        TMidiBuffer Buffer;
        ASSERT_TRUE(B->Melody_MakeBuffer(Buffer, Info)) << C.Name;
        Buffer.Update();
        EXPECT_EQ(NotesInQuarters(Buffer), QString::fromUtf16(C.Expected)) << C.Name;

        // The file written from the buffer holds the same notes to the tick.
        TMidiWrite Writer;
        Writer.MidiBuffer = &Buffer;
        const TReadMidiFile File = ReadMidiFileBytes(Writer.GetFileBytes());
        ASSERT_TRUE(File.Ok) << C.Name;
        EXPECT_EQ(NotesInTicks(File), NotesInTicks(Buffer)) << C.Name;
    }
}

TEST_F(BufferTest, MelodyMeterChangeAfterATripletComesOnTheBarLine)
{
    const auto B = BuildScore(Song(QStringLiteral("1=C,4/4"), QStringLiteral("{(3}1_ 2_ 3_) 4 5 6 | 3/4 1 2 3 |")));
    TMidiBuffer Buffer;
    EXPECT_EQ(Played(*B, false, &Buffer), u"0:60 0.3333:62 0.6667:64 1:65 2:67 3:69 4:60 5:62 6:64"_qs);
    QStringList Meters;
    for (const TMidiEventType &E : Buffer.TrackEvents.MetaEvent)
        if (E.EventType.Contains(metTACT))
            Meters << QString::number(E.time / Buffer.GetMsPer4th(), 'g', 4) + u':' + QString::number(E.Data[0]) + u'/'
                    + QString::number(E.Data[1]);
    EXPECT_EQ(Meters.join(u' '), u"0:4/4 4:3/4"_qs);
    // The play window counts measures on the clock from these meters: the 3/4 measure starts at 1.
    EXPECT_FLOAT_EQ(Buffer.GetMeasureAtTime(4 * Buffer.GetMsPer4th()), 1.0f);
}

TEST_F(BufferTest, MelodyEveryNoteOnHasItsNoteOff)
{
    const auto SongAt = [](const QString &ATempo, const QString &AMelody) {
        return QStringLiteral("// score\r.Options\r.Title\rTitle = {T}\rKeyAndMeters = {1=C,4/4}\rExpression = {")
            + ATempo + QStringLiteral("}\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r");
    };
    const struct
    {
        const char *Name;
        QString Text;
        bool bSubNotesApart; // the ornament's notes long enough to end before the next begins
    } Cases[] = {
        // Each sub-note of the mordent lasts a sixteenth's quarter: 31.25 ms at 120.
        {"mordent on a first sixteenth", SongAt(u"J=120"_qs, u"{BoYin}1__ 2__ 3__ 4__ 5 6 7 |"_qs), true},
        // A turn written as four grace notes on a quarter: an eighth of a quarter each, 31.25 ms at 240.
        {"turn on a first quarter", SongAt(u"J=240"_qs, u"{2312}1 2 3 4 |"_qs), true},
        // Sub-notes of under 8 ms: held for the shortest length, the first would still sound when its
        // key is struck again by the third.
        {"mordent on a thirty-second", SongAt(u"J=240"_qs, u"{BoYin}1___ 2___ 3___ 4___ 5 6 7 |"_qs), false},
    };
    for (const auto &C : Cases) {
        const auto B = BuildScore(C.Text);
        TMidiBuffer Buffer;
        TrecNbx4Melody_PlayInfo Info;
        ASSERT_TRUE(B->Melody_MakeBuffer(Buffer, Info)) << C.Name;
        Buffer.Update(); // as the player does before it plays
        QStringList Faults;
        const std::vector<TPairedNote> Notes = PairNotes(Buffer, &Faults);
        ASSERT_GE(Notes.size(), 7u) << C.Name;
        EXPECT_TRUE(Faults.isEmpty()) << C.Name << ": " << Faults.join(u'\n').toStdString();
        // The ornament's notes follow one another: each ends before the next begins.
        if (C.bSubNotesApart)
            for (size_t i = 0; i + 1 < 4; ++i) EXPECT_LE(Notes[i].Off, Notes[i + 1].On) << C.Name << " " << i;
        // A key struck again has ended before, and every note sounds.
        for (size_t i = 0; i < Notes.size(); ++i) {
            EXPECT_GT(Notes[i].Off, Notes[i].On) << C.Name << " " << i;
            for (size_t j = i + 1; j < Notes.size(); ++j)
                if (Notes[j].Channel == Notes[i].Channel && Notes[j].Note == Notes[i].Note && Notes[j].On > Notes[i].On)
                    EXPECT_LE(Notes[i].Off, Notes[j].On) << C.Name << " " << i << " " << j;
        }
    }

    // The same over every demonstration score.
    const QDir Demo(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/demo"));
    const QStringList Files = Demo.entryList({QStringLiteral("*.nbxabc")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(Files.isEmpty());
    for (const QString &Name : Files) {
        const auto B = Nbx4BuildScoreText(Nbx4ReadScoreFile(Demo.filePath(Name)));
        TMidiBuffer Buffer;
        TrecNbx4Melody_PlayInfo Info;
        ASSERT_TRUE(B->Melody_MakeBuffer(Buffer, Info)) << Name.toStdString();
        QStringList Faults;
        EXPECT_FALSE(PairNotes(Buffer, &Faults).empty()) << Name.toStdString();
        EXPECT_TRUE(Faults.isEmpty()) << Name.toStdString() << ": " << Faults.join(u'\n').toStdString();
    }
}

TEST_F(BufferTest, PlayingNoteMarkFollowsATriplet)
{
    TRecordingMelody Player;
    const auto B = BuildScore(Song(QStringLiteral("1=C,4/4"), QStringLiteral("1 {(3}1_ 2_ 3_) 4 5 |")));
    ASSERT_TRUE(B->Melody_MakeBufferAndPlay(true, 1.0f));
    Player.Play(10000);
    EXPECT_FALSE(TNbx4SimpleBuffer::Melody_IsPlaying());
    // At 120 a third of a quarter is 166.7 ms, and the clock ticks every 5 ms: each note of the
    // triplet is marked at the first tick at or after its start.
    EXPECT_EQ(Player.Marks.join(u' '), u"0:0 500:1 670:2 835:3 1000:4 1500:5"_qs);
    for (int32_t Channel = 0; Channel < 16; ++Channel)
        for (int16_t N : MidiOutStatus().PlayingNotes[Channel]) EXPECT_EQ(N, -1);
}

} // namespace MelodyTest_cpp
