#pragma once

#include "CaseName.h"
#include "ui/GaugeColours.h"

// The colour schemes users run, with the gauge colours each must give and the contrast
// ratios they reach: the outline against the window, the band against the inside.
namespace trelvane::test {

constexpr TRgb Hex(unsigned rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

struct SchemeCase {
    const char* name;
    TScheme scheme;
    TRgb outline;
    TRgb band;
    double outlineRatio;
    double bandRatio;
};
TRELVANE_PRINTS_AS_ITS_NAME(SchemeCase)

// window, window text, button (the inside), button shadow (Qt: Dark), highlight. On Windows
// the window is button face, the colour the program's window is painted in.
inline constexpr SchemeCase LinuxDefault{
    "linux_default", {Hex(0xefefef), Hex(0x000000), Hex(0xefefef), Hex(0x9f9f9f), Hex(0x308cc6)},
    Hex(0x000000),   Hex(0x9f9f9f),
    18.26,           2.30};
inline constexpr SchemeCase WindowsClassic{
    "windows_classic",
    {Hex(0xd4d0c8), Hex(0x000000), Hex(0xd4d0c8), Hex(0x808080), Hex(0x0a246a)},
    Hex(0x000000),
    Hex(0x808080),
    13.66,
    2.57};
inline constexpr SchemeCase HighContrastWhite{
    "high_contrast_white",
    {Hex(0xffffff), Hex(0x000000), Hex(0xffffff), Hex(0x808080), Hex(0x37006e)},
    Hex(0x000000),
    Hex(0x808080),
    21.00,
    3.95};
// Button shadow already stands out from the black inside.
inline constexpr SchemeCase HighContrastBlack{
    "high_contrast_black",
    {Hex(0x000000), Hex(0xffffff), Hex(0x000000), Hex(0x808080), Hex(0x1aebff)},
    Hex(0xffffff),
    Hex(0x808080),
    21.00,
    5.32};
// Qt's palette from Plasma 5.27's BreezeDark colours: Dark (1.95:1) is passed over for
// the highlight.
inline constexpr SchemeCase BreezeDark{
    "breeze_dark", {Hex(0x202326), Hex(0xfcfcfc), Hex(0x292c30), Hex(0x525860), Hex(0x3daee9)},
    Hex(0xfcfcfc), Hex(0x3daee9),
    15.39,         5.63};
// qt6ct's "darker": neither Dark (1.33:1) nor the highlight (1.46:1) stands out.
inline constexpr SchemeCase Qt6ctDarker{
    "qt6ct_darker", {Hex(0x222020), Hex(0xffffff), Hex(0x424245), Hex(0x302f2e), Hex(0x12608a)},
    Hex(0xffffff),  Hex(0xffffff),
    16.21,          10.01};
// The Breeze-like dark set widely imported into wine: its highlight reaches 2.99:1, just
// short of 3.
inline constexpr SchemeCase WindowsDarkSet{
    "windows_dark_set",
    {Hex(0x31363a), Hex(0xdbdcde), Hex(0x31363a), Hex(0x3c4048), Hex(0x777e8c)},
    Hex(0xdbdcde),
    Hex(0xdbdcde),
    8.90,
    8.90};

} // namespace trelvane::test
