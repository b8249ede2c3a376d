#include "ui/qt/TfrmMain1.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <optional>
#include <string>

using namespace trelvane;

namespace {

// A frame that notes on which thread the window told it the title.
class TThreadNotingFrame final : public TFrameServices {
public:
    std::string title;
    QThread* titleThread = nullptr;
    void SetApplicationTitle(const std::string& text) override {
        title = text;
        titleThread = QThread::currentThread();
    }
    void SetTaskbarProgress(std::optional<int>) override {}

protected:
    // An error in a handler ends the test program.
    void RunGuarded(void (*call)(void* handler), void* handler) noexcept override { call(handler); }
};

} // namespace

// The reading thread's own rules have their suite in the core; here the Qt window's
// announcement is seen to bring the answer to the window's thread.
class TProbeThreadTest : public QObject {
    Q_OBJECT
private slots:
    void answerReachesTheWindowsThread();
};

void TProbeThreadTest::answerReachesTheWindowsThread() {
    std::atomic<QThread*> readOn = nullptr;
    TThreadNotingFrame frame;
    TfrmMain1 window(
        frame,
        [&readOn](const std::string& path) {
            readOn = QThread::currentThread();
            return TLook::Sized(path, 100);
        },
        TProbeThread::StartDetachedThread, 20);
    window.edtFile1()->setText(QStringLiteral("/srv/share/watched.log"));
    QTRY_COMPARE_WITH_TIMEOUT(frame.title, std::string("0 b/s"), 20000);
    QVERIFY2(frame.titleThread == QThread::currentThread(), "the title came from another thread");
    QVERIFY(readOn.load() != nullptr && readOn.load() != QThread::currentThread());
    window.StopReading();
}

QTEST_MAIN(TProbeThreadTest)
#include "TProbeThreadTest.moc"
