#pragma once

#include "ui/GaugeColours.h"

#include <initializer_list>
#include <optional>

namespace trelvane {

// The least contrast against the window that a line of a control's boundary must reach in a
// dark scheme, as the visual boundary of any control must (WCAG 2.1, 1.4.11).
inline constexpr double BoundaryContrast = 3.0;

// The colour a control's boundary is to be outlined in, over the edge the system draws for it
// in lines of the given colours. Each line of such an edge runs along two sides, one across
// and one down, so that one line that stands out is enough. A light scheme keeps the system's
// look, and so does a dark one where a line stands out; where none does, the outline takes
// the text colour.
std::optional<TRgb> BoundaryOutline(TRgb window, TRgb windowText,
                                    std::initializer_list<TRgb> lines);

} // namespace trelvane
