#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "ui/WindowLayer.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/ScreenReaderNames.h"

namespace metalweight::win32 {

// The window layer over the standard controls of FormWindow.
//
// What the user does reaches the handlers this way: a selection in lItem (mouse or
// keyboard, also a click on the entry already selected) or in Comchoice (an entry
// chosen from its list by mouse or Enter, or changed by the keyboard while the list is
// closed) runs the selection handler; an edit of a value field's text (typing, pasting,
// deleting) runs its change handler once per edit; an entry chosen from a value field's
// list runs its click handler only, once, after the field shows the entry's text; the
// focus the user moves into Tretunval runs its focus handler; a press of Command1 or
// Command2 (mouse, Space, Alt+A, or Esc for Command1) runs its click handler.
//
// A change made from code runs its handler at once, nested, exactly once: Windows sends
// no notification for some of these changes and one for others, so the layer raises
// each event itself and lets none of Windows' own through while it changes a control.
class Win32WindowLayer final : public WindowLayer {
  public:
    // How the program ends; by default the thread's message loop is left.
    using Ender = std::function<void()>;

    explicit Win32WindowLayer(FormWindow& window, Ender ender = {});

    [[nodiscard]] const ScreenReaderNames& screenReaderNames() const { return names_; }

  protected:
    std::string readWindowCaption() override;
    void writeWindowCaption(std::string_view caption) override;
    void showCaption(Control control, std::string_view caption) override;
    void nameField(Control field, std::string_view name) override;
    void showControl(Control control, bool visible) override;
    void appendItem(Control control, std::string_view text) override;
    int itemCount(Control control) override;
    std::string readItem(Control control, int position) override;
    int readSelection(Control control) override;
    void select(Control control, int position) override;
    void removeItems(Control control) override;
    std::string readText(Control control) override;
    void writeText(Control control, std::string_view text) override;
    void selectText(Control control, int from, int to) override;
    void showMessageBox(std::string_view text, std::string_view title) override;
    void leave() override;
    void reportRefusal(std::string_view what) override;

  private:
    enum class UserEvent : WPARAM { Selection, Pick };

    // Windows' notifications of the controls, and the user's input after they took it.
    void notified(Control control, UINT code);
    void afterInput(const MSG& message);
    // A user event runs once its control has finished with the input: one click or key
    // can bring two notifications of the same choice, and the handler runs once.
    void queue(UserEvent event, Control control);
    void runQueued(WPARAM event, LPARAM control);
    [[nodiscard]] bool inputChoosesEntry() const;
    [[nodiscard]] HWND hwnd(Control control) const { return window_.control(control); }

    // Windows' own notifications are not the user's while the layer changes a control.
    class Quiet {
      public:
        explicit Quiet(Win32WindowLayer& layer) : layer_(layer) { ++layer_.quiet_; }
        ~Quiet() { --layer_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

      private:
        Win32WindowLayer& layer_;
    };

    FormWindow& window_;
    Ender ender_;
    ScreenReaderNames names_;
    int quiet_ = 0;
    std::array<bool, std::size(kAllControls)> queued_{};
    // Comchoice's entry as the handlers last saw it: Esc in its open list goes back to it.
    int reportedChoice_ = -1;
    // Whether the mouse button now down on lItem has selected an entry yet.
    bool clickSelected_ = false;
    // Tretunval's selection as its focus handler made it, kept through the click that
    // gave it the focus.
    DWORD resultSelection_ = 0;
    bool keepResultSelection_ = false;
};

}  // namespace metalweight::win32
