// The program as shipped, except that Windows has no thread left to give it: the reading
// thread keeps the program's rhythm, so there is no timer either.
#include "app/win32/Startup.h"
#include "app/win32/TApplication.h"

namespace {

HANDLE WINAPI NoThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD,
                       LPDWORD) {
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return trelvane::RunTrelvane(instance, trelvane::StartupShowCommand(), &NoThread);
}
