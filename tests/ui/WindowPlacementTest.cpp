/*
 * Checks CentredStart, which places a window of a given outer size in the middle of an area, by a
 * table of areas, sizes and expected starts.
 */
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

struct CentreCase {
    const char* name;
    int area;
    int outer;
    int start;
};

class Centring : public testing::TestWithParam<CentreCase> {};

TEST_P(Centring, StartOfACentredWindow) {
    EXPECT_EQ(CentredStart(GetParam().area, GetParam().outer), GetParam().start);
}

// The remainder falls away: (1024 - 251) / 2 is 386.5 and gives 386. A window larger than the area
// starts at 0, not at a negative place.
INSTANTIATE_TEST_SUITE_P(Cases, Centring,
                         testing::Values(CentreCase{"even_room_splits_evenly", 1024, 250, 387},
                                         CentreCase{"odd_room_drops_the_remainder", 1024, 251, 386},
                                         CentreCase{"window_as_large_as_the_screen_starts_at_0",
                                                    768, 768, 0},
                                         CentreCase{"one_pixel_too_large_starts_at_0", 768, 769, 0},
                                         CentreCase{"much_larger_starts_at_0", 640, 1000, 0}),
                         [](const testing::TestParamInfo<CentreCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
