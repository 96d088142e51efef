// Verse edits: syllables merged, verses broken, parts given rows of their own, the verses of one
// number merged, whole verses added and rewritten, one syllable changed, syllables placed again
// and dropped on another note. Each computation's text is applied and the score read again, so
// the tests see where the syllables land.

#include "EditFollowTestSupport.h"

#include <functional>

namespace EditLyricVerseTest_cpp {

namespace {

class EditLyricVerseTest : public Nbx4FollowTest
{
protected:
    void LoadSong(const QString &AMelody, const QString &AWords)
    {
        LoadMelody(AMelody);
        Load(Text() + AWords + u'\r');
    }
    // The attach index of syllable APos of the verse.
    int32_t Lyric(int32_t AVerse, int32_t APos) const
    {
        return Buffer->Lyric_GetAttachIndexRangeFromVerseBufferIndex(AVerse).StartIndex + APos;
    }
    // Each syllable of the score (trimmed) with the basic index of its note.
    std::vector<std::pair<int32_t, QString>> Placed() const
    {
        std::vector<std::pair<int32_t, QString>> R;
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i)
            if (Buffer->Attach_IsLyric(i))
                R.emplace_back(Buffer->Attach_GetBasicIndex(i),
                    Buffer->Lyric_GetParseInfoPtrFromAttachIndex(i)->Text.Data.Text.trimmed());
        return R;
    }
    // A verse of number 1 from the second note, placed automatically, as the verse dialog gives it.
    static TrecNbx4LyricVerseInfo FirstVerseInfo(const QString &ALyrics)
    {
        TrecNbx4LyricVerseInfo Info;
        Info.SetToDefault();
        Info.VertInfo.VerseNumber = 1;
        Info.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 1);
        Info.ABCText_Lyrics = ALyrics;
        Info.bAutoRightLocate = true;
        return Info;
    }
    const TrecNbx4LyricVersePrefix &Prefix(int32_t AVerse) const
    {
        return Buffer->Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerse)->VersePrefix.Value;
    }
};

using TPlaced = std::vector<std::pair<int32_t, QString>>;

} // namespace

// The characters sung together on the first note share its time: one melisma line each on a
// quarter, two on an eighth, three on a sixteenth; the syllables after fall one note earlier.
TEST_F(EditLyricVerseTest, MergingASyllableIntoTheOneBefore)
{
    struct Case
    {
        const char *What;
        QString Melody;
        int32_t Lines;
    };
    const Case Cases[] = {{"quarter", u"1 2 3 4"_qs, 1}, {"eighth", u"1_ 2 3 4"_qs, 2}, {"sixteenth", u"1__ 2 3 4"_qs, 3}};
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        LoadSong(C.Melody, u"W1@1,1: 天 地 人 和"_qs);
        TrecNbx4ABCTextReplaceItem Item;
        EXPECT_FALSE(Buffer->Lyrics_CanMergeLyric(Lyric(0, 0), Item)); // the first syllable has none before it
        ASSERT_TRUE(Buffer->Lyrics_CanMergeLyric(Lyric(0, 1), Item));
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(Placed(), (TPlaced {{0, u"天地"_qs}, {1, u"人"_qs}, {2, u"和"_qs}}));
        TrecNbx4SymbolPureLyricData Data;
        ASSERT_TRUE(Buffer->Lyric_GetPureLyricData(Lyric(0, 0), Data));
        EXPECT_EQ(Data.TextUnderlineCountArray, std::vector<int32_t>(2, C.Lines));
    }
    // The highlight moves to the merged syllable.
    LoadSong(u"1 2 3 4"_qs, u"W1@1,1: 天 地 人 和"_qs);
    SetHighlight(TrecNbx4Highlight {-1, Lyric(0, 2), -1});
    TrecNbx4ABCTextReplaceItem Item;
    TrecNbx4Highlight NewHighlight;
    ASSERT_TRUE(Buffer->Lyrics_CanMergeLyric_Highlight(Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, Lyric(0, 1));
}

TEST_F(EditLyricVerseTest, BreakingAVerseStartsANewLineWithoutTheVerseNumber)
{
    LoadSong(u"1 2 3 4 | 5 6"_qs, u"W1(True)@1,1: 天 地 人 和"_qs);
    ASSERT_TRUE(Prefix(0).VertInfo.bShowVerseNumber);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->CanBreakLyricVerse(0, 0, Item));
    EXPECT_FALSE(Buffer->CanBreakLyricVerse(0, 4, Item));
    ASSERT_TRUE(Buffer->CanBreakLyricVerse(Lyric(0, 2), Item));
    EXPECT_EQ(Item.TextRange.Length, 0);
    EXPECT_EQ(Item.NewText, u"\rW1@1,3: "_qs);
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(SectionLines(u".Words"_qs), (QStringList {u"W1(True)@1,1: 天 地 "_qs, u"W1@1,3: 人 和"_qs}));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {3, u"和"_qs}}));
}

TEST_F(EditLyricVerseTest, APartOfAVerseGetsARowOfItsOwn)
{
    LoadSong(u"1 2 3 4 5"_qs, u"W1@1,1: 天 地 人 和 平"_qs);
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanChangeLyricVerseVertLocationOfPartial(0, TRkRange::Create(3, 3), 2.0f, Items));
    EXPECT_FALSE(Buffer->CanChangeLyricVerseVertLocationOfPartial(0, TRkRange::Create(1, 0), 2.0f, Items));
    // The middle part: one line for it (locked) and one for the rest (as before).
    ASSERT_TRUE(Buffer->CanChangeLyricVerseVertLocationOfPartial(0, TRkRange::Create(1, 2), 2.0f, Items));
    ASSERT_EQ(Items.size(), 2u);
    ASSERT_TRUE(Apply(Items));
    ASSERT_EQ(Buffer->Lyric_GetVerseBufferCount(), 3);
    EXPECT_FLOAT_EQ(Prefix(0).GetRealVertLocation(), 0.0f);
    EXPECT_TRUE(Prefix(1).VertInfo.bLockVertLocation);
    EXPECT_FLOAT_EQ(Prefix(1).GetRealVertLocation(), 2.0f);
    EXPECT_FALSE(Prefix(2).VertInfo.bLockVertLocation);
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {3, u"和"_qs}, {4, u"平"_qs}}));

    // From the start: the verse's own prefix takes the lock; the implicit verse gets one written.
    LoadSong(u"1 2 3"_qs, u"天 地 人"_qs);
    ASSERT_TRUE(Buffer->CanChangeLyricVerseVertLocationOfPartial(0, TRkRange::Create(0, 3), 1.5f, Items));
    ASSERT_EQ(Items.size(), 1u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_FLOAT_EQ(Prefix(0).GetRealVertLocation(), 1.5f);
    EXPECT_EQ(Placed().size(), 3u);

    // The whole verse of a lyric moved by a row from where it stands.
    ASSERT_TRUE(Buffer->CanAdjustLyricVerseVertLocation(Lyric(0, 1), -1.0f, Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_FLOAT_EQ(Prefix(0).GetRealVertLocation(), 0.5f);

    // The part of a verse on one line moved by half a row from where it stands on that line, or
    // set to a row; the part on the other line stays where it stood.
    for (const bool bForSet : {false, true}) {
        SCOPED_TRACE(bForSet);
        LoadSong(u"1 2 | $ 3 4 |"_qs, u"W2@1,1: 天 地 人 和"_qs);
        const float AWas = Buffer->Lyric_GetActualVerseVertLocation(0, 1);
        ASSERT_GT(AWas, 0.5f);
        ASSERT_TRUE(Buffer->CanAdjustLyricVerseVertPos_WithinOneLine(1, 0, 0.5f, Items, bForSet));
        ASSERT_TRUE(Apply(Items));
        ASSERT_EQ(Buffer->Lyric_GetVerseBufferCount(), 2);
        EXPECT_FLOAT_EQ(Buffer->Lyric_GetActualVerseVertLocation(0, 0), AWas);
        EXPECT_FLOAT_EQ(Buffer->Lyric_GetActualVerseVertLocation(1, 1), bForSet ? 0.5f : AWas + 0.5f);
        EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {4, u"人"_qs}, {5, u"和"_qs}}));
    }
}

TEST_F(EditLyricVerseTest, VersesOfOneNumberMergeSkippingTheNotesBetween)
{
    LoadSong(u"1 2 3 4 | 5 6 7 1 |"_qs, u"W1@1,1: 天 地\rW1@2,1: 人 和\rW2@1,1: 春 夏 秋"_qs);
    const TRkRange All = TRkRange::Create(0, Buffer->Basic_GetCount());
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->CanMergeAllVersesWithSameVerseNumber(1, Items, All)); // one verse of number 2
    ASSERT_TRUE(Buffer->CanMergeAllVerses_Range(Items, All));
    ASSERT_TRUE(Apply(Items));
    // The second part keeps its own text line; the deleted verse leaves its line empty.
    EXPECT_EQ(SectionLines(u".Words"_qs),
        (QStringList {u"W1@1,1:"_qs, u"天地//"_qs, u"人和"_qs, u""_qs, u"W2@1,1: 春 夏 秋"_qs}));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}, {5, u"人"_qs}, {6, u"和"_qs}, {0, u"春"_qs},
                            {1, u"夏"_qs}, {2, u"秋"_qs}}));

    // A compound verse stops the run at its place: nothing is left to merge.
    LoadSong(u"1 2 3 4 | 5 6 7 1 |"_qs, u"W1@1,1: 天\rW1-2@1,3: 人 和\rW1@2,1: 春"_qs);
    EXPECT_FALSE(Buffer->CanMergeAllVersesWithSameVerseNumber(0, Items, All));
    EXPECT_FALSE(Buffer->CanMergeAllVerses_Range(Items, TRkRange::Invalid()));
}

TEST_F(EditLyricVerseTest, WholeVersesAddedRewrittenAndRemoved)
{
    LoadSong(u"1 2 0 3 | 4 5"_qs, u"W1@1,1: 天 地"_qs);
    TrecNbx4LyricVerseInfo Info = FirstVerseInfo(u"春 / 眠\r\n不 觉"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    Info.ABCText_Lyrics = u"  \r\n"_qs;
    EXPECT_FALSE(Buffer->CanAddLyricsVerse(-1, Info, false, Item)); // no syllable
    Info.ABCText_Lyrics = u"春 / 眠\r\n不 觉"_qs;
    ASSERT_TRUE(Buffer->CanEditLyricVerse(setAdd, 1, -1, Info, Item));
    ASSERT_TRUE(Apply(Item));
    ASSERT_EQ(Buffer->Lyric_GetVerseBufferCount(), 2);
    // Placed automatically: the slash only held a place, the rest is passed over.
    const TPlaced Second {{1, u"春"_qs}, {3, u"眠"_qs}, {5, u"不"_qs}, {6, u"觉"_qs}};
    TPlaced All = Placed();
    EXPECT_EQ(TPlaced(All.begin() + 2, All.end()), Second);

    // Rewritten as the dialog gives it: its own skip runs, its font.
    Info.bAutoRightLocate = false;
    Info.ABCText_Lyrics = u"夜/ 来 风"_qs;
    Info.ExtraData.FontUsage = fuLyricExtra1;
    ASSERT_TRUE(Buffer->CanEditLyricVerse(setChange, -1, 1, Info, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Prefix(1).ExtraInfo.FontUsage, fuLyricExtra1);
    All = Placed();
    EXPECT_EQ(TPlaced(All.begin() + 2, All.end()), (TPlaced {{1, u"夜"_qs}, {3, u"来"_qs}, {5, u"风"_qs}}));
    EXPECT_FALSE(Buffer->CanEditLyricVerse(setChange, -1, 7, Info, Item));
    // A full-width space at the head of a line is a syllable: it holds its note.
    Info.ABCText_Lyrics = u"夜\r\u3000来"_qs;
    ASSERT_TRUE(Buffer->CanEditLyricVerse(setChange, -1, 1, Info, Item));
    ASSERT_TRUE(Apply(Item));
    All = Placed();
    EXPECT_EQ(TPlaced(All.begin() + 2, All.end()), (TPlaced {{1, u"夜"_qs}, {2, QString()}, {3, u"来"_qs}}));

    ASSERT_TRUE(Buffer->CanEditLyricVerse(setRemove, -1, 1, Info, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {1, u"地"_qs}}));
}

// Lyrics in two .Words blocks with an .Attachments section between them: a verse of the first block
// that goes on in the second, and a verse of its own there; a comment after the first block's last
// lyric and one before the second block's first lyric. A verse that starts on a line before the
// sections (another line there after it) and goes on in the .Words block. And a verse in one block
// with a comment line between two of its syllables. Clearing the lyrics, deleting, rewriting and
// merging verses, and the edits of syllables (merged, broken, moved, placed again, given a row of
// their own) change lyric lines only: what stands before the lyrics, between the blocks, at their
// edges and between two syllables stays byte for byte, and clearing for a template clears the
// section between on its own.
TEST_F(EditLyricVerseTest, EditsOfLyricsInTwoBlocksLeaveTheSectionBetweenAlone)
{
    const QString ABetween = u"// 一段之末\r.Attachments\rText@1,1(0.00,-2.50) = AttachText1, Hi\r.Words\r// 二段之始\r"_qs;
    const TPlaced AAll {{0, u"天"_qs}, {1, u"地"_qs}, {2, u"人"_qs}, {3, u"和"_qs}, {6, u"春"_qs}, {7, u"夏"_qs}};
    struct Layout
    {
        const char *What;
        std::function<QString(const QString &)> Text; // from the melody's score, which ends in .Words
        QString BeforeHead; // what stands right before the melody's score; empty: the score stands first
        QString Kept; // stays byte for byte whatever the edit
        bool bCommentWithinVerse; // a whole verse written again loses it with the verse
    };
    const Layout Layouts[] = {
        {"two blocks", [&](const QString &AHead) { return AHead + u"W1@1,1: 天 地\r"_qs + ABetween + u"人 和\rW1@2,2: 春 夏\r"_qs; },
            QString(), u"\r"_qs + ABetween, false},
        {"a verse before the sections",
            [](const QString &AHead) { return u"W1@1,1: 天 地\rT: 歌\r"_qs + AHead + u"人 和\rW1@2,2: 春 夏\r"_qs; },
            u"\rT: 歌\r"_qs, u"\rT: 歌\r"_qs, false},
        {"a comment line within a verse",
            [](const QString &AHead) { return AHead + u"W1@1,1: 天 地\r// 注\r人 和\rW1@2,2: 春 夏\r"_qs; }, QString(),
            u"\r// 注\r"_qs, true},
    };
    const TrecNbx4LyricVerseInfo Info = FirstVerseInfo(u"秋 冬"_qs);
    struct Case
    {
        const char *What;
        std::function<bool(TNbx4ABCTextReplaceItems &)> Calc;
        TPlaced Expected;
        bool bWholeVerse; // writes the first verse again as a whole
    };
    const auto One = [](const std::function<bool(TrecNbx4ABCTextReplaceItem &)> &ACalc) {
        return [ACalc](TNbx4ABCTextReplaceItems &AItems) {
            TrecNbx4ABCTextReplaceItem AItem;
            AItems.clear();
            if (!ACalc(AItem)) return false;
            AItems.push_back(AItem);
            return true;
        };
    };
    const Case Cases[] = {
        {"clear", One([&](TrecNbx4ABCTextReplaceItem &I) { return Buffer->CanClearSection_Lyric(I); }), {}, true},
        {"delete the verse that goes on",
            One([&](TrecNbx4ABCTextReplaceItem &I) { return Buffer->CanDeleteLyricsVerse(0, I); }),
            {{6, u"春"_qs}, {7, u"夏"_qs}}, true},
        {"rewrite it",
            One([&](TrecNbx4ABCTextReplaceItem &I) { return Buffer->CanEditLyricVerse(setChange, -1, 0, Info, I); }),
            {{1, u"秋"_qs}, {2, u"冬"_qs}, {6, u"春"_qs}, {7, u"夏"_qs}}, true},
        {"merge the verses",
            [&](TNbx4ABCTextReplaceItems &AItems) {
                return Buffer->CanMergeAllVerses_Range(AItems, TRkRange::Create(0, Buffer->Basic_GetCount()));
            },
            AAll, true},
        {"merge 人 into 地", One([&](TrecNbx4ABCTextReplaceItem &I) { return Buffer->Lyrics_CanMergeLyric(Lyric(0, 2), I); }),
            {{0, u"天"_qs}, {1, u"地人"_qs}, {2, u"和"_qs}, {6, u"春"_qs}, {7, u"夏"_qs}}, false},
        {"break the verse at 人", One([&](TrecNbx4ABCTextReplaceItem &I) { return Buffer->CanBreakLyricVerse(Lyric(0, 2), I); }),
            AAll, false},
        {"move 人 one note on",
            One([&](TrecNbx4ABCTextReplaceItem &I) { return Buffer->Lyrics_CanMoveLyricsToNote(Lyric(0, 2), 3, I); }),
            {{0, u"天"_qs}, {1, u"地"_qs}, {3, u"人"_qs}, {5, u"和"_qs}, {6, u"春"_qs}, {7, u"夏"_qs}}, false},
        {"place again from 地 on after 人 was moved",
            [&](TNbx4ABCTextReplaceItems &AItems) {
                TrecNbx4ABCTextReplaceItem AMove;
                if (!Buffer->Lyrics_CanMoveLyricsToNote(Lyric(0, 2), 3, AMove) || !Apply(AMove)) return false;
                return Buffer->CanReformatLyricsVerseFromPos(Lyric(0, 1), AItems);
            },
            AAll, false},
        {"a row of their own for 地 and 人",
            [&](TNbx4ABCTextReplaceItems &AItems) {
                return Buffer->CanChangeLyricVerseVertLocationOfPartial(0, TRkRange::Create(1, 2), 2.0f, AItems);
            },
            AAll, false},
    };
    for (const Layout &L : Layouts) {
        QString AHead;
        const auto LoadBlocks = [&] {
            LoadMelody(u"1 2 3 4 | 5 6 7 1 |"_qs);
            AHead = Text();
            Load(L.Text(AHead));
            ASSERT_EQ(Buffer->Lyric_GetVerseBufferCount(), 2);
            ASSERT_EQ(Placed(), AAll);
        };
        for (const Case &C : Cases) {
            if (L.bCommentWithinVerse && C.bWholeVerse) continue;
            SCOPED_TRACE(std::string(L.What) + ": " + C.What);
            LoadBlocks();
            TNbx4ABCTextReplaceItems AItems;
            ASSERT_TRUE(C.Calc(AItems));
            ASSERT_TRUE(Apply(AItems));
            if (L.BeforeHead.isEmpty())
                EXPECT_TRUE(Text().startsWith(AHead)) << Text().toStdString();
            else
                EXPECT_TRUE(Text().contains(L.BeforeHead + AHead)) << Text().toStdString();
            EXPECT_TRUE(Text().contains(L.Kept)) << Text().toStdString();
            EXPECT_EQ(Placed(), C.Expected);
        }
    }

    // Everything cleared for a template: the section between is cleared too, the lyrics' lines apart.
    LoadMelody(u"1 2 3 4 | 5 6 7 1 |"_qs);
    Load(Text() + u"W1@1,1: 天 地\r"_qs + ABetween + u"人 和\rW1@2,1: 春 夏\r"_qs);
    TNbx4ABCTextReplaceItems AItems;
    ASSERT_TRUE(Buffer->CanClearSections_ForMakeTemplate(AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(Text().contains(u".Words\r\r// 一段之末\r.Attachments\r\r.Words\r// 二段之始\r"_qs)) << Text().toStdString();
    // A verse before the sections goes too; the line after it there stays.
    LoadMelody(u"1 2 3 4 | 5 6 7 1 |"_qs);
    Load(u"W1@1,1: 天 地 // 注\rT: 歌\r"_qs + Text() + u"人 和\r"_qs);
    ASSERT_EQ(Placed().size(), 4u);
    ASSERT_TRUE(Buffer->CanClearSections_ForMakeTemplate(AItems));
    ASSERT_TRUE(Apply(AItems));
    EXPECT_TRUE(Placed().empty());
    EXPECT_TRUE(Text().startsWith(u" // 注\rT: 歌\r"_qs)) << Text().toStdString();
}

// The verse dialog gives back a verse of the same shape (as many syllables, the same line breaks):
// what changed is written over what it replaces, and the text kept between two changes (here a
// comment after the first line's syllables) stays as it was.
TEST_F(EditLyricVerseTest, AVerseOfTheSameShapeChangesOnlyWhatWasEdited)
{
    struct Case
    {
        const char *What;
        QString Lyrics; // as the dialog gives them back
        bool bShowVerseNumber;
        QStringList Words;
    };
    const Case Cases[] = {
        {"two syllables at once", u"夜 来\r人 和"_qs, false, {u"W1@1,1: 夜 来 // 注"_qs, u"人 和"_qs}},
        {"the first and the last syllable", u"夜 地\r人 风"_qs, false, {u"W1@1,1: 夜 地 // 注"_qs, u"人 风"_qs}},
        {"the prefix and a syllable", u"天 来\r人 和"_qs, true, {u"W1(True)@1,1: 天 来 // 注"_qs, u"人 和"_qs}},
        {"a skip run and the syllable after it", u"天 地/\r风 和"_qs, false, {u"W1@1,1: 天 地/ // 注"_qs, u"风 和"_qs}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        LoadSong(u"1 2 3 4 5"_qs, u"W1@1,1: 天 地 // 注\r人 和"_qs);
        TrecNbx4LyricVerseInfo Info;
        Info.SetToDefault();
        Info.VertInfo = Prefix(0).VertInfo;
        Info.ExtraData = Prefix(0).ExtraInfo;
        Info.VertInfo.bShowVerseNumber = C.bShowVerseNumber;
        Info.HorzLocation.InitializeToAbsLocate_BarlineAndNote(0, 0);
        Info.bAutoRightLocate = false;
        Info.ABCText_Lyrics = C.Lyrics;
        TrecNbx4ABCTextReplaceItem Item;
        ASSERT_TRUE(Buffer->CanEditLyricVerse(setChange, -1, 0, Info, Item));
        ASSERT_TRUE(Apply(Item));
        EXPECT_EQ(SectionLines(u".Words"_qs), C.Words);
    }
}

TEST_F(EditLyricVerseTest, OneSyllableChangedInPlace)
{
    LoadSong(u"1 2 3 4"_qs, u"W1@1,1: my heart/ will"_qs);
    TrecNbx4SymbolPureLyricData Data;
    Data.Text = u"soul"_qs;
    Data.TextCenteredRange = TRkRange::Create(0, 4);
    TrecNbx4ABCTextReplaceItem Item;
    ASSERT_TRUE(Buffer->CanChangePureLyric(Lyric(0, 1), Data, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"my"_qs}, {1, u"soul"_qs}, {3, u"will"_qs}}));
    // A prefix, a centred part and melisma lines.
    Data.Text = u"(女)我们"_qs;
    Data.TextCenteredRange = TRkRange::Create(3, 1);
    Data.SetUnderlineCount(1);
    ASSERT_TRUE(Buffer->CanChangePureLyric(Lyric(0, 0), Data, Item));
    ASSERT_TRUE(Apply(Item));
    TrecNbx4SymbolPureLyricData Read;
    ASSERT_TRUE(Buffer->Lyric_GetPureLyricData(Lyric(0, 0), Read));
    EXPECT_EQ(Read.GetPrefixText(), u"(女)"_qs);
    EXPECT_EQ(Read.GetLyricText(), u"我们"_qs);
    EXPECT_EQ(Read.TextCenteredRange, TRkRange::Create(3, 1));
    EXPECT_EQ(Placed().at(1), (std::pair<int32_t, QString> {1, u"soul"_qs}));
    // Only a highlighted lyric is changed by the highlight form, which keeps it highlighted.
    TrecNbx4Highlight NewHighlight;
    EXPECT_FALSE(Buffer->CanChangePureLyric_Highlight(Data, Item, NewHighlight));
    SetHighlight(TrecNbx4Highlight {-1, Lyric(0, 2), -1});
    ASSERT_TRUE(Buffer->CanChangePureLyric_Highlight(Data, Item, NewHighlight));
    EXPECT_EQ(NewHighlight.AttachIndex, Lyric(0, 2));
}

TEST_F(EditLyricVerseTest, SyllablesPlacedAgainFromOneOnAndDroppedOnAnotherNote)
{
    // 人 was typed onto the rest; placed again from 地 on, the rest is passed over; 天 stays.
    TNbx4ABCTextReplaceItems Items;
    LoadSong(u"1 2 0 3 | 4 5"_qs, u"W1@1,1: 天 地 人 和"_qs);
    ASSERT_TRUE(Buffer->CanReformatLyricsVerseFromPos(Lyric(0, 1), Items));
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(SectionLines(u".Words"_qs), (QStringList {u"W1@1,1: 天 地/ 人 和"_qs}));
    EXPECT_FALSE(Buffer->CanReformatLyricsVerseFromPos(Lyric(0, 1), Items)); // nothing left to change

    // Dropped two notes on: the syllable before takes the notes passed; dropped on its own note: no.
    LoadSong(u"1 2 3 4 | 5 6 7"_qs, u"W1@1,1: 天 地 人"_qs);
    TrecNbx4ABCTextReplaceItem Item;
    EXPECT_FALSE(Buffer->Lyrics_CanMoveLyricsToNote(Lyric(0, 1), 1, Item));
    EXPECT_FALSE(Buffer->Lyrics_CanMoveLyricsToNote(Lyric(0, 1), 4, Item)); // a barline
    ASSERT_TRUE(Buffer->Lyrics_CanMoveLyricsToNote(Lyric(0, 1), 5, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Placed(), (TPlaced {{0, u"天"_qs}, {5, u"地"_qs}, {6, u"人"_qs}}));
    // The first syllable moves the verse's start.
    SetHighlight(TrecNbx4Highlight {-1, Lyric(0, 0), -1});
    ASSERT_TRUE(Buffer->Lyrics_CanMoveLyricsToNote_Highlight(1, Item));
    ASSERT_TRUE(Apply(Item));
    EXPECT_EQ(Placed(), (TPlaced {{1, u"天"_qs}, {6, u"地"_qs}, {7, u"人"_qs}}));
}

} // namespace EditLyricVerseTest_cpp
