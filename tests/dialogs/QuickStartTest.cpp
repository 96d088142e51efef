// The quick-start window: one modeless instance with its picture; hiding it tells the main window,
// closing it frees it.

#include "Nbx4.Basic.WindowMessages.h"
#include "Nbx4.Form.QuickStart.h"
#include "Nbx4TestGlobals.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace QuickStartTest_cpp {

class QuickStartTest : public Nbx4GlobalsTest
{
protected:
    void TearDown() override
    {
        FreeQuickStartWindow();
        Nbx4GlobalsTest::TearDown();
    }
};

TEST_F(QuickStartTest, OneWindowShowsThePictureAndIsFreedWhenClosed)
{
    std::vector<int32_t> APosted;
    Nbx4Globals().Services.PostToMainWindow = [&](int32_t AMsg, int32_t, int32_t) { APosted.push_back(AMsg); };
    EXPECT_FALSE(QuickStartWindowShowing());
    ShowQuickStartWindow();
    TFormNbx4QuickStart *AFirst = QuickStartWindow();
    ASSERT_NE(AFirst, nullptr);
    EXPECT_TRUE(QuickStartWindowShowing());
    ShowQuickStartWindow(); // a second request while it shows
    EXPECT_EQ(QuickStartWindow(), AFirst);
    EXPECT_EQ(QApplication::topLevelWidgets().count(AFirst), 1);

    EXPECT_EQ(AFirst->windowTitle(), u"快速入门"_qs);
    ASSERT_EQ(AFirst->PageControl1->count(), 1);
    EXPECT_EQ(AFirst->PageControl1->tabText(0), u"快速入门"_qs);
    EXPECT_EQ(AFirst->imgQuickStart->pixmap().width(), 700);
    EXPECT_GT(AFirst->imgQuickStart->pixmap().height(), 1000);
    EXPECT_TRUE(AFirst->btnNextPage->isHidden());
    AFirst->btnNextPageClick(); // round the one tab
    EXPECT_EQ(AFirst->PageControl1->currentIndex(), 0);

    AFirst->close();
    EXPECT_EQ(APosted, std::vector<int32_t> {Nbx4MsgNumber(TNbx4WindowMessage::MyWM_QuickStartFormHide)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QuickStartWindow(), nullptr);
    EXPECT_FALSE(QuickStartWindowShowing());
}

// The picture: our first steps, with ink down its length.
TEST(QuickStartPicture, ThePictureIsSevenHundredPixelsWideWithInkThroughout)
{
    const QImage APicture = QuickStart_Picture();
    ASSERT_FALSE(APicture.isNull());
    EXPECT_EQ(APicture.width(), 700);
    APicture.save(QStringLiteral("QuickStart.png"));
    // Every fifth of the height holds dark pixels (text or music).
    for (int APart = 0; APart < 5; ++APart) {
        bool bInk = false;
        for (int y = APicture.height() * APart / 5; !bInk && y < APicture.height() * (APart + 1) / 5; ++y)
            for (int x = 0; !bInk && x < APicture.width(); ++x) bInk = qGray(APicture.pixel(x, y)) < 100;
        EXPECT_TRUE(bInk) << APart;
    }
}

} // namespace QuickStartTest_cpp
