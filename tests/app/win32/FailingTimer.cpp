// The program as shipped, except that Windows has no thread left to give it: the reading
// thread keeps the program's rhythm, so there is no timer either.
#include "app/win32/Startup.h"
#include "app/win32/TApplication.h"

#include <functional>

namespace {

bool NoThread(std::function<void()>) {
    return false;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return trelvane::RunTrelvane(trelvane::StartupShowCommand(), &NoThread);
}
