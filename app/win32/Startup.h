#pragma once

#include "ui/win32/TTimer.h"

#include <windows.h>

namespace trelvane {

// The whole program: set the application title, create the main window, run the message
// loop, end. Returns the exit code: 0 after a normal end, 1 when start-up failed, in which
// case the "Application Error" box has been shown and closed. setSystemTimer arms the
// window's timer.
int RunTrelvane(HINSTANCE instance, int showCommand, TSetSystemTimer setSystemTimer = &::SetTimer);

} // namespace trelvane
