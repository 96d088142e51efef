// Free texts in the melody through the whole build: they are basic symbols, the content of their
// measures, laid out and found in the text.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.Text.h"

namespace FreeTextTest_cpp {

namespace {

// A short song with a key and meter, a tempo mark, a Chinese word, a framed bar number, a chord
// name and a line between its notes.
const QString SongMelody = u"\"{1=D,2/4}\" 2/4 \"{J=96}\" 1 2 | \"渐慢\" 3 4 | 5 \"{bny:9,1}\" 6 | "
                           u"\"{cnn:Am[7]}\" 1- | 2 \"{glh:1,20}\" 3 |]"_qs;

} // namespace

TEST_F(BufferTest, FreeTextsAreContentOfTheirMeasures)
{
    const auto B = BuildMelody(SongMelody);
    // every symbol after the texts exists
    ASSERT_EQ(B->Basic_GetCount(), 21);
    const int32_t Texts[] = {0, 2, 6, 11, 14, 18};
    for (const int32_t i : Texts) EXPECT_TRUE(B->Basic_IsText(i)) << i;
    EXPECT_TRUE(B->Basic_IsBarline(20));

    const struct
    {
        int32_t First, Last;
        float DVSum;
    } Measures[] = {{0, 5, 2.0f}, {6, 9, 2.0f}, {10, 13, 2.0f}, {14, 16, 2.0f}, {17, 20, 2.0f}};
    ASSERT_EQ(B->Measure_GetCount(), int32_t(std::size(Measures)));
    for (int32_t m = 0; m < B->Measure_GetCount(); ++m) {
        EXPECT_EQ(B->Measure_GetBasicIndexRange(m), TRkRange::Create2(Measures[m].First, Measures[m].Last)) << m;
        EXPECT_FLOAT_EQ(B->Measure_GetDVSum(m), Measures[m].DVSum) << m;
        EXPECT_FALSE(B->Measure_IsWithDVError(m)) << m;
        EXPECT_EQ(B->GetBarNumberOfMeasure(m), QString::number(m + 1)) << m;
    }
    for (const int32_t i : Texts) {
        EXPECT_FLOAT_EQ(B->Basic_GetSymbol(i)->GetDV(), 0.0f) << i;
        EXPECT_GE(B->GetMeasureIndexFromBasicIndex(i), 0) << i;
    }
}

TEST_F(BufferTest, FreeTextsAreLaidOutAndFoundInTheText)
{
    const auto B = BuildMelody(SongMelody);
    ASSERT_EQ(B->Basic_GetCount(), 21);
    ASSERT_GT(B->Line_GetCount(), 0);
    const QStringList Written = {u"\"{1=D,2/4}\""_qs, u"\"{J=96}\""_qs, u"\"渐慢\""_qs, u"\"{bny:9,1}\""_qs,
        u"\"{cnn:Am[7]}\""_qs, u"\"{glh:1,20}\""_qs};
    int32_t k = 0;
    float PreviousRight = -1.0e9f;
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        TNbx4Symbol *S = B->Basic_GetSymbol(i);
        // drawn with ink, in order along the line
        const TGPRectF Box = S->BoundsWithPos();
        EXPECT_GT(Box.Width, 0.0f) << i;
        EXPECT_GE(S->Pos().X, PreviousRight - 5.0f) << i;
        PreviousRight = S->Pos().X;
        if (!S->IsText()) continue;
        ASSERT_LT(k, Written.size());
        EXPECT_EQ(B->GetABCTextFromBasicIndex(i), Written[k]) << i;
        EXPECT_EQ(static_cast<TNbx4SymbolText *>(S)->Text(), Written[k].mid(1, Written[k].size() - 2));
        EXPECT_GT(S->ElementsCount(), 0) << i;
        ++k;
    }
    EXPECT_EQ(k, Written.size());
}

} // namespace FreeTextTest_cpp
