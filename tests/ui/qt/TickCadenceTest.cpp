/*
 * Grows a file while the Qt main window watches it, and checks that the median speed shown is
 * within a factor of two of the growth rate.
 */
#include "ui/qt/TfrmMain1.h"

#include "TempDir.h"
#include "app/qt/FrameTestMain.h"
#include "ui/SteadyGrowth.h"
#include "ui/TMonitor.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>

using namespace trelvane;

class TickCadenceTest : public QObject {
    Q_OBJECT
private slots:
    void steadyGrowthShowsOneSecondsGrowthPerTick();
};

// The reading thread's rhythm drives the ticks; a rhythm at a fraction of the period would
// show that fraction of the rate.
void TickCadenceTest::steadyGrowthShowsOneSecondsGrowthPerTick() {
    const test::TempDir dir;
    test::TSteadyGrowth growth(dir / "growing.bin");
    TfrmMain1 window(TApplication::Instance());
    TApplication::Instance().SetMainForm(&window);
    window.chkShowBytes1()->setChecked(true);
    window.edtFile1()->setText(QString::fromStdString(growth.Path()));

    // qWait runs the event loop, so the window can update between steps; 30 s bounds a stalled
    // run.
    QElapsedTimer waited;
    waited.start();
    while (!growth.Enough() && waited.elapsed() < 30000) {
        QTest::qWait(10);
        growth.Step(window.Shown().speed);
    }
    // Cleared before the checks, as a failing QVERIFY2 returns at once and destroys the local
    // window.
    TApplication::Instance().SetMainForm(nullptr);
    QVERIFY2(growth.Enough(), qPrintable("rates seen: " + QString::fromStdString(growth.Rates())));
    const auto median = growth.MedianRate();
    // For a rate of 1000, 500 to 2000 passes; ticks at a quarter of the period would show 250 and
    // fail.
    QVERIFY2(median >= test::TSteadyGrowth::BytesPerSecond / 2 &&
                 median <= test::TSteadyGrowth::BytesPerSecond * 2,
             qPrintable("rates seen: " + QString::fromStdString(growth.Rates())));
}

TRELVANE_FRAME_TEST_MAIN(TickCadenceTest)
#include "TickCadenceTest.moc"
