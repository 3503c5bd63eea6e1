// The window's stories told to the Qt window, driven with real key and mouse events.
#include <QTest>

#include "tests/forms/WindowStories.h"
#include "tests/qt/RunningWindow.h"

namespace metalweight {

class WindowStoriesTest : public QObject {
    Q_OBJECT

  private slots:
    void story_data();
    void story();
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

}  // namespace metalweight

QTEST_MAIN(metalweight::WindowStoriesTest)
#include "WindowStoriesTest.moc"
