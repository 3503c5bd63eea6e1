// The window's stories told to the Win32 window, driven with real keyboard and mouse
// input.
#include <gtest/gtest.h>

#include "tests/win32/Win32StoryWindow.h"

namespace metalweight::win32 {
namespace {

class Win32Stories : public testing::TestWithParam<Story> {};

TEST_P(Win32Stories, AreToldAsWritten) {
    Win32StoryWindow window;
    for (const std::string& fault : tellStory(GetParam(), window)) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Win32Window, Win32Stories, testing::ValuesIn(windowStories()),
                         [](const testing::TestParamInfo<Story>& story) {
                             std::string name;
                             for (const char c : story.param.name) {
                                 const bool plain = (c >= 'a' && c <= 'z') ||
                                                    (c >= 'A' && c <= 'Z') ||
                                                    (c >= '0' && c <= '9');
                                 name += plain ? c : '_';
                             }
                             return name + "_" + std::to_string(story.index);
                         });

}  // namespace
}  // namespace metalweight::win32
