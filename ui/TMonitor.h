#pragma once

#include "size/SizeText.h"
#include "ui/TMainWindowOps.h"

namespace trelvane {

// The monitor's state: one set for the process, written only by the two handlers below.
extern ByteCount CurrentSize;
extern ByteCount PreviousSize;
extern ByteCount PeakSpeed;
extern bool FirstSampleTaken;

inline constexpr const char* ApplicationName = "Trelvane";

// The size probe the tick asks once the file-exists test has passed: GetSizeOfFile. Tests
// replace it to put a failure or an error between the two questions, which a real file
// system only shows in a race.
using TSizeProbe = ByteCount (*)(const std::string& path);
extern TSizeProbe SizeProbe;

// One look at the watched file: size, rate, peak, gauge and title.
void tmrUpdate1Timer(TMainWindowOps& window);

// Clears the peak, leaving everything else as it is.
void lblMaxPeak1Click(TMainWindowOps& window);

// The rate d as a whole percentage of peak, rounded half to even in extended precision.
// Requires 0 < d <= peak.
int PeakShare(ByteCount d, ByteCount peak);

} // namespace trelvane
