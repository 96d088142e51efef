#pragma once
// The .Options section: one line per group of document options, written "Keyword = v1, v2, ...".
// A line is read into a parse item and, on request, applied to the program's document options as
// a whole: a line whose values do not all read and pass their checks changes nothing.

#include "MyUtils.Range.h"
#include "Nbx4.ABC.SymbolCommon.h"
#include "Nbx4.Basic.DocOptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The option lines, each filling one parameter record of the document options.
enum TNbx4SectionOptionItemType : uint8_t
{
    soitDigit,
    soitPaper,
    soitHorzSpacing_AW,
    soitHorzSpacing_Gap,
    soitVertSpacing,
    soitFitFactor,
    soitArc,
    soitAccomp,
    soitChord,
    soitDrumPitchChar,
    soitLyric,
    soitSpecialMeter
};

inline constexpr int32_t Nbx4SectionOptionItemTypeCount = 12;

// The keyword of each option line ("Digit", "Paper", ... "SpecialMeter"), indexed by item type.
const QStringList &ABC_SectionOptions_Keywords();
// The smallest and largest number of values read for an item type.
int32_t ABC_SectionOptions_MinValueCount(TNbx4SectionOptionItemType AType);
int32_t ABC_SectionOptions_MaxValueCount(TNbx4SectionOptionItemType AType);
// The note sub-style keywords of the option lines, in enum order.
const QStringList &ABC_SectionOptions_NoteSubStyleKeywords();

// The parse result of one option line. Only the parameter record named by ItemType is meaningful.
struct TrecNbx4ABCParseInfo_OptionItem
{
    TrecNbx4ABCParseInfo_SymbolHeader Header;
    TRkRange NameRange;
    std::vector<TRkRange> ValueRanges;
    TNbx4SectionOptionItemType ItemType = soitDigit;

    TrecNbx4DocOptionsParam_Digit Param_Digit;
    TrecNbx4DocOptionsParam_Paper Param_Paper;
    TrecNbx4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecNbx4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecNbx4DocOptionsParam_VertSpacing Param_VertSpacing;
    TrecNbx4DocOptionsParam_FitFactor Param_FitFactor;
    TrecNbx4DocOptionsParam_Arc Param_Arc;
    TrecNbx4DocOptionsParam_Accomp Param_Accomp;
    TrecNbx4DocOptionsParam_Chord Param_Chord;
    TrecNbx4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecNbx4DocOptionsParam_Lyric Param_Lyric;
    TrecNbx4DocOptionsParam_SpecialMeter Param_SpecialMeter;

    // Each sets ItemType and puts the defaults into its parameter record.
    void Initialize_Digit();
    void Initialize_Paper();
    void Initialize_HorzSpacing_AW();
    void Initialize_HorzSpacing_Gap();
    void Initialize_VertSpacing();
    void Initialize_FitFactor();
    void Initialize_Arc();
    void Initialize_Accomp();
    void Initialize_Chord();
    void Initialize_DrumPitchChar();
    void Initialize_Lyric();
    void Initialize_SpecialMeter();
    // Initialize_... of the given type.
    void Initialize(TNbx4SectionOptionItemType AType);

    void SetToInvalid();
    void AddTokenItem(TNbx4ABCTokenType AType, const TRkRange &ARange);

    // The values text of the item (empty where the item writes no line).
    QString GetValuesText() const;
    // "Keyword = values", or an empty text when the values text is empty.
    QString ToABCText() const;
    // Copies the item's parameter record into the document options.
    void ApplyTo(TrecNbx4DocOptions &AOptions) const;
};

// The parsed .Options section, its items in line order.
struct TrecNbx4ABCParseInfo_Section_Options
{
    TRkRange ABCTextRange_SectionName;
    TRkRange ABCTextRange_All;
    TRkRange ABCTextRange_Line; // line indexes
    std::vector<TrecNbx4ABCParseInfo_OptionItem> Buffer;

    void AddItem(const TrecNbx4ABCParseInfo_OptionItem &AItem) { Buffer.push_back(AItem); }
    int32_t GetCount() const { return static_cast<int32_t>(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
    // The section-name and whole-section ranges become invalid and the buffer empty.
    void Clear();
};

// Reads one option line. True for every line whose name is an option keyword, whatever its values
// (a FitFactor line with fewer than four values excepted). Unless bParseOnly, a line whose values
// all read and pass their checks is applied to the program's document options. AEndPos receives
// the last character of the item (the end of the last value read).
bool ParseOptionItem(const QString &AText, const TRkRange &ALineRange, TrecNbx4ABCParseInfo_OptionItem &AItem,
    bool bParseOnly, int32_t &AEndPos);
// Whether the item's option line reads back with every value passing its check (an item that
// writes no line holds its defaults): a dialog takes only values its line can hold.
bool ABC_SectionOptions_TextHolds(const TrecNbx4ABCParseInfo_OptionItem &AItem);

// The reader of the section for the structure buffer: whether a line's text is an option item
// (values not applied), and reading it into the section record (ALast: its last character).
bool ABC_SectionOptions_IsItem(const QString &AText, const TRkRange &ARange);
bool ABC_SectionOptions_ParseAndAppend(
    const QString &AText, const TRkRange &ARange, TrecNbx4ABCParseInfo_Section_Options &ASection, int32_t &ALast);
