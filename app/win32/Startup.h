#pragma once

#include "ui/TProbeThread.h"

#include <windows.h>

namespace trelvane {

// The whole program: set the application title, create the main window, run the message
// loop, end. Returns the exit code: 0 after a normal end, 1 when start-up failed, in which
// case the "Application Error" box has been shown and closed. startThread starts the
// window's reading thread, which keeps the rhythm of the ticks.
int RunTrelvane(int showCommand,
                TProbeThread::TThreadStart startThread = TProbeThread::StartDetachedThread);

} // namespace trelvane
