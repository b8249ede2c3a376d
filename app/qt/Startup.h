#pragma once

#include "ui/qt/TfrmMain1.h"

namespace trelvane {

// The whole program: sets the title, creates frmMain1, shows it and runs until it is
// closed. Qt takes its own options from the command line first, from the arguments before
// "--" only; a path left on it goes into edtFile1 before the first tick. Qt's messages are
// escaped as the program's own error lines are. Returns the exit code: 0 after a normal end or
// --help and --version, 1 when start-up fails or no display can be opened, 2 for a
// command line it cannot use. startThread starts the window's reading thread, which keeps
// the rhythm of the ticks.
int RunTrelvane(int argc, char** argv,
                TfrmMain1::TThreadStart startThread = TProbeThread::StartDetachedThread);

} // namespace trelvane
