// Playback pitches: MIDI note numbers in the key of the score, with accidentals carried to the end
// of their measure. The score has key C until it has a title block; measures are laid down as the
// measure stage cuts them.

#include "BufferTestSupport.h"

namespace MidiNotesTest_cpp {

namespace {

// The MIDI numbers of every note in order, a chord's joined by "+", notes separated by blanks.
QString MidiNotesOf(const QString &AMelody)
{
    const auto B = BuildMelody(AMelody);
    CutMeasures(*B);
    B->UpdateMidiNotes();
    QStringList Notes;
    for (int32_t i = 0; i < B->Basic_GetCount(); ++i) {
        if (!B->Basic_IsNote(i)) continue;
        QStringList Pitches;
        for (uint8_t N : B->Basic_GetSymbol(i)->CalcInfo.MidiNotes) Pitches << QString::number(N);
        Notes << Pitches.join(u'+');
    }
    return Notes.join(u' ');
}

} // namespace

TEST_F(BufferTest, AccidentalsCarryToTheEndOfTheirMeasure)
{
    const struct
    {
        const char16_t *Melody;
        const char16_t *Expected;
    } Cases[] = {
        {u"1 2 3 4 5 6 7 1g 1d", u"60 62 64 65 67 69 71 72 48"},
        {u"#4 4 4 | 4", u"66 66 66 65"}, // not into the next measure
        {u"#4 #b4 4", u"66 65 65"}, // a natural ends the sharp
        {u"b7 7 7g", u"70 70 83"}, // only the same octave
        {u"#4 b5 5", u"66 66 67"}, // a flat 5 sounds as the sharp 4 and is not kept
        {u"[#46] [46]", u"66+69 66+69"}, // each chord pitch by its own accidental
        {u"0 x中 #1", u"0 127 61"}, // a rest, a drum note
        {u"#4 $ 4", u"66 65"}, // a Return ends the measure too
    };
    for (const auto &C : Cases)
        EXPECT_EQ(MidiNotesOf(QString::fromUtf16(C.Melody)), QString::fromUtf16(C.Expected))
            << QString::fromUtf16(C.Melody).toStdString();
}

TEST_F(BufferTest, EveryNoteSoundsInTheKeyOfTheScore)
{
    const auto B = BuildMelody(u"1 | 2"_qs);
    CutMeasures(*B);
    B->Basic_GetSymbol(0)->CalcInfo.Key = 5;
    B->UpdateMidiNotes();
    EXPECT_EQ(B->Basic_GetSymbol(0)->CalcInfo.Key, 0);
    EXPECT_EQ(B->Basic_GetSymbol(2)->CalcInfo.MidiNotes, (std::vector<uint8_t> {62}));
    EXPECT_TRUE(B->Basic_GetSymbol(1)->CalcInfo.MidiNotes.empty());
}

} // namespace MidiNotesTest_cpp
