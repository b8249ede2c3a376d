#pragma once

#include "size/SizeText.h"
#include "ui/TMainWindowOps.h"
#include "ui/TProbeSchedule.h"

#include <functional>
#include <string>
#include <utility>

namespace trelvane {

inline constexpr const char* ApplicationName = "Trelvane";

// How a tick looks at the file system: one directory entry for both answers, ProbeFile.
// Tests hand in others to answer with a failure or an error, which a real file system shows
// only when it is broken or in a race.
using TSizeProbe = TProbeReader;

// The monitor: the state of the watched file between ticks, written only by its two
// handlers. The window owns one.
class TMonitor {
public:
    explicit TMonitor(TSizeProbe probe = ProbeFile) : probe_(std::move(probe)) {}

    ByteCount CurrentSize = 0;
    ByteCount PreviousSize = 0;
    ByteCount PeakSpeed = 0;
    bool FirstSampleTaken = false;

    // One look at the watched file, on this thread: size, rate, peak, gauge and title.
    void tmrUpdate1Timer(TMainWindowOps& window);
    // The same tick with a look made elsewhere. Any negative size is a failed read: nothing
    // changes. A look of a path other than the last tick's starts afresh.
    void tmrUpdate1Timer(TMainWindowOps& window, const TLook& look);

    // The look itself, for a thread that reads on the monitor's behalf.
    const TSizeProbe& Probe() const { return probe_; }

    // Clears the peak, leaving everything else as it is.
    void lblMaxPeak1Click(TMainWindowOps& window);

private:
    void NoFileReset(TMainWindowOps& window);
    void ShowChange(TMainWindowOps& window, ByteCount d, bool growth);

    TSizeProbe probe_;
    // The path of the last tick; the edit box is empty at start.
    std::string lastPath_;
};

// The rate d as a whole percentage of peak, rounded half to even in extended precision.
// Requires 0 < d <= peak.
int PeakShare(ByteCount d, ByteCount peak);

} // namespace trelvane
