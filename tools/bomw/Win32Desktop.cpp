#include "tools/bomw/Win32Desktop.h"

#include <windows.h>
// After windows.h, which they need.
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <string>

#include "ui/win32/Text.h"

namespace metalweight::bomw {
namespace {

// The title of every box, the name of the program's Start-menu entry.
constexpr wchar_t kTitle[] = L"下料清单重量";

int showBox(const std::string& text, UINT kind) {
    return MessageBoxW(nullptr, win32::widen(text).c_str(), kTitle,
                       kind | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace

Win32Desktop::Win32Desktop() {
    // The shell's calls (the file dialog, opening a file) want a single-threaded apartment.
    comStarted_ =
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
}

Win32Desktop::~Win32Desktop() {
    if (comStarted_) {
        CoUninitialize();
    }
}

std::vector<std::filesystem::path> Win32Desktop::chooseLists() {
    // Several files come back as the folder, then each name, each ended by a 0.
    std::wstring names(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter =
        L"下料清单（*.xlsx; *.xlsm; *.csv; *.txt）\0*.xlsx;*.xlsm;*.csv;*.txt\0所有文件\0*.*\0";
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = static_cast<DWORD>(names.size());
    dialog.lpstrTitle = L"选择下料清单";
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                   OFN_HIDEREADONLY;
    std::vector<std::filesystem::path> lists;
    if (!GetOpenFileNameW(&dialog)) {
        return lists;
    }
    const std::filesystem::path first(names.c_str());
    for (const wchar_t* name = names.c_str() + first.native().size() + 1; *name != L'\0';
         name += std::wcslen(name) + 1) {
        lists.push_back(first / name);
    }
    if (lists.empty()) {
        lists.push_back(first);
    }
    return lists;
}

void Win32Desktop::tell(const std::string& text, bool problem) {
    const UINT icon = problem ? MB_ICONERROR : MB_ICONINFORMATION;
    showBox(text, MB_OK | icon);
}

bool Win32Desktop::ask(const std::string& text) {
    return showBox(text, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool Win32Desktop::open(const std::filesystem::path& path) {
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    // No box of the shell's own when no program opens workbooks: the caller says so.
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    request.lpFile = path.c_str();
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request) != FALSE;
}

std::filesystem::path Win32Desktop::documents() {
    PWSTR folder = nullptr;
    std::filesystem::path documents;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &folder))) {
        documents = folder;
    }
    CoTaskMemFree(folder);
    return documents;
}

}  // namespace metalweight::bomw
