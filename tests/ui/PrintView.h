#pragma once

#include "ui/TView.h"

#include <ostream>

namespace trelvane {

// Views as a failing comparison prints them: their texts and the history's speeds.
inline void PrintTo(const TView& view, std::ostream* out) {
    *out << "{size \"" << view.size << "\", speed \"" << view.speed << "\", peak \"" << view.peak
         << "\", share " << view.share << ", title \"" << view.title << "\", highest \""
         << view.details.highest << "\", average \"" << view.details.average << "\", last change \""
         << view.details.lastChange << "\", history [";
    const TSpeedHistory& history = view.details.history;
    for (int i = 0; i < history.Count(); ++i) {
        *out << (i > 0 ? " " : "") << history.At(i);
    }
    *out << "]}";
}

} // namespace trelvane
