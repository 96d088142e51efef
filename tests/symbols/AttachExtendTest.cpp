// The extension-glyph attachment: its glyph list (reader, writer, tests on it), the stepping of its
// first glyph through the core font, and the symbol's outline and bounds.

#include "SymbolKindTestSupport.h"

#include "Nbx4.Basic.FontOfUsage.h"
#include "Nbx4.Basic.MusicFont.h"
#include "Nbx4.Symbol.AttachExtend.h"

namespace AttachExtendTest_cpp {

namespace {

// Checks the extension glyphs at two levels: the list data alone, which is read, written and
// turned into a path, and the record wrapped in a symbol. Rec and Item build the input of each
// level, and Ink measures one item's outline for comparison with what a whole list gives. Tests
// that go through a symbol call Update(false) before they ask for its bounds, black box or
// elements. Expected distances are derived from the core font's size, so they follow it when it
// changes.
class AttachExtendTest : public SymbolKindTest
{
protected:
    // Returns a record whether or not the list parses. The tests on unreadable lists depend on
    // this, and also on the record keeping the refused text as it was given.
    static TrecNbx4SymbolAttachExtend Rec(const QString &AList)
    {
        TrecNbx4SymbolAttachExtend R;
        R.SetABCTextFromEscapedText(AList);
        return R;
    }
    // The item starts with a default transform, so a test can assign Transform afterwards and vary
    // that alone. APos counts in digit cells, not in page units.
    static TrecNbx4AttachExtendDataItem Item(const QString &AText, TGPPointF APos = {0.0f, 0.0f})
    {
        TrecNbx4AttachExtendDataItem I;
        TrecNbx4SymbolTransform2 Identity;
        Identity.SetToDefault();
        I.Initialize(AText, APos, Identity);
        return I;
    }
    // Measures the item on its own, without the list's shift to the centre. Compare two of these
    // boxes by their difference rather than reading one as a place on the page.
    static TGPRectF Ink(const TrecNbx4AttachExtendDataItem &AItem)
    {
        TGPGraphicsPath Path;
        AItem.ToPath(Path, false);
        return Path.GetBounds();
    }
};

// ---- The reader and writer ----------------------------------------------------------------------

TEST_F(AttachExtendTest, ReaderTakesPositionTextAndTransformOfEachItem)
{
    struct Case
    {
        QString Text;
        bool bValid;
        int32_t Count;
        QString FirstText;
        TGPPointF FirstPos;
    };
    // Numbers at the head of an item are read as X and Y, and what follows them is the text. So
    // the 3 in the first row is text although it is a digit, while a lone 5 is a position that was
    // never completed. Items may stand without braces of their own, as in {a, b}.
    const Case Cases[] = {
        {u"{{1.00, 2.00, 3}}"_qs, true, 1, u"3"_qs, {1.0f, 2.0f}},
        {u"{{\\xF0D4}}"_qs, true, 1, u"\\xF0D4"_qs, {0.0f, 0.0f}},
        {u"{a, b}"_qs, true, 2, u"a"_qs, {0.0f, 0.0f}},
        {u"{{5}}"_qs, false, 0, QString(), {}}, // a lone number
        {u"{{1.0, x}}"_qs, false, 0, QString(), {}}, // a position without its Y
        {u"{{1.0, 2.0}}"_qs, false, 0, QString(), {}}, // a position without text
        {u"{{a}, {1.0}, {b}}"_qs, true, 1, u"a"_qs, {0.0f, 0.0f}}, // reading stops at a bad item
        {u"{}"_qs, false, 0, QString(), {}},
        {u"a"_qs, false, 0, QString(), {}},
        {u"{a"_qs, false, 0, QString(), {}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        TrecNbx4AttachExtendData Data;
        ASSERT_EQ(ABC_AttachExtend_ReadData(C.Text, Data), C.bValid);
        // Checked before the invalid rows are skipped, so a refused text must also leave the list
        // empty.
        ASSERT_EQ(Data.GetItemCount(), C.Count);
        if (!C.bValid) continue;
        EXPECT_EQ(Data.Items[0].Text_ABC, C.FirstText);
        EXPECT_FLOAT_EQ(Data.Items[0].Pos.X, C.FirstPos.X);
        EXPECT_FLOAT_EQ(Data.Items[0].Pos.Y, C.FirstPos.Y);
    }
}

TEST_F(AttachExtendTest, ListWithPositionsAndTransformsIsWrittenAndReadBackEqual)
{
    // The three items cover the forms the writer has to tell apart: position with a full
    // transform, text alone, and position with nothing but a scale. Positions and scales have at
    // most two decimals, as many as are written, so they can come back exactly equal.
    TrecNbx4AttachExtendData Data;
    TrecNbx4SymbolTransform2 T;
    T.Initialize(true, false, rtAny, 30.0f, 1.5f, 0.5f);
    TrecNbx4AttachExtendDataItem A = Item(u"\\xF00D"_qs, {-1.25f, 0.5f});
    A.Transform = T;
    Data.AddItem(A);
    Data.AddItem(Item(u"\\xF00E"_qs));
    TrecNbx4SymbolTransform2 Scaled;
    Scaled.Initialize(false, false, rtNone, 0.0f, 2.0f, 1.0f);
    TrecNbx4AttachExtendDataItem C = Item(u"x"_qs, {1.5f, 0.0f});
    C.Transform = Scaled;
    Data.AddItem(C);

    const QString Text = Data.ToABCText();
    // The expected text has 21 characters and both sides are cut to 20, so this compares the
    // position and the code up to its last digit. The rest of the item is covered by reading it
    // back.
    EXPECT_EQ(Text.left(20), u"{{-1.25, 0.50, \\xF00D"_qs.left(20));
    EXPECT_TRUE(Text.contains(u"{\\xF00E}"_qs));
    EXPECT_TRUE(Text.endsWith(u"{1.50, 0.00, x, 2.00, 1.00}}"_qs)) << Text.toStdString();

    TrecNbx4AttachExtendData Back;
    ASSERT_TRUE(ABC_AttachExtend_ReadData(Text, Back));
    ASSERT_EQ(Back.GetItemCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto &E = Data.Items[std::size_t(i)];
        const auto &R = Back.Items[std::size_t(i)];
        EXPECT_EQ(R.Text_ABC, E.Text_ABC);
        EXPECT_FLOAT_EQ(R.Pos.X, E.Pos.X);
        EXPECT_FLOAT_EQ(R.Pos.Y, E.Pos.Y);
        EXPECT_FLOAT_EQ(R.Transform.Sx, E.Transform.Sx);
        EXPECT_FLOAT_EQ(R.Transform.Sy, E.Transform.Sy);
        EXPECT_EQ(R.Transform.bMirror, E.Transform.bMirror);
        EXPECT_EQ(R.Transform.bItalic, E.Transform.bItalic);
        // The angle is the one value allowed to drift, by up to half a degree; writing the list
        // again must still give the same text.
        EXPECT_NEAR(R.Transform.Rotate.ToAngle(), E.Transform.Rotate.ToAngle(), 0.5f);
    }
    EXPECT_EQ(Back.ToABCText(), Text);
}

TEST_F(AttachExtendTest, ItemWithoutTextIsNotAdded)
{
    // The reader refuses an item without text, and AddItem likewise leaves one out without adding
    // an empty entry.
    TrecNbx4AttachExtendData Data;
    Data.AddItem(Item(QString()));
    EXPECT_TRUE(Data.IsEmtpy());
    Data.AddItem(Item(u"a"_qs));
    EXPECT_EQ(Data.GetItemCount(), 1);
}

TEST_F(AttachExtendTest, RecordWritesOnlyTheValuesThatDifferFromTheDefaults)
{
    TrecNbx4SymbolAttachExtend R;
    R.Initialize(char32_t(0xF0D4), 1.0f, 1.0f, TNbx4AttachmentsOcupyTypes());
    EXPECT_EQ(R.ToABCText(), u"{{\\xF0D4}}"_qs);
    // Only Sx differs from its default, yet the scale is written as a pair, with Sy at 1.00.
    R.Transform.Sx = 2.0f;
    EXPECT_EQ(R.ToABCText(), u"{{\\xF0D4}}, {2.00, 1.00}"_qs);
    R.Ocupy.Add(atotUp);
    R.Ocupy.Add(atotRight);
    R.bAutoColor = false;
    R.Color = 0xFF102030;
    EXPECT_EQ(R.ToABCText(), u"{{\\xF0D4}}, {2.00, 1.00}, [UR], $FF102030, False"_qs);
}

// ---- Tests on the list ----------------------------------------------------------------------------

TEST_F(AttachExtendTest, SingleCharBraceAndLineTestsFollowTheList)
{
    struct Case
    {
        QString List;
        bool bSingle, bBrace, bLine;
    };
    // Single means one item holding one code point, so two items or two codes in one item both
    // fail. A written position does not matter. The line piece is a single character but no brace.
    const Case Cases[] = {
        {u"{{\\xF0D4}}"_qs, true, true, false},
        {u"{{\\xF00C}}"_qs, true, false, true},
        {u"{{\\xF00C}, {\\xF00C}}"_qs, false, false, false},
        {u"{{\\xF00C\\xF00C}}"_qs, false, false, false},
        {u"{{1.0, 0.0, \\xF0D4}}"_qs, true, true, false},
        {u"{{5}}"_qs, false, false, false}, // does not parse
        {u"\\xF0D4"_qs, false, false, false}, // no braces: does not parse
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.List.toStdString());
        const TrecNbx4SymbolAttachExtend R = Rec(C.List);
        char32_t Code = 0;
        EXPECT_EQ(R.IsSingleChar(Code), C.bSingle);
        EXPECT_EQ(R.IsBrace_ZhiKuoHao(), C.bBrace);
        // Starts as true so that the check below shows the call sets it to false itself, even when
        // the list is no line piece or does not parse.
        bool bVertical = true;
        EXPECT_EQ(R.IsLineSymbol(bVertical), C.bLine);
        EXPECT_FALSE(bVertical);
    }
}

TEST_F(AttachExtendTest, LinePieceIsVerticalOnlyWhenItsBoundsAreTallerThanWide)
{
    // Both rounds use the same glyph and scale and differ only in the quarter turn, so the answer
    // must come from the bounds and not from the character code.
    for (const bool bRotated : {false, true}) {
        SCOPED_TRACE(bRotated);
        TrecNbx4SymbolAttachExtend R = Rec(u"{{\\xF00C}}"_qs);
        R.Transform.Sx = 3.0f; // a long piece: its length is well over the glyph's text box height
        if (bRotated) R.Transform.Rotate.Initialize(rt90, 0.0f);
        TNbx4SymbolAttachExtend Symbol(R);
        Symbol.Update(false);
        bool bVertical = false;
        float Length = 0.0f;
        ASSERT_TRUE(Symbol.IsLineSymbol(bVertical, Length));
        EXPECT_EQ(bVertical, bRotated);
        EXPECT_FLOAT_EQ(Length, Symbol.Bounds().Width);
    }
}

// ---- Stepping the first glyph ---------------------------------------------------------------------

TEST_F(AttachExtendTest, FirstGlyphStepsThroughTheCoreFontOrIsLeftAlone)
{
    const TNbx4MusicFont &Font = Nbx4MusicFont();
    // Preconditions on the font: the steps below need 0xF00D to exist and 0xF04C to be absent. If
    // the font's ranges change, the test stops here instead of failing later with a misleading
    // text.
    ASSERT_TRUE(Font.CodePointExsitsForCoreFont(0xF00D));
    ASSERT_FALSE(Font.CodePointExsitsForCoreFont(0xF04C)); // between two runs of the extension set

    // The numbers are already in the writer's two-decimal form, so the whole text can be compared
    // after a step. Position, scale and the second item must survive it unchanged.
    TrecNbx4SymbolAttachExtend R = Rec(u"{{1.50, 0.00, \\xF00C, 2.00, 1.00}, {x}}"_qs);
    ASSERT_TRUE(R.EditFirstChar_Next());
    EXPECT_EQ(R.GetABCText(), u"{{1.50, 0.00, \\xF00D, 2.00, 1.00}, {x}}"_qs);
    ASSERT_TRUE(R.EditFirstChar_Prev());
    EXPECT_EQ(R.GetABCText(), u"{{1.50, 0.00, \\xF00C, 2.00, 1.00}, {x}}"_qs);

    struct Refused
    {
        QString List;
        bool bNext;
    };
    // Stepping on from 0xF04B would land on 0xF04C, which the font lacks, and {{5}} gives no first
    // glyph to step. A refused step must leave the text untouched.
    for (const Refused &C : {Refused {u"{{\\xF001}}"_qs, false}, Refused {u"{{\\xF04B}}"_qs, true},
             Refused {u"{{5}}"_qs, true}}) {
        SCOPED_TRACE(C.List.toStdString());
        TrecNbx4SymbolAttachExtend Refuse = Rec(C.List);
        EXPECT_FALSE(C.bNext ? Refuse.EditFirstChar_Next() : Refuse.EditFirstChar_Prev());
        EXPECT_EQ(Refuse.GetABCText(), C.List);
    }
}

// ---- Outline and bounds ---------------------------------------------------------------------------

TEST_F(AttachExtendTest, ItemsWithoutPositionsOverlapCentredOnTheAnchorAndPositionsSetThemApart)
{
    const QString Glyph = u"\\xF00D"_qs;
    // Without positions: the same ink twice, centred on X = 0.
    {
        TrecNbx4AttachExtendData Data;
        Data.AddItem(Item(Glyph));
        Data.AddItem(Item(Glyph));
        TGPGraphicsPath Path;
        const TGPRectF Box = Data.ToPath(Path, false);
        EXPECT_NEAR(Box.X + Box.Width / 2.0f, 0.0f, 1.0e-4f);
        const TGPRectF One = Ink(Item(Glyph));
        // Two coinciding outlines are together as wide as one; had the items been set side by
        // side, the width would be greater.
        EXPECT_NEAR(Path.GetBounds().Width, One.Width, 1.0e-3f);
    }
    // At (0, 0) and (1.5, 0): side by side, the second 1.5 digit cells to the right.
    {
        const TGPRectF A = Ink(Item(Glyph));
        const TGPRectF B = Ink(Item(Glyph, {1.5f, 0.0f}));
        // A digit cell is 0.4 of the core font's size, so a position of 1.5 moves the glyph by 0.6
        // of that size.
        const float Cell = 0.4f * GetFontSizeOfUsage(fuCore);
        EXPECT_NEAR(B.X - A.X, 1.5f * Cell, 1.0e-3f);
        EXPECT_GT(B.X, A.GetRight());
        TrecNbx4SymbolAttachExtend R = Rec(u"{{\\xF00D}, {1.5, 0, \\xF00D}}"_qs);
        TNbx4SymbolAttachExtend Symbol(R);
        Symbol.Update(false);
        const TGPRectF Bounds = Symbol.Bounds();
        EXPECT_NEAR(Bounds.X + Bounds.Width / 2.0f, 0.0f, 1.0e-3f);
        // Centring shifts both glyphs by the same amount, so the width of the ink can be taken
        // from the two items measured separately.
        EXPECT_NEAR(Symbol.BlackBox().Width, B.GetRight() - A.X, 0.03f);
    }
}

// The list is moved left by half its united width only: an item's written position moves it from
// where the same glyph without a position stands, to the right or to the left.
TEST_F(AttachExtendTest, AnItemsWrittenPositionMovesTheList)
{
    const auto ListBounds = [](const QString &AList) {
        TrecNbx4SymbolAttachExtend R = Rec(AList);
        TNbx4SymbolAttachExtend Symbol(R);
        Symbol.Update(false);
        return Symbol.BlackBox();
    };
    const TGPRectF AAtZero = ListBounds(u"{{\\xF00C}}"_qs);
    const float Cell = 0.4f * GetFontSizeOfUsage(fuCore);
    // With a glyph of width w at 1.5 cells, taking off w/2 leaves its centre at 1.5 cells, not at
    // 0. Subtracting the box of the glyph without a position cancels the glyph's own side bearings
    // and leaves just the written offset, for either sign.
    for (const float AX : {1.5f, -1.0f}) {
        SCOPED_TRACE(AX);
        const TGPRectF AMoved = ListBounds(u"{{%1, 0.00, \\xF00C}}"_qs.arg(double(AX), 0, 'f', 2));
        EXPECT_NEAR(AMoved.Width, AAtZero.Width, 1.0e-3f);
        EXPECT_NEAR(AMoved.X - AAtZero.X, AX * Cell, 1.0e-3f);
    }
}

TEST_F(AttachExtendTest, ListThatDoesNotParseDrawsNothing)
{
    // The lone number makes the list unreadable, but Update must still run through and leave the
    // symbol without any outline.
    TNbx4SymbolAttachExtend Symbol(Rec(u"{{5}}"_qs));
    Symbol.Update(false);
    EXPECT_EQ(NonEmptyElementCount(Symbol), 0);
}

} // namespace

} // namespace AttachExtendTest_cpp
