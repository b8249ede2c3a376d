#pragma once

#include "ui/TSpeedHistory.h"
#include "ui/TValueLabel.h"
#include "ui/frmMain1Design.h"

#include <optional>
#include <string>

namespace trelvane {

// How the figures are written: plain byte counts while chkShowBytes1 is checked, scaled
// units otherwise.
enum class TDisplayMode { Scaled, Bytes };

// What the details under the window show: the speed of the last ticks of the watched file,
// the highest of them (the graph's top), their average and the time since the size last
// changed, and the graph's description for screen readers.
struct TDetails {
    TSpeedHistory history;
    std::string highest = "0";
    std::string average = "0";
    std::string lastChange = "none";
    std::string description = "No speeds yet.";

    bool operator==(const TDetails&) const = default;
};

// What the window shows of the monitor after a tick or a click. The defaults are the
// window's first view.
struct TView {
    std::string size = "0";
    std::string speed = "0";
    std::string peak = "0";
    // The gauge's Progress, 0..100.
    int share = 0;
    // The bar on the taskbar button: the gauge's share while a file is watched, no bar while
    // the path names none.
    std::optional<int> taskbar;
    // The application title, the text of the taskbar entry.
    std::string title = ApplicationName;
    TDetails details;

    const std::string& Caption(TValueLabel label) const {
        return label == TValueLabel::lblFileSize1 ? size
               : label == TValueLabel::lblSpeed1  ? speed
                                                  : peak;
    }
    bool operator==(const TView&) const = default;
};

} // namespace trelvane
