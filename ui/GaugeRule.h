#pragma once

namespace trelvane {

inline constexpr int GaugeMinValue = 0;
inline constexpr int GaugeMaxValue = 100;

// The value a gauge stores when asked to hold progress.
constexpr int ClampProgress(int progress) {
    return progress < GaugeMinValue ? GaugeMinValue
                                    : (progress > GaugeMaxValue ? GaugeMaxValue : progress);
}

// The column, counted from the gauge's outer left edge, where the band of a horizontal bar
// gauge of the given outer width stops (exclusive) at percent. Columns 1 up to it are
// painted; a result of 1 or less means no band.
constexpr int GaugeBandEnd(int outerWidth, int percent) {
    return (outerWidth - 1) * percent / 100;
}

} // namespace trelvane
