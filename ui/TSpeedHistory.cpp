/*
 * Keeps the last speeds in a fixed ring. Add writes at next_ and wraps round, At turns an age into
 * a slot, and the figures and the comparison go through At, so they don't depend on where the ring
 * starts.
 */
#include "ui/TSpeedHistory.h"

#include <algorithm>

namespace trelvane {

void TSpeedHistory::Add(ByteCount speed) {
    speeds_[static_cast<std::size_t>(next_)] = speed;
    next_ = (next_ + 1) % Span;
    if (count_ < Span) {
        ++count_;
    }
}

void TSpeedHistory::AddStill(int ticks) {
    // More than a span of them leaves nothing else.
    const int added = ticks < Span ? ticks : Span;
    for (int i = 0; i < added; ++i) {
        Add(0);
    }
}

bool TSpeedHistory::operator==(const TSpeedHistory& other) const {
    if (count_ != other.count_) {
        return false;
    }
    // Compared by age rather than by slot: two full rings with the same speeds are equal even
    // where next_ differs.
    for (int i = 0; i < count_; ++i) {
        if (At(i) != other.At(i)) {
            return false;
        }
    }
    return true;
}

ByteCount TSpeedHistory::At(int i) const {
    // Until the ring is full the oldest is in slot 0, then in the slot overwritten next: with
    // next_ at 5, At(0) reads slot 5 and At(119) slot 4.
    const int oldest = count_ < Span ? 0 : next_;
    return speeds_[static_cast<std::size_t>((oldest + i) % Span)];
}

ByteCount TSpeedHistory::Highest() const {
    ByteCount highest = 0;
    for (int i = 0; i < count_; ++i) {
        highest = std::max(highest, At(i));
    }
    return highest;
}

ByteCount TSpeedHistory::Lowest() const {
    if (count_ == 0) {
        return 0;
    }
    ByteCount lowest = At(0);
    for (int i = 1; i < count_; ++i) {
        lowest = std::min(lowest, At(i));
    }
    return lowest;
}

// Summed in extended precision: a span of speeds near the largest count would overflow any
// integer sum.
long double TSpeedHistory::Mean() const {
    if (count_ == 0) {
        return 0.0L;
    }
    long double sum = 0.0L;
    for (int i = 0; i < count_; ++i) {
        sum += static_cast<long double>(At(i));
    }
    return sum / static_cast<long double>(count_);
}

} // namespace trelvane
