/*
 * Checks how screen density and the desktop's text size become one whole-number scale for the
 * design. The first table gives DesignScale the density alone, the second gives it both. Each
 * table covers the values around the rounding limits and those that must not bring the scale below
 * 1.
 */
#include "ui/DesignScale.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

// dpi is the screen's density, where 96 means scale 1.
struct ScaleCase {
    const char* name;
    int dpi;
    int scale;
};

class DesignScaleOf : public testing::TestWithParam<ScaleCase> {};

// The scale is dpi / 96 rounded to the nearest whole number, with halves going up.
TEST_P(DesignScaleOf, RoundsToWholeNumber) {
    EXPECT_EQ(DesignScale(GetParam().dpi), GetParam().scale);
}

// 143 / 96 = 1.49 stays at 1 and 144 / 96 = 1.5 goes up to 2; likewise 239 gives 2 and 240 gives
// 3. 47 / 96 = 0.49 would round to 0, which would leave nothing to draw, so the result is held at
// 1, as it is for a density of 0.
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

// The desktop's text size in percent of its default (Linux: the general font's points over
// 10 pt; Windows: TextScaleFactor), beside the density: the larger whole number wins.
struct TextCase {
    const char* name;
    int dpi;
    // 100 is the default size; 0 or a negative number means that no usable size is known.
    int percent;
    int scale;
};

class DesignScaleAtTextSize : public testing::TestWithParam<TextCase> {};

// The two scales are compared, not multiplied: 192 dpi with 160 percent gives 2 and 2, so the
// result is 2, where a product of 2 and 1.6 would round to 3.
TEST_P(DesignScaleAtTextSize, TakesTheLargerWholeNumber) {
    EXPECT_EQ(DesignScale(GetParam().dpi, GetParam().percent), GetParam().scale);
}

// Percentages round as densities do: 149 stays at 1, 150 gives 2 and 250 gives 3. A size of 90, 0
// or -10 percent leaves the scale at 1. The last rows let each side win in turn: 192 dpi beats 100
// percent, 260 percent beats 192 dpi, and 288 dpi beats 160 percent.
INSTANTIATE_TEST_SUITE_P(Boundaries, DesignScaleAtTextSize,
                         testing::Values(TextCase{"10_pt_is_the_design", 96, 100, 1},
                                         TextCase{"14_pt_stays_1", 96, 140, 1},
                                         TextCase{"14_9_pt_just_below_half_stays_1", 96, 149, 1},
                                         TextCase{"15_pt_half_goes_up_to_2", 96, 150, 2},
                                         TextCase{"16_pt_gives_2", 96, 160, 2},
                                         TextCase{"225_percent_the_largest_gives_2", 96, 225, 2},
                                         TextCase{"25_pt_half_goes_up_to_3", 96, 250, 3},
                                         TextCase{"26_pt_gives_3", 96, 260, 3},
                                         TextCase{"9_pt_smaller_than_default_is_1", 96, 90, 1},
                                         TextCase{"0_unknown_size_is_1", 96, 0, 1},
                                         TextCase{"pixel_sized_font_minus_10_is_1", 96, -10, 1},
                                         TextCase{"density_2_wins_over_10_pt", 192, 100, 2},
                                         TextCase{"density_2_and_16_pt_agree_on_2", 192, 160, 2},
                                         TextCase{"26_pt_wins_over_density_2", 192, 260, 3},
                                         TextCase{"density_3_wins_over_16_pt", 288, 160, 3}),
                         [](const testing::TestParamInfo<TextCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
