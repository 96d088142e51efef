// The records the symbols share: measure fullness and error types, line and system info, arc and
// volta info, layout bounds, voice-text info, path items and attach buffer items.

#include "Nbx4.Symbol.Common.AttachBuffer.h"
#include "Nbx4.Symbol.Common.InfoItems.h"
#include "Nbx4.Symbol.Common.OtherRecords.h"
#include "Nbx4TestGlobals.h"

#include "MyUtils.GDIPlus.Path.h"

#include <cmath>

namespace SymbolRecordsTest_cpp {

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the records are local to their test,
// while the document options behind Nbx4Globals() are shared state that LineInfoItem writes to.
class SymbolRecordsTest : public Nbx4GlobalsTest
{
};

// The first argument is the upper number of the meter and the second the lower, so the 6/8 row
// passes M(6, 8). Nothing is checked here, which lets the meter table also ask for M(0, 4) and
// M(3, 0).
TrecNbx4Meter M(int32_t AFenZi, int32_t AFenMu)
{
    return TrecNbx4Meter::Create(AFenZi, AFenMu);
}

// Takes left, top, width and height, not two corners: R(1, -3, 4, 1) spans X 1 to 5 and Y -3 to
// -2. Y grows downwards, so negative tops lie above the baseline.
TGPRectF R(float AX, float AY, float AW, float AH)
{
    return TGPRectF {AX, AY, AW, AH};
}

::testing::AssertionResult RectNear(const TGPRectF &AActual, const TGPRectF &AExpected)
{
    // Pairing each actual value with its expected one lets a single loop compare all four
    // components. The first pair that differs ends the check, and the message prints both
    // rectangles whole.
    const float Values[][2] = {{AActual.X, AExpected.X}, {AActual.Y, AExpected.Y}, {AActual.Width, AExpected.Width},
        {AActual.Height, AExpected.Height}};
    for (const auto &V : Values)
        if (std::fabs(V[0] - V[1]) > 1e-4f)
            return ::testing::AssertionFailure()
                << QString::asprintf("(%g, %g, %g, %g), expected (%g, %g, %g, %g)", AActual.X, AActual.Y, AActual.Width,
                       AActual.Height, AExpected.X, AExpected.Y, AExpected.Width, AExpected.Height)
                       .toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

// ---- Measures -------------------------------------------------------------------------------

TEST_F(SymbolRecordsTest, MeasureFullnessAndErrorType)
{
    struct Case
    {
        const char *Name;
        // Meter is the part's own meter and MeterSystem the one of the system. They differ in just
        // two rows, the other part's meter and the invalid meter, where the two fullness results
        // part ways.
        TrecNbx4Meter Meter, MeterSystem;
        // Holds more than one meter where parts disagree. With {3/4, 2/4} a sum of 2 earns
        // detMaybe inside the piece, while the same sum against {3/4} alone earns detError.
        std::vector<TrecNbx4Meter> MetersSystem;
        // Counted in quarter notes, whatever the lower number of the meter: 6/8 is full at 6 * 4 /
        // 8 = 3.0, the same sum as 3/4.
        float DVSum;
        // bFull judges the sum against the part's meter, bFullSystem against the system's. For 2.0
        // in a 2/4 part of a 3/4 system the first is true and the second false.
        bool bFull, bFullSystem;
        // Inside is the result for GetErrorType(false), FirstOrLast the one for
        // GetErrorType(true), which is the milder or equal of the two in each row.
        TNbx4DVErrorType Inside, FirstOrLast;
    };
    // A shortfall with a fraction of a beat, 2.5 in 3/4, is a big error, and one of a whole beat,
    // 2 in 3/4, a plain error; at the ends both soften to detMaybe. A sum of 0 counts as full for
    // a valid meter, and the 0/4 row accepts 2.5.
    const Case Cases[] = {
        {"full 3/4", M(3, 4), M(3, 4), {M(3, 4)}, 3.0f, true, true, detFine, detFine},
        {"full within 0.01", M(3, 4), M(3, 4), {M(3, 4)}, 3.005f, true, true, detFine, detFine},
        {"2.5 in 3/4", M(3, 4), M(3, 4), {M(3, 4)}, 2.5f, false, false, detBigError, detMaybe},
        {"2 in 3/4", M(3, 4), M(3, 4), {M(3, 4)}, 2.0f, false, false, detError, detMaybe},
        {"empty measure", M(3, 4), M(3, 4), {M(3, 4)}, 0.0f, true, true, detFine, detFine},
        {"free meter", M(0, 4), M(0, 4), {M(0, 4)}, 2.5f, true, true, detFine, detFine},
        {"6/8 full", M(6, 8), M(6, 8), {M(6, 8)}, 3.0f, true, true, detFine, detFine},
        // Another part's meter fits: doubtful inside the piece, fine at its ends.
        {"other part's meter", M(2, 4), M(3, 4), {M(3, 4), M(2, 4)}, 2.0f, true, false, detMaybe, detFine},
        // An invalid meter of the part is never full, even for an empty measure.
        {"invalid meter", M(3, 0), M(3, 4), {M(3, 4)}, 0.0f, false, true, detFine, detFine},
    };
    for (const Case &C : Cases) {
        // A new item for each row keeps a meter list or sum of the previous row from leaking into
        // the next.
        TrecNbx4MeasureInfoItem Item;
        Item.Meter = C.Meter;
        Item.Meter_System = C.MeterSystem;
        Item.Meters_System = C.MetersSystem;
        Item.DVSum = C.DVSum;
        EXPECT_EQ(Item.bDVSumIsFull(), C.bFull) << C.Name;
        // The error flag has to be the exact opposite of fullness, so the table needs no column
        // for it.
        EXPECT_EQ(Item.bWithDVError(), !C.bFull) << C.Name;
        EXPECT_EQ(Item.bDVSumIsFull_System(), C.bFullSystem) << C.Name;
        EXPECT_EQ(Item.bWithDVError_System(false), !C.bFullSystem) << C.Name;
        // With true, for a first or last measure, the system check reports no error in any row,
        // not even for 2.5 in 3/4. GetErrorType(true) can still answer detMaybe there.
        EXPECT_FALSE(Item.bWithDVError_System(true)) << C.Name;
        // In the invalid meter row this is detFine although the part's meter is never full: the
        // empty measure is full for the system's 3/4.
        EXPECT_EQ(Item.GetErrorType(false), C.Inside) << C.Name;
        EXPECT_EQ(Item.GetErrorType(true), C.FirstOrLast) << C.Name;
    }
}

// ---- Lines and systems ----------------------------------------------------------------------

TEST_F(SymbolRecordsTest, LineInfoItem)
{
    TrecNbx4LineInfoItem Line;
    // A stray value, so that reading 0 after SetToDefault shows a real reset and not just what the
    // constructor left.
    Line.BaselineY = 99.0f;
    Line.SetToDefault();
    EXPECT_FALSE(Line.BasicIndexRange.IsValid());
    EXPECT_FALSE(Line.MeasureIndexRange.IsValid());
    EXPECT_EQ(Line.BaselineY, 0.0f);
    // Unset indexes are -1, not 0, because 0 can be the index of a first buffer entry.
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit, -1);
    EXPECT_EQ(Line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound, -1);
    EXPECT_EQ(Line.ZoomFactor, 1.0f);
    EXPECT_TRUE(Line.IsEmpty());
    // Leaving out the return must cope with a range that was never set: the result stays invalid
    // rather than getting a negative count.
    EXPECT_FALSE(Line.GetBasicIndexRangeExcludeReturn().IsValid());

    // TRkRange::Create takes a start and a count, so this range covers the symbols 10 to 15.
    Line.BasicIndexRange = TRkRange::Create(10, 6);
    Line.MeasureIndexRange = TRkRange::Create(2, 0);
    EXPECT_TRUE(Line.IsEmpty()) << "a line without measures is empty";
    Line.MeasureIndexRange = TRkRange::Create(2, 3);
    EXPECT_FALSE(Line.IsEmpty());
    EXPECT_EQ(Line.GetBasicIndexRangeExcludeReturn(), TRkRange::Create(10, 6));
    // The return is the last symbol of the line's range, so leaving it out shortens the count and
    // keeps the start: 10 to 15 becomes 10 to 14.
    Line.bWithReturn = true;
    EXPECT_EQ(Line.GetBasicIndexRangeExcludeReturn(), TRkRange::Create(10, 5));

    // Barlines reach 1.6 digit heights above and 0.5 below the baseline by default.
    TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    const float H = Options.GetNormalStyleDigitSize().Height;
    // With a digit height of 0 the top and bottom of the barline would both equal the baseline,
    // and the checks below would pass for any coefficient.
    ASSERT_GT(H, 0.0f);
    Line.BaselineY = 50.0f;
    EXPECT_FLOAT_EQ(Line.GetBarlineTop(), 50.0f - 1.6f * H);
    EXPECT_FLOAT_EQ(Line.GetBarlineBottom(), 50.0f + 0.5f * H);
    // Options is a reference to the live document options and the line stores no barline height,
    // so the next call to GetBarlineTop already uses the new coefficient.
    Options.BarlineHeightCoef_Top = 2.0f;
    EXPECT_FLOAT_EQ(Line.GetBarlineTop(), 50.0f - 2.0f * H);

    // Top and bottom come from the layout box, not the black one: 40 and 40 + 15 = 55.
    Line.Bounds.Layout = R(0, 40, 100, 15);
    EXPECT_FLOAT_EQ(Line.GetBoundsTop(), 40.0f);
    EXPECT_FLOAT_EQ(Line.GetBoundsBottom(), 55.0f);

    // Verses stand one lyric line spacing (the lyric font's line and the document's extra gap) apart.
    Line.VertOffset_FirstLyricLine = 6.0f;
    // Verse 0 stands at the first line's offset alone; the spacing starts to count with verse 1.
    EXPECT_FLOAT_EQ(Line.GetLyricOffsetY(0), 6.0f);
    // The spacing is measured as a difference because it depends on the lyric font, so no fixed
    // number could be expected here.
    const float Spacing = Line.GetLyricOffsetY(1) - Line.GetLyricOffsetY(0);
    EXPECT_GT(Spacing, Options.GetLyricTextLineExtraSpacing()) << "the lyric font's own line counts";
    // The offset grows evenly with the verse index: verse 3 lies three spacings below verse 0.
    EXPECT_FLOAT_EQ(Line.GetLyricOffsetY(3), 6.0f + 3.0f * Spacing);
    // The gap coefficient is in digit heights, so raising it by 1 widens the spacing by exactly H.
    Options.Param_VertSpacing.GapCoef_Lyric_Lyric += 1.0f;
    EXPECT_FLOAT_EQ(Line.GetLyricOffsetY(1) - Line.GetLyricOffsetY(0), Spacing + H);
}

TEST_F(SymbolRecordsTest, SystemLineInfoItem)
{
    TrecNbx4SystemLineInfoItem System;
    EXPECT_EQ(System.GetPartsCount(), 0);
    EXPECT_FALSE(System.IsSinglePart());
    EXPECT_FALSE(System.IsMultiParts());
    // Without lines there is no first or last one, and -1 says so; callers must test for it before
    // using the result as an index.
    EXPECT_EQ(System.GetFirstNonEmptyLine(), -1);
    EXPECT_EQ(System.GetLastNonEmptyLine(), -1);
    // Before a measure has put its meter into MeasureMeterArray, 4/4 stands in, so the caller gets
    // a usable meter from an empty system.
    EXPECT_TRUE(System.GetMeterForLastMeasure().Equal(M(4, 4)));

    // Holds line indexes, and an entry's position is its part index. One entry means a single
    // part; with no entries the system is neither single nor multi-part.
    System.NonEmptyLineArray = {4};
    EXPECT_TRUE(System.IsSinglePart());
    System.NonEmptyLineArray = {4, 6, 7};
    // The last entry wins: 3/8, not the 2/4 before it.
    System.MeasureMeterArray = {M(2, 4), M(3, 8)};
    EXPECT_TRUE(System.IsMultiParts());
    EXPECT_EQ(System.GetFirstNonEmptyLine(), 4);
    EXPECT_EQ(System.GetLastNonEmptyLine(), 7);
    EXPECT_TRUE(System.GetMeterForLastMeasure().Equal(M(3, 8)));

    // Part p is looked up as entry p of {4, 6, 7}. The parts -1 and 3 fall just outside either end
    // and must give -1 instead of reading past the array.
    const std::pair<int32_t, int32_t> PartToLine[] = {{-1, -1}, {0, 4}, {1, 6}, {2, 7}, {3, -1}};
    for (const auto &[Part, Line] : PartToLine) EXPECT_EQ(System.GetLineIndex(Part), Line) << Part;
    const std::pair<int32_t, int32_t> LineToPart[] = {{4, 0}, {6, 1}, {7, 2}, {5, -1}, {-1, -1}};
    for (const auto &[Line, Part] : LineToPart) EXPECT_EQ(System.GetPartIndex(Line), Part) << Line;
}

// ---- Arcs and voltas ------------------------------------------------------------------------

TEST_F(SymbolRecordsTest, ArcAndVoltaInfoItems)
{
    TrecNbx4ArcInfoItem Arc;
    // These two indexes get values other than -1 so that the checks after SetToDefault can tell
    // whether they were kept.
    Arc.LineIndex_Start = 3;
    Arc.LineIndex_End = 4;
    Arc.bWrap = true;
    // A tuplet number makes WithTuplet true, so the reset is seen to reach into ABCInfo as well.
    Arc.ABCInfo.TupletNumber = 3;
    Arc.SetToDefault();
    EXPECT_FALSE(Arc.BasicIndexRange.IsValid());
    EXPECT_EQ(Arc.Depth_Start, -1);
    EXPECT_FALSE(Arc.bWrap);
    EXPECT_FALSE(Arc.WithTuplet());
    EXPECT_EQ(Arc.LineIndex_Start, 3) << "line indexes are left as they are";
    EXPECT_EQ(Arc.LineIndex_End, 4);
    // The arc has separate attach indexes for the whole and the wrapped form, and bWrap chooses
    // between them: 7 while it is false, 8 once it is true.
    Arc.AttachIndex_Full = 7;
    Arc.AttachIndex_Left = 8;
    EXPECT_EQ(Arc.GetAttachIndex(), 7);
    Arc.bWrap = true;
    EXPECT_EQ(Arc.GetAttachIndex(), 8);
    Arc.ABCInfo.TupletNumber = 3;
    EXPECT_TRUE(Arc.WithTuplet());
    EXPECT_FALSE(Arc.IsForceVertLocation());
    // A vertical offset coefficient other than the default is what forces the location; the sign
    // does not prevent it, as -0.5 shows.
    Arc.ABCInfo.VertOffsetCoef = -0.5f;
    EXPECT_TRUE(Arc.IsForceVertLocation());

    TrecNbx4FangZiInfoItem Volta;
    // This value must survive the reset below, unlike the text, the line end flag and the attach
    // indexes.
    Volta.ArcsTopAtLine_Full = -4.0f;
    Volta.Text_ABC = QStringLiteral("1.");
    Volta.bFangZiEndIsAtLineEnd = true;
    Volta.SetToDefault();
    EXPECT_TRUE(Volta.Text_ABC.isEmpty());
    EXPECT_FALSE(Volta.bFangZiEndIsAtLineEnd);
    EXPECT_FALSE(Volta.BasicIndexRange_Right.IsValid());
    EXPECT_EQ(Volta.ArcsTopAtLine_Full, -4.0f) << "the arc tops are left as they are";
    EXPECT_EQ(Volta.GetAttachIndex(), -1);
    Volta.AttachIndex_Full = 2;
    Volta.AttachIndex_Left = 5;
    EXPECT_EQ(Volta.GetAttachIndex(), 2);
    // The same switch as for arcs: wrapping moves the answer from the full index 2 to the left
    // index 5.
    Volta.bWrap = true;
    EXPECT_EQ(Volta.GetAttachIndex(), 5);
}

// ---- What the voice text says ---------------------------------------------------------------

TEST_F(SymbolRecordsTest, VoiceTextInfo)
{
    TrecNbx4ABCAttachmentsInfoWithinSectionVoice Info;
    TrecNbx4ABCArcStartingsInfoItem Outer, Inner;
    // The outer arc has depth 1 but stands at position 0 of ArcStartings, so a lookup that used
    // the depth as a position would find the wrong arc.
    Outer.Depth = 1;
    Outer.ABCInfo.TupletNumber = 3;
    Inner.Depth = 0;
    Inner.ABCInfo.VertOffsetCoef = 0.5f;
    Info.ArcInfo.ArcStartings = {Outer, Inner};
    Info.ArcInfo.ArcEndings = 2;
    Info.FangZiInfo.Initialize(true, QStringLiteral("1."));
    TrecNbx4ArticulationInfoItem A1, A2;
    // Each articulation also carries a range. GetArticulationArray leaves the ranges out and
    // returns the kinds in the order of the items.
    A1.Initialize(mfsaYanYin, TRkRange::Create(0, 3));
    A2.Initialize(mfsaDunYin, TRkRange::Create(4, 2));
    Info.Articulations = {A1, A2};

    // One variable serves all three lookups. The failed one for depth 2 has to overwrite it,
    // otherwise the 0.5 offset found for depth 0 would still be there when the text is made.
    TrecNbx4ArcABCInfo Found;
    ASSERT_TRUE(Info.ArcInfo.GetArcABCInfoFromDepth(1, Found));
    EXPECT_EQ(Found.TupletNumber, 3);
    ASSERT_TRUE(Info.ArcInfo.GetArcABCInfoFromDepth(0, Found));
    EXPECT_EQ(Found.VertOffsetCoef, 0.5f);
    EXPECT_FALSE(Info.ArcInfo.GetArcABCInfoFromDepth(2, Found));
    EXPECT_EQ(Found.ToABCText_ArcStarting(), "(") << "the default options when no start has the depth";
    EXPECT_EQ(Info.GetArticulationArray(), (TNbx4ArticulationArray {mfsaYanYin, mfsaDunYin}));

    Info.SetToDefault();
    EXPECT_TRUE(Info.ArcInfo.ArcStartings.empty());
    EXPECT_EQ(Info.ArcInfo.ArcEndings, 0);
    EXPECT_FALSE(Info.FangZiInfo.bWithFangZi);
    EXPECT_TRUE(Info.FangZiInfo.FangeZiText.isEmpty());
    EXPECT_TRUE(Info.GetArticulationArray().empty());
}

// ---- Layout results -------------------------------------------------------------------------

TEST_F(SymbolRecordsTest, BoundsUnion)
{
    struct Case
    {
        const char *Name;
        TGPRectF Own, Other;
        // bNoHorz keeps the own X and width, bNoVert the own Y and height; both flags false give
        // the plain union.
        bool bNoHorz, bNoVert;
        TGPRectF Expected;
    };
    // In the first row X 0..2 and 1..5 join to 0..5, and Y 0..2 and -3..-2 to -3..2. A width of 0
    // is enough to be empty, even with height 3. The last row has no own X to keep, so the other
    // shrinks to a width of 0.01 about its centre 1 + 4 / 2 = 3, which puts the left edge at
    // 2.995.
    const Case Cases[] = {
        {"both ways", R(0, 0, 2, 2), R(1, -3, 4, 1), false, false, R(0, -3, 5, 5)},
        {"vertically only", R(0, 0, 2, 2), R(1, -3, 4, 1), true, false, R(0, -3, 2, 5)},
        {"horizontally only", R(0, 0, 2, 2), R(1, -3, 4, 1), false, true, R(0, 0, 5, 2)},
        {"an empty other changes nothing", R(0, 0, 2, 2), R(5, 5, 0, 3), false, false, R(0, 0, 2, 2)},
        {"an empty own takes the other", R(0, 0, 0, 0), R(1, -3, 4, 1), false, false, R(1, -3, 4, 1)},
        {"... collapsed to its centre", R(0, 0, 0, 0), R(1, -3, 4, 1), true, false, R(2.995f, -3, 0.01f, 1)},
    };
    for (const Case &C : Cases) {
        TrecNbx4CalcInfo_BoundsInfo Own, Other;
        // Both boxes get the same input, so one expected rectangle serves to show that MyUnion
        // treats them alike.
        Own.Black = Own.Layout = C.Own;
        Other.Black = Other.Layout = C.Other;
        Own.MyUnion(Other, C.bNoHorz, C.bNoVert);
        SCOPED_TRACE(C.Name);
        EXPECT_TRUE(RectNear(Own.Black, C.Expected));
        EXPECT_TRUE(RectNear(Own.Layout, C.Expected));
    }

    TrecNbx4CalcInfo_BoundsInfo B;
    // Here the two boxes differ, so mixing them up would show. The moves add up to (2, 2), which
    // takes the corner (0, 0) to (2, 2) and (-1, -1) to (1, 1); the sizes stay.
    B.Black = R(0, 0, 1, 1);
    B.Layout = R(-1, -1, 3, 3);
    B.MyOffset(TGPPointF {2, 3});
    B.MyOffsetY(-1);
    EXPECT_TRUE(RectNear(B.Black, R(2, 2, 1, 1)));
    EXPECT_TRUE(RectNear(B.Layout, R(1, 1, 3, 3)));
}

TEST_F(SymbolRecordsTest, TotalBoundsTakeInAttachedSymbols)
{
    TrecNbx4SymbolCalcInfo Info;
    // The symbol itself covers X -1..1 and Y -4..0. The articulations reach up to -6, the arcs up
    // to -8 and right to 6, and the lyrics left to -3 and down to 5.
    Info.Bounds_Self.Black = Info.Bounds_Self.Layout = R(-1, -4, 2, 4);
    Info.AttachmentsInfo.Articulations.Bounds.Layout = R(-0.5f, -6, 1, 1);
    Info.AttachmentsInfo.Arcs.Bounds.Layout = R(0, -8, 6, 1.5f);
    Info.AttachmentsInfo.Lyrics.Bounds.Layout = R(-3, 2, 6, 3);

    // The union runs from X -1 to 6 and Y -8 to 5, so it is 7 wide and 13 high; the lyric's left
    // edge at -3 is left out.
    Info.Update_Bounds_Total(false, false);
    EXPECT_TRUE(RectNear(Info.Bounds_Total.Layout, R(-1, -8, 7, 13))) << "a lyric that takes no room only adds height";
    EXPECT_FLOAT_EQ(Info.GetArticulationsTop(), -6.0f);
    EXPECT_FLOAT_EQ(Info.GetArcsTop(), -8.0f);

    // With true as the first argument the lyric takes room sideways too: the left edge moves to -3
    // and the width to 9.
    Info.Update_Bounds_Total(true, false);
    EXPECT_TRUE(RectNear(Info.Bounds_Total.Layout, R(-3, -8, 9, 13)));

    // The extras are added to the whole union, not to the lyric box: the right edge goes from 6 to
    // 6.5 although the lyric ends at 3. On the left -3 becomes -4, so the width is 10.5.
    Info.ExtraBoundsForLyric_Left = 1.0f;
    Info.ExtraBoundsForLyric_Right = 0.5f;
    Info.Update_Bounds_Total(true, false);
    EXPECT_TRUE(RectNear(Info.Bounds_Total.Layout, R(-4, -8, 10.5f, 13)));
    EXPECT_TRUE(RectNear(Info.Bounds_Self.Layout, R(-1, -4, 2, 4))) << "the symbol's own bounds stay";

    // A Return counts 0.8 digit heights above its baseline, whatever its own height.
    TrecNbx4SymbolCalcInfo Return;
    // This box reaches from Y -30 to 20. Just the layout box is replaced by the fixed height; the
    // black box keeps these numbers.
    Return.Bounds_Self.Black = Return.Bounds_Self.Layout = R(0, -30, 1.5f, 50);
    Return.Update_Bounds_Total(false, true);
    const float H = Nbx4Globals().DocOptions.GetNormalStyleDigitSize().Height;
    EXPECT_TRUE(RectNear(Return.Bounds_Total.Layout, R(0, -0.8f * H, 1.5f, 0.8f * H)));
    EXPECT_TRUE(RectNear(Return.Bounds_Total.Black, R(0, -30, 1.5f, 50)));
}

TEST_F(SymbolRecordsTest, CalcInfoDefaultsAndIndexes)
{
    TrecNbx4SymbolCalcInfo Info;
    // Each field set from here on differs from its default, so the checks after SetToDefault
    // separate what is reset from the buffer index and key, which are kept.
    Info.SymbolBufferIndex.InitializeToAttach(5);
    Info.Key = 2;
    Info.MidiNotes = {60, 64};
    Info.Arc.PassTypes.Add(aptStart);
    Info.DV.DV = 1.5f;
    Info.InfoWhenAsAttachSymbol.SourceIndex = 3;
    Info.AttachmentsInfo.Lyrics.AddAttachIndexToArray(9);
    Info.ExtraBoundsForLyric_Left = 2.0f;
    Info.bIsLyricVerseStart = true;
    Info.SymbolABCTextInfo.InitializeForLyrics(1, 4);
    Info.SetToDefault();
    EXPECT_TRUE(Info.SymbolBufferIndex.IsAttach()) << "kept";
    EXPECT_EQ(Info.Key, 2) << "kept";
    EXPECT_TRUE(Info.MidiNotes.empty());
    EXPECT_TRUE(Info.Arc.PassTypes.IsEmpty());
    EXPECT_EQ(Info.DV.DV, 0.0f);
    EXPECT_EQ(Info.InfoWhenAsAttachSymbol.SourceIndex, -1);
    EXPECT_TRUE(Info.AttachmentsInfo.GetAllAttachIndexArray().empty());
    EXPECT_EQ(Info.ExtraBoundsForLyric_Left, 0.0f);
    EXPECT_FALSE(Info.bIsLyricVerseStart);
    EXPECT_EQ(Info.SymbolABCTextInfo.aType, spwabtNone);

    TrecNbx4CalcInfo_AttachmentsInfo Groups;
    // The groups are filled out of order, yet the result must list lyrics, articulations, arcs,
    // FangZis and then attachments. A group with two entries, 20 and 21, keeps them together.
    Groups.Attachments.AddAttachIndexToArray(50);
    Groups.Lyrics.AddAttachIndexToArray(10);
    Groups.Arcs.AddAttachIndexToArray(30);
    Groups.Articulations.AddAttachIndexToArray(20);
    Groups.Articulations.AddAttachIndexToArray(21);
    Groups.FangZis.AddAttachIndexToArray(40);
    EXPECT_EQ(Groups.GetAllAttachIndexArray(), (TNbx4IntegerArray {10, 20, 21, 30, 40, 50}));

    // One record is reused for all four sections: each Initialize call changes aType, and the
    // index is then read through the accessor that belongs to that type.
    TrecNbx4CalcInfo_SymboABCTextInfo Text;
    Text.InitializeForLyrics(3, 7);
    EXPECT_EQ(Text.aType, spwabtSectionLyrics);
    EXPECT_EQ(Text.SectionLyrics_VerseBufferIndex(), 3);
    EXPECT_EQ(Text.SectionLyrics_VerseBufferPos, 7);
    Text.InitializeForAttachments(12);
    EXPECT_TRUE(Text.IsAttachments());
    EXPECT_EQ(Text.SectionAttachments_BufferIndex(), 12);
    Text.InitializeForPage(2);
    EXPECT_EQ(Text.aType, spwabtSectionPage);
    EXPECT_EQ(Text.SectionPage_BufferIndex(), 2);
    Text.InitializeForVoice(8);
    EXPECT_EQ(Text.aType, spwabtSectionVoice);
    EXPECT_EQ(Text.SectionVoice_BufferIndex(), 8);

    TrecNbx4CalcInfo_WhenAsAttachSymbol Span;
    // Both ends belong to the range, so 4 and 9 give a count of 9 - 4 + 1 = 6.
    Span.SourceIndex = 4;
    Span.SourceIndex2 = 9;
    EXPECT_EQ(Span.GetBasicIndexRange(), TRkRange::Create(4, 6));
}

// ---- Path items -----------------------------------------------------------------------------

TEST_F(SymbolRecordsTest, PathItems)
{
    const TGPGraphicsPath Box = TRkGDIPlusPath::CreateRect(R(0, 0, 2, 1));
    const TGPGraphicsPath Empty;

    // The call passes just a pen width; the dash of 1.2 and the gap of 0.9 are the standard
    // pattern.
    TNbx4SymbolPathItems Items = SymbolPathes_FromDashedStrokePath(Box, 0.2f);
    ASSERT_EQ(Items.size(), 1u);
    EXPECT_TRUE(Items[0].IsDashed());
    EXPECT_EQ(Items[0].DashPatternLength_Solid, 1.2f);
    EXPECT_EQ(Items[0].DashPatternLength_Gap, 0.9f);

    Items = SymbolPathes_FromSolidStrokePath(Box, 0.3f);
    EXPECT_TRUE(Items[0].IsStroke());
    EXPECT_FALSE(Items[0].IsDashed());
    EXPECT_EQ(Items[0].PenWidth, 0.3f);
    // A solid stroke leaves the pattern at 0, and that is how it differs from a dashed one.
    EXPECT_EQ(Items[0].DashPatternLength_Solid, 0.0f);

    Items = SymbolPathes_FromFillPath(Box);
    EXPECT_FALSE(Items[0].IsStroke());
    SymbolPathes_AddFillPath(Items, Empty);
    SymbolPathes_AddSolidStrokePath(Items, Empty, 0.2f);
    EXPECT_EQ(Items.size(), 1u) << "empty paths add no item";
    SymbolPathes_AddSolidStrokePath(Items, TRkGDIPlusPath::CreateRect(R(5, 5, 1, 1)), 0.2f);
    ASSERT_EQ(Items.size(), 2u);

    // This matrix only moves, by 10 and 20. The boxes at (0, 0) and (5, 5) then reach together
    // from (10, 20) to (16, 26), hence 6 by 6 for the single path.
    SymbolPathes_Transform(Items, TGPMatrix(1, 0, 0, 1, 10, 20));
    EXPECT_TRUE(RectNear(Items[0].APath.GetBounds(), R(10, 20, 2, 1)));
    EXPECT_TRUE(RectNear(SymbolPathes_ToSinglePath(Items).GetBounds(), R(10, 20, 6, 6)));
    EXPECT_TRUE(RectNear(Box.GetBounds(), R(0, 0, 2, 1))) << "the item's path is its own copy";
}

// ---- Attach buffer and small records --------------------------------------------------------

TEST_F(SymbolRecordsTest, AttachBufferItemAndSmallRecords)
{
    TrecNbx4AttachBufferItem Item;
    // Set beforehand to show that Initialize also clears the offset and does not just store the
    // index.
    Item.AttachOffset = TGPPointF {1, 2};
    Item.Initialize(4);
    EXPECT_EQ(Item.SourceIndex, 4);
    EXPECT_EQ(Item.SourceIndex2, -1);
    EXPECT_EQ(Item.AttachOffset.Y, 0.0f);
    EXPECT_EQ(Item.GetSymbolType(), sbstNone);
    // The left and right forms take the same pair in the same order; the right one swaps it, so
    // that SourceIndex is the end the item belongs to, 9 instead of 4.
    Item.Initialize2_Left(4, 9);
    EXPECT_EQ(Item.SourceIndex, 4);
    EXPECT_EQ(Item.SourceIndex2, 9);
    Item.Initialize2_Right(4, 9);
    EXPECT_EQ(Item.SourceIndex, 9);
    EXPECT_EQ(Item.SourceIndex2, 4);

    TrecNbx4SymbolResizeInfo Resize;
    // A new record already has a direction, so IsToRight alone does not tell that a resize was set
    // up; IsValid must be asked as well.
    EXPECT_TRUE(Resize.IsToRight());
    EXPECT_FALSE(Resize.IsValid());
    // A negative amount is valid, here -2 towards the top.
    Resize.Initialize(srtToTop, -2.0f);
    EXPECT_TRUE(Resize.IsToTop());
    EXPECT_TRUE(Resize.IsValid());

    TrecNbx4BarNumberStyle Style;
    Style.FrameType = 9;
    Style.SetToDefault();
    EXPECT_EQ(Style.PosYCoef, -2.0f);
    EXPECT_EQ(Style.FrameType, 1);
    EXPECT_EQ(Style.DigitCount, 2);
    TrecNbx4CoreFontAttachmentsSymbolInfoItem Often;
    Often.ShortName = QStringLiteral("x");
    Often.OffsetCoef = TGPPointF {1, 2};
    Often.Transform.Sx = 2.0f;
    Often.SetToDefault();
    EXPECT_TRUE(Often.ShortName.isEmpty());
    EXPECT_EQ(Often.OffsetCoef.Y, 0.0f);
    EXPECT_TRUE(Often.Transform.IsDefault());
    // The default is not an empty set: up and down are taken, left is not.
    EXPECT_TRUE(Often.Ocupy.Include(atotUp));
    EXPECT_TRUE(Often.Ocupy.Include(atotDown));
    EXPECT_FALSE(Often.Ocupy.Include(atotLeft));

    TrecNbx4BarNumberMode Mode;
    EXPECT_EQ(Mode.EveryCount, 5);
    EXPECT_EQ(Mode.Start, 1);
    // The cast pins the enumerator's number, so adding or moving enumerators ahead of it makes
    // this check fail.
    EXPECT_EQ(int(gltRepeatNoCount), 16);
}

} // namespace SymbolRecordsTest_cpp
