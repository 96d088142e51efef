// The rhythm-pattern catalogue: reading pattern strings, the built-in catalogue in both toggle
// orders, the lookups and the toggle through the patterns of a note count.

#include "Nbx4.DVGroup.h"
#include "Nbx4.Exception.h"

#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace DVGroupTest_cpp {

namespace {

// "1/16 3 1": the counting unit and the note lengths, as the pattern lists write them.
QString Describe(const TrecNbx4DVGroupItem &AItem)
{
    // The enumerator value of MinDV indexes this table, so the three units must stay in this
    // order. Beat unit, tuplet flag and priority are left out of the text, which means patterns of
    // different beat units can share one description.
    static const char *const Units[] = {"1/8", "1/16", "1/32"};
    QString S = QString::fromLatin1(Units[AItem.MinDV]);
    for (const int32_t V : AItem.Data) S += u' ' + QString::number(V);
    return S;
}

// Keeps the order of the indexes, so that a comparison with a list of texts also checks the
// sorting done by FindItems.
QStringList Describe(const TNbx4DVGroupItems &C, const std::vector<int32_t> &AIndexes)
{
    QStringList R;
    for (const int32_t i : AIndexes) R << Describe(C.GetItem(i));
    return R;
}

// The index of the pattern of a beat unit with that description; -1 when none.
int32_t Find(const TNbx4DVGroupItems &C, TNbx4UCDV AUCDV, const QString &APattern)
{
    // The beat unit has to match as well as the text: "1/16 3 1" exists both for dvgiuc8th and for
    // dvgiuc4th, and the text alone would return whichever stands first.
    for (int32_t i = 0; i < C.GetItemsCount_All(); ++i)
        if (C.GetItem(i).UCDV == AUCDV && Describe(C.GetItem(i)) == APattern) return i;
    return -1;
}

// The state that a failed FromString leaves behind and that GetItem returns for an index outside
// the catalogue. It has no notes and IsValid is false, which is how a caller can tell it from a
// real pattern.
void ExpectDefaultItem(const TrecNbx4DVGroupItem &AItem)
{
    EXPECT_EQ(AItem.UCDV, dvgiuc4th);
    EXPECT_EQ(AItem.MinDV, dvgiut16th);
    EXPECT_FALSE(AItem.bTuplet);
    EXPECT_EQ(AItem.Priority, 10);
    EXPECT_TRUE(AItem.Data.empty());
    EXPECT_FALSE(AItem.IsValid());
}

} // namespace

// ---- Pattern strings -----------------------------------------------------------------------------------

TEST(DVGroupItemTest, ReadsAPatternString)
{
    TrecNbx4DVGroupItem Item;
    // The fields are beat unit, number of notes, counting unit, tuplet flag and priority, followed
    // by one length for each note in counting units.
    ASSERT_TRUE(Item.FromString(QStringLiteral("4thDot,1Notes,1/8,TupletNo,Prt0,3")));
    EXPECT_EQ(Item.UCDV, dvgiuc4thDot);
    EXPECT_EQ(Item.MinDV, dvgiut8th);
    EXPECT_EQ(Item.Priority, 0);
    EXPECT_EQ(Item.Data, std::vector<int32_t> {3});
    // Lengths are measured in quarters: three eighths are 3 x 0.5 = 1.5, which is the single note
    // value sd4thDot.
    EXPECT_FLOAT_EQ(Item.GetDV_TotalDV(), 1.5f);
    EXPECT_EQ(Item.ToDurationArray(), TNbx4DurationArray {sd4thDot});

    // Keywords without regard to case, the longest first, text after them ignored; blanks trimmed.
    ASSERT_TRUE(Item.FromString(QStringLiteral(" 4TH , 2notesX, 1/32 ,tupletyes, pppp , 14 , -2x")));
    EXPECT_EQ(Item.UCDV, dvgiuc4th);
    EXPECT_EQ(Item.MinDV, dvgiut32th);
    EXPECT_TRUE(Item.bTuplet);
    EXPECT_TRUE(Item.PriorityIsLowest());
    // The trailing x is dropped from "-2x" and the sign is kept; reading the string does not
    // reject a negative length.
    EXPECT_EQ(Item.Data, (std::vector<int32_t> {14, -2}));
    // 14 thirty-seconds are 14 x 0.125 = 1.75 quarters, a double-dotted quarter.
    EXPECT_EQ(Item.GetDuration_FromIndex(0), sd4thDotDot);
    EXPECT_FLOAT_EQ(Item.GetDV_FromIndex(5), 1.0f); // outside the notes
}

TEST(DVGroupItemTest, AStringThatDoesNotParseLeavesTheDefaultItem)
{
    // Five fixed fields come before the lengths, so 2Notes needs 5 + 2 = 7 fields in total; one
    // fewer or one more fails. The other strings break a single field: an unknown beat or counting
    // unit, nine notes, a tuplet or priority keyword without its ending, or a length that does not
    // start with a number.
    const char16_t *const Bad[] = {
        u"4th,2Notes,1/8,TupletNo,Prt0,1", // seven fields expected, six given
        u"4th,2Notes,1/8,TupletNo,Prt0,1,1,1", u"4th,1Notes,1/8,TupletNo", u"16th,1Notes,1/8,TupletNo,Prt0,1",
        u"4th,9Notes,1/8,TupletNo,Prt0,1,1,1,1,1,1,1,1,1", u"4th,1Notes,1/4,TupletNo,Prt0,1",
        u"4th,1Notes,1/8,Tuplet,Prt0,1", u"4th,1Notes,1/8,TupletNo,Prt,1", u"4th,1Notes,1/8,TupletNo,Prt0,x1",
        u"4th,1Notes,1/8,TupletNo,Prt0, ",
        u"4th,2Notes,1/8,TupletNo,Prt0,{1,1}", // a comma inside braces does not split
    };
    for (const char16_t *S : Bad) {
        TrecNbx4DVGroupItem Item;
        // Fills the item with values other than the defaults first (beat unit 8th, unit 1/8,
        // priority 1, one note). A failed read that left the old fields in place would then be
        // noticed.
        Item.FromString(QStringLiteral("8th,1Notes,1/8,TupletNo,Prt1,3"));
        EXPECT_FALSE(Item.FromString(QString::fromUtf16(S))) << QString::fromUtf16(S).toStdString();
        ExpectDefaultItem(Item);
    }
}

// ---- The built-in catalogue ----------------------------------------------------------------------------

TEST(DVGroupItemsTest, TheBuiltInCatalogueIsWhole)
{
    // The two flags are independent, so the four combinations are built. The toggle order must not
    // change the number of patterns; single notes add 7.
    for (const bool bSingle : {true, false}) {
        for (const bool bOld : {false, true}) {
            SCOPED_TRACE(testing::Message() << "single notes " << bSingle << ", old order " << bOld);
            const TNbx4DVGroupItems C(bSingle, bOld);
            EXPECT_EQ(C.bIncludeSingleNoteItems, bSingle);
            EXPECT_EQ(C.bOldToggleOrder, bOld);
            ASSERT_EQ(C.GetItemsCount_All(), bSingle ? 172 : 165);
            EXPECT_TRUE(C.Check());

            // Every note length is one of the note values: no entry falls back on a quarter.
            std::map<std::pair<TNbx4UCDV, int32_t>, int32_t> Counts;
            // Starts on the beat unit that is expected first, with a count of 0, so the first item
            // passes the order check below.
            TNbx4UCDV Last = dvgiuc8th;
            int32_t LastCount = 0;
            for (int32_t i = 0; i < C.GetItemsCount_All(); ++i) {
                const TrecNbx4DVGroupItem Item = C.GetItem(i);
                EXPECT_FALSE(Item.bTuplet) << i;
                // Takes the note value chosen for each length and converts it back to a length. A
                // length such as five sixteenths, 1.25, is neither a plain nor a dotted value, so
                // it would not survive the round trip.
                for (int32_t k = 0; k < Item.GetNoteCount(); ++k)
                    EXPECT_NEAR(DurationToDV(Item.GetDuration_FromIndex(k)), Item.GetDV_FromIndex(k), 0.001f)
                        << i << ": " << Describe(Item).toStdString();
                // Beat units 8th, 4thDot, 4th in turn, note counts rising within each.
                if (Item.UCDV == Last) {
                    // Compared only while the beat unit stays the same, because the note count
                    // starts again from its lowest value at the next unit.
                    EXPECT_GE(Item.GetNoteCount(), LastCount) << i;
                }
                Last = Item.UCDV;
                LastCount = Item.GetNoteCount();
                ++Counts[{Item.UCDV, Item.GetNoteCount()}];
            }
            // Patterns by beat unit and note count. The sums are 37 for the 8th, 39 for the dotted
            // quarter and 89 for the quarter, together the 165 of the catalogue without single
            // notes. Adding a built-in pattern means changing both its entry here and the total
            // above.
            const std::map<std::pair<TNbx4UCDV, int32_t>, int32_t> Expected {{{dvgiuc8th, 2}, 7}, {{dvgiuc8th, 3}, 8},
                {{dvgiuc8th, 4}, 8}, {{dvgiuc8th, 5}, 10}, {{dvgiuc8th, 6}, 4}, {{dvgiuc4thDot, 2}, 2},
                {{dvgiuc4thDot, 3}, 11}, {{dvgiuc4thDot, 4}, 9}, {{dvgiuc4thDot, 5}, 9}, {{dvgiuc4thDot, 6}, 8},
                {{dvgiuc4th, 2}, 7}, {{dvgiuc4th, 3}, 16}, {{dvgiuc4th, 4}, 24}, {{dvgiuc4th, 5}, 25},
                {{dvgiuc4th, 6}, 12}, {{dvgiuc4th, 7}, 4}, {{dvgiuc4th, 8}, 1}};
            auto ExpectedHere = Expected;
            // Single notes add 2 + 1 + 4 = 7 entries, which gives 172.
            if (bSingle) {
                ExpectedHere[{dvgiuc8th, 1}] = 2;
                ExpectedHere[{dvgiuc4thDot, 1}] = 1;
                ExpectedHere[{dvgiuc4th, 1}] = 4;
            }
            // Comparing whole maps also fails on a beat unit or note count that is not listed, not
            // just on a wrong number.
            EXPECT_EQ(Counts, ExpectedHere);
            EXPECT_EQ(C.GetItem(0).UCDV, dvgiuc8th);
            EXPECT_EQ(C.GetItem(C.GetItemsCount_All() - 1).UCDV, dvgiuc4th);
        }
    }
    EXPECT_EQ(TNbx4DVGroupItems::BuiltInPatternStrings(true, false).first(),
        QStringLiteral("8th,1Notes,1/8,TupletNo,Prt0,1"));
}

// The two toggle orders hold the same patterns at the same indexes; six of them change priority.
TEST(DVGroupItemsTest, TheOldToggleOrderChangesOnlySixPriorities)
{
    const TNbx4DVGroupItems New(false, false);
    const TNbx4DVGroupItems Old(false, true);
    ASSERT_EQ(New.GetItemsCount_All(), Old.GetItemsCount_All());
    std::set<std::tuple<QString, int32_t, int32_t>> Changed; // pattern, new priority, old priority
    for (int32_t i = 0; i < New.GetItemsCount_All(); ++i) {
        // SameWith leaves the priority out of the comparison, so it holds even for the patterns
        // whose priority differs. Equal indexes let an index from one order be used with the
        // other.
        EXPECT_TRUE(New.GetItem(i).SameWith(Old.GetItem(i))) << i;
        if (New.GetItem(i).Priority != Old.GetItem(i).Priority) {
            EXPECT_EQ(New.GetItem(i).UCDV, dvgiuc4th) << i;
            Changed.insert({Describe(New.GetItem(i)), New.GetItem(i).Priority, Old.GetItem(i).Priority});
        }
    }
    // The changes are swaps within one note count. With two notes, "1/8 3 1" and "1/16 3 1" trade
    // 2 and 1, and "1/8 1 3" and "1/16 1 3" trade 3 and 4; with three notes, "1/16 1 2 1" and
    // "1/16 6 1 1" trade 4 and 3.
    const std::set<std::tuple<QString, int32_t, int32_t>> Expected {{QStringLiteral("1/8 3 1"), 2, 1},
        {QStringLiteral("1/8 1 3"), 3, 4}, {QStringLiteral("1/16 3 1"), 1, 2}, {QStringLiteral("1/16 1 3"), 4, 3},
        {QStringLiteral("1/16 1 2 1"), 4, 3}, {QStringLiteral("1/16 6 1 1"), 3, 4}};
    EXPECT_EQ(Changed, Expected);
}

TEST(DVGroupItemsTest, FaultsOfTheStringsAreProgrammingFaults)
{
    // Turns the outcome of the constructor into text, so that a thrown ENbx4Error and a successful
    // build can be compared in the same way.
    const auto Message = [](const QStringList &AStrings) -> std::string {
        try {
            TNbx4DVGroupItems C(AStrings);
        } catch (const ENbx4Error &E) {
            return E.what();
        }
        return "no fault";
    };
    // The first string is good and the second has only three fields: one unreadable string makes
    // the whole construction throw.
    EXPECT_EQ(Message({QStringLiteral("4th,2Notes,1/8,TupletNo,Prt0,1,1"), QStringLiteral("4th,2Notes,1/8")}),
        "TNbx4DVGroupItem.FromString Failed.");
    // The same pattern twice (the priority does not count), and a pattern without notes.
    EXPECT_EQ(Message({QStringLiteral("4th,2Notes,1/8,TupletNo,Prt0,1,1"),
                  QStringLiteral("4th,2Notes,1/8,TupletNo,PPPP,1,1")}),
        "TNbx4DVGroupItems.Check failed.");
    // With 0Notes the five fixed fields are enough, so the string itself is read; it is Check that
    // refuses the pattern afterwards.
    EXPECT_EQ(Message({QStringLiteral("4th,0Notes,1/8,TupletNo,Prt0")}), "TNbx4DVGroupItems.Check failed.");
    // The lengths are equal but the counting units differ, so these are two patterns and not a
    // duplicate.
    EXPECT_EQ(Message({QStringLiteral("4th,2Notes,1/8,TupletNo,Prt0,1,1"),
                  QStringLiteral("4th,2Notes,1/16,TupletNo,Prt0,1,1")}),
        "no fault");
}

// ---- Lookups --------------------------------------------------------------------------------------------

TEST(DVGroupItemsTest, NoteCountsItemsAndIndexes)
{
    const TNbx4DVGroupItems C(false, false);
    const struct
    {
        TNbx4UCDV UCDV;
        int32_t Min, Max;
    } Counts[] = {{dvgiuc4th, 2, 8}, {dvgiuc8th, 2, 6}, {dvgiuc4thDot, 2, 6}};
    for (const auto &K : Counts) {
        EXPECT_EQ(C.GetMinNoteCount(K.UCDV), K.Min) << K.UCDV;
        EXPECT_EQ(C.GetMaxNoteCount(K.UCDV), K.Max) << K.UCDV;
    }
    const TNbx4DVGroupItems Single(true, false);
    EXPECT_EQ(Single.GetMinNoteCount(dvgiuc4th), 1);
    const TNbx4DVGroupItems Empty(QStringList {});
    // With no pattern to look at, the minimum stays at 999 and the maximum at 0. A loop from
    // minimum to maximum then runs zero times. An empty list is not a fault for the constructor.
    EXPECT_EQ(Empty.GetMinNoteCount(dvgiuc4th), 999);
    EXPECT_EQ(Empty.GetMaxNoteCount(dvgiuc4th), 0);

    ExpectDefaultItem(C.GetItem(-1));
    ExpectDefaultItem(C.GetItem(C.GetItemsCount_All()));

    // A dotted eighth and a sixteenth fill a quarter, and also an eighth in smaller units.
    const int32_t Dotted = Find(C, dvgiuc4th, QStringLiteral("1/16 3 1"));
    ASSERT_GE(Dotted, 0);
    // IndexOf compares the durations with the notes of the pattern: 0.75 and 0.25 quarters are 3
    // and 1 sixteenths.
    EXPECT_EQ(C.IndexOf(dvgiuc4th, {sd8thDot, sd16th}), Dotted);
    // IndexOf_Invert expects the durations in reverse order and still returns the index of the
    // forward pattern.
    EXPECT_EQ(C.IndexOf_Invert(dvgiuc4th, {sd16th, sd8thDot}), Dotted);
    EXPECT_EQ(C.IndexOf(dvgiuc8th, {sd8thDot, sd16th}), Find(C, dvgiuc8th, QStringLiteral("1/16 3 1")));
    EXPECT_EQ(C.IndexOf(dvgiuc4thDot, {sd8thDot, sd16th}), -1);
    // The durations may exceed the beat unit: 1.5 + 0.5 gives two quarters, and the pattern is
    // still listed under dvgiuc4th.
    EXPECT_EQ(C.IndexOf(dvgiuc4th, {sd4thDot, sd8th}), Find(C, dvgiuc4th, QStringLiteral("1/8 3 1")));
    // Two quarters are not a pattern of their own. Toggle treats this pair separately, as its
    // first case below shows.
    EXPECT_EQ(C.IndexOf(dvgiuc4th, {sd4th, sd4th}), -1);
    EXPECT_TRUE(C.GetItem(Dotted).SameWith(dvgiuc4th, 2));
    EXPECT_FALSE(C.GetItem(Dotted).SameWith(dvgiuc4thDot, 2));
}

TEST(DVGroupItemsTest, FindItemsPutsThePrioritisedPatternsFirst)
{
    // The lists differ only through the priorities: in the new order "1/16 3 1" has 1 and "1/8 3
    // 1" has 2, in the old order the other way round.
    const struct
    {
        bool bOld;
        QStringList Patterns;
    } Cases[] = {
        {false, {"1/8 1 1", "1/16 3 1", "1/8 3 1", "1/8 1 3", "1/16 1 3", "1/16 7 1", "1/16 1 7"}},
        {true, {"1/8 1 1", "1/8 3 1", "1/16 3 1", "1/16 1 3", "1/8 1 3", "1/16 7 1", "1/16 1 7"}},
    };
    for (const auto &K : Cases) {
        const TNbx4DVGroupItems C(false, K.bOld);
        std::vector<int32_t> Indexes;
        int32_t Often = -1;
        // Fills the vector with the indexes sorted by priority and sets Often to the number of
        // patterns ahead of the lowest ones. Here 7 patterns are found and 5 of them count as
        // often used; "1/16 7 1" and "1/16 1 7" stand behind them.
        C.FindItems(dvgiuc4th, 2, Indexes, Often);
        EXPECT_EQ(Describe(C, Indexes), K.Patterns) << K.bOld;
        EXPECT_EQ(Often, 5);
        EXPECT_EQ(C.GetDefaultItemIndexWhenToggle(dvgiuc4th, 2), Indexes.front());
    }
    const TNbx4DVGroupItems C(false, false);
    // Starts with leftovers to show that FindItems clears the vector even when nothing matches;
    // nine notes are one more than the quarter offers.
    std::vector<int32_t> Indexes {1, 2};
    int32_t Often = -1;
    C.FindItems(dvgiuc4th, 9, Indexes, Often);
    EXPECT_TRUE(Indexes.empty());
    EXPECT_EQ(Often, 0);
    EXPECT_EQ(C.GetDefaultItemIndexWhenToggle(dvgiuc4th, 9), -1);
}

// ---- Toggle ---------------------------------------------------------------------------------------------

TEST(DVGroupItemsTest, ToggleStepsThroughThePatternsOfTheNoteCount)
{
    const TNbx4DVGroupItems C(false, false);
    // Finds indexes by description, so the cases below do not depend on positions in the
    // catalogue.
    const auto P = [&C](const char *APattern) { return Find(C, dvgiuc4th, QString::fromLatin1(APattern)); };
    // Gives the durations a pattern stands for, which is the form in which Toggle receives the
    // current notes.
    const auto D = [&C](int32_t AIndex) { return C.GetItem(AIndex).ToDurationArray(); };
    // Toggle recognises the pattern in Old, reports it as OldIndex and steps to the next one in
    // FindItems order. With bOftenOnly the ring is the first 5 of the 7 two-note patterns: from
    // the fifth, "1/16 1 3", it returns to "1/8 1 1", while without the flag it goes on to the
    // sixth, "1/16 7 1". Forcing helps when the durations match no pattern, but not when the note
    // count has none.
    const struct
    {
        const char *What;
        TNbx4DurationArray Old;
        bool bForce, bOftenOnly;
        bool Result;
        int32_t New, OldIndex;
    } Cases[] = {
        {"two quarters get the default", {sd4th, sd4th}, false, true, true, P("1/8 1 1"), -1},
        {"the next prioritised", D(P("1/8 1 1")), false, true, true, P("1/16 3 1"), P("1/8 1 1")},
        {"the last prioritised wraps", D(P("1/16 1 3")), false, true, true, P("1/8 1 1"), P("1/16 1 3")},
        {"a lowest one among the often ones", D(P("1/16 7 1")), false, true, true, P("1/8 1 1"), P("1/16 7 1")},
        {"the last prioritised among all", D(P("1/16 1 3")), false, false, true, P("1/16 7 1"), P("1/16 1 3")},
        {"the last of all wraps", D(P("1/16 1 7")), false, false, true, P("1/8 1 1"), P("1/16 1 7")},
        {"no pattern and no quarters", {sd4th, sd8th}, false, true, false, -1, -1},
        {"no pattern, forced", {sd4th, sd8th}, true, true, true, P("1/8 1 1"), -1},
        {"too few notes", {sd4th}, true, true, false, -1, -1},
        {"too many notes", TNbx4DurationArray(9, sd32th), true, true, false, -1, -1},
    };
    for (const auto &K : Cases) {
        // 99 is expected by no case, so both outputs must be written even when Toggle returns
        // false; they are then -1.
        int32_t New = 99, Old = 99;
        EXPECT_EQ(C.Toggle(dvgiuc4th, K.Old, New, Old, K.bForce, K.bOftenOnly), K.Result) << K.What;
        EXPECT_EQ(New, K.New) << K.What;
        EXPECT_EQ(Old, K.OldIndex) << K.What;
    }
}

// ---- The program-wide catalogue ------------------------------------------------------------------------

using DVGroupGlobalsTest = Nbx4GlobalsTest;

TEST_F(DVGroupGlobalsTest, EachOrderIsBuiltOnceAndTheLastChosenIsCurrent)
{
    // Set before the first access below, because that access takes its toggle order from this
    // option.
    Nbx4Globals().AppOptions.General.KeyDefine.bUseOldToggleDVGroupOrder = true;
    const TNbx4DVGroupItems &First = Nbx4Globals().DVGroupItems();
    EXPECT_TRUE(First.bOldToggleOrder);
    EXPECT_FALSE(First.bIncludeSingleNoteItems);
    // Selecting the other order changes which catalogue is current but leaves the first one alive,
    // so the reference First can still be used.
    Nbx4Globals().DVGroupItems_Select(false);
    EXPECT_FALSE(Nbx4Globals().DVGroupItems().bOldToggleOrder);
    Nbx4Globals().DVGroupItems_Select(true);
    // The same address shows that the catalogue was kept and not built again. References taken
    // earlier stay good when the order is switched back and forth.
    EXPECT_EQ(&Nbx4Globals().DVGroupItems(), &First);
}

} // namespace DVGroupTest_cpp
