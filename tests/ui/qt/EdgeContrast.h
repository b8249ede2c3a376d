#pragma once

#include "SchemePalette.h"

#include <QImage>
#include <QRect>

#include <algorithm>

namespace trelvane::test {

// How well a control's edge stands against the window: the better of its top and bottom
// lines, and the better of its left and right ones, so that a sunken edge, dark on two
// sides only, is seen.
struct TEdgeContrast {
    double horizontal = 1;
    double vertical = 1;
    double Least() const { return std::min(horizontal, vertical); }
};

// The edge of rect, in the window's design pixels, in a grab of the window at any scale.
// Each side's line is its outermost row or column, and counts as its faintest pixel against
// window, leaving out three pixels at each corner (where an edge may be rounded) and the
// columns before skipTop on the top side (a caption over the line).
inline TEdgeContrast EdgeContrast(const QImage& grab, TRgb window, const QRect& rect,
                                  int skipTop = 0) {
    const int n = qRound(grab.devicePixelRatio());
    // The faintest pixel of the design pixels x0..x1 x y0..y1, each n x n device pixels.
    const auto faintest = [&](int x0, int x1, int y0, int y1) {
        double least = 21;
        for (int y = y0 * n; y < (y1 + 1) * n; ++y) {
            for (int x = x0 * n; x < (x1 + 1) * n; ++x) {
                const QPoint at(x, y);
                least = std::min(
                    least, grab.valid(at) ? ContrastRatio(RgbOf(grab.pixelColor(at)), window) : 1);
            }
        }
        return least;
    };
    const int left = rect.left() + 3;
    const int right = rect.right() - 3;
    const int top = rect.top() + 3;
    const int bottom = rect.bottom() - 3;
    return {std::max(faintest(std::max(left, skipTop), right, rect.top(), rect.top()),
                     faintest(left, right, rect.bottom(), rect.bottom())),
            std::max(faintest(rect.left(), rect.left(), top, bottom),
                     faintest(rect.right(), rect.right(), top, bottom))};
}

} // namespace trelvane::test
