// The .Attachments section: the line frame and header, each kind's values read and written, the
// records' defaults, and the section read by the structure buffer with every line in its slot.

#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace SectionAttachmentsTest_cpp {

namespace {

// A score text: every line ends with CR, as inside the program.
QString Doc(const std::vector<QString> &ALines)
{
    // An empty string in the list becomes a blank line. The last line gets its CR too, so the
    // text's last character is a CR and the last line's own text ends one place before it.
    QString T;
    for (const QString &L : ALines) T += L + QChar(u'\r');
    return T;
}

// Lets a test read a single line without a buffer or a section name around it. Read hands back the
// whole parse result, understood or not, which the bad-input cases need. ReadWhole builds on it,
// expects the line to be understood and returns just the record. At builds locations to compare
// with.
class SectionAttachments : public Nbx4GlobalsTest
{
protected:
    // One line read alone.
    static TrecNbx4SectiontItemWithParseInfo_Attachments Read(const QString &ALine, bool *ASplit = nullptr)
    {
        // The parser takes Last as an argument, but nothing here looks at it after the call.
        TrecNbx4SectiontItemWithParseInfo_Attachments Info;
        int32_t Last = -1;
        // The range is a start and a length, so it covers the line from its first character. Token
        // ranges are then offsets into ALine itself, and a test can cut a token's text straight
        // out of the line. The returned flag is kept apart from Info.bUnderstood and is passed on
        // through ASplit if the caller gives a pointer.
        const bool bSplit
            = ABC_SectionAttachments_ParseItem(ALine, TRkRange::Create(0, int32_t(ALine.size())), Info, Last);
        if (ASplit) *ASplit = bSplit;
        return Info;
    }
    // Uses EXPECT because a fatal GoogleTest assertion can't stand in a function that returns a
    // value. After a failure the test therefore goes on with whatever record the parser left, and
    // later mismatches may just follow from the line printed here.
    static TrecNbx4SectionItem_Attachments ReadWhole(const QString &ALine)
    {
        const auto Info = Read(ALine);
        EXPECT_TRUE(Info.bUnderstood) << ALine.toStdString();
        return Info.Value;
    }
    // Both indexes count from 0, while the text form counts from 1: At(0, 1) is written as @1,2.
    static TrecNbx4HorzLocation At(int32_t ABarline, int32_t ANote)
    {
        TrecNbx4HorzLocation L;
        L.InitializeToAbsLocate_BarlineAndNote(ABarline, ANote);
        return L;
    }
};

// ---- The line frame and the header ----------------------------------------------------------------

TEST_F(SectionAttachments, TextWithTwoValuesIsValidAndWrittenWithSix)
{
    // Gives just the font usage and the text, the two values a Text must have. The checks below
    // show what the other four take when they are absent.
    const auto Info = Read(Q(u"Text@1,2(0.00,-2.50) = AttachText1, Allegro"));
    ASSERT_TRUE(Info.bUnderstood);
    EXPECT_EQ(Info.ParseInfo.aType, pitSectionItem_Attachments);
    const TrecNbx4SectionItem_Attachments &V = Info.Value;
    EXPECT_TRUE(V.IsText());
    EXPECT_EQ(V.Header.HorzLocation, At(0, 1));
    EXPECT_FLOAT_EQ(V.Header.OffsetCoef.Y, -2.5f);
    EXPECT_EQ(V.Text.FontUsage, fuAttachText1);
    EXPECT_EQ(V.Text.Text_ABC, Q(u"Allegro"));
    EXPECT_TRUE(V.Text.Transform.IsDefault());
    EXPECT_TRUE(V.Text.Ocupy.IsEmpty());
    EXPECT_TRUE(V.Text.bAutoColor);
    // Values that were absent are now written out: {} stands for a default transform, [] for an
    // empty Ocupy, then come the colour and the automatic-colour flag.
    EXPECT_EQ(V.ToABCText(), Q(u"Text@1,2(0.00,-2.50) = AttachText1, Allegro, {}, [], $FF000000, True"));
}

TEST_F(SectionAttachments, TokensMarkTheHeaderPartsAndTheValues)
{
    const QString Line = Q(u"Text@1,2(0.00,-2.50) = Default, Hi, {2.00, 1.00}, [U]");
    const auto Info = Read(Line);
    ASSERT_TRUE(Info.bUnderstood);
    EXPECT_EQ(Info.ParseInfo.ABCTextRange, TRkRange::Create(0, int32_t(Line.size())));
    // Looks a token up by its type and cuts its text out of Line, so the checks below compare
    // words and not offsets.
    auto TextOf = [&](TNbx4ABCTokenType AType) {
        return ABC_Scan_GetRangeTextOrEmpty(Line, ABC_SymbolCommon_GetTokenRange(Info.ParseInfo.TokenItems, AType));
    };
    EXPECT_EQ(TextOf(ttSectionItemName), Q(u"Text"));
    EXPECT_EQ(TextOf(ttHorzLocation), Q(u"@1,2"));
    EXPECT_EQ(TextOf(ttOffset), Q(u"(0.00,-2.50)"));
    // The header token spans the three parts before it and stops ahead of the blank and the equals
    // sign.
    EXPECT_EQ(TextOf(ttSectionAttachmentsItemHeader), Q(u"Text@1,2(0.00,-2.50)"));
    EXPECT_EQ(TextOf(ttFontUsage), Q(u"Default"));
    EXPECT_EQ(TextOf(ttString), Q(u"Hi"));
    // The transform holds two numbers, 2.00 and 1.00; the lookup by type gives the first of them.
    EXPECT_EQ(TextOf(ttNumber), Q(u"2.00"));
    EXPECT_EQ(TextOf(ttOcupy), Q(u"[U]"));
    // The kind, location, offset and header tokens come first, in that order.
    ASSERT_GE(Info.ParseInfo.TokenItems.size(), 4u);
    // The tokens are not sorted by start alone. The header begins at the same character as the
    // kind, yet it stands at index 3, after the location and the offset, because it spans them.
    EXPECT_EQ(Info.ParseInfo.TokenItems[0].aType, ttSectionItemName);
    EXPECT_EQ(Info.ParseInfo.TokenItems[3].aType, ttSectionAttachmentsItemHeader);
}

TEST_F(SectionAttachments, EdgeCasesOfTheLineFrameAndTheValues)
{
    struct Case
    {
        const char16_t *Line;
        bool bWhole;
    };
    // Several rows differ from a neighbour in one detail, which isolates the rule. DS12 alone
    // fails while "DS12, {}" reads, though the second value is empty braces; an Arc with x as its
    // fourth value fails while one with x as its sixth reads.
    const Case Cases[] = {
        // Kind and font-usage keywords ignore letter case; the volta shape words do not.
        {u"text@1,1(0.00,-2.50) = attachtext1, x", true},
        {u"FangZi@1,1(0.00,-2.89) = full, 30.00, 1.", false},
        {u"FangZi@1,1(0.00,-2.89) = Full, 30.00, 1.", true},
        // A blank after "(" makes the header invalid, as does anything after the offset.
        {u"Text@1,1( 0.00,-2.50) = AttachText1, x", false},
        {u"Text@1,1(0.00,-2.50)x = AttachText1, x", false},
        {u"Text(0.00,-2.50) = AttachText1, x", false},
        {u"Text@1,1 = AttachText1, x", false},
        // A single Often value is rejected; a Text needs two values; Dynamic two that read.
        {u"Often@1,1(0.00,1.80) = DS12", false},
        {u"Often@1,1(0.00,1.80) = DS12, {}", true},
        {u"Text@1,1(0.00,-2.50) = AttachText1", false},
        {u"Dynamic@1,1(0.50,-2.50) = 15.00, maybe", false},
        // An Arc's fourth, fifth or seventh value must read when present; its sixth may not.
        {u"Arc@1,1(0.00,-1.60) = Full, 0, 10.00, x", false},
        {u"Arc@1,1(0.00,-1.60) = Full, 0, 10.00, 0.00, 0, x", true},
        {u"Arc@1,1(0.00,-1.60) = Full, 0, 10.00, 0.00, 0, False, x", false},
        // A Brace needs its four first values.
        {u"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0", false},
        {u"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Sideways, 15.0, []", false},
        // A lone number is no glyph.
        {u"Extend@1,1(0.00,-2.50) = {{3}}", false},
        {u"Extend@1,1(0.00,-2.50) = {{1.00, 2.00, 3}}", true},
    };
    // The line is printed with a failure, since the loop gives no other hint of which row went
    // wrong.
    for (const Case &C : Cases) EXPECT_EQ(Read(Q(C.Line)).bUnderstood, C.bWhole) << Q(C.Line).toStdString();

    // The table shows just that these lines are accepted. From here on the values they give are
    // checked, first that lower-case keywords lead to the same kind and font usage as the usual
    // spelling.
    const auto Lower = ReadWhole(Q(u"text@1,1(0.00,-2.50) = attachtext1, x"));
    EXPECT_TRUE(Lower.IsText());
    EXPECT_EQ(Lower.Text.FontUsage, fuAttachText1);
    EXPECT_EQ(ReadWhole(Q(u"Often@1,1(0.00,1.80) = DS12, {}")).Often.ItemType, agitoRepeat_DS12);
    const auto Glyph = ReadWhole(Q(u"Extend@1,1(0.00,-2.50) = {{1.00, 2.00, 3}}"));
    TrecNbx4AttachExtendData Data;
    ASSERT_TRUE(Glyph.Extend.GetData(Data));
    ASSERT_EQ(Data.GetItemCount(), 1);
    // In a glyph group of three values the first two are the position and the last is the glyph:
    // {1.00, 2.00, 3} gives X 1, Y 2 and the text "3".
    EXPECT_EQ(Data.Items[0].Text_ABC, Q(u"3"));
    EXPECT_FLOAT_EQ(Data.Items[0].Pos.X, 1.0f);
    EXPECT_FLOAT_EQ(Data.Items[0].Pos.Y, 2.0f);
}

TEST_F(SectionAttachments, OptionalValuesThatDecideDefaults)
{
    // Five Text values turn the automatic colour off; four keep it on.
    const auto Five = ReadWhole(Q(u"Text@1,1(0.00,-2.50) = Default, x, {}, [], $FF112233"));
    // The number of values decides here: the colour is the fifth value and no flag follows it.
    // Compare the first test, where a black colour is written together with an explicit True.
    EXPECT_FALSE(Five.Text.bAutoColor);
    // The $ marks a hexadecimal number, and its eight digits reach Color unchanged, the leading FF
    // included.
    EXPECT_EQ(Five.Text.Color, 0xFF112233u);
    EXPECT_TRUE(ReadWhole(Q(u"Text@1,1(0.00,-2.50) = Default, x, {}, []")).Text.bAutoColor);

    // Without its own flag a right part of an arc up to 8 mm long is not aligned automatically.
    const auto Short = ReadWhole(Q(u"Arc@1,1(0.00,-1.60) = Right, 0, 30, 6"));
    // The four values are the continue style, the shape, the full length and the length of the
    // left or right part. The part length of 6 is within the 8 mm limit; the 9 used further down
    // is beyond it and leaves automatic alignment on. A Full arc with no part length stays aligned
    // as well.
    EXPECT_TRUE(Short.Arc.IsRight());
    EXPECT_FLOAT_EQ(Short.Arc.Length_LeftOrRight, 6.0f);
    EXPECT_FALSE(Short.Arc.bAutoAlign);
    EXPECT_TRUE(ReadWhole(Q(u"Arc@1,1(0.00,-1.60) = Right, 0, 30, 9")).Arc.bAutoAlign);
    EXPECT_TRUE(ReadWhole(Q(u"Arc@1,1(0.00,-1.60) = Full, 0, 30")).Arc.bAutoAlign);

    // A negative extra line length reads as 0, and then only four values are written.
    const auto Brace = ReadWhole(Q(u"Brace@1,1(-1.50,-0.50) = huakuohao2, Left, 12.5, [L], -3"));
    // The style keyword was given in lower case; the record keeps the style and not the spelling,
    // so the text written below has HuaKuoHao2.
    EXPECT_EQ(Brace.Brace.Style, absHuaKuoHao2);
    EXPECT_EQ(Brace.Brace.Direction, abdLeft);
    EXPECT_FLOAT_EQ(Brace.Brace.Length_ExtraLine, 0.0f);
    EXPECT_EQ(Brace.ToABCText(), Q(u"Brace@1,1(-1.50,-0.50) = HuaKuoHao2, Left, 12.5, [L]"));

    // The volta shape found earliest in the value wins: "DashedLine" is not "Line".
    EXPECT_EQ(ReadWhole(Q(u"FangZi@1,1(0.00,-2.89) = DashedLine, 20, x")).FangZi.FangZiType, afztDashedLine);
    EXPECT_EQ(ReadWhole(Q(u"FangZi@1,1(0.00,-2.89) = WaveLine, 20, x")).FangZi.FangZiType, afztWaveLine);
    // An arc shape outside 0..3 keeps the default shape; an arrow outside 0..4 keeps none.
    const auto Odd = ReadWhole(Q(u"Arc@1,1(0.00,-1.60) = Full, 7, 30, 0, 0, False, 9"));
    // The fallback shape is taken from the document options and is not a fixed constant, so the
    // expectation reads it from the same place. The arrow is the seventh value, here 9.
    EXPECT_EQ(Odd.Arc.Shape, Nbx4Globals().DocOptions.Param_Arc.DefaultShape);
    EXPECT_EQ(Odd.Arc.ArrowStyle, aasNone);
}

// ---- Round trips ----------------------------------------------------------------------------------

TEST_F(SectionAttachments, EveryKindGoesFromRecordToTextAndBackUnchanged)
{
    std::vector<TrecNbx4SectionItem_Attachments> Items;
    TrecNbx4SectionItem_Attachments I;

    I.InitializeToText(Q(u"Allegro"), fuExpression, 0.5f, -3.25f, 1.5f, 0.75f, {});
    I.Header.HorzLocation = At(2, 0);
    I.Text.Ocupy.Add(atotUp);
    I.Text.bAutoColor = false;
    // The alpha byte is 80 and not FF, so losing the top byte on the way through the text would
    // show up.
    I.Text.Color = 0x80FF0000u;
    I.Text.Transform.bItalic = true;
    Items.push_back(I);

    I.SetToDefaultForFangZi(afztFangZi, lscsLeft, false);
    // Across the items the location takes five forms: absolute barline and note, barline alone,
    // relative barline and note, basic index and measure position. Each one therefore has to
    // survive being written and read.
    I.Header.HorzLocation.InitializeToAbsLocate_Barline(3, false);
    I.FangZi.Length = 27.5f;
    I.FangZi.SetText(Q(u"2."));
    I.FangZi.bOcupy = true;
    Items.push_back(I);

    I.SetToDefaultForArc(lscsRight, false);
    I.Header.HorzLocation.InitializeToRelLocate_BarlineAndNote(1, 2);
    I.Arc.Shape = assFlatStroke;
    I.Arc.Length_Full = 24.0f;
    I.Arc.Length_LeftOrRight = 12.0f;
    I.Arc.TupletNumber = 3;
    I.Arc.bOcupy = true;
    I.Arc.ArrowStyle = aasArrowAndDot;
    Items.push_back(I);

    I.SetToDefaultForDynamic();
    I.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(6);
    I.ADynamic.Initialize(18.25f, true, true, true);
    Items.push_back(I);

    I.SetToDefaultForOften(agitoGlideUp_Arrow);
    I.Header.HorzLocation = At(0, 0);
    I.Often.Ocupy.Add(atotLeft);
    Items.push_back(I);

    // The glyph is passed as a code point; in the text it appears as an escape with hexadecimal
    // digits, such as \xF00C for 0xF00C.
    I.InitializeToExtend(char32_t(0xF0D4), 0.0f, -1.0f, 2.0f, 1.0f, {});
    I.Header.HorzLocation.InitializeToAbsLocate_MeasurePos(1.5f);
    I.Extend.Ocupy.Add(atotDown);
    I.Extend.bAutoColor = false;
    I.Extend.Color = 0xFF0000FFu;
    Items.push_back(I);

    I.SetToDefaultForBrace();
    I.Header.HorzLocation = At(0, 0);
    // Values have to fit the decimals that are written: one for the brace length, as in 40.5, and
    // two for the extra line, as in 2.25. A finer number would come back rounded and fail the
    // comparison.
    I.Brace.Initialize(40.5f, absHuaKuoHao3_Hide, abdDown, 2.25f);
    I.Brace.Ocupy.Add(atotRight);
    Items.push_back(I);

    // Takes each record to text, back to a record and to text again. The trace adds the item's
    // text to a failure message, so the item can be told from the others.
    for (const TrecNbx4SectionItem_Attachments &Before : Items) {
        const QString Text = Before.ToABCText();
        SCOPED_TRACE(Text.toStdString());
        const TrecNbx4SectionItem_Attachments After = ReadWhole(Text);
        EXPECT_EQ(After.Header.aType, Before.Header.aType);
        EXPECT_EQ(After.Header.HorzLocation, Before.Header.HorzLocation);
        EXPECT_FLOAT_EQ(After.Header.OffsetCoef.X, Before.Header.OffsetCoef.X);
        EXPECT_FLOAT_EQ(After.Header.OffsetCoef.Y, Before.Header.OffsetCoef.Y);
        // Equal texts alone would not prove a full round trip, because a field that the writer
        // left out would be missing from both. The switch below therefore compares the fields as
        // well.
        EXPECT_EQ(After.ToABCText(), Text);
        // Many expected values are literals that repeat what was set while the items were built,
        // such as the scales 1.5 and 0.75 of the Text. A change above has to be made here too.
        switch (Before.Header.aType) {
        case satitText:
            EXPECT_EQ(After.Text.FontUsage, Before.Text.FontUsage);
            EXPECT_EQ(After.Text.Text_ABC, Before.Text.Text_ABC);
            EXPECT_FLOAT_EQ(After.Text.Transform.Sx, 1.5f);
            EXPECT_FLOAT_EQ(After.Text.Transform.Sy, 0.75f);
            EXPECT_TRUE(After.Text.Transform.bItalic);
            EXPECT_EQ(After.Text.Ocupy, Before.Text.Ocupy);
            EXPECT_EQ(After.Text.Color, Before.Text.Color);
            EXPECT_FALSE(After.Text.bAutoColor);
            break;
        case satitFangZi:
            EXPECT_EQ(After.FangZi.FangZiType, afztFangZi);
            EXPECT_EQ(After.FangZi.ContinueStyle, lscsLeft);
            EXPECT_FLOAT_EQ(After.FangZi.Length, 27.5f);
            EXPECT_EQ(After.FangZi.Text_ABC, Q(u"2."));
            EXPECT_TRUE(After.FangZi.bOcupy);
            EXPECT_FALSE(After.FangZi.bAutoAlign);
            break;
        case satitArc:
            EXPECT_EQ(After.Arc.ContinueStyle, lscsRight);
            EXPECT_EQ(After.Arc.Shape, assFlatStroke);
            EXPECT_FLOAT_EQ(After.Arc.Length_Full, 24.0f);
            EXPECT_FLOAT_EQ(After.Arc.Length_LeftOrRight, 12.0f);
            EXPECT_EQ(After.Arc.TupletNumber, 3);
            EXPECT_TRUE(After.Arc.bOcupy);
            EXPECT_EQ(After.Arc.ArrowStyle, aasArrowAndDot);
            // The part length of 12 is over the 8 mm limit, so a missing flag would have read as
            // True. False here proves that the flag was written and read.
            EXPECT_FALSE(After.Arc.bAutoAlign);
            break;
        case satitDynamic:
            EXPECT_FLOAT_EQ(After.ADynamic.Length, 18.25f);
            EXPECT_TRUE(After.ADynamic.bJianRuo && After.ADynamic.bPartial && After.ADynamic.bOcupy);
            break;
        case satitOften:
            EXPECT_EQ(After.Often.ItemType, agitoGlideUp_Arrow);
            EXPECT_FLOAT_EQ(After.Often.Transform.Sx, Before.Often.Transform.Sx);
            EXPECT_EQ(After.Often.Ocupy, Before.Often.Ocupy);
            break;
        case satitExtend:
            EXPECT_EQ(After.Extend.GetABCText(), Before.Extend.GetABCText());
            EXPECT_FLOAT_EQ(After.Extend.Transform.Sx, 2.0f);
            EXPECT_EQ(After.Extend.Ocupy, Before.Extend.Ocupy);
            EXPECT_EQ(After.Extend.Color, 0xFF0000FFu);
            EXPECT_FALSE(After.Extend.bAutoColor);
            break;
        case satitBrace:
            EXPECT_FLOAT_EQ(After.Brace.Length, 40.5f);
            EXPECT_EQ(After.Brace.Style, absHuaKuoHao3_Hide);
            EXPECT_EQ(After.Brace.Direction, abdDown);
            EXPECT_FLOAT_EQ(After.Brace.Length_ExtraLine, 2.25f);
            EXPECT_EQ(After.Brace.Ocupy, Before.Brace.Ocupy);
            break;
        // Items holds no branch, so landing here means that one was added without checks of its
        // own.
        case satitBranch:
            ADD_FAILURE();
            break;
        }
    }
}

TEST_F(SectionAttachments, ARealisticSectionIsWrittenBackCharacterForCharacter)
{
    // These lines are already in the form the writer gives, with fixed decimals, usual spelling
    // and escaped commas. That is what allows a plain string comparison; a valid line in a looser
    // form, such as a Text with two values, would come back longer.
    const std::vector<QString> Lines = {
        Q(u"Text@1,1(0.00,-2.50) = AttachText1, {cnn:Am[7]}, {}, [], $FF000000, True"),
        Q(u"Text@2L(0.00,-3.00) = AttachText2, {bny:12,1}, {}, [U], $FF000000, True"),
        Q(u"Text@3,1(0.00,-4.00) = Expression, 转{1=D}, {}, [], $FF000000, True"),
        Q(u"Text@1,1(-3.00,0.00) = PartName, Piano, {0.90, 0.90}, [L], $FF000000, True"),
        Q(u"FangZi@4R(0.00,-2.89) = Full, 25.00, 1.\\000442., False, True"),
        Q(u"FangZi@5,1(0.00,-2.89) = RepeatNoCount, 30.00, , False, True"),
        Q(u"Arc@1,2(0.00,-1.60) = Full, 0, 12.50, 0.00, 0, False, 0, True"),
        Q(u"Arc@2,1(0.00,-1.60) = Full, 3, 20.00, 0.00, 3, False, 0, True"),
        Q(u"Dynamic@3,2(0.50,-2.50) = 15.00, False, False, False"),
        Q(u"Dynamic|/(0.50,-2.50) = 12.00, True, False, True"),
        Q(u"Often@2,3(-1.00,-0.80) = HuanQi, {}, []"),
        Q(u"Often@1,1(0.00,-1.70) = Force-mf, {}, []"),
        Q(u"Extend@2,2(0.00,-2.50) = {{\\xF0D4}, {1.50, 0.00, \\xF00C, 2.00, 1.00}}"),
        Q(u"Brace@1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, [], 2.50"),
    };
    std::vector<QString> Doc_ = {Q(u".Voice"), Q(u"1 2 3 | 4 5 6 |"), Q(u".Attachments")};
    Doc_.insert(Doc_.end(), Lines.begin(), Lines.end());
    const TNbx4ABCBuffer B(Doc(Doc_));
    const auto &Buf = B.Section_Attachments.Buffer;
    ASSERT_EQ(Buf.size(), Lines.size());
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        EXPECT_TRUE(Buf[i].bUnderstood) << Lines[i].toStdString();
        EXPECT_EQ(Buf[i].Value.ToABCText(), Lines[i]);
        // The range now counts from the start of the whole document and not from the start of the
        // line, unlike in the tests that read a line alone.
        EXPECT_EQ(B.GetABCTextFromRange(Buf[i].ParseInfo.ABCTextRange), Lines[i]);
        EXPECT_EQ(B.LineTypeArray[3 + i], altSectionAttachments_Item);
    }
}

TEST_F(SectionAttachments, ACommaInATextIsWrittenSoThatTheTextReadsBackWhole)
{
    // A special volta typed as "1,2." with its options changed.
    TrecNbx4SectionItem_Attachments Volta;
    Volta.SetToDefaultForFangZi(afztFangZi, lscsFull, false);
    Volta.Header.HorzLocation = At(1, 0);
    Volta.FangZi.SetText(Q(u"1,2."));
    Volta.FangZi.bOcupy = true;
    // A comma outside braces is written as a backslash and its character code in five decimal
    // digits: 44 becomes \00044, so "1,2." turns into 1\000442. where the final "2." is text
    // again. A raw comma would end the value after "1" and move the flags along by one.
    EXPECT_EQ(Volta.ToABCText(), Q(u"FangZi@2,1(0.00,-2.89) = Full, 30.00, 1\\000442., True, False"));
    const auto VoltaBack = ReadWhole(Volta.ToABCText());
    // The record that was read holds the escaped form, so the text is unescaped before it is
    // compared.
    EXPECT_EQ(ABC_Text_Unescape(VoltaBack.FangZi.Text_ABC), Q(u"1,2."));
    EXPECT_TRUE(VoltaBack.FangZi.bOcupy);
    EXPECT_FALSE(VoltaBack.FangZi.bAutoAlign);

    // A part name with a comma, kept inside a braced element but escaped outside one.
    TrecNbx4SectionItem_Attachments Name;
    Name.InitializeToText(Q(u"Violin I, II"), fuPartName, -3.0f, 0.0f, 1.0f, 1.0f, {});
    Name.Header.HorzLocation = At(0, 0);
    // The element is appended to the text already stored. The value now has one comma outside
    // braces and one inside, and the two are treated differently when written.
    Name.Text.SetABCTextFromEscapedText(Name.Text.Text_ABC + Q(u"{cnn:C,D}"));
    const auto NameBack = ReadWhole(Name.ToABCText());
    EXPECT_EQ(ABC_Text_Unescape(NameBack.Text.Text_ABC), Q(u"Violin I, II{cnn:C,D}"));
    EXPECT_EQ(NameBack.Text.FontUsage, fuPartName);
    // The flag is the last of the six values; had a comma split the name, the values after it
    // would have moved.
    EXPECT_TRUE(NameBack.Text.bAutoColor);
    // A text read from a file holds no comma outside braces, so it is written back unchanged.
    EXPECT_EQ(ABC_SectionAttachments_EscapeValueCommas(Q(u"{glh:11,20.0,2.,4}a")), Q(u"{glh:11,20.0,2.,4}a"));
}

// A "{" without its "}" in a special text or a volta text is written escaped, so that the item
// reads back whole; such an item as already stored reads as it always did.
TEST_F(SectionAttachments, AnUnclosedBraceInATextIsWrittenSoThatTheValuesAfterItStay)
{
    TrecNbx4SectionItem_Attachments Text;
    Text.InitializeToText(Q(u"a{b"), fuAttachText1, 0.0f, -2.5f, 1.0f, 1.0f, {});
    Text.Header.HorzLocation = At(0, 0);
    // Turned off on purpose of the check below: if the brace swallowed the rest of the line, just
    // two values would be left and the flag would fall back to True. False after reading shows
    // that the sixth value was reached.
    Text.Text.bAutoColor = false;
    const QString Written = Text.ToABCText();
    // The brace has character code 123, hence \00123, and the b after it is text again. The
    // searched piece goes on into the next values to show that they still stand apart from the
    // text.
    EXPECT_TRUE(Written.contains(Q(u"a\\00123b, {}, [], $"))) << Written.toStdString();
    const auto TextBack = ReadWhole(Written);
    EXPECT_EQ(ABC_Text_Unescape(TextBack.Text.Text_ABC), Q(u"a{b"));
    EXPECT_FALSE(TextBack.Text.bAutoColor);
    EXPECT_EQ(TextBack.ToABCText(), Written); // a second round changes nothing

    TrecNbx4SectionItem_Attachments Volta;
    Volta.SetToDefaultForFangZi(afztFangZi, lscsFull, false);
    Volta.Header.HorzLocation = At(1, 0);
    Volta.FangZi.SetText(Q(u"{1."));
    Volta.FangZi.bOcupy = true;
    const auto VoltaBack = ReadWhole(Volta.ToABCText());
    EXPECT_EQ(ABC_Text_Unescape(VoltaBack.FangZi.Text_ABC), Q(u"{1."));
    // Both flags differ from what the neighbouring value would give, True and then False, so a
    // shift by one place would be noticed.
    EXPECT_TRUE(VoltaBack.FangZi.bOcupy);
    EXPECT_FALSE(VoltaBack.FangZi.bAutoAlign);
    // A closed group stays as it is; an unclosed one after it is still escaped.
    EXPECT_EQ(ABC_SectionAttachments_EscapeValueCommas(Q(u"{b:1,2}x{y")), Q(u"{b:1,2}x\\00123y"));

    // A line stored with a raw unclosed brace reads as before: the text runs to the line's end.
    const auto Old = Read(Q(u"Text@1,1(0.00,-2.50) = AttachText1, a{b, {}, [U], $FF000000, False"));
    // The line still counts as understood, because the font usage and the long text make up the
    // two values a Text needs.
    EXPECT_TRUE(Old.bUnderstood);
    EXPECT_EQ(Old.Value.Text.Text_ABC, Q(u"a{b, {}, [U], $FF000000, False"));
}

// ---- Bad input ------------------------------------------------------------------------------------

TEST_F(SectionAttachments, EveryLineKeepsItsSlotAndReadingChangesNoText)
{
    // Mixes readable lines with ones that fail at different stages: the frame, the header, the
    // values, and a kind that is read no further than its header.
    const std::vector<QString> Lines = {
        Q(u".Attachments"),
        Q(u"Text@1,1(0.00,-2.50) = Default, a"),
        Q(u"Text@1,1(0.00,-2.50) Default, b"), // no "="
        Q(u"Arc@2,1( 0.00,-1.60) = Full, 0, 10"), // the offset does not read
        Q(u"Dynamic@1,2(0.50,-2.50) = long, True"), // the values do not read
        Q(u"Branch@1,1(0.00,-2.70) = True, {1 2 3}, {}, x, y"), // a temporary voice
        Q(u"Text@1,2(0.00,-2.50) = Default, c"),
    };
    const QString T = Doc(Lines);
    const TNbx4ABCBuffer B(T);
    EXPECT_EQ(B.GetABCText(), T);
    const auto &Buf = B.Section_Attachments.Buffer;
    ASSERT_EQ(Buf.size(), 6u);
    const bool Whole[] = {true, false, false, false, false, true};
    for (std::size_t i = 0; i < Buf.size(); ++i) {
        EXPECT_EQ(Buf[i].bUnderstood, Whole[i]) << i;
        EXPECT_EQ(Buf[i].LineIndex, int32_t(i) + 1);
        EXPECT_EQ(B.GetABCTextFromRange(Buf[i].ParseInfo.ABCTextRange), Lines[i + 1]);
    }
    EXPECT_EQ(Buf[5].Value.Text.Text_ABC, Q(u"c"));

    // The line without "=": an invalid parse info and the Text defaults.
    EXPECT_FALSE(Buf[1].ParseInfo.IsValid());
    EXPECT_TRUE(Buf[1].Value.IsText());
    // The header that failed keeps the kind read; its location did read, its offset is the default.
    EXPECT_TRUE(Buf[2].ParseInfo.IsValid());
    EXPECT_TRUE(Buf[2].Value.IsArc());
    EXPECT_EQ(Buf[2].Value.Header.HorzLocation, At(1, 0));
    // The offset is -2.5, the one a Text header starts with, and not the -1.6 that is the default
    // for an Arc. Recording the kind does not bring in that kind's default offset.
    EXPECT_FLOAT_EQ(Buf[2].Value.Header.OffsetCoef.Y, -2.5f);
    // Header read, values not: kind, location and offset kept, the value record at its defaults.
    EXPECT_TRUE(Buf[3].Value.IsAttachDynamic());
    EXPECT_FLOAT_EQ(Buf[3].Value.Header.OffsetCoef.X, 0.5f);
    // "long" is not a number, so the length equals that of a freshly made record.
    EXPECT_FLOAT_EQ(Buf[3].Value.ADynamic.Length, TrecNbx4SymbolAttachDynamic().Length);
    // The temporary voice: its header is read and its kind recorded, no more.
    EXPECT_TRUE(Buf[4].Value.IsBranch());
    EXPECT_EQ(Buf[4].Value.Header.HorzLocation, At(0, 0));
    EXPECT_FALSE(Buf[4].ParseInfo.TokenItems.empty());
    for (int32_t Line : {2, 3, 4, 5}) EXPECT_EQ(B.LineTypeArray[Line], altSectionAttachments_Continue);
    EXPECT_EQ(B.LineTypeArray[6], altSectionAttachments_Item);
    // The whole range runs to the last line's end.
    EXPECT_EQ(B.GetSectionABCTextRange(astAttachments).GetEndIndex(), int32_t(T.size()) - 2);
}

TEST_F(SectionAttachments, AValidLineAfterAnUnreadableOneKeepsItsIndex)
{
    const TNbx4ABCBuffer B(Doc({Q(u".Attachments"), Q(u"Often@1,1(0.00,-1.70) = Force-p, {}, []"), Q(u"garbage"),
        Q(u"Often@1,2(0.00,-1.70) = Force-f, {}, []")}));
    const auto &Buf = B.Section_Attachments.Buffer;
    ASSERT_EQ(Buf.size(), 3u);
    EXPECT_EQ(Buf[0].Value.Often.ItemType, agitoForce_p);
    EXPECT_FALSE(Buf[1].bUnderstood);
    EXPECT_TRUE(Buf[2].bUnderstood);
    // The item is at index 2 and not 1: the line that failed still takes up index 1.
    EXPECT_EQ(Buf[2].Value.Often.ItemType, agitoForce_f);
}

// ---- Records --------------------------------------------------------------------------------------

TEST_F(SectionAttachments, DefaultHeadersAndRecords)
{
    struct Case
    {
        TNbx4SectionAttachmentsItemType Kind;
        float X, Y;
    };
    // Pairs each kind with its default offset. Often is missing here because its setup takes an
    // item type; it is checked after the loop.
    const Case Cases[] = {{satitText, 0.0f, -2.5f}, {satitFangZi, 0.0f, -2.89f}, {satitArc, 0.0f, -1.6f},
        {satitDynamic, 0.5f, -2.5f}, {satitExtend, 0.0f, -2.5f}, {satitBranch, 0.0f, -2.7f},
        {satitBrace, -1.5f, -0.5f}};
    for (const Case &C : Cases) {
        TrecNbx4SectionItem_Attachments_Header H;
        H.SetToDefaultFor(C.Kind);
        EXPECT_EQ(H.aType, C.Kind);
        // A default header has no usable location, so the caller has to set one.
        EXPECT_FALSE(H.HorzLocation.IsValid());
        EXPECT_FLOAT_EQ(H.OffsetCoef.X, C.X);
        EXPECT_FLOAT_EQ(H.OffsetCoef.Y, C.Y);
    }
    TrecNbx4SectionItem_Attachments Often;
    Often.SetToDefaultForOften(agitoHuanQi);
    EXPECT_TRUE(Often.IsOften());
    EXPECT_FLOAT_EQ(Often.Header.OffsetCoef.X, -1.0f);
    EXPECT_FLOAT_EQ(Often.Header.OffsetCoef.Y, -0.8f);

    TrecNbx4SectionItem_Attachments Text;
    Text.InitializeToText(Q(u"a b"), fuAttachText3, 1.0f, -2.0f, 1.2f, 1.1f, {});
    // Without a valid location the @ part is left out. Such a line can be written but not read
    // back, as the header cases above show, so the location must be set before the text is stored.
    EXPECT_EQ(Text.ToABCText(), Q(u"Text(1.00,-2.00) = AttachText3, a b, {1.20, 1.10}, [], $FF000000, True"));
    TrecNbx4SectionItem_Attachments Glyph;
    Glyph.InitializeToExtend(char32_t(0xF00C), 0.0f, -2.5f, 1.0f, 1.0f, {});
    // With its remaining values at their defaults, an Extend is written as the glyph list alone.
    EXPECT_EQ(Glyph.ToABCText(), Q(u"Extend(0.00,-2.50) = {{\\xF00C}}"));

    TrecNbx4FormInfo_EditAttachments Form;
    // The three fields are first set to values other than the ones expected after the reset, so
    // that a field the call left alone would be noticed.
    Form.EditType = setChange;
    Form.AttachTo = 4;
    Form.bWithinSymbolEdit = true;
    Form.SetToDefaultForAddArc(lscsFull, true);
    EXPECT_EQ(Form.EditType, setAdd);
    EXPECT_EQ(Form.AttachTo, -1);
    EXPECT_FALSE(Form.bWithinSymbolEdit);
    EXPECT_TRUE(Form.Value.IsArc());
    EXPECT_TRUE(Form.Value.Arc.bAutoAlign);
    EXPECT_FALSE(Form.IsNormalTextOnly());
    Form.SetToDefaultForAddText();
    Form.Value.Text.SetABCTextFromEscapedText(Q(u"Allegro"));
    EXPECT_TRUE(Form.IsNormalTextOnly());
    Form.Value.Text.SetABCTextFromEscapedText(Q(u"{cnn:C}"));
    // A braced element is enough to make the text more than normal text, and the arc above fails
    // the same question because of its kind.
    EXPECT_FALSE(Form.IsNormalTextOnly());
}

TEST_F(SectionAttachments, AnItemRecordIsAddedAsItsLine)
{
    TrecNbx4SectionItem_Attachments Item;
    Item.SetToDefaultForDynamic();
    Item.Header.HorzLocation = At(0, 1);
    // This document has no .Attachments section, so adding the item also has to create one.
    const TNbx4ABCBuffer Missing(Doc({Q(u".Voice"), Q(u"1 2")}));
    QString Text = Missing.GetABCText();
    ABC_Text_ApplyReplaceItem(Text, Missing.SectionAttachments_AddItem(Item));
    // The new section is set off by a blank line, and the location At(0, 1) appears as @1,2.
    EXPECT_EQ(Text, Doc({Q(u".Voice"), Q(u"1 2"), Q(u""), Q(u".Attachments"),
                        Q(u"Dynamic@1,2(0.50,-2.50) = 15.00, False, False, False")}));
    const TNbx4ABCBuffer After(Text);
    ASSERT_EQ(After.Section_Attachments.GetCount(), 1);
    EXPECT_TRUE(After.Section_Attachments.Buffer[0].bUnderstood);
}

} // namespace

} // namespace SectionAttachmentsTest_cpp
