/*
 * Keeps every control's state in an array of ControlData indexed by the Control value, and answers
 * the WindowLayer calls by reading and writing it. The user methods play the user's actions: they
 * change the data first, as the real window would, and only then hand the matching event to the
 * form's handlers through tell, so a handler sees the new state. Message boxes are recorded rather
 * than shown, for takeMessages to return.
 */
#include "tools/scenario/MemoryWindow.h"

#include <algorithm>

#include "ui/FormDescription.h"
#include "ui/TextPositions.h"

namespace metalweight {

MemoryWindow::MemoryWindow() {
    for (const ControlDescription& d : kFormControls) {
        // Value fields and Tretunval keep their stored text in text and the others in caption;
        // lItem and Comchoice, which hold neither, take their empty stored text as a caption.
        std::string& stored = hasText(d.control) ? data(d.control).text : data(d.control).caption;
        stored = d.storedText;
    }
}

std::string MemoryWindow::selectedText(Control control) const {
    const ControlData& d = data(control);
    // The selection is held in UTF-16 units, so both ends are turned into byte offsets before the
    // cut.
    const std::size_t begin = utf8Offset(d.text, d.selectionFrom);
    const std::size_t end = utf8Offset(d.text, d.selectionTo);
    return d.text.substr(begin, end - begin);
}

std::vector<MemoryWindow::Message> MemoryWindow::takeMessages() {
    std::vector<Message> taken;
    // Swapping leaves messages_ empty, so each box is returned only once.
    taken.swap(messages_);
    return taken;
}

void MemoryWindow::userSelect(Control control, int position) {
    data(control).selected = position;
    tell([control](FormEvents& e) { e.selectionMade(control); });
}

void MemoryWindow::userType(Control control, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // The byte length of the next character: one UTF-16 position reaches past a whole
        // sequence, a 4-byte one included. Each step appends to the field's current text, so
        // whatever a handler wrote into it meanwhile is kept; typing "7.5" into an empty field
        // sets "7", then "7.", then "7.5".
        const std::size_t length = utf8Offset(text.substr(i), 1);
        userSetText(control, data(control).text + std::string(text.substr(i, length)));
        i += length;
    }
}

void MemoryWindow::userSetText(Control control, std::string_view text) {
    // What the user types leaves the list's entry selected, as in the toolkits' combo boxes.
    const int entry = data(control).selected;
    writeText(control, text);
    data(control).selected = entry;
    // Only value fields have a change handler; setting Tretunval's text this way runs none.
    if (isValueField(control)) {
        tell([control](FormEvents& e) { e.textChanged(control); });
    }
}

void MemoryWindow::userPick(Control control, int position) {
    ControlData& d = data(control);
    // The text is set directly, not through writeText, so no change event fires and only the click
    // handler runs; at() throws on a position outside the list.
    d.text = d.items.at(static_cast<std::size_t>(position));
    d.selected = position;
    tell([control](FormEvents& e) { e.entryPicked(control); });
}

void MemoryWindow::userFocus(Control control) {
    tell([control](FormEvents& e) { e.focusEntered(control); });
}

void MemoryWindow::userPress(Control control) {
    tell([control](FormEvents& e) { e.pressed(control); });
}

void MemoryWindow::showCaption(Control control, std::string_view caption) {
    data(control).caption = caption;
}

void MemoryWindow::showControl(Control control, bool visible) {
    data(control).visible = visible;
}

void MemoryWindow::appendItem(Control control, std::string_view text) {
    data(control).items.emplace_back(text);
}

int MemoryWindow::itemCount(Control control) {
    return static_cast<int>(data(control).items.size());
}

std::string MemoryWindow::readItem(Control control, int position) {
    return data(control).items.at(static_cast<std::size_t>(position));
}

void MemoryWindow::removeItems(Control control) {
    ControlData& d = data(control);
    d.items.clear();
    // The text stays; WindowLayer::clear empties a value field's text itself.
    d.selected = -1;
}

void MemoryWindow::writeText(Control control, std::string_view text) {
    // A new text: a value field's list selection and Tretunval's text selection go.
    ControlData& d = data(control);
    d.text = text;
    if (isValueField(control)) {
        d.selected = -1;
    }
    // Any new text resets the text selection, for every control.
    d.selectionFrom = 0;
    d.selectionTo = 0;
}

void MemoryWindow::selectText(Control control, int from, int to) {
    ControlData& d = data(control);
    // The positions arrive already in UTF-16 units, as setTextSelection computes them, and are
    // stored without checks.
    d.selectionFrom = from;
    d.selectionTo = to;
}

void MemoryWindow::showMessageBox(std::string_view text, std::string_view title) {
    messages_.push_back({std::string(text), std::string(title)});
}

}  // namespace metalweight
