// The operating-instruction viewer: the manual parsed into numbered categories and items, the text
// pane, previous and next, the case-sensitive search with its hit list, the go-to number, and the
// shipped manual.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.OperatingInstruction.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4TestGlobals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace OperatingInstructionTest_cpp {

namespace
{
// Two categories: the first opens with a blank line and holds two items (the second spreads over a
// blank line); an item without text stands between; the second category holds three items.
const QStringList cManual = {
    u"***"_qs, u"音符"_qs, u"***"_qs, u""_qs,
    u"---"_qs, u"输入"_qs, u"---"_qs, u"按数字键"_qs, u"输入音符"_qs, u""_qs,
    u"---"_qs, u"没有正文"_qs, u"---"_qs,
    u"---"_qs, u"撤消"_qs, u"---"_qs, u"按 undo 撤消"_qs, u""_qs, u"第二段"_qs, u""_qs,
    u"***"_qs, u"歌词"_qs, u"***"_qs, u""_qs,
    u"---"_qs, u"一"_qs, u"---"_qs, u"甲"_qs, u""_qs,
    u"---"_qs, u"二"_qs, u"---"_qs, u"乙"_qs, u""_qs,
    u"---"_qs, u"三"_qs, u"---"_qs, u"丙"_qs,
};

class OperatingInstructionTest : public Nbx4GlobalsTest
{
protected:
    TNbx4FormOperatingInstruction Viewer;
    QStringList Messages;
    int32_t Dialogs = 0;

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            Messages << R.Text;
            return mbrOK;
        });
        Viewer.CreateHMI(&cManual);
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4GlobalsTest::TearDown();
    }
    QString Pane() const { return Viewer.FmemRemark->toPlainText(); }
    // The go-to prompt answered with AValue; its OK handler runs as a click would run it.
    void GoTo(const QString &AValue)
    {
        TNbx4HMICommon::SetModalAnswerer([this, AValue](QDialog *AForm) {
            ++Dialogs;
            auto *AGoTo = dynamic_cast<TNbx4FormOperatingInstruction_GoTo *>(AForm);
            EXPECT_NE(AGoTo, nullptr);
            AGoTo->edtValue->setText(AValue);
            AGoTo->btnOKClick();
            return AGoTo->result() == mrOk ? mrOk : mrCancel;
        });
        Viewer.sbtnGoToClick();
    }
};
} // namespace

TEST_F(OperatingInstructionTest, TheManualGivesNumberedCategoriesAndItems)
{
    const TCategoryItems &M = Viewer.CategoryItems();
    ASSERT_EQ(M.GetItemsCount(), 2);
    // The item without text is dropped and the numbers close up.
    ASSERT_EQ(M.Items[0].Items.size(), 2u);
    EXPECT_EQ(M.GetTitle(0), u"01 音符"_qs);
    EXPECT_EQ(M.GetCaption(0, 0, true), u"0101: 输入"_qs);
    EXPECT_EQ(M.GetCaption(0, 1, true), u"0102: 撤消"_qs);
    EXPECT_EQ(M.GetCaption(0, 1, false), u"撤消"_qs);
    EXPECT_EQ(M.GetCaption(0, 2, true), QString());
    EXPECT_EQ(M.GetText(2, 0, true), QString());
    // Every line break of the source is a paragraph gap; a blank line adds none beyond it.
    EXPECT_EQ(M.GetText(0, 0, true), u"0101: 输入\r\n\r\n按数字键\r\n\r\n输入音符\r\n\r\n"_qs);
    EXPECT_EQ(M.GetText(0, 1, true), u"0102: 撤消\r\n\r\n按 undo 撤消\r\n\r\n第二段\r\n\r\n"_qs);

    // The list: one entry per category with its numbered items, all collapsed.
    ASSERT_EQ(Viewer.CategoryButtons->topLevelItemCount(), 2);
    QTreeWidgetItem *AFirst = Viewer.CategoryButtons->topLevelItem(0);
    EXPECT_EQ(AFirst->text(0), u"01 音符"_qs);
    ASSERT_EQ(AFirst->childCount(), 2);
    EXPECT_EQ(AFirst->child(1)->text(0), u"0102: 撤消"_qs);
    EXPECT_FALSE(AFirst->isExpanded());
    EXPECT_TRUE(Pane().isEmpty());

    Viewer.ShowItem({0, 0});
    EXPECT_TRUE(Pane().startsWith(u"0101: 输入\n\n按数字键\n\n输入音符"_qs)) << Pane().toStdString();
}

TEST_F(OperatingInstructionTest, PreviousAndNextWalkThroughTheCategoriesAndStopAtTheEnds)
{
    Viewer.sbtnNextItemClick(); // none shown: the first
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {0, 0}));
    Viewer.sbtnPrevItemClick(); // at 0101: nothing
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {0, 0}));
    Viewer.sbtnNextItemClick();
    Viewer.sbtnNextItemClick(); // over into the next category
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {1, 0}));
    Viewer.sbtnPrevItemClick(); // back to the last item of the one before
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {0, 1}));
    Viewer.ShowItem({1, 2});
    const QString ALast = Pane();
    Viewer.sbtnNextItemClick(); // at the very last: nothing
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {1, 2}));
    EXPECT_EQ(Pane(), ALast);
}

TEST_F(OperatingInstructionTest, TheSearchIsCaseSensitiveAndItsHitsAreShownFromTheList)
{
    QString AKeyword;
    QStringList AListed;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        if (auto *AInput = dynamic_cast<TNbx4FormOperatingInstruction_InputKeyword *>(AForm)) {
            EXPECT_EQ(AInput->cbbKeyword->count(), 7);
            EXPECT_EQ(AInput->cbbKeyword->itemText(0), u"临时声部"_qs);
            AInput->cbbKeyword->setEditText(AKeyword);
            return int(mrOk);
        }
        auto *AHits = dynamic_cast<TNbx4FormOperatingInstruction_ViewSearchResults *>(AForm);
        EXPECT_NE(AHits, nullptr);
        for (int i = 0; i < AHits->lstResults->count(); ++i) AListed << AHits->lstResults->item(i)->text();
        AHits->btnNext->click(); // the first hit
        return int(mrOk);
    });

    AKeyword = u"UNDO"_qs; // the manual has it only in lower case
    Viewer.sbtnSearchClick();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"您搜索的关键词是：UNDO"_qs));
    EXPECT_TRUE(Messages[0].contains(u"哇，竟然没有找到相关内容！"_qs));
    EXPECT_TRUE(AListed.isEmpty());

    AKeyword = u"撤消"_qs; // in the caption of one item and its text
    Viewer.sbtnSearchClick();
    EXPECT_EQ(AListed, QStringList {u"0102: 撤消"_qs});
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {0, 1}));
    EXPECT_EQ(Viewer.SearchResults_IdPair.size(), 1u);
}

TEST_F(OperatingInstructionTest, TheHitListStepsWithinItsEndsOnly)
{
    const QStringList AResults {u"0101: 输入"_qs, u"0102: 撤消"_qs};
    std::vector<int32_t> AShown;
    TNbx4FormOperatingInstruction_ViewSearchResults AForm;
    TrecNbx4FormInfo_OperatingInstruction_ViewSearchResults AInfo;
    AInfo.Keyword = u"输"_qs;
    AInfo.Results = &AResults;
    AInfo.GotoSearchResults = [&](int32_t AIndex) { AShown.push_back(AIndex); };
    AForm.SetHMIFromInfo(AInfo);
    EXPECT_EQ(AForm.lblKeyword->text(), u"您搜索的关键词是：输"_qs);
    AForm.btnPrev->click(); // before the first: no line, nothing shown
    EXPECT_EQ(AForm.lstResults->currentRow(), -1);
    AForm.btnNext->click();
    AForm.btnNext->click();
    AForm.btnNext->click(); // past the last
    EXPECT_EQ(AForm.lstResults->currentRow(), -1);
    EXPECT_EQ(AShown, (std::vector<int32_t> {0, 1}));
}

TEST_F(OperatingInstructionTest, GoToTakesFourDigitNumbersOnly)
{
    Viewer.ShowItem({0, 0});
    const QString AFirst = Pane();
    GoTo(u"0000"_qs); // well formed but no item: nothing happens
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {0, 0}));
    EXPECT_EQ(Pane(), AFirst);
    EXPECT_TRUE(Messages.isEmpty());

    for (const QString &AWrong : {u"01"_qs, u"ab12"_qs, u"01020"_qs}) {
        Messages.clear();
        GoTo(AWrong);
        EXPECT_EQ(Messages, QStringList {u"序号必须是4位整数."_qs}) << AWrong.toStdString();
        EXPECT_EQ(Viewer.CurrentId(), (TIdPair {0, 0}));
    }

    GoTo(u"0203"_qs);
    EXPECT_EQ(Viewer.CurrentId(), (TIdPair {1, 2}));
    EXPECT_TRUE(Pane().startsWith(u"0203: 三"_qs));
    GoTo(u"0909"_qs); // beyond the manual: an empty pane
    EXPECT_TRUE(Pane().isEmpty());

    TIdPair APair;
    EXPECT_FALSE(ToIntegerPair(u"1 01"_qs, APair));
    EXPECT_FALSE(ToIntegerPair(u"0100"_qs, APair));
}

TEST_F(OperatingInstructionTest, AnEmptyManualSaysSoAndCannotBeSearched)
{
    TNbx4FormOperatingInstruction AEmpty;
    const QStringList ANone;
    AEmpty.CreateHMI(&ANone);
    EXPECT_EQ(AEmpty.FmemRemark->toPlainText(), u"没有找到文件：NbxOperatingInstruction.txt"_qs);
    EXPECT_EQ(AEmpty.CategoryButtons->topLevelItemCount(), 0);
    TNbx4HMICommon::SetModalAnswerer([this](QDialog *) {
        ++Dialogs;
        return int(mrCancel);
    });
    AEmpty.sbtnSearchClick();
    EXPECT_EQ(Dialogs, 0);
}

TEST_F(OperatingInstructionTest, HidingTheViewerTellsTheMainWindow)
{
    std::vector<int32_t> APosted;
    Nbx4Globals().Services.PostToMainWindow = [&](int32_t AMsg, int32_t, int32_t) { APosted.push_back(AMsg); };
    Viewer.show();
    Viewer.hide();
    EXPECT_EQ(APosted, std::vector<int32_t> {Nbx4MsgNumber(TNbx4WindowMessage::MyWM_OperatingInstructionFormHide)});
}

TEST(OperatingInstructionDialogs, DialogsStandBesideTheViewerAwayFromTheMainWindowsLeft)
{
    // The viewer at the main window's left edge: dialogs to its right; far right of it: to its left.
    EXPECT_EQ(OperatingInstruction_GetDialogPos({10, 100}, {300, 600}, {0, 80}, 266, 123), QPoint(340, 339));
    EXPECT_EQ(OperatingInstruction_GetDialogPos({900, 100}, {300, 600}, {0, 80}, 250, 457), QPoint(620, 172));
}

TEST(OperatingInstructionShipped, TheShippedManualIsWholeAndEverySuggestionFindsAnItem)
{
    const TCategoryItems M = OperatingInstruction_Parse(LoadStringsOfOperatingInstruction());
    ASSERT_GT(M.GetItemsCount(), 3);
    for (const TCategoryItem_Level1 &ACategory : M.Items)
        EXPECT_FALSE(ACategory.Items.empty()) << ACategory.Title.toStdString();
    TNbx4FormOperatingInstruction_InputKeyword AInput;
    ASSERT_EQ(AInput.FKeywordsList.size(), 7);
    for (const QString &AKeyword : AInput.FKeywordsList)
        EXPECT_FALSE(M.Search(AKeyword).empty()) << AKeyword.toStdString();
}

} // namespace OperatingInstructionTest_cpp
