// The standard and extend mode tool bars on the real main window offscreen: buttons and drop-down items run
// their commands (seen in the score text), the note buttons read the modifier keys at the mouse press, the
// duration and rhythm-pattern buttons choose their menu or their help, drop-down openers show their menu under
// the button, the questions run their dialog only on Yes, a song entered by mouse only, and the pictures of the
// symbol buttons written as a PNG into the working folder for looking at.

#include "MyUtils.PopupGrid.h"
#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ABCSynRichEdit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace ModeBarsTest_cpp {

namespace {

class ModeBarsTest : public Nbx4MainWindowTest
{
protected:
    QList<TrecRkMessageBoxRequest> Boxes;
    TRkMessageBoxResult Answer = mbrOK;
    int32_t ModalForms = 0;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Boxes << ARequest;
            return Answer;
        });
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *) {
            ++ModalForms;
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // The voice section, its lines joined by "/", runs of blanks made one.
    QString Melody() const
    {
        const QString T = Text();
        const int32_t AStart = int32_t(T.indexOf(u".Voice\r"_qs)) + 7;
        return T.mid(AStart, T.indexOf(u"\r."_qs, AStart) - AStart).replace(u'\r', u'/').simplified();
    }
    void OpenMelody(const QString &AMelody, int32_t ACaret)
    {
        Open(u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r.Words\r"_qs);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(ACaret, true));
    }
    void Select(int32_t AFirst, int32_t ALast)
    {
        Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create2(AFirst, ALast)));
    }
    QAction *Action(const char *AName) const { return Form->FindAction(QString::fromLatin1(AName)); }
    QToolButton *Button(const char *AName) const { return Form->ToolButtonOfAction(QString::fromLatin1(AName)); }
    // Presses and releases a note button with the modifiers held.
    void PressNote(const char *AName, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QToolButton *AButton = Button(AName);
        ASSERT_NE(AButton, nullptr) << AName;
        QTest::mousePress(AButton, Qt::LeftButton, AModifiers);
        QTest::mouseRelease(AButton, Qt::LeftButton, AModifiers);
        QTest::mouseMove(AButton); // no modifiers are held afterwards
        QApplication::processEvents();
    }
    // The popup that ATrigger opens (it may run its own event loop), closed again; its geometry and name.
    QRect OpenedPopup(const std::function<void()> &ATrigger, QString &AName)
    {
        QRect AGeometry;
        bool bLooked = false;
        QTimer::singleShot(50, [&] {
            if (QWidget *APopup = QApplication::activePopupWidget()) {
                AGeometry = APopup->geometry();
                AName = APopup->objectName();
                APopup->close();
            }
            bLooked = true;
        });
        ATrigger();
        QApplication::processEvents();
        // The look above runs inside the popup's own loop, or here once the trigger has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bLooked; }, 5000));
        return AGeometry;
    }
};

// One table over actions whose command edits the melody: the caret after the last symbol of the melody, or the
// selection of its symbols AFirst..ALast.
TEST_F(ModeBarsTest, ButtonsAndItemsRunTheirCommands)
{
    const struct
    {
        const char *Action;
        const char16_t *Before;
        int32_t First, Last; // Last < 0: caret right of First
        const char16_t *After;
    } Cases[] = {
        {"tbtnModeStandard_BasicSymbol_Rest", u"1 2 |", 1, -1, u"1 20 |"},
        {"tbtnModeStandard_BasicSymbol_DrumX", u"1 2 |", 1, -1, u"1 2X |"},
        {"tbtnModeStandard_BasicSymbol_Rest", u"1 2 3", 0, 1, u"0 0 3"},
        {"tbtnModeStandard_BasicSymbol_Accidental_Sharp", u"1 2", 1, -1, u"1 #2"},
        {"tbtnModeStandard_BasicSymbol_Note_RightDot", u"1 2", 1, -1, u"1 2."},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", u"1 2 3", 1, -1, u"1 2 |] 3"},
        {"DropdownMenu_Barlines_Double", u"1 2 3", 1, -1, u"1 2 || 3"},
        {"tbtnModeStandard_BasicSymbol_Meter_2_4", u"1 2 |", 1, -1, u"1 2 2/4 |"},
        {"DropdownMenu_Meters_Freedom", u"1 2 |", 1, -1, u"1 2 0/4 |"},
        {"DropdownMenu_Meters_12_8", u"1 2 |", 1, -1, u"1 2 12/8 |"},
        {"DropdownMenu_Notes_SetUnderlineCount_2", u"1 2", 0, 1, u"1__ 2__"},
        {"DropdownMenu_Notes_Up8th", u"1 2", 1, -1, u"1 2g"},
        {"DropdownMenu_Notes_Down3th", u"1 3", 1, -1, u"1 1"},
        {"DropdownMenu_Notes_DurationUp", u"1 2", 1, -1, u"1 2."},
        {"DropdownMenu_Notes_Hide_All", u"1 2", 0, 1, u"1{C:0,None} 2{C:0,None}"},
        {"tbtnModeStandard_BasicSymbol_Articulation_ChanYin", u"1 2", 1, -1, u"1 {ChanYin}2"},
        {"DropdownMenu_Notes_Articulation_ChanYin", u"1 2", 1, -1, u"1 {ChanYin}2"},
        {"DropdownMenu_Notes_Articulation_ChanYin", u"1 {ChanYin}2", 1, -1, u"1 2"},
        {"tbtnToolBarModeStandard_Buttons_Arc", u"1 2 3", 0, 2, u"(1 2 3)"},
    };
    for (const auto &C : Cases) {
        OpenMelody(QString::fromUtf16(C.Before), C.First);
        if (C.Last >= 0) Select(C.First, C.Last);
        QAction *AAction = Action(C.Action);
        ASSERT_NE(AAction, nullptr) << C.Action;
        AAction->trigger();
        EXPECT_EQ(Melody().toStdString(), QString::fromUtf16(C.After).toStdString()) << C.Action;
    }
}

// Shift sharpens the pitch, Ctrl adds or removes a grace pitch and Alt a chord pitch on the caret's note; without
// them a note is typed, or the selected notes take the pitch.
TEST_F(ModeBarsTest, NoteButtonsReadTheModifiersAtThePress)
{
    const struct
    {
        const char *Button;
        Qt::KeyboardModifiers Modifiers;
        int32_t First, Last;
        const char16_t *After;
    } Cases[] = {
        {"tbtnModeStandard_BasicSymbol_Note5d", Qt::NoModifier, 1, -1, u"1 25d |"},
        {"tbtnModeStandard_BasicSymbol_Note3g", Qt::ShiftModifier, 1, -1, u"1 2#3g |"},
        {"tbtnModeStandard_BasicSymbol_Note4", Qt::ShiftModifier | Qt::ControlModifier, 1, -1, u"1 {#4}2 |"},
        {"tbtnModeStandard_BasicSymbol_Note4", Qt::ShiftModifier | Qt::AltModifier, 1, -1, u"1 [2#4] |"},
        {"tbtnModeStandard_BasicSymbol_Note6", Qt::NoModifier, 0, 1, u"6 6 |"},
    };
    for (const auto &C : Cases) {
        OpenMelody(u"1 2 |"_qs, C.First);
        if (C.Last >= 0) Select(C.First, C.Last);
        PressNote(C.Button, C.Modifiers);
        EXPECT_EQ(Melody().toStdString(), QString::fromUtf16(C.After).toStdString()) << C.Button;
    }
    // Pressed again, the same grace pitch goes away.
    OpenMelody(u"1 {#4}2 |"_qs, 1);
    PressNote("tbtnModeStandard_BasicSymbol_Note4", Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Melody().toStdString(), "1 2 |");
}

// The set-duration button opens the duration menu on a note and explains itself elsewhere; the rhythm-pattern
// button takes the duration menu for one selected note, the patterns for several, and its help when none fits.
TEST_F(ModeBarsTest, DurationAndRhythmButtonsChooseTheirMenuOrHelp)
{
    OpenMelody(u"1_ 2_ 3_ 4_ 5 6 |"_qs, 4);
    Action("tbtnToolBarModeStandard_Buttons_SetDuration")->trigger();
    ASSERT_NE(Form->PopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDuration()->isVisible());
    Form->PopupMenuForSetDuration()->hide();

    OpenMelody(u"1_ 2_ 3_ 4_ 5 6 |"_qs, 6);
    Action("tbtnToolBarModeStandard_Buttons_SetDuration")->trigger();
    EXPECT_FALSE(Form->PopupMenuForSetDuration()->isVisible());
    ASSERT_EQ(Boxes.size(), 1);
    const QStringList ALines = Boxes[0].Text.split(u"\r\n"_qs);
    EXPECT_EQ(ALines[0], u"“设置时值”功能的使用方法："_qs);
    EXPECT_EQ(ALines[1], QString(25, u'-'));
    EXPECT_TRUE(ALines[2].isEmpty());
    EXPECT_TRUE(ALines[3].startsWith(u"(1)"_qs));

    // One selected note: the duration menu, not the patterns.
    OpenMelody(u"1_ 2_ 3_ 4_ 5 6 |"_qs, 0);
    Select(0, 0);
    Action("tbtnToolBarModeStandard_Buttons_DVGroup")->trigger();
    ASSERT_NE(Form->PopupMenuForSetDuration(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDuration()->isVisible());
    EXPECT_EQ(Form->PopupMenuForSetDVGroup(), nullptr);
    Form->PopupMenuForSetDuration()->hide();

    Select(0, 3);
    Action("tbtnToolBarModeStandard_Buttons_DVGroup")->trigger();
    ASSERT_NE(Form->PopupMenuForSetDVGroup(), nullptr);
    EXPECT_TRUE(Form->PopupMenuForSetDVGroup()->isVisible());
    Form->PopupMenuForSetDVGroup()->hide();

    Boxes.clear();
    OpenMelody(u"1 |"_qs, 1);
    Action("tbtnToolBarModeStandard_Buttons_DVGroup")->trigger();
    EXPECT_EQ(Form->PopupMenuForSetDVGroup(), nullptr);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].Text.startsWith(u"“音值组合”功能的使用方法：\r\n-------------------------\r\n\r\n(1)"_qs));
}

// A menu button, a drop-down arrow and the F7 key of a selection drop their menu down under the button.
TEST_F(ModeBarsTest, DropdownOpenersShowTheirMenuUnderTheButton)
{
    OpenMelody(u"1 2 | 3 4 |"_qs, 1);
    for (const char *AName : {"tbtnToolBarModeStandard_Buttons_Notes", "tbtnToolBarModeStandard_Buttons_Lyric",
             "tbtnModeStandard_BasicSymbol_Meter_4_4"}) {
        QToolButton *AButton = Button(AName);
        ASSERT_NE(AButton, nullptr) << AName;
        QString AMenuName;
        const QRect AMenu = OpenedPopup([&] { AButton->showMenu(); }, AMenuName);
        EXPECT_EQ(AMenuName, AButton->menu()->objectName()) << AName;
        const QPoint ABottomLeft = AButton->mapToGlobal(QPoint(0, AButton->height()));
        EXPECT_LE(std::abs(AMenu.top() - ABottomLeft.y()), 2) << AName;
        EXPECT_TRUE(AMenu.left() <= ABottomLeft.x() && AMenu.right() >= ABottomLeft.x()) << AName;
    }
    EXPECT_EQ(Button("tbtnToolBarModeStandard_Buttons_Notes")->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(Button("tbtnModeStandard_BasicSymbol_Meter_4_4")->popupMode(), QToolButton::MenuButtonPopup);

    Select(0, 3);
    QString AMenuName;
    OpenedPopup([&] { Form->FormKeyDown(Nbx4VK::F1 + 6, 0); }, AMenuName);
    EXPECT_EQ(AMenuName, u"DropdownMenu_Brace"_qs);
}

// The questions run their dialog on Yes and nothing on No; the help items show their text.
TEST_F(ModeBarsTest, QuestionsRunTheirDialogOnlyOnYes)
{
    OpenMelody(u"1 2"_qs, 1);
    for (const char *AName : {"DropdownMenu_Notes_SetNoteFont", "DropdownMenu_Notes_SetDrumPitchChar", "DropdownMenu_Lyric_SetFont"}) {
        Boxes.clear();
        ModalForms = 0;
        Answer = mbrNo;
        Action(AName)->trigger();
        ASSERT_EQ(Boxes.size(), 1) << AName;
        EXPECT_EQ(Boxes[0].Caption, u"询问"_qs);
        EXPECT_EQ(Boxes[0].Buttons, mbbYesNo);
        EXPECT_EQ(ModalForms, 0) << AName;
        Answer = mbrYes;
        Action(AName)->trigger();
        EXPECT_EQ(ModalForms, 1) << AName;
    }
    EXPECT_TRUE(Boxes.last().Text.endsWith(u"\r\n\r\n是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)"_qs));

    Boxes.clear();
    Answer = mbrOK;
    Action("DropdownMenu_Lyric_Help_MultiChar")->trigger();
    Action("DropdownMenu_Notes_Help")->trigger();
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Boxes[0].Text, u"一音多字、歌词横线、男女前缀等均通过“修改单个歌词”操作来实现.\r\n参见“修改单个歌词”."_qs);
    EXPECT_EQ(Boxes[1].Text, u"相关说明"_qs);
}

// Each mode shows exactly its own two bars, and their buttons are filled.
TEST_F(ModeBarsTest, ModeButtonsShowTheirModesBars)
{
    const auto Shown = [this](const char *ABar) {
        auto *B = Form->findChild<QToolBar *>(QString::fromLatin1(ABar));
        return B && B->isVisible() && B->actions().size() > 10;
    };
    EXPECT_TRUE(Shown("ToolBarModeStandard_BasicSymbols"));
    EXPECT_TRUE(Shown("ToolBarModeStandard_Buttons"));
    EXPECT_FALSE(Shown("ToolBarModeExtend_BasicSymbols"));
    Form->FindAction(u"tbtnModeExtend"_qs)->trigger();
    EXPECT_FALSE(Shown("ToolBarModeStandard_BasicSymbols"));
    EXPECT_TRUE(Shown("ToolBarModeExtend_BasicSymbols"));
    EXPECT_TRUE(Shown("ToolBarModeExtend_Buttons"));
    EXPECT_TRUE(Form->FindAction(u"mnuEditMode_Extend"_qs)->isChecked());
}

// The extend bar's marks and hairpins go onto the highlighted note; the note menu carries the actions of the
// context submenu of the highlighted note; the interval items of the right-line menu are one radio group.
TEST_F(ModeBarsTest, ExtendBarAndItsMenus)
{
    OpenMelody(u"1 2 3"_qs, 1);
    Form->Operation_SetEditMode(emExtend);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(1);
    Form->SetHighlight(AHighlight);
    const QString ABefore = Text();
    Action("tbtnModeExtend_BasicSymbol_ChanYin")->trigger();
    EXPECT_NE(Text(), ABefore);
    EXPECT_TRUE(Text().contains(u".Attachments\r"_qs));
    EXPECT_EQ(Snapshots(), 2);
    Form->SetHighlight(AHighlight);
    const QString AWithTrill = Text();
    Action("tbtnToolBarModeExtend_Buttons_Crescendo")->trigger();
    EXPECT_NE(Text(), AWithTrill);
    EXPECT_EQ(Snapshots(), 3);

    auto *ASource = new QMenu(Form.get());
    ASource->setObjectName(u"mnuPopExtend_Note"_qs);
    QAction *AHide = ASource->addAction(u"切换隐藏"_qs);
    QMenu *ANoteMenu = Form->FindMenu(u"FPopupMenu_NoteMenu"_qs);
    ASSERT_NE(ANoteMenu, nullptr);
    emit ANoteMenu->aboutToShow();
    EXPECT_EQ(ANoteMenu->actions(), QList<QAction *> {AHide});

    QMenu *ASpacing = Form->FindMenu(u"DropdownMenu_AdjustRightlineSpacing"_qs);
    ASSERT_NE(ASpacing, nullptr);
    ASSERT_EQ(ASpacing->actions().size(), 5);
    EXPECT_TRUE(Action("PopupMenu_AdjustRightlineSpacing_4th")->isChecked());
    Action("PopupMenu_AdjustRightlineSpacing_6th")->trigger();
    EXPECT_FALSE(Action("PopupMenu_AdjustRightlineSpacing_4th")->isChecked());
    EXPECT_TRUE(Action("PopupMenu_AdjustRightlineSpacing_6th")->isChecked());
}

// A song by mouse only: notes of three octaves, 3/4 from the 4/4 button's menu, a dot and barlines; each click
// is one undo step.
TEST_F(ModeBarsTest, SongEnteredByMouseOnly)
{
    OpenMelody(QString(), 0);
    const QString AEmpty = Melody();
    QStringList ASteps {AEmpty};
    const auto Step = [&] { ASteps << Melody(); };
    Action("DropdownMenu_Meters_3_4")->trigger();
    Step();
    PressNote("tbtnModeStandard_BasicSymbol_Note5d");
    Step();
    PressNote("tbtnModeStandard_BasicSymbol_Note1");
    Step();
    Action("tbtnModeStandard_BasicSymbol_Note_RightDot")->trigger();
    Step();
    PressNote("tbtnModeStandard_BasicSymbol_Note2g");
    Step();
    Action("tbtnModeStandard_BasicSymbol_Note_Underline")->trigger();
    Step();
    Action("tbtnModeStandard_BasicSymbol_Barline_Normal")->trigger();
    Step();
    Action("tbtnModeStandard_BasicSymbol_Rest")->trigger();
    Step();
    Action("tbtnModeStandard_BasicSymbol_Note_Rightline")->trigger();
    Step();
    Action("tbtnModeStandard_BasicSymbol_Barline_Final")->trigger();
    Step();
    EXPECT_EQ(Melody().toStdString(), "3/4 5d1.2g_ | 0- |] $/");
    for (int32_t I = int32_t(ASteps.size()) - 2; I >= 0; --I) {
        Form->Operation_Undo();
        EXPECT_EQ(Melody().toStdString(), ASteps[I].toStdString()) << I;
    }
}

// The symbol buttons' pictures, drawn from the music font: ink inside every icon, none at its border.
TEST_F(ModeBarsTest, PicturesOfTheSymbolButtons)
{
    QList<QAction *> AActions;
    for (const char *ABar : {"ToolBarModeStandard_BasicSymbols", "ToolBarModeStandard_Buttons",
             "ToolBarModeExtend_BasicSymbols", "ToolBarModeExtend_Buttons"})
        for (QAction *AAction : Form->findChild<QToolBar *>(QString::fromLatin1(ABar))->actions())
            if (!AAction->isSeparator()) AActions << AAction;
    constexpr int32_t S = 32, PerRow = 16;
    QImage ASheet(PerRow * (S + 4), int32_t((AActions.size() + PerRow - 1) / PerRow) * (S + 4), QImage::Format_ARGB32);
    ASheet.fill(Qt::white);
    QPainter APainter(&ASheet);
    for (int32_t I = 0; I < AActions.size(); ++I) {
        const QImage AIcon = AActions[I]->icon().pixmap(S, S).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(AIcon.isNull()) << AActions[I]->objectName().toStdString();
        int32_t AInk = 0, AInkAtBorder = 0;
        for (int y = 0; y < AIcon.height(); ++y)
            for (int x = 0; x < AIcon.width(); ++x) {
                const QRgb C = AIcon.pixel(x, y);
                const bool bInk = qAlpha(C) > 128 && qGray(C) < 100;
                AInk += bInk;
                AInkAtBorder += bInk && (x == 0 || y == 0 || x == AIcon.width() - 1 || y == AIcon.height() - 1);
            }
        EXPECT_GT(AInk, 8) << AActions[I]->objectName().toStdString();
        EXPECT_EQ(AInkAtBorder, 0) << AActions[I]->objectName().toStdString();
        APainter.drawImage((I % PerRow) * (S + 4) + 2, (I / PerRow) * (S + 4) + 2, AIcon);
    }
    APainter.end();
    EXPECT_TRUE(ASheet.save(u"ModeBars_Icons.png"_qs));
}

} // namespace

} // namespace ModeBarsTest_cpp
