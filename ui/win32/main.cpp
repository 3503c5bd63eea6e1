// metalweight: the theoretical unit weight of metal sections and stock.
#include <windows.h>

#include "ui/win32/Program.h"

// The manifest asks for the common controls of version 6: Windows loads them, with the
// system's visual styles, when the window makes its first control. Nothing is loaded
// for them before the program starts, which keeps its start short.
int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    return metalweight::win32::runProgram();
}
