/*
 * Checks how a note is taken apart into its pieces and put together again. Arc starts,
 * articulations and grace notes may stand before the pitch; duration marks, control options and
 * arc ends follow it. Read parses a whole string as one note, while some tests call the pitch,
 * chord and duration parsers directly. A piece carries its value and a header with its text range,
 * and the note's tokens list the pieces in text order. A note ends where the next symbol begins,
 * so trailing text is often no error, but a misplaced duration mark or an open group is.
 */
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace VoiceNoteTest_cpp {

namespace {

QString RangeText(const QString &T, const TRkRange &R)
{
    // An absent piece gives a visible word instead of an empty string, so it cannot pass for a
    // piece with empty text.
    return R.IsValid() ? T.mid(R.StartIndex, R.Length) : QStringLiteral("<invalid>");
}

// Bundles what the note parser hands back, with defaults that describe a note not read.
struct ReadNote
{
    bool bOk = false;
    int32_t Last = -1;
    TrecNbx4ABCParseInfo_Note Info;
};

// Also returns after a failure; tests that go on to look into Info assert bOk first or expect
// particular values.
ReadNote Read(const QString &T)
{
    ReadNote R;
    R.bOk = ABC_SymbolNote_Parse(T, Whole(T), R.Info, R.Last);
    return R;
}

// Builds an expected pitch; octave 0 without an accidental is the default, so Pitch(Digit5) is
// what a bare "5" must read as.
TrecNbx4Pitch Pitch(TNbx4Digit D, int O = 0, TNbx4Accidental A = ssNone)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(D, static_cast<TNbx4Octave>(O), A);
    return P;
}

// Pitches are compared field by field: the pitch's own == compares by sound.
void ExpectSamePitch(const TrecNbx4Pitch &A, const TrecNbx4Pitch &B, const QString &AContext)
{
    EXPECT_EQ(A.Digit, B.Digit) << AContext.toStdString();
    EXPECT_EQ(A.Accidental, B.Accidental) << AContext.toStdString();
    EXPECT_EQ(A.Octave, B.Octave) << AContext.toStdString();
    EXPECT_EQ(A.DrumPitch, B.DrumPitch) << AContext.toStdString();
}

// ---- Pitches --------------------------------------------------------------------------------------

TEST(VoiceNoteTest, PitchSpellingsRead)
{
    struct Case
    {
        QString Text;
        TrecNbx4Pitch Expected;
        int32_t Last;
    };
    // Accidentals before the digit act as a sum: "bb#" is two down and one up, a flat; "##" stops
    // at one sharp; "#b" cancels to a natural, which is not the same as none. Octave marks add up
    // likewise, with "g" and "'" up and "d" and "," down: "7g,d" ends at -1. Marks beyond the
    // limit are still used up, so "5gggg" ends at index 4.
    const Case Cases[] = {
        {u"5"_qs, Pitch(Digit5), 0}, {u"##5"_qs, Pitch(Digit5, 0, ssSharp), 2},
        {u"#b5"_qs, Pitch(Digit5, 0, ssNatural), 2}, {u"bb#3"_qs, Pitch(Digit3, 0, ssFlat), 3},
        {u"5gg'"_qs, Pitch(Digit5, 3), 3}, {u"5gggg"_qs, Pitch(Digit5, 3), 4}, // clamped to three octaves
        {u"2d,"_qs, Pitch(Digit2, -2), 2}, {u"7g,d"_qs, Pitch(Digit7, -1), 3},
        {u"4#"_qs, Pitch(Digit4), 0}, // an accidental after the digit begins the next pitch
        {u"0gg"_qs, Pitch(Digit0), 2}, // a rest has no octave
    };
    for (const Case &C : Cases) {
        TrecNbx4Pitch P;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolNote_ParsePitch(C.Text, Whole(C.Text), P, Last)) << C.Text.toStdString();
        ExpectSamePitch(P, C.Expected, C.Text);
        EXPECT_EQ(Last, C.Last) << C.Text.toStdString();
    }
    // Octave marks may only follow the digit, and an accidental needs a digit behind it, not the
    // bracket of a chord.
    for (const QString T : {u"8"_qs, u"9"_qs, u"g5"_qs, u"'5"_qs, u",5"_qs, u"d5"_qs, u"#"_qs, u"#["_qs}) {
        TrecNbx4Pitch P;
        // Starts at 0 so that the -1 below must come from the parser.
        int32_t Last = 0;
        EXPECT_FALSE(ABC_SymbolNote_ParsePitch(T, Whole(T), P, Last)) << T.toStdString();
        EXPECT_EQ(Last, -1);
    }
}

TEST(VoiceNoteTest, WrittenPitchesReadBack)
{
    for (int D = Digit1; D <= Digit7; ++D)
        for (int O = -3; O <= 3; ++O)
            for (TNbx4Accidental A : {ssNone, ssSharp, ssFlat, ssNatural}) {
                // ssNone and ssNatural are separate cases: a natural must be written as such, or
                // it would read back as no accidental.
                const TrecNbx4Pitch P = Pitch(static_cast<TNbx4Digit>(D), O, A);
                const QString T = P.ToABCText();
                TrecNbx4Pitch Back;
                int32_t Last = -1;
                ASSERT_TRUE(ABC_SymbolNote_ParsePitch(T, Whole(T), Back, Last)) << T.toStdString();
                ExpectSamePitch(Back, P, T);
                EXPECT_EQ(Last, T.size() - 1);
            }
}

TEST(VoiceNoteTest, DrumNotesTakeTheirCharacterFromAnEscapeBelowU0100)
{
    struct Case
    {
        QString Text;
        char16_t Char;
        bool bCore;
        int32_t Last;
    };
    // "x" selects the core font and "X" does not. An escape must be complete to count: "x\x0041"
    // uses all seven characters and gives "A", while with "x\x00" only the "x" belongs to the
    // note. A drum note without a character is still a valid pitch.
    const Case Cases[] = {
        {u"x中"_qs, u'中', true, 1},
        {u"X中"_qs, u'中', false, 1},
        {u"x\\x0041"_qs, u'A', true, 6},
        {u"X\\00066"_qs, u'B', false, 6}, // the decimal escape form
        {u"xA"_qs, 0, true, 0}, // below U+0100 only an escape gives the character
        {u"x\\x00"_qs, 0, true, 0}, // a broken escape gives none
        {u"x"_qs, 0, true, 0},
    };
    for (const Case &C : Cases) {
        TrecNbx4Pitch P;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolNote_ParsePitch(C.Text, Whole(C.Text), P, Last)) << C.Text.toStdString();
        EXPECT_EQ(P.Digit, DigitDrum);
        EXPECT_EQ(P.Accidental, ssNone);
        EXPECT_EQ(P.Octave, 0);
        EXPECT_EQ(P.DrumPitch.DrumChar, C.Char) << C.Text.toStdString();
        EXPECT_EQ(P.DrumPitch.bUseCoreFont, C.bCore) << C.Text.toStdString();
        EXPECT_EQ(Last, C.Last) << C.Text.toStdString();
    }
    // What the drum writer writes reads back, escapes included.
    for (const char16_t Ch : {u'A', u'\\', u'中', char16_t(0xF000), char16_t(0x00E9)}) {
        // The characters lie on both sides of U+0100: "A", the backslash and U+00E9 need an escape
        // to read back, the other two do not.
        for (const bool bCore : {true, false}) {
            TrecNbx4Pitch P;
            P.Initialize_ToDrumPitch(Ch, bCore);
            const QString T = P.ToABCText();
            TrecNbx4Pitch Back;
            int32_t Last = -1;
            ASSERT_TRUE(ABC_SymbolNote_ParsePitch(T, Whole(T), Back, Last)) << T.toStdString();
            ExpectSamePitch(Back, P, T);
            EXPECT_EQ(Last, T.size() - 1) << T.toStdString();
        }
    }
}

TEST(VoiceNoteTest, ChordsReadTheirPitchesAndIgnoreTrailingText)
{
    const ReadNote N = Read(u"[135]"_qs);
    ASSERT_TRUE(N.bOk);
    ASSERT_EQ(N.Info.Pitches.Value.size(), 3u);
    ExpectSamePitch(N.Info.Pitches.Value[2], Pitch(Digit5), u"[135]"_qs);
    EXPECT_EQ(N.Info.Pitches.Header.ABCTextRange, TRkRange::Create(0, 5));

    TNbx4PitchArray Pitches;
    int32_t Last = -1;
    // The "q" ends the list of pitches, so the 5 behind it is dropped, yet the chord runs on to
    // its "]" at index 7. The "_" after it belongs to the duration.
    const QString T = u"[1b3gq5]_"_qs;
    ASSERT_TRUE(ABC_SymbolNote_ParseChord(T, Whole(T), Pitches, Last));
    ASSERT_EQ(Pitches.size(), 2u);
    ExpectSamePitch(Pitches[1], Pitch(Digit3, 1, ssFlat), T);
    EXPECT_EQ(Last, 7);

    // A chord needs at least one pitch directly after "[" and a closing bracket; unlike above, a
    // "q" in first place fails it.
    for (const QString Bad : {u"[]"_qs, u"[q1]"_qs, u"[135"_qs}) EXPECT_FALSE(Read(Bad).bOk) << Bad.toStdString();
}

// ---- Durations ----------------------------------------------------------------------------------

TEST(VoiceNoteTest, EveryWrittenDurationReadsBack)
{
    // Relies on the duration values being consecutive from sd64th to sd1thPlus4; a new one between
    // them is covered at once.
    for (int D = sd64th; D <= sd1thPlus4; ++D) {
        const auto Duration = static_cast<TNbx4Duration>(D);
        const QString T = u'5' + DurationToABCText(Duration);
        const ReadNote N = Read(T);
        ASSERT_TRUE(N.bOk) << T.toStdString();
        // A quarter writes no mark: its duration piece is absent and the note is a quarter.
        EXPECT_EQ(N.Info.Duration.Value, Duration) << T.toStdString();
        EXPECT_EQ(N.Info.Duration.Header.IsValid(), Duration != sd4th) << T.toStdString();
        EXPECT_EQ(N.Last, T.size() - 1);
    }
}

TEST(VoiceNoteTest, DurationCountsMapByTheTable)
{
    // Rows: underlines 0..4 (and one beyond, clamped); columns: dots 0..3 (and one beyond).
    const TNbx4Duration Table[6][5] = {
        {sd4th, sd4thDot, sd4thDotDot, sd4thDotDotDot, sd4thDotDotDot},
        {sd8th, sd8thDot, sd8thDotDot, sd8thDotDotDot, sd8thDotDotDot},
        {sd16th, sd16thDot, sd16thDotDot, sd16thDotDot, sd16thDotDot},
        {sd32th, sd32thDot, sd32thDot, sd32thDot, sd32thDot},
        {sd64th, sd64th, sd64th, sd64th, sd64th},
        {sd64th, sd64th, sd64th, sd64th, sd64th},
    };
    for (int U = 0; U < 6; ++U)
        for (int D = 0; D < 5; ++D) {
            // Neither dots nor underlines would leave no mark to parse.
            if (U == 0 && D == 0) continue;
            // Dots first and the letter spellings "j" and "f" read the same.
            for (const bool bLetters : {false, true}) {
                // With two dots and one underline this gives "3.._" and then "3ffj", both read as
                // sd8thDotDot.
                const QString T = u'3' + QString(D, bLetters ? u'f' : u'.') + QString(U, bLetters ? u'j' : u'_');
                TNbx4Duration Duration = sdNone;
                int32_t Last = -1;
                // Create2 takes the first and the last index, not a length. The range skips the
                // digit, while Last still counts from the start of the text.
                ASSERT_TRUE(ABC_SymbolNote_ParseDuration(T, TRkRange::Create2(1, T.size() - 1), Duration, Last));
                EXPECT_EQ(Duration, Table[U][D]) << T.toStdString();
                EXPECT_EQ(Last, T.size() - 1);
            }
        }
    // A dash adds a quarter to the quarter of the bare digit: one gives a half, three a whole.
    // Seven reach the longest value, and an eighth changes nothing.
    const TNbx4Duration Dashes[] = {sd2th, sd2thDot, sd1th, sd1thPlus1, sd1thPlus2, sd1thPlus3, sd1thPlus4, sd1thPlus4};
    for (int n = 1; n <= 8; ++n) {
        // Odd counts use "-" and even counts "z", so both spellings are tested.
        const QString T = QString(n, n % 2 ? u'-' : u'z');
        TNbx4Duration Duration = sdNone;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolNote_ParseDuration(T, Whole(T), Duration, Last));
        EXPECT_EQ(Duration, Dashes[n - 1]) << n;
    }
}

TEST(VoiceNoteTest, DurationMarksStandOnlyDirectlyAfterThePitchPart)
{
    // Underlines and dots may be mixed in either order; after a chord the marks stand behind its
    // "]".
    EXPECT_EQ(Read(u"5_."_qs).Info.Duration.Value, sd8thDot);
    EXPECT_EQ(Read(u"5._"_qs).Info.Duration.Value, sd8thDot);
    EXPECT_EQ(Read(u"[15]--"_qs).Info.Duration.Value, sd2thDot);
    // A mark of the other kind after the run, or any mark after another piece, fails the note.
    for (const QString Bad : {u"5-."_qs, u"5_-"_qs, u"5)_"_qs, u"5{C:1.2}_"_qs, u"_5"_qs, u"(-5"_qs, u"{12}.5"_qs})
        EXPECT_FALSE(Read(Bad).bOk) << Bad.toStdString();
}

// ---- Arcs, grace notes, articulations, control options ------------------------------------------------

TEST(VoiceNoteTest, ArcStartsAreNumberedOutwardFromTheNote)
{
    // Three arcs open here, the middle one as a group with tuplet number 3 and duration 2. The
    // items keep the text order while their depth counts down to 0 at the arc next to the pitch.
    const QString T = u"({(3:2}(5"_qs;
    const ReadNote N = Read(T);
    ASSERT_TRUE(N.bOk);
    const TNbx4ABCArcStartingsInfoItems &Items = N.Info.ArcStartings.Value;
    ASSERT_EQ(Items.size(), 3u);
    EXPECT_EQ(Items[0].Depth, 2);
    EXPECT_EQ(Items[1].Depth, 1);
    EXPECT_EQ(Items[2].Depth, 0);
    EXPECT_EQ(Items[1].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(Items[1].ABCInfo.Duration, 2);
    EXPECT_EQ(RangeText(T, Items[1].TextRange), u"{(3:2}"_qs);
    EXPECT_EQ(RangeText(T, Items[2].TextRange), u"("_qs);
    // The header spans the whole run of arc starts, while the items have their own ranges.
    EXPECT_EQ(RangeText(T, N.Info.ArcStartings.Header.ABCTextRange), u"({(3:2}("_qs);

    const ReadNote Two = Read(u"((5"_qs);
    ASSERT_EQ(Two.Info.ArcStartings.Value.size(), 2u);
    EXPECT_EQ(Two.Info.ArcStartings.Value[0].Depth, 1);
    EXPECT_EQ(Two.Info.ArcStartings.Value[1].Depth, 0);
}

TEST(VoiceNoteTest, ArcStartTextsReadBack)
{
    struct Case
    {
        int32_t Tuplet, Duration;
        float Offset;
        TNbx4ArcArrowStyle Arrow;
        QString Written;
    };
    // The group is written only as far as the last value that is set, with earlier ones kept as
    // place holders: tuplet 3 with an offset writes the duration 0, and an arrow style alone needs
    // "0:0,0.00" before its number. An offset alone leaves the tuplet place empty. With nothing
    // set, a plain "(" is enough.
    const Case Cases[] = {
        {0, 0, 0.0f, aasNone, u"("_qs},
        {0, 0, 0.5f, aasNone, u"{(,0.50}"_qs},
        {3, 0, 0.0f, aasNone, u"{(3}"_qs},
        {3, 2, 0.0f, aasNone, u"{(3:2}"_qs},
        {3, 0, -1.25f, aasNone, u"{(3:0,-1.25}"_qs},
        {5, 4, 0.0f, aasArrowAndDot, u"{(5:4,0.00,3}"_qs},
        {0, 0, 0.0f, aasHorzLine, u"{(0:0,0.00,4}"_qs},
    };
    for (const Case &C : Cases) {
        TrecNbx4ArcABCInfo Info;
        Info.TupletNumber = C.Tuplet;
        Info.Duration = C.Duration;
        Info.VertOffsetCoef = C.Offset;
        Info.ArrowStyle = C.Arrow;
        const QString T = Info.ToABCText_ArcStarting();
        EXPECT_EQ(T, C.Written);
        // The digit is added because an arc start without a pitch is no note.
        const ReadNote N = Read(T + u'1');
        ASSERT_TRUE(N.bOk) << T.toStdString();
        ASSERT_EQ(N.Info.ArcStartings.Value.size(), 1u);
        const TrecNbx4ArcABCInfo &Back = N.Info.ArcStartings.Value[0].ABCInfo;
        EXPECT_EQ(Back.TupletNumber, C.Tuplet) << T.toStdString();
        EXPECT_EQ(Back.Duration, C.Duration) << T.toStdString();
        EXPECT_FLOAT_EQ(Back.VertOffsetCoef, C.Offset) << T.toStdString();
        EXPECT_EQ(Back.ArrowStyle, C.Arrow) << T.toStdString();
    }
    // A tuplet number that does not read makes the group no arc start, and so the note fails.
    EXPECT_FALSE(Read(u"{(x}5"_qs).bOk);
}

TEST(VoiceNoteTest, ArcEndsCountAfterThePitchPartOnly)
{
    const ReadNote N = Read(u"5_{C:1}))"_qs);
    ASSERT_TRUE(N.bOk);
    EXPECT_EQ(N.Info.ArcEndings.Value, 2);
    // The range covers the two brackets at indices 7 and 8, after the duration and the options.
    EXPECT_EQ(N.Info.ArcEndings.Header.ABCTextRange, TRkRange::Create(7, 2));
    EXPECT_FALSE(Read(u")5"_qs).bOk);
}

TEST(VoiceNoteTest, GraceAndArticulationGroupsBeforeThePitch)
{
    // Articulation names are separated by commas and may have blanks around them; an unknown name
    // is skipped without failing the note. In the grace group the ";" parts the pitches: 1 and 2
    // go to Value, 3 to Value2.
    const QString T = u"{dunyin, ZHONGYIN ,Unknown}{12;3}5"_qs;
    const ReadNote N = Read(T);
    ASSERT_TRUE(N.bOk);
    const TNbx4ArticulationInfoItems &A = N.Info.Articulations.Value;
    ASSERT_EQ(A.size(), 2u);
    EXPECT_EQ(A[0].Articulation, mfsaDunYin);
    EXPECT_EQ(A[1].Articulation, mfsaZhongYin);
    // The item's range leaves out the blanks around the name.
    EXPECT_EQ(RangeText(T, A[1].TextRange), u"ZHONGYIN"_qs);
    ASSERT_EQ(N.Info.Grace.Value.size(), 2u);
    ExpectSamePitch(N.Info.Grace.Value[1], Pitch(Digit2), T);
    ASSERT_EQ(N.Info.Grace.Value2.size(), 1u);
    EXPECT_EQ(RangeText(T, N.Info.Grace.Header.ABCTextRange), u"{12;3}"_qs);

    // Every articulation name reads in any case and is written back by its name.
    for (int i = 0; i < Nbx4ArticulationCount; ++i) {
        // The names come from the writer's own table, so a name that is written but cannot be read
        // fails here.
        const QString Name = ABC_DataToText_ArticulationName(static_cast<TNbx4Articulation>(i));
        for (const QString Written : {Name, Name.toLower(), Name.toUpper()}) {
            const ReadNote R = Read(u'{' + Written + u"}1"_qs);
            ASSERT_TRUE(R.bOk) << Written.toStdString();
            ASSERT_EQ(R.Info.Articulations.Value.size(), 1u);
            EXPECT_EQ(R.Info.Articulations.Value[0].Articulation, i) << Written.toStdString();
        }
    }
}

TEST(VoiceNoteTest, ALaterPieceOfAKindBeforeThePitchReplacesTheEarlierOne)
{
    // Before the digit stand two pieces of each kind. The "((" is one run of arc starts, and the
    // later "{(3}" replaces it as a whole instead of adding a third arc, so a single item with
    // depth 0 is left.
    const QString T = u"(({DunYin}{12}{BoYin}{3}{(3}5"_qs;
    const ReadNote N = Read(T);
    ASSERT_TRUE(N.bOk);
    ASSERT_EQ(N.Info.ArcStartings.Value.size(), 1u);
    EXPECT_EQ(N.Info.ArcStartings.Value[0].Depth, 0);
    EXPECT_EQ(N.Info.ArcStartings.Value[0].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(RangeText(T, N.Info.ArcStartings.Header.ABCTextRange), u"{(3}"_qs);
    ASSERT_EQ(N.Info.Articulations.Value.size(), 1u);
    EXPECT_EQ(N.Info.Articulations.Value[0].Articulation, mfsaBoYin);
    ASSERT_EQ(N.Info.Grace.Value.size(), 1u);
    ExpectSamePitch(N.Info.Grace.Value[0], Pitch(Digit3), T);
    // The note's tokens still mark every piece that was read, in text order.
    EXPECT_EQ(N.Info.TokenItems.size(), 7u);
    EXPECT_EQ(N.Info.TokenItems.back().aType, ttNote_Pitches);
}

TEST(VoiceNoteTest, GroupsAfterThePitchEndTheNoteUnlessTheyAreControlOptions)
{
    const ReadNote C = Read(u"5{C:1.2}"_qs);
    ASSERT_TRUE(C.bOk);
    EXPECT_FLOAT_EQ(C.Info.ControlOptions.Value.AWCoef.AWCoef, 1.2f);
    EXPECT_EQ(C.Info.ControlOptions.Header.aType, pitSymbolControlOptions);

    const ReadNote G = Read(u"5{12}"_qs);
    ASSERT_TRUE(G.bOk);
    // Grace notes belong before a pitch, so "{12}" is not added to the 5.
    EXPECT_EQ(G.Last, 0); // the group is left for the next symbol
    EXPECT_FALSE(G.Info.Grace.Header.IsValid());

    // Before the pitch, control options are passed over; the note's range still starts there.
    const ReadNote B = Read(u"{C:1.2}5"_qs);
    ASSERT_TRUE(B.bOk);
    EXPECT_FALSE(B.Info.ControlOptions.Header.IsValid());
    // Seven characters of options and the digit: the skipped group is inside the range although
    // its values are not kept.
    EXPECT_EQ(B.Info.ABCTextRange, TRkRange::Create(0, 8));

    // An unmatched group fails the note, before the pitch and after it.
    EXPECT_FALSE(Read(u"{12"_qs).bOk);
    // So a group after the pitch ends the note only if it is closed; an open one spoils the pitch
    // already read.
    EXPECT_FALSE(Read(u"5{C:1"_qs).bOk);
}

TEST(VoiceNoteTest, TheNoteEndsWhereTheNextSymbolBegins)
{
    struct Case
    {
        QString Text;
        int32_t Last;
    };
    // The character after the note decides: in "5b3" the flat belongs to the 3, in "5)(6" the ")"
    // closes on the 5 while "(" opens on the 6, and in "7d[1]" the "d" is still an octave mark of
    // the 7. A character that starts nothing, as in "1q", ends the note without failing it.
    const Case Cases[] = {
        {u"123"_qs, 0},
        {u"5b3"_qs, 0},
        {u"5_|"_qs, 1},
        {u"5(6"_qs, 0},
        {u"5)(6"_qs, 1},
        {u"1q"_qs, 0},
        {u"7d[1]"_qs, 1},
    };
    for (const Case &C : Cases) {
        const ReadNote N = Read(C.Text);
        ASSERT_TRUE(N.bOk) << C.Text.toStdString();
        EXPECT_EQ(N.Last, C.Last) << C.Text.toStdString();
        EXPECT_EQ(N.Info.ABCTextRange, TRkRange::Create2(0, C.Last));
    }
    // Here no pitch is ever reached: pieces that may stand before it, such as "{DunYin}", make no
    // note alone, and neither does an empty text.
    for (const QString Bad : {u"q1"_qs, u"8"_qs, u"(q"_qs, u"{DunYin}"_qs, u""_qs})
        EXPECT_FALSE(Read(Bad).bOk) << Bad.toStdString();
}

TEST(VoiceNoteTest, AWholeNoteWrittenPieceByPieceReadsBack)
{
    // Pieces in their written order, each by its writer.
    TrecNbx4ArcABCInfo Tuplet;
    // Gives "{(3}", which together with the plain "(" before it forms one piece with two arc
    // starts.
    Tuplet.TupletNumber = 3;
    TrecNbx4SymbolControlOptions Options;
    Options.AWCoef.LockTo(1.5f);
    Options.HideLevel = shlAll;
    // The order is part of the test: duration marks must follow the chord directly, and the arrays
    // of ranges and tokens below are matched to these pieces by index.
    const QString Pieces[] = {
        u"("_qs + Tuplet.ToABCText_ArcStarting(),
        ABC_DataToText_Articulation(mfsaYanYin),
        ABC_DataToText_GracePitches({Pitch(Digit6, -1), Pitch(Digit7, -1)}),
        ABC_DataToText_Pitches({Pitch(Digit1), Pitch(Digit3, 0, ssFlat), Pitch(Digit5, 1)}),
        DurationToABCText(sd16thDot),
        Options.ToABCText(),
        u"))"_qs,
    };
    QString T;
    for (const QString &P : Pieces) T += P;

    const ReadNote N = Read(T);
    ASSERT_TRUE(N.bOk) << T.toStdString();
    EXPECT_EQ(N.Info.aType, pitNote);
    // Nothing is left over: the pieces together make up exactly one note.
    EXPECT_EQ(N.Info.ABCTextRange, Whole(T));
    EXPECT_EQ(N.Info.ArcStartings.Value.size(), 2u);
    EXPECT_EQ(N.Info.Articulations.Value.size(), 1u);
    EXPECT_EQ(N.Info.Grace.Value.size(), 2u);
    EXPECT_EQ(N.Info.Pitches.Value.size(), 3u);
    EXPECT_EQ(N.Info.Duration.Value, sd16thDot);
    EXPECT_EQ(N.Info.ControlOptions.Value.HideLevel, shlAll);
    EXPECT_EQ(N.Info.ArcEndings.Value, 2);

    // Each piece's header covers exactly its written text, and the tokens follow the text.
    const TRkRange PieceRanges[] = {
        N.Info.ArcStartings.Header.ABCTextRange,
        N.Info.Articulations.Header.ABCTextRange,
        N.Info.Grace.Header.ABCTextRange,
        N.Info.Pitches.Header.ABCTextRange,
        N.Info.Duration.Header.ABCTextRange,
        N.Info.ControlOptions.Header.ABCTextRange,
        N.Info.ArcEndings.Header.ABCTextRange,
    };
    // The control options use the general token type, not one of the note's own, since other
    // symbols carry them too.
    const TNbx4ABCTokenType Tokens[] = {ttNote_ArcStartings, ttNote_Articulations, ttNote_Grace, ttNote_Pitches,
        ttNote_Duration, ttControlOptions, ttNote_ArcEndings};
    // Must stop the test on a mismatch, because the loop indexes the tokens up to 6.
    ASSERT_EQ(N.Info.TokenItems.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        // Since the pieces were joined without gaps, a range that is off by one character shows up
        // as a wrong text here.
        EXPECT_EQ(RangeText(T, PieceRanges[i]), Pieces[i]) << i;
        EXPECT_EQ(N.Info.TokenItems[i].aType, Tokens[i]);
        EXPECT_EQ(N.Info.TokenItems[i].ABCTextRange, PieceRanges[i]);
    }
}

} // namespace

} // namespace VoiceNoteTest_cpp
