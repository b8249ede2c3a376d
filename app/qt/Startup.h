#pragma once

#include "ui/qt/TfrmMain1.h"

namespace trelvane {

// The whole program: sets the title, creates frmMain1, shows it and runs until it is
// closed. Returns the exit code: 0 after a normal end, 1 when start-up fails or no display
// can be opened. The command line is ignored. startThread starts the window's reading
// thread, which keeps the rhythm of the ticks.
int RunTrelvane(char* programName,
                TfrmMain1::TThreadStart startThread = TProbeThread::StartDetachedThread);

} // namespace trelvane
