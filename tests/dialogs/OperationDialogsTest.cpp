// The nine operation dialogs (measure marks, tuplets, general lines, beam grouping, the pitch
// picker, duration zoom, bar numbers, lyric lock, zither glissando) built for real and driven
// offscreen through their widgets: what they show for a record, what OK gives back, and the
// pictures of their previews.

#include "MyUtils.RadioGroup.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.AddBarNumber.h"
#include "Nbx4.Form.AddGeneralLineSymbol.h"
#include "Nbx4.Form.AddGuZhengHuaZhiSymbol.h"
#include "Nbx4.Form.AddInsideMeasureSymbol.h"
#include "Nbx4.Form.AddTupletArc.h"
#include "Nbx4.Form.SelectLyricLockMode.h"
#include "Nbx4.Form.SelectPitches.h"
#include "Nbx4.Form.SetUnderlineGroup.h"
#include "Nbx4.Form.ZoomDuration.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachBranch.Data.h"
#include "Nbx4.Symbol.AttachBranch.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.HMI.ValueLabel.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace OperationDialogsTest_cpp {

namespace {

// Most tests share one path: a record goes into an Execute function, a lambda registered
// beforehand with Nbx4DriveModalForms works the opened dialog, and the record is compared
// afterwards. Some checks skip this and call a form's static text functions or build the form
// directly, so no modal dialog has to be closed. Message boxes are answered with OK and their
// texts gathered in Messages, so a dialog that complains does not block the run. Both answerers
// are static and have to be cleared before the next test.
class OperationDialogsTest : public Nbx4MeasuringTest
{
protected:
    // googletest builds a new fixture object for each test, so the list starts empty and a test
    // can compare its whole content.
    QStringList Messages;

    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        // This lambda holds the fixture's this pointer; left in place, it would write to a
        // destroyed object when a later message box is answered.
        TRkMyUtilsWindows::SetMessageBoxAnswerer(nullptr);
        Nbx4MeasuringTest::TearDown();
    }
};

// The ink's bounding box in the picture (empty without ink).
QRect InkBounds(const QImage &APicture)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    QRect R;
    // A pixel is ink unless it is opaque white, so a transparent one counts as ink too. Uniting
    // the null rectangle with the first such pixel gives that pixel, and the box grows from there.
    for (int y = 0; y < I.height(); ++y)
        for (int x = 0; x < I.width(); ++x)
            if (I.pixel(x, y) != 0xFFFFFFFFu) R |= QRect(x, y, 1, 1);
    return R;
}

// Ink inside the picture, touching none of its borders; the picture is saved for looking at.
void ExpectInkInsideAndSave(TRkImage *AImage, const QString &AName)
{
    SCOPED_TRACE(AName.toStdString());
    // Saved before the checks, so the picture can be looked at when they fail.
    EXPECT_TRUE(AImage->Picture().save(QDir::current().absoluteFilePath(AName)));
    const QRect R = InkBounds(AImage->Picture());
    // In a helper, ASSERT leaves the helper and not the calling test; it spares the border checks
    // below an empty rectangle.
    ASSERT_FALSE(R.isEmpty());
    EXPECT_GT(R.left(), 0);
    EXPECT_GT(R.top(), 0);
    // QRect::right() is the last column inside the box: in a picture 100 wide the border column is
    // 99, so ink may reach 98 at most.
    EXPECT_LT(R.right(), AImage->Picture().width() - 1);
    EXPECT_LT(R.bottom(), AImage->Picture().height() - 1);
}

// The defaults give a plain note in octave 0: Pitch(5) is a 5 without an accidental.
TrecNbx4Pitch Pitch(int32_t ADigit, int32_t AOctave = 0, TNbx4Accidental AAccidental = ssNone)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), AAccidental);
    return P;
}

// The editor's note keys as the picker asks them: the digit row in octave 0, Q..U one lower.
class TKeyedMainWindow : public TNbx4FakeMainWindow
{
public:
    bool GetPitchFromKey(int32_t AKey, uint8_t AShift, TrecNbx4Pitch &APitch) const override
    {
        // Any modifier is refused. The key test still expects Shift+E to give a sharp, so the
        // picker has to ask for the bare key and add the accidental itself.
        if (AShift != 0) return false;
        if (AKey >= '1' && AKey <= '7') {
            APitch = Pitch(AKey - '0');
            return true;
        }
        // A rest is reported as a known key; dropping it is left to the picker.
        if (AKey == '0') {
            APitch.Initialize_ToRest();
            return true;
        }
        const QString ARow = QStringLiteral("QWERTYU");
        if (ARow.contains(QChar(AKey))) {
            // The place in the row plus one is the digit: E is at 2, which gives digit 3 in octave
            // -1.
            APitch = Pitch(int32_t(ARow.indexOf(QChar(AKey))) + 1, -1);
            return true;
        }
        return false;
    }
};

} // namespace

TEST_F(OperationDialogsTest, InsideMeasureSymbolTakesItsCountFromTheText)
{
    // A new record, without SetToDefault, already shows type 0 and count 4, and OK writes the
    // count into AText.
    TrecNbx4FormInfo_AddInsideMeasureSymbol AInfo;
    Nbx4DriveModalForms<TNbx4FormAddInsideMeasureSymbol>([](TNbx4FormAddInsideMeasureSymbol &F) {
        EXPECT_EQ(F.windowTitle(), u"转换成小节内部符号"_qs);
        EXPECT_EQ(F.rdgType->GetItemIndex(), 0);
        EXPECT_EQ(F.speCount->value(), 4);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddInsideMeasureSymbol(AInfo));
    EXPECT_EQ(AInfo.AText, u"4"_qs);
    EXPECT_EQ(AInfo.ToABCText(), u"{ims:0,20.0,4}"_qs);

    // What the dialog cannot show (a type it does not know, a count that is no number) comes back
    // as it was on OK; a count changed by the user is taken.
    for (const bool bChangeCount : {false, true}) {
        // Set again in each pass, because the OK of the pass before has written to the record.
        AInfo.AType = 7;
        AInfo.AText = u"x"_qs;
        Nbx4DriveModalForms<TNbx4FormAddInsideMeasureSymbol>([bChangeCount](TNbx4FormAddInsideMeasureSymbol &F) {
            // An unknown type leaves no radio item chosen, and the text x leaves the spin box at
            // 4. OK must tell this 4 from one the user entered: untouched, x comes back; changed
            // to 5, 5 is written while type 7 stays.
            EXPECT_EQ(F.rdgType->GetItemIndex(), -1);
            EXPECT_EQ(F.speCount->value(), 4);
            if (bChangeCount) F.speCount->setValue(5);
            F.btnOK->click();
        });
        ASSERT_TRUE(ExecuteAddInsideMeasureSymbol(AInfo));
        EXPECT_EQ(AInfo.AType, 7);
        EXPECT_EQ(AInfo.AText, bChangeCount ? u"5"_qs : u"x"_qs);
    }

    // A measure repeat of 12; Escape keeps the record.
    AInfo.AType = 2;
    AInfo.AText = u"12"_qs;
    Nbx4DriveModalForms<TNbx4FormAddInsideMeasureSymbol>([](TNbx4FormAddInsideMeasureSymbol &F) {
        EXPECT_EQ(F.rdgType->GetItemIndex(), 2);
        EXPECT_EQ(F.speCount->value(), 12);
        F.speCount->setValue(3);
        QTest::keyClick(&F, Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteAddInsideMeasureSymbol(AInfo));
    EXPECT_EQ(AInfo.AText, u"12"_qs);
}

// The notes of the inside-measure and bar-number dialogs show whole: every line of the first inside
// its frame, the second as two sentences with no punctuation mark on a line of its own.
TEST_F(OperationDialogsTest, TheNotesOfTheInsideMeasureAndBarNumberDialogsShowWhole)
{
    // Built directly and not run through Execute, so no driver is needed to close it.
    TNbx4FormAddInsideMeasureSymbol AInside(nullptr);
    const QStringList AInsideCut = Nbx4ClippedLabels(&AInside);
    EXPECT_TRUE(AInsideCut.isEmpty()) << AInsideCut.join(u'\n').toStdString();
    const QLabel *ANote = AInside.findChild<QLabel *>(u"lblNote"_qs);
    ASSERT_NE(ANote, nullptr);
    EXPECT_TRUE(AInside.gbNote->rect().contains(ANote->geometry()))
        << ANote->geometry().y() << " " << ANote->geometry().height() << " in " << AInside.gbNote->height();
    // The button has to lie inside the dialog and below the note's frame; a note grown too tall
    // would break one of the two.
    EXPECT_TRUE(AInside.rect().contains(AInside.btnOK->geometry()));
    EXPECT_GT(AInside.btnOK->y(), AInside.gbNote->geometry().bottom());

    TNbx4FormAddBarNumber ABarNumber(nullptr);
    const QStringList ABarNumberCut = Nbx4ClippedLabels(&ABarNumber);
    EXPECT_TRUE(ABarNumberCut.isEmpty()) << ABarNumberCut.join(u'\n').toStdString();
    ANote = ABarNumber.findChild<QLabel *>(u"lblNote"_qs);
    ASSERT_NE(ANote, nullptr);
    EXPECT_EQ(ANote->text(), u"1. 本操作针对选区所在的行。\n\n2. 将会首先删除已有的小节序号。"_qs);
}

TEST_F(OperationDialogsTest, TupletShowsItsTotalValue)
{
    struct TCase
    {
        int32_t Underlines, Number;
        const char *Total;
    };
    // The total is the length of one note times a count of notes. A note without underlines is 1
    // and each underline halves it; the count is the largest power of two not above the tuplet
    // number, but 16 for 32. So 3 with one underline gives 0.5 * 2 = 1.00, 15 with three gives
    // 0.125 * 8 = 1.00, and 32 with one gives 0.5 * 16 = 8.00.
    for (const TCase &C : {TCase {1, 3, "1.00"}, TCase {2, 5, "1.00"}, TCase {1, 32, "8.00"}, TCase {0, 2, "2.00"},
             TCase {0, 7, "4.00"}, TCase {3, 15, "1.00"}, TCase {4, 16, "1.00"}}) {
        SCOPED_TRACE(C.Number);
        TrecNbx4FormInfo_AddTupletArc AInfo;
        AInfo.ABCText = u"1_2_3_"_qs;
        Nbx4DriveModalForms<TNbx4FormAddTupletArc>([&C](TNbx4FormAddTupletArc &F) {
            EXPECT_EQ(F.windowTitle(), u"设置多连音"_qs);
            F.speUnderlineCount->setValue(C.Underlines);
            F.speTupletNumber->setValue(C.Number);
            EXPECT_EQ(F.lblTotalValue->text(), QString::fromLatin1(C.Total));
            EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
            // Return takes the place of a click on OK here and must be accepted too.
            QTest::keyClick(&F, Qt::Key_Return);
        });
        ASSERT_TRUE(ExecuteAddTupletArc(AInfo));
        EXPECT_EQ(AInfo.UnderlineCount, C.Underlines);
        EXPECT_EQ(AInfo.TupletNumber, C.Number);
    }
}

TEST_F(OperationDialogsTest, GeneralLineKindsLengthAngleAndText)
{
    TrecNbx4FormInfo_AddGeneralLineSymbol AInfo;
    AInfo.SetToDefault();
    // The start value lies 1.0 above the floor of 5.0, which the three steps down then reach.
    AInfo.ALength = 6.0f;
    Nbx4DriveModalForms<TNbx4FormAddGeneralLineSymbol>([](TNbx4FormAddGeneralLineSymbol &F) {
        EXPECT_EQ(F.windowTitle(), u"添加通用线条符号"_qs);
        EXPECT_EQ(F.rdgType->GetCount(), 17);
        EXPECT_EQ(F.edtLength->text(), u"6.0"_qs);
        EXPECT_EQ(F.edtAngle->text(), u"0"_qs);
        EXPECT_FALSE(F.gbText->isEnabled());
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        // Kind 3 keeps the text group disabled; the length stepped down stops at 5.0.
        F.rdgType->SetItemIndex(2);
        EXPECT_FALSE(F.gbText->isEnabled());
        // Set by code, the text goes in although the group is disabled; OK still has to leave
        // AText empty.
        F.cbbText->setEditText(u"rit."_qs);
        for (int i = 0; i < 3; ++i) F.udLength->DownButton()->click();
        EXPECT_EQ(F.edtLength->text(), u"5.0"_qs);
        // The angle menu writes its angle; the up-down steps by 5.
        F.pmAngles->actions().at(12)->trigger();
        EXPECT_EQ(F.edtAngle->text(), u"60"_qs);
        F.udAngle->UpButton()->click();
        EXPECT_EQ(F.edtAngle->text(), u"65"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddGeneralLineSymbol(AInfo));
    EXPECT_EQ(AInfo.AType, gltDottedLine);
    EXPECT_FLOAT_EQ(AInfo.ALength, 5.0f);
    EXPECT_FLOAT_EQ(AInfo.ARotateAngle, 65.0f);
    EXPECT_TRUE(AInfo.AText.isEmpty()); // the disabled text group gives nothing
    // The text carries kind and length; the angle of 65 is not part of it and travels in the
    // transform of the attached text, checked further down.
    EXPECT_EQ(AInfo.ToABCText(), u"{glh:2,5.0}"_qs);

    // A volta bracket with its text at the end; the attached text is turned by the angle.
    Nbx4DriveModalForms<TNbx4FormAddGeneralLineSymbol>([](TNbx4FormAddGeneralLineSymbol &F) {
        // The angle is not touched in this run: it is still 65 from the run before, as the same
        // record is passed in again.
        F.rdgType->SetItemIndex(10);
        EXPECT_TRUE(F.gbText->isEnabled());
        F.cbbText->setEditText(u"1."_qs);
        F.rdgTextPos->SetItemIndex(4);
        F.edtLength->setText(u"30"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddGeneralLineSymbol(AInfo));
    // Kind 10, length 30.0, text and text place 4, in that order; with the text group disabled the
    // last two were left out.
    EXPECT_EQ(AInfo.ToABCText(), u"{glh:10,30.0,1.,4}"_qs);
    const TrecNbx4SymbolAttachText ARec = AInfo.ToRecNbx4SymbolAttachText();
    EXPECT_EQ(ARec.FontUsage, fuAttachText1);
    EXPECT_EQ(ARec.Text_ABC, AInfo.ToABCText());
    EXPECT_FLOAT_EQ(ARec.Transform.ToOther().RotateAngle, 65.0f);

    // A length that is no number refuses OK with the message and keeps the dialog open.
    Nbx4DriveModalForms<TNbx4FormAddGeneralLineSymbol>([](TNbx4FormAddGeneralLineSymbol &F) {
        F.edtLength->setText(u"abc"_qs);
        // Had OK closed the dialog, isVisible() would fail; since it stays open, the lambda must
        // cancel it or Execute would not return.
        F.btnOK->click();
        EXPECT_TRUE(F.isVisible());
        F.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteAddGeneralLineSymbol(AInfo));
    // Messages spans the whole test, so this also shows that the two accepted runs raised no
    // message.
    EXPECT_EQ(Messages, QStringList {u"存在非法数值！"_qs});
}

// A kind or text place the dialog cannot show comes back unchanged on OK, with its text.
TEST_F(OperationDialogsTest, GeneralLineKeepsAKindItCannotShow)
{
    TrecNbx4FormInfo_AddGeneralLineSymbol AInfo;
    AInfo.SetToDefault();
    // Casts force in values the dialog has no item for. OK has to bring them back instead of the
    // -1 of the radio group without a choice.
    AInfo.AType = TNbx4GeneralLineType(40);
    AInfo.ATextPos = TNbx4FangZiTextPos(9);
    AInfo.AText = u"1."_qs;
    AInfo.ALength = 12.0f;
    Nbx4DriveModalForms<TNbx4FormAddGeneralLineSymbol>([](TNbx4FormAddGeneralLineSymbol &F) {
        EXPECT_EQ(F.rdgType->GetItemIndex(), -1);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddGeneralLineSymbol(AInfo));
    EXPECT_EQ(int(AInfo.AType), 40);
    EXPECT_EQ(int(AInfo.ATextPos), 9);
    EXPECT_EQ(AInfo.AText, u"1."_qs);
    EXPECT_FLOAT_EQ(AInfo.ALength, 12.0f);

    // A kind chosen is taken, and a text place the dialog knows.
    AInfo.AType = gltDashedFangZi_Full;
    // Now both values have an item. The text of the first part is not set again, so it also has to
    // pass through this run.
    AInfo.ATextPos = fztpMiddle;
    Nbx4DriveModalForms<TNbx4FormAddGeneralLineSymbol>([](TNbx4FormAddGeneralLineSymbol &F) {
        EXPECT_EQ(F.rdgType->GetItemIndex(), int32_t(gltDashedFangZi_Full));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddGeneralLineSymbol(AInfo));
    EXPECT_EQ(AInfo.AType, gltDashedFangZi_Full);
    EXPECT_EQ(AInfo.AText, u"1."_qs);
    EXPECT_EQ(AInfo.ATextPos, fztpMiddle);
}

TEST_F(OperationDialogsTest, BeamGroupingFindsItsEntry)
{
    struct TCase
    {
        std::vector<int32_t> Group;
        int32_t Entry;
    };
    for (const TCase &C : {TCase {{2, 2, 2, 2, 2, 2}, 1}, TCase {{1, 3}, -1}, TCase {{2, 2, 3}, 13}}) {
        TrecNbx4FormInfo_SetUnderlineGroup AInfo;
        AInfo.AUnderlineGroup = C.Group;
        Nbx4DriveModalForms<TFormNbx4SetUnderlineGroup>([&C](TFormNbx4SetUnderlineGroup &F) {
            EXPECT_EQ(F.windowTitle(), u"设置特殊拍子的减时线连接"_qs);
            EXPECT_EQ(F.rdgPattern->GetItemIndex(), C.Entry);
            // Without an entry there is no pattern, and the preview stays blank.
            EXPECT_EQ(Nbx4HasInk(F.imgPreview->Picture()), C.Entry >= 0);
            F.btnOK->click();
        });
        ASSERT_TRUE(ExecuteSetUnderlineGroup(AInfo));
        // No entry gives back an empty array; an entry its pattern.
        EXPECT_EQ(AInfo.AUnderlineGroup, GetUnderlineGroupPattern(C.Entry));
    }
    // The preview's beams: entry 4 (3+2) ends the groups after the second eighth and the second
    // sixteenth.
    EXPECT_EQ(TFormNbx4SetUnderlineGroup::PreviewABCText(4),
        u"| X_{C:2.0,All,Connect}X_{C:2.0,All,Connect}X_{C:2.0,All,Unconnect}X_{C:2.0,All,Connect}"
        u"X__{C:2.0,All,Connect}X__{C:2.0,All,Unconnect}X__{C:2.0,All,Connect}X__{C:2.0,All,Connect}"
        u"X__{C:2.0,All,Connect}X__{C:2.0,All,Connect} |"_qs);
    // The string above reads in eighths: three eighths fill the 3, the fourth with two sixteenths
    // fills the 2, and the last four sixteenths begin the next 3. 255 is the number for no entry
    // and yields no text.
    EXPECT_TRUE(TFormNbx4SetUnderlineGroup::PreviewABCText(255).isEmpty());
}

TEST_F(OperationDialogsTest, PitchPickerCaptionsByMode)
{
    struct TCase
    {
        TSelectPitchesMode Mode;
        const char16_t *Caption;
    };
    // The unknown mode 7 falls back to the caption of the normal one.
    for (const TCase &C : {TCase {spmNormal, u"选择音符"}, TCase {spmLeftGrace, u"设置前倚音"},
             TCase {spmRightGrace, u"设置后倚音"}, TCase {spmChord, u"设置和弦音"},
             TCase {TSelectPitchesMode(7), u"选择音符"}}) {
        TrecNbx4FormInfo_SelectPitches AInfo;
        AInfo.Mode = C.Mode;
        Nbx4DriveModalForms<TNbx4FormSelectPitches>([&C](TNbx4FormSelectPitches &F) {
            EXPECT_EQ(F.windowTitle(), QString::fromUtf16(C.Caption));
            F.btnCancel->click();
        });
        EXPECT_FALSE(ExecuteSelectPitches(AInfo));
    }
}

TEST_F(OperationDialogsTest, PitchPickerButtonsKeysAndChordPreview)
{
    // With same pitches disallowed, repeated chord notes are folded into one; the preview and OK
    // both depend on this setting.
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = false;
    TrecNbx4FormInfo_SelectPitches AInfo;
    AInfo.Mode = spmChord;
    AInfo.MainPitch = Pitch(5);
    // 1 and 1 again show a single 1, the chord OK would write; OK with nothing picked gives the
    // main pitch alone.
    Nbx4DriveModalForms<TNbx4FormSelectPitches>([](TNbx4FormSelectPitches &F) {
        ASSERT_NE(F.NoteButton(1, 0), nullptr);
        // Digits run to 7 and octave 3 has no button; the lookup answers with null, so a caller
        // has to check before clicking.
        EXPECT_EQ(F.NoteButton(8, 0), nullptr);
        EXPECT_EQ(F.NoteButton(1, 3), nullptr);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture())); // the main pitch alone
        QTest::mouseClick(F.NoteButton(1, 0), Qt::LeftButton);
        QTest::mouseClick(F.NoteButton(1, 0), Qt::LeftButton);
        // The picker keeps both clicks. Folding happens when the text or the result is made, which
        // is why the list has two entries and the preview one.
        EXPECT_EQ(F.NewPitches().size(), 2u);
        TrecNbx4FormInfo_SelectPitches AShown;
        AShown.Mode = spmChord;
        AShown.MainPitch = Pitch(5);
        AShown.NewPitches = F.NewPitches();
        EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AShown), Pitches_ToABCText({Pitch(1)}));
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        F.btnClear->click();
        EXPECT_TRUE(F.NewPitches().empty());
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteSelectPitches(AInfo));
    ASSERT_EQ(AInfo.NewPitches.size(), 1u);
    // The 5 comes from MainPitch, as the cleared list is empty; it is not added when something has
    // been picked.
    EXPECT_EQ(AInfo.NewPitches.front().ToABCText(), Pitch(5).ToABCText());

    // Shift sharpens and Ctrl flattens a click; the editor's note keys add their pitch the same
    // way, a rest key adds nothing; Backspace clears; Enter is OK.
    TKeyedMainWindow AKeys;
    Nbx4Globals().Services.MainWindow = &AKeys;
    AInfo.SetToDefault();
    AInfo.Mode = spmNormal;
    Nbx4DriveModalForms<TNbx4FormSelectPitches>([](TNbx4FormSelectPitches &F) {
        QTest::keyClick(&F, Qt::Key_3);
        QTest::keyClick(&F, Qt::Key_Backspace);
        EXPECT_TRUE(F.NewPitches().empty());
        QTest::mouseClick(F.NoteButton(2, 2), Qt::LeftButton, Qt::ShiftModifier);
        QTest::mouseClick(F.NoteButton(7, -2), Qt::LeftButton, Qt::ControlModifier);
        // Shift and Ctrl together cancel out: the expected note is a plain 4.
        QTest::mouseClick(F.NoteButton(4, 1), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(&F, Qt::Key_E, Qt::ShiftModifier);
        QTest::keyClick(&F, Qt::Key_0);
        QTest::keyClick(&F, Qt::Key_5, Qt::ControlModifier);
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteSelectPitches(AInfo));
    Nbx4Globals().Services.MainWindow = nullptr;
    // Six entries after the Backspace give five pitches, since the rest adds none. E is the third
    // key of the Q row, so Shift+E is a sharp 3 in octave -1.
    const TNbx4PitchArray AExpected = {Pitch(2, 2, ssSharp), Pitch(7, -2, ssFlat), Pitch(4, 1), Pitch(3, -1, ssSharp),
        Pitch(5, 0, ssFlat)};
    ASSERT_EQ(AInfo.NewPitches.size(), AExpected.size());
    for (size_t i = 0; i < AExpected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AInfo.NewPitches[i].Digit, AExpected[i].Digit);
        EXPECT_EQ(AInfo.NewPitches[i].Octave, AExpected[i].Octave);
        EXPECT_EQ(AInfo.NewPitches[i].Accidental, AExpected[i].Accidental);
    }
}

TEST_F(OperationDialogsTest, PitchPickerPreviewsByMode)
{
    TrecNbx4FormInfo_SelectPitches AInfo;
    AInfo.MainPitch = Pitch(5);
    AInfo.NewPitches = {Pitch(1), Pitch(3)};
    AInfo.Mode = spmNormal;
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AInfo), Pitches_ToABCText_WithAWCoef(AInfo.NewPitches, 2.0f));
    EXPECT_TRUE(TNbx4FormSelectPitches::PreviewABCText(AInfo).contains(u"{C:2.000}"_qs));
    AInfo.Mode = spmLeftGrace;
    // Left grace notes stand in braces before the main pitch 5. Right grace notes have a text of
    // their own, taken from PreviewRightGraceText.
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AInfo), u"{13}5"_qs);
    AInfo.Mode = spmRightGrace;
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewRightGraceText(AInfo), u"{hyy:13}"_qs);
    // The chord is the picked pitches as OK gives them back: same-sound chord notes stay when the
    // document allows them, else the later of two stays; the main pitch is not added again.
    AInfo.Mode = spmChord;
    AInfo.NewPitches = {Pitch(1), Pitch(1)};
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = true;
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AInfo), u"[11]"_qs);
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = false;
    // A single pitch left over is written without the chord brackets.
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AInfo), u"1"_qs);
    // Of the two 1s the first goes, so 1, 5, 1 becomes 5, 1. Keeping the first would give [15].
    AInfo.NewPitches = {Pitch(1), Pitch(5), Pitch(1)};
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AInfo), u"[51]"_qs);
    // Nothing picked: nothing to show but the chord's main pitch.
    AInfo.NewPitches.clear();
    EXPECT_EQ(TNbx4FormSelectPitches::PreviewABCText(AInfo), u"5"_qs);
    for (TSelectPitchesMode AMode : {spmNormal, spmLeftGrace}) {
        AInfo.Mode = AMode;
        EXPECT_TRUE(TNbx4FormSelectPitches::PreviewABCText(AInfo).isEmpty());
    }
    AInfo.Mode = spmRightGrace;
    EXPECT_TRUE(TNbx4FormSelectPitches::PreviewRightGraceText(AInfo).isEmpty());
    // AInfo is still in right-grace mode with nothing picked: the preview starts blank, and one
    // click has to redraw it.
    Nbx4DriveModalForms<TNbx4FormSelectPitches>([](TNbx4FormSelectPitches &F) {
        EXPECT_FALSE(Nbx4HasInk(F.imgPreview->Picture()));
        QTest::mouseClick(F.NoteButton(6, 0), Qt::LeftButton);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        F.btnCancel->click();
    });
    EXPECT_FALSE(ExecuteSelectPitches(AInfo));
    // The note buttons' pictures: more ink for more octave dots.
    const auto Ink = [](const QImage &I) {
        // Ink is counted by alpha above 128 here, and not against white as in InkBounds.
        int N = 0;
        for (int y = 0; y < I.height(); ++y)
            for (int x = 0; x < I.width(); ++x) N += qAlpha(I.pixel(x, y)) > 128;
        return N;
    };
    const int32_t A0 = Ink(TNbx4FormSelectPitches::NotePicture(1, 0, 1.0));
    const int32_t A1 = Ink(TNbx4FormSelectPitches::NotePicture(1, 1, 1.0));
    // Two octaves down means two dots, one more than octave 1; the direction does not matter for
    // the count.
    const int32_t A2 = Ink(TNbx4FormSelectPitches::NotePicture(1, -2, 1.0));
    EXPECT_GT(A0, 0);
    EXPECT_GT(A1, A0);
    EXPECT_GT(A2, A1);
}

TEST_F(OperationDialogsTest, ZoomDurationDoublesOrHalves)
{
    // Value false means double and true means halve; the second run starts from the true left by
    // the first.
    TrecNbx4FormInfo_ZoomDuration AInfo;
    Nbx4DriveModalForms<TNbx4FormZoomDuration>([](TNbx4FormZoomDuration &F) {
        EXPECT_EQ(F.windowTitle(), u"调整时值"_qs);
        EXPECT_TRUE(F.rbDouble->isChecked());
        for (TRkImage *I : {F.imgOriginal, F.imgDoubled, F.imgHalved}) EXPECT_TRUE(Nbx4HasInk(I->Picture()));
        F.rbHalve->click();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteZoomDuration(AInfo));
    EXPECT_TRUE(AInfo.Value);
    Nbx4DriveModalForms<TNbx4FormZoomDuration>([](TNbx4FormZoomDuration &F) {
        EXPECT_TRUE(F.rbHalve->isChecked());
        F.rbDouble->click();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteZoomDuration(AInfo));
    EXPECT_FALSE(AInfo.Value);
}

// The three pictures of the duration zoom, read as the voices they draw: the same notes in one
// measure, each twice as long in the doubled one and half as long in the halved one.
TEST_F(OperationDialogsTest, ZoomDurationPicturesShowTheNotesDoubledAndHalved)
{
    struct TNote
    {
        TNbx4Digit Digit;
        float DV;
    };
    // Parses the text into a voice symbol and reads its notes back, so the example strings are
    // compared by digit and length and not by spelling. Barlines are counted through ABarlines,
    // which is reset on each call.
    const auto Drawn = [](const QString &AText, int32_t &ABarlines) {
        std::vector<TNote> ANotes;
        ABarlines = 0;
        const auto V = CreateAttachBranchSymbol_FromABCText(AText, QString(), false, 1.0f, TGPColor(), nssNormal);
        const PNbx4AttachBranchData D = V->GetDataPtr(false);
        // D is tested in the loop condition: no data gives an empty list, which the size checks
        // then report.
        for (int32_t i = 0; D && i < D->Basic_GetCount(); ++i) {
            const TNbx4Symbol *S = D->Basic_GetSymbol(i);
            if (S->IsBarline()) ++ABarlines;
            if (const auto *N = dynamic_cast<const TNbx4SymbolNote *>(S))
                ANotes.push_back({N->GetMainNotePitch().Digit, DurationToDV(N->Duration())});
        }
        return ANotes;
    };
    int32_t ABarlines = 0;
    const std::vector<TNote> AOriginal = Drawn(TNbx4FormZoomDuration::ExampleABCText_Original, ABarlines);
    // An empty original would let the comparisons below pass on nothing.
    ASSERT_GE(AOriginal.size(), 3u);
    // Copied, because the next call of Drawn overwrites ABarlines.
    const int32_t AOriginalBarlines = ABarlines;
    for (const auto &[AText, AFactor] : {std::pair {TNbx4FormZoomDuration::ExampleABCText_Doubled, 2.0f},
             std::pair {TNbx4FormZoomDuration::ExampleABCText_Halved, 0.5f}}) {
        SCOPED_TRACE(AText.toStdString());
        const std::vector<TNote> ANotes = Drawn(AText, ABarlines);
        EXPECT_EQ(ABarlines, AOriginalBarlines);
        ASSERT_EQ(ANotes.size(), AOriginal.size());
        for (std::size_t i = 0; i < ANotes.size(); ++i) {
            EXPECT_EQ(ANotes[i].Digit, AOriginal[i].Digit) << i;
            // A note of length 1 in the original must read as 2 in the doubled text and as 0.5 in
            // the halved one.
            EXPECT_FLOAT_EQ(ANotes[i].DV, AOriginal[i].DV * AFactor) << i;
        }
    }
}

TEST_F(OperationDialogsTest, BarNumbersPreviewTheirStyle)
{
    TrecNbx4FormInfo_AddBarNumber AInfo;
    AInfo.SetToDefault();
    AInfo.Mode.Start = 7;
    Nbx4DriveModalForms<TNbx4FormAddBarNumber>([](TNbx4FormAddBarNumber &F) {
        EXPECT_EQ(F.windowTitle(), u"批量添加小节序号"_qs);
        EXPECT_TRUE(F.rbEveryCount->isChecked());
        EXPECT_EQ(F.speEveryCount->value(), 5);
        EXPECT_EQ(F.speDigitCount->value(), 2);
        EXPECT_EQ(F.cbbFrame->currentIndex(), 1);
        EXPECT_EQ(F.vlPosYCoef->Label()->text(), u"-2.00"_qs);
        EXPECT_TRUE(Nbx4HasInk(F.imgSymbol->Picture()));
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        // The number goes up by a step and the preview follows.
        const QImage ABefore = F.imgPreview->Picture().copy();
        // One step is 0.05. The picture is compared with the one taken before the click, so a
        // label that changes without a redraw fails.
        F.vlPosYCoef->UpDown()->UpButton()->click();
        EXPECT_EQ(F.vlPosYCoef->Label()->text(), u"-1.95"_qs);
        EXPECT_NE(F.imgPreview->Picture(), ABefore);
        F.rbEveryLine->click();
        F.cbbFrame->setCurrentIndex(11);
        F.chkOcupy->setChecked(true);
        F.vlScaleXY->UpDown()->DownButton()->click();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddBarNumber(AInfo));
    // Start 7 padded to two digits, then frame 11 as chosen in the box.
    EXPECT_EQ(TNbx4FormAddBarNumber::BarNumberABCText(AInfo), u"{bny:07,11}"_qs);
    EXPECT_TRUE(AInfo.Mode.bEveryLine);
    EXPECT_EQ(AInfo.Mode.Start, 7);
    // 1.95 and 0.95 have no exact float form, so the checks allow a small tolerance.
    EXPECT_NEAR(AInfo.Style.PosYCoef, -1.95f, 1e-5f);
    EXPECT_NEAR(AInfo.Style.ScaleXY, 0.95f, 1e-5f);
    EXPECT_TRUE(AInfo.Style.bOcupy);
    EXPECT_EQ(AInfo.Style.FrameType, 11);
    // Start 7 with two digits previews "07"; three digits "007".
    AInfo.Style.DigitCount = 3;
    EXPECT_EQ(TNbx4FormAddBarNumber::BarNumberABCText(AInfo), u"{bny:007,11}"_qs);
}

TEST_F(OperationDialogsTest, LyricLockModeAndItsHelp)
{
    TrecNbx4FormInfo_SelectLyricLockMode AInfo;
    AInfo.Value = llmNo;
    Nbx4DriveModalForms<TNbx5FormSelectLyricLockMode>([](TNbx5FormSelectLyricLockMode &F) {
        EXPECT_EQ(F.windowTitle(), u"设置歌词锁定模式"_qs);
        // Item 2 is llmNo and item 1 llmYes; reordering the items would change what OK writes.
        EXPECT_EQ(F.rdgMode->GetItemIndex(), 2);
        // The help comes up as a message box, which the fixture answers at once and records; the
        // dialog stays open for the next steps.
        F.btnHelp->click();
        F.rdgMode->SetItemIndex(1);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteSelectLyricLockMode(AInfo));
    EXPECT_EQ(AInfo.Value, llmYes);
    ASSERT_EQ(Messages.size(), 1);
    const QString AHelp = Messages.front();
    EXPECT_TRUE(AHelp.startsWith(QString(28, u'-') + u"\n在“自动锁定”模式下："_qs));
    EXPECT_TRUE(AHelp.contains(u"在“始终锁定”模式下："_qs));
    EXPECT_TRUE(AHelp.contains(u"在“始终不锁定”模式下："_qs));
    EXPECT_TRUE(AHelp.endsWith(u"Alt+F8."_qs));
}

TEST_F(OperationDialogsTest, ZitherGlissandoBeforeOrOnTheBeat)
{
    TrecNbx4FormInfo_AddGuZhengHuaZhiSymbol AInfo;
    AInfo.Value = 1;
    Nbx4DriveModalForms<TNbx5FormAddGuZhengHuaZhiSymbol>([](TNbx5FormAddGuZhengHuaZhiSymbol &F) {
        EXPECT_EQ(F.windowTitle(), u"添加古筝花指符号"_qs);
        // Value 1 is rbZhengBanHua and 0 rbBanQianHua. Both directions are run, as one alone would
        // also pass if OK wrote a constant.
        EXPECT_TRUE(F.rbZhengBanHua->isChecked());
        EXPECT_TRUE(Nbx4HasInk(F.imgBanQianHua->Picture()));
        EXPECT_TRUE(Nbx4HasInk(F.imgZhengBanHua->Picture()));
        F.rbBanQianHua->click();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddGuZhengHuaZhiSymbol(AInfo));
    EXPECT_EQ(AInfo.Value, 0);
    Nbx4DriveModalForms<TNbx5FormAddGuZhengHuaZhiSymbol>([](TNbx5FormAddGuZhengHuaZhiSymbol &F) {
        F.rbZhengBanHua->click();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddGuZhengHuaZhiSymbol(AInfo));
    EXPECT_EQ(AInfo.Value, 1);
}

// The tuplet, beam-group and bar-number previews written as OperationDialog_*.png to look at.
TEST_F(OperationDialogsTest, PicturesOfThePreviews)
{
    TrecNbx4FormInfo_AddTupletArc ATuplet;
    ATuplet.ABCText = u"1_2_3_4_5_"_qs;
    ATuplet.TupletNumber = 5;
    Nbx4DriveModalForms<TNbx4FormAddTupletArc>([](TNbx4FormAddTupletArc &F) {
        // Checked inside the lambda, while the dialog and its picture still exist.
        ExpectInkInsideAndSave(F.imgPreview, u"OperationDialog_Tuplet.png"_qs);
        F.btnCancel->click();
    });
    // The result is ignored: the lambda cancels, and the pictures are what counts.
    ExecuteAddTupletArc(ATuplet);

    TrecNbx4FormInfo_SetUnderlineGroup AGroup;
    AGroup.AUnderlineGroup = GetUnderlineGroupPattern(12);
    Nbx4DriveModalForms<TFormNbx4SetUnderlineGroup>([](TFormNbx4SetUnderlineGroup &F) {
        ExpectInkInsideAndSave(F.imgPreview, u"OperationDialog_BeamGroup.png"_qs);
        F.btnCancel->click();
    });
    ExecuteSetUnderlineGroup(AGroup);

    TrecNbx4FormInfo_AddBarNumber ABarNumber;
    ABarNumber.Mode.Start = 7;
    Nbx4DriveModalForms<TNbx4FormAddBarNumber>([](TNbx4FormAddBarNumber &F) {
        ExpectInkInsideAndSave(F.imgSymbol, u"OperationDialog_BarNumber_Symbol.png"_qs);
        ExpectInkInsideAndSave(F.imgPreview, u"OperationDialog_BarNumber.png"_qs);
        EXPECT_TRUE(F.grab().toImage().save(QDir::current().absoluteFilePath(u"OperationDialog_BarNumber_Form.png"_qs)));
        F.btnCancel->click();
    });
    ExecuteAddBarNumber(ABarNumber);
}

} // namespace OperationDialogsTest_cpp
