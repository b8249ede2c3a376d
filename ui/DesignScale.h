#pragma once

namespace trelvane {

// The pixel density the design's pixels are drawn for.
inline constexpr int DesignDpi = 96;

// The whole number the design is drawn at on a desktop of the given density: the desktop's
// scale, dpi / 96, rounded to the nearest whole number with halves going up, and at least 1.
// A whole number keeps every design pixel an exact square of device pixels.
constexpr int DesignScale(int dpi) {
    const int scale = (2 * dpi + DesignDpi) / (2 * DesignDpi);
    return scale < 1 ? 1 : scale;
}

} // namespace trelvane
