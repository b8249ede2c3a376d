/*
 * Checks the gauge through what it paints, what it stores and what it reports to assistive
 * technology. The pixel cases grab a 23 x 12 gauge and compare the image, pixel by pixel, with a
 * picture worked out from the number of band columns and three colours. The repaint cases instead
 * show the gauge, let the first paints pass, and only then install an event filter that counts new
 * ones. Application-wide palette changes are made on top of a saved palette.
 */
#include "ui/qt/TGauge.h"

#include "SchemePalette.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QImage>
#include <QTest>

using trelvane::TGauge;
using trelvane::test::SchemeCase;

namespace {

// Both differ from each other and from the scheme's black and white, so a colour taken from the
// wrong role shows up as a wrong pixel.
const QColor Fore(200, 0, 0);
const QColor Back(0, 0, 200);

// A light scheme whose button shadow is Fore and whose button face is Back.
QPalette ForeOnBack() {
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Dark, Fore);
    palette.setColor(QPalette::Button, Back);
    return palette;
}

// The first pixel of the grab that is not what the gauge of bandColumns in these colours
// shows, as a message; empty when all are. Every design pixel is an n x n block.
QString WrongPixel(const QImage& image, int n, int bandColumns, const QColor& outline,
                   const QColor& inside, const QColor& band) {
    // Comes first because the loops read 23n x 12n pixels and would run outside a smaller grab.
    if (image.size() != QSize(23 * n, 12 * n)) {
        return QStringLiteral("grab of %1 x %2").arg(image.width()).arg(image.height());
    }
    for (int y = 0; y < 12 * n; ++y) {
        for (int x = 0; x < 23 * n; ++x) {
            const int dx = x / n;
            const int dy = y / n;
            const bool edge = dx == 0 || dy == 0 || dx == 22 || dy == 11;
            // The edge is decided first, as column 0 also satisfies dx <= bandColumns. With
            // bandColumns 10 and n 2, x = 21 is design column 10 and band, x = 22 is column 11 and
            // inside; with 0 no inner column is band.
            const QColor expected = edge ? outline : (dx <= bandColumns ? band : inside);
            if (image.pixelColor(x, y) != expected) {
                return QStringLiteral("pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixelColor(x, y).name(), expected.name());
            }
        }
    }
    return {};
}

// Only whole factors work: a value that is no integer reads as 0, and WrongPixel then reports the
// grab's size.
int ScaleFactor() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
               : 1;
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returning false lets the event go on to the gauge, which still paints.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// Qt Test runs a slot ending in _data first, to fill the rows of its namesake, so the two names
// must change together.
class TGaugeTest : public QObject {
    Q_OBJECT
private slots:
    void drawsOutlineInsideAndBand_data();
    void drawsOutlineInsideAndBand();
    void repaintsOnlyWhenTheStoredValueChanges();
    void takesTheSchemesColoursAtEachPaint_data();
    void takesTheSchemesColoursAtEachPaint();
    void isAProgressBarToAssistiveTechnology();
};

void TGaugeTest::drawsOutlineInsideAndBand_data() {
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("bandColumns");
    // The rows agree with 22 * stored / 100, cut to a whole number, less one and at least 0: 9
    // gives 1 and no band, 10 gives 2 and one column, 50 gives 11 and ten.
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
    gauge.setPalette(ForeOnBack());
    gauge.SetProgress(progress);
    QCOMPARE(gauge.Progress(), stored);

    // Run with QT_SCALE_FACTOR=N too: every design pixel must then be an N x N block.
    const QString wrong =
        WrongPixel(gauge.grab().toImage(), ScaleFactor(), bandColumns, Qt::black, Back, Fore);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TGaugeTest::takesTheSchemesColoursAtEachPaint_data() {
    trelvane::test::AddLinuxSchemes();
}

// The scheme changes while the gauge is shown, as when the user picks another one: the
// gauge paints again, in the new scheme's colours.
void TGaugeTest::takesTheSchemesColoursAtEachPaint() {
    QFETCH(SchemeCase, scheme);
    const QPalette before = QApplication::palette();
    TGauge gauge(nullptr);
    gauge.resize(23, 12);
    gauge.SetProgress(50);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    QCoreApplication::processEvents();
    PaintCounter counter;
    gauge.installEventFilter(&counter);

    QApplication::setPalette(trelvane::test::PaletteOf(scheme.scheme));
    // Awaited before the grab, which makes the gauge paint by itself and would be counted too.
    QTRY_VERIFY(counter.paints > 0);
    const QString wrong = WrongPixel(
        gauge.grab().toImage(), ScaleFactor(), 10, trelvane::test::ColourOf(scheme.outline),
        trelvane::test::ColourOf(scheme.scheme.button), trelvane::test::ColourOf(scheme.band));
    // Put back before the check, since a failing QVERIFY2 returns at once.
    QApplication::setPalette(before);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A palette of the gauge's own is followed as well.
    const int painted = counter.paints;
    gauge.setPalette(ForeOnBack());
    QTRY_VERIFY(counter.paints > painted);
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
    // Delivers any repaint the two calls may have queued, so a count of 0 means none was asked
    // for.
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);

    // Also proves that the counter sees paints, without which the 0 above would say nothing.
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
    // The interface fetched before the change reads the gauge's present value, so it need not be
    // queried again.
    QCOMPARE(value->currentValue().toInt(), 42);
    gauge.SetProgress(150);
    QCOMPARE(value->currentValue().toInt(), 100);
    value->setCurrentValue(7); // Only the monitor sets it.
    QCOMPARE(gauge.Progress(), 100);
}

QTEST_MAIN(TGaugeTest)
#include "TGaugeTest.moc"
