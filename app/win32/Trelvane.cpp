#include "app/win32/Startup.h"

#include "app/win32/TApplication.h"

// The command line is read by the start-up itself, as Windows splits it.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return trelvane::RunTrelvane(trelvane::StartupShowCommand());
}
