// Editing basic symbols by dialog and the articulations of notes: an edit kind and a value in, the
// score text after the answer is applied out. Also the three faults mended here: a note added by
// dialog is placed like a typed note, a meter the voice cannot read is refused, and a changed text
// keeps its control options.

#include "EditFollowTestSupport.h"

#include "Nbx4.Symbol.Barline.h"

namespace EditByDialogTest_cpp {

namespace {

class EditByDialogTest : public Nbx4FollowTest
{
protected:
    TrecNbx4SymbolMeter Meter(int32_t AFenZi, int32_t AFenMu) const
    {
        TrecNbx4SymbolMeter M;
        M.Initialize(TrecNbx4Meter::Create(AFenZi, AFenMu), 1.0f);
        return M;
    }
    int32_t ArticulationAttachIndex(int32_t AOrdinal) const
    {
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attach_IsArticulation(i) && AOrdinal-- == 0) return i;
        return -1;
    }
};

} // namespace

TEST_F(EditByDialogTest, ANoteMustReadAsOneNoteWhole)
{
    LoadMelody(u"1 2 | 3 4 |"_qs);
    const QString ABefore = Text();
    for (const char16_t *ABad : {u"", u"*", u"1 2", u"12", u"|", u"1x"}) {
        SCOPED_TRACE(QString::fromUtf16(ABad).toStdString());
        for (TNbx4SymbolEditType AKind : {setAdd, setChange, setRemove}) {
            TNbx4ABCTextReplaceItems AItems {TrecNbx4ABCTextReplaceItem {TRkRange::Create(0, 1), u"junk"_qs}};
            EXPECT_FALSE(Buffer->CanEditNote(AKind, 1, QString::fromUtf16(ABad), AItems));
            EXPECT_TRUE(AItems.empty());
        }
    }
    TNbx4ABCTextReplaceItems AItems;
    EXPECT_FALSE(Buffer->CanEditNote(setChange, 2, u"5"_qs, AItems)); // a barline
    EXPECT_FALSE(Buffer->CanEditNote(setAdd, -1, u"5"_qs, AItems));
    ASSERT_TRUE(Buffer->CanEditNote(setChange, 1, u"#5"_qs, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_EQ(Melody(), u"1 #5 | 3 4 |"_qs);
    ASSERT_TRUE(Buffer->CanEditNote(setRemove, 1, u"5"_qs, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_EQ(Buffer->Basic_GetCount(), 5);
    EXPECT_NE(Text(), ABefore);
}

TEST_F(EditByDialogTest, AnAddedNoteIsPlacedLikeATypedNoteAndMovesTheLaterAttachments)
{
    // 0:1 1:| 2:2/4 3:3 4:4 5:|; a text hangs on 3, the note after the meter.
    Load(u"// score\r.Options\r.Title\r.Voice\r1 | 2/4 3 4 |\r.Words\r.Attachments\rText@@4(0.00,-2.50) = Default, Hi\r"_qs);
    ASSERT_TRUE(Buffer->Basic_IsMeter(2));
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanEditNote(setAdd, 2, u"1"_qs, AItems));
    ASSERT_TRUE(Apply(AItems));
    // Standing apart from the meter, which stays a meter (not 12/4), and the text still on "3".
    EXPECT_TRUE(Melody().contains(u"1 2/4"_qs)) << Melody().toStdString();
    EXPECT_TRUE(Buffer->Basic_IsNote(2));
    EXPECT_TRUE(Buffer->Basic_IsMeter(3));
    EXPECT_EQ(Buffer->Measure_GetMeter(Buffer->GetMeasureIndexFromBasicIndex(4)).FenZi, 2);
    EXPECT_EQ(SectionLines(u".Attachments"_qs), QStringList {u"Text@@5(0.00,-2.50) = Default, Hi"_qs});
    // Against a note on its left, as typed.
    ASSERT_TRUE(Buffer->CanEditNote(setAdd, 1, u"5"_qs, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_TRUE(Melody().startsWith(u"15 |"_qs)) << Melody().toStdString();
}

TEST_F(EditByDialogTest, AStyleOnlyChangeKeepsTheVoltaAndTheControlOptions)
{
    LoadMelody(u"1 2 |{C:2.000}[1. 3 4 :|"_qs);
    ASSERT_TRUE(Buffer->Basic_IsBarline(2));
    const auto *ABarline = dynamic_cast<const TNbx4SymbolBarline *>(Buffer->Basic_GetSymbol(2));
    ASSERT_TRUE(ABarline);
    ASSERT_TRUE(ABarline->SymbolRec.FangZi.bWithFangZi);
    TrecNbx4SymbolBarline AValue; // a dialog's record: default options, no volta
    AValue.BarlineStyle = blsDouble;
    TNbx4SymbolElementEditTypes_Barline AStyleOnly;
    AStyleOnly.Add(seetbBarlineStyle);
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanEditSymbol_Barline(setChange, 2, AStyleOnly, AValue, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_EQ(Melody(), u"1 2 ||{C:2.000}[1. 3 4 :|"_qs);
    // The whole record without an element set.
    ASSERT_TRUE(Buffer->CanEditSymbol_Barline(setChange, 2, {}, AValue, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_EQ(Melody(), u"1 2 || 3 4 :|"_qs);
    EXPECT_FALSE(Buffer->CanEditSymbol_Barline(setChange, 1, {}, AValue, AItems)); // a note
    EXPECT_TRUE(AItems.empty());
}

TEST_F(EditByDialogTest, AddedSymbolsStandApartAndAReturnEndsItsLine)
{
    LoadMelody(u"1 2 | 3 4 |"_qs);
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanEditSymbol_Meter(setAdd, 3, Meter(3, 4), AItems));
    ASSERT_EQ(AItems.size(), 1u);
    EXPECT_EQ(AItems[0].NewText, u" 3/4 "_qs);
    ASSERT_TRUE(Apply(AItems));
    EXPECT_TRUE(Buffer->Basic_IsMeter(3));
    EXPECT_EQ(Melody().simplified(), u"1 2 | 3/4 3 4 |"_qs);

    TrecNbx4SymbolAccompMarker AMarker;
    AMarker.aType = sctEnd;
    ASSERT_TRUE(Buffer->CanEditSymbol_AccompMarker(setAdd, 1, AMarker, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_TRUE(Buffer->Basic_IsAccompMarker(1));
    EXPECT_TRUE(Buffer->Basic_IsNote(0));

    TrecNbx4SymbolReturn AReturn;
    ASSERT_TRUE(Buffer->CanEditSymbol_Return(setAdd, 4, AReturn, AItems));
    ASSERT_FALSE(AItems.empty());
    EXPECT_TRUE(AItems[0].NewText.endsWith(u"$ \r  "_qs)) << AItems[0].NewText.toStdString();
    // Change and remove need their kind.
    EXPECT_FALSE(Buffer->CanEditSymbol_Meter(setChange, 0, Meter(3, 4), AItems));
    EXPECT_FALSE(Buffer->CanEditSymbol_AccompMarker(setRemove, 0, AMarker, AItems));
    EXPECT_FALSE(Buffer->CanEditSymbol_Return(setChange, 0, AReturn, AItems));
    EXPECT_FALSE(Buffer->CanEditSymbol_Meter(TNbx4SymbolEditType(7), 3, Meter(3, 4), AItems));
}

TEST_F(EditByDialogTest, AMeterTheVoiceCannotReadIsRefused)
{
    LoadMelody(u"2/4 1 2 | 3 4 |"_qs);
    struct Case
    {
        int32_t FenZi, FenMu;
        bool bAccepted;
    };
    const Case Cases[] = {{3, 16, false}, {5, 10, false}, {1, 0, false}, {100, 4, false}, {-1, 4, false}, {0, 4, true},
        {99, 9, true}, {12, 8, true}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << C.FenZi << "/" << C.FenMu);
        TNbx4ABCTextReplaceItems AItems;
        EXPECT_EQ(Buffer->CanEditSymbol_Meter(setAdd, 1, Meter(C.FenZi, C.FenMu), AItems), C.bAccepted);
        EXPECT_EQ(Buffer->CanEditSymbol_Meter(setChange, 0, Meter(C.FenZi, C.FenMu), AItems), C.bAccepted);
        EXPECT_EQ(AItems.empty(), !C.bAccepted);
    }
    // What is accepted reads back as that meter; removing needs no readable value.
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanEditSymbol_Meter(setChange, 0, Meter(12, 8), AItems));
    ASSERT_TRUE(Apply(AItems));
    ASSERT_TRUE(Buffer->Basic_IsMeter(0));
    EXPECT_EQ(Buffer->Measure_GetMeter(0).FenZi, 12);
    ASSERT_TRUE(Buffer->CanEditSymbol_Meter(setRemove, 0, Meter(3, 16), AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_TRUE(Buffer->Basic_IsNote(0));

    // The highlighted form: a meter highlighted, and the highlight cleared after it.
    LoadMelody(u"2/4 1 2 |"_qs);
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToBasic(0);
    SetHighlight(AHighlight);
    TrecNbx4Highlight ANew = AHighlight;
    EXPECT_FALSE(Buffer->CanEditSymbol_Meter_Highlight(setChange, Meter(3, 16), AItems, ANew));
    ASSERT_TRUE(Buffer->CanEditSymbol_Meter_Highlight(setChange, Meter(3, 8), AItems, ANew));
    EXPECT_TRUE(ANew.IsEmpty());
    AHighlight.InitializeToBasic(1);
    SetHighlight(AHighlight);
    EXPECT_FALSE(Buffer->CanEditSymbol_Meter_Highlight(setChange, Meter(3, 8), AItems, ANew)); // a note
}

TEST_F(EditByDialogTest, AChangedTextKeepsItsControlOptions)
{
    TrecNbx4SymbolControlOptions AOptions;
    AOptions.HideLevel = shlAll;
    AOptions.AWCoef.AWCoef = 2.0f;
    const QString ASuffix = AOptions.ToABCText();
    ASSERT_FALSE(ASuffix.isEmpty());
    LoadMelody(u"1 \"abc\""_qs + ASuffix + u" 2 |"_qs);
    ASSERT_TRUE(Buffer->Basic_IsText(1));
    TrecNbx4SymbolText AValue;
    AValue.Initialize(u"xyz"_qs);
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanEditSymbol_Text(setChange, 1, AValue, AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_EQ(Melody(), u"1 \"xyz\""_qs + ASuffix + u" 2 |"_qs);
    ASSERT_TRUE(Buffer->Basic_IsText(1));
    EXPECT_EQ(Buffer->Basic_GetSymbol(1)->HideLevel(), shlAll);
    // Added: wrapped in blanks, no options of its own.
    ASSERT_TRUE(Buffer->CanEditSymbol_Text(setAdd, 0, AValue, AItems));
    EXPECT_TRUE(AItems[0].NewText.startsWith(u" \"xyz\" "_qs));
}

TEST_F(EditByDialogTest, ARemovedBarlineTakesItsAttachmentsAndMovesTheLaterOnes)
{
    Load(Nbx4FollowSong());
    const QStringList ABefore = SectionLines(u".Attachments"_qs).filter(u"@"_qs);
    ASSERT_TRUE(Buffer->Basic_IsBarline(4));
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanEditSymbol_Barline(setRemove, 4, {}, TrecNbx4SymbolBarline(), AItems));
    ASSERT_TRUE(Apply(AItems));
    const QStringList AAfter = SectionLines(u".Attachments"_qs).filter(u"@"_qs);
    // The sign on the barline (@@5) is gone; the ones on later symbols count one symbol less.
    EXPECT_FALSE(AAfter.join(u'\n').contains(u"Often@@5"_qs));
    EXPECT_TRUE(AAfter.contains(u"Dynamic@@6(0.50,2.00) = 15.00, False, False, False"_qs)) << AAfter.join(u'\n').toStdString();
    EXPECT_TRUE(AAfter.contains(u"Text@@7(-1.00,-4.00) = Default, Ho"_qs));
    EXPECT_EQ(AAfter.size(), ABefore.size() - 1) << AAfter.join(u'\n').toStdString();
}

TEST_F(EditByDialogTest, ArticulationsAreAddedChangedAndRemovedInTheirGroup)
{
    LoadMelody(u"1 {DunYin}2 | 3"_qs);
    TrecNbx4ABCTextReplaceItem AItem;
    // Added to a note without: a new group before its pitch.
    ASSERT_TRUE(Buffer->CanEditArticulation(setAdd, 0, -1, mfsaBoYin, AItem, false));
    ASSERT_TRUE(Apply(AItem));
    EXPECT_EQ(Melody(), u"{BoYin}1 {DunYin}2 | 3"_qs);
    // Appended to a group; a duplicate is refused, or toggled off.
    ASSERT_TRUE(Buffer->CanEditArticulation(setAdd, 1, -1, mfsaChanYin, AItem, false));
    ASSERT_TRUE(Apply(AItem));
    EXPECT_EQ(Melody(), u"{BoYin}1 {DunYin,ChanYin}2 | 3"_qs);
    EXPECT_FALSE(Buffer->CanEditArticulation(setAdd, 1, -1, mfsaChanYin, AItem, false));
    EXPECT_TRUE(AItem.IsInvalid());
    ASSERT_TRUE(Buffer->CanEditArticulation(setAdd, 1, -1, mfsaChanYin, AItem, true));
    ASSERT_TRUE(Apply(AItem));
    EXPECT_EQ(Melody(), u"{BoYin}1 {DunYin}2 | 3"_qs);
    EXPECT_FALSE(Buffer->CanEditArticulation(setAdd, 2, -1, mfsaBoYin, AItem, false)); // a barline

    // Changed and removed by its attach index; the last one takes the braces along.
    const int32_t ADunYin = ArticulationAttachIndex(1);
    ASSERT_GE(ADunYin, 0);
    ASSERT_TRUE(Buffer->CanEditArticulation(setChange, -1, ADunYin, mfsaZhongYin, AItem, false));
    ASSERT_TRUE(Apply(AItem));
    EXPECT_EQ(Melody(), u"{BoYin}1 {ZhongYin}2 | 3"_qs);
    ASSERT_TRUE(Buffer->CanEditArticulation(setRemove, -1, ArticulationAttachIndex(0), mfsaDunYin, AItem, false));
    ASSERT_TRUE(Apply(AItem));
    EXPECT_EQ(Melody(), u"1 {ZhongYin}2 | 3"_qs);
    EXPECT_FALSE(Buffer->CanEditArticulation(setRemove, -1, 99, mfsaDunYin, AItem, false));

    // The highlighted forms: an articulation for change and removal, a note for an addition.
    TrecNbx4Highlight AHighlight;
    AHighlight.InitializeToAttach(ArticulationAttachIndex(0));
    SetHighlight(AHighlight);
    EXPECT_FALSE(Buffer->CanChangeOrRemoveArticulation_Highlight(setAdd, mfsaYanYin, AItem));
    ASSERT_TRUE(Buffer->CanChangeOrRemoveArticulation_Highlight(setChange, mfsaYanYin, AItem));
    EXPECT_EQ(AItem.NewText, u"{YanYin}"_qs);
    EXPECT_FALSE(Buffer->CanAddArticulation_Highlight(mfsaYanYin, AItem));
    EXPECT_FALSE(Buffer->CanAddArticulation_Caret(mfsaYanYin, AItem)); // something is highlighted
    AHighlight.InitializeToBasic(0);
    SetHighlight(AHighlight);
    ASSERT_TRUE(Buffer->CanAddArticulation_Highlight(mfsaYanYin, AItem));
    EXPECT_EQ(AItem.NewText, u"{YanYin}"_qs);
    SetHighlight(TrecNbx4Highlight());
    SetCaret(1, true);
    EXPECT_FALSE(Buffer->CanAddArticulation_Caret(mfsaZhongYin, AItem)); // already there
    ASSERT_TRUE(Buffer->CanAddArticulation_Caret(mfsaDunYin, AItem));
    EXPECT_EQ(AItem.NewText, u"{ZhongYin,DunYin}"_qs);
}

} // namespace EditByDialogTest_cpp
