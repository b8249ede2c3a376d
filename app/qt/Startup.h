#pragma once

#include "ui/qt/TfrmMain1.h"

namespace trelvane {

// The whole program: sets the title, creates frmMain1, shows it and runs until it is
// closed. Returns the exit code: 0 after a normal end, 1 when start-up fails or no display
// can be opened. The command line is ignored. startTimer arms the window's timer.
int RunTrelvane(char* programName, TfrmMain1::TTimerStart startTimer = StartQTimer);

} // namespace trelvane
