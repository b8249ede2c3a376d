/*
 * Checks when a sunken edge needs an extra outline to be seen against its window. Each case hands
 * BoundaryOutline the window's colour, its text colour and the edge's four lines, and compares the
 * answer with the expected outline or with none. The cases lie close to a contrast of 3:1 and at
 * the extremes.
 */
#include "ui/EdgeColours.h"
#include "ui/Schemes.h"

#include <gtest/gtest.h>

#include <optional>

namespace trelvane {
namespace {

using test::Hex;

// A sunken edge's four colours (shadow, dark shadow, highlight, light) on a window, and the
// outline the rule asks for over it.
struct OutlineCase {
    const char* name;
    TRgb window;
    // Where an outline is expected, it has this colour.
    TRgb windowText;
    TRgb lines[4];
    // Empty where the edge is to be left as it is.
    std::optional<TRgb> outline;
};
TRELVANE_PRINTS_AS_ITS_NAME(OutlineCase)

class BoundaryOutlineOf : public testing::TestWithParam<OutlineCase> {};

// On a dark window one line that stands out is enough, whichever it is: the 3.03:1 case has it
// last, and high contrast black already has it in its first line. At 2.99:1 for the best line the
// outline is due. The light window gets none even when all four lines equal its colour.
TEST_P(BoundaryOutlineOf, SunkenEdge) {
    const OutlineCase& c = GetParam();
    EXPECT_EQ(
        BoundaryOutline(c.window, c.windowText, {c.lines[0], c.lines[1], c.lines[2], c.lines[3]}),
        c.outline);
}

// On the dark set's window #31363a, #777e8c stands 2.99:1 and #787f8d 3.03:1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundaryOutlineOf,
    testing::Values(OutlineCase{"light_scheme_keeps_even_a_faint_edge",
                                Hex(0xd4d0c8),
                                Hex(0x000000),
                                {Hex(0xd4d0c8), Hex(0xd4d0c8), Hex(0xd4d0c8), Hex(0xd4d0c8)},
                                std::nullopt},
                    OutlineCase{"dark_edge_of_2_99_is_outlined",
                                Hex(0x31363a),
                                Hex(0xdbdcde),
                                {Hex(0x3c4048), Hex(0x3c4048), Hex(0x777e8c), Hex(0x3c4048)},
                                Hex(0xdbdcde)},
                    OutlineCase{"dark_edge_of_3_03_in_its_last_line_stays",
                                Hex(0x31363a),
                                Hex(0xdbdcde),
                                {Hex(0x3c4048), Hex(0x3c4048), Hex(0x3c4048), Hex(0x787f8d)},
                                std::nullopt},
                    OutlineCase{"flat_dark_edge_is_outlined",
                                Hex(0x2b2b2b),
                                Hex(0xe6e6e6),
                                {Hex(0x2b2b2b), Hex(0x2b2b2b), Hex(0x2b2b2b), Hex(0x2b2b2b)},
                                Hex(0xe6e6e6)},
                    OutlineCase{"high_contrast_black_shadow_stands_out",
                                Hex(0x000000),
                                Hex(0xffffff),
                                {Hex(0x808080), Hex(0xffffff), Hex(0xc0c0c0), Hex(0xffffff)},
                                std::nullopt}),
    [](const testing::TestParamInfo<OutlineCase>& p) { return p.param.name; });

} // namespace
} // namespace trelvane
