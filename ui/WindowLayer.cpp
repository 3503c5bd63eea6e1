/*
 * The window calls the form makes: each checks that the control's kind holds what the call
 * touches, throwing WindowLayerError through refuse when it does not, then goes on to a protected
 * virtual that a concrete layer implements. Calls that a user's action would also cause, setting a
 * value field's text or a list's selection, then raise the same event through tell, so the form's
 * handlers run as they would for the user.
 */
#include "ui/WindowLayer.h"

#include <algorithm>

#include "ui/FormDescription.h"
#include "ui/TextPositions.h"

namespace metalweight {
namespace {

// Refuses an operation on a control of a kind that has no `what`.
[[noreturn]] void refuse(std::string_view what, Control control) {
    throw WindowLayerError(std::string(controlName(control)) + " has no " + std::string(what));
}

void requireList(Control control) {
    if (!hasList(control)) {
        refuse("list", control);
    }
}

void requireText(Control control) {
    if (!hasText(control)) {
        refuse("text", control);
    }
}

}  // namespace

void WindowLayer::setCaption(Control control, std::string_view caption) {
    if (!hasCaption(control)) {
        refuse("caption", control);
    }
    showCaption(control, caption);
    for (const Control field : kAllControls) {
        // Each field whose caption is this control is renamed too, so a screen reader's name
        // follows the label: setting lName1 also names comvalue1.
        if (captionOf(field) == control) {
            nameField(field, caption);
        }
    }
}

void WindowLayer::addItem(Control control, std::string_view text) {
    requireList(control);
    appendItem(control, text);
}

std::string WindowLayer::itemText(Control control, int position) {
    requireList(control);
    // A position outside the list gives an empty text rather than an error.
    if (position < 0 || position >= itemCount(control)) {
        return {};
    }
    return readItem(control, position);
}

int WindowLayer::selectedPosition(Control control) {
    requireList(control);
    return readSelection(control);
}

void WindowLayer::setSelectedPosition(Control control, int position) {
    requireList(control);
    // A value field's entry is picked by its user only; from code its text is set.
    if (isValueField(control)) {
        refuse("selection to set", control);
    }
    // -1 is accepted and clears the selection, and it still raises the selection event.
    if (position < -1 || position >= itemCount(control)) {
        throw WindowLayerError("no entry " + std::to_string(position) + " in " +
                               std::string(controlName(control)));
    }
    select(control, position);
    tell([control](FormEvents& e) { e.selectionMade(control); });
}

void WindowLayer::clear(Control control) {
    requireList(control);
    removeItems(control);
    // Through writeText, not setText, so emptying the text here raises no change event.
    if (isValueField(control)) {
        writeText(control, {});  // a value field's text goes with its list
    }
}

std::string WindowLayer::text(Control control) {
    requireText(control);
    return readText(control);
}

void WindowLayer::setText(Control control, std::string_view text) {
    requireText(control);
    writeText(control, text);
    // Only value fields raise a change event, so setting Tretunval's text runs no handler.
    if (isValueField(control)) {
        tell([control](FormEvents& e) { e.textChanged(control); });
    }
}

void WindowLayer::setTextSelection(Control control, int start, int length) {
    if (control != Control::Tretunval) {
        refuse("text selection", control);
    }
    const std::string shown = readText(control);
    // start and length count characters. A negative start becomes 0, a length of 0 or less gives
    // an empty selection at start, and utf16Position stops at the text's end, so a long length
    // ends there. A character beyond the first plane counts twice: in a three-character text with
    // one such character, start 0 and length 3 give 0 to 4.
    start = std::max(start, 0);
    const int from = utf16Position(shown, start);
    const int to = length > 0 ? utf16Position(shown, start + length) : from;
    selectText(control, from, to);
}

}  // namespace metalweight
