// Lyrics of the score.

#include "Nbx4.SimpleBuffer.h"

// Creates the lyric symbols of every verse on their notes and counts the verses in the structure
// buffer's lyric calculation info. No lyric is created yet.
void TNbx4SimpleBuffer::ProcessABCBuffer_SectionLyrics() { }

// A verse that starts at the index wins over any verse that only covers it.
bool TNbx4SimpleBuffer::Lyric_IsWithoutVerseOrAtVerseStart(int32_t ABasicIndex) const
{
    bool bCovered = false;
    for (const TRkRange &Verse : Lyric_GetVerseBasicIndexRangeArray()) {
        if (Verse.StartIndex == ABasicIndex) return true;
        if (Verse.Include(ABasicIndex)) bCovered = true;
    }
    return !bCovered;
}

// The verses' ranges come from their lyric symbols, which are not created yet: no verse so far.
std::vector<TRkRange> TNbx4SimpleBuffer::Lyric_GetVerseBasicIndexRangeArray() const
{
    return {};
}
