// The text box dialog on its real widgets, offscreen: the escapes of the text, the truncation
// message and the cut that keeps escapes whole, the width that stays at or above 0, "调整位置" on
// A4 with 20 mm margins, Ctrl+Enter, and the page preview (grey without a text; the box's ink
// inside its red frame on the paper), written as PNGs into the working folder.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.Common.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace EditMemoDialogTest_cpp {

namespace {

// Drives the text box dialog through its real widgets and checks the records, messages and
// pictures it yields. Tests of the modal path install an answerer that receives the dialog in
// place of a user and returns its result, so ExecuteEditMemo runs to its end unattended. The
// others build the form directly, fill it from a record and read its fields back. The fixture
// prepares the shared paper settings and collects the message texts, and its teardown unhooks both
// answerers. Two plain tests call the conversion and placement functions without a form.
class EditMemoDialogTest : public Nbx4MeasuringTest
{
protected:
    std::vector<QString> Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        // The expected numbers below rest on this paper: 170 mm lie between the side margins (210
        // - 20 - 20).
        Nbx4Globals().DocOptions.Param_Paper.Initialize(210.0f, 297.0f, 20.0f, 20.0f, 20.0f, 20.0f);
        // Answering OK at once keeps a message box from blocking the run; the text is kept so that
        // a test can compare it.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
    }
    void TearDown() override
    {
        // The installed lambdas refer to this fixture and to locals of the test body, so they must
        // not outlive the test.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // Takes text that is already escaped. The place (30, 40) shows up again in later checks, as
    // offsets of "30.0" and "40.0".
    static TrecNbx4FormInfo_EditMemo MemoInfo(const QString &AText_ABC, float AWidth = 60.0f)
    {
        TrecNbx4FormInfo_EditMemo AInfo;
        AInfo.SetToDefault();
        AInfo.Value.Header.Location = TrecNbx4PagePos::Create(0, TGPPointF {30.0f, 40.0f});
        AInfo.Value.Memo.PrivateOptions.LayoutWidth = AWidth;
        AInfo.Value.Memo.SetABCText(AText_ABC);
        return AInfo;
    }
};

bool IsDark(QRgb C)
{
    // All three channels must be low, so the grey surround (128 each) and a bright red frame do
    // not count as ink.
    return qRed(C) < 96 && qGreen(C) < 96 && qBlue(C) < 96;
}

} // namespace

TEST(MemoForms, BlanksAndLineBreaksAreEscapedAndTheCutKeepsEscapesWhole)
{
    // The pair "\r\n" gives one escaped break, the same as a lone "\n".
    EXPECT_EQ(Memo_EditTextToABC(u"a b\r\nc\nd"_qs), u"a\\sb\\nc\\nd"_qs);
    EXPECT_EQ(Memo_ABCToEditText(u"a\\sb\\nc\\x0041"_qs), u"a b\nc"_qs + u'A');
    // The 500th blank would be split by the cut at 1,000: it goes whole.
    const QString ACut = Memo_EditTextToABC(u"a"_qs + QString(600, u' '));
    // The "a" takes one character and each blank two, so 499 blanks end at 1 + 998 = 999.
    EXPECT_EQ(ACut.size(), 999);
    EXPECT_TRUE(ACut.endsWith(u"\\s"_qs));
}

TEST_F(EditMemoDialogTest, ALongTextIsCutWithAMessageAndCtrlEnterIsOK)
{
    TrecNbx4FormInfo_EditMemo AInfo = MemoInfo(u"x"_qs);
    AInfo.EditType = setChange;
    int32_t AResultAfterEnter = -1;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        AForm->show();
        auto &F = *static_cast<TNbx4FormEditMemo *>(AForm);
        F.memRealText->setPlainText(QString(1200, u'字'));
        // Plain Enter is the text's new line.
        F.memRealText->setFocus();
        F.memRealText->moveCursor(QTextCursor::End);
        QTest::keyClick(F.memRealText, Qt::Key_Return);
        // Read before Ctrl+Enter, since 0 here shows that plain Enter did not close the dialog.
        AResultAfterEnter = F.result();
        QTest::keyClick(F.memRealText, Qt::Key_Return, Qt::ControlModifier);
        return F.result();
    });
    ASSERT_TRUE(ExecuteEditMemo(AInfo));
    EXPECT_EQ(AResultAfterEnter, 0);
    ASSERT_EQ(Messages.size(), 1u);
    // The count is taken on the escaped text: 1200 characters plus two for the break typed by
    // Enter.
    EXPECT_EQ(Messages[0], u"文字字数过多，超过了1000字(目前是1202字)，将被截断。"_qs);
    // The break stood behind the 1200 characters, so the cut at 1000 removes it as well.
    EXPECT_EQ(AInfo.Value.Memo.PrivateOptions.ABCText, QString(1000, u'字'));
    EXPECT_EQ(AInfo.EditType, setChange);

    // Exactly as the edge case: 1,200 characters.
    Messages.clear();
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        auto &F = *static_cast<TNbx4FormEditMemo *>(AForm);
        F.memRealText->setPlainText(QString(1200, u'a'));
        F.btnOK->click();
        return F.result();
    });
    ASSERT_TRUE(ExecuteEditMemo(AInfo));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], u"文字字数过多，超过了1000字(目前是1200字)，将被截断。"_qs);
    EXPECT_EQ(AInfo.Value.Memo.PrivateOptions.ABCText.size(), 1000);
}

TEST_F(EditMemoDialogTest, TheWidthStepsDownToZeroAndTheCheckWantsTextAndNumbers)
{
    TNbx4FormEditMemo F;
    F.SetHMIFromInfo(MemoInfo(u"文字"_qs));
    F.ledLayoutWidth->setText(u"0.3"_qs);
    // One step is 0.5, so 0.3 would become -0.2 and is held at 0.0; the X offset below goes from
    // 30.0 to 29.5.
    F.udLayoutWidth->DownButton()->click();
    EXPECT_EQ(F.ledLayoutWidth->text(), u"0.0"_qs);
    F.udOffsetX->DownButton()->click();
    EXPECT_EQ(F.ledOffsetX->text(), u"29.5"_qs);
    // An unparsable number stops the steps, without a message.
    F.ledOffsetY->setText(u"x"_qs);
    // The bad value sits in the Y field, yet it also stops the step of X.
    F.udOffsetX->DownButton()->click();
    EXPECT_EQ(F.ledOffsetX->text(), u"29.5"_qs);
    EXPECT_TRUE(Messages.empty());
    F.btnOK->click();
    EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
    TrecNbx4FormInfo_EditMemo ABack;
    F.GetInfoFromHMI(ABack);
    // Reading back does not fail on bad text: the Y offset falls back to 0, and the width further
    // down to the 170 mm between the margins.
    EXPECT_FLOAT_EQ(ABack.Value.Header.Location.PosAtPage.Y, 0.0f);
    F.ledLayoutWidth->setText(u"y"_qs);
    F.GetInfoFromHMI(ABack);
    EXPECT_FLOAT_EQ(ABack.Value.Memo.PrivateOptions.LayoutWidth, 170.0f);
}

TEST(MemoForms, AdjustedOffsetsOnA4WithTwentyMillimetreMargins)
{
    TrecNbx4DocOptionsParam_Paper A4;
    A4.Initialize(210.0f, 297.0f, 20.0f, 20.0f, 20.0f, 20.0f);
    const TGPSizeF ABox {50.0f, 30.0f};
    struct Row
    {
        bool bHorz;
        int32_t Index;
        float Offset;
    };
    // Across: 20, (210 - 50) / 2 = 80 and 210 - 20 - 50 = 140. Down: the middle is (297 - 30) / 2
    // = 133.5 and the bottom margin gives 297 - 20 - 30 = 247. The first and last rows leave 10 mm
    // to the paper's edge, as 257 + 30 = 287.
    const Row Rows[] = {
        {true, 0, 20.0f}, {true, 1, 80.0f}, {true, 2, 140.0f}, // "左", "中", "右"
        {false, 0, 10.0f}, {false, 1, 20.0f}, {false, 2, 133.5f}, {false, 3, 247.0f}, {false, 4, 257.0f},
    };
    for (const Row &R : Rows)
        EXPECT_FLOAT_EQ(Memo_GetAdjustedOffset(R.bHorz, R.Index, ABox, A4), R.Offset) << R.bHorz << " " << R.Index;
}

TEST_F(EditMemoDialogTest, AdjustingThePlaceUsesTheBoxOfTheText)
{
    TNbx4FormEditMemo F;
    F.SetHMIFromInfo(MemoInfo(u"一段很长的文字一段很长的文字一段很长的文字一段很长的文字一段很长的文字"_qs, 50.0f));
    float W = 0.0f, H = 0.0f;
    {
        const IGPGraphics AGraphics = std::make_shared<TGPGraphics>();
        // The symbol is created and measured while this guard is alive; the block ends both before
        // the form is used again.
        const TNbx4CurrGraphicsGuard AGuard(AGraphics, true);
        const std::unique_ptr<TNbx4Symbol> S = F.CreateSymbol();
        ASSERT_TRUE(S);
        W = S->Bounds().Width;
        H = S->Bounds().Height;
    }
    // The text wraps within the 50 mm.
    EXPECT_GT(W, 40.0f);
    EXPECT_LE(W, 50.0f);
    F.AdjustHorzPos(2);
    // The right margin lies at 210 - 20 = 190, so a box 48.3 wide would start at 141.7.
    EXPECT_EQ(F.ledOffsetX->text(), QString::asprintf("%.1f", 190.0f - W));
    F.AdjustVertPos(3);
    EXPECT_EQ(F.ledOffsetY->text(), QString::asprintf("%.1f", 277.0f - H));
    // A click on a radio item does the same, also twice on the same item.
    for (int32_t i = 0; i < 2; ++i) {
        // The reset makes the second round count: choosing the item that is already selected must
        // compute the offset again.
        F.ledOffsetX->setText(u"0.0"_qs);
        F.rdgHorzAlign->SetItemIndex(0);
        EXPECT_EQ(F.ledOffsetX->text(), u"20.0"_qs);
    }
    F.rdgVertAlign->SetItemIndex(0);
    EXPECT_EQ(F.ledOffsetY->text(), u"10.0"_qs);
}

TEST_F(EditMemoDialogTest, ABlankTextLeavesThePagePreviewGreyAndCannotBePlaced)
{
    TNbx4FormEditMemo F;
    F.SetHMIFromInfo(MemoInfo(QString()));
    F.memRealText->setPlainText(u"  \n "_qs);
    const QImage &APicture = F.imgPagePreview->Picture();
    ASSERT_FALSE(APicture.isNull());
    for (const QPoint P : {QPoint(0, 0), QPoint(APicture.width() / 2, APicture.height() / 2)})
        EXPECT_EQ(APicture.pixel(P), 0xFF808080u);
    EXPECT_TRUE(F.PagePreviewPaperRect().isEmpty());
    // Without a box there is nothing to align, so both offsets keep the values they were loaded
    // with.
    F.AdjustHorzPos(2);
    F.AdjustVertPos(4);
    EXPECT_EQ(F.ledOffsetX->text(), u"30.0"_qs);
    EXPECT_EQ(F.ledOffsetY->text(), u"40.0"_qs);
}

TEST_F(EditMemoDialogTest, ThePagePreviewShowsTheBoxInsideItsFrameOnThePaper)
{
    TNbx4FormEditMemo F;
    TrecNbx4FormInfo_EditMemo AInfo = MemoInfo(u"第一行\\n第二行是文本框\\s的文字"_qs, 60.0f);
    AInfo.Value.Memo.PrivateOptions.bWithFrame = true;
    F.SetHMIFromInfo(AInfo);
    F.show();
    const QImage APicture = F.imgPagePreview->Picture().convertToFormat(QImage::Format_ARGB32);
    // Both rectangles are in pixels of the preview picture, which lets them be compared with its
    // size and its pixels.
    const QRect APaper = F.PagePreviewPaperRect();
    const QRect AFrame = F.PagePreviewFrameRect();
    ASSERT_FALSE(APaper.isEmpty());
    ASSERT_FALSE(AFrame.isEmpty());
    EXPECT_TRUE(QRect(QPoint(0, 0), APicture.size()).contains(APaper));
    EXPECT_TRUE(APaper.contains(AFrame));
    // Grey around the paper, white paper, and every dark pixel of the box inside its frame.
    EXPECT_EQ(APicture.pixel(1, 1), 0xFF808080u);
    int32_t ADark = 0;
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x)
            if (IsDark(APicture.pixel(x, y))) {
                ++ADark;
                // The frame is widened by one pixel on each side, so ink on its very rim still
                // passes.
                EXPECT_TRUE(AFrame.adjusted(-1, -1, 1, 1).contains(x, y)) << x << "," << y;
            }
    // The loop checks only dark pixels and would pass on an empty page; this count rules that out.
    EXPECT_GT(ADark, 10);
    // The text preview has ink too.
    EXPECT_TRUE(Nbx4HasInk(F.imgTextPreview->Picture()));

    // A picture that cannot be written fails the test, so the working folder must be writable.
    EXPECT_TRUE(APicture.save(QDir::current().absoluteFilePath(u"Dialog_EditMemo_PagePreview.png"_qs)));
    EXPECT_TRUE(F.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_EditMemo.png"_qs)));
}

} // namespace EditMemoDialogTest_cpp
