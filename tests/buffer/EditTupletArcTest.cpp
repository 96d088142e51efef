// The tuplet of the selection as the tuplet dialog previews it, and slurs fitted to the melismas of
// the first verse: each case applies the items, rebuilds the score and checks the text and arcs.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.SimpleBuffer.h"

#include <algorithm>
#include <tuple>

namespace EditTupletArcTest_cpp {

namespace {

class EditTupletArcTest : public Nbx4EditTest
{
protected:
    void LoadSong(const QString &AMelody, const QString &AWords)
    {
        Load(QStringLiteral("// score\r.Options\r.Title\r.Voice\r") + AMelody + QStringLiteral("\r.Words\r") + AWords
            + QStringLiteral("\r"));
    }
    // The arcs as "first-last", a tuplet's number after a colon, by first then last.
    QString Arcs() const
    {
        std::vector<std::pair<TRkRange, int32_t>> A;
        for (const TrecNbx4ArcInfoItem &Item : Buffer->ArcInfoArray)
            A.emplace_back(Item.BasicIndexRange, Item.ABCInfo.TupletNumber);
        std::sort(A.begin(), A.end(), [](const auto &X, const auto &Y) {
            return std::make_tuple(X.first.StartIndex, X.first.GetEndIndex()) < std::make_tuple(Y.first.StartIndex, Y.first.GetEndIndex());
        });
        QStringList R;
        for (const auto &[Range, Tuplet] : A)
            R << QStringLiteral("%1-%2").arg(Range.StartIndex).arg(Range.GetEndIndex())
                    + (Tuplet > 0 ? QStringLiteral(":%1").arg(Tuplet) : QString());
        return R.join(u' ');
    }
};

} // namespace

// The score gets exactly the text the dialog previewed for the selection: the bracket with the
// dialog's number and every note with the dialog's underline count.
TEST_F(EditTupletArcTest, TheSelectionBecomesTheTextTheDialogPreviewed)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t First, Last, Number, Underlines;
        const char16_t *Expected; // empty: refused
    };
    const Case Cases[] = {
        {u"1 2 3 4", 0, 2, 3, 1, u"{(3}1_ 2_ 3_) 4"},
        {u"1 2 3 4", 0, 2, 3, 2, u"{(3}1__ 2__ 3__) 4"},
        {u"1 2 3 4", 1, 3, 2, 0, u"1 {(2}2 3 4)"}, // quarters stay quarters
        {u"(1 2) 3 4", 0, 2, 3, 1, u"{(3}(1_ 2_) 3_) 4"}, // outside the shorter arc
        {u"1 2 | 3 4", 0, 3, 3, 1, u""}, // a barline inside
        {u"(1 2 3) 4", 1, 3, 3, 1, u""}, // would cross an arc
        {u"1 2 3 4", 0, 0, 3, 1, u""}, // one note
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString() + QStringLiteral(" %1-%2").arg(C.First).arg(C.Last).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        const TRkRange Range = TRkRange::Create2(C.First, C.Last);
        SetSelection(Range);
        const QString Preview = TNbx4SimpleBuffer::ABCText_AddTupletArc_ForPreview(
            Buffer->GetABCTextFromBasicIndexRange(Range, true, true), C.Underlines, C.Number);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        const bool bOk = Buffer->CanAddTupletArc_Selection(C.Number, C.Underlines, Items, NewSelection);
        ASSERT_EQ(bOk, *C.Expected != 0);
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_TRUE(Melody().contains(Preview.trimmed())) << Preview.toStdString();
        EXPECT_EQ(NewSelection.GetBasicIndexRange(), Range);
    }
}

TEST_F(EditTupletArcTest, MelismasOfTheFirstVerseGetSlursAndOtherVersesNone)
{
    struct Case
    {
        const char16_t *Melody, *Words;
        int32_t Count;
        const char16_t *Expected, *ExpectedArcs;
    };
    const Case Cases[] = {
        // "天" over notes 0-1, "地" on 2, "人" over 3-5 (across the barline), "和" on 6.
        {u"1 2 3 4 | 5 6 7", u"W1@1,1: 天 / 地 人 / 和", 2, u"(1 2) 3 (4 | 5) 6 7", u"0-1 3-5"},
        // A rest ends the melisma; an arc already there stays and is not doubled.
        {u"(1 2) 3 0 4 5", u"W1@1,1: 天 / 地 / 人", 0, u"(1 2) 3 0 4 5", u"0-1"},
        // A syllable on a rest starts no slur.
        {u"1 2 0 3 4", u"W1@1,1: 天 / 地 / 人", 1, u"(1 2) 0 3 4", u"0-1"},
        // The second verse alone has a melisma: nothing to add.
        {u"1 2 3 4", u"W1@1,1: 天 地 人 和\rW2@1,1: 春 / 夏 秋", 0, u"1 2 3 4", u""},
        // A verse of two rows whose first is the first verse counts.
        {u"1 2 3", u"W1-2@1,1: 天 / 地", 1, u"(1 2) 3", u"0-1"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString() + " / " + QString::fromUtf16(C.Words).toStdString());
        LoadSong(QString::fromUtf16(C.Melody), QString::fromUtf16(C.Words));
        TNbx4ABCTextReplaceItems Items;
        int32_t Count = -1;
        EXPECT_EQ(Buffer->CanAddArcToFitLyric_AllVerseIncludeFirstVerse(Items, Count), C.Count > 0);
        EXPECT_EQ(Count, C.Count);
        if (C.Count > 0) {
            ASSERT_TRUE(Apply(Items));
        }
        EXPECT_EQ(Melody(), QString::fromUtf16(C.Expected));
        EXPECT_EQ(Arcs(), QString::fromUtf16(C.ExpectedArcs));
    }
}

} // namespace EditTupletArcTest_cpp
