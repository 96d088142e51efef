// The page and layout bars on the real main window offscreen: every button clicked with QTest, with the
// modifier keys held, and the command it runs caught by the recorder; the line-lock button's hint; the
// fourth increase-line button following its drop-down; the menus under the menu buttons and F7.

#include "Nbx4.Form.Main.h"
#include "Nbx4.Form.OperationHint.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4MainWindowTest.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace PageLayoutBarsTest_cpp {

namespace {

// Each test builds a fresh main window with one short measure, switches it to an edit mode where
// the buttons need one, and drives it through toolbar buttons, menus or keys. SetUp hooks two
// callbacks: the command recorder appends the text of a call to Calls, and the modal answerer
// closes dialogs with OK while counting operation hints. Button finds a widget by bar and action
// name, and Click presses it and hands back what the recorder caught. Tests compare those strings
// with the expected calls, or read the state of the form directly.
class PageLayoutBarsTest : public Nbx4MainWindowTest
{
protected:
    QStringList Calls;
    // googletest constructs a new fixture for each test, so this count and Calls start empty
    // without a reset in SetUp.
    int32_t HintsShown = 0;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        Form->resize(TFormNbx4Main::GetInitialFormWidth(1280), 800); // the window's width on a usual screen
        TFormNbx4Main::ToolButtonCommandRecorder() = [this](const QString &ACall) { Calls << ACall; };
        // Any modal form is answered with OK at once, so a dialog cannot stall the run. The cast
        // gives null for other dialog classes, which keeps them out of the hint count.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            if (qobject_cast<TNbx4FormOperationHint *>(AForm)) ++HintsShown;
            return int(mrOk);
        });
        // Opened after both hooks are in place, so a dialog raised from here on already has its
        // answer.
        Open(u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 |\r"_qs);
    }
    void TearDown() override
    {
        // Both hooks are reached through a class, not through this window, and their lambdas
        // capture this fixture. Left set, they would call into a destroyed object during a later
        // test, so they are cleared before the base class takes the window down.
        TFormNbx4Main::ToolButtonCommandRecorder() = nullptr;
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4MainWindowTest::TearDown();
    }
    // Goes from names to actions to the widget the bar made for that action. The result is null
    // when the action is not on that bar or its widget is not a tool button. The bar name itself
    // must exist, because the bar is used without a check.
    QToolButton *Button(const char *ABar, const char *AName)
    {
        QToolBar *AToolBar = Form->NamedToolBar(QString::fromLatin1(ABar));
        return qobject_cast<QToolButton *>(AToolBar->widgetForAction(Form->NamedAction(QString::fromLatin1(AName))));
    }
    // The calls one click makes.
    QStringList Click(const char *ABar, const char *AName, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        // Emptied first, so the returned list holds the calls of this click and none from an
        // earlier one.
        Calls.clear();
        QToolButton *AButton = Button(ABar, AName);
        // A missing or hidden button is reported as a failure but does not end the test, hence the
        // second null check before the click.
        EXPECT_TRUE(AButton && AButton->isVisible()) << AName;
        // The explicit point puts the click near the top left corner; without one QTest would
        // click the centre.
        if (AButton) QTest::mouseClick(AButton, Qt::LeftButton, AModifiers, QPoint(4, 4));
        return Calls;
    }
};

// The bar is passed separately because a button's name does not tell where it sits:
// tbtnModeLayout_Buttons2_IncreaseIndent is on the first bar.
const char Bar1[] = "ToolBarModeLayout_Buttons1";
const char Bar2[] = "ToolBarModeLayout_Buttons2";

} // namespace

TEST_F(PageLayoutBarsTest, LayoutButtonsRunTheirCommandsByTheModifiersHeld)
{
    // The mode comes first, since Click expects its button to be visible. Pending events are then
    // processed so that the sizes read below are settled.
    Form->Operation_SetEditMode(emLayout);
    QApplication::processEvents();
    // A bar wider than the window would push its last buttons into Qt's overflow menu, where Click
    // could not find them visible.
    for (const char *ABar : {Bar1, Bar2})
        EXPECT_LE(Form->NamedToolBar(QString::fromLatin1(ABar))->sizeHint().width(), Form->width()) << ABar;
    struct TCase
    {
        const char *Bar;
        const char *Name;
        Qt::KeyboardModifiers Modifiers;
        const char *Call; // empty: nothing runs
    };
    const Qt::KeyboardModifiers None = Qt::NoModifier, Shift = Qt::ShiftModifier, Ctrl = Qt::ControlModifier;
    // Modifiers count as an exact combination. On the MakeInto button Shift runs the second form
    // of the command, but Shift with Ctrl runs nothing, while on IncreaseHorzLocation the same
    // pair still runs a command. The rightline buttons pass a zero-based index, so buttons 1 to 4
    // give 0 to 3.
    const TCase Cases[] = {
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", None, "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(True)"},
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", Shift, "Operation_AdjustMeasureCount_MakeInto(True,False)"},
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", Ctrl, ""},
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", Shift | Ctrl, ""},
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", None, "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(True)"},
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", Shift, "Operation_AdjustMeasureCount_MakeOut(True,False)"},
        {Bar1, "tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", Qt::AltModifier, ""},
        {Bar1, "tbtnModeLayout_Buttons1_MakeIntoParagrahToSingleLine", None, "Operation_MakeIntoPagraphToSingleLine_SelectedLines"},
        {Bar1, "tbtnModeLayout_Buttons1_UnlockSelectedLines", None, "Operation_UnlockAWCoefAndRemoveIndent_SelectedLines"},
        {Bar1, "tbtnModeLayout_Buttons1_AverageMeasures", None, "Operation_ScatterBarlines_KeepWidth_SelectedLines"},
        // The global spacing: the fine step, the coarse one with Shift alone.
        {Bar1, "tbtnModeLayout_Buttons1_DecreaseHorzLocation", None, "Operation_QuickAdjustHorzSpacing(True,True)"},
        {Bar1, "tbtnModeLayout_Buttons1_DecreaseHorzLocation", Shift, "Operation_QuickAdjustHorzSpacing(True,False)"},
        {Bar1, "tbtnModeLayout_Buttons1_IncreaseHorzLocation", Shift | Ctrl, "Operation_QuickAdjustHorzSpacing(False,True)"},
        {Bar1, "tbtnModeLayout_Buttons1_IncreaseHorzLocation", Shift, "Operation_QuickAdjustHorzSpacing(False,False)"},
        {Bar1, "tbtnModeLayout_Buttons1_DecreaseVertLocation", Shift, "Operation_QuickAdjustVertSpacing(True)"},
        {Bar1, "tbtnModeLayout_Buttons1_IncreaseVertLocation", None, "Operation_QuickAdjustVertSpacing(False)"},
        {Bar1, "tbtnModeLayout_Buttons1_ParagraphGap_Decrease", None, "Operation_AdjustParagraphGap(True,True)"},
        {Bar1, "tbtnModeLayout_Buttons1_ParagraphGap_Increase", None, "Operation_AdjustParagraphGap(False,True)"},
        {Bar1, "tbtnModeLayout_Buttons1_DecreaseLineWidth_SelectedLines", None, "Operation_AdjustLineWidth_Delta_SelectedLines(True,True,False)"},
        {Bar1, "tbtnModeLayout_Buttons1_IncreaseLineWidth_SelectedLines", None, "Operation_AdjustLineWidth_Delta_SelectedLines(False,True,False)"},
        {Bar1, "tbtnModeLayout_Buttons1_JustifySelectedLines", None, "Operation_JustifySelectedLines_AdjustAllSymbol(True,False)"},
        {Bar1, "tbtnModeLayout_Buttons2_IncreaseIndent", None, "Operation_AdjustParagraphIndent_Grid(False,False,False)"},
        {Bar1, "tbtnModeLayout_Buttons2_DecreaseIndent", None, "Operation_AdjustParagraphIndent_Grid(True,False,False)"},
        {Bar1, "tbtnModeLayout_Buttons2_RemoveIndent", None, "Operation_RemoveParagraphIndent"},
        {Bar2, "tbtnModeLayout_Buttons2_DecreaseAW", None, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(False,False,True,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_IncreaseAW", None, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(False,False,False,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_DecreaseMeasureWidth", None, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(False,True,True,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_IncreaseMeasureWidth", None, "Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(False,True,False,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing1_Increase", None, "AdjustRightlineSpacingForToolBarButton(0,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing2_Increase", Shift, "AdjustRightlineSpacingForToolBarButton(1,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing3_Increase", None, "AdjustRightlineSpacingForToolBarButton(2,False)"},
        {Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase", None, "AdjustRightlineSpacingForToolBarButton(3,False)"},
    };
    for (const TCase &C : Cases) {
        // An empty text becomes an empty list, not a list holding one empty string, so such a row
        // matches a click that recorded no call.
        const QStringList AExpected = *C.Call ? QStringList {QString::fromLatin1(C.Call)} : QStringList();
        EXPECT_EQ(Click(C.Bar, C.Name, C.Modifiers), AExpected) << C.Name << " " << int(C.Modifiers);
    }

    // With the line lock down the spacing at the caret keeps the line's width.
    Form->tbtnModeLayout_Buttons2_KeepWidth->setChecked(true);
    // Compared with the same button in the table, the first argument turns from False to True and
    // the rest stay.
    EXPECT_EQ(Click(Bar2, "tbtnModeLayout_Buttons2_IncreaseMeasureWidth"),
        QStringList {u"Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(True,True,False,False)"_qs});
    // Here the lock arrives as the second argument, after the interval index.
    EXPECT_EQ(Click(Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing1_Increase"),
        QStringList {u"AdjustRightlineSpacingForToolBarButton(0,True)"_qs});
}

TEST_F(PageLayoutBarsTest, PageButtonsRunTheirCommands)
{
    Form->Operation_SetEditMode(emPage);
    const std::pair<const char *, const char *> Cases[] = {
        {"tbtnModePage_AddMemo", "Operation_AddMemo_WithDialog"},
        {"tbtnModePage_AddTitleBlock", "Operation_AddTitleBlockAsPageSymbol"},
        {"tbtnModePage_Buttons_Copy", "Operation_Clipboard_Copy"},
        {"tbtnModePage_Buttons_Cut", "Operation_Clipboard_Cut"},
        {"tbtnModePage_Buttons_Paste", "Operation_Clipboard_Paste"},
    };
    for (const auto &[AName, ACall] : Cases)
        EXPECT_EQ(Click("ToolBarModePage", AName), QStringList {QString::fromLatin1(ACall)}) << AName;
    // A layout button is not in view in the page mode.
    EXPECT_FALSE(Button(Bar1, "tbtnModeLayout_Buttons1_JustifySelectedLines")->isVisible());
}

// The index is the ticked interval less one, and 3 when nothing is ticked, which is why the fourth
// button passes 3 in the table of the layout test.
TEST_F(PageLayoutBarsTest, TheFourthRightlineButtonStepsTheIntervalTickedInItsMenu)
{
    Form->Operation_SetEditMode(emLayout);
    QMenu *AMenu = Form->NamedMenu(u"DropdownMenu_AdjustRightlineSpacing"_qs);
    QList<QAction *> AItems;
    // Entries that cannot be ticked, such as separators, are left out, so positions in AItems
    // match intervals: AItems[k] is interval k + 4.
    for (QAction *AItem : AMenu->actions())
        if (AItem->isCheckable()) AItems << AItem;
    // The menu's items as its owner makes them, when that has not happened in this build.
    if (AItems.isEmpty())
        for (int I = 4; I <= 8; ++I) {
            QAction *AItem = AMenu->addAction(u"增时线第%1间隔"_qs.arg(I));
            AItem->setCheckable(true);
            AItems << AItem;
        }
    ASSERT_EQ(AItems.size(), 5);
    // Clears whatever tick the menu came with, to reach the fallback from a known state.
    for (QAction *AItem : AItems) AItem->setChecked(false);
    EXPECT_EQ(Form->AdjustRightlineSpacing4_Index(), 3); // none ticked
    AItems[2]->setChecked(true); // "增时线第6间隔"
    // AItems[2] is the sixth interval, so the call carries 5.
    EXPECT_EQ(Click(Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase"),
        QStringList {u"AdjustRightlineSpacingForToolBarButton(5,False)"_qs});
    // The old tick is removed by hand, so one item is ticked whether or not the menu enforces that
    // itself. AItems[4] is the eighth interval and gives index 7.
    AItems[2]->setChecked(false);
    AItems[4]->setChecked(true);
    EXPECT_EQ(Form->AdjustRightlineSpacing4_Index(), 7);
    // The same menu object must hang on the button, or the ticks set here would not be the ones
    // its drop-down shows.
    EXPECT_EQ(Button(Bar2, "tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase")->menu(), AMenu);
}

TEST_F(PageLayoutBarsTest, PressingTheLineLockDownShowsItsHintAndReleasingShowsNone)
{
    Form->Operation_SetEditMode(emLayout);
    const char AName[] = "tbtnModeLayout_Buttons2_KeepWidth";
    ASSERT_TRUE(Button(Bar2, AName)->isCheckable());
    Click(Bar2, AName);
    EXPECT_TRUE(Form->IsKeepWidthMode());
    // The count stays at 1 after the second click, which shows that the hint belongs to pressing
    // down and not to every toggle.
    EXPECT_EQ(HintsShown, 1);
    Click(Bar2, AName);
    EXPECT_FALSE(Form->IsKeepWidthMode());
    EXPECT_EQ(HintsShown, 1);
    // Click empties Calls when it starts, so this looks at the releasing click.
    EXPECT_TRUE(Calls.isEmpty());
}

TEST_F(PageLayoutBarsTest, MenuButtonsDropDownTheirMenusAndF7OpensTheMultiPartMenu)
{
    Form->Operation_SetEditMode(emLayout);
    const std::pair<const char *, const char *> LayoutMenus[] = {
        {"tbtnModeLayout_Buttons1_AlignLinesAndAddBrace", "DropdownMenu_Brace"},
        {"tbtnModeLayout_Buttons1_HorzSpacing", "DropdownMenu_HorzSpacingFavorite"},
        {"ToolBarModeLayout_Buttons1_More", "PopupMenu_LayoutMode"},
    };
    // Compares menu pointers instead of opening the menus. InstantPopup makes a press open the
    // menu at once, with no separate action on the button.
    for (const auto &[AName, AMenu] : LayoutMenus) {
        QToolButton *AButton = Button(Bar1, AName);
        EXPECT_EQ(AButton->menu(), Form->FindMenu(QString::fromLatin1(AMenu))) << AName;
        EXPECT_EQ(AButton->popupMode(), QToolButton::InstantPopup) << AName;
    }
    // Button, unlike Click, does not ask for visibility, so the page bar can be examined from the
    // layout mode.
    EXPECT_EQ(Button("ToolBarModePage", "tbtnModePage_More")->menu(), Form->FindMenu(u"PopupMenu_PageMode"_qs));

    QMenu *ABrace = Form->FindMenu(u"DropdownMenu_Brace"_qs);
    // Must hold beforehand, or the check after the key would prove nothing.
    ASSERT_FALSE(ABrace->isVisible());
    // Function key codes are consecutive, so F1 + 6 is F7; the 0 means no modifier is held.
    Form->FormKeyDown(Nbx4VK::F1 + 6, 0);
    EXPECT_TRUE(ABrace->isVisible());
    const QToolButton *AButton = Button(Bar1, "tbtnModeLayout_Buttons1_AlignLinesAndAddBrace");
    // A popup's position is in screen coordinates, so the button's bottom left corner is mapped to
    // them before comparing.
    EXPECT_EQ(ABrace->pos(), AButton->mapToGlobal(QPoint(0, AButton->height())));
    ABrace->hide();
    // Nothing has cleared Calls in this test, so it covers everything since SetUp.
    EXPECT_TRUE(Calls.isEmpty());
}

// The state is read twice at each step, from the action's check mark and from the form, because
// the two must change together, also when undo restores the text.
TEST_F(PageLayoutBarsTest, TheJustifyAllButtonHoldsTheStateOfTheParagraphs)
{
    QAction *AButton = Form->NamedAction(u"tbtnJustifyHorzAll"_qs);
    EXPECT_FALSE(AButton->isChecked());
    EXPECT_FALSE(Form->IsJustifyHorzAll());
    ASSERT_TRUE(Form->Operation_ToggleParagraphJustifyHorz_All(false));
    EXPECT_TRUE(AButton->isChecked());
    EXPECT_TRUE(Form->IsJustifyHorzAll());
    // Undo brings the state back with the text.
    Form->Operation_Undo();
    EXPECT_FALSE(AButton->isChecked());
    EXPECT_FALSE(Form->IsJustifyHorzAll());
}

} // namespace PageLayoutBarsTest_cpp
