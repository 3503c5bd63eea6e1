#pragma once

#include <objbase.h>

#include <exception>
#include <string>

#include "ui/Frmmetal.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/Text.h"
#include "ui/win32/Win32WindowLayer.h"

namespace metalweight::win32 {

// The thread's COM apartment, which the screen readers' names live in.
class ComApartment {
  public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool initialised_;
};

// The program as it starts: the window with its controls, the window layer over them,
// and the handlers that own the calculation state.
class Program {
  public:
    explicit Program(Win32WindowLayer::Ender ender = {})
        : layer(window, std::move(ender)), form(layer) {}

    // Loads the form while the window is hidden and its lists are not drawn, then shows
    // the window centred on its monitor with the focus in the choice list.
    void start() {
        window.setListsRedrawn(false);
        form.Form_Load();
        window.setListsRedrawn(true);
        window.show(Control::Comchoice);
    }

    ComApartment apartment;
    FormWindow window;
    Win32WindowLayer layer;
    Frmmetal form;
};

// Runs the program to its end. A window that cannot be made, or a form that cannot load,
// ends it with a message box that says what went wrong, never with terminate.
inline int runProgram() {
    try {
        Program program;
        program.start();
        return program.window.runMessageLoop();
    } catch (const std::exception& error) {
        // The window torn down asked the thread to quit, which would close the box at once.
        MSG quit{};
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        MessageBoxW(nullptr,
                    widen(std::string("金属材料单重计算启动不了：") + error.what()).c_str(),
                    L"金属材料单重计算", MB_OK | MB_ICONERROR);
        return 1;
    }
}

}  // namespace metalweight::win32
