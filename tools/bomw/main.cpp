// metalweight-bomw: the cut-list program for Explorer. Each list it is given (by a
// right-click, a drop on its shortcut, Send To), or picked in its file dialog when it is
// given none, is weighed into a workbook beside it, which is then opened. A program for
// Windows' window subsystem, so that no console window opens.
#include "tools/bom/SystemText.h"
#include "tools/bomw/ListJob.h"
#include "tools/bomw/Win32Desktop.h"

int main(int argc, char** argv) {
    metalweight::bomw::Win32Desktop desktop;
    return metalweight::bomw::runWindowed(metalweight::bom::programArguments(argc, argv), desktop);
}
