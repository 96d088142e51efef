// Lyric verses following inserted and deleted notes: the lock-mode table over the edits and the
// verse's place, the primitives' edge cases, and, under the locked mode, every syllable and every
// attachment that survives an edit found on the same note as before.

#include "EditFollowTestSupport.h"

#include <map>
#include <string>

namespace EditLyricFollowTest_cpp {

namespace {

// 0:1 1:2 2:3 3:4 4:| 5:5 6:6 7:7 8:1 9:| 10:2 11:3 12:4 13:5 14:|; notes are numbered 0-3 at
// basic 0-3, 4-7 at 5-8 and 8-11 at 10-13.
const QString cTableMelody = u"1 2 3 4 | 5 6 7 1 | 2 3 4 5 |"_qs;

enum TEdit
{
    eInsertNote, // a note typed before basic index 5
    eDeleteNote, // the note at 5
    eDeleteBarline, // the barline at 4
    eDeleteRange // the notes at 5, 6 and 7
};

class EditLyricFollowTest : public Nbx4FollowTest
{
protected:
    // The voice's items of an edit and the items that follow it, put together as the insert and
    // delete commands do.
    TNbx4ABCTextReplaceItems EditItems(TEdit AEdit)
    {
        TNbx4ABCTextReplaceItems Items;
        switch (AEdit) {
        case eInsertNote:
            Items.push_back(InsertNoteItem(5));
            Buffer->Edit_AppendFollowItems_Insert(5, 1, 1, Items);
            break;
        case eDeleteNote:
        case eDeleteBarline: {
            const int32_t Index = AEdit == eDeleteNote ? 5 : 4;
            Items.push_back(DeleteSymbolItem(Index));
            Buffer->Edit_AppendFollowItems_Delete(Index, Items);
            break;
        }
        case eDeleteRange:
            Items.push_back(DeleteSymbolItem(5));
            Items.push_back(DeleteSymbolItem(6));
            Items.push_back(DeleteSymbolItem(7));
            Buffer->Edit_AppendFollowItems_DeleteRange(TRkRange::Create(5, 3), Items);
            break;
        }
        return Items;
    }

    // Each syllable of each verse (the blank that ends a western word left out) with its note, and each attachment's line with its anchor; a
    // note is named by its index in the score before the edit (AMap: new index to old).
    std::multimap<int32_t, std::string> Contents(const std::vector<int32_t> &AOldIndexOf) const
    {
        std::multimap<int32_t, std::string> R;
        for (int32_t i = 0; i < Buffer->Attach_GetCount(); ++i) {
            QString What;
            if (Buffer->Attach_IsLyric(i)) {
                What = u"verse "_qs + QString::number(Buffer->Lyric_GetVerseBufferIndexFromAttachIndex(i)) + u": "_qs
                    + Buffer->Lyric_GetParseInfoPtrFromAttachIndex(i)->Text.Data.Text.trimmed();
            } else if (const auto *P = Buffer->Attachments_GetPtr_FromAttachIndex(i)) {
                What = P->ValuesToABCText();
            } else {
                continue;
            }
            const int32_t Basic = Buffer->Attach_GetBasicIndex(i);
            R.emplace(AOldIndexOf.empty() ? Basic : AOldIndexOf.at(std::size_t(Basic)), What.toStdString());
        }
        return R;
    }
};

} // namespace

TEST_F(EditLyricFollowTest, LockModeByEditByVersePlace)
{
    struct Case
    {
        TNbx4LyricLockMode Mode;
        TEdit Edit;
        const char16_t *Place;
        const char16_t *Verse;
        const char16_t *Expected;
    };
    // before: notes 0-2; spanning: 2 3 5 6; starting at: 5 6; after: 7 8 (10 11 for the range).
    const Case Cases[] = {
        // Typing a note before 5.
        {llmYes, eInsertNote, u"before", u"W1@1,1: 天 地 人", u"W1@1,1: 天 地 人"},
        {llmYes, eInsertNote, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地/ 人 和"},
        {llmYes, eInsertNote, u"starting at", u"W1@2,1: 天 地", u"W1@1,6: 天 地"},
        {llmYes, eInsertNote, u"after", u"W1@2,3: 天 地", u"W1@1,8: 天 地"},
        {llmAuto, eInsertNote, u"before", u"W1@1,1: 天 地 人", u"W1@1,1: 天 地 人"},
        {llmAuto, eInsertNote, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmAuto, eInsertNote, u"starting at", u"W1@2,1: 天 地", u"W1@1,6: 天 地"},
        {llmAuto, eInsertNote, u"after", u"W1@2,3: 天 地", u"W1@1,8: 天 地"},
        {llmNo, eInsertNote, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmNo, eInsertNote, u"starting at", u"W1@2,1: 天 地", u"W1@2,1: 天 地"},
        {llmNo, eInsertNote, u"after", u"W1@2,3: 天 地", u"W1@2,3: 天 地"},
        // Deleting the note at 5.
        {llmYes, eDeleteNote, u"before", u"W1@1,1: 天 地 人", u"W1@1,1: 天 地 人"},
        {llmYes, eDeleteNote, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 和"},
        {llmYes, eDeleteNote, u"starting at", u"W1@2,1: 天 地", u"W1@1,5: 地"},
        {llmYes, eDeleteNote, u"after", u"W1@2,3: 天 地", u"W1@1,6: 天 地"},
        {llmAuto, eDeleteNote, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmAuto, eDeleteNote, u"starting at", u"W1@2,1: 天 地", u"W1@2,1: 天 地"},
        {llmAuto, eDeleteNote, u"after", u"W1@2,3: 天 地", u"W1@1,6: 天 地"},
        {llmNo, eDeleteNote, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmNo, eDeleteNote, u"after", u"W1@2,3: 天 地", u"W1@2,3: 天 地"},
        // Deleting the barline at 4: a verse behind it is written by its note, which stays.
        {llmYes, eDeleteBarline, u"before", u"W1@1,1: 天 地 人", u"W1@1,1: 天 地 人"},
        {llmYes, eDeleteBarline, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmYes, eDeleteBarline, u"after", u"W1@2,1: 天 地", u"W1@1,5: 天 地"},
        {llmAuto, eDeleteBarline, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmAuto, eDeleteBarline, u"after", u"W1@2,1: 天 地", u"W1@1,5: 天 地"},
        {llmNo, eDeleteBarline, u"after", u"W1@2,1: 天 地", u"W1@2,1: 天 地"},
        // Deleting the notes at 5-7: a verse inside goes, one that the range cuts keeps its text.
        {llmYes, eDeleteRange, u"before", u"W1@1,1: 天 地 人", u"W1@1,1: 天 地 人"},
        {llmYes, eDeleteRange, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmYes, eDeleteRange, u"starting at", u"W1@2,1: 天 地", u""},
        {llmYes, eDeleteRange, u"after", u"W1@3,1: 天 地", u"W1@1,6: 天 地"},
        {llmAuto, eDeleteRange, u"spanning", u"W1@1,3: 天 地 人 和", u"W1@1,3: 天 地 人 和"},
        {llmAuto, eDeleteRange, u"starting at", u"W1@2,1: 天 地", u""},
        {llmAuto, eDeleteRange, u"after", u"W1@3,1: 天 地", u"W1@1,6: 天 地"},
        {llmNo, eDeleteRange, u"starting at", u"W1@2,1: 天 地", u"W1@2,1: 天 地"},
        {llmNo, eDeleteRange, u"after", u"W1@3,1: 天 地", u"W1@3,1: 天 地"},
    };
    const char *ModeNames[] = {"auto", "yes", "no"};
    const char *EditNames[] = {"insert note", "delete note", "delete barline", "delete range"};
    for (const Case &C : Cases) {
        SCOPED_TRACE(testing::Message() << ModeNames[C.Mode] << ", " << EditNames[C.Edit] << ", "
                                        << QString::fromUtf16(C.Place).toStdString());
        SetLockMode(C.Mode);
        LoadMelody(cTableMelody);
        Load(Text() + QString::fromUtf16(C.Verse) + u'\r');
        ASSERT_EQ(Buffer->Lyric_GetVerseBufferCount(), 1);
        ASSERT_TRUE(Apply(EditItems(C.Edit)));
        EXPECT_EQ(SectionLines(u".Words"_qs).value(0), QString::fromUtf16(C.Expected));
    }
}

// In the automatic mode a verse that holds the insertion point keeps its text, unless another
// verse starts there: then every verse follows.
TEST_F(EditLyricFollowTest, InTheAutomaticModeAVerseStartingAtThePointMakesAllFollow)
{
    SetLockMode(llmAuto);
    LoadMelody(cTableMelody);
    Load(Text() + u"W1@1,3: 天 地 人 和\rW2@2,1: 春 夏\r"_qs);
    ASSERT_TRUE(Apply(EditItems(eInsertNote)));
    EXPECT_EQ(SectionLines(u".Words"_qs), (QStringList {u"W1@1,3: 天 地/ 人 和"_qs, u"W2@1,6: 春 夏"_qs}));
}

TEST_F(EditLyricFollowTest, SkipRunsAndVersesAtTheEdges)
{
    SetLockMode(llmYes);
    struct Case
    {
        const char *What;
        QString Melody, Words;
        bool bInsert;
        int32_t Index;
        QStringList Expected;
    };
    const Case Cases[] = {
        // An English word that loses its skip run keeps one blank from the next word.
        {"English run gone", u"1 2 3 4"_qs, u"W1: Hap- py/ day"_qs, false, 2, {u"W1: Hap- py  day"_qs}},
        {"run gone", u"1 2 3 4"_qs, u"W1: 天 地/ 人"_qs, false, 2, {u"W1: 天 地 人"_qs}},
        // A syllable deleted with its run: the one before takes over the notes passed.
        {"run taken over", u"1 2 3 4 5"_qs, u"W1: 天 地 人/ 和"_qs, false, 2, {u"W1: 天 地/ 和"_qs}},
        // A run of two written after a blank would open a line comment: it goes against the syllable.
        {"no line comment", u"1 2 3 4 5 6"_qs, u"W1: 天 地 / 人 / 和"_qs, false, 3, {u"W1: 天 地// 和"_qs}},
        {"one-syllable verse", u"1 2 3"_qs, u"W1: 天 地 人\rW2@1,2: 春"_qs, false, 1,
            {u"W1: 天 人"_qs}},
        // Typing before the last syllable's note: the note it moves to is not in the score yet.
        {"insert before the last note", u"1 2 3"_qs, u"W1: 天 地 人"_qs, true, 2, {u"W1: 天 地/ 人"_qs}},
        // The implicit first verse gets a prefix when its start moves.
        {"implicit verse", u"1 2 3"_qs, u"天 地 人"_qs, true, 0, {u"W1@1,2: 天 地 人"_qs}},
        // A verse whose start is relative to the verse before it.
        {"relative start", u"1 2 3 4 5"_qs, u"W1: 天 地\rW2/: 春 夏"_qs, true, 0,
            {u"W1@1,2: 天 地"_qs, u"W2@1,5: 春 夏"_qs}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.What);
        LoadMelody(C.Melody);
        Load(Text() + C.Words + u'\r');
        TNbx4ABCTextReplaceItems Items;
        if (C.bInsert) {
            Items.push_back(InsertNoteItem(C.Index));
            Buffer->Edit_AppendFollowItems_Insert(C.Index, 1, 1, Items);
        } else {
            Items.push_back(DeleteSymbolItem(C.Index));
            Buffer->Edit_AppendFollowItems_Delete(C.Index, Items);
        }
        ASSERT_TRUE(Apply(Items));
        EXPECT_EQ(SectionLines(u".Words"_qs), C.Expected);
    }
}

TEST_F(EditLyricFollowTest, PrimitivesRefuseWhatTheyCannotWrite)
{
    Load(Nbx4FollowSong());
    TrecNbx4ABCTextReplaceItem Item;
    TNbx4ABCTextReplaceItems Items;
    EXPECT_FALSE(Buffer->Lyrics_CanMoveVerse_FromNoteIndex(5, 1, Item)) << "no such verse";
    EXPECT_FALSE(Buffer->Lyrics_CanMoveVerse_FromNoteIndex(0, -1, Item)) << "no such note";
    EXPECT_FALSE(Buffer->Lyrics_CanMoveLyrics(1, -5, Item)) << "no note five back";
    EXPECT_FALSE(Buffer->Lyrics_CanMoveLyrics(2, -2, Item)) << "a run cannot go below nothing";
    EXPECT_FALSE(Buffer->Lyrics_CanMoveLyrics(Buffer->Attach_GetCount() - 1, 1, Item)) << "no syllable";
    EXPECT_FALSE(Buffer->Lyrics_CanDeleteLyric(0, 12, Items)) << "outside the verse";
    EXPECT_FALSE(Buffer->CanDeleteLyric_FromNote(0, 5, Item)) << "a note without a syllable";
    EXPECT_FALSE(Buffer->CanDeleteLyricsVerse(2, Item));
    EXPECT_TRUE(Item.IsInvalid());
    TrecNbx4HorzLocation Absolute;
    Absolute.InitializeToAbsLocate_BasicIndex(3);
    EXPECT_FALSE(Buffer->Lyrics_CanChangeLyricRightLocation(0, Absolute, Item)) << "a run is relative";
    // Moving a syllable by no note rewrites the run as it is.
    ASSERT_TRUE(Buffer->Lyrics_CanMoveLyrics(4, 0, Item));
    EXPECT_EQ(Item.NewText, u"/"_qs);
    // A location in the note-index form, counted from 1.
    ASSERT_TRUE(Buffer->Lyrics_CanMoveVerse_FromNoteOffset(1, 2, Item));
    EXPECT_EQ(Item.NewText, u"W2@1,8:"_qs);
    ASSERT_TRUE(Buffer->Lyrics_CanMoveVerse_FromNoteIndex(1, 0, Item));
    EXPECT_EQ(Item.NewText, u"W2@1,1:"_qs);
}

// Under the locked mode, typing a note anywhere and deleting any note leaves every syllable and
// every attachment that survives on the note it was on (a deleted note takes its own with it).
TEST_F(EditLyricFollowTest, UnderTheLockedModeEverythingStaysOnItsNote)
{
    SetLockMode(llmYes);
    Load(Nbx4FollowSong());
    const int32_t Count = Buffer->Basic_GetCount();
    ASSERT_EQ(Contents({}).size(), 19u); // 14 syllables and 5 attachments
    for (int32_t I = 0; I <= Count; ++I) {
        SCOPED_TRACE(testing::Message() << "typing before " << I);
        Load(Nbx4FollowSong());
        const auto Before = Contents({});
        TNbx4ABCTextReplaceItems Items {InsertNoteItem(I)};
        TNbx4ABCTextReplaceItems Follow;
        if (Buffer->Attachments_CanInsertBasicSymbol(I, 1, Follow)) ABC_TextReplaceItems_AddRange(Items, Follow);
        Buffer->Lyric_FollowSymbolInsert(I, 1, Items);
        ASSERT_TRUE(Apply(Items));
        std::vector<int32_t> OldIndexOf;
        for (int32_t b = 0; b < Buffer->Basic_GetCount(); ++b) OldIndexOf.push_back(b < I ? b : b == I ? -1 : b - 1);
        EXPECT_EQ(Contents(OldIndexOf), Before);
    }
    for (int32_t D = 0; D < Count; ++D) {
        Load(Nbx4FollowSong());
        if (!Buffer->Basic_IsNote(D)) continue;
        SCOPED_TRACE(testing::Message() << "deleting " << D);
        auto Expected = Contents({});
        Expected.erase(D);
        TNbx4ABCTextReplaceItems Items {DeleteSymbolItem(D)};
        TNbx4ABCTextReplaceItems Follow;
        if (Buffer->Attachments_CanDeleteBasicSymbol(D, 1, Follow)) ABC_TextReplaceItems_AddRange(Items, Follow);
        Buffer->Lyric_FollowSymbolDelete(D, -1, Items);
        ASSERT_TRUE(Apply(Items));
        std::vector<int32_t> OldIndexOf;
        for (int32_t b = 0; b < Buffer->Basic_GetCount(); ++b) OldIndexOf.push_back(b < D ? b : b + 1);
        EXPECT_EQ(Contents(OldIndexOf), Expected);
    }
}

// Without following, a deleted note's syllable slides onto the next note.
TEST_F(EditLyricFollowTest, WithoutFollowingSyllablesSlide)
{
    SetLockMode(llmNo);
    LoadMelody(u"1 2 3"_qs);
    Load(Text() + u"W1: 天 地 人\r"_qs);
    TNbx4ABCTextReplaceItems Items {DeleteSymbolItem(1)};
    Buffer->Edit_AppendFollowItems_Delete(1, Items);
    EXPECT_EQ(Items.size(), 1u);
    ASSERT_TRUE(Apply(Items));
    EXPECT_EQ(Buffer->Attach_GetBasicIndex(Buffer->Lyric_Find(0, 1)), 1);
    EXPECT_EQ(Buffer->Lyric_GetParseInfoPtrFromAttachIndex(Buffer->Lyric_Find(0, 1))->Text.Data.Text, u"地"_qs);
}

} // namespace EditLyricFollowTest_cpp
