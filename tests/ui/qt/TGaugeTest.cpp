#include "ui/qt/TGauge.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QImage>
#include <QTest>

using trelvane::TGauge;

namespace {

const QColor Fore(200, 0, 0);
const QColor Back(0, 0, 200);

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TGaugeTest : public QObject {
    Q_OBJECT
private slots:
    void drawsOutlineInsideAndBand_data();
    void drawsOutlineInsideAndBand();
    void repaintsOnlyWhenTheStoredValueChanges();
    void isAProgressBarToAssistiveTechnology();
};

void TGaugeTest::drawsOutlineInsideAndBand_data() {
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("bandColumns");
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("5: below one column") << 5 << 5 << 0;
    QTest::newRow("9: F is 1, still none") << 9 << 9 << 0;
    QTest::newRow("10") << 10 << 10 << 1;
    QTest::newRow("50") << 50 << 50 << 10;
    QTest::newRow("100: the whole inside") << 100 << 100 << 21;
    QTest::newRow("150 stored as 100") << 150 << 100 << 21;
    QTest::newRow("-5 stored as 0") << -5 << 0 << 0;
}

void TGaugeTest::drawsOutlineInsideAndBand() {
    QFETCH(int, progress);
    QFETCH(int, stored);
    QFETCH(int, bandColumns);
    TGauge gauge(nullptr);
    gauge.resize(23, 12);
    gauge.SetColors(Fore, Back);
    gauge.SetProgress(progress);
    QCOMPARE(gauge.Progress(), stored);

    // Run with QT_SCALE_FACTOR=N too: every design pixel must then be an N x N block.
    const int n = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                      ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
                      : 1;
    const QImage image = gauge.grab().toImage();
    QCOMPARE(image.size(), QSize(23 * n, 12 * n));
    for (int y = 0; y < 12 * n; ++y) {
        for (int x = 0; x < 23 * n; ++x) {
            const int dx = x / n;
            const int dy = y / n;
            const bool outline = dx == 0 || dy == 0 || dx == 22 || dy == 11;
            const QColor expected = outline ? Qt::black : (dx <= bandColumns ? Fore : Back);
            if (image.pixelColor(x, y) != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(x, y).name(), expected.name())));
            }
        }
    }
}

void TGaugeTest::repaintsOnlyWhenTheStoredValueChanges() {
    TGauge gauge(nullptr);
    gauge.resize(23, 12);
    gauge.SetProgress(100);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    QCoreApplication::processEvents();
    PaintCounter counter;
    gauge.installEventFilter(&counter);

    gauge.SetProgress(100);
    gauge.SetProgress(150); // Clamps to the value held.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);

    gauge.SetProgress(99);
    QTRY_VERIFY(counter.paints > 0);
}

void TGaugeTest::isAProgressBarToAssistiveTechnology() {
    TGauge gauge(nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&gauge);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value != nullptr);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    gauge.SetProgress(42);
    QCOMPARE(value->currentValue().toInt(), 42);
    gauge.SetProgress(150);
    QCOMPARE(value->currentValue().toInt(), 100);
    value->setCurrentValue(7); // Only the monitor sets it.
    QCOMPARE(gauge.Progress(), 100);
}

QTEST_MAIN(TGaugeTest)
#include "TGaugeTest.moc"
