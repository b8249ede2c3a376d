#include "app/win32/TApplication.h"

#include "app/ErrorText.h"
#include "app/FloatingPoint.h"
#include "size/DecimalSeparator.h"
#include "size/win32/Utf16.h"
#include "ui/WindowPlacement.h"
#include "ui/win32/WindowClass.h"
#include "ui/win32/WindowDpi.h"
#include "ui/win32/WindowMessages.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trelvane {

namespace {

constexpr const wchar_t* ClassName = L"TApplication";

// The windows an error box disables, and what had the focus, so both come back after it.
class TDisabledWindows {
public:
    TDisabledWindows() : active_(::GetActiveWindow()), focus_(::GetFocus()) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        for (HWND window : windows_) {
            ::EnableWindow(window, FALSE);
        }
    }
    ~TDisabledWindows() {
        for (HWND window : windows_) {
            if (::IsWindow(window)) {
                ::EnableWindow(window, TRUE);
            }
        }
        if (active_ != nullptr && ::IsWindow(active_)) {
            ::SetActiveWindow(active_);
        }
        if (focus_ != nullptr && ::IsWindow(focus_)) {
            ::SetFocus(focus_);
        }
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    // An error cannot unwind through EnumThreadWindows: it stops the walk and is thrown
    // again once the walk has returned.
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        auto* disabled = reinterpret_cast<TDisabledWindows*>(self);
        try {
            if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
                disabled->windows_.push_back(window);
            }
            return TRUE;
        } catch (...) {
            disabled->failure_ = std::current_exception();
            return FALSE;
        }
    }

    HWND active_;
    HWND focus_;
    std::vector<HWND> windows_;
    std::exception_ptr failure_;
};

} // namespace

int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

void CentreOnScreen(HWND window) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = CentredStart(::GetSystemMetrics(SM_CXSCREEN), width);
    const int top = CentredStart(::GetSystemMetrics(SM_CYSCREEN), height);
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TApplication::TApplication(TTaskbarFactory taskbar)
    : TBaseWindow(static_cast<TFrameServices&>(*this)), taskbarButton_(std::move(taskbar)),
      taskbarButtonCreated_(::RegisterWindowMessageW(L"TaskbarButtonCreated")) {
    // A popup with a caption and no size: it stands for the program on the taskbar.
    if (Create(ClassName, nullptr, L"MAINICON", 0, L"",
               WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
               ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
               nullptr) == nullptr) {
        throw std::runtime_error("Cannot create the application window");
    }
    icon_.emplace(Handle(), L"MAINICON");
}

TApplication::~TApplication() {
    ::DestroyWindow(Handle());
}

void TApplication::SetTitle(const std::string& title) {
    if (title == title_) {
        return;
    }
    title_ = title;
    ::SetWindowTextW(Handle(), Wide(title).c_str());
}

void TApplication::Run(int showCommand) {
    ShowMainWindow(showCommand);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ProcessMessage(message);
    }
}

void TApplication::ShowMainWindow(int showCommand) {
    switch (showCommand) {
    case SW_SHOWMINNOACTIVE:
        // Only the taskbar entry; the window comes, centred, when the program is restored.
        mainHiddenByMinimize_ = true;
        ::ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
        break;
    case SW_SHOWMAXIMIZED:
        ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
        ::ShowWindow(mainWindow_, SW_SHOWMAXIMIZED);
        mainShown_ = true;
        break;
    default:
        ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
        ShowMainWindowCentred();
        break;
    }
}

void TApplication::ShowMainWindowCentred() {
    CentreOnScreen(mainWindow_);
    ::ShowWindow(mainWindow_, SW_SHOWNORMAL);
    mainShown_ = true;
}

void TApplication::ProcessMessage(MSG& message) {
    // The program sets no timer with a callback: a timer message that carries one was posted
    // by another process, and dispatching it would call the address it gives.
    if ((message.message == WM_TIMER || message.message == WindowMessage::SystemTimer) &&
        message.lParam != 0) {
        return;
    }
    try {
        if (mainKeys_ != nullptr && ::TranslateAcceleratorW(mainWindow_, mainKeys_, &message)) {
            return;
        }
        if (mainWindow_ == nullptr || !::IsDialogMessageW(mainWindow_, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    } catch (...) {
        HandleException(ErrorMessage(std::current_exception()));
    }
}

void TApplication::RunGuarded(void (*call)(void* handler), void* handler) noexcept {
    try {
        call(handler);
    } catch (...) {
        HandleException(ErrorMessage(std::current_exception()));
    }
}

void TApplication::Minimize() {
    if (::IsIconic(Handle())) {
        return;
    }
    if (mainWindow_ != nullptr && ::IsWindowVisible(mainWindow_)) {
        ::ShowWindow(mainWindow_, SW_HIDE);
        mainHiddenByMinimize_ = true;
    }
    ::ShowWindow(Handle(), SW_MINIMIZE);
}

void TApplication::Restore() {
    ::ShowWindow(Handle(), SW_RESTORE);
    if (mainWindow_ == nullptr || !mainHiddenByMinimize_) {
        return;
    }
    mainHiddenByMinimize_ = false;
    if (mainShown_) {
        ::ShowWindow(mainWindow_, SW_SHOW);
    } else {
        ShowMainWindowCentred();
    }
    ::SetForegroundWindow(mainWindow_);
}

void TApplication::HandleException(std::string_view message) {
    // The failed handler may have held the mouse, and any library may have left the
    // floating-point unit in another state.
    ::ReleaseCapture();
    SetUpFloatingPoint();
    if (auto text = reports_.Report(message)) {
        do {
            ShowErrorBox(*text);
        } while ((text = reports_.Closed()));
    }
}

void TApplication::ShowErrorBox(const std::string& text) {
    const TDisabledWindows disabled;
    ::MessageBoxW(Handle(), Utf8ToUtf16(text).value_or(L"?").c_str(), Wide(title_).c_str(),
                  MB_OK | MB_ICONSTOP);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == taskbarButtonCreated_ && taskbarButtonCreated_ != 0) {
        taskbarButton_.Announced(Handle());
        return 0;
    }
    switch (message) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE:
            if (mainWindow_ != nullptr) {
                ::PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
            }
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (mainWindow_ != nullptr) {
            ::PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_SETFOCUS:
        // Activating the taskbar entry activates the program's window.
        if (mainWindow_ != nullptr && ::IsWindowVisible(mainWindow_) &&
            ::IsWindowEnabled(mainWindow_)) {
            ::SetFocus(mainWindow_);
        }
        return 0;
    case WM_SETTINGCHANGE:
        RefreshDecimalSeparator();
        break;
    case WindowMessage::DpiChanged:
        // Only the pictures: the window has no size to keep. A density no monitor has came
        // from another process, not from Windows.
        if (const std::optional<int> dpi = WindowDpi::Changed(wParam)) {
            icon_->SetDpi(*dpi);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != 0) {
            // The session ends once this returns: close down now, as after a normal close.
            if (mainWindow_ != nullptr) {
                ::DestroyWindow(mainWindow_);
            }
            ::ExitProcess(0);
        }
        return 0;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
