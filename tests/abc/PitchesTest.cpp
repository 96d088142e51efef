/*
 * Checks the pitch list functions by reading lists from score text, applying one operation and
 * comparing the result written back as plain text. Reader and plain writer thus take part in
 * nearly every check, so a fault in either shows up across the tests. Operations that change a
 * list work in place, which is why the tables read the list afresh before each one.
 */
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.Basic.Pitches.h"

#include <gtest/gtest.h>

namespace PitchesTest_cpp {

namespace {

// Pitch lists are written as the score text writes a chord, e.g. "[1#4b6d]".
TNbx4PitchArray L(const char *AText)
{
    return Pitches_FromABCText(QString::fromUtf8(AText));
}

QString T(const TNbx4PitchArray &APitches)
{
    return Pitches_ToABCText_Plain(APitches);
}

TEST(PitchesTest, ReadsOneNoteOrNothing)
{
    // Only the pitches survive reading: the group before a note and the marks after it are
    // dropped, and text without a note gives an empty list.
    EXPECT_EQ(T(L("5")), "5");
    EXPECT_EQ(T(L("[13g5]_.")), "13g5");
    EXPECT_EQ(T(L("{2}#4d")), "#4d");
    EXPECT_TRUE(L("").empty());
    EXPECT_TRUE(L("|").empty());
}

TEST(PitchesTest, CompareCleanAndSortBySound)
{
    struct Row
    {
        const char *list;
        // Of two equal sounds the earlier one goes, so "131" leaves "31".
        const char *afterRemove;
        bool removed;
        const char *sorted;
        // Not simply the sorted text backwards: equal sounds keep their original order in both
        // directions.
        const char *sortedReverse;
    };
    const Row rows[] = {
        {"[131]", "31", true, "113", "311"},
        {"[13]", "13", false, "13", "31"},
        {"[#4b51g]", "b51g", true, "#4b51g", "1g#4b5"}, // #4 and b5 are one sound; the first stays first
        {"[b5#41]", "#41", true, "1b5#4", "b5#41"},
        {"[7d1]", "7d1", false, "7d1", "17d"},
    };
    for (const Row &R : rows) {
        SCOPED_TRACE(R.list);
        TNbx4PitchArray A = L(R.list);
        EXPECT_EQ(Pitches_RemoveDuplicates(A), R.removed);
        EXPECT_EQ(T(A), R.afterRemove);
        A = L(R.list);
        Pitches_Sort(A);
        EXPECT_EQ(T(A), R.sorted);
        A = L(R.list);
        Pitches_Sort(A, true);
        EXPECT_EQ(T(A), R.sortedReverse);
    }

    EXPECT_EQ(Pitches_IndexOf(L("[1#46]"), L("b5").front()), 1);
    EXPECT_EQ(Pitches_IndexOf(L("[1#46]"), L("2").front()), -1);
    // Gives the index of the earlier of the two equal pitches.
    EXPECT_EQ(Pitches_FindDuplicate(L("[1231]")), 0);
    EXPECT_EQ(Pitches_FindDuplicate(L("[123]")), -1);
    EXPECT_TRUE(Pitches_SameWith(L("[1#4]"), L("[1b5]")));
    // Order counts, although #4 and b5 are the same sound.
    EXPECT_FALSE(Pitches_SameWith(L("[1#4]"), L("[b51]")));
    EXPECT_FALSE(Pitches_SameWith(L("[1#4]"), L("[1#45]")));
    // Two empty lists do not count as the same.
    EXPECT_FALSE(Pitches_SameWith({}, {}));
    EXPECT_TRUE(Pitches_IsSingle(L("3")));
    EXPECT_FALSE(Pitches_IsSingle(L("[33]")));
    EXPECT_TRUE(Pitches_WithSharp3Sharp7Flat1Flat4(L("[1#3]")));
    EXPECT_FALSE(Pitches_WithSharp3Sharp7Flat1Flat4(L("[#1b3]")));
}

TEST(PitchesTest, OctaveShiftsOnlyWhenEveryPitchCan)
{
    // When a shift is refused the list stays untouched: in "1gg1ggg" the second pitch cannot rise,
    // so the first does not either.
    struct Row
    {
        const char *list;
        bool up;
        const char *afterUp;
        bool down;
        const char *afterDown;
    };
    const Row rows[] = {
        {"[1gg1ggg]", false, "1gg1ggg", true, "1g1gg"},
        {"[1dd3]", true, "1d3g", true, "1ddd3d"},
        {"[1ddd3]", true, "1dd3g", false, "1ddd3"},
        {"[]", false, "", false, ""},
    };
    for (const Row &R : rows) {
        SCOPED_TRACE(R.list);
        TNbx4PitchArray A = L(R.list);
        EXPECT_EQ(Pitches_CanOctaveUp(A), R.up);
        EXPECT_EQ(Pitches_OctaveUp(A), R.up);
        EXPECT_EQ(T(A), R.afterUp);
        A = L(R.list);
        EXPECT_EQ(Pitches_CanOctaveDown(A), R.down);
        EXPECT_EQ(Pitches_OctaveDown(A), R.down);
        EXPECT_EQ(T(A), R.afterDown);
    }
}

TEST(PitchesTest, Writers)
{
    EXPECT_EQ(Pitches_ToABCText(L("5")), "5");
    EXPECT_EQ(Pitches_ToABCText(L("[135]")), "[135]");
    EXPECT_EQ(Pitches_ToABCText({}), "[]");
    EXPECT_EQ(Pitches_ToABCText_Braces(L("[1b3g]")), "{1b3g}");
    EXPECT_EQ(Pitches_ToABCText_Braces({}), "{}");
    EXPECT_EQ(Pitches_ToABCText_WithAWCoef(L("[13]"), 1.5f), "1{C:1.500}3{C:1.500}");

    TNbx4PitchArray A = L("[10]");
    A.push_back(TrecNbx4Pitch {});
    A.back().SetToInvalid();
    // Pitch 0 and the invalid pitch both give 0, without the 2 being added, and keep their places
    // in the result.
    EXPECT_EQ(Pitches_ToMidiNotes(A, 2), (std::vector<uint8_t> {62, 0, 0}));
}

} // namespace

} // namespace PitchesTest_cpp
