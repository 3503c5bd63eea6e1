#include "tools/bom/Knapsack.h"

#include <algorithm>

namespace metalweight::bom {
namespace {

// Worth compared with this much slack: prices come out of floating-point arithmetic.
constexpr double kSlack = 1e-9;
// A table of at most this many cells is cheap enough to fill at once; up to the larger
// one it is the fall-back when the search gives up.
constexpr std::uint64_t kSmallTable = std::uint64_t{1} << 17;
constexpr std::uint64_t kLargeTable = std::uint64_t{1} << 26;
constexpr std::uint64_t kSearchNodes = 200'000;

// An item cut into parts of 1, 2, 4, ... copies, so that any count is a set of parts.
struct Part {
    std::size_t item;
    std::uint64_t copies;
    std::int64_t size;
    double value;
};

std::vector<Part> partsOf(std::span<const KnapsackItem> items, std::int64_t capacity) {
    std::vector<Part> parts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const KnapsackItem& item = items[i];
        if (item.value <= kSlack || item.size > capacity) {
            continue;
        }
        std::uint64_t left = std::min(item.bound, static_cast<std::uint64_t>(capacity / item.size));
        for (std::uint64_t copies = 1; left > 0; copies *= 2) {
            const std::uint64_t take = std::min(copies, left);
            parts.push_back({i, take, item.size * static_cast<std::int64_t>(take),
                             item.value * static_cast<double>(take)});
            left -= take;
        }
    }
    return parts;
}

std::uint64_t tableCells(const std::vector<Part>& parts, std::int64_t capacity) {
    return parts.size() * (static_cast<std::uint64_t>(capacity) + 1);
}

// Exact, by the best worth of every room from 0 to the capacity.
KnapsackFill byTable(std::size_t itemCount, const std::vector<Part>& parts, std::int64_t capacity) {
    const auto width = static_cast<std::size_t>(capacity) + 1;
    std::vector<double> best(width, 0.0);
    std::vector<bool> taken(parts.size() * width, false);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const auto size = static_cast<std::size_t>(parts[p].size);
        for (std::size_t room = width - 1; room >= size; --room) {
            const double with = best[room - size] + parts[p].value;
            if (with > best[room]) {
                best[room] = with;
                taken[p * width + room] = true;
            }
        }
    }
    KnapsackFill fill{best[width - 1], std::vector<std::uint64_t>(itemCount, 0), true,
                      parts.size() * width};
    std::size_t room = width - 1;
    for (std::size_t p = parts.size(); p-- > 0;) {
        if (taken[p * width + room]) {
            fill.counts[parts[p].item] += parts[p].copies;
            room -= static_cast<std::size_t>(parts[p].size);
        }
    }
    return fill;
}

// Depth first over the items by worth per unit of length, each count tried from the most
// that fits down, a branch dropped when even a fractional fill of the rest cannot beat
// the best found.
class Search {
  public:
    Search(std::span<const KnapsackItem> items, std::int64_t capacity, double least)
        : items_(items), counts_(items.size(), 0) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].value > kSlack && items[i].size <= capacity && items[i].bound > 0) {
                order_.push_back(i);
            }
        }
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return items[a].value * static_cast<double>(items[b].size) >
                   items[b].value * static_cast<double>(items[a].size);
        });
        // Running totals of all that may be cut of the items before each, in order.
        sizeBefore_.assign(order_.size() + 1, 0);
        valueBefore_.assign(order_.size() + 1, 0.0);
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const KnapsackItem& item = items[order_[k]];
            const std::uint64_t most =
                std::min(item.bound, static_cast<std::uint64_t>(capacity / item.size));
            sizeBefore_[k + 1] = sizeBefore_[k] + item.size * static_cast<std::int64_t>(most);
            valueBefore_[k + 1] = valueBefore_[k] + item.value * static_cast<double>(most);
        }
        best_.counts.assign(items.size(), 0);
        best_.value = least;
        dive(0, capacity, 0.0);
        best_.exact = nodes_ <= kSearchNodes;
        best_.work = nodes_ * 8;  // a node costs a few bound steps
        if (best_.value == least) {
            best_.value = 0.0;  // nothing worth more: the empty fill
        }
    }
    KnapsackFill result() && { return std::move(best_); }

  private:
    // What the items from the k-th on could add to `room` if cut fractionally: those
    // that fit whole, found by the running totals, and a fraction of the next.
    [[nodiscard]] double bound(std::size_t k, std::int64_t room) const {
        const std::int64_t reach = sizeBefore_[k] + room;
        const auto end = std::upper_bound(sizeBefore_.begin() + static_cast<std::ptrdiff_t>(k),
                                          sizeBefore_.end(), reach);
        const auto t = static_cast<std::size_t>(end - sizeBefore_.begin()) - 1;
        double value = valueBefore_[t] - valueBefore_[k];
        if (t < order_.size()) {
            const KnapsackItem& item = items_[order_[t]];
            value += item.value * static_cast<double>(reach - sizeBefore_[t]) /
                     static_cast<double>(item.size);
        }
        return value;
    }

    void dive(std::size_t k, std::int64_t room, double value) {
        if (value > best_.value + kSlack) {
            best_.value = value;
            best_.counts = counts_;
        }
        if (k == order_.size() || ++nodes_ > kSearchNodes) {
            return;
        }
        const std::size_t i = order_[k];
        const KnapsackItem& item = items_[i];
        const std::uint64_t most =
            std::min(item.bound, static_cast<std::uint64_t>(room / item.size));
        for (std::uint64_t count = most + 1; count-- > 0;) {
            const std::int64_t left = room - item.size * static_cast<std::int64_t>(count);
            const double worth = value + item.value * static_cast<double>(count);
            // Fewer of this item leaves room only for items worth less a unit: no count
            // below this one can do better either.
            if (worth + bound(k + 1, left) <= best_.value + kSlack) {
                break;
            }
            counts_[i] = count;
            dive(k + 1, left, worth);
            if (nodes_ > kSearchNodes) {
                break;
            }
        }
        counts_[i] = 0;
    }

    std::span<const KnapsackItem> items_;
    std::vector<std::size_t> order_;
    std::vector<std::int64_t> sizeBefore_;
    std::vector<double> valueBefore_;
    std::vector<std::uint64_t> counts_;
    KnapsackFill best_;
    std::uint64_t nodes_ = 0;
};

}  // namespace

KnapsackFill bestFill(std::span<const KnapsackItem> items, std::int64_t capacity, double least,
                      bool mayGiveUp) {
    if (capacity <= 0) {
        return {0.0, std::vector<std::uint64_t>(items.size(), 0), true, 0};
    }
    const std::vector<Part> parts = partsOf(items, capacity);
    const std::uint64_t cells = tableCells(parts, capacity);
    if (cells <= kSmallTable) {
        return byTable(items.size(), parts, capacity);
    }
    KnapsackFill fill = Search(items, capacity, std::max(least, 0.0)).result();
    if (!fill.exact && !mayGiveUp && cells <= kLargeTable) {
        const std::uint64_t searched = fill.work;
        fill = byTable(items.size(), parts, capacity);
        fill.work += searched;
    }
    return fill;
}

}  // namespace metalweight::bom
