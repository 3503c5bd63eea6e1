#include "tools/bom/CuttingLp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "tools/bom/BasisInverse.h"
#include "tools/bom/Knapsack.h"

namespace metalweight::bom {
namespace {

constexpr double kTolerance = 1e-9;
// The inverse is built afresh every this many pivots, or as many as it has rows where
// that is more (building it costs as much as that many pivots), so that rounding does
// not pile up.
constexpr std::size_t kRebuildEvery = 64;

// A column of the master problem: a pattern from the pool, or the surplus of one row
// (pieces cut beyond the demand), which costs nothing.
struct Column {
    bool surplus = false;
    std::size_t index = 0;  // pattern index, or row
};

// What a solve gives when its arithmetic breaks down: no plan, and no length to bound.
LpSolution broken() {
    return {std::numeric_limits<double>::infinity(), {}, false};
}

}  // namespace

std::size_t CuttingLp::addPattern(BarPattern pattern) {
    auto key = std::make_pair(pattern.stock, pattern.counts);
    const auto [where, added] = known_.emplace(std::move(key), pool_.size());
    if (added) {
        pool_.push_back(std::move(pattern));
    }
    return where->second;
}

LpSolution CuttingLp::solve(std::span<const std::uint64_t> demand,
                            std::span<const BarPattern> start, Pricing pricing) {
    // Rows: the piece lengths still wanted.
    std::vector<std::size_t> rowPiece;
    std::vector<int> rowOf(demand.size(), -1);
    for (std::size_t i = 0; i < demand.size(); ++i) {
        if (demand[i] > 0) {
            rowOf[i] = static_cast<int>(rowPiece.size());
            rowPiece.push_back(i);
        }
    }
    const std::size_t m = rowPiece.size();
    if (m == 0) {
        return {0.0, {}, true};
    }
    const auto& stocks = problem_.stockLengths;
    const auto scale = static_cast<double>(problem_.longestStock());
    const auto costOf = [&](const Column& column) {
        return column.surplus ? 0.0
                              : static_cast<double>(stocks[pool_[column.index].stock]) / scale;
    };
    const auto sizeOf = [&](std::size_t piece) {
        return problem_.pieces[piece].length + problem_.kerf;
    };
    // A column's entries in row space.
    const auto entries = [&](const Column& column) {
        BasisInverse::Column out;
        if (column.surplus) {
            out.emplace_back(column.index, -1.0);
            return out;
        }
        for (const auto& [piece, count] : pool_[column.index].counts) {
            if (rowOf[piece] >= 0) {
                out.emplace_back(static_cast<std::size_t>(rowOf[piece]),
                                 static_cast<double>(count));
            }
        }
        return out;
    };

    // A first basis of one pattern per row: as many of that piece as a bar holds, from
    // the stock length that wastes least on them.
    std::vector<Column> basis(m);
    std::vector<double> diagonal(m);
    std::vector<double> rhs(m);
    for (std::size_t r = 0; r < m; ++r) {
        const std::size_t piece = rowPiece[r];
        rhs[r] = static_cast<double>(demand[piece]);
        std::size_t bestStock = 0;
        std::uint64_t bestFit = 0;
        for (std::size_t s = 0; s < stocks.size(); ++s) {
            const std::uint64_t fit =
                std::min(demand[piece],
                         static_cast<std::uint64_t>(problem_.capacity(stocks[s]) / sizeOf(piece)));
            if (fit > 0 &&
                (bestFit == 0 ||
                 static_cast<double>(stocks[s]) / static_cast<double>(fit) <
                     static_cast<double>(stocks[bestStock]) / static_cast<double>(bestFit))) {
                bestStock = s;
                bestFit = fit;
            }
        }
        if (bestFit == 0) {
            return broken();  // a piece no bar holds: not a problem this plan takes
        }
        basis[r] = {false, addPattern({bestStock, {{piece, bestFit}}})};
        diagonal[r] = static_cast<double>(bestFit);
    }
    BasisInverse inverse(diagonal, std::move(rhs));
    const auto rebuild = [&]() {
        work_ += 2 * m * m * m;
        std::vector<BasisInverse::Column> columns;
        columns.reserve(m);
        for (const Column& column : basis) {
            columns.push_back(entries(column));
        }
        return inverse.rebuild(columns);
    };
    // A better first basis where the start's bars give one: each bar's pattern in a row
    // of a piece it cuts that no bar before it took, a surplus in every row left. Where
    // that is singular or does not cover the demand, the basis of one piece a pattern.
    const std::vector<Column> single = basis;
    std::vector<Column> started(m);
    std::vector<bool> taken(m, false);
    for (const BarPattern& pattern : start) {
        for (const auto& [piece, count] : pattern.counts) {
            const int row = rowOf[piece];
            if (row >= 0 && !taken[static_cast<std::size_t>(row)]) {
                taken[static_cast<std::size_t>(row)] = true;
                started[static_cast<std::size_t>(row)] = {false, addPattern(pattern)};
                break;
            }
        }
    }
    for (std::size_t r = 0; r < m; ++r) {
        if (!taken[r]) {
            started[r] = {true, r};
        }
    }
    basis = started;
    if (start.empty() || !rebuild() || !inverse.feasible(1e-6)) {
        basis = single;
        if (!rebuild()) {
            return broken();
        }
    }

    // The kept patterns offered: a pattern with more of a piece than is still wanted
    // would cut waste, so only those that fit the demand. Patterns the pricing finds fit.
    std::vector<std::size_t> offered;
    for (std::size_t p = 0; p < pool_.size(); ++p) {
        const auto& counts = pool_[p].counts;
        if (std::none_of(counts.begin(), counts.end(),
                         [&](const auto& entry) { return entry.second > demand[entry.first]; })) {
            offered.push_back(p);
        }
    }
    std::vector<double> costs(m);
    std::vector<KnapsackItem> items(m);
    // The most valuable cut of any stock length that pays more than `best` below its
    // bar's cost, at the pieces' prices; and whether none was missed.
    const auto pricePatterns = [&](const std::vector<double>& prices, double best, bool mayGiveUp) {
        std::pair<std::optional<BarPattern>, bool> result{std::nullopt, true};
        for (std::size_t s = 0; s < stocks.size(); ++s) {
            for (std::size_t r = 0; r < m; ++r) {
                items[r] = {prices[r], sizeOf(rowPiece[r]), demand[rowPiece[r]]};
            }
            const double cost = static_cast<double>(stocks[s]) / scale;
            const KnapsackFill fill =
                bestFill(items, problem_.capacity(stocks[s]), cost - best, mayGiveUp);
            result.second = result.second && fill.exact;
            work_ += fill.work;
            if (cost - fill.value < best) {
                best = cost - fill.value;
                result.first = BarPattern{s, {}};
                for (std::size_t r = 0; r < m; ++r) {
                    if (fill.counts[r] > 0) {
                        result.first->counts.emplace_back(rowPiece[r], fill.counts[r]);
                    }
                }
            }
        }
        return result;
    };
    bool pricingExact = true;
    bool optimal = false;
    const std::size_t limit = 50 * m + 1000;
    for (std::size_t iteration = 0; iteration < limit && !exhausted(); ++iteration) {
        work_ += m * m + offered.size() * 4;
        if (iteration > 0 && iteration % std::max(kRebuildEvery, m) == 0 && !rebuild()) {
            return broken();
        }
        std::transform(basis.begin(), basis.end(), costs.begin(), costOf);
        const std::vector<double> prices = inverse.prices(costs);
        // What enters: a surplus of a piece priced below nothing, a kept pattern that
        // pays, or the most valuable new cut of any stock length.
        std::optional<Column> entering;
        double best = -kTolerance;
        for (std::size_t r = 0; r < m; ++r) {
            if (prices[r] < best) {
                best = prices[r];
                entering = Column{true, r};
            }
        }
        if (!entering) {
            for (const std::size_t p : offered) {
                double reduced = costOf({false, p});
                for (const auto& [piece, count] : pool_[p].counts) {
                    reduced -=
                        prices[static_cast<std::size_t>(rowOf[piece])] * static_cast<double>(count);
                }
                if (reduced < best) {
                    best = reduced;
                    entering = Column{false, p};
                }
            }
        }
        if (!entering && pricing == Pricing::kKept) {
            break;
        }
        if (!entering) {
            // A search finds most new patterns; only where it gives up without one does
            // an exact pricing finish by table, to prove that none is left.
            auto [found, exact] = pricePatterns(prices, best, true);
            if (!found && !exact && pricing == Pricing::kExact) {
                std::tie(found, exact) = pricePatterns(prices, best, false);
            }
            pricingExact = exact;
            if (!found) {
                optimal = true;
                break;
            }
            entering = Column{false, addPattern(std::move(*found))};
            offered.push_back(entering->index);
        }
        const std::vector<double> direction = inverse.direction(entries(*entering));
        const std::optional<std::size_t> leaving = inverse.leavingRow(direction);
        if (!leaving) {
            return broken();  // unbounded, which lengths that cost can never be
        }
        inverse.pivot(*leaving, direction);
        basis[*leaving] = *entering;
    }
    if (!rebuild()) {
        return broken();
    }
    LpSolution solution;
    for (std::size_t r = 0; r < m; ++r) {
        const double bars = inverse.solution()[r];
        if (!basis[r].surplus && bars > kTolerance) {
            solution.bars.emplace_back(basis[r].index, bars);
            solution.length += static_cast<double>(stocks[pool_[basis[r].index].stock]) * bars;
        }
    }
    solution.exact = optimal && pricingExact;
    return solution;
}

}  // namespace metalweight::bom
