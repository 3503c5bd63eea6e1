#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bom/CuttingStock.h"
#include "tools/bom/LineItem.h"

// The bars to buy for a cut list: its pieces grouped by section and grade, each group
// planned on the stock lengths on sale.
namespace metalweight::bom {

// What --stock, --kerf, --trim and --keep say, in tenths of a millimetre.
struct CuttingOptions {
    std::vector<std::int64_t> stockLengths;  // increasing
    std::int64_t kerf = 0;
    std::int64_t trim = 0;
    std::optional<std::int64_t> keep;  // an offcut at least this long is kept, not scrap
};

// The bars of one stock length a group buys.
struct Purchase {
    std::int64_t stockLength = 0;  // tenths of a millimetre
    std::uint64_t bars = 0;
    double weight = 0.0;  // kg
};

// Pieces of one section in one grade: they may share a bar.
struct PlanGroup {
    Section section;
    std::string grade;  // as the first of its rows writes it
    // Length in tenths, how many; longest first.
    std::map<std::int64_t, std::uint64_t, std::greater<>> pieces;
    std::uint64_t pieceCount = 0;
    // The price per tonne of its rows: one price, or the weighted mean where they differ.
    std::optional<double> pricePerTonne;
    bool mixedPrices = false;
    double pricedWeight = 0.0;
    double pricedCost = 0.0;

    // The plan, in planning units of `unit` tenths (10: whole millimetres).
    std::int64_t unit = 10;
    StockPlan plan;
    std::vector<Purchase> purchases;  // longest stock first
    double weight = 0.0;              // of all bars bought, kg
    std::optional<double> cost;       // of all bars bought, 元
    double utilisation = 0.0;         // the pieces' length over the length bought
    std::uint64_t keptOffcuts = 0;
    std::int64_t keptLength = 0;  // tenths
    double scrapWeight = 0.0;     // kg: what is bought and is neither piece nor kept
};

struct CuttingPlan {
    CuttingOptions options;
    std::vector<PlanGroup> groups;  // in order of first appearance
    std::size_t plateRows = 0;      // plates are not cut from bars
    std::size_t rowsWithoutLength = 0;
};

// Collects the pieces of the good rows, then plans each group.
class CuttingPlanner {
  public:
    explicit CuttingPlanner(CuttingOptions options) { plan_.options = std::move(options); }

    // Takes a good row's pieces into their group; plates and rows without a length are
    // only counted. Why not, when no stock bar holds a piece (the row is then bad).
    std::optional<std::string> add(const LineItem& item);
    // Plans every group; the plan is the planner's.
    const CuttingPlan& finish();

  private:
    CuttingPlan plan_;
    std::map<std::string, std::size_t> groupOf_;  // by section and grade
    std::string key_;
};

// The options of a plan from their texts: stock lengths "6000,9000,12000", kerf, trim
// and the shortest offcut kept (empty when not given), each in mm with at most one
// decimal. Nothing, and why in `error`, when one is not a length the plan can use.
std::optional<CuttingOptions> cuttingOptions(std::string_view stock, std::string_view kerf,
                                             std::string_view trim, std::string_view keep,
                                             std::string& error);

// A length in tenths of a millimetre as millimetres: "5350", "1234.5".
std::string millimetres(std::int64_t tenths);

}  // namespace metalweight::bom
