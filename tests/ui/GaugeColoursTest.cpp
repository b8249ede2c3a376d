#include "ui/GaugeColours.h"
#include "ui/Schemes.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

using test::Hex;
using test::SchemeCase;

TEST(ContrastRatio, WcagEndsAndMiddle) {
    EXPECT_DOUBLE_EQ(ContrastRatio(Hex(0x000000), Hex(0xffffff)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Hex(0xffffff), Hex(0x000000)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Hex(0x777777), Hex(0x777777)), 1.0);
    // The low segment of the sRGB curve: 10 / 255 is below 0.04045.
    EXPECT_NEAR(RelativeLuminance(Hex(0x0a0a0a)), 10 / 255.0 / 12.92, 1e-12);
    EXPECT_NEAR(ContrastRatio(Hex(0x767676), Hex(0xffffff)), 4.54, 0.005);
    // Green weighs most, blue least.
    EXPECT_GT(RelativeLuminance(Hex(0x00ff00)), RelativeLuminance(Hex(0xff0000)));
    EXPECT_GT(RelativeLuminance(Hex(0xff0000)), RelativeLuminance(Hex(0x0000ff)));
}

class GaugeColoursIn : public testing::TestWithParam<SchemeCase> {};

// Made up beside the real ones. Navy text on white is still a light scheme: the outline
// keeps the design's black, not the text colour.
constexpr SchemeCase LightWithNavyText{
    "light_with_navy_text",
    {Hex(0xffffff), Hex(0x000080), Hex(0xf0f0f0), Hex(0xa0a0a0), Hex(0x3399ff)},
    Hex(0x000000),
    Hex(0xa0a0a0),
    21.00,
    2.29};
// A black window around a grey inside: Dark stands out from the window (4.24:1) but not from
// the inside (2.09:1), where the band is seen, so the highlight is taken.
constexpr SchemeCase DarkWithAGreyInside{
    "dark_with_a_grey_inside",
    {Hex(0x000000), Hex(0xffffff), Hex(0x404040), Hex(0x707070), Hex(0x3daee9)},
    Hex(0xffffff),
    Hex(0x3daee9),
    21.00,
    4.16};

TEST_P(GaugeColoursIn, OutlineAndBandStandOut) {
    const SchemeCase& c = GetParam();
    const TGaugeColours colours = GaugeColours(c.scheme);
    EXPECT_EQ(colours.outline, c.outline);
    EXPECT_EQ(colours.inside, c.scheme.button);
    EXPECT_EQ(colours.band, c.band);
    EXPECT_NEAR(ContrastRatio(colours.outline, c.scheme.window), c.outlineRatio, 0.005);
    EXPECT_NEAR(ContrastRatio(colours.band, colours.inside), c.bandRatio, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Schemes, GaugeColoursIn,
                         testing::Values(test::LinuxDefault, test::WindowsClassic,
                                         test::HighContrastWhite, test::HighContrastBlack,
                                         test::BreezeDark, test::Qt6ctDarker, test::WindowsDarkSet,
                                         LightWithNavyText, DarkWithAGreyInside),
                         [](const testing::TestParamInfo<SchemeCase>& p) { return p.param.name; });

// The edges of the rule, on made-up schemes.
TEST(GaugeColours, EdgesOfTheRule) {
    // Text as light as the window is no light scheme: the outline takes the text colour.
    const TScheme even{Hex(0x808080), Hex(0x808080), Hex(0x202020), Hex(0x000000), Hex(0x000000)};
    EXPECT_EQ(GaugeColours(even).outline, Hex(0x808080));
    // A light scheme keeps the design even where its band is faint.
    const TScheme faint{Hex(0xffffff), Hex(0x000000), Hex(0xffffff), Hex(0xfefefe), Hex(0x000000)};
    EXPECT_EQ(GaugeColours(faint), (TGaugeColours{Hex(0x000000), Hex(0xffffff), Hex(0xfefefe)}));
    // Around 3:1 on a black inside: #5a5a5a reaches 3.04, #595959 only 2.998.
    const TRgb inside = Hex(0x000000);
    const TRgb shadow = Hex(0x5a5a5a);
    ASSERT_GE(ContrastRatio(shadow, inside), 3.0);
    const TRgb dimmer = Hex(0x595959);
    ASSERT_LT(ContrastRatio(dimmer, inside), 3.0);
    EXPECT_EQ(GaugeColours({inside, Hex(0xffffff), inside, shadow, Hex(0x00ff00)}).band, shadow);
    EXPECT_EQ(GaugeColours({inside, Hex(0xffffff), inside, dimmer, Hex(0x00ff00)}).band,
              Hex(0x00ff00));
}

} // namespace
} // namespace trelvane
