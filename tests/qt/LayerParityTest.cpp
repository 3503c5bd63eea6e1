// The same user actions through the Qt window and through the in-memory window run the
// same handlers, in the same order, and leave the same texts.
#include <QTest>

#include "tests/qt/QtStoryWindow.h"

namespace metalweight {

class LayerParityTest : public QObject {
    Q_OBJECT

  private slots:
    void sameHandlersInSameOrder();
};

void LayerParityTest::sameHandlersInSameOrder() {
    QtStoryWindow window;
    QVERIFY(window.active());
    const std::vector<std::string> faults = parityFaults(window);
    for (const std::string& fault : faults) {
        qWarning("%s", fault.c_str());
    }
    QVERIFY2(faults.empty(), faults.empty() ? "" : faults.front().c_str());
}

}  // namespace metalweight

QTEST_MAIN(metalweight::LayerParityTest)
#include "LayerParityTest.moc"
