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

// The run every window is compared with the in-memory window on, step by step: every
// kind of action, nested events (picks that fill other fields, selections that empty
// them), three-field and one-field categories.
Story parityRun();

// A window a story is told to: it does actions with its own input and reads its
// controls back.
class StoryWindow {
  public:
    virtual ~StoryWindow() = default;
    // Does the action as a user does it, and returns once the window has handled it.
    virtual void perform(const UserAction& action) = 0;
    virtual WindowLayer& layer() = 0;
    virtual std::vector<std::string>& trace() = 0;
    virtual std::string caption(Control control) = 0;
    virtual bool shown(Control control) = 0;
    virtual int count(Control control) = 0;
    virtual Control focus() = 0;
    virtual std::string selectedResult() = 0;
    virtual bool ended() = 0;
    // The handlers' state.
    virtual const CalculatorState& state() = 0;
};

// Tells `story` to `window`, started afresh; what differed from the story, one line a
// difference, none when the window did as the story says.
std::vector<std::string> tellStory(const Story& story, StoryWindow& window);

// Does the parity run on `window` and on the in-memory window side by side; where they
// differ (handlers run, texts, the result's selection), one line each.
std::vector<std::string> parityFaults(StoryWindow& window);

// The in-memory window as a story's window.
class MemoryStoryWindow final : public StoryWindow {
  public:
    void perform(const UserAction& action) override { reference_.perform(action); }
    WindowLayer& layer() override { return reference_.window; }
    std::vector<std::string>& trace() override { return reference_.trace; }
    std::string caption(Control control) override {
        return reference_.window.control(control).caption;
    }
    bool shown(Control control) override { return reference_.window.control(control).visible; }
    int count(Control control) override {
        return static_cast<int>(reference_.window.control(control).items.size());
    }
    Control focus() override { return reference_.focus; }
    std::string selectedResult() override {
        return reference_.window.selectedText(Control::Tretunval);
    }
    bool ended() override { return reference_.window.ended(); }
    const CalculatorState& state() override { return reference_.form.state(); }

  private:
    ReferenceWindow reference_;
};

}  // namespace metalweight
