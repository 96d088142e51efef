/*
 * Checks the reading of key signatures, alone and at the head of a list of meters, and that
 * written keys read back. A key is an optional digit with "=", an optional accidental and a
 * capital letter; the parser stops after the letter and leaves what follows. The list parser takes
 * the same key, or none, and then meters separated by commas, with or without braces around them.
 */
#include "Nbx4.ABC.VoiceKey.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace VoiceKeyTest_cpp {

namespace {

TEST(VoiceKeyTest, KeysRead)
{
    struct Case
    {
        QString Text;
        int32_t MainKey, Accidental;
        bool bWithOneIs;
        int32_t Digit, Last;
    };
    // MainKey counts letters from C = 0 to B = 6, not semitones, and the accidental is kept apart
    // as -1 or 1: "1=bB" gives 6 and -1. Without "1=" the digit still reads as 1. In "1=#G,3/4"
    // the key ends at index 3.
    const Case Cases[] = {
        {u"1=C"_qs, 0, 0, true, 1, 2},
        {u"1=bB"_qs, 6, -1, true, 1, 3},
        {u"5=D"_qs, 1, 0, true, 5, 2},
        {u"#F"_qs, 3, 1, false, 1, 1},
        {u"C"_qs, 0, 0, false, 1, 0},
        {u"1=#G,3/4"_qs, 4, 1, true, 1, 3},
        {u"bA"_qs, 5, -1, false, 1, 1},
        {u"E7"_qs, 2, 0, false, 1, 0},
    };
    for (const Case &C : Cases) {
        TrecNbx4ABCParseInfo_KeySignature Info;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolKeySignature_Parse(C.Text, Whole(C.Text), Info, Last)) << C.Text.toStdString();
        EXPECT_EQ(Info.Header.aType, pitKey);
        EXPECT_EQ(Info.KeySignature.MainKey, C.MainKey) << C.Text.toStdString();
        EXPECT_EQ(Info.KeySignature.Accidental, C.Accidental) << C.Text.toStdString();
        EXPECT_EQ(Info.KeySignature.bWithOneIs, C.bWithOneIs) << C.Text.toStdString();
        EXPECT_EQ(Info.KeySignature.DigitWithinOneIs, C.Digit) << C.Text.toStdString();
        EXPECT_EQ(Last, C.Last) << C.Text.toStdString();
        EXPECT_EQ(Info.Header.TokenItems.size(), 1u);
    }
    for (const QString Bad :
        {u"1C"_qs, u"c"_qs, u"1=c"_qs, u"8=C"_qs, u"=C"_qs, u"#bC"_qs, u"1=#"_qs, u"H"_qs, u"1=="_qs}) {
        TrecNbx4ABCParseInfo_KeySignature Info;
        // Starts at 0 here, not -1, so that the check below shows the parser itself resets it on
        // failure.
        int32_t Last = 0;
        EXPECT_FALSE(ABC_SymbolKeySignature_Parse(Bad, Whole(Bad), Info, Last)) << Bad.toStdString();
        EXPECT_FALSE(Info.IsValid());
        EXPECT_EQ(Last, -1);
    }
}

TEST(VoiceKeyTest, EveryWrittenKeyReadsBack)
{
    for (int32_t Key = 0; Key <= 6; ++Key)
        for (int32_t Accidental = -1; Accidental <= 1; ++Accidental)
            for (const bool bOneIs : {false, true})
                for (int32_t Digit = 1; Digit <= 7; Digit += 3) {
                    TrecNbx4KeySignature K;
                    K.SetToDefault();
                    K.MainKey = Key;
                    K.Accidental = Accidental;
                    K.bWithOneIs = bOneIs;
                    K.DigitWithinOneIs = Digit;
                    const QString T = K.ToABCString(false);
                    TrecNbx4ABCParseInfo_KeySignature Info;
                    int32_t Last = -1;
                    ASSERT_TRUE(ABC_SymbolKeySignature_Parse(T, Whole(T), Info, Last)) << T.toStdString();
                    // Compared as text, not field by field: what was read must write the same
                    // string again.
                    EXPECT_EQ(Info.KeySignature.ToABCString(false), T);
                    EXPECT_EQ(Last, T.size() - 1);
                }
}

TEST(VoiceKeyTest, KeyAndMetersLists)
{
    struct Case
    {
        QString Text;
        bool bOk;
        int32_t MainKey;
        QStringList Meters;
        QString RangeText;
    };
    // MainKey -1 stands for a list without a key. Reading stops at the first item that is no
    // meter, so "1=D, 3/4 ,x,2/4" keeps 3/4 and drops 2/4. If the first item already fails, so
    // does the whole list. RangeText leaves out the braces and the blank after the last item.
    const Case Cases[] = {
        {u"{1=D,3/4,2/4}"_qs, true, 1, {u"3/4"_qs, u"2/4"_qs}, u"1=D,3/4,2/4"_qs},
        {u"1=D, 3/4 ,x,2/4"_qs, true, 1, {u"3/4"_qs}, u"1=D, 3/4"_qs},
        {u"{1=F,x}"_qs, true, 3, {}, u"1=F"_qs},
        {u"{6/8}"_qs, true, -1, {u"6/8"_qs}, u"6/8"_qs},
        {u"3/4,4/4"_qs, true, -1, {u"3/4"_qs, u"4/4"_qs}, u"3/4,4/4"_qs},
        {u"{x,3/4}"_qs, false, -1, {}, QString()},
        {u"{}"_qs, false, -1, {}, QString()},
        {u"hello"_qs, false, -1, {}, QString()},
    };
    for (const Case &C : Cases) {
        TrecNbx4ABCParseInfo_KeyAndMeters Info;
        int32_t Last = -1;
        ASSERT_EQ(ABC_SymbolKeyAndMeters_Parse(C.Text, Whole(C.Text), Info, Last), C.bOk) << C.Text.toStdString();
        if (!C.bOk) {
            EXPECT_EQ(Last, -1);
            continue;
        }
        EXPECT_EQ(Info.KeyAndMeters.Key.MainKey, C.MainKey) << C.Text.toStdString();
        QStringList Meters;
        for (const TrecNbx4Meter &M : Info.KeyAndMeters.Meters) Meters << M.ToABCString(false);
        EXPECT_EQ(Meters, C.Meters) << C.Text.toStdString();
        EXPECT_EQ(C.Text.mid(Info.ABCTextRange.StartIndex, Info.ABCTextRange.Length), C.RangeText);
        // Last follows the range, not the closing brace: for "{6/8}" it belongs to the "8".
        EXPECT_EQ(Last, Info.ABCTextRange.GetEndIndex());
        // One token for the key, if there is one, and one for each meter: "{1=D,3/4,2/4}" has
        // three, "{6/8}" has one.
        EXPECT_EQ(Info.TokenItems.size(), size_t(C.MainKey >= 0 ? 1 : 0) + C.Meters.size());
        for (const TrecNbx4ABCTokenInfoItem &Token : Info.TokenItems) EXPECT_EQ(Token.aType, ttKeyAndMeters);
    }
}

} // namespace

} // namespace VoiceKeyTest_cpp
