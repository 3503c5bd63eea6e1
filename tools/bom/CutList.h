#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "tools/bom/CsvReader.h"
#include "tools/bom/CuttingPlan.h"
#include "tools/bom/Output.h"
#include "tools/bom/Report.h"

namespace metalweight::bom {

struct RunOptions {
    Format format = Format::kCsv;
    bool keepGoing = false;                 // report every bad row instead of stopping at the first
    std::string inputName = "-";            // the list's name in messages
    std::optional<CuttingOptions> cutting;  // a cutting plan is added to the report
};

// Exit statuses of a run.
inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunHadBadRows = 1;
inline constexpr int kRunFailed = 2;  // the list could not be read, or the report written

// Where a run's messages go, one for each problem: a line of UTF-8 without its end.
using Messages = std::function<void(std::string)>;

// Reads a cut list from `input` and writes its report to `output`, and a message for each
// problem to `diagnostics`. Rows are read a group at a time, then weighed and written one by one.
int runCutList(TextSource& input, const RunOptions& options, Output& output,
               std::FILE* diagnostics);
// The same for a list's records from any source: a CSV text or a worksheet.
int runCutList(RecordSource& records, const RunOptions& options, Output& output,
               std::FILE* diagnostics);
// The same, each message handed to `messages`.
int runCutList(RecordSource& records, const RunOptions& options, Output& output,
               const Messages& messages);

// Reads the list in `in`, a workbook or a CSV or tab-separated text, told apart by the
// file's name and first bytes, at the worksheet `sheet` (empty: the first visible one).
// Standard input is never searched, and is told by its name alone.
int runListFile(std::FILE* in, const std::string& sheet, const RunOptions& options, Output& output,
                const Messages& messages);

}  // namespace metalweight::bom
