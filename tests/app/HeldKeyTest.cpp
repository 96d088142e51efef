// A key held down in the real main window, as the window system repeats it, acts once: the Enter
// that opens a dialog, held, never presses the dialog's buttons or closes it, whether the toolkit
// marked its repeats or left them as a release and a press with one time stamp.

#include "Nbx4.Form.Main.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyRepeatFilter.h"
#include "Nbx4MainWindowTest.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace HeldKeyTest_cpp {

namespace {

class HeldKeyTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // Enter as the X server gives it: its scan code and a time stamp.
    static void SendEnter(QWindow *AWindow, QEvent::Type AType, quint64 ATime, bool bMarked)
    {
        QKeyEvent AEvent(AType, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0, u"\r"_qs, bMarked);
        AEvent.setTimestamp(ATime);
        QApplication::sendEvent(AWindow, &AEvent);
    }
};

} // namespace

TEST_F(HeldKeyTest, AHeldEnterOpensTheNoteDialogOnceAndNeverPressesItsButtons)
{
    for (const bool bMarked : {true, false}) {
        SCOPED_TRACE(bMarked ? "repeats marked by the toolkit" : "repeats as a release and a press with one time stamp");
        Open(u"// score\r.Options\r.Title\r.Voice\r1 2 3\r.Words\r"_qs);
        Form->Operation_SetEditMode(emExtend);
        TrecNbx4Highlight H;
        H.InitializeToBasic(1);
        Form->SetHighlight(H);
        const QString ABefore = Text();
        const int32_t ASnapshots = Snapshots();
        int32_t AOpened = 0;
        bool bPressed = false;
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
            ++AOpened;
            AForm->show();
            QWindow *ADialog = AForm->windowHandle();
            for (const quint64 ATime : {1500u, 1530u, 1560u}) {
                SendEnter(ADialog, QEvent::KeyRelease, ATime, bMarked);
                SendEnter(ADialog, QEvent::KeyPress, ATime, bMarked);
            }
            QTest::qWait(3 * Nbx4KeyRepeatWaitMs);
            bPressed = AForm->result() != 0;
            const int AResult = bPressed ? AForm->result() : int(QDialog::Rejected);
            AForm->hide();
            return AResult;
        });
        SendEnter(Form->windowHandle(), QEvent::KeyPress, 1000, false);
        SendEnter(Form->windowHandle(), QEvent::KeyRelease, 1600, false);
        QTest::qWait(3 * Nbx4KeyRepeatWaitMs);
        EXPECT_EQ(AOpened, 1);
        EXPECT_FALSE(bPressed) << "a repeat pressed the dialog's button";
        EXPECT_EQ(Text(), ABefore);
        EXPECT_EQ(Snapshots(), ASnapshots);
        TNbx4HMICommon::SetModalAnswerer({});
    }
}

} // namespace HeldKeyTest_cpp
