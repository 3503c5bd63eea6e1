// metalweight.exe itself, started as a user starts it: its window appears with the
// common controls of version 6, and 关闭 or the close box ends the process.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>

#include "tests/win32/StartedProgram.h"
#include "tests/win32/TestFiles.h"
#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

TEST(ProgramFile, ShowsTheWindowAndCommand1EndsIt) {
    StartedProgram program(widen(kProgramFile));
    ASSERT_TRUE(program.started()) << kProgramFile;
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_EQ(narrow(title), "金属材料单重计算");
    // The common controls of version 6, which Windows keeps in its side-by-side store.
    const std::string modules = program.loadedModules();
    EXPECT_TRUE(std::regex_search(
        modules, std::regex(R"(microsoft\.windows\.common-controls_.*_6\.0\..*\\comctl32\.dll)")))
        << modules;
    HWND close = FindWindowExW(window, nullptr, L"Button", L"关闭");
    ASSERT_NE(close, nullptr);
    PostMessageW(close, BM_CLICK, 0, 0);
    EXPECT_TRUE(program.endsWithin(60000));
}

TEST(ProgramFile, TheCloseBoxEndsIt) {
    StartedProgram program(widen(kProgramFile));
    ASSERT_TRUE(program.started());
    HWND window = program.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(program.closesByItsCloseBox());
}

}  // namespace
}  // namespace metalweight::win32
