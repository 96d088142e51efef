// The often-used signs and the braces of systems.

#include "SymbolKindTestSupport.h"
#include "SymbolTestSupport.h"

#include "Nbx4.Basic.CoreFont.h"
#include "Nbx4.Symbol.AttachBrace.h"
#include "Nbx4.Symbol.AttachOften.h"

#include <functional>

namespace OftenBraceSymbolTest_cpp {

namespace {

// Checks two kinds of attachment symbol: the often-used signs and the braces that join systems.
// Most tests fill a record with Initialize, build a symbol from that record, and compare the two
// through bounds, ink boxes or point hits. The sign tests also compare records with a shared table
// of glyph entries. Expected sizes are in millimetres and come from the fixture's digit, 2.4 wide
// and 4 high, so changing that digit breaks the literal figures here. Some brace tests skip the
// symbol and ask the static path and width functions directly.
class OftenBraceSymbolTest : public SymbolKindTest
{
};

TEST_F(OftenBraceSymbolTest, EveryOftenSignHasItsGlyphAndTakesNoRoom)
{
    const auto &Table = TNbx4AttachmentsGroupItemArray_Often::Instance();
    TrecNbx4CoreFontAttachmentsSymbolInfoItem Fresh;
    Fresh.SetToDefault();
    // A default entry claims both the up and the down room. That makes the IsEmpty checks in the
    // loop meaningful: an entry left at its defaults would fail them.
    EXPECT_TRUE(Fresh.Ocupy.Include(atotUp));
    EXPECT_TRUE(Fresh.Ocupy.Include(atotDown));
    for (int i = 0; i < Nbx4AttachmentsGroupItemTypeOftenCount; ++i) {
        SCOPED_TRACE(i);
        const auto Type = TNbx4AttachmentsGroupItemType_Often(i);
        // The pointer refers to an entry inside the shared table, so nothing here frees it.
        const TrecNbx4CoreFontAttachmentsSymbolInfoItem *Item = Table.GetItemPtr(Type);
        EXPECT_EQ(Item->FontInfo.ShortName, QString::fromUtf8(OftenSignText(Type).GlyphShortName));
        EXPECT_EQ(Item->ShortName, Item->FontInfo.ShortName);
        EXPECT_GT(Item->FontInfo.BlackBox.Width, 0.0f);
        EXPECT_TRUE(Item->Ocupy.IsEmpty());
        TrecNbx4SymbolAttachOften Rec;
        Rec.Initialize(Type);
        EXPECT_TRUE(Rec.Ocupy.IsEmpty());
        EXPECT_EQ(Rec.Transform.Sx, Item->Transform.Sx);
    }
    // Compares addresses, not contents: asking Instance() again must lead to the same entry, not
    // to a rebuilt table.
    EXPECT_EQ(Table.GetItemPtr(agitoHuanQi), TNbx4AttachmentsGroupItemArray_Often::Instance().GetItemPtr(agitoHuanQi));
    EXPECT_STREQ(OftenSignText(agitoArticulation_YanYin).Keyword, "RenYiYanChang");
    EXPECT_EQ(Table.GetItemPtr(agitoArticulation_BoYin_Down)->FontInfo.ShortName, u"BoYin-Down"_qs);
}

TEST_F(OftenBraceSymbolTest, GlideUpArcIsStretchedAndPlacedLeftAndAbove)
{
    const auto *Item = TNbx4AttachmentsGroupItemArray_Often::Instance().GetItemPtr(agitoGlideUp_Arrow);
    EXPECT_EQ(Item->FontInfo.ShortName, u"上滑音(箭头)"_qs);
    // The coefficients are signed: negative X places the arc to the left and negative Y places it
    // above, since Y grows downwards.
    EXPECT_NEAR(Item->OffsetCoef.X, -0.9f, cTol);
    EXPECT_NEAR(Item->OffsetCoef.Y, -0.3f, cTol);
    EXPECT_NEAR(Item->Transform.Sx, 1.2f, cTol);
    EXPECT_NEAR(Item->Transform.Sy, 1.0f, cTol);

    TrecNbx4SymbolAttachOften Plain, Glide;
    Plain.Initialize(agitoGlideUp_Arrow);
    // Resetting the transform drops the 1.2 stretch that Initialize took from the table, which
    // leaves Plain as the unscaled baseline for the width and height comparisons below.
    Plain.Transform.SetToDefault();
    Glide.Initialize(agitoGlideUp_Arrow);
    EXPECT_NEAR(AttachOften_GetBounds(Glide).Width, 1.2f * AttachOften_GetBounds(Plain).Width, cGlyphTol);
    // The Adjust calls multiply the present scale instead of replacing it: 1.2 * 0.5 gives 0.6
    // across, and 1.0 * 2.0 gives 2.0 in height. The width comparison above has to come before
    // them.
    Glide.AdjustScaleX(0.5f);
    Glide.AdjustScaleY(2.0f);
    EXPECT_NEAR(Glide.Transform.Sx, 0.6f, cTol);
    EXPECT_NEAR(AttachOften_GetBounds(Glide).Height, 2.0f * AttachOften_GetBounds(Plain).Height, cGlyphTol);

    TNbx4SymbolAttachOften Symbol(Glide);
    Symbol.Update(false);
    ASSERT_EQ(Symbol.ElementsCount(), 1);
    ExpectRectNear(Symbol.BlackBox(), Symbol.Bounds(), cGlyphTol);
}

TEST_F(OftenBraceSymbolTest, OnlyTheTwoLineSignsAreLines)
{
    struct Case
    {
        TNbx4AttachmentsGroupItemType_Often Type;
        bool bLine, bVert;
    };
    // For signs that are not lines the bVert column is only a filler, because the loop moves on
    // before reading it. The vertical wave is listed to show that a tall sign need not count as a
    // line.
    const Case Cases[] = {{agitoLineVert, true, true}, {agitoLineHorz, true, false}, {agitoWaveVert, false, false},
        {agitoHuanQi, false, false}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(int(C.Type));
        TrecNbx4SymbolAttachOften Rec;
        Rec.Initialize(C.Type);
        TNbx4SymbolAttachOften Symbol(Rec);
        // Both outputs start with wrong values, the opposite direction and a negative length, so a
        // call that returns true without setting them fails the checks below.
        bool bVert = !C.bVert;
        float Length = -1.0f;
        EXPECT_EQ(Symbol.IsLineSymbol(bVert, Length), C.bLine);
        if (!C.bLine) continue;
        EXPECT_EQ(bVert, C.bVert);
        const TGPRectF B = Symbol.Bounds();
        // Compared without a tolerance: the length must be exactly the side of the bounds that
        // runs along the line.
        EXPECT_EQ(Length, C.bVert ? B.Height : B.Width);
        EXPECT_GT(Length, 0.0f);
    }
}

// ---- Braces ---------------------------------------------------------------------------------

TEST_F(OftenBraceSymbolTest, BraceWidthsFollowTheStyle)
{
    struct Case
    {
        // Kept as an int so that the table can also hold 8 and 200, which must give zero width and
        // zero offset.
        int Style;
        float Width, Offset;
    };
    // W = 2.4: thick line 0.24.
    const Case Cases[] = {{absZhiKuoHao, 1.92f, 1.248f}, {absZhiKuoHao_Hide, 1.92f, 1.248f}, {absHuaKuoHao, 1.2f, 0.0f},
        {absHuaKuoHao2, 1.2f, 1.56f}, {absHuaKuoHao3_Hide, 0.792f, 1.248f}, {8, 0.0f, 0.0f}, {200, 0.0f, 0.0f}};
    // With W = 2.4 the square bracket is 0.8 W = 1.92 wide and its thick line is centred at 0.52 W
    // = 1.248. The three curly widths are 0.5 W, 0.5 W and 0.33 W = 0.792. An offset of 0 marks a
    // style without a thick line.
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Style);
        float Thick = 0.0f, Offset = 0.0f;
        EXPECT_NEAR(TrecNbx4SymbolAttachBrace::GetWidthFromLengthAndDigitSize(
                        TNbx4AttachBraceStyle(C.Style), TGPSizeF {W, H}, Thick, Offset),
            C.Width, cTol);
        // The thickness is 0.1 W for each row, even where the style has no thick line or the width
        // is zero.
        EXPECT_NEAR(Thick, 0.24f, cTol);
        EXPECT_NEAR(Offset, C.Offset, cTol);
        TrecNbx4SymbolAttachBrace Rec;
        Rec.Initialize(20.0f, TNbx4AttachBraceStyle(C.Style), abdUp, 0.0f);
        ExpectRectNear(Rec.GetBounds(), TGPRectF {0.0f, 0.0f, 20.0f, C.Width}, cTol);
        // Only the field changes, with no new Initialize, so GetBounds must work from the current
        // direction: the length of 20 moves from the width to the height.
        Rec.Direction = abdLeft;
        ExpectRectNear(Rec.GetBounds(), TGPRectF {0.0f, 0.0f, C.Width, 20.0f}, cTol);
    }
}

TEST_F(OftenBraceSymbolTest, SquareBracketThickLineRunsBetweenItsHooks)
{
    float Gap = 0.0f;
    const TGPGraphicsPath Path = TNbx4SymbolAttachBrace::GetBracketPath(20.0f, 1.92f, 1.248f, 0.24f, 0.0f, Gap);
    EXPECT_NEAR(Gap, 1.7391f, cTol);
    // The gap asked for on its own must equal the one GetBracketPath reports, or a barline placed
    // by it would not meet the end of the thick line.
    EXPECT_NEAR(TNbx4SymbolAttachBrace::GetGapBetweenBarlineAndTop(), 1.7391f, cTol);
    // The outline spans the whole length; the thick line at 1.248 runs from the gap to 20 - gap.
    const TGPRectF Box = Path.GetBounds();
    EXPECT_NEAR(Box.Y, 0.0f, cTol);
    EXPECT_NEAR(Box.GetBottom(), 20.0f, cTol);
    EXPECT_NEAR(Box.GetRight(), 1.92f, cTol);
    EXPECT_TRUE(Path.IsVisible(TGPPointF {1.248f, 10.0f}));
    // These points close in on both ends of the thick line. With a gap of 1.7391 it ends at 20 -
    // 1.7391 = 18.2609, so 18.25 is inked and 18.28 is not; at the top 1.75 is inked and 1.70 is
    // not.
    EXPECT_TRUE(Path.IsVisible(TGPPointF {1.248f, 1.75f}));
    EXPECT_TRUE(Path.IsVisible(TGPPointF {1.248f, 18.25f}));
    EXPECT_FALSE(Path.IsVisible(TGPPointF {1.248f, 18.28f}));
    EXPECT_FALSE(Path.IsVisible(TGPPointF {1.248f, 1.70f}));
    // An extra line continues the thick line above the top.
    const TGPGraphicsPath Extra = TNbx4SymbolAttachBrace::GetBracketPath(20.0f, 1.92f, 1.248f, 0.24f, 5.0f, Gap);
    EXPECT_NEAR(Extra.GetBounds().Y, -5.0f, cTol);
    EXPECT_TRUE(Extra.IsVisible(TGPPointF {1.248f, -2.5f}));
}

// The thick line of the curly braces that have one stands beside the brace, past its width (its
// far edge at 0.7 W and 0.57 W, W the digit width): across the brace the ink may reach that far.
TEST_F(OftenBraceSymbolTest, BracesInkLiesInTheirBoundsInEveryDirection)
{
    // Both loops count through enum values, so they rely on the visible styles and the four
    // directions being consecutive. A hidden style placed between them would fail the HideLevel
    // check.
    for (int S = absZhiKuoHao; S <= absHuaKuoHao3; ++S)
        for (int D = abdUp; D <= abdRight; ++D) {
            SCOPED_TRACE(S * 10 + D);
            TrecNbx4SymbolAttachBrace Rec;
            Rec.Initialize(20.0f, TNbx4AttachBraceStyle(S), TNbx4AttachBraceDirection(D), 0.0f);
            TNbx4SymbolAttachBrace Brace(Rec);
            Brace.Update(false);
            EXPECT_EQ(Brace.HideLevel(), shlNone);
            TGPRectF B = Brace.Bounds();
            const TGPRectF Ink = Brace.BlackBox();
            const bool bLying = D == abdUp || D == abdDown;
            // How far the thick line's outer edge passes the brace's width: 1.68 - 1.2 = 0.48 for
            // the second curly style and 1.368 - 0.792 = 0.576 for the third.
            const float Beside = S == absHuaKuoHao2 ? 0.7f * W - 0.5f * W
                : S == absHuaKuoHao3                ? 0.57f * W - 0.33f * W
                                                    : 0.0f;
            // The allowance goes only on the side where the thick line stands: above for Up, below
            // for Down, left for Left and right for Right. The other three sides stay strict.
            if (bLying)
                B = TGPRectF {B.X, D == abdUp ? B.Y - Beside : B.Y, B.Width, B.Height + Beside};
            else
                B = TGPRectF {D == abdLeft ? B.X - Beside : B.X, B.Y, B.Width + Beside, B.Height};
            // Stops here on an empty ink box, which could otherwise pass the four containment
            // checks without proving anything.
            ASSERT_GT(Ink.Width, 0.0f);
            EXPECT_GE(Ink.X, B.X - cGlyphTol);
            EXPECT_GE(Ink.Y, B.Y - cGlyphTol);
            EXPECT_LE(Ink.GetRight(), B.GetRight() + cGlyphTol);
            EXPECT_LE(Ink.GetBottom(), B.GetBottom() + cGlyphTol);
            // Along the length the ink fills the bounds.
            EXPECT_NEAR(bLying ? Ink.Width : Ink.Height, 20.0f, cGlyphTol);
        }
}

TEST_F(OftenBraceSymbolTest, AHiddenCurlyBraceDrawsNothingAndKeepsItsBounds)
{
    // Both options must be off for this test, since they control whether hidden symbols are shown
    // for editing.
    Nbx4Globals().RuntimeOptions.AuxInfo.ShowAttachmentsSymbol = false;
    Nbx4Globals().RuntimeOptions.AuxInfo.ShowHidedSymbol = false;
    TrecNbx4SymbolAttachBrace Rec;
    Rec.Initialize(20.0f, absHuaKuoHao_Hide, abdRight, 0.0f);
    TNbx4SymbolAttachBrace Brace(Rec);
    EXPECT_EQ(Brace.HideLevel(), shlAll);
    EXPECT_TRUE(Brace.Hided());
    ExpectRectNear(Brace.Bounds(), TGPRectF {0.0f, 0.0f, 1.2f, 20.0f}, cTol);
    TTestPicture Picture(10.0f, 30.0f);
    // At this position the brace would cover x 2 to 3.2 and y 2 to 22, well within the 10 by 30
    // picture, so a count of zero cannot come from drawing off the edge.
    Brace.SetPos(TGPPointF {2.0f, 2.0f});
    Picture.DrawAndFinish(Brace);
    int Inked = 0;
    for (int y = 0; y < Picture.Image.height(); ++y)
        for (int x = 0; x < Picture.Image.width(); ++x) Inked += qAlpha(Picture.Image.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_EQ(Inked, 0);
    // Shown again, it draws.
    Rec.Style = absHuaKuoHao;
    // The same object takes the new record and must work out its hide level afresh. The two
    // options are still off, so the change comes from the style alone.
    Brace.AssignSymbolRec(Rec);
    EXPECT_EQ(Brace.HideLevel(), shlNone);
}

TEST_F(OftenBraceSymbolTest, ExtraLinesBelongToTheStylesWithAThickLine)
{
    struct Case
    {
        TNbx4AttachBraceStyle Style;
        float Extra;
    };
    // Each case asks for 4.0. The plain curly brace has no thick line to continue, so it drops the
    // request and its total length stays 20, while the others reach 24. Hiding a style does not
    // remove its extra line.
    const Case Cases[]
        = {{absZhiKuoHao, 4.0f}, {absHuaKuoHao, 0.0f}, {absHuaKuoHao2_Hide, 4.0f}, {absHuaKuoHao3, 4.0f}};
    for (const Case &C : Cases) {
        TrecNbx4SymbolAttachBrace Rec;
        Rec.Initialize(20.0f, C.Style, abdRight, 4.0f);
        TNbx4SymbolAttachBrace Brace(Rec);
        EXPECT_EQ(Brace.ExtraLineLength(), C.Extra);
        EXPECT_EQ(Brace.TotalLength(), 20.0f + C.Extra);
        EXPECT_EQ(Brace.WithExtraLine(), C.Extra > 0.0f);
    }
}

} // namespace

namespace {

// Whether any path item of a brace inks the point.
bool Inked(const TNbx4SymbolPathItems &AItems, const TGPPointF &APt)
{
    // The items count as one shape: a point is inked as soon as one filled path covers it, so the
    // test need not know which item holds the spine or the thick line.
    for (const TrecNbx4SymbolPathItem &AItem : AItems)
        if (AItem.APath.IsVisible(APt)) return true;
    return false;
}

} // namespace

// The square bracket is built standing (across x, along y: its spine on the left, its hooks curving to
// the right, the thick line between) and turned: Up rotates it by -90 degrees and moves it down by its
// width, Down by 90 degrees and right by its length, Left mirrors it; Right keeps it.
TEST_F(OftenBraceSymbolTest, BraceDirectionsTurnTheStandingBracket)
{
    const float L = 20.0f;
    TrecNbx4SymbolAttachBrace Rec;
    Rec.Initialize(L, absZhiKuoHao, abdRight, 0.0f);
    // Taken from the record's own digit size: 0.8 * 2.4 = 1.92, which puts the thick line's centre
    // at 0.65 * 1.92 = 1.248.
    const float Wd = 0.8f * Rec.GetDigitSize().Width; // the bracket's width
    const float Thick = 0.65f * Wd; // the thick line's centre
    // Standing points: (across, along) and whether they are inked.
    const struct
    {
        const char *Name;
        float X, Y;
        bool bInk;
    } Points[] = {
        {"the spine", 0.2f * Wd, L / 2.0f, true},
        {"the thick line", Thick, L / 2.0f, true},
        {"between spine and thick line", 0.5f * Wd, L / 2.0f, false},
        {"the open side", 0.95f * Wd, L / 2.0f, false},
        {"the upper hook's tip", 0.96f * Wd, 0.28f, true},
        {"the lower hook's tip", 0.96f * Wd, L - 0.28f, true},
        {"above the spine", 0.02f * Wd, 0.1f, false},
    };
    const struct
    {
        TNbx4AttachBraceDirection Direction;
        TGPRectF Bounds;
        // Maps a standing point to its place in the turned brace. The thick line's middle (1.248,
        // 10) goes to (0.672, 10) for Left, (10, 0.672) for Up and (10, 1.248) for Down. The hook
        // tips and the blank points tell a turn from a mirror image.
        std::function<TGPPointF(float, float)> Turn;
    } Directions[] = {
        {abdRight, {0.0f, 0.0f, Wd, L}, [](float x, float y) { return TGPPointF {x, y}; }},
        {abdLeft, {0.0f, 0.0f, Wd, L}, [Wd](float x, float y) { return TGPPointF {Wd - x, y}; }},
        {abdUp, {0.0f, 0.0f, L, Wd}, [Wd](float x, float y) { return TGPPointF {y, Wd - x}; }},
        {abdDown, {0.0f, 0.0f, L, Wd}, [L](float x, float y) { return TGPPointF {L - y, x}; }},
    };
    for (const auto &D : Directions) {
        SCOPED_TRACE(int(D.Direction));
        // One record serves all four directions, so bounds and paths must both follow the field as
        // it stands at the call.
        Rec.Direction = D.Direction;
        ExpectRectNear(Rec.GetBounds(), D.Bounds, cTol);
        TNbx4SymbolPathItems AItems;
        float Gap = 0.0f;
        AttachBrace_GetPathes(Rec, AItems, Gap);
        ASSERT_FALSE(AItems.empty());
        for (const auto &Pt : Points) EXPECT_EQ(Inked(AItems, D.Turn(Pt.X, Pt.Y)), Pt.bInk) << Pt.Name;
    }
}

} // namespace OftenBraceSymbolTest_cpp
