#pragma once
// What the command that turns the caret's measure into one mark asks its dialog for: the mark
// (0 a long rest, 1 a free rest, 2 a measure repeat) and the text shown over it.
//
// The dialog's form is not part of the program yet. Until it is, ExecuteAddInsideMeasureSymbol
// runs the stand-in installed with SetExecuteAddInsideMeasureSymbol (the tests install one) and
// answers Cancel when none is installed.

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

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
bool ExecuteAddInsideMeasureSymbol(TrecNbx4FormInfo_AddInsideMeasureSymbol &AInfo);
// An empty function removes the stand-in.
void SetExecuteAddInsideMeasureSymbol(std::function<bool(TrecNbx4FormInfo_AddInsideMeasureSymbol &)> AExecute);
