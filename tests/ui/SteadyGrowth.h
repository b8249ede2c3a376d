#pragma once

#include "TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace trelvane::test {

// A file that grows at a steady rate by the clock, and the rates a window in bytes mode
// shows for it tick by tick. However the ticks fall, each shows the growth since the one
// before, so their median tells the timer's period in seconds times the rate.
class TSteadyGrowth {
public:
    static constexpr std::int64_t BytesPerSecond = 100000;

    explicit TSteadyGrowth(std::string path) : path_(std::move(path)) { ResizeFile(path_, 0); }

    const std::string& Path() const { return path_; }

    // Brings the file to its size for now and notes a new rate shown on the window.
    void Step(const std::string& speedCaption) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count();
        ResizeFile(path_, static_cast<std::uintmax_t>(elapsed * BytesPerSecond / 1000));
        if (speedCaption == last_) {
            return;
        }
        last_ = speedCaption;
        // Growth in bytes mode reads "N /s"; the seeding tick's "0 b/s" is no rate.
        const std::string suffix = " /s";
        if (speedCaption.size() > suffix.size() &&
            speedCaption.compare(speedCaption.size() - suffix.size(), suffix.size(), suffix) == 0) {
            rates_.push_back(
                std::stoll(speedCaption.substr(0, speedCaption.size() - suffix.size())));
        }
    }

    // Enough ticks for a median that one late tick cannot move.
    bool Enough() const { return rates_.size() >= 5; }

    std::int64_t MedianRate() const {
        std::vector<std::int64_t> sorted = rates_;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }

    std::string Rates() const {
        std::string text;
        for (const std::int64_t rate : rates_) {
            text += std::to_string(rate) + " ";
        }
        return text;
    }

private:
    std::string path_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::string last_;
    std::vector<std::int64_t> rates_;
};

} // namespace trelvane::test
