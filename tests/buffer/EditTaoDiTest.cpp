// Ocarina fingering marks on a small song in F with a change to G: one mark per note whose pitch
// the chart has (none on rests, none outside the range), the key taken from the title and the
// change or from the fingering chosen, marks replaced instead of doubled, and the marks of a range
// deleted, recoloured and stepped, the first of two marks only where only one is to change. The
// song's picture with its marks is written as TaoDiPicture.png beside the test program.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.ABC.TaoDi.h"
#include "Nbx4.Symbol.AttachText.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

namespace EditTaoDiTest_cpp {

namespace {

// Two selections from the same start to the same end.
bool SameSelection(const TrecNbx4Selection &A, const TrecNbx4Selection &B)
{
    return A.CaretPos_Start.BasicIndex == B.CaretPos_Start.BasicIndex && A.CaretPos_Start.bRight == B.CaretPos_Start.bRight
        && A.CaretPos_End.BasicIndex == B.CaretPos_End.BasicIndex && A.CaretPos_End.bRight == B.CaretPos_End.bRight;
}

// Basic indexes: 5d 6d 0 1 (0-3), barline 4, 2 0 #4 7g (5-8), barline 9, Return 10; 1 2 3 4 (11-14),
// barline 15, 5 6 (16, 17), barline 18. The key change to G hangs on note 11.
const QString cHead = QStringLiteral("// song\r.Options\r.Title\rKeyAndMeters = {1=F,4/4}\r.Voice\r"
                                     "5d 6d 0 1 | 2 0 #4 7g | $\r1 2 3 4 | 5 6 |\r.Words\r.Attachments\r");
// The key change stands high enough above its note to leave room for the note's mark.
const QString cKeyChange = QStringLiteral("Text@@12(0.00,-7.00) = Default, 转{1=G}\r");
const QString cSong = cHead + cKeyChange;

// The semitones above the all-covered C in the fingering, or none, by note; -99 for no mark.
constexpr int32_t cNone = -99;

class EditTaoDiTest : public Nbx4EditTest
{
protected:
    void SetUp() override
    {
        Nbx4EditTest::SetUp();
        Load(cSong);
    }
    // The marks of each basic symbol as "index:count", symbols without marks left out.
    QString MarkCounts() const
    {
        QStringList L;
        for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i) {
            const auto Marks = Buffer->TaoDi_GetAttachIndexes(i);
            if (!Marks.empty()) L << QStringLiteral("%1:%2").arg(i).arg(Marks.size());
        }
        return L.join(u' ');
    }
    const TrecNbx4SymbolAttachText &Mark(int32_t AAttachIndex) const
    {
        return static_cast<TNbx4SymbolAttachText *>(Buffer->Attach_GetSymbol(AAttachIndex))->SymbolRec;
    }
    QString MarkText(int32_t AAttachIndex) const { return Mark(AAttachIndex).Text_ABC; }
    TGPColor MarkColor(int32_t AAttachIndex) const { return Mark(AAttachIndex).GetColor(); }
    // The mark the chart gives for the semitones.
    static QString ChartMark(TNbx4TaoDiStyle AStyle, int32_t ASemitones)
    {
        TNbx4TaoDiHoles Holes = 0;
        if (!TaoDi_GetFingering(AStyle, ASemitones, Holes)) return QString();
        return TaoDi_GetMarkText(AStyle, Holes);
    }
    bool Add(TNbx4TaoDiStyle AStyle, TNbx4TaoDiFinger AFinger)
    {
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        if (!Buffer->CanAddTaoDi_FromSelection_Auto(Items, NewSelection, AStyle, AFinger)) return false;
        EXPECT_TRUE(SameSelection(NewSelection, Buffer->Selection_Get()));
        return bool(Apply(Items));
    }
    // A second mark line (a copy of the note's mark) hung on the same note.
    void DoubleTheMarkOf(int32_t ABasicIndex)
    {
        const auto Marks = Buffer->TaoDi_GetAttachIndexes(ABasicIndex);
        ASSERT_EQ(Marks.size(), 1u);
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(Buffer->Attachments_CanDuplicate(Marks[0], ABasicIndex, TGPPointF {1.0f, -5.0f}, Item));
        ASSERT_TRUE(Apply(Item));
        ASSERT_EQ(Buffer->TaoDi_GetAttachIndexes(ABasicIndex).size(), 2u);
    }
};

} // namespace

TEST_F(EditTaoDiTest, AutomaticMarksFollowTheTitleKeyAndTheKeyChange)
{
    const QString Original = Text();
    ASSERT_TRUE(Add(tds12Holes, tdfAuto));
    // No mark on the rests 2 and 6 nor on 7g (above the high F), one on every other note.
    EXPECT_EQ(MarkCounts(), u"0:1 1:1 3:1 5:1 7:1 11:1 12:1 13:1 14:1 16:1 17:1"_qs);
    // In F the low 5 is the all-covered C; from note 11 on the key is G, its 1 a G.
    const struct
    {
        int32_t Note;
        int32_t Semitones;
    } Expected[] = {{0, 0}, {1, 2}, {3, 5}, {5, 7}, {7, 11}, {11, 7}, {12, 9}, {13, 11}, {14, 12}, {16, 14},
        {17, 16}};
    for (const auto &E : Expected) {
        const auto Marks = Buffer->TaoDi_GetAttachIndexes(E.Note);
        ASSERT_EQ(Marks.size(), 1u) << E.Note;
        EXPECT_EQ(MarkText(Marks[0]), ChartMark(tds12Holes, E.Semitones)) << E.Note;
        // Over its note.
        const TGPRectF Mark = Buffer->Attach_GetSymbol(Marks[0])->BoundsWithPos();
        const TGPRectF Note = Buffer->Basic_GetSymbol(E.Note)->BoundsWithPos();
        EXPECT_LT(Mark.GetBottom(), Note.GetTop()) << E.Note;
        EXPECT_NEAR(Mark.X + Mark.Width / 2.0f, Note.X + Note.Width / 2.0f, 1.0f) << E.Note;
        EXPECT_GT(Mark.Height, Mark.Width) << E.Note; // a column
    }

    // Deleting every mark with nothing selected gives the song back as it was.
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanDeleteTaoDi_FromSelection(Items, NewSelection));
    EXPECT_EQ(Items.size(), 11u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Text(), Original);
    EXPECT_FALSE(Buffer->CanDeleteTaoDi_FromSelection(Items, NewSelection));
}

TEST_F(EditTaoDiTest, AChosenFingeringReadsEveryNoteInItsKeyAndTheSixHoleChartIsShorter)
{
    const struct
    {
        TNbx4TaoDiStyle Style;
        TNbx4TaoDiFinger Finger;
        int32_t Semitones[12]; // notes 0, 1, 3, 5, 7, 8, 11, 12, 13, 14, 16, 17
    } Cases[] = {
        // All in C: the low 5 and 6 are G and A below C; only the A is on the chart.
        {tds12Holes, tdfC1, {cNone, -3, 0, 2, 6, cNone, 0, 2, 4, 5, 7, 9}},
        // All in G: the all-covered C is the low 4, so the low 5 and 6 are D and E.
        {tds12Holes, tdfG4, {2, 4, 7, 9, 13, cNone, 7, 9, 11, 12, 14, 16}},
        // Six holes reach from C to C: in F the 2 is a G; the #4 is a B.
        {tds6Holes, tdfF5, {0, 2, 5, 7, 11, cNone, 5, 7, 9, 10, 12, cNone}},
    };
    const int32_t Notes[] = {0, 1, 3, 5, 7, 8, 11, 12, 13, 14, 16, 17};
    for (const auto &C : Cases) {
        Load(cSong);
        ASSERT_TRUE(Add(C.Style, C.Finger));
        for (int32_t n = 0; n < 12; ++n) {
            const auto Marks = Buffer->TaoDi_GetAttachIndexes(Notes[n]);
            SCOPED_TRACE(Notes[n]);
            if (C.Semitones[n] == cNone) {
                EXPECT_TRUE(Marks.empty());
                continue;
            }
            ASSERT_EQ(Marks.size(), 1u);
            EXPECT_EQ(MarkText(Marks[0]), ChartMark(C.Style, C.Semitones[n]));
        }
    }
}

TEST_F(EditTaoDiTest, AddingAgainReplacesTheMarksOfTheSelectionOnly)
{
    SetSelection(TRkRange::Create2(0, 8));
    ASSERT_TRUE(Add(tds12Holes, tdfAuto));
    EXPECT_EQ(MarkCounts(), u"0:1 1:1 3:1 5:1 7:1"_qs);
    const int32_t Lines = Buffer->Attachments_GetCount();

    // Six holes over the whole song: the five marks rewritten in their lines, the others added.
    SetCaret(0, false);
    ASSERT_TRUE(Add(tds6Holes, tdfAuto));
    EXPECT_EQ(Buffer->Attachments_GetCount(), Lines + 4); // notes 11-14 (16 and 17 are above six holes)
    EXPECT_EQ(MarkCounts(), u"0:1 1:1 3:1 5:1 7:1 11:1 12:1 13:1 14:1"_qs);
    EXPECT_EQ(MarkText(Buffer->TaoDi_GetAttachIndexes(0)[0]), ChartMark(tds6Holes, 0));

    // A note with two marks keeps one.
    DoubleTheMarkOf(3);
    ASSERT_TRUE(Add(tds12Holes, tdfAuto));
    EXPECT_EQ(MarkCounts(), u"0:1 1:1 3:1 5:1 7:1 11:1 12:1 13:1 14:1 16:1 17:1"_qs);
    EXPECT_EQ(MarkText(Buffer->TaoDi_GetAttachIndexes(3)[0]), ChartMark(tds12Holes, 5));

    // A selection of rests only, and a highlighted symbol, give nothing.
    SetSelection(TRkRange::Create2(2, 2));
    EXPECT_FALSE(Add(tds12Holes, tdfAuto));
    SetCaret(0, false);
    TrecNbx4Highlight H;
    H.InitializeToBasic(0);
    SetHighlight(H);
    EXPECT_FALSE(Add(tds12Holes, tdfAuto));
}

TEST_F(EditTaoDiTest, DeletingAPartlyMarkedSelectionAndTheFirstOfTwoMarksChanged)
{
    SetSelection(TRkRange::Create2(5, 8));
    ASSERT_TRUE(Add(tds12Holes, tdfAuto));
    ASSERT_EQ(MarkCounts(), u"5:1 7:1"_qs);
    DoubleTheMarkOf(5);

    // Colour and steps: the first of note 5's marks only, and note 7's.
    const auto Marks5 = Buffer->TaoDi_GetAttachIndexes(5);
    const TRkRange First = Buffer->GetABCTextRangeFromAttachIndex(Marks5[0], TGPPointF {0.0f, 0.0f});
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanChangeTaoDiColor_FromBasicIndex(5, 0xFFFF0000u, Item));
    EXPECT_EQ(Item.TextRange.StartIndex, First.StartIndex);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanChangeTaoDi_FromBasicIndex(5, aticaSizeXY_Enlarge_Small, Items));
    ASSERT_EQ(Items.size(), 1u);
    EXPECT_EQ(Items[0].TextRange.StartIndex, First.StartIndex);
    EXPECT_FALSE(Buffer->CanChangeTaoDi_FromBasicIndex(6, aticaSizeXY_Enlarge_Small, Items)); // a rest

    // Colour with nothing selected: the whole score, one item per marked note.
    SetCaret(0, false);
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanChangeTaoDiColor_FromSelection(0xFF0000FFu, Items, NewSelection));
    EXPECT_EQ(Items.size(), 2u);
    ASSERT_TRUE(Apply(Items));
    const auto Colored = Buffer->TaoDi_GetAttachIndexes(5);
    ASSERT_EQ(Colored.size(), 2u);
    EXPECT_EQ(MarkColor(Colored[0]), 0xFF0000FFu);
    EXPECT_NE(MarkColor(Colored[1]), 0xFF0000FFu);

    // A move up over a selection reaching past the marks.
    SetSelection(TRkRange::Create2(3, 14));
    ASSERT_TRUE(Buffer->CanChangeTaoDi_FromSelection(aticaMoveUp_Small, Items, NewSelection));
    EXPECT_EQ(Items.size(), 2u);
    const float Top = Buffer->Attach_GetSymbol(Buffer->TaoDi_GetAttachIndexes(7)[0])->BoundsWithPos().Y;
    ASSERT_TRUE(Apply(Items));
    EXPECT_LT(Buffer->Attach_GetSymbol(Buffer->TaoDi_GetAttachIndexes(7)[0])->BoundsWithPos().Y, Top);

    // Deleting over the selection 3-14, of which only notes 5 and 7 carry marks: both of note 5's go.
    ASSERT_TRUE(Buffer->CanDeleteTaoDi_FromSelection(Items, NewSelection));
    EXPECT_EQ(Items.size(), 3u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(MarkCounts(), QString());
    EXPECT_EQ(Text(), cSong);
}

TEST_F(EditTaoDiTest, ThePictureOfTheMarkedSongHasItsInkInsideTheMarks)
{
    ASSERT_TRUE(Add(tds12Holes, tdfAuto));
    const float Dpi = 200.0f;
    const QImage Page = Nbx4RenderPage(*Buffer, 0, Dpi);
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"TaoDiPicture.png"_qs));
    // The first line with its marks, drawn larger.
    const float LineDpi = 600.0f;
    const TGPRectF Line = Buffer->Attach_GetSymbol(Buffer->TaoDi_GetAttachIndexes(0)[0])->BoundsWithPos();
    const float k = LineDpi / 25.4f;
    Nbx4RenderPage(*Buffer, 0, LineDpi)
        .copy(QRect(int((Line.X - 5.0f) * k), int((Line.Y - 3.0f) * k), int(80.0f * k), int((Line.Height + 10.0f) * k)))
        .save(QDir(QCoreApplication::applicationDirPath()).filePath(u"TaoDiPictureLine.png"_qs));
    for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i) {
        for (int32_t AttachIndex : Buffer->TaoDi_GetAttachIndexes(i)) {
            SCOPED_TRACE(i);
            const TGPRectF Box = Buffer->Attach_GetSymbol(AttachIndex)->BoundsWithPos();
            EXPECT_TRUE(Nbx4HasInk(Page, Box, Dpi));
            // No ink in a band just around the mark's sides (the neighbours stand clear of it).
            EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Box.X - 0.6f, Box.Y, 0.3f, Box.Height}, Dpi));
            EXPECT_FALSE(Nbx4HasInk(Page, TGPRectF {Box.GetRight() + 0.3f, Box.Y, 0.3f, Box.Height}, Dpi));
        }
    }
}

} // namespace EditTaoDiTest_cpp
