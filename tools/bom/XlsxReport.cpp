/*
 * Writes the report as an .xlsx workbook, streamed into a ZipWriter one part at a time.
 * XlsxReport's begin opens the 清单 sheet and writes its titles. Each row call writes a record's own
 * cells and its weight columns as it comes. end closes that sheet, writes the 合计 sheet and, given
 * a plan, the 下料方案 sheet, then the fixed parts, and finishes the archive. SheetWriter counts rows
 * and columns so each cell carries its A1 reference. Entries are written one after another, so
 * each sheet must be ended before the next begins. Style values index the cellXfs of kStyles.
 */
#include <algorithm>
#include <charconv>

#include "tools/bom/CellText.h"
#include "tools/bom/InputText.h"
#include "tools/bom/PlanText.h"
#include "tools/bom/Report.h"
#include "tools/bom/Workbook.h"
#include "tools/bom/ZipWriter.h"

namespace metalweight::bom {
namespace {

// Written at the head of every part, sheets and fixed parts alike.
constexpr std::string_view kDeclaration =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\n";

// Cell styles of styles.xml, by index.
enum Style { kPlain = 0, kBold = 1, kFourDecimals = 2, kThreeDecimals = 3, kTwoDecimals = 4 };

// The parts of the workbook besides its sheets.
constexpr std::string_view kStyles =
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<numFmts count="3"><numFmt numFmtId="164" formatCode="0.0000"/>)"
    R"(<numFmt numFmtId="165" formatCode="0.000"/><numFmt numFmtId="166" formatCode="0.00"/>)"
    R"(</numFmts><fonts count="2"><font><sz val="11"/><name val="等线"/><family val="2"/>)"
    R"(<charset val="134"/></font><font><b/><sz val="11"/><name val="等线"/><family val="2"/>)"
    R"(<charset val="134"/></font></fonts><fills count="2"><fill><patternFill )"
    R"(patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border>)"
    R"(</borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" )"
    R"(borderId="0"/></cellStyleXfs><cellXfs count="5">)"
    R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="166" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(</cellXfs><cellStyles count="1"><cellStyle name="常规" xfId="0" builtinId="0"/>)"
    R"(</cellStyles></styleSheet>)";
// Sheet ids and r:id values must match kWorkbookRelationships. rId3 is taken by styles, so
// writeParts gives a plan sheet rId4.
constexpr std::string_view kWorkbook =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="清单" sheetId="1" r:id="rId1"/>)"
    R"(<sheet name="合计" sheetId="2" r:id="rId2"/></sheets></workbook>)";
constexpr std::string_view kWorkbookRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
    R"(relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
    R"(relationships/worksheet" Target="worksheets/sheet2.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
    R"(relationships/styles" Target="styles.xml"/></Relationships>)";
// The package root relationship, pointing at xl/workbook.xml.
constexpr std::string_view kRootRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
    R"(relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// The .rels and .xml defaults cover every part. The overrides give the workbook, the sheets and
// the styles their spreadsheet types.
constexpr std::string_view kContentTypes =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" )"
    R"(ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/)"
    R"(vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/)"
    R"(vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/)"
    R"(vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/)"
    R"(vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>)";

// Text for XML, with what XML cannot hold written as Excel writes it: _xHHHH_.
std::string escaped(std::string_view text) {
    std::string xml;
    xml.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            xml += "&amp;";
        } else if (c == '<') {
            xml += "&lt;";
        } else if (c == '>') {
            xml += "&gt;";
        } else if (c == '"') {
            xml += "&quot;";
        } else if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            // The high nibble comes first, so byte 0x1B becomes _x001B_.
            xml.append("_x00").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]).append("_");
        } else {
            xml += c;
        }
    }
    return xml;
}

// One worksheet's rows, each cell with its reference.
class SheetWriter {
  public:
    explicit SheetWriter(ZipWriter& zip) : zip_(zip) {}

    // Opens the entry `part`. When `frozen`, the first row stays in view. Each width sets a custom
    // width for one column.
    void begin(std::string_view part, const std::vector<double>& widths, bool frozen) {
        zip_.begin(std::string(part));
        zip_ << kDeclaration
             << R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
             << R"(<sheetViews><sheetView workbookViewId="0")";
        if (frozen) {
            zip_ << R"(><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" )"
                 << R"(state="frozen"/></sheetView>)";
        } else {
            zip_ << "/>";
        }
        zip_ << "</sheetViews><cols>";
        // <cols> numbers columns from 1, while column_ counts from 0 for columnLetters.
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const std::string column = std::to_string(i + 1);
            zip_ << R"(<col min=")" << column << R"(" max=")" << column << R"(" width=")"
                 << numberText(widths[i]) << R"(" customWidth="1"/>)";
        }
        zip_ << "</cols><sheetData>";
    }
    // Closes the previous row only if one was opened. row_ counts from 1, matching the row number
    // Excel shows.
    void row() {
        if (row_ > 0) {
            zip_ << "</row>";
        }
        zip_ << R"(<row r=")" << std::to_string(++row_) << R"(">)";
        column_ = 0;
    }
    // Empty text writes no cell but still advances the column, so the cells after it keep their
    // letters.
    void text(std::string_view text, Style style = kPlain) {
        if (!text.empty()) {
            start(style, R"( t="inlineStr")");
            zip_ << R"(><is><t xml:space="preserve">)" << escaped(text) << "</t></is></c>";
        }
        ++column_;
    }
    void number(double value, Style style = kPlain) {
        start(style, "");
        zip_ << "><v>" << numberText(value) << "</v></c>";
        ++column_;
    }
    // Leaves a cell empty while keeping the following columns aligned.
    void skip() { ++column_; }
    // Closes an open row, if any, before the sheet, then ends the zip entry.
    void end() {
        zip_ << (row_ > 0 ? "</row>" : "") << "</sheetData></worksheet>";
        zip_.end();
    }

  private:
    // For example, column_ 2 and row_ 7 give r="C7". kPlain writes no s attribute, leaving the
    // cell on xf 0.
    void start(Style style, std::string_view type) {
        zip_ << R"(<c r=")" << columnLetters(column_) << std::to_string(row_) << R"(")";
        if (style != kPlain) {
            zip_ << R"( s=")" << std::to_string(style) << R"(")";
        }
        zip_ << type;
    }

    // Held by reference, so the ZipWriter must outlive this writer.
    ZipWriter& zip_;
    long long row_ = 0;
    int column_ = 0;
};

// The report as a workbook: a sheet 清单 of the list's own cells with the weights added,
// written as the rows come, and a sheet 合计 of the totals. Every weight is a number
// holding the double the CSV report prints.
class XlsxReport final : public Report {
  public:
    // zip_ is declared before sheet_, so it is built first and sheet_ gets a live reference.
    // Reordering the fields would break this.
    explicit XlsxReport(Output& output) : zip_(output), sheet_(zip_) {}

    // Sets width_, priced_ and densities_, which row and end read, so begin must run first. The
    // list's own columns come first, then the added ones.
    void begin(std::span<const std::string> header, const ColumnMap& columns) override {
        width_ = header.size();
        priced_ = columns.position(Column::kPrice) >= 0;
        densities_ = priced_ || columns.position(Column::kDensity) >= 0 ||
                     columns.position(Column::kMaterial) >= 0;
        std::vector<std::string_view> titles(header.begin(), header.end());
        titles.insert(titles.end(), {"单重", "单位", "单件(kg)", "总重(kg)"});
        if (densities_) {
            titles.emplace_back("密度(g/cm³)");
        }
        if (priced_) {
            titles.emplace_back("金额(元)");
        }
        std::vector<double> widths;
        widths.reserve(titles.size());
        for (const std::string_view title : titles) {
            // Each width is the title's display width plus 2, held within 10 to 40. A title
            // measuring 30 gets 32; one measuring 45 gets 40.
            widths.push_back(std::clamp(static_cast<double>(displayWidth(title)) + 2, 10.0, 40.0));
        }
        // The sheet is frozen so the title row stays in view.
        sheet_.begin("xl/worksheets/sheet1.xml", widths, true);
        sheet_.row();
        for (const std::string_view title : titles) {
            sheet_.text(title, kBold);
        }
    }

    void row(const Record& record, const LineItem& item) override {
        sheet_.row();
        // Only width_ cells are written. A short record's missing cells become empty text, keeping
        // the added columns under their titles. Cells past the header are dropped.
        for (std::size_t i = 0; i < width_; ++i) {
            const std::string_view cell =
                i < record.cells.size() ? std::string_view(record.cells[i]) : std::string_view();
            // A cell that reads as a plain decimal is stored as a number, anything else as inline
            // text.
            if (const std::optional<double> value = readPlainDecimal(cell)) {
                sheet_.number(*value);
            } else {
                sheet_.text(cell);
            }
        }
        const Section& section = *item.section;
        double unitWeight = 0.0;
        const std::string& shown = section.unitWeightText;
        // Parsed from the text the CSV report shows, so the cell holds that exact double. If
        // parsing fails, from_chars leaves unitWeight at 0.0.
        std::from_chars(shown.data(), shown.data() + shown.size(), unitWeight);
        sheet_.number(unitWeight, kFourDecimals);
        sheet_.text(unitOf(section.category));
        sheet_.number(item.pieceWeight, kThreeDecimals);
        sheet_.number(item.totalWeight, kThreeDecimals);
        if (densities_) {
            // A density of 0.0 means none, and the cell is skipped so the price keeps its column.
            section.density != 0.0 ? sheet_.number(section.density) : sheet_.skip();
        }
        if (priced_) {
            item.cost ? sheet_.number(*item.cost, kTwoDecimals) : sheet_.skip();
        }
    }

    void end(const Totals& totals, std::size_t badRows, const CuttingPlan* plan) override {
        // sheet1 must be closed before another entry can begin.
        sheet_.end();
        SheetWriter sheet(zip_);
        sheet.begin("xl/worksheets/sheet2.xml", {14, 16, 12, 10, 16, 16}, false);
        sheet.row();
        for (const std::string_view title : {"合计", "选择", "密度(g/cm³)", "数量", "重量(kg)"}) {
            sheet.text(title, kBold);
        }
        if (priced_) {
            sheet.text("金额(元)", kBold);
        }
        // The cost cell is written only when priced and present. Nothing follows it in the row, so
        // no skip is needed.
        auto line = [&](std::string_view label, std::string_view choice, double density,
                        std::uint64_t quantity, double weight, std::optional<double> cost) {
            sheet.row();
            sheet.text(label);
            sheet.text(choice);
            density != 0.0 ? sheet.number(density) : sheet.skip();
            sheet.number(static_cast<double>(quantity));
            sheet.number(weight, kThreeDecimals);
            if (priced_ && cost) {
                sheet.number(*cost, kTwoDecimals);
            }
        };
        for (const Totals::Group& group : totals.groups) {
            line(catalogueRow(group.category).name,
                 choiceText(group.category, group.choice).value_or(""), group.density,
                 group.quantity, group.weight,
                 group.pricedRows > 0 ? std::optional(group.cost) : std::nullopt);
        }
        // The grand total passes density 0.0 and an empty choice, so both cells stay blank.
        line("总计", "", 0.0, totals.quantity, totals.weight, totals.cost);
        if (priced_ && totals.unpricedRows > 0) {
            sheet.row();
            sheet.text(std::to_string(totals.unpricedRows) + " 行没有单价，金额没有计入");
        }
        if (badRows > 0) {
            sheet.row();
            sheet.text(std::to_string(badRows) + " 行有错，没有计入");
        }
        sheet.end();
        // The plan sheet is written before writeParts, which needs to know whether it exists and
        // then finishes the archive.
        if (plan != nullptr) {
            writePlan(*plan);
        }
        writeParts(plan != nullptr);
    }

  private:
    // The sheet 下料方案: the plan's rows, numbers as numbers.
    void writePlan(const CuttingPlan& plan) {
        SheetWriter sheet(zip_);
        sheet.begin("xl/worksheets/sheet3.xml",
                    {12, 8, 14, 14, 30, 8, 10, 14, 12, 10, 12, 12, 12, 10, 10, 12}, false);
        for (const PlanRow& row : planRows(plan, priced_)) {
            sheet.row();
            for (const PlanCell& cell : row) {
                if (cell.number) {
                    // Three or two decimals pick a number format; any other count is left plain.
                    sheet.number(*cell.number, cell.decimals == 3   ? kThreeDecimals
                                               : cell.decimals == 2 ? kTwoDecimals
                                                                    : kPlain);
                } else {
                    sheet.text(cell.text, cell.title ? kBold : kPlain);
                }
            }
        }
        sheet.end();
    }

    // The workbook's other parts; with a plan, they name its sheet too.
    void writeParts(bool planned) {
        // Inserts `added` before the last occurrence of `before`, which is the closing tag at the
        // end of each constant. Without a plan the constant comes back unchanged.
        const auto with = [planned](std::string_view xml, std::string_view before,
                                    std::string_view added) {
            std::string text(xml);
            if (planned) {
                text.insert(text.rfind(before), added);
            }
            return text;
        };
        const std::string workbook =
            with(kWorkbook, "</sheets>", R"(<sheet name="下料方案" sheetId="3" r:id="rId4"/>)");
        const std::string relationships =
            with(kWorkbookRelationships, "</Relationships>",
                 R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/)"
                 R"(officeDocument/2006/relationships/worksheet" )"
                 R"(Target="worksheets/sheet3.xml"/>)");
        const std::string contentTypes =
            with(kContentTypes, "</Types>",
                 R"(<Override PartName="/xl/worksheets/sheet3.xml" ContentType="application/)"
                 R"(vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)");
        for (const auto& [name, xml] :
             {std::pair<std::string_view, std::string_view>{"xl/workbook.xml", workbook},
              {"xl/_rels/workbook.xml.rels", relationships},
              {"xl/styles.xml", kStyles},
              {"_rels/.rels", kRootRelationships},
              {"[Content_Types].xml", contentTypes}}) {
            zip_.begin(std::string(name));
            zip_ << kDeclaration << xml;
            zip_.end();
        }
        // The last step; nothing is written to zip_ after it.
        zip_.finish();
    }

    ZipWriter zip_;
    SheetWriter sheet_;
    // The header's column count, fixed in begin, so every data row is written to the same width.
    std::size_t width_ = 0;
    bool priced_ = false;
    // True when a price, density or material column exists. It adds the density column to sheet1.
    bool densities_ = false;
};

}  // namespace

std::unique_ptr<Report> makeXlsxReport(Output& output) {
    return std::make_unique<XlsxReport>(output);
}

}  // namespace metalweight::bom
