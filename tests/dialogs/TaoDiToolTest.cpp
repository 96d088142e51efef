// The ocarina fingering tool built for real and driven offscreen: what its buttons, its colour box
// and its hiding post to the main window, its help box, and its window kind.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.TaoDiTool.h"
#include "Nbx4FakeServices.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace TaoDiToolTest_cpp {

namespace {

using M = TNbx4WindowMessage;
using TPosted = std::tuple<int32_t, int32_t, int32_t>;

// Runs the ocarina tool window against fake services and checks the messages it posts. The fixture
// replaces the PostToMainWindow service with a recorder that appends each message to Posted as a
// number with two parameters, and it answers message boxes by storing their text. A test shows the
// form, acts on its widgets and compares Posted with expected tuples built by Msg. The recorder
// goes in after the base set-up and comes out before the base tear-down.
class TaoDiToolTest : public Nbx4FakeServicesTest
{
protected:
    std::vector<TPosted> Posted;
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4FakeServicesTest::SetUp();
        Nbx4Globals().Services.PostToMainWindow
            = [this](int32_t AMsg, int32_t AWParam, int32_t ALParam) { Posted.emplace_back(AMsg, AWParam, ALParam); };
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        // The recorder captures this fixture, so it must not stay in the global services after the
        // test.
        Nbx4Globals().Services.PostToMainWindow = nullptr;
        Nbx4FakeServicesTest::TearDown();
    }
};

// Turns the enum value into the number that is really posted, so expected and recorded messages
// compare as plain tuples.
TPosted Msg(M AMsg, int32_t AWParam, int32_t ALParam)
{
    return {Nbx4MsgNumber(AMsg), AWParam, ALParam};
}

void ClickItem(TRkRadioGroup *AGroup, const QString &ACaption)
{
    for (QRadioButton *AButton : AGroup->findChildren<QRadioButton *>())
        if (AButton->text() == ACaption) {
            QTest::mouseClick(AButton, Qt::LeftButton, Qt::NoModifier, QPoint(6, AButton->height() / 2));
            return;
        }
    // Reached only when no caption matched. The failure is not fatal, so the test goes on and its
    // later checks may fail as well.
    ADD_FAILURE() << ACaption.toStdString();
}

} // namespace

// The first parameter names the action and the second carries the choices: the same Add button
// posts 769 with one pair of radio items and 512 with another.
TEST_F(TaoDiToolTest, ButtonsPostTheirActionWithTheChoicesOfTheClick)
{
    TNbx4FormTaoDiTool F;
    F.show();
    EXPECT_EQ(F.windowTitle(), u"陶笛谱工具"_qs);
    // Above the main window as its tool window, not above every window: the program's dialogs open over it.
    EXPECT_FALSE(F.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(F.windowType(), Qt::Tool);
    EXPECT_EQ(F.rdgStyle->GetItemIndex(), 0);
    EXPECT_EQ(F.rdgFinger->GetItemIndex(), 0);

    ClickItem(F.rdgStyle, u"6孔"_qs);
    ClickItem(F.rdgFinger, u"全按做4 (G)"_qs);
    QTest::mouseClick(F.btnAdd, Qt::LeftButton);
    // Exactly one message after two radio clicks and one button click shows that changing a choice
    // posts nothing by itself.
    ASSERT_EQ(Posted.size(), 1u);
    EXPECT_EQ(Posted[0], Msg(M::MyWM_TaoDiToolButtonClick, 0, 769));

    Posted.clear();
    ClickItem(F.rdgStyle, u"12孔"_qs);
    ClickItem(F.rdgFinger, u"全按做5 (F)"_qs);
    // The buttons stand in the order of their action numbers, from 0 for btnAdd to 5 for
    // btnMoveDown, to match the loop that builds the expected list.
    for (QPushButton *B : {F.btnAdd, F.btnDelete, F.btnEnlarge, F.btnNarrow, F.btnMoveUp, F.btnMoveDown})
        QTest::mouseClick(B, Qt::LeftButton);
    std::vector<TPosted> AExpected;
    for (int32_t AAction = 0; AAction <= 5; ++AAction) AExpected.push_back(Msg(M::MyWM_TaoDiToolButtonClick, AAction, 512));
    EXPECT_EQ(Posted, AExpected);
    EXPECT_EQ(F.btnNarrow->text(), u"缩小"_qs);
}

TEST_F(TaoDiToolTest, ColourBoxPostsOpaqueColoursAndZeroForAuto)
{
    TNbx4FormTaoDiTool F;
    F.show();
    EXPECT_EQ(F.ColorBox->itemText(0), u"Auto"_qs);
    EXPECT_EQ(F.ColorBox->AutoColor(), Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    const int32_t ARed = F.ColorBox->IndexOfColor(0xFFFF0000u);
    // Above 0 rules out both a colour that was not found and the Auto entry at index 0.
    ASSERT_GT(ARed, 0);
    F.ColorBox->setFocus();
    F.ColorBox->setCurrentIndex(ARed);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand.
    emit F.ColorBox->activated(ARed);
    F.ColorBox->setCurrentIndex(0);
    emit F.ColorBox->activated(0);
    // Two messages for two signals: setting the index alone posts nothing.
    ASSERT_EQ(Posted.size(), 2u);
    EXPECT_EQ(Posted[0], Msg(M::MyWM_TaoDiColorButtonClick, 0, int32_t(0xFFFF0000u)));
    // As a signed number 0xFFFF0000 is -65536, and shifting that right by 24 would give -1. The
    // cast to unsigned gives the alpha value 255.
    EXPECT_EQ(uint32_t(std::get<2>(Posted[0])) >> 24, 255u);
    // Auto posts plain 0, which no opaque colour can equal, since even opaque black is 0xFF000000.
    EXPECT_EQ(Posted[1], Msg(M::MyWM_TaoDiColorButtonClick, 0, 0));
}

TEST_F(TaoDiToolTest, HidingIsPostedAndHelpShowsTheSteps)
{
    TNbx4FormTaoDiTool F;
    F.show();
    // Showing the form posts nothing, so the single message below comes from hiding it.
    EXPECT_TRUE(Posted.empty());
    F.hide();
    EXPECT_EQ(Posted, std::vector<TPosted> {Msg(M::MyWM_TaoDiToolFormHide, 0, 0)});

    QTest::mouseClick(F.sbtnHelp, Qt::LeftButton);
    ASSERT_EQ(Messages.size(), 1u);
    // The text is split at carriage return plus line feed, so 13 lines means 12 such breaks; bare
    // line feeds would not be split.
    const QStringList ALines = Messages[0].split(u"\r\n"_qs);
    EXPECT_EQ(ALines.size(), 13);
    EXPECT_EQ(ALines.value(0), u"陶笛谱制谱过程："_qs);
    EXPECT_EQ(ALines.value(10), u"注意："_qs);
}

} // namespace TaoDiToolTest_cpp
