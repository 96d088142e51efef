// Note changes behind the note-change dialogs and keys: black keys respelled, chords set and
// gathered, drum patterns applied as the drum dialog previews them, hide levels and beam grouping.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4.Symbol.Note.h"

namespace EditNoteChangeTest_cpp {

namespace {

using EditNoteChangeTest = Nbx4EditTest;

TrecNbx4RewriteAccidentAttr Attr(TNbx4RewriteAccidentMode AMode)
{
    TrecNbx4RewriteAccidentAttr A;
    A.SetToDefault();
    A.Mode = AMode;
    return A;
}

TrecNbx4Pitch Pitch(int ADigit, int AOctave = 0, int AAccidental = 0)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(TNbx4Digit(ADigit), TNbx4Octave(AOctave), AAccidental);
    return P;
}

} // namespace

// Each case: melody, selection (empty: the caret before the first symbol), the edit, the melody
// after it (empty: refused).
TEST_F(EditNoteChangeTest, RespellingChordsAndTranspositionOfTheSelection)
{
    enum TKind
    {
        kAllFlat,
        kAllSharp,
        kOnlyFirstGroupSharp,
        kChordOfFirst,
        kChordOf135,
        kChordOfOne,
        kChordOfNone,
        kTransposeWhole2,
    };
    struct Case
    {
        const char16_t *Melody;
        TRkRange Selection;
        TKind Kind;
        const char16_t *Expected;
    };
    const TRkRange Caret = TRkRange::Create(0, 0);
    const Case Cases[] = {
        // Black keys only, chords included, graces and white keys written with a sign left alone.
        // A chord is written back in its pitch order.
        {u"#1 b3 #4g [#51] {#1}b7 3 #3 0 X", Caret, kAllFlat, u"b2 b3 b5g [1b6] {#1}b7 3 #3 0 X"},
        {u"b2 #2 b5d [b6b7]", Caret, kAllSharp, u"#1 #2 #4d [#5#6]"},
        {u"b2 b6 #1", TRkRange::Create(0, 2), kOnlyFirstGroupSharp, u"#1 b6 #1"},
        {u"1 3 5", Caret, kAllFlat, u""}, // nothing to respell
        {u"5 X", Caret, kChordOf135, u"[135] X"},
        {u"[135] X", Caret, kChordOfOne, u"3 X"},
        {u"5 X", Caret, kChordOfNone, u""},
        {u"X 5", Caret, kChordOf135, u""}, // a drum note takes no chord
        // The whole score by semitones: grace notes move, the drum note and rests stay.
        {u"{1}3 [15] X台 0", Caret, kTransposeWhole2, u"{2}#4 [26] X台 0"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << QString::fromUtf16(C.Melody).toStdString() << " kind " << int(C.Kind));
        LoadMelody(QString::fromUtf16(C.Melody));
        if (C.Selection.Length > 0)
            SetSelection(C.Selection);
        else
            SetCaret(C.Selection.StartIndex, false);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4ABCTextReplaceItem Item;
        TrecNbx4Selection NewSelection;
        bool bOk = false;
        switch (C.Kind) {
        case kAllFlat: bOk = Buffer->CanChangeNote_RewriteAccidental_Selection(Attr(rmAllFlat), Items); break;
        case kAllSharp: bOk = Buffer->CanChangeNote_RewriteAccidental_Selection(Attr(ramAllSharp), Items); break;
        case kOnlyFirstGroupSharp: {
            TrecNbx4RewriteAccidentAttr A = Attr(rmCustom);
            A.Data[0] = aditSharp;
            bOk = Buffer->CanChangeNote_RewriteAccidental_Selection(A, Items);
            break;
        }
        case kChordOfFirst: break;
        case kChordOf135:
            bOk = Buffer->CanSetPitchesOfChord(0, {Pitch(1), Pitch(3), Pitch(5)}, Item);
            Items = {Item};
            break;
        case kChordOfOne:
            bOk = Buffer->CanSetPitchesOfChord(0, {Pitch(3)}, Item);
            Items = {Item};
            break;
        case kChordOfNone:
            bOk = Buffer->CanSetPitchesOfChord(0, {}, Item);
            Items = {Item};
            break;
        case kTransposeWhole2: bOk = Buffer->CanTranspose_Semitone_Selection(2, true, Items, NewSelection); break;
        }
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(bOk, !Expected.isEmpty());
        if (!bOk) continue;
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), Expected);
    }

    // Respelling keeps the sound of every pitch.
    LoadMelody(u"#1g b3d #6 [#4#5g]"_qs);
    std::vector<int32_t> Before;
    for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i)
        for (const TrecNbx4Pitch &P : dynamic_cast<const TNbx4SymbolNote *>(Buffer->Basic_GetSymbol(i))->GetPitches())
            Before.push_back(P.ToMidiNote(0));
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanChangeNote_RewriteAccidental_Selection(Attr(rmAllFlat), Items));
    ASSERT_TRUE(Apply(Items));
    std::vector<int32_t> After;
    for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i)
        for (const TrecNbx4Pitch &P : dynamic_cast<const TNbx4SymbolNote *>(Buffer->Basic_GetSymbol(i))->GetPitches())
            After.push_back(P.ToMidiNote(0));
    EXPECT_EQ(Melody(), u"b2g b3d b7 [b5b6g]"_qs);
    EXPECT_EQ(After, Before);

    // Nine pitches are too many for a chord.
    LoadMelody(u"1"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanSetPitchesOfChord(0, TNbx4PitchArray(9, Pitch(1)), Item));
}

TEST_F(EditNoteChangeTest, SelectedNotesBecomeTheChordOfTheFirst)
{
    struct Case
    {
        const char16_t *Melody;
        TRkRange Selection;
        const char16_t *Expected;
    };
    const Case Cases[] = {
        // The others go as a deleted selection goes: the blanks between them stay.
        {u"1 3 5 6 |", TRkRange::Create(0, 3), u"[135]  6 |"},
        {u"1 3 1g 1 |", TRkRange::Create(0, 4), u"[131g]  |"}, // the same pitch twice is dropped
        {u"1 0 5", TRkRange::Create(0, 3), u""}, // a rest
        {u"1 X 5", TRkRange::Create(0, 3), u""}, // a drum note
        {u"1 | 5", TRkRange::Create(0, 3), u""}, // a barline
        {u"1 3", TRkRange::Create(0, 1), u""}, // one note is no chord
        {u"1 2 3 4 5 6 7 1g 2g", TRkRange::Create(0, 9), u""}, // nine pitches
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        SetSelection(C.Selection);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        const QString Expected = QString::fromUtf16(C.Expected);
        ASSERT_EQ(Buffer->CanConvertRangeToChord_Selection(Items, NewSelection), !Expected.isEmpty());
        if (Expected.isEmpty()) continue;
        EXPECT_TRUE(NewSelection.IsEmpty());
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Melody(), Expected);
    }

    // With the document's same-pitch option the repeated pitch stays.
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = true;
    LoadMelody(u"1 3 1 |"_qs);
    Nbx4Globals().DocOptions.Param_Chord.bEnableSamePitch = true;
    SetSelection(TRkRange::Create(0, 3));
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    ASSERT_TRUE(Buffer->CanConvertRangeToChord_Selection(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Melody(), u"[131]  |"_qs);
}

// The conversion starts where the drum dialog's preview starts and writes what the preview shows.
TEST_F(EditNoteChangeTest, DrumPatternsGiveExactlyThePreviewText)
{
    struct Case
    {
        const char16_t *Melody;
        int32_t Caret; // the caret right of this symbol; -1: the selection 1 .. 4
        const char16_t *Pattern;
    };
    const Case Cases[] = {
        {u"2/4 1_ 2_ 3 | 4 5 | 6 7", 2, u"仓台乙//台0X"},
        {u"2/4 1 2 | 3_ 4_ 5 | 6 7", -1, u"x0 鼓"},
        {u"2/4 [13] #2 | 3 4", 1, u"X\U0001F600台"}, // outside the basic plane: its note stays
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(QString::fromUtf16(C.Melody).toStdString());
        LoadMelody(QString::fromUtf16(C.Melody));
        if (C.Caret >= 0)
            SetCaret(C.Caret, true);
        else
            SetSelection(TRkRange::Create(1, 4));
        TRkRange Range;
        int32_t Offset = -1;
        QString Voice;
        ASSERT_TRUE(Buffer->GetRangeForConvertNoteToDrum(Range, Offset, Voice));
        const QString Pattern = QString::fromUtf16(C.Pattern);
        const QString Preview = TNbx4SimpleBuffer::ABCText_ConvertNoteToDrum_ForPreview(Voice, Offset, Pattern);
        EXPECT_NE(Preview, Voice);
        TNbx4ABCTextReplaceItems Items;
        TrecNbx4Selection NewSelection;
        ASSERT_TRUE(Buffer->CanConvertNoteToDrum_Selection(Pattern, Items, NewSelection));
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(Buffer->GetABCTextFromBasicIndexRange(Range, true, true), Preview);
    }
    // The character outside the basic plane took one note and left it as it was.
    EXPECT_EQ(Melody(), u"2/4 X #2 | X台 4"_qs);

    LoadMelody(u"2/4 1 2 | 3 4"_qs);
    SetCaret(2, true);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    EXPECT_FALSE(Buffer->CanConvertNoteToDrum_Selection(QString(), Items, NewSelection));
    EXPECT_FALSE(Buffer->CanConvertNoteToDrum_Selection(u"// "_qs, Items, NewSelection));
}

TEST_F(EditNoteChangeTest, TheHighlightedNoteBecomesADrumNoteOfTheMusicFont)
{
    LoadMelody(u"5_ 0 |"_qs);
    TrecNbx4Highlight H;
    H.InitializeToBasic(0);
    SetHighlight(H);
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4Highlight NewHighlight;
    ASSERT_TRUE(Buffer->CanChangeNoteToDrum_CoreFont_Highlight(u'\uE100', Item, NewHighlight));
    EXPECT_EQ(NewHighlight.BasicIndex, 0);
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Melody(), u"x\uE100_ 0 |"_qs);
    EXPECT_FALSE(Buffer->CanChangeNoteToDrum_CoreFont_Highlight(0, Item, NewHighlight));
    H.InitializeToBasic(1); // a rest
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanChangeNoteToDrum_CoreFont_Highlight(u'\uE100', Item, NewHighlight));
}

TEST_F(EditNoteChangeTest, HideLevelsToggleAndFollowTheFirstSelectedSymbol)
{
    LoadMelody(u"1 2 | 3"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanToggleHideLevel(0, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->GetHideLevel(0), shlAll);
    ASSERT_TRUE(Buffer->CanToggleHideLevel(0, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Buffer->GetHideLevel(0), shlNone);
    EXPECT_EQ(Melody(), u"1 2 | 3"_qs);

    // Any level other than none toggles back to none, for every selected symbol.
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    SetSelection(TRkRange::Create(0, 2));
    ASSERT_TRUE(Buffer->CanChangeHideLevel_Selection(shlDurationExclude, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->GetHideLevel(1), shlDurationExclude);
    SetSelection(TRkRange::Create(0, 4));
    ASSERT_TRUE(Buffer->CanChangeHideLevel_Toggle_Selection(Items, NewSelection));
    EXPECT_EQ(NewSelection.GetBasicIndexRange(), TRkRange::Create(0, 4));
    ASSERT_TRUE(Apply(Items));
    for (int32_t i : {0, 1, 3}) EXPECT_EQ(Buffer->GetHideLevel(i), shlNone) << i;
    ASSERT_TRUE(Buffer->CanChangeHideLevel_Toggle_Selection(Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    for (int32_t i : {0, 1, 3}) EXPECT_EQ(Buffer->GetHideLevel(i), shlAll) << i;

    SetCaret(0, true);
    EXPECT_FALSE(Buffer->CanChangeHideLevel_Selection(shlAll, Items, NewSelection));
}

// 4/4 in eighths grouped 3+2+3: the third, fifth and eighth eighths end their beams.
TEST_F(EditNoteChangeTest, BeamGroupsOfTheSelectedMeasures)
{
    LoadMelody(u"4/4 1_ 2_ 3_ 4_ 5_ 6_ 7_ 1g_ | 1_ 2_ 3 4 5 |"_qs);
    SetSelection(TRkRange::Create(2, 1)); // within the first measure
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    EXPECT_FALSE(Buffer->CanSetUnderlineGroup_Selection({}, Items, NewSelection));
    ASSERT_TRUE(Buffer->CanSetUnderlineGroup_Selection({3, 2, 3}, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    std::vector<TNbx4UnderlineConnectType> Types;
    for (int32_t i = 0; i < Buffer->Basic_GetCount(); ++i)
        if (Buffer->Basic_IsNote(i)) Types.push_back(Buffer->Basic_GetSymbol(i)->GetControlOptionsPtr()->UnderlineConnectType);
    const std::vector<TNbx4UnderlineConnectType> Expected {ulctAlwaysConnect, ulctAlwaysConnect, ulctAlwaysUnconnect,
        ulctAlwaysConnect, ulctAlwaysUnconnect, ulctAlwaysConnect, ulctAlwaysConnect, ulctAlwaysUnconnect,
        // the second measure was not selected
        ulctAuto, ulctAuto, ulctAuto, ulctAuto, ulctAuto};
    EXPECT_EQ(Types, Expected);

    // The connection type of every selected note.
    SetSelection(TRkRange::Create(10, 2));
    ASSERT_TRUE(Buffer->CanSetUnderlineConnectType_Selection(ulctAlwaysUnconnect, Items, NewSelection));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->Basic_GetSymbol(10)->GetControlOptionsPtr()->UnderlineConnectType, ulctAlwaysUnconnect);
    EXPECT_EQ(Buffer->Basic_GetSymbol(11)->GetControlOptionsPtr()->UnderlineConnectType, ulctAlwaysUnconnect);
}

} // namespace EditNoteChangeTest_cpp
