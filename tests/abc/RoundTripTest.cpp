// Round trips of the writers of the score text. For every section, an item read from a score and
// written back by its record's writer (ToABCText) reads again into the same record, which writes the
// same text again. The items come from the shipped scores, the test scores and the fuzzing seeds,
// and from random variations of them (their numbers and words changed) that still read whole.
//
// Temporary voices are items of .Attachments: their lines go through the attachments row.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4TestGlobals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <functional>
#include <random>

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
