// Bar numbers, long rests and the marks across a measure, general lines and vertical wave lines,
// added as text attachments: which number a new bar number gets (from its measure, or numbered on
// from an earlier one in its look), the runs by mode and style, how long a long rest is and what it
// hides, and what each refuses.

#include "EditFollowTestSupport.h"

#include "Nbx4.Basic.DocOptions.h"

#include <cmath>

namespace EditBarNumberLongRestTest_cpp {

namespace {

// Measures of two notes and a barline: measure m starts at basic index 3m.
QString BarsSong(const QString &AAttachments = QString())
{
    return QStringLiteral("// song\r.Options\r.Title\r.Voice\r1 2 | 3 4 | 5 6 | 1 2 | 3 4 | 5 6 | 7 1 | 2 3 |\r.Words\r"
                          ".Attachments\r")
        + AAttachments;
}

class EditBarNumberLongRestTest : public Nbx4FollowTest
{
protected:
    // The location an attachment added at the symbol is written with.
    QString Loc(int32_t ABasicIndex) const
    {
        return Buffer->GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex).ToABCText();
    }
    QString LastAttachmentsLine() const
    {
        const QStringList Lines = SectionLines(u".Attachments"_qs);
        return Lines.isEmpty() ? QString() : Lines.back();
    }
};

} // namespace

TEST_F(EditBarNumberLongRestTest, ABarNumberCountsItsMeasureOrGoesOnFromAnEarlierOne)
{
    TrecNbx4ABCTextReplaceItem Item;
    // No earlier number: the fourth measure's first note gets 4, framed, two digits.
    Load(BarsSong());
    ASSERT_TRUE(Buffer->CanAddBarNumber_FromMeasure(3, Item));
    const QString At9 = Loc(9);
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(LastAttachmentsLine().startsWith(u"Text"_qs + At9 + u"(0.00,-2.00) = AttachText1, {bny:04,1}, {}, [],"_qs))
        << LastAttachmentsLine().toStdString();

    // A 5 on the first note of the third measure: the seventh measure gets 9 in the same look.
    Load(BarsSong(u"Text@@7(0.50,-3.00) = Default, {bny:5,3}\r"_qs));
    ASSERT_TRUE(Buffer->CanAddBarNumber_FromMeasure(6, Item));
    const QString At18 = Loc(18);
    ASSERT_TRUE(Apply(Item));
    EXPECT_TRUE(LastAttachmentsLine().startsWith(u"Text"_qs + At18 + u"(0.50,-3.00) = Default, {bny:09,3}"_qs))
        << LastAttachmentsLine().toStdString();
    // A number before the earlier one is counted from its own measure again.
    ASSERT_TRUE(Buffer->CanAddBarNumber_FromBasicIndex(3, Item));
    EXPECT_TRUE(Item.NewText.contains(u"{bny:02,1}"_qs)) << Item.NewText.toStdString();

    // A number text that is no number is passed over; the nearest earlier one wins.
    Load(BarsSong(u"Text@@1(0.00,-2.00) = Default, {bny:20,0}\r"
                  u"Text@@4(0.00,-2.00) = Default, {bny:A,2}\r"_qs));
    ASSERT_TRUE(Buffer->CanAddBarNumber_FromMeasure(2, Item));
    EXPECT_TRUE(Item.NewText.contains(u"{bny:22,0}"_qs)) << Item.NewText.toStdString();

    // The caret's measure, only with nothing selected; bad measures and symbols are refused.
    SetCaret(7, true);
    ASSERT_TRUE(Buffer->CanAddBarNumber_Caret(Item));
    EXPECT_TRUE(Item.NewText.contains(u"Text"_qs + Loc(6) + u'(')) << Item.NewText.toStdString();
    SetSelection(TRkRange(3, 2));
    EXPECT_FALSE(Buffer->CanAddBarNumber_Caret(Item));
    EXPECT_TRUE(Item.IsInvalid());
    EXPECT_FALSE(Buffer->CanAddBarNumber_FromMeasure(99, Item));
    EXPECT_FALSE(Buffer->CanAddBarNumber_FromBasicIndex(-1, Item));
}

TEST_F(EditBarNumberLongRestTest, BarNumbersOnWholeLinesByModeAndStyle)
{
    Load(u"// song\r.Options\r.Title\r.Voice\r1 2 | 3 4 | 5 6 | $\r1 2 | 3 4 | 5 6 |\r.Words\r"_qs);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4BarNumberMode Mode;
    Mode.bEveryLine = true;
    TrecNbx4BarNumberStyle Style;
    Style.PosYCoef = -3.0f;
    Style.FrameType = 0;
    Style.DigitCount = 3;
    // Every line: the first measure of each line, numbered from Start over the whole score.
    ASSERT_TRUE(Buffer->CanAddBarNumber_FromBasicIndexRange(TRkRange(0, Buffer->Basic_GetCount()), Mode, Style, Items));
    const QString At0 = Loc(0), At10 = Loc(10), At13 = Loc(13);
    ASSERT_TRUE(Apply(Items));
    const QStringList Lines = SectionLines(u".Attachments"_qs);
    ASSERT_EQ(Lines.size(), 2) << Text().toStdString();
    EXPECT_TRUE(Lines[0].startsWith(u"Text"_qs + At0 + u"(0.00,-3.00) = AttachText1, {bny:001,0}"_qs)) << Lines.join(u'|').toStdString();
    EXPECT_TRUE(Lines[1].startsWith(u"Text"_qs + At10 + u"(0.00,-3.00) = AttachText1, {bny:004,0}"_qs)) << Lines.join(u'|').toStdString();
    // Symbols that carry a number already are passed over: nothing is left to add.
    EXPECT_FALSE(Buffer->CanAddBarNumber_FromBasicIndexRange(TRkRange(0, Buffer->Basic_GetCount()), Mode, Style, Items));
    EXPECT_TRUE(Items.empty());

    // Every second measure of the second line only, counted from 0.
    Mode.bEveryLine = false;
    Mode.EveryCount = 2;
    Mode.Start = 0;
    ASSERT_TRUE(Buffer->CanAddBarNumber_FromBasicIndexRange(TRkRange(11, 1), Mode, Style, Items));
    ASSERT_TRUE(Apply(Items));
    const QStringList After = SectionLines(u".Attachments"_qs);
    EXPECT_EQ(After.size(), 3) << After.join(u'|').toStdString();
    EXPECT_TRUE(After[2].startsWith(u"Text"_qs + At13 + u"(0.00,-3.00) = AttachText1, {bny:004,0}"_qs)) << After.join(u'|').toStdString();
    Mode.EveryCount = 0;
    EXPECT_FALSE(Buffer->CanAddBarNumber_FromBasicIndexRange(TRkRange(0, 3), Mode, Style, Items));
}

TEST_F(EditBarNumberLongRestTest, ALongRestLiesOverItsMeasuresAndHidesThem)
{
    // One narrow note: the rest is drawn 5 mm long, and the note is hidden.
    LoadMelody(u"1 2 | 3 | 5 6 |"_qs);
    TNbx4ABCTextReplaceItems Items;
    ASSERT_TRUE(Buffer->LongRest_CanAdd_BasicIndex(3, u"4"_qs, Items));
    ASSERT_TRUE(Apply(Items));
    const QStringList Lines = SectionLines(u".Attachments"_qs);
    ASSERT_EQ(Lines.size(), 1);
    EXPECT_TRUE(Lines[0].startsWith(u"Text"_qs + Loc(3) + u'(')) << Lines[0].toStdString();
    EXPECT_TRUE(Lines[0].contains(u"(0.00,-0.50) = AttachText1, {ims:0,5.0,4}, {}, [],"_qs)) << Lines[0].toStdString();
    EXPECT_EQ(Buffer->GetHideLevel(3), shlAll);
    EXPECT_NE(Buffer->GetHideLevel(2), shlAll); // the barline before stays

    // Over a wide run the length is the run's width, anchored on the symbol nearest its middle.
    LoadMelody(u"1 2 3 4 5 6 7 1 |"_qs);
    const TRkRange Run(0, 8);
    const float Left = Buffer->Basic_GetSymbol(0)->BoundsWithPos().GetLeft();
    const float Right = Buffer->Basic_GetSymbol(7)->BoundsWithPos().GetRight();
    ASSERT_GT(Right - Left, 5.0f);
    ASSERT_TRUE(Buffer->LongRest_CanAdd_Range_2(Run, u"8"_qs, Items));
    ASSERT_EQ(Items.size(), 9u); // the rest and eight notes hidden
    EXPECT_TRUE(Items[0].NewText.contains(u"{ims:0,"_qs + QString::number(Right - Left, 'f', 1) + u",8}"_qs))
        << Items[0].NewText.toStdString();
    EXPECT_TRUE(Items[0].NewText.contains(u"Text"_qs + Loc(3) + u'(') || Items[0].NewText.contains(u"Text"_qs + Loc(4) + u'('))
        << Items[0].NewText.toStdString();
    EXPECT_TRUE(Items[0].NewText.contains(u",-0.50)"_qs)) << Items[0].NewText.toStdString();

    // A range over two lines, and an empty one, are refused.
    LoadMelody(u"1 2 | $ 3 4 |"_qs);
    EXPECT_FALSE(Buffer->LongRest_CanAdd_Range_2(TRkRange(1, 4), u"2"_qs, Items));
    EXPECT_TRUE(Items.empty());
    EXPECT_FALSE(Buffer->LongRest_CanAdd_Range_2(TRkRange(1, 0), u"2"_qs, Items));
}

TEST_F(EditBarNumberLongRestTest, ALongRestAtTheCaretOrOverTheSelection)
{
    LoadMelody(u"1 2 | 3 4 | 5 6 |"_qs);
    TNbx4ABCTextReplaceItems Items;
    TrecNbx4Selection NewSelection;
    // The caret's measure; the selection stays.
    SetCaret(3, true);
    ASSERT_TRUE(Buffer->LongRest_CanAdd_CaretOrSelection(u"4"_qs, Items, NewSelection));
    EXPECT_EQ(Items.size(), 3u); // the rest, two notes hidden
    EXPECT_EQ(NewSelection.GetCaretRightPos(), Buffer->Selection_Get().GetCaretRightPos());
    // The selection's range; the selection is emptied at its caret.
    SetSelection(TRkRange(0, 5));
    ASSERT_TRUE(Buffer->LongRest_CanAdd_CaretOrSelection(u"2"_qs, Items, NewSelection));
    EXPECT_EQ(Items.size(), 6u); // four notes and a barline hidden
    EXPECT_TRUE(NewSelection.IsEmpty());
    EXPECT_EQ(NewSelection.GetCaretPos().GetRightPos(), Buffer->Selection_Get().GetCaretPos().GetRightPos());
    // Not with a highlight.
    TrecNbx4Highlight Highlight;
    Highlight.InitializeToBasic(0);
    SetHighlight(Highlight);
    EXPECT_FALSE(Buffer->LongRest_CanAdd_CaretOrSelection(u"2"_qs, Items, NewSelection));
}

TEST_F(EditBarNumberLongRestTest, MarksInsideTheCaretMeasureByType)
{
    LoadMelody(u"1 2 | 3 4 |"_qs);
    TNbx4ABCTextReplaceItems Items;
    SetCaret(4, true);
    ASSERT_TRUE(Buffer->InsideMeasureSymbol_CanAdd_Caret(2, QString(), Items));
    ASSERT_TRUE(Apply(Items));
    const QStringList Lines = SectionLines(u".Attachments"_qs);
    ASSERT_EQ(Lines.size(), 1);
    EXPECT_TRUE(Lines[0].contains(u", {ims:2,"_qs)) << Lines[0].toStdString();
    EXPECT_EQ(Buffer->GetHideLevel(3), shlAll);
    EXPECT_EQ(Buffer->GetHideLevel(4), shlAll);
    // An unknown type, a text that would break the element, and a selection are refused.
    EXPECT_FALSE(Buffer->InsideMeasureSymbol_CanAdd_Caret(3, QString(), Items));
    EXPECT_FALSE(Buffer->InsideMeasureSymbol_CanAdd_Caret(0, u"1,2"_qs, Items));
    SetSelection(TRkRange(0, 2));
    EXPECT_FALSE(Buffer->InsideMeasureSymbol_CanAdd_Caret(0, u"2"_qs, Items));
    EXPECT_TRUE(Items.empty());
}

TEST_F(EditBarNumberLongRestTest, GeneralLinesAndTheVerticalWaveLine)
{
    LoadMelody(u"1 [135] |"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->GeneralLineSymbol_CanAdd_BasicIndex(0, gltDashedLine_Arrow, 12.0f, u"rit."_qs, fztpLeft, 30.0f,
        1.0f, -3.0f, Item));
    ASSERT_TRUE(Apply(Item));
    int32_t Attach = Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    TNbx4GeneralLineType Type = gltSolidLine;
    TNbx4FangZiTextPos Pos = fztpStart;
    QString Words;
    float Length = 0;
    bool bVert = true;
    ASSERT_TRUE(Buffer->Attach_IsAttachText_GeneralLine(Attach, Type, Pos, Words, Length, bVert));
    EXPECT_EQ(Type, gltDashedLine_Arrow);
    EXPECT_EQ(Pos, fztpLeft);
    EXPECT_EQ(Words, u"rit."_qs);
    EXPECT_FLOAT_EQ(Length, 12.0f);
    EXPECT_FALSE(bVert);
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(Attach), 0);
    EXPECT_FLOAT_EQ(Buffer->Attachments_GetPtr_FromAttachIndex(Attach)->Text.Transform.Rotate.ToAngle(), 30.0f);
    EXPECT_FALSE(Buffer->GeneralLineSymbol_CanAdd_BasicIndex(9, gltSolidLine, 5.0f, QString(), fztpMiddle, 0, 0, 0, Item));

    // The wave line before the chord: as tall as the chord, turned upright, left of it.
    const TGPRectF Bounds = Buffer->Basic_GetSymbol(1)->Bounds();
    ASSERT_TRUE(Buffer->CanAddVertWaveline(1, Item));
    ASSERT_TRUE(Apply(Item));
    Attach = Buffer->Attachments_GetAttachIndexFromAttachmentsIndex(1);
    ASSERT_TRUE(Buffer->Attach_IsAttachText_GeneralLine(Attach, Type, Pos, Words, Length, bVert));
    EXPECT_EQ(Type, gltWaveline);
    EXPECT_NEAR(Length, Bounds.Height, 0.06f);
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(Attach), 1);
    const TrecNbx4SectionItem_Attachments *P = Buffer->Attachments_GetPtr_FromAttachIndex(Attach);
    EXPECT_FLOAT_EQ(std::fmod(P->Text.Transform.Rotate.ToAngle() + 360.0f, 360.0f), 270.0f); // -90 degrees
    EXPECT_NEAR(P->Header.OffsetCoef.X, Bounds.X / DocOptions_GetDigitSize().Width - 0.5f, 0.006f);
    EXPECT_LT(P->Header.OffsetCoef.X, 0.0f);
    // Only at a note; the highlight form adds at the highlighted note.
    EXPECT_FALSE(Buffer->CanAddVertWaveline(2, Item));
    TrecNbx4Highlight NewHighlight;
    EXPECT_FALSE(Buffer->CanAddVertWaveline_Highlight(Item, NewHighlight));
    TrecNbx4Highlight Highlight;
    Highlight.InitializeToBasic(0);
    SetHighlight(Highlight);
    ASSERT_TRUE(Buffer->CanAddVertWaveline_Highlight(Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, Buffer->GetNewHighlightForAddAttachments().AttachIndex);
}

} // namespace EditBarNumberLongRestTest_cpp
