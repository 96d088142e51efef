// Rhythm patterns in the score: the beat unit of a symbol, the pattern of a range of notes, and the
// notes at the caret or selection rewritten in every pattern that fits them.

#include "BufferTestSupport.h"

#include "Nbx4.DVGroup.h"

namespace DVGroupQueryTest_cpp {

namespace {

// Puts the caret at the right of a basic symbol.
void CaretRightOf(TNbx4SimpleBuffer &B, int32_t AIndex)
{
    const TrecNbx4CaretPos_Index C = TrecNbx4CaretPos_Index::Create(AIndex, true);
    B.InternalStatus.Selection.Initialize(C, C);
}

// The texts every two-note pattern of a beat unit gives two notes, in the order of FindItems.
QStringList TwoNoteTexts(TNbx4UCDV AUCDV, const QString &AFirst, const QString &ASecond, std::vector<int32_t> &AIndexes)
{
    const TNbx4DVGroupItems &C = Nbx4Globals().DVGroupItems();
    int32_t Often = 0;
    C.FindItems(AUCDV, 2, AIndexes, Often);
    QStringList R;
    for (const int32_t i : AIndexes) {
        const TNbx4DurationArray D = C.GetItem(i).ToDurationArray();
        R << AFirst + DurationToABCText(D[0]) + ASecond + DurationToABCText(D[1]);
    }
    return R;
}

} // namespace

TEST_F(BufferTest, TheBeatUnitOfASymbolIsThatOfItsMeasuresMeter)
{
    const auto B = BuildMelody(u"1 2 | $ 6/8 3 4 |"_qs);
    // 1 2 | Return 6/8 3 4 |: the Return lies in no measure.
    ASSERT_TRUE(B->Basic_IsReturn(3));
    const struct
    {
        int32_t Index;
        TNbx4UCDV UCDV;
    } Cases[] = {{0, dvgiuc4th}, {3, dvgiuc4th}, {5, dvgiuc4thDot}, {-1, dvgiuc4th}, {99, dvgiuc4th}};
    for (const auto &K : Cases) EXPECT_EQ(B->GetUCDV(K.Index), K.UCDV) << K.Index;
}

TEST_F(BufferTest, ThePatternOfARangeOfNotes)
{
    const auto B = BuildMelody(u"1_ 2_ 3 4_ | 5_ 6_ 7_ 1_"_qs);
    TNbx4UCDV UCDV = dvgiuc8th;
    TNbx4DurationArray Durations;
    TNbx4PitchArrays Pitches;
    std::vector<int32_t> Items;
    int32_t Index = 99;
    const TNbx4DVGroupItems &C = Nbx4Globals().DVGroupItems();

    ASSERT_TRUE(B->GetDVGroupInfo_Range(TRkRange::Create2(0, 1), true, true, UCDV, Durations, Pitches, Items, Index));
    EXPECT_EQ(UCDV, dvgiuc4th);
    EXPECT_EQ(Durations, (TNbx4DurationArray {sd8th, sd8th}));
    EXPECT_EQ(Pitches.size(), 2u);
    ASSERT_EQ(Items.size(), 7u);
    ASSERT_GE(Index, 0);
    EXPECT_EQ(Items[Index], C.IndexOf(dvgiuc4th, Durations));

    // A quarter and an eighth: two notes, but no pattern of a quarter beat.
    ASSERT_TRUE(B->GetDVGroupInfo_Range(TRkRange::Create2(2, 3), true, true, UCDV, Durations, Pitches, Items, Index));
    EXPECT_EQ(Index, -1);
    EXPECT_EQ(Items.size(), 7u);

    // A barline inside; a start off the beat; a single note (no pattern has one).
    const TRkRange Fails[]
        = {TRkRange::Create2(3, 5), TRkRange::Create2(6, 7), TRkRange::Create2(5, 5), TRkRange::Invalid()};
    for (const TRkRange &R : Fails) {
        UCDV = dvgiuc8th;
        EXPECT_FALSE(B->GetDVGroupInfo_Range(R, true, true, UCDV, Durations, Pitches, Items, Index)) << R.StartIndex;
        EXPECT_EQ(UCDV, dvgiuc4th);
        EXPECT_EQ(Index, -1);
        EXPECT_TRUE(Items.empty());
    }
    // Off the beat is fine when the start is not asked for.
    EXPECT_TRUE(B->GetDVGroupInfo_Range(TRkRange::Create2(6, 7), true, false, UCDV, Durations, Pitches, Items, Index));
}

// The run the editor window counts (two quarters typed in a row) offered in every two-note pattern of
// the beat unit, the preferred ones first.
TEST_F(BufferTest, TheNotesAtTheCaretInEveryPatternThatFits)
{
    const struct
    {
        const char16_t *Melody;
        TNbx4UCDV UCDV;
        QString Prt0;
    } Cases[] = {{u"1 2", dvgiuc4th, u"1_2_"_qs}, {u"6/8 1 2", dvgiuc4thDot, u"12_"_qs}};
    Fakes.MainWindow.NoteCountTypedInRow = 2;
    for (const auto &K : Cases) {
        const auto B = BuildMelody(QString::fromUtf16(K.Melody));
        CaretRightOf(*B, B->Basic_GetLast());
        QStringList Texts;
        std::vector<int32_t> Indexes;
        ASSERT_TRUE(B->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Texts, Indexes));
        std::vector<int32_t> Expected;
        EXPECT_EQ(Texts, TwoNoteTexts(K.UCDV, u"1"_qs, u"2"_qs, Expected));
        EXPECT_EQ(Indexes, Expected);
        ASSERT_FALSE(Texts.isEmpty());
        EXPECT_EQ(Texts.first(), K.Prt0);
        EXPECT_EQ(Nbx4Globals().DVGroupItems().GetItem(Indexes.front()).Priority, 0);
    }
}

// A selected run is offered wherever it starts, as the command that applies a pattern takes it.
TEST_F(BufferTest, ASelectedRunIsOfferedOffTheBeatToo)
{
    const auto B = BuildMelody(u"1_ 2_ 3_ 4_"_qs);
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(1, false), TrecNbx4CaretPos_Index::Create(2, true));
    QStringList Texts;
    std::vector<int32_t> Indexes;
    ASSERT_TRUE(B->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Texts, Indexes));
    std::vector<int32_t> Expected;
    EXPECT_EQ(Texts, TwoNoteTexts(dvgiuc4th, u"2"_qs, u"3"_qs, Expected));
}

TEST_F(BufferTest, NoPatternTextsWithoutARunOfNotes)
{
    const auto B = BuildMelody(u"1 2 | 3 4"_qs);
    QStringList Texts {u"x"_qs};
    std::vector<int32_t> Indexes {1};
    // A selection that holds a barline.
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(1, false), TrecNbx4CaretPos_Index::Create(3, true));
    EXPECT_FALSE(B->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Texts, Indexes));
    EXPECT_TRUE(Texts.isEmpty());
    EXPECT_TRUE(Indexes.empty());
    // Quarters at the caret that were not typed in a row.
    Fakes.MainWindow.NoteCountTypedInRow = 0;
    CaretRightOf(*B, 4);
    EXPECT_FALSE(B->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Texts, Indexes));
    // A selected note alone: no pattern has one note.
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(0, true));
    EXPECT_FALSE(B->GetABCTextArrayForDVGroup_CaretOrSelection(true, true, Texts, Indexes));
}

// The run of a rhythm-pattern command finds the patterns of the program-wide catalogue.
TEST_F(BufferTest, TheRunReadsTheProgramWideCatalogue)
{
    const auto B = BuildMelody(u"1 2_ 3__ 4__ 5"_qs);
    Fakes.MainWindow.NoteCountTypedInRow = 0;
    EXPECT_EQ(B->GetNoteRangeForDVGroup_from(3, true, true), TRkRange::Create2(1, 3)); // an eighth, two 16ths
    EXPECT_FALSE(B->GetNoteRangeForDVGroup_from(4, true, true).IsValid());
}

// Every build makes current the catalogue of the toggle order the application options ask for.
TEST_F(BufferTest, ABuildChoosesTheToggleOrderOfTheApplicationOptions)
{
    for (const bool bOld : {true, false, true}) {
        Nbx4Globals().AppOptions.General.KeyDefine.bUseOldToggleDVGroupOrder = bOld;
        const auto B = BuildMelody(u"1"_qs);
        EXPECT_EQ(Nbx4Globals().DVGroupItems().bOldToggleOrder, bOld);
        EXPECT_EQ(Nbx4Globals().DVGroupItems().GetItemsCount_All(), 165);
    }
}

} // namespace DVGroupQueryTest_cpp
