#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The linear algebra of a small dense simplex: the inverse of its basis and the basic
// solution, kept up to date by pivoting and rebuilt from the basis' columns now and
// then, so that rounding does not pile up.
namespace metalweight::bom {

class BasisInverse {
  public:
    using Column = std::vector<std::pair<std::size_t, double>>;  // row, entry

    // The basis whose column r has `diagonal[r]` in row r, and the right-hand side.
    BasisInverse(const std::vector<double>& diagonal, std::vector<double> rhs);

    // The basic solution: how much of each basis column.
    [[nodiscard]] const std::vector<double>& solution() const { return x_; }
    // B⁻¹a: a column in terms of the basis.
    [[nodiscard]] std::vector<double> direction(const Column& column) const;
    // cᵀB⁻¹: the prices of the rows for the basis columns' costs.
    [[nodiscard]] std::vector<double> prices(const std::vector<double>& costs) const;
    // The row that leaves when a column of this direction enters: the first to reach
    // nothing; none where nothing bounds the column.
    [[nodiscard]] std::optional<std::size_t> leavingRow(const std::vector<double>& direction) const;
    // The column of `row` replaced by one of this direction.
    void pivot(std::size_t row, const std::vector<double>& direction);
    // The inverse built afresh from the basis' columns; false when they are singular.
    bool rebuild(const std::vector<Column>& columns);
    // Whether the last rebuild's solution had nothing below -`slack`: a basis given from
    // outside may cover the right-hand side with less than nothing of some column.
    [[nodiscard]] bool feasible(double slack) const { return lowest_ >= -slack; }

  private:
    [[nodiscard]] double& at(std::size_t row, std::size_t column) {
        return inverse_[row * size_ + column];
    }
    [[nodiscard]] double at(std::size_t row, std::size_t column) const {
        return inverse_[row * size_ + column];
    }

    std::size_t size_;
    std::vector<double> inverse_;  // row by row
    std::vector<double> rhs_;
    std::vector<double> x_;
    double lowest_ = 0.0;
};

}  // namespace metalweight::bom
