#pragma once

#include <string>
#include <vector>

#include "tools/scenario/MemoryWindow.h"
#include "ui/Frmmetal.h"

namespace metalweight {

// One thing a user does to the window, whatever draws it, or one call the handlers make
// on it. Each window layer's tests do it with real input on their own controls; the
// in-memory window is the reference.
struct UserAction {
    enum class Kind {
        Nothing,           // the window as it starts
        SelectCategory,    // a click on entry `position` of lItem
        SelectChoice,      // entry `position` picked from Comchoice's list by mouse
        Type,              // `text` typed at the end of `control`, key by key
        Erase,             // Backspace at the end of `control`'s text
        Paste,             // `control`'s whole text replaced by pasting `text`
        Pick,              // entry `position` picked from `control`'s list by mouse
        NextByKey,         // Down in `control`, a list or a closed drop-down
        Home,              // Home in lItem or the closed Comchoice
        End,               // End in lItem or the closed Comchoice
        FocusResult,       // a click into Tretunval, the focus coming from lItem
        Tab,               // Tab from the control that has the focus
        ShiftTab,          // Shift+Tab from it
        Enter,             // Enter in `control`
        EscapeInOpenList,  // `control`'s drop-down opened by its key, then Esc
        Escape,            // Esc with nothing open
        Press,             // a click on button `control`
        About,             // Command2 pressed, and its box closed with Enter
        AltA,              // Alt+A, and the box closed with Enter
        CloseBox,          // the title bar's close box (Alt+F4)
        CodeSelect,        // the handlers select entry `position` of `control`
        CodeText,          // the handlers set `control`'s text to `text`
        CodeCaption,       // the handlers set `control`'s caption to `text`
    };
    Kind kind;
    Control control = Control::lItem;
    int position = 0;
    std::string text;
};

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

// Does an action the handlers do (CodeSelect, CodeText, CodeCaption) on any window.
void performCall(WindowLayer& layer, const UserAction& action);

// The in-memory window with its handlers, started as the program starts, recording the
// handlers it runs: the reference every other window is held to. It keeps the keyboard
// focus as the form's tab order moves it, so that the focus handler runs where a real
// window's runs.
class MemoryStoryWindow final : public StoryWindow {
  public:
    MemoryStoryWindow();
    void perform(const UserAction& action) override;
    WindowLayer& layer() override { return window_; }
    std::vector<std::string>& trace() override { return trace_; }
    std::string caption(Control control) override { return window_.control(control).caption; }
    bool shown(Control control) override { return window_.control(control).visible; }
    int count(Control control) override {
        return static_cast<int>(window_.control(control).items.size());
    }
    Control focus() override { return focus_; }
    std::string selectedResult() override { return window_.selectedText(Control::Tretunval); }
    bool ended() override { return window_.ended(); }
    const CalculatorState& state() override { return form_.state(); }

  private:
    MemoryWindow window_;
    Frmmetal form_;
    std::vector<std::string> trace_;
    Control focus_ = Control::Comchoice;
};

}  // namespace metalweight
