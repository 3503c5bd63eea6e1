/*
 * Starts a program file as a separate process and observes it from outside: its main window, its
 * loaded modules and its end. The constructor launches it, window() polls for its visible main
 * window and caches it, and endsWithin and closesByItsCloseBox wait on the process handle. The
 * destructor ends whatever is still running, so a failing test leaves no process behind.
 */
#include "tests/win32/StartedProgram.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cwctype>

#include "ui/win32/FormWindow.h"
#include "ui/win32/Text.h"

namespace metalweight::win32 {

StartedProgram::StartedProgram(const std::wstring& programFile) {
    // Quoted, so a path with spaces stays one argument; CreateProcessW may write into the command
    // line, hence the string's own writable buffer.
    std::wstring commandLine = L"\"" + programFile + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process_)) {
        // Only the process handle is kept, for waiting and ending; the thread handle is not
        // needed.
        CloseHandle(process_.hThread);
    }
}

StartedProgram::~StartedProgram() {
    if (process_.hProcess != nullptr) {
        // Ends the process with exit code 1 if the test left it running.
        TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
}

HWND StartedProgram::window() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Stops once a window is found, if the process never started, or after a minute; a found
    // window is cached for later calls.
    while (window_ == nullptr && started() && std::chrono::steady_clock::now() < deadline) {
        HWND found = FindWindowW(FormWindow::kClassName, nullptr);
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        // Only a visible window of the calculator's class in this very process counts, not one of
        // another instance.
        if (found != nullptr && owner == process_.dwProcessId && IsWindowVisible(found)) {
            window_ = found;
        } else {
            Sleep(10);
        }
    }
    return window_;
}

std::string StartedProgram::loadedModules() const {
    HMODULE modules[512] = {};
    DWORD bytes = 0;
    K32EnumProcessModules(process_.hProcess, modules, sizeof(modules), &bytes);
    std::wstring files;
    // `bytes` reports what all modules need, which can exceed the array; capped, at most 512
    // entries are read.
    for (DWORD i = 0; i < std::min<DWORD>(bytes, sizeof(modules)) / sizeof(HMODULE); ++i) {
        wchar_t file[MAX_PATH] = {};
        K32GetModuleFileNameExW(process_.hProcess, modules[i], file, MAX_PATH);
        files += file + std::wstring(L"\n");
    }
    // Lower case, so a caller's pattern matches whatever case the paths are in.
    std::transform(files.begin(), files.end(), files.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return narrow(files);
}

bool StartedProgram::endsWithin(DWORD milliseconds) {
    return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}

bool StartedProgram::closesByItsCloseBox() {
    // WM_SYSCOMMAND with SC_CLOSE is what the close box sends.
    PostMessageW(window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    return endsWithin(60000);
}

}  // namespace metalweight::win32
