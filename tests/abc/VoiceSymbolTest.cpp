#include "Nbx4.ABC.VoiceNote.h"
#include "Nbx4.ABC.VoiceSymbol.h"
#include "Nbx4.ABC.VoiceText.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString &S, std::ostream *O)
{
    *O << '"' << S.toStdString() << '"';
}

namespace {

TRkRange Whole(const QString &T)
{
    return TRkRange::Create(0, static_cast<int32_t>(T.size()));
}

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

} // namespace
