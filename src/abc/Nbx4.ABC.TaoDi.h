#pragma once
// Ocarina fingering marks. A mark is an attached text written in the free-text notation: the
// outline of the ocarina's body (an unfilled ellipse), a negative gap back into it, and then the
// holes in one row, each an ellipse, filled where the finger covers the hole and outlined where it
// is open, with fixed gaps between the holes and wider gaps between the hole groups. The mark is
// stored turned a quarter clockwise, so that the row stands as a column over its note, the first
// hole at the top.
//
// Holes, in the order they are written (L = left hand, R = right hand, 1 = index finger):
//   12 holes: L1 L2 L3 L4 left-sub | R1 R2 R3 R4 right-sub | left thumb, right thumb
//   6 holes:  L1 L2 | R1 R2 | left thumb, right thumb
// Finger holes are round, the two small sub-holes (which give the lowest notes) are smaller, the
// thumb holes on the back are flat ovals lying across the column.
//
// The charts are indexed by the semitones from the note sounded with every main hole covered (the
// ocarina's own C: the sub-holes open on 12 holes): from -3 (A below) to 17 (F) on 12 holes, 0 (C) to
// 12 (C above) on 6 holes.

#include "Nbx4.ABC.TextElement.h"
#include "Nbx4.Basic.CommonTypes.h"

#include <QString>

#include <cstdint>

// One bit per hole in the written order; a set bit is a covered hole.
using TNbx4TaoDiHoles = uint16_t;

// The number of holes of the ocarina kind.
int32_t TaoDi_GetHoleCount(TNbx4TaoDiStyle AStyle);
// The chart: the fingering of a note ASemitones above the all-covered C; False outside the chart.
bool TaoDi_GetFingering(TNbx4TaoDiStyle AStyle, int32_t ASemitones, TNbx4TaoDiHoles &AHoles);
// The key (semitones above C) in which the all-covered C is the degree the fingering names: 0 for
// "1" (C), 5 for "5" (F), 7 for "4" (G); -1 for tdfAuto, which takes the key in force at each note.
int32_t TaoDi_GetKeyOfFinger(TNbx4TaoDiFinger AFinger);
// The MIDI note number that the all-covered C stands for (middle C: the all-covered note is written
// as middle 1 in C, low 5 in F and low 4 in G).
inline constexpr int32_t TaoDi_AllCoveredMidiNote = 60;

// The mark's text (the escaped form of an attached text) for the ocarina kind and covered holes.
QString TaoDi_GetMarkText(TNbx4TaoDiStyle AStyle, TNbx4TaoDiHoles AHoles);
// True when the elements are exactly a mark as TaoDi_GetMarkText writes it (any holes covered);
// gives the kind and the covered holes.
bool TaoDi_IsMark(const TNbx4TextElementArray &AElements, TNbx4TaoDiStyle &AStyle, TNbx4TaoDiHoles &AHoles);
// A quick test on the text before reading it: only texts starting with the body's ellipse can be marks.
bool TaoDi_MayBeMarkText(const QString &AText_ABC);
// The mark's length along its column (the body's width before turning), in millimetres.
float TaoDi_GetMarkLength(TNbx4TaoDiStyle AStyle);
// The quarter turn the mark is stored with.
inline constexpr float TaoDi_MarkRotateAngle = 90.0f;
