/*
 * Gathers the pieces of a cut list into groups and works out the bars each group buys.
 * `CuttingPlanner::add` files each row's pieces under a key of its section's raw bytes and text
 * fields and its upper-cased grade, counting plates and rows without a length apart. `finish`,
 * called once every row is added, settles each group's price and hands it to `planGroup`, which
 * turns it into a `StockProblem` in whole millimetres or tenths, plans it with `planStock` and
 * turns the patterns into purchases, weight, cost, utilisation and scrap. `cuttingOptions` reads
 * the command-line lengths these use.
 */
#include "tools/bom/CuttingPlan.h"

#include <algorithm>
#include <tuple>

namespace metalweight::bom {
namespace {

// More pieces than this in one group are more than any job cuts, and more than the
// plan's arithmetic is checked for.
constexpr std::uint64_t kMostPieces = 1'000'000'000;
// Stock lengths, kerfs and trims up to 100 m, in tenths of a millimetre.
constexpr std::int64_t kLongestStock = 1'000'000;

// The group a row's pieces belong to: its section as the window shows it, the density
// it was scaled to, and its grade in either case.
void groupKey(const LineItem& item, std::string& key) {
    // The category, choice and density go in as their raw bytes, so rows group together only where
    // these are bit for bit the same.
    const Section& section = *item.section;
    key.assign(reinterpret_cast<const char*>(&section.category), sizeof section.category);
    key.append(reinterpret_cast<const char*>(&section.choice), sizeof section.choice);
    key.append(reinterpret_cast<const char*>(&section.density), sizeof section.density);
    for (const std::string& field : section.fields) {
        // The separator keeps fields "ab","c" apart from "a","bc".
        key.append(field).append(1, '\xFF');  // a byte UTF-8 text never holds
    }
    // Only ASCII letters are upper-cased, so "q235" and "Q235" share a group.
    for (const char c : item.grade) {
        key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

// The planning unit of a group: whole millimetres where every length is one, else
// tenths.
std::int64_t unitOf(const CuttingOptions& options, const PlanGroup& group) {
    // Example: a 5350 mm piece (53500 tenths) with a 3 mm kerf (30) gives a unit of 10; one piece
    // of 1234.5 mm (12345) makes the whole group plan in tenths.
    const auto whole = [](std::int64_t tenths) { return tenths % 10 == 0; };
    const bool millimetres =
        whole(options.kerf) && whole(options.trim) &&
        std::all_of(options.stockLengths.begin(), options.stockLengths.end(), whole) &&
        std::all_of(group.pieces.begin(), group.pieces.end(),
                    [&](const auto& piece) { return whole(piece.first); });
    return millimetres ? 10 : 1;
}

double metres(std::int64_t tenths) {
    return static_cast<double>(tenths) / 10000.0;
}

// Plans one group and works out what its bars weigh and cost.
void planGroup(const CuttingOptions& options, PlanGroup& group) {
    const std::int64_t unit = unitOf(options, group);
    group.unit = unit;
    StockProblem problem;
    for (const std::int64_t length : options.stockLengths) {
        // Dividing by the unit loses nothing: with a unit of 10 every length is a multiple of 10.
        problem.stockLengths.push_back(length / unit);
    }
    problem.kerf = options.kerf / unit;
    problem.trim = options.trim / unit;
    std::int64_t pieceLength = 0;  // tenths
    for (const auto& [length, count] : group.pieces) {
        problem.pieces.push_back({length / unit, count});
        // Kept in tenths, not planning units, for utilisation and scrap below.
        pieceLength += length * static_cast<std::int64_t>(count);
    }
    group.plan = planStock(problem);

    const double unitWeight = group.section.unitWeight;
    for (const CutPattern& pattern : group.plan.patterns) {
        const std::int64_t stock = pattern.stockLength * unit;
        // `planStock` gives its patterns sorted by stock length, longest first, so one purchase
        // collects all bars of a stock length.
        if (group.purchases.empty() || group.purchases.back().stockLength != stock) {
            group.purchases.push_back({stock, 0, 0.0});
        }
        group.purchases.back().bars += pattern.count;
        const std::int64_t offcut = pattern.offcut * unit;
        // `offcut` is back in tenths here, as `keep` is.
        if (options.keep && offcut >= *options.keep) {
            group.keptOffcuts += pattern.count;
            group.keptLength += offcut * static_cast<std::int64_t>(pattern.count);
        }
    }
    for (Purchase& purchase : group.purchases) {
        // `metres` turns tenths into metres, so `unitWeight` is taken per metre and the weight is
        // in kg.
        purchase.weight =
            unitWeight * metres(purchase.stockLength) * static_cast<double>(purchase.bars);
        group.weight += purchase.weight;
    }
    if (group.pricePerTonne) {
        // kg over 1000 is tonnes, at a price per tonne.
        group.cost = group.weight / 1000.0 * *group.pricePerTonne;
    }
    const std::int64_t bought = group.plan.length * unit;
    // Example: 10000 mm of pieces cut from two 6000 mm bars gives 100000 / 120000, about 0.83.
    group.utilisation = static_cast<double>(pieceLength) / static_cast<double>(bought);
    // Kerf losses, trims and offcuts shorter than `keep` all count as scrap.
    group.scrapWeight = unitWeight * metres(bought - pieceLength - group.keptLength);
}

}  // namespace

std::optional<CuttingOptions> cuttingOptions(std::string_view stock, std::string_view kerf,
                                             std::string_view trim, std::string_view keep,
                                             std::string& error) {
    // A length in mm with at most one decimal, up to 100 m, in tenths.
    const auto length = [&](std::string_view option, std::string_view text,
                            bool zero) -> std::optional<std::int64_t> {
        text = trimBlanks(text);
        const std::size_t point = text.find('.');
        const std::optional<std::int64_t> tenths = tenthsOfMillimetre(text, false);
        // `text.size() - point > 2` rejects a second decimal: "12.34" has its point at 2 of 5
        // characters, and 3 > 2.
        if (!tenths || (point != std::string_view::npos && text.size() - point > 2) ||
            *tenths > kLongestStock || (*tenths == 0 && !zero)) {
            error = std::string(option) + " \"" + std::string(text) + "\" 要写成" +
                    (zero ? "不小于 0" : "大于 0") + "、不超过 100000 的毫米数，最多一位小数";
            return std::nullopt;
        }
        return tenths;
    };
    CuttingOptions options;
    // Each comma-separated text, an empty one after a trailing comma included, goes through
    // `length`. "6000,9000": the first ends at 4, the second at the end, 9; start then becomes 10
    // and the loop ends.
    for (std::size_t start = 0; start <= stock.size();) {
        const std::size_t comma = std::min(stock.find(',', start), stock.size());
        const auto tenths = length("--stock", stock.substr(start, comma - start), false);
        if (!tenths) {
            return std::nullopt;
        }
        options.stockLengths.push_back(*tenths);
        start = comma + 1;
    }
    // Sorted and without duplicates, so `front()` is the shortest stock and `back()` the longest,
    // as used below and in `add`.
    std::sort(options.stockLengths.begin(), options.stockLengths.end());
    options.stockLengths.erase(
        std::unique(options.stockLengths.begin(), options.stockLengths.end()),
        options.stockLengths.end());
    for (const auto& [option, text, target] :
         {std::tuple{"--kerf", kerf, &options.kerf}, std::tuple{"--trim", trim, &options.trim}}) {
        if (!text.empty()) {
            const auto tenths = length(option, text, true);
            if (!tenths) {
                return std::nullopt;
            }
            *target = *tenths;
        }
    }
    if (!keep.empty()) {
        options.keep = length("--keep", keep, false);
        if (!options.keep) {
            return std::nullopt;
        }
    }
    // Checked on the shortest stock only: any longer one then also keeps a length after both
    // trims.
    if (options.stockLengths.front() <= 2 * options.trim) {
        error = "原料 " + millimetres(options.stockLengths.front()) + " mm 两端各切去 " +
                millimetres(options.trim) + " mm 就没有了";
        return std::nullopt;
    }
    return options;
}

std::string millimetres(std::int64_t tenths) {
    // Example: 12345 tenths gives "1234" and then ".5".
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text.append(1, '.').append(1, static_cast<char>('0' + tenths % 10));
    }
    return text;
}

std::optional<std::string> CuttingPlanner::add(const LineItem& item) {
    if (item.section->category == kPlate) {
        ++plan_.plateRows;
        return std::nullopt;
    }
    if (item.lengthTenths == 0) {
        ++plan_.rowsWithoutLength;
        return std::nullopt;
    }
    const CuttingOptions& options = plan_.options;
    // A piece longer than the longest stock after both trims fits no bar; the returned reason
    // makes the row bad.
    const std::int64_t usable = options.stockLengths.back() - 2 * options.trim;
    if (item.lengthTenths > usable) {
        std::string why = "比最长的原料 " + millimetres(options.stockLengths.back()) + " mm ";
        if (options.trim > 0) {
            why += "两端各切去 " + millimetres(options.trim) + " mm 后";
        }
        return why + "还长，下不了料";
    }
    groupKey(item, key_);
    auto found = groupOf_.find(key_);
    const std::uint64_t before =
        found == groupOf_.end() ? 0 : plan_.groups[found->second].pieceCount;
    // Written as a subtraction so the sum is never formed: `before` never exceeds `kMostPieces`,
    // as each add that would pass it is refused.
    if (item.quantity > kMostPieces - before) {
        return "同一种型材超过 " + std::to_string(kMostPieces) + " 件，排不了下料方案";
    }
    if (found == groupOf_.end()) {
        // The map holds the group's index in `groups`, which keeps them in order of first
        // appearance.
        found = groupOf_.emplace(key_, plan_.groups.size()).first;
        PlanGroup& group = plan_.groups.emplace_back();
        group.section = *item.section;
        group.grade = item.grade;
    }
    PlanGroup& group = plan_.groups[found->second];
    group.pieceCount += item.quantity;
    group.pieces[item.lengthTenths] += item.quantity;
    if (item.pricePerTonne) {
        // The first priced row's price stands unless a later one differs, when `finish` replaces
        // it by the weighted mean.
        if (!group.pricePerTonne) {
            group.pricePerTonne = item.pricePerTonne;
        }
        group.mixedPrices = group.mixedPrices || *group.pricePerTonne != *item.pricePerTonne;
        group.pricedWeight += item.totalWeight;
        group.pricedCost += *item.cost;
    }
    return std::nullopt;
}

const CuttingPlan& CuttingPlanner::finish() {
    for (PlanGroup& group : plan_.groups) {
        // Example: 1000 kg at 4000 and 1000 kg at 5000 cost 9000 in all; 9000 / 2000 kg × 1000
        // gives 4500 per tonne.
        if (group.mixedPrices && group.pricedWeight > 0.0) {
            group.pricePerTonne = group.pricedCost / group.pricedWeight * 1000.0;
        }
        planGroup(plan_.options, group);
    }
    return plan_;
}

}  // namespace metalweight::bom
