#pragma once

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

#include "tools/bom/CuttingStock.h"

// A cutting plan checked against its problem from first principles, for the tests and
// the plan's fuzz target.
namespace metalweight::bom::testing {

// Why a plan does not cut exactly the problem's pieces from bars on sale, or misstates
// its bars, length, offcuts or bound; empty when it is sound.
inline std::string planFault(const StockProblem& problem, const StockPlan& plan) {
    std::map<std::int64_t, std::uint64_t> cut;
    std::uint64_t bars = 0;
    std::int64_t length = 0;
    for (const CutPattern& pattern : plan.patterns) {
        const auto& stocks = problem.stockLengths;
        if (std::find(stocks.begin(), stocks.end(), pattern.stockLength) == stocks.end()) {
            return "a bar of " + std::to_string(pattern.stockLength) + " is not on sale";
        }
        if (pattern.count == 0 || pattern.pieces.empty()) {
            return "an empty pattern";
        }
        const std::int64_t sum =
            std::accumulate(pattern.pieces.begin(), pattern.pieces.end(), std::int64_t{0});
        // Between n pieces lie n - 1 cuts; the trims come off both ends.
        const auto cuts = static_cast<std::int64_t>(pattern.pieces.size()) - 1;
        const std::int64_t rest =
            pattern.stockLength - 2 * problem.trim - sum - cuts * problem.kerf;
        if (rest < 0) {
            return "pieces of " + std::to_string(sum) + " overfill a bar of " +
                   std::to_string(pattern.stockLength);
        }
        const std::int64_t offcut = rest > problem.kerf ? rest - problem.kerf : 0;
        if (pattern.offcut != offcut) {
            return "offcut " + std::to_string(pattern.offcut) + ", not " + std::to_string(offcut);
        }
        for (const std::int64_t piece : pattern.pieces) {
            cut[piece] += pattern.count;
        }
        bars += pattern.count;
        length += pattern.stockLength * static_cast<std::int64_t>(pattern.count);
    }
    std::map<std::int64_t, std::uint64_t> wanted;
    for (const StockProblem::Piece& piece : problem.pieces) {
        wanted[piece.length] += piece.count;
    }
    if (cut != wanted) {
        return "the pieces cut are not the pieces wanted";
    }
    if (bars != plan.bars || length != plan.length) {
        return "the plan's bars or length are not its patterns'";
    }
    if (plan.lengthBound > plan.length || plan.barsBound > plan.bars) {
        return "a bound above the plan";
    }
    return "";
}

}  // namespace metalweight::bom::testing
