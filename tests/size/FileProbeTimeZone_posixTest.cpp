/*
 * Checks that a file's last write time is held against the years 1980 to 2107 in local time. Each
 * case sets the zone first, since mktime turns the case's local time into a time stamp by it and
 * the probe must judge the file in the same zone. The stamp is then put on an 8-byte file, which
 * has a size inside the range and none outside.
 */
#include "size/FileProbe.h"
#include "size/SizeText.h"

#include "CaseName.h"
#include "ProbeAnswer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <sys/time.h>

namespace trelvane {
namespace {

// Ten hours either side of UTC, so that a date taken in UTC lies in another year at both
// ends of the DOS range.
constexpr const char* East = "EAST-10";
// POSIX counts offsets west of Greenwich as positive, so "+10" is ten hours behind UTC.
constexpr const char* West = "WEST+10";

struct ZoneCase {
    const char* name;
    const char* zone;
    int year, month, day, hour, minute, second; // local time in zone
    bool exists;
};
TRELVANE_PRINTS_AS_ITS_NAME(ZoneCase)

class DosRangeInLocalTime : public testing::TestWithParam<ZoneCase> {
protected:
    void SetUp() override {
        ::setenv("TZ", GetParam().zone, 1);
        ::tzset();
    }
    // Leaves a fixed zone behind, as TZ holds for the whole process.
    void TearDown() override {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
};

TEST_P(DosRangeInLocalTime, LastWriteTimeIsJudgedInTheLocalZone) {
    const ZoneCase& c = GetParam();
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    local.tm_isdst = 0;
    const std::time_t written = std::mktime(&local);
    ASSERT_NE(written, std::time_t(-1));

    const test::TempDir folder;
    const std::string path = folder / "dated";
    test::ResizeFile(path, 8);
    const timeval times[2] = {{written, 0}, {written, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
    EXPECT_EQ(test::SizeAt(path), c.exists ? std::optional<ByteCount>(8) : std::nullopt);
}

// East's first second of 1980 is 14:00 on 31 December 1979 in UTC, yet the file must be found.
// West's last second of 1979 is already 1980 in UTC, yet it must not.
INSTANTIATE_TEST_SUITE_P(
    Zones, DosRangeInLocalTime,
    testing::Values(ZoneCase{"east_last_second_of_1979", East, 1979, 12, 31, 23, 59, 59, false},
                    ZoneCase{"east_first_second_of_1980", East, 1980, 1, 1, 0, 0, 0, true},
                    ZoneCase{"east_last_second_of_2107", East, 2107, 12, 31, 23, 59, 59, true},
                    ZoneCase{"east_first_second_of_2108", East, 2108, 1, 1, 0, 0, 0, false},
                    ZoneCase{"west_last_second_of_1979", West, 1979, 12, 31, 23, 59, 59, false},
                    ZoneCase{"west_first_second_of_1980", West, 1980, 1, 1, 0, 0, 0, true},
                    ZoneCase{"west_last_second_of_2107", West, 2107, 12, 31, 23, 59, 59, true},
                    ZoneCase{"west_first_second_of_2108", West, 2108, 1, 1, 0, 0, 0, false}),
    [](const testing::TestParamInfo<ZoneCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
