/*
 * Writes the cut-list report as one JSON object. begin opens the rows array and notes whether a
 * price column exists, row appends each row's object on its own line, and error holds row errors
 * back. end closes the rows, then writes the totals, the optional cutting plan and the held errors
 * before the closing brace. Calls must come in that order, because priced_ is set in begin and
 * read by every later writer, and the array separators depend on rowsWritten_. Fields that may be
 * absent (width, cost, choice, keep) are written as null.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/bom/Report.h"

namespace metalweight::bom {
namespace {

// A JSON string literal; the input is valid UTF-8 once read, but nothing is assumed. A
// text with nothing to escape, as most notes and headers are, stands between quotes as it
// is.
void writeString(Output& out, std::string_view text) {
    // Only a quote, a backslash or a control byte below 0x20 needs escaping. Bytes from 0x80 up
    // are left as they are, so Chinese notes pass through unchanged.
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (plain) {
        out << '"' << text << '"';
    } else {
        // Otherwise nlohmann::json escapes the text. With ensure_ascii false, non-ASCII stays as
        // UTF-8, and the replace handler substitutes U+FFFD for an invalid byte sequence instead
        // of throwing.
        out << nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// A section kind's category and choice. The window's own names and type letters have
// nothing to escape.
void writeKind(Output& out, Category category, int choice) {
    out << R"("category": ")" << catalogueRow(category).name << R"(", "choice": )";
    // A kind with no choice text gets a JSON null rather than an empty string.
    const std::optional<std::string_view> text = choiceText(category, choice);
    if (text) {
        out << '"' << *text << '"';
    } else {
        out << "null";
    }
}

// Arrays hold one element a line.
std::string_view before(std::size_t index) {
    // Element 0 gets only a line break and every later one a comma first, so no trailing comma is
    // ever written.
    return index == 0 ? "\n" : ",\n";
}
std::string_view arrayEnd(std::size_t count) {
    // An empty array closes on the same line, giving [] rather than a bracket alone on its own
    // line.
    return count == 0 ? "]" : "\n]";
}

// One object; rows, one a line, are written as they come, the totals and errors at the
// end.
class JsonReport final : public Report {
  public:
    explicit JsonReport(Output& output) : out_(output) {}

    void begin(std::span<const std::string> /*header*/, const ColumnMap& columns) override {
        // A column position below zero means the list has no price column. Then no cost key is
        // written in rows, in totals or in the summary.
        const bool priced = columns.position(Column::kPrice) >= 0;
        priced_ = priced;
        out_ << "{\"rows\": [";
    }

    void row(const Record& record, const LineItem& item) override {
        const Section& section = *item.section;
        // Weight texts are plain decimals, which have nothing to escape.
        out_ << before(rowsWritten_++) << "{\"line\": " << std::to_string(record.line) << ", ";
        writeSection(section);
        out_ << R"(, "unit": ")" << unitOf(section.category) << R"(", "unitWeight": ")"
             << section.unitWeightText << '"';
        // The density key sits between unitWeight and length only when the section was scaled to a
        // grade's density.
        density(section.density);
        out_ << ", \"length\": ";
        out_.number(item.length) << ", \"width\": ";
        numberOrNull(item.width);
        out_ << ", \"quantity\": " << std::to_string(item.quantity) << ", \"pieceWeight\": ";
        out_.number(item.pieceWeight) << ", \"totalWeight\": ";
        out_.number(item.totalWeight);
        if (priced_) {
            out_ << ", \"cost\": ";
            numberOrNull(item.cost);
        }
        out_ << ", \"note\": ";
        writeString(out_, item.note);
        out_ << '}';
    }

    // Errors are only collected here, because writing them now would put them inside the rows
    // array.
    void error(const RowError& error) override { errors_.push_back(error); }

    void end(const Totals& totals, std::size_t /*badRows*/, const CuttingPlan* plan) override {
        out_ << arrayEnd(rowsWritten_) << ",\n\"totals\": [";
        for (std::size_t i = 0; i < totals.groups.size(); ++i) {
            const Totals::Group& group = totals.groups[i];
            out_ << before(i) << '{';
            writeKind(out_, group.category, group.choice);
            density(group.density);
            out_ << ", \"quantity\": " << std::to_string(group.quantity)
                 << ", \"weight\": " << numberText(group.weight);
            if (priced_) {
                // A group none of whose rows had a price shows null, so it is not mistaken for a
                // cost of zero.
                out_ << ", \"cost\": " << (group.pricedRows > 0 ? numberText(group.cost) : "null");
            }
            out_ << '}';
        }
        out_ << arrayEnd(totals.groups.size()) << ",\n\"weight\": " << numberText(totals.weight);
        if (priced_) {
            out_ << ",\n\"cost\": " << numberText(totals.cost)
                 << ",\n\"unpricedRows\": " << std::to_string(totals.unpricedRows);
        }
        // The plan and cutting keys appear only when a plan was made. The errors array is always
        // written, even when empty.
        if (plan != nullptr) {
            writePlan(*plan);
        }
        out_ << ",\n\"errors\": [";
        for (std::size_t i = 0; i < errors_.size(); ++i) {
            out_ << before(i) << "{\"line\":" << std::to_string(errors_[i].line) << ",\"column\":";
            writeString(out_, errors_[i].column);
            out_ << ",\"text\":";
            writeString(out_, errors_[i].text);
            out_ << ",\"message\":";
            writeString(out_, errors_[i].message);
            out_ << '}';
        }
        out_ << arrayEnd(errors_.size()) << "}\n";
    }

  private:
    // A section's category, choice and the window's three field texts, which are plain
    // decimals with nothing to escape.
    void writeSection(const Section& section) {
        writeKind(out_, section.category, section.choice);
        out_ << R"(, "fields": [")" << section.fields[0] << R"(", ")" << section.fields[1]
             << R"(", ")" << section.fields[2] << R"("])";
    }

    void numberOrNull(const std::optional<double>& value) {
        if (value) {
            out_.number(*value);
        } else {
            out_ << "null";
        }
    }

    // A length in tenths of a millimetre as a number of millimetres.
    void millimetres(std::int64_t tenths) { out_.number(static_cast<double>(tenths) / 10.0); }

    // The plan, a group a line, lengths in mm; then what the plan was asked for and what
    // it left out.
    void writePlan(const CuttingPlan& plan) {
        out_ << ",\n\"plan\": [";
        for (std::size_t i = 0; i < plan.groups.size(); ++i) {
            const PlanGroup& group = plan.groups[i];
            const Section& section = group.section;
            const std::int64_t unit = group.unit;
            out_ << before(i) << '{';
            writeSection(section);
            out_ << R"(, "grade": )";
            writeString(out_, group.grade);
            density(section.density);
            out_ << ", \"bars\": " << std::to_string(group.plan.bars) << ", \"length\": ";
            // Plan lengths are counted in units of group.unit tenths of a millimetre, so they are
            // scaled back to tenths before conversion. For example, a length of 300 with unit 20
            // is 6000 tenths, written as 600 mm.
            millimetres(group.plan.length * unit);
            out_ << ", \"lowerBound\": " << std::to_string(group.plan.barsBound)
                 << ", \"lowerBoundLength\": ";
            millimetres(group.plan.lengthBound * unit);
            out_ << ", \"optimal\": " << (group.plan.optimal() ? "true" : "false")
                 << ", \"purchases\": [";
            for (std::size_t k = 0; k < group.purchases.size(); ++k) {
                out_ << (k == 0 ? "" : ", ") << "{\"stockLength\": ";
                // Purchase stock lengths are already in tenths and take no unit factor. The same
                // holds for the kept length and the cutting options below.
                millimetres(group.purchases[k].stockLength);
                out_ << ", \"bars\": " << std::to_string(group.purchases[k].bars)
                     << ", \"weight\": ";
                out_.number(group.purchases[k].weight) << '}';
            }
            out_ << "], \"weight\": ";
            out_.number(group.weight) << ", \"cost\": ";
            numberOrNull(group.cost);
            out_ << ", \"utilisation\": ";
            out_.number(group.utilisation) << ", \"scrap\": ";
            out_.number(group.scrapWeight)
                << ", \"keptOffcuts\": " << std::to_string(group.keptOffcuts)
                << ", \"keptLength\": ";
            millimetres(group.keptLength);
            out_ << ", \"patterns\": [";
            for (std::size_t k = 0; k < group.plan.patterns.size(); ++k) {
                const CutPattern& pattern = group.plan.patterns[k];
                out_ << (k == 0 ? "" : ", ") << "{\"stockLength\": ";
                // Pattern stock lengths, pieces and offcuts are in plan units like the group's
                // length, so each is multiplied by unit first.
                millimetres(pattern.stockLength * unit);
                out_ << ", \"count\": " << std::to_string(pattern.count) << ", \"pieces\": [";
                for (std::size_t p = 0; p < pattern.pieces.size(); ++p) {
                    out_ << (p == 0 ? "" : ", ");
                    millimetres(pattern.pieces[p] * unit);
                }
                out_ << "], \"offcut\": ";
                millimetres(pattern.offcut * unit);
                out_ << '}';
            }
            out_ << "]}";
        }
        const CuttingOptions& options = plan.options;
        out_ << arrayEnd(plan.groups.size()) << ",\n\"cutting\": {\"stock\": [";
        for (std::size_t k = 0; k < options.stockLengths.size(); ++k) {
            out_ << (k == 0 ? "" : ", ");
            millimetres(options.stockLengths[k]);
        }
        out_ << "], \"kerf\": ";
        millimetres(options.kerf);
        out_ << ", \"trim\": ";
        millimetres(options.trim);
        out_ << ", \"keep\": ";
        // With no keep length set, the option is written as null.
        if (options.keep) {
            millimetres(*options.keep);
        } else {
            out_ << "null";
        }
        out_ << ", \"plateRows\": " << std::to_string(plan.plateRows)
             << ", \"rowsWithoutLength\": " << std::to_string(plan.rowsWithoutLength) << '}';
    }

    // The density a weight was scaled to, after it; nothing for the window's own figure.
    void density(double density) {
        // Zero marks the window's own steel figure, so the key is left out rather than written as
        // 0.
        if (density != 0.0) {
            out_ << ", \"density\": ";
            out_.number(density);
        }
    }

    // This member is a reference, so the Output passed to makeJsonReport must outlive the report.
    Output& out_;
    bool priced_ = false;
    std::size_t rowsWritten_ = 0;
    std::vector<RowError> errors_;  // listed after the totals
};

}  // namespace

std::unique_ptr<Report> makeJsonReport(Output& output) {
    return std::make_unique<JsonReport>(output);
}

}  // namespace metalweight::bom
