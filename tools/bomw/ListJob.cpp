/*
 * Drives the cut-list weigher for the windowed program. runWindowed() takes the lists named after
 * the program name, or asks the Desktop for them, and weighs each in turn through weighList().
 * weighList() opens a list, places a new report file beside it or in Documents, and runs it as an
 * .xlsx report that gathers every bad row. Through the Desktop it then reports a failure or asks
 * about bad rows. Finally it names the report after the list and opens it.
 */
#include "tools/bomw/ListJob.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include "tools/bom/CutList.h"
#include "tools/bom/ReportFile.h"
#include "tools/bom/SystemText.h"

namespace metalweight::bomw {
namespace {

using bom::utf8Of;

// The first kShownBadRows messages, one a line, and how many more there are.
std::string listed(const std::vector<std::string>& messages) {
    std::string text;
    // With 25 messages, 20 lines are listed and the last line says 5 more.
    for (std::size_t i = 0; i < messages.size() && i < kShownBadRows; ++i) {
        text.append(messages[i]).append("\n");
    }
    if (messages.size() > kShownBadRows) {
        text.append("……还有 ")
            .append(std::to_string(messages.size() - kShownBadRows))
            .append(" 行\n");
    }
    return text;
}

// A new file for the report of the list named `stem`: in `folder`, else in Documents.
struct ReportPlace {
    std::optional<bom::ReportFile> file;
    std::FILE* stream = nullptr;
    bool inDocuments = false;
};
// Tries the list's folder first, and replaces `file` with one in Documents only when opening there
// fails, so inDocuments is set only in that case. stream stays null when Documents is unknown or
// cannot be opened either.
void placeReport(ReportPlace& place, const std::filesystem::path& folder, const std::string& stem,
                 Desktop& desktop) {
    const std::filesystem::path name = bom::pathOf(bom::reportName(stem, 1));
    place.file.emplace(folder, name);
    place.stream = place.file->open();
    if (place.stream == nullptr) {
        const std::filesystem::path documents = desktop.documents();
        if (!documents.empty()) {
            place.file.emplace(documents, name);
            place.stream = place.file->open();
            place.inDocuments = true;
        }
    }
}

}  // namespace

std::string badRowsQuestion(const std::string& listName, const std::vector<std::string>& messages) {
    return "清单 " + listName + " 有 " + std::to_string(messages.size()) + " 行有错：\n\n" +
           listed(messages) +
           "\n不计这些行，照样写出重量表吗？\n"
           "选“是”：重量表里没有这些行，合计页写明少算了几行；选“否”：什么也不写。";
}

int weighList(const std::filesystem::path& list, Desktop& desktop) {
    bom::RunOptions options;
    options.format = bom::Format::kXlsx;
    options.keepGoing = true;  // every bad row, for the user to see and decide
    options.inputName = utf8Of(list.filename());
    const std::string stem = utf8Of(list.stem());

    std::FILE* in = bom::openFile(utf8Of(list), "rb");
    if (in == nullptr) {
        desktop.tell("没有算出重量：" + utf8Of(list) + " 打不开：" + std::strerror(errno), true);
        return bom::kRunFailed;
    }
    // Made absolute so that a bare file name still yields its folder.
    const std::filesystem::path folder = std::filesystem::absolute(list).parent_path();
    ReportPlace place;
    placeReport(place, folder, stem, desktop);
    if (place.stream == nullptr) {
        std::fclose(in);
        desktop.tell("没有写出 " + options.inputName + " 的重量表：清单所在的文件夹 " +
                         utf8Of(folder) + " 和“文档”文件夹都写不进去",
                     true);
        return bom::kRunFailed;
    }
    std::vector<std::string> messages;
    int status = bom::kRunFailed;
    {
        bom::Output output(place.stream);
        status = bom::runListFile(in, "", options, output, [&messages](std::string text) {
            messages.push_back(std::move(text));
        });
    }
    std::fclose(in);
    // The messages shown are whatever runListFile reported before it failed; the unnamed report is
    // not kept.
    if (status == bom::kRunFailed) {
        desktop.tell(
            "没有算出 " + options.inputName + " 的重量，什么也没有写：\n\n" + listed(messages),
            true);
        return status;
    }
    // The user is asked only when there are bad rows, and a "no" keeps nothing.
    if (status == bom::kRunHadBadRows &&
        !desktop.ask(badRowsQuestion(options.inputName, messages))) {
        return status;  // the report's new file goes with `place`
    }
    // Only here does the report get a name based on the list's stem; a null result is told as a
    // naming failure in the folder where the file was placed.
    const std::optional<std::filesystem::path> report = place.file->keepUnderNewName(stem);
    if (!report) {
        desktop.tell("没有写出 " + options.inputName + " 的重量表：在 " +
                         utf8Of(place.inDocuments ? desktop.documents() : folder) +
                         " 里给它起不了名字",
                     true);
        return bom::kRunFailed;
    }
    // Tells the user the report was written somewhere other than beside the list.
    if (place.inDocuments) {
        desktop.tell("清单所在的文件夹 " + utf8Of(folder) +
                         " 写不进去，重量表写在了“文档”文件夹里：\n" + utf8Of(*report),
                     false);
    }
    // When no program opens the workbook, its path is shown instead.
    if (!desktop.open(*report)) {
        desktop.tell(
            "重量表写好了：\n" + utf8Of(*report) + "\n\n这台电脑上没有打开 .xlsx 工作簿的程序。",
            false);
    }
    return status;
}

// Starts at 1 to skip the program name. The result is the numerically largest status of all the
// lists weighed.
int runWindowed(const std::vector<std::string>& arguments, Desktop& desktop) {
    int worst = bom::kRunSucceeded;
    try {
        std::vector<std::filesystem::path> lists;
        for (std::size_t i = 1; i < arguments.size(); ++i) {
            lists.push_back(bom::pathOf(arguments[i]));
        }
        if (lists.empty()) {
            lists = desktop.chooseLists();
        }
        for (const std::filesystem::path& list : lists) {
            const int status = weighList(list, desktop);
            worst = status > worst ? status : worst;
        }
    } catch (const std::exception& error) {  // out of memory, or a file system error
        desktop.tell(std::string("出错了，没有写完：") + error.what(), true);
        return bom::kRunFailed;
    }
    return worst;
}

}  // namespace metalweight::bomw
