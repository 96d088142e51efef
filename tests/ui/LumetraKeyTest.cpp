// The keyboard piano on real key events: codes and notes of both keyboards, held keys, and the
// takeover of every key and shortcut while it is on.

#include "MyUtils.LumetraKey.h"
#include "Nbx4.KeyRepeatFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace LumetraKeyTest_cpp {

namespace {
struct TReport
{
    char Kind; // 'd' sound key down, 'u' sound key up, 'o' other key
    int32_t Note;
    uint16_t Key;
    bool bAtLeftKB;

    bool operator==(const TReport &) const = default;
};

class LumetraKeyTest : public ::testing::Test
{
protected:
    QLineEdit Edit;
    TLumetraKey Piano;
    std::vector<TReport> Reports;

    void SetUp() override
    {
        Piano.FOnSoundKeyDown = [this](int32_t ANote, uint16_t AKey, bool bLeft, int32_t, int32_t) {
            Reports.push_back({'d', ANote, AKey, bLeft});
        };
        Piano.FOnSoundKeyUp = [this](int32_t ANote, uint16_t AKey, bool bLeft, int32_t, int32_t ANewNote) {
            EXPECT_EQ(ANewNote, -1);
            Reports.push_back({'u', ANote, AKey, bLeft});
        };
        Piano.FOnOtherKey = [this](uint16_t AKey) { Reports.push_back({'o', -1, AKey, false}); };
        TLumetraKey::KeyStatus_Clear_All();
    }
    void Send(QEvent::Type AType, int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier, bool bRepeat = false)
    {
        QKeyEvent E(AType, AKey, AModifiers, QString(), bRepeat);
        QApplication::sendEvent(&Edit, &E);
    }
};

TEST_F(LumetraKeyTest, KeysOfBothKeyboardsGiveTheirCodesAndNotesWithNumLockOnOrOff)
{
    Piano.SetEnabled(true);
    struct TCase
    {
        int QtKey;
        Qt::KeyboardModifiers Mods;
        TReport Expected;
    } Cases[] = {
        {Qt::Key_Z, Qt::NoModifier, {'d', 36, 'Z', true}},
        {Qt::Key_BracketLeft, Qt::NoModifier, {'d', 78, 219, true}},
        {Qt::Key_Equal, Qt::NoModifier, {'d', 91, 187, true}},
        {Qt::Key_8, Qt::KeypadModifier, {'d', 72, 104, false}}, // Num Lock on
        {Qt::Key_Up, Qt::KeypadModifier, {'d', 72, 104, false}}, // the same key, Num Lock off
        {Qt::Key_Clear, Qt::KeypadModifier, {'d', 67, 101, false}}, // pad 5, Num Lock off
        {Qt::Key_Up, Qt::NoModifier, {'d', 53, 128, false}}, // the arrow block
        {Qt::Key_Left, Qt::NoModifier, {'d', 48, 130, false}},
        {Qt::Key_Enter, Qt::KeypadModifier, {'d', 59, 124, false}},
        {Qt::Key_NumLock, Qt::NoModifier, {'d', 77, 144, false}},
        {Qt::Key_Return, Qt::NoModifier, {'o', -1, 125, false}}, // the main Enter is a plain key
        {Qt::Key_Tab, Qt::NoModifier, {'o', -1, 126, false}},
        {Qt::Key_Space, Qt::NoModifier, {'o', -1, 127, false}},
        {Qt::Key_F12, Qt::NoModifier, {'o', -1, 0x7B, false}},
        {Qt::Key_PageUp, Qt::NoModifier, {'o', -1, 0x21, false}}, // the extended Page Up keeps its code
    };
    for (const TCase &C : Cases) {
        Reports.clear();
        Send(QEvent::KeyPress, C.QtKey, C.Mods);
        ASSERT_EQ(Reports.size(), 1u) << C.QtKey;
        EXPECT_EQ(Reports[0], C.Expected) << C.QtKey;
        Send(QEvent::KeyRelease, C.QtKey, C.Mods);
    }
    EXPECT_EQ(TLumetraKey::KeyStatus_FindKeyDown_LeftKB(), -1);
    EXPECT_EQ(TLumetraKey::KeyStatus_FindKeyDown_RightKB(), -1);
}

TEST_F(LumetraKeyTest, AHeldKeyReportsOnceDownAndOnceUp)
{
    Piano.SetEnabled(true);
    Send(QEvent::KeyPress, Qt::Key_Q);
    for (int i = 0; i < 3; ++i) {
        Send(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, true);
        Send(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, true);
    }
    EXPECT_EQ(TLumetraKey::KeyStatus_FindKeyDown_LeftKB(), TLumetraKey::FindKey_LeftKB('Q'));
    Send(QEvent::KeyRelease, Qt::Key_Q);
    EXPECT_EQ(Reports, (std::vector<TReport> {{'d', 60, 'Q', true}, {'u', 60, 'Q', true}}));
    EXPECT_EQ(TLumetraKey::KeyStatus_FindKeyDown_LeftKB(), -1);
}

// A key held on a real keyboard, as the X server repeats it when the toolkit does not mark the repeat
// (a release and a press of the same key with one time stamp), sounds once and keeps sounding until
// its last release; a press of another key at a release's time stamp (fast rolling typing) is a key
// of its own.
TEST_F(LumetraKeyTest, AKeyHeldOnTheWindowSystemSoundsOnceAndAnotherKeyAtItsReleaseToo)
{
    Piano.SetEnabled(true);
    const auto SendX = [&](QEvent::Type AType, int AKey, quint32 AScanCode, quint64 ATime) {
        QKeyEvent E(AType, AKey, Qt::NoModifier, AScanCode, 0, 0, QString());
        E.setTimestamp(ATime);
        QApplication::sendEvent(&Edit, &E);
    };
    SendX(QEvent::KeyPress, Qt::Key_Q, 24, 1000);
    for (const quint64 ATime : {1500u, 1530u, 1560u}) {
        SendX(QEvent::KeyRelease, Qt::Key_Q, 24, ATime);
        SendX(QEvent::KeyPress, Qt::Key_Q, 24, ATime);
    }
    QTest::qWait(3 * Nbx4KeyRepeatWaitMs);
    EXPECT_EQ(Reports, (std::vector<TReport> {{'d', 60, 'Q', true}})) << "the held key stopped or sounded again";
    SendX(QEvent::KeyRelease, Qt::Key_Q, 24, 1600);
    SendX(QEvent::KeyPress, Qt::Key_W, 25, 1600);
    SendX(QEvent::KeyRelease, Qt::Key_W, 25, 1700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Reports.size() >= 4; }, 2000)) << Reports.size();
    EXPECT_EQ(Reports, (std::vector<TReport> {{'d', 60, 'Q', true}, {'u', 60, 'Q', true}, {'d', 62, 'W', true},
                           {'u', 62, 'W', true}}));
}

TEST_F(LumetraKeyTest, WhileOnNoKeyOrShortcutReachesTheWindowsAndAfterwardsBothDoAgain)
{
    QMainWindow Window;
    auto *Edit2 = new QLineEdit(&Window);
    Window.setCentralWidget(Edit2);
    auto *Action = new QAction(&Window);
    Action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    Action->setShortcutContext(Qt::ApplicationShortcut);
    Window.addAction(Action);
    int32_t Fired = 0;
    QObject::connect(Action, &QAction::triggered, [&] { ++Fired; });
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Edit2->setFocus();

    Piano.SetEnabled(true);
    QTest::keyClicks(Edit2, QStringLiteral("ab"));
    QTest::keyClick(Edit2, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Edit2->text(), QString());
    EXPECT_EQ(Fired, 0);
    EXPECT_EQ(Reports.size(), 6u); // A, B and the K of Ctrl+K sounded, down and up

    Piano.SetEnabled(false);
    Reports.clear();
    QTest::keyClicks(Edit2, QStringLiteral("ab"));
    QTest::keyClick(Edit2, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Edit2->text(), QStringLiteral("ab"));
    EXPECT_EQ(Fired, 1);
    EXPECT_TRUE(Reports.empty());
}
} // namespace

} // namespace LumetraKeyTest_cpp
