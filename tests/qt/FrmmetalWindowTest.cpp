// What only the Qt window shows: its About box, its fixed size, the names screen readers
// hear, numbers under a German locale and a pasted megabyte. What every window does is in the
// stories (WindowStoriesTest).
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "tests/qt/WindowFixture.h"

namespace metalweight {

class FrmmetalWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void altAOpensAboutBox();
    void windowHasFixedSize();
    void captionsNameTheirFields();
    void germanLocaleKeepsDecimalPoint();
    void pastedMegabyteIsHandled();
};

void FrmmetalWindowTest::altAOpensAboutBox() {
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool seen = false;
    // The access key animates a click: the box opens a moment later, in its own loop.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen) {
            return;
        }
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        QTest::keyClick(box, Qt::Key_Return);
    });
    watcher.start(10);
    w.window.comvalue1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(seen, kWindowSystemPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kWindowSystemPatienceMs);
    QCOMPARE(w.trace.back(), std::string("Command2_Click"));
    QCOMPARE(title, QStringLiteral("金属材料单重计算"));
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("有关常用金属材料理论单重计算程序。"));
    QVERIFY(lines[1].isEmpty());
    QCOMPARE(lines[2], QStringLiteral("选择类别并给出显示变量，即可计算出对应单重。"));
    QVERIFY(lines[5].isEmpty());
    QCOMPARE(lines[6], QStringLiteral("版本 1.0.5 (1999)"));
}

void FrmmetalWindowTest::windowHasFixedSize() {
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    QCOMPARE(w.window.size(), QSize(w.window.pixels(5955), w.window.pixels(3870)));
    const Qt::WindowFlags flags = w.window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    w.window.resize(800, 600);
    QCOMPARE(w.window.size(), QSize(w.window.pixels(5955), w.window.pixels(3870)));
    // No control moves when others are hidden.
    w.clickCategory(6);
    QVERIFY(!w.window.Comvalue2->isVisible());
    QCOMPARE(w.window.Tretunval->pos(), QPoint(w.window.pixels(240), w.window.pixels(3000)));
}

void FrmmetalWindowTest::captionsNameTheirFields() {
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    const auto name = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(w.window.comvalue1), QStringLiteral("外径(mm):"));
    QCOMPARE(name(w.window.Comvalue2), QStringLiteral("壁厚(mm):"));
    QCOMPARE(name(w.window.Tretunval), QStringLiteral("计算单重(kg/m):"));
    QCOMPARE(name(w.window.lItem), QStringLiteral("计算类别:"));
    // The choice list is named by its caption, which also labels it.
    QCOMPARE(name(w.window.Comchoice), QStringLiteral("管道材质:"));
    QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(w.window.Comchoice);
    bool labelled = false;
    for (const auto& [other, relation] : choice->relations(QAccessible::Label)) {
        labelled = labelled || other->object() == w.window.Lbchoice;
    }
    QVERIFY(labelled);
    w.clickCategory(6);
    QCOMPARE(name(w.window.comvalue1), QStringLiteral("直径(mm):"));
}

void FrmmetalWindowTest::germanLocaleKeepsDecimalPoint() {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    w.clickCategory(6);  // round bar
    QTest::keyClicks(w.window.comvalue1, QStringLiteral("12.5"));
    QCOMPARE(w.window.Tretunval->text(), QStringLiteral("0.9633"));
    w.clickCategory(11);  // wire: its presets show points too
    QCOMPARE(w.window.comvalue1->itemText(0), QStringLiteral("0.16"));
    RunningWindow::pickFromList(w.window.comvalue1, 7);  // 2.8
    QCOMPARE(w.window.Tretunval->text(), QStringLiteral("0.0483"));
    QLocale::setDefault(previous);
}

void FrmmetalWindowTest::pastedMegabyteIsHandled() {
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    w.clickCategory(10);  // plate
    QLineEdit* edit = w.window.comvalue1->lineEdit();
    edit->setFocus();
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(w.window.Tretunval->text(), QString());  // beyond the double range
    QApplication::clipboard()->setText(QStringLiteral("0.") + QString(1 << 20, QLatin1Char('1')));
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(w.window.Tretunval->text(), QStringLiteral("0.8722"));
}

}  // namespace metalweight

QTEST_MAIN(metalweight::FrmmetalWindowTest)
#include "FrmmetalWindowTest.moc"
