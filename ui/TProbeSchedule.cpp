#include "ui/TProbeSchedule.h"

#include <utility>

namespace trelvane {

TProbeSchedule::TProbeSchedule(std::int64_t start, std::int64_t period)
    : period_(period), nextRead_(start + period) {}

void TProbeSchedule::SetPath(std::string path) {
    path_ = std::move(path);
    forced_ = true;
}

std::string TProbeSchedule::BeginRead() {
    reading_ = true;
    readingBeat_ = beat_;
    return path_;
}

TProbeReading ReadPath(const TProbeReader& reader, const std::string& path) noexcept {
    TProbeReading reading{TLook::Unreadable(path), nullptr};
    try {
        reading.look = reader(path);
    } catch (...) {
        reading.error = std::current_exception();
    }
    return reading;
}

bool TProbeSchedule::EndRead(const TProbeReading& reading, std::int64_t now) {
    reading_ = false;
    while (nextRead_ <= now) {
        nextRead_ += period_;
        ++beat_;
    }
    if (stopped_) {
        return false;
    }
    // One result waits at a time, and the window has been woken for it: a later one takes
    // its place, but an error is kept until reported. An answer left untaken is not lost,
    // since the next one is measured against the last answer taken.
    const bool waiting = handedOver_ || error_;
    if (reading.error) {
        handedOver_.reset();
        error_ = reading.error;
        return !waiting;
    }
    // A failed read leaves every figure as it is, so the window need not see it, and it
    // does not take the place of an answer waiting.
    if (!LookCounts(reading.look) || error_) {
        return false;
    }
    if (waiting) {
        handedOver_ = reading.look;
        handedOverBeat_ = readingBeat_;
        return false;
    }
    if (!forced_ && !everyAnswer_ && !CouldChangeView(beforeLastTaken_, lastTaken_, reading.look)) {
        ++heldBack_;
        heldBackBeat_ = readingBeat_;
        return false;
    }
    handedOver_ = reading.look;
    handedOverBeat_ = readingBeat_;
    return true;
}

std::optional<TTick> TProbeSchedule::TakeAnswer() {
    if (error_) {
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
    if (!handedOver_) {
        return std::nullopt;
    }
    TTick tick{std::move(*handedOver_), std::exchange(heldBack_, 0),
               handedOverBeat_ - lastTakenBeat_};
    handedOver_.reset();
    forced_ = false;
    lastTakenBeat_ = handedOverBeat_;
    beforeLastTaken_ = std::exchange(lastTaken_, tick.look);
    return tick;
}

std::optional<TTick> TProbeSchedule::TakeHeldBack() {
    if (handedOver_ || error_ || heldBack_ == 0) {
        return std::nullopt;
    }
    TTick tick{lastTaken_, std::exchange(heldBack_, 0) - 1, heldBackBeat_ - lastTakenBeat_};
    lastTakenBeat_ = heldBackBeat_;
    // Held back, it showed no change.
    beforeLastTaken_ = lastTaken_;
    return tick;
}

} // namespace trelvane
