#pragma once
// Automatic lyric spreading asked from many notes of one built score: FindNextLyricPos from each of
// them, with the searches its steps make (next note, the arcs starting at an index, the passage a
// note starts) answered from tables made in one walk over the score instead of a search per step.
// The buffer must not change while a finder made from it is in use.

#include <cstdint>
#include <vector>

class TNbx4SimpleBuffer;

class TNbx4LyricSpreadFinder
{
public:
    explicit TNbx4LyricSpreadFinder(const TNbx4SimpleBuffer &ABuffer);

    // What TNbx4SimpleBuffer::FindNextLyricPos gives for AFrom (the count of skipped notes aside).
    int32_t FindNextLyricPos(int32_t AFrom);

private:
    bool IsNote(int32_t AIndex) const;
    // Basic_FindNextNote for any index.
    int32_t NextNote(int32_t AFrom) const;
    int32_t SkipArcs(int32_t AFrom) const;
    int32_t SkipAccomp(int32_t AFrom) const;
    int32_t SkipRest(int32_t AFrom);

    const TNbx4SimpleBuffer &FBuffer;
    // The first note at or after each index; the last entry (the symbol count) has none (-1).
    std::vector<int32_t> FNextNote;
    // The furthest last index of the arcs (tuplets aside) that start at each index; -1 for none.
    std::vector<int32_t> FArcEnd;
    // The last index of the passage each note starts; -1 for none.
    std::vector<int32_t> FAccompEnd;
};
