// Octave, accidental and duration of notes: only the changed part of a note's text is rewritten.

#include "Nbx4EditTestSupport.h"

namespace EditNoteTest_cpp {

using EditNoteTest = Nbx4EditTest;

TEST_F(EditNoteTest, OctaveAccidentalAndDurationRewriteOnlyTheirPart)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t Index;
        int Kind; // 0 octave up, 1 octave down, 2 set sharp, 3 set quarter, 4 set eighth
        const char16_t *Expected; // empty: refused
    };
    const Case Cases[] = {
        {u"5 6 | 1", 1, 0, u"5 6g | 1"},
        {u"5 {3}6_ | 1", 1, 1, u"5 {3d}6d_ | 1"},
        {u"5 {3ggg}6 | 1", 1, 0, u""}, // the grace pitch cannot go higher
        {u"5 0 | 1", 1, 0, u""}, // a rest has no octave
        {u"5 6_ | 1", 1, 2, u"5 #6_ | 1"},
        {u"5 [135] | 1", 1, 2, u""}, // no accidental on a chord
        {u"5 0 | 1", 1, 2, u""},
        {u"5 6-- | 1", 1, 3, u"5 6 | 1"}, // a quarter has no marks
        {u"5 0 | 1", 1, 4, u"5 0_ | 1"}, // a rest takes a duration
        {u"5 6 | 1", 1, 3, u""}, // already a quarter: nothing to change
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf16(C.Melody).toStdString() << " kind " << C.Kind);
        LoadMelody(QString::fromUtf16(C.Melody));
        TrecNbx4ABCTextReplaceItem Item;
        bool bOk = false;
        switch (C.Kind) {
        case 0: bOk = Buffer->CanChangeNote_Octave(C.Index, false, Item); break;
        case 1: bOk = Buffer->CanChangeNote_Octave(C.Index, true, Item); break;
        case 2: bOk = Buffer->CanChangeNote_SetAccidental(C.Index, ssSharp, Item); break;
        case 3: bOk = Buffer->CanChangeNote_SetDuration(C.Index, sd4th, Item); break;
        default: bOk = Buffer->CanChangeNote_SetDuration(C.Index, sd8th, Item); break;
        }
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(bOk, !Expected.isEmpty());
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(Melody(), Expected);
    }
}

TEST_F(EditNoteTest, ToggledAccidentalFollowsTheFirstNoteThatTakesOne)
{
    LoadMelody(u"0 #5 6 [13] b7"_qs);
    SetSelection(TRkRange::Create(0, 5));
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanChangeNote_ToggleAccidental_CaretOrSelection(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"0 b5 b6 [13] b7"_qs); // sharp goes to flat; the rest and the chord stay
}

TEST_F(EditNoteTest, GraceAndChordPitchesToggleAndAPitchGoesToTheSelection)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t Index;
        int Kind; // 0 grace pitch 3, 1 chord pitch 3, 2 pitch 2 (high octave)
        const char16_t *Expected; // empty: refused
    };
    const Case Cases[] = {
        {u"5 6_ | 1", 1, 0, u"5 {3}6_ | 1"},
        {u"5 {13}6 | 1", 1, 0, u"5 {1}6 | 1"}, // the last grace pitch sounds the same: it goes
        {u"5 {12345671}6 | 1", 1, 0, u""}, // eight grace pitches already
        {u"5 6_ | 1", 1, 1, u"5 [63]_ | 1"},
        {u"5 [136] | 1", 1, 1, u"5 [16] | 1"},
        {u"5 [1b4] | 1", 1, 1, u"5 1 | 1"}, // b4 sounds as 3; one pitch loses its brackets
        {u"5 3 | 1", 1, 1, u""}, // the only pitch stays
        {u"5 X | 1", 1, 1, u""}, // no chord on a drum note
        {u"5 (6) | 1", 1, 2, u"5 (2g) | 1"},
        {u"5 [13]-- | 1", 1, 2, u"5 2g-- | 1"},
        {u"5 | 1", 1, 2, u""}, // a barline has no pitch
    };
    TrecNbx4Pitch Three, High2;
    Three.Initialize_ToNormalPitch(TNbx4Digit(3), TNbx4Octave(0), ssNone);
    High2.Initialize_ToNormalPitch(TNbx4Digit(2), TNbx4Octave(1), ssNone);
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf16(C.Melody).toStdString() << " kind " << C.Kind);
        LoadMelody(QString::fromUtf16(C.Melody));
        TrecNbx4ABCTextReplaceItem Item;
        bool bOk = false;
        switch (C.Kind) {
        case 0: bOk = Buffer->CanChangeNote_AddOrRemoveGracePitch(C.Index, Three, Item); break;
        case 1: bOk = Buffer->CanChangeNote_AddOrRemoveChordPitch(C.Index, Three, Item); break;
        default: bOk = Buffer->CanChangeNote_Pitch(C.Index, High2, Item); break;
        }
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(bOk, !Expected.isEmpty());
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(Melody(), Expected);
    }

    // A selection: every note takes the pitch, the caret stands at the tail.
    LoadMelody(u"5 6 | 1 2"_qs);
    SetSelection(TRkRange::Create(1, 3));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanChangeNote_Pitch_Selection(High2, Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretEditPos(), 3);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"5 2g | 2g 2"_qs);
}

} // namespace EditNoteTest_cpp
