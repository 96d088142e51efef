// Bar numbers added as text attachments whose text is the bar-number element: one at a symbol, a
// measure or the caret's measure, continuing a numbering the user started at another value, and
// a run of them over whole lines by a mode and a style.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.Symbol.Text.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr int32_t cDefaultFrameType = 1;
constexpr int32_t cMinDigitCount = 2;

} // namespace

// The nearest bar number before ABasicIndex whose number text reads as an integer: its attach
// index (-1 when none), its number and the measure (over all systems) of the symbol it hangs on.
int32_t TNbx4SimpleBuffer::_BarNumber_FindBefore(int32_t ABasicIndex, int32_t &ANumber, int32_t &AMeasure) const
{
    int32_t Found = -1, FoundBasic = -1;
    for (int32_t A = 0; A < Attach_GetCount(); ++A) {
        if (!Attach_IsAttachText(A)) continue;
        const int32_t B = Attach_GetBasicIndex(A);
        // The nearest symbol wins; of two numbers on one symbol, the first.
        if (B < 0 || B >= ABasicIndex || B <= FoundBasic) continue;
        QString Text;
        int32_t Frame = 0;
        if (!Attach_IsAttachText_BarNumber(A, Text, Frame)) continue;
        bool bOk = false;
        const int32_t N = Text.trimmed().toInt(&bOk);
        if (!bOk) continue;
        const int32_t M = System_GetSystemMeasureIndexFromBasicIndex(B);
        if (M < 0) continue;
        Found = A;
        FoundBasic = B;
        ANumber = N;
        AMeasure = M;
    }
    return Found;
}

bool TNbx4SimpleBuffer::CanAddBarNumber_FromBasicIndex(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    const int32_t M = System_GetSystemMeasureIndexFromBasicIndex(ABasicIndex);
    if (M < 0) return false;

    TrecNbx4SectionItem_Attachments Item;
    Item.SetToDefaultForText();
    Item.Header.OffsetCoef = TGPPointF {0.0f, -2.0f};
    Item.Text.SetABCTextFromEscapedText(GetABCText_BarNumber(M + 1, cDefaultFrameType, cMinDigitCount));

    // A numbering started at another value goes on from the nearest earlier bar number, in its look.
    int32_t Number = 0, Measure = 0;
    const int32_t Earlier = _BarNumber_FindBefore(ABasicIndex, Number, Measure);
    if (Earlier >= 0) {
        const TrecNbx4SectionItem_Attachments *P = Attachments_GetPtr_FromAttachIndex(Earlier);
        QString Text;
        int32_t Frame = cDefaultFrameType;
        if (P && Attach_IsAttachText_BarNumber(Earlier, Text, Frame)) {
            Item = *P;
            Item.Text.SetABCTextFromEscapedText(GetABCText_BarNumber(Number + (M - Measure), Frame, cMinDigitCount));
        }
    }
    return CanEditAttachText(setAdd, ABasicIndex, -1, Item, AItem);
}

bool TNbx4SimpleBuffer::CanAddBarNumber_FromMeasure(int32_t MeasureIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Measure_CheckIndex(MeasureIndex)) return false;
    int32_t Symbol = Measure_GetFirstNote(MeasureIndex);
    if (!Basic_CheckIndex(Symbol)) Symbol = Measure_GetFirstBasicIndex(MeasureIndex);
    return CanAddBarNumber_FromBasicIndex(Symbol, AItem);
}

bool TNbx4SimpleBuffer::CanAddBarNumber_Caret(TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (Basic_IsEmpty() || !Selection_IsEmpty()) return false;
    return CanAddBarNumber_FromMeasure(GetMeasureIndexOfCaret(), AItem);
}

// Every measure of the range's lines that the mode picks (the first of each line, or those whose
// number is a multiple of EveryCount) gets the number AMode.Start + its measure over all systems,
// in the style (its vertical offset, scale, room taken above, frame and digits); a measure whose
// symbol carries a bar number already is passed over, so the command can be repeated.
bool TNbx4SimpleBuffer::CanAddBarNumber_FromBasicIndexRange(const TRkRange &ABasicIndexRange,
    const TrecNbx4BarNumberMode &AMode, const TrecNbx4BarNumberStyle &AStyle, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!Edit_RangePrecondition(ABasicIndexRange)) return false;
    if (!AMode.bEveryLine && AMode.EveryCount < 1) return false;
    const TRkRange Lines = TRkRange::Create2(
        GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex), GetLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex()));
    if (!Line_CheckIndex(Lines.StartIndex) || !Line_CheckIndex(Lines.GetEndIndex())) return false;

    QStringList ItemLines;
    for (int32_t L = Lines.StartIndex; L <= Lines.GetEndIndex(); ++L) {
        const TRkRange Measures = Line_GetMeasureRange_Begun(L);
        if (Measures.IsInvalidOrEmpty()) continue;
        for (int32_t M = Measures.StartIndex; M <= Measures.GetEndIndex(); ++M) {
            const int32_t Slot = System_GetSystemMeasureIndexFromBasicIndex(Measure_GetFirstBasicIndex(M));
            if (Slot < 0) continue;
            const int32_t Number = AMode.Start + Slot;
            if (AMode.bEveryLine ? M != Measures.StartIndex : Number % AMode.EveryCount != 0) continue;
            int32_t Symbol = Measure_GetFirstNote(M);
            if (!Basic_CheckIndex(Symbol)) Symbol = Measure_GetFirstBasicIndex(M);
            if (!Basic_CheckIndex(Symbol) || _BarNumber_IsOn(Symbol)) continue;

            TrecNbx4SectionItem_Attachments Item;
            Item.SetToDefaultForText();
            Item.Header.OffsetCoef = TGPPointF {0.0f, AStyle.PosYCoef};
            Item.Text.Transform.Sx = AStyle.ScaleXY;
            Item.Text.Transform.Sy = AStyle.ScaleXY;
            if (AStyle.bOcupy) Item.Text.Ocupy.Add(atotUp);
            Item.Text.SetABCTextFromEscapedText(
                GetABCText_BarNumber(Number, AStyle.FrameType, std::max<int32_t>(AStyle.DigitCount, 1)));
            // The base hangs the item on its symbol; the lines are written below as one insertion.
            TrecNbx4ABCTextReplaceItem AItem;
            if (CanEditAttachText(setAdd, Symbol, -1, Item, AItem)) ItemLines << Item.ToABCText();
        }
    }
    if (ItemLines.isEmpty()) return false;
    // One insertion of all the lines, so that a score without .Attachments gets the section once.
    ABC_TextReplaceItems_Add(AItems, ABCBuffer().SectionAttachments_AddItemText(ItemLines.join(u'\r')));
    return !AItems.empty();
}

bool TNbx4SimpleBuffer::_BarNumber_IsOn(int32_t ABasicIndex) const
{
    for (int32_t A = 0; A < Attach_GetCount(); ++A) {
        QString Text;
        int32_t Frame = 0;
        if (Attach_GetBasicIndex(A) == ABasicIndex && Attach_IsAttachText(A) && Attach_IsAttachText_BarNumber(A, Text, Frame))
            return true;
    }
    return false;
}
