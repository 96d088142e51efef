/*
 * Pins down how a text symbol splits into typed elements and how it writes back. One helper parses
 * a quoted string and hands out its element array; another puts the quotes around a braced group
 * and returns its single element. On these rest a table of which type a group gets and a check of
 * the values kept for the types. Later tests parse directly to cover splitting at blanks and line
 * breaks, the round trip, unquoted input and the key and tempo checks. Tests share no state, as
 * the records they compare are their own locals.
 */
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace VoiceTextTest_cpp {

namespace {

// The elements of a quoted text; empty when it does not read.
TNbx4TextElementArray ElementsOf(const QString &AQuoted, TrecNbx4ABCParseInfo_Text *AInfo = nullptr)
{
    TrecNbx4ABCParseInfo_Text Info;
    int32_t Last = -1;
    // A failed parse returns before AInfo is written, so the caller's record stays as it was and
    // the failure shows as an empty array.
    if (!ABC_SymbolText_Parse(AQuoted, Whole(AQuoted), true, Last, Info)) return {};
    if (AInfo) *AInfo = Info;
    return Info.GetElementArray();
}

// Octave 0 stands for a bare digit and -1 for a digit followed by d, so "7d2" is expected as
// Pitch(Digit7, -1), then Pitch(Digit2, 0).
TrecNbx4Pitch Pitch(TNbx4Digit ADigit, TNbx4Octave AOctave)
{
    TrecNbx4Pitch P;
    P.Initialize_ToNormalPitch(ADigit, AOctave, ssNone);
    return P;
}

// One group in quotes: its single element.
TRecNbx4TextElement OnlyElement(const QString &AText)
{
    const TNbx4TextElementArray E = ElementsOf(u'"' + AText + u'"');
    // ASSERT_EQ needs a function returning void, so the count is only expected here. With no
    // element a default one is returned, and front() is not reached on an empty array.
    EXPECT_EQ(E.size(), 1u) << AText.toStdString();
    return E.empty() ? TRecNbx4TextElement() : E.front();
}

TEST(VoiceTextTest, EachGroupReadsAsItsFormOrStaysText)
{
    struct Case
    {
        QString Text;
        TNbx4TextElementType Type;
    };
    // The text rows sit next to rows that read, to mark the limits: a tempo of 100 reads while 9
    // and 501 do not, and line type 1 reads while 17 does not or when its length is absent.
    const Case Cases[] = {
        {u"{GAP:2.5}"_qs, stetGap},
        {u"{qyy:3}"_qs, stetGrace},
        {u"{bny:12,3}"_qs, stetBarNumber},
        {u"{wlv:10}"_qs, stetWaveLine},
        {u"{slh:8}"_qs, stetSolidLine},
        {u"{glh:1,20}"_qs, stetGeneralLine},
        {u"{1=C}"_qs, stetKeyAndMeters},
        {u"{3/4}"_qs, stetKeyAndMeters},
        {u"{5}"_qs, stetPureNote},
        {u"{J=100}"_qs, stetTempo},
        {u"{[135]}"_qs, stetChord},
        {u"{rct:6,4,false}"_qs, stetRectangle},
        {u"{els:6,4,true,true}"_qs, stetEllipse},
        {u"{arc:20,7}"_qs, stetArc},
        {u"{ims:0,12,3}"_qs, stetInsideMeasure},
        {u"{cnn:Am[7]}"_qs, stetChordName},
        {u"{nwc:5,1}"_qs, stetNoteWithCircle},
        {u"{sct:20,a;b}"_qs, stetScatterText},
        // no form: plain text with its braces
        {u"{word}"_qs, stetNormalText},
        {u"{J=9}"_qs, stetNormalText},
        {u"{J=501}"_qs, stetNormalText},
        {u"{glh:17,20}"_qs, stetNormalText},
        {u"{glh:1}"_qs, stetNormalText},
        {u"{qyy:,true}"_qs, stetNormalText},
        {u"{bny: }"_qs, stetNormalText},
        {u"{}"_qs, stetNormalText},
        // A form must fill its whole group: a group with a blank or a value the form does not take
        // after what it reads stays text as written instead of losing the rest.
        {u"{1=C }"_qs, stetNormalText},
        {u"{qyy:5,True}"_qs, stetNormalText},
        {u"{5 }"_qs, stetNormalText},
        {u"{G7}"_qs, stetNormalText},
    };
    for (const Case &C : Cases) {
        const TRecNbx4TextElement E = OnlyElement(C.Text);
        EXPECT_EQ(E.aType, C.Type) << C.Text.toStdString();
        if (C.Type == stetNormalText) {
            // The fallback must keep the braces too, so the expected text is the input of the row
            // itself.
            EXPECT_EQ(E.NormalText, C.Text);
        }
    }
}

TEST(VoiceTextTest, ValuesOfTheForms)
{
    TRecNbx4TextElement E = OnlyElement(u"{J=100}"_qs);
    EXPECT_EQ(E.Tempo, 100);
    EXPECT_EQ(E.TempoIsType, tit4th);
    // The rate is counted in quarter notes, so a quarter-note tempo gives its own number.
    EXPECT_FLOAT_EQ(E.GetTempo_BPM(), 100.0f);
    E = OnlyElement(u"{J.=60}"_qs);
    EXPECT_EQ(E.Tempo, 60);
    EXPECT_EQ(E.TempoIsType, tit4thDot);
    // A dotted quarter lasts 1.5 quarters: 60 * 1.5 = 90.
    EXPECT_FLOAT_EQ(E.GetTempo_BPM(), 90.0f);
    // the longest keyword wins
    EXPECT_EQ(OnlyElement(u"{J2.=40}"_qs).TempoIsType, tit2thDot);
    // An eighth is half a quarter: 120 * 0.5 = 60.
    EXPECT_FLOAT_EQ(OnlyElement(u"{j_=120}"_qs).GetTempo_BPM(), 60.0f);
    // An element of another type has no tempo and reports 0.
    EXPECT_FLOAT_EQ(OnlyElement(u"{5}"_qs).GetTempo_BPM(), 0.0f);

    E = OnlyElement(u"{qyy:3}"_qs);
    EXPECT_FALSE(E.bGraceIsRight);
    // Without a second value the flag stays false; "{qyy:3,true}" below sets it and leaves the
    // pitch list the same.
    EXPECT_FALSE(E.bGraceIs8th);
    EXPECT_EQ(E.GracePitches, TNbx4PitchArray {Pitch(Digit3, 0)});
    E = OnlyElement(u"{qyy:3,true}"_qs);
    EXPECT_TRUE(E.bGraceIs8th);
    EXPECT_EQ(E.GracePitches, TNbx4PitchArray {Pitch(Digit3, 0)});
    E = OnlyElement(u"{qyy:7d2}"_qs);
    EXPECT_EQ(E.GracePitches, (TNbx4PitchArray {Pitch(Digit7, -1), Pitch(Digit2, 0)}));
    EXPECT_TRUE(OnlyElement(u"{hyy:1}"_qs).IsRightGrace());

    E = OnlyElement(u"{1=C}"_qs);
    TrecNbx4KeySignature Key;
    // Asserted because Key is filled by this call and read right after it.
    ASSERT_TRUE(E.IsOnlyKey(Key));
    EXPECT_EQ(Key.MainKey, 0);
    EXPECT_TRUE(Key.bWithOneIs);
    E = OnlyElement(u"{1=D,2/4}"_qs);
    ASSERT_EQ(E.KeyAndMeters.Meters.size(), 1u);
    EXPECT_EQ(E.KeyAndMeters.Meters[0].FenZi, 2);
    E = OnlyElement(u"{3/4}"_qs);
    // A meter without a key leaves the key invalid, which is how the two kinds of group are told
    // apart.
    EXPECT_FALSE(E.KeyAndMeters.Key.IsValid());
    EXPECT_EQ(E.KeyAndMeters.Meters.size(), 1u);

    E = OnlyElement(u"{5j}"_qs);
    EXPECT_EQ(E.PureNote.Pitch.Digit, Digit5);
    EXPECT_EQ(E.PureNote.Duration, sd8th);

    E = OnlyElement(u"{bny:9}"_qs);
    EXPECT_EQ(E.BarNumber_Text, u"9"_qs);
    EXPECT_EQ(E.BarNumber_FrameType, 1);
    // The comma inside the inner braces does not separate values: the text is "{6,4}" and the
    // frame type 13.
    E = OnlyElement(u"{bny:{6,4},13}"_qs);
    EXPECT_EQ(E.BarNumber_Text, u"{6,4}"_qs);
    EXPECT_EQ(E.BarNumber_FrameType, 13);
    EXPECT_EQ(OnlyElement(u"{bny:9,x}"_qs).BarNumber_FrameType, 1); // a trailing value that does not read

    // The values are type, length, text and text position. "1." is kept as text although it looks
    // like a number.
    E = OnlyElement(u"{GLV:13,30,1.,2}"_qs);
    EXPECT_TRUE(E.GeneralLine_bVert);
    EXPECT_EQ(E.GeneralLine_Type, gltSolidFangZi_Full);
    EXPECT_FLOAT_EQ(E.GeneralLine_Length, 30.0f);
    EXPECT_EQ(E.GeneralLine_Text, u"1."_qs);
    EXPECT_EQ(E.GeneralLine_TextPos, fztpMiddle);
    EXPECT_EQ(OnlyElement(u"{glh:10,30,a,9}"_qs).GeneralLine_TextPos, fztpStart); // outside 0..4: ignored

    E = OnlyElement(u"{[13],SubStyleSmallSize}"_qs);
    EXPECT_EQ(E.ChordPitches.size(), 2u);
    EXPECT_EQ(E.ChordSubStyle, nssSmallSize);
    EXPECT_EQ(OnlyElement(u"{[135]}"_qs).ChordSubStyle, nssZip); // the document's chord style

    E = OnlyElement(u"{rct:6,4,true,true}"_qs);
    EXPECT_FLOAT_EQ(E.Rectangle_Size.Width, 6.0f);
    EXPECT_FLOAT_EQ(E.Rectangle_Size.Height, 4.0f);
    EXPECT_TRUE(E.Rectangle_bDashed);
    EXPECT_TRUE(E.Rectangle_bFilled);
    E = OnlyElement(u"{arc:20,7}"_qs);
    EXPECT_FLOAT_EQ(E.Arc_Length, 20.0f);
    EXPECT_EQ(E.Arc_Style, 7);
    // The group holds a backslash and an s; inside this form they are not turned into a blank,
    // unlike in running text.
    E = OnlyElement(u"{ims:1,12,\\s}"_qs);
    EXPECT_EQ(E.InsideMeasure_type, 1);
    EXPECT_EQ(E.InsideMeasure_Text, u"\\s"_qs); // raw
    EXPECT_EQ(OnlyElement(u"{cnn:[frame]C}"_qs).ChordName_Text, u"[frame]C"_qs);

    float Width = 0.0f;
    QStringList Lines;
    ASSERT_TRUE(OnlyElement(u"{sct:20,ab;c}"_qs).IsScatterText(Width, Lines));
    EXPECT_FLOAT_EQ(Width, 20.0f);
    EXPECT_EQ(Lines, (QStringList {u"ab"_qs, u"c"_qs}));
    // A width that does not read makes the query fail, so Width and Lines must not be used without
    // checking the result.
    EXPECT_FALSE(OnlyElement(u"{sct:x,ab}"_qs).IsScatterText(Width, Lines));
}

TEST(VoiceTextTest, TextsSplitIntoElements)
{
    // blanks (escaped ones too) make white-space runs; words end at a blank or a brace
    TNbx4TextElementArray E = ElementsOf(u"\"rit. \\s{J=96}渐慢\""_qs);
    // Four elements: "rit.", a run of two blanks (the space and the escaped one), the tempo group,
    // and the last word. Asserted since the indexes below need them.
    ASSERT_EQ(E.size(), 4u);
    EXPECT_EQ(E[0].NormalText, u"rit."_qs);
    EXPECT_EQ(E[1].aType, stetWhiteSpace);
    EXPECT_EQ(E[1].WhiteSpaceCount, 2);
    EXPECT_EQ(E[2].aType, stetTempo);
    EXPECT_EQ(E[3].NormalText, u"渐慢"_qs);

    // a "{" without its "}" is text up to the next blank
    E = ElementsOf(u"\"{abc de\""_qs);
    // The pieces are "{abc", the blank and "de".
    ASSERT_EQ(E.size(), 3u);
    EXPECT_EQ(E[0].NormalText, u"{abc"_qs);

    // line breaks: a braced group is one right-aligned element, anything else one plain element
    E = ElementsOf(u"\"{a\\nb}\""_qs);
    ASSERT_EQ(E.size(), 1u);
    EXPECT_EQ(E[0].aType, stetMultiLineRightAlignText);
    EXPECT_EQ(E[0].MultiLineRightAlignText, u"a\nb"_qs);
    E = ElementsOf(u"\"a\\nb {5}\""_qs);
    // The break lies outside braces, so the whole text stays one element and "{5}" is not read as
    // a note.
    ASSERT_EQ(E.size(), 1u);
    EXPECT_EQ(E[0].aType, stetNormalText);
    EXPECT_EQ(E[0].NormalText, u"a\nb {5}"_qs);

    // empty quotes are no text
    TrecNbx4ABCParseInfo_Text Info;
    // Starts at 0 so that the -1 expected below must come from the parser.
    int32_t Last = 0;
    EXPECT_FALSE(ABC_SymbolText_Parse(u"\"\""_qs, Whole(u"\"\""_qs), true, Last, Info));
    EXPECT_EQ(Last, -1);
    EXPECT_FALSE(Info.IsValid());

    // very long texts keep 1000 characters in the element
    const QString Long = QString(1200, u'x');
    E = ElementsOf(u'"' + Long + u'"', &Info);
    ASSERT_EQ(E.size(), 1u);
    EXPECT_EQ(E[0].NormalText.size(), 1000);
    // The limit cuts the element only; the parse record still holds the 1200 characters.
    EXPECT_EQ(Info.Value.Text_ABC, Long);
}

TEST(VoiceTextTest, EveryTextWritesBackUnchanged)
{
    const QString Texts[] = {u"{J=100}"_qs, u"{J.=60} rit."_qs, u"{J=9}"_qs, u"{qyy:7d2}"_qs, u"{1=C}"_qs, u"{3/4}"_qs,
        u"{5}"_qs, u"a\\nb"_qs, u"{a\\nb}"_qs, u"{word}"_qs, u"A\\sB"_qs, u"{bny:{6,4},13}x"_qs, u"渐慢"_qs};
    for (const QString &T : Texts) {
        const QString Quoted = u'"' + T + u'"';
        TrecNbx4ABCParseInfo_Text Info;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolText_Parse(Quoted, Whole(Quoted), true, Last, Info)) << T.toStdString();
        // Last is the index of the closing quote itself, not the one after it.
        EXPECT_EQ(Last, Quoted.size() - 1);
        EXPECT_EQ(Info.Value.ToABCText(false), Quoted);
        // the elements cover the content without gaps
        int32_t Next = 1;
        for (const TrecNbx4ABCParseInfo_TextElement &E : Info.ElementArrayWithParseInfo) {
            // Next starts at 1 because index 0 is the opening quote. For "{J=100}" the element
            // covers 1 to 7, Next becomes 8, and that is the closing quote of the 9 characters.
            EXPECT_EQ(E.Header.ABCTextRange.StartIndex, Next) << T.toStdString();
            Next = E.Header.ABCTextRange.GetEndIndex() + 1;
        }
        EXPECT_EQ(Next, Quoted.size() - 1) << T.toStdString();
    }
}

TEST(VoiceTextTest, UnquotedTextsGrowWithTheirElements)
{
    const QString T = u"{1=D}{2/4}"_qs;
    TrecNbx4ABCParseInfo_Text Info;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolText_Parse(T, Whole(T), false, Last, Info));
    EXPECT_EQ(Last, T.size() - 1);
    EXPECT_EQ(Info.ElementArrayWithParseInfo.size(), 2u);
    EXPECT_EQ(Info.ElementArrayWithParseInfo[1].Header.aType, pitText_KeyAndMeters);
    // Positions count from the start of the string: "{1=D}" takes 0 to 4, so "{2/4}" starts at 5
    // with length 5.
    EXPECT_EQ(Info.ElementArrayWithParseInfo[1].Header.ABCTextRange, TRkRange::Create(5, 5));
}

TEST(VoiceTextTest, TitleBlockChecks)
{
    struct Case
    {
        QString Text;
        // Expected answers of IsNormalTextOnly, CheckForKeyAndMeters and CheckForTempo, in this
        // order.
        bool bNormalOnly, bKeyAndMeters, bTempo;
    };
    const Case Cases[] = {
        {u"Allegro"_qs, true, false, true}, {u"{1=C}"_qs, false, true, true}, {u"{1=C}{3/4}"_qs, false, true, true},
        {u"{3/4}"_qs, false, true, true}, {u"{1=H}"_qs, true, false, true}, // looks like a key, does not read as one
        {u"{1=C}3/4"_qs, false, false, true}, // a meter outside braces does not read
        {u"{J=96}"_qs, false, false, true},
        {u"{J=9}"_qs, true, false, false}, // looks like a tempo, does not read as one
        {u"J = 96"_qs, false, false, false}, // blanks are elements of their own
    };
    for (const Case &C : Cases) {
        TrecNbx4ABCParseInfo_Text Info;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolText_Parse(C.Text, Whole(C.Text), false, Last, Info)) << C.Text.toStdString();
        // The tempo check is the lenient one: it accepts plain words and key groups, and refuses
        // text that resembles a tempo without reading as one. The key check wants key or meter
        // groups throughout, so "{1=C}3/4" fails on its tail.
        EXPECT_EQ(Info.IsNormalTextOnly(), C.bNormalOnly) << C.Text.toStdString();
        EXPECT_EQ(Info.CheckForKeyAndMeters(), C.bKeyAndMeters) << C.Text.toStdString();
        EXPECT_EQ(Info.CheckForTempo(), C.bTempo) << C.Text.toStdString();
    }
    // A record without elements passes both checks, so an empty text does not count as a mistake.
    TrecNbx4ABCParseInfo_Text Empty;
    EXPECT_TRUE(Empty.CheckForKeyAndMeters());
    EXPECT_TRUE(Empty.CheckForTempo());
}

} // namespace

} // namespace VoiceTextTest_cpp
