// The drop-down menus of the tool bars on the real main window offscreen: the extend bar's mark buttons
// and items each put their own mark on the highlighted note; the items that act on the highlight; the
// questions whose Yes opens an option dialog; the pickers' first pages; the help texts; and the item
// names that the shortcut table finds.

#include "Nbx4.Form.EditApplicationOptions.h"
#include "Nbx4.Form.GetABCTextOfAttachExtend.h"
#include "Nbx4.Form.GetABCTextOfAttachText.h"
#include "Nbx4.Form.Main.h"
#include "Nbx4.HMI.Common.h"
#include "Nbx4.HMI.DialogRunner.h"
#include "Nbx4.SimpleBuffer.h"
#include "Nbx4.Symbol.AttachOften.h"
#include "Nbx4MainWindowTest.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace DropdownMenusTest_cpp {

namespace {

// Drives the window's own menu actions and tool bar handlers, then judges them by three traces:
// the score text, the number of undo snapshots and whatever boxes or dialogs came up. Message
// boxes and modal dialogs are answered by callbacks installed in SetUp, so no test waits for a
// user; the callbacks write into the fields here, which the test bodies read after a trigger.
// Every test starts from the same four-note bar with one snapshot on record, so a count of 1 means
// nothing was changed and 2 means exactly one recorded edit.
class DropdownMenusTest : public Nbx4MainWindowTest
{
protected:
    // Every message box asked for, in order. Tests clear it before an action when they need to
    // count the boxes of that action alone.
    std::vector<TrecRkMessageBoxRequest> Boxes;
    // The reply to any box that offers more than OK; a test sets it before triggering the item
    // that asks.
    TRkMessageBoxResult Answer = mbrNo;
    // Tab the options dialog stood on when it was run; -1 means it has not been opened. The
    // picker's page below uses the same convention, which keeps a real page 0 apart from no dialog
    // at all.
    int32_t OptionsTab = -1;
    int32_t TextPickerPage = -1;

    void SetUp() override
    {
        Nbx4MainWindowTest::SetUp();
        TRkMyUtilsWindows::SetMessageBoxAnswerer([this](const TrecRkMessageBoxRequest &ARequest) {
            Boxes.push_back(ARequest);
            // A box with only an OK button can't sensibly return Yes or No, so it gets mbrOK
            // whatever Answer holds.
            return ARequest.Buttons == mbbOK ? mbrOK : Answer;
        });
        // Called in place of a modal run, while the form still exists, so the page is read here
        // and kept as a plain number. A dialog of another type is cancelled without leaving a
        // trace.
        TNbx4HMICommon::SetModalAnswerer([this](QDialog *AForm) {
            if (auto *AOptions = qobject_cast<TNbx4FormEditApplicationOptions *>(AForm))
                OptionsTab = AOptions->PageControl->currentIndex();
            if (auto *APicker = qobject_cast<TFormNbx4GetABCTextOfAttachText *>(AForm))
                TextPickerPage = APicker->pcPages->currentIndex();
            // Cancelling keeps the dialogs from applying anything, so a test can still expect an
            // unchanged document after one has opened.
            return int(mrCancel);
        });
        OpenMelody(u"1 2 3 4 |"_qs);
    }
    void TearDown() override
    {
        // The modal answerer captures this fixture, and a test may leave a dialog runner that
        // captures one of its locals. Both are replaced by empty ones before the base class tears
        // down, so neither outlives what it refers to.
        TNbx4HMICommon::SetModalAnswerer({});
        Nbx4SetDialogRunner<TrecNbx4FormInfo_GetABCTextOfAttachExtend>({});
        Nbx4MainWindowTest::TearDown();
    }
    void OpenMelody(const QString &AMelody) { Open(u"// score\r.Options\r.Title\r.Voice\r"_qs + AMelody + u"\r"_qs); }
    // AIndex counts basic symbols from 0: in "1 2 3 4 |" index 1 is the note 2. The mode is set
    // before the highlight because a mode change may itself drop or convert a highlight.
    void HighlightNote(int32_t AIndex)
    {
        Form->Operation_SetEditMode(emExtend);
        TrecNbx4Highlight H;
        H.InitializeToBasic(AIndex);
        Form->SetHighlight(H);
    }
    // The item of the menu, found by its name.
    QAction *Item(const char *AMenu, const char *AName)
    {
        // Gives null both for an unknown menu and for an unknown item. Only the menu's direct
        // actions are searched, not those of submenus.
        QMenu *AOwner = Form->FindMenu(QString::fromLatin1(AMenu));
        if (!AOwner) return nullptr;
        for (QAction *AAction : AOwner->actions())
            if (AAction->objectName() == QString::fromLatin1(AName)) return AAction;
        return nullptr;
    }
    // For items looked up by what the user reads. The caption must match in full and the first
    // match wins; the menu itself must exist, as it is used without a null test.
    QAction *ItemByCaption(const char *AMenu, const QString &ACaption)
    {
        for (QAction *AAction : Form->FindMenu(QString::fromLatin1(AMenu))->actions())
            if (AAction->text() == ACaption) return AAction;
        return nullptr;
    }
    void Trigger(const char *AMenu, const char *AName)
    {
        QAction *AAction = Item(AMenu, AName);
        // A failed assertion leaves only this helper, not the calling test, so the checks after a
        // Trigger still run and may fail as a consequence. The printed name tells which item was
        // absent.
        ASSERT_TRUE(AAction) << AName;
        AAction->trigger();
    }
};

} // namespace

// Every hint of the extend bar's mark buttons and every mark item, with the mark it puts on the highlighted note.
TEST_F(DropdownMenusTest, MarkButtonsAndItemsPutTheirMarkOnTheHighlightedNote)
{
    enum TRoad
    {
        Button, // the articulation and repeat-mark handler, given the button's hint
        ForceButton, // the dynamics handler, given the button's hint
        ArticulationItem,
        ForceItem
    };
    struct TCase
    {
        TRoad Road;
        const char16_t *Text;
        TNbx4AttachmentsGroupItemType_Often Mark;
    };
    // Some texts appear under two roads, such as 下波音 as a button hint and as an item caption; both
    // must lead to the same mark.
    const TCase Cases[] = {
        {Button, u"波音", agitoArticulation_BoYin},
        {Button, u"下波音", agitoArticulation_BoYin_Down},
        {Button, u"重音", agitoArticulation_ZhongYin},
        {Button, u"顿音", agitoArticulation_DunYin},
        {Button, u"保持音", agitoArticulation_BaoChiYin},
        {Button, u"延长音", agitoArticulation_YanYin},
        {Button, u"颤音", agitoArticulation_ChanYin},
        {Button, u"换气", agitoHuanQi},
        {Button, u"反复记号-从头反复", agitoRepeat_DC},
        {Button, u"反复记号-从记号处反复", agitoRepeat_DS},
        {Button, u"反复记号-结束", agitoRepeat_Fine},
        {Button, u"反复记号-反复省略", agitoRepeat_Coda},
        {Button, u"反复记号-记号", agitoRepeat_Segno},
        {ArticulationItem, u"反复记号-记号", agitoRepeat_Segno},
        {ArticulationItem, u"下波音", agitoArticulation_BoYin_Down},
        {ArticulationItem, u"DS1", agitoRepeat_DS1},
        {ArticulationItem, u"DS2", agitoRepeat_DS2},
        {ArticulationItem, u"DS3", agitoRepeat_DS3},
        {ArticulationItem, u"DS1.2", agitoRepeat_DS12},
        {ArticulationItem, u"DS1.3", agitoRepeat_DS13},
        {ArticulationItem, u"DS2.3", agitoRepeat_DS23},
        {ArticulationItem, u"Segno1", agitoRepeat_Segno1},
        {ArticulationItem, u"Segno2", agitoRepeat_Segno2},
        {ArticulationItem, u"Segno3", agitoRepeat_Segno3},
        {ArticulationItem, u"Segno1.2", agitoRepeat_Segno12},
        {ArticulationItem, u"Segno1.3", agitoRepeat_Segno13},
        {ArticulationItem, u"Segno2.3", agitoRepeat_Segno23},
        {ForceButton, u"力度-弱", agitoForce_p},
        {ForceButton, u"力度-中弱(稍弱)", agitoForce_mp},
        {ForceButton, u"力度-中强(稍强)", agitoForce_mf},
        {ForceButton, u"力度-强", agitoForce_f},
        {ForceItem, u"ppp", agitoForce_ppp},
        {ForceItem, u"pp", agitoForce_pp},
        {ForceItem, u"ff", agitoForce_ff},
        {ForceItem, u"fff", agitoForce_fff},
    };
    for (const TCase &C : Cases) {
        const QString AText = QString::fromUtf16(C.Text);
        // Reopening for each row removes the previous mark and brings the snapshot count back to
        // 1, so rows don't depend on their order.
        OpenMelody(u"1 2 3 4 |"_qs);
        HighlightNote(1);
        switch (C.Road) {
        case Button: EXPECT_TRUE(Form->ToolBarModeExtend_ArticulationsClick(AText)) << AText.toStdString(); break;
        case ForceButton: EXPECT_TRUE(Form->ToolBarModeExtend_ForceClick(AText)) << AText.toStdString(); break;
        case ArticulationItem:
        case ForceItem: {
            // The road picks the menu as well as the way in: force items live in one menu,
            // articulation and repeat items in the other.
            QAction *AItem = ItemByCaption(C.Road == ForceItem ? "DropdownMenu_Force" : "DropdownMenu_Articulations", AText);
            ASSERT_TRUE(AItem) << AText.toStdString();
            AItem->trigger();
            break;
        }
        }
        // Adding a mark moves the highlight from the note to the new attachment, which is how the
        // test finds it. This must hold before the attach index is read below.
        ASSERT_TRUE(B().Highlight_IsAttachOften()) << AText.toStdString();
        const int32_t AAttach = B().Highlight_GetAttachIndex();
        // The symbol comes back as a general attachment; the cast proves its class before its mark
        // type is compared.
        const auto *AMark = dynamic_cast<const TNbx4SymbolAttachOften *>(B().Attach_GetSymbol(AAttach));
        ASSERT_TRUE(AMark);
        EXPECT_EQ(AMark->GetType(), C.Mark) << AText.toStdString();
        // The mark must hang on the note that was highlighted, basic index 1, and not merely exist
        // somewhere in the bar.
        EXPECT_EQ(B().Attach_GetBasicIndex(AAttach), 1) << AText.toStdString();
        EXPECT_EQ(Snapshots(), 2) << AText.toStdString(); // the opening and the mark
    }
    // A text no button carries adds nothing.
    OpenMelody(u"1 2 3 4 |"_qs);
    HighlightNote(1);
    // Both texts are valid elsewhere: "ppp" is a force item's caption and 波音 an articulation hint.
    // Each handler must refuse what belongs to the other, return false and take no snapshot.
    EXPECT_FALSE(Form->ToolBarModeExtend_ArticulationsClick(u"ppp"_qs));
    EXPECT_FALSE(Form->ToolBarModeExtend_ForceClick(u"波音"_qs));
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(DropdownMenusTest, ArcItemsOfTheExtendBarNeedAHighlightedBasicSymbol)
{
    const QString ABefore = Text();
    Form->Operation_SetEditMode(emExtend);
    // A default-constructed highlight is empty, so the arc items have no symbol to start from.
    Form->SetHighlight(TrecNbx4Highlight());
    for (const char *AName : {"DropdownMenu_AttachArc_AddFull", "DropdownMenu_AttachArc_AddStandard"}) {
        // Cleared for each item, so that the size of 1 below counts this item's message and not
        // the earlier one's.
        Boxes.clear();
        Trigger("DropdownMenu_AttachArc", AName);
        EXPECT_EQ(Boxes.size(), 1u) << AName; // the highlight message, once
        EXPECT_EQ(Text(), ABefore) << AName;
        EXPECT_EQ(Snapshots(), 1);
    }
    // With a highlighted note the special arc is added.
    HighlightNote(1);
    // The refused attempts left a message behind; without clearing it the check for no boxes would
    // fail.
    Boxes.clear();
    Trigger("DropdownMenu_AttachArc", "DropdownMenu_AttachArc_AddFull");
    EXPECT_TRUE(Boxes.empty());
    // As with the marks, the highlight passes to what was added, here the arc.
    EXPECT_TRUE(B().Highlight_IsAttachArc());
    EXPECT_EQ(Snapshots(), 2);
}

TEST_F(DropdownMenusTest, AddVoltaOfTheArcMenuWorksOnTheHighlightedSymbol)
{
    // Not on a selection: the highlight message, nothing added.
    const QString ABefore = Text();
    // A selection over several symbols is not a highlight, and the item must not fall back on it.
    Form->SetSelection(B().GetSelectionForBasicIndexRange(TRkRange::Create2(0, 2)));
    Trigger("DropdownMenu_ArcAndFangiZi", "DropdownMenu_ArcAndFangiZi_AddFangZi");
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Text(), ABefore);

    HighlightNote(2);
    Trigger("DropdownMenu_ArcAndFangiZi", "DropdownMenu_ArcAndFangiZi_AddFangZi");
    ASSERT_TRUE(B().Highlight_IsAttachFangZi());
    EXPECT_EQ(B().Attach_GetBasicIndex(B().Highlight_GetAttachIndex()), 2);
    // One snapshot for the opening and one for the volta, which also shows that the refused
    // attempt above recorded none.
    EXPECT_EQ(Snapshots(), 2);
}

TEST_F(DropdownMenusTest, QuestionsOpenTheOptionsOnTheMultiPartTabOnlyOnYes)
{
    for (const char *AName : {"DropdownMenu_Brace_PartNameList", "DropdownMenu_Brace_BraceType"}) {
        // The previous pass ends with Yes and a recorded tab, so both are put back before the No
        // half is tried.
        Answer = mbrNo;
        OptionsTab = -1;
        Boxes.clear();
        Trigger("DropdownMenu_Brace", AName);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Caption, u"询问"_qs);
        EXPECT_EQ(Boxes[0].Buttons, mbbYesNo);
        // Still -1 after No: the modal answerer was never handed an options dialog.
        EXPECT_EQ(OptionsTab, -1) << AName;

        Answer = mbrYes;
        Trigger("DropdownMenu_Brace", AName);
        // After Yes the dialog runs, the answerer stores its current tab and cancels it. The enum
        // value is compared as the tab index, so the order of the tabs must follow the enum.
        EXPECT_EQ(OptionsTab, int(aotMultiParts)) << AName;
    }
}

TEST_F(DropdownMenusTest, SimpleAddOpensThePickersOnTheirFirstPages)
{
    HighlightNote(1);
    Trigger("DropdownMenu_AttachText", "DropdownMenu_AttachText_AddSimple");
    EXPECT_EQ(TextPickerPage, 0);

    // This picker is reached through the typed dialog runner and not the modal answerer, so its
    // page is caught in a local. It starts at -1 to show whether the runner was called.
    int32_t AGlyphPage = -1;
    Nbx4SetDialogRunner<TrecNbx4FormInfo_GetABCTextOfAttachExtend>([&AGlyphPage](TrecNbx4FormInfo_GetABCTextOfAttachExtend &AInfo) {
        AGlyphPage = AInfo.InitPageIndex;
        // False reports the dialog as not accepted, so no glyph is added and the snapshot count
        // below stays at 1.
        return false;
    });
    Trigger("DropdownMenu_AttachExtend", "DropdownMenu_AttachExtend_AddSimple");
    EXPECT_EQ(AGlyphPage, 8);
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(DropdownMenusTest, HelpItemsShowTheirTextsAndChangeNothing)
{
    struct TCase
    {
        const char *Menu;
        const char *Name;
        const char16_t *Caption; // of the box
        const char16_t *FirstLine;
        // Number of pieces after splitting the text at its line breaks. A text without a break
        // counts as 1, and a break at the very end would add an empty piece.
        int32_t Lines;
    };
    const TCase Cases[] = {
        {"DropdownMenu_ArcAndFangiZi", "DropdownMenu_ArcAndFangiZi_EditArc", RkMessageCaption_Program,
            u"(1) (在标准模式或者扩展模式下,)鼠标双击弧线，将会弹出“修改弧线”对话框。在此对话框当中可以对弧线进行修改和删除.", 7},
        {"DropdownMenu_ArcAndFangiZi", "DropdownMenu_ArcAndFangiZi_AttachFangZi_Adjust", RkMessageCaption_Program,
            u"(1) 在扩展模式下,鼠标拖动特殊房子的两端可以调整其长度，拖动其中间部位可以移动其位置.", 3},
        {"DropdownMenu_ArcAndFangiZi", "DropdownMenu_ArcAndFangiZi_Help", RkMessageCaption_Program, u"相关说明", 1},
        {"DropdownMenu_Brace", "DropdownMenu_Brace_Help", RkMessageCaption_Program, u"相关说明.", 1},
        {"DropdownMenu_AttachExtend", "DropdownMenu_AttachExtend_Edit", RkMessageCaption_Program, u"以下操作均在扩展模式下进行：", 8},
        {"DropdownMenu_AttachText", "DropdownMenu_AttachText_Edit", RkMessageCaption_Program, u"以下操作均在扩展模式下进行：", 9},
        {"DropdownMenu_AttachBranch", "DropdownMenu_AttachBranch_Edit", RkMessageCaption_Program, u"欲移动修改删除临时声部，可进行如下操作：", 12},
        {"DropdownMenu_GraceAndChord", "DropdownMenu_GraceAndChord_Help", RkMessageCaption_Program, u"相关说明：", 11},
        {"DropdownMenu_TitleBlock", "DropdownMenu_TitleBlock_Special_Add", u"添加特殊标题",
            u"(1) 按Shift+F11将会弹出“添加特殊标题”对话框，可以添加特殊标题.", 5},
        {"DropdownMenu_TitleBlock", "DropdownMenu_TitleBlock_Special_Edit", u"修改删除特殊标题",
            u"(1) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，可以修改特殊标题.", 7},
    };
    const QString ABefore = Text();
    for (const TCase &C : Cases) {
        Boxes.clear();
        Trigger(C.Menu, C.Name);
        // Must stop the test on failure, since the lines below read Boxes[0].
        ASSERT_EQ(Boxes.size(), 1u) << C.Name;
        const QStringList ALines = Boxes[0].Text.split(u"\r\n"_qs);
        EXPECT_EQ(Boxes[0].Caption, QString::fromUtf16(C.Caption)) << C.Name;
        EXPECT_EQ(ALines.first(), QString::fromUtf16(C.FirstLine)) << C.Name;
        EXPECT_EQ(ALines.size(), C.Lines) << C.Name;
    }
    // Checked once after all rows: a change made by any of the items would still show in the text
    // or in the count.
    EXPECT_EQ(Text(), ABefore);
    EXPECT_EQ(Snapshots(), 1);
}

// The names the shortcut table gives its reminder keys to are items of their menus.
TEST_F(DropdownMenusTest, NamedItemsAreInTheirMenus)
{
    // Each menu with the item names it must contain. The lists are not complete; further items in
    // a menu do not fail the test.
    const std::pair<const char *, std::vector<const char *>> Menus[] = {
        {"DropdownMenu_HorzSpacingFavorite",
            {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "DropdownMenu_HorzSpacingFavorite_Narrow",
                "DropdownMenu_HorzSpacingFavorite_Normal", "DropdownMenu_HorzSpacingFavorite_Widely",
                "DropdownMenu_HorzSpacingFavorite_VeryWidely", "DropdownMenu_HorzSpacingFavorite_Linear",
                "DropdownMenu_HorzSpacingFavorite_SameGap"}},
        {"DropdownMenu_ArcAndFangiZi",
            {"DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", "DropdownMenu_ArcAndFangiZi_AttachArc_AddRight",
                "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight"}},
        {"DropdownMenu_AttachArc", {"DropdownMenu_AttachArc_AddFull", "DropdownMenu_AttachArc_AddRight"}},
        {"DropdownMenu_AttachFangZi", {"DropdownMenu_AttachFangZi_AddRight"}},
        {"DropdownMenu_Brace",
            {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", "DropdownMenu_Brace_RestoreToSinglePart",
                "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines"}},
    };
    // Item returns null for a missing menu too, so this one check covers both the menu and the
    // item.
    for (const auto &[AMenu, ANames] : Menus)
        for (const char *AName : ANames) EXPECT_TRUE(Item(AMenu, AName)) << AName;
    // For these menus it is enough that they exist and hold at least one action.
    for (const char *AMenu : {"DropdownMenu_TitleBlock", "DropdownMenu_GraceAndChord", "DropdownMenu_AttachBranch",
             "DropdownMenu_AttachText", "DropdownMenu_AttachExtend", "DropdownMenu_Articulations", "DropdownMenu_Force"})
        EXPECT_FALSE(Form->FindMenu(QString::fromLatin1(AMenu))->actions().isEmpty()) << AMenu;
    // The favourite items set the document's spacing favourite.
    Trigger("DropdownMenu_HorzSpacingFavorite", "DropdownMenu_HorzSpacingFavorite_SameGap");
    // Choosing a spacing favourite is a recorded edit of the document: the count goes from 1 to 2.
    EXPECT_EQ(Snapshots(), 2);
}

} // namespace DropdownMenusTest_cpp
