// Voltas (first and second endings) as text edits. A volta is no attachment: its text stands after
// "[" on the barline that opens it, and it runs to the first barline that can close it. Adding one
// writes that mark on the opening barline; changing or removing one rewrites or deletes the mark.

#include "Nbx4.SimpleBuffer.h"

#include "Nbx4.ABC.Common.h"
#include "Nbx4.Symbol.Barline.h"
#include "Nbx4.Symbol.FangZi.h"

namespace {

bool MeasureRangesOverlap(const TRkRange &A, const TRkRange &B)
{
    return A.StartIndex <= B.GetEndIndex() && B.StartIndex <= A.GetEndIndex();
}

} // namespace

bool TNbx4SimpleBuffer::CanEditFangZi_MeasureRange(TNbx4SymbolEditType AEditType, const TRkRange &MeasureRange,
    int32_t AFangZi, const QString &NewText_ABC, bool bRemoveDuplicateWhenAdd, TNbx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (AEditType != setRemove && !FangZiTextIsOneWord(NewText_ABC)) return false;

    if (AEditType == setAdd) {
        // 1. Measures that exist, after the first, closed by a barline that can end a volta.
        if (MeasureRange.IsInvalidOrEmpty() || !Measure_CheckIndex(MeasureRange.StartIndex)
            || !Measure_CheckIndex(MeasureRange.GetEndIndex()) || MeasureRange.StartIndex == 0)
            return false;
        const int32_t Closing = Measure_GetLastBasicIndex(MeasureRange.GetEndIndex());
        if (!Basic_IsBarline(Closing)) return false;
        const auto *ClosingBarline = dynamic_cast<const TNbx4SymbolBarline *>(Basic_GetSymbol(Closing));
        if (!ClosingBarline || !ClosingBarline->CanEndWithFangZi()) return false;

        // 2. A volta over exactly these measures is removed when asked; any other overlap refuses.
        for (const TrecNbx4FangZiInfoItem &F : FangZiInfoArray) {
            if (F.MeasureIndexRange == MeasureRange && bRemoveDuplicateWhenAdd) {
                const TRkRange Mark = GetABCTextRangeFromAttachIndex(F.GetAttachIndex(), TGPPointF {0.0f, 0.0f});
                if (!Mark.IsNonEmpty()) return false;
                TrecNbx4ABCTextReplaceItem Item;
                Item.InitializeForDelete(Mark);
                AItems.push_back(Item);
                return true;
            }
            if (MeasureRangesOverlap(F.MeasureIndexRange, MeasureRange)) return false;
        }

        // 3. The opening barline: the one that starts the first measure, else the one closing the
        // measure before it; only its volta part changes.
        int32_t Opening = Measure_GetFirstBasicIndex(MeasureRange.StartIndex);
        if (!Basic_IsBarline(Opening)) Opening = Measure_GetLastBasicIndex(MeasureRange.StartIndex - 1);
        if (!Basic_IsBarline(Opening)) return false;
        TrecNbx4SymbolBarline Value;
        Value.FangZi.Initialize(NewText_ABC);
        TNbx4SymbolElementEditTypes_Barline Parts;
        Parts.Add(seetbFangZi);
        if (!CanEditSymbol_Barline(setChange, Opening, Parts, Value, AItems) || AItems.empty()) return false;
        // The text must end its word: a symbol written right after the barline is set apart.
        const TRkRange Barline = AItems.front().TextRange;
        const QChar Next = ABC_Scan_CharAt(ABCBuffer().GetABCText(), Barline.StartIndex + Barline.Length);
        if (!Next.isNull() && !ABC_Scan_IsBlankChar(Next) && !ABC_Scan_IsLineBreakChar(Next))
            AItems.front().NewText += u' ';
        return true;
    }

    if (AEditType != setChange && AEditType != setRemove) return false;
    // 4. The volta symbol's mark: rewritten, or deleted.
    if (!Attach_CheckIndex(AFangZi) || Attach_GetSymbolType(AFangZi) != sbstFangZi) return false;
    const TRkRange Mark = GetABCTextRangeFromAttachIndex(AFangZi, TGPPointF {0.0f, 0.0f});
    if (!Mark.IsNonEmpty()) return false;
    TrecNbx4ABCTextReplaceItem Item;
    if (AEditType == setChange)
        Item.Initialize(Mark, u'[' + NewText_ABC + u' ');
    else
        Item.InitializeForDelete(Mark);
    if (Item.IsInvalid()) return false;
    AItems.push_back(Item);
    return true;
}

bool TNbx4SimpleBuffer::CanAddFangZi_Selection(TNbx4SymbolEditType AEditType, const QString &NewText_ABC,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    if (Selection_IsEmpty()) return false;
    if (!CanEditFangZi_MeasureRange(AEditType, Selection_GetMeasureRange(), -1, NewText_ABC, false, AItems)) return false;
    // The selection made empty where its caret stands (its left end after a right-to-left drag).
    NewSelection = Selection_Get();
    NewSelection.Clear();
    return true;
}

bool TNbx4SimpleBuffer::CanChangeOrRemoveFangZi_Highlight(TNbx4SymbolEditType AEditType, const QString &NewText_ABC,
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Highlight &NewHighlight) const
{
    AItems.clear();
    if (!Highlight_IsAttach()) return false;
    if (!CanEditFangZi_MeasureRange(
            AEditType, TRkRange::Invalid(), Highlight_GetAttachIndex(), NewText_ABC, false, AItems))
        return false;
    NewHighlight.Clear();
    return true;
}
