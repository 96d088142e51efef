#pragma once
// What the bar-number command asks its dialog for: which measures of the selected lines get a
// number (the mode) and how the numbers look (the style).
// The dialog is TNbx4FormAddBarNumber (Nbx4.Form.AddBarNumber.h).

#include "Nbx4.Symbol.Common.OtherRecords.h"

// The mode: a number on the first measure of every line, or on every EveryCount-th measure,
// counted from Start for the score's first measure. The style: the vertical offset in digit
// heights, the scale, whether the number takes room above the line, the frame type and the least
// number of digits.
struct TrecNbx4FormInfo_AddBarNumber
{
    TrecNbx4BarNumberMode Mode;
    TrecNbx4BarNumberStyle Style;

    void SetToDefault()
    {
        Mode.SetToDefault();
        Style.SetToDefault();
    }
};

// True on OK, the record then holding the dialog's values.
bool ExecuteAddBarNumber(TrecNbx4FormInfo_AddBarNumber &AInfo);
