#include "ui/EdgeColours.h"

namespace trelvane {

bool IsHighContrast(const TScheme& scheme) {
    return ContrastRatio(scheme.window, scheme.windowText) >= HighContrastText;
}

bool KeepsPlatformEdges(const TScheme& scheme) {
    return IsLightScheme(scheme) && !IsHighContrast(scheme);
}

std::optional<TRgb> EdgeColour(const TScheme& scheme, std::initializer_list<TRgb> drawn) {
    if (KeepsPlatformEdges(scheme)) {
        return std::nullopt;
    }
    for (const TRgb colour : drawn) {
        if (ContrastRatio(colour, scheme.window) >= EdgeContrast) {
            return std::nullopt;
        }
    }
    return scheme.windowText;
}

std::optional<TRgb> ShadedEdgeColour(const TScheme& scheme, bool focused) {
    if (KeepsPlatformEdges(scheme)) {
        return std::nullopt;
    }
    if (focused && ContrastRatio(scheme.highlight, scheme.window) >= EdgeContrast) {
        return scheme.highlight;
    }
    return scheme.windowText;
}

} // namespace trelvane
