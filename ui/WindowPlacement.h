#pragma once

namespace trelvane {

// Where a window of the outer extent outer starts on a screen of extent area so that it
// stands in the middle: the remainder is dropped, and a window larger than the screen
// starts at the screen's edge rather than before it.
constexpr int CentredStart(int area, int outer) {
    const int start = (area - outer) / 2;
    return start < 0 ? 0 : start;
}

} // namespace trelvane
