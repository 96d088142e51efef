// Lyric layout: the room syllables claim along the line, and the verse rows under each line with
// compound verses centred where they split into verses.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.Lyric.h"

namespace LyricLayoutTest_cpp {

namespace {

QString LyricDoc(const QString &AMelody, std::initializer_list<const char16_t *> AWords)
{
    QString T = VoiceDoc(AMelody);
    for (const char16_t *L : AWords) T += QString::fromUtf16(L) + u'\r';
    return T;
}

float RowSpacing()
{
    return Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing);
}

// A lyric's offset below its note, in rows below the line's first lyric row.
float RowOf(const TNbx4SimpleBuffer &B, int32_t AAttachIndex)
{
    const float Y0 = B.LineInfoArray[0].VertOffset_FirstLyricLine;
    return (B.AttachBuffer[AAttachIndex].AttachOffset.Y - Y0) / RowSpacing();
}

} // namespace

// The note before the next syllable grows by what is missing between the two syllables' boxes and
// the gap; a locked width stays; an English syllable on either side takes the English gap.
// Two eighth notes under the given words, the plain gap between syllables 0.5 and the English gap 2.
static auto TwoSyllablesWithGaps(const char16_t *AWords)
{
    auto B = BuildScore(LyricDoc(u"1_ 2_"_qs, {AWords}));
    TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    Options.Param_Lyric.GapBetweenLyrics = 0.5f;
    Options.Param_Lyric.GapBetweenEnglishLyrics = 2.0f;
    return B;
}

TEST_F(BufferTest, SyllablesClaimRoomUnlessTheWidthIsLocked)
{
    struct Case
    {
        const char16_t *Words;
        bool bEnglish;
    } const Cases[] = {{u"W1: {中华人民} {共和国}", false}, {u"W1: {中华人民} wonderful", true}};
    for (const Case &C : Cases) {
        const auto B = TwoSyllablesWithGaps(C.Words);
        TNbx4Symbol *First = B->Basic_GetSymbol(0);
        First->SetAW(1.0f);
        const float Gap = C.bEnglish ? 2.0f : 0.5f;
        const float Expected
            = First->GetLyricBounds().GetRight() - B->Basic_GetSymbol(1)->GetLyricBounds().GetLeft() + Gap - 1.0f;
        ASSERT_GT(Expected, 0.5f);
        int32_t Next = -1;
        float Missing = 0.0f;
        EXPECT_TRUE(B->_Lyric_CheckOcupy(0, Next, Missing));
        EXPECT_EQ(Next, 1);
        EXPECT_NEAR(Missing, Expected, 0.001f);
        EXPECT_TRUE(B->Lyric_CheckAllOcupy());
        EXPECT_NEAR(First->AW(), 1.0f + Expected, 0.001f);
        EXPECT_FALSE(B->Lyric_CheckAllOcupy()); // nothing is missing any more

        First->SetAW(1.0f);
        First->SetAWCoefIsLocked(true);
        const float Locked = First->AW();
        EXPECT_FALSE(B->Lyric_CheckAllOcupy());
        EXPECT_FLOAT_EQ(First->AW(), Locked);
    }
}

// Room between the plain gap and the English gap: enough for two Chinese syllables, too little when
// one of them is English (the walk may skip the language only where even the wider gap fits).
TEST_F(BufferTest, RoomBetweenTheTwoGapsWidensOnlyForEnglish)
{
    struct Case
    {
        const char16_t *Words;
        bool bWidens;
    } const Cases[] = {{u"W1: {中华人民} {共和国}", false}, {u"W1: wonderful {共和国}", true},
        {u"W1: {中华人民} wonderful", true}};
    for (const Case &C : Cases) {
        const auto B = TwoSyllablesWithGaps(C.Words);
        TNbx4Symbol *First = B->Basic_GetSymbol(0);
        const float Reach = First->GetLyricBounds().GetRight() - B->Basic_GetSymbol(1)->GetLyricBounds().GetLeft();
        First->SetAW(Reach + 1.0f);
        const float Before = First->AW();
        EXPECT_EQ(B->Lyric_CheckAllOcupy(), C.bWidens) << QString::fromUtf16(C.Words).toStdString();
        EXPECT_NEAR(First->AW(), C.bWidens ? Reach + 2.0f : Before, 0.001f) << QString::fromUtf16(C.Words).toStdString();
    }
}

// After the whole build no two neighbouring syllables overlap.
TEST_F(BufferTest, BuiltSyllablesDoNotOverlap)
{
    const auto B = BuildScore(LyricDoc(u"1_ 2_ 3_ 4_ 5_ 6_"_qs, {u"W1: {中华人民} {共和国} 万 {岁岁岁} long-er words"}));
    for (int32_t i = 0; i + 1 < 6; ++i) {
        const float Right = B->Basic_GetSymbol(i)->Pos().X + B->Basic_GetSymbol(i)->GetLyricBounds().GetRight();
        const float Left = B->Basic_GetSymbol(i + 1)->Pos().X + B->Basic_GetSymbol(i + 1)->GetLyricBounds().GetLeft();
        EXPECT_LE(Right, Left + 0.02f) << i;
    }
}

// Every verse stands in its row below the line's first lyric row; its syllables follow their notes.
TEST_F(BufferTest, VersesStandInTheirRowsBelowTheLine)
{
    const auto B = BuildScore(LyricDoc(u"1 2 3"_qs, {u"W1: 天 地 人", u"W2: 春 夏 秋"}));
    ASSERT_EQ(B->Line_GetCount(), 1);
    EXPECT_GT(B->LineInfoArray[0].VertOffset_FirstLyricLine, 0.0f);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(RowOf(*B, i), i < 3 ? 0.0f : 1.0f, 0.001f) << i;
        const TNbx4Symbol *Note = B->Basic_GetSymbol(B->Attach_GetBasicIndex(i));
        EXPECT_NEAR(B->Attach_GetSymbol(i)->Pos().Y - Note->Pos().Y, B->AttachBuffer[i].AttachOffset.Y, 0.001f);
        EXPECT_NEAR(B->Attach_GetSymbol(i)->Pos().X, Note->Pos().X, 0.001f);
        // The note's lyric bounds moved with its syllables.
        EXPECT_GE(Note->GetLyricBounds().GetTop() + 0.001f, B->LineInfoArray[0].VertOffset_FirstLyricLine);
    }
}

// Three rows; a compound verse for verses 1-3 on notes 0-3, then the three verses from note 4.
TEST_F(BufferTest, CompoundVerseSplittingMidLineStandsInTheMiddleRow)
{
    struct Case
    {
        const char16_t *Compound;
        float Row; // of the compound's syllables
        int32_t Relocated; // the line's compound-to-split verse
    } const Cases[] = {
        {u"W1-3: 天 地 人 和", 1.0f, 0},
        {u"W1-3(False,True,1)@1,1: 天 地 人 和", 0.0f, -1}, // locked: never moved
    };
    for (const Case &C : Cases) {
        const auto B = BuildScore(LyricDoc(
            u"1 2 3 4 5 6"_qs, {C.Compound, u"W1@1,5: 甲 乙", u"W2@1,5: 子 丑", u"W3@1,5: 春 夏"}));
        ASSERT_EQ(B->Line_GetCount(), 1);
        for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(RowOf(*B, i), C.Row, 0.001f) << i;
        for (int32_t i = 4; i < 10; ++i) EXPECT_NEAR(RowOf(*B, i), float((i - 4) / 2), 0.001f) << i;
        EXPECT_EQ(B->LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, C.Relocated);
        EXPECT_NEAR(B->Lyric_GetActualVerseVertLocation(0, 0), C.Row, 0.001f);
        EXPECT_NEAR(B->Lyric_GetActualVerseVertLocation(2, 0), 1.0f, 0.001f);
    }
    // A line with only the compound verse keeps it in the first row.
    const auto Alone = BuildScore(LyricDoc(u"1 2 3"_qs, {u"W1-3: 天 地 人"}));
    EXPECT_EQ(Alone->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(RowOf(*Alone, i), 0.0f, 0.001f);
    EXPECT_EQ(Alone->LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    EXPECT_EQ(Alone->LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
}

// A compound verse that joins again after the verses: its syllables there stand in the middle row.
TEST_F(BufferTest, CompoundVerseJoiningMidLineStandsInTheMiddleRow)
{
    const auto B = BuildScore(LyricDoc(
        u"1 2 3 4 5 6"_qs, {u"W1: 甲 乙", u"W2: 子 丑", u"W3: 春 夏", u"W1-3@1,3: 天 地 人 和"}));
    EXPECT_EQ(B->LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, 3);
    for (int32_t i = 6; i < 10; ++i) EXPECT_NEAR(RowOf(*B, i), 1.0f, 0.001f) << i;
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(RowOf(*B, i), float(i / 2), 0.001f) << i;
}

// The compound verse starts on the last note of verse 2: that note keeps both syllables in their own
// rows, moved down with the line (it is not left over the notes); the compound's lone syllables move
// to the middle row.
TEST_F(BufferTest, NoteWithSeveralLyricsInARelocatedPartMovesWithTheLine)
{
    const auto B = BuildScore(LyricDoc(u"1 2 3 4 5 6"_qs,
        {u"W2: 子 丑", u"W1-3@1,2: 天 地 人", u"W1@1,5: 甲", u"W2@1,5: 乙", u"W3@1,5: 丙"}));
    ASSERT_EQ(B->LineInfoArray[0].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, 1);
    EXPECT_NEAR(RowOf(*B, 0), 1.0f, 0.001f); // verse 2 on note 0
    EXPECT_NEAR(RowOf(*B, 1), 1.0f, 0.001f); // verse 2 on note 1, beside the compound
    EXPECT_NEAR(RowOf(*B, 2), 0.0f, 0.001f); // the compound on note 1
    EXPECT_NEAR(RowOf(*B, 3), 1.0f, 0.001f); // the compound alone on note 2: middle row
    EXPECT_NEAR(RowOf(*B, 4), 1.0f, 0.001f);
    for (int32_t i = 0; i < B->Attach_GetCount(); ++i)
        EXPECT_GT(B->AttachBuffer[i].AttachOffset.Y, B->LineInfoArray[0].VertOffset_FirstLyricLine - 0.001f) << i;
}

} // namespace LyricLayoutTest_cpp
