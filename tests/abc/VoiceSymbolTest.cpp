#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.ABC.VoiceText.h"
#include "Nbx4.ABC.VoiceWordMemo.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace VoiceSymbolTest_cpp {

namespace {

TEST(VoiceSymbolTest, TheReadersAreTriedInTheirFixedOrder)
{
    struct Case
    {
        QString Text;
        TNbx4ABCParseInfoType Type; // pitInvalid: nothing reads
        int32_t Last;
    };
    const Case Cases[] = {
        {u"3/4"_qs, pitMeter, 2}, // a meter, not the note 3
        {u"3/16"_qs, pitNote, 0}, // no meter: the note 3, and the rest is left
        {u"5_."_qs, pitNote, 2},
        {u"|:"_qs, pitBarline, 1},
        {u"[|]"_qs, pitBarline, 2}, // no chord: the invisible barline
        {u"(5"_qs, pitNote, 1}, // a "(" before a pitch starts a slur
        {u"("_qs, pitAccompMarker, 0}, // standing alone it is a marker
        {u")"_qs, pitAccompMarker, 0},
        {u"(|"_qs, pitAccompMarker, 0},
        {u"\"A\\sB\""_qs, pitText, 5},
        {u"$(True)"_qs, pitReturn, 6},
        {u"8"_qs, pitInvalid, -1},
        {u"\"\""_qs, pitInvalid, -1}, // an empty pair of quotes is no text
        {u"\"open"_qs, pitInvalid, -1},
        {u"q"_qs, pitInvalid, -1},
    };
    for (const Case &C : Cases) {
        int32_t Last = 0;
        const std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Info
            = ABC_SymbolCommon_ParseSymbol(C.Text, Whole(C.Text), Last);
        EXPECT_EQ(Last, C.Last) << C.Text.toStdString();
        if (C.Type == pitInvalid) {
            EXPECT_EQ(Info, nullptr) << C.Text.toStdString();
            continue;
        }
        ASSERT_NE(Info, nullptr) << C.Text.toStdString();
        EXPECT_EQ(Info->aType, C.Type) << C.Text.toStdString();
        EXPECT_EQ(Info->ABCTextRange, TRkRange::Create2(0, C.Last)) << C.Text.toStdString();
    }
}

TEST(VoiceSymbolTest, TheRecordIsOfItsKind)
{
    const QString T = u"{ZhongYin}6"_qs;
    int32_t Last = -1;
    const std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Info = ABC_SymbolCommon_ParseSymbol(T, Whole(T), Last);
    const auto *Note = dynamic_cast<const TrecNbx4ABCParseInfo_Note *>(Info.get());
    ASSERT_NE(Note, nullptr);
    ASSERT_EQ(Note->Articulations.Value.size(), 1u);
    EXPECT_EQ(Note->Articulations.Value[0].Articulation, mfsaZhongYin);
}

// A text keeps its raw text (escapes as written) for the element reader that reads it later.
TEST(VoiceSymbolTest, AQuotedTextKeepsItsRawTextAndItsControlOptions)
{
    const QString T = u"\"{1=D}\\sAllegro\"{C:1.2}5"_qs;
    TrecNbx4ABCParseInfo_Text Info;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolText_Parse(T, Whole(T), true, Last, Info));
    EXPECT_EQ(Info.aType, pitText);
    EXPECT_EQ(Info.Value.Text_ABC, u"{1=D}\\sAllegro"_qs);
    EXPECT_EQ(Info.Value.FontUsage, fuText);
    EXPECT_FLOAT_EQ(Info.Value.ControlOptions.AWCoef.AWCoef, 1.2f);
    EXPECT_EQ(Last, 22);
    EXPECT_EQ(Info.ABCTextRange, TRkRange::Create(0, 23));
    ASSERT_EQ(Info.TokenItems.size(), 2u);
    EXPECT_EQ(Info.TokenItems[0].aType, ttText);
    EXPECT_EQ(Info.TokenItems[0].ABCTextRange, TRkRange::Create(0, 16));
    EXPECT_EQ(Info.TokenItems[1].aType, ttControlOptions);
    // The writer puts the raw text back between quotes; control options are not written.
    EXPECT_EQ(Info.Value.ToABCText(false), T.left(16));
    EXPECT_EQ(Info.Value.ToABCText(true), u' ' + T.left(16) + u' ');

    // Unquoted, the whole range is the text.
    TrecNbx4ABCParseInfo_Text Plain;
    ASSERT_TRUE(ABC_SymbolText_Parse(u"a\"b"_qs, TRkRange::Create(0, 3), false, Last, Plain));
    EXPECT_EQ(Plain.Value.Text_ABC, u"a\"b"_qs);
    EXPECT_EQ(Last, 2);
}

// The kind and range of every symbol of a word read symbol by symbol, the first AOffset
// characters of AText passed over.
using TSymbolList = std::vector<std::pair<TNbx4ABCParseInfoType, TRkRange>>;

TSymbolList ReadWordSymbolBySymbol(const QString &AText, int32_t AOffset = 0)
{
    TSymbolList L;
    const int32_t E = int32_t(AText.size()) - 1;
    for (int32_t P = AOffset; P <= E;) {
        int32_t Last = -1;
        const auto Info = ABC_SymbolCommon_ParseSymbol(AText, TRkRange::Create2(P, E), Last);
        if (!Info || Last < P) break;
        L.emplace_back(Info->aType, Info->ABCTextRange);
        P = Last + 1;
    }
    return L;
}

// A run of arc starts that ends in no note is read once, however many of its "(" become
// accompaniment markers one after the other: the readers of a word (the structure buffer's voice
// and an attached branch's voice text) read it exactly as symbol by symbol reads without that.
TEST(VoiceSymbolTest, NestedArcStartsReadAsSymbolBySymbol)
{
    const QString Words[] = {
        u"(((("_qs, // markers only
        u"(((1"_qs, // one note with three slurs
        u"(((1)))"_qs,
        u"((1)((2"_qs,
        u"1((((|"_qs,
        u"(({(3}((x"_qs, // a drum note needs its character
        u"({(3}({(3}("_qs,
        u"({(x}(({(3}5"_qs, // a group that is no arc start ends the run
        u"({a}({a}({a}"_qs, // control options taken by the markers, passed over by the note
        u"({a}({a}1"_qs,
        u"(({}((1_((2"_qs,
        u"((_((1"_qs,
        u"((]((["_qs,
        u"(([135](((("_qs,
        u"((#((b((1"_qs,
        u"(((\"A\"(((1"_qs,
        QString(500, u'(') + u"1"_qs + QString(500, u')'),
        QString(500, u'('),
    };
    for (const QString &W : Words) {
        const TSymbolList Expected = ReadWordSymbolBySymbol(W);
        ASSERT_FALSE(Expected.empty()) << W.toStdString();

        const QString Head = u".Voice\r"_qs;
        const TNbx4ABCBuffer B(Head + W + u"\r"_qs);
        TSymbolList Read;
        for (const auto &Info : B.Section_Voice.Buffer)
            Read.emplace_back(Info->aType, TRkRange::Create(Info->ABCTextRange.StartIndex - int32_t(Head.size()),
                                                Info->ABCTextRange.Length));
        EXPECT_EQ(Read, Expected) << W.toStdString();

        TSymbolList Branch;
        for (const auto &Info : AttachBranch_ParseVoiceABCText(W)) Branch.emplace_back(Info->aType, Info->ABCTextRange);
        EXPECT_EQ(Branch, Expected) << W.toStdString();

        // The same reader under a word memo of the whole word.
        TNbx4ABCNoteWordMemo Memo(W);
        Memo.StartWord(TRkRange::Create(0, int32_t(W.size())));
        EXPECT_EQ(ReadWordSymbolBySymbol(W), Expected) << W.toStdString();
    }
}

// A memo's verdicts hold only for its own text and for reads that end where its word ends.
TEST(VoiceSymbolTest, AWordMemoServesOnlyItsOwnWordAndText)
{
    const QString T = u"((((1"_qs;
    TNbx4ABCNoteWordMemo Memo(T);
    Memo.StartWord(TRkRange::Create(0, 4)); // as if the word were "((((": no note reads in it
    int32_t Last = -1;
    for (int32_t P = 0; P < 4; ++P) {
        const auto Info = ABC_SymbolCommon_ParseSymbol(T, TRkRange::Create2(P, 3), Last);
        ASSERT_NE(Info, nullptr);
        EXPECT_EQ(Info->aType, pitAccompMarker);
    }
    const auto ExpectNote = [&](const QString &AText, const TRkRange &ARange) {
        const auto Info = ABC_SymbolCommon_ParseSymbol(AText, ARange, Last);
        ASSERT_NE(Info, nullptr);
        EXPECT_EQ(Info->aType, pitNote);
        EXPECT_EQ(Last, ARange.GetEndIndex());
    };
    ExpectNote(T, TRkRange::Create2(0, 4)); // a read beyond the word
    const QString Other = u"(((1"_qs;
    ExpectNote(Other, Whole(Other)); // another text, the same positions
}

} // namespace

} // namespace VoiceSymbolTest_cpp
