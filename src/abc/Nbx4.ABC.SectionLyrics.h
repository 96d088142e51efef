#pragma once
// The lyrics: the .Words section (and the verse-prefixed lines before the first section) read
// into verses of lyric items, one item per note, and written back.
//
// A verse starts with a verse prefix ("W...:", Nbx4.ABC.SymbolCommon.h) and goes on with lyric
// items. An item is a syllable, the blanks after it, and optionally a skip run of "|" then "/"
// (with the blanks after it): no run puts the next item on the next note; n "/" skip n notes;
// b "|" then n "/" put the next item on note n of the bar b bars further on.
//
// A syllable is plain or braced. Plain: an optional opening mark, one body (an escape, a western
// word with the blank or "-" that ends it, or one other character; a surrogate pair is one
// character), then closing marks. Braced: "{" text "}" where "[" ... "]" marks the centred part
// and "_" after a character adds an extension line under it.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.LyricData.h"
#include "Nbx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// ---- Parse records ------------------------------------------------------------------------------

// One syllable; Header covers it with the blanks after it (the item holds the tokens).
struct TrecNbx4ABCParseInfo_PureLyric
{
    TrecNbx4ABCParseInfo_PieceHeader Header; // pitPureLyric
    TrecNbx4SymbolPureLyricData Data;
    bool bLineBreak = false; // the syllable ends a text line
    int32_t SyllableLast = -1; // the syllable's last character, before the blanks

    void SetToInvalid();
    QString ToABCText() { return Data.ToABCText(); }
};

// The skip run after a syllable.
struct TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip
{
    TrecNbx4ABCParseInfo_PieceHeader Header; // pitBarlinesAndNotesToSkip
    int32_t BarlinesCount = 0;
    int32_t NotesCount = 0;

    void SetToInvalid();
    TrecNbx4HorzLocation ToHorzLocation() const;
};

// One lyric item: Header covers the syllable, the run and every blank read after them; its tokens
// are the syllable's (ttPureLyric, without the blanks) and the run's (ttBarlinesAndNotesToSkip).
struct TrecNbx4ABCParseInfo_Lyric
{
    TrecNbx4ABCParseInfo_SymbolHeader Header; // pitLyric
    TrecNbx4ABCParseInfo_PureLyric Text;
    TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip RightLocation;

    void SetToInvalid();
    // The syllable and its run; with bWithLineBreak a syllable that ends a line is followed by CR LF
    // (bCRLF) or CR. No " //" is left, so that no lyric starts a line comment.
    QString ToABCText(bool bWithLineBreak, bool bCRLF);
};

struct TrecNbx4ABCParseInfo_Lyrics_Verse
{
    TrecNbx4LyricVersePrefix_WithParseInfo VersePrefix;
    std::vector<TrecNbx4ABCParseInfo_Lyric> LyricsArray;
    TRkRange ABCTextRange; // from the prefix to the end of the last item read
    // Filled by the score buffer: the verse's lyric symbols in the attach buffer, and the note of
    // its first syllable (-1: none).
    TRkRange AttachIndexRange;
    int32_t FromBasicIndex = -1;

    void Initialize(const TrecNbx4LyricVersePrefix_WithParseInfo &AVersePrefix,
        const std::vector<TrecNbx4ABCParseInfo_Lyric> &ALyricsArray, const TRkRange &AABCTextRange);
    void SetToInvalid();
    bool IsValid() const { return VersePrefix.IsValid(); }
    bool IsEmpty() const { return LyricsArray.empty(); }
    // Verse 1 standing for verses 1 .. VerseCount in one text line.
    bool IsCompound() const;
    TrecNbx4LyricVersePrefix_VertInfo *GetVertInfoPtr() { return &VersePrefix.Value.VertInfo; }
    void AddItem(const TrecNbx4ABCParseInfo_Lyric &AItem) { LyricsArray.push_back(AItem); }
    void AddItem(TrecNbx4ABCParseInfo_Lyric &&AItem) { LyricsArray.push_back(std::move(AItem)); }
    // Reads items from the start of ARange until one does not read; True when one was added.
    // ALast: the last character of the last item read (-1 when none).
    bool AppendToLyricsArray(const QString &AText, const TRkRange &ARange, int32_t &ALast);
    // The items' texts with their line breaks (CR LF), a blank between two items where the first
    // ends and the second begins with a word character; AItemRanges: each item's range in it.
    QString ToABCText_Lyrics(std::vector<TRkRange> &AItemRanges);
    QString ToABCText_Lyrics();
    // The prefix, CR, then the lyrics.
    QString ToABCText();
    // "1.", "1.2." or "1-3." by the verse count; empty unless the number is shown.
    QString GetVerseNumberText() const;
};

struct TrecNbx4ABCSectionCalcInfo_Lyrics
{
    int32_t TotalVerseCount = 0;
    std::vector<int32_t> CompoundVerseArray; // verse indexes

    void SetToDefault() { *this = TrecNbx4ABCSectionCalcInfo_Lyrics(); }
};

// The parsed lyrics of a document (held by the structure buffer), its verses in text order.
struct TrecNbx4ABCParseInfo_Section_Lyrics
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line;
    std::vector<TrecNbx4ABCParseInfo_Lyrics_Verse> VerseBuffer;
    TrecNbx4ABCSectionCalcInfo_Lyrics CalcInfo;

    void Clear() { *this = TrecNbx4ABCParseInfo_Section_Lyrics(); }
    void AddItem(const TrecNbx4ABCParseInfo_Lyrics_Verse &AVerse) { VerseBuffer.push_back(AVerse); }
    int32_t GetBufferItemCount() const { return static_cast<int32_t>(VerseBuffer.size()); }
    // The last item of the last verse that has one; nullptr when every verse is empty.
    TrecNbx4ABCParseInfo_Lyric *GetLastLyricPtr();
};

// ---- Readers ------------------------------------------------------------------------------------
// Each reads at the start of ARange; ALast is the last character read (-1 on failure).

// A syllable in either form (ALast: its last character, without the blanks after it).
bool ABC_SectionLyrics_ParsePlainPureLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_PureLyric &AInfo, int32_t &ALast);
bool ABC_SectionLyrics_ParseBracedPureLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_PureLyric &AInfo, int32_t &ALast);
// A syllable and the blanks after it; a line break among them sets bLineBreak.
bool ABC_SectionLyrics_ParsePureLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_PureLyric &AInfo, int32_t &ALast);
// A run of "|" and "/" (without the blanks after it).
bool ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_BarlinesAndNotesToSkip &AInfo, int32_t &ALast);
// One lyric item.
bool ABC_SectionLyrics_ParseLyric(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Lyric &AInfo, int32_t &ALast);
// Whether an item written right after the character ALast (ANext: its first character) needs a
// blank before it so as not to read as part of what stands before.
bool ABC_SectionLyrics_ItemsNeedBlank(QChar ALast, QChar ANext);

// ---- The readers of the structure buffer's lyrics walk -----------------------------------------

bool ABC_SectionLyrics_ParseVersePrefix(const QString &AText, const TRkRange &ARange, int32_t &ALast);
bool ABC_SectionLyrics_OpenVerse(
    TrecNbx4ABCParseInfo_Section_Lyrics &ASection, const QString &AText, const TRkRange &ARange, int32_t &ALast);
void ABC_SectionLyrics_OpenDefaultVerse(TrecNbx4ABCParseInfo_Section_Lyrics &ASection, int32_t APos);
bool ABC_SectionLyrics_ReadLyric(TrecNbx4ABCParseInfo_Section_Lyrics &ASection, const QString &AText,
    const TRkRange &ARange, bool ALineBreakBefore, int32_t &ALast);
