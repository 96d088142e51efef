// The keys of the run-time menus and the duration behind each item of the duration menu.

#include "Nbx4.Component.PopupMenu_SetDuration.h"
#include "Nbx4TestGlobals.h"

#include <QTest>

#include <gtest/gtest.h>

namespace DurationMenuTest_cpp {

TEST(DurationMenuKeysTest, SpaceDigitsThenLettersThenNone)
{
    const std::tuple<int32_t, int32_t, const char *> cCases[] = {
        {0, 0, " "}, {1, 0, "2"}, {8, 0, "9"}, {9, 0, "A"}, {34, 0, "Z"}, {35, 0, ""}, // the pattern menu
        {0, 10, "1"}, {9, 10, "A"}, {10, 10, " "}, {11, 10, "C"}, {16, 10, "H"}, {20, 10, "L"}, // the duration menu
        {-1, 10, ""}};
    for (const auto &[AIndex, ASpace, AKey] : cCases)
        EXPECT_EQ(GetDurationKeyName(AIndex, ASpace), QString::fromLatin1(AKey)) << AIndex << ' ' << ASpace;
    EXPECT_EQ(DurationKeyNameForDisplay(QStringLiteral(" ")), QStringLiteral("空格"));
    EXPECT_EQ(DurationKeyNameForDisplay(QStringLiteral("B")), QStringLiteral("B"));
}

namespace {
class DurationMenuTest : public Nbx4GlobalsTest
{
};
} // namespace

TEST_F(DurationMenuTest, ItemsStandForTheDurationsInOrderAndTheirKeysChoose)
{
    std::vector<TNbx4Duration> AChosen;
    TrecNbx4Pitch APitch;
    TNbxPopmenu_SetDuration AMenu({APitch}, [&](TNbx4Duration D) {
        AChosen.push_back(D);
        return true;
    });
    ASSERT_EQ(AMenu.Count(), 21);
    EXPECT_EQ(TNbxPopmenu_SetDuration::DurationOfTag(0), sd64th);
    EXPECT_EQ(TNbxPopmenu_SetDuration::DurationOfTag(20), sd1thPlus4);
    EXPECT_EQ(TNbxPopmenu_SetDuration::DurationOfTag(21), sdNone);
    EXPECT_EQ(AMenu.IndexOfKeyName(QStringLiteral("b")), -1);
    AMenu.Popup(QPoint(0, 0));
    QTest::keyClick(&AMenu, Qt::Key_D); // either case
    EXPECT_FALSE(AMenu.isVisible());
    AMenu.Popup(QPoint(0, 0));
    // The arrows walk the items; Enter chooses: down twice from nothing, then one column right.
    QTest::keyClick(&AMenu, Qt::Key_Down);
    QTest::keyClick(&AMenu, Qt::Key_Down);
    QTest::keyClick(&AMenu, Qt::Key_Right);
    EXPECT_EQ(AMenu.SelectedIndex(), 7);
    QTest::keyClick(&AMenu, Qt::Key_Return);
    EXPECT_EQ(AChosen, (std::vector<TNbx4Duration> {sd4thDotDot, sd8thDot}));
}

} // namespace DurationMenuTest_cpp
