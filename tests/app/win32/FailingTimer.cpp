// The program as shipped, except that Windows has no timer left to give it.
#include "app/win32/Startup.h"
#include "app/win32/TApplication.h"
#include "ui/win32/TTimer.h"

namespace {

UINT_PTR WINAPI NoTimer(HWND, UINT_PTR, UINT, TIMERPROC) {
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return trelvane::RunTrelvane(instance, trelvane::StartupShowCommand(), &NoTimer);
}
