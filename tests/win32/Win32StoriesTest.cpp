// The window's stories told to the Win32 window, driven with real keyboard and mouse
// input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/forms/WindowStories.h"
#include "tests/win32/RunningWindow.h"

namespace metalweight::win32 {
namespace {

// Each story is one test; its parameter is the Story itself.
class Win32Stories : public testing::TestWithParam<Story> {};

TEST_P(Win32Stories, AreToldAsWritten) {
    RunningWindow window;
    // Each fault the story reports becomes its own failure, and the story is told to its end.
    for (const std::string& fault : tellStory(GetParam(), window)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Win32Window, Win32Stories, testing::ValuesIn(windowStories()),
                         [](const testing::TestParamInfo<Story>& story) {
                             std::string name = story.param.name;
                             // Test names allow only letters, digits and underscores: each UTF-8
                             // byte above 0x7F or other sign becomes '_', and the index keeps
                             // clashing names apart, so "Type 1.5" at index 3 gives "Type_1_5_3".
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](unsigned char c) { return c > 0x7F || !std::isalnum(c); }, '_');
                             return name + "_" + std::to_string(story.index);
                         });

}  // namespace
}  // namespace metalweight::win32
