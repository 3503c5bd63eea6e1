#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/Control.h"

namespace metalweight {

// A window-layer operation that could not be carried out. It ends the handler that made
// the call and every handler it is nested in; the layer that delivered the event
// catches it, and the window goes on taking events.
class WindowLayerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The handlers a window layer runs on its controls' events.
class FormEvents {
  public:
    virtual ~FormEvents() = default;
    // lItem or Comchoice: an entry was selected (by the user or from code).
    virtual void selectionMade(Control control) = 0;
    // A value field's text changed (typed, or set from code).
    virtual void textChanged(Control control) = 0;
    // An entry was picked from a value field's drop-down list.
    virtual void entryPicked(Control control) = 0;
    // Tretunval received the keyboard focus.
    virtual void focusEntered(Control control) = 0;
    // Command1 or Command2 was pressed.
    virtual void pressed(Control control) = 0;
};

// The operations the form's handlers perform on the window and its controls, with the
// window's rules, kept here once for every toolkit:
// - an operation is refused (WindowLayerError) on a control of the wrong kind, and a
//   selected position outside the list with "no entry N in X";
// - setting the selected position of lItem or Comchoice runs FormEvents::selectionMade
//   at once, also when the position does not change; setting the text of a value field
//   runs FormEvents::textChanged at once, also when the text does not change. Each runs
//   to its end before the call returns. Nothing else that the handlers do raises an
//   event, and a toolkit's own notifications of a change made from code run nothing;
// - a caption names the field it stands above, for screen readers.
// A toolkit provides the hooks below, each of which touches or reads one control as it
// is told and raises nothing; it delivers its user's actions through `deliver`.
class WindowLayer {
  public:
    virtual ~WindowLayer() = default;

    void setEventSink(FormEvents* events) { events_ = events; }

    std::string windowCaption() { return readWindowCaption(); }
    void setWindowCaption(std::string_view caption) { writeWindowCaption(caption); }

    // Frame1, the labels and the buttons.
    void setCaption(Control control, std::string_view caption);
    void setVisible(Control control, bool visible) { showControl(control, visible); }

    // lItem, Comchoice and the value fields.
    void addItem(Control control, std::string_view text);
    // The entry's text; empty at or past the end of the list.
    std::string itemText(Control control, int position);
    // -1 when nothing is selected.
    int selectedPosition(Control control);
    // lItem and Comchoice only.
    void setSelectedPosition(Control control, int position);
    // Removes every entry; a value field's text becomes empty too. Runs no handler.
    void clear(Control control);

    // The value fields and Tretunval.
    std::string text(Control control);
    void setText(Control control, std::string_view text);
    // Selects `length` characters from character `start` of Tretunval's text.
    void setTextSelection(Control control, int start, int length);

    // A modal information box with one OK button; returns when the user closes it. The
    // text separates its lines with carriage returns.
    void showMessage(std::string_view text, std::string_view title) { showMessageBox(text, title); }
    // Ends the program at once; no handler runs on the way out.
    void endProgram() { leave(); }

  protected:
    // Runs a handler, if the window has handlers; it runs to its end before this returns.
    template <typename Handler>
    void tell(Handler handler) {
        if (events_ != nullptr) {
            handler(*events_);
        }
    }
    // Runs a handler for a user's action; a failing window call ends it there, and the
    // window goes on taking events.
    template <typename Handler>
    void deliver(Handler handler) {
        try {
            tell(handler);
        } catch (const WindowLayerError& error) {
            reportRefusal(error.what());
        }
    }

    // The hooks. A control passed to one is of the kind the hook is for.
    virtual std::string readWindowCaption() = 0;
    virtual void writeWindowCaption(std::string_view caption) = 0;
    virtual void showCaption(Control control, std::string_view caption) = 0;
    // Names `field` for screen readers after the caption above it.
    virtual void nameField(Control field, std::string_view name) = 0;
    virtual void showControl(Control control, bool visible) = 0;
    // Adds an entry at the end; the selection and a value field's text stay as they are.
    virtual void appendItem(Control control, std::string_view text) = 0;
    virtual int itemCount(Control control) = 0;
    // The text of an entry that is in the list.
    virtual std::string readItem(Control control, int position) = 0;
    // -1 when nothing is selected.
    virtual int readSelection(Control control) = 0;
    // Selects an entry that is in the list, or none (-1).
    virtual void select(Control control, int position) = 0;
    // Empties the list.
    virtual void removeItems(Control control) = 0;
    virtual std::string readText(Control control) = 0;
    // A value field's text set from code selects no entry of its list.
    virtual void writeText(Control control, std::string_view text) = 0;
    // Selects Tretunval's text from UTF-16 position `from` to `to`; none when they meet.
    virtual void selectText(Control control, int from, int to) = 0;
    virtual void showMessageBox(std::string_view text, std::string_view title) = 0;
    virtual void leave() = 0;
    // A window call refused while a user's action was handled.
    virtual void reportRefusal(std::string_view what) = 0;

  private:
    FormEvents* events_ = nullptr;
};

}  // namespace metalweight
