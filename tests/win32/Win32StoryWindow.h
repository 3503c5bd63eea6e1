#pragma once

#include "tests/forms/WindowStories.h"
#include "tests/win32/RunningWindow.h"

namespace metalweight::win32 {

// The Win32 window as a story's window: started as the program starts it, driven with
// real keyboard and mouse input, each action waited out until the window handled it.
class Win32StoryWindow final : public StoryWindow {
  public:
    void perform(const UserAction& action) override;
    WindowLayer& layer() override { return running_.layer; }
    std::vector<std::string>& trace() override { return running_.trace; }
    std::string caption(Control control) override { return running_.text(control); }
    bool shown(Control control) override { return running_.visible(control); }
    int count(Control control) override;
    Control focus() override;
    std::string selectedResult() override;
    const CalculatorState& state() override { return running_.form.state(); }
    bool ended() override;

    RunningWindow& running() { return running_; }

  private:
    // Where a control takes the keys: a value field's editor, or the control itself.
    [[nodiscard]] HWND keysOf(Control control) const {
        return isValueField(control) ? running_.editOf(control) : running_.hwnd(control);
    }

    RunningWindow running_;
};

}  // namespace metalweight::win32
