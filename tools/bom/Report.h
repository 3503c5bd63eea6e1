#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tools/bom/CsvReader.h"
#include "tools/bom/CuttingPlan.h"
#include "tools/bom/LineItem.h"
#include "tools/bom/Output.h"

// What the program writes: a table for a person, CSV for a spreadsheet, or JSON. Each
// writes its rows as they come.
namespace metalweight::bom {

enum class Format { kTable, kCsv, kJson, kXlsx };

// The weights and costs of a list by section kind (category, choice and the density a
// row was scaled to), in order of first appearance, and all together. Sums are of the
// unrounded figures.
struct Totals {
    struct Group {
        Category category;
        int choice;
        double density;  // 0: the window's own
        std::uint64_t quantity = 0;
        double weight = 0.0;
        double cost = 0.0;
        std::size_t pricedRows = 0;
    };
    std::vector<Group> groups;  // a few dozen kinds at most in a real list
    std::uint64_t quantity = 0;
    double weight = 0.0;
    double cost = 0.0;
    std::size_t unpricedRows = 0;  // rows without a price

    void add(const LineItem& item) {
        const Section& section = *item.section;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& known) {
            return known.category == section.category && known.choice == section.choice &&
                   known.density == section.density;
        });
        if (group == groups.end()) {
            group = groups.insert(group, {section.category, section.choice, section.density});
        }
        group->quantity += item.quantity;
        group->weight += item.totalWeight;
        quantity += item.quantity;
        weight += item.totalWeight;
        if (item.cost) {
            ++group->pricedRows;
            group->cost += *item.cost;
            cost += *item.cost;
        } else {
            ++unpricedRows;
        }
    }
};

class Report {
  public:
    virtual ~Report() = default;
    // The list's header record and its columns, before any row.
    virtual void begin(std::span<const std::string> header, const ColumnMap& columns) = 0;
    // One good row: its input record and what it weighs.
    virtual void row(const Record& record, const LineItem& item) = 0;
    // A row that could not be read, after its message: a report that lists them keeps it.
    virtual void error(const RowError& /*error*/) {}
    // After the last row: the totals, how many rows could not be read, and the cutting
    // plan where one was asked for.
    virtual void end(const Totals& totals, std::size_t badRows, const CuttingPlan* plan) = 0;
};

std::unique_ptr<Report> makeTableReport(Output& output);
std::unique_ptr<Report> makeCsvReport(Output& output);
std::unique_ptr<Report> makeJsonReport(Output& output);
std::unique_ptr<Report> makeXlsxReport(Output& output);

// "kg/m", or "kg/m^2" for plate, whose unit weight is per square metre.
inline std::string_view unitOf(Category category) {
    return category == kPlate ? "kg/m^2" : "kg/m";
}

// What the reports say beside a weight scaled to a part's own density: "密度 7.93 g/cm³";
// nothing for the window's own figure.
inline std::string densityNote(double density) {
    return density == 0.0 ? std::string() : "密度 " + numberText(density) + " g/cm³";
}

}  // namespace metalweight::bom
