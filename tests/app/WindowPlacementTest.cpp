// The modal windows as the real launcher shows them on a screen of 1,280 x 800 (a child process of this
// test program with an offscreen screen of that size): the start window with the floating tool active
// at each edge of the screen and with the main window at each edge, the colour picker reached through
// the options and the colour-scheme editor, and the in-place pad of a temporary voice wherever the
// voice stands on the screen. Each keeps its size and lies wholly inside the screen's available area.

#include "MyUtils.Windows.h"
#include "Nbx4.Form.FloatTool.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.SelectColor.h"
#include "Nbx4.Form.StartWork.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4ChildTestProcess.h"
#include "Nbx4MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace WindowPlacementTest_cpp {

namespace {

std::string Show(const QRect &R)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height()).toStdString();
}

class WindowPlacementTest : public Nbx4MainWindowTest
{
protected:
    // Runs AOpen, which opens forms through the real modal launcher. Each time a form comes up as the
    // modal window (again, after a form it opened has closed), AOnForm gets it with how often it has
    // come up; AOnForm closes it or opens the next one by queued calls.
    static void WhileModal(const std::function<void()> &AOpen, const std::function<void(QDialog &, int)> &AOnForm)
    {
        std::map<QObject *, int> ASights;
        QPointer<QWidget> ALast;
        QTimer ATimer;
        ATimer.setInterval(5);
        QObject::connect(&ATimer, &QTimer::timeout, [&] {
            auto *AModal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!AModal || AModal == ALast || !AModal->isVisible()) return;
            ALast = AModal;
            if (!ASights.count(AModal))
                QObject::connect(AModal, &QObject::destroyed, &ATimer, [&ASights](QObject *AGone) { ASights.erase(AGone); });
            AOnForm(*AModal, ++ASights[AModal]);
        });
        ATimer.start();
        AOpen();
    }
    static void Later(QDialog &AForm, std::function<void()> ADo)
    {
        QTimer::singleShot(0, &AForm, std::move(ADo));
    }
    // The frame and the client size of the first form of type TForm that the road opens; each other
    // form on the way is answered by a click on the first of AThrough that it holds, when it first
    // comes up, and closed when it comes up again.
    template <class TForm>
    std::pair<QRect, QSize> Opened(const std::function<void()> &AOpen, std::initializer_list<const char *> AThrough = {})
    {
        std::pair<QRect, QSize> AResult;
        WhileModal(AOpen, [&](QDialog &F, int ASight) {
            QPushButton *AButton = nullptr;
            for (const char *AName : AThrough)
                if (!AButton) AButton = F.findChild<QPushButton *>(QString::fromLatin1(AName));
            if (dynamic_cast<TForm *>(&F)) {
                AResult = {F.frameGeometry(), F.size()};
                Later(F, [&F] { F.reject(); });
            } else if (ASight == 1 && AButton)
                Later(F, [AButton] { AButton->click(); });
            else
                Later(F, [&F] { F.reject(); });
        });
        return AResult;
    }
    void Activate(QWidget *AWindow)
    {
        AWindow->activateWindow();
        QApplication::setActiveWindow(AWindow);
        QCoreApplication::processEvents();
    }
    void StartWindowRoad() { Form->FindAction(QStringLiteral("mnuStartWorkWindow"))->trigger(); }
    void ColourPickerRoad() { Form->FindAction(QStringLiteral("mnuApplicationOptions"))->trigger(); }
    // A score with one temporary voice; its attachment index (-1 when it is missing).
    int32_t OpenWithATemporaryVoice()
    {
        Open(QStringLiteral("// score\r.Options\r.Title\r.Voice\r1 2 3 5 | 5 3 2 1 |\r.Words\r.Attachments\r"
                            "Branch@@1(0.00,-3.50) = False, 4, 4, 0, {5 6 |}, {}, {}, [UD], False, SubStyleNormal, "
                            "Lyric, $FF000000, False\r"));
        for (int32_t i = 0; i < B().Attach_GetCount(); ++i)
            if (B().Attach_IsAttachBranch(i)) return i;
        return -1;
    }
};

} // namespace

TEST_F(WindowPlacementTest, ModalWindowsOpenWhollyOnTheScreenAtTheirSize)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_SCREEN").isEmpty()) {
        Nbx4RunTestWithScreen(Dir.path(), "WindowPlacementTest.ModalWindowsOpenWhollyOnTheScreenAtTheirSize", "1280x800");
        return;
    }
    const QRect AFree = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(AFree, QRect(0, 0, 1280, 800));
    TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrCancel; });
    Form->resize(1000, 640);
    TNbx4FormFloatTool *ATool = Form->FloatToolForm();
    ASSERT_TRUE(ATool && ATool->isVisible());
    const QSize AToolSize = ATool->frameGeometry().size();

    // The floating tool active at each edge: the start window is centred on the main window.
    Form->move(140, 80);
    const struct
    {
        const char *Edge;
        QPoint Place;
    } AToolEdges[] = {{"left", {0, 300}}, {"right", {1280 - AToolSize.width(), 300}}, {"top", {500, 0}},
        {"bottom", {500, 800 - AToolSize.height()}}};
    for (const auto &E : AToolEdges) {
        SCOPED_TRACE(std::string("the floating tool at the ") + E.Edge + " edge");
        ATool->move(E.Place);
        Activate(ATool);
        const auto [AFrame, ASize] = Opened<TNbx4FormStartWork>([this] { StartWindowRoad(); });
        SCOPED_TRACE("start window " + Show(AFrame) + ", main window " + Show(Form->frameGeometry()));
        EXPECT_EQ(ASize, QSize(725, 519));
        EXPECT_TRUE(AFree.contains(AFrame));
        // Centred, up to the frame's margins.
        const QPoint AOff = AFrame.center() - Form->frameGeometry().center();
        EXPECT_LE(std::abs(AOff.x()) + std::abs(AOff.y()), AFrame.width() - ASize.width() + AFrame.height() - ASize.height());
    }

    // The main window at each edge, partly off the screen: the start window and the colour picker.
    const struct
    {
        const char *Edge;
        QPoint Place;
    } AMainEdges[] = {{"left", {-700, 80}}, {"right", {980, 80}}, {"top", {140, -500}}, {"bottom", {140, 640}}};
    for (const auto &E : AMainEdges) {
        SCOPED_TRACE(std::string("the main window at the ") + E.Edge + " edge");
        Form->move(E.Place);
        Activate(Form.get());
        const auto [AStart, AStartSize] = Opened<TNbx4FormStartWork>([this] { StartWindowRoad(); });
        EXPECT_EQ(AStartSize, QSize(725, 519));
        EXPECT_TRUE(AFree.contains(AStart)) << Show(AStart);
        const auto [APicker, APickerSize]
            = Opened<TFormSelectColor>([this] { ColourPickerRoad(); }, {"btnEditColorGroup", "btnSelect0"});
        EXPECT_EQ(APickerSize, QSize(811, 521));
        EXPECT_TRUE(AFree.contains(APicker)) << Show(APicker);
    }

    // The in-place pad of a temporary voice wherever the voice stands, among them where the pad
    // would open under the voice past the screen's bottom and above it past the screen's top.
    const int32_t AVoice = OpenWithATemporaryVoice();
    ASSERT_GE(AVoice, 0);
    QSize APadSize;
    int32_t AAboveTheScreen = 0;
    for (int32_t y = -300; y <= 500; y += 100) {
        Form->move(140, y);
        Activate(Form.get());
        const QRect AVoiceOnScreen = B().GetSymbolRect_Screen(B().Attach_GetSymbol(AVoice));
        SCOPED_TRACE("the voice at " + Show(AVoiceOnScreen));
        const auto [APad, ASize] = Opened<TNbx4FormWithinSymbolEdit_AttachBranch>(
            [this, AVoice] { Form->StartWithinSymbolEdit_AttachBranch(AVoice); });
        QCoreApplication::processEvents();
        ASSERT_FALSE(APad.isEmpty());
        if (APadSize.isEmpty()) APadSize = APad.size();
        EXPECT_EQ(APad.size(), APadSize);
        EXPECT_TRUE(AFree.contains(APad)) << Show(APad);
        if (TNbx4FormWithinSymbolEdit_AttachBranch::GetPadPos(AVoiceOnScreen, APad.size(), AFree).y() < 0) ++AAboveTheScreen;
        Form->SetWithinSymbolEditEnabled(false);
    }
    EXPECT_GT(AAboveTheScreen, 0);
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

// The in-place pad of a temporary voice opened by the real launcher at 1,280 x 800 and 1,600 x 1,000,
// the voice at many heights and at both sides of the screen: the pad lies wholly on the screen and
// never over the voice it edits.
TEST_F(WindowPlacementTest, TheInPlacePadLeavesItsVoiceInView)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_SCREEN").isEmpty()) {
        for (const char *ASize : {"1280x800", "1600x1000"})
            Nbx4RunTestWithScreen(Dir.path(), "WindowPlacementTest.TheInPlacePadLeavesItsVoiceInView", ASize);
        return;
    }
    const QRect AFree = QGuiApplication::primaryScreen()->availableGeometry();
    TRkMyUtilsWindows::SetMessageBoxAnswerer([](const TrecRkMessageBoxRequest &) { return mbrCancel; });
    Form->resize(1000, 640);
    const int32_t AVoice = OpenWithATemporaryVoice();
    ASSERT_GE(AVoice, 0);
    int32_t ACount = 0;
    for (const int32_t x : {-200, 140, AFree.width() - 700})
        for (int32_t y = -300; y <= AFree.height() - 200; y += 50) {
            Form->move(x, y);
            Activate(Form.get());
            const QRect AVoiceOnScreen = B().GetSymbolRect_Screen(B().Attach_GetSymbol(AVoice));
            if (!AFree.intersects(AVoiceOnScreen)) continue;
            SCOPED_TRACE("the voice at " + Show(AVoiceOnScreen));
            const auto [APad, ASize] = Opened<TNbx4FormWithinSymbolEdit_AttachBranch>(
                [this, AVoice] { Form->StartWithinSymbolEdit_AttachBranch(AVoice); });
            QCoreApplication::processEvents();
            ASSERT_FALSE(APad.isEmpty());
            ++ACount;
            EXPECT_TRUE(AFree.contains(APad)) << Show(APad);
            EXPECT_FALSE(APad.intersects(AVoiceOnScreen)) << Show(APad);
            Form->SetWithinSymbolEditEnabled(false);
        }
    EXPECT_GE(ACount, 20);
    TRkMyUtilsWindows::SetMessageBoxAnswerer({});
}

// A form larger than the screen, wherever the main window stands: its title bar and left edge on the
// screen (what does not fit hangs off the right and the bottom), and on the screen wholly along a
// side where it fits.
TEST_F(WindowPlacementTest, AFormLargerThanTheScreenOpensWithItsTitleBarOnTheScreen)
{
    if (qEnvironmentVariable("NUMBRIX_TEST_SCREEN").isEmpty()) {
        Nbx4RunTestWithScreen(Dir.path(), "WindowPlacementTest.AFormLargerThanTheScreenOpensWithItsTitleBarOnTheScreen", "1280x800");
        return;
    }
    const QRect AFree = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(AFree, QRect(0, 0, 1280, 800));
    Form->resize(1000, 640);
    for (const QPoint AMain : {QPoint(140, 80), QPoint(-700, 600), QPoint(900, -300), QPoint(600, 500)}) {
        for (const QSize ASize : {QSize(1400, 900), QSize(1400, 500), QSize(600, 900)}) {
            SCOPED_TRACE("main window at (" + std::to_string(AMain.x()) + "," + std::to_string(AMain.y()) + "), form "
                + std::to_string(ASize.width()) + "x" + std::to_string(ASize.height()));
            Form->move(AMain);
            Activate(Form.get());
            QDialog AForm;
            AForm.resize(ASize);
            QRect AFrame;
            QSize AClient;
            WhileModal([&AForm] { TNbx4HMICommon::ExecuteModal(&AForm); },
                [&](QDialog &F, int) {
                    AFrame = F.frameGeometry();
                    AClient = F.size();
                    Later(F, [&F] { F.reject(); });
                });
            ASSERT_FALSE(AFrame.isEmpty());
            EXPECT_EQ(AClient, ASize);
            EXPECT_GE(AFrame.top(), AFree.top()) << Show(AFrame);
            EXPECT_GE(AFrame.left(), AFree.left()) << Show(AFrame);
            if (AFrame.width() <= AFree.width()) EXPECT_LE(AFrame.right(), AFree.right()) << Show(AFrame);
            if (AFrame.height() <= AFree.height()) EXPECT_LE(AFrame.bottom(), AFree.bottom()) << Show(AFrame);
        }
    }
}

} // namespace WindowPlacementTest_cpp
