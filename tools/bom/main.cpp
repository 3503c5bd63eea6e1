// metalweight-bom: the weight of a whole cut list, with the window's own unit weights.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/bom/CellText.h"
#include "tools/bom/CutList.h"
#include "tools/bom/ReportFile.h"
#include "tools/bom/SystemText.h"
#include "ui/Version.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace metalweight::bom;

// Parses the options, settles the output format, opens the input and output, and runs the list
// through runListFile. Output for -o goes to a ReportFile that replaces the target only when the
// run is complete. Returns the run's status, or kRunFailed for bad options or files.
int run(const std::vector<std::string>& arguments) {
    CLI::App app{
        "金属材料单重计算：按下料清单算出每一行的单重、单件重量和总重量，"
        "以及按类别的合计和总重量。",
        "metalweight-bom"};
    std::string format;
    std::string outputName;
    std::string sheet;
    RunOptions options;
    const std::map<std::string, Format> formats = {{"table", Format::kTable},
                                                   {"csv", Format::kCsv},
                                                   {"json", Format::kJson},
                                                   {"xlsx", Format::kXlsx}};
    app.add_option("--format", format,
                   "输出格式：table（终端上的默认）、csv（其他时候的默认）、json 或 xlsx"
                   "（工作簿，-o 的文件名以 .xlsx 结尾时的默认）")
        ->check(CLI::IsMember({"table", "csv", "json", "xlsx"}));
    app.add_option("-o,--output", outputName, "写到这个文件（完成后才替换已有的文件）");
    app.add_flag("--keep-going", options.keepGoing,
                 "报告所有有错的行，照样算出其余的行；退出状态仍为 1");
    app.add_option("--sheet", sheet, "读工作簿里这个名字的工作表（默认是第一个显示的工作表）");
    std::string stock;
    std::string kerf;
    std::string trim;
    std::string keep;
    app.add_option("--stock", stock,
                   "加上下料方案：原料的长度（mm），几种用逗号隔开，例如 6000,9000,12000");
    app.add_option("--kerf", kerf, "下料方案：每锯一刀损耗的长度（mm，默认 0）");
    app.add_option("--trim", trim, "下料方案：每根原料两端各切去的长度（mm，默认 0）");
    app.add_option("--keep", keep, "下料方案：不短于这个长度（mm）的余料留用，不算废料");
    app.add_option("FILE", options.inputName,
                   "清单文件（.xlsx 工作簿、CSV 或制表符分隔）；- 或不写为标准输入");
    // Not "/o" for "-o" on Windows: a path such as /data/list.csv is a file there too.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", "metalweight-bom " +
                                          std::to_string(metalweight::kVersionMajor) + "." +
                                          std::to_string(metalweight::kVersionMinor) + "." +
                                          std::to_string(metalweight::kVersionRevision));
    try {
        // CLI11 takes the arguments after the program's own name, the last one first.
        const auto name = arguments.empty() ? arguments.rend() : arguments.rend() - 1;
        app.parse(std::vector<std::string>(arguments.rbegin(), name));
    } catch (const CLI::ParseError& error) {
        // --help, --version and a bad option, through the console's own text on Windows.
        std::ostringstream out;
        std::ostringstream err;
        const int status = app.exit(error, out, err);
        writeText(stdout, out.str());
        writeText(stderr, err.str());
        // app.exit gives 0 for --help and --version; every other parse error is mapped to
        // kRunFailed.
        return status == 0 ? 0 : kRunFailed;
    }

    // --kerf, --trim and --keep are only read through cuttingOptions, which explains any rejection
    // in `why`.
    if (!stock.empty()) {
        std::string why;
        options.cutting = cuttingOptions(stock, kerf, trim, keep, why);
        if (!options.cutting) {
            writeLine(stderr, why);
            return kRunFailed;
        }
    } else if (!kerf.empty() || !trim.empty() || !keep.empty()) {
        writeLine(stderr, "--kerf、--trim 和 --keep 要和 --stock 一起用");
        return kRunFailed;
    }

#ifdef _WIN32
    // Binary mode, so workbook bytes and line endings pass through stdin and stdout unaltered.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // toTerminal holds only without -o, and toWorkbook only with an -o name ending in .xlsx. An
    // explicit --format wins, then the .xlsx name, then the terminal: output piped with no options
    // becomes CSV.
    const bool toTerminal = outputName.empty() && isTerminal(stdout);
    const bool toWorkbook = endsWithIgnoringAsciiCase(outputName, ".xlsx");
    options.format = !format.empty() ? formats.at(format)
                     : toWorkbook    ? Format::kXlsx
                     : toTerminal    ? Format::kTable
                                     : Format::kCsv;
    // Reachable only through --format xlsx, since the .xlsx default needs an -o name.
    if (options.format == Format::kXlsx && toTerminal) {
        writeLine(stderr, "工作簿不写到终端上：请用 -o 文件名.xlsx");
        return kRunFailed;
    }

    std::FILE* in = stdin;
    if (options.inputName != "-") {
        in = openFile(options.inputName, "rb");
        if (in == nullptr) {
            writeLine(stderr, options.inputName + ": 打不开：" + std::strerror(errno));
            return kRunFailed;
        }
    }
    // The report for -o goes to a new file beside the named one, which takes its place
    // only once the report is complete.
    std::optional<ReportFile> replaced;
    std::FILE* out = stdout;
    if (!outputName.empty()) {
        // The new file is made in the target's folder so that replace() can later swap it in
        // place.
        const std::filesystem::path target = pathOf(outputName);
        replaced.emplace(target.parent_path(), target.filename());
        out = replaced->open();
        if (out == nullptr) {
            writeLine(stderr, outputName + ": 不能在它旁边建立文件：" + std::strerror(errno));
            return kRunFailed;
        }
    }
    // Output lives in its own scope so its destructor runs before the input is closed and the
    // report file is replaced.
    int status = kRunFailed;
    {
        Output output(out);
        status = runListFile(in, sheet, options, output,
                             [](std::string text) { writeLine(stderr, std::move(text)); });
    }
    if (in != stdin) {
        std::fclose(in);
    }
    // With --keep-going, a report with bad rows left out is complete, and written.
    const bool complete =
        status == kRunSucceeded || (status == kRunHadBadRows && options.keepGoing);
    // Without a complete report, the named file is left as it was and the run's status is
    // returned.
    if (replaced && complete && !replaced->replace(pathOf(outputName))) {
        writeLine(stderr, outputName + ": 不能替换：" + std::strerror(errno));
        return kRunFailed;
    }
    return status;
}
}  // namespace

// Any exception escaping run() becomes a one-line message and kRunFailed.
int main(int argc, char** argv) {
    try {
        return run(programArguments(argc, argv));
    } catch (const std::exception& error) {  // out of memory, or a file system error
        writeLine(stderr, std::string("metalweight-bom: ") + error.what());
        return kRunFailed;
    }
}
