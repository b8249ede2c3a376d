#include "ui/TProbeThread.h"

#include "ui/EOutOfResources.h"
#include "ui/TGate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace trelvane {
namespace {

using namespace std::chrono_literals;
using test::TGate;

constexpr int Period = 20;
constexpr auto Patience = 20s;

// A reader the test steers from outside: it counts its reads, notes how many overlap, and
// holds each one at its gate. Shared with the thread, which may outlive a test.
struct TFakeReader {
    TGate gate;
    std::mutex lock;
    int started = 0;
    int finished = 0;
    int inside = 0;
    int mostInside = 0;
    std::string lastPath;
    std::thread::id thread;
    std::optional<ByteCount> answer = 100;
    bool fail = false;

    TLook Read(const std::string& path) {
        {
            const std::lock_guard guard(lock);
            ++started;
            mostInside = std::max(mostInside, ++inside);
            lastPath = path;
            thread = std::this_thread::get_id();
        }
        gate.Pass();
        const std::lock_guard guard(lock);
        --inside;
        ++finished;
        if (std::exchange(fail, false)) {
            throw std::runtime_error("The device is not ready");
        }
        return answer ? TLook::Sized(path, *answer) : TLook::NoFile(path);
    }
    template <typename T> T Get(T TFakeReader::*field) {
        const std::lock_guard guard(lock);
        return this->*field;
    }
    void Answer(std::optional<ByteCount> next) {
        const std::lock_guard guard(lock);
        answer = next;
    }
};

// The window's side on the standard library: an announcement is a note in this thread's
// queue, and handling the queue takes what waits, as a window's tick does.
class ProbeThread : public testing::Test {
protected:
    void TearDown() override { thread.reset(); }

    void Start(TProbeThread::TAnnounce announce = {}) {
        if (!announce) {
            announce = [queue = queue_] { queue->Post(); };
        }
        thread = std::make_unique<TProbeThread>(
            [shared = reader](const std::string& path) { return shared->Read(path); }, Period,
            std::move(announce));
    }
    int Get(int TFakeReader::*field) { return reader->Get(field); }

    // Handles the announcements until done() holds or the patience runs out.
    bool HandleUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds patience = Patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (;;) {
            while (queue_->TakeOne(0ms)) {
                ++wakes;
                Apply();
            }
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            if (queue_->TakeOne(5ms)) {
                ++wakes;
                Apply();
            }
        }
    }
    void LetPeriodsPass(int periods) {
        const auto until =
            std::chrono::steady_clock::now() + periods * std::chrono::milliseconds(Period);
        HandleUntil([until] { return std::chrono::steady_clock::now() >= until; });
    }
    void Apply() {
        try {
            if (auto tick = thread->Take()) {
                const TLook& look = tick->look;
                applied.push_back(look.HasSize() ? std::optional(look.Size()) : std::nullopt);
            }
        } catch (const std::runtime_error& error) {
            errors.emplace_back(error.what());
        }
    }

    // Announcements posted and not yet handled; shared with the thread, which may outlive a
    // test.
    struct TQueue {
        std::mutex lock;
        std::condition_variable posted;
        int waiting = 0;
        void Post() {
            {
                const std::lock_guard guard(lock);
                ++waiting;
            }
            posted.notify_all();
        }
        bool TakeOne(std::chrono::milliseconds wait) {
            std::unique_lock guard(lock);
            if (!posted.wait_for(guard, wait, [this] { return waiting > 0; })) {
                return false;
            }
            --waiting;
            return true;
        }
    };
    std::shared_ptr<TQueue> queue_ = std::make_shared<TQueue>();

    std::shared_ptr<TFakeReader> reader = std::make_shared<TFakeReader>();
    std::unique_ptr<TProbeThread> thread;
    std::vector<std::optional<ByteCount>> applied;
    std::vector<std::string> errors;
    int wakes = 0;
};

TEST_F(ProbeThread, ReadsTheNewPathOnAThreadOfItsOwn) {
    Start();
    thread->SetPath("/srv/share/watched.log");
    ASSERT_TRUE(HandleUntil([&] { return !applied.empty(); }));
    EXPECT_EQ(applied.front(), 100);
    EXPECT_NE(reader->Get(&TFakeReader::thread), std::this_thread::get_id());
    EXPECT_TRUE(HandleUntil(
        [&] { return reader->Get(&TFakeReader::lastPath) == "/srv/share/watched.log"; }));
}

TEST_F(ProbeThread, HungReadHoldsBackTheNextAndCountsOnceWhenAnswered) {
    reader->answer = std::nullopt;
    reader->gate.Shut();
    Start();
    ASSERT_TRUE(reader->gate.WaitForArrivals(1));
    LetPeriodsPass(10);
    EXPECT_EQ(Get(&TFakeReader::started), 1);
    EXPECT_TRUE(applied.empty());

    reader->Answer(4096);
    reader->gate.Open();
    ASSERT_TRUE(HandleUntil([&] { return applied.size() == 1; }));
    EXPECT_EQ(applied.front(), 4096);
    // Reads go on at their rhythm, one at a time.
    reader->Answer(8192);
    ASSERT_TRUE(
        HandleUntil([&] { return Get(&TFakeReader::finished) >= 4 && applied.size() >= 2; }));
    EXPECT_EQ(applied[1], 8192);
    EXPECT_EQ(Get(&TFakeReader::mostInside), 1);
}

TEST_F(ProbeThread, UnchangedAnswersDoNotWakeTheWindow) {
    Start();
    ASSERT_TRUE(HandleUntil([&] { return Get(&TFakeReader::finished) >= 6; }));
    HandleUntil([] { return true; });
    EXPECT_EQ(applied, (std::vector<std::optional<ByteCount>>{100}));
    EXPECT_EQ(wakes, 1);
    // A new display mode brings the same answer once more.
    thread->ShowNextAnswer();
    EXPECT_TRUE(HandleUntil([&] { return applied.size() == 2; }));
}

TEST_F(ProbeThread, GoingAwayDuringAHungReadReturnsAtOnce) {
    reader->gate.Shut();
    Start();
    ASSERT_TRUE(reader->gate.WaitForArrivals(1));
    thread.reset(); // a join would never return
    reader->gate.Open();
    ASSERT_TRUE(HandleUntil([&] { return Get(&TFakeReader::finished) >= 1; }));
    // The answer goes nowhere, and the thread reads no more.
    LetPeriodsPass(5);
    EXPECT_EQ(Get(&TFakeReader::started), 1);
    EXPECT_EQ(wakes, 0);
}

// Stop from another thread while an announcement takes its time: once Stop has returned,
// nothing of the window is touched any more, so the window may go.
TEST_F(ProbeThread, StopReturnsOnlyOnceTheAnnouncementInHandHasEnded) {
    auto announcing = std::make_shared<TGate>(true);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    Start([announcing, ended] {
        announcing->Pass();
        *ended = true;
    });
    if (!announcing->WaitForArrivals(1)) {
        announcing->Open();
        FAIL() << "no announcement";
    }

    std::mutex lock;
    std::condition_variable returned;
    bool stopReturned = false;
    bool endedWhenStopReturned = false;
    std::thread stopper([&] {
        thread->Stop();
        const std::lock_guard guard(lock);
        stopReturned = true;
        endedWhenStopReturned = *ended;
        returned.notify_all();
    });
    {
        std::unique_lock guard(lock);
        // Stop waits for the announcement, so this wait runs out.
        EXPECT_FALSE(returned.wait_for(guard, 300ms, [&] { return stopReturned; }));
    }
    announcing->Open();
    stopper.join();
    EXPECT_TRUE(endedWhenStopReturned);
}

TEST_F(ProbeThread, ErrorOfTheReadIsRaisedWhereTheAnswerIsTaken) {
    reader->fail = true;
    Start();
    ASSERT_TRUE(HandleUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors.front(), "The device is not ready");
    // The next read answers as usual.
    EXPECT_TRUE(HandleUntil([&] { return applied.size() == 1; }));
    EXPECT_EQ(applied.front(), 100);
}

TEST(ProbeThreadStart, NoThreadMeansNoTimer) {
    const auto noThread = [](std::function<void()>) { return false; };
    EXPECT_THROW(TProbeThread(
                     ProbeFile, Period, [] {}, noThread),
                 EOutOfResources);
}

} // namespace
} // namespace trelvane
