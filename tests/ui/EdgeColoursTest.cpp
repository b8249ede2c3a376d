#include "ui/EdgeColours.h"
#include "ui/Schemes.h"

#include <gtest/gtest.h>

#include <optional>

namespace trelvane {
namespace {

using test::Hex;
using test::SchemeCase;

struct EdgeCase {
    const char* name;
    SchemeCase scheme;
    // The edge drawn where the platform's edges are not seen, and with the focus; none
    // keeps the platform's.
    std::optional<TRgb> edge;
    TRgb focus;
};
TRELVANE_PRINTS_AS_ITS_NAME(EdgeCase)

class EdgeColoursIn : public testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeColoursIn, TextColourWhereThePlatformsEdgeIsNotSeen) {
    const EdgeCase& c = GetParam();
    const TScheme& scheme = c.scheme.scheme;
    EXPECT_EQ(EdgeColour(scheme, {}), c.edge);
    EXPECT_EQ(KeepsPlatformEdges(scheme), !c.edge.has_value());
    // A shade of the platform's that is seen keeps its edge in every scheme.
    EXPECT_EQ(EdgeColour(scheme, {scheme.window, scheme.windowText}), std::nullopt);
    EXPECT_EQ(ShadedEdgeColour(scheme, false), c.edge);
    EXPECT_EQ(ShadedEdgeColour(scheme, true), c.edge ? std::optional(c.focus) : std::nullopt);
    if (c.edge) {
        EXPECT_GE(ContrastRatio(*c.edge, scheme.window), EdgeContrast);
        EXPECT_GE(ContrastRatio(c.focus, scheme.window), EdgeContrast);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, EdgeColoursIn,
    testing::Values(
        EdgeCase{"linux_default", test::LinuxDefault, std::nullopt, {}},
        EdgeCase{"windows_classic", test::WindowsClassic, std::nullopt, {}},
        // Light, but made for contrast.
        EdgeCase{"high_contrast_white", test::HighContrastWhite, Hex(0x000000), Hex(0x37006e)},
        EdgeCase{"high_contrast_black", test::HighContrastBlack, Hex(0xffffff), Hex(0x1aebff)},
        EdgeCase{"breeze_dark", test::BreezeDark, Hex(0xfcfcfc), Hex(0x3daee9)},
        // Its highlight stands 2.3:1 against the window.
        EdgeCase{"qt6ct_darker", test::Qt6ctDarker, Hex(0xffffff), Hex(0xffffff)},
        EdgeCase{"windows_dark_set", test::WindowsDarkSet, Hex(0xdbdcde), Hex(0xdbdcde)}),
    [](const testing::TestParamInfo<EdgeCase>& p) { return p.param.name; });

// The edges of the rule, on made-up schemes.
TEST(EdgeColours, EdgesOfTheRule) {
    // Black on #f8f8f8 is 19.8:1, an everyday light scheme; on #fafafa it is 20.1:1.
    const TScheme nearlyWhite{Hex(0xf8f8f8), Hex(0x000000), Hex(0xf8f8f8), Hex(0x808080),
                              Hex(0x0000ff)};
    ASSERT_LT(ContrastRatio(nearlyWhite.window, nearlyWhite.windowText), HighContrastText);
    EXPECT_TRUE(KeepsPlatformEdges(nearlyWhite));
    const TScheme white{Hex(0xfafafa), Hex(0x000000), Hex(0xfafafa), Hex(0x808080), Hex(0x0000ff)};
    ASSERT_GE(ContrastRatio(white.window, white.windowText), HighContrastText);
    EXPECT_EQ(EdgeColour(white, {}), Hex(0x000000));
    // Around 3:1 on a black window: #5a5a5a reaches 3.04, #595959 only 2.998.
    const TScheme black{Hex(0x000000), Hex(0xffffff), Hex(0x000000), Hex(0x000000), Hex(0x5a5a5a)};
    EXPECT_EQ(EdgeColour(black, {Hex(0x595959)}), Hex(0xffffff));
    EXPECT_EQ(EdgeColour(black, {Hex(0x595959), Hex(0x5a5a5a)}), std::nullopt);
    EXPECT_EQ(ShadedEdgeColour(black, true), Hex(0x5a5a5a));
    EXPECT_EQ(ShadedEdgeColour(
                  {black.window, black.windowText, black.button, black.buttonShadow, Hex(0x595959)},
                  true),
              Hex(0xffffff));
}

} // namespace
} // namespace trelvane
