// The note symbol: single notes, chords and grace groups, their bounds and seven elements, the
// spacing of right lines and dots, octave changes and the note record read from the voice text.

#include "SymbolKindTestSupport.h"

#include "Nbx4.Basic.Geometry.h"

#include <cmath>

namespace NoteSymbolTest_cpp {

namespace {

class NoteSymbolTest : public SymbolKindTest
{
protected:
    // The chord style (sub-style nssZip, scaled 0.7 vertically): digits 2.4 x 2.8.
    static constexpr float HChord = 2.8f;
    // The grace style (scaled 0.65): digits 1.56 x 2.6, underlines 0.182 thick, 0.52 apart.
    static constexpr float HGrace = 2.6f;
    static constexpr float WGrace = 1.56f;

    static TNbx4SymbolNote &AsNote(const std::unique_ptr<TNbx4Symbol> &ASymbol)
    {
        return static_cast<TNbx4SymbolNote &>(*ASymbol);
    }
    static TrecNbx4SymbolNote Rec(const QString &AText)
    {
        TrecNbx4SymbolNote Note;
        EXPECT_TRUE(ABC_SymbolNote_TextToSymbolRec(AText, Note)) << AText.toStdString();
        return Note;
    }
    // Which of the seven elements have ink.
    static std::vector<bool> Inked(const TNbx4Symbol &ASymbol)
    {
        std::vector<bool> Result;
        for (int32_t i = 0; i < ASymbol.ElementsCount(); ++i)
            Result.push_back(!ASymbol.ReadElement(i).Path().IsEmpty());
        return Result;
    }
    static TrecNbx4Pitch Pitch(TNbx4Digit ADigit, TNbx4Octave AOctave = 0)
    {
        TrecNbx4Pitch P;
        P.Initialize_ToNormalPitch(ADigit, AOctave, ssNone);
        return P;
    }
};

// ---- Elements and bounds --------------------------------------------------------------------------

TEST_F(NoteSymbolTest, EveryNoteHasSevenElementsWithInkWhereItHasAPart)
{
    Options().bAutoBeam = false; // the note draws its own underlines
    struct Case
    {
        QString Text;
        std::vector<bool> Inked; // digit, accidental, octave dots, underlines, right dots, right lines, grace
    };
    const Case Cases[] = {
        {u"5"_qs, {true, false, false, false, false, false, false}},
        {u"#5g_."_qs, {true, true, true, true, true, false, false}},
        {u"5d--"_qs, {true, false, true, false, false, true, false}},
        {u"{12}3"_qs, {true, false, false, false, false, false, true}},
        // A chord: every chord note in element 0, the lowest note's low dots in 2, the underlines
        // once in 3, the common right duration in 4.
        {u"[135]"_qs, {true, false, false, false, false, false, false}},
        {u"[1d35]_."_qs, {true, false, true, true, true, false, false}},
        {u"{5}[#135]-"_qs, {true, false, false, false, true, false, true}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const auto Symbol = Create(C.Text);
        ASSERT_TRUE(Symbol);
        ASSERT_TRUE(Symbol->IsNote());
        ASSERT_EQ(Symbol->ElementsCount(), 7);
        EXPECT_EQ(Inked(*Symbol), C.Inked);
    }
}

TEST_F(NoteSymbolTest, UnderAutomaticBeamsTheScoreDrawsTheUnderlinesUnlessTheNoteIsHidden)
{
    Options().bAutoBeam = true;
    auto Symbol = Create(u"5_"_qs);
    ASSERT_TRUE(Symbol);
    EXPECT_FALSE(Inked(*Symbol)[3]);
    Symbol->SetHideLevel(shlNote);
    Symbol->Update(false);
    EXPECT_TRUE(Inked(*Symbol)[3]);

    // In a temporary voice hidden parts are left out altogether.
    Options().bAutoBeam = false;
    Symbol = Create(u"#5g_."_qs);
    Symbol->bWithinAttachBranch = true;
    const std::pair<TNbx4SymbolHideLevel, std::vector<bool>> Levels[] = {
        {shlNone, {true, true, true, true, true, false, false}},
        {shlDigitOnly, {false, false, true, true, true, false, false}},
        {shlDurationExclude, {false, false, false, true, true, false, false}},
        {shlNote, {false, false, false, false, false, false, false}},
    };
    for (const auto &[Level, Expected] : Levels) {
        Symbol->SetHideLevel(Level);
        Symbol->Update(true);
        EXPECT_EQ(Inked(*Symbol), Expected) << int(Level);
    }
}

TEST_F(NoteSymbolTest, ASingleNoteHasThePureNoteBounds)
{
    const auto Quarter = Create(u"5"_qs);
    ASSERT_TRUE(Quarter);
    ExpectRectNear(Quarter->Bounds(), TGPRectF {-1.2f, -4.0f, 2.4f, 4.0f}, cTol);
    ExpectRectNear(Quarter->BlackBox(), Quarter->Bounds(), cGlyphTol);
    // One high dot (1 mm across, its centre 1.2 above the digit) and one underline (0.28 thick,
    // its centre 1 below the digit).
    const auto Eighth = Create(u"5g_"_qs);
    ExpectRectNear(Eighth->Bounds(), TGPRectF {-1.2f, -5.7f, 2.4f, 5.7f + 1.14f}, cTol);
    ExpectRectNear(AsNote(Eighth).BasicBounds(), Eighth->Bounds(), cTol);
}

TEST_F(NoteSymbolTest, AChordStacksItsNotesFromTheLowestUpwards)
{
    const auto Symbol = Create(u"[531]"_qs);
    ASSERT_TRUE(Symbol);
    const TrecNbx4SymbolNote &R = AsNote(Symbol).SymbolRec;
    ASSERT_TRUE(R.IsChord());
    ASSERT_EQ(R.ChordNote.GetNoteCount(), 3);
    EXPECT_EQ(R.ChordNote.Pitches[0].Digit, Digit1);
    EXPECT_EQ(R.ChordNote.Pitches[2].Digit, Digit5);
    EXPECT_EQ(R.GetDigit(), Digit1);
    ASSERT_EQ(R.ChordNote.Options.NoteSpacingCoefArray.size(), 2u);
    EXPECT_FLOAT_EQ(R.ChordNote.Options.NoteSpacingCoefArray[0], 1.7f);
    EXPECT_FLOAT_EQ(R.GetChordNotePosY(0, true), 0.0f);
    EXPECT_NEAR(R.GetChordNotePosY(1, true), -1.7f * HChord, cTol);
    EXPECT_NEAR(R.GetChordNotePosY(2, true), -3.4f * HChord, cTol);
    // Three chord digits 2.4 x 2.8, the top one 2 x 4.76 above the lowest.
    const TGPRectF Bounds {-1.2f, -(2 * 4.76f + HChord), 2.4f, 2 * 4.76f + HChord};
    ExpectRectNear(Symbol->Bounds(), Bounds, cTol);
    ExpectRectNear(Symbol->BlackBox(), Bounds, cGlyphTol);
    // Ink at the middle of each chord digit's box and none between them.
    const TGPGraphicsPath &Digits = Symbol->ReadElement(0).Path();
    for (int i = 0; i < 3; ++i) {
        const float Bottom = -4.76f * float(i);
        const TGPRectF Box {-1.2f, Bottom - HChord, 2.4f, HChord};
        EXPECT_TRUE(Digits.GetBounds().IntersectsWith(Box));
        EXPECT_FALSE(Digits.IsVisible(TGPPointF {0.0f, Bottom - HChord - 0.9f})) << i;
    }
}

TEST_F(NoteSymbolTest, AChordOfOnePitchIsASingleNote)
{
    const TrecNbx4SymbolNote R = Rec(u"[5]"_qs);
    EXPECT_FALSE(R.IsChord());
    EXPECT_TRUE(R.ChordNote.Options.NoteSpacingCoefArray.empty());
    EXPECT_FLOAT_EQ(R.GetChordNotePosY(0, true), 0.0f);
    EXPECT_FLOAT_EQ(R.GetChordNotePosY(1, true), 0.0f);
    EXPECT_EQ(R.GetDigit(), Digit5);
    EXPECT_EQ(R.GetPitches().size(), 1u);
}

TEST_F(NoteSymbolTest, UnsortedChordPitchesKeepTheirOrderAndTheFirstIsTheMainPitch)
{
    TrecNbx4SymbolNote R;
    R.SetToDefault();
    R.SetPitches_Main({Pitch(Digit5), Pitch(Digit1), Pitch(Digit3)}, false);
    EXPECT_EQ(R.GetDigit(), Digit5);
    EXPECT_EQ(R.ChordNote.Pitches[1].Digit, Digit1);
    R.SetPitches_Main({Pitch(Digit5), Pitch(Digit1), Pitch(Digit3)}, true);
    EXPECT_EQ(R.GetDigit(), Digit1);
    EXPECT_EQ(R.ChordNote.Pitches[2].Digit, Digit5);
    R.SetPitches_Main({}, true); // ignored
    EXPECT_EQ(R.ChordNote.GetNoteCount(), 3);
}

TEST_F(NoteSymbolTest, GapModeKeepsTheVisibleGapBetweenChordNotes)
{
    Options().Param_Chord.NoteSpacing.bGapMode = true;
    // A lower note with two high dots pushes the next one up by its dots (in the chord style the
    // dots are sqrt(0.7) / 0.7 times as large); a plain pair keeps 1 + 0.4 digit heights.
    const TrecNbx4SymbolNote R = Rec(u"[3gg5gg6gg]"_qs);
    ASSERT_EQ(R.ChordNote.Options.NoteSpacingCoefArray.size(), 2u);
    const float HalfDot = 0.125f * std::sqrt(0.7f) / 0.7f;
    EXPECT_NEAR(R.ChordNote.Options.NoteSpacingCoefArray[0], 1.4f + (0.3f + 0.33f + HalfDot), 1.0e-4f);
    const TrecNbx4SymbolNote Plain = Rec(u"[135]"_qs);
    EXPECT_NEAR(Plain.ChordNote.Options.NoteSpacingCoefArray[0], 1.4f, 1.0e-4f);
}

TEST_F(NoteSymbolTest, TheCommonRightDurationIsRaisedToTheChordsMiddleOrStaysAtTheBottom)
{
    Options().bAutoBeam = false;
    // Three chord notes span 2.8 + 2 x 4.76 = 12.32; the first right dot lies 0.4 x 2.8 above
    // the baseline: the dot moves up by 12.32 / 2 - 1.12.
    struct Case
    {
        TNbx4ChordRightDurationStyle Style;
        QString Text;
        float Offset;
        bool bCommon;
    };
    const Case Cases[] = {
        {crdsAllCommon_AllMiddle, u"[135]."_qs, 6.16f - 1.12f, true},
        {crdsAllCommon_AllMiddle, u"[135]-"_qs, 6.16f - 1.4f, true},
        {crdsAllCommon_AllBottom, u"[135]."_qs, 0.0f, true},
        {crdsLineCommon_DotNoCommon, u"[135]-"_qs, 6.16f - 1.4f, true},
        {crdsLineCommon_DotNoCommon, u"[135]."_qs, 0.0f, false},
        {crdsAllNoCommon, u"[135]-"_qs, 0.0f, false},
        {crdsAllCommon_AllMiddle, u"[135]"_qs, 0.0f, true},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString() + " " + std::to_string(C.Style));
        Options().Param_Chord.SetChordRightDurationStyle(C.Style);
        const auto Symbol = Create(C.Text);
        const TrecNbx4SymbolNote &R = AsNote(Symbol).SymbolRec;
        EXPECT_NEAR(R.ChordNote.Options.ExtraOffsetYForCommonRightDuration, C.Offset, cTol);
        EXPECT_EQ(R.UseCommonRightDuration(), C.bCommon);
        const bool bRightDuration = R.MainNote.WithRightDuration();
        EXPECT_EQ(Inked(*Symbol)[4], C.bCommon && bRightDuration);
        if (C.bCommon && bRightDuration) {
            const TGPRectF Ink = Symbol->ReadElement(4).Path().GetBounds();
            const float Middle = Ink.Y + Ink.Height / 2.0f;
            const float Expected = (R.WithRightDot() ? -0.4f * HChord : -HChord / 2.0f) - C.Offset;
            EXPECT_NEAR(Middle, Expected, 0.02f);
        }
    }
}

// ---- Grace notes ----------------------------------------------------------------------------------

TEST_F(NoteSymbolTest, AGraceGroupStandsLeftOfTheNoteAndOneDigitHigher)
{
    const auto Symbol = Create(u"{12}3"_qs);
    ASSERT_TRUE(Symbol);
    const TrecNbx4SymbolNote &R = AsNote(Symbol).SymbolRec;
    // Two sixteenths side by side, 1.56 apart; their second underline ends 1.261 below them.
    float Shift = 0.0f;
    const TGPRectF Group = R.GetBounds_Grace(Shift, true);
    EXPECT_NEAR(Shift, WGrace, cTol);
    ExpectRectNear(Group, TGPRectF {-0.78f, -HGrace, 2 * WGrace, HGrace + 1.261f}, cTol);
    // The group's right edge 0.1 digit widths left of the note's left edge, its baseline at the
    // note digit's top.
    const TGPPointF Pos = R.GetGracePos();
    EXPECT_NEAR(Pos.X, -1.2f - 0.24f - (2 * WGrace - 0.78f), cTol);
    EXPECT_NEAR(Pos.Y, -4.0f, cTol);
    ExpectRectNear(Symbol->Bounds(),
        GPRectF_GetUnion(TGPRectF {-1.2f, -4.0f, 2.4f, 4.0f},
            [&] {
                TGPRectF G = Group;
                G.Offset(Pos);
                return G;
            }()),
        cTol);
    // The group's ink: the two digits, the common underlines and the slur, all left of the note.
    const TGPRectF Ink = Symbol->ReadElement(6).Path().GetBounds();
    EXPECT_LT(Ink.GetRight(), -1.2f);
    EXPECT_NEAR(Ink.GetTop(), Pos.Y - HGrace, cGlyphTol);
    // Right grace notes stand after the note.
    TrecNbx4SymbolNote Right = R;
    Right.GraceNote.Options.bRight = true;
    EXPECT_NEAR(Right.GetGracePos().X, 0.24f + 1.2f + 0.78f, cTol);
}

// Before a chord, drawn in the smaller chord style, the group is still placed by the main note's
// digit: one main digit height up and a tenth of a main digit width left of the note's left edge,
// which with accidentals lies a chord accidental's width left of the main note's accidental.
TEST_F(NoteSymbolTest, AGraceGroupBeforeAChordStandsAsHighAsBeforeASingleNote)
{
    // The main note's accidental stands at -0.6 digit widths (2.4 mm), 1.2 digit heights (4 mm) high
    // with a width of 0.35 of its height; the chord style's is scaled by sqrt(1 x 0.7).
    const float MainAccidentalX = -0.6f * 2.4f;
    const float MainAccidentalWidth = 1.2f * 4.0f * 0.35f;
    const float SharpLeft = MainAccidentalX - MainAccidentalWidth; // -3.12
    const float ChordSharpLeft = MainAccidentalX - MainAccidentalWidth * std::sqrt(0.7f); // about -2.85
    struct Case
    {
        QString Text;
        float NoteLeft;
    };
    const Case Cases[] = {
        {u"{12}3"_qs, -1.2f},
        {u"{12}[135]"_qs, -1.2f},
        {u"{12}#3"_qs, SharpLeft},
        {u"{12}[#135]"_qs, ChordSharpLeft},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const auto Symbol = Create(C.Text);
        ASSERT_TRUE(Symbol);
        const TrecNbx4SymbolNote &R = AsNote(Symbol).SymbolRec;
        EXPECT_NEAR(R.GetNoteLeft(), C.NoteLeft, cTol);
        const TGPPointF Pos = R.GetGracePos();
        EXPECT_NEAR(Pos.X, C.NoteLeft - 0.24f - (2 * WGrace - 0.78f), cTol);
        EXPECT_NEAR(Pos.Y, -4.0f, cTol);
        // The drawn group's digits stand on that line.
        EXPECT_NEAR(Symbol->ReadElement(6).Path().GetBounds().GetTop(), Pos.Y - HGrace, cGlyphTol);
    }
}

TEST_F(NoteSymbolTest, TheGraceSlurStartsUnderTheMiddleNoteOrBetweenTheMiddleTwo)
{
    // Underline bottom 0.65 + 0.52 + 0.091; a low dot under the underlines reaches 2.275.
    const float T = 0.07f * HGrace;
    struct Case
    {
        QString Text;
        int32_t Count;
        float AnchorBottom;
    };
    const Case Cases[] = {
        {u"{1d}5"_qs, 1, 2.275f},
        {u"{12d}5"_qs, 2, 1.261f},
        {u"{1d2}5"_qs, 2, 1.261f},
        {u"{12d3}5"_qs, 3, 2.275f},
        {u"{123}5"_qs, 3, 1.261f},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const TrecNbx4SymbolNote R = Rec(C.Text);
        ASSERT_EQ(R.GraceNote.GetNoteCount(), C.Count);
        const float L = 0.8f * WGrace + WGrace * float(C.Count - 1);
        const TGPRectF Arc = CreatePath_GraceArc(R, L).GetBounds();
        const float Y = C.AnchorBottom + 0.8f * T;
        const float Height = 0.3f * HGrace * std::sqrt(float(C.Count));
        // From the anchor, under the middle of the common underline, down and right to the note.
        EXPECT_NEAR(Arc.GetLeft(), L / 2.0f - 0.4f * WGrace - T / 2.0f, cGlyphTol);
        EXPECT_NEAR(Arc.GetTop(), Y, cGlyphTol);
        EXPECT_NEAR(Arc.GetBottom(), Y + Height + T / 2.0f, cGlyphTol);
        EXPECT_NEAR(Arc.GetRight(), L / 2.0f - 0.4f * WGrace + L / 2.0f, cGlyphTol);
    }
}

TEST_F(NoteSymbolTest, GraceNotesForTextsAreBuiltAtAPoint)
{
    TGPRectF Bounds;
    TGPGraphicsPath Path;
    CreatePath_Grace(
        Graphics.get(), TGPPointF {10.0f, 5.0f}, Bounds, Path, 0, false, true, {Pitch(Digit1), Pitch(Digit2)});
    EXPECT_NEAR(Bounds.X, 10.0f, cTol);
    EXPECT_NEAR(Bounds.Y, 5.0f - HGrace, cTol);
    // The first digit's box starts at the point; the ink at the common underline, 0.8 as wide as
    // the digit.
    EXPECT_NEAR(Path.GetBounds().GetLeft(), 10.0f + 0.1f * WGrace, cGlyphTol);

    TNbx4NotePathArray Pathes;
    CreatePath_ChordAtPos(Graphics.get(), TGPPointF {10.0f, 5.0f}, Bounds, Pathes,
        TrecNbx4NoteStyleIndex::Create(0, nssNormal), {Pitch(Digit5), Pitch(Digit1)});
    // Unsorted, in the given style: 5 at the bottom, 1 a chord spacing (1.7 x 4) above it.
    ExpectRectNear(Bounds, TGPRectF {10.0f, 5.0f - 4.0f - 6.8f, 2.4f, 4.0f + 6.8f}, cTol);
    ExpectRectNear(Pathes[0].GetBounds(), Bounds, cGlyphTol);
}

// ---- Durations, pitches and octaves ---------------------------------------------------------------

TEST_F(NoteSymbolTest, ANoteWithoutDurationIsAQuarter)
{
    TrecNbx4SymbolNote R;
    R.SetToDefault();
    EXPECT_EQ(R.MainNote.GetDuration(), sdNone);
    EXPECT_EQ(R.GetDuration(), sd4th);
    const auto Symbol = CreateSymbolNote(R);
    EXPECT_EQ(Symbol->GetDuration(), sd4th);
    EXPECT_FALSE(Symbol->NeedUpdate());
    ExpectRectNear(Symbol->Bounds(), TGPRectF {-1.2f, -4.0f, 2.4f, 4.0f}, cTol);
}

TEST_F(NoteSymbolTest, OctaveChangesMoveEveryPitchOrNone)
{
    TrecNbx4SymbolNote R = Rec(u"{1g}[1d5g]"_qs);
    ASSERT_TRUE(R.CanIncreaseOctave());
    R.IncreaseOctave();
    EXPECT_EQ(R.ChordNote.Pitches[0].Octave, 0);
    EXPECT_EQ(R.ChordNote.Pitches[1].Octave, 2);
    EXPECT_EQ(R.GetMainNotePitch().Octave, 0);
    EXPECT_EQ(R.GraceNote.Pitches[0].Octave, 2);
    // A single note keeps its one-pitch chord array in step.
    R = Rec(u"5"_qs);
    R.DecreaseOctave();
    EXPECT_EQ(R.GetMainNotePitch().Octave, -1);
    EXPECT_EQ(R.GetPitches()[0].Octave, -1);
    // A grace pitch three octaves up blocks raising the whole note.
    R = Rec(u"{1ggg}5"_qs);
    EXPECT_FALSE(R.CanIncreaseOctave());
    R.IncreaseOctave();
    EXPECT_EQ(R.GetMainNotePitch().Octave, 0);
    EXPECT_TRUE(R.CanDecreaseOctave());
    R = Rec(u"5ddd"_qs);
    EXPECT_FALSE(R.CanDecreaseOctave());
    // A drum note moves neither way.
    R = Rec(u"x\u9F13"_qs);
    EXPECT_TRUE(R.IsDrum());
    EXPECT_TRUE(R.IsCharDrum());
    EXPECT_FALSE(R.CanIncreaseOctave());
    EXPECT_FALSE(R.CanDecreaseOctave());
}

TEST_F(NoteSymbolTest, KindTests)
{
    EXPECT_TRUE(Rec(u"0"_qs).IsRest());
    EXPECT_FALSE(Rec(u"0"_qs).Is1To7());
    EXPECT_TRUE(Rec(u"0"_qs).IsRegular());
    EXPECT_FALSE(Rec(u"[13]"_qs).IsRegular());
    EXPECT_TRUE(Rec(u"[1#3]"_qs).WithAccidental());
    EXPECT_FALSE(Rec(u"[13]"_qs).WithAccidental());
    EXPECT_TRUE(Rec(u"{1}3"_qs).WithGrace());
    EXPECT_TRUE(Rec(u"[135]"_qs).PitchesIsSame(Rec(u"[531]"_qs)));
    EXPECT_TRUE(Rec(u"#4"_qs).PitchesIsSame(Rec(u"b5"_qs)));
    EXPECT_FALSE(Rec(u"[13]"_qs).PitchesIsSame(Rec(u"[135]"_qs)));
    const auto Accidental = Create(u"#4"_qs), Grace = Create(u"{1}4"_qs), Plain = Create(u"4"_qs);
    EXPECT_TRUE(Accidental->WithLeftExtra());
    EXPECT_TRUE(Grace->WithLeftExtra());
    EXPECT_FALSE(Plain->WithLeftExtra());
}

// ---- Spacing of right lines and dots --------------------------------------------------------------

TEST_F(NoteSymbolTest, TheAdvanceWidthSpreadsRightLinesAndMovesTheRightDot)
{
    const auto Half = Create(u"5--"_qs);
    auto &N = AsNote(Half);
    N.SetAWCoef(6.0f);
    EXPECT_TRUE(N.NeedUpdate());
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(0), 2.0f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(1), 4.0f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetX(1), 4.0f * W);
    EXPECT_FLOAT_EQ(N.RightLineSpacing(0), 2.0f * W);
    N.Update(false);
    EXPECT_NEAR(N.Bounds().GetRight(), 4.0f * W + 0.4f * W, cTol);
    N.ZoomAWCoef(0.5f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(1), 2.0f);
    N.SetAWCoef(-1.0f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(1), 0.0f);

    // The dot follows half the space, a fifth as fast past its default place (0.9).
    const auto Dotted = Create(u"5."_qs);
    auto &D = AsNote(Dotted);
    D.SetAWCoef(1.0f);
    EXPECT_FLOAT_EQ(D.RightLineSpacingCoefArray()[0], 0.5f);
    D.SetAWCoef(3.0f);
    EXPECT_FLOAT_EQ(D.RightLineSpacingCoefArray()[0], 0.9f + 0.6f * 0.2f);
}

TEST_F(NoteSymbolTest, LockedRightLineSpacingComesFromTheControlOptions)
{
    const auto Symbol = Create(u"5--{C:3.000(0.800,0.900,0,0,0,0,0)}"_qs);
    ASSERT_TRUE(Symbol);
    auto &N = AsNote(Symbol);
    EXPECT_TRUE(N.LockRightlineSpacingCoef());
    EXPECT_FLOAT_EQ(N.AWCoef(), 3.0f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(0), 0.8f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(1), 1.7f);
    // A new advance width leaves locked spacing alone.
    N.SetAWCoef(6.0f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(1), 1.7f);
    TRightLineSpacingCoefArray Coefs {};
    Coefs.fill(1.5f);
    N.SymbolRec.RightLineSpacing_SetCoefArray(Coefs);
    EXPECT_FLOAT_EQ(N.SymbolRec.ControlOptions.AWCoef.RightLineSpacingCoefArray[6], 1.5f);
    EXPECT_FLOAT_EQ(N.RightLineOffsetCoefX(1), 3.0f);
}

// ---- The record from the voice text ---------------------------------------------------------------

TEST_F(NoteSymbolTest, TheNoteRecordTakesDurationPitchesGraceAndControlOptions)
{
    const TrecNbx4SymbolNote R = Rec(u"{12;3}[531]_.{C:1.5,None}"_qs);
    EXPECT_EQ(R.GetDuration(), sd8thDot);
    ASSERT_EQ(R.GetPitches().size(), 3u);
    EXPECT_EQ(R.GetPitches()[0].Digit, Digit1);
    EXPECT_EQ(R.GetDigit(), Digit1);
    ASSERT_EQ(R.GetGracePitches().size(), 2u); // the pitches after ";" are not used
    EXPECT_EQ(R.GetGracePitches()[1].Digit, Digit2);
    EXPECT_FALSE(R.GraceNote.Options.bRight);
    EXPECT_FLOAT_EQ(R.ControlOptions.AWCoef.AWCoef, 1.5f);
    EXPECT_EQ(R.ControlOptions.HideLevel, shlAll);

    TrecNbx4SymbolNote Unused;
    EXPECT_FALSE(ABC_SymbolNote_TextToSymbolRec(u"8"_qs, Unused));
    EXPECT_FALSE(ABC_SymbolNote_TextToSymbolRec(u""_qs, Unused));
    EXPECT_EQ(Rec(u"5"_qs).GetDuration(), sd4th);
}

TEST_F(NoteSymbolTest, TheNoteSymbolReceivesItsArcsAndArticulations)
{
    const auto Symbol = Create(u"({(3}{DunYin,zhongyin}5_)))"_qs);
    ASSERT_TRUE(Symbol);
    const TrecNbx4ABCAttachmentsInfoWithinSectionVoice &A = Symbol->ABCAttachmentsInfo;
    ASSERT_EQ(A.ArcInfo.ArcStartings.size(), 2u);
    EXPECT_EQ(A.ArcInfo.ArcStartings[0].Depth, 1);
    EXPECT_EQ(A.ArcInfo.ArcStartings[1].ABCInfo.TupletNumber, 3);
    EXPECT_EQ(A.ArcInfo.ArcEndings, 3);
    ASSERT_EQ(A.Articulations.size(), 2u);
    EXPECT_EQ(A.Articulations[1].Articulation, mfsaZhongYin);
    EXPECT_FALSE(A.FangZiInfo.bWithFangZi);
}

} // namespace

} // namespace NoteSymbolTest_cpp
