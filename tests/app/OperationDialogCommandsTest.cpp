// The commands that open the operation dialogs, each run on the real main window through its real
// dialog driven offscreen: the measure mark, bar numbers, the pitch picker (chord and grace), the
// beam grouping, the tuplet and the lyric lock mode (Alt+F8 and a double click on the status bar).

#include "MyUtils.RadioGroup.h"
#include "Nbx4.Form.AddBarNumber.h"
#include "Nbx4.Form.AddInsideMeasureSymbol.h"
#include "Nbx4.Form.AddTupletArc.h"
#include "Nbx4.Form.SelectLyricLockMode.h"
#include "Nbx4.Form.SelectPitches.h"
#include "Nbx4.Form.SetUnderlineGroup.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace OperationDialogCommandsTest_cpp {

namespace {

class OperationDialogCommandsTest : public Nbx4MainWindowTest
{
protected:
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    // The lines of a section (".Voice", ".Attachments") up to the next section.
    QStringList Section(const QString &AName) const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        for (qsizetype I = Lines.indexOf(AName) + 1; I > 0 && I < Lines.size() && !Lines[I].startsWith(u'.'); ++I)
            if (!Lines[I].isEmpty()) R << Lines[I];
        return R;
    }
    QString Melody() const { return Section(u".Voice"_qs).join(u'/'); }
    void Open(const QString &AMelody)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    void Caret(int32_t ABasicIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(ABasicIndex, true)); }
    void Select(int32_t AStart, int32_t ALength)
    {
        Form->SetSelection(Buffer().GetSelectionForBasicIndexRange(TRkRange::Create(AStart, ALength)));
    }
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        if (Form->NormalizeKeyMessage(&AEvent, ACode, AShift)) Form->FormKeyDown(ACode, AShift);
    }
};

} // namespace

TEST_F(OperationDialogCommandsTest, MeasureMarkThroughItsDialog)
{
    Open(u"1 2 | 3 4 | 5 6 |"_qs);
    Caret(4);
    Nbx4DriveModalForms<TNbx4FormAddInsideMeasureSymbol>([](TNbx4FormAddInsideMeasureSymbol &F) {
        EXPECT_EQ(F.speCount->value(), 4);
        F.rdgType->SetItemIndex(2);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog());
    EXPECT_TRUE(Section(u".Attachments"_qs).join(u'|').contains(u"{ims:2,"_qs));
    // Cancel changes nothing.
    const QString ABefore = Text();
    Caret(7);
    Nbx4DriveModalForms<TNbx4FormAddInsideMeasureSymbol>([](TNbx4FormAddInsideMeasureSymbol &F) { F.btnCancel->click(); });
    EXPECT_FALSE(Form->Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog());
    EXPECT_EQ(Text(), ABefore);
}

TEST_F(OperationDialogCommandsTest, BarNumbersThroughTheirDialog)
{
    Open(u"1 2 | 3 4 | 5 6 | 1 2 |"_qs);
    Select(0, 2);
    Nbx4DriveModalForms<TNbx4FormAddBarNumber>([](TNbx4FormAddBarNumber &F) {
        EXPECT_EQ(F.speEveryCount->value(), 5);
        F.speEveryCount->setValue(2);
        F.speStart->setValue(7);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_AddBarNumber_Selection_WithDialog());
    const QString AAttachments = Section(u".Attachments"_qs).join(u'|');
    EXPECT_EQ(Section(u".Attachments"_qs).size(), 2);
    // Two-digit numbers counted on from the start, in the default frame.
    EXPECT_TRUE(AAttachments.contains(u"{bny:0"_qs) && AAttachments.contains(u",1},"_qs)) << AAttachments.toStdString();
}

TEST_F(OperationDialogCommandsTest, ChordAndGracePitchesThroughThePicker)
{
    Open(u"1 | 2"_qs);
    Caret(2);
    // F3: the chord picker; 4 and 6 picked with the note buttons.
    Nbx4DriveModalForms<TNbx4FormSelectPitches>([](TNbx4FormSelectPitches &F) {
        EXPECT_EQ(F.windowTitle(), u"设置和弦音"_qs);
        F.btnClear->click();
        QTest::mouseClick(F.NoteButton(4, 0), Qt::LeftButton);
        QTest::mouseClick(F.NoteButton(6, 0), Qt::LeftButton);
        F.btnOK->click();
    });
    Key(Qt::Key_F3);
    EXPECT_EQ(Melody(), u"1 | [46]"_qs);
    // F2: the grace picker; a note key of the editor (digit 7) and OK by Enter.
    Nbx4DriveModalForms<TNbx4FormSelectPitches>([](TNbx4FormSelectPitches &F) {
        EXPECT_EQ(F.windowTitle(), u"设置前倚音"_qs);
        QTest::keyClick(&F, Qt::Key_7);
        QTest::keyClick(&F, Qt::Key_Return);
    });
    Key(Qt::Key_F2);
    EXPECT_EQ(Melody(), u"1 | {7}[46]"_qs);
}

// F3 on a note: the picker starts from the note's pitches and its preview is the chord OK writes,
// drawn as the written note is drawn; a pitch the chord holds, picked again, is written once.
TEST_F(OperationDialogCommandsTest, TheChordPickerShowsTheChordOKWrites)
{
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = false;
    Open(u"1 | 2"_qs);
    const struct
    {
        const char *Name;
        std::vector<int32_t> Clicks; // digits of the middle octave
        QString Melody;
    } Rows[] = {
        {"nothing picked", {}, u"1 | 2"_qs},
        {"a fifth added", {5}, u"[15] | 2"_qs},
        {"the main pitch picked again", {1}, u"[51] | 2"_qs},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(R.Name);
        Caret(0);
        QImage AShown;
        QSize ASize;
        Nbx4DriveModalForms<TNbx4FormSelectPitches>([&](TNbx4FormSelectPitches &F) {
            for (const int32_t ADigit : R.Clicks) QTest::mouseClick(F.NoteButton(ADigit, 0), Qt::LeftButton);
            AShown = F.imgPreview->Picture().copy();
            ASize = F.imgPreview->size();
            F.btnOK->click();
        });
        Key(Qt::Key_F3);
        EXPECT_EQ(Melody(), R.Melody);
        // The written chord drawn into a preview of the same size.
        TRkImage AWritten;
        AWritten.resize(ASize);
        DrawABCTextToImage_Fit(&AWritten, R.Melody.section(u' ', 0, 0), QString(), nssNormal, false);
        ASSERT_TRUE(Nbx4HasInk(AShown));
        EXPECT_EQ(AShown, AWritten.Picture());
    }
}

TEST_F(OperationDialogCommandsTest, BeamGroupingThroughItsDialog)
{
    Open(u"4/4 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1g_ |"_qs);
    Select(1, 8);
    Nbx4DriveModalForms<TFormNbx4SetUnderlineGroup>([](TFormNbx4SetUnderlineGroup &F) {
        EXPECT_EQ(F.rdgPattern->GetItemIndex(), 0);
        F.rdgPattern->SetItemIndex(3); // all half notes: 4 + 4
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_SetUnderlineGroup_Selection_WithDialog());
    EXPECT_EQ(Buffer().Basic_GetSymbol(4)->GetControlOptionsPtr()->UnderlineConnectType, ulctAlwaysUnconnect);
    EXPECT_EQ(Buffer().Basic_GetSymbol(3)->GetControlOptionsPtr()->UnderlineConnectType, ulctAlwaysConnect);
}

TEST_F(OperationDialogCommandsTest, TupletThroughItsDialog)
{
    Open(u"1 2 3 4"_qs);
    Select(0, 3);
    Nbx4DriveModalForms<TNbx4FormAddTupletArc>([](TNbx4FormAddTupletArc &F) {
        EXPECT_EQ(F.speTupletNumber->value(), 3);
        EXPECT_EQ(F.lblTotalValue->text(), u"1.00"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(Form->Operation_AddTupletArc_Selection_WithDialog());
    EXPECT_EQ(Melody(), u"{(3}1_ 2_ 3_) 4"_qs);
}

TEST_F(OperationDialogCommandsTest, LyricLockModeByAltF8AndTheStatusBar)
{
    EXPECT_EQ(Form->LyricLockModeText(), u"歌词自动锁定"_qs);
    Nbx4DriveModalForms<TNbx5FormSelectLyricLockMode>([](TNbx5FormSelectLyricLockMode &F) {
        EXPECT_EQ(F.rdgMode->GetItemIndex(), 0);
        F.rdgMode->SetItemIndex(2);
        F.btnOK->click();
    });
    Key(Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(Nbx4Globals().RuntimeOptions.LyricLockMode, llmNo);
    EXPECT_EQ(Form->LyricLockModeText(), u"歌词始终不锁定"_qs);

    // A double click on the status bar's lyric-lock panel: the dialog opens on the current mode.
    int32_t ADialogs = 0;
    Nbx4DriveModalForms<TNbx5FormSelectLyricLockMode>([&ADialogs](TNbx5FormSelectLyricLockMode &F) {
        ++ADialogs;
        EXPECT_EQ(F.rdgMode->GetItemIndex(), 2);
        F.rdgMode->SetItemIndex(1);
        F.btnOK->click();
    });
    QWidget *APanel = Form->statusBar()->findChild<QWidget *>(u"StatusLyricLock"_qs);
    ASSERT_NE(APanel, nullptr);
    QTest::mouseDClick(APanel, Qt::LeftButton);
    EXPECT_EQ(ADialogs, 1);
    EXPECT_EQ(Form->LyricLockModeText(), u"歌词始终锁定"_qs);
    // Cancel keeps the mode.
    Nbx4DriveModalForms<TNbx5FormSelectLyricLockMode>([](TNbx5FormSelectLyricLockMode &F) {
        F.rdgMode->SetItemIndex(0);
        F.btnCancel->click();
    });
    EXPECT_FALSE(Form->Operation_SelectLyricLockMode());
    EXPECT_EQ(Nbx4Globals().RuntimeOptions.LyricLockMode, llmYes);
}

} // namespace OperationDialogCommandsTest_cpp
