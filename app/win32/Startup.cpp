#include "app/win32/Startup.h"

#include "app/EOutOfResources.h"
#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "app/win32/CommandLinePath.h"
#include "app/win32/TApplication.h"
#include "app/win32/Utf16.h"
#include "ui/uMain1.h"
#include "ui/win32/TfrmMain1.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

namespace trelvane {

namespace {

// The kind of error, named the way the user's platform names it.
std::string KindOf(const std::exception& error) {
    if (dynamic_cast<const EOutOfResources*>(&error) != nullptr) {
        return "EOutOfResources";
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "EOutOfMemory";
    }
    return "Exception";
}

std::string ProgramFile() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring_view file(path, length);
    if (const std::size_t slash = file.find_last_of(L"\\/"); slash != std::wstring_view::npos) {
        file.remove_prefix(slash + 1);
    }
    return Utf16ToUtf8(file);
}

// No window of the program is left to own it, so the box stands alone, task-modal.
void ShowStartupFailure(const std::exception& error, const char* step) {
    const std::string text = StartupFailureText(KindOf(error), ProgramFile(), step, error.what());
    ::MessageBoxW(nullptr, Utf8ToUtf16(text).value_or(L"?").c_str(),
                  Utf8ToUtf16(StartupFailureCaption).value_or(L"").c_str(),
                  MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

} // namespace

int RunTrelvane(HINSTANCE instance, int showCommand) {
    SetUpFloatingPoint();
    // The layout is in pixels and must stay so: no stretching by Windows on dense screens.
    ::SetProcessDPIAware();
    const char* step = "TApplication creation";
    try {
        TApplication application(instance);
        step = "Title";
        application.SetTitle(ApplicationName);
        step = "CreateForm(TfrmMain1)";
        auto window = std::make_unique<TfrmMain1>(application);
        frmMain1 = window.get();
        application.SetMainWindow(window->Handle());
        ::SetWindowTextW(window->edtFile1, CommandLinePath().c_str());
        step = "Run";
        application.Run(showCommand);
        frmMain1 = nullptr;
        window.reset();
        return 0;
    } catch (const std::exception& error) {
        frmMain1 = nullptr;
        ShowStartupFailure(error, step);
        return 1;
    }
}

} // namespace trelvane
