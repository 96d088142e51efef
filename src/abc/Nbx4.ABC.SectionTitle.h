#pragma once
// The .Title section: seven text items of the title block (introduction, song title, two
// subtitles, key and meters, credits, expression), each "Keyword = text", and one "LinePos = ..."
// line of seven vertical positions (mm from the top of the title block's layout rectangle). The
// title buffer holds the section's content and answers the melody's start (key, meter, tempo).

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.Common.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

enum TNbx4SectionTitleItemType : uint8_t
{
    tbitIntro,
    tbitTitle,
    tbitSubTitle,
    tbitSubTitle2,
    tbitKeyAndMeters,
    tbitWordsByAndMusicBy,
    tbitExpression,
    tbitLinePos
};

inline constexpr int32_t TitleItemTypeCount = 8;
inline constexpr int32_t TitleTextItemCount = 7; // Intro .. Expression
inline constexpr int32_t TitleItemMaxTextLength = 200;

using TNbx4TitleABCTextArray = std::array<QString, TitleItemTypeCount>;
using TNbx4TitleLinePosArray = std::array<float, TitleItemTypeCount>;

// "Intro", "Title", "SubTitle", "SubTitle2", "KeyAndMeters", "WordsByAndMusicBy", "Expression",
// "LinePos", indexed by TNbx4SectionTitleItemType.
const QStringList &ABC_SectionTitle_ItemKeywords();

// True when the whole text is one balanced "{...}" group.
bool ABC_Text_IsOneBracedGroup(const QString &AText);

// One line of the section: a text item or the positions line.
struct TrecNBx4SectionTitleItem
{
    TNbx4SectionTitleItemType ItemType = tbitIntro;
    QString ABCText; // text items
    TNbx4TitleLinePosArray LinePosArray {}; // tbitLinePos

    void InitializeToText(TNbx4SectionTitleItemType AType, const QString &AText);
    void InitializeToLinePos(const TNbx4TitleLinePosArray &APositions);
    // Reads one whole line (no tokens).
    bool FromABCText(const QString &AText);
    // "Keyword = text", or "LinePos = p0, ..., p6" with one decimal.
    QString ToABCText() const;
};

// Reads the item at the start of ARange (a line's first text outside comments). ALast: the end of
// what was read; ATokens: the keyword and the value (or the seven numbers).
bool ABC_SectionTitle_ParseItem(const QString &AText, const TRkRange &ARange, TrecNBx4SectionTitleItem &AItem,
    TNbx4ABCTokenInfoItemArray &ATokens, int32_t &ALast);

// The content of the section.
struct TrecNbx4SectionTitleBuffer
{
    TNbx4TitleABCTextArray ABCTextArray; // slots 0..6; the LinePos slot is unused
    TNbx4TitleLinePosArray LinePosArray {};

    // Empty texts and the default positions (which depend on the new-file-version flag).
    void SetToDefault();
    void InitializeToSingleItem(TNbx4SectionTitleItemType AType, const QString &AText);
    bool IsEmpty() const; // all seven texts blank
    void Trim();
    void UpdateFromItem(const TrecNBx4SectionTitleItem &AItem);
    const QString &Text(TNbx4SectionTitleItemType AType) const { return ABCTextArray[AType]; }

    // The song title with every space and its outer braces removed.
    QString GetTitleText() const;
    std::vector<TrecNbx4Meter> GetMeters() const;
    TrecNbx4Meter GetFirstMeter() const; // the invalid meter when none
    int32_t GetFirstKey() const; // semitones from C; 0 when none
    float GetFirstTempo() const; // 120 when none
    void GetMelodyInfo(TrecNbx4Meter &AMeter, int32_t &AKey, float &ATempo) const;

    // Sets the key (semitones from C) written in the key-and-meters item.
    void ChangeFirstKey(int32_t AKey12);
    // Sets the tempo mark at the start of the expression item.
    void ChangeInitTempo(float ATempo);

    // Tests of the rules check (True: no problem).
    bool CheckForSongNameScatterAlign() const;
    bool CheckForKeyAndMeters() const;
    bool CheckForTempo() const;

    // The section's lines, each ended by a line break; with bWithSectionName the ".Title" line first.
    QString ToABCText(bool bWithSectionName) const;
    // The value form of the title-block page item: "{t0}, ... {t6}, p0, ..., p6", braced as a whole
    // with bBraced.
    QString ToABCText_SingleLine(bool bBraced) const;
};

// The parsed .Title section held by the structure buffer.
struct TrecNbx4ABCParseInfo_Section_Title
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line;
    TNbx4ABCTokenInfoItemArray TokenItems;
    TrecNbx4SectionTitleBuffer Buffer;

    TrecNbx4ABCParseInfo_Section_Title() { Buffer.SetToDefault(); }
    void Clear() { *this = TrecNbx4ABCParseInfo_Section_Title(); }
    void SetToDefault() { Clear(); }
    void AddItem(const TrecNBx4SectionTitleItem &AItem, const TNbx4ABCTokenInfoItemArray &ATokens);
    TrecNbx4Meter GetFirstMeter() const { return Buffer.GetFirstMeter(); }
    std::vector<TrecNbx4Meter> GetMeters() const { return Buffer.GetMeters(); }
    void GetMelodyInfo(TrecNbx4Meter &AMeter, int32_t &AKey, float &ATempo) const
    {
        Buffer.GetMelodyInfo(AMeter, AKey, ATempo);
    }
};

// The reader of the section for the structure buffer.
bool ABC_SectionTitle_IsItem(const QString &AText, const TRkRange &ARange);
bool ABC_SectionTitle_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Title &ASection, int32_t &ALast);
