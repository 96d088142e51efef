#pragma once
// The note-style index carried by the records of the voice's symbols: a main style and a sub-style,
// each 0..7, selecting one record of the note-style table. The readers of the score text never set
// it (the score buffer does); the records carry it so that a symbol's record is whole.

#include "Nbx4.Basic.Common.h"

#include <cstdint>

struct TrecNbx4NoteStyleIndex
{
    uint8_t MainStyle = 0; // 0..7
    TNbx4NoteSubStyle SubStyle = nssNormal;

    static TrecNbx4NoteStyleIndex Create(uint8_t AMainStyle, TNbx4NoteSubStyle ASubStyle)
    {
        return TrecNbx4NoteStyleIndex {AMainStyle, ASubStyle};
    }
    void Initialize(uint8_t AMainStyle, TNbx4NoteSubStyle ASubStyle)
    {
        MainStyle = AMainStyle;
        SubStyle = ASubStyle;
    }
    void SetToDefault() { Initialize(0, nssNormal); }
    bool IsValid() const { return MainStyle <= 7 && SubStyle <= 7; }
    bool operator==(const TrecNbx4NoteStyleIndex &) const = default;
};
