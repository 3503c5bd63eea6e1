#pragma once

#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tests/forms/UserActions.h"
#include "ui/qt/Program.h"

namespace metalweight {

// How long a test waits for the window system (a window shown or activated, a popup
// opened or closed) before it fails. A wait ends as soon as the thing happens; the bound
// is wide because a busy machine, with a sanitizer build, can take seconds for it, and a
// verdict must not depend on how busy the machine is.
inline constexpr int kWindowSystemPatienceMs = 60000;

// The real Qt window with its layer and handlers, started as the program starts it, with
// the handlers it runs recorded and the end of the program caught; as a story's window,
// driven with real key and mouse events on its widgets.
class RunningWindow final : public StoryWindow {
  public:
    RunningWindow();

    // Waits for the window to become active, as it must before input reaches it. When
    // the window manager has not made it so within a few seconds, it is asked once more,
    // as a pager asks, and waited for again.
    bool waitUntilActive();
    // Clicks an entry of the category list.
    void clickCategory(int row);
    // Opens a combo box's drop-down and clicks an entry in it.
    static void pickFromList(QComboBox* combo, int row);

    void perform(const UserAction& action) override;
    WindowLayer& layer() override { return program.layer; }
    std::vector<std::string>& trace() override { return trace_; }
    std::string caption(Control control) override;
    bool shown(Control control) override { return window.widget(control)->isVisible(); }
    int count(Control control) override;
    Control focus() override;
    std::string selectedResult() override { return window.Tretunval->selectedText().toStdString(); }
    const CalculatorState& state() override { return program.form.state(); }
    bool ended() override { return ended_ || !window.isVisible(); }

  private:
    [[nodiscard]] QComboBox* combo(Control control) const {
        return static_cast<QComboBox*>(window.widget(control));
    }
    // Presses what opens a message box and closes the box with Enter once it is shown.
    void closeTheBoxOpenedBy(const std::function<void()>& press);

    bool ended_ = false;
    std::vector<std::string> trace_;

  public:
    Program program;
    FrmmetalWindow& window = program.window;
};

}  // namespace metalweight
