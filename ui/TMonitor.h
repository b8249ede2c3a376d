#pragma once

#include "size/FileProbe.h"
#include "size/SizeText.h"
#include "ui/TMainWindowOps.h"

#include <string>

namespace trelvane {

inline constexpr const char* ApplicationName = "Trelvane";

// The monitor: the state of the watched file between ticks, written only by its two
// handlers. The window owns one.
class TMonitor {
public:
    // One tick with a look at the watched file: size, rate, peak, gauge and title. A look
    // that read no size changes nothing. A look of a path other than the last tick's starts
    // afresh.
    void tmrUpdate1Timer(TMainWindowOps& window, const TLook& look);

    // Clears the peak, leaving everything else as it is.
    void lblMaxPeak1Click(TMainWindowOps& window);

    // The state between ticks, for tests to read.
    ByteCount PreviousSize() const { return PreviousSize_; }
    ByteCount PeakSpeed() const { return PeakSpeed_; }
    bool FirstSampleTaken() const { return FirstSampleTaken_; }

private:
    void NoFileReset(TMainWindowOps& window);
    void ShowChange(TMainWindowOps& window, ByteCount d, bool growth);

    ByteCount PreviousSize_ = 0;
    ByteCount PeakSpeed_ = 0;
    bool FirstSampleTaken_ = false;
    // The path of the last tick; the edit box is empty at start.
    std::string lastPath_;
};

// The rate d as a whole percentage of peak, rounded half to even in extended precision.
// Requires 0 < d <= peak.
int PeakShare(ByteCount d, ByteCount peak);

} // namespace trelvane
