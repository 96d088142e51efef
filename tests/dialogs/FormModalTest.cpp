// The modal frame on a small dialog of its own: a numeric field with up/down buttons (step 0.1,
// two decimals, 0 to 9999.9), a check box and a Remove button. The modal runner's answerer gets
// the filled dialog and drives its real widgets.

#include "MyUtils.VCL.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4TestGlobals.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace FormModalTest_cpp {

namespace {

// The record a form is filled from and read back into. The tests compare floats exactly, which
// works because 1.5, 2.25 and 3.0 have exact binary values.
struct TrecTestInfo
{
    TNbx4SymbolEditType EditType = setAdd;
    float Value = 1.5f;
    bool bFlag = false;
};

// SetHMIFromInfo and GetInfoFromHMI override nothing: Nbx4ExecuteForm finds them by name, so their
// names and parameters must stay as they are.
class TTestForm : public TNbx4FormModal
{
public:
    QLineEdit *edtValue = nullptr;
    QCheckBox *chkFlag = nullptr;
    TNbx4UpDown *udValue = nullptr;
    int ChangeCount = 0;
    int PreviewCount = 0;
    // Static because the form is created and destroyed inside Nbx4ExecuteForm, out of a test's
    // reach. A count back at 0 shows that the destructor ran.
    static inline int LiveCount = 0;
    // Static so that it can be set before a form exists. It outlives the form, and SetUp clears it
    // for the next test.
    static inline bool bThrowOnPreview = false;

    TTestForm()
    {
        ++LiveCount;
        edtValue = new QLineEdit(this);
        chkFlag = new QCheckBox(this);
        udValue = CreateUpDown(edtValue, 0.1f, 2, 0.0f, 9999.9f);
        btnRemove->show();
        // The dialog's own change handlers.
        connect(edtValue, &QLineEdit::textChanged, this, [this] { ++ChangeCount; });
        connect(chkFlag, &QCheckBox::toggled, this, [this] { ++ChangeCount; });
    }
    ~TTestForm() override { --LiveCount; }

    void SetHMIFromInfo(const TrecTestInfo &AInfo)
    {
        SetCaptionByEditType(u"插入测试"_qs, u"修改测试"_qs, u"删除测试"_qs);
        // These helpers fill the widgets without running the change handlers; a plain setText
        // would emit textChanged and raise ChangeCount.
        TRkMyUtilsVCL::LabeledEdit_SetValue(edtValue, AInfo.Value, 2);
        TRkMyUtilsVCL::CheckBox_SetChecked(chkFlag, AInfo.bFlag);
        // Called here explicitly because the quiet filling triggers nothing that would draw the
        // preview.
        RefreshPreview();
    }
    // AInfo must still hold the values the form was filled with, since its Value is the fallback
    // for a field that does not parse.
    void GetInfoFromHMI(TrecTestInfo &AInfo) const
    {
        AInfo.EditType = EditType();
        // After Remove the field may hold no number: it reads back as the value it was filled with.
        AInfo.Value = TRkMyUtilsVCL::LabeledEdit_GetValue_Single(edtValue, AInfo.Value);
        AInfo.bFlag = chkFlag->isChecked();
    }

protected:
    // The fields the frame checks before it accepts OK. A numeric field left out of this list
    // would close the form with bad text in it.
    std::vector<QLineEdit *> NumericEdits() const override { return {edtValue}; }
    void RefreshPreview() override
    {
        // Counted before the throw, so a failing refresh counts too.
        ++PreviewCount;
        if (bThrowOnPreview) throw std::runtime_error("preview failed");
    }
};

class FormModalTest : public Nbx4GlobalsTest
{
protected:
    QStringList Messages;

    void SetUp() override
    {
        Nbx4GlobalsTest::SetUp();
        // The answerer holds this fixture by pointer, so TearDown has to take it out before the
        // fixture is gone.
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
        TTestForm::bThrowOnPreview = false;
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer(nullptr);
        Nbx4GlobalsTest::TearDown();
    }

    // Runs the test dialog with AInfo; ADrive gets the filled form.
    bool Execute(TrecTestInfo &AInfo, const std::function<void(TTestForm &)> &ADrive)
    {
        // ADrive is held by reference and lives only as long as the call, so each Execute installs
        // its own answerer before opening the form.
        TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
            ADrive(*static_cast<TTestForm *>(AForm));
            // The form's own result decides the outcome: whatever the driven clicks and keys left
            // there is what the modal runner gets.
            return AForm->result();
        });
        return Nbx4ExecuteForm<TTestForm>(AInfo);
    }
};

} // namespace

TEST_F(FormModalTest, EnterWithAnInvalidNumberWarnsAndStaysOpen)
{
    TrecTestInfo Info;
    // -1 marks a drive that never ran.
    int ResultAfterEnter = -1;
    EXPECT_FALSE(Execute(Info, [&](TTestForm &F) {
        F.edtValue->setText(u"1,5x"_qs);
        QTest::keyClick(F.edtValue, Qt::Key_Return);
        // Read before Escape, which closes the form and gives it another result.
        ResultAfterEnter = F.result();
        QTest::keyClick(F.chkFlag, Qt::Key_Escape);
    }));
    EXPECT_EQ(ResultAfterEnter, mrNone);
    EXPECT_EQ(Messages, QStringList {u"存在非法数值！"_qs});
    EXPECT_EQ(Info.Value, 1.5f);
}

TEST_F(FormModalTest, OkReadsTheControlsBackAndCancelLeavesTheRecord)
{
    TrecTestInfo Info;
    Info.EditType = setChange;
    EXPECT_TRUE(Execute(Info, [](TTestForm &F) {
        // The blanks around the number are accepted and do not count as an invalid value.
        F.edtValue->setText(u" 2.25 "_qs);
        F.chkFlag->setChecked(true);
        // The keypad's Enter, a different key code from the Key_Return used in the test above.
        QTest::keyClick(F.edtValue, Qt::Key_Enter);
    }));
    EXPECT_EQ(Info.EditType, setChange);
    EXPECT_EQ(Info.Value, 2.25f);
    EXPECT_TRUE(Info.bFlag);

    const TrecTestInfo Before = Info;
    EXPECT_FALSE(Execute(Info, [](TTestForm &F) {
        // A valid number, so nothing but the Escape keeps 7 out of the record.
        F.edtValue->setText(u"7"_qs);
        F.chkFlag->setChecked(false);
        QTest::keyClick(F.edtValue, Qt::Key_Escape);
    }));
    EXPECT_EQ(Info.Value, Before.Value);
    EXPECT_EQ(Info.bFlag, Before.bFlag);
    EXPECT_FALSE(Execute(Info, [](TTestForm &F) { F.btnCancel->click(); }));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(TTestForm::LiveCount, 0);
}

TEST_F(FormModalTest, RemoveClosesWithOkWithoutTheCheck)
{
    TrecTestInfo Info;
    Info.EditType = setChange;
    Info.Value = 3.0f;
    EXPECT_TRUE(Execute(Info, [](TTestForm &F) {
        // This text would stop OK with a message; Remove does not look at it.
        F.edtValue->setText(u"abc"_qs);
        F.btnRemove->click();
    }));
    EXPECT_EQ(Info.EditType, setRemove);
    EXPECT_EQ(Info.Value, 3.0f); // the field that does not parse reads back as it was filled
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(FormModalTest, CaptionAndRemoveButtonFollowTheEditKind)
{
    struct Case
    {
        TNbx4SymbolEditType EditType;
        QString Caption;
        bool bRemoveEnabled;
    };
    const Case Cases[] = {
        {setAdd, u"插入测试"_qs, false},
        {setChange, u"修改测试"_qs, true},
        {setRemove, u"删除测试"_qs, true},
    };
    for (const Case &C : Cases) {
        TrecTestInfo Info;
        Info.EditType = C.EditType;
        // Differs from the unticked state of a new check box, so filling really changes the widget
        // and a ChangeCount of 0 means something.
        Info.bFlag = true;
        Execute(Info, [&](TTestForm &F) {
            EXPECT_EQ(F.windowTitle(), C.Caption);
            EXPECT_EQ(F.btnRemove->isEnabled(), C.bRemoveEnabled);
            // Filling ran no change handler, and the preview once.
            EXPECT_EQ(F.ChangeCount, 0);
            EXPECT_EQ(F.PreviewCount, 1);
            EXPECT_EQ(F.edtValue->text(), u"1.50"_qs);
            EXPECT_TRUE(F.chkFlag->isChecked());
        });
    }
}

TEST_F(FormModalTest, UpDownStepsWithinTheRangeWithTheFieldsDecimals)
{
    struct Case
    {
        QString Before;
        TNbx4UDBtnType Button;
        QString After;
        bool bMessage;
    };
    // The clamped cases: 9999.85 + 0.1 = 9999.95 lies above 9999.9 and gives 9999.90; 0.05 - 0.1 =
    // -0.05 lies below 0 and gives 0.00.
    const Case Cases[] = {
        {u"1.00"_qs, btNext, u"1.10"_qs, false},
        {u"1.00"_qs, btPrev, u"0.90"_qs, false},
        {u"9999.90"_qs, btNext, u"9999.90"_qs, false}, // at the maximum it stays
        {u"9999.85"_qs, btNext, u"9999.90"_qs, false}, // clamped to the maximum
        {u"0.05"_qs, btPrev, u"0.00"_qs, false}, // clamped to the minimum
        {u"7"_qs, btNext, u"7.10"_qs, false}, // written with the field's decimals
        {u"abc"_qs, btNext, u"abc"_qs, true}, // no number: untouched, with the message
    };
    for (const Case &C : Cases) {
        TrecTestInfo Info;
        Messages.clear();
        Execute(Info, [&](TTestForm &F) {
            F.edtValue->setText(C.Before);
            // Taken after setText, which itself runs the textChanged handler.
            const int Changes = F.ChangeCount;
            const int Previews = F.PreviewCount;
            (C.Button == btNext ? F.udValue->UpButton() : F.udValue->DownButton())->click();
            EXPECT_EQ(F.edtValue->text(), C.After) << C.Before.toStdString();
            EXPECT_EQ(F.ChangeCount, Changes) << "the step runs no change handler";
            // A step on a valid number refreshes the preview once, even at the maximum where the
            // text stays the same; a refused step does not refresh it.
            EXPECT_EQ(F.PreviewCount, Previews + (C.bMessage ? 0 : 1));
            EXPECT_EQ(F.result(), mrNone);
        });
        EXPECT_EQ(Messages.size(), C.bMessage ? 1 : 0) << C.Before.toStdString();
    }
}

TEST_F(FormModalTest, AFaultInAHandlerClosesTheFormAndReachesTheCaller)
{
    TrecTestInfo Info;
    EXPECT_THROW(Execute(Info,
                     [](TTestForm &F) {
                         // Set only now, when the form is already filled, so the fault comes from
                         // the button's step and not from SetHMIFromInfo.
                         TTestForm::bThrowOnPreview = true;
                         F.udValue->UpButton()->click();
                         EXPECT_EQ(F.result(), mrCancel);
                     }),
        std::runtime_error);
    EXPECT_EQ(Info.Value, 1.5f);
    EXPECT_EQ(TTestForm::LiveCount, 0);
    // A fault while filling frees the form as well.
    EXPECT_THROW(Execute(Info, [](TTestForm &) {}), std::runtime_error);
    // The flag was still set, so RefreshPreview threw during filling. The constructor had already
    // counted the form, and only its destructor brings the count back to 0.
    EXPECT_EQ(TTestForm::LiveCount, 0);
}

TEST_F(FormModalTest, CommonHelpers)
{
    QLineEdit A, B, C;
    A.setText(u"1.5"_qs);
    B.setText(u"x"_qs);
    C.setText(u"-2"_qs);
    EXPECT_TRUE(TNbx4HMICommon::CheckAllLabledEditsOfForm(nullptr, {}));
    EXPECT_TRUE(TNbx4HMICommon::CheckAllLabledEditsOfForm(nullptr, {&A, &C}));
    // One bad field among good ones is enough to fail the check.
    EXPECT_FALSE(TNbx4HMICommon::CheckAllLabledEditsOfForm(nullptr, {&A, &B, &C}));
    B.setEnabled(false); // disabled fields are skipped
    EXPECT_TRUE(TNbx4HMICommon::CheckAllLabledEditsOfForm(nullptr, {&A, &B, &C}));
    float V = 0;
    // QString::toFloat accepts nan and inf, so the helper has to refuse them itself.
    for (const char16_t *Bad : {u"", u"1,5", u"1.5.1", u"nan", u"inf"})
        EXPECT_FALSE(TNbx4HMICommon::TryTextToSingle(QString::fromUtf16(Bad), V)) << QString::fromUtf16(Bad).toStdString();

    const float Dpi = float(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    // A logical inch of pixels is 25.4 mm: at 96 dots per inch, 96 pixels.
    EXPECT_NEAR(TNbx4HMICommon::Pixel2mm(int32_t(Dpi)), 25.4f, 1e-4f);
    EXPECT_EQ(TNbx4HMICommon::Pixel2mm(0), 0.0f);
}

TEST_F(FormModalTest, DrawFontCharToBmpDrawsTheScaledCharacterInsideItsBounds)
{
    QImage Image(200, 120, QImage::Format_ARGB32);
    Image.fill(Qt::white);
    // QImage shares its data until one copy is written to, so Blank stays white when Image is
    // drawn on.
    const QImage Blank = Image;
    QRect Bounds1, Bounds2, Calc;
    TNbx4HMICommon::DrawFontCharToBmp(fuCore, Image, u'1', QPoint(20, 10), 0xFF000000u, 1.0f, Bounds1, true);
    EXPECT_EQ(Image, Blank) << "only measured";
    // Empty bounds would make the doubled sizes below meaningless, so the test stops here.
    ASSERT_FALSE(Bounds1.isEmpty());
    TNbx4HMICommon::DrawFontCharToBmp(fuCore, Image, u'1', QPoint(20, 10), 0xFF000000u, 2.0f, Bounds2, false);
    EXPECT_NEAR(Bounds2.left(), 20, 1);
    EXPECT_NEAR(Bounds2.top(), 10, 1);
    // Rounding by one pixel at scale 1 becomes two when doubled, hence the tolerance of 2.
    EXPECT_NEAR(Bounds2.width(), 2 * Bounds1.width(), 2);
    EXPECT_NEAR(Bounds2.height(), 2 * Bounds1.height(), 2);
    // Black ink only inside the bounds (the blue bounds line aside).
    int Ink = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb P = Image.pixel(X, Y);
            // White fails on both channels and the blue line on its blue one, which leaves only
            // dark pixels.
            if (qRed(P) > 128 || qBlue(P) > 128) continue;
            ++Ink;
            // One pixel more on each side allows for smoothed edges.
            EXPECT_TRUE(Bounds2.adjusted(-1, -1, 1, 1).contains(X, Y)) << X << "," << Y;
        }
    // Without ink the loop would have checked nothing and passed.
    EXPECT_GT(Ink, 20);
    TNbx4HMICommon::DrawFontCharToBmp(fuCore, Image, u'1', QPoint(20, 10), 0xFF000000u, 2.0f, Calc, true);
    // Measuring must agree exactly with drawing, so a caller can measure first and rely on the
    // result.
    EXPECT_EQ(Calc, Bounds2);
}

} // namespace FormModalTest_cpp
