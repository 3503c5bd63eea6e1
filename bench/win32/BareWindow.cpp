// The yardstick for metalweight.exe's start-up: a bare Win32 window with the same fifteen
// standard controls, made as the program makes them (the same classes and styles, in the
// same places and order), with their stored captions in the system's message font
// (drawing Chinese text is part of any such window's start), and nothing else: no
// handlers, no lists filled, no calculation, no icons, no names for screen readers.
#include <windows.h>

#include "ui/FormDescription.h"
#include "ui/win32/ControlClasses.h"
#include "ui/win32/Text.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    using namespace metalweight;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    };
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"MetalweightBareWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"bare",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 403, 287, nullptr, nullptr, instance, nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    for (const Control c : win32::stackingOrder()) {
        const ControlDescription& d = describe(c);
        const win32::ControlClass kind = win32::classOf(d.kind);
        const RECT p = win32::placeAt(d, USER_DEFAULT_SCREEN_DPI);
        HWND control = CreateWindowExW(
            kind.exStyle, kind.className, win32::widen(d.storedText).c_str(), kind.style, p.left,
            p.top, p.right - p.left, p.bottom - p.top, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
