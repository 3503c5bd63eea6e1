/*
 * Drives the real Qt window with QTest key and mouse events, so each story action reaches the
 * widgets as a user's input would. The constructor starts the program, records every handler name
 * it runs into trace_, and sets ended_ when the program ends. waitUntilActive has to succeed
 * before any input, because events sent to an inactive window may not arrive. perform turns each
 * UserAction kind into events: list picks go through clickCategory and pickFromList, and message
 * boxes go through closeTheBoxOpenedBy. Code calls go straight to the layer. caption, count and
 * focus read the widgets back so a story can compare them with the state.
 */
#include "tests/qt/RunningWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "tests/qt/PagerActivation.h"

#include "ui/FormDescription.h"

namespace metalweight {

RunningWindow::RunningWindow() : program([this] { ended_ = true; }) {
    // The trace is installed before start, so handlers that run while the program starts are
    // recorded too.
    program.form.setHandlerTrace(
        [this](std::string_view handler) { trace_.emplace_back(handler); });
    program.start();
    window.activateWindow();
}

bool RunningWindow::waitUntilActive() {
    constexpr int kBeforeAskingAgainMs = 5000;
    // The first wait is only 5 s. If the window is still not active, it is asked once more, as a
    // pager asks, and then given the full patience.
    if (QTest::qWaitForWindowActive(&window, kBeforeAskingAgainMs)) {
        return true;
    }
    requestActivationAsPager(window);
    return QTest::qWaitForWindowActive(&window, kWindowSystemPatienceMs);
}

void RunningWindow::clickCategory(int row) {
    QListWidget* list = window.lItem;
    // The click lands on the centre of the row's rectangle, in viewport coordinates, as a mouse
    // click on the entry would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void RunningWindow::pickFromList(QComboBox* combo, int row) {
    // Focus is given first with the mouse reason, as the real click would give it, before the
    // popup opens.
    combo->setFocus(Qt::MouseFocusReason);  // the click that opens the list
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // A list that never shows only gives a warning; the click below is still sent.
    if (!QTest::qWaitForWindowExposed(view->window(), kWindowSystemPatienceMs)) {
        qWarning("the drop-down list did not show");
    }
    const QModelIndex entry = view->model()->index(row, 0);
    // Rows beyond the visible ones have a rectangle outside the viewport until scrolled to, so a
    // click there would miss.
    view->scrollTo(entry);  // the list shows ten entries at a time
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
}

namespace {

// Types a text key by key; characters beyond Latin-1 arrive as key events with text, as
// an input method delivers them.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // Characters below 0x80 go through keyClicks. Any other character, such as "钢", goes as
        // one press and one release of Key_unknown that carries the character as its text.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

}  // namespace

void RunningWindow::closeTheBoxOpenedBy(const std::function<void()>& press) {
    // The box runs its own loop: a timer inside it closes it once it is shown.
    bool seen = false;
    // The timer must be running before press, because press does not return while the box's own
    // loop is running. Every 10 ms it looks for the modal box, and seen makes sure Enter is
    // pressed only once.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && !seen) {
            seen = true;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    watcher.start(10);
    press();
    QTRY_VERIFY_WITH_TIMEOUT(seen, kWindowSystemPatienceMs);
    // First the box must have been seen, then it must be gone, each within the full patience.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kWindowSystemPatienceMs);
    // The window manager hands the activation back when the box closes.
    window.activateWindow();
    QVERIFY(waitUntilActive());
}

void RunningWindow::perform(const UserAction& action) {
    using K = UserAction::Kind;
    QWidget* target = window.widget(action.control);
    const QString text = QString::fromStdString(action.text);
    // Keys go to the control that has the focus, as they do for a user.
    if (action.kind == K::Type || action.kind == K::Erase || action.kind == K::NextByKey ||
        action.kind == K::Home || action.kind == K::End || action.kind == K::Enter) {
        // Only the key-driven kinds move the focus; clicks and pastes reach their widget by other
        // means.
        target->setFocus(Qt::OtherFocusReason);
    }
    switch (action.kind) {
        case K::Nothing:
            break;
        case K::SelectCategory:
            clickCategory(action.position);
            break;
        case K::SelectChoice:
        case K::Pick:
            pickFromList(combo(action.control), action.position);
            break;
        case K::Type:
            typeText(target, text);
            break;
        case K::Erase:
            // End then Backspace removes the last character of the field, whatever the caret
            // position was.
            QTest::keyClick(target, Qt::Key_End);
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case K::Paste: {
            QApplication::clipboard()->setText(text);
            QLineEdit* edit = combo(action.control)->lineEdit();
            edit->setFocus();
            // Select-all first, so the clipboard text replaces the field's whole text instead of
            // being inserted at the caret.
            QTest::keySequence(edit, QKeySequence::SelectAll);
            QTest::keySequence(edit, QKeySequence::Paste);
            break;
        }
        case K::NextByKey:
            QTest::keyClick(target, Qt::Key_Down);
            break;
        case K::Home:
            QTest::keyClick(target, Qt::Key_Home);
            break;
        case K::End:
            QTest::keyClick(target, Qt::Key_End);
            break;
        case K::FocusResult:
            window.lItem->setFocus();
            // The click goes at (4, 4), just inside the top-left of the result field, after focus
            // has been put on the list.
            QTest::mouseClick(window.Tretunval, Qt::LeftButton, {}, QPoint(4, 4));
            break;
        case K::Tab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            break;
        case K::ShiftTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case K::Enter:
            QTest::keyClick(target, Qt::Key_Return);
            // Both the main Return key and the keypad Enter key are sent, so either one can
            // trigger a handler.
            QTest::keyClick(target, Qt::Key_Enter);
            QTest::qWait(50);  // a button's click would be animated
            break;
        case K::EscapeInOpenList: {
            target->setFocus();
            // F4 opens the combo's list from the keyboard. Escape goes to whatever has the focus
            // once the popup is exposed, and the step waits until the popup is hidden.
            QTest::keyClick(target, Qt::Key_F4);
            QWidget* popup = combo(action.control)->view()->window();
            QVERIFY(QTest::qWaitForWindowExposed(popup, kWindowSystemPatienceMs));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kWindowSystemPatienceMs);
            QTest::qWait(50);
            break;
        }
        case K::Escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Here Escape is expected to end the program, so the step waits for the end callback
            // to set ended_.
            QTRY_VERIFY_WITH_TIMEOUT(ended_, kWindowSystemPatienceMs);
            break;
        case K::Press:
            QTest::mouseClick(target, Qt::LeftButton);
            break;
        case K::About:
            closeTheBoxOpenedBy([&] { QTest::mouseClick(window.Command2, Qt::LeftButton); });
            break;
        case K::AltA:
            closeTheBoxOpenedBy(
                [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); });
            break;
        case K::CloseBox:
            window.close();
            break;
        case K::CodeSelect:
        case K::CodeText:
        case K::CodeCaption:
            // Code actions skip the widgets and call the layer directly, as the program's own code
            // would.
            performCall(program.layer, action);
            break;
    }
}

std::string RunningWindow::caption(Control control) {
    QWidget* target = window.widget(control);
    // Labels give their text and frames give their group title; any other control kind is read as
    // a push button's text.
    switch (describe(control).kind) {
        case ControlKind::Label:
            return static_cast<QLabel*>(target)->text().toStdString();
        case ControlKind::Frame:
            return static_cast<QGroupBox*>(target)->title().toStdString();
        default:
            return static_cast<QPushButton*>(target)->text().toStdString();
    }
}

int RunningWindow::count(Control control) {
    // The category list counts its rows; every other control is treated as a combo box and counts
    // its entries.
    return control == Control::lItem ? window.lItem->count() : combo(control)->count();
}

Control RunningWindow::focus() {
    QWidget* focused = QApplication::focusWidget();
    // Controls are tried in kAllControls order, and the first match wins. The ancestor test lets a
    // combo box's line editor count as its field. Frames are skipped because they contain fields
    // and would match them. Frame1 stands for no focus, which includes a null focus widget.
    for (const Control control : kAllControls) {
        QWidget* widget = window.widget(control);
        // A value field's editor has the focus for its field; the frame holds fields.
        if (describe(control).kind != ControlKind::Frame && focused != nullptr &&
            (widget == focused || widget->isAncestorOf(focused))) {
            return control;
        }
    }
    return Control::Frame1;  // no control: the frame takes no focus
}

}  // namespace metalweight
