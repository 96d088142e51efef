// The arc symbol: its height and thickness formulas, the shapes of whole arcs and of the parts of
// a wrapped arc, tuplet arcs with their number, the end marks, and where the ink lies.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Basic.Geometry.h"
#include "Nbx4.Symbol.Arc.h"

#include <QDir>

#include <cmath>

namespace ArcSymbolTest_cpp {

namespace {

class ArcSymbolTest : public SymbolKindTest
{
protected:
    // A whole arc's record with height and thickness worked out.
    static TrecNbx4SymbolArc FullRec(TNbx4SymbolArcShape AShape, float ALength, int32_t ATuplet = 0,
        TNbx4ArcArrowStyle AArrow = aasNone)
    {
        TrecNbx4SymbolArc Rec;
        Rec.SetToDefault();
        Rec.Style.Initialize(AShape, lscsFull);
        Rec.ABCInfo.TupletNumber = ATuplet;
        Rec.ABCInfo.ArrowStyle = AArrow;
        Rec.ArcLength_Full = ALength;
        Rec.GetArcHeightAndThicknessFromArcLength();
        return Rec;
    }
};

// With the digit 2.4 x 4 mm: an ellipse is 0.28 sqrt(L) sqrt(4) = 0.56 sqrt(L) high, a flat arc
// 1.28 L^(1/8); lengths below 2 mm count as 2.
TEST_F(ArcSymbolTest, HeightAndThicknessFollowTheShapeAndALengthOfAtLeastTwo)
{
    struct Case
    {
        TNbx4SymbolArcShape Shape;
        float Length, Height, Thickness;
    };
    const Case Cases[] = {
        {assEllipseFill, 16.0f, 0.56f * 4.0f, 0.4f},
        {assEllipseStroke, 16.0f, 0.56f * 4.0f, 0.28f},
        {assEllipseFill, 1.0f, 0.56f * std::sqrt(2.0f), 0.4f},
        {assFlatFill, 256.0f, 1.28f * 2.0f, 0.28f},
        {assFlatStroke, 0.5f, 1.28f * std::pow(2.0f, 0.125f), 0.28f},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Length);
        float T = 0.0f, Hgt = 0.0f;
        TNbx4SymbolArc::GetArcHeightAndThickness(C.Shape, TrecNbx4NoteStyleIndex(), T, Hgt, C.Length);
        EXPECT_NEAR(Hgt, C.Height, cTol);
        EXPECT_NEAR(T, C.Thickness, cTol);
    }
    // Another shape value leaves both alone.
    float T = 7.0f, Hgt = 9.0f;
    TNbx4SymbolArc::GetArcHeightAndThickness(TNbx4SymbolArcShape(9), TrecNbx4NoteStyleIndex(), T, Hgt, 10.0f);
    EXPECT_EQ(T, 7.0f);
    EXPECT_EQ(Hgt, 9.0f);
}

TEST_F(ArcSymbolTest, AOneMillimetreArcIsDrawnAndMeasuredTwoMillimetresLong)
{
    const auto Arc = TNbx4SymbolArc::Create_Full(TrecNbx4ArcABCInfo(), assEllipseFill, 1.0f);
    Arc->Update(false);
    const float Hgt = Arc->SymbolRec.FArcHeight, T = Arc->SymbolRec.FArcThickness;
    EXPECT_NEAR(Arc->SymbolRec.ArcLength_Full, 2.0f, cTol);
    ExpectRectNear(Arc->Bounds(), TGPRectF {0.0f, -(Hgt + T / 2.0f), 2.0f, Hgt + T / 2.0f}, cTol);
    EXPECT_NEAR(Arc->BlackBox().Width, 2.0f, 0.01f);
}

// Every shape's line runs from (0, 0) to (L, 0) and peaks H above them: long flat arcs with two
// shoulders and a straight top, short ones as one circular arc.
TEST_F(ArcSymbolTest, EveryHairlinePassesThroughBothEndsAndPeaksAtTheArcHeight)
{
    for (const float L : {3.0f, 4.0f, 12.0f, 40.0f}) {
        const float Hgt = 1.0f + L / 40.0f;
        SCOPED_TRACE(L);
        const TGPGraphicsPath Paths[] = {
            TNbx4SymbolArc::CreatePath_Arc_Ellispe_Hair_Full(TGPPointF {}, L, Hgt),
            TNbx4SymbolArc::CreatePath_Arc_Flat_Hair_Full(TGPPointF {}, L, Hgt),
        };
        for (const TGPGraphicsPath &Path : Paths) {
            // Arcs are drawn as Bezier curves, true to a few micrometres.
            ExpectRectNear(Path.GetBounds(), TGPRectF {0.0f, -Hgt, L, Hgt}, 0.01f);
            const QPainterPath &Q = Path.ToQPainterPath();
            const QPointF First = Q.elementAt(0), Last = Q.currentPosition();
            EXPECT_NEAR(First.x(), 0.0, 0.01);
            EXPECT_NEAR(First.y(), 0.0, 0.01);
            EXPECT_NEAR(Last.x(), L, 0.01);
            EXPECT_NEAR(Last.y(), 0.0, 0.01);
        }
    }
    // A flat arc shorter than its two shoulders (2 R sin 60, R = 2 H) is a single circular arc: it
    // has no straight top, so it is as high only at its middle.
    const float Hgt = 2.0f, L = 4.0f; // shoulders need 6.93 mm
    const TGPGraphicsPath Short = TNbx4SymbolArc::CreatePath_Arc_Flat_Hair_Full(TGPPointF {}, L, Hgt);
    EXPECT_TRUE(Short.GetBounds().GetTop() < -Hgt + 1.0e-3f);
    TGPGraphicsPath Probe = Short;
    TRkGDIPlusPath::PathWiden(Probe, TGPPen(0xFF000000, 0.02f));
    EXPECT_TRUE(Probe.IsVisible(TGPPointF {2.0f, -2.0f}));
    EXPECT_FALSE(Probe.IsVisible(TGPPointF {1.2f, -2.0f}));
    const TGPGraphicsPath Long = TNbx4SymbolArc::CreatePath_Arc_Flat_Hair_Full(TGPPointF {}, 20.0f, Hgt);
    Probe = Long;
    TRkGDIPlusPath::PathWiden(Probe, TGPPen(0xFF000000, 0.02f));
    EXPECT_TRUE(Probe.IsVisible(TGPPointF {7.5f, -2.0f}));
    EXPECT_TRUE(Probe.IsVisible(TGPPointF {12.5f, -2.0f}));
}

// A filled ellipse is T thick at its top and T/2 at its ends; a filled flat band T thick throughout.
TEST_F(ArcSymbolTest, FilledBandsAreAsThickAsTheShapeSays)
{
    const float L = 20.0f, Hgt = 3.0f, T = 0.4f;
    const TGPGraphicsPath Ellipse = TNbx4SymbolArc::CreatePath_Arc_Ellispe_Full_NoTuplet(TGPPointF {}, L, Hgt, T, true);
    ExpectRectNear(Ellipse.GetBounds(), TGPRectF {0.0f, -Hgt - T / 2.0f, L, Hgt + T / 2.0f + T / 4.0f}, 0.01f);
    EXPECT_TRUE(Ellipse.IsVisible(TGPPointF {L / 2.0f, -Hgt + 0.45f * T}));
    EXPECT_FALSE(Ellipse.IsVisible(TGPPointF {L / 2.0f, -Hgt + 0.55f * T}));
    const TGPGraphicsPath Flat = TNbx4SymbolArc::CreatePath_Arc_Flat_Full_NoTuplet(TGPPointF {}, L, Hgt, T, true);
    ExpectRectNear(Flat.GetBounds(), TGPRectF {0.0f, -Hgt - T / 2.0f, L, Hgt + T}, 0.01f);
    EXPECT_TRUE(Flat.IsVisible(TGPPointF {L / 2.0f, -Hgt + 0.45f * T}));
    EXPECT_FALSE(Flat.IsVisible(TGPPointF {L / 2.0f, -Hgt + 0.55f * T}));
    // Moved with its start point.
    const TGPGraphicsPath Moved = TNbx4SymbolArc::CreatePath_Arc_Flat_Full_NoTuplet(TGPPointF {5.0f, 7.0f}, L, Hgt, T, true);
    ExpectRectNear(Moved.GetBounds(), TGPRectF {5.0f, 7.0f - Hgt - T / 2.0f, L, Hgt + T}, 0.01f);
}

// The parts of a wrapped arc are flat, carry no tuplet number or end mark, and take their height
// from twice their own length; a right part lies left of its point.
TEST_F(ArcSymbolTest, PartsAreFlatWithoutMarksAndLieOnTheirSideOfThePoint)
{
    TrecNbx4SymbolArc Rec = FullRec(assEllipseFill, 30.0f, 3, aasArrowAndDot);
    for (const TNbx4LineSymbolContinueStyle Continue : {lscsLeft, lscsRight}) {
        SCOPED_TRACE(int(Continue));
        Rec.Style.Initialize(assEllipseFill, Continue);
        Rec.ArcLength_LeftOrRight = 12.0f;
        Rec.GetArcHeightAndThicknessFromArcLength();
        EXPECT_EQ(Rec.Style.Shape, assFlatFill);
        EXPECT_EQ(Rec.ABCInfo.TupletNumber, 0);
        EXPECT_EQ(Rec.ABCInfo.ArrowStyle, aasNone);
        EXPECT_NEAR(Rec.ArcLength_Full, 24.0f, cTol);
        EXPECT_NEAR(Rec.FArcHeight, 1.28f * std::pow(24.0f, 0.125f), cTol);

        TNbx4SymbolArc Arc(Rec);
        Arc.Update(false);
        ASSERT_EQ(Arc.ElementsCount(), 1); // the band alone
        const float Top = Rec.FArcHeight + Rec.FArcThickness / 2.0f;
        const float X = Continue == lscsLeft ? 0.0f : -12.0f;
        ExpectRectNear(Arc.Bounds(), TGPRectF {X, -Top, 12.0f, Top}, cTol);
        const TGPRectF Ink = Arc.BlackBox();
        EXPECT_NEAR(Ink.X, X, 1.0e-3f);
        EXPECT_NEAR(Ink.Width, 12.0f, 1.0e-3f);
        EXPECT_NEAR(Ink.Y, -Top, 1.0e-3f);
    }
    const auto Left = TNbx4SymbolArc::Create_Left(assEllipseStroke, 1.5f, 8.0f, 40.0f);
    EXPECT_TRUE(Left->IsLeft());
    EXPECT_EQ(Left->SymbolRec.Style.Shape, assFlatStroke);
    EXPECT_NEAR(Left->SymbolRec.ArcLength_Full, 16.0f, cTol);
    EXPECT_NEAR(Left->VertOffsetCoef(), 1.5f, cTol);
    EXPECT_TRUE(Left->IsForceVertLocation());
    Left->Update(false);
    ASSERT_EQ(Left->ElementsCount(), 1);
    EXPECT_TRUE(Left->ReadElement(0).IsStroke());
    const auto Right = TNbx4SymbolArc::Create_Right(assFlatFill, 0.0f, 1.0f, 40.0f);
    EXPECT_TRUE(Right->IsRight());
    EXPECT_NEAR(Right->SymbolRec.ArcLength_LeftOrRight, 2.0f, cTol);
}

TEST_F(ArcSymbolTest, TupletArcsOpenForTheirNumberOrDrawNothing)
{
    struct Case
    {
        int32_t Tuplet;
        float Length;
        int32_t Elements; // halves and number, or the plain arc
    };
    // The number 3 is 1.44 mm wide with 0.43 mm either side: 2.3 mm leave no room for the halves.
    const Case Cases[] = {{0, 20.0f, 1}, {3, 20.0f, 3}, {12, 20.0f, 3}, {100, 20.0f, 0}, {3, 2.3f, 0}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Tuplet);
        TNbx4SymbolArc Arc(FullRec(assEllipseFill, C.Length, C.Tuplet));
        Arc.Update(false);
        EXPECT_EQ(NonEmptyElementCount(Arc), C.Elements);
    }
    // The number sits on the axis at the arc's top, slanted, between the two halves.
    for (const TNbx4SymbolArcShape Shape : {assEllipseFill, assEllipseStroke}) {
        TNbx4SymbolArc Arc(FullRec(Shape, 20.0f, 12));
        Arc.Update(false);
        ASSERT_EQ(Arc.ElementsCount(), 3);
        const float Hgt = Arc.SymbolRec.FArcHeight;
        const TGPRectF Number = Arc.ReadElement(2).GetBlackBox();
        EXPECT_NEAR(Number.X + Number.Width / 2.0f, 10.0f, 0.3f);
        EXPECT_NEAR(Number.Y + Number.Height / 2.0f, -Hgt, 0.1f);
        const TGPRectF LeftHalf = Arc.ReadElement(0).GetBlackBox(), RightHalf = Arc.ReadElement(1).GetBlackBox();
        EXPECT_LT(LeftHalf.GetRight(), Number.X + 0.2f);
        EXPECT_GT(RightHalf.X, Number.GetRight() - 0.2f);
        EXPECT_NEAR(LeftHalf.X, 0.0f, 0.01f);
        EXPECT_NEAR(RightHalf.GetRight(), 20.0f, 0.01f);
        EXPECT_EQ(Arc.ReadElement(0).IsStroke(), Shape == assEllipseStroke);
        // The bounds of a tuplet arc are its ink.
        ExpectRectNear(Arc.Bounds(), Arc.BlackBox(), cTol);
    }
}

// c = L / dw; with L = 24 and dw = 2.4, c^(1/4) = 1.778.
TEST_F(ArcSymbolTest, EndMarksOfAWholeArcSitAtItsEndOrTop)
{
    const float L = 24.0f, c4 = std::pow(10.0f, 0.25f);
    struct Case
    {
        TNbx4ArcArrowStyle Style;
        int32_t Marks;
    };
    for (const Case &C : {Case {aasNone, 0}, Case {aasArrow, 1}, Case {aasDot, 1}, Case {aasArrowAndDot, 2},
             Case {aasHorzLine, 1}}) {
        SCOPED_TRACE(int(C.Style));
        TNbx4SymbolArc Arc(FullRec(assEllipseFill, L, 0, C.Style));
        Arc.Update(false);
        ASSERT_EQ(Arc.ElementsCount(), 1 + C.Marks);
        const float Hgt = Arc.SymbolRec.FArcHeight;
        for (int32_t i = 1; i < Arc.ElementsCount(); ++i) {
            const TGPRectF Ink = Arc.ReadElement(i).GetBlackBox();
            const bool bDot = C.Style == aasDot || (C.Style == aasArrowAndDot && i == 2);
            if (bDot) {
                EXPECT_NEAR(Ink.X + Ink.Width / 2.0f, L / 2.0f, 1.0e-3f);
                EXPECT_NEAR(Ink.Y + Ink.Height / 2.0f, -Hgt, 1.0e-3f);
                EXPECT_NEAR(Ink.Width, 0.4f * c4 * W, 1.0e-3f);
            } else if (C.Style == aasHorzLine) {
                ExpectRectNear(Ink, TGPRectF {L - 1.5f * c4, -0.12f, 1.5f * c4, 0.24f}, 1.0e-3f);
            } else {
                // The arrow's tip is its rightmost point, on the end point; its arms reach back up-left.
                EXPECT_NEAR(Ink.GetRight(), L, 1.0e-3f);
                EXPECT_NEAR(Ink.GetBottom(), 0.0f, 0.2f);
                EXPECT_LT(Ink.Y, -0.5f);
                EXPECT_GT(Ink.Width, 1.0f);
            }
        }
    }
}

// A picture of every shape, whole and in parts, with tuplets and marks: the ink stays inside each
// symbol's bounds (a stroke may reach half its pen beyond them). Written as ArcShapes.png.
TEST_F(ArcSymbolTest, ThePictureOfEveryShapeKeepsItsInkInItsBounds)
{
    std::vector<std::unique_ptr<TNbx4SymbolArc>> Arcs;
    for (const TNbx4SymbolArcShape Shape : {assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke}) {
        Arcs.push_back(std::make_unique<TNbx4SymbolArc>(FullRec(Shape, 30.0f)));
        Arcs.push_back(std::make_unique<TNbx4SymbolArc>(FullRec(Shape, 4.0f)));
        Arcs.push_back(std::make_unique<TNbx4SymbolArc>(FullRec(Shape, 24.0f, 3, aasArrowAndDot)));
        Arcs.push_back(TNbx4SymbolArc::Create_Left(Shape, 0.0f, 16.0f, 40.0f));
        Arcs.push_back(TNbx4SymbolArc::Create_Right(Shape, 0.0f, 16.0f, 40.0f));
    }
    constexpr float Scale = 20.0f, ColumnWidth = 36.0f, RowHeight = 12.0f;
    TTestPicture Picture(5.0f * ColumnWidth, 4.0f * RowHeight, Scale);
    Picture.Image.fill(0xFFFFFFFF);
    for (std::size_t i = 0; i < Arcs.size(); ++i) {
        TNbx4SymbolArc &Arc = *Arcs[i];
        const float X = float(i % 5) * ColumnWidth + 2.0f + (Arc.IsRight() ? 16.0f : 0.0f);
        Arc.SetPos(TGPPointF {X, float(i / 5) * RowHeight + 9.0f});
        Arc.Update(false);
        Arc.Draw(Picture.Graphics.get(), 1.0f, 1.0f);
    }
    Picture.Graphics.reset();
    Picture.Painter->end();
    Picture.Painter.reset();
    EXPECT_TRUE(Picture.Image.save(QDir::current().absoluteFilePath(u"ArcShapes.png"_qs)));

    auto IsInk = [&](int AX, int AY) { return qRed(Picture.Image.pixel(AX, AY)) < 128; };
    for (std::size_t i = 0; i < Arcs.size(); ++i) {
        SCOPED_TRACE(i);
        TNbx4SymbolArc &Arc = *Arcs[i];
        TGPRectF Area = GPRectF_GetUnion(Arc.BoundsWithPos(), Arc.BlackBoxWithPos());
        const float Margin = Arc.SymbolRec.FArcThickness / 2.0f + 0.1f;
        Area.Inflate(Margin, Margin);
        int Inside = 0, Outside = 0;
        const int X0 = int((float(i % 5) * ColumnWidth) * Scale), Y0 = int(float(i / 5) * RowHeight * Scale);
        for (int Y = Y0; Y < Y0 + int(RowHeight * Scale); ++Y)
            for (int X = X0; X < X0 + int(ColumnWidth * Scale); ++X) {
                if (!IsInk(X, Y)) continue;
                const TGPPointF P {(float(X) + 0.5f) / Scale, (float(Y) + 0.5f) / Scale};
                (Area.Contains(P) ? Inside : Outside) += 1;
            }
        EXPECT_GT(Inside, 50);
        EXPECT_EQ(Outside, 0);
    }
}

} // namespace

} // namespace ArcSymbolTest_cpp
