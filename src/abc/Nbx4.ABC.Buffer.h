#pragma once
// The document structure of one score text: the text without LF, its lines, comments and
// non-comment ranges, the type of every line, the seven sections and the items read from each.
// Built whole from a text and never changed afterwards; an edit is made on the text and the
// structure is built again.
//
// The readers of the section items plug in through TrecNbx4ABCSectionReaders (one entry per
// section); a section without a reader keeps its lines as plain content lines and reads no items.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.Common.h"
#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.ABC.SectionFonts.h"
#include "Nbx4.ABC.SectionLyrics.h"
#include "Nbx4.ABC.SectionOptions.h"
#include "Nbx4.ABC.SectionPage.h"
#include "Nbx4.ABC.SectionTitle.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.ABC.TextReplace.h"
#include "Nbx4.Basic.FontUsage.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The program's version: in the header line of every new score file and in the about window.
inline constexpr char16_t Nbx4ProgramVersionText[] = u"5.30g";

// The type of each line of a score text.
enum TNbx4ABCLineType : uint8_t
{
    altEmptyOrComment,
    altSectionNone, // intermediate only: a content line before any section name
    altSectionOptions_Start,
    altSectionOptions_Continue,
    altSectionFonts_Start,
    altSectionFonts_Continue,
    altSectionTitle_Start,
    altSectionTitle_Continue,
    altSectionVoice_Start,
    altSectionVoice_Continue,
    altSectionLyrics_Start,
    altSectionLyrics_Continue,
    altSectionAttachments_Start,
    altSectionAttachments_Continue,
    altSectionPage_Start,
    altSectionPage_Continue,
    altSectionUnknown_Start,
    altSectionUnknown_Continue,
    altSectionVoice_Prefix_Start,
    altSectionVoice_Prefix_Continue,
    altSectionLyrics_Prefix_Start,
    altSectionLyrics_Prefix_Continue,
    altSectionTitle_Item,
    altSectionFonts_Item,
    altSectionOptions_Item,
    altSectionAttachments_Item,
    altSectionPage_Item,
    altSectionNone_LyricsPrefix_Start,
    altSectionNone_LyricsPrefix_Continue,
    altSectionNone_PrefixVoice_Start,
    altSectionNone_PrefixVoice_Continue,
    altSectionNone_PrefixNone,
    altReserved,
};

enum TNbx4LinePrefixType : uint8_t
{
    jlptNone,
    jlptVoice,
    jlptLyrics,
    jlptTempVoice
};

// The section names ".Options" ... ".Page", indexed by TNbx4ABCSectionType.
const QStringList &ABC_SectionNames();

// ---- Section records ----------------------------------------------------------------------------
// A section whose items have no reader yet has a record of its three ranges only; the unit that
// brings the reader brings the section's full record (its items) in place of that one.
// Every section record begins with the same three ranges:
//   ABCTextRange_SectionName  the text range of the section's name line text (invalid without one);
//   ABCTextRange_All          from the name (or the first item) to the end of the last item read;
//   ABCTextRange_Line         line indexes from the name line to the section's last line.

// The melody: one parse info per body symbol in text order, owned by the section.
struct TrecNbx4ABCParseInfo_Section_Voice
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line;
    TRkRange PrefixRange; // the last "V:" prefix read
    std::vector<std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>> Buffer;

    void Clear();
    // Takes the record only when its header is valid (an invalid one is dropped).
    void AddItem(std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader> AItem);
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};

// The .Attachments section's record (TrecNbx4ABCParseInfo_Section_Attachments) is that of its
// reader, Nbx4.ABC.SectionAttachments.

struct TrecNbx4ABCParseInfo_Section_Page
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line;
    std::vector<TrecNbx4SectiontItemWithParseInfo_Page> Buffer; // the items that read, in text order

    void Clear() { *this = TrecNbx4ABCParseInfo_Section_Page(); }
    void AddItem(const TrecNbx4SectiontItemWithParseInfo_Page &AItem) { Buffer.push_back(AItem); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
};

// ---- Section readers ----------------------------------------------------------------------------

// The reader of an item section. IsItem tells whether a line's first text outside comments is an
// item of the section (this types the line); ParseAndAppend reads that item into the section
// record and gives the position of its last character.
template <typename TSection> struct TNbx4ABCItemSectionReader
{
    std::function<bool(const QString &AText, const TRkRange &ARange)> IsItem;
    std::function<bool(const QString &AText, const TRkRange &ARange, TSection &ASection, int32_t &ALast)>
        ParseAndAppend;

    bool IsAssigned() const { return IsItem && ParseAndAppend; }
};

// Reads one body symbol at the start of the range: a new parse info and its last character, or
// none when no symbol begins there.
using TNbx4ABCVoiceSymbolReader = std::function<std::unique_ptr<TrecNbx4ABCParseInfo_SymbolHeader>(
    const QString &AText, const TRkRange &ARange, int32_t &ALast)>;

// The readers of the lyrics. The walk over the lines is the structure buffer's; the verses and
// lyrics are kept by these readers in the section record.
struct TNbx4ABCLyricsReader
{
    // A verse prefix ("W" ... ":") at the range start; ALast = its ":".
    std::function<bool(const QString &AText, const TRkRange &ARange, int32_t &ALast)> ParseVersePrefix;
    // Opens a verse from the prefix at the range start; ALast = the prefix's last character.
    std::function<bool(
        TrecNbx4ABCParseInfo_Section_Lyrics &ASection, const QString &AText, const TRkRange &ARange, int32_t &ALast)>
        OpenVerse;
    // Opens the implicit first verse (verse 1 at the first note) at a position.
    std::function<void(TrecNbx4ABCParseInfo_Section_Lyrics &ASection, int32_t APos)> OpenDefaultVerse;
    // Reads one lyric at the range start and appends it to the last verse, growing the verse's
    // range; ALast = its last character. With ALineBreakBefore the lyric is the first read from a
    // new text line: the lyric read before it gets its line-break flag first.
    std::function<bool(TrecNbx4ABCParseInfo_Section_Lyrics &ASection, const QString &AText, const TRkRange &ARange,
        bool ALineBreakBefore, int32_t &ALast)>
        ReadLyric;
};

struct TrecNbx4ABCSectionReaders
{
    TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Options> Options;
    TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Fonts> Fonts;
    TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Title> Title;
    TNbx4ABCVoiceSymbolReader VoiceSymbol;
    TNbx4ABCLyricsReader Lyrics;
    TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Attachments> Attachments;
    TNbx4ABCItemSectionReader<TrecNbx4ABCParseInfo_Section_Page> Page;

    // The readers of this program (those that exist so far).
    static TrecNbx4ABCSectionReaders Default();
};

// ---- The structure buffer -----------------------------------------------------------------------

class TNbx4ABCBuffer
{
public:
    // A font line whose family could not be had (filled when the fonts are applied).
    struct TrecNbx4FontCheckInfoItem
    {
        TNbx4FontUsage FontUsage = fuDefault;
        QString FamilyName;
    };

    explicit TNbx4ABCBuffer(const QString &AText);
    TNbx4ABCBuffer(const QString &AText, const TrecNbx4ABCSectionReaders &AReaders);
    virtual ~TNbx4ABCBuffer();
    TNbx4ABCBuffer(const TNbx4ABCBuffer &) = delete;
    TNbx4ABCBuffer &operator=(const TNbx4ABCBuffer &) = delete;

    // Text and lines
    const QString &GetABCText() const { return FABCText; }
    QString GetABCTextFromRange(const TRkRange &ARange) const;
    QString GetABCTextOfLine(int32_t ALine) const;
    int32_t GetABCLinesCount() const { return static_cast<int32_t>(LineRangeArray.size()); }
    bool CheckLineIndex(int32_t ALine) const { return ALine >= 0 && ALine < GetABCLinesCount(); }
    int32_t GetLineIndexFromPos(int32_t APos) const;
    // The parts of ARange that lie on lyric lines: the lyric lines of the .Words blocks and the
    // verse-prefixed lines before any section, each part from the text of its first lyric line to
    // the text of its last one (comment and blank lines at a block's edges stay outside); a .Words
    // name line only when the range starts on it. A verse, or the lyrics as a whole, may run from
    // one .Words block into a later one; an edit of them changes these parts only, and the sections
    // between the blocks stay as they are. A range within one block is its only part.
    std::vector<TRkRange> GetLyricLineParts(const TRkRange &ARange) const;
    bool GetRowColFromPos(int32_t APos, int32_t &ARow, int32_t &ACol) const;

    // Line tests
    bool LineWithCommnet(int32_t ALine) const;
    bool LineWithNonCommnet(int32_t ALine) const;
    bool LineIsEmpyOrComment(int32_t ALine) const { return !LineWithNonCommnet(ALine); }
    bool LineIsNonEmpy(int32_t ALine) const { return LineWithCommnet(ALine) || LineWithNonCommnet(ALine); }
    bool LineIsOptionItem(int32_t ALine) const;
    bool LineIsFontItem(int32_t ALine) const;
    bool LineIsTitleItem(int32_t ALine) const;
    bool LineIsAttachmentsItem(int32_t ALine) const;
    bool LineIsPageItem(int32_t ALine) const;
    bool WithPrefix_Voice(int32_t ALine) const;
    bool WithPrefix_Lyrics(int32_t ALine) const;

    // Line types
    TNbx4ABCLineType GetLineTypeFromSectionName(int32_t ALine, TRkRange &ANameRange) const;
    TNbx4LinePrefixType GetLineTypeFromPrefix(int32_t ALine, TRkRange &APrefixRange) const;
    static TNbx4ABCLineType GetLineTypeFromLinePrefixType(TNbx4LinePrefixType APrefixType);
    bool NoKeyWord() const;

    // Sections
    TRkRange GetLineIndexRange_SectionOptions() const { return Section_Options.ABCTextRange_Line; }
    TRkRange GetLineIndexRange_SectionFonts() const { return Section_Fonts.ABCTextRange_Line; }
    TRkRange GetLineIndexRange_SectionTitle() const { return Section_Title.ABCTextRange_Line; }
    TRkRange GetLineIndexRange_SectionVoice() const { return Section_Voice.ABCTextRange_Line; }
    TRkRange GetLineIndexRange_SectionLyrics() const { return Section_Lyrics.ABCTextRange_Line; }
    TRkRange GetLineIndexRange_SectionAttachments() const { return Section_Attachments.ABCTextRange_Line; }
    TRkRange GetLineIndexRange_SectionPage() const { return Section_Page.ABCTextRange_Line; }
    TRkRange GetSectionLineIndexRange(TNbx4ABCSectionType ASection) const;
    TRkRange GetSectionABCTextRange(TNbx4ABCSectionType ASection) const;

    // Applies every option line to the document options in text order, so that a later line of an
    // item overrides an earlier one. The caller resets the options to their defaults first.
    void UpdateOptions() const;
    // An option line: replaces the first line of the same item type, else adds a line. The list form
    // edits several option lines at once (a missing section is then added once).
    TrecNbx4ABCTextReplaceItem SectionOptions_EditItem(const TrecNbx4ABCParseInfo_OptionItem &AItem) const;
    TNbx4ABCTextReplaceItems SectionOptions_EditItems(const std::vector<TrecNbx4ABCParseInfo_OptionItem> &AItems) const;

    // Applies the font lines to the document fonts (later lines of a usage win). A line whose family
    // is not installed leaves its usage at the default font and is listed in FontsCheckInfoArray.
    void UpdateFonts();
    // The replacement that writes a font line: over the first line of the same usage, else as a new
    // line of the section.
    TrecNbx4ABCTextReplaceItem SectionFonts_EditItem(const TrecNbx4ABCParseInfo_FontInfo &AItem) const;
    // The replacements that write the document's current fonts of the seven title-block usages (new
    // lines all go in one insertion, so that a missing section is added once).
    void SectionFonts_UpdateAllTitleBlockFonts(TNbx4ABCTextReplaceItems &AItems) const;
    // The replacement that rewrites the whole .Fonts section with one line per usage (fuCore left
    // out) from AFontInfos; a missing section is added at the end of the text.
    void SectionFonts_UpdateAllFonts(const TrecNbx4FontInfos &AFontInfos, TrecNbx4ABCTextReplaceItem &AItem) const;
    // The replacement that writes the whole .Title section from a title buffer (appended when the
    // section is missing).
    TrecNbx4ABCTextReplaceItem SectionTitle_EditTitleBlock(const TrecNbx4SectionTitleBuffer &ABuffer) const;

    // Empty document and templates (the document text with CR LF line ends)
    static QString CreateEmptyDoc();
    static QString GetSectionName(const QString &ALine);

    // Section edits: each gives the replacement that makes it (invalid when there is nothing to do).
    // An item edit either replaces an existing item's text (ReplaceRange valid) or adds a new line.
    struct TrecNbx4SectionItemEdit
    {
        QString Text;
        TRkRange ReplaceRange;
    };
    TNbx4ABCTextReplaceItems SectionItems_EditItems(TNbx4ABCSectionType ASection,
                                                    const std::vector<TrecNbx4SectionItemEdit> &AItems) const;
    TrecNbx4ABCTextReplaceItem SectionItems_EditItem(TNbx4ABCSectionType ASection,
                                                     const TrecNbx4SectionItemEdit &AItem) const;
    TrecNbx4ABCTextReplaceItem SectionAttachments_AddItemText(const QString &AItemText) const;
    // The line of an item record (its ToABCText), added as SectionAttachments_AddItemText adds a text.
    TrecNbx4ABCTextReplaceItem SectionAttachments_AddItem(const TrecNbx4SectionItem_Attachments &AItem) const;
    TrecNbx4ABCTextReplaceItem SectionPage_AddItemText(const QString &AItemText) const;
    TrecNbx4ABCTextReplaceItem SectionPage_AddItem(const TrecNbx4SectionItem_Page &AItem) const;
    TrecNbx4ABCTextReplaceItem SectionLyrics_AppendLyricsVerse(const QString &AVerseText) const;
    TrecNbx4ABCTextReplaceItem SectionVoice_AppendSymbol(const QString &ASymbolText) const;
    int32_t SectionVoice_GetInsertPosWhenBufferIsEmtpy() const;
    int32_t SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const;
    int32_t GetLastNonEmptyLine(TNbx4ABCSectionType ASection) const;
    int32_t GetLastNonEmptyLine_SectionOptions() const { return GetLastNonEmptyLine(astOptions); }
    int32_t GetLastNonEmptyLine_SectionFonts() const { return GetLastNonEmptyLine(astFonts); }
    int32_t GetLastNonEmptyLine_SectionVoice() const { return GetLastNonEmptyLine(astVoice); }
    int32_t GetLastNonEmptyLine_SectionLyrics() const { return GetLastNonEmptyLine(astWords); }
    int32_t GetLastNonEmptyLine_SectionAttachments() const { return GetLastNonEmptyLine(astAttachments); }
    int32_t GetLastNonEmptyLine_SectionPage() const { return GetLastNonEmptyLine(astPage); }
    int32_t GetNextLineStart(int32_t ALine) const;

    // Clean-ups of the melody and the attachments: deletions, true when there is any.
    bool FormatSectionVoice_RemoveBlankLines(TNbx4ABCTextReplaceItems &AItems) const;
    bool FormatSectionAttachments_RemoveBlankLines(TNbx4ABCTextReplaceItems &AItems) const;
    bool FormatSectionVoice_RemoveComment(TNbx4ABCTextReplaceItems &AItems) const;

    // The scan results, read by the score buffer and the text view.
    std::vector<TRkRange> LineRangeArray; // each line with its line break
    std::vector<TRkRange> CommentRangeArray; // sorted, disjoint
    TTwoDimArrayOfTRkRange NonCommentRangesArrayArray; // per line; one invalid range when none
    std::vector<TNbx4ABCLineType> LineTypeArray;
    TrecNbx4ABCParseInfo_Section_Options Section_Options;
    TrecNbx4ABCParseInfo_Section_Fonts Section_Fonts;
    TrecNbx4ABCParseInfo_Section_Title Section_Title;
    TrecNbx4ABCParseInfo_Section_Voice Section_Voice;
    TrecNbx4ABCParseInfo_Section_Lyrics Section_Lyrics;
    TrecNbx4ABCParseInfo_Section_Attachments Section_Attachments;
    TrecNbx4ABCParseInfo_Section_Page Section_Page;
    std::vector<TrecNbx4FontCheckInfoItem> FontsCheckInfoArray;

private:
    QString FABCText;
    TrecNbx4ABCSectionReaders FReaders;

    void Build(const QString &AText);
    void Scan_OverAll();
    void GetAllLinesType();
    TRkRange CalcSectionLineIndexRange(TNbx4ABCSectionType ASection) const;
    TRkRange FirstNonCommentRange(int32_t ALine) const;
    bool LineIsItemOf(int32_t ALine, const std::function<bool(const QString &, const TRkRange &)> &AIsItem) const;

    // Section scans
    template <typename TSection>
    void ScanItemSection(TNbx4ABCSectionType ASection, TSection &ARecord,
        const TNbx4ABCItemSectionReader<TSection> &AReader, TNbx4ABCLineType AItemType);
    void ScanSection_Options();
    void ScanSection_Fonts();
    void ScanSection_Title();
    void ScanSection_Voice();
    void ScanSection_Lyrics();
    void ScanSection_Attachments();
    void ScanSection_Page();
    void ScanVoiceLine(int32_t ALine, bool bAfterPrefix);

    // Section-edit helpers
    static QString JoinLines(const QStringList &ALines);
    TRkRange GetSectionNameRange(TNbx4ABCSectionType ASection) const;
    bool SectionIsMissing(TNbx4ABCSectionType ASection) const;
    bool LineEndsWithBreak(int32_t ALine) const;
    TrecNbx4ABCTextReplaceItem InsertLineAfter(int32_t ALine, const QString &ANewLineText) const;
    TrecNbx4ABCTextReplaceItem AppendSectionWithLines(TNbx4ABCSectionType ASection, const QStringList &ALines,
                                                      bool bFinalBreak) const;
    bool SectionCanBeCleaned(TNbx4ABCSectionType ASection) const;
    bool FormatSection_RemoveBlankLines(TNbx4ABCSectionType ASection, TNbx4ABCTextReplaceItems &AItems) const;
};
