#pragma once
// The records the score buffer keeps beside its symbol arrays: the index ranges of sections,
// paragraphs and pages, and the editor state that the text view carries from one buffer to the
// next (selection, highlight, the page of page mode, the internal clipboards, in-place editing).

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SectionAttachments.h"
#include "Nbx4.ABC.VoiceReturn.h"
#include "Nbx4.Basic.Positions.h"
#include "Nbx4.Symbol.Common.CalcInfo.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

// ---- Index ranges of the score ------------------------------------------------------------------

// One section of the score: its basic symbols, up to and including the Return that starts a new one.
struct TrecNbx4SectionInfoItem
{
    TRkRange BasicIndexRange;
};

// One paragraph: a run of basic symbols up to and including a Return, with the options of that
// Return (the defaults when the paragraph does not end with one).
struct TrecNbx4ParagraphInfoItem
{
    TRkRange BasicIndexRange;
    TRkRange MeasureIndexRange;
    TRkRange LineIndexRange;
    TrecNbx4SymbolReturnPrivateOptions Options;
};

// One page: its lines, measures and basic symbols, and the union of its lines' bounds.
struct TrecNbx4PageInfoItem
{
    TRkRange LineIndexRange;
    TRkRange MeasureIndexRange;
    TRkRange BasicIndexRange;
    TrecNbx4CalcInfo_BoundsInfo Bounds;
};

// ---- Internal clipboards ------------------------------------------------------------------------
// Filled and read by the edit computations (Nbx4.SimpleBuffer.Edit.Clipboard.cpp); a build leaves
// them alone. Their byte form for other running instances is written and read by the editor window.

// An attachment of a copied symbol: the symbol's place counted from the first copied symbol, and
// the whole .Attachments item, whose location is replaced when it is pasted.
struct TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem
{
    int32_t BasicIndex = -1;
    TrecNbx4SectionItem_Attachments AttachmentsItem;

    // The item hung on basic index ABasicIndex + BasicIndex, in the basic-index form "@@n".
    TrecNbx4SectionItem_Attachments GetNewAttachmnetsItem(int32_t ABasicIndex) const
    {
        TrecNbx4SectionItem_Attachments AItem = AttachmentsItem;
        AItem.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(ABasicIndex + BasicIndex);
        return AItem;
    }
};

// A lyric verse lying wholly on the copied symbols: its index when copied, its first symbol counted
// from the first copied symbol, and its whole text in the .Words section.
struct TrecNbx4ClipboardData_StandardMode_LyricsInfoItem
{
    int32_t VerseIndex = -1;
    int32_t StartOffset = 0;
    QString ABCText;
};

// The notes clipboard of the standard mode.
struct TrecNbx4ClipBoardData_StandardMode
{
    int32_t BasicSymbolCount = 0;
    int32_t NoteCount = 0;
    QString ABCText_VoiceSection;
    std::vector<TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem> AttachmentsInfoArray;
    std::vector<TrecNbx4ClipboardData_StandardMode_LyricsInfoItem> LyricsInfoArray;

    // The four fields set, no lyric verses.
    void Initialize(const QString &AABCText, int32_t ABasicSymbolCount,
        const std::vector<TrecNbx4ClipBoardData_StandardMode_AttachmentsInfoItem> &AAttachmentsInfoArray,
        int32_t ANoteCount)
    {
        ABCText_VoiceSection = AABCText;
        BasicSymbolCount = ABasicSymbolCount;
        AttachmentsInfoArray = AAttachmentsInfoArray;
        NoteCount = ANoteCount;
        LyricsInfoArray.clear();
    }
    // No text, no items.
    void Clear() { *this = TrecNbx4ClipBoardData_StandardMode(); }
    bool IsEmpty() const { return BasicSymbolCount == 0; }
};

// The extend mode's one attachment and the page mode's one page symbol: a line of their section.
struct TrecNbx4ClipBoardData_ExtendMode
{
    QString ABCText;

    void Clear() { ABCText.clear(); }
};

struct TrecNbx4ClipBoardData_PageMode
{
    QString ABCText;

    void Clear() { ABCText.clear(); }
};

// The .Attachments items of one basic symbol, in attach order.
struct TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol
{
    std::vector<TrecNbx4SectionItem_Attachments> Items;

    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.empty(); }
    void AddItem(const TrecNbx4SectionItem_Attachments &AItem) { Items.push_back(AItem); }
};

// ---- In-place editing ---------------------------------------------------------------------------

// Editing inside a temporary voice (an attach index and a position in it) or inside the right
// lines of a note (a basic index and a position in it).
struct TrecNbx4WithinSymbolEditStatusInfo
{
    bool bEnable = false;
    int32_t BufferIndex_Branch = -1;
    int32_t WithinSymbolPos_Branch = 0;
    int32_t BufferIndex_NoteWithRighline = -1;
    int32_t WithinSymbolPos_Note = -1;

    void SetToDefault() { *this = TrecNbx4WithinSymbolEditStatusInfo(); }
    bool Enabled() const { return bEnable; }
    bool IsBranch() const { return BufferIndex_Branch >= 0; }
    bool IsNote() const { return BufferIndex_Branch < 0 && BufferIndex_NoteWithRighline >= 0; }
};

// ---- The editor state of one buffer -------------------------------------------------------------

// A build starts from the default; the text view copies the whole record from the old buffer into
// the new one, so that it survives every rebuild.
struct TrecNbx4SimpleBufferInternalStatus
{
    TrecNbx4Selection Selection;
    TrecNbx4Highlight Highlight;
    int32_t CurrPageIndexForPageMode = 0;
    TrecNbx4ClipBoardData_StandardMode ClipBoardData_StandardMode;
    TrecNbx4ClipBoardData_ExtendMode ClipBoardData_ExtendMode;
    TrecNbx4ClipBoardData_PageMode ClipBoardData_PageMode;
    TrecNbx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol
        ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    TrecNbx4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    void SetToDefault() { *this = TrecNbx4SimpleBufferInternalStatus(); }
    // Everything but the attachments of one symbol, which outlive a clear.
    void ClearAll()
    {
        Clear_Selection();
        Clear_Highlight();
        Clear_ClipBoardData_Basic();
        Clear_ClipBoardData_Attachments();
        Clear_ClipBoardData_Page();
        WithinSymbolEditStatusInfo.SetToDefault();
    }
    void Clear_Selection() { Selection.Clear(); }
    void Clear_Highlight() { Highlight.Clear(); }
    void Clear_ClipBoardData_Basic() { ClipBoardData_StandardMode.Clear(); }
    void Clear_ClipBoardData_Attachments() { ClipBoardData_ExtendMode.Clear(); }
    void Clear_ClipBoardData_Page() { ClipBoardData_PageMode.Clear(); }
    bool IsEmpty_Selection() const { return Selection.IsEmpty(); }
    bool IsEmpty_Highlight() const { return Highlight.IsEmpty(); }
    bool IsEmpty_SelectionAndHighlight() const { return IsEmpty_Selection() && IsEmpty_Highlight(); }
};

// What a click on the page view hit: filled by the edit computations.
struct TrecNbx4BufferPos
{
    QPoint DevicePos;
    bool bAtTitleBlock = false;
    int32_t TitleItemIndex = -1;
    int32_t PageIndex = -1;
    int32_t LineIndex = -1;
    int32_t MeasureIndex = -1;
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;
    TGPPointF PosAtPage {-1.0f, -1.0f};
    TRkRange ABCTextRange_Basic;
    TRkRange ABCTextRange_Attach;
    TRkRange ABCTextRange_Page;

    void SetToDefault() { *this = TrecNbx4BufferPos(); }
};

// Two verses of one verse number whose notes overlap (a rules-check finding): their verse indexes
// and the notes they share.
struct TrecNbx4RulesCheckItem_LyricOverlap
{
    int32_t VerseIndex1 = -1;
    int32_t VerseIndex2 = -1;
    TRkRange BasicIndexRange;
};

// Which parts of a barline a change by dialog carries; none: the whole record.
enum TNbx4SymbolElementEditType_Barline : uint8_t
{
    seetbBarlineStyle,
    seetbControlOptions,
    seetbFangZi
};
struct TNbx4SymbolElementEditTypes_Barline
{
    uint8_t Bits = 0;

    bool Include(TNbx4SymbolElementEditType_Barline AType) const { return (Bits & (1u << AType)) != 0; }
    void Add(TNbx4SymbolElementEditType_Barline AType) { Bits = uint8_t(Bits | (1u << AType)); }
    bool IsEmpty() const { return Bits == 0; }
};
