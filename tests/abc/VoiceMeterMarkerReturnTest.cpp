/*
 * Checks three small symbols: meters, accompaniment markers and returns. They follow one pattern:
 * a value is written with ToABCText, the text is parsed, and the result must match in value, last
 * index and tokens. The meter tests also separate what may be read from what is valid to play. The
 * return tests cover an option list whose values are known only by their position, so both the
 * writer's shortening and the reader's early stop depend on the order of the options.
 */
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace VoiceMeterMarkerReturnTest_cpp {

namespace {

// ---- Meters -------------------------------------------------------------------------------------

TEST(VoiceMeterTest, EveryStandardMeterIsWrittenAndReadBack)
{
    for (int32_t i = 0; i < TrecNbx4Meter::StandardMeterCount; ++i) {
        TrecNbx4SymbolMeter M;
        // The meter comes from its index, so an entry added to the standard meters is tested
        // without a change here.
        M.Meter.FromIndex(i);
        const QString T = M.ToABCText(false);
        TrecNbx4ABCParseInfo_Meter Info;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolMeter_Parse(T, Whole(T), Info, Last)) << T.toStdString();
        EXPECT_EQ(Info.aType, pitMeter);
        EXPECT_TRUE(Info.Value.Meter.Equal(M.Meter)) << T.toStdString();
        EXPECT_EQ(Last, T.size() - 1);
        ASSERT_EQ(Info.TokenItems.size(), 1u);
        EXPECT_EQ(Info.TokenItems[0].aType, ttKeyAndMeters);
    }
}

TEST(VoiceMeterTest, NumeratorAndDenominatorLimits)
{
    struct Case
    {
        QString Text;
        bool bOk;
        int32_t FenZi, FenMu;
    };
    // The reader checks the form, not the musical sense: a numerator from 0 to 99 and a
    // denominator of a single digit. So "99/9" and "0/4" read, while "3/16" fails as a whole
    // instead of being cut to 3/1.
    const Case Cases[] = {
        {u"3/4"_qs, true, 3, 4},
        {u"12/8"_qs, true, 12, 8},
        {u"0/4"_qs, true, 0, 4},
        {u"99/9"_qs, true, 99, 9},
        {u"3/16"_qs, false, 0, 0},
        {u"100/4"_qs, false, 0, 0},
        {u"-1/4"_qs, false, 0, 0},
        {u"3/-4"_qs, false, 0, 0},
        {u"3/"_qs, false, 0, 0},
        {u"3/x"_qs, false, 0, 0},
        {u"/4"_qs, false, 0, 0},
        {u"34"_qs, false, 0, 0},
    };
    for (const Case &C : Cases) {
        TrecNbx4ABCParseInfo_Meter Info;
        int32_t Last = -1;
        EXPECT_EQ(ABC_SymbolMeter_Parse(C.Text, Whole(C.Text), Info, Last), C.bOk) << C.Text.toStdString();
        // The zeros in the failing rows are fillers and are not compared.
        if (!C.bOk) continue;
        EXPECT_EQ(Info.Value.Meter.FenZi, C.FenZi);
        EXPECT_EQ(Info.Value.Meter.FenMu, C.FenMu);
    }
}

// A denominator of 0 is kept as written, so the text survives a rewrite, but the meter is invalid and
// never reaches playback as a division by 0.
TEST(VoiceMeterTest, AZeroDenominatorIsKeptButPlaysAsAQuarterMeter)
{
    const QString T = u"4/0{C:1.500}"_qs;
    TrecNbx4ABCParseInfo_Meter Info;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolMeter_Parse(T, Whole(T), Info, Last));
    EXPECT_EQ(Info.Value.Meter.FenMu, 0);
    // Matches only because the options were given with three decimals, as the writer puts them.
    EXPECT_EQ(Info.Value.ToABCText(false), T);
    EXPECT_FALSE(Info.Value.Meter.IsValid());
    // The length of an invalid meter is 0; nothing is divided by the denominator.
    EXPECT_FLOAT_EQ(Info.Value.Meter.GetFullDV(), 0.0f);

    for (const TrecNbx4Meter &M : {TrecNbx4Meter::Create(4, 0), TrecNbx4Meter::Create(0, 0),
             TrecNbx4Meter::Create(100, 4), TrecNbx4Meter::Create(3, 10)}) {
        // A zero denominator, a numerator beyond 99 and a denominator of 10 all give the same 1/4,
        // not a tact close to the written one.
        const TTact Tact = M.ToTact();
        EXPECT_EQ(Tact.FenZi, 1) << M.FenZi << '/' << M.FenMu;
        EXPECT_EQ(Tact.FenMu, 4) << M.FenZi << '/' << M.FenMu;
    }
    const TTact Valid = TrecNbx4Meter::Create(3, 8).ToTact();
    EXPECT_EQ(Valid.FenZi, 3);
    EXPECT_EQ(Valid.FenMu, 8);
}

TEST(VoiceMeterTest, ControlOptionsExtendTheMeter)
{
    const QString T = u"6/8{C:0,None}5"_qs;
    TrecNbx4ABCParseInfo_Meter Info;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolMeter_Parse(T, Whole(T), Info, Last));
    // The meter takes indices 0 to 2 and the options 3 to 12; the "5" is left for the next symbol.
    EXPECT_EQ(Last, 12);
    EXPECT_EQ(Info.ABCTextRange, TRkRange::Create(0, 13));
    // "None" in second place of the options reads as shlAll.
    EXPECT_EQ(Info.Value.ControlOptions.HideLevel, shlAll);
    ASSERT_EQ(Info.TokenItems.size(), 2u);
    EXPECT_EQ(Info.TokenItems[0].ABCTextRange, TRkRange::Create(0, 3));
    EXPECT_EQ(Info.TokenItems[1].aType, ttControlOptions);
    // The coefficient 0 is written here because the hide level comes after it in the list.
    EXPECT_EQ(Info.Value.ToABCText(true), u" 6/8{C:0,None} "_qs);
}

// ---- Accompaniment markers ------------------------------------------------------------------------

TEST(VoiceAccompMarkerTest, MarkersAreWrittenAndReadBack)
{
    for (const TNbx4SymbolAccompMarkerType Type : {sctStart, sctEnd})
        for (const float Coef : {0.0f, 0.8f}) {
            // The two coefficients cover a marker without written options and one with them.
            TrecNbx4SymbolAccompMarker M;
            M.aType = Type;
            M.ControlOptions.AWCoef.LockTo(Coef);
            const QString T = M.ToABCText(false);
            TrecNbx4ABCParseInfo_AccompMarker Info;
            int32_t Last = -1;
            ASSERT_TRUE(ABC_SymbolAccompMarker_Parse(T, Whole(T), Info, Last)) << T.toStdString();
            EXPECT_EQ(Info.aType, pitAccompMarker);
            EXPECT_EQ(Info.Value.aType, Type);
            EXPECT_FLOAT_EQ(Info.Value.ControlOptions.AWCoef.AWCoef, Coef);
            EXPECT_EQ(Last, T.size() - 1);
            EXPECT_EQ(Info.TokenItems[0].aType, ttAccompMarker);
            // The first token covers the bracket alone, even when options follow it.
            EXPECT_EQ(Info.TokenItems[0].ABCTextRange, TRkRange::Create(0, 1));
        }
    // A marker that was never set up writes as an opening bracket.
    EXPECT_EQ(u"("_qs, TrecNbx4SymbolAccompMarker().ToABCText(false));
    TrecNbx4ABCParseInfo_AccompMarker Info;
    int32_t Last = -1;
    EXPECT_FALSE(ABC_SymbolAccompMarker_Parse(u"["_qs, TRkRange::Create(0, 1), Info, Last));
}

// ---- Returns --------------------------------------------------------------------------------------

TrecNbx4SymbolReturnPrivateOptions Options(bool AJustifyHorz, float AIndent, float AGap, bool APageBreak,
    bool AJustifyVert, bool ANewSection, bool AForceColor, uint32_t AColor)
{
    // The parameters stand in the order of the written list, so a row of the tests below can be
    // compared with its text from left to right.
    TrecNbx4SymbolReturnPrivateOptions O;
    O.bJustifyHorz = AJustifyHorz;
    O.IndentValue = AIndent;
    O.ParagraphGapCoef = AGap;
    O.bPageBreak = APageBreak;
    O.bJustifyVert = AJustifyVert;
    O.bNewSection = ANewSection;
    O.bForceColor = AForceColor;
    O.Color = AColor;
    return O;
}

TEST(VoiceReturnTest, TheWriterWritesTheShortestListThatKeepsEveryChangedOption)
{
    constexpr uint32_t Black = 0xFF000000u;
    struct Case
    {
        TrecNbx4SymbolReturnPrivateOptions Options;
        QString Written;
    };
    // The list is cut after the last option that differs from its default (False, 0, 1, then
    // False). Earlier defaults must still be written to hold their places: a gap of 1.5 alone
    // gives "$(False,0.00,1.50)". The colour counts only when it is forced, and then it is written
    // even if it is black, together with the flag before it.
    const Case Cases[] = {
        {Options(false, 0, 1, false, false, false, false, Black), u"$"_qs},
        {Options(false, 0.005f, 1.004f, false, false, false, false, 0xFF00FF00u),
            u"$"_qs}, // within tolerance; colour off
        {Options(true, 0, 1, false, false, false, false, Black), u"$(True)"_qs},
        {Options(false, 2.5f, 1, false, false, false, false, Black), u"$(False,2.50)"_qs},
        {Options(false, 0, 1.5f, false, false, false, false, Black), u"$(False,0.00,1.50)"_qs},
        {Options(false, 0, 1, true, false, false, false, Black), u"$(False,0.00,1.00,True)"_qs},
        {Options(false, 0, 1, false, true, false, false, Black), u"$(False,0.00,1.00,False,True)"_qs},
        {Options(false, 0, 1, false, false, true, false, Black), u"$(False,0.00,1.00,False,False,True)"_qs},
        {Options(false, 0, 1, false, false, false, true, Black),
            u"$(False,0.00,1.00,False,False,False,True,$FF000000)"_qs},
        {Options(true, -3.25f, 0.75f, true, true, true, true, 0x80FF0A0Bu),
            u"$(True,-3.25,0.75,True,True,True,True,$80FF0A0B)"_qs},
    };
    for (const Case &C : Cases) {
        TrecNbx4SymbolReturn R;
        R.PrivateOptions = C.Options;
        const QString T = R.ToABCText(false);
        EXPECT_EQ(T, C.Written);

        TrecNbx4ABCParseInfo_Return Info;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolReturn_Parse(T, Whole(T), Info, Last)) << T.toStdString();
        EXPECT_EQ(Info.aType, pitReturn);
        EXPECT_EQ(Last, T.size() - 1);
        EXPECT_EQ(Info.TokenItems[0].aType, ttReturn);
        EXPECT_EQ(Info.TokenItems[0].ABCTextRange, Whole(T));
        EXPECT_EQ(Info.Value.ToABCText(false), T); // what was read writes the same text
    }
}

TEST(VoiceReturnTest, ReadingStopsAtTheFirstOptionThatDoesNotRead)
{
    struct Case
    {
        QString Text;
        int32_t Last;
        bool bJustifyHorz;
        float Indent;
        bool bPageBreak;
    };
    // With a closing bracket the whole list is used up, even where its values stop being taken: in
    // "$(True,x,2,True)" Last is 15, but the page break after the "x" stays off. An empty first
    // value also ends the reading, so the 2 in "$(,2)" does not become the indent. Without the
    // closing bracket "True" is not taken either.
    const Case Cases[] = {
        {u"$"_qs, 0, false, 0, false}, {u"$(true)"_qs, 6, true, 0, false},
        {u"$(True,x,2,True)"_qs, 15, true, 0, false}, // the second value is no number
        {u"$(1,1.5,1,1)"_qs, 11, true, 1.5f, true}, // booleans may be written 1 and 0
        {u"$(True"_qs, 0, false, 0, false}, // without ")" only "$" is read
        {u"$()"_qs, 2, false, 0, false}, {u"$(,2)"_qs, 4, false, 0, false},
        {u"$(True,1,1,False,False,False,True,$FF0000FF,True)"_qs, 48, true, 1.0f, false}, // extra values ignored
    };
    for (const Case &C : Cases) {
        TrecNbx4ABCParseInfo_Return Info;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolReturn_Parse(C.Text, Whole(C.Text), Info, Last)) << C.Text.toStdString();
        EXPECT_EQ(Last, C.Last) << C.Text.toStdString();
        // The options that were not read must hold their defaults, which the rows with an early
        // stop check.
        const TrecNbx4SymbolReturnPrivateOptions &O = Info.Value.PrivateOptions;
        EXPECT_EQ(O.bJustifyHorz, C.bJustifyHorz) << C.Text.toStdString();
        EXPECT_FLOAT_EQ(O.IndentValue, C.Indent) << C.Text.toStdString();
        EXPECT_EQ(O.bPageBreak, C.bPageBreak) << C.Text.toStdString();
    }
    TrecNbx4ABCParseInfo_Return Colour;
    int32_t Last = -1;
    // The colour is the eighth value, written as "$" and eight hexadecimal digits, and takes
    // effect with the flag in seventh place.
    const QString T = u"$(True,1,1,False,False,False,True,$FF0000FF,True)"_qs;
    ASSERT_TRUE(ABC_SymbolReturn_Parse(T, Whole(T), Colour, Last));
    EXPECT_EQ(Colour.Value.PrivateOptions.Color, 0xFF0000FFu);
    EXPECT_TRUE(Colour.Value.PrivateOptions.bForceColor);
}

} // namespace

} // namespace VoiceMeterMarkerReturnTest_cpp
