// Menus and keys agree: every action of the main menu, the tool bars, the drop-down menus and the
// context menus that shows a key is collected; a real key pressed on the page runs its action, and a
// key shown as a reminder, pressed on the page in its menu's mode, does what the item does (on the
// first fixture where the item does something, the key must do the same). Items that share one key
// by design (the accidentals on Shift+3, the barlines on \) and the help items that explain a key are
// listed with their reason.

#include "Nbx4KeyTablesSupport.h"

#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>

namespace MenuKeysAgreementTest_cpp {

namespace {

using S = TKeySetup;

// Items whose key, by design, is not the item's own command.
const std::map<QString, const char *> cKeyNotTheItem = {
    {u"DropdownMenu_Notes_Accidental_None"_qs, "the four accidental items show Shift+3, which steps the accidental"},
    {u"DropdownMenu_Notes_Accidental_Sharp"_qs, "the four accidental items show Shift+3, which steps the accidental"},
    {u"DropdownMenu_Notes_Accidental_Flat"_qs, "the four accidental items show Shift+3, which steps the accidental"},
    {u"DropdownMenu_Notes_Accidental_Natural"_qs, "the four accidental items show Shift+3, which steps the accidental"},
    {u"DropdownMenu_Barlines_Double"_qs, "the three barline items show \\, which steps the barline's style"},
    {u"DropdownMenu_Barlines_Dashed"_qs, "the three barline items show \\, which steps the barline's style"},
    {u"DropdownMenu_Barlines_RepeatBoth"_qs, "the three barline items show \\, which steps the barline's style"},
    {u"DropdownMenu_Notes_SetDuration"_qs, "a help item: it explains the Tab key"},
    {u"DropdownMenu_AdjustFontSize_Note"_qs, "chooses what the font-size button adjusts; its key adjusts that size at once"},
    {u"DropdownMenu_AdjustFontSize_Lyric"_qs, "chooses what the font-size button adjusts; its key adjusts that size at once"},
    {u"DropdownMenu_AdjustFontSize_TitleBlock"_qs, "chooses what the font-size button adjusts; its key adjusts that size at once"},
    {u"DropdownMenu_Notes_DurationGroup"_qs, "a help item: it explains the Space key"},
    // The one key with two meanings by design: the layout menu's item aligns the selected lines,
    // while F7 in the layout mode drops down the multi-part menu (whose items include the alignment).
    {u"mnuPopLayout_AlignLines"_qs, "the item aligns the lines; F7 in the layout mode drops the multi-part menu down"},
};

struct TShownKey
{
    QAction *Action;
    QKeySequence Key;
    bool bReal; // a real shortcut; otherwise a reminder in the text
    TNbx4EditMode Mode; // the mode whose menu shows the reminder
};

class MenuKeysAgreementTest : public Nbx4KeyTablesTest
{
protected:
    std::vector<TShownKey> Keys;
    std::vector<std::pair<QAction *, TNbx4EditMode>> Actions; // every item, once, with its menu's mode
    std::map<QAction *, QToolButton *> Buttons; // the bar's button of an item that is one
    std::set<QAction *> Seen;

    static TNbx4EditMode ModeOfName(const QString &AName)
    {
        if (AName.contains(u"Extend"_qs)) return emExtend;
        if (AName.contains(u"Page"_qs)) return emPage;
        if (AName.contains(u"Layout"_qs)) return emLayout;
        return emStandard;
    }
    void Collect(QAction *AAction, TNbx4EditMode AMode)
    {
        if (!AAction || AAction->isSeparator() || !Seen.insert(AAction).second) return;
        Actions.push_back({AAction, AMode});
        for (const QKeySequence &K : AAction->shortcuts())
            if (!K.isEmpty() && K[0].key() != Qt::Key(0) && K[0].key() != Qt::Key_unknown)
                Keys.push_back({AAction, K, true, AMode});
        const QString AReminder = TFormNbx4Main::ReminderKey(AAction);
        if (!AReminder.isEmpty()) Keys.push_back({AAction, ReadKey(AReminder), false, AMode});
    }
    void CollectMenu(const QMenu *AMenu, TNbx4EditMode AMode, int32_t ADepth = 0)
    {
        if (!AMenu || ADepth > 8) return;
        for (QAction *A : AMenu->actions()) {
            if (A->menu())
                CollectMenu(A->menu(), AMode, ADepth + 1);
            else
                Collect(A, AMode);
        }
    }
    void CollectAll()
    {
        for (QAction *A : Form->menuBar()->actions()) CollectMenu(A->menu(), emStandard);
        // Drop-downs by the bar their button stands on; the context menus by their names.
        for (QToolBar *ABar : Form->findChildren<QToolBar *>()) {
            const TNbx4EditMode AMode = ModeOfName(ABar->objectName());
            for (QAction *A : ABar->actions()) {
                Collect(A, AMode);
                if (auto *AButton = qobject_cast<QToolButton *>(ABar->widgetForAction(A))) {
                    Buttons[A] = AButton;
                    CollectMenu(AButton->menu(), AMode);
                }
                CollectMenu(A->menu(), AMode);
            }
        }
        for (QMenu *AMenu : Form->findChildren<QMenu *>()) {
            const QString AName = AMenu->objectName();
            if (AName.startsWith(u"PopupMenu_"_qs) && AName != u"PopupMenu_ABCText"_qs) CollectMenu(AMenu, ModeOfName(AName));
            if (AName.startsWith(u"DropdownMenu_"_qs)) CollectMenu(AMenu, emStandard);
        }
    }
    static std::vector<TKeySetup> SetupsOf(TNbx4EditMode AMode)
    {
        switch (AMode) {
        case emExtend:
            return {S::HLNote, S::HLLyric, S::HLLyric2, S::HLAttachText, S::HLSystemBrace, S::HLBranch, S::HLBarNumber,
                S::HLExtend, S::HLBranchHost, S::HLChord, S::HLArc, S::HLLyricV2, S::HLPartName, S::HLSystemBraceDots,
                S::AfterEdit};
        case emPage: return {S::HLMemo, S::HLNone, S::AfterEdit};
        case emLayout:
            return {S::CaretNote, S::SelLines, S::CaretMeasure2, S::SelNotes, S::HLAttachText, S::AfterEdit, S::SelLocked,
                S::CaretIndented, S::SelLongParagraph, S::CaretRightline};
        default:
            return {S::CaretNote, S::SelNotes, S::SelLines, S::CaretLine2, S::CopiedNotes, S::SelUnjoined, S::SelSystem,
                S::AfterUndo, S::SelHidden};
        }
    }
    // A key as a menu shows it; the names the menus use for PageUp, PageDown and Delete too.
    static QKeySequence ReadKey(QString AText)
    {
        AText.replace(u"PageUp"_qs, u"PgUp"_qs).replace(u"PageDown"_qs, u"PgDown"_qs).replace(u"Delete"_qs, u"Del"_qs);
        QKeySequence AKey = QKeySequence::fromString(AText, QKeySequence::NativeText);
        if (AKey.isEmpty() || AKey[0].key() == Qt::Key_unknown) AKey = QKeySequence::fromString(AText);
        return AKey;
    }
    static std::pair<Qt::Key, Qt::KeyboardModifiers> Split(const QKeySequence &AKey)
    {
        const QKeyCombination C = AKey[0];
        return {C.key(), C.keyboardModifiers()};
    }
    // On the first fixture of the mode where the item does something, the key must do the same; the
    // fixtures are tried in turn, so a key whose meaning depends on the caret, the selection or the
    // highlight agrees where the item has its context. False in bActs when the item did nothing anywhere.
    bool AgreesWithKey(QAction *AAction, const QKeySequence &AKeySequence, TNbx4EditMode AMode, bool &bActs,
        TKeyObservation &AByItem, TKeyObservation &AByKey)
    {
        const auto [AKey, AModifiers] = Split(AKeySequence);
        bActs = false;
        for (const TKeySetup ASetup : SetupsOf(AMode)) {
            if (!Prepare(AMode, ASetup)) continue;
            const TKeyObservation ABefore = Observe();
            Run([AAction] { AAction->trigger(); });
            AByItem = Observe();
            // A refusal message alone is not the item's work.
            TKeyObservation AWithoutMessages = AByItem;
            AWithoutMessages.Messages = ABefore.Messages;
            if (AWithoutMessages == ABefore) continue;
            bActs = true;
            Prepare(AMode, ASetup);
            Press(AKey, AModifiers);
            AByKey = Observe();
            if (AByKey == AByItem) return true;
        }
        return false;
    }
};

} // namespace

TEST_F(MenuKeysAgreementTest, EveryShownKeyRunsItsItemsCommand)
{
    CollectAll();
    ASSERT_GE(Keys.size(), 100u);
    int32_t AChecked = 0;
    for (const TShownKey &K : Keys) {
        const QString AName = K.Action->objectName();
        SCOPED_TRACE(AName.toStdString() + " " + K.Key.toString().toStdString());
        if (K.Key.isEmpty() || K.Key[0].key() == Qt::Key_unknown) {
            ADD_FAILURE() << "a key no one can press: " << K.Action->text().toStdString();
            continue;
        }
        const auto [AKey, AModifiers] = Split(K.Key);
        if (K.bReal) {
            // A real key runs its action, once, whatever has the focus in the window.
            ASSERT_TRUE(Prepare(emStandard, S::CaretNote));
            QSignalSpy ARuns(K.Action, &QAction::triggered);
            Press(AKey, AModifiers);
            EXPECT_EQ(ARuns.count(), 1);
            ++AChecked;
            continue;
        }
        if (cKeyNotTheItem.count(AName)) continue;
        bool bActs = false;
        TKeyObservation AByItem, AByKey;
        const bool bAgrees = AgreesWithKey(K.Action, K.Key, K.Mode, bActs, AByItem, AByKey);
        if (!bActs) continue; // the action walk lists what has nothing to act on
        ++AChecked;
        EXPECT_TRUE(bAgrees) << "item: " << AByItem << "\nkey:  " << AByKey;
    }
    EXPECT_GE(AChecked, 80);
}

// No key shown in one mode's menus means two different items there, unless they are listed above.
TEST_F(MenuKeysAgreementTest, NoKeyNamesTwoDifferentItemsInOneMode)
{
    CollectAll();
    std::map<std::pair<int32_t, QString>, std::set<QString>> AByKey;
    for (const TShownKey &K : Keys) {
        if (cKeyNotTheItem.count(K.Action->objectName())) continue;
        // A real key holds in every mode.
        for (int32_t M = emStandard; M <= emLayout; ++M)
            if (K.bReal || M == K.Mode) AByKey[{M, K.Key.toString()}].insert(K.Action->objectName());
    }
    for (const auto &[AWhere, ANames] : AByKey) {
        const QKeySequence AKeyOfGroup(AWhere.second);
        if (ANames.size() < 2 || AKeyOfGroup.isEmpty() || AKeyOfGroup[0].key() == Qt::Key_unknown) continue;
        // Items that share a key must do the same: on a fixture of their mode, each gives what the
        // first gives.
        SCOPED_TRACE(AWhere.second.toStdString() + " in mode " + std::to_string(AWhere.first));
        std::vector<QAction *> AActions;
        for (const QString &AName : ANames) AActions.push_back(Form->FindAction(AName));
        bool bSame = false;
        for (const TKeySetup ASetup : SetupsOf(TNbx4EditMode(AWhere.first))) {
            std::vector<TKeyObservation> AResults;
            bool bActs = false;
            for (QAction *A : AActions) {
                if (!Prepare(TNbx4EditMode(AWhere.first), ASetup)) break;
                const TKeyObservation ABefore = Observe();
                Run([A] { A->trigger(); });
                AResults.push_back(Observe());
                bActs = bActs || !(AResults.back() == ABefore);
            }
            if (!bActs || AResults.size() != AActions.size()) continue;
            bSame = std::all_of(AResults.begin(), AResults.end(), [&](const TKeyObservation &O) { return O == AResults[0]; });
            break;
        }
        // Else the key tells them apart by its context: each agrees with the key where it acts.
        QStringList AList;
        for (const QString &AName : ANames) AList << AName;
        if (!bSame)
            for (QAction *A : AActions) {
                bool bActs = false;
                TKeyObservation AByItem, AByKey;
                const bool bAgrees = AgreesWithKey(A, AKeyOfGroup, TNbx4EditMode(AWhere.first), bActs, AByItem, AByKey);
                EXPECT_TRUE(bAgrees || !bActs) << A->objectName().toStdString() << " of " << AList.join(u", "_qs).toStdString()
                                               << "\nitem: " << AByItem << "\nkey:  " << AByKey;
            }
    }
}

namespace {

// Items that do nothing the walk can see on any fixture, and why.
const std::map<QString, const char *> cNothingToSee = {
    {u"mnuExit"_qs, "closes the program: ClosingTheMainWindowWithEveryToolWindowOpenEndsTheProgram runs it"},
    {u"mnuCharMap"_qs, "starts the desktop's character map where there is one; none is installed in a test"},
    {u"mnuSetFileAssociate"_qs, "writes the desktop's file association, which a test leaves alone"},
    {u"mnuStayOnTop"_qs, "changes only how the window manager stacks the window"},
    {u"mnuViewScale_3"_qs, "100%: the scale every fixture is shown at (the other scales are walked)"},
    {u"DropdownMenu_HighlightedModeGroup_None"_qs, "no colours: the scheme in force in every fixture"},
    {u"DropdownMenu_AdjustFontSize_Note"_qs, "the font-size button's target already checked in every fixture"},
    {u"PopupMenu_AdjustRightlineSpacing_4th"_qs, "the increase-line interval already checked in every fixture"},
    {u"DropdownMenu_Notes_Accidental_None"_qs, "no note of the song has an accidental to take away"},
    {u"mnuRedraw"_qs, "the developer's redraw draws the same picture again"},
    {u"mnuPopStandard_Cleanup_AttachmentsTooFar"_qs, "no attachment of the song lies too far from its note"},
    {u"mnuPopExtend_Brace_AddExtraLine_1Part"_qs, "needs single-part lines above the system; both lines of the song are in it"},
    {u"mnuPopExtend_Brace_AddExtraLine_2Part"_qs, "needs single-part lines above the system; both lines of the song are in it"},
    {u"mnuPopLayout_UnlockBarlineAW_WhenOverlap"_qs, "no barlines of the song overlap"},
};

} // namespace

// Every item of the main menu, the tool bars and their drop-downs and the context menus, on the song
// and then on further fixtures of its mode, dialogs answered Cancel: none crashes, and each changes
// the text, the view or the mode, opens a window or a menu, or shows a message, on one of them;
// every window opened on the way shows the texts of its labels whole, and every dialog with a field
// to type in takes a character typed the moment it opens into one of its fields.
TEST_F(MenuKeysAgreementTest, EveryActionDoesSomething)
{
    CollectAll();
    ASSERT_GE(Actions.size(), 250u);
    bCheckLabels = true;
    bCheckFirstFocus = true;
    QStringList ANothing;
    for (const auto &[AAction, AMode] : Actions) {
        const QString AName = AAction->objectName();
        // A drop-down button only opens its menu; the menu's items are walked themselves.
        if (AAction->menu() || !AAction->isEnabled() || !AAction->isVisible() || AName.isEmpty()) continue;
        // A bar's button is clicked with the mouse (the note buttons act on the press).
        QToolButton *AButton = Buttons.count(AAction) ? Buttons[AAction] : nullptr;
        if (AButton && !AButton->isVisible()) continue;
        if (cNothingToSee.count(AName)) continue;
        SCOPED_TRACE(AName.toStdString());
        bool bActs = false, bDone = false;
        // The item's own mode first; an item of the main menu or bar then in the other modes too.
        std::vector<TNbx4EditMode> AModes {AMode};
        if (AMode == emStandard) AModes.insert(AModes.end(), {emExtend, emPage, emLayout});
        for (const TNbx4EditMode AIn : AModes) {
            for (const TKeySetup ASetup : SetupsOf(AIn)) {
                if (!Prepare(AIn, ASetup)) continue;
                if (AButton && !AButton->isVisible()) break;
                const TKeyObservation ABefore = Observe();
                Run([AAction, AButton] {
                    if (AButton)
                        QTest::mouseClick(AButton, Qt::LeftButton);
                    else
                        AAction->trigger();
                });
                TKeyObservation AAfter = Observe();
                if (AAfter == ABefore) continue;
                bActs = true;
                // A refusal message alone: the fixtures of the item's mode go on, so that an item whose
                // dialog needs a selection or a highlight opens it and its labels are looked at.
                AAfter.Messages = ABefore.Messages;
                bDone = !(AAfter == ABefore);
                if (bDone) break;
            }
            if (bDone || bActs) break;
        }
        if (!bActs) ANothing << AName;
    }
    EXPECT_TRUE(ANothing.isEmpty()) << "did nothing on any fixture: " << ANothing.join(u", "_qs).toStdString();
    // The walk reaches the dialogs, the tool windows and the side panels (67 kinds as written).
    EXPECT_GE(LabelsChecked.size(), 60u);
    EXPECT_TRUE(ClippedLabels.isEmpty()) << "labels not shown whole:\n" << ClippedLabels.join(u"\n"_qs).toStdString();
    // A character typed the moment a dialog opens lands in the field the dialog is for.
    EXPECT_GE(FocusChecked.size(), 25u);
    EXPECT_TRUE(FocusMissed.isEmpty()) << "typed into nothing:\n" << FocusMissed.join(u"\n"_qs).toStdString();
}

} // namespace MenuKeysAgreementTest_cpp
