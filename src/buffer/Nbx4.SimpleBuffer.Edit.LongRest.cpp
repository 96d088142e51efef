// Marks drawn across whole measures, written as text attachments with the inside-measure element
// "{ims:type,length,text}": the long rest over a run of measures (type 0, its text as a rule the
// number of measures), and by the caret the free rest (1) and the measure repeat (2). The symbols
// under the mark are hidden completely, so that only the mark shows.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// A mark never drawn shorter than this (mm).
constexpr float cMinLength = 5.0f;

} // namespace

bool TNbx4SimpleBuffer::_InsideMeasure_CanAdd(int32_t ABasicIndex, int32_t AType, float ALength, const QString &AText,
    float OffsetCoefX, float OffsetCoefY, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TrecNbx4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Header.OffsetCoef = TGPPointF {OffsetCoefX, OffsetCoefY};
    Item.Text.SetABCTextToInsideMeasure(AType, ALength, AText);
    TrecNbx4ABCTextReplaceItem AItem;
    if (!CanEditAttachText(setAdd, ABasicIndex, -1, Item, AItem)) return false;
    AItems.push_back(AItem);
    return true;
}

bool TNbx4SimpleBuffer::_InsideMeasure_CanAdd_Range(
    const TRkRange &ABasicIndexRange, int32_t AType, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange) || !Range_AtSameLine(ABasicIndexRange)) return false;
    const int32_t First = ABasicIndexRange.StartIndex, Last = ABasicIndexRange.GetEndIndex();
    const float Left = Basic_GetSymbol(First)->BoundsWithPos().GetLeft();
    const float Right = Basic_GetSymbol(Last)->BoundsWithPos().GetRight();
    const float Middle = (Left + Right) / 2.0f;
    // The anchor is the symbol nearest the middle; the first of equals wins.
    int32_t Anchor = First;
    float Nearest = std::fabs(Basic_GetSymbol(First)->Pos().X - Middle);
    for (int32_t I = First + 1; I <= Last; ++I) {
        const float D = std::fabs(Basic_GetSymbol(I)->Pos().X - Middle);
        if (D < Nearest) {
            Nearest = D;
            Anchor = I;
        }
    }
    const float d = Middle - Basic_GetSymbol(Anchor)->Pos().X;
    if (!_InsideMeasure_CanAdd(Anchor, AType, std::max(Right - Left, cMinLength), AText, DocOptions_LengthToCoefX(d),
            -0.5f, AItems))
        return false;
    TNbx4ABCTextReplaceItems Hide;
    if (CanChangeHideLevel_Range(ABasicIndexRange, shlAll, Hide)) ABC_TextReplaceItems_AddRange(AItems, Hide);
    return true;
}

bool TNbx4SimpleBuffer::LongRest_CanAdd_NewMethod_2(int32_t ABasicIndex, float ALength, const QString &AText,
    float OffsetCoefX, float OffsetCoefY, TNbx4ABCTextReplaceItems &AItems) const
{
    return _InsideMeasure_CanAdd(ABasicIndex, 0, ALength, AText, OffsetCoefX, OffsetCoefY, AItems);
}

bool TNbx4SimpleBuffer::LongRest_CanAdd_Range_2(
    const TRkRange &ABasicIndexRange, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const
{
    return _InsideMeasure_CanAdd_Range(ABasicIndexRange, 0, AText, AItems);
}

bool TNbx4SimpleBuffer::LongRest_CanAdd_BasicIndex(
    int32_t ABasicIndex, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    return LongRest_CanAdd_Range_2(
        Measure_GetBasicIndexRange_NoBarline(GetMeasureIndexFromBasicIndex(ABasicIndex)), AText, AItems);
}

bool TNbx4SimpleBuffer::LongRest_CanAdd_CaretOrSelection(
    const QString &AText, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (!Highlight_IsEmpty() || Basic_IsEmpty()) return false;
    if (!Selection_IsEmpty()) {
        if (!LongRest_CanAdd_Range_2(Selection_GetBasicRange(), AText, AItems)) return false;
        // The selection made empty at its caret.
        NewSelection = Selection_Get();
        NewSelection.Clear();
        return true;
    }
    if (!LongRest_CanAdd_BasicIndex(GetCaretEditPos(), AText, AItems)) return false;
    NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::InsideMeasureSymbol_CanAdd_Caret(
    int32_t AType, const QString &AText, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (AType < 0 || AType > 2 || !Selection_IsEmpty() || !Highlight_IsEmpty() || Basic_IsEmpty()) return false;
    // The text rides in the element between commas and the closing brace.
    if (AText.contains(u',') || AText.contains(u'}') || AText.contains(u'{')) return false;
    return _InsideMeasure_CanAdd_Range(
        Measure_GetBasicIndexRange_NoBarline(GetMeasureIndexOfCaret()), AType, AText, AItems);
}
