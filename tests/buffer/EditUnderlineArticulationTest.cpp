// Underlines, articulations, hide levels and control options of notes, each as a melody before,
// the call on a caret, selection, highlight or range, and the melody after (or a refusal).

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.Common.h"

namespace EditUnderlineArticulationTest_cpp {

namespace {

class EditUnderlineArticulationTest : public Nbx4EditTest
{
protected:
    // Applies the items and answers the melody after; "refused" when the call gave none.
    QString After(bool bDone, const TNbx4ABCTextReplaceItems &AItems)
    {
        if (!bDone) return AItems.empty() ? u"refused"_qs : u"refused with items"_qs;
        if (!Apply(AItems)) return u"unsound items"_qs;
        return Melody();
    }
    QString After(bool bDone, const TrecNbx4ABCTextReplaceItem &AItem)
    {
        if (!bDone) return AItem.IsInvalid() ? u"refused"_qs : u"refused with an item"_qs;
        return After(true, TNbx4ABCTextReplaceItems {AItem});
    }
    // The attach index of the first articulation of the note at ABasicIndex.
    int32_t ArticulationOf(int32_t ABasicIndex) const
    {
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attach_IsArticulation(i) && Buffer->Attach_GetBasicIndex(i) == ABasicIndex) return i;
        return -1;
    }
};

TEST_F(EditUnderlineArticulationTest, UnderlinesToggleFromTheNotesSharedDuration)
{
    struct Case
    {
        QString Before;
        TRkRange Range;
        QString Expected;
    };
    const Case Cases[] = {
        {u"5_ 6_ 7"_qs, TRkRange::Create(0, 2), u"5__ 6__ 7"_qs},
        // Durations differ: quarters.
        {u"5_ 6 7"_qs, TRkRange::Create(0, 2), u"5 6 7"_qs},
        // A barline among them: the notes before it decide, and every note of the range follows.
        {u"5_ 6_ | 1_"_qs, TRkRange::Create(0, 4), u"5__ 6__ | 1__"_qs},
        // A barline first: quarters.
        {u"5_ | 6_ 1_"_qs, TRkRange::Create(1, 3), u"5_ | 6 1"_qs},
        // A dotted note or a 64th starts again from a quarter.
        {u"5_. 6_."_qs, TRkRange::Create(0, 2), u"5 6"_qs},
        {u"5____ 6____"_qs, TRkRange::Create(0, 2), u"5 6"_qs},
        {u"5 6"_qs, TRkRange::Create(0, 2), u"5_ 6_"_qs},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Before.toStdString());
        LoadMelody(C.Before);
        SetSelection(C.Range);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        const bool bDone = Buffer->CanToggleUnderline_Selection(Items, NewSelection);
        if (bDone) {
            EXPECT_EQ(NewSelection.GetBasicIndexRange(), Buffer->Selection_Get().GetBasicIndexRange());
        }
        EXPECT_EQ(After(bDone, Items), C.Expected);
    }
    // No selection: nothing to toggle.
    LoadMelody(u"5_ 6_"_qs);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    EXPECT_FALSE(Buffer->CanToggleUnderline_Selection(Items, NewSelection));
    EXPECT_TRUE(Items.empty());

    TNbx4Duration D = sdNone;
    LoadMelody(u"5_ 6_ | 1_"_qs);
    EXPECT_FALSE(Buffer->_AllIsNoteAndSameDuration(TRkRange::Create(0, 4), D));
    EXPECT_EQ(D, sd8th);
    EXPECT_TRUE(Buffer->_AllIsNoteAndSameDuration(TRkRange::Create(0, 2), D));
    EXPECT_EQ(D, sd8th);
    EXPECT_FALSE(Buffer->_AllIsNoteAndSameDuration(TRkRange::Create(2, 2), D));
    EXPECT_EQ(D, sdNone);
}

TEST_F(EditUnderlineArticulationTest, UnderlinesAreSetByCountWithoutDots)
{
    struct Case
    {
        QString Before;
        int32_t Count;
        bool bSelect;
        QString Expected;
    };
    const Case Cases[] = {
        {u"5_. 6"_qs, 2, false, u"5__ 6"_qs},
        {u"5_. 6 | 7"_qs, 1, true, u"5_ 6_ | 7"_qs},
        {u"5__ 6"_qs, 0, false, u"5 6"_qs},
        {u"5 6"_qs, 4, false, u"5____ 6"_qs},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Before.toStdString());
        LoadMelody(C.Before);
        if (C.bSelect)
            SetSelection(TRkRange::Create(0, 3));
        else
            SetCaret(0, false);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        const bool bDone = Buffer->CanSetUnderline_CaretOrSelection(C.Count, Items, NewSelection);
        if (bDone) {
            EXPECT_TRUE(NewSelection.IsEmpty());
        }
        EXPECT_EQ(After(bDone, Items), C.Expected);
    }
}

TEST_F(EditUnderlineArticulationTest, HideLevelAndConnectTypeRewriteTheControlOptions)
{
    LoadMelody(u"5_ 6_ | 1_"_qs);
    TrecNbx4SymbolControlOptions Hidden;
    Hidden.SetHideLevel(shlAll);
    ASSERT_TRUE(Hidden.ToABCText().startsWith(u"{C:"_qs));
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_EQ(After(Buffer->CanChangeHideLevel(0, shlAll, Item), Item), u"5_"_qs + Hidden.ToABCText() + u" 6_ | 1_"_qs);
    // Back to none: the suffix goes.
    EXPECT_EQ(After(Buffer->CanChangeHideLevel(0, shlNone, Item), Item), u"5_ 6_ | 1_"_qs);
    // Over a range: a barline carries options too.
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanChangeHideLevel_Range(TRkRange::Create(1, 2), shlAll, Items));
    EXPECT_EQ(Items.size(), 2u);
    // Already none: nothing to write.
    EXPECT_FALSE(Buffer->CanChangeHideLevel(0, shlNone, Item));

    // The connect toggle: an eighth joined to the next is cut off from it, and joined again; the
    // note before the barline and the last note refuse.
    TrecNbx4SymbolControlOptions Unconnected;
    Unconnected.UnderlineConnectType = ulctAlwaysUnconnect;
    TrecNbx4SymbolControlOptions Connected;
    Connected.UnderlineConnectType = ulctAlwaysConnect;
    LoadMelody(u"5_ 6_ | 1_"_qs);
    EXPECT_EQ(After(Buffer->CanToggleUnderlineConnectType(0, Item), Item), u"5_"_qs + Unconnected.ToABCText() + u" 6_ | 1_"_qs);
    LoadMelody(u"5_"_qs + Connected.ToABCText() + u" 6_ | 1_"_qs);
    EXPECT_EQ(After(Buffer->CanToggleUnderlineConnectType(0, Item), Item), u"5_"_qs + Unconnected.ToABCText() + u" 6_ | 1_"_qs);
    EXPECT_EQ(After(Buffer->CanToggleUnderlineConnectType(0, Item), Item), u"5_"_qs + Connected.ToABCText() + u" 6_ | 1_"_qs);
    EXPECT_FALSE(Buffer->CanToggleUnderlineConnectType(1, Item));
    EXPECT_FALSE(Buffer->CanToggleUnderlineConnectType(3, Item));
    EXPECT_TRUE(Item.IsInvalid());
    SetCaret(3, true);
    EXPECT_FALSE(Buffer->CanToggleUnderlineConnectType_Caret(Item));
    // From the caret the same: cut off, then joined again.
    LoadMelody(u"5_ 6_ | 1_"_qs);
    SetCaret(0, true);
    EXPECT_EQ(After(Buffer->CanToggleUnderlineConnectType_Caret(Item), Item), u"5_"_qs + Unconnected.ToABCText() + u" 6_ | 1_"_qs);
    SetCaret(0, true);
    EXPECT_EQ(After(Buffer->CanToggleUnderlineConnectType_Caret(Item), Item), u"5_"_qs + Connected.ToABCText() + u" 6_ | 1_"_qs);
    // A quarter has no underline to join.
    LoadMelody(u"5 6_"_qs);
    EXPECT_FALSE(Buffer->CanToggleUnderlineConnectType(0, Item));
}

TEST_F(EditUnderlineArticulationTest, ArticulationsAreAddedChangedAndRemoved)
{
    TrecNbx4ABCTextReplaceItem Item;
    TNbx4ABCTextReplaceItems Items;

    // Added to a selection; present ones go again with remove-duplicate.
    LoadMelody(u"{DunYin}5 6 | 7"_qs);
    SetSelection(TRkRange::Create(0, 4));
    EXPECT_EQ(After(Buffer->CanAddArticulation_CaretOrSelection(mfsaDunYin, Items, true), Items), u"5 {DunYin}6 | {DunYin}7"_qs);
    LoadMelody(u"{DunYin}5 6"_qs);
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_EQ(After(Buffer->CanAddArticulation_CaretOrSelection(mfsaDunYin, Items, false), Items), u"{DunYin}5 {DunYin}6"_qs);
    LoadMelody(u"{DunYin}5 6"_qs);
    EXPECT_EQ(After(Buffer->CanAddArticulation_Range(TRkRange::Create(0, 2), mfsaZhongYin, Items, false), Items),
        u"{DunYin,ZhongYin}5 {ZhongYin}6"_qs);

    // The caret and highlight forms refuse a present one.
    LoadMelody(u"{DunYin}5 6"_qs);
    SetCaret(0, false);
    EXPECT_FALSE(Buffer->CanAddArticulation_Caret(mfsaDunYin, Item));
    EXPECT_EQ(After(Buffer->CanAddArticulation_Caret(mfsaBoYin, Item), Item), u"{DunYin,BoYin}5 6"_qs);
    TrecNbx4Highlight H;
    H.InitializeToBasic(0);
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanAddArticulation_Highlight(mfsaBoYin, Item));
    EXPECT_FALSE(Buffer->CanAddArticulation_Caret(mfsaYanYin, Item)); // a highlight is in the way
    EXPECT_EQ(After(Buffer->CanAddArticulation_Highlight(mfsaYanYin, Item), Item), u"{DunYin,BoYin,YanYin}5 6"_qs);

    // A highlighted articulation is changed or removed; the last one takes its braces with it.
    LoadMelody(u"{DunYin,ZhongYin}5 6"_qs);
    H.InitializeToAttach(ArticulationOf(0) + 1);
    ASSERT_TRUE(Buffer->Attach_IsArticulation(H.AttachIndex));
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanChangeOrRemoveArticulation_Highlight(setAdd, mfsaBoYin, Item));
    EXPECT_EQ(After(Buffer->CanChangeOrRemoveArticulation_Highlight(setChange, mfsaBoYin, Item), Item),
        u"{DunYin,BoYin}5 6"_qs);
    LoadMelody(u"{DunYin}5 6"_qs);
    H.InitializeToAttach(ArticulationOf(0));
    SetHighlight(H);
    EXPECT_EQ(After(Buffer->CanChangeOrRemoveArticulation_Highlight(setRemove, mfsaDunYin, Item), Item), u"5 6"_qs);
    // A highlighted note is no articulation.
    H.InitializeToBasic(1);
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanChangeOrRemoveArticulation_Highlight(setRemove, mfsaDunYin, Item));
    // Not on a barline.
    LoadMelody(u"5 | 6"_qs);
    EXPECT_FALSE(Buffer->CanEditArticulation(setAdd, 1, -1, mfsaDunYin, Item, true));
}

TEST_F(EditUnderlineArticulationTest, TheArticulationToggleRunsItsCycle)
{
    const QStringList Cycle = {u"5"_qs, u"{BoYin}5"_qs, u"{ZhongYin}5"_qs, u"{DunYin}5"_qs, u"{BaoChiYin}5"_qs,
        u"{YanYin}5"_qs, u"{ChanYin}5"_qs, u"5"_qs};
    LoadMelody(Cycle.front() + u" 6"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    for (int32_t i = 1; i < Cycle.size(); ++i) {
        SetCaret(0, false);
        EXPECT_EQ(After(Buffer->CanChangeNote_ToggleArticulation_Caret(Item), Item), Cycle[i] + u" 6"_qs) << i;
    }
    struct Case
    {
        QString Before, Expected;
    };
    const Case Cases[] = {
        {u"{DunYin2}5"_qs, u"5"_qs},
        {u"{BoYin2}5"_qs, u"5"_qs},
        {u"{DunYin,BoYin}5"_qs, u"refused"_qs},
        {u"|"_qs, u"refused"_qs},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Before.toStdString());
        LoadMelody(C.Before);
        EXPECT_EQ(After(Buffer->CanChangeNote_ToggleArticulation(0, Item), Item), C.Expected);
    }
    // Not while symbols are selected.
    LoadMelody(u"5 6"_qs);
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_FALSE(Buffer->CanChangeNote_ToggleArticulation(0, Item));
}

} // namespace

} // namespace EditUnderlineArticulationTest_cpp
