#pragma once
// A run of consecutive integer indexes: text positions or indexes into the score's arrays.

#include <cstdint>
#include <vector>

struct TRkRange
{
    int32_t StartIndex = -1;
    int32_t Length = 0;

    // Construction and setters
    static TRkRange Create(int32_t AStart, int32_t ALength) { return TRkRange {AStart, ALength}; }
    static TRkRange Create2(int32_t AFirst, int32_t ALast) { return TRkRange {AFirst, ALast - AFirst + 1}; }
    static TRkRange Invalid() { return TRkRange {}; }
    void Initialize(int32_t AStart, int32_t ALength)
    {
        StartIndex = AStart;
        Length = ALength;
    }
    void Initialize2(int32_t AFirst, int32_t ALast)
    {
        StartIndex = AFirst;
        Length = ALast - AFirst + 1;
    }
    void Initialize2_Any(int32_t A, int32_t B);
    void SetToInvalid()
    {
        StartIndex = -1;
        Length = 0;
    }
    void SetToDefault() { SetToInvalid(); }
    void SetEndIndex(int32_t ALast) { Length = ALast - StartIndex + 1; }

    // Classes of values: plain arithmetic, nothing normalised (a negative length is legal).
    bool IsValid() const { return StartIndex >= 0 && Length >= 0; }
    bool IsEmpty() const { return StartIndex >= 0 && Length == 0; }
    bool IsNonEmpty() const { return StartIndex >= 0 && Length > 0; }
    bool IsInvalidOrEmpty() const { return StartIndex < 0 || Length <= 0; }
    int32_t GetEndIndex() const { return StartIndex + Length - 1; }
    int32_t EndIndex() const { return GetEndIndex(); }

    // Queries against indexes and other ranges
    bool Include(int32_t AIndex) const { return StartIndex <= AIndex && AIndex < StartIndex + Length; }
    bool Include(const TRkRange &AOther) const { return Include(AOther.StartIndex) && Include(AOther.GetEndIndex()); }
    bool IntersectsWith(const TRkRange &AOther) const;
    bool IsRealIntersect(const TRkRange &AOther) const;
    bool Equal(const TRkRange &AOther) const { return StartIndex == AOther.StartIndex && Length == AOther.Length; }
    bool NotEqual(const TRkRange &AOther) const { return !Equal(AOther); }
    bool operator==(const TRkRange &AOther) const { return Equal(AOther); }
    bool operator!=(const TRkRange &AOther) const { return !Equal(AOther); }

    // Operations producing ranges
    void Inflate(int32_t ADeltaStart, int32_t ADeltaEnd)
    {
        StartIndex += ADeltaStart;
        Length += ADeltaEnd - ADeltaStart;
    }
    static TRkRange Intersect(const TRkRange &A, const TRkRange &B);
    bool Exclude(const TRkRange &AOther, TRkRange &ABefore, TRkRange &AAfter) const;
    static TRkRange Merge(const TRkRange &A, const TRkRange &B);
    void MyMerge(const TRkRange &AOther);
};

// The one of ACount ranges (AGetRange(i) gives range i) that holds AIndex, or -1: a binary search for
// ranges laid down in order (starts never decreasing, no two overlapping), such as the measures or
// passages of a score found by a walk from its start. Empty and invalid ranges hold nothing.
template <typename TGetRange>
int32_t Ranges_IndexOfOrdered(int32_t ACount, int32_t AIndex, TGetRange AGetRange)
{
    if (AIndex < 0) return -1;
    int32_t Lo = 0, Hi = ACount; // ends at the first range that starts after AIndex
    while (Lo < Hi) {
        const int32_t Mid = Lo + (Hi - Lo) / 2;
        if (AGetRange(Mid).StartIndex <= AIndex) Lo = Mid + 1;
        else Hi = Mid;
    }
    // Behind it, the first range that holds anything decides: every range before it ends before it.
    for (int32_t i = Lo - 1; i >= 0; --i) {
        const TRkRange R = AGetRange(i);
        if (R.IsInvalidOrEmpty()) continue;
        return R.Include(AIndex) ? i : -1;
    }
    return -1;
}

inline int32_t RangeArray_IndexOfOrdered(const std::vector<TRkRange> &ARanges, int32_t AIndex)
{
    return Ranges_IndexOfOrdered(int32_t(ARanges.size()), AIndex, [&ARanges](int32_t i) { return ARanges[i]; });
}
