// Edits change what was asked for and nothing else: a grace group's list after ";" stays with every
// rewrite of its note (moved with it), and a dialog's Remove takes out its symbol as the Delete key
// does, so that the symbols beside it never run together into another symbol.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Symbol.AccompMarker.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.Meter.h"
#include "Nbx4.Symbol.Note.h"
#include "Nbx4.Symbol.Text.h"

#include <functional>

namespace TextKeptEditsTest_cpp {

namespace {

using TextKeptEditsTest = Nbx4EditTest;

// The kind and own text of every basic symbol, in order.
QStringList Symbols(const TNbx4SimpleBuffer &B)
{
    QStringList R;
    for (int32_t i = 0; i < B.Basic_GetCount(); ++i) {
        const TRkRange Range = B.GetABCTextRangeFromBasicSymbol(B.Basic_GetSymbol(i));
        R << QString::number(int(B.Basic_GetSymbolType(i))) + u':' + B.ABCBuffer().GetABCText().mid(Range.StartIndex, Range.Length);
    }
    return R;
}

} // namespace

// Every rewrite of a note writes its grace group with both lists, the second moved as the first.
TEST_F(TextKeptEditsTest, EveryRewriteOfANoteKeepsTheGraceGroupsSecondList)
{
    struct TRow
    {
        const char *Name;
        std::function<bool(const TNbx4SimpleBuffer &, TrecNbx4ABCTextReplaceItem &)> Edit;
        QString Melody; // after the edit
    };
    const std::vector<TRow> Rows {
        {"octave up", [](const TNbx4SimpleBuffer &B, auto &I) { return B.CanChangeNote_Octave(0, false, I); },
            u"{1g2g;3g4g}5g |"_qs},
        {"octave down", [](const TNbx4SimpleBuffer &B, auto &I) { return B.CanChangeNote_Octave(0, true, I); },
            u"{1d2d;3d4d}5d |"_qs},
        {"a degree up",
            [](const TNbx4SimpleBuffer &B, auto &I) { return B.CanTranspose(0, 1, false, false, I); },
            u"{23;45}6 |"_qs},
        {"a degree down",
            [](const TNbx4SimpleBuffer &B, auto &I) { return B.CanTranspose(0, -1, false, false, I); },
            u"{7d1;23}4 |"_qs},
        {"a grace pitch added",
            [](const TNbx4SimpleBuffer &B, auto &I) {
                TrecNbx4Pitch P;
                P.Initialize_ToNormalPitch(TNbx4Digit(6), TNbx4Octave(0), ssNone);
                return B.CanChangeNote_AddOrRemoveGracePitch(0, P, I);
            },
            u"{126;34}5 |"_qs},
        {"the grace pitches set anew",
            [](const TNbx4SimpleBuffer &B, auto &I) {
                TrecNbx4Pitch P;
                P.Initialize_ToNormalPitch(TNbx4Digit(7), TNbx4Octave(0), ssNone);
                return B.CanSetPitchesOfLeftGrace(0, {P}, I);
            },
            u"{7;34}5 |"_qs},
    };
    for (const TRow &R : Rows) {
        SCOPED_TRACE(R.Name);
        LoadMelody(u"{12;34}5 |"_qs);
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(R.Edit(*Buffer, Item));
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(Melody(), R.Melody);
    }
}

// The first list of a group with a second list never becomes empty: removing its last pitch (by the
// toggle, by setting no pitches, by turning an empty selection into graces) is refused and the group
// stays as written. Without a second list the group goes as before.
TEST_F(TextKeptEditsTest, TheFirstListOfAGroupWithASecondListIsNotEmptied)
{
    TrecNbx4Pitch Two;
    Two.Initialize_ToNormalPitch(TNbx4Digit(2), TNbx4Octave(0), ssNone);
    LoadMelody(u"{2;34}5 |"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanChangeNote_AddOrRemoveGracePitch(0, Two, Item));
    EXPECT_TRUE(Item.IsInvalid());
    EXPECT_FALSE(Buffer->CanSetPitchesOfLeftGrace(0, {}, Item));
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanConvertRangeToGrace(TRkRange::Create(0, 0), Items));
    EXPECT_EQ(Melody(), u"{2;34}5 |"_qs);

    LoadMelody(u"{2}5 |"_qs);
    ASSERT_TRUE(Buffer->CanChangeNote_AddOrRemoveGracePitch(0, Two, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"5 |"_qs);
}

// Both ways back give the text as it was; a second list that cannot move holds the note back.
TEST_F(TextKeptEditsTest, AGraceGroupsSecondListComesBackAndHoldsTheNoteAtItsLimit)
{
    LoadMelody(u"{1;3}[15]/ {2;4}6 |"_qs);
    const QString T0 = Text();
    for (const auto &[bSemitone, Offset] : std::vector<std::pair<bool, int32_t>> {{false, 1}, {true, 1}, {false, -3}}) {
        for (int32_t Sign : {1, -1}) {
            TNbx4ABCTextReplaceItems Items;
            ASSERT_TRUE(Buffer->CanTranspose_Range(TRkRange::Create(0, 2), Sign * Offset, bSemitone, Items));
            ASSERT_TRUE(Apply(Items));
        }
        EXPECT_EQ(Text(), T0) << Offset;
    }
    for (bool bDown : {false, true}) {
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(Buffer->CanChangeNote_Octave(1, bDown, Item));
        ASSERT_TRUE(Apply(Item));
        ASSERT_TRUE(Buffer->CanChangeNote_Octave(1, !bDown, Item));
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(Text(), T0);
    }

    // The second list at the top of the range: the note does not go up, by octave or step.
    LoadMelody(u"{1;5ggg}1 |"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanChangeNote_Octave(0, false, Item));
    EXPECT_FALSE(Buffer->CanTranspose(0, 12, true, false, Item));
    EXPECT_TRUE(Buffer->CanChangeNote_Octave(0, true, Item));
}

// A dialog's Remove (barline, meter, accompaniment marker, text) between every kind of neighbour:
// the other symbols keep their kind and text, in order, and nothing else is lost.
TEST_F(TextKeptEditsTest, RemoveInADialogNeverJoinsTheNeighbours)
{
    struct TRow
    {
        QString Melody;
        int32_t Removed; // basic index
    };
    // Symbols written against each other where the text allows it.
    const std::vector<TRow> Rows {
        {u"1|2 |"_qs, 1}, // barline between digits
        {u"1 ||| 2 |"_qs, 2}, // barline between barlines
        {u"|: 1 :|:| 2 |"_qs, 2}, // a repeat between a digit and a barline
        {u"1 \"a\"|\"b\" 2 |"_qs, 2}, // barline between texts
        {u"1 2/4|3/4 2 |"_qs, 2}, // barline between meters
        {u"1 $\r|2 |"_qs, 2}, // barline at a line start after a return
        {u"1 2|\r3 |"_qs, 2}, // barline at a line end
        {u"|1 2 |"_qs, 0}, // barline at the voice's start
        {u"1\"a\"2 |"_qs, 1}, // text between digits
        {u"1 |\"a\"| 2 |"_qs, 2}, // text between barlines
        {u"1 \"a\"\"b\"\"c\" 2 |"_qs, 2}, // text between texts
        {u"\"a\" 1 |"_qs, 0}, // text at the voice's start
        {u"1 2 \"a\"\r3 |"_qs, 2}, // text at a line end
        {u"1 2/4 2 |"_qs, 1}, // meter between digits
        {u"1 |2/4| 2 |"_qs, 2}, // meter between barlines
        {u"2/4 1 |"_qs, 0}, // meter at the voice's start
        {u"1 $\r3/4 2 |"_qs, 2}, // meter after a return
        {u"1 ( 2 ) |"_qs, 1}, // accompaniment marker between digits
        {u"1 |(| 2 ) |"_qs, 2}, // accompaniment marker between barlines
    };
    for (const TRow &R : Rows) {
        SCOPED_TRACE(R.Melody.toStdString());
        LoadMelody(R.Melody);
        QStringList Expected = Symbols(*Buffer);
        ASSERT_LT(R.Removed, Expected.size());
        Expected.removeAt(R.Removed);
        TNbx4ABCTextReplaceItems Items;
        const int32_t I = R.Removed;
        bool bOk = false;
        if (Buffer->Basic_IsBarline(I))
            bOk = Buffer->CanEditSymbol_Barline(setRemove, I, {}, TrecNbx4SymbolBarline(), Items);
        else if (Buffer->Basic_IsMeter(I))
            bOk = Buffer->CanEditSymbol_Meter(setRemove, I, TrecNbx4SymbolMeter(), Items);
        else if (Buffer->Basic_IsAccompMarker(I))
            bOk = Buffer->CanEditSymbol_AccompMarker(setRemove, I, TrecNbx4SymbolAccompMarker(), Items);
        else if (Buffer->Basic_IsText(I))
            bOk = Buffer->CanEditSymbol_Text(setRemove, I, TrecNbx4SymbolText(), Items);
        else
            FAIL() << "symbol " << I << " has no Remove here: " << Symbols(*Buffer).join(u' ').toStdString();
        ASSERT_TRUE(bOk);
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Symbols(*Buffer), Expected) << Melody().toStdString();
        // The neighbours do not touch ("1|2" does not become "12").
        if (I > 0 && I < Buffer->Basic_GetCount()) {
            const TRkRange L = Buffer->GetABCTextRangeFromBasicSymbol(Buffer->Basic_GetSymbol(I - 1));
            const TRkRange R = Buffer->GetABCTextRangeFromBasicSymbol(Buffer->Basic_GetSymbol(I));
            EXPECT_LT(L.StartIndex + L.Length, R.StartIndex) << Melody().toStdString();
        }
    }
}

} // namespace TextKeptEditsTest_cpp
