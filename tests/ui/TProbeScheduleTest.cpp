#include "ui/TProbeSchedule.h"

#include "ui/TMonitor.h"

#include "PrintView.h"
#include "ui/Ticks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trelvane {
namespace {

constexpr std::int64_t Start = 5000;
constexpr std::int64_t Period = 1000;

using test::AnswerOf;
using test::LookOf;
using test::TAnswer;

TProbeReading Answer(TAnswer answer, const std::string& path = {}) {
    return {LookOf(path, answer), nullptr};
}

// The answer of the look waiting to be taken, without its path.
std::optional<TAnswer> TakenAnswer(TProbeSchedule& schedule) {
    const std::optional<TTick> tick = schedule.TakeAnswer();
    return tick ? std::optional(AnswerOf(tick->look)) : std::nullopt;
}

// What a window draws of view: everything but hidden details.
TView Drawn(TView view, bool detailsShown) {
    if (!detailsShown) {
        view.details = TDetails{};
    }
    return view;
}

TEST(ProbeSchedule, ReadsKeepTheirRhythmAndNeverOverlap) {
    TProbeSchedule schedule(Start, Period);
    EXPECT_EQ(schedule.NextReadAt(), Start + Period);
    schedule.BeginRead();
    EXPECT_TRUE(schedule.Reading());
    schedule.EndRead(Answer(100), Start + Period + 3);
    EXPECT_FALSE(schedule.Reading());
    EXPECT_EQ(schedule.NextReadAt(), Start + 2 * Period);

    // An answer two and a half periods late gives up the beats that fell due meanwhile.
    schedule.BeginRead();
    schedule.EndRead(Answer(100), Start + 4 * Period + Period / 2);
    EXPECT_EQ(schedule.NextReadAt(), Start + 5 * Period);

    // An answer right on a beat: that beat has passed.
    schedule.BeginRead();
    schedule.EndRead(Answer(100), Start + 5 * Period);
    EXPECT_EQ(schedule.NextReadAt(), Start + 6 * Period);
}

TEST(ProbeSchedule, EachReadTakesThePathSetLast) {
    TProbeSchedule schedule(Start, Period);
    EXPECT_EQ(schedule.BeginRead(), "");
    schedule.SetPath("/var/log/a.log");
    schedule.EndRead(Answer(std::nullopt), Start + Period);
    EXPECT_EQ(schedule.BeginRead(), "/var/log/a.log");
}

constexpr ByteCount Lowest = std::numeric_limits<ByteCount>::min();

// One read and whether its answer wakes the window, which then takes it at once. An event
// may stand in for a read: a new path or a new display mode.
struct Step {
    enum Kind { Read, NewPath, NewMode } kind;
    TAnswer answer;
    bool wakes;
};
constexpr Step Size(ByteCount size, bool wakes) {
    return {Step::Read, size, wakes};
}
constexpr Step NoFile(bool wakes) {
    return {Step::Read, std::nullopt, wakes};
}
constexpr Step PathEdited{Step::NewPath, std::nullopt, false};
constexpr Step ModeSwitched{Step::NewMode, std::nullopt, false};

struct HandOverCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class HandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, OnlyWhatCouldChangeTheWindowWakesIt) {
    TProbeSchedule schedule(Start, Period);
    std::int64_t now = Start;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        ++index;
        if (step.kind == Step::NewPath) {
            schedule.SetPath("other");
            continue;
        }
        if (step.kind == Step::NewMode) {
            schedule.ShowNextAnswer();
            continue;
        }
        now += Period;
        const std::string path = schedule.BeginRead();
        EXPECT_EQ(schedule.EndRead(Answer(step.answer, path), now), step.wakes) << "step " << index;
        const std::optional<TTick> taken = schedule.TakeAnswer();
        EXPECT_EQ(taken.has_value(), step.wakes) << "step " << index;
        if (taken) {
            EXPECT_EQ(AnswerOf(taken->look), step.answer) << "step " << index;
            EXPECT_EQ(taken->look.Path(), path) << "step " << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOver,
    testing::Values(
        HandOverCase{"unchanged_size_wakes_once",
                     {Size(100, true), Size(100, false), Size(100, false)}},
        HandOverCase{"no_file_wakes_once", {NoFile(true), NoFile(false), NoFile(false)}},
        HandOverCase{"growth_then_same_falls_back_to_no_change",
                     {Size(100, true), Size(200, true), Size(200, true), Size(200, false)}},
        HandOverCase{"decrease_then_same_falls_back_to_no_change",
                     {Size(300, true), Size(0, true), Size(0, true), Size(0, false)}},
        HandOverCase{
            "file_found_after_no_file_seeds_without_change",
            {NoFile(true), Size(100, true), Size(100, false), NoFile(true), NoFile(false)}},
        HandOverCase{"failed_reads_never_wake",
                     {Size(100, true), Size(-1, false), Size(-2, false), Size(Lowest, false),
                      Size(100, false), Size(300, true)}},
        HandOverCase{
            "failed_read_after_change_keeps_the_next_same_size",
            {Size(100, true), Size(200, true), Size(-1, false), Size(200, true), Size(200, false)}},
        HandOverCase{
            "path_edit_wakes_the_next_answer",
            {Size(100, true), Size(100, false), PathEdited, Size(100, true), Size(100, false)}},
        HandOverCase{"mode_switch_wakes_the_next_answer",
                     {NoFile(true), ModeSwitched, NoFile(true), NoFile(false)}},
        HandOverCase{
            "mode_switch_waits_for_a_good_read",
            {Size(100, true), ModeSwitched, Size(-1, false), Size(100, true), Size(100, false)}}),
    [](const testing::TestParamInfo<HandOverCase>& p) { return p.param.name; });

TEST(ProbeSchedule, WindowTooBusyToTakeGetsTheLatestAnswerOnce) {
    TProbeSchedule schedule(Start, Period);
    schedule.BeginRead();
    EXPECT_TRUE(schedule.EndRead(Answer(100), Start + Period));
    schedule.BeginRead();
    EXPECT_FALSE(schedule.EndRead(Answer(300), Start + 2 * Period)); // the window is already woken
    schedule.BeginRead();
    EXPECT_FALSE(schedule.EndRead(Answer(-1), Start + 3 * Period));
    EXPECT_EQ(TakenAnswer(schedule), TAnswer(300));
    EXPECT_EQ(schedule.TakeAnswer(), std::nullopt);
    // 300 was the first size taken, so it showed no change: the same again wakes nothing.
    schedule.BeginRead();
    EXPECT_FALSE(schedule.EndRead(Answer(300), Start + 4 * Period));
}

TEST(ProbeSchedule, ErrorOfAReadIsRaisedOnceAndTheAnswersGoOn) {
    TProbeSchedule schedule(Start, Period);
    const auto error = std::make_exception_ptr(std::runtime_error("The device is not ready"));
    schedule.BeginRead();
    EXPECT_TRUE(schedule.EndRead(Answer(100), Start + Period));
    schedule.BeginRead();
    // The error takes the place of the answer not yet taken, and wakes nothing more.
    EXPECT_FALSE(schedule.EndRead({TLook::Unreadable({}), error}, Start + 2 * Period));
    schedule.BeginRead();
    EXPECT_FALSE(schedule.EndRead(Answer(200), Start + 3 * Period));
    EXPECT_THROW(schedule.TakeAnswer(), std::runtime_error);
    EXPECT_EQ(schedule.TakeAnswer(), std::nullopt);
    EXPECT_EQ(schedule.NextReadAt(), Start + 4 * Period);

    // Nothing was taken yet, so the next answer is handed over.
    schedule.BeginRead();
    EXPECT_TRUE(schedule.EndRead(Answer(200), Start + 4 * Period));
    EXPECT_EQ(TakenAnswer(schedule), TAnswer(200));
    schedule.BeginRead();
    EXPECT_TRUE(schedule.EndRead({TLook::Unreadable({}), error}, Start + 5 * Period));
    EXPECT_THROW(schedule.TakeAnswer(), std::runtime_error);
}

// A look begun before the path was edited answers after it: it is handed over as a look of
// the old path, and the first look of the new one wakes the window though its size is the
// same, since the window must start afresh on it.
TEST(ProbeSchedule, LookOfTheOldPathAfterAnEditKeepsItsPath) {
    TProbeSchedule schedule(Start, Period);
    schedule.SetPath("a.bin");
    ASSERT_EQ(schedule.BeginRead(), "a.bin");
    ASSERT_TRUE(schedule.EndRead(Answer(100, "a.bin"), Start + Period));
    ASSERT_TRUE(schedule.TakeAnswer().has_value());
    const std::string old = schedule.BeginRead();
    schedule.SetPath("b.bin");
    ASSERT_TRUE(schedule.EndRead(Answer(100, old), Start + 2 * Period));
    EXPECT_EQ(schedule.TakeAnswer()->look, TLook::Sized("a.bin", 100));
    ASSERT_EQ(schedule.BeginRead(), "b.bin");
    ASSERT_TRUE(schedule.EndRead(Answer(100, "b.bin"), Start + 3 * Period));
    EXPECT_EQ(schedule.TakeAnswer()->look, TLook::Sized("b.bin", 100));
    schedule.BeginRead();
    EXPECT_FALSE(schedule.EndRead(Answer(100, "b.bin"), Start + 4 * Period));
}

TEST(ProbeSchedule, ReadingCatchesWhatTheReaderRaises) {
    const TProbeReading good = ReadPath(
        [](const std::string& path) {
            return TLook::Sized(path, static_cast<ByteCount>(path.size()));
        },
        "abc");
    EXPECT_EQ(good.look, TLook::Sized("abc", 3));
    EXPECT_FALSE(good.error);
    const TProbeReading bad =
        ReadPath([](const std::string&) -> TLook { throw std::bad_alloc(); }, "abc");
    EXPECT_EQ(bad.look, TLook::Unreadable("abc"));
    EXPECT_TRUE(bad.error);
}

// A window that sees every answer as a tick, as if the reads were done on its own thread,
// and one that sees only those handed over, must show the same at every step: random
// sizes, files that vanish, failed reads, new paths, new display modes, clicks on the peak,
// and the details shown and hidden. Hidden details are not drawn, so the speed history
// need only be the same once they are shown again.
TEST(ProbeSchedule, WindowShowsWhatEveryAnswerWouldHaveShown) {
    std::mt19937 random(20261216);
    TDisplayMode mode = TDisplayMode::Scaled;
    TMonitor all;
    TMonitor some;
    TProbeSchedule schedule(Start, Period);
    std::int64_t now = Start;
    const ByteCount sizes[] = {0, 1, 512, 1024, 4096};
    const char* const paths[] = {"a.bin", "b.bin"};
    std::string path;
    bool detailsShown = false;
    for (int step = 1; step <= 20000; ++step) {
        const auto roll = static_cast<unsigned>(random() % 100);
        if (roll < 3) {
            path = paths[random() % std::size(paths)];
            schedule.SetPath(path);
            continue;
        }
        if (roll < 5) {
            mode = mode == TDisplayMode::Bytes ? TDisplayMode::Scaled : TDisplayMode::Bytes;
            schedule.ShowNextAnswer();
            continue;
        }
        if (roll < 8) {
            all.lblMaxPeak1Click();
            some.lblMaxPeak1Click();
            continue;
        }
        if (roll < 10) {
            detailsShown = !detailsShown;
            schedule.EveryAnswer(detailsShown);
            if (const auto heldBack = schedule.TakeHeldBack(); heldBack && detailsShown) {
                some.tmrUpdate1Timer(*heldBack, mode);
            }
            ASSERT_EQ(Drawn(some.View(), detailsShown), Drawn(all.View(), detailsShown))
                << "step " << step;
            continue;
        }
        const ByteCount drawn = sizes[random() % std::size(sizes)];
        // Mostly unchanged, as a real file is.
        const TLook look = roll < 20   ? TLook::NoFile(path)
                           : roll < 24 ? TLook::Unreadable(path)
                           : roll < 28 ? TLook::Sized(path, Lowest)
                           : roll < 70 ? TLook::Sized(path, 1024)
                                       : TLook::Sized(path, drawn);
        now += Period;
        ASSERT_EQ(schedule.BeginRead(), path);
        all.tmrUpdate1Timer(look, mode);
        if (schedule.EndRead({look, nullptr}, now)) {
            const auto taken = schedule.TakeAnswer();
            ASSERT_TRUE(taken.has_value());
            some.tmrUpdate1Timer(*taken, mode);
        }
        ASSERT_EQ(Drawn(some.View(), detailsShown), Drawn(all.View(), detailsShown))
            << "step " << step;
    }
}

// The reads held back and the beats gone by reach the window with the next answer: the
// details count each still read as a tick, and the time from the beats, read or not.
TEST(ProbeSchedule, AnswersCarryTheReadsHeldBackAndTheBeats) {
    TProbeSchedule schedule(Start, Period);
    schedule.SetPath("a");
    const auto read = [&](ByteCount size, std::int64_t endsAt) {
        schedule.BeginRead();
        return schedule.EndRead(Answer(size, "a"), endsAt);
    };
    const auto expectTaken = [&](ByteCount size, int heldBack, std::int64_t beats) {
        const std::optional<TTick> tick = schedule.TakeAnswer();
        ASSERT_TRUE(tick.has_value());
        EXPECT_EQ(tick->look, TLook::Sized("a", size));
        EXPECT_EQ(tick->heldBack, heldBack);
        EXPECT_EQ(tick->beats, beats);
    };
    ASSERT_TRUE(read(100, Start + Period));
    expectTaken(100, 0, 1);
    EXPECT_FALSE(read(100, Start + 2 * Period));
    EXPECT_FALSE(read(100, Start + 3 * Period));
    // A read that outlasts two periods lets their beats go by unread.
    ASSERT_TRUE(read(200, Start + 6 * Period + Period / 2));
    expectTaken(200, 2, 3);
    ASSERT_EQ(schedule.NextReadAt(), Start + 7 * Period);
    ASSERT_TRUE(read(200, Start + 7 * Period));
    expectTaken(200, 0, 3);

    // Shown details first take what was held back, as a tick of its own, once.
    EXPECT_FALSE(read(200, Start + 8 * Period));
    EXPECT_FALSE(read(200, Start + 9 * Period));
    const std::optional<TTick> heldBack = schedule.TakeHeldBack();
    ASSERT_TRUE(heldBack.has_value());
    EXPECT_EQ(heldBack->look, TLook::Sized("a", 200));
    EXPECT_EQ(heldBack->heldBack, 1);
    EXPECT_EQ(heldBack->beats, 2);
    EXPECT_EQ(schedule.TakeHeldBack(), std::nullopt);

    // While they show, every answer reaches the window; then only those that change it.
    schedule.EveryAnswer(true);
    ASSERT_TRUE(read(200, Start + 10 * Period));
    expectTaken(200, 0, 1);
    schedule.EveryAnswer(false);
    EXPECT_FALSE(read(200, Start + 11 * Period));
}

// Nothing is caught up over an answer that waits: it comes first, with the reads before it.
TEST(ProbeSchedule, HeldBackWaitsBehindAnAnswer) {
    TProbeSchedule schedule(Start, Period);
    schedule.SetPath("a");
    schedule.BeginRead();
    ASSERT_TRUE(schedule.EndRead(Answer(100, "a"), Start + Period));
    EXPECT_EQ(schedule.TakeHeldBack(), std::nullopt);
    ASSERT_TRUE(schedule.TakeAnswer().has_value());
    EXPECT_EQ(schedule.TakeHeldBack(), std::nullopt);
}

TEST(ProbeSchedule, NothingIsHandedOverOnceStopped) {
    TProbeSchedule schedule(Start, Period);
    schedule.SetPath("x");
    schedule.BeginRead();
    schedule.Stop();
    EXPECT_TRUE(schedule.Stopped());
    EXPECT_FALSE(schedule.EndRead(Answer(100), Start + Period));
    EXPECT_EQ(schedule.TakeAnswer(), std::nullopt);
}

} // namespace
} // namespace trelvane
