/*
 * Reads a path again and again on a second thread and hands the answers to the window's thread.
 * Both sides meet in one TShared: the public methods change or query its schedule under the lock,
 * while Run sleeps until the next read is due, reads, records the result and posts a message,
 * after which Take fetches the answer. Whichever side drops its reference last destroys the shared
 * state.
 */
#include "ui/win32/TProbeThread.h"

#include "ui/EOutOfResources.h"

#include <stdexcept>
#include <utility>

namespace trelvane {

// Shared by the window and the thread, so that a thread that outlives the window still has
// what it touches. Only the lock guards it.
struct TProbeThread::TShared {
    TShared(TProbeReader read, UINT period, HWND notify, UINT notifyMessage)
        : reader(std::move(read)), schedule(static_cast<std::int64_t>(::GetTickCount64()), period),
          window(notify), message(notifyMessage) {
        ::InitializeCriticalSection(&lock);
        // An auto-reset event stays set until a wait consumes it, so a stop signalled just after
        // Run unlocks, but before it waits, still wakes it.
        wake = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    }
    ~TShared() {
        if (wake != nullptr) {
            ::CloseHandle(wake);
        }
        ::DeleteCriticalSection(&lock);
    }
    TShared(const TShared&) = delete;
    TShared& operator=(const TShared&) = delete;

    CRITICAL_SECTION lock;
    HANDLE wake = nullptr;
    // Never written after construction, so Run can use it with the lock released.
    const TProbeReader reader;
    TProbeSchedule schedule;
    // Where answers are announced; null once the window has let go.
    HWND window;
    const UINT message;
};

namespace {

class TLock {
public:
    explicit TLock(CRITICAL_SECTION& section) : section_(section) {
        ::EnterCriticalSection(&section_);
    }
    ~TLock() { ::LeaveCriticalSection(&section_); }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

private:
    CRITICAL_SECTION& section_;
};

std::int64_t Now() {
    return static_cast<std::int64_t>(::GetTickCount64());
}

} // namespace

TProbeThread::TProbeThread(TProbeReader reader, UINT periodMilliseconds, HWND window, UINT message,
                           TThreadStart start)
    : shared_(std::make_shared<TShared>(std::move(reader), periodMilliseconds, window, message)),
      interval_(periodMilliseconds) {
    if (shared_->wake == nullptr) {
        throw std::runtime_error("Cannot create the probe's event");
    }
    // The thread holds a reference of its own; it is never waited for, since at shut-down
    // it may be stuck in a read that never returns.
    auto* reference = new std::shared_ptr<TShared>(shared_);
    const HANDLE thread = start(nullptr, 0, &TProbeThread::Run, reference, 0, nullptr);
    // Without a thread nobody else takes over the reference, so it is deleted here; otherwise Run
    // deletes it.
    if (thread == nullptr) {
        delete reference;
        throw EOutOfResources(NotEnoughTimersMessage);
    }
    ::CloseHandle(thread);
}

TProbeThread::~TProbeThread() {
    // Run posts only while holding this lock and with window set, so nothing is posted once the
    // destructor has finished. The guard unlocks before shared_ is released, since members go
    // after the body.
    const TLock guard(shared_->lock);
    shared_->window = nullptr;
    shared_->schedule.Stop();
    ::SetEvent(shared_->wake);
}

void TProbeThread::SetPath(std::string path) {
    const TLock guard(shared_->lock);
    // This does not set wake: a sleeping thread meets the new path when its present wait ends.
    shared_->schedule.SetPath(std::move(path));
}

void TProbeThread::ShowNextAnswer() {
    const TLock guard(shared_->lock);
    shared_->schedule.ShowNextAnswer();
}

std::optional<TLook> TProbeThread::Take() {
    const TLock guard(shared_->lock);
    return shared_->schedule.TakeAnswer();
}

DWORD WINAPI TProbeThread::Run(void* parameter) {
    // The thread's own reference moves into a local, which keeps the lock and the event alive
    // until Run returns.
    const std::shared_ptr<TShared> shared =
        std::move(*static_cast<std::shared_ptr<TShared>*>(parameter));
    delete static_cast<std::shared_ptr<TShared>*>(parameter);
    TProbeSchedule& schedule = shared->schedule;
    ::EnterCriticalSection(&shared->lock);
    for (;;) {
        while (!schedule.Stopped() && Now() < schedule.NextReadAt()) {
            const auto wait = static_cast<DWORD>(schedule.NextReadAt() - Now());
            ::LeaveCriticalSection(&shared->lock);
            ::WaitForSingleObject(shared->wake, wait);
            ::EnterCriticalSection(&shared->lock);
        }
        if (schedule.Stopped()) {
            ::LeaveCriticalSection(&shared->lock);
            return 0;
        }
        // Copied under the lock, so SetPath may change the schedule during the read. The read
        // itself runs unlocked; otherwise a hanging one would block the window's thread in
        // SetPath, Take or the destructor.
        const std::string path = schedule.BeginRead();
        ::LeaveCriticalSection(&shared->lock);
        const TProbeReading reading = ReadPath(shared->reader, path);
        ::EnterCriticalSection(&shared->lock);
        // EndRead is called first, so the reading is recorded even when there is no window left to
        // tell.
        if (schedule.EndRead(reading, Now()) && shared->window != nullptr) {
            ::PostMessageW(shared->window, shared->message, 0, 0);
        }
    }
}

} // namespace trelvane
