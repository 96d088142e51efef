// Attachments added by the attachment commands' own computations, on a two-line song: arcs, volta
// lines and hairpins over the selection (their host and length, one line only), a breath mark at
// the caret, the key-change marker on the next note, the general line's length, the lines beside a
// note and a glyph put in place of a hidden note.

#include "Nbx4EditTestSupport.h"

#include "Nbx4.Basic.DocOptions.h"

namespace EditAttachAddTest_cpp {

namespace {

// Basic indexes: notes 0-3, barline 4, notes 5-8, barline 9, Return 10, notes 11-14, barline 15,
// notes 16-19, barline 20.
const QString cSong = QStringLiteral(
    "// song\r.Options\r.Title\r.Voice\r1 2 3 5 | 6 5 3 2 | $\r1 2 3 3 | 5 3 2 1 |\r.Words\r.Attachments\r");

class EditAttachAddTest : public Nbx4EditTest
{
protected:
    void SetUp() override
    {
        Nbx4EditTest::SetUp();
        Load(cSong);
    }
    // The last .Attachments item (the one just added), its host and its item.
    const TrecNbx4SectionItem_Attachments &Added() const
    {
        return *Buffer->Attachments_GetPtr_FromAttachmentsIndex(Buffer->Attachments_GetCount() - 1);
    }
    int32_t AddedHost() const
    {
        return Buffer->Attach_GetBasicIndex(
            Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(Buffer->Attachments_GetCount() - 1));
    }
    float X(int32_t ABasicIndex) const { return Buffer->Basic_GetSymbol(ABasicIndex)->Pos().X; }
    void Highlight(int32_t ABasicIndex)
    {
        TrecNbx4Highlight H;
        H.InitializeToBasic(ABasicIndex);
        SetHighlight(H);
    }
};

TEST_F(EditAttachAddTest, SelectionFormsHangOnTheirEndAndSpanTheSelection)
{
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4Selection NewSelection;
    // Nothing selected, and a selection over two lines: refused.
    SetCaret(6, true);
    EXPECT_FALSE(Buffer->CanAddAttachArc_Selection(Item, NewSelection, lscsFull));
    SetSelection(TRkRange::Create2(7, 12));
    EXPECT_FALSE(Buffer->CanAddAttachArc_Selection(Item, NewSelection, lscsFull));
    EXPECT_FALSE(Buffer->CanAddAttachFangZi_Selection(Item, NewSelection, afztFangZi, lscsFull));
    EXPECT_FALSE(Buffer->CanAddAttachDynamic_Selection(false, Item, NewSelection));

    struct TCase
    {
        TNbx4LineSymbolContinueStyle Style;
        int32_t Host;
    };
    for (const TCase &C : {TCase {lscsFull, 5}, TCase {lscsLeft, 5}, TCase {lscsRight, 8}}) {
        Load(cSong);
        SetSelection(TRkRange::Create2(5, 9));
        const float Span = X(8) - X(5);
        ASSERT_TRUE(Buffer->CanAddAttachArc_Selection(Item, NewSelection, C.Style)) << int(C.Style);
        EXPECT_EQ(NewSelection.CaretPos_End.BasicIndex, Buffer->Selection_Get().CaretPos_End.BasicIndex);
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(AddedHost(), C.Host) << int(C.Style);
        EXPECT_EQ(Added().Arc.ContinueStyle, C.Style);
        EXPECT_NEAR(Added().Arc.GetLength(), Span, 0.01f);
    }

    // A whole volta line from the first symbol's left edge to the barline's right edge.
    Load(cSong);
    SetSelection(TRkRange::Create2(5, 9));
    ASSERT_TRUE(Buffer->CanAddAttachFangZi_Selection(Item, NewSelection, afztDashedLine, lscsFull));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(AddedHost(), 5);
    EXPECT_EQ(Added().FangZi.FangZiType, afztDashedLine);
    const float Start = X(5) + DocOptions_CoefXToLength(Added().Header.OffsetCoef.X);
    EXPECT_NEAR(Start + Added().FangZi.Length, Buffer->Basic_GetSymbol(9)->BoundsWithPos().GetRight(), 0.02f);
    // The hairpin from the first symbol's ink to the last one's.
    ASSERT_TRUE(Buffer->CanAddAttachDynamic_Selection(true, Item, NewSelection));
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(Added().ADynamic.bJianRuo);
    const float Left = X(5) + DocOptions_CoefXToLength(Added().Header.OffsetCoef.X);
    EXPECT_NEAR(Left, Buffer->Basic_GetSymbol(5)->BoundsWithPos().X, 0.02f);
    EXPECT_NEAR(Left + Added().ADynamic.Length, Buffer->Basic_GetSymbol(9)->BoundsWithPos().GetRight(), 0.02f);
}

TEST_F(EditAttachAddTest, BreathMarkKeyChangeAndGeneralLineFindTheirSymbols)
{
    TrecNbx4ABCTextReplaceItem Item;
    SetCaret(2, true);
    ASSERT_TRUE(Buffer->CanAddAttachOften_Caret(agitoHuanQi, TGPPointF {1.0f, -0.8f}, {}, false, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(AddedHost(), 2);
    ASSERT_TRUE(Buffer->CanAddAttachOften_Caret(agitoHuanQi, TGPPointF {-1.0f, -0.8f}, {}, true, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(AddedHost(), 3);
    EXPECT_FALSE(Buffer->CanAddAttachOften(2, TNbx4AttachmentsGroupItemType_Often(49), {}, {}, Item));

    // The key change stands on the first note from the host on; none after the last note.
    ASSERT_TRUE(Buffer->CanAddAttachText_KeyChange(9, QStringLiteral("转 {1=D}"), Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(AddedHost(), 11);
    EXPECT_EQ(Added().Text.FontUsage, fuAttachText1);
    EXPECT_FALSE(Buffer->CanAddAttachText_KeyChange(20, QStringLiteral("转 {1=D}"), Item));
    // A tempo change that draws nothing is no text.
    EXPECT_FALSE(Buffer->CanAddAttachText_TempoChange(6, QString(), Item));

    float Length = 0;
    EXPECT_TRUE(Buffer->GeneralLineSymbol_GetLengthForAdd(TRkRange::Create(6, 1), Length));
    EXPECT_FLOAT_EQ(Length, 20.0f);
    EXPECT_TRUE(Buffer->GeneralLineSymbol_GetLengthForAdd(TRkRange::Create2(5, 8), Length));
    EXPECT_NEAR(Length, X(8) - X(5), 0.001f);
    EXPECT_FALSE(Buffer->GeneralLineSymbol_GetLengthForAdd(TRkRange::Create2(8, 12), Length));
    EXPECT_FALSE(Buffer->GeneralLineSymbol_GetLengthForAdd(TRkRange(), Length));
}

TEST_F(EditAttachAddTest, LinesBesideANoteAndAGlyphInPlaceOfAHiddenNote)
{
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4Highlight NewHighlight;
    // The wave line and the zither marks need a note; the straight line takes any basic symbol.
    Highlight(4);
    EXPECT_FALSE(Buffer->CanAddHorzWaveline_Highlight(Item, NewHighlight));
    EXPECT_FALSE(Buffer->CanAddGuZhengSymbol_ZhengBanHua_Highlight(Item, NewHighlight));
    ASSERT_TRUE(Buffer->CanAddVertLine_Highlight(Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, Buffer->GetNewHighlightForAddAttachments().AttachIndex);
    Highlight(6);
    ASSERT_TRUE(Buffer->CanAddHorzWaveline_Highlight(Item, NewHighlight));
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(Added().Text.GetABCText().startsWith(QStringLiteral("{glh:")));
    // The wave stands over the note.
    TNbx4Symbol *Wave = Buffer->Attach_GetSymbol(Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    EXPECT_LT(Wave->BoundsWithPos().GetBottom(), Buffer->Basic_GetSymbol(6)->BoundsWithPos().Y + 0.5f);

    // The glyph: the note hidden and the glyph hung on it, in one list.
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanHideAndAddExtendSymbol_Highlight(Items, NewHighlight, 0, 0, 0, 1, 1, {}));
    ASSERT_TRUE(Buffer->CanHideAndAddExtendSymbol_Highlight(Items, NewHighlight, 0xF0D4, 0, 0, 1, 1, {}));
    ASSERT_EQ(Items.size(), 2u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->GetHideLevel(6), shlAll);
    EXPECT_TRUE(Added().IsExtend());
    EXPECT_EQ(AddedHost(), 6);
}

} // namespace

} // namespace EditAttachAddTest_cpp
