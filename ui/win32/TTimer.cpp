/*
 * Calls a function at a fixed interval: the constructor creates a message-only window and starts a
 * system timer on it, HandleMessage turns its ticks into calls of onTimer_, and the destructor
 * stops the timer before destroying the window.
 */
#include "ui/win32/TTimer.h"

#include "ui/EOutOfResources.h"

#include <stdexcept>
#include <utility>

namespace trelvane {

namespace {

constexpr const wchar_t* ClassName = L"TTimerWindow";
constexpr UINT_PTR TimerId = 1;

} // namespace

TTimer::TTimer(TFrameServices& frame, UINT interval, std::function<void()> onTimer,
               TSetSystemTimer setSystemTimer)
    : TBaseWindow(frame), interval_(interval), onTimer_(std::move(onTimer)) {
    if (Create(ClassName, nullptr, nullptr, 0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE) == nullptr) {
        throw std::runtime_error("Cannot create the timer window");
    }
    // The destructor does not run for a constructor that throws, so the window is destroyed here.
    if (setSystemTimer(Handle(), TimerId, interval_, nullptr) == 0) {
        ::DestroyWindow(Handle());
        throw EOutOfResources(NotEnoughTimersMessage);
    }
}

TTimer::~TTimer() {
    ::KillTimer(Handle(), TimerId);
    ::DestroyWindow(Handle());
}

LRESULT TTimer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == TimerId) {
        onTimer_();
        return 0;
    }
    return Default(message, wParam, lParam);
}

} // namespace trelvane
