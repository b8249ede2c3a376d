#pragma once

#include "size/FileProbe.h"
#include "ui/TMainWindowOps.h"
#include "ui/TMonitor.h"
#include "ui/TProbeSchedule.h"

#include <optional>
#include <string>

namespace trelvane::test {

// What a look gave, as a table row states it: nothing for no file, a negative number for a
// size that could not be read, otherwise the size.
using TAnswer = std::optional<ByteCount>;

inline TLook LookOf(const std::string& path, TAnswer answer) {
    return answer ? TLook::Sized(path, *answer) : TLook::NoFile(path);
}

inline TAnswer AnswerOf(const TLook& look) {
    switch (look.Kind()) {
    case TLook::TKind::NoFile:
        return std::nullopt;
    case TLook::TKind::Unreadable:
        return -1;
    case TLook::TKind::Size:
        return look.Size();
    }
    return std::nullopt;
}

// One tick as a window makes it: reader looks at the path in the box, the monitor takes
// the look.
inline void Tick(TMonitor& monitor, TMainWindowOps& window,
                 const TProbeReader& reader = ProbeFile) {
    monitor.tmrUpdate1Timer(window, reader(window.FileText()));
}

// Brings the monitor to a peak of peak bytes by two looks of the path in the box: an empty
// file, then one of peak bytes. The labels show those ticks.
inline void TickToPeak(TMonitor& monitor, TMainWindowOps& window, ByteCount peak) {
    monitor.tmrUpdate1Timer(window, TLook::Sized(window.FileText(), 0));
    monitor.tmrUpdate1Timer(window, TLook::Sized(window.FileText(), peak));
}

} // namespace trelvane::test
