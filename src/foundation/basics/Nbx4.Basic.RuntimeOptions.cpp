/*
 * Resets the option records from their member initialisers; the visibility presets change the show
 * flags alone and leave offset and colours as they are.
 */
#include "Nbx4.Basic.RuntimeOptions.h"

namespace {
void SetAllFlags(TrecNbx4AuxInfoOptions &A, bool AValue)
{
    // A new show flag must be added here, or all three presets pass over it.
    for (bool *Flag :
        {&A.ShowBarNumber, &A.ShowLineNumber, &A.ShowPageNumber, &A.ShowRulesCheckLyricMarker, &A.ShowGrid,
            &A.ShowPageMarginMarker, &A.ShowHidedSymbol, &A.ShowSymbolAttachIndicator, &A.ShowAWCoefLockedMarker,
            &A.ShowReturnSymbol, &A.ShowLyricVerseStart, &A.ShowAttachmentsSymbol, &A.ShowPageSymbol})
        *Flag = AValue;
}
} // namespace

void TrecNbx4AuxInfoOptions::SetVisibleToDefault()
{
    SetAllFlags(*this, true);
    ShowGrid = false;
}

void TrecNbx4AuxInfoOptions::SetVisibleToAll()
{
    SetAllFlags(*this, true);
}

void TrecNbx4AuxInfoOptions::SetVisibleToNone()
{
    SetAllFlags(*this, false);
}

void TrecNbx4RuntimeOptions::SetToDefault()
{
    *this = TrecNbx4RuntimeOptions();
    // Comes after the assignment, which would overwrite the folders.
    FileLocationInfo.SetToDefault();
}
