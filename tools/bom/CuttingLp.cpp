#include "tools/bom/CuttingLp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "tools/bom/Knapsack.h"

namespace metalweight::bom {
namespace {

constexpr double kTolerance = 1e-9;
// The inverse is built afresh this often, so that rounding does not pile up.
constexpr int kRefactorEvery = 64;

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

LpSolution CuttingLp::solve(std::span<const std::uint64_t> demand, bool newPatterns) {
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
    LpSolution solution;
    if (m == 0) {
        solution.exact = true;
        return solution;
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
        std::vector<std::pair<std::size_t, double>> out;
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
    std::vector<double> inverse(m * m, 0.0);  // row-major
    std::vector<double> x(m, 0.0);
    std::vector<double> rhs(m);
    for (std::size_t r = 0; r < m; ++r) {
        const std::size_t piece = rowPiece[r];
        rhs[r] = static_cast<double>(demand[piece]);
        std::size_t bestStock = 0;
        std::uint64_t bestFit = 0;
        double bestRatio = std::numeric_limits<double>::infinity();
        for (std::size_t s = 0; s < stocks.size(); ++s) {
            const std::uint64_t fit =
                std::min(demand[piece],
                         static_cast<std::uint64_t>(problem_.capacity(stocks[s]) / sizeOf(piece)));
            if (fit > 0 && static_cast<double>(stocks[s]) / static_cast<double>(fit) < bestRatio) {
                bestRatio = static_cast<double>(stocks[s]) / static_cast<double>(fit);
                bestStock = s;
                bestFit = fit;
            }
        }
        if (bestFit == 0) {
            return broken();  // a piece no bar holds: not a problem this plan takes
        }
        basis[r] = {false, addPattern({bestStock, {{piece, bestFit}}})};
        inverse[r * m + r] = 1.0 / static_cast<double>(bestFit);
        x[r] = rhs[r] / static_cast<double>(bestFit);
    }

    // Builds the inverse of the basis afresh and the solution with it; false when the
    // basis has become singular.
    const auto refactor = [&]() {
        std::vector<double> matrix(m * m, 0.0);
        for (std::size_t c = 0; c < m; ++c) {
            for (const auto& [row, value] : entries(basis[c])) {
                matrix[row * m + c] = value;
            }
        }
        std::fill(inverse.begin(), inverse.end(), 0.0);
        for (std::size_t i = 0; i < m; ++i) {
            inverse[i * m + i] = 1.0;
        }
        for (std::size_t col = 0; col < m; ++col) {
            std::size_t pivot = col;
            for (std::size_t r = col + 1; r < m; ++r) {
                if (std::abs(matrix[r * m + col]) > std::abs(matrix[pivot * m + col])) {
                    pivot = r;
                }
            }
            if (std::abs(matrix[pivot * m + col]) < 1e-12) {
                return false;
            }
            if (pivot != col) {
                for (std::size_t k = 0; k < m; ++k) {
                    std::swap(matrix[pivot * m + k], matrix[col * m + k]);
                    std::swap(inverse[pivot * m + k], inverse[col * m + k]);
                }
            }
            const double divisor = matrix[col * m + col];
            for (std::size_t k = 0; k < m; ++k) {
                matrix[col * m + k] /= divisor;
                inverse[col * m + k] /= divisor;
            }
            for (std::size_t r = 0; r < m; ++r) {
                const double factor = matrix[r * m + col];
                if (r == col || factor == 0.0) {
                    continue;
                }
                for (std::size_t k = 0; k < m; ++k) {
                    matrix[r * m + k] -= factor * matrix[col * m + k];
                    inverse[r * m + k] -= factor * inverse[col * m + k];
                }
            }
        }
        for (std::size_t r = 0; r < m; ++r) {
            double value = 0.0;
            for (std::size_t k = 0; k < m; ++k) {
                value += inverse[r * m + k] * rhs[k];
            }
            x[r] = std::max(value, 0.0);
        }
        return true;
    };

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
    std::vector<double> prices(m);
    std::vector<KnapsackItem> items(m);
    bool pricingExact = true;
    bool optimal = false;
    const std::size_t limit = 50 * m + 1000;
    for (std::size_t iteration = 0; iteration < limit; ++iteration) {
        if (iteration > 0 && iteration % kRefactorEvery == 0 && !refactor()) {
            return broken();
        }
        // The prices of the pieces: the basis' costs through its inverse.
        std::fill(prices.begin(), prices.end(), 0.0);
        for (std::size_t r = 0; r < m; ++r) {
            const double cost = costOf(basis[r]);
            if (cost != 0.0) {
                for (std::size_t k = 0; k < m; ++k) {
                    prices[k] += cost * inverse[r * m + k];
                }
            }
        }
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
        if (!entering && !newPatterns) {
            break;
        }
        if (!entering) {
            std::optional<BarPattern> found;
            pricingExact = true;
            for (std::size_t s = 0; s < stocks.size(); ++s) {
                const std::int64_t capacity = problem_.capacity(stocks[s]);
                for (std::size_t r = 0; r < m; ++r) {
                    items[r] = {prices[r], sizeOf(rowPiece[r]), demand[rowPiece[r]]};
                }
                // Only a cut worth more than its bar, and more than the best so far,
                // would enter.
                const double cost = static_cast<double>(stocks[s]) / scale;
                const KnapsackFill fill = bestFill(items, capacity, cost - best);
                pricingExact = pricingExact && fill.exact;
                const double reduced = cost - fill.value;
                if (reduced < best) {
                    best = reduced;
                    BarPattern pattern{s, {}};
                    for (std::size_t r = 0; r < m; ++r) {
                        if (fill.counts[r] > 0) {
                            pattern.counts.emplace_back(rowPiece[r], fill.counts[r]);
                        }
                    }
                    found = std::move(pattern);
                }
            }
            if (!found) {
                optimal = true;
                break;
            }
            entering = Column{false, addPattern(std::move(*found))};
            offered.push_back(entering->index);
        }

        // The entering column in terms of the basis, and the row it leaves by.
        std::vector<double> direction(m, 0.0);
        for (const auto& [row, value] : entries(*entering)) {
            for (std::size_t r = 0; r < m; ++r) {
                direction[r] += inverse[r * m + row] * value;
            }
        }
        std::optional<std::size_t> leaving;
        double step = std::numeric_limits<double>::infinity();
        for (std::size_t r = 0; r < m; ++r) {
            if (direction[r] > kTolerance) {
                // Of rows that leave at the same step, the one with the largest entry
                // divides best.
                const double ratio = x[r] / direction[r];
                if (ratio < step - 1e-12) {
                    step = ratio;
                    leaving = r;
                } else if (ratio <= step + 1e-12 && direction[r] > direction[*leaving]) {
                    leaving = r;
                }
            }
        }
        if (!leaving) {
            return broken();  // unbounded, which lengths that cost can never be
        }
        const std::size_t out = *leaving;
        const double pivot = direction[out];
        step = x[out] / pivot;
        for (std::size_t k = 0; k < m; ++k) {
            inverse[out * m + k] /= pivot;
        }
        x[out] = step;
        for (std::size_t r = 0; r < m; ++r) {
            if (r == out || direction[r] == 0.0) {
                continue;
            }
            const double factor = direction[r];
            for (std::size_t k = 0; k < m; ++k) {
                inverse[r * m + k] -= factor * inverse[out * m + k];
            }
            x[r] = std::max(x[r] - factor * step, 0.0);
        }
        basis[out] = *entering;
    }
    if (!refactor()) {
        return broken();
    }
    for (std::size_t r = 0; r < m; ++r) {
        if (!basis[r].surplus && x[r] > kTolerance) {
            solution.bars.emplace_back(basis[r].index, x[r]);
            solution.length += static_cast<double>(stocks[pool_[basis[r].index].stock]) * x[r];
        }
    }
    solution.exact = optimal && pricingExact;
    return solution;
}

}  // namespace metalweight::bom
