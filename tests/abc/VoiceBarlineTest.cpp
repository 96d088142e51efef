/*
 * Holds barline symbols to a round trip: a style, its control options and its volta are written as
 * text, and that text must parse back to the same values. Read hands a whole string to the parser
 * and bundles the outcome; two tests also call a parse function directly, for the sign and options
 * alone and for a range shorter than the text. In the text the sign comes first, then the control
 * options in braces, then the volta after "[". Last is the index of the last character used, not
 * the one after it.
 */
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace VoiceBarlineTest_cpp {

namespace {

struct ReadBarline
{
    bool bOk = false;
    // Starts at -1, which is no index, so a position the parser left unset cannot pass for a match
    // at 0.
    int32_t Last = -1;
    TrecNbx4ABCParseInfo_Barline Info;
};

// R is returned after a failed parse too, so check bOk before relying on Info.
ReadBarline Read(const QString &T)
{
    ReadBarline R;
    R.bOk = ABC_SymbolBarline_Parse(T, Whole(T), R.Info, R.Last);
    return R;
}

TEST(VoiceBarlineTest, EverySignIsWrittenAndReadBack)
{
    // Indexed by the style's numeric value: the order must follow the enum from blsNormal to
    // blsInvisible, and a style added between them needs its sign at the same place.
    const QString Signs[] = {u"|"_qs, u"|:"_qs, u":|"_qs, u"|]"_qs, u"||"_qs, u"::"_qs, u":|:"_qs, u"[|]"_qs};
    for (int S = blsNormal; S <= blsInvisible; ++S) {
        TrecNbx4SymbolBarline B;
        B.Initialize(static_cast<TNbx4BarlineStyle>(S));
        EXPECT_EQ(B.ToABCText(false), Signs[S]);
        // With true the writer puts one blank on both sides of the sign.
        EXPECT_EQ(B.ToABCText(true), u' ' + Signs[S] + u' ');

        const ReadBarline R = Read(Signs[S]);
        ASSERT_TRUE(R.bOk) << Signs[S].toStdString();
        EXPECT_EQ(R.Info.aType, pitBarline);
        EXPECT_EQ(R.Info.Value.BarlineStyle, S) << Signs[S].toStdString();
        EXPECT_EQ(R.Last, Signs[S].size() - 1);
        ASSERT_EQ(R.Info.TokenItems.size(), 1u);
        EXPECT_EQ(R.Info.TokenItems[0].aType, ttBarline_Pure_Barline);
        EXPECT_EQ(R.Info.TokenItems[0].ABCTextRange, Whole(Signs[S]));
    }
    // Parts of a sign are no barline: "[|" fails although "[|]" reads.
    EXPECT_FALSE(Read(u":"_qs).bOk);
    EXPECT_FALSE(Read(u"]"_qs).bOk);
    EXPECT_FALSE(Read(u"[|"_qs).bOk);
}

TEST(VoiceBarlineTest, ControlOptionsAndVoltasWrittenWithTheBarlineReadBack)
{
    struct Case
    {
        TNbx4BarlineStyle Style;
        float AWCoef;
        bool bFangZi;
        QString FangZiText;
        QString Written;
    };
    // A coefficient of 0 writes no control options; 2 becomes "{C:2.000}", with three decimals. A
    // volta without text still writes its "[".
    const Case Cases[] = {
        {blsRepeatStart, 0.0f, true, u"1."_qs, u"|:[1."_qs},
        {blsDouble, 2.0f, false, QString(), u"||{C:2.000}"_qs},
        {blsRepeatEnd, 0.5f, true, u"2.3."_qs, u":|{C:0.500}[2.3."_qs},
        {blsNormal, 0.0f, true, QString(), u"|["_qs},
        {blsRepeatBoth, 0.0f, true, u"第一遍"_qs, u":|:[第一遍"_qs},
    };
    for (const Case &C : Cases) {
        TrecNbx4SymbolBarline B;
        B.Initialize(C.Style);
        B.ControlOptions.AWCoef.LockTo(C.AWCoef);
        // Called only for rows with a volta, because an empty text also makes one: the blsNormal
        // row expects "|[".
        if (C.bFangZi) B.FangZi.Initialize(C.FangZiText);
        const QString T = B.ToABCText(false);
        EXPECT_EQ(T, C.Written);

        const ReadBarline R = Read(T);
        ASSERT_TRUE(R.bOk) << T.toStdString();
        EXPECT_EQ(R.Last, T.size() - 1);
        EXPECT_EQ(R.Info.ABCTextRange, Whole(T));
        EXPECT_EQ(R.Info.Value.BarlineStyle, C.Style);
        EXPECT_FLOAT_EQ(R.Info.Value.ControlOptions.AWCoef.AWCoef, C.AWCoef);
        EXPECT_EQ(R.Info.Value.FangZi.bWithFangZi, C.bFangZi);
        EXPECT_EQ(R.Info.Value.FangZi.FangZiText, C.FangZiText);
        EXPECT_EQ(R.Info.Value.ToABCText(false), T);
    }
}

TEST(VoiceBarlineTest, TokensMarkTheSignTheOptionsAndTheVolta)
{
    // The sign takes indices 0 and 1, the options 2 to 6 and the volta 7 to 9. TRkRange::Create
    // takes a start and a length, hence (2, 5) and (7, 3).
    const QString T = u":|{C:1}[1."_qs;
    const ReadBarline R = Read(T);
    ASSERT_TRUE(R.bOk);
    ASSERT_EQ(R.Info.TokenItems.size(), 3u);
    EXPECT_EQ(R.Info.TokenItems[0].aType, ttBarline_Pure_Barline);
    EXPECT_EQ(R.Info.TokenItems[0].ABCTextRange, TRkRange::Create(0, 2));
    EXPECT_EQ(R.Info.TokenItems[1].aType, ttControlOptions);
    EXPECT_EQ(R.Info.TokenItems[1].ABCTextRange, TRkRange::Create(2, 5));
    EXPECT_EQ(R.Info.TokenItems[2].aType, ttBarline_FangZi);
    EXPECT_EQ(R.Info.TokenItems[2].ABCTextRange, TRkRange::Create(7, 3));

    TrecNbx4ABCParseInfo_Barline_Pure Pure;
    int32_t Last = -1;
    // The pure parse leaves the volta alone: it covers the sign and the options, seven characters,
    // and ends at index 6.
    ASSERT_TRUE(ABC_SymbolBarline_ParsePure(T, Whole(T), Pure, Last));
    EXPECT_EQ(Pure.Header.aType, pitBarline_Pure);
    EXPECT_EQ(Pure.Header.ABCTextRange, TRkRange::Create(0, 7));
    EXPECT_EQ(Pure.Style, blsRepeatEnd);
    EXPECT_FALSE(Pure.bLineBreak);
    EXPECT_EQ(Last, 6);
}

TEST(VoiceBarlineTest, TheVoltaTextRunsToTheFirstBlank)
{
    // The whole rest of the word is the volta's text: a note written right after it is swallowed.
    const ReadBarline Swallowed = Read(u"|[1.5"_qs);
    ASSERT_TRUE(Swallowed.bOk);
    EXPECT_EQ(Swallowed.Info.Value.FangZi.FangZiText, u"1.5"_qs);
    EXPECT_EQ(Swallowed.Last, 4);

    const QString T = u"|[1. 5"_qs;
    const ReadBarline Blank = Read(T);
    EXPECT_EQ(Blank.Info.Value.FangZi.FangZiText, u"1."_qs);
    EXPECT_EQ(Blank.Last, 3);

    // "[" followed only by blanks is no volta; "[" at the range end is a volta without text.
    const ReadBarline OnlyBlanks = Read(u"|[  "_qs);
    ASSERT_TRUE(OnlyBlanks.bOk);
    EXPECT_FALSE(OnlyBlanks.Info.Value.FangZi.bWithFangZi);
    // The "[" is not used up either: the barline ends at its sign, index 0.
    EXPECT_EQ(OnlyBlanks.Last, 0);
    const ReadBarline Empty = Read(u"||["_qs);
    EXPECT_TRUE(Empty.Info.Value.FangZi.bWithFangZi);
    EXPECT_TRUE(Empty.Info.Value.FangZi.FangZiText.isEmpty());
    EXPECT_EQ(Empty.Last, 2);
}

TEST(VoiceBarlineTest, TheLongestSignWinsWithinTheRange)
{
    EXPECT_EQ(Read(u"|:5"_qs).Info.Value.BarlineStyle, blsRepeatStart);
    EXPECT_EQ(Read(u":|:"_qs).Info.Value.BarlineStyle, blsRepeatBoth);
    // "|]" is taken and the second "|" is left for the next symbol.
    EXPECT_EQ(Read(u"|]|"_qs).Last, 1);
    // A sign may not reach past the range it is read in.
    const QString T = u"||"_qs;
    TrecNbx4ABCParseInfo_Barline Info;
    int32_t Last = -1;
    // The range holds one character, so the "||" in the text reads as a plain "|".
    ASSERT_TRUE(ABC_SymbolBarline_Parse(T, TRkRange::Create(0, 1), Info, Last));
    EXPECT_EQ(Info.Value.BarlineStyle, blsNormal);
    EXPECT_EQ(Last, 0);
}

} // namespace

} // namespace VoiceBarlineTest_cpp
