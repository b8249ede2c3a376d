#include "app/win32/Startup.h"

#include "app/win32/TApplication.h"

// The command line is not read: the program has no arguments.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return trelvane::RunTrelvane(instance, trelvane::StartupShowCommand());
}
