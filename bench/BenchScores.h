#pragma once
// The simple generated score of the benchmarks: a title block, then ten lines a page, each of four measures of four
// notes in 4/4 (some with accidentals, octave marks, underlines, a chord and a barline of another
// style) closed by a Return, with two verses of lyrics. Every 16 measures (four lines) hold a slur
// about every two measures, a tie, a triplet and a pair of first and second endings meeting at ":|";
// every fourth line starts with a free text. Each line has a chord name over its first note and a
// hairpin under its second measure, each page a bar number (.Attachments). A framed memo and a
// special title stand on the first page (.Page). The score format ends every line with CR.
// GenerateBenchScore adds a two-part system every third page.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.SimpleBuffer.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <sys/resource.h>
#include <unistd.h>

inline constexpr int32_t BenchLinesPerPage = 10;

// Two verses of lyrics for ALines melody lines, each with a text line per melody line: the first
// in Chinese, the second in western words with hyphens, punctuation, a held syllable with its
// extension line and a skipped note.
inline QString GenerateBenchVerses(int32_t ALines)
{
    static const QString Verse1 = QStringLiteral("我们的祖国是花园，花园里花朵真鲜艳");
    static const QString Verse2 = QStringLiteral("Twin- kle, twin- kle, lit- tle {star_}/ how I won- der what you are");
    QString Text = QStringLiteral("W1:");
    for (int32_t i = 0; i < ALines; ++i) Text += Verse1 + u'\r';
    Text += QStringLiteral("W2:");
    for (int32_t i = 0; i < ALines; ++i) Text += Verse2 + u'\r';
    return Text;
}

// A title block of every kind of item: laid out in every rebuild.
inline QString BenchTitleSection()
{
    return QStringLiteral(".Title\rTitle = {山村小调}\rSubTitle = 女声独唱\rKeyAndMeters = {1=G,4/4}\r"
                          "WordsByAndMusicBy = {甲乙, 丙丁}\rExpression = {J=70}  稍慢\r");
}

// The .Attachments items of ALines melody lines of four measures each: a chord name over each line's
// first note, a hairpin under its second measure, and a bar number on every tenth line.
inline QString GenerateBenchAttachments(int32_t ALines)
{
    QString Text;
    for (int32_t i = 0; i < ALines; ++i) {
        const QString First = QString::number(4 * i + 1);
        if (i % BenchLinesPerPage == 0)
            Text += QStringLiteral("Text@%1,1(-1.00,-4.00) = AttachText2, {bny:%1,1}, {}, [], $FF000000, True\r").arg(First);
        Text += QStringLiteral("Text@%1,1(0.00,-2.50) = AttachText1, {cnn:Am}, {}, [U], $FF000000, True\r").arg(First);
        Text += QStringLiteral("Dynamic@%1,1(0.50,2.00) = 10.00, False, False, False\r").arg(4 * i + 2);
    }
    return Text;
}

// AText with a two-part system every third page: the first line of every thirtieth is braced to the
// line below it, the brace as long as the brace-less layout asks. The braces go at the end of
// .Attachments (before .Page where there is one); AText must hold an .Attachments section.
inline QString WithBenchSystems(const QString &AText)
{
    const auto Plain = TNbx4SimpleBuffer::Build(AText, nullptr).Buffer;
    const float HalfDigit = 0.5f * Nbx4Globals().DocOptions.Param_MainDigit.Height;
    QString Braces;
    for (int32_t i = 0; i + 1 < Plain->GetLinesCount(); i += 3 * BenchLinesPerPage) {
        const int32_t Note = Plain->Line_GetFirstNote(i);
        if (Note < 0) continue;
        const float Top = Plain->Basic_GetSymbol(Note)->Pos().Y - HalfDigit;
        const float Length = Plain->Line_GetLineBaseY(i + 1) + 1.0f - Top;
        Braces += QStringLiteral("Brace@@%1(-1.50,-0.50) = ZhiKuoHao, Right, %2, []\r")
                      .arg(Note + 1)
                      .arg(double(Length), 0, 'f', 1);
    }
    QString Text = AText;
    const int32_t Page = int32_t(Text.indexOf(QStringLiteral(".Page\r")));
    Text.insert(Page < 0 ? Text.size() : Page, Braces);
    return Text;
}

inline QString GenerateSimpleScore(int32_t APages)
{
    static const QString Lines[] = {
        QStringLiteral("(1 2_ 3_) #4 5 | 6 5 4 3 | ([135] 2 1g) b7d | (5 5) 0 || $"),
        QStringLiteral("1 2_ 3_ (#4 5) | {(3}6_ 5_ 4_) 5 4 3 | [135] 2 1g b7d | (5- 0) || $"),
        QStringLiteral("1 2_ 3_ #4 5 | (6 5 4 3) | [135] 2 1g b7d |[1. (5- 0) :|[2. $"),
        QStringLiteral("(5- 0) || (6 5) 4 3 | [135] 2 (1g b7d) | 5- 0 || $"),
    };
    QString Text = QStringLiteral("// NBX-ABC generated score\r.Options\r") + BenchTitleSection() + QStringLiteral(".Voice\r");
    static const QString FreeText = QStringLiteral("\"{J=96}渐慢\" "); // on every fourth line
    for (int32_t i = 0; i < APages * BenchLinesPerPage; ++i)
        Text += (i % 4 == 3 ? FreeText : QString()) + Lines[i % 4] + u'\r';
    Text += QStringLiteral(".Words\r") + GenerateBenchVerses(APages * BenchLinesPerPage);
    // Every line holds four measures.
    Text += QStringLiteral(".Attachments\r") + GenerateBenchAttachments(APages * BenchLinesPerPage);
    // Page symbols: made and laid out in every rebuild.
    Text += QStringLiteral(
        ".Page\rMemo@1,120,15 = 0, Memo1, AlignCenter, True, 第一段\\n稍慢 深情地\r"
        "TitleBlock@1,0,250 = 170, {}, {山村小调}, 第二段, , {1=G,4/4}, , {J=96}, 0, 0, 16, 20, 16, 16, 20, "
        "$FF000000, True\r");
    return Text;
}

// The score of the keystroke benchmarks: the simple score with a two-part system every third page.
inline QString GenerateBenchScore(int32_t APages)
{
    return WithBenchSystems(GenerateSimpleScore(APages));
}

// The resident size of the program in megabytes (0 where the system does not tell it). A benchmark
// of one size run alone in its program gives the memory that size takes.
inline double BenchResidentMB()
{
    QFile Statm(QStringLiteral("/proc/self/statm"));
    if (!Statm.open(QIODevice::ReadOnly)) return 0.0;
    const QList<QByteArray> Fields = Statm.readAll().split(' ');
    if (Fields.size() < 2) return 0.0;
    return Fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The program's highest resident size so far, in MB.
inline double BenchPeakResidentMB()
{
    rusage Usage {};
    getrusage(RUSAGE_SELF, &Usage);
    return double(Usage.ru_maxrss) / 1024.0;
}
