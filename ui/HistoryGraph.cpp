/*
 * Turns a speed history into bar rectangles, laid out leftwards from the newest tick at the plot's
 * right edge. HistoryBar takes its bounds from HistoryPlotArea at the same n, so both scale
 * together.
 */
#include "ui/HistoryGraph.h"

#include "size/RoundHalfEven.h"
#include "ui/frmMain1Design.h"

#include <algorithm>

namespace trelvane {

namespace design = frmMain1Design;

TGraphRect HistoryPlotArea(int n) {
    const design::DetailsControl& graph = design::Details(design::DetailsId::pbHistory1);
    return {design::GraphFrame * n, (design::GraphFrame + design::LineHeight) * n,
            (graph.width - design::GraphFrame) * n, (graph.height - design::GraphFrame) * n};
}

TGraphRect HistoryBar(const TSpeedHistory& history, int i, int n) {
    const TGraphRect plot = HistoryPlotArea(n);
    const int fromNewest = history.Count() - 1 - i;
    TGraphRect bar;
    bar.right = plot.right - fromNewest * design::TickWidth * n;
    // A tick too old to fit ends up with right at or below left, which Empty() reports.
    bar.left = std::max(plot.left, bar.right - design::TickWidth * n);
    bar.bottom = plot.bottom;
    bar.top = plot.bottom;
    const ByteCount speed = history.At(i);
    if (speed > 0) {
        const long double share = static_cast<long double>(speed) /
                                  static_cast<long double>(history.Highest()) *
                                  static_cast<long double>(plot.bottom - plot.top);
        // A speed of 1 against 1000 in a 40-pixel plot gives 0.04, which rounds to 0 and is raised
        // to 1.
        bar.top -= std::max(1, static_cast<int>(RoundHalfEven(share)));
    }
    return bar;
}

} // namespace trelvane
