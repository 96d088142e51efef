// What a build takes again from the build before it must be exactly what it would make itself: every
// score the tests own, and generated songs, are edited in several ways and each edited text is built
// twice, once right after the unedited text (reusing what that build kept) and once from scratch,
// and the two buffers must agree in every position and bound, every line and page break, the rules
// check's report and every pixel of the drawn pages.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.Reuse.h"
#include "Nbx4RenderScore.h"

#include <QDir>
#include <QImage>

#include <functional>
#include <vector>

namespace SymbolReuseEqualityTest_cpp {

namespace {

// Every score the tests own: the shipped demonstration scores and templates, the test scores (the
// broken ones too) and the seeds of the fuzzer.
std::vector<std::pair<QString, QString>> FixtureScores()
{
    const QString Top = QStringLiteral(NUMBRIX_TEST_DATA "/../..");
    std::vector<std::pair<QString, QString>> Scores;
    for (const QString &Folder : {QStringLiteral("/tests/data"), QStringLiteral("/tests/data/broken"),
             QStringLiteral("/resources/demo"), QStringLiteral("/resources/template"), QStringLiteral("/fuzz/seeds")}) {
        const QDir D(Top + Folder);
        for (const QString &Name : D.entryList(QDir::Files, QDir::Name))
            Scores.emplace_back(Folder + u'/' + Name, Nbx4ScoreTextWithCR(Nbx4ReadScoreFile(D.filePath(Name))));
    }
    return Scores;
}

// A song of ALines melody lines with a title block, two verses (Chinese, and western words with
// hyphens, punctuation and a held syllable), slurs, a tie, a triplet, endings, a free text, chord
// names and hairpins.
QString GeneratedSong(int32_t ALines)
{
    static const QString Lines[] = {
        QStringLiteral("(1 2_ 3_) #4 5 | 6 5 4 3 | ([135] 2 1g) b7d | (5 5) 0 || $"),
        QStringLiteral("1 2_ 3_ (#4 5) | {(3}6_ 5_ 4_) 5 4 3 | [135] 2 1g b7d | (5- 0) || $"),
        QStringLiteral("1 2_ 3_ #4 5 | (6 5 4 3) | [135] 2 1g b7d |[1. (5- 0) :|[2. $"),
        QStringLiteral("\"{J=96}渐慢\" (5- 0) || (6 5) 4 3 | [135] 2 (1g b7d) | 5- 0 || $"),
    };
    QString T = QStringLiteral("// NBX-ABC generated song\r.Options\r.Fonts\r.Title\rTitle = {山村小调}\r"
                               "KeyAndMeters = {1=G,4/4}\rWordsByAndMusicBy = {甲乙, 丙丁}\r.Voice\r");
    for (int32_t i = 0; i < ALines; ++i) T += Lines[i % 4] + u'\r';
    T += QStringLiteral(".Words\rW1:");
    for (int32_t i = 0; i < ALines; ++i) T += QStringLiteral("我们的祖国是花园，花园里花朵真鲜艳\r");
    T += QStringLiteral("W2:");
    for (int32_t i = 0; i < ALines; ++i)
        T += QStringLiteral("Twin- kle, twin- kle, lit- tle {star_}/ how I won- der what you are\r");
    T += QStringLiteral(".Attachments\r");
    for (int32_t i = 0; i < ALines; ++i) {
        T += QStringLiteral("Text@%1,1(0.00,-2.50) = AttachText1, {cnn:Am}, {}, [U], $FF000000, True\r").arg(4 * i + 1);
        T += QStringLiteral("Dynamic@%1,1(0.50,2.00) = 10.00, False, False, False\r").arg(4 * i + 2);
    }
    return T;
}

// The text between a section's head line and the next section (empty range when it has none).
TRkRange SectionBody(const QString &AText, const QString &AName)
{
    const int32_t Head = int32_t(AText.indexOf(u'\r' + AName + u'\r'));
    if (Head < 0) return TRkRange::Create(0, 0);
    const int32_t Start = Head + int32_t(AName.size()) + 2;
    int32_t End = Start;
    while (End < AText.size() && !(AText[End] == u'.' && (End == 0 || AText[End - 1] == u'\r'))) ++End;
    return TRkRange::Create(Start, End - Start);
}

// The first position at or after the middle of ARange whose character passes ATest; -1 when none.
int32_t FindFromMiddle(const QString &AText, const TRkRange &ARange, const std::function<bool(QChar)> &ATest)
{
    for (int32_t i = ARange.StartIndex + ARange.Length / 2; i < ARange.StartIndex + ARange.Length; ++i)
        if (ATest(AText[i])) return i;
    return -1;
}

// The edits made to every score: one note's pitch changed, the note made a chord or given a grace
// note, a note inserted at the start of a line
// (the following lines and pages move), a syllable rewritten, a syllable's extension line taken
// off, and the lyric font changed (everything kept must then be dropped). An edit that finds
// nothing to change is left out.
std::vector<std::pair<QString, QString>> EditsOf(const QString &AText)
{
    std::vector<std::pair<QString, QString>> Edits;
    const TRkRange Voice = SectionBody(AText, QStringLiteral(".Voice"));
    const int32_t Digit = FindFromMiddle(AText, Voice, [](QChar C) { return C >= u'1' && C <= u'7'; });
    if (Digit >= 0) {
        QString T = AText;
        T[Digit] = QChar(u'1' + (T[Digit].unicode() - u'0') % 7);
        Edits.emplace_back(QStringLiteral("pitch"), T);
        // The same note made a chord, and given a grace note: notes of the same record elsewhere take
        // their kept elements and bounds, which must be the chord's and the grace's own.
        T = AText;
        T.replace(Digit, 1, QStringLiteral("[135]"));
        Edits.emplace_back(QStringLiteral("chord"), T);
        T = AText;
        T.insert(Digit, QStringLiteral("{5}"));
        Edits.emplace_back(QStringLiteral("grace"), T);
    }
    const int32_t LineStart = FindFromMiddle(AText, Voice, [](QChar C) { return C == u'\r'; });
    if (LineStart >= 0 && LineStart + 1 < Voice.StartIndex + Voice.Length) {
        QString T = AText;
        T.insert(LineStart + 1, QStringLiteral("5 "));
        Edits.emplace_back(QStringLiteral("inserted note"), T);
    }
    const TRkRange Words = SectionBody(AText, QStringLiteral(".Words"));
    const int32_t Syllable = FindFromMiddle(AText, Words, [](QChar C) { return C.isLetter(); });
    if (Syllable >= 0) {
        QString T = AText;
        T[Syllable] = T[Syllable] == u'啦' ? u'哦' : u'啦';
        Edits.emplace_back(QStringLiteral("syllable"), T);
    }
    // The song title: the title block is made again.
    if (const int32_t Title = int32_t(AText.indexOf(QStringLiteral("\rTitle = {"))); Title >= 0) {
        QString T = AText;
        T.insert(Title + 10, u'新');
        Edits.emplace_back(QStringLiteral("title"), T);
    }
    // The melody of the first temporary voice: its one-line score and its alignment change.
    if (const int32_t Branch = int32_t(AText.indexOf(QStringLiteral("\rBranch@"))); Branch >= 0) {
        const int32_t Melody = int32_t(AText.indexOf(u'{', Branch));
        const int32_t End = Melody < 0 ? -1 : int32_t(AText.indexOf(u'}', Melody));
        for (int32_t i = Melody + 1; End > 0 && i < End; ++i)
            if (AText[i] >= u'1' && AText[i] <= u'7') {
                QString T = AText;
                T[i] = QChar(u'1' + (T[i].unicode() - u'0') % 7);
                Edits.emplace_back(QStringLiteral("voice melody"), T);
                break;
            }
    }
    const int32_t Held = FindFromMiddle(AText, Words, [](QChar C) { return C == u'_'; });
    if (Held >= 0) {
        QString T = AText;
        T.remove(Held, 1);
        Edits.emplace_back(QStringLiteral("extension line"), T);
    }
    if (const int32_t Fonts = int32_t(AText.indexOf(QStringLiteral("\r.Fonts\r"))); Fonts >= 0) {
        QString T = AText;
        T.insert(Fonts + 8, QStringLiteral("Lyric = SimSun, 3.50\r"));
        Edits.emplace_back(QStringLiteral("lyric font"), T);
    }
    return Edits;
}

bool SameRect(const TGPRectF &A, const TGPRectF &B)
{
    return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height;
}

bool SamePoint(const TGPPointF &A, const TGPPointF &B)
{
    return A.X == B.X && A.Y == B.Y;
}

// One symbol array of both buffers, symbol by symbol: kind, position, advance, ink and layout bounds.
void ExpectSameSymbols(int32_t ACount, const std::function<TNbx4Symbol *(TNbx4SimpleBuffer &, int32_t)> &AGet,
    TNbx4SimpleBuffer &A, TNbx4SimpleBuffer &B, const char *AArray)
{
    for (int32_t i = 0; i < ACount; ++i) {
        TNbx4Symbol *SA = AGet(A, i);
        TNbx4Symbol *SB = AGet(B, i);
        ASSERT_TRUE(SA && SB) << AArray << " " << i;
        ASSERT_EQ(SA->SymbolType(), SB->SymbolType()) << AArray << " " << i;
        EXPECT_TRUE(SamePoint(SA->Pos(), SB->Pos())) << AArray << " " << i;
        EXPECT_EQ(SA->AWCoef(), SB->AWCoef()) << AArray << " " << i;
        EXPECT_EQ(SA->ElementsCount(), SB->ElementsCount()) << AArray << " " << i;
        EXPECT_TRUE(SameRect(SA->BlackBox(), SB->BlackBox())) << AArray << " " << i;
        EXPECT_TRUE(SameRect(SA->CalcInfo.Bounds_Self.Layout, SB->CalcInfo.Bounds_Self.Layout)) << AArray << " " << i;
        EXPECT_TRUE(SameRect(SA->CalcInfo.Bounds_Total.Layout, SB->CalcInfo.Bounds_Total.Layout))
            << AArray << " " << i;
    }
}

// The two builds of one text agree in everything a user can see or ask.
void ExpectSameBuild(TNbx4SimpleBuffer &A, TNbx4SimpleBuffer &B)
{
    ASSERT_EQ(A.Basic_GetCount(), B.Basic_GetCount());
    ASSERT_EQ(A.Attach_GetCount(), B.Attach_GetCount());
    ASSERT_EQ(A.PageBuffer_GetCount(), B.PageBuffer_GetCount());
    ExpectSameSymbols(
        A.Basic_GetCount(), [](TNbx4SimpleBuffer &S, int32_t i) { return S.Basic_GetSymbol(i); }, A, B, "basic");
    ExpectSameSymbols(
        A.Attach_GetCount(), [](TNbx4SimpleBuffer &S, int32_t i) { return S.Attach_GetSymbol(i); }, A, B, "attach");
    ExpectSameSymbols(
        A.PageBuffer_GetCount(), [](TNbx4SimpleBuffer &S, int32_t i) { return S.PageBuffer_GetSymbol(i); }, A, B,
        "page");

    ASSERT_EQ(A.Line_GetCount(), B.Line_GetCount());
    for (int32_t L = 0; L < A.Line_GetCount(); ++L) {
        EXPECT_EQ(A.Line_GetBasicIndexRange(L), B.Line_GetBasicIndexRange(L)) << "line " << L;
        EXPECT_EQ(A.Line_GetLineBaseY(L), B.Line_GetLineBaseY(L)) << "line " << L;
        EXPECT_EQ(A.GetPageIndexFromLineIndex(L), B.GetPageIndexFromLineIndex(L)) << "line " << L;
    }
    ASSERT_EQ(A.GetPagesCount(), B.GetPagesCount());

    for (int32_t Type = 0; Type < 4; ++Type)
        EXPECT_EQ(A.HealthCheckup_GetResultStringsFromType(Type), B.HealthCheckup_GetResultStringsFromType(Type))
            << "online check " << Type;
    QString FullA, FullB;
    EXPECT_EQ(A.RulesCheck_Full(FullA), B.RulesCheck_Full(FullB));
    EXPECT_EQ(FullA, FullB);
    for (int32_t Type = 0; Type < 4; ++Type)
        EXPECT_EQ(A.HealthCheckup_GetResultStringsFromType(Type), B.HealthCheckup_GetResultStringsFromType(Type))
            << "full check " << Type;

    for (int32_t P = 0; P < std::min(A.GetPagesCount(), 3); ++P) {
        const QImage PA = Nbx4RenderPage(A, P, 60.0f);
        const QImage PB = Nbx4RenderPage(B, P, 60.0f);
        EXPECT_TRUE(PA == PB) << "page " << P;
    }
}

// AText is built first so that the build of each edit can take what it kept.
void ExpectReuseEqualsScratch(const QString &AName, const QString &AText)
{
    for (const auto &[Edit, Text] : EditsOf(AText)) {
        SCOPED_TRACE((AName + QStringLiteral(", ") + Edit).toStdString());
        TNbx4SymbolReuse::SetAllowed(true);
        TNbx4SymbolReuse::Clear();
        // The unedited score is drawn first, as the editor shows it before the edit: the outlines the
        // edited build takes again are then outlines the fill cache of the pages has met already.
        auto Before = TNbx4SimpleBuffer::Build(AText, nullptr).Buffer;
        ASSERT_TRUE(Before);
        for (int32_t P = 0; P < std::min(Before->GetPagesCount(), 3); ++P) Nbx4RenderPage(*Before, P, 60.0f);
        Before.reset();
        const auto Reused = TNbx4SimpleBuffer::Build(Text, nullptr).Buffer;
        TNbx4SymbolReuse::SetAllowed(false);
        const auto Scratch = TNbx4SimpleBuffer::Build(Text, nullptr).Buffer;
        TNbx4SymbolReuse::SetAllowed(true);
        ASSERT_TRUE(Reused && Scratch);
        ExpectSameBuild(*Reused, *Scratch);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

class SymbolReuseTest : public BufferTest
{
protected:
    void TearDown() override
    {
        TNbx4SymbolReuse::SetAllowed(true);
        BufferTest::TearDown();
    }
};

} // namespace

TEST_F(SymbolReuseTest, EditedFixtureScoresBuildAsFromScratch)
{
    const auto Scores = FixtureScores();
    ASSERT_GE(Scores.size(), 20u);
    for (const auto &[Name, Text] : Scores) ExpectReuseEqualsScratch(Name, Text);
}

TEST_F(SymbolReuseTest, EditedGeneratedSongsBuildAsFromScratch)
{
    for (const int32_t Lines : {4, 13, 24}) ExpectReuseEqualsScratch(QStringLiteral("song of %1 lines").arg(Lines), GeneratedSong(Lines));
}

// Temporary voices (aligned and not, the same melody twice) keep their one-line scores between builds.
TEST_F(SymbolReuseTest, EditedSongsWithVoicesBuildAsFromScratch)
{
    QString T = GeneratedSong(13);
    for (int32_t Line = 0; Line < 13; Line += 3)
        T += QStringLiteral("Branch@%1,1(0.00,-3.00) = %2, 4, 4, 0, {(3_ 5_) 6 5 3 | 2_ 3_ 5 6 0 |}, "
                            "{啊 哦 咿 呀 哈 嘿 哟 喂}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True\r")
                 .arg(4 * Line + 1)
                 .arg(Line % 2 == 0 ? QStringLiteral("True") : QStringLiteral("False"));
    ExpectReuseEqualsScratch(QStringLiteral("song with voices"), T);
}

// Kept results are taken only inside a build, after the owner's options request (which may change
// the options the build is compared by), and never when reuse is turned off.
TEST_F(SymbolReuseTest, KeptResultsAreTakenOnlyInsideABuild)
{
    EXPECT_FALSE(TNbx4SymbolReuse::IsActive());
    bool bActiveAtRequest = true;
    const auto B = BuildScore(GeneratedSong(4), [&](TNbx4SimpleBuffer *) { bActiveAtRequest = TNbx4SymbolReuse::IsActive(); });
    EXPECT_FALSE(bActiveAtRequest);
    EXPECT_FALSE(TNbx4SymbolReuse::IsActive());
    {
        const TNbx4SymbolReuseScope Scope;
        EXPECT_TRUE(TNbx4SymbolReuse::IsActive());
    }
    TNbx4SymbolReuse::SetAllowed(false);
    const TNbx4SymbolReuseScope Scope;
    EXPECT_FALSE(TNbx4SymbolReuse::IsActive());
}

} // namespace SymbolReuseEqualityTest_cpp
