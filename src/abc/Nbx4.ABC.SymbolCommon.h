#pragma once
// What every reader of the score text reports: token types (the meaning of one piece of text),
// parse-info kinds and the common header that begins every parse-info record.

#include "MyUtils.Range.h"

#include <cstdint>
#include <vector>

// The meaning of one piece of the score text; the text view colours by it and the score buffer
// finds the text of a symbol's parts through it.
enum TNbx4ABCTokenType : uint8_t
{
    ttUnknown,
    ttGeneral,
    ttControlOptions,
    ttTitleItemName,
    ttTitleItemText,
    ttSectionName,
    ttSectionItemName,
    ttHorzLocation,
    ttPageLocation,
    ttFontUsage,
    ttAttachOftenTypeName,
    ttFontInfo_Param,
    ttString,
    ttNumber,
    ttBool,
    ttFontStyle,
    ttOcupy,
    ttNoteSubStyle,
    ttOffset,
    ttRotate,
    ttLineSymbolContinueStyle,
    ttOpionName,
    ttOptionValue,
    ttAttachBranchAutoAlign,
    ttAttachBranchVoice,
    ttAttachBranchLyrics,
    ttBarline_Pure,
    ttBarline_Pure_Barline,
    ttBarline_FangZi,
    ttAccompMarker,
    ttText,
    ttReturn,
    ttLyricPrefix,
    ttKeyAndMeters,
    ttNote_Pitches,
    ttNote_Duration,
    ttNote_Grace,
    ttNote_Articulations,
    ttNote_ArcStartings,
    ttNote_ArcEndings,
    ttBarlinesAndNotesToSkip,
    ttPureLyric,
    ttSectionAttachmentsItemHeader,
    ttSectionPageItemHeader,
    ttReserved
};

// What a parser read.
enum TNbx4ABCParseInfoType : uint8_t
{
    pitInvalid,
    pitNote,
    pitNote_ArcStartings,
    pitNote_Articulations,
    pitNote_Grace,
    pitNote_Pithces,
    pitNote_Duration,
    pitNote_ArcEndings,
    pitSymbolControlOptions,
    pitBarline,
    pitBarline_Pure,
    pitBarline_FangZi,
    pitAccompMarker,
    pitReturn,
    pitMeter,
    pitKey,
    pitOption,
    pitFontInfo,
    pitSectionItem_Attachments,
    pitSectionItem_Attachments_Header,
    pitSectionItem_Attachments_Text,
    pitSectionItem_Attachments_FangZi,
    pitSectionItem_Attachments_Arc,
    pitSectionItem_Attachments_Dynamic,
    pitSectionItem_Attachments_Often,
    pitSectionItem_Attachments_Lyric,
    pitSectionItem_Attachments_Branch,
    pitSectionItem_Attachments_Brace,
    pitSectionItem_Page,
    pitSectionItem_Page_Header,
    pitSectionItem_Page_Value,
    pitPureLyric,
    pitLyric,
    pitLocationPrefix,
    pitHorzLocation,
    pitBarlinesAndNotesToSkip,
    pitText,
    pitText_WhiteSpace,
    pitText_Text,
    pitText_KeyAndMeters,
    pitText_PureNote,
    pitText_Gap,
    pitText_Tempo,
    pitText_Grace,
    pitText_Chord,
    pitText_BarNumber,
    pitText_Rectangle,
    pitText_Ellipse,
    pitText_Arc,
    pitPageSymbol_Value,
    pitReserved
};

struct TrecNbx4ABCTokenInfoItem
{
    TNbx4ABCTokenType aType = ttUnknown;
    TRkRange ABCTextRange;

    void Initialize(TNbx4ABCTokenType AType, const TRkRange &ARange)
    {
        aType = AType;
        ABCTextRange = ARange;
    }
    static TrecNbx4ABCTokenInfoItem Create(TNbx4ABCTokenType AType, const TRkRange &ARange)
    {
        return TrecNbx4ABCTokenInfoItem {AType, ARange};
    }
    bool operator==(const TrecNbx4ABCTokenInfoItem &AOther) const
    {
        return aType == AOther.aType && ABCTextRange == AOther.ABCTextRange;
    }
};

using TNbx4ABCTokenInfoItemArray = std::vector<TrecNbx4ABCTokenInfoItem>;

// The common header of every parse-info record. The body-symbol records (note, barline, meter,
// accompaniment marker, text, return) derive from it and are owned through
// std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>, so that freeing one by its header frees the
// whole record; the other records hold one as their field `Header`.
struct TrecNbx4ABCParseInfo_SymbolHeader
{
    TNbx4ABCParseInfoType aType = pitInvalid;
    TRkRange ABCTextRange;
    TNbx4ABCTokenInfoItemArray TokenItems;

    TrecNbx4ABCParseInfo_SymbolHeader() = default;
    TrecNbx4ABCParseInfo_SymbolHeader(const TrecNbx4ABCParseInfo_SymbolHeader &) = default;
    TrecNbx4ABCParseInfo_SymbolHeader(TrecNbx4ABCParseInfo_SymbolHeader &&) = default;
    TrecNbx4ABCParseInfo_SymbolHeader &operator=(const TrecNbx4ABCParseInfo_SymbolHeader &) = default;
    TrecNbx4ABCParseInfo_SymbolHeader &operator=(TrecNbx4ABCParseInfo_SymbolHeader &&) = default;
    virtual ~TrecNbx4ABCParseInfo_SymbolHeader() = default;

    void SetToInvalid()
    {
        aType = pitInvalid;
        ABCTextRange.SetToInvalid();
        TokenItems.clear();
    }
    bool IsValid() const { return aType != pitInvalid; }
    // The implicit first verse of a lyrics line: a location prefix over the range, no tokens.
    void InitializeToLyrics(const TRkRange &ARange)
    {
        aType = pitLocationPrefix;
        ABCTextRange = ARange;
        TokenItems.clear();
    }
};

using PNbx4ABCParseInfo_SymbolHeader = TrecNbx4ABCParseInfo_SymbolHeader *;
