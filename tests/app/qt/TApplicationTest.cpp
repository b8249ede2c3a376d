#include "app/qt/TApplication.h"

#include "TempDir.h"
#include "app/qt/FrameTestMain.h"
#include "ui/frmMain1Design.h"
#include "ui/qt/TLabel.h"
#include "ui/qt/TfrmMain1.h"
#include "ui/qt/X11Window.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

using namespace trelvane;

namespace {

// A probe that fails while told to, and changes the floating-point unit before it does,
// as a library that faulted might. The window's reading thread asks it.
std::atomic<int> failuresLeft = 0;

// What the failing probe throws; the message the box shows follows each kind.
enum class Fault { Runtime, OutOfMemory, System };
std::atomic<Fault> fault = Fault::Runtime;

TLook FailingProbe(const std::string& path) {
    int left = failuresLeft.load();
    while (left > 0 && !failuresLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left > 0) {
        const unsigned short word = 0x027F; // 53-bit precision
        __asm__ __volatile__("fldcw %0" : : "m"(word));
        switch (fault) {
        case Fault::OutOfMemory:
            throw std::bad_alloc();
        case Fault::System:
            throw std::system_error(EIO, std::generic_category(), "Reading the folder");
        case Fault::Runtime:
            break;
        }
        throw std::runtime_error("Disk on fire");
    }
    return ProbeFile(path);
}

QMessageBox* OpenBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

int VisibleBoxes() {
    int boxes = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        boxes += qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible();
    }
    return boxes;
}

} // namespace

class TApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void titleIsTheIconNameAndSameTextChangesNothing();
    void icccmIconNameFollowsTheRate();
    void errorInTickIsShownWhileTicksGoOn();
    void errorsWhileBoxIsOpenAreSummedUpAfterIt();
    void injectedErrorsEachGiveOneBox_data();
    void injectedErrorsEachGiveOneBox();
    void burstOfFailingTicksNeverOpensASecondBox();

private:
    void WatchFile(std::uintmax_t size) {
        test::ResizeFile(path, size);
        window->edtFile1()->setText(QString::fromStdString(path));
    }
    QString Speed() const { return window->lblSpeed1()->text(); }

    // A look begun before the probe stopped failing may still fail. Once the next one has
    // begun, its error has been handed over to this thread, and is handled here.
    void LetLooksInFlightAnswer() {
        const int begun = reads;
        QTRY_VERIFY(reads >= begun + 2);
        QCoreApplication::processEvents();
    }

    // The box runs a loop of its own, so the test looks at it from inside that loop: check
    // runs once the next box is open, and the box is closed with OK afterwards.
    void WhenBoxOpens(std::function<void(QMessageBox*)> check) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, check = std::move(check)] {
            QMessageBox* box = OpenBox();
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            poll->stop();
            poll->deleteLater();
            check(box);
            if (box->isVisible()) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        poll->start(10);
    }

    std::unique_ptr<test::TempDir> dir;
    std::string path;
    // The window's probe, which its reading thread asks.
    std::atomic<TLook (*)(const std::string&)> probeFile{ProbeFile};
    // The looks it has begun.
    std::atomic<int> reads{0};
    std::unique_ptr<TfrmMain1> window;
};

void TApplicationTest::init() {
    dir = std::make_unique<test::TempDir>();
    path = *dir / "watched.bin";
    const auto probe = [this](const std::string& file) {
        ++reads;
        return probeFile.load()(file);
    };
    // Real ticks, only faster.
    window = std::make_unique<TfrmMain1>(TApplication::Instance(), probe,
                                         TProbeThread::StartDetachedThread, 40);
    TApplication::Instance().SetMainForm(window.get());
    TApplication::Instance().SetTitle(ApplicationName);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TApplicationTest::cleanup() {
    failuresLeft = 0;
    fault = Fault::Runtime;
    probeFile = ProbeFile;
    while (QMessageBox* box = OpenBox()) {
        box->button(QMessageBox::Ok)->click();
        QCoreApplication::processEvents();
    }
    TApplication::Instance().SetMainForm(nullptr);
    window.reset();
    dir.reset();
}

void TApplicationTest::titleIsTheIconNameAndSameTextChangesNothing() {
    TApplication& application = TApplication::Instance();
    window->StopReading();
    int changes = 0;
    struct Filter : QObject {
        int* changes;
        bool eventFilter(QObject*, QEvent* event) override {
            *changes += event->type() == QEvent::IconTextChange ||
                        event->type() == QEvent::WindowTitleChange;
            return false;
        }
    } filter;
    filter.changes = &changes;
    window->installEventFilter(&filter);

    application.SetTitle("1.5 kB/s");
    QCOMPARE(window->windowIconText(), QStringLiteral("1.5 kB/s"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Trelvane"));
    const int afterChange = changes;
    QVERIFY(afterChange > 0);
    application.SetTitle("1.5 kB/s");
    QCOMPARE(changes, afterChange);

    // The title is the rate while minimised and the window's own caption again after.
    window->showMinimized();
    QCOMPARE(window->windowTitle(), QStringLiteral("1.5 kB/s"));
    application.SetTitle("0 b/s");
    QCOMPARE(window->windowTitle(), QStringLiteral("0 b/s"));
    window->showNormal();
    QCOMPARE(window->windowTitle(), QStringLiteral("Trelvane"));
    QCOMPARE(window->windowIconText(), QStringLiteral("0 b/s"));
    window->removeEventFilter(&filter);
}

namespace {

// The ICCCM icon name of widget's native window as the X server holds it, with its type.
struct IcccmIconName {
    QByteArray text;
    xcb_atom_t type = XCB_ATOM_NONE;
};
std::optional<IcccmIconName> ReadIcccmIconName(const QWidget& widget) {
    xcb_connection_t* connection = X11Window::Connection();
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, window, XCB_ATOM_WM_ICON_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 8) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return IcccmIconName{QByteArray(bytes, xcb_get_property_value_length(reply.get())),
                         reply->type};
}

} // namespace

// Older taskbars read WM_ICON_NAME, which Qt leaves alone: each rate, minimised or not, must
// reach it too.
void TApplicationTest::icccmIconNameFollowsTheRate() {
    if (X11Window::Connection() == nullptr) {
        QSKIP("Only X11 has the ICCCM icon name; the suite's X11 run reads it.");
    }
    TApplication& application = TApplication::Instance();
    window->StopReading();
    const auto iconName = [this] { return ReadIcccmIconName(*window); };
    for (const char* rate : {"1.5 kB/s", "0 b/s"}) {
        application.SetTitle(rate);
        const auto read = iconName();
        QVERIFY(read.has_value());
        QCOMPARE(read->text, QByteArray(rate));
        QCOMPARE(read->type, xcb_atom_t{XCB_ATOM_STRING});
    }
    window->showMinimized();
    application.SetTitle("2 kB/s");
    QCOMPARE(iconName().value_or(IcccmIconName{}).text, QByteArray("2 kB/s"));
    window->showNormal();
    QCOMPARE(iconName().value_or(IcccmIconName{}).text, QByteArray("2 kB/s"));
}

void TApplicationTest::errorInTickIsShownWhileTicksGoOn() {
    WatchFile(512);
    QTRY_COMPARE(Speed(), QStringLiteral("0 b/s"));
    probeFile = FailingProbe;
    failuresLeft = 1;

    bool seen = false;
    WhenBoxOpens([&](QMessageBox* box) {
        seen = true;
        QCOMPARE(box->windowTitle(), QStringLiteral("0 b/s")); // The title when it opened.
        QCOMPARE(box->text(), QStringLiteral("Disk on fire."));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        QVERIFY(box->button(QMessageBox::Ok) != nullptr);
        QVERIFY(box->isModal());
        QCOMPARE(FloatingPointControlWord(), 0x037Fu);
        // Behind the box the ticks go on. A rate lasts one tick only; the peak stays.
        test::ResizeFile(path, 2048);
        QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("1.5 kB/s"));
        QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("2 kB"));
        QCOMPARE(TApplication::Instance().Title(), Speed().toStdString());
        QCOMPARE(VisibleBoxes(), 1);
    });
    QTRY_VERIFY_WITH_TIMEOUT(seen && OpenBox() == nullptr, 10000);
    if (QTest::currentTestFailed()) {
        return;
    }

    test::ResizeFile(path, 2048 + 2560);
    QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("2.5 kB/s"));
    QCOMPARE(window->lblFileSize1()->text(), QStringLiteral("4.5 kB"));
    QTRY_COMPARE(Speed(), QStringLiteral("0 b/s"));
    QCOMPARE(VisibleBoxes(), 0);
    QVERIFY(!TApplication::Instance().Reports().BoxOpen());
}

void TApplicationTest::errorsWhileBoxIsOpenAreSummedUpAfterIt() {
    WatchFile(512);
    probeFile = FailingProbe;
    failuresLeft = 1000;

    int heldBack = 0;
    QString summary;
    WhenBoxOpens([&](QMessageBox* first) {
        QTRY_VERIFY(TApplication::Instance().Reports().HeldBack() >= 3);
        QCOMPARE(VisibleBoxes(), 1);
        failuresLeft = 0;
        LetLooksInFlightAnswer(); // held back with the others
        heldBack = TApplication::Instance().Reports().HeldBack();
        // The summary opens as soon as this box has closed. It may take the closed box's
        // place in memory, so it is told apart by its text.
        WhenBoxOpens([&, firstText = first->text()](QMessageBox* second) {
            QVERIFY(second->text() != firstText);
            summary = second->text();
            QCOMPARE(VisibleBoxes(), 1);
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(!summary.isEmpty() && OpenBox() == nullptr, 10000);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(summary.startsWith(QString::number(heldBack) + " more errors occurred"),
             qPrintable(summary));
    QVERIFY(summary.endsWith(QStringLiteral("Disk on fire.")));
    QTRY_COMPARE(Speed(), QStringLiteral("0 b/s"));
    QCOMPARE(VisibleBoxes(), 0);
    QVERIFY(!TApplication::Instance().Reports().BoxOpen());
}

void TApplicationTest::injectedErrorsEachGiveOneBox_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("out_of_memory")
        << static_cast<int>(Fault::OutOfMemory) << QStringLiteral("std::bad_alloc.");
    QTest::newRow("system_error") << static_cast<int>(Fault::System)
                                  << QStringLiteral("Reading the folder: Input/output error.");
}

void TApplicationTest::injectedErrorsEachGiveOneBox() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    WatchFile(1000);
    QTRY_COMPARE(Speed(), QStringLiteral("0 b/s"));
    probeFile = FailingProbe;
    fault = static_cast<Fault>(kind);
    failuresLeft = 1;

    QString shown;
    WhenBoxOpens([&](QMessageBox* box) {
        shown = box->text();
        QCOMPARE(VisibleBoxes(), 1);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && OpenBox() == nullptr, 10000);
    QCOMPARE(shown, text);
    // The rate lasts one tick; the peak it raises stays.
    test::ResizeFile(path, 1300);
    QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("300 B/s"));
    QCOMPARE(VisibleBoxes(), 0);
}

void TApplicationTest::burstOfFailingTicksNeverOpensASecondBox() {
    WatchFile(4096);
    QTRY_COMPARE(Speed(), QStringLiteral("0 b/s"));
    probeFile = FailingProbe;
    failuresLeft = 100;

    // Every few milliseconds, through the boxes' own loops too, count what is open.
    int mostOpen = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] { mostOpen = std::max(mostOpen, VisibleBoxes()); });
    watch.start(5);

    QString summary;
    int heldBack = 0;
    WhenBoxOpens([&](QMessageBox*) {
        QTRY_VERIFY_WITH_TIMEOUT(failuresLeft == 0, 20000);
        LetLooksInFlightAnswer();
        // A failure that follows another before this thread took it takes its place, so on
        // a busy machine fewer than the 99 may arrive; each one that arrives is counted.
        heldBack = TApplication::Instance().Reports().HeldBack();
        WhenBoxOpens([&](QMessageBox* second) { summary = second->text(); });
    });
    QTRY_VERIFY_WITH_TIMEOUT(!summary.isEmpty() && OpenBox() == nullptr, 30000);
    watch.stop();
    QCOMPARE(mostOpen, 1);
    QVERIFY(heldBack > 1 && heldBack <= 99);
    QVERIFY2(summary.startsWith(QStringLiteral("%1 more errors occurred").arg(heldBack)),
             qPrintable(summary));

    // Afterwards the figures are right: the change since the last good tick, which the
    // peak keeps after the one tick that shows it as the rate.
    test::ResizeFile(path, 6144);
    QTRY_COMPARE(window->lblMaxPeak1()->text(), QStringLiteral("2 kB/s"));
    QCOMPARE(window->Monitor().PeakSpeed(), 2048);
    QVERIFY(!TApplication::Instance().Reports().BoxOpen());
}

TRELVANE_FRAME_TEST_MAIN(TApplicationTest)
#include "TApplicationTest.moc"
