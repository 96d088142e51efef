#pragma once
// What the command that turns the caret's measure into one mark asks its dialog for: the mark
// (0 a long rest, 1 a free rest, 2 a measure repeat) and the text shown over it.
//
// The dialog is TNbx4FormAddInsideMeasureSymbol (Nbx4.Form.AddInsideMeasureSymbol.h).

#include <QString>

#include <cstdint>

struct TrecNbx4FormInfo_AddInsideMeasureSymbol
{
    int32_t AType = 0;
    QString AText;

    void SetToDefault()
    {
        AType = 0;
        AText.clear();
    }
    // The mark as one inside-measure element: "{ims:" type ",20.0," text "}".
    QString ToABCText() const;
};

// True on OK, the record then holding the dialog's values.
bool ExecuteAddInsideMeasureSymbol(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo);
