/*
 * Checks the readers and writers shared by the score's symbols: token lists, horizontal locations,
 * lyric verse prefixes, control options, points, rotations, transforms and single values. A reader
 * takes a text and a range, fills a record, and reports in Last the index of the last character it
 * used. Many tests write a record, read the text back and compare, so the two sides must change
 * together. Numbers of bars, notes, verses and rows count from one in the text and from zero in
 * the records. Some defaults come from the shared document options, which must be set before a
 * record is reset to its defaults.
 */
#include "Nbx4.ABC.DataToText.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace SymbolCommonTest_cpp {

namespace {

class SymbolCommonTest : public Nbx4GlobalsTest
{
};

// ---- Header and tokens ----

struct TTestParseInfo : TrecNbx4ABCParseInfo_SymbolHeader
{
    // Lives exactly as long as the record that holds it, so a weak pointer to it tells whether the
    // derived part was destroyed.
    std::shared_ptr<int> Payload = std::make_shared<int>(1);
};

TEST_F(SymbolCommonTest, HeaderOwnsDerivedRecordsAndFindsTokens)
{
    // Declared outside the inner block so that it can still be asked after the owner is gone.
    std::weak_ptr<int> Payload;
    {
        auto Info = std::make_unique<TTestParseInfo>();
        Payload = Info->Payload;
        // Ownership passes to a pointer of the base type, so the record is deleted through its
        // header. Without a virtual destructor there, that deletion would be undefined.
        std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> Owner = std::move(Info);
        EXPECT_FALSE(Owner->IsValid());
    }
    EXPECT_TRUE(Payload.expired()); // freed whole through its header

    TrecNbx4ABCParseInfo_SymbolHeader H;
    H.InitializeToLyrics(TRkRange::Create(3, 4));
    EXPECT_TRUE(H.IsValid());
    EXPECT_EQ(H.aType, pitLocationPrefix);
    // This number goes in before the batch, which holds another one at 9. The lookup below must
    // return the earlier entry, 1 with length 2.
    ABC_SymbolCommon_AddTokenItem(H.TokenItems, ttNumber, TRkRange::Create(1, 2));
    ABC_SymbolCommon_AddTokenItems(H.TokenItems,
        {TrecNbx4ABCTokenInfoItem::Create(ttBool, TRkRange::Create(5, 1)),
            TrecNbx4ABCTokenInfoItem::Create(ttNumber, TRkRange::Create(9, 3))});
    EXPECT_EQ(ABC_SymbolCommon_GetTokenRange(H.TokenItems, ttNumber), TRkRange::Create(1, 2));
    EXPECT_EQ(ABC_SymbolCommon_GetTokenRange(H.TokenItems, ttBool), TRkRange::Create(5, 1));
    // A type that is not in the list gives an invalid range, so callers test the range instead of
    // a separate result.
    EXPECT_FALSE(ABC_SymbolCommon_GetTokenRange(H.TokenItems, ttRotate).IsValid());
    TrecNbx4ABCTokenInfoItem Item;
    EXPECT_FALSE(ABC_SymbolCommon_FindTokenItem(H.TokenItems, ttString, Item));
    // Invalidating drops the tokens and the text range together with the type, so nothing of the
    // earlier reading is left behind.
    H.SetToInvalid();
    EXPECT_FALSE(H.IsValid());
    EXPECT_TRUE(H.TokenItems.empty());
    EXPECT_FALSE(H.ABCTextRange.IsValid());
}

// ---- Horizontal location ----

TEST_F(SymbolCommonTest, HorzLocationReading)
{
    // One text with its expected result. The location is compared on failure too, where it must
    // equal an invalid one, and last must be -1.
    struct Case
    {
        const char *text;
        bool ok;
        TrecNbx4HorzLocation expected;
        int last;
    };
    TrecNbx4HorzLocation Barline, Measure, BarNote, Basic, Rel, Rel2;
    // Records count from zero: barline 2 is written @3R, measure position 1.5 is @2.5, and bar 1
    // with note 11 is @2,12.
    Barline.InitializeToAbsLocate_Barline(2, false);
    Measure.InitializeToAbsLocate_MeasurePos(1.5f);
    BarNote.InitializeToAbsLocate_BarlineAndNote(1, 11);
    Basic.InitializeToAbsLocate_BasicIndex(6);
    // In the relative form only the number of bars and slashes matters, not their order: |/|/ and
    // /||/ both give two bars and two notes.
    Rel.InitializeToRelLocate_BarlineAndNote(2, 2);
    Rel2.InitializeToSkipNoteCount(3);
    // A copy with only the side changed, for the rows that end in L or l.
    TrecNbx4HorzLocation Left = Barline;
    Left.AbsLocate_Barline_bLeft = true;
    TrecNbx4HorzLocation None;
    None.SetToInvalid();
    const Case cases[] = {
        {"@3R", true, Barline, 2},
        {"@3r:", true, Barline, 2},
        {"@3L", true, Left, 2},
        {"@3l", true, Left, 2},
        {"@2.5", true, Measure, 3},
        {"@2,12:", true, BarNote, 4},
        {"@@7 x", true, Basic, 2},
        {"|/|/", true, Rel, 3},
        {"/||/", true, Rel, 3},
        {"///:", true, Rel2, 2},
        {"@3", false, None, -1},
        {"@2,0", false, None, -1},
        {"@0L", false, None, -1},
        {"@@0", false, None, -1},
        {"@3x", false, None, -1},
        {"@-2L", false, None, -1},
        {"W@1,1", false, None, -1},
        {"@", false, None, -1},
        {"@2,", false, None, -1},
    };
    for (const Case &c : cases) {
        const QString Text = QString::fromLatin1(c.text);
        TrecNbx4HorzLocation L;
        // Starts at a value no row expects, so the check on Last fails if the reader leaves it
        // untouched.
        int32_t Last = 99;
        EXPECT_EQ(ABC_SymbolCommon_ParseHorzLocation(Text, Whole(Text), L, Last), c.ok) << c.text;
        // A closing colon is not part of the location: @3r: ends at index 2, on the r.
        EXPECT_EQ(Last, c.last) << c.text;
        EXPECT_TRUE(L == c.expected) << c.text;
    }
    // The character after the number must lie inside the range.
    const QString Text = QStringLiteral("@3R");
    TrecNbx4HorzLocation L;
    int32_t Last = 0;
    // The range holds only "@3". The R at index 2 exists in the string, but the reader may not
    // look past the range to find it.
    EXPECT_FALSE(ABC_SymbolCommon_ParseHorzLocation(Text, TRkRange::Create(0, 2), L, Last));
}

TEST_F(SymbolCommonTest, HorzLocationWritersRoundTrip)
{
    // Seven locations with the text each must be written as. A measure position gets two decimals,
    // and a relative location puts its bars before its slashes whatever order was read.
    std::vector<std::pair<TrecNbx4HorzLocation, QString>> cases(7);
    cases[0].first.InitializeToAbsLocate_Barline(2, false), cases[0].second = "@3R";
    cases[1].first.InitializeToAbsLocate_Barline(0, true), cases[1].second = "@1L";
    cases[2].first.InitializeToAbsLocate_MeasurePos(1.5f), cases[2].second = "@2.50";
    cases[3].first.InitializeToAbsLocate_BarlineAndNote(4, 2), cases[3].second = "@5,3";
    cases[4].first.InitializeToAbsLocate_BasicIndex(41), cases[4].second = "@@42";
    cases[5].first.InitializeToRelLocate_BarlineAndNote(2, 3), cases[5].second = "||///";
    cases[6].first.SetToDefault(), cases[6].second = "@1,1";
    for (const auto &[Location, Expected] : cases) {
        const QString Text = Location.ToABCText();
        EXPECT_EQ(Text, Expected);
        TrecNbx4HorzLocation Read;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolCommon_ParseHorzLocation(Text, Whole(Text), Read, Last)) << Text.toStdString();
        // The reader must use up the whole written text, so the writer may add nothing that the
        // reader leaves over.
        EXPECT_EQ(Last, Text.size() - 1);
        EXPECT_TRUE(Read == Location) << Text.toStdString();
    }
    TrecNbx4HorzLocation L;
    L.SetToInvalid();
    EXPECT_FALSE(L.IsValid());
    // An invalid location writes nothing, and an empty text does not tell the caller which form
    // was meant.
    EXPECT_EQ(L.ToABCText(), "");
}

TEST_F(SymbolCommonTest, HorzLocationHelpers)
{
    TrecNbx4HorzLocation L;
    // A plain note index becomes a location in the first bar: index 4 is written @1,5.
    L.InitializeToNoteIndex(4);
    EXPECT_TRUE(L.IsAbsLocate_BarlineAndNote());
    EXPECT_EQ(L.ToABCText(), "@1,5");
    // Starts true so that the call has to clear it for an absolute location, which comes back
    // unchanged.
    bool bIsRel = true;
    EXPECT_TRUE(L.AdjustForRelBarlineNote(3, bIsRel) == L);
    EXPECT_FALSE(bIsRel);
    L.InitializeToSkipNoteCount(2);
    // For a relative location the three notes are added to the two already there. The sum is in
    // the returned copy, and L keeps its 2.
    const TrecNbx4HorzLocation Moved = L.AdjustForRelBarlineNote(3, bIsRel);
    EXPECT_TRUE(bIsRel);
    EXPECT_EQ(Moved.RelLocate_BarlineAndNote_NotesCount, 5);
    EXPECT_EQ(L.RelLocate_BarlineAndNote_NotesCount, 2);
}

// ---- Lyric verse prefix ----

TEST_F(SymbolCommonTest, VersePrefixReading)
{
    // The expected verse counts from zero and is followed by the number of verses, so W3-2: means
    // verse 2 and a count of 2, not a span from 3 to 2.
    struct Case
    {
        const char *text;
        bool ok;
        int verse, count;
        int last;
    };
    // The closing colon is required, and zero is refused as a verse or a count. A count of 10 is
    // refused as well, while the writer test below reads 9. W1(True): fails but W2(True)@@3:
    // reads, as a location follows the brackets.
    const Case cases[] = {
        {"W:", true, 0, 1, 1},
        {"w:abc", true, 0, 1, 1},
        {"W3-2:", true, 2, 2, 4},
        {"W2-10:", false, 0, 0, -1},
        {"W2:", true, 1, 1, 2},
        {"W1@1,1:", true, 0, 1, 6},
        {"W", false, 0, 0, -1},
        {"W0:", false, 0, 0, -1},
        {"W2-0:", false, 0, 0, -1},
        {"X1:", false, 0, 0, -1},
        {"W1@1,1", false, 0, 0, -1},
        {"W1(True):", false, 0, 0, -1},
        {"W2(True)@@3:", true, 1, 1, 11},
    };
    for (const Case &c : cases) {
        const QString Text = QString::fromLatin1(c.text);
        TrecNbx4LyricVersePrefix_WithParseInfo Info;
        int32_t Last = 99;
        EXPECT_EQ(ABC_SymbolCommon_ParseLyricVersePrefix(Text, Whole(Text), Info, Last), c.ok) << c.text;
        EXPECT_EQ(Last, c.last) << c.text;
        EXPECT_EQ(Info.IsValid(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Info.Header.aType, pitLocationPrefix);
            // The header covers the prefix from the W through the colon, so in w:abc it ends at
            // index 1 and leaves the lyric text out. Create2 takes the first and last index, where
            // Create takes a start and a length.
            EXPECT_EQ(Info.Header.ABCTextRange, TRkRange::Create2(0, c.last)) << c.text;
            EXPECT_EQ(Info.Value.VertInfo.VerseNumber, c.verse) << c.text;
            EXPECT_EQ(Info.Value.VertInfo.VerseCount, c.count) << c.text;
        }
    }
}

TEST_F(SymbolCommonTest, VersePrefixLongFormGroups)
{
    // The first brackets hold show, lock and row, the second hold the extra data, and the location
    // stands between them. Keywords are read in either case.
    const QString Text = QStringLiteral("W1-3(true,TRUE,2.5)@2.5(false,LyricExtra1,0.8,2):");
    TrecNbx4LyricVersePrefix_WithParseInfo Info;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolCommon_ParseLyricVersePrefix(Text, Whole(Text), Info, Last));
    const TrecNbx4LyricVersePrefix &P = Info.Value;
    EXPECT_EQ(P.VertInfo.VerseCount, 3);
    EXPECT_TRUE(P.VertInfo.IsCompound());
    EXPECT_TRUE(P.VertInfo.bShowVerseNumber);
    EXPECT_TRUE(P.VertInfo.bLockVertLocation);
    // The row counts from one in the text, so 2.5 is kept as 1.5. With the lock on, this row is
    // used in place of the one from the verse number.
    EXPECT_FLOAT_EQ(P.VertInfo.VertLocation_Locked, 1.5f);
    EXPECT_FLOAT_EQ(P.GetRealVertLocation(), 1.5f);
    EXPECT_TRUE(P.VertInfo.RealVertLocationNotSameWithVerseNumber());
    EXPECT_EQ(P.HorzLocation.aType, hltAbsLocate_MeasurePos);
    EXPECT_FALSE(P.ExtraInfo.bOcupy);
    EXPECT_EQ(P.ExtraInfo.FontUsage, fuLyricExtra1);
    EXPECT_FLOAT_EQ(P.ExtraInfo.Scale, 0.8f);
    EXPECT_EQ(P.ExtraInfo.CompressType, lctNormal); // the fourth value is not read

    // A lock that does not read leaves the lock off and ignores the row.
    TrecNbx4LyricVersePrefix_VertInfo V;
    const QString T2 = QStringLiteral("(True,maybe,3)");
    ASSERT_TRUE(ABC_SymbolCommon_ParseLyricVertInfo(T2, Whole(T2), V, Last));
    EXPECT_TRUE(V.bShowVerseNumber);
    EXPECT_FALSE(V.bLockVertLocation);
    // The 3 in the text is not kept, yet Last still reaches the closing bracket, so reading can go
    // on after the group.
    EXPECT_EQ(V.VertLocation_Locked, 0.0f);
    EXPECT_EQ(Last, T2.size() - 1);
    // The first value has to read, unlike the second: when it does not, the whole group is
    // refused.
    const QString T3 = QStringLiteral("(x,True)");
    EXPECT_FALSE(ABC_SymbolCommon_ParseLyricVertInfo(T3, Whole(T3), V, Last));

    // Extra data: a failing second value keeps the first; fewer than three values do not read.
    TrecNbx4LyricExtraData E;
    // Values that are not read keep what the record held before, so it needs its defaults before
    // the call.
    E.SetToDefault();
    const QString T4 = QStringLiteral("(False,NoSuchFont,0.5)");
    ASSERT_TRUE(ABC_SymbolCommon_ParseLyricExtraData(T4, Whole(T4), E, Last));
    EXPECT_FALSE(E.bOcupy);
    EXPECT_EQ(E.FontUsage, fuLyric);
    // The 0.5 would read by itself, but nothing after the unknown font is applied.
    EXPECT_FLOAT_EQ(E.Scale, 1.0f);
    const QString T5 = QStringLiteral("(False,Lyric)");
    EXPECT_FALSE(ABC_SymbolCommon_ParseLyricExtraData(T5, Whole(T5), E, Last));
}

TEST_F(SymbolCommonTest, VersePrefixWritersRoundTrip)
{
    struct Case
    {
        TrecNbx4LyricVersePrefix_VertInfo vert;
        // Picks the branch of the switch below that builds the location; the last row, 5, takes
        // the default branch.
        int locationForm;
        TrecNbx4LyricExtraData extra;
        const char *expected;
    };
    TrecNbx4LyricExtraData Plain;
    Plain.SetToDefault();
    TrecNbx4LyricExtraData Small = Plain;
    Small.Scale = 0.8f;
    TrecNbx4LyricExtraData Hidden = Plain;
    Hidden.bOcupy = false;
    Hidden.FontUsage = fuLyricExtra2;
    // Groups that hold only defaults are left out. The first brackets shrink to (True) when only
    // the number is shown, and a lock writes all three values. Extra data that differs from the
    // defaults is written in full, with the compress type as a number at the end.
    const Case cases[] = {
        {{0, 1, false, false, 0.0f}, 0, Plain, "W1@1,1:"},
        {{2, 2, false, false, 0.0f}, 1, Plain, "W3-2@@5:"},
        {{1, 1, true, false, 0.0f}, 2, Plain, "W2(True)||/:"},
        {{0, 3, false, true, 1.5f}, 3, Small, "W1-3(False,True,2.5)@4R(True,Lyric,0.80,0):"},
        {{4, 1, true, true, 0.25f}, 4, Hidden, "W5(True,True,1.3)@3.75(False,LyricExtra2,1.00,0):"},
        {{0, 9, false, false, 0.0f}, 5, Plain, "W1-9@2,1:"},
    };
    for (const Case &c : cases) {
        TrecNbx4HorzLocation Loc;
        switch (c.locationForm) {
        case 0:
            Loc.SetToDefault();
            break;
        case 1:
            Loc.InitializeToAbsLocate_BasicIndex(4);
            break;
        case 2:
            Loc.InitializeToRelLocate_BarlineAndNote(2, 1);
            break;
        case 3:
            Loc.InitializeToAbsLocate_Barline(3, false);
            break;
        case 4:
            Loc.InitializeToAbsLocate_MeasurePos(2.75f);
            break;
        default:
            Loc.InitializeToAbsLocate_BarlineAndNote(1, 0);
            break;
        }
        TrecNbx4LyricVersePrefix Prefix;
        Prefix.Initialize(c.vert, Loc, c.extra);
        const QString Text = Prefix.ToABCText();
        EXPECT_EQ(Text, QString::fromLatin1(c.expected));

        // A verse record builds the same prefix from its own fields. Both writers must give one
        // text, or a prefix would depend on which record it came from.
        TrecNbx4LyricVerseInfo Verse;
        Verse.SetToDefault();
        Verse.VertInfo = c.vert;
        Verse.HorzLocation = Loc;
        Verse.ExtraData = c.extra;
        EXPECT_EQ(Verse.ToABCText_VersePrefix(), Text);

        TrecNbx4LyricVersePrefix_WithParseInfo Read;
        int32_t Last = -1;
        ASSERT_TRUE(ABC_SymbolCommon_ParseLyricVersePrefix(Text, Whole(Text), Read, Last)) << c.expected;
        EXPECT_EQ(Last, Text.size() - 1);
        // The row is written with one decimal: compare it within that precision.
        TrecNbx4LyricVersePrefix Expected = Prefix;
        Expected.VertInfo.VertLocation_Locked = Read.Value.VertInfo.VertLocation_Locked;
        // The widest gap comes from row 0.25: it is written as 1.25 rounded to 1.3 and read back
        // as 0.3, which is 0.05 off.
        EXPECT_NEAR(Read.Value.VertInfo.VertLocation_Locked, Prefix.VertInfo.VertLocation_Locked, 0.051);
        EXPECT_TRUE(Read.Value == Expected) << c.expected;
    }
}

TEST_F(SymbolCommonTest, ExtraDataDefaultFollowsTheDocumentOptions)
{
    // Must be set before SetToDefault, which copies the compress type out of the document options.
    Nbx4Globals().DocOptions.Param_Lyric.CompressType = lctCompressX;
    TrecNbx4LyricExtraData E;
    E.SetToDefault();
    EXPECT_EQ(E.CompressType, lctCompressX);
    EXPECT_EQ(E.ToABCText(true), "(True,Lyric,1.00,1)");
    E.CompressType = lctNormal;
    // With true, a record is left out when its values are plain. Plain means lctNormal here, not
    // the document's own setting: lctCompressX was written above although it is the document
    // default.
    EXPECT_EQ(E.ToABCText(true), "");
    EXPECT_EQ(E.ToABCText(false), "(True,Lyric,1.00,0)");
    E.Scale = 0.8f;
    EXPECT_EQ(E.ToABCText(true), "(True,Lyric,0.80,0)");

    // Written and read back, the compress type comes from the document options again.
    TrecNbx4LyricVersePrefix P;
    P.SetToDefault();
    const QString Text = P.ToABCText();
    EXPECT_EQ(Text, "W1@1,1(True,Lyric,1.00,1):");
    TrecNbx4LyricVersePrefix_WithParseInfo Read;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolCommon_ParseLyricVersePrefix(Text, Whole(Text), Read, Last));
    EXPECT_TRUE(Read.Value == P);

    TrecNbx4LyricVersePrefix_WithParseInfo Implicit;
    // Gives a valid prefix without reading any text, for the given range of a lyric that has none.
    // Its compress type follows the document options too.
    Implicit.SetToDefaultForLyrics(TRkRange::Create(0, 5));
    EXPECT_TRUE(Implicit.IsValid());
    EXPECT_EQ(Implicit.Value.ExtraInfo.CompressType, lctCompressX);
    Implicit.SetToInvalid();
    EXPECT_FALSE(Implicit.IsValid());
}

TEST_F(SymbolCommonTest, VertInfoQueries)
{
    TrecNbx4LyricVersePrefix_VertInfo V;
    V.Initialize(2, 3, true, false, 0.0f);
    // The range is the first verse and the number of verses, so it covers verses 2 to 4 counted
    // from zero and the first verse is outside it.
    EXPECT_EQ(V.GetVerseNumberRange(), TRkRange::Create(2, 3));
    EXPECT_FALSE(V.IncludeFirstVerse());
    // Three verses alone do not make a prefix compound; the locked W1-3 in the long form test is.
    EXPECT_FALSE(V.IsCompound());
    // Without a lock the row is simply the verse number.
    EXPECT_FLOAT_EQ(V.GetRealVertLocation(), 2.0f);
    EXPECT_FALSE(V.RealVertLocationNotSameWithVerseNumber());
    V.bLockVertLocation = true;
    V.VertLocation_Locked = 2.005f;
    // Rows are compared with a small tolerance: 0.005 away from verse 2 still counts as the same
    // row, and 0.02 does not.
    EXPECT_FALSE(V.RealVertLocationNotSameWithVerseNumber());
    V.VertLocation_Locked = 2.02f;
    EXPECT_TRUE(V.RealVertLocationNotSameWithVerseNumber());
    V.SetToDefault();
    EXPECT_EQ(V.ToABCText(), "W1");
}

// ---- Control options ----

TEST_F(SymbolCommonTest, ControlOptionsReading)
{
    struct Case
    {
        const char *text;
        bool ok;
        float coef;
        std::array<float, 7> lines;
        TNbx4SymbolHideLevel hide;
        TNbx4UnderlineConnectType underline;
    };
    const std::array<float, 7> Z {};
    // Parts after the coefficient fail softly. An unknown hide keyword ends the options, so
    // Connect after Bogus is not applied. A negative spacing ends the list, so (1,-2,3) keeps only
    // the 1, and a list that is not closed is dropped whole. A bad coefficient or a missing brace
    // refuses the block.
    const Case cases[] = {
        {"{C:1.5(0.2,0.3)}", true, 1.5f, {0.2f, 0.3f, 0, 0, 0, 0, 0}, shlNone, ulctAuto},
        {"{c:1.2}", true, 1.2f, Z, shlNone, ulctAuto},
        {"{C:0}", true, 0.0f, Z, shlNone, ulctAuto},
        {"{C:-1}", false, 0.0f, Z, shlNone, ulctAuto},
        {"{C:-0.005}", true, 0.0f, Z, shlNone, ulctAuto},
        {"{C:}", false, 0.0f, Z, shlNone, ulctAuto},
        {"{}", false, 0.0f, Z, shlNone, ulctAuto},
        {"{C:1.5", false, 0.0f, Z, shlNone, ulctAuto},
        {"{X:1.5}", false, 0.0f, Z, shlNone, ulctAuto},
        {"{C:1,UnderlineOnly2}", true, 1.0f, Z, shlDurationExclude2, ulctAuto},
        {"{C:1,underlineonly}", true, 1.0f, Z, shlDurationExclude, ulctAuto},
        {"{C:0,None}", true, 0.0f, Z, shlAll, ulctAuto},
        {"{C:0,All,Connect}", true, 0.0f, Z, shlNone, ulctAlwaysConnect},
        {"{C:0, Note , Unconnect}", true, 0.0f, Z, shlOther, ulctAlwaysUnconnect},
        {"{C:0,Other,Auto}", true, 0.0f, Z, shlNote, ulctAuto},
        {"{C:0,Bogus,Connect}", true, 0.0f, Z, shlNone, ulctAuto},
        {"{C:2(1,2,3,4,5,6,7,8)}", true, 2.0f, {1, 2, 3, 4, 5, 6, 7}, shlNone, ulctAuto},
        {"{C:2(1,-2,3)}", true, 2.0f, {1, 0, 0, 0, 0, 0, 0}, shlNone, ulctAuto},
        {"{C:2(1,2}", true, 2.0f, Z, shlNone, ulctAuto},
        {"{C:2(0.5),DigitExclude2}", true, 2.0f, {0.5f, 0, 0, 0, 0, 0, 0}, shlDigitOnly2, ulctAuto},
    };
    for (const Case &c : cases) {
        const QString Text = QString::fromLatin1(c.text);
        TrecNbx4SymbolControlOptions O;
        int32_t Last = 99;
        const bool Ok = ABC_SymbolCommon_ParseControlOptions(Text, Whole(Text), O, Last);
        EXPECT_EQ(Ok, c.ok) << c.text;
        // Even when a part was skipped, a block that reads is used up through its closing brace.
        EXPECT_EQ(Last, c.ok ? Text.size() - 1 : -1) << c.text;
        EXPECT_FLOAT_EQ(O.AWCoef.AWCoef, c.coef) << c.text;
        for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(O.AWCoef.RightLineSpacingCoefArray[i], c.lines[i]) << c.text;
        EXPECT_EQ(O.HideLevel, c.hide) << c.text;
        EXPECT_EQ(O.UnderlineConnectType, c.underline) << c.text;
    }
}

TEST_F(SymbolCommonTest, ControlOptionsWriting)
{
    TrecNbx4SymbolControlOptions O;
    // Options that are all at their defaults write nothing, not even an empty pair of braces.
    EXPECT_EQ(O.ToABCText(), "");
    O.AWCoef.LockTo(1.25f);
    EXPECT_EQ(O.ToABCText(), "{C:1.250}");
    O.AWCoef.LockTo(1.5f);
    O.SetHideLevel(shlAll);
    EXPECT_EQ(O.ToABCText(), "{C:1.500,None}");
    O.AWCoef.UnlockAWCoef();
    // A coefficient of 0 means automatic. It is still written, because the options have to follow
    // a coefficient.
    EXPECT_EQ(O.ToABCText(), "{C:0,None}");
    O.SetHideLevel(shlNone);
    O.UnderlineConnectType = ulctAlwaysConnect;
    // The options are told apart by position, so All must be written to hold the first place
    // before Connect can follow.
    EXPECT_EQ(O.ToABCText(), "{C:0,All,Connect}");
    O.SetToDefault();
    O.AWCoef.LockTo(1.5f);
    O.AWCoef.RightLineSpacingCoefArray[0] = 0.8f;
    O.AWCoef.RightLineSpacingCoefArray[1] = 0.9f;
    // Once one spacing is set all seven are written, and the unset ones are a bare 0 without
    // decimals.
    EXPECT_EQ(O.AWCoef.ToABCText(), "1.500(0.800,0.900,0,0,0,0,0)");
    EXPECT_EQ(O.ToABCText(), "{C:1.500(0.800,0.900,0,0,0,0,0)}");
    // An unlocked coefficient keeps a locked right-line spacing in the text.
    O.AWCoef.UnlockAWCoef();
    // The automatic coefficient is written as 0.000 in front of a list, but as a plain 0 when it
    // stands alone.
    EXPECT_EQ(O.ToABCText(), "{C:0.000(0.800,0.900,0,0,0,0,0)}");
    EXPECT_EQ(TrecNbx4SymbolControlOptions_AWCoef().ToABCText(), "0");
}

TEST_F(SymbolCommonTest, ControlOptionsRoundTrip)
{
    // These values, like the spacings below, are exact in binary and have at most three decimals,
    // so they can be compared for equality after a round trip.
    const float Coefs[] = {0.0f, 1.25f, 2.0f, 0.375f};
    // The loops run over the numeric values of the enums, so a new value outside these bounds
    // would not be covered.
    for (int Hide = shlNone; Hide <= shlOther; ++Hide) {
        for (int Underline = ulctAuto; Underline <= ulctAlwaysUnconnect; ++Underline) {
            for (float Coef : Coefs) {
                for (bool bLines : {false, true}) {
                    TrecNbx4SymbolControlOptions O;
                    O.AWCoef.AWCoef = Coef;
                    // The zeros in the middle check that the last spacing keeps its place and does
                    // not move up.
                    if (bLines) O.AWCoef.RightLineSpacingCoefArray = {0.5f, 1.125f, 0, 0, 0, 0, 0.25f};
                    O.HideLevel = static_cast<TNbx4SymbolHideLevel>(Hide);
                    O.UnderlineConnectType = static_cast<TNbx4UnderlineConnectType>(Underline);
                    const QString Text = O.ToABCText();
                    // A default record writes an empty text, which holds no block to read back, so
                    // this combination ends here.
                    if (O.IsDefault_All()) {
                        EXPECT_EQ(Text, "");
                        continue;
                    }
                    TrecNbx4SymbolControlOptions Read;
                    int32_t Last = -1;
                    ASSERT_TRUE(ABC_SymbolCommon_ParseControlOptions(Text, Whole(Text), Read, Last))
                        << Text.toStdString();
                    EXPECT_EQ(Last, Text.size() - 1);
                    EXPECT_EQ(Read.AWCoef.AWCoef, O.AWCoef.AWCoef) << Text.toStdString();
                    EXPECT_EQ(Read.AWCoef.RightLineSpacingCoefArray, O.AWCoef.RightLineSpacingCoefArray)
                        << Text.toStdString();
                    EXPECT_EQ(Read.HideLevel, O.HideLevel) << Text.toStdString();
                    EXPECT_EQ(Read.UnderlineConnectType, O.UnderlineConnectType) << Text.toStdString();
                }
            }
        }
    }
}

TEST_F(SymbolCommonTest, HideKeywordsNameWhatStaysVisible)
{
    const std::pair<TNbx4SymbolHideLevel, const char *> Table[] = {
        {shlNone, "All"},
        {shlAll, "None"},
        {shlDurationExclude, "UnderlineOnly"},
        {shlDigitOnly, "DigitExclude"},
        {shlDurationExclude2, "UnderlineOnly2"},
        {shlDigitOnly2, "DigitExclude2"},
        {shlNote, "Other"},
        {shlOther, "Note"},
    };
    for (const auto &[Level, Keyword] : Table) {
        EXPECT_EQ(HideLevel_ToABCText(Level), QString::fromLatin1(Keyword));
        // Lower case shows that case is ignored, and the tail shows that reading stops at the end
        // of the keyword.
        const QString Text = QString::fromLatin1(Keyword).toLower() + QStringLiteral(",x");
        TNbx4SymbolHideLevel Read = shlNone;
        int32_t Last = -1;
        ASSERT_TRUE(HideLevel_FromABCText(Text, Whole(Text), Read, Last)) << Keyword;
        EXPECT_EQ(Read, Level) << Keyword;
        // This also makes the longer keyword win: underlineonly2 must end at index 13, where a
        // match of underlineonly would end at 12.
        EXPECT_EQ(Last, int32_t(strlen(Keyword)) - 1);
    }
    const std::pair<TNbx4UnderlineConnectType, const char *> Underlines[]
        = {{ulctAuto, "Auto"}, {ulctAlwaysConnect, "Connect"}, {ulctAlwaysUnconnect, "Unconnect"}};
    for (const auto &[Type, Keyword] : Underlines) {
        EXPECT_EQ(UnderlineConnectType_ToABCText(Type), QString::fromLatin1(Keyword));
        const QString Text = QString::fromLatin1(Keyword);
        TNbx4UnderlineConnectType Read = ulctAuto;
        int32_t Last = -1;
        ASSERT_TRUE(UnderlineConnectType_FromABCText(Text, Whole(Text), Read, Last));
        EXPECT_EQ(Read, Type);
    }
    TNbx4SymbolHideLevel Level = shlNone;
    int32_t Last = 0;
    // The range starts at index 5 of a text with three characters; the reader has to refuse it.
    EXPECT_FALSE(HideLevel_FromABCText(QStringLiteral("All"), TRkRange::Create(5, 1), Level, Last));
}

TEST_F(SymbolCommonTest, ChangeAWCoef)
{
    TrecNbx4SymbolControlOptions_AWCoef A;
    A.LockTo(1.5f);
    A.RightLineSpacingCoefArray.fill(0.5f);
    // The spacings scale with the coefficient: from 1.5 to 3 is a factor of 2, so 0.5 becomes 1.
    A.ChangeAWCoef(3.0f);
    EXPECT_FLOAT_EQ(A.AWCoef, 3.0f);
    for (float C : A.RightLineSpacingCoefArray) EXPECT_FLOAT_EQ(C, 1.0f);
    // Going back to automatic clears the spacings as well, or the record would not count as
    // default.
    A.ChangeAWCoef(0.0f);
    EXPECT_TRUE(A.IsDefault());
    A.RightLineSpacingCoefArray.fill(0.5f);
    A.ChangeAWCoef(2.0f); // from automatic: the right-line spacing is cleared
    EXPECT_FLOAT_EQ(A.AWCoef, 2.0f);
    EXPECT_FALSE(A.RightLineSpacingCoefIsLocked());
}

// ---- Point, rotation, transform ----

TEST_F(SymbolCommonTest, PointRotateAndTransform)
{
    struct PointCase
    {
        const char *text;
        bool ok;
        float x, y;
    };
    // No blank is accepted inside the brackets, unlike in a transform, and both numbers and the
    // closing round bracket are required.
    const PointCase Points[] = {
        {"(1.5,-2.25)", true, 1.5f, -2.25f},
        {"(0,0)", true, 0, 0},
        {"(1,2", false, 0, 0},
        {"(1, 2)", false, 0, 0},
        {"(1,2]", false, 0, 0},
        {"(1.)", false, 0, 0},
        {"1,2)", false, 0, 0},
    };
    for (const PointCase &c : Points) {
        const QString Text = QString::fromLatin1(c.text);
        TGPPointF Pt {9, 9};
        int32_t Last = 0;
        EXPECT_EQ(ABC_SymbolCommon_ParsePointF(Text, Whole(Text), Pt, Last), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(Pt.X, c.x);
            EXPECT_FLOAT_EQ(Pt.Y, c.y);
            EXPECT_EQ(Last, Text.size() - 1);
            // Written back with two decimals.
            const QString Written = ABC_DataToText_PointF(Pt);
            TGPPointF Again;
            ASSERT_TRUE(ABC_SymbolCommon_ParsePointF(Written, Whole(Written), Again, Last));
            // The rows that read have at most two decimals, so writing them back loses nothing.
            EXPECT_TRUE(Again.Equals(Pt));
        }
    }
    // The third decimal is rounded, so -0.125 becomes -0.13.
    EXPECT_EQ(ABC_DataToText_PointF(TGPPointF {1.5f, -0.125f}), "(1.50,-0.13)");

    TrecNbx4Rotate R;
    int32_t Last = 0;
    const QString T1 = QStringLiteral("rotate-90");
    ASSERT_TRUE(ABC_SymbolCommon_ParseRotate(T1, Whole(T1), R, Last));
    // A quarter turn backwards is stored as the matching fixed type, since -90 + 360 = 270.
    EXPECT_EQ(R.aType, rt270);
    EXPECT_EQ(Last, 8);
    const QString T2 = QStringLiteral("Rotate");
    // The keyword without an angle is refused.
    EXPECT_FALSE(ABC_SymbolCommon_ParseRotate(T2, Whole(T2), R, Last));
    const QString T3 = QStringLiteral("Rotate45");
    ASSERT_TRUE(ABC_SymbolCommon_ParseRotate(T3, Whole(T3), R, Last));
    EXPECT_EQ(R.ToABCText(), T3);
}

TEST_F(SymbolCommonTest, TransformReadingAndRoundTrip)
{
    // The values stand in a fixed order: the two scales, mirror, italic, rotation. One that does
    // not read is passed over and the next still lands in its own field.
    const QString Text = QStringLiteral("{0.5, x, TRUE, false, Rotate30}");
    TrecNbx4SymbolTransform2 T;
    TNbx4ABCTokenInfoItemArray Tokens;
    int32_t Last = -1;
    ASSERT_TRUE(ABC_SymbolCommon_ParseTransform2(Text, Whole(Text), T, Tokens, Last));
    EXPECT_EQ(Last, Text.size() - 1);
    EXPECT_FLOAT_EQ(T.Sx, 0.5f);
    EXPECT_FLOAT_EQ(T.Sy, 1.0f); // did not read: keeps its default
    EXPECT_TRUE(T.bMirror);
    EXPECT_FALSE(T.bItalic);
    EXPECT_EQ(T.Rotate.aType, rtAny);
    // Four tokens for five values, because the x leaves none. Tokens[1] is therefore the TRUE and
    // not the second scale.
    ASSERT_EQ(Tokens.size(), 4u);
    EXPECT_EQ(Tokens[0].aType, ttNumber);
    EXPECT_EQ(Tokens[0].ABCTextRange, TRkRange::Create(1, 3));
    EXPECT_EQ(Tokens[1].aType, ttBool);
    EXPECT_EQ(Tokens[3].aType, ttRotate);
    // Rotate30 starts at index 22 and is 8 characters long, so the token covers the keyword with
    // its angle.
    EXPECT_EQ(Tokens[3].ABCTextRange, TRkRange::Create(22, 8));

    const QString Empty = QStringLiteral("{}");
    // Set away from its default so that reading empty braces has to reset it.
    T.Sx = 3;
    ASSERT_TRUE(ABC_SymbolCommon_ParseTransform2(Empty, Whole(Empty), T, Tokens, Last));
    EXPECT_TRUE(T.IsDefault());
    const QString Open = QStringLiteral("{1,2");
    EXPECT_FALSE(ABC_SymbolCommon_ParseTransform2(Open, Whole(Open), T, Tokens, Last));

    std::vector<TrecNbx4SymbolTransform2> Cases(4);
    Cases[0].Sx = 1.5f, Cases[0].Sy = 0.75f;
    Cases[1].bMirror = true;
    Cases[2].Initialize(false, true, rt180, 0, 2.0f, 2.0f);
    Cases[3].FromRotateAngle(33);
    for (const TrecNbx4SymbolTransform2 &C : Cases) {
        const QString Written = C.ToABCText(true);
        TrecNbx4SymbolTransform2 Read;
        Tokens.clear();
        ASSERT_TRUE(ABC_SymbolCommon_ParseTransform2(Written, Whole(Written), Read, Tokens, Last))
            << Written.toStdString();
        EXPECT_FLOAT_EQ(Read.Sx, C.Sx) << Written.toStdString();
        EXPECT_FLOAT_EQ(Read.Sy, C.Sy);
        EXPECT_EQ(Read.bMirror, C.bMirror);
        EXPECT_EQ(Read.bItalic, C.bItalic);
        EXPECT_EQ(Read.Rotate.aType, C.Rotate.aType);
        // The type alone does not fix the angle of a free rotation such as 33 degrees, so the
        // angles are compared too.
        EXPECT_FLOAT_EQ(Read.Rotate.ToAngle(), C.Rotate.ToAngle());
    }
}

// ---- Value formatters ----

TEST_F(SymbolCommonTest, ValueFormatters)
{
    EXPECT_EQ(ABC_DataToText_Bool(true), "True");
    EXPECT_EQ(ABC_DataToText_Bool(false), "False");
    const char *SubStyles[] = {"SubStyleNormal", "SubStyleZip", "SubStyleSmallSize", "SubStyleGrace",
        "SubStyleItalicNormal", "SubStyleItalicZip", "SubStyleItalicSmallSize", "SubStyleItalicGrace"};
    // The index is cast to the enum, so the names above must stand in the order of its values.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ABC_DataToText_NoteSubStyle(static_cast<TNbx4NoteSubStyle>(i)), QString::fromLatin1(SubStyles[i]));
    EXPECT_EQ(ABC_DataToText_LineSymbolContinueStyle(lscsFull), "Full");
    EXPECT_EQ(ABC_DataToText_LineSymbolContinueStyle(lscsLeft), "Left");
    EXPECT_EQ(ABC_DataToText_LineSymbolContinueStyle(lscsRight), "Right");
    EXPECT_EQ(ABC_DataToText_Directions(0), "[]");
    // The letters come out as U, D, L, R however the bits are combined; leaving out bit 2 drops
    // the D.
    EXPECT_EQ(ABC_DataToText_Directions(1 | 4 | 8), "[ULR]");
    EXPECT_EQ(ABC_DataToText_Directions(15), "[UDLR]");
    EXPECT_EQ(ABC_DataToText_FontStyle(1), "[B]");
    EXPECT_EQ(ABC_DataToText_FontStyle(2 | 8), "[IS]");
    EXPECT_EQ(ABC_DataToText_Color(0xFF00A0FFu), "$FF00A0FF");
    // Colors are padded to eight hexadecimal digits, so small values keep their leading zeros.
    EXPECT_EQ(ABC_DataToText_Color(0x0000000Fu), "$0000000F");
    EXPECT_EQ(ABC_DataToText_FontUsage(fuLyric), "Lyric");
    EXPECT_EQ(ABC_DataToText_FontUsage(fuFangZiText), "FangZi");
    EXPECT_EQ(ABC_DataToText_FontUsage(fuWaterMark), "WaterMark");

    TrecNbx4Pitch P1, P3, P5;
    P1.Initialize_ToNormalPitch(Digit1, 0, ssNone);
    P3.Initialize_ToNormalPitch(Digit3, 1, ssFlat);
    P5.Initialize_ToNormalPitch(Digit5, -1, ssSharp);
    // The accidental comes first, then the digit, then a letter for the octave: g for one up and d
    // for one down, with nothing for octave 0.
    EXPECT_EQ(ABC_DataToText_Pitch(P3), "b3g");
    // A single pitch is written bare; square brackets appear only around several, and an empty
    // list writes nothing.
    EXPECT_EQ(ABC_DataToText_Pitches({P5}), "#5d");
    EXPECT_EQ(ABC_DataToText_Pitches({P1, P3, P5}), "[1b3g#5d]");
    EXPECT_EQ(ABC_DataToText_Pitches({}), "");
    EXPECT_EQ(ABC_DataToText_GracePitches({P1, P3}), "{1b3g}");
    EXPECT_EQ(ABC_DataToText_GracePitches({}), "");
    TrecNbx4MusicPureNote N;
    N.Initialize(P5, sd16thDot);
    // The duration follows the pitch: two underlines for the sixteenth, then the dot.
    EXPECT_EQ(ABC_DataToText_MusicPureNote(N), "#5d__.");
    EXPECT_EQ(ABC_DataToText_Articulation(mfsaBaoChiYin), "{BaoChiYin}");
    EXPECT_EQ(ABC_DataToText_Articulations({mfsaDunYin, mfsaDunYin2, mfsaChanYin}), "{DunYin,DunYin2,ChanYin}");
    EXPECT_EQ(ABC_DataToText_Articulations({}), "");
}

} // namespace

} // namespace SymbolCommonTest_cpp
