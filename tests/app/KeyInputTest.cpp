// Typing in the page view of the real main window: note keys of the three rows and the numeric pad,
// the exact-modifier rule, the automatic barline, the barline and Enter keys, the count of notes
// typed in a row, undo stepping back one keystroke at a time, and a new song typed as a new user would.

#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Basic.Templates.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx5.Form.SelectTemplate.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <QWindow>

#include <memory>
#include <utility>

namespace KeyInputTest_cpp {

namespace {

QString Score(const QString &AMelody)
{
    return QStringLiteral("// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r.Options\r"
                          ".Title\r.Voice\r")
        + AMelody + QStringLiteral("\r.Words\r");
}

class KeyInputTest : public Nbx4MainWindowTest
{
protected:
    void Open(const QString &AMelody)
    {
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        AEdit->ReplaceText(TrecNbx4ABCTextReplaceItem {TRkRange(0, AEdit->GetLinesText().size()), Score(AMelody)});
        Form->Redraw(false);
        Form->UndoRedo_Reset();
        Form->NotesTypedInRowCount = 0;
        QApplication::processEvents();
    }
    // The lines of the .Voice section.
    QStringList Voice() const
    {
        const QStringList Lines = Text().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        QStringList R;
        for (qsizetype I = Lines.indexOf(QStringLiteral(".Voice")) + 1; I > 0 && I < Lines.size(); ++I) {
            if (Lines[I].startsWith(u'.')) break;
            R << Lines[I];
        }
        return R;
    }
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QKeyEvent AEvent(QEvent::KeyPress, AKey, AModifiers);
        int32_t ACode = 0;
        uint8_t AShift = 0;
        if (Form->NormalizeKeyMessage(&AEvent, ACode, AShift)) Form->FormKeyDown(ACode, AShift);
    }
    void CaretRightOf(int32_t AIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(AIndex, true)); }
};

} // namespace

TEST_F(KeyInputTest, MelodyTypedFromTheKeyboardWithBarlinesAndALineEndUndoesOneKeyAtATime)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = true;
    Nbx4Globals().AppOptions.General.KeyDefine.bNoteKeysHaveFourOctave = false;
    Open(u"2/4 $"_qs);
    CaretRightOf(0);
    QStringList Texts {Text()};
    const auto Type = [&](Qt::Key AKey, Qt::KeyboardModifiers AModifiers, const QString &AExpected) {
        Key(AKey, AModifiers);
        EXPECT_EQ(Voice().join(u'/').toStdString(), QString(AExpected).toStdString()) << "after key " << AKey;
        Texts << Text();
    };
    const Qt::KeyboardModifiers None = Qt::NoModifier;
    Type(Qt::Key_5, None, u"2/4 5 $"_qs);
    Type(Qt::Key_Period, None, u"2/4 5. $"_qs); // a dot right of the note
    Type(Qt::Key_Q, None, u"2/4 5.1g $"_qs); // the top letter row: one octave up
    EXPECT_EQ(Form->NotesTypedInRowCount, 1); // the dot, a duration change, started the count again
    Type(Qt::Key_Slash, None, u"2/4 5.1g_ $"_qs); // an underline; the count starts again
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    Type(Qt::Key_Z, None, u"2/4 5.1g_ | 1d $"_qs); // the measure was full: the barline comes with the note
    EXPECT_EQ(Form->NotesTypedInRowCount, 1);
    Type(Qt::Key_NumberSign, Qt::ShiftModifier, u"2/4 5.1g_ | #1d $"_qs);
    Type(Qt::Key_QuoteLeft, None, u"2/4 5.1g_ | #1 $"_qs);
    Type(Qt::Key_Minus, None, u"2/4 5.1g_ | #1- $"_qs);
    // A barline brings its own blanks, so a blank stands on either side of the new one.
    Type(Qt::Key_Semicolon, None, u"2/4 5.1g_ | #1- |  $"_qs);
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    Type(Qt::Key_6, None, u"2/4 5.1g_ | #1- |  6 $"_qs);
    Type(Qt::Key_Return, None, u"2/4 5.1g_ | #1- |  6 $ / $"_qs);

    // The page shows the new line; the raised note has its dot above.
    const TNbx4SimpleBuffer &B = *Form->GetSimpleBuffer();
    EXPECT_EQ(B.GetLineIndexFromBasicIndex(B.Basic_GetLast()), 1);
    const TrecNbx4RectAtPage Plain = B.Basic_GetSymbolBounds_RectAtPage(1), Raised = B.Basic_GetSymbolBounds_RectAtPage(2);
    EXPECT_EQ(Raised.PageIndex, 0);
    EXPECT_LT(Raised.Rect.Y, Plain.Rect.Y);

    // One snapshot per key; Ctrl+Z steps back one key, Ctrl+Shift+Z forward; Ctrl+Shift+Z never undoes.
    for (qsizetype I = Texts.size() - 2; I >= 0; --I) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(), Texts[I]) << "undo to step " << I;
    }
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), Texts[1]);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), Texts[2]);
}

TEST_F(KeyInputTest, EachKeyTypesItsNoteOnlyWithItsExactModifiers)
{
    struct Case
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool bFourOctave;
        const char16_t *Expected; // the voice after the key; empty: unchanged
    };
    const Case Cases[] = {
        {Qt::Key_1, Qt::NoModifier, false, u"2/4 1 $"},
        {Qt::Key_7, Qt::NoModifier, false, u"2/4 7 $"},
        {Qt::Key_0, Qt::NoModifier, false, u"2/4 0 $"},
        {Qt::Key_K, Qt::NoModifier, false, u"2/4 0 $"},
        {Qt::Key_8, Qt::NoModifier, false, u"2/4 X $"},
        {Qt::Key_X, Qt::ShiftModifier, false, u"2/4 X $"},
        {Qt::Key_W, Qt::NoModifier, false, u"2/4 2g $"},
        {Qt::Key_S, Qt::NoModifier, false, u"2/4 2 $"},
        {Qt::Key_M, Qt::NoModifier, false, u"2/4 7d $"},
        {Qt::Key_1, Qt::NoModifier, true, u"2/4 1g $"},
        {Qt::Key_Q, Qt::NoModifier, true, u"2/4 1 $"},
        {Qt::Key_A, Qt::NoModifier, true, u"2/4 1d $"},
        {Qt::Key_Z, Qt::NoModifier, true, u"2/4 1dd $"},
        // The numeric pad, NumLock on and off.
        {Qt::Key_8, Qt::KeypadModifier, false, u"2/4 1g $"},
        {Qt::Key_Up, Qt::KeypadModifier, false, u"2/4 1g $"},
        {Qt::Key_3, Qt::KeypadModifier, false, u"2/4 3 $"},
        {Qt::Key_Enter, Qt::KeypadModifier, false, u"2/4 7d $"},
        {Qt::Key_Insert, Qt::KeypadModifier, false, u"2/4 5d $"},
        {Qt::Key_Plus, Qt::KeypadModifier, false, u"2/4 3g $"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, false, u"2/4 0 $"},
        {Qt::Key_Minus, Qt::KeypadModifier | Qt::AltModifier, false, u"2/4 7g $"},
        // Another modifier set is another key.
        {Qt::Key_W, Qt::ShiftModifier, false, u""},
        {Qt::Key_5, Qt::AltModifier, false, u""},
        {Qt::Key_Minus, Qt::KeypadModifier | Qt::ShiftModifier, false, u""},
        // The barline keys.
        {Qt::Key_Backslash, Qt::NoModifier, false, u"2/4  | $"},
        {Qt::Key_Slash, Qt::KeypadModifier, false, u"2/4  | $"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << "key " << C.Key << " modifiers " << C.Modifiers.toInt() << " four "
                                        << C.bFourOctave);
        Nbx4Globals().AppOptions.General.KeyDefine.bNoteKeysHaveFourOctave = C.bFourOctave;
        Open(u"2/4 $"_qs);
        CaretRightOf(0);
        const QString Before = Voice().join(u'/');
        Key(C.Key, C.Modifiers);
        const QString Expected = *C.Expected ? QString::fromUtf16(C.Expected) : Before;
        EXPECT_EQ(Voice().join(u'/').toStdString(), QString(Expected).toStdString());
    }
}

TEST_F(KeyInputTest, HeldNoteKeysDoNotRepeatAndTheCountFollowsTheKeys)
{
    Open(u"2/4 $"_qs);
    CaretRightOf(0);
    QKeyEvent ARepeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, u"5"_qs, true);
    QApplication::sendEvent(Form->ScorePanel(), &ARepeat);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 $"_qs).toStdString());
    // A held arrow goes through the filter.
    int32_t AKey = 0;
    uint8_t AShift = 0;
    QKeyEvent AArrow(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    EXPECT_TRUE(Form->NormalizeKeyMessage(&AArrow, AKey, AShift));
    EXPECT_EQ(AKey, Nbx4VK::Left);
    // Shift+3 arrives as "#" and means Shift with the 3 key.
    QKeyEvent AHash(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, u"#"_qs);
    EXPECT_TRUE(Form->NormalizeKeyMessage(&AHash, AKey, AShift));
    EXPECT_EQ(AKey, '3');
    EXPECT_EQ(AShift, kssShift);

    Key(Qt::Key_1);
    Key(Qt::Key_2);
    Key(Qt::Key_3);
    EXPECT_EQ(Form->NotesTypedInRowCount, 3);
    Key(Qt::Key_Semicolon);
    EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    // A note refused (only a barline is selected, so no pitch changes either) still counts.
    Form->SetSelection(Form->GetSimpleBuffer()->GetSelectionForBasicIndexRange(TRkRange::Create(4, 1)));
    const QString Before = Text();
    Key(Qt::Key_4);
    EXPECT_EQ(Text(), Before);
    EXPECT_EQ(Form->NotesTypedInRowCount, 1);
}

TEST_F(KeyInputTest, NoteKeysChangeSelectedPitchesAndIOGiveGraceAndChordPitches)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
    Nbx4Globals().AppOptions.General.KeyDefine.bNoteKeysHaveFourOctave = false;
    // With a selection a note key gives the selected notes its pitch; the caret ends at the tail.
    Open(u"2/4 1 2 | 3 $"_qs);
    Form->SetSelection(Form->GetSimpleBuffer()->GetSelectionForBasicIndexRange(TRkRange::Create(1, 2)));
    Key(Qt::Key_5);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 5 5 | 3 $"_qs).toStdString());
    EXPECT_TRUE(Form->GetSimpleBuffer()->Selection_IsEmpty());

    // I then a note key: a grace pitch of the caret's note, the same key again takes it off.
    Open(u"2/4 1 2 $"_qs);
    CaretRightOf(2);
    Key(Qt::Key_I);
    Key(Qt::Key_3);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 1 {3}2 $"_qs).toStdString());
    Key(Qt::Key_I);
    Key(Qt::Key_3);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 1 2 $"_qs).toStdString());
    // O then a note key: a chord pitch; a key in between drops the O (the dot goes to the chord and
    // the 6 is typed as a note in front of the next note's text).
    Key(Qt::Key_O);
    Key(Qt::Key_5);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 1 [25] $"_qs).toStdString());
    Key(Qt::Key_O);
    Key(Qt::Key_Period);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 1 [25]. $"_qs).toStdString());
    Key(Qt::Key_6);
    EXPECT_EQ(Voice().join(u'/').toStdString(), QString(u"2/4 1 [25].6 $"_qs).toStdString());
}

TEST_F(KeyInputTest, MeterMarkerAndDurationKeys)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = true;
    struct Case
    {
        const char16_t *Score;
        int32_t CaretRightOf;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char16_t *Expected;
    };
    const Case Cases[] = {
        // Index 0 is the meter 2/4.
        {u"2/4 1 2 | 3 $", 3, Qt::Key_3, Qt::ControlModifier, u"2/4 1 2 |  3/4 3 $"},
        {u"2/4 1 2 | 3 $", 3, Qt::Key_5, Qt::ControlModifier, u"2/4 1 2 |  3/8 3 $"},
        {u"2/4 1 2 | 3 $", 3, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, u"2/4 1 2 |  3/8 3 $"},
        // A start marker in a full measure brings the barline before it; an end marker after it.
        {u"2/4 1 2 $", 2, Qt::Key_ParenLeft, Qt::ShiftModifier, u"2/4 1 2 |  (  $"},
        {u"2/4 1 2 $", 2, Qt::Key_ParenRight, Qt::ShiftModifier, u"2/4 1 2 )  |  $"},
        {u"2/4 1 $", 1, Qt::Key_ParenRight, Qt::ShiftModifier, u"2/4 1 )  $"},
        // Ctrl+Left and Ctrl+Right step the caret note's duration.
        {u"2/4 1 2 $", 2, Qt::Key_Left, Qt::ControlModifier, u"2/4 1 2_. $"},
        {u"2/4 1 2 $", 2, Qt::Key_Right, Qt::ControlModifier, u"2/4 1 2. $"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << "score " << QString::fromUtf16(C.Score).toStdString() << " key " << C.Key);
        Open(QString::fromUtf16(C.Score));
        CaretRightOf(C.CaretRightOf);
        Form->NotesTypedInRowCount = 3;
        Key(C.Key, C.Modifiers);
        EXPECT_EQ(Voice().join(u'/').toStdString(), QString(QString::fromUtf16(C.Expected)).toStdString());
        EXPECT_EQ(Form->NotesTypedInRowCount, 0);
    }
}

// A new user's first song: 新建 from the shipped template, a click on its first rest, then 1231, End,
// 5654 and 1 typed on the page. Notes typed one after another never bring a barline, whether or not
// barlines are inserted automatically: that is done only for the first note typed after a duration
// key, when the measure before it is full. The barline key closes a measure at any time.
TEST_F(KeyInputTest, ANewSongFromTheTemplateTypedOnThePage)
{
    Nbx4Globals().Services.Folders.DataFolder
        = QDir(QStringLiteral(NUMBRIX_TEST_DATA "/../../resources/")).absolutePath() + u'/';
    Nbx4SetDialogRunner<TrecNbx5FormInfo_SelectTemplate>([](TrecNbx5FormInfo_SelectTemplate &AInfo) {
        AInfo.FileName = GetTemplateFileName(QStringLiteral("简谱歌曲-三拍子"));
        return true;
    });
    QWidget *Page = Form->ScorePanel();
    const auto Typed = [&](std::initializer_list<Qt::Key> AKeys) {
        for (const Qt::Key AKey : AKeys) QTest::keyClick(Page, AKey);
        return Voice().join(u' ').simplified();
    };
    for (const bool bAuto : {false, true}) {
        SCOPED_TRACE(bAuto ? "automatic barlines" : "no automatic barlines");
        Nbx4Globals().AppOptions.General.bAutoInsertBarline = bAuto;
        Form->ABCSynRichEdit()->SetModified(false); // the song of the last round is not asked about
        ASSERT_TRUE(Form->mnuTemplate_NewFileClick());
        ASSERT_EQ(Typed({}), u"0 0 0 | $"_qs);

        // The click puts the caret before the rest.
        TrecNbx4SymbolBufferIndex ARest;
        ARest.InitializeToBasic(0);
        const QPoint P = Form->GetSimpleBuffer()->GetDeviceRectOfSymbol(ARest).center();
        QTest::mouseClick(Form->ScorePanel()->PaintBox, Qt::LeftButton, {}, P);
        EXPECT_EQ(Form->GetSimpleBuffer()->Selection_GetCaretPos().BasicIndex, 0);

        EXPECT_EQ(Typed({Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_1}), u"12310 0 0 | $"_qs);
        EXPECT_EQ(
            Typed({Qt::Key_End, Qt::Key_5, Qt::Key_6, Qt::Key_5, Qt::Key_4, Qt::Key_1}), u"12310 0 0 | 56541 $"_qs);
        EXPECT_GE(Form->NotesTypedInRowCount, 9); // End moves the caret and counts as no edit

        // The barline key closes the measure; then 1 and a half note 2 fill the next one, and the note
        // typed after the duration key finds it full.
        EXPECT_EQ(Typed({Qt::Key_Semicolon, Qt::Key_1, Qt::Key_2, Qt::Key_Minus, Qt::Key_3}),
            bAuto ? u"12310 0 0 | 56541 | 12- | 3 $"_qs : u"12310 0 0 | 56541 | 12-3 $"_qs);
    }
    Nbx4SetDialogRunner<TrecNbx5FormInfo_SelectTemplate>({});
}

// Typing in the text view, made editable with F1, one key at a time with the given pause between keys,
// through the real window's events: every character arrives, in order, whatever the pace.
TEST_F(KeyInputTest, EveryCharacterTypedInTheTextViewArrivesAtAnyPace)
{
    for (const int32_t APause : {150, 30}) {
        SCOPED_TRACE(APause);
        Open(u"1 2 3 4 | $"_qs);
        Form->PageControl()->setCurrentIndex(1);
        TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        AEdit->setFocus();
        QTest::keyClick(AEdit, Qt::Key_F1);
        ASSERT_FALSE(AEdit->GetCompiled());
        ASSERT_FALSE(AEdit->isReadOnly());
        // At the end of the melody's line.
        QTextCursor C = AEdit->textCursor();
        C.setPosition(AEdit->document()->findBlock(0).position());
        while (C.block().isValid() && !C.block().text().startsWith(u"1 2 3 4"_qs)) C.movePosition(QTextCursor::NextBlock);
        ASSERT_TRUE(C.block().isValid());
        const QString ALine = C.block().text();
        C.movePosition(QTextCursor::EndOfBlock);
        AEdit->setTextCursor(C);
        for (const QChar AChar : u"abcdef"_qs) {
            QTest::keyPress(Form->windowHandle(), AChar.toLatin1());
            QTest::qWait(APause / 2);
            QTest::keyRelease(Form->windowHandle(), AChar.toLatin1());
            QTest::qWait(APause - APause / 2);
        }
        EXPECT_TRUE(Voice().contains(ALine + u"abcdef"_qs)) << Voice().join(u'/').toStdString();
        Form->PageControl()->setCurrentIndex(0);
    }
}

// Keys typed while a large score rebuilds wait in the window system's queue and come in one after
// the other, before the event loop has run to free the score each key replaced. Each key frees what
// the keys before it replaced, so that one replaced score at most stays alive, whatever the number
// of keys waiting; a click does the same, and the idle event loop frees the last one.
// Keys typed while a build runs wait in the window system's queue and come in one after the other,
// with no turn of the event loop between them: each frees the score buffers earlier builds
// replaced, so at most one stays alive; so does a click. They are fed here into the window's input
// as the window system delivers them. Events the program sends or posts itself free nothing: the
// handler that replaced a score may still be running under them.
TEST_F(KeyInputTest, KeysThatWaitedDuringABuildKeepAtMostOneReplacedScoreAlive)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
    Open(u"1 2 3 4 | $"_qs);
    CaretRightOf(4);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ScorePanel()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form->ScorePanel()->hasFocus(); }));
    QApplication::processEvents();
    TRkABCSynRichEdit *AEdit = Form->ABCSynRichEdit();
    ASSERT_EQ(AEdit->RetiredSimpleBufferCount(), 0);
    QWindow *AWindow = Form->windowHandle();
    ASSERT_NE(AWindow, nullptr);
    const auto SystemKey = [AWindow](Qt::Key AKey, Qt::KeyboardModifiers AMods, const QString &AText) {
        qt_handleKeyEvent(AWindow, QEvent::KeyPress, AKey, AMods, AText);
        qt_handleKeyEvent(AWindow, QEvent::KeyRelease, AKey, AMods, AText);
    };
    int AStamp = 100000;
    const auto SystemClick = [&](QWidget *AWidget, QPoint APos) {
        const QPointF AInWindow = AWidget->mapTo(Form.get(), APos);
        const QPointF AGlobal = AWidget->mapToGlobal(APos);
        qt_handleMouseEvent(AWindow, AInWindow, AGlobal, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
            Qt::NoModifier, AStamp += 1000);
        qt_handleMouseEvent(AWindow, AInWindow, AGlobal, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
            Qt::NoModifier, AStamp += 1000);
    };

    for (const auto &[AKey, AText] : {std::pair(Qt::Key_5, u"5"_qs), {Qt::Key_6, u"6"_qs}, {Qt::Key_7, u"7"_qs}}) {
        SystemKey(AKey, Qt::NoModifier, AText);
        EXPECT_EQ(AEdit->RetiredSimpleBufferCount(), 1) << "after key " << AKey;
    }
    EXPECT_EQ(Voice().join(u'/').toStdString(), "1 2 3 4 | 567 $");
    SystemKey(Qt::Key_Z, Qt::ControlModifier, u"\x1a"_qs);
    EXPECT_EQ(AEdit->RetiredSimpleBufferCount(), 1);
    EXPECT_EQ(Voice().join(u'/').toStdString(), "1 2 3 4 | 56 $");
    // A click that changes nothing (on the status bar) frees it too.
    SystemClick(Form->statusBar(), Form->statusBar()->rect().center());
    EXPECT_EQ(AEdit->RetiredSimpleBufferCount(), 0);

    // A replaced score waits; input the program makes itself, sent or posted, leaves it alone.
    SystemKey(Qt::Key_Z, Qt::ControlModifier, u"\x1a"_qs);
    ASSERT_EQ(AEdit->RetiredSimpleBufferCount(), 1);
    QObject ATarget;
    const QPointF APoint(2, 2);
    const std::unique_ptr<QEvent> AEvents[] = {
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, u"5"_qs),
        std::make_unique<QKeyEvent>(QEvent::ShortcutOverride, Qt::Key_5, Qt::NoModifier, u"5"_qs),
        std::make_unique<QMouseEvent>(
            QEvent::MouseButtonPress, APoint, APoint, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier),
        std::make_unique<QMouseEvent>(
            QEvent::MouseButtonDblClick, APoint, APoint, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier),
        std::make_unique<QWheelEvent>(APoint, APoint, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false),
        std::make_unique<QInputMethodEvent>(u"5"_qs, QList<QInputMethodEvent::Attribute>()),
    };
    for (const std::unique_ptr<QEvent> &AEvent : AEvents) {
        QCoreApplication::sendEvent(&ATarget, AEvent.get());
        EXPECT_EQ(AEdit->RetiredSimpleBufferCount(), 1) << "sent: event type " << AEvent->type();
        QCoreApplication::postEvent(&ATarget, AEvent->clone());
        QCoreApplication::sendPostedEvents(&ATarget);
        EXPECT_EQ(AEdit->RetiredSimpleBufferCount(), 1) << "posted: event type " << AEvent->type();
    }
    // The idle event loop frees it.
    QApplication::processEvents();
    EXPECT_EQ(AEdit->RetiredSimpleBufferCount(), 0);
}

// A Chinese character typed on the page (the page view takes no input method: a commit comes as a
// key with its text, as the window system delivers it) types nothing into the score; in the standard mode it shows the hint that names the
// character, once for a burst of characters; in another mode no hint shows.
TEST_F(KeyInputTest, AChineseCharacterTypedOnThePageShowsItsHintInTheStandardModeAndTypesNothing)
{
    std::vector<std::pair<TNbx4OperationHintType, QString>> AHints;
    TNbx4HMICommon::SetModalAnswerer([&AHints](QDialog *AForm) {
        const auto *AHint = static_cast<TNbx4FormOperationHint *>(AForm);
        AHints.emplace_back(AHint->FHintType, AHint->memHint->toPlainText());
        return int(mrOk);
    });
    Open(u"1 2 3 4 |"_qs);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->ScorePanel()->PaintBox->setFocus();
    const QString ABefore = Text();
    const auto Commit = [this](const QString &AText) {
        QTest::sendKeyEvent(QTest::Click, Form->ScorePanel()->PaintBox, Qt::Key_unknown, AText, Qt::NoModifier);
    };
    Commit(u"中"_qs);
    ASSERT_EQ(AHints.size(), 1u);
    EXPECT_EQ(AHints[0].first, ofhtChineseCharEntered);
    EXPECT_TRUE(AHints[0].second.contains(u"中"_qs)) << AHints[0].second.toStdString();
    // The next character of the same burst shows nothing more.
    Commit(u"国"_qs);
    EXPECT_EQ(AHints.size(), 1u);
    EXPECT_EQ(Text(), ABefore);

    // Another mode takes the character without a hint.
    AHints.clear();
    Form->SetEditMode(emExtend);
    QTest::qWait(120);
    Commit(u"中"_qs);
    EXPECT_TRUE(AHints.empty());
    EXPECT_EQ(Text(), ABefore);
    TNbx4HMICommon::SetModalAnswerer({});
}

} // namespace KeyInputTest_cpp
