// Text typed into the plain text view, then an action outside the view: every action of the main
// window's menus, context menus and tool bars (taken from the window), clicked as the user clicks it,
// with its dialogs closed by OK unchanged, gives the text it gives when the typed text was built just
// before it, and one undo takes back the same step. The build of typed text is one undo step on every
// road (a command, the colouring switched); typed text that does not build stops the action with a
// message and stays; the page's selection follows the typed edit; an export writes the typed notes.

#include "MyUtils.Dialogs.h"
#include "MyUtils.Windows.h"
#include "Nbx4.Form.Modal.h"
#include "Nbx4.Form.WithinSymbolEdit_AttachBranch.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4MainWindowTest.h"
#include "Nbx4MidiFileReader.h"
#include "Nbx4TextTestSupport.h"
#include "Rk.ABCSynRichEdit.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace TypedTextGateTest_cpp {

namespace {

const QString cHead = u"// ************** NBX-ABC File Ver 1.0 (for Numbrix v5.30g) **************\r"
                      u".Options\r.Title\rTitle = {送别}\r"_qs;
const QString cScore = cHead + u".Voice\r1 1 5 5 | 6 6 5 - |\r.Words\r长 亭 外 古 道 边\r"_qs;
// Two endings; the second's measure is selected.
const QString cVoltaScore = cHead + u".Voice\r1 1 1 1 | 2 2 2 2 |[1. 3 3 3 3 :|[2. 4 4 4 4 |]\r.Words\r长 亭 外 古 道 边\r"_qs;

class TypedTextGateTest : public Nbx4MainWindowTest
{
protected:
    QString FileName;
    QStringList Messages; // the texts of the message boxes shown

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &R) {
            Messages << R.Text;
            return R.Buttons == mbbOK ? mbrOK : mbrYes;
        });
        // Every form closed with its OK, nothing in it changed; file and print dialogs cancelled.
        TNbx4HMICommon::SetModalAnswerer([](QDialog *AForm) {
            auto *AModal = dynamic_cast<TNbx4FormModal *>(AForm);
            if (!AModal || !AModal->btnOK) {
                AForm->done(mrCancel);
                return AForm->result();
            }
            AForm->show();
            AModal->btnOK->click();
            if (AForm->isVisible()) AForm->done(mrCancel);
            return AForm->result();
        });
        TRkMyUtilsDialogs::SetAnswerer([](QDialog *) { return int(QDialog::Rejected); });
        TRkMyUtilsWindows::SetDesktopLauncher({[](const QUrl &) { return true; }, [](const QString &, const QStringList &) { return true; }});
    }
    void TearDown() override
    {
        TRkMyUtilsDialogs::SetAnswerer({});
        TRkMyUtilsWindows::SetDesktopLauncher({});
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    TRkABCSynRichEdit *Edit() const { return Form->ABCSynRichEdit(); }
    // AText written to a score file and opened in the standard mode, notes AFirst to ALast selected.
    void OpenFile(const QString &AText, int32_t AFirst = 0, int32_t ALast = 2)
    {
        Form->Operation_SetEditMode(emStandard);
        ASSERT_NO_FATAL_FAILURE(OpenAsFile(u"typed.nbxabc"_qs, AText, FileName));
        ASSERT_EQ(Text(), AText);
        TrecNbx4Selection ASelection;
        ASelection.Initialize(TrecNbx4CaretPos_Index::Create(AFirst, false), TrecNbx4CaretPos_Index::Create(ALast, true));
        Form->SetSelection(ASelection);
    }
    // The text tab, plain and taking keys (F1).
    void ToThePlainTextView()
    {
        Form->show();
        Form->PageControl()->setCurrentIndex(1);
        Form->raise();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Edit()->setFocus();
        if (!Edit()->isReadOnly()) return;
        QTest::keyClick(Edit(), Qt::Key_F1);
        ASSERT_FALSE(Edit()->isReadOnly());
    }
    // Keys typed into the view at the end of AAfter.
    void TypeAfter(const QString &AAfter, const QString &AKeys)
    {
        const qsizetype At = Text().indexOf(AAfter);
        ASSERT_GE(At, 0) << AAfter.toStdString();
        Edit()->SetSelection(TRkRange::Create(int32_t(At + AAfter.size()), 0));
        QTest::keyClicks(Edit(), AKeys);
    }
    // The title typed over and a verse typed (its syllable comes before every other attachment).
    void TypeTitleAndVerse()
    {
        ASSERT_NO_FATAL_FAILURE(TypeAfter(u"送别"_qs, u"XY"_qs));
        ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Words\r"_qs, u"W1@1,1: a"_qs));
        QTest::keyClick(Edit(), Qt::Key_Return);
        ASSERT_TRUE(Edit()->HoldsTextNotBuilt());
    }
    QWidget *Focus() const
    {
        if (QApplication::focusWidget()) return QApplication::focusWidget();
        return Form->PageControl()->currentIndex() == 0 ? static_cast<QWidget *>(Form->ScorePanel()) : Edit();
    }
    void CtrlZ() { QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier); }
    QToolButton *ToolButton(const QString &AName) const
    {
        for (QToolButton *AButton : Form->findChildren<QToolButton *>())
            if (AButton->defaultAction() && AButton->defaultAction()->objectName() == AName && AButton->isVisible())
                return AButton;
        return nullptr;
    }
};

// One road to an action as the user takes it: the item of a menu clicked in the open menu, or a
// button of a tool bar clicked.
struct TActionRoad
{
    QString Name;
    QMenu *Menu = nullptr;
    int Index = -1; // in the menu's items as it shows
    QToolButton *Button = nullptr;
};

} // namespace

// Every action of the window, each on two scores: the title and the notes typed into the plain text
// view and built by the redraw before the action, and the same typed just before the action. The
// text after the action and after one undo must be the same on both.
TEST_F(TypedTextGateTest, EveryActionOfTheWindowWorksOnTheTypedScore)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cVoltaScore, 15, 18));
    std::vector<TActionRoad> Roads;
    std::set<QAction *> Seen;
    const auto Usable = [&Seen](QAction *A) {
        return A && !A->isSeparator() && !A->menu() && A->isVisible() && !Seen.count(A);
    };
    for (QMenu *AMenu : Form->findChildren<QMenu *>()) {
        // A menu fills its items as it opens.
        AMenu->popup(QPoint(0, 0));
        const QList<QAction *> AActions = AMenu->actions();
        for (int i = 0; i < AActions.size(); ++i)
            if (Usable(AActions[i])) {
                Seen.insert(AActions[i]);
                Roads.push_back({AActions[i]->objectName() + u" ("_qs + AActions[i]->text() + u")"_qs, AMenu, i});
            }
        AMenu->close();
    }
    for (QToolButton *AButton : Form->findChildren<QToolButton *>())
        // A button that only drops its menu is that menu's road.
        if (AButton->isVisible() && Usable(AButton->defaultAction())
            && !(AButton->menu() && AButton->popupMode() == QToolButton::InstantPopup)) {
            Seen.insert(AButton->defaultAction());
            Roads.push_back({AButton->defaultAction()->objectName(), nullptr, -1, AButton});
        }
    ASSERT_GT(Roads.size(), 100u);

    const auto Run = [this](const TActionRoad &ARoad) {
        if (ARoad.Button) {
            QTest::mouseClick(ARoad.Button, Qt::LeftButton);
            return;
        }
        ARoad.Menu->popup(Form->mapToGlobal(QPoint(20, 20)));
        const QList<QAction *> AActions = ARoad.Menu->actions();
        if (ARoad.Index < AActions.size() && AActions[ARoad.Index]->isEnabled()) {
            const QRect R = ARoad.Menu->actionGeometry(AActions[ARoad.Index]);
            QTest::mouseClick(ARoad.Menu, Qt::LeftButton, {}, R.center());
        }
        ARoad.Menu->close();
    };
    const auto Undo = [this] { Form->FindAction(u"mnuUndo"_qs)->trigger(); };
    for (const TActionRoad &ARoad : Roads) {
        SCOPED_TRACE(ARoad.Name.toStdString());
        // Typed, built by the redraw, then the action.
        ASSERT_NO_FATAL_FAILURE(OpenFile(cVoltaScore, 15, 18));
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeTitleAndVerse());
        ASSERT_TRUE(Form->BuildTextTypedInView());
        Run(ARoad);
        const QString AExpected = Text();
        Undo();
        const QString AExpectedUndone = Text();

        // Typed, then the action at once.
        ASSERT_NO_FATAL_FAILURE(OpenFile(cVoltaScore, 15, 18));
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeTitleAndVerse());
        Run(ARoad);
        EXPECT_EQ(Text().toStdString(), AExpected.toStdString());
        Undo();
        EXPECT_EQ(Text().toStdString(), AExpectedUndone.toStdString());
        while (QWidget *APopup = QApplication::activePopupWidget()) APopup->close();
    }
}


// Each build of typed text is one undo step, whichever road built it: a command, the colouring
// switched on (F1) before the command or before the undo. The keys and clicks of the user throughout.
TEST_F(TypedTextGateTest, EachBuildOfTypedTextIsOneUndoStep)
{
    struct Row
    {
        const char *Name;
        bool bNoteOnThePage; // a note typed on the page first
        bool bF1BeforeCommand; // the colouring on after typing, before the command
        bool bCommand; // the tool bar's 5 after typing
    };
    const QString ATyped = QString(cScore).replace(u"送别"_qs, u"送别XY"_qs);
    const Row Rows[] = {
        {"XY typed, the tool bar's 5", false, false, true},
        {"XY typed, F1, the tool bar's 5", false, true, true},
        {"a note on the page, XY typed, F1, then undo", true, true, false},
    };
    for (const Row &ARow : Rows) {
        SCOPED_TRACE(ARow.Name);
        ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(3, true));
        QString ABeforeTyping = cScore;
        if (ARow.bNoteOnThePage) {
            Form->PageControl()->setCurrentIndex(0);
            Form->ScorePanel()->setFocus();
            QTest::keyClick(Form->ScorePanel(), Qt::Key_5);
            ABeforeTyping = Text();
            ASSERT_NE(ABeforeTyping, cScore);
        }
        ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
        ASSERT_NO_FATAL_FAILURE(TypeAfter(u"送别"_qs, u"XY"_qs));
        const QString ATypedNow = Text();
        if (ARow.bF1BeforeCommand) {
            QTest::keyClick(Edit(), Qt::Key_F1);
            ASSERT_TRUE(Edit()->isReadOnly());
        }
        // The steps back, the newest first.
        std::vector<QString> ASteps = {ATypedNow, ABeforeTyping};
        if (ARow.bNoteOnThePage) ASteps.push_back(cScore);
        if (ARow.bCommand) {
            QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
            ASSERT_NE(AFive, nullptr);
            QTest::mouseClick(AFive, Qt::LeftButton);
            ASSERT_TRUE(Text().contains(u"送别XY"_qs));
            ASSERT_NE(Text(), ATypedNow);
            ASteps.insert(ASteps.begin(), Text());
        }
        // Ctrl+Z, Ctrl+Shift+Z, then Ctrl+Z back to the start, one step each.
        CtrlZ();
        EXPECT_EQ(Text().toStdString(), ASteps[1].toStdString());
        QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Text().toStdString(), ASteps[0].toStdString());
        for (size_t i = 1; i < ASteps.size(); ++i) {
            CtrlZ();
            EXPECT_EQ(Text().toStdString(), ASteps[i].toStdString()) << i;
        }
    }
}

// Typed text that does not build: the tool bar's 5 does nothing, a message box says why, the typed
// text stays; one Ctrl+Z takes it back. And a replacement refused on text typed since the last build
// (the safety net behind the gate) says so.
TEST_F(TypedTextGateTest, TypedTextThatDoesNotBuildStopsTheActionAndSaysWhy)
{
    // A melody item "x" does not build.
    TrecNbx4ABCSectionReaders AReaders = TrecNbx4ABCSectionReaders::Default();
    AReaders.VoiceSymbol = [ADefault = AReaders.VoiceSymbol](const QString &AText, const TRkRange &ARange, int32_t &AIndex) {
        if (AText.mid(ARange.StartIndex, ARange.Length).startsWith(u'x')) throw std::runtime_error("x");
        return ADefault(AText, ARange, AIndex);
    };
    Edit()->SetSectionReaders(AReaders);
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Voice\r"_qs, u"x "_qs));
    const QString ATyped = Text();
    QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
    ASSERT_NE(AFive, nullptr);
    Messages.clear();
    QTest::mouseClick(AFive, Qt::LeftButton);
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u"|"_qs).toStdString();
    EXPECT_TRUE(Messages[0].contains(u"无法编译"_qs)) << Messages[0].toStdString();
    EXPECT_EQ(Text(), ATyped);
    EXPECT_EQ(Form->PageControl()->currentIndex(), 1);
    CtrlZ();
    EXPECT_EQ(Text().toStdString(), cScore.toStdString());

    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u"送别"_qs, u"XY"_qs));
    Messages.clear();
    EXPECT_FALSE(Edit()->ReplaceText(TNbx4ABCTextReplaceItems {TrecNbx4ABCTextReplaceItem {TRkRange(0, 0), u"// a"_qs}}));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"没有执行"_qs)) << Messages[0].toStdString();
}


// The page's selection follows the symbols it was on when notes are typed before them in the text
// view: the tool bar's paste, which a selection refuses, is refused as on the score without the
// typed notes, and the same notes stay selected. A note typed over drops the selection on it: the
// action after it does nothing, and a message says so.
TEST_F(TypedTextGateTest, ThePagesSelectionFollowsTheTypedEdit)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_TRUE(Form->Operation_Clipboard_Copy());
    TrecNbx4Selection ASelection;
    ASelection.Initialize(TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(2, true));
    Form->SetSelection(ASelection);
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Voice\r"_qs, u"3 3 3 3 | "_qs));
    const QString ATyped = Text();
    QToolButton *APaste = ToolButton(u"tbtnToolBarModeStandard_Buttons_Paste"_qs);
    ASSERT_NE(APaste, nullptr);
    QTest::mouseClick(APaste, Qt::LeftButton);
    EXPECT_EQ(Text().toStdString(), ATyped.toStdString());
    const TRkRange ASelected = Form->GetSelection().GetBasicIndexRange();
    EXPECT_EQ(ASelected.StartIndex, 5);
    EXPECT_EQ(ASelected.Length, 3);

    // The second selected note typed over.
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    const int32_t ASecond = int32_t(Text().indexOf(u"1 1 5 5"_qs)) + 2;
    Edit()->SetSelection(TRkRange::Create(ASecond, 1));
    QTest::keyClicks(Edit(), u"6"_qs);
    const QString ATypedOver = Text();
    Messages.clear();
    QToolButton *AFive = ToolButton(u"tbtnModeStandard_BasicSymbol_Note5"_qs);
    ASSERT_NE(AFive, nullptr);
    QTest::mouseClick(AFive, Qt::LeftButton);
    EXPECT_EQ(Text().toStdString(), ATypedOver.toStdString());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(u"选区"_qs)) << Messages[0].toStdString();
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
}


// Notes typed into an empty melody, then the main menu's MIDI export clicked in its menu: the file
// holds the typed notes.
TEST_F(TypedTextGateTest, AnExportWritesTheTypedNotes)
{
    ASSERT_NO_FATAL_FAILURE(OpenFile(cHead + u".Voice\r\r.Words\r"_qs));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u".Voice\r"_qs, u"1 2 3 4 |"_qs));
    const QString AOut = Dir.filePath(u"typed.mid"_qs);
    TRkMyUtilsDialogs::SetAnswerer([&AOut](QDialog *ADialog) {
        auto *AFileDialog = qobject_cast<QFileDialog *>(ADialog);
        if (!AFileDialog) return int(QDialog::Rejected);
        AFileDialog->selectFile(AOut);
        return int(QDialog::Accepted);
    });
    QAction *AExport = Form->FindAction(u"mnuExportMidi"_qs);
    ASSERT_NE(AExport, nullptr);
    QMenu *AMenu = nullptr;
    for (QMenu *ACandidate : Form->findChildren<QMenu *>())
        if (ACandidate->actions().contains(AExport)) AMenu = ACandidate;
    ASSERT_NE(AMenu, nullptr);
    AMenu->popup(Form->mapToGlobal(QPoint(20, 20)));
    QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(AExport).center());
    QFile AFile(AOut);
    ASSERT_TRUE(AFile.open(QIODevice::ReadOnly)) << Messages.join(u"|"_qs).toStdString();
    const TReadMidiFile AMidi = ReadMidiFileBytes(AFile.readAll());
    ASSERT_TRUE(AMidi.Ok);
    int ANotes = 0;
    for (const auto &ATrack : AMidi.Tracks)
        for (const TReadMidiEvent &E : ATrack) ANotes += E.IsNoteOn() ? 1 : 0;
    EXPECT_EQ(ANotes, 4);
}


// Syllables typed into the text view, then a new voice edited in place from the tool bar's voice
// menu: the pad edits the new voice (the one highlighted, its melody blank), over the page.
TEST_F(TypedTextGateTest, ANewVoiceEditedInPlaceIsTheNewOneOnThePage)
{
    const QString AVoice = u"Branch@@9(0.00,-3.50) = False, 4, 4, 0, {7 3 |}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, False"_qs;
    ASSERT_NO_FATAL_FAILURE(OpenFile(cScore + u".Attachments\r"_qs + AVoice + u"\r"_qs, 1, 1));
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(1, true));
    ASSERT_NO_FATAL_FAILURE(ToThePlainTextView());
    ASSERT_NO_FATAL_FAILURE(TypeAfter(u"道 边"_qs, u" mo mo"_qs));
    int APads = 0;
    TNbx4HMICommon::SetModalAnswerer([&](QDialog *AForm) {
        auto *APad = dynamic_cast<TNbx4FormWithinSymbolEdit_AttachBranch *>(AForm);
        if (!APad) {
            AForm->done(mrCancel);
            return AForm->result();
        }
        ++APads;
        EXPECT_EQ(Form->PageControl()->currentIndex(), 0);
        const TRkRange AHighlighted = B().Highlight_GetABCTextRange();
        EXPECT_TRUE(Text().mid(AHighlighted.StartIndex, AHighlighted.Length).contains(u"{(  )}"_qs))
            << Text().mid(AHighlighted.StartIndex, AHighlighted.Length).toStdString();
        AForm->done(mrCancel);
        return AForm->result();
    });
    QAction *AAdd = Form->FindAction(u"DropdownMenu_AttachBranch_AddWithinSymbolEdit"_qs);
    ASSERT_NE(AAdd, nullptr);
    QMenu *AMenu = nullptr;
    for (QMenu *ACandidate : Form->findChildren<QMenu *>())
        if (ACandidate->actions().contains(AAdd)) AMenu = ACandidate;
    ASSERT_NE(AMenu, nullptr);
    AMenu->popup(Form->mapToGlobal(QPoint(20, 20)));
    QTest::mouseClick(AMenu, Qt::LeftButton, {}, AMenu->actionGeometry(AAdd).center());
    EXPECT_EQ(APads, 1);
    EXPECT_TRUE(Text().contains(u"道 边 mo mo"_qs));
    EXPECT_TRUE(Text().contains(u"{7 3 |}"_qs));
}

} // namespace TypedTextGateTest_cpp
