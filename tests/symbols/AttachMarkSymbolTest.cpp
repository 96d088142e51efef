// The marks hung on notes: articulations, attached arcs and hairpins.

#include "SymbolKindTestSupport.h"

#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Symbol.Articulation.h"
#include "Nbx4.Symbol.AttachArc.h"
#include "Nbx4.Symbol.Common.AttachBuffer.h"

#include <cmath>

namespace AttachMarkSymbolTest_cpp {

namespace {

// These tests check the articulation, arc and hairpin symbols at three depths: the record's fields
// after Initialize, the paths built from a record, and the symbol's bounds and elements. The
// fixture adds nothing to SymbolKindTest. Document options are set before the call that reads
// them, and a symbol is updated before its elements or ink box are looked at.
class AttachMarkSymbolTest : public SymbolKindTest
{
};

TEST_F(AttachMarkSymbolTest, ArticulationsTakeTheirGlyphRowsNotCodePointsFromTheValue)
{
    struct Case
    {
        TNbx4Articulation Articulation;
        TNbx4CoreFontSymbol Row;
        char16_t Code;
    };
    // A Code of 0 means that only the glyph row is checked for that articulation, not its
    // character.
    const Case Cases[]
        = {{mfsaDunYin, cfsDunYin, 0}, {mfsaDunYin2, cfsDunYin2, u'\u002A'}, {mfsaChanYin, cfsChanYin, u'\u0029'}};
    for (const Case &C : Cases) {
        EXPECT_EQ(ArticulationGlyph(C.Articulation), C.Row);
        if (C.Code != 0) EXPECT_EQ(CoreFontSymbolInfo(C.Row).Unicode, QString(QChar(C.Code)));
    }
}

TEST_F(AttachMarkSymbolTest, ArticulationScaleSizesTheGlyphFromTheDigit)
{
    // The loop relies on the articulation values running without a gap from mfsaDunYin to
    // mfsaChanYin.
    for (int A = mfsaDunYin; A <= mfsaChanYin; ++A) {
        SCOPED_TRACE(A);
        const auto Art = TNbx4Articulation(A);
        TNbx4SymbolArticulation Whole(Art, 1.0f), Half(Art, 0.5f);
        Whole.Update(false);
        Half.Update(false);
        ASSERT_EQ(Whole.ElementsCount(), 1);
        const TGPRectF B1 = Whole.BlackBox(), B2 = Half.BlackBox();
        // The digit glyph sized to the digit width fixes the factor; the glyph keeps its proportions.
        const TrecNbx4CoreFontSymbolInfoItem &Digit = CoreFontSymbolInfo(cfsDigit0);
        const TrecNbx4CoreFontSymbolInfoItem &Glyph = CoreFontSymbolInfo(ArticulationGlyph(Art));
        // k is the factor that makes the digit's ink exactly W wide, and the same k serves for
        // width and height. If W were 2 and the digit's box 4 units wide, k would be 0.5, and a
        // glyph box of 6 by 8 units would come out 3 by 4.
        const float k = W / Digit.BlackBox.Width;
        EXPECT_NEAR(B1.Width, k * Glyph.BlackBox.Width, cGlyphTol);
        EXPECT_NEAR(B1.Height, k * Glyph.BlackBox.Height, cGlyphTol);
        EXPECT_NEAR(B2.Width, B1.Width / 2.0f, cGlyphTol);
        EXPECT_NEAR(B2.Height, B1.Height / 2.0f, cGlyphTol);
        ExpectRectNear(Whole.Bounds(), B1, cTol);
    }
}

TEST_F(AttachMarkSymbolTest, AnAttachItemForAnArticulationIsBuiltAtTheDocumentScale)
{
    // Both options must be set before InitializeForArticulation, which takes the scale and the
    // note sub-style into the symbol it builds.
    Options().ArticulationScales[mfsaZhongYin] = 0.5f;
    Options().NoteSubStyle_Default = nssSmallSize;
    TrecNbx4AttachBufferItem Item;
    // The offset starts away from zero so that the check below proves it is reset, not merely left
    // at its default.
    Item.AttachOffset = TGPPointF {1.0f, 2.0f};
    Item.InitializeForArticulation(7, mfsaZhongYin);
    EXPECT_EQ(Item.SourceIndex, 7);
    EXPECT_EQ(Item.AttachOffset.X, 0.0f);
    ASSERT_EQ(Item.GetSymbolType(), sbstArticulation);
    // The cast is sound only because the ASSERT on the symbol type stops the test first for
    // another kind.
    auto &Art = static_cast<TNbx4SymbolArticulation &>(*Item.Symbol);
    // The item comes with its symbol already updated, so elements exist without a call to Update
    // here.
    EXPECT_FALSE(Art.NeedUpdate());
    EXPECT_EQ(Art.Articulation(), mfsaZhongYin);
    EXPECT_EQ(Art.SymbolRec.Scale, 0.5f);
    EXPECT_EQ(Art.SymbolRec.NoteStyleIndex.SubStyle, nssSmallSize);
    EXPECT_GT(Art.ElementsCount(), 0);
}

// ---- Attached arc ---------------------------------------------------------------------------

TEST_F(AttachMarkSymbolTest, ArcHalvesCountAsHalfOfAnArcTwiceTheirLength)
{
    struct Case
    {
        TNbx4LineSymbolContinueStyle Continue;
        // Asked is the shape passed in, Shape the one the record keeps: a half turns an elliptic
        // shape into the flat one, and fill stays fill, stroke stays stroke.
        TNbx4SymbolArcShape Asked, Shape;
        float Full, Half, FullAfter, HalfAfter;
        int32_t Tuplet;
    };
    // A left half 12 long is kept as Half 12 and Full 24; lengthened by 3 it becomes 15 and 30. A
    // whole arc keeps 12 as Full with Half at 0, and after the change both fields hold 15. The
    // tuplet number 3 survives only on the whole arc.
    const Case Cases[] = {
        {lscsLeft, assEllipseFill, assFlatFill, 24.0f, 12.0f, 30.0f, 15.0f, 0},
        {lscsRight, assEllipseStroke, assFlatStroke, 24.0f, 12.0f, 30.0f, 15.0f, 0},
        {lscsLeft, assFlatStroke, assFlatStroke, 24.0f, 12.0f, 30.0f, 15.0f, 0},
        {lscsFull, assEllipseFill, assEllipseFill, 12.0f, 0.0f, 15.0f, 15.0f, 3},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(int(C.Continue));
        TrecNbx4SymbolAttachArc Rec;
        Rec.Initialize(C.Continue, 12.0f, C.Asked, 3, true, aasArrow, true);
        EXPECT_EQ(Rec.Length_Full, C.Full);
        EXPECT_EQ(Rec.Length_LeftOrRight, C.Half);
        EXPECT_EQ(Rec.Shape, C.Shape);
        EXPECT_EQ(Rec.TupletNumber, C.Tuplet);
        EXPECT_EQ(Rec.GetLength(), 12.0f);
        // The change applies to the visible length, so on a half the full length grows by twice as
        // much.
        Rec.AdjustLength(3.0f);
        EXPECT_EQ(Rec.Length_Full, C.FullAfter);
        EXPECT_EQ(Rec.Length_LeftOrRight, C.HalfAfter);
        EXPECT_EQ(Rec.GetLength(), 15.0f);
    }
}

TEST_F(AttachMarkSymbolTest, ArcDefaultTakesTheDocumentShape)
{
    Options().Param_Arc.DefaultShape = assFlatStroke;
    TrecNbx4SymbolAttachArc Rec;
    // Shape, length, tuplet number and arrow all start different from the expected defaults, so
    // each check below shows that SetToDefault really wrote the field.
    Rec.Initialize(lscsFull, 30.0f, assEllipseFill, 5, true, aasDot, false);
    Rec.SetToDefault(lscsFull, true);
    EXPECT_EQ(Rec.Shape, assFlatStroke);
    EXPECT_EQ(Rec.GetLength(), 10.0f);
    EXPECT_EQ(Rec.TupletNumber, 0);
    EXPECT_EQ(Rec.ArrowStyle, aasNone);
    EXPECT_FALSE(Rec.bOcupy);
    EXPECT_TRUE(Rec.bAutoAlign);
}

// A whole arc adds one filled path per arrow part; a half never does, and a half given a tuplet
// number after its initialisation draws no arc.
TEST_F(AttachMarkSymbolTest, ArrowStylesAndTupletsOnWholeArcsAndHalves)
{
    struct Case
    {
        TNbx4ArcArrowStyle Arrow;
        // The number of paths expected beyond the arc's own one.
        size_t Extra;
    };
    const Case Cases[] = {{aasNone, 0}, {aasArrow, 1}, {aasDot, 1}, {aasArrowAndDot, 2}, {aasHorzLine, 1}};
    TNbx4SymbolPathItems Plain, PlainHalf;
    TrecNbx4SymbolAttachArc Rec;
    Rec.Initialize(lscsFull, 20.0f, assEllipseFill, 0, false, aasNone, false);
    AttachArc_GetPathes(Rec, Plain);
    Rec.Initialize(lscsLeft, 10.0f, assEllipseFill, 0, false, aasNone, false);
    AttachArc_GetPathes(Rec, PlainHalf);
    ASSERT_EQ(Plain.size(), 1u);
    ASSERT_EQ(PlainHalf.size(), 1u);
    for (const Case &C : Cases) {
        SCOPED_TRACE(int(C.Arrow));
        TNbx4SymbolPathItems Whole, Half;
        // Rec is shared by all cases and the previous pass left its TupletNumber at 3, so it has
        // to be initialised again before the whole arc is built.
        Rec.Initialize(lscsFull, 20.0f, assEllipseFill, 0, false, C.Arrow, false);
        AttachArc_GetPathes(Rec, Whole);
        EXPECT_EQ(Whole.size(), 1u + C.Extra);
        Rec.Initialize(lscsLeft, 10.0f, assEllipseFill, 0, false, C.Arrow, false);
        AttachArc_GetPathes(Rec, Half);
        EXPECT_EQ(Half.size(), 1u);
        // The number is set on the field directly because Initialize drops it to 0 for a half.
        Rec.TupletNumber = 3;
        TNbx4SymbolPathItems HalfTuplet;
        AttachArc_GetPathes(Rec, HalfTuplet);
        EXPECT_TRUE(HalfTuplet.empty());
    }
    // A whole arc with a tuplet number opens for it: two half arcs and the number.
    TNbx4SymbolPathItems Tuplet;
    Rec.Initialize(lscsFull, 20.0f, assEllipseFill, 3, false, aasNone, false);
    AttachArc_GetPathes(Rec, Tuplet);
    EXPECT_GT(Tuplet.size(), 1u);
    TNbx4SymbolAttachArc Symbol(Rec);
    Symbol.Update(false);
    ExpectRectNear(Symbol.Bounds(), Symbol.BlackBox(), cTol);
    // The arc is 20 long; the 1 mm allowed leaves room for ink that ends slightly short of it.
    EXPECT_GT(Symbol.Bounds().Width, 19.0f);
}

TEST_F(AttachMarkSymbolTest, ArcsAndHairpinsOccupyUpAndDownOnlyWhenAsked)
{
    TrecNbx4SymbolAttachArc ArcRec;
    ArcRec.Initialize(lscsFull, 20.0f, assFlatFill, 0, false, aasNone, false);
    TNbx4SymbolAttachArc Arc(ArcRec);
    TNbx4SymbolAttachDynamic Hairpin(TrecNbx4SymbolAttachDynamic {});
    EXPECT_TRUE(Arc.Ocupy().IsEmpty());
    EXPECT_TRUE(Hairpin.Ocupy().IsEmpty());
    TNbx4AttachmentsOcupyTypes Left;
    // Only left is asked for, yet both symbols answer with up and down: a set that is not empty
    // merely switches the room on, and its directions are not kept.
    Left.Add(atotLeft);
    Arc.SetOcupy(Left);
    Hairpin.SetOcupy(Left);
    for (const TNbx4AttachmentsOcupyTypes &Got : {Arc.Ocupy(), Hairpin.Ocupy()}) {
        EXPECT_TRUE(Got.Include(atotUp));
        EXPECT_TRUE(Got.Include(atotDown));
        EXPECT_FALSE(Got.Include(atotLeft));
    }
    // An empty set switches it off again.
    Arc.SetOcupy(TNbx4AttachmentsOcupyTypes());
    EXPECT_FALSE(Arc.SymbolRec.bOcupy);
}

// ---- Hairpin --------------------------------------------------------------------------------

// Digit height 4: the opening is 2 mm, the stroke 0.28 mm.
TEST_F(AttachMarkSymbolTest, HairpinFormsLieInTheirBounds)
{
    struct Case
    {
        bool bJianRuo, bPartial;
        TGPPointF LeftEnd, RightEnd; // the upper stroke's ends
    };
    // Y grows downwards, so -1 is half of the 2 mm opening above the axis. The first form runs
    // from a point at 0 to the open end at 15, and bJianRuo mirrors it. A partial form has no
    // point: its narrow end already stands at -0.5, half of the wide end's height.
    const Case Cases[] = {
        {false, false, {0.0f, 0.0f}, {15.0f, -1.0f}},
        {true, false, {0.0f, -1.0f}, {15.0f, 0.0f}},
        {false, true, {0.0f, -0.5f}, {15.0f, -1.0f}},
        {true, true, {0.0f, -1.0f}, {15.0f, -0.5f}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(int(C.bJianRuo) * 2 + int(C.bPartial));
        TrecNbx4SymbolAttachDynamic Rec;
        Rec.Initialize(15.0f, C.bJianRuo, C.bPartial, false);
        TNbx4SymbolAttachDynamic Hairpin(Rec);
        EXPECT_EQ(Hairpin.IsRight(), C.bPartial);
        // Bounds are right before Update already, and they leave out the pen: 2 high, not 2.28.
        ExpectRectNear(Hairpin.Bounds(), TGPRectF {0.0f, -1.0f, 15.0f, 2.0f}, cTol);
        Hairpin.Update(false);
        ASSERT_EQ(Hairpin.ElementsCount(), 1);
        const TNbx4SymbolElement &E = Hairpin.ReadElement(0);
        ASSERT_TRUE(E.IsStroke());
        EXPECT_NEAR(E.AsStrokePath()->PenWidth(), 0.28f, cTol);
        // The hairline is symmetric about Y = 0 and as tall as the opening.
        ExpectRectNear(E.Path().GetBounds(), TGPRectF {0.0f, -1.0f, 15.0f, 2.0f}, cTol);
        TNbx4SymbolPathItems Items;
        // The same form is built again with the opening and pen width given outright, so that its
        // points can be read from the path itself.
        TNbx4SymbolAttachDynamic::CreatePathces_Dynamic(C.bJianRuo, C.bPartial, 15.0f, 2.0f, 0.28f, Items);
        ASSERT_EQ(Items.size(), 1u);
        // The upper stroke (the polyline's first leg, or the first line) runs between its ends.
        const QPainterPath &Q = Items[0].APath.ToQPainterPath();
        ASSERT_GE(Q.elementCount(), 2);
        const TGPPointF First {float(Q.elementAt(0).x), float(Q.elementAt(0).y)};
        const TGPPointF Second {float(Q.elementAt(1).x), float(Q.elementAt(1).y)};
        auto Near = [](const TGPPointF &A, const TGPPointF &B) {
            return std::abs(A.X - B.X) < 1e-4f && std::abs(A.Y - B.Y) < 1e-4f;
        };
        // Either drawing direction is accepted, but the first two points must belong to the upper
        // stroke; the lower one would have positive Y values.
        EXPECT_TRUE((Near(First, C.LeftEnd) && Near(Second, C.RightEnd))
            || (Near(First, C.RightEnd) && Near(Second, C.LeftEnd)));
    }
}

} // namespace

} // namespace AttachMarkSymbolTest_cpp
