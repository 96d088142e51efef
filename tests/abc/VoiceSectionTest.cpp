// The .Voice section read through the structure buffer: every item of the melody becomes the
// parse record of its kind, in text order.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.VoiceAccompMarker.h"
#include "Nbx4.ABC.VoiceBarline.h"
#include "Nbx4.ABC.VoiceMeter.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <stdexcept>

namespace VoiceSectionTest_cpp {

namespace {

// The kind letter and text of every voice record: N note, B barline, M meter, A accompaniment
// marker, T text, R return.
QStringList Items(const TNbx4ABCBuffer &B)
{
    QStringList L;
    for (const auto &Info : B.Section_Voice.Buffer) {
        QChar Kind = u'?';
        switch (Info->aType) {
        case pitNote:
            Kind = u'N';
            break;
        case pitBarline:
            Kind = u'B';
            break;
        case pitMeter:
            Kind = u'M';
            break;
        case pitAccompMarker:
            Kind = u'A';
            break;
        case pitText:
            Kind = u'T';
            break;
        case pitReturn:
            Kind = u'R';
            break;
        default:
            break;
        }
        L << Kind + QStringLiteral(" ") + B.GetABCTextFromRange(Info->ABCTextRange);
    }
    return L;
}

template <typename TRecord> const TRecord &At(const TNbx4ABCBuffer &B, int32_t AIndex)
{
    const auto *Record = dynamic_cast<const TRecord *>(B.Section_Voice.Buffer.at(AIndex).get());
    if (!Record) throw std::runtime_error("the voice item is of another kind");
    return *Record;
}

const QString Melody = Doc({
    u"// A song in two parts",
    u".Title",
    u".Voice",
    u"\"{1=D,2/4}\" 2/4 (5_ 6_ | 1g 1g_. 6j | {(3}5_ 6_ 5_) 3 | {35}2- || // first phrase",
    u"|: ( 1_ 2_ 3_ 5_ ) [135]__ 3__ 5 |[1. 6_ 5_ 3 :|[2. 2- |] $",
    u"",
    u"3/4{C:0,None} {DunYin}5 (3_{C:1.2} 2_) 1 | 0 0 x中 | (6d-- | 6d--) /* tie */ $(True,2.00)",
    u".Words",
    u"W1:la la",
});

TEST(VoiceSectionTest, AMelodyOfSeveralLinesGivesOneRecordPerItem)
{
    const TNbx4ABCBuffer B(Melody);
    const QStringList Expected = {
        u"T \"{1=D,2/4}\""_qs,
        u"M 2/4"_qs,
        u"N (5_"_qs,
        u"N 6_"_qs,
        u"B |"_qs,
        u"N 1g"_qs,
        u"N 1g_."_qs,
        u"N 6j"_qs,
        u"B |"_qs,
        u"N {(3}5_"_qs,
        u"N 6_"_qs,
        u"N 5_)"_qs,
        u"N 3"_qs,
        u"B |"_qs,
        u"N {35}2-"_qs,
        u"B ||"_qs,
        // second line: a repeat with an accompaniment passage, a chord, two voltas
        u"B |:"_qs,
        u"A ("_qs,
        u"N 1_"_qs,
        u"N 2_"_qs,
        u"N 3_"_qs,
        u"N 5_"_qs,
        u"A )"_qs,
        u"N [135]__"_qs,
        u"N 3__"_qs,
        u"N 5"_qs,
        u"B |[1."_qs,
        u"N 6_"_qs,
        u"N 5_"_qs,
        u"N 3"_qs,
        u"B :|[2."_qs,
        u"N 2-"_qs,
        u"B |]"_qs,
        u"R $"_qs,
        // third line: a meter change, an articulation, a slur, a rest, a drum note, a tie
        u"M 3/4{C:0,None}"_qs,
        u"N {DunYin}5"_qs,
        u"N (3_{C:1.2}"_qs,
        u"N 2_)"_qs,
        u"N 1"_qs,
        u"B |"_qs,
        u"N 0"_qs,
        u"N 0"_qs,
        u"N x中"_qs,
        u"B |"_qs,
        u"N (6d--"_qs,
        u"B |"_qs,
        u"N 6d--)"_qs,
        u"R $(True,2.00)"_qs,
    };
    EXPECT_EQ(Items(B), Expected);
    // The section's text runs from its name to the last item read.
    const TRkRange All = B.GetSectionABCTextRange(astVoice);
    EXPECT_TRUE(B.GetABCTextFromRange(All).startsWith(u".Voice"_qs));
    EXPECT_TRUE(B.GetABCTextFromRange(All).endsWith(u"$(True,2.00)"_qs));
}

TEST(VoiceSectionTest, TheRecordsHoldWhatTheMelodySays)
{
    const TNbx4ABCBuffer B(Melody);
    ASSERT_EQ(B.Section_Voice.GetCount(), 48);

    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Text>(B, 0).Value.Text_ABC, u"{1=D,2/4}"_qs);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Meter>(B, 1).Value.Meter.FenMu, 4);

    // A slur from the first note to the second; a tuplet of three eighths ending on the third.
    const auto &Slur = At<TrecNbx4ABCParseInfo_Note>(B, 2);
    ASSERT_EQ(Slur.ArcStartings.Value.size(), 1u);
    EXPECT_EQ(Slur.ArcStartings.Value[0].ABCInfo.TupletNumber, 0);
    EXPECT_EQ(Slur.Duration.Value, sd8th);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 6).Duration.Value, sd8thDot);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 6).Pitches.Value[0].Octave, 1);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 9).ArcStartings.Value[0].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 11).ArcEndings.Value, 1);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 12).Duration.Value, sd4th);

    // Grace notes before a half note, then a double barline.
    const auto &Grace = At<TrecNbx4ABCParseInfo_Note>(B, 14);
    EXPECT_EQ(Grace.Grace.Value.size(), 2u);
    EXPECT_EQ(Grace.Duration.Value, sd2th);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Barline>(B, 15).Value.BarlineStyle, blsDouble);

    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Barline>(B, 16).Value.BarlineStyle, blsRepeatStart);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_AccompMarker>(B, 17).Value.aType, sctStart);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_AccompMarker>(B, 22).Value.aType, sctEnd);
    const auto &Chord = At<TrecNbx4ABCParseInfo_Note>(B, 23);
    EXPECT_EQ(Chord.Pitches.Value.size(), 3u);
    EXPECT_EQ(Chord.Duration.Value, sd16th);

    const auto &Volta1 = At<TrecNbx4ABCParseInfo_Barline>(B, 26);
    EXPECT_EQ(Volta1.Value.BarlineStyle, blsNormal);
    EXPECT_TRUE(Volta1.Value.FangZi.bWithFangZi);
    EXPECT_EQ(Volta1.Value.FangZi.FangZiText, u"1."_qs);
    const auto &Volta2 = At<TrecNbx4ABCParseInfo_Barline>(B, 30);
    EXPECT_EQ(Volta2.Value.BarlineStyle, blsRepeatEnd);
    EXPECT_EQ(Volta2.Value.FangZi.FangZiText, u"2."_qs);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Barline>(B, 32).Value.BarlineStyle, blsFinal);
    EXPECT_TRUE(At<TrecNbx4ABCParseInfo_Return>(B, 33).Value.PrivateOptions.IsDefault_All());

    const auto &Meter = At<TrecNbx4ABCParseInfo_Meter>(B, 34);
    EXPECT_EQ(Meter.Value.Meter.FenZi, 3);
    EXPECT_EQ(Meter.Value.ControlOptions.HideLevel, shlAll);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 35).Articulations.Value[0].Articulation, mfsaDunYin);
    EXPECT_FLOAT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 36).ControlOptions.Value.AWCoef.AWCoef, 1.2f);
    EXPECT_EQ(At<TrecNbx4ABCParseInfo_Note>(B, 40).Pitches.Value[0].Digit, Digit0);
    const auto &Drum = At<TrecNbx4ABCParseInfo_Note>(B, 42);
    EXPECT_EQ(Drum.Pitches.Value[0].Digit, DigitDrum);
    EXPECT_EQ(Drum.Pitches.Value[0].DrumPitch.DrumChar, u'中');
    const auto &TieEnd = At<TrecNbx4ABCParseInfo_Note>(B, 46);
    EXPECT_EQ(TieEnd.ArcEndings.Value, 1);
    EXPECT_EQ(TieEnd.Duration.Value, sd2thDot);
    EXPECT_EQ(TieEnd.Pitches.Value[0].Octave, -1);
    const auto &Return = At<TrecNbx4ABCParseInfo_Return>(B, 47);
    EXPECT_TRUE(Return.Value.PrivateOptions.bJustifyHorz);
    EXPECT_FLOAT_EQ(Return.Value.PrivateOptions.IndentValue, 2.0f);

    // Every record's tokens lie inside its range, which is the text the record covers.
    for (const auto &Info : B.Section_Voice.Buffer)
        for (const TrecNbx4ABCTokenInfoItem &Token : Info->TokenItems)
            EXPECT_TRUE(Info->ABCTextRange.Include(Token.ABCTextRange))
                << B.GetABCTextFromRange(Info->ABCTextRange).toStdString();
}

TEST(VoiceSectionTest, WordsAreReadAsRunsOfSymbols)
{
    struct Case
    {
        const char16_t *Line;
        QStringList Items;
    };
    const Case Cases[] = {
        {u"1 2 3", {u"N 1"_qs, u"N 2"_qs, u"N 3"_qs}},
        {u"123", {u"N 1"_qs, u"N 2"_qs, u"N 3"_qs}},
        {u"1q3 4", {u"N 1"_qs, u"N 4"_qs}}, // the rest of the word after what does not read is skipped
        {u"5-. 6", {u"N 6"_qs}}, // a misplaced duration fails the note and its word
        {u"5|6||", {u"N 5"_qs, u"B |"_qs, u"N 6"_qs, u"B ||"_qs}},
        {u"|[1.5 6", {u"B |[1.5"_qs, u"N 6"_qs}}, // the volta text takes the rest of its word
        {u"|[1. 5 6", {u"B |[1."_qs, u"N 5"_qs, u"N 6"_qs}},
        {u"2/4 3/40 4/0", {u"M 2/4"_qs, u"N 3"_qs, u"M 4/0"_qs}},
        {u"\"a\\sb\"5 \"\" 6", {u"T \"a\\sb\""_qs, u"N 5"_qs, u"N 6"_qs}},
        {u"(1 2)3", {u"N (1"_qs, u"N 2)"_qs, u"N 3"_qs}},
        {u"V:1 2", {u"N 1"_qs, u"N 2"_qs}},
        {u"1 {C:1} 2", {u"N 1"_qs, u"N 2"_qs}},
    };
    for (const Case &C : Cases) {
        const QString T = Doc({u".Voice", C.Line});
        EXPECT_EQ(Items(TNbx4ABCBuffer(T)), C.Items) << QString::fromUtf16(C.Line).toStdString();
    }
}

} // namespace

// A melody of more symbols than several thousand pages hold is refused as it is read, with the
// reason for the user.
TEST(VoiceSectionTest, AMelodyOverTheSymbolLimitIsRefusedAsItIsRead)
{
    const QString Score = QStringLiteral("// NBX-ABC\r.Voice\r") + QString(500001, u'1') + QStringLiteral("\r");
    try {
        TNbx4ABCBuffer Refused(Score);
        FAIL() << "read " << Refused.Section_Voice.GetCount() << " symbols";
    } catch (const std::length_error &E) {
        EXPECT_TRUE(QString::fromUtf8(E.what()).startsWith(QStringLiteral("乐谱太长"))) << E.what();
    }
}

} // namespace VoiceSectionTest_cpp
