/*
 * Plays user actions on the in-memory window, the reference every other window is compared with.
 * performCall turns the three handler-call kinds into WindowLayer setters and ignores any other
 * kind. MemoryStoryWindow builds its form over its MemoryWindow, records each handler the form
 * runs and loads the form as the program starts. perform turns each kind of action into the
 * MemoryWindow's user calls and keeps the focus itself, moving it for Tab and Shift+Tab along the
 * form's tab order.
 */
#include "tests/forms/UserActions.h"

#include <algorithm>

#include "ui/FormDescription.h"

namespace metalweight {

void performCall(WindowLayer& layer, const UserAction& action) {
    switch (action.kind) {
        case UserAction::Kind::CodeSelect:
            layer.setSelectedPosition(action.control, action.position);
            break;
        case UserAction::Kind::CodeText:
            layer.setText(action.control, action.text);
            break;
        case UserAction::Kind::CodeCaption:
            layer.setCaption(action.control, action.text);
            break;
        default:
            break;
    }
}

// window_ is declared before form_, so it exists when the form is given it; the trace is hooked
// before Form_Load so that the load's own handlers are recorded too.
MemoryStoryWindow::MemoryStoryWindow() : form_(window_) {
    form_.setHandlerTrace([this](std::string_view handler) { trace_.emplace_back(handler); });
    form_.Form_Load();
}

namespace {

// The next control in tab order from `from` that is shown, `step` 1 forwards, -1 back.
Control nextInTabOrder(const MemoryWindow& window, Control from, int step) {
    const auto order = tabOrder();
    const auto size = static_cast<int>(order.size());
    int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
    do {
        // Adding size keeps the index non-negative going back: from 0 with step -1 and 10
        // controls, (0 - 1 + 10) % 10 is 9, the last control. Hidden controls are stepped over.
        at = (at + step + size) % size;
    } while (!window.control(order.at(static_cast<std::size_t>(at))).visible);
    return order.at(static_cast<std::size_t>(at));
}

}  // namespace

void MemoryStoryWindow::perform(const UserAction& action) {
    using K = UserAction::Kind;
    const Control control = action.control;
    // Read before the action, so NextByKey and End work from the list as it was.
    const auto& list = window_.control(control);
    switch (action.kind) {
        case K::Nothing:
        case K::Enter:
        case K::EscapeInOpenList:
            break;
        case K::SelectCategory:
        case K::SelectChoice:
            focus_ = control;
            window_.userSelect(control, action.position);
            break;
        case K::NextByKey:
            focus_ = control;
            if (list.selected + 1 >= static_cast<int>(list.items.size())) {
                break;  // at the last entry, Down goes nowhere
            }
            // A value field's next entry comes as a mouse pick from its drop-down; lItem and
            // Comchoice move their selection.
            if (isValueField(control)) {
                window_.userPick(control, list.selected + 1);
            } else {
                window_.userSelect(control, list.selected + 1);
            }
            break;
        case K::Home:
        case K::End:
            focus_ = control;
            // Home takes entry 0, End the last entry.
            window_.userSelect(
                control, action.kind == K::Home ? 0 : static_cast<int>(list.items.size()) - 1);
            break;
        case K::Type:
            focus_ = control;
            window_.userType(control, action.text);
            break;
        case K::Erase: {
            focus_ = control;
            std::size_t end = list.text.size();  // the last character, all its bytes
            // Steps back over UTF-8 continuation bytes, those of the form 10xxxxxx, so that a
            // character of several bytes goes whole: for a three-byte character the loop passes
            // its two trailing bytes and stops at its first. An empty text stays empty.
            while (end > 0 && (static_cast<unsigned char>(list.text[--end]) & 0xC0U) == 0x80U) {
            }
            window_.userSetText(control, list.text.substr(0, end));
            break;
        }
        case K::Paste:
            focus_ = control;
            window_.userSetText(control, action.text);
            break;
        case K::Pick:
            focus_ = control;
            window_.userPick(control, action.position);
            break;
        case K::FocusResult:
            focus_ = Control::Tretunval;
            window_.userFocus(Control::Tretunval);
            break;
        case K::Tab:
        case K::ShiftTab:
            focus_ = nextInTabOrder(window_, focus_, action.kind == K::Tab ? 1 : -1);
            // Only the result box is told it has the focus; for any other control the focus is
            // only kept here.
            if (focus_ == Control::Tretunval) {
                window_.userFocus(focus_);
            }
            break;
        case K::Escape:
            // Esc presses Command1 and leaves the focus where it was.
            window_.userPress(Control::Command1);
            break;
        case K::Press:
            focus_ = control;
            window_.userPress(control);
            break;
        case K::About:
        case K::AltA:
            focus_ = Control::Command2;
            window_.userPress(Control::Command2);
            // The message is taken away, which stands for the box being closed.
            window_.takeMessages();
            break;
        case K::CloseBox:
            window_.userClose();
            break;
        case K::CodeSelect:
        case K::CodeText:
        case K::CodeCaption:
            // Handler calls go to the layer directly and move no focus.
            performCall(window_, action);
            break;
    }
}

}  // namespace metalweight
