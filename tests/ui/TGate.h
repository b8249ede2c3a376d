#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace trelvane::test {

// A gate threads wait at while it is shut, with a note of how many have arrived and how many
// wait there now.
class TGate {
public:
    explicit TGate(bool shut = false) : shut_(shut) {}
    void Shut() {
        const std::lock_guard guard(lock_);
        shut_ = true;
    }
    void Open() {
        {
            const std::lock_guard guard(lock_);
            shut_ = false;
        }
        changed_.notify_all();
    }
    void Pass() {
        std::unique_lock guard(lock_);
        ++arrived_;
        ++waiting_;
        changed_.notify_all();
        changed_.wait(guard, [this] { return !shut_; });
        --waiting_;
    }
    bool WaitForArrivals(int count, std::chrono::seconds patience = std::chrono::seconds(20)) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, patience, [&] { return arrived_ >= count; });
    }
    int Waiting() {
        const std::lock_guard guard(lock_);
        return waiting_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool shut_;
    int arrived_ = 0;
    int waiting_ = 0;
};

} // namespace trelvane::test
