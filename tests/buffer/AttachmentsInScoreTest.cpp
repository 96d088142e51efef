// The items of .Attachments in the score: made into symbols on their anchors, widening the anchors'
// bounds by their occupy sets, the articulations of the notes stacked, the look-ups between an
// attachment and its item, and the clean-ups of the section.

#include "BufferTestSupport.h"

#include "Nbx4.Symbol.AttachArc.h"
#include "Nbx4.Symbol.AttachFangZi.h"
#include "Nbx4.Symbol.Note.h"

#include <QColor>
#include <QImage>

#include <array>

namespace AttachmentsInScoreTest_cpp {

namespace {

// Builds a document with one voice and one .Attachments section. An item sits on its own line and
// each line ends in '\r', the last one included, so a test can compare the section's tail exactly.
// With an empty list the section header is still written and no items follow.
QString Score(std::initializer_list<const char16_t *> AAttachments, const char16_t *AMelody = u"1 2 3 | 4 5 6")
{
    QString T = QStringLiteral("// score\r.Voice\r") + QString::fromUtf16(AMelody) + QStringLiteral("\r.Attachments\r");
    for (const char16_t *L : AAttachments) T += QString::fromUtf16(L) + u'\r';
    return T;
}

// Applies the replacements to a local copy of the text, so the buffer stays as it was built and
// several clean-ups in one test start from the same source. A failed replacement is recorded by
// the expectation, but the text is still returned for comparison.
QString Applied(const TNbx4SimpleBuffer &B, TNbx4ABCTextReplaceItems AItems)
{
    QString Text = B.ABCBuffer().GetABCText();
    EXPECT_TRUE(ABC_Text_ApplyReplaceItems(Text, AItems));
    return Text;
}

// The melody gives basic indexes 0 to 6, with the barline at 3. The six items cover the good cases
// (text, hairpin, brace) and three that make no symbol: an anchor in measure 9, a hairpin whose
// length is no number, and a temporary voice.
TEST_F(BufferTest, ItemsBecomeSymbolsOnTheirAnchorsAndFindTheirItems)
{
    auto B = BuildScore(Score({u"Text@1,2(0.00,-2.50) = Default, Hi", u"Dynamic/(0.50,-2.50) = 12.00, True",
        u"Text@9,1(0.00,-2.50) = Default, nowhere", u"Dynamic@1,1(0.50,-2.50) = long, True",
        u"Branch@1,1(0.00,-2.70) = True, {1 2}, {}, x, y", u"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15, []"}));
    // Unusable lines stay in the item list but get no symbol, so the two kinds of index agree for
    // items 0 and 1 and then part: item 5 is attachment 2. Code must not use one index in place of
    // the other.
    ASSERT_EQ(B->Attachments_GetCount(), 6);
    ASSERT_EQ(B->Attach_GetCount(), 3);
    // The hairpin's relative location counts from the text's anchor (the "2"): one note skipped.
    EXPECT_EQ(B->Attach_GetBasicIndex(0), 1);
    // From index 1 the note at 2 is skipped, the barline at 3 does not count as a note, and the
    // hairpin lands on 4.
    EXPECT_EQ(B->Attach_GetBasicIndex(1), 4);
    EXPECT_EQ(B->Attach_GetBasicIndex(2), 0);
    EXPECT_TRUE(B->Attach_IsAttachText(0));
    EXPECT_TRUE(B->Attach_IsAttachDynamic(1));
    EXPECT_TRUE(B->Attach_IsAttachBrace(2));
    const float H = Nbx4Globals().DocOptions.Param_MainDigit.Height;
    // Offsets are written in heights of the main digit. The symbol's offset is already scaled
    // (-2.5 times the height), while the coefficient query gives back the number as written.
    EXPECT_NEAR(B->Attach_GetOffset(1).Y, -2.5f * H, 1e-4f);
    EXPECT_NEAR(B->Attachments_GetOffsetCoef(1).X, 0.5f, 1e-4f);
    EXPECT_EQ(B->Attach_GetSymbol(1)->CalcInfo.SymbolBufferIndex.BufferInex, 1);

    // Items that name no symbol, were not read completely or are temporary voices have none.
    const int32_t Expected[] = {0, 1, -1, -1, -1, 2};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(B->Attachments_GetAttachIndexFromAttachmentsIndex(i), Expected[i]) << i;
    // Both look-ups must end at the same item object, not at two equal copies. The index 6 equals
    // the item count and is the first one past the end.
    EXPECT_EQ(B->Attachments_GetPtr_FromAttachIndex(2), B->Attachments_GetPtr_FromAttachmentsIndex(5));
    EXPECT_EQ(B->Attachments_GetPtr_FromAttachmentsIndex(6), nullptr);
    EXPECT_EQ(B->ABCBuffer().GetABCTextFromRange(B->Attachments_GetABCTextRange(1)),
        u"Dynamic/(0.50,-2.50) = 12.00, True"_qs);
    // The anchor lists the attachment in its group.
    EXPECT_EQ(B->Basic_GetSymbol(1)->CalcInfo.AttachmentsInfo.Attachments.AttachIndexArray, TNbx4AttachIndexArray {0});

    // The flag is an output. It is true after the brace, so the false found after the hairpin
    // shows that the call writes it for horizontal lines too. For the text only the return value
    // counts.
    bool bVert = false;
    EXPECT_TRUE(B->Attachments_IsLineSymbol(B->Attach_GetSymbol(2), bVert));
    EXPECT_TRUE(bVert);
    EXPECT_TRUE(B->Attachments_IsLineSymbol(B->Attach_GetSymbol(1), bVert));
    EXPECT_FALSE(bVert);
    EXPECT_FALSE(B->Attachments_IsLineSymbol(B->Attach_GetSymbol(0), bVert));
}

TEST_F(BufferTest, CleanUpsRewriteLocationsAndEmptyItemsWithoutAttachment)
{
    auto B = BuildScore(Score({u"Text@1,2(0.00,-2.50) = Default, Hi", u"Dynamic/(0.50,-2.50) = 12.00, True",
        u"Text@9,1(0.00,-2.50) = Default, nowhere", u"", u"garbage", u"Branch@1,1(0.00,-2.70) = True, {1 2}, {}, x, y",
        u"Often@2,1(0.00,-1.70) = Force-mf, {}, []"}));
    TNbx4ABCTextReplaceItems Items;
    // The hairpin's "/" depends on the item before it. Rewriting it as "@2,1", the first note of
    // the second measure and still basic index 4, makes it independent of its neighbour, so that
    // lines can later be emptied without moving it.
    ASSERT_TRUE(B->Attachments_NormalizeHorzLocation(Items));
    EXPECT_EQ(Items.size(), 3u);
    EXPECT_TRUE(Applied(*B, Items).contains(u"\rText@1,2(0.00,-2.50) = Default, Hi\rDynamic@2,1(0.50,-2.50)"_qs));

    ASSERT_TRUE(B->Attachments_CleanUpInvalidSectionItem(Items));
    // The two are the text in measure 9 and the line "garbage"; the line that is empty already
    // needs no replacement. The same list held three entries before, so the call replaces its
    // contents and does not append to them.
    EXPECT_EQ(Items.size(), 2u);
    // The emptied lines keep their line ends; the temporary voice stays.
    EXPECT_TRUE(Applied(*B, Items).endsWith(
        u"12.00, True\r\r\r\rBranch@1,1(0.00,-2.70) = True, {1 2}, {}, x, y\rOften@2,1(0.00,-1.70) = Force-mf, {}, []\r"_qs));

    // This call starts from the unchanged text again, not from the result of the two before it.
    // The expected ending begins at the section's header, so it pins the whole section and not
    // just the changed lines.
    ASSERT_TRUE(B->Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(Items));
    const QString After = Applied(*B, Items);
    EXPECT_TRUE(After.endsWith(u".Attachments\rText@1,2(0.00,-2.50) = Default, Hi\rDynamic@2,1(0.50,-2.50) = 12.00, True\r"
                               u"\r\rBranch@1,1(0.00,-2.70) = True, {1 2}, {}, x, y\rOften@2,1(0.00,-1.70) = Force-mf, {}, []\r"_qs))
        << After.toStdString();
}

// The three texts differ in their occupy sets: up only on the first note, none on the second, left
// and right on the third. The layout bounds follow these sets, while the black bounds do not
// depend on them.
TEST_F(BufferTest, AnAttachmentWidensItsAnchorOnlyOnTheSidesItOccupies)
{
    auto B = BuildScore(Score({u"Text@1,1(0.00,-3.00) = Default, Allegro, {}, [U]",
        u"Text@1,2(0.00,-3.00) = Default, Allegro, {}, []", u"Text@1,3(0.00,0.00) = Default, Allegro, {}, [LR]"}));
    ASSERT_EQ(B->Attach_GetCount(), 3);
    const TrecNbx4SymbolCalcInfo &Up = B->Basic_GetSymbol(0)->CalcInfo;
    const TGPRectF &Own = Up.Bounds_Self.Layout;
    const TGPRectF &L = Up.AttachmentsInfo.Attachments.Bounds.Layout;
    const TGPRectF Text = B->Attach_GetSymbol(0)->Bounds();
    // The text's own bounds count from its reference point. Adding its offset brings them into the
    // anchor's coordinates, where they can be compared with the note's. Y grows downwards, so a
    // smaller top is a higher one.
    EXPECT_NEAR(L.GetTop(), Text.GetTop() + B->Attach_GetOffset(0).Y, 1e-3f);
    EXPECT_LT(L.GetTop(), Own.GetTop());
    // The widened layout starts from the note's own bounds, so the three sides that are not
    // occupied must keep the note's values exactly, however wide the text is.
    EXPECT_FLOAT_EQ(L.GetLeft(), Own.GetLeft());
    EXPECT_FLOAT_EQ(L.GetRight(), Own.GetRight());
    EXPECT_FLOAT_EQ(L.GetBottom(), Own.GetBottom());
    EXPECT_FALSE(Up.AttachmentsInfo.Attachments.Bounds.Black.IsEmptyArea());
    // Without an occupy set the layout is left alone; the black box is taken all the same.
    const TrecNbx4SymbolCalcInfo &None = B->Basic_GetSymbol(1)->CalcInfo;
    // The area stays empty here instead of holding the note's own bounds, so code that reads it
    // must check for an empty area before it takes an edge from it.
    EXPECT_TRUE(None.AttachmentsInfo.Attachments.Bounds.Layout.IsEmptyArea());
    EXPECT_FALSE(None.AttachmentsInfo.Attachments.Bounds.Black.IsEmptyArea());
    // Left and right: wider than the note, no higher.
    const TrecNbx4SymbolCalcInfo &Wide = B->Basic_GetSymbol(2)->CalcInfo;
    EXPECT_LT(Wide.AttachmentsInfo.Attachments.Bounds.Layout.GetLeft(), Wide.Bounds_Self.Layout.GetLeft());
    EXPECT_GT(Wide.AttachmentsInfo.Attachments.Bounds.Layout.GetRight(), Wide.Bounds_Self.Layout.GetRight());
    EXPECT_FLOAT_EQ(Wide.AttachmentsInfo.Attachments.Bounds.Layout.GetTop(), Wide.Bounds_Self.Layout.GetTop());
}

TEST_F(BufferTest, ArticulationsOfANoteStackUpwardsOneGapApart)
{
    auto B = BuildScore(Score({}, u"{DunYin,ZhongYin,BoYin}5 3"));
    ASSERT_EQ(B->Attach_GetCount(), 3);
    const float Gap = Nbx4Globals().DocOptions.ArticulationPosCoefY * Nbx4Globals().DocOptions.Param_MainDigit.Height;
    const float Top = static_cast<TNbx4SymbolNote *>(B->Basic_GetSymbol(0))->BasicBounds().GetTop();
    // The first one is placed from the top of the note's basic bounds; the later ones each start
    // from the one below. The gap is added in both formulas, so its direction comes from the sign
    // of the option.
    EXPECT_NEAR(B->Attach_GetOffset(0).Y, Top + Gap, 1e-4f);
    for (int32_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(B->Attach_IsArticulation(i));
        // Each step goes up by the height of the articulation below plus the signed gap, so a tall
        // sign pushes up all that follow. Using a sign's own height here would make signs of
        // different sizes overlap or drift apart.
        EXPECT_NEAR(B->Attach_GetOffset(i).Y, B->Attach_GetOffset(i - 1).Y - B->Attach_GetSymbol(i - 1)->Bounds().Height + Gap,
            1e-4f);
    }
    // The note keeps its articulations in a group apart from the one for items of the section.
    EXPECT_EQ(B->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.Articulations.AttachIndexArray.size(), 3u);
    // A new item goes after the last articulation; on an empty buffer at 0.
    EXPECT_EQ(B->Attach_GetNewPosForAddAttachments(), 3);
    // This score does have notes; what is empty is its attachment buffer.
    EXPECT_EQ(BuildScore(Score({}))->Attach_GetNewPosForAddAttachments(), 0);
}

TEST_F(BufferTest, AKeyChangeWrittenAsAnAttachedTextIsFound)
{
    auto B = BuildScore(Score({u"Text@1,1(0.00,-2.50) = Expression, Allegro", u"Text@2,1(0.00,-2.50) = Expression, 转{1=D}"}));
    ASSERT_EQ(B->Attach_GetCount(), 2);
    TrecNbx4KeySignature Key;
    // Both texts use the same font usage, so it is the content, the part in braces, that makes a
    // key change.
    EXPECT_FALSE(B->Attach_IsKeyChange(0, Key));
    ASSERT_TRUE(B->Attach_IsKeyChange(1, Key));
    // D answers 1, not the two semitones it lies above C. Index 7 below is past the two
    // attachments and is answered with false.
    EXPECT_EQ(Key.MainKey, 1);
    EXPECT_FALSE(B->Attach_IsKeyChange(7, Key));
}

} // namespace

namespace {

// Three scores with the same melody are laid out: one without attachments as the measure to
// compare with, one with a text that occupies the space above, and one with a text that occupies
// both sides.
TEST_F(BufferTest, AttachmentsThatTakeRoomMoveTheirLineAndWidenTheirNote)
{
    auto Plain = BuildScore(Score({}, u"1 2 3 4 | 5 6 7 1 |"));
    auto Up = BuildScore(Score({u"Text@1,1(0.00,-3.00) = AttachText1, {cnn:Am7}, {}, [U]"}, u"1 2 3 4 | 5 6 7 1 |"));
    auto Wide = BuildScore(
        Score({u"Text@1,1(0.00,0.00) = AttachText1, Allegro moderato, {}, [LR]"}, u"1 2 3 4 | 5 6 7 1 |"));
    ASSERT_EQ(Up->Attach_GetCount(), 1);
    // Above the line: the line moves down.
    EXPECT_GT(Up->Basic_GetSymbol(0)->Pos().Y, Plain->Basic_GetSymbol(0)->Pos().Y + 0.5f);
    // Left and right: the note's neighbour moves away from it.
    const float PlainGap = Plain->Basic_GetSymbol(1)->Pos().X - Plain->Basic_GetSymbol(0)->Pos().X;
    // The distance between two notes is compared and not a single position, since the first note
    // may move as well when its left side is widened.
    const float WideGap = Wide->Basic_GetSymbol(1)->Pos().X - Wide->Basic_GetSymbol(0)->Pos().X;
    EXPECT_GT(WideGap, PlainGap + 1.0f);
}

TEST_F(BufferTest, AttachedTextKindsAreAnsweredByAttachIndex)
{
    auto B = BuildScore(Score({u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:Am}", u"Text@1,2(0.00,-2.50) = PartName, Piano",
        u"Often@1,3(0.00,-1.70) = Force-p, {}", u"Extend@1,4(0.00,-2.50) = {{\\xF0D4}}"}));
    ASSERT_EQ(B->Attach_GetCount(), 4);
    // The doubled backslash is C++ escaping: the item holds \xF0D4, and the reader turns it into
    // one code point. The answer needs both the right kind of attachment and the right glyph.
    EXPECT_TRUE(B->Attach_IsAttachExtend(3, char32_t(0xF0D4)));
    EXPECT_FALSE(B->Attach_IsAttachExtend(3, char32_t(0xF00C)));
    EXPECT_FALSE(B->Attach_IsAttachExtend(2, char32_t(0xF0D4)));
    // The old content shows that the output string is overwritten. Further down, the failed query
    // for a chord name must empty it, so that "Am" from the call before cannot be taken for an
    // answer.
    QString S = u"stale"_qs;
    EXPECT_TRUE(B->Attach_IsAttachText_ChordName(0, S));
    EXPECT_EQ(S, u"Am"_qs);
    EXPECT_FALSE(B->Attach_IsAttachText_ChordName(1, S));
    EXPECT_TRUE(S.isEmpty());
    EXPECT_TRUE(B->Attach_IsAttachText_PartName(1, S));
    EXPECT_EQ(S, u"Piano"_qs);
    // A sign from the Often family is no text at all, and 9 is past the four attachments; both are
    // answered with false.
    EXPECT_FALSE(B->Attach_IsAttachText_NormalText(2, S));
    EXPECT_FALSE(B->Attach_IsAttachText_NormalText(9, S));
    // A bad index has no device position; a symbol has its page position's.
    EXPECT_EQ(B->GetDevicePosOfAttachSymbolRefPt(9), QPoint());
    // The expected value below is computed through this service, so the test has to stop here if
    // there is none.
    ASSERT_TRUE(Nbx4Globals().Services.PageView);
    EXPECT_EQ(B->GetDevicePosOfAttachSymbolRefPt(1),
        Nbx4Globals().Services.PageView->PagePosToDevicePos(B->Attach_GetPagePos(1)));
    EXPECT_FLOAT_EQ(B->Attach_GetPagePos(1).PosAtPage.X, B->Attach_GetSymbol(1)->Pos().X);
    EXPECT_EQ(B->Attach_GetPageIndex(1), 0);
    EXPECT_EQ(B->Attach_GetBasicSymbol(1), B->Basic_GetSymbol(1));
    EXPECT_EQ(B->Attach_GetBasicSymbol2(1), nullptr);
    EXPECT_TRUE(B->Attach_GetSymbolBounds_RectAtPage(1).IsValid());
    EXPECT_FALSE(B->Attach_GetSymbolBounds_RectAtPage(9).IsValid());
}

} // namespace

namespace {

// Extension glyphs with the automatic colour follow the page's foreground colour of the moment,
// whatever colour their line stores; a glyph with its own colour keeps it, on the page as drawn.
TEST_F(BufferTest, ExtensionGlyphsWithTheAutomaticColourDrawInThePageForeground)
{
    constexpr float Dpi = 150.0f;
    // Colours are alpha, red, green, blue, so this is opaque blue. The first line stores red with
    // the automatic flag set, the second stores green with it cleared. With three different
    // colours, the drawn pixels tell which source was used.
    Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF0000FFu);
    auto B = BuildScore(Score({u"Extend@1,1(0.00,-2.50) = {{\\xF150}}, {1.00, 1.00}, [], $FFFF0000, True",
        u"Extend@1,2(0.00,-2.50) = {{\\xF150}}, {1.00, 1.00}, [], $FF00FF00, False"}));
    ASSERT_EQ(B->Attach_GetCount(), 2);
    EXPECT_EQ(B->Attach_GetSymbol(0)->Color(), 0xFF0000FFu);
    EXPECT_EQ(B->Attach_GetSymbol(1)->Color(), 0xFF00FF00u);
    const QImage Page = B->Draw_PageToImage(0, Dpi, false);
    // The pixels of each glyph by colour: red, green, blue.
    auto Inks = [&](int32_t AAttachIndex) {
        const TGPRectF R = B->Attach_GetSymbol(AAttachIndex)->BoundsWithPos();
        // Page positions are in millimetres, so this is pixels per millimetre: at 150 dpi about
        // 5.9. A glyph 4 mm wide covers about 24 pixels.
        const float k = Dpi / 25.4f;
        std::array<int32_t, 3> Count {};
        for (int y = int(R.Y * k); y <= int(R.GetBottom() * k); ++y)
            for (int x = int(R.X * k); x <= int(R.GetRight() * k); ++x) {
                const QColor C = Page.pixelColor(x, y);
                // Each comparison adds 0 or 1. The wide limits count strong colour only, so that
                // the pale pixels on a glyph's smoothed edge fall into none of the three.
                Count[0] += C.red() > 200 && C.green() < 60 && C.blue() < 60;
                Count[1] += C.green() > 200 && C.red() < 60 && C.blue() < 60;
                Count[2] += C.blue() > 200 && C.red() < 60 && C.green() < 60;
            }
        return Count;
    };
    const std::array<int32_t, 3> Auto = Inks(0), Own = Inks(1);
    // The stored red must be missing entirely, not just be rarer than blue. Likewise the glyph
    // with its own colour may show no blue.
    EXPECT_EQ(Auto[0], 0);
    EXPECT_GT(Auto[2], 10);
    EXPECT_GT(Own[1], 10);
    EXPECT_EQ(Own[2], 0);
}

TEST_F(BufferTest, NotesAfterAKeyChangeWrittenAsAnAttachedTextSoundInTheNewKey)
{
    auto B = BuildScore(Score({u"Text@2,1(0.00,-2.50) = Expression, 转{1=D}"}, u"1 2 | 1 2 |"));
    // The sounding notes are read after this call. The key change is anchored at index 3, the
    // first note after the barline, and applies from that note on: 60 becomes 62 for the first
    // degree, and the second degree is 64.
    B->UpdateMidiNotes();
    // C major first, then D: the first note of the second measure is D.
    EXPECT_EQ(B->Basic_GetSymbol(0)->CalcInfo.MidiNotes, (std::vector<uint8_t> {60}));
    EXPECT_EQ(B->Basic_GetSymbol(3)->CalcInfo.MidiNotes, (std::vector<uint8_t> {62}));
    EXPECT_EQ(B->Basic_GetSymbol(4)->CalcInfo.MidiNotes, (std::vector<uint8_t> {64}));
}

} // namespace

namespace {

// The "$" breaks the line after the first measure. Both voltas are left parts in the first line
// with a written length of 5.00 and differ in the last flag, automatic alignment. The arc is a
// right part on the second line.
TEST_F(BufferTest, AWrappedAttachedVoltaOrArcWithAutomaticAlignmentReachesItsLineEnd)
{
    auto B = BuildScore(Score({u"FangZi@1,3(0.00,-2.89) = Left, 5.00, 1., False, True",
        u"FangZi@1,2(0.00,-2.89) = Left, 5.00, 1., False, False", u"Arc@2,2(0.00,-1.60) = Right, 2, 10.00, 4.00, 0, False, 0, True"},
        u"1 2 3 4 | $ 5 6 7 1 |"));
    ASSERT_EQ(B->Attach_GetCount(), 3);
    ASSERT_TRUE(B->Attach_IsAttachFangZi(0));
    const TRkRange Line0 = B->Line_GetBasicIndexRange(0);
    const float LineRight = B->Basic_GetSymbol(Line0.GetEndIndex())->RightPos_Total();
    const auto *Volta = static_cast<TNbx4SymbolAttachFangZi *>(B->Attach_GetSymbol(0));
    // The left part starts at its own position and must end exactly at the right edge of the last
    // symbol of the line. The written 5.00 is thus overridden.
    EXPECT_NEAR(Volta->Pos().X + Volta->Length(), LineRight, 1e-3f);
    // Without automatic alignment it keeps its own length.
    EXPECT_FLOAT_EQ(static_cast<TNbx4SymbolAttachFangZi *>(B->Attach_GetSymbol(1))->Length(), 5.0f);
    // A right part of an arc runs back to the left end of its line.
    const int32_t Line1 = B->GetLineIndexFromAttachIndex(2);
    const TNbx4Symbol *First = B->Basic_GetSymbol(B->Line_GetBasicIndexRange(Line1).StartIndex);
    const auto *Arc = static_cast<TNbx4SymbolAttachArc *>(B->Attach_GetSymbol(2));
    // The arc's position is its right end and its length runs to the left, hence the subtraction.
    // The goal is the left edge of the line's first symbol, which lies one left width before its
    // reference point.
    EXPECT_NEAR(Arc->Pos().X - Arc->Length(), First->Pos().X - First->LeftWidth(), 1e-3f);
}

} // namespace

namespace {

TEST_F(BufferTest, AHighlightedAttachmentAnswersWithItsItemAndIsCleared)
{
    const QString Item = u"Often@1,2(0.00,-1.70) = Force-mf, {}, []"_qs;
    auto B = BuildScore(Score({u"Often@1,2(0.00,-1.70) = Force-mf, {}, []"}));
    ASSERT_EQ(B->Attach_GetCount(), 1);
    B->Highlight_SetToAttach(0);
    EXPECT_TRUE(B->Highlight_IsAttachments());
    EXPECT_TRUE(B->Highlight_IsAttachOften());
    EXPECT_EQ(B->ABCBuffer().GetABCTextFromRange(B->Highlight_GetABCTextRange()), Item);
    // The highlight lives in two places, the buffer's status and the flag of the symbol. Clearing
    // has to reset both, or the symbol would go on showing as highlighted with no highlight set.
    B->Highlight_Clear_Attach();
    EXPECT_EQ(B->Highlight_GetAttachIndex(), -1);
    EXPECT_FALSE(B->Attach_GetSymbol(0)->Highlighted());
}

} // namespace

namespace {

// The three bad items fail in different ways: an anchor that does not exist, a missing equals
// sign, and a brace without its last field. The first also claims all four sides, so room reserved
// before the anchor is found would shift the notes.
TEST_F(BufferTest, ItemsThatMakeNoSymbolChangeNothingElse)
{
    auto Plain = BuildScore(Score({u"Text@1,2(0.00,-2.50) = Default, Hi"}));
    auto Bad = BuildScore(Score({u"Text@1,2(0.00,-2.50) = Default, Hi", u"Text@9,1(0.00,-2.50) = Default, nowhere, {}, [UDLR]",
        u"Text@1,1(0.00,-2.50) Default, no equals", u"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15"}));
    // The counts are asserted first because the loop uses one index for both scores. Comparing
    // every position then shows that the layout did not change either.
    ASSERT_EQ(Bad->Attach_GetCount(), Plain->Attach_GetCount());
    ASSERT_EQ(Bad->Basic_GetCount(), Plain->Basic_GetCount());
    for (int32_t i = 0; i < Plain->Basic_GetCount(); ++i) {
        EXPECT_FLOAT_EQ(Bad->Basic_GetSymbol(i)->Pos().X, Plain->Basic_GetSymbol(i)->Pos().X);
        EXPECT_FLOAT_EQ(Bad->Basic_GetSymbol(i)->Pos().Y, Plain->Basic_GetSymbol(i)->Pos().Y);
    }
    EXPECT_EQ(Bad->GetLinesCount(), Plain->GetLinesCount());
}

} // namespace

} // namespace AttachmentsInScoreTest_cpp
