// The health report of the rules check (its lines per check type, totals and verdict), where the
// findings lie on the pages, and the marks drawn for them on screen.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.RuntimeOptions.h"

#include <algorithm>
#include <cmath>

// ---- Scores and descriptions of the findings ---------------------------------------------------------

namespace
{

// Rounds halves to the even neighbour.
int32_t RoundEven(double AValue)
{
    // std::nearbyint follows the current floating-point rounding mode, so halves go to even only
    // while that is the default: 2.5 gives 2 and 3.5 gives 4. std::round would give 3 for 2.5 and
    // shift the scores built on this.
    return int32_t(std::nearbyint(AValue));
}

QString Described(const QString &AText, int32_t AIndex, int32_t AScore)
{
    // Each arg call fills the lowest-numbered marker left, so AText must not hold a marker of its
    // own, or it would take the index. Index 4 with score 10 ends in "(5) +10".
    return QStringLiteral("%1. (%2) +%3").arg(AText).arg(AIndex + 1).arg(AScore);
}

} // namespace

int32_t TrecNbx4RulesCheckItem_LyricVerseSize::GetScore() const
{
    // A single verse has no average worth judging, and this also keeps a count of zero out of the
    // division below.
    if (VerseCount <= 1) return 0;
    // The fewer syllables per verse, the higher the score: 30 over 4 verses average 7.5, rounded
    // to 8, which gives 200 - 80 = 120. From a rounded average of 20 on, the score is 0.
    return std::max(0, 200 - 10 * RoundEven(double(LyricCount) / double(VerseCount)));
}

int32_t TrecNbx4RulesCheckItem_OutOfPageLayout::GetScore() const { return RoundEven(Extra); }

// Only cause 0 is graded by the measured Extra; other causes cost a flat 10. GetDescription
// chooses its text by the same test, so the two must change together.
int32_t TrecNbx4RulesCheckItem_Brace::GetScore() const { return Cause == 0 ? RoundEven(Extra) : 10; }

QString TrecNbx4RulesCheckItem_Brace::GetDescription() const
{
    return Described(Cause == 0 ? QStringLiteral("连谱号位置长短不佳") : QStringLiteral("不规范的连谱号"), SymbolIndex,
        GetScore());
}

int32_t TrecNbx4RulesCheckItem_Note::GetScore() const { return Cause == 0 ? Extra : 10; }

QString TrecNbx4RulesCheckItem_Note::GetDescription() const
{
    return Described(Cause == 0 ? QStringLiteral("警告: 音程大跳超过8度") : QStringLiteral("休止符不能带有增时线"),
        SymbolIndex, GetScore());
}

int32_t TrecNbx4RulesCheckItem_Line::GetScore() const
{
    // Cause is a set of bits, not a number of a cause: 1 is a missing barline at the line's end, 2
    // a line end out of alignment, 4 locked symbols. Their scores add up, so Cause 3 gives 20 + 10
    // = 30.
    return ((Cause & 1) ? 20 : 0) + ((Cause & 2) ? 10 : 0) + ((Cause & 4) ? 1 : 0);
}

QString TrecNbx4RulesCheckItem_Line::GetDescription() const
{
    // Indexed by the Cause bits, so the order is fixed: entry 5 = 1 + 4 names the missing barline
    // and the locked symbols. A new bit would need the table doubled and the mask below widened.
    static const char *const Texts[] = {"", "行末无小节线", "行末未对齐边界", "行末未对齐且无小节线", "警告：存在锁定的符号",
        "行末无小节线且有锁定符号", "行末未对齐且有锁定符号", "行末未对齐/无小节线/有锁定"};
    return Described(QString::fromUtf8(Texts[Cause & 7]), LineIndex, GetScore());
}

// One point for each full 5 units of Extra: 12.4 gives 2. Below 5 the score is 0, yet the finding
// is still listed and counted.
int32_t TrecNbx4RulesCheckItem_TooFar::GetScore() const { return int32_t(std::trunc(Extra / 5.0f)); }

// One point for each full 0.1 of Extra on top of a base of 5, so 0.25 gives 2 + 5 = 7.
int32_t TrecNbx4RulesCheckItem_FangZi::GetScore() const { return int32_t(std::trunc(Extra / 0.1f)) + 5; }

// ---- The report --------------------------------------------------------------------------------------

namespace
{

// One finding as a line of the report. ErrorID and ItemIndex lead back from the line to the
// finding: the kind of error and the position in that kind's result array, or 0 for the findings
// that are a single flag or score.
struct TReportLine
{
    QString Text; // without its number
    int32_t Score = 0;
    TNbx4RulesCheckResult_ErrorID ErrorID = rcreNone;
    int32_t ItemIndex = 0;
};

} // namespace

// Gathers the findings of one check type into Lines first, then numbers them, totals them and
// looks up the clicked one. The text, count, score and click queries below all run through here,
// so they agree with each other. A clicked index is a position in this order; reordering the
// blocks changes what a click on an already displayed report resolves to.
QStringList TNbx4SimpleBuffer::HealthCheckup_GetResultFromType(int32_t AType, int32_t &AItemCount,
    int32_t &AErrorItemIndex, TNbx4RulesCheckResult_ErrorID &AErrorID, int32_t AClickedLineIndex, int32_t &AScore) const
{
    std::vector<TReportLine> Lines;
    auto Add = [&Lines](const QString &AText, int32_t AScore, TNbx4RulesCheckResult_ErrorID AID, size_t AItem) {
        Lines.push_back({AText, AScore, AID, int32_t(AItem)});
    };
    // AShown is printed as given, so each caller decides whether to add one. The score is only
    // printed here; the same value has to be passed to Add as well, or the total would differ from
    // the lines.
    auto Fixed = [](const char *AText, int32_t AShown, int32_t AScore) {
        return QString::fromUtf8(AText).arg(AShown).arg(AScore);
    };
    // Called once per error type over the same array, which groups the measures by severity in the
    // report. The item index passed on is i, the place in the whole array, not the place among the
    // measures of this type. Measure indexes out of range are passed over.
    auto Measures = [&](TNbx4DVErrorType AType, const char *AText, int32_t AScoreOf) {
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_MeasureDVSum.size(); ++i) {
            const int32_t m = RulesCheckResult_ErrorArray_MeasureDVSum[i];
            if (Measure_CheckIndex(m) && MeasureInfoArray[m].ErrorType == AType)
                Add(Fixed(AText, m + 1, AScoreOf), AScoreOf, rcreMeasureDVSum, i);
        }
    };
    switch (AType) {
    case 0:
        // The score stands both in the literal text and in the argument after it, so a change has
        // to be made in both places.
        if (RulesCheckResult_Error_TitleBlock_SongNameScatterAlign)
            Add(QStringLiteral("警告:标题(曲名)没有分散对齐！ +5"), 5, rcreTitleBlock_SongNameScatterAlign, 0);
        if (RulesCheckResult_Error_TitleBlock_KeyAndMeters)
            Add(QStringLiteral("调号拍号不规范！ +50"), 50, rcreTitleBlock_KeyAndMeters, 0);
        if (RulesCheckResult_Error_TitleBlock_Tempo)
            Add(QStringLiteral("速度表情不规范！ +10"), 10, rcreTitleBlock_Tempo, 0);
        break;
    case 1:
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_Note.size(); ++i) {
            const auto &N = RulesCheckResult_ErrorArray_Note[i];
            Add(N.GetDescription(), N.GetScore(), rcreInterval, i);
        }
        Measures(detBigError, "小节时值严重错误. (%1) +%2", 50);
        // Barlines and arcs show their index as stored.
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_Barline.size(); ++i)
            Add(Fixed("小节线用法错误. (%1) +%2", RulesCheckResult_ErrorArray_Barline[i].SymbolIndex, 20), 20,
                rcreBarline, i);
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_Arc.size(); ++i)
            Add(Fixed("连线(弧线)用法错误. (%1) +%2", RulesCheckResult_ErrorArray_Arc[i].SymbolIndex, 10), 10, rcreArc, i);
        Measures(detError, "小节时值不匹配. (%1) +%2", 10);
        Measures(detMaybe, "小节时值模糊匹配. (%1) +%2", 5);
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_AccompMarker.size(); ++i)
            Add(Fixed("伴奏圆括号不匹配. (%1) +%2", RulesCheckResult_ErrorArray_AccompMarker[i].SymbolIndex + 1, 10), 10,
                rcreAccompMarker, i);
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_PitchAccidental.size(); ++i)
            Add(Fixed("存在#3/b4/#7/b1. (%1) +%2", RulesCheckResult_ErrorArray_PitchAccidental[i].SymbolIndex + 1, 10),
                10, rcrePitchAccidental, i);
        break;
    case 2:
        // The score doubles as the flag: zero means there is nothing to report.
        if (RulesCheckResult_Error_Lyric_VerseSizeSocre > 0)
            Add(QStringLiteral("平均每段歌词字符数量太少！ +%1").arg(RulesCheckResult_Error_Lyric_VerseSizeSocre),
                RulesCheckResult_Error_Lyric_VerseSizeSocre, rcreLyircVerseTooSmall, 0);
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_LyricOverlap.size(); ++i) {
            const auto &O = RulesCheckResult_ErrorArray_LyricOverlap[i];
            Add(QStringLiteral("歌词段落重叠. (%1,%2) +50").arg(O.VerseIndex1 + 1).arg(O.VerseIndex2 + 1), 50,
                rcreLyricOverlap, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_LyricLocate.size(); ++i)
            Add(Fixed("歌词对位错误. (%1) +%2", RulesCheckResult_ErrorArray_LyricLocate[i] + 1, 10), 10, rcreLyricLocate, i);
        break;
    case 3:
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_Line.size(); ++i) {
            const auto &L = RulesCheckResult_ErrorArray_Line[i];
            Add(L.GetDescription(), L.GetScore(), rcreLine, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_AttachSymbolFullOverlay.size(); ++i) {
            const auto &O = RulesCheckResult_ErrorArray_AttachSymbolFullOverlay[i];
            Add(QStringLiteral("附属符号完全重合. (%1,%2) +%3").arg(O.AttachIndex1 + 1).arg(O.AttachIndex2 + 1).arg(O.GetScore()),
                O.GetScore(), rcreAttachSymbolFullOverlay, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol.size(); ++i) {
            const auto &O = RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol[i];
            Add(Fixed("附属符号超出版心. (%1) +%2", O.SymbolIndex + 1, O.GetScore()), O.GetScore(),
                rcreOutOfPageLayout_AttachSymbol, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol.size(); ++i) {
            const auto &O = RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol[i];
            Add(Fixed("页面符号超出版心. (%1) +%2", O.SymbolIndex + 1, O.GetScore()), O.GetScore(),
                rcreOutOfPageLayout_PageSymbol, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_TooFar.size(); ++i) {
            const auto &T = RulesCheckResult_ErrorArray_TooFar[i];
            Add(Fixed("附属符号偏离太远. (%1) +%2", T.SymbolIndex + 1, T.GetScore()), T.GetScore(), rcreTooFar, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_SystemAlign.size(); ++i) {
            const auto &S = RulesCheckResult_ErrorArray_SystemAlign[i];
            Add(Fixed("多声部没有节拍对齐. (%1) +%2", S.SystemLineIndex + 1, S.GetScore()), S.GetScore(), rcreSystemAlign, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_Brace.size(); ++i) {
            const auto &B = RulesCheckResult_ErrorArray_Brace[i];
            Add(B.GetDescription(), B.GetScore(), rcreBracePos, i);
        }
        for (size_t i = 0; i < RulesCheckResult_ErrorArray_FangZi.size(); ++i) {
            const auto &F = RulesCheckResult_ErrorArray_FangZi[i];
            Add(Fixed("同一行内的房子之间没有对齐. (%1) +%2", F.LineIndex + 1, F.GetScore()), F.GetScore(), rcreFangZi, i);
        }
        break;
    default:
        break;
    }

    QStringList R;
    AItemCount = 0;
    AScore = 0;
    // These values stay when no finding was clicked: an index of -1, or one on the blank line or
    // the total line below the findings.
    AErrorItemIndex = -1;
    AErrorID = rcreNone;
    for (size_t n = 0; n < Lines.size(); ++n) {
        // The number is padded to two digits, "#07", and simply grows past 99. It is filled in
        // before the text, so a percent sign in the text is not taken for a marker.
        R << QStringLiteral("#%1 %2").arg(int(n + 1), 2, 10, QLatin1Char('0')).arg(Lines[n].Text);
        ++AItemCount;
        AScore += Lines[n].Score;
    }
    // The index counts from zero. With three findings, 0 to 2 hit one, while 3 (the blank line)
    // and 4 (the total) fall outside. The test for negatives must come before the cast, which
    // would turn -1 into a huge number.
    if (AClickedLineIndex >= 0 && size_t(AClickedLineIndex) < Lines.size()) {
        AErrorID = Lines[size_t(AClickedLineIndex)].ErrorID;
        AErrorItemIndex = Lines[size_t(AClickedLineIndex)].ItemIndex;
    }
    // With findings the list is two strings longer than AItemCount; without any it holds one
    // string. The count therefore cannot be taken from the size of the list.
    if (AItemCount > 0) {
        R << QString();
        R << QStringLiteral("合计%1条，%2分").arg(AItemCount).arg(AScore);
    } else {
        R << QStringLiteral("正常.");
    }
    return R;
}

QStringList TNbx4SimpleBuffer::HealthCheckup_GetResultStringsFromType(int32_t AType) const
{
    int32_t Count = 0, Item = 0, Score = 0;
    TNbx4RulesCheckResult_ErrorID ID = rcreNone;
    // The -1 stands for no clicked line; the error outputs are thrown away.
    return HealthCheckup_GetResultFromType(AType, Count, Item, ID, -1, Score);
}

int32_t TNbx4SimpleBuffer::HealthCheckup_GetResultItemsCountFromType(int32_t AType) const
{
    int32_t Count = 0, Item = 0, Score = 0;
    TNbx4RulesCheckResult_ErrorID ID = rcreNone;
    HealthCheckup_GetResultFromType(AType, Count, Item, ID, -1, Score);
    return Count;
}

int32_t TNbx4SimpleBuffer::HealthCheckup_GetResultScoresFromType(int32_t AType) const
{
    int32_t Count = 0, Item = 0, Score = 0;
    TNbx4RulesCheckResult_ErrorID ID = rcreNone;
    HealthCheckup_GetResultFromType(AType, Count, Item, ID, -1, Score);
    return Score;
}

void TNbx4SimpleBuffer::HealthCheckup_GetItemClickedInfoFromType(
    int32_t AType, int32_t AClickedLineIndex, int32_t &AErrorItemIndex, TNbx4RulesCheckResult_ErrorID &AErrorID) const
{
    int32_t Count = 0, Score = 0;
    // The outputs are passed straight through, so a click beside the findings gives -1 and
    // rcreNone.
    HealthCheckup_GetResultFromType(AType, Count, AErrorItemIndex, AErrorID, AClickedLineIndex, Score);
}

QString TNbx4SimpleBuffer::HealthCheckup_GetVerdict(int32_t AScore, int32_t ASymbolCount)
{
    // The symbol count matters only at score 0, where 20 symbols or more earn the other wording.
    if (AScore <= 0)
        return ASymbolCount >= 20 ? QStringLiteral("完美无瑕，惊为天人") : QStringLiteral("横空出世，一尘不染");
    // Each upper bound is exclusive: 49 still falls here, 50 goes to the next grade.
    if (AScore < 50) return QStringLiteral("璧玉微瑕，无伤大雅");
    if (AScore < 100) return QStringLiteral("+ 偶有小恙，自行调理");
    if (AScore < 200) return QStringLiteral("++ 病在肌肤，门诊吃药");
    if (AScore < 500) return QStringLiteral("+++ 病在肠胃，住院治疗");
    if (AScore < 1000) return QStringLiteral("++++ 病在骨髓，重症监护");
    return QStringLiteral("+++++ 病入膏肓，千疮百孔");
}

void TNbx4SimpleBuffer::HealthCheckup_GetAllItemsCountAndScores(int32_t &ACount, int32_t &AScore, QString &AVerdict) const
{
    ACount = 0;
    AScore = 0;
    // The bound matches cases 0 to 3 of HealthCheckup_GetResultFromType; a further type would be
    // missing from the totals until it is raised.
    for (int32_t t = 0; t <= 3; ++t) {
        int32_t Count = 0, Item = 0, Score = 0;
        TNbx4RulesCheckResult_ErrorID ID = rcreNone;
        HealthCheckup_GetResultFromType(t, Count, Item, ID, -1, Score);
        ACount += Count;
        AScore += Score;
    }
    AVerdict = HealthCheckup_GetVerdict(AScore, HealthCheckup_GetAllSymbolCount());
}

int32_t TNbx4SimpleBuffer::HealthCheckup_GetAllSymbolCount() const
{
    return Basic_GetCount() + Attach_GetCount() + PageBuffer_GetCount();
}

void TNbx4SimpleBuffer::HealthCheckup_PageRectArray_SetToSingleRect(const TrecNbx4RectAtPage &ARect)
{
    // Replaces whatever was marked before, so one rectangle at most is framed by
    // Draw_HealthCheckupIndicator after this.
    HealthCheckup_IndicatorForItemClicked_PageRectArray.assign(1, ARect);
}

bool TNbx4SimpleBuffer::RulesCheck_Full(QString &AText)
{
    // Has to come before the totals, which are read from the stored check results.
    RulesCheck(false);
    int32_t Count = 0, Score = 0;
    QString Verdict;
    HealthCheckup_GetAllItemsCountAndScores(Count, Score, Verdict);
    AText = QStringLiteral("问题数量: %1; 疾病指数: %2; %3").arg(Count).arg(Score).arg(Verdict);
    // The result is a pass mark, not the absence of findings: four findings of 10 points still
    // pass with 40, a single one of 50 does not. The limit is the same as that of the mildest
    // verdict with a score above 0.
    return Score < 50;
}
