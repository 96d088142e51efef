/*
 * Checks how the .Title section of a score is read into a buffer, queried, changed, and written
 * back. Text goes in through TNbx4ABCBuffer, which fills Section_Title.Buffer; other tests fill a
 * TrecNbx4SectionTitleBuffer by hand and call one method on it. Edits are made on a copy of the
 * buffer, turned into one replacement for the score text, and applied to the same text the buffer
 * was built from. The default line positions depend on the shared option bNewFileVersion.
 */
#include "Nbx4.ABC.Buffer.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4TestGlobals.h"
#include "Nbx4TextTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace SectionTitleTest_cpp {

namespace {

class SectionTitle : public Nbx4GlobalsTest
{
};

TEST_F(SectionTitle, ItemLinesSetTheirItems)
{
    TNbx4ABCBuffer B(Doc({u".Title", u"subtitle2 = x", u"Titles = y", u"Title= {山村小调}  ", u"Intro =",
        u"LinePos = 1, 2, 3, 4, 5, 6", u"Expression = a, b", u"Expression = {J=70}  稍慢"}));
    // This is a reference into B, so it holds only while B lives. The tests that change the
    // section take a copy instead.
    const TrecNbx4SectionTitleBuffer &T = B.Section_Title.Buffer;
    EXPECT_EQ(T.Text(tbitSubTitle2), "x");
    EXPECT_EQ(T.Text(tbitSubTitle), ""); // SubTitle2 is matched whole, before SubTitle
    EXPECT_EQ(T.Text(tbitTitle), Q(u"{山村小调}")); // "Titles" is no keyword
    EXPECT_EQ(T.Text(tbitIntro), "");
    EXPECT_EQ(T.Text(tbitExpression), Q(u"{J=70}  稍慢")); // the later line wins
    // Six numbers change no position: the defaults of a new-version document stay.
    EXPECT_FLOAT_EQ(T.LinePosArray[2], 16.0f);
    // The section range covers the source as typed: the unknown line, the refused LinePos, the
    // overridden Expression and the trailing blanks are all still in it.
    EXPECT_EQ(B.GetABCTextFromRange(B.Section_Title.ABCTextRange_All),
        Q(u".Title\rsubtitle2 = x\rTitles = y\rTitle= {山村小调}  \rIntro =\rLinePos = 1, 2, 3, 4, 5, 6\r"
          u"Expression = a, b\rExpression = {J=70}  稍慢"));
    // The assert must come first, because front() on an empty array is undefined.
    ASSERT_FALSE(B.Section_Title.TokenItems.empty());
    EXPECT_EQ(B.Section_Title.TokenItems.front().aType, ttTitleItemName);
}

// A value and the buffer's trim lose the blanks at both ends only: full-width spaces stay.
TEST_F(SectionTitle, FullWidthSpacesStayInTheTexts)
{
    TNbx4ABCBuffer B(Doc({u".Title", u"Intro = \u3000\u3000前奏\u3000 ", u"Title = {\u3000山\u3000村\u3000}"}));
    TrecNbx4SectionTitleBuffer T = B.Section_Title.Buffer;
    EXPECT_EQ(T.Text(tbitIntro), Q(u"\u3000\u3000前奏\u3000"));
    // Trim has to remove U+00A0 and the tab in front, and U+0085 and the blank behind, but stop at
    // the first U+3000 on either side.
    T.InitializeToSingleItem(tbitIntro, Q(u"\u00A0\t\u3000前奏\u3000\u0085 "));
    T.Trim();
    EXPECT_EQ(T.Text(tbitIntro), Q(u"\u3000前奏\u3000"));
    EXPECT_FALSE(T.IsEmpty());
}

TEST_F(SectionTitle, PositionLines)
{
    struct Row
    {
        const char16_t *Line;
        bool bOk;
        // The first and last of the seven positions; they are compared only for rows that read.
        float P0, P6;
    } Rows[] = {
        {u"LinePos = 1, 2, 3, 4, 5, 6, 7, 8", true, 1.0f, 7.0f}, // the eighth is ignored
        {u"LINEPOS = -0.5, 0, 16, 20, 16, 16, 20.25", true, -0.5f, 20.25f},
        {u"LinePos = 1, 2, 3, 4, 5, 6", false, 0, 0},
        {u"LinePos = 1, 2, x, 4, 5, 6, 7", false, 0, 0},
        {u"LinePos 1, 2, 3, 4, 5, 6, 7", false, 0, 0},
    };
    for (const Row &R : Rows) {
        SCOPED_TRACE(QString::fromUtf16(R.Line).toStdString());
        TrecNBx4SectionTitleItem Item;
        TNbx4ABCTokenInfoItemArray Tokens;
        int32_t Last = -1;
        const QString Line = Q(R.Line);
        const bool bOk = ABC_SectionTitle_ParseItem(Line, TRkRange::Create(0, Line.size()), Item, Tokens, Last);
        // Stops the test on a mismatch, so the position checks below never run on an item whose
        // reading went wrong.
        ASSERT_EQ(bOk, R.bOk);
        if (!bOk) continue;
        EXPECT_EQ(Item.ItemType, tbitLinePos);
        EXPECT_FLOAT_EQ(Item.LinePosArray[0], R.P0);
        EXPECT_FLOAT_EQ(Item.LinePosArray[6], R.P6);
        // The first row also gives eight, so its ignored eighth number leaves no token.
        EXPECT_EQ(Tokens.size(), 8u); // the keyword and seven numbers
    }
}

TEST_F(SectionTitle, DefaultBufferIsWrittenAndReadBackUnchanged)
{
    TrecNbx4SectionTitleBuffer T;
    T.SetToDefault();
    const QString Text = T.ToABCText(true);
    EXPECT_EQ(Text,
        ".Title\rIntro = \rTitle = \rSubTitle = \rSubTitle2 = \rKeyAndMeters = \rWordsByAndMusicBy = \r"
        "Expression = \rLinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0\r");

    // The option takes effect when SetToDefault runs, so it must be set before the next call. The
    // third position then drops from 16 to 13.
    Nbx4Globals().RuntimeOptions.bNewFileVersion = false;
    T.SetToDefault();
    EXPECT_FLOAT_EQ(T.LinePosArray[2], 13.0f);

    // A filled section reads back into the same buffer and writes the same text.
    const QString Song = Doc({u".Title", u"Intro = 引子", u"Title = {山村小调}", u"SubTitle = 女声独唱",
        u"SubTitle2 = ", u"KeyAndMeters = {1=G,2/4}", u"WordsByAndMusicBy = {甲乙, 丙丁}",
        u"Expression = {J=70}  稍慢", u"LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0"});
    // The option is still false here, so the 16.0 expected in third place comes from the LinePos
    // line and not from the defaults.
    TNbx4ABCBuffer B(Song);
    EXPECT_EQ(B.Section_Title.Buffer.ToABCText(true), Song);
    // Each text gets its own pair of braces and keeps those it already had, so {山村小调} becomes
    // {{山村小调}} and an empty SubTitle2 becomes {}.
    EXPECT_EQ(B.Section_Title.Buffer.ToABCText_SingleLine(true),
        Q(u"{{引子}, {{山村小调}}, {女声独唱}, {}, {{1=G,2/4}}, {{甲乙, 丙丁}}, {{J=70}  稍慢}, "
          u"0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0}"));
}

TEST_F(SectionTitle, MelodyInfoAndTitleText)
{
    TrecNbx4SectionTitleBuffer T;
    T.SetToDefault();
    TrecNbx4Meter M;
    // Key and Tempo start at values that differ from the expected ones, so the test shows that
    // GetMelodyInfo sets them even when the texts are empty.
    int32_t Key = -1;
    float Tempo = 0;
    T.GetMelodyInfo(M, Key, Tempo);
    EXPECT_FALSE(M.IsValid());
    EXPECT_EQ(Key, 0);
    EXPECT_FLOAT_EQ(Tempo, 120.0f);

    // The first meter, 2/4, is the one GetMelodyInfo returns, while GetMeters lists both. Key
    // counts semitones above C, so G is 7.
    T.ABCTextArray[tbitKeyAndMeters] = QStringLiteral("{1=G,2/4}{3/4}");
    T.ABCTextArray[tbitExpression] = Q(u"{J=70}  稍慢");
    // GetTitleText drops the braces and the blanks, the one between the words included.
    T.ABCTextArray[tbitTitle] = Q(u"{ 山村 小调 }");
    T.GetMelodyInfo(M, Key, Tempo);
    EXPECT_TRUE(M.Equal(TrecNbx4Meter::Create(2, 4)));
    EXPECT_EQ(Key, 7);
    EXPECT_FLOAT_EQ(Tempo, 70.0f);
    ASSERT_EQ(T.GetMeters().size(), 2u);
    EXPECT_TRUE(T.GetMeters()[1].Equal(TrecNbx4Meter::Create(3, 4)));
    EXPECT_EQ(T.GetTitleText(), Q(u"山村小调"));

    // The tempo counts quarters, whatever note the mark names.
    T.ABCTextArray[tbitExpression] = Q(u"{J.=60}");
    // A dotted quarter lasts one and a half quarters, so 60 of them make 60 * 1.5 = 90.
    T.GetMelodyInfo(M, Key, Tempo);
    EXPECT_FLOAT_EQ(Tempo, 90.0f);
}

TEST_F(SectionTitle, ChangeFirstKeyAndTempo)
{
    struct Row
    {
        const char16_t *Before, *After;
    } Keys[] = {
        {u"{1=C}{4/4}", u"{1=E}{4/4}"},
        {u"{4/4}", u"{1=E}{4/4}"},
        {u"", u"{1=E}"},
        {u"{1=bB,3/4}", u"{1=E,3/4}"},
        {u"{1=}{4/4}", u"{1=}{4/4}"}, // nothing between "{1=" and "}": unchanged
    };
    for (const Row &R : Keys) {
        TrecNbx4SectionTitleBuffer T;
        T.SetToDefault();
        T.ABCTextArray[tbitKeyAndMeters] = Q(R.Before);
        // Key 4 is E. Only the first key is replaced and a meter in the same group stays; without
        // any key, a new group goes in front.
        T.ChangeFirstKey(4);
        EXPECT_EQ(T.Text(tbitKeyAndMeters), Q(R.After)) << QString::fromUtf16(R.Before).toStdString();
    }
    Row Tempos[] = {{u"", u"{J=96}"}, {u"{J=70}  稍慢", u"{J=96}  稍慢"}, {u"稍慢", u"{J=96}稍慢"}};
    for (const Row &R : Tempos) {
        TrecNbx4SectionTitleBuffer T;
        T.SetToDefault();
        T.ABCTextArray[tbitExpression] = Q(R.Before);
        // An existing mark is replaced and the words after it stay; otherwise the mark is put in
        // front with no blank added.
        T.ChangeInitTempo(96.0f);
        EXPECT_EQ(T.Text(tbitExpression), Q(R.After));
    }
}

TEST_F(SectionTitle, RulesCheckTests)
{
    struct Row
    {
        TNbx4SectionTitleItemType Type;
        const char16_t *Text;
        bool bOk;
    } Rows[] = {
        {tbitTitle, u"", true},
        {tbitTitle, u"{山村小调}", true},
        {tbitTitle, u"歌", true},
        {tbitTitle, u"山村小调", false},
        {tbitTitle, u"{山村}{小调}", false},
        {tbitKeyAndMeters, u"{1=G,2/4}", true},
        {tbitKeyAndMeters, u"1=G 2/4", false},
        {tbitExpression, u"{J=70}", true},
        {tbitExpression, u"稍慢", true},
        {tbitExpression, u"J=70", false},
    };
    for (const Row &R : Rows) {
        TrecNbx4SectionTitleBuffer T;
        T.SetToDefault();
        T.ABCTextArray[R.Type] = Q(R.Text);
        // Any type other than the title and the key line falls through to the tempo check, so a
        // row of a new type needs its own branch here.
        const bool bOk = R.Type == tbitTitle
            ? T.CheckForSongNameScatterAlign()
            : (R.Type == tbitKeyAndMeters ? T.CheckForKeyAndMeters() : T.CheckForTempo());
        EXPECT_EQ(bOk, R.bOk) << QString::fromUtf16(R.Text).toStdString();
    }
}

} // namespace

namespace {

// Returns an edited copy. The item's positions refer to the text its buffer was built from, so
// AText must be that same text.
QString ApplyEdit(const QString &AText, const TrecNbx4ABCTextReplaceItem &AItem)
{
    QString Result = AText;
    ABC_Text_ApplyReplaceItems(Result, {AItem});
    return Result;
}

// The whole section is written anew; a second edit (a second transposition) gives the text of one,
// with no blank line added before the next section.
TEST_F(SectionTitle, EditWritesTheWholeSection)
{
    const QString Text = Doc({u".Title", u"KeyAndMeters = {1=C}{4/4}", u".Voice", u"1 2"});
    QString Once;
    for (int32_t Pass = 0; Pass < 2; ++Pass) {
        const QString Before = Pass == 0 ? Text : Once;
        TNbx4ABCBuffer B(Before);
        TrecNbx4SectionTitleBuffer T = B.Section_Title.Buffer;
        // This sets the key to E rather than moving it by four, which is why the second pass can
        // give the same text.
        T.ChangeFirstKey(4);
        const QString After = ApplyEdit(Before, B.SectionTitle_EditTitleBlock(T));
        if (Pass == 0) Once = After;
        else EXPECT_EQ(After, Once);
    }
    EXPECT_EQ(Once,
        Doc({u".Title", u"Intro = ", u"Title = ", u"SubTitle = ", u"SubTitle2 = ", u"KeyAndMeters = {1=E}{4/4}",
            u"WordsByAndMusicBy = ", u"Expression = ", u"LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0", u".Voice",
            u"1 2"}));

    // A score without the section gets it at its end.
    const QString NoTitle = Doc({u".Voice", u"1"});
    TNbx4ABCBuffer B(NoTitle);
    TrecNbx4SectionTitleBuffer T;
    T.InitializeToSingleItem(tbitTitle, QStringLiteral("Song"));
    const QString After = ApplyEdit(NoTitle, B.SectionTitle_EditTitleBlock(T));
    EXPECT_TRUE(After.startsWith(NoTitle + QStringLiteral("\r.Title\rIntro = \rTitle = Song\r")));
    // Reading the result again shows that the appended section is found as a real .Title section.
    EXPECT_EQ(TNbx4ABCBuffer(After).Section_Title.Buffer.Text(tbitTitle), "Song");
}

} // namespace

} // namespace SectionTitleTest_cpp
