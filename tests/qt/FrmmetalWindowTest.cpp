// What only the Qt window shows: its fixed size, numbers under a German locale and a
// pasted megabyte. What every window does is in the
// stories (WindowStoriesTest).
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "tests/qt/RunningWindow.h"

namespace metalweight {

// Each slot builds its own RunningWindow and waits for it to become active before sending input,
// so no window or typed text carries over from one slot to the next.
class FrmmetalWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void windowHasFixedSize();
    void germanLocaleKeepsDecimalPoint();
    void pastedMegabyteIsHandled();
};

void FrmmetalWindowTest::windowHasFixedSize() {
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    // Equal minimum and maximum sizes leave the layout no room to stretch or shrink the window.
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    QCOMPARE(w.window.size(), QSize(w.window.pixels(5955), w.window.pixels(3870)));
    const Qt::WindowFlags flags = w.window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // A resize request to another size is ignored: the window keeps the size checked just above.
    w.window.resize(800, 600);
    QCOMPARE(w.window.size(), QSize(w.window.pixels(5955), w.window.pixels(3870)));
    // No control moves when others are hidden.
    w.clickCategory(6);
    QVERIFY(!w.window.Comvalue2->isVisible());
    QCOMPARE(w.window.Tretunval->pos(), QPoint(w.window.pixels(240), w.window.pixels(3000)));
}

void FrmmetalWindowTest::germanLocaleKeepsDecimalPoint() {
    // The default locale is saved here and restored at the end of the slot, so other slots in the
    // same run keep their own locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RunningWindow w;
    QVERIFY(w.waitUntilActive());
    w.clickCategory(6);  // round bar
    // Typed with a point even though German uses a comma: the field still reads it, and the result
    // is shown with a point.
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
    // 1 << 20 is 1,048,576 sevens, a number beyond what a double holds, so no result is shown.
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('7')));
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(w.window.Tretunval->text(), QString());  // beyond the double range
    QApplication::clipboard()->setText(QStringLiteral("0.") + QString(1 << 20, QLatin1Char('1')));
    // SelectAll makes the paste replace the sevens; "0." followed by a megabyte of ones still
    // reads as a finite fraction.
    QTest::keySequence(edit, QKeySequence::SelectAll);
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(w.window.Tretunval->text(), QStringLiteral("0.8722"));
}

}  // namespace metalweight

// QTEST_MAIN supplies main, which creates the application and runs the private slots in
// declaration order.
QTEST_MAIN(metalweight::FrmmetalWindowTest)
#include "FrmmetalWindowTest.moc"
