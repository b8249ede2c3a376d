#include "ui/win32/TTimer.h"

#include "app/EOutOfResources.h"
#include "app/win32/TApplication.h"
#include "app/win32/WindowClass.h"

#include <stdexcept>

namespace trelvane {

TSetSystemTimer SetSystemTimer = &::SetTimer;

namespace {

constexpr const wchar_t* ClassName = L"TTimerWindow";
constexpr UINT_PTR TimerId = 1;

} // namespace

TTimer::TTimer(UINT interval, std::function<void()> onTimer)
    : interval_(interval), onTimer_(std::move(onTimer)) {
    RegisterWindowClass(ClassName, &WindowProc, nullptr);
    handle_ = ::CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ModuleInstance(), this);
    if (handle_ == nullptr) {
        throw std::runtime_error("Cannot create the timer window");
    }
    if (SetSystemTimer(handle_, TimerId, interval_, nullptr) == 0) {
        ::DestroyWindow(handle_);
        throw EOutOfResources(NotEnoughTimersMessage);
    }
}

TTimer::~TTimer() {
    ::KillTimer(handle_, TimerId);
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    ::DestroyWindow(handle_);
}

LRESULT CALLBACK TTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<TTimer>(window, message, lParam);
    if (self != nullptr && message == WM_TIMER && wParam == TimerId) {
        return Guarded([self] {
            self->onTimer_();
            return LRESULT{0};
        });
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace trelvane
