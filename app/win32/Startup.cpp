/*
 * Creates the application object, then the main window that depends on it, fills the window from
 * the command line and runs the message loop until the quit request. An exception at any of these
 * stages ends in the catch block, which reports it together with the stage that step last named.
 * Unwinding has by then destroyed the window and the application.
 */
#include "app/win32/Startup.h"

#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "app/win32/CommandLinePath.h"
#include "app/win32/TApplication.h"
#include "size/win32/Utf16.h"
#include "ui/frmMain1Design.h"
#include "ui/win32/TfrmMain1.h"
#include "ui/win32/WindowClass.h"

#include <exception>
#include <memory>
#include <string>

namespace trelvane {

namespace {

std::string ProgramFile() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring_view file(path, length);
    // C:\Tools\a.exe gives a.exe. When the call fails, length is 0 and the name stays empty.
    if (const std::size_t slash = file.find_last_of(L"\\/"); slash != std::wstring_view::npos) {
        file.remove_prefix(slash + 1);
    }
    return Utf16ToUtf8(file);
}

// No window of the program is left to own it, so the box stands alone, task-modal.
void ShowStartupFailure(std::exception_ptr error, const char* step) {
    const std::string text = StartupFailureText(error, ProgramFile(), step);
    ::MessageBoxW(nullptr, Utf8ToUtf16(text).value_or(L"?").c_str(),
                  Wide(StartupFailureCaption).c_str(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

} // namespace

int RunTrelvane(int showCommand, TProbeThread::TThreadStart startThread) {
    SetUpFloatingPoint();
    // A path on an empty drive must give no size, not a system box on every tick.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // Declared outside the try block so that the handler can still read it.
    const char* step = StartupStep::ApplicationCreation;
    try {
        TApplication application;
        step = StartupStep::Title;
        application.SetTitle(ApplicationName);
        step = StartupStep::CreateForm;
        auto window = std::make_unique<TfrmMain1>(application, ProbeFile, startThread);
        frmMain1 = window.get();
        application.SetMainWindow(window->Handle(), window->Keys());
        // The path and details are set before Run first shows the window. A failure here is still
        // reported under CreateForm.
        const TCommandLineStart start = CommandLineStart();
        ::SetWindowTextW(window->edtFile1(), start.path.c_str());
        window->SetDetailsShown(start.details);
        step = StartupStep::Run;
        application.Run(showCommand);
        // Cleared first, so the global does not point to a window being destroyed.
        frmMain1 = nullptr;
        window.reset();
        return 0;
    } catch (...) {
        frmMain1 = nullptr;
        ShowStartupFailure(std::current_exception(), step);
        return 1;
    }
}

} // namespace trelvane
