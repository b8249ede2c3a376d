#pragma once

#include "ui/TValueLabel.h"
#include "ui/frmMain1Design.h"

#include <optional>
#include <string>

namespace trelvane {

// How the figures are written: plain byte counts while chkShowBytes1 is checked, scaled
// units otherwise.
enum class TDisplayMode { Scaled, Bytes };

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

    const std::string& Caption(TValueLabel label) const {
        return label == TValueLabel::lblFileSize1 ? size
               : label == TValueLabel::lblSpeed1  ? speed
                                                  : peak;
    }
    bool operator==(const TView&) const = default;
};

} // namespace trelvane
