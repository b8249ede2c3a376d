#pragma once

#include "ui/GaugeColours.h"

#include <initializer_list>
#include <optional>

namespace trelvane {

// WCAG 2.1: the least contrast the edge of a control stands against the window.
inline constexpr double EdgeContrast = 3.0;

// The text against the window from which a scheme is one made for contrast, as the
// desktops' high-contrast schemes are, light or dark: black and white reach 21:1, while
// everyday light schemes stay well below (Qt's own 18.3:1, Windows' classic 13.7:1).
inline constexpr double HighContrastText = 20.0;

bool IsHighContrast(const TScheme& scheme);

// A light scheme that is not made for contrast keeps the platform's controls as they are:
// the design's look.
bool KeepsPlatformEdges(const TScheme& scheme);

// The colour a control's edge is drawn in where the platform's own colours for it (drawn)
// all stand less than 3:1 against the window: the text colour, as the gauge's outline. None
// where the platform's edge stays, in a light scheme or where one of drawn is seen.
std::optional<TRgb> EdgeColour(const TScheme& scheme, std::initializer_list<TRgb> drawn);

// The edge of a control that the platform outlines in a shade of the window, which never
// stands 3:1 against it (Qt's Fusion does so with the check box and the edit box): in a dark
// or high-contrast scheme the text colour, and with the keyboard's focus the highlight where
// it stands 3:1 against the window, so that the focus still shows. None in a light scheme.
std::optional<TRgb> ShadedEdgeColour(const TScheme& scheme, bool focused);

// The colour a control's boundary is to be outlined in, over the edge the Windows system draws
// for it in lines of the given colours. Each line of such an edge runs along two sides, one
// across and one down, so that one line that stands out is enough. A light scheme keeps the
// system's look, and so does a dark one where a line stands out; where none does, the outline
// takes the text colour.
std::optional<TRgb> BoundaryOutline(TRgb window, TRgb windowText,
                                    std::initializer_list<TRgb> lines);

} // namespace trelvane
