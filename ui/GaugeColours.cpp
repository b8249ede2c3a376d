/*
 * Measures contrast from linearised sRGB channels and builds a gauge's colours on it. GaugeColours
 * first asks IsLightScheme, and only a dark scheme goes on to compare band candidates by
 * ContrastRatio.
 */
#include "ui/GaugeColours.h"

#include <cmath>
#include <initializer_list>

namespace trelvane {

namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(TRgb colour) {
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double ContrastRatio(TRgb a, TRgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so argument order does not matter: white and black give 1.05
    // / 0.05 = 21.
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

bool IsLightScheme(TRgb window, TRgb windowText) {
    // Equal luminances count as dark.
    return RelativeLuminance(window) > RelativeLuminance(windowText);
}

TGaugeColours GaugeColours(const TScheme& scheme) {
    if (IsLightScheme(scheme)) {
        return {TRgb{0, 0, 0}, scheme.button, scheme.buttonShadow};
    }
    // The first match wins, even where highlight contrasts more.
    for (const TRgb band : {scheme.buttonShadow, scheme.highlight}) {
        if (ContrastRatio(band, scheme.button) >= GaugeBandContrast) {
            return {scheme.windowText, scheme.button, band};
        }
    }
    return {scheme.windowText, scheme.button, scheme.windowText};
}

} // namespace trelvane
