// A stand-in for the program Windows opens workbooks with, registered for .xlsx in the
// installer test's prefix: it adds the file it was asked to open, in UTF-8, as a line of
// the record file its command names.
//   open_recorder.exe RECORD FILE
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "ui/win32/Text.h"

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        return 2;
    }
    std::FILE* record = _wfopen(arguments[1], L"ab");
    if (record == nullptr) {
        return 2;
    }
    const std::string line = metalweight::win32::narrow(arguments[2]) + "\n";
    std::fwrite(line.data(), 1, line.size(), record);
    std::fclose(record);
    LocalFree(arguments);
    return 0;
}
