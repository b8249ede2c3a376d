#include "ui/TMonitor.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace trelvane {
namespace {

// The monitor fed looks as the reading thread hands them over; view is what it last gave.
class Monitor : public testing::Test {
protected:
    void TickAt(ByteCount bytes) { Take(TLook::Sized(path, bytes)); }
    void Take(const TLook& look) { view = monitor.tmrUpdate1Timer(look, mode); }

    void ExpectNoFileReset() const {
        EXPECT_EQ(view.size, "0");
        EXPECT_EQ(view.speed, "0");
        EXPECT_EQ(view.peak, "0");
        EXPECT_EQ(view.share, 0);
        EXPECT_EQ(view.taskbar, std::nullopt);
        EXPECT_EQ(view.title, "Trelvane");
        EXPECT_FALSE(monitor.FirstSampleTaken());
        EXPECT_EQ(monitor.PreviousSize(), 0);
        EXPECT_EQ(monitor.PeakSpeed(), 0);
    }

    std::string path = "/watched/file.bin";
    TDisplayMode mode = TDisplayMode::Scaled;
    TMonitor monitor;
    TView view;
};

TEST_F(Monitor, NoFileResetsEverything) {
    TickAt(99);
    TickAt(99 + 3072);
    ASSERT_EQ(view.speed, "3 kB/s");
    Take(TLook::NoFile(path));
    ExpectNoFileReset();
    TickAt(99);
    path = "";
    Take(TLook::NoFile(path));
    ExpectNoFileReset();
}

struct TickRow {
    ByteCount bytes;
    const char* size;
    const char* speed; // also the title
    const char* peak;  // nullptr: kept from the tick before
    ByteCount peakSpeed;
    int gauge;
};

struct FiveTicks {
    const char* name;
    TDisplayMode mode;
    std::vector<TickRow> rows;
};
TRELVANE_PRINTS_AS_ITS_NAME(FiveTicks)

class FiveTickTable : public Monitor, public testing::WithParamInterface<FiveTicks> {};

TEST_P(FiveTickTable, FiguresTickByTick) {
    mode = GetParam().mode;
    int tick = 0;
    for (const TickRow& row : GetParam().rows) {
        ++tick;
        const std::string peakBefore = view.peak;
        TickAt(row.bytes);
        EXPECT_EQ(view.size, row.size) << "tick " << tick;
        EXPECT_EQ(view.speed, row.speed) << "tick " << tick;
        EXPECT_EQ(view.title, row.speed) << "tick " << tick;
        EXPECT_EQ(view.peak, row.peak != nullptr ? row.peak : peakBefore) << "tick " << tick;
        EXPECT_EQ(monitor.PeakSpeed(), row.peakSpeed) << "tick " << tick;
        EXPECT_EQ(view.share, row.gauge) << "tick " << tick;
        EXPECT_EQ(view.taskbar, row.gauge) << "tick " << tick;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FiveTickTable,
    testing::Values(FiveTicks{"scaled",
                              TDisplayMode::Scaled,
                              {{512, "512 B", "0 b/s", nullptr, 0, 0},
                               {2048, "2 kB", "1.5 kB/s", "1.5 kB/s", 1536, 100},
                               {2560, "2.5 kB", "512 B/s", nullptr, 1536, 33},
                               {2560, "2.5 kB", "0 b/s", nullptr, 1536, 0},
                               {0, "0 B", "2.5 kB/s", "2.5 kB/s", 2560, 100}}},
                    FiveTicks{"bytes",
                              TDisplayMode::Bytes,
                              {{512, "512", "0 b/s", nullptr, 0, 0},
                               {2048, "2048", "1536 /s", "1536", 1536, 100},
                               {2560, "2560", "512 /s", nullptr, 1536, 33},
                               {2560, "2560", "0 b/s", nullptr, 1536, 0},
                               {0, "0", "2.5 kB/s", "2560", 2560, 100}}},
                    FiveTicks{"beyond_32_bits",
                              TDisplayMode::Scaled,
                              {{5368709120LL, "5 GB", "0 b/s", nullptr, 0, 0},
                               {2147483648LL, "2 GB", "3 GB/s", "3 GB/s", 3221225472LL, 100},
                               // 1 GiB is 1024 MB: only what exceeds 1024 moves up a unit.
                               {3221225472LL, "3 GB", "1024 MB/s", nullptr, 3221225472LL, 33},
                               {4294967297LL, "4 GB", "1 GB/s", nullptr, 3221225472LL, 33}}}),
    [](const testing::TestParamInfo<FiveTicks>& p) { return p.param.name; });

struct ShareCase {
    const char* name;
    ByteCount d;
    ByteCount peak;
    int share;
};
TRELVANE_PRINTS_AS_ITS_NAME(ShareCase)

class Shares : public testing::TestWithParam<ShareCase> {};

TEST_P(Shares, RoundHalfToEvenInExtendedPrecision) {
    EXPECT_EQ(PeakShare(GetParam().d, GetParam().peak), GetParam().share);
}

INSTANTIATE_TEST_SUITE_P(Cases, Shares,
                         testing::Values(ShareCase{"1_of_8_tie_to_even_12", 1, 8, 12},
                                         ShareCase{"3_of_8_gives_38", 3, 8, 38},
                                         ShareCase{"1_of_200_tie_to_0", 1, 200, 0},
                                         ShareCase{"3_of_200_gives_2", 3, 200, 2},
                                         ShareCase{"512_of_1536_gives_33", 512, 1536, 33},
                                         ShareCase{"23_of_40_exact_tie_to_58", 23, 40, 58},
                                         ShareCase{"59_of_200_just_below_half", 59, 200, 29},
                                         ShareCase{"1_of_1000_gives_0", 1, 1000, 0},
                                         ShareCase{"equal_gives_100", 1536, 1536, 100},
                                         ShareCase{"64_bit_counts", 4611686018427387904LL,
                                                   9223372036854775807LL, 50}),
                         [](const testing::TestParamInfo<ShareCase>& p) { return p.param.name; });

// The taskbar button's gauge: where one tick case leaves it, after the ticks that lead there.
struct TaskbarStep {
    enum TKind { Size, Remove, FailedRead, ResetPeak } kind;
    ByteCount bytes = 0;
};

struct TaskbarCase {
    const char* name;
    std::vector<TaskbarStep> before;
    TaskbarStep step;
    std::optional<int> bar; // after the step
};
TRELVANE_PRINTS_AS_ITS_NAME(TaskbarCase)

class TaskbarTable : public Monitor, public testing::WithParamInterface<TaskbarCase> {
protected:
    void Run(const TaskbarStep& step) {
        switch (step.kind) {
        case TaskbarStep::Size:
            TickAt(step.bytes);
            break;
        case TaskbarStep::Remove:
            Take(TLook::NoFile(path));
            break;
        case TaskbarStep::FailedRead:
            Take(TLook::Unreadable(path));
            break;
        case TaskbarStep::ResetPeak:
            view = monitor.lblMaxPeak1Click();
            break;
        }
    }
};

TEST_P(TaskbarTable, FollowsTheGaugeWhileAFileIsWatched) {
    for (const TaskbarStep& step : GetParam().before) {
        Run(step);
    }
    Run(GetParam().step);
    EXPECT_EQ(view.taskbar, GetParam().bar);
    if (view.taskbar) {
        EXPECT_EQ(*view.taskbar, view.share) << "the same share as the gauge";
    }
}

constexpr TaskbarStep At(ByteCount bytes) {
    return {TaskbarStep::Size, bytes};
}
constexpr TaskbarStep Removed{TaskbarStep::Remove};
constexpr std::optional<int> NoBar;

INSTANTIATE_TEST_SUITE_P(
    TickCases, TaskbarTable,
    testing::Values(
        TaskbarCase{"seed_shows_an_empty_bar", {}, At(512), 0},
        TaskbarCase{"growth_to_the_peak_fills_it", {At(0)}, At(1536), 100},
        TaskbarCase{"growth_below_the_peak", {At(0), At(1536)}, At(2048), 33},
        TaskbarCase{"decrease_counts_like_growth", {At(0), At(1536)}, At(0), 100},
        TaskbarCase{"no_change_empties_it", {At(0), At(1536)}, At(1536), 0},
        TaskbarCase{"no_file_hides_it", {At(0), At(1536)}, Removed, NoBar},
        TaskbarCase{"no_file_again_keeps_it_hidden", {At(0), Removed}, Removed, NoBar},
        TaskbarCase{"file_back_seeds_an_empty_bar", {At(0), At(1536), Removed}, At(1536), 0},
        TaskbarCase{"failed_read_leaves_it", {At(0), At(1536)}, {TaskbarStep::FailedRead}, 100},
        TaskbarCase{
            "peak_reset_leaves_it", {At(0), At(1536), At(2048)}, {TaskbarStep::ResetPeak}, 33},
        TaskbarCase{"growth_after_the_peak_reset_fills_it",
                    {At(0), At(1536), {TaskbarStep::ResetPeak}},
                    At(1600),
                    100}),
    [](const testing::TestParamInfo<TaskbarCase>& p) { return p.param.name; });

TEST_F(Monitor, ChangeEqualToPeakKeepsThePeakText) {
    TickAt(0);
    TickAt(100);
    ASSERT_EQ(view.peak, "100 B/s");
    mode = TDisplayMode::Bytes;
    TickAt(200);
    EXPECT_EQ(view.peak, "100 B/s"); // not rewritten, or it would read "100" now
    EXPECT_EQ(view.share, 100);
}

TEST_F(Monitor, PeakResetTouchesOnlyThePeak) {
    TickAt(0);
    TickAt(1000);
    TickAt(1500);
    ASSERT_EQ(view.share, 50);
    const TView before = view;
    view = monitor.lblMaxPeak1Click();
    TView expected = before;
    expected.peak = "0";
    EXPECT_EQ(view, expected);
    EXPECT_EQ(monitor.PeakSpeed(), 0);
    EXPECT_TRUE(monitor.FirstSampleTaken());
    EXPECT_EQ(monitor.PreviousSize(), 1500);

    TickAt(1500);
    EXPECT_EQ(view.peak, "0");
    TickAt(1600);
    EXPECT_EQ(view.peak, "100 B/s");
    EXPECT_EQ(monitor.PeakSpeed(), 100);
    EXPECT_EQ(view.share, 100);
}

TEST_F(Monitor, DisplayModeTakesEffectAtTheNextWrite) {
    TickAt(0);
    TickAt(2048);
    ASSERT_EQ(view.peak, "2 kB/s");
    mode = TDisplayMode::Bytes;
    TickAt(3072);
    EXPECT_EQ(view.size, "3072");
    EXPECT_EQ(view.speed, "1024 /s");
    EXPECT_EQ(view.peak, "2 kB/s"); // the peak did not rise, so it keeps its old form
    TickAt(7168);
    EXPECT_EQ(view.peak, "4096");
    TickAt(5120);
    EXPECT_EQ(view.speed, "2 kB/s"); // a decrease is always scaled
}

// Switching files in one edit (a drop, a paste, an undo, the command line) starts afresh:
// the difference between two files is no rate and never the peak.
struct SwitchCase {
    const char* name;
    TDisplayMode mode;
    bool peakBefore;
    ByteCount from;
    ByteCount to;
    const char* size;   // of the new file
    const char* growth; // the new file's first growth of 100 bytes, also the new peak
    const char* peak;
};
TRELVANE_PRINTS_AS_ITS_NAME(SwitchCase)

class PathSwitch : public Monitor, public testing::WithParamInterface<SwitchCase> {};

TEST_P(PathSwitch, StartsAfreshOnTheNewFile) {
    const SwitchCase& c = GetParam();
    mode = c.mode;
    TickAt(c.peakBefore ? c.from - 500 : c.from);
    if (c.peakBefore) {
        TickAt(c.from);
        ASSERT_EQ(monitor.PeakSpeed(), 500);
    }
    path = "/watched/other.bin";
    TickAt(c.to);
    EXPECT_EQ(view.size, c.size);
    EXPECT_EQ(view.speed, "0 b/s");
    EXPECT_EQ(view.title, "0 b/s");
    EXPECT_EQ(view.peak, "0");
    EXPECT_EQ(monitor.PeakSpeed(), 0);
    EXPECT_EQ(view.share, 0);
    EXPECT_EQ(view.taskbar, 0);

    TickAt(c.to + 100);
    EXPECT_EQ(view.speed, c.growth);
    EXPECT_EQ(view.peak, c.peak);
    EXPECT_EQ(monitor.PeakSpeed(), 100);
    EXPECT_EQ(view.share, 100);
}

constexpr TDisplayMode Scaled = TDisplayMode::Scaled;
constexpr TDisplayMode Bytes = TDisplayMode::Bytes;

INSTANTIATE_TEST_SUITE_P(
    Cases, PathSwitch,
    testing::Values(
        SwitchCase{"to_larger_scaled", Scaled, false, 1000, 3048, "2.9766 kB", "100 B/s",
                   "100 B/s"},
        SwitchCase{"to_smaller_scaled", Scaled, false, 3048, 1000, "1000 B", "100 B/s", "100 B/s"},
        SwitchCase{"to_larger_bytes", Bytes, false, 1000, 3048, "3048", "100 /s", "100"},
        SwitchCase{"to_smaller_bytes", Bytes, false, 3048, 1000, "1000", "100 /s", "100"},
        SwitchCase{"to_larger_after_a_peak", Scaled, true, 1000, 3048, "2.9766 kB", "100 B/s",
                   "100 B/s"},
        SwitchCase{"to_smaller_after_a_peak", Scaled, true, 3048, 1000, "1000 B", "100 B/s",
                   "100 B/s"},
        SwitchCase{"to_larger_bytes_after_a_peak", Bytes, true, 1000, 3048, "3048", "100 /s",
                   "100"},
        SwitchCase{"to_smaller_bytes_after_a_peak", Bytes, true, 3048, 1000, "1000", "100 /s",
                   "100"},
        // Seeded at 0 bytes the monitor holds a previous size of 0, as unseeded.
        SwitchCase{"from_an_empty_file", Scaled, false, 0, 1000, "1000 B", "100 B/s", "100 B/s"},
        SwitchCase{"from_an_empty_file_bytes", Bytes, false, 0, 1000, "1000", "100 /s", "100"}),
    [](const testing::TestParamInfo<SwitchCase>& p) { return p.param.name; });

// A failed read of the new path changes nothing yet; its first answer starts afresh.
TEST_F(Monitor, NewPathWaitsForALookThatAnswers) {
    TickAt(1000);
    TickAt(1500);
    const TView before = view;
    path = "/watched/other.bin";
    Take(TLook::Unreadable(path));
    EXPECT_EQ(view, before);
    TickAt(3048);
    EXPECT_EQ(view.speed, "0 b/s");
    EXPECT_EQ(view.peak, "0");
}

TEST_F(Monitor, DeletedFileResetsAndRecreatedFileSeedsAfresh) {
    TickAt(100);
    TickAt(900);
    Take(TLook::NoFile(path));
    ExpectNoFileReset();
    TickAt(5000);
    EXPECT_EQ(view.size, "4.8828 kB");
    EXPECT_EQ(view.speed, "0 b/s");
    EXPECT_EQ(view.title, "0 b/s");
    EXPECT_EQ(monitor.PeakSpeed(), 0);
    TickAt(5100);
    EXPECT_EQ(view.peak, "100 B/s");
}

// Any negative size is a failed read, never a size to subtract: a broken file system may
// report one, and a Windows size of 2^63 or more reads as one.
struct FailedReadCase {
    const char* name;
    ByteCount size;
};

class FailedRead : public Monitor, public testing::WithParamInterface<FailedReadCase> {};

TEST_P(FailedRead, ChangesNothingAndNextTickSpansBoth) {
    TickAt(1000);
    TickAt(1500);
    const TView before = view;
    TickAt(GetParam().size);
    EXPECT_EQ(view, before);
    EXPECT_EQ(monitor.PreviousSize(), 1500);
    EXPECT_EQ(monitor.PeakSpeed(), 500);
    EXPECT_TRUE(monitor.FirstSampleTaken());

    TickAt(2100);
    EXPECT_EQ(view.speed, "600 B/s");
    EXPECT_EQ(view.peak, "600 B/s");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRead,
    testing::Values(FailedReadCase{"minus_one", -1}, FailedReadCase{"minus_two", -2},
                    FailedReadCase{"lowest", std::numeric_limits<ByteCount>::min()}),
    [](const testing::TestParamInfo<FailedReadCase>& p) { return p.param.name; });

// The first read after a reset that fails seeds nothing either.
TEST_F(Monitor, FailedReadBeforeTheFirstSizeSeedsNothing) {
    TickAt(std::numeric_limits<ByteCount>::min());
    EXPECT_FALSE(monitor.FirstSampleTaken());
    EXPECT_EQ(view, TView{});
    TickAt(100);
    EXPECT_EQ(view.speed, "0 b/s");
}

} // namespace
} // namespace trelvane
