#pragma once

#include "size/SizeText.h"

#include <array>
#include <cstddef>

namespace trelvane {

// The speeds of the last Span ticks of the watched file, oldest first. A fixed ring: adding
// a speed never allocates, and the oldest falls out once the ring is full.
class TSpeedHistory {
public:
    static constexpr int Span = 120;

    void Add(ByteCount speed);
    // Ticks whose size did not change, each a speed of 0.
    void AddStill(int ticks);

    int Count() const { return count_; }
    // The speed of tick i, 0 the oldest held, Count() - 1 the newest.
    ByteCount At(int i) const;
    // 0 while empty.
    ByteCount Highest() const;
    ByteCount Lowest() const;
    long double Mean() const;

    bool operator==(const TSpeedHistory& other) const;

private:
    std::array<ByteCount, Span> speeds_{};
    // Where the next speed goes.
    int next_ = 0;
    int count_ = 0;
};

} // namespace trelvane
