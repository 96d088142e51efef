// The floating tool window of the real main window, driven by real clicks and keys offscreen: the
// note buttons with their modifiers (Shift sharp, Ctrl grace before Alt chord), the rest and
// duration buttons, one note for one press wherever the held pointer slides, the page following
// the mode and a page click switching it, keys typed (and held) in the tool acting as in the page
// view, the hide message unchecking the menu item and the tool button,
// the special-text pages keeping their buttons when their fonts change, the tool's visibility
// and place kept in the options (a place off the screen is not taken), its first place, and its
// content scrolling where the window is shorter than it.

#include "MyUtils.PopupGrid.h"
#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4.Component.PageControlCoreSymbol.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.KeyRepeatFilter.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4WindowSettling.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>


namespace FloatToolTest_cpp {

namespace {

class FloatToolTest : public Nbx4MainWindowTest
{
protected:
    TNbx4FormFloatTool *Tool() const { return Form->FloatToolForm(); }
    void OpenMelody(const QString &AMelody)
    {
        Open(u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u'\r', AStart) - AStart);
    }
    // The middle 3 of the floating tool's note buttons and of the standard mode bar's.
    struct TBar
    {
        const char *Name;
        QAbstractButton *Button;
    };
    std::vector<TBar> NoteButtonsOfBothBars() const
    {
        const QToolBar *AModeBar = Form->findChild<QToolBar *>(u"ToolBarModeStandard_BasicSymbols"_qs);
        return {{"the floating tool", Tool()->StandardButton(9)},
            {"the mode bar", AModeBar ? qobject_cast<QToolButton *>(AModeBar->widgetForAction(
                                            Form->NamedAction(u"tbtnModeStandard_BasicSymbol_Note3"_qs)))
                                      : nullptr}};
    }
    // A real click on a standard-page button with the modifiers held, its messages handled.
    void Click(int32_t ATag, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QToolButton *AButton = Tool()->StandardButton(ATag);
        ASSERT_TRUE(AButton) << ATag;
        QTest::mouseClick(AButton, Qt::LeftButton, AMods);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(FloatToolTest, NoteButtonsFollowTheModifiersHeldAtTheClick)
{
    struct Row
    {
        const char *Name;
        int32_t Tag;
        Qt::KeyboardModifiers Mods;
        const char16_t *Melody;
    };
    // The caret stands after the first note.
    const Row Rows[] = {
        {"middle 3 typed", 9, Qt::NoModifier, u"1 32"},
        {"Shift: a sharp", 9, Qt::ShiftModifier, u"1 #32"},
        {"high 1 typed", 14, Qt::NoModifier, u"1 1g2"},
        {"two dots below", 60, Qt::NoModifier, u"1 1dd2"},
        {"Shift+Ctrl: a sharp grace", 7, Qt::ShiftModifier | Qt::ControlModifier, nullptr},
        {"Ctrl wins over Alt", 7, Qt::ControlModifier | Qt::AltModifier, nullptr},
        {"Alt: a chord pitch", 12, Qt::AltModifier, nullptr},
        {"rest typed", 21, Qt::NoModifier, u"1 02"},
        {"rest with Shift: nothing", 21, Qt::ShiftModifier, u"1 2"},
    };
    for (const Row &R : Rows) {
        OpenMelody(u"1 2"_qs);
        Click(R.Tag, R.Mods);
        if (R.Melody) {
            EXPECT_EQ(Melody(), QString::fromUtf16(R.Melody)) << R.Name;
            continue;
        }
        const auto *ANote = B().Basic_GetSymbol(0);
        ASSERT_TRUE(ANote) << R.Name;
        EXPECT_NE(Melody(), u"1 2"_qs) << R.Name;
        EXPECT_EQ(B().Basic_GetCount(), 2) << R.Name; // nothing inserted
        const QString AFirst = Melody().section(u' ', 0, 0);
        if (R.Tag == 7) {
            // A grace pitch, sharp only with Shift; never a chord.
            EXPECT_TRUE(AFirst.contains(R.Mods & Qt::ShiftModifier ? u"#1"_qs : u"1"_qs)) << R.Name << ' ' << AFirst.toStdString();
            EXPECT_NE(AFirst, u"1"_qs) << R.Name;
        }
    }
    // Ctrl and Ctrl+Alt give the same note: the grace, not the chord.
    OpenMelody(u"1 2"_qs);
    Click(7, Qt::ControlModifier);
    const QString AGrace = Melody();
    OpenMelody(u"1 2"_qs);
    Click(7, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Melody(), AGrace);
    OpenMelody(u"1 2"_qs);
    Click(7, Qt::AltModifier);
    EXPECT_NE(Melody(), AGrace);
}

TEST_F(FloatToolTest, DurationButtonsSetWhateverIsHeldAndNotesDoNothingOutsideTheStandardMode)
{
    OpenMelody(u"1 2"_qs);
    Click(82, Qt::ShiftModifier); // the eighth
    EXPECT_EQ(Melody(), u"1_ 2"_qs);
    Click(78); // the half
    EXPECT_EQ(Melody(), u"1- 2"_qs);

    // In the extend mode a note button does nothing, and its release only silences.
    Form->Operation_SetEditMode(emExtend);
    const QString ABefore = Text();
    const int32_t ASnapshots = Snapshots();
    Tool()->SetEditModePage(0);
    Click(9);
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), ASnapshots);
}

TEST_F(FloatToolTest, ThePageFollowsTheModeAndAPageClickSwitchesIt)
{
    ASSERT_TRUE(Tool());
    EXPECT_TRUE(Tool()->isVisible());
    std::vector<int32_t> APosted;
    auto APost = Nbx4Globals().Services.PostToMainWindow;
    Nbx4Globals().Services.PostToMainWindow = [&](int32_t AMsg, int32_t AW, int32_t AL) {
        APosted.push_back(AMsg);
        APost(AMsg, AW, AL);
    };
    // The mode set by the window turns the page without a page-change message.
    Form->Operation_SetEditMode(emPage);
    EXPECT_EQ(Tool()->EditModePage(), 2);
    EXPECT_TRUE(APosted.empty());
    // A click on a tab switches the window's mode.
    QTabBar *ABar = Tool()->PageControlEditMode->tabBar();
    QTest::mouseClick(ABar, Qt::LeftButton, Qt::NoModifier, ABar->tabRect(3).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->EditMode(), emLayout);
    EXPECT_EQ(APosted, std::vector<int32_t> {Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageControlChange)});
    Nbx4Globals().Services.PostToMainWindow = APost;
}

TEST_F(FloatToolTest, KeysTypedInTheToolActInTheMainWindow)
{
    OpenMelody(u"1 2"_qs);
    QTest::keyClick(Tool(), Qt::Key_5);
    QTest::keyClick(Tool(), Qt::Key_Backslash);
    QCoreApplication::processEvents();
    EXPECT_EQ(Melody(), u"1 5 | 2"_qs);
}

// A press held on a note button that slides off the button and back before the release, as the
// window system delivers it: one note, one message down and one up.
TEST_F(FloatToolTest, OnePressOnANoteButtonEntersOneNoteWhereverThePointerSlides)
{
    OpenMelody(u"1 2"_qs);
    QToolButton *AButton = Tool()->StandardButton(9);
    ASSERT_TRUE(AButton);
    QWindow *AWindow = Tool()->windowHandle();
    ASSERT_TRUE(AWindow);
    std::vector<int32_t> APosted;
    auto APost = Nbx4Globals().Services.PostToMainWindow;
    Nbx4Globals().Services.PostToMainWindow = [&](int32_t AMsg, int32_t AW, int32_t AL) {
        APosted.push_back(AMsg);
        APost(AMsg, AW, AL);
    };
    int AStamp = 200000;
    const auto Send = [&](QEvent::Type AType, QPoint AInButton, Qt::MouseButtons AHeld) {
        const QPointF AInWindow = AButton->mapTo(Tool(), AInButton);
        qt_handleMouseEvent(AWindow, AInWindow, AButton->mapToGlobal(AInButton), AHeld,
            AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, AType, Qt::NoModifier, AStamp += 500);
        QCoreApplication::processEvents();
    };
    const QPoint AIn = AButton->rect().center();
    const QPoint AOut(AButton->width() + 30, AIn.y());
    Send(QEvent::MouseButtonPress, AIn, Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        Send(QEvent::MouseMove, AOut, Qt::LeftButton);
        Send(QEvent::MouseMove, AIn, Qt::LeftButton);
    }
    Send(QEvent::MouseButtonRelease, AIn, Qt::NoButton);
    Nbx4Globals().Services.PostToMainWindow = APost;
    EXPECT_EQ(B().Basic_GetCount(), 3) << Melody().toStdString();
    EXPECT_EQ(APosted, (std::vector<int32_t> {Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown),
                           Nbx4MsgNumber(TNbx4WindowMessage::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp)}));
}

// The note buttons of both bars (the floating tool's and the standard mode bar's) as the window
// system delivers the mouse: a press slid off the button and back twice enters one note (with Ctrl or
// Alt it adds the grace or chord pitch once), two quick clicks (a double click) enter two notes like
// two slow ones, and the right button enters none.
TEST_F(FloatToolTest, EveryBarsNoteButtonEntersOneNoteForEachRealPress)
{
    const std::vector<TBar> Bars = NoteButtonsOfBothBars();
    int AStamp = 400000;
    // The bar's own menu of the right button closed as it opens.
    QTimer AMenuCloser;
    QObject::connect(&AMenuCloser, &QTimer::timeout, [] {
        if (QWidget *APopup = QApplication::activePopupWidget()) APopup->close();
    });
    AMenuCloser.start(10);
    for (const TBar &ABar : Bars) {
        SCOPED_TRACE(ABar.Name);
        QWidget *AButton = ABar.Button;
        ASSERT_TRUE(AButton && AButton->isVisible());
        QWindow *AWindow = AButton->window()->windowHandle();
        ASSERT_TRUE(AWindow);
        const auto Send = [&](QEvent::Type AType, QPoint AInButton, Qt::MouseButtons AHeld, Qt::MouseButton AButtonOf,
                              Qt::KeyboardModifiers AMods, int AStep) {
            qt_handleMouseEvent(AWindow, AButton->mapTo(AButton->window(), AInButton), AButton->mapToGlobal(AInButton), AHeld,
                AType == QEvent::MouseMove ? Qt::NoButton : AButtonOf, AType, AMods, AStamp += AStep);
            QCoreApplication::processEvents();
        };
        const QPoint AIn = AButton->rect().center(), AOut(AButton->width() + 30, AIn.y());
        // One click, AGap ms after the event before, released 50 ms later.
        const auto Click = [&](Qt::MouseButton AButtonOf, Qt::KeyboardModifiers AMods, int AGap) {
            Send(QEvent::MouseButtonPress, AIn, AButtonOf, AButtonOf, AMods, AGap);
            Send(QEvent::MouseButtonRelease, AIn, Qt::NoButton, AButtonOf, AMods, 50);
        };
        for (const Qt::KeyboardModifiers AMods : {Qt::KeyboardModifiers(Qt::NoModifier),
                 Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            SCOPED_TRACE(int(AMods));
            OpenMelody(u"1 2"_qs);
            Click(Qt::LeftButton, AMods, 1000);
            const QString AOnce = Melody();
            OpenMelody(u"1 2"_qs);
            Click(Qt::LeftButton, AMods, 1000);
            Click(Qt::LeftButton, AMods, 1000);
            const QString ATwice = Melody();
            ASSERT_NE(AOnce, u"1 2"_qs);

            OpenMelody(u"1 2"_qs);
            Send(QEvent::MouseButtonPress, AIn, Qt::LeftButton, Qt::LeftButton, AMods, 1000);
            for (int i = 0; i < 2; ++i) {
                Send(QEvent::MouseMove, AOut, Qt::LeftButton, Qt::LeftButton, AMods, 100);
                Send(QEvent::MouseMove, AIn, Qt::LeftButton, Qt::LeftButton, AMods, 100);
            }
            Send(QEvent::MouseButtonRelease, AIn, Qt::NoButton, Qt::LeftButton, AMods, 100);
            EXPECT_EQ(Melody(), AOnce) << "slid off and back";

            OpenMelody(u"1 2"_qs);
            Click(Qt::LeftButton, AMods, 1000);
            Click(Qt::LeftButton, AMods, 50);
            EXPECT_EQ(Melody(), ATwice) << "a double click";

            OpenMelody(u"1 2"_qs);
            Click(Qt::RightButton, AMods, 1000);
            // Until a menu it dropped down is closed and the messages it posted are handled.
            ASSERT_TRUE(QTest::qWaitFor(
                [] {
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                    return !QApplication::activePopupWidget();
                },
                5000));
            EXPECT_EQ(Melody(), u"1 2"_qs) << "the right button";
        }
        EXPECT_EQ(B().Basic_GetCount(), 2);
    }
}

// The note buttons of both bars take the modifiers their press carried, whatever the keyboard's state
// when the press is handled, and a button pressed without the mouse (the keyboard, an accessibility
// tool's click) enters its note as a click does.
TEST_F(FloatToolTest, NoteButtonsTakeTheModifiersTheirPressCarriedAndAClickWithoutTheMouse)
{
    for (const TBar &ABar : NoteButtonsOfBothBars()) {
        SCOPED_TRACE(ABar.Name);
        ASSERT_TRUE(ABar.Button && ABar.Button->isVisible());
        QWindow *AWindow = ABar.Button->window()->windowHandle();
        for (const Qt::KeyboardModifiers AMods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                 Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            SCOPED_TRACE(int(AMods));
            // As a real click with the modifiers held gives it.
            OpenMelody(u"1 2"_qs);
            QTest::mouseClick(ABar.Button, Qt::LeftButton, AMods);
            QCoreApplication::processEvents();
            const QString AExpected = Melody();
            ASSERT_NE(AExpected, u"1 2"_qs);
            // The keyboard let go before the press is handled: the press still carries the modifiers.
            OpenMelody(u"1 2"_qs);
            qt_handleKeyEvent(AWindow, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            const QPoint AIn = ABar.Button->rect().center();
            QMouseEvent APress(QEvent::MouseButtonPress, AIn, ABar.Button->mapToGlobal(AIn), Qt::LeftButton, Qt::LeftButton, AMods);
            QMouseEvent ARelease(QEvent::MouseButtonRelease, AIn, ABar.Button->mapToGlobal(AIn), Qt::LeftButton, Qt::NoButton, AMods);
            QApplication::sendEvent(ABar.Button, &APress);
            QApplication::sendEvent(ABar.Button, &ARelease);
            QCoreApplication::processEvents();
            EXPECT_EQ(Melody(), AExpected);
            if (AMods != Qt::NoModifier) continue;
            OpenMelody(u"1 2"_qs);
            ABar.Button->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(Melody(), AExpected) << "a click without the mouse";
        }
    }
}

// A key held over the tool window, its repeats as the window system delivers them, does what it does
// held over the page view: a note key and Backspace act once, an arrow moves the caret each time.
TEST_F(FloatToolTest, AHeldKeyActsOverTheToolAsOverThePageView)
{
    struct Row
    {
        const char *What;
        Qt::Key Key;
        const char *Text;
    };
    const Row Rows[] = {{"a note key", Qt::Key_5, "5"}, {"Backspace", Qt::Key_Backspace, "\b"}, {"the left arrow", Qt::Key_Left, ""}};
    for (const Row &R : Rows) {
        SCOPED_TRACE(R.What);
        const auto Hold = [&](QWindow *AWindow) {
            OpenMelody(u"1 2 3 4"_qs);
            Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
            const QString AText = QString::fromLatin1(R.Text);
            qt_handleKeyEvent(AWindow, QEvent::KeyPress, R.Key, Qt::NoModifier, AText, false);
            for (int i = 0; i < 2; ++i) qt_handleKeyEvent(AWindow, QEvent::KeyPress, R.Key, Qt::NoModifier, AText, true);
            qt_handleKeyEvent(AWindow, QEvent::KeyRelease, R.Key, Qt::NoModifier, AText, false);
            QCoreApplication::processEvents();
            return std::pair(Melody(), Form->GetCaretPos().GetRightPos());
        };
        Form->ScorePanel()->setFocus();
        const auto AOverPages = Hold(Form->windowHandle());
        const auto AOverTool = Hold(Tool()->windowHandle());
        EXPECT_EQ(AOverTool, AOverPages) << AOverTool.first.toStdString() << " / " << AOverPages.first.toStdString();
        if (R.Key == Qt::Key_5) EXPECT_EQ(AOverTool.first, u"1 2 3 54"_qs);
        if (R.Key == Qt::Key_Backspace) EXPECT_EQ(AOverTool.first, u"1 2  4"_qs);
        if (R.Key == Qt::Key_Left) EXPECT_EQ(AOverTool.second, 0);
    }
}

// A note key typed over the tool window sounds its note and stops it at the key's release, as one
// typed over the page view does: the note-off the program sends follows the release. Held, as the X
// server repeats it when the toolkit does not mark the repeat (a release and a press with one time
// stamp), the note keeps sounding.
TEST_F(FloatToolTest, ANoteTypedOverTheToolStopsSoundingAtItsRelease)
{
    for (const bool bOverTool : {false, true}) {
        SCOPED_TRACE(bOverTool ? "over the tool" : "over the page view");
        OpenMelody(u"1 2"_qs);
        Form->ScorePanel()->setFocus();
        QWindow *AWindow = bOverTool ? Tool()->windowHandle() : Form->windowHandle();
        ASSERT_TRUE(Form->Melody() && Form->Melody()->HasMidiOut());
        MidiDevices.Log.Clear();
        const auto Send = [&](QEvent::Type AType, quint64 ATime) {
            QKeyEvent AEvent(AType, Qt::Key_5, Qt::NoModifier, 14, 0x35, 0, u"5"_qs);
            AEvent.setTimestamp(ATime);
            QApplication::sendEvent(AWindow, &AEvent);
        };
        Send(QEvent::KeyPress, 1000);
        QCoreApplication::processEvents();
        EXPECT_EQ(Melody(), u"1 52"_qs);
        const auto AOns = [&] {
            std::vector<std::vector<uint8_t>> AOn;
            for (const auto &M : MidiDevices.Log.Bytes())
                if (M.size() == 3 && (M[0] & 0xF0) == 0x90 && M[2] > 0) AOn.push_back(M);
            return AOn;
        };
        const auto AOn = AOns();
        ASSERT_EQ(AOn.size(), 1u);
        // Held long past the audition's shortest note, repeated by the window system, then released.
        for (const quint64 ATime : {1500u, 1530u, 1560u}) {
            Send(QEvent::KeyRelease, ATime);
            Send(QEvent::KeyPress, ATime);
        }
        MidiClock.Now += 3000;
        QTest::qWait(3 * Nbx4KeyRepeatWaitMs);
        for (int i = 0; i < 3; ++i) Form->Melody()->tmrTimer();
        const auto AOffs = [&] {
            int32_t N = 0;
            for (const auto &M : MidiDevices.Log.Bytes())
                if (M.size() == 3 && (M[0] & 0x0F) == (AOn[0][0] & 0x0F) && M[1] == AOn[0][1]
                    && ((M[0] & 0xF0) == 0x80 || ((M[0] & 0xF0) == 0x90 && M[2] == 0)))
                    ++N;
            return N;
        };
        EXPECT_EQ(AOffs(), 0) << "the note stopped while its key was held";
        EXPECT_EQ(AOns().size(), 1u) << "the held key sounded again";
        EXPECT_EQ(Melody(), u"1 52"_qs);
        Send(QEvent::KeyRelease, 1600);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                Form->Melody()->tmrTimer();
                return AOffs() == 1;
            },
            2000))
            << "no note-off after the key's release";
    }
}

// The X server's repeats of a held key as the toolkit passes them on when it does not find the pair
// together (a release and a press with one time stamp, neither marked as a repeat): a note key types
// once for the press and once for the next real press, over the page view and over the tool; a press
// of another key at a release's time stamp types too.
TEST_F(FloatToolTest, ARepeatIsKnownByItsReleasesTimeStamp)
{
    for (const bool bOverTool : {false, true}) {
        SCOPED_TRACE(bOverTool ? "over the tool" : "over the page view");
        OpenMelody(u"1 2"_qs);
        Form->ScorePanel()->setFocus();
        QWidget *ATarget = bOverTool ? static_cast<QWidget *>(Tool()) : Form->ScorePanel();
        const auto Send = [&](QEvent::Type AType, quint64 ATime) {
            QKeyEvent AEvent(AType, Qt::Key_5, Qt::NoModifier, 14, 0x35, 0, u"5"_qs);
            AEvent.setTimestamp(ATime);
            QApplication::sendEvent(ATarget, &AEvent);
        };
        Send(QEvent::KeyPress, 1000);
        for (const quint64 ATime : {1660u, 1700u, 1740u}) {
            Send(QEvent::KeyRelease, ATime);
            Send(QEvent::KeyPress, ATime);
        }
        Send(QEvent::KeyRelease, 1800);
        Send(QEvent::KeyPress, 2500);
        Send(QEvent::KeyRelease, 2600);
        // Fast rolling typing: another key pressed at the release's time stamp is a press of its own.
        QKeyEvent ASix(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, 15, 0x36, 0, u"6"_qs);
        ASix.setTimestamp(2600);
        QApplication::sendEvent(ATarget, &ASix);
        QCoreApplication::processEvents();
        EXPECT_EQ(B().Basic_GetCount(), 5) << Melody().toStdString();
    }
}

// A key held on a real keyboard, as the X server repeats it, over the page view and over the tool
// window: a note key types its note once, an arrow moves the caret at each repeat. The test runs itself again
// in a child process on a virtual display with a window manager and holds the keys with xdotool;
// it is skipped only where they are not installed.
TEST_F(FloatToolTest, AKeyHeldOnARealKeyboardTypesOnce)
{
    const QString AXdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (qEnvironmentVariable("NUMBRIX_TEST_HELD_KEY").isEmpty()) {
        if (const QString AMissing = Nbx4VirtualDisplayMissing(true); !AMissing.isEmpty() || AXdotool.isEmpty())
            GTEST_SKIP() << "no key can be held: " << (AMissing.isEmpty() ? "xdotool is not installed" : AMissing.toStdString());
        Nbx4RunTestOnVirtualDisplay("FloatToolTest.AKeyHeldOnARealKeyboardTypesOnce", "NUMBRIX_TEST_HELD_KEY", "1280x1024",
            QStandardPaths::findExecutable(QStringLiteral("openbox")));
        return;
    }
    const auto Xdotool = [&](const QStringList &AArguments) {
        QProcess P;
        P.start(AXdotool, AArguments);
        ASSERT_TRUE(P.waitForFinished(10000));
        ASSERT_EQ(P.exitCode(), 0) << P.readAll().toStdString();
    };
    // Holds the key for AMs, the window's events handled meanwhile, then lets it go.
    const auto Hold = [&](const char *AKey, int AMs) {
        Xdotool({QStringLiteral("keydown"), QString::fromLatin1(AKey)});
        QTest::qWait(AMs);
        Xdotool({QStringLiteral("keyup"), QString::fromLatin1(AKey)});
        // The last release goes on once no press follows it.
        QTest::qWait(3 * Nbx4KeyRepeatWaitMs);
        QCoreApplication::processEvents();
    };
    const auto Activate = [](QWidget *AWindow) {
        AWindow->raise();
        AWindow->activateWindow();
        return QTest::qWaitFor([AWindow] { return AWindow->isActiveWindow(); }, 5000);
    };
    Form->move(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get(), 10000));
    ASSERT_TRUE(Tool()->isVisible());
    for (const bool bOverTool : {false, true}) {
        SCOPED_TRACE(bOverTool ? "over the tool" : "over the page view");
        OpenMelody(u"1 2"_qs);
        ASSERT_TRUE(Activate(Form.get()));
        Form->ScorePanel()->setFocus();
        if (bOverTool) ASSERT_TRUE(Activate(Tool()));
        Hold("5", 1800);
        EXPECT_EQ(Melody(), u"1 52"_qs) << "the held note key typed " << B().Basic_GetCount() - 2 << " notes";

        OpenMelody(u"1 2 3 4 5 6 7 1 2 3 4 5 6 7 1 2 3 4 5 6 7"_qs);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(B().Basic_GetCount() - 1, true));
        const int32_t AStart = Form->GetCaretPos().GetRightPos();
        if (bOverTool) ASSERT_TRUE(Activate(Tool()));
        Hold("Left", 1800);
        EXPECT_LE(Form->GetCaretPos().GetRightPos(), AStart - 3) << "the held arrow did not repeat";
    }
}

// Under a window manager the tool windows (the floating tool, the ocarina tool) stay above the main
// window but below every dialog and message box of the program, laid over them or not, whichever
// window was active when it opened: the window manager's stacking order (bottom to top) puts the
// main window, then the tool, then the dialog. Wherever the tool stands (over the middle of the main
// window or in a corner of the screen), the dialog opens centred over the main window with its whole
// frame on the screen. The test runs itself again in a child process on a virtual display with openbox.
TEST_F(FloatToolTest, TheToolStaysAboveTheMainWindowAndBelowTheProgramsDialogs)
{
    const QString AXprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (qEnvironmentVariable("NUMBRIX_TEST_TOOL_STACK").isEmpty()) {
        if (const QString AMissing = Nbx4VirtualDisplayMissing(true); !AMissing.isEmpty() || AXprop.isEmpty())
            GTEST_SKIP() << "no stacking can be read: " << (AMissing.isEmpty() ? "xprop is not installed" : AMissing.toStdString());
        Nbx4RunTestOnVirtualDisplay("FloatToolTest.TheToolStaysAboveTheMainWindowAndBelowTheProgramsDialogs",
            "NUMBRIX_TEST_TOOL_STACK", "1280x800", QStandardPaths::findExecutable(QStringLiteral("openbox")));
        return;
    }
    // The program's windows from the bottom up, as the window manager stacks them.
    const auto Stacking = [&] {
        QProcess P;
        P.start(AXprop, {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        P.waitForFinished(10000);
        std::vector<WId> AIds;
        const QString AOut = QString::fromLatin1(P.readAll());
        for (const QString &AId : AOut.section(u'#', 1).split(u',', Qt::SkipEmptyParts))
            AIds.push_back(WId(AId.trimmed().toULongLong(nullptr, 16)));
        return AIds;
    };
    const auto Place = [&](const std::vector<WId> &AIds, WId AWindow) {
        return int(std::find(AIds.begin(), AIds.end(), AWindow) - AIds.begin());
    };
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get(), 10000));
    ASSERT_TRUE(Tool()->isVisible());
    Form->ShowTaoDiToolWindow(true);
    auto *ATaoDi = Form->findChild<QDialog *>(u"FormNbx4TaoDiTool"_qs);
    ASSERT_TRUE(ATaoDi && ATaoDi->isVisible());
    // The main window where the window manager and the program's start put it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->frameGeometry().size() != Form->size(); }, 10000));
    ASSERT_TRUE(Settled({Form.get(), Tool(), ATaoDi}));
    const QString AOptions = u"mnuApplicationOptions"_qs, ATitle = u"mnuEditTitleBlock"_qs;
    const QRect AFree = Form->screen()->availableGeometry();
    const auto Shown = [](const QRect &R) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
    };
    for (QWidget *ATool : {static_cast<QWidget *>(Tool()), static_cast<QWidget *>(ATaoDi)})
    for (const QString &ARoad : {AOptions, ATitle, u"message"_qs})
    for (const char *APlace : {"the middle", "the top left", "the bottom right"}) {
        for (const bool bToolActive : {false, true}) {
            SCOPED_TRACE(ATool->windowTitle().toStdString() + ": " + ARoad.toStdString() + ", the tool at " + APlace
                + (bToolActive ? ", the tool active" : ", the main window active"));
            // The tool over the middle of the main window, where the dialogs open, or in a corner of
            // the screen.
            const QSize AToolFrame = ATool->frameGeometry().size();
            ATool->move(APlace[4] == 'm' ? Form->frameGeometry().center() - QPoint(ATool->width() / 2, ATool->height() / 2)
                    : APlace[8] == 'l'   ? AFree.topLeft()
                                         : AFree.bottomRight() - QPoint(AToolFrame.width() - 1, AToolFrame.height() - 1));
            QWidget *AActive = bToolActive ? ATool : Form.get();
            AActive->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([AActive] { return AActive->isActiveWindow(); }, 5000));
            std::vector<WId> AIds;
            WId ADialog = 0;
            QRect ADialogFrame;
            QTimer ATimer;
            int32_t ATicks = 0, AWaited = 0;
            QRect ALastClient;
            QObject::connect(&ATimer, &QTimer::timeout, [&] {
                QWidget *AModal = QApplication::activeModalWidget();
                if (!AModal || !AModal->isVisible()) return;
                // The window manager's answer takes a moment: the dialog's client the same for half
                // a second and its frame made (read from the window manager: Qt may read a frame
                // being made back as 1 x 1 for a while); ten seconds at most.
                const QRect AClient = AModal->geometry();
                ATicks = AClient == ALastClient ? ATicks + 1 : 0;
                ALastClient = AClient;
                if (ATicks < 20 && ++AWaited < 400) return;
                const QMargins AExtents = Nbx4FrameExtents(AModal->winId());
                if (AExtents.isNull() && ++AWaited < 400) return;
                ATimer.stop();
                ADialog = AModal->winId();
                ADialogFrame = AClient.marginsAdded(AExtents);
                AIds = Stacking();
                if (auto *ABox = qobject_cast<QDialog *>(AModal)) ABox->reject();
                else AModal->close();
            });
            ATimer.start(25);
            if (ARoad == u"message"_qs)
                TRkMyUtilsWindows::MyMessageBox(u"乐谱已保存."_qs, u"Numbrix"_qs);
            else
                Form->FindAction(ARoad)->trigger();
            ATimer.stop();
            ASSERT_NE(ADialog, WId(0)) << "no dialog opened";
            ASSERT_FALSE(AIds.empty());
            EXPECT_LT(Place(AIds, Form->winId()), Place(AIds, ATool->winId()));
            EXPECT_LT(Place(AIds, ATool->winId()), Place(AIds, ADialog));
            EXPECT_LT(Place(AIds, ADialog), int(AIds.size()));
            EXPECT_TRUE(AFree.contains(ADialogFrame)) << Shown(ADialogFrame);
            const QPoint AOff = ADialogFrame.center() - Form->frameGeometry().center();
            EXPECT_LE(AOff.manhattanLength(), 2) << "the dialog " << Shown(ADialogFrame) << " over the main window "
                                                 << Shown(Form->frameGeometry());
        }
    }
}

TEST_F(FloatToolTest, HidingUnchecksTheItemAndTheButton)
{
    QAction *AButton = Form->NamedAction(u"tbtnShowFloatTool"_qs);
    EXPECT_TRUE(AButton->isChecked());
    EXPECT_TRUE(Form->mnuShowFloatToolWindow->isChecked());
    Tool()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Form->FloatToolWindowVisible());
    EXPECT_FALSE(AButton->isChecked());
    EXPECT_FALSE(Form->mnuShowFloatToolWindow->isChecked());
    EXPECT_TRUE(Form->Operation_ToggleFloatTool());
    EXPECT_TRUE(Tool()->isVisible());
    EXPECT_TRUE(AButton->isChecked());
}

TEST_F(FloatToolTest, SpecialTextPagesKeepTheirButtonsWhenTheirFontsChange)
{
    QTabWidget *APages = Tool()->PageControlExtendExternalSymbols;
    ASSERT_EQ(APages->count(), 2);
    EXPECT_EQ(APages->tabText(0), u"特殊文字3"_qs);
    auto *AGroup = static_cast<TNbx4ImageButtonGroup *>(APages->widget(1));
    ASSERT_EQ(AGroup->ButtonCount(), 94);
    QToolButton *AFirst = AGroup->Button(32);
    EXPECT_EQ(AFirst->toolTip(), u"A (ASCII = 65 (x41))"_qs);
    const QImage AInDefaultFont = AGroup->ButtonImage(32);
    // A document whose fourth special text has a font of its own, opened as the user opens it: the
    // second page's buttons are drawn in that font; the first page keeps its own.
    const auto OpenFile = [this](const QString &AName, const QString &AFonts) {
        const QString AFile = Dir.filePath(AName);
        QFile F(AFile);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write((u"// score\r.Options\r.Fonts\r"_qs + AFonts + u".Title\r.Voice\r1 2 3 4 |\r.Words\r"_qs).toUtf8());
        F.close();
        ASSERT_TRUE(Form->LoadFile(AFile, QString(), false));
    };
    auto *AThird = static_cast<TNbx4ImageButtonGroup *>(APages->widget(0));
    const QImage AThirdBefore = AThird->ButtonImage(32);
    OpenFile(u"mono.nbxabc"_qs, u"AttachText4 = Liberation Mono, 6.00, [B]\r"_qs);
    EXPECT_EQ(AGroup->ButtonCount(), 94);
    EXPECT_EQ(AGroup->Button(32), AFirst);
    EXPECT_EQ(AFirst->toolTip(), u"A (ASCII = 65 (x41))"_qs);
    EXPECT_FALSE(AGroup->ButtonImage(32).isNull());
    EXPECT_FALSE(AGroup->ButtonImage(32) == AInDefaultFont);
    EXPECT_TRUE(AThird->ButtonImage(32) == AThirdBefore);
    // A document without it: the buttons are drawn in the default font again.
    OpenFile(u"plain.nbxabc"_qs, QString());
    EXPECT_TRUE(AGroup->ButtonImage(32) == AInDefaultFont);
    EXPECT_EQ(Tool()->FPageControlExtendCoreSymbols->ButtonGroup(0)->ButtonCount(), 57);
}

TEST_F(FloatToolTest, VisibilityAndPlaceSurviveARestartButAPlaceOffTheScreenIsNotTaken)
{
    struct Row
    {
        const char *Name;
        QPoint Pos;
        bool bShow;
        bool bPlaceTaken;
    };
    for (const Row R : {Row {"on the screen, hidden", QPoint(40, 30), false, true},
             Row {"on the screen, shown", QPoint(60, 50), true, true},
             Row {"off the screen", QPoint(-500, 20), true, false}}) {
        Tool()->move(R.Pos);
        Form->Operation_ShowFloatTool(R.bShow);
        Form->SaveWindowPosAndSize();
        const auto &AState = Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_FloatToolForm;
        EXPECT_EQ(AState.bShow, R.bShow) << R.Name;
        EXPECT_EQ(AState.Pos, R.Pos) << R.Name;
        // A new window reads the options file back.
        Nbx4Globals().AppOptions.General.LastWindowsState.LastStatus_FloatToolForm.SetToDefault();
        Form.reset();
        Form = std::make_unique<TFormNbx4Main>(QStringList());
        Form->show();
        Form->FormActivate();
        QCoreApplication::processEvents();
        EXPECT_EQ(Form->FloatToolWindowVisible(), R.bShow) << R.Name;
        EXPECT_EQ(Tool()->pos() == R.Pos, R.bPlaceTaken) << R.Name;
        // At the place kept the tool has its natural size, whatever its first place would have been.
        if (R.bPlaceTaken) EXPECT_EQ(Tool()->size(), Tool()->NaturalSize()) << R.Name;
    }
}

TEST_F(FloatToolTest, PictureOfTheStandardPageAndItsButtons)
{
    // Every standard button's picture holds ink and the page is written out to look at.
    for (const int32_t ATag : Tool()->StandardTags()) {
        const QImage AImage = TNbx4FormFloatTool::StandardButtonImage(ATag).convertToFormat(QImage::Format_ARGB32);
        bool bInk = false;
        for (int y = 0; y < AImage.height() && !bInk; ++y)
            for (int x = 0; x < AImage.width() && !bInk; ++x) bInk = AImage.pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_TRUE(bInk) << ATag;
    }
    Tool()->SetEditModePage(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Tool()->grab().toImage().save(QDir::current().absoluteFilePath(u"FloatTool_Standard.png"_qs)));
    Tool()->SetEditModePage(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Tool()->grab().toImage().save(QDir::current().absoluteFilePath(u"FloatTool_Extend.png"_qs)));
}

TEST_F(FloatToolTest, TheDVGroupButtonOpensTheDurationMenuForOneNoteElseThePatterns)
{
    OpenMelody(u"1_ 2_ 3_ 4_ 5 6 |"_qs);
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(0, 1)));
    Click(25);
    ASSERT_NE(Form->PopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDuration()->isVisible());
    QTest::keyClick(Form->PopupMenuForSetDuration(), Qt::Key_Escape);

    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(0, 2)));
    Click(25);
    ASSERT_NE(Form->PopupMenuForSetDVGroup(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDVGroup()->isVisible());
    QTest::keyClick(Form->PopupMenuForSetDVGroup(), Qt::Key_Escape);
}

TEST_F(FloatToolTest, FirstPlaceIsBesideTheMainWindowElseWhereItCoversNoPage)
{
    // Frames in screen coordinates: the tool is 354 × 570, the pages' box lies in the main window.
    const QSize ATool(354, 570);
    struct Row
    {
        const char *Name;
        QRect Screen, Main, Pages;
        QPoint Expected;
        bool bCoversNoPage;
    };
    for (const Row &R : {
             Row {"wide screen: right of the window", QRect(0, 0, 1920, 1080), QRect(0, 0, 1270, 868),
                 QRect(365, 216, 794, 627), QPoint(1278, 120), true},
             Row {"window on the right: left of it", QRect(0, 0, 1920, 1080), QRect(650, 0, 1270, 868),
                 QRect(1015, 216, 794, 627), QPoint(288, 120), true},
             Row {"centred window: at the screen's edge, beside the page", QRect(0, 0, 1920, 1080),
                 QRect(325, 40, 1270, 868), QRect(690, 256, 794, 627), QPoint(1566, 160), true},
             Row {"narrow screen: over the side panel, left of the page", QRect(0, 0, 1366, 768),
                 QRect(0, 0, 1270, 632), QRect(365, 216, 794, 391), QPoint(3, 120), true},
             Row {"low screen: moved up to stay on it", QRect(0, 0, 1366, 600), QRect(0, 0, 1270, 600),
                 QRect(365, 216, 794, 384), QPoint(3, 30), true},
             Row {"no room anywhere: inside the window's right edge", QRect(0, 0, 800, 800), QRect(0, 0, 800, 640),
                 QRect(2, 200, 794, 400), QPoint(799 - 354 - 24, 120), false},
         }) {
        const QPoint APlace = TFormNbx4Main::GetFloatToolFirstFrame({R.Screen, R.Main, R.Pages}, ATool, ATool).topLeft();
        EXPECT_EQ(APlace, R.Expected) << R.Name;
        if (R.bCoversNoPage) {
            EXPECT_TRUE(R.Screen.contains(QRect(APlace, ATool))) << R.Name;
            EXPECT_FALSE(QRect(APlace, ATool).intersects(R.Pages)) << R.Name;
        }
    }

    // The real windows: once the start-up has sized the main window, the tool shown at start-up goes
    // beside it when the screen has room; a tool the user moved stays where it is.
    ASSERT_TRUE(Form->FloatToolWindowVisible());
    Form->move(0, 0);
    Form->resize(Form->minimumSizeHint().width(), 500);
    QCoreApplication::processEvents();
    const QRect AMain = Form->frameGeometry();
    const QRect AScreen = Form->screen()->availableGeometry();
    Form->PlaceFloatToolWindowAgainIfNotMoved();
    const QRect AToolFrame(Tool()->pos(), Tool()->frameGeometry().size());
    if (AMain.right() + 8 + AToolFrame.width() <= AScreen.right()) {
        EXPECT_FALSE(AToolFrame.intersects(AMain));
        EXPECT_GT(AToolFrame.left(), AMain.right());
    } else
        ADD_FAILURE() << "the screen has no room beside a main window of " << AMain.width() << " pixels";
    Tool()->move(40, 30);
    Form->PlaceFloatToolWindowAgainIfNotMoved();
    EXPECT_EQ(Tool()->pos(), QPoint(40, 30));
}

// No room beside the main window nor off the pages: the tool goes over the pages where it covers the
// least of them, off the title and on the screen, trying the screen's edges and the title's sides,
// at the usual height and below the title. The covered areas are worked out by hand from the rows'
// rectangles (the tool is 354 x 570).
TEST(FloatToolFirstPlaceTest, OverThePagesItTakesThePlaceThatCoversTheLeast)
{
    const QSize ATool(354, 570);
    struct Row
    {
        const char *Name;
        QRect Screen, Main, Pages, Title;
        QPoint Expected;
        int64_t Covered; // of the pages, by the tool at the expected place
    };
    for (const Row &R : {
             // Left edge x 0..353, pages from x 358: none covered (the right edge would cover 332 x 490,
             // right of the title 350 x 490, left of it 134 x 490).
             Row {"the screen's left edge, just off the pages", QRect(0, 0, 1280, 800), QRect(7, 0, 1266, 640),
                 QRect(358, 150, 900, 490), QRect(500, 170, 400, 90), QPoint(0, 120), 0},
             // The title (x 200..499) stands where the left edge would be: the right edge covers
             // 336 x 490, right of the title 354 x 490.
             Row {"the right edge when the title takes the left", QRect(0, 0, 1280, 800), QRect(7, 0, 1266, 640),
                 QRect(262, 150, 1000, 490), QRect(200, 170, 300, 90), QPoint(926, 120), 336 * 490},
             // Pages across the whole screen, ending at y 639: below the title (y 268..837) the tool
             // covers 354 x 372, at the usual height 354 x 490.
             Row {"below the title on a tall screen", QRect(0, 0, 1280, 1000), QRect(7, 0, 1266, 840),
                 QRect(0, 150, 1280, 490), QRect(500, 170, 400, 90), QPoint(926, 268), 354 * 372},
         }) {
        SCOPED_TRACE(R.Name);
        const QPoint APlace = TFormNbx4Main::GetFloatToolFirstFrame({R.Screen, R.Main, R.Pages, R.Title}, ATool, ATool).topLeft();
        EXPECT_EQ(APlace, R.Expected);
        const QRect ACovered = QRect(APlace, ATool).intersected(R.Pages);
        EXPECT_EQ(int64_t(ACovered.width()) * ACovered.height(), R.Covered);
        EXPECT_TRUE(R.Screen.contains(QRect(APlace, ATool)));
        EXPECT_FALSE(QRect(APlace, ATool).intersects(R.Title));
    }
}

// Below the main window's bars: the tool's natural frame is 352 x 591, its shortest 366 x 201 (wider by
// the scroll bar). The rectangles of the first two rows are those of the real windows under openbox on
// screens of 1,280 x 800 and 1,600 x 1,000 (the second with the status bar two pixels lower).
TEST(FloatToolFirstPlaceTest, BelowTheBarsItTakesItsNaturalHeightElseTheBandThatShortensItTheLeast)
{
    const QSize ATool(352, 591), AShortest(366, 201);
    struct Row
    {
        const char *Name;
        QRect Screen, Main, Pages, Title, StatusBar, Bars;
        QRect Expected;
    };
    for (const Row &R : {
             // Between the tabs (bottom y 273) and the status bar (top y 704): 430 pixels; left of the
             // pages the shortened tool would leave the screen, so at its left edge, off the pages.
             Row {"shortened to the band between the tabs and the status bar", QRect(0, 0, 1280, 800),
                 QRect(6, 67, 1268, 665), QRect(370, 293, 794, 411), QRect(446, 368, 642, 87), QRect(7, 704, 1266, 23),
                 QRect(QPoint(7, 87), QPoint(1272, 273)), QRect(0, 274, 366, 430)},
             // 592 pixels between the tabs and the status bar: the natural size, just below the tabs
             // (120 pixels below the main window's top would be over the tool bars), left of the pages.
             Row {"its natural size where the band has room", QRect(0, 0, 1600, 1000), QRect(166, 87, 1268, 827),
                 QRect(463, 322, 956, 548), QRect(577, 436, 842, 130), QRect(167, 886, 1266, 23),
                 QRect(QPoint(167, 107), QPoint(1432, 293)), QRect(103, 294, 352, 591)},
             // Pages across the whole screen: below the title the tool would cover less of them but be
             // shorter (306 pixels) than in the band at the usual height (430 pixels), at the right edge.
             Row {"the least shortening before the least covered", QRect(0, 0, 1280, 800), QRect(6, 67, 1268, 665),
                 QRect(0, 290, 1280, 411), QRect(500, 300, 400, 90), QRect(7, 704, 1266, 23),
                 QRect(QPoint(7, 87), QPoint(1272, 273)), QRect(914, 274, 366, 430)},
         }) {
        SCOPED_TRACE(R.Name);
        const QRect AFrame
            = TFormNbx4Main::GetFloatToolFirstFrame({R.Screen, R.Main, R.Pages, R.Title, R.StatusBar, R.Bars}, ATool, AShortest);
        EXPECT_EQ(AFrame, R.Expected);
        EXPECT_TRUE(R.Screen.contains(AFrame));
        for (const QRect &AFree : {R.Bars, R.StatusBar, R.Title}) EXPECT_FALSE(AFrame.intersects(AFree));
    }
}

// Shorter than its content the tool scrolls it up and down: the scroll bar shows, the window widens
// by it so no button is cut off at the side, and scrolled to its end the last of the standard page's
// texts comes into sight. At its natural height the bar hides; it is never shorter than its shortest.
TEST_F(FloatToolTest, AShortToolScrollsItsContentAndCutsNothingOffAtTheSide)
{
    const QSize ANatural = Tool()->NaturalSize();
    EXPECT_EQ(ANatural, QSize(255, 510).expandedTo(Tool()->PageControlEditMode->minimumSizeHint()));
    const QScrollArea *AScroll = Tool()->findChild<QScrollArea *>();
    ASSERT_NE(AScroll, nullptr);
    QScrollBar *ABar = AScroll->verticalScrollBar();
    QWidget *AContent = Tool()->PageControlEditMode;
    QLabel *ALast = nullptr;
    for (QLabel *ALabel : Tool()->PageControlEditMode->widget(0)->findChildren<QLabel *>())
        if (!ALast || ALabel->mapTo(AContent, QPoint()).y() > ALast->mapTo(AContent, QPoint()).y()) ALast = ALabel;
    ASSERT_NE(ALast, nullptr);
    Tool()->SetEditModePage(0);
    // Moved as by the user: the start-up places it no more.
    Tool()->move(0, 0);
    for (const int32_t AHeight : {300, 100, ANatural.height()}) {
        SCOPED_TRACE(AHeight);
        Tool()->resize(ANatural.width(), AHeight);
        const bool bShort = AHeight < ANatural.height();
        // The bar shows or hides as the window's layout comes to rest, and the window widens after it.
        QTest::qWaitFor([&] { return ABar->isVisible() == bShort && Tool()->width() >= ANatural.width() + (bShort ? ABar->width() : 0); }, 2000);
        EXPECT_EQ(Tool()->height(), std::max(AHeight, Tool()->ShortestSize().height()));
        EXPECT_EQ(ABar->isVisible(), bShort);
        EXPECT_GE(AScroll->viewport()->width(), AContent->minimumSizeHint().width());
        EXPECT_GE(Tool()->width(), ANatural.width() + (bShort ? ABar->width() : 0));
        ABar->setValue(ABar->maximum());
        QCoreApplication::processEvents();
        const QRect ALastInView(ALast->mapTo(AScroll->viewport(), QPoint()), ALast->size());
        EXPECT_TRUE(AScroll->viewport()->rect().contains(ALastInView))
            << ALastInView.y() << "+" << ALastInView.height() << " in " << AScroll->viewport()->height();
    }
}

// The nudge buttons of the extend, page and layout pages step the highlighted symbol as the arrow
// keys would with the modifiers their choices stand for: "大小" is Ctrl on a line-like attachment (its
// length) and Alt on another (its scale), "粗调" adds Shift; the page page only moves, the layout
// page's "大小" is Ctrl. Each click must change the text exactly as that step does.
TEST_F(FloatToolTest, NudgeButtonsStepTheHighlightedSymbol)
{
    const QString ASong = u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 | 5 6 7 1 |\r.Words\r.Attachments\r"
                          u"Text@@1(0.00,-2.50) = Default, Hi\r"
                          u"FangZi@@2(0.00,-2.89) = Full, 10.00, 1., False, False\r"
                          u".Page\rMemo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 文本框\r"_qs;
    enum TWhat
    {
        wText,
        wVolta,
        wMemo
    };
    const struct
    {
        const char *Name;
        TNbx4EditMode Mode;
        TWhat What;
        int32_t Page; // 1 extend, 2 page, 3 layout
        const char *Button;
        bool bSize, bCoarse;
        TNbx4InlineChangeAction Step; // what the click must do
    } Cases[] = {
        {"with '大小' chosen, Left shortens a line-shaped attachment", emExtend, wVolta, 1, "Left", true, false,
            aticaLength_Horz_Narrow_Small},
        {"'大小' and '粗调': Right lengthens it much", emExtend, wVolta, 1, "Right", true, true,
            aticaLength_Horz_Enlarge_Large},
        {"'大小' on another attachment: Up enlarges it", emExtend, wText, 1, "Up", true, false, aticaSizeXY_Enlarge_Small},
        {"'位置' and '粗调': Down moves it much", emExtend, wText, 1, "Down", false, true, aticaMoveDown_Large},
        {"the page page moves the memo", emPage, wMemo, 2, "Left", false, false, aticaMoveLeft_Small},
        {"the page page's '粗调' moves it much", emPage, wMemo, 2, "Up", false, true, aticaMoveUp_Large},
        {"the layout page's '大小' widens the text", emLayout, wText, 3, "Right", true, false, aticaSizeX_Enlarge_Small},
        {"the layout page moves the text", emLayout, wText, 3, "Up", false, false, aticaMoveUp_Small},
    };
    const auto Start = [&](const auto &C) {
        Form->Operation_SetEditMode(emStandard);
        Open(ASong);
        Form->Operation_SetEditMode(C.Mode);
        TrecNbx4Highlight H;
        if (C.What == wMemo)
            H.InitializeToPage(0);
        else
            for (int32_t a = 0; a < B().Attach_GetCount(); ++a)
                if (C.What == wVolta ? B().Attach_IsAttachFangZi(a) : B().Attach_IsAttachText(a)) {
                    H.InitializeToAttach(a);
                    break;
                }
        Form->SetHighlight(H);
    };
    Form->Operation_ShowFloatTool(true);
    ASSERT_TRUE(Tool());
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        Start(C);
        const QString ABefore = Text();
        auto *AButton = Tool()->findChild<QToolButton *>(u"sbtnNudge%1_%2"_qs.arg(C.Page).arg(QString::fromLatin1(C.Button)));
        ASSERT_TRUE(AButton);
        TRkRadioGroup *ASize[] = {Tool()->rdgPositionOrSize_Extend, Tool()->rdgPositionOrSize_Page, Tool()->rdgPositionOrSize_Layout};
        TRkRadioGroup *ACoarse[] = {Tool()->rdgFineOrBigger_Extend, Tool()->rdgFineOrBigger_Page, Tool()->rdgFineOrBigger_Layout};
        ASize[C.Page - 1]->SetItemIndex(C.bSize ? 1 : 0);
        ACoarse[C.Page - 1]->SetItemIndex(C.bCoarse ? 1 : 0);
        AButton->click();
        for (int32_t i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QString AByButton = Text();
        EXPECT_NE(AByButton, ABefore) << "the click changed nothing";
        // The same step run directly from the same start.
        Start(C);
        if (C.What == wMemo)
            Form->Operation_InlineEditPageSymbol(C.Step);
        else
            Form->InlineChange_Highlight(C.Step);
        EXPECT_EQ(AByButton, Text());
    }
}

// A nudge button of the tool gives the keyboard back to the score before its key is sent; with nothing
// highlighted the click does nothing at all.
TEST_F(FloatToolTest, ANudgeTakesTheFocusBackToTheScore)
{
    OpenMelody(u"1 2 3 |"_qs);
    Form->Operation_SetEditMode(emExtend);
    const auto AFocusInTool = [this] {
        Tool()->activateWindow();
        Tool()->setFocus();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == Tool(); });
    };
    Form->SetHighlight(TrecNbx4Highlight());
    ASSERT_TRUE(Form->GetSimpleBuffer()->Highlight_IsEmpty());
    const QString ABefore = Form->ABCSynRichEdit()->GetLinesText();
    ASSERT_TRUE(AFocusInTool());
    Form->MyWM_FloatToolPageExtend_Change_ButtonClick(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Tool());
    EXPECT_EQ(Form->ABCSynRichEdit()->GetLinesText(), ABefore);

    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(1);
    Form->SetHighlight(AHighlight);
    ASSERT_TRUE(AFocusInTool());
    Form->MyWM_FloatToolPageExtend_Change_ButtonClick(1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Form.get(); }));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Form->ScorePanel()->hasFocus(); }));
}

} // namespace FloatToolTest_cpp
