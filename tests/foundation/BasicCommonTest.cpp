/*
 * Checks the basic music values (durations, octaves, digits, accidentals, pitches, meters, keys
 * and symbol transforms) by comparing them with tables written out by hand. Most tests loop over
 * rows that hold an input and its expected results, with a trace or message naming the failing
 * row. No globals or files are involved, and each test builds its own values, so their order does
 * not matter. Many functions change their argument in place and report success separately, so the
 * tests often check both the result and what a refused call leaves behind.
 */
#include "Nbx4.Basic.Common.h"

#include <gtest/gtest.h>

namespace BasicCommonTest_cpp {

namespace {

// Shortens the tables and comparisons below: digit 1 at octave 0 without accidental is P(Digit1),
// MIDI note 60.
TrecNbx4Pitch P(TNbx4Digit ADigit, int AOctave = 0, TNbx4Accidental AAcc = ssNone)
{
    TrecNbx4Pitch R;
    R.Initialize_ToNormalPitch(ADigit, static_cast<TNbx4Octave>(AOctave), AAcc);
    return R;
}

// ---- Durations ----

TEST(BasicCommonTest, DurationTable)
{
    struct Row
    {
        TNbx4Duration d;
        float dv;
        int underlines, dots, lines;
        const char *suffix;
    };
    // Values count a quarter note as 1. Each dot adds half of what was added before: a
    // triple-dotted eighth is 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375. Each line adds a full quarter,
    // so seven lines make 1 + 7 = 8. sdNone counts as 1, like a plain quarter.
    const Row rows[] = {
        {sdNone, 1, 0, 0, 0, ""},
        {sd64th, 0.0625f, 4, 0, 0, "____"},
        {sd32th, 0.125f, 3, 0, 0, "___"},
        {sd32thDot, 0.1875f, 3, 1, 0, "___."},
        {sd16th, 0.25f, 2, 0, 0, "__"},
        {sd16thDot, 0.375f, 2, 1, 0, "__."},
        {sd16thDotDot, 0.4375f, 2, 2, 0, "__.."},
        {sd8th, 0.5f, 1, 0, 0, "_"},
        {sd8thDot, 0.75f, 1, 1, 0, "_."},
        {sd8thDotDot, 0.875f, 1, 2, 0, "_.."},
        {sd8thDotDotDot, 0.9375f, 1, 3, 0, "_..."},
        {sd4th, 1, 0, 0, 0, ""},
        {sd4thDot, 1.5f, 0, 1, 0, "."},
        {sd4thDotDot, 1.75f, 0, 2, 0, ".."},
        {sd4thDotDotDot, 1.875f, 0, 3, 0, "..."},
        {sd2th, 2, 0, 0, 1, "-"},
        {sd2thDot, 3, 0, 0, 2, "--"},
        {sd1th, 4, 0, 0, 3, "---"},
        {sd1thPlus1, 5, 0, 0, 4, "----"},
        {sd1thPlus2, 6, 0, 0, 5, "-----"},
        {sd1thPlus3, 7, 0, 0, 6, "------"},
        {sd1thPlus4, 8, 0, 0, 7, "-------"},
    };
    // Twenty-one durations and sdNone; a row lost from the table would otherwise pass without
    // notice.
    ASSERT_EQ(std::size(rows), 22u);
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.d));
        EXPECT_FLOAT_EQ(DurationToDV(r.d), r.dv);
        // Starting at -1, which is no valid count, exposes an output that the call never wrote.
        int u = -1, dots = -1, lines = -1;
        DurationGetElementCounts(r.d, u, dots, lines);
        EXPECT_EQ(u, r.underlines);
        EXPECT_EQ(dots, r.dots);
        EXPECT_EQ(lines, r.lines);
        EXPECT_EQ(DurationGetUnderlineCount(r.d), r.underlines);
        EXPECT_EQ(DurationGetRightDotCount(r.d), r.dots);
        EXPECT_EQ(DurationGetRightLineCount(r.d), r.lines);
        EXPECT_EQ(DurationToABCText(r.d), QString::fromLatin1(r.suffix));
        EXPECT_EQ(DurationWithUnderline(r.d), r.underlines > 0);
        EXPECT_EQ(DurationWithRightDot(r.d), r.dots > 0);
        EXPECT_EQ(DurationWithRightLine(r.d), r.lines > 0);
        EXPECT_EQ(DurationWithRightDuration(r.d), r.lines > 0 || r.dots > 0);
    }
    // An ordinal beyond the table.
    EXPECT_EQ(DurationToDV(static_cast<TNbx4Duration>(22)), 0.0f);
    EXPECT_EQ(DurationToABCText(static_cast<TNbx4Duration>(22)), QString());
}

TEST(BasicCommonTest, DurationFromDV)
{
    // Preset to a real duration to show that a failed search overwrites it with sdNone.
    TNbx4Duration d = sd8th;
    // The value 1 belongs to both sdNone and the quarter, and the search ends at sdNone. Callers
    // with a quarter therefore get false and must treat it themselves.
    EXPECT_FALSE(DurationFromDV(1.0f, d));
    EXPECT_EQ(d, sdNone);
    EXPECT_TRUE(DurationFromDV(0.75f, d));
    EXPECT_EQ(d, sd8thDot);
    // The search allows for rounding: 0.7505 is 0.0005 away from 0.75 and still matches, while 2.5
    // further down is close to no entry and fails.
    EXPECT_TRUE(DurationFromDV(0.7505f, d));
    EXPECT_EQ(d, sd8thDot);
    EXPECT_FALSE(DurationFromDV(2.5f, d));
    EXPECT_TRUE(DurationFromDV(8.0f, d));
    EXPECT_EQ(d, sd1thPlus4);

    EXPECT_EQ(DurationFromUnderlineCount(1), sd8th);
    EXPECT_EQ(DurationFromUnderlineCount(2), sd16th);
    EXPECT_EQ(DurationFromUnderlineCount(3), sd32th);
    EXPECT_EQ(DurationFromUnderlineCount(4), sd64th);
    // No underline means a quarter; a count beyond the four of a 64th gives the quarter as well,
    // not an error.
    EXPECT_EQ(DurationFromUnderlineCount(0), sd4th);
    EXPECT_EQ(DurationFromUnderlineCount(5), sd4th);
}

// Plain steps forward from a 32nd go 32nd, 16th, dotted 16th, eighth, dotted eighth, quarter and
// so on up to the whole note, where they stay. Durations off that path, such as double dots, join
// it at the next or previous stop. Backwards the path ends at the 32nd, and a 64th goes to the
// 32nd in either direction.
TEST(BasicCommonTest, DurationToggleSteps)
{
    // {value, plain next, plain previous}
    const TNbx4Duration rows[][3] = {
        {sdNone, sd4th, sd4th},
        {sd64th, sd32th, sd32th},
        {sd32th, sd16th, sd32th},
        {sd32thDot, sd16th, sd32th},
        {sd16th, sd16thDot, sd32th},
        {sd16thDot, sd8th, sd16th},
        {sd16thDotDot, sd8th, sd16thDot},
        {sd8th, sd8thDot, sd16thDot},
        {sd8thDot, sd4th, sd8th},
        {sd8thDotDot, sd4th, sd8thDot},
        {sd8thDotDotDot, sd4th, sd8thDot},
        {sd4th, sd4thDot, sd8thDot},
        {sd4thDot, sd2th, sd4th},
        {sd4thDotDot, sd2th, sd4thDot},
        {sd4thDotDotDot, sd2th, sd4thDot},
        {sd2th, sd2thDot, sd4thDot},
        {sd2thDot, sd1th, sd2th},
        {sd1th, sd1th, sd2thDot},
        {sd1thPlus1, sd1th, sd1th},
        {sd1thPlus2, sd1th, sd1th},
        {sd1thPlus3, sd1th, sd1th},
        {sd1thPlus4, sd1th, sd1th},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r[0]));
        TNbx4Duration d = r[0];
        DurationToggle(d, false, false);
        EXPECT_EQ(d, r[1]);
        // The toggle works in place, so the start value has to be put back before the backward
        // step; otherwise it would start from the result of the forward one.
        d = r[0];
        DurationToggle(d, true, false);
        EXPECT_EQ(d, r[2]);
    }
    // Detailed steps walk the ordinals and stop at both ends.
    TNbx4Duration d = sd8th;
    DurationToggle(d, false, true);
    EXPECT_EQ(d, sd8thDot);
    DurationToggle(d, true, true);
    EXPECT_EQ(d, sd8th);
    d = sd1thPlus4;
    DurationToggle(d, false, true);
    EXPECT_EQ(d, sd1thPlus4);
    d = sd64th;
    DurationToggle(d, true, true);
    EXPECT_EQ(d, sd64th);
    // sdNone is outside the ordinal walk: even a detailed step turns it into a quarter first.
    d = sdNone;
    DurationToggle(d, true, true);
    EXPECT_EQ(d, sd4th);
}

// Dots survive an added underline as far as a matching duration exists: a double-dotted eighth
// becomes a double-dotted 16th, but a double-dotted 16th becomes a 32nd with one dot. From a 32nd
// the underlines wrap round to none, so a dotted 32nd gives a dotted quarter; only the plain
// variant goes on to the 64th.
TEST(BasicCommonTest, DurationDotLineAndUnderlineSteps)
{
    // {value, right dot, underline, plain underline, right line, remove dot, remove underline}
    const TNbx4Duration rows[][7] = {
        {sdNone, sd4thDot, sd8th, sd4th, sd2th, sd4th, sdNone},
        {sd64th, sd64th, sd4th, sd4th, sd4th, sd4th, sd4th},
        {sd32th, sd32thDot, sd4th, sd64th, sd4th, sd4th, sd4th},
        {sd32thDot, sd32th, sd4thDot, sd4th, sd4th, sd32th, sd4thDot},
        {sd16th, sd16thDot, sd32th, sd32th, sd4th, sd4th, sd4th},
        {sd16thDot, sd16th, sd32thDot, sd4th, sd4th, sd16th, sd4thDot},
        {sd16thDotDot, sd16th, sd32thDot, sd4th, sd4th, sd16th, sd4thDotDot},
        {sd8th, sd8thDot, sd16th, sd16th, sd4th, sd4th, sd4th},
        {sd8thDot, sd8thDotDot, sd16thDot, sd4th, sd4th, sd8th, sd4thDot},
        {sd8thDotDot, sd8th, sd16thDotDot, sd4th, sd4th, sd8th, sd4thDotDot},
        {sd8thDotDotDot, sd8th, sd16thDotDot, sd4th, sd4th, sd8th, sd4thDotDotDot},
        {sd4th, sd4thDot, sd8th, sd8th, sd2th, sd4th, sd4th},
        {sd4thDot, sd4thDotDot, sd8thDot, sd4th, sd4th, sd4th, sd4thDot},
        {sd4thDotDot, sd4th, sd8thDotDot, sd4th, sd4th, sd4th, sd4thDotDot},
        {sd4thDotDotDot, sd4th, sd8thDotDotDot, sd4th, sd4th, sd4th, sd4thDotDotDot},
        {sd2th, sd4thDot, sd8th, sd4th, sd2thDot, sd4th, sd2th},
        {sd2thDot, sd4thDot, sd8th, sd4th, sd1th, sd4th, sd2thDot},
        {sd1th, sd4thDot, sd8th, sd4th, sd1thPlus1, sd4th, sd1th},
        {sd1thPlus1, sd4thDot, sd8th, sd4th, sd1thPlus2, sd4th, sd1thPlus1},
        {sd1thPlus2, sd4thDot, sd8th, sd4th, sd1thPlus3, sd4th, sd1thPlus2},
        {sd1thPlus3, sd4thDot, sd8th, sd4th, sd1thPlus4, sd4th, sd1thPlus3},
        {sd1thPlus4, sd4thDot, sd8th, sd4th, sd4th, sd4th, sd1thPlus4},
    };
    using TStep = void (*)(TNbx4Duration &);
    // The order must match the columns of the table: step s is compared with column s + 1, as
    // column 0 holds the start value.
    const TStep steps[] = {DurationToggleRightDot, DurationToggleUnderline, DurationToggleUnderline_Plain,
        DurationToggleRightLine, DurationRemoveRightDot, DurationRemoveUnderline};
    for (const auto &r : rows) {
        for (int s = 0; s < 6; ++s) {
            TNbx4Duration d = r[0];
            steps[s](d);
            EXPECT_EQ(d, r[s + 1]) << "value " << int(r[0]) << " step " << s;
        }
    }
}

TEST(BasicCommonTest, DurationArrays)
{
    TNbx4DurationArray a;
    TNbx4Duration d = sdNone;
    // An empty array has no common duration, so the answer is false and not trivially true.
    EXPECT_FALSE(DurationArrayAllSame(a, d));
    DurationArrayAdd(a, sd8th);
    DurationArrayAdd(a, sd8th);
    EXPECT_TRUE(DurationArrayAllSame(a, d));
    EXPECT_EQ(d, sd8th);
    DurationArrayAdd(a, sd4th);
    EXPECT_FALSE(DurationArrayAllSame(a, d));
    // Inverting reverses the order of the elements, here {8th, 8th, 4th} to {4th, 8th, 8th}; the
    // durations themselves don't change.
    EXPECT_EQ(DurationArrayInvert(a), (TNbx4DurationArray {sd4th, sd8th, sd8th}));
    const TNbx4DurationArray all = DurationGetAll();
    // Fatal, because front() and back() below need a filled array. The full list leaves out
    // sdNone, hence 21 and not the 22 rows of the table test.
    ASSERT_EQ(int(all.size()), DurationGetCount());
    EXPECT_EQ(DurationGetCount(), 21);
    EXPECT_EQ(all.front(), sd64th);
    EXPECT_EQ(all.back(), sd1thPlus4);
}

// ---- Octaves, digits, accidentals ----

TEST(BasicCommonTest, OctavesDigitsAndAccidentals)
{
    struct Row
    {
        int octave;
        bool canUp, canDown;
        int high, low, total;
        const char *text;
    };
    // Octaves run from -3 to 3, and the text repeats one letter per octave: "d" downwards, "g"
    // upwards. At either end only the step back is allowed.
    const Row rows[] = {
        {-3, true, false, 0, 3, 3, "ddd"},
        {-2, true, true, 0, 2, 2, "dd"},
        {-1, true, true, 0, 1, 1, "d"},
        {0, true, true, 0, 0, 0, ""},
        {1, true, true, 1, 0, 1, "g"},
        {2, true, true, 2, 0, 2, "gg"},
        {3, false, true, 3, 0, 3, "ggg"},
    };
    for (const Row &r : rows) {
        const TNbx4Octave o = static_cast<TNbx4Octave>(r.octave);
        EXPECT_EQ(OctaveCanUp(o), r.canUp) << r.octave;
        EXPECT_EQ(OctaveCanDown(o), r.canDown) << r.octave;
        int h = -1, l = -1, t = -1;
        OctaveGetDotCounts(o, h, l, t);
        EXPECT_EQ(h, r.high);
        EXPECT_EQ(l, r.low);
        EXPECT_EQ(t, r.total);
        EXPECT_EQ(OctaveGetDotCount(o), r.total);
        EXPECT_EQ(OctaveToABCText(o), QString::fromLatin1(r.text));
    }
    // At the limit the step returns false and leaves the octave as it was, so a caller can ignore
    // the result without leaving the range.
    TNbx4Octave o = 3;
    EXPECT_FALSE(OctaveUp(o));
    EXPECT_EQ(o, 3);
    EXPECT_TRUE(OctaveDown(o));
    EXPECT_EQ(o, 2);
    o = -3;
    EXPECT_FALSE(OctaveDown(o));
    EXPECT_EQ(o, -3);

    // Indexed by the digit's ordinal, so it needs an entry for each value up to DigitUnkown. The
    // last two have no sign of their own and read "0".
    const char *digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "X", "0", "0"};
    for (int i = Digit0; i <= DigitUnkown; ++i)
        EXPECT_EQ(DigitToABCText(static_cast<TNbx4Digit>(i)), QString::fromLatin1(digits[i]));

    TNbx4Accidental a = ssNone;
    // Four toggles cover the whole cycle and end where it began, at ssNone.
    const TNbx4Accidental cycle[] = {ssSharp, ssFlat, ssNatural, ssNone};
    for (TNbx4Accidental next : cycle) {
        AccidentalToggle(a);
        EXPECT_EQ(a, next);
    }
    EXPECT_EQ(AccidentalToABCText(ssNone), "");
    EXPECT_EQ(AccidentalToABCText(ssSharp), "#");
    EXPECT_EQ(AccidentalToABCText(ssFlat), "b");
    EXPECT_EQ(AccidentalToABCText(ssNatural), "#b");
}

// ---- Pitch ----

TEST(BasicCommonTest, PitchToMidiNote)
{
    EXPECT_EQ(P(Digit1).ToMidiNote(0), 60);
    // The highest pitch that can be written: 60 + 3 * 12 + 11 + 1 = 108. A rest gives 0 and a drum
    // 127, both well outside the notes of normal pitches.
    EXPECT_EQ(P(Digit7, 3, ssSharp).ToMidiNote(0), 108);
    EXPECT_EQ(P(Digit0).ToMidiNote(0), 0);
    TrecNbx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'A', true);
    EXPECT_EQ(drum.ToMidiNote(0), 127);
    // The semitones of the seven degrees, accidentals and the transposition argument.
    const int semis[] = {0, 2, 4, 5, 7, 9, 11};
    for (int i = 0; i < 7; ++i) {
        // Relies on Digit1 to Digit7 having consecutive values, so that i counts the degrees of
        // the scale.
        const TNbx4Digit dg = static_cast<TNbx4Digit>(Digit1 + i);
        EXPECT_EQ(P(dg, -1).ToMidiNote(0), 48 + semis[i]);
        EXPECT_EQ(P(dg, 0, ssFlat).ToMidiNote(0), 59 + semis[i]);
        // A natural sign adds nothing here: it sounds the same as no accidental and differs only
        // in what is written.
        EXPECT_EQ(P(dg, 0, ssNatural).ToMidiNote(0), 60 + semis[i]);
        // The argument is a transposition in semitones added to the note. For the last check
        // below, 60 - 36 - 30 = -6, which as an unsigned byte is 250.
        EXPECT_EQ(P(dg, 0).ToMidiNote(2), 62 + semis[i]);
    }
    // Computed modulo 256.
    EXPECT_EQ(P(Digit1, -3).ToMidiNote(-30), 250);
}

TEST(BasicCommonTest, PitchFromMidiNote)
{
    // Spelling uses sharps only, so a flat does not survive the way through a MIDI note: 5 flat is
    // note 66 and comes back as 4 sharp.
    const struct
    {
        TNbx4Digit digit;
        TNbx4Accidental acc;
    } spelling[12] = {{Digit1, ssNone}, {Digit1, ssSharp}, {Digit2, ssNone}, {Digit2, ssSharp}, {Digit3, ssNone},
        {Digit4, ssNone}, {Digit4, ssSharp}, {Digit5, ssNone}, {Digit5, ssSharp}, {Digit6, ssNone}, {Digit6, ssSharp},
        {Digit7, ssNone}};
    // The bounds are the notes that fit octaves -3 to 3 without an accidental at the top: 24 / 12
    // - 5 = -3 and 107 / 12 - 5 = 3, with 107 being digit 7.
    for (int note = 24; note <= 107; ++note) {
        TrecNbx4Pitch p;
        ASSERT_TRUE(p.FromMidiNote(note)) << note;
        EXPECT_EQ(p.Digit, spelling[note % 12].digit) << note;
        EXPECT_EQ(p.Accidental, spelling[note % 12].acc) << note;
        EXPECT_EQ(p.Octave, note / 12 - 5) << note;
        EXPECT_EQ(p.ToMidiNote(0), note);
    }
    // Starts from a pitch with no default field, so the checks after the two refused notes prove
    // that nothing was touched.
    TrecNbx4Pitch p = P(Digit5, 1, ssFlat);
    EXPECT_FALSE(p.FromMidiNote(23));
    EXPECT_FALSE(p.FromMidiNote(108));
    EXPECT_EQ(p.Digit, Digit5);
    EXPECT_EQ(p.Accidental, ssFlat);
    EXPECT_EQ(p.Octave, 1);
    EXPECT_TRUE(p.FromMidiNote(61));
    EXPECT_EQ(p.Digit, Digit1);
    EXPECT_EQ(p.Accidental, ssSharp);
    EXPECT_EQ(p.Octave, 0);
    // 0 and 127 lie outside 24 to 107 but are accepted as rest and drum, which keeps the way back
    // from ToMidiNote open for both.
    EXPECT_TRUE(p.FromMidiNote(0));
    EXPECT_EQ(p.Digit, Digit0);
    EXPECT_TRUE(p.FromMidiNote(127));
    EXPECT_TRUE(p.IsDrum());
    // The note alone can't tell which character the drum had, so the drum made from 127 is not a
    // character drum.
    EXPECT_FALSE(p.IsCharDrum());
}

TEST(BasicCommonTest, PitchEqualityIsByMidiNote)
{
    // Different spellings of one note are equal: 60 + 5 + 1 and 60 + 7 - 1 are both 66. Code that
    // cares about the spelling has to compare the fields instead.
    EXPECT_TRUE(P(Digit4, 0, ssSharp) == P(Digit5, 0, ssFlat));
    EXPECT_TRUE(P(Digit3, 0, ssSharp) == P(Digit4));
    EXPECT_FALSE(P(Digit4, 1, ssSharp) == P(Digit5, 0, ssFlat));
    EXPECT_TRUE(P(Digit4, 0, ssSharp) != P(Digit5));
    EXPECT_TRUE(P(Digit1, 1) > P(Digit7));
    EXPECT_FALSE(P(Digit7) > P(Digit1, 1, ssFlat)); // equal notes are not greater
    EXPECT_FALSE(P(Digit1, 1, ssFlat) > P(Digit7));
    TrecNbx4Pitch rest;
    rest.Initialize_ToRest();
    // A rest counts as note 0, so even the lowest pitch, note 24, is greater.
    EXPECT_TRUE(P(Digit1, -3) > rest);
}

TEST(BasicCommonTest, PitchInitialisersAndClasses)
{
    TrecNbx4Pitch p;
    // The accidental may also be given as a number: -1 flat, 1 sharp, 2 natural. Another value
    // such as 5 gives none instead of failing.
    p.Initialize_ToNormalPitch(Digit3, 1, -1);
    EXPECT_EQ(p.Accidental, ssFlat);
    p.Initialize_ToNormalPitch(Digit3, 1, 1);
    EXPECT_EQ(p.Accidental, ssSharp);
    p.Initialize_ToNormalPitch(Digit3, 1, 2);
    EXPECT_EQ(p.Accidental, ssNatural);
    p.Initialize_ToNormalPitch(Digit3, 1, 5);
    EXPECT_EQ(p.Accidental, ssNone);
    EXPECT_TRUE(p.IsHighTune());
    EXPECT_FALSE(p.WithAccidental());

    p.SetToInvalid();
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.Octave, 1); // only the digit changes
    p.SetToDefault();
    EXPECT_TRUE(p.IsValid());
    EXPECT_EQ(p.Digit, Digit1);

    // True when the accidental moves the digit onto a neighbouring plain degree: 3 sharp sounds as
    // 4, 7 sharp as the next 1, 1 flat as 7, 4 flat as 3. These are the half steps of the scale; 3
    // flat and 1 sharp fall between degrees.
    EXPECT_TRUE(P(Digit3, 0, ssSharp).IncludeSharp3());
    EXPECT_TRUE(P(Digit7, 0, ssSharp).IncludeSharp3());
    EXPECT_TRUE(P(Digit1, 0, ssFlat).IncludeSharp3());
    EXPECT_TRUE(P(Digit4, 0, ssFlat).IncludeSharp3());
    EXPECT_FALSE(P(Digit3, 0, ssFlat).IncludeSharp3());
    EXPECT_FALSE(P(Digit1, 0, ssSharp).IncludeSharp3());
    EXPECT_EQ(P(Digit4, 0, ssSharp).RemoveAccidental().Accidental, ssNone);

    EXPECT_TRUE(P(Digit4, 1, ssSharp).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4, 1)));
    // A missing accidental may stand for one given earlier in the measure, so a sharp matches a
    // bare note, but a written natural does not. Digit and octave must agree in either case.
    EXPECT_FALSE(P(Digit4, 1, ssNatural).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4, 1)));
    EXPECT_FALSE(P(Digit4, 1, ssSharp).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4, 0)));

    TrecNbx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'\u4E00', false);
    EXPECT_TRUE(drum.IsCharDrum());
    EXPECT_FALSE(drum.IsHighTune());
    EXPECT_TRUE(drum.DrumPitch_NextChar());
    EXPECT_EQ(drum.DrumPitch.DrumChar, u'\u4E01');
    EXPECT_TRUE(drum.DrumPitch_PrevChar());
    EXPECT_EQ(drum.DrumPitch.DrumChar, u'\u4E00');
    // p is a normal pitch, which has no drum character to step through.
    EXPECT_FALSE(p.DrumPitch_NextChar());
    // At either end of the 16-bit range the character stays where it is; stepping on would wrap
    // 0xFFFF to 0 and the other way round.
    drum.Initialize_ToDrumPitch(0xFFFF, false);
    drum.DrumPitch_NextChar();
    EXPECT_EQ(drum.DrumPitch.DrumChar, 0xFFFF);
    drum.Initialize_ToDrumPitch(0, false);
    drum.DrumPitch_PrevChar();
    EXPECT_EQ(drum.DrumPitch.DrumChar, 0);
}

TEST(BasicCommonTest, PitchTransposition)
{
    TrecNbx4Pitch p = P(Digit1);
    // Natural steps count degrees, not semitones, so -7 is exactly one octave down.
    EXPECT_TRUE(p.Transpose_Natural(-7, false));
    EXPECT_EQ(p.Digit, Digit1);
    EXPECT_EQ(p.Octave, -1);

    p = P(Digit1);
    EXPECT_TRUE(p.Transpose_Natural(-1, false));
    EXPECT_EQ(p.Digit, Digit7);
    EXPECT_EQ(p.Octave, -1);

    p = P(Digit7, 3);
    // The step would need octave 4. The call refuses it and leaves digit and octave unchanged.
    EXPECT_FALSE(p.Transpose_Natural(1, false));
    EXPECT_EQ(p.Digit, Digit7);
    EXPECT_EQ(p.Octave, 3);

    p = P(Digit6, 0, ssSharp);
    // 6, 7, 1, 2: the step past 7 raises the octave by one. With true as second argument the sharp
    // stays on the new digit; the one-degree adjustment afterwards removes it.
    EXPECT_TRUE(p.Transpose_Natural(3, true));
    EXPECT_EQ(p.Digit, Digit2);
    EXPECT_EQ(p.Octave, 1);
    EXPECT_EQ(p.Accidental, ssSharp);
    EXPECT_TRUE(p.Adjust_Natural_1th_Down());
    EXPECT_EQ(p.Digit, Digit1);
    EXPECT_EQ(p.Accidental, ssNone);
    // Steps are limited to one octave per call: 7 degrees pass and 8 are refused. Likewise 12
    // semitones pass below and 13 are refused.
    EXPECT_FALSE(p.Transpose_Natural(8, false));

    p = P(Digit3);
    EXPECT_FALSE(p.Transpose_Semitone(13));
    EXPECT_TRUE(p.Transpose_Semitone(2)); // 64 + 2 = 66, spelled 4#
    EXPECT_EQ(p.Digit, Digit4);
    EXPECT_EQ(p.Accidental, ssSharp);
    p = P(Digit7, -3, ssFlat); // note 34
    EXPECT_FALSE(p.Transpose_Semitone(-12)); // 22 is below the spelled range
    EXPECT_EQ(p.Accidental, ssFlat);
    EXPECT_TRUE(p.Transpose_Semitone(12)); // 46, respelled with a sharp
    EXPECT_EQ(p.Digit, Digit6);
    EXPECT_EQ(p.Accidental, ssSharp);
    EXPECT_EQ(p.Octave, -2);

    TrecNbx4Pitch rest;
    rest.Initialize_ToRest();
    // Rests and drums have no degree to move, so transposing them returns false in either mode.
    EXPECT_FALSE(rest.Transpose_Semitone(1));
    EXPECT_FALSE(rest.Transpose_Natural(1, false));
    TrecNbx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'A', false);
    EXPECT_FALSE(drum.Transpose(1, true));
    p = P(Digit5);
    // With true the amount is in semitones: 67 + 1 = 68, spelled 5 sharp. A natural step would
    // have given digit 6.
    EXPECT_TRUE(p.Transpose(1, true));
    EXPECT_EQ(p.Digit, Digit5);
    EXPECT_EQ(p.Accidental, ssSharp);
}

TEST(BasicCommonTest, PitchAndNoteTexts)
{
    // The order is fixed: accidental, digit, then one letter per octave.
    EXPECT_EQ(P(Digit4, 1, ssSharp).ToABCText(), "#4g");
    EXPECT_EQ(P(Digit3, 0, ssNatural).ToABCText(), "#b3");
    EXPECT_EQ(P(Digit7, -2, ssFlat).ToABCText(), "b7dd");
    EXPECT_EQ(P(Digit0).ToABCText(), "0");

    TrecNbx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'A', true);
    // The flag passed to the initialiser chooses between "x" and "X". 'A' and 0xF001 are written
    // as an escape with four hex digits, while characters such as U+4E00 stand as they are; 'A'
    // unescaped could be read as part of the notation.
    EXPECT_EQ(drum.ToABCText(), "x\\x0041");
    drum.Initialize_ToDrumPitch(u'\u4E00', false);
    EXPECT_EQ(drum.ToABCText(), QStringLiteral("X\u4E00"));
    drum.Initialize_ToDrumPitch(0xF001, true);
    EXPECT_EQ(drum.ToABCText(), "x\\xF001");
    drum.Initialize_ToDrumPitch(0x0100, true);
    EXPECT_EQ(drum.DrumPitch.ToABCText(false), QString(QChar(0x0100)));
    drum.Initialize_ToDrumPitch(0, false);
    // Character 0 means no character, so just the "X" remains.
    EXPECT_EQ(drum.ToABCText(), "X");
    EXPECT_EQ(drum.DrumPitch.ToABCText(false), "");

    TrecNbx4MusicPureNote n;
    n.SetToDefault();
    EXPECT_EQ(n.Duration, sdNone);
    n.Initialize(P(Digit5), sd8thDot);
    // The pitch text is followed directly by the duration's suffix, here "_" for the eighth and
    // "." for its dot.
    EXPECT_EQ(n.ToABCText(false), "5_.");
    EXPECT_EQ(n.ToABCText(true), "{5_.}");
    EXPECT_TRUE(n.WithUnderline());
    EXPECT_TRUE(n.WithRightDuration());
    n.SetPitch(Digit2, -1, 1);
    n.SetDuration(sd2thDot);
    EXPECT_EQ(n.ToABCText(false), "#2d--");
    EXPECT_EQ(n.GetRightLineCount(), 2);
}

// ---- Meter ----

TEST(BasicCommonTest, MeterTableAndLookUps)
{
    const int table[20][2] = {{0, 4}, {1, 2}, {2, 2}, {3, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4},
        {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}, {12, 8}};
    const QStringList texts = TrecNbx4Meter::AllMetersList();
    ASSERT_EQ(texts.size(), 20);
    EXPECT_EQ(texts[0], QStringLiteral("散板"));
    for (int i = 0; i < 20; ++i) {
        TrecNbx4Meter m;
        m.FromIndex(i);
        EXPECT_EQ(m.FenZi, table[i][0]) << i;
        EXPECT_EQ(m.FenMu, table[i][1]) << i;
        EXPECT_EQ(m.IndexOf(), i);
        EXPECT_EQ(TrecNbx4Meter::IndexOf(texts[i]), i);
        // Entry 0 is the free meter, whose text is a word and not "0/4"; searching for "0/4"
        // therefore finds nothing, as the last check shows.
        if (i > 0) {
            EXPECT_EQ(texts[i], QStringLiteral("%1/%2").arg(table[i][0]).arg(table[i][1]));
        }
    }
    TrecNbx4Meter m;
    // One past the last entry gives 0/0, which counts as invalid, rather than the free meter 0/4
    // at index 0.
    m.FromIndex(20);
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.FenZi, 0);
    EXPECT_EQ(m.FenMu, 0);
    EXPECT_EQ(TrecNbx4Meter::IndexOf(5, 8), 15);
    EXPECT_EQ(TrecNbx4Meter::IndexOf(8, 8), -1);
    EXPECT_EQ(TrecNbx4Meter::IndexOf(QStringLiteral("0/4")), -1);
}

TEST(BasicCommonTest, MeterValidityAndValues)
{
    const struct
    {
        int fenZi, fenMu;
        bool valid;
    } rows[] = {{100, 4, false}, {4, 0, false}, {4, 10, false}, {-1, 4, false}, {0, 4, true}, {99, 9, true},
        {0, 0, false}, {4, 4, true}};
    for (const auto &r : rows) {
        TrecNbx4Meter m = TrecNbx4Meter::Create(r.fenZi, r.fenMu);
        EXPECT_EQ(m.IsValid(), r.valid) << r.fenZi << "/" << r.fenMu;
        // Check replaces an invalid meter with 4/4. It runs for the valid rows too, but only the
        // invalid ones are compared afterwards.
        m.Check();
        if (!r.valid) {
            EXPECT_TRUE(m.Equal(TrecNbx4Meter::Create(4, 4)));
        }
    }
    // The full length counts in quarters, numerator * 4 / denominator: 6 * 4 / 8 = 3, the same as
    // for 3/4.
    EXPECT_FLOAT_EQ(TrecNbx4Meter::Create(6, 8).GetFullDV(), 3.0f);
    EXPECT_FLOAT_EQ(TrecNbx4Meter::Create(3, 4).GetFullDV(), 3.0f);
    EXPECT_EQ(TrecNbx4Meter::Create(0, 4).GetFullDV(), 0.0f);
    // A zero denominator must give 0 and not reach the division.
    EXPECT_EQ(TrecNbx4Meter::Create(3, 0).GetFullDV(), 0.0f);
    EXPECT_EQ(TrecNbx4Meter::Create(3, 8).ToABCString(false), "3/8");
    EXPECT_EQ(TrecNbx4Meter::Create(0, 4).ToABCString(true), "{0/4}");
    EXPECT_EQ(TrecNbx4Meter::Create(0, 8).ToABCString(false), "0/4"); // a free meter keeps no denominator

    const TTact free = TrecNbx4Meter::Create(0, 4).ToTact();
    // A free meter has numerator 0, which becomes 1 in the tact, so code that divides by or loops
    // over the beats has at least one.
    EXPECT_EQ(free.FenZi, 1);
    EXPECT_EQ(free.FenMu, 4);
    const TTact t = TrecNbx4Meter::Create(6, 8).ToTact();
    EXPECT_EQ(t.FenZi, 6);
    EXPECT_EQ(t.FenMu, 8);
    // Building a tact directly checks nothing: even a negative numerator is stored as given.
    const TTact raw = TTact::Initialize(-3, 0);
    EXPECT_EQ(raw.FenZi, -3);
    EXPECT_EQ(raw.FenMu, 0);
}

TEST(BasicCommonTest, MeterBeatUnitOfRhythmPatterns)
{
    // Of the meters listed with both settings, the option matters for 3/8 only: three beats of an
    // eighth, or one of a dotted quarter. 6/8, 9/8 and 12/8 use the dotted quarter, while 5/8
    // can't be split into threes and stays with eighths.
    const struct
    {
        int fenZi, fenMu;
        bool option;
        float beat;
        TNbx4UCDV ucdv;
    } rows[] = {
        {3, 8, false, 0.5f, dvgiuc8th},
        {3, 8, true, 1.5f, dvgiuc4thDot},
        {6, 8, false, 1.5f, dvgiuc4thDot},
        {9, 8, true, 1.5f, dvgiuc4thDot},
        {12, 8, false, 1.5f, dvgiuc4thDot},
        {5, 8, true, 0.5f, dvgiuc8th},
        {3, 4, false, 1.0f, dvgiuc4th},
        {3, 4, true, 1.0f, dvgiuc4th},
        {2, 2, false, 1.0f, dvgiuc4th},
        {0, 4, false, 1.0f, dvgiuc4th},
    };
    for (const auto &r : rows) {
        const TrecNbx4Meter m = TrecNbx4Meter::Create(r.fenZi, r.fenMu);
        SCOPED_TRACE(testing::Message() << r.fenZi << "/" << r.fenMu << " " << r.option);
        EXPECT_FLOAT_EQ(m.GetDurationForDVGroup(r.option), r.beat);
        EXPECT_EQ(m.GetUCDV(r.option), r.ucdv);
        // The three questions are checked against the same beat, so for each row exactly one of
        // them must be true.
        EXPECT_EQ(m.DurationForDVGroupIs8th(r.option), r.beat == 0.5f);
        EXPECT_EQ(m.DurationForDVGroupIs4th(r.option), r.beat == 1.0f);
        EXPECT_EQ(m.DurationForDVGroupIs4thDot(r.option), r.beat == 1.5f);
    }
}

// ---- Key signature ----

TEST(BasicCommonTest, KeySemitones)
{
    // Rows C .. B, columns flat, none, sharp.
    const int table[7][3] = {{-1, 0, 1}, {1, 2, 3}, {3, 4, 5}, {4, 5, 6}, {6, 7, 8}, {8, -3, -2}, {-2, -1, 0}};
    // The expected semitones stay within -3 to 8: up to G sharp they count up from C, and from A
    // on they are taken an octave lower, so A is 9 - 12 = -3.
    for (int key = 0; key < 7; ++key) {
        for (int acc = -1; acc <= 1; ++acc) {
            TrecNbx4KeySignature k;
            k.SetToDefault();
            k.MainKey = key;
            k.Accidental = acc * 2; // only the sign counts
            EXPECT_EQ(k.ToKey12(), table[key][acc + 1]) << key << " " << acc;
        }
    }
    // FromKey12 spells 0..11 as C, C#, D, bE, E, F, F#, G, bA, A, bB, B.
    const int keys[12][2]
        = {{0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0}, {3, 0}, {3, 1}, {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0}};
    for (int s = -24; s < 24; ++s) {
        TrecNbx4KeySignature k;
        k.SetToInvalid();
        k.FromKey12(s);
        // In C++ the remainder of a negative number is negative or zero; adding 12 brings it into
        // 0 to 11. For s = -1: -1 + 12 = 11, the entry for B.
        const int i = ((s % 12) + 12) % 12;
        EXPECT_EQ(k.MainKey, keys[i][0]) << s;
        EXPECT_EQ(k.Accidental, keys[i][1]) << s;
        // ToKey12 may answer an octave away from s, for instance -3 for 9, so both sides are
        // compared modulo 12.
        EXPECT_EQ(((k.ToKey12() % 12) + 12) % 12, i) << s; // round trip up to octaves
    }
    TrecNbx4KeySignature k;
    k.SetToInvalid();
    // The lowest accepted value is -60, five octaves down; -61 is ignored and leaves the key
    // invalid, as set just before.
    k.FromKey12(-61);
    EXPECT_EQ(k.MainKey, -1);
    k.FromKey12(-60);
    EXPECT_EQ(k.MainKey, 0);
}

TEST(BasicCommonTest, KeyTexts)
{
    TrecNbx4KeySignature k;
    k.SetToDefault();
    EXPECT_EQ(k.ToABCString(false), "C");
    k.MainKey = 2;
    k.Accidental = -1;
    EXPECT_EQ(k.ToABCString(false), "bE");
    k.bWithOneIs = true;
    // The digit before the equals sign reads "1" when it is 0 and also when it is 8, past the
    // seven degrees; 5 is written as it is.
    k.DigitWithinOneIs = 0;
    EXPECT_EQ(k.ToABCString(false), "1=bE");
    k.MainKey = 1;
    k.Accidental = 0;
    k.DigitWithinOneIs = 5;
    EXPECT_EQ(k.ToABCString(true), "{5=D}");
    k.MainKey = 3;
    k.Accidental = 1;
    k.DigitWithinOneIs = 8;
    EXPECT_EQ(k.ToABCString(false), "1=#F");
    k.SetToInvalid();
    // An invalid key gives no text at all, not even the braces asked for, and counts as 0
    // semitones.
    EXPECT_EQ(k.ToABCString(true), "");
    EXPECT_EQ(k.ToKey12(), 0);

    TrecNbx4KeyAndMeters km;
    // A meter is added first so that the check for an empty list shows it was cleared along with
    // the key.
    km.Meters.push_back(TrecNbx4Meter::Create(3, 4));
    km.SetToInvalid();
    EXPECT_FALSE(km.Key.IsValid());
    EXPECT_TRUE(km.Meters.empty());
}

TEST(BasicCommonTest, RewriteAccidentData)
{
    TrecNbx4RewriteAccidentAttr a;
    // Mode and one item are changed first, as a reset of untouched data would prove nothing.
    a.Mode = ramAllSharp;
    a.Data[2] = aditFlat;
    a.SetToDefault();
    EXPECT_EQ(a.Mode, rmCustom);
    for (auto item : a.Data) EXPECT_EQ(item, aditNoChange);
    for (auto item : TrecNbx4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(ramAllSharp))
        EXPECT_EQ(item, aditSharp);
    for (auto item : TrecNbx4RewriteAccidentAttr::GetDataFromModeForRewriteAddident(rmAllFlat))
        EXPECT_EQ(item, aditFlat);
}

// ---- Symbol transforms ----

TEST(BasicCommonTest, RotateAndTransformTexts)
{
    TrecNbx4Rotate r;
    // Angles are brought into one turn before they are sorted: -90 becomes 270 and 450 becomes 90.
    // 720.004 lands so close to 0 that it counts as no rotation, while 45 matches no quarter turn
    // and keeps its own angle.
    r.FromAngle(-90);
    EXPECT_EQ(r.aType, rt270);
    r.FromAngle(45);
    EXPECT_EQ(r.aType, rtAny);
    EXPECT_FLOAT_EQ(r.Angle, 45);
    r.FromAngle(450);
    EXPECT_EQ(r.aType, rt90);
    r.FromAngle(720.004f);
    EXPECT_EQ(r.aType, rtNone);
    r.FromAngle(180);
    // Adds to the present angle and sorts the result again: 180 + 90 = 270.
    r.AdjustAngle(90);
    EXPECT_EQ(r.aType, rt270);
    EXPECT_EQ(r.ToABCText(), "Rotate270");
    r.FromAngle(12.5f);
    EXPECT_EQ(r.ToABCText(), "Rotate12"); // half to even

    TrecNbx4SymbolTransform2 t;
    t.SetToDefault();
    EXPECT_TRUE(t.IsDefault());
    EXPECT_EQ(t.ToABCText(true), "");
    t.bMirror = true;
    // As soon as something beyond the scales differs from the default, all five values are
    // written, so the mirror flag keeps its place in the list.
    EXPECT_EQ(t.ToABCText(false), "1.00, 1.00, True, False, Rotate0");
    t.SetToDefault();
    t.Sx = 1.5f;
    t.Sy = 0.125f;
    // With only the scales changed, the text stops after them. 0.125 is rounded up to 0.13 here,
    // unlike the angle 12.5 above, which goes to the even 12.
    EXPECT_EQ(t.ToABCText(true), "{1.50, 0.13}");
    // Starts over from the defaults before it sets the angle: the scales 1.5 and 0.125 from above
    // are back at 1.00 in the text.
    t.FromRotateAngle(30);
    EXPECT_EQ(t.ToABCText(false), "1.00, 1.00, False, False, Rotate30");
}

} // namespace

} // namespace BasicCommonTest_cpp
