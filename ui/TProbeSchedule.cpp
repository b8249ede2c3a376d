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
    return path_;
}

bool TProbeSchedule::EndRead(const TProbeAnswer& answer, std::int64_t now) {
    reading_ = false;
    while (nextRead_ <= now) {
        nextRead_ += period_;
    }
    // A failed read leaves every figure as it is, so the window need not see it.
    if (stopped_ || !IsGoodAnswer(answer)) {
        return false;
    }
    if (handedOver_) {
        // The window has yet to take the last answer: it takes this one instead.
        handedOver_ = answer;
        return false;
    }
    if (!forced_ && steady_ && answer == lastTaken_) {
        return false;
    }
    handedOver_ = answer;
    return true;
}

std::optional<TProbeAnswer> TProbeSchedule::TakeAnswer() {
    if (!handedOver_) {
        return std::nullopt;
    }
    const TProbeAnswer answer = *handedOver_;
    handedOver_.reset();
    forced_ = false;
    // A size other than the one before shows a change; anything else shows no change.
    steady_ = !(answer && lastTaken_ && *answer != *lastTaken_);
    lastTaken_ = answer;
    return answer;
}

} // namespace trelvane
