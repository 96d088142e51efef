#pragma once
// Generic operations on growable arrays (std::vector), with the clamping rules every list of the
// system relies on.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TArrayHelper {

// Appends one element; returns its index.
template <typename T> int32_t Add(std::vector<T> &A, const T &AItem)
{
    A.push_back(AItem);
    return static_cast<int32_t>(A.size()) - 1;
}

template <typename T> void AddRange(std::vector<T> &A, const std::vector<T> &ASource)
{
    A.insert(A.end(), ASource.begin(), ASource.end());
}

// Removes ACount elements from AIndex (a negative count removes to the end); an index outside the
// array or a zero count does nothing, and the run is clamped to the array's end.
template <typename T> void Delete(std::vector<T> &A, int32_t AIndex, int32_t ACount)
{
    const int32_t N = static_cast<int32_t>(A.size());
    if (AIndex < 0 || AIndex > N - 1) return;
    int64_t Last = ACount < 0 ? N - 1 : int64_t(AIndex) + ACount - 1;
    if (Last > N - 1) Last = N - 1;
    if (Last < AIndex) return;
    A.erase(A.begin() + AIndex, A.begin() + Last + 1);
}

// Inserts all of ASource before AIndex. Into an empty array the source is copied whatever the
// index; a negative index does nothing; an index past the end appends.
template <typename T> void InsertRange(const std::vector<T> &ASource, std::vector<T> &A, int32_t AIndex)
{
    if (ASource.empty()) return;
    const int32_t N = static_cast<int32_t>(A.size());
    if (N == 0) {
        A = ASource;
        return;
    }
    if (AIndex < 0) return;
    if (AIndex > N) AIndex = N;
    A.insert(A.begin() + AIndex, ASource.begin(), ASource.end());
}

inline int32_t IndexOf(const std::vector<int32_t> &A, int32_t AValue)
{
    for (std::size_t i = 0; i < A.size(); ++i)
        if (A[i] == AValue) return static_cast<int32_t>(i);
    return -1;
}

template <typename T> void Copy(const std::vector<T> &ASource, std::vector<T> &ATarget)
{
    ATarget = ASource;
}

} // namespace TArrayHelper
