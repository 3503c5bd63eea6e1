#include "tools/bom/CutList.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "tools/bom/CellText.h"
#include "tools/bom/Columns.h"
#include "tools/bom/CsvReader.h"
#include "tools/bom/InputText.h"
#include "tools/bom/LineItem.h"
#include "tools/bom/SystemText.h"
#include "tools/bom/Workbook.h"

namespace metalweight::bom {
namespace {

bool isBlank(const Record& record) {
    return std::all_of(record.cells.begin(), record.cells.end(),
                       [](std::string_view cell) { return trimBlanks(cell).empty(); });
}

constexpr std::array<Column, 4> kDesignationColumns = {Column::kSize, Column::kDimension1,
                                                       Column::kDimension2, Column::kDimension3};

// A row that sums the list up (合计, 小计 or 总计 first, and no designation): not a part.
bool isTotalRow(const Record& record, const ColumnMap& columns) {
    const auto first =
        std::find_if(record.cells.begin(), record.cells.end(),
                     [](std::string_view cell) { return !trimBlanks(cell).empty(); });
    if (first == record.cells.end()) {
        return false;
    }
    const std::string_view word = trimBlanks(*first);
    return (word == "合计" || word == "小计" || word == "总计") &&
           std::all_of(kDesignationColumns.begin(), kDesignationColumns.end(),
                       [&](Column column) { return columns.cell(record.cells, column).empty(); });
}

// A length or width above 30 in a column whose header gives no unit: no stock section is
// cut longer than 30 m, so the list is in millimetres and would weigh a thousandfold.
std::optional<RowError> unitlessLengthOver30(const Record& record, const ColumnMap& columns) {
    for (const Column column : {Column::kLength, Column::kWidth}) {
        if (columns.position(column) < 0 || columns.unit(column) != Unit::kNone) {
            continue;
        }
        const std::string_view text = columns.cell(record.cells, column);
        if (const std::optional<double> value = readPlainDecimal(text); value && *value > 30.0) {
            const std::string& header = columns.header(column);
            std::string message = "超过 30 m：表头没有写单位，按 m 算。清单是毫米就把表头写成 \"";
            message.append(header).append("(mm)\"，是米就写成 \"").append(header).append("(m)\"");
            return RowError{header, std::string(text), std::move(message), record.line,
                            columns.position(column)};
        }
    }
    return std::nullopt;
}

void report(const Messages& messages, const RecordSource& records, const RowError& error) {
    std::string text = records.where(error.line, error.position) + ": ";
    if (!error.column.empty()) {
        text.append("列 \"").append(error.column).append("\": ");
    }
    if (!error.text.empty()) {
        text.append("\"").append(error.text).append("\" ");
    }
    messages(std::move(text.append(error.message)));
}

constexpr std::size_t kGroupRows = 256;

// Reads up to kGroupRows records that are not blank into `group`, which keeps its
// records from group to group; how many it read. The list is read a group at a time, and
// only a group read whole is weighed: a list that turns out unreadable partway (a pipe
// whose bytes stop being text) ends the run before any of the group is written or reported.
std::size_t readGroup(RecordSource& reader, std::vector<Record>& group) {
    std::size_t count = 0;
    while (count < kGroupRows) {
        Record& record = count < group.size() ? group[count] : group.emplace_back();
        if (!reader.next(record)) {
            break;
        }
        if (!record.error.empty() || !isBlank(record)) {
            ++count;
        }
    }
    return count;
}

std::unique_ptr<Report> makeReport(Format format, Output& output) {
    switch (format) {
        case Format::kTable:
            return makeTableReport(output);
        case Format::kCsv:
            return makeCsvReport(output);
        case Format::kJson:
            return makeJsonReport(output);
        case Format::kXlsx:
            return makeXlsxReport(output);
    }
    return nullptr;
}

// The rows after the header: read a group at a time, then each weighed and written.
int runRows(RecordSource& reader, const ColumnMap& columns, const RunOptions& options, Report& out,
            const Messages& messages) {
    std::vector<Record> group;
    LineItemReader items(columns);
    Totals totals;
    std::size_t badRows = 0;
    LineItem item;
    std::optional<CuttingPlanner> planner;
    if (options.cutting) {
        planner.emplace(*options.cutting);
    }
    for (std::size_t count = kGroupRows; count == kGroupRows;) {
        count = readGroup(reader, group);
        const auto rows = std::span(group).first(count);
        for (const Record& record : rows) {
            if (auto misread = unitlessLengthOver30(record, columns);
                misread && record.error.empty() && !isTotalRow(record, columns)) {
                report(messages, reader, *misread);
                return kRunFailed;
            }
        }
        for (const Record& record : rows) {
            if (record.error.empty() && isTotalRow(record, columns)) {
                continue;
            }
            RowError error{"", "", record.error};
            if (record.error.empty() && items.read(record.cells, item, error)) {
                std::optional<std::string> misfit = planner ? planner->add(item) : std::nullopt;
                if (!misfit) {
                    out.row(record, item);
                    totals.add(item);
                    continue;
                }
                error = {columns.header(Column::kLength),
                         std::string(columns.cell(record.cells, Column::kLength)),
                         std::move(*misfit), 0, columns.position(Column::kLength)};
            }
            error.line = record.line;
            report(messages, reader, error);
            if (!options.keepGoing) {
                return kRunHadBadRows;
            }
            out.error(error);
            ++badRows;
        }
    }
    out.end(totals, badRows, planner ? &planner->finish() : nullptr);
    return badRows == 0 ? kRunSucceeded : kRunHadBadRows;
}

}  // namespace

int runCutList(TextSource& input, const RunOptions& options, Output& output,
               std::FILE* diagnostics) {
    CsvReader reader(input, options.inputName);
    return runCutList(reader, options, output, diagnostics);
}

int runCutList(RecordSource& records, const RunOptions& options, Output& output,
               std::FILE* diagnostics) {
    return runCutList(records, options, output,
                      [diagnostics](std::string text) { writeLine(diagnostics, std::move(text)); });
}

int runCutList(RecordSource& reader, const RunOptions& options, Output& output,
               const Messages& messages) {
    int status = kRunFailed;
    try {
        Record header;
        std::optional<ColumnMap> columns;
        std::string why;
        long long firstLine = 0;  // of the first record that is not blank
        // Rows above the header (a title, a date, a drawing number) are skipped.
        while (why.empty() && !columns && reader.next(header)) {
            why = header.error;
            if (why.empty() && !isBlank(header)) {
                firstLine = firstLine > 0 ? firstLine : header.line;
                columns = ColumnMap::fromHeader(header.cells, why);
            }
        }
        if (!columns) {
            if (why.empty()) {
                header.line = firstLine;
                why = firstLine == 0 ? "没有表头：清单是空的"
                                     : "找不到表头：没有一行写着 \"类别\"（category），"
                                       "也没有一行同时写着 \"规格\"（size）和 \"长度\" 或 \"数量\"";
            }
            messages(reader.where(header.line, -1).append(": ").append(why));
            return kRunFailed;
        }
        const std::unique_ptr<Report> report = makeReport(options.format, output);
        report->begin(header.cells, *columns);
        status = runRows(reader, *columns, options, *report, messages);
        if (status == kRunFailed) {
            output.discard();
            return status;
        }
    } catch (const std::runtime_error& error) {  // InputError, or no GB18030 converter
        output.flush();
        messages(error.what());
        return kRunFailed;
    }
    if (!output.flush()) {
        messages("写不进输出：磁盘满了，或输出已关闭");
        return kRunFailed;
    }
    return status;
}

int runListFile(std::FILE* in, const std::string& sheet, const RunOptions& options, Output& output,
                const Messages& messages) {
    try {
        // Enough of a file to tell a workbook, and an encrypted one.
        const bool searchable = in != stdin && std::fseek(in, 0, SEEK_CUR) == 0;
        std::string head(searchable ? 1 << 20 : 0, '\0');
        head.resize(std::fread(head.data(), 1, head.size(), in));
        if (in != stdin && isWorkbook(options.inputName, head)) {
            if (startsLikeOle(head)) {
                throw InputError(oleWorkbookMessage(options.inputName, head));
            }
            WorkbookReader workbook(in, options.inputName, sheet);
            return runCutList(workbook, options, output, messages);
        }
        if (!sheet.empty()) {
            throw InputError("--sheet 只用于 .xlsx 工作簿");
        }
        if (searchable) {
            std::rewind(in);
        }
        InputText text(in, options.inputName);
        CsvReader reader(text, options.inputName);
        return runCutList(reader, options, output, messages);
    } catch (const InputError& error) {
        messages(error.what());
        return kRunFailed;
    }
}

}  // namespace metalweight::bom
