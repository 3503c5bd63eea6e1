#pragma once

#include <string>
#include <vector>

#include "tests/forms/UserActions.h"

namespace metalweight {

// What a step of a story leaves: something of the window read back as text (the handlers
// run, a control's text or caption, a selection, the focus, ...), as the story says it,
// and what it must read.
struct Check {
    std::string what;
    Control control = Control::lItem;
    std::string value;
};

struct StoryStep {
    std::string said;  // the step as the story says it
    UserAction action;
    std::vector<Check> checks;
};

// A story of the window: what a user (or the handlers) does, step by step, and what each
// step leaves. The same stories run against every window: in memory, Qt and Win32.
struct Story {
    std::string name;
    std::vector<StoryStep> steps;
};

std::vector<Story> windowStories();

// Tells `story` to `window`, started afresh, and to the in-memory window beside it; what
// differed from the story, or from the in-memory window (the handlers run, the values'
// and the result's texts, the result's selection), one line a difference, none when the
// window did as the story says.
std::vector<std::string> tellStory(const Story& story, StoryWindow& window);

}  // namespace metalweight
