#pragma once

#include "ui/frmMain1Design.h"

namespace trelvane::test {

// The first column of the group box's caption line, right of the box's own left edge, that
// holds ink, or -1. isInk(x, y) tells ink from the face; the frame line's own rows do not
// count, so only the caption's text is found.
template <class TIsInk> int FirstCaptionInk(TIsInk&& isInk) {
    for (int x = 2; x < 60; ++x) {
        for (int y = 0; y < frmMain1Design::LineHeight; ++y) {
            const bool frameRow =
                y == frmMain1Design::GroupBoxFrameTop || y == frmMain1Design::GroupBoxFrameTop + 1;
            if (!frameRow && isInk(x, y)) {
                return x;
            }
        }
    }
    return -1;
}

} // namespace trelvane::test
