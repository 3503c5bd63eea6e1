// The right-click verb on cut lists, as Explorer runs it: its command read back from the
// registry and run on lists with Chinese names, its message boxes read and answered as a
// user answers them, and the report it opens handed to the program the prefix has for
// workbooks (open_recorder.exe). check-installer.sh runs ListVerb.* after a per-user
// install, with
//   METALWEIGHT_LISTS            the folder of the lists it put there
//   METALWEIGHT_OPENED_RECORD    the file open_recorder.exe adds each opened file to
//   METALWEIGHT_UNWRITABLE_LIST  a list whose folder no one can write in
#include <windows.h>
// After windows.h, which they need.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

std::wstring environment(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return {value, length < MAX_PATH ? length : 0};
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring lists() {
    return environment(L"METALWEIGHT_LISTS");
}

// The verb's command for a kind of list, as a per-user install wrote it.
std::wstring verbCommand(const std::wstring& extension) {
    const std::wstring key = L"Software\\Classes\\SystemFileAssociations\\" + extension +
                             L"\\shell\\metalweight.weigh\\command";
    wchar_t command[1024] = {};
    DWORD size = sizeof command;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, command,
                     &size) != ERROR_SUCCESS) {
        return {};
    }
    return command;
}

// The windowed program the verb runs.
std::wstring listProgram() {
    const std::wstring command = verbCommand(L".csv");
    return command.size() > 1 ? command.substr(1, command.find(L'"', 1) - 1) : L"";
}

// What one run of the verb did: its exit status and the text of each message box shown.
struct VerbRun {
    bool ended = false;
    DWORD status = 0;
    std::vector<std::string> boxes;
};

struct BoxSearch {
    DWORD process;
    HWND box;
};
BOOL CALLBACK findBox(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<BoxSearch*>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (owner == wanted->process && IsWindowVisible(window) &&
        std::wstring(className) == L"#32770") {
        wanted->box = window;
        return FALSE;
    }
    return TRUE;
}

std::string textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

// Waits up to a minute for a window of class "#32770" (a dialog or a message box) that
// `process` shows.
HWND boxOf(DWORD process) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        BoxSearch search{process, nullptr};
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        if (search.box != nullptr) {
            return search.box;
        }
        Sleep(100);
    }
    return nullptr;
}

// Runs the verb's command for lists ending in `extension` on `list` as Explorer does, and
// answers each message box with the button `answer` (IDYES, IDNO), or with its only button.
VerbRun runVerb(const std::wstring& list, int answer, const std::wstring& extension = L".csv") {
    VerbRun run;
    std::wstring command = verbCommand(extension);
    const std::size_t argument = command.find(L"%1");
    if (argument == std::wstring::npos) {
        ADD_FAILURE() << "no verb command for " << narrow(extension);
        return run;
    }
    command.replace(argument, 2, list);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "the verb's command did not start: " << narrow(command);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
            run.ended = true;
            break;
        }
        BoxSearch search{process.dwProcessId, nullptr};
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        if (search.box == nullptr) {
            continue;
        }
        run.boxes.push_back(textOf(GetDlgItem(search.box, 0xFFFF)));
        HWND button = GetDlgItem(search.box, answer);
        PostMessageW(button != nullptr ? button : GetDlgItem(search.box, IDOK), BM_CLICK, 0, 0);
        while (IsWindow(search.box) && std::chrono::steady_clock::now() < deadline) {
            Sleep(50);
        }
    }
    if (!run.ended) {
        TerminateProcess(process.hProcess, 99);
    }
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// True once open_recorder.exe has been asked to open `file`, waiting up to a minute: the
// shell starts it on its own.
bool opened(const std::wstring& file) {
    const std::string line = narrow(file) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(environment(L"METALWEIGHT_OPENED_RECORD").c_str(), std::ios::binary);
        const std::string record{std::istreambuf_iterator<char>(in), {}};
        if (record.find(line) != std::string::npos) {
            return true;
        }
        Sleep(100);
    }
    return false;
}

std::string joined(const std::vector<std::string>& boxes) {
    std::string text;
    for (const std::string& box : boxes) {
        text.append("[").append(box).append("] ");
    }
    return text;
}

TEST(ListVerb, WeighsAWorkbookAndACsvListBesideThemAndOpensTheReports) {
    for (const std::wstring stem : {L"图纸清单", L"下料清单"}) {
        const std::wstring list =
            lists() + L"\\" + stem + (stem == L"图纸清单" ? L".xlsx" : L".csv");
        SCOPED_TRACE(narrow(list));
        const VerbRun run = runVerb(list, IDOK, list.substr(list.rfind(L'.')));
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.status, 0U);
        EXPECT_TRUE(run.boxes.empty()) << joined(run.boxes);
        const std::wstring report = lists() + L"\\" + stem + L"-重量.xlsx";
        EXPECT_TRUE(exists(report));
        EXPECT_TRUE(opened(report));
    }
    // Again: a second report beside the first, which stays.
    const VerbRun again = runVerb(lists() + L"\\图纸清单.xlsx", IDOK, L".xlsx");
    EXPECT_EQ(again.status, 0U);
    EXPECT_TRUE(exists(lists() + L"\\图纸清单-重量.xlsx"));
    EXPECT_TRUE(opened(lists() + L"\\图纸清单-重量 (2).xlsx"));
}

TEST(ListVerb, BadRowsAreListedAndNoWritesNothing) {
    const VerbRun run = runVerb(lists() + L"\\坏行.csv", IDNO);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1U);
    ASSERT_EQ(run.boxes.size(), 1U) << joined(run.boxes);
    EXPECT_NE(run.boxes[0].find("清单 坏行.csv 有 "), std::string::npos) << run.boxes[0];
    EXPECT_NE(run.boxes[0].find("坏行.csv:3: 列 \"数量\": \"1,200\" "), std::string::npos)
        << run.boxes[0];
    EXPECT_FALSE(exists(lists() + L"\\坏行-重量.xlsx"));
}

TEST(ListVerb, BadRowsAreLeftOutWhenTheUserSaysYes) {
    const VerbRun run = runVerb(lists() + L"\\坏行.csv", IDYES);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1U);
    EXPECT_EQ(run.boxes.size(), 1U) << joined(run.boxes);
    EXPECT_TRUE(opened(lists() + L"\\坏行-重量.xlsx"));
}

TEST(ListVerb, AnUnreadableListShowsItsReasonAndWritesNothing) {
    const VerbRun run = runVerb(lists() + L"\\乱码.csv", IDOK);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 2U);
    ASSERT_EQ(run.boxes.size(), 1U) << joined(run.boxes);
    EXPECT_NE(run.boxes[0].find("什么也没有写"), std::string::npos) << run.boxes[0];
    EXPECT_NE(run.boxes[0].find("乱码.csv:3: 不是有效的 UTF-8"), std::string::npos) << run.boxes[0];
    EXPECT_FALSE(exists(lists() + L"\\乱码-重量.xlsx"));
}

TEST(ListVerb, AFolderThatCannotBeWrittenSendsTheReportToDocuments) {
    const std::wstring list = environment(L"METALWEIGHT_UNWRITABLE_LIST");
    ASSERT_FALSE(list.empty());
    PWSTR documents = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents)));
    const std::wstring name = list.substr(list.rfind(L'\\') + 1);
    const std::wstring report =
        std::wstring(documents) + L"\\" + name.substr(0, name.rfind(L'.')) + L"-重量.xlsx";
    CoTaskMemFree(documents);
    const VerbRun run = runVerb(list, IDOK);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0U);
    ASSERT_EQ(run.boxes.size(), 1U) << joined(run.boxes);
    EXPECT_NE(run.boxes[0].find("写在了“文档”文件夹里"), std::string::npos) << run.boxes[0];
    EXPECT_NE(run.boxes[0].find(narrow(report)), std::string::npos) << run.boxes[0];
    EXPECT_TRUE(opened(report));
}

TEST(ListVerb, StartedWithNoListItAsksForListsInAFileDialog) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + listProgram() + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << narrow(command);
    HWND dialog = boxOf(process.dwProcessId);
    ASSERT_NE(dialog, nullptr) << "no file dialog";
    EXPECT_EQ(textOf(dialog), "选择下料清单");
    // The file name box of the dialog: an edit field, or the edit field of a combo box.
    const std::wstring list = lists() + L"\\对话框清单.csv";
    HWND name = GetDlgItem(dialog, 0x47c);                      // cmb13
    name = name != nullptr ? name : GetDlgItem(dialog, 0x480);  // edt1
    ASSERT_NE(name, nullptr);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(list.c_str()));
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 0U);
    EXPECT_TRUE(opened(lists() + L"\\对话框清单-重量.xlsx"));
}

}  // namespace
}  // namespace metalweight::win32
