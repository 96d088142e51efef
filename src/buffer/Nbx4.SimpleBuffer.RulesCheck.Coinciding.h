#pragma once
// The rectangles that lie on each other, for the rules check's finding of attached symbols drawn on
// one spot.

#include "Nbx4.Basic.Positions.h"

#include <cstddef>
#include <utility>
#include <vector>

// The rectangles that lie on each other (each edge, the width and the height within ATolerance, on
// one page), as pairs of indexes, the earlier one first, in order. Rectangles that agree, directly
// or through others, form a group, and a group of g rectangles is listed as g - 1 pairs that each
// agree and together join all of it. AComparisons, when given, receives how many pairs of
// rectangles were compared.
std::vector<std::pair<size_t, size_t>> RulesCheck_CoincidingPairs(
    const std::vector<TrecNbx4RectAtPage> &ARects, float ATolerance, size_t *AComparisons = nullptr);
