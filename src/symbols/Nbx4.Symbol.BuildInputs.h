#pragma once
// The program-wide inputs of the symbols of a score build, as they stand at one moment: the document
// and application options, the note-style table and the font of every usage. Two records compare
// equal when symbols made under them come out alike; a difference that changes nothing (a byte of
// a value written differently) only ever counts as a change.

#include "Nbx4.Basic.AppOptions.h"
#include "Nbx4.Basic.FontInfo.h"

#include <QByteArray>

#include <array>

struct TrecNbx4SymbolBuildInputs
{
    QByteArray DocOptions;
    QByteArray NoteStyles;
    TrecNbx4ApplicationOptions AppOptions;
    std::array<TrecNbx4FontInfo, Nbx4FontUsageCount> Fonts;

    static TrecNbx4SymbolBuildInputs Current();
    bool operator==(const TrecNbx4SymbolBuildInputs &AOther) const
    {
        return DocOptions == AOther.DocOptions && NoteStyles == AOther.NoteStyles && AppOptions == AOther.AppOptions
            && Fonts == AOther.Fonts;
    }
};
