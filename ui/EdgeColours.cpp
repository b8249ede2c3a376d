/*
 * Decides whether a control's edge needs a colour of its own, an empty result leaving the
 * platform's edge. EdgeColour and ShadedEdgeColour first ask KeepsPlatformEdges, whereas
 * BoundaryOutline asks only IsLightScheme, so a light high-contrast scheme such as black on white
 * gets no outline from it. EdgeColour and BoundaryOutline then share one contrast test.
 */
#include "ui/EdgeColours.h"

namespace trelvane {

namespace {

// The text colour, unless one of the colours an edge is drawn in stands 3:1 against the window.
std::optional<TRgb> TextUnlessOneStandsOut(TRgb window, TRgb windowText,
                                           std::initializer_list<TRgb> drawn) {
    // An empty list falls through to the text colour.
    for (const TRgb colour : drawn) {
        if (ContrastRatio(colour, window) >= EdgeContrast) {
            return std::nullopt;
        }
    }
    return windowText;
}

} // namespace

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
    return TextUnlessOneStandsOut(scheme.window, scheme.windowText, drawn);
}

std::optional<TRgb> ShadedEdgeColour(const TScheme& scheme, bool focused) {
    if (KeepsPlatformEdges(scheme)) {
        return std::nullopt;
    }
    // A highlight too faint against the window would hide the edge along with the focus, so the
    // text colour takes over.
    if (focused && ContrastRatio(scheme.highlight, scheme.window) >= EdgeContrast) {
        return scheme.highlight;
    }
    return scheme.windowText;
}

std::optional<TRgb> BoundaryOutline(TRgb window, TRgb windowText,
                                    std::initializer_list<TRgb> lines) {
    if (IsLightScheme(window, windowText)) {
        return std::nullopt;
    }
    return TextUnlessOneStandsOut(window, windowText, lines);
}

} // namespace trelvane
