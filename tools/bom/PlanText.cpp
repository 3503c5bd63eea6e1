/*
 * Turns a cutting plan into text for a terminal and into table rows. Plan lengths are counts of
 * each group's `unit`; multiplying by unit gives tenths of a millimetre, which are divided by 10
 * for mm or by 10000 for m. Small helpers build group names, purchase lists, bounds and gaps,
 * piece lists and proportional bar drawings. planRows lays out a heading, a summary table with one
 * row per group, a blank row, a pattern table with one row per pattern, and then notes on the rows
 * the plan left out.
 */
#include "tools/bom/PlanText.h"

#include <cmath>
#include <numeric>

#include "tools/bom/InputText.h"
#include "tools/bom/Report.h"

namespace metalweight::bom {
namespace {

// The width a bar of the longest stock length is drawn in, in terminal columns.
constexpr double kBarColumns = 48.0;

// The separator goes between elements, never before the first.
template <typename Range, typename Text>
std::string joined(const Range& range, std::string_view separator, Text text) {
    std::string out;
    for (const auto& element : range) {
        out += out.empty() ? "" : separator;
        out += text(element);
    }
    return out;
}

std::string metresText(std::int64_t tenths) {
    // There are 10000 tenths in a metre: 60000 gives "6".
    return numberText(static_cast<double>(tenths) / 10000.0);
}

// A label centred in `width` columns, the rest filled with `fill`.
std::string segment(std::string_view label, std::size_t width, std::string_view fill) {
    // Terminal columns, not bytes, are counted, so CJK labels are centred correctly. An odd spare
    // puts the extra fill on the right: width 7 with a 2-column label gives 2 left and 3 right.
    const std::size_t used = displayWidth(label);
    const std::size_t spare = width > used ? width - used : 0;
    std::string out;
    for (std::size_t i = 0; i < spare / 2; ++i) {
        out += fill;
    }
    out += label;
    for (std::size_t i = 0; i < spare - spare / 2; ++i) {
        out += fill;
    }
    return out;
}

// The grade as the list writes it, and the density a weight was scaled to.
std::string gradeText(const PlanGroup& group) {
    std::string grade = group.grade;
    // A density note is added only when the weight was scaled from the window's figure.
    if (group.section.density != 0.0) {
        grade.append(grade.empty() ? "" : " ").append(densityNote(group.section.density));
    }
    return grade;
}

// A cell is {text, number, decimals, title}: text and title cells carry no number, and number
// cells carry an empty text.
PlanCell text(std::string value) {
    return {std::move(value), std::nullopt, -1, false};
}
PlanCell title(const char* value) {
    return {value, std::nullopt, -1, true};
}
PlanCell number(double value, int decimals = -1) {
    return {"", value, decimals, false};
}

}  // namespace

std::string planHeading(const CuttingOptions& options) {
    std::string heading = "原料 " + joined(options.stockLengths, "、", millimetres) + " mm";
    // Kerf and trim appear only when positive, and the kept offcut length only when set.
    if (options.kerf > 0) {
        heading += "，锯缝 " + millimetres(options.kerf) + " mm";
    }
    if (options.trim > 0) {
        heading += "，两端各切 " + millimetres(options.trim) + " mm";
    }
    if (options.keep) {
        heading += "，余料 " + millimetres(*options.keep) + " mm 以上留用";
    }
    return heading;
}

std::string sizeText(const Section& section) {
    // Non-empty fields are joined with "×": "100", "", "5" gives "100×5".
    std::string size;
    for (const std::string& field : section.fields) {
        if (!field.empty()) {
            size += size.empty() ? "" : "×";
            size += field;
        }
    }
    return size;
}

std::string groupName(const PlanGroup& group) {
    // Category name, then the choice text when the category has one, the size and the grade, each
    // preceded by a space.
    std::string name(catalogueRow(group.section.category).name);
    if (const auto choice = choiceText(group.section.category, group.section.choice)) {
        name.append(" ").append(*choice);
    }
    name.append(" ").append(sizeText(group.section));
    if (const std::string grade = gradeText(group); !grade.empty()) {
        name.append(" ").append(grade);
    }
    return name;
}

std::string purchaseText(const PlanGroup& group) {
    return joined(group.purchases, "、", [](const Purchase& purchase) {
        return millimetres(purchase.stockLength) + " mm × " + std::to_string(purchase.bars) + " 根";
    });
}

std::string boundText(const PlanGroup& group) {
    // With one stock length the bound counts bars; otherwise it is a length in m.
    if (group.plan.oneStockLength) {
        return std::to_string(group.plan.barsBound) + " 根";
    }
    return metresText(group.plan.lengthBound * group.unit) + " m";
}

std::string gapText(const PlanGroup& group) {
    if (group.plan.oneStockLength) {
        return std::to_string(group.plan.bars - group.plan.barsBound) + " 根";
    }
    return metresText((group.plan.length - group.plan.lengthBound) * group.unit) + " m";
}

std::string piecesText(const PlanGroup& group, const CutPattern& pattern) {
    return joined(pattern.pieces, " ",
                  [&](std::int64_t piece) { return millimetres(piece * group.unit); });
}

std::string barDrawing(const PlanGroup& group, const CutPattern& pattern,
                       std::int64_t longestStock) {
    // The bar's width is proportional to its stock length against the longest one, which is
    // already in tenths. With a longest of 12000 mm, a 6000 mm bar gets 24 columns and a 1500 mm
    // piece on it 6, each rounded separately.
    const double bar = kBarColumns * static_cast<double>(pattern.stockLength * group.unit) /
                       static_cast<double>(longestStock);
    const auto columns = [&](std::int64_t length) {
        return static_cast<std::size_t>(std::lround(bar * static_cast<double>(length) /
                                                    static_cast<double>(pattern.stockLength)));
    };
    std::string drawing = "│";
    for (const std::int64_t piece : pattern.pieces) {
        drawing += segment(millimetres(piece * group.unit), columns(piece), " ") + "│";
    }
    if (pattern.offcut > 0) {
        const std::string label = millimetres(pattern.offcut * group.unit);
        // The offcut is drawn at least two wider than its label's byte length, so the label always
        // fits between fill marks.
        drawing += segment(label, std::max(columns(pattern.offcut), label.size() + 2), "░") + "│";
    }
    return drawing;
}

double percent(double fraction) {
    // Fraction to percent with one decimal: 0.87654 gives 87.7.
    return std::round(fraction * 1000.0) / 10.0;
}

double patternUtilisation(const CutPattern& pattern) {
    // Pieces and stock share the group's unit, so the unit cancels out of the ratio.
    const std::int64_t pieces =
        std::accumulate(pattern.pieces.begin(), pattern.pieces.end(), std::int64_t{0});
    return percent(static_cast<double>(pieces) / static_cast<double>(pattern.stockLength));
}

std::vector<std::string> unplannedText(const CuttingPlan& plan) {
    std::vector<std::string> lines;
    if (plan.plateRows > 0) {
        lines.push_back(std::to_string(plan.plateRows) + " 行钢板不按长度下料，不在下料方案里");
    }
    if (plan.rowsWithoutLength > 0) {
        lines.push_back(std::to_string(plan.rowsWithoutLength) + " 行没有长度，不在下料方案里");
    }
    return lines;
}

std::vector<PlanRow> planRows(const CuttingPlan& plan, bool priced) {
    std::vector<PlanRow> rows;
    rows.push_back({text("下料方案：" + planHeading(plan.options))});
    PlanRow header;
    for (const char* name :
         {"下料方案", "选择", "尺寸(mm)", "材质", "买入", "根数", "长度(m)", "采购重量(kg)"}) {
        header.push_back(title(name));
    }
    // The cost column is added to the header and to every group row alike, so the columns line up;
    // a group without a cost gets an empty cell.
    if (priced) {
        header.push_back(title("金额(元)"));
    }
    for (const char* name :
         {"利用率(%)", "废料(kg)", "留用余料(根)", "留用余料(m)", "下界", "差", "说明"}) {
        header.push_back(title(name));
    }
    rows.push_back(std::move(header));
    const auto kind = [](const PlanGroup& group) {
        return PlanRow{text(std::string(catalogueRow(group.section.category).name)),
                       text(std::string(
                           choiceText(group.section.category, group.section.choice).value_or(""))),
                       text(sizeText(group.section)), text(gradeText(group))};
    };
    for (const PlanGroup& group : plan.groups) {
        PlanRow row = kind(group);
        row.push_back(text(purchaseText(group)));
        row.push_back(number(static_cast<double>(group.plan.bars)));
        // group.plan.length times unit is tenths, divided by 10000 into metres.
        row.push_back(number(static_cast<double>(group.plan.length * group.unit) / 10000.0));
        row.push_back(number(group.weight, 3));
        if (priced) {
            row.push_back(group.cost ? number(*group.cost, 2) : text(""));
        }
        row.push_back(number(percent(group.utilisation)));
        row.push_back(number(group.scrapWeight, 3));
        row.push_back(number(static_cast<double>(group.keptOffcuts)));
        row.push_back(number(static_cast<double>(group.keptLength) / 10000.0));
        row.push_back(text(boundText(group)));
        row.push_back(text(gapText(group)));
        // The note is written only when the plan reports itself optimal.
        row.push_back(text(group.plan.optimal() ? "已证明最优" : ""));
        rows.push_back(std::move(row));
    }
    rows.emplace_back();
    PlanRow patternHeader;
    for (const char* name : {"切法", "选择", "尺寸(mm)", "材质", "原料(mm)", "根数", "下料(mm)",
                             "余料(mm)", "利用率(%)"}) {
        patternHeader.push_back(title(name));
    }
    rows.push_back(std::move(patternHeader));
    for (const PlanGroup& group : plan.groups) {
        for (const CutPattern& pattern : group.plan.patterns) {
            PlanRow row = kind(group);
            // Stock length and offcut in tenths, divided by 10 into millimetres.
            row.push_back(number(static_cast<double>(pattern.stockLength * group.unit) / 10.0));
            row.push_back(number(static_cast<double>(pattern.count)));
            row.push_back(text(piecesText(group, pattern)));
            row.push_back(number(static_cast<double>(pattern.offcut * group.unit) / 10.0));
            row.push_back(number(patternUtilisation(pattern)));
            rows.push_back(std::move(row));
        }
    }
    for (std::string& line : unplannedText(plan)) {
        rows.push_back({text(std::move(line))});
    }
    return rows;
}

}  // namespace metalweight::bom
