// The lyric questions of the edits, dialogs and key handlers, asked of small built songs: verses
// against note ranges, text ranges, syllables lying over each other, verses made from the lyric
// dialogs' record, the verse dialog's preview text, moving between syllables, and the coloured
// display mode's verse colours on the page.

#include "BufferTestSupport.h"

#include "Nbx4.Basic.Globals.h"
#include "Nbx4RenderScore.h"

#include <QCoreApplication>
#include <QDir>

#include <vector>

namespace LyricQueryTest_cpp {

namespace {

// The song of LyricSongTest. Notes 0-4 (3 and 4 tied), barline 5, notes 6-9, barline 10, Return 11,
// notes 12-15, barline 16, notes 17-20, barline 21. Verse 0 on notes 0 1 2 3 6 7 8 (attach 0-6),
// verse 1 on 0 1 2 3 6 7 (attach 7-12), the compound chorus (verses 1-2) on 12 13 17 18 (attach 13-16).
QString Song(const QString &AMoreWords = QString())
{
    return VoiceDoc(u"1_ 2_ 3 (5 5) | 6_ 5_ 3 2 | $ 1_ 2_ 3 4 | 5 6 5 3 |"_qs)
        + u"W1(True)@1,1: {天_} {地_} 人 和 / 春 {夏_} 秋\r"
          u"W2(True)@1,1: Hap- py birth- day | to you\r"
          u"W1-2@3,1: 月 亮 | 星 星\r"_qs
        + AMoreWords;
}

QString LyricDoc(const QString &AMelody, std::initializer_list<const char16_t *> AWords)
{
    QString T = VoiceDoc(AMelody);
    for (const char16_t *L : AWords) T += QString::fromUtf16(L) + u'\r';
    return T;
}

QString TextOf(const QString &AText, const TRkRange &R)
{
    return R.IsValid() ? AText.mid(R.StartIndex, R.Length) : u"<invalid>"_qs;
}

TRkRange R2(int32_t AFirst, int32_t ALast)
{
    return TRkRange::Create2(AFirst, ALast);
}

TrecNbx4HorzLocation Location(const QString &AText)
{
    TrecNbx4HorzLocation L;
    int32_t Last = -1;
    ABC_SymbolCommon_ParseHorzLocation(AText, TRkRange::Create(0, int32_t(AText.size())), L, Last);
    return L;
}

class LyricQueryTest : public BufferTest
{
protected:
    void TearDown() override
    {
        Nbx4Globals().RuntimeOptions.bHighlightedMode = false;
        BufferTest::TearDown();
    }
};

} // namespace

TEST_F(LyricQueryTest, VersesAgainstNoteRanges)
{
    // Verse 3 starts past the score and places nothing: it answers False everywhere.
    const auto B = BuildScore(Song(u"W3@9,1: 无\r"_qs));
    ASSERT_EQ(B->Lyric_GetVerseBufferCount(), 4);
    ASSERT_FALSE(B->Lyric_GetBasicIndexRangeFromVerseBufferIndex(3).IsValid());

    struct Case
    {
        const char *Name;
        int32_t Verse;
        TRkRange Range; // a single index is (i, 1)
        bool bExpected;
    } const Cases[] = {
        {"after", 2, R2(11, 11), true},
        {"after", 2, R2(12, 12), false},
        {"after range", 2, R2(9, 11), true},
        {"after range", 2, R2(9, 12), false},
        {"before", 0, R2(9, 9), true},
        {"before", 0, R2(8, 8), false},
        {"before range", 1, R2(8, 10), true},
        {"before range", 0, R2(8, 10), false},
        {"include", 0, R2(8, 8), true},
        {"include", 1, R2(8, 8), false},
        {"include range", 0, R2(1, 8), true},
        {"include range", 1, R2(1, 8), false},
        {"start", 2, R2(12, 12), true},
        {"start", 2, R2(13, 13), false},
        {"intersects", 2, R2(10, 12), true},
        {"intersects", 2, R2(9, 11), false},
        {"after", 3, R2(0, 0), false},
        {"before", 3, R2(21, 21), false},
        {"include range", 3, R2(0, 21), false},
        {"intersects", 3, R2(0, 21), false},
    };
    for (const Case &C : Cases) {
        const std::string N = C.Name;
        bool b = false;
        if (N == "after") b = B->Lyric_VerseIsAfterBasicIndex(C.Verse, C.Range.StartIndex);
        if (N == "after range") b = B->Lyric_VerseIsAfterBasicIndexRange(C.Verse, C.Range);
        if (N == "before") b = B->Lyric_VerseIsBeforeBasicIndex(C.Verse, C.Range.StartIndex);
        if (N == "before range") b = B->Lyric_VerseIsBeforeBasicIndexRange(C.Verse, C.Range);
        if (N == "include") b = B->Lyric_VerseIsIncludeBasicIndex(C.Verse, C.Range.StartIndex);
        if (N == "include range") b = B->Lyric_VerseIsIncludeBasicIndexRange(C.Verse, C.Range);
        if (N == "start") b = B->Lyric_VerseIsStartFromBasicIndex(C.Verse, C.Range.StartIndex);
        if (N == "intersects") b = B->Lyric_VerseIntersectsWithBasicIndexRange(C.Verse, C.Range);
        EXPECT_EQ(b, C.bExpected) << N << " verse " << C.Verse << " " << C.Range.StartIndex << ".."
                                  << C.Range.GetEndIndex();
    }

    // Verses meeting a range, with a verse number or any, by first note.
    using V = std::vector<int32_t>;
    EXPECT_EQ(B->Lyric_GetVerseArray(R2(0, 21), -1), (V {0, 1, 2}));
    EXPECT_EQ(B->Lyric_GetVerseArray(R2(9, 21), -1), (V {2}));
    EXPECT_EQ(B->Lyric_GetVerseArray(R2(0, 21), 0), (V {0, 2}));
    EXPECT_EQ(B->Lyric_GetVerseArray(R2(0, 21), 1), (V {1, 2}));
    EXPECT_EQ(B->Lyric_GetVerseArray(R2(9, 11), -1), (V {}));
    // Verses lying wholly inside a range.
    EXPECT_EQ(B->Lyric_GetVerseArray_IncludedByBasicIndexRange(R2(0, 8)), (V {0, 1}));
    EXPECT_EQ(B->Lyric_GetVerseArray_IncludedByBasicIndexRange(R2(0, 7)), (V {1}));
    EXPECT_EQ(B->Lyric_GetVerseArray_IncludedByBasicIndexRange(R2(13, 21)), (V {}));
    EXPECT_TRUE(B->Lyric_BasicIndexRangeIsIncludeVerse(R2(12, 18)));
    EXPECT_TRUE(B->Lyric_BasicIndexRangeIsIncludeVerse(R2(1, 21)));
    EXPECT_FALSE(B->Lyric_BasicIndexRangeIsIncludeVerse(R2(13, 21)));
    // The first (last) note with lyrics inside a range.
    EXPECT_EQ(B->Lyric_FindBasicIndexWithLyric(R2(4, 11), false), 6);
    EXPECT_EQ(B->Lyric_FindBasicIndexWithLyric(R2(4, 11), true), 8);
    EXPECT_EQ(B->Lyric_FindBasicIndexWithLyric(R2(9, 11), false), -1);
    EXPECT_EQ(B->Lyric_FindBasicIndexWithLyric(R2(0, 21), true), 18);
}

// A verse's syllables over a note range: from the first at or after its start to the one on its end,
// else to the one before the first past it; empty when none lies on or past the end.
TEST_F(LyricQueryTest, SyllablesOfAVerseOverANoteRange)
{
    const auto B = BuildScore(Song());
    struct Case
    {
        int32_t Verse;
        TRkRange Notes;
        TRkRange Expected; // length 0: empty
    } const Cases[] = {
        {0, R2(0, 8), R2(0, 6)},
        {0, R2(1, 6), R2(1, 4)},
        {0, R2(1, 5), R2(1, 3)}, // note 5 is a barline: up to the syllable before note 6
        {0, R2(4, 5), TRkRange::Create(4, 0)}, // no syllable inside
        {0, R2(7, 20), TRkRange::Create(5, 0)}, // the verse ends before note 20
        {2, R2(0, 13), R2(13, 14)},
        {1, R2(0, 21), TRkRange::Create(7, 0)},
    };
    for (const Case &C : Cases) {
        const TRkRange R = B->_Lyric_GetAttachIndexRangeFromBasicIndexRange(C.Verse, C.Notes);
        if (C.Expected.Length == 0)
            EXPECT_FALSE(R.IsNonEmpty()) << C.Verse << " " << C.Notes.StartIndex;
        else
            EXPECT_EQ(R, C.Expected) << C.Verse << " " << C.Notes.StartIndex;
    }
    EXPECT_FALSE(B->_Lyric_GetAttachIndexRangeFromBasicIndexRange(5, R2(0, 8)).IsNonEmpty());
}

TEST_F(LyricQueryTest, TextRangesOfSyllablesAndVerses)
{
    const QString Text = Song();
    const auto B = BuildScore(Text);
    struct Case
    {
        int32_t Attach;
        const char16_t *All;
        const char16_t *Syllable;
    } const Cases[] = {
        {0, u"{天_} ", u"{天_}"},
        {3, u"和 / ", u"和"}, // the item holds its skip run and the blanks after it
        {7, u"Hap- ", u"Hap-"},
        {10, u"day | ", u"day "}, // a western word keeps the blank that ends it
        {16, u"星", u"星"},
    };
    for (const Case &C : Cases) {
        EXPECT_EQ(TextOf(Text, B->Lyric_GetABCTextRange_All(C.Attach)), QString::fromUtf16(C.All)) << C.Attach;
        EXPECT_EQ(TextOf(Text, B->Lyric_GetABCTextRange_Text(C.Attach)), QString::fromUtf16(C.Syllable)) << C.Attach;
    }
    EXPECT_FALSE(B->Lyric_GetABCTextRange_All(17).IsValid()); // the tie's arc
    EXPECT_EQ(TextOf(Text, B->Lyric_GetABCTextRange_VersePrefix(2)), u"W1-2@3,1:"_qs);
    EXPECT_EQ(TextOf(Text, B->Lyric_GetABCTextRange_VerseIndex(2)).trimmed(), u"W1-2@3,1: 月 亮 | 星 星"_qs);
    EXPECT_FALSE(B->Lyric_GetABCTextRange_VerseIndex(3).IsValid());

    // The implicit first verse of a lyrics line without a prefix has no prefix text.
    const QString Plain = LyricDoc(u"1 2"_qs, {u"天 地"});
    const auto P = BuildScore(Plain);
    ASSERT_EQ(P->Lyric_GetVerseBufferCount(), 1);
    EXPECT_FALSE(P->Lyric_GetABCTextRange_VersePrefix(0).IsValid());
    EXPECT_EQ(TextOf(Plain, P->Lyric_GetABCTextRange_Text(1)), u"地"_qs);

    // The parse record and the highlighted syllable's data.
    TrecNbx4ABCParseInfo_Lyric Item;
    ASSERT_TRUE(B->Lyric_GetParseInfoFromAttachIndex(3, Item));
    EXPECT_EQ(Item.RightLocation.NotesCount, 1);
    EXPECT_FALSE(B->Lyric_GetParseInfoFromAttachIndex(17, Item));
    B->Highlight_SetToAttach(7);
    EXPECT_EQ(B->Lyric_Highlight_GetPureLyricData().ToABCText(), u"Hap-"_qs);
    B->Highlight_SetToBasic(6);
    EXPECT_TRUE(B->Lyric_Highlight_GetPureLyricData().Text.isEmpty());
}

TEST_F(LyricQueryTest, NoteForANewVerse)
{
    const auto B = BuildScore(Song());
    struct Case
    {
        int32_t Highlight; // basic index, -1: none
        TRkRange Selection; // from the caret's left side at StartIndex over Length symbols
        int32_t Expected;
    } const Cases[] = {
        {6, TRkRange::Create(0, 0), 6}, // the highlighted note
        {5, TRkRange::Create(0, 0), -1}, // a highlighted barline
        {-1, TRkRange::Create(5, 0), 6}, // the caret before the barline: the next note
        {-1, TRkRange::Create(10, 0), -1}, // no note after the caret on its line
        {-1, TRkRange::Create(1, 2), -1}, // a selection
    };
    for (const Case &C : Cases) {
        B->InternalStatus.Highlight.Clear();
        if (C.Highlight >= 0) B->Highlight_SetToBasic(C.Highlight);
        TrecNbx4CaretPos_Index Start, End;
        Start.Initialize(C.Selection.StartIndex, false);
        End.Initialize(C.Selection.StartIndex + C.Selection.Length, false);
        B->InternalStatus.Selection.Initialize(Start, End);
        EXPECT_EQ(B->Lyric_GetBasicIndexForAddNewVerse(), C.Expected) << C.Highlight << " " << C.Selection.StartIndex;
    }
}

// Two verses of one verse number on the same notes lie over each other; the wider syllable covers
// the narrower one, not the other way round.
TEST_F(LyricQueryTest, SyllablesLyingOverEachOther)
{
    const auto B = BuildScore(LyricDoc(u"1 2 3 4"_qs, {u"W1: {天地} 人 和", u"W1: 春 夏"}));
    ASSERT_EQ(B->Attach_GetBasicIndex(3), 0); // 春
    using V = std::vector<int32_t>;
    EXPECT_EQ(B->Lyric_GetOverlayLyricArray(0), (V {0, 3}));
    EXPECT_EQ(B->Lyric_GetOverlayLyricArray(3), (V {3}));
    EXPECT_EQ(B->Lyric_GetOverlayLyricArray(4), (V {1, 4})); // 人 and 夏 alike
    EXPECT_EQ(B->Lyric_GetOverlayLyricArray(2), (V {2}));
    // The verse with fewer syllables wins.
    EXPECT_EQ(B->Lyric_GetOverlayLyricWithinVerseOfLeastCharCount(0), 3);
    EXPECT_EQ(B->Lyric_GetOverlayLyricWithinVerseOfLeastCharCount(2), 2);
    EXPECT_EQ(B->Lyric_GetOverlayLyricWithinVerseOfLeastCharCount(7), -1);

    const std::vector<TrecNbx4RulesCheckItem_LyricOverlap> Items = B->Lyric_GetOverlayInfoArray(0);
    ASSERT_EQ(Items.size(), 1u);
    EXPECT_EQ(Items[0].VerseIndex1, 0);
    EXPECT_EQ(Items[0].VerseIndex2, 1);
    EXPECT_EQ(Items[0].BasicIndexRange, R2(0, 1));
    EXPECT_TRUE(B->Lyric_GetOverlayInfoArray(1).empty());

    // In the song the verses of one number never share notes.
    const auto S = BuildScore(Song());
    EXPECT_TRUE(S->Lyric_GetOverlayInfoArray(0).empty());
    EXPECT_TRUE(S->Lyric_GetOverlayInfoArray(1).empty());
    EXPECT_EQ(S->Lyric_GetOverlayLyricArray(1), (V {1}));
}

// Notes 0-4 (1 and 2 tied, 3 a rest), barline 5, notes 6-7.
TEST_F(LyricQueryTest, VersesFromTheLyricDialogs)
{
    const auto B = BuildMelody(u"1 (2 2) 0 3 | 4 5"_qs);
    struct Case
    {
        bool bAuto;
        const char16_t *Text;
        const char16_t *Written; // the lyric text, line breaks as blanks
        std::vector<int32_t> Skips;
    } const Cases[] = {
        // Spread over the notes: the tie takes one syllable, the rest is passed, a typed "/" is dropped.
        {true, u"\r\n  天 地 / 人  \r\n 和  ", u"天地//人  和", {0, 2, 0, 0}},
        {true, u"Hap- py\nday", u"Hap-py//  day", {0, 2, 0}}, // "-" ends a western syllable
        // As written.
        {false, u"天 / 地", u"天 / 地", {1, 0}},
        {false, u"", u"", {}},
    };
    for (const Case &C : Cases) {
        TrecNbx4LyricVerseInfo Info;
        Info.SetToDefault();
        Info.HorzLocation = Location(u"@1,1"_qs);
        Info.VertInfo.VerseNumber = 1;
        Info.ExtraData.Scale = 2.0f;
        Info.bAutoRightLocate = C.bAuto;
        Info.ABCText_Lyrics = QString::fromUtf16(C.Text);
        const TrecNbx4ABCParseInfo_Lyrics_Verse V = B->Lyric_MakeVerseParseInfo(Info);
        const std::string Name = QString::fromUtf16(C.Text).toStdString();
        EXPECT_TRUE(V.IsValid()) << Name;
        EXPECT_EQ(V.VersePrefix.Value.VertInfo.VerseNumber, 1) << Name;
        EXPECT_EQ(V.VersePrefix.Value.HorzLocation, Info.HorzLocation) << Name;
        EXPECT_FLOAT_EQ(V.VersePrefix.Value.ExtraInfo.Scale, 1.0f) << Name; // default extra data
        std::vector<int32_t> Skips;
        for (const TrecNbx4ABCParseInfo_Lyric &L : V.LyricsArray) Skips.push_back(L.RightLocation.NotesCount);
        EXPECT_EQ(Skips, C.Skips) << Name;
        QString Written;
        const bool bWritten = B->Lyric_GetABCTextOfVerse(Info, true, Written);
        EXPECT_EQ(bWritten, !Written.isEmpty()) << Name;
        EXPECT_EQ(Written, QString::fromUtf16(C.Written)) << Name;
    }

    // Without bNoReturn the respread text keeps its line breaks.
    TrecNbx4LyricVerseInfo Info;
    Info.SetToDefault();
    Info.bAutoRightLocate = true;
    Info.ABCText_Lyrics = u"天 地\r人"_qs;
    QString Written;
    ASSERT_TRUE(B->Lyric_GetABCTextOfVerse(Info, false, Written));
    EXPECT_TRUE(Written.contains(u'\r'));
}

// Melody "1_ 2_ 3_ 4_ | 5 6 | 7 1": notes 0-3 eighths (full beats at 0 and 2), barline 4, notes 5-6,
// barline 7, notes 8-9.
TEST_F(LyricQueryTest, FullBeatNoteForThePreview)
{
    const auto B = BuildMelody(u"1_ 2_ 3_ 4_ | 5 6 | 7 1"_qs);
    struct Case
    {
        int32_t From;
        int32_t Note;
        int32_t Offset;
    } const Cases[] = {
        {0, 0, 0},
        {1, 0, 1},
        {2, 2, 0},
        {3, 2, 1},
        {4, 5, 0},
        {6, 6, 0},
        {-1, -1, -1},
        {99, -1, -1},
    };
    for (const Case &C : Cases) {
        int32_t Offset = 7;
        EXPECT_EQ(B->FindFullBeatNote_ForAttachBranchPreview(C.From, Offset), C.Note) << C.From;
        EXPECT_EQ(Offset, C.Offset) << C.From;
    }
}

TEST_F(LyricQueryTest, MelodyTextForTheVersePreview)
{
    const auto B = BuildScore(Song());
    QString Text;
    ASSERT_TRUE(B->LyricVersePreview_GetABCText_FromBasicIndex(1, false, Text));
    EXPECT_EQ(Text.simplified(), u"2_ 3 (5 5) | 6_ 5_ 3 2 |"_qs);
    ASSERT_TRUE(B->LyricVersePreview_GetABCText_FromBasicIndex(1, true, Text));
    EXPECT_EQ(Text.simplified(), u"2_ 3 (5 5) | 6_ 5_ 3 2 | 1_ 2_ 3 4 | 5 6 5 3 |"_qs);
    ASSERT_TRUE(B->LyricVersePreview_GetABCText_FromBasicIndex(13, true, Text)); // no next line
    EXPECT_EQ(Text.simplified(), u"2_ 3 4 | 5 6 5 3 |"_qs);
    EXPECT_FALSE(B->LyricVersePreview_GetABCText_FromBasicIndex(40, false, Text));
    EXPECT_TRUE(Text.isEmpty());

    // From a location: bar 1 note 2 is the off-beat eighth; the preview starts one note earlier.
    int32_t Offset = -7;
    ASSERT_TRUE(B->LyricVersePreview_GetABCText_FromHorzLocation(Location(u"@1,2"_qs), false, Text, Offset));
    EXPECT_EQ(Offset, 1);
    EXPECT_EQ(Text.simplified(), u"1_ 2_ 3 (5 5) | 6_ 5_ 3 2 |"_qs);
    ASSERT_TRUE(B->LyricVersePreview_GetABCText_FromHorzLocation(Location(u"@2,1"_qs), false, Text, Offset));
    EXPECT_EQ(Offset, 0);
    EXPECT_EQ(Text.simplified(), u"6_ 5_ 3 2 |"_qs);
    EXPECT_FALSE(B->LyricVersePreview_GetABCText_FromHorzLocation(Location(u"@9,1"_qs), false, Text, Offset));
    EXPECT_EQ(Offset, -1);
}

// The arrow keys among the song's syllables: left and right within the verse, up and down to the
// nearest row, Home and End within the verse's line, Ctrl+Home and Ctrl+End to the verse's ends.
TEST_F(LyricQueryTest, ArrowKeysMoveBetweenSyllables)
{
    const auto B = BuildScore(Song());
    struct Case
    {
        int32_t From;
        TNbx4MoveDirection Direction;
        int32_t Expected; // -1: none
    } const Cases[] = {
        {1, mdLeft, 0}, {1, mdRight, 2}, {0, mdLeft, -1},
        {6, mdRight, -1}, // the verse's last syllable; 7 belongs to the next verse
        {1, mdDown, 8}, // the second verse's syllable on the same note
        {8, mdUp, 1}, {0, mdUp, -1}, {4, mdDown, 11}, {4, mdDocStart, 0}, {4, mdDocEnd, 6}, {14, mdLineStart, 13},
        {14, mdLineEnd, 16}, {4, mdNextPage, -1}, {17, mdLeft, -1}, // no lyric
    };
    for (const Case &C : Cases) {
        int32_t New = 99;
        EXPECT_EQ(B->_SelectLyricToEdit2(C.From, C.Direction, New), C.Expected >= 0) << C.From << " " << C.Direction;
        EXPECT_EQ(New, C.Expected) << C.From << " " << C.Direction;
    }

    // By page position, left and right stay on the row whatever the verse.
    int32_t New = -1;
    EXPECT_TRUE(B->_SelectLyricToEdit(8, mdRight, New));
    EXPECT_EQ(New, 9);
    EXPECT_TRUE(B->_SelectLyricToEdit(7, mdLeft, New) == false && New == -1);
}

// Home and End stop at the line's ends; up and down reach only 10 mm to either side.
TEST_F(LyricQueryTest, ArrowKeysStayOnTheLineAndNearby)
{
    struct Case
    {
        int32_t From;
        TNbx4MoveDirection Direction;
        int32_t Expected;
    };
    const auto Check = [](const TNbx4SimpleBuffer &B, std::initializer_list<Case> ACases) {
        for (const Case &C : ACases) {
            int32_t New = 99;
            B._SelectLyricToEdit2(C.From, C.Direction, New);
            EXPECT_EQ(New, C.Expected) << C.From << " " << C.Direction;
        }
    };
    // Notes 0-3, barline 4, notes 5-8: the second verse has one syllable, on the last note.
    const auto Row = BuildScore(LyricDoc(u"1 2 3 4 | 5 6 7 1 |"_qs, {u"W1: 天 地 人 和 春 夏 秋 冬", u"W2@2,4: 甲"}));
    ASSERT_EQ(Row->Attach_GetBasicIndex(8), 8);
    const float X = Row->Attach_GetSymbol(8)->Pos().X;
    ASSERT_GT(X - Row->Attach_GetSymbol(4)->Pos().X, 10.0f); // 春 on note 5
    ASSERT_LT(X - Row->Attach_GetSymbol(7)->Pos().X, 10.0f); // 冬 on note 8
    Check(*Row, {{0, mdDown, -1}, {4, mdDown, -1}, {7, mdDown, 8}, {8, mdUp, 7}});
    // Notes 0-3, barline 4, Return 5, notes 6-7: one verse over two lines.
    const auto Lines = BuildScore(LyricDoc(u"1 2 3 4 | $ 5 6"_qs, {u"W1: 天 地 人 和 春 夏"}));
    ASSERT_EQ(Lines->Line_GetCount(), 2);
    Check(*Lines, {{5, mdLineStart, 4}, {4, mdLineEnd, 5}, {1, mdLineEnd, 3}, {2, mdLineStart, 0}, {4, mdLeft, 3}});
}

// In the coloured display mode each verse's syllables are drawn in their verse's colour, a compound
// verse in its first verse's.
TEST_F(LyricQueryTest, ColouredModeDrawsEachVerseInItsColour)
{
    Nbx4Globals().RuntimeOptions.bHighlightedMode = true;
    const TrecNbx4ApplicationOptions_Page_Color &Colors = Nbx4Globals().AppOptions.Page.Color;
    ASSERT_NE(Colors.HighlightedMode_GetColor_Lyric(0), Colors.HighlightedMode_GetColor_Lyric(1));
    const auto B = BuildScore(Song());
    const float Dpi = 150.0f;
    const QImage Page = Nbx4RenderPage(*B, 0, Dpi);
    Page.save(QDir(QCoreApplication::applicationDirPath()).filePath(u"LyricColouredMode-1.png"_qs));

    for (int32_t i = 0; i < 17; ++i) {
        const int32_t Verse = B->Lyric_GetVerseBufferIndexFromAttachIndex(i);
        const TGPColor Expected = Colors.HighlightedMode_GetColor_Lyric(Verse == 1 ? 1 : 0);
        TNbx4Symbol *S = B->Attach_GetSymbol(i);
        EXPECT_EQ(S->Color(), Expected) << i;
        // The darkest pixel of the syllable's box is its ink at full cover: the verse's colour.
        const TGPRectF R = S->BoundsWithPos();
        const float k = Dpi / 25.4f;
        QRgb Darkest = qRgb(255, 255, 255);
        for (int y = int(R.GetTop() * k); y <= int(R.GetBottom() * k); ++y)
            for (int x = int(R.GetLeft() * k); x <= int(R.GetRight() * k); ++x)
                if (qGray(Page.pixel(x, y)) < qGray(Darkest)) Darkest = Page.pixel(x, y);
        EXPECT_NEAR(qRed(Darkest), qRed(Expected), 24) << i;
        EXPECT_NEAR(qGreen(Darkest), qGreen(Expected), 24) << i;
        EXPECT_NEAR(qBlue(Darkest), qBlue(Expected), 24) << i;
    }
}

} // namespace LyricQueryTest_cpp
