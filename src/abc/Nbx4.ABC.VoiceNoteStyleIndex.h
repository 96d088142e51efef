#pragma once
// The note-style index carried by the records of the voice's symbols: a main style and a sub-style,
// each 0..7, selecting one record of the note-style table. The readers of the score text never set
// it (the score buffer does); the records carry it so that a symbol's record is whole. The index
// belongs to the note styles.

#include "Nbx4.Basic.PureNoteStyle.h"
