// The read-only score queries: document statistics of small scores and of a two-part song with
// lyrics, attachments and a memo, the play window's song information, selection and screen
// rectangles through the page view, system indexes, line widths, play time, and the "none" answers
// for bad indexes, an empty score and a missing page view.

#include "BufferTestSupport.h"

#include "MyUtils.Melody.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Melody.PlayInfo.h"
#include "Nbx4.SimpleBuffer.Query.h"
#include "Nbx4FakeMidi.h"
#include "Nbx4SystemScore.h"

#include <QStringList>

namespace ScoreQueryTest_cpp {

namespace {

// A score under a title block: voice lines, lyric lines, .Attachments items and .Page items.
QString QueryScore(const QStringList &AVoice, const QStringList &AWords = {}, const QStringList &AAttachments = {},
    const QStringList &APage = {})
{
    // Sections are separated by bare carriage returns, and each head is written even when its list
    // is empty. Tests below depend on this title block: 3/4, J=72 and 1=D come back as the initial
    // meter, tempo and key in the song information, and the tempo fixes the expected play time.
    QString T = QStringLiteral(".Options\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,3/4}\r"
                               "Expression = {J=72}  中速\r.Voice\r");
    for (const QString &L : AVoice) T += L + u'\r';
    T += QStringLiteral(".Words\r");
    for (const QString &L : AWords) T += L + u'\r';
    T += QStringLiteral(".Attachments\r");
    for (const QString &L : AAttachments) T += L + u'\r';
    // The .Page head is left out when there are no page items, unlike .Words and .Attachments,
    // which are written with nothing under them.
    if (!APage.isEmpty()) {
        T += QStringLiteral(".Page\r");
        for (const QString &L : APage) T += L + u'\r';
    }
    return T;
}

// The program's melody player on a recording output, for one test.
struct TQueryMelody
{
    // Clock and Devices must stay declared before Melody. Its setup holds plain pointers to both,
    // and members are destroyed in reverse order, so the player goes first.
    TFakeTickClock Clock;
    TRecordingMidiDevices Devices;
    std::unique_ptr<TNbx4Melody> Melody;

    TQueryMelody()
    {
        Devices.Clock = &Clock;
        TrecNbx4MelodySetup Setup;
        Setup.Devices = &Devices;
        Setup.Clock = &Clock;
        // Sleeping does nothing and the timer is driven by hand, so no test waits in real time.
        Setup.Sleep = [](int32_t) {};
        Setup.bTimerDrivenByHand = true;
        Melody = std::make_unique<TNbx4Melody>(Setup);
        // Only a plain pointer is registered here; Melody keeps the ownership. The registration
        // must therefore not outlast this object.
        SetNbx4Melody(Melody.get());
        Melody_PlayInfo().SetToDefault();
    }
    ~TQueryMelody()
    {
        // The destructor body runs before the members are destroyed, so the play settings are
        // reset and the player is unregistered while it still exists. Without this, later tests
        // would find a dangling player.
        Melody_PlayInfo().SetToDefault();
        SetNbx4Melody(nullptr);
    }
};

// Each line makes 9 basic symbols: 6 notes, 2 barlines and the Return from $. The lines therefore
// start at basic indexes 0, 9, 18 and 27, and the indexes used on the song below rest on this.
const QStringList SongVoice = {u"1 2 3 | 5 6 5 | $"_qs, u"3 2 1 | 2 3 1 | $"_qs, u"5 5 6 | 3 2 1 | $"_qs,
    u"1 1 2 | 3 2 1 | $"_qs};
const QStringList SongWords = {u"W1@1,1: 月 亮 出 来 亮 汪 汪"_qs};
const QStringList SongAttachments = {u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True"_qs,
    u"Extend@2,1(0.00,-2.50) = {{\\xF0D4}}"_qs, u"Extend@4,1(0.00,-2.50) = {{\\xF0D4}}"_qs};
const QStringList SongPage = {u"Memo@1,140,3 = 0, Memo1, AlignCenter, True, 山村的早晨"_qs};

// The song: four lines joined two by two into systems of two parts by square brackets.
std::unique_ptr<TNbx4SimpleBuffer> BuildSong()
{
    // The song is built twice because BraceItem needs a finished buffer to work from. This first
    // build has no braces and serves only to write the two items for the second.
    const auto Plain = BuildScore(QueryScore(SongVoice, SongWords, SongAttachments, SongPage));
    QStringList Items = SongAttachments;
    Items << BraceItem(*Plain, 0, 1) << BraceItem(*Plain, 18, 3);
    return BuildScore(QueryScore(SongVoice, SongWords, Items, SongPage));
}

} // namespace

TEST_F(BufferTest, StatisticsCountSymbolsByKind)
{
    const struct
    {
        const char16_t *Voice;
        QStringList Attachments;
        // The values in each row follow this order. Attachments_ is the expected count, with the
        // underscore keeping it apart from the list of items above. In the third row it is 3: two
        // extension glyphs and one temporary voice, whose own melody {1 2 3} leaves the note count
        // at 6.
        int32_t Notes, Barlines, Returns, Meters, Attachments_, Extend, Branch, Text;
    } Cases[] = {
        {u"", {}, 0, 0, 0, 0, 0, 0, 0, 0},
        {u"1 2 3 | 4/4 5 6 7 1 | $", {}, 7, 2, 1, 1, 0, 0, 0, 0},
        // Extension glyphs count under the lyric counter of the attachments.
        {u"1 2 3 | 5 6 5 |",
            {u"Extend@1,1(0.00,-2.50) = {{\\xF0D4}}"_qs, u"Extend@2,1(0.00,-2.50) = {{\\xF0D4}}"_qs,
                u"Branch@1,1(0.00,-2.70) = True, 3, 4, 0, {1 2 3}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True"_qs},
            6, 2, 0, 0, 3, 2, 1, 0},
        {u"1 2 3 |", {u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}"_qs, u"Text@1,2(0.00,-2.50) = AttachText1, {cnn:A}"_qs},
            3, 1, 0, 0, 2, 0, 0, 2},
    };
    for (const auto &K : Cases) {
        SCOPED_TRACE(QString::fromUtf16(K.Voice).toStdString());
        const auto B = BuildScore(QueryScore({QString::fromUtf16(K.Voice)}, {}, K.Attachments));
        TNbx4DocInfo I;
        // A stale value is planted so that GetDocInfo has to overwrite it. The empty row would
        // otherwise pass with a count that was never written.
        I.BasicSymbolCount_Note = 99;
        B->GetDocInfo(I);
        EXPECT_EQ(I.BasicSymbolCount_Note, K.Notes);
        EXPECT_EQ(I.BasicSymbolCount_Barline, K.Barlines);
        EXPECT_EQ(I.BasicSymbolCount_Return, K.Returns);
        // Only a meter written in the voice counts: the 4/4 of the second row gives 1, while the
        // 3/4 of the title block leaves the other rows at 0.
        EXPECT_EQ(I.BasicSymbolCount_Meter, K.Meters);
        // Every temporary voice of the fixture is made a symbol and counted.
        EXPECT_EQ(I.AttachSymbolCount_Attachments, K.Attachments_);
        EXPECT_EQ(I.AttachmentsSymbolCount_Lyric, K.Extend);
        EXPECT_EQ(I.AttachmentsSymbolCount_Branch, K.Branch);
        EXPECT_EQ(I.AttachmentsSymbolCount_Text, K.Text);
        EXPECT_EQ(I.SymbolCount_Basic, B->Basic_GetCount());
        // The total is the sum of the three symbol arrays: basic, attached and page symbols.
        EXPECT_EQ(I.SymbolCount_Total, B->Basic_GetCount() + B->Attach_GetCount() + B->PageBuffer_GetCount());
    }
}

TEST_F(BufferTest, StatisticsAndSongInformationOfATwoPartSong)
{
    const auto B = BuildSong();
    // These two must hold before anything else is worth checking: if the braces did not join the
    // lines, all the system figures below would be wrong as well.
    ASSERT_EQ(B->GetLinesCount(), 4);
    ASSERT_EQ(B->GetSystemLineCount(), 2);

    TNbx4DocInfo I;
    B->GetDocInfo(I);
    // Hand counts: 4 lines of 6 notes, 2 barlines and a Return; 7 syllables; a chord name, two
    // extension glyphs and two braces; one memo.
    const struct
    {
        const char *Name;
        // The totals can be checked against the parts: 4 * 9 = 36 basic symbols, 7 syllables + 5
        // attachments = 12 attached ones, and 36 + 12 + 1 memo = 49. Lines hold 2 measures each,
        // so there are 8 in all but 4 by system, since the two parts of a system share their
        // measures.
        int32_t Got, Want;
    } Rows[] = {
        {"PageCount", I.PageCount, 1},
        {"LineCount", I.LineCount, 4},
        {"MeasureCount", I.MeasureCount, 8},
        {"System_PartCount", I.System_PartCount, 2},
        {"System_LineCount", I.System_LineCount, 2},
        {"System_MeasureCount", I.System_MeasureCount, 4},
        {"SymbolCount_Basic", I.SymbolCount_Basic, 36},
        {"SymbolCount_Attach", I.SymbolCount_Attach, 12},
        {"SymbolCount_Page", I.SymbolCount_Page, 1},
        {"SymbolCount_Total", I.SymbolCount_Total, 49},
        {"BasicSymbolCount_Note", I.BasicSymbolCount_Note, 24},
        {"BasicSymbolCount_Barline", I.BasicSymbolCount_Barline, 8},
        {"BasicSymbolCount_Return", I.BasicSymbolCount_Return, 4},
        {"AttachSymbolCount_Lyric", I.AttachSymbolCount_Lyric, 7},
        {"AttachSymbolCount_Arc", I.AttachSymbolCount_Arc, 0},
        {"AttachSymbolCount_Attachments", I.AttachSymbolCount_Attachments, 5},
        {"AttachmentsSymbolCount_Text", I.AttachmentsSymbolCount_Text, 1},
        {"AttachmentsSymbolCount_Lyric", I.AttachmentsSymbolCount_Lyric, 2},
        {"AttachmentsSymbolCount_Brace", I.AttachmentsSymbolCount_Brace, 2},
        {"PageSymbolCount_Memo", I.PageSymbolCount_Memo, 1},
    };
    // EXPECT lets the loop go on after a mismatch, and the name tells which count was wrong.
    for (const auto &R : Rows) EXPECT_EQ(R.Got, R.Want) << R.Name;

    EXPECT_TRUE(B->IsMultiParts());
    EXPECT_FALSE(B->IsSinglePart());
    EXPECT_EQ(B->GetSystemLineIndexFromLineIndex(1), 0);
    // Basic index 20 lies in the third line (18 to 26), which is the first line of the second
    // system.
    EXPECT_EQ(B->GetSystemLineIndexFromBasicIndex(20), 1);
    EXPECT_EQ(B->GetSystemLineIndexRangeFromBasicIndexRange(TRkRange::Create2(2, 20)), TRkRange::Create2(0, 1));
    EXPECT_EQ(B->GetTitleText(), u"小河淌水"_qs);

    // Without a player the total time is 0; the rest comes from the score.
    Nbx4SongInfo().NoteCount = -5;
    // GetSongInfo returns nothing here but fills the shared record behind Nbx4SongInfo(). The -5
    // planted in it must be replaced by the 24 counted notes.
    B->GetSongInfo();
    const TrecNbx4SongInfo &S = Nbx4SongInfo();
    EXPECT_EQ(S.SystemLineCount, 2);
    // Largest and smallest part count agree because both systems have two lines.
    EXPECT_EQ(S.MaxPartCount, 2);
    EXPECT_EQ(S.MinPartCount, 2);
    EXPECT_EQ(S.NoteCount, 24);
    EXPECT_EQ(S.MeasureCount, 8);
    EXPECT_EQ(S.SystemMeasureCount, 4);
    EXPECT_TRUE(S.InitMeter.Equal(TrecNbx4Meter::Create(3, 4)));
    EXPECT_EQ(S.InitTempo, 72);
    EXPECT_EQ(S.InitKey, 2);
    EXPECT_FLOAT_EQ(S.TotalTime, 0.0f);
}

TEST_F(BufferTest, TotalTimeAndDurationOfASinglePartScore)
{
    // The player has to be registered before the time queries; a score asked without one answers
    // 0.
    TQueryMelody Player;
    // Six quarters at 72 a minute.
    const auto B = BuildScore(QueryScore({u"1 2 3 | 5 6_ 5_ 5 |"_qs}));
    EXPECT_FALSE(B->IsMultiParts());
    EXPECT_TRUE(B->IsSinglePart());
    // Three quarters in the first measure and 1 + 0.5 + 0.5 + 1 in the second make 6 beats, so 6 *
    // 60 / 72 = 5 seconds.
    EXPECT_NEAR(B->GetTotalTime(), 6 * 60.0f / 72.0f, 0.05f);
    // Symbols 0 to 8 are the whole score of 6 quarters, and 0 to 3 the first measure with its
    // barline, 3 quarters. Comparing ratios keeps the test free of the unit of duration.
    EXPECT_FLOAT_EQ(B->GetTotalDuration(TRkRange::Create2(0, 8)), B->GetTotalDuration(TRkRange::Create2(0, 3)) * 2.0f);
    // Symbols 4 to 6 are a quarter and two eighths, twice the single quarter at index 0.
    EXPECT_FLOAT_EQ(B->GetTotalDuration(TRkRange::Create2(4, 6)), B->GetTotalDuration(TRkRange::Create2(0, 0)) * 2.0f);
    B->GetSongInfo();
    EXPECT_NEAR(Nbx4SongInfo().TotalTime, 5.0f, 0.05f);
}

TEST_F(BufferTest, ASelectionOverThreeLinesGivesThreeRectangles)
{
    const auto B = BuildScore(QueryScore({u"1 2 3 | 5 6 5 | $"_qs, u"3 2 1 | 2 3 1 | $"_qs, u"5 5 6 | 3 2 1 | $"_qs}));
    ASSERT_EQ(B->GetLinesCount(), 3);
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create2(4, 20));
    std::vector<TrecNbx4RectAtPage> Rects;
    B->GetSelectionRectArray(Rects);
    // This has to be an ASSERT, since the checks below index Rects up to 2.
    ASSERT_EQ(Rects.size(), 3u);
    // The middle rectangle spans its line from the caret before the first symbol to the caret after the last.
    const TRkRange Middle = B->Line_GetBasicIndexRange(1);
    TrecNbx4CaretPos_Index L, R;
    L.Initialize(Middle.StartIndex, false);
    R.Initialize(Middle.GetEndIndex(), true);
    TrecNbx4CaretPos_PtAndSize LBox, RBox;
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(L, LBox));
    ASSERT_TRUE(B->ConvertCaretInfo_IndexToPosAndSize(R, RBox));
    EXPECT_FLOAT_EQ(Rects[1].Rect.X, LBox.PtLT.PosAtPage.X);
    EXPECT_FLOAT_EQ(Rects[1].Rect.GetRight(), RBox.PtLT.PosAtPage.X);
    // The first starts at the selection, right of the line's start.
    EXPECT_GT(Rects[0].Rect.X, Rects[1].Rect.X);
    EXPECT_LT(Rects[0].Rect.Y, Rects[1].Rect.Y);
    EXPECT_LT(Rects[1].Rect.Y, Rects[2].Rect.Y);

    // Rects still holds the three rectangles from before, so this also checks that the query
    // clears the vector for an empty selection.
    B->InternalStatus.Selection.InitializeToEmpty(4, false);
    B->GetSelectionRectArray(Rects);
    EXPECT_TRUE(Rects.empty());
}

TEST_F(BufferTest, SymbolsOnScreenAndUnderTheDevicePointThroughThePageView)
{
    const auto B = BuildScore(QueryScore({u"1 2 3 | 5 6 5 |"_qs}));
    Fakes.PageView.LayOutPages(1, 210.0f, 297.0f, 10.0f);
    // The offset is not zero and differs between the axes, so that dropping it or swapping the
    // axes can show in the result.
    Fakes.PageView.ScreenOffset = QPoint(100, 50);
    TNbx4Symbol *Two = B->Basic_GetSymbol(1);
    const QRect Screen = B->GetSymbolRect_Screen(Two);
    const TGPRectF Box = Two->BoundsWithPos();
    EXPECT_EQ(Screen.topLeft(), Fakes.PageView.PagePosToScreenPos(0, Box.GetLocation()));
    // Box is in millimetres and the screen rectangle in whole pixels, so rounding at its edges
    // needs a tolerance of more than one pixel.
    EXPECT_NEAR(Screen.width(), Box.Width * Fakes.PageView.PixelsPerMillimetre, 1.5);

    bool bExactly = false;
    // The point is set 0.3 to the right of the symbol's position, to hit the second symbol rather
    // than the border with its neighbour.
    const QPoint Device
        = Fakes.PageView.PagePosToDevicePos(TrecNbx4PagePos::Create(0, TGPPointF {Two->Pos().X + 0.3f, Two->Pos().Y}));
    EXPECT_EQ(B->DevicePosToBasicIndex(Device, bExactly), 1);

    TrecNbx4SymbolBufferIndex Index;
    Index.InitializeToBasic(1);
    EXPECT_EQ(B->GetSymbolFromSymbolBufferIndex(Index), Two);
    // An empty selection is a plain caret and names the symbol at its index. Once a range is
    // selected, as below, there is no caret symbol and the answer is null.
    B->InternalStatus.Selection.InitializeToEmpty(1, false);
    EXPECT_EQ(B->GetSymbolOfCaret(), Two);
    B->InternalStatus.Selection = B->GetSelectionForBasicIndexRange(TRkRange::Create2(0, 1));
    EXPECT_EQ(B->GetSymbolOfCaret(), nullptr);

    // Without a page view nothing reaches the screen.
    Nbx4Globals().Services.PageView = nullptr;
    EXPECT_TRUE(B->GetSymbolRect_Screen(Two).isEmpty());
    // Set to true beforehand, so that the false expected below can only come from the query
    // itself.
    bExactly = true;
    EXPECT_EQ(B->DevicePosToBasicIndex(Device, bExactly), -1);
    EXPECT_FALSE(bExactly);
}

TEST_F(BufferTest, LineWidthsPagesAndLyricStartsOfABuiltScore)
{
    const auto B = BuildScore(QueryScore({u"1 2 3 | 5 6 5 | $"_qs, u"3 2 1 | 2 3 1 |"_qs}, {u"W1@1,1: 月 亮 出"_qs}));
    const float Total = B->Layout_GetTotalWidth(0);
    const float Fixed = B->Layout_GetFixedWidth(0);
    EXPECT_GT(Total, 0.0f);
    EXPECT_GT(Fixed, 0.0f);
    // The fixed width is a part of the total width and can at most equal it.
    EXPECT_LE(Fixed, Total);
    // X is read after the first width queries, so the next two checks cover a repeated query: it
    // must give the same width and leave the symbol where it was.
    const float X = B->Basic_GetSymbol(0)->Pos().X;
    // Asking lays nothing out again.
    EXPECT_FLOAT_EQ(B->Layout_GetTotalWidth(0), Total);
    EXPECT_FLOAT_EQ(B->Basic_GetSymbol(0)->Pos().X, X);

    EXPECT_TRUE(B->IsSamePage(0, 1));
    EXPECT_TRUE(B->IsSamePage(TRkRange::Create2(0, 1)));

    EXPECT_TRUE(B->Lyric_IsFreeOrVerseStart(0)); // the verse starts here
    EXPECT_FALSE(B->Lyric_IsFreeOrVerseStart(1)); // inside the verse
    // The verse has three syllables, indexes 0 to 2, so 5 lies beyond its end and counts as free.
    EXPECT_TRUE(B->Lyric_IsFreeOrVerseStart(5)); // past it
}

TEST_F(BufferTest, QueriesAnswerNoneForBadIndexesAndAnEmptyScore)
{
    const auto B = BuildScore(QueryScore({u"1 2 3 |"_qs}));
    const auto E = BuildScore(QStringLiteral(".Options\r.Voice\r.Words\r"));
    // The same bad indexes go to a one-line score of 4 basic symbols and to an empty one. The
    // large values lie beyond the end of both, so the answers must not depend on there being
    // content.
    for (TNbx4SimpleBuffer *X : {B.get(), E.get()}) {
        EXPECT_EQ(X->GetSystemLineIndexFromLineIndex(-1), -1);
        EXPECT_EQ(X->GetSystemLineIndexFromLineIndex(9), -1);
        EXPECT_EQ(X->GetSystemLineIndexFromBasicIndex(99), -1);
        EXPECT_TRUE(X->GetSystemLineIndexRangeFromBasicIndexRange(TRkRange::Create(50, 2)).IsInvalidOrEmpty());
        EXPECT_TRUE(X->GetSystemLineIndexRangeFromBasicIndexRange(TRkRange::Invalid()).IsInvalidOrEmpty());
        EXPECT_FLOAT_EQ(X->GetTotalDuration(TRkRange::Invalid()), 0.0f);
        EXPECT_FLOAT_EQ(X->Layout_GetFixedWidth(7), 0.0f);
        EXPECT_FLOAT_EQ(X->Layout_GetTotalWidth(-1), 0.0f);
        EXPECT_FALSE(X->IsSamePage(0, 7));
        EXPECT_FALSE(X->IsSamePage(-1, 0));
        EXPECT_FALSE(X->IsSamePage(TRkRange::Invalid()));
        EXPECT_EQ(X->GetSymbolRect_Screen(nullptr), QRect());
        TrecNbx4SymbolBufferIndex Index;
        // Neither score has attachments or lyrics, so attach index 40 is well formed but points at
        // nothing. The invalid index after it must give null too.
        Index.InitializeToAttach(40);
        EXPECT_EQ(X->GetSymbolFromSymbolBufferIndex(Index), nullptr);
        Index.SetToInvalid();
        EXPECT_EQ(X->GetSymbolFromSymbolBufferIndex(Index), nullptr);
        // No TQueryMelody is created in this test, so even the score with notes has no play time.
        EXPECT_FLOAT_EQ(X->GetTotalTime(), 0.0f); // no player
    }
    EXPECT_TRUE(E->IsEmpty_Basic());
    EXPECT_TRUE(E->IsEmpty_Attach());
    EXPECT_TRUE(E->IsEmpty_PageBuffer());
    EXPECT_TRUE(E->IsEmpty_All());
    EXPECT_EQ(E->GetSymbolOfCaret(), nullptr);
    EXPECT_EQ(E->GetSystemLineCount(), 0);
    EXPECT_EQ(E->GetSystemMeasureCount(), 0);
    // Without any system there are no parts to count, so an empty score is not a multi-part one.
    EXPECT_FALSE(E->IsMultiParts());
    EXPECT_FALSE(B->IsEmpty_Basic());
    EXPECT_FALSE(B->IsEmpty_All());

    TNbx4DocInfo I;
    E->GetDocInfo(I);
    EXPECT_EQ(I.SymbolCount_Total, 0);
    EXPECT_EQ(I.System_LineCount, 0);
    // Compared with the buffer's own answer rather than a number, so the test only demands that
    // both agree on how many lines an empty score has.
    EXPECT_EQ(I.LineCount, E->GetLinesCount());
}

} // namespace ScoreQueryTest_cpp
