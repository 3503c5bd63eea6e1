#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WindowLayer.h"

namespace metalweight {

// A window layer held in memory: the controls' captions, texts, lists, selections and
// visibility, with the event rules of the real window. It runs the form's handlers
// without a screen, for the scenario runner and the tests.
class MemoryWindow : public WindowLayer {
  public:
    struct ControlData {
        std::string caption;  // labels, frame and buttons
        std::string text;     // value fields and Tretunval
        std::vector<std::string> items;
        int selected = -1;
        bool visible = true;
        int selectionFrom = 0;  // in UTF-16 code units, Tretunval only
        int selectionTo = 0;
    };

    struct Message {
        std::string text;
        std::string title;
    };

    // The controls as the window creates them, with their stored captions and texts.
    MemoryWindow();

    [[nodiscard]] const ControlData& control(Control control) const { return data(control); }
    [[nodiscard]] const std::string& caption() const { return caption_; }
    [[nodiscard]] bool ended() const { return ended_; }
    // The selected part of Tretunval's text.
    [[nodiscard]] std::string selectedText(Control control) const;
    // The message boxes shown so far, oldest first; taking them empties the list.
    std::vector<Message> takeMessages();

    // What the user does. The caller has checked that the control can take the action
    // (visible, position inside the list). A window call the handlers make that is
    // refused ends the action with its WindowLayerError.
    void userSelect(Control control, int position);
    // Types `text` at the end of the field, one character at a time: the change handler
    // runs once per character.
    void userType(Control control, std::string_view text);
    // Replaces the whole text at once: the change handler runs once.
    void userSetText(Control control, std::string_view text);
    // Picks a list entry: the text becomes the entry's text; the click handler runs.
    void userPick(Control control, int position);
    void userFocus(Control control);
    void userPress(Control control);
    // The close box of the title bar: the program ends, no handler runs.
    void userClose() { ended_ = true; }

  protected:
    // WindowLayer
    std::string readWindowCaption() override { return caption_; }
    void writeWindowCaption(std::string_view caption) override { caption_ = caption; }
    void showCaption(Control control, std::string_view caption) override;
    void nameField(Control /*field*/, std::string_view /*name*/) override {}
    void showControl(Control control, bool visible) override;
    void appendItem(Control control, std::string_view text) override;
    int itemCount(Control control) override;
    std::string readItem(Control control, int position) override;
    int readSelection(Control control) override { return data(control).selected; }
    void select(Control control, int position) override { data(control).selected = position; }
    void removeItems(Control control) override;
    std::string readText(Control control) override { return data(control).text; }
    void writeText(Control control, std::string_view text) override;
    void selectText(Control control, int from, int to) override;
    void showMessageBox(std::string_view text, std::string_view title) override;
    void leave() override { ended_ = true; }
    // A user's action that meets a refused call ends with the error: the scenario, or the
    // test, that made it is told.
    void reportRefusal(std::string_view /*what*/) override {}

  private:
    ControlData& data(Control control) { return controls_[static_cast<std::size_t>(control)]; }
    [[nodiscard]] const ControlData& data(Control control) const {
        return controls_[static_cast<std::size_t>(control)];
    }

    std::array<ControlData, std::size(kAllControls)> controls_;
    std::string caption_ = "Frmmetal";
    std::vector<Message> messages_;
    bool ended_ = false;
};

}  // namespace metalweight
