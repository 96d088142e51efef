// The in-place editing pad of a temporary voice, built for real and driven offscreen: where it
// opens, what its keys and buttons post to the main window, how it closes, its buttons and hints,
// and the 21 note pictures (a picture of the pad is left beside the test program to look at).

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace WithinSymbolEditPadTest_cpp {

namespace {

using M = TNbx4WindowMessage;
using TPosted = std::tuple<int32_t, int32_t, int32_t>;

class WithinSymbolEditPadTest : public Nbx4MeasuringTest
{
protected:
    std::vector<TPosted> Posted;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        Nbx4Globals().Services.PostToMainWindow
            = [this](int32_t AMsg, int32_t AWParam, int32_t ALParam) { Posted.emplace_back(AMsg, AWParam, ALParam); };
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4Globals().Services.PostToMainWindow = nullptr;
        Nbx4MeasuringTest::TearDown();
    }
};

TPosted Msg(M AMsg, int32_t AWParam, int32_t ALParam)
{
    return {Nbx4MsgNumber(AMsg), AWParam, ALParam};
}

// The ink's bounding box (empty without ink) of a picture with a transparent background.
QRect InkBounds(const QImage &APicture)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    QRect R;
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (qAlpha(I.pixel(x, y)) > 64) R |= QRect(x, y, 1, 1);
    return R;
}

} // namespace

TEST_F(WithinSymbolEditPadTest, PadOpensUnderTheVoiceOrAboveItNearTheScreensBottom)
{
    const QRect AScreen(0, 0, 1280, 800);
    const QSize APad(400, 300);
    struct TCase
    {
        QRect Voice;
        QPoint Expected;
    };
    const TCase Cases[] = {
        // Centred under the voice, 50 pixels below it.
        {QRect(300, 100, 200, 40), QPoint(200, 190)},
        // Near the bottom the pad would leave the screen: 50 pixels above the voice.
        {QRect(300, 500, 200, 40), QPoint(200, 150)},
        // Left of the screen's edge: held at 0.
        {QRect(10, 100, 60, 40), QPoint(0, 190)},
        // Exactly fitting above the bottom edge stays below.
        {QRect(300, 410, 200, 40), QPoint(200, 500)},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(TNbx4FormWithinSymbolEdit_AttachBranch::GetPadPos(C.Voice, APad, AScreen), C.Expected) << C.Voice.y();
    // On a second screen the pad is held at that screen's left edge.
    EXPECT_EQ(TNbx4FormWithinSymbolEdit_AttachBranch::GetPadPos(QRect(1290, 100, 20, 40), APad, QRect(1280, 0, 1280, 800)),
        QPoint(1280, 190));
}

TEST_F(WithinSymbolEditPadTest, KeysAndButtonsArePostedAndEnterClosesWithOK)
{
    TNbx4FormWithinSymbolEdit_AttachBranch *AOpen = nullptr;
    QWidget *AFocusBefore = nullptr, *AFocusAfterTab = nullptr;
    Nbx4DriveModalForms<TNbx4FormWithinSymbolEdit_AttachBranch>([&](TNbx4FormWithinSymbolEdit_AttachBranch &F) {
        AOpen = Nbx4FormWithinSymbolEdit_AttachBranch();
        F.activateWindow();
        F.setFocus();
        AFocusBefore = QApplication::focusWidget();
        QTest::keyClick(&F, Qt::Key_A);
        QTest::keyClick(&F, Qt::Key_3, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(&F, Qt::Key_Tab);
        QTest::keyClick(&F, Qt::Key_Backtab, Qt::ShiftModifier);
        AFocusAfterTab = QApplication::focusWidget();
        QTest::keyClick(&F, Qt::Key_Left);
        QTest::mouseClick(F.ToolButton(3), Qt::LeftButton, Qt::ControlModifier);
        QTest::mouseClick(F.ToolButton(49), Qt::LeftButton);
        QTest::keyClick(&F, Qt::Key_Return);
    });
    TrecNbx4FormInfo_WithinSymbolEdit_AttachBranch AInfo;
    AInfo.SymbolRect = QRect(100, 100, 200, 40);
    EXPECT_TRUE(ExecuteWithinSymbolEdit_AttachBranch(AInfo));
    EXPECT_NE(AOpen, nullptr);
    EXPECT_EQ(Nbx4FormWithinSymbolEdit_AttachBranch(), nullptr);
    EXPECT_EQ(AFocusAfterTab, AFocusBefore);
    const std::vector<TPosted> AExpected {Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, 'A', 0),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, '3', kssShift | kssCtrl),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, 126, 0),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, 126, kssShift),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, Nbx4VK::Left, 0),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, 3, kssCtrl),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, 49, 0),
        Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close, 0, 0)};
    EXPECT_EQ(Posted, AExpected);
}

// Esc closes with OK too; closing by the window frame is not OK but still says the pad closed.
TEST_F(WithinSymbolEditPadTest, EveryCloseIsPostedOnce)
{
    for (const bool bEsc : {true, false}) {
        Posted.clear();
        Nbx4DriveModalForms<TNbx4FormWithinSymbolEdit_AttachBranch>([&](TNbx4FormWithinSymbolEdit_AttachBranch &F) {
            if (bEsc)
                QTest::keyClick(&F, Qt::Key_Escape);
            else
                F.reject();
        });
        EXPECT_EQ(ExecuteWithinSymbolEdit_AttachBranch({}), bEsc);
        EXPECT_EQ(Posted, std::vector<TPosted> {Msg(M::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close, 0, 0)}) << bEsc;
    }
}

TEST_F(WithinSymbolEditPadTest, FiftyThreeButtonsWithTheirKeysInTheirHints)
{
    TNbx4FormWithinSymbolEdit_AttachBranch F;
    EXPECT_EQ(F.windowTitle(), u"在线编辑临时声部"_qs);
    EXPECT_EQ(F.btnClose->text(), u"关闭"_qs);
    int32_t ACount = 0;
    for (int32_t ATag = 0; ATag <= 56; ++ATag) {
        QToolButton *B = F.ToolButton(ATag);
        if (ATag >= 29 && ATag <= 32) {
            EXPECT_EQ(B, nullptr) << ATag;
            continue;
        }
        ASSERT_NE(B, nullptr) << ATag;
        ++ACount;
        EXPECT_EQ(B->isEnabled(), ATag != 40) << ATag;
        EXPECT_FALSE(B->toolTip().isEmpty()) << ATag;
        EXPECT_EQ(B->focusPolicy(), Qt::NoFocus) << ATag;
    }
    EXPECT_EQ(ACount, 53);
    EXPECT_EQ(F.ToolButton(0)->toolTip(), u"插入高音1。快捷键为Q. 按Ctrl点击为倚音，按Alt点击为和弦音."_qs);
    EXPECT_EQ(F.ToolButton(9)->toolTip(), u"插入中音3。快捷键为D或3. 按Ctrl点击为倚音，按Alt点击为和弦音."_qs);
    EXPECT_EQ(F.ToolButton(20)->toolTip(), u"插入低音7。快捷键为M. 按Ctrl点击为倚音，按Alt点击为和弦音."_qs);
    EXPECT_TRUE(F.ToolButton(26)->toolTip().contains(u"F4"_qs));
    EXPECT_TRUE(F.ToolButton(49)->toolTip().contains(u"Tab"_qs));
    EXPECT_EQ(F.ToolButton(49)->text(), u"设 置 时 值"_qs);
    EXPECT_TRUE(F.memDescription->toPlainText().startsWith(u"(1) 键位安排跟程序主窗口的键位安排基本类似"_qs));
    EXPECT_TRUE(F.memDescription->isReadOnly());
}

// Each picture holds its digit in the middle, a dot above it for the high row and below it for the
// low row; drawn at the button's pixel ratio.
TEST_F(WithinSymbolEditPadTest, NotePicturesShowTheDigitWithItsOctaveDots)
{
    for (const qreal ADpr : {1.0, 2.0}) {
        for (int32_t ATag = 0; ATag < 21; ++ATag) {
            SCOPED_TRACE(ATag);
            const QImage P = TNbx4FormWithinSymbolEdit_AttachBranch::NotePicture(ATag, ADpr);
            EXPECT_EQ(P.size(), QSize(12, 21) * ADpr);
            const auto Band = [&](double ATop, double ABottom) {
                return InkBounds(P.copy(0, int(ATop * ADpr), P.width(), int((ABottom - ATop) * ADpr)));
            };
            EXPECT_FALSE(Band(6, 15).isEmpty());
            EXPECT_EQ(!Band(0, 4).isEmpty(), ATag < 7);
            EXPECT_EQ(!Band(17, 21).isEmpty(), ATag >= 14);
        }
    }
    // Different digits give different pictures.
    EXPECT_NE(TNbx4FormWithinSymbolEdit_AttachBranch::NotePicture(7, 1), TNbx4FormWithinSymbolEdit_AttachBranch::NotePicture(8, 1));
}

TEST_F(WithinSymbolEditPadTest, PictureOfThePad)
{
    TNbx4FormWithinSymbolEdit_AttachBranch F;
    F.show();
    QImage A = F.grab().toImage();
    EXPECT_TRUE(A.save(QDir::current().absoluteFilePath(QStringLiteral("WithinSymbolEditPad.png"))));
    // The note pictures enlarged, the three rows one under the other.
    QImage ARows(7 * 12 * 4, 3 * 21 * 4, QImage::Format_ARGB32);
    ARows.fill(Qt::white);
    QPainter APainter(&ARows);
    for (int32_t ATag = 0; ATag < 21; ++ATag)
        APainter.drawImage(QRect((ATag % 7) * 48, (ATag / 7) * 84, 48, 84),
            TNbx4FormWithinSymbolEdit_AttachBranch::NotePicture(ATag, 4));
    APainter.end();
    EXPECT_TRUE(ARows.save(QDir::current().absoluteFilePath(QStringLiteral("WithinSymbolEditPad_Notes.png"))));
}

} // namespace WithinSymbolEditPadTest_cpp
