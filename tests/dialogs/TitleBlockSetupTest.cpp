// The title block's quick set-ups and code pickers: the texts the set-up records write (one table
// per record), and the dialogs driven offscreen: the key-and-meters boxes and lists, the tempo's
// caption and digits, the pickers' first samples, F1 of the credits picker, an emptied code.

#include "MyUtils.RadioGroup.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.EditTitleBlock.GetABCText.h"
#include "Nbx4.Form.EditTitleBlock.SimpleSetup.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4MeasuringTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace TitleBlockSetupTest_cpp {

namespace {

// Checks the quick set-ups and pickers at two levels. The records' ToABCText is tested directly
// from tables, without a form or this fixture. The dialogs are then run through their Execute
// functions: a test installs a script with Drive, calls the function, and the script works the
// widgets and closes the form. Accepted input is read back from the record passed in, while a
// cancelled dialog must leave it alone. The preview is expected to follow an edit at once, before
// OK.
class TitleBlockSetupTest : public Nbx4MeasuringTest
{
protected:
    void SetUp() override
    {
        Nbx4MeasuringTest::SetUp();
        UpdatePureNoteStyles();
    }
    void TearDown() override
    {
        // Removed before the base class tears down, so no script of this test can answer a dialog
        // of a later one.
        TNbx4HMICommon::SetModalAnswerer(nullptr);
        Nbx4MeasuringTest::TearDown();
    }
    // The form type has to be named at the call: it sits inside a std::function parameter, from
    // which a lambda cannot deduce it.
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        Nbx4DriveModalForms<TForm>(ADrive);
    }
};

} // namespace

TEST(TitleBlockSimpleSetup, TheRecordsWriteTheItemTexts)
{
    using TKey = TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters;
    // The valid indexes are thus 0 to 16 for keys and 0 to 14 for meters; 17 and 15 in the table
    // below are the first ones past the end.
    EXPECT_EQ(TKey::KeyNames().size(), 17);
    EXPECT_EQ(TKey::MeterNames().size(), 15);
    struct KeyCase
    {
        int32_t Key, ExtraKey;
        bool bKuoHao;
        int32_t Meter, Extra1, Extra2;
        const char16_t *Text;
    };
    // An index of -1 means not chosen. With one key, key and meters share a pair of braces. A
    // second key splits them: each key gets its own braces, joined by round brackets or by 或
    // depending on bKuoHao, and the meters follow in a separate pair.
    const KeyCase KeyCases[] = {
        {0, -1, false, 5, -1, -1, u"{1=C,4/4}"}, // the defaults
        {5, 0, true, 3, 4, -1, u"{1=bE} ( {C} )  {2/4,3/4}"},
        {5, 0, false, 3, 4, -1, u"{1=bE} 或 {C}  {2/4,3/4}"},
        {5, 0, false, 3, 4, 5, u"{1=bE} 或 {C}  {2/4,3/4,4/4}"},
        {10, -1, false, 3, -1, 4, u"{1=G,2/4,3/4}"}, // only the second extra meter
        {0, -1, false, 3, 4, 5, u"{1=C,2/4,3/4,4/4}"},
        {-1, -1, false, 3, -1, -1, u""}, // no key, no text
        {0, -1, false, 15, -1, -1, u""}, // no meter either
        {0, 17, false, 5, 15, -1, u"{1=C,4/4}"}, // indexes past the lists are not used
    };
    for (const KeyCase &C : KeyCases) {
        TKey R;
        R.Key = C.Key;
        R.ExtraKey = C.ExtraKey;
        R.bUseKuoHaoForExtraKey = C.bKuoHao;
        R.Meter = C.Meter;
        R.ExtraMeter1 = C.Extra1;
        R.ExtraMeter2 = C.Extra2;
        EXPECT_EQ(R.ToABCText(), QString::fromUtf16(C.Text));
    }
    EXPECT_EQ(TKey().ToABCText(), u"{1=C,4/4}"_qs);

    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy ACredits;
    ACredits.sWordsBy = u"张三"_qs;
    // Both names are needed: the lyricist alone writes nothing, and below a composer of just a
    // blank counts as missing.
    EXPECT_EQ(ACredits.ToABCText(), QString());
    ACredits.sMusicBy = u" "_qs;
    EXPECT_EQ(ACredits.ToABCText(), QString());
    ACredits.sMusicBy = u"店小二"_qs;
    EXPECT_EQ(ACredits.ToABCText(), u"{张三,店小二}"_qs);

    struct TempoCase
    {
        const char16_t *Tempo, *Expression, *Text;
    };
    // The tempo is wrapped as {J=...} and the expression is written as it is. The two blanks
    // between them appear only when both are present.
    const TempoCase TempoCases[] = {{u"100", u"", u"{J=100}"}, {u"", u"欢快地", u"欢快地"},
        {u"100", u"欢快地", u"{J=100}  欢快地"}, {u"", u"", u""}};
    for (const TempoCase &C : TempoCases) {
        TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression R;
        R.sTempo = QString::fromUtf16(C.Tempo);
        R.sExpression = QString::fromUtf16(C.Expression);
        EXPECT_EQ(R.ToABCText(), QString::fromUtf16(C.Text));
    }

    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Title ATitle;
    ATitle.sTitle = u"十五的月亮"_qs;
    EXPECT_EQ(ATitle.ToABCText(), u"十五的月亮"_qs);
    ATitle.bScatterAlign = true;
    EXPECT_EQ(ATitle.ToABCText(), u"{十五的月亮}"_qs);
}

// Opens the dialog on a record with one usable and one out-of-range extra meter, then takes the
// extra key away, and follows both into the record and its text.
TEST_F(TitleBlockSetupTest, TheKeyAndMetersDialogTicksOnlyExtrasInItsLists)
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters AInfo;
    AInfo.Key = 5;
    AInfo.ExtraKey = 0;
    AInfo.ExtraMeter1 = 99; // past the list
    AInfo.ExtraMeter2 = 4;
    Drive<TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters>([](TNbx4FormEditTitleBlock_SimpleSetup_KeyAndMeters &F) {
        EXPECT_EQ(F.windowTitle(), u"简易设定调号拍号"_qs);
        EXPECT_TRUE(F.chkExtraKey->isChecked());
        EXPECT_TRUE(F.cbbExtraKey->isEnabled());
        EXPECT_TRUE(F.chkUseKuoHao->isEnabled());
        // Index 99 is not in the list, so the box stays unticked and its list disabled; the list
        // still shows 4/4 rather than an empty entry.
        EXPECT_FALSE(F.chkExtraMeter1->isChecked());
        EXPECT_FALSE(F.cbbExtraMeter1->isEnabled());
        EXPECT_EQ(F.cbbExtraMeter1->currentText(), u"4/4"_qs);
        EXPECT_TRUE(F.chkExtraMeter2->isChecked());
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        // Unticking the extra key disables its list and the brackets and redraws.
        const QImage ABefore = F.imgPreview->Picture().copy();
        F.chkExtraKey->click();
        EXPECT_FALSE(F.cbbExtraKey->isEnabled());
        EXPECT_FALSE(F.chkUseKuoHao->isEnabled());
        // Compared with a copy made before the click, so the preview must have been redrawn by the
        // click itself.
        EXPECT_NE(F.imgPreview->Picture(), ABefore);
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditTitleBlock_SimpleSetup_KeyAndMeters(AInfo));
    EXPECT_EQ(AInfo.ExtraKey, -1);
    // The bad index comes back as -1, not as the 4/4 that the disabled list displays.
    EXPECT_EQ(AInfo.ExtraMeter1, -1);
    EXPECT_EQ(AInfo.ExtraMeter2, 4);
    // Key 5 is bE and Meter was left at its default, 4/4. Extra meter 1 is dropped and extra meter
    // 2, index 4, adds 3/4; with the extra key gone, one pair of braces holds it all.
    EXPECT_EQ(AInfo.ToABCText(), u"{1=bE,4/4,3/4}"_qs);
}

TEST_F(TitleBlockSetupTest, TheTempoDialogTakesDigitsAndForgetsItsCaptionFlag)
{
    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_Expression AInfo;
    // Gives the dialog its other caption for one call. The call clears it, so a caller who wants
    // that caption again has to set it again.
    AInfo.bForTempoChange = true;
    Drive<TNbx4FormEditTitleBlock_SimpleSetup_Expression>([](TNbx4FormEditTitleBlock_SimpleSetup_Expression &F) {
        EXPECT_EQ(F.windowTitle(), u"添加速度表情"_qs);
        EXPECT_TRUE(F.ledTempo->text().isEmpty());
        EXPECT_FALSE(Nbx4HasInk(F.imgPreview->Picture()));
        F.ledTempo->setFocus();
        // Typed key by key, so the letter is refused on its own and the digits around it still
        // make 96.
        QTest::keyClicks(F.ledTempo, u"9a6"_qs);
        EXPECT_EQ(F.ledTempo->text(), u"96"_qs);
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditTitleBlock_SimpleSetup_Expression(AInfo));
    EXPECT_FALSE(AInfo.bForTempoChange);
    EXPECT_EQ(AInfo.ToABCText(), u"{J=96}"_qs);

    AInfo.SetToDefault();
    Drive<TNbx4FormEditTitleBlock_SimpleSetup_Expression>([](TNbx4FormEditTitleBlock_SimpleSetup_Expression &F) {
        EXPECT_EQ(F.windowTitle(), u"简易设定速度表情"_qs);
        F.btnSample->click();
        QTest::keyClick(&F, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditTitleBlock_SimpleSetup_Expression(AInfo));
    EXPECT_EQ(AInfo.ToABCText(), u"{J=110}  欢快地"_qs);

    TrecNbx4FormInfo_EditTitleBlock_SimpleSetup_WordsByAndMusicBy ACredits;
    Drive<TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy>(
        [](TNbx4FormEditTitleBlock_SimpleSetup_WordsByAndMusicBy &F) {
            EXPECT_EQ(F.windowTitle(), u"简易设定词曲作者"_qs);
            F.btnSample->click();
            EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
            // The sample has already filled the form, yet after Esc the record must still be
            // empty.
            QTest::keyClick(&F, Qt::Key_Escape);
        });
    EXPECT_FALSE(ExecuteEditTitleBlock_SimpleSetup_WordsByAndMusicBy(ACredits));
    EXPECT_TRUE(ACredits.sWordsBy.isEmpty());
}

TEST_F(TitleBlockSetupTest, EachPickerReturnsItsFirstSampleOnEnter)
{
    TrecNbx4FormInfo_GetABCTextOfKeyAndMeters AKey;
    TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy ACredits;
    TrecNbx4FormInfo_GetABCTextOfExpression ATempo;
    QStringList ACaptions;
    // One script serves all three pickers, which share a form class. It stays installed across the
    // calls and collects the captions in the order in which the dialogs open.
    const auto Enter = [&](TNbx4FormEditTitleBlock_GetABCText &F) {
        ACaptions << F.windowTitle();
        EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
        // Sent to the edit rather than the form, so Return has to work as OK from where a user
        // types.
        QTest::keyClick(F.ledFinalText, Qt::Key_Return);
    };
    Drive<TNbx4FormEditTitleBlock_GetABCText>(Enter);
    ASSERT_TRUE(ExecuteEditTitleBlock_KeyAndMeters_GetABCText(AKey));
    ASSERT_TRUE(ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(ACredits));
    ASSERT_TRUE(ExecuteEditTitleBlock_Expression_GetABCText(ATempo));
    EXPECT_EQ(AKey.ABCText, u"{1=bE,2/4}"_qs);
    EXPECT_EQ(ACredits.ABCText, u"{张三,店小二}"_qs);
    EXPECT_EQ(ATempo.ABCText, u"{J=100}"_qs);
    EXPECT_EQ(ACaptions, (QStringList {u"编辑调号拍号"_qs, u"编辑词曲作者"_qs, u"编辑速度表情"_qs}));
}

TEST_F(TitleBlockSetupTest, TheCreditsPickerInsertsAFullWidthBlankAndKeepsEscapes)
{
    TrecNbx4FormInfo_GetABCTextOfWordsByAndMusicBy AInfo;
    Drive<TNbx4FormEditTitleBlock_GetABCText>([](TNbx4FormEditTitleBlock_GetABCText &F) {
        EXPECT_EQ(F.rdgFormat->GetCount(), 14);
        F.rdgFormat->SetItemIndex(12); // "13: 多行文字(左对齐)"
        // The \\n here is a backslash and an n, so the edit holds one line with escapes and not
        // real line breaks.
        EXPECT_EQ(F.ledFinalText->text(), u"第一行文字\\n还有第二行文字\\n哈哈还有第三行文字"_qs);
        F.ledFinalText->setFocus();
        // Just behind the five characters of the first line and before its escape.
        F.ledFinalText->setCursorPosition(5);
        QTest::keyClick(F.ledFinalText, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(F.ledFinalText, Qt::Key_F1, Qt::ControlModifier);
        QTest::keyClick(F.ledFinalText, Qt::Key_F1);
        // Three F1 presses but a move of one, from 5 to 6: with Shift or Ctrl the key inserts
        // nothing.
        EXPECT_EQ(F.ledFinalText->cursorPosition(), 6);
        QTest::keyClick(F.ledFinalText, Qt::Key_Return);
    });
    ASSERT_TRUE(ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText(AInfo));
    EXPECT_EQ(AInfo.ABCText, u"第一行文字　\\n还有第二行文字\\n哈哈还有第三行文字"_qs);

    // An emptied code: a white preview and an empty text.
    TrecNbx4FormInfo_GetABCTextOfKeyAndMeters AKey;
    // A previous text, so that the empty result proves it was replaced and not merely never set.
    AKey.ABCText = u"old"_qs;
    // Starts as true so that the check fails if the script never ran.
    bool bInk = true;
    Drive<TNbx4FormEditTitleBlock_GetABCText>([&](TNbx4FormEditTitleBlock_GetABCText &F) {
        F.ledFinalText->clear();
        bInk = Nbx4HasInk(F.imgPreview->Picture());
        F.btnOK->click();
    });
    // An empty code is accepted by OK; the caller gets true together with an empty text.
    ASSERT_TRUE(ExecuteEditTitleBlock_KeyAndMeters_GetABCText(AKey));
    EXPECT_FALSE(bInk);
    EXPECT_EQ(AKey.ABCText, QString());
}

} // namespace TitleBlockSetupTest_cpp
