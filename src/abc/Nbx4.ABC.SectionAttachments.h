#pragma once
// The .Attachments section: every symbol hung on a basic symbol of the voice without being written
// in the voice line. One line is one item:
//
//     Kind Location (x,y) = value, value, ...
//
// with nothing between the kind keyword ("Text", "FangZi", "Arc", "Dynamic", "Often", "Extend",
// "Branch", "Brace"; any letter case, the longest match), the location ("@...", "|", "/") and the
// offset from the anchor in digit units. The values after "=" are split at commas outside braces;
// each kind reads and writes its own list. Every line of the section keeps one entry of the
// section record, read completely or not, so that an entry's index (its attachments index) is the
// order of its line.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.AttachBranch.h"
#include "Nbx4.ABC.AttachExtend.h"
#include "Nbx4.ABC.AttachFangZi.h"
#include "Nbx4.ABC.AttachMarks.h"
#include "Nbx4.ABC.AttachText.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.CommonTypes.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

enum TNbx4SectionAttachmentsItemType : uint8_t
{
    satitText,
    satitFangZi,
    satitArc,
    satitDynamic,
    satitOften,
    satitExtend,
    satitBranch, // a temporary voice
    satitBrace
};

// "Text" ... "Brace", indexed by TNbx4SectionAttachmentsItemType.
const QStringList &ABC_SectionAttachments_KindKeywords();

struct TrecNbx4SectionItem_Attachments_Header
{
    TNbx4SectionAttachmentsItemType aType = satitText;
    TrecNbx4HorzLocation HorzLocation;
    TGPPointF OffsetCoef {0.0f, -2.5f}; // from the anchor, digit widths and heights, Y downwards

    TrecNbx4SectionItem_Attachments_Header() { SetToDefaultForText(); }
    // The kind with no location and the kind's default offset.
    void SetToDefaultFor(TNbx4SectionAttachmentsItemType AType);
    void SetToDefaultForText() { SetToDefaultFor(satitText); }
    void SetToDefaultForFangZi() { SetToDefaultFor(satitFangZi); }
    void SetToDefaultForArc() { SetToDefaultFor(satitArc); }
    void SetToDefaultForDynamic() { SetToDefaultFor(satitDynamic); }
    // The sign's own offset from the table of often-used signs.
    void SetToDefaultForOften(TNbx4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForExtend() { SetToDefaultFor(satitExtend); }
    void SetToDefaultForBranch() { SetToDefaultFor(satitBranch); }
    void SetToDefaultForBrace() { SetToDefaultFor(satitBrace); }
    // The Text default at a location.
    void InitializeToText(const TrecNbx4HorzLocation &ALocation);
    // Kind keyword, location and "(%.2f,%.2f)" of the offset.
    QString ToABCText() const;
};

// One item: its header and the value record of its kind (only the record of Header.aType means
// anything).
struct TrecNbx4SectionItem_Attachments
{
    TrecNbx4SectionItem_Attachments_Header Header;
    TrecNbx4SymbolAttachText Text;
    TrecNbx4SymbolAttachFangZi FangZi;
    TrecNbx4SymbolAttachArc Arc;
    TrecNbx4SymbolAttachDynamic ADynamic;
    TrecNbx4SymbolAttachOften Often;
    TrecNbx4SymbolAttachExtend Extend;
    TrecNbx4SymbolAttachBranch Branch;
    TrecNbx4SymbolAttachBrace Brace;

    TrecNbx4SectionItem_Attachments() { SetToDefaultForText(); }

    bool IsText() const { return Header.aType == satitText; }
    bool IsFangZi() const { return Header.aType == satitFangZi; }
    bool IsArc() const { return Header.aType == satitArc; }
    bool IsAttachDynamic() const { return Header.aType == satitDynamic; }
    bool IsOften() const { return Header.aType == satitOften; }
    bool IsExtend() const { return Header.aType == satitExtend; }
    bool IsBranch() const { return Header.aType == satitBranch; }
    bool IsBrace() const { return Header.aType == satitBrace; }

    // The kind's default header and value record.
    void SetToDefaultForText();
    // A volta, its part or a line: the shape and continue style given, automatic alignment as given.
    void SetToDefaultForFangZi(TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign);
    void SetToDefaultForArc(TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign);
    void SetToDefaultForDynamic();
    void SetToDefaultForOften(TNbx4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForExtend();
    void SetToDefaultForBranch();
    void SetToDefaultForBrace();

    // A Text item without location: the plain text escaped, the font usage, the offset, a transform
    // of that scale and the occupy set.
    void InitializeToText(const QString &AText, TNbx4FontUsage AFontUsage, float AOffsetX, float AOffsetY, float ASx,
        float ASy, TNbx4AttachmentsOcupyTypes AOcupy);
    // An Extend item without location: one glyph given by its character, with that scale and
    // occupy set.
    void InitializeToExtend(char32_t ACode, float AOffsetX, float AOffsetY, float ASx, float ASy,
        TNbx4AttachmentsOcupyTypes AOcupy);

    // The kind's values, separated by ", ".
    QString ValuesToABCText() const;
    // "header = values", without a line end.
    QString ToABCText() const;
    // Frees the temporary voice's built data; the other kinds own nothing outside their records.
    void MyDispose() { Branch.MyDispose(); }
};

// One line of the section with text outside comments. Every such line keeps its own entry,
// whether it was read completely or not, so that an entry's index in the section (its
// attachments index) is the order of its line among those lines. Symbols are made only from
// entries read completely.
struct TrecNbx4SectiontItemWithParseInfo_Attachments
{
    // What was read: for a line that was split at "=", the header's kind, location and offset
    // as far as they read and, when its values read too, the value record (else the Text defaults).
    TrecNbx4SectionItem_Attachments Value;
    // aType pitSectionItem_Attachments once the line was split, else pitInvalid; ABCTextRange from
    // the line's first character to the end of its last value (a line that did not split: its
    // trimmed text outside comments); the tokens read.
    TrecNbx4ABCParseInfo_SymbolHeader ParseInfo;
    int32_t LineIndex = -1;
    bool bUnderstood = false; // the whole line (header and values) was read

    // Parse info invalid, the Text defaults.
    void SetToInvalid();
};

struct TrecNbx4ABCParseInfo_Section_Attachments
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line;
    std::vector<TrecNbx4SectiontItemWithParseInfo_Attachments> Buffer;

    void Clear();
    void AddItem(const TrecNbx4SectiontItemWithParseInfo_Attachments &AItem) { Buffer.push_back(AItem); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
};

// What the attachment dialogs edit: the item, the basic index it is to hang on (-1: none) and
// whether the dialog was opened from inside a symbol edit.
struct TrecNbx4FormInfo_EditAttachments
{
    TNbx4SymbolEditType EditType = setAdd;
    TrecNbx4SectionItem_Attachments Value;
    int32_t AttachTo = -1;
    bool bWithinSymbolEdit = false;

    // Each: adding, the kind's defaults, hung on nothing, not within a symbol edit.
    void SetToDefaultForAddText();
    void SetToDefaultForAddFangZi(TNbx4AttachFangZiType AType, TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign);
    void SetToDefaultForAddArc(TNbx4LineSymbolContinueStyle AContinueStyle, bool bAutoAlign);
    void SetToDefaultForAddDynamic();
    void SetToDefaultForAddOften(TNbx4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForAddExtend();
    void SetToDefaultForAddBranch();
    void SetToDefaultForAddBrace();
    // A Text item whose text holds plain text only (a text that does not read counts as plain);
    // False for the other kinds.
    bool IsNormalTextOnly() const;
};

// ---- Readers -----------------------------------------------------------------------------------

// The header at the start of ARange (the trimmed text before "="): kind, location and offset with
// nothing between them, nothing after. The parts read before a failure stay in AHeader (location
// hltNone when it failed). Tokens: the kind (ttSectionItemName), the location (ttHorzLocation), the
// offset (ttOffset) as far as read.
bool ABC_SectionAttachments_ParseHeader(const QString &AText, const TRkRange &ARange,
    TrecNbx4SectionItem_Attachments_Header &AHeader, TNbx4ABCTokenInfoItemArray &ATokens);
// The values of the kind AItem.Header.aType, each range trimmed. On failure the value record is
// left at the Text defaults. A temporary voice needs more than four values, the first five read.
bool ABC_SectionAttachments_ParseValues(const QString &AText, const std::vector<TRkRange> &AValues,
    TrecNbx4SectionItem_Attachments &AItem, TNbx4ABCTokenInfoItemArray &ATokens);
// One whole line at the start of ARange (its first text outside comments). False when the line
// does not split into a header and at least one value (AInfo then has an invalid parse info and
// the Text defaults); else AInfo holds what was read, with bUnderstood telling whether all of it
// was, and ALast is the last value's last character.
bool ABC_SectionAttachments_ParseItem(const QString &AText, const TRkRange &ARange,
    TrecNbx4SectiontItemWithParseInfo_Attachments &AInfo, int32_t &ALast);

// The reader of the section for the structure buffer: a line is an item when it is read
// completely; every line that splits is appended with what was read of it.
bool ABC_SectionAttachments_IsItem(const QString &AText, const TRkRange &ARange);
bool ABC_SectionAttachments_ParseAndAppend(const QString &AText, const TRkRange &ARange,
    TrecNbx4ABCParseInfo_Section_Attachments &ASection, int32_t &ALast);

// A text value as written: every comma outside "{...}" as the escape "\00044", so that the value
// is not split when read again (a comma inside braces does not split and is kept).
QString ABC_SectionAttachments_EscapeValueCommas(const QString &AText);
