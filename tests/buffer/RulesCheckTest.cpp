// The typesetting rules check: each rule on a small score, the health report's lines, totals and
// verdict, and the marks drawn on the page where the faults are.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RuntimeOptions.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPainter>

#include <vector>

namespace {

class RulesCheckTest : public BufferTest
{
};

QStringList Report(TNbx4SimpleBuffer &B, int32_t AType)
{
    return B.HealthCheckup_GetResultStringsFromType(AType);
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

// The song's first page with the marks on: the bad measure's frame and the picked item's frame
// have ink where the faults are. The picture is left beside the test program to be looked at.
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

    QImage Page = B->Draw_PageToImage(0, Dpi, false);
    TrecNbx4AuxInfoOptions &Aux = Nbx4Globals().RuntimeOptions.AuxInfo;
    Aux.SetVisibleToNone();
    Aux.ShowBarNumber = true;
    Aux.ShowRulesCheckLyricMarker = true;
    {
        QPainter Painter(&Page);
        IGPGraphics G = std::make_shared<TGPGraphics>(&Painter, Dpi, Dpi);
        TNbx4CurrGraphicsGuard Current(G, true);
        B->Draw_AuxInfo_3(G.get(), 0);
    }
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"RulesCheckMarks-1.png"_qs));

    // The too-long second measure is an error: its bar number turns red, without a frame.
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_MeasureDVSum.empty());
    EXPECT_EQ(B->MeasureInfoArray[B->RulesCheckResult_ErrorArray_MeasureDVSum[0]].ErrorType, detError);
    // The health indicator 1.5 mm outside the picked leap.
    EXPECT_TRUE(Nbx4HasInk(Page, TGPRectF {Picked.Rect.X - 1.8f, Picked.Rect.Y, 0.6f, Picked.Rect.Height}, Dpi));
    // The repeat start ending the first line is framed.
    ASSERT_FALSE(B->RulesCheckResult_ErrorArray_Barline.empty());
    const TGPRectF Bar = B->_RulesCheck_GetBounds_RectAtPage_Barline(B->RulesCheckResult_ErrorArray_Barline[0]).Rect;
    EXPECT_TRUE(Nbx4HasInk(Page, TGPRectF {Bar.GetRight() + 0.7f, Bar.Y, 0.6f, Bar.Height}, Dpi));
}
