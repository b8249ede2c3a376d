#pragma once

#include "ui/TSpeedHistory.h"

namespace trelvane {

// A rectangle in the pixels of pbHistory1, right and bottom excluded.
struct TGraphRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return left >= right || top >= bottom; }
    bool operator==(const TGraphRect&) const = default;
};

// Where the bars stand in pbHistory1 at design scale n: inside its frame, under the line of
// the highest speed's text.
TGraphRect HistoryPlotArea(int n);

// The bar of tick i of history (0 the oldest held) at design scale n: as high against the
// plot area as its speed against the highest in the span, rounded half to even, and at least
// a pixel for any speed above 0; empty for a speed of 0.
TGraphRect HistoryBar(const TSpeedHistory& history, int i, int n);

} // namespace trelvane
