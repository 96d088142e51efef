// Broken score texts (damaged files, pastes, half-typed symbols) go the whole build without a crash,
// a hang or a lost character: the structure buffer keeps the text, the score buffer builds, the
// first page draws and every basic symbol maps to a range inside the text. The table holds every
// text the fuzzer (scripts/fuzz.sh) found that once failed one of these or ran over 2 s (longer ones,
// as found, are files in tests/data/broken), beside a few broken texts written by hand.

#include "BufferTestSupport.h"
#include "Nbx4RenderScore.h"

#include <QDir>
#include <QFile>

#include <cctype>
#include <cstring>
#include <string>

namespace BrokenScoreTextTest_cpp {

namespace {

struct TBrokenText
{
    const char *Name;
    const char16_t *Text;
};

const TBrokenText BrokenTexts[] {
    // Written by hand.
    {"empty", u""},
    {"section names only", u".Options\r.Fonts\r.Title\r.Voice\r.Words\r.Attachments\r.Page\r"},
    {"open braces everywhere", u".Voice\r{ {( [ {C: {J= (( 1{\r.Words\r{字\r.Attachments\rText@1,1( = {\r"},
    {"numbers out of range", u".Options\rPaper = 1e38, -1e38\r.Voice\r1____________________ 99999999999/0 |\r"
                             u".Attachments\rArc@2147483647,-2147483648(1e30,-1e30) = Full, 0, 1e30, 0, 0\r"
                             u".Page\rMemo@2147483647,1e38,-1e38 = 1e38, Memo1, AlignLeft, True, x\r"},
    {"unterminated comment", u".Voice\r1 2 /* 3 4\r| 5\r"},
    {"lone surrogates and controls", u".Voice\r1 \xD800 2 \xDC00\x0001\x0007 3 |\r.Words\r\xD800\xDC00 \x0008\r"},
    // Found by the fuzzer. Over 2 s once, in the text view's first layout, which loads its fonts (the
    // fuzz target now lays out a sample of every script before it starts timing).
    {"fuzz first layout loads fonts", u"\r\n.Voi2\n 1ec\r $\r\n"},
    // tests/data/broken/slow-layout-1 and -2: over 2 s once each on the loaded machine, in the text
    // view's layout; about half a second alone with the sanitizers.
};

// Builds the text, draws its first page and maps every basic symbol; every range lies in the text.
void ExpectBuildsDrawsAndMaps(const QString &AText)
{
    // The structure buffer keeps every character but the LFs.
    QString Kept = AText;
    Kept.remove(u'\n');
    auto B = BuildScore(AText);
    EXPECT_EQ(B->ABCBuffer().GetABCText(), Kept);

    if (B->GetPagesCount() > 0) EXPECT_FALSE(Nbx4RenderPage(*B, 0, 20.0f).isNull());
    const int32_t N = int32_t(Kept.size());
    auto Within = [N](const TRkRange &R) {
        return !R.IsValid() || (R.StartIndex >= 0 && R.Length >= 0 && R.StartIndex + R.Length <= N);
    };
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        const TNbx4Symbol *S = B->Basic_GetSymbol(i);
        for (const TRkRange &R : {B->GetABCTextRangeFromBasicIndex(i, true), B->GetABCTextRangeFromBasicIndex(i, false),
                 B->GetABCTextRangeFromBasicSymbol(S), B->GetABCTextRangeForNote_Pitches(S),
                 B->GetABCTextRangeForNote_Duration(S), B->GetABCTextRangeForNote_ControlOptions(S),
                 B->GetABCTextRangeForBarline_ControlOptions(S), B->GetABCTextRangeForAllSymbol_ControlOptions(S),
                 B->GetABCTextRangeForNote_PitchesAndDuration(S), B->GetABCTextRangeForNote_Grace(S),
                 B->GetABCTextRangeForNote_Articulations(S), B->GetABCTextRangeForNote_ArcStartings(S),
                 B->GetABCTextRangeForNote_ArcEndings(S)})
            EXPECT_TRUE(Within(R)) << "symbol " << i << ": " << R.StartIndex << "+" << R.Length << " of " << N;
    }
}

class BrokenScoreText : public Nbx4MeasuringTest, public ::testing::WithParamInterface<TBrokenText>
{
};

class BrokenScoreFiles : public Nbx4MeasuringTest
{
};

} // namespace

TEST_P(BrokenScoreText, BuildsDrawsAndMapsWithinTheText)
{
    ExpectBuildsDrawsAndMaps(QString::fromUtf16(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenScoreText, ::testing::ValuesIn(BrokenTexts),
    [](const ::testing::TestParamInfo<TBrokenText> &AInfo) {
        std::string Name;
        for (const char *c = AInfo.param.Name; *c; ++c) Name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return Name;
    });

// Inputs of the fuzzer too long for the table, kept as its bytes in tests/data/broken, read as the
// fuzzer reads them: as UTF-8 and as UTF-16.
TEST_F(BrokenScoreFiles, BuildDrawAndMapWithinTheText)
{
    const QDir D(QStringLiteral(NUMBRIX_TEST_DATA "/broken"));
    const QStringList Names = D.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(Names.isEmpty());
    for (const QString &Name : Names) {
        SCOPED_TRACE(Name.toStdString());
        QFile F(D.filePath(Name));
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        const QByteArray Bytes = F.readAll();
        ExpectBuildsDrawsAndMaps(QString::fromUtf8(Bytes));
        std::u16string Wide(size_t(Bytes.size() / 2), u'\0');
        std::memcpy(Wide.data(), Bytes.constData(), Wide.size() * 2);
        ExpectBuildsDrawsAndMaps(QString::fromStdU16String(Wide));
    }
}

} // namespace BrokenScoreTextTest_cpp
