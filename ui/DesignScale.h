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

// The whole number a desktop text size asks the design to be drawn at, the size given in
// percent of the desktop's default: rounded as the density is, halves going up, at least 1.
constexpr int TextScale(int percent) {
    const int scale = (2 * percent + 100) / 200;
    return scale < 1 ? 1 : scale;
}

// The whole number the design is drawn at for a density and a text size: whichever of the
// two asks for more.
constexpr int DesignScale(int dpi, int textPercent) {
    const int density = DesignScale(dpi);
    const int text = TextScale(textPercent);
    return text > density ? text : density;
}

} // namespace trelvane
