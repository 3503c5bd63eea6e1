#include "tests/forms/UserActions.h"

#include <algorithm>
#include <utility>

#include "ui/FormDescription.h"

namespace metalweight {

std::string describeAction(const UserAction& action) {
    using K = UserAction::Kind;
    const std::string on = std::string(controlName(action.control));
    const std::string at = std::to_string(action.position);
    switch (action.kind) {
        case K::Nothing:
            return "start";
        case K::SelectCategory:
            return "select category " + at;
        case K::SelectChoice:
            return "select choice " + at;
        case K::Type:
            return "type \"" + action.text + "\" into " + on;
        case K::Erase:
            return "Backspace in " + on;
        case K::Paste:
            return "paste \"" + action.text + "\" into " + on;
        case K::Pick:
            return "pick entry " + at + " of " + on;
        case K::NextByKey:
            return "Down in " + on;
        case K::Home:
            return "Home in " + on;
        case K::End:
            return "End in " + on;
        case K::FocusResult:
            return "click into the result";
        case K::Tab:
            return "Tab";
        case K::ShiftTab:
            return "Shift+Tab";
        case K::Enter:
            return "Enter in " + on;
        case K::EscapeInOpenList:
            return "Esc in the open list of " + on;
        case K::Escape:
            return "Esc";
        case K::Press:
            return "click on " + on;
        case K::About:
            return "about";
        case K::AltA:
            return "Alt+A";
        case K::CloseBox:
            return "close box";
        case K::CodeSelect:
            return "code selects entry " + at + " of " + on;
        case K::CodeText:
            return "code sets the text of " + on + " to \"" + action.text + "\"";
        case K::CodeCaption:
            return "code sets the caption of " + on + " to \"" + action.text + "\"";
    }
    return "?";
}

UserAction act(UserAction::Kind kind, Control control, int position, std::string text) {
    return {kind, control, position, std::move(text)};
}
UserAction selectCategory(int row) {
    return act(UserAction::Kind::SelectCategory, Control::lItem, row);
}
UserAction selectChoice(int row) {
    return act(UserAction::Kind::SelectChoice, Control::Comchoice, row);
}
UserAction type(Control field, std::string text) {
    return act(UserAction::Kind::Type, field, 0, std::move(text));
}
UserAction paste(Control field, std::string text) {
    return act(UserAction::Kind::Paste, field, 0, std::move(text));
}
UserAction pick(Control field, int row) {
    return act(UserAction::Kind::Pick, field, row);
}

std::vector<UserAction> parityActions() {
    using K = UserAction::Kind;
    return {
        type(Control::comvalue1, "89"),
        type(Control::Comvalue2, "4.5"),
        act(K::FocusResult),
        selectChoice(2),
        pick(Control::comvalue1, 14),
        pick(Control::Comvalue2, 3),
        selectChoice(2),
        selectCategory(1),
        pick(Control::comvalue1, 5),
        pick(Control::Comvalue3, 0),
        type(Control::Comvalue3, "x"),
        selectChoice(3),
        pick(Control::comvalue1, 8),
        act(K::About),
        selectCategory(1),
        act(K::NextByKey),
        paste(Control::comvalue1, "12.5mm"),
        paste(Control::Comvalue2, "63"),
        type(Control::Comvalue3, "6"),
        selectCategory(6),
        pick(Control::comvalue1, 4),
        act(K::NextByKey),
        type(Control::comvalue1, "1e400"),
        selectCategory(10),
        type(Control::comvalue1, "10"),
        act(K::FocusResult),
        selectCategory(0),
    };
}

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

ReferenceWindow::ReferenceWindow() : form(window) {
    form.setHandlerTrace([this](std::string_view handler) { trace.emplace_back(handler); });
    form.Form_Load();
}

namespace {

// The next control in tab order from `from` that is shown, `step` 1 forwards, -1 back.
Control nextInTabOrder(const MemoryWindow& window, Control from, int step) {
    const auto order = tabOrder();
    const auto size = static_cast<int>(order.size());
    int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
    do {
        at = (at + step + size) % size;
    } while (!window.control(order.at(static_cast<std::size_t>(at))).visible);
    return order.at(static_cast<std::size_t>(at));
}

}  // namespace

void ReferenceWindow::perform(const UserAction& action) {
    using K = UserAction::Kind;
    const Control control = action.control;
    const auto& list = window.control(control);
    switch (action.kind) {
        case K::Nothing:
        case K::Enter:
        case K::EscapeInOpenList:
            break;
        case K::SelectCategory:
        case K::SelectChoice:
            focus = control;
            window.userSelect(control, action.position);
            break;
        case K::NextByKey:
            focus = control;
            if (isValueField(control)) {
                window.userPick(control, list.selected + 1);
            } else {
                window.userSelect(control, list.selected + 1);
            }
            break;
        case K::Home:
        case K::End:
            focus = control;
            window.userSelect(control,
                              action.kind == K::Home ? 0 : static_cast<int>(list.items.size()) - 1);
            break;
        case K::Type:
            focus = control;
            window.userType(control, action.text);
            break;
        case K::Erase:
            focus = control;
            window.userSetText(control, list.text.substr(0, list.text.size() - 1));
            break;
        case K::Paste:
            focus = control;
            window.userSetText(control, action.text);
            break;
        case K::Pick:
            focus = control;
            window.userPick(control, action.position);
            break;
        case K::FocusResult:
            focus = Control::Tretunval;
            window.userFocus(Control::Tretunval);
            break;
        case K::Tab:
        case K::ShiftTab:
            focus = nextInTabOrder(window, focus, action.kind == K::Tab ? 1 : -1);
            if (focus == Control::Tretunval) {
                window.userFocus(focus);
            }
            break;
        case K::Escape:
            window.userPress(Control::Command1);
            break;
        case K::Press:
            focus = control;
            window.userPress(control);
            break;
        case K::About:
        case K::AltA:
            focus = Control::Command2;
            window.userPress(Control::Command2);
            window.takeMessages();
            break;
        case K::CloseBox:
            window.userClose();
            break;
        case K::CodeSelect:
        case K::CodeText:
        case K::CodeCaption:
            performCall(window, action);
            break;
    }
}

}  // namespace metalweight
