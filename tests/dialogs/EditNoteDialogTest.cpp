// The note dialog and its advanced form built for real and driven offscreen through their widgets:
// the controls read from the code without rewriting it, a control's change rewriting only the text
// from the pitch to the end of the duration marks, the enabling by digit and by kind of note, the
// advanced form's syntax check, Esc, and the preview.

#include "MyUtils.Windows.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.EditNote.h"
#include "Nbx4.Form.EditNote_Advanced.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4MeasuringTest.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace EditNoteDialogTest_cpp {

namespace {

// An item chosen in a drop-down list as the user chooses it: the box opened and the item clicked
// gives the same change signal as setting the index.
void Choose(QComboBox *ABox, const QString &ACaption)
{
    const int AIndex = ABox->findText(ACaption);
    ASSERT_GE(AIndex, 0) << ACaption.toStdString();
    ABox->setCurrentIndex(AIndex);
}

class EditNoteDialogTest : public Nbx4MeasuringTest
{
protected:
    std::vector<QString> Messages;
    std::function<void(TNbx4FormEditNote &)> DriveNote;
    std::function<void(TNbx4FormEditNote_Advanced &)> DriveAdvanced;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
        // One answerer for both forms: the advanced form opens from inside the note dialog.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            AForm->show();
            if (auto *A = dynamic_cast<TNbx4FormEditNote_Advanced *>(AForm)) {
                if (DriveAdvanced) DriveAdvanced(*A);
            } else if (auto *N = dynamic_cast<TNbx4FormEditNote *>(AForm)) {
                if (DriveNote) DriveNote(*N);
            }
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    static TrecNbx4FormInfo_EditNote Info(const QString &ACode, TNbx4SymbolEditType AKind = setChange)
    {
        TrecNbx4FormInfo_EditNote AInfo;
        AInfo.SetToDefault();
        AInfo.EditType = AKind;
        AInfo.Value.ABCText = ACode;
        return AInfo;
    }
};

} // namespace

TEST_F(EditNoteDialogTest, AControlRewritesOnlyThePitchAndDurationOfTheCode)
{
    struct Case
    {
        const char16_t *Code;
        std::function<void(TNbx4FormEditNote &)> Change;
        const char16_t *Expected;
    };
    const Case Cases[] = {
        // The duration marks "_." give way to those of the new duration; the pitch stays.
        {u"5_.", [](TNbx4FormEditNote &F) { Choose(F.cbbDuration, u"16分"_qs); }, u"5__"},
        {u"5_.", [](TNbx4FormEditNote &F) { Choose(F.cbbDuration, u"4分"_qs); }, u"5"},
        // Grace notes, arcs, articulations and control options around the pitch stay.
        {u"{34}5-", [](TNbx4FormEditNote &F) { Choose(F.cbbDigit, u"6"_qs); }, u"{34}6-"},
        {u"({DunYin}#5_{C:1.200})", [](TNbx4FormEditNote &F) { Choose(F.cbbAccidental, u"无"_qs); },
            u"({DunYin}5_{C:1.200})"},
        {u"3", [](TNbx4FormEditNote &F) { QTest::keyClick(F.sedOctave, Qt::Key_Up); }, u"3g"},
        {u"1", [](TNbx4FormEditNote &F) { Choose(F.cbbDigit, u"X"_qs); }, u"X"},
        {u"X台_", [](TNbx4FormEditNote &F) {
             // Typed over the old character (keyClicks sends Latin keys only).
             F.ledDrumChar->selectAll();
             F.ledDrumChar->insert(u"仓"_qs);
         },
            u"X仓_"},
        {u"X台", [](TNbx4FormEditNote &F) { Choose(F.cbbFont, u"内部字体"_qs); }, u"x台"},
        // A character outside the basic plane cannot be held by a drum pitch: the code stays.
        {u"X台", [](TNbx4FormEditNote &F) { F.ledDrumChar->setText(u"𝄞"_qs); }, u"X台"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Code).toStdString());
        QString AShownBeforeChange;
        DriveNote = [&](TNbx4FormEditNote &F) {
            AShownBeforeChange = F.lblABCText->text();
            C.Change(F);
            F.btnOK->click();
        };
        TrecNbx4FormInfo_EditNote AInfo = Info(QString::fromUtf16(C.Code));
        ASSERT_TRUE(ExecuteEditNote(AInfo));
        // Reading the code into the controls rewrote nothing.
        EXPECT_EQ(AShownBeforeChange, QString::fromUtf16(C.Code));
        EXPECT_EQ(AInfo.EditType, setChange);
        EXPECT_EQ(AInfo.Value.ABCText, QString::fromUtf16(C.Expected));
    }
}

TEST_F(EditNoteDialogTest, ControlsFollowTheCodeAndTheDigit)
{
    // A plain note: its digit, accidental, octave and duration; the drum controls off.
    DriveNote = [](TNbx4FormEditNote &F) {
        EXPECT_EQ(F.windowTitle(), u"修改音符"_qs);
        EXPECT_FALSE(F.btnRemove->isVisible());
        EXPECT_TRUE(F.gbPureNoteInfo->isEnabled());
        EXPECT_EQ(F.cbbDigit->currentText(), u"6"_qs);
        EXPECT_EQ(F.cbbAccidental->currentText(), u"降号b"_qs);
        EXPECT_EQ(F.sedOctave->value(), -1);
        EXPECT_EQ(F.cbbDuration->currentText(), u"8分附点"_qs);
        EXPECT_FALSE(F.ledDrumChar->isEnabled());
        EXPECT_FALSE(F.cbbFont->isEnabled());
        EXPECT_TRUE(F.cbbAccidental->isEnabled());
        EXPECT_TRUE(F.sedOctave->isEnabled());
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        QTest::keyClick(&F, Qt::Key_Escape);
    };
    TrecNbx4FormInfo_EditNote AInfo = Info(u"b6d_."_qs);
    EXPECT_FALSE(ExecuteEditNote(AInfo));

    // A drum note: "X", its character, the text font; accidental and octave off.
    DriveNote = [](TNbx4FormEditNote &F) {
        EXPECT_TRUE(F.gbPureNoteInfo->isEnabled());
        EXPECT_EQ(F.cbbDigit->currentText(), u"X"_qs);
        EXPECT_EQ(F.ledDrumChar->text(), u"台"_qs);
        EXPECT_EQ(F.cbbFont->currentIndex(), 0);
        EXPECT_EQ(F.cbbDuration->currentText(), u"4分"_qs);
        EXPECT_TRUE(F.ledDrumChar->isEnabled());
        EXPECT_TRUE(F.lblDrumChar->isEnabled());
        EXPECT_TRUE(F.cbbFont->isEnabled());
        EXPECT_FALSE(F.cbbAccidental->isEnabled());
        EXPECT_FALSE(F.lblAccidental->isEnabled());
        EXPECT_FALSE(F.sedOctave->isEnabled());
        EXPECT_FALSE(F.lblOctave->isEnabled());
        // Another digit turns them round.
        Choose(F.cbbDigit, u"2"_qs);
        EXPECT_EQ(F.lblABCText->text(), u"2"_qs);
        EXPECT_FALSE(F.ledDrumChar->isEnabled());
        EXPECT_TRUE(F.cbbAccidental->isEnabled());
        QTest::keyClick(&F, Qt::Key_Escape);
    };
    AInfo = Info(u"X台"_qs);
    EXPECT_FALSE(ExecuteEditNote(AInfo));
    // Esc leaves the record as it came.
    EXPECT_EQ(AInfo.Value.ABCText, u"X台"_qs);
    EXPECT_EQ(AInfo.EditType, setChange);

    // Adding starts from "1" as a quarter.
    DriveNote = [](TNbx4FormEditNote &F) {
        EXPECT_EQ(F.windowTitle(), u"插入音符"_qs);
        EXPECT_EQ(F.lblABCText->text(), u"1"_qs);
        EXPECT_EQ(F.cbbDuration->currentIndex(), 11);
        F.btnOK->click();
    };
    TrecNbx4FormInfo_EditNote AAdd;
    AAdd.SetToDefault();
    ASSERT_TRUE(ExecuteEditNote(AAdd));
    EXPECT_EQ(AAdd.EditType, setAdd);
    EXPECT_EQ(AAdd.Value.ABCText, u"1"_qs);
}

// Characters typed the moment a form opens, as the keyboard gives them to its window: the note
// dialog's digit list takes a digit, the advanced form's code box takes the code, and a space typed
// there is a space, not a press of a button.
TEST_F(EditNoteDialogTest, BothFormsTakeWhatIsTypedTheMomentTheyOpen)
{
    const auto Type = [](QWidget *AForm, const QString &AText) {
        for (const QChar C : AText)
            for (const QEvent::Type AType : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent AKey(AType, C == u' ' ? int(Qt::Key_Space) : int(C.unicode()), Qt::NoModifier, QString(C));
                QApplication::sendEvent(AForm->windowHandle(), &AKey);
            }
    };
    QString AAdvancedText;
    int AAdvancedResult = -1;
    DriveAdvanced = [&](TNbx4FormEditNote_Advanced &A) {
        Type(&A, u"6 "_qs);
        AAdvancedText = A.ledABCText->text();
        AAdvancedResult = A.result();
        A.reject();
    };
    QString ADigit;
    DriveNote = [&](TNbx4FormEditNote &F) {
        Type(&F, u"5"_qs);
        ADigit = F.cbbDigit->currentText();
        F.btnAdvanced->click();
        F.reject();
    };
    TrecNbx4FormInfo_EditNote AInfo = Info(u"1"_qs);
    EXPECT_FALSE(ExecuteEditNote(AInfo));
    EXPECT_EQ(ADigit, u"5"_qs);
    EXPECT_EQ(AAdvancedText, u"6 "_qs);
    EXPECT_EQ(AAdvancedResult, int(mrNone)) << "the space pressed a button";
}

TEST_F(EditNoteDialogTest, AChordChangesThroughTheAdvancedFormAndItsSyntaxCheck)
{
    bool bAdvancedShown = false;
    DriveAdvanced = [&](TNbx4FormEditNote_Advanced &A) {
        bAdvancedShown = true;
        EXPECT_EQ(A.windowTitle(), u"编辑音符-高级功能"_qs);
        EXPECT_EQ(A.ledABCText->text(), u"[5,13]_"_qs);
        // Not a note: the message, and the form stays open.
        A.ledABCText->setText(u"abc"_qs);
        A.btnOK->click();
        EXPECT_EQ(A.result(), int(mrNone));
        EXPECT_TRUE(A.isVisible());
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0], u"ABC代码存在语法错误！注意通常应使用英文半角字符！"_qs);
        // Two notes are not one note either.
        A.ledABCText->setText(u"5 6"_qs);
        A.btnOK->click();
        EXPECT_EQ(A.result(), int(mrNone));
        A.ledABCText->selectAll();
        QTest::keyClicks(A.ledABCText, u"{1}[6,24]__"_qs);
        QTest::keyClick(&A, Qt::Key_Return);
        EXPECT_EQ(A.result(), int(mrOk));
    };
    DriveNote = [](TNbx4FormEditNote &F) {
        EXPECT_FALSE(F.gbPureNoteInfo->isEnabled());
        F.btnAdvanced->click();
        EXPECT_EQ(F.lblABCText->text(), u"{1}[6,24]__"_qs);
        EXPECT_FALSE(F.gbPureNoteInfo->isEnabled());
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        // A single note typed there turns the controls on again, read from it.
        F.btnAdvanced->click();
        EXPECT_TRUE(F.gbPureNoteInfo->isEnabled());
        EXPECT_EQ(F.cbbDigit->currentText(), u"7"_qs);
        F.btnOK->click();
    };
    int32_t ARound = 0;
    const auto AFirst = DriveAdvanced;
    DriveAdvanced = [&](TNbx4FormEditNote_Advanced &A) {
        if (ARound++ == 0) return AFirst(A);
        A.ledABCText->setText(u"7-"_qs);
        A.btnOK->click();
    };
    TrecNbx4FormInfo_EditNote AInfo = Info(u"[5,13]_"_qs);
    ASSERT_TRUE(ExecuteEditNote(AInfo));
    EXPECT_TRUE(bAdvancedShown);
    EXPECT_EQ(AInfo.Value.ABCText, u"7-"_qs);

    // Cancelling the advanced form keeps the code.
    DriveAdvanced = [](TNbx4FormEditNote_Advanced &A) {
        A.ledABCText->setText(u"3"_qs);
        QTest::keyClick(&A, Qt::Key_Escape);
    };
    DriveNote = [](TNbx4FormEditNote &F) {
        F.btnAdvanced->click();
        EXPECT_EQ(F.lblABCText->text(), u"[5,13]_"_qs);
        F.btnOK->click();
    };
    AInfo = Info(u"[5,13]_"_qs);
    ASSERT_TRUE(ExecuteEditNote(AInfo));
    EXPECT_EQ(AInfo.Value.ABCText, u"[5,13]_"_qs);
}

} // namespace EditNoteDialogTest_cpp
