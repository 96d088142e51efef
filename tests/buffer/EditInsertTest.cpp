// Inserting basic symbols at the caret: where the new text goes, the automatic barline of a typed
// note, the barline style cycle and line ends. Each case: a melody and a caret, the computation,
// the melody line after the answer is applied, and the caret it answered.

#include "EditFollowTestSupport.h"
#include "Nbx4.Symbol.Return.h"

namespace EditInsertTest_cpp {

namespace {

TrecNbx4MusicPureNote Quarter(int32_t ADigit, int32_t AOctave = 0)
{
    TrecNbx4MusicPureNote N;
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), ssNone);
    N.Initialize(P, sd4th);
    return N;
}

class EditInsertTest : public Nbx4FollowTest
{
protected:
    void TearDown() override
    {
        Nbx4Globals().AppOptions.General.bAutoInsertBarline = false;
        Nbx4FollowTest::TearDown();
    }
};

} // namespace

TEST_F(EditInsertTest, TypedNoteIsPlacedByItsNeighboursAndMayBringTheAutomaticBarline)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t Caret;
        bool bRight, bAuto;
        int32_t TypedInRow;
        const char16_t *Expected;
        bool bBarline;
        int32_t NewCaret; // right side of this index
    };
    // " 2/4 5 6 | 1 $": 0:2/4 1:5 2:6 3:| 4:1 5:$
    const Case Cases[] = {
        // Between a note and a barline on one line: against the note.
        {u"2/4 5 6 | 1 $", 2, true, false, 0, u"2/4 5 61 | 1 $", false, 3},
        // Before a note: in front of its text.
        {u"2/4 5 6 | 1 $", 4, false, false, 0, u"2/4 5 6 | 11 $", false, 4},
        // Right of a barline before a note: in front of that note.
        {u"2/4 5 6 | 1 $", 3, true, false, 0, u"2/4 5 6 | 11 $", false, 4},
        // Before a return, right of a barline: one blank behind.
        {u"2/4 5 6 | $", 3, true, false, 0, u"2/4 5 6 | 1 $", false, 4},
        // The measure is full: a barline comes before the note, the caret lands right of the note.
        {u"2/4 5 6 $", 2, true, true, 0, u"2/4 5 6 | 1 $", true, 4},
        // Only for the first note typed in a row.
        {u"2/4 5 6 $", 2, true, true, 1, u"2/4 5 61 $", false, 3},
        // Not full, over-full, or a barline already left of the caret.
        {u"2/4 5 $", 1, true, true, 0, u"2/4 51 $", false, 2},
        {u"2/4 5 6 7 $", 3, true, true, 0, u"2/4 5 6 71 $", false, 4},
        {u"2/4 5 6 | $", 3, true, true, 0, u"2/4 5 6 | 1 $", false, 4},
        // Off: no barline even when full.
        {u"2/4 5 6 $", 2, true, false, 0, u"2/4 5 61 $", false, 3},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf16(C.Melody).toStdString() << " caret " << C.Caret);
        Nbx4Globals().AppOptions.General.bAutoInsertBarline = C.bAuto;
        Fakes.MainWindow.NoteCountTypedInRow = C.TypedInRow;
        LoadMelody(QString::fromUtf16(C.Melody));
        SetCaret(C.Caret, C.bRight);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        bool bBarline = true;
        ASSERT_TRUE(Buffer->CanInsertSymbol_PureNote_Caret(Quarter(1), Items, NewSelection, bBarline));
        EXPECT_EQ(bBarline, C.bBarline);
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody().trimmed(), QString::fromUtf16(C.Expected));
        EXPECT_TRUE(NewSelection.IsEmpty());
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, C.NewCaret);
        EXPECT_TRUE(NewSelection.GetCaretPos().bRight);
    }
}

TEST_F(EditInsertTest, NoteIntoAnEmptyVoiceStartsALineClosedByAReturn)
{
    LoadMelody(QString());
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    bool bBarline = false;
    ASSERT_TRUE(Buffer->CanInsertSymbol_PureNote_Caret(Quarter(1), Items, NewSelection, bBarline));
    ASSERT_TRUE(Apply(Items));
    EXPECT_TRUE(Text().contains(u"\r1 $"_qs)) << Text().toStdString();
    EXPECT_EQ(Buffer->Basic_GetCount(), 2);
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 0);
}

TEST_F(EditInsertTest, NoteIsRefusedWithASelection)
{
    LoadMelody(u"5 6 | 1"_qs);
    SetSelection(TRkRange::Create(0, 2));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    bool bBarline = false;
    EXPECT_FALSE(Buffer->CanInsertSymbol_PureNote_Caret(Quarter(1), Items, NewSelection, bBarline));
    EXPECT_TRUE(Items.empty());
}

TEST_F(EditInsertTest, TypedNoteMovesAttachmentsAndVersesBehindIt)
{
    Load(Nbx4FollowSong());
    SetLockMode(llmNo);
    SetCaret(4, false); // before the first barline, where "Often@@5" hangs
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    bool bBarline = false;
    ASSERT_TRUE(Buffer->CanInsertSymbol_PureNote_Caret(Quarter(1), Items, NewSelection, bBarline));
    ASSERT_TRUE(Apply(Items));
    const QStringList A = SectionLines(u".Attachments"_qs);
    ASSERT_GE(A.size(), 1);
    EXPECT_EQ(A[0], u"Often@@6(0.00,-1.70) = Force-mf, {}, []"_qs);
}

TEST_F(EditInsertTest, BarlinesReturnsAndTheStyleCycle)
{
    // A barline key right of a barline cycles its style; elsewhere it inserts a normal barline.
    LoadMelody(u"5 6 | 1"_qs);
    SetCaret(2, true);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    const QStringList Cycle = {u"|:"_qs, u":|"_qs, u"|]"_qs, u"||"_qs, u"::"_qs, u":|:"_qs, u"|"_qs};
    for (const QString &Style : Cycle) {
        ASSERT_TRUE(Buffer->CanInsertOrToggleBarline_Style_Caret(Items, NewSelection));
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), u"5 6 "_qs + Style + u" 1"_qs);
    }
    SetCaret(0, true);
    ASSERT_TRUE(Buffer->CanInsertOrToggleBarline_Style_Caret(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"5  | 6 | 1"_qs); // before a note the wrapped text goes in as it is
    EXPECT_EQ(NewSelection.GetCaretPos().GetRightPos(), 2);

    // A barline past column 80 breaks the voice line after it.
    LoadMelody(QString(u"1 "_qs).repeated(41) + u"2"_qs);
    SetCaret(41, false);
    ASSERT_TRUE(Buffer->CanInsertSymbol_Barline_Caret(blsNormal, Items, NewSelection));
    ASSERT_FALSE(Items.empty());
    EXPECT_TRUE(Items.front().NewText.endsWith(u"\r  "_qs));

    // A return mid-line puts the caret at the start of the new line; at the end it stays.
    LoadMelody(u"5 6 | 1"_qs);
    SetCaret(1, true);
    ASSERT_TRUE(Buffer->CanInsertSymbol_Return_Caret(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"5 6 $ "_qs);
    EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 3);
    EXPECT_FALSE(NewSelection.GetCaretPos().bRight);
    LoadMelody(u"5 6"_qs);
    SetCaret(1, true);
    const TrecNbx4Selection Before = Buffer->Selection_Get();
    ASSERT_TRUE(Buffer->CanInsertSymbol_Return_Caret(Items, NewSelection));
    EXPECT_TRUE(NewSelection.GetCaretPos().EqualWith(Before.GetCaretPos()));
}

// A note typed at the end of a full measure with its automatic barline: an attachment on a symbol
// after the caret moves two symbols on (one without the barline), one before the caret stays.
TEST_F(EditInsertTest, ANoteWithTheAutomaticBarlineMovesTheAttachmentsAfterItByTwo)
{
    // "@@n" hangs on basic symbol n - 1: the first on the 6, the second on the 1 after it.
    const QString ASong = u"// score\r.Options\r.Title\r.Voice\r2/4 5 6 1 2 |\r.Words\r.Attachments\r"
                          u"Often@@3(0.00,-1.70) = Force-mf, {}, []\r"
                          u"Often@@4(0.00,-1.70) = Force-p, {}, []\r"_qs;
    for (const bool bAuto : {true, false}) {
        SCOPED_TRACE(bAuto);
        Nbx4Globals().AppOptions.General.bAutoInsertBarline = bAuto;
        Fakes.MainWindow.NoteCountTypedInRow = 0;
        Load(ASong);
        SetCaret(2, true); // right of the 6: the 2/4 measure is full
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        bool bBarline = !bAuto;
        ASSERT_TRUE(Buffer->CanInsertSymbol_PureNote_Caret(Quarter(1), Items, NewSelection, bBarline));
        EXPECT_EQ(bBarline, bAuto);
        ASSERT_TRUE(Apply(Items));
        const int32_t AMoved = bAuto ? 2 : 1;
        EXPECT_EQ(Buffer->Basic_IsBarline(3), bAuto) << Melody().toStdString();
        EXPECT_TRUE(Buffer->Basic_IsNote(2 + AMoved));
        EXPECT_TRUE(Buffer->Basic_IsNote(3 + AMoved));
        const QStringList A = SectionLines(u".Attachments"_qs);
        ASSERT_EQ(A.size(), 2);
        EXPECT_EQ(A[0], u"Often@@3(0.00,-1.70) = Force-mf, {}, []"_qs);
        EXPECT_EQ(A[1], QStringLiteral("Often@@%1(0.00,-1.70) = Force-p, {}, []").arg(4 + AMoved));
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 2 + AMoved);
    }
}

// A page break is a line end that also breaks the page, vertically justified as asked, and it keeps
// its paragraph's justification and indent.
TEST_F(EditInsertTest, APageBreakIsAReturnThatBreaksThePage)
{
    for (const bool bJustifyVert : {true, false}) {
        SCOPED_TRACE(bJustifyVert);
        LoadMelody(u"5 6 | 1 2 $(True,5.00)"_qs);
        SetCaret(1, true);
        const TrecNbx4SymbolReturnPrivateOptions AParagraph = Buffer->Paragraph_GetPrivateOptions(0);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        ASSERT_TRUE(Buffer->CanInsertSymbol_PageBreak_Caret(bJustifyVert, Items, NewSelection));
        ASSERT_TRUE(Apply(Items));
        ASSERT_TRUE(Buffer->Basic_IsReturn(2)) << Melody().toStdString();
        const auto *R = static_cast<const TNbx4SymbolReturn *>(Buffer->Basic_GetSymbol(2));
        const TrecNbx4SymbolReturnPrivateOptions &O = *R->GetPrivateOptionsPtr();
        EXPECT_TRUE(O.bPageBreak);
        EXPECT_EQ(O.bJustifyVert, bJustifyVert);
        EXPECT_FALSE(O.bNewSection);
        EXPECT_EQ(O.bJustifyHorz, AParagraph.bJustifyHorz);
        EXPECT_FLOAT_EQ(O.IndentValue, AParagraph.IndentValue);
        EXPECT_EQ(Buffer->Line_GetCount(), 2);
        EXPECT_NE(Buffer->GetPageIndexFromBasicIndex(3), Buffer->GetPageIndexFromBasicIndex(0));
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 3);
    }
}

// An accompaniment marker at the end of a full measure brings the automatic barline with it: the
// marker and the barline go in together, an attachment after the caret moves two symbols on (one
// without the barline), and the caret goes past both.
TEST_F(EditInsertTest, AnAccompanimentMarkerMayBringTheAutomaticBarline)
{
    const QString ASong = u"// score\r.Options\r.Title\r.Voice\r1 2 3 4 5 6 7 1 |\r.Words\r.Attachments\r"
                          u"Often@@1(0.00,-1.70) = Force-mf, {}, []\r"
                          u"Often@@5(0.00,-1.70) = Force-p, {}, []\r"_qs;
    const struct
    {
        bool bAuto, bEnd;
        const char16_t *Second; // the attachment that was on basic symbol 5
        int32_t Moved; // symbols put in
    } Cases[] = {
        {true, true, u"Often@@7(0.00,-1.70) = Force-p, {}, []", 2},
        {true, false, u"Often@@7(0.00,-1.70) = Force-p, {}, []", 2},
        {false, true, u"Often@@6(0.00,-1.70) = Force-p, {}, []", 1},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(int(C.bAuto) * 2 + int(C.bEnd));
        Nbx4Globals().AppOptions.General.bAutoInsertBarline = C.bAuto;
        Load(ASong);
        SetCaret(3, true); // right of the fourth quarter: the 4/4 measure is full
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        ASSERT_TRUE(Buffer->CanInsertSymbol_AccompMarker_Caret(C.bEnd, Items, NewSelection));
        ASSERT_TRUE(Apply(Items));
        // The end marker stands before its barline, the start marker after it.
        const int32_t AMarker = C.bAuto && !C.bEnd ? 5 : 4;
        EXPECT_TRUE(Buffer->Basic_IsAccompMarker(AMarker)) << Melody().toStdString();
        EXPECT_EQ(Buffer->Basic_IsBarline(C.bEnd ? 5 : 4), C.bAuto) << Melody().toStdString();
        EXPECT_TRUE(Buffer->Basic_IsNote(4 + C.Moved));
        const QStringList A = SectionLines(u".Attachments"_qs);
        ASSERT_EQ(A.size(), 2);
        EXPECT_EQ(A[0], u"Often@@1(0.00,-1.70) = Force-mf, {}, []"_qs);
        EXPECT_EQ(A[1], QString::fromUtf16(C.Second));
        EXPECT_EQ(NewSelection.GetCaretPos().BasicIndex, 3 + C.Moved);
        EXPECT_TRUE(NewSelection.GetCaretPos().bRight);
    }
}

} // namespace EditInsertTest_cpp
