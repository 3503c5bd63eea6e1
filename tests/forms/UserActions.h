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

// The in-memory window with its handlers, started as the program starts, recording
// the handlers it runs. It keeps the keyboard focus as the form's tab order moves it,
// so that the focus handler runs where a real window's runs.
struct ReferenceWindow {
    ReferenceWindow();
    void perform(const UserAction& action);

    MemoryWindow window;
    Frmmetal form;
    std::vector<std::string> trace;
    Control focus = Control::Comchoice;
};

// Does an action the handlers do (CodeSelect, CodeText, CodeCaption) on any window.
void performCall(WindowLayer& layer, const UserAction& action);

}  // namespace metalweight
