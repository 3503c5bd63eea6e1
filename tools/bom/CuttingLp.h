#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "tools/bom/CuttingStock.h"

// The fractional cutting plan: how many bars (not necessarily whole) of which patterns
// cover the pieces with the least length, found by column generation over a small dense
// simplex. Patterns found are kept, and offered again when the plan is solved anew for
// the pieces still to cut.
namespace metalweight::bom {

// How a bar is cut: a stock length and how many of each piece length.
struct BarPattern {
    std::size_t stock = 0;  // index into the problem's stock lengths
    std::vector<std::pair<std::size_t, std::uint64_t>> counts;  // piece index, how many
};

// How a solve looks for new patterns.
enum class Pricing {
    kKept,   // not at all: only the patterns kept so far, a quick estimate
    kQuick,  // by a bounded search, which may miss one on a large problem
    kExact,  // by a search finished by a table where it gives up: the solve is exact
};

struct LpSolution {
    double length = 0.0;                               // planning units
    std::vector<std::pair<std::size_t, double>> bars;  // pattern index, bars of it
    // Whether no fractional plan is shorter: the pricing proved it. A solution that is not
    // exact is still a plan, but its length bounds nothing.
    bool exact = false;
};

class CuttingLp {
  public:
    explicit CuttingLp(const StockProblem& problem) : problem_(problem) {}

    // The fractional plan for `demand` pieces of each length; none when the arithmetic
    // broke down. `start`, bars that cut exactly the demand (first fit's), is where the
    // simplex starts from where it can. Only an exact pricing makes an exact solution.
    LpSolution solve(std::span<const std::uint64_t> demand, std::span<const BarPattern> start,
                     Pricing pricing);
    [[nodiscard]] const BarPattern& pattern(std::size_t index) const { return pool_[index]; }
    // Whether the solves so far have done as much arithmetic as one plan may: a solve
    // then stops where it is, not exact, so that a large group is planned in seconds.
    [[nodiscard]] bool exhausted() const { return work_ >= kWorkBudget; }
    // Keeps a pattern found elsewhere, to be offered with those the pricing finds.
    std::size_t addPattern(BarPattern pattern);

  private:
    // About a few seconds of the simplex's multiplications and additions.
    static constexpr std::uint64_t kWorkBudget = 3'000'000'000;

    const StockProblem& problem_;
    std::uint64_t work_ = 0;
    std::vector<BarPattern> pool_;
    std::map<std::pair<std::size_t, std::vector<std::pair<std::size_t, std::uint64_t>>>,
             std::size_t>
        known_;
};

}  // namespace metalweight::bom
