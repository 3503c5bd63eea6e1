// The window's stories told to the in-memory window, the reference every other window is
// held to.
#include <gtest/gtest.h>

#include "tests/forms/WindowStories.h"

namespace metalweight {
namespace {

TEST(MemoryWindowStories, EveryStoryIsToldAsWritten) {
    for (const Story& story : windowStories()) {
        MemoryStoryWindow window;
        for (const std::string& fault : tellStory(story, window)) {
            ADD_FAILURE() << story.name << ": " << fault;
        }
    }
}

}  // namespace
}  // namespace metalweight
