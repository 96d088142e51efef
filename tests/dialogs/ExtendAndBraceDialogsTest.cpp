// The symbol palette, the extension-symbol picker and dialog and the brace dialog on their real
// widgets, offscreen: the palette's tabs and their counts, a click going to the picker and never to
// the main window, the picker's answer (page 8 back, no glyph = no answer), the dialog's mirror and
// its empty-glyph refusal; the brace's length check and steps, the hidden style, the side and an
// Up brace kept Up. The picture test writes every palette page and both previews as PNGs.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Component.PageControlCoreSymbol.h"
#include "Nbx4.Form.EditAttachBrace.h"
#include "Nbx4.Form.EditAttachExtend.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ExtendAndBraceDialogsTest_cpp {

namespace {

// Runs the symbol and brace dialogs without a user. A test first installs a driver for the modal
// form, then calls an Execute function. That call runs the form, the driver fills widgets and
// clicks buttons, and the result comes back as a bool and through the record passed in. Message
// boxes are answered with OK and their texts kept in Messages, while the numbers of messages
// posted to the main window go to Posted. These hooks are global state, so SetUp installs them and
// TearDown must take them away again.
class ExtendAndBraceDialogsTest : public Nbx4MeasuringTest
{
protected:
    // Grows through the whole test, so a test that counts messages case by case has to clear it
    // before each case.
    std::vector<QString> Messages;
    // Keeps the message number alone; a test that needs the two parameters has to install its own
    // handler.
    std::vector<int32_t> Posted;

    void SetUp() override
    {
        // The base is set up first and torn down last, so the hooks live wholly inside its
        // lifetime.
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages.push_back(ARequest.Text);
            return mbrOK;
        });
        Nbx4Globals().Services.PostToMainWindow = [this](int32_t AMsg, int32_t, int32_t) { Posted.push_back(AMsg); };
    }
    void TearDown() override
    {
        // The hooks capture this, which is gone after the test, so one left in place would call
        // into a dead fixture. The modal answerer is cleared too, because tests install their own.
        Nbx4Globals().Services.PostToMainWindow = nullptr;
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // Builds a record for changing an existing brace: the defaults for a new one, then the edit
    // type and the fields under test. The length of 15 passes the dialog's length check, so a test
    // that leaves it alone can close with OK.
    static TrecNbx4FormInfo_EditAttachments BraceInfo(TNbx4AttachBraceStyle AStyle, TNbx4AttachBraceDirection ADirection)
    {
        TrecNbx4FormInfo_EditAttachments AInfo;
        AInfo.SetToDefaultForAddBrace();
        AInfo.EditType = setChange;
        AInfo.Value.Brace.Style = AStyle;
        AInfo.Value.Brace.Direction = ADirection;
        AInfo.Value.Brace.Length = 15.0f;
        return AInfo;
    }
    // The brace dialog opened on AInfo, driven by ADrive; its answer.
    bool RunBrace(TrecNbx4FormInfo_EditAttachments &AInfo, const std::function<void(TNbx4FormEditAttachBrace &)> &ADrive)
    {
        // The driver has to be in place before the call below, which does not return until the
        // dialog has been answered.
        Nbx4DriveModalForms<TNbx4FormEditAttachBrace>(ADrive);
        return ExecuteEditAttachBrace(AInfo);
    }
};

} // namespace

TEST_F(ExtendAndBraceDialogsTest, PaletteTabsHoldTheGroupsAndClicksGoToTheCallbackOnly)
{
    // Declared before the palettes so that it is destroyed after them. The other way round, the
    // parent would delete child widgets that live on the stack.
    QWidget AHost;
    std::vector<char16_t> AClicked;
    TNbx4PageControlCoreSymbol APalette([&](QObject *, char16_t U) { AClicked.push_back(U); }, &AHost);
    ASSERT_EQ(APalette.count(), 12);
    EXPECT_EQ(APalette.tabText(0), u"通用1"_qs);
    EXPECT_EQ(APalette.ButtonGroup(0)->ButtonCount(), 57);
    EXPECT_EQ(APalette.tabText(11), u"其他"_qs);
    EXPECT_EQ(APalette.ButtonGroup(11)->ButtonCount(), 28);
    // The tooltip gives the code in hex and in decimal: 0xF000 is 15 * 4096 = 61440.
    EXPECT_EQ(APalette.ButtonGroup(0)->Button(0)->toolTip(), u" Unicode = xF000(61440)"_qs);
    // A real click in a picker's palette reaches its callback and posts nothing.
    AHost.resize(500, 400);
    APalette.resize(500, 400);
    AHost.show();
    // The click is sent straight to a button on page 3; the test does not switch tabs first.
    QTest::mouseClick(APalette.ButtonGroup(3)->Button(2), Qt::LeftButton);
    EXPECT_EQ(AClicked, std::vector<char16_t> {char16_t(0xF0F2)});
    // Has to be checked while the fixture's handler is still installed, as the one set below no
    // longer fills Posted.
    EXPECT_TRUE(Posted.empty());

    // Without a callback the click is posted: group, index in the high word, code in the low word.
    int32_t AW = -1;
    int32_t AL = -1;
    // Replaces the fixture's handler and refers to locals of this test, so it must not outlive it;
    // TearDown resets it.
    Nbx4Globals().Services.PostToMainWindow = [&](int32_t, int32_t W, int32_t L) {
        AW = W;
        AL = L;
    };
    TNbx4PageControlCoreSymbol AFree({}, &AHost);
    AFree.SymbolButtonClick(11, 27);
    EXPECT_EQ(AW, 11);
    // Page 11 has 28 buttons, so index 27 is its last. 27 is 0x1B, which makes the packed value
    // 0x1BF5DB.
    EXPECT_EQ(AL, (27 << 16) | 0xF5DB);
}

TEST_F(ExtendAndBraceDialogsTest, PickerAnswersTheClickedGlyphWithPageEightOrNothing)
{
    // A glyph clicked: its escaped text, the internal defaults (page 8) whatever page was shown.
    Nbx4DriveModalForms<TFormNbx4GetABCTextOfAttachExtend>([](TFormNbx4GetABCTextOfAttachExtend &P) {
        EXPECT_EQ(P.windowTitle(), u"简易添加扩展符号"_qs);
        EXPECT_FALSE(P.gbNote->isHidden());
        // The driver runs inside the Execute call further down, so it sees the InitPageIndex of 2
        // that is set before that call.
        EXPECT_EQ(P.PageControlCoreSymbol->currentIndex(), 2);
        QTest::mouseClick(P.PageControlCoreSymbol->ButtonGroup(2)->Button(0), Qt::LeftButton);
        EXPECT_TRUE(Nbx4HasInk(P.imgPreview->Picture()));
        P.btnOK->click();
    });
    TrecNbx4FormInfo_GetABCTextOfAttachExtend AInfo;
    AInfo.InitPageIndex = 2;
    ASSERT_TRUE(ExecuteGetABCTextOfAttachExtend(AInfo));
    // The text is six characters: a backslash, an x and four hex digits. GetUnicode turns it back
    // into the code.
    EXPECT_EQ(AInfo.ABCText, u"\\xF0B0"_qs);
    EXPECT_EQ(AInfo.GetUnicode(), char16_t(0xF0B0));
    // The record went in with page 2 and comes back with 8, so a caller that reuses it for the
    // same page has to set the index again.
    EXPECT_EQ(AInfo.InitPageIndex, 8);
    EXPECT_FALSE(AInfo.bForExternalUsage);
    EXPECT_TRUE(Posted.empty());

    // OK with no glyph chosen answers as Cancel does.
    Nbx4DriveModalForms<TFormNbx4GetABCTextOfAttachExtend>([](TFormNbx4GetABCTextOfAttachExtend &P) { P.btnOK->click(); });
    TrecNbx4FormInfo_GetABCTextOfAttachExtend AEmpty;
    EXPECT_FALSE(ExecuteGetABCTextOfAttachExtend(AEmpty));
}

TEST_F(ExtendAndBraceDialogsTest, ExtensionDialogKeepsTheMirrorAndRefusesAnEmptyGlyph)
{
    TrecNbx4FormInfo_EditAttachments AInfo;
    AInfo.SetToDefaultForAddExtend();
    AInfo.EditType = setChange;
    AInfo.Value.Extend.Initialize(char32_t(0xF000), 1.5f, 1.0f, TNbx4AttachmentsOcupyTypes());
    AInfo.Value.Extend.Transform.bMirror = true;
    // One answerer serves both forms and tells them apart by class. It is entered a second time,
    // nested, when the F1 key opens the picker over the dialog that is still running.
    TNbx4HMICommon::SetModalAnswerer([](QDialog *AForm) {
        AForm->show();
        if (auto *F = dynamic_cast<TNbx4FormEditAttachExtend *>(AForm)) {
            EXPECT_EQ(F->windowTitle(), u"修改扩展符号"_qs);
            // Each level adds one pair of braces: the picker shows \xF000, this edit {\xF000}, and
            // GetABCText on the stored value gives {{\xF001}} after the change.
            EXPECT_EQ(F->ledABCText->text(), u"{\\xF000}"_qs);
            EXPECT_TRUE(F->cbMirror->isChecked());
            EXPECT_EQ(F->ledScaleX->text(), u"1.50"_qs);
            EXPECT_TRUE(Nbx4HasInk(F->imgPreview->Picture()));
            // F1: the picker for internal use on the current glyph.
            QTest::keyClick(F, Qt::Key_F1);
            // The key click returns only after the picker has been answered, so the new glyph can
            // be read at once.
            EXPECT_EQ(F->ledABCText->text(), u"{\\xF001}"_qs);
            F->btnOK->click();
        } else if (auto *P = dynamic_cast<TFormNbx4GetABCTextOfAttachExtend *>(AForm)) {
            EXPECT_EQ(P->windowTitle(), u"选择扩展符号"_qs);
            EXPECT_TRUE(P->gbNote->isHidden());
            EXPECT_EQ(P->ledFinalText->text(), u"\\xF000"_qs);
            P->SymbolClicked(char16_t(0xF001));
            P->btnOK->click();
        }
        return AForm->result();
    });
    ASSERT_TRUE(ExecuteEditAttachExtend(AInfo));
    EXPECT_TRUE(AInfo.Value.Extend.Transform.bMirror);
    EXPECT_EQ(AInfo.Value.Extend.GetABCText(), u"{{\\xF001}}"_qs);
    EXPECT_FLOAT_EQ(AInfo.Value.Extend.Transform.Sx, 1.5f);

    // An empty glyph: the message, and the dialog stays open.
    Nbx4DriveModalForms<TNbx4FormEditAttachExtend>([](TNbx4FormEditAttachExtend &F) {
        F.ledABCText->setText(QString());
        F.btnOK->click();
        EXPECT_TRUE(F.isVisible());
        F.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteEditAttachExtend(AInfo));
    // Messages is not cleared in between, so a single entry also proves that the accepted run
    // above showed no message.
    EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
}

TEST_F(ExtendAndBraceDialogsTest, BraceLengthIsCheckedOnOkAndStepsStayAtFiveOrMore)
{
    struct Row
    {
        const char *Length;
        bool bOk;
    };
    // The limit lies just above 4: 4 itself is refused and 4.1 passes. Text that is not a number
    // is refused in the same way.
    for (const Row R : {Row {"4", false}, Row {"4.1", true}, Row {"x", false}}) {
        // Without this the third row would count two messages, its own and the one from the first
        // row.
        Messages.clear();
        TrecNbx4FormInfo_EditAttachments AInfo = BraceInfo(absZhiKuoHao, abdRight);
        const bool bAnswer = RunBrace(AInfo, [&](TNbx4FormEditAttachBrace &F) {
            F.ledLength->setText(QString::fromLatin1(R.Length));
            F.btnOK->click();
            // A refused OK leaves the dialog open, so it is cancelled here, and that Cancel gives
            // the false answer expected for the row.
            if (F.isVisible()) F.btnCancel->click();
        });
        EXPECT_EQ(bAnswer, R.bOk) << R.Length;
        EXPECT_EQ(Messages.size(), R.bOk ? 0u : 1u) << R.Length;
        if (R.bOk) EXPECT_FLOAT_EQ(AInfo.Value.Brace.Length, 4.1f);
    }
    struct StepRow
    {
        const char *From;
        const char *After;
    };
    // Filled and driven directly, without a modal run, because the step buttons work on a form
    // that is never shown.
    TNbx4FormEditAttachBrace F;
    F.SetHMIFromInfo(BraceInfo(absZhiKuoHao, abdRight));
    // A step is 0.5 and is dropped whole if it would pass below 5: 5.4 would become 4.9 and stays,
    // 5.5 becomes 5.0, and 5.0 stays. OK is laxer and takes a typed 4.1.
    for (const StepRow R : {StepRow {"5.4", "5.4"}, StepRow {"5.5", "5.0"}, StepRow {"5.0", "5.0"}}) {
        F.ledLength->setText(QString::fromLatin1(R.From));
        F.udLength->DownButton()->click();
        EXPECT_EQ(F.ledLength->text(), QString::fromLatin1(R.After)) << R.From;
    }
    // The extra line steps down to 0 and no further; it is off for "花括号".
    F.ledExtraLineLength->setText(u"0.4"_qs);
    // The same rule with 0 as the floor: 0.4 less 0.5 would be negative, so the text stays, while
    // 0.5 reaches 0.0 exactly.
    F.udExtraLineLength->DownButton()->click();
    EXPECT_EQ(F.ledExtraLineLength->text(), u"0.4"_qs);
    F.ledExtraLineLength->setText(u"0.5"_qs);
    F.udExtraLineLength->DownButton()->click();
    EXPECT_EQ(F.ledExtraLineLength->text(), u"0.0"_qs);
    F.rdgStyle->SetItemIndex(1);
    EXPECT_FALSE(F.ledExtraLineLength->isEnabled());
    // A step with a length that fails the check is refused with the message.
    Messages.clear();
    F.ledLength->setText(u"3"_qs);
    // The button belongs to another field, yet the bad length still stops the step, so a step
    // checks more than its own value.
    F.udOffsetCoefX->UpButton()->click();
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(ExtendAndBraceDialogsTest, BraceStyleSideAndHiddenFormRoundTrip)
{
    struct Row
    {
        const char *Name;
        TNbx4AttachBraceStyle Style;
        TNbx4AttachBraceDirection Direction;
        // Index in the style group. A hidden style shares the index of its visible form, and only
        // the check box tells the two apart.
        int32_t ShownStyle;
        bool bHidden;
        // 0 is left and 1 is right. Up and Down have no entry in the group and show as -1, no
        // choice, and OK must then keep the stored direction.
        int32_t ShownSide;
        std::function<void(TNbx4FormEditAttachBrace &)> Change;
        TNbx4AttachBraceStyle NewStyle;
        TNbx4AttachBraceDirection NewDirection;
    };
    const Row Rows[] = {
        {"hide 花括号2", absHuaKuoHao2, abdRight, 2, false, 1, [](TNbx4FormEditAttachBrace &F) { F.cbHide->setChecked(true); },
            absHuaKuoHao2_Hide, abdRight},
        {"hidden 花括号2 reopens", absHuaKuoHao2_Hide, abdRight, 2, true, 1, nullptr, absHuaKuoHao2_Hide, abdRight},
        {"右 chosen", absZhiKuoHao, abdLeft, 0, false, 0, [](TNbx4FormEditAttachBrace &F) { F.rdgDirection->SetItemIndex(1); },
            absZhiKuoHao, abdRight},
        {"Up stays Up", absHuaKuoHao, abdUp, 1, false, -1, nullptr, absHuaKuoHao, abdUp},
        {"Down stays Down", absHuaKuoHao3, abdDown, 3, false, -1, nullptr, absHuaKuoHao3, abdDown},
    };
    for (const Row &R : Rows) {
        TrecNbx4FormInfo_EditAttachments AInfo = BraceInfo(R.Style, R.Direction);
        ASSERT_TRUE(RunBrace(AInfo, [&](TNbx4FormEditAttachBrace &F) {
            EXPECT_EQ(F.windowTitle(), u"修改连谱号"_qs) << R.Name;
            EXPECT_EQ(F.rdgStyle->GetItemIndex(), R.ShownStyle) << R.Name;
            EXPECT_EQ(F.cbHide->isChecked(), R.bHidden) << R.Name;
            EXPECT_EQ(F.rdgDirection->GetItemIndex(), R.ShownSide) << R.Name;
            // Rows with nullptr press OK unchanged; calling an empty std::function would throw.
            if (R.Change) R.Change(F);
            F.btnOK->click();
        })) << R.Name;
        EXPECT_EQ(AInfo.Value.Brace.Style, R.NewStyle) << R.Name;
        EXPECT_EQ(AInfo.Value.Brace.Direction, R.NewDirection) << R.Name;
    }
}

TEST_F(ExtendAndBraceDialogsTest, PicturesOfThePalettePagesAndPreviews)
{
    // Every palette page as one sheet: the buttons' pictures in rows of 16, for looking at glyph by glyph.
    QWidget AHost;
    TNbx4PageControlCoreSymbol APalette({}, &AHost);
    for (int32_t G = 0; G < APalette.count(); ++G) {
        TNbx4ImageButtonGroup *AGroup = APalette.ButtonGroup(G);
        const int32_t N = AGroup->ButtonCount();
        // A cell is 34 pixels, a 32-pixel picture with a margin of 1 on each side. The row count
        // rounds up: 57 buttons give (57 + 15) / 16 = 4 rows, so the sheet is 544 by 136.
        QImage ASheet(16 * 34, ((N + 15) / 16) * 34, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it has to be filled before anything is
        // drawn.
        ASheet.fill(Qt::lightGray);
        QPainter P(&ASheet);
        int32_t AEmpty = 0;
        for (int32_t I = 0; I < N; ++I) {
            const QImage AImage = AGroup->ButtonImage(I);
            ASSERT_EQ(AImage.size(), QSize(32, 32));
            if (!Nbx4HasInk(AImage)) ++AEmpty;
            // Button 17, for example, lands in column 1 of row 1, at (35, 35).
            P.drawImage((I % 16) * 34 + 1, (I / 16) * 34 + 1, AImage);
        }
        P.end();
        // Single blank pictures are tolerated; a page with nothing but blanks fails.
        EXPECT_LT(AEmpty, N) << G;
        // The page number is padded to two digits, Palette_Group00.png to Palette_Group11.png, so
        // the files sort in page order. They go to the current directory.
        EXPECT_TRUE(ASheet.save(QDir::current().absoluteFilePath(QStringLiteral("Palette_Group%1.png").arg(G, 2, 10, QChar(u'0')))));
    }

    TNbx4FormEditAttachBrace B;
    B.SetHMIFromInfo(BraceInfo(absHuaKuoHao, abdRight));
    // The preview is already drawn once the record is loaded, before the form is shown.
    EXPECT_TRUE(Nbx4HasInk(B.imgPreview->Picture()));
    B.show();
    EXPECT_TRUE(B.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_EditAttachBrace.png"_qs)));

    TrecNbx4FormInfo_EditAttachments AExtend;
    AExtend.SetToDefaultForAddExtend();
    AExtend.Value.Extend.Initialize(char32_t(0xF0B0), 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
    TNbx4FormEditAttachExtend E;
    E.SetHMIFromInfo(AExtend);
    EXPECT_TRUE(Nbx4HasInk(E.imgPreview->Picture()));
    EXPECT_FALSE(E.PreviewTextRect().isEmpty());
    E.show();
    EXPECT_TRUE(E.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_EditAttachExtend.png"_qs)));
}

} // namespace ExtendAndBraceDialogsTest_cpp
