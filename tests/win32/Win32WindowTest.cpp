// What only the Win32 window shows: its frame and icon, its About box and where the focus
// goes after it, a start-up that Windows refuses, the focus given back on activation, and
// the names screen readers hear. What every window does is in the stories
// (Win32StoriesTest).
#include <gtest/gtest.h>

#include <oleacc.h>

#include "tests/win32/RunningWindow.h"
#include "ui/AboutText.h"
#include "ui/FormDescription.h"
#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

TEST(Win32Window, IsAFixedWindowWithTheProgramsIcon) {
    RunningWindow w;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(w.program.window.window(), GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // The program's icon, large and small, from its resources.
    HWND window = w.program.window.window();
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(Win32Window, AltAShowsTheAboutBoxAndMovesTheFocusToItsButton) {
    RunningWindow w;
    MessageBoxWatcher watcher(w.program.window.window());
    w.key('A', {VK_MENU});
    ASSERT_TRUE(w.waitFor([&] { return watcher.seen(); }));
    w.settle();
    const MessageBoxSeen& box = watcher.box();
    EXPECT_EQ(narrow(box.title), "金属材料单重计算");
    EXPECT_TRUE(box.informationIcon);
    EXPECT_TRUE(box.onlyOk);
    EXPECT_TRUE(box.ownerDisabled);  // modal: the window takes no input meanwhile
    // The text as the handlers make it, its lines parted by carriage returns alone, and
    // on screen one line each.
    EXPECT_EQ(narrow(box.text), aboutMessage(programVersion()));
    EXPECT_EQ(box.lines, 7);
    EXPECT_TRUE(IsWindowEnabled(w.program.window.window()));
    // Windows moves the focus to the button whose access key was pressed; Qt does not.
    EXPECT_TRUE(w.waitFor([&] { return w.focus() == Control::Command2; }))
        << controlName(w.focus());
}

// Refuses to make list boxes on this thread while it lives, as Windows may refuse a
// window when it runs short.
class ListBoxRefused {
  public:
    ListBoxRefused() { hook_ = SetWindowsHookExW(WH_CBT, &refuse, nullptr, GetCurrentThreadId()); }
    ~ListBoxRefused() { UnhookWindowsHookEx(hook_); }
    ListBoxRefused(const ListBoxRefused&) = delete;
    ListBoxRefused& operator=(const ListBoxRefused&) = delete;

  private:
    static LRESULT CALLBACK refuse(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const wchar_t* name = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->lpszClass;
            if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
                lstrcmpiW(name, L"LISTBOX") == 0) {
                return 1;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
};

TEST(Win32Window, AControlNotMadeEndsTheStartWithAChineseMessage) {
    MessageBoxWatcher watcher(nullptr);
    int status = 0;
    {
        const ListBoxRefused refused;
        status = runProgram();
    }
    EXPECT_EQ(status, 1);
    ASSERT_TRUE(watcher.seen());
    const std::string text = narrow(watcher.box().text);
    EXPECT_EQ(text.rfind("金属材料单重计算启动不了：建立不了窗口里的列表框 lItem", 0), 0U) << text;
    EXPECT_EQ(narrow(watcher.box().title), "金属材料单重计算");
    EXPECT_EQ(FindWindowW(FormWindow::kClassName, nullptr), nullptr);  // nothing left behind
}

TEST(Win32Window, FocusComesBackWhenTheWindowIsActiveAgain) {
    RunningWindow w;
    w.focus(w.editOf(Control::Comvalue2));
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(w.waitFor([&] { return GetForegroundWindow() == other; }));
    DestroyWindow(other);
    SetForegroundWindow(w.program.window.window());
    EXPECT_TRUE(w.waitFor([&] { return w.focus() == Control::Comvalue2; }))
        << controlName(w.focus());
}

// What a screen reader hears for a control: its accessible name.
std::string accessibleName(HWND control) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        return {};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (accessible->get_accName(self, &name) == S_OK && name != nullptr) {
        text = narrow(name);
        SysFreeString(name);
    }
    accessible->Release();
    return text;
}

TEST(Win32Window, EveryFieldIsNamedAfterItsCaptionAndRenamedWithIt) {
    RunningWindow w;
    const ScreenReaderNames& names = w.program.layer.screenReaderNames();
    const auto nameOf = [&](HWND control) { return narrow(names.nameGiven(control)); };
    EXPECT_EQ(nameOf(w.hwnd(Control::lItem)), "计算类别:");
    EXPECT_EQ(nameOf(w.hwnd(Control::Comchoice)), "管道材质:");
    EXPECT_EQ(nameOf(w.hwnd(Control::comvalue1)), "外径(mm):");
    EXPECT_EQ(nameOf(w.editOf(Control::comvalue1)), "外径(mm):");
    EXPECT_EQ(nameOf(w.hwnd(Control::Comvalue2)), "壁厚(mm):");
    EXPECT_EQ(nameOf(w.hwnd(Control::Tretunval)), "计算单重(kg/m):");
    w.pickFromList(Control::Comchoice, 4);  // lead: the outer diameter becomes the inner
    ASSERT_TRUE(w.waitFor([&] { return w.text(Control::lName1) == "内径(mm):"; }));
    EXPECT_EQ(nameOf(w.hwnd(Control::comvalue1)), "内径(mm):");
    EXPECT_EQ(nameOf(w.editOf(Control::comvalue1)), "内径(mm):");

    // Where the system took the names (Windows; Wine has no annotation service), a
    // screen reader hears them.
    ScreenReaderNames probe;
    if (!probe.name(w.hwnd(Control::Tretunval), L"计算单重(kg/m):")) {
        GTEST_SKIP() << "this system keeps no names for screen readers";
    }
    EXPECT_EQ(accessibleName(w.hwnd(Control::Tretunval)), "计算单重(kg/m):");
    EXPECT_EQ(accessibleName(w.editOf(Control::comvalue1)), "内径(mm):");
}

}  // namespace
}  // namespace metalweight::win32
