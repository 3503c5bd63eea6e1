/*
 * Drives the real Win32 calculator window in this process with synthesized input and reads it
 * back. The constructor starts the Program with a handler trace and an end callback, then waits
 * until the window is in the foreground. Each input method then calls settle, which handles the
 * window's messages until the queue stays empty, so every later check sees the input's outcome.
 * perform turns each story action into these inputs, and count, focus and selectedResult answer
 * through window messages. MessageBoxWatcher reads the About box from a second thread while the
 * window's thread waits in the box.
 */
#include "tests/win32/RunningWindow.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

using Clock = std::chrono::steady_clock;

// Sends the whole batch in one call, so the events enter the input stream together; the return
// value is not checked.
void send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// One virtual-key press or release; scan code, time and extra info stay zero.
INPUT keyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Whether two icons show the same picture, pixel for pixel.
bool sameImage(HICON a, HICON b) {
    // Reads the colour bitmap's raw rows. GetIconInfo hands out bitmaps the caller must delete,
    // which the lambda does. An icon without a colour bitmap leaves `bitmap` zeroed and gives an
    // empty vector.
    const auto pixels = [](HICON icon) {
        ICONINFO info{};
        GetIconInfo(icon, &info);
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        std::vector<char> bits(static_cast<std::size_t>(bitmap.bmWidthBytes) *
                               static_cast<std::size_t>(bitmap.bmHeight));
        GetBitmapBits(info.hbmColor, static_cast<LONG>(bits.size()), bits.data());
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return bits;
    };
    // The same handle is the same picture without reading pixels; otherwise byte rows of equal
    // size and content count as equal.
    return a == b || pixels(a) == pixels(b);
}

// Replaces the clipboard's contents with `text` as Unicode text, terminator included: for "12"
// that is (2 + 1) * 2 = 6 bytes. Once SetClipboardData succeeds the clipboard owns the memory, so
// it is not freed here.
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

// The end callback and the handler trace are set before start, so handlers that run while the
// window opens are already recorded. The wait for the foreground lets the first SendInput reach
// this window; its result is not checked.
RunningWindow::RunningWindow() : program([this] { ended_ = true; }) {
    program.form.setHandlerTrace(
        [this](std::string_view handler) { trace_.emplace_back(handler); });
    program.start();
    waitFor([this] { return GetForegroundWindow() == program.window.window(); });
    settle();
}

// Checks `done` before each wait, so a condition that already holds returns true without handling
// any message. Each round waits up to 10 ms for input to arrive, then handles what is pending; the
// deadline is checked only after a failed check.
bool RunningWindow::waitFor(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kPatience;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        program.window.handlePendingMessages();
    }
    return true;
}

void RunningWindow::settle() {
    // Input sent with SendInput is in the thread's queue when SendInput returns, and the
    // user events the layer posts follow it there: handle messages until the queue has
    // stayed empty across a short pause. It ends on the queue, not on a clock, so a busy
    // machine only makes it take longer.
    const auto deadline = Clock::now() + kPatience;
    // Counts consecutive rounds that found the queue empty; two in a row, 20 ms apart, end the
    // wait, and any waiting message resets the count.
    int quiet = 0;
    while (quiet < 2 && Clock::now() < deadline) {
        if (!program.window.handlePendingMessages()) {
            return;  // the program's loop has ended, its quit message left in the queue
        }
        // The high word of GetQueueStatus lists the kinds of message now in the queue; zero means
        // none is waiting.
        if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) {
            ++quiet;
            Sleep(20);
        } else {
            quiet = 0;
        }
    }
}

// Presses the modifiers in order, the key down and up, then releases the modifiers in reverse: for
// Shift+Tab that is Shift down, Tab down, Tab up, Shift up.
void RunningWindow::key(WORD virtualKey, std::vector<WORD> modifiers) {
    std::vector<INPUT> inputs;
    for (const WORD modifier : modifiers) {
        inputs.push_back(keyInput(modifier, false));
    }
    inputs.push_back(keyInput(virtualKey, false));
    inputs.push_back(keyInput(virtualKey, true));
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        inputs.push_back(keyInput(*it, true));
    }
    send(inputs);
    settle();
}

void RunningWindow::typeText(const std::wstring& text) {
    // What the editor with the focus will hold: the typed text in place of its selection.
    HWND editor = GetFocus();
    std::wstring expected = windowText(editor);
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // With the caret at the end of "12" the selection is 2..2, and typing "5" makes `expected`
    // "125"; with all of "12" selected (0..2) it would be "5".
    expected.replace(from, to - from, text);
    for (const wchar_t c : text) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        // KEYEVENTF_UNICODE sends the character itself in wScan with no virtual key, so a
        // character like 钢 arrives whatever the keyboard layout.
        down.ki.wScan = c;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        // One character per round, settled before the next, so each keystroke's handlers run
        // before the following one arrives.
        send({down, up});
        settle();
    }
    // If the editor never shows `expected`, this waits the full minute and goes on; the result is
    // not checked.
    waitFor([&] { return windowText(editor) == expected; });
    settle();
}

void RunningWindow::click(HWND target, POINT point) {
    // Converts to screen coordinates, which both SetCursorPos and the absolute move below use.
    ClientToScreen(target, &point);
    SetCursorPos(point.x, point.y);
    // The move goes in the queue with the button: a click never lands where the cursor
    // was before (which Wine would take for a double click there).
    INPUT move{};
    move.type = INPUT_MOUSE;
    // Absolute mouse coordinates run from 0 to 65535 across the primary screen: on a screen 1920
    // wide, x 0 maps to 0 and x 1919 to 65535.
    move.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    send({move, down, up});
    settle();
}

void RunningWindow::clickCentre(HWND target, RECT rect) {
    // Integer halves: a rect 0..100 by 0..16 is clicked at (50, 8).
    click(target, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void RunningWindow::focus(HWND target) {
    SetFocus(target);
    settle();
}

std::string RunningWindow::text(Control control) {
    return narrow(windowText(hwnd(control)));
}

// Reads the list's handle from the combo's COMBOBOXINFO; callers test its visibility to tell
// whether it is open.
HWND RunningWindow::droppedList(Control combo) const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(hwnd(combo), &info);
    return info.hwndList;
}

void RunningWindow::clickCategory(int row) {
    // The list shows ten entries at a time: bring the entry into view, as the wheel does.
    HWND list = hwnd(Control::lItem);
    RECT client{};
    GetClientRect(list, &client);
    RECT item{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // LB_GETITEMRECT gives the item's rectangle in the list's client coordinates, so a row out of
    // view lies above zero or below the client's bottom.
    if (item.top < 0 || item.bottom > client.bottom) {
        SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    }
    // Read again after scrolling, since the item's rectangle moved with the new top index.
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    clickCentre(list, item);
}

void RunningWindow::pickFromList(Control combo, int row) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(hwnd(combo), &info);
    // A drop-down list opens on a click anywhere in it; a value field's on its button.
    clickCentre(hwnd(combo), info.rcButton);
    // Waits for the list to open before its rows are scrolled and measured.
    waitFor([&] { return IsWindowVisible(info.hwndList) != FALSE; });
    // The list shows ten entries at a time: bring the entry into view, as the wheel does.
    SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    clickCentre(info.hwndList, item);
    // The click on a row closes the list; waiting for that lets the pick's handlers run before the
    // next action.
    waitFor([&] { return IsWindowVisible(info.hwndList) == FALSE; });
    settle();
}

// Each case ends in the settle below, except CloseBox, which returns once the window is gone.
void RunningWindow::perform(const UserAction& action) {
    using K = UserAction::Kind;
    const Control control = action.control;
    switch (action.kind) {
        case K::Nothing:
            break;
        case K::SelectCategory:
            clickCategory(action.position);
            break;
        case K::SelectChoice:
        case K::Pick:
            pickFromList(control, action.position);
            break;
        case K::Type:
            focus(keysOf(control));
            key(VK_END);  // the focus selects the field's text; typing goes at its end
            typeText(widen(action.text));
            break;
        case K::Erase:
            focus(keysOf(control));
            // End then Backspace removes the field's last character; an empty field stays empty.
            key(VK_END);
            key(VK_BACK);
            break;
        case K::Paste:
            putOnClipboard(program.window.window(), widen(action.text));
            focus(keysOf(control));
            // Selects the whole text (0 to -1), so the paste replaces it rather than going in at
            // the caret.
            SendMessageW(keysOf(control), EM_SETSEL, 0, -1);
            key('V', {VK_CONTROL});
            break;
        case K::NextByKey:
        case K::Home:
        case K::End:
        case K::Enter:
            focus(keysOf(control));
            key(action.kind == K::NextByKey ? VK_DOWN
                : action.kind == K::Home    ? VK_HOME
                : action.kind == K::End     ? VK_END
                                            : VK_RETURN);
            break;
        case K::FocusResult:
            // Moves the focus to the list first, so the click on the result field is what gives it
            // the focus.
            focus(hwnd(Control::lItem));
            click(hwnd(Control::Tretunval), {4, 4});
            break;
        case K::Tab:
            key(VK_TAB);
            break;
        case K::ShiftTab:
            key(VK_TAB, {VK_SHIFT});
            break;
        case K::EscapeInOpenList:
            focus(keysOf(control));
            key(VK_F4);
            // F4 opens the drop-down list; the action expects it to show, then Escape to close the
            // list without closing the window.
            EXPECT_TRUE(waitFor([&] { return IsWindowVisible(droppedList(control)) != FALSE; }));
            key(VK_ESCAPE);
            EXPECT_TRUE(waitFor([&] { return IsWindowVisible(droppedList(control)) == FALSE; }));
            break;
        case K::Escape:
            key(VK_ESCAPE);
            // Escape is expected to end the program: ended_ is set by the end callback given to
            // Program.
            EXPECT_TRUE(waitFor([&] { return ended_; }));
            break;
        case K::Press:
            click(hwnd(control), {10, 10});
            break;
        case K::About:
        case K::AltA: {
            // The watcher starts before the click or Alt+A, so it is already looking when the box
            // appears; it closes the box itself, and its destructor waits for its thread when this
            // block ends.
            MessageBoxWatcher watcher(program.window.window());
            if (action.kind == K::About) {
                click(hwnd(Control::Command2), {10, 10});
            } else {
                key('A', {VK_MENU});
            }
            EXPECT_TRUE(waitFor([&] { return watcher.seen(); }));
            break;
        }
        case K::CloseBox: {
            HWND window = program.window.window();
            key(VK_F4, {VK_MENU});
            EXPECT_TRUE(waitFor([&] { return IsWindow(window) == FALSE; }));
            // The program's loop is told to end; taken here, the next window's test
            // does not end at once.
            MSG quit{};
            EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            return;
        }
        case K::CodeSelect:
        case K::CodeText:
        case K::CodeCaption:
            // Code actions call the layer directly, with no input, and still settle after.
            performCall(program.layer, action);
            break;
    }
    settle();
}

int RunningWindow::count(Control control) {
    // The category list is a list box; every other counted control is asked as a combo box.
    const UINT message = control == Control::lItem ? LB_GETCOUNT : CB_GETCOUNT;
    return static_cast<int>(SendMessageW(hwnd(control), message, 0, 0));
}

Control RunningWindow::focus() {
    HWND has = GetFocus();
    // The first control whose window or key-taking editor has the focus is returned.
    for (const Control control : kAllControls) {
        if (hwnd(control) == has || keysOf(control) == has) {
            return control;
        }
    }
    return Control::Frame1;  // no control: the frame takes no focus
}

std::string RunningWindow::selectedResult() {
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(hwnd(Control::Tretunval), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    const std::wstring result = widen(text(Control::Tretunval));
    // EM_GETSEL counts UTF-16 units, so the cut is made on the wide text before narrowing:
    // selection 2..5 of "12.5 kg" gives ".5 ".
    return narrow(result.substr(from, to - from));
}

MessageBoxWatcher::MessageBoxWatcher(HWND owner) : owner_(owner) {
    // The thread starts at once with `this`; the destructor waits for it, so it never outlives the
    // watcher.
    thread_ = CreateThread(nullptr, 0, &MessageBoxWatcher::watch, this, 0, nullptr);
}

MessageBoxWatcher::~MessageBoxWatcher() {
    // Stops a search that never found a box, then waits for the thread before the fields it writes
    // go away.
    stop_ = true;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
}

DWORD WINAPI MessageBoxWatcher::watch(void* self) {
    auto* watcher = static_cast<MessageBoxWatcher*>(self);
    // Looks again every 10 ms until a box has been read or the watcher is stopped.
    while (!watcher->stop_ && !watcher->seen_) {
        HWND box = nullptr;
        // Walks the top-level windows of the dialog class one after another; the loop breaks with
        // `box` on the first visible one owned by the window, or ends with null.
        while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
            if (GetWindow(box, GW_OWNER) == watcher->owner_ && IsWindowVisible(box)) {
                break;
            }
        }
        if (box == nullptr) {
            Sleep(10);
            continue;
        }
        MessageBoxSeen& seen = watcher->box_;
        seen.title = windowText(box);
        // The message text is the static control 0xFFFF, the icon the static control 20.
        HWND text = GetDlgItem(box, 0xFFFF);
        seen.text = windowText(text);
        RECT area{};
        GetClientRect(text, &area);
        HDC dc = GetDC(text);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0));
        const HGDIOBJ before = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, before);
        ReleaseDC(text, dc);
        // A text control 48 pixels high in a 16-pixel font counts as 3 lines; integer division
        // drops a part line.
        seen.lines = metrics.tmHeight > 0 ? (area.bottom - area.top) / metrics.tmHeight : 0;
        // The icon is the box's one static control that shows one: Windows' is control
        // 20, Wine's 1088.
        HICON shown = nullptr;
        for (const int id : {20, 1088}) {
            if (HWND icon = GetDlgItem(box, id); icon != nullptr && shown == nullptr) {
                shown = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
            }
        }
        // Compared by pixels through sameImage, not only by handle.
        seen.informationIcon =
            shown != nullptr && sameImage(shown, LoadIconW(nullptr, IDI_INFORMATION));
        std::vector<int> buttons;
        EnumChildWindows(
            box,
            [](HWND child, LPARAM found) {
                wchar_t className[16] = {};
                GetClassNameW(child, className, 16);
                if (IsWindowVisible(child) && lstrcmpiW(className, L"Button") == 0) {
                    reinterpret_cast<std::vector<int>*>(found)->push_back(GetDlgCtrlID(child));
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&buttons));
        // True only for exactly one visible button, with id IDOK; any other button, or none, makes
        // it false.
        seen.onlyOk = buttons == std::vector<int>{IDOK};
        // Read while the box is open: a modal message box disables its owner.
        seen.ownerDisabled = IsWindowEnabled(watcher->owner_) == FALSE;
        // seen_ is set only after every field of box_ is filled; then the box is closed by a
        // posted IDOK.
        watcher->seen_ = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

}  // namespace metalweight::win32
