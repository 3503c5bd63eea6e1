#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/bom/CuttingPlan.h"

// What the reports say of a cutting plan: the texts they share, and the plan as rows of
// cells for the CSV report and the workbook's sheet 下料方案.
namespace metalweight::bom {

// "原料 6000、12000 mm，锯缝 3 mm，两端各切 10 mm，余料 500 mm 以上留用".
std::string planHeading(const CuttingOptions& options);
// "工字钢 a 200×100×7 Q235B", with the density a weight was scaled to.
std::string groupName(const PlanGroup& group);
// The section's dimensions joined by ×: "200×100×7".
std::string sizeText(const Section& section);
// "12000 mm × 7 根、9000 mm × 1 根".
std::string purchaseText(const PlanGroup& group);
// "8 根" with one stock length, else the length in metres: what the bound and gap count.
std::string boundText(const PlanGroup& group);
std::string gapText(const PlanGroup& group);
// The pieces of a pattern in mm: "5350 5350 1200".
std::string piecesText(const PlanGroup& group, const CutPattern& pattern);
// A bar drawn to scale against the longest stock length: "│5350│5350│1200│░82░│".
std::string barDrawing(const PlanGroup& group, const CutPattern& pattern,
                       std::int64_t longestStock);
// The pieces' length over the bar's, in per cent with one decimal.
double patternUtilisation(const CutPattern& pattern);
// A fraction as per cent rounded to one decimal: 0.98734 → 98.7.
double percent(double fraction);
// What the plan leaves out and why, one sentence each.
std::vector<std::string> unplannedText(const CuttingPlan& plan);

// A cell of the plan's rows: a text, or a number shown with `decimals` decimals (all
// that it needs where negative).
struct PlanCell {
    std::string text;
    std::optional<double> number;
    int decimals = -1;
    bool title = false;  // a column's title
};
using PlanRow = std::vector<PlanCell>;

// The plan as rows: its heading, a row a group, a row a pattern, and what it leaves out.
std::vector<PlanRow> planRows(const CuttingPlan& plan, bool priced);

}  // namespace metalweight::bom
