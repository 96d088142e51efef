#pragma once
// What one build of the score would make again unchanged is kept for the next one. Every rebuild
// (each keystroke) makes all symbols anew, although nearly all of them come out as in the build
// before. A kind whose drawing elements cost much keeps, for the duration of builds, what it made
// from a record, looked up by everything that record holds; the inputs of the program-wide state
// (TrecNbx4BuildInputs: the options, the note-style table, the fonts) are compared once per build
// instead, and any change in them drops everything kept.
//
// Kept results are used only inside a build's scope (TNbx4SymbolReuseScope), where those inputs
// stay fixed; symbols made or updated outside a build (previews under changed options, drawing)
// always make their elements themselves.

#include "Nbx4.GDIPlus.Path.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

class TNbx4SymbolReuse
{
public:
    // Inside a build that may use kept results.
    static bool IsActive() { return FDepth > 0 && FAllowed; }
    // Changes whenever what is kept must be dropped; a kind's store compares it with the value it
    // was filled under.
    static uint64_t Epoch() { return FEpoch; }
    // Off: every build makes everything itself (a build "from scratch"); on by default.
    static void SetAllowed(bool AValue) { FAllowed = AValue; }
    static bool Allowed() { return FAllowed; }
    // Drops everything kept.
    static void Clear() { ++FEpoch; }

private:
    friend class TNbx4SymbolReuseScope;
    // Compares the program-wide inputs with those of the last build and drops everything kept
    // when they differ.
    static void CheckEnvironment();

    static inline int32_t FDepth = 0;
    static inline bool FAllowed = true;
    static inline uint64_t FEpoch = 1;
};

// One build of the score: from after its options are set (note styles and fonts included) to its end.
class TNbx4SymbolReuseScope
{
public:
    TNbx4SymbolReuseScope();
    ~TNbx4SymbolReuseScope() { --TNbx4SymbolReuse::FDepth; }
    TNbx4SymbolReuseScope(const TNbx4SymbolReuseScope &) = delete;
    TNbx4SymbolReuseScope &operator=(const TNbx4SymbolReuseScope &) = delete;
};

// What one kind keeps: results by the full key of their inputs, emptied when the epoch moves on and
// when it holds ALimit results (a score of many different items then starts over).
template <class TKey, class TValue, class THash, std::size_t ALimit = 16384>
class TNbx4SymbolReuseStore
{
public:
    // The kept result of a key; nullptr outside a build that may use kept results. Where THash
    // declares is_transparent, a stand-in for the key that copies nothing from the inputs will do:
    // THash hashes it as the key it stands for, and the key compares equal to it exactly when it
    // would to that key.
    template <class TProbe>
    requires std::same_as<TProbe, TKey> || requires { typename THash::is_transparent; }
    const TValue *Find(const TProbe &AProbe)
    {
        if (!TNbx4SymbolReuse::IsActive()) return nullptr;
        Sync();
        const auto It = FMap.find(AProbe);
        return It == FMap.end() ? nullptr : &It->second;
    }
    // The kept result of AKey, else the one AMake makes into AMade, which is then kept.
    template <class TMake>
    const TValue &FindOrMake(const TKey &AKey, TValue &AMade, TMake &&AMake)
    {
        if (const TValue *Kept = Find(AKey)) return *Kept;
        AMake(AMade);
        Add(AKey, AMade);
        return AMade;
    }
    void Add(TKey AKey, TValue AValue)
    {
        if (!TNbx4SymbolReuse::IsActive()) return;
        Sync();
        if (FMap.size() >= ALimit) FMap.clear();
        FMap.insert_or_assign(std::move(AKey), std::move(AValue));
    }

private:
    void Sync()
    {
        if (FEpoch == TNbx4SymbolReuse::Epoch()) return;
        FMap.clear();
        FEpoch = TNbx4SymbolReuse::Epoch();
    }

    // std::equal_to<> compares a key with a stand-in as well as with a key.
    std::unordered_map<TKey, TValue, THash, std::equal_to<>> FMap;
    uint64_t FEpoch = 0;
};

// What a glyph-like symbol keeps: its bounds and (unless only the bounds were asked) its path.
struct TNbx4KeptPath
{
    TGPRectF Bounds;
    TGPGraphicsPath Path;
};
