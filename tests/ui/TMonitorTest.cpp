/*
 * Drives the monitor tick by tick over real files in a temporary folder and checks what reaches a
 * fake window: labels, gauge, title and taskbar bar. The base fixture points the window at a file
 * and reads it through a probe whose answer a test can replace, which is how failed reads and
 * exceptions are staged. The table tests build on that fixture, except the one for the share
 * calculation, which needs no monitor. Ticks within a test share state, so order matters: the
 * first successful read after a start, a missing file or a change of path gives no rate, and a
 * test must take it before it expects one.
 */
#include "ui/TMonitor.h"

#include "CaseName.h"
#include "TempDir.h"
#include "ui/FakeWindow.h"
#include "ui/Ticks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace trelvane {
namespace {

using test::FakeWindow;
using test::ResizeFile;
using test::TempDir;

class Monitor : public testing::Test {
protected:
    void SetUp() override { window.path = file; }

    // One tick with the watched file resized to bytes first.
    void TickAt(std::uintmax_t bytes) {
        // Also creates the file when it is missing, so a test can start in the empty folder or
        // bring a removed file back.
        ResizeFile(file, bytes);
        Tick();
    }
    // Leaves the file alone, for tests that have removed it or changed the path themselves.
    void Tick() { test::Tick(monitor, window, probe); }

    // Checks the monitor's held figures besides the labels: a size or peak left behind would spoil
    // the rate of the next file even though the window looked reset.
    void ExpectNoFileReset() const {
        EXPECT_EQ(window.size(), "0");
        EXPECT_EQ(window.speed(), "0");
        EXPECT_EQ(window.peak(), "0");
        EXPECT_EQ(window.progress, 0);
        EXPECT_EQ(window.title, "Trelvane");
        EXPECT_FALSE(monitor.FirstSampleTaken());
        EXPECT_EQ(monitor.PreviousSize(), 0);
        EXPECT_EQ(monitor.PeakSpeed(), 0);
    }

    TempDir dir;
    // Built from dir, so dir must stay declared above it.
    std::string file = dir / "watched.bin";
    FakeWindow window;
    // Replaces the size the probe reports; assigning nullptr goes back to the real file. The probe
    // is made once and still follows later assignments, so this member must be declared before it
    // and outlive it.
    test::TSizeQuestion sizeOfFile;
    TProbeReader probe = test::SwitchableProbe(sizeOfFile);
    TMonitor monitor;
};

TEST_F(Monitor, EmptyPathResetsEverything) {
    // The second tick grows the file by 3072 bytes, giving a rate and a peak, so the reset has
    // something to clear.
    TickAt(99);
    TickAt(99 + 3072);
    ASSERT_EQ(window.speed(), "3 kB/s");
    window.path = "";
    Tick();
    ExpectNoFileReset();
}

// With no tick before it, this shows that a folder's own size is not taken as a first sample.
TEST_F(Monitor, FolderIsNoFile) {
    window.path = dir.path().string();
    Tick();
    ExpectNoFileReset();
}

// One tick and what must be seen after it. Rows build on each other: the rate comes from the
// difference to the row above, and the first row just seeds.
struct TickRow {
    std::uintmax_t bytes;
    const char* size;
    const char* speed; // also the title
    const char* peak;  // nullptr: not written at this tick
    ByteCount peakSpeed;
    int gauge;
};

struct FiveTicks {
    const char* name;
    bool showBytes;
    std::vector<TickRow> rows;
};
TRELVANE_PRINTS_AS_ITS_NAME(FiveTicks)

class FiveTickTable : public Monitor, public testing::WithParamInterface<FiveTicks> {};

TEST_P(FiveTickTable, FiguresTickByTick) {
    window.showBytes = GetParam().showBytes;
    int tick = 0;
    for (const TickRow& row : GetParam().rows) {
        ++tick;
        // Counting writes catches a label rewritten with the same text, which comparing the text
        // alone would miss.
        const int peakWritesBefore = window.peakWrites();
        const std::string peakBefore = window.peak();
        TickAt(row.bytes);
        EXPECT_EQ(window.size(), row.size) << "tick " << tick;
        EXPECT_EQ(window.speed(), row.speed) << "tick " << tick;
        EXPECT_EQ(window.title, row.speed) << "tick " << tick;
        if (row.peak != nullptr) {
            EXPECT_EQ(window.peak(), row.peak) << "tick " << tick;
        } else {
            EXPECT_EQ(window.peakWrites(), peakWritesBefore) << "tick " << tick;
            EXPECT_EQ(window.peak(), peakBefore) << "tick " << tick;
        }
        EXPECT_EQ(monitor.PeakSpeed(), row.peakSpeed) << "tick " << tick;
        EXPECT_EQ(window.progress, row.gauge) << "tick " << tick;
    }
}

// In the scaled table 512 seeds, 2048 is a change of 1536 and sets the peak, and 2560 adds 512, or
// 33.3 % of it, shown as 33. Falling to 0 is a change of 2560, which beats the peak because
// decreases count too. In byte mode that same fall still reads "2.5 kB/s" while the peak reads
// "2560".
INSTANTIATE_TEST_SUITE_P(
    Modes, FiveTickTable,
    testing::Values(FiveTicks{"scaled",
                              false,
                              {{512, "512 B", "0 b/s", nullptr, 0, 0},
                               {2048, "2 kB", "1.5 kB/s", "1.5 kB/s", 1536, 100},
                               {2560, "2.5 kB", "512 B/s", nullptr, 1536, 33},
                               {2560, "2.5 kB", "0 b/s", nullptr, 1536, 0},
                               {0, "0 B", "2.5 kB/s", "2.5 kB/s", 2560, 100}}},
                    FiveTicks{"bytes",
                              true,
                              {{512, "512", "0 b/s", nullptr, 0, 0},
                               {2048, "2048", "1536 /s", "1536", 1536, 100},
                               {2560, "2560", "512 /s", nullptr, 1536, 33},
                               {2560, "2560", "0 b/s", nullptr, 1536, 0},
                               {0, "0", "2.5 kB/s", "2560", 2560, 100}}},
                    FiveTicks{"beyond_32_bits",
                              false,
                              {{5368709120ULL, "5 GB", "0 b/s", nullptr, 0, 0},
                               {2147483648ULL, "2 GB", "3 GB/s", "3 GB/s", 3221225472LL, 100},
                               // 1 GiB is 1024 MB: only what exceeds 1024 moves up a unit.
                               {3221225472ULL, "3 GB", "1024 MB/s", nullptr, 3221225472LL, 33},
                               {4294967297ULL, "4 GB", "1 GB/s", nullptr, 3221225472LL, 33}}}),
    [](const testing::TestParamInfo<FiveTicks>& p) { return p.param.name; });

struct ShareCase {
    const char* name;
    ByteCount d;
    ByteCount peak;
    int share;
};
TRELVANE_PRINTS_AS_ITS_NAME(ShareCase)

class Shares : public testing::TestWithParam<ShareCase> {};

// Ties go to the even neighbour: 12.5 gives 12, 37.5 gives 38 and 1.5 gives 2. On paper 59 of 200
// is also a tie, 29.5, and would give 30; 29 is expected because the binary quotient falls just
// short. Multiplying by 100 before dividing would therefore change the result. With the 64-bit
// counts, that product would not even fit the integer type.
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

// The taskbar button's gauge: what one tick case hands to it, after the ticks that lead there.
struct TaskbarStep {
    // bytes has a meaning for Size alone; the other kinds leave it at 0.
    enum TKind { Size, Remove, FailedRead, ResetPeak } kind;
    std::uintmax_t bytes = 0;
};

// Two things are told apart: whether the taskbar was called at all, and with what. An empty bar in
// a call that was made means the bar is hidden, which is not the same as a bar at 0.
struct TaskbarWrite {
    bool written;
    std::optional<int> bar;
};
constexpr TaskbarWrite Bar(int share) {
    return {true, share};
}
constexpr TaskbarWrite NoBar{true, std::nullopt};
// Has the same empty bar as NoBar, but here it isn't compared: the test expects the earlier bar to
// be still there.
constexpr TaskbarWrite Untouched{false, std::nullopt};

struct TaskbarCase {
    const char* name;
    std::vector<TaskbarStep> before;
    TaskbarStep step;
    TaskbarWrite write; // what the step hands to the taskbar
};
TRELVANE_PRINTS_AS_ITS_NAME(TaskbarCase)

class TaskbarTable : public Monitor, public testing::WithParamInterface<TaskbarCase> {
protected:
    // Size and Remove change the file and tick through the probe. FailedRead hands the monitor an
    // unreadable look directly, and ResetPeak is a click without a tick.
    void Take(const TaskbarStep& step) {
        switch (step.kind) {
        case TaskbarStep::Size:
            TickAt(step.bytes);
            break;
        case TaskbarStep::Remove:
            std::filesystem::remove(file);
            Tick();
            break;
        case TaskbarStep::FailedRead:
            monitor.tmrUpdate1Timer(window, TLook::Unreadable(window.path));
            break;
        case TaskbarStep::ResetPeak:
            monitor.lblMaxPeak1Click(window);
            break;
        }
    }
};

TEST_P(TaskbarTable, FollowsTheGaugeWhileAFileIsWatched) {
    for (const TaskbarStep& step : GetParam().before) {
        Take(step);
    }
    // Taken after the leading ticks, so the count covers the tested step alone. A step that writes
    // must do so exactly once.
    const int writesBefore = window.taskbarWrites;
    const std::optional<int> barBefore = window.taskbar;
    Take(GetParam().step);
    const TaskbarWrite& expected = GetParam().write;
    EXPECT_EQ(window.taskbarWrites - writesBefore, expected.written ? 1 : 0);
    EXPECT_EQ(window.taskbar, expected.written ? expected.bar : barBefore);
    if (window.taskbar) {
        EXPECT_EQ(*window.taskbar, window.progress) << "the same share as the gauge";
    }
}

constexpr TaskbarStep At(std::uintmax_t bytes) {
    return {TaskbarStep::Size, bytes};
}
constexpr TaskbarStep Removed{TaskbarStep::Remove};

// Growth from 1536 to 2048 is 512 against a peak of 1536, hence 33. After a peak reset, the 64
// bytes from 1536 to 1600 are the new peak and fill the bar; against the old peak they would give
// 4. A second tick without a file must hide the bar again, not skip the call.
INSTANTIATE_TEST_SUITE_P(
    TickCases, TaskbarTable,
    testing::Values(
        TaskbarCase{"seed_shows_an_empty_bar", {}, At(512), Bar(0)},
        TaskbarCase{"growth_to_the_peak_fills_it", {At(0)}, At(1536), Bar(100)},
        TaskbarCase{"growth_below_the_peak", {At(0), At(1536)}, At(2048), Bar(33)},
        TaskbarCase{"decrease_counts_like_growth", {At(0), At(1536)}, At(0), Bar(100)},
        TaskbarCase{"no_change_empties_it", {At(0), At(1536)}, At(1536), Bar(0)},
        TaskbarCase{"no_file_hides_it", {At(0), At(1536)}, Removed, NoBar},
        TaskbarCase{"no_file_again_hides_it_again", {At(0), Removed}, Removed, NoBar},
        TaskbarCase{"file_back_seeds_an_empty_bar", {At(0), At(1536), Removed}, At(1536), Bar(0)},
        TaskbarCase{
            "failed_read_leaves_it", {At(0), At(1536)}, {TaskbarStep::FailedRead}, Untouched},
        TaskbarCase{"peak_reset_leaves_it",
                    {At(0), At(1536), At(2048)},
                    {TaskbarStep::ResetPeak},
                    Untouched},
        TaskbarCase{"growth_after_the_peak_reset_fills_it",
                    {At(0), At(1536), {TaskbarStep::ResetPeak}},
                    At(1600),
                    Bar(100)}),
    [](const testing::TestParamInfo<TaskbarCase>& p) { return p.param.name; });

TEST_F(Monitor, ChangeEqualToPeakLeavesPeakLabelUnwritten) {
    TickAt(0);
    TickAt(100);
    ASSERT_EQ(window.peakWrites(), 1);
    // A second change of 100 bytes ties with the peak: the gauge is full, but the label is written
    // just for a change above the peak.
    TickAt(200);
    EXPECT_EQ(window.peakWrites(), 1);
    EXPECT_EQ(window.peak(), "100 B/s");
    EXPECT_EQ(window.progress, 100);
}

TEST_F(Monitor, PeakResetTouchesOnlyThePeak) {
    TickAt(0);
    TickAt(1000);
    TickAt(1500);
    // 500 bytes against the peak of 1000. The gauge stays at 50 after the click because it is
    // worked out again at the next tick.
    ASSERT_EQ(window.progress, 50);
    monitor.lblMaxPeak1Click(window);
    EXPECT_EQ(window.peak(), "0");
    EXPECT_EQ(monitor.PeakSpeed(), 0);
    EXPECT_EQ(window.speed(), "500 B/s");
    EXPECT_EQ(window.progress, 50);
    EXPECT_EQ(window.title, "500 B/s");
    EXPECT_TRUE(monitor.FirstSampleTaken());
    EXPECT_EQ(monitor.PreviousSize(), 1500);

    // Change and peak are both 0 here, so no share can be formed from them and the peak label must
    // stay "0".
    TickAt(1500);
    EXPECT_EQ(window.peak(), "0");
    // The 100 bytes become the new peak and fill the gauge; had the old peak of 1000 survived, it
    // would show 10.
    TickAt(1600);
    EXPECT_EQ(window.peak(), "100 B/s");
    EXPECT_EQ(monitor.PeakSpeed(), 100);
    EXPECT_EQ(window.progress, 100);
}

TEST_F(Monitor, CheckboxTakesEffectAtTheNextWrite) {
    TickAt(0);
    TickAt(2048);
    ASSERT_EQ(window.peak(), "2 kB/s");
    window.showBytes = true;
    // A change of 1024 stays below the peak of 2048. The next tick's 4096 exceeds it, and that is
    // when the peak label takes the byte form.
    TickAt(3072);
    EXPECT_EQ(window.size(), "3072");
    EXPECT_EQ(window.speed(), "1024 /s");
    EXPECT_EQ(window.peak(), "2 kB/s"); // the peak did not rise, so it keeps its old form
    TickAt(7168);
    EXPECT_EQ(window.peak(), "4096");
    TickAt(5120);
    EXPECT_EQ(window.speed(), "2 kB/s"); // a decrease is always scaled
}

// Switching files in one edit (a drop, a paste, an undo, the command line) starts afresh:
// the difference between two files is no rate and never the peak.
struct SwitchCase {
    const char* name;
    bool showBytes;
    // Starts the old file 500 bytes below from, so that a peak of 500 exists before the switch;
    // from must therefore be at least 500.
    bool peakBefore;
    std::uintmax_t from;
    std::uintmax_t to;
    const char* size;   // of the new file
    const char* growth; // the new file's first growth of 100 bytes, also the new peak
    const char* peak;
};
TRELVANE_PRINTS_AS_ITS_NAME(SwitchCase)

class PathSwitch : public Monitor, public testing::WithParamInterface<SwitchCase> {};

// Going from 1000 to 3048 bytes must not show the 2048 between the two files as a rate. A peak
// carried over is caught as well: the new file's first 100 bytes would fill 20 % of a peak of 500
// instead of 100 %.
TEST_P(PathSwitch, StartsAfreshOnTheNewFile) {
    const SwitchCase& c = GetParam();
    const std::string other = dir / "other.bin";
    window.showBytes = c.showBytes;
    TickAt(c.peakBefore ? c.from - 500 : c.from);
    if (c.peakBefore) {
        TickAt(c.from);
        ASSERT_EQ(monitor.PeakSpeed(), 500);
    }
    ResizeFile(other, c.to);
    window.path = other;
    Tick();
    EXPECT_EQ(window.size(), c.size);
    EXPECT_EQ(window.speed(), "0 b/s");
    EXPECT_EQ(window.title, "0 b/s");
    EXPECT_EQ(window.peak(), "0");
    EXPECT_EQ(monitor.PeakSpeed(), 0);
    EXPECT_EQ(window.progress, 0);

    ResizeFile(other, c.to + 100);
    Tick();
    EXPECT_EQ(window.speed(), c.growth);
    EXPECT_EQ(window.peak(), c.peak);
    EXPECT_EQ(monitor.PeakSpeed(), 100);
    EXPECT_EQ(window.progress, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathSwitch,
    testing::Values(
        SwitchCase{"to_larger_scaled", false, false, 1000, 3048, "2.9766 kB", "100 B/s", "100 B/s"},
        SwitchCase{"to_smaller_scaled", false, false, 3048, 1000, "1000 B", "100 B/s", "100 B/s"},
        SwitchCase{"to_larger_bytes", true, false, 1000, 3048, "3048", "100 /s", "100"},
        SwitchCase{"to_smaller_bytes", true, false, 3048, 1000, "1000", "100 /s", "100"},
        SwitchCase{"to_larger_after_a_peak", false, true, 1000, 3048, "2.9766 kB", "100 B/s",
                   "100 B/s"},
        SwitchCase{"to_smaller_after_a_peak", false, true, 3048, 1000, "1000 B", "100 B/s",
                   "100 B/s"},
        SwitchCase{"to_larger_bytes_after_a_peak", true, true, 1000, 3048, "3048", "100 /s", "100"},
        SwitchCase{"to_smaller_bytes_after_a_peak", true, true, 3048, 1000, "1000", "100 /s",
                   "100"}),
    [](const testing::TestParamInfo<SwitchCase>& p) { return p.param.name; });

// Only the path at a tick counts: an edit undone before the next tick changes nothing.
TEST_F(Monitor, PathEditedAndRestoredBetweenTicksKeepsMeasuring) {
    TickAt(1000);
    window.path = dir / "other.bin";
    window.path = file;
    // If the brief edit had restarted the measuring, this tick would read "0 b/s" instead of the
    // 400 bytes gained.
    TickAt(1400);
    EXPECT_EQ(window.speed(), "400 B/s");
    EXPECT_EQ(monitor.PeakSpeed(), 400);
}

// A failed read of the new path changes nothing yet; its first answer starts afresh.
TEST_F(Monitor, NewPathWaitsForALookThatAnswers) {
    const std::string other = dir / "other.bin";
    ResizeFile(other, 3048);
    TickAt(1000);
    TickAt(1500);
    // A copy of the whole fake window, to compare against after the tick that must change nothing.
    const FakeWindow before = window;
    window.path = other;
    sizeOfFile = [](const std::string&) -> ByteCount { return -1; };
    Tick();
    EXPECT_EQ(window.captions, before.captions);
    EXPECT_EQ(window.title, before.title);
    sizeOfFile = nullptr;
    // The new file's 3048 bytes are now read for the first time. Their distance from the old
    // file's 1500 must not appear as a rate.
    Tick();
    EXPECT_EQ(window.speed(), "0 b/s");
    EXPECT_EQ(window.peak(), "0");
}

TEST_F(Monitor, DeletedFileResetsAndRecreatedFileSeedsAfresh) {
    TickAt(100);
    TickAt(900);
    std::filesystem::remove(file);
    Tick();
    ExpectNoFileReset();
    // The 4100 bytes between the old 900 and the new 5000 are no growth. The next 100 bytes then
    // set the peak, which they could not do if the earlier peak of 800 had survived.
    TickAt(5000);
    EXPECT_EQ(window.size(), "4.8828 kB");
    EXPECT_EQ(window.speed(), "0 b/s");
    EXPECT_EQ(window.title, "0 b/s");
    EXPECT_EQ(monitor.PeakSpeed(), 0);
    TickAt(5100);
    EXPECT_EQ(window.peak(), "100 B/s");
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
    const FakeWindow before = window;
    // Static so that the lambda can read it without a capture. It is assigned separately because
    // an initialiser would run once and keep the first case's value for the later ones.
    static ByteCount failure;
    failure = GetParam().size;
    sizeOfFile = [](const std::string&) { return failure; };
    // The file really does grow to 1800, but the monitor isn't told. The later read of 2100 is
    // compared with 1500, giving 600 and not 300.
    TickAt(1800);
    EXPECT_EQ(window.captions, before.captions);
    EXPECT_EQ(window.writes, before.writes);
    EXPECT_EQ(window.progress, before.progress);
    EXPECT_EQ(window.title, before.title);
    EXPECT_EQ(monitor.PreviousSize(), 1500);
    EXPECT_EQ(monitor.PeakSpeed(), 500);
    EXPECT_TRUE(monitor.FirstSampleTaken());

    sizeOfFile = nullptr;
    TickAt(2100);
    EXPECT_EQ(window.speed(), "600 B/s");
    EXPECT_EQ(window.peak(), "600 B/s");
}

// The lowest value also guards the order of the steps: subtracting it from a real size would
// overflow, so the sign has to be tested first.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRead,
    testing::Values(FailedReadCase{"minus_one", -1}, FailedReadCase{"minus_two", -2},
                    FailedReadCase{"lowest", std::numeric_limits<ByteCount>::min()}),
    [](const testing::TestParamInfo<FailedReadCase>& p) { return p.param.name; });

// The first read after a reset that fails seeds nothing either.
TEST_F(Monitor, FailedReadBeforeTheFirstSizeSeedsNothing) {
    sizeOfFile = [](const std::string&) { return std::numeric_limits<ByteCount>::min(); };
    TickAt(100);
    EXPECT_FALSE(monitor.FirstSampleTaken());
    EXPECT_EQ(window.size(), "0");
    EXPECT_EQ(window.title, "Trelvane");
    sizeOfFile = nullptr;
    // The same 100 bytes, now readable, are the first sample and so give no rate.
    TickAt(100);
    EXPECT_EQ(window.speed(), "0 b/s");
}

TEST_F(Monitor, ErrorInTheProbeEscapesAndTheNextTickIsNormal) {
    TickAt(1000);
    // The return type must be spelled out: a body that just throws would be deduced as void, which
    // gives no size.
    sizeOfFile = [](const std::string&) -> ByteCount { throw std::bad_alloc(); };
    EXPECT_THROW(TickAt(1200), std::bad_alloc);
    EXPECT_EQ(window.speed(), "0 b/s");
    sizeOfFile = nullptr;
    // The tick that threw left the stored size at 1000, so the rate is 300 and not the 100 since
    // the file had 1200 bytes.
    TickAt(1300);
    EXPECT_EQ(window.speed(), "300 B/s");
}

} // namespace
} // namespace trelvane
