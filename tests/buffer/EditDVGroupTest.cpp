// Rhythm patterns as text edits: the notes of a beat stepped through the often-used patterns of the
// catalogue or set to a chosen pattern, by rewriting their duration marks only.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.DVGroup.h"

namespace EditDVGroupTest_cpp {

namespace {

class EditDVGroupTest : public Nbx4EditTest
{
protected:
    void Typed(int32_t ACount) { Fakes.MainWindow.NoteCountTypedInRow = ACount; }
    // The toggle key at the caret standing right of a symbol; the melody after it, or "" when refused.
    QString ToggleAtCaret(int32_t ACaret, bool *AbBarline = nullptr)
    {
        SetCaret(ACaret, true);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        bool bBarline = true;
        const bool bOk = Buffer->CanToggleDVGroup_Caret(Items, NewSelection, bBarline);
        if (AbBarline) *AbBarline = bBarline;
        if (!bOk) {
            EXPECT_TRUE(Items.empty());
            EXPECT_FALSE(bBarline);
            return QString();
        }
        EXPECT_TRUE(Apply(Items));
        if (bBarline) Buffer->InternalStatus.Selection = NewSelection;
        return Melody();
    }
    // The first pattern of the catalogue for a beat unit and note count.
    static TrecNbx4DVGroupItem PatternOf(TNbx4UCDV AUCDV, int32_t ANoteCount)
    {
        std::vector<int32_t> Indexes;
        int32_t Often = 0;
        Nbx4Globals().DVGroupItems().FindItems(AUCDV, ANoteCount, Indexes, Often);
        return Indexes.empty() ? TrecNbx4DVGroupItem() : Nbx4Globals().DVGroupItems().GetItem(Indexes.front());
    }
};

} // namespace

// Typed pitches step through the often-used patterns of their beat, by the meter: a quarter beat in
// 2/4 and 4/4, a dotted-quarter beat in 6/8.
TEST_F(EditDVGroupTest, TheToggleKeyStepsTheTypedNotesThroughTheOftenUsedPatterns)
{
    const struct
    {
        const char16_t *Melody;
        int32_t Caret;
        int32_t Typed;
        const char16_t *Expected; // empty: refused
    } Cases[] = {
        {u"2/4 1_ 2_", 2, 2, u"2/4 1_. 2__"}, // two eighths: the next two-note pattern
        {u"2/4 1_. 2__", 2, 0, u"2/4 1. 2_"}, // a pattern filling the 2/4 measure
        {u"1 2", 1, 2, u"1_ 2_"}, // plain quarters typed: the first pattern
        {u"3 | 1 2", 3, 2, u"3 | 1_ 2_"},
        {u"6/8 1 2", 2, 2, u"6/8 1 2_"},
        {u"1 2__ 3__", 2, 2, u""}, // two sixteenths fill no beat, and are no quarters typed
        {u"1 2", 1, 1, u""}, // one note typed is no pattern
        {u"1 |", 1, 1, u""}, // left of the caret stands a barline
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        Typed(C.Typed);
        EXPECT_EQ(ToggleAtCaret(C.Caret), QString::fromUtf16(C.Expected));
    }
    // Stepping on returns to where it began.
    LoadMelody(u"1_ 2_"_qs);
    Typed(0);
    QStringList Seen;
    for (int32_t I = 0; I < 8; ++I) {
        const QString M = ToggleAtCaret(1);
        ASSERT_FALSE(M.isEmpty());
        Seen << M;
        if (M == u"1_ 2_"_qs) break;
    }
    EXPECT_EQ(Seen.last(), u"1_ 2_"_qs) << Seen.join(u" / ").toStdString();
    EXPECT_GE(Seen.size(), 2);
}

// Right after a note that completes its measure, with automatic barlines on, the key puts the
// barline in instead: for the first note typed, or without a count for a note lengthened by dashes.
TEST_F(EditDVGroupTest, ANoteCompletingTheMeasureGetsItsBarlineFirst)
{
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = true;
    const struct
    {
        const char16_t *Melody;
        int32_t Caret;
        int32_t Typed;
        bool bBarline;
    } Cases[] = {
        {u"1 2 3 4", 3, 1, true},
        {u"1 2--", 1, 0, true},
        {u"1 2 3 4", 3, 2, false}, // notes typed in a row: regrouped
        {u"1 2 3 4", 3, 0, false}, // no count and no dashes: nothing to regroup either
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString() + " typed " + std::to_string(C.Typed));
        LoadMelody(QString::fromUtf16(C.Melody));
        Typed(C.Typed);
        bool bBarline = !C.bBarline;
        const QString M = ToggleAtCaret(C.Caret, &bBarline);
        EXPECT_EQ(bBarline, C.bBarline);
        if (C.bBarline) {
            // The caret stands right of the new barline, right after the note.
            const int32_t Left = Buffer->Selection_Get().GetCaretLeftPos();
            EXPECT_TRUE(Buffer->Basic_IsBarline(Left)) << Text().toStdString();
            EXPECT_TRUE(Buffer->Basic_IsNote(Left - 1));
        }
    }
    // Off, the same note is regrouped.
    Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
    LoadMelody(u"1 2 3 4"_qs);
    Typed(2);
    EXPECT_EQ(ToggleAtCaret(3), u"1 2 3_ 4_"_qs);
}

TEST_F(EditDVGroupTest, SelectedNotesAndChosenPatterns)
{
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;

    // The selection toggle takes a run off the beat, but no barline.
    LoadMelody(u"1_ 2_ 3_ 4_ | 5_ 6_"_qs);
    SetSelection(TRkRange::Create2(1, 2));
    ASSERT_TRUE(Buffer->CanToggleDVGroup_Selection(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1_ 2_. 3__ 4_ | 5_ 6_"_qs);
    SetSelection(TRkRange::Create2(3, 5));
    EXPECT_FALSE(Buffer->CanToggleDVGroup_Selection(Items));
    EXPECT_TRUE(Items.empty());
    SetCaret(1, true);
    EXPECT_FALSE(Buffer->CanToggleDVGroup_Selection(Items));

    // A chosen pattern needs as many notes as it has; the selection collapses to its tail.
    const TrecNbx4DVGroupItem Three = PatternOf(dvgiuc4th, 3);
    const TrecNbx4DVGroupItem Two = PatternOf(dvgiuc4th, 2);
    ASSERT_EQ(Three.GetNoteCount(), 3);
    ASSERT_EQ(Two.GetNoteCount(), 2);
    LoadMelody(u"1 2 3 4"_qs);
    SetSelection(TRkRange::Create2(0, 1));
    EXPECT_FALSE(Buffer->CanSetDVGroup_CaretOrSelection(Three, Items, NewSelection));
    EXPECT_TRUE(Items.empty());
    ASSERT_TRUE(Buffer->CanSetDVGroup_CaretOrSelection(Two, Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretLeftPos(), 1);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1_ 2_ 3 4"_qs);

    // Without a selection: the notes typed before the caret.
    LoadMelody(u"1 2 3 4"_qs);
    Typed(3);
    SetCaret(3, true);
    ASSERT_TRUE(Buffer->CanSetDVGroup_CaretOrSelection(Three, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    const TNbx4DurationArray D = Three.ToDurationArray();
    EXPECT_EQ(Melody(), u"1 2"_qs + DurationToABCText(D[0]) + u" 3"_qs + DurationToABCText(D[1]) + u" 4"_qs
            + DurationToABCText(D[2]));

    // The base directly: a set pattern must match the range, and the range must be notes.
    LoadMelody(u"1 2 | 3"_qs);
    EXPECT_FALSE(Buffer->CanToggleOrSetDVGroup_Range(TRkRange::Create2(0, 1), true, true, true, Three, Items));
    EXPECT_FALSE(Buffer->CanToggleOrSetDVGroup_Range(TRkRange::Create2(1, 3), false, true, true, Two, Items));
    EXPECT_TRUE(Buffer->CanToggleOrSetDVGroup_Range(TRkRange::Create2(0, 1), false, true, true, Two, Items));
}

} // namespace EditDVGroupTest_cpp
