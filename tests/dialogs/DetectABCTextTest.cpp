// The wording correction as a pure function (one table of cases, each also corrected twice), and
// its dialog driven offscreen: the correction done on opening, typing redrawing only the old
// preview, F1 left to the control, Enter and Esc.

#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Form.DetectABCText.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4MeasuringTest.h"

#include <QComboBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace DetectABCTextTest_cpp {

namespace {

class DetectABCTextDialogTest : public Nbx4MeasuringTest
{
protected:
    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles(); // the note styles of the default document, as the window makes them
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4MeasuringTest::TearDown();
    }
    void Drive(const std::function<void(TNbx5FormDetectABCText &)> &ADrive)
    {
        TNbx4HMICommon::SetModalAnswerer([ADrive](QDialog *AForm) {
            AForm->show();
            ADrive(*static_cast<TNbx5FormDetectABCText *>(AForm));
            return AForm->result();
        });
    }
};

// Records the keys that reach a control.
class TKeySpy : public QObject
{
public:
    std::vector<int> Keys;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress) Keys.push_back(static_cast<QKeyEvent *>(AEvent)->key());
        return QObject::eventFilter(AWatched, AEvent);
    }
};

} // namespace

TEST(DetectABCText, CorrectsPlainWordingIntoBracedCodes)
{
    struct Case
    {
        const char16_t *Old, *New;
    };
    const Case Cases[] = {
        // The dialog's own samples.
        {u"1=C 2/4", u"{1=C,2/4}"},
        {u"1=bE 2/4 3/4", u"{1=bE,2/4,3/4}"},
        {u"2/4 3/4 4/4", u"{2/4,3/4,4/4}"},
        {u"1=#A 筒音作低音2", u"{1=#A} 筒音作{2d}"},
        {u"音域从低音3一直到高音5", u"音域从{3d}一直到{5g}"},
        {u"转1=bB (前2=后3)", u"转{1=bB} (前{2}=后{3})"},
        {u"A调转bB调", u"{1=A}转{1=bB}"},
        {u"升4", u"{#4}"},
        {u"高音降3", u"{b3g}"},
        {u"D调", u"{1=D}"},
        {u"降B调", u"{1=bB}"},
        {u"每分钟120拍", u"{J=120}"},
        // Registers, keys and flats in their other spellings.
        {u"倍低音b2", u"{b2dd}"},
        {u"倍高音1", u"{1gg}"},
        {u"倍高音#5", u"{#5gg}"},
        {u"低音#1和中音1", u"{#1d}和{1}"},
        {u"中音#1", u"中音{#1}"}, // "中音" takes plain digits only
        {u"Bb调", u"{1=bB}"},
        {u"升C调与#D调", u"{1=#C}与{1=#D}"},
        {u"j=96", u"{J=96}"},
        {u"J2.=60", u"{J2.=60}"},
        // Tempos: 10 to 500 only; the first "每分钟" only, directly followed by the number.
        {u"J=5", u"J={5}"},
        {u"J=500", u"{J=500}"},
        {u"J=1000", u"J={1}000"}, // the whole number is the tempo: no shorter one is made of it
        {u"J=5000", u"J={5}000"},
        {u"每分钟 120拍", u"每分钟 {1}{2}0拍"},
        {u"每分钟90拍，每分钟120拍", u"{J=90}，每分钟{1}{2}0拍"},
        {u"每分钟99999999999拍", u"每分钟99999999999拍"}, // too long for a number: left as written
        // Letter case of pitches as typed; full-width signs as half-width.
        {u"1G", u"{1G}"},
        {u"｛1＝＃C｝", u"{1=#C}"},
        // Separators: one run is one separator; it goes between a key and a meter and between
        // meters, and stays whole before words.
        {u"1=C  ,2/4", u"{1=C,2/4}"},
        {u"2/4, 3/4", u"{2/4,3/4}"},
        {u"1=C  筒音", u"{1=C}  筒音"},
        {u"高音1 , 低音2", u"{1g} , {2d}"},
        // No word boundary is needed after a code.
        {u"Allegro", u"{A}llegro"},
        // Nothing left.
        {u"", u""},
        {u"{}{", u""},
        {u"｛｝", u""},
    };
    for (const Case &C : Cases) {
        const QString AOld = QString::fromUtf16(C.Old);
        SCOPED_TRACE(AOld.toStdString());
        const QString ANew = DetectABCText(AOld);
        EXPECT_EQ(ANew, QString::fromUtf16(C.New));
        // A corrected text comes back as it is.
        EXPECT_EQ(DetectABCText(ANew), ANew);
    }
}

TEST_F(DetectABCTextDialogTest, OpensCorrectedAndTypingRedrawsOnlyTheOldPreviewUntilF1)
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    AInfo.SetToDefault();
    AInfo.ABCText_Old = u"D调"_qs;
    Drive([](TNbx5FormDetectABCText &F) {
        EXPECT_EQ(F.windowTitle(), u"自动更正"_qs);
        EXPECT_EQ(F.cbbOldText->count(), 12);
        EXPECT_EQ(F.cbbOldText->itemText(11), u"每分钟120拍"_qs);
        EXPECT_EQ(F.cbbOldText->currentText(), u"D调"_qs);
        EXPECT_EQ(F.ledNewText->text(), u"{1=D}"_qs);
        EXPECT_TRUE(F.ledNewText->isReadOnly());
        EXPECT_EQ(F.lblDetectResult->text(), u"更正之后"_qs);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreviewOld->Picture()));
        EXPECT_TRUE(Nbx4HasInk(F.imgPreviewNew->Picture()));

        const QImage AOldBefore = F.imgPreviewOld->Picture().copy();
        const QImage ANewBefore = F.imgPreviewNew->Picture().copy();
        QLineEdit *AEdit = F.cbbOldText->lineEdit();
        AEdit->setFocus();
        AEdit->end(false);
        QTest::keyClicks(AEdit, u" 2/4"_qs);
        EXPECT_EQ(F.cbbOldText->currentText(), u"D调 2/4"_qs);
        EXPECT_NE(F.imgPreviewOld->Picture(), AOldBefore);
        EXPECT_EQ(F.imgPreviewNew->Picture(), ANewBefore);
        EXPECT_EQ(F.ledNewText->text(), u"{1=D}"_qs);

        // F1 corrects and still reaches the control that has the focus.
        TKeySpy ASpy;
        AEdit->installEventFilter(&ASpy);
        QTest::keyClick(AEdit, Qt::Key_F1, Qt::ControlModifier);
        AEdit->removeEventFilter(&ASpy);
        EXPECT_EQ(std::count(ASpy.Keys.begin(), ASpy.Keys.end(), int(Qt::Key_F1)), 1);
        EXPECT_EQ(F.ledNewText->text(), u"{1=D,2/4}"_qs);
        EXPECT_NE(F.imgPreviewNew->Picture(), ANewBefore);
        QTest::keyClick(AEdit, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteDetectABCText(AInfo));
    EXPECT_EQ(AInfo.ABCText_Old, u"D调 2/4"_qs);
    EXPECT_EQ(AInfo.ABCText_New, u"{1=D,2/4}"_qs);
}

TEST_F(DetectABCTextDialogTest, ACorrectedTextShowsNoChangeAndEscLeavesTheRecord)
{
    TrecNbx5FormInfo_DetectABCText AInfo;
    AInfo.ABCText_Old = u"{1=#A} 筒音作{2d}"_qs;
    AInfo.ABCText_New = u"untouched"_qs;
    QString AResult;
    Drive([&](TNbx5FormDetectABCText &F) {
        AResult = F.lblDetectResult->text();
        EXPECT_EQ(F.ledNewText->text(), AInfo.ABCText_Old);
        // A sample chosen from the list only redraws the old side as well.
        F.cbbOldText->setCurrentIndex(9);
        EXPECT_EQ(F.cbbOldText->currentText(), u"D调"_qs);
        EXPECT_EQ(F.ledNewText->text(), AInfo.ABCText_Old);
        F.btnDetect->click();
        EXPECT_EQ(F.ledNewText->text(), u"{1=D}"_qs);
        QTest::keyClick(F.cbbOldText->lineEdit(), Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteDetectABCText(AInfo));
    EXPECT_EQ(AResult, u"没有变化"_qs);
    EXPECT_EQ(AInfo.ABCText_Old, u"{1=#A} 筒音作{2d}"_qs);
    EXPECT_EQ(AInfo.ABCText_New, u"untouched"_qs);
}

} // namespace DetectABCTextTest_cpp
