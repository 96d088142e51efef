#pragma once
// Records of the beat alignment of the lines of a system (Nbx4.SimpleBuffer.AlignLines.cpp): every
// symbol of every aligned line as an item at its beat position, the runs of items at one beat, and
// the errors that stop the command or that it reports. All widths and positions are millimetres.

#include "MyUtils.Range.h"
#include "Nbx4.Symbol.Common.h"

#include <QString>

#include <cstdint>
#include <vector>

// Why lines cannot be aligned (or, for alrOverWidth, what the alignment did), in the order of their
// bits in the 16-bit mask.
enum TNbx4AlignLinesErrorItem : uint8_t
{
    alrNoSelection,
    alrFirstLineIsEmpty,
    alrNoEnoughLines,
    alrNotSamePage,
    alrJustifyHorz,
    alrNoReturn,
    alrNotSameSymbolTypeAtStart,
    alrNoBarlineAtEnd,
    alrMeasureCountNotSame,
    alrMeasureDVSumNotSame,
    alrOverWidth
};

struct TNbx4AlignLinesError
{
    uint16_t Mask = 0;

    bool Contains(TNbx4AlignLinesErrorItem AItem) const { return (Mask & Bit(AItem)) != 0; }
    void Include(TNbx4AlignLinesErrorItem AItem) { Mask = uint16_t(Mask | Bit(AItem)); }
    void Exclude(TNbx4AlignLinesErrorItem AItem) { Mask = uint16_t(Mask & ~Bit(AItem)); }
    bool IsEmpty() const { return Mask == 0; }
    static uint16_t Bit(TNbx4AlignLinesErrorItem AItem) { return uint16_t(1u << AItem); }
};

// One item: a symbol of the line, or one right line (dash) of the note before it.
struct TrecNbx4LineAlignInfoItem_Symbol
{
    int32_t RightlineIndex = -1; // k >= 0: the note's k-th right line
    int32_t SymbolIndex = -1; // basic index (of the note for its right lines)
    TNbx4Symbol *Symbol = nullptr;
    TNbx4SymbolType SymbolType = sbstNone;
    float RealDV = 0.0f;
    float AtDV = 0.0f; // quarters from the line start
    float PosX = 0.0f; // page x
    float AW = 0.0f;
    float PosX_New = 0.0f; // from the line start
    float AW_New = 0.0f;

    bool IsNote() const { return SymbolType == sbstNote; }
    bool IsBarline() const { return SymbolType == sbstBarline; }
    bool IsVirtualSymbol() const { return RightlineIndex >= 0; }
    int32_t GetBasicIndex() const { return SymbolIndex; }
    float GetNewAWCoef() const;
    float GetNextPos_New() const { return PosX_New + AW_New; }
    float GetSymbolRightWidth() const { return Symbol ? Symbol->RightWidth() : 0.0f; }
    void SetToDefault() { *this = TrecNbx4LineAlignInfoItem_Symbol(); }
};

// A run of items of one line at one beat position.
struct TrecNbx4AtDVGroupItem
{
    float AtDV = 0.0f;
    int32_t LineArrayIndex = -1;
    TRkRange SymbolArrayIndexRange;

    void SetToDefault() { *this = TrecNbx4AtDVGroupItem(); }
};

using TNbx4AtDVGroupArray = std::vector<TrecNbx4AtDVGroupItem>;

struct TrecNbx4LineAlignInfoItem_Line
{
    int32_t LineIndex = -1;
    TRkRange BasicIndexRange; // without the Return
    float Indent = 0.0f;
    float Indent_New = 0.0f;
    std::vector<TrecNbx4LineAlignInfoItem_Symbol> SymbolInfoArray;
    TrecNbx4AtDVGroupItem AtDVGroup_BeforeFirstNote;
    TrecNbx4AtDVGroupItem AtDVGroup_AfterLastNote;
    TNbx4AtDVGroupArray AtDVGroupArray_BetweenNotes;

    void SetToDefault() { *this = TrecNbx4LineAlignInfoItem_Line(); }
    int32_t GetCount() const { return int32_t(SymbolInfoArray.size()); }
    TNbx4Symbol *GetSymbol(int32_t AIndex) const;
    int32_t GetSymbolArrayIndexOfFirstNote() const;
    int32_t GetSymbolArrayIndexOfLastNote() const;
    int32_t FindFirstSymbolWithLyric() const;
    int32_t FindNextNonVirtualSymbol(int32_t AFrom) const;
    void UpdateAtDVGroup_BeforeFirstNote(int32_t ALineArrayIndex);
    void UpdateAtDVGroup_AfterLastNote(int32_t ALineArrayIndex);
    void UpdateAtDVGroupArray_BetweenNotes(int32_t ALineArrayIndex);
    float GetDistanceBetweenFirstSymbolAndFirstNote() const;
    float GetLeftWidthWithLyric() const;
    float GetDistanceBetweenLineBoundsLeftAndFirstNote() const;
    void InitAWNew();
    void InitPosXNew();
    float GetNewTotalWidth() const;
    float GetNewFixWidth() const;
    // Item i is a note with n right lines followed by its n right-line items: the note's new AW
    // coefficient and right-line spacing coefficients.
    bool IsNoteWithRightline(int32_t AIndex, float &AAWCoef, TRightLineSpacingCoefArray &ASpacingCoefs) const;
    // Shrinks (only) the line's new widths to AWidth; AFactor 1 when it fits. A line whose fixed
    // width leaves no room to shrink into keeps its widths and gets AFactor 0.
    void FitToWidth(bool bShrinkOnly, float &AFactor, float AWidth);
};

struct TrecNbx4AllLineAlignInfo
{
    std::vector<TrecNbx4LineAlignInfoItem_Line> AllLineInfoArray;
    TNbx4AtDVGroupArray AtDVGroupArray_BeforeFirstNote;
    TNbx4AtDVGroupArray AtDVGroupArray_AfterLastNote;
    TNbx4AtDVGroupArray AtDVGroupArray_BetweenNotes; // sorted by beat, line, first item
    std::vector<TNbx4AtDVGroupArray> AtDVGroupArrayArray_BetweenNotes; // columns of one beat
    float AWFactorWhenFitWidth = 1.0f;

    void SetToDefault() { *this = TrecNbx4AllLineAlignInfo(); }
    bool AllLineIndentAreSame(float &AIndent) const;
    float GetMaxDistanceBetweenLineBoundsLeftAndFirstNote() const;
    void InitAWNew();
    void InitPosXNew();
    void UpdateNewIndent(bool bForce, float AValue);
    void UpdateAtDVGroupArray_BeforeFirstNote();
    void UpdateAtDVGroupArray_AfterLastNote();
    void UpdateAtDVGroupArray_BetweenNotes();
    void UpdateAtDVGroupArrayArray_BetweenNotes();
    void FitToWidth(float AWidth);
    // The item of a group.
    TrecNbx4LineAlignInfoItem_Symbol &Item(int32_t ALineArrayIndex, int32_t AIndex)
    {
        return AllLineInfoArray[std::size_t(ALineArrayIndex)].SymbolInfoArray[std::size_t(AIndex)];
    }
};

// The message shown for an error set.
QString GetErrorsMessageFromErrors(const TNbx4AlignLinesError &AErrors);
