#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace trelvane {
namespace {

// Wine takes a process's time zone from TZ when the process starts. The Windows suite runs
// the DOS-range cases again in a zone east and one west of UTC, with TRELVANE_ZONE_BIAS the
// bias that zone gives, in minutes; without that zone in force they would prove nothing.
TEST(TimeZone, IsTheOneTheRunAskedFor) {
    const char* bias = std::getenv("TRELVANE_ZONE_BIAS");
    if (bias == nullptr) {
        GTEST_SKIP() << "no time zone asked for";
    }
    TIME_ZONE_INFORMATION zone{};
    ASSERT_NE(::GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(zone.Bias, std::atol(bias));
}

} // namespace
} // namespace trelvane
