#include "ui/TProbeThread.h"

#include "ui/EOutOfResources.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace trelvane {

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

} // namespace

// Shared by the window and the thread, so that a thread that outlives the window still has
// what it touches. Only the lock guards it.
struct TProbeThread::TShared {
    TShared(TProbeReader read, int period, TAnnounce tell)
        : reader(std::move(read)), schedule(Now(), period), announce(std::move(tell)) {}

    std::mutex lock;
    std::condition_variable wake;
    const TProbeReader reader;
    TProbeSchedule schedule;
    // How answers are announced; empty once the window has let go.
    TAnnounce announce;
};

bool TProbeThread::StartDetachedThread(std::function<void()> run) {
    try {
        std::thread(std::move(run)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

TProbeThread::TProbeThread(TProbeReader reader, int periodMilliseconds, TAnnounce announce,
                           TThreadStart start)
    : shared_(
          std::make_shared<TShared>(std::move(reader), periodMilliseconds, std::move(announce))),
      interval_(periodMilliseconds) {
    // Never joined: at shut-down it may be stuck in a read that never returns.
    if (!start([shared = shared_] { Run(shared); })) {
        throw EOutOfResources(NotEnoughTimersMessage);
    }
}

TProbeThread::~TProbeThread() {
    Stop();
}

void TProbeThread::Stop() {
    {
        const std::lock_guard guard(shared_->lock);
        shared_->announce = nullptr;
        shared_->schedule.Stop();
    }
    shared_->wake.notify_one();
}

void TProbeThread::SetPath(std::string path) {
    const std::lock_guard guard(shared_->lock);
    shared_->schedule.SetPath(std::move(path));
}

void TProbeThread::ShowNextAnswer() {
    const std::lock_guard guard(shared_->lock);
    shared_->schedule.ShowNextAnswer();
}

void TProbeThread::EveryAnswer(bool on) {
    const std::lock_guard guard(shared_->lock);
    shared_->schedule.EveryAnswer(on);
}

std::optional<TTick> TProbeThread::Take() {
    const std::lock_guard guard(shared_->lock);
    return shared_->schedule.TakeAnswer();
}

std::optional<TTick> TProbeThread::TakeHeldBack() {
    const std::lock_guard guard(shared_->lock);
    return shared_->schedule.TakeHeldBack();
}

void TProbeThread::Run(const std::shared_ptr<TShared>& shared) {
    std::unique_lock lock(shared->lock);
    TProbeSchedule& schedule = shared->schedule;
    for (;;) {
        while (!schedule.Stopped() && Now() < schedule.NextReadAt()) {
            const Clock::time_point due{std::chrono::milliseconds(schedule.NextReadAt())};
            shared->wake.wait_until(lock, due);
        }
        if (schedule.Stopped()) {
            return;
        }
        const std::string path = schedule.BeginRead();
        lock.unlock();
        const TProbeReading reading = ReadPath(shared->reader, path);
        lock.lock();
        // Announced under the lock, so that the window, once it has let go, hears nothing.
        if (schedule.EndRead(reading, Now()) && shared->announce) {
            shared->announce();
        }
    }
}

} // namespace trelvane
