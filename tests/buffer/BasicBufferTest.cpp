// The basic-symbol buffer: queries on bad indexes, searches for notes, ties, rests and passages,
// the highlighted symbol, horizontal locations and the hit test.

#include "BufferTestSupport.h"

namespace BasicBufferTest_cpp {

// The melody fills indexes 0 to 2. The bad values lie just below, just past the end, and far away.
// Callers rely on these quiet answers, so a query must check its index before it touches the
// buffer.
TEST_F(BufferTest, QueriesAnswerTheirNoneValueForABadIndex)
{
    const auto B = BuildMelody(u"1 | 2"_qs);
    for (int32_t Bad : {-1, 3, 1000}) {
        EXPECT_EQ(B->Basic_GetSymbol(Bad), nullptr);
        EXPECT_EQ(B->Basic_GetSymbolType(Bad), sbstNone);
        EXPECT_FALSE(B->Basic_IsNote(Bad));
        EXPECT_FALSE(B->Basic_IsChord(Bad));
        EXPECT_FALSE(B->Basic_IsHided(Bad));
        EXPECT_EQ(B->Basic_GetAWCoef(Bad), 0.0f);
        EXPECT_EQ(B->GetHideLevel(Bad), shlNone);
        EXPECT_EQ(B->Basic_FindNextNote(Bad), -1);
        EXPECT_EQ(B->Basic_FindPrevNote(Bad), -1);
        EXPECT_EQ(B->Basic_FindNonReturn(Bad, false), -1);
        EXPECT_FALSE(B->PitchesIsEqual(0, Bad));
        EXPECT_EQ(B->Basic_GetSymbolBounds_RectAtPage(Bad).PageIndex, -1);
        EXPECT_EQ(B->PageBuffer_GetSymbol(Bad), nullptr);
        EXPECT_EQ(B->PageBuffer_GetPageIndex(Bad), -1);
        EXPECT_EQ(B->SectionInfo_GetItemPtr(Bad), nullptr);
        EXPECT_FALSE(B->SectionInfo_GetItem_BasicIndexRange(Bad).IsValid());
        EXPECT_EQ(B->Attach_GetSymbol(Bad), nullptr);
        EXPECT_EQ(B->GetLineIndexFromBasicIndex(Bad), -1);
        EXPECT_FALSE(B->GetAbsHorzLocationFromBasicIndex_BasicIndex(Bad).IsValid());
        EXPECT_TRUE(B->GetDeviceRectOfSymbol(TrecNbx4SymbolBufferIndex {sbtBasic, Bad}).isEmpty());
    }
    // Create takes a start and a length, so these are an invalid range, an empty one, and one that
    // starts on the last symbol but runs to index 6. A range with just one good end must be
    // refused too.
    for (const TRkRange &Bad : {TRkRange::Invalid(), TRkRange::Create(1, 0), TRkRange::Create(2, 5)}) {
        EXPECT_FALSE(B->Basic_CheckIndex(Bad));
        EXPECT_EQ(B->GetNoteCount(Bad), 0);
        EXPECT_FALSE(B->_AllIsNote(Bad));
        EXPECT_EQ(B->GetHideLevel_Range(Bad), shlNone);
        EXPECT_EQ(B->Basic_FindFirstNote(Bad), -1);
        EXPECT_FALSE(B->ExcludingReturnFromBasicIndexRange(Bad).IsValid());
    }
    // The position after the last symbol is the document's end; nothing is in an empty buffer.
    EXPECT_TRUE(B->Basic_IsDocEnd(3));
    EXPECT_FALSE(B->Basic_IsDocEnd(2));
    EXPECT_FALSE(BuildMelody(QString())->Basic_IsDocEnd(0));
}

TEST_F(BufferTest, FindNoteCountsNotesFromTheStartIndex)
{
    // 0 |  1 note  2 note  3 |  4 note
    const auto B = BuildMelody(u"| 1 2 | 3"_qs);
    // An offset of 0 is the start itself if that is a note, and otherwise the next note. Other
    // offsets count notes and pass over barlines: from 1, two further is 2 and then 4. Running out
    // of notes in either direction gives -1.
    const struct
    {
        int32_t From, Offset, Expected;
    } Cases[] = {
        {1, 0, 1}, // a note itself
        {2, -1, 1}, // the note before
        {0, 0, 1}, // from a barline, the next note
        {3, 0, 4},
        {1, 2, 4},
        {1, 3, -1},
        {4, -2, 1},
        {4, -3, -1},
        {0, -1, -1},
    };
    for (const auto &C : Cases) EXPECT_EQ(B->Basic_FindNote(C.From, C.Offset), C.Expected) << C.From << " " << C.Offset;
    EXPECT_EQ(B->Basic_FindNextBarline(1), 3);
    EXPECT_EQ(B->Basic_FindPrevBarline(2), 0);
    EXPECT_EQ(B->Basic_FindFirstNote(TRkRange::Create2(3, 4)), 4);
    // The range holds the barline alone, and the search must not leave it to reach the note at 4.
    EXPECT_EQ(B->Basic_FindFirstNote(TRkRange::Create2(3, 3)), -1);
}

// Arcs come from a later stage; the tests put them into the arc list by hand.
namespace {

// Appends one arc with just the fields that the searches under test need. A tuplet number of 0
// means that the arc is no tuplet. Arcs keep the order of the calls, which matters where a test
// expects positions in the list.
void AddArc(TNbx4SimpleBuffer &B, int32_t AFirst, int32_t ALast, bool bTie, int32_t ATuplet = 0)
{
    TrecNbx4ArcInfoItem Arc;
    Arc.BasicIndexRange = TRkRange::Create2(AFirst, ALast);
    Arc.bTie = bTie;
    Arc.ABCInfo.TupletNumber = ATuplet;
    B.ArcInfoArray.push_back(Arc);
}

} // namespace

TEST_F(BufferTest, FindTieArcFollowsAChainOfTiesUpToTheLimit)
{
    const auto B = BuildMelody(u"1 1 | 1 2"_qs);
    AddArc(*B, 0, 4, false); // a slur over the chain is no tie
    // The second tie of the chain is added before the first, so the search cannot rely on the
    // order of the list.
    AddArc(*B, 1, 3, true);
    AddArc(*B, 0, 1, true);
    int32_t End = 0;
    // With -1 there is no limit: the tie 0 to 1 is followed by the one from 1 to 3, and the end is
    // 3. With the limit 2 the second tie would end beyond it, so the chain stops at 1.
    EXPECT_TRUE(B->FindTieArc(0, End, -1));
    EXPECT_EQ(End, 3);
    EXPECT_TRUE(B->FindTieArc(0, End, 2));
    EXPECT_EQ(End, 1);
    // A note on which a tie only ends starts no chain. On failure the end is set to -1 instead of
    // keeping the value of the call before.
    EXPECT_FALSE(B->FindTieArc(3, End, -1));
    EXPECT_EQ(End, -1);
    EXPECT_FALSE(B->FindTieArc(2, End, -1)); // a barline
}

TEST_F(BufferTest, SkipArcsTakesTheLongestArcAndGoesOnFromItsEnd)
{
    const auto B = BuildMelody(u"1 2 3 4 5 6 7"_qs);
    AddArc(*B, 0, 2, false);
    AddArc(*B, 0, 4, false);
    AddArc(*B, 0, 6, false, 3); // tuplets are not skipped
    AddArc(*B, 4, 5, false);
    // Of the arcs from 0 to 2 and 0 to 4 the longer one is taken, and from its end the arc from 4
    // to 5 leads on to 5. The tuplet to 6 would be longer still but is passed over. No arc starts
    // at 1, hence -1.
    EXPECT_EQ(B->_SkipArcs(0), 5);
    EXPECT_EQ(B->_SkipArcs(1), -1);
    // The answers are positions in the arc list, not basic indexes, and here the tuplet is
    // included.
    EXPECT_EQ(B->ArcInfoArray_GetArcArray_StartsFrom(0), (std::vector<int32_t> {0, 1, 2}));
}

TEST_F(BufferTest, SkipRestWalksOverRestsUntilAnArcOrAPassageBegins)
{
    const auto Plain = BuildMelody(u"1 0 | 0 2"_qs);
    // From the note at 0 the walk passes the rest at 1 and the barline at 2 and ends on the last
    // rest, 3. From 3 the next symbol is a note, so nothing is skipped and the answer is -1.
    EXPECT_EQ(Plain->_SkipRest(0), 3);
    EXPECT_EQ(Plain->_SkipRest(3), -1);

    const auto WithArc = BuildMelody(u"1 0 0 2"_qs);
    AddArc(*WithArc, 1, 3, false);
    // The walk steps onto the rest at 1 but does not go on to the one at 2, since an arc starts at
    // 1 and would otherwise be entered in the middle.
    EXPECT_EQ(WithArc->_SkipRest(0), 1);

    // 0 note, 1 rest, 2 "(", 3 rest, 4 ")", 5 note: the rest before the passage ends the walk.
    const auto WithPassage = BuildMelody(u"1 0 ( 0 ) 2"_qs);
    int32_t End = 0;
    // This query takes the first symbol inside the parentheses, 3, and not the "(" at 2. The skip
    // below takes the symbol before the "(", here 1. Both answer with the index of the ")".
    EXPECT_TRUE(WithPassage->Basic_IsAccompStart(3, End));
    EXPECT_EQ(End, 4);
    EXPECT_FALSE(WithPassage->Basic_IsAccompStart(5, End));
    EXPECT_EQ(WithPassage->_SkipAccomp(1), 4);
    EXPECT_EQ(WithPassage->_SkipRest(0), 1);
}

TEST_F(BufferTest, HideLevelOfARangeIsCommonOrNone)
{
    const auto B = BuildMelody(u"1{C:0,None} 2{C:0,None} 3"_qs);
    EXPECT_EQ(B->GetHideLevel_Range(TRkRange::Create2(0, 1)), shlAll);
    // The third note is visible, so the range has no common level and none is reported, although
    // two of its three notes are hidden.
    EXPECT_EQ(B->GetHideLevel_Range(TRkRange::Create2(0, 2)), shlNone);
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(0, false), TrecNbx4CaretPos_Index::Create(1, true));
    EXPECT_EQ(B->GetHideLevel_Selection(), shlAll);
}

TEST_F(BufferTest, PitchComparisonsGoBySound)
{
    // 0 #4, 1 b5, 2 [#46], 3 [b56], 4 4, 5 #4, 6 0
    const auto B = BuildMelody(u"#4 b5 [#46] [b56] 4 #4 0"_qs);
    // #4 and b5 are written differently but sound the same, and this holds note by note inside
    // chords too. A single note never equals a chord that merely contains it.
    EXPECT_TRUE(B->PitchesIsEqual(0, 1));
    EXPECT_TRUE(B->PitchesIsEqual(2, 3));
    EXPECT_FALSE(B->PitchesIsEqual(0, 2));
    EXPECT_TRUE(B->Basic_PitchesIsSame(0, 1));
    // An accidental stays in force within the measure, so a plain 4 after #4 sounds raised and
    // counts as the same. The order of the arguments matters: with the plain 4 first the answer is
    // no. A chord against a single note is refused.
    EXPECT_TRUE(B->PitchIsSame_AccidentalWithinMeasure(0, 4));
    EXPECT_FALSE(B->PitchIsSame_AccidentalWithinMeasure(4, 0));
    EXPECT_FALSE(B->PitchIsSame_AccidentalWithinMeasure(2, 4));
    EXPECT_TRUE(B->Basic_IsChord(2));
    EXPECT_TRUE(B->Basic_IsNote_Rest(6));
    TNbx4PitchArrays Pitches;
    TNbx4DurationArray Durations;
    // One entry is filled per symbol, so the two chords give two pitch lists of two notes each,
    // and two durations.
    EXPECT_TRUE(B->GetPitchesAndDuration_Range(TRkRange::Create2(2, 3), Pitches, Durations));
    EXPECT_EQ(Pitches.size(), 2u);
    EXPECT_EQ(Pitches[0].size(), 2u);
    EXPECT_EQ(Durations, (TNbx4DurationArray {sd4th, sd4th}));
}

TEST_F(BufferTest, ReturnsAreDroppedFromBothEndsOfARange)
{
    const auto B = BuildMelody(u"$ 1 2 $ $"_qs);
    // Index 0 is dropped at the front and 3 and 4 at the back, which leaves the notes 1 and 2. The
    // search from 4 with the flag set goes backwards over both returns.
    EXPECT_EQ(B->ExcludingReturnFromBasicIndexRange(TRkRange::Create2(0, 4)), TRkRange::Create2(1, 2));
    EXPECT_EQ(B->Basic_FindNonReturn(4, true), 2);
    EXPECT_EQ(B->GetNoteCount(), 2);
}

// ---- Highlight ----------------------------------------------------------------------------------------

TEST_F(BufferTest, TheHighlightNamesOneSymbolOfOneBuffer)
{
    const auto B = BuildMelody(u"1 | 2"_qs);
    B->InternalStatus.Highlight.InitializeToBasic(2);
    EXPECT_EQ(B->Highlight_GetSymbol(), B->Basic_GetSymbol(2));
    EXPECT_TRUE(B->Highlight_IsNote());
    EXPECT_EQ(B->Highlight_GetAttachIndex(), -1);
    EXPECT_EQ(B->GetBasicIndexOfHighlight(), 2);
    EXPECT_EQ(B->ABCBuffer().GetABCTextFromRange(B->Highlight_GetABCTextRange()), u"2"_qs);

    const int32_t Lyric = AddFakeAttach(*B, sbstLyric, 1);
    // An attachment has no basic index of its own, so the highlight answers with that of its
    // anchor, 1. The lyric counts as an attachment but not as one from the .Attachments section.
    B->InternalStatus.Highlight.InitializeToAttach(Lyric);
    EXPECT_TRUE(B->Highlight_IsLyric());
    EXPECT_TRUE(B->Highlight_IsAttach());
    EXPECT_FALSE(B->Highlight_IsAttachments());
    EXPECT_FALSE(B->Highlight_IsNote());
    EXPECT_EQ(B->GetBasicIndexOfHighlight(), 1);
    EXPECT_EQ(B->Highlight_GetSymbolType(), sbstLyric);

    B->InternalStatus.Highlight.Clear();
    EXPECT_EQ(B->Highlight_GetSymbol(), nullptr);
    EXPECT_EQ(B->Highlight_GetSymbolType(), sbstNone);
    EXPECT_FALSE(B->Highlight_GetABCTextRange().IsValid());

    B->InternalStatus.Highlight.InitializeToBasic(0);
    // The status and the symbol's flag are set separately here, because initialising the status
    // alone does not mark the symbol. The clean-up has to undo both.
    B->Basic_GetSymbol(0)->SetHighlighted(true);
    B->Highlight_Clear_Basic();
    EXPECT_FALSE(B->Basic_GetSymbol(0)->Highlighted());
    EXPECT_TRUE(B->Highlight_IsEmpty());
}

TEST_F(BufferTest, ANewAttachmentGoesAfterTheLastOfTheLatestGroup)
{
    const auto B = BuildMelody(u"1 2"_qs);
    EXPECT_EQ(B->GetNewHighlightForAddAttachments().AttachIndex, 0);
    AddFakeAttach(*B, sbstArticulation, 0);
    AddFakeAttach(*B, sbstArticulation, 1);
    // With articulations only, the new item goes behind the last of them, at 2.
    EXPECT_EQ(B->Attach_GetNewPosForAddAttachments(), 2);
    AddFakeAttach(*B, sbstLyric, 0);
    AddFakeAttach(*B, sbstAttachText, 0);
    AddFakeAttach(*B, sbstLyric, 1);
    // The buffer now holds articulations at 0 and 1, a lyric at 2, the text at 3 and a lyric at 4.
    // The attached text decides, so the position is 4; the lyrics are not counted, even the one
    // behind it.
    EXPECT_EQ(B->Attach_GetNewPosForAddAttachments(), 4);
}

TEST_F(BufferTest, TheLastNonEmptyHighlightOutlivesTheBuffer)
{
    // This highlight is static and shared by all buffers, so it is cleared before and after the
    // test to keep one test's value out of another.
    TNbx4SimpleBuffer::LastNonEmtpyHighlight_Clear();
    TrecNbx4Highlight H;
    H.InitializeToBasic(3);
    TNbx4SimpleBuffer::LastNonEmtpyHighlight_Update(H);
    // Neither an empty highlight nor one on a page may replace the stored note. The attachment
    // later does, and it must also reset the basic index to -1 so that only one of the two is set.
    TNbx4SimpleBuffer::LastNonEmtpyHighlight_Update(TrecNbx4Highlight());
    H.InitializeToPage(1);
    TNbx4SimpleBuffer::LastNonEmtpyHighlight_Update(H);
    EXPECT_EQ(TNbx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, 3);
    H.InitializeToAttach(2);
    TNbx4SimpleBuffer::LastNonEmtpyHighlight_Update(H);
    EXPECT_EQ(TNbx4SimpleBuffer::LastNonEmtpyHighlight_Get().BasicIndex, -1);
    EXPECT_EQ(TNbx4SimpleBuffer::LastNonEmtpyHighlight_Get().AttachIndex, 2);
    TNbx4SimpleBuffer::LastNonEmtpyHighlight_Clear();
}

TEST_F(BufferTest, TheSelectionGivesBasicRanges)
{
    const auto B = BuildMelody(u"1 2 3"_qs);
    B->InternalStatus.Selection.InitializeToEmpty(1, false);
    // For an empty selection the flag chooses between the whole score, three symbols from 0, and
    // just the symbol at the caret.
    EXPECT_EQ(B->GetBasicIndexRangeFromSelection(true), TRkRange::Create(0, 3));
    EXPECT_EQ(B->GetBasicIndexRangeFromSelection(false), TRkRange::Create(1, 1));
    B->InternalStatus.Selection.InitializeToEmpty(7, false); // past the end: the last symbol
    EXPECT_EQ(B->GetBasicIndexOfCaret(), 2);
    // The selection is given from its later end to its earlier one, as when dragging to the left.
    // The answers must be ordered: it starts before symbol 1 and ends after symbol 2, so both are
    // inside.
    B->InternalStatus.Selection.Initialize(
        TrecNbx4CaretPos_Index::Create(2, true), TrecNbx4CaretPos_Index::Create(1, false));
    EXPECT_EQ(B->GetBasicIndexOfCaretOrSelectionStart(), 1);
    EXPECT_EQ(B->GetBasicIndexRangeFromSelection(true), TRkRange::Create2(1, 2));
}

// ---- Horizontal locations (measures laid down as the measure stage cuts them) -------------------------

TEST_F(BufferTest, LocationsNameBasicSymbols)
{
    // measure 0: 1 2 |    measure 1: 3 4 |    measure 2: 5
    // index      0 1 2               3 4 5               6
    const auto B = BuildMelody(u"1 2 | 3 4 | 5"_qs);
    // Locations are resolved through the measures, so they must be cut before the first look-up.
    CutMeasures(*B);
    ASSERT_EQ(B->Measure_GetCount(), 3);
    TrecNbx4HorzLocation L;
    const auto At = [&](const TrecNbx4HorzLocation &ALocation, int32_t AFrom = 0) {
        return B->GetBasicIndexFromHorzLocation(ALocation, AFrom);
    };
    L.InitializeToAbsLocate_Barline(0, true); // measure 0 does not begin with a barline
    EXPECT_EQ(At(L), -1);
    // The closing barline of measure 1 is index 5. Measures and notes count from 0 in these
    // structures, while the text of an item counts from 1.
    L.InitializeToAbsLocate_Barline(1, false);
    EXPECT_EQ(At(L), 5);
    L.InitializeToAbsLocate_Barline(3, false);
    EXPECT_EQ(At(L), -1);
    L.InitializeToAbsLocate_BarlineAndNote(1, 1);
    EXPECT_EQ(At(L), 4);
    // Measure 1 has notes 0 and 1 only. Note 2 is not an error but runs on over the barline at 5
    // to index 6; the location fails only when the score itself has no note left, as in the last
    // measure below.
    L.InitializeToAbsLocate_BarlineAndNote(1, 2); // runs into the next measure
    EXPECT_EQ(At(L), 6);
    L.InitializeToAbsLocate_BarlineAndNote(2, 1);
    EXPECT_EQ(At(L), -1);
    L.InitializeToAbsLocate_MeasurePos(1.5f);
    EXPECT_EQ(At(L), -1);
    L.InitializeToAbsLocate_BasicIndex(5);
    EXPECT_EQ(At(L), 5);
    L.InitializeToAbsLocate_BasicIndex(7);
    EXPECT_EQ(At(L), -1);
    L.SetToInvalid();
    EXPECT_EQ(At(L), -1);

    // Relative: zero barlines and notes from a note is the next note, not the note itself.
    L.InitializeToRelLocate_BarlineAndNote(0, 0);
    EXPECT_EQ(At(L, 0), 1);
    EXPECT_EQ(At(L, 2), 3);
    L.InitializeToRelLocate_BarlineAndNote(0, 1);
    // One note is skipped, index 1, and the barline at 2 is passed, so the answer is 3.
    EXPECT_EQ(At(L, 0), 3);
    L.InitializeToRelLocate_BarlineAndNote(1, 0);
    // With a barline count, the notes are counted from behind that barline: from 1 the first
    // barline is 2 and its next note 3. Two barlines lead past 5 to the note at 6, but from 3 only
    // one barline is left, hence -1.
    EXPECT_EQ(At(L, 1), 3);
    L.InitializeToRelLocate_BarlineAndNote(2, 0);
    EXPECT_EQ(At(L, 1), 6);
    EXPECT_EQ(At(L, 3), -1);
    EXPECT_EQ(At(L, -1), -1);
}

TEST_F(BufferTest, BasicIndexesBecomeAbsoluteLocations)
{
    const auto B = BuildMelody(u"| 1 2 | 3 4"_qs);
    CutMeasures(*B);
    // measure 0: | 1 2 | (0..3), measure 1: 3 4 (4..5)
    const auto L1 = B->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(2);
    EXPECT_EQ(L1.aType, hltAbsLocate_BarlineAndNote);
    EXPECT_EQ(L1.AbsLocate_BarlineAndNote_BarlinePos, 0);
    EXPECT_EQ(L1.AbsLocate_BarlineAndNote_NotePos, 1);
    EXPECT_EQ(B->GetBasicIndexFromHorzLocation(L1, 0), 2);
    // A barline that opens its measure is named as the left one. The barline at 3 could also be
    // seen as the start of the next measure, but it belongs to measure 0 and is named as its right
    // one.
    const auto Left = B->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(0);
    EXPECT_EQ(Left.aType, hltAbsLocate_Barline);
    EXPECT_TRUE(Left.AbsLocate_Barline_bLeft);
    const auto Right = B->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(3);
    EXPECT_FALSE(Right.AbsLocate_Barline_bLeft);
    EXPECT_EQ(B->GetBasicIndexFromHorzLocation(Right, 0), 3);

    // One note on from 4 is 5. The location counts all notes from the start of the score, so the
    // barline part stays 0 and the notes at 1, 2, 4 and 5 make this number 3.
    const auto ByNote = B->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(4, 1);
    EXPECT_EQ(ByNote.AbsLocate_BarlineAndNote_BarlinePos, 0);
    EXPECT_EQ(ByNote.AbsLocate_BarlineAndNote_NotePos, 3);
    // The start must be a note, so the barline at 0 gives no location; neither does the note at 1
    // when asked for the one before it.
    EXPECT_FALSE(B->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(0, 0).IsValid());
    EXPECT_FALSE(B->GetAbsHorzLocationFromBasicIndexAndNoteOffset_NoteIndex(1, -1).IsValid());
}

// ---- Hit test (one line laid down by hand) --------------------------------------------------------------

TEST_F(BufferTest, AHitBelongsToTheSymbolWhoseReferencePointItReached)
{
    const auto B = BuildMelody(u"1 2 3"_qs); // at x = 10, 20, 30
    LayOutOneLine(*B);
    const auto Hit = [&](float AX, float AY, bool &AbExactly) {
        return B->GetBasicIndexFromPagePosAndLineIndex(TrecNbx4PagePos::Create(0, TGPPointF {AX, AY}), 0, AbExactly);
    };
    bool bExactly = false;
    // A height just inside the top of the digit, so that the hits below differ in X alone. The
    // line's reference height is 50.
    const float InkY = 50.0f + B->Basic_GetSymbol(1)->Bounds().Y + 0.1f;
    EXPECT_EQ(Hit(20.0f, InkY, bExactly), 1);
    EXPECT_TRUE(bExactly);
    // Just short of the reference point at 20 the hit still belongs to the symbol before, even
    // though it is much nearer to the next one. Left of the first symbol the first is taken, right
    // of the last the last.
    EXPECT_EQ(Hit(19.9f, InkY, bExactly), 0);
    EXPECT_FALSE(bExactly);
    EXPECT_EQ(Hit(29.9f, InkY, bExactly), 1);
    EXPECT_EQ(Hit(2.0f, InkY, bExactly), 0);
    EXPECT_EQ(Hit(80.0f, InkY, bExactly), 2);
    EXPECT_FALSE(bExactly);
    // Far below the ink X alone still finds the symbol, and only the exact flag is lost. A bad
    // page or line, in contrast, gives no symbol at all.
    EXPECT_EQ(Hit(20.0f, 90.0f, bExactly), 1);
    EXPECT_FALSE(bExactly);
    EXPECT_EQ(
        B->GetBasicIndexFromPagePosAndLineIndex(TrecNbx4PagePos::Create(-1, TGPPointF {20, 50}), 0, bExactly), -1);
    EXPECT_EQ(B->GetBasicIndexFromPagePosAndLineIndex(TrecNbx4PagePos::Create(0, TGPPointF {20, 50}), 1, bExactly), -1);
}

TEST_F(BufferTest, LineAndPageLookupsFollowTheLaidOutLine)
{
    const auto B = BuildMelody(u"1 | 2"_qs);
    LayOutOneLine(*B);
    EXPECT_EQ(B->Basic_FindNextBarline_AtSameLine(0), 1);
    EXPECT_EQ(B->Basic_FindPrevBarline_AtSameLine(2), 1);
    EXPECT_TRUE(B->Basic_IsLineStart(0));
    EXPECT_TRUE(B->Basic_IsLineEnd(2));
    EXPECT_TRUE(B->Range_AtSameLine(TRkRange::Create2(0, 2)));
    EXPECT_EQ(B->GetPageIndexFromBasicIndex(2), 0);
    const TrecNbx4RectAtPage R = B->Basic_GetSymbolBounds_RectAtPage_Range(TRkRange::Create2(0, 2));
    EXPECT_EQ(R.PageIndex, 0);
    // The reference points of the first and the last note are 20 apart, so a rectangle around all
    // three symbols must be wider than that.
    EXPECT_GT(R.Rect.Width, 20.0f);
    // A device rectangle depends on where the view has placed the page, so the pages must be laid
    // out before it is asked for.
    Fakes.PageView.LayOutPages(1);
    EXPECT_FALSE(B->GetDeviceRectOfSymbol(TrecNbx4SymbolBufferIndex {sbtBasic, 0}).isEmpty());
    int32_t Row = -1, Column = -1;
    B->InternalStatus.Selection.InitializeToEmpty(2, false);
    B->GetRawColumnIndexWithCaret(Row, Column);
    EXPECT_EQ(Row, 0);
    EXPECT_EQ(Column, 2);

    // Two lines: "1 |" and "2"; a search does not cross into the other line.
    B->LineInfoArray.push_back(B->LineInfoArray[0]);
    B->LineInfoArray[0].BasicIndexRange = TRkRange::Create2(0, 1);
    B->LineInfoArray[1].BasicIndexRange = TRkRange::Create2(2, 2);
    B->PageRangeArray = {TRkRange::Create2(0, 1)};
    EXPECT_EQ(B->GetLineIndexFromBasicIndex(2), 1);
    EXPECT_EQ(B->Basic_FindNextNote_AtSameLine(1), -1);
    EXPECT_EQ(B->Basic_FindPrevBarline_AtSameLine(2), -1);
    EXPECT_FALSE(B->Range_AtSameLine(TRkRange::Create2(1, 2)));
    // The caret has not moved from symbol 2, but this symbol now opens the second line, so the
    // column counts from the start of that line.
    B->GetRawColumnIndexWithCaret(Row, Column);
    EXPECT_EQ(Row, 1);
    EXPECT_EQ(Column, 0);
}

} // namespace BasicBufferTest_cpp
