#pragma once
// Writers of small values into the score text. Every number goes through the locale-free
// formatter, so the text never depends on the user's locale.

#include "Nbx4.Basic.Common.h"
#include "Nbx4.Basic.FontUsage.h"
#include "Nbx4.Basic.Pitches.h"
#include "Nbx4.GDIPlus.Types.h"

#include <QString>

#include <cstdint>
#include <vector>

QString ABC_DataToText_Bool(bool AValue); // "True" or "False"
QString ABC_DataToText_NoteSubStyle(TNbx4NoteSubStyle AValue); // "SubStyleNormal" ...
QString ABC_DataToText_LineSymbolContinueStyle(TNbx4LineSymbolContinueStyle AValue); // "Full", "Left", "Right"
QString ABC_DataToText_PointF(const TGPPointF &APoint); // "(%.2f,%.2f)"
// "[" then U, D, L, R for the bits 1, 2, 4, 8, then "]".
QString ABC_DataToText_Directions(int32_t ADirections);
// "[" then B, I, U, S for the bits 1, 2, 4, 8 (bold, italic, underline, strikeout), then "]".
QString ABC_DataToText_FontStyle(int32_t AStyle);
QString ABC_DataToText_Color(uint32_t AColor); // "$" and 8 upper-case hexadecimal digits, alpha first
QString ABC_DataToText_FontUsage(TNbx4FontUsage AValue); // the keyword of the .Fonts section
QString ABC_DataToText_Pitch(const TrecNbx4Pitch &APitch);
// A single pitch alone, several as a chord in "[" "]".
QString ABC_DataToText_Pitches(const TNbx4PitchArray &APitches);
// "{" pitches "}"; empty without pitches.
QString ABC_DataToText_GracePitches(const TNbx4PitchArray &APitches);
QString ABC_DataToText_MusicPureNote(const TrecNbx4MusicPureNote &ANote); // pitch and duration suffix
// The name alone ("DunYin" ...); the note reader matches the names in any letter case.
QString ABC_DataToText_ArticulationName(TNbx4Articulation AValue);
QString ABC_DataToText_Articulation(TNbx4Articulation AValue); // "{" name "}"
// "{" names separated by "," "}"; empty without articulations.
QString ABC_DataToText_Articulations(const std::vector<TNbx4Articulation> &AValues);
