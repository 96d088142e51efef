#pragma once
// What every reader of the score text reports: token types (the meaning of one piece of text),
// parse-info kinds and the common header that begins every parse-info record; and the pieces of
// syntax that several item kinds share: the horizontal location ("@...", "|", "/"), the lyric verse
// prefix ("W...:"), the control options "{C:...}", points, rotations and transforms.

#include "MyUtils.ObjectPool.h"
#include "MyUtils.Range.h"
#include "MyUtils.SmallArray.h"
#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>
#include <QStringList>

#include <array>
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

// Every record header has a token list: a piece of a note has one token, most symbols two or three.
// Those stay inside the list, so that the many headers of a build take no heap block of their own.
using TNbx4ABCTokenInfoItemArray = TRkSmallArray<TrecNbx4ABCTokenInfoItem, 3>;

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
    // The records of a parse are made and freed by the ten thousand; see ObjectPool.
    static void *operator new(std::size_t ASize) { return ObjectPool::Allocate(ASize); }
    static void operator delete(void *P, std::size_t ASize) noexcept { ObjectPool::Free(P, ASize); }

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

// The header of one piece of a record (a note's pitches, duration or control options; a lyric
// item's syllable or skip run): the type and the text range, valid only when the piece was read.
// The piece's token is kept by the record it belongs to, so the piece keeps no token list of its
// own; with a full header per piece the note and lyric records, read by the thousand on every
// rebuild, would be nearly twice the size.
struct TrecNbx4ABCParseInfo_PieceHeader
{
    TNbx4ABCParseInfoType aType = pitInvalid;
    TRkRange ABCTextRange;

    void SetToInvalid()
    {
        aType = pitInvalid;
        ABCTextRange.SetToInvalid();
    }
    bool IsValid() const { return aType != pitInvalid; }
};

// ---- Token lists ----------------------------------------------------------------------------

void ABC_SymbolCommon_AddTokenItem(TNbx4ABCTokenInfoItemArray &AItems, TNbx4ABCTokenType AType, const TRkRange &ARange);
void ABC_SymbolCommon_AddTokenItems(TNbx4ABCTokenInfoItemArray &AItems, const TNbx4ABCTokenInfoItemArray &ANewItems);
// The first token of a type; False when there is none.
bool ABC_SymbolCommon_FindTokenItem(
    const TNbx4ABCTokenInfoItemArray &AItems, TNbx4ABCTokenType AType, TrecNbx4ABCTokenInfoItem &AItem);
// The range of the first token of a type; the invalid range when there is none.
TRkRange ABC_SymbolCommon_GetTokenRange(const TNbx4ABCTokenInfoItemArray &AItems, TNbx4ABCTokenType AType);

// ---- Control options of a basic symbol --------------------------------------------------------

// Which parts of a symbol are hidden. Each keyword in the text names what stays visible.
enum TNbx4SymbolHideLevel : uint8_t
{
    shlNone, // "All"
    shlAll, // "None"
    shlDurationExclude, // "UnderlineOnly"
    shlDigitOnly, // "DigitExclude"
    shlDurationExclude2, // "UnderlineOnly2"
    shlDigitOnly2, // "DigitExclude2"
    shlNote, // "Other"
    shlOther // "Note"
};

enum TNbx4UnderlineConnectType : uint8_t
{
    ulctAuto,
    ulctAlwaysConnect,
    ulctAlwaysUnconnect
};

QString HideLevel_ToABCText(TNbx4SymbolHideLevel ALevel);
bool HideLevel_FromABCText(const QString &AText, const TRkRange &ARange, TNbx4SymbolHideLevel &ALevel, int32_t &ALast);
QString UnderlineConnectType_ToABCText(TNbx4UnderlineConnectType AType);
bool UnderlineConnectType_FromABCText(
    const QString &AText, const TRkRange &ARange, TNbx4UnderlineConnectType &AType, int32_t &ALast);

using TRightLineSpacingCoefArray = std::array<float, 7>;

// A locked advance width (in digit widths; 0 = automatic) and locked spacings of a note's right
// lines (all 0 = automatic; the first entry decides).
struct TrecNbx4SymbolControlOptions_AWCoef
{
    float AWCoef = 0.0f;
    TRightLineSpacingCoefArray RightLineSpacingCoefArray {};

    bool AWCoefIsLocked() const { return AWCoef != 0.0f; }
    bool RightLineSpacingCoefIsLocked() const { return RightLineSpacingCoefArray[0] != 0.0f; }
    bool IsDefault() const { return !AWCoefIsLocked() && !RightLineSpacingCoefIsLocked(); }
    void LockTo(float ANewAWCoef) { AWCoef = ANewAWCoef; }
    void InitializeToLock(float AAWCoef) { AWCoef = AAWCoef; }
    void UnlockAWCoef() { AWCoef = 0.0f; }
    void UnlockRightLineSpacing() { RightLineSpacingCoefArray.fill(0.0f); }
    void Unlock()
    {
        UnlockAWCoef();
        UnlockRightLineSpacing();
    }
    void InitializeToAuto() { Unlock(); }
    void SetToDefault() { Unlock(); }
    void ChangeAWCoef(float AValue);
    // "0" when nothing is locked; else the coefficient "%.3f", with the seven locked right-line
    // spacings in parentheses when those are locked (an exact 0 written "0").
    QString ToABCText() const;
};

// The options a basic symbol (note, barline, accompaniment marker, meter, text, return) carries in
// its "{C:...}" group.
struct TrecNbx4SymbolControlOptions
{
    TrecNbx4SymbolControlOptions_AWCoef AWCoef;
    TNbx4SymbolHideLevel HideLevel = shlNone;
    TNbx4UnderlineConnectType UnderlineConnectType = ulctAuto;

    bool AWCoefIsLocked() const { return AWCoef.AWCoefIsLocked(); }
    bool RightLineSpacingCoefIsLocked() const { return AWCoef.RightLineSpacingCoefIsLocked(); }
    void SetHideLevel(TNbx4SymbolHideLevel AHideLevel) { HideLevel = AHideLevel; }
    void SetToDefault();
    bool IsDefault_AWCoef() const { return AWCoef.IsDefault(); }
    bool IsDefault_DisplayElement() const { return HideLevel == shlNone; }
    bool IsDefault_UnderlineConnect() const { return UnderlineConnectType == ulctAuto; }
    bool IsDefault_DisplayElement_UnderlineConnect() const
    {
        return IsDefault_DisplayElement() && IsDefault_UnderlineConnect();
    }
    bool IsDefault_All() const { return IsDefault_AWCoef() && IsDefault_DisplayElement_UnderlineConnect(); }
    // The "{C:...}" suffix of a basic symbol's text; empty when everything is default.
    QString ToABCText() const;
};

using PNbx4SymbolControlOptions = TrecNbx4SymbolControlOptions *;

// The actions on a symbol's advance-width coefficient: unlock it, set it, step it to the next or
// previous advance-width grid line or by a fifth of or a whole grid step, scale it, or add to it.
// The steps are GetDeltaCoef_ForInlineChangeAction's (Nbx4.Basic.DocOptions.h).
enum TNbx4InlineChangeAction_AWCoef : uint8_t
{
    nicaAWCoef_None,
    nicaAWCoef_Unlock,
    nicaAWCoef_SetToValue,
    nicaAWCoef_SetToNextGrid,
    nicaAWCoef_SetToPrevGrid,
    nicaAWCoef_Increase_Small,
    nicaAWCoef_Increase_Large,
    nicaAWCoef_Decrease_Small,
    nicaAWCoef_Decrease_Large,
    nicaAWCoef_Zoom,
    nicaAWCoef_Delta
};

// The coefficient an action gives a symbol whose coefficient is ACurrent: AValue for a set, ACurrent
// plus AGridDelta (GetDeltaCoef_ForInlineChangeAction) for a grid or step action, ACurrent times
// AValue for a zoom, ACurrent plus AValue for a delta, 0 for an unlock; every result but the unlock's
// is at least 0.01, since a locked coefficient of 0 would read as automatic spacing. False (no
// coefficient) for nicaAWCoef_None.
bool InlineChangeAction_GetNewAWCoef(
    TNbx4InlineChangeAction_AWCoef AAction, float ACurrent, float AValue, float AGridDelta, float &ANew);

struct TrecNbx4ABCParseInfo_SymbolControlOptions
{
    TrecNbx4ABCParseInfo_PieceHeader Header; // pitSymbolControlOptions
    TrecNbx4SymbolControlOptions Value;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Value.SetToDefault();
    }
};

// ---- Horizontal location ----------------------------------------------------------------------

enum TNbx4ABCHorzLocationType : uint8_t
{
    hltNone,
    hltAbsLocate_Barline, // "@3L": at a barline, on its left or right side
    hltAbsLocate_MeasurePos, // "@2.50": a fractional position counted in measures
    hltAbsLocate_BarlineAndNote, // "@2,3": note 3 after barline 2
    hltAbsLocate_BasicIndex, // "@@7": at a basic symbol of the voice
    hltRelLocate_BarlineAndNote // "||//": barlines and notes to skip from the previous item
};

// Where an attached item or a lyric verse starts. Indexes are 0-based; the text counts from 1.
// Only the fields of the current type mean anything; the initialisers clear the others.
struct TrecNbx4HorzLocation
{
    TNbx4ABCHorzLocationType aType = hltAbsLocate_BarlineAndNote;
    int32_t AbsLocate_Barline_MeasurePos = 0;
    bool AbsLocate_Barline_bLeft = false;
    float AbsLocate_MeasurePos_MeasurePos = 0.0f;
    int32_t AbsLocate_BarlineAndNote_BarlinePos = 0;
    int32_t AbsLocate_BarlineAndNote_NotePos = 0;
    int32_t AbsLocate_BasicIndex_BasicIndex = 0;
    int32_t RelLocate_BarlineAndNote_BarlinesCount = 0;
    int32_t RelLocate_BarlineAndNote_NotesCount = 0;

    void SetToInvalid();
    void SetToDefault() { InitializeToAbsLocate_BarlineAndNote(0, 0); } // "@1,1"
    bool IsValid() const { return aType != hltNone; }
    void InitializeToAbsLocate_Barline(int32_t AIndex, bool bLeft);
    void InitializeToAbsLocate_MeasurePos(float AMeasurePos);
    void InitializeToAbsLocate_BarlineAndNote(int32_t ABarlinePos, int32_t ANotePos);
    void InitializeToAbsLocate_BasicIndex(int32_t AIndex);
    void InitializeToNoteIndex(int32_t ANoteIndex) { InitializeToAbsLocate_BarlineAndNote(0, ANoteIndex); }
    void InitializeToRelLocate_BarlineAndNote(int32_t ABarlinesCount, int32_t ANotesCount);
    void InitializeToSkipNoteCount(int32_t ANotesCount) { InitializeToRelLocate_BarlineAndNote(0, ANotesCount); }
    bool IsAbsLocate_BarlineAndNote() const { return aType == hltAbsLocate_BarlineAndNote; }
    bool IsRelLocate_BarlineAndNote() const { return aType == hltRelLocate_BarlineAndNote; }
    // A copy with the notes count moved by AOffset when the location is relative (bIsRel).
    TrecNbx4HorzLocation AdjustForRelBarlineNote(int32_t AOffset, bool &bIsRel) const;
    QString ToABCText() const;

    bool operator==(const TrecNbx4HorzLocation &) const = default;
};

// ---- Lyric verse prefix -----------------------------------------------------------------------

// How one lyric syllable (or a verse's syllables) is set: whether it takes room, its font, scale
// and compression.
struct TrecNbx4LyricExtraData
{
    bool bOcupy = true;
    TNbx4FontUsage FontUsage = fuLyric;
    float Scale = 1.0f;
    TNbx4LyricCompressType CompressType = lctNormal;

    // The compression comes from the document options.
    void SetToDefault();
    void UpdateCommpressTypeFromDocOptions();
    // "(%s,%s,%.2f,%d)"; with bSimply empty for the plain default (takes room, fuLyric, scale 1,
    // lctNormal).
    QString ToABCText(bool bSimply) const;

    bool operator==(const TrecNbx4LyricExtraData &) const = default;
};

// The verse rows a verse occupies and how its number is shown.
struct TrecNbx4LyricVersePrefix_VertInfo
{
    int32_t VerseNumber = 0; // 0-based
    int32_t VerseCount = 1; // a compound verse spans that many rows
    bool bShowVerseNumber = false;
    bool bLockVertLocation = false;
    float VertLocation_Locked = 0.0f; // 0-based row

    void SetToDefault() { *this = TrecNbx4LyricVersePrefix_VertInfo(); }
    void Initialize(int32_t AVerseNumber, int32_t AVerseCount, bool AShowVerseNumber, bool ALockVertLocation,
        float AVertLocation_Locked);
    TRkRange GetVerseNumberRange() const { return TRkRange::Create(VerseNumber, VerseCount); }
    bool IncludeFirstVerse() const { return VerseNumber == 0; }
    bool IsCompound() const { return VerseNumber == 0 && VerseCount > 1; }
    float GetRealVertLocation() const;
    bool RealVertLocationNotSameWithVerseNumber() const;
    // "W" and the number ("%d", or "%d-%d" for a count of 2 or more), then the flags group.
    QString ToABCText() const;

    bool operator==(const TrecNbx4LyricVersePrefix_VertInfo &) const = default;
};

struct TrecNbx4LyricVersePrefix
{
    TrecNbx4LyricVersePrefix_VertInfo VertInfo;
    TrecNbx4HorzLocation HorzLocation;
    TrecNbx4LyricExtraData ExtraInfo;

    void SetToDefault();
    void Initialize(const TrecNbx4LyricVersePrefix_VertInfo &AVertInfo, const TrecNbx4HorzLocation &AHorzLocation,
        const TrecNbx4LyricExtraData &AExtraInfo);
    float GetRealVertLocation() const { return VertInfo.GetRealVertLocation(); }
    // Vertical info, location, extra data (left out when it is the plain default), then ":".
    QString ToABCText() const;

    bool operator==(const TrecNbx4LyricVersePrefix &) const = default;
};

struct TrecNbx4LyricVersePrefix_WithParseInfo
{
    TrecNbx4ABCParseInfo_SymbolHeader Header;
    TrecNbx4LyricVersePrefix Value;

    void SetToInvalid();
    // The implicit first verse of a lyrics line over ARange.
    void SetToDefaultForLyrics(const TRkRange &ARange);
    bool IsValid() const { return Header.IsValid(); }
};

struct TrecNbx4LyricVerseInfo
{
    TrecNbx4LyricVersePrefix_VertInfo VertInfo;
    TrecNbx4HorzLocation HorzLocation;
    TrecNbx4LyricExtraData ExtraData;
    bool bAutoRightLocate = false;
    QString ABCText_Lyrics;

    void SetToDefault();
    QString ToABCText_VersePrefix() const;
};

// ---- Readers ------------------------------------------------------------------------------------
// Each reads at the start of ARange. ALast receives the position of the last character read (-1
// on failure); on failure the outputs are left at their defaults.

// "@@n", "@n,m", "@n.f", "@nL"/"@nR", or a run of "|" and "/".
bool ABC_SymbolCommon_ParseHorzLocation(
    const QString &AText, const TRkRange &ARange, TrecNbx4HorzLocation &ALocation, int32_t &ALast);
// "W:", "Wn:", "Wn-m:", or the long form "Wn[-m][(flags)]location[(extra data)]:".
bool ABC_SymbolCommon_ParseLyricVersePrefix(
    const QString &AText, const TRkRange &ARange, TrecNbx4LyricVersePrefix_WithParseInfo &AInfo, int32_t &ALast);
// "(" show ["," lock ["," row]] ")".
bool ABC_SymbolCommon_ParseLyricVertInfo(
    const QString &AText, const TRkRange &ARange, TrecNbx4LyricVersePrefix_VertInfo &AVertInfo, int32_t &ALast);
// "(" occupy "," font usage "," scale [, ...] ")".
bool ABC_SymbolCommon_ParseLyricExtraData(
    const QString &AText, const TRkRange &ARange, TrecNbx4LyricExtraData &AExtraData, int32_t &ALast);
// A "{C:...}" group; ALast is its "}".
bool ABC_SymbolCommon_ParseControlOptions(
    const QString &AText, const TRkRange &ARange, TrecNbx4SymbolControlOptions &AOptions, int32_t &ALast);
// The inside of the group: "C:", the coefficient part, then optionally "," hide level "," underline
// connection.
bool ABC_SymbolCommon_ParseControlOptionsBody(
    const QString &AText, const TRkRange &ARange, TrecNbx4SymbolControlOptions &AOptions);
// A non-negative coefficient, optionally followed directly by "(" up to seven right-line spacing
// coefficients ")".
bool ABC_SymbolCommon_ParseAWCoef(
    const QString &AText, const TRkRange &ARange, TrecNbx4SymbolControlOptions_AWCoef &AAWCoef, int32_t &ALast);
// "(" x "," y ")".
bool ABC_SymbolCommon_ParsePointF(const QString &AText, const TRkRange &ARange, TGPPointF &APoint, int32_t &ALast);
// "Rotate" (any case) and an angle.
bool ABC_SymbolCommon_ParseRotate(
    const QString &AText, const TRkRange &ARange, TrecNbx4Rotate &ARotate, int32_t &ALast);
// "{" Sx, Sy, mirror, italic, rotation "}", every value optional; appends a token per value read.
bool ABC_SymbolCommon_ParseTransform2(const QString &AText, const TRkRange &ARange,
    TrecNbx4SymbolTransform2 &ATransform, TNbx4ABCTokenInfoItemArray &ATokens, int32_t &ALast);
