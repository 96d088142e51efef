// The temporary voice's record: its value line in the attachments section written and read (the
// reader's edge cases, round trips with Chinese lyrics and quoted texts), the cut at 1000
// characters, and the check that keeps a melody from being written that cannot be read back.

#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.Basic.Globals.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace AttachBranchTest_cpp {

namespace {

// Stops right after the equals sign, so a list of values can be appended directly. Its spelling
// has to match what the item writer gives, because the whole-document round trip compares this
// header plus the values with the written line character for character.
const QString cHeader = QStringLiteral("Branch@1,1(0.00,-2.70) = ");

// Based on the globals fixture because the expected colour is taken from the application options.
// The two helpers are static and keep nothing between calls.
class AttachBranch : public Nbx4GlobalsTest
{
protected:
    // The values of one Branch line read alone.
    static TrecNbx4SectiontItemWithParseInfo_Attachments Read(const QString &AValues)
    {
        const QString Line = cHeader + AValues;
        TrecNbx4SectiontItemWithParseInfo_Attachments Info;
        // Info and Last are new on every call, so one row of a table cannot influence the next.
        int32_t Last = -1;
        ABC_SectionAttachments_ParseItem(Line, TRkRange::Create(0, int32_t(Line.size())), Info, Last);
        return Info;
    }
    static QString Foreground()
    {
        // Taken from the options rather than spelled out, so the expected text follows whatever
        // foreground colour is in force.
        return ABC_DataToText_Color(Nbx4Globals().AppOptions.Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    }
};

} // namespace

// ---- Writing ------------------------------------------------------------------------------------------

TEST_F(AttachBranch, TheDefaultRecordWritesItsThirteenValues)
{
    TrecNbx4SymbolAttachBranch R;
    R.SetABCText_Voice(u"1 2 3"_qs);
    // The order of the values is part of the format: alignment flag, numerator, denominator, beat
    // position, melody, lyrics, transform, occupied sides, forcing flag, sub-style, font usage,
    // colour, automatic colour. Empty lyrics and a default transform still write their braces,
    // which keeps the later values in place.
    EXPECT_EQ(R.ToABCText(), u"False, 4, 4, 0, {1 2 3}, {}, {}, [UD], False, SubStyleNormal, Lyric, "_qs + Foreground()
            + u", True"_qs);

    TrecNbx4SectionItem_Attachments Item;
    // An item set up this way has no place yet, so its header goes straight to the offsets,
    // without the "@1,1" seen in cHeader.
    Item.SetToDefaultForBranch();
    Item.Branch.SetABCText_Voice(u"5"_qs);
    EXPECT_TRUE(Item.ToABCText().startsWith(u"Branch(0.00,-2.70) = False, 4, 4, 0, {5}, {}"_qs));

    // Initialize: the texts, the forced sub-style and the scale.
    R.Initialize(u"1"_qs, u"啊"_qs, nssZip, 0.8f);
    // Initialize takes no separate flag: handing it a sub-style must also switch the forcing on,
    // or the written line would say False beside SubStyleZip.
    EXPECT_TRUE(R.bForceUseSubStyle);
    EXPECT_EQ(R.SubStyleToForceUse, nssZip);
    EXPECT_FLOAT_EQ(R.Transform.Sx, 0.8f);
    EXPECT_TRUE(R.ToABCText().contains(u"{1}, {啊}, {0.80, 0.80}, [UD], True, SubStyleZip"_qs));
}

// ---- Reading ------------------------------------------------------------------------------------------

TEST_F(AttachBranch, TheReaderTakesOrRejectsALineAsItsValuesSay)
{
    using TCheck = std::function<void(const TrecNbx4SymbolAttachBranch &)>;
    // Checks the eight optional values of a line that ends after its melody. Sides and colour are
    // compared with a fresh record instead of literals, so this holds if those defaults change.
    const TCheck Defaults = [](const TrecNbx4SymbolAttachBranch &R) {
        const TrecNbx4SymbolAttachBranch D;
        EXPECT_EQ(R.ABCText_Lyrics, QString());
        EXPECT_TRUE(R.Transform.IsDefault());
        EXPECT_EQ(R.Ocupy, D.Ocupy);
        EXPECT_FALSE(R.bForceUseSubStyle);
        EXPECT_EQ(R.SubStyleToForceUse, nssNormal);
        EXPECT_EQ(R.FontUsageForLyric, fuLyric);
        EXPECT_EQ(R.Color, D.Color);
        EXPECT_TRUE(R.bAutoColor);
    };
    const struct
    {
        const char16_t *Values;
        bool bAccepted;
        // Null for rejected lines, which have no values to look at; the loop tests it before
        // calling.
        TCheck Check;
    } Cases[] = {
        // The first five values are required, the melody not empty.
        {u"True, 4, 4, 0, {}", false, nullptr},
        {u"True, 4, 4, 0", false, nullptr},
        {u"True, 4, 4, {1 2}", false, nullptr},
        {u"True, 3, 8, 2, {1 2}", true,
            [&](const TrecNbx4SymbolAttachBranch &R) {
                EXPECT_TRUE(R.bAutoAlign);
                EXPECT_EQ(R.InitMeter.FenZi, 3);
                EXPECT_EQ(R.InitMeter.FenMu, 8);
                EXPECT_EQ(R.InitBeatPos_8thCount, 2);
                // The outer braces delimit the value and are not part of the melody.
                EXPECT_EQ(R.GetABCText_Voice(), u"1 2"_qs);
                Defaults(R);
            }},
        // Ranges: numerator 0..99, denominator 0..9, beat position 0..20.
        {u"False, 100, 4, 0, {1}", false, nullptr},
        {u"False, 4, 4, 21, {1}", false, nullptr},
        {u"False, 4, 10, 0, {1}", false, nullptr},
        {u"False, -1, 4, 0, {1}", false, nullptr},
        {u"False, 4, 4, 1.5, {1}", false, nullptr},
        {u"False, 99, 9, 20, {1}", true,
            [](const TrecNbx4SymbolAttachBranch &R) {
                // The upper limits are inclusive: 99, 9 and 20 pass together here, while 100, 10
                // and 21 in the rows above each reject a line on their own.
                EXPECT_EQ(R.InitMeter.FenZi, 99);
                EXPECT_EQ(R.InitBeatPos_8thCount, 20);
            }},
        {u"false, 0, 0, 0, {1}", true, [](const TrecNbx4SymbolAttachBranch &R) { EXPECT_EQ(R.InitMeter.FenMu, 0); }},
        // The flag reads as the Boolean reader does; a word it does not know rejects.
        {u"1, 4, 4, 0, {1}", true, [](const TrecNbx4SymbolAttachBranch &R) { EXPECT_TRUE(R.bAutoAlign); }},
        {u"yes, 4, 4, 0, {1}", false, nullptr},
        // The melody is what lies between its brace and the partner brace, nested groups and commas
        // included; it must be braced.
        {u"False, 4, 4, 0, {1{DunYin,zhongyin}2 \"a,b\"}", true,
            [](const TrecNbx4SymbolAttachBranch &R) {
                // The brace after "zhongyin" closes only the inner group, and neither the comma
                // there nor the one between the quotes ends the value. The quotes stay in the
                // melody.
                EXPECT_EQ(R.GetABCText_Voice(), u"1{DunYin,zhongyin}2 \"a,b\""_qs);
            }},
        {u"False, 4, 4, 0, 1 2", false, nullptr},
        // Optional values that do not read keep their defaults and the line is read.
        {u"False, 4, 4, 0, {1}, {我}, (2), [X], maybe, SubStyleBogus, NoFont, red, perhaps", true,
            [&](const TrecNbx4SymbolAttachBranch &R) {
                // The lyrics read and the seven values after them do not. A bad optional value
                // costs only itself, whereas one among the first five rejects the whole line.
                EXPECT_EQ(R.ABCText_Lyrics, u"我"_qs);
                EXPECT_TRUE(R.Transform.IsDefault());
                EXPECT_FALSE(R.bForceUseSubStyle);
                EXPECT_EQ(R.SubStyleToForceUse, nssNormal);
                EXPECT_EQ(R.FontUsageForLyric, fuLyric);
                EXPECT_TRUE(R.bAutoColor);
            }},
        // Optional values in any letter case; the longest font usage wins.
        {u"False, 4, 4, 0, {1}, {}, {1.50, 1.50}, [L], TRUE, subStyleItalicZip, lyricprefix, $FF00FF00, false", true,
            [](const TrecNbx4SymbolAttachBranch &R) {
                EXPECT_FLOAT_EQ(R.Transform.Sy, 1.5f);
                EXPECT_TRUE(R.Ocupy.Include(atotLeft));
                // The sides given replace the default [UD] rather than add to it, so Up must be
                // gone.
                EXPECT_FALSE(R.Ocupy.Include(atotUp));
                EXPECT_TRUE(R.bForceUseSubStyle);
                EXPECT_EQ(R.SubStyleToForceUse, nssItalicZip);
                // "Lyric" is also a font usage and a prefix of this word; stopping at the shorter
                // match would give fuLyric.
                EXPECT_EQ(R.FontUsageForLyric, fuLyricPrefix);
                EXPECT_EQ(R.Color, 0xFF00FF00u);
                EXPECT_FALSE(R.bAutoColor);
            }},
    };
    for (const auto &C : Cases) {
        const QString Values = Q(C.Values);
        const auto Info = Read(Values);
        EXPECT_EQ(Info.bUnderstood, C.bAccepted) << Values.toStdString();
        // Holds for rejected lines too: the item keeps its kind even when its values are refused.
        EXPECT_TRUE(Info.Value.IsBranch()) << Values.toStdString();
        // Testing bUnderstood again means a line wrongly refused is reported once, not followed by
        // a string of failures against a default record.
        if (C.bAccepted && C.Check && Info.bUnderstood) C.Check(Info.Value.Branch);
        if (C.bAccepted) {
            EXPECT_FALSE(ABC_SymbolCommon_GetTokenRange(Info.ParseInfo.TokenItems, ttAttachBranchVoice).IsInvalidOrEmpty());
        } else {
            // A rejected line leaves the record at its defaults.
            EXPECT_TRUE(Info.Value.Branch.GetABCText_Voice().isEmpty()) << Values.toStdString();
        }
    }
}

TEST_F(AttachBranch, TextsAreCutAtAThousandCharactersAndTheCutIsRecorded)
{
    // 200 characters over the limit, so both texts below must lose their tail.
    const QString Long(1200, u'1');
    // Both texts are too long in the same line: the melody's closing brace lies beyond the cut,
    // and the reader must still find it to reach the lyrics.
    const auto Info = Read(u"False, 4, 4, 0, {"_qs + Long + u"}, {"_qs + Long + u"}"_qs);
    ASSERT_TRUE(Info.bUnderstood);
    EXPECT_EQ(Info.Value.Branch.GetABCText_Voice(), QString(1000, u'1'));
    EXPECT_TRUE(Info.Value.Branch.bABCText_Voice_Cut);
    EXPECT_EQ(Info.Value.Branch.ABCText_Lyrics.size(), 1000);
    EXPECT_TRUE(Info.Value.Branch.bABCText_Lyrics_Cut);

    // Exactly 1000 characters is the longest text kept whole, so the cut flag must stay off.
    TrecNbx4SymbolAttachBranch R;
    R.SetABCText_Voice(QString(1000, u'2'));
    EXPECT_FALSE(R.bABCText_Voice_Cut);
    EXPECT_EQ(R.GetABCText_Voice().size(), 1000);
}

// ---- Round trips -----------------------------------------------------------------------------------------

TEST_F(AttachBranch, WrittenRecordsReadBackUnchanged)
{
    // The texts go in through the setters, as in normal use, and AChange then alters the other
    // fields. AChange is generic so that None and the generic lambdas below both fit.
    const auto Make = [](const char16_t *AVoice, const char16_t *ALyrics, auto AChange) {
        TrecNbx4SymbolAttachBranch R;
        R.SetABCText_Voice(Q(AVoice));
        R.SetABCText_Lyrics(Q(ALyrics));
        AChange(R);
        return R;
    };
    const auto None = [](TrecNbx4SymbolAttachBranch &) {};
    const std::vector<TrecNbx4SymbolAttachBranch> Records = [&] {
        std::vector<TrecNbx4SymbolAttachBranch> V;
        V.push_back(Make(u"1 2 3", u"", None));
        // The doubled backslash puts a backslash and the letter n into the lyrics, not a line
        // break, so the record still fits on one line.
        V.push_back(Make(u"(1 2) {(3}3_ 4_ 5_) [135] | 6-", u"W1:我 爱 北 京\\nW2:天 安 门 前", [](auto &R) {
            R.bAutoAlign = true;
            R.InitMeter.Initialize(3, 4);
            R.InitBeatPos_8thCount = 3;
        }));
        // Moves the optional values away from their defaults. The empty set of sides matters most:
        // it must come back empty and not turn into the default [UD].
        V.push_back(Make(u"1 \"转,{1=D}\" 2", u"{春}天 在 哪 里", [](auto &R) {
            R.Transform.Initialize(true, false, rtNone, 0.0f, 0.75f, 0.75f);
            R.Ocupy = TNbx4AttachmentsOcupyTypes();
            R.bForceUseSubStyle = true;
            R.SubStyleToForceUse = nssItalicGrace;
            R.FontUsageForLyric = fuLyricExtra2;
            R.Color = 0x80123456u;
            R.bAutoColor = false;
        }));
        // Numerator, denominator and beat position at their upper limits, with a braced group
        // inside the melody.
        V.push_back(Make(u"5{C:1.500} 6", u"啊\\s啊", [](auto &R) {
            R.InitMeter.Initialize(99, 9);
            R.InitBeatPos_8thCount = 20;
        }));
        return V;
    }();
    for (const TrecNbx4SymbolAttachBranch &R : Records) {
        const QString Text = R.ToABCText();
        const auto Info = Read(Text);
        // Stops here on a refused line, since the comparisons below would only look at a default
        // record.
        ASSERT_TRUE(Info.bUnderstood) << Text.toStdString();
        const TrecNbx4SymbolAttachBranch &B = Info.Value.Branch;
        // Equal text alone is not enough: a field the writer left out would be missing from both
        // texts. The fields are therefore compared directly as well.
        EXPECT_EQ(B.ToABCText(), Text);
        EXPECT_EQ(B.GetABCText_Voice(), R.GetABCText_Voice());
        EXPECT_EQ(B.ABCText_Lyrics, R.ABCText_Lyrics);
        EXPECT_EQ(B.bAutoAlign, R.bAutoAlign);
        EXPECT_EQ(B.Color, R.Color);
        EXPECT_EQ(B.SubStyleToForceUse, R.SubStyleToForceUse);
        EXPECT_EQ(B.Ocupy, R.Ocupy);
    }

    // Through a whole document: the section reads the line and writes it back character for character.
    const QString Line = cHeader + Records[1].ToABCText();
    const QString Doc = u".Voice\r1 2 3 4 |\r.Attachments\r"_qs + Line + u"\r"_qs;
    const TNbx4ABCBuffer Buffer(Doc);
    ASSERT_EQ(Buffer.Section_Attachments.Buffer.size(), 1u);
    const auto &Entry = Buffer.Section_Attachments.Buffer[0];
    ASSERT_TRUE(Entry.bUnderstood);
    EXPECT_EQ(Entry.Value.ToABCText(), Line);
    // The recorded range covers the line without its closing carriage return.
    EXPECT_EQ(Buffer.GetABCTextFromRange(Entry.ParseInfo.ABCTextRange), Line);
}

// ---- Texts that could not be read back --------------------------------------------------------------------

TEST_F(AttachBranch, OnlyMelodiesThatReadBackAndHoldASymbolAreAccepted)
{
    const struct
    {
        const char16_t *Text;
        // Whether the text survives being put between braces in a value line and read again.
        bool bReadsBack;
        // Stricter than bReadsBack: the text must also hold a symbol. Empty text, blanks and "%%"
        // read back but are no melody.
        bool bMelody;
    } Cases[] = {
        {u"1 2 3", true, true},
        {u"1", true, true},
        {u"", true, false},
        {u"   ", true, false},
        {u"$ 1", true, true}, // a Return and a note read (the one-line score stops at the Return)
        {u"%%", true, false},
        {u"\"text\"", true, true},
        {u"1 \"a{b\" 2", false, false}, // a brace unpaired inside a quoted text
        {u"1 \"a}b\" 2", false, false},
        {u"1 \"{a}\" 2", true, true}, // paired inside the quotes: fine
        {u"1 2}", false, false},
        {u"1 // 2", false, false}, // would start a comment in the value line
        {u"1 /* 2 */", false, false},
        {u"1\r2", false, false},
    };
    for (const auto &C : Cases) {
        const QString T = Q(C.Text);
        EXPECT_EQ(AttachBranch_CheckABCTextReadsBack(T), C.bReadsBack) << T.toStdString();
        EXPECT_EQ(AttachBranch_CheckVoiceABCText(T), C.bMelody) << T.toStdString();
    }
    // The lyrics pass the same test.
    EXPECT_TRUE(AttachBranch_CheckABCTextReadsBack(u"W1:我 爱\\nW2:你 好"_qs));
    EXPECT_FALSE(AttachBranch_CheckABCTextReadsBack(u"我 {爱"_qs));

    // Why: such a melody written into the value line does not come back as written.
    TrecNbx4SymbolAttachBranch R;
    // Braces are paired even inside quotes, so the one in "a{b" takes the brace meant to close the
    // melody.
    R.SetABCText_Voice(u"1 \"a{b\" 2"_qs);
    const auto Info = Read(R.ToABCText());
    // Either outcome will do, a refused line or a different melody; only an accepted, identical
    // melody would make the check needless.
    EXPECT_FALSE(Info.bUnderstood && Info.Value.Branch.GetABCText_Voice() == R.GetABCText_Voice());
}

TEST_F(AttachBranch, ARejectedLineKeepsItsSlotAndItsText)
{
    // Refused for its numerator alone, 100 being one above the limit.
    const QString Bad = cHeader + u"False, 100, 4, 0, {1 2}"_qs;
    const QString Good = cHeader + u"True, 4, 4, 0, {3 4}"_qs;
    const QString Doc = u".Voice\r1 2 3 4 |\r.Attachments\r"_qs + Bad + u"\r"_qs + Good + u"\r"_qs;
    const TNbx4ABCBuffer Buffer(Doc);
    EXPECT_EQ(Buffer.GetABCText(), Doc);
    const auto &Items = Buffer.Section_Attachments.Buffer;
    // The refused line still takes a place, so the good line after it stays at index 1 and items
    // keep matching their lines.
    ASSERT_EQ(Items.size(), 2u);
    EXPECT_FALSE(Items[0].bUnderstood);
    EXPECT_TRUE(Items[0].Value.IsBranch());
    EXPECT_EQ(Buffer.GetABCTextFromRange(Items[0].ParseInfo.ABCTextRange), Bad);
    EXPECT_TRUE(Items[1].bUnderstood);
    EXPECT_EQ(Items[1].Value.Branch.GetABCText_Voice(), u"3 4"_qs);
}

// ---- The built data's owner --------------------------------------------------------------------------------

TEST_F(AttachBranch, AlignmentDataHoldsAtMostThreeHundredSymbols)
{
    TrecNbx4AttachBranchAutoAlignInfo Info;
    std::vector<TrecNbx4SymbolControlOptions_AWCoef> Items(350);
    // Each coefficient equals its index, which shows below which symbols were kept: the last one
    // being 299 means the first 300 stayed, where keeping the final 300 would give 349.
    for (std::size_t i = 0; i < Items.size(); ++i) Items[i].AWCoef = float(i);
    Info.Assign(Items);
    EXPECT_EQ(Info.SymbolCount, 300);
    EXPECT_EQ(Info.Symbols.size(), 300u);
    EXPECT_FLOAT_EQ(Info.Symbols[299].AWCoef, 299.0f);
    Info.Clear();
    EXPECT_TRUE(Info.IsEmpty());
}

} // namespace AttachBranchTest_cpp
