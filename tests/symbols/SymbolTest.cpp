// The symbol base: kinds, building elements, bounds, advance width, styles, and drawing with its
// colour, highlight and hide level, checked by the ink a small symbol leaves on a picture.

#include "Nbx4.Symbol.Common.HorzSpacing.h"
#include "Nbx4TestGlobals.h"
#include "SymbolTestSupport.h"

#include <cstdlib>

namespace SymbolTest_cpp {

namespace {

class SymbolTest : public Nbx4GlobalsTest
{
protected:
    // Returns a reference to the global options, so a flag set through it acts on symbols drawn
    // afterwards, including ones that already exist.
    TrecNbx4RuntimeOptions &Runtime() { return Nbx4Globals().RuntimeOptions; }
};

// The symbols below stand at (5, 5) on a picture 30 x 10 mm; square i covers X from 5 + 2i to
// 6 + 2i and Y from 4 to 5.
constexpr TGPPointF cPos {5.0f, 5.0f};

// Gives the middle of a square, 7.5 for square 1. Half a millimetre from either edge, a probe
// there is not disturbed by smoothed borders.
float SquareX(int32_t AIndex)
{
    return cPos.X + TestSquareLeft(AIndex) + 0.5f;
}
// The middle of the squares' height, which runs from 4 to 5.
constexpr float cSquareY = 4.5f;
// Between square 0 and square 1: inside the layout box, outside every element.
constexpr float cGapX = 6.5f;

// Colours compared channel by channel, allowing for rounding in the picture's storage.
::testing::AssertionResult ColorNear(QRgb AActual, TGPColor AExpected)
{
    // Alpha is compared along with the colours, so a faint pixel of the right hue does not pass
    // for an opaque one.
    const int Channels[][2] = {{qAlpha(AActual), GPColor_GetA(AExpected)}, {qRed(AActual), GPColor_GetR(AExpected)},
        {qGreen(AActual), GPColor_GetG(AExpected)}, {qBlue(AActual), GPColor_GetB(AExpected)}};
    // Each channel may be off by up to 3 of 255: an expected 0x33, which is 51, accepts 48 to 54.
    for (const auto &C : Channels)
        if (std::abs(C[0] - C[1]) > 3)
            return ::testing::AssertionFailure()
                << QString::asprintf("pixel %08X, expected %08X", AActual, AExpected).toStdString();
    return ::testing::AssertionSuccess();
}

// Whether each of the symbol's squares left ink.
std::vector<bool> SquaresInked(const TTestPicture &APicture, int32_t ACount)
{
    // One entry per square in index order, so a whole row of expected parts can be compared at
    // once.
    std::vector<bool> Result;
    for (int32_t i = 0; i < ACount; ++i) Result.push_back(APicture.InkAt(SquareX(i), cSquareY));
    return Result;
}

} // namespace

// ---- Kinds ----------------------------------------------------------------------------------

TEST_F(SymbolTest, KindGroups)
{
    struct Case
    {
        TNbx4SymbolType Type;
        // Basic, attach and page exclude one another, and each kind in the table is exactly one of
        // them. Attachments is a subset of attach: sbstArc is attach alone, sbstAttachArc is both.
        bool bBasic, bAttach, bAttachments, bPage;
    };
    const Case Cases[] = {
        {sbstNote, true, false, false, false},
        {sbstBarline, true, false, false, false},
        {sbstArc, false, true, false, false},
        {sbstLyric, false, true, false, false},
        {sbstAccompMarker, true, false, false, false},
        {sbstMeter, true, false, false, false},
        {sbstArticulation, false, true, false, false},
        {sbstFangZi, false, true, false, false},
        {sbstText, true, false, false, false},
        {sbstAttachText, false, true, true, false},
        {sbstAttachFangZi, false, true, true, false},
        {sbstAttachArc, false, true, true, false},
        {sbstAttachDynamic, false, true, true, false},
        {sbstAttachOften, false, true, true, false},
        {sbstAttachExtend, false, true, true, false},
        {sbstAttachBranch, false, true, true, false},
        {sbstReturn, true, false, false, false},
        {sbstAttachBrace, false, true, true, false},
        {sbstMemo, false, false, false, true},
        {sbstTitleBlock, false, false, false, true},
    };
    for (const Case &C : Cases) {
        const auto S = MakeTestSymbol(C.Type);
        EXPECT_EQ(S->IsBasicSymbol(), C.bBasic) << int(C.Type);
        EXPECT_EQ(S->IsAttach(), C.bAttach) << int(C.Type);
        EXPECT_EQ(S->IsAttachments(), C.bAttachments) << int(C.Type);
        EXPECT_EQ(S->IsPage(), C.bPage) << int(C.Type);
        EXPECT_EQ(S->IsNoteOrBarline(), C.Type == sbstNote || C.Type == sbstBarline) << int(C.Type);
        // Only basic kinds have control options. The others return null, so a caller must test the
        // pointer before it reads a lock or a hide level through it.
        EXPECT_EQ(S->GetControlOptionsPtr() != nullptr, C.bBasic) << int(C.Type);
    }
}

// ---- Building -------------------------------------------------------------------------------

TEST_F(SymbolTest, UpdateRebuildsOnlyWhenMarked)
{
    // CreateCount tells how often the elements were built, which separates a skipped update from a
    // rebuild that ends with the same number of elements.
    const auto S = MakeTestSymbol(sbstBarline, 2);
    EXPECT_TRUE(S->NeedUpdate()) << "a new symbol is built at its first update";
    EXPECT_EQ(S->ElementsCount(), 0);
    S->Update(false);
    EXPECT_EQ(S->CreateCount, 1);
    EXPECT_EQ(S->ElementsCount(), 2);
    EXPECT_FALSE(S->NeedUpdate());
    S->Update(false);
    EXPECT_EQ(S->CreateCount, 1);
    // True forces a rebuild without a mark. The count of elements must stay 2; 4 would mean that
    // the old ones were not removed.
    S->Update(true);
    EXPECT_EQ(S->CreateCount, 2);
    EXPECT_EQ(S->ElementsCount(), 2) << "a rebuild replaces the elements";

    S->SetHighlighted(true);
    EXPECT_TRUE(S->NeedUpdate());
    // This update clears the mark left by the first SetHighlighted, so that the next check sees
    // the effect of the repeated call alone.
    S->Update(false);
    S->SetHighlighted(true);
    EXPECT_FALSE(S->NeedUpdate()) << "the same highlight again changes nothing";
    S->SetNeedUpdate(true);
    S->SetHighlighted(true);
    EXPECT_TRUE(S->NeedUpdate()) << "... nor cancels a pending rebuild";

    // The pending rebuild is used up first, otherwise the mark would still be set and SetColor
    // could not be judged.
    S->Update(false);
    S->SetColor(0xFF123456);
    EXPECT_FALSE(S->NeedUpdate()) << "the colour is applied when drawing";
    S->SetMainStyle(1);
    EXPECT_TRUE(S->NeedUpdate());
    // The style is written to the record as well as to the symbol, so it lasts when another symbol
    // is made from that record.
    EXPECT_EQ(S->SymbolRec.StyleIndex.MainStyle, 1);
}

TEST_F(SymbolTest, FailedBuildStillClearsTheMark)
{
    TrecTestSymbol Rec;
    // Makes the build throw. Since the mark is cleared all the same, the next Update(false) does
    // not run into the same exception again; a new attempt needs a new mark or Update(true).
    Rec.bFailToBuild = true;
    TTestSymbol S(Rec);
    EXPECT_THROW(S.Update(false), std::runtime_error);
    EXPECT_FALSE(S.NeedUpdate());
    EXPECT_EQ(S.ElementsCount(), 0);
}

TEST_F(SymbolTest, HiddenPartsOfATemporaryVoiceAreNotBuilt)
{
    const auto Arc = MakeTestSymbol(sbstArc);
    // This flag, together with the hide level, stops the build: Update returns with no elements
    // and the symbol still marked.
    Arc->bWithinAttachBranch = true;
    Arc->SetHideLevel(shlAll);
    Arc->Update(false);
    EXPECT_EQ(Arc->ElementsCount(), 0);
    EXPECT_TRUE(Arc->NeedUpdate()) << "it stays marked";

    const auto Barline = MakeTestSymbol(sbstBarline);
    Barline->bWithinAttachBranch = true;
    // shlOther hides a barline but not an arc, so the level has to be judged by the kind of
    // symbol.
    Barline->SetHideLevel(shlOther);
    Barline->Update(false);
    EXPECT_EQ(Barline->ElementsCount(), 0);

    // A note decides for itself which of its parts to build.
    const auto Note = MakeTestSymbol(sbstNote, 7);
    // The same flag and level as for the arc above, yet all 7 elements are built, because notes
    // are exempt from the early return.
    Note->bWithinAttachBranch = true;
    Note->SetHideLevel(shlAll);
    Note->Update(false);
    EXPECT_EQ(Note->ElementsCount(), 7);

    // Outside a temporary voice hidden symbols are built (and drawn faint or not at all).
    const auto Plain = MakeTestSymbol(sbstArc);
    Plain->SetHideLevel(shlAll);
    Plain->Update(false);
    EXPECT_EQ(Plain->ElementsCount(), 1);
}

TEST_F(SymbolTest, BoundsAndBlackBox)
{
    const auto S = MakeTestSymbol(sbstBarline, 3);
    EXPECT_TRUE(S->BlackBox().Equals(TGPRectF {})) << "no elements, no ink";
    S->SetPos(cPos);
    S->Update(false);
    // Three squares of 1 mm stand at X 0, 2 and 4, so the ink spans 0 to 5, and Y -1 to 0 above
    // the baseline. The gaps between them count as part of the box.
    const TGPRectF Black = S->BlackBox();
    EXPECT_TRUE(Black.Equals(TGPRectF {0, -1, 5, 1}));
    // The position is only added on request: BlackBox stays relative to the origin, and (5, 5)
    // moves its corner from (0, -1) to (5, 4).
    EXPECT_TRUE(S->BlackBoxWithPos().Equals(TGPRectF {5, 4, 5, 1}));
    EXPECT_TRUE(S->Bounds().Equals(S->SymbolRec.Box));
    // The right edge comes from the layout box, which ends at 7.5, not from the ink, which ends at
    // 5.
    EXPECT_FLOAT_EQ(S->RightPos_Self(), 5.0f + 7.5f);

    // Both are cached until the next rebuild.
    S->SymbolRec.Box = TGPRectF {0, 0, 1, 1};
    // The record's box has just been changed, but without a rebuild the old one is still returned.
    // Code that edits the record directly must force an update to see its effect.
    EXPECT_TRUE(S->Bounds().Equals(TGPRectF {-0.5f, -2.0f, 8.0f, 3.0f}));
    S->Update(true);
    EXPECT_TRUE(S->Bounds().Equals(TGPRectF {0, 0, 1, 1}));

    // Stroke elements count their path's geometric bounds, without the pen.
    TrecTestSymbol Rec;
    // Without squares the stroke is the only element, so the box measured below is its own.
    Rec.SquareCount = 0;
    SymbolPathes_AddSolidStrokePath(Rec.ExtraItems, TRkGDIPlusPath::CreateRect(TGPRectF {1, 1, 2, 2}), 0.5f);
    TTestSymbol Stroked(Rec);
    Stroked.Update(false);
    // Had the pen of 0.5 been counted, a quarter millimetre on each side would have made this
    // (0.75, 0.75, 2.5, 2.5).
    EXPECT_TRUE(Stroked.BlackBox().Equals(TGPRectF {1, 1, 2, 2}));
}

TEST_F(SymbolTest, PathItemsComeBackFromTheElements)
{
    TrecTestSymbol Rec;
    Rec.SquareCount = 1;
    const TGPGraphicsPath Line = TRkGDIPlusPath::CreateRect(TGPRectF {0, 2, 10, 1});
    SymbolPathes_AddSolidStrokePath(Rec.ExtraItems, Line, 0.3f);
    Rec.ExtraItems.emplace_back().InitializeToStroke_Dashed(Line, 0.2f, 2.0f, 1.0f);
    // Lengths of 0 mean that no pattern was given. The item is still a dashed one and gets the
    // standard pattern when it is read back.
    Rec.ExtraItems.emplace_back().InitializeToStroke_Dashed(Line, 0.2f, 0.0f, 0.0f);
    TTestSymbol S(Rec);
    S.Update(false);
    // One square and three extra items, with the square first; the tests by index below depend on
    // that order.
    ASSERT_EQ(S.ElementsCount(), 4);
    EXPECT_TRUE(S.ReadElement(0).IsFill());
    // The valid indexes are 0 to 3, so 4 is the first one past the end and must throw rather than
    // read outside the list.
    EXPECT_THROW(S.ReadElement(4), ENbx4Error);

    TNbx4SymbolPathItems Items;
    S.GetSymbolPathes(Items);
    ASSERT_EQ(Items.size(), 4u);
    EXPECT_FALSE(Items[0].IsStroke());
    EXPECT_TRUE(Items[1].IsStroke());
    EXPECT_FALSE(Items[1].IsDashed());
    EXPECT_EQ(Items[1].PenWidth, 0.3f);
    EXPECT_TRUE(Items[2].IsDashed());
    EXPECT_EQ(Items[2].DashPatternLength_Solid, 2.0f) << "an item's own dash pattern is kept";
    EXPECT_EQ(Items[2].DashPatternLength_Gap, 1.0f);
    EXPECT_EQ(Items[3].DashPatternLength_Solid, 1.2f) << "an item without a pattern takes the standard one";
    EXPECT_EQ(Items[3].DashPatternLength_Gap, 0.9f);
}

// ---- Advance width and styles ---------------------------------------------------------------

TEST_F(SymbolTest, AdvanceWidthFromTheRecord)
{
    const TrecNbx4DocOptionsParam_HorzSpacing_AWCoef &Rule = Nbx4Globals().DocOptions.Param_HorzSpacing_AW;

    TrecTestSymbol Rec;
    Rec.Type = sbstNote;
    // An eighth is half a quarter note, hence the 0.5 handed to the rule. The expected value comes
    // from the live rule, so the check holds when its coefficients change.
    Rec.Duration = sd8th;
    EXPECT_FLOAT_EQ(TTestSymbol(Rec).AWCoef(), Rule.GetAWCoef(0.5f)) << "an unlocked note: by its duration";
    // A locked coefficient in the record takes the place of the rule, for a note as well as for
    // the barline below.
    Rec.ControlOptions.AWCoef.LockTo(2.5f);
    EXPECT_FLOAT_EQ(TTestSymbol(Rec).AWCoef(), 2.5f);

    Rec.Type = sbstBarline;
    EXPECT_FLOAT_EQ(TTestSymbol(Rec).AWCoef(), 2.5f);
    // Drops the lock of 2.5, which would otherwise still decide the width.
    Rec.ControlOptions.SetToDefault();
    EXPECT_FLOAT_EQ(TTestSymbol(Rec).AWCoef(), 0.0f) << "other unlocked symbols start at 0";

    TTestSymbol S(Rec);
    // Sets the symbol's working value only. The lock is a separate step, which copies the value at
    // that moment, 1.5, into the record.
    S.SetAWCoef(1.5f);
    EXPECT_FALSE(S.AWCoefIsLocked());
    S.SetAWCoefIsLocked(true);
    EXPECT_TRUE(S.AWCoefIsLocked());
    EXPECT_FLOAT_EQ(S.SymbolRec.ControlOptions.AWCoef.AWCoef, 1.5f);
    // Clears any mark so that the one found after ZoomAWCoef must come from the zoom.
    S.Update(false);
    // Multiplies the working value, 1.5 * 2 = 3, while the record keeps the locked 1.5.
    S.ZoomAWCoef(2.0f);
    EXPECT_FLOAT_EQ(S.AWCoef(), 3.0f);
    EXPECT_TRUE(S.NeedUpdate());
    EXPECT_FLOAT_EQ(S.SymbolRec.ControlOptions.AWCoef.AWCoef, 1.5f) << "zooming leaves the lock alone";
    S.SetAWCoefIsLocked(false);
    EXPECT_FALSE(S.AWCoefIsLocked());

    // Symbols without control options cannot be locked.
    const auto Arc = MakeTestSymbol(sbstArc);
    Arc->SetAWCoefIsLocked(true);
    EXPECT_FALSE(Arc->AWCoefIsLocked());
}

TEST_F(SymbolTest, AdvanceWidthInMillimetres)
{
    const auto S = MakeTestSymbol(sbstBarline);
    // A width in millimetres is turned into a coefficient by dividing by the digit width, which is
    // not known before the styles are filled in.
    S->SetAW(5.0f);
    EXPECT_EQ(S->AWCoef(), 0.0f) << "ignored while the style table holds no digit size";

    // Fills the style table that DigitSize reads; the same SetAW call works from here on.
    UpdatePureNoteStyles();
    const float W = S->DigitSize().Width;
    ASSERT_GT(W, 0.0f);
    // Twice the digit width gives the coefficient 2, and AW multiplies it back to millimetres.
    S->SetAW(2.0f * W);
    EXPECT_FLOAT_EQ(S->AWCoef(), 2.0f);
    EXPECT_FLOAT_EQ(S->AW(), 2.0f * W);
    S->SetPos(TGPPointF {10, 0});
    // The next symbol's reference point is this position plus the advance width; the ink and
    // layout box play no part in it.
    EXPECT_FLOAT_EQ(S->NextSymbolRefPosX(), 10.0f + 2.0f * W);
}

TEST_F(SymbolTest, ColoursAndStylesToDefault)
{
    TrecNbx4ApplicationOptions_Page_Color &Colors = Nbx4Globals().AppOptions.Page.Color;
    // Has to come before the symbols are made, since the first check reads the colour straight
    // after construction.
    Colors.NonHighlightedMode_SetColor_ForeGnd(0xFF202080);
    TrecNbx4DocOptions &Options = Nbx4Globals().DocOptions;
    Options.NoteMainStyle_Default = 2;
    Options.NoteSubStyle_Default = nssZip;

    TrecTestSymbol Rec;
    Rec.Type = sbstMemo;
    EXPECT_EQ(TTestSymbol(Rec).Color(), 0xFF202080u) << "the application's default foreground";
    Rec.bOwnColor = true;
    TTestSymbol S(Rec);
    EXPECT_FALSE(S.IsAutoColor());
    EXPECT_EQ(S.Color(), 0xFF00FF00u) << "a record with a colour of its own";

    // Clears the first-build mark, so that NeedUpdate further down shows that the style change
    // asked for a rebuild.
    S.Update(false);
    // Replaces the record's own green too, and takes both styles from the document options: main
    // style 2 and nssZip.
    S.UpdateColorAndStyleToDefault();
    EXPECT_EQ(S.Color(), 0xFF202080u);
    EXPECT_EQ(S.MainStyle(), 2);
    EXPECT_EQ(S.SubStyle(), nssZip);
    EXPECT_EQ(S.SymbolRec.StyleIndex, TrecNbx4NoteStyleIndex::Create(2, nssZip));
    EXPECT_TRUE(S.NeedUpdate());

    S.SetNoteStyleIndex(TrecNbx4NoteStyleIndex::Create(5, nssSmallSize));
    EXPECT_EQ(S.NoteStyleIndex(), TrecNbx4NoteStyleIndex::Create(5, nssSmallSize));
    EXPECT_EQ(S.SymbolRec.StyleIndex, TrecNbx4NoteStyleIndex::Create(5, nssSmallSize));
}

TEST_F(SymbolTest, SpacingInputsOfTwoSymbols)
{
    // The coefficients below are divided by the digit width, which is 0 until the styles are
    // filled in.
    UpdatePureNoteStyles();
    TrecTestSymbol Rec;
    Rec.Type = sbstNote;
    Rec.Duration = sd2th; // one dash
    TTestSymbol This(Rec);
    // Set by hand, as no layout runs here. X -1 to 2 leaves 2 mm to the right of the reference
    // point, and the next symbol's left edge at -1.5 leaves 1.5 mm to the left of its own.
    This.CalcInfo.Bounds_Total.Layout = TGPRectF {-1, -4, 3, 5};
    This.CalcInfo.DV.DV = 2.0f;
    This.CalcInfo.DV.bAtFullBeat_After = true;
    Rec.Duration = sd8th;
    TTestSymbol Next(Rec);
    Next.CalcInfo.Bounds_Total.Layout = TGPRectF {-1.5f, -4, 3, 5};

    TrecNbx4HorzSpacingInfoForGetAW Info;
    // A missing first symbol makes the record invalid even though the next one is there; a missing
    // next symbol, tested below, is allowed.
    Info.InitializeFromSymbol(nullptr, &Next);
    EXPECT_TRUE(Info.IsInvalid()) << "nothing without this symbol";

    Info.InitializeFromSymbol(&This, &Next);
    EXPECT_TRUE(Info.ThisSymbolIsNote());
    EXPECT_TRUE(Info.NextSymbolIsNote());
    EXPECT_EQ(Info.ThisSymbol_Duration, sd2th);
    EXPECT_FLOAT_EQ(Info.ThisSymbol_DV, 2.0f);
    EXPECT_FLOAT_EQ(Info.ThisSymbol_RightWidth, 2.0f);
    EXPECT_FLOAT_EQ(Info.NextSymbol_LeftWidth, 1.5f);
    // The duration decides the lines: a half note has a dash to its right, an eighth an underline.
    EXPECT_TRUE(Info.IsWithRightLine());
    EXPECT_TRUE(Info.NextIsWithUnderline());
    EXPECT_TRUE(Info.bAtFullBeat());
    EXPECT_TRUE(Info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked);
    const float W = This.DigitSize().Width;
    ASSERT_GT(W, 0.0f);
    // (2 + 1.5) / W is the coefficient at which the two layout boxes just touch.
    EXPECT_FLOAT_EQ(Info.GetAWCoefForNoGap(), 3.5f / W) << "right width plus the next one's left width";

    // A positive coefficient for the first dash counts as a lock on the spacing of the right
    // lines, so the not-locked flag turns false at the next InitializeFromSymbol.
    This.SymbolRec.ControlOptions.AWCoef.RightLineSpacingCoefArray[0] = 1.0f;
    Info.InitializeFromSymbol(&This, nullptr);
    EXPECT_FALSE(Info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked);
    EXPECT_TRUE(Info.ThisSymbolIsLastSymbol());
    EXPECT_EQ(Info.NextSymbol_Duration, sdNone);
    EXPECT_FLOAT_EQ(Info.GetAWCoefForNoGap(), 2.0f / W) << "the last symbol of a line counts alone";
}

// ---- Hide levels ----------------------------------------------------------------------------

TEST_F(SymbolTest, WhichLevelsHideWhichKinds)
{
    struct Case
    {
        TNbx4SymbolHideLevel Level;
        bool bNoteHided, bBarlineHided, bArcHided;
        TNbx4SymbolHideLevel ArcLevel; // what a symbol that is not basic reports
    };
    // shlAll hides all three kinds, shlNote the note and shlOther the barline. The two levels
    // ending in 2 differ here from their namesakes by hiding the barline as well. The arc reacts
    // to shlAll alone and reports the other levels as shlNone.
    const Case Cases[] = {
        {shlNone, false, false, false, shlNone},
        {shlAll, true, true, true, shlAll},
        {shlDurationExclude, false, false, false, shlNone},
        {shlDigitOnly, false, false, false, shlNone},
        {shlDurationExclude2, false, true, false, shlNone},
        {shlDigitOnly2, false, true, false, shlNone},
        {shlNote, true, false, false, shlNone},
        {shlOther, false, true, false, shlNone},
    };
    for (const Case &C : Cases) {
        const auto Note = MakeTestSymbol(sbstNote);
        const auto Barline = MakeTestSymbol(sbstBarline);
        const auto Arc = MakeTestSymbol(sbstArc);
        // The same level goes to all three symbols; what each makes of it depends on its kind.
        for (TTestSymbol *S : {Note.get(), Barline.get(), Arc.get()}) S->SetHideLevel(C.Level);
        EXPECT_EQ(Note->Hided(), C.bNoteHided) << int(C.Level);
        EXPECT_EQ(Barline->Hided(), C.bBarlineHided) << int(C.Level);
        EXPECT_EQ(Arc->Hided(), C.bArcHided) << int(C.Level);
        EXPECT_EQ(Note->HideLevel(), C.Level);
        EXPECT_EQ(Note->SymbolRec.ControlOptions.HideLevel, C.Level) << "basic symbols keep it in the record";
        EXPECT_EQ(Arc->HideLevel(), C.ArcLevel) << int(C.Level);
    }
}

// ---- Drawing --------------------------------------------------------------------------------

TEST_F(SymbolTest, DrawsItsElementsAtItsPositionInItsColour)
{
    const auto S = MakeTestSymbol(sbstBarline, 3);
    S->SetPos(cPos);
    S->SetColor(0xFF336699);
    TTestPicture Picture(30, 10);
    Picture.DrawAndFinish(*S);
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(ColorNear(Picture.PixelAt(SquareX(i), cSquareY), 0xFF336699)) << i;
    EXPECT_FALSE(Picture.InkAt(cGapX, cSquareY)) << "between the squares";
    EXPECT_FALSE(Picture.InkAt(SquareX(0), 5.5f)) << "below the baseline";
    EXPECT_FALSE(Picture.InkAt(4.5f, cSquareY)) << "left of the origin";
    // A millimetre is 10 pixels on this picture, so a square holds 100. The total catches stray
    // ink that the single probes would miss.
    EXPECT_EQ(Picture.InkCount(), 3 * 10 * 10) << "three squares of 1 mm, nothing else";
}

TEST_F(SymbolTest, DrawingScalesAboutThePosition)
{
    const auto S = MakeTestSymbol(sbstBarline, 1);
    S->SetPos(cPos);
    TTestPicture Picture(30, 10);
    // The square above the origin grows away from (5, 5) to X 5..7 and Y 2..5. Were the scale
    // applied to the position too, it would land elsewhere and the probes below would fail.
    Picture.DrawAndFinish(*S, 2.0f, 3.0f);
    EXPECT_TRUE(Picture.InkAt(6.5f, 2.5f));
    EXPECT_FALSE(Picture.InkAt(7.5f, 4.5f));
    EXPECT_FALSE(Picture.InkAt(5.5f, 1.5f));
    // 2 mm by 3 mm at 10 pixels each, so 600 pixels.
    EXPECT_EQ(Picture.InkCount(), 20 * 30);
}

TEST_F(SymbolTest, HighlightAndMarkColours)
{
    const TrecNbx4RuntimeOptions &Options = Runtime();
    struct Case
    {
        const char *Name;
        TNbx4SymbolType Type;
        bool bHighlighted, bInPlace, bVerseStart;
        TGPColor Fore, Back; // Back 0: no background
    };
    const TGPColor Own = 0xFF336699;
    // The highlight wins over the kind's own mark, as the two page symbol rows show, and editing
    // in place wins over the highlight. The return ignores the colour it was given, and its blue
    // is translucent.
    const Case Cases[] = {
        {"plain", sbstBarline, false, false, false, Own, 0},
        {"highlighted", sbstBarline, true, false, false, Options.Color_Highlighted_ForeGnd,
            Options.Color_Highlighted_BackGnd},
        {"edited in place", sbstText, true, true, false, 0xFF000000, 0x80FFFFFF},
        {"highlighted note", sbstNote, true, false, false, Options.Color_Highlighted_ForeGnd,
            Options.Color_Highlighted_BackGnd},
        {"return", sbstReturn, false, false, false, 0x600000FF, 0},
        {"first syllable of a verse", sbstLyric, false, false, true, Own, Options.AuxInfo.Color_LyricVerseStart},
        {"attachments item", sbstAttachText, false, false, false, Own, Options.AuxInfo.Color_AttachmentsSymbol},
        {"page symbol", sbstMemo, false, false, false, Own, Options.AuxInfo.Color_PageSymbol},
        {"highlighted page symbol", sbstMemo, true, false, false, Options.Color_Highlighted_ForeGnd,
            Options.Color_Highlighted_BackGnd},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto S = MakeTestSymbol(C.Type, 2);
        S->SetPos(cPos);
        S->SetColor(Own);
        S->SetHighlighted(C.bHighlighted);
        // Set on the symbol, not in the record, as is the verse start flag; both must be in place
        // before drawing.
        S->bWithinSymbolEditStatus = C.bInPlace;
        S->CalcInfo.bIsLyricVerseStart = C.bVerseStart;
        TTestPicture Picture(30, 10);
        Picture.DrawAndFinish(*S);
        // Opaque colours are compared in full. For the return's translucent blue only the alpha is
        // checked, 0x60.
        if (GPColor_GetA(C.Fore) == 0xFF)
            EXPECT_TRUE(ColorNear(Picture.PixelAt(SquareX(1), cSquareY), C.Fore));
        else
            EXPECT_EQ(Picture.AlphaAt(SquareX(1), cSquareY), GPColor_GetA(C.Fore));
        if (C.Back == 0) {
            EXPECT_FALSE(Picture.InkAt(cGapX, cSquareY));
        } else {
            // The gap between the squares lies inside the layout box but holds no element, so the
            // pixel shows the background alone.
            EXPECT_TRUE(ColorNear(Picture.PixelAt(cGapX, cSquareY), C.Back));
            // The background fills the layout box (X -0.5 .. 7.5, Y -2 .. 1 from the origin).
            EXPECT_TRUE(Picture.InkAt(cPos.X - 0.4f, cPos.Y - 1.9f));
            // The probes lie 0.1 mm inside two opposite corners and 0.1 mm outside the left and
            // lower edges, so a box off by more than that is noticed.
            EXPECT_TRUE(Picture.InkAt(cPos.X + 7.4f, cPos.Y + 0.9f));
            EXPECT_FALSE(Picture.InkAt(cPos.X - 0.6f, cPos.Y));
            EXPECT_FALSE(Picture.InkAt(cPos.X, cPos.Y + 1.1f));
        }
    }

    // The marks follow their show flags.
    Runtime().AuxInfo.ShowAttachmentsSymbol = false;
    // The same kind drew a background in the table above; with its show flag off the gap must stay
    // empty.
    const auto S = MakeTestSymbol(sbstAttachText);
    S->SetPos(cPos);
    TTestPicture Picture(30, 10);
    Picture.DrawAndFinish(*S);
    EXPECT_FALSE(Picture.InkAt(cGapX, cSquareY));
}

TEST_F(SymbolTest, HiddenSymbolsAreFaintOrInvisible)
{
    for (bool bShowHided : {true, false}) {
        Runtime().AuxInfo.ShowHidedSymbol = bShowHided;
        SCOPED_TRACE(bShowHided ? "hidden symbols shown" : "hidden symbols not shown");

        const auto Barline = MakeTestSymbol(sbstBarline);
        Barline->SetPos(cPos);
        Barline->SetHideLevel(shlOther);
        TTestPicture Picture(30, 10);
        Picture.DrawAndFinish(*Barline);
        // A hidden symbol that is shown is drawn with an alpha of 32 out of 255; otherwise it
        // leaves no ink at all.
        EXPECT_EQ(Picture.AlphaAt(SquareX(0), cSquareY), bShowHided ? 32 : 0);

        // A barline at shlNote is not hidden.
        const auto Shown = MakeTestSymbol(sbstBarline);
        Shown->SetPos(cPos);
        Shown->SetHideLevel(shlNote);
        TTestPicture Picture2(30, 10);
        Picture2.DrawAndFinish(*Shown);
        // Full alpha in both passes: the flag for hidden symbols must not touch one whose level
        // does not hide its kind.
        EXPECT_EQ(Picture2.AlphaAt(SquareX(0), cSquareY), 255);
    }
}

TEST_F(SymbolTest, HideLevelHidesPartsOfANote)
{
    // With hidden parts not shown at all, a square either leaves ink or does not, and no faint
    // alpha blurs the result.
    Runtime().AuxInfo.ShowHidedSymbol = false;
    // Squares stand for the digit, accidental, octave dots, underlines, right dots, right lines and
    // grace notes; true where the part is drawn.
    struct Case
    {
        TNbx4SymbolHideLevel Level;
        std::vector<bool> Drawn;
    };
    // shlDurationExclude leaves the underlines, right dots, right lines and grace notes;
    // shlDigitOnly leaves the octave dots as well. The levels ending in 2 draw a note just as
    // their namesakes do, and shlOther leaves it whole.
    const Case Cases[] = {
        {shlNone, {true, true, true, true, true, true, true}},
        {shlAll, {false, false, false, false, false, false, false}},
        {shlDurationExclude, {false, false, false, true, true, true, true}},
        {shlDigitOnly, {false, false, true, true, true, true, true}},
        {shlDurationExclude2, {false, false, false, true, true, true, true}},
        {shlDigitOnly2, {false, false, true, true, true, true, true}},
        {shlNote, {false, false, false, false, false, false, false}},
        {shlOther, {true, true, true, true, true, true, true}},
    };
    for (const Case &C : Cases) {
        // Seven squares, one for each part; the element's index is what ties it to its part.
        const auto Note = MakeTestSymbol(sbstNote, 7);
        Note->SetPos(cPos);
        Note->SetHideLevel(C.Level);
        TTestPicture Picture(30, 10);
        Picture.DrawAndFinish(*Note);
        EXPECT_EQ(SquaresInked(Picture, 7), C.Drawn) << int(C.Level);
    }
}

TEST_F(SymbolTest, HiddenHighlightedNoteKeepsItsBackground)
{
    Runtime().AuxInfo.ShowHidedSymbol = false;
    const auto Note = MakeTestSymbol(sbstNote, 7);
    Note->SetPos(cPos);
    Note->SetHideLevel(shlAll);
    Note->SetHighlighted(true);
    TTestPicture Picture(30, 10);
    Picture.DrawAndFinish(*Note);
    const TGPColor Back = Runtime().Color_Highlighted_BackGnd;
    // The level hides the note's parts but not the highlight, so a selected note can still be seen
    // on the page.
    EXPECT_TRUE(ColorNear(Picture.PixelAt(cGapX, cSquareY), Back));
    EXPECT_TRUE(ColorNear(Picture.PixelAt(SquareX(0), cSquareY), Back)) << "the digit itself is invisible";
}

TEST_F(SymbolTest, ReturnSymbolFollowsItsShowFlag)
{
    for (bool bShow : {true, false}) {
        Runtime().AuxInfo.ShowReturnSymbol = bShow;
        const auto Return = MakeTestSymbol(sbstReturn);
        Return->SetPos(cPos);
        Return->SetHighlighted(true); // not even a highlight is drawn while hidden
        TTestPicture Picture(30, 10);
        Picture.DrawAndFinish(*Return);
        // The whole picture is counted, so a background without a sign on it would be caught too.
        EXPECT_EQ(Picture.InkCount() > 0, bShow);
    }
}

TEST_F(SymbolTest, DrawingWithoutGraphicsDoesNothing)
{
    // Built first, so that an unset mark at the end shows that the call without graphics did not
    // ask for a rebuild.
    const auto S = MakeTestSymbol(sbstBarline);
    S->Update(false);
    S->Draw(nullptr, 1, 1);
    EXPECT_FALSE(S->NeedUpdate());
}

// Dashes were once sized in device pixels, so that a dashed line looked different on the screen,
// the printer and in a PDF. They are page millimetres on every device.
TEST_F(SymbolTest, DashesAreMillimetresOnEveryDevice)
{
    TrecTestSymbol Rec;
    Rec.SquareCount = 0;
    TGPGraphicsPath Line;
    // 20 mm hold more than nine periods of 1.2 + 0.9 = 2.1 mm, well over the two that are
    // measured.
    Line.AddLine(TGPPointF {0, 0}, TGPPointF {20, 0});
    Rec.ExtraItems = SymbolPathes_FromDashedStrokePath(Line, 0.4f);
    // The same record is drawn at three resolutions. A dash sized in pixels would come out with a
    // different length in millimetres each time.
    for (float PixelsPerMM : {4.0f, 10.0f, 25.0f}) {
        TTestSymbol S(Rec);
        S.SetPos(TGPPointF {2, 2});
        TTestPicture Picture(25, 4, PixelsPerMM);
        Picture.DrawAndFinish(S);
        // Runs of ink and of gaps along the line's middle, in millimetres.
        std::vector<float> Runs;
        // The row through the line's middle at Y 2 mm, where the pen of 0.4 mm reaches to both
        // sides.
        const int Y = int(2.0f * PixelsPerMM);
        bool bInk = qAlpha(Picture.Image.pixel(int(2 * PixelsPerMM), Y)) > 0;
        int Start = int(2 * PixelsPerMM);
        // A run is stored when ink changes to gap or back, so Runs alternates from the state at
        // the line's start, and the run still open at the end is not stored.
        for (int X = Start; X < int(22 * PixelsPerMM); ++X) {
            const bool b = qAlpha(Picture.Image.pixel(X, Y)) > 0;
            if (b == bInk) continue;
            Runs.push_back(float(X - Start) / PixelsPerMM);
            Start = X;
            bInk = b;
        }
        // The four reads below need four runs; ASSERT stops the test here when a solid or missing
        // line gives fewer.
        ASSERT_GE(Runs.size(), 4u) << PixelsPerMM;
        // A pixel and a half, as 1.2 mm at 4 pixels per millimetre is 4.8 pixels and cannot be met
        // exactly. That allows 0.375 mm there and 0.06 mm at 25.
        const float Tolerance = 1.5f / PixelsPerMM;
        EXPECT_NEAR(Runs[0], 1.2f, Tolerance) << PixelsPerMM << " px/mm: dash";
        EXPECT_NEAR(Runs[1], 0.9f, Tolerance) << PixelsPerMM << " px/mm: gap";
        EXPECT_NEAR(Runs[2], 1.2f, Tolerance) << PixelsPerMM << " px/mm: dash";
        EXPECT_NEAR(Runs[3], 0.9f, Tolerance) << PixelsPerMM << " px/mm: gap";
    }
}

} // namespace SymbolTest_cpp
