#pragma once

#include "tests/forms/WindowStories.h"
#include "tests/qt/WindowFixture.h"

namespace metalweight {

// The Qt window as a story's window: started as the program starts it, driven with real
// key and mouse events on its widgets.
class QtStoryWindow final : public StoryWindow {
  public:
    QtStoryWindow();

    // Whether the window became active, as it must before input reaches it.
    [[nodiscard]] bool active() const { return active_; }
    RunningWindow& running() { return running_; }

    void perform(const UserAction& action) override;
    WindowLayer& layer() override { return running_.layer; }
    std::vector<std::string>& trace() override { return running_.trace; }
    std::string caption(Control control) override;
    bool shown(Control control) override { return running_.window.widget(control)->isVisible(); }
    int count(Control control) override;
    Control focus() override;
    std::string selectedResult() override {
        return running_.window.Tretunval->selectedText().toStdString();
    }
    const CalculatorState& state() override { return running_.form.state(); }
    bool ended() override { return running_.ended || !running_.window.isVisible(); }

  private:
    [[nodiscard]] QComboBox* combo(Control control) const {
        return static_cast<QComboBox*>(running_.window.widget(control));
    }
    // Presses `key` and closes the box it opens with Enter, once the box is shown.
    void closeTheBoxOpenedBy(const std::function<void()>& press);

    RunningWindow running_;
    bool active_ = false;
};

}  // namespace metalweight
