// Hide levels and the underline connection of the selected symbols, on the control-option
// computations of Nbx4.SimpleBuffer.Edit.Underline.cpp. The selection stays.

#include "Nbx4.SimpleBuffer.h"

namespace {
// Computes the text replacements that hide or show symbols or set their underline connection; the
// methods are const and only hand the items back. Each selection method clears its items, gets a
// basic range from the selection and has a range helper fill them. NewSelection is written only on
// success.
TNbx4SymbolHideLevel ToggledHideLevel(TNbx4SymbolHideLevel ALevel)
{
    // A level other than shlNone goes to shlNone, so toggling twice does not restore an
    // intermediate level.
    return ALevel == shlNone ? shlAll : shlNone;
}
} // namespace

bool TNbx4SimpleBuffer::CanToggleHideLevel(int32_t ABasicIndex, TrecNbx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    if (!Basic_CheckIndex(ABasicIndex)) return false;
    return CanChangeHideLevel(ABasicIndex, ToggledHideLevel(GetHideLevel(ABasicIndex)), AItem);
}

bool TNbx4SimpleBuffer::CanChangeHideLevel_Toggle_Selection(
    TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range)) return false;
    // The first symbol decides for the whole range: with shlNone then shlAll selected, shlAll is
    // requested for both, rather than each being flipped.
    if (!CanChangeHideLevel_Range(Range, ToggledHideLevel(GetHideLevel(Range.StartIndex)), AItems)) return false;
    NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanChangeHideLevel_Selection(
    TNbx4SymbolHideLevel AHideLevel, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range) || !CanChangeHideLevel_Range(Range, AHideLevel, AItems)) return false;
    NewSelection = Selection_Get();
    return true;
}

bool TNbx4SimpleBuffer::CanSetUnderlineConnectType_Selection(
    TNbx4UnderlineConnectType NewValue, TNbx4ABCTextReplaceItems &AItems, TrecNbx4Selection &NewSelection) const
{
    AItems.clear();
    TRkRange Range;
    if (!Edit_SelectionPrecondition(true, Range)) return false;
    // The same NewValue is requested for each symbol; if the helper reports failure, NewSelection
    // stays untouched.
    if (!Edit_ForEachInRange(
            Range,
            [this, NewValue](int32_t I, TrecNbx4ABCTextReplaceItem &AItem) {
                return CanSetUnderlineConnectType(I, NewValue, AItem);
            },
            AItems))
        return false;
    NewSelection = Selection_Get();
    return true;
}
