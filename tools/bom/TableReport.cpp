/*
 * Prints the weight list as a fixed-width text table for a terminal. begin decides from the
 * header's columns whether a cost column appears, and prints the titles. row prints one padded
 * line per item with its notes. end prints a total for each section kind, then the grand total,
 * the counts of unpriced and unreadable rows, and the cutting plan. Every cell goes through pad,
 * which measures display width so that two-wide characters keep the columns straight. priced_ is
 * set only in begin and shapes every later line, so begin must come first.
 */
#include <array>
#include <charconv>
#include <cstdint>

#include "tools/bom/InputText.h"
#include "tools/bom/PlanText.h"
#include "tools/bom/Report.h"

namespace metalweight::bom {
namespace {

// Columns a person reads on a terminal: fixed widths, Chinese characters two wide.
struct TableColumn {
    std::string_view title;
    std::size_t width;
    bool right;  // numbers align on the right
};

constexpr std::array<TableColumn, 11> kColumns = {{
    {"行", 5, true},
    {"类别", 10, false},
    {"选择", 12, false},
    {"尺寸(mm)", 14, false},
    {"单重", 9, true},
    {"单位", 6, false},
    {"长度(m)", 7, true},
    {"宽度(m)", 7, true},
    {"数量", 6, true},
    {"单件(kg)", 11, true},
    {"总重(kg)", 12, true},
}};

// A figure with a fixed count of decimals: kilograms with three, 元 with two.
std::string fixed(double value, int decimals) {
    char text[400];  // the longest double in fixed notation is 309 digits before the point
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminator; result.ptr marks the end of the digits.
    return {text, result.ptr};
}
std::string kilograms(double weight) {
    return fixed(weight, 3);
}

constexpr TableColumn kCostColumn = {"金额(元)", 12, true};

class TableReport final : public Report {
  public:
    explicit TableReport(Output& output) : out_(output) {}

    void begin(std::span<const std::string> /*header*/, const ColumnMap& columns) override {
        // The table gets a cost column only when the header maps a price column; position is
        // negative when the header has none.
        const bool priced = columns.position(Column::kPrice) >= 0;
        priced_ = priced;
        for (const TableColumn& column : kColumns) {
            cell(column, column.title);
        }
        if (priced_) {
            cell(kCostColumn, kCostColumn.title);
        }
        // The notes column has no width: notes run on to the end of the line.
        out_ << "  备注\n";
        rule();
    }

    void row(const Record& record, const LineItem& item) override {
        const Section& section = *item.section;
        std::string size;
        // Empty dimension fields are skipped, so the fields "200", "100", "", "7" print as
        // "200×100×7".
        for (const std::string& field : section.fields) {
            if (!field.empty()) {
                size += size.empty() ? "" : "×";
                size += field;
            }
        }
        const std::array<std::string, 11> cells = {
            std::to_string(record.line),
            std::string(catalogueRow(section.category).name),
            std::string(choiceText(section.category, section.choice).value_or("")),
            size,
            section.unitWeightText,
            std::string(unitOf(section.category)),
            numberText(item.length),
            item.width ? numberText(*item.width) : "",
            std::to_string(item.quantity),
            kilograms(item.pieceWeight),
            kilograms(item.totalWeight),
        };
        for (std::size_t i = 0; i < kColumns.size(); ++i) {
            cell(kColumns[i], cells[i]);
        }
        // The density a weight was scaled to stands first in the notes.
        const std::string density = densityNote(section.density);
        // The cost cell is padded only when a cost or a note follows it, so a plain unpriced line
        // does not end in blanks.
        if (priced_ && (item.cost || !density.empty() || !item.note.empty())) {
            cell(kCostColumn, item.cost ? fixed(*item.cost, 2) : "");
        }
        for (const std::string_view note : {std::string_view(density), item.note}) {
            if (!note.empty()) {
                out_ << "  " << note;
            }
        }
        out_ << '\n';
    }

    void end(const Totals& totals, std::size_t badRows, const CuttingPlan* plan) override {
        rule();
        for (const Totals::Group& group : totals.groups) {
            std::string label = std::string("合计 ") +
                                std::string(catalogueRow(group.category).name) + " " +
                                std::string(choiceText(group.category, group.choice).value_or(""));
            // When the choice text is empty, the label already ends in a blank, so no second blank
            // goes before the density note.
            if (group.density != 0.0) {
                label.append(label.ends_with(' ') ? "" : " ").append(densityNote(group.density));
            }
            // A group in which no row had a price shows no cost, rather than 0.00.
            totalLine(label, group.quantity, group.weight,
                      group.pricedRows > 0 ? std::optional(group.cost) : std::nullopt);
        }
        // The grand total's cost is always passed; totalLine leaves it out for an unpriced list.
        totalLine("总计", totals.quantity, totals.weight, totals.cost);
        if (priced_ && totals.unpricedRows > 0) {
            out_ << std::to_string(totals.unpricedRows) << " 行没有单价，金额没有计入\n";
        }
        if (badRows > 0) {
            out_ << std::to_string(badRows) << " 行有错，没有计入（见标准错误）\n";
        }
        if (plan != nullptr) {
            writePlan(*plan);
        }
    }

  private:
    // Each group: the bars to buy and what they weigh and cost, how well they are used,
    // the bound; then each pattern once with its count, drawn to scale.
    void writePlan(const CuttingPlan& plan) {
        out_ << "\n下料方案：" << planHeading(plan.options) << '\n';
        rule();
        // Every bar is drawn to the scale of the last stock length, which is taken as the longest.
        const std::int64_t longest = plan.options.stockLengths.back();
        for (const PlanGroup& group : plan.groups) {
            // length times unit is divided by 10000 to give metres, so the product counts tenths
            // of a millimetre: 120000 prints as 12.
            out_ << groupName(group) << "\n  买入 " << purchaseText(group) << "，共 "
                 << numberText(static_cast<double>(group.plan.length * group.unit) / 10000.0)
                 << " m，采购重量 " << kilograms(group.weight) << " kg";
            if (group.cost) {
                out_ << "，金额 " << fixed(*group.cost, 2) << " 元";
            }
            out_ << "\n  利用率 " << fixed(percent(group.utilisation), 1) << "%，废料 "
                 << kilograms(group.scrapWeight) << " kg";
            if (plan.options.keep) {
                out_ << "，留用余料 " << std::to_string(group.keptOffcuts) << " 根共 "
                     << numberText(static_cast<double>(group.keptLength) / 10000.0) << " m";
            }
            out_ << "\n  下界 " << boundText(group) << "，差 " << gapText(group)
                 << (group.plan.optimal() ? "，已证明最优\n" : "\n");
            for (const CutPattern& pattern : group.plan.patterns) {
                out_ << "    ";
                // Each pattern's line holds its repeat count, then its stock length in mm aligned
                // right, then the drawing and its utilisation.
                pad("×" + std::to_string(pattern.count), 6, false);
                pad(millimetres(pattern.stockLength * group.unit), 7, true);
                out_ << "  " << barDrawing(group, pattern, longest) << ' '
                     << fixed(patternUtilisation(pattern), 1) << "%\n";
            }
        }
        for (const std::string& line : unplannedText(plan)) {
            out_ << line << '\n';
        }
    }

    void pad(std::string_view text, std::size_t width, bool right) {
        // Width is counted in display columns, not bytes; a text already wider than `width` gets
        // no blanks and pushes the rest of the line to the right.
        const std::size_t used = displayWidth(text);
        const std::string blanks(used < width ? width - used : 0, ' ');
        if (right) {
            out_ << blanks << text;
        } else {
            out_ << text << blanks;
        }
    }
    // A total's line; its cost where the list is priced and any of its rows had a price.
    void totalLine(std::string_view label, std::uint64_t quantity, double weight,
                   std::optional<double> cost) {
        pad(label, 48, false);
        pad(std::to_string(quantity) + " 件", 16, true);
        pad(kilograms(weight) + " kg", 24, true);
        if (priced_ && cost) {
            pad(fixed(*cost, 2) + " 元", 20, true);
        }
        out_ << '\n';
    }
    // A cell with the two blanks that part it from the one before.
    void cell(const TableColumn& column, std::string_view text) {
        // The first column is told apart by its address, so only that column goes without the two
        // leading blanks; the cost column is not in kColumns and always gets them.
        if (&column != kColumns.data()) {
            out_ << "  ";
        }
        pad(text, column.width, column.right);
    }
    void rule() {
        // The widths sum to 99; adding 2 for each of the 11 columns, plus 4, gives 125. That is
        // the 119 of the titles with their 10 separators, plus 6 for "  备注". A cost column adds
        // its 12 and its 2 blanks.
        std::size_t width = 4 + (priced_ ? kCostColumn.width + 2 : 0);
        for (const TableColumn& column : kColumns) {
            width += column.width + 2;
        }
        out_ << std::string(width, '-') << '\n';
    }

    Output& out_;
    // Set once in begin; row, end and rule all read it.
    bool priced_ = false;
};

}  // namespace

std::unique_ptr<Report> makeTableReport(Output& output) {
    return std::make_unique<TableReport>(output);
}

}  // namespace metalweight::bom
