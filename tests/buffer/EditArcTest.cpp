// Arcs and tuplets as text edits: each case applies the computation's items, rebuilds the score and
// checks both the text and the arcs the reader pairs from it (which marks close which).

#include "Nbx4EditTestSupport.h"

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>
#include <tuple>

namespace EditArcTest_cpp {

namespace {

class EditArcTest : public Nbx4EditTest
{
protected:
    // The arcs of the current score as "first-last", a tuplet's number after a colon, by first then last.
    QString Arcs() const
    {
        std::vector<std::pair<TRkRange, int32_t>> A;
        for (const TrecNbx4ArcInfoItem &Item : Buffer->ArcInfoArray) A.emplace_back(Item.BasicIndexRange, Item.ABCInfo.TupletNumber);
        std::sort(A.begin(), A.end(), [](const auto &X, const auto &Y) {
            return std::make_tuple(X.first.StartIndex, X.first.GetEndIndex(), X.second)
                < std::make_tuple(Y.first.StartIndex, Y.first.GetEndIndex(), Y.second);
        });
        QStringList R;
        for (const auto &[Range, Tuplet] : A)
            R << QStringLiteral("%1-%2").arg(Range.StartIndex).arg(Range.GetEndIndex())
                    + (Tuplet > 0 ? QStringLiteral(":%1").arg(Tuplet) : QString());
        return R.join(u' ');
    }
    void CaretRightOf(int32_t AIndex) { SetCaret(AIndex, true); }
    void Typed(int32_t ACount) { Fakes.MainWindow.NoteCountTypedInRow = ACount; }
};

struct TArcCase
{
    const char16_t *Melody;
    int32_t First, Last; // the range or the note the computation takes
    const char16_t *Expected; // empty: refused
    const char16_t *ExpectedArcs;
};

} // namespace

// Adding an arc places its "(" by nesting: outside the shorter arcs opening on the note, inside the
// longer ones; a bracket shows which mark ended where, since the reader pairs innermost first.
TEST_F(EditArcTest, AddedArcNestsItsOpeningMarkAmongThoseOnTheNote)
{
    const TArcCase Cases[] = {
        {u"(5 6) 7", 0, 2, u"((5 6) 7)", u"0-1 0-2"},
        {u"{(3}1_ 2_ 3_) 4", 0, 3, u"({(3}1_ 2_ 3_) 4)", u"0-2:3 0-3"}, // longer: opens first
        {u"{(3}1_ 2_ 3_) 4", 0, 1, u"{(3}(1_ 2_) 3_) 4", u"0-1 0-2:3"}, // shorter: opens last
        {u"(({(2}1 2) 3 4) 5) 6", 0, 2, u"((({(2}1 2) 3) 4) 5) 6", u"0-1:2 0-2 0-3 0-4"}, // in between
        {u"1 (2 3) 4", 0, 2, u"(1 (2 3)) 4", u"0-2 1-2"}, // sharing the end note
        {u"1 | 2", 0, 2, u"(1 | 2)", u"0-2"},
        {u"(1 2 3) 4", 1, 3, u"", u""}, // would cross
        {u"(1 2) 3", 0, 1, u"", u""}, // the same two notes
        {u"1 | 2", 0, 1, u"", u""}, // a barline cannot end an arc
        {u"1 2", 1, 1, u"", u""},
    };
    for (const TArcCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        const bool bOk = Buffer->CanAddArc_Range(TRkRange::Create2(C.First, C.Last), Items, false);
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) {
            EXPECT_TRUE(Items.empty());
            continue;
        }
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Arcs(), QString::fromUtf16(C.ExpectedArcs));
    }
}

TEST_F(EditArcTest, ToggleRemovesTheArcOverExactlyTheRangeOrAddsOne)
{
    const TArcCase Cases[] = {
        {u"1 (2 3) 4", 1, 2, u"1 2 3 4", u""},
        {u"1 ({(3}2_ 3_ 4_)) 5", 1, 3, u"1 (2_ 3_ 4_) 5", u"1-3"}, // the inner one of two over the range
        {u"1 (2 3) 4", 0, 3, u"(1 (2 3) 4)", u"0-3 1-2"},
        {u"1 (2 3 4)", 0, 2, u"", u""}, // crossing
        {u"1 (2 3) 4", 2, 3, u"1 (2 (3) 4)", u"1-2 2-3"}, // sharing a note is no crossing
        {u"1 | 2", 0, 1, u"", u""},
    };
    for (const TArcCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        const bool bOk = Buffer->CanToggleArc_Range(TRkRange::Create2(C.First, C.Last), false, Items);
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Arcs(), QString::fromUtf16(C.ExpectedArcs));
    }

    // On the selection: a tuplet bracket numbered by its notes, and the selection emptied at its tail.
    LoadMelody(u"1_ 2_ 3_ 4"_qs);
    SetSelection(TRkRange::Create2(0, 2));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanToggleArc_Selection(true, Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretRightPos(), 3);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"{(3}1_ 2_ 3_) 4"_qs);
    SetCaret(0, false);
    EXPECT_FALSE(Buffer->CanToggleArc_Selection(false, Items, NewSelection));
    EXPECT_TRUE(Items.empty());
}

// From a note to the nearest partner; extending moves the far mark one partner further.
TEST_F(EditArcTest, ArcsFromANoteAndExtendedOnePartnerFurther)
{
    enum Kind { AddForward, AddBackward, ExtendForward, ExtendBackward };
    const struct
    {
        Kind K;
        const char16_t *Melody;
        int32_t From;
        const char16_t *Expected;
        const char16_t *ExpectedArcs;
    } Cases[] = {
        {AddForward, u"1 | 2 3", 0, u"(1 | 2) 3", u"0-2"},
        {AddForward, u"(1 2) 3", 0, u"", u""}, // an arc starts there already
        {AddForward, u"1 (2 3) 4", 1, u"", u""},
        {AddForward, u"1 (2 3) 4", 0, u"(1 (2) 3) 4", u"0-1 1-2"}, // a chain through note 1
        {AddForward, u"1 (2 3 4)", 0, u"(1 (2) 3 4)", u"0-1 1-3"},
        {AddBackward, u"1 | 2 3", 3, u"1 | (2 3)", u"2-3"},
        {AddBackward, u"1 2 (3 4)", 3, u"", u""},
        {ExtendForward, u"(1 2) 3 | 4", 0, u"(1 2 3) | 4", u"0-2"},
        {ExtendForward, u"(1 2 3) | 4", 0, u"(1 2 3 | 4)", u"0-4"},
        {ExtendForward, u"((1 2) 3) 4", 0, u"", u""}, // two arcs start on the note
        {ExtendForward, u"(1 (2) 3 4)", 0, u"(1 (2 3 4))", u"0-3 1-3"}, // 0-2 would cross 1-3
        {ExtendForward, u"1 (2 3)", 1, u"", u""}, // no note after it
        {ExtendForward, u"{(3}1_ 2_ 3_) 4", 0, u"{(3}1_ 2_ 3_ 4)", u"0-3:3"},
        {ExtendBackward, u"1 2 (3 4)", 3, u"1 (2 3 4)", u"1-3"},
        {ExtendBackward, u"1 | 2 {(2}3 4)", 4, u"1 | {(2}2 3 4)", u"2-4:2"}, // the mark keeps its number
        {ExtendBackward, u"(1 2) 3", 1, u"", u""},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        bool bOk = false;
        switch (C.K) {
        case AddForward: bOk = Buffer->CanAddArc_From_Forward(C.From, Items); break;
        case AddBackward: bOk = Buffer->CanAddArc_From_Backward(C.From, Items); break;
        case ExtendForward: bOk = Buffer->CanExtendArc_From_Forward(C.From, Items); break;
        case ExtendBackward: bOk = Buffer->CanExtendArc_From_Backward(C.From, Items); break;
        }
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) {
            EXPECT_TRUE(Items.empty());
            continue;
        }
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Arcs(), QString::fromUtf16(C.ExpectedArcs));
    }

    // The highlighted forms take the highlighted note, and nothing else.
    LoadMelody(u"1 2 3"_qs);
    TrecNbx4Highlight H;
    H.InitializeToBasic(1);
    SetHighlight(H);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanAddArc_From_Highlight_Backward(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"(1 2) 3"_qs);
    ASSERT_TRUE(Buffer->CanExtendArc_From_Highlight_Forward(Items) == false); // no arc starts on 2
    H.InitializeToBasic(0);
    SetHighlight(H);
    ASSERT_TRUE(Buffer->CanExtendArc_From_Highlight_Forward(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"(1 2 3)"_qs);
}

TEST_F(EditArcTest, DeletingArcs)
{
    // The innermost arc passing the index: the greatest start, the first of those on a tie.
    const TArcCase Cases[] = {
        {u"(1 (2 3) 4)", 1, 1, u"(1 2 3 4)", u"0-3"},
        {u"(1 (2 3) 4)", 2, 2, u"1 (2 3) 4", u"1-2"}, // the slur ends there: only the outer passes
        {u"((1 2 3) 4)", 1, 1, u"(1 2 3 4)", u"0-3"},
        {u"(1 (2 3) 4)", 0, 0, u"1 (2 3) 4", u"1-2"},
        {u"(1 2) 3", 1, 1, u"", u""}, // its end does not count
    };
    for (const TArcCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        const bool bOk = Buffer->CanDeleteArc_FromInternalBasicIndex(C.First, Items);
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Arcs(), QString::fromUtf16(C.ExpectedArcs));
    }

    // Every arc goes but the tuplet brackets.
    LoadMelody(u"(1 2) {(3}3_ (4_ 5_)) | ((6 7) 1)"_qs);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanDeleteArc_All(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"1 2 {(3}3_ 4_ 5_) | 6 7 1"_qs);
    EXPECT_EQ(Arcs(), u"2-4:3"_qs);
    EXPECT_FALSE(Buffer->CanDeleteArc_All(Items));

    // At the caret's symbol; not with a selection.
    LoadMelody(u"1 (2 3) 4"_qs);
    CaretRightOf(1);
    ASSERT_TRUE(Buffer->CanDeleteArc_FromCaret(Items));
    SetSelection(TRkRange::Create2(1, 2));
    EXPECT_FALSE(Buffer->CanDeleteArc_FromCaret(Items));
}

TEST_F(EditArcTest, TheOpeningMarkRewrittenFromTheArcsInformation)
{
    LoadMelody(u"((1 2) 3) 4"_qs);
    ASSERT_EQ(Arcs(), u"0-1 0-2"_qs);
    const int32_t Inner = Buffer->ArcInfoArray[Buffer->ArcInfoArray_BasicIndexOf(0, 1)].GetAttachIndex();
    TrecNbx4ArcABCInfo Value;
    Value.TupletNumber = 2;
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanSetArcABCInfo(Inner, Value, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"({(2}1 2) 3) 4"_qs);
    EXPECT_EQ(Arcs(), u"0-1:2 0-2"_qs);

    // Through the dialog's kinds: change keeps the highlight's kind of answer, add is refused,
    // remove deletes both marks; a highlighted note is no arc.
    const int32_t Outer = Buffer->ArcInfoArray[Buffer->ArcInfoArray_BasicIndexOf(0, 2)].GetAttachIndex();
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanEditSymbol_Arc(setAdd, Outer, Value, Items));
    EXPECT_FALSE(Buffer->CanEditSymbol_Arc(setChange, -1, Value, Items));
    TrecNbx4Highlight H;
    H.InitializeToAttach(Outer);
    SetHighlight(H);
    TrecNbx4Highlight NewHighlight = H;
    ASSERT_TRUE(Buffer->CanSetArcABCInfo_Highlight(TrecNbx4ArcABCInfo(), Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, Outer);
    ASSERT_TRUE(Buffer->CanEditSymbol_Arc_Highlight(setRemove, Value, Items, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"{(2}1 2) 3 4"_qs);
    H.InitializeToBasic(0);
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanSetArcABCInfo_Highlight(Value, Item, NewHighlight));
}

// The quarters just typed become a tuplet of shorter notes; the run is limited by the count of notes
// typed in a row and must start on a beat.
TEST_F(EditArcTest, QuartersJustTypedBecomeATuplet)
{
    const struct
    {
        const char16_t *Melody;
        int32_t Caret; // the caret stands right of this symbol
        int32_t Typed;
        const char16_t *Expected;
        const char16_t *ExpectedArcs;
    } Cases[] = {
        {u"1 2 3 4 5", 4, 5, u"{(5}1__ 2__ 3__ 4__ 5__)", u"0-4:5"},
        {u"1 2 3 4 5", 4, 3, u"1 2 {(3}3_ 4_ 5_)", u"2-4:3"},
        {u"1 2 3 4 5", 4, 2, u"1 2 3 {(2}4_ 5_)", u"3-4:2"},
        {u"1_ 2_ 3 4", 3, 9, u"1_ 2_ {(2}3_ 4_)", u"2-3:2"}, // the eighth ends the run
        {u"1_ 2 3 4", 3, 9, u"", u""}, // the run of three starts off the beat
        {u"1_ 2 3", 2, 9, u"", u""}, // the run starts off the beat
        {u"1 2 3 4 5", 4, 1, u"", u""},
        {u"1 2 | 3 4", 4, 4, u"1 2 | {(2}3_ 4_)", u"3-4:2"}, // a barline ends the run
        {u"1 2 3{C:2.000}", 2, 3, u"{(3}1_ 2_ 3_{C:2.000})", u"0-2:3"}, // ")" after the note's options
        {u"1 2 3 4 5 6 7 1", 7, 8, u"{(8}1___ 2___ 3___ 4___ 5___ 6___ 7___ 1___)", u"0-7:8"},
        // An arc inside the run, or over exactly it, stays, the bracket nesting with it.
        {u"1 (2 3) 4", 2, 3, u"{(3}1_ (2_ 3_)) 4", u"0-2:3 1-2"},
        {u"(1 2 3) 4", 2, 3, u"({(3}1_ 2_ 3_)) 4", u"0-2 0-2:3"},
        // Mended: a run that crosses an arc is refused (it would pair the marks wrongly) ...
        {u"1 (2 3 4) 5", 2, 5, u"", u""},
        // ... and one in an arc that opens on its first note opens inside that arc.
        {u"(1 2 3 4)", 2, 3, u"({(3}1_ 2_ 3_) 4)", u"0-2:3 0-3"},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString() + " typed " + std::to_string(C.Typed));
        LoadMelody(QString::fromUtf16(C.Melody));
        CaretRightOf(C.Caret);
        Typed(C.Typed);
        TNbx4ABCTextReplaceItems Items;
        const bool bOk = Buffer->CanAddTupletArc_Caret(Items);
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) {
            EXPECT_TRUE(Items.empty());
            continue;
        }
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Arcs(), QString::fromUtf16(C.ExpectedArcs));
    }

    // Not with a selection or a highlight.
    LoadMelody(u"1 2 3"_qs);
    Typed(3);
    TNbx4ABCTextReplaceItems Items;
    SetSelection(TRkRange::Create2(0, 2));
    EXPECT_FALSE(Buffer->CanAddTupletArc_Caret(Items));
    CaretRightOf(2);
    TrecNbx4Highlight H;
    H.InitializeToBasic(0);
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanAddTupletArc_Caret(Items));

    // The range test: notes only, and room for an arc.
    LoadMelody(u"1 (2 3 4) | 5"_qs);
    EXPECT_TRUE(Buffer->CanAddTupletArc(TRkRange::Create2(0, 3)));
    EXPECT_FALSE(Buffer->CanAddTupletArc(TRkRange::Create2(1, 3))); // the slur spans exactly these
    EXPECT_FALSE(Buffer->CanAddTupletArc(TRkRange::Create2(3, 5))); // a barline inside
    EXPECT_FALSE(Buffer->CanAddTupletArc(TRkRange::Create2(0, 2))); // crossing
}

TEST_F(EditArcTest, PreviewsMadeOnATemporaryVoice)
{
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(u"1 2 3"_qs, 1, 3), u"{(3}1_ 2_ 3_)"_qs);
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(u"1 2 3 4 5"_qs, 2, 25), u"{(20}1__ 2__ 3__ 4__ 5__)"_qs);
    // Quarters need no duration change: the bracket alone (mended: the preview kept no bracket).
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(u"1 2 3"_qs, 0, 3), u"{(3}1 2 3)"_qs);
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(u"1 | 2"_qs, 1, 2), u"1 | 2"_qs); // not all notes
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(u"1"_qs, 1, 3), u"1"_qs);
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(QString(), 1, 3), QString());

    // The pattern converts from the full-beat note on: "x" a drum digit, "0" a rest, " " unchanged.
    const QString Voice = u"1_ 2_ 3 4 5 6"_qs;
    const QString Converted = TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(Voice, 2, u"x0 鼓"_qs);
    EXPECT_TRUE(Converted.startsWith(u"1_ 2_ "_qs)) << Converted.toStdString();
    EXPECT_TRUE(Converted.endsWith(u" 0 5 X鼓"_qs)) << Converted.toStdString();
    EXPECT_NE(Converted.mid(6, 1), u"3"_qs) << Converted.toStdString();
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(Voice, 2, QString()), Voice);
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(Voice, 6, u"x"_qs), Voice);
    EXPECT_EQ(TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(Voice, 4, u"//"_qs), Voice);
}

// A song with slurs, a tie, a triplet and a slur wrapped across lines: after each edit the arcs are
// those intended and the rest of the text is unchanged.
TEST_F(EditArcTest, ASongEditedArcByArc)
{
    const QString Head = u"// score\r.Options\r.Title\r.Voice\r"_qs;
    const auto Song = [&Head](const char16_t *AMelody) { return Head + QString::fromUtf16(AMelody) + u"\r.Words\r"_qs; };
    Load(Song(u"(5 6) (1 1) | {(3}2_ 3_ 2_) 1 (6 5 | $\r  3 5) 6 5 | 2--- |"));
    ASSERT_EQ(Arcs(), u"0-1 2-3 5-7:3 9-14"_qs);
    EXPECT_TRUE(Buffer->ArcInfoArray[Buffer->ArcInfoArray_BasicIndexOf(2, 3)].bTie);
    const int32_t Wrapped = Buffer->ArcInfoArray_BasicIndexOf(9, 14);
    ASSERT_GE(Wrapped, 0);
    EXPECT_TRUE(Buffer->ArcInfoArray[Wrapped].bWrap);
    TRkRange Start, End;
    ASSERT_TRUE(Buffer->GetABCTextRangeForArc_FromArcBasicIndexRange(9, 14, Start, End));
    EXPECT_EQ(Buffer->GetABCText(Start), u"("_qs);
    EXPECT_EQ(Buffer->GetABCText(End), u")"_qs);
    EXPECT_GT(End.StartIndex, Text().indexOf(u'\r', Start.StartIndex)); // the end mark is on the next line
    EXPECT_FALSE(Buffer->GetABCTextRangeForArc_FromArcBasicIndexRange(14, 9, Start, End));
    EXPECT_FALSE(Buffer->GetABCTextRangeForArc_FromArcBasicIndexRange(9, 13, Start, End));

    TNbx4ABCTextReplaceItems Items;
    // A slur over the triplet and the note after it: it opens before the bracket.
    ASSERT_TRUE(Buffer->CanAddArc_Range(TRkRange::Create2(5, 8), Items, false));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Text(), Song(u"(5 6) (1 1) | ({(3}2_ 3_ 2_) 1) (6 5 | $\r  3 5) 6 5 | 2--- |"));
    EXPECT_EQ(Arcs(), u"0-1 2-3 5-7:3 5-8 9-14"_qs);
    // The wrapped slur extended by one note on the next line.
    ASSERT_TRUE(Buffer->CanExtendArc_From_Forward(9, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Text(), Song(u"(5 6) (1 1) | ({(3}2_ 3_ 2_) 1) (6 5 | $\r  3 5 6) 5 | 2--- |"));
    EXPECT_EQ(Arcs(), u"0-1 2-3 5-7:3 5-8 9-15"_qs);
    // The tie toggled away, then every slur deleted: the triplet stays.
    ASSERT_TRUE(Buffer->CanToggleArc_Range(TRkRange::Create2(2, 3), false, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Arcs(), u"0-1 5-7:3 5-8 9-15"_qs);
    ASSERT_TRUE(Buffer->CanDeleteArc_All(Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Text(), Song(u"5 6 1 1 | {(3}2_ 3_ 2_) 1 6 5 | $\r  3 5 6 5 | 2--- |"));
    EXPECT_EQ(Arcs(), u"5-7:3"_qs);
}

} // namespace EditArcTest_cpp
