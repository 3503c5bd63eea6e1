/*
 * Tells a story to the Win32 window through the RunningWindow it holds, for the check that
 * compares it with the in-memory window. perform turns each user action into the same real input
 * RunningWindow's own perform uses, settling after each one. count, focus, selectedResult and
 * ended answer from the running window's controls. Code actions skip input and call the layer
 * directly.
 */
#include "tests/win32/Win32StoryWindow.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

void putOnClipboard(HWND owner, const std::wstring& text) {
    OpenClipboard(owner);
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

}  // namespace

void Win32StoryWindow::perform(const UserAction& action) {
    using K = UserAction::Kind;
    RunningWindow& w = running_;
    const Control control = action.control;
    switch (action.kind) {
        case K::Nothing:
            break;
        case K::SelectCategory:
            w.clickCategory(action.position);
            break;
        case K::SelectChoice:
        case K::Pick:
            w.pickFromList(control, action.position);
            break;
        case K::Type:
            w.focus(keysOf(control));
            w.key(VK_END);  // the focus selects the field's text; typing goes at its end
            w.typeText(widen(action.text));
            break;
        case K::Erase:
            w.focus(keysOf(control));
            w.key(VK_END);
            w.key(VK_BACK);
            break;
        case K::Paste:
            putOnClipboard(w.program.window.window(), widen(action.text));
            w.focus(keysOf(control));
            // The whole text is selected so the paste replaces it.
            SendMessageW(keysOf(control), EM_SETSEL, 0, -1);
            w.key('V', {VK_CONTROL});
            break;
        case K::NextByKey:
        case K::Home:
        case K::End:
        case K::Enter:
            w.focus(keysOf(control));
            w.key(action.kind == K::NextByKey ? VK_DOWN
                  : action.kind == K::Home    ? VK_HOME
                  : action.kind == K::End     ? VK_END
                                              : VK_RETURN);
            break;
        case K::FocusResult:
            w.focus(w.hwnd(Control::lItem));
            // The focus goes to the list first so the click gives the result field the focus.
            w.click(w.hwnd(Control::Tretunval), {4, 4});
            break;
        case K::Tab:
            w.key(VK_TAB);
            break;
        case K::ShiftTab:
            w.key(VK_TAB, {VK_SHIFT});
            break;
        case K::EscapeInOpenList:
            w.focus(keysOf(control));
            w.key(VK_F4);
            EXPECT_TRUE(
                w.waitFor([&] { return IsWindowVisible(w.droppedList(control)) != FALSE; }));
            w.key(VK_ESCAPE);
            EXPECT_TRUE(
                w.waitFor([&] { return IsWindowVisible(w.droppedList(control)) == FALSE; }));
            break;
        case K::Escape:
            w.key(VK_ESCAPE);
            // Escape is expected to end the program.
            EXPECT_TRUE(w.waitFor([&] { return w.ended; }));
            break;
        case K::Press:
            w.click(w.hwnd(control), {10, 10});
            break;
        case K::About:
        case K::AltA: {
            // Started before the click so it is looking when the box appears; its destructor waits
            // for its thread when the block ends.
            MessageBoxWatcher watcher(w.program.window.window());
            if (action.kind == K::About) {
                w.click(w.hwnd(Control::Command2), {10, 10});
            } else {
                w.key('A', {VK_MENU});
            }
            EXPECT_TRUE(w.waitFor([&] { return watcher.seen(); }));
            break;
        }
        case K::CloseBox: {
            HWND window = w.program.window.window();
            w.key(VK_F4, {VK_MENU});
            EXPECT_TRUE(w.waitFor([&] { return IsWindow(window) == FALSE; }));
            // The program's loop is told to end; taken here, the next window's test
            // does not end at once.
            MSG quit{};
            EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            return;
        }
        case K::CodeSelect:
        case K::CodeText:
        case K::CodeCaption:
            // Code actions call the layer directly, without input.
            performCall(w.layer, action);
            break;
    }
    // Every case but CloseBox settles here, so the next reading sees the action's outcome.
    w.settle();
}

int Win32StoryWindow::count(Control control) {
    // List box message for the category list, combo box message for every other control.
    const UINT message = control == Control::lItem ? LB_GETCOUNT : CB_GETCOUNT;
    return static_cast<int>(SendMessageW(running_.hwnd(control), message, 0, 0));
}

Control Win32StoryWindow::focus() {
    HWND focused = running_.focused();
    for (const Control control : kAllControls) {
        // The first control whose window or key-taking window has the focus is returned.
        if (running_.hwnd(control) == focused || keysOf(control) == focused) {
            return control;
        }
    }
    return Control::Frame1;  // no control: the frame takes no focus
}

std::string Win32StoryWindow::selectedResult() {
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(running_.hwnd(Control::Tretunval), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    const std::wstring result = widen(running_.text(Control::Tretunval));
    // EM_GETSEL counts UTF-16 units, so the substring is taken before narrowing.
    return narrow(result.substr(from, to - from));
}

bool Win32StoryWindow::ended() {
    // Ended when the end was reported or the main window no longer exists.
    return running_.ended || IsWindow(running_.program.window.window()) == FALSE;
}

}  // namespace metalweight::win32
