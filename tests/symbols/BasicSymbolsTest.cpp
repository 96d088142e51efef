// Barline, meter, accompaniment-marker and Return symbols: their bounds and elements by sign and
// option, read from the voice text through the symbol creators.

#include "SymbolKindTestSupport.h"

#include "Nbx4.Basic.MusicFont.h"

namespace BasicSymbolsTest_cpp {

namespace {

// Checks the geometry and options of these symbols in two ways. Most tests turn voice text into a
// symbol with Create and compare its bounds, its element count and the box of its ink. The others
// fill a record by hand and call the path or bounds functions directly, then probe single points
// of the path. Expected numbers are worked out from the digit size, with Y growing downwards from
// the baseline. Tests that change the digit face or the small-size scale call UpdatePureNoteStyles
// before creating the symbol, so that the styles it draws with are current.
class BasicSymbolsTest : public SymbolKindTest
{
};

// ---- Barlines -------------------------------------------------------------------------------------

// With the digit 2.4 x 4 mm: thin line 0.24, thick 0.72, gap 0.36, dots 0.72 across with centres
// 1.2 left of the thin line and 2.6 apart; the line runs from 6.4 above the baseline to 2 below it.
TEST_F(BasicSymbolsTest, EveryBarlineSignHasTheBoundsOfItsFigure)
{
    // Bounds are left, top, width and height, with X 0 on the centre of the sign's first line,
    // dots not counted. For the end repeat the dots start at -1.2 - 0.36 = -1.56, and the thick
    // line runs from 0.12 + 0.36 = 0.48 to 1.2, which gives the width 2.76.
    struct Case
    {
        QString Text;
        TNbx4BarlineStyle Style;
        TGPRectF Bounds;
        // False for a sign that takes up room but draws nothing.
        bool bInk;
    };
    const Case Cases[] = {
        {u"|"_qs, blsNormal, {-0.12f, -6.4f, 0.24f, 8.4f}, true},
        {u"|:"_qs, blsRepeatStart, {-0.36f, -6.4f, 2.76f, 8.4f}, true},
        {u":|"_qs, blsRepeatEnd, {-1.56f, -6.4f, 2.76f, 8.4f}, true},
        {u"|]"_qs, blsFinal, {-0.12f, -6.4f, 1.32f, 8.4f}, true},
        {u"||"_qs, blsDouble, {-0.12f, -6.4f, 0.84f, 8.4f}, true},
        {u"::"_qs, blsDashed, {-0.12f, -6.4f, 0.24f, 8.4f}, true},
        {u":|:"_qs, blsRepeatBoth, {-1.56f, -6.4f, 4.8f, 8.4f}, true},
        {u"[|]"_qs, blsInvisible, {-0.12f, -6.4f, 0.24f, 8.4f}, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const auto Symbol = Create(C.Text);
        ASSERT_TRUE(Symbol);
        // The static_cast below checks nothing at run time, so the kind has to be established
        // first; a failed ASSERT leaves the test before the cast.
        ASSERT_TRUE(Symbol->IsBarline());
        auto &Barline = static_cast<TNbx4SymbolBarline &>(*Symbol);
        EXPECT_EQ(Barline.Style(), C.Style);
        ExpectRectNear(Symbol->Bounds(), C.Bounds, cTol);
        // One fill element: the lines and dots drawn exactly in the bounds, or nothing.
        ASSERT_EQ(Symbol->ElementsCount(), 1);
        EXPECT_EQ(NonEmptyElementCount(*Symbol), C.bInk ? 1 : 0);
        // The invisible barline keeps the bounds of a thin line, so layout still has a box to work
        // with, while its ink box must be exactly empty.
        if (C.bInk)
            ExpectRectNear(Symbol->BlackBox(), C.Bounds, cTol);
        else
            ExpectRectNear(Symbol->BlackBox(), TGPRectF {}, 0.0f);
    }
}

// Bounds alone would not notice a thick and a thin line that changed places, so points inside the
// figure are tested for ink.
TEST_F(BasicSymbolsTest, RepeatSignsPlaceThickLinesAndDotsAsDrawn)
{
    TrecNbx4SymbolBarline Rec;
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    // The start repeat has its thick line centred on X 0 and the dots right of the thin line.
    Rec.Initialize(blsRepeatStart);
    // The third argument chooses between bounds only (true) and bounds with path (false).
    TNbx4SymbolBarline::CreatePath_Barline(Rec, Bounds, false, Path, false);
    EXPECT_TRUE(Path.IsVisible(TGPPointF {0.0f, -3.0f})); // thick line
    // The thick line ends at 0.36 and the gap at 0.72, so the thin line covers 0.72 to 0.96 with
    // its centre at 0.84.
    EXPECT_TRUE(Path.IsVisible(TGPPointF {0.84f, -3.0f})); // thin line
    EXPECT_FALSE(Path.IsVisible(TGPPointF {0.5f, -3.0f})); // gap
    // The dot centre is 0.84 + 1.2 = 2.04. The two dots lie 1.3 above and below the digits' middle
    // at Y -2, hence -3.3 and -0.7, and the middle itself must stay empty.
    EXPECT_TRUE(Path.IsVisible(TGPPointF {2.04f, -3.3f})); // upper dot, centred 0.65 h above the lower
    EXPECT_TRUE(Path.IsVisible(TGPPointF {2.04f, -0.7f}));
    EXPECT_FALSE(Path.IsVisible(TGPPointF {2.04f, -2.0f}));
    // The end repeat has its dots left of the thin line and the thick line right of it.
    Rec.Initialize(blsRepeatEnd);
    TNbx4SymbolBarline::CreatePath_Barline(Rec, Bounds, false, Path, false);
    EXPECT_TRUE(Path.IsVisible(TGPPointF {-1.2f, -3.3f}));
    EXPECT_TRUE(Path.IsVisible(TGPPointF {0.84f, -3.0f}));
    // Only bounds are asked for: no path.
    TNbx4SymbolBarline::CreatePath_Barline(Rec, Bounds, true, Path, false);
    // Path still held the end repeat from the call before, so an empty path here also shows that a
    // bounds-only call clears what it is given.
    EXPECT_TRUE(Path.IsEmpty());
    ExpectRectNear(Bounds, TGPRectF {-1.56f, -6.4f, 2.76f, 8.4f}, cTol);
}

// Four dashes and three gaps of two thirds of a dash make 4 + 2 = 6 dash lengths, which is why a
// dash is a sixth of the height. With Top 1.6 the height is 8.4, the dash 1.4 and the gap about
// 0.93.
TEST_F(BasicSymbolsTest, ADashedBarlineHasFourDashesFillingItsHeight)
{
    for (const float Top : {1.6f, 1.0f, 3.0f}) {
        // The path function has to follow this option directly: no style update comes between the
        // change and the drawing.
        Options().BarlineHeightCoef_Top = Top;
        TrecNbx4SymbolBarline Rec;
        Rec.Initialize(blsDashed);
        TGPRectF Bounds;
        TGPGraphicsPath Path;
        TNbx4SymbolBarline::CreatePath_Barline(Rec, Bounds, false, Path, false);
        const float Height = (Top + 0.5f) * H, Dash = Height / 6.0f, Gap = Dash / 1.5f;
        int32_t Dashes = 0;
        // Walks down the centre of the line and counts each change from blank to ink. The first
        // sample lies 0.01 inside the top and its predecessor 0.01 above it, so the first dash is
        // counted too. The step of 0.02 is far smaller than the smallest gap, about 0.67 at Top
        // 1.0, so no gap is stepped over.
        for (float Y = -Top * H + 0.01f; Y < 0.5f * H; Y += 0.02f) {
            const bool bInk = Path.IsVisible(TGPPointF {0.0f, Y});
            const bool bPrevInk = Path.IsVisible(TGPPointF {0.0f, Y - 0.02f});
            Dashes += bInk && !bPrevInk ? 1 : 0;
        }
        EXPECT_EQ(Dashes, 4) << Top;
        ExpectRectNear(Path.GetBounds(), Bounds, cTol);
        // The middle of the second dash must be inked and the middle of the first gap blank, which
        // ties the count to the expected lengths. At Top 1.6 these points are about -3.37 and
        // -4.53.
        EXPECT_TRUE(Path.IsVisible(TGPPointF {0.0f, -Top * H + Dash + Gap + Dash / 2.0f}));
        EXPECT_FALSE(Path.IsVisible(TGPPointF {0.0f, -Top * H + Dash + Gap / 2.0f}));
    }
}

// Here the ink comes from glyphs instead of computed rectangles, so it is compared with the bounds
// under the glyph tolerance.
TEST_F(BasicSymbolsTest, ScriptBarlinesAreDrawnWithTheScriptGlyphsInTheSameBoxes)
{
    Options().Param_MainDigit.Face = dfFace3;
    // The styles must be refreshed after the face changes and before the symbol is created.
    UpdatePureNoteStyles();
    const auto Symbol = Create(u":|:"_qs);
    ASSERT_TRUE(Symbol);
    ASSERT_EQ(NonEmptyElementCount(*Symbol), 1);
    ExpectRectNear(Symbol->BlackBox(), Symbol->Bounds(), cGlyphTol);
}

// Only the plain start and end signs count as a left or right repeat; the two-sided repeat answers
// false to both, yet a volta can end on it. The normal, dashed and invisible signs cannot end a
// volta and share the same three offsets.
TEST_F(BasicSymbolsTest, BarlineQuestionsOfVoltasAndRepeats)
{
    struct Case
    {
        TNbx4BarlineStyle Style;
        bool bLeftRepeat, bRightRepeat, bCanEndWithFangZi;
        float X0, X1, X2;
    };
    const Case Cases[] = {
        {blsNormal, false, false, false, 0.0f, -0.2f, 0.2f},
        {blsRepeatStart, true, false, true, 0.2f, 0.0f, 0.2f},
        {blsRepeatEnd, false, true, true, 0.2f, -0.05f, 0.35f},
        {blsFinal, false, false, true, 0.2f, -0.05f, 0.35f},
        {blsDouble, false, false, true, 0.15f, 0.0f, 0.25f},
        {blsDashed, false, false, false, 0.0f, -0.2f, 0.2f},
        {blsRepeatBoth, false, false, true, 0.25f, 0.0f, 0.5f},
        {blsInvisible, false, false, false, 0.0f, -0.2f, 0.2f},
    };
    for (const Case &C : Cases) {
        TrecNbx4SymbolBarline Rec;
        Rec.Initialize(C.Style);
        const TNbx4SymbolBarline Barline(Rec);
        SCOPED_TRACE(int(C.Style));
        EXPECT_EQ(Barline.IsLeftRepeat(), C.bLeftRepeat);
        EXPECT_EQ(Barline.IsRightRepeat(), C.bRightRepeat);
        EXPECT_EQ(Barline.CanEndWithFangZi(), C.bCanEndWithFangZi);
        EXPECT_FLOAT_EQ(Barline.FangZiOffetCoefX0(), C.X0);
        EXPECT_FLOAT_EQ(Barline.FangZiOffetCoefX1(), C.X1);
        EXPECT_FLOAT_EQ(Barline.FangZiOffetCoefX2(), C.X2);
    }
}

TEST_F(BasicSymbolsTest, ABarlineCarriesItsVoltaAndControlOptions)
{
    // The control option stands between the sign and the volta text, and both must survive the
    // parsing.
    const auto Symbol = Create(u"||{C:1.5}[1."_qs);
    ASSERT_TRUE(Symbol);
    auto &Barline = static_cast<TNbx4SymbolBarline &>(*Symbol);
    EXPECT_TRUE(Barline.ABCAttachmentsInfo.FangZiInfo.bWithFangZi);
    EXPECT_EQ(Barline.ABCAttachmentsInfo.FangZiInfo.FangeZiText, u"1."_qs);
    EXPECT_FLOAT_EQ(Barline.AWCoef(), 1.5f);
    EXPECT_TRUE(Barline.AWCoefIsLocked());
    // The text is written in a normal form with three decimals, so 1.5 comes back as 1.500 and the
    // output need not equal the input.
    EXPECT_EQ(Barline.SymbolRec.ToABCText(false), u"||{C:1.500}[1."_qs);
    // A new style is drawn at the next update.
    Barline.SetStyle(blsFinal);
    // SetStyle only marks the symbol as out of date; the bounds are not to be relied on until
    // Update has run. The final sign is then 0.12 + 0.36 + 0.72 + 0.12 = 1.32 wide.
    EXPECT_TRUE(Barline.NeedUpdate());
    Barline.Update(false);
    EXPECT_NEAR(Barline.Bounds().Width, 1.32f, cTol);
}

// A small-size barline shrinks about its origin in both directions: at scale 0.5 the left edge
// goes from -0.12 to -0.06 and the top from -6.4 to -3.2.
TEST_F(BasicSymbolsTest, TheBarlineScalesWithItsNoteStyle)
{
    Options().SubStyleSmallSizeScaleXY = 0.5f;
    UpdatePureNoteStyles();
    const auto Symbol = Create(u"|"_qs);
    ASSERT_TRUE(Symbol);
    // The sub-style is changed after creation, so the bounds must be rebuilt by Update before they
    // are compared.
    Symbol->SetSubStyle(nssSmallSize);
    Symbol->Update(false);
    ExpectRectNear(Symbol->Bounds(), TGPRectF {-0.06f, -3.2f, 0.12f, 4.2f}, cTol);
}

// ---- Meters ---------------------------------------------------------------------------------------

// Meter digits 2.4 x 2.8 mm, 0.8 from the fraction line, which is as thick as an underline (0.28)
// and lies on the digits' middle line (Y -2); the meter's left edge is at X 0.
TEST_F(BasicSymbolsTest, MetersAreFractionsOnTheDigitsMiddleLine)
{
    // A drawn fraction reaches 0.8 + 2.8 = 3.6 above and below Y -2, so it runs from -5.6 to 1.6.
    // Its width is 1.5 digits (3.6) for single digits and 2 digits (4.8) once the numerator has
    // two. The free-meter sign is 3.6 x 6, centred on the same line.
    struct Case
    {
        QString Text;
        TGPRectF Bounds; // an empty one: not drawn
    };
    const Case Cases[] = {
        {u"3/4"_qs, {0.0f, -5.6f, 3.6f, 7.2f}}, {u"12/8"_qs, {0.0f, -5.6f, 4.8f, 7.2f}},
        {u"99/9"_qs, {0.0f, -5.6f, 4.8f, 7.2f}},
        {u"0/4"_qs, {0.0f, -5.0f, 3.6f, 6.0f}}, // the free-meter sign, 1.5 digits each way
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const auto Symbol = Create(C.Text);
        ASSERT_TRUE(Symbol);
        ASSERT_TRUE(Symbol->IsMeter());
        ExpectRectNear(Symbol->Bounds(), C.Bounds, cTol);
        ASSERT_EQ(Symbol->ElementsCount(), 1);
        ExpectRectNear(Symbol->BlackBox(), C.Bounds, cGlyphTol);
    }
}

// A numerator of 99 and a denominator of 9 are still drawn in the test above, while 100, 16 and
// negative values are not. Such a meter has no element at all, unlike the invisible barline, which
// keeps one empty element.
TEST_F(BasicSymbolsTest, MetersOutOfRangeAreNotDrawn)
{
    // The first entry spells out std::pair because the bare braces after it give the compiler no
    // type to deduce.
    for (const auto &[FenZi, FenMu] : {std::pair {100, 4}, {-1, 4}, {3, 16}, {3, -1}}) {
        TrecNbx4SymbolMeter Rec;
        Rec.Initialize(TrecNbx4Meter::Create(FenZi, FenMu), 1.0f);
        TNbx4SymbolMeter Meter(Rec);
        Meter.Update(false);
        EXPECT_TRUE(Meter.Bounds().IsEmptyArea()) << FenZi << "/" << FenMu;
        EXPECT_EQ(Meter.ElementsCount(), 0);
    }
}

TEST_F(BasicSymbolsTest, TheFractionLineOfAMeterIsLongerForTwoDigits)
{
    for (const auto &[FenZi, Length] : {std::pair {3, 3.6f}, {12, 4.8f}}) {
        TrecNbx4SymbolMeter Rec;
        Rec.Initialize(TrecNbx4Meter::Create(FenZi, 8), 1.0f);
        TGPRectF Bounds;
        TGPGraphicsPath Path;
        float CenterY = 0.0f;
        // CenterY is an output: the height of the fraction line, which stays at -2 for both
        // lengths.
        CreatePath_Meter(Rec, Bounds, false, Path, CenterY);
        EXPECT_FLOAT_EQ(CenterY, -2.0f);
        // The line is inked across its whole length on the centre line, and only 0.28 thick.
        EXPECT_TRUE(Path.IsVisible(TGPPointF {0.02f, -2.0f}));
        EXPECT_TRUE(Path.IsVisible(TGPPointF {Length - 0.02f, -2.0f}));
        // Y -2.2 is outside the line's half thickness of 0.14 and still clear of the digits, which
        // begin 0.8 from the centre, so ink here would mean too thick a line.
        EXPECT_FALSE(Path.IsVisible(TGPPointF {0.02f, -2.0f - 0.2f}));
        EXPECT_FALSE(Path.IsVisible(TGPPointF {Length + 0.02f, -2.0f}));
    }
}

TEST_F(BasicSymbolsTest, AMeterScalesItsDigitsButNotItsGaps)
{
    // Half height is 0.8 + 1.4 = 2.2, giving a top of -4.2 and a height of 4.4. If the gap were
    // scaled as well, the height would be only 3.6.
    TrecNbx4SymbolMeter Rec;
    Rec.Initialize(TrecNbx4Meter::Create(3, 4), 0.5f);
    // W = 1.2, H = 1.4, q stays 0.8.
    ExpectRectNear(GetBounds(Rec), TGPRectF {0.0f, -2.0f - 2.2f, 1.8f, 4.4f}, cTol);
}

// ---- Accompaniment markers ------------------------------------------------------------------------

TEST_F(BasicSymbolsTest, AccompanimentMarkersAreBracketsCentredOnTheDigits)
{
    // 0.5 digit widths by 1.4 digit heights, the glyph's reference point (its middle) on
    // (0, -h/2); the closing bracket is the opening one turned round, with the same bounds.
    const TGPRectF Box {-1.2f * 56.0f / 111.0f, -2.0f - 2.8f, 1.2f, 5.6f};
    // The box runs from about -0.605 to 0.595, slightly off centre, so the turned bracket's ink
    // does not match it exactly although both signs report the same bounds.
    const auto Start = Create(u"("_qs);
    const auto End = Create(u")"_qs);
    ASSERT_TRUE(Start && End);
    ASSERT_TRUE(Start->IsAccompMarker() && End->IsAccompMarker());
    EXPECT_TRUE(static_cast<TNbx4SymbolAccompMarker &>(*Start).IsStart());
    EXPECT_TRUE(static_cast<TNbx4SymbolAccompMarker &>(*End).IsEnd());
    ExpectRectNear(Start->Bounds(), Box, cTol);
    ExpectRectNear(End->Bounds(), Box, cTol);
    ASSERT_EQ(Start->ElementsCount(), 1);
    ASSERT_EQ(End->ElementsCount(), 1);
    const TGPRectF StartInk = Start->BlackBox(), EndInk = End->BlackBox();
    ExpectRectNear(StartInk, Box, cGlyphTol);
    // Turning by half a circle about X 0 swaps the edges and their signs. Comparing ink with ink
    // allows the tight tolerance, because the glyph's own deviation from the box cancels out.
    EXPECT_NEAR(EndInk.GetLeft(), -StartInk.GetRight(), cTol);
    EXPECT_NEAR(EndInk.GetRight(), -StartInk.GetLeft(), cTol);
    // The opening bracket bulges left: at its middle height the ink lies left of its top's ink.
    const TGPGraphicsPath &Path = Start->ReadElement(0).Path();
    EXPECT_TRUE(Path.IsVisible(TGPPointF {StartInk.GetLeft() + 0.1f, -2.0f}));
    EXPECT_FALSE(Path.IsVisible(TGPPointF {StartInk.GetRight() - 0.1f, -2.0f}));
}

// ---- Returns --------------------------------------------------------------------------------------

TEST_F(BasicSymbolsTest, AReturnCarriesEachParagraphOptionAndDrawsTheSectionMarkLarger)
{
    // The return mark 1.3 digits each way, its reference point (left of and below its ink) on the
    // origin; the new-section mark 1.5 times as large.
    const TGPRectF Plain {3.12f * 50.0f / 266.0f, -5.2f * 236.0f / 286.0f, 3.12f, 5.2f};
    const TGPRectF Section {4.68f * 50.0f / 441.0f, -7.8f * 341.0f / 441.0f, 4.68f, 7.8f};
    // Each row changes one setting from its default, the forced colour counting as one with its
    // value, so an option read into the wrong field shows up at once.
    struct Case
    {
        QString Text;
        TrecNbx4SymbolReturnPrivateOptions Expected;
        bool bSection;
    };
    // Starts from a default record and applies one change, so a row names only what differs. The
    // auto parameter lets every row pass its own lambda.
    auto With = [](auto AChange) {
        TrecNbx4SymbolReturnPrivateOptions O;
        AChange(O);
        return O;
    };
    using O = TrecNbx4SymbolReturnPrivateOptions;
    const Case Cases[] = {
        {u"$"_qs, O(), false},
        {u"$(True)"_qs, With([](O &X) { X.bJustifyHorz = true; }), false},
        {u"$(False,5.50)"_qs, With([](O &X) { X.IndentValue = 5.5f; }), false},
        {u"$(False,0.00,2.00)"_qs, With([](O &X) { X.ParagraphGapCoef = 2.0f; }), false},
        {u"$(False,0.00,1.00,True)"_qs, With([](O &X) { X.bPageBreak = true; }), false},
        {u"$(False,0.00,1.00,False,True)"_qs, With([](O &X) { X.bJustifyVert = true; }), false},
        {u"$(False,0.00,1.00,False,False,True)"_qs, With([](O &X) { X.bNewSection = true; }), true},
        {u"$(False,0.00,1.00,False,False,False,True,$FF0000FF)"_qs, With([](O &X) {
             X.bForceColor = true;
             X.Color = 0xFF0000FFu;
         }),
            false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const auto Symbol = Create(C.Text);
        ASSERT_TRUE(Symbol);
        ASSERT_TRUE(Symbol->IsReturn());
        auto &Return = static_cast<TNbx4SymbolReturn &>(*Symbol);
        const TrecNbx4SymbolReturnPrivateOptions &P = *Return.GetPrivateOptionsPtr();
        EXPECT_EQ(P.bJustifyHorz, C.Expected.bJustifyHorz);
        EXPECT_FLOAT_EQ(P.IndentValue, C.Expected.IndentValue);
        EXPECT_FLOAT_EQ(P.ParagraphGapCoef, C.Expected.ParagraphGapCoef);
        EXPECT_EQ(P.bPageBreak, C.Expected.bPageBreak);
        EXPECT_EQ(P.bJustifyVert, C.Expected.bJustifyVert);
        EXPECT_EQ(P.bNewSection, C.Expected.bNewSection);
        EXPECT_EQ(P.bForceColor, C.Expected.bForceColor);
        EXPECT_EQ(P.Color, C.Expected.Color);
        EXPECT_EQ(Return.IsNewSection(), C.bSection);
        // Writing must give back the input exactly: options before the last changed one are
        // written even at their defaults, those after it are left out, and a Return with defaults
        // only is a bare $.
        EXPECT_EQ(Return.SymbolRec.ToABCText(false), C.Text);
        // Only the new-section option changes the figure; a page break, an indent or a colour
        // leaves the size alone.
        ExpectRectNear(Symbol->Bounds(), C.bSection ? Section : Plain, cTol);
        ASSERT_EQ(Symbol->ElementsCount(), 1);
        ExpectRectNear(Symbol->BlackBox(), Symbol->Bounds(), cGlyphTol);
    }
}

// ---- Creators -------------------------------------------------------------------------------------

TEST_F(BasicSymbolsTest, EachCreatorTakesOnlyAValidRecordOfItsOwnKind)
{
    // Receives the parser's end position, which this test does not look at.
    int32_t Last = -1;
    const QString Text = u"3/4"_qs;
    const auto Meter = ABC_SymbolCommon_ParseSymbol(Text, TRkRange::Create(0, 3), Last);
    ASSERT_TRUE(Meter);
    // The creators accept any parse record and return an empty pointer for one that is not theirs,
    // so a caller can offer the same record to several of them. Null and a record marked invalid
    // are refused in the same way.
    EXPECT_TRUE(ABC_SymbolMeter_CreateSymbol(Meter.get()));
    EXPECT_FALSE(ABC_SymbolNote_CreateSymbol(Meter.get()));
    EXPECT_FALSE(ABC_SymbolBarline_CreateSymbol(Meter.get()));
    EXPECT_FALSE(ABC_SymbolAccompMarker_CreateSymbol(Meter.get()));
    EXPECT_FALSE(ABC_SymbolReturn_CreateSymbol(Meter.get()));
    EXPECT_FALSE(ABC_SymbolMeter_CreateSymbol(nullptr));
    TrecNbx4ABCParseInfo_Meter Invalid;
    Invalid.SetToInvalid();
    EXPECT_FALSE(ABC_SymbolMeter_CreateSymbol(&Invalid));
}

TEST_F(BasicSymbolsTest, MarkersAndMetersAreCreatedAtScaleOne)
{
    // The record is filled by hand to carry a scale of 3, which the creator must replace with 1.
    TrecNbx4ABCParseInfo_Meter Meter;
    Meter.aType = pitMeter;
    Meter.Value.Scale = 3.0f;
    const auto M = ABC_SymbolMeter_CreateSymbol(&Meter);
    ASSERT_TRUE(M);
    EXPECT_FLOAT_EQ(static_cast<TNbx4SymbolMeter &>(*M).SymbolRec.Scale, 1.0f);
    TrecNbx4ABCParseInfo_AccompMarker Marker;
    Marker.aType = pitAccompMarker;
    Marker.Value.Scale = 3.0f;
    // The outer aType names the kind of parsed item, while this one says which of the two brackets
    // it is.
    Marker.Value.aType = sctEnd;
    const auto A = ABC_SymbolAccompMarker_CreateSymbol(&Marker);
    ASSERT_TRUE(A);
    EXPECT_FLOAT_EQ(static_cast<TNbx4SymbolAccompMarker &>(*A).SymbolRec.Scale, 1.0f);
    EXPECT_TRUE(static_cast<TNbx4SymbolAccompMarker &>(*A).IsEnd());
}

// Reads the options through the base class, without a cast to the kind. In {C:2,None} the number
// becomes the width coefficient and None the hide level that hides everything.
TEST_F(BasicSymbolsTest, ControlOptionsOfEveryKindAreReachedThroughTheBase)
{
    for (const QString &Text : {u"|{C:2,None}"_qs, u"3/4{C:2,None}"_qs, u"({C:2,None}"_qs}) {
        SCOPED_TRACE(Text.toStdString());
        const auto Symbol = Create(Text);
        ASSERT_TRUE(Symbol);
        ASSERT_TRUE(Symbol->GetControlOptionsPtr());
        EXPECT_FLOAT_EQ(Symbol->AWCoef(), 2.0f);
        EXPECT_EQ(Symbol->HideLevel(), shlAll);
        EXPECT_TRUE(Symbol->Hided());
    }
    // A Return written without options must still offer a control options record.
    const auto Return = Create(u"$"_qs);
    ASSERT_TRUE(Return);
    EXPECT_TRUE(Return->GetControlOptionsPtr());
}

} // namespace

} // namespace BasicSymbolsTest_cpp
