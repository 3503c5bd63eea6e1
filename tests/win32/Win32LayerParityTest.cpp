// The same user actions through the Win32 window and through the in-memory window run
// the same handlers, in the same order, and leave the same texts.
#include <gtest/gtest.h>

#include "tests/win32/Win32StoryWindow.h"

namespace metalweight::win32 {
namespace {

TEST(Win32LayerParity, SameHandlersInSameOrderAndSameTexts) {
    Win32StoryWindow window;
    for (const std::string& fault : parityFaults(window)) {
        ADD_FAILURE() << fault;
    }
}

}  // namespace
}  // namespace metalweight::win32
