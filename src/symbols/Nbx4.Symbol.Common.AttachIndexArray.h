#pragma once
// The attach indexes of one group of a basic symbol (TrecNbx4CalcInfo_AttachmentsInfoItem): a
// growable array of ints that holds up to four in place. Nearly every group holds that few (a
// note's syllables, one per verse; its articulations; the arcs starting at it), and every build
// makes the groups of every symbol anew: held in place they cost no allocation. It takes the room
// of a std::vector and answers the same calls the score buffer makes of one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class TNbx4AttachIndexArray
{
public:
    using value_type = int32_t;
    using size_type = std::size_t;
    using iterator = int32_t *;
    using const_iterator = const int32_t *;
    static constexpr uint32_t InPlaceCount = 4;

    TNbx4AttachIndexArray() = default;
    TNbx4AttachIndexArray(std::initializer_list<int32_t> AItems) { Assign(AItems.begin(), AItems.size()); }
    TNbx4AttachIndexArray(const TNbx4AttachIndexArray &AOther) { Assign(AOther.data(), AOther.size()); }
    TNbx4AttachIndexArray(TNbx4AttachIndexArray &&AOther) noexcept { TakeFrom(AOther); }
    TNbx4AttachIndexArray &operator=(const TNbx4AttachIndexArray &AOther)
    {
        if (this != &AOther) {
            FSize = 0;
            Assign(AOther.data(), AOther.size());
        }
        return *this;
    }
    TNbx4AttachIndexArray &operator=(TNbx4AttachIndexArray &&AOther) noexcept
    {
        if (this != &AOther) {
            Release();
            TakeFrom(AOther);
        }
        return *this;
    }
    ~TNbx4AttachIndexArray() { Release(); }

    size_type size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    size_type capacity() const { return FCapacity; }
    int32_t *data() { return IsInPlace() ? FInPlace : FHeap; }
    const int32_t *data() const { return IsInPlace() ? FInPlace : FHeap; }
    iterator begin() { return data(); }
    iterator end() { return data() + FSize; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + FSize; }
    int32_t &operator[](size_type AIndex) { return data()[AIndex]; }
    const int32_t &operator[](size_type AIndex) const { return data()[AIndex]; }

    // Empties the array and keeps its room.
    void clear() { FSize = 0; }
    void reserve(size_type ACapacity)
    {
        if (ACapacity > FCapacity) Grow(ACapacity);
    }
    void push_back(int32_t AValue)
    {
        if (FSize == FCapacity) Grow(size_type(FCapacity) * 2);
        data()[FSize++] = AValue;
    }

    friend bool operator==(const TNbx4AttachIndexArray &A, const TNbx4AttachIndexArray &B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }
    friend bool operator==(const TNbx4AttachIndexArray &A, const std::vector<int32_t> &B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

private:
    bool IsInPlace() const { return FCapacity <= InPlaceCount; }
    // Moves the items to a block of ACapacity (more than the current room).
    void Grow(size_type ACapacity)
    {
        int32_t *Block = new int32_t[ACapacity];
        std::copy(begin(), end(), Block);
        Release();
        FHeap = Block;
        FCapacity = uint32_t(ACapacity);
    }
    // Frees a block of its own; the room is then the one in place.
    void Release()
    {
        if (!IsInPlace()) {
            delete[] FHeap;
            FInPlace[0] = 0; // the items in place are the union's member again
        }
        FCapacity = InPlaceCount;
    }
    // Into an empty array.
    void Assign(const int32_t *AItems, size_type ACount)
    {
        reserve(ACount);
        std::copy(AItems, AItems + ACount, data());
        FSize = uint32_t(ACount);
    }
    // Into an array without a block of its own; AOther is left empty.
    void TakeFrom(TNbx4AttachIndexArray &AOther)
    {
        if (AOther.IsInPlace())
            std::copy(AOther.FInPlace, AOther.FInPlace + InPlaceCount, FInPlace);
        else
            FHeap = AOther.FHeap;
        FSize = AOther.FSize;
        FCapacity = AOther.FCapacity;
        AOther.FSize = 0;
        AOther.FCapacity = InPlaceCount;
    }

    union {
        int32_t FInPlace[InPlaceCount] = {};
        int32_t *FHeap;
    };
    uint32_t FSize = 0;
    uint32_t FCapacity = InPlaceCount;
};
