// The grouping of rectangles that lie on each other (see the header).
//
// Every rectangle after a group's first is paired with the first when it agrees with it, as all of
// n rectangles on one spot do. Two rectangles that agree always belong to one group, so none is
// left out, and what is listed stays below the number of rectangles, however densely they lie
// (listing every agreeing pair would not: n rectangles 0.08 mm to the right of n others agree
// pairwise n * n times).
//
// The groups grow in one pass: each rectangle joins every group it agrees with. A grid as fine as
// the tolerance over the page, the left and top edges, the width and the height keeps the
// rectangles seen; two rectangles in one cell agree (their edges are less than a cell apart), so a
// cell lies in one group, and two that agree lie in the same or neighbouring cells. A rectangle is
// compared only with the cells of other groups around it, whose bounds reach it, and within such a
// cell with its earliest member that agrees.
//
// A cell's bounds may reach a rectangle that agrees with none of its members (members spread over
// the cell, the rectangle just beyond the corner of their bounds). Walking such a cell member by
// member for each of n such rectangles costs n * n comparisons, so a crowded cell keeps its members
// in a tree of boxes (split at the median of the edge along which they spread most), which leaves
// out every box whose members all lie too far, or all came later; the earliest member that agrees
// is the same one the walk finds.

#include "Nbx4.SimpleBuffer.RulesCheck.Coinciding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

namespace
{

using TEdges = std::array<float, 4>;

TEdges EdgesOf(const TGPRectF &R)
{
    return TEdges {R.X, R.Y, R.Width, R.Height};
}

bool EdgesAgree(const TEdges &A, const TEdges &B, float ATolerance)
{
    return std::fabs(A[0] - B[0]) <= ATolerance && std::fabs(A[1] - B[1]) <= ATolerance
        && std::fabs(A[2] - B[2]) <= ATolerance && std::fabs(A[3] - B[3]) <= ATolerance;
}

// Members of a cell up to this many are walked one by one.
constexpr size_t CrowdedCell = 32;
constexpr size_t LeafSize = 8;
constexpr size_t None = std::numeric_limits<size_t>::max();

// The members of a crowded cell (all of them, also those after the rectangle asked about) in a tree
// of boxes. Each node holds its members' range in FOrder, the smallest and largest of each edge and
// its earliest member.
class TMemberTree
{
public:
    TMemberTree(const std::vector<size_t> &AMembers, const std::vector<TEdges> &AEdges)
        : FEdges(AEdges)
        , FOrder(AMembers)
    {
        FNodes.reserve(2 * (AMembers.size() / LeafSize + 1));
        Build(0, FOrder.size());
    }

    // The earliest member before ABefore that agrees with AEdges; None when there is none.
    size_t EarliestAgreeing(const TEdges &AEdges, size_t ABefore, float ATolerance, size_t &AComparisons) const
    {
        size_t Best = ABefore;
        Find(0, AEdges, ATolerance, Best, AComparisons);
        return Best == ABefore ? None : Best;
    }

private:
    struct TNode
    {
        size_t Begin = 0, End = 0; // in FOrder
        size_t Earliest = None;
        TEdges Low {}, High {};
        size_t Left = None, Right = None; // none for a leaf
    };

    const std::vector<TEdges> &FEdges;
    std::vector<size_t> FOrder;
    std::vector<TNode> FNodes;

    size_t Build(size_t ABegin, size_t AEnd)
    {
        const size_t Index = FNodes.size();
        FNodes.push_back(TNode {});
        TNode N;
        N.Begin = ABegin;
        N.End = AEnd;
        N.Low = N.High = FEdges[FOrder[ABegin]];
        for (size_t i = ABegin; i < AEnd; ++i) {
            const size_t m = FOrder[i];
            N.Earliest = std::min(N.Earliest, m);
            for (size_t e = 0; e < 4; ++e) {
                N.Low[e] = std::min(N.Low[e], FEdges[m][e]);
                N.High[e] = std::max(N.High[e], FEdges[m][e]);
            }
        }
        size_t Along = 0;
        for (size_t e = 1; e < 4; ++e)
            if (N.High[e] - N.Low[e] > N.High[Along] - N.Low[Along]) Along = e;
        // Members on one spot are never split: one box holds them, and its bounds decide for all.
        if (AEnd - ABegin > LeafSize && N.High[Along] > N.Low[Along]) {
            const size_t Middle = ABegin + (AEnd - ABegin) / 2;
            std::nth_element(FOrder.begin() + std::ptrdiff_t(ABegin), FOrder.begin() + std::ptrdiff_t(Middle),
                FOrder.begin() + std::ptrdiff_t(AEnd),
                [this, Along](size_t a, size_t b) { return FEdges[a][Along] < FEdges[b][Along]; });
            N.Left = Build(ABegin, Middle);
            N.Right = Build(Middle, AEnd);
        }
        FNodes[Index] = N;
        return Index;
    }

    // Whether some member inside the bounds may agree with AEdges: the difference of the edge to the
    // nearest bound is rounded as that to any member beyond it, never to less.
    static bool BoxReaches(const TNode &N, const TEdges &AEdges, float ATolerance)
    {
        for (size_t e = 0; e < 4; ++e) {
            if (AEdges[e] < N.Low[e] && std::fabs(N.Low[e] - AEdges[e]) > ATolerance) return false;
            if (AEdges[e] > N.High[e] && std::fabs(AEdges[e] - N.High[e]) > ATolerance) return false;
        }
        return true;
    }

    void Find(size_t ANode, const TEdges &AEdges, float ATolerance, size_t &ABest, size_t &AComparisons) const
    {
        const TNode &N = FNodes[ANode];
        if (N.Earliest >= ABest || !BoxReaches(N, AEdges, ATolerance)) return;
        if (N.Low == N.High) {
            // Members on one spot: all of them agree, or none.
            ++AComparisons;
            if (EdgesAgree(FEdges[N.Earliest], AEdges, ATolerance)) ABest = N.Earliest;
            return;
        }
        if (N.Left == None) {
            for (size_t i = N.Begin; i < N.End; ++i) {
                const size_t m = FOrder[i];
                if (m >= ABest) continue;
                ++AComparisons;
                if (EdgesAgree(FEdges[m], AEdges, ATolerance)) ABest = m;
            }
            return;
        }
        // The side with the earlier members first: what it finds leaves out more of the other.
        const bool bLeftFirst = FNodes[N.Left].Earliest <= FNodes[N.Right].Earliest;
        Find(bLeftFirst ? N.Left : N.Right, AEdges, ATolerance, ABest, AComparisons);
        Find(bLeftFirst ? N.Right : N.Left, AEdges, ATolerance, ABest, AComparisons);
    }
};

} // namespace

std::vector<std::pair<size_t, size_t>> RulesCheck_CoincidingPairs(
    const std::vector<TrecNbx4RectAtPage> &ARects, float ATolerance, size_t *AComparisons)
{
    using TCellIndex = std::array<int64_t, 4>;
    struct TCellKey
    {
        int32_t Page;
        TCellIndex Index;
        bool operator==(const TCellKey &) const = default;
    };
    struct TCellKeyHash
    {
        size_t operator()(const TCellKey &K) const
        {
            uint64_t H = uint64_t(uint32_t(K.Page));
            for (const int64_t C : K.Index) H = (H ^ uint64_t(C)) * 0x9E3779B97F4A7C15ull;
            return size_t(H ^ (H >> 29));
        }
    };
    struct TCell
    {
        std::vector<size_t> Members; // all of them, in order
        size_t Seen = 0; // the members before the rectangle being placed
        TEdges Low {}, High {}; // the smallest and largest of each edge of the members seen
        std::unique_ptr<TMemberTree> Tree; // for a crowded cell
    };

    size_t Comparisons = 0;
    std::vector<TEdges> Edges(ARects.size());
    std::vector<TCellKey> Keys(ARects.size());
    std::vector<bool> bPlaced(ARects.size(), false);
    std::vector<TCell> Cells;
    std::unordered_map<TCellKey, size_t, TCellKeyHash> CellAt;
    // Every rectangle's cell first, so that a crowded cell is known before its members are compared.
    for (size_t k = 0; k < ARects.size(); ++k) {
        const TEdges E = EdgesOf(ARects[k].Rect);
        // A rectangle with an edge that is no number agrees with none.
        if (std::any_of(E.begin(), E.end(), [](float V) { return !std::isfinite(V) || std::fabs(V) > 1e5f; }))
            continue;
        Edges[k] = E;
        bPlaced[k] = true;
        // In double, so that edges in one cell are less than the (float) tolerance apart.
        TCellKey Key {ARects[k].PageIndex, {}};
        for (size_t e = 0; e < 4; ++e) Key.Index[e] = int64_t(std::floor(double(E[e]) / double(ATolerance)));
        Keys[k] = Key;
        const auto [It, bNew] = CellAt.try_emplace(Key, Cells.size());
        if (bNew) Cells.emplace_back();
        Cells[It->second].Members.push_back(k);
    }
    for (TCell &C : Cells)
        if (C.Members.size() > CrowdedCell) C.Tree = std::make_unique<TMemberTree>(C.Members, Edges);

    std::vector<size_t> Parent(ARects.size());
    for (size_t i = 0; i < Parent.size(); ++i) Parent[i] = i;
    const auto Root = [&Parent](size_t i) {
        while (Parent[i] != i) i = Parent[i] = Parent[Parent[i]];
        return i;
    };
    std::vector<std::pair<size_t, size_t>> Pairs;
    std::vector<size_t> Around;
    for (size_t k = 0; k < ARects.size(); ++k) {
        if (!bPlaced[k]) continue;
        const TEdges &E = Edges[k];
        // The cells around that hold rectangles before this one, in the order they were made, so
        // that the group's first comes first.
        Around.clear();
        for (int32_t n = 0; n < 81; ++n) {
            TCellKey Near = Keys[k];
            for (int32_t e = 0, d = n; e < 4; ++e, d /= 3) Near.Index[size_t(e)] += d % 3 - 1;
            const auto It = CellAt.find(Near);
            if (It != CellAt.end() && Cells[It->second].Seen > 0) Around.push_back(It->second);
        }
        std::sort(Around.begin(), Around.end());
        for (const size_t c : Around) {
            const TCell &C = Cells[c];
            if (Root(C.Members.front()) == Root(k)) continue;
            bool bReaches = true;
            for (size_t e = 0; e < 4 && bReaches; ++e)
                bReaches = C.Low[e] - E[e] <= ATolerance && E[e] - C.High[e] <= ATolerance;
            if (!bReaches) continue;
            size_t Agreeing = None;
            if (C.Tree)
                Agreeing = C.Tree->EarliestAgreeing(E, k, ATolerance, Comparisons);
            else
                for (size_t i = 0; i < C.Seen && Agreeing == None; ++i) {
                    ++Comparisons;
                    if (EdgesAgree(Edges[C.Members[i]], E, ATolerance)) Agreeing = C.Members[i];
                }
            if (Agreeing != None) {
                Parent[Root(k)] = Root(Agreeing);
                Pairs.emplace_back(Agreeing, k);
            }
        }
        TCell &Own = Cells[CellAt.find(Keys[k])->second];
        if (Own.Seen++ == 0) Own.Low = Own.High = E;
        for (size_t e = 0; e < 4; ++e) {
            Own.Low[e] = std::min(Own.Low[e], E[e]);
            Own.High[e] = std::max(Own.High[e], E[e]);
        }
    }
    std::sort(Pairs.begin(), Pairs.end());
    if (AComparisons) *AComparisons = Comparisons;
    return Pairs;
}
