#pragma once
// A growable array that keeps up to N elements inside itself and takes a heap block only when it
// grows beyond them. A build of the score makes short lists by the thousand (the pitches of a note,
// the tokens of a symbol), and a std::vector would allocate a block for each of them and free the
// old one with the next build. The interface is the part of std::vector's that such lists use, with
// the same meaning; capacity and the validity of iterators after a change are those of std::vector
// (a change that grows the array may move its elements). Only elements that are copied byte by byte
// and need no destruction are allowed, so copies and moves of elements are plain copies.

#include <algorithm>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

template <typename T, std::size_t N> class TRkSmallArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
        "TRkSmallArray copies its elements byte by byte and never destroys them");
    static_assert(N > 0 && N < UINT32_MAX, "TRkSmallArray needs room for at least one element inside");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using pointer = T *;
    using const_pointer = const T *;
    using iterator = T *;
    using const_iterator = const T *;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    static constexpr size_type InlineCapacity = N;

    // ---- Construction, copy and move
    TRkSmallArray() noexcept { }
    explicit TRkSmallArray(size_type ACount) { resize(ACount); }
    TRkSmallArray(size_type ACount, const T &AValue) { assign(ACount, AValue); }
    TRkSmallArray(std::initializer_list<T> AItems) { assign(AItems.begin(), AItems.end()); }
    template <std::input_iterator TIter> TRkSmallArray(TIter AFirst, TIter ALast) { assign(AFirst, ALast); }
    TRkSmallArray(const TRkSmallArray &AOther) { assign(AOther.begin(), AOther.end()); }
    // The source is left empty, as a moved-from std::vector is.
    TRkSmallArray(TRkSmallArray &&AOther) noexcept { TakeFrom(AOther); }
    ~TRkSmallArray() { FreeHeap(); }

    TRkSmallArray &operator=(const TRkSmallArray &AOther)
    {
        if (this != &AOther) assign(AOther.begin(), AOther.end());
        return *this;
    }
    TRkSmallArray &operator=(TRkSmallArray &&AOther) noexcept
    {
        if (this != &AOther) {
            FreeHeap();
            TakeFrom(AOther);
        }
        return *this;
    }
    TRkSmallArray &operator=(std::initializer_list<T> AItems)
    {
        assign(AItems.begin(), AItems.end());
        return *this;
    }

    void assign(size_type ACount, const T &AValue)
    {
        const T Value = AValue; // AValue may lie in this array
        FSize = 0;
        Reserve_Exact(ACount);
        std::uninitialized_fill_n(data(), ACount, Value);
        FSize = static_cast<uint32_t>(ACount);
    }
    template <std::input_iterator TIter> void assign(TIter AFirst, TIter ALast)
    {
        FSize = 0;
        if constexpr (std::forward_iterator<TIter>) {
            const size_type Count = static_cast<size_type>(std::distance(AFirst, ALast));
            Reserve_Exact(Count);
            std::uninitialized_copy(AFirst, ALast, data());
            FSize = static_cast<uint32_t>(Count);
        } else {
            for (; AFirst != ALast; ++AFirst) push_back(*AFirst);
        }
    }
    void assign(std::initializer_list<T> AItems) { assign(AItems.begin(), AItems.end()); }

    // ---- Elements
    T *data() noexcept { return IsInline() ? InlineData() : FHeap; }
    const T *data() const noexcept { return IsInline() ? InlineData() : FHeap; }
    T &operator[](size_type AIndex)
    {
        assert(AIndex < FSize);
        return data()[AIndex];
    }
    const T &operator[](size_type AIndex) const
    {
        assert(AIndex < FSize);
        return data()[AIndex];
    }
    T &at(size_type AIndex)
    {
        if (AIndex >= FSize) throw std::out_of_range("TRkSmallArray::at");
        return data()[AIndex];
    }
    const T &at(size_type AIndex) const
    {
        if (AIndex >= FSize) throw std::out_of_range("TRkSmallArray::at");
        return data()[AIndex];
    }
    T &front() { return (*this)[0]; }
    const T &front() const { return (*this)[0]; }
    T &back() { return (*this)[FSize - 1]; }
    const T &back() const { return (*this)[FSize - 1]; }

    // ---- Iterators
    iterator begin() noexcept { return data(); }
    const_iterator begin() const noexcept { return data(); }
    const_iterator cbegin() const noexcept { return data(); }
    iterator end() noexcept { return data() + FSize; }
    const_iterator end() const noexcept { return data() + FSize; }
    const_iterator cend() const noexcept { return data() + FSize; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator crbegin() const noexcept { return const_reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
    const_reverse_iterator crend() const noexcept { return const_reverse_iterator(begin()); }

    // ---- Size and capacity
    bool empty() const noexcept { return FSize == 0; }
    size_type size() const noexcept { return FSize; }
    static constexpr size_type max_size() noexcept { return UINT32_MAX / 2; }
    size_type capacity() const noexcept { return FCapacity; }
    void reserve(size_type ACapacity)
    {
        if (ACapacity > FCapacity) Reallocate(ACapacity);
    }
    // Back inside when the elements fit there; a heap block is otherwise kept as it is.
    void shrink_to_fit()
    {
        if (IsInline() || FSize > N) return;
        T *const Heap = FHeap;
        const size_type OldCapacity = FCapacity;
        FCapacity = static_cast<uint32_t>(N);
        CopyElements(InlineData(), Heap, FSize);
        std::allocator<T>().deallocate(Heap, OldCapacity);
    }

    // ---- Changes
    void clear() noexcept { FSize = 0; }
    void push_back(const T &AValue)
    {
        if (FSize == FCapacity) {
            const T Value = AValue; // AValue may lie in this array
            Reallocate(GrownCapacity(FSize + 1));
            ::new (static_cast<void *>(data() + FSize)) T(Value);
        } else {
            ::new (static_cast<void *>(data() + FSize)) T(AValue);
        }
        ++FSize;
    }
    template <typename... TArgs> T &emplace_back(TArgs &&...AArgs)
    {
        const T Value(std::forward<TArgs>(AArgs)...);
        if (FSize == FCapacity) Reallocate(GrownCapacity(FSize + 1));
        T *const Item = ::new (static_cast<void *>(data() + FSize)) T(Value);
        ++FSize;
        return *Item;
    }
    void pop_back()
    {
        assert(FSize > 0);
        --FSize;
    }
    void resize(size_type ACount)
    {
        if (ACount > FSize) {
            reserve(ACount > FCapacity ? GrownCapacity(ACount) : ACount);
            for (T *P = data() + FSize, *E = data() + ACount; P != E; ++P) ::new (static_cast<void *>(P)) T();
        }
        FSize = static_cast<uint32_t>(ACount);
    }
    void resize(size_type ACount, const T &AValue)
    {
        if (ACount > FSize) {
            const T Value = AValue;
            reserve(ACount > FCapacity ? GrownCapacity(ACount) : ACount);
            std::uninitialized_fill(data() + FSize, data() + ACount, Value);
        }
        FSize = static_cast<uint32_t>(ACount);
    }

    iterator insert(const_iterator APos, const T &AValue) { return insert(APos, size_type(1), AValue); }
    iterator insert(const_iterator APos, size_type ACount, const T &AValue)
    {
        const T Value = AValue; // AValue may lie in this array
        T *const Gap = OpenGap(APos, ACount);
        std::uninitialized_fill_n(Gap, ACount, Value);
        return Gap;
    }
    // The range must not lie in this array, as for std::vector.
    template <std::input_iterator TIter> iterator insert(const_iterator APos, TIter AFirst, TIter ALast)
    {
        if constexpr (std::forward_iterator<TIter>) {
            T *const Gap = OpenGap(APos, static_cast<size_type>(std::distance(AFirst, ALast)));
            std::uninitialized_copy(AFirst, ALast, Gap);
            return Gap;
        } else {
            const size_type Index = static_cast<size_type>(APos - cbegin());
            TRkSmallArray Items(AFirst, ALast);
            return insert(cbegin() + Index, Items.begin(), Items.end());
        }
    }
    iterator insert(const_iterator APos, std::initializer_list<T> AItems)
    {
        return insert(APos, AItems.begin(), AItems.end());
    }
    template <typename... TArgs> iterator emplace(const_iterator APos, TArgs &&...AArgs)
    {
        return insert(APos, T(std::forward<TArgs>(AArgs)...));
    }

    iterator erase(const_iterator APos) { return erase(APos, APos + 1); }
    iterator erase(const_iterator AFirst, const_iterator ALast)
    {
        T *const First = begin() + (AFirst - cbegin());
        const size_type Count = static_cast<size_type>(ALast - AFirst);
        if (Count > 0) {
            MoveElements(First, First + Count, static_cast<size_type>(end() - (First + Count)));
            FSize -= static_cast<uint32_t>(Count);
        }
        return First;
    }

    void swap(TRkSmallArray &AOther) noexcept
    {
        TRkSmallArray Temp(std::move(AOther));
        AOther = std::move(*this);
        *this = std::move(Temp);
    }
    friend void swap(TRkSmallArray &A, TRkSmallArray &B) noexcept { A.swap(B); }

    // Equal sizes and equal elements by the elements' own ==, as for std::vector.
    friend bool operator==(const TRkSmallArray &A, const TRkSmallArray &B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }
    // The same with a std::vector of the same elements, for lists that are kept either way.
    friend bool operator==(const TRkSmallArray &A, const std::vector<T> &B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

private:
    uint32_t FSize = 0;
    uint32_t FCapacity = static_cast<uint32_t>(N); // N: the elements are inside, more: on the heap
    union {
        T *FHeap;
        alignas(T) std::byte FInline[N * sizeof(T)];
    };

    bool IsInline() const noexcept { return FCapacity == N; }
    T *InlineData() noexcept { return std::launder(reinterpret_cast<T *>(FInline)); }
    const T *InlineData() const noexcept { return std::launder(reinterpret_cast<const T *>(FInline)); }

    static void CopyElements(T *ATarget, const T *ASource, size_type ACount) noexcept
    {
        if (ACount > 0)
            std::memcpy(static_cast<void *>(ATarget), static_cast<const void *>(ASource), ACount * sizeof(T));
    }
    static void MoveElements(T *ATarget, const T *ASource, size_type ACount) noexcept
    {
        if (ACount > 0)
            std::memmove(static_cast<void *>(ATarget), static_cast<const void *>(ASource), ACount * sizeof(T));
    }

    // Double the capacity, and at least what is needed.
    size_type GrownCapacity(size_type ANeeded) const
    {
        if (ANeeded > max_size()) throw std::length_error("TRkSmallArray: too many elements");
        return std::max<size_type>(ANeeded, std::min<size_type>(size_type(FCapacity) * 2, max_size()));
    }

    // Moves the elements to a heap block of ACapacity (more than N and than the size).
    void Reallocate(size_type ACapacity)
    {
        if (ACapacity > max_size()) throw std::length_error("TRkSmallArray: too many elements");
        T *const Block = std::allocator<T>().allocate(ACapacity);
        CopyElements(Block, data(), FSize);
        FreeHeap();
        FHeap = Block;
        FCapacity = static_cast<uint32_t>(ACapacity);
    }

    // Room for ACount elements; the elements held are dropped (the size must be 0).
    void Reserve_Exact(size_type ACount)
    {
        if (ACount > FCapacity) Reallocate(ACount);
    }

    // Shifts the elements from APos on by ACount places, growing as needed, and returns the first
    // place of the gap; the gap's places hold no elements yet.
    T *OpenGap(const_iterator APos, size_type ACount)
    {
        const size_type Index = static_cast<size_type>(APos - cbegin());
        if (ACount == 0) return begin() + Index;
        const size_type NewSize = size_type(FSize) + ACount;
        if (NewSize > FCapacity) {
            const size_type NewCapacity = GrownCapacity(NewSize);
            T *const Block = std::allocator<T>().allocate(NewCapacity);
            CopyElements(Block, data(), Index);
            CopyElements(Block + Index + ACount, data() + Index, FSize - Index);
            FreeHeap();
            FHeap = Block;
            FCapacity = static_cast<uint32_t>(NewCapacity);
        } else {
            MoveElements(data() + Index + ACount, data() + Index, FSize - Index);
        }
        FSize = static_cast<uint32_t>(NewSize);
        return data() + Index;
    }

    // Gives back the heap block, if any; the array is then inside and its size unchanged (the caller
    // sets it).
    void FreeHeap() noexcept
    {
        if (IsInline()) return;
        std::allocator<T>().deallocate(FHeap, FCapacity);
        FCapacity = static_cast<uint32_t>(N);
    }

    // Takes AOther's elements (its heap block, or a copy of the elements inside it) and leaves it
    // empty and inside. This array holds no heap block.
    void TakeFrom(TRkSmallArray &AOther) noexcept
    {
        if (AOther.IsInline()) {
            CopyElements(InlineData(), AOther.InlineData(), AOther.FSize);
        } else {
            FHeap = AOther.FHeap;
            FCapacity = AOther.FCapacity;
            AOther.FCapacity = static_cast<uint32_t>(N);
        }
        FSize = AOther.FSize;
        AOther.FSize = 0;
    }
};
