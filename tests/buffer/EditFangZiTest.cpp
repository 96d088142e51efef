// Voltas as text edits: each accepted case is applied, the score rebuilt, and both the melody and
// the voltas the score finds in it are checked.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.SimpleBuffer.h"

namespace EditFangZiTest_cpp {

namespace {

class EditFangZiTest : public Nbx4EditTest
{
protected:
    // The voltas of the current score as "first-last:text" over measure indexes.
    QString Voltas() const
    {
        QStringList R;
        for (const TrecNbx4FangZiInfoItem &F : Buffer->FangZiInfoArray)
            R << QStringLiteral("%1-%2:%3")
                     .arg(F.MeasureIndexRange.StartIndex)
                     .arg(F.MeasureIndexRange.GetEndIndex())
                     .arg(F.Text_ABC);
        return R.join(u' ');
    }
};

struct TFangZiAddCase
{
    const char16_t *Melody;
    int32_t FirstMeasure, LastMeasure;
    const char16_t *Text;
    bool bRemoveDuplicate;
    const char16_t *Expected; // empty: refused
    const char16_t *ExpectedVoltas;
};

} // namespace

// Measures are counted from 0: "5 |[1." opens a volta over measures 5 and 6, closed by ":|".
TEST_F(EditFangZiTest, AddingWritesTheTextOnTheOpeningBarlineAndRefusesOverlapsAndOpenEnds)
{
    const char16_t *Song = u"1 | 2 | 3 | 4 | 5 |[1. 6 | 7 :| 1 |]";
    const TFangZiAddCase Cases[] = {
        {Song, 7, 7, u"2.", false, u"1 | 2 | 3 | 4 | 5 |[1. 6 | 7 :|[2. 1 |]", u"5-6:1. 7-7:2."},
        {Song, 4, 5, u"2.", false, u"", u""}, // against 5-6: refused
        {Song, 4, 6, u"2.", false, u"", u""}, // holds 5-6
        {Song, 6, 6, u"2.", false, u"", u""}, // inside 5-6
        {Song, 6, 6, u"2.", true, u"", u""}, // not the same measures: nothing removed
        {Song, 0, 0, u"1.", false, u"", u""}, // the first measure has no barline before it
        {Song, 1, 2, u"1.", false, u"", u""}, // a plain barline cannot close a volta
        {Song, 7, 8, u"1.", false, u"", u""}, // past the last measure
        // Same measures: removed when duplicates go, else refused.
        {u"1 | 2 |[1. 3 :| 4 |]", 2, 2, u"2.", true, u"1 | 2 | 3 :| 4 |]", u""},
        {u"1 | 2 |[1. 3 :| 4 |]", 2, 2, u"2.", false, u"", u""},
        // A text the voice would cut at its first blank is refused.
        {Song, 7, 7, u"1. 2.", false, u"", u""},
        {Song, 7, 7, u"1.\t2.", false, u"", u""},
        {Song, 7, 7, u"1.\r2.", false, u"", u""},
        {u"1 | 2 :| 3 |]", 1, 1, u"结束句", false, u"1 |[结束句 2 :| 3 |]", u"1-1:结束句"},
    };
    for (const TFangZiAddCase &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString() + " "
            + QStringLiteral("%1-%2 ").arg(C.FirstMeasure).arg(C.LastMeasure).toStdString()
            + QString::fromUtf16(C.Text).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        TNbx4ABCTextReplaceItems Items;
        const bool bOk = Buffer->CanEditFangZi_MeasureRange(setAdd, TRkRange::Create2(C.FirstMeasure, C.LastMeasure),
            -1, QString::fromUtf16(C.Text), C.bRemoveDuplicate, Items);
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) {
            EXPECT_TRUE(Items.empty());
            continue;
        }
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Voltas(), QString::fromUtf16(C.ExpectedVoltas));
    }
}

TEST_F(EditFangZiTest, AChangeRewritesTheMarkWithOneBlankAndARemovalDeletesIt)
{
    LoadMelody(QStringLiteral("1 2 |[1. 3 4 :|[2. 5 6 |]"));
    ASSERT_EQ(Buffer->FangZiInfoArray.size(), 2u);
    const int32_t Second = Buffer->FangZiInfoArray[1].GetAttachIndex();
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanEditFangZi_MeasureRange(setChange, TRkRange::Invalid(), Second, QStringLiteral("3."), false, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), QStringLiteral("1 2 |[1. 3 4 :|[3.  5 6 |]"));
    EXPECT_EQ(Voltas(), QStringLiteral("1-1:1. 2-2:3."));

    // Refused: a text with a blank, a symbol that is no volta, an addition without measures.
    EXPECT_FALSE(Buffer->CanEditFangZi_MeasureRange(
        setChange, TRkRange::Invalid(), Buffer->FangZiInfoArray[0].GetAttachIndex(), QStringLiteral("1. 2."), false, Items));
    EXPECT_FALSE(Buffer->CanEditFangZi_MeasureRange(setChange, TRkRange::Invalid(), -1, QStringLiteral("2."), false, Items));
    EXPECT_FALSE(Buffer->CanEditFangZi_MeasureRange(setAdd, TRkRange::Invalid(), -1, QStringLiteral("2."), false, Items));

    ASSERT_TRUE(Buffer->CanEditFangZi_MeasureRange(
        setRemove, TRkRange::Invalid(), Buffer->FangZiInfoArray[0].GetAttachIndex(), QString(), false, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), QStringLiteral("1 2 | 3 4 :|[3.  5 6 |]"));
    EXPECT_EQ(Voltas(), QStringLiteral("2-2:3."));
}

// A wrapped volta is edited through either of its parts: the mark stands on the opening barline.
TEST_F(EditFangZiTest, SelectionAndHighlightFormsReachTheSameBase)
{
    LoadMelody(QStringLiteral("1 2 | 3 4 | 5 6 :| 7 1 |]"));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    EXPECT_FALSE(Buffer->CanAddFangZi_Selection(setAdd, QStringLiteral("1."), Items, NewSelection)); // nothing selected
    SetSelection(TRkRange::Create2(3, 8)); // the notes of measures 1 and 2 and the ":|"
    // Dragged right to left, the caret at the left end: the selection is emptied there, where the
    // caret stands, not at its right end.
    const TrecNbx4Selection ADragged = Buffer->InternalStatus.Selection;
    Buffer->InternalStatus.Selection.Initialize(ADragged.GetCaretPosForTail(), ADragged.GetCaretPosForHead());
    ASSERT_TRUE(Buffer->CanAddFangZi_Selection(setAdd, QStringLiteral("1."), Items, NewSelection));
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretRightPos(), ADragged.GetCaretPosForHead().GetRightPos());
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), QStringLiteral("1 2 |[1. 3 4 | 5 6 :| 7 1 |]"));
    EXPECT_EQ(Voltas(), QStringLiteral("1-2:1."));

    TrecNbx4Highlight NewHighlight;
    SetHighlight(TrecNbx4Highlight());
    EXPECT_FALSE(Buffer->CanChangeOrRemoveFangZi_Highlight(setChange, QStringLiteral("2."), Items, NewHighlight));
    TrecNbx4Highlight H;
    H.InitializeToAttach(Buffer->FangZiInfoArray[0].GetAttachIndex());
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanChangeOrRemoveFangZi_Highlight(setAdd, QStringLiteral("2."), Items, NewHighlight));
    ASSERT_TRUE(Buffer->CanChangeOrRemoveFangZi_Highlight(setChange, QStringLiteral("2."), Items, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Voltas(), QStringLiteral("1-2:2."));
}

} // namespace EditFangZiTest_cpp
