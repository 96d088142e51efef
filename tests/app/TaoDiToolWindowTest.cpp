// The ocarina tool window of the real main window: made once with the window and hidden, shown and
// hidden by the window, and what it posts reaching the window's handlers.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.TaoDiTool.h"
#include "Nbx4MainWindowTest.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace TaoDiToolWindowTest_cpp {

namespace {

class TaoDiToolWindowTest : public Nbx4MainWindowTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    static void Deliver() { QCoreApplication::processEvents(); }
};

} // namespace

TEST_F(TaoDiToolWindowTest, ShownAndHiddenByTheWindowAndAnsweredByItsHandlers)
{
    TNbx4FormTaoDiTool *T = Form->TaoDiToolForm();
    ASSERT_TRUE(T);
    EXPECT_EQ(T->parentWidget(), Form.get());
    EXPECT_FALSE(Form->TaoDiToolWindowVisible());
    Form->ShowTaoDiToolWindow(true);
    EXPECT_TRUE(Form->TaoDiToolWindowVisible());

    // Outside the standard mode the window refuses the tool's buttons and colours.
    Form->SetEditMode(emExtend);
    QTest::mouseClick(T->btnAdd, Qt::LeftButton);
    emit T->ColorBox->activated(0);
    Deliver();
    EXPECT_EQ(Messages, (std::vector<QString> {u"必须在标准模式下操作."_qs, u"必须在标准模式下操作."_qs}));

    // In the standard mode the refusal is gone (with no marks to delete nothing changes).
    Messages.clear();
    Form->SetEditMode(emStandard);
    QTest::mouseClick(T->btnDelete, Qt::LeftButton);
    Deliver();
    EXPECT_TRUE(Messages.empty());

    Form->ShowTaoDiToolWindow(false);
    Deliver();
    EXPECT_FALSE(Form->TaoDiToolWindowVisible());
    EXPECT_TRUE(Messages.empty());
}

} // namespace TaoDiToolWindowTest_cpp
