/*
 * Runs the message box helpers without a user: the fixture installs an answerer that stores each
 * request and returns a preset result. A test sets Answer, calls a helper, then checks the value
 * it returns, the request stored in Asked, or both. The time span test stands apart and passes a
 * fixed Now, so it does not depend on the clock.
 */
#include "MyUtils.Windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace MessageBoxTest_cpp {

namespace
{
struct MessageBoxTest : ::testing::Test
{
    std::vector<TrecRkMessageBoxRequest> Asked;
    TRkMessageBoxResult Answer = mbrYes;

    void SetUp() override
    {
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Asked.push_back(ARequest);
            return Answer;
        });
    }
    // The answerer holds this fixture's address, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { TRkMyUtilsWindows::SetMessageBoxAnswerer({}); }
};
} // namespace

TEST_F(MessageBoxTest, BoxesAskWithTheirButtonsAndReadTheAnswer)
{
    Answer = mbrYes;
    EXPECT_TRUE(TRkMyUtilsWindows::MyYesNoBox(u"保存吗？"_qs, u"询问"_qs));
    Answer = mbrNo;
    EXPECT_FALSE(TRkMyUtilsWindows::MyYesNoBox(u"保存吗？"_qs, u"询问"_qs));
    Answer = mbrOK;
    EXPECT_TRUE(TRkMyUtilsWindows::MyOkCancelBox(u"继续？"_qs, u"询问"_qs));
    Answer = mbrCancel;
    EXPECT_EQ(TRkMyUtilsWindows::MyYesNoCancelBox(u"保存吗？"_qs, u"询问"_qs), mbrCancel);

    // Asked keeps the order of the calls: 0 and 1 are the yes/no boxes, 2 is OK/Cancel, 3 is
    // yes/no/cancel.
    ASSERT_EQ(Asked.size(), 4u);
    EXPECT_EQ(Asked[0].Buttons, mbbYesNo);
    EXPECT_EQ(Asked[0].Caption, u"询问"_qs);
    EXPECT_EQ(Asked[2].Buttons, mbbOKCancel);
    EXPECT_EQ(Asked[3].Buttons, mbbYesNoCancel);
}

TEST_F(MessageBoxTest, MultilineBoxesJoinTheirLinesWithCrLf)
{
    TRkMyUtilsWindows::MyMultilineMessageBox_OK(u"提示"_qs, {u"一"_qs, u"二"_qs});
    TRkMyUtilsWindows::MyShowMessage(u"完成"_qs);
    ASSERT_EQ(Asked.size(), 2u);
    EXPECT_EQ(Asked[0].Text, u"一\r\n二"_qs);
    EXPECT_EQ(Asked[0].Buttons, mbbOK);
    EXPECT_EQ(Asked[1].Caption, u"Numbrix"_qs);
}

TEST(TimeSpanTest, MinuteSpanByAge)
{
    const QDateTime Now(QDate(2026, 12, 14), QTime(12, 0, 0));
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(Now.addSecs(60), Now), u"来自未来！"_qs);
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(Now.addSecs(-5 * 60), Now), u"5分钟前"_qs);
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(Now.addSecs(-99 * 60), Now), u"99分钟前"_qs);
    // 200 minutes before 12:00 is 8:40 on the same day, expected as a time without a date and with
    // an unpadded hour.
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(Now.addSecs(-200 * 60), Now), u"8:40:00"_qs);
    EXPECT_EQ(TRkMyUtilsWindows::Time_DisplayMinuteSpan(Now.addDays(-3), Now), u"2026/12/11 12:00:00"_qs);
}

} // namespace MessageBoxTest_cpp
