// The typesetting rules check: each rule on a small score, the health report's lines, totals and
// verdict, and the marks drawn on the page where the faults are.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RuntimeOptions.h"
#include "Nbx4.SimpleBuffer.System.h"
#include "Nbx4RenderScore.h"
#include "Nbx4SystemScore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <vector>

namespace RulesCheckTest_cpp {

namespace {

class RulesCheckTest : public BufferTest
{
};

QStringList Report(TNbx4SimpleBuffer &B, int32_t AType)
{
    return B.HealthCheckup_GetResultStringsFromType(AType);
}

// Whether a numbered report line ("#NN " and the text) reads ALine.
bool HasReportLine(const QStringList &AReport, const QString &ALine)
{
    return std::any_of(AReport.begin(), AReport.end(),
        [&ALine](const QString &L) { return L.startsWith(u'#') && L.mid(4) == ALine; });
}

// Whether any pixel within a rectangle in page millimetres differs between two pictures.
bool Differs(const QImage &A, const QImage &B, const TGPRectF &AMillimetres, float ADpi)
{
    const float k = ADpi / 25.4f;
    const int X0 = std::max(0, int(AMillimetres.X * k)), Y0 = std::max(0, int(AMillimetres.Y * k));
    const int X1 = std::min(A.width() - 1, int(AMillimetres.GetRight() * k));
    const int Y1 = std::min(A.height() - 1, int(AMillimetres.GetBottom() * k));
    for (int y = Y0; y <= Y1; ++y)
        for (int x = X0; x <= X1; ++x)
            if (A.pixel(x, y) != B.pixel(x, y)) return true;
    return false;
}

// The page's auxiliary information (bar numbers, rules-check marks as the options ask) drawn over it.
void DrawAuxInfo(TNbx4SimpleBuffer &B, QImage &APage, float ADpi)
{
    QPainter Painter(&APage);
    IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, ADpi, ADpi);
    TNbx4CurrGraphicsGuard Current(G, true);
    B.Draw_AuxInfo_3(G.get(), 0);
}

std::unique_ptr<TNbx4SimpleBuffer> FullyChecked(const QString &AText)
{
    auto B = BuildScore(AText);
    QString Summary;
    B->RulesCheck_Full(Summary);
    return B;
}

} // namespace

// Each rule on a melody: the report lines of its type (without the totals lines).
TEST_F(RulesCheckTest, MelodyRulesReportTheirFindings)
{
    struct TCase
    {
        const char16_t *Melody;
        int32_t Type;
        QStringList Lines;
    };
    const TCase Cases[] = {
        {u"1 2 3 4 | 5 6 7 1 |", 1, {}},
        // An octave is allowed, a ninth scores its two semitones past the octave.
        {u"1 1g 1 2g |", 1, {u"#01 警告: 音程大跳超过8度. (3) +2"_qs}},
        {u"1 2 0- |", 1, {u"#01 休止符不能带有增时线. (3) +10"_qs}},
        {u"1 #3 2 3 |", 1, {u"#01 存在#3/b4/#7/b1. (2) +10"_qs}},
        {u"1 2 3 4 | 1 2 3 | 1 2 3 4 |", 1, {u"#01 小节时值不匹配. (2) +10"_qs}},
        {u"1 2 3 4 | | 1 2 3 4 |", 1, {u"#01 小节线用法错误. (4) +20"_qs}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        auto B = FullyChecked(VoiceDoc(QString::fromUtf16(C.Melody)));
        QStringList Lines = Report(*B, C.Type);
        if (Lines.size() >= 2) Lines = Lines.mid(0, Lines.size() - 2);
        else if (Lines == QStringList {u"正常."_qs}) Lines.clear();
        EXPECT_EQ(Lines, C.Lines);
    }
}

// A type without findings reports only "正常.".
TEST_F(RulesCheckTest, TypeWithoutFindingsIsNormal)
{
    auto B = FullyChecked(VoiceDoc(u"1 2 3 4 | 5 6 7 1 |"_qs));
    EXPECT_EQ(Report(*B, 0), QStringList {u"正常."_qs});
    EXPECT_EQ(Report(*B, 2), QStringList {u"正常."_qs});
}

// No title block, no title lines; a two-character title passes only when braced or wide enough.
TEST_F(RulesCheckTest, TitleScatterAlign)
{
    auto Plain = BuildScore(VoiceDoc(u"1 2 3 4 |"_qs));
    EXPECT_FALSE(Plain->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign);
    auto Two = BuildScore(u"// score\r.Options\r.Title\rTitle = 小河\r.Voice\r1 2 3 4 |\r.Words\r"_qs);
    EXPECT_TRUE(Two->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign);
    auto Braced = BuildScore(u"// score\r.Options\r.Title\rTitle = {{小河}}\r.Voice\r1 2 3 4 |\r.Words\r"_qs);
    EXPECT_FALSE(Braced->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign);
}

// The title block's key-and-meters and tempo lines: a text that is not the braced form they read
// as is reported, each line numbered in turn after the title's, with the sum of their scores.
TEST_F(RulesCheckTest, TitleBlockKeyAndMetersAndTempoLines)
{
    struct TCase
    {
        const char16_t *Title, *KeyAndMeters, *Expression;
        QStringList Lines;
    };
    const TCase Cases[] = {
        {u"{{小河}}", u"{1=D,4/4}", u"{J=72}", {u"正常."_qs}},
        {u"{{小河}}", u"1=D 4/4", u"{J=72}", {u"#01 调号拍号不规范！ +50"_qs, QString(), u"合计1条，50分"_qs}},
        {u"{{小河}}", u"{1=D,4/4}", u"J=72", {u"#01 速度表情不规范！ +10"_qs, QString(), u"合计1条，10分"_qs}},
        {u"{{小河}}", u"{4/4}", u"中速 J=72", {u"#01 速度表情不规范！ +10"_qs, QString(), u"合计1条，10分"_qs}},
        {u"小河", u"{1=X}", u"J=72",
            {u"#01 警告:标题(曲名)没有分散对齐！ +5"_qs, u"#02 调号拍号不规范！ +50"_qs, u"#03 速度表情不规范！ +10"_qs,
                QString(), u"合计3条，65分"_qs}},
        {u"{{小河}}", u"", u"中速", {u"正常."_qs}},
    };
    for (const TCase &C : Cases) {
        const QString AText = QStringLiteral("// score\r.Options\r.Title\rTitle = %1\rKeyAndMeters = %2\rExpression = %3\r"
                                             ".Voice\r1 2 3 4 |\r.Words\r")
                                  .arg(QString::fromUtf16(C.Title), QString::fromUtf16(C.KeyAndMeters),
                                      QString::fromUtf16(C.Expression));
        SCOPED_TRACE(AText.toStdString());
        auto B = FullyChecked(AText);
        EXPECT_EQ(Report(*B, 0), C.Lines);
    }
}

// A plain title of two characters passes once it is laid out at least a quarter of the layout wide.
TEST_F(RulesCheckTest, APlainTitlePassesWhenAQuarterOfTheLayoutWide)
{
    const float Quarter = 0.25f * Nbx4Globals().DocOptions.GetLayoutWidth();
    for (const int32_t Size : {6, 30}) {
        SCOPED_TRACE(Size);
        auto B = BuildScore(QStringLiteral("// score\r.Options\r.Fonts\rTitle = SimSun, %1\r.Title\rTitle = 小河\r"
                                           ".Voice\r1 2 3 4 |\r.Words\r")
                                .arg(Size));
        ASSERT_GT(B->TitleItemsBoundsArray.size(), 1u);
        const bool bWide = B->TitleItemsBoundsArray[1].Width >= Quarter;
        EXPECT_EQ(bWide, Size == 30) << B->TitleItemsBoundsArray[1].Width << " of " << Quarter;
        EXPECT_EQ(B->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, !bWide);
    }
}

// Slurs: one over two equal notes in a row needs a tie between them; a slur may not be followed by
// another starting on its last note. Ties and tuplet brackets are left alone. Each case gives the
// first basic index of the arc each finding points at.
TEST_F(RulesCheckTest, ArcRules)
{
    struct TCase
    {
        const char16_t *Melody;
        std::vector<int32_t> ArcStarts;
    };
    const TCase Cases[] = {
        {u"(1 1 2) 3 |", {0}},
        {u"((1 1) 2) 3 |", {}}, // tied inside the slur
        {u"(1 1) 2 3 |", {}}, // a tie
        {u"(1 | 1 2) 3 |", {0}}, // over a barline as well
        {u"(1 0 1) 2 |", {}}, // a rest between
        {u"(2 [13] [13]) 2 |", {0}}, // chords with the same pitches
        {u"(1 2 (3) 4) |", {2}}, // the second slur starts on the first one's last note
        {u"(1 2) 2 |", {}}, // the equal note after the slur's end is outside it
        {u"{(3}1 1 1) 2 |", {}}, // a tuplet bracket
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        auto B = FullyChecked(VoiceDoc(QString::fromUtf16(C.Melody)));
        std::vector<int32_t> Starts;
        for (const TrecNbx4RulesCheckItem_Arc &A : B->RulesCheckResult_ErrorArray_Arc) {
            ASSERT_TRUE(B->Attach_IsArc(A.SymbolIndex));
            Starts.push_back(B->Attach_GetBasicIndex(A.SymbolIndex));
        }
        EXPECT_EQ(Starts, C.ArcStarts);
    }
    // The report shows the arc's attach index as stored.
    auto B = FullyChecked(VoiceDoc(u"(1 1 2) 3 |"_qs));
    ASSERT_EQ(B->RulesCheckResult_ErrorArray_Arc.size(), 1u);
    EXPECT_EQ(Report(*B, 1).value(0),
        QStringLiteral("#01 连线(弧线)用法错误. (%1) +10").arg(B->RulesCheckResult_ErrorArray_Arc[0].SymbolIndex));
}

// An accompaniment marker without its partner is listed by its basic index.
TEST_F(RulesCheckTest, UnpairedAccompanimentMarkers)
{
    struct TCase
    {
        const char16_t *Melody;
        std::vector<int32_t> Markers;
    };
    const TCase Cases[] = {
        {u"( 1 2 ) 3 4 |", {}},
        {u"( 1 2 ) 3 ) 4 |", {5}},
        {u"( 1 ( 2 3 ) 4 |", {0}},
        {u"1 2 3 4 | ( 5 |", {5}},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        auto B = FullyChecked(VoiceDoc(QString::fromUtf16(C.Melody)));
        std::vector<int32_t> Markers;
        for (const auto &M : B->RulesCheckResult_ErrorArray_AccompMarker) Markers.push_back(M.SymbolIndex);
        EXPECT_EQ(Markers, C.Markers);
    }
    auto B = FullyChecked(VoiceDoc(u"( 1 2 ) 3 ) 4 |"_qs));
    EXPECT_EQ(Report(*B, 1).value(0), u"#01 伴奏圆括号不匹配. (6) +10"_qs);
}

// Voltas of one line stand at one height: a line with a single volta is skipped, a later line whose
// two voltas' tops differ is still checked.
TEST_F(RulesCheckTest, VoltasOfALineStandAtOneHeight)
{
    auto B = FullyChecked(Doc({u"// score", u".Options", u".Title", u".Voice", u"1 2 3 4 | 5 6 7 1 | $",
        u"1 2 3 4 | 5 6 7 1 | 1 2 3 4 |", u".Words", u".Attachments", u"FangZi@1,1(0.00,-2.89) = Full, 20, 1.",
        u"FangZi@3,1(0.00,-2.89) = Full, 20, 1.", u"FangZi@4,1(0.00,-3.09) = Full, 20, 2."}));
    ASSERT_EQ(B->Line_GetCount(), 2);
    ASSERT_EQ(B->RulesCheckResult_ErrorArray_FangZi.size(), 1u);
    const TrecNbx4RulesCheckItem_FangZi &F = B->RulesCheckResult_ErrorArray_FangZi[0];
    EXPECT_EQ(F.LineIndex, 1);
    EXPECT_GT(F.Extra, 0.3f);
    EXPECT_TRUE(HasReportLine(Report(*B, 3), QStringLiteral("同一行内的房子之间没有对齐. (2) +%1").arg(F.GetScore())))
        << Report(*B, 3).join(u'|').toStdString();
}

// A brace at its automatic place passes; one 3 mm too long scores its 3 mm; a square-bracket glyph
// standing in for a brace is listed apart.
TEST_F(RulesCheckTest, BracesStandWhereAutomaticPlacementPutsThem)
{
    const QStringList Lines = {u"1 2 3 4 | 5 6 7 1 | $"_qs, u"1 2 3 4 | 5 6 7 1 | $"_qs, u"1 2 3 4 |"_qs};
    const auto Plain = BuildScore(SystemScore(Lines));
    TrecNbx4BracePosInfo Auto;
    ASSERT_TRUE(Plain->GetBracePosInfo_ForAutoPlacement_FromLineRange(TRkRange::Create(0, 2), 0, Auto, absZhiKuoHao));
    auto BraceOf = [&Auto](float AExtraLength) {
        return QStringLiteral("Brace@@%1(%2,%3) = ZhiKuoHao, Right, %4, []")
            .arg(Auto.FirstBasicIndex + 1)
            .arg(double(Auto.OffsetCoef.X), 0, 'f', 2)
            .arg(double(Auto.OffsetCoef.Y), 0, 'f', 2)
            .arg(double(Auto.GetLength() + AExtraLength), 0, 'f', 1);
    };
    auto AtPlace = FullyChecked(SystemScore(Lines, {BraceOf(0.0f)}));
    ASSERT_GE(AtPlace->SystemLineInfoArray[0].AttachIndex_Brace, 0);
    EXPECT_TRUE(AtPlace->RulesCheckResult_ErrorArray_Brace.empty());

    auto TooLong = FullyChecked(SystemScore(Lines, {BraceOf(3.0f)}));
    const int32_t Brace = TooLong->SystemLineInfoArray[0].AttachIndex_Brace;
    ASSERT_GE(Brace, 0);
    ASSERT_EQ(TooLong->RulesCheckResult_ErrorArray_Brace.size(), 1u);
    const TrecNbx4RulesCheckItem_Brace &B = TooLong->RulesCheckResult_ErrorArray_Brace[0];
    EXPECT_EQ(B.SymbolIndex, Brace);
    EXPECT_NEAR(B.Extra, 3.0f, 0.1f);
    EXPECT_EQ(B.Cause, 0);
    EXPECT_TRUE(HasReportLine(Report(*TooLong, 3), QStringLiteral("连谱号位置长短不佳. (%1) +3").arg(Brace + 1)))
        << Report(*TooLong, 3).join(u'|').toStdString();

    auto Glyph = FullyChecked(SystemScore(Lines, {BraceOf(0.0f), u"Extend@1,1(-1.00,-2.50) = {{\\xF0D4}}"_qs}));
    ASSERT_EQ(Glyph->RulesCheckResult_ErrorArray_Brace.size(), 1u);
    const TrecNbx4RulesCheckItem_Brace &G = Glyph->RulesCheckResult_ErrorArray_Brace[0];
    EXPECT_TRUE(Glyph->Attach_IsAttachExtend(G.SymbolIndex));
    EXPECT_EQ(G.Cause, 1);
    EXPECT_EQ(G.GetDescription(), QStringLiteral("不规范的连谱号. (%1) +10").arg(G.SymbolIndex + 1));
}

// The parts of a system keep their beats one above the other: equal parts pass, parts whose notes
// of one beat drift apart are listed once per system, and every system is checked.
TEST_F(RulesCheckTest, PartsOfASystemAlignTheirBeats)
{
    const QString Even = u"1 2 3 4 | 5 6 7 1 | $"_qs;
    const QString Uneven = u"1_ 2_ 3_ 4_ 5 6 | 5 6 7 1 | $"_qs;
    auto Aligned = BuildWithBraces({Even, Even}, {{0, 1}});
    QString Summary;
    Aligned->RulesCheck_Full(Summary);
    ASSERT_TRUE(Aligned->System_IsMultiParts(0));
    EXPECT_TRUE(Aligned->RulesCheckResult_ErrorArray_SystemAlign.empty());

    auto Drifting = BuildWithBraces({Even, Uneven, Even, Even, Uneven, Even}, {{0, 1}, {2, 3}, {4, 5}});
    Drifting->RulesCheck_Full(Summary);
    ASSERT_EQ(Drifting->System_GetCount(), 3);
    std::vector<int32_t> Systems;
    for (const auto &S : Drifting->RulesCheckResult_ErrorArray_SystemAlign) Systems.push_back(S.SystemLineIndex);
    EXPECT_EQ(Systems, (std::vector<int32_t> {0, 2}));
    EXPECT_TRUE(HasReportLine(Report(*Drifting, 3), u"多声部没有节拍对齐. (1) +10"_qs))
        << Report(*Drifting, 3).join(u'|').toStdString();
    EXPECT_TRUE(HasReportLine(Report(*Drifting, 3), u"多声部没有节拍对齐. (3) +10"_qs))
        << Report(*Drifting, 3).join(u'|').toStdString();
    // The marked rectangle spans both parts of the system.
    const TrecNbx4RectAtPage R
        = Drifting->_RulesCheck_GetBounds_RectAtPage_SystemAlign(Drifting->RulesCheckResult_ErrorArray_SystemAlign[0]);
    EXPECT_EQ(R.PageIndex, 0);
    EXPECT_LT(R.Rect.GetTop(), Drifting->Line_GetLineBaseY(0));
    EXPECT_GT(R.Rect.GetBottom(), Drifting->Line_GetLineBaseY(1));
}

// The verdict by score and symbol count, at the edges of each band.
TEST_F(RulesCheckTest, VerdictBands)
{
    struct TCase
    {
        int32_t Score, Symbols;
        const char16_t *Verdict;
    };
    const TCase Cases[] = {
        {0, 19, u"横空出世，一尘不染"},
        {0, 20, u"完美无瑕，惊为天人"},
        {49, 20, u"璧玉微瑕，无伤大雅"},
        {50, 20, u"+ 偶有小恙，自行调理"},
        {99, 20, u"+ 偶有小恙，自行调理"},
        {100, 20, u"++ 病在肌肤，门诊吃药"},
        {199, 20, u"++ 病在肌肤，门诊吃药"},
        {200, 20, u"+++ 病在肠胃，住院治疗"},
        {499, 20, u"+++ 病在肠胃，住院治疗"},
        {500, 20, u"++++ 病在骨髓，重症监护"},
        {999, 20, u"++++ 病在骨髓，重症监护"},
        {1000, 20, u"+++++ 病入膏肓，千疮百孔"},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(TNbx4SimpleBuffer::HealthCheckup_GetVerdict(C.Score, C.Symbols), QString::fromUtf16(C.Verdict))
            << C.Score << " " << C.Symbols;
}

// Scores of the item records.
TEST_F(RulesCheckTest, ItemScores)
{
    EXPECT_EQ((TrecNbx4RulesCheckItem_FangZi {0, 0.35f, 0}).GetScore(), 8);
    EXPECT_EQ((TrecNbx4RulesCheckItem_LyricVerseSize {1, 3}).GetScore(), 0);
    EXPECT_EQ((TrecNbx4RulesCheckItem_LyricVerseSize {2, 30}).GetScore(), 50);
    EXPECT_EQ((TrecNbx4RulesCheckItem_LyricVerseSize {2, 50}).GetScore(), 0);
    EXPECT_EQ((TrecNbx4RulesCheckItem_Line {0, 0.0f, 7}).GetScore(), 31);
    EXPECT_EQ((TrecNbx4RulesCheckItem_Line {2, 0.0f, 3}).GetDescription(), u"行末未对齐且无小节线. (3) +30"_qs);
    EXPECT_EQ((TrecNbx4RulesCheckItem_TooFar {0, 9.9f, 0}).GetScore(), 1);
    EXPECT_EQ((TrecNbx4RulesCheckItem_OutOfPageLayout {0, 2.5f}).GetScore(), 2);
}

// Two verses of one verse number over the same notes overlap once; the online check finds it.
TEST_F(RulesCheckTest, LyricVersesOfOneNumberOverlap)
{
    auto B = BuildScore(VoiceDoc(u"1 2 3 4 | 5 6 7 1 |"_qs) + u"W1@1,1: 春 夏 秋 冬\rW1@1,1: 一 二 三 四\r"_qs);
    ASSERT_EQ(B->RulesCheckResult_ErrorArray_LyricOverlap.size(), 1u);
    QStringList Lines = Report(*B, 2);
    EXPECT_EQ(Lines.value(0), u"#01 歌词段落重叠. (1,2) +50"_qs);
    EXPECT_EQ(Lines.value(2), u"合计1条，50分"_qs);
    const auto Rects = B->_RulesCheck_LyricOverlap_GetTotalBounds_All(B->RulesCheckResult_ErrorArray_LyricOverlap[0]);
    ASSERT_EQ(Rects.size(), 1u);
    EXPECT_EQ(Rects[0].PageIndex, 0);
}

namespace {

// A one-page song with planted faults: the second measure too long, a repeat start ending the
// first line, a leap of a tenth, a rest with a dash, a #3, a chord name far from its note and a
// last line without a closing barline.
QString FaultySong()
{
    return Doc({u"// score", u".Options", u".Title", u"Title = {小河淌水}", u"KeyAndMeters = {1=D,4/4}", u".Voice",
        u"4/4 1 1_ 2_ 3 3 | 5 3_ 2_ 1 1 1 | 6d 1 2 3_ 5_ | 3-- 0 |: $",
        u"3 3_ 5_ 6 5 | 3 2_ 1_ 2- | 1 3g 5 3 | 2- 0- | $",
        u"5 5_ 6_ 1g 6 | 5 #3_ 5_ 6- | 5 3 2_ 1_ 6d | 5d-- 0 | $",
        u"1 2 3_ 2_ 1 | 6d 1_ 2_ 3- | 2 3_ 5_ 3 2 | 1-- 0", u".Attachments",
        u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True",
        u"Text@3,1(22.00,-2.50) = AttachText1, {cnn:G}, {}, [U], $FF000000, True"});
}

} // namespace

TEST_F(RulesCheckTest, FaultySongFullReport)
{
    auto B = BuildScore(FaultySong());
    ASSERT_EQ(B->GetPagesCount(), 1);
    QString Summary;
    const bool bHealthy = B->RulesCheck_Full(Summary);
    EXPECT_EQ(Report(*B, 0), QStringList {u"正常."_qs});
    EXPECT_EQ(Report(*B, 1),
        (QStringList {u"#01 警告: 音程大跳超过8度. (36) +4"_qs, u"#02 休止符不能带有增时线. (42) +10"_qs,
            u"#03 小节线用法错误. (22) +20"_qs, u"#04 小节时值不匹配. (2) +10"_qs, u"#05 存在#3/b4/#7/b1. (52) +10"_qs,
            QString(), u"合计5条，54分"_qs}));
    EXPECT_EQ(Report(*B, 2), QStringList {u"正常."_qs});
    EXPECT_EQ(Report(*B, 3),
        (QStringList {u"#01 行末未对齐边界. (1) +10"_qs, u"#02 行末未对齐边界. (2) +10"_qs, u"#03 行末未对齐边界. (3) +10"_qs,
            u"#04 行末未对齐且无小节线. (4) +30"_qs, u"#05 附属符号偏离太远. (2) +10"_qs, QString(), u"合计5条，70分"_qs}));
    EXPECT_EQ(Summary, u"问题数量: 10; 疾病指数: 124; ++ 病在肌肤，门诊吃药"_qs);
    EXPECT_FALSE(bHealthy);

    // A clicked line gives its error ID and item index; a line past the last gives none.
    int32_t Item = -1;
    TNbx4RulesCheckResult_ErrorID ID = rcreNone;
    B->HealthCheckup_GetItemClickedInfoFromType(1, 3, Item, ID);
    EXPECT_EQ(ID, rcreMeasureDVSum);
    EXPECT_EQ(Item, 0);
    B->HealthCheckup_GetItemClickedInfoFromType(1, 5, Item, ID);
    EXPECT_EQ(ID, rcreNone);
}

// The song's first page with the marks on: the bad measure's bar number, the barline at fault
// underlined and the picked item's frame have ink where the faults are. The picture is left beside
// the test program to be looked at.
TEST_F(RulesCheckTest, MarksAreDrawnWhereTheFaultsAre)
{
    constexpr float Dpi = 150.0f;
    auto B = BuildScore(FaultySong());
    QString Summary;
    B->RulesCheck_Full(Summary);
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_Note.empty());
    const TrecNbx4RectAtPage Picked = B->_RulesCheck_GetBounds_RectAtPage_Note(B->RulesCheckResult_ErrorArray_Note[0]);
    ASSERT_TRUE(Picked.IsValid());
    B->HealthCheckup_PageRectArray_SetToSingleRect(Picked);

    const QImage Plain = B->Draw_PageToImage(0, Dpi, false);
    QImage Page = Plain;
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.SetVisibleToNone();
    Aux.ShowBarNumber = true;
    Aux.ShowRulesCheckLyricMarker = true;
    DrawAuxInfo(*B, Page, Dpi);
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"RulesCheckMarks-1.png"_qs));

    // The too-long second measure is an error: its bar number turns red, without a frame.
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
    EXPECT_EQ(B->MeasureInfoArray[B->RulesCheckResult_ErrorArray_MeasureDVSum[0]].ErrorType, detError);
    // The repeat start ending the first line is underlined 1 mm below it, a 0.5 mm line at least
    // 3 mm long; no frame beside it.
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_Barline.empty());
    const TGPRectF Bar = B->Basic_GetSymbol(B->RulesCheckResult_ErrorArray_Barline[0].SymbolIndex)->BoundsWithPos();
    const float BarMiddle = Bar.X + Bar.Width / 2.0f;
    EXPECT_TRUE(Differs(Page, Plain, TGPRectF {BarMiddle - 1.4f, Bar.GetBottom() + 0.9f, 0.2f, 0.2f}, Dpi));
    EXPECT_TRUE(Differs(Page, Plain, TGPRectF {BarMiddle + 1.2f, Bar.GetBottom() + 0.9f, 0.2f, 0.2f}, Dpi));
    EXPECT_FALSE(Differs(Page, Plain, TGPRectF {Bar.GetRight() + 0.7f, Bar.Y, 0.6f, Bar.Height}, Dpi));
}

// Bar numbers take the colour of their measure's duration check: grey when it is right, blue for a
// short first measure (a pickup may be), red for a wrong measure inside the piece.
TEST_F(RulesCheckTest, BarNumbersTakeTheColourOfTheirMeasuresCheck)
{
    constexpr float Dpi = 300.0f;
    auto B = BuildScore(VoiceDoc(u"4/4 1 2 | 1 2 3 4 | 1 2 3 | 1 2 3_ | 1 2 3 4 |"_qs));
    ASSERT_EQ(B->Measure_GetCount(), 5);
    const QImage Plain = B->Draw_PageToImage(0, Dpi, false);
    QImage Page = Plain;
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    const TrecNbx4AuxInfoOptions Saved = Aux;
    Aux.SetVisibleToNone();
    Aux.ShowBarNumber = true;
    DrawAuxInfo(*B, Page, Dpi);
    const float W = DocOptions_CoefXToLength(1.0f), H = DocOptions_CoefYToLength(1.0f);
    const TGPPointF Pos = Aux.BarNumberPosCoef;
    Aux = Saved;
    enum TInk { Grey, Blue, Red, None };
    // The colour of the bar number drawn at a measure's first symbol: the one most of its changed
    // pixels lean to.
    const auto InkOf = [&](int32_t AMeasure) {
        const TNbx4Symbol *First = B->Basic_GetSymbol(B->Measure_GetFirstBasicIndex(AMeasure));
        const float k = Dpi / 25.4f;
        const int X0 = int((First->Pos().X + Pos.X * W) * k), Y0 = int((First->Pos().Y + Pos.Y * H) * k);
        int Count[4] = {};
        for (int y = Y0; y < Y0 + int(2.5f * k); ++y)
            for (int x = X0; x < X0 + int(2.5f * k); ++x) {
                if (!Page.valid(x, y) || Page.pixel(x, y) == Plain.pixel(x, y)) continue;
                const QColor C = Page.pixelColor(x, y);
                if (C.blue() - C.red() > 60) ++Count[Blue];
                else if (C.red() - C.blue() > 60) ++Count[Red];
                else if (std::abs(C.red() - C.blue()) < 20 && C.red() < 220) ++Count[Grey];
            }
        const int *Most = std::max_element(Count, Count + 3);
        return *Most > 5 ? TInk(Most - Count) : None;
    };
    const TInk Expected[] = {Blue, Grey, Red, Red, Grey};
    for (int32_t m = 0; m < 5; ++m) EXPECT_EQ(InkOf(m), Expected[m]) << "measure " << m + 1;
}

// The frame of the item picked in the health window: shown also with the rules-check marks off,
// 1 mm outside the item, dashed with a 0.5 mm pen.
TEST_F(RulesCheckTest, ThePickedHealthItemIsFramedWhateverTheMarksOption)
{
    constexpr float Dpi = 150.0f;
    auto B = BuildScore(FaultySong());
    QString Summary;
    B->RulesCheck_Full(Summary);
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_Note.empty());
    const TrecNbx4RectAtPage Picked = B->_RulesCheck_GetBounds_RectAtPage_Note(B->RulesCheckResult_ErrorArray_Note[0]);
    ASSERT_TRUE(Picked.IsValid());
    const TGPRectF &R = Picked.Rect;
    Nbx4Globals().RuntimeOptions.AuxInfo.SetVisibleToNone();
    const QImage Plain = B->Draw_PageToImage(0, Dpi, false);
    const auto WithAuxInfo = [&] {
        QImage Page = Plain;
        QPainter Painter(&Page);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_AuxInfo_3(G.get(), 0);
        return Page;
    };
    EXPECT_EQ(WithAuxInfo(), Plain); // nothing picked, nothing shown

    B->HealthCheckup_PageRectArray_SetToSingleRect(Picked);
    const QImage Page = WithAuxInfo();
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"HealthPick-1.png"_qs));
    // The left side from 0.75 to 1.25 mm outside the item; nothing further out.
    const TGPRectF Near {R.X - 1.15f, R.Y, 0.3f, R.Height};
    EXPECT_TRUE(Differs(Page, Plain, Near, Dpi));
    EXPECT_FALSE(Differs(Page, Plain, TGPRectF {R.X - 2.0f, R.Y, 0.55f, R.Height}, Dpi));
    // Dashed: along the top side some pieces of the line are left out.
    int32_t Drawn = 0, Left = 0;
    for (float X = R.X; X < R.GetRight(); X += 0.25f)
        (Differs(Page, Plain, TGPRectF {X, R.Y - 1.05f, 0.05f, 0.1f}, Dpi) ? Drawn : Left) += 1;
    EXPECT_GT(Drawn, 0);
    EXPECT_GT(Left, 0);
}

// The picture of overlapping verses the developer looks at: two verses of one verse number run
// over two lines; each line gets a dashed frame around the first verse's syllables there, drawn
// on their bounds, and nothing is drawn between the lines.
TEST_F(RulesCheckTest, LyricOverlapMarksFrameTheSyllablesOnEachLine)
{
    constexpr float Dpi = 150.0f;
    auto B = BuildScore(VoiceDoc(u"1 2 3 4 | 5 6 7 1 | $\r1 7d 6d 5d | 4 3 2 1 |"_qs)
        + u"W1@1,1: 春 夏 秋 冬 东 南 西 北 金 木 水 火 土 日 月 星\rW1@1,1: 一 二 三 四 五 六 七 八 九 十 百 千 万 亿 兆 京\r"_qs);
    ASSERT_EQ(B->Line_GetCount(), 2);
    ASSERT_EQ(B->RulesCheckResult_ErrorArray_LyricOverlap.size(), 1u);
    const auto Frames = B->_RulesCheck_LyricOverlap_GetTotalBounds_All(B->RulesCheckResult_ErrorArray_LyricOverlap[0]);
    ASSERT_EQ(Frames.size(), 2u);

    const QImage Plain = B->Draw_PageToImage(0, Dpi, false);
    QImage Page = Plain;
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.SetVisibleToNone();
    Aux.ShowRulesCheckLyricMarker = true;
    DrawAuxInfo(*B, Page, Dpi);
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"RulesCheckLyricOverlap-1.png"_qs));

    for (const TrecNbx4RectAtPage &F : Frames) {
        EXPECT_EQ(F.PageIndex, 0);
        const TGPRectF &R = F.Rect;
        // The frame's left, right, top and bottom sides lie on the syllables' bounds; nothing is
        // drawn 1 mm outside them.
        const TGPRectF Sides[] = {{R.X - 0.2f, R.Y, 0.4f, R.Height}, {R.GetRight() - 0.2f, R.Y, 0.4f, R.Height},
            {R.X, R.Y - 0.2f, R.Width, 0.4f}, {R.X, R.GetBottom() - 0.2f, R.Width, 0.4f}};
        for (const TGPRectF &Side : Sides) EXPECT_TRUE(Differs(Page, Plain, Side, Dpi)) << Side.X << "," << Side.Y;
        EXPECT_FALSE(Differs(Page, Plain, TGPRectF {R.X - 1.2f, R.Y, 0.4f, R.Height}, Dpi));
    }
    const float Between = 0.5f * (Frames[0].Rect.GetBottom() + Frames[1].Rect.GetTop());
    EXPECT_FALSE(Differs(Page, Plain, TGPRectF {0.0f, Between - 0.2f, 200.0f, 0.4f}, Dpi));
    // The frames hold the first verse's syllables of their lines: the second line's is lower.
    EXPECT_GT(Frames[1].Rect.Y, Frames[0].Rect.GetBottom());
}

namespace {

// The attach index of the ANth attached symbol for which AIs holds; -1 when none.
int32_t NthAttach(const TNbx4SimpleBuffer &B, const std::function<bool(int32_t)> &AIs, int32_t ANth = 0)
{
    for (int32_t a = 0; a < B.Attach_GetCount(); ++a)
        if (AIs(a) && ANth-- == 0) return a;
    return -1;
}

} // namespace

// A syllable on a note that automatic spreading passes over (the second note, inside a slur) is a
// lyric placed wrongly; the same verse spread as the rule spreads it is not.
TEST_F(RulesCheckTest, ASyllableOffItsPlaceIsALyricLocateError)
{
    auto Wrong = FullyChecked(VoiceDoc(u"(1 2) 3 4 |"_qs) + u"W1@1,1: 天 地 人\r"_qs);
    const int32_t AEarth = NthAttach(*Wrong, [&](int32_t a) { return Wrong->Attach_IsLyric(a); }, 1);
    ASSERT_GE(AEarth, 0);
    EXPECT_EQ(Wrong->RulesCheckResult_ErrorArray_LyricLocate, std::vector<int32_t> {AEarth});
    EXPECT_TRUE(HasReportLine(Report(*Wrong, 2), u"歌词对位错误. (%1) +10"_qs.arg(AEarth + 1)));

    // The slur skipped: the second syllable on the third note.
    auto Right = FullyChecked(VoiceDoc(u"(1 2) 3 4 |"_qs) + u"W1@1,1: 天 / 地 人\r"_qs);
    EXPECT_TRUE(Right->RulesCheckResult_ErrorArray_LyricLocate.empty());
}

// The marks as the page shows them, one finding at a time: a title item, a brace, an attached
// symbol or a page symbol at fault is framed by a dashed hairline 1 mm outside its bounds; a
// syllable out of place is underlined by a 0.5 mm line 1 mm below it, under the whole syllable and
// at least 1.5 mm to either side of its middle. Nothing else is drawn.
TEST_F(RulesCheckTest, FramesAndUnderlinesStandWhereThePartsAtFaultAre)
{
    constexpr float Dpi = 150.0f;
    auto B = BuildScore(
        u"// song\r.Options\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\rExpression = {J=70}\r"
        u".Voice\r1 2 3 4 | 5 6 7 1 | $\r1 2 3 4 | 5 6 7 1 |\r.Words\rW1: i 地 人 和\r"
        u".Attachments\rText@1,3(0.00,3.00) = AttachText1, Hi\rBrace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15, []\r"
        u".Page\rMemo@1,40.00,150.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 文本框\r"_qs);
    const int32_t Syllable = NthAttach(*B, [&](int32_t a) { return B->Attach_IsLyric(a); });
    const int32_t Text = NthAttach(*B, [&](int32_t a) { return B->Attach_IsAttachText(a); });
    const int32_t Brace = NthAttach(*B, [&](int32_t a) { return B->Attach_IsAttachBrace(a); });
    ASSERT_TRUE(Syllable >= 0 && Text >= 0 && Brace >= 0);
    ASSERT_EQ(B->PageBuffer_GetCount(), 1);
    ASSERT_GE(B->TitleItemsBoundsArray.size(), size_t(tbitExpression + 1));
    const auto NoFindings = [&] {
        B->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = false;
        B->RulesCheckResult_Error_TitleBlock_KeyAndMeters = false;
        B->RulesCheckResult_Error_TitleBlock_Tempo = false;
        B->RulesCheckResult_ErrorArray_LyricLocate.clear();
        B->RulesCheckResult_ErrorArray_LyricOverlap.clear();
        B->RulesCheckResult_ErrorArray_Brace.clear();
        B->RulesCheckResult_ErrorArray_Barline.clear();
        B->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.clear();
        B->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.clear();
    };
    const auto AttachBounds = [&](int32_t a) { return [&B, a] { return B->Attach_GetSymbol(a)->BoundsWithPos(); }; };
    const auto TitleItem
        = [&](TNbx4SectionTitleItemType AItem) { return [&B, AItem] { return B->TitleItemsBoundsArray[AItem]; }; };
    const struct
    {
        const char *Name;
        std::function<void()> Find;
        std::function<TGPRectF()> Bounds;
        bool bFrame;
    } Cases[] = {
        {"the title scattered wrongly", [&] { B->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign = true; },
            TitleItem(tbitTitle), true},
        {"the key and meters line", [&] { B->RulesCheckResult_Error_TitleBlock_KeyAndMeters = true; },
            TitleItem(tbitKeyAndMeters), true},
        {"the tempo line", [&] { B->RulesCheckResult_Error_TitleBlock_Tempo = true; }, TitleItem(tbitExpression), true},
        {"a brace",
            [&] {
                B->RulesCheckResult_ErrorArray_Brace.push_back({Brace, 3.0f, 0});
            },
            AttachBounds(Brace), true},
        {"an attached text past the layout",
            [&] {
                B->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.push_back({Text, 2.0f});
            },
            AttachBounds(Text), true},
        {"a memo past the layout",
            [&] {
                B->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.push_back({0, 2.0f});
            },
            [&B] { return B->PageBuffer_GetSymbol(0)->BoundsWithPos(); }, true},
        {"a syllable out of place", [&] { B->RulesCheckResult_ErrorArray_LyricLocate.push_back(Syllable); },
            AttachBounds(Syllable), false},
    };
    const QImage Plain = B->Draw_PageToImage(0, Dpi, false);
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.SetVisibleToNone();
    Aux.ShowRulesCheckLyricMarker = true;
    NoFindings();
    QImage Page = Plain;
    DrawAuxInfo(*B, Page, Dpi);
    EXPECT_EQ(Page, Plain);
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        NoFindings();
        C.Find();
        Page = Plain;
        DrawAuxInfo(*B, Page, Dpi);
        const TGPRectF R = C.Bounds();
        ASSERT_GT(R.Width, 0.0f);
        const auto Marked = [&](const TGPRectF &AArea) { return Differs(Page, Plain, AArea, Dpi); };
        // A frame's sides 1 mm out; its bounds' own sides and 2 mm out stay as they were.
        const TGPRectF Sides[] = {{R.X - 1.25f, R.Y, 0.5f, R.Height}, {R.GetRight() + 0.75f, R.Y, 0.5f, R.Height},
            {R.X, R.Y - 1.25f, R.Width, 0.5f}, {R.X, R.GetBottom() + 0.75f, R.Width, 0.5f}};
        if (C.bFrame) {
            for (const TGPRectF &Side : Sides) EXPECT_TRUE(Marked(Side)) << Side.X << "," << Side.Y;
            EXPECT_FALSE(Marked(TGPRectF {R.X - 0.25f, R.Y, 0.5f, R.Height}));
            EXPECT_FALSE(Marked(TGPRectF {R.X - 2.5f, R.Y - 2.5f, 0.5f, R.Height + 5.0f}));
            EXPECT_FALSE(Marked(TGPRectF {R.GetRight() + 2.0f, R.Y - 2.5f, 0.5f, R.Height + 5.0f}));
            continue;
        }
        // No frame: nothing beside or above the syllable; below it the line.
        EXPECT_FALSE(Marked(TGPRectF {R.X - 2.5f, R.Y - 2.5f, R.Width + 5.0f, R.Height + 2.5f}));
        const float Y = R.GetBottom() + 1.0f, Middle = R.X + R.Width / 2.0f;
        const float Left = std::min(R.X, Middle - 1.5f), Right = std::max(R.GetRight(), Middle + 1.5f);
        EXPECT_TRUE(Marked(TGPRectF {Left + 0.1f, Y - 0.1f, 0.2f, 0.2f}));
        EXPECT_TRUE(Marked(TGPRectF {Right - 0.3f, Y - 0.1f, 0.2f, 0.2f}));
        EXPECT_FALSE(Marked(TGPRectF {Left - 0.5f, Y - 0.1f, 0.2f, 0.2f}));
        EXPECT_FALSE(Marked(TGPRectF {Right + 0.3f, Y - 0.1f, 0.2f, 0.2f}));
        // 0.5 mm wide about its line.
        EXPECT_FALSE(Marked(TGPRectF {Left, Y - 0.7f, Right - Left, 0.2f}));
        EXPECT_FALSE(Marked(TGPRectF {Left, Y + 0.5f, Right - Left, 0.2f}));
    }
    NoFindings();
}

// Verses of few syllables: 200 less ten times the syllables per verse (rounded), from two verses on.
TEST_F(RulesCheckTest, VersesOfFewSyllablesScoreTheirShortness)
{
    const struct
    {
        const char16_t *Words;
        int32_t Score;
    } Cases[] = {
        {u"W1@1,1: 天 地 人 和\rW2@1,1: 春 夏 秋 冬\r", 160},
        {u"W1@1,1: 天 地 人 和 春\rW2@1,1: 春 夏 秋 冬\r", 160}, // 4.5 rounds to 4
        {u"W1@1,1: 天 地 人 和\r", 0}, // one verse
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Words).toStdString());
        auto B = FullyChecked(VoiceDoc(u"1 2 3 4 | 5 6 7 1 |"_qs) + QString::fromUtf16(C.Words));
        EXPECT_EQ(B->RulesCheckResult_Error_Lyric_VerseSizeSocre, C.Score);
        const QStringList Lines = Report(*B, 2);
        if (C.Score > 0)
            EXPECT_EQ(Lines.value(0), u"#01 平均每段歌词字符数量太少！ +%1"_qs.arg(C.Score));
        else
            EXPECT_EQ(Lines, QStringList {u"正常."_qs});
    }
}

// Two attached symbols of one note drawn on the same spot overlap fully (+50); the same two apart do not.
TEST_F(RulesCheckTest, AttachmentsOnOneSpotOverlapFully)
{
    const QString Same = VoiceDoc(u"1 2 3 4 |"_qs) + u".Attachments\r"
                                                    u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}\r"
                                                    u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}\r"_qs;
    auto B = FullyChecked(Same);
    const auto IsText = [&B](int32_t a) { return B->Attach_IsAttachText(a); };
    const int32_t A1 = NthAttach(*B, IsText, 0), A2 = NthAttach(*B, IsText, 1);
    ASSERT_GE(A2, 0);
    ASSERT_EQ(B->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(), 1u);
    EXPECT_TRUE(HasReportLine(Report(*B, 3), u"附属符号完全重合. (%1,%2) +50"_qs.arg(A1 + 1).arg(A2 + 1)));

    const QString AFirst = u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:D}\r"_qs;
    auto Apart = FullyChecked(QString(Same).replace(AFirst + AFirst, AFirst + QString(AFirst).replace(u"-2.50"_qs, u"-6.50"_qs)));
    EXPECT_TRUE(Apart->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.empty());

    // Three on one spot and one a tolerance's width off: the group of three is listed once, each
    // later one with the first; the one off agrees with none.
    const QString ANear = QString(AFirst).replace(u"(0.00,-2.50)"_qs, u"(0.30,-2.50)"_qs);
    auto Three = FullyChecked(VoiceDoc(u"1 2 3 4 |"_qs) + u".Attachments\r"_qs + AFirst + ANear + AFirst + AFirst);
    std::vector<std::pair<int32_t, int32_t>> Pairs;
    for (const auto &P : Three->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay)
        Pairs.emplace_back(P.AttachIndex1, P.AttachIndex2);
    std::vector<int32_t> T;
    for (int32_t i = 0; i < 4; ++i)
        T.push_back(NthAttach(*Three, [&Three](int32_t a) { return Three->Attach_IsAttachText(a); }, i));
    EXPECT_EQ(Pairs, (std::vector<std::pair<int32_t, int32_t>> {{T[0], T[2]}, {T[0], T[3]}}));

    // Many on one spot: one finding for each but the first, not one for every pair.
    auto Many = FullyChecked(VoiceDoc(u"1 2 3 4 |"_qs) + u".Attachments\r"_qs + AFirst.repeated(400));
    const auto &AMany = Many->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay;
    ASSERT_EQ(AMany.size(), 399u);
    EXPECT_TRUE(std::all_of(AMany.begin(), AMany.end(), [&](const auto &P) { return P.AttachIndex1 == AMany[0].AttachIndex1; }));
}

namespace {

// A score whose first note carries one text per given shift, each shifted from the first one's
// place by that many millimetres on the page, to the right (bAlongY false) or down; the shifts are
// turned into the texts' offsets by a scale measured on the page, and checked there.
std::unique_ptr<TNbx4SimpleBuffer> TextsShifted(const std::vector<float> &AShifts, bool bAlongY)
{
    const auto Texts = [](const std::vector<TGPPointF> &AOffsets) {
        QString Doc = VoiceDoc(u"1 2 3 4 |"_qs) + u".Attachments\r"_qs;
        for (const TGPPointF &O : AOffsets)
            Doc += u"Text@1,1(%1,%2) = AttachText1, {cnn:D}\r"_qs.arg(O.X, 0, 'f', 5).arg(O.Y, 0, 'f', 5);
        return FullyChecked(Doc);
    };
    const auto RectsOf = [](TNbx4SimpleBuffer &B) {
        std::vector<TGPRectF> R;
        for (int32_t a = 0; a < B.Attach_GetCount(); ++a)
            if (B.Attach_IsAttachText(a)) R.push_back(B.Attach_GetSymbolBounds_RectAtPage(a).Rect);
        return R;
    };
    // Millimetres per unit of offset, along X and along Y.
    auto Scale = Texts({{0.0f, -2.5f}, {1.0f, -1.5f}});
    const std::vector<TGPRectF> S = RectsOf(*Scale);
    EXPECT_EQ(S.size(), 2u);
    if (S.size() != 2u) return Scale;
    const float PerUnit = bAlongY ? S[1].Y - S[0].Y : S[1].X - S[0].X;
    std::vector<TGPPointF> Offsets;
    for (const float d : AShifts)
        Offsets.push_back(bAlongY ? TGPPointF {0.0f, -2.5f + d / PerUnit} : TGPPointF {d / PerUnit, -2.5f});
    auto B = Texts(Offsets);
    const std::vector<TGPRectF> R = RectsOf(*B);
    EXPECT_EQ(R.size(), AShifts.size());
    for (size_t i = 0; i < R.size() && i < AShifts.size(); ++i) {
        const float Shift = bAlongY ? R[i].Y - R[0].Y : R[i].X - R[0].X;
        EXPECT_NEAR(Shift, AShifts[i] - AShifts[0], 0.002f) << "text " << i;
    }
    return B;
}

// The listed pairs as positions among the score's texts.
std::vector<std::pair<int32_t, int32_t>> OverlayPairsOfTexts(const TNbx4SimpleBuffer &B)
{
    std::vector<int32_t> Texts;
    for (int32_t a = 0; a < B.Attach_GetCount(); ++a)
        if (B.Attach_IsAttachText(a)) Texts.push_back(a);
    const auto Nth = [&Texts](int32_t a) { return int32_t(std::find(Texts.begin(), Texts.end(), a) - Texts.begin()); };
    std::vector<std::pair<int32_t, int32_t>> Pairs;
    for (const auto &P : B.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay)
        Pairs.emplace_back(Nth(P.AttachIndex1), Nth(P.AttachIndex2));
    return Pairs;
}

} // namespace

// Lying on each other is not passed on: with the first and the second text 0.08 mm apart and the
// second and the third too, the first and the third are 0.16 mm apart. Both pairs that do lie on
// each other are listed, in whatever order the texts come, and not the one that does not.
TEST_F(RulesCheckTest, AttachmentsOnEachOtherInAChainAreListedPairByPair)
{
    using TPairs = std::vector<std::pair<int32_t, int32_t>>;
    const struct
    {
        std::vector<float> Shifts;
        TPairs Pairs;
    } Cases[] = {
        {{0.0f, 0.08f, 0.16f}, {{0, 1}, {1, 2}}},
        {{0.0f, 0.16f, 0.08f}, {{0, 2}, {1, 2}}},
        {{0.16f, 0.0f, 0.08f}, {{0, 2}, {1, 2}}},
        // Two spots 0.08 mm apart, two texts on each: every text is listed, each spot's second with
        // its first, and the spots joined once.
        {{0.0f, 0.0f, 0.08f, 0.08f}, {{0, 1}, {0, 2}, {0, 3}}},
        {{0.0f, 0.16f, 0.0f, 0.16f}, {{0, 2}, {1, 3}}},
    };
    for (const bool bAlongY : {false, true})
        for (const auto &C : Cases) {
            SCOPED_TRACE(::testing::Message() << (bAlongY ? "down " : "right ") << ::testing::PrintToString(C.Shifts));
            const auto B = TextsShifted(C.Shifts, bAlongY);
            EXPECT_EQ(OverlayPairsOfTexts(*B), C.Pairs);
        }

    // A hundred texts on each of three such spots, in turn: every spot's texts lie on those of the
    // spot beside it ten thousand times over, and one group of 300 lists 299 pairs, each of two
    // texts that lie on each other.
    std::vector<float> Shifts;
    for (int32_t i = 0; i < 100; ++i) Shifts.insert(Shifts.end(), {0.16f, 0.0f, 0.08f});
    const auto B = TextsShifted(Shifts, false);
    const std::vector<std::pair<int32_t, int32_t>> Pairs = OverlayPairsOfTexts(*B);
    ASSERT_EQ(Pairs.size(), 299u);
    for (const auto &[i, k] : Pairs)
        EXPECT_LE(std::fabs(Shifts[size_t(i)] - Shifts[size_t(k)]), 0.1f) << i << ", " << k;
}

// Two texts 0.04 mm apart lie on each other wherever they stand: stepped over a tenth of a
// millimetre, to the right and down, every pair is listed.
TEST_F(RulesCheckTest, AttachmentsOnEachOtherAreListedWhereverTheyStand)
{
    for (const bool bAlongY : {false, true})
        for (int32_t Step = 0; Step <= 6; ++Step) {
            const float From = 0.02f * float(Step);
            SCOPED_TRACE(::testing::Message() << (bAlongY ? "down " : "right ") << From);
            const auto B = TextsShifted({From, From + 0.04f}, bAlongY);
            EXPECT_EQ(OverlayPairsOfTexts(*B), (std::vector<std::pair<int32_t, int32_t>> {{0, 1}}));
        }
}

// An attached symbol and a page symbol reaching past the layout rectangle by more than 0.5 mm are
// listed with that distance as their score; the same symbols inside are not.
TEST_F(RulesCheckTest, SymbolsPastTheLayoutAreListed)
{
    const QString AInside = VoiceDoc(u"1 2 3 4 |"_qs) + u".Attachments\rText@1,3(0.00,3.00) = AttachText1, Hi\r"
                                                       u".Page\rMemo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, "
                                                       u"$FF000000, True, 文本框\r"_qs;
    auto Inside = FullyChecked(AInside);
    EXPECT_TRUE(Inside->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.empty());
    EXPECT_TRUE(Inside->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.empty());

    // The text (below its note: the first line stands at the layout's top) 30 digit widths to the
    // left of its note, the memo 40 mm to the left of the paper.
    auto Outside = FullyChecked(QString(AInside)
                                    .replace(u"(0.00,3.00) = AttachText1, Hi"_qs, u"(-30.00,3.00) = AttachText1, Hi"_qs)
                                    .replace(u"Memo@1,40.00,60.00"_qs, u"Memo@1,-40.00,60.00"_qs));
    ASSERT_EQ(Outside->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.size(), 1u);
    ASSERT_EQ(Outside->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.size(), 1u);
    const auto &A = Outside->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol[0];
    const auto &P = Outside->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol[0];
    EXPECT_TRUE(Outside->Attach_IsAttachText(A.SymbolIndex));
    EXPECT_EQ(P.SymbolIndex, 0);
    // The memo's left edge lies 40 mm left of the paper: past the left margin by more than that.
    EXPECT_GT(P.Extra, 40.0f);
    EXPECT_GT(A.Extra, 0.5f);
    const QStringList Lines = Report(*Outside, 3);
    EXPECT_TRUE(HasReportLine(Lines, u"附属符号超出版心. (%1) +%2"_qs.arg(A.SymbolIndex + 1).arg(qRound(A.Extra))));
    EXPECT_TRUE(HasReportLine(Lines, u"页面符号超出版心. (1) +%1"_qs.arg(qRound(P.Extra))));
}

// A justified line ending with a barline (the first of a justified paragraph running over several lines) that
// holds a symbol of locked spacing gives the warning alone (+1); the same line with nothing locked is
// clean.
TEST_F(RulesCheckTest, ALockedSymbolIsWarnedOf)
{
    const QString AMeasures = QString(u"1 2 3 4 | 5 6 7 1 | "_qs).repeated(6) + u"$(True)"_qs;
    auto Locked = FullyChecked(VoiceDoc(u"1{C:1.500}"_qs + AMeasures.mid(1)));
    ASSERT_GT(Locked->GetLinesCount(), 1);
    ASSERT_FALSE(Locked->RulesCheckResult_ErrorArray_Line.empty());
    EXPECT_EQ(Locked->RulesCheckResult_ErrorArray_Line[0].LineIndex, 0);
    EXPECT_EQ(Locked->RulesCheckResult_ErrorArray_Line[0].Cause, 4);
    EXPECT_EQ(Report(*Locked, 3).value(0), u"#01 警告：存在锁定的符号. (1) +1"_qs);

    auto Free = FullyChecked(VoiceDoc(AMeasures));
    for (const auto &L : Free->RulesCheckResult_ErrorArray_Line) EXPECT_NE(L.LineIndex, 0) << L.Cause;
}

} // namespace RulesCheckTest_cpp
