// Round trips of the writers of the score text. For every section, an item read from a score and
// written back by its record's writer (ToABCText) reads again into the same record, which writes the
// same text again. The items come from the shipped scores, the test scores and the fuzzing seeds,
// and from random variations of them (their numbers and words changed) that still read whole.
//
// Temporary voices are items of .Attachments: their lines go through the attachments row.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4TestGlobals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace RoundTripTest_cpp {

namespace {

// The text of a score file, UTF-16 with a byte-order mark or UTF-8, with CR line ends.
QString ReadScore(const QString &AFileName)
{
    QFile F(AFileName);
    if (!F.open(QIODevice::ReadOnly)) return QString();
    const QByteArray Data = F.readAll();
    QString Text;
    if (Data.startsWith("\xFF\xFE") || Data.startsWith("\xFE\xFF")) {
        QStringDecoder Decode(QStringDecoder::Utf16);
        Text = Decode(Data);
    } else {
        Text = QString::fromUtf8(Data);
    }
    if (Text.startsWith(QChar(0xFEFF))) Text.remove(0, 1);
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    Text.replace(u'\n', u'\r');
    return Text;
}

// Every score the tests own: the shipped demonstration scores and templates, the test scores and
// the seeds of the fuzzer.
std::vector<QString> FixtureScores()
{
    const QString Top = QStringLiteral(NUMBRIX_TEST_DATA "/../..");
    std::vector<QString> Scores;
    for (const QString &Folder : {QStringLiteral("/tests/data"), QStringLiteral("/resources/demo"),
             QStringLiteral("/resources/template"), QStringLiteral("/fuzz/seeds")}) {
        const QDir D(Top + Folder);
        for (const QString &Name : D.entryList(QDir::Files, QDir::Name)) Scores.push_back(ReadScore(D.filePath(Name)));
    }
    return Scores;
}

// A score with the given lines as the whole content of one section.
QString ScoreWithSection(const QString &ASection, const QStringList &ALines, const QString &AJoin)
{
    QString T = QStringLiteral("// round trip\r");
    for (const QString &S : ABC_SectionNames()) {
        T += S + u'\r';
        if (S == ASection && !ALines.isEmpty()) T += ALines.join(AJoin) + u'\r';
    }
    return T;
}

// One row: a section, how its written items are joined in the text, and the writer applied to
// every item the structure buffer read (each written item with its record's own key for equality).
struct TWrittenItem
{
    QString Text; // what the writer gives
    QString Record; // the record's fields that the writer does not show, where they are comparable
};

struct TSectionRow
{
    const char *Name;
    QString Section;
    QString Join;
    std::function<std::vector<TWrittenItem>(TNbx4ABCBuffer &)> Write;
};

QString FloatText(float AValue)
{
    return QString::number(double(AValue), 'g', 9);
}

std::vector<TSectionRow> Rows()
{
    std::vector<TSectionRow> R;
    R.push_back({"options", QStringLiteral(".Options"), QStringLiteral("\r"), [](TNbx4ABCBuffer &B) {
                     std::vector<TWrittenItem> W;
                     for (const auto &I : B.Section_Options.Buffer)
                         if (!I.ToABCText().isEmpty()) W.push_back({I.ToABCText(), QString()});
                     return W;
                 }});
    R.push_back({"fonts", QStringLiteral(".Fonts"), QStringLiteral("\r"), [](TNbx4ABCBuffer &B) {
                     std::vector<TWrittenItem> W;
                     for (const auto &I : B.Section_Fonts.Buffer)
                         W.push_back({I.ToABCText(), I.FontInfo.FamilyName + u'|' + FloatText(I.FontInfo.Size) + u'|'
                                                         + QString::number(int(I.FontInfo.Style)) + u'|'
                                                         + QString::number(int(I.FontUsage))});
                     return W;
                 }});
    R.push_back({"title", QStringLiteral(".Title"), QStringLiteral("\r"), [](TNbx4ABCBuffer &B) {
                     QString Record;
                     for (const QString &S : B.Section_Title.Buffer.ABCTextArray) Record += S + u'|';
                     for (float P : B.Section_Title.Buffer.LinePosArray) Record += FloatText(P) + u'|';
                     return std::vector<TWrittenItem> {{B.Section_Title.Buffer.ToABCText(false), Record}};
                 }});
    R.push_back({"voice", QStringLiteral(".Voice"), QStringLiteral(" "), [](TNbx4ABCBuffer &B) {
                     std::vector<TWrittenItem> W;
                     for (const auto &P : B.Section_Voice.Buffer) {
                         if (const auto *M = dynamic_cast<const TrecNbx4ABCParseInfo_Meter *>(P.get()))
                             W.push_back({M->Value.ToABCText(false), QString()});
                         else if (const auto *T = dynamic_cast<const TrecNbx4ABCParseInfo_Text *>(P.get()))
                             W.push_back({T->Value.ToABCText(false), QString()});
                         else if (const auto *Ret = dynamic_cast<const TrecNbx4ABCParseInfo_Return *>(P.get()))
                             W.push_back({Ret->Value.ToABCText(false), QString()});
                         else if (const auto *A = dynamic_cast<const TrecNbx4ABCParseInfo_AccompMarker *>(P.get()))
                             W.push_back({A->Value.ToABCText(false), QString()});
                         else if (const auto *Bar = dynamic_cast<const TrecNbx4ABCParseInfo_Barline *>(P.get()))
                             W.push_back({Bar->Value.ToABCText(false), QString()});
                     }
                     return W;
                 }});
    R.push_back({"lyrics", QStringLiteral(".Words"), QStringLiteral("\r"), [](TNbx4ABCBuffer &B) {
                     std::vector<TWrittenItem> W;
                     for (auto V : B.Section_Lyrics.VerseBuffer) {
                         QString Record = V.VersePrefix.Value.ToABCText() + u'|';
                         for (auto &L : V.LyricsArray) Record += L.ToABCText(false, false) + u'|';
                         W.push_back({V.ToABCText(), Record});
                     }
                     return W;
                 }});
    R.push_back({"attachments", QStringLiteral(".Attachments"), QStringLiteral("\r"), [](TNbx4ABCBuffer &B) {
                     std::vector<TWrittenItem> W;
                     for (const auto &I : B.Section_Attachments.Buffer)
                         if (I.bUnderstood) W.push_back({I.Value.ToABCText(), QString()});
                     return W;
                 }});
    R.push_back({"page", QStringLiteral(".Page"), QStringLiteral("\r"), [](TNbx4ABCBuffer &B) {
                     std::vector<TWrittenItem> W;
                     for (const auto &I : B.Section_Page.Buffer) W.push_back({I.Value.ToABCText(), QString()});
                     return W;
                 }});
    return R;
}

QStringList Texts(const std::vector<TWrittenItem> &AItems)
{
    QStringList L;
    for (const auto &I : AItems) L << I.Text;
    return L;
}

// Items written once read again, in a score of their own, into records that write the same texts;
// those texts read into the same records once more. (The first writing may normalise: positions
// keep one decimal, a blank before a lyric line break goes.)
std::vector<TWrittenItem> ReadWritten(const TSectionRow &ARow, const std::vector<TWrittenItem> &AWritten)
{
    TNbx4ABCBuffer Again(ScoreWithSection(ARow.Section, Texts(AWritten), ARow.Join));
    return ARow.Write(Again);
}

void ExpectRoundTrip(const TSectionRow &ARow, const std::vector<TWrittenItem> &AWritten, const QString &AFrom)
{
    const std::vector<TWrittenItem> Second = ReadWritten(ARow, AWritten);
    ASSERT_EQ(Second.size(), AWritten.size())
        << ARow.Name << " from:\n" << AFrom.toStdString() << "\nwritten:\n" << Texts(AWritten).join(u'\n').toStdString();
    const std::vector<TWrittenItem> Third = ReadWritten(ARow, Second);
    ASSERT_EQ(Third.size(), Second.size()) << ARow.Name;
    for (size_t i = 0; i < Second.size(); ++i) {
        EXPECT_EQ(Third[i].Text.toStdString(), Second[i].Text.toStdString()) << ARow.Name << " from " << AFrom.toStdString();
        EXPECT_EQ(Third[i].Record.toStdString(), Second[i].Record.toStdString()) << ARow.Name;
    }
}

// The section's lines of a score (its text between its name and the next section name).
QStringList SectionLines(const QString &AScore, const QString &ASection)
{
    QStringList Out;
    bool bIn = false;
    for (const QString &L : AScore.split(u'\r')) {
        if (L.startsWith(u'.') && ABC_SectionNames().contains(L.trimmed())) {
            bIn = L.trimmed() == ASection;
            continue;
        }
        if (bIn && !L.trimmed().isEmpty()) Out << L;
    }
    return Out;
}

// A variation of an item text: some numbers and words of it changed at random.
QString Vary(const QString &AText, std::mt19937 &ARandom)
{
    static const QRegularExpression Tokens(QStringLiteral("-?\\d+(\\.\\d+)?|[A-Za-z\u4e00-\u9fff]+"));
    static const QStringList Words {QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("Left"),
        QStringLiteral("Right"), QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Full"),
        QStringLiteral("AlignCenter"), QStringLiteral("Memo2"), QStringLiteral("AttachText2"), QStringLiteral("字")};
    QString Out;
    qsizetype At = 0;
    auto It = Tokens.globalMatch(AText);
    while (It.hasNext()) {
        const auto M = It.next();
        Out += AText.mid(At, M.capturedStart() - At);
        At = M.capturedEnd();
        if (ARandom() % 3 != 0) {
            Out += M.captured();
        } else if (M.captured().front().isDigit() || M.captured().front() == u'-') {
            const int Kind = int(ARandom() % 4);
            const int Value = int(ARandom() % 2000) - 500;
            Out += Kind == 0 ? QString::number(Value % 10) : Kind == 1 ? QString::number(Value)
                                                                   : QString::number(Value / 100.0, 'f', Kind);
        } else {
            Out += Words[ARandom() % Words.size()];
        }
    }
    return Out + AText.mid(At);
}

class RoundTrip : public Nbx4GlobalsTest
{
};

} // namespace

TEST_F(RoundTrip, EveryItemOfTheFixtureScoresReadsBackTheSameRecord)
{
    const std::vector<QString> Scores = FixtureScores();
    ASSERT_GE(Scores.size(), 6u);
    for (const TSectionRow &Row : Rows()) {
        size_t Items = 0;
        for (const QString &Score : Scores) {
            TNbx4ABCBuffer B(Score);
            const std::vector<TWrittenItem> W = Row.Write(B);
            Items += W.size();
            ExpectRoundTrip(Row, W, Score);
        }
        EXPECT_GT(Items, 0u) << Row.Name << ": no fixture item of the section";
    }
}

TEST_F(RoundTrip, RandomVariationsOfTheItemsReadBackTheSameRecord)
{
    std::mt19937 Random(68);
    const std::vector<QString> Scores = FixtureScores();
    for (const TSectionRow &Row : Rows()) {
        size_t Tried = 0;
        for (const QString &Score : Scores) {
            for (const QString &Line : SectionLines(Score, Row.Section)) {
                for (int k = 0; k < 4; ++k) {
                    const QString Varied = Vary(Line, Random);
                    TNbx4ABCBuffer B(ScoreWithSection(Row.Section, {Varied}, Row.Join));
                    const std::vector<TWrittenItem> W = Row.Write(B);
                    if (W.empty()) continue;
                    ++Tried;
                    ExpectRoundTrip(Row, W, Varied);
                }
            }
        }
        EXPECT_GT(Tried, 0u) << Row.Name;
    }
}

// Temporary voices: no fixture score holds one, so a few lines (melody and lyrics with quoted texts,
// chords, tuplets, Chinese words, a transform and colours) and their random variations go through
// the attachments row.
TEST_F(RoundTrip, TemporaryVoicesReadBackTheSameRecord)
{
    const QStringList Lines {
        QStringLiteral("Branch@1,1(0.00,-2.70) = False, 4, 4, 0, {1 2 3}"),
        QStringLiteral("Branch@1,3(0.50,-3.20) = True, 3, 8, 2, {(1 2) {(3}3_ 4_ 5_) [135] | 6-}, "
                       "{W1:我 爱 北 京\\nW2:天 安 门 前}, {0.80, 0.80}, [UD], True, SubStyleZip, Lyric, $FF0000FF, False"),
        QStringLiteral("Branch@2,1(0.00,-2.70) = False, 2, 4, 1, {1 \"转,{1=D}\" 2}, {{春}天 在 哪 里}"),
        QStringLiteral("Branch@1,2(0.00,-2.70) = False, 6, 8, 0, {5{C:1.500} 6 7}, {啊\\s啊}, {1.50, 1.50}, [L]"),
    };
    const TSectionRow Attachments = [] {
        for (const TSectionRow &R : Rows())
            if (QString::fromLatin1(R.Name) == u"attachments") return R;
        return TSectionRow {};
    }();
    ASSERT_TRUE(Attachments.Write);
    std::mt19937 Random(47);
    size_t Read = 0;
    for (const QString &Line : Lines) {
        TNbx4ABCBuffer B(ScoreWithSection(Attachments.Section, {Line}, Attachments.Join));
        const std::vector<TWrittenItem> W = Attachments.Write(B);
        ASSERT_EQ(W.size(), 1u) << Line.toStdString();
        EXPECT_TRUE(W[0].Text.startsWith(u"Branch")) << W[0].Text.toStdString();
        ExpectRoundTrip(Attachments, W, Line);
        for (int k = 0; k < 8; ++k) {
            const QString Varied = Vary(Line, Random);
            TNbx4ABCBuffer V(ScoreWithSection(Attachments.Section, {Varied}, Attachments.Join));
            const std::vector<TWrittenItem> WV = Attachments.Write(V);
            if (WV.empty()) continue;
            ++Read;
            ExpectRoundTrip(Attachments, WV, Varied);
        }
    }
    EXPECT_GT(Read, 0u);
}

// ---- Whole scores ---------------------------------------------------------------------------------

namespace {

// Every score of a folder below the source tree (shipped demonstrations and templates, test scores).
std::vector<std::pair<QString, QString>> ScoresOf(const QStringList &AFolders)
{
    const QString Top = QStringLiteral(NUMBRIX_TEST_DATA "/../..");
    std::vector<std::pair<QString, QString>> Scores;
    for (const QString &Folder : AFolders) {
        const QDir D(Top + Folder);
        for (const QString &Name : D.entryList(QDir::Files, QDir::Name))
            Scores.emplace_back(Folder + u'/' + Name, ReadScore(D.filePath(Name)));
    }
    return Scores;
}

// The option lines of every item as the document options hold them after the score's lines.
QStringList OptionLines(const TrecNbx4DocOptions &O)
{
    QStringList Lines;
    for (int32_t t = soitDigit; t <= soitSpecialMeter; ++t) {
        TrecNbx4ABCParseInfo_OptionItem I;
        I.Initialize(TNbx4SectionOptionItemType(t));
        I.Param_Digit = O.Param_MainDigit;
        I.Param_Paper = O.Param_Paper;
        I.Param_HorzSpacing_AW = O.Param_HorzSpacing_AW;
        I.Param_HorzSpacing_Gap = O.Param_HorzSpacing_Gap;
        I.Param_VertSpacing = O.Param_VertSpacing;
        I.Param_FitFactor = O.Param_FitFactor;
        I.Param_Arc = O.Param_Arc;
        I.Param_Accomp = O.Param_Accomp;
        I.Param_Chord = O.Param_Chord;
        I.Param_DrumPitchChar = O.Param_DrumPitchChar;
        I.Param_Lyric = O.Param_Lyric;
        I.Param_SpecialMeter = O.Param_SpecialMeter;
        const QString Line = I.ToABCText();
        if (!Line.isEmpty()) Lines << Line;
    }
    return Lines;
}

// What a score is read into: the melody's symbols, the verses, the options in force, the title and
// the items of .Attachments and .Page, each as its writer gives it.
struct TScoreRead
{
    QStringList Symbols, Verses, Options, Attachments, Page, Fonts;
    QString Title;

    explicit TScoreRead(const QString &AText)
    {
        TNbx4ABCBuffer B(AText);
        for (const auto &P : B.Section_Voice.Buffer)
            Symbols << QString::number(int(P->aType)) + u':' + B.GetABCTextFromRange(P->ABCTextRange);
        for (auto V : B.Section_Lyrics.VerseBuffer) Verses << V.ToABCText();
        Nbx4Globals().DocOptions.SetToDefault();
        B.UpdateOptions();
        Options = OptionLines(Nbx4Globals().DocOptions);
        Title = B.Section_Title.Buffer.ToABCText(true);
        for (const auto &I : B.Section_Attachments.Buffer)
            if (I.bUnderstood) Attachments << I.Value.ToABCText();
        for (const auto &I : B.Section_Page.Buffer) Page << I.Value.ToABCText();
        for (const auto &I : B.Section_Fonts.Buffer) Fonts << I.ToABCText();
    }

    // The score written from what was read: every section from its records, the melody as it is.
    QString Written(const QString &AText) const
    {
        TNbx4ABCBuffer B(AText);
        const auto Section = [](const QString &AName, const QStringList &ALines) {
            return AName + u'\r' + (ALines.isEmpty() ? QString() : ALines.join(u'\r') + u'\r');
        };
        QString Melody;
        const TRkRange Lines = B.GetLineIndexRange_SectionVoice();
        for (int32_t i = Lines.StartIndex + 1; Lines.IsValid() && i <= Lines.GetEndIndex(); ++i)
            Melody += B.GetABCTextOfLine(i);
        if (!Melody.isEmpty() && !Melody.endsWith(u'\r')) Melody += u'\r';
        return QStringLiteral("// written\r") + Section(QStringLiteral(".Options"), Options)
            + Section(QStringLiteral(".Fonts"), Fonts) + Title + QStringLiteral(".Voice\r") + Melody
            + Section(QStringLiteral(".Words"), Verses) + Section(QStringLiteral(".Attachments"), Attachments)
            + Section(QStringLiteral(".Page"), Page);
    }
};

void ExpectSameRead(const TScoreRead &A, const TScoreRead &B, const std::string &AWhat)
{
    EXPECT_EQ(A.Symbols, B.Symbols) << AWhat;
    EXPECT_EQ(A.Verses, B.Verses) << AWhat;
    EXPECT_EQ(A.Options, B.Options) << AWhat;
    EXPECT_EQ(A.Title.toStdString(), B.Title.toStdString()) << AWhat;
    EXPECT_EQ(A.Attachments, B.Attachments) << AWhat;
    EXPECT_EQ(A.Page, B.Page) << AWhat;
}

// A score cut into blocks: the lines before the first section name, then one block per section
// name line with the lines up to the next one; every block ends with a line break.
struct TBlocks
{
    QString Head;
    std::vector<std::pair<QString, QString>> Sections; // name, whole block text

    explicit TBlocks(const QString &AText)
    {
        TNbx4ABCBuffer B(AText);
        for (int32_t i = 0; i < B.GetABCLinesCount(); ++i) {
            QString Line = B.GetABCTextOfLine(i);
            if (!Line.endsWith(u'\r')) Line += u'\r';
            TRkRange Name;
            const TNbx4ABCLineType T = B.GetLineTypeFromSectionName(i, Name);
            if (T != altEmptyOrComment && T != altSectionNone)
                Sections.emplace_back(Line.trimmed().toLower(), QString());
            if (Sections.empty())
                Head += Line;
            else
                Sections.back().second += Line;
        }
    }

    int32_t IndexOf(const QString &AName) const
    {
        for (std::size_t i = 0; i < Sections.size(); ++i)
            if (Sections[i].first == AName) return int32_t(i);
        return -1;
    }

    // Whether each known section name stands once: moving a repeated one would change which block
    // the section is.
    bool EachSectionOnce() const
    {
        for (const QString &N : ABC_SectionNames()) {
            int32_t Count = 0;
            for (const auto &S : Sections) Count += S.first == N.toLower();
            if (Count > 1) return false;
        }
        return true;
    }

    QString Joined(const std::vector<QString> &ABlocks) const
    {
        QString T = Head;
        for (const QString &S : ABlocks) T += S;
        return T;
    }
};

// The orders tried: the sections reversed, each rotation, .Page moved right before .Words, and
// .Words split in two with the rest of the sections between its halves.
std::vector<std::pair<std::string, QString>> Reordered(const TBlocks &ABlocks)
{
    std::vector<std::pair<std::string, QString>> R;
    std::vector<QString> Texts;
    for (const auto &S : ABlocks.Sections) Texts.push_back(S.second);
    const std::size_t N = Texts.size();
    R.emplace_back("reversed", ABlocks.Joined(std::vector<QString>(Texts.rbegin(), Texts.rend())));
    for (std::size_t k = 1; k < N; ++k) {
        std::vector<QString> Rotated(Texts.begin() + std::ptrdiff_t(k), Texts.end());
        Rotated.insert(Rotated.end(), Texts.begin(), Texts.begin() + std::ptrdiff_t(k));
        R.emplace_back("rotated by " + std::to_string(k), ABlocks.Joined(Rotated));
    }
    const int32_t Words = ABlocks.IndexOf(QStringLiteral(".words"));
    const int32_t Page = ABlocks.IndexOf(QStringLiteral(".page"));
    if (Words >= 0 && Page >= 0) {
        std::vector<QString> Moved = Texts;
        const QString PageText = Moved[std::size_t(Page)];
        Moved.erase(Moved.begin() + Page);
        Moved.insert(Moved.begin() + ABlocks.IndexOf(QStringLiteral(".words")) - (Page < Words ? 1 : 0), PageText);
        R.emplace_back(".Page before .Words", ABlocks.Joined(Moved));
    }
    if (Words >= 0) {
        // The block's lines after its name, cut in the middle; the second half gets a name of its own.
        const QStringList Lines = Texts[std::size_t(Words)].split(u'\r');
        const qsizetype Half = (Lines.size() + 1) / 2;
        const QString First = Lines.mid(0, Half).join(u'\r') + u'\r';
        const QString Second = QStringLiteral(".Words\r") + Lines.mid(Half).join(u'\r');
        std::vector<QString> Split;
        Split.push_back(First);
        for (std::size_t i = 0; i < N; ++i)
            if (int32_t(i) != Words) Split.push_back(Texts[i]);
        Split.push_back(Second);
        R.emplace_back(".Words split in two", ABlocks.Joined(Split));
    }
    return R;
}

} // namespace

// Every shipped and test score read, written from what was read, and read again gives the same
// symbols, lyrics, options and title; and so does the same score with its sections in other orders.
TEST_F(RoundTrip, EveryScoreReadsTheSameWrittenAndWithItsSectionsInOtherOrders)
{
    const auto Scores = ScoresOf(
        {QStringLiteral("/resources/demo"), QStringLiteral("/resources/template"), QStringLiteral("/tests/data")});
    ASSERT_GE(Scores.size(), 20u);
    std::size_t Orders = 0;
    for (const auto &[Name, Text] : Scores) {
        SCOPED_TRACE(Name.toStdString());
        const TScoreRead First(Text);
        const QString Written = First.Written(Text);
        const TScoreRead Second(Written);
        ExpectSameRead(First, Second, "written");
        ExpectSameRead(Second, TScoreRead(Second.Written(Written)), "written twice");

        const TBlocks Blocks(Text);
        if (!Blocks.EachSectionOnce()) continue;
        for (const auto &[How, Other] : Reordered(Blocks)) {
            ++Orders;
            ExpectSameRead(First, TScoreRead(Other), How);
        }
    }
    EXPECT_GT(Orders, Scores.size());
}

} // namespace RoundTripTest_cpp
