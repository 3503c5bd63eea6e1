#include "ui/qt/FrmmetalWindow.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <limits>

#include "ui/FormDescription.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/icons/metalweight.xpm"

namespace metalweight {
namespace {

constexpr double kReferenceDpi = 96.0;

QString storedText(Control control) {
    return QString::fromUtf8(describe(control).storedText.data(),
                             static_cast<qsizetype>(describe(control).storedText.size()));
}

QLabel* makeLabel(QWidget* parent, Control control) {
    auto* label = new QLabel(storedText(control), parent);
    label->setTextFormat(Qt::PlainText);
    // Captions sit at the top-left of their area, as the result caption must: the
    // result box covers the lower part of its label.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QComboBox* makeValueField(QWidget* parent, Control control) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // The field takes exactly what is typed: no completion, nothing added on Enter.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Any text, of any length, is the field's text; none is cut short.
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    combo->setEditText(storedText(control));
    return combo;
}

// A control of the kind the form describes, in `parent`.
QWidget* makeControl(const ControlDescription& description, QWidget* parent) {
    const Control control = description.control;
    switch (description.kind) {
        case ControlKind::PushButton:
            return new QPushButton(storedText(control), parent);
        case ControlKind::ListBox:
            return new CategoryList(parent);
        case ControlKind::Frame:
            return new QGroupBox(storedText(control), parent);
        case ControlKind::ValueCombo:
            return makeValueField(parent, control);
        case ControlKind::DropDownList:
            return new QComboBox(parent);
        case ControlKind::TextBox: {
            auto* box = new ResultBox(parent);
            box->setMaxLength(std::numeric_limits<int>::max());
            return box;
        }
        case ControlKind::Label:
            return makeLabel(parent, control);
    }
    return nullptr;
}

}  // namespace

FrmmetalWindow::FrmmetalWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("Frmmetal"));
    setWindowTitle(QStringLiteral("Frmmetal"));
    setWindowIcon(QIcon(QPixmap(metalweight_xpm)));

    // Created in the window's order, parents before children.
    for (const ControlDescription& d : kFormControls) {
        QWidget* made = makeControl(d, d.parent ? widget(*d.parent) : this);
        made->setObjectName(QString::fromLatin1(controlName(d.control)));
        const TwipsRect p = d.place;
        made->setGeometry(pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height));
        widgets_.at(static_cast<std::size_t>(d.control)) = made;
    }
    for (const ControlDescription& d : kFormControls) {
        // Labels lie beneath the other controls, so the result box covers its caption's
        // lower part and takes every click there.
        if (d.kind == ControlKind::Label) {
            widget(d.control)->lower();
        }
        // Each caption names its field, for screen readers too.
        if (const auto caption = captionOf(d.control)) {
            auto* label = static_cast<QLabel*>(widget(*caption));
            label->setBuddy(widget(d.control));
            nameField(d.control, label->text());
        }
    }
    lItem = static_cast<CategoryList*>(widget(Control::lItem));
    Comchoice = static_cast<QComboBox*>(widget(Control::Comchoice));
    comvalue1 = static_cast<QComboBox*>(widget(Control::comvalue1));
    Comvalue2 = static_cast<QComboBox*>(widget(Control::Comvalue2));
    Comvalue3 = static_cast<QComboBox*>(widget(Control::Comvalue3));
    Tretunval = static_cast<ResultBox*>(widget(Control::Tretunval));
    Command1 = static_cast<QPushButton*>(widget(Control::Command1));
    Command2 = static_cast<QPushButton*>(widget(Control::Command2));

    // Tab order: Comvalue3 comes after lItem, not after Comvalue2.
    const auto order = tabOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(widget(order.at(i)), widget(order.at(i + 1)));
    }

    setFixedSize(pixels(kClientWidthTwips), pixels(kClientHeightTwips));
}

void FrmmetalWindow::nameField(Control field, const QString& name) {
    // A list view's accessible name does not come from its buddy: every field is named.
    QWidget* target = widget(field);
    target->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(target); box != nullptr && box->isEditable()) {
        box->lineEdit()->setAccessibleName(name);
    }
}

int FrmmetalWindow::pixels(int twips) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : kReferenceDpi;
    return twipsToPixels(twips, dpi);
}

void FrmmetalWindow::centreOnScreen() {
    centreFrame();
    awaitingFrame_ = frameGeometry().size() == size();
}

void FrmmetalWindow::centreFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // move() places the frame's top-left corner; centre the frame's own size.
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(available.x() + (available.width() - outer.width()) / 2,
         available.y() + (available.height() - outer.height()) / 2);
}

bool FrmmetalWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The first move or resize after which the window has a frame: the frame arrived.
    if (awaitingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        frameGeometry().size() != size()) {
        awaitingFrame_ = false;
        centreFrame();
    }
    return handled;
}

}  // namespace metalweight
