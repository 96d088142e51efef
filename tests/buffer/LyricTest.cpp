// Lyrics of the score: verses hung syllable by syllable on their notes, the verse fields the build
// fills, and the verse queries.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.SimpleBuffer.Lyric.Spread.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4RenderScore.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace LyricTest_cpp {

namespace {

// A score with one melody line and the given lines of the lyrics section.
QString LyricDoc(const QString &AMelody, std::initializer_list<const char16_t *> AWords)
{
    QString T = VoiceDoc(AMelody);
    for (const char16_t *L : AWords) T += QString::fromUtf16(L) + u'\r';
    return T;
}

// The note of every lyric symbol, in attach order.
std::vector<int32_t> LyricNotes(const TNbx4SimpleBuffer &B)
{
    std::vector<int32_t> R;
    for (int32_t i = 0; i < B.Attach_GetCount(); ++i)
        if (B.Attach_IsLyric(i)) R.push_back(B.Attach_GetBasicIndex(i));
    return R;
}

QString LyricText(const TNbx4SimpleBuffer &B, int32_t AAttachIndex)
{
    TrecNbx4SymbolPureLyricData D;
    return B.Lyric_GetPureLyricData(AAttachIndex, D) ? D.ToABCText() : QString();
}

} // namespace

// Melody "1 2 3 4 | 5 6 7 1 |": notes 0-3, barline 4, notes 5-8, barline 9.
TEST_F(BufferTest, SyllablesGoOnNotesByTheirSkipRuns)
{
    const QString Melody = u"1 2 3 4 | 5 6 7 1 |"_qs;
    struct Case
    {
        const char16_t *Words;
        std::vector<int32_t> Notes;
    } const Cases[] = {
        {u"W1: 天 地 人 和", {0, 1, 2, 3}},
        {u"W1: 天 / 地 人", {0, 2, 3}}, // one "/" skips a note
        {u"W1: 天 | 地 人", {0, 5, 6}}, // "|" goes to the next bar's first note
        {u"W1: 天 |/ 地", {0, 6}}, // then "/" counts notes in that bar
        {u"W1: 天 地 人 和 春 夏 秋 冬 多 余", {0, 1, 2, 3, 5, 6, 7, 8}}, // the section ends: the rest is dropped
        {u"W1@2,2: 天 地", {6, 7}},
        {u"W1@9,1: 天 地", {}}, // a start past the score places nothing
    };
    for (const Case &C : Cases) {
        const auto B = BuildScore(LyricDoc(Melody, {C.Words}));
        EXPECT_EQ(LyricNotes(*B), C.Notes) << QString::fromUtf16(C.Words).toStdString();
    }
}

// The first run of lyric symbols, kept while the build fills the attach buffer, is the run a walk
// over the buffer finds, also once an item came into the buffer another way.
TEST_F(BufferTest, TheFirstLyricRunIsTheRunAWalkFinds)
{
    const auto Walk = [](const TNbx4SimpleBuffer &B) {
        int32_t First = 0;
        while (First < B.Attach_GetCount() && !B.Attach_IsLyric(First)) ++First;
        int32_t End = First;
        while (End < B.Attach_GetCount() && B.Attach_IsLyric(End)) ++End;
        return End == First ? TRkRange::Invalid() : TRkRange::Create2(First, End - 1);
    };
    const struct
    {
        const char16_t *Melody;
        std::initializer_list<const char16_t *> Words;
    } Cases[] = {
        {u"1 2 3 4 5", {u"W1: 天 地", u"W2@1,2: 春 夏 秋"}},
        {u"(1 2) {DunYin}3 4 | (5 6)", {u"W1: 天 地 人 和"}},
        {u"(1 2) 3 4", {}},
    };
    for (const auto &C : Cases) {
        const auto B = BuildScore(LyricDoc(QString::fromUtf16(C.Melody), C.Words));
        EXPECT_EQ(B->Lyric_GetAttachIndexRange(), Walk(*B)) << QString::fromUtf16(C.Melody).toStdString();
        AddFakeAttach(*B, sbstLyric, 0);
        EXPECT_EQ(B->Lyric_GetAttachIndexRange(), Walk(*B)) << QString::fromUtf16(C.Melody).toStdString();
    }
}

TEST_F(BufferTest, VerseFieldsAndSymbolInfoComeFromTheBuild)
{
    const auto B = BuildScore(LyricDoc(u"1 2 3 4 5"_qs, {u"W1: 天 地", u"W2@1,2: 春 夏 秋"}));
    ASSERT_EQ(B->Lyric_GetVerseBufferCount(), 2);
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V1 = B->Lyric_GetVerseBufferPtrFromVerseBufferIndex(0);
    const TrecNbx4ABCParseInfo_Lyrics_Verse *V2 = B->Lyric_GetVerseBufferPtrFromVerseBufferIndex(1);
    // The verses' symbols are one run of the attach buffer.
    EXPECT_EQ(B->Lyric_GetAttachIndexRange(), TRkRange::Create(0, 5));
    EXPECT_EQ(V1->AttachIndexRange, TRkRange::Create(0, 2));
    EXPECT_EQ(V2->AttachIndexRange, TRkRange::Create(2, 3));
    EXPECT_EQ(V1->FromBasicIndex, 0);
    EXPECT_EQ(V2->FromBasicIndex, 1);
    EXPECT_EQ(B->Lyric_GetBasicIndexRangeFromVerseBufferIndex(1), TRkRange::Create2(1, 3));
    EXPECT_EQ(B->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 2);
    EXPECT_TRUE(B->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray.empty());

    // Each symbol knows its verse, its place in it and whether it starts the verse; the second
    // verse hangs one row lower.
    for (int32_t i = 0; i < 5; ++i) {
        const TNbx4Symbol *S = B->Attach_GetSymbol(i);
        EXPECT_TRUE(S->CalcInfo.SymbolBufferIndex.IsAttach());
        EXPECT_EQ(S->CalcInfo.SymbolBufferIndex.BufferInex, i);
        EXPECT_EQ(S->CalcInfo.bIsLyricVerseStart, i == 0 || i == 2) << i;
    }
    EXPECT_EQ(B->Lyric_GetVerseBufferIndexFromAttachIndex(3), 1);
    EXPECT_EQ(B->Lyric_GetVerseBufferPosFromAttachIndex(3), 1);
    EXPECT_EQ(LyricText(*B, 3), u"夏"_qs);
    EXPECT_EQ(B->Lyric_GetVerseBufferIndexFromAttachIndex(5), -1);
    const float Row = Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(
        Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing);
    EXPECT_NEAR(B->AttachBuffer[2].AttachOffset.Y - B->AttachBuffer[0].AttachOffset.Y, Row, 0.001f);

    // Notes list their lyrics and the lyrics' bounds.
    const TNbx4Symbol *Note1 = B->Basic_GetSymbol(1);
    EXPECT_EQ(Note1->CalcInfo.AttachmentsInfo.Lyrics.AttachIndexArray, (TNbx4AttachIndexArray {1, 2}));
    EXPECT_TRUE(Note1->WithLyric());
    EXPECT_FALSE(B->Basic_GetSymbol(4)->WithLyric());
    EXPECT_GT(Note1->GetLyricBounds().Width, 1.0f);
    EXPECT_EQ(B->Lyric_Find(1, 2), 3);
    EXPECT_EQ(B->Lyric_Find(0, 2), -1);
    EXPECT_EQ(B->Lyric_GetFirstLyricAfterNote(3), 4);
    EXPECT_EQ(B->Lyric_GetFirstLyricAfterNote(4), -1);
    EXPECT_EQ(B->Lyric_GetVerseArrayFromStartNote(1), (std::vector<int32_t> {1}));
    EXPECT_EQ(B->Lyric_GetVerseArray_IncludeBasicIndex(1), (std::vector<int32_t> {0, 1}));
    EXPECT_TRUE(B->Lyric_IsWithoutVerse(4));
    int32_t Verses = 0, Lyrics = 0;
    B->Lyric_GetInfo(Verses, Lyrics);
    EXPECT_EQ(Verses, 2);
    EXPECT_EQ(Lyrics, 5);
    EXPECT_EQ(B->SectionInfo_IndexOf_FromLyricVerseIndex(1), 0);
}

// A syllable that takes no room widens its note's lyric bounds only downwards.
TEST_F(BufferTest, LyricWithoutRoomKeepsItsNoteNarrow)
{
    const auto B = BuildMelody(u"1 2"_qs);
    TrecNbx4SymbolLyric Rec;
    Rec.SetToDefault();
    TrecNbx4ABCParseInfo_Lyric Item;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SectionLyrics_ParseLyric(u"{中国}"_qs, TRkRange::Create(0, 4), Item, Last));
    Rec.Data = Item.Text.Data;
    const int32_t Before = B->Attach_GetCount();
    EXPECT_EQ(B->Lyric_Add(0, Rec, 2.0f), Before);
    Rec.ExtraData.bOcupy = false;
    EXPECT_EQ(B->Lyric_Add(1, Rec, 2.0f), Before + 1);
    const TGPRectF Wide = B->Basic_GetSymbol(0)->GetLyricBounds();
    const TGPRectF Narrow = B->Basic_GetSymbol(1)->GetLyricBounds();
    EXPECT_GT(Wide.Width, 3.0f);
    EXPECT_LT(Narrow.Width, 0.1f);
    EXPECT_NEAR(Narrow.Height, Wide.Height, 0.01f);
    EXPECT_GE(Wide.Y, 2.0f);
    // Only notes take syllables, and only valid ones.
    EXPECT_EQ(B->Lyric_Add(5, Rec, 0.0f), -1);
    TrecNbx4SymbolLyric Empty;
    Empty.SetToDefault();
    EXPECT_EQ(B->Lyric_Add(0, Empty, 0.0f), -1);
}

TEST_F(BufferTest, RelativeVerseAfterOneThatPlacedNothingIsSkipped)
{
    const auto B = BuildScore(LyricDoc(u"1 2 3 4"_qs, {u"W1@7,1: 天 地", u"W2/: 春 夏", u"W3@1,1: 秋"}));
    EXPECT_EQ(LyricNotes(*B), (std::vector<int32_t> {0}));
    EXPECT_EQ(B->Lyric_GetBasicIndexOfVerseStart(1), -1);
    const auto Placed = BuildScore(LyricDoc(u"1 2 3 4"_qs, {u"W1: 天 地", u"W2/: 春 夏"}));
    EXPECT_EQ(Placed->Lyric_GetBasicIndexOfVerseStart(1), 3); // counted from the last syllable's note
}

// A compound verse for verses 1-3 that splits into verses 2 and 3 later: only it is compound, and
// the score has three rows.
TEST_F(BufferTest, OnlyTheCompoundVerseIsListedAsCompound)
{
    const auto B = BuildScore(LyricDoc(
        u"1 2 3 4 | 5 6 7 1"_qs, {u"W1-3: 天 地 人 和 春 夏 秋", u"W2@2,3: 甲 乙", u"W3@2,3: 子 丑"}));
    EXPECT_EQ(B->Lyric_GetCompoundVerseArray(), (std::vector<int32_t> {0}));
    EXPECT_EQ(B->Lyric_GetSectionCalcInfoPtr()->CompoundVerseArray, (std::vector<int32_t> {0}));
    EXPECT_EQ(B->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
    EXPECT_EQ(B->Lyric_GetVerseNumberRange(), TRkRange::Create(0, 3));
    EXPECT_EQ(B->Lyric_GetVerseNumberRange(TRkRange::Create(0, 0)), TRkRange::Create(0, 0));
    EXPECT_EQ(B->Lyric_GetVerseNumberRangeFromVerseBufferIndex(2), TRkRange::Create(2, 1));
    EXPECT_EQ(B->Lyric_GetVerseCount_IncludeBasicIndex(7), 3);
}

TEST_F(BufferTest, InsertionFollowsLyricsOnlyOutsideVersesAndAtVerseStarts)
{
    const auto B = BuildScore(LyricDoc(u"1 2 3 4 5 6"_qs, {u"W1@1,2: 天 地", u"W2@1,3: 春 夏"}));
    EXPECT_EQ(B->Lyric_GetVerseBasicIndexRangeArray(),
        (std::vector<TRkRange> {TRkRange::Create2(1, 2), TRkRange::Create2(2, 3)}));
    const bool Expected[] = {true, true, true, false, true, true};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(B->Lyric_IsWithoutVerseOrAtVerseStart(i), Expected[i]) << i;
}

// Automatic spreading: a tie takes one syllable for both notes and rests are passed over.
TEST_F(BufferTest, AutomaticSpreadingPassesTiesAndRests)
{
    // Notes 0-4 (1 and 2 tied, 3 a rest), barline 5, notes 6-7.
    const auto B = BuildScore(LyricDoc(u"1 (2 2) 0 3 | 4 5"_qs, {u"W1: 天 地 人 和 春"}));
    int32_t Skipped = -1;
    EXPECT_EQ(B->FindNextLyricPos(0, Skipped), 1);
    EXPECT_EQ(Skipped, 0);
    EXPECT_EQ(B->FindNextLyricPos(1, Skipped), 4);
    EXPECT_EQ(Skipped, 2);
    EXPECT_EQ(B->FindNextLyricPos(7, Skipped), -1);

    struct Case
    {
        bool bBarlines;
        std::vector<std::pair<int32_t, int32_t>> Runs; // (bars, notes) after each syllable
    } const Cases[] = {
        {false, {{0, 0}, {0, 2}, {0, 0}, {0, 0}}},
        {true, {{0, 0}, {0, 2}, {1, 0}, {0, 0}}},
    };
    for (const Case &C : Cases) {
        TrecNbx4ABCParseInfo_Lyrics_Verse V = *B->Lyric_GetVerseBufferPtrFromVerseBufferIndex(0);
        B->Lyrics_ReformatLyricsVerse(V, true, C.bBarlines);
        for (size_t k = 0; k < C.Runs.size(); ++k) {
            EXPECT_EQ(V.LyricsArray[k].RightLocation.BarlinesCount, C.Runs[k].first) << k;
            EXPECT_EQ(V.LyricsArray[k].RightLocation.NotesCount, C.Runs[k].second) << k;
        }
    }
    EXPECT_EQ(B->Lyrics_GetNoteIndex(6), 5);
    EXPECT_EQ(B->Lyrics_GetSkipNoteCount(1, 4), 2);
    EXPECT_EQ(B->Lyrics_GetSkipNoteCount(4, 1), -2);
}

// The rules check spreads its verses with one finder whose tables stand in for the searches of
// FindNextLyricPos: from every index it must give the same note, over nested slurs, tie chains,
// tuplets, rests and accompaniment passages, and in the shipped scores and the fuzzer's seeds.
TEST_F(BufferTest, SpreadFinderAgreesWithFindNextLyricPos)
{
    std::vector<std::pair<QString, QString>> Scores {{QStringLiteral("crafted"),
        LyricDoc(u"1 (2 (3) 4) 0 ( 0 5 ) 6 | {(3}6_ 5_ 4_) (5 5 5) 0 0 | ( 1 2 ) 0 ( 3 ) 7 (1 | 2) 0"_qs,
            {u"W1: 天 地 人 和 春 夏 秋 冬"})}};
    const QString Top = QStringLiteral(NUMBRIX_TEST_DATA "/../..");
    for (const QString &Folder : {QStringLiteral("/resources/demo"), QStringLiteral("/fuzz/seeds")}) {
        const QDir D(Top + Folder);
        for (const QString &Name : D.entryList(QDir::Files, QDir::Name))
            Scores.emplace_back(Name, Nbx4ReadScoreFile(D.filePath(Name)));
    }
    ASSERT_GE(Scores.size(), 20u);
    for (const auto &[Name, Text] : Scores) {
        const auto B = Nbx4BuildScoreText(Text);
        if (Name == u"crafted") {
            ASSERT_FALSE(B->AccompMarkerRangeArray.empty());
            ASSERT_TRUE(std::any_of(B->ArcInfoArray.begin(), B->ArcInfoArray.end(),
                [](const TrecNbx4ArcInfoItem &A) { return A.WithTuplet(); }));
        }
        TNbx4LyricSpreadFinder Finder(*B);
        for (int32_t i = -1; i <= B->Basic_GetCount() + 1; ++i) {
            int32_t Skipped = 0;
            ASSERT_EQ(Finder.FindNextLyricPos(i), B->FindNextLyricPos(i, Skipped)) << Name.toStdString() << " " << i;
        }
    }
}

} // namespace LyricTest_cpp
