// The operation hints: the show modes decide whether the window appears, the window's buttons and
// keys give the answer, and a mode chosen in the window is the user's from then on, also after the
// options file was saved and read again.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.AppOptionsFile.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4FakeServices.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace OperationHintTest_cpp {

namespace {

class OperationHintTest : public Nbx4FakeServicesTest
{
protected:
    int Shown = 0;
    std::function<void(TNbx4FormOperationHint &)> Drive = [](TNbx4FormOperationHint &F) { F.btnOK->click(); };

    void SetUp() override
    {
        Nbx4FakeServicesTest::SetUp();
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            ++Shown;
            Drive(*static_cast<TNbx4FormOperationHint *>(AForm));
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4FakeServicesTest::TearDown();
    }
};

} // namespace

TEST_F(OperationHintTest, NeverShownHintsGiveTheirDefaultAnswer)
{
    SetAllOperationHintShowModes(nullptr, ohosmNever);
    for (int32_t I = 0; I < Nbx4OperationHintTypeCount; ++I) {
        const auto Type = static_cast<TNbx4OperationHintType>(I);
        EXPECT_EQ(ShowOperationHint(Type, u"x"_qs), Type != ofhtCorrectABCText) << I;
    }
    EXPECT_EQ(Shown, 0);
    // The defaults come back: every hint is shown always.
    ResetOperationHintShowModes();
    EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray, GetOperationHintDefaultShowModes());
    TNbx4OperationHintShowModeArray Own = GetOperationHintDefaultShowModes();
    SetAllOperationHintShowModes(&Own, ohosmOnce);
    EXPECT_EQ(Own[ofhtCorrectABCText], ohosmOnce);
    EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtCorrectABCText], ohosmAlways);
}

TEST_F(OperationHintTest, OnceIsOncePerRun)
{
    Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtPrint_Before] = ohosmOnce;
    Drive = [](TNbx4FormOperationHint &F) { F.btnNo->click(); };
    EXPECT_FALSE(ShowOperationHint(ofhtPrint_Before)); // shown: No
    EXPECT_TRUE(ShowOperationHint(ofhtPrint_Before)); // not again: the default answer
    EXPECT_EQ(Shown, 1);
    EXPECT_FALSE(ShowOperationHint(ofhtExportToPdf_Before)); // other hints are on their own
    EXPECT_EQ(Shown, 2);
    // A new run starts with no hint shown.
    Nbx4Globals_Reset();
    Fakes.Install();
    Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtPrint_Before] = ohosmOnce;
    EXPECT_FALSE(ShowOperationHint(ofhtPrint_Before));
    EXPECT_EQ(Shown, 3);
}

TEST_F(OperationHintTest, WindowShowsTheTextTheButtonsAndAnswersByKey)
{
    struct Case
    {
        TNbx4OperationHintType Type;
        Qt::Key Key;
        std::vector<std::pair<const char *, int>> Buttons; // visible buttons and their left
        bool bAnswer;
    };
    const Case Cases[] = {
        {ofhtExportToClipboard_After, Qt::Key_Escape, {{"btnOK", 220}}, false}, // Esc on OK only
        {ofhtExportToClipboard_After, Qt::Key_Return, {{"btnOK", 220}}, true},
        {ofhtInsertReturnAfterNote, Qt::Key_Enter, {{"btnYes", 180}, {"btnNo", 294}}, true},
        {ofhtInsertReturnAfterNote, Qt::Key_Escape, {{"btnYes", 180}, {"btnNo", 294}}, false},
    };
    for (const Case &C : Cases) {
        Drive = [&](TNbx4FormOperationHint &F) {
            EXPECT_EQ(F.windowTitle(), u"操作提示"_qs);
            EXPECT_EQ(F.FHintType, C.Type);
            // The text box shows the CR LF line breaks as its own line breaks.
            QString Text = GetOperationHintData(C.Type, u"slot"_qs).strHint;
            EXPECT_TRUE(Text.contains(u"\r\n"_qs));
            EXPECT_EQ(F.memHint->toPlainText(), Text.replace(u"\r\n"_qs, u"\n"_qs));
            EXPECT_TRUE(F.memHint->isReadOnly());
            EXPECT_EQ(F.cbbShowMode->currentIndex(), int(ohosmAlways));
            int Visible = 0;
            for (QPushButton *B : {F.btnOK, F.btnCancel, F.btnYes, F.btnNo, F.btnRemove}) {
                if (!B->isVisibleTo(&F)) continue;
                ++Visible;
                const auto It = std::find_if(C.Buttons.begin(), C.Buttons.end(),
                    [&](const auto &P) { return B->objectName() == QLatin1String(P.first); });
                ASSERT_NE(It, C.Buttons.end()) << B->objectName().toStdString();
                EXPECT_EQ(B->x(), It->second);
                EXPECT_EQ(B->y(), F.cbbShowMode->y() - 2);
            }
            EXPECT_EQ(Visible, int(C.Buttons.size()));
            QTest::keyClick(F.memHint, C.Key);
        };
        EXPECT_EQ(ShowOperationHint(C.Type, u"slot"_qs), C.bAnswer) << int(C.Type) << " key " << C.Key;
    }
    // The slot's text; an empty one leaves the fixed pieces together.
    EXPECT_TRUE(GetOperationHintData(ofhtExportToPdf_After, u"/tmp/a.pdf"_qs).strHint.contains(u"/tmp/a.pdf"_qs));
}

TEST_F(OperationHintTest, AModeChosenInTheWindowIsStoredAndSurvivesTheOptionsFile)
{
    Drive = [](TNbx4FormOperationHint &F) {
        F.cbbShowMode->setCurrentIndex(2); // "不再显示"
        EXPECT_EQ(F.cbbShowMode->currentText(), u"不再显示"_qs);
        QTest::keyClick(F.memHint, Qt::Key_Return);
    };
    EXPECT_TRUE(ShowOperationHint(ofhtAddArcToFitLyric));
    EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtAddArcToFitLyric], ohosmNever);
    ASSERT_TRUE(Nbx4Globals().AppOptions.SaveToFile());

    Nbx4Globals_Reset();
    Fakes.Install();
    Nbx4Globals().AppOptions.LoadFromFile();
    EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtAddArcToFitLyric], ohosmNever);
    EXPECT_EQ(Nbx4Globals().AppOptions.OperationHintShowModeArray[ofhtAddAttachBranch], ohosmAlways);
    EXPECT_TRUE(ShowOperationHint(ofhtAddArcToFitLyric));
    EXPECT_EQ(Shown, 1);
}

} // namespace OperationHintTest_cpp
