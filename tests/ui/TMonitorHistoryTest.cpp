/*
 * Checks the speed history and the detail texts a TMonitor puts in its view. The table test plays
 * a list of steps into one monitor, in order, and compares the view the last step returned, so
 * earlier steps matter only through the state they leave behind. Two further tests cover what the
 * table would make unwieldy: the oldest speeds dropping out of a full span, and an average whose
 * sum is too large for a signed 64-bit count.
 */
#include "ui/TMonitor.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trelvane {
namespace {

// One tick of a case: a size of the watched path, or one of the other things that reach
// the monitor between its ticks.
struct HistoryStep {
    enum TKind { Size, NoFile, FailedRead, OtherFile, ResetPeak } kind = Size;
    // Read only for Size and OtherFile; the other kinds ignore it.
    ByteCount bytes = 0;
    // The reads held back before the look, and the beats it stands for.
    int heldBack = 0;
    // Counts the look itself as well as the held-back reads, so 3 held back go with 4 beats.
    std::int64_t beats = 1;
};

HistoryStep At(ByteCount bytes) {
    return {HistoryStep::Size, bytes};
}

// The steps to play, then what the view must hold after the last of them. The speeds run from the
// oldest to the newest.
struct HistoryCase {
    const char* name;
    TDisplayMode mode;
    std::vector<HistoryStep> steps;
    std::vector<ByteCount> speeds;
    const char* highest;
    const char* average;
    const char* lastChange;
    const char* description;
};
TRELVANE_PRINTS_AS_ITS_NAME(HistoryCase)

class HistoryTable : public testing::TestWithParam<HistoryCase> {
protected:
    // Hands one step to the monitor and returns the view it answers with. Only a Size step is
    // wrapped in a TTick, so heldBack and beats have no effect on the other kinds.
    TView Run(const HistoryStep& step, const TDisplayMode mode) {
        switch (step.kind) {
        case HistoryStep::Size:
            return monitor.tmrUpdate1Timer(
                TTick{TLook::Sized(path, step.bytes), step.heldBack, step.beats}, mode);
        case HistoryStep::NoFile:
            return monitor.tmrUpdate1Timer(TLook::NoFile(path), mode);
        case HistoryStep::FailedRead:
            return monitor.tmrUpdate1Timer(TLook::Unreadable(path), mode);
        case HistoryStep::OtherFile:
            // The new path stays for the rest of the case, so a later Size step goes on with this
            // other file rather than back to the first.
            path += ".other";
            return monitor.tmrUpdate1Timer(TLook::Sized(path, step.bytes), mode);
        case HistoryStep::ResetPeak:
            // A reset is a click and not a tick: it leaves the switch without a look, so no speed
            // is added and no time passes.
            break;
        }
        return monitor.lblMaxPeak1Click();
    }

    // The test framework builds a new fixture for each case, so path and monitor start fresh and
    // nothing carries over from one case to the next.
    std::string path = "/watched/file.bin";
    TMonitor monitor;
};

std::vector<ByteCount> Speeds(const TSpeedHistory& history) {
    std::vector<ByteCount> speeds;
    for (int i = 0; i < history.Count(); ++i) {
        speeds.push_back(history.At(i));
    }
    return speeds;
}

TEST_P(HistoryTable, DetailsTickByTick) {
    const HistoryCase& c = GetParam();
    // A case without steps compares this default view, so it checks the texts a TView starts with
    // and not an answer of the monitor.
    TView view;
    for (const HistoryStep& step : c.steps) {
        view = Run(step, c.mode);
    }
    EXPECT_EQ(Speeds(view.details.history), c.speeds);
    EXPECT_EQ(view.details.highest, c.highest);
    EXPECT_EQ(view.details.average, c.average);
    EXPECT_EQ(view.details.lastChange, c.lastChange);
    EXPECT_EQ(view.details.description, c.description);
}

constexpr TDisplayMode Scaled = TDisplayMode::Scaled;
constexpr TDisplayMode Bytes = TDisplayMode::Bytes;
const HistoryStep NoFile{HistoryStep::NoFile};
const HistoryStep FailedRead{HistoryStep::FailedRead};
const HistoryStep ResetPeak{HistoryStep::ResetPeak};

// A speed is the size of the change whichever way it goes: 3000 to 1000 gives 2000. "Last N s"
// counts the speeds held, while the last change counts beats, so the two can differ: 65 beats with
// one read add one speed but read "1 min 5 s ago". Three held-back reads add three zeros before
// the look's own, which makes the average 100 / 6. In bytes mode 1501 / 4 shows as 375 and 5 / 2
// as 2. After 501 beats the change is 8 * 60 + 21 seconds old, though its speed has left the span.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryTable,
    testing::Values(
        HistoryCase{
            "nothing_before_the_first_look", Scaled, {}, {}, "0", "0", "none", "No speeds yet."},
        HistoryCase{"first_look_is_a_still_tick",
                    Scaled,
                    {At(500)},
                    {0},
                    "0 B/s",
                    "0 B/s",
                    "none",
                    "Last 1 s: highest 0 B/s, lowest 0 B/s, average 0 B/s."},
        HistoryCase{"steady_rate_then_nothing",
                    Scaled,
                    {At(0), At(1024), At(2048), At(3072), At(3072), At(3072)},
                    {0, 1024, 1024, 1024, 0, 0},
                    "1024 B/s",
                    "512 B/s",
                    "2 s ago",
                    "Last 6 s: highest 1024 B/s, lowest 0 B/s, average 512 B/s."},
        HistoryCase{"change_this_tick_is_0_s_ago",
                    Scaled,
                    {At(3000), At(1000)},
                    {0, 2000},
                    "1.9531 kB/s",
                    "1000 B/s",
                    "0 s ago",
                    "Last 2 s: highest 1.9531 kB/s, lowest 0 B/s, average 1000 B/s."},
        HistoryCase{"bytes_round_the_average_half_to_even",
                    Bytes,
                    {At(0), At(1500), At(1500), At(1501)},
                    {0, 1500, 0, 1},
                    "1500/s",
                    "375/s",
                    "0 s ago",
                    "Last 4 s: highest 1500/s, lowest 0/s, average 375/s."},
        HistoryCase{"bytes_half_goes_to_even",
                    Bytes,
                    {At(0), At(5)},
                    {0, 5},
                    "5/s",
                    "2/s",
                    "0 s ago",
                    "Last 2 s: highest 5/s, lowest 0/s, average 2/s."},
        HistoryCase{"no_file_empties_it",
                    Scaled,
                    {At(0), At(100), NoFile},
                    {},
                    "0",
                    "0",
                    "none",
                    "No speeds yet."},
        HistoryCase{"other_file_starts_it_afresh",
                    Scaled,
                    {At(0), At(100), {HistoryStep::OtherFile, 5000}},
                    {0},
                    "0 B/s",
                    "0 B/s",
                    "none",
                    "Last 1 s: highest 0 B/s, lowest 0 B/s, average 0 B/s."},
        HistoryCase{"failed_read_adds_no_speed_but_its_time",
                    Scaled,
                    {At(0), At(100), FailedRead, FailedRead, At(100)},
                    {0, 100, 0},
                    "100 B/s",
                    "33.3333 B/s",
                    "3 s ago",
                    "Last 3 s: highest 100 B/s, lowest 0 B/s, average 33.3333 B/s."},
        HistoryCase{"peak_reset_keeps_it",
                    Scaled,
                    {At(0), At(100), ResetPeak},
                    {0, 100},
                    "100 B/s",
                    "50 B/s",
                    "0 s ago",
                    "Last 2 s: highest 100 B/s, lowest 0 B/s, average 50 B/s."},
        HistoryCase{"held_back_reads_are_still_ticks",
                    Scaled,
                    {At(0), At(100), {HistoryStep::Size, 100, 3, 4}},
                    {0, 100, 0, 0, 0, 0},
                    "100 B/s",
                    "16.6667 B/s",
                    "4 s ago",
                    "Last 6 s: highest 100 B/s, lowest 0 B/s, average 16.6667 B/s."},
        HistoryCase{"beats_without_a_read_count_as_time",
                    Scaled,
                    {At(0), At(100), {HistoryStep::Size, 100, 0, 65}},
                    {0, 100, 0},
                    "100 B/s",
                    "33.3333 B/s",
                    "1 min 5 s ago",
                    "Last 3 s: highest 100 B/s, lowest 0 B/s, average 33.3333 B/s."},
        HistoryCase{"more_held_back_than_a_span_leaves_only_those",
                    Scaled,
                    {At(0), At(100), {HistoryStep::Size, 100, 500, 501}},
                    std::vector<ByteCount>(120, 0),
                    "0 B/s",
                    "0 B/s",
                    "8 min 21 s ago",
                    "Last 2 min 0 s: highest 0 B/s, lowest 0 B/s, average 0 B/s."},
        HistoryCase{"held_back_reads_of_a_file_since_gone_add_nothing",
                    Scaled,
                    {NoFile, {HistoryStep::Size, 100, 5, 6}},
                    {0},
                    "0 B/s",
                    "0 B/s",
                    "none",
                    "Last 1 s: highest 0 B/s, lowest 0 B/s, average 0 B/s."}),
    [](const testing::TestParamInfo<HistoryCase>& p) { return p.param.name; });

// The span holds 120 ticks: the 121st drops the first, and the 122nd the one with the
// highest speed.
TEST(MonitorHistory, KeepsTheLast120Ticks) {
    TMonitor monitor;
    const std::string path = "/watched/file.bin";
    ByteCount size = 0;
    // The first look has nothing to compare with, so it adds a speed of 0; this is the entry that
    // drops out first.
    TView view = monitor.tmrUpdate1Timer(TLook::Sized(path, size), TDisplayMode::Scaled);
    size += 1000;
    view = monitor.tmrUpdate1Timer(TLook::Sized(path, size), TDisplayMode::Scaled);
    // These 118 ticks grow the file by one byte each. With the two before them they fill the span
    // exactly, and nothing has dropped out yet.
    for (int tick = 3; tick <= 120; ++tick) {
        view = monitor.tmrUpdate1Timer(TLook::Sized(path, ++size), TDisplayMode::Scaled);
    }
    ASSERT_EQ(view.details.history.Count(), 120);
    EXPECT_EQ(view.details.history.At(0), 0);
    EXPECT_EQ(view.details.history.At(1), 1000);

    // Tick 121 pushes out the 0 of the first look, leaving 1000 and 119 ones.
    view = monitor.tmrUpdate1Timer(TLook::Sized(path, ++size), TDisplayMode::Scaled);
    EXPECT_EQ(view.details.history.Count(), 120);
    EXPECT_EQ(view.details.history.At(0), 1000);
    EXPECT_EQ(view.details.history.At(119), 1);
    EXPECT_EQ(view.details.highest, "1000 B/s");
    // (1000 + 119) / 120
    EXPECT_EQ(view.details.average, "9.325 B/s");

    // Tick 122 pushes out the 1000. The highest must fall to 1, so it has to come from the speeds
    // still held and not from a running maximum.
    view = monitor.tmrUpdate1Timer(TLook::Sized(path, ++size), TDisplayMode::Scaled);
    EXPECT_EQ(view.details.history.At(0), 1);
    EXPECT_EQ(view.details.highest, "1 B/s");
    EXPECT_EQ(view.details.average, "1 B/s");
    EXPECT_EQ(view.details.description,
              "Last 2 min 0 s: highest 1 B/s, lowest 1 B/s, average 1 B/s.");
}

// Speeds near the largest count: their sum fits no 64-bit integer.
TEST(MonitorHistory, AverageOfHugeSpeedsDoesNotOverflow) {
    TSpeedHistory history;
    // Twice this is 0xE000'0000'0000'0000, above the signed 64-bit maximum of
    // 0x7FFF'FFFF'FFFF'FFFF.
    constexpr ByteCount Huge = 0x7000'0000'0000'0000;
    history.Add(Huge);
    history.Add(Huge);
    // Exact comparison works because the value is 7 times a power of two, which a long double
    // holds without rounding, as it does the doubled sum.
    EXPECT_EQ(history.Mean(), static_cast<long double>(Huge));
    EXPECT_EQ(history.Highest(), Huge);
    EXPECT_EQ(history.Lowest(), Huge);
}

} // namespace
} // namespace trelvane
