#pragma once
// What the command that turns the caret's measure into one mark asks its dialog for: the mark
// (0 a long rest, 1 a free rest, 2 a measure repeat) and the text shown over it.
//
// The dialog's form is not part of the program yet. Until it is, ExecuteAddInsideMeasureSymbol
// runs the stand-in installed for its record
// with Nbx4SetDialogRunner (the tests install one) and
// answers Cancel when none is installed.

#include "Nbx4.HMI.DialogRunner.h"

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
};

// True on OK, the record then holding the dialog's values.
inline bool ExecuteAddInsideMeasureSymbol(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo)
{
    return Nbx4RunDialog(AInfo);
}
