// The grouping of attached symbols that lie on each other gives the pairs the member-by-member walk
// of every reached cell gave, on ordinary layouts and on crowded ones, and on a crowded cell whose
// bounds reach many rectangles that agree with none of its members it compares few pairs.

#include "Nbx4.SimpleBuffer.RulesCheck.Coinciding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>

namespace CoincidingPairsTest_cpp {
namespace {

bool RectsAgree(const TGPRectF &A, const TGPRectF &B, float ATolerance)
{
    return std::fabs(A.X - B.X) <= ATolerance && std::fabs(A.Y - B.Y) <= ATolerance
        && std::fabs(A.Width - B.Width) <= ATolerance && std::fabs(A.Height - B.Height) <= ATolerance;
}

// The grouping as the rules check made it before crowded cells were searched by tree: every
// member of a reached cell walked in turn.
std::vector<std::pair<size_t, size_t>> WalkedPairs(const std::vector<TrecNbx4RectAtPage> &ARects, float ATolerance)
{
    using TEdges = std::array<float, 4>;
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
        std::vector<size_t> Members;
        TEdges Low {}, High {}; // the smallest and largest of each edge of the members
    };
    const auto EdgesOf = [](const TGPRectF &R) { return TEdges {R.X, R.Y, R.Width, R.Height}; };

    std::vector<size_t> Parent(ARects.size());
    for (size_t i = 0; i < Parent.size(); ++i) Parent[i] = i;
    const auto Root = [&Parent](size_t i) {
        while (Parent[i] != i) i = Parent[i] = Parent[Parent[i]];
        return i;
    };
    std::vector<TCell> Cells;
    std::unordered_map<TCellKey, size_t, TCellKeyHash> CellAt;
    std::vector<std::pair<size_t, size_t>> Pairs;
    std::vector<size_t> Around;
    for (size_t k = 0; k < ARects.size(); ++k) {
        const TrecNbx4RectAtPage &B = ARects[k];
        const TEdges E = EdgesOf(B.Rect);
        // A rectangle with an edge that is no number agrees with none.
        if (std::any_of(E.begin(), E.end(), [](float V) { return !std::isfinite(V) || std::fabs(V) > 1e5f; }))
            continue;
        // In double, so that edges in one cell are less than the (float) tolerance apart.
        TCellIndex Index {};
        for (size_t e = 0; e < 4; ++e) Index[e] = int64_t(std::floor(double(E[e]) / double(ATolerance)));
        // The cells around in the order they were made, so that the group's first comes first.
        Around.clear();
        for (int32_t n = 0; n < 81; ++n) {
            TCellIndex Near = Index;
            for (int32_t e = 0, d = n; e < 4; ++e, d /= 3) Near[size_t(e)] += d % 3 - 1;
            const auto It = CellAt.find(TCellKey {B.PageIndex, Near});
            if (It != CellAt.end()) Around.push_back(It->second);
        }
        std::sort(Around.begin(), Around.end());
        for (const size_t c : Around) {
            const TCell &C = Cells[c];
            if (Root(C.Members.front()) == Root(k)) continue;
            bool bReaches = true;
            for (size_t e = 0; e < 4 && bReaches; ++e)
                bReaches = C.Low[e] - E[e] <= ATolerance && E[e] - C.High[e] <= ATolerance;
            if (!bReaches) continue;
            for (const size_t m : C.Members)
                if (RectsAgree(ARects[m].Rect, B.Rect, ATolerance)) {
                    Parent[Root(k)] = Root(m);
                    Pairs.emplace_back(m, k);
                    break;
                }
        }
        const auto [It, bNew] = CellAt.try_emplace(TCellKey {B.PageIndex, Index}, Cells.size());
        if (bNew) Cells.push_back(TCell {{}, E, E});
        TCell &Own = Cells[It->second];
        Own.Members.push_back(k);
        for (size_t e = 0; e < 4; ++e) {
            Own.Low[e] = std::min(Own.Low[e], E[e]);
            Own.High[e] = std::max(Own.High[e], E[e]);
        }
    }
    std::sort(Pairs.begin(), Pairs.end());
    return Pairs;
}


TrecNbx4RectAtPage RectAt(int32_t APage, float X, float Y, float W = 12.0f, float H = 4.0f)
{
    TrecNbx4RectAtPage R;
    R.PageIndex = APage;
    R.Rect = TGPRectF {X, Y, W, H};
    return R;
}

// Rectangles around a few spots of one or two pages, each spread within ASpread mm of its spot.
std::vector<TrecNbx4RectAtPage> Scattered(uint32_t ASeed, int32_t ACount, int32_t ASpots, float ASpread, int32_t APages)
{
    std::mt19937 Random(ASeed);
    std::uniform_real_distribution<float> Shift(-ASpread, ASpread);
    std::uniform_int_distribution<int32_t> Spot(0, ASpots - 1), Page(0, APages - 1);
    std::vector<TrecNbx4RectAtPage> R;
    for (int32_t i = 0; i < ACount; ++i) {
        const float s = float(Spot(Random));
        R.push_back(RectAt(Page(Random), 40.0f + 0.13f * s + Shift(Random), 100.0f + 0.07f * s + Shift(Random),
            12.0f + Shift(Random) / 2, 4.0f + Shift(Random) / 2));
    }
    return R;
}

// A crowded cell (more members than are walked one by one) on one spot, and a rectangle exactly one
// tolerance beside it (right of it, or left), which agrees with every member.
std::vector<TrecNbx4RectAtPage> CrowdedAndOneToleranceBeside(float ACrowdX, float ALoneX)
{
    std::vector<TrecNbx4RectAtPage> R(40, RectAt(0, ACrowdX, 10));
    R.push_back(RectAt(0, ALoneX, 10));
    return R;
}

TEST(CoincidingPairsTest, PairsAreThoseOfTheWalkOfEveryMember)
{
    const struct
    {
        const char *Name;
        std::vector<TrecNbx4RectAtPage> Rects;
    } Cases[] = {
        {"none", {}},
        {"one", {RectAt(0, 10, 10)}},
        {"two on one spot", {RectAt(0, 10, 10), RectAt(0, 10, 10)}},
        {"two pages", {RectAt(0, 10, 10), RectAt(1, 10, 10)}},
        {"chain", {RectAt(0, 10, 10), RectAt(0, 10.08f, 10), RectAt(0, 10.16f, 10)}},
        {"chain backwards", {RectAt(0, 10.16f, 10), RectAt(0, 10.08f, 10), RectAt(0, 10, 10)}},
        {"no number", {RectAt(0, NAN, 10), RectAt(0, 10, 10), RectAt(0, 10, INFINITY), RectAt(0, 10, 10)}},
        {"few, spread", Scattered(1, 40, 6, 0.06f, 1)},
        {"few, two pages", Scattered(2, 60, 4, 0.1f, 2)},
        {"crowded, tight", Scattered(3, 400, 2, 0.02f, 1)},
        {"crowded, spread", Scattered(4, 600, 5, 0.08f, 1)},
        {"crowded, wide", Scattered(5, 800, 9, 0.3f, 2)},
        {"crowded, many spots", Scattered(6, 1500, 40, 0.05f, 1)},
        {"crowded, and one a tolerance right of it", CrowdedAndOneToleranceBeside(0.0f, 0.1f)},
        {"crowded, and one a tolerance left of it", CrowdedAndOneToleranceBeside(0.1f, 0.0f)},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(RulesCheck_CoincidingPairs(C.Rects, 0.1f), WalkedPairs(C.Rects, 0.1f));
    }
    // The rectangle a tolerance beside the crowded cell, on either side, lies on its first member.
    for (const auto &[ACrowdX, ALoneX] : {std::pair {0.0f, 0.1f}, std::pair {0.1f, 0.0f}}) {
        const auto APairs = RulesCheck_CoincidingPairs(CrowdedAndOneToleranceBeside(ACrowdX, ALoneX), 0.1f);
        EXPECT_NE(std::find(APairs.begin(), APairs.end(), std::pair<size_t, size_t>(0, 40)), APairs.end()) << ALoneX;
    }
}

// n rectangles spread over one cell along its diagonal (each agreeing with the others), and n more
// on one spot just beyond the corner of their bounds: the cell reaches each of them, but no member
// agrees with any. They are still told apart in a few comparisons each, not n.
TEST(CoincidingPairsTest, ACellReachingWhatAgreesWithNoneOfItsMembersCostsFewComparisons)
{
    const int32_t n = 3000;
    std::vector<TrecNbx4RectAtPage> Rects;
    for (int32_t i = 0; i < n; ++i) {
        const float t = 0.05f * float(i % 100) / 99.0f;
        Rects.push_back(RectAt(0, 50.01f + t, 80.06f - t));
    }
    for (int32_t i = 0; i < n; ++i) Rects.push_back(RectAt(0, 50.06f + 0.09f, 80.06f + 0.09f));
    size_t Comparisons = 0;
    const auto Pairs = RulesCheck_CoincidingPairs(Rects, 0.1f, &Comparisons);
    EXPECT_EQ(Pairs, WalkedPairs(Rects, 0.1f));
    EXPECT_EQ(Pairs.size(), size_t(2 * n - 2));
    EXPECT_LT(Comparisons, size_t(40 * n));
}

} // namespace
} // namespace CoincidingPairsTest_cpp
