/*
 * Tests how single option lines such as "Paper = 250, 353" are written from an item, parsed back
 * and applied to the document options. Many tests go through the fixture's Parse and Apply, which
 * treat one string as the whole text, and then look at the item or at the global DocOptions. Those
 * options are shared state, so the order of Apply calls inside a test matters; GroupText turns
 * them back into lines for comparison. The last tests use TNbx4ABCBuffer instead, where building
 * the buffer collects the lines and UpdateOptions applies them.
 */
#include "Nbx4.ABC.SectionOptions.h"

#include "Nbx4.ABC.Buffer.h"

#include "Nbx4TestGlobals.h"

#include <gtest/gtest.h>

#include <functional>

namespace SectionOptionsTest_cpp {

namespace {

using TItem = TrecNbx4ABCParseInfo_OptionItem;

class SectionOptionsTest : public Nbx4GlobalsTest
{
protected:
    static TrecNbx4DocOptions &Options() { return Nbx4Globals().DocOptions; }

    // Reads one line standing alone as the whole text.
    static bool Parse(const QString &ALine, TItem &AItem, bool bParseOnly = false)
    {
        // The end position is dropped here; the test that checks it calls ParseOptionItem itself.
        // The range starts at 0, so positions stored in AItem are also indexes into ALine.
        int32_t EndPos = -1;
        return ParseOptionItem(ALine, TRkRange::Create(0, int32_t(ALine.size())), AItem, bParseOnly, EndPos);
    }
    static bool Apply(const QString &ALine)
    {
        // bParseOnly stays false, so a valid line changes the document options. The result tells
        // whether the line was recognised as an option line, not whether its values were accepted:
        // "Digit = 11" returns true and changes nothing.
        TItem Item;
        return Parse(ALine, Item);
    }

    // The option line of one group as the document options hold it now, always
    // written in full (the default-omitting forms of Paper and Arc are avoided by
    // a non-default sentinel).
    static QString GroupText(TNbx4SectionOptionItemType AType)
    {
        TItem Item;
        // Has to come first: it chooses the group that ToABCText writes, and the copies below then
        // replace its default values. Copying every group spares a switch over the types.
        Item.Initialize(AType);
        const TrecNbx4DocOptions &O = Options();
        Item.Param_Digit = O.Param_MainDigit;
        Item.Param_Paper = O.Param_Paper;
        Item.Param_HorzSpacing_AW = O.Param_HorzSpacing_AW;
        Item.Param_HorzSpacing_Gap = O.Param_HorzSpacing_Gap;
        Item.Param_VertSpacing = O.Param_VertSpacing;
        Item.Param_FitFactor = O.Param_FitFactor;
        Item.Param_Arc = O.Param_Arc;
        Item.Param_Accomp = O.Param_Accomp;
        Item.Param_Chord = O.Param_Chord;
        Item.Param_DrumPitchChar = O.Param_DrumPitchChar;
        Item.Param_Lyric = O.Param_Lyric;
        Item.Param_SpecialMeter = O.Param_SpecialMeter;
        return Item.ToABCText();
    }
    static QString AllGroupsText()
    {
        QString Result;
        // Casts 0 up to the count minus 1, so the enumerators have to be contiguous from 0.
        for (int32_t t = 0; t < Nbx4SectionOptionItemTypeCount; ++t)
            Result += GroupText(TNbx4SectionOptionItemType(t)) + u'\n';
        return Result;
    }
};

// ---- Writing and reading back
// -------------------------------------------------------------------

TEST_F(SectionOptionsTest, EveryLineRoundTrips)
{
    struct TCase
    {
        TNbx4SectionOptionItemType Type;
        // Changes an item that already holds the defaults of its type, so a case sets just what
        // differs. The other numbers in Expected pin down the defaults.
        std::function<void(TItem &)> Set;
        QString Expected;
    };
    const TCase Cases[] = {
        {soitDigit,
            [](TItem &I) {
                I.Param_Digit.Face = dfFace2;
                I.Param_Digit.Height = 3.5f;
                I.Param_Digit.WHRatio = 0.75f;
            },
            "Digit = 2, 3.50, 0.75"},
        {soitPaper, [](TItem &I) { I.Param_Paper.Initialize(250, 353, 20, 20, 20, 20); }, "Paper = 250, 353"},
        {soitPaper, [](TItem &I) { I.Param_Paper.Initialize(250, 353, 10, 15, 20, 25); },
            "Paper = 250, 353, 10, 15, 20, 25"},
        {soitPaper, [](TItem &I) { I.Param_Paper.MarginBottom = 25; }, "Paper = 210, 297, 20, 20, 20, 25"},
        {soitHorzSpacing_AW, [](TItem &) {},
            "HorzSpacing_AW = 16th, 1.300, 0.600, False, "
            "1.300,1.970,2.513,2.987,3.809,4.527,5.774,6.861"},
        {soitHorzSpacing_AW,
            [](TItem &I) {
                // Each value here differs from its default, so a swapped or dropped position
                // shows. The table is written whether or not it is in use: the neighbouring cases
                // say False and still list eight numbers.
                auto &P = I.Param_HorzSpacing_AW;
                P.RefDuration = sd8th;
                P.RefAWCoef = 1.5f;
                P.PowerFactor = 0.7f;
                P.bUseAWCoefTable = true;
                P.AWCoefTable = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f};
            },
            "HorzSpacing_AW = 8th, 1.500, 0.700, True, "
            "1.100,1.200,1.300,1.400,1.500,1.600,1.700,1.800"},
        {soitHorzSpacing_AW, [](TItem &I) { I.Param_HorzSpacing_AW.RefDuration = sd4th; },
            "HorzSpacing_AW = 4th, 1.300, 0.600, False, "
            "1.300,1.970,2.513,2.987,3.809,4.527,5.774,6.861"},
        {soitHorzSpacing_Gap,
            [](TItem &I) {
                auto &P = I.Param_HorzSpacing_Gap;
                P.Note_Note = 0.1f;
                P.Note_Note_FullBeat = 1.2f;
                P.Note_Note_NonFullBeat_To4th = 0.8f;
                P.Note_Barline = 0.9f;
                P.Note_Other = 0.4f;
                P.bNoteBarlineGapIsFixed = false;
            },
            "HorzSpacing_Gap = 0.100, 1.200, 0.800, 0.900, 0.400, False"},
        {soitVertSpacing,
            [](TItem &I) {
                // Sets the first and last of four values; 0.30 and 0.20 are defaults. A negative
                // coefficient such as -1.00 is legal here, while HorzSpacing_Gap refuses -0.1.
                I.Param_VertSpacing.GapCoef_TitleBlock_Score = 1.5f;
                I.Param_VertSpacing.GapCoef_Lyric_Score = -1.0f;
            },
            "VertSpacing = 1.50, 0.30, 0.20, -1.00"},
        {soitFitFactor,
            [](TItem &I) {
                I.Param_FitFactor.MaxFactorForFitWidth = 2.5f;
                I.Param_FitFactor.bFitWidthForLastLine = false;
                I.Param_FitFactor.MaxFactorForFitHeight = 1.5f;
            },
            "FitFactor = 2.50, False, 1.50, True"},
        {soitArc, [](TItem &I) { I.Param_Arc.DefaultShape = assFlatFill; }, "Arc = 2"},
        {soitArc,
            [](TItem &I) {
                // An Arc line stops after the last value that differs from its default. The shape
                // alone gives one value, a changed maximum length gives three, and a changed
                // GapCoefY_Arcs gives five, because values are known by position.
                I.Param_Arc.DefaultShape = assEllipseStroke;
                I.Param_Arc.CaseForConvertToFlat = cfactfWrapOrOverLength;
                I.Param_Arc.MaxLengthForConvertToFlat = 25.5f;
            },
            "Arc = 1, 3, 25.5"},
        {soitArc, [](TItem &I) { I.Param_Arc.GapCoefY_Arcs = 0.1f; }, "Arc = 0, 4, 20.0, 0.40, 0.10"},
        {soitAccomp,
            [](TItem &I) {
                I.Param_Accomp.NoteSubStyle = nssSmallSize;
                I.Param_Accomp.bAccompMarkerBreakUnderline = true;
            },
            "Accomp = SubStyleSmallSize, True"},
        {soitChord,
            [](TItem &I) {
                auto &P = I.Param_Chord;
                P.NoteSubStyle = nssItalicZip;
                P.SetChordRightDurationStyle(crdsAllCommon_AllBottom);
                P.NoteSpacing.bGapMode = true;
                P.NoteSpacing.SpacingCoef_GapMode = 0.5f;
                P.NoteSpacing.SpacingCoef_NonGapMode = 1.8f;
                P.bEnableSamePitch = true;
            },
            "Chord = SubStyleItalicZip, False, 1.00, True, 0.50, 1.80, True"},
        {soitDrumPitchChar,
            [](TItem &I) {
                auto &P = I.Param_DrumPitchChar;
                P.ExternalFont_OffsetCoef = TGPPointF {0.1f, -0.2f};
                P.CoreFont_OffsetCoef = TGPPointF {0.3f, 0.0f};
                P.CoreFont_Scale = 1.5f;
            },
            "DrumChar = 0.10, -0.20, 0.30, 0.00, 1.50"},
        {soitLyric,
            [](TItem &I) {
                auto &P = I.Param_Lyric;
                P.bCompressBiaoDian = false;
                // Gaps are written with one decimal, so a finer setting would not survive the
                // round trip.
                P.GapBetweenLyrics = 0.5f;
                P.GapBetweenEnglishLyrics = -1.0f;
                P.CompressType = lctCompressY;
            },
            "Lyric = False, 0.5, -1.0, 2"},
        {soitSpecialMeter, [](TItem &I) { I.Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false; },
            "SpecialMeter = False"},
    };
    for (const TCase &C : Cases) {
        SCOPED_TRACE(C.Expected.toStdString());
        // Parsing a case applies it, so without this reset the options would still hold the
        // previous one. Paper, for example, comes up three times, and a value the reader failed to
        // store could pass on what was left behind.
        Nbx4Globals_Reset();
        TItem Written;
        Written.Initialize(C.Type);
        C.Set(Written);
        ASSERT_EQ(Written.ToABCText(), C.Expected);

        TItem Read;
        ASSERT_TRUE(Parse(C.Expected, Read));
        EXPECT_EQ(Read.ItemType, C.Type);
        // Writing the parsed item again compares the values of the group in one go, to the
        // decimals the line carries. The next check goes through the document options and catches
        // a value that was parsed but not stored there.
        EXPECT_EQ(Read.ToABCText(), C.Expected);
        EXPECT_EQ(GroupText(C.Type), C.Expected); // applied to the document options
    }
}

// These two groups give an empty string at their defaults, while HorzSpacing_AW writes a full line
// even then. Initialising the same item again switches its group.
TEST_F(SectionOptionsTest, DefaultPaperAndArcWriteNoLine)
{
    TItem Item;
    Item.Initialize_Paper();
    EXPECT_EQ(Item.ToABCText(), QString());
    Item.Initialize_Arc();
    EXPECT_EQ(Item.ToABCText(), QString());
    Item.Param_Arc.GapCoefY_Arcs = 0.205f; // within 0.01 of its default
    EXPECT_EQ(Item.ToABCText(), QString());
}

// ---- Refused lines
// ------------------------------------------------------------------------------

TEST_F(SectionOptionsTest, InvalidValuesLeaveTheOptionsUntouched)
{
    // Every group first holds something other than its defaults, so a reset would
    // show.
    const QStringList Primers = {
        "Digit = 1, 4.00, 0.70",
        "Paper = 250, 353, 10, 15, 20, 25",
        "HorzSpacing_AW = 8th, 1.500, 0.700, True, "
        "1.1,1.2,1.3,1.4,1.5,1.6,1.7,1.8",
        "HorzSpacing_Gap = 0.1, 1.2, 0.8, 0.9, 0.4, False",
        "VertSpacing = 1.5, 0.4, 0.3, 1.0",
        "FitFactor = 2.5, False, 1.5, False",
        "Arc = 1, 3, 25.5, 0.5, 0.1",
        "Accomp = SubStyleSmallSize, True",
        "Chord = SubStyleNormal, False, 2.0, True, 0.5, 1.8, True",
        "DrumChar = 0.1, -0.2, 0.3, 0.1, 1.5",
        "Lyric = False, 0.5, -1.0, 2",
        "SpecialMeter = False",
    };
    struct TCase
    {
        const char *Line;
        // True means the line is recognised although its values are refused. False means it is no
        // option line at all, for instance because the name is unknown, or the "=" or the value is
        // missing.
        bool bIsOptionLine;
    };
    // Some paper rows sit exactly on the limit: margins of 110 + 100 use up the width of 210, and
    // 150 + 147 use up the height of 297. Of the FitFactor rows, the one with two values has too
    // few to be an option line; the one with four is an option line with a bad Boolean.
    const TCase Cases[] = {
        {"Digit = 11", true},
        {"Digit = -1", true},
        {"Digit = x, 3", true},
        {"Digit = 1, 0", true}, // a digit without height
        {"Digit = 1, 3, 0", true}, // a digit without width
        {"Digit = 1, -2", true},
        {"Paper = 5, 300", true},
        {"Paper = 210, 10", true},
        {"Paper = 210, abc", true},
        {"Paper = 210, 297, -1", true},
        {"Paper = 30, 30", true}, // default margins leave no layout
        {"Paper = 210, 297, 110, 100", true}, // no layout width
        {"Paper = 210, 297, 20, 20, 150, 147", true},
        {"HorzSpacing_AW = 16th, 1.3, 0.6, True, 1.5, 0.9", true},
        {"HorzSpacing_AW = 16th, 0.9", true},
        {"HorzSpacing_AW = 16th, 5.5", true},
        {"HorzSpacing_AW = 16th, 1.3, 1.2", true},
        {"HorzSpacing_AW = 16th, 1.3, 0.6, maybe", true},
        {"HorzSpacing_Gap = -0.1", true},
        {"HorzSpacing_Gap = 1, 1, 1, 1, 1, yes", true},
        {"VertSpacing = 1, x", true},
        {"FitFactor = 2.5, yes, 2.0, True", true},
        {"FitFactor = 2.5, True", false},
        {"Arc = 4", true},
        {"Arc = 1, 5", true},
        {"Arc = 1, 2, 0.5", true},
        {"Arc = 1, 2, 20, -0.1", true},
        {"Accomp = SubStyleBig", true},
        {"Accomp = SubStyleNormalX", true},
        {"Chord = SubStyleZip, True, x", true},
        {"DrumChar = 1, 2, 3, 4", true},
        {"Lyric = True, 0", true},
        {"Lyric = True, 0, 1.0, x", true},
        {"Lyric = yes, 0, 1", true},
        {"SpecialMeter = maybe", true},
        {"SpecialMeter = , True", true},
        {"Papers = 210", false},
        {"Pap = 210", false},
        {"Paper 210", false},
        {"= 210", false},
        {"Paper =", false},
        {"Paper2 = 250", false},
    };
    for (const QString &Line : Primers) ASSERT_TRUE(Apply(Line)) << Line.toStdString();
    // One snapshot serves the whole list because no row may change anything. It covers all groups,
    // so a value landing in the wrong group is found too. After a leak the later rows fail as
    // well, so look at the first failure.
    const QString Before = AllGroupsText();
    for (const TCase &C : Cases) {
        EXPECT_EQ(Apply(QString::fromUtf8(C.Line)), C.bIsOptionLine) << C.Line;
        EXPECT_EQ(AllGroupsText(), Before) << C.Line;
    }
}

// ---- Reading details
// ----------------------------------------------------------------------------

TEST_F(SectionOptionsTest, MissingValuesTakeTheirDefaults)
{
    ASSERT_TRUE(Apply("Paper = 250, 353, 10, 15, 20, 25"));
    // Names the width alone, so height and margins come from the defaults and not from the line
    // before: the height goes from 353 back to 297.
    ASSERT_TRUE(Apply("Paper = 250"));
    const auto &P = Options().Param_Paper;
    EXPECT_FLOAT_EQ(P.Width, 250);
    EXPECT_FLOAT_EQ(P.Height, 297);
    EXPECT_TRUE(P.IsDefault_AfterHeight());

    // An unknown duration does not refuse the line: "8TH" falls back to 16th while 1.2 is still
    // taken.
    ASSERT_TRUE(Apply("HorzSpacing_AW = 8TH, 1.2")); // the duration is compared with its case
    EXPECT_EQ(Options().Param_HorzSpacing_AW.RefDuration, sd16th);
    EXPECT_FLOAT_EQ(Options().Param_HorzSpacing_AW.RefAWCoef, 1.2f);

    // Gives two of the eight table entries; the defaults fill in from index 2 on.
    ASSERT_TRUE(Apply("HorzSpacing_AW = 4th, 1.3, 0.6, true, 1.5, 1.5"));
    const auto &AW = Options().Param_HorzSpacing_AW;
    EXPECT_FLOAT_EQ(AW.AWCoefTable[1], 1.5f);
    EXPECT_NEAR(AW.AWCoefTable[2], TrecNbx4DocOptionsParam_HorzSpacing_AWCoef().AWCoefTable[2], 1e-5f);
}

TEST_F(SectionOptionsTest, KeywordsAndValueForms)
{
    // Option and sub style names ignore letter case, in contrast to the duration names, and 1 is
    // read as True.
    ASSERT_TRUE(Apply("paper = 200, 280"));
    EXPECT_FLOAT_EQ(Options().Param_Paper.Width, 200);
    ASSERT_TRUE(Apply("ACCOMP = subStyleGRACE, 1"));
    EXPECT_EQ(Options().Param_Accomp.NoteSubStyle, nssGrace);
    EXPECT_TRUE(Options().Param_Accomp.bAccompMarkerBreakUnderline);
    ASSERT_TRUE(Apply("Digit = 1, 3.5mm")); // text after a number is ignored
    EXPECT_FLOAT_EQ(Options().Param_MainDigit.Height, 3.5f);

    struct TCase
    {
        const char *Line;
        TNbx4LyricCompressType Expected;
    };
    // The first row stores lctCompressX, so the second can show that 7 becomes lctNormal and is
    // not merely skipped. Numbers outside the known types keep the line valid, while "x" in this
    // place refuses it.
    for (const TCase &C : {TCase {"Lyric = True, 0, 1.0, 1", lctCompressX},
             TCase {"Lyric = True, 0, 1.0, 7", lctNormal}, TCase {"Lyric = True, 0, 1.0, -2", lctNormal}}) {
        ASSERT_TRUE(Apply(QString::fromUtf8(C.Line)));
        EXPECT_EQ(Options().Param_Lyric.CompressType, C.Expected) << C.Line;
    }
}

TEST_F(SectionOptionsTest, DigitFacesAboveThreeShowTheLastFace)
{
    // 7 and 10 are accepted and become dfFace3, while 11 is among the refused lines.
    ASSERT_TRUE(Apply("Digit = 7, 3.5"));
    EXPECT_EQ(Options().Param_MainDigit.Face, dfFace3);
    EXPECT_FLOAT_EQ(Options().Param_MainDigit.Height, 3.5f);
    ASSERT_TRUE(Apply("Digit = 10"));
    EXPECT_EQ(Options().Param_MainDigit.Face, dfFace3);
}

TEST_F(SectionOptionsTest, LaterLinesOverrideAndExtraValuesAreIgnored)
{
    ASSERT_TRUE(Apply("Digit = 1, 4"));
    ASSERT_TRUE(Apply("Digit = 2, 3.2, 0.9, nonsense"));
    EXPECT_EQ(Options().Param_MainDigit.Face, dfFace2);
    EXPECT_FLOAT_EQ(Options().Param_MainDigit.WHRatio, 0.9f);
    // A height of 0 is refused, yet the line still counts as an option line, hence the true
    // result.
    ASSERT_TRUE(Apply("Digit = 0, 0"));
    EXPECT_EQ(Options().Param_MainDigit.Face,
        dfFace2); // the refused line keeps the earlier one

    ASSERT_TRUE(Apply("SpecialMeter = False, junk"));
    EXPECT_FALSE(Options().Param_SpecialMeter.bUCDVIs4thDotForMeter38);
}

TEST_F(SectionOptionsTest, ParseOnlyAppliesNothing)
{
    TItem Item;
    // The values go to the item alone. The document height is still its default of 3.0 afterwards,
    // not 5.
    ASSERT_TRUE(Parse("Digit = 2, 5", Item, true));
    EXPECT_EQ(Item.Param_Digit.Face, dfFace2);
    EXPECT_FLOAT_EQ(Item.Param_Digit.Height, 5.0f);
    EXPECT_FLOAT_EQ(Options().Param_MainDigit.Height, 3.0f);
}

TEST_F(SectionOptionsTest, TokensAndRanges)
{
    // The line stands inside a longer text; values after a refused one get no
    // token.
    const QString Text = "xx\r  Digit = 1 , 3.5, x , 0.8\r";
    TItem Item;
    int32_t EndPos = -1;
    // Create takes a start and a length: 3 and 27 cover the line from its leading blanks to the CR
    // at index 29.
    ASSERT_TRUE(ParseOptionItem(Text, TRkRange::Create(3, 27), Item, true, EndPos));
    EXPECT_EQ(Item.Header.aType, pitOption);
    EXPECT_EQ(Item.NameRange, TRkRange::Create(5, 5));
    ASSERT_EQ(Item.ValueRanges.size(), 4u);
    EXPECT_EQ(Item.ValueRanges[1], TRkRange::Create(17, 3));
    // Four values are split off, but the third, x at index 22, is refused. Tokens therefore stop
    // after the name at 5, the 1 at 13 and the 3.5 at 17.
    ASSERT_EQ(Item.Header.TokenItems.size(), 3u);
    EXPECT_EQ(Item.Header.TokenItems[0], TrecNbx4ABCTokenInfoItem::Create(ttOpionName, TRkRange::Create(5, 5)));
    EXPECT_EQ(Item.Header.TokenItems[1], TrecNbx4ABCTokenInfoItem::Create(ttOptionValue, TRkRange::Create(13, 1)));
    EXPECT_EQ(Item.Header.TokenItems[2], TrecNbx4ABCTokenInfoItem::Create(ttOptionValue, TRkRange::Create(17, 3)));
    // Create2 takes the first and the last index. The item ends at 19, the last character of 3.5,
    // and not at the end of the line; EndPos reports the same index.
    EXPECT_EQ(Item.Header.ABCTextRange, TRkRange::Create2(5, 19));
    EXPECT_EQ(EndPos, 19);

    // Item and EndPos still hold the earlier result, so this checks that a failed call clears
    // both.
    EXPECT_FALSE(ParseOptionItem(Text, TRkRange::Create(-1, 0), Item, true, EndPos));
    EXPECT_FALSE(Item.Header.IsValid());
    EXPECT_EQ(EndPos, -1);
}

TEST_F(SectionOptionsTest, SectionRecord)
{
    TrecNbx4ABCParseInfo_Section_Options Section;
    EXPECT_TRUE(Section.BufferIsEmpty());
    TItem Item;
    ASSERT_TRUE(Parse("Arc = 2", Item, true));
    Section.AddItem(Item);
    Section.ABCTextRange_SectionName = TRkRange::Create(0, 8);
    Section.ABCTextRange_All = TRkRange::Create(0, 20);
    Section.ABCTextRange_Line = TRkRange::Create(0, 3);
    EXPECT_EQ(Section.GetCount(), 1);
    Section.Clear();
    EXPECT_TRUE(Section.BufferIsEmpty());
    EXPECT_FALSE(Section.ABCTextRange_SectionName.IsValid());
    EXPECT_FALSE(Section.ABCTextRange_All.IsValid());
}

// ---- The section in a document ------------------------------------------------------------------

TEST_F(SectionOptionsTest, StructureBufferReadsAndAppliesTheLines)
{
    // Lines end with CR. Only lines of the .Options section are option items; a later line of an
    // item overrides an earlier one, and its missing values take their defaults.
    const QString Text = QStringLiteral(".Options\r"
                                        "Digit = 1, 4 // large digits\r"
                                        "/* no */ Paper = 250\r"
                                        "FitFactor = 2.5, True\r"
                                        "Digit = 2\r"
                                        "Tempo = 3\r"
                                        ".Fonts\r"
                                        "Digit = 3, 5\r");
    // Building the buffer reads the structure. Three lines become items: both Digit lines and the
    // Paper line, whose leading comment is skipped. Tempo is no known name, and the last Digit
    // line belongs to .Fonts.
    TNbx4ABCBuffer Buffer(Text);
    const auto &Section = Buffer.Section_Options;
    ASSERT_EQ(Section.GetCount(), 3);
    EXPECT_EQ(Section.Buffer[0].ItemType, soitDigit);
    EXPECT_EQ(Section.Buffer[1].ItemType, soitPaper);
    EXPECT_EQ(Buffer.LineTypeArray[1], altSectionOptions_Item);
    EXPECT_EQ(Buffer.LineTypeArray[3], altSectionOptions_Continue); // FitFactor needs four values
    EXPECT_EQ(Buffer.LineTypeArray[5], altSectionOptions_Continue);
    // "Digit = 2" has nine characters, so + 8 is its last one: the section range ends with the
    // last item and leaves out the Tempo line.
    EXPECT_EQ(Section.ABCTextRange_All.GetEndIndex(), Text.indexOf(QStringLiteral("Digit = 2")) + 8);

    EXPECT_FLOAT_EQ(Options().Param_Paper.Width, 210); // reading the structure applies nothing
    // Applies the items so that "Digit = 2" wins over "Digit = 1, 4". It names no height, which
    // therefore returns to 3.0 instead of staying at 4.
    Buffer.UpdateOptions();
    EXPECT_FLOAT_EQ(Options().Param_Paper.Width, 250);
    EXPECT_EQ(Options().Param_MainDigit.Face, dfFace2);
    EXPECT_FLOAT_EQ(Options().Param_MainDigit.Height, 3.0f);
    EXPECT_TRUE(Options().Param_FitFactor.bFitWidthForLastLine);
}

TEST_F(SectionOptionsTest, EmptyDocumentHasNoOptionLines)
{
    // The empty document has an options heading without items, so the name range is valid while
    // the buffer is empty.
    TNbx4ABCBuffer Buffer(TNbx4ABCBuffer::CreateEmptyDoc());
    EXPECT_TRUE(Buffer.Section_Options.BufferIsEmpty());
    EXPECT_TRUE(Buffer.Section_Options.ABCTextRange_SectionName.IsValid());
    Buffer.UpdateOptions();
    EXPECT_TRUE(Options().Param_Paper.IsDefault_All());
}

} // namespace

} // namespace SectionOptionsTest_cpp
