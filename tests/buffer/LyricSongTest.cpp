// A small song with lyrics through the whole build and onto its page: two verses with numbers, a
// compound chorus after a line break, western syllables, extension lines, skips and a tie.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.Lyric.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace LyricSongTest_cpp {

namespace {

// Notes 0-4 (3 and 4 tied), barline 5, notes 6-9, barline 10, Return 11, notes 12-15, barline 16,
// notes 17-20, barline 21.
QString Song()
{
    return VoiceDoc(u"1_ 2_ 3 (5 5) | 6_ 5_ 3 2 | $ 1_ 2_ 3 4 | 5 6 5 3 |"_qs)
        + u"W1(True)@1,1: {天_} {地_} 人 和 / 春 {夏_} 秋\r"
          u"W2(True)@1,1: Hap- py birth- day | to you\r"
          u"W1-2@3,1: 月 亮 | 星 星\r"_qs;
}

std::vector<int32_t> VerseNotes(const TNbx4SimpleBuffer &B, int32_t AVerse)
{
    std::vector<int32_t> R;
    const TRkRange A = B.Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse);
    for (int32_t i = A.StartIndex; A.IsNonEmpty() && i <= A.GetEndIndex(); ++i) R.push_back(B.Attach_GetBasicIndex(i));
    return R;
}

TGPRectF PageBounds(TNbx4Symbol *S)
{
    TGPRectF R = S->Bounds();
    R.Offset(S->Pos());
    return R;
}

class LyricSongTest : public BufferTest
{
};

} // namespace

TEST_F(LyricSongTest, SyllablesFindTheirNotesAndRows)
{
    const auto B = BuildScore(Song());
    ASSERT_EQ(B->Lyric_GetVerseBufferCount(), 3);
    EXPECT_EQ(VerseNotes(*B, 0), (std::vector<int32_t> {0, 1, 2, 3, 6, 7, 8}));
    EXPECT_EQ(VerseNotes(*B, 1), (std::vector<int32_t> {0, 1, 2, 3, 6, 7}));
    EXPECT_EQ(VerseNotes(*B, 2), (std::vector<int32_t> {12, 13, 17, 18}));
    EXPECT_EQ(B->Lyric_GetSectionCalcInfoPtr()->TotalVerseCount, 2);
    EXPECT_EQ(B->Lyric_GetCompoundVerseArray(), (std::vector<int32_t> {2}));
    ASSERT_EQ(B->Line_GetCount(), 2);

    // Rows: verse 2 one row below verse 1; the chorus alone on its line stays in the first row.
    const float Row = Nbx4Globals().DocOptions.GetLyricTextLineTotalSpacing(
        Nbx4MusicFont().GetFontInfoPtr(fuLyric)->LineSpacing);
    const TRkRange Lyrics = B->Lyric_GetAttachIndexRange();
    ASSERT_EQ(Lyrics, TRkRange::Create(0, 17)); // the tie's arc follows them
    for (int32_t i = 0; i < 17; ++i) {
        const int32_t Verse = B->Lyric_GetVerseBufferIndexFromAttachIndex(i);
        const int32_t Line = Verse == 2 ? 1 : 0;
        const float Y0 = B->LineInfoArray[Line].VertOffset_FirstLyricLine;
        EXPECT_NEAR(B->AttachBuffer[i].AttachOffset.Y, Y0 + (Verse == 1 ? Row : 0.0f), 0.001f) << i;
    }

    // Each syllable maps to its own text in the lyrics section.
    const QString Text = Song();
    const std::vector<QString> Syllables = {u"{天_}"_qs, u"{地_}"_qs, u"人"_qs, u"和"_qs, u"春"_qs, u"{夏_}"_qs,
        u"秋"_qs, u"Hap-"_qs, u"py"_qs, u"birth-"_qs, u"day"_qs, u"to"_qs, u"you"_qs, u"月"_qs, u"亮"_qs, u"星"_qs,
        u"星"_qs};
    for (int32_t i = 0; i < int32_t(Syllables.size()); ++i) {
        const TRkRange R = B->GetABCTextRangeFromAttachIndex(i, TGPPointF {0.0f, 0.0f});
        EXPECT_EQ(Text.mid(R.StartIndex, R.Length).trimmed(), Syllables[i]) << i;
    }

    for (int32_t i = 0; i < 22; ++i) {
        const bool bExpected = i == 0 || (i >= 9 && i <= 12) || i >= 19;
        EXPECT_EQ(B->Lyric_IsWithoutVerseOrAtVerseStart(i), bExpected) << i;
    }
}

TEST_F(LyricSongTest, PagePictureShowsEverySyllableUnderItsNote)
{
    const auto B = BuildScore(Song());
    ASSERT_EQ(B->GetPagesCount(), 1);
    const float Dpi = 150.0f;
    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"LyricSong-1.png"_qs));

    for (int32_t i = 0; i < 17; ++i) {
        TNbx4Symbol *L = B->Attach_GetSymbol(i);
        TNbx4Symbol *Note = B->Basic_GetSymbol(B->Attach_GetBasicIndex(i));
        const TGPRectF R = PageBounds(L);
        EXPECT_TRUE(Nbx4HasInk(Page, R, Dpi)) << i;
        EXPECT_GT(R.GetTop(), Note->Pos().Y + Note->Bounds().GetBottom() - 0.01f) << i;
        // The next syllable of the same verse on the same line does not touch this one.
        if (i + 1 < 17
            && B->Lyric_GetVerseBufferIndexFromAttachIndex(i + 1) == B->Lyric_GetVerseBufferIndexFromAttachIndex(i)
            && B->GetLineIndexFromBasicIndex(B->Attach_GetBasicIndex(i + 1))
                == B->GetLineIndexFromBasicIndex(B->Attach_GetBasicIndex(i))) {
            EXPECT_LE(R.GetRight(), PageBounds(B->Attach_GetSymbol(i + 1)).GetLeft() + 0.02f) << i;
        }
    }

    // The verse number stands left of the first syllable: the box reaches further left than right.
    for (int32_t First : {0, 7}) {
        const TGPRectF R = B->Attach_GetSymbol(First)->Bounds();
        EXPECT_LT(R.GetLeft(), -R.GetRight() - 0.5f) << First;
    }

    // 天 and 地 share a beat: one joined extension line from the first to the second; 夏 has its own.
    const std::vector<TGPRectF> Lines = B->_UnderlineConnect_GetRectArray_Lyrics(B->Line_GetBasicIndexRange(0));
    ASSERT_EQ(Lines.size(), 2u);
    EXPECT_LT(Lines[0].GetLeft(), B->Attach_GetSymbol(0)->Pos().X);
    EXPECT_GT(Lines[0].GetRight(), B->Attach_GetSymbol(1)->Pos().X);
    EXPECT_TRUE(Nbx4HasInk(Page, Lines[0], Dpi));
}

// Extension lines join within a beat and stay apart across a full beat.
TEST_F(BufferTest, ExtensionLinesJoinWithinABeatOnly)
{
    struct Case
    {
        const char16_t *Melody;
        size_t Lines;
    } const Cases[] = {{u"1_ 2_", 1}, {u"1 2", 2}};
    for (const Case &C : Cases) {
        const auto B = BuildScore(VoiceDoc(QString::fromUtf16(C.Melody)) + u"W1: {天_} {地_}\r"_qs);
        EXPECT_EQ(B->_UnderlineConnect_GetRectArray_Lyrics(B->Line_GetBasicIndexRange(0)).size(), C.Lines)
            << QString::fromUtf16(C.Melody).toStdString();
    }
}

} // namespace LyricSongTest_cpp
