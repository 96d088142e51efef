#include "Nbx4.ABC.TextReplace.h"

#include <gtest/gtest.h>

namespace TextReplaceTest_cpp {

namespace {

TrecNbx4ABCTextReplaceItem Item(int32_t AStart, int32_t ALength, const QString &AText)
{
    TrecNbx4ABCTextReplaceItem I;
    I.Initialize(TRkRange::Create(AStart, ALength), AText);
    return I;
}

QString Apply(const QString &AText, const TNbx4ABCTextReplaceItems &AItems)
{
    QString Result;
    ABC_RichEdit_ReplaceTextInString(AText, AItems, Result);
    return Result;
}

TEST(TextReplaceTest, ListAppliesFromTheEndWhateverTheGivenOrder)
{
    const QString Text = QStringLiteral("0123456789ABCDEFGHIJ");
    const auto A = Item(10, 5, QString());
    const auto B = Item(2, 3, QString());
    EXPECT_EQ(Apply(Text, {A, B}), QStringLiteral("0156789FGHIJ"));
    EXPECT_EQ(Apply(Text, {B, A}), QStringLiteral("0156789FGHIJ"));
    // Replacements of different lengths keep earlier positions valid.
    EXPECT_EQ(Apply(Text, {Item(0, 1, "zero"), Item(19, 1, "J!")}), QStringLiteral("zero123456789ABCDEFGHIJ!"));
}

TEST(TextReplaceTest, InsertionsAtOnePositionApplyInNewTextOrder)
{
    // "a" is applied first, then "b" in front of it.
    EXPECT_EQ(Apply("xy", {Item(1, 0, "b"), Item(1, 0, "a")}), QStringLiteral("xbay"));
    EXPECT_EQ(Apply("xy", {Item(1, 0, "a"), Item(1, 0, "b")}), QStringLiteral("xbay"));
    // A deletion (empty text) sorts before an insertion at its start.
    EXPECT_EQ(Apply("xyz", {Item(1, 1, QString()), Item(1, 0, "N")}), QStringLiteral("xNz"));
}

TEST(TextReplaceTest, NewTextCrLfBecomesCr)
{
    EXPECT_EQ(Apply("ab", {Item(1, 0, "1\r\n2\n")}), QStringLiteral("a1\r2\nb"));
}

TEST(TextReplaceTest, InvalidItemsAreSkipped)
{
    EXPECT_TRUE(Item(3, 0, QString()).IsInvalid());
    EXPECT_TRUE(Item(-1, 2, "x").IsInvalid());
    EXPECT_TRUE(Item(1, -1, "x").IsInvalid());
    TrecNbx4ABCTextReplaceItem Invalid;
    Invalid.SetToInvalid();
    EXPECT_TRUE(Invalid.IsInvalid());

    TNbx4ABCTextReplaceItems List;
    ABC_TextReplaceItems_Add(List, Item(3, 0, QString()));
    ABC_TextReplaceItems_Add(List, Item(-2, 1, "x"));
    ABC_TextReplaceItems_Add(List, Item(0, 1, "Q"));
    ASSERT_EQ(List.size(), 1u);
    EXPECT_EQ(Apply("abc", {Item(-1, 2, "x"), Item(3, 0, QString())}), QStringLiteral("abc"));
    EXPECT_EQ(Apply("abc", {}), QStringLiteral("abc"));
    QString Result;
    EXPECT_FALSE(ABC_RichEdit_ReplaceTextInString("abc", {Item(0, 3, QString())}, Result));
    EXPECT_TRUE(Result.isEmpty());
}

TEST(TextReplaceTest, PositionsPastTheEndStopAtTheEnd)
{
    EXPECT_EQ(Apply("abc", {Item(10, 0, "X")}), QStringLiteral("abcX"));
    EXPECT_EQ(Apply("abc", {Item(2, 10, "X")}), QStringLiteral("abX"));
}

TEST(TextReplaceTest, OverlappingListIsRefusedWhole)
{
    struct Case
    {
        TNbx4ABCTextReplaceItems items;
        bool overlap;
    };
    const Case Cases[] = {
        {{Item(0, 3, ""), Item(2, 2, "x")}, true}, // share position 2
        {{Item(0, 3, ""), Item(3, 2, "x")}, false}, // adjacent
        {{Item(0, 3, ""), Item(2, 0, "x")}, true}, // insertion inside a replaced range
        {{Item(0, 3, ""), Item(0, 0, "x")}, false}, // insertion at its start
        {{Item(0, 3, ""), Item(3, 0, "x")}, false}, // insertion right after it
        {{Item(1, 0, "a"), Item(1, 0, "b")}, false}, // two insertions at one place
        {{Item(4, 1, "a"), Item(4, 2, "b")}, true}, // equal starts
        {{Item(0, 10, ""), Item(8, 1, "a"), Item(2, 1, "b")}, true},
        // an insertion and a replacement at one start: the one applied first must be the replacement
        {{Item(2, 0, "a"), Item(2, 2, "b")}, true}, // "a" goes in first and "b" overwrites it
        {{Item(2, 2, "b"), Item(2, 0, "a")}, true}, // whatever order the producer appended them in
        {{Item(2, 0, "b"), Item(2, 2, "b")}, true}, // equal texts: no defined order
        {{Item(2, 0, "x"), Item(2, 2, "b")}, false}, // "b" replaces first, "x" then goes in front
        {{Item(2, 0, "a"), Item(2, 2, "")}, false}, // a deletion always goes first
    };
    for (const auto &C : Cases) EXPECT_EQ(ABC_TextReplaceItems_Overlap(C.items), C.overlap);
#ifdef NDEBUG
    QString Text = QStringLiteral("abcdef");
    EXPECT_FALSE(ABC_Text_ApplyReplaceItems(Text, {Item(0, 3, ""), Item(2, 2, "x")}));
    EXPECT_EQ(Text, QStringLiteral("abcdef"));
#endif
}

TEST(TextReplaceTest, InsertionBesideAReplacementAtOneStart)
{
    // The replacement sorts first: it is applied, then the insertion goes in front of its new text.
    EXPECT_EQ(Apply("012345", {Item(2, 0, "x"), Item(2, 2, "b")}), QStringLiteral("01xb45"));
    EXPECT_EQ(Apply("012345", {Item(2, 2, ""), Item(2, 0, "a")}), QStringLiteral("01a45"));
#ifdef NDEBUG
    // The insertion would be overwritten: the list is refused whole.
    QString Text = QStringLiteral("012345");
    EXPECT_FALSE(ABC_Text_ApplyReplaceItems(Text, {Item(2, 0, "a"), Item(2, 2, "b"), Item(5, 1, "z")}));
    EXPECT_EQ(Text, QStringLiteral("012345"));
#endif
}

TEST(TextReplaceTest, ListHelpers)
{
    TNbx4ABCTextReplaceItems List;
    ABC_TextReplaceItems_InitializeToTwo(List, Item(1, 1, "a"), Item(-1, 0, QString()));
    ASSERT_EQ(List.size(), 1u);
    ABC_TextReplaceItems_AddRange(List, {Item(5, 0, "b"), Item(5, 0, QString())});
    ASSERT_EQ(List.size(), 2u);
    ABC_TextReplaceItems_AdjustTextStartPos(List, 3);
    EXPECT_EQ(List[0].TextRange.StartIndex, 4);
    EXPECT_EQ(List[1].TextRange.StartIndex, 8);
    ABC_TextReplaceItems_InitializeForDelete(List, {TRkRange::Create(0, 1), TRkRange::Create(4, 2)});
    ASSERT_EQ(List.size(), 2u);
    EXPECT_EQ(Apply("abcdefg", List), QStringLiteral("bcdg"));
}

} // namespace

} // namespace TextReplaceTest_cpp
