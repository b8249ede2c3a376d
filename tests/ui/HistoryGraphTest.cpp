#include "ui/HistoryGraph.h"

#include "ui/frmMain1Design.h"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

// pbHistory1 is 241 x 60 design pixels: a frame of 1, a text line of 13, bars below.
TEST(HistoryGraph, PlotAreaIsInsideTheFrameUnderTheText) {
    EXPECT_EQ(HistoryPlotArea(1), (TGraphRect{1, 14, 240, 59}));
    EXPECT_EQ(HistoryPlotArea(2), (TGraphRect{2, 28, 480, 118}));
}

// A steady rate and then nothing: full bars for the rate, none for the still ticks, the
// newest against the frame's right.
TEST(HistoryGraph, SteadyRateThenNothing) {
    TSpeedHistory history;
    for (int i = 0; i < 3; ++i) {
        history.Add(1000);
    }
    history.Add(0);
    history.Add(0);
    for (const int n : {1, 2}) {
        const TGraphRect plot = HistoryPlotArea(n);
        for (int i = 0; i < 5; ++i) {
            const TGraphRect bar = HistoryBar(history, i, n);
            const int right = plot.right - (4 - i) * 2 * n;
            EXPECT_EQ(bar.right, right) << "tick " << i << " at " << n;
            EXPECT_EQ(bar.left, right - 2 * n) << "tick " << i << " at " << n;
            EXPECT_EQ(bar.bottom, plot.bottom);
            EXPECT_EQ(bar.top, i < 3 ? plot.top : plot.bottom) << "tick " << i << " at " << n;
        }
    }
}

// Heights are shares of the plot's 45 pixels, rounded half to even; a speed above 0 always
// shows.
TEST(HistoryGraph, HeightsAreSharesOfTheHighest) {
    TSpeedHistory history;
    for (const ByteCount speed : {90, 45, 1, 0, 10}) {
        history.Add(speed);
    }
    const int bottom = HistoryPlotArea(1).bottom;
    const int heights[] = {45, 22, 1, 0, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bottom - HistoryBar(history, i, 1).top, heights[i]) << "tick " << i;
    }
}

// 120 ticks of 2 pixels are one more than the 239 inside the frame: the oldest is cut.
TEST(HistoryGraph, OldestOfAFullSpanIsCutByTheFrame) {
    TSpeedHistory history;
    for (int i = 0; i < TSpeedHistory::Span; ++i) {
        history.Add(7);
    }
    EXPECT_EQ(HistoryBar(history, 0, 1).left, 1);
    EXPECT_EQ(HistoryBar(history, 0, 1).right, 2);
    EXPECT_EQ(HistoryBar(history, 1, 1).left, 2);
    EXPECT_EQ(HistoryBar(history, 119, 1).right, 240);
}

} // namespace
} // namespace trelvane
