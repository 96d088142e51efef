// The context menus of the four edit modes and of the text view on the real main window offscreen:
// every item runs one command (answered through the recording seam, or carried out on a score), the
// keys shown are reminders that never fire while the text view's are real; the singer-prefix and
// part-name handlers without the highlight they need; the quick spacing steps, their keys and the
// notes clipboard pasted as a temporary voice.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.KeyInput.h"
#include "Nbx4MainWindowTest.h"
#include "Rk.ScorePanel.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ContextMenusTest_cpp {

namespace {

// Drives the real main window through small scores and judges the outcome by the document text,
// the number of undo snapshots, and the option values and layout rebuilt from that text. A test
// either records the command strings that menu items send, or lets items, keys and direct calls
// act on an opened score. The window, its buffer and the snapshot count come from the base
// fixture. A freshly opened score stands at one snapshot and an accepted edit adds one, so the
// counts tell a refused command from one that wrote the same text again.
class ContextMenusTest : public Nbx4MainWindowTest
{
protected:
    QStringList Commands;

    // Puts the melody in the .Voice section of a minimal document. AMore follows on a new line, so
    // it can open further sections such as .Words. Lines end in a bare carriage return, the
    // separator that OptionLine splits on.
    void OpenScore(const QString &AMelody, const QString &AMore = QString())
    {
        Open(QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r") + AMore);
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(0, true));
    }
    QAction *Action(const char *AName) const { return Form->FindAction(QString::fromLatin1(AName)); }
    // From here on a triggered item leaves its command text in Commands. Tests that check the
    // effect on a score must not call this.
    void RecordCommands()
    {
        Form->ContextMenuCommandSeam = [this](const QString &ACommand) { Commands << ACommand; };
    }
    // Every item of a menu and its submenus (not the separators, submenus and labels).
    static void CollectItems(const QMenu *AMenu, QList<QAction *> &AItems)
    {
        for (QAction *A : AMenu->actions()) {
            // A submenu is entered for its items and is not collected itself. Labels are
            // recognised by being disabled, so an item disabled for another reason would be left
            // out too.
            if (A->menu()) CollectItems(A->menu(), AItems);
            else if (!A->isSeparator() && A->isEnabled()) AItems << A;
        }
    }
    static QStringList ModeMenuNames()
    {
        return {u"PopupMenu_StandardMode"_qs, u"PopupMenu_ExtendMode"_qs, u"PopupMenu_PageMode"_qs, u"PopupMenu_LayoutMode"_qs};
    }
    // Returns the first line that begins with AName, or an empty string if there is none. It is a
    // prefix match, so a name that begins another option's name could find the wrong line.
    QString OptionLine(const QString &AName) const
    {
        for (const QString &L : Text().split(u'\r'))
            if (L.startsWith(AName)) return L;
        return QString();
    }
};

TEST_F(ContextMenusTest, EveryItemOfTheModeMenusRunsOneCommandAndShowsItsKeyOnly)
{
    RecordCommands();
    for (const QString &AName : ModeMenuNames()) {
        QMenu *AMenu = Form->FindMenu(AName);
        ASSERT_NE(AMenu, nullptr) << AName.toStdString();
        QList<QAction *> AItems;
        CollectItems(AMenu, AItems);
        // Guards the loop below, which would pass without checking anything if the menu came back
        // empty or nearly so.
        EXPECT_GT(AItems.size(), 10) << AName.toStdString();
        for (QAction *A : AItems) {
            Commands.clear();
            A->trigger();
            // Commands is cleared before each trigger, so one entry means this item sent exactly
            // one command; a dead item gives 0 and a doubly connected one gives 2.
            EXPECT_EQ(Commands.size(), 1) << A->objectName().toStdString();
            // A reminder after the tab, never a shortcut: a digit or a letter shown here cannot take typing.
            EXPECT_TRUE(A->shortcut().isEmpty()) << A->objectName().toStdString();
        }
    }
    // The tab parts the caption from the key reminder. An item without a key has no tab at all, as
    // the third caption shows.
    EXPECT_EQ(Action("mnuPopStandard_ZoomIn")->text(), u"放大\tCtrl+="_qs);
    EXPECT_EQ(Action("mnuPopExtend_Lyric_AddPrefix")->text(), u"添加前缀\tQ"_qs);
    EXPECT_EQ(Action("mnuPopLayout_PowerRestore")->text(), u"强力还原(整个文档)"_qs);
}

TEST_F(ContextMenusTest, ItemsCallTheirCommandsWithTheirArguments)
{
    RecordCommands();
    // Pairs of action name and exact command text. Items without an operation of their own send
    // the key handler of their mode with the key's name, so the two Delete items differ in the
    // mode part alone.
    const std::pair<const char *, const char *> ACases[] = {
        {"mnuPopStandard_ToLayoutMode", "Operation_SetEditMode(emLayout)"},
        {"mnuPopStandard_ZoomOut", "Operation_Zoom(True)"},
        {"mnuPopStandard_Add_ChordName", "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(3)"},
        {"mnuPopStandard_Add_NoteWithCircle", "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(6)"},
        {"mnuPopStandard_Insert_Return", "Operation_InsertReturn_WithDialog"},
        {"mnuPopExtend_Delete", "KeyDown_ExtendMode(Delete)"},
        {"mnuPopExtend_Note_Attachments_Move_Up", "KeyDown_ExtendMode(Ctrl+Shift+Up)"},
        {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", "Operation_AdjustHighlightedLyricVerseVertLocation(-0.1)"},
        {"mnuPopExtend_Lyric_AddBiaoDian_Remove", "Operation_Lyric_AddBiaoDian_Highlight(0)"},
        {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", "Operation_Lyric_AddBiaoDian_Highlight(6)"},
        {"mnuPopExtend_PartName_Toggle_Decrease", "Operation_TogglePartName_Highlight(True)"},
        {"mnuPopExtend_AttachBranch_AdjustWidth_Dec", "Operation_AdjustWidthOfAttachBranch_Highlight(-1.0)"},
        {"mnuPopExtend_AttachBranch_Transpose_Up8", "WithinEdit_Transpose(12,True)"},
        {"mnuPopExtend_AttachBranch_Transpose_Down3", "WithinEdit_Transpose(-2,False)"},
        {"mnuPopPage_Delete", "KeyDown_PageMode(Delete)"},
        {"mnuPopPage_Add_Memo", "KeyDown_PageMode(F5)"},
        {"mnuPopPage_PageSymbol_AlignRight", "Operation_ChangePageSymbolHorzPos_Highlight(matFar)"},
        {"mnuPopLayout_RightlineSpacing_0_Inc", "Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid,0)"},
        {"mnuPopLayout_RightlineSpacing_3_Dec", "Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToPrevGrid,3)"},
        {"mnuPopLayout_MeasureWidth_AdjustToGrid_Caret_Decrease", "Operation_AdjustMeasureWidthToGrid_Caret(True,True)"},
        {"mnuPopLayout_MakeParagraphsSingleLine", "KeyDown_LayoutMode(Alt+F2)"},
        {"mnuPopLayout_AlignLines", "Operation_AlignLines(False)"},
        {"mnuPopLayout_ParagraphIndent_Modify", "Operation_AdjustParagraphIndent_Grid(False,True)"},
    };
    for (const auto &[AName, ACommand] : ACases) {
        Commands.clear();
        ASSERT_NE(Action(AName), nullptr) << AName;
        Action(AName)->trigger();
        // Compares the whole list, so a second command fails the test as well as a wrong argument.
        EXPECT_EQ(Commands, QStringList {QString::fromLatin1(ACommand)}) << AName;
    }
}

TEST_F(ContextMenusTest, ItemsCarryOutTheirCommandsOnTheScore)
{
    OpenScore(u"1 2 3 4 | 5 6 7 1 |"_qs);
    Action("mnuPopStandard_ToLayoutMode")->trigger();
    EXPECT_EQ(Form->EditMode(), emLayout);
    Action("mnuPopLayout_ToStandardMode")->trigger();
    EXPECT_EQ(Form->EditMode(), emStandard);
    const float AScale = Form->ScorePanel()->GetTransformInfo().Scale;
    Action("mnuPopStandard_ZoomIn")->trigger();
    EXPECT_GT(Form->ScorePanel()->GetTransformInfo().Scale, AScale);
    ASSERT_TRUE(Form->Operation_SetViewLocation(TGPPointF {12.0f, 34.0f}));
    // The view keeps whole device pixels: the location within one of them.
    EXPECT_NEAR(Form->ScorePanel()->GetTransformInfo().Location.X, 12.0f, 0.1f);
    EXPECT_NEAR(Form->ScorePanel()->GetTransformInfo().Location.Y, 34.0f, 0.1f);

    // The items without a command of their own do what their key does in that mode.
    const QString ABefore = Text();
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create2(0, 2)));
    Action("mnuPopStandard_Delete")->trigger();
    EXPECT_NE(Text(), ABefore);
    // Opening the score leaves one snapshot and the deletion adds the second.
    EXPECT_EQ(Snapshots(), 2);
    Form->Operation_Undo();
    EXPECT_EQ(Text(), ABefore);
}

TEST_F(ContextMenusTest, TheLayoutItemWithoutACommandDoesWhatItsKeyDoes)
{
    // A paragraph that wraps, selected: Alt+F2 and the item compress it into one line, the same way.
    QString AMelody;
    // Adds one bar at a time until the layout breaks into a second line, so the test does not
    // depend on how many bars fit. The n == 0 test comes first, so the line count is not read
    // before a score has been opened; the bound of 40 ends the loop if the text never wraps.
    for (int32_t n = 0; n < 40 && (n == 0 || B().Line_GetCount() < 2); ++n) {
        AMelody += u"1 2 3 4 | "_qs;
        OpenScore(AMelody);
    }
    // Also catches a loop that ran to its bound without wrapping.
    ASSERT_EQ(B().Paragraph_GetLineIndexRange(0).Length, 2);
    QString AByKey, AByItem;
    // Both rounds start from the same text opened afresh, first by key and then by item. The
    // pointer tells which round is running.
    for (QString *AResult : {&AByKey, &AByItem}) {
        OpenScore(AMelody);
        Form->SetEditMode(emLayout);
        Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create2(0, B().Basic_GetCount() - 1)));
        // F1 + 1 is the code of F2, as the function keys have consecutive codes.
        if (AResult == &AByKey) Form->FormKeyDown(Nbx4VK::F1 + 1, kssAlt);
        else Action("mnuPopLayout_MakeParagraphsSingleLine")->trigger();
        // Checked in both rounds, since the final comparison would also hold if neither the key
        // nor the item did anything.
        EXPECT_EQ(B().Paragraph_GetLineIndexRange(0).Length, 1);
        *AResult = Text();
    }
    EXPECT_EQ(AByItem, AByKey);
}

TEST_F(ContextMenusTest, PickerHandlersWithoutTheirHighlightChangeNothing)
{
    OpenScore(u"1 2 3 4"_qs, u".Words\rW1@1,1: 天 地 人 和\r"_qs);
    const QString ABefore = Text();
    // No lyric highlighted: a prefix item does nothing.
    Form->SetEditMode(emExtend);
    // The handler is given the caption of the chosen item. The caption 删除前缀 removes the prefix;
    // the other one used here is itself the prefix to set.
    Form->PopMenu_LyricPrefixClick(u"(领)"_qs);
    Form->PopMenu_LyricPrefixClick(u"删除前缀"_qs);
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 1);
    // The part-name list in the standard mode: nothing, no menu.
    Form->SetEditMode(emStandard);
    EXPECT_FALSE(Form->PartNameList_CreateAndPopupMenu_Highlight());
    EXPECT_EQ(Form->PopupMenuForPartNameList(), nullptr);

    // With a lyric highlighted the prefix is set, then removed: one snapshot each.
    Form->SetEditMode(emExtend);
    int32_t ALyric = -1;
    // Stops at the first lyric, as the condition fails once ALyric is set.
    for (int32_t I = 0; I < B().Attach_GetCount() && ALyric < 0; ++I)
        if (B().Attach_IsLyric(I)) ALyric = I;
    ASSERT_GE(ALyric, 0);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToAttach(ALyric);
    Form->SetHighlight(AHighlight);
    Form->PopMenu_LyricPrefixClick(u"(领)"_qs);
    EXPECT_TRUE(Text().contains(u"(领)"_qs));
    // The highlight is not set again, so it has to survive the rebuild after the first prefix
    // change for this call to find its lyric.
    Form->PopMenu_LyricPrefixClick(u"删除前缀"_qs);
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(ContextMenusTest, TheTextViewsMenuHasRealKeysInTheTextViewOnly)
{
    OpenScore(u"1 2 3 4"_qs);
    QMenu *AMenu = Form->FindMenu(u"PopupMenu_ABCText"_qs);
    ASSERT_NE(AMenu, nullptr);
    QStringList ACaptions;
    // Joins caption and shortcut with a bar, so an item without a key ends in a bare bar. The
    // shortcut is in Qt's portable form, which does not change with the platform or language.
    for (QAction *A : AMenu->actions())
        if (!A->isSeparator()) ACaptions << A->text() + u'|' + A->shortcut().toString();
    EXPECT_EQ(ACaptions, (QStringList {u"语法高亮|F1"_qs, u"查看乐谱|"_qs, u"格式化代码|"_qs, u"复制|Ctrl+Ins"_qs,
                             u"粘贴|Shift+Ins"_qs}));

    // The text page must be showing before the editor can take the focus, and the events are
    // processed after each step so that the key presses below reach it.
    Form->PageControl()->setCurrentIndex(1);
    QApplication::processEvents();
    Form->ABCSynRichEdit()->setFocus();
    QApplication::processEvents();
    // The starting state is read rather than assumed: the first F1 must flip it and the second
    // must bring it back.
    const bool bColoured = Form->GetCompiled();
    QTest::keyClick(Form->ABCSynRichEdit(), Qt::Key_F1);
    EXPECT_NE(Form->GetCompiled(), bColoured);
    EXPECT_EQ(Form->actSyntaxHighlight()->isChecked(), Form->GetCompiled());
    QTest::keyClick(Form->ABCSynRichEdit(), Qt::Key_F1);
    EXPECT_EQ(Form->GetCompiled(), bColoured);

    Form->FindAction(u"mnuPopABCText_ViewScore"_qs)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Form->PageControlIsScore());
}

TEST_F(ContextMenusTest, CtrlEnterBreaksThePageInTheStandardAndLayoutModesOnly)
{
    for (const TNbx4EditMode AMode : {emStandard, emLayout, emExtend}) {
        // Opened anew for each mode, which brings the snapshot count back to one before the key is
        // pressed.
        OpenScore(u"1 2 3 4 | 5 6 7 1 |"_qs);
        Form->SetEditMode(AMode);
        // Symbols are counted from 0 with barlines included: the four notes are 0 to 3, so 4 is
        // the first barline.
        Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(4, true));
        const QString ABefore = Text();
        Form->FormKeyDown(Nbx4VK::Return, kssCtrl);
        // Compares two truth values: the text must change in the standard and layout modes and
        // must stay the same in the extend mode.
        EXPECT_EQ(Text() != ABefore, AMode != emExtend) << int(AMode);
        EXPECT_EQ(Snapshots(), AMode != emExtend ? 2 : 1) << int(AMode);
    }
}

// ---- Quick spacing steps and pasting as a temporary voice ---------------------------------------------

TEST_F(ContextMenusTest, QuickHorizontalSpacingStepsAreUndoableAndFineStepsSmaller)
{
    OpenScore(u"1 2 3 4 | 5 6 7 1 |"_qs);
    const float ARef = Nbx4Globals().DocOptions.Param_HorzSpacing_AW.RefAWCoef;
    const float AGap = Nbx4Globals().DocOptions.Param_HorzSpacing_Gap.Note_Barline;
    // The first argument gives the direction: false widens, true narrows. One step moves both the
    // reference width and the gaps.
    ASSERT_TRUE(Form->Operation_QuickAdjustHorzSpacing(false, false));
    const float AWide = Nbx4Globals().DocOptions.Param_HorzSpacing_AW.RefAWCoef;
    EXPECT_GT(AWide, ARef);
    EXPECT_GT(Nbx4Globals().DocOptions.Param_HorzSpacing_Gap.Note_Barline, AGap);
    EXPECT_EQ(Snapshots(), 2);
    Form->Operation_Undo();
    EXPECT_NEAR(Nbx4Globals().DocOptions.Param_HorzSpacing_AW.RefAWCoef, ARef, 1e-4);

    // Alt+] is the fine step: smaller than the full one.
    Form->FormKeyDown(Nbx4VK::BracketRight, kssAlt);
    const float AFine = Nbx4Globals().DocOptions.Param_HorzSpacing_AW.RefAWCoef;
    EXPECT_GT(AFine, ARef);
    EXPECT_LT(AFine, AWide);
    // Ctrl+Shift+Alt+[ a full step narrower.
    Form->FormKeyDown(Nbx4VK::BracketLeft, kssCtrl | kssShift | kssAlt);
    EXPECT_LT(Nbx4Globals().DocOptions.Param_HorzSpacing_AW.RefAWCoef, AFine);
    // The full step made two snapshots; after its undo the fine step takes its place as the
    // second, and the narrowing step is the third.
    EXPECT_EQ(Snapshots(), 3);
}

TEST_F(ContextMenusTest, QuickHorizontalSpacingIsRefusedAtItsLimit)
{
    // The reference width at the dialog's largest value: no wider step, nothing written.
    OpenScore(u"1 2 3 4"_qs);
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef AAW;
    AAW.RefAWCoef = 3.0f;
    TrecNbx4ABCParseInfo_OptionItem AItem;
    AItem.Initialize(soitHorzSpacing_AW);
    AItem.Param_HorzSpacing_AW = AAW;
    // The buffer works out where the option line belongs and the editor applies that replacement.
    // Redraw then reads the text back into the document options, and the undo reset keeps this
    // preparation out of the history.
    Form->ABCSynRichEdit()->ReplaceText(B().ABCBuffer().SectionOptions_EditItem(AItem));
    Form->Redraw(false);
    Form->UndoRedo_Reset();
    const QString ABefore = Text();
    EXPECT_FALSE(Form->Operation_QuickAdjustHorzSpacing(false, false));
    EXPECT_EQ(Text(), ABefore);
    // A step the other way still succeeds, so the refusal above comes from the limit and not from
    // the command failing altogether.
    EXPECT_TRUE(Form->Operation_QuickAdjustHorzSpacing(true, false));
}

TEST_F(ContextMenusTest, QuickLineSpacingStepsByKeyStopAtZero)
{
    // The last of the four figures is the lyric-to-score gap that these steps move, by 0.10 each:
    // 0.10 goes up to 0.20, then down to 0.10 and 0.00.
    Open(u"// score\r.Options\rVertSpacing = 1.00,0.30,0.20,0.10\r.Title\r.Voice\r1 2 3 4\r"_qs);
    ASSERT_NEAR(Nbx4Globals().DocOptions.Param_VertSpacing.GapCoef_Lyric_Score, 0.1f, 1e-4);
    Form->FormKeyDown(Nbx4VK::BracketRight, kssShift | kssAlt);
    EXPECT_NEAR(Nbx4Globals().DocOptions.Param_VertSpacing.GapCoef_Lyric_Score, 0.2f, 1e-4);
    EXPECT_TRUE(OptionLine(u"VertSpacing"_qs).endsWith(u"0.20"_qs)) << OptionLine(u"VertSpacing"_qs).toStdString();
    ASSERT_TRUE(Form->Operation_QuickAdjustVertSpacing(true));
    ASSERT_TRUE(Form->Operation_QuickAdjustVertSpacing(true));
    EXPECT_NEAR(Nbx4Globals().DocOptions.Param_VertSpacing.GapCoef_Lyric_Score, 0.0f, 1e-4);
    const QString AAtZero = Text();
    EXPECT_FALSE(Form->Operation_QuickAdjustVertSpacing(true));
    EXPECT_EQ(Text(), AAtZero);
    // One snapshot from opening and three from the accepted steps; the refused step at zero adds
    // none.
    EXPECT_EQ(Snapshots(), 4);
}

TEST_F(ContextMenusTest, TheNotesClipboardPastesAsATemporaryVoiceOnTheCaretsNote)
{
    OpenScore(u"1 2 3 4 | 5 6 7 1 |"_qs);
    const QString ABefore = Text();
    // An empty clipboard: refused, nothing changes.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(5, true));
    EXPECT_FALSE(Form->Operation_PasteAsAttachBranch());
    EXPECT_EQ(Text(), ABefore);

    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create2(0, 1)));
    ASSERT_TRUE(Form->Operation_ClipBoard_StandardMode_Copy());
    // The caret is placed again after the selection made for copying, because the paste goes to
    // the caret's note.
    Form->SetCaretPos(TrecNbx4CaretPos_Index::Create(5, true));
    // F1 + 10 is the code of F11, so this is Ctrl+F11.
    Form->FormKeyDown(Nbx4VK::F1 + 10, kssCtrl);
    int32_t ABranch = -1;
    for (int32_t I = 0; I < B().Attach_GetCount(); ++I)
        if (B().Attach_GetSymbolType(I) == sbstAttachBranch) ABranch = I;
    ASSERT_GE(ABranch, 0);
    EXPECT_EQ(B().Attach_GetBasicIndex(ABranch), 5);
    // Copying takes no snapshot: one is from opening and one from the paste, so a single undo
    // restores the text.
    EXPECT_EQ(Snapshots(), 2);
    Form->Operation_Undo();
    EXPECT_EQ(Text(), ABefore);
}

} // namespace

} // namespace ContextMenusTest_cpp
