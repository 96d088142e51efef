#pragma once

// Memory for the many mid-sized objects a score build makes and frees again on the next keystroke
// (the symbols and the records of a parse). Blocks of one size class are carved in order from large
// chunks, so the objects of one build lie close together in the order they were made, and a freed
// block goes on a per-thread list that the next build takes from without going through the general
// allocator.
//
// A block freed on another thread than the one that made it stays valid memory, and a thread that
// ends hands its free blocks to shared lists. What the pool holds is the most that was alive at once
// (two whole scores while an edit builds the new one beside the old), until ReleaseFreeChunks gives
// back the chunks that hold nothing alive.

#include <cstddef>
#include <functional>

namespace ObjectPool {

// Blocks are sized in steps of this many bytes; larger requests go to the general allocator.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kMaxPooledSize = 2048;

void *Allocate(std::size_t ASize);
void Free(void *P, std::size_t ASize) noexcept;
// Gives the chunks of the calling thread that hold no live block back to the general allocator (for
// the system to take back), but for as many as hold AKeepBytes; the bytes given back. Costs a walk
// over the free lists: call it when a document was replaced, not per keystroke.
std::size_t ReleaseFreeChunks(std::size_t AKeepBytes = 0);
// The same, where AKeepBytesFor gets the bytes of the empty chunks (the one walk finds them) and
// gives the bytes to keep. It is called once on every call, with 0 when no chunk is empty; not at
// all after the calling thread's lists were handed over at its end, nor where every block goes to
// the general allocator (under the address sanitizer). It runs under the pool's lock: it must not
// allocate from the pool.
std::size_t ReleaseFreeChunks(const std::function<std::size_t(std::size_t)> &AKeepBytesFor);
// The bytes of the calling thread's chunks that hold no live block.
std::size_t EmptyChunkBytes();

} // namespace ObjectPool
