#include "ui/TProbeThread.h"

#include "ui/EOutOfResources.h"
#include "ui/Ticks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

using namespace trelvane;
using trelvane::test::AnswerOf;
using trelvane::test::TAnswer;

namespace {

constexpr int Period = 20;
constexpr int Patience = 20000;

// A reader the test steers from outside: it counts its reads, notes how many overlap, and
// holds each one while the gate is shut. Shared with the thread, which may outlive a test.
struct TFakeReader {
    std::mutex lock;
    std::condition_variable opened;
    bool shut = false;
    int started = 0;
    int finished = 0;
    int inside = 0;
    int mostInside = 0;
    std::vector<std::string> paths;
    TAnswer answer = 100;
    bool fail = false;
    Qt::HANDLE thread = nullptr;

    TLook Read(const std::string& path) {
        std::unique_lock guard(lock);
        ++started;
        mostInside = std::max(mostInside, ++inside);
        paths.push_back(path);
        thread = QThread::currentThreadId();
        opened.wait(guard, [this] { return !shut; });
        --inside;
        ++finished;
        if (fail) {
            fail = false;
            throw std::runtime_error("The device is not ready");
        }
        return test::LookOf(path, answer);
    }
    void Shut() {
        const std::lock_guard guard(lock);
        shut = true;
    }
    void Open() {
        {
            const std::lock_guard guard(lock);
            shut = false;
        }
        opened.notify_all();
    }
    void Answer(TAnswer next) {
        const std::lock_guard guard(lock);
        answer = next;
    }
    template <typename T> T Get(T TFakeReader::*field) {
        const std::lock_guard guard(lock);
        return this->*field;
    }
};

} // namespace

class TProbeThreadTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void answersAreAppliedOnTheUserInterfaceThread();
    void hungReadHoldsBackTheNextAndCountsOnceWhenAnswered();
    void unchangedAnswersDoNotWakeTheWindow();
    void goingAwayDuringAHungReadReturnsAtOnce();
    void errorOfTheReadIsRaisedOnTheUserInterfaceThread();
    void noThreadMeansNoTimer();

private:
    std::unique_ptr<TProbeThread> Start();
    // As the window announces: a queued call of answered on this thread. A call still
    // queued from a thread of an earlier case is dropped.
    TProbeThread::TAnnounce Announce() {
        return [this, generation = ++generation_] {
            QMetaObject::invokeMethod(
                this,
                [this, generation] {
                    if (thread && generation == generation_) {
                        answered();
                    }
                },
                Qt::QueuedConnection);
        };
    }
    int generation_ = 0;
    std::function<void()> answered;

    std::shared_ptr<TFakeReader> reader;
    std::vector<TAnswer> applied;
    std::vector<Qt::HANDLE> appliedOn;
    int wakes = 0;
    bool raised = false;
    std::unique_ptr<TProbeThread> thread;
};

void TProbeThreadTest::init() {
    thread.reset();
    reader = std::make_shared<TFakeReader>();
    applied.clear();
    appliedOn.clear();
    wakes = 0;
    raised = false;
}

std::unique_ptr<TProbeThread> TProbeThreadTest::Start() {
    answered = [this] {
        ++wakes;
        if (auto look = thread->Take()) {
            applied.push_back(AnswerOf(*look));
            appliedOn.push_back(QThread::currentThreadId());
        }
    };
    return std::make_unique<TProbeThread>(
        [shared = reader](const std::string& path) { return shared->Read(path); }, Period,
        Announce());
}

void TProbeThreadTest::answersAreAppliedOnTheUserInterfaceThread() {
    thread = Start();
    thread->SetPath("/srv/share/watched.log");
    QTRY_VERIFY_WITH_TIMEOUT(!applied.empty(), Patience);
    QCOMPARE(applied.front(), TAnswer(100));
    QCOMPARE(appliedOn.front(), QThread::currentThreadId());
    QVERIFY(reader->Get(&TFakeReader::thread) != QThread::currentThreadId());
    QTRY_VERIFY_WITH_TIMEOUT(reader->Get(&TFakeReader::paths).back() == "/srv/share/watched.log",
                             Patience);
}

void TProbeThreadTest::hungReadHoldsBackTheNextAndCountsOnceWhenAnswered() {
    reader->answer = std::nullopt;
    reader->Shut();
    thread = Start();
    QTRY_COMPARE_WITH_TIMEOUT(reader->Get(&TFakeReader::started), 1, Patience);
    // Ten periods pass with the read unanswered; the window keeps handling its events.
    QElapsedTimer held;
    held.start();
    QTRY_VERIFY_WITH_TIMEOUT(held.elapsed() >= 10 * Period, Patience);
    QCOMPARE(reader->Get(&TFakeReader::started), 1);
    QVERIFY(applied.empty());

    reader->Answer(4096);
    reader->Open();
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), std::size_t{1}, Patience);
    QCOMPARE(applied.front(), TAnswer(4096));
    // Reads go on at their rhythm, one at a time.
    reader->Answer(8192);
    QTRY_VERIFY_WITH_TIMEOUT(reader->Get(&TFakeReader::finished) >= 4, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(applied.size() >= 2, Patience);
    QCOMPARE(applied[1], TAnswer(8192));
    QCOMPARE(reader->Get(&TFakeReader::mostInside), 1);
}

void TProbeThreadTest::unchangedAnswersDoNotWakeTheWindow() {
    thread = Start();
    QTRY_VERIFY_WITH_TIMEOUT(reader->Get(&TFakeReader::finished) >= 6, Patience);
    QCoreApplication::processEvents();
    QCOMPARE(applied, std::vector<TAnswer>{100});
    QCOMPARE(wakes, 1);
    // A new display mode brings the same answer once more.
    thread->ShowNextAnswer();
    QTRY_COMPARE_WITH_TIMEOUT(applied.size(), std::size_t{2}, Patience);
}

void TProbeThreadTest::goingAwayDuringAHungReadReturnsAtOnce() {
    reader->Shut();
    thread = Start();
    QTRY_COMPARE_WITH_TIMEOUT(reader->Get(&TFakeReader::started), 1, Patience);
    thread.reset(); // would hang here if it waited for the thread
    reader->Open();
    QTRY_VERIFY_WITH_TIMEOUT(reader->Get(&TFakeReader::finished) >= 1, Patience);
    // The answer goes nowhere, and the thread reads no more.
    QElapsedTimer after;
    after.start();
    QTRY_VERIFY_WITH_TIMEOUT(after.elapsed() >= 5 * Period, Patience);
    QCOMPARE(reader->Get(&TFakeReader::started), 1);
    QVERIFY(applied.empty());
    QCOMPARE(wakes, 0);
}

void TProbeThreadTest::noThreadMeansNoTimer() {
    const auto noThread = [](std::function<void()>) { return false; };
    QVERIFY_THROWS_EXCEPTION(EOutOfResources,
                             TProbeThread(ProbeFile, Period, Announce(), noThread));
}

void TProbeThreadTest::errorOfTheReadIsRaisedOnTheUserInterfaceThread() {
    reader->fail = true;
    answered = [this] {
        try {
            if (auto look = thread->Take()) {
                applied.push_back(AnswerOf(*look));
            }
        } catch (const std::runtime_error& error) {
            raised = QString::fromUtf8(error.what()) == "The device is not ready";
        }
    };
    thread = std::make_unique<TProbeThread>(
        [shared = reader](const std::string& path) { return shared->Read(path); }, Period,
        Announce());
    QTRY_VERIFY_WITH_TIMEOUT(raised, Patience);
    // The next read answers as usual.
    QTRY_COMPARE_WITH_TIMEOUT(applied, std::vector<TAnswer>{100}, Patience);
    thread.reset();
}

QTEST_GUILESS_MAIN(TProbeThreadTest)
#include "TProbeThreadTest.moc"
