// Edits of a temporary voice's melody text, each a list of replacements of the text the voice was
// built from: drum conversion, underlines and tuplet brackets; then every edit as one table (the
// voice, the edit, the text after it), the Backspace/Delete table of the in-place cursor, dash
// spacing, and the refusal of every edit on a melody cut on reading.

#include "Nbx4.Symbol.AttachBranch.Data.h"

#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Symbol.Note.h"
#include "SymbolKindTestSupport.h"

#include <functional>

namespace AttachBranchEditTest_cpp {

namespace {

// Checks edits as text: an edit only proposes replacement items, Applied plays them onto the text
// Build was given, and the result is compared with the melody expected afterwards. Rec owns the
// data that Build hands out, so a pointer from one Build must not be used after the next. Items
// must likewise be applied while Voice still holds the text they were made from.
class AttachBranchEdit : public SymbolKindTest
{
protected:
    TrecNbx4SymbolAttachBranch Rec;
    // The text last given to Build. Item positions refer to this text, so it has to change
    // together with Rec.
    QString Voice;

    // Sets Voice and Rec from the same string, so that the items an edit returns fit the text
    // Applied starts from. The tests that go on to use the pointer at length check it for null
    // first.
    PNbx4AttachBranchData Build(const QString &AVoice)
    {
        Voice = AVoice;
        Rec.SetABCText_Voice(AVoice);
        return Rec.GetDataPtr(true);
    }
    // Works on a copy, so Voice keeps the original and several item lists made from one Build can
    // be tried in turn, each from the unedited text. A list that cannot be applied gives the
    // marker text instead of a melody.
    QString Applied(const TNbx4ABCTextReplaceItems &AItems) const
    {
        QString R = Voice;
        return ABC_Text_ApplyReplaceItems(R, AItems) ? R : QStringLiteral("<refused>");
    }
};

} // namespace

TEST_F(AttachBranchEdit, TupletBracketsOverTwoToTwentyNotes)
{
    TNbx4ABCTextReplaceItems Items;
    // Symbols are counted from 0 with barlines included: 0 is the 1, 1 the 2, 2 the 3, 3 the
    // barline and 4 the last note. Create2 takes both ends as part of the range, so Create2(0, 2)
    // covers three notes.
    PNbx4AttachBranchData D = Build(u"(1 2) 3 | 4"_qs);
    ASSERT_NE(D, nullptr);
    // Outside the arcs already on the notes, the number held in 2..20 (the note count when negative).
    ASSERT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 2), Items, -1));
    // The -1 asked for the note count, hence 3. The new bracket opens before the arc that starts
    // on the same note, because it ends later than that arc does.
    EXPECT_EQ(Applied(Items), u"{(3}(1 2) 3) | 4"_qs);
    // 25 is held down to 20. The range is exactly that of the existing arc here, and the bracket
    // still goes outside it, so both close after the 2.
    ASSERT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 1), Items, 25));
    EXPECT_EQ(Applied(Items), u"{(20}(1 2)) 3 | 4"_qs);
    ASSERT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 1), Items, 0));
    EXPECT_EQ(Applied(Items), u"{(2}(1 2)) 3 | 4"_qs);
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create2(2, 4), Items, 3)); // a barline inside
    // Items still held the bracket of the accepted call above, so this shows that a refusal
    // empties the list rather than leaving old items to be applied by mistake.
    EXPECT_TRUE(Items.empty());
    // With a start of 0, the second number of Create is the number of symbols covered, so this
    // range holds a single note, one short of the two a tuplet needs.
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create(0, 1), Items, 3));

    // One note more than the upper limit. The same data then refuses a range of 21 notes and
    // accepts one of 20, which pins the limit from both sides.
    D = Build(QStringLiteral("1 ").repeated(21).trimmed());
    ASSERT_NE(D, nullptr);
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create(0, 21), Items, 3));
    EXPECT_TRUE(D->CanAddTupletArc_Range(TRkRange::Create(0, 20), Items, 3));
}

TEST_F(AttachBranchEdit, UnderlinesSetOnEveryNoteDroppingDotsAndDashes)
{
    TNbx4ABCTextReplaceItems Items;
    const PNbx4AttachBranchData D = Build(u"1 2. | 3-- 4__"_qs);
    ASSERT_NE(D, nullptr);
    ASSERT_TRUE(D->CanSetUnderline_Range(TRkRange::Create2(0, 4), 1, Items));
    // One underline is the final state, not a step: the 4 goes from two underlines down to one,
    // while the 2 loses its dot and the 3 its dashes. The barline inside the range is passed over.
    EXPECT_EQ(Applied(Items), u"1_ 2_ | 3_ 4_"_qs);
    // D still describes the original text and Applied starts from it again, so this result does
    // not build on the underlines set just before.
    ASSERT_TRUE(D->CanSetUnderline_Range(TRkRange::Create2(0, 4), 0, Items));
    EXPECT_EQ(Applied(Items), u"1 2 | 3 4"_qs);
    EXPECT_FALSE(D->CanSetUnderline_Range(TRkRange::Create2(0, 0), 0, Items)); // a quarter stays one
    // The last symbol is number 4, so a range ending at 9 is refused as a whole instead of being
    // shortened to what exists.
    EXPECT_FALSE(D->CanSetUnderline_Range(TRkRange::Create2(3, 9), 1, Items));
}

// Note k takes pattern character k: "X"/"x" a drum digit, "0" a rest, " " and "/" unchanged, any
// other a drum note of that character; past the pattern's end, unchanged.
TEST_F(AttachBranchEdit, NotesConvertedToDrumsByAPattern)
{
    TNbx4ABCTextReplaceItems Items;
    const PNbx4AttachBranchData D = Build(u"1 #2 | 3g 4_ 5"_qs);
    ASSERT_NE(D, nullptr);
    // Pattern characters are matched to notes, not to symbols, so the barline uses none up: X goes
    // to the 1, x to the #2, the blank to the 3g, 0 to the 4_, and the 5 lies past the end.
    ASSERT_TRUE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(0, 5), u"Xx 0"_qs, Items));
    // The edited text is read into a second record because D belongs to Rec and is needed again
    // further down.
    TrecNbx4SymbolAttachBranch Rec2;
    Rec2.SetABCText_Voice(Applied(Items));
    const PNbx4AttachBranchData After = Rec2.GetDataPtr(true);
    ASSERT_NE(After, nullptr);
    ASSERT_EQ(After->Basic_GetCount(), 6);
    // Takes symbol indices, so the third note is at 3, after the barline at 2. The cast is
    // unchecked: index 2 must not be passed.
    const auto Pitch = [After](int32_t AIndex) {
        return static_cast<const TNbx4SymbolNote *>(After->Basic_GetSymbol(AIndex))->GetMainNotePitch();
    };
    EXPECT_TRUE(Pitch(0).IsDrum());
    EXPECT_FALSE(Pitch(0).IsCharDrum());
    EXPECT_TRUE(Pitch(1).IsDrum());
    EXPECT_EQ(Pitch(3).Digit, Digit3); // the blank leaves note 3 as it was
    EXPECT_EQ(Pitch(4).Digit, Digit0); // a rest, its duration kept
    EXPECT_EQ(After->Basic_GetSymbol(4)->GetDuration(), sd8th);
    EXPECT_EQ(Pitch(5).Digit, Digit5); // past the pattern
    // The pattern starts at the first note of the range, not of the voice, so its one character
    // falls on the 4_. The underline is kept, and the 5 is past the pattern.
    ASSERT_TRUE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(4, 5), u"鼓"_qs, Items));
    EXPECT_EQ(Applied(Items), u"1 #2 | 3g X鼓_ 5"_qs);
    // A pattern that changes no note is refused, whether it is empty or, as in the next call, made
    // up only of characters that mean unchanged.
    EXPECT_FALSE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(0, 5), QString(), Items));
    EXPECT_FALSE(D->CanConvertNoteToDrum_Range(TRkRange::Create2(0, 5), u"//  "_qs, Items));
}

// ---- Every edit as one table: the voice, the edit, the text after its items are applied -------------

namespace {

using TEditCall = std::function<bool(const TrecNbx4AttachBranchData &, TNbx4ABCTextReplaceItems &)>;

// An edit of one item as one of a list.
TEditCall One(std::function<bool(const TrecNbx4AttachBranchData &, TrecNbx4ABCTextReplaceItem &)> ACall)
{
    // The call is captured by value because the returned function outlives the parameter it was
    // made from.
    return [ACall](const TrecNbx4AttachBranchData &D, TNbx4ABCTextReplaceItems &AItems) {
        TrecNbx4ABCTextReplaceItem Item;
        // Cleared before the call, so a refused edit leaves an empty list, as the table test
        // requires.
        AItems.clear();
        const bool bOk = ACall(D, Item);
        if (bOk) AItems.push_back(Item);
        // The answer and the item must tell the same story: an accepted edit has to fill the item,
        // and a refused one has to leave it invalid. This is checked for each table row that goes
        // through here.
        EXPECT_EQ(bOk, !Item.IsInvalid()) << "an answer and its item disagree";
        return bOk;
    };
}

// The accidental comes before the octave here, while Initialize_ToNormalPitch takes the octave
// first. A plain digit needs one argument; PitchOf(Digit1, ssNone, 1) is the 1 an octave up.
TrecNbx4Pitch PitchOf(TNbx4Digit ADigit, TNbx4Accidental AAccidental = ssNone, TNbx4Octave AOctave = 0)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    return P;
}

// Rows are filled by position, so the order of these fields is the order of the values in the
// table.
struct TEditCase
{
    // Printed when a row fails, since all the rows share one test and the same check lines.
    const char *Name;
    QString Voice;
    TEditCall Call;
    QString Expected; // "<refused>" when the edit answers False
};

// The same text Applied gives for a list it cannot apply. It stands in the Expected column for an
// edit that answers false.
const QString Refused = QStringLiteral("<refused>");

std::vector<TEditCase> EditCases()
{
    using D = const TrecNbx4AttachBranchData &;
    using I = TrecNbx4ABCTextReplaceItem &;
    using L = TNbx4ABCTextReplaceItems &;
    // Eight different pitches, the most a chord or a grace group may hold. The rows that try a
    // ninth use a sharp 2, which is not among them: a pitch already present would be taken as one
    // to remove or, in a grace group, might be.
    const TNbx4PitchArray Eight {PitchOf(Digit1), PitchOf(Digit2), PitchOf(Digit3), PitchOf(Digit4), PitchOf(Digit5),
        PitchOf(Digit6), PitchOf(Digit7), PitchOf(Digit1, ssNone, 1)};
    // Both texts come from the writer, so these rows do not depend on how eight pitches are
    // spelled out by hand.
    const QString EightText = ABC_DataToText_Pitches(Eight);
    const QString EightGrace = ABC_DataToText_GracePitches(Eight);
    // Indices count symbols from 0 with barlines included, so in "1 | 2" the second note is 2.
    // Transposing moves by scale steps, not semitones: one step takes [13] to [24], and two steps
    // take 5 to 7. Graces move with their note, and if one of them cannot move, the whole edit is
    // refused. An options group is written only while something in it differs from the default:
    // unlocking {C:2.000} drops the group, but {C:2.000,None} becomes {C:0,None} because the hide
    // level remains.
    return {
        // Options and spacing
        {"hide level", u"1 2 3"_qs, One([](D d, I i) { return d.CanChangeHideLevel(1, shlAll, i); }), u"1 2{C:0,None} 3"_qs},
        {"hide level back to default drops the group", u"1 2{C:0,None} 3"_qs,
            One([](D d, I i) { return d.CanChangeHideLevel(1, shlNone, i); }), u"1 2 3"_qs},
        {"the first barline shown hides them all", u"1 | 2 |{C:0,None} 3 |"_qs,
            [](D d, L l) { return d.CanToggleAllBarlineHideLevel(l); }, u"1 |{C:0,None} 2 |{C:0,None} 3 |{C:0,None}"_qs},
        {"the first barline hidden shows them all", u"1 |{C:0,None} 2 | 3"_qs,
            [](D d, L l) { return d.CanToggleAllBarlineHideLevel(l); }, u"1 | 2 | 3"_qs},
        {"no barline to toggle", u"1 2"_qs, [](D d, L l) { return d.CanToggleAllBarlineHideLevel(l); }, Refused},
        {"a step below 0.01 gives 0.01", u"1 2"_qs,
            One([](D d, I i) { return d.CanChangeAWCoef(0, nicaAWCoef_Decrease_Large, 0.0f, i); }), u"1{C:0.010} 2"_qs},
        {"a delta below 0.01 gives 0.01", u"1 2"_qs,
            One([](D d, I i) { return d.CanChangeAWCoef(0, nicaAWCoef_Delta, -100.0f, i); }), u"1{C:0.010} 2"_qs},
        {"a set value", u"1 2"_qs, One([](D d, I i) { return d.CanChangeAWCoef(0, nicaAWCoef_SetToValue, 3.0f, i); }),
            u"1{C:3.000} 2"_qs},
        {"no action", u"1 2"_qs, One([](D d, I i) { return d.CanChangeAWCoef(0, nicaAWCoef_None, 3.0f, i); }), Refused},
        {"an unlock of otherwise default options drops the group", u"1{C:2.000} 2"_qs,
            One([](D d, I i) { return d.CanChangeAWCoef(0, nicaAWCoef_Unlock, 0.0f, i); }), u"1 2"_qs},
        {"an unlock keeps the hide level", u"1{C:2.000,None} 2"_qs,
            One([](D d, I i) { return d.CanUnlockAWCoef(0, i); }), u"1{C:0,None} 2"_qs},
        {"unlock all", u"1{C:2.000} 2 |{C:1.500}"_qs, [](D d, L l) { return d.CanUnlockAWCoef_All(l); }, u"1 2 |"_qs},
        {"zoom needs two symbols", u"1"_qs, [](D d, L l) { return d.CanZoomAWCoef_All(2.0f, l); }, Refused},
        {"a voice of one symbol has no width to adjust", u"1"_qs, [](D d, L l) { return d.CanAdjustAWCoef_All(5.0f, l); },
            Refused},
        // Notes
        {"a digit on a chord: one pitch, octave 0, the main accidental", u"[#3g5g]_"_qs,
            One([](D d, I i) { return d.CanChangeNote_Digit(0, Digit6, i); }), u"#6_"_qs},
        {"a digit on a barline", u"1 |"_qs, One([](D d, I i) { return d.CanChangeNote_Digit(1, Digit6, i); }), Refused},
        {"pitches", u"1_ 2"_qs,
            One([](D d, I i) { return d.CanChangeNote_Pitches(0, {PitchOf(Digit3), PitchOf(Digit5)}, i); }), u"[35]_ 2"_qs},
        {"right dot", u"1 2"_qs, One([](D d, I i) { return d.CanChangeNote_ToggleRightDot(0, i); }), u"1. 2"_qs},
        {"right line", u"1 2"_qs, One([](D d, I i) { return d.CanChangeNote_ToggleRightline(1, i); }), u"1 2-"_qs},
        {"underline", u"1 2"_qs, One([](D d, I i) { return d.CanChangeNote_ToggleUnderline(0, i); }), u"1_ 2"_qs},
        {"transpose a chord", u"[13] 2"_qs, One([](D d, I i) { return d.CanTranspose(0, 1, false, i); }), u"[24] 2"_qs},
        {"transpose a drum note", u"X 2"_qs, One([](D d, I i) { return d.CanTranspose(0, 1, false, i); }), Refused},
        {"transpose moves the grace pitches too", u"{13}5 2"_qs,
            One([](D d, I i) { return d.CanTranspose(0, 2, false, i); }), u"{35}7 2"_qs},
        {"transpose refuses a grace that cannot move", u"{7ggg}1 2"_qs,
            One([](D d, I i) { return d.CanTranspose(0, 1, false, i); }), Refused},
        {"transpose keeps a group between the graces and the pitch", u"{13}{DunYin}5 2"_qs,
            One([](D d, I i) { return d.CanTranspose(0, 2, false, i); }), u"{35}{DunYin}7 2"_qs},
        {"transpose a range skips what is not a note", u"1 | 2"_qs,
            [](D d, L l) { return d.CanTranspose_Range(TRkRange::Create(0, 3), 2, false, l); }, u"3 | 4"_qs},
        {"accidental steps", u"#1 2"_qs, One([](D d, I i) { return d.CanChangeNote_ToggleAccidental_FromEditPos(0, i); }),
            u"b1 2"_qs},
        {"no accidental on a chord", u"[13]"_qs,
            One([](D d, I i) { return d.CanChangeNote_ToggleAccidental_FromEditPos(0, i); }), Refused},
        {"octave down moves the grace pitches too", u"({1}2 3)"_qs,
            One([](D d, I i) { return d.CanChangeNote_Octave_FromEditPos(0, true, i); }), u"({1d}2d 3)"_qs},
        {"no octave for a rest", u"0 3"_qs, One([](D d, I i) { return d.CanChangeNote_Octave_FromEditPos(0, false, i); }),
            Refused},
        {"a sharp 1 removes a chord's flat 2", u"[b23]"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, PitchOf(Digit1, ssSharp), i); }),
            u"3"_qs},
        {"a note's only pitch stays", u"b2"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, PitchOf(Digit1, ssSharp), i); }),
            Refused},
        {"a new chord pitch is appended", u"1 2"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(1, PitchOf(Digit4), i); }),
            u"1 [24]"_qs},
        {"a ninth chord pitch", EightText,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveChordPitch_FromEditPos(0, PitchOf(Digit2, ssSharp), i); }),
            Refused},
        {"the last grace pitch equal is removed", u"{12}3"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, PitchOf(Digit2), i); }),
            u"{1}3"_qs},
        {"a grace pitch equal to an earlier one is appended", u"{12}3"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, PitchOf(Digit1), i); }),
            u"{121}3"_qs},
        {"the only grace pitch removed drops the group", u"{5}3"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, PitchOf(Digit5), i); }),
            u"3"_qs},
        {"a ninth grace pitch", EightGrace + u"3"_qs,
            One([](D d, I i) { return d.CanChangeNote_AddOrRemoveGracePitch_FromEditPos(0, PitchOf(Digit2, ssSharp), i); }),
            Refused},
        // Arcs
        {"an arc over a range", u"1 2 3 4"_qs, [](D d, L l) { return d.CanAddArc_Range(TRkRange::Create2(0, 2), l, false); },
            u"(1 2 3) 4"_qs},
        {"a longer arc opens outside the shorter one", u"(1 2) 3 4"_qs,
            [](D d, L l) { return d.CanAddArc_Range(TRkRange::Create2(0, 2), l, false); }, u"((1 2) 3) 4"_qs},
        {"a shorter arc opens inside the longer one", u"(1 2 3) 4"_qs,
            [](D d, L l) { return d.CanAddArc_Range(TRkRange::Create2(0, 1), l, true); }, u"({(2}1 2) 3) 4"_qs},
        {"a crossing arc", u"(1 2 3) 4"_qs, [](D d, L l) { return d.CanAddArc_Range(TRkRange::Create2(1, 3), l, false); },
            Refused},
        {"an arc ending on a barline", u"1 2 |"_qs,
            [](D d, L l) { return d.CanAddArc_Range(TRkRange::Create2(0, 2), l, false); }, Refused},
        {"a toggle removes an arc over exactly the range", u"(1 2) 3"_qs,
            [](D d, L l) { return d.CanToggleArc_Range(TRkRange::Create2(0, 1), false, l); }, u"1 2 3"_qs},
        {"a toggle adds one otherwise", u"(1 2) 3"_qs,
            [](D d, L l) { return d.CanToggleArc_Range(TRkRange::Create2(1, 2), false, l); }, u"(1 (2) 3)"_qs},
        {"an arc from a note to the next one it reaches", u"1 | 2"_qs, [](D d, L l) { return d.CanAddArc_From(0, l); },
            u"(1 | 2)"_qs},
        {"no arc from a note where one starts", u"(1 2) 3"_qs, [](D d, L l) { return d.CanAddArc_FromEditPos(0, l); },
            Refused},
        {"an arc extended to the next note", u"(1 2) | 3"_qs, [](D d, L l) { return d.CanExtendArc_FromEditPos(0, l); },
            u"(1 2 | 3)"_qs},
        {"an arc with nowhere to go", u"(1 2)"_qs, [](D d, L l) { return d.CanExtendArc_From(0, l); }, Refused},
        // Inserting, toggling and deleting symbols
        {"a note before a barline after a barline", u"1 | | 2"_qs,
            One([](D d, I i) {
                // Index 2 is the second barline of "1 | | 2", so the note lands between the two
                // barlines. Its eighth duration is what writes the underline in 3_.
                TrecNbx4MusicPureNote N;
                N.Initialize(PitchOf(Digit3), sd8th);
                return d.CanInsertSymbol_PureNote(2, &N, i);
            }),
            u"1 | 3_ | 2"_qs},
        {"a note before a note", u"1 | 2"_qs,
            One([](D d, I i) {
                // Before a note, the new text goes directly in front of it with no blank, giving
                // 32, which is two notes. A quarter adds no underline.
                TrecNbx4MusicPureNote N;
                N.Initialize(PitchOf(Digit3), sd4th);
                return d.CanInsertSymbol_PureNote(2, &N, i);
            }),
            u"1 | 32"_qs},
        {"a barline before a note goes at its start", u"(1 2) 3"_qs,
            One([](D d, I i) { return d.CanInsertSymbol_Barline(1, i); }), u"(1  | 2) 3"_qs},
        {"a barline after a note joins it", u"(1 2) | 3"_qs,
            One([](D d, I i) { return d.CanInsertSymbol_Barline(2, i); }), u"(1 2) |  | 3"_qs},
        {"a barline at the end", u"1 2"_qs, One([](D d, I i) { return d.CanInsertSymbol_Barline(9999, i); }), u"1 2 | "_qs},
        {"a marker at the start before a barline", u"| 1"_qs,
            One([](D d, I i) { return d.CanInsertSymbol_AccompMarker(0, false, i); }), u" (  | 1"_qs},
        {"a barline right before the cursor changes its style", u"1 | 2"_qs, One([](D d, I i) {
             // Reports which of the two things was done. The call also answers true for an
             // insertion, so the answer alone would not show that the barline was toggled.
             bool bToggled = false;
             // The call has to come first, since it sets the flag that is read after it. Had a
             // barline been inserted instead, this would answer false with a valid item, and the
             // check in One would fail as well.
             return d.CanInsertOrToggleBarline(2, i, bToggled) && bToggled;
         }),
            u"1 |: 2"_qs},
        {"repeat both toggles to normal", u"1 :|: 2"_qs, One([](D d, I i) { return d.CanToggleBarlineStyle(1, i); }),
            u"1 | 2"_qs},
        {"invisible toggles to normal", u"1 [|] 2"_qs, One([](D d, I i) { return d.CanToggleBarlineStyle(1, i); }),
            u"1 | 2"_qs},
        {"a toggle drops options and volta", u"1 :|{C:2.000}[1. 5"_qs,
            One([](D d, I i) { return d.CanToggleBarlineStyle(1, i); }), u"1 |] 5"_qs},
        {"a note has no barline style", u"1 2"_qs, One([](D d, I i) { return d.CanToggleBarlineStyle(0, i); }), Refused},
        {"a deleted note takes the other end of its arc", u"(1 2) 3"_qs,
            [](D d, L l) { return d.CanDeleteBasicSymbol(1, l); }, u"1  3"_qs},
        {"the last symbol left stays", u"1"_qs, [](D d, L l) { return d.CanDeleteBasicSymbol(0, l); }, Refused},
    };
}

} // namespace

TEST_F(AttachBranchEdit, EveryEditAsItsTextAfterward)
{
    // The row that decreases by a large step relies on this: the step is so wide that the result
    // is held at the floor, written as 0.010.
    Nbx4Globals().RuntimeOptions.AWGridCoef = 50.0f; // one grid step: 50 digit widths
    for (const TEditCase &C : EditCases()) {
        // Built anew for each row, which also sets Voice to the row's text before Applied uses it.
        const PNbx4AttachBranchData D = Build(C.Voice);
        ASSERT_NE(D, nullptr) << C.Name;
        TNbx4ABCTextReplaceItems Items;
        const bool bOk = C.Call(*D, Items);
        EXPECT_EQ(bOk ? Applied(Items) : Refused, C.Expected) << C.Name;
        if (!bOk) {
            // A caller may look at the list alone, so a refused edit must not leave part of its
            // replacements there.
            EXPECT_TRUE(Items.empty()) << C.Name;
        }
    }
}

// The cursor's table: Backspace deletes the symbol under the cursor (the last at the end, none at
// home), Delete the one after it (the first at home, none at the end).
TEST_F(AttachBranchEdit, BackspaceAndDeleteFromTheCursor)
{
    struct TCase
    {
        // Counts dashes as positions of their own, unlike a symbol index; -1 is home, before the
        // first symbol.
        int32_t EditPos;
        bool bBackspace;
        QString Expected;
        // The cursor in the positions of the edited text. Delete leaves it where it was. Backspace
        // moves it to the last position before the deleted symbol: from 4, removing the 3 gives 3,
        // the last dash of the 2; from 2, on a dash, the 2 goes with both its dashes and the
        // cursor lands on 0.
        int32_t NewEditPos;
    };
    // Edit positions of "1 2-- 3": 0 the 1, 1 the 2, 2 and 3 its dashes, 4 the 3 (the end).
    const TCase Cases[] = {
        {-1, true, Refused, -1},
        {-1, false, u" 2-- 3"_qs, -1},
        {4, false, Refused, 4},
        {4, true, u"1 2-- "_qs, 3},
        {2, true, u"1  3"_qs, 0},
        {0, false, u"1  3"_qs, 0},
        {3, false, u"1 2-- "_qs, 3},
    };
    for (const TCase &C : Cases) {
        const PNbx4AttachBranchData D = Build(u"1 2-- 3"_qs);
        // Three symbols and two dashes. The positions in the table hold only with this count, so a
        // change in how dashes are counted stops the test here.
        ASSERT_EQ(D->Basic_GetSymbolCount_WithRightline(), 5);
        TNbx4ABCTextReplaceItems Items;
        // A value that no row expects, so an accepted edit that forgot to set the cursor would be
        // noticed.
        int32_t NewEditPos = -99;
        const bool bOk = D->CanDeleteBasicSymbol_FromEditPos(C.EditPos, C.bBackspace, NewEditPos, Items);
        // Only the symbol's own text is cut. The blanks on both sides stay, which is why "1  3"
        // has two.
        EXPECT_EQ(bOk ? Applied(Items) : Refused, C.Expected) << C.EditPos << C.bBackspace;
        if (bOk) {
            EXPECT_EQ(NewEditPos, C.NewEditPos) << C.EditPos << C.bBackspace;
        }
    }
    int32_t NewEditPos = 0;
    TNbx4ABCTextReplaceItems Items;
    // Delete at home and Backspace at the end both point at the only symbol. Either would leave an
    // empty melody, so both are refused.
    EXPECT_FALSE(Build(u"1"_qs)->CanDeleteBasicSymbol_FromEditPos(-1, false, NewEditPos, Items));
    EXPECT_FALSE(Build(u"1"_qs)->CanDeleteBasicSymbol_FromEditPos(0, true, NewEditPos, Items));
}

// A dash's spacing never goes below one digit width, and the note's coefficient moves with it.
TEST_F(AttachBranchEdit, ADashsSpacingMovesTheNotesCoefficientAlike)
{
    // Set here as well, so that this test does not rely on another one having run before it. With
    // so wide a step, a single large decrease is enough to reach the lower limits.
    Nbx4Globals().RuntimeOptions.AWGridCoef = 50.0f;
    // (Each Build replaces the data, so what is read of one is read before the next.)
    PNbx4AttachBranchData D = Build(u"1-- 2"_qs);
    const auto *Note = static_cast<const TNbx4SymbolNote *>(D->Basic_GetSymbol(0));
    // The old spacing and coefficient are kept because the check below is on how far they move
    // together, not on fixed numbers.
    const float OldSpacing = Note->RightLineSpacingCoefArray()[0];
    const float OldCoef = Note->AWCoef();
    // The note has dashes 0 and 1, so this is the offset of the last one plus one digit width: the
    // smallest coefficient that still leaves room after it.
    const float PastLastDash = Note->GetRighlineOffsetCoefX(1) + 1.0f;
    TrecNbx4ABCTextReplaceItem OnDash, PastDashes, Item;
    // The second number is the symbol and the third the dash. Dash 0 changes that dash's spacing;
    // 2 is past both dashes and changes the note's coefficient instead. Both items are made from
    // the unedited text, so each has to be applied to that text on its own.
    ASSERT_TRUE(D->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 0, 0, 0.0f, OnDash));
    ASSERT_TRUE(D->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 0, 2, 0.0f, PastDashes));
    EXPECT_FALSE(D->CanAdjustRightlineSpacingCoef(nicaAWCoef_Decrease_Large, 1, 0, 0.0f, Item)); // no dashes

    TNbx4ABCTextReplaceItems Items {OnDash};
    // Applied finishes before Build starts, so it still reads the old Voice. After this line Voice
    // holds the edited text, and Note must no longer be used.
    D = Build(Applied(Items));
    const TrecNbx4SymbolControlOptions *Options = D->Basic_GetSymbol(0)->GetControlOptionsPtr();
    ASSERT_NE(Options, nullptr);
    EXPECT_FLOAT_EQ(Options->AWCoef.RightLineSpacingCoefArray[0], 1.0f);
    // The coefficient changes by the same amount as the spacing: a spacing going from 1.5 to 1
    // would lower it by 0.5. The tolerance is there because the value has been through the text,
    // which writes three decimals.
    EXPECT_NEAR(Options->AWCoef.AWCoef, OldCoef + (1.0f - OldSpacing), 1.0e-3f);
    // Past the last dash the coefficient stays a digit width beyond it.
    Build(u"1-- 2"_qs);
    // The Build just above puts Voice back to the text this item was made from. Without it the
    // item would be applied to the text already edited by OnDash.
    Items = {PastDashes};
    D = Build(Applied(Items));
    EXPECT_NEAR(D->Basic_GetSymbol(0)->GetControlOptionsPtr()->AWCoef.AWCoef, PastLastDash, 1.0e-3f);
}

// A melody cut on reading holds positions that are not the document's: every edit is refused.
TEST_F(AttachBranchEdit, AVoiceCutOnReadingRefusesEveryEdit)
{
    // 130 repeats of 8 characters make 1040 characters, which is too long to be read whole; the 10
    // repeats at the end of the test are not.
    const PNbx4AttachBranchData D = Build(u"(1 2) | "_qs.repeated(130));
    ASSERT_NE(D, nullptr);
    // Without the cut, the refusals below would prove nothing about it, so the test stops here if
    // the melody was read whole.
    ASSERT_TRUE(D->bABCText_Voice_Cut);
    // Enough symbols are left for the small indices used below to exist, so that a refusal comes
    // from the cut and not from an index out of range.
    ASSERT_GT(D->Basic_GetCount(), 10);
    TrecNbx4ABCTextReplaceItem Item;
    TNbx4ABCTextReplaceItems Items;
    int32_t NewEditPos = 0;
    bool bToggled = false;
    EXPECT_FALSE(D->CanChangeNote_Digit(0, Digit3, Item));
    EXPECT_FALSE(D->CanTranspose(0, 1, false, Item));
    EXPECT_FALSE(D->CanChangeNote_SetDuration(0, sd8th, Item));
    EXPECT_FALSE(D->CanChangeAWCoef(0, nicaAWCoef_SetToValue, 2.0f, Item));
    EXPECT_FALSE(D->CanChangeHideLevel(2, shlAll, Item));
    EXPECT_FALSE(D->CanToggleAllBarlineHideLevel(Items));
    // This range is exactly the arc over the first two notes, which a whole melody would let the
    // toggle remove.
    EXPECT_FALSE(D->CanToggleArc_Range(TRkRange::Create2(0, 1), false, Items));
    EXPECT_FALSE(D->CanAddTupletArc_Range(TRkRange::Create2(0, 1), Items, 2));
    // An index this far past the end means the end of the voice: the table accepts the same call
    // on "1 2", so the number is not what is refused here.
    EXPECT_FALSE(D->CanInsertSymbol_Barline(9999, Item));
    EXPECT_FALSE(D->CanInsertOrToggleBarline(3, Item, bToggled));
    EXPECT_FALSE(D->CanDeleteBasicSymbol(D->Basic_GetLast(), Items));
    EXPECT_FALSE(D->CanDeleteBasicSymbol_FromEditPos(-1, false, NewEditPos, Items));
    EXPECT_FALSE(D->CanUnlockAWCoef_All(Items));
    EXPECT_FALSE(D->CanSetUnderline_Range(TRkRange::Create(0, 2), 1, Items));
    // The same melody within the limit is editable.
    EXPECT_TRUE(Build(u"(1 2) | "_qs.repeated(10))->CanChangeNote_Digit(0, Digit3, Item));
}

} // namespace AttachBranchEditTest_cpp
