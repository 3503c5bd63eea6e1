#include "tools/bom/CuttingStock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "tools/bom/CuttingLp.h"

namespace metalweight::bom {
namespace {

// The simplex keeps a dense inverse of as many rows as there are piece lengths: beyond
// this many, a group is planned by first fit decreasing alone.
constexpr std::size_t kMostLpPieces = 1000;
// How many times the fractional plan is solved anew for the pieces still to cut.
constexpr int kMostRounds = 2000;

// Bars by how many of each piece length they hold, with how many bars are cut so.
using Bars = std::map<std::vector<std::uint64_t>, std::uint64_t>;

// The total of the pieces' lengths, each with its kerf, that `counts` holds.
std::int64_t sizeOf(const StockProblem& problem, const std::vector<std::uint64_t>& counts) {
    std::int64_t size = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        size += static_cast<std::int64_t>(counts[i]) * (problem.pieces[i].length + problem.kerf);
    }
    return size;
}

// The shortest stock length that holds the pieces `counts` gives.
std::int64_t shortestHolding(const StockProblem& problem,
                             const std::vector<std::uint64_t>& counts) {
    const std::int64_t size = sizeOf(problem, counts);
    return *std::find_if(problem.stockLengths.begin(), problem.stockLengths.end(),
                         [&](std::int64_t length) { return problem.capacity(length) >= size; });
}

// The length and count of bars, each cut from the shortest stock that holds it.
std::pair<std::int64_t, std::uint64_t> costOf(const StockProblem& problem, const Bars& bars) {
    std::pair<std::int64_t, std::uint64_t> cost{0, 0};
    for (const auto& [counts, count] : bars) {
        cost.first += static_cast<std::int64_t>(count) * shortestHolding(problem, counts);
        cost.second += count;
    }
    return cost;
}

// Cuts bars one after the other, each filled with the longest pieces left that still
// fit, as first fit decreasing places them; a bar that comes out as the one before it is
// cut as many times at once as the pieces left allow. Each bar is of the shortest stock
// length, from `shortest` on, that holds the longest piece left.
void fillFirstFit(const StockProblem& problem, std::int64_t shortest,
                  std::vector<std::uint64_t>& left, Bars& bars) {
    std::vector<std::uint64_t> counts(left.size());
    for (std::size_t longest = 0; longest < left.size();) {
        if (left[longest] == 0) {
            ++longest;
            continue;
        }
        const std::int64_t size = problem.pieces[longest].length + problem.kerf;
        const auto stock = std::find_if(
            problem.stockLengths.begin(), problem.stockLengths.end(), [&](std::int64_t length) {
                return length >= shortest && problem.capacity(length) >= size;
            });
        if (stock == problem.stockLengths.end()) {
            return;  // no bar holds it: never so for the pieces a plan takes
        }
        std::int64_t room = problem.capacity(*stock);
        std::uint64_t repeats = std::numeric_limits<std::uint64_t>::max();
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::int64_t piece = problem.pieces[i].length + problem.kerf;
            counts[i] = std::min(left[i], static_cast<std::uint64_t>(room / piece));
            room -= static_cast<std::int64_t>(counts[i]) * piece;
            if (counts[i] > 0) {
                repeats = std::min(repeats, left[i] / counts[i]);
            }
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] -= counts[i] * repeats;
        }
        bars[counts] += repeats;
    }
}

// First fit decreasing from each stock length on, the one that buys least kept: with
// several lengths on sale, filling short bars first can beat filling long ones.
Bars firstFit(const StockProblem& problem, const std::vector<std::uint64_t>& left) {
    Bars best;
    std::pair<std::int64_t, std::uint64_t> bestCost;
    for (const std::int64_t shortest : problem.stockLengths) {
        std::vector<std::uint64_t> rest = left;
        Bars bars;
        fillFirstFit(problem, shortest, rest, bars);
        const auto cost = costOf(problem, bars);
        if (best.empty() || cost < bestCost) {
            best = std::move(bars);
            bestCost = cost;
        }
    }
    return best;
}

// The bars as a plan: each cut from the shortest stock length that holds it, alike bars
// as one pattern.
StockPlan planOf(const StockProblem& problem, const Bars& bars) {
    std::map<std::pair<std::int64_t, std::vector<std::int64_t>>, std::uint64_t> patterns;
    StockPlan plan;
    for (const auto& [counts, count] : bars) {
        const std::int64_t stock = shortestHolding(problem, counts);
        std::vector<std::int64_t> pieces;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            pieces.insert(pieces.end(), counts[i], problem.pieces[i].length);
        }
        patterns[std::pair(stock, pieces)] += count;
        plan.bars += count;
        plan.length += static_cast<std::int64_t>(count) * stock;
    }
    for (auto& [key, count] : patterns) {
        const std::int64_t sum =
            std::accumulate(key.second.begin(), key.second.end(), std::int64_t{0});
        plan.patterns.push_back(
            {key.first, count, key.second, offcutOf(problem, key.first, key.second.size(), sum)});
    }
    std::stable_sort(plan.patterns.begin(), plan.patterns.end(),
                     [](const CutPattern& a, const CutPattern& b) {
                         if (a.stockLength != b.stockLength) {
                             return a.stockLength > b.stockLength;
                         }
                         if (a.count != b.count) {
                             return a.count > b.count;
                         }
                         return a.pieces > b.pieces;
                     });
    return plan;
}

bool better(const StockPlan& a, const StockPlan& b) {
    return a.length != b.length ? a.length < b.length : a.bars < b.bars;
}

// The least length at least `length` that bars of the stock lengths add up to.
std::int64_t roundUpToStock(const std::vector<std::int64_t>& stocks, std::int64_t length) {
    std::int64_t step = 0;
    for (const std::int64_t stock : stocks) {
        step = std::gcd(step, stock);
    }
    const std::int64_t units = (length + step - 1) / step;
    const std::int64_t longest = stocks.back() / step;
    if (units <= 0) {
        return 0;
    }
    if (units > 2'000'000) {
        return units * step;
    }
    // Which multiples of the step bars add up to, up to one bar beyond the length.
    std::vector<bool> reached(static_cast<std::size_t>(units + longest) + 1, false);
    reached[0] = true;
    for (std::size_t total = 1; total < reached.size(); ++total) {
        for (const std::int64_t stock : stocks) {
            const auto size = static_cast<std::size_t>(stock / step);
            if (size <= total && reached[total - size]) {
                reached[total] = true;
                break;
            }
        }
        if (reached[total] && static_cast<std::int64_t>(total) >= units) {
            return static_cast<std::int64_t>(total) * step;
        }
    }
    return units * step;
}

// The bounds that need no plan: all the pieces with their kerfs laid end to end.
void boundByLength(const StockProblem& problem, StockPlan& plan) {
    double total = 0.0;
    std::uint64_t exactTotal = 0;
    for (const StockProblem::Piece& piece : problem.pieces) {
        exactTotal += piece.count * static_cast<std::uint64_t>(piece.length + problem.kerf);
        total +=
            static_cast<double>(piece.count) * static_cast<double>(piece.length + problem.kerf);
    }
    const auto longest = static_cast<std::uint64_t>(problem.capacity(problem.longestStock()));
    plan.barsBound = (exactTotal + longest - 1) / longest;
    plan.oneStockLength = problem.stockLengths.size() == 1;
    if (plan.oneStockLength) {
        plan.lengthBound = static_cast<std::int64_t>(plan.barsBound) * problem.longestStock();
        return;
    }
    // Every bar holds at most its capacity of pieces: the length bought is at least the
    // pieces' total times the least ratio of a length to its capacity.
    double least = std::numeric_limits<double>::infinity();
    for (const std::int64_t stock : problem.stockLengths) {
        if (problem.capacity(stock) > 0) {
            least = std::min(least, total * static_cast<double>(stock) /
                                        static_cast<double>(problem.capacity(stock)));
        }
    }
    plan.lengthBound = roundUpToStock(problem.stockLengths,
                                      static_cast<std::int64_t>(std::ceil(least * (1 - 1e-12))));
}

// The bound the fractional optimum gives, kept where it is the stronger.
void boundByLp(const StockProblem& problem, double lpLength, StockPlan& plan) {
    // The simplex's rounding is far below this margin; a fractional optimum within it of
    // a whole number is taken as that number, which can only weaken the bound.
    const double margin = 1e-7 * std::max(1.0, lpLength) + 1e-7;
    if (problem.stockLengths.size() == 1) {
        const double bars = lpLength / static_cast<double>(problem.longestStock());
        const auto lp = static_cast<std::uint64_t>(std::ceil(bars - margin));
        plan.barsBound = std::max(plan.barsBound, lp);
        plan.lengthBound = static_cast<std::int64_t>(plan.barsBound) * problem.longestStock();
        return;
    }
    const auto lp = static_cast<std::int64_t>(std::ceil(lpLength - margin));
    plan.lengthBound = std::max(plan.lengthBound, roundUpToStock(problem.stockLengths, lp));
}

// The fractional plan for `left`, the simplex started from first fit's bars, which cut
// exactly what is left and are good patterns to keep besides.
LpSolution solveFrom(const StockProblem& problem, CuttingLp& lp,
                     const std::vector<std::uint64_t>& left, Pricing pricing) {
    std::vector<BarPattern> start;
    for (const auto& [counts, count] : firstFit(problem, left)) {
        const std::int64_t stock = shortestHolding(problem, counts);
        BarPattern& pattern = start.emplace_back();
        pattern.stock = static_cast<std::size_t>(
            std::find(problem.stockLengths.begin(), problem.stockLengths.end(), stock) -
            problem.stockLengths.begin());
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] > 0) {
                pattern.counts.emplace_back(i, counts[i]);
            }
        }
    }
    return lp.solve(left, start, pricing);
}

// Whole bars cut so far and the pieces still to cut.
struct Cut {
    std::vector<std::uint64_t> left;
    Bars bars;
    std::int64_t length = 0;  // of the bars cut

    // Cuts `count` bars of a pattern, no piece beyond what is still wanted: as many as
    // the pieces left allow whole, the rest each with what is left of its pieces.
    void add(const StockProblem& problem, const BarPattern& pattern, std::uint64_t count) {
        std::vector<std::uint64_t> counts(left.size(), 0);
        std::uint64_t whole = count;
        for (const auto& [piece, n] : pattern.counts) {
            counts[piece] = n;
            whole = std::min(whole, left[piece] / n);
        }
        const std::int64_t stock = problem.stockLengths[pattern.stock];
        if (whole > 0) {
            for (std::size_t i = 0; i < left.size(); ++i) {
                left[i] -= counts[i] * whole;
            }
            bars[counts] += whole;
            length += static_cast<std::int64_t>(whole) * stock;
        }
        for (std::uint64_t bar = whole; bar < count; ++bar) {
            bool any = false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                counts[i] = std::min(counts[i], left[i]);
                left[i] -= counts[i];
                any = any || counts[i] > 0;
            }
            if (!any) {
                return;
            }
            bars[counts] += 1;
            length += stock;
        }
    }
};

// Of the fractional plan's patterns, this many are tried as the next bar to cut.
constexpr std::size_t kLookAhead = 4;

// Whole bars from fractional plans. Each plan's whole bars are cut and the plan is
// solved anew for what is left. Where it has none, one bar of a pattern is cut: of the
// patterns used most, the one after which the bars cut and the plan for the rest add up
// to least, the first that still meets the bound taken at once. First fit decreasing
// cuts whatever the rounds leave.
Bars roundDown(const StockProblem& problem, CuttingLp& lp, LpSolution solution,
               std::int64_t lengthBound) {
    Cut done;
    done.left.resize(problem.pieces.size());
    std::transform(problem.pieces.begin(), problem.pieces.end(), done.left.begin(),
                   [](const StockProblem::Piece& piece) { return piece.count; });
    const double goal = static_cast<double>(lengthBound) * (1 + 1e-9) + 1e-6;
    for (int round = 0; round < kMostRounds && !solution.bars.empty() && !lp.exhausted(); ++round) {
        std::stable_sort(solution.bars.begin(), solution.bars.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (solution.bars.front().second >= 1 - 1e-9) {
            for (const auto& [index, amount] : solution.bars) {
                const auto whole = static_cast<std::uint64_t>(std::floor(amount + 1e-9));
                if (whole > 0) {
                    done.add(problem, lp.pattern(index), whole);
                }
            }
            solution = solveFrom(problem, lp, done.left, Pricing::kQuick);
            continue;
        }
        // The candidates by the plan for the rest estimated from the patterns known so
        // far; then solved in full in that order until one meets the bound.
        std::vector<std::pair<double, Cut>> candidates;
        for (std::size_t k = 0; k < std::min(kLookAhead, solution.bars.size()); ++k) {
            Cut next = done;
            next.add(problem, lp.pattern(solution.bars[k].first), 1);
            const double estimate = static_cast<double>(next.length) +
                                    solveFrom(problem, lp, next.left, Pricing::kKept).length;
            candidates.emplace_back(estimate, std::move(next));
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        double bestLength = std::numeric_limits<double>::infinity();
        std::optional<std::pair<Cut, LpSolution>> best;
        for (auto& [estimate, next] : candidates) {
            LpSolution rest = solveFrom(problem, lp, next.left, Pricing::kQuick);
            const double length = static_cast<double>(next.length) + rest.length;
            if (length < bestLength) {
                bestLength = length;
                best.emplace(std::move(next), std::move(rest));
                if (length <= goal) {
                    break;
                }
            }
        }
        if (!best) {
            break;
        }
        done = std::move(best->first);
        solution = std::move(best->second);
    }
    for (const auto& [counts, count] : firstFit(problem, done.left)) {
        done.bars[counts] += count;
    }
    return std::move(done.bars);
}

}  // namespace

std::int64_t offcutOf(const StockProblem& problem, std::int64_t stockLength, std::size_t pieces,
                      std::int64_t sum) {
    const std::int64_t cuts = pieces > 0 ? static_cast<std::int64_t>(pieces) - 1 : 0;
    const std::int64_t rest = stockLength - 2 * problem.trim - sum - cuts * problem.kerf;
    return std::max<std::int64_t>(rest - problem.kerf, 0);
}

StockPlan firstFitDecreasing(const StockProblem& problem) {
    std::vector<std::uint64_t> left(problem.pieces.size());
    std::transform(problem.pieces.begin(), problem.pieces.end(), left.begin(),
                   [](const StockProblem::Piece& piece) { return piece.count; });
    StockPlan plan = planOf(problem, firstFit(problem, left));
    boundByLength(problem, plan);
    return plan;
}

StockPlan planStock(const StockProblem& problem) {
    StockPlan plan = firstFitDecreasing(problem);
    if (plan.optimal() || problem.pieces.size() > kMostLpPieces) {
        return plan;
    }
    std::vector<std::uint64_t> demand(problem.pieces.size());
    std::transform(problem.pieces.begin(), problem.pieces.end(), demand.begin(),
                   [](const StockProblem::Piece& piece) { return piece.count; });
    CuttingLp lp(problem);
    LpSolution solution = solveFrom(problem, lp, demand, Pricing::kExact);
    if (solution.exact) {
        boundByLp(problem, solution.length, plan);
    }
    if (plan.optimal() || solution.bars.empty()) {
        return plan;
    }
    StockPlan rounded =
        planOf(problem, roundDown(problem, lp, std::move(solution), plan.lengthBound));
    if (better(rounded, plan)) {
        rounded.lengthBound = plan.lengthBound;
        rounded.barsBound = plan.barsBound;
        rounded.oneStockLength = plan.oneStockLength;
        return rounded;
    }
    return plan;
}

}  // namespace metalweight::bom
