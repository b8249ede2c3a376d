#pragma once

#include <cstdint>

namespace trelvane {

// A colour as the screen shows it, 8 bits a channel (sRGB).
struct TRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(TRgb, TRgb) = default;
};

// The colours of the scheme a gauge stands in: the window's background and text, the
// gauge's inside (button face), and the candidates for its band, in the order they are tried.
struct TScheme {
    TRgb window;
    TRgb windowText;
    TRgb button;
    TRgb buttonShadow;
    TRgb highlight;
};

struct TGaugeColours {
    TRgb outline;
    TRgb inside;
    TRgb band;

    friend constexpr bool operator==(const TGaugeColours&, const TGaugeColours&) = default;
};

// WCAG 2.1: the relative luminance of a colour, 0 for black to 1 for white.
double RelativeLuminance(TRgb colour);
// WCAG 2.1: (lighter + 0.05) / (darker + 0.05), from 1 to 21.
double ContrastRatio(TRgb a, TRgb b);

// A light scheme draws its window lighter than its text; the design is drawn for one.
bool IsLightScheme(TRgb window, TRgb windowText);
inline bool IsLightScheme(const TScheme& scheme) {
    return IsLightScheme(scheme.window, scheme.windowText);
}

// The least contrast a band must reach against the inside in a dark scheme, as for any
// graphical object that must be seen.
inline constexpr double GaugeBandContrast = 3.0;

// A light scheme (the window lighter than its text) keeps the design: a black outline and a
// band in button shadow. A dark one outlines in the text colour, and bands in the first of
// button shadow, highlight and text that stands out from the inside; the text colour when
// none does.
TGaugeColours GaugeColours(const TScheme& scheme);

} // namespace trelvane
