// The standard text dialog on its real widgets, offscreen: the escaped text going out and coming
// back, the sample menu, F1 line breaks (with a width of 1 mm per character), F5 and Ctrl+V
// pastes, F8 through the correction dialog, the help box, and the preview across the paper, which
// the picture test writes as a PNG into the working folder for looking at.

#include "MyUtils.Windows.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.DetectABCText.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4MeasuringTest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace EditTextDialogTest_cpp {

namespace {

// One millimetre for every character of the escaped text.
float WidthPerChar(const QString &AText_ABC)
{
    return float(AText_ABC.size());
}

class EditTextDialogTest : public Nbx4MeasuringTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // The text dialog is driven by ADrive; a correction dialog it opens by ADetect (Enter when
    // none is given).
    void Drive(const std::function<void(TNbx4FormEditText &)> &ADrive,
        const std::function<void(TNbx5FormDetectABCText &)> &ADetect = {})
    {
        TNbx4HMICommon::SetModalAnswerer([ADrive, ADetect](QDialog *AForm) {
            AForm->show();
            if (auto *F = dynamic_cast<TNbx4FormEditText *>(AForm))
                ADrive(*F);
            else if (auto *D = dynamic_cast<TNbx5FormDetectABCText *>(AForm)) {
                if (ADetect)
                    ADetect(*D);
                else
                    QTest::keyClick(D, Qt::Key_Return);
            }
            return AForm->result();
        });
    }
    QAction *SampleItem(TNbx4FormEditText &F, const QString &ACaptionStart)
    {
        for (QAction *A : F.pmSamples->actions())
            if (A->text().startsWith(ACaptionStart)) return A;
        return nullptr;
    }
};

int32_t CountPixels(const QImage &APicture, const QRect &ARect, const std::function<bool(QRgb)> &AIs)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    int32_t N = 0;
    const QRect R = ARect.intersected(I.rect());
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            if (AIs(I.pixel(x, y))) ++N;
    return N;
}

bool IsDark(QRgb C)
{
    return qRed(C) < 96 && qGreen(C) < 96 && qBlue(C) < 96;
}

} // namespace

TEST(EditTextForms, BlanksAndQuotesAreEscapedAndLineBreaksAndControlsToo)
{
    EXPECT_EQ(EditText_EditTextToABC(u"a \"b\""_qs), u"a\\s\\x0022b\\x0022"_qs);
    EXPECT_EQ(EditText_ABCToEditText(u"a\\s\\x0022b\\x0022"_qs), u"a \"b\""_qs);
    // Pasted controls never reach the score raw; typed escapes stay as they are.
    EXPECT_EQ(EditText_EditTextToABC(u"a\tb\r\nc\rd\ne\x01"_qs), u"a\\tb\\nc\\nd\\ne\\x0001"_qs);
    EXPECT_EQ(EditText_EditTextToABC(u"x\\ny{1=C}"_qs), u"x\\ny{1=C}"_qs);
}

TEST(EditTextForms, AutomaticLineBreaksKeepOneUnitFewerThanFitsButAtLeastOne)
{
    struct Case
    {
        const char16_t *Text;
        float Right; // the line runs from 0 to here, at 1 mm per escaped character
        const char16_t *Broken;
    };
    const Case Cases[] = {
        {u"abc", 5.0f, u"abc"}, // fits: nothing changes
        {u"abcde", 5.0f, u"abcde"}, // fits exactly
        {u"abcdefgh", 5.0f, u"abcd\\nefgh"}, // five fit, four kept
        {u"abcdefghijkl", 5.0f, u"abcd\\nefgh\\nijkl"},
        {u"abcd", 1.5f, u"a\\nb\\nc\\nd"}, // exactly one fits: each line keeps it
        {u"abcd", 0.5f, u"abcd"}, // not one fits: the rest stays whole
        {u"abc\\ndefgh", 4.0f, u"abc\\ndef\\ngh"}, // a line end already there starts a line
        {u"a{1=C}bcdefgh", 9.0f, u"a{1=C}bc\\ndefgh"}, // a braced code is one unit
        {u"ab\\x0041cdefg", 7.0f, u"a\\nb\\n\\x0041\\ncdefg"}, // an escape is one unit, 6 wide
        {u"a\\sbcdefgh", 5.0f, u"a\\sb\\ncdef\\ngh"}, // a blank in the edit is "\s", two wide
        {u"{1=bE,2/4}abc", 4.0f, u"{1=bE,2/4}abc"}, // the first unit alone is too wide
        {u"ab{1=bE,2/4}", 4.0f, u"a\\nb\\n{1=bE,2/4}"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Text).toStdString());
        // The edit shows blanks and quotes as typed.
        const QString AText = EditText_ABCToEditText(QString::fromUtf16(C.Text));
        EXPECT_EQ(EditText_EditTextToABC(EditText_AutoLineBreak(AText, 0.0f, C.Right, WidthPerChar)),
            QString::fromUtf16(C.Broken));
    }
    // The text begins where the caller says.
    EXPECT_EQ(EditText_AutoLineBreak(u"abcdefgh"_qs, 100.0f, 105.0f, WidthPerChar), u"abcd\\nefgh"_qs);
}

TEST_F(EditTextDialogTest, ATextWithBlanksAndQuotesGoesOutEscapedAndComesBackAsTyped)
{
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    EXPECT_EQ(AInfo.EditType, setAdd);
    EXPECT_EQ(AInfo.ForPreview_X_Left, Nbx4Globals().DocOptions.Param_Paper.MarginLeft);
    bool bRemoveEnabled = true;
    Drive([&](TNbx4FormEditText &F) {
        EXPECT_EQ(F.windowTitle(), u"插入标准文字"_qs);
        bRemoveEnabled = F.btnRemove->isEnabled();
        F.btnedText->setFocus();
        QTest::keyClicks(F.btnedText, u"a \"b\""_qs);
        QTest::keyClick(F.btnedText, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditText(AInfo));
    EXPECT_FALSE(bRemoveEnabled);
    EXPECT_EQ(AInfo.Text_ABC, u"a\\s\\x0022b\\x0022"_qs);

    AInfo.EditType = setChange;
    QString AShown;
    Drive([&](TNbx4FormEditText &F) {
        EXPECT_EQ(F.windowTitle(), u"修改标准文字"_qs);
        AShown = F.btnedText->text();
        F.btnRemove->click();
    });
    ASSERT_TRUE(ExecuteEditText(AInfo));
    EXPECT_EQ(AShown, u"a \"b\""_qs);
    EXPECT_EQ(AInfo.EditType, setRemove);
}

TEST_F(EditTextDialogTest, TheKeysBreakPasteAndEditTheText)
{
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    AInfo.Text_ABC = u"abc"_qs;
    Drive([&](TNbx4FormEditText &F) {
        QLineEdit *E = F.btnedText;
        E->setFocus();
        // F1 on a text that fits (the real width) changes nothing.
        QTest::keyClick(E, Qt::Key_F1);
        EXPECT_EQ(E->text(), u"abc"_qs);
        EXPECT_GT(EditText_GetTextWidth(u"abc"_qs), 0.0f);
        EXPECT_GT(EditText_GetTextWidth(u"abcabc"_qs), EditText_GetTextWidth(u"abc"_qs));
        // With 1 mm per character and the text beginning 6 mm before the right margin.
        F.TextWidth = WidthPerChar;
        const TrecNbx4DocOptionsParam_Paper &APaper = Nbx4Globals().DocOptions.Param_Paper;
        F.SetHMIFromInfo([&] {
            TrecNbx4FormInfo_EditText I = AInfo;
            I.Text_ABC = u"abcdefgh"_qs;
            I.ForPreview_X_Left = APaper.GetLayoutRight() - 6.0f;
            return I;
        }());
        QTest::keyClick(E, Qt::Key_F1);
        EXPECT_EQ(E->text(), u"abcde\\nfgh"_qs);
        // F3 removes the breaks, F2 puts one at the caret.
        QTest::keyClick(E, Qt::Key_F3);
        EXPECT_EQ(E->text(), u"abcdefgh"_qs);
        E->setCursorPosition(2);
        QTest::keyClick(E, Qt::Key_F2);
        EXPECT_EQ(E->text(), u"ab\\ncdefgh"_qs);
        EXPECT_EQ(E->cursorPosition(), 4);
        // A sample inserted at the caret, and one that replaces the text.
        SampleItem(F, u"-->调号"_qs)->trigger();
        EXPECT_EQ(E->text(), u"ab\\n{1=bE}cdefgh"_qs);
        SampleItem(F, u"本谱使用"_qs)->trigger();
        EXPECT_EQ(E->text(), u"本谱用Numbrix软件制作"_qs);
        EXPECT_FALSE(SampleItem(F, u"在光标处插入："_qs)->isEnabled());
        // F5 pastes the clipboard's lines as one line.
        QApplication::clipboard()->setText(u"AB\r\nCD"_qs);
        QTest::keyClick(E, Qt::Key_F5);
        EXPECT_EQ(E->text(), u"AB\\nCD"_qs);
        // Shift+F1 helps.
        QTest::keyClick(E, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(E, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditText(AInfo));
    EXPECT_EQ(AInfo.Text_ABC, u"AB\\nCD"_qs);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].startsWith(u"“标准文字”编辑窗口帮助\r\n-----"_qs));
    EXPECT_TRUE(Messages[0].endsWith(u"(6) F8-->自动更正"_qs));
}

TEST_F(EditTextDialogTest, APlainPasteOfTabsAndLineBreaksComesBackEscaped)
{
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    Drive([](TNbx4FormEditText &F) {
        QApplication::clipboard()->setText(u"a\tb\r\nc"_qs);
        F.btnedText->setFocus();
        QTest::keyClick(F.btnedText, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(F.btnedText, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditText(AInfo));
    EXPECT_FALSE(AInfo.Text_ABC.contains(u'\t'));
    EXPECT_FALSE(AInfo.Text_ABC.contains(u'\n'));
    EXPECT_FALSE(AInfo.Text_ABC.contains(u'\r'));
    EXPECT_TRUE(AInfo.Text_ABC.startsWith(u"a"_qs));
    EXPECT_TRUE(AInfo.Text_ABC.endsWith(u"c"_qs));
}

TEST_F(EditTextDialogTest, F8PutsTheCorrectionInWithoutAChangeEventAndEscKeepsTheText)
{
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    AInfo.Text_ABC = u"降B调\\s每分钟72拍"_qs;
    int32_t AChanges = -1;
    QString AOfferedOld;
    Drive(
        [&](TNbx4FormEditText &F) {
            const QImage ABefore = F.imgPreview->Picture().copy();
            QSignalSpy ASpy(F.btnedText, &QLineEdit::textChanged);
            QTest::keyClick(F.btnedText, Qt::Key_F8);
            AChanges = int32_t(ASpy.count());
            EXPECT_EQ(F.btnedText->text(), u"{1=bB} {J=72}"_qs);
            EXPECT_NE(F.imgPreview->Picture(), ABefore); // the preview follows
            QTest::keyClick(F.btnedText, Qt::Key_Escape);
        },
        [&](TNbx5FormDetectABCText &D) {
            AOfferedOld = D.cbbOldText->currentText();
            QTest::keyClick(&D, Qt::Key_Return);
        });
    EXPECT_FALSE(ExecuteEditText(AInfo));
    EXPECT_EQ(AOfferedOld, u"降B调 每分钟72拍"_qs);
    EXPECT_EQ(AChanges, 0);
    EXPECT_EQ(AInfo.Text_ABC, u"降B调\\s每分钟72拍"_qs);
}

TEST_F(EditTextDialogTest, ThePreviewShowsTheTextInItsLineAcrossThePaper)
{
    const TrecNbx4DocOptionsParam_Paper APaper = Nbx4Globals().DocOptions.Param_Paper;
    TrecNbx4FormInfo_EditText AInfo;
    AInfo.SetToDefault();
    AInfo.EditType = setChange;
    AInfo.Text_ABC = u"(间奏略)\\n到此为止"_qs;
    AInfo.ForPreview_ABCText_Left = u"1 2 3 4 | 5 6 5 - |"_qs;
    AInfo.ForPreview_FirstSymbolRefPt = TGPPointF {APaper.MarginLeft + 2.0f, 40.0f};
    AInfo.ForPreview_X_Left = APaper.MarginLeft + 80.0f;
    QImage APicture;
    QRect ATextRect;
    Drive([&](TNbx4FormEditText &F) {
        APicture = F.imgPreview->Picture().copy();
        ATextRect = F.PreviewTextRect();
        QTest::keyClick(F.btnedText, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteEditText(AInfo));
    ASSERT_FALSE(APicture.isNull());
    EXPECT_TRUE(APicture.save(QDir::current().absoluteFilePath(u"EditTextPreview.png"_qs)));

    const float q = Preview_Pixel2mm(APicture, APicture.width()) / APaper.Width;
    const auto ToPixel = [&](float AMillimetres) {
        return int(AMillimetres * q * APicture.dotsPerMeterX() / 1000.0f + 0.5f);
    };
    // The text at its x, with ink inside its rectangle.
    ASSERT_FALSE(ATextRect.isEmpty());
    EXPECT_NEAR(ATextRect.left(), ToPixel(AInfo.ForPreview_X_Left), 2);
    const QRect AInner = ATextRect.adjusted(2, 2, -2, -2);
    EXPECT_GT(CountPixels(APicture, AInner, IsDark), 20);
    // The red frame around it.
    const auto IsReddish = [](QRgb C) { return qRed(C) > qGreen(C) + 40 && qRed(C) > qBlue(C) + 40; };
    EXPECT_GT(CountPixels(APicture, QRect(ATextRect.left() - 1, ATextRect.top() - 1, ATextRect.width() + 2, 3),
                  IsReddish),
        3);
    // The notes left of it, between the left margin and the text.
    const QRect ALeftBand(ToPixel(APaper.MarginLeft) + 2, ATextRect.top() - 10, ATextRect.left() - ToPixel(APaper.MarginLeft) - 4,
        ATextRect.height() + 20);
    EXPECT_GT(CountPixels(APicture, ALeftBand, IsDark), 20);
    // The two margin lines in grey, and nothing right of the right one.
    const auto IsGrey = [](QRgb C) { return qRed(C) < 250 && std::abs(qRed(C) - qBlue(C)) < 10 && std::abs(qRed(C) - qGreen(C)) < 10; };
    for (const float X : {APaper.GetLayoutLeft(), APaper.GetLayoutRight()})
        EXPECT_GT(CountPixels(APicture, QRect(ToPixel(X) - 1, 0, 3, 40), IsGrey), 5) << X;
    EXPECT_EQ(CountPixels(APicture, QRect(ToPixel(APaper.GetLayoutRight()) + 3, 0, APicture.width(), APicture.height()),
                  [](QRgb C) { return C != 0xFFFFFFFFu; }),
        0);
}

} // namespace EditTextDialogTest_cpp
