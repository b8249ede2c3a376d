#pragma once

namespace trelvane {

// The value labels that the monitor's figures go to.
enum class TValueLabel { lblFileSize1, lblSpeed1, lblMaxPeak1 };

} // namespace trelvane
