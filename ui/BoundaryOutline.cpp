/*
 * Outlines a boundary in the text colour under a dark scheme unless some given line reaches
 * BoundaryContrast, so an empty list gets the outline.
 */
#include "ui/BoundaryOutline.h"

namespace trelvane {

std::optional<TRgb> BoundaryOutline(TRgb window, TRgb windowText,
                                    std::initializer_list<TRgb> lines) {
    if (IsLightScheme(window, windowText)) {
        return std::nullopt;
    }
    for (const TRgb line : lines) {
        if (ContrastRatio(line, window) >= BoundaryContrast) {
            return std::nullopt;
        }
    }
    return windowText;
}

} // namespace trelvane
