// The windowed cut-list program's job, on real files, over a desktop that records what
// the user would be shown and answers as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/bom/CutList.h"
#include "tools/bom/ReportFile.h"
#include "tools/bom/SystemText.h"
#include "tools/bomw/ListJob.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace metalweight::bomw {
namespace {

namespace fs = std::filesystem;
using bom::pathOf;
using bom::utf8Of;

// One message given to the user through tell, with whether it reports a problem.
struct Told {
    std::string text;
    bool problem = false;
};

// Records every call the job makes and answers each one from the fields a test sets beforehand.
class RecordingDesktop final : public Desktop {
  public:
    std::vector<fs::path> picked;  // what the file dialog gives
    bool answer = false;           // to every question
    bool opens = true;             // whether a program opens workbooks
    fs::path documentsFolder;
    std::vector<Told> told;
    std::vector<std::string> asked;
    std::vector<fs::path> opened;
    // Counts the calls to chooseLists, so a test can tell whether the file dialog was shown at
    // all.
    int dialogs = 0;

    std::vector<fs::path> chooseLists() override {
        ++dialogs;
        return picked;
    }
    void tell(const std::string& text, bool problem) override { told.push_back({text, problem}); }
    bool ask(const std::string& text) override {
        asked.push_back(text);
        return answer;
    }
    bool open(const fs::path& path) override {
        opened.push_back(path);
        return opens;
    }
    fs::path documents() override { return documentsFolder; }
};

// Reads the file as raw bytes so a workbook can be compared byte for byte.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Sorted, so comparisons do not depend on the order the directory lists its entries.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(utf8Of(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The workbook the console program writes for the same list with --keep-going.
std::string consoleWorkbook(const fs::path& list) {
    std::FILE* in = bom::openFile(utf8Of(list), "rb");
    const fs::path out = fs::temp_directory_path() / "bomw-console.xlsx";
    std::FILE* file = bom::openFile(utf8Of(out), "wb");
    bom::RunOptions options;
    options.format = bom::Format::kXlsx;
    options.keepGoing = true;
    // The file name alone, as the windowed job names the list in its messages, so both workbooks
    // carry the same text.
    options.inputName = utf8Of(list.filename());
    {
        bom::Output output(file);
        bom::runListFile(in, "", options, output, [](const std::string&) {});
    }
    std::fclose(in);
    std::fclose(file);
    std::string bytes = contentsOf(out);
    fs::remove(out);
    return bytes;
}

// A header and two good rows; weighing it needs no question and no message.
const std::string kGoodList =
    "序号,名称,规格,材质,长度(mm),数量\n"
    "1,主梁,I20a,Q235B,6000,10\n"
    "2,立管,Ø57×3.5,20#,4500,3\n";

class ListJob : public testing::Test {
  protected:
    // A folder per test, named after it, so tests never see each other's files; anything a
    // previous run left is removed first. documents() answers with the 文档 folder.
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("bomw-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / pathOf("清单"));
        fs::create_directories(folder_ / pathOf("文档"));
        desktop_.documentsFolder = folder_ / pathOf("文档");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Writes the list under 清单 and returns its path, so the report's folder holds only what the
    // job adds.
    fs::path list(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / pathOf("清单") / pathOf(name);
        write(file, text);
        return file;
    }

    fs::path folder_;
    RecordingDesktop desktop_;
};

// The report is the only file added, its bytes equal the console's, it is opened once and the user
// is neither told nor asked anything.
TEST_F(ListJob, ReportGoesBesideTheListAsTheConsoleWritesItAndIsOpened) {
    const fs::path file = list("下料清单.csv", kGoodList);
    EXPECT_EQ(weighList(file, desktop_), bom::kRunSucceeded);
    const fs::path report = file.parent_path() / pathOf("下料清单-重量.xlsx");
    EXPECT_EQ(namesIn(file.parent_path()),
              (std::vector<std::string>{"下料清单-重量.xlsx", "下料清单.csv"}));
    EXPECT_EQ(contentsOf(report), consoleWorkbook(file));
    ASSERT_EQ(desktop_.opened.size(), 1U);
    EXPECT_EQ(desktop_.opened[0], report);
    EXPECT_TRUE(desktop_.told.empty());
    EXPECT_TRUE(desktop_.asked.empty());
}

// Taken names are skipped rather than overwritten: with the plain name and "(2)" present, the two
// runs write "(3)" and then "(4)", and the second opening is of "(4)".
TEST_F(ListJob, AReportAlreadyThereIsNeverReplaced) {
    const fs::path file = list("清单.csv", kGoodList);
    const fs::path folder = file.parent_path();
    write(folder / pathOf("清单-重量.xlsx"), "a report of the user's");
    write(folder / pathOf("清单-重量 (2).xlsx"), "another");
    weighList(file, desktop_);
    weighList(file, desktop_);
    EXPECT_EQ(contentsOf(folder / pathOf("清单-重量.xlsx")), "a report of the user's");
    EXPECT_EQ(contentsOf(folder / pathOf("清单-重量 (2).xlsx")), "another");
    EXPECT_EQ(contentsOf(folder / pathOf("清单-重量 (3).xlsx")), consoleWorkbook(file));
    EXPECT_EQ(contentsOf(folder / pathOf("清单-重量 (4).xlsx")), consoleWorkbook(file));
    ASSERT_EQ(desktop_.opened.size(), 2U);
    EXPECT_EQ(desktop_.opened[1], folder / pathOf("清单-重量 (4).xlsx"));
}

// When open fails, the job reports the report's full path instead, as a plain message rather than
// a problem.
TEST_F(ListJob, WithoutAProgramForWorkbooksTheUserIsToldWhereTheReportIs) {
    desktop_.opens = false;
    const fs::path file = list("清单.csv", kGoodList);
    weighList(file, desktop_);
    ASSERT_EQ(desktop_.told.size(), 1U);
    EXPECT_FALSE(desktop_.told[0].problem);
    EXPECT_NE(desktop_.told[0].text.find(utf8Of(file.parent_path() / pathOf("清单-重量.xlsx"))),
              std::string::npos)
        << desktop_.told[0].text;
    EXPECT_NE(desktop_.told[0].text.find("没有打开 .xlsx 工作簿的程序"), std::string::npos);
}

// 25 rows whose length is not a number, between two good ones.
std::string listWithBadRows() {
    std::string text = kGoodList;
    for (int row = 0; row < 25; ++row) {
        text += std::to_string(row + 3) + ",横撑,∠50×5,Q235B,六米,2\n";
    }
    return text + "28,底板,-10,Q345B,1500,2\n";
}

TEST_F(ListJob, BadRowsAreShownTwentyAndTheRestCountedAndNoWritesNothing) {
    const fs::path file = list("坏行.csv", listWithBadRows());
    desktop_.answer = false;
    EXPECT_EQ(weighList(file, desktop_), bom::kRunHadBadRows);
    ASSERT_EQ(desktop_.asked.size(), 1U);
    const std::string& question = desktop_.asked[0];
    EXPECT_NE(question.find("清单 坏行.csv 有 25 行有错"), std::string::npos) << question;
    // Each row as the console program reports it: the list, the line, the column, the text.
    EXPECT_NE(question.find("坏行.csv:4: 列 \"长度(mm)\": \"六米\" "), std::string::npos)
        << question;
    EXPECT_NE(question.find("坏行.csv:23:"), std::string::npos);
    EXPECT_EQ(question.find("坏行.csv:24:"), std::string::npos);
    EXPECT_NE(question.find("……还有 5 行"), std::string::npos);
    EXPECT_EQ(namesIn(file.parent_path()), (std::vector<std::string>{"坏行.csv"}));
    EXPECT_TRUE(desktop_.opened.empty());
    EXPECT_TRUE(desktop_.told.empty());
}

// Agreeing writes what the console writes with --keep-going: the bad rows are left out and the
// good ones weighed.
TEST_F(ListJob, BadRowsLeftOutWhenTheUserSaysYes) {
    const fs::path file = list("坏行.csv", listWithBadRows());
    desktop_.answer = true;
    EXPECT_EQ(weighList(file, desktop_), bom::kRunHadBadRows);
    const fs::path report = file.parent_path() / pathOf("坏行-重量.xlsx");
    EXPECT_EQ(contentsOf(report), consoleWorkbook(file));
    ASSERT_EQ(desktop_.opened.size(), 1U);
}

// Exactly kShownBadRows rows all fit, so there is no "还有" remainder, yet the total of 20 is still
// stated.
TEST_F(ListJob, AFewBadRowsAreAllShownWithoutACount) {
    const std::vector<std::string> rows(kShownBadRows, "清单.csv:2: 列 \"数量\": \"x\" 不是数");
    const std::string question = badRowsQuestion("清单.csv", rows);
    EXPECT_EQ(question.find("还有"), std::string::npos);
    EXPECT_NE(question.find("有 20 行有错"), std::string::npos);
}

// Each list fails before anything is written. The user is told once, as a problem, with a case's
// reason and "什么也没有写". Once the list is removed its folder must be empty, which shows that no
// report or partial file was left behind.
TEST_F(ListJob, AnUnreadableListIsToldAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    for (const Case& unreadable :
         {Case{"空的.csv", "", "清单是空的"},
          Case{"旧的.xls",
               std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
               ".xlsx"},
          Case{"坏的.xlsx", "PK\x03\x04 not an archive", "坏的.xlsx"},
          Case{"毫米.csv", "类别,规格,长度,数量\n工字钢,I20a,6000,10\n", "长度(mm)"}}) {
        SCOPED_TRACE(unreadable.name);
        // told is cleared per case so each case sees only its own message.
        desktop_.told.clear();
        const fs::path file = list(unreadable.name, unreadable.text);
        EXPECT_EQ(weighList(file, desktop_), bom::kRunFailed);
        ASSERT_EQ(desktop_.told.size(), 1U);
        EXPECT_TRUE(desktop_.told[0].problem);
        EXPECT_NE(desktop_.told[0].text.find(unreadable.reason), std::string::npos)
            << desktop_.told[0].text;
        EXPECT_NE(desktop_.told[0].text.find("什么也没有写"), std::string::npos);
        EXPECT_TRUE(desktop_.opened.empty());
        fs::remove(file);
        EXPECT_TRUE(namesIn(file.parent_path()).empty()) << namesIn(file.parent_path())[0];
    }
    // A list that does not exist fails with "打不开".
    EXPECT_EQ(weighList(folder_ / pathOf("没有这个.csv"), desktop_), bom::kRunFailed);
    EXPECT_NE(desktop_.told.back().text.find("打不开"), std::string::npos);
}

#ifndef _WIN32
// A list read through a folder nobody can write in, not even the superuser: the process's
// own open files under /proc.
TEST_F(ListJob, AFolderThatCannotBeWrittenSendsTheReportToDocuments) {
    // The report takes its name from the path's last part, which here is the descriptor number:
    // descriptor 5 gives "5-重量.xlsx" in the documents folder.
    const fs::path file = list("清单.csv", kGoodList);
    const int descriptor = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    const fs::path unwritable = "/proc/self/fd/" + std::to_string(descriptor);
    EXPECT_EQ(weighList(unwritable, desktop_), bom::kRunSucceeded);
    const std::string name = std::to_string(descriptor) + "-重量.xlsx";
    const fs::path report = desktop_.documentsFolder / pathOf(name);
    EXPECT_EQ(namesIn(desktop_.documentsFolder), std::vector<std::string>{name});
    EXPECT_EQ(contentsOf(report), consoleWorkbook(unwritable));
    ASSERT_EQ(desktop_.told.size(), 1U);
    EXPECT_FALSE(desktop_.told[0].problem);
    EXPECT_NE(desktop_.told[0].text.find("写在了“文档”文件夹里"), std::string::npos);
    EXPECT_NE(desktop_.told[0].text.find(utf8Of(report)), std::string::npos);
    ASSERT_EQ(desktop_.opened.size(), 1U);
    EXPECT_EQ(desktop_.opened[0], report);

    // Nor Documents: nothing written, and the user is told so.
    desktop_.told.clear();
    // With the documents folder unwritable too, the job fails and says that neither place could be
    // written.
    desktop_.documentsFolder = "/proc/self";
    EXPECT_EQ(weighList(unwritable, desktop_), bom::kRunFailed);
    ASSERT_EQ(desktop_.told.size(), 1U);
    EXPECT_TRUE(desktop_.told[0].problem);
    EXPECT_NE(desktop_.told[0].text.find("都写不进去"), std::string::npos);
    ::close(descriptor);
}
#endif

// Lists named on the command line skip the dialog. The good one is written and opened; the bad one
// is asked about and refused, making the whole run kRunHadBadRows.
TEST_F(ListJob, ListsNamedAreEachWeighedAndNoneNamedAreAskedForInTheDialog) {
    const fs::path good = list("好.csv", kGoodList);
    const fs::path bad = list("坏.csv", listWithBadRows());
    EXPECT_EQ(runWindowed({"metalweight-bomw", utf8Of(good), utf8Of(bad)}, desktop_),
              bom::kRunHadBadRows);
    EXPECT_EQ(desktop_.dialogs, 0);
    EXPECT_EQ(desktop_.opened.size(), 1U);
    EXPECT_EQ(desktop_.asked.size(), 1U);

    // The good list's first report already exists, so the dialog's pick writes "(2)".
    desktop_.picked = {good};
    EXPECT_EQ(runWindowed({"metalweight-bomw"}, desktop_), bom::kRunSucceeded);
    EXPECT_EQ(desktop_.dialogs, 1);
    EXPECT_TRUE(fs::exists(good.parent_path() / pathOf("好-重量 (2).xlsx")));

    // An empty pick ends the run as a success and opens nothing more.
    desktop_.picked.clear();  // the dialog cancelled
    EXPECT_EQ(runWindowed({"metalweight-bomw"}, desktop_), bom::kRunSucceeded);
    EXPECT_EQ(desktop_.opened.size(), 2U);
}

}  // namespace
}  // namespace metalweight::bomw
