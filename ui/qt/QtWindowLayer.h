#pragma once

#include <QObject>
#include <functional>

#include "ui/WindowLayer.h"
#include "ui/qt/FrmmetalWindow.h"

namespace metalweight {

// The window layer over the Qt widgets of FrmmetalWindow.
//
// What the user does reaches the handlers this way: a selection in lItem (mouse or
// keyboard, also of the entry already selected) or in Comchoice (an entry chosen from
// its list, by mouse, keyboard or wheel) runs the selection handler; an edit of a value
// field's text runs its change handler once per edit; an entry chosen from a value
// field's drop-down runs its click handler only; the focus entering Tretunval runs its
// focus handler; a press of Command1 or Command2 (mouse, Space, Alt+A, or Esc for
// Command1) runs its click handler. A change made from code runs its handler at once,
// exactly once; the signals Qt emits for it run nothing.
class QtWindowLayer final : public QObject, public WindowLayer {
    Q_OBJECT
  public:
    // How the program ends; by default the application's event loop is left.
    using Ender = std::function<void()>;

    explicit QtWindowLayer(FrmmetalWindow& window, Ender ender = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    [[nodiscard]] QComboBox* combo(Control control) const;
    void wireUserEvents();

    FrmmetalWindow& window_;
    Ender ender_;
};

}  // namespace metalweight
