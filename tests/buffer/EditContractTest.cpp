// The shape every edit computation shares, shown on a small family written here on the shared
// helpers: a base that raises a note's digit by one (notes 1 to 6 only) and its _Caret, _Range and
// _Highlight wrappers. The fixture applies each answer and rebuilds the score.

#include "Nbx4EditTestSupport.h"

namespace EditContractTest_cpp {

namespace {

// The base: one note by its basic index.
bool CanRaiseDigit(const TNbx4SimpleBuffer &B, int32_t AIndex, TrecNbx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    if (!B.Basic_IsNote(AIndex)) return false;
    const TRkRange Range = B.GetABCTextRangeForNote_Pitches(B.Basic_GetSymbol(AIndex));
    if (!Range.IsValid() || Range.Length != 1) return false;
    const QChar Digit = B.ABCBuffer().GetABCText().at(Range.StartIndex);
    if (Digit < u'1' || Digit > u'6') return false;
    AItem.Initialize(Range, QString(QChar(Digit.unicode() + 1)));
    return true;
}

bool CanRaiseDigit_Range(const TNbx4SimpleBuffer &B, const TRkRange &ARange, TNbx4ABCTextReplaceItems &AItems)
{
    return B.Edit_ForEachInRange(
        ARange, [&B](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) { return CanRaiseDigit(B, I, AItem); }, AItems);
}

bool CanRaiseDigit_Caret(const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!B.Edit_CaretPrecondition(true, Index)) return false;
    return CanRaiseDigit(B, Index, AItem);
}

bool CanRaiseDigit_Highlight(const TNbx4SimpleBuffer &B, TrecNbx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    int32_t Index = -1;
    if (!B.Edit_HighlightBasicPrecondition(&TNbx4SimpleBuffer::Basic_IsNote, true, Index)) return false;
    return CanRaiseDigit(B, Index, AItem);
}

TrecNbx4ABCTextReplaceItem Item(int32_t AStart, int32_t ALength, const QString &AText)
{
    TrecNbx4ABCTextReplaceItem R;
    R.Initialize(TRkRange::Create(AStart, ALength), AText);
    return R;
}

} // namespace

using EditContractTest = Nbx4EditTest;

TEST_F(EditContractTest, RangeWrapperGivesItemsOnlyForTheSymbolsTheBaseTakes)
{
    LoadMelody(u"1 2 | 0 3 | 7"_qs); // 0:1 1:2 2:| 3:0 4:3 5:| 6:7
    TNbx4ABCTextReplaceItems Items {Item(0, 1, u"junk"_qs)};
    ASSERT_TRUE(CanRaiseDigit_Range(*Buffer, TRkRange::Create2(1, 5), Items));
    EXPECT_EQ(Items.size(), 2u); // the 2 and the 3; not the barlines, the rest or anything outside
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 3 | 0 4 | 7"_qs);

    // Ranges the wrapper refuses: the out list is emptied all the same.
    struct Case
    {
        TRkRange Range;
        const char *Why;
    };
    const Case Refused[] = {
        {TRkRange::Create(2, 0), "empty"},
        {TRkRange::Create(5, 3), "past the last basic symbol"},
        {TRkRange::Create(-1, 2), "before the first"},
        {TRkRange::Create2(5, 6), "no symbol the base takes"},
        {TRkRange::Invalid(), "invalid"},
    };
    for (const Case &C : Refused) {
        Items = {Item(0, 1, u"junk"_qs)};
        EXPECT_FALSE(CanRaiseDigit_Range(*Buffer, C.Range, Items)) << C.Why;
        EXPECT_TRUE(Items.empty()) << C.Why;
    }
}

TEST_F(EditContractTest, CaretWrapperWantsAnEmptySelectionAndActsOnTheLastSymbolAtTheEnd)
{
    LoadMelody(u"1 2 3"_qs);
    TrecNbx4ABCTextReplaceItem It;
    // Caret right of the 2: its edit symbol is the 2.
    SetCaret(1, true);
    ASSERT_TRUE(CanRaiseDigit_Caret(*Buffer, It));
    ASSERT_TRUE(Apply(It));
    EXPECT_EQ(Melody(), u"1 3 3"_qs);
    // At the document end: the last basic symbol.
    SetCaret(3, false);
    ASSERT_TRUE(CanRaiseDigit_Caret(*Buffer, It));
    ASSERT_TRUE(Apply(It));
    EXPECT_EQ(Melody(), u"1 3 4"_qs);
    // With symbols selected, even though the caret's symbol would qualify.
    SetSelection(TRkRange::Create(0, 2));
    EXPECT_FALSE(CanRaiseDigit_Caret(*Buffer, It));
    EXPECT_TRUE(It.IsInvalid());
    // With a symbol highlighted.
    SetCaret(1, true);
    TrecNbx4Highlight H;
    H.BasicIndex = 0;
    SetHighlight(H);
    EXPECT_FALSE(CanRaiseDigit_Caret(*Buffer, It));
}

TEST_F(EditContractTest, HighlightWrapperWantsAHighlightOfTheFamilysKind)
{
    LoadMelody(u"1 | 2"_qs);
    TrecNbx4ABCTextReplaceItem It;
    TrecNbx4Highlight H;
    EXPECT_FALSE(CanRaiseDigit_Highlight(*Buffer, It)) << "nothing highlighted";
    H.BasicIndex = 1;
    SetHighlight(H);
    EXPECT_FALSE(CanRaiseDigit_Highlight(*Buffer, It)) << "a barline";
    H = TrecNbx4Highlight();
    H.AttachIndex = 0;
    SetHighlight(H);
    EXPECT_FALSE(CanRaiseDigit_Highlight(*Buffer, It)) << "an attached symbol where a basic one is needed";
    int32_t Attach = 5;
    EXPECT_FALSE(Buffer->Edit_HighlightAttachPrecondition(sbstLyric, false, Attach));
    EXPECT_EQ(Attach, -1);
    H = TrecNbx4Highlight();
    H.BasicIndex = 2;
    SetHighlight(H);
    ASSERT_TRUE(CanRaiseDigit_Highlight(*Buffer, It));
    ASSERT_TRUE(Apply(It));
    EXPECT_EQ(Melody(), u"1 | 3"_qs);
}

TEST_F(EditContractTest, CaretOrSelectionTakesTheSelectionOrTheCaretsSymbol)
{
    LoadMelody(u"1 2 3 4"_qs);
    TRkRange R;
    SetCaret(2, true);
    ASSERT_TRUE(Buffer->Edit_CaretOrSelectionPrecondition(R));
    EXPECT_EQ(R, TRkRange::Create(2, 1));
    SetSelection(TRkRange::Create(1, 3));
    ASSERT_TRUE(Buffer->Edit_CaretOrSelectionPrecondition(R));
    EXPECT_EQ(R, TRkRange::Create(1, 3));
    ASSERT_TRUE(Buffer->Edit_SelectionPrecondition(true, R));
    EXPECT_EQ(R, TRkRange::Create(1, 3));
    TrecNbx4Highlight H;
    H.BasicIndex = 0;
    SetHighlight(H);
    EXPECT_FALSE(Buffer->Edit_CaretOrSelectionPrecondition(R));
    EXPECT_FALSE(Buffer->Edit_SelectionPrecondition(true, R));
    EXPECT_TRUE(Buffer->Edit_SelectionPrecondition(false, R));
}

TEST_F(EditContractTest, DeletionAndInsertionAtOneStartPutTheNewTextInPlaceOfTheOld)
{
    LoadMelody(u"1 2 3"_qs);
    const int32_t Start = int32_t(Text().indexOf(u"2 3"_qs));
    const auto Delete = Item(Start, 1, QString());
    const auto Insert = Item(Start, 0, u"5"_qs);
    for (const TNbx4ABCTextReplaceItems &List : {TNbx4ABCTextReplaceItems {Delete, Insert}, {Insert, Delete}}) {
        LoadMelody(u"1 2 3"_qs);
        ASSERT_TRUE(Apply(List));
        EXPECT_EQ(Melody(), u"1 5 3"_qs);
        EXPECT_EQ(Buffer->Basic_GetCount(), 3);
    }
    // The fixture refuses a list that would corrupt the text.
    EXPECT_FALSE(Apply({Item(Start, 0, u"4"_qs), Item(Start, 1, u"5"_qs)}));
    EXPECT_FALSE(Apply({Item(Start, 50000, u"5"_qs)}));
    EXPECT_EQ(Melody(), u"1 5 3"_qs);
}

} // namespace EditContractTest_cpp
