// The health report window on a score buffer: its list, totals and verdict for each check type,
// the full check run again by UpdateHealthCheckupWindow, and what a double-clicked line posts.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.HealthCheckup.h"
#include "Nbx4MeasuringTest.h"
#include "Nbx4RenderScore.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace HealthCheckupTest_cpp {

namespace {

using TPosted = std::tuple<int32_t, int32_t, int32_t>;

class HealthCheckupTest : public Nbx4MeasuringTest
{
protected:
    std::vector<TPosted> Posted;
    std::unique_ptr<TNbx4SimpleBuffer> Buffer;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        Nbx4Globals().Services.PostToMainWindow
            = [this](int32_t AMsg, int32_t AWParam, int32_t ALParam) { Posted.emplace_back(AMsg, AWParam, ALParam); };
    }
    void TearDown() override
    {
        Buffer.reset();
        Nbx4Globals().Services.PostToMainWindow = nullptr;
        Nbx4MeasuringTest::TearDown();
    }
    static QStringList Lines(const TFormNbx4HealthCheckup &F)
    {
        QStringList R;
        for (int i = 0; i < F.lbResult->count(); ++i) R << F.lbResult->item(i)->text();
        return R;
    }
};

} // namespace

// A measure too short (found by every build) and a rest with a dash (found by the full check only).
TEST_F(HealthCheckupTest, FullCheckFillsEachCheckTypeAndDoubleClickPostsFindings)
{
    Buffer = Nbx4BuildScoreText(u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 | 1 2 3 | 1 2 0- 4 |\r.Words\r"_qs);
    TFormNbx4HealthCheckup F([this] { return Buffer.get(); });
    EXPECT_EQ(F.rdgCheckType->GetItems(), (QStringList {u"标题"_qs, u"旋律"_qs, u"歌词"_qs, u"排版"_qs}));
    EXPECT_EQ(F.rdgCheckType->GetItemIndex(), 0);

    F.rdgCheckType->SetItemIndex(1);
    const QStringList AOnline = Lines(F);
    UpdateHealthCheckupWindow(&F);
    const QStringList AFull = Lines(F);
    EXPECT_EQ(AFull, Buffer->HealthCheckup_GetResultStringsFromType(1));
    EXPECT_GT(AFull.size(), AOnline.size());
    EXPECT_TRUE(AFull.contains(u"#01 休止符不能带有增时线. (12) +10"_qs)) << AFull.join(u'|').toStdString();

    int32_t ACount = 0, AScore = 0;
    QString AVerdict;
    Buffer->HealthCheckup_GetAllItemsCountAndScores(ACount, AScore, AVerdict);
    EXPECT_GT(ACount, 0);
    EXPECT_EQ(F.lblItemCount->text(), QString::number(ACount));
    EXPECT_EQ(F.lblScores->text(), QString::number(AScore));
    EXPECT_EQ(F.lblShortDesctription->text(), AVerdict);
    for (int32_t AType = 0; AType < 4; ++AType) {
        F.rdgCheckType->SetItemIndex(AType);
        EXPECT_EQ(Lines(F), Buffer->HealthCheckup_GetResultStringsFromType(AType)) << AType;
    }

    // Every finding of the melody posts its identifier and index; the blank and totals lines do not.
    F.rdgCheckType->SetItemIndex(1);
    for (int32_t ALine = 0; ALine < F.lbResult->count(); ++ALine) F.lbResultDblClick(ALine);
    std::vector<TPosted> AExpected;
    for (int32_t ALine = 0; ALine < F.lbResult->count(); ++ALine) {
        int32_t AItem = -1;
        TNbx4RulesCheckResult_ErrorID AID = rcreNone;
        Buffer->HealthCheckup_GetItemClickedInfoFromType(1, ALine, AItem, AID);
        if (AID != rcreNone && AItem >= 0)
            AExpected.emplace_back(Nbx4MsgNumber(TNbx4WindowMessage::MyWMProc_HealthCheckupForm_ItemClicked), AID, AItem);
    }
    EXPECT_EQ(AExpected.size(), size_t(F.lbResult->count() - 2));
    EXPECT_EQ(Posted, AExpected);
}

TEST_F(HealthCheckupTest, WithoutABufferTheWindowIsEmpty)
{
    TFormNbx4HealthCheckup F([] { return nullptr; });
    UpdateHealthCheckupWindow(&F);
    F.lbResultDblClick(0);
    EXPECT_EQ(F.lbResult->count(), 0);
    EXPECT_TRUE(F.lblItemCount->text().isEmpty());
    EXPECT_TRUE(Posted.empty());
    UpdateHealthCheckupWindow(nullptr);
}

} // namespace HealthCheckupTest_cpp
