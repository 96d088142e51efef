/*
 * Checks the font records used for the different kinds of text in a score: the default for each
 * usage, their text form, conversion between millimetres and points, and the renaming of old
 * Chinese families. The last test works on the document's fonts in Nbx4Globals(), where the
 * setters and the reset report each changed usage through a callback. Sizes are stored in
 * millimetres throughout, and points appear only on input or output.
 */
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace FontInfoTest_cpp {

namespace {

// The document font test needs this fixture because it reads and changes Nbx4Globals(). Its name
// differs from the FontInfo suite because googletest does not allow TEST and TEST_F in one suite.
class FontInfoTest : public Nbx4GlobalsTest
{
};

TEST(FontInfo, DefaultFontsOfEveryUsage)
{
    struct Row
    {
        TNbx4FontUsage Usage;
        const char16_t *Family;
        TGPFontStyle Style;
        float Size;
    };
    const Row Rows[] = {
        {fuCore, u"", FontStyleRegular, 0.0f},
        {fuDefault, u"Arial", FontStyleRegular, 3.5f},
        {fuIntro, u"Arial", FontStyleItalic, 3.0f},
        {fuTitle, u"微软雅黑", FontStyleRegular, 6.0f},
        {fuSubTitle, u"仿宋", FontStyleRegular, 4.0f},
        {fuSubTitle2, u"仿宋", FontStyleRegular, 3.8f},
        {fuWordsByAndMusicBy, u"楷体", FontStyleRegular, 4.0f},
        {fuKeyAndMeters, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuExpression, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuLyric, u"微软雅黑", FontStyleRegular, 3.2f},
        {fuLyricPrefix, u"仿宋", FontStyleRegular, 3.2f},
        {fuLyricVerseIndex, u"仿宋", FontStyleItalic, 3.2f},
        {fuLyricExtra1, u"Arial", FontStyleItalic, 3.2f},
        {fuLyricExtra2, u"Arial", FontStyleItalic, 3.2f},
        {fuDrumPitch, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuAuxInfo, u"微软雅黑", FontStyleRegular, 3.0f},
        {fuText, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuFangZiText, u"微软雅黑", FontStyleItalic, 2.8f},
        {fuAttachText1, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuAttachText2, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuAttachText3, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuAttachText4, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuPartName, u"微软雅黑", FontStyleRegular, 3.2f},
        {fuMemo1, u"微软雅黑", FontStyleRegular, 3.0f},
        {fuMemo2, u"微软雅黑", FontStyleRegular, 3.5f},
        {fuMemo3, u"微软雅黑", FontStyleRegular, 4.0f},
        {fuMemo4, u"微软雅黑", FontStyleRegular, 4.5f},
        {fuWaterMark, u"Arial", FontStyleRegular, 3.5f},
    };
    // A usage added to the enumeration without a row here fails at this point, before the loop
    // could pass without having looked at it.
    ASSERT_EQ(std::size(Rows), size_t(Nbx4FontUsageCount));

    TrecNbx4FontInfos Infos;
    Infos.SetToDefault_Init();
    for (const Row &R : Rows) {
        // Adds the usage number to any failure in the loop, since the compared values alone do not
        // tell which row was at fault.
        SCOPED_TRACE(static_cast<int>(R.Usage));
        const TrecNbx4FontInfo &I = Infos[R.Usage];
        EXPECT_EQ(I.FamilyName, QString::fromUtf16(R.Family));
        EXPECT_EQ(I.Style, R.Style);
        EXPECT_FLOAT_EQ(I.Size, R.Size);
    }
}

TEST(FontInfo, ToABCText)
{
    struct Row
    {
        TrecNbx4FontInfo Info;
        // True writes the size in points, false in the stored millimetres.
        bool bPoint;
        const char16_t *Text;
    };
    // The text is the family, the size with two decimals and, for a style other than regular, its
    // letters in brackets. The letters follow the fixed order B, I, U, S whatever the order of the
    // flags: underline, strikeout and italic give [IUS].
    const Row Rows[] = {
        {TrecNbx4FontInfo::Create("Arial", FontStyleRegular, 3.5f), false, u"Arial, 3.50"},
        // 3.5 mm is 9.92 points.
        {TrecNbx4FontInfo::Create("Arial", FontStyleBold, 3.5f), true, u"Arial, 9.92, [B]"},
        {TrecNbx4FontInfo::Create(Q(u"宋体"), FontStyleBold | FontStyleItalic, 3.2f), false, u"宋体, 3.20, [BI]"},
        {TrecNbx4FontInfo::Create("Tahoma", FontStyleUnderline | FontStyleStrikeout | FontStyleItalic, 4.0f), false,
            u"Tahoma, 4.00, [IUS]"},
        // Half of the last written digit rounds away from zero.
        {TrecNbx4FontInfo::Create("Arial", FontStyleRegular, 0.125f), false, u"Arial, 0.13"},
    };
    for (const Row &R : Rows) EXPECT_EQ(R.Info.ToABCText(R.bPoint), QString::fromUtf16(R.Text));
}

TEST(FontInfo, SizesInPointsAndMillimetres)
{
    // 25.4 mm is one inch, and an inch has 72 points, so the expected values come out whole.
    TrecNbx4FontInfo I = TrecNbx4FontInfo::Create("Arial", FontStyleRegular, 25.4f);
    EXPECT_FLOAT_EQ(I.GetSizeOfPoint(), 72.0f);
    EXPECT_FLOAT_EQ(I.GetSizeForDisplay(true), 72.0f);
    EXPECT_FLOAT_EQ(I.GetSizeForDisplay(false), 25.4f);
    // With true the argument is in points and is converted before it is stored: 36 / 72 * 25.4 =
    // 12.7 mm. With false it is stored as given.
    I.SetSize(true, 36.0f);
    EXPECT_FLOAT_EQ(I.Size, 12.7f);
    I.SetSize(false, 3.0f);
    EXPECT_FLOAT_EQ(I.Size, 3.0f);

    I.SetToInvalid();
    // An invalid record equals a default constructed one, so the two can be compared directly.
    EXPECT_EQ(I, TrecNbx4FontInfo());
}

TEST(FontInfo, OldChineseFamilyNamesBecomeTheirPresentNames)
{
    // The two names with the _GB2312 suffix lose it; a name that is already current comes back
    // unchanged.
    EXPECT_EQ(TrecNbx4FontInfo::GetNewFamilyNameForXPWin7(Q(u"仿宋_GB2312")), Q(u"仿宋"));
    EXPECT_EQ(TrecNbx4FontInfo::GetNewFamilyNameForXPWin7(Q(u"楷体_GB2312")), Q(u"楷体"));
    EXPECT_EQ(TrecNbx4FontInfo::GetNewFamilyNameForXPWin7(Q(u"宋体")), Q(u"宋体"));
    EXPECT_EQ(TrecNbx4FontInfo::GetNewFamilyNameForXPWin7(Q(u"仿宋")), Q(u"仿宋"));

    TrecNbx4FontInfo I = TrecNbx4FontInfo::Create(Q(u"楷体_GB2312"), FontStyleItalic, 4.0f);
    // Only the family is replaced. Style and size must survive, which the comparison of the whole
    // record proves.
    I.CheckFamilyName();
    EXPECT_EQ(I, TrecNbx4FontInfo::Create(Q(u"楷体"), FontStyleItalic, 4.0f));
}

TEST_F(FontInfoTest, DocumentFontsStartAtTheDefaultsAndResetToThem)
{
    TNbx4Globals &G = Nbx4Globals();
    EXPECT_EQ(G.DocFontInfos, G.DefaultFontInfos);

    std::vector<TNbx4FontUsage> Changed;
    // The callback holds a reference to the local vector, so it is valid only while this test body
    // runs.
    G.Services.OnFontUsageChanged = [&](TNbx4FontUsage U) { Changed.push_back(U); };

    SetFontInfoOfUsage(fuLyric, Q(u"宋体"), FontStyleBold, 4.0f);
    EXPECT_EQ(GetFontInfoOfUsage(fuLyric), TrecNbx4FontInfo::Create(Q(u"宋体"), FontStyleBold, 4.0f));
    // Changes the size alone: the family and the bold style set just before must remain.
    SetFontSizeOfUsage(fuLyric, 5.0f);
    EXPECT_EQ(GetFontInfoOfUsage(fuLyric), TrecNbx4FontInfo::Create(Q(u"宋体"), FontStyleBold, 5.0f));
    // One call for each setter, so two entries for the same usage; repeated changes are not
    // merged.
    EXPECT_EQ(Changed, (std::vector<TNbx4FontUsage> {fuLyric, fuLyric}));

    // The music font's slot is not a text font and is not reset.
    G.DocFontInfos[fuCore] = TrecNbx4FontInfo::Create("Core", FontStyleRegular, 6.0f);
    // Drops the two earlier entries so that the next count covers the reset alone.
    Changed.clear();
    ResetAllFontUsagesToDefault();
    // One call for each usage except fuCore, including usages that already had their default.
    EXPECT_EQ(Changed.size(), size_t(Nbx4FontUsageCount - 1));
    EXPECT_EQ(GetFontInfoOfUsage(fuLyric), G.DefaultFontInfos[fuLyric]);
    EXPECT_EQ(G.DocFontInfos[fuCore].FamilyName, "Core");
}

} // namespace

} // namespace FontInfoTest_cpp
