// The transpose, key-change, respelling, hide and drum dialogs built for real and driven offscreen
// through their widgets: what they show for a record, what they give back on OK, Esc, and the
// pictures they draw.

#include "MyUtils.RadioGroup.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.AddKeyChange.h"
#include "Nbx4.Form.ChangeNoteToDrum.h"
#include "Nbx4.Form.EditHideLevel.h"
#include "Nbx4.Form.SetUnderlineGroup.h"
#include "Nbx4.Form.SetupRewriteAccidentalAttr.h"
#include "Nbx4.Form.Transpose.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace NoteChangeDialogsTest_cpp {

namespace {

// The dialog tests here follow one path: fill a record, register a lambda with
// Nbx4DriveModalForms, then call the matching Execute function, which opens the dialog and hands
// it to the lambda. The lambda works the widgets and ends the dialog with OK or Esc. After OK,
// Execute returns true and the record holds what the widgets gave; after Esc it returns false. The
// lambda has to be registered first, because nothing else would close the modal dialog.
class NoteChangeDialogsTest : public Nbx4MeasuringTest
{
protected:
    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
    }
    void TearDown() override
    {
        // The answerer is static and would outlive the test; left in place, it could answer a
        // dialog of a later test.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4MeasuringTest::TearDown();
    }
};

} // namespace

// The new key is the old key minus the offset, in semitones from C: 7 - 7 = 0 is C, and 7 - (-2) =
// 9 is A, the same key as the -3 used further down, an octave lower.
TEST_F(NoteChangeDialogsTest, TransposeNamesTheNewKeyAndMovesToC)
{
    TrecNbx4FormInfo_Transpose AInfo;
    AInfo.OldKey = 7; // G
    AInfo.Offset = 7;
    Nbx4DriveModalForms<TNbx4FormTranspose>([](TNbx4FormTranspose &F) {
        EXPECT_EQ(F.windowTitle(), u"移调"_qs);
        EXPECT_EQ(F.sedOffset->value(), 7);
        EXPECT_EQ(F.lblRemark->text(), u"原调是1=G。在保持绝对音高不变的情况下， 新调将会是1=C"_qs);
        EXPECT_TRUE(Nbx4HasInk(F.imgOld->Picture()));
        EXPECT_TRUE(Nbx4HasInk(F.imgNew->Picture()));
        // Every spin change refreshes the remark.
        F.sedOffset->setValue(-2);
        EXPECT_EQ(F.lblRemark->text(), u"原调是1=G。在保持绝对音高不变的情况下， 新调将会是1=A"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteTranspose(AInfo));
    EXPECT_EQ(AInfo.Offset, -2);

    // "移至C调" with an old key of A (-3).
    AInfo.SetToDefault();
    AInfo.OldKey = -3;
    Nbx4DriveModalForms<TNbx4FormTranspose>([](TNbx4FormTranspose &F) {
        F.btnToC->click();
        EXPECT_TRUE(F.lblRemark->text().endsWith(u"新调将会是1=C"_qs));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteTranspose(AInfo));
    // With the old key at -3, the offset that reaches C is the old key itself: -3 - (-3) = 0.
    EXPECT_EQ(AInfo.Offset, -3);

    // The twelve notes of the pictures, the second moved by the offset.
    EXPECT_TRUE(Nbx4Transpose_ScaleText(0).startsWith(u"1{C:2.700}#1{C:2.700}2{C:2.700}"_qs));
    EXPECT_TRUE(Nbx4Transpose_ScaleText(2).startsWith(u"2{C:2.700}#2{C:2.700}3{C:2.700}"_qs));
}

TEST_F(NoteChangeDialogsTest, KeyChangeMarkerText)
{
    TrecNbx4FormInfo_AddKeyChange AInfo;
    AInfo.SetToDefault();
    EXPECT_EQ(AInfo.ToABCText(), u"转 {1=C}"_qs);
    // 2 is bD here, although bD lies one semitone above C: NewKey does not count semitones as
    // OldKey of the transpose record does.
    AInfo.NewKey = 2;
    AInfo.bIncludeZhuan = false;
    EXPECT_EQ(AInfo.ToABCText(), u"{1=bD}"_qs);
    AInfo.PrevNote = 30; // outside the list: no remark
    // Asking for the remark is not enough: PrevNote 30 has no name, so the marker comes out
    // without a remark.
    AInfo.bIncludeNoteRemark = true;
    EXPECT_EQ(AInfo.ToABCText(), u"{1=bD}"_qs);
    const std::unique_ptr<TNbx4SymbolAttachText> ASymbol = AInfo.GetSymbol();
    ASSERT_TRUE(ASymbol);
    EXPECT_GT(ASymbol->Bounds().Width, 0.0f);

    // Through the widgets: key 2, the prefix and the remark from "低音5" to "高音1".
    AInfo.SetToDefault();
    Nbx4DriveModalForms<TNbx4FormAddKeyChange>([](TNbx4FormAddKeyChange &F) {
        EXPECT_EQ(F.windowTitle(), u"添加转调标记"_qs);
        EXPECT_EQ(F.cbbNewKey->count(), 17);
        EXPECT_EQ(F.cbbPrevNote->currentText(), u"中音1"_qs);
        // Entries are found by their text, so the test does not rest on their places in the list;
        // a missing text gives -1 and would show up in the marker text below.
        F.cbbNewKey->setCurrentIndex(F.cbbNewKey->findText(u"bD"_qs));
        F.chkIncludeNoteRemark->setChecked(true);
        F.cbbPrevNote->setCurrentIndex(F.cbbPrevNote->findText(u"低音5"_qs));
        F.cbbNextNote->setCurrentIndex(F.cbbNextNote->findText(u"高音1"_qs));
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteAddKeyChange(AInfo));
    EXPECT_EQ(AInfo.NewKey, 2);
    // The reset brought back the prefix that was switched off above. 低音5 is written {5d} and 高音1
    // {1g}.
    EXPECT_EQ(AInfo.ToABCText(), u"转 {1=bD} (前{5d}=后{1g})"_qs);
}

// The dialog has a radio group per entry of Data, with item 0 for no change, 1 for sharp and 2 for
// flat. OK reads the groups back into Data and sets Mode to rmCustom, so the rmAllFlat passed in
// does not survive.
TEST_F(NoteChangeDialogsTest, RespellingGroupsAreReadBackAsACustomAttribute)
{
    TrecNbx4FormInfo_SetupRewriteAccidentalAttr AInfo;
    AInfo.SetToDefault();
    AInfo.Mode = rmAllFlat;
    AInfo.Data[4] = aditSharp;
    Nbx4DriveModalForms<TNbx4FormSetupRewriteAccidentalAttr>([](TNbx4FormSetupRewriteAccidentalAttr &F) {
        EXPECT_EQ(F.windowTitle(), u"改写升降记号"_qs);
        EXPECT_EQ(F.rdgKeys[2]->title(), u"#4 / b5"_qs);
        EXPECT_EQ(F.rdgKeys[2]->GetItems(), (QStringList {u"不变"_qs, u"#4"_qs, u"b5"_qs}));
        // The groups follow Data and not Mode: rmAllFlat does not turn group 0 to its flat item,
        // and group 4 shows the sharp set in Data[4].
        EXPECT_EQ(F.rdgKeys[0]->GetItemIndex(), 0);
        EXPECT_EQ(F.rdgKeys[4]->GetItemIndex(), 1);
        // The whole note shows: its label has the room its nine lines need, inside the dialog and
        // above the buttons.
        F.layout()->activate();
        // Sizes are read after the layout was activated; before that the widgets might not have
        // their final geometry.
        const QLabel *ANote = F.gbNote->findChild<QLabel *>();
        ASSERT_NE(ANote, nullptr);
        EXPECT_EQ(ANote->text().count(u'\n'), 8);
        EXPECT_GE(ANote->height(), ANote->sizeHint().height());
        EXPECT_GE(ANote->width(), ANote->sizeHint().width());
        const QRect ANoteRect(ANote->mapTo(&F, QPoint(0, 0)), ANote->size());
        EXPECT_TRUE(F.rect().contains(ANoteRect));
        EXPECT_LE(ANoteRect.bottom(), F.btnOK->geometry().top());
        F.rdgKeys[2]->SetItemIndex(2);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteSetupRewriteAccidentalAttr(AInfo));
    EXPECT_EQ(AInfo.Mode, rmCustom);
    // Entry 2 is flat from the choice of item 2; entry 4 is sharp from the record, although its
    // group was not touched.
    EXPECT_EQ(AInfo.Data, (TNbx4RewriteAccidentData {aditNoChange, aditNoChange, aditFlat, aditNoChange, aditSharp}));
}

// A level is split into a note choice and a check box for the other symbols, and OK joins the two
// again. Eight levels over a two-state box need at least four note choices.
TEST_F(NoteChangeDialogsTest, HideLevelsRoundTripThroughTheTwoControls)
{
    TrecNbx4FormInfo_HideLevel AInfo;
    AInfo.Value = shlDurationExclude2;
    Nbx4DriveModalForms<TNbx4FormEditHideLevel>([](TNbx4FormEditHideLevel &F) {
        EXPECT_EQ(F.windowTitle(), u"隐藏选区符号"_qs);
        EXPECT_EQ(F.rdgNote->GetItems().value(F.rdgNote->GetItemIndex()), u"仅保留时值"_qs);
        EXPECT_TRUE(F.chkHideOthers->isChecked());
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditHideLevel(AInfo));
    EXPECT_EQ(AInfo.Value, shlDurationExclude2);

    for (TNbx4SymbolHideLevel L : {shlNone, shlAll, shlDurationExclude, shlDigitOnly, shlDurationExclude2, shlDigitOnly2,
             shlNote, shlOther}) {
        SCOPED_TRACE(int(L));
        AInfo.Value = L;
        Nbx4DriveModalForms<TNbx4FormEditHideLevel>([](TNbx4FormEditHideLevel &F) { F.btnOK->click(); });
        ASSERT_TRUE(ExecuteEditHideLevel(AInfo));
        EXPECT_EQ(AInfo.Value, L);
    }
    // The check box turns the note choice into its "others too" level.
    Nbx4DriveModalForms<TNbx4FormEditHideLevel>([](TNbx4FormEditHideLevel &F) {
        F.rdgNote->SetItemIndex(3);
        F.chkHideOthers->setChecked(false);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditHideLevel(AInfo));
    EXPECT_EQ(AInfo.Value, shlDigitOnly);
    EXPECT_TRUE(Nbx4HideLevel_PreviewText(shlAll).startsWith(u"2/4{C:0,None} {2g}3g-{C:0,None}"_qs));
}

TEST_F(NoteChangeDialogsTest, DrumCharactersAndTheirPreview)
{
    TrecNbx4FormInfo_ChangeNoteToDrum AInfo;
    AInfo.SetToDefault();
    AInfo.ABCText_Voice = u"1 2 | 3 4"_qs;
    // The offset counts notes from 0, so 1 means the second note: the leading 1 of the voice keeps
    // its digit.
    AInfo.NoteOffset_FullBeat = 1;
    Nbx4DriveModalForms<TNbx4FormChangeNoteToDrum>([](TNbx4FormChangeNoteToDrum &F) {
        EXPECT_EQ(F.windowTitle(), u"转换为锣鼓经"_qs);
        EXPECT_EQ(F.cbbDrum->currentText(), QString());
        EXPECT_EQ(F.PreviewABCText(), u"1 2 | 3 4"_qs);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteChangeNoteToDrum(AInfo));
    EXPECT_EQ(AInfo.Value, QString());

    Nbx4DriveModalForms<TNbx4FormChangeNoteToDrum>([](TNbx4FormChangeNoteToDrum &F) {
        F.btnSample->click();
        // Three notes remain from the offset on, so the first three characters of the sample are
        // used and the rest has no note to go to.
        EXPECT_EQ(F.cbbDrum->currentText(), u"仓台乙//台0X"_qs);
        // From the note at the offset: 2, 3, 4 take 仓, 台, 乙.
        EXPECT_EQ(F.PreviewABCText(), u"1 X仓 | X台 X乙"_qs);
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteChangeNoteToDrum(AInfo));
    EXPECT_EQ(AInfo.Value, u"仓台乙//台0X"_qs);
}

// Esc closes every one of them with Cancel and leaves the record as it was.
TEST_F(NoteChangeDialogsTest, EscLeavesTheRecordUntouched)
{
    const auto Esc = [](QDialog &F) { QTest::keyClick(&F, Qt::Key_Escape); };
    TrecNbx4FormInfo_Transpose T;
    T.Offset = 3;
    Nbx4DriveModalForms<TNbx4FormTranspose>([&](TNbx4FormTranspose &F) {
        F.sedOffset->setValue(5);
        Esc(F);
    });
    EXPECT_FALSE(ExecuteTranspose(T));
    EXPECT_EQ(T.Offset, 3);

    // No value is set here: the check below rests on NewKey being 0 in a new record.
    TrecNbx4FormInfo_AddKeyChange K;
    Nbx4DriveModalForms<TNbx4FormAddKeyChange>([&](TNbx4FormAddKeyChange &F) {
        F.cbbNewKey->setCurrentIndex(5);
        Esc(F);
    });
    EXPECT_FALSE(ExecuteAddKeyChange(K));
    EXPECT_EQ(K.NewKey, 0);

    TrecNbx4FormInfo_SetupRewriteAccidentalAttr R;
    R.Mode = rmAllFlat;
    // No widget is changed here. OK gave rmCustom in the respelling test, so a Mode still at
    // rmAllFlat shows that Esc wrote nothing back.
    Nbx4DriveModalForms<TNbx4FormSetupRewriteAccidentalAttr>([&](TNbx4FormSetupRewriteAccidentalAttr &F) { Esc(F); });
    EXPECT_FALSE(ExecuteSetupRewriteAccidentalAttr(R));
    EXPECT_EQ(R.Mode, rmAllFlat);

    TrecNbx4FormInfo_HideLevel H;
    H.Value = shlNote;
    Nbx4DriveModalForms<TNbx4FormEditHideLevel>([&](TNbx4FormEditHideLevel &F) {
        F.rdgNote->SetItemIndex(1);
        Esc(F);
    });
    EXPECT_FALSE(ExecuteEditHideLevel(H));
    EXPECT_EQ(H.Value, shlNote);

    TrecNbx4FormInfo_ChangeNoteToDrum D;
    D.Value = u"XX"_qs;
    Nbx4DriveModalForms<TNbx4FormChangeNoteToDrum>([&](TNbx4FormChangeNoteToDrum &F) {
        F.cbbDrum->setEditText(u"0"_qs);
        Esc(F);
    });
    EXPECT_FALSE(ExecuteChangeNoteToDrum(D));
    EXPECT_EQ(D.Value, u"XX"_qs);
}

// Plain functions without widgets, hence no fixture. Index 14, one past the last entry checked,
// gives an empty pattern, and a group without an entry gives 255.
TEST(UnderlineGroupPatterns, PatternsAndTheirEntries)
{
    EXPECT_EQ(GetUnderlineGroupPattern(0), std::vector<int32_t>(8, 1));
    EXPECT_EQ(GetUnderlineGroupPattern(3), std::vector<int32_t>(8, 4));
    EXPECT_EQ(GetUnderlineGroupPattern(8), (std::vector<int32_t> {1, 2, 2}));
    EXPECT_EQ(GetUnderlineGroupPattern(13), (std::vector<int32_t> {2, 2, 3}));
    EXPECT_TRUE(GetUnderlineGroupPattern(14).empty());
    EXPECT_EQ(FindUnderlineGroupPattern({3, 4}), 10);
    // Four twos find entry 1, as six do in the beam-grouping dialog test, but two are too few.
    EXPECT_EQ(FindUnderlineGroupPattern({2, 2, 2, 2}), 1);
    EXPECT_EQ(FindUnderlineGroupPattern({2, 2}), 255);
    EXPECT_EQ(FindUnderlineGroupPattern({1, 2, 1, 2}), 255);
    TrecNbx4FormInfo_SetUnderlineGroup AInfo;
    EXPECT_EQ(FindUnderlineGroupPattern(AInfo.AUnderlineGroup), 0);
}

} // namespace NoteChangeDialogsTest_cpp
