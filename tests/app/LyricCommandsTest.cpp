// The lyric and verse commands on the real main window, their dialogs and hints driven offscreen:
// F8 and its hints, the merge of verses with its messages, the singer-prefix menu, punctuation,
// the single lyric and verse dialogs of a highlighted or double-clicked lyric, the double clicks
// with their modifiers and the drag of a lyric; and a song edited from end to end, one undo step
// per edit, with the verse dialog's preview saved as a picture.

#include "Nbx4.Form.EditLyric.h"
#include "Nbx4.Form.EditLyricVerse.h"
#include "Nbx4.Form.Main.Commands.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Preview.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace LyricCommandsTest_cpp {

namespace {

constexpr int32_t cF8 = Nbx4VK::F1 + 7;

class LyricCommandsTest : public Nbx4MainWindowTest
{
protected:
    std::vector<TNbx4OperationHintType> Hints;
    std::map<TNbx4OperationHintType, int> HintAnswers; // mrOk unless set
    int VerseDialogs = 0, LyricDialogs = 0;
    std::function<void(TNbx4FormEditLyricVerse &)> OnVerseDialog;
    std::function<void(TNbx4FormEditLyric &)> OnLyricDialog;
    QStringList Messages;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return mbrOK;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) -> int {
            if (auto *H = dynamic_cast<TNbx4FormOperationHint *>(AForm)) {
                Hints.push_back(H->FHintType);
                const auto It = HintAnswers.find(H->FHintType);
                return It == HintAnswers.end() ? int(mrOk) : It->second;
            }
            AForm->show();
            if (auto *V = dynamic_cast<TNbx4FormEditLyricVerse *>(AForm)) {
                ++VerseDialogs;
                if (OnVerseDialog) OnVerseDialog(*V);
            } else if (auto *L = dynamic_cast<TNbx4FormEditLyric *>(AForm)) {
                ++LyricDialogs;
                if (OnLyricDialog) OnLyricDialog(*L);
            }
            return AForm->result();
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TNbx4SimpleBuffer &Buffer() { return *Form->GetSimpleBuffer(); }
    void Open(const QString &AMelody, const QString &AWords)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()),
            u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs + AWords + u"\r"_qs});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    // The lines of the .Words section up to the next section, empty ones at the end left out.
    QStringList Words() const
    {
        const QStringList Lines = Text().split(u'\r');
        QStringList R;
        int32_t i = int32_t(Lines.indexOf(u".Words"_qs));
        for (++i; i > 0 && i < Lines.size() && !Lines[i].startsWith(u'.'); ++i) R << Lines[i];
        while (!R.isEmpty() && R.back().isEmpty()) R.removeLast();
        return R;
    }
    int32_t Lyric(int32_t AVerse, int32_t APos)
    {
        return Buffer().Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex + APos;
    }
    // Each syllable (trimmed) with the basic index of its note.
    std::vector<std::pair<int32_t, QString>> Placed()
    {
        std::vector<std::pair<int32_t, QString>> R;
        for (int32_t i = 0; i < Buffer().Attach_GetCount(); ++i)
            if (Buffer().Attach_IsLyric(i))
                R.emplace_back(Buffer().Attach_GetBasicIndex(i),
                    Buffer().Lyric_GetParseInfoPtrFromAttachIndex(i)->Text.Data.Text.trimmed());
        return R;
    }
    void HighlightLyric(int32_t AAttachIndex)
    {
        TrecNbx4Highlight AHighlight;
        AHighlight.InitializeToAttach(AAttachIndex);
        Form->SetHighlight(AHighlight);
    }
};

using TPlaced = std::vector<std::pair<int32_t, QString>>;

// The lowest row of the picture that is not white; -1 for a white picture.
int LowestInk(const QImage &APicture)
{
    const QImage I = APicture.convertToFormat(QImage::Format_ARGB32);
    for (int y = I.height() - 1; y >= 0; --y)
        for (int x = 0; x < I.width(); ++x)
            if (I.pixel(x, y) != 0xFFFFFFFFu) return y;
    return -1;
}

} // namespace

TEST_F(LyricCommandsTest, F8AsksFirstAndNeedsANoteAfterTheCaret)
{
    Open(u"0 1 2 |"_qs, QString());
    // After the line's last note: the hint of the invalid place, no dialog.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
    Form->FormKeyDown(cF8, 0);
    EXPECT_EQ(Hints, (std::vector<TNbx4OperationHintType> {ofhtAddLyricVerse_Before, ofhtAddLyricVerse_Invalid}));
    EXPECT_EQ(VerseDialogs, 0);

    // From a rest it asks once more; No ends the command.
    Hints.clear();
    HintAnswers[ofhtAddLyricVerse_FromRestNote] = mrCancel;
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    Form->FormKeyDown(cF8, 0);
    EXPECT_EQ(Hints, (std::vector<TNbx4OperationHintType> {ofhtAddLyricVerse_Before, ofhtAddLyricVerse_FromRestNote}));
    EXPECT_EQ(VerseDialogs, 0);

    // Yes to both: the dialog of a new verse, at the rest, placing itself; Esc adds nothing.
    HintAnswers.clear();
    OnVerseDialog = [](TNbx4FormEditLyricVerse &F) {
        EXPECT_EQ(F.windowTitle(), u"添加歌词段落"_qs);
        EXPECT_TRUE(F.cbAutoRightLocate->isChecked());
        EXPECT_EQ(F.sedHorzLocation_NotePos->value(), 1);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_Escape);
    };
    EXPECT_FALSE(Form->Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
    EXPECT_EQ(VerseDialogs, 1);
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(LyricCommandsTest, MergingAllVersesTellsWhetherItWorked)
{
    // No section holds the caret: nothing, and no message.
    Open(QString(), QString());
    EXPECT_FALSE(Form->Operation_MergeAllLyricVerses());
    EXPECT_TRUE(Messages.isEmpty());

    Open(u"1 2 3 4 | 5 6 7 1 |"_qs, u"W1@1,1: 天 地\rW2@1,1: 春 夏"_qs);
    EXPECT_FALSE(Form->Operation_MergeAllLyricVerses());
    EXPECT_EQ(Messages, QStringList {u"合并歌词段落: 操作失败."_qs});

    Messages.clear();
    Open(u"1 2 3 4 | 5 6 7 1 |"_qs, u"W1@1,1: 天 地\rW1@2,1: 人 和"_qs);
    Form->FormKeyDown(cF8, kssCtrl | kssShift);
    EXPECT_EQ(Messages, QStringList {u"合并歌词段落: 操作成功."_qs});
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {5, u"人"_qs}, {6, u"和"_qs}}));
    EXPECT_EQ(Buffer().Lyric_GetVerseBufferCount(), 1); // the second line is left empty
    EXPECT_EQ(Snapshots(), 2);
}

TEST_F(LyricCommandsTest, ThePrefixMenuAndPunctuationOfTheHighlightedLyric)
{
    Open(u"1 2 3 4"_qs, u"W1@1,1: {(领)[天]} {(领)[地]} {(女)[人]} 和"_qs);
    Form->SetEditMode(emExtend);
    // Without a highlighted lyric: the check's message.
    EXPECT_FALSE(Form->Operation_Lyric_AddPrefix_Highlight());
    EXPECT_EQ(Messages.size(), 1);
    HighlightLyric(Lyric(0, 3));
    ASSERT_TRUE(Form->Operation_Lyric_AddPrefix_Highlight());
    QStringList ACaptions;
    for (QAction *A : Form->LyricPrefixMenu()->actions()) ACaptions << (A->isSeparator() ? u"-"_qs : A->text());
    EXPECT_EQ(ACaptions, (QStringList {u"(男)"_qs, u"(女)"_qs, u"(合)"_qs, u"(齐)"_qs, u"(独)"_qs, u"(伴)"_qs, u"(领)"_qs,
                             u"-"_qs, u"删除前缀"_qs, u"-"_qs, u"设置前缀..."_qs}));
    Form->LyricPrefixMenu()->actions().at(6)->trigger();
    Form->LyricPrefixMenu()->close();
    TrecNbx4SymbolPureLyricData AData;
    ASSERT_TRUE(Buffer().Lyric_GetPureLyricData(Lyric(0, 3), AData));
    EXPECT_EQ(AData.Text, u"(领)和"_qs);
    EXPECT_EQ(Snapshots(), 2);

    // Punctuation 0 on a lyric without punctuation: nothing, no snapshot; 1 adds "，".
    HighlightLyric(Lyric(0, 1));
    EXPECT_FALSE(Form->Operation_Lyric_AddBiaoDian_Highlight(0));
    EXPECT_EQ(Snapshots(), 2);
    ASSERT_TRUE(Form->Operation_Lyric_AddBiaoDian_Highlight(1));
    ASSERT_TRUE(Buffer().Lyric_GetPureLyricData(Lyric(0, 1), AData));
    EXPECT_EQ(AData.Text, u"(领)地，"_qs);
    EXPECT_EQ(Buffer().Highlight_GetAttachIndex(), Lyric(0, 1));
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(LyricCommandsTest, TheDialogsOfAHighlightedLyric)
{
    Open(u"1 2 3 4"_qs, u"W1@1,1: 天 地 人 和"_qs);
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->EditHighlight_Lyric());
    EXPECT_EQ(LyricDialogs, 0);
    HighlightLyric(Lyric(0, 1));
    OnLyricDialog = [](TNbx4FormEditLyric &F) {
        EXPECT_EQ(F.ledLyricText->text(), u"地"_qs);
        F.ledLyricText->setText(u"坤"_qs);
        QTest::keyClick(F.ledLyricText, Qt::Key_Return);
    };
    ASSERT_TRUE(Form->EditHighlight_Lyric());
    EXPECT_EQ(Words(), QStringList {u"W1@1,1: 天 坤 人 和"_qs});
    // The verse of the highlighted lyric, that lyric's text selected.
    OnVerseDialog = [](TNbx4FormEditLyricVerse &F) {
        EXPECT_EQ(F.windowTitle(), u"修改歌词段落"_qs);
        EXPECT_EQ(F.memLyricsABCText->textCursor().selectedText(), u"坤"_qs);
        EXPECT_FALSE(F.cbAutoRightLocate->isChecked());
        QTest::mouseClick(F.btnRemove, Qt::LeftButton);
    };
    ASSERT_TRUE(Form->EditHighlight_LyricVerse());
    EXPECT_TRUE(Placed().empty());
    EXPECT_FALSE(Buffer().Highlight_IsLyric());
    EXPECT_EQ(Snapshots(), 3);

    // Two characters centred where one was: both get the extension lines the one had.
    Open(u"1 2 3 4"_qs, u"W1@1,1: {[我__]们} 地 人 和"_qs);
    Form->SetEditMode(emExtend);
    HighlightLyric(Lyric(0, 0));
    OnLyricDialog = [](TNbx4FormEditLyric &F) {
        F.sedCenteredCharCount->setValue(2);
        QTest::keyClick(F.ledLyricText, Qt::Key_Return);
    };
    ASSERT_TRUE(Form->EditHighlight_Lyric());
    EXPECT_EQ(Words(), QStringList {u"W1@1,1: {[我__们__]} 地 人 和"_qs});
}

// A verse that goes on in a later .Words block, with comments within it and at each edge of the
// blocks and a full-width space that moves the second block's first syllable one note on. The verse
// dialog of a double-clicked syllable shows the verse's lyrics only, that syllable selected; OK
// leaves the text byte for byte as it was, and a changed syllable changes that syllable only.
TEST_F(LyricCommandsTest, TheVerseDialogOfAVerseInTwoBlocksChangesOnlyWhatWasEdited)
{
    Open(u"1 2 3 4 | 5 6 7 1 |"_qs, u"W1@1,1: 天 // 一段之中\r地\r// 一段之末\r.Attachments\rText@1,1(0.00,-2.50) = AttachText1, Hi\r"
                                    u".Words\r// 二段之始\r\u3000人 和\rW2@1,1: 春 夏"_qs);
    ASSERT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {2, QString()}, {3, u"人"_qs}, {5, u"和"_qs},
                            {0, u"春"_qs}, {1, u"夏"_qs}}));
    const QString ABefore = Text();
    QString AShown, ASelected;
    const auto OnOK = [&](const QString &ATyped) {
        OnVerseDialog = [&AShown, &ASelected, ATyped](TNbx4FormEditLyricVerse &F) {
            AShown = F.memLyricsABCText->toPlainText();
            ASelected = F.memLyricsABCText->textCursor().selectedText();
            QTextCursor ACursor = F.memLyricsABCText->textCursor();
            if (!ATyped.isEmpty()) ACursor.insertText(ATyped);
            QTest::keyClick(F.memLyricsABCText, Qt::Key_Return, Qt::ControlModifier);
        };
    };
    OnOK(QString());
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 3), Qt::NoModifier));
    EXPECT_EQ(AShown.toStdString(), u"天\n地\n\u3000人 和"_qs.toStdString());
    EXPECT_EQ(ASelected.toStdString(), "人");
    EXPECT_EQ(Text().toStdString(), ABefore.toStdString());
    // The selected syllable typed over.
    OnOK(u"仁"_qs);
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 3), Qt::NoModifier));
    QString AAfter = ABefore;
    EXPECT_EQ(Text().toStdString(), AAfter.replace(u"人"_qs, u"仁"_qs).toStdString());
    // Two syllables at once, the first one's and the last one's block apart: each changes alone.
    OnVerseDialog = [](TNbx4FormEditLyricVerse &F) {
        F.memLyricsABCText->setPlainText(u"夜\n地\n\u3000仁 风"_qs);
        QTest::keyClick(F.memLyricsABCText, Qt::Key_Return, Qt::ControlModifier);
    };
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 3), Qt::NoModifier));
    EXPECT_EQ(Text().toStdString(), AAfter.replace(u"天 "_qs, u"夜 "_qs).replace(u"仁 和"_qs, u"仁 风"_qs).toStdString());
}

// A syllable typed over in the verse dialog: the verse is written with that syllable changed and
// nothing else (no blank the user never typed, the prefix as it stood).
TEST_F(LyricCommandsTest, TheVerseDialogWritesOnlyTheSyllableThatChanged)
{
    struct Row
    {
        const char *Name;
        QString Words;
        int32_t Syllable;
        QString Typed, Expected;
    };
    const Row Rows[] = {
        {"a Latin word over the first syllable", u"W1@1,1: 天 地"_qs, 0, u"ab"_qs, u"W1@1,1: ab 地"_qs},
        {"a Latin word over a middle syllable", u"W1@1,1: 天 地 人"_qs, 1, u"ab"_qs, u"W1@1,1: 天 ab 人"_qs},
        {"a Chinese syllable over the last one", u"W1@1,1: 天 地"_qs, 1, u"人"_qs, u"W1@1,1: 天 人"_qs},
    };
    for (const Row &Case : Rows) {
        Open(u"1 2 3 4"_qs, Case.Words);
        QString AShown;
        OnVerseDialog = [&AShown, &Case](TNbx4FormEditLyricVerse &F) {
            QTextCursor ACursor = F.memLyricsABCText->textCursor();
            ACursor.insertText(Case.Typed);
            AShown = F.memLyricsABCText->toPlainText();
            QTest::keyClick(F.memLyricsABCText, Qt::Key_Return, Qt::ControlModifier);
        };
        ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, Case.Syllable), Qt::NoModifier)) << Case.Name;
        EXPECT_EQ(AShown.toStdString(), Case.Expected.mid(8).toStdString()) << Case.Name;
        EXPECT_EQ(Words(), QStringList {Case.Expected}) << Case.Name;
    }
}

// Syllables typed over in the verse dialog read back as the dialog's memo shows them: each syllable
// typed apart stays apart, also where its neighbour changed too (no blank stood between the old
// ones), and no blank is added where none is needed. The syllables a verse written as the memo
// reads gives are the measure; where the line is known it is checked too.
TEST_F(LyricCommandsTest, SyllablesTypedApartInTheVerseDialogStayApart)
{
    struct Row
    {
        const char *Name;
        QString Words, Memo, Line;
    };
    const Row Rows[] = {
        {"Latin over four Chinese syllables", u"W1@1,1: 天地人和"_qs, u"ab cd ef gh"_qs, u"W1@1,1: ab cd ef gh"_qs},
        {"pinyin over two neighbours in a mixed verse", u"W1@1,1: 天 地人和春 夏"_qs, u"天 地mo li春 夏"_qs,
            u"W1@1,1: 天 地mo li春 夏"_qs},
        {"pinyin before a hyphen", u"W1@1,1: 好一朵美丽的茉莉//花"_qs, u"好一朵美丽的mo li//花"_qs, QString()},
        {"Chinese over Chinese, all at once", u"W1@1,1: 天地人和"_qs, u"春夏秋冬"_qs, u"W1@1,1: 春夏秋冬"_qs},
        {"Latin over Latin, first and last", u"W1@1,1: ab cd ef"_qs, u"xy cd zw"_qs, u"W1@1,1: xy cd zw"_qs},
        {"a skip run between changed neighbours", u"W1@1,1: 天地/人和"_qs, u"ab cd/ef gh"_qs, QString()},
        {"Latin after Chinese that stays", u"W1@1,1: 天地人和"_qs, u"天地ni hao"_qs, u"W1@1,1: 天地ni hao"_qs},
        {"a Latin word over the first of two apart", u"W1@1,1: 天 地"_qs, u"ab 地"_qs, u"W1@1,1: ab 地"_qs},
    };
    const QString AMelody = u"1 2 3 4 | 5 6 7 1 | 2 3 4 5 |"_qs;
    const auto Syllables = [this] {
        QStringList R;
        for (const auto &[ANote, AText] : Placed()) R << QString::number(ANote) + u':' + AText;
        return R;
    };
    for (const Row &Case : Rows) {
        // What the memo's text reads as, written as the verse.
        Open(AMelody, u"W1@1,1: "_qs + Case.Memo);
        const QStringList AExpected = Syllables();
        Open(AMelody, Case.Words);
        OnVerseDialog = [&Case](TNbx4FormEditLyricVerse &F) {
            F.memLyricsABCText->setPlainText(Case.Memo);
            QTest::keyClick(F.memLyricsABCText, Qt::Key_Return, Qt::ControlModifier);
        };
        ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 0), Qt::NoModifier)) << Case.Name;
        EXPECT_EQ(Syllables().join(u'|').toStdString(), AExpected.join(u'|').toStdString()) << Case.Name;
        if (!Case.Line.isEmpty()) EXPECT_EQ(Words(), QStringList {Case.Line}) << Case.Name;
    }
}

// A syllable merged into the one before with Shift+Left in the extend mode where more than blanks
// and one line break stand between them: a verse that goes on in a later .Words block, or an empty
// line inside a verse. The joined syllable takes the first one's place with the second one's skip
// run (the first one's goes, as in a merge on one line); whatever stands between stays as it was,
// and every later syllable falls one note earlier.
TEST_F(LyricCommandsTest, MergingASyllableIntoOneInAnEarlierBlockKeepsWhatStandsBetween)
{
    const QString ABetween = u"\r// 一段之末\r.Attachments\rText@1,1(0.00,-2.50) = AttachText1, Hi\r.Words\r// 二段之始\r"_qs;
    const struct
    {
        const char *Name;
        QString Words;
        QString Merged;
        TPlaced Before;
        TPlaced After;
    } Cases[] = {
        {"in a later block", u"W1@1,1: 天 地"_qs + ABetween + u"人 和"_qs, u"W1@1,1: 天 {地_人_}"_qs + ABetween + u"和"_qs,
            {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {3, u"和"_qs}},
            {{0, u"天"_qs}, {1, u"地人"_qs}, {2, u"和"_qs}}},
        {"a skip run on the first, in a later block", u"W1@1,1: 天 地/"_qs + ABetween + u"人 和"_qs,
            u"W1@1,1: 天 {地_人_}"_qs + ABetween + u"和"_qs,
            {{0, u"天"_qs}, {1, u"地"_qs}, {3, u"人"_qs}, {5, u"和"_qs}},
            {{0, u"天"_qs}, {1, u"地人"_qs}, {2, u"和"_qs}}},
        {"a skip run on the second, in a later block", u"W1@1,1: 天 地"_qs + ABetween + u"人/ 和"_qs,
            u"W1@1,1: 天 {地_人_}/"_qs + ABetween + u"和"_qs,
            {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {5, u"和"_qs}},
            {{0, u"天"_qs}, {1, u"地人"_qs}, {3, u"和"_qs}}},
        {"an empty line inside the verse", u"W1@1,1: 天 地\r\r人 和"_qs, u"W1@1,1: 天 {地_人_}\r\r和"_qs,
            {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {3, u"和"_qs}},
            {{0, u"天"_qs}, {1, u"地人"_qs}, {2, u"和"_qs}}},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        Open(u"1 2 3 4 | 5 6 7 1 |"_qs, C.Words);
        ASSERT_EQ(Placed(), C.Before);
        QString AExpected = Text();
        AExpected.replace(C.Words, C.Merged);
        Form->SetEditMode(emExtend);
        HighlightLyric(Lyric(0, 2));
        QTest::keyClick(Form->ScorePanel(), Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(Text().toStdString(), AExpected.toStdString());
        EXPECT_EQ(Placed(), C.After);
        EXPECT_EQ(Buffer().Highlight_GetAttachIndex(), Lyric(0, 1));
        EXPECT_EQ(Snapshots(), 2);
        Form->SetEditMode(emStandard);
    }
}

TEST_F(LyricCommandsTest, DoubleClicksWithModifiersAndTheDragOfALyric)
{
    Open(u"1 2 0 3 | 4 5 6"_qs, u"W1@1,1: 天 地 人 和"_qs);
    const TPlaced AStart {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {3, u"和"_qs}};
    ASSERT_EQ(Placed(), AStart);
    // Alt: one note right from the lyric on; Shift+Alt: back.
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::AltModifier));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {2, u"地"_qs}, {3, u"人"_qs}, {5, u"和"_qs}}));
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::AltModifier | Qt::ShiftModifier));
    EXPECT_EQ(Placed(), AStart);
    // Ctrl: placed again from the lyric on (the rest passed over).
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::ControlModifier));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {3, u"人"_qs}, {5, u"和"_qs}}));
    // Ctrl+Shift: merged into the one before.
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(Placed().front(), (std::pair<int32_t, QString> {0, u"天地"_qs}));
    EXPECT_EQ(Snapshots(), 5);
    // Shift: the single lyric dialog; none: the verse dialog.
    OnLyricDialog = [](TNbx4FormEditLyric &F) { QTest::keyClick(F.ledLyricText, Qt::Key_Escape); };
    OnVerseDialog = [](TNbx4FormEditLyricVerse &F) { QTest::keyClick(F.memLyricsABCText, Qt::Key_Escape); };
    EXPECT_FALSE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::ShiftModifier));
    EXPECT_FALSE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::NoModifier));
    EXPECT_EQ(LyricDialogs, 1);
    EXPECT_EQ(VerseDialogs, 1);
    // The modifier forms are the standard mode's.
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Form->DblClickLyric_Execute(Lyric(0, 1), Qt::AltModifier));
    // A highlighted lyric dragged onto a note: it and those after it move there.
    HighlightLyric(Lyric(0, 1));
    EXPECT_FALSE(Form->DragLyric_MoveHighlightTo(4)); // a barline
    ASSERT_TRUE(Form->DragLyric_MoveHighlightTo(5));
    EXPECT_EQ(Placed().at(1), (std::pair<int32_t, QString> {5, u"人"_qs}));
    EXPECT_EQ(Snapshots(), 6);
}

// A song with a Chinese and an English verse: a verse added by F8, a syllable changed by double
// click, merged, broken, dragged one note on, merged back, each one undo step.
TEST_F(LyricCommandsTest, ASongEditedFromEndToEnd)
{
    Open(u"1 2 3 5 | 6 5 3 2 | 1 2 3 3 | 5 3 2 1 |"_qs, u"W1@1,1: 天 地 人 和/ 春 夏 秋 冬"_qs);
    int32_t ASnapshots = Snapshots();
    const auto OneStep = [&] {
        EXPECT_EQ(Snapshots(), ++ASnapshots);
    };

    // F8 at the fifth note: the English verse, placed by itself, below the Chinese one.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(5, true));
    QImage APreview;
    OnVerseDialog = [&](TNbx4FormEditLyricVerse &F) {
        EXPECT_EQ(F.sedStartVerseNumber->value(), 2);
        F.memLyricsABCText->setPlainText(u"Hap- py birth- day to you"_qs);
        APreview = F.imgPreview->Picture().copy();
        QTest::keyClick(F.memLyricsABCText, Qt::Key_Return, Qt::ControlModifier);
    };
    Form->FormKeyDown(cF8, 0);
    OneStep();
    ASSERT_EQ(Buffer().Lyric_GetVerseBufferCount(), 2);
    EXPECT_EQ(Placed().at(8), (std::pair<int32_t, QString> {5, u"Hap-"_qs}));

    // The preview: the melody with the verse under it, lower than the melody alone.
    ASSERT_FALSE(APreview.isNull());
    const QString APath = QDir(QCoreApplication::applicationDirPath()).filePath(u"LyricVersePreview-1.png"_qs);
    EXPECT_TRUE(APreview.save(APath));
    TRkImage AMelodyOnly;
    AMelodyOnly.resize(APreview.width(), APreview.height());
    QString AVoice;
    int32_t ABefore = 0;
    TrecNbx4HorzLocation AAt;
    AAt.InitializeToAbsLocate_BarlineAndNote(1, 0);
    ASSERT_TRUE(Buffer().LyricVersePreview_GetABCText_FromHorzLocation(AAt, false, AVoice, ABefore));
    DrawABCTextToImage(&AMelodyOnly, AVoice, QString(), 1.0f, true, nssNormal, false);
    EXPECT_GT(LowestInk(APreview), LowestInk(AMelodyOnly.Picture()) + 5);

    // A syllable changed by a double click with Shift: "birth-" becomes "earth-".
    OnLyricDialog = [](TNbx4FormEditLyric &F) {
        F.ledLyricText->setText(u"earth-"_qs);
        QTest::keyClick(F.ledLyricText, Qt::Key_Return);
    };
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(1, 2), Qt::ShiftModifier));
    OneStep();
    EXPECT_EQ(Placed().at(10), (std::pair<int32_t, QString> {7, u"earth-"_qs}));

    // "夏" merged into "春": the two characters on one note, the rest one note earlier.
    ASSERT_TRUE(Form->DblClickLyric_Execute(Lyric(0, 5), Qt::ControlModifier | Qt::ShiftModifier));
    OneStep();
    EXPECT_EQ(Placed().at(4), (std::pair<int32_t, QString> {6, u"春夏"_qs}));
    EXPECT_EQ(Placed().at(5), (std::pair<int32_t, QString> {7, u"秋"_qs}));
    EXPECT_EQ(Placed().at(6), (std::pair<int32_t, QString> {8, u"冬"_qs}));

    // Broken at "秋" in the extend mode, then "秋" dragged one note on.
    Form->SetEditMode(emExtend);
    HighlightLyric(Lyric(0, 5));
    ASSERT_TRUE(Form->Operation_BreakHighlightLyricVerse(false));
    OneStep();
    ASSERT_EQ(Buffer().Lyric_GetVerseBufferCount(), 3);
    HighlightLyric(Lyric(1, 0));
    ASSERT_TRUE(Form->DragLyric_MoveHighlightTo(8));
    OneStep();
    EXPECT_EQ(Placed().at(5), (std::pair<int32_t, QString> {8, u"秋"_qs}));
    EXPECT_EQ(Placed().at(6), (std::pair<int32_t, QString> {10, u"冬"_qs}));

    // Merged back: one verse 1 whose "春夏" skips the note before "秋".
    Form->SetHighlight(TrecNbx4Highlight());
    Form->SetEditMode(emStandard);
    ASSERT_TRUE(Form->Operation_MergeAllLyricVerses());
    OneStep();
    ASSERT_EQ(Buffer().Lyric_GetVerseBufferCount(), 2);
    EXPECT_EQ(Placed().at(4), (std::pair<int32_t, QString> {6, u"春夏"_qs}));
    EXPECT_EQ(Placed().at(5), (std::pair<int32_t, QString> {8, u"秋"_qs}));
    EXPECT_EQ(Placed().at(6), (std::pair<int32_t, QString> {10, u"冬"_qs}));

    // Every step undoes alone.
    ASSERT_TRUE(Form->Operation_Undo());
    EXPECT_EQ(Buffer().Lyric_GetVerseBufferCount(), 3);
}

} // namespace LyricCommandsTest_cpp
