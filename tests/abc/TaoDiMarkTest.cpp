// The ocarina fingering mark: the charts of both ocarinas, the mark's text read back as exactly the
// holes written, and texts that only look like a mark not taken for one.

#include "Nbx4.ABC.TaoDi.h"
#include "Nbx4.ABC.VoiceText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TaoDiMarkTest_cpp {

namespace {

// The elements of an unquoted text, as an attached text reads it.
TNbx4TextElementArray ElementsOf(const QString &AText)
{
    TrecNbx4ABCParseInfo_Text Info;
    int32_t Last = -1;
    if (!ABC_SymbolText_Parse(AText, TRkRange::Create(0, int32_t(AText.size())), false, Last, Info)) return {};
    return Info.GetElementArray();
}

bool IsMark(const QString &AText)
{
    TNbx4TaoDiStyle Style = tds12Holes;
    TNbx4TaoDiHoles Holes = 0;
    return TaoDi_MayBeMarkText(AText) && TaoDi_IsMark(ElementsOf(AText), Style, Holes);
}

// The covered holes as "x" and "o" in the written order.
QString HolesText(TNbx4TaoDiStyle AStyle, TNbx4TaoDiHoles AHoles)
{
    QString S;
    for (int32_t i = 0; i < TaoDi_GetHoleCount(AStyle); ++i) S += (AHoles & (1u << i)) ? u'x' : u'o';
    return S;
}

} // namespace

TEST(TaoDiMarkTest, ChartsCoverTheirRangeAndTheKeysOfTheFingerings)
{
    struct TCase
    {
        TNbx4TaoDiStyle Style;
        int32_t Semitones;
        const char16_t *Holes; // empty: outside the chart
    } Cases[] = {
        {tds12Holes, -4, u""}, // below the low A
        {tds12Holes, -3, u"xxxxxxxxxxxx"}, // everything covered
        {tds12Holes, 0, u"xxxxoxxxxoxx"}, // C: the main holes covered, the sub-holes open
        {tds12Holes, 2, u"xxxxoxxxooxx"}, // D: the right little finger lifted
        {tds12Holes, 10, u"xoxoooooooxx"}, // A#: a cross fingering
        {tds12Holes, 17, u"oooooooooooo"}, // F: everything open
        {tds12Holes, 18, u""},
        {tds6Holes, -1, u""},
        {tds6Holes, 0, u"xxxxxx"},
        {tds6Holes, 1, u""}, // C# has no fingering on six holes
        {tds6Holes, 7, u"xoooxx"},
        {tds6Holes, 12, u"oooooo"},
        {tds6Holes, 13, u""},
    };
    for (const TCase &C : Cases) {
        TNbx4TaoDiHoles Holes = 0;
        const QString Expected = QString::fromUtf16(C.Holes);
        EXPECT_EQ(TaoDi_GetFingering(C.Style, C.Semitones, Holes), !Expected.isEmpty()) << C.Semitones;
        if (!Expected.isEmpty()) {
            EXPECT_EQ(HolesText(C.Style, Holes), Expected) << C.Semitones;
        }
    }
    // Every semitone from the low A to the high F has a fingering on twelve holes, and no two share one.
    std::vector<TNbx4TaoDiHoles> Seen;
    for (int32_t s = -3; s <= 17; ++s) {
        TNbx4TaoDiHoles Holes = 0;
        ASSERT_TRUE(TaoDi_GetFingering(tds12Holes, s, Holes)) << s;
        EXPECT_EQ(std::count(Seen.begin(), Seen.end(), Holes), 0) << s;
        Seen.push_back(Holes);
    }
    // The fingering's key: the all-covered C is 1 in C, 5 in F, 4 in G.
    EXPECT_EQ(TaoDi_GetKeyOfFinger(tdfC1), 0);
    EXPECT_EQ(TaoDi_GetKeyOfFinger(tdfF5), 5);
    EXPECT_EQ(TaoDi_GetKeyOfFinger(tdfG4), 7);
    EXPECT_EQ(TaoDi_GetKeyOfFinger(tdfAuto), -1);
}

TEST(TaoDiMarkTest, EveryFingeringOfTheChartsReadsBackAsItsHoles)
{
    for (TNbx4TaoDiStyle Style : {tds12Holes, tds6Holes}) {
        for (int32_t s = -3; s <= 17; ++s) {
            TNbx4TaoDiHoles Holes = 0;
            if (!TaoDi_GetFingering(Style, s, Holes)) continue;
            const QString Text = TaoDi_GetMarkText(Style, Holes);
            SCOPED_TRACE(Text.toStdString());
            EXPECT_LT(Text.size(), 1000); // an attached text keeps 1000 characters
            TNbx4TaoDiStyle ReadStyle = tds12Holes;
            TNbx4TaoDiHoles ReadHoles = 0xFFFF;
            ASSERT_TRUE(TaoDi_MayBeMarkText(Text));
            ASSERT_TRUE(TaoDi_IsMark(ElementsOf(Text), ReadStyle, ReadHoles));
            EXPECT_EQ(ReadStyle, Style);
            EXPECT_EQ(ReadHoles, Holes);
        }
    }
    // The body is as long as its holes and gaps: the twelve-hole mark is longer.
    EXPECT_GT(TaoDi_GetMarkLength(tds12Holes), TaoDi_GetMarkLength(tds6Holes));
    EXPECT_TRUE(TaoDi_GetMarkText(tds6Holes, 0).startsWith(u"{rct:7.8,2.0,False,False}{GAP:-7.4}"_qs));
}

TEST(TaoDiMarkTest, TextsThatOnlyLookLikeAMarkAreNone)
{
    const QString Mark = TaoDi_GetMarkText(tds6Holes, 0b010101);
    ASSERT_TRUE(IsMark(Mark));
    const QString Cases[] = {
        QString(),
        u"指法"_qs,
        u"{rct:7.8,2.0,False,False}"_qs, // the body alone
        u"{rct:7.8,2.0,False,True}"_qs + Mark.mid(Mark.indexOf(u"{GAP")), // a filled body
        Mark + u"{GAP:0.2}"_qs, // one element more
        Mark.left(Mark.lastIndexOf(u"{GAP")), // one hole less
        Mark + u" "_qs, // a trailing blank
        QString(Mark).replace(u"{els:0.9,0.9,False,True}"_qs, u"{els:0.9,0.9,True,True}"_qs), // dashed holes
        QString(Mark).replace(u"{els:0.7,1.3"_qs, u"{els:0.7,1.4"_qs), // another thumb-hole size
        QString(Mark).replace(u"{GAP:0.7}"_qs, u"{GAP:0.2}"_qs), // the groups run together
        QString(Mark).replace(u"{rct:7.8"_qs, u"{rct:13.8"_qs), // a twelve-hole body around six holes
    };
    for (const QString &Text : Cases) EXPECT_FALSE(IsMark(Text)) << Text.toStdString();
    // Letter case of the keywords and the number of decimals do not matter to the reader.
    EXPECT_TRUE(IsMark(QString(Mark).replace(u"{els:0.9,0.9,"_qs, u"{ELS:0.90,0.90,"_qs)));
}

} // namespace TaoDiMarkTest_cpp
