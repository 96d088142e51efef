// The special text dialog and its code picker on their real widgets, offscreen: the comma escape
// both ways, line breaks as "\n", the cut that keeps escapes and brace groups whole, the scales,
// the preview with and without its setting, the colour box, F1 through the picker; the picker's
// pages and its result. The picture test writes both dialogs as PNGs into the working folder.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.ColorBox.h"
#include "Nbx4.Form.EditAttachExtend.h"
#include "Nbx4.Form.EditAttachText.h"
#include "Nbx4.Form.GetABCTextOfAttachText.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"
#include "Nbx4RenderScore.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace EditAttachTextDialogTest_cpp {

namespace {

// Lets the tests press the real widgets of modal dialogs without a user. TextInfo builds a record,
// Drive installs a handler that acts on whichever dialog opens next, and the Execute... call under
// test then runs that handler in place of a modal loop and returns whether the dialog was
// accepted. Values seen inside a dialog travel out through captured locals, so they can be checked
// only after the Execute... call. Drive must therefore come before that call, and its handler
// stays installed until the next Drive or TearDown.
class EditAttachTextDialogTest : public Nbx4MeasuringTest
{
protected:
    // Texts of the message boxes in the order they appeared. The test framework builds a new
    // fixture object for each test, so the list starts empty without being cleared in SetUp.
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
        // Both handlers are installed through static functions and outlive the test body. They
        // hold references to the fixture and to the test's locals, so they are taken out before
        // those go away.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    // The special text dialog is driven by ADrive, a picker it opens by APick.
    void Drive(const std::function<void(TNbx4FormEditAttachText &)> &ADrive,
        const std::function<void(TFormNbx4GetABCTextOfAttachText &)> &APick = {})
    {
        // The two functions are copied into the handler because Drive returns before a dialog
        // opens. What they capture by reference is not copied, so a test's locals must live until
        // its Execute... call is over.
        TNbx4HMICommon::SetModalAnswerer([ADrive, APick](QDialog *AForm) {
            // The form is shown, not run modally, so a click in ADrive or APick sets the result
            // and control comes straight back here. If nothing closes the dialog, its current
            // result is handed back.
            AForm->show();
            if (auto *F = dynamic_cast<TNbx4FormEditAttachText *>(AForm))
                ADrive(*F);
            else if (auto *P = dynamic_cast<TFormNbx4GetABCTextOfAttachText *>(AForm)) {
                // A picker without an APick is shown and left alone. An empty ADrive has no such
                // guard, so Drive({}, ...) suits only tests that open the picker and no text
                // dialog.
                if (APick) APick(*P);
            }
            return AForm->result();
        });
    }
    // Takes the text in its stored form, with escapes such as \00044 already in place, and not as
    // a user would type it.
    static TrecNbx4FormInfo_EditAttachments TextInfo(const QString &AText_ABC)
    {
        TrecNbx4FormInfo_EditAttachments AInfo;
        AInfo.SetToDefaultForAddText();
        AInfo.Value.Text.SetABCTextFromEscapedText(AText_ABC);
        return AInfo;
    }
    // The text typed into the dialog and OK; the stored text.
    QString TypeAndStore(const QString &ATyped)
    {
        // The record starts with "x", which the typed text replaces, so a stored text that comes
        // back as "x" means the typing never reached the record.
        TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"x"_qs);
        Drive([ATyped](TNbx4FormEditAttachText &F) {
            F.btnedText->setText(ATyped);
            F.btnOK->click();
        });
        // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest return without a value
        // and so cannot be used in a function that returns a QString.
        EXPECT_TRUE(ExecuteEditAttachText(AInfo));
        return AInfo.Value.Text.Text_ABC;
    }
};

} // namespace

// Lengths are counted in UTF-16 units against a limit of 1000. Where the limit would fall inside
// an escape, a surrogate pair or, if asked for, a brace group, the cut moves back to the start of
// that unit.
TEST(AttachTextForms, TheCutKeepsEscapesAndOpenGroupsWhole)
{
    const QString A990(990, u'a');
    struct Row
    {
        const char *Name;
        QString Text;
        // False lets the cut fall inside braces: 995 letters plus the nine characters of
        // "{cnn:Am7}" then give the full 1000 and not 995.
        bool bKeepGroups;
        int32_t Length; // of the cut text
    };
    // Worked positions: "\x0034" after 995 letters would end at 1001, so it goes whole. "{cnn:C7}"
    // after 990 letters closes at 998, so it stays with two of the following letters. In the
    // nested row the inner group closes at 995 but the outer one only at 1004, so the cut goes
    // back to the outer brace at 990.
    const Row Rows[] = {
        {"fits", QString(998, u'a') + u"\\n"_qs, true, 1000},
        {"escape across the cut", QString(999, u'a') + u"\\nbb"_qs, true, 999},
        {"hex escape across the cut", QString(995, u'a') + u"\\x0034b"_qs, true, 995},
        {"closed group before the cut", A990 + u"{cnn:C7}bbbbb"_qs, true, 1000},
        {"group open at the cut", QString(995, u'a') + u"{cnn:Am7}"_qs, true, 995},
        {"nested groups open at the cut", A990 + u"{a{b}cccccccc}"_qs, true, 990},
        {"group open, groups not kept", QString(995, u'a') + u"{cnn:Am7}"_qs, false, 1000},
        {"surrogate pair across the cut", QString(999, u'a') + QString::fromUcs4(U"\U0001F600x"), true, 999},
    };
    for (const Row &R : Rows) {
        const QString ACut = Nbx4CutEscapedText(R.Text, 1000, R.bKeepGroups);
        EXPECT_EQ(ACut.size(), R.Length) << R.Name;
        // The length alone would not show that the right characters were kept. The cut text must
        // be an unchanged beginning of the input, with nothing added or replaced.
        EXPECT_TRUE(R.Text.startsWith(ACut)) << R.Name;
    }
}

TEST(AttachTextForms, CommasAndLineBreaksAreEscaped)
{
    // A comma outside braces becomes \00044, while a text whose commas all stand inside a group is
    // left as it is, since "{1=D,2/4}" needs its comma as typed.
    EXPECT_EQ(AttachText_EditTextToABC(u"渐强,渐弱"_qs), u"渐强\\00044渐弱"_qs);
    EXPECT_EQ(AttachText_EditTextToABC(u"{1=D,2/4}"_qs), u"{1=D,2/4}"_qs);
    EXPECT_EQ(AttachText_EditTextToABC(u","_qs), u"\\00044"_qs);
    // A separating comma escapes the commas inside groups too.
    EXPECT_EQ(AttachText_EditTextToABC(u"{1=D,2/4},x"_qs), u"{1=D\\000442/4}\\00044x"_qs);
    // "\r\n" counts as one break, and a lone "\r" or "\n" as one each, so the four letters end up
    // with three escapes between them. In the expected text each escape is two characters, a
    // backslash and an n.
    EXPECT_EQ(AttachText_EditTextToABC(u"a\r\nb\rc\nd"_qs), u"a\\nb\\nc\\nd"_qs);
    EXPECT_EQ(AttachText_ABCToEditText(u"渐强\\00044渐弱"_qs), u"渐强,渐弱"_qs);
}

// Repeats the conversions through the text edit and OK, which shows that the dialog applies them
// when it stores, and then opens a stored text to check the way back.
TEST_F(EditAttachTextDialogTest, TheCommaEscapeWorksBothWaysOnTheWidgets)
{
    EXPECT_EQ(TypeAndStore(u"渐强,渐弱"_qs), u"渐强\\00044渐弱"_qs);
    EXPECT_EQ(TypeAndStore(u"{1=D,2/4}"_qs), u"{1=D,2/4}"_qs);
    EXPECT_EQ(TypeAndStore(u","_qs), u"\\00044"_qs);
    // A pasted line break does not split the item's line.
    EXPECT_EQ(TypeAndStore(u"第一行\r\n第二行"_qs), u"第一行\\n第二行"_qs);
    // A text longer than the item keeps is cut before the group the cut would split.
    EXPECT_EQ(TypeAndStore(QString(995, u'a') + u"{cnn:Am7}"_qs), QString(995, u'a'));

    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"渐强\\00044渐弱"_qs);
    // The edit type chooses the window caption, here the one for changing an existing text.
    AInfo.EditType = setChange;
    QString AShown;
    QString ACaption;
    Drive([&](TNbx4FormEditAttachText &F) {
        AShown = F.btnedText->text();
        ACaption = F.windowTitle();
        // Closing by Cancel makes the Execute... call return false, so this part looks only at
        // what the dialog displayed on opening.
        F.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteEditAttachText(AInfo));
    EXPECT_EQ(AShown, u"渐强,渐弱"_qs);
    EXPECT_EQ(ACaption, u"修改特殊文字"_qs);
}

// Drives one dialog through stepping, a refused OK and an accepted OK. AStepped collects the state
// after each stage, because the widgets are gone once the Execute... call returns.
TEST_F(EditAttachTextDialogTest, ScalesStayAboveZeroAndTheCheckWantsTextAndNumbers)
{
    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"ff"_qs);
    QStringList AStepped;
    Drive([&](TNbx4FormEditAttachText &F) {
        F.ledScaleX->setText(u"0"_qs);
        F.ledScaleY->setText(u"0.12"_qs);
        // The first step takes 0.12 to 0.10 and the second leaves it there: a step stops at the
        // lower limit and does not go past it or down to zero.
        F.udScaleY->DownButton()->click();
        AStepped << F.ledScaleY->text();
        F.udScaleY->DownButton()->click();
        AStepped << F.ledScaleY->text();
        // The up/down buttons step without the check: a blank text does not stop them.
        F.btnedText->clear();
        F.udOffsetCoefX->UpButton()->click();
        AStepped << F.ledOffsetCoefX->text();
        F.btnOK->click();
        // A result of 0 is QDialog's Rejected, its value before any acceptance, so the OK on a
        // blank text has not accepted the dialog. The same dialog can then be corrected and
        // confirmed.
        AStepped << QString::number(F.result());
        F.btnedText->setText(u"ff"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    EXPECT_EQ(AStepped, (QStringList {u"0.10"_qs, u"0.10"_qs, u"0.05"_qs, u"0"_qs}));
    // OK was clicked twice but only the first click, with the blank text, raised a message. The 0
    // typed into ledScaleX raises none and is stored as 1.0.
    EXPECT_EQ(Messages, std::vector<QString> {u"存在非法数值！"_qs});
    EXPECT_FLOAT_EQ(AInfo.Value.Text.Transform.Sx, 1.0f);
    EXPECT_NEAR(AInfo.Value.Text.Transform.Sy, 0.1f, 1e-6f);
}

TEST_F(EditAttachTextDialogTest, WithoutTheSettingOffsetsDoNotMoveThePreview)
{
    // The form is built directly and never shown, so neither Drive nor an Execute... call is
    // involved. SetHMIFromInfo fills the widgets, and PreviewTextRect can be read at once after
    // each change.
    TNbx4FormEditAttachText F;
    F.SetHMIFromInfo(TextInfo(u"渐强"_qs));
    F.cbShowSetting->setChecked(false);
    const QRect AAtZero = F.PreviewTextRect();
    // Without this check the comparison below would also pass for two empty rectangles, that is,
    // with no text drawn at all.
    ASSERT_FALSE(AAtZero.isEmpty());
    F.ledOffsetCoefX->setText(u"3.00"_qs);
    F.ledOffsetCoefY->setText(u"-4.00"_qs);
    EXPECT_EQ(F.PreviewTextRect(), AAtZero);
    // The arrow buttons move the offset by 0.5.
    F.MoveOffset(true, 1, false);
    // The first argument chooses the axis (true for X), the second the direction, and the third a
    // finer step: -4.00 becomes -4.10 here, where the call above took 3.00 to 3.50.
    F.MoveOffset(false, -1, true);
    EXPECT_EQ(F.ledOffsetCoefX->text(), u"3.50"_qs);
    EXPECT_EQ(F.ledOffsetCoefY->text(), u"-4.10"_qs);
    // "放大" doubles the text.
    F.cbZoom->setChecked(false);
    // The rectangle taken at the start was measured with the zoom on, so the unzoomed width should
    // be half of it. The tolerance of 3 pixels leaves room for rounding.
    EXPECT_NEAR(F.PreviewTextRect().width() * 2, AAtZero.width(), 3);
}

// The special text dialog and its twin, the extension symbol dialog, set their previews up alike:
// with "辅助线" the symbol stands by its offset from the host note, drawn with the note and the
// note's other attached symbols; without it, alone at the centre whatever the host.
TEST_F(EditAttachTextDialogTest, BothTwinDialogsPreviewBesideTheHostAndItsOtherAttachments)
{
    // Four equal notes, of which one carries the chord name D as an attached text. The lines of
    // the score text are separated by "\r".
    const std::unique_ptr<TNbx4SimpleBuffer> B = Nbx4BuildScoreText(u"// score\r.Options\r.Title\r.Voice\r1 1 1 1 |\r"
        u".Words\r.Attachments\rText@1,1(0.00,-2.50) = AttachText1, {cnn:D}, {}, [U], $FF000000, True\r"_qs);
    int32_t AHostWith = -1, AHostWithout = -1; // two notes alike, one carrying the chord name
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        if (B->Basic_GetSymbol(i)->SymbolType() != sbstNote) continue;
        // The reference picks which of the two indices this note may fill, and only the first note
        // of each kind is kept. The two hosts then differ by the attachment and not by the note
        // itself.
        int32_t &AHost = B->GetAttachIndexArray(i).empty() ? AHostWithout : AHostWith;
        if (AHost < 0) AHost = i;
    }
    ASSERT_GE(AHostWith, 0);
    ASSERT_GE(AHostWithout, 0);

    using TMake = std::function<std::unique_ptr<TNbx4FormEditAttachText>(int32_t AHost, float AOffsetX)>;
    // Builds a filled text dialog for a host and an X offset. A host of -1 passes a null buffer
    // and so means no host. The forms receive a plain pointer into B, which is declared before
    // them and outlives them.
    const TMake AText = [&B](int32_t AHost, float AOffsetX) {
        auto F = std::make_unique<TNbx4FormEditAttachText>();
        F->SetHost(AHost >= 0 ? B.get() : nullptr, AHost);
        TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"渐强"_qs);
        AInfo.Value.Header.OffsetCoef = TGPPointF {AOffsetX, -3.0f};
        F->SetHMIFromInfo(AInfo);
        return F;
    };
    // The same steps for the extension dialog, which derives from the text dialog. It is returned
    // as a pointer to the base class, so the loop below can put both dialogs through the same
    // checks.
    const TMake AExtend = [&B](int32_t AHost, float AOffsetX) {
        auto F = std::make_unique<TNbx4FormEditAttachExtend>();
        F->SetHost(AHost >= 0 ? B.get() : nullptr, AHost);
        TrecNbx4FormInfo_EditAttachments AInfo;
        AInfo.SetToDefaultForAddExtend();
        AInfo.Value.Extend.Initialize(char32_t(0xF0B0), 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
        AInfo.Value.Header.OffsetCoef = TGPPointF {AOffsetX, -3.0f};
        F->SetHMIFromInfo(AInfo);
        return std::unique_ptr<TNbx4FormEditAttachText>(std::move(F));
    };
    // Counts the pixels darker than grey level 250, so a white background and nearly white edge
    // pixels add nothing. Only comparisons between counts matter, not the numbers themselves.
    const auto Ink = [](const TNbx4FormEditAttachText &F) {
        const QImage I = F.imgPreview->Picture().convertToFormat(QImage::Format_RGB32);
        int32_t N = 0;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x) N += qGray(I.pixel(x, y)) < 250;
        return N;
    };
    for (const auto &[AName, AMake] : {std::pair {"text", AText}, std::pair {"extension", AExtend}}) {
        SCOPED_TRACE(AName);
        // Three previews of the same symbol at the same offset: beside the note with the chord
        // name, beside the plain note, and with no host. Their ink must fall in that order, as
        // each lacks something the one before it draws.
        const auto AWith = AMake(AHostWith, 0.0f), AWithout = AMake(AHostWithout, 0.0f), ANone = AMake(-1, 0.0f);
        ASSERT_FALSE(AWith->PreviewTextRect().isEmpty());
        EXPECT_GT(Ink(*AWith), Ink(*AWithout)); // the chord name of the host
        EXPECT_GT(Ink(*AWithout), Ink(*ANone)); // the host note
        // Two digit widths further right, at the same height.
        const auto AMoved = AMake(AHostWith, 2.0f);
        EXPECT_GT(AMoved->PreviewTextRect().left(), AWith->PreviewTextRect().left() + 10);
        EXPECT_EQ(AMoved->PreviewTextRect().top(), AWith->PreviewTextRect().top());

        // With the setting off, the hostless dialog is the reference. The others must match it
        // exactly in place and in ink, including the one moved by 2.0, so neither host nor offset
        // has an effect any more.
        ANone->cbShowSetting->setChecked(false);
        for (TNbx4FormEditAttachText *F : {AWith.get(), AMoved.get()}) {
            F->cbShowSetting->setChecked(false);
            EXPECT_EQ(F->PreviewTextRect(), ANone->PreviewTextRect());
            EXPECT_EQ(Ink(*F), Ink(*ANone));
        }
    }
}

TEST_F(EditAttachTextDialogTest, AColourTheBoxDoesNotListStoresAutoAndTheMultiColourModeDisablesIt)
{
    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"ff"_qs);
    AInfo.Value.Text.bAutoColor = false;
    // A colour missing from the box leaves it with no selection, index -1. OK then stores "auto"
    // together with the foreground colour of the normal mode, and the original colour is lost.
    AInfo.Value.Text.Color = 0xFF123456u;
    int32_t AIndex = 0;
    Drive([&](TNbx4FormEditAttachText &F) {
        AIndex = F.ColorBox->currentIndex();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    EXPECT_EQ(AIndex, -1);
    EXPECT_TRUE(AInfo.Value.Text.bAutoColor);
    EXPECT_EQ(AInfo.Value.Text.Color, Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd());

    // The first run turned the same record to "auto", so a fixed colour is set again. In the
    // multi-colour mode the disabled box leaves red as it was, but the stored value is opaque:
    // 0x80FF0000 comes back as 0xFFFF0000.
    AInfo.Value.Text.bAutoColor = false;
    AInfo.Value.Text.Color = 0x80FF0000u;
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    bool bEnabled = true;
    Drive([&](TNbx4FormEditAttachText &F) {
        bEnabled = F.ColorBox->isEnabled();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    Nbx4Globals().RuntimeOptions.bHighlightedMode = false;
    EXPECT_FALSE(bEnabled);
    EXPECT_FALSE(AInfo.Value.Text.bAutoColor);
    EXPECT_EQ(AInfo.Value.Text.Color, 0xFFFF0000u);
}

TEST_F(EditAttachTextDialogTest, F1PutsThePickersCodeIntoTheText)
{
    TrecNbx4FormInfo_EditAttachments AInfo = TextInfo(u"ff"_qs);
    bool bTipsShown = true;
    Drive(
        [](TNbx4FormEditAttachText &F) {
            // F1 opens the picker from inside this key press, so the handler is entered a second
            // time, now for the picker. When keyClick returns, the picker is closed and its code
            // is already in the edit for OK to store.
            QTest::keyClick(F.btnedText, Qt::Key_F1);
            F.btnOK->click();
        },
        [&](TFormNbx4GetABCTextOfAttachText &P) {
            // isVisibleTo asks whether the group would show whenever the picker does, so it
            // reports the group's own hidden state. The tips are hidden when the text dialog opens
            // the picker and shown for external use.
            bTipsShown = P.gbTips->isVisibleTo(&P);
            P.pcPages->setCurrentIndex(1);
            // Item 4 of page 1 is "2/4 3/4", whose code {2/4,3/4} replaces "ff". Its comma stands
            // inside braces and is stored without an escape.
            P.rdgPages[1]->SetItemIndex(4);
            P.btnOK->click();
        });
    ASSERT_TRUE(ExecuteEditAttachText(AInfo));
    EXPECT_FALSE(bTipsShown);
    EXPECT_EQ(AInfo.Value.Text.Text_ABC, u"{2/4,3/4}"_qs);
}

TEST_F(EditAttachTextDialogTest, ThePickerShowsItsPagesAndReturnsTheEditedCode)
{
    const auto &APages = AttachTextCodePages();
    ASSERT_EQ(APages.size(), 10u);
    // Spot checks where the last or first number in the code is the item's own index, or a shape
    // number as in {nwc:#5gg,1}. An item inserted in the middle of such a page would shift them.
    EXPECT_EQ(APages[4].Items[13].second, u"{glh:13,20.0,1.,1}"_qs);
    EXPECT_EQ(APages[4].Items[16].second, u"{glh:16,20.0}"_qs);
    EXPECT_EQ(APages[5].Items[11].second, u"{bny:A,11}"_qs);
    EXPECT_EQ(APages[5].Items[12].second, u"{bny:045文字,12}"_qs);
    EXPECT_EQ(APages[6].Items[7].second, u"{nwc:#5gg,1}"_qs);
    EXPECT_EQ(APages[8].Items[9].second, u"{arc:12.5,9}"_qs);

    TrecNbx4FormInfo_GetABCTextOfAttachText AInfo;
    AInfo.SetToDefaultForExternalUsage();
    // Page 3 holds the chord names. The picker opens with the first item of that page already in
    // its edit, which is why {cnn:[o2]} is expected before anything is clicked.
    AInfo.InitPageIndex = 3;
    QString AShown;
    bool bTipsShown = false;
    bool bPreviewInk = false;
    Drive({}, [&](TFormNbx4GetABCTextOfAttachText &P) {
        AShown = P.ledFinalText->text();
        bTipsShown = P.gbTips->isVisibleTo(&P);
        bPreviewInk = Nbx4HasInk(P.imgPreview->Picture());
        // A typed line break becomes "\n".
        P.ledFinalText->setText(u"{cnn:[o2]}改\n行"_qs);
        P.btnOK->click();
    });
    ASSERT_TRUE(ExecuteGetABCTextOfAttachText(AInfo));
    EXPECT_EQ(AShown, u"{cnn:[o2]}"_qs);
    EXPECT_TRUE(bTipsShown);
    EXPECT_TRUE(bPreviewInk);
    EXPECT_EQ(AInfo.ABCText, u"{cnn:[o2]}改\\n行"_qs);
    // Both request fields are back at false and 0 after the run, so a caller that wants the
    // external form or a certain page must set them again before each call.
    EXPECT_FALSE(AInfo.bForExternalUsage);
    EXPECT_EQ(AInfo.InitPageIndex, 0);
}

TEST_F(EditAttachTextDialogTest, PicturesOfBothDialogs)
{
    TNbx4FormEditAttachText F;
    F.SetHMIFromInfo(TextInfo(u"{cnn:[frame0]#Am7} 渐强"_qs));
    F.show();
    // The images are not compared with anything. The test checks that the text has a place in the
    // preview and that both files could be written.
    ASSERT_FALSE(F.PreviewTextRect().isEmpty());
    EXPECT_TRUE(F.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_EditAttachText.png"_qs)));

    TFormNbx4GetABCTextOfAttachText P;
    TrecNbx4FormInfo_GetABCTextOfAttachText AInfo;
    AInfo.SetToDefaultForExternalUsage();
    AInfo.InitPageIndex = 3;
    P.SetHMIFromInfo(AInfo);
    P.show();
    EXPECT_TRUE(P.grab().toImage().save(QDir::current().absoluteFilePath(u"Dialog_GetABCTextOfAttachText.png"_qs)));
}

// Every page of the code picker with every item's caption and code, as the dialog shows them.
TEST_F(EditAttachTextDialogTest, ThePickersPagesHoldEveryItemWithItsCode)
{
    // One expected page. The tables are written out here and not taken from AttachTextCodePages,
    // so a change to the picker's items must be made in both places.
    struct TPage
    {
        const char16_t *Caption;
        int32_t Columns;
        std::vector<std::pair<QString, QString>> Items;
    };
    using P = std::vector<std::pair<QString, QString>>;
    const auto Q = [](const char16_t *AText) { return QString::fromUtf16(AText); };
    // The pages whose codes follow from the item's caption or index.
    P Phrases;
    for (const char16_t *C : {u"渐强", u"渐弱", u"渐快", u"渐慢", u"稍快", u"稍慢", u"原速", u"间奏略", u"(男)",
             u"(女)", u"(合)", u"(独)", u"男高", u"男低", u"女高", u"女低", u"领唱", u"伴唱", u"每分钟100拍"})
        Phrases.push_back({Q(C), Q(C)});
    P Lines;
    for (const char16_t *C : {u"直线", u"虚线", u"点线", u"波浪线", u"直线-带箭头", u"虚线-带箭头", u"波浪线-带箭头",
             u"直线-带单侧箭头", u"波浪线-带tr", u"波浪线-带圆圈", u"虚线房子-完整", u"虚线房子-左半边",
             u"虚线房子-右半边", u"实线房子-完整", u"实线房子-左半边", u"实线房子-右半边", u"无定次反复(眼镜)"}) {
        // The size before the push is the index of the new item, and it goes into the code as the
        // line's number. Items 13 and 14 carry two more arguments; item 15 already has the plain
        // form {glh:15,20.0}.
        const int32_t i = int32_t(Lines.size());
        Lines.push_back({Q(C),
            i == 13       ? u"{glh:13,20.0,1.,1}"_qs
                : i == 14 ? u"{glh:14,20.0,2.,2}"_qs
                          : u"{glh:%1,20.0}"_qs.arg(i)});
    }
    P Frames;
    for (const char16_t *C : {u"矩形", u"矩形-微圆角", u"矩形-小圆角", u"矩形-大圆角", u"椭圆", u"圆", u"矩形-虚线",
             u"矩形-微圆角-虚线", u"矩形-小圆角-虚线", u"矩形-大圆角-虚线", u"椭圆-虚线", u"圆-虚线", u"矩形-反白",
             u"矩形-微圆角-反白", u"矩形-小圆角-反白", u"矩形-大圆角-反白", u"椭圆-反白", u"圆-反白"}) {
        const int32_t i = int32_t(Frames.size());
        // The frames come in groups of six with the circle last, so indices 5, 11 and 17 take the
        // single letter A and the others the longer sample text.
        Frames.push_back({Q(C), i % 6 == 5 ? u"{bny:A,%1}"_qs.arg(i) : u"{bny:045文字,%1}"_qs.arg(i)});
    }
    P Circled;
    // Three shapes with four notes each give twelve items, the shape number being the last
    // argument. Item 7 is shape 1 with the fourth note: {nwc:#5gg,1}.
    for (int32_t Shape = 0; Shape < 3; ++Shape) {
        const QString AShape = Q(std::array {u"椭圆，", u"圆形，", u"括号，"}[size_t(Shape)]);
        const std::pair<const char16_t *, const char16_t *> Notes[]
            = {{u"中音5", u"5"}, {u"高音5", u"5g"}, {u"低音5", u"5d"}, {u"倍高音#5", u"#5gg"}};
        for (const auto &[C, N] : Notes) Circled.push_back({AShape + Q(C), u"{nwc:%1,%2}"_qs.arg(Q(N)).arg(Shape)});
    }
    // The code takes the list's size before the item is added, so the arcs are numbered 0 to 9 in
    // caption order.
    P Arcs;
    for (const char16_t *C : {u"圆顶尖头", u"圆顶尖头-箭头", u"圆顶尖头-圆点", u"圆顶尖头-箭头-圆点", u"圆顶尖头-横线",
             u"平顶尖头", u"平顶尖头-箭头", u"平顶尖头-圆点", u"平顶尖头-箭头-圆点", u"平顶尖头-横线"})
        Arcs.push_back({Q(C), u"{arc:12.5,%1}"_qs.arg(Arcs.size())});

    // The order must be that of the tabs, since pages are compared by position and the other tests
    // address them by index.
    const std::vector<TPage> Pages = {
        {u"常用短语", 3, Phrases},
        {u"转调变速", 3,
            P {{u"转1=D"_qs, u"转{1=D}"_qs}, {u"转1=bE (前3=后5)"_qs, u"转{1=bE} (前{3}=后{5})"_qs},
                {u"1=bB"_qs, u"{1=bB}"_qs}, {u"3/4"_qs, u"{3/4}"_qs}, {u"2/4 3/4"_qs, u"{2/4,3/4}"_qs},
                {u"1=D 2/4 3/4"_qs, u"{1=D,2/4,3/4}"_qs}, {u"1=D 或 E"_qs, u"{1=D} 或 {E}"_qs},
                {u"1=D 或 E 3/4"_qs, u"{1=D} 或 {E}  {3/4}"_qs},
                {u"1=D 或 E 3/4 4/4"_qs, u"{1=D} 或 {E}  {3/4,4/4}"_qs}, {u"每分钟60拍(4th)"_qs, u"{J=60}"_qs},
                {u"每分钟60拍(8th)"_qs, u"{J_=60}"_qs}, {u"每分钟60拍(4thDot)"_qs, u"{J.=60}"_qs}}},
        {u"倚音和弦", 2,
            P {{u"单个音符-中音b3,时值4分"_qs, u"{b3}"_qs}, {u"单个音符-高音2,时值4分附点"_qs, u"{2g.}"_qs},
                {u"单个音符-低音#6,时值8分"_qs, u"{#6d_}"_qs}, {u"单个音符-中音6,时值8分附点"_qs, u"{6_.}"_qs},
                {u"和弦-低音6中音1中音3"_qs, u"{[6d13]}"_qs}, {u"和弦-低音6中音3 (压扁)"_qs, u"{[6d3],SubStyleZip}"_qs},
                {u"和弦-低音6中音3 (缩小)"_qs, u"{[6d3],SubStyleSmallSize}"_qs},
                {u"和弦-低音6中音3 (普通)"_qs, u"{[6d3],SubStyleNormal}"_qs},
                {u"前倚音-中音3,时值16分"_qs, u"{qyy:3}"_qs}, {u"前倚音-低音7中音2,时值16分"_qs, u"{qyy:7d2}"_qs},
                {u"前倚音-中音3,时值8分"_qs, u"{qyy:3,true}"_qs},
                {u"前倚音-低音7中音2,时值8分"_qs, u"{qyy:7d2,true}"_qs}, {u"后倚音-中音3,时值16分"_qs, u"{hyy:3}"_qs},
                {u"后倚音-低音7中音2,时值16分"_qs, u"{hyy:7d2}"_qs}, {u"后倚音-中音3,时值8分"_qs, u"{hyy:3,true}"_qs},
                {u"后倚音-低音7中音2,时值8分"_qs, u"{hyy:7d2,true}"_qs}}},
        {u"和弦名称", 3,
            P {{u"带圈数字2"_qs, u"{cnn:[o2]}"_qs}, {u"带圈数字3m"_qs, u"{cnn:[o3]m}"_qs},
                {u"带圈数字5 (上标7)"_qs, u"{cnn:[o5][7]}"_qs}, {u"带圈数字5 (下标7)"_qs, u"{cnn:[o5][,7]}"_qs},
                {u"#Am7"_qs, u"{cnn:#Am7}"_qs}, {u"#Am7 (带框)"_qs, u"{cnn:[frame0]#Am7}"_qs},
                {u"bBm (带框)"_qs, u"{cnn:[frame1]bBm}"_qs}, {u"Bb7 (带框)"_qs, u"{cnn:[frame2]Bb7}"_qs},
                {u"bB7 (标准效果,上标)"_qs, u"{cnn:bB[7]}"_qs}, {u"B#7 (标准效果,下标)"_qs, u"{cnn:B#[,7]}"_qs},
                {u"Cm7--5(标准效果)"_qs, u"{cnn:C[-5,m7]}"_qs}, {u"V7"_qs, u"{cnn:V7}"_qs},
                {u"IV7(上标)"_qs, u"{cnn:[R4][7]}"_qs}, {u"III7(下标)"_qs, u"{cnn:[R3][,7]}"_qs},
                {u"IV46(上下标)"_qs, u"{cnn:[R4][6,4]}"_qs}}},
        {u"通用线条", 3, Lines},
        {u"带框文字", 3, Frames},
        {u"圆圈音符", 3, Circled},
        {u"图形", 3,
            P {{u"矩形-实线"_qs, u"{rct:12.5,4.5,false}"_qs}, {u"矩形-虚线"_qs, u"{rct:12.5,4.5,true}"_qs},
                {u"矩形-填充"_qs, u"{rct:12.5,4.5,false,true}"_qs}, {u"椭圆-实线"_qs, u"{els:8.5,4.5,false}"_qs},
                {u"椭圆-虚线"_qs, u"{els:8.5,4.5,true}"_qs}, {u"椭圆-填充"_qs, u"{els:8.5,4.5,false,true}"_qs},
                {u"微圆角矩形-实线"_qs, u"{bny:{14.5,4.8},1}"_qs}, {u"微圆角矩形-虚线"_qs, u"{bny:{14.5,4.8},7}"_qs},
                {u"微圆角矩形-填充"_qs, u"{bny:{14.5,4.8},13}"_qs}, {u"小圆角矩形-实线"_qs, u"{bny:{14.5,4.8},2}"_qs},
                {u"小圆角矩形-虚线"_qs, u"{bny:{14.5,4.8},8}"_qs}, {u"小圆角矩形-填充"_qs, u"{bny:{14.5,4.8},14}"_qs},
                {u"大圆角矩形-实线"_qs, u"{bny:{14.5,4.8},3}"_qs}, {u"大圆角矩形-虚线"_qs, u"{bny:{14.5,4.8},9}"_qs},
                {u"大圆角矩形-填充"_qs, u"{bny:{14.5,4.8},15}"_qs}}},
        {u"弧线", 2, Arcs},
        {u"其他", 2,
            P {{u"多行文字-左对齐"_qs, u"第一行\\n还有第二行"_qs}, {u"多行文字-右对齐"_qs, u"{第一行\\n还有第二行}"_qs},
                {u"分散对齐文字-单行"_qs, u"{sct:32.5,分散对齐的文字}"_qs},
                {u"分散对齐文字-多行"_qs, u"{sct:32.5,分散对齐第一行;哈哈还有分散对齐第二行文字}"_qs},
                {u"横线"_qs, u"{slh:12.5}"_qs}, {u"竖线"_qs, u"{slv:6.5}"_qs}, {u"横波浪线"_qs, u"{wlh:12.5}"_qs},
                {u"竖波浪线"_qs, u"{wlv:12.5}"_qs}, {u"长休止"_qs, u"{ims:0,20,4}"_qs},
                {u"间隔"_qs, u"Text1{gap:3.2}Text2"_qs}, {u"Unicode"_qs, u"\\x0034\\x0043"_qs}}},
    };

    // What the dialog shows: each page's tab, columns and items, and the code each item puts in the edit.
    struct TShownPage
    {
        QString Caption;
        int32_t Columns = 0;
        P Items;
    };
    std::vector<TShownPage> AShown;
    TrecNbx4FormInfo_GetABCTextOfAttachText AInfo;
    AInfo.SetToDefaultForExternalUsage();
    Drive({}, [&](TFormNbx4GetABCTextOfAttachText &F) {
        // Selecting an item is what writes its code into the edit, so each item is selected in
        // turn and the edit read right after. rdgPages runs parallel to the tabs, one radio group
        // to a page.
        for (int32_t p = 0; p < F.pcPages->count(); ++p) {
            F.pcPages->setCurrentIndex(p);
            TRkRadioGroup *G = F.rdgPages[size_t(p)];
            TShownPage S {F.pcPages->tabText(p), G->GetColumns(), {}};
            for (int32_t i = 0; i < G->GetCount(); ++i) {
                G->SetItemIndex(i);
                S.Items.push_back({G->GetItems()[i], F.ledFinalText->text()});
            }
            AShown.push_back(S);
        }
        F.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteGetABCTextOfAttachText(AInfo));
    // These sizes are asserted, not just expected, because the loops below index all three lists
    // with the same numbers and would run past the end of a shorter one.
    ASSERT_EQ(AShown.size(), Pages.size());
    ASSERT_EQ(AttachTextCodePages().size(), Pages.size());
    for (size_t p = 0; p < Pages.size(); ++p) {
        SCOPED_TRACE(QString::fromUtf16(Pages[p].Caption).toStdString());
        // In Qt captions "&" marks a shortcut letter and is not part of the wording, so it is
        // removed before comparing. The removal changes AShown itself, which is therefore not
        // const.
        EXPECT_EQ(AShown[p].Caption.remove(u'&'), QString::fromUtf16(Pages[p].Caption));
        EXPECT_EQ(AShown[p].Columns, Pages[p].Columns);
        ASSERT_EQ(AShown[p].Items.size(), Pages[p].Items.size());
        for (size_t i = 0; i < Pages[p].Items.size(); ++i) {
            SCOPED_TRACE(Pages[p].Items[i].first.toStdString());
            EXPECT_EQ(AShown[p].Items[i].first.remove(u'&'), Pages[p].Items[i].first);
            EXPECT_EQ(AShown[p].Items[i].second, Pages[p].Items[i].second);
            // Checks the picker's table directly as well, so a mismatch tells whether the table or
            // the way the dialog shows it is at odds with the expected page.
            EXPECT_EQ(AttachTextCodePages()[p].Items[i], Pages[p].Items[i]);
        }
    }
}

} // namespace EditAttachTextDialogTest_cpp
