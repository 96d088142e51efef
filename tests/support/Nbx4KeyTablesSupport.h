#pragma once
// The fixture of the key-table and menu tests: the real main window on a realistic song (a title, two
// verses, slurs, a volta, a temporary voice, attached texts, a bracket and a memo), every dialog answered
// Cancel through the dialog runners, every message box answered OK, every menu or stray modal window
// that opens closed again at once; and what a key or an action did, observed as a whole.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Clipboard.Stream.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4DialogTestSupport.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>

// Where a row starts: the caret, a selection or a highlight in the song.
enum class TKeySetup
{
    CaretNote, // the caret right of the third note, nothing selected
    CaretLine2, // the caret on the second line
    CaretText, // the caret on the text of the melody
    CaretMeasure2, // the caret in the second measure
    CaretLineEnd, // the caret before the first line's return
    CaretAfterReturn, // the caret after the first line's return
    CaretSlur, // the caret at the end of the first slur
    SelNotes, // two notes of the first measure selected
    SelHidden, // the same two notes, hidden
    SelUnjoined, // two eighths of the second line, their underlines never joined
    SelLines, // both lines selected
    SelLine2Measure, // the first measure of the second line selected
    SelLastMeasure, // the last measure of the first line selected: it ends on the closing barline
    Melisma, // the caret right of the third note, the first verse's third syllable held over two notes
    SelSystem, // both lines selected, made a system first
    SelLocked, // two notes selected, their spacing and their lines' locked
    SelLongParagraph, // a second line four times as long, running over several lines, all selected
    CaretIndented, // the caret in an indented paragraph
    CopiedNotes, // two notes copied, the caret on the second line
    AfterEdit, // one note typed
    AfterUndo, // one note typed and undone
    GraceThen3, // the caret at a note, I pressed
    ChordThen5, // the caret at a note, O pressed
    HLNone, // nothing highlighted
    HLNote,
    HLNoteCopied, // the attachments of the temporary voice's note copied, the third note highlighted
    HLBranchHost, // the note the temporary voice hangs on
    HLLyric2, // the second syllable
    HLLyricV2, // the first syllable of the second verse
    HLChord,
    HLLyricMoved, // the second verse moved one note right, its first syllable highlighted
    HLSystemBrace, // the bracket of a system made of both lines
    HLSystemBraceDots, // the same bracket, repeat dots added
    HLPartName, // a part name of a system made with part names
    CaretRightline, // the caret at a note with increase lines, no line justified
    HLBarline,
    HLText,
    HLLyric,
    HLArc,
    HLAttachArc,
    HLAttachText,
    HLBarNumber,
    HLBrace,
    HLBranch,
    HLExtend,
    HLAttachVolta,
    HLMemo,
    InPlace, // the temporary voice edited in place, its cursor inside
    TwoPages, // the song with its second line repeated over two pages, the caret right of the third note
    TwoPagesLast, // the same song, the caret inside the second page
    Sounding, // the caret right of the third note, which sounds (held for its minimum time)
};

// What a row's command shows.
enum class TKeyExpect
{
    Text, // the score text changed (and holds Detail when one is given) exactly as the row's command changes it
    Dialog, // a dialog whose class name holds Detail was asked for
    Mode, // the edit mode became Detail
    Caret, // the caret or the selection moved
    Highlight, // the highlight moved
    View, // the view (scale, auxiliary information, display mode) changed
    Window, // a window was shown or hidden
    Popup, // a menu dropped down
    Message, // a message box was shown (holding Detail when one is given)
    Copied, // the notes clipboard was filled: a paste that follows on the second line changes the text
    CopiedAttachments, // the attachments clipboard was filled: a paste on the last note changes the text
    InPlace, // in-place editing was switched on or off, or its cursor moved
    Page, // the caret went to the first symbol of page Detail (a number; " selecting": the selection grew)
    Silenced, // the sounding note was switched off at once
    Taken, // the key is reported handled and nothing a user sees changed
    Any, // any of the above
};

struct TKeyRow
{
    const char *Name;
    TNbx4EditMode Mode;
    TKeySetup Setup;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TKeyExpect Expect;
    const char *Detail = "";
    // A Text row's command: run on the same start, it must leave the text the key left.
    std::function<void(TFormNbx4Main &)> Runs = {};
    // A dialog (its class name holds this) answered OK instead of Cancel, so that the command goes on.
    const char *AnsweredOk = "";
};

// Everything a key or an action can change that a user sees.
struct TKeyObservation
{
    QString Text;
    int32_t Mode = 0;
    QString Caret, Highlight, InPlace, View, Clipboard;
    QStringList Windows, Dialogs, Messages, Popups;

    bool operator==(const TKeyObservation &) const = default;
};

inline std::ostream &operator<<(std::ostream &AOut, const TKeyObservation &O)
{
    return AOut << "mode " << O.Mode << " caret " << O.Caret.toStdString() << " highlight " << O.Highlight.toStdString()
                << " in-place " << O.InPlace.toStdString() << " view " << O.View.toStdString() << " windows ["
                << O.Windows.join(u',').toStdString() << "] dialogs [" << O.Dialogs.join(u',').toStdString()
                << "] messages [" << O.Messages.join(u'|').left(200).toStdString() << "] popups [" << O.Popups.join(u',').toStdString() << "]";
}

class Nbx4KeyTablesTest : public Nbx4MainWindowTest
{
protected:
    static QString Song()
    {
        return u"// score\r.Options\r.Title\rTitle = {小河淌水}\rKeyAndMeters = {1=D,4/4}\r.Voice\r"
               u"(1 2) 3 4 | \"引子\" 5 6 7 1 |[1. 2 2 3 3 :| 4 4 5 5 |] $\r"
               u"1_ 2_ 3_ 4_ [135] 6 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $\r"
               u".Words\r"
               u"W1@1,1: 天 地 人 和 春 夏 秋 冬\r"
               u"W2@1,2: 一 二 三 四 五 六 七 八\r"
               u".Attachments\r"
               u"Text@@7(0.00,-2.50) = Default, {bny:09,1}\r"
               u"Arc@@3(0.00,-1.60) = Full, 0, 20.00, 0.00, 0, False, 0, True\r"
               u"Text@@8(0.00,-2.50) = Default, Hi\r"
               u"FangZi@@9(0.00,-2.89) = Full, 10.00, 1., False, False\r"
               u"Branch@@2(0.00,-3.50) = False, 4, 4, 0, {1 2 3 4 |}, {}, {}, [UD], False, SubStyleNormal, Lyric, "
               u"$FF000000, True\r"
               u"Extend@@4(0.00,-2.50) = {{\\xF0D4}}\r"
               u".Page\r"
               u"Memo@1,40.00,60.00 = 60.0, Memo1, AlignLeft, True, $FF000000, True, 文本框\r"_qs;
    }
    // The song with its second line thirty times over: two pages or more.
    static QString TwoPageSong()
    {
        const QString ALine = u"1_ 2_ 3_ 4_ [135] 6 | 5 6 7 1 | 1 2 3 4 | 5 6 7 1 | $\r"_qs;
        return QString(Song()).replace(ALine, ALine.repeated(30));
    }
    // The caret a page key gives on page APage: right of the page's first symbol.
    TrecNbx4CaretPos_Index PageStart(int32_t APage) const
    {
        return TrecNbx4CaretPos_Index::Create(B().Line_GetFirstBasicIndex(B().Page_GetLineIndexRange(APage).StartIndex), true);
    }

    QStringList Dialogs, Messages, Popups;
    QTimer Closer;
    QString AnsweredOk; // the dialogs the current row answers OK
    // With bCheckLabels, every window that opens is looked at: the labels whose text does not show whole.
    bool bCheckLabels = false;
    QStringList ClippedLabels;
    std::set<QString> LabelsChecked; // the classes of the windows looked at

    // With bCheckFirstFocus, every dialog that opens has a character typed into it at once: a
    // dialog with a field to type in must show it in one of them.
    bool bCheckFirstFocus = false;
    QStringList FocusMissed; // the dialogs whose typed character went nowhere
    std::set<QString> FocusChecked; // the classes of the dialogs typed into

    // The texts of the controls of AForm that take typing: text boxes, number fields and lists
    // (a list takes a character as the first letter of an item); with bText, only those that take
    // typed text.
    static QStringList TypedTexts(QWidget *AForm, bool bText = false)
    {
        QStringList ATexts;
        for (QWidget *W : AForm->findChildren<QWidget *>()) {
            if (!W->isVisibleTo(AForm) || !W->isEnabled()) continue;
            if (auto *ALine = qobject_cast<QLineEdit *>(W); ALine && !ALine->isReadOnly()
                && !qobject_cast<QAbstractSpinBox *>(W->parentWidget()) && !qobject_cast<QComboBox *>(W->parentWidget()))
                ATexts << ALine->text();
            else if (auto *AText = qobject_cast<QTextEdit *>(W); AText && !AText->isReadOnly())
                ATexts << AText->toPlainText();
            else if (auto *APlain = qobject_cast<QPlainTextEdit *>(W); APlain && !APlain->isReadOnly())
                ATexts << APlain->toPlainText();
            else if (auto *ASpin = qobject_cast<QAbstractSpinBox *>(W); ASpin && !ASpin->isReadOnly())
                ATexts << ASpin->text();
            else if (auto *ACombo = qobject_cast<QComboBox *>(W); ACombo && (ACombo->isEditable() || !bText))
                ATexts << ACombo->currentText();
        }
        return ATexts;
    }
    void CheckFirstFocus(QDialog *AForm)
    {
        if (!bCheckFirstFocus) return;
        if (TypedTexts(AForm, true).isEmpty()) return;
        const QStringList ABefore = TypedTexts(AForm);
        const QString AClass = QString::fromLatin1(AForm->metaObject()->className());
        FocusChecked.insert(AClass);
        AForm->show();
        // Two digits: a field that already held the first still changes.
        for (const auto &[AKeyCode, AText] : {std::pair(Qt::Key_5, u"5"_qs), std::pair(Qt::Key_7, u"7"_qs)})
            for (const QEvent::Type AType : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent AKey(AType, AKeyCode, Qt::NoModifier, AText);
                QApplication::sendEvent(AForm->windowHandle(), &AKey);
            }
        const QStringList AAfter = TypedTexts(AForm);
        bool bShown = false;
        for (qsizetype I = 0; I < AAfter.size() && I < ABefore.size(); ++I)
            bShown = bShown || (AAfter[I] != ABefore[I] && (AAfter[I].contains(u'5') || AAfter[I].contains(u'7')));
        if (!bShown && !FocusMissed.contains(AClass))
            FocusMissed << AClass + u" (focus on "_qs
                    + (AForm->focusWidget() ? QString::fromLatin1(AForm->focusWidget()->metaObject()->className()) + u" "_qs
                                  + AForm->focusWidget()->objectName()
                                            : u"nothing"_qs)
                    + u")"_qs;
        AForm->hide();
    }

    void CheckLabels(QWidget *AForm)
    {
        if (!bCheckLabels) return;
        LabelsChecked.insert(QString::fromLatin1(AForm->metaObject()->className()));
        for (const QString &AProblem : Nbx4ClippedLabels(AForm)) {
            const QString AEntry = QString::fromLatin1(AForm->metaObject()->className()) + u" "_qs + AProblem;
            if (!ClippedLabels.contains(AEntry)) ClippedLabels << AEntry;
        }
    }

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Messages << ARequest.Text;
            return ARequest.Buttons == mbbOK ? mbrOK : mbrNo;
        });
        TRkMyUtilsWindows::SetDesktopLauncher({[this](const QUrl &AUrl) {
                                                   Messages << AUrl.toString();
                                                   return true;
                                               },
            [this](const QString &AProgram, const QStringList &) {
                Messages << AProgram;
                return true;
            }});
        // An operation hint is answered OK so that its command goes on to what it does.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            Dialogs << QString::fromLatin1(AForm->metaObject()->className());
            CheckLabels(AForm);
            CheckFirstFocus(AForm);
            const bool bOk = AForm->inherits("TNbx4FormOperationHint")
                || (!AnsweredOk.isEmpty() && QString::fromLatin1(AForm->metaObject()->className()).contains(AnsweredOk));
            return int(bOk ? mrOk : mrCancel);
        });
        TRkMyUtilsDialogs::SetAnswerer([this](QDialog *ADialog) {
            Dialogs << QString::fromLatin1(ADialog->metaObject()->className());
            return int(QDialog::Rejected);
        });
        // A menu that drops down, or a window that runs modally on its own, is noted and closed at once.
        Closer.setInterval(0);
        QObject::connect(&Closer, &QTimer::timeout, [this] {
            if (QWidget *APopup = QApplication::activePopupWidget()) {
                Popups << (APopup->objectName().isEmpty() ? QString::fromLatin1(APopup->metaObject()->className())
                                                          : APopup->objectName());
                APopup->close();
            } else if (QWidget *AModal = QApplication::activeModalWidget(); AModal && AModal != Form.get()) {
                Dialogs << QString::fromLatin1(AModal->metaObject()->className());
                CheckLabels(AModal);
                if (auto *ADialog = qobject_cast<QDialog *>(AModal))
                    ADialog->reject();
                else
                    AModal->close();
            }
        });
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override
    {
        Closer.stop();
        TNbx4HMICommon::SetModalAnswerer({});
        TRkMyUtilsDialogs::SetAnswerer({});
        TRkMyUtilsWindows::SetDesktopLauncher({});
        Nbx4MainWindowTest::TearDown();
    }

    // ---- Finding symbols of the song ----

    int32_t FindBasic(bool (TNbx4SimpleBuffer::*AIs)(int32_t) const, int32_t ANth = 0) const
    {
        for (int32_t I = 0; I < B().Basic_GetCount(); ++I)
            if ((B().*AIs)(I) && ANth-- == 0) return I;
        return -1;
    }
    int32_t FindAttach(bool (TNbx4SimpleBuffer::*AIs)(int32_t) const, int32_t ANth = 0) const
    {
        for (int32_t I = 0; I < B().Attach_GetCount(); ++I)
            if ((B().*AIs)(I) && ANth-- == 0) return I;
        return -1;
    }
    int32_t FindAttachText(bool bBarNumber) const
    {
        for (int32_t I = 0; I < B().Attach_GetCount(); ++I) {
            QString AText;
            int32_t AFrame = 0;
            if (bBarNumber ? B().Attach_IsAttachText_BarNumber(I, AText, AFrame) : B().Attach_IsAttachText_NormalText(I, AText))
                return I;
        }
        return -1;
    }
    void Caret(int32_t ABasicIndex) { Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(ABasicIndex, true)); }
    void Select(int32_t AStart, int32_t ALength)
    {
        Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create(AStart, ALength)));
    }
    void HighlightBasic(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToBasic(AIndex);
        Form->SetHighlight(H);
    }
    void HighlightAttach(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToAttach(AIndex);
        Form->SetHighlight(H);
    }
    void HighlightPage(int32_t AIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToPage(AIndex);
        Form->SetHighlight(H);
    }
    int32_t LastNote() const
    {
        for (int32_t I = B().Basic_GetCount() - 1; I >= 0; --I)
            if (B().Basic_IsNote(I)) return I;
        return -1;
    }
    int32_t LineStart(int32_t ALine) const
    {
        int32_t ACount = 0;
        for (int32_t I = 0; I < B().Basic_GetCount(); ++I)
            if (B().Basic_IsReturn(I) && ++ACount == ALine) return I + 1;
        return 0;
    }

    // ---- Starting a row ----

    // The song opened afresh in a mode with the row's caret, selection or highlight; False when the
    // song lacks what the setup needs.
    bool Prepare(TNbx4EditMode AMode, TKeySetup ASetup)
    {
        if (B().WithinSymbolEdit_GetEnable()) Form->SetWithinSymbolEditEnabled(false);
        // The view and the windows as they were at the start.
        Form->Operation_ShowFloatTool(false);
        for (QWidget *AWindow : QApplication::topLevelWidgets())
            if (AWindow != Form.get() && AWindow->isVisible()) AWindow->close();
        if (Nbx4Globals().RuntimeOptions.bHighlightedMode) Form->HighlightedMode_Toggle();
        Form->Operation_SetAuxInfoVisibleToDefault();
        Form->Operation_SetViewScaleLevel(vslPercent100);
        Form->Operation_ShowOperationPanel(false);
        QGuiApplication::clipboard()->clear();
        Form->Operation_SetEditMode(emStandard);
        // A window closed may have taken the activation with it; the main window's keys need it.
        if (!Form->isActiveWindow()) {
            Form->activateWindow();
            (void)QTest::qWaitForWindowActive(Form.get());
        }
        Open(Song());
        const int32_t ANote3 = FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 2);
        const int32_t ALine2 = LineStart(1);
        Caret(ANote3);
        switch (ASetup) {
        case TKeySetup::CaretLine2: Caret(ALine2 + 1); break;
        case TKeySetup::CaretText: Caret(FindBasic(&TNbx4SimpleBuffer::Basic_IsText)); break;
        case TKeySetup::CaretMeasure2: Caret(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 5)); break;
        case TKeySetup::CaretLineEnd: Caret(FindBasic(&TNbx4SimpleBuffer::Basic_IsReturn) - 1); break;
        case TKeySetup::CaretAfterReturn: Caret(FindBasic(&TNbx4SimpleBuffer::Basic_IsReturn)); break;
        case TKeySetup::CaretSlur: Caret(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 0)); break;
        case TKeySetup::SelNotes: Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 1), 2); break;
        case TKeySetup::SelHidden:
            Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 1), 2);
            Form->Operation_ChangeHideLevel_Selection(shlAll);
            Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 1), 2);
            break;
        case TKeySetup::SelUnjoined:
            Select(ALine2, 2);
            Form->Operation_SetUnderlineConnectType(ulctAlwaysUnconnect, false);
            Select(ALine2, 2);
            break;
        case TKeySetup::SelLines: Select(0, B().Basic_GetCount()); break;
        case TKeySetup::SelLongParagraph: {
            const QString ALine = u"1 2 3 4 | 5 6 7 1 | "_qs;
            Open(QString(Song()).replace(u"1 2 3 4 | 5 6 7 1 | $"_qs, ALine.repeated(6) + u"$"_qs));
            Select(0, B().Basic_GetCount());
            break;
        }
        case TKeySetup::SelLine2Measure: Select(ALine2, 5); break;
        case TKeySetup::SelLastMeasure: Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 12), 4); break;
        case TKeySetup::Melisma:
            Open(QString(Song()).replace(u"W1@1,1: 天 地 人 和"_qs, u"W1@1,1: 天 地 人 / 和"_qs));
            Caret(ANote3);
            break;
        case TKeySetup::TwoPages:
        case TKeySetup::TwoPagesLast:
            Open(TwoPageSong());
            if (B().GetPagesCount() < 2) return false;
            Caret(ASetup == TKeySetup::TwoPages ? ANote3 : PageStart(1).BasicIndex + 2);
            break;
        case TKeySetup::Sounding:
            Nbx4Globals().AppOptions.General.bSoundAfterInsertSingleNote = true;
            Form->Audition_PlayBasicSymbol(ANote3, true);
            break;
        case TKeySetup::HLPartName:
            Select(0, B().Basic_GetCount());
            Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceAndPartNameThenAlignLines, Qt::NoModifier);
            Caret(ANote3);
            break;
        case TKeySetup::CaretRightline:
            // A note with increase lines on lines not justified (the spacing of a justified line stays).
            Open(QString(Song()).replace(u"1 2 3 4 | 5 6 7 1 | $"_qs, u"1 2 3 4 | 5--- | $"_qs));
            Form->Operation_ChangeParagraphJustifyHorz_All(false, false);
            Caret(LastNote());
            break;
        case TKeySetup::SelSystem:
        case TKeySetup::HLSystemBrace:
        case TKeySetup::HLSystemBraceDots:
            Select(0, B().Basic_GetCount());
            Form->DropdownMenu_BraceClick(TFormNbx4Main::bmiIndentThenBraceThenAlignLines, Qt::NoModifier);
            Select(0, B().Basic_GetCount());
            break;
        case TKeySetup::CaretIndented:
            Form->Operation_AdjustParagraphIndent_Grid(false, false, false);
            Form->Operation_AdjustParagraphIndent_Grid(false, false, false);
            break;
        case TKeySetup::CopiedNotes:
            Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 1), 2);
            Form->Operation_ClipBoard_StandardMode_Copy();
            Caret(ALine2 + 1);
            break;
        case TKeySetup::AfterEdit: Form->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th); break;
        case TKeySetup::AfterUndo:
            Form->Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th);
            Form->Operation_Undo();
            break;
        case TKeySetup::GraceThen3: QTest::keyClick(Form->ScorePanel(), Qt::Key_I); break;
        case TKeySetup::ChordThen5: QTest::keyClick(Form->ScorePanel(), Qt::Key_O); break;
        default: break;
        }
        if (AMode != emStandard) Form->Operation_SetEditMode(AMode);
        if (ASetup == TKeySetup::SelLocked) {
            // Two notes' spacing locked, then their lines'.
            Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 1), 2);
            Form->Operation_LockAWCoef_Selected(false);
            Form->Operation_LockAWCoef_SelectedLines(false);
            Select(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 1), 2);
        }
        int32_t AIndex = 0;
        switch (ASetup) {
        case TKeySetup::HLNone: Form->SetHighlight(TrecNbx4Highlight {}); break;
        case TKeySetup::HLNote: HighlightBasic(ANote3); break;
        case TKeySetup::HLBranchHost:
        case TKeySetup::HLNoteCopied:
            AIndex = -1;
            // The first note that carries attachments.
            for (int32_t I = 0; I < B().Basic_GetCount() && AIndex < 0; ++I) {
                TNbx4ABCTextReplaceItems AItems;
                if (B().Basic_IsNote(I) && B().AttachmentsOfSingleBasicSymbol_CanRemove(I, AItems)) AIndex = I;
            }
            if (AIndex < 0) break;
            HighlightBasic(AIndex);
            if (ASetup == TKeySetup::HLBranchHost) break;
            Form->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
            HighlightBasic(ANote3);
            break;
        case TKeySetup::HLLyric2: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric, 1)); break;
        case TKeySetup::HLLyricV2: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric, 8)); break;
        case TKeySetup::HLChord: HighlightBasic(AIndex = FindBasic(&TNbx4SimpleBuffer::Basic_IsChord)); break;
        case TKeySetup::HLSystemBrace:
        case TKeySetup::HLSystemBraceDots:
            HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachBrace));
            if (ASetup == TKeySetup::HLSystemBraceDots && AIndex >= 0) {
                Form->Operation_System_AddRepeatDotsToBrace_Highlight();
                HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachBrace));
            }
            break;
        case TKeySetup::HLPartName:
            AIndex = -1;
            for (int32_t I = 0; I < B().Attach_GetCount() && AIndex < 0; ++I) {
                QString AName;
                if (B().Attach_IsAttachText_PartName(I, AName)) AIndex = I;
            }
            HighlightAttach(AIndex);
            break;
        case TKeySetup::HLLyricMoved:
            HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric, 8));
            Form->Operation_MoveLyrics(-1, false);
            break;
        case TKeySetup::HLBarline: HighlightBasic(AIndex = FindBasic(&TNbx4SimpleBuffer::Basic_IsBarline)); break;
        case TKeySetup::HLText: HighlightBasic(AIndex = FindBasic(&TNbx4SimpleBuffer::Basic_IsText)); break;
        case TKeySetup::HLLyric: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsLyric)); break;
        case TKeySetup::HLArc: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsArc)); break;
        case TKeySetup::HLAttachArc: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachArc)); break;
        case TKeySetup::HLAttachText: HighlightAttach(AIndex = FindAttachText(false)); break;
        case TKeySetup::HLBarNumber: HighlightAttach(AIndex = FindAttachText(true)); break;
        case TKeySetup::HLBrace: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachBrace)); break;
        case TKeySetup::HLBranch: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachBranch)); break;
        case TKeySetup::HLExtend: HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachExtend)); break;
        case TKeySetup::HLAttachVolta:
            HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachFangZi));
            break;
        case TKeySetup::HLMemo: HighlightPage(AIndex = 0); break;
        case TKeySetup::InPlace:
            HighlightAttach(AIndex = FindAttach(&TNbx4SimpleBuffer::Attach_IsAttachBranch));
            Form->SetWithinSymbolEditEnabled(true);
            // The cursor on the voice's second note.
            Form->WithinEdit_MovePosNext();
            Form->WithinEdit_MovePosNext();
            break;
        default: break;
        }
        Form->ScorePanel()->setFocus();
        QApplication::processEvents();
        Dialogs.clear();
        Messages.clear();
        Popups.clear();
        MidiDevices.Log.Clear();
        return AIndex >= 0;
    }

    TKeyObservation Observe() const
    {
        TKeyObservation O;
        O.Text = Text();
        O.Mode = Form->EditMode();
        const TrecNbx4CaretPos_Index ACaret = Form->GetCaretPos();
        const TRkRange ASel = B().Selection_GetBasicRange();
        O.Caret = u"%1%2 %3+%4"_qs.arg(ACaret.BasicIndex)
                      .arg(ACaret.bRight ? u"r"_qs : u"l"_qs)
                      .arg(ASel.StartIndex)
                      .arg(ASel.Length);
        const TrecNbx4Highlight H = B().Highlight_Get();
        O.Highlight = u"%1/%2/%3"_qs.arg(H.BasicIndex).arg(H.AttachIndex).arg(H.PageSymbolIndex);
        O.InPlace = B().WithinSymbolEdit_GetEnable()
            ? u"on %1"_qs.arg(B().InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch)
            : u"off"_qs;
        O.View = Form->StatusBarText_ViewScale() + (Form->AuxInfoIsShowed() ? u" aux"_qs : u""_qs)
            + (Nbx4Globals().RuntimeOptions.bHighlightedMode ? u" colours"_qs : u""_qs)
            + (Form->IsKeepWidthMode() ? u" keep-width"_qs : u""_qs);
        // The checked items (display switches, radio choices, check buttons) and the side panel.
        QStringList AChecked;
        for (const QAction *A : Form->findChildren<QAction *>())
            if (A->isCheckable() && A->isChecked()) AChecked << A->objectName();
        AChecked.sort();
        O.View += u" ["_qs + AChecked.join(u',') + u"]"_qs;
        for (const QDockWidget *ADock : Form->findChildren<QDockWidget *>())
            if (ADock->isVisible()) {
                O.View += u" panel "_qs + ADock->objectName();
                // Which page of the panel shows.
                for (const QWidget *W : ADock->findChildren<QWidget *>())
                    if (W->isVisible() && !W->objectName().isEmpty() && W->objectName().startsWith(u"TForm"_qs))
                        O.View += u" "_qs + W->objectName();
            }
        for (QWidget *AWindow : QApplication::topLevelWidgets())
            if (AWindow != Form.get() && AWindow->isVisible() && !qobject_cast<QMenu *>(AWindow))
                O.Windows << (AWindow->objectName().isEmpty() ? QString::fromLatin1(AWindow->metaObject()->className())
                                                               : AWindow->objectName());
        O.Windows.sort();
        // What the internal clipboards and the system clipboard hold.
        const TrecNbx4SimpleBufferInternalStatus &AStatus = B().InternalStatus;
        for (const QByteArray &ARecord : {ToMemeoryStream(AStatus.ClipBoardData_StandardMode),
                 ToMemeoryStream(AStatus.ClipBoardData_ExtendMode), ToMemeoryStream(AStatus.ClipBoardData_PageMode),
                 ToMemeoryStream(AStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol)})
            O.Clipboard += QString::number(qHash(ARecord)) + u" "_qs;
        if (const QMimeData *AData = QGuiApplication::clipboard()->mimeData())
            for (const QString &AFormat : AData->formats()) O.Clipboard += AFormat + u":"_qs + QString::number(AData->data(AFormat).size()) + u" "_qs;
        O.Dialogs = Dialogs;
        O.Messages = Messages;
        O.Popups = Popups;
        return O;
    }

    // Runs AEvent with the menu and window closer on, until the events it posted are handled.
    void Run(const std::function<void()> &AEvent)
    {
        Closer.start();
        AEvent();
        for (int32_t I = 0; I < 3; ++I) QApplication::processEvents();
        Closer.stop();
        // The tool windows left open, and the windows in the side panels.
        if (bCheckLabels) {
            for (QWidget *AWindow : QApplication::topLevelWidgets())
                if (AWindow != Form.get() && AWindow->isVisible() && !qobject_cast<QMenu *>(AWindow))
                    CheckLabels(AWindow);
            for (QDockWidget *ADock : Form->findChildren<QDockWidget *>())
                if (ADock->isVisible()) CheckLabels(ADock);
        }
    }
    void Press(Qt::Key AKey, Qt::KeyboardModifiers AModifiers)
    {
        Run([this, AKey, AModifiers] { QTest::keyClick(Form->ScorePanel(), AKey, AModifiers); });
    }

    // What the expectation asks of the change from ABefore to AAfter; an empty string when it holds.
    QString Check(TKeyExpect AExpect, const QString &ADetail, const TKeyObservation &ABefore, const TKeyObservation &AAfter)
    {
        const bool bText = AAfter.Text != ABefore.Text;
        switch (AExpect) {
        case TKeyExpect::Text:
            if (!bText) return u"the text did not change"_qs;
            if (!ADetail.isEmpty() && AAfter.Text.count(ADetail) <= ABefore.Text.count(ADetail))
                return u"no new \"%1\" in the text"_qs.arg(ADetail);
            return {};
        case TKeyExpect::Dialog:
            for (const QString &D : AAfter.Dialogs)
                if (D.contains(ADetail)) return {};
            return u"no dialog like \"%1\" was asked for (asked: %2)"_qs.arg(ADetail, AAfter.Dialogs.join(u','));
        case TKeyExpect::Mode:
            return AAfter.Mode == ADetail.toInt() ? QString() : u"the mode is %1"_qs.arg(AAfter.Mode);
        case TKeyExpect::Caret: return AAfter.Caret != ABefore.Caret ? QString() : u"the caret did not move"_qs;
        case TKeyExpect::Highlight:
            return AAfter.Highlight != ABefore.Highlight ? QString() : u"the highlight did not move"_qs;
        case TKeyExpect::View: return AAfter.View != ABefore.View ? QString() : u"the view did not change"_qs;
        case TKeyExpect::Window:
            return AAfter.Windows != ABefore.Windows || !AAfter.Dialogs.isEmpty() ? QString() : u"no window"_qs;
        case TKeyExpect::Popup: return !AAfter.Popups.isEmpty() ? QString() : u"no menu dropped down"_qs;
        case TKeyExpect::Message:
            for (const QString &M : AAfter.Messages)
                if (M.contains(ADetail)) return {};
            return AAfter.Messages.isEmpty() ? u"no message"_qs : u"no message says \"%1\""_qs.arg(ADetail);
        case TKeyExpect::Copied: {
            Form->Operation_SetEditMode(emStandard);
            Caret(LineStart(1) + 1);
            Form->Operation_ClipBoard_StandardMode_Paste();
            return Text() != AAfter.Text ? QString() : u"nothing was copied"_qs;
        }
        case TKeyExpect::CopiedAttachments: {
            HighlightBasic(FindBasic(&TNbx4SimpleBuffer::Basic_IsNote, 20));
            Form->Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
            return Text() != AAfter.Text ? QString() : u"nothing was copied"_qs;
        }
        case TKeyExpect::InPlace: return AAfter.InPlace != ABefore.InPlace ? QString() : u"in-place editing unchanged"_qs;
        case TKeyExpect::Page: {
            const TrecNbx4CaretPos_Index ACaret = Form->GetCaretPos();
            const TrecNbx4CaretPos_Index AWanted = PageStart(ADetail.section(u' ', 0, 0).toInt());
            if (ACaret.BasicIndex != AWanted.BasicIndex || ACaret.bRight != AWanted.bRight)
                return u"the caret is at %1, not at %2"_qs.arg(ACaret.BasicIndex).arg(AWanted.BasicIndex);
            if (ADetail.endsWith(u"selecting"_qs) == B().Selection_IsEmpty())
                return u"the selection is %1"_qs.arg(B().Selection_IsEmpty() ? u"empty"_qs : u"not empty"_qs);
            return {};
        }
        case TKeyExpect::Silenced:
            for (const std::vector<uint8_t> &AMsg : MidiDevices.Log.Bytes())
                if (AMsg.size() == 3 && (AMsg[0] & 0xF0) == 0x80) return {};
            return u"no note went off"_qs;
        case TKeyExpect::Taken: return AAfter == ABefore ? QString() : u"something changed"_qs;
        case TKeyExpect::Any: return AAfter == ABefore ? u"nothing happened"_qs : QString();
        }
        return {};
    }

    // The lines of AAfter that ABefore lacks.
    static QString ChangedLines(const QString &ABefore, const QString &AAfter)
    {
        const QStringList AOld = ABefore.split(u'\r');
        QStringList ANew;
        for (const QString &ALine : AAfter.split(u'\r'))
            if (!AOld.contains(ALine)) ANew << ALine;
        return ANew.join(u" | "_qs);
    }

    // Every row pressed through the page view; the failures are reported by row.
    void RunRows(std::span<const TKeyRow> ARows)
    {
        for (const TKeyRow &R : ARows) {
            SCOPED_TRACE(R.Name);
            AnsweredOk = QString::fromLatin1(R.AnsweredOk);
            ASSERT_TRUE(Prepare(R.Mode, R.Setup)) << "the song lacks what the row needs";
            const TKeyObservation ABefore = Observe();
            Press(R.Key, R.Modifiers);
            const TKeyObservation AAfter = Observe();
            const QString AProblem = Check(R.Expect, QString::fromUtf8(R.Detail), ABefore, AAfter);
            EXPECT_TRUE(AProblem.isEmpty()) << AProblem.toStdString() << "; " << AAfter << "\nlines changed: "
                                            << ChangedLines(ABefore.Text, AAfter.Text).toStdString();
            if (R.Expect == TKeyExpect::Text) {
                // The change is the one the row's command makes from the same start, no other edit's.
                ASSERT_TRUE(R.Runs) << "the row names no command";
                ASSERT_TRUE(Prepare(R.Mode, R.Setup));
                Run([this, &R] { R.Runs(*Form); });
                EXPECT_EQ(Text(), AAfter.Text) << "the key's change differs from its command's: the key changed "
                                               << ChangedLines(ABefore.Text, AAfter.Text).toStdString()
                                               << "\nthe command changed " << ChangedLines(ABefore.Text, Text()).toStdString();
            }
            AnsweredOk.clear();
            if (R.Expect == TKeyExpect::Taken) {
                // Handled: the key goes on to no other handler.
                QKeyEvent AEvent(QEvent::KeyPress, R.Key, R.Modifiers);
                TNbx4KeyShift AShift = 0;
                const int32_t AKey = Nbx4KeyFromEvent(&AEvent, AShift);
                EXPECT_TRUE(Form->FormKeyDown(AKey, AShift)) << "the key is not taken";
            }
        }
    }
};
