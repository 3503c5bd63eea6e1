#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The pricing step of a cutting plan: the most valuable way to cut one bar, each piece
// length worth what the plan's current prices say, with at most as many of each as are
// still needed.
namespace metalweight::bom {

struct KnapsackItem {
    double value = 0.0;       // worth of one piece; pieces worth nothing are never cut
    std::int64_t size = 0;    // the piece's length with one kerf, in planning units
    std::uint64_t bound = 0;  // at most this many
};

struct KnapsackFill {
    double value = 0.0;
    std::vector<std::uint64_t> counts;  // per item
    // Whether no fill is worth more; false when the search gave up on a large problem.
    bool exact = true;
    std::uint64_t work = 0;  // nodes searched and cells filled: what the fill cost
};

// The fill of `capacity` worth most. Only fills worth more than `least` are looked for:
// where there is none, the fill is empty (worth 0), found without searching every fill
// worth less. A search that gives up on a large problem is finished by a table, unless
// `mayGiveUp`: then the best fill it found comes back, not exact.
KnapsackFill bestFill(std::span<const KnapsackItem> items, std::int64_t capacity,
                      double least = 0.0, bool mayGiveUp = false);

}  // namespace metalweight::bom
