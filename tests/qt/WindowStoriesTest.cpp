// The window's stories told to the Qt window, driven with real key and mouse events; and
// thousands of random user events after each of which the window and the state agree with
// each other, and Qt never warns.
#include <QTest>

#include "tests/forms/EventStorm.h"
#include "tests/forms/WindowStories.h"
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

class WindowStoriesTest : public QObject {
    Q_OBJECT

  private slots:
    void story_data();
    void story();
    void randomEventsKeepWindowAndStateInStep();
};

void WindowStoriesTest::story_data() {
    QTest::addColumn<int>("index");
    const std::vector<Story> stories = windowStories();
    for (std::size_t i = 0; i < stories.size(); ++i) {
        QTest::newRow(stories[i].name.c_str()) << static_cast<int>(i);
    }
}

void WindowStoriesTest::story() {
    QFETCH(int, index);
    const Story story = windowStories().at(static_cast<std::size_t>(index));
    RunningWindow window;
    QVERIFY(window.waitUntilActive());
    const std::vector<std::string> faults = tellStory(story, window);
    for (const std::string& fault : faults) {
        qWarning("%s", fault.c_str());
    }
    QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());
}

void WindowStoriesTest::randomEventsKeepWindowAndStateInStep() {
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

QTEST_MAIN(metalweight::WindowStoriesTest)
#include "WindowStoriesTest.moc"
