#include <algorithm>

#include "tools/bom/PlanText.h"
#include "tools/bom/Report.h"

namespace metalweight::bom {
namespace {

// The list's own rows with four columns added, then the totals, in UTF-8 with a
// byte-order mark and CR LF line ends, as a spreadsheet on a Chinese Windows opens
// them with the Chinese intact.
class CsvReport final : public Report {
  public:
    explicit CsvReport(Output& output) : out_(output) {}

    void begin(std::span<const std::string> header, const ColumnMap& columns) override {
        const bool priced = columns.position(Column::kPrice) >= 0;
        width_ = header.size();
        priced_ = priced;
        out_ << "\xEF\xBB\xBF";
        for (const std::string& cell : header) {
            writeCell(cell);
            out_ << ',';
        }
        out_ << "单重,单位,单件重量(kg),总重量(kg)" << (priced ? ",金额(元)\r\n" : "\r\n");
    }

    void row(const Record& record, const LineItem& item) override {
        for (std::size_t i = 0; i < width_; ++i) {
            if (i < record.cells.size()) {
                writeCell(record.cells[i]);
            }
            out_ << ',';
        }
        const Section& section = *item.section;
        out_ << section.unitWeightText << ',' << unitOf(section.category);
        if (section.density != 0.0) {
            out_ << "，" << densityNote(section.density);
        }
        out_ << ',';
        out_.number(item.pieceWeight) << ',';
        out_.number(item.totalWeight);
        if (priced_) {
            out_ << ',';
            if (item.cost) {
                out_.number(*item.cost);
            }
        }
        out_ << "\r\n";
    }

    void end(const Totals& totals, std::size_t /*badRows*/, const CuttingPlan* plan) override {
        out_ << "\r\n合计,选择,数量,重量(kg)" << (priced_ ? ",金额(元)\r\n" : "\r\n");
        for (const Totals::Group& group : totals.groups) {
            out_ << catalogueRow(group.category).name << ',';
            // The window's choice names and a density note hold nothing to quote.
            const std::string_view choice = choiceText(group.category, group.choice).value_or("");
            out_ << choice;
            if (group.density != 0.0) {
                out_ << (choice.empty() ? "" : " ") << densityNote(group.density);
            }
            out_ << ',' << std::to_string(group.quantity) << ',' << numberText(group.weight);
            if (priced_) {
                out_ << ',' << (group.pricedRows > 0 ? numberText(group.cost) : "");
            }
            out_ << "\r\n";
        }
        out_ << "总计,," << std::to_string(totals.quantity) << ',' << numberText(totals.weight);
        if (priced_) {
            out_ << ',' << numberText(totals.cost);
        }
        out_ << "\r\n";
        if (priced_ && totals.unpricedRows > 0) {
            out_ << "没有单价的行,," << std::to_string(totals.unpricedRows) << "\r\n";
        }
        if (plan != nullptr) {
            out_ << "\r\n";
            for (const PlanRow& row : planRows(*plan, priced_)) {
                for (std::size_t i = 0; i < row.size(); ++i) {
                    out_ << (i == 0 ? "" : ",");
                    if (row[i].number) {
                        out_.number(*row[i].number);
                    } else {
                        writeCell(row[i].text);
                    }
                }
                out_ << "\r\n";
            }
        }
    }

  private:
    // A cell quoted when it holds a comma, a quote or a line end, quotes doubled.
    void writeCell(std::string_view cell) {
        const bool plain = std::none_of(cell.begin(), cell.end(), [](char c) {
            return c == ',' || c == '"' || c == '\r' || c == '\n';
        });
        if (plain) {
            out_ << cell;
            return;
        }
        out_ << '"';
        for (const char c : cell) {
            if (c == '"') {
                out_ << '"';
            }
            out_ << c;
        }
        out_ << '"';
    }

    Output& out_;
    std::size_t width_ = 0;  // the header's cells: a row is written as wide
    bool priced_ = false;
};

}  // namespace

std::unique_ptr<Report> makeCsvReport(Output& output) {
    return std::make_unique<CsvReport>(output);
}

}  // namespace metalweight::bom
