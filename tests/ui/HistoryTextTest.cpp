/*
 * Checks the wording of the time since a file last changed: a table of second counts runs through
 * LastChangeText, and a plain test covers a file with no change so far.
 */
#include "ui/HistoryText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

struct DurationCase {
    const char* name;
    std::int64_t seconds;
    // Leaves out " ago", which the test appends before comparing.
    const char* text;
};
TRELVANE_PRINTS_AS_ITS_NAME(DurationCase)

class Durations : public testing::TestWithParam<DurationCase> {};

TEST_P(Durations, WriteEachUnitFromTheLargestNeeded) {
    EXPECT_EQ(LastChangeText(GetParam().seconds), std::string(GetParam().text) + " ago");
}

// Smaller units stay even at zero, and hours are the largest unit: 360'000 / 3600 gives 100 h, not
// days.
INSTANTIATE_TEST_SUITE_P(
    Cases, Durations,
    testing::Values(DurationCase{"0_s", 0, "0 s"},
                    DurationCase{"59_s_stays_in_seconds", 59, "59 s"},
                    DurationCase{"60_s_becomes_1_min", 60, "1 min 0 s"},
                    DurationCase{"125_s", 125, "2 min 5 s"},
                    DurationCase{"3599_s_stays_in_minutes", 3599, "59 min 59 s"},
                    DurationCase{"3600_s_becomes_1_h", 3600, "1 h 0 min 0 s"},
                    DurationCase{"3725_s", 3725, "1 h 2 min 5 s"},
                    DurationCase{"100_h_stays_in_hours", 360'000, "100 h 0 min 0 s"}),
    [](const testing::TestParamInfo<DurationCase>& p) { return p.param.name; });

TEST(HistoryText, NoChangeYetIsNone) {
    EXPECT_EQ(LastChangeText(std::nullopt), "none");
}

} // namespace
} // namespace trelvane
