// Held characters (a paragraph separator, a line separator, the two frame bounds of a text
// document) in score text a dialog shows: OK without a change writes nothing, a change writes only
// itself. And text the user typed into the plain text view, then a command of the score before the text was
// built: the command works on the text as typed (the typed text kept, the command's change where
// it would be had the typed text been built first), on the roads the user takes: a tool-bar note,
// Ctrl+V in the text view, Delete on the page after the tab was changed, a dialog of the main menu.
// The build that reads typed text records one undo step. And the text view's own roads: a copy over
// two lines gives a line break, a typed U+FDD2 stays, and a line of many held characters is laid out
// once, not once for each.

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Form.EditLyric.h"
#include "Nbx4.Form.EditLyricVerse.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditText.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4.Form.SetupPaper.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.UndoRedo.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4TextTestSupport.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <functional>

namespace TextViewTypedTextTest_cpp {

namespace {

const QString cHeader = u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"_qs;
const QString cBody = u".Options\r.Title\rTitle = {送别}\r.Voice\r1 2 3 4 | 5 6 7 1 |\r.Words\r"_qs;
const QString cScore = cHeader + cBody;
// A line typed at the top, under the header line.
const QString cTypedScore = cHeader + u"// top\r"_qs + cBody;

class TextViewTypedTextTest : public Nbx4MainWindowTest
{
protected:
    QString FileName;
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TRkABCSynRichEdit *Edit() const { return Form->ABCSynRichEdit(); }
    // AText written to a score file and opened, the caret right of the third note.
    void OpenFile(const QString &AText)
    {
        ASSERT_NO_FATAL_FAILURE(OpenAsFile(u"typed.nbxabc"_qs, AText, FileName));
        ASSERT_EQ(Text(), AText);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    }
    // The text view shown and taking keys, plain and editable (F1).
    void ToThePlainTextView()
    {
        Form->PageControl()->setCurrentIndex(1);
        Form->raise();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Edit()->setFocus();
        QTest::keyClick(Edit(), Qt::Key_F1);
        ASSERT_FALSE(Edit()->isReadOnly());
    }
    // A line typed at the top of the text, as the user types it.
    void TypeALineAtTheTop()
    {
        Edit()->SetSelection(TRkRange::Create(int32_t(cHeader.size()), 0));
        QTest::keyClicks(Edit(), u"// top"_qs);
        QTest::keyClick(Edit(), Qt::Key_Return);
        ASSERT_EQ(Text(), cTypedScore);
    }
    QToolButton *ToolButton(const QString &AName) const
    {
        for (QToolButton *AButton : Form->findChildren<QToolButton *>())
            if (AButton->defaultAction() && AButton->defaultAction()->objectName() == AName) return AButton;
        return nullptr;
    }
    void ClickTab(int AIndex)
    {
        QTabBar *ABar = Form->PageControl()->tabBar();
        QTest::mouseClick(ABar, Qt::LeftButton, Qt::NoModifier, ABar->tabRect(AIndex).center());
        ASSERT_EQ(Form->PageControl()->currentIndex(), AIndex);
    }
};

} // namespace

// Each road twice: once on the score with the typed line built into it (the file holds it), once
// with the line typed into the plain text view just before. The text each gives must be the same:
// the typed line kept, the command's change where it belongs, the title still read.
TEST_F(TextViewTypedTextTest, ACommandAfterTypingInTheTextViewWorksOnTheTypedText)
{
    struct Road
    {
        const char *Name;
        std::function<void()> Before; // on the opened score, before the text view
        std::function<void()> Command;
    };
    const auto Paper = [] {
        TNbx4HMICommon::SetModalAnswerer([](QDialog *AForm) {
            AForm->show();
            if (auto *F = dynamic_cast<TNbx4FormSetupPaper *>(AForm)) {
                F->edtMarginLeft->setText(u"35"_qs);
                F->btnOK->click();
            } else
                AForm->done(mrCancel);
            return AForm->result();
        });
    };
    const Road Roads[] = {
        {"the tool bar's 5", {},
            [this] {
                QToolButton *AButton = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
                ASSERT_NE(AButton, nullptr);
                QTest::mouseClick(AButton, Qt::LeftButton);
            }},
        {"Ctrl+V with two notes copied",
            [this] {
                TrecNbx4Selection ASelection;
                ASelection.Initialize(TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(1, true));
                Form->SetSelection(ASelection);
                ASSERT_TRUE(Form->Operation_Clipboard_Copy());
                Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
            },
            [this] {
                QWidget *AFocus = QApplication::focusWidget();
                QTest::keyClick(AFocus ? AFocus : Edit(), Qt::Key_V, Qt::ControlModifier);
            }},
        {"Delete on the page", {},
            [this] {
                if (Form->PageControl()->currentIndex() != 0) ClickTab(0);
                Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
                QTest::keyClick(Form->ScorePanel(), Qt::Key_Backspace);
            }},
        {"the paper dialog's OK", {},
            [&Paper, this] {
                Paper();
                Form->findChild<QAction *>(u"mnuSetupPaper"_qs)->trigger();
            }},
    };
    for (const Road &ARoad : Roads) {
        SCOPED_TRACE(ARoad.Name);
        // The typed line in the file: what the command gives on the text the user typed.
        ASSERT_NO_FATAL_FAILURE(OpenFile(cTypedScore));
        if (ARoad.Before) ARoad.Before();
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ARoad.Command();
        const QString AExpected = Text();
        ASSERT_NE(AExpected, cTypedScore);
        ASSERT_TRUE(AExpected.startsWith(cHeader + u"// top\r"_qs));

        // The same line typed into the text view just before the command.
        ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
        if (ARoad.Before) ARoad.Before();
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeALineAtTheTop());
        ARoad.Command();
        EXPECT_EQ(Text().toStdString(), AExpected.toStdString());
        EXPECT_TRUE(B().GetTitleText().contains(u"送别"_qs)) << B().GetTitleText().toStdString();
        // Undo takes back the command, then the typed line.
        Form->Operation_Undo();
        EXPECT_EQ(Text().toStdString(), (cTypedScore).toStdString());
        Form->Operation_Undo();
        EXPECT_EQ(Text().toStdString(), cScore.toStdString());
        TNbx4HMICommon::SetModalAnswerer({});
    }
}

// Text typed into the text view is one undo step once it is built, whether a tab change, a command
// or an undo builds it; the next edit ends the redo.
TEST_F(TextViewTypedTextTest, TextTypedInTheViewIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeALineAtTheTop());
    QTest::keyClick(Edit(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(ClickTab(0));
    Form->ScorePanel()->setFocus();
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(2, true));
    QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
    const QString AWithNote = Text();
    ASSERT_TRUE(AWithNote.startsWith(cHeader + u"// top\r"_qs));
    ASSERT_NE(AWithNote, cTypedScore);
    QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
    // Ctrl+Z takes back the note only, the next the typed line.
    QTest::keyClick(Form->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text().toStdString(), (cTypedScore).toStdString());
    QTest::keyClick(Form->ScorePanel(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text().toStdString(), cScore.toStdString());
    QTest::keyClick(Form->ScorePanel(), Qt::Key_Z, Qt::ControlModifier, 0);
    EXPECT_EQ(Text().toStdString(), cScore.toStdString());

    // Typed again and Ctrl+Z at once in the text view: the typed text is recorded, then taken back;
    // Ctrl+Shift+Z brings it again.
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeALineAtTheTop());
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text().toStdString(), cScore.toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text().toStdString(), (cTypedScore).toStdString());
}

// The text view's copy of a selection over two lines puts a line break between them on the
// clipboard (another program takes a paragraph separator for no break), while a paragraph separator
// the text itself holds is copied as it is. Plain or coloured, the copy is the same.
TEST_F(TextViewTypedTextTest, ACopyOverTwoLinesGivesALineBreak)
{
    const QString AScore = QString(cScore).replace(u".Options\r"_qs, u".Options\r// 甲\u2029乙\r// 丙\r"_qs);
    ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
    for (const bool bPlain : {false, true}) {
        SCOPED_TRACE(bPlain ? "plain" : "coloured");
        Form->PageControl()->setCurrentIndex(1);
        if (bPlain) ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        const QString ACopied = u"甲\u2029乙\r// 丙"_qs;
        Edit()->SetSelection(TRkRange::Create(int32_t(Text().indexOf(ACopied)), int32_t(ACopied.size())));
        QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdU16String(), u"甲\u2029乙\n// 丙"_qs.toStdU16String());
    }
}

// A U+FDD2 typed into the plain text view stays where it is typed: in a title, at the start of a
// line, at the end of the text; Ctrl+S writes it.
TEST_F(TextViewTypedTextTest, ANoncharacterTypedAnywhereIsKept)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    const QChar AOwn(0xFDD2);
    QString AText = cScore;
    for (const int32_t AAt : {int32_t(cScore.indexOf(u"别"_qs)), int32_t(cScore.indexOf(u".Voice"_qs)), int32_t(cScore.size())}) {
        Edit()->SetSelection(TRkRange::Create(AAt, 0));
        QTest::sendKeyEvent(QTest::Click, Edit(), Qt::Key_unknown, QString(AOwn), Qt::NoModifier);
        AText.insert(AAt, AOwn);
        EXPECT_EQ(Text().toStdU16String(), AText.toStdU16String()) << AAt;
    }
    QTest::keyClick(Edit(), Qt::Key_S, Qt::ControlModifier);
    QFile ASaved(FileName);
    ASSERT_TRUE(ASaved.open(QIODevice::ReadOnly));
    EXPECT_EQ(ASaved.readAll(), Utf16FileBytes(AText));
}

// A comment line of many paragraph separators (each held behind a stand-in) put into the text view
// on every road (open, paste, undo putting a snapshot back): the document reports each change to
// its layout, which lays the changed lines out again; the count must not grow with the held
// characters. The text comes back whole.
TEST_F(TextViewTypedTextTest, ALineOfHeldCharactersIsLaidOutOnceOnEveryRoad)
{
    constexpr int32_t cHeld = 2000;
    const QString ALine = u"// "_qs + QString(cHeld, QChar::ParagraphSeparator);
    const QString AScore = QString(cScore).replace(u".Words\r"_qs, ALine + u"\r.Words\r"_qs);
    int32_t ALayouts = 0;
    QObject::connect(Edit()->document(), &QTextDocument::contentsChange, Form.get(), [&ALayouts](int, int, int) { ++ALayouts; });
    // The lines of the score, the colouring of each among them, and a few more.
    const int32_t cBound = 3 * int32_t(AScore.count(u'\r')) + 10;

    ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
    EXPECT_LT(ALayouts, cBound) << "open";
    EXPECT_EQ(Text().size(), AScore.size());

    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    QApplication::clipboard()->setText(ALine + u"\n"_qs);
    Edit()->SetSelection(TRkRange::Create(int32_t(Text().indexOf(u".Words"_qs)), 0));
    ALayouts = 0;
    QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_LT(ALayouts, cBound) << "paste";
    const QString APasted = QString(AScore).replace(u".Words\r"_qs, ALine + u"\r.Words\r"_qs);
    EXPECT_TRUE(Text() == APasted);

    ALayouts = 0;
    Form->Operation_Undo();
    EXPECT_LT(ALayouts, cBound) << "undo";
    EXPECT_TRUE(Text() == AScore);
}

// Every dialog showing score text, opened by a double-click: the verse dialog of a syllable, the
// text box dialog, the single lyric dialog (Shift), the standard text dialog and the title block,
// on text holding characters a text box takes for line breaks: 确定 without a change, then Ctrl+S,
// writes the file's bytes again; one character typed over writes only that character. (A text box
// and the title section are written whole in the program's own form, which the score here already
// has.)
TEST_F(TextViewTypedTextTest, DialogsGiveBackHeldCharactersAsTheyAre)
{
    enum TKind { kVerse, kMemo, kLyric, kText, kTitle };
    const QString AVerse = u".Words\rW1@2,1: 天 地\u2029风\r.Attachments\r.Words\r人 和 风 雨\r"_qs;
    const QString AHeld = u"甲\u2029乙\u2028丙\uFDD0丁\uFDD1戊"_qs;
    // A word of Latin letters is one syllable, the two separators inside it; a noncharacter is one
    // of its own, right after it.
    const QString AHeldWord = u"ab\u2029cd\u2028ef"_qs;
    struct Row
    {
        const char *Name;
        TKind Kind;
        QString Score;
        QString Typed; // over the selection the verse dialog shows (the double-clicked syllable), else over the last character
        QString Was, Is; // the part of the text the change replaces
        QString Shown = {}; // in the one-line field of the dialog
    };
    const QString AMelody = u"1 2 3 4 | 5 6 7 1 | 2 3 4 5 |\r"_qs;
    const QString AHead = u"// NBX-ABC\r.Options\r.Title\r.Voice\r"_qs;
    const Row Rows[] = {
        {"a verse holding a paragraph separator", kVerse, AHead + AMelody + AVerse, u"仁"_qs, u"W1@2,1: 天"_qs, u"W1@2,1: 仁"_qs},
        {"a verse holding a line separator", kVerse, AHead + AMelody + QString(AVerse).replace(QChar(0x2029), QChar(0x2028)),
            u"仁"_qs, u"W1@2,1: 天"_qs, u"W1@2,1: 仁"_qs},
        {"a text box holding every held character", kMemo,
            AHead + AMelody + u".Page\rMemo@1,20.00,20.00 = 0.0, Memo1, AlignLeft, False, $FF000000, True, "_qs + AHeld + u"\r"_qs,
            u"己"_qs, u"戊\r"_qs, u"己\r"_qs},
        {"a syllable holding every held character", kLyric, AHead + AMelody + u".Words\r天 "_qs + AHeldWord + u"\uFDD0gh\uFDD1ij 人\r"_qs,
            u"k"_qs, u"ef\uFDD0"_qs, u"ek\uFDD0"_qs, AHeldWord},
        {"a syllable with held characters at its ends", kLyric, AHead + AMelody + u".Words\r天 \u2029ab\u2028 人\r"_qs, u"k"_qs,
            u"\u2028 人"_qs, u"k 人"_qs, u"\u2029ab\u2028 "_qs},
        {"a text with held characters at its ends", kText,
            u"// NBX-ABC\r.Options\r.Title\r.Voice\r1 \"\u2028甲\u2029\" 2 3 4 |\r.Words\r"_qs, u"己"_qs, u"\u2029\""_qs,
            u"己\""_qs, u"\u2028甲\u2029"_qs},
        {"a syllable right before a CJK syllable", kLyric, AHead + AMelody + u".Words\r天 ab地 人\r"_qs, u"k"_qs, u"ab地"_qs,
            u"ak地"_qs, u"ab"_qs},
        {"a text holding every held character", kText,
            u"// NBX-ABC\r.Options\r.Title\r.Voice\r1 \""_qs + AHeld + u"\" 2 3 4 |\r.Words\r"_qs, u"己"_qs, u"戊\""_qs, u"己\""_qs,
            AHeld},
        {"a title holding every held character", kTitle,
            u"// NBX-ABC\r.Options\r.Title\rIntro = \rTitle = "_qs + AHeld
                + u"\rSubTitle = \rSubTitle2 = \rKeyAndMeters = \rWordsByAndMusicBy = \rExpression = \r"
                  u"LinePos = 0.0, 0.0, 13.0, 20.0, 13.0, 13.0, 20.0\r.Voice\r"_qs + AMelody + u".Words\r"_qs,
            u"己"_qs, u"戊\r"_qs, u"己\r"_qs, AHeld},
    };
    for (const Row &ARow : Rows) {
        SCOPED_TRACE(ARow.Name);
        for (const bool bChange : {false, true}) {
            SCOPED_TRACE(bChange ? "changed" : "unchanged");
            ASSERT_NO_FATAL_FAILURE(OpenFile(ARow.Score));
            QFile AFile(FileName);
            ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
            const QByteArray ABefore = AFile.readAll();
            AFile.close();
            int32_t AShown = 0;
            QString AFieldText;
            TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
                AForm->show();
                QPlainTextEdit *AMemo = nullptr;
                QLineEdit *ALine = nullptr;
                if (auto *V = dynamic_cast<TNbx4FormEditLyricVerse *>(AForm)) AMemo = V->memLyricsABCText;
                if (auto *M = dynamic_cast<TNbx4FormEditMemo *>(AForm)) AMemo = M->memRealText;
                if (auto *L = dynamic_cast<TNbx4FormEditLyric *>(AForm)) ALine = L->ledLyricText;
                if (auto *T = dynamic_cast<TNbx4FormEditText *>(AForm)) ALine = T->btnedText;
                if (auto *T = dynamic_cast<TNbx4FormEditTitleBlock *>(AForm)) ALine = T->ButtonedEditArray[tbitTitle];
                if (!AMemo && !ALine) {
                    AForm->done(mrCancel);
                    return AForm->result();
                }
                ++AShown;
                if (ALine) {
                    AFieldText = ALine->text();
                    if (bChange) {
                        ALine->setFocus();
                        // The last character before the blank a word may end with.
                        QTest::keyClick(ALine, Qt::Key_End);
                        if (AFieldText.endsWith(u' ')) QTest::keyClick(ALine, Qt::Key_Left);
                        QTest::keyClick(ALine, Qt::Key_Left, Qt::ShiftModifier);
                        QTest::sendKeyEvent(QTest::Click, ALine, Qt::Key_unknown, ARow.Typed, Qt::NoModifier);
                    }
                } else if (bChange) {
                    QTextCursor C = AMemo->textCursor();
                    if (ARow.Kind == kMemo) {
                        C.movePosition(QTextCursor::End);
                        C.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
                    }
                    C.insertText(ARow.Typed);
                }
                QTest::mouseClick(dynamic_cast<TNbx4FormModal *>(AForm)->btnOK, Qt::LeftButton);
                return AForm->result();
            });
            TrecNbx4SymbolBufferIndex I;
            Qt::KeyboardModifiers AKeys;
            QPoint APoint;
            if (ARow.Kind == kMemo) {
                Form->SetEditMode(emPage);
                I.InitializeToPage(0);
            } else if (ARow.Kind == kText) {
                int32_t AText = 0;
                while (AText < B().Basic_GetCount() && !B().Basic_IsText(AText)) ++AText;
                I.InitializeToBasic(AText);
            } else if (ARow.Kind != kTitle) {
                // The verse's first syllable, or the single syllable holding the held characters.
                int32_t ALyric = 0;
                while (ALyric < B().Attach_GetCount() && !B().Attach_IsLyric(ALyric)) ++ALyric;
                if (ARow.Kind == kLyric) {
                    ++ALyric;
                    AKeys = Qt::ShiftModifier;
                }
                I.InitializeToAttach(ALyric);
            }
            if (ARow.Kind == kTitle) {
                ASSERT_GT(B().TitleItemsBoundsArray.size(), size_t(tbitTitle));
                const TGPRectF T = B().TitleItemsBoundsArray[tbitTitle];
                APoint = Form->ScorePanel()->PagePosToDevicePos(
                    TrecNbx4PagePos::Create(0, TGPPointF {T.X + T.Width / 2, T.Y + T.Height / 2}));
            } else
                APoint = B().GetDeviceRectOfSymbol(I).center();
            QTest::mouseDClick(Form->ScorePanel()->PaintBox, Qt::LeftButton, AKeys, APoint);
            QTest::mouseRelease(Form->ScorePanel()->PaintBox, Qt::LeftButton, AKeys, APoint);
            TNbx4HMICommon::SetModalAnswerer({});
            ASSERT_EQ(AShown, 1);
            if (ARow.Kind >= kLyric) EXPECT_EQ(AFieldText.toStdU16String(), ARow.Shown.toStdU16String());
            QString AExpected = ARow.Score;
            if (bChange) AExpected.replace(ARow.Was, ARow.Is);
            EXPECT_EQ(Text().toStdU16String(), AExpected.toStdU16String());
            Form->ABCSynRichEdit()->SetModified(true);
            QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(AFile.readAll(), bChange ? Utf16FileBytes(AExpected) : ABefore);
            AFile.close();
            Form->SetEditMode(emStandard);
        }
    }
}

} // namespace TextViewTypedTextTest_cpp
