#include "ui/DesignScale.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

struct ScaleCase {
    const char* name;
    int dpi;
    int scale;
};

class DesignScaleOf : public testing::TestWithParam<ScaleCase> {};

TEST_P(DesignScaleOf, RoundsToWholeNumber) {
    EXPECT_EQ(DesignScale(GetParam().dpi), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, DesignScaleOf,
                         testing::Values(ScaleCase{"96_is_the_design", 96, 1},
                                         ScaleCase{"120_125_percent_stays_1", 120, 1},
                                         ScaleCase{"143_just_below_half_stays_1", 143, 1},
                                         ScaleCase{"144_150_percent_goes_up_to_2", 144, 2},
                                         ScaleCase{"192_200_percent_is_2", 192, 2},
                                         ScaleCase{"239_just_below_half_stays_2", 239, 2},
                                         ScaleCase{"240_250_percent_goes_up_to_3", 240, 3},
                                         ScaleCase{"288_300_percent_is_3", 288, 3},
                                         ScaleCase{"72_below_design_is_1", 72, 1},
                                         ScaleCase{"47_below_half_is_still_1", 47, 1},
                                         ScaleCase{"0_unknown_density_is_1", 0, 1}),
                         [](const testing::TestParamInfo<ScaleCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
