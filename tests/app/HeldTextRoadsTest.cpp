// Characters a text control takes for line breaks (a paragraph separator, the two frame bounds of a
// text document) and the noncharacters the user types, on every road into and out of a text
// control: every dialog the menus and the double clicks of the song open, each of its text controls
// found by type, is typed into (keys, an input method), pasted into, dropped onto, and read
// (the whole text, the selection, copy, cut); the dialogs' own commands and OK then write what the
// user typed, and so does the text view.

#include "MyUtils.HeldText.h"
#include "MyUtils.VCL.h"
#include "Nbx4.Form.EditLyricVerse.h"
#include "Nbx4.Form.EditLyricVerse.Text.h"
#include "Nbx4.Form.EditMemo.h"
#include "Nbx4.Form.EditTitleBlock.h"
#include "Nbx4KeyTablesSupport.h"
#include "Nbx4TextTestSupport.h"

#include <QAbstractSpinBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>

#include <map>
#include <set>

namespace HeldTextRoadsTest_cpp {

namespace {

const QChar cOwn(0xFDD2); // the user's own noncharacter, which a text control drops unless told

// A text with its held and invisible characters written out.
std::string Shown(const QString &AText)
{
    std::string S;
    for (const QChar C : AText) {
        if (C.unicode() >= 0x20 && C.unicode() < 0x7F)
            S += char(C.unicode());
        else
            S += QStringLiteral("<U+%1>").arg(C.unicode(), 4, 16, QChar(u'0')).toUpper().toStdString();
    }
    return S;
}

void Commit(QWidget *AControl, const QString &AText)
{
    QInputMethodEvent AEvent;
    AEvent.setCommitString(AText);
    QApplication::sendEvent(AControl, &AEvent);
}

void TypeOwn(QWidget *AControl)
{
    QTest::sendKeyEvent(QTest::Click, AControl, Qt::Key_unknown, QString(cOwn), Qt::NoModifier);
}

void Clear(QWidget *AControl)
{
    QTest::keyClick(AControl, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(AControl, Qt::Key_Delete);
}

// The text controls of a form the user types into: its editable text boxes and one-line fields (the
// field of a number box and a field that takes only what its validator lets through left out).
std::vector<QWidget *> TextControls(QWidget *AForm)
{
    std::vector<QWidget *> R;
    for (QPlainTextEdit *M : AForm->findChildren<QPlainTextEdit *>())
        if (!M->isReadOnly() && M->isEnabled()) R.push_back(M);
    for (QLineEdit *L : AForm->findChildren<QLineEdit *>())
        if (!L->isReadOnly() && L->isEnabled() && !L->validator() && L->inputMask().isEmpty()
            && !qobject_cast<QAbstractSpinBox *>(L->parentWidget()))
            R.push_back(L);
    return R;
}

// Every road into and out of one text control; what went wrong, each as a line.
QStringList DriveTextControl(QWidget *AControl)
{
    QStringList AProblems;
    const auto Check = [&](const char *AStep, const QString &AGot, const QString &AWant) {
        if (AGot != AWant)
            AProblems << u"%1: %2 instead of %3"_qs.arg(QString::fromLatin1(AStep), QString::fromStdString(Shown(AGot)),
                             QString::fromStdString(Shown(AWant)));
    };
    QClipboard *AClipboard = QApplication::clipboard();
    AControl->setFocus();
    if (auto *M = qobject_cast<QPlainTextEdit *>(AControl)) {
        const auto Read = [M] { return HeldText::MemoText(M); };
        // Every held character, a line separator, a line break, and a held character at the end.
        const QString AHeld = u"甲\u2029\uFDD0乙\u2028\n丙\uFDD1"_qs;
        Clear(M);
        AClipboard->setText(AHeld);
        QTest::keyClick(M, Qt::Key_V, Qt::ControlModifier);
        Check("Ctrl+V", Read(), AHeld);
        // Right after the held character: a U+FDD2 committed, one typed, a line break typed with
        // Shift+Enter, a letter.
        Commit(M, QString(cOwn));
        TypeOwn(M);
        QTest::keyClick(M, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(M, Qt::Key_Z);
        const QString AAll = AHeld + cOwn + cOwn + u"\nz"_qs;
        Check("typed", Read(), AAll);
        QTest::keyClick(M, Qt::Key_A, Qt::ControlModifier);
        Check("the selection", TRkMyUtilsVCL::Memo_GetSelectionText(M), QString(AAll).replace(u"\n"_qs, u"\r\n"_qs));
        QTest::keyClick(M, Qt::Key_C, Qt::ControlModifier);
        Check("Ctrl+C", AClipboard->text(), AAll);
        AClipboard->clear();
        QTest::keyClick(M, Qt::Key_X, Qt::ControlModifier);
        Check("Ctrl+X", AClipboard->text(), AAll);
        Check("left after Ctrl+X", Read(), QString());
        QTest::keyClick(M, Qt::Key_V, Qt::ControlModifier);
        Check("Ctrl+V after Ctrl+X", Read(), AAll);
        // Dropped from another program.
        Clear(M);
        QMimeData ADragged;
        ADragged.setText(AHeld);
        const QPoint APoint = M->viewport()->rect().center();
        QDragEnterEvent AEnter(APoint, Qt::CopyAction, &ADragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(M->viewport(), &AEnter);
        QDropEvent ADrop(QPointF(APoint), Qt::CopyAction, &ADragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(M->viewport(), &ADrop);
        Check("drop", Read(), AHeld);
    } else if (auto *L = qobject_cast<QLineEdit *>(AControl)) {
        Clear(L);
        QTest::keyClick(L, Qt::Key_X);
        TypeOwn(L);
        QTest::keyClick(L, Qt::Key_Y);
        Check("typed", L->text(), u"x"_qs + cOwn + u"y"_qs);
        Commit(L, u"甲\u2029\uFDD0乙"_qs);
        const QString AAll = u"x"_qs + cOwn + u"y甲\u2029\uFDD0乙"_qs;
        Check("committed", L->text(), AAll);
        QTest::keyClick(L, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(L, Qt::Key_X, Qt::ControlModifier);
        Check("Ctrl+X", AClipboard->text(), AAll);
        QTest::keyClick(L, Qt::Key_V, Qt::ControlModifier);
        Check("Ctrl+V", L->text(), AAll);
    }
    return AProblems;
}

class HeldTextRoadsTest : public Nbx4KeyTablesTest
{
protected:
    QString FileName;
    // The song as a score file of its own (with the mark of one on its first line).
    static QString Score() { return QString(Song()).replace(u"// score\r"_qs, u"// NBX-ABC\r"_qs); }
    // AText written to a score file and opened.
    void OpenFile(const QString &AText)
    {
        ASSERT_NO_FATAL_FAILURE(OpenAsFile(u"held.nbxabc"_qs, AText, FileName));
        ASSERT_EQ(Text(), AText);
    }
    // Ctrl+S on the page; the file's bytes.
    QByteArray Saved()
    {
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->ABCSynRichEdit()->SetModified(true);
        QTest::keyClick(Form->ScorePanel(), Qt::Key_S, Qt::ControlModifier);
        QFile AFile(FileName);
        return AFile.open(QIODevice::ReadOnly) ? AFile.readAll() : QByteArray();
    }
    // The saved file's text.
    static QString SavedText(const QByteArray &ABytes)
    {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2);
    }
    // The text view shown and taking keys, plain and editable (F1).
    void ToThePlainTextView()
    {
        Form->PageControl()->setCurrentIndex(1);
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->ABCSynRichEdit()->setFocus();
        QTest::keyClick(Form->ABCSynRichEdit(), Qt::Key_F1);
        ASSERT_FALSE(Form->ABCSynRichEdit()->isReadOnly());
    }
    // Every form that runs from now on is shown, active, and handed to ADrive, then answered as
    // it was left (OK when the drive closed it with OK, else Cancel).
    void DriveForms(const std::function<void(QDialog *)> &ADrive)
    {
        TNbx4HMICommon::SetModalAnswerer([this, ADrive](QDialog *AForm) {
            // The closer of stray modal windows waits until the form is driven.
            const bool bCloser = Closer.isActive();
            Closer.stop();
            AForm->show();
            AForm->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(AForm));
            ADrive(AForm);
            if (bCloser) Closer.start();
            return AForm->result() == mrOk ? int(mrOk) : int(mrCancel);
        });
    }
};

} // namespace

// Every dialog the items of the menus, the bars and the context menus open (each item in its mode),
// and every dialog a double click (with Shift and without) on a symbol or the title of the song
// opens in the standard and the page mode: each of its text controls keeps what the user types,
// commits, pastes and drops, and gives it back on every read.
TEST_F(HeldTextRoadsTest, EveryTextControlOfEveryDialogKeepsWhatTheUserPutsIn)
{
    std::map<QString, QStringList> AProblems;
    std::map<QString, int32_t> AControls; // of each form driven, by kind
    DriveForms([&](QDialog *AForm) {
        const QString AClass = QString::fromLatin1(AForm->metaObject()->className());
        if (AControls.count(AClass)) return;
        AControls[AClass] = 0;
        for (QWidget *AControl : TextControls(AForm)) {
            ++AControls[AClass];
            const QString AName = AClass + u" "_qs + AControl->objectName() + u" ("_qs
                + QString::fromLatin1(AControl->metaObject()->className()) + u")"_qs;
            const QStringList P = DriveTextControl(AControl);
            if (!P.isEmpty()) AProblems[AName] = P;
        }
    });
    const auto ModeOf = [](const QString &AName) {
        if (AName.contains(u"Extend"_qs)) return emExtend;
        if (AName.contains(u"Page"_qs)) return emPage;
        if (AName.contains(u"Layout"_qs)) return emLayout;
        return emStandard;
    };
    const std::map<TNbx4EditMode, TKeySetup> ASetups {
        {emStandard, TKeySetup::CaretNote}, {emExtend, TKeySetup::HLLyric}, {emPage, TKeySetup::HLMemo},
        {emLayout, TKeySetup::CaretNote}};
    // The items, each once.
    std::set<QAction *> AActions;
    for (QAction *A : Form->findChildren<QAction *>())
        if (!A->menu() && !A->objectName().isEmpty()) AActions.insert(A);
    for (QAction *A : AActions) {
        const TNbx4EditMode AMode = ModeOf(A->objectName() + (A->parent() ? A->parent()->objectName() : QString()));
        if (!Prepare(AMode, ASetups.at(AMode)) || !A->isEnabled()) continue;
        Run([A] { A->trigger(); });
    }
    // The double clicks.
    for (const TNbx4EditMode AMode : {emStandard, emPage}) {
        for (const Qt::KeyboardModifiers AKeys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            ASSERT_TRUE(Prepare(AMode, ASetups.at(AMode)));
            std::vector<QPoint> APoints;
            TrecNbx4SymbolBufferIndex I;
            for (int32_t i = 0; i < B().Basic_GetCount(); ++i) {
                I.InitializeToBasic(i);
                APoints.push_back(B().GetDeviceRectOfSymbol(I).center());
            }
            for (int32_t a = 0; a < B().Attach_GetCount(); ++a) {
                I.InitializeToAttach(a);
                APoints.push_back(B().GetDeviceRectOfSymbol(I).center());
            }
            for (int32_t p = 0; p < B().PageBuffer_GetCount(); ++p) {
                I.InitializeToPage(p);
                APoints.push_back(B().GetDeviceRectOfSymbol(I).center());
            }
            for (const TGPRectF &T : B().TitleItemsBoundsArray)
                if (T.Width > 0)
                    APoints.push_back(Form->ScorePanel()->PagePosToDevicePos(
                        TrecNbx4PagePos::Create(0, TGPPointF {T.X + T.Width / 2, T.Y + T.Height / 2})));
            for (const QPoint &APoint : APoints)
                Run([&] {
                    QTest::mouseDClick(Form->ScorePanel()->PaintBox, Qt::LeftButton, AKeys, APoint);
                    QTest::mouseRelease(Form->ScorePanel()->PaintBox, Qt::LeftButton, AKeys, APoint);
                });
        }
    }
    TNbx4HMICommon::SetModalAnswerer({});
    for (const auto &[AName, P] : AProblems) ADD_FAILURE() << AName.toStdString() << ":\n  " << P.join(u"\n  "_qs).toStdString();
    // The walk reaches the dialogs of the song's texts: the verse, the single lyric, the text, the
    // text box and the title block.
    for (const char *AClass : {"TNbx4FormEditLyricVerse", "TNbx4FormEditLyric", "TNbx4FormEditText",
             "TNbx4FormEditMemo", "TNbx4FormEditTitleBlock"})
        EXPECT_GT(AControls[QString::fromLatin1(AClass)], 0) << AClass;
    int32_t ADialogsWithText = 0;
    for (const auto &[AClass, ACount] : AControls) ADialogsWithText += ACount > 0 ? 1 : 0;
    EXPECT_GE(ADialogsWithText, 20);
}

// The verse dialog on a verse holding a paragraph separator, the user's roads through its text box
// and its commands, then OK and Ctrl+S: the file holds what the user sees in the text box.
TEST_F(HeldTextRoadsTest, TheVerseDialogWritesTheHeldCharactersAndTheLineBreaksTheUserTyped)
{
    // No blank to take out on OK.
    const QString AVerse = u"一二\u2029三四春夏秋冬"_qs;
    const QString AScore = QString(Score()).replace(u"天 地 人 和 春 夏 秋 冬"_qs, AVerse);
    const auto TextBox = [](TNbx4FormEditLyricVerse *V) { return V->memLyricsABCText; };
    struct Row
    {
        const char *Name;
        std::function<void(TNbx4FormEditLyricVerse *)> Keys; // in the text box, before Ctrl+Enter
        QString Written; // in the saved text; empty: the file as it was
    };
    const Row Rows[] = {
        {"F3 round the whole verse",
            [&](TNbx4FormEditLyricVerse *V) {
                QTest::keyClick(TextBox(V), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(TextBox(V), Qt::Key_F3);
            },
            u"{"_qs + AVerse + u"}"_qs},
        {"Ctrl+X and Ctrl+V of the whole verse",
            [&](TNbx4FormEditLyricVerse *V) {
                QTest::keyClick(TextBox(V), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(TextBox(V), Qt::Key_X, Qt::ControlModifier);
                QTest::keyClick(TextBox(V), Qt::Key_V, Qt::ControlModifier);
            },
            QString()},
        {"a U+FDD2 committed and one typed right after the separator",
            [&](TNbx4FormEditLyricVerse *V) {
                QTest::keyClick(TextBox(V), Qt::Key_Home, Qt::ControlModifier);
                for (int i = 0; i < 3; ++i) QTest::keyClick(TextBox(V), Qt::Key_Right);
                Commit(TextBox(V), QString(cOwn));
                TypeOwn(TextBox(V));
            },
            u"一二\u2029"_qs + cOwn + cOwn + u"三四"_qs},
    };
    for (const Row &ARow : Rows) {
        SCOPED_TRACE(ARow.Name);
        ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
        const QByteArray ABefore = Saved();
        int32_t AShown = 0;
        DriveForms([&](QDialog *AForm) {
            auto *V = dynamic_cast<TNbx4FormEditLyricVerse *>(AForm);
            if (!V) return;
            ++AShown;
            TextBox(V)->setFocus();
            ARow.Keys(V);
            QTest::keyClick(TextBox(V), Qt::Key_Return, Qt::ControlModifier);
        });
        Form->DblClick_Execute(TFormNbx4Main::TrecNbx4DblClickCommand {TFormNbx4Main::dcaEditLyricVerse, FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric), false});
        ASSERT_EQ(AShown, 1);
        const QByteArray AAfter = Saved();
        if (ARow.Written.isEmpty())
            EXPECT_EQ(AAfter, ABefore) << Shown(SavedText(AAfter));
        else
            EXPECT_TRUE(SavedText(AAfter).contains(ARow.Written)) << Shown(SavedText(AAfter));
    }

    // Shift+F9 copies the selection without the position markers: the separator as it is.
    ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
    DriveForms([&](QDialog *AForm) {
        auto *V = dynamic_cast<TNbx4FormEditLyricVerse *>(AForm);
        if (!V) return;
        QTest::keyClick(TextBox(V), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(TextBox(V), Qt::Key_F9, Qt::ShiftModifier);
    });
    Form->DblClick_Execute(TFormNbx4Main::TrecNbx4DblClickCommand {TFormNbx4Main::dcaEditLyricVerse, FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric), false});
    EXPECT_EQ(Shown(QApplication::clipboard()->text()), Shown(LyricVerseText_StripControlChars(AVerse)));
}

// A line break typed with Shift+Enter is a line break, as one typed with Enter: in the verse dialog
// and in the text box dialog ("添加文本框", F5 on the page), the file holds the same either way.
TEST_F(HeldTextRoadsTest, ShiftEnterInADialogIsALineBreak)
{
    struct Row
    {
        const char *Name;
        TNbx4EditMode Mode;
        std::function<void()> Open;
        std::function<QPlainTextEdit *(QDialog *)> TextBox;
        QString Written; // with Enter
    };
    const Row Rows[] = {
        {"the verse dialog", emStandard,
            [this] {
                Form->DblClick_Execute(TFormNbx4Main::TrecNbx4DblClickCommand {
                    TFormNbx4Main::dcaEditLyricVerse, FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric), false});
            },
            [](QDialog *AForm) -> QPlainTextEdit * {
                auto *V = dynamic_cast<TNbx4FormEditLyricVerse *>(AForm);
                return V ? V->memLyricsABCText : nullptr;
            },
            QString()},
        {"the text box dialog", emPage, [this] { QTest::keyClick(Form->ScorePanel(), Qt::Key_F5); },
            [](QDialog *AForm) -> QPlainTextEdit * {
                auto *M = dynamic_cast<TNbx4FormEditMemo *>(AForm);
                return M ? M->memRealText : nullptr;
            },
            u"AB\\nCD\\nEF"_qs},
    };
    for (const Row &ARow : Rows) {
        SCOPED_TRACE(ARow.Name);
        QByteArray AWritten[2];
        for (const bool bShift : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(OpenFile(Score()));
            Form->SetEditMode(ARow.Mode);
            int32_t AShown = 0;
            DriveForms([&](QDialog *AForm) {
                QPlainTextEdit *M = ARow.TextBox(AForm);
                if (!M) return;
                ++AShown;
                M->setFocus();
                QTest::keyClick(M, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(M, u"AB"_qs);
                QTest::keyClick(M, Qt::Key_Return, bShift ? Qt::ShiftModifier : Qt::NoModifier);
                QTest::keyClicks(M, u"CD"_qs);
                QTest::keyClick(M, Qt::Key_Return);
                QTest::keyClicks(M, u"EF"_qs);
                QTest::keyClick(M, Qt::Key_Return, Qt::ControlModifier);
            });
            ARow.Open();
            ASSERT_EQ(AShown, 1);
            AWritten[bShift] = Saved();
            EXPECT_FALSE(SavedText(AWritten[bShift]).contains(QChar::LineSeparator)) << Shown(SavedText(AWritten[bShift]));
            if (!ARow.Written.isEmpty())
                EXPECT_TRUE(SavedText(AWritten[bShift]).contains(ARow.Written)) << Shown(SavedText(AWritten[bShift]));
            Form->SetEditMode(emStandard);
        }
        EXPECT_NE(AWritten[0], Utf16FileBytes(Score()));
        EXPECT_EQ(Shown(SavedText(AWritten[1])), Shown(SavedText(AWritten[0])));
    }
}

// The title block dialog: a U+FDD2 typed at the end of the title is written.
TEST_F(HeldTextRoadsTest, ANoncharacterTypedIntoTheTitleIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(Score()));
    int32_t AShown = 0;
    DriveForms([&](QDialog *AForm) {
        auto *T = dynamic_cast<TNbx4FormEditTitleBlock *>(AForm);
        if (!T) return;
        ++AShown;
        QLineEdit *ATitle = T->ButtonedEditArray[tbitTitle];
        ATitle->setFocus();
        QTest::keyClick(ATitle, Qt::Key_End);
        TypeOwn(ATitle);
        QTest::mouseClick(T->btnOK, Qt::LeftButton);
    });
    Form->DblClick_Execute(TFormNbx4Main::TrecNbx4DblClickCommand {TFormNbx4Main::dcaEditTitleBlock, -1, false});
    ASSERT_EQ(AShown, 1);
    // The field shows the title as the score writes it, in braces.
    EXPECT_TRUE(SavedText(Saved()).contains(u"小河淌水}"_qs + cOwn)) << Shown(Text());
}

// The text view: an input method's commit holding a paragraph separator goes into the title's line
// as one line; two different held characters side by side open, copy and save as they were.
TEST_F(HeldTextRoadsTest, TheTextViewKeepsHeldCharactersCommittedAndSideBySide)
{
    const QString AComment = u"// 甲\u2029\uFDD0\uFDD1\u2029乙\uFDD1\uFDD0"_qs;
    const QString AScore = QString(Score()).replace(u".Voice\r"_qs, AComment + u"\r.Voice\r"_qs);
    ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
    EXPECT_EQ(Saved(), Utf16FileBytes(AScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    AEdit->SetSelection(TRkRange::Create(int32_t(AScore.indexOf(AComment)), int32_t(AComment.size())));
    QTest::keyClick(AEdit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Shown(QApplication::clipboard()->text()), Shown(AComment));

    const qsizetype ATitleEnd = AScore.indexOf(u"小河淌水"_qs) + 4;
    AEdit->SetSelection(TRkRange::Create(int32_t(ATitleEnd), 0));
    Commit(AEdit, u"甲\u2029乙"_qs);
    const QString ATyped = QString(AScore).insert(ATitleEnd, u"甲\u2029乙"_qs);
    EXPECT_EQ(Shown(Text()), Shown(ATyped));
    QTest::keyClick(AEdit, Qt::Key_S, Qt::ControlModifier);
    QFile AFile(FileName);
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(Shown(SavedText(AFile.readAll())), Shown(SavedText(Utf16FileBytes(ATyped))));
}

// A comment line of held characters by turns (a paragraph separator, then a frame bound) put into
// the text view on every road (open, paste, undo): the line holds its stand-ins in one run of one
// format, not a run for each held character (each run costs the document a change of format, which
// made a long line take seconds). The text comes back whole.
TEST_F(HeldTextRoadsTest, ALineOfDifferentHeldCharactersByTurnsIsOneRunOnEveryRoad)
{
    constexpr int32_t cHeld = 2000;
    QString ALine = u"// "_qs;
    for (int32_t i = 0; i < cHeld; ++i) ALine += i % 2 == 0 ? QChar::ParagraphSeparator : QChar(0xFDD0 + (i / 2) % 2);
    const QString AScore = QString(Score()).replace(u".Words\r"_qs, ALine + u"\r.Words\r"_qs);
    // The runs of one format in each line holding the comment.
    const auto Runs = [this, &ALine] {
        std::vector<int32_t> R;
        const QTextDocument *ADocument = Form->ABCSynRichEdit()->document();
        const QString AText = Text();
        for (qsizetype At = AText.indexOf(ALine); At >= 0; At = AText.indexOf(ALine, At + 1)) {
            R.push_back(0);
            const QTextBlock B = ADocument->findBlock(int(At));
            for (QTextBlock::iterator It = B.begin(); !It.atEnd(); ++It) ++R.back();
        }
        return R;
    };
    const auto Few = [](const std::vector<int32_t> &R) {
        return !R.empty() && std::all_of(R.begin(), R.end(), [](int32_t n) { return n <= 4; });
    };

    ASSERT_NO_FATAL_FAILURE(OpenFile(AScore));
    EXPECT_TRUE(Few(Runs())) << "open: " << testing::PrintToString(Runs());

    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    QApplication::clipboard()->setText(ALine + u"\n"_qs);
    Form->ABCSynRichEdit()->SetSelection(TRkRange::Create(int32_t(Text().indexOf(u".Words"_qs)), 0));
    QTest::keyClick(Form->ABCSynRichEdit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(Few(Runs())) << "paste: " << testing::PrintToString(Runs());
    EXPECT_TRUE(Text() == QString(AScore).replace(u".Words\r"_qs, ALine + u"\r.Words\r"_qs));

    Form->Operation_Undo();
    EXPECT_TRUE(Few(Runs())) << "undo: " << testing::PrintToString(Runs());
    EXPECT_TRUE(Text() == AScore);
}

} // namespace HeldTextRoadsTest_cpp
