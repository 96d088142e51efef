// Lyrics of the score.

#include "Nbx4.SimpleBuffer.h"

// Creates the lyric symbols of every verse on their notes and counts the verses in the structure
// buffer's lyric calculation info. No lyric is created yet.
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionLyrics() { }
