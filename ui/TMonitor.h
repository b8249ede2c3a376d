#pragma once

#include "size/SizeText.h"
#include "ui/TMainWindowOps.h"

#include <functional>
#include <string>
#include <utility>

namespace trelvane {

inline constexpr const char* ApplicationName = "Trelvane";

// The two questions a tick asks of the file system. Tests hand in others to put a failure
// or an error between the two, which a real file system only shows in a race.
struct TSizeProbe {
    std::function<bool(const std::string& path)> Exists = FileExists;
    std::function<ByteCount(const std::string& path)> Size = GetSizeOfFile;
};

// The monitor: the state of the watched file between ticks, written only by its two
// handlers. The window owns one.
class TMonitor {
public:
    explicit TMonitor(TSizeProbe probe = {}) : probe_(std::move(probe)) {}

    ByteCount CurrentSize = 0;
    ByteCount PreviousSize = 0;
    ByteCount PeakSpeed = 0;
    bool FirstSampleTaken = false;

    // One look at the watched file: size, rate, peak, gauge and title.
    void tmrUpdate1Timer(TMainWindowOps& window);

    // Clears the peak, leaving everything else as it is.
    void lblMaxPeak1Click(TMainWindowOps& window);

private:
    void NoFileReset(TMainWindowOps& window);
    void ShowChange(TMainWindowOps& window, ByteCount d, bool growth);

    TSizeProbe probe_;
};

// The rate d as a whole percentage of peak, rounded half to even in extended precision.
// Requires 0 < d <= peak.
int PeakShare(ByteCount d, ByteCount peak);

} // namespace trelvane
