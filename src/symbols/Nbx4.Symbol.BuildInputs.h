#pragma once
// The program-wide inputs of a score build, as they stand at one moment: the document, application
// and run-time options, the note-style table, the program's default fonts and the font of every
// usage. Two records compare equal when a build under them comes out alike. They compare by value,
// member by member, each record with its own defaulted comparison, so a field added to any of them
// takes part without a word here; what is not an input (the graphics references of the document
// options, the folders of the file dialogs) is left empty in both.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.DocOptions.h"
#include "Nbx4.Basic.FontInfo.h"
#include "Nbx4.Basic.PureNoteStyle.h"
#include "Nbx4.Basic.RuntimeOptions.h"

#include <array>

struct TrecNbx4BuildInputs
{
    TrecNbx4DocOptions DocOptions;
    TNbx4PureNoteStyleTable NoteStyles {};
    TrecNbx4ApplicationOptions AppOptions;
    TrecNbx4RuntimeOptions RuntimeOptions;
    TrecNbx4FontInfos DefaultFonts;
    std::array<TrecNbx4FontInfo, Nbx4FontUsageCount> Fonts;

    static TrecNbx4BuildInputs Current();
    bool operator==(const TrecNbx4BuildInputs &) const = default;
};
