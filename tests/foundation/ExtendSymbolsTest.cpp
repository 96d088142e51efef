// The groups of extension glyphs offered by the palette: their runs, sizes, order and hints.

#include "Nbx4.ExtendSymbols.h"

#include <gtest/gtest.h>

#include <set>

namespace ExtendSymbolsTest_cpp {

TEST(ExtendSymbolsTest, TwelveGroupsHoldTheirRunsInInsertionOrder)
{
    struct Case
    {
        TNbx4ExtendSymbolGroupID Group;
        QString Caption;
        std::size_t Count;
        char16_t First, Last;
    };
    // First and Last do not fix the count, because a group may skip code points: esgiGeneral1
    // spans 76 of them but has 57 glyphs, while esgiStaff fills its range of 220 completely.
    const Case Cases[] = {
        {esgiGeneral1, u"通用1"_qs, 57, 0xF000, 0xF04B},
        {esgiGeneral2, u"通用2"_qs, 54, 0xF050, 0xF096},
        {esgiGeneral3, u"通用3"_qs, 53, 0xF0B0, 0xF0E6},
        {esgiNote1, u"音符1"_qs, 89, 0xF0F0, 0xF146},
        {esgiNote2, u"音符2"_qs, 35, 0xF580, 0xF5A2},
        {esgiNumber, u"序号"_qs, 56, 0xF150, 0xF187},
        {esgiASCII, u"字母"_qs, 92, 0xF190, 0xF1EB},
        {esgiFigure, u"图形"_qs, 43, 0xF200, 0xF22A},
        {esgiFolkSong1, u"民乐1"_qs, 98, 0xF300, 0xF53E},
        {esgiFolkSong2, u"民乐2"_qs, 83, 0xF480, 0xF4D2},
        {esgiStaff, u"线谱"_qs, 220, 0xF600, 0xF6DB},
        {esgiOther, u"其他"_qs, 28, 0xF5C0, 0xF5DB},
    };
    const auto &Groups = ExtendSymbolGroups();
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Caption.toStdString());
        EXPECT_EQ(ExtendSymbolGroupCaption(C.Group), C.Caption);
        const TNbx4ExtendSymbolGroup &G = Groups[C.Group];
        // Must stop the test on failure, since front and back of an empty group are undefined.
        ASSERT_EQ(G.size(), C.Count);
        EXPECT_EQ(G.front().Unicode, C.First);
        EXPECT_EQ(G.back().Unicode, C.Last);
    }
    // The F148 run stands before the F140 run.
    const TNbx4ExtendSymbolGroup &Note1 = Groups[esgiNote1];
    // The last 14 entries are two runs of seven. Items keep the order in which the runs were
    // added, so the last one, 0xF146, is not the highest code of the group.
    EXPECT_EQ(Note1[89 - 14].Unicode, 0xF148);
    EXPECT_EQ(Note1[89 - 7].Unicode, 0xF140);
    EXPECT_EQ(ExtendSymbolRuns().size(), 27u);
}

TEST(ExtendSymbolsTest, NineHundredEightDistinctCodePointsInThePrivateUseArea)
{
    // The set drops repeated codes while Count does not. Equal totals therefore show that no glyph
    // occurs twice, neither within a group nor across groups.
    std::set<char16_t> Codes;
    std::size_t Count = 0;
    for (const TNbx4ExtendSymbolGroup &G : ExtendSymbolGroups())
        for (const TrecNbx4ExtendSymbolGroupItem &Item : G) {
            Codes.insert(Item.Unicode);
            ++Count;
        }
    EXPECT_EQ(Count, 908u);
    EXPECT_EQ(Codes.size(), 908u);
    // A set is sorted, so its ends are the lowest and highest code; both lie within the Private
    // Use Area, U+E000 to U+F8FF.
    EXPECT_EQ(*Codes.begin(), 0xF000);
    EXPECT_EQ(*Codes.rbegin(), 0xF6DB);
}

TEST(ExtendSymbolsTest, HintNamesTheCodePointInUpperCaseHexAndFiveDecimals)
{
    // The items have no name, so the hint begins with the blank that would separate a name from
    // the code.
    EXPECT_EQ(ExtendSymbolGroups()[esgiGeneral1].front().Hint, u" Unicode = xF000(61440)"_qs);
    EXPECT_EQ(ExtendSymbolGroups()[esgiStaff].back().Hint, u" Unicode = xF6DB(63195)"_qs);
    EXPECT_EQ(ExtendSymbolGroup_Hint(u"Bracket"_qs, 0xF0D4), u"Bracket Unicode = xF0D4(61652)"_qs);
}

} // namespace ExtendSymbolsTest_cpp
