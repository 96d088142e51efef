// The lyric verse dialog and the single lyric dialog built for real and driven offscreen through
// their widgets: the messages of an empty text, the blanks taken out on OK, pasting and cleaning
// the text, the locked row's steps, the range selected at the start; the single lyric's prefix,
// centred count (a character outside the BMP counting as one), melisma lines and checks.

#include "MyUtils.Windows.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Form.EditLyric.h"
#include "Nbx4.Form.EditLyricVerse.h"
#include "Nbx4.Form.EditLyricVerse.Text.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4MeasuringTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace LyricDialogsTest_cpp {

namespace {

class LyricDialogsTest : public Nbx4MeasuringTest
{
protected:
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
        TRkMyUtilsWindows::SetMessageBoxAnswerer({});
        Nbx4MeasuringTest::TearDown();
    }
    template <class TForm>
    void Drive(const std::function<void(TForm &)> &ADrive)
    {
        Nbx4DriveModalForms<TForm>(ADrive);
    }
    static TrecNbx4FormInfo_EditLyricVerse VerseInfo(TNbx4SymbolEditType AKind, const QString &AText)
    {
        TrecNbx4FormInfo_EditLyricVerse AInfo;
        AInfo.SetToDefault();
        AInfo.EditType = AKind;
        AInfo.Value.ABCText_Lyrics = AText;
        return AInfo;
    }
    static void CtrlEnter(TNbx4FormEditLyricVerse &F)
    {
        QTest::keyClick(F.memLyricsABCText, Qt::Key_Return, Qt::ControlModifier);
    }
};

} // namespace

// ---- The text work ------------------------------------------------------------------------------------

TEST_F(LyricDialogsTest, TheTextWorkOfTheVerseDialog)
{
    EXPECT_EQ(LyricVerseText_RemoveBlanks(u"你 好  world  wide"_qs, false), u"你好world wide"_qs);
    EXPECT_EQ(LyricVerseText_RemoveBlanks(u"  a\u3000 b\r\n  c"_qs, false), u"a\u3000b\r\nc"_qs);
    EXPECT_EQ(LyricVerseText_RemoveBlanks(u"  a\u3000 b"_qs, true), u"a b"_qs);
    EXPECT_EQ(LyricVerseText_AddPunctuation(u"春眠不觉晓"_qs, false), u"春眠不觉晓，\r\n"_qs);
    EXPECT_EQ(LyricVerseText_AddPunctuation(u"a\r\n\r\nb。\r\n"_qs, true), u"a,\r\n\r\nb。\r\n"_qs);
    EXPECT_EQ(LyricVerseText_StripControlChars(u"{(女)[我]们}// 你_好"_qs), u"(女)我们你好"_qs);
    // A blank after a slash stays: only a slash after a Latin letter turns into one.
    EXPECT_EQ(LyricVerseText_RemoveSlashes(u"my/ heart 春/ 风//"_qs), u"my  heart 春 风"_qs);
}

// ---- The verse dialog ---------------------------------------------------------------------------------

TEST_F(LyricDialogsTest, AnEmptyVerseShowsTheMessageOfItsKindAndStaysOpen)
{
    const struct
    {
        TNbx4SymbolEditType Kind;
        QString Caption, Message;
    } Cases[] = {{setAdd, u"添加歌词段落"_qs,
                     u"正在添加歌词段落，歌词内容不能是空的。\r\n\r\n如果您不想添加歌词段落，应当点击“取消”按钮。"_qs},
        {setChange, u"修改歌词段落"_qs,
            u"正在修改歌词段落。歌词内容不能是空的。\r\n\r\n如果您想删除歌词段落，应当点击“删除”按钮。"_qs}};
    for (const auto &C : Cases) {
        Messages.clear();
        bool bStayedOpen = false, bStartEnabled = true;
        Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
            EXPECT_EQ(F.windowTitle(), C.Caption);
            bStartEnabled = F.gbStart->isEnabled();
            F.memLyricsABCText->setPlainText(u"  \n "_qs);
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
            bStayedOpen = F.result() != mrOk && F.isVisible();
            QTest::keyClick(F.memLyricsABCText, Qt::Key_Escape);
        });
        TrecNbx4FormInfo_EditLyricVerse AInfo = VerseInfo(C.Kind, u"天 地"_qs);
        EXPECT_FALSE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
        EXPECT_TRUE(bStayedOpen);
        EXPECT_EQ(bStartEnabled, C.Kind != setAdd); // an added verse starts where the caller found it
        EXPECT_EQ(Messages, QStringList {C.Message});
    }
}

TEST_F(LyricDialogsTest, EnterBreaksTheLineAndCtrlEnterStoresTheTextWithoutSpareBlanks)
{
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        F.memLyricsABCText->setPlainText(u"你 好  world  wide"_qs);
        F.memLyricsABCText->moveCursor(QTextCursor::End);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_Return);
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(F.memLyricsABCText->toPlainText(), u"你 好  world  wide\n"_qs);
        CtrlEnter(F);
    });
    TrecNbx4FormInfo_EditLyricVerse AInfo = VerseInfo(setChange, u"x"_qs);
    ASSERT_TRUE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
    EXPECT_EQ(AInfo.EditType, setChange);
    EXPECT_EQ(AInfo.Value.ABCText_Lyrics, u"你好world wide"_qs);
}

TEST_F(LyricDialogsTest, PastingCleansTheClipboardAndSlashesGiveWayToBlanks)
{
    QApplication::clipboard()->setText(u"春眠 不觉晓"_qs);
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        F.memLyricsABCText->setPlainText(u"old"_qs);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_F4);
        EXPECT_EQ(F.memLyricsABCText->toPlainText(), u"春眠不觉晓，\n"_qs);
        EXPECT_EQ(QApplication::clipboard()->text(), u"春眠不觉晓，\r\n"_qs);
        // The position markers go; the box of automatic placing is ticked.
        F.memLyricsABCText->setPlainText(u"my/ heart"_qs);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_F1, Qt::ControlModifier);
        EXPECT_EQ(F.memLyricsABCText->toPlainText(), u"my  heart"_qs);
        EXPECT_TRUE(F.cbAutoRightLocate->isChecked());
        // Copying all strips the control marks.
        F.memLyricsABCText->setPlainText(u"{(女)[我]们}/ 好"_qs);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_F9);
        EXPECT_EQ(QApplication::clipboard()->text(), u"(女)我们好"_qs);
        F.memLyricsABCText->setPlainText(u"my/ heart"_qs);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_F1, Qt::ControlModifier);
        CtrlEnter(F);
    });
    TrecNbx4FormInfo_EditLyricVerse AInfo = VerseInfo(setChange, u"x"_qs);
    ASSERT_TRUE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
    EXPECT_EQ(AInfo.Value.ABCText_Lyrics, u"my heart"_qs);
    EXPECT_TRUE(AInfo.Value.bAutoRightLocate);
}

TEST_F(LyricDialogsTest, TheLockedRowStepsByHalvesWithoutBoundsAndIsReadBackLessOne)
{
    TrecNbx4FormInfo_EditLyricVerse AInfo = VerseInfo(setChange, u"天"_qs);
    AInfo.Value.VertInfo.bLockVertLocation = true;
    AInfo.Value.VertInfo.VertLocation_Locked = 1.0f;
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        EXPECT_EQ(F.ledVertLocation_Locked->text(), u"2.00"_qs);
        F.ledVertLocation_Locked->setText(u"1.0"_qs);
        QTest::mouseClick(F.udVertLocation_Locked->DownButton(), Qt::LeftButton);
        EXPECT_EQ(F.ledVertLocation_Locked->text(), u"0.5"_qs);
        F.ledVertLocation_Locked->setText(u"-99.5"_qs);
        QTest::mouseClick(F.udVertLocation_Locked->DownButton(), Qt::LeftButton);
        EXPECT_EQ(F.ledVertLocation_Locked->text(), u"-100.0"_qs);
        // A number that does not parse is not stepped, and stops OK with its message.
        F.ledVertLocation_Locked->setText(u"x"_qs);
        QTest::mouseClick(F.udVertLocation_Locked->UpButton(), Qt::LeftButton);
        EXPECT_EQ(F.ledVertLocation_Locked->text(), u"x"_qs);
        CtrlEnter(F);
        EXPECT_TRUE(F.isVisible());
        F.ledVertLocation_Locked->setText(u"3.5"_qs);
        CtrlEnter(F);
    });
    ASSERT_TRUE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
    EXPECT_EQ(Messages, QStringList {u"存在非法数值！"_qs});
    EXPECT_FLOAT_EQ(AInfo.Value.VertInfo.VertLocation_Locked, 2.5f);

    // Changing the start verse number unlocks the row and shows the number.
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        F.sedStartVerseNumber->setValue(3);
        EXPECT_FALSE(F.cbLockVertLocate->isChecked());
        EXPECT_EQ(F.ledVertLocation_Locked->text(), u"3.0"_qs);
        CtrlEnter(F);
    });
    ASSERT_TRUE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
    EXPECT_EQ(AInfo.Value.VertInfo.VerseNumber, 2);
    EXPECT_FALSE(AInfo.Value.VertInfo.bLockVertLocation);
}

TEST_F(LyricDialogsTest, TheGivenRangeIsSelectedAndTheFieldsRoundTrip)
{
    TrecNbx4FormInfo_EditLyricVerse AInfo = VerseInfo(setChange, u"天 地\r\n人 和"_qs);
    AInfo.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(2, 3);
    AInfo.Value.VertInfo.VerseCount = 2;
    AInfo.Value.ExtraData.FontUsage = fuLyricExtra2;
    QString ASelected;
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        ASelected = F.memLyricsABCText->textCursor().selectedText();
        EXPECT_EQ(F.sedHorzLocation_MeasurePos->value(), 3);
        EXPECT_EQ(F.sedHorzLocation_NotePos->value(), 4);
        EXPECT_TRUE(F.actFontLyricExtra2->isChecked());
        F.sedHorzLocation_NotePos->setValue(1);
        F.actFontLyricExtra1->trigger();
        CtrlEnter(F);
    });
    ASSERT_TRUE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(5, 1)));
    EXPECT_EQ(ASelected, u"人"_qs); // the line break of the verse text is two characters
    EXPECT_EQ(AInfo.Value.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 2);
    EXPECT_EQ(AInfo.Value.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 0);
    EXPECT_EQ(AInfo.Value.VertInfo.VerseCount, 2);
    EXPECT_EQ(AInfo.Value.ExtraData.FontUsage, fuLyricExtra1);
    EXPECT_EQ(AInfo.Value.ABCText_Lyrics, u"天地\r人和"_qs); // OK took the blanks after CJK characters

    // Remove closes with a removal; the sample fills six lines; F5 switches the text font.
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        EXPECT_TRUE(F.TextFontIsDefault());
        QTest::keyClick(F.memLyricsABCText, Qt::Key_F5);
        EXPECT_FALSE(F.TextFontIsDefault());
        QTest::keyClick(F.memLyricsABCText, Qt::Key_F5);
        EXPECT_TRUE(F.TextFontIsDefault());
        QTest::mouseClick(F.btnSample, Qt::LeftButton);
        EXPECT_EQ(F.memLyricsABCText->toPlainText().split(u'\n').size(), 6);
        QTest::mouseClick(F.btnRemove, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
    EXPECT_EQ(AInfo.EditType, setRemove);
}

// ---- The single lyric dialog --------------------------------------------------------------------------

TEST_F(LyricDialogsTest, TheSingleLyricFromItsFields)
{
    const struct
    {
        const char *What;
        QString Prefix, Lyric;
        int Centred, Lines;
        QString Text;
        TRkRange Range;
        std::vector<int32_t> Counts;
    } Cases[] = {
        {"prefix", u"(女)"_qs, u"我们"_qs, 1, 0, u"(女)我们"_qs, TRkRange::Create(3, 1), {0, 0, 0, 0, 0}},
        {"lines", QString(), u" 我们 "_qs, 2, 2, u"我们"_qs, TRkRange::Create(0, 2), {2, 2}},
        // A character outside the BMP is one character: the centred part holds the whole pair.
        {"pair", u"(女)"_qs, u"\U00020BB7们"_qs, 1, 1, u"(女)\U00020BB7们"_qs, TRkRange::Create(3, 2), {0, 0, 0, 1, 1, 1}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.What);
        Drive<TNbx4FormEditLyric>([&](TNbx4FormEditLyric &F) {
            EXPECT_EQ(F.windowTitle(), u"修改单个歌词"_qs);
            EXPECT_TRUE(F.btnRemove->isEnabled());
            F.ledLyricText->setText(C.Lyric);
            F.cbbPrefixText->setEditText(C.Prefix);
            F.sedCenteredCharCount->setValue(C.Centred);
            F.sedUnderlineCount->setValue(C.Lines);
            EXPECT_TRUE(Nbx4HasInk(F.imgPreview->Picture()));
            QTest::keyClick(F.ledLyricText, Qt::Key_Return);
        });
        TrecNbx4FormInfo_EditLyric AInfo;
        AInfo.SetToDefault();
        ASSERT_TRUE(ExecuteEditLyric(AInfo, nullptr));
        EXPECT_EQ(AInfo.Value.Text, C.Text);
        EXPECT_EQ(AInfo.Value.TextCenteredRange, C.Range);
        TrecNbx4SymbolPureLyricData AData = AInfo.Value;
        AData.CheckUnderlineArray();
        EXPECT_EQ(AData.TextUnderlineCountArray, C.Counts);
    }
}

// The spin box shows one extension-line count; counts that differ from character to character come
// back unchanged on OK while the text and that count are left alone, and a count changed is set on all.
TEST_F(LyricDialogsTest, TheSingleLyricKeepsExtensionLinesItCannotShow)
{
    for (const bool bChange : {false, true}) {
        TrecNbx4FormInfo_EditLyric AInfo;
        AInfo.SetToDefault();
        AInfo.EditType = setChange;
        AInfo.Value.Text = u"a{"_qs;
        AInfo.Value.TextCenteredRange = TRkRange::Create(0, 1);
        AInfo.Value.TextUnderlineCountArray = {0, 1};
        Drive<TNbx4FormEditLyric>([bChange](TNbx4FormEditLyric &F) {
            EXPECT_EQ(F.sedUnderlineCount->value(), 1);
            if (bChange) F.sedUnderlineCount->setValue(2);
            QTest::mouseClick(F.btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(ExecuteEditLyric(AInfo, nullptr));
        EXPECT_EQ(AInfo.Value.TextUnderlineCountArray, bChange ? (std::vector<int32_t> {2, 2}) : (std::vector<int32_t> {0, 1}));
        EXPECT_EQ(AInfo.Value.Text, u"a{"_qs);
    }
}

// 我 centred with two extension lines before 们: raising the centred count alone gives every centred
// character the count, in the preview at once and in what OK returns.
TEST_F(LyricDialogsTest, RaisingTheCentredCountAloneExtendsTheLinesToEveryCentredCharacter)
{
    const auto Lyric = [](int32_t ACentred, std::vector<int32_t> ACounts) {
        TrecNbx4FormInfo_EditLyric AInfo;
        AInfo.SetToDefault();
        AInfo.EditType = setChange;
        AInfo.Value.Text = u"我们"_qs;
        AInfo.Value.TextCenteredRange = TRkRange::Create(0, ACentred);
        AInfo.Value.TextUnderlineCountArray = std::move(ACounts);
        return AInfo;
    };
    // The preview of the lyric opened with both characters centred and underlined.
    TrecNbx4FormInfo_EditLyric ABoth = Lyric(2, {2, 2});
    QImage AExpected;
    Drive<TNbx4FormEditLyric>([&](TNbx4FormEditLyric &F) {
        AExpected = F.imgPreview->Picture().copy();
        F.btnCancel->click();
    });
    ExecuteEditLyric(ABoth, nullptr);
    ASSERT_TRUE(Nbx4HasInk(AExpected));

    TrecNbx4FormInfo_EditLyric AInfo = Lyric(1, {2, 0});
    QImage AShown;
    Drive<TNbx4FormEditLyric>([&](TNbx4FormEditLyric &F) {
        EXPECT_EQ(F.sedCenteredCharCount->value(), 1);
        EXPECT_EQ(F.sedUnderlineCount->value(), 2);
        F.sedCenteredCharCount->setValue(2);
        AShown = F.imgPreview->Picture().copy();
        F.btnOK->click();
    });
    ASSERT_TRUE(ExecuteEditLyric(AInfo, nullptr));
    EXPECT_EQ(AInfo.Value.Text, u"我们"_qs);
    EXPECT_EQ(AInfo.Value.TextCenteredRange, TRkRange::Create(0, 2));
    EXPECT_EQ(AInfo.Value.TextUnderlineCountArray, (std::vector<int32_t> {2, 2}));
    EXPECT_TRUE(AShown == AExpected) << "the preview underlines only the first character";
}

TEST_F(LyricDialogsTest, TheSingleLyricIsFilledClampedAndChecked)
{
    TrecNbx4FormInfo_EditLyric AInfo;
    AInfo.SetToDefault();
    AInfo.Value.Text = u"(男)\U00020BB7们"_qs;
    AInfo.Value.TextCenteredRange = TRkRange::Create(3, 3);
    AInfo.Value.SetUnderlineCount(2);
    Drive<TNbx4FormEditLyric>([&](TNbx4FormEditLyric &F) {
        EXPECT_EQ(F.ledLyricText->text(), u"\U00020BB7们"_qs);
        EXPECT_EQ(F.cbbPrefixText->currentText(), u"(男)"_qs);
        EXPECT_EQ(F.sedCenteredCharCount->value(), 2); // the pair counts as one character
        EXPECT_EQ(F.sedUnderlineCount->value(), 2);
        // Raised past the lyric's two characters, the count falls back to 2.
        F.sedCenteredCharCount->setValue(5);
        EXPECT_EQ(F.sedCenteredCharCount->value(), 2);
        // Blanks only: refused with the message; a count past the characters: refused too.
        F.ledLyricText->setText(u"   "_qs);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
        EXPECT_TRUE(F.isVisible());
        F.ledLyricText->setText(u"我"_qs);
        QTest::mouseClick(F.btnOK, Qt::LeftButton);
        EXPECT_TRUE(F.isVisible());
        QTest::mouseClick(F.btnRemove, Qt::LeftButton);
    });
    ASSERT_TRUE(ExecuteEditLyric(AInfo, nullptr));
    EXPECT_EQ(Messages, (QStringList {u"歌词文本不能是空的！"_qs, u"居中字符数量超出范围！"_qs}));
    EXPECT_EQ(AInfo.EditType, setRemove);
}

// Each item of the "处理歌词" menu shows its key after a tab, as a reminder only, and the key pressed
// in the text does what the item does.
TEST_F(LyricDialogsTest, TheProcessMenuShowsTheKeysThatDoTheSame)
{
    Drive<TNbx4FormEditLyricVerse>([&](TNbx4FormEditLyricVerse &F) {
        const auto Reset = [&F] {
            QApplication::clipboard()->setText(u"春 眠 不 觉 晓"_qs);
            F.memLyricsABCText->setPlainText(u"{我们}/ 你 好/ {(女)[春]}"_qs);
            QTextCursor C = F.memLyricsABCText->textCursor();
            C.setPosition(9);
            C.setPosition(14, QTextCursor::KeepAnchor);
            F.memLyricsABCText->setTextCursor(C);
        };
        // The font switch (F5) is seen in the text's font: the item and then the key come back to it.
        const QString AFont = F.memLyricsABCText->font().family();
        const auto State = [&F] { return F.memLyricsABCText->toPlainText() + u'|' + QApplication::clipboard()->text(); };
        QStringList AKeys;
        for (QAction *A : F.mnuProcessLyrics->actions()) {
            const int32_t ATab = int32_t(A->text().indexOf(u'\t'));
            if (ATab < 0) continue;
            const QString AKey = A->text().mid(ATab + 1);
            AKeys << AKey;
            EXPECT_TRUE(A->shortcut().isEmpty()) << AKey.toStdString();
            Reset();
            A->trigger();
            const QString AByItem = State();
            Reset();
            const QKeySequence ASequence = QKeySequence::fromString(AKey);
            ASSERT_FALSE(ASequence.isEmpty()) << AKey.toStdString();
            QTest::keyClick(F.memLyricsABCText, ASequence[0].key(), ASequence[0].keyboardModifiers());
            EXPECT_EQ(State(), AByItem) << AKey.toStdString();
        }
        EXPECT_EQ(F.memLyricsABCText->font().family(), AFont);
        EXPECT_EQ(AKeys,
            QStringList({u"F1"_qs, u"Ctrl+F1"_qs, u"Alt+F1"_qs, u"F3"_qs, u"Ctrl+F3"_qs, u"Shift+F3"_qs, u"F9"_qs,
                u"Shift+F9"_qs, u"F4"_qs, u"Shift+F4"_qs, u"F5"_qs}));
        F.btnCancel->click();
    });
    TrecNbx4FormInfo_EditLyricVerse AInfo = VerseInfo(setChange, u"x"_qs);
    EXPECT_FALSE(ExecuteEditLyricVerse(AInfo, TRkRange::Create(0, 0)));
}

} // namespace LyricDialogsTest_cpp
