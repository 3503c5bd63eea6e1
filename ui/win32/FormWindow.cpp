/*
 * Creates and runs the main Win32 window: it registers a window class once, creates the window and
 * every control in stacking order, and sizes the window, the controls and the combo boxes from
 * twips at the window's DPI. A static window procedure finds the object through GWLP_USERDATA and
 * hands on control notifications (onCommand_) and posted events (onPosted_). On a DPI change it
 * rebuilds the font, the layout and the icons. dispatch runs every message through the dialog
 * keys, records the input message in progress (currentInput_) across nested loops, and calls
 * afterInput_ after each keyboard or mouse message. The control that had the focus is remembered
 * when the window is deactivated and given the focus again when it is activated.
 */
#include "ui/win32/FormWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "ui/FormDescription.h"
#include "ui/win32/ControlClasses.h"
#include "ui/win32/Text.h"

namespace metalweight::win32 {
namespace {

// A fixed single border with the close box: no sizing frame, no minimise or maximise.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// Control IDs are 100 plus the control's enum value, so enum value 3 gets ID 103; IDs from 100
// upward stay apart from the dialog command IDs IDOK and IDCANCEL.
constexpr int kFirstControlId = 100;

int controlId(Control control) {
    return kFirstControlId + static_cast<int>(control);
}

// What Windows said of the last call that failed, after a colon; nothing where it said
// nothing.
std::string systemError() {
    // The code is read first, before any other call can overwrite it.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // `length` counts the characters Windows wrote; on failure it is zero and the text pointer
    // stays null, which gives an empty string.
    std::wstring said(text != nullptr ? text : L"", length);
    LocalFree(text);
    // System messages end with a line break, and sometimes a space, which would otherwise end up
    // inside the error text.
    while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' ')) {
        said.pop_back();
    }
    return said.empty() ? std::string() : "：" + narrow(said);
}

// Keyboard and mouse messages; dispatch tracks these as the input in progress.
bool isInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

ATOM registerWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // The class starts with the default procedure; build switches to windowProcedure only after it
    // has stored `this`, so messages sent during CreateWindowExW never reach the object.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = FormWindow::kClassName;
    return RegisterClassExW(&windowClass);
}

}  // namespace

FormWindow::FormWindow() {
    // The function-local static registers the class once per process, on the first construction.
    static const ATOM windowClass = registerWindowClass();
    static_cast<void>(windowClass);
    window_ = CreateWindowExW(0, kClassName, L"Frmmetal", kWindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
        throw std::runtime_error("建立不了主窗口" + systemError());
    }
    // The destructor does not run when a constructor throws, so the window and the font made so
    // far are freed here before the exception goes on.
    try {
        build();
    } catch (...) {
        DestroyWindow(window_);
        DeleteObject(font_);
        throw;
    }
}

void FormWindow::build() {
    // The object pointer is stored before the procedure is switched, so windowProcedure finds it
    // on the very first message.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
    dpi_ = GetDpiForWindow(window_);
    font_ = messageFont(dpi_);
    // The controls must exist before sizeWindow, fitComboHeights and applyIcons run, because those
    // act on them.
    createControls();
    sizeWindow(dpi_);
    fitComboHeights(dpi_);
    applyIcons(dpi_);
}

FormWindow::~FormWindow() {
    if (IsWindow(window_)) {
        // Clearing the pointer first sends the messages raised during destruction, WM_DESTROY
        // among them, to DefWindowProcW; they never reach this object, and no quit message is
        // posted from here.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    DeleteObject(font_);
    DestroyIcon(largeIcon_);
    DestroyIcon(smallIcon_);
}

void FormWindow::createControls() {
    // Every control is a child of the window itself, placed in its client area: the frame
    // is drawn around the controls it holds. Tab and the dialog keys then go through one
    // list of siblings, stacked as they are made.
    for (const Control c : stackingOrder()) {
        const ControlDescription& d = describe(c);
        const ControlClass kind = classOf(d.kind);
        const std::wstring text = widen(d.storedText);
        const RECT place = placeAt(d, dpi_);
        // The result box starts empty, whatever its stored text is.
        HWND hwnd = CreateWindowExW(
            kind.exStyle, kind.className, d.kind == ControlKind::TextBox ? L"" : text.c_str(),
            kind.style, place.left, place.top, place.right - place.left, place.bottom - place.top,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(d.control))),
            GetModuleHandleW(nullptr), nullptr);
        if (hwnd == nullptr) {
            throw std::runtime_error("建立不了窗口里的" + std::string(kind.name) + " " +
                                     std::string(controlName(d.control)) + systemError());
        }
        controls_.at(static_cast<std::size_t>(d.control)) = hwnd;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (d.kind == ControlKind::ValueCombo) {
            // The stored text of a value field is its editor's text.
            SetWindowTextW(hwnd, text.c_str());
        }
        if (d.kind == ControlKind::ValueCombo || d.kind == ControlKind::TextBox) {
            // Any text, of any length, is the field's text; none is cut short.
            SendMessageW(hwnd, d.kind == ControlKind::TextBox ? EM_SETLIMITTEXT : CB_LIMITTEXT, 0,
                         0);
        }
        if (isCombo(d.kind)) {
            // The dropped list shows ten entries, the same number placeAt allows room for.
            SendMessageW(hwnd, CB_SETMINVISIBLE, kVisibleEntries, 0);
        }
    }
}

HFONT FormWindow::messageFont(UINT dpi) {
    // No font is stored: every control takes the system's user-interface font, the
    // message font, at the window's DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    // On failure the null font makes WM_SETFONT fall back to the system font.
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        return nullptr;
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

void FormWindow::applyFont(UINT dpi) {
    // Each control gets the new font, redrawn at once, before the old one is deleted, because a
    // control goes on using the handle it was last given.
    HFONT font = messageFont(dpi);
    for (HWND hwnd : controls_) {
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    DeleteObject(font_);
    font_ = font;
}

void FormWindow::sizeWindow(UINT dpi) {
    RECT frame{0, 0, twipsToPixels(kClientWidthTwips, dpi), twipsToPixels(kClientHeightTwips, dpi)};
    // The client size in twips is grown to the outer size, adding the caption and border for this
    // style at this DPI.
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dpi);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::layOut(UINT dpi) {
    sizeWindow(dpi);
    for (const ControlDescription& d : kFormControls) {
        const RECT place = placeAt(d, dpi);
        // MoveWindow gives each combo box its field-plus-list height, so fitComboHeights has to
        // run again afterwards to fix the closed field.
        MoveWindow(control(d.control), place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
    }
    fitComboHeights(dpi);
}

// Worked example: for a field height of 21 the trial is 14; if the closed box then reads 20, the
// border is 6. Setting 21 − 6 = 15 should give 21; a box that shows 22 instead is set again to 15
// + 21 − 22 = 14.
void FormWindow::fitComboHeights(UINT dpi) {
    // A closed combo box is its item height and a border tall, the border the theme's:
    // measured once, on the first combo box, from a trial item height, so that each box
    // is set once. (Wine reads an item height back larger than it was set, so the field
    // is read.)
    int border = -1;
    for (const ControlDescription& d : kFormControls) {
        if (!isCombo(d.kind)) {
            continue;
        }
        HWND hwnd = control(d.control);
        const int height = twipsToPixels(placeInClientArea(d.control).height, dpi);
        const auto setItemHeight = [hwnd](int itemHeight) {
            // A WPARAM of -1 sets the height of the selection field, not of the list entries; the
            // value is never less than 1.
            SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, itemHeight));
            RECT closed{};
            GetWindowRect(hwnd, &closed);
            return static_cast<int>(closed.bottom - closed.top);
        };
        if (border < 0) {
            const int trial = std::max(1, height * 2 / 3);
            border = setItemHeight(trial) - trial;
        }
        if (const int shown = setItemHeight(height - border); shown != height) {
            setItemHeight(height - border + height - shown);  // a border of its own
        }
    }
}

void FormWindow::setListsRedrawn(bool redrawn) {
    for (const ControlDescription& d : kFormControls) {
        if (hasList(d.control)) {
            // WM_SETREDRAW FALSE stops each control that has a list from repainting while it
            // changes; TRUE lets it draw again.
            SendMessageW(control(d.control), WM_SETREDRAW, redrawn ? TRUE : FALSE, 0);
        }
    }
}

void FormWindow::applyIcons(UINT dpi) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [instance, dpi](int widthMetric, int heightMetric) {
        return static_cast<HICON>(
            LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, GetSystemMetricsForDpi(widthMetric, dpi),
                       GetSystemMetricsForDpi(heightMetric, dpi), LR_DEFAULTCOLOR));
    };
    HICON large = load(SM_CXICON, SM_CYICON);
    HICON small = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // The old icons are destroyed only after the window has been given the new ones.
    DestroyIcon(largeIcon_);
    DestroyIcon(smallIcon_);
    largeIcon_ = large;
    smallIcon_ = small;
}

void FormWindow::centreOnMonitor() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The work area of the monitor the window is on, which excludes the taskbar; the primary
    // monitor is used when the window is on none. For example, a 1920-pixel-wide work area and a
    // 400-pixel-wide window give a left edge of 760.
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT& work = monitor.rcWork;
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND FormWindow::editOf(Control field) const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(control(field), &info);
    // The editor child of a value field, as Windows reports it for the combo box.
    return info.hwndItem;
}

std::optional<Control> FormWindow::controlOf(HWND hwnd) const {
    const auto found = std::find(controls_.begin(), controls_.end(), hwnd);
    if (found == controls_.end()) {
        return std::nullopt;
    }
    // controls_ is indexed by enum value, so a handle's position in the array is its control; any
    // other window gives nullopt.
    return static_cast<Control>(found - controls_.begin());
}

void FormWindow::show(Control first) {
    // The window is centred before it is shown, so it first appears in its final place.
    centreOnMonitor();
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    SetFocus(control(first));
}

void FormWindow::rememberFocus() {
    HWND focus = GetFocus();
    // A focus outside this window leaves the remembered control as it was.
    if (focus != nullptr && IsChild(window_, focus)) {
        focusBeforeDeactivation_ = focus;
    }
}

void FormWindow::restoreFocus() {
    if (focusBeforeDeactivation_ == nullptr || !IsWindow(focusBeforeDeactivation_)) {
        return;
    }
    // The flag is true only while this SetFocus call runs.
    restoringFocus_ = true;
    SetFocus(focusBeforeDeactivation_);
    restoringFocus_ = false;
}

LRESULT CALLBACK FormWindow::windowProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // No object is attached before build stores it, or after the destructor clears it.
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT FormWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // A nonzero lParam is the handle of the control that sent the notification, and HIWORD
            // holds the notification code; with lParam zero the command comes from the dialog
            // keys.
            if (lParam != 0) {
                const std::optional<Control> from = controlOf(reinterpret_cast<HWND>(lParam));
                if (from && onCommand_) {
                    onCommand_(*from, HIWORD(wParam));
                }
            } else if (LOWORD(wParam) == IDCANCEL) {
                // Esc that no open drop-down took: the window's cancel button, 关闭.
                SendMessageW(control(Control::Command1), BM_CLICK, 0, 0);
            }
            // Enter (IDOK) presses nothing: the window has no default button.
            return 0;
        }
        // A message posted to this window; both parameters go to the callback unchanged.
        case kPostedEvent:
            if (onPosted_) {
                onPosted_(wParam, lParam);
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                rememberFocus();
            } else {
                restoreFocus();
            }
            return 0;
        case WM_SETFOCUS:
            // Focus given to the window itself is passed on to the remembered control.
            restoreFocus();
            return 0;
        case WM_DPICHANGED: {
            // HIWORD holds the new DPI. The font is replaced first, then the layout (which resizes
            // the window), then the icons; the suggested rectangle supplies only the new position,
            // so the size layOut set is kept.
            dpi_ = HIWORD(wParam);
            applyFont(dpi_);
            layOut(dpi_);
            applyIcons(dpi_);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DESTROY:
            // Ends runMessageLoop: GetMessageW then returns 0.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void FormWindow::dispatch(MSG& message) {
    const bool input = isInput(message.message);
    // The outer input message is saved and put back afterwards, so a nested dispatch, such as one
    // from handlePendingMessages inside a handler, leaves currentInput_ as it found it.
    const MSG* outer = currentInput_;
    if (input) {
        currentInput_ = &message;
    }
    const bool altF4 = message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 &&
                       (HIWORD(message.lParam) & KF_ALTDOWN) != 0;
    if (altF4 && IsWindow(window_)) {
        // Alt+F4 closes the window wherever the focus is; some combo boxes (Wine's) keep
        // every Alt key to themselves.
        SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (!IsWindow(window_) || !IsDialogMessageW(window_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    currentInput_ = outer;
    // afterInput_ runs after currentInput_ has been restored.
    if (input && afterInput_) {
        afterInput_(message);
    }
}

int FormWindow::runMessageLoop() {
    MSG message{};
    // The loop ends on WM_QUIT (0) or on an error (-1); the return value is the code passed to
    // PostQuitMessage.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

bool FormWindow::handlePendingMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit message is posted again so the outer message loop also sees it and ends;
            // false tells the caller to stop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        dispatch(message);
    }
    return true;
}

}  // namespace metalweight::win32
