#pragma once

#include <cstdint>
#include <vector>

// Cutting the pieces of one section from stock bars: which bars to buy and how to cut
// each, in whole planning units (millimetres, or tenths of one).
namespace metalweight::bom {

struct StockProblem {
    std::vector<std::int64_t> stockLengths;  // the lengths on sale, increasing
    std::int64_t kerf = 0;                   // lost at each cut
    std::int64_t trim = 0;                   // cut off each end of a bar before use
    struct Piece {
        std::int64_t length;
        std::uint64_t count;
    };
    std::vector<Piece> pieces;  // distinct lengths, longest first, each fitting a bar

    // What a bar holds: pieces, each with a kerf, may take its length less the trims
    // plus one kerf (the last piece needs no cut after it).
    [[nodiscard]] std::int64_t capacity(std::int64_t stockLength) const {
        return stockLength - 2 * trim + kerf;
    }
    [[nodiscard]] std::int64_t longestStock() const { return stockLengths.back(); }
};

// Bars of one length cut the same way.
struct CutPattern {
    std::int64_t stockLength = 0;
    std::uint64_t count = 0;
    std::vector<std::int64_t> pieces;  // longest first
    std::int64_t offcut = 0;           // what is left after the last piece and its cut
};

struct StockPlan {
    std::vector<CutPattern> patterns;  // longest stock first, then the most used
    std::uint64_t bars = 0;
    std::int64_t length = 0;  // all bars bought together
    // No plan buys less length than this; with one stock length, no plan fewer bars.
    std::int64_t lengthBound = 0;
    std::uint64_t barsBound = 0;
    bool oneStockLength = true;  // the bound counts bars; else length
    [[nodiscard]] bool optimal() const { return length == lengthBound; }
};

// The plan that buys the least length, then the fewest bars, that column generation
// finds (Gilmore and Gomory: the best fractional mix of cutting patterns, each new one
// the most valuable cut of a bar at the mix's prices), rounded and finished by first
// fit decreasing; never worse than first fit decreasing alone. The same problem gives
// the same plan.
StockPlan planStock(const StockProblem& problem);

// Each bar filled in turn with the longest pieces that still fit, on the longest stock,
// each then cut from the shortest stock length that holds it.
StockPlan firstFitDecreasing(const StockProblem& problem);

// The offcut of a bar of `stockLength` holding `pieces` (whose lengths add up to `sum`).
std::int64_t offcutOf(const StockProblem& problem, std::int64_t stockLength, std::size_t pieces,
                      std::int64_t sum);

}  // namespace metalweight::bom
