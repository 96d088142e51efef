#pragma once
// Whether the underlines of the note at AIndex join those of the next note within a line ending at
// ALast, by its connect type and, when automatic, by the rule of automatic beaming (the next note,
// or the note after an accompaniment marker that does not break underlines, has underlines too;
// neither is hidden whole; the note does not end a full beat). Drawing stores the answer in every
// note; edits ask it directly, as a score not drawn yet has stored nothing.

#include <cstdint>

class TNbx4SimpleBuffer;

bool Nbx4UnderlineConnectsNext(const TNbx4SimpleBuffer &ABuffer, int32_t AIndex, int32_t ALast);
