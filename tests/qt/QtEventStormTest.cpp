// Thousands of random user events through the real widgets: after every event the
// window and the state agree with each other, and Qt never warns.
#include <QTest>

#include "tests/forms/EventStorm.h"
#include "tests/qt/RunningWindow.h"

namespace metalweight {

namespace {

QStringList warnings;

void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The headless platform cannot raise windows or grab the keyboard; that is the
    // platform, not the program.
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.startsWith(QStringLiteral("This plugin does not support"))) {
        warnings << message;
    }
}

}  // namespace

class QtEventStormTest : public QObject {
    Q_OBJECT

  private slots:
    void randomEventsKeepWindowAndStateInStep();
};

void QtEventStormTest::randomEventsKeepWindowAndStateInStep() {
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    RunningWindow window;
    QVERIFY(window.waitUntilActive());
    StormPlan plan;
    plan.seed = 7U;
    plan.actions = 3000;
    plan.pieces = {"0", "1", "5", "9", "12.5", ".", "-", "e", "E4", " ", "mm", "钢", "x"};
    const std::string fault = stormFault(window, plan);
    qInstallMessageHandler(previous);
    QVERIFY2(fault.empty(), fault.c_str());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

}  // namespace metalweight

QTEST_MAIN(metalweight::QtEventStormTest)
#include "QtEventStormTest.moc"
