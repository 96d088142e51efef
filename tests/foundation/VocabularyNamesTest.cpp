// The display names of durations and keys.

#include "Nbx4.Basic.Common.h"

#include <gtest/gtest.h>

namespace VocabularyNamesTest_cpp {

// The table is indexed by the enum value itself, so adding or moving a duration without its name
// shifts the names that follow.
TEST(VocabularyNames, DurationNamesFollowTheDurations)
{
    const struct
    {
        TNbx4Duration Duration;
        const char16_t *Name;
    } Cases[] = {
        {sdNone, u"无"},
        {sd64th, u"64分"},
        {sd16thDotDot, u"16分双附点"},
        {sd8thDotDotDot, u"8分三附点"},
        {sd4th, u"4分"},
        {sd2thDot, u"2分附点"},
        {sd1th, u"1分(全音符)"},
        {sd1thPlus1, u"4条増时线"},
        {sd1thPlus4, u"7条増时线"},
    };
    for (const auto &C : Cases) EXPECT_EQ(DurationNames[C.Duration], QString::fromUtf16(C.Name)) << int(C.Duration);
    // The table holds exactly one entry more than DurationGetCount() reports.
    EXPECT_EQ(int32_t(DurationNames.size()), DurationGetCount() + 1);
}

TEST(VocabularyNames, KeyNames)
{
    // This table has its own order, not that of the semitones: bB is entry 15 here but semitone 10
    // below.
    EXPECT_EQ(KeySignatureNames.front(), u"C");
    EXPECT_EQ(KeySignatureNames[9], u"bG");
    EXPECT_EQ(KeySignatureNames[15], u"bB");
    EXPECT_EQ(KeySignatureNames.back(), u"B");
    // By semitones above C, in the order of ToKey12.
    EXPECT_EQ(KeyNamesBySemitone[1], u"#C(bD)");
    EXPECT_EQ(KeyNamesBySemitone[7], u"G");
    EXPECT_EQ(KeyNamesBySemitone[10], u"#A(bB)");
    TrecNbx4KeySignature Key;
    Key.MainKey = 4; // G
    // MainKey 4 counts scale steps from C (C, D, E, F, G), which ToKey12 turns into 7 semitones.
    EXPECT_EQ(KeyNamesBySemitone[Key.ToKey12()], u"G");
}

} // namespace VocabularyNamesTest_cpp
