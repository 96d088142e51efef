// Keyboard steps on attachments and page symbols, and resizing line-like attachments by one side:
// one table of an attachment's line before, the step and its line after (or a refusal); page symbols
// moved against the view's pages; the resize of each kind with its least lengths and offset
// corrections; items cut on reading and marks without a length, which are never rewritten.

#include "EditFollowTestSupport.h"

#include "MyUtils.Format.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Symbol.AttachOften.h"

#include <cmath>
#include <functional>

namespace EditInlineChangeTest_cpp {

namespace {

// Basic indexes: line 1 notes 0-3, barline 4, notes 5-8, barline 9, line end 10; line 2 notes 11-14,
// barline 15, notes 16-19, barline 20.
QString Song(const QString &AAttachments)
{
    return QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3 5 | 6 5 3 2 | $\r1 2 3 3 | 5 3 2 1 |\r.Words\r"
                          ".Attachments\r")
        + AAttachments + u'\r';
}

using TInlineBase = bool (TNbx4SimpleBuffer::*)(int32_t, TNbx4InlineChangeAction, TrecNbx4ABCTextReplaceItem &) const;

class EditInlineChangeTest : public Nbx4FollowTest
{
protected:
    // The first .Attachments line after a step on its item; empty when the step is refused, or when
    // it changes the line in a way that does not read back.
    QString Step(const QString &ALine, TInlineBase ABase, TNbx4InlineChangeAction AAction)
    {
        Load(Song(ALine));
        TrecNbx4ABCTextReplaceItem Item;
        if (!(Buffer.get()->*ABase)(AttachOfItem(0), AAction, Item)) {
            EXPECT_TRUE(Item.IsInvalid());
            return QString();
        }
        if (!Apply(Item)) return QStringLiteral("(unsound)");
        return SectionLines(u".Attachments"_qs).value(0);
    }
    // The first line after a resize; empty when refused.
    QString Resize(const QString &ALine, TNbx4SymbolResizeType ASide, float ALengthDelta)
    {
        Load(Song(ALine));
        TrecNbx4SymbolResizeInfo Info;
        Info.Initialize(ASide, ALengthDelta);
        TNbx4ABCTextReplaceItems Items;
        if (!Buffer->CanResizeAttachmentsSymbol(AttachOfItem(0), Info, Items)) {
            EXPECT_TRUE(Items.empty());
            return QString();
        }
        if (!Apply(Items)) return QStringLiteral("(unsound)");
        return SectionLines(u".Attachments"_qs).value(0);
    }
    TGPPointF OffsetOfItem(int32_t AAttachmentsIndex) const
    {
        return Buffer->Attachments_GetPtr_FromAttachmentsIndex(AAttachmentsIndex)->Header.OffsetCoef;
    }
};

const QString cArc = u"Arc@@2(0.00,-1.60) = Full, 0, 3.20, 3.20, 0, False, 0, False"_qs;
const QString cHairpin = u"Dynamic@@2(0.00,2.00) = 15.00, False, False, False"_qs;
const QString cVolta = u"FangZi@@5(0.00,-2.89) = Full, 5.30, 1., False, False"_qs;
const QString cText = u"Text@@2(0.00,-2.50) = Default, Hi, {0.20, 0.20}, [], $FF000000, True"_qs;
const QString cTinyText = u"Text@@2(0.00,-2.50) = Default, Hi, {0.05, 1.00}, [], $FF000000, True"_qs;
const QString cOften = u"Often@@2(0.00,-1.70) = Force-mf, {}, []"_qs;
const QString cGlyph = u"Extend@@2(0.00,-2.50) = {{\\xF0D4}}"_qs;
const QString cVoice
    = u"Branch@@2(0.00,-2.70) = False, 4, 4, 0, {1 2 3}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True"_qs;
const QString cBraceLeft = u"Brace@@2(-1.50,-0.50) = ZhiKuoHao, Left, 8.5, []"_qs;
const QString cBraceUp = u"Brace@@2(-1.50,-0.50) = ZhiKuoHao, Up, 8.5, []"_qs;

} // namespace

TEST_F(EditInlineChangeTest, EachKindStepsItsOwnNumbersAndKeepsItsLimit)
{
    struct Case
    {
        const char *What;
        QString Before;
        TInlineBase Base;
        TNbx4InlineChangeAction Action;
        QString After; // empty: refused
    };
    const auto Arc = &TNbx4SimpleBuffer::CanInlineEditAttachArc;
    const auto Dynamic = &TNbx4SimpleBuffer::CanInlineEditAttachDynamic;
    const auto FangZi = &TNbx4SimpleBuffer::CanInlineEditAttachFangZi;
    const auto Text = &TNbx4SimpleBuffer::CanInlineEditAttachText;
    const auto Often = &TNbx4SimpleBuffer::CanInlineEditAttachOften;
    const auto Extend = &TNbx4SimpleBuffer::CanInlineEditAttachExtend;
    const auto Branch = &TNbx4SimpleBuffer::CanInlineEditAttachBranch;
    const auto Brace = &TNbx4SimpleBuffer::CanInlineEditAttachBrace;
    const Case Cases[] = {
        {"arc 3.2 narrowed stops at 3", cArc, Arc, aticaSizeX_Narrow_Small,
            u"Arc@@2(0.00,-1.60) = Full, 0, 3.00, 3.00, 0, False, 0, False"_qs},
        {"arc at 3 narrowed is still rewritten",
            u"Arc@@2(0.00,-1.60) = Full, 0, 3.00, 3.00, 0, False, 0, False"_qs, Arc, aticaSizeX_Narrow_Large,
            u"Arc@@2(0.00,-1.60) = Full, 0, 3.00, 3.00, 0, False, 0, False"_qs},
        {"arc enlarged by the large step", cArc, Arc, aticaSizeX_Enlarge_Large,
            u"Arc@@2(0.00,-1.60) = Full, 0, 8.20, 8.20, 0, False, 0, False"_qs},
        {"arc moved up", cArc, Arc, aticaMoveUp_Small,
            u"Arc@@2(0.00,-1.70) = Full, 0, 3.20, 3.20, 0, False, 0, False"_qs},
        {"arc takes no SizeXY", cArc, Arc, aticaSizeXY_Enlarge_Small, QString()},
        {"arc does not rotate", cArc, Arc, aticaRotate_Clockwise_Large, QString()},
        {"another kind's base refuses", cArc, Dynamic, aticaMoveUp_Small, QString()},
        {"hairpin enlarged by 10", cHairpin, Dynamic, aticaSizeX_Enlarge_Large,
            u"Dynamic@@2(0.00,2.00) = 25.00, False, False, False"_qs},
        {"hairpin moved left by 1", cHairpin, Dynamic, aticaMoveLeft_Large,
            u"Dynamic@@2(-1.00,2.00) = 15.00, False, False, False"_qs},
        {"hairpin does not mirror", cHairpin, Dynamic, aticaMirror, QString()},
        {"volta 5.3 narrowed by 0.5 becomes 5", cVolta, FangZi, aticaSizeX_Narrow_Small,
            u"FangZi@@5(0.00,-2.89) = Full, 5.00, 1., False, False"_qs},
        {"volta moves by 0.05", cVolta, FangZi, aticaMoveRight_Small,
            u"FangZi@@5(0.05,-2.89) = Full, 5.30, 1., False, False"_qs},
        {"text at 0.05 narrowed is refused", cTinyText, Text, aticaSizeX_Narrow_Small, QString()},
        {"text at 0.2 narrowed becomes 0.1", cText, Text, aticaSizeX_Narrow_Small,
            u"Text@@2(0.00,-2.50) = Default, Hi, {0.10, 0.20}, [], $FF000000, True"_qs},
        {"text grown on both axes", cText, Text, aticaSizeXY_Enlarge_Large,
            u"Text@@2(0.00,-2.50) = Default, Hi, {1.20, 1.20}, [], $FF000000, True"_qs},
        {"text turned by 15", cText, Text, aticaRotate_Clockwise_Small,
            u"Text@@2(0.00,-2.50) = Default, Hi, {0.20, 0.20, False, False, Rotate15}, [], $FF000000, True"_qs},
        {"text mirrors", cText, Text, aticaMirror,
            u"Text@@2(0.00,-2.50) = Default, Hi, {0.20, 0.20, True, False, Rotate0}, [], $FF000000, True"_qs},
        {"text: a length action rewrites it unchanged", cText, Text, aticaLength_Horz_Enlarge_Small, cText},
        {"often-used mark does not mirror", cOften, Often, aticaMirror, QString()},
        {"often-used mark grows in Y only", cOften, Often, aticaSizeY_Enlarge_Small,
            u"Often@@2(0.00,-1.70) = Force-mf, {1.00, 1.10}, []"_qs},
        {"often-used mark scaled to nothing is refused", cOften, Often, aticaSizeXY_Narrow_Large, QString()},
        {"glyph has no limit", cGlyph, Extend, aticaSizeXY_Narrow_Large, u"Extend@@2(0.00,-2.50) = {{\\xF0D4}}, {0.00, 0.00}"_qs},
        {"glyph turned back by 90", cGlyph, Extend, aticaRotate_CounterClockwise_Large,
            u"Extend@@2(0.00,-2.50) = {{\\xF0D4}}, {1.00, 1.00, False, False, Rotate270}"_qs},
        {"temporary voice moves by 0.5", cVoice, Branch, aticaMoveDown_Large,
            u"Branch@@2(0.00,-2.20) = False, 4, 4, 0, {1 2 3}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True"_qs},
        {"temporary voice does not rotate but is rewritten", cVoice, Branch, aticaRotate_Clockwise_Small, cVoice},
        {"brace pointing left takes no SizeX but is rewritten", cBraceLeft, Brace, aticaSizeX_Enlarge_Large, cBraceLeft},
        {"brace pointing left grows by SizeY", cBraceLeft, Brace, aticaSizeY_Enlarge_Small,
            u"Brace@@2(-1.50,-0.50) = ZhiKuoHao, Left, 9.0, []"_qs},
        {"brace narrowed below 3.99 is refused", cBraceLeft, Brace, aticaSizeY_Narrow_Large, QString()},
        {"brace pointing up grows by SizeX", cBraceUp, Brace, aticaSizeX_Narrow_Small,
            u"Brace@@2(-1.50,-0.50) = ZhiKuoHao, Up, 8.0, []"_qs},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(Step(C.Before, C.Base, C.Action), C.After);
    }
}

TEST_F(EditInlineChangeTest, FourLargeTurnsBringATextBackAndTheHighlightFormsNeedTheirKind)
{
    Load(Song(cText));
    for (int32_t i = 0; i < 4; ++i) {
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(Buffer->CanInlineEditAttachText(AttachOfItem(0), aticaRotate_Clockwise_Large, Item));
        ASSERT_TRUE(Apply(Item));
    }
    EXPECT_EQ(SectionLines(u".Attachments"_qs).value(0), cText);

    Load(Song(cText + u'\r' + cOften));
    TrecNbx4Highlight H;
    H.InitializeToAttach(AttachOfItem(0));
    SetHighlight(H);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanInlineEditAttachOften_Highlight(aticaMoveUp_Small, Item));
    EXPECT_TRUE(Buffer->CanInlineEditAttachText_Highlight(aticaMoveUp_Small, Item));
    H.InitializeToAttach(AttachOfItem(1));
    SetHighlight(H);
    EXPECT_FALSE(Buffer->CanInlineEditAttachText_Highlight(aticaMoveUp_Small, Item));
    EXPECT_TRUE(Buffer->CanInlineEditAttachOften_Highlight(aticaMoveUp_Small, Item));
}

// A page symbol moves in whole steps; its centre may land between pages but not on another page.
TEST_F(EditInlineChangeTest, APageSymbolMovedDownIsRefusedOnlyWhenItsCentreLandsOnTheNextPage)
{
    const auto Memo = [](float AY) {
        return u"Memo@1,20.00,"_qs + Format_Fixed(AY, 2) + u" = 60.0, Memo1, AlignLeft, True, $FF000000, True, 第一行"_qs;
    };
    // Two pages of the view, AGap millimetres apart.
    const auto MoveDown = [&](float AY, float AGap, TrecNbx4ABCTextReplaceItem &AItem) {
        Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3\r.Page\r") + Memo(AY) + u'\r');
        Buffer->PageRectArray_View = {TGPRectF {0.0f, 0.0f, 210.0f, 297.0f}, TGPRectF {0.0f, 297.0f + AGap, 210.0f, 297.0f}};
        return Buffer->CanInlineEditPageSymbol(0, aticaMoveDown_Large, AItem);
    };
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3\r.Page\r") + Memo(100.0f) + u'\r');
    ASSERT_EQ(Buffer->PageBuffer_GetCount(), 1);
    const float Half = Buffer->PageBuffer_GetSymbol(0)->Bounds().Height / 2.0f;

    TrecNbx4ABCTextReplaceItem Item;
    // The centre, 1 mm above the page's bottom, lands in a gap of 10 mm: taken, on the same page.
    ASSERT_TRUE(MoveDown(296.0f - Half, 10.0f, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_NEAR(Buffer->GetSectionItemPtr_Page(0)->Header.Location.PosAtPage.Y, 298.5f - Half, 0.006f);
    EXPECT_EQ(Buffer->GetSectionItemPtr_Page(0)->Header.Location.PageIndex, 0);
    // With a gap of 1 mm the same move lands on the next page: refused.
    EXPECT_FALSE(MoveDown(296.0f - Half, 1.0f, Item));
    EXPECT_TRUE(Item.IsInvalid());
    // Small steps sideways.
    Load(QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 3\r.Page\r") + Memo(100.0f) + u'\r');
    Buffer->PageRectArray_View = {TGPRectF {0.0f, 0.0f, 210.0f, 297.0f}};
    ASSERT_TRUE(Buffer->CanInlineEditPageSymbol(0, aticaMoveLeft_Small, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_NEAR(Buffer->GetSectionItemPtr_Page(0)->Header.Location.PosAtPage.X, 19.5f, 0.006f);
    EXPECT_FALSE(Buffer->CanInlineEditPageSymbol(1, aticaMoveLeft_Small, Item));
}

// An arc or volta line resized by one side keeps its other end where it was: its X offset follows the
// side that moved when that side is its anchored one (the left of a whole arc or left part, the
// right of a right part); otherwise it stays.
TEST_F(EditInlineChangeTest, ArcAndVoltaPartsKeepTheirOtherEndWhenResized)
{
    const float dX = DocOptions_LengthToCoefX(2.0f);
    const struct
    {
        const char16_t *Line;
        TNbx4SymbolResizeType Side;
        float X; // the X offset after lengthening by 2 mm
    } Rows[] = {
        {u"Arc@@2(0.00,-1.60) = Full, 0, 3.20, 3.20, 0, False, 0, False", srtToLeft, -dX},
        {u"Arc@@2(0.00,-1.60) = Full, 0, 3.20, 3.20, 0, False, 0, False", srtToRight, 0.0f},
        {u"Arc@@2(0.00,-1.60) = Left, 0, 3.20, 3.20, 0, False, 0, False", srtToLeft, -dX},
        {u"Arc@@2(0.00,-1.60) = Right, 0, 3.20, 3.20, 0, False, 0, False", srtToRight, dX},
        {u"Arc@@2(0.00,-1.60) = Right, 0, 3.20, 3.20, 0, False, 0, False", srtToLeft, 0.0f},
        {u"FangZi@@5(0.00,-2.89) = Full, 6.00, 1., False, False", srtToRight, 0.0f},
        {u"FangZi@@5(0.00,-2.89) = Left, 6.00, 1., False, False", srtToLeft, -dX},
        {u"FangZi@@5(0.00,-2.89) = Right, 6.00, 1., False, False", srtToRight, dX},
        {u"FangZi@@5(0.00,-2.89) = Right, 6.00, 1., False, False", srtToLeft, 0.0f},
    };
    for (const auto &R : Rows) {
        SCOPED_TRACE(QString::fromUtf16(R.Line).toStdString() + (R.Side == srtToLeft ? " left" : " right"));
        const QString After = Resize(QString::fromUtf16(R.Line), R.Side, 2.0f);
        ASSERT_FALSE(After.isEmpty());
        EXPECT_NEAR(OffsetOfItem(0).X, R.X, 0.006f);
    }
}

TEST_F(EditInlineChangeTest, ResizeClampsToTheKindsLeastLengthAndKeepsTheFixedSide)
{
    const float Digit = DocOptions_CoefXToLength(1.0f);
    const float DigitY = DocOptions_CoefYToLength(1.0f);

    // A hairpin of 4 mm shortened by 3 mm at its left becomes 3 mm; its X offset moves by the clamped
    // 1 mm only.
    Load(Song(u"Dynamic@@2(0.00,2.00) = 4.00, False, False, False"_qs));
    EXPECT_EQ(Resize(u"Dynamic@@2(0.00,2.00) = 4.00, False, False, False"_qs, srtToLeft, -3.0f),
        u"Dynamic@@2("_qs + Format_Fixed(DocOptions_LengthToCoefX(1.0f), 2) + u",2.00) = 3.00, False, False, False"_qs);
    // At the right the offset stays.
    EXPECT_EQ(Resize(u"Dynamic@@2(0.00,2.00) = 4.00, False, False, False"_qs, srtToRight, 2.0f),
        u"Dynamic@@2(0.00,2.00) = 6.00, False, False, False"_qs);

    // An attach arc of 2.5 mm shortened ends at 2 mm; resized at its left its offset follows.
    Resize(u"Arc@@2(0.00,-1.60) = Full, 0, 2.50, 2.50, 0, False, 0, False"_qs, srtToRight, -Digit);
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Arc.Length_Full, 2.0f, 0.006f);
    // A volta line never below 5 mm, a brace or text line never below 4 mm.
    Resize(u"FangZi@@5(0.00,-2.89) = Full, 6.00, 1., False, False"_qs, srtToLeft, -5.0f);
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->FangZi.Length, 5.0f, 0.006f);
    EXPECT_NEAR(OffsetOfItem(0).X, -DocOptions_LengthToCoefX(-1.0f), 0.006f);
    Resize(u"Brace@@2(-1.50,-0.50) = ZhiKuoHao, Left, 8.5, []"_qs, srtToTop, -10.0f);
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Brace.Length, 4.0f, 0.006f);
    EXPECT_NEAR(OffsetOfItem(0).Y, -0.5f + DocOptions_LengthToCoefY(4.5f), 0.006f);
    EXPECT_EQ(Resize(u"Text@@2(0.00,-2.50) = Default, {wlh:10.0}"_qs, srtToRight, -8.0f),
        u"Text@@2("_qs + Format_Fixed(DocOptions_LengthToCoefX(-6.0f) / 2.0f, 2) + u",-2.50) = Default, {wlh:4.0}, {}, [], $FF000000, True"_qs);

    // A vertical solid line lengthened at the top keeps its bottom: Y moves by the whole change.
    Resize(u"Text@@2(0.00,-2.50) = Default, {slv:10.0}"_qs, srtToTop, DigitY);
    EXPECT_EQ(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Text.Text_ABC, u"{slv:"_qs + Format_Fixed(10.0f + DigitY, 1) + u'}');
    EXPECT_NEAR(OffsetOfItem(0).Y, -3.5f, 0.006f);
    // A vertical general line lengthened at the bottom stays vertical; Y moves by half the change.
    const QString Vert = Resize(u"Text@@2(0.00,-2.50) = Default, {glv:0,10.0}"_qs, srtToBottom, 2.0f * DigitY);
    EXPECT_TRUE(Vert.contains(u"{glv:0,"_qs)) << Vert.toStdString();
    EXPECT_NEAR(OffsetOfItem(0).Y, -1.5f, 0.006f);
    // A horizontal one takes no top or bottom.
    EXPECT_EQ(Resize(u"Text@@2(0.00,-2.50) = Default, {glh:0,10.0}"_qs, srtToBottom, 2.0f), QString());

    // A lying line mark: top refused; lengthened at the left by its own length, its scale doubles.
    EXPECT_EQ(Resize(u"Often@@2(0.00,-1.70) = LineHorz, {}, []"_qs, srtToTop, 1.0f), QString());
    Load(Song(u"Often@@2(0.00,-1.70) = LineHorz, {}, []"_qs));
    bool bVert = true;
    float Length = 0.0f;
    ASSERT_TRUE(static_cast<TNbx4SymbolAttachOften *>(Buffer->Attach_GetSymbol(AttachOfItem(0)))->IsLineSymbol(bVert, Length));
    Resize(u"Often@@2(0.00,-1.70) = LineHorz, {}, []"_qs, srtToLeft, Length);
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Often.Transform.Sx, 2.0f, 0.01f);
    EXPECT_NEAR(OffsetOfItem(0).X, -DocOptions_LengthToCoefX(Length), 0.006f);

    // A mark that is no line, a text of no line kind and a zero change are refused.
    EXPECT_EQ(Resize(cOften, srtToRight, 1.0f), QString());
    EXPECT_EQ(Resize(cText, srtToRight, 1.0f), QString());
    EXPECT_EQ(Resize(cHairpin, srtToRight, 0.0f), QString());
}

// The keys act on the free end of a right part: its left one, with the sign turned. A widening key
// therefore shortens the right part of an arc at its left end, and a narrowing key lengthens it.
TEST_F(EditInlineChangeTest, LengthKeysOnARightPartMoveItsLeftEnd)
{
    const float Digit = DocOptions_CoefXToLength(1.0f);
    const QString Right = u"Arc@@14(0.00,-1.60) = Right, 0, 40.00, 20.00, 0, False, 0, False"_qs;
    const auto Key = [&](TNbx4InlineChangeAction AAction) {
        Load(Song(Right));
        TNbx4ABCTextReplaceItems Items;
        EXPECT_TRUE(Buffer->CanResizeLineSymbol(AttachOfItem(0), AAction, Items));
        EXPECT_TRUE(Apply(Items));
    };
    const float Before = 20.0f;
    Key(aticaLength_Horz_Enlarge_Large);
    const TrecNbx4SectionItem_Attachments *P = Buffer->Attachments_GetPtr_FromAttachmentsIndex(0);
    ASSERT_TRUE(P);
    EXPECT_NEAR(P->Arc.Length_LeftOrRight, Before - Digit, 0.006f);
    // The right end, where the part hangs, stays: no offset correction at the left of a right part.
    EXPECT_NEAR(P->Header.OffsetCoef.X, 0.0f, 0.006f);
    Key(aticaLength_Horz_Narrow_Small);
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Arc.Length_LeftOrRight, Before + 0.2f * Digit, 0.006f);
    // A whole arc: the right end moves.
    Load(Song(cArc));
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->CanResizeLineSymbol(AttachOfItem(0), aticaLength_Horz_Enlarge_Large, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Arc.Length_Full, 3.2f + Digit, 0.006f);
    EXPECT_NEAR(OffsetOfItem(0).X, 0.0f, 0.006f);
    // Vertical keys on an arc, and actions that are no length action, are refused.
    EXPECT_FALSE(Buffer->CanResizeLineSymbol(AttachOfItem(0), aticaLength_Vert_Enlarge_Large, Items));
    EXPECT_FALSE(Buffer->CanResizeLineSymbol(AttachOfItem(0), aticaMoveUp_Small, Items));
}

// A line written again from an item that kept only part of its text would lose the rest; a glyph
// or mark at scale 0 has no length to scale by, and a change past its length would mirror it.
TEST_F(EditInlineChangeTest, CutItemsAndMarksWithoutLengthAreNotRewritten)
{
    const QString LongText = u"Text@@2(0.00,-2.50) = Default, "_qs + QString(1200, u'a');
    EXPECT_EQ(Step(LongText, &TNbx4SimpleBuffer::CanInlineEditAttachText, aticaMoveUp_Small), QString());
    const QString LongVolta = u"FangZi@@5(0.00,-2.89) = Full, 30.00, "_qs + QString(250, u'x') + u", False, False"_qs;
    EXPECT_EQ(Step(LongVolta, &TNbx4SimpleBuffer::CanInlineEditAttachFangZi, aticaMoveUp_Small), QString());
    EXPECT_EQ(Resize(LongVolta, srtToRight, 2.0f), QString());
    const QString LongVoice = u"Branch@@2(0.00,-2.70) = False, 4, 4, 0, {"_qs + QStringLiteral("1 2 ").repeated(300).trimmed() + u'}';
    EXPECT_EQ(Step(LongVoice, &TNbx4SimpleBuffer::CanInlineEditAttachBranch, aticaMoveUp_Small), QString());
    // The whole of what was written is still there.
    EXPECT_TRUE(Text().contains(QStringLiteral("1 2 ").repeated(299)));

    // A line glyph at scale 0, and a change that would turn a line mark over.
    const QString ZeroGlyph = u"Extend@@2(0.00,-2.50) = {{\\xF00C}}, {0.00, 1.00}"_qs;
    EXPECT_EQ(Resize(ZeroGlyph, srtToRight, 2.0f), QString());
    EXPECT_FALSE(Text().contains(u"nan"_qs, Qt::CaseInsensitive));
    Load(Song(u"Often@@2(0.00,-1.70) = LineHorz, {}, []"_qs));
    bool bVert = true;
    float Length = 0.0f;
    ASSERT_TRUE(static_cast<TNbx4SymbolAttachOften *>(Buffer->Attach_GetSymbol(AttachOfItem(0)))->IsLineSymbol(bVert, Length));
    EXPECT_EQ(Resize(u"Often@@2(0.00,-1.70) = LineHorz, {}, []"_qs, srtToRight, -Length - 1.0f), QString());
    // The same mark shortened to half is fine.
    EXPECT_NE(Resize(u"Often@@2(0.00,-1.70) = LineHorz, {}, []"_qs, srtToRight, -Length / 2.0f), QString());
    EXPECT_NEAR(Buffer->Attachments_GetPtr_FromAttachmentsIndex(0)->Often.Transform.Sx, 0.5f, 0.01f);
}

} // namespace EditInlineChangeTest_cpp
