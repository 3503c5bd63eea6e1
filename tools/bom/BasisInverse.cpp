/*
 * Keeps the dense inverse of a simplex basis, stored row by row in `inverse_`, together with the
 * basic solution `x_`. The constructor starts from a diagonal basis, whose inverse is just its
 * reciprocals. `direction` and `prices` only read the inverse. A pivot step takes three calls in
 * order: `direction` for the entering column, `leavingRow` on that result, then `pivot` with the
 * same row and direction. `rebuild` discards the inverse updated by pivots, forms it again by
 * Gauss-Jordan elimination, recomputes `x_` from `rhs_`, and records the lowest value for
 * `feasible`.
 */
#include "tools/bom/BasisInverse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace metalweight::bom {
namespace {

constexpr double kTolerance = 1e-9;

}  // namespace

// Every diagonal entry must be nonzero, and `rhs` must have at least as many entries as the
// diagonal. For example, diagonal {2, 4} with rhs {6, 8} gives an inverse of {0.5, 0.25} on the
// diagonal and x = {3, 2}.
BasisInverse::BasisInverse(const std::vector<double>& diagonal, std::vector<double> rhs)
    : size_(diagonal.size()), inverse_(size_ * size_, 0.0), rhs_(std::move(rhs)), x_(size_, 0.0) {
    for (std::size_t r = 0; r < size_; ++r) {
        at(r, r) = 1.0 / diagonal[r];
        x_[r] = rhs_[r] / diagonal[r];
    }
}

// Each sparse entry adds `value` times the inverse's column `row`, so the cost grows with the
// column's nonzeros, not with its height; every `row` must be below size_.
std::vector<double> BasisInverse::direction(const Column& column) const {
    std::vector<double> out(size_, 0.0);
    for (const auto& [row, value] : column) {
        for (std::size_t r = 0; r < size_; ++r) {
            out[r] += at(r, row) * value;
        }
    }
    return out;
}

// out[k] is the sum over r of costs[r]·inverse(r, k); rows with zero cost are skipped outright.
std::vector<double> BasisInverse::prices(const std::vector<double>& costs) const {
    std::vector<double> out(size_, 0.0);
    for (std::size_t r = 0; r < size_; ++r) {
        if (costs[r] != 0.0) {
            for (std::size_t k = 0; k < size_; ++k) {
                out[k] += costs[r] * at(r, k);
            }
        }
    }
    return out;
}

std::optional<std::size_t> BasisInverse::leavingRow(const std::vector<double>& direction) const {
    std::optional<std::size_t> leaving;
    double step = std::numeric_limits<double>::infinity();
    for (std::size_t r = 0; r < size_; ++r) {
        // A row whose entry is at most 1e-9 does not shrink as the column enters, so it cannot
        // bound the step; when every row is skipped, the result stays empty, meaning the column is
        // unbounded.
        if (direction[r] <= kTolerance) {
            continue;
        }
        // Of rows that leave at the same step, the one with the largest entry divides best.
        const double ratio = x_[r] / direction[r];
        // A ratio counts as new only when it is more than 1e-12 below the best; within that margin
        // it is a tie. For example, x = {2, 3} and direction {1, 1.5} both give 2, and row 1 wins
        // because 1.5 > 1.
        if (ratio < step - 1e-12) {
            step = ratio;
            leaving = r;
        } else if (ratio <= step + 1e-12 && direction[r] > direction[*leaving]) {
            leaving = r;
        }
    }
    return leaving;
}

// `row` should come from `leavingRow`, so that `direction[row]` is positive and the step is not
// negative.
void BasisInverse::pivot(std::size_t row, const std::vector<double>& direction) {
    const double divisor = direction[row];
    const double step = x_[row] / divisor;
    for (std::size_t k = 0; k < size_; ++k) {
        at(row, k) /= divisor;
    }
    x_[row] = step;
    for (std::size_t r = 0; r < size_; ++r) {
        const double factor = direction[r];
        if (r == row || factor == 0.0) {
            continue;
        }
        for (std::size_t k = 0; k < size_; ++k) {
            at(r, k) -= factor * at(row, k);
        }
        // Each other basic value falls by factor·step; clamping at zero absorbs rounding that
        // would leave it slightly negative. For example, x = 4, factor 2 and step 2 give exactly
        // 0.
        x_[r] = std::max(x_[r] - factor * step, 0.0);
    }
}

bool BasisInverse::rebuild(const std::vector<Column>& columns) {
    // Gauss-Jordan elimination with the largest pivot of each column.
    std::vector<double> matrix(size_ * size_, 0.0);
    for (std::size_t c = 0; c < size_; ++c) {
        for (const auto& [row, value] : columns[c]) {
            // `columns[c]` is basis column c, and at least size_ columns are needed; its entries
            // fill column c of the row-major working matrix.
            matrix[row * size_ + c] = value;
        }
    }
    const auto entry = [&](std::size_t row, std::size_t column) -> double& {
        return matrix[row * size_ + column];
    };
    // The inverse starts as the identity and undergoes every row operation done on the matrix, so
    // it ends as B⁻¹ once the matrix is reduced to the identity.
    std::fill(inverse_.begin(), inverse_.end(), 0.0);
    for (std::size_t i = 0; i < size_; ++i) {
        at(i, i) = 1.0;
    }
    for (std::size_t col = 0; col < size_; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < size_; ++r) {
            // Partial pivoting: the largest entry at or below the diagonal is taken, which keeps
            // the division from magnifying rounding.
            if (std::abs(entry(r, col)) > std::abs(entry(pivot, col))) {
                pivot = r;
            }
        }
        // On failure `x_` keeps its previous values, while `inverse_` is left partway through
        // elimination.
        if (std::abs(entry(pivot, col)) < 1e-12) {
            return false;
        }
        for (std::size_t k = 0; pivot != col && k < size_; ++k) {
            std::swap(entry(pivot, k), entry(col, k));
            std::swap(at(pivot, k), at(col, k));
        }
        const double divisor = entry(col, col);
        for (std::size_t k = 0; k < size_; ++k) {
            entry(col, k) /= divisor;
            at(col, k) /= divisor;
        }
        for (std::size_t r = 0; r < size_; ++r) {
            const double factor = entry(r, col);
            if (r == col || factor == 0.0) {
                continue;
            }
            for (std::size_t k = 0; k < size_; ++k) {
                entry(r, k) -= factor * entry(col, k);
                at(r, k) -= factor * at(col, k);
            }
        }
    }
    // x = B⁻¹·rhs, recomputed from scratch. `lowest_` starts at 0, so a non-negative solution
    // records 0. For example, values {3, -0.5} give lowest_ = -0.5 and x = {3, 0}; then
    // feasible(1) holds and feasible(0.1) does not.
    lowest_ = 0.0;
    for (std::size_t r = 0; r < size_; ++r) {
        double value = 0.0;
        for (std::size_t k = 0; k < size_; ++k) {
            value += at(r, k) * rhs_[k];
        }
        lowest_ = std::min(lowest_, value);
        x_[r] = std::max(value, 0.0);
    }
    return true;
}

}  // namespace metalweight::bom
