#pragma once

#include "size/FileProbe.h"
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

// One tick as a window makes it: reader looks at the path in the box, the window takes the
// look.
template <class TWindow> void Tick(TWindow& window, const TProbeReader& reader = ProbeFile) {
    window.Tick(reader(window.FileText()));
}

// Brings the window's monitor to a peak of peak bytes by two looks of the path in the box:
// an empty file, then one of peak bytes. The labels show those ticks.
template <class TWindow> void TickToPeak(TWindow& window, ByteCount peak) {
    window.Tick(TLook::Sized(window.FileText(), 0));
    window.Tick(TLook::Sized(window.FileText(), peak));
}

} // namespace trelvane::test
